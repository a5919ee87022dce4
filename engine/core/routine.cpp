/*
 * Steps routines by polling. Each entry keeps its routine's current wait with the time, frame and
 * fixed step at which it began, and Resume compares these with the present for one kind of wait.
 * Stopping or finishing only sets done; the erase that closes Resume removes entries, so indexes
 * hold while steps run.
 */
#include "engine/core/routine.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Frame times summed in floating point fall a hair short of round values
// (180 frames of 1/60 s); a wait counts as over within this margin.
constexpr double kWaitTolerance = 1e-6;

bool OwnerAlive(const Ref<Component>& owner) {
  const Component* component = owner.Get();
  return component && !component->IsPendingDestroy();
}

}  // namespace

// The first step runs inside this call; a routine that ends in it is never stored.
void RoutineRunner::Start(Component& owner, std::unique_ptr<Routine> routine, const Time& time) {
  if (!routine || !routine->MoveNext()) return;
  Entry entry;
  entry.owner = &owner;
  entry.routine = std::move(routine);
  Enqueue(std::move(entry), time);
}

void RoutineRunner::Enqueue(Entry entry, const Time& time) {
  entry.wait = entry.routine->Current();
  entry.startTime = time.time;
  entry.startFrame = time.frameCount;
  entry.startFixedStep = fixedSteps_;
  // A step may start another routine and grow entries_ while Resume holds an Entry reference;
  // separate allocations keep that reference valid.
  entries_.push_back(std::make_unique<Entry>(std::move(entry)));
}

void RoutineRunner::StopAll(const Component& owner) {
  for (auto& entry : entries_) {
    if (entry->owner.Get() == &owner) entry->done = true;
  }
}

void RoutineRunner::ResumeFixedUpdate(const Time& time) {
  ++fixedSteps_;
  Resume(Wait::Kind::FixedUpdate, time);
}

void RoutineRunner::ResumeTimed(const Time& time) {
  Resume(Wait::Kind::NextFrame, time);
  Resume(Wait::Kind::Seconds, time);
}

void RoutineRunner::ResumeEndOfFrame(const Time& time) { Resume(Wait::Kind::EndOfFrame, time); }

void RoutineRunner::Resume(Wait::Kind kind, const Time& time) {
  // Fixed before the walk, so routines started by a step wait for a later call.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (entry.done || entry.wait.kind != kind) continue;
    if (!OwnerAlive(entry.owner) || !entry.routine->StillNeeded()) {
      entry.done = true;
      continue;
    }
    bool ready = false;
    switch (kind) {
      case Wait::Kind::Seconds:
        // A 0.5 s wait begun at 2.0 s is over from 2.5 s on; a wait of 0 s still takes one frame.
        ready = time.frameCount > entry.startFrame &&
                time.time - entry.startTime + kWaitTolerance >= entry.wait.seconds;
        break;
      case Wait::Kind::NextFrame:
        ready = time.frameCount > entry.startFrame;
        break;
      case Wait::Kind::EndOfFrame:
        ready = true;
        break;
      case Wait::Kind::FixedUpdate:
        // The counter rises before the walk, so a wait begun in FixedUpdate ends within that same
        // physics step.
        ready = fixedSteps_ > entry.startFixedStep;
        break;
    }
    if (!ready) continue;
    if (!entry.routine->MoveNext()) {
      entry.done = true;
      continue;
    }
    entry.wait = entry.routine->Current();
    entry.startTime = time.time;
    entry.startFrame = time.frameCount;
    entry.startFixedStep = fixedSteps_;
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->done; }),
                 entries_.end());
}

}  // namespace engine
