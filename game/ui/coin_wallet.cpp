/*
 * Keeps two amounts under the rule 0 <= shown_ <= total_. Award raises and stores the total but
 * leaves the labels alone, Receive moves the shown amount towards it, and ShowTotal closes the gap
 * at once.
 */
#include "game/ui/coin_wallet.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/assets/field_codecs.h"
#include "engine/platform/preference_store.h"
#include "game/core/scene_vocabulary.h"

namespace game {
namespace {

// a + b for b >= 0, stopping at the largest int.
int SaturatingAdd(int a, int b) {
  // Compares with the room left before adding, because signed overflow is undefined; `a` must be 0
  // or more for the subtraction to fit.
  const int room = std::numeric_limits<int>::max() - a;
  return b > room ? std::numeric_limits<int>::max() : a + b;
}

}  // namespace

void CoinWallet::Describe(engine::ComponentType<CoinWallet>& type) { type.Field("labels", &CoinWallet::labels); }

void CoinWallet::Awake() {
  RegisterInstance();
  total_ = std::max(0, engine::PreferenceStore::Current().GetInt(keys::kCoinTotal, 0));
  shown_ = total_;
  ShowAmount();
}

int CoinWallet::Award(int coins) {
  coins = std::max(coins, 0);
  const int before = total_;
  total_ = SaturatingAdd(total_, coins);
  engine::PreferenceStore::Current().SetInt(keys::kCoinTotal, total_);
  // Less than `coins` when the total hits the cap.
  return total_ - before;
}

void CoinWallet::Receive(std::int32_t coins) {
  shown_ = std::min(total_, SaturatingAdd(shown_, std::max<std::int32_t>(coins, 0)));
  ShowAmount();
}

void CoinWallet::ShowTotal() {
  shown_ = total_;
  ShowAmount();
}

void CoinWallet::ShowAmount() {
  const std::string text = std::to_string(shown_);
  for (const auto& label : labels) {
    if (label) label->text = text;
  }
}

}  // namespace game
