// Reads one template file into a Template.
//
// A file is one node object, the template's root:
//
//   { "name": "Level1", "tag": "Untagged", "layer": 0, "active": true,
//     "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "LevelController", "star2Num": 1, "attackType": [0, 0] } ],
//     "children": [ { "name": "Camera", ... },
//                   { "template": "Characters/Enemy", "name": "Enemy1", "position": [1, 0, 3],
//                     "overrides": { "Character": { "EnemyController": { "HP": 3 } } } } ] }
//
// Node keys, all optional:
//   name        string; a root defaults to the file's name, a child to "Node"
//   tag         string, default "Untagged"
//   layer       0..31, or a layer name of the project settings
//   active      bool, default true
//   position    local position [x, y, z] in world units, each -100000..100000
//   rotation    local Euler angles [x, y, z] in degrees
//   scale       local scale [x, y, z], each -100000..100000
//   components  array of { "type": <registered name>, "enabled": bool, <field>: <value>, ... }
//   children    array of node objects
//   template    resource path of another template: this node is a copy of that
//               template's root; name, tag, layer, active and the placement
//               given here replace the nested root's; "components" and
//               "children" are added to it
//   overrides   with "template": { <node path in the nested template>:
//               { <component type>: { <field>: <value> } } }; node
//               references in these values count from this file's root
//
// Node paths ("Body/Head") count from the file's root; "" or "." is the
// root. Any error (unknown key, component type or field, a wrong value, a
// path that leads nowhere or is ambiguous, a broken nested template) throws
// one ContentError naming the file, the node path and the field.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/content.h"
#include "engine/assets/content_tree.h"
#include "engine/assets/field_read_context.h"
#include "engine/assets/template.h"

namespace engine {

class TemplateReader {
 public:
  TemplateReader(ContentLibrary& library, std::string resourcePath);

  using Value = ContentTree::Value;

  // Throws ContentError.
  std::shared_ptr<const Template> Read(const Value& root);

 private:
  std::optional<std::string> ReadName(const Value& node, const std::string& parentPath) const;
  std::string PathOf(int parent, const std::string& parentPath, const std::string& name) const;
  int ReadNode(const Value& node, int parent, const std::string& parentPath);
  int ReadPlainNode(const Value& node, int parent, const std::string& parentPath);
  int ReadNestedNode(const Value& node, int parent, const std::string& parentPath);
  int EmbedTemplate(const Template& nested, int parent);
  void ReadNodeFields(const Value& node, int index, const std::string& path);
  void ReadComponents(const Value& list, int index, const std::string& path);
  void ReadComponent(const Value& component, int index, const std::string& path);
  // Field values of a component object (skipping its "type") or of an
  // override; "enabled" sets the component's enabled flag.
  void ReadFieldValues(const Value& values, TemplateComponent& component, const std::string& path,
                       const std::string& type, bool skipType);
  void ReadChildren(const Value& list, int index, const std::string& path);
  void ReadOverrides(const Value& overrides, int nestedRoot, const std::string& path);
  void CheckKeys(const Value& node, bool nested, const std::string& path) const;
  // Throws when `adding` more nodes would pass kMaxTemplateNodes.
  void CheckNodeCount(std::size_t adding, std::string_view path, std::string_view field) const;
  void ResolveRequirements();

  ContentLocation At(const std::string& path, const std::string& component = "", const std::string& field = "") const;

  ContentLibrary& library_;
  std::string resourcePath_;
  std::string file_;
  std::vector<TemplateNode> nodes_;
  FieldReadContext context_;
};

}  // namespace engine
