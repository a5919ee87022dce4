#include "game/ui/win.h"

#include "engine/assets/field_codecs.h"

namespace game {

void Win::Describe(engine::ComponentType<Win>& type) { type.Field("addToUIManager", &Win::addToUIManager); }

void Win::Awake() {
  WinComponents::Awake();
  Hide({});
}

}  // namespace game
