// Where a throw would go and what it would meet, worked out before it is
// made: the sickle's line through the game's own ray queries, bouncing off
// the walls that reflect it and splitting at gates; the rocket's line to
// its burst; the flask's arc to its landing. Each gives an outcome: what it
// is worth and which things it meets, so that neighbouring headings that
// meet the same things form one run.
#pragma once

#include <cstdint>
#include <vector>

#include "app/runner/remembered_rays.h"
#include "app/runner/throw_scene.h"
#include "engine/math/math.h"
#include "engine/physics/ray_snapshot.h"

namespace engine {
class PhysicsWorld;
}

namespace app {

// The walls a plan's traces meet, taken from the game's physics once per
// plan, for the hundreds of rays the plan casts within its frame: the
// sickle's and the rocket's surfaces without the moving boxes (a trace
// meets those where they will be), and all of the sickle's surfaces, for
// its side rays, and the flask's. Valid in the frame it was taken or last
// renewed in; kept from plan to plan, it remembers the rays cast again.
struct TraceWalls {
  TraceWalls() = default;
  TraceWalls(const engine::PhysicsWorld& physics, const ThrowScene& scene);
  // Takes the walls of a new plan.
  void Renew(const engine::PhysicsWorld& physics, const ThrowScene& scene);
  RememberedRays sickle;
  RememberedRays sickleWithMovers;
  RememberedRays rocket;
  RememberedRays arc;
};

// Projectiles fly this fast, world units per second.
inline constexpr float kFlightSpeed = 15.0f;

struct ThrowOutcome {
  float worth = 0.0f;
  std::uint64_t met = 0;  // bit i: scene mark i; bit kPrizeBit + j: prize j
  int kills = 0;          // enemies it is expected to kill
  int bounces = 0;
  // The line passes so near a wall's end that the sickle may turn there
  // instead: the outcome is less certain than the line says.
  bool grazes = false;

  bool SameAs(const ThrowOutcome& other) const {
    return met == other.met && grazes == other.grazes && worth == other.worth;
  }
};

inline constexpr int kPrizeBit = 40;

// The sickle thrown from `origin` along `heading` (degrees), leaving the
// hand `leadSeconds` from now (movers are met where they will be then).
ThrowOutcome TraceSickle(const TraceWalls& walls, const ThrowScene& scene, const engine::Vec3& origin,
                         float heading, float leadSeconds);

// The rocket: a straight line to the first thing it bursts on.
ThrowOutcome TraceRocket(const TraceWalls& walls, const ThrowScene& scene, const engine::Vec3& origin,
                         float heading, float leadSeconds);

// The flask lobbed from `from` to land on `target`, along the game's arc.
ThrowOutcome TraceFlask(const TraceWalls& walls, const ThrowScene& scene, const engine::Vec3& from,
                        const engine::Vec3& target, float leadSeconds);

// How long the flask flies from `from` to `target`, seconds.
float FlaskSeconds(const engine::Vec3& from, const engine::Vec3& target);

// The points of the flask's arc from `from` to `target`, as the game draws it.
std::vector<engine::Vec3> FlaskArc(const engine::Vec3& from, const engine::Vec3& target);

}  // namespace app
