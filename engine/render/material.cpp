/*
 * Turns a material's JSON file into a shared, read-only Material. RegisterMaterialAssetKind hands
 * LoadMaterial to the library; LoadMaterial finds and parses the file, then ParseMaterial checks
 * the members and fills the struct. Failures reported as ContentError are given the resource path
 * plus ".json" as the file name, so the author sees which material is wrong.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/assets/content.h"
#include "engine/assets/content_json.h"
#include "engine/assets/field_codecs.h"

namespace engine {
namespace {

// "Materials/Gray" gives "Gray"; a path with no slash is returned whole.
std::string LastPart(std::string_view resourcePath) {
  const auto slash = resourcePath.find_last_of('/');
  return std::string(slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1));
}

// Reads one member with `read`, naming the file and member on failure.
template <typename Read>
void ReadMember(const nlohmann::json& json, const std::string& file, const char* member, Read read) {
  const auto it = json.find(member);
  // A missing member is no error: the value already in the Material, its default, stays.
  if (it == json.end()) return;
  try {
    read(*it);
  } catch (const ContentError& error) {
    throw ContentError("content error in " + file + " (field \"" + member + "\"): " + error.what());
  }
}

std::shared_ptr<const void> LoadMaterial(ContentLibrary& library, std::string_view resourcePath) {
  const std::string file = std::string(resourcePath) + ".json";
  const std::optional<std::string> found = library.Resolve(resourcePath, ".json");
  if (!found) throw ContentError("content error in " + file + ": no such material in the content folders");
  nlohmann::json json;
  try {
    json = ParseContentJson(ReadContentFile(*found), library.Cache(), *found);
  } catch (const ContentError& error) {
    throw ContentError("content error in " + file + ": " + error.what());
  }
  // This stays outside the try block because ParseMaterial already names the file in its errors,
  // and wrapping them again would repeat it.
  return std::make_shared<const Material>(ParseMaterial(json, file, LastPart(resourcePath)));
}

}  // namespace

Material ParseMaterial(const nlohmann::json& json, const std::string& file, const std::string& defaultName) {
  if (!json.is_object()) throw ContentError("content error in " + file + ": a material is a JSON object");
  static constexpr const char* kMembers[] = {"name", "color", "emission", "metallic", "smoothness"};
  // Checked before anything is read, so a misspelt member such as "colour" is an error instead of
  // silently leaving the default. A new member must be added to kMembers as well as read below.
  for (const auto& [key, value] : json.items()) {
    if (std::find(std::begin(kMembers), std::end(kMembers), key) == std::end(kMembers)) {
      throw ContentError("content error in " + file + " (field \"" + key + "\"): unknown material field");
    }
  }
  Material material;
  material.name = defaultName;
  ReadMember(json, file, "name", [&](const nlohmann::json& v) { material.name = codec::ReadString(v); });
  ReadMember(json, file, "color", [&](const nlohmann::json& v) { material.color = codec::ReadVec4(v); });
  ReadMember(json, file, "emission", [&](const nlohmann::json& v) { material.emission = codec::ReadVec3(v); });
  ReadMember(json, file, "metallic",
             [&](const nlohmann::json& v) { material.metallic = codec::ReadFloat(v); });
  ReadMember(json, file, "smoothness",
             [&](const nlohmann::json& v) { material.smoothness = codec::ReadFloat(v); });
  return material;
}

void RegisterMaterialAssetKind(ContentLibrary& library) {
  library.RegisterAssetKind(AssetKind<Material>::kind, LoadMaterial);
}

}  // namespace engine
