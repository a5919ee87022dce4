#include "engine/core/component.h"

#include "engine/core/node.h"
#include "engine/core/world.h"

namespace engine {

Component::~Component() = default;

World& Component::GetWorld() const { return node_->GetWorld(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  GetWorld().OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && node_->ActiveInHierarchy(); }

void Component::StartRoutine(std::unique_ptr<Routine> routine) {
  GetWorld().Routines().Start(*this, std::move(routine), GetWorld().GetTime());
}

void Component::StopAllRoutines() { GetWorld().Routines().StopAll(*this); }

}  // namespace engine
