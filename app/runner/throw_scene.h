// What a throw can meet, as the bot reads it off the game before it plans:
// the round things a flying projectile touches (enemies, the hostage,
// barrels, vases, ropes), the gates that split it, the boxes that move and
// what pressing a button or breaking a crate is worth. Walls are not here:
// the trace asks the game's physics for them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "engine/physics/shape_geometry.h"
#include "game/core/scene_vocabulary.h"

namespace engine {
class Collider;
class Node;
}  // namespace engine

namespace app {

// What killing one enemy is worth; everything else is weighed against it.
inline constexpr float kKillWorth = 10.0f;

struct Mark {
  enum class Kind { Enemy, Hostage, Barrel, Vase, Rope };
  Kind kind = Kind::Enemy;
  engine::Vec2 at{0.0f};        // ground position (x, z), world units
  engine::Vec2 velocity{0.0f};  // ground units per second, as last seen
  float reach = 0.0f;           // a sickle whose centre passes this near meets it, world units
  float worth = 0.0f;           // what meeting it is worth
  bool stops = false;           // it ends the sickle: an armoured enemy, a barrel, a vase
  int kills = 0;                // enemies that meeting it kills
  // A walker's path on the ground, from where its walk began, and its pace.
  std::vector<engine::Vec2> route;
  bool loops = false;
  float speed = 0.0f;  // world units per second

  // Where it will be `seconds` from now: along its path for a walker
  // (round again for a loop, at the end for a one-way walk), else on
  // along the velocity last seen.
  engine::Vec2 Ahead(float seconds) const;

 private:
  // Where on its route a walker walks from: the leg and the point on it.
  // A plan asks Ahead hundreds of times of a mark that does not change, so
  // it is worked out again only when `at`, `velocity` or `route` changed.
  struct WalkStart {
    bool known = false;
    engine::Vec2 at{0.0f};
    engine::Vec2 velocity{0.0f};
    std::vector<engine::Vec2> route;
    std::size_t leg = 0;
    engine::Vec2 on{0.0f};
  };
  const WalkStart& StartOfWalk() const;
  mutable WalkStart start_;  // a cache: what it holds never changes an answer
};

// A multiply gate: a sickle entering its box turns into `copies` headings.
struct Gate {
  engine::ShapeGeometry shape;
  int copies = 1;
};

// A box that moves by itself: the trace meets it where it will be.
struct Mover {
  const engine::Collider* collider = nullptr;
  engine::ShapeGeometry shape;
  engine::Vec3 velocity{0.0f};  // world units per second, as last seen
};

// A wall piece worth hitting: a button not yet pressed, a crate.
struct Prize {
  const engine::Node* node = nullptr;
  float worth = 0.0f;
  int kills = 0;
};

struct ThrowScene {
  float height = 1.0f;  // the height the sickle and the rocket fly at
  // The layers the sickle meets as surfaces: those its rays reflect off and
  // those its ball is stopped by; and those the rocket bursts on. Read with
  // the project's layer names; these are the ones fixed by number.
  int sickleSurfaces = game::layers::kSickleRayMask | (1 << game::layers::kDefault) | (1 << game::layers::kAimStop);
  int rocketSurfaces = sickleSurfaces | (1 << game::layers::kEnemy);
  std::vector<Mark> marks;
  std::vector<Gate> gates;
  std::vector<Mover> movers;
  std::vector<Prize> prizes;

  // The prize that `node` is, or null for a plain wall; its index in
  // `prizes` in `index`.
  const Prize* PrizeAt(const engine::Node& node, int& index) const;
  bool Moves() const;
  // Changes whenever a throw changes what there is to meet: an enemy hurt
  // or killed, a button pressed, a piece broken, a rope cut.
  std::uint64_t Signature() const;
};

// Ground velocities seen so far, by node: the bot notes positions every
// frame so that a plan can lead a walker or a moving box.
class MotionWatch {
 public:
  void Note(const engine::Node& node, const engine::Vec3& position, double frameSeconds);
  engine::Vec3 Velocity(const engine::Node& node) const;
  void Clear() { seen_.clear(); }

 private:
  struct Seen {
    const engine::Node* node = nullptr;
    engine::Vec3 position{0.0f};
    engine::Vec3 velocity{0.0f};
  };
  std::vector<Seen> seen_;
};

// Reads the scene of the level under `level`. `height` is the flight
// height; enemies whose bodies do not reach it are left out of the marks.
ThrowScene ReadThrowScene(const engine::Node& level, float height, const MotionWatch& motion);

// The nodes whose motion a plan needs: the living enemies' bodies and the
// moving boxes.
std::vector<const engine::Node*> MovingParts(const engine::Node& level);

// Where an enemy's body is: its first ragdoll part, else the node itself.
engine::Vec3 EnemyBodyPosition(const engine::Node& enemyRoot);

}  // namespace app
