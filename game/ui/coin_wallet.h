// The player's coins: the total, kept in the preference store under
// "CoinTotal", and the amount the counters show, which catches up with the
// total as the coins of a reward land on it one by one.
//
// A reward is stored whole the moment it is given, before any coin flies,
// so that leaving the panel early (or quitting) never loses it. Totals stop
// at the largest int instead of wrapping round.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/core/base_manager.h"

namespace game {

class CoinWallet : public BaseManager<CoinWallet> {
 public:
  static void Describe(engine::ComponentType<CoinWallet>& type);

  // Registers, reads the stored total (a negative one counts as 0) and
  // shows it.
  void Awake() override;

  int Total() const { return total_; }
  int Shown() const { return shown_; }

  // Adds `coins` (0 or more) to the total and stores it; the counters wait
  // for the coins to land. Returns the coins actually added.
  int Award(int coins);
  // A coin worth `coins` has landed: the counters count up by it, never
  // past the total.
  void Receive(std::int32_t coins);
  // The counters show the whole total at once.
  void ShowTotal();

  // The labels that show the amount: the main screen's counter and the win
  // panel's, set in the scene.
  std::vector<engine::Ref<engine::Text>> labels;

 private:
  void ShowAmount();

  int total_ = 0;
  int shown_ = 0;
};

}  // namespace game
