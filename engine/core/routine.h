// Routines: steps run by the world over several frames, each step handing
// back what to wait for before the next one.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Component;
struct Time;

struct Wait {
  enum class Kind {
    NextFrame,    // the next frame, after Update
    Seconds,      // `seconds` of scaled game time
    EndOfFrame,   // the end of the current frame, after rendering
    FixedUpdate,  // the next physics step
  };
  Kind kind = Kind::NextFrame;
  float seconds = 0.0f;

  static Wait ForSeconds(float s) { return {Kind::Seconds, s}; }
  static Wait ForEndOfFrame() { return {Kind::EndOfFrame, 0.0f}; }
  static Wait ForFixedUpdate() { return {Kind::FixedUpdate, 0.0f}; }
  static Wait ForNextFrame() { return {Kind::NextFrame, 0.0f}; }
};

// One routine. MoveNext runs the next step and tells whether the routine
// goes on; Current is what it waits for after that step. A routine whose
// next step has nothing left to act on says so in StillNeeded, and the
// runner drops it without running that step, as when its owner is gone.
class Routine {
 public:
  virtual ~Routine() = default;
  virtual bool MoveNext() = 0;
  virtual Wait Current() const = 0;
  virtual bool StillNeeded() const { return true; }
};

// Runs the routines of one world, in the order they were started.
class RoutineRunner {
 public:
  void Start(Component& owner, std::unique_ptr<Routine> routine, const Time& time);
  void StopAll(const Component& owner);

  // Resume the routines whose wait is over, of the given kind. Routines
  // started while resuming wait for a later frame.
  void ResumeFixedUpdate(const Time& time);
  void ResumeTimed(const Time& time);
  void ResumeEndOfFrame(const Time& time);

  std::size_t Count() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    Ref<Component> owner;
    std::unique_ptr<Routine> routine;
    Wait wait;
    double startTime = 0.0;
    long startFrame = 0;
    long startFixedStep = 0;
    bool done = false;
  };
  void Resume(Wait::Kind kind, const Time& time);
  void Enqueue(Entry entry, const Time& time);

  std::vector<std::unique_ptr<Entry>> entries_;
  long fixedSteps_ = 0;
};

}  // namespace engine
