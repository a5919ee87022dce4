// The mechanics of a level: which ones it holds, read from the level
// instance, and which ones acted in a run, watched frame by frame from
// the outside (the watch only reads the game; it changes nothing).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class Collider;
class Node;
class World;
}  // namespace engine

namespace game {
class ButtonController;
class EnemyController;
class Move;
class OBController;
class RopeController;
}  // namespace game

namespace app::solver {

enum class Mechanic : int {
  Bounce,         // a sickle ricocheted off a surface
  Rocket,         // a rocket was thrown
  Flask,          // a poison flask was thrown
  Hostage,        // a projectile flew through the hostage
  Armoured,       // an enemy of more than one hit point died
  Barrel,         // an explosive barrel went off
  Gate,           // a multiply gate split a projectile
  ButtonBoom,     // a button that blows its targets up was pressed
  ButtonVanish,   // a button that hides its targets was pressed
  FallingBlock,   // a falling obstacle crushed an enemy
  Rope,           // the rope holding a box was cut
  Electric,       // an electrified zone electrocuted an enemy
  MovingBox,      // a projectile met a moving box
  Breakable,      // a crate or vase broke
  WalkerOneWay,   // an enemy walking a one-way path died
  WalkerLoop,     // an enemy walking a looping path died
  Bones,          // a mesh takes another's skeleton (present only; it never acts)
  Count,
};

using MechanicSet = std::uint32_t;

inline MechanicSet Bit(Mechanic mechanic) { return MechanicSet{1} << static_cast<int>(mechanic); }
inline bool Has(MechanicSet set, Mechanic mechanic) { return (set & Bit(mechanic)) != 0; }

// "bounce,rocket,..." in the order above; "-" for none.
std::string MechanicNames(MechanicSet set);

// Which mechanics the level instance holds.
MechanicSet MechanicsPresent(const engine::Node& level, const std::vector<int>& weaponQueue);

class MechanicWatch {
 public:
  // Takes note of the level's pieces as they stand at the start, and of
  // what has acted already.
  void Begin(engine::World& world, const engine::Node& level);
  // Looks at what changed in the frame that just ran.
  void AfterFrame(engine::World& world);

  MechanicSet Acted() const { return acted_; }
  // The enemies dead so far, by their order at Begin (bit i: enemy i).
  std::uint32_t DeadEnemies() const;
  int Kills() const;
  // Hit points the enemies have lost so far.
  int Damage() const;
  // Something already under way may still kill: an electrocuted enemy not
  // yet counted out, or a falling obstacle holding an enemy.
  bool Pending() const;

 private:
  struct Enemy {
    engine::Ref<game::EnemyController> controller;
    bool armoured = false;
    bool walks = false;
    bool loops = false;
    bool dead = false;
  };
  struct Piece {
    engine::Ref<engine::Node> node;
    bool breakableModel = false;  // broken by hiding its child 0, else by losing its collider
  };
  void WatchEnemies(engine::World& world);
  void WatchProjectiles();
  void WatchPieces();
  bool Touches(const engine::Node& projectile, const std::vector<engine::Ref<engine::Collider>>& colliders) const;

  MechanicSet acted_ = 0;
  engine::Ref<engine::Node> projectiles_;
  std::vector<Enemy> enemies_;
  std::vector<engine::Ref<game::ButtonController>> buttons_;
  std::vector<engine::Ref<game::RopeController>> ropes_;
  std::vector<engine::Ref<game::OBController>> blocks_;
  std::vector<engine::Ref<engine::Node>> barrels_;
  std::vector<Piece> breakables_;
  std::vector<engine::Ref<engine::Collider>> hostage_;
  std::vector<engine::Ref<engine::Collider>> movingBoxes_;
};

}  // namespace app::solver
