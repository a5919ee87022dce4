#include "engine/anim/register_anim.h"

#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/pose_clip.h"
#include "engine/anim/pose_driver.h"
#include "engine/assets/content.h"
#include "engine/assets/content_json.h"

namespace engine {

namespace {

// The text of a content JSON file, by resource path; `what` names the kind
// of asset in the error when there is no such file.
std::string ReadAssetText(const ContentLibrary& library, const std::string& path, std::string_view what) {
  const std::optional<std::string> file = library.Resolve(path, ".json");
  if (!file) throw ContentError(path + ".json: no such " + std::string(what) + " in the content folders");
  try {
    return ReadContentFile(*file);
  } catch (const ContentError& error) {
    throw ContentError(path + ".json: " + error.what());
  }
}

std::shared_ptr<const void> LoadController(ContentLibrary& library, std::string_view resourcePath) {
  const std::string path(resourcePath);
  const std::string text = ReadAssetText(library, path, "animator controller");
  return std::make_shared<const AnimatorController>(ParseAnimatorController(std::string_view(text), path));
}

std::shared_ptr<const void> LoadPoseClip(ContentLibrary& library, std::string_view resourcePath) {
  const std::string path(resourcePath);
  const std::string text = ReadAssetText(library, path, "pose clip");
  return std::make_shared<const PoseClip>(ParsePoseClip(std::string_view(text), path));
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
