#include "game/ui/fail.h"

#include "engine/assets/field_codecs.h"

namespace game {

void Fail::Describe(engine::ComponentType<Fail>& type) { type.Field("addToUIManager", &Fail::addToUIManager); }

void Fail::Awake() {
  FailComponents::Awake();
  Hide({});
}

}  // namespace game
