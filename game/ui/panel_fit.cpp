/*
 * Turns the screen's pixel size into one uniform scale for a panel's content, and builds the level
 * caption.
 */
#include "game/ui/panel_fit.h"

#include "engine/core/node.h"
#include "engine/core/world.h"

namespace game {

float PanelFitScale(int screenWidth, int screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return 1.0f;
  // 1000 x 1334 gives 1.334 / 1.7786666 = 0.75; a taller 750 x 1600 gives about 1.2, which is
  // capped to 1.
  const float r = static_cast<float>(screenHeight) / static_cast<float>(screenWidth) / kReferenceScreenRatio;
  return r <= 1.0f ? r : 1.0f;
}

bool FitPanelToScreen(engine::Node& panel) {
  engine::Node* scale = panel.Find("scale");
  if (!scale) return false;
  const engine::World& world = panel.GetWorld();
  scale->SetLocalScale(engine::Vec3(PanelFitScale(world.ScreenWidth(), world.ScreenHeight())));
  return true;
}

std::string LevelCaption(int level) { return "LEVEL " + std::to_string(level); }

}  // namespace game
