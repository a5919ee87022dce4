// A template (prefab) as loaded: a flat table of nodes, nested templates
// already expanded into it, each component with its field values read and
// converted once. Instantiate copies it into the world.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/node.h"
#include "engine/math/math.h"

namespace engine {

// One field value of a component. Node references inside it are node
// indices counted from `base`: the table index of the root of the file that
// wrote the value (a nested template's own values count from its root,
// overrides from the outer file's root).
struct TemplateField {
  // Shared by every template that embeds the one that read it.
  std::shared_ptr<const FieldApplier> apply;
  int base = 0;
};

struct TemplateComponent {
  const ComponentInfo* info = nullptr;
  bool enabled = true;
  std::vector<TemplateField> fields;  // applied in order
};

struct TemplateNode {
  std::string name;
  std::string tag = kUntaggedTag;
  int layer = 0;
  bool active = true;
  Vec3 position{0.0f};
  Quat rotation = IdentityQuat();
  Vec3 scale{1.0f};
  int parent = -1;            // table index; -1 for the root
  std::vector<int> children;  // table indices, in order
  std::vector<TemplateComponent> components;
};

// The table index of the node at `path` ("Body/Head"; "" or "." is `from`
// itself) below node `from`; -1 when there is none. Throws ContentError when
// a step of the path names two siblings.
int FindTemplateNode(const std::vector<TemplateNode>& nodes, std::string_view path, int from = 0);

class Template {
 public:
  Template(std::string resourcePath, std::vector<TemplateNode> nodes)
      : resourcePath_(std::move(resourcePath)), nodes_(std::move(nodes)) {}

  const std::string& ResourcePath() const { return resourcePath_; }
  // Index 0 is the root; a node's parent comes before it.
  const std::vector<TemplateNode>& Nodes() const { return nodes_; }
  const TemplateNode& Root() const { return nodes_.front(); }

 private:
  std::string resourcePath_;
  std::vector<TemplateNode> nodes_;
};

}  // namespace engine
