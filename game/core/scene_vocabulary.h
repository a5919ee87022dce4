// The fixed values through which the game's code finds its way in the
// scene; the main scene and the level templates are authored to match.
#pragma once

namespace game {

// Physics layers by number.
namespace layers {
inline constexpr int kDefault = 0;       // stuck projectiles, 0.1 s after sticking
inline constexpr int kLanded = 4;        // a landed poison flask; obstacles after a fail
inline constexpr int kAimIgnored = 7;    // ignored by the aiming ray; rockets pass without a burst
inline constexpr int kReflect = 8;       // reflects the sickle; a flask lands
inline constexpr int kMovable = 9;       // reflects the sickle and is pushed by it
inline constexpr int kDeadEnemy = 11;    // every node of a killed enemy's rig
inline constexpr int kEnemy = 12;        // the enemies' body colliders, named "Enemy"
inline constexpr int kBurstSurface = 16; // reflects the sickle; a flask bursts on it
inline constexpr int kAimStop = 17;      // the aim preview stops without a bounce

// The sickle's look-ahead rays: layers 8, 9 and 16.
inline constexpr int kSickleRayMask = (1 << kReflect) | (1 << kMovable) | (1 << kBurstSurface);
static_assert(kSickleRayMask == 66304);
// The aiming ray: every layer but 0 and 7.
inline constexpr int kAimRayMask = ~((1 << kDefault) | (1 << kAimIgnored));
static_assert(kAimRayMask == -130);
}  // namespace layers

// Physics layers looked up by name.
namespace layer_names {
inline constexpr const char* kEnemy = "Enemy";
inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kGirl = "Girl";
inline constexpr const char* kRen = "ren";
inline constexpr const char* kStatic = "Static";
}  // namespace layer_names

namespace tags {
inline constexpr const char* kEnd = "End";
inline constexpr const char* kButton = "Button";
inline constexpr const char* kUntagged = "Untagged";
inline constexpr const char* kBreakable = "sui";
inline constexpr const char* kBreakableModel = "Sui";
inline constexpr const char* kBoom = "Boom";
inline constexpr const char* kMultiply = "Multiply";
}  // namespace tags

// Child indices of the node structures the code walks.
namespace structure {
inline constexpr int kEnemyRigChild = 1;        // enemy root -> rig node
inline constexpr int kEnemyCharacterChild = 2;  // enemy root -> character node
inline constexpr int kRigBodyRootChild = 0;     // rig node -> body root part
inline constexpr int kPlayerCharacterChild = 2; // bornPos's parent -> animated character
inline constexpr int kCameraSecondChild = 0;    // level camera -> second camera
inline constexpr int kPanelButtonHolderChild = 1;  // win/fail panel -> holder of "Btn"
}  // namespace structure

// Animation states and triggers.
namespace states {
inline constexpr const char* kThrow = "throw";
inline constexpr const char* kHidel = "hidel";
inline constexpr const char* kAttack = "attack";
inline constexpr const char* kHgj = "hgj";
inline constexpr const char* kWin = "win";
inline constexpr const char* kWalk = "walk";
inline constexpr const char* kPug = "pug";
inline constexpr const char* kTiaoxin = "tiaoxin";
inline constexpr const char* kDamage = "damage";
inline constexpr const char* kDianji = "dianji";
inline constexpr const char* kDie = "die";
inline constexpr const char* kLaugh = "laugh";
inline constexpr const char* kStand = "stand";
}  // namespace states

// Preference keys.
namespace keys {
inline constexpr const char* kLevelNumber = "LevelNumber";
inline constexpr const char* kSoundOn = "SoundOn";
inline constexpr const char* kVibratorEnable = "VibratorEnable";
inline constexpr const char* kCoinTotal = "CoinTotal";  // the player's coins, int, default 0
}  // namespace keys

// Resource paths.
namespace paths {
inline constexpr const char* kLevelPrefix = "Levels/Level";
inline constexpr const char* kMainScene = "Scenes/Main";
}  // namespace paths

}  // namespace game
