// Poses a character's skeleton from the Animator on the same node: each
// LateUpdate it reads the Animator's pose (per layer the state playing, its
// time and, during a cross-fade, the state fading out and the blend) and
// sets the local rotation, and where the pose clip gives one the local
// position, of every bone that `clip` names.
//
// Bones are the nodes at or below `skeleton` (this node when empty) whose
// names the clip uses, found once, at the first LateUpdate, depth first,
// the first of a name winning; their placement then is their rest pose. A
// bone's value is built up layer by layer from the rest pose: each layer
// blends its state's key (cross-faded with the state fading out) over the
// layers below by the layer's weight. A state that has no pose in the clip,
// or no track for a bone, leaves that bone to the layers below.
//
// A skeleton that nothing reads need not be posed: the reader that drives a
// body from it (a ragdoll rig whose body lies limp) may say it reads the
// bones no longer. While it says so and no node of the skeleton carries a
// component, LateUpdate samples nothing and the bones keep their last pose;
// the moment it reads again the pose is sampled anew, so that it finds the
// bones where they would have been. Renderers must then not skin from the
// bones (a character is drawn from its body parts).
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_pose.h"
#include "engine/anim/pose_clip.h"
#include "engine/core/component.h"
#include "engine/core/node.h"

namespace engine {

template <typename T>
class ComponentType;

class PoseDriver : public Component {
 public:
  static void Describe(ComponentType<PoseDriver>& type);

  std::shared_ptr<const PoseClip> clip;
  Ref<Node> skeleton;

  // The bone found for a name, or null (bones are found at the first
  // LateUpdate, or here when that has not happened yet).
  Node* Bone(std::string_view name);

  // Whether the skeleton's reader has stopped reading it, for now.
  void SetUnread(bool unread);
  bool IsUnread() const { return unread_; }

  void LateUpdate() override;

 private:
  struct BoneState {
    Ref<Node> node;
    Quat restRotation = IdentityQuat();
    Vec3 restPosition{0.0f};
    bool positioned = false;  // some track of the clip moves its position
    Quat rotation = IdentityQuat();
    Vec3 position{0.0f};
    std::string name;
    // Per state pose of the clip (by its place in the clip), this bone's
    // track in it or null.
    std::vector<const BoneTrack*> tracks;
    // Two a layer: where the state playing and the state fading out were
    // last read.
    std::vector<TrackCursor> cursors;
  };

  void FindBones();
  void Sample();
  // Whether some node at or below the skeleton carries a component, which
  // may read its placement.
  bool SkeletonCarriesComponents() const;
  void BlendLayer(std::size_t index, const AnimatorLayerPose& layer);
  const StatePose* PoseOf(const AnimatorStatePose& state);
  void Warn(const std::string& key, const std::string& line);

  const BoneTrack* TrackOf(const BoneState& bone, const StatePose* pose) const;

  std::vector<BoneState> bones_;  // by name
  // The pose of each animator state asked for so far (by the state and its
  // name, should a state ever be made anew where an old one was), null when
  // the clip has none.
  struct KnownPose {
    const AnimatorState* state;
    std::string name;
    const StatePose* pose;
  };
  std::vector<KnownPose> posesOf_;
  std::shared_ptr<const PoseClip> bonesFor_;  // the clip the bones were found for
  Node* skeletonFor_ = nullptr;
  bool found_ = false;
  bool unread_ = false;
  std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
