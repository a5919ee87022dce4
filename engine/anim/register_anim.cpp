#include "engine/anim/register_anim.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/pose_clip.h"
#include "engine/anim/pose_clip_binary.h"
#include "engine/anim/pose_driver.h"
#include "engine/assets/content.h"
#include "engine/assets/content_cache.h"
#include "engine/assets/content_json.h"

namespace engine {

namespace {

// A content JSON file by resource path: where it was found and its text;
// `what` names the kind of asset in the error when there is no such file.
struct AssetText {
  std::string file;
  std::string text;
};

AssetText ReadAssetText(const ContentLibrary& library, const std::string& path, std::string_view what) {
  const std::optional<std::string> file = library.Resolve(path, ".json");
  if (!file) throw ContentError(path + ".json: no such " + std::string(what) + " in the content folders");
  try {
    return AssetText{*file, ReadContentFile(*file)};
  } catch (const ContentError& error) {
    throw ContentError(path + ".json: " + error.what());
  }
}

std::shared_ptr<const void> LoadController(ContentLibrary& library, std::string_view resourcePath) {
  const std::string path(resourcePath);
  const AssetText asset = ReadAssetText(library, path, "animator controller");
  nlohmann::json document;
  try {
    document = ParseContentJson(asset.text, library.Cache(), asset.file);
  } catch (const ContentError& error) {
    throw ContentError(path + ".json: " + error.what());
  }
  return std::make_shared<const AnimatorController>(ParseAnimatorController(document, path));
}

// Cache entries of pose clips; a new encoding takes a new kind, so no run
// reads an entry written in another.
constexpr const char* kPoseCacheKind = "pose1";

// Pose clips are the largest files a level loads, nearly all numbers: read
// from the cache when it holds this very file, else parsed and stored there.
std::shared_ptr<const void> LoadPoseClip(ContentLibrary& library, std::string_view resourcePath) {
  const std::string path(resourcePath);
  const AssetText asset = ReadAssetText(library, path, "pose clip");
  const std::string& text = asset.text;
  const ContentCache* cache = library.Cache();
  if (cache) {
    if (const std::optional<std::string> stored = cache->Find(kPoseCacheKind, asset.file, text)) {
      if (std::optional<PoseClip> clip = DecodePoseClip(*stored, path)) {
        return std::make_shared<const PoseClip>(std::move(*clip));
      }
    }
  }
  auto clip = std::make_shared<const PoseClip>(ParsePoseClip(std::string_view(text), path));
  if (cache) cache->Store(kPoseCacheKind, asset.file, text, EncodePoseClip(*clip));
  return clip;
}

}  // namespace

void RegisterAnimComponents(ComponentRegistry& registry) {
  registry.Register<Animator>("Animator");
  registry.Register<PoseDriver>("PoseDriver");
}

void RegisterAnimAssetKinds(ContentLibrary& library) {
  library.RegisterAssetKind(AssetKind<AnimatorController>::kind, LoadController);
  library.RegisterAssetKind(AssetKind<PoseClip>::kind, LoadPoseClip);
}

}  // namespace engine
