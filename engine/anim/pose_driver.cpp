/*
 * Lays an Animator's states over a skeleton as bone rotations and positions. FindBones ties the
 * clip's tracks to nodes and notes their rest placement; Sample starts from that rest, lets
 * BlendLayer mix in one layer after another, and writes the nodes only when all layers are done.
 * Tracks and poses are kept as pointers into the clip, so FindBones has to run before anything
 * that uses them. Problems are logged through Warn and leave the affected bones to whatever lies
 * below.
 */
#include "engine/anim/pose_driver.h"

#include <algorithm>
#include <map>

#include "engine/anim/animator.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// The first node named `name` at or below `root`, depth first.
Node* FindNamed(Node& root, std::string_view name) {
  if (root.Name() == name) return &root;
  for (int i = 0; i < root.ChildCount(); ++i) {
    if (Node* found = FindNamed(*root.Child(i), name)) return found;
  }
  return nullptr;
}

// Seconds the state has played, loops included.
double PlayedSeconds(const AnimatorStatePose& state) {
  // Counts in the length of the Animator's own clip: normalizedTime 2.5 of a 0.8 second clip is 2
  // seconds, which TimeAt then fits to the pose's length.
  return static_cast<double>(state.normalizedTime) * state.state->clip.length;
}

bool CarriesComponents(const Node& node) {
  if (!node.Components().empty()) return true;
  for (int i = 0; i < node.ChildCount(); ++i) {
    if (CarriesComponents(*node.Child(i))) return true;
  }
  return false;
}

// Slerp of two unit rotations, but a share of 0 or 1 (a layer at full
// weight, a state not fading) gives that end itself, on the side of `from`,
// without the trigonometry: the same rotation, to the last bit or two.
Quat SlerpShare(const Quat& from, const Quat& to, float share) {
  if (share <= 0.0f) return from;
  // A quaternion and its negation are the same rotation; picking the one nearer `from` keeps later
  // blends on the short way round.
  if (share >= 1.0f) return glm::dot(from, to) < 0.0f ? -to : to;
  return Slerp(from, to, share);
}

}  // namespace

Node* PoseDriver::Bone(std::string_view name) {
  FindBones();
  const auto it = std::lower_bound(bones_.begin(), bones_.end(), name,
                                   [](const BoneState& bone, std::string_view key) { return bone.name < key; });
  return it == bones_.end() || it->name != name ? nullptr : it->node.Get();
}

void PoseDriver::FindBones() {
  Node* root = skeleton ? skeleton.Get() : &GetNode();
  // Searches again only when the clip or the root has changed, so calling this every frame is
  // cheap.
  if (found_ && bonesFor_ == clip && skeletonFor_ == root) return;
  found_ = true;
  // Sharing ownership keeps the clip alive while bones_ and posesOf_ point into it, even if `clip`
  // is replaced meanwhile.
  bonesFor_ = clip;
  skeletonFor_ = root;
  bones_.clear();
  posesOf_.clear();
  if (!clip) return;
  // An ordered map, so that bones_ ends up sorted by name, as the binary search in Bone needs.
  std::map<std::string, BoneState, std::less<>> byName;
  for (const StatePose& state : clip->states) {
    for (const BoneTrack& track : state.tracks) {
      auto it = byName.find(track.bone);
      if (it == byName.end()) {
        Node* node = FindNamed(*root, track.bone);
        if (!node) {
          Warn("bone " + track.bone, "PoseDriver on node '" + GetNode().Name() + "': no bone '" + track.bone +
                                         "' under '" + root->Name() + "' for pose clip " + clip->name);
          continue;
        }
        BoneState bone;
        bone.node = node;
        bone.restRotation = node->LocalRotation();
        bone.restPosition = node->LocalPosition();
        bone.name = track.bone;
        it = byName.emplace(track.bone, bone).first;
      }
      // One track with positions, in whichever state, is enough. In states without one the bone is
      // then set to its rest position or the layers below, instead of staying where the other
      // state left it.
      it->second.positioned = it->second.positioned || !track.positions.empty();
    }
  }
  for (auto& [name, bone] : byName) {
    // One entry per state, null included, in the clip's order: TrackOf finds a track by the
    // state's index.
    for (const StatePose& state : clip->states) bone.tracks.push_back(state.FindTrack(name));
    bones_.push_back(std::move(bone));
  }
}

const BoneTrack* PoseDriver::TrackOf(const BoneState& bone, const StatePose* pose) const {
  // `pose` must point into the states of the current clip, since its distance from the first one
  // is the index.
  return pose ? bone.tracks[static_cast<std::size_t>(pose - clip->states.data())] : nullptr;
}

void PoseDriver::SetUnread(bool unread) {
  if (unread == unread_) return;
  unread_ = unread;
  // Read again: posed now, as it would have been all along (without an
  // Animator, the next LateUpdate says so).
  if (!unread && IsActiveAndEnabled() && GetNode().GetComponent<Animator>()) Sample();
}

bool PoseDriver::SkeletonCarriesComponents() const {
  const Node* root = skeleton ? skeleton.Get() : &GetNode();
  // When the skeleton starts at this node, the driver itself is a component on it, so the answer
  // is yes without a search.
  return root == &GetNode() || CarriesComponents(*root);
}

void PoseDriver::LateUpdate() {
  if (unread_ && !SkeletonCarriesComponents()) return;
  Sample();
}

void PoseDriver::Sample() {
  FindBones();
  if (!clip) return;
  const Animator* animator = GetNode().GetComponent<Animator>();
  if (!animator) {
    Warn("animator", "PoseDriver on node '" + GetNode().Name() + "': no Animator on its node; the pose stays");
    return;
  }
  for (BoneState& bone : bones_) {
    // Starting from rest each time keeps one frame's blend from piling onto the last.
    bone.rotation = bone.restRotation;
    bone.position = bone.restPosition;
  }
  const AnimatorPose pose = animator->Pose();
  for (std::size_t i = 0; i < pose.layers.size(); ++i) BlendLayer(i, pose.layers[i]);
  for (BoneState& bone : bones_) {
    Node* node = bone.node.Get();
    if (!node) continue;
    node->SetLocalRotation(bone.rotation);
    if (bone.positioned) node->SetLocalPosition(bone.position);
  }
}

void PoseDriver::BlendLayer(std::size_t index, const AnimatorLayerPose& layer) {
  if (layer.weight <= 0.0f || !layer.current.state) return;
  const StatePose* current = PoseOf(layer.current);
  const StatePose* previous = layer.previous ? PoseOf(*layer.previous) : nullptr;
  if (!current && !previous) return;
  const float currentTime = current ? current->TimeAt(PlayedSeconds(layer.current)) : 0.0f;
  const float previousTime = previous ? previous->TimeAt(PlayedSeconds(*layer.previous)) : 0.0f;
  // Without a state fading out, the current state has the whole layer.
  const float blend = layer.previous ? layer.blend : 1.0f;
  for (BoneState& bone : bones_) {
    const BoneTrack* to = TrackOf(bone, current);
    const BoneTrack* from = TrackOf(bone, previous);
    if (!to && !from) continue;
    // Layer 0 uses slots 0 and 1, layer 1 slots 2 and 3. The resize comes before the references
    // are taken, as it may move the cursors.
    if (bone.cursors.size() < 2 * (index + 1)) bone.cursors.resize(2 * (index + 1));
    TrackCursor& toCursor = bone.cursors[2 * index];
    TrackCursor& fromCursor = bone.cursors[2 * index + 1];
    if (to) toCursor.Seek(*to, currentTime);
    if (from) fromCursor.Seek(*from, previousTime);
    const Quat toRotation = to ? toCursor.Rotation() : bone.rotation;
    const Quat fromRotation = from ? fromCursor.Rotation() : bone.rotation;
    // The cross-fade comes first, then the layer's weight. For positions likewise: 0 below, 1
    // fading out, 3 playing, blend 0.25 gives 1.5, and weight 0.5 makes it 0.75. A side without a
    // track stands in with the value below, so the bone fades to or from the lower layers.
    bone.rotation = SlerpShare(bone.rotation, SlerpShare(fromRotation, toRotation, blend), layer.weight);
    if (!bone.positioned) continue;
    const Vec3 toPosition = to ? toCursor.Position(bone.position) : bone.position;
    const Vec3 fromPosition = from ? fromCursor.Position(bone.position) : bone.position;
    bone.position = glm::mix(bone.position, glm::mix(fromPosition, toPosition, blend), layer.weight);
  }
}

const StatePose* PoseDriver::PoseOf(const AnimatorStatePose& state) {
  if (!state.state) return nullptr;
  for (const KnownPose& known : posesOf_) {
    if (known.state == state.state && known.name == state.state->name) return known.pose;
  }
  const StatePose* pose = clip->Find(state.state->name);
  // A missing pose is remembered as null too, so the clip is not searched for it every frame.
  posesOf_.push_back({state.state, state.state->name, pose});
  if (!pose) {
    Warn("state " + state.state->name, "PoseDriver on node '" + GetNode().Name() + "': pose clip " + clip->name +
                                           " has no pose for state '" + state.state->name + "'");
  }
  return pose;
}

void PoseDriver::Warn(const std::string& key, const std::string& line) {
  // Each key is logged once per driver; the "bone " and "state " prefixes keep equal names apart.
  if (warned_.insert(key).second) Log::Warning(line);
}

}  // namespace engine
