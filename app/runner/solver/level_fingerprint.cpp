/*
 * Hashes the JSON resources a level depends on into one 64-bit value, printed as hex.
 * LevelFingerprint starts from the level file and the weapon templates found in the main scene,
 * then follows template names until no new one turns up; Strip both removes look-only components
 * and reports the names to follow. Resources are taken in name order and each is hashed with its
 * name, so the same content gives the same result on every run.
 */
#include "app/runner/solver/level_fingerprint.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "game/core/scene_vocabulary.h"

namespace app::solver {
namespace {

constexpr int kLevelTemplates = 30;

// Components that only draw, lay out or turn the interface: they change how
// a level looks, not how it plays.
const std::set<std::string> kLookOnly = {"MeshRenderer",   "SkinnedMeshRenderer", "Camera",      "Canvas",
                                         "RectTransform",  "Image",               "Text",        "OutlineHighlight",
                                         "ParticleSystem", "LineRenderer",        "MotionTrail", "FaceCamera"};

std::optional<nlohmann::json> ReadJson(const std::vector<std::string>& roots, const std::string& resource) {
  for (const std::string& root : roots) {
    const std::filesystem::path path = std::filesystem::path(root) / (resource + ".json");
    std::ifstream file(path);
    if (!file) continue;
    nlohmann::json json = nlohmann::json::parse(file, nullptr, false);
    // An unparsable file still counts as found: it hides the same file in later roots and is
    // hashed as this fixed string.
    if (json.is_discarded()) return nlohmann::json(std::string("unreadable"));
    return json;
  }
  return std::nullopt;
}

// Drops the look-only components (and overrides of them) in place and
// collects the templates the tree names.
void Strip(nlohmann::json& node, std::set<std::string>& templates) {
  if (!node.is_object()) return;
  if (node.contains("template") && node["template"].is_string()) templates.insert(node["template"].get<std::string>());
  if (node.contains("components") && node["components"].is_array()) {
    nlohmann::json kept = nlohmann::json::array();
    for (const nlohmann::json& component : node["components"]) {
      const bool lookOnly = component.is_object() && component.contains("type") && component["type"].is_string() &&
                            kLookOnly.count(component["type"].get<std::string>()) > 0;
      if (!lookOnly) kept.push_back(component);
    }
    node["components"] = kept;
  }
  if (node.contains("overrides") && node["overrides"].is_object()) {
    for (auto& [path, components] : node["overrides"].items()) {
      if (!components.is_object()) continue;
      // Overrides map a path to an object keyed by component type, so types are erased by key
      // here, not searched for as in the array above.
      for (const std::string& type : kLookOnly) components.erase(type);
    }
  }
  if (node.contains("children") && node["children"].is_array()) {
    for (nlohmann::json& child : node["children"]) Strip(child, templates);
  }
}

// The projectile templates named by the main scene's throw manager.
void CollectWeapons(const nlohmann::json& node, std::set<std::string>& templates) {
  if (!node.is_object()) return;
  if (node.contains("components") && node["components"].is_array()) {
    for (const nlohmann::json& component : node["components"]) {
      if (!component.is_object() || component.value("type", "") != "SickleManager") continue;
      if (!component.contains("SickleP") || !component["SickleP"].is_array()) continue;
      for (const nlohmann::json& weapon : component["SickleP"]) {
        if (weapon.is_string()) templates.insert(weapon.get<std::string>());
      }
    }
  }
  if (node.contains("children") && node["children"].is_array()) {
    for (const nlohmann::json& child : node["children"]) CollectWeapons(child, templates);
  }
}

void Mix(std::uint64_t& hash, const std::string& bytes) {
  for (unsigned char byte : bytes) {
    hash ^= byte;
    hash *= 1099511628211ull;  // FNV-1a, 64 bits
  }
  // The byte 0xFF never occurs in UTF-8, so it marks the end of an entry: "ab" then "c" feeds the
  // hash other bytes than "a" then "bc".
  hash ^= 0xFF;
  hash *= 1099511628211ull;
}

}  // namespace

std::string LevelFingerprint(const std::vector<std::string>& roots, int level) {
  // Levels past 30 reuse the same files: 30 gives 30, 31 gives 1 and 62 gives 2.
  const int index = (level - 1) % kLevelTemplates + 1;
  const std::string levelPath = std::string(game::paths::kLevelPrefix) + std::to_string(index);
  if (!ReadJson(roots, levelPath)) return "missing";

  std::uint64_t hash = 14695981039346656037ull;
  std::set<std::string> pending{levelPath};
  // Only weapon names are taken from the main scene; the scene itself is not hashed.
  if (const auto scene = ReadJson(roots, game::paths::kMainScene)) CollectWeapons(*scene, pending);
  std::set<std::string> done;
  while (!pending.empty()) {
    const std::string resource = *pending.begin();
    pending.erase(pending.begin());
    // Templates may name each other; done keeps a cycle from looping forever.
    if (!done.insert(resource).second) continue;
    std::optional<nlohmann::json> json = ReadJson(roots, resource);
    if (!json) {
      // A missing template goes into the hash too, so adding the file later gives a new
      // fingerprint.
      Mix(hash, resource + " missing");
      continue;
    }
    std::set<std::string> named;
    Strip(*json, named);
    for (const std::string& name : named) {
      if (!done.count(name)) pending.insert(name);
    }
    Mix(hash, resource);
    // dump writes object keys sorted and without the file's spacing, so reformatting a file does
    // not change the hash.
    Mix(hash, json->dump());
  }
  if (const auto settings = ReadJson(roots, "ProjectSettings")) Mix(hash, settings->dump());

  // Sixteen digits and the terminating zero; the format pads small values with zeros.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace app::solver
