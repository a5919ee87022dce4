// Which authored sound, music and particle effect each event plays: indices
// into the SFXManager's clips, the BGMManager's clips and the
// ParticleManager's templates of the main scene.
#pragma once

namespace game {

namespace sounds {
inline constexpr int kThrow = 0;         // a projectile is created
inline constexpr int kRicochet = 1;      // a sickle ricochets
inline constexpr int kEnemyStruck = 2;   // a strike or a blast reaches an enemy
inline constexpr int kEnemyDeath = 3;    // an enemy dies or is electrocuted
inline constexpr int kHostageStruck = 4;
inline constexpr int kPlayerStruck = 5;
inline constexpr int kButtonClick = 6;   // any button of the interface is clicked
inline constexpr int kWinSting = 7;      // the win panel pops up
inline constexpr int kFailSting = 8;     // the fail panel comes in
inline constexpr int kFirstStar = 9;     // the win panel's stars light: 9, 10, 11, each a step higher
inline constexpr int kStarCount = 3;
inline constexpr int kExplosion = 12;    // an explosion effect goes off
}  // namespace sounds

namespace music {
inline constexpr int kFlightLoop = 0;  // loops while a projectile flies
}  // namespace music

namespace effects {
inline constexpr int kHitSpark = 1;
inline constexpr int kRicochetMark = 2;
inline constexpr int kConfetti = 3;
inline constexpr int kPoisonBurst = 4;
inline constexpr int kExplosion = 5;  // blasts and the rocket's burst
}  // namespace effects

}  // namespace game
