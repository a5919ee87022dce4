// A small coin scene for tests: an overlay canvas with a coin panel (its
// children "Coins", "BezierControlPoint" and "TempRect") and a target, the
// shipped coin template, and a record of the amounts the panel reports.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "game/ui/coin_fly/coin_tween.h"
#include "game/ui/coin_fly/coin_tween_panel.h"
#include "tests/game/support/game_harness.h"

namespace game::testing {

class CoinScene {
 public:
  explicit CoinScene(engine::RenderMode renderMode = engine::RenderMode::ScreenSpaceOverlay);

  // The coins made under "Coins", in the order they were made.
  std::vector<CoinTween*> Coins() const;
  int FreeCoins() const;

  GameHarness game{{ShippedContentPath()}};
  engine::Node* canvas = nullptr;
  engine::Node* panelNode = nullptr;
  engine::Node* coinsNode = nullptr;
  engine::Node* controlPoint = nullptr;
  engine::Node* target = nullptr;
  CoinTweenPanel* panel = nullptr;
  std::vector<std::int32_t> received;
};

}  // namespace game::testing
