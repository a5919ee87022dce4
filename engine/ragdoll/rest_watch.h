// Tells when a limp body has come to rest, so that it can be put to sleep
// as a whole.
//
// Bullet puts a body to sleep once all of its velocities have stayed low
// (0.8 world units and 1 radian per second) for 2 seconds. A limp ragdoll
// seldom gets there, though it goes nowhere: a joint pushed past its limit
// by a fall is brought back by a fraction of the error each step (Bullet's
// bias of 0.3 at 50 steps a second turns 0.2 radians of error into 3
// radians per second), so limbs spin about their length for seconds, and a
// body held up by its limits (seated on its thighs, say) rocks on them
// without end.
//
// This judges by where the parts' shapes lie instead: once a limp body has
// fallen (its centre of mass has come down kFall from where it was when it
// went limp), it is at rest when each of its landmarks (each part's pivot,
// capsule cap centres, ball centres and box corners) has stayed within
// kReach of where it lay for kSteps steps, and no part was pushed by code
// meanwhile. A spin that moves no landmark (a capsule about its length, a
// ball about its centre) is not seen, as a player does not see it either.
// A body that has not fallen (one still standing balanced, or tipping over
// slowly from there) is left to Bullet. Once it has been limp (or moving
// since it was last struck) for kLongLimpSteps, a thrown body has landed
// and slid to a stop, and what still moves its landmarks by up to
// kLongReach in kSteps is a body rocking or kicking on its joint limits,
// which goes nowhere: it too is at rest.
//
// Put to sleep, the parts wake as any sleeping body does. Moving faster than
// kWakeSpeed a step after it woke (struck, or its support gone), the body is
// watched afresh and left to move for at least kSteps steps; if not (a
// neighbour at rest touching it), it goes back to sleep.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {

class Rigidbody;

class RestWatch {
 public:
  static constexpr float kReach = 0.05f;  // world units
  static constexpr int kSteps = 25;       // physics steps: 0.5 s at the default step
  static constexpr float kFall = 0.25f;   // world units
  static constexpr int kLongLimpSteps = 100;  // 2 s at the default step
  static constexpr float kLongReach = 0.15f;  // world units
  static constexpr float kWakeSpeed = 0.1f;  // world units per second

  // Starts watching `parts` afresh, as they lie now, as a body just gone
  // limp.
  void Start(const std::vector<Ref<Rigidbody>>& parts);
  // Called once a physics step, before it: whether the parts are to be put
  // to sleep now (some are awake, and the body is at rest).
  bool TimeToSleep(const std::vector<Ref<Rigidbody>>& parts);

 private:
  // Starts counting still steps from where the parts lie now.
  void Restart(const std::vector<Ref<Rigidbody>>& parts);
  static void Mark(const std::vector<Ref<Rigidbody>>& parts, std::vector<Vec3>& marks);
  static std::uint64_t Pushes(const std::vector<Ref<Rigidbody>>& parts);
  // The height of the parts' centre of mass, world units.
  static float CentreHeight(const std::vector<Ref<Rigidbody>>& parts);
  bool AtRest(const std::vector<Ref<Rigidbody>>& parts);

  std::vector<Vec3> restMarks_;  // as the body lay when it last moved
  std::vector<Vec3> marks_;      // as it lies now
  std::uint64_t restPushes_ = 0;
  int stillSteps_ = 0;
  float limpHeight_ = 0.0f;  // of the centre of mass when the body went limp
  bool fallen_ = false;
  bool asleep_ = false;  // every part was asleep at the last step
  bool woken_ = false;   // it was woken before the last step
  int limpSteps_ = 0;    // steps watched since it went limp
};

}  // namespace engine
