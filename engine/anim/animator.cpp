/*
 * Plays an animator controller's layers over time. Nearly every entry point first goes through
 * Runs, which keeps one LayerRun per layer and rebuilds them when the controller pointer has
 * changed. Update passes scaled time to Advance, which moves every layer, then lets every layer
 * pick a transition, then clears the used triggers, and sends the collected events last. Play,
 * CrossFade and TakeTransition all change state through Enter, so a fade is set up in one place.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_events.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// The state getters return references, so "no state" needs a string that outlives the call.
const std::string kNoState;

// Whether `at` lies in the span played by one advance: (from, to], or
// [from, to] when the state had not been advanced before.
bool Passed(double at, double from, double to, bool fresh) {
  // The open start stops an event from firing twice: one at 0.5 fires in the advance that ends at
  // 0.5, not in the next one that starts there. A fresh state includes its start, or an event at 0
  // would never fire on a first pass.
  return (fresh ? at >= from : at > from) && at <= to;
}

}  // namespace

// --- Playing ---------------------------------------------------------------

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  const int index = ResolveState(state, layer, "Play");
  if (index < 0) return;
  // A valid index means that ResolveState has also checked the controller and the layer, so the
  // lookups need no checks of their own.
  const float length = controller->layers[layer].states[index].clip.length;
  // Negative times count as 0, but times above 1 are kept: 2.5 on a clip of 0.8 seconds starts at
  // 2.0 seconds, in the third pass of a loop.
  Enter(layer, index, 0.0f, static_cast<double>(std::max(0.0f, normalizedTime)) * length);
}

void Animator::CrossFade(std::string_view state, float seconds, int layer) {
  const int index = ResolveState(state, layer, "CrossFade");
  if (index < 0) return;
  Enter(layer, index, seconds, 0.0);
}

// Starts a state on a layer, with or without a fade. If a fade is already running, its outgoing
// state is dropped and the state it was fading to becomes the one fading out.
void Animator::Enter(int layer, int state, float fadeSeconds, double startTime) {
  LayerRun& run = Runs()[layer];
  // With 0 seconds no fade is marked, so Pose never divides by a zero fadeSeconds.
  run.fading = fadeSeconds > 0.0f;
  // Must come before `current` is overwritten below, or the outgoing state would be lost.
  run.previous = run.current;
  run.fadeSeconds = fadeSeconds;
  run.fadeElapsed = 0.0f;
  run.current = Playing{state, startTime, true};
}

// --- Triggers and weights --------------------------------------------------

void Animator::SetTrigger(std::string_view trigger) {
  if (!controller) {
    Log::Warning(Who() + " has no controller; trigger \"" + std::string(trigger) + "\" ignored");
    return;
  }
  if (!controller->HasTrigger(trigger)) {
    Log::Warning(Who() + ": controller '" + controller->name + "' has no trigger \"" + std::string(trigger) + "\"");
    return;
  }
  // Called for its side effect: after a controller change it clears the old triggers. Were it to
  // run after the emplace, it would clear the new one too.
  Runs();
  triggers_.emplace(trigger);
}

void Animator::ResetTrigger(std::string_view trigger) {
  const auto found = triggers_.find(trigger);
  if (found != triggers_.end()) triggers_.erase(found);
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
  // Drops the triggers of a former controller before the lookup, so they are not reported as set.
  Runs();
  return triggers_.find(trigger) != triggers_.end();
}

int Animator::LayerCount() const { return static_cast<int>(Runs().size()); }

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= LayerCount()) {
    Log::Warning(Who() + ": no layer " + std::to_string(layer) + " to set the weight of");
    return;
  }
  // The weight lasts until the controller changes; Runs then takes the authored weights again.
  Runs()[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
  const LayerRun* run = RunAt(layer);
  return run ? run->weight : 0.0f;
}

// --- Reading the state -----------------------------------------------------

const std::string& Animator::CurrentState(int layer) const {
  const LayerRun* run = RunAt(layer);
  // A run exists only while there is a controller with that layer, so a non-null run makes the
  // controller lookup valid.
  return run ? controller->layers[layer].states[run->current.state].name : kNoState;
}

const std::string& Animator::PreviousState(int layer) const {
  const LayerRun* run = RunAt(layer);
  if (!run || !run->fading) return kNoState;
  return controller->layers[layer].states[run->previous.state].name;
}

float Animator::NormalizedTime(int layer) const {
  const LayerRun* run = RunAt(layer);
  if (!run) return 0.0f;
  const AnimationClip& clip = controller->layers[layer].states[run->current.state].clip;
  return static_cast<float>(run->current.time / clip.length);
}

bool Animator::IsInTransition(int layer) const {
  const LayerRun* run = RunAt(layer);
  return run && run->fading;
}

AnimatorStatePose Animator::PoseOf(const AnimatorLayer& layer, const Playing& playing) const {
  const AnimatorState& state = layer.states[playing.state];
  const double length = state.clip.length;
  AnimatorStatePose pose;
  pose.state = &state;
  pose.normalizedTime = static_cast<float>(playing.time / length);
  pose.clipTime = static_cast<float>(state.clip.loop ? std::fmod(playing.time, length)
                                                     : std::min(playing.time, length));
  return pose;
}

// The result points into the controller's layers and states, so it must not be used after that
// controller is gone.
AnimatorPose Animator::Pose() const {
  AnimatorPose pose;
  const std::vector<LayerRun>& runs = Runs();
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const AnimatorLayer& layer = controller->layers[i];
    AnimatorLayerPose layerPose;
    layerPose.layer = &layer;
    layerPose.weight = runs[i].weight;
    layerPose.current = PoseOf(layer, runs[i].current);
    if (runs[i].fading) {
      layerPose.previous = PoseOf(layer, runs[i].previous);
      // 0.05 seconds into a fade of 0.2 gives a blend of 0.25.
      layerPose.blend = std::clamp(runs[i].fadeElapsed / runs[i].fadeSeconds, 0.0f, 1.0f);
    }
    pose.layers.push_back(layerPose);
  }
  return pose;
}

// --- The frame -------------------------------------------------------------

void Animator::Update() { Advance(GetWorld().GetTime().deltaTime * std::max(0.0f, speed)); }

void Animator::Advance(float seconds) {
  // Without time to play, transitions are not looked at either: at speed 0 a set trigger waits.
  // Runs is empty without a controller.
  if (seconds <= 0.0f || Runs().empty()) return;
  std::vector<std::string> events;
  for (int layer = 0; layer < LayerCount(); ++layer) AdvanceLayer(layer, seconds, events);
  std::set<std::string, std::less<>> usedTriggers;
  for (int layer = 0; layer < LayerCount(); ++layer) TakeTransition(layer, usedTriggers);
  // Cleared only after every layer has chosen, so one trigger can move several layers in the same
  // advance.
  for (const std::string& trigger : usedTriggers) ResetTrigger(trigger);
  // Sent last, from a local list: a called method may play another state or swap the controller,
  // and no reference into the runs is in use by then.
  if (!events.empty()) SendEvents(events);
}

void Animator::AdvanceLayer(int layer, float seconds, std::vector<std::string>& events) {
  LayerRun& run = Runs()[layer];
  if (run.fading) {
    run.previous.time += seconds;
    run.fadeElapsed += seconds;
    // Once the fade time is used up, `previous` is no longer advanced or shown.
    run.fading = run.fadeElapsed < run.fadeSeconds;
  }
  Playing& playing = run.current;
  const AnimationClip& clip = controller->layers[layer].states[playing.state].clip;
  const double from = playing.time;
  const double to = from + seconds;
  // A looping clip repeats its events on every pass; pass k starts at k x length.
  const double length = clip.length;
  // With a loop of length 1, an event at 0.25 and an advance from 0.75 to 2.5, passes 0 to 2 put
  // the event at 0.25, 1.25 and 2.25; the last two fall in the span, so it fires twice.
  const long firstPass = clip.loop ? static_cast<long>(std::floor(from / length)) : 0;
  const long lastPass = clip.loop ? static_cast<long>(std::floor(to / length)) : 0;
  for (long pass = firstPass; pass <= lastPass; ++pass) {
    for (const AnimationEvent& event : clip.events) {
      if (Passed(pass * length + event.time, from, to, playing.fresh)) {
        events.push_back(event.method);
      }
    }
  }
  // Not clamped or wrapped: the pass count above, NormalizedTime and exit times past 1 rely on the
  // full played time.
  playing.time = to;
  playing.fresh = false;
}

// All conditions must hold together. During a fade they are tested against the state being faded
// to.
bool Animator::TransitionReady(const AnimatorTransition& transition, int layer) const {
  const LayerRun& run = Runs()[layer];
  if (transition.from != AnimatorTransition::kAnyState && transition.from != run.current.state) return false;
  if (transition.from == AnimatorTransition::kAnyState && transition.to == run.current.state) return false;
  if (!transition.trigger.empty() && triggers_.find(transition.trigger) == triggers_.end()) return false;
  if (transition.exitTime) {
    const double length = controller->layers[layer].states[run.current.state].clip.length;
    // Compares unwrapped time, so in a looping state the condition stays true after it is first
    // met, which lets a trigger that comes in a later pass still fire.
    if (run.current.time < *transition.exitTime * length) return false;
  }
  return true;
}

// Takes at most one transition per layer and advance; those of the state just entered wait for the
// next one. A used trigger is only noted here, since later layers may need it too.
void Animator::TakeTransition(int layer, std::set<std::string, std::less<>>& usedTriggers) {
  for (const AnimatorTransition& transition : controller->layers[layer].transitions) {
    if (!TransitionReady(transition, layer)) continue;
    if (!transition.trigger.empty()) usedTriggers.insert(transition.trigger);
    // The new state starts at 0; time played beyond the exit time is not carried over.
    Enter(layer, transition.to, transition.duration, 0.0);
    return;
  }
}

void Animator::SendEvents(const std::vector<std::string>& methods) {
  // Copied: a called method may change the controller.
  const std::string controllerName = controller->name;
  for (const std::string& method : methods) {
    if (AnimationEvents::Send(GetNode(), method) > 0) continue;
    // insert reports false for a name already warned about, so each method is logged once per
    // animator, even after a controller change.
    if (!warnedEvents_.insert(method).second) continue;
    Log::Warning(Who() + ": no component on the node takes the event \"" + method + "\" of controller '" +
                 controllerName + "'");
  }
}

// --- Set-up ----------------------------------------------------------------

std::vector<Animator::LayerRun>& Animator::Runs() const {
  // Compares pointers, so assigning the same controller again keeps all progress, while another
  // one restarts every layer in its default state. The rebuild makes earlier references into runs_
  // invalid.
  if (runsFor_ == controller) return runs_;
  runsFor_ = controller;
  runs_.clear();
  if (controller) {
    for (const AnimatorLayer& layer : controller->layers) {
      LayerRun run;
      run.current.state = layer.defaultState;
      run.weight = layer.weight;
      runs_.push_back(run);
    }
  }
  // Triggers belong to the controller they were set for.
  triggers_.clear();
  return runs_;
}

// Gives null for a bad layer and, as the runs are then empty, when there is no controller. The
// pointer holds until the runs are rebuilt.
const Animator::LayerRun* Animator::RunAt(int layer) const {
  const std::vector<LayerRun>& runs = Runs();
  if (layer < 0 || layer >= static_cast<int>(runs.size())) return nullptr;
  return &runs[layer];
}

// Checks controller, layer and state name in that order, since each lookup relies on the one
// before.
int Animator::ResolveState(std::string_view state, int layer, std::string_view action) const {
  const std::string call = std::string(action) + "(\"" + std::string(state) + "\")";
  if (!controller) {
    Log::Warning(Who() + " has no controller; " + call + " ignored");
    return -1;
  }
  if (!RunAt(layer)) {
    Log::Warning(Who() + ": controller '" + controller->name + "' has no layer " + std::to_string(layer) + "; " +
                 call + " ignored");
    return -1;
  }
  const AnimatorLayer& authored = controller->layers[layer];
  const int index = authored.FindState(state);
  if (index < 0) {
    Log::Warning(Who() + ": controller '" + controller->name + "' has no state \"" + std::string(state) +
                 "\" in layer " + std::to_string(layer) + " (" + authored.name + "); " + call + " ignored");
  }
  return index;
}

std::string Animator::Who() const { return "Animator on node '" + GetNode().Name() + "'"; }

}  // namespace engine
