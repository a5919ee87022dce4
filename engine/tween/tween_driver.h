// What a tween changes. The tween owns the timing (delay, easing, loops,
// callbacks); its driver turns an eased share of the change into a value
// on the target.
#pragma once

#include "engine/math/math.h"
#include "engine/tween/tween_options.h"

namespace engine {

class TweenDriver {
 public:
  virtual ~TweenDriver() = default;

  // Reads the start value, once, when the tween first advances after its
  // delay. With `relative` the target is an offset from that start.
  virtual void Begin(bool relative) = 0;
  // Puts the value at `share` of the change: 0 is the start, 1 the target;
  // eases like OutBack go a little beyond.
  virtual void Apply(float share) = 0;
  // A new pass of a looping tween starts (after the last pass's end value
  // was applied).
  virtual void NextLoop(LoopType /*type*/) {}
  // Makes a path tween turn its node along the path; false for drivers that
  // cannot.
  virtual bool SetLookAhead(float /*lookAhead*/, const Vec3& /*modelForward*/) { return false; }
};

}  // namespace engine
