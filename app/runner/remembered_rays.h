// A ray snapshot that remembers its rays' hits from one plan to the next
// while the colliders it holds stand as they stood: a bot waiting for a
// mover plans again every few frames from the same spot, casting mostly
// the rays of the plan before, in the same order. A ray is known again by
// the exact bits of its origin, direction and length, so a remembered hit
// is the hit the fresh snapshot would give.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/math.h"
#include "engine/physics/ray_snapshot.h"

namespace app {

class RememberedRays {
 public:
  using Hit = engine::RaySnapshot::Hit;

  RememberedRays() = default;
  explicit RememberedRays(engine::RaySnapshot snapshot) : snapshot_(std::move(snapshot)) {}

  // Takes the snapshot of a new plan. While it holds what the last snapshot
  // held, the rays cast are kept for the next plan, and those the last plan
  // kept are answered from; once it holds anything else, what was kept is
  // forgotten and nothing is kept until a plan sees the same again, so a
  // plan made once costs no keeping.
  void Renew(engine::RaySnapshot snapshot);

  // The hit RaySnapshot::Raycast gives for this ray.
  std::optional<Hit> Raycast(const engine::Vec3& origin, const engine::Vec3& direction, float maxDistance) const;

 private:
  using RayBits = std::array<std::uint32_t, 7>;  // origin, direction, length
  struct CastRay {
    RayBits bits;
    std::optional<Hit> hit;
  };
  // The last plan's ray with these bits, looked for a few rays on from the
  // last one found: where a line now ends sooner or goes on further, the
  // rays of the next line are met again a little later or earlier.
  const CastRay* CastBefore(const RayBits& bits) const;

  engine::RaySnapshot snapshot_;
  // A cache: what is kept never changes an answer.
  mutable std::vector<CastRay> cast_;  // this plan's rays, in the order cast
  std::vector<CastRay> castBefore_;    // the last plan's, while its snapshot holds
  mutable std::size_t expected_ = 0;   // where in castBefore_ the next ray is looked for
  bool keeping_ = false;               // this plan's snapshot holds what the last one held
};

}  // namespace app
