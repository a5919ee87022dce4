/*
 * Ties the rendering component types to the names they are registered under, and passes the
 * material loader on to the content library when there is one.
 */
#include "engine/render/register_render_components.h"

#include "engine/assets/content.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/motion_trail.h"
#include "engine/render/outline_highlight.h"
#include "engine/render/particle_system.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry, ContentLibrary* library) {
  registry.Register<Camera>("Camera");
  registry.Register<MeshRenderer>("MeshRenderer");
  registry.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
  registry.Register<LineRenderer>("LineRenderer");
  registry.Register<OutlineHighlight>("OutlineHighlight");
  registry.Register<MotionTrail>("MotionTrail");
  registry.Register<ParticleSystem>("ParticleSystem");
  // With no library, the default, the component types are still registered but the material asset
  // kind is not.
  if (library) RegisterMaterialAssetKind(*library);
}

}  // namespace engine
