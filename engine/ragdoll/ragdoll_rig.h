// The active-ragdoll rig of a character: a physical body that follows the
// animated skeleton while the character lives and falls limp when it dies.
//
// Two skeletons make one character. The animated skeleton (the pose
// skeleton) is a tree of plain nodes that a PoseDriver poses every frame;
// it moves with the character node, so that path tweens and turns move the
// character. The body parts are the nodes below the rig's node that carry a
// Rigidbody (with colliders, and a CharacterJoint to the parent part); each
// part follows the node of the same name in the pose skeleton (`poseRoot`).
// The character is drawn from the parts, so what is seen is always where
// the physics is: alive it is the animated pose, dead it is the limp body.
// Keeping animation and physics on separate nodes means neither ever
// writes into the other's nodes, whatever the order of their updates.
//
// How content builds a character (enemy; the player and the hostage alike):
//
//   Enemy                    OutlineHighlight
//     Emotes ...             (child 0)
//     Rig                    RagdollRig { poseRoot: "Character/Pose/Hips" }   (child 1)
//       Hips                 Rigidbody, CapsuleCollider, layer 12             (the rig's child 0)
//         Spine              Rigidbody, CapsuleCollider, CharacterJoint { connectedBody: "Rig/Hips" }
//           Head             Rigidbody, SphereCollider, CharacterJoint -> Spine
//           UpperArmL        Rigidbody, CapsuleCollider, CharacterJoint -> Spine
//             LowerArmL      Rigidbody, CapsuleCollider, CharacterJoint -> UpperArmL
//                            (the same for the right arm)
//         UpperLegL          Rigidbody, CapsuleCollider, CharacterJoint -> Hips
//           LowerLegL        Rigidbody, CapsuleCollider, CharacterJoint -> UpperLegL
//                            (the same for the right leg)
//     Character              EnemyController, Animator, PoseDriver { skeleton: "Character/Pose" }
//                            (child 2)
//       Look/...             SkinnedMeshRenderers: pieces bound to the body parts
//       Pose                 the pose skeleton: plain nodes, no components
//         Hips / Spine / Head / ... the same names and rest placement as the parts
//
// Every part node and every collider is on layer 12 ("Enemy"). Each
// joint's node origin is its pivot (anchor 0) and a part's length runs
// along its local y (twistAxis 0,1,0). Colliders of parts that are not
// joined to each other must not overlap in the rest pose. The skinned
// meshes' bones are the body parts, so the look moves with the physical
// body; a killed enemy's renderers under the character node turn grey.
//
// What the rig does with its parts, each physics step and at the end of
// every frame:
//   alive, mode Active,   the parts stand exactly on the pose as kinematic
//   pinned fully          bodies (placed each step, so they push what they
//   (pinWeight and        meet), as long as no loose dynamic body (a
//   muscleWeight 1),      weapon, a crate) comes within kNearReach of them:
//   nothing loose near    a fully pinned part ends each step on its bone
//                         anyway, and the solver's joints and contacts cost
//                         the most of a frame. When something loose comes
//                         near, the rig turns dynamic and pinned, as below,
//                         from that step on, and stands posed (again) only
//                         after kCalmStepsToPose steps with nothing loose
//                         near; a new rig starts pinned, and so does one
//                         that comes to life or to mode Active. The parts
//                         of other rigs are not loose: pinned, they end
//                         each step on their bones as posed parts do (two
//                         pinned rigs side by side would otherwise hold
//                         each other pinned for ever), and a limp body
//                         meets the posed parts as a wall, much as it
//                         would meet fully pinned ones.
//   alive, mode Active    the parts are dynamic and pulled to the pose:
//                         each step a part's velocity moves pinWeight of
//                         the way to its bone's position and its angular
//                         velocity muscleWeight of the way to its bone's
//                         rotation (1: exactly there after the step);
//                         weapons and hazards touch and push the parts.
//                         Pinned fully, each part ends the step on its
//                         bone whatever its joints or its contacts with
//                         anything but a free dynamic body would do: the
//                         joints are suspended and the parts held in
//                         place (they meet what a posed part meets).
//   dead, mode Active     every part is dynamic with gravity and its joints
//                         and nothing pulls: the body falls limp (the
//                         weights are kept as set and count again only if
//                         the rig lives again). Limp parts get at least a
//                         drag of 1 and an angular drag of 3 per second, so
//                         that a body thrown by a kill (a push of 20000 on
//                         its child 0) slides and tumbles to rest within a
//                         few seconds, rather than rolling on for ever.
//                         Out of the dead state the authored drags return.
//                         Once the limp body has come to rest (RestWatch)
//                         its parts are put to sleep together: it lies
//                         still and costs the step nothing, where Bullet
//                         alone would let it tremble on its joint limits.
//                         It wakes as any sleeping body does, when
//                         something moving touches it or code pushes or
//                         moves a part, and sleeps again once it has lain
//                         at rest anew.
//   mode Kinematic, mode Disabled, or the component disabled
//                         the parts are kinematic and placed exactly on the
//                         pose at the end of every frame; the joints rest
//                         (animation alone drives the body)
// While the body lies limp nothing reads the pose skeleton: the rig tells
// the PoseDriver posing it (the nearest above `poseRoot`) that its bones
// are unread, so that it samples no pose for them, until the rig follows
// or pulls again.
// A part whose name the pose skeleton lacks rides along with its parent
// part while the rig is alive or following, and falls limp with the rest.
// The rig owns isKinematic, outOfReach, heldInPlace, useGravity and, while
// limp, the drags of its parts, and its joints' suspended.
//
// Parts and bones are found once, at the first physics step. Changing the
// fields takes effect at the next physics step; SetState and SetMode take
// effect at once, so that a force added to a part right after counts. Any
// switch is safe at any time. A rig switched off keeps its parts on the
// pose as long as its node stays active.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/enum_names.h"
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/ragdoll/rest_watch.h"

namespace engine {

template <typename T>
class ComponentType;
class CharacterJoint;
class PoseDriver;
class Rigidbody;

class RagdollRig : public Component {
 public:
  enum class State { Alive = 0, Dead = 1 };
  // Active: the parts are simulated (pulled to the pose while alive);
  // kinematic: the parts are moved by the pose; disabled: animation alone.
  enum class Mode { Active = 0, Kinematic = 1, Disabled = 2 };

  static void Describe(ComponentType<RagdollRig>& type);

  State state = State::Alive;
  Mode mode = Mode::Active;
  // How strongly each part is pinned to its animated position, 0..1.
  float pinWeight = 1.0f;
  // How strongly each part is turned to its animated rotation, 0..1.
  float muscleWeight = 1.0f;
  // The root of the pose skeleton; empty: the parts keep their own
  // placement (they ride along with the rig while alive).
  Ref<Node> poseRoot;

  void SetState(State newState);
  void SetMode(Mode newMode);

  // Whether the physics drives the parts now (alive and pinned, or limp):
  // not only the animation.
  bool IsSimulated() const { return drive_ != Drive::Follow; }
  // Whether the parts stand kinematic on the pose while alive, nothing
  // dynamic being near.
  bool IsPosed() const { return drive_ == Drive::Posed; }

  // World units around the parts within which a loose dynamic body turns a
  // fully pinned, posed rig dynamic.
  static constexpr float kNearReach = 2.0f;
  // Steps with nothing loose near before a pinned rig stands posed again.
  static constexpr int kCalmStepsToPose = 50;
  // The body-part nodes, parent before children; found at the first
  // physics step.
  std::vector<Node*> Parts() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  enum class Drive { Follow, Posed, Pinned, Limp };
  // What dynamic bodies other than the rig's own parts are within kNearReach:
  // none, only parts of other rigs, or a loose one (a weapon, a crate).
  enum class Nearby { Nothing, RigParts, Loose };
  struct Part {
    Ref<Node> node;
    Ref<Rigidbody> body;
    Ref<CharacterJoint> joint;  // to its parent part; empty when none
    Ref<Node> bone;  // its node in the pose skeleton; empty when none
    float drag = 0.0f;         // as authored, per second
    float angularDrag = 0.0f;  // as authored, per second
    // Transform stamps of the bone and the part as of the last time the
    // part was put on the bone: while neither changed, it is still there.
    std::uint64_t followedBone = ~std::uint64_t{0};
    std::uint64_t followedNode = ~std::uint64_t{0};
  };
  friend class RigRoutine;

  void FindParts();
  Drive WantedDrive() const;
  bool FullyPinned() const;
  Nearby WhatIsNear() const;
  // Whether `body` is one of the parts of a rig.
  static bool IsRigPart(const Rigidbody& body);
  // Brings the parts' bodies to the wanted drive when it changed.
  void ApplyDrive();
  // Posed parts rest out of reach only while nothing dynamic is near: a
  // body touching them reads their turn rate. Sets the parts' flag when it
  // changed, or `always`.
  void ApplyReach(bool always);
  // While the rig is pinned fully (in the Pinned drive with both weights
  // 1) its parts are held in place and its joints suspended. Sets them
  // when that changed, or `always`.
  void ApplyHold(bool always);
  void StepPhysics();
  // Puts the parts of a limp body that has come to rest to sleep.
  void SettleLimp();
  void EndFrame();
  void Follow();
  void Pull(Part& part, float seconds, const Vec3& gravity);
  // Tells the pose skeleton's driver whether the parts read its bones.
  void MarkPoseRead(bool read);
  void StartRoutines();

  std::vector<Part> parts_;
  std::vector<Ref<Rigidbody>> bodies_;  // the parts' bodies, for the rest watch
  RestWatch rest_;
  Ref<PoseDriver> poseDriver_;  // found with the parts; told when the bones go unread
  bool found_ = false;
  Drive drive_ = Drive::Follow;
  bool driveApplied_ = false;
  bool disturbed_ = false;  // something loose was near lately
  int calmSteps_ = 0;  // steps since something loose was near (none yet: a new rig starts pinned)
  bool dynamicNear_ = true;    // anything dynamic was near at the last step
  bool reachApplied_ = false;  // the parts' outOfReach as last set
  bool held_ = false;           // the parts' heldInPlace and joints' suspended as last set
  // Routines of an older generation end at their next turn.
  int generation_ = 0;
};

// Content may name the state and the mode: "state": "Dead", "mode": "Kinematic".
template <>
struct EnumNames<RagdollRig::State> {
  static constexpr std::pair<std::string_view, RagdollRig::State> entries[] = {{"Alive", RagdollRig::State::Alive},
                                                                               {"Dead", RagdollRig::State::Dead}};
};

template <>
struct EnumNames<RagdollRig::Mode> {
  static constexpr std::pair<std::string_view, RagdollRig::Mode> entries[] = {
      {"Active", RagdollRig::Mode::Active},
      {"Kinematic", RagdollRig::Mode::Kinematic},
      {"Disabled", RagdollRig::Mode::Disabled}};
};

}  // namespace engine
