// The authored fields of the animation components.
#include "engine/anim/animator.h"
#include "engine/anim/pose_driver.h"
#include "engine/assets/field_codecs.h"

namespace engine {

void Animator::Describe(ComponentType<Animator>& type) {
  type.Field("controller", &Animator::controller).Field("speed", &Animator::speed);
}

void PoseDriver::Describe(ComponentType<PoseDriver>& type) {
  type.Field("clip", &PoseDriver::clip).Field("skeleton", &PoseDriver::skeleton);
}

}  // namespace engine
