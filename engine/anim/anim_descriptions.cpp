// The authored fields of the animation components.
#include "engine/anim/animator.h"
#include "engine/assets/field_codecs.h"

namespace engine {

void Animator::Describe(ComponentType<Animator>& type) {
  type.Field("controller", &Animator::controller).Field("speed", &Animator::speed);
}

}  // namespace engine
