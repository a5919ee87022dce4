// Instantiate: two passes over the template's node table inside one world
// construction, so that every field is set before any Awake runs:
//   1. make every node (parent first, then its placement) and attach every
//      component;
//   2. apply the field values, whose node references look up the copy's
//      nodes by table index, so they may point anywhere in the copy.
#include <optional>

#include "engine/assets/content.h"
#include "engine/assets/template.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// The nodes of one instance, seen from the root of the file that wrote the
// values being applied (`base` in the node table).
class InstanceNodes final : public InstanceContext {
 public:
  explicit InstanceNodes(const std::vector<Node*>& nodes) : nodes_(nodes) {}

  void SetBase(int base) { base_ = base; }

  Node* NodeAt(const std::string& path) const override {
    Node* from = nodes_[base_];
    return path.empty() || path == "." ? from : from->Find(path);
  }

  Node* NodeAtIndex(int index) const override {
    const int at = base_ + index;
    return index < 0 || at >= static_cast<int>(nodes_.size()) ? nullptr : nodes_[at];
  }

 private:
  const std::vector<Node*>& nodes_;
  int base_ = 0;
};

struct Placement {
  Vec3 position;
  Quat rotation;
};

void MakeNodes(World& world, const Template& prefab, Node* parent, std::vector<Node*>& nodes,
               std::vector<Component*>& components) {
  for (const TemplateNode& source : prefab.Nodes()) {
    Node* node = world.CreateNode(source.name, source.parent < 0 ? parent : nodes[source.parent]);
    node->SetTag(source.tag);
    node->SetLayer(source.layer);
    node->SetLocalPosition(source.position);
    node->SetLocalRotation(source.rotation);
    node->SetLocalScale(source.scale);
    if (!source.active) node->SetActive(false);
    for (const TemplateComponent& component : source.components) {
      Component* made = component.info->addTo(*node);
      if (!component.enabled) made->SetEnabled(false);
      components.push_back(made);
    }
    nodes.push_back(node);
  }
}

void ApplyFields(const Template& prefab, const std::vector<Node*>& nodes, const std::vector<Component*>& components) {
  InstanceNodes instance(nodes);
  std::size_t next = 0;
  for (const TemplateNode& source : prefab.Nodes()) {
    for (const TemplateComponent& component : source.components) {
      Component& target = *components[next++];
      for (const TemplateField& field : component.fields) {
        instance.SetBase(field.base);
        (*field.apply)(target, instance);
      }
    }
  }
}

Node* Build(World& world, const Template& prefab, Node* parent, const std::optional<Placement>& placement) {
  std::vector<Node*> nodes;
  std::vector<Component*> components;
  nodes.reserve(prefab.Nodes().size());
  world.BeginConstruction();
  MakeNodes(world, prefab, parent, nodes, components);
  ApplyFields(prefab, nodes, components);
  Node* root = nodes.front();
  if (placement) {
    root->SetPosition(placement->position);
    root->SetRotation(placement->rotation);
  }
  world.EndConstruction(root);
  return root;
}

}  // namespace

Node* Instantiate(World& world, const Template& prefab, Node* parent) {
  return Build(world, prefab, parent, std::nullopt);
}

Node* Instantiate(World& world, const Template& prefab, Node* parent, const Vec3& position, const Quat& rotation) {
  return Build(world, prefab, parent, Placement{position, rotation});
}

}  // namespace engine
