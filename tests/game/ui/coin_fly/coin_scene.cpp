/*
 * Builds the node tree that a coin panel flies its coins in, then reads the pool back for the
 * tests. The panel reports amounts through a callback that holds the scene's this pointer; the
 * scene cannot be copied or moved, as its harness cannot, so that pointer stays valid as long as
 * the scene lives.
 */
#include "tests/game/ui/coin_fly/coin_scene.h"

#include "engine/ui/rect_transform.h"

namespace game::testing {
namespace {

engine::Node* UiNode(engine::World& world, const char* name, engine::Node* parent, engine::Vec2 anchoredPosition) {
  engine::Node* node = world.CreateNode(name, parent);
  node->AddComponent<engine::RectTransform>()->SetAnchoredPosition(anchoredPosition);
  return node;
}

}  // namespace

CoinScene::CoinScene(engine::RenderMode renderMode) {
  engine::World& world = game.World();
  canvas = world.CreateNode("Canvas");
  canvas->AddComponent<engine::Canvas>()->renderMode = renderMode;
  panelNode = UiNode(world, "CoinPanel", canvas, {0, 0});
  coinsNode = UiNode(world, "Coins", panelNode, {0, 0});
  controlPoint = UiNode(world, "BezierControlPoint", panelNode, {40, 300});
  UiNode(world, "TempRect", panelNode, {0, 0});
  target = UiNode(world, "Target", canvas, {200, 500});
  panel = panelNode->AddComponent<CoinTweenPanel>();
  panel->coinTweenPrefab = game.Content().LoadTemplateOrThrow("UI/CoinTween");
  panel->onReceivedCoin = [this](std::int32_t coin) { received.push_back(coin); };
}

std::vector<CoinTween*> CoinScene::Coins() const { return coinsNode->GetComponentsInChildren<CoinTween>(true); }

int CoinScene::FreeCoins() const {
  int free = 0;
  // Finished coins stay under "Coins" as inactive nodes, so Coins() must ask for inactive children
  // too.
  for (const CoinTween* coin : Coins()) free += coin->GetNode().ActiveInHierarchy() ? 0 : 1;
  return free;
}

}  // namespace game::testing
