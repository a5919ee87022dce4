// The project settings file, "ProjectSettings.json" at a content root:
//
//   { "layers": { "8": "Wall", "12": "Enemy" },
//     "ignoredCollisions": [ ["Enemy", "Enemy"], [11, "Enemy"] ],
//     "passThrough": [ ["Projectile", "Player"] ],
//     "tags": ["End", "Button"],
//     "fixedTimestep": 0.02 }
//
// "layers" names layers by number (0..31); "ignoredCollisions" lists pairs
// of layers, by name or number, that do not collide (every other pair
// does); "passThrough" pairs whose contacts are reported but that do not
// push each other (one flies through the other); "fixedTimestep" is the
// physics step in seconds, 0.001 to 0.1. Every key may be
// left out.
#include <nlohmann/json.hpp>

#include "engine/assets/content.h"
#include "engine/assets/field_codecs.h"

namespace engine {
namespace {

constexpr int kLayerCount = 32;
// A shorter step makes a level crawl, a longer one lets bodies pass through
// walls; both leave a level that cannot be played.
constexpr float kShortestStep = 0.001f;  // seconds
constexpr float kLongestStep = 0.1f;     // seconds

int ReadLayer(const ProjectSettings& settings, const nlohmann::json& value) {
  if (!value.is_string()) return static_cast<int>(codec::ReadInteger(value, 0, kLayerCount - 1));
  const int layer = settings.LayerFromName(value.get<std::string>());
  if (layer < 0) throw ContentError("unknown layer name \"" + value.get<std::string>() + "\"");
  return layer;
}

void ReadLayerNames(ProjectSettings& settings, const nlohmann::json& layers) {
  if (!layers.is_object()) throw ContentError("expected an object of layer numbers and names");
  for (const auto& [number, name] : layers.items()) {
    std::size_t used = 0;
    int layer = -1;
    try {
      layer = std::stoi(number, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    if (used != number.size() || layer < 0 || layer >= kLayerCount) {
      throw ContentError("layer \"" + number + "\": expected a layer number from 0 to 31");
    }
    const std::string text = codec::ReadString(name);
    if (!text.empty() && settings.LayerFromName(text) >= 0) {
      throw ContentError("layer \"" + number + "\": the name \"" + text + "\" is already used");
    }
    settings.layerNames[layer] = text;
  }
}

// Pairs of layers, each as two names or numbers: clears (or sets) both
// directions of the pair in `rows`.
void ReadLayerPairs(ProjectSettings& settings, const nlohmann::json& pairs, std::vector<std::uint32_t>& rows,
                    bool set) {
  if (!pairs.is_array()) throw ContentError("expected an array of layer pairs");
  for (const nlohmann::json& pair : pairs) {
    if (!pair.is_array() || pair.size() != 2) throw ContentError("expected a pair of layers");
    const int a = ReadLayer(settings, pair[0]);
    const int b = ReadLayer(settings, pair[1]);
    rows[a] = set ? rows[a] | (1u << b) : rows[a] & ~(1u << b);
    rows[b] = set ? rows[b] | (1u << a) : rows[b] & ~(1u << a);
  }
}

void ReadTags(ProjectSettings& settings, const nlohmann::json& tags) {
  if (!tags.is_array()) throw ContentError("expected an array of tags");
  for (const nlohmann::json& tag : tags) settings.tags.push_back(codec::ReadString(tag));
}

}  // namespace

int ProjectSettings::LayerFromName(std::string_view name) const {
  if (name.empty()) return -1;
  for (std::size_t i = 0; i < layerNames.size(); ++i) {
    if (layerNames[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::string ProjectSettings::LayerToName(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layerNames.size())) return "";
  return layerNames[layer];
}

bool ProjectSettings::LayersCollide(int a, int b) const {
  if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return false;
  return (layerCollisions[a] >> b) & 1u;
}

ProjectSettings ReadProjectSettings(const nlohmann::json& file) {
  ProjectSettings settings;
  if (!file.is_object()) throw ContentError("expected an object at the top of the file");
  for (const auto& [key, value] : file.items()) {
    try {
      if (key == "layers") {
        ReadLayerNames(settings, value);
      } else if (key == "tags") {
        ReadTags(settings, value);
      } else if (key == "fixedTimestep") {
        settings.fixedTimestep = codec::ReadFloat(value);
        if (settings.fixedTimestep < kShortestStep || settings.fixedTimestep > kLongestStep) {
          throw ContentError("expected a step from 0.001 to 0.1 seconds");
        }
      } else if (key != "ignoredCollisions" && key != "passThrough") {
        throw ContentError("unknown field");
      }
    } catch (const ContentError& error) {
      throw ContentError("field \"" + key + "\": " + error.what());
    }
  }
  // Pairs may name layers, so they are read once every name is known.
  const std::pair<const char*, bool> pairKeys[] = {{"ignoredCollisions", false}, {"passThrough", true}};
  for (const auto& [key, set] : pairKeys) {
    if (!file.contains(key)) continue;
    try {
      ReadLayerPairs(settings, file[key], set ? settings.layerPassThrough : settings.layerCollisions, set);
    } catch (const ContentError& error) {
      throw ContentError(std::string("field \"") + key + "\": " + error.what());
    }
  }
  return settings;
}

}  // namespace engine
