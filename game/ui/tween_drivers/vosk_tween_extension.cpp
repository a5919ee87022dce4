/*
 * Starts a driver on a node and returns it for chaining; a new call redirects the node's existing
 * driver of that kind.
 */
#include "game/ui/tween_drivers/vosk_tween_extension.h"

#include "engine/core/node.h"
#include "engine/ui/image.h"

namespace game {
namespace {

template <typename Driver>
Driver& DriverOn(engine::Node& node) {
  Driver* driver = node.GetComponent<Driver>();
  return driver ? *driver : *node.AddComponent<Driver>();
}

}  // namespace

VoskTweenScaleDriver& VoskTweenExtension::VoskTweenDoScale(engine::Node& originTrans, const engine::Vec3& target,
                                                           float duration) {
  VoskTweenScaleDriver& driver = DriverOn<VoskTweenScaleDriver>(originTrans);
  driver.DoScale(target, duration);
  // A reused driver may still hold an earlier run's callback, which would otherwise fire at the
  // end of this one.
  driver.ClearCompleteAction();
  return driver;
}

VoskTweenColorDriver& VoskTweenExtension::VoskTweenDoFade(engine::Image& originTrans, float target, float duration) {
  VoskTweenColorDriver& driver = DriverOn<VoskTweenColorDriver>(originTrans.GetNode());
  driver.DoFade(target, duration);
  // Clearing after the start is early enough, since DoFade calls no callback itself.
  driver.ClearCompleteAction();
  return driver;
}

}  // namespace game
