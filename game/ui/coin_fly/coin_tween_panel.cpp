/*
 * Turns a coin amount into pooled flights and hands it back in shares as they land. The anchored
 * overloads convert their position with AnchoredToWorld and pass on to the world-point ones, which
 * take coins from GetTweenList, wrap the caller's callback and start CoinTween::Move. On landing,
 * the share goes through IncreaseCoin to onReceivedCoin before the caller's callback runs. Awake
 * has to come first, since it fills the pool and finds the nodes that CheckReady tests.
 */
#include "game/ui/coin_fly/coin_tween_panel.h"

#include <string>
#include <utility>

#include "engine/assets/field_codecs.h"
#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"

namespace game {

void CoinTweenPanel::Describe(engine::ComponentType<CoinTweenPanel>& type) {
  type.Field("coinTweenPrefab", &CoinTweenPanel::coinTweenPrefab);
}

void CoinTweenPanel::Awake() {
  coinTweens.clear();
  // Inactive coins are collected too, because an inactive coin is a free one.
  for (CoinTween* coin : GetNode().GetComponentsInChildren<CoinTween>(true)) coinTweens.emplace_back(coin);
  tweenParentTrans = GetNode().Find("Coins");
  bezierControlPoint = GetNode().Find("BezierControlPoint");
  const engine::Canvas* canvas = GetNode().GetComponentInParent<engine::Canvas>(true);
  // Kept apart from canvasRenderMode, whose default value could not tell a missing canvas from an
  // overlay one.
  hasCanvas = canvas != nullptr;
  if (canvas) canvasRenderMode = canvas->renderMode;
  engine::Node* tempNode = GetNode().Find("TempRect");
  tempRect = tempNode ? tempNode->GetComponent<engine::RectTransform>() : nullptr;
}

void CoinTweenPanel::ShowCoins(const engine::Vec2& anchorPos, engine::Node* targetTrans, std::int32_t coinAmount,
                               std::int32_t type, CompleteAction onComplete, float duration) {
  engine::Vec3 startPos;
  if (!AnchoredToWorld(anchorPos, startPos)) return;
  ShowCoins(startPos, targetTrans, coinAmount, type, std::move(onComplete), duration);
}

void CoinTweenPanel::ShowCoins(const engine::Vec3& startPos, engine::Node* targetTrans, std::int32_t coinAmount,
                               std::int32_t type, CompleteAction onComplete, float duration) {
  // Batch rates start at 1.0 for index 0 and rise, so 1.0 stands in for them and only the duration
  // can be reported.
  ReportBadTiming(duration, 1.0f);
  const std::vector<CoinTween*> coins = GetTweenList(kBatchSize);
  // Without coins nothing flies, and neither onReceivedCoin nor onComplete is called.
  if (coins.empty()) return;
  const auto n = static_cast<std::int32_t>(coins.size());
  const std::int32_t timeCoin = coinAmount / n;
  // Coin 0 carries the remainder so that the shares add up: 47 over 20 coins gives 2 each and 2 +
  // 7 = 9 for coin 0, and 19 x 2 + 9 = 47. With 7 coins the others carry 0 and coin 0 all 7.
  const std::int32_t finalCoin = timeCoin + coinAmount % n;
  const engine::Ref<CoinTweenPanel> self(this);
  for (std::int32_t i = 0; i < n; ++i) {
    auto arrived = [self, i, finalCoin, timeCoin, onComplete] {
      // If the panel is gone by the time the coin lands, both the share and onComplete are
      // dropped.
      if (self) self->OnTweenCompleted(i, finalCoin, timeCoin, onComplete);
    };
    coins[i]->Move(i, startPos, GetBezierPosByType(type), targetTrans, CoinTween::kRateByIndex, arrived, duration);
  }
}

CoinTween* CoinTweenPanel::ShowSingleCoin(const engine::Vec2& anchorPos, engine::Node* targetTrans,
                                          std::int32_t coinAmount, std::int32_t type, float acce,
                                          CompleteAction onComplete, float duration) {
  engine::Vec3 startPos;
  if (!AnchoredToWorld(anchorPos, startPos)) return nullptr;
  return ShowSingleCoin(startPos, targetTrans, coinAmount, type, acce, std::move(onComplete), duration);
}

CoinTween* CoinTweenPanel::ShowSingleCoin(const engine::Vec3& startPos, engine::Node* targetTrans,
                                          std::int32_t coinAmount, std::int32_t type, float acce,
                                          CompleteAction onComplete, float duration) {
  ReportBadTiming(duration, acce);
  const std::vector<CoinTween*> coins = GetTweenList(1);
  if (coins.empty()) return nullptr;
  const engine::Ref<CoinTweenPanel> self(this);
  auto arrived = [self, coinAmount, onComplete] {
    if (self) self->IncreaseCoin(coinAmount);
    // Unlike in a batch, this runs even when the panel is gone; only the share needs the panel.
    if (onComplete) onComplete();
  };
  coins.front()->Move(0, startPos, GetBezierPosByType(type), targetTrans, acce, arrived, duration);
  // The coin still belongs to the pool and may be reused after its fade, so the pointer stands for
  // this one flight.
  return coins.front();
}

void CoinTweenPanel::IncreaseCoin(std::int32_t coin) {
  if (onReceivedCoin) onReceivedCoin(coin);
}

std::vector<CoinTween*> CoinTweenPanel::GetTweenList(std::int32_t count) {
  std::vector<CoinTween*> result;
  if (!CheckReady(false)) return result;
  for (const engine::Ref<CoinTween>& coin : coinTweens) {
    if (static_cast<std::int32_t>(result.size()) == count) break;
    // A pooled coin that has been destroyed reads as null and is skipped.
    if (coin && !coin->GetNode().ActiveInHierarchy()) result.push_back(coin.Get());
  }
  while (static_cast<std::int32_t>(result.size()) < count) {
    CoinTween* coin = MakeCoin();
    // All or nothing: callers get exactly `count` coins or an empty list, so ShowCoins can divide
    // by the list's size.
    if (!coin) return {};
    coinTweens.emplace_back(coin);
    result.push_back(coin);
  }
  return result;
}

CoinTween* CoinTweenPanel::MakeCoin() {
  if (!coinTweenPrefab) {
    ReportMissing("too few free coins and no coinTweenPrefab to make more");
    return nullptr;
  }
  engine::Node* node = engine::Instantiate(GetWorld(), *coinTweenPrefab, tweenParentTrans.Get());
  CoinTween* coin = node->GetComponent<CoinTween>();
  if (!coin || !node->GetComponent<engine::Image>()) {
    ReportMissing("coinTweenPrefab \"" + coinTweenPrefab->ResourcePath() + "\" has no CoinTween and Image on its root");
    // Removes the unusable copy, which would otherwise stay under "Coins".
    GetWorld().Destroy(node);
    return nullptr;
  }
  return coin;
}

void CoinTweenPanel::OnTweenCompleted(std::int32_t index, std::int32_t finalCoin, std::int32_t timeCoin,
                                      const CompleteAction& returnAction) {
  // Coin 0 has the lowest rate of its batch and so is due last. It alone reports the batch's
  // completion, after its own share has been handed over.
  if (index != 0) {
    IncreaseCoin(timeCoin);
    return;
  }
  IncreaseCoin(finalCoin);
  if (returnAction) returnAction();
}

bool CoinTweenPanel::AnchoredToWorld(const engine::Vec2& anchorPos, engine::Vec3& world) {
  if (!CheckReady(true)) return false;
  // TempRect is only a converter: each call overwrites its position and keeps just the world point
  // read back.
  tempRect->SetAnchoredPosition(anchorPos);
  world = tempRect->WorldPosition();
  return true;
}

// Stops at the first thing missing, so one call logs at most one error. TempRect is checked only
// for anchored positions, as flights from a world point do not use it.
bool CoinTweenPanel::CheckReady(bool needsTempRect) {
  if (!tweenParentTrans) {
    ReportMissing("no child \"Coins\"");
  } else if (!bezierControlPoint) {
    ReportMissing("no child \"BezierControlPoint\"");
  } else if (!hasCanvas) {
    ReportMissing("no Canvas on the panel or above it");
  } else if (needsTempRect && !tempRect) {
    ReportMissing("no RectTransform on a child \"TempRect\"");
  } else {
    return true;
  }
  return false;
}

void CoinTweenPanel::ReportBadTiming(float duration, float rate) const {
  // The flight still starts: its coins stay at the start and never arrive.
  if (duration <= 0.0f) {
    engine::Log::Error("CoinTweenPanel on \"" + GetNode().Name() + "\": flight duration must be above 0 s, got " +
                       std::to_string(duration));
  } else if (rate <= 0.0f) {
    engine::Log::Error("CoinTweenPanel on \"" + GetNode().Name() + "\": coin rate must be above 0, got " +
                       std::to_string(rate));
  }
}

void CoinTweenPanel::ReportMissing(std::string_view what) const {
  engine::Log::Error("CoinTweenPanel on \"" + GetNode().Name() + "\": " + std::string(what));
}

}  // namespace game
