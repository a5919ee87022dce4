#include "engine/anim/animation_events.h"

#include <map>
#include <vector>

#include "engine/core/node.h"

namespace engine {

namespace {

struct Entry {
  std::type_index type;
  std::function<bool(const Component&)> accepts;  // the component is a T
  std::function<void(Component&)> call;
};

std::map<std::string, std::vector<Entry>, std::less<>>& Table() {
  static std::map<std::string, std::vector<Entry>, std::less<>> table;
  return table;
}

// The entry registered for the component's own type, else the first one
// registered for a base of it; null when none applies.
const Entry* EntryFor(const std::vector<Entry>& entries, const Component& component) {
  const std::type_index own(typeid(component));
  for (const Entry& entry : entries) {
    if (entry.type == own) return &entry;
  }
  for (const Entry& entry : entries) {
    if (entry.accepts(component)) return &entry;
  }
  return nullptr;
}

}  // namespace

void AnimationEvents::AddEntry(std::string name, std::type_index type, Accepts accepts, Caller caller) {
  std::vector<Entry>& entries = Table()[std::move(name)];
  for (Entry& entry : entries) {
    if (entry.type == type) {
      entry.accepts = std::move(accepts);
      entry.call = std::move(caller);
      return;
    }
  }
  entries.push_back(Entry{type, std::move(accepts), std::move(caller)});
}

int AnimationEvents::Send(Node& node, std::string_view name) {
  const auto found = Table().find(name);
  if (found == Table().end()) return 0;
  // A snapshot: a called method may add components to the node.
  std::vector<Ref<Component>> targets;
  for (const auto& component : node.Components()) targets.emplace_back(component.get());
  int called = 0;
  for (const Ref<Component>& ref : targets) {
    Component* component = ref.Get();
    if (!component || component->IsPendingDestroy()) continue;
    if (const Entry* entry = EntryFor(found->second, *component)) {
      // Copied: the call may register more methods and move the table.
      const auto call = entry->call;
      call(*component);
      ++called;
    }
  }
  return called;
}

}  // namespace engine
