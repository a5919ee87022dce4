// The win and fail panels fit their content to the screen: the layout was
// made for a 750 x 1334 pixel portrait screen, and on a relatively wider
// one the panel's child "scale" shrinks so that the content keeps fitting
// the height.
#pragma once

#include <string>

namespace engine {
class Node;
}

namespace game {

// Height to width of the 750 x 1334 reference screen.
inline constexpr float kReferenceScreenRatio = 1.7786666f;

// (height / width) / the reference ratio, when that is at most 1; else 1.
float PanelFitScale(int screenWidth, int screenHeight);
// Gives the panel's child "scale" the fit scale of the world's screen.
// False when the panel has no such child.
bool FitPanelToScreen(engine::Node& panel);

// "LEVEL " and the level number in decimal.
std::string LevelCaption(int level);

}  // namespace game
