/*
 * Tells which mechanics a level holds and which of them acted in a run, both as bit sets.
 * MechanicsPresent walks the level's nodes once. MechanicWatch needs Begin before the first
 * AfterFrame: Begin lists the pieces to follow, and each AfterFrame compares them with the game's
 * current state and adds bits to acted_, which are not taken back. The kill, damage and pending
 * queries read the same lists, so they are as fresh as the last frame watched.
 */
#include "app/runner/solver/mechanics.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/aiming/attack_type.h"
#include "game/aiming/sickle_manager.h"
#include "game/characters/enemy_controller.h"
#include "game/characters/enemy_manager.h"
#include "game/characters/girl_behaviour.h"
#include "game/core/layer_lookup.h"
#include "game/core/scene_vocabulary.h"
#include "game/projectiles/bones_behavior.h"
#include "game/projectiles/button_controller.h"
#include "game/projectiles/electricity_behaviour.h"
#include "game/projectiles/move.h"
#include "game/projectiles/move_box_controller.h"
#include "game/projectiles/multiply_behavior.h"
#include "game/projectiles/ob_controller.h"
#include "game/projectiles/rope_controller.h"

namespace app::solver {
namespace {

// Indexed by the value of Mechanic, so the order must match the enum. The assertion below catches
// a missing name but not two that are swapped.
constexpr const char* kNames[] = {"bounce",  "rocket",   "flask",        "hostage",       "armoured",
                                  "barrel",  "gate",     "button-boom",  "button-vanish", "falling-block",
                                  "rope",    "electric", "moving-box",   "breakable",     "walker-oneway",
                                  "walker-loop", "bones"};
static_assert(std::size(kNames) == static_cast<std::size_t>(Mechanic::Count));

// A sickle starts with this many ricochets to go.
constexpr int kFullLife = 20;
// A projectile whose centre comes this near a collider touches it, world units.
constexpr float kTouchUnits = 0.6f;

template <typename T>
std::vector<T*> AllUnder(const engine::Node& root) {
  return root.GetComponentsInChildren<T>(true);
}

// Depth first, a parent before its children, with the root included. Inactive nodes are visited
// too, as nothing here tests for activity.
void VisitNodes(const engine::Node& node, const std::function<void(const engine::Node&)>& visit) {
  visit(node);
  for (int i = 0; i < node.ChildCount(); ++i) VisitNodes(*node.Child(i), visit);
}

// The child of the level root that holds `node`: one piece of the level.
const engine::Node& PieceOf(const engine::Node& node, const engine::Node& level) {
  // Stops just below the level root, so a direct child of the level is its own piece. A node
  // outside the level would yield its topmost ancestor.
  const engine::Node* piece = &node;
  while (piece->Parent() && piece->Parent() != &level) piece = piece->Parent();
  return *piece;
}

// A null layer name takes the colliders of every layer.
std::vector<engine::Ref<engine::Collider>> CollidersUnder(const engine::Node& root, const char* layerName) {
  std::vector<engine::Ref<engine::Collider>> colliders;
  for (engine::Collider* collider : AllUnder<engine::Collider>(root)) {
    if (!layerName || game::LayerToName(collider->GetNode().Layer()) == layerName) colliders.emplace_back(collider);
  }
  return colliders;
}

// Compares addresses with the manager's list. Together with isDead this separates an enemy who is
// dead but still listed from one already counted out.
bool IsRegistered(const game::EnemyController& enemy) {
  const game::EnemyManager* registry = game::EnemyManager::Instance();
  if (!registry) return false;
  return std::any_of(registry->enemyControllers.begin(), registry->enemyControllers.end(),
                     [&](const auto& registered) { return registered.Get() == &enemy; });
}

}  // namespace

// Bits 0 and 6, a set of 65, give "bounce,gate".
std::string MechanicNames(MechanicSet set) {
  std::string names;
  for (int i = 0; i < static_cast<int>(Mechanic::Count); ++i) {
    if (!Has(set, static_cast<Mechanic>(i))) continue;
    if (!names.empty()) names += ",";
    names += kNames[i];
  }
  return names.empty() ? "-" : names;
}

MechanicSet MechanicsPresent(const engine::Node& level, const std::vector<int>& weaponQueue) {
  MechanicSet present = 0;
  // Rockets and flasks come from the weapon queue, as no node of the level shows them.
  for (int kind : weaponQueue) {
    if (kind == static_cast<int>(game::AttackType::RPG)) present |= Bit(Mechanic::Rocket);
    if (kind == static_cast<int>(game::AttackType::Poison)) present |= Bit(Mechanic::Flask);
  }
  VisitNodes(level, [&](const engine::Node& node) {
    const int layer = node.Layer();
    if (layer == game::layers::kReflect || layer == game::layers::kMovable || layer == game::layers::kBurstSurface) {
      present |= Bit(Mechanic::Bounce);
    }
    if (node.CompareTag(game::tags::kBoom)) present |= Bit(Mechanic::Barrel);
    if (node.CompareTag(game::tags::kBreakable) || node.CompareTag(game::tags::kBreakableModel)) {
      present |= Bit(Mechanic::Breakable);
    }
    if (node.GetComponent<game::girlBehaviour>()) present |= Bit(Mechanic::Hostage);
    if (node.GetComponent<game::MultiplyBehavior>()) present |= Bit(Mechanic::Gate);
    if (node.GetComponent<game::OBController>()) present |= Bit(Mechanic::FallingBlock);
    if (node.GetComponent<game::RopeController>()) present |= Bit(Mechanic::Rope);
    if (node.GetComponent<game::ElectricityBehaviour>()) present |= Bit(Mechanic::Electric);
    if (node.GetComponent<game::MoveBoxController>()) present |= Bit(Mechanic::MovingBox);
    if (node.GetComponent<game::BonesBehavior>()) present |= Bit(Mechanic::Bones);
    if (const auto* button = node.GetComponent<game::ButtonController>()) {
      present |= Bit(button->type == game::ButtonController::ButtonType::Boom ? Mechanic::ButtonBoom
                                                                              : Mechanic::ButtonVanish);
    }
    if (const auto* enemy = node.GetComponent<game::EnemyController>()) {
      // One enemy can add two bits: more than one hit point makes it armoured, and a path makes it
      // a walker. The loop flag counts only when there is a path.
      if (enemy->OHP > 1) present |= Bit(Mechanic::Armoured);
      if (!enemy->paths.empty()) present |= Bit(enemy->isloop ? Mechanic::WalkerLoop : Mechanic::WalkerOneWay);
    }
  });
  return present;
}

// Call it once per watch: the lists are appended to and not cleared, so a second call would count
// each enemy twice.
void MechanicWatch::Begin(engine::World& world, const engine::Node& level) {
  if (const game::SickleManager* throws = game::SickleManager::Instance()) projectiles_ = throws->bornParent;
  for (game::EnemyController* enemy : AllUnder<game::EnemyController>(level)) {
    // The traits are copied now because the controller may be gone when the death is noticed. The
    // position in this list is also the enemy's bit in DeadEnemies.
    enemies_.push_back({enemy, enemy->OHP > 1, !enemy->paths.empty(), enemy->isloop, false});
  }
  // What happened before the first throw could be made counts too: a
  // walker who stepped into an electrified zone on his way is electrocuted
  // in every run, whatever is thrown.
  WatchEnemies(world);
  for (game::ButtonController* button : AllUnder<game::ButtonController>(level)) buttons_.emplace_back(button);
  for (game::RopeController* rope : AllUnder<game::RopeController>(level)) ropes_.emplace_back(rope);
  for (game::OBController* block : AllUnder<game::OBController>(level)) blocks_.emplace_back(block);
  for (game::girlBehaviour* hostage : AllUnder<game::girlBehaviour>(level)) {
    // The search covers the whole piece that holds the hostage, not just her own node, and keeps
    // only colliders on the girl layer. A collider listed twice does no harm, since one touch is
    // enough.
    for (auto& collider : CollidersUnder(PieceOf(hostage->GetNode(), level), game::layer_names::kGirl)) {
      hostage_.push_back(collider);
    }
  }
  for (game::MoveBoxController* box : AllUnder<game::MoveBoxController>(level)) {
    for (auto& collider : CollidersUnder(box->GetNode(), nullptr)) movingBoxes_.push_back(collider);
  }
  VisitNodes(level, [&](const engine::Node& node) {
    // The references need a mutable node, but the watch only reads through them.
    auto* mutableNode = const_cast<engine::Node*>(&node);
    if (node.CompareTag(game::tags::kBoom)) barrels_.emplace_back(mutableNode);
    if (node.CompareTag(game::tags::kBreakable)) breakables_.push_back({mutableNode, false});
    if (node.CompareTag(game::tags::kBreakableModel)) breakables_.push_back({mutableNode, true});
  });
}

void MechanicWatch::AfterFrame(engine::World& world) {
  WatchEnemies(world);
  WatchProjectiles();
  WatchPieces();
}

void MechanicWatch::WatchEnemies(engine::World& /*world*/) {
  for (Enemy& enemy : enemies_) {
    const game::EnemyController* controller = enemy.controller.Get();
    // A death is handled once, in the first frame that shows it. A controller that no longer
    // exists counts as dead too.
    if (enemy.dead || (controller && !controller->isDead)) continue;
    enemy.dead = true;
    // Dead but still registered is the mark of electrocution. It has to be tested in this first
    // frame, because the dead flag keeps later frames from getting here.
    if (controller && IsRegistered(*controller)) acted_ |= Bit(Mechanic::Electric);
    if (enemy.armoured) acted_ |= Bit(Mechanic::Armoured);
    if (enemy.walks) acted_ |= Bit(enemy.loops ? Mechanic::WalkerLoop : Mechanic::WalkerOneWay);
  }
}

void MechanicWatch::WatchProjectiles() {
  const engine::Node* parent = projectiles_.Get();
  // Without a throw manager at Begin, or once the parent node is gone, there are no projectiles to
  // look at.
  if (!parent) return;
  for (int i = 0; i < parent->ChildCount(); ++i) {
    const engine::Node& projectile = *parent->Child(i);
    const game::Move* move = projectile.GetComponent<game::Move>();
    if (!move) continue;
    if (move->m_attackType == game::AttackType::RPG) acted_ |= Bit(Mechanic::Rocket);
    if (move->m_attackType == game::AttackType::Poison) acted_ |= Bit(Mechanic::Flask);
    // A fresh sickle has 20 left and has not bounced; 19 or fewer means at least one ricochet.
    if (move->m_attackType == game::AttackType::Sickle && move->LifeLeft() < kFullLife) acted_ |= Bit(Mechanic::Bounce);
    if (!move->MultiplyNodes.empty()) acted_ |= Bit(Mechanic::Gate);
    if (Touches(projectile, hostage_)) acted_ |= Bit(Mechanic::Hostage);
    if (Touches(projectile, movingBoxes_)) acted_ |= Bit(Mechanic::MovingBox);
  }
}

void MechanicWatch::WatchPieces() {
  for (const auto& button : buttons_) {
    // A button that no longer exists is skipped, as its hit flag can't be read; a bit set in an
    // earlier frame stays. The ropes and blocks below follow the same rule.
    if (button && button->WasHit()) {
      acted_ |= Bit(button->type == game::ButtonController::ButtonType::Boom ? Mechanic::ButtonBoom
                                                                             : Mechanic::ButtonVanish);
    }
  }
  for (const auto& rope : ropes_) {
    if (rope && rope->IsCut()) acted_ |= Bit(Mechanic::Rope);
  }
  for (const auto& block : blocks_) {
    if (block && !block->enemys.empty()) acted_ |= Bit(Mechanic::FallingBlock);
  }
  for (const auto& barrel : barrels_) {
    // For a barrel it is the reverse: being gone or hidden is itself the sign that it went off.
    if (!barrel || !barrel->ActiveInHierarchy()) acted_ |= Bit(Mechanic::Barrel);
  }
  for (const Piece& piece : breakables_) {
    const engine::Node* node = piece.node.Get();
    // A node that is gone is broken in either case. Otherwise a model is broken when its child 0
    // exists but is inactive, and another breakable when it has a collider that is disabled.
    // Lacking the child or the collider proves nothing.
    bool broken = !node;
    if (node && piece.breakableModel) broken = node->Child(0) && !node->Child(0)->ActiveInHierarchy();
    if (node && !piece.breakableModel) {
      const auto* collider = node->GetComponent<engine::Collider>();
      broken = collider && !collider->Enabled();
    }
    if (broken) acted_ |= Bit(Mechanic::Breakable);
  }
}

// Measures from the projectile's centre to the nearest point of each collider. At 0.5 units it
// touches; at exactly 0.6 it does not. Colliders that no longer exist are skipped.
bool MechanicWatch::Touches(const engine::Node& projectile,
                            const std::vector<engine::Ref<engine::Collider>>& colliders) const {
  const engine::Vec3 centre = projectile.Position();
  return std::any_of(colliders.begin(), colliders.end(), [&](const auto& collider) {
    return collider && glm::length(collider->ClosestPoint(centre) - centre) < kTouchUnits;
  });
}

// Enemies 0 and 2 dead give 5. The mask has room for 32 enemies; later ones are left out here but
// still counted by Kills.
std::uint32_t MechanicWatch::DeadEnemies() const {
  std::uint32_t dead = 0;
  for (std::size_t i = 0; i < enemies_.size() && i < 32; ++i) {
    if (enemies_[i].dead) dead |= std::uint32_t{1} << i;
  }
  return dead;
}

int MechanicWatch::Kills() const {
  return static_cast<int>(std::count_if(enemies_.begin(), enemies_.end(), [](const Enemy& e) { return e.dead; }));
}

int MechanicWatch::Damage() const {
  int damage = 0;
  for (const Enemy& enemy : enemies_) {
    // An enemy with 3 hit points at first and 1 now adds 2. One whose controller is gone adds
    // nothing.
    if (const game::EnemyController* controller = enemy.controller.Get()) damage += controller->OHP - controller->HP;
  }
  return damage;
}

// A death by electrocution is pending until the enemy leaves the manager's list. A block holding
// an enemy is pending only while someone is still alive: with 3 of 3 dead it has nobody left to
// kill.
bool MechanicWatch::Pending() const {
  const bool dying = std::any_of(enemies_.begin(), enemies_.end(), [](const Enemy& enemy) {
    return enemy.controller && enemy.controller->isDead && IsRegistered(*enemy.controller);
  });
  const bool crushing =
      std::any_of(blocks_.begin(), blocks_.end(), [](const auto& block) { return block && !block->enemys.empty(); });
  return dying || (crushing && Kills() < static_cast<int>(enemies_.size()));
}

}  // namespace app::solver
