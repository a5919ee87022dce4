/*
 * Gives components their class numbers and passes changes of state on to the world they live in.
 * The base per-frame hooks run only for classes that do not override them, and that call is itself
 * the signal to stop calling.
 */
#include "engine/core/component.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/core/node.h"
#include "engine/core/world.h"

namespace engine {

Component::~Component() = default;

std::uint32_t ComponentTypeIdOf(const std::type_info& type) {
  static std::mutex mutex;
  static std::unordered_map<std::type_index, std::uint32_t> ids;
  const std::lock_guard<std::mutex> lock(mutex);
  // The size is taken before the insertion, so classes get 0, 1, 2 and so on; a known class keeps
  // its number.
  return ids.try_emplace(std::type_index(type), static_cast<std::uint32_t>(ids.size())).first->second;
}

std::uint32_t Component::TypeId() const {
  if (typeId_ == kNoTypeId) typeId_ = ComponentTypeIdOf(typeid(*this));
  return typeId_;
}

World& Component::GetWorld() const { return node_->GetWorld(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Changed before the world is told, so that it sees the new state.
  enabled_ = enabled;
  GetWorld().OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && node_->ActiveInHierarchy(); }

void Component::Update() { LeaveHookAlone(kUpdateHook); }
void Component::FixedUpdate() { LeaveHookAlone(kFixedUpdateHook); }
void Component::LateUpdate() { LeaveHookAlone(kLateUpdateHook); }

void Component::LeaveHookAlone(Hook hook) {
  hooksLeftAlone_ |= hook;
  // Without a node there is no world to tell, but the bit stays set.
  if (node_) GetWorld().OnHookLeftAlone();
}

void Component::StartRoutine(std::unique_ptr<Routine> routine) {
  GetWorld().Routines().Start(*this, std::move(routine), GetWorld().GetTime());
}

void Component::StopAllRoutines() { GetWorld().Routines().StopAll(*this); }

}  // namespace engine
