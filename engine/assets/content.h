// Content: JSON files under content folders, found by resource path
// ("Levels/Level1" is <folder>/Levels/Level1.json). Earlier folders win, so
// a folder of extra or replacement files overlays the shipped content.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/math/math.h"

namespace engine {

class World;
class Node;
class ContentCache;
class FolderListings;

// What is wrong with a content file: the message names the file, the node
// path and the field.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A node tree read from a content file (a prefab). Immutable once loaded;
// Instantiate makes live copies of it.
class Template;
using TemplateRef = std::shared_ptr<const Template>;

// The project settings file ("ProjectSettings.json" at a content root).
struct ProjectSettings {
  std::vector<std::string> layerNames = std::vector<std::string>(32);  // by layer number
  // layerCollisions[a] has bit b set when layers a and b collide.
  std::vector<std::uint32_t> layerCollisions = std::vector<std::uint32_t>(32, 0xFFFFFFFFu);
  // layerPassThrough[a] has bit b set when layers a and b meet (their
  // contacts are reported) without pushing each other.
  std::vector<std::uint32_t> layerPassThrough = std::vector<std::uint32_t>(32, 0u);
  std::vector<std::string> tags;
  float fixedTimestep = 0.02f;

  // The number of the layer with this name, or -1.
  int LayerFromName(std::string_view name) const;
  // The name of a layer number ("" when unnamed or out of range).
  std::string LayerToName(int layer) const;
  bool LayersCollide(int a, int b) const;
};

// Reads a project settings file's JSON over the defaults; throws
// ContentError naming the key that is wrong.
ProjectSettings ReadProjectSettings(const nlohmann::json& file);

class ContentLibrary {
 public:
  // `roots`: content folders, earlier ones winning over later ones.
  ContentLibrary(std::vector<std::string> roots, const ComponentRegistry& registry);
  ~ContentLibrary();

  // The library the running game loads from (the one made last).
  static ContentLibrary* Current();

  const ComponentRegistry& Registry() const { return *registry_; }
  const std::vector<std::string>& Roots() const { return roots_; }

  // The file of a resource path with this extension, from the first root
  // that has it; nullopt when none has. Throws ContentError when the path
  // could lead out of the content folders ("../", absolute), or the first
  // root that has it holds a folder there or a link to outside itself.
  std::optional<std::string> Resolve(std::string_view resourcePath, std::string_view extension) const;
  // As Resolve, but a missing file is a ContentError too; every error names
  // `displayName`.
  std::string ResolveOrThrow(std::string_view resourcePath, std::string_view extension,
                             const std::string& displayName) const;

  // A template by resource path, parsed once and cached. A missing or broken
  // file gives null and logs one error naming the file, node path and field
  // (once per path).
  TemplateRef LoadTemplate(std::string_view resourcePath);
  // As LoadTemplate, but throws ContentError instead of logging.
  TemplateRef LoadTemplateOrThrow(std::string_view resourcePath);

  // Reads the project settings ("ProjectSettings") of the first folder that
  // has a readable one; a broken one is logged and passed over. Defaults
  // when none has.
  const ProjectSettings& Settings();

  // Loaders for other asset kinds register here, by kind name ("sprite",
  // "material", "clip", ...); each returns the asset or throws ContentError.
  // Assets are cached by kind and path.
  using AssetLoader = std::function<std::shared_ptr<const void>(ContentLibrary&, std::string_view resourcePath)>;
  void RegisterAssetKind(std::string kind, AssetLoader loader);
  std::shared_ptr<const void> LoadAsset(std::string_view kind, std::string_view resourcePath);

  // Where loaders may keep what they parsed in a faster form for later runs
  // (null: nowhere, every file is parsed from its source).
  void SetCache(std::shared_ptr<const ContentCache> cache) { cache_ = std::move(cache); }
  const ContentCache* Cache() const { return cache_.get(); }

 private:
  std::vector<std::string> roots_;
  const ComponentRegistry* registry_;
  std::map<std::string, TemplateRef, std::less<>> templates_;
  std::map<std::string, std::string, std::less<>> failedTemplates_;
  std::map<std::string, AssetLoader, std::less<>> assetLoaders_;
  std::map<std::string, std::shared_ptr<const void>, std::less<>> assets_;
  std::optional<ProjectSettings> settings_;
  std::set<std::string, std::less<>> loading_;   // templates being read, to catch self-reference
  std::set<std::string, std::less<>> reported_;  // broken templates already logged
  std::shared_ptr<const ContentCache> cache_;
  std::unique_ptr<FolderListings> listings_;  // what each content folder holds, listed once
};

// Makes a live copy of a template under `parent` (null: the scene root), at
// the template root's own placement. References inside the template point
// into the copy. Every component's Awake (and OnEnable) has run, for every
// active node of the copy, before it returns.
Node* Instantiate(World& world, const Template& prefab, Node* parent = nullptr);
// The same, then placed at a world position and rotation.
Node* Instantiate(World& world, const Template& prefab, Node* parent, const Vec3& position, const Quat& rotation);

}  // namespace engine
