/*
 * Ties the component names content uses to the UI's classes, and passes sprite setup on to the
 * sprite code, so both need to run before content that uses those names is loaded.
 */
#include "engine/ui/register_ui.h"

#include "engine/assets/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace engine {

void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Register<Canvas>("Canvas");
  registry.Register<RectTransform>("RectTransform");
  registry.Register<Image>("Image");
  registry.Register<Text>("Text");
  registry.Register<Button>("Button");
}

void RegisterUiAssetKinds(ContentLibrary& library) { RegisterSpriteAssetKind(library); }

}  // namespace engine
