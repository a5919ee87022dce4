// The coin fly effect's panel: owns a pool of coins and flies batches of
// them (or a single one) from a start point to a target node, each coin on
// its own randomly bent curve, telling `onReceivedCoin` each coin's share
// of the amount as it arrives.
//
// The panel's node sits under a canvas and has three children: "Coins"
// (parent of the coins made at run time), "BezierControlPoint" (centre of
// the random control points) and "TempRect" (a UI rectangle used to turn an
// anchored position in the panel's space into a world position).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/assets/content.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/coin_fly/coin_tween.h"

namespace game {

class CoinTweenPanel : public engine::Component {
 public:
  using CompleteAction = std::function<void()>;

  static void Describe(engine::ComponentType<CoinTweenPanel>& type);

  // Coins in every batch, whatever the amount.
  static constexpr int kBatchSize = 20;

  // Collects the coins already under the panel and finds its children and
  // canvas.
  void Awake() override;

  // Flies a batch of 20 coins from `anchorPos` (an anchored position in the
  // panel's space) to `targetTrans`, sharing `coinAmount` out over them;
  // `type` picks the spread of the control points (1..5); `onComplete` is
  // called when the last coin arrives, after `duration` seconds.
  void ShowCoins(const engine::Vec2& anchorPos, engine::Node* targetTrans, std::int32_t coinAmount, std::int32_t type,
                 CompleteAction onComplete, float duration);
  // The same from the world point `startPos`.
  void ShowCoins(const engine::Vec3& startPos, engine::Node* targetTrans, std::int32_t coinAmount, std::int32_t type,
                 CompleteAction onComplete, float duration);
  // Flies one coin worth `coinAmount` whose clock runs at the rate `acce`;
  // returns it, or null when the panel cannot make coins.
  CoinTween* ShowSingleCoin(const engine::Vec2& anchorPos, engine::Node* targetTrans, std::int32_t coinAmount,
                            std::int32_t type, float acce, CompleteAction onComplete, float duration);
  CoinTween* ShowSingleCoin(const engine::Vec3& startPos, engine::Node* targetTrans, std::int32_t coinAmount,
                            std::int32_t type, float acce, CompleteAction onComplete, float duration);

  // One coin template: a node with an Image and a CoinTween.
  engine::TemplateRef coinTweenPrefab;
  // Told each coin's amount as it arrives.
  std::function<void(std::int32_t)> onReceivedCoin;

 private:
  void IncreaseCoin(std::int32_t coin);
  // `count` coins ready to fly, free pooled ones first, the rest made now;
  // empty (after an error) when the panel cannot make coins.
  std::vector<CoinTween*> GetTweenList(std::int32_t count);
  CoinTween* MakeCoin();
  void OnTweenCompleted(std::int32_t index, std::int32_t finalCoin, std::int32_t timeCoin,
                        const CompleteAction& returnAction);
  // A random control point around `bezierControlPoint` (world).
  engine::Vec3 GetBezierPosByType(std::int32_t typeIndex);
  // The world point of an anchored position in the panel's space.
  bool AnchoredToWorld(const engine::Vec2& anchorPos, engine::Vec3& world);
  // Whether the children a flight needs are there; one error otherwise.
  bool CheckReady(bool needsTempRect);
  // One error for a flight that can never arrive.
  void ReportBadTiming(float duration, float rate) const;
  void ReportMissing(std::string_view what) const;

  engine::Ref<engine::Node> tweenParentTrans;
  std::vector<engine::Ref<CoinTween>> coinTweens;
  engine::Ref<engine::RectTransform> tempRect;
  engine::RenderMode canvasRenderMode = engine::RenderMode::ScreenSpaceOverlay;
  engine::Ref<engine::Node> bezierControlPoint;
  bool hasCanvas = false;
};

}  // namespace game
