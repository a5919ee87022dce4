/*
 * Looks up component descriptions by name, by exact C++ type or from a live component. The name
 * map owns the descriptions and the type map only points at them, so Store has to change both
 * together.
 */
#include "engine/assets/component_registry.h"

#include <algorithm>

namespace engine {

const FieldDescription* ComponentInfo::FindField(std::string_view field) const {
  for (const FieldDescription& description : fields) {
    if (description.name == field) return &description;
  }
  return nullptr;
}

const ComponentInfo* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentInfo* ComponentRegistry::FindByType(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const ComponentInfo* ComponentRegistry::InfoOf(const Component& component) const {
  // typeid of a polymorphic reference gives the object's actual type, not Component.
  return FindByType(std::type_index(typeid(component)));
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> names;
  names.reserve(byName_.size());
  for (const auto& entry : byName_) names.push_back(entry.first);
  // The map is hashed, so sorting is what gives a stable order.
  std::sort(names.begin(), names.end());
  return names;
}

ComponentInfo& ComponentRegistry::Store(std::unique_ptr<ComponentInfo> info) {
  ComponentInfo& stored = *info;
  auto existing = byName_.find(info->name);
  if (existing != byName_.end()) {
    auto typed = byType_.find(existing->second->type);
    // Must happen before the old description is destroyed below. If its type was registered again
    // under another name, the entry points there and stays.
    if (typed != byType_.end() && typed->second == existing->second.get()) byType_.erase(typed);
    existing->second = std::move(info);
  } else {
    byName_.emplace(stored.name, std::move(info));
  }
  byType_[stored.type] = &stored;
  return stored;
}

}  // namespace engine
