#include "engine/ragdoll/ragdoll_rig.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/pose_driver.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

// Runs one of the rig's per-step or per-frame duties for as long as the
// rig's node stays active, enabled or not, until a newer generation of
// routines replaces it. Its first turn, at the start, does nothing, so that
// parts added after the rig are found.
class RigRoutine : public Routine {
 public:
  RigRoutine(RagdollRig& rig, Wait wait, void (RagdollRig::*duty)())
      : rig_(&rig), wait_(wait), duty_(duty), generation_(rig.generation_) {}

  bool MoveNext() override {
    RagdollRig* rig = rig_.Get();
    if (!rig || rig->generation_ != generation_) return false;
    if (started_) (rig->*duty_)();
    started_ = true;
    return true;
  }
  Wait Current() const override { return wait_; }

 private:
  Ref<RagdollRig> rig_;
  Wait wait_;
  void (RagdollRig::*duty_)();
  int generation_;
  bool started_ = false;
};

namespace {

// The least drags of a limp part, per second.
constexpr float kLimpDrag = 1.0f;
constexpr float kLimpAngularDrag = 3.0f;

// The first node named `name` at or below `root`, depth first.
Node* FindNamed(Node& root, const std::string& name) {
  if (root.Name() == name) return &root;
  for (int i = 0; i < root.ChildCount(); ++i) {
    if (Node* found = FindNamed(*root.Child(i), name)) return found;
  }
  return nullptr;
}

// The angular velocity, radians per second about the world axes, that
// turns `from` into `to` in `seconds`, the short way round.
Vec3 TurnRate(const Quat& from, const Quat& to, float seconds) {
  Quat delta = glm::normalize(to * glm::inverse(from));
  if (delta.w < 0.0f) delta = -delta;
  const float angle = 2.0f * std::acos(std::clamp(delta.w, -1.0f, 1.0f));
  const Vec3 axis = SafeNormalize(Vec3(delta.x, delta.y, delta.z));
  return axis * (angle / seconds);
}

}  // namespace

void RagdollRig::SetState(State newState) {
  state = newState;
  ApplyDrive();
}

void RagdollRig::SetMode(Mode newMode) {
  mode = newMode;
  ApplyDrive();
}

std::vector<Node*> RagdollRig::Parts() const {
  std::vector<Node*> nodes;
  for (const Part& part : parts_) {
    if (Node* node = part.node.Get()) nodes.push_back(node);
  }
  return nodes;
}

void RagdollRig::OnEnable() {
  StartRoutines();
  if (found_) ApplyDrive();
}

void RagdollRig::OnDisable() {
  // Off, the rig still keeps the parts on the pose while its node is active.
  if (GetNode().ActiveInHierarchy()) StartRoutines();
  if (found_) ApplyDrive();
}

void RagdollRig::OnDestroy() { MarkPoseRead(true); }

void RagdollRig::StartRoutines() {
  ++generation_;
  StartRoutine(std::make_unique<RigRoutine>(*this, Wait::ForFixedUpdate(), &RagdollRig::StepPhysics));
  StartRoutine(std::make_unique<RigRoutine>(*this, Wait::ForEndOfFrame(), &RagdollRig::EndFrame));
}

void RagdollRig::FindParts() {
  if (found_) return;
  found_ = true;
  parts_.clear();
  bodies_.clear();
  for (Rigidbody* body : GetNode().GetComponentsInChildren<Rigidbody>()) {
    Node& node = body->GetNode();
    if (&node == &GetNode()) continue;
    Part part;
    part.node = &node;
    part.body = body;
    part.joint = node.GetComponent<CharacterJoint>();
    part.drag = body->drag;
    part.angularDrag = body->angularDrag;
    // A push on a posed part (a kill's throw, say) finds it dynamic.
    body->onPushedWhileKinematic = [rig = Ref<RagdollRig>(this)] {
      if (RagdollRig* self = rig.Get(); self && self->drive_ == Drive::Posed) {
        self->calmSteps_ = 0;
        self->disturbed_ = true;
        self->ApplyDrive();
      }
    };
    if (Node* root = poseRoot.Get()) {
      part.bone = FindNamed(*root, node.Name());
      if (!part.bone) {
        Log::Warning("RagdollRig on node '" + GetNode().Name() + "': no bone '" + node.Name() + "' under '" +
                     root->Name() + "'; the part rides along with its parent");
      }
    }
    parts_.push_back(part);
    bodies_.push_back(body);
  }
  poseDriver_ = nullptr;
  // The nearest driver above the pose root, if its skeleton holds the root.
  std::vector<const Node*> path;
  for (Node* node = poseRoot.Get(); node; node = node->Parent()) {
    path.push_back(node);
    if (PoseDriver* driver = node->GetComponent<PoseDriver>()) {
      const Node* skeleton = driver->skeleton ? driver->skeleton.Get() : node;
      if (std::find(path.begin(), path.end(), skeleton) != path.end()) poseDriver_ = driver;
      break;
    }
  }
}

void RagdollRig::MarkPoseRead(bool read) {
  if (PoseDriver* driver = poseDriver_.Get()) driver->SetUnread(!read);
}

RagdollRig::Drive RagdollRig::WantedDrive() const {
  if (!Enabled() || mode != Mode::Active) return Drive::Follow;
  if (state == State::Dead) return Drive::Limp;
  return FullyPinned() && !disturbed_ ? Drive::Posed : Drive::Pinned;
}

bool RagdollRig::FullyPinned() const { return pinWeight >= 1.0f && muscleWeight >= 1.0f; }

bool RagdollRig::IsRigPart(const Rigidbody& body) {
  for (const Node* node = body.GetNode().Parent(); node; node = node->Parent()) {
    const RagdollRig* rig = node->GetComponent<RagdollRig>();
    if (!rig) continue;
    return std::any_of(rig->parts_.begin(), rig->parts_.end(),
                       [&body](const Part& part) { return part.body.Get() == &body; });
  }
  return false;
}

RagdollRig::Nearby RagdollRig::WhatIsNear() const {
  const PhysicsWorld* physics = PhysicsWorld::Find(GetWorld());
  if (!physics || !physics->HasDynamicBodies()) return Nearby::Nothing;
  bool any = false;
  Vec3 low(0.0f);
  Vec3 high(0.0f);
  for (const Part& part : parts_) {
    const Node* node = part.node.Get();
    if (!node) continue;
    const Vec3 at = node->Position();
    low = any ? glm::min(low, at) : at;
    high = any ? glm::max(high, at) : at;
    any = true;
  }
  if (!any) return Nearby::Nothing;
  low -= Vec3(kNearReach);
  high += Vec3(kNearReach);
  // One walk over the bodies in the box: it stops at the first loose one,
  // noting on the way whether another rig's part was there.
  bool rigPartNear = false;
  const auto loose = [&rigPartNear](const Rigidbody& body) {
    const bool part = IsRigPart(body);
    rigPartNear = rigPartNear || part;
    return !part;
  };
  if (physics->DynamicBodyInBox(low, high, &GetNode(), loose)) return Nearby::Loose;
  return rigPartNear ? Nearby::RigParts : Nearby::Nothing;
}

void RagdollRig::ApplyDrive() {
  FindParts();
  const Drive wanted = WantedDrive();
  if (driveApplied_ && wanted == drive_) return;
  drive_ = wanted;
  driveApplied_ = true;
  MarkPoseRead(wanted != Drive::Limp);
  for (Part& part : parts_) {
    Rigidbody* body = part.body.Get();
    if (!body) continue;
    const bool limp = wanted == Drive::Limp;
    body->isKinematic = !(limp || (wanted == Drive::Pinned && part.bone));
    body->useGravity = true;
    body->drag = limp ? std::max(part.drag, kLimpDrag) : part.drag;
    body->angularDrag = limp ? std::max(part.angularDrag, kLimpAngularDrag) : part.angularDrag;
  }
  ApplyReach(true);
  ApplyHold(true);
  if (wanted == Drive::Limp) rest_.Start(bodies_);
  if (wanted == Drive::Follow || wanted == Drive::Posed) Follow();
}

void RagdollRig::ApplyHold(bool always) {
  const bool held = drive_ == Drive::Pinned && FullyPinned();
  if (!always && held == held_) return;
  held_ = held;
  for (Part& part : parts_) {
    if (Rigidbody* body = part.body.Get()) body->heldInPlace = held;
    if (CharacterJoint* joint = part.joint.Get()) joint->suspended = held;
  }
}

void RagdollRig::ApplyReach(bool always) {
  const bool outOfReach = drive_ == Drive::Posed && !dynamicNear_;
  if (!always && outOfReach == reachApplied_) return;
  reachApplied_ = outOfReach;
  for (Part& part : parts_) {
    if (Rigidbody* body = part.body.Get()) body->outOfReach = outOfReach;
  }
}

void RagdollRig::StepPhysics() {
  FindParts();
  // What is near picks between posed and pinned, so only a living, active
  // rig asks; any other counts its calm steps anew once it lives, as a new
  // rig does.
  const bool picks = Enabled() && mode == Mode::Active && state == State::Alive;
  const Nearby nearby = picks ? WhatIsNear() : Nearby::Loose;
  calmSteps_ = nearby == Nearby::Loose ? 0 : calmSteps_ + 1;
  disturbed_ = calmSteps_ < kCalmStepsToPose;
  dynamicNear_ = nearby != Nearby::Nothing;
  ApplyDrive();
  ApplyReach(false);
  ApplyHold(false);
  if (drive_ == Drive::Follow || drive_ == Drive::Posed) {
    Follow();
    return;
  }
  if (drive_ == Drive::Limp) {
    SettleLimp();
    return;
  }
  if (drive_ != Drive::Pinned) return;
  const float seconds = GetWorld().GetTime().fixedDeltaTime;
  const PhysicsWorld* physics = PhysicsWorld::Find(GetWorld());
  if (!physics || seconds <= 0.0f) return;
  for (Part& part : parts_) Pull(part, seconds, physics->Gravity());
}

void RagdollRig::SettleLimp() {
  if (!rest_.TimeToSleep(bodies_)) return;
  for (const Ref<Rigidbody>& body : bodies_) {
    if (body && !body->IsSleeping()) body->Sleep();
  }
}

void RagdollRig::EndFrame() {
  ApplyDrive();
  if (drive_ == Drive::Follow) Follow();
}

void RagdollRig::Follow() {
  for (Part& part : parts_) {
    Node* node = part.node.Get();
    const Node* bone = part.bone.Get();
    if (!node || !bone) continue;
    // A bone standing still costs nothing.
    if (bone->TransformStamp() == part.followedBone && node->TransformStamp() == part.followedNode) continue;
    node->SetPosition(bone->Position());
    node->SetRotation(bone->Rotation());
    // Brought up to date now, so that any later move gives it a new stamp.
    node->LocalToWorldMatrix();
    part.followedBone = bone->TransformStamp();
    part.followedNode = node->TransformStamp();
  }
}

void RagdollRig::Pull(Part& part, float seconds, const Vec3& gravity) {
  Rigidbody* body = part.body.Get();
  const Node* bone = part.bone.Get();
  if (!body || !bone || body->isKinematic) return;
  const Node& node = body->GetNode();
  const float pin = std::clamp(pinWeight, 0.0f, 1.0f);
  const float muscle = std::clamp(muscleWeight, 0.0f, 1.0f);
  // The step adds gravity's pull before it moves the part; take it off here
  // so that a full pin lands the part on its bone.
  const Vec3 pinned = (bone->Position() - node.Position()) / seconds - gravity * seconds;
  body->SetVelocity(glm::mix(body->Velocity(), pinned, pin));
  const Vec3 turned = TurnRate(node.Rotation(), bone->Rotation(), seconds);
  body->SetAngularVelocity(glm::mix(body->AngularVelocity(), turned, muscle));
}

}  // namespace engine
