#include "engine/anim/register_anim.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/assets/content.h"

namespace engine {

namespace {

std::shared_ptr<const void> LoadController(ContentLibrary& library, std::string_view resourcePath) {
  const std::string path(resourcePath);
  const std::optional<std::string> file = library.Resolve(path, ".json");
  if (!file) throw ContentError(path + ".json: no such animator controller in the content folders");
  std::ifstream in(*file, std::ios::binary);
  if (!in.is_open()) throw ContentError(*file + ": cannot be opened");
  std::ostringstream text;
  text << in.rdbuf();
  return std::make_shared<const AnimatorController>(ParseAnimatorController(std::string_view(text.str()), path));
}

}  // namespace

void RegisterAnimComponents(ComponentRegistry& registry) { registry.Register<Animator>("Animator"); }

void RegisterAnimAssetKinds(ContentLibrary& library) {
  library.RegisterAssetKind(AssetKind<AnimatorController>::kind, LoadController);
}

}  // namespace engine
