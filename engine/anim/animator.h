// Plays an animator controller on a node: one state per layer, cross-fades,
// triggers, layer weights and clip events.
//
// Each Update advances every layer by the frame's scaled seconds times
// `speed`; then each layer takes the first of its transitions (in authored
// order) whose conditions hold; then the clip events that were passed are
// sent to the node (see animation_events.h). A trigger stays set until a
// transition uses it or ResetTrigger clears it. An event fires once each
// time the clip's time reaches it: once per loop for a looping clip, and an
// event at a clip's end fires as the clip ends. The state fading out of a
// cross-fade fires no events.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_pose.h"
#include "engine/core/component.h"

namespace engine {

template <typename T>
class ComponentType;

class Animator : public Component {
 public:
  static void Describe(ComponentType<Animator>& type);

  std::shared_ptr<const AnimatorController> controller;
  // Multiplies the frame's scaled time; values below 0 count as 0.
  float speed = 1.0f;

  // Jumps to `state` at once (no fade), at `normalizedTime` of its clip.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
  // Fades from the layer's state to `state` over `seconds`; the new state
  // starts at its clip's beginning. 0 seconds is a cut.
  void CrossFade(std::string_view state, float seconds, int layer = 0);

  void SetTrigger(std::string_view trigger);
  void ResetTrigger(std::string_view trigger);
  bool IsTriggerSet(std::string_view trigger) const;

  int LayerCount() const;
  // Layer weight, clamped to 0..1.
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;

  // The state the layer plays, or fades to during a cross-fade; "" without
  // a controller or for a layer it lacks.
  const std::string& CurrentState(int layer = 0) const;
  // The state fading out, "" when the layer is not in a cross-fade.
  const std::string& PreviousState(int layer = 0) const;
  // Played time of the current state divided by its clip's length; a loop
  // counts up past 1 (2.5 is halfway through the third pass).
  float NormalizedTime(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;

  AnimatorPose Pose() const;

  void Update() override;

 private:
  struct Playing {
    int state = 0;
    double time = 0.0;   // seconds since the state began (not wrapped)
    bool fresh = true;   // not advanced yet: an event at `time` still fires
  };
  struct LayerRun {
    Playing current;
    Playing previous;
    bool fading = false;
    float fadeSeconds = 0.0f;
    float fadeElapsed = 0.0f;
    float weight = 1.0f;
  };

  void Advance(float seconds);
  // Plays `seconds` more of the layer, adding the methods of the events
  // passed to `events`.
  void AdvanceLayer(int layer, float seconds, std::vector<std::string>& events);
  void TakeTransition(int layer, std::set<std::string, std::less<>>& usedTriggers);
  bool TransitionReady(const AnimatorTransition& transition, int layer) const;
  void Enter(int layer, int state, float fadeSeconds, double startTime);
  void SendEvents(const std::vector<std::string>& methods);

  // The layer runs for the current controller, rebuilt when it changes.
  std::vector<LayerRun>& Runs() const;
  const LayerRun* RunAt(int layer) const;
  // The state's index in the layer, or -1 after a warning naming `action`.
  int ResolveState(std::string_view state, int layer, std::string_view action) const;
  // "Animator on node 'Player'", for log lines.
  std::string Who() const;
  AnimatorStatePose PoseOf(const AnimatorLayer& layer, const Playing& playing) const;

  mutable std::vector<LayerRun> runs_;
  // The controller the runs were built for; held, so that a new controller
  // can never be taken for it.
  mutable std::shared_ptr<const AnimatorController> runsFor_;
  // Triggers set for the controller of `runsFor_`; cleared with the runs.
  mutable std::set<std::string, std::less<>> triggers_;
  std::set<std::string, std::less<>> warnedEvents_;
};

}  // namespace engine
