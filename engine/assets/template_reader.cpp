/*
 * Turns the parsed tree of one template file into a flat node table in which a parent comes before
 * its children. The walk is depth first: a plain node appends one entry, while a node that names a
 * template loads it through the library and copies its whole table in. Component values go through
 * the field readers of the registry, which may queue node references in the shared context. Those
 * are resolved last, when the table is complete, and the table is then moved into the finished
 * Template, so one reader serves one Read.
 */
#include "engine/assets/template_reader.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "engine/assets/content_json.h"
#include "engine/assets/field_codecs.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 9> kNodeKeys = {"name",     "tag",   "layer",      "active",  "position",
                                                        "rotation", "scale", "components", "children"};
constexpr std::string_view kTemplateKey = "template";
constexpr std::string_view kOverridesKey = "overrides";
constexpr std::string_view kRootPath = ".";
constexpr const char* kDefaultChildName = "Node";

// Runs `read`; a ContentError it throws gets the location added.
template <typename Read>
auto At(const ContentLocation& where, Read read) -> decltype(read()) {
  try {
    return read();
  } catch (const ContentError& error) {
    throw ContentError(where.Describe(error.what()));
  }
}

// As At, with the location made only when `read` throws.
template <typename Where, typename Read>
auto Locating(Where where, Read read) -> decltype(read()) {
  try {
    return read();
  } catch (const ContentError& error) {
    throw ContentError(where().Describe(error.what()));
  }
}

// A position or scale: beyond this many world units a level can be
// neither won nor lost, and the physics loses all precision.
constexpr float kLargestPlacement = 100000.0f;

Vec3 ReadPlacement(const ContentTree::Value& value) {
  const Vec3 read = codec::ReadVec3(value.ToJson());
  for (int i = 0; i < 3; ++i) {
    if (std::abs(read[i]) > kLargestPlacement) throw ContentError("expected numbers from -100000 to 100000");
  }
  return read;
}

// Under the root a child's path is its bare name: "Body" below "." gives "Body", and "Head" below
// "Body" gives "Body/Head".
std::string ChildPath(const std::string& parentPath, const std::string& name) {
  return parentPath.empty() || parentPath == kRootPath ? name : parentPath + "/" + name;
}

// A string value, with the codec's message for anything else.
std::string ReadText(const ContentTree::Value& value) {
  return value.IsString() ? std::string(value.String()) : codec::ReadString(value.ToJson());
}

// The last step of the path: "Characters/Enemy" gives "Enemy", and a path without a slash comes
// back whole.
std::string BaseName(const std::string& resourcePath) {
  const std::size_t slash = resourcePath.rfind('/');
  return slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
}

}  // namespace

// file_ is built from the member resourcePath_, as the parameter has been moved from, and context_
// copies file_, so the class must declare these members in this order.
TemplateReader::TemplateReader(ContentLibrary& library, std::string resourcePath)
    : library_(library),
      resourcePath_(std::move(resourcePath)),
      file_(resourcePath_ + ".json"),
      context_(library, ContentLocation{file_, "", "", ""}) {}

ContentLocation TemplateReader::At(const std::string& path, const std::string& component,
                                   const std::string& field) const {
  return ContentLocation{file_, path, component, field};
}

std::shared_ptr<const Template> TemplateReader::Read(const Value& root) {
  if (!root.IsObject()) throw ContentError(At("").Describe("expected a node object at the top of the file"));
  ReadNode(root, -1, "");
  // A field may refer to a node that stands later in the file, so this waits for the whole table.
  // It must also come before nodes_ is moved out.
  ResolveRequirements();
  return std::make_shared<const Template>(resourcePath_, std::move(nodes_));
}

// A "template" key alone decides which way a node is read. A parent of -1 marks the root of the
// file. Both ways return the node's table index.
int TemplateReader::ReadNode(const Value& node, int parent, const std::string& parentPath) {
  const bool nested = node.IsObject() && node.Contains(kTemplateKey);
  if (!node.IsObject()) throw ContentError(At(parentPath, "", "children").Describe("expected a node object"));
  return nested ? ReadNestedNode(node, parent, parentPath) : ReadPlainNode(node, parent, parentPath);
}

// Without a "name" key this gives nullopt and the caller picks the default. A bad name is reported
// at the parent's path, since the node has no path of its own yet.
std::optional<std::string> TemplateReader::ReadName(const Value& node, const std::string& parentPath) const {
  const std::optional<Value> name = node.Find("name");
  if (!name) return std::nullopt;
  if (name->IsString()) return std::string(name->String());
  const std::string where = parentPath.empty() ? std::string(kRootPath) : parentPath;
  return engine::At(At(where, "", "name"), [&] { return ReadText(*name); });
}

// The root is "." whatever its name, so paths in messages start at the root's children, as the
// paths FindTemplateNode follows do.
std::string TemplateReader::PathOf(int parent, const std::string& parentPath, const std::string& name) const {
  return parent < 0 ? std::string(kRootPath) : ChildPath(parentPath, name);
}

int TemplateReader::ReadPlainNode(const Value& node, int parent, const std::string& parentPath) {
  const std::optional<std::string> name = ReadName(node, parentPath);
  // The index stands for this node throughout, not a reference, because reading the children grows
  // nodes_ and may move its elements.
  const int index = static_cast<int>(nodes_.size());
  CheckNodeCount(1, parentPath.empty() ? std::string_view(kRootPath) : std::string_view(parentPath), "children");
  nodes_.emplace_back();
  nodes_[index].parent = parent;
  // Without a name, the root of "Levels/Level1" is called "Level1", and a node below a root is
  // called "Node".
  nodes_[index].name = name ? *name : parent < 0 ? BaseName(resourcePath_) : kDefaultChildName;
  if (parent >= 0) nodes_[parent].children.push_back(index);
  const std::string path = PathOf(parent, parentPath, nodes_[index].name);
  CheckKeys(node, false, path);
  ReadNodeFields(node, index, path);
  if (const std::optional<Value> components = node.Find("components")) ReadComponents(*components, index, path);
  if (const std::optional<Value> children = node.Find("children")) ReadChildren(*children, index, path);
  return index;
}

// Embeds the template first and then applies this node's own keys to the embedded root, so keys
// written here win and absent ones keep the template's values. Components listed here are added to
// those the root already has.
int TemplateReader::ReadNestedNode(const Value& node, int parent, const std::string& parentPath) {
  const std::optional<std::string> name = ReadName(node, parentPath);
  // The name may have to come from the nested root, which is not loaded yet. Until then an unnamed
  // node below "Body" is reported as "Body/".
  const std::string provisionalPath = PathOf(parent, parentPath, name ? *name : "");
  const ContentLocation templateField = At(provisionalPath, "", std::string(kTemplateKey));
  const std::string nestedPath = engine::At(templateField, [&] { return ReadText(*node.Find(kTemplateKey)); });
  // Asked before loading, so that a missing template gets its own message, apart from one that is
  // found but fails to load.
  if (!engine::At(templateField, [&] { return library_.Resolve(nestedPath, ".json"); })) {
    throw ContentError(templateField.Describe("no template \"" + nestedPath + "\" in the content folders"));
  }
  TemplateRef nested;
  try {
    nested = library_.LoadTemplateOrThrow(nestedPath);
  } catch (const ContentError& error) {
    throw ContentError(templateField.Describe("in template \"" + nestedPath + "\": " + error.what()));
  }
  CheckNodeCount(nested->Nodes().size(), provisionalPath, kTemplateKey);
  const int index = EmbedTemplate(*nested, parent);
  if (name) nodes_[index].name = *name;
  const std::string path = PathOf(parent, parentPath, nodes_[index].name);
  CheckKeys(node, true, path);
  ReadNodeFields(node, index, path);
  if (const std::optional<Value> components = node.Find("components")) ReadComponents(*components, index, path);
  // Read after the components, so an override can reach one added just above, and before the
  // children, so its paths find the template's own nodes and not those this file adds.
  if (const std::optional<Value> overrides = node.Find(kOverridesKey)) ReadOverrides(*overrides, index, path);
  if (const std::optional<Value> children = node.Find("children")) ReadChildren(*children, index, path);
  return index;
}

// Copies the nested table to the end of nodes_ and shifts its indices by the old size. With 5
// nodes present, nested node 2 with parent 0 becomes node 7 with parent 5. The field setters stay
// shared with the nested template, so their references are moved by raising base instead: a slot
// holding 2 with base 5 finds node 7.
int TemplateReader::EmbedTemplate(const Template& nested, int parent) {
  const int offset = static_cast<int>(nodes_.size());
  for (const TemplateNode& source : nested.Nodes()) {
    TemplateNode copy = source;
    copy.parent = source.parent < 0 ? parent : source.parent + offset;
    for (int& child : copy.children) child += offset;
    for (TemplateComponent& component : copy.components) {
      for (TemplateField& field : component.fields) field.base += offset;
    }
    nodes_.push_back(std::move(copy));
  }
  // The copied child lists already link the nodes inside, so the root is the one node still to be
  // linked to its new parent.
  if (parent >= 0) nodes_[parent].children.push_back(offset);
  return offset;
}

// Must run before nodes_ grows, with `adding` as the number of nodes to come. A table filled
// exactly to the limit passes.
void TemplateReader::CheckNodeCount(std::size_t adding, std::string_view path, std::string_view field) const {
  if (nodes_.size() + adding <= static_cast<std::size_t>(kMaxTemplateNodes)) return;
  throw ContentError(At(std::string(path), "", std::string(field)).Describe("the template would hold more than " +
                                                   std::to_string(kMaxTemplateNodes) + " nodes"));
}

// Find says nothing about keys nobody asks for, so a misspelled one is caught here. "overrides" is
// unknown on a plain node, which has no embedded template to override.
void TemplateReader::CheckKeys(const Value& node, bool nested, const std::string& path) const {
  for (std::size_t i = 0; i < node.Size(); ++i) {
    const std::string_view key = node.KeyAt(i);
    bool known = false;
    for (std::string_view allowed : kNodeKeys) known = known || key == allowed;
    if (nested) known = known || key == kTemplateKey || key == kOverridesKey;
    if (!known) throw ContentError(At(path, "", std::string(key)).Describe("unknown field"));
  }
}

// An absent key leaves its value alone: the TemplateNode default on a plain node, the template's
// value on an embedded root. The reference into nodes_ holds because nothing here adds nodes.
void TemplateReader::ReadNodeFields(const Value& node, int index, const std::string& path) {
  TemplateNode& target = nodes_[index];
  auto field = [&](const char* key, auto read) {
    if (const std::optional<Value> value = node.Find(key)) {
      Locating([&] { return At(path, "", key); }, [&] { read(*value); });
    }
  };
  field("tag", [&](const Value& v) { target.tag = ReadText(v); });
  field("active", [&](const Value& v) { target.active = codec::ReadBool(v.ToJson()); });
  field("position", [&](const Value& v) { target.position = ReadPlacement(v); });
  field("rotation", [&](const Value& v) { target.rotation = codec::ReadEuler(v.ToJson()); });
  field("scale", [&](const Value& v) { target.scale = ReadPlacement(v); });
  field("layer", [&](const Value& v) {
    if (!v.IsString()) {
      target.layer = static_cast<int>(codec::ReadInteger(v.ToJson(), 0, 31));
      return;
    }
    const std::string name(v.String());
    // An empty name gives -1 as well, so it is rejected like an unknown one, even though unnamed
    // layers have empty names in the settings.
    const int layer = library_.Settings().LayerFromName(name);
    if (layer < 0) throw ContentError("unknown layer name \"" + name + "\"");
    target.layer = layer;
  });
}

void TemplateReader::ReadComponents(const Value& list, int index, const std::string& path) {
  if (!list.IsArray()) throw ContentError(At(path, "", "components").Describe("expected an array"));
  for (std::size_t i = 0; i < list.Size(); ++i) ReadComponent(list.At(i), index, path);
}

void TemplateReader::ReadComponent(const Value& component, int index, const std::string& path) {
  if (!component.IsObject()) throw ContentError(At(path, "", "components").Describe("expected a component object"));
  const auto typeField = [&] { return At(path, "", "type"); };
  const std::optional<Value> typeValue = component.Find("type");
  if (!typeValue) throw ContentError(typeField().Describe("missing component type"));
  const std::string type = Locating(typeField, [&] { return ReadText(*typeValue); });
  const ComponentInfo* info = library_.Registry().Find(type);
  if (!info) throw ContentError(typeField().Describe("unknown component type \"" + type + "\""));
  TemplateComponent made;
  // The template keeps this bare pointer, so the registry entry must outlive it.
  made.info = info;
  ReadFieldValues(component, made, path, type, true);
  nodes_[index].components.push_back(std::move(made));
}

// Serves both new components and overrides. Setters are appended, never replaced: if the template
// sets a field to 3 and an override to 5, both run in order when a copy is made and 5 remains.
// skipType is true for a component object, whose "type" names the component; in an override that
// key is looked up as a field.
void TemplateReader::ReadFieldValues(const Value& values, TemplateComponent& component, const std::string& path,
                                     const std::string& type, bool skipType) {
  // The location of each field, kept in the context for the codec; no
  // codec changes it.
  ContentLocation& field = context_.Where();
  field.nodePath = path;
  field.component = type;
  for (std::size_t i = 0; i < values.Size(); ++i) {
    const std::string_view key = values.KeyAt(i);
    if (skipType && key == "type") continue;
    // Must be set before the codec runs, since a node reference copies the whole location for its
    // later check.
    field.field.assign(key);
    const nlohmann::json value = values.At(i).ToJson();
    // This is a flag of the component entry, not a registered field, so an override overwrites it
    // at once instead of adding a setter.
    if (key == "enabled") {
      component.enabled = engine::At(field, [&] { return codec::ReadBool(value); });
      continue;
    }
    const FieldDescription* description = component.info->FindField(key);
    if (!description) throw ContentError(field.Describe("unknown field"));
    FieldApplier apply = engine::At(field, [&] { return description->read(value, context_); });
    // Base 0 is the root of this file, where its reference paths start. That holds for overrides
    // too, even when they land on a node deep in an embedded template. EmbedTemplate raises the
    // base if this template is itself nested.
    component.fields.push_back(TemplateField{std::make_shared<const FieldApplier>(std::move(apply)), 0});
  }
}

// A child's whole subtree enters the table before its next sibling. If root 0 has children A and
// C, and A has a child B, they get 1, 3 and 2, so sibling indices need not be adjacent.
void TemplateReader::ReadChildren(const Value& list, int index, const std::string& path) {
  if (!list.IsArray()) throw ContentError(At(path, "", "children").Describe("expected an array"));
  for (std::size_t i = 0; i < list.Size(); ++i) ReadNode(list.At(i), index, path);
}

// Keys are node paths counted from the nested root, with component types and then field values
// below them. Changes go into the embedded copy, so the loaded template stays as it was.
void TemplateReader::ReadOverrides(const Value& overrides, int nestedRoot, const std::string& path) {
  const ContentLocation here = At(path, "", std::string(kOverridesKey));
  if (!overrides.IsObject()) throw ContentError(here.Describe("expected an object of node paths"));
  for (std::size_t i = 0; i < overrides.Size(); ++i) {
    const std::string relative(overrides.KeyAt(i));
    const Value byType = overrides.At(i);
    const int target = engine::At(here, [&] { return FindTemplateNode(nodes_, relative, nestedRoot); });
    const std::string targetPath = relative.empty() || relative == kRootPath ? path : ChildPath(path, relative);
    if (target < 0) throw ContentError(here.Describe("no node at path \"" + relative + "\" in the template"));
    if (!byType.IsObject()) throw ContentError(At(targetPath, "", std::string(kOverridesKey)).Describe("expected an object of component types"));
    for (std::size_t j = 0; j < byType.Size(); ++j) {
      const std::string type(byType.KeyAt(j));
      const Value values = byType.At(j);
      const auto where = [&] { return At(targetPath, type); };
      TemplateComponent* component = nullptr;
      for (TemplateComponent& candidate : nodes_[target].components) {
        // When a node carries two components of one type, the first in the list takes the
        // override. The pointer stays valid while the values are read, because that adds fields to
        // the component but no components to the node.
        if (!component && candidate.info->name == type) component = &candidate;
      }
      if (!component) throw ContentError(where().Describe("no " + type + " component on this node to override"));
      if (!values.IsObject()) throw ContentError(where().Describe("expected an object of field values"));
      ReadFieldValues(values, *component, targetPath, type, false);
    }
  }
}

// Holds just this file's references, as a nested template resolved its own when it was read. Each
// slot gets an index counted from this file's root, and the setter sharing the slot adds the
// field's base when a copy is made.
void TemplateReader::ResolveRequirements() {
  for (const NodeRequirement& requirement : context_.Requirements()) {
    const int index = engine::At(requirement.where, [&] { return FindTemplateNode(nodes_, requirement.path, 0); });
    if (index < 0) throw ContentError(requirement.where.Describe("no node at path \"" + requirement.path + "\""));
    if (requirement.accepts) {
      bool found = false;
      for (const TemplateComponent& component : nodes_[index].components) {
        // No component instance exists while a file is read, so the registered prototype of each
        // type answers whether it is the wanted kind.
        found = found || requirement.accepts(*component.info->prototype);
      }
      if (!found) {
        throw ContentError(requirement.where.Describe("node \"" + requirement.path + "\" has no " + requirement.wanted));
      }
    }
    *requirement.slot = index;
  }
}

}  // namespace engine
