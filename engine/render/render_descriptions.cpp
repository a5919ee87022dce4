// The authored fields of the rendering components, as content names them.
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/motion_trail.h"
#include "engine/render/outline_highlight.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_field_codecs.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace engine {

// materials is inherited, so its member pointer belongs to the base class; spelling out the field
// type lets that pointer convert to one of MeshRenderer.
void MeshRenderer::Describe(ComponentType<MeshRenderer>& type) {
  type.Field("primitive", &MeshRenderer::primitive)
      .Field<std::vector<MaterialRef>>("materials", &MeshRenderer::materials);
}

// Here too materials is given its field type explicitly. Each entry of pieces is parsed by
// FieldCodec<SkinnedPiece>, which insists on a bone index of 0 or more.
void SkinnedMeshRenderer::Describe(ComponentType<SkinnedMeshRenderer>& type) {
  type.Field<std::vector<MaterialRef>>("materials", &SkinnedMeshRenderer::materials)
      .Field("bones", &SkinnedMeshRenderer::bones)
      .Field("rootBone", &SkinnedMeshRenderer::rootBone)
      .Field("pieces", &SkinnedMeshRenderer::pieces);
}

// The strings are separate from the C++ names: renaming a member does not change what content must
// write, while changing a string breaks content that uses the old one.
void Camera::Describe(ComponentType<Camera>& type) {
  type.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClip", &Camera::nearClip)
      .Field("farClip", &Camera::farClip)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("clearColor", &Camera::clearColor)
      .Field("depth", &Camera::depth);
}

// Every public data member of the line is described, so a line can be authored fully in content. A
// member added to the class stays out of reach of content until it gets a Field call here.
void LineRenderer::Describe(ComponentType<LineRenderer>& type) {
  type.Field("positions", &LineRenderer::positions)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("width", &LineRenderer::width)
      .Field("color", &LineRenderer::color)
      .Field("dashLength", &LineRenderer::dashLength)
      .Field("gapLength", &LineRenderer::gapLength)
      .Field("dashSpeed", &LineRenderer::dashSpeed)
      .Field("outlineWidth", &LineRenderer::outlineWidth)
      .Field("outlineColor", &LineRenderer::outlineColor)
      .Field("endMarkerRadius", &LineRenderer::endMarkerRadius);
}

// This width is in screen pixels, unlike the widths of LineRenderer and MotionTrail, which are in
// world units.
void OutlineHighlight::Describe(ComponentType<OutlineHighlight>& type) {
  type.Field("color", &OutlineHighlight::color).Field("width", &OutlineHighlight::width);
}

// The recorded points are left out because they are run-time state: LateUpdate fills them and
// disabling the component clears them.
void MotionTrail::Describe(ComponentType<MotionTrail>& type) {
  type.Field("time", &MotionTrail::time)
      .Field("width", &MotionTrail::width)
      .Field("startColor", &MotionTrail::startColor)
      .Field("endColor", &MotionTrail::endColor)
      .Field("minVertexDistance", &MotionTrail::minVertexDistance);
}

// Only settings are described; the live particles and the cycle and playing state belong to the
// running system, and playOnAwake is how content asks for a start. The FloatRange settings accept
// a plain number or [min, max]. startColor and startColors can both be written, but a startColors
// list that is not empty wins.
void ParticleSystem::Describe(ComponentType<ParticleSystem>& type) {
  type.Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("startColors", &ParticleSystem::startColors)
      .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("endSizeMultiplier", &ParticleSystem::endSizeMultiplier)
      .Field("startRotation", &ParticleSystem::startRotation)
      .Field("rotationSpeed", &ParticleSystem::rotationSpeed)
      .Field("look", &ParticleSystem::look)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("emissionRate", &ParticleSystem::emissionRate)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("shape", &ParticleSystem::shape)
      .Field("shapeAngle", &ParticleSystem::shapeAngle)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("simulationSpace", &ParticleSystem::simulationSpace)
      .Field("maxParticles", &ParticleSystem::maxParticles);
}

}  // namespace engine
