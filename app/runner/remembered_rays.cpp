/*
 * Answers a plan's rays from the hits of the plan before, and asks the snapshot for those it does
 * not find. Renew has to come before each plan's first ray: it turns the current list into the
 * previous one and puts the search position back at its start.
 */
#include "app/runner/remembered_rays.h"

#include <algorithm>
#include <cstring>

namespace app {
namespace {

// How many of the last plan's rays past the expected one are looked at.
constexpr std::size_t kLookAhead = 16;

std::uint32_t Bits(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace

void RememberedRays::Renew(engine::RaySnapshot snapshot) {
  // Compared before the old snapshot is overwritten.
  keeping_ = snapshot.SameAs(snapshot_);
  snapshot_ = std::move(snapshot);
  castBefore_.clear();
  if (keeping_) castBefore_.swap(cast_);
  cast_.clear();
  expected_ = 0;
}

const RememberedRays::CastRay* RememberedRays::CastBefore(const RayBits& bits) const {
  const std::size_t end = std::min(castBefore_.size(), expected_ + kLookAhead);
  for (std::size_t i = expected_; i < end; ++i) {
    if (castBefore_[i].bits != bits) continue;
    // Moves only on a match, so a ray that is new to this plan does not lose the place.
    expected_ = i + 1;
    return &castBefore_[i];
  }
  return nullptr;
}

std::optional<RememberedRays::Hit> RememberedRays::Raycast(const engine::Vec3& origin, const engine::Vec3& direction,
                                                           float maxDistance) const {
  if (!keeping_) return snapshot_.Raycast(origin, direction, maxDistance);
  const RayBits bits{Bits(origin.x),    Bits(origin.y),    Bits(origin.z),     Bits(direction.x),
                     Bits(direction.y), Bits(direction.z), Bits(maxDistance)};
  const CastRay* before = CastBefore(bits);
  // Remembered hits are listed again too, so the next plan finds the full sequence.
  cast_.push_back({bits, before ? before->hit : snapshot_.Raycast(origin, direction, maxDistance)});
  return cast_.back().hit;
}

}  // namespace app
