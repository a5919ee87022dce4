// The random control points of the coins' curves.
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/ui/coin_fly/coin_tween_panel.h"

namespace game {
namespace {

// A whole number from `included` towards `excluded`, the first bound
// included and the second not, whichever of the two is larger.
int DrawBetween(engine::Random& random, int included, int excluded) {
  return included < excluded ? random.Range(included, excluded - 1) : random.Range(excluded + 1, included);
}

// The offset, in control-point units, drawn for a spread type; zero for a
// type outside 1..5.
engine::Vec2 DrawOffset(engine::Random& random, std::int32_t typeIndex) {
  switch (typeIndex) {
    case 1:
      return {random.Range(-1.5f, 1.5f), static_cast<float>(DrawBetween(random, -2, 0))};
    case 2:
      return {static_cast<float>(DrawBetween(random, 3, -3)), static_cast<float>(DrawBetween(random, -3, 0))};
    case 3:
      return {static_cast<float>(DrawBetween(random, 6, -6)), static_cast<float>(DrawBetween(random, -3, 3))};
    case 4:
      return {static_cast<float>(DrawBetween(random, 6, -6)), static_cast<float>(DrawBetween(random, -3, 0))};
    case 5:
      return {static_cast<float>(DrawBetween(random, 7, -6)), static_cast<float>(DrawBetween(random, -8, 0))};
    default:
      return {0.0f, 0.0f};
  }
}

}  // namespace

engine::Vec3 CoinTweenPanel::GetBezierPosByType(std::int32_t typeIndex) {
  const engine::Vec3 p = bezierControlPoint->Position();
  // World units per control-point unit: a camera canvas is small in the
  // world, the others are laid out in pixels or large units.
  const float unit = canvasRenderMode == engine::RenderMode::ScreenSpaceCamera ? 1.0f : 100.0f;
  const engine::Vec2 offset = DrawOffset(GetWorld().GetRandom(), typeIndex);
  return {p.x + unit * offset.x, p.y + unit * offset.y, p.z};
}

}  // namespace game
