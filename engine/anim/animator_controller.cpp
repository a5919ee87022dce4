/*
 * Builds an AnimatorController from JSON and checks it on the way, so that the Animator can use
 * its indices and divide by its clip lengths unchecked. ParseAnimatorController hands each layer
 * to ReadLayer, which reads the states before anything that refers to them by name, because those
 * names are stored as indices. The first problem throws, so no half-read controller is returned.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/json_reader.h"
#include "engine/assets/content.h"

namespace engine {

namespace {

using nlohmann::json;

constexpr std::string_view kAnyStateName = "any";

using Reader = JsonReader;

AnimationEvent ReadEvent(const Reader& reader, float clipLength) {
  const Reader event = reader.Object({"time", "method"});
  AnimationEvent result;
  result.time = event.At("time").Number();
  // Both ends are allowed: an event at 0 fires in the state's first advance, one at the full
  // length as the clip ends.
  if (result.time < 0.0f || result.time > clipLength) {
    event.At("time").Fail("must lie within the clip, 0.." + std::to_string(clipLength) + " seconds");
  }
  result.method = event.At("method").String();
  return result;
}

AnimationClip ReadClip(const Reader& reader, const std::string& stateName) {
  const Reader clip = reader.Object({"name", "length", "loop", "events"});
  AnimationClip result;
  result.name = clip.Has("name") ? clip.At("name").String() : stateName;
  result.length = clip.At("length").Number();
  // Playing divides by the length, so 0 must not get through. The negated test also refuses NaN,
  // which `<= 0` would let pass.
  if (!(result.length > 0.0f)) clip.At("length").Fail("must be more than 0 seconds");
  if (clip.Has("loop")) result.loop = clip.At("loop").Bool();
  if (clip.Has("events")) {
    for (const Reader& event : clip.At("events").Items()) result.events.push_back(ReadEvent(event, result.length));
  }
  // The stable sort keeps events with equal times in authored order, and the Animator sends them
  // in that order.
  std::stable_sort(result.events.begin(), result.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  return result;
}

// "any" is tested before the state names, so as a `from` it means every state even if a state has
// that name. For `to` and the default state it is looked up like any other name.
int ReadStateName(const Reader& reader, const AnimatorLayer& layer, bool allowAny) {
  const std::string name = reader.String();
  if (allowAny && name == kAnyStateName) return AnimatorTransition::kAnyState;
  const int index = layer.FindState(name);
  if (index < 0) reader.Fail("no state \"" + name + "\" in layer \"" + layer.name + "\"");
  return index;
}

AnimatorTransition ReadTransition(const Reader& reader, const AnimatorLayer& layer) {
  const Reader transition = reader.Object({"from", "to", "trigger", "exitTime", "duration"});
  AnimatorTransition result;
  result.from = ReadStateName(transition.At("from"), layer, true);
  result.to = ReadStateName(transition.At("to"), layer, false);
  if (transition.Has("trigger")) result.trigger = transition.At("trigger").String();
  if (transition.Has("exitTime")) {
    result.exitTime = transition.At("exitTime").Number();
    if (*result.exitTime < 0.0f) transition.At("exitTime").Fail("must not be negative");
  } else if (result.trigger.empty()) {
    // Without this default, a transition with neither condition would be ready in the first
    // advance of its source state.
    result.exitTime = 1.0f;
  }
  // Comes after the default above, so an "any" transition without a trigger is refused here as
  // well: it has just been given exit time 1.
  if (result.exitTime && result.from == AnimatorTransition::kAnyState) {
    transition.At("from").Fail("a transition with an exit time needs a source state, not \"any\"");
  }
  if (transition.Has("duration")) {
    result.duration = transition.At("duration").Number();
    if (result.duration < 0.0f) transition.At("duration").Fail("must not be negative");
  }
  return result;
}

AnimatorLayer ReadLayer(const Reader& reader) {
  const Reader layer = reader.Object({"name", "weight", "defaultState", "states", "transitions"});
  AnimatorLayer result;
  result.name = layer.At("name").String();
  if (layer.Has("weight")) {
    result.weight = layer.At("weight").Number();
    if (result.weight < 0.0f || result.weight > 1.0f) layer.At("weight").Fail("must lie within 0..1");
  }
  // Read before the default state and the transitions, whose names are looked up in result.states.
  const std::vector<Reader> states = layer.At("states").Items();
  if (states.empty()) layer.At("states").Fail("a layer needs at least one state");
  for (const Reader& stateReader : states) {
    const Reader state = stateReader.Object({"name", "clip"});
    AnimatorState entry;
    entry.name = state.At("name").String();
    // FindState returns the first match, so a second state of the same name could never be
    // reached. Tested before the push, or the entry would find itself.
    if (result.FindState(entry.name) >= 0) state.At("name").Fail("a second state named \"" + entry.name + "\"");
    entry.clip = ReadClip(state.At("clip"), entry.name);
    result.states.push_back(std::move(entry));
  }
  if (layer.Has("defaultState")) result.defaultState = ReadStateName(layer.At("defaultState"), result, false);
  if (layer.Has("transitions")) {
    for (const Reader& transition : layer.At("transitions").Items()) {
      result.transitions.push_back(ReadTransition(transition, result));
    }
  }
  return result;
}

}  // namespace

int AnimatorLayer::FindState(std::string_view state) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == state) return static_cast<int>(i);
  }
  return -1;
}

// SetTrigger asks this first, so that a misspelt trigger gives a warning instead of staying set
// with nothing to use it up.
bool AnimatorController::HasTrigger(std::string_view trigger) const {
  for (const AnimatorLayer& layer : layers) {
    for (const AnimatorTransition& transition : layer.transitions) {
      if (transition.trigger == trigger) return true;
    }
  }
  return false;
}

AnimatorController ParseAnimatorController(const json& document, const std::string& name) {
  const Reader root = Reader(document, name + ".json", "").Object({"layers"});
  AnimatorController controller;
  controller.name = name;
  const std::vector<Reader> layers = root.At("layers").Items();
  if (layers.empty()) root.At("layers").Fail("a controller needs at least one layer");
  for (const Reader& layer : layers) controller.layers.push_back(ReadLayer(layer));
  return controller;
}

AnimatorController ParseAnimatorController(std::string_view text, const std::string& name) {
  // The parsed document is a temporary that lives until the whole expression ends, which covers
  // the readers that refer to it.
  return ParseAnimatorController(ParseJsonText(text, name + ".json"), name);
}

}  // namespace engine
