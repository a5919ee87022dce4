/*
 * Draws the frame's shapes from a single instance buffer shared by the shadow, lit and outline
 * passes. Upload has to run first: it packs the opaque, translucent and outlined lists one after
 * another and records where each shape's run begins. The later calls combine those offsets with
 * the sizes of the lists they are given, so they need the same, unchanged lists. CastShadows also
 * leaves behind whether the shadow map holds anything, which the lit passes check before they
 * sample it.
 */
#include "engine/gl/mesh_pass.h"

#include "engine/gl/mesh_shaders.h"

namespace engine {

namespace {

std::size_t InstanceBytes(const InstanceLists& lists) {
  std::size_t bytes = 0;
  for (const auto& list : lists) bytes += list.size() * sizeof(MeshInstance);
  return bytes;
}

// `cursor` carries on from one call to the next, so successive lists are packed without gaps. If
// shape 0 has two instances and shape 1 none, shapes 1 and 2 both get the offset just after those
// two. The target buffer must already be bound to GL_ARRAY_BUFFER.
void UploadLists(const InstanceLists& lists, std::size_t& cursor,
                 std::array<std::size_t, kPrimitiveShapeCount>& offsets) {
  for (int shape = 0; shape < kPrimitiveShapeCount; ++shape) {
    const auto& list = lists[shape];
    offsets[shape] = cursor;
    const std::size_t bytes = list.size() * sizeof(MeshInstance);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(cursor), static_cast<GLsizeiptr>(bytes), list.data());
    cursor += bytes;
  }
}

bool AnyInstances(const InstanceLists& lists) {
  for (const auto& list : lists) {
    if (!list.empty()) return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<MeshPass> MeshPass::Create(std::string& error) {
  std::unique_ptr<MeshPass> pass(new MeshPass());
  pass->lit_ = ShaderProgram::Build("lit", kLitVertexShader, kLitFragmentShader, error);
  pass->depth_ = ShaderProgram::Build("shadow depth", kDepthVertexShader, kDepthFragmentShader, error);
  pass->outline_ = ShaderProgram::Build("outline", kOutlineVertexShader, kFlatFragmentShader, error);
  // The early return destroys the half-built pass, whose buffer name is still 0; glDeleteBuffers
  // ignores that.
  if (!pass->lit_ || !pass->depth_ || !pass->outline_) return nullptr;
  for (int shape = 0; shape < kPrimitiveShapeCount; ++shape) {
    pass->meshes_[shape] = std::make_unique<GpuMesh>(BuildPrimitiveMesh(static_cast<PrimitiveShape>(shape)));
    pass->shadowMeshes_[shape] =
        std::make_unique<GpuMesh>(BuildPrimitiveMesh(static_cast<PrimitiveShape>(shape), kCoarseDetail));
  }
  glGenBuffers(1, &pass->instanceBuffer_);
  return pass;
}

MeshPass::~MeshPass() { glDeleteBuffers(1, &instanceBuffer_); }

void MeshPass::Upload(const engine::DrawLists& lists) {
  const std::size_t bytes = InstanceBytes(lists.opaque) + InstanceBytes(lists.translucent) + InstanceBytes(lists.outlined);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Orphaning the old storage lets the driver keep drawing from it while
  // this frame's instances are written.
  if (bytes > instanceCapacity_) instanceCapacity_ = bytes * 3 / 2 + sizeof(MeshInstance) * 64;
  // Runs on every upload, even when the capacity is unchanged, because passing null data is what
  // detaches the old storage. The capacity never shrinks and grows with slack: a need of 100
  // instances makes room for 150 + 64 = 214.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  std::size_t cursor = 0;
  UploadLists(lists.opaque, cursor, opaqueOffsets_);
  UploadLists(lists.translucent, cursor, translucentOffsets_);
  UploadLists(lists.outlined, cursor, outlinedOffsets_);
}

// The offsets must be those Upload recorded for this same list. Shapes without instances cost no
// draw call, as DrawInstanced returns on a count of 0.
void MeshPass::DrawInstances(const Meshes& meshes, const InstanceLists& lists,
                             const std::array<std::size_t, kPrimitiveShapeCount>& offsets) const {
  for (int shape = 0; shape < kPrimitiveShapeCount; ++shape) {
    meshes[shape]->DrawInstanced(instanceBuffer_, offsets[shape], static_cast<int>(lists[shape].size()));
  }
}

bool MeshPass::CastShadows(const engine::DrawLists& lists, ShadowMap& shadows, const LightSettings& light) {
  // The casters only fit the light's view; the geometry drawn below comes from the opaque list.
  // When the fit fails, the map is left undrawn and the stored flag keeps SetLighting from using
  // it.
  shadowsCast_ = shadows.Fit(lists.casters, light.direction);
  if (!shadowsCast_) return false;
  shadows.BeginCasting();
  depth_->Use();
  SetUniform(depth_->Uniform("uViewProjection"), shadows.LightViewProjection());
  // Casting with the back faces keeps lit front faces from shadowing
  // themselves. The light's view is right-handed, unlike the cameras', so
  // outward faces wind counter-clockwise in it.
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glCullFace(GL_FRONT);
  DrawInstances(shadowMeshes_, lists.opaque, opaqueOffsets_);
  // Puts back the winding and culling that the camera passes rely on: they enable culling but do
  // not choose the front face themselves.
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  return true;
}

void MeshPass::SetLighting(const FrameView& view, const LightSettings& light, const ShadowMap* shadows) const {
  lit_->Use();
  SetUniform(lit_->Uniform("uViewProjection"), view.viewProjection);
  SetUniform(lit_->Uniform("uCameraPosition"), view.cameraPosition);
  SetUniform(lit_->Uniform("uLightDirection"), light.direction);
  SetUniform(lit_->Uniform("uLightColor"), light.color);
  SetUniform(lit_->Uniform("uSkyColor"), light.skyColor);
  SetUniform(lit_->Uniform("uGroundColor"), light.groundColor);
  SetUniform(lit_->Uniform("uShadowFloor"), light.shadowFloor);
  // Both conditions matter: the caller may pass no map, and a map that nothing was cast into this
  // time must not be sampled.
  const bool useShadows = shadows && shadowsCast_;
  SetUniform(lit_->Uniform("uShadowsOn"), useShadows ? 1 : 0);
  // The sampler takes the number of a texture unit, not a texture name; 0 matches GL_TEXTURE0
  // below.
  SetUniform(lit_->Uniform("uShadowMap"), 0);
  if (useShadows) {
    SetUniform(lit_->Uniform("uShadowFromWorld"), shadows->ShadowFromWorld());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadows->Texture());
  }
}

void MeshPass::DrawOpaque(const engine::DrawLists& lists, const FrameView& view, const LightSettings& light,
                          const ShadowMap* shadows) {
  if (!AnyInstances(lists.opaque)) return;
  SetLighting(view, light, shadows);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  DrawInstances(meshes_, lists.opaque, opaqueOffsets_);
}

void MeshPass::DrawTranslucent(const engine::DrawLists& lists, const FrameView& view, const LightSettings& light,
                               const ShadowMap* shadows) {
  if (!AnyInstances(lists.translucent)) return;
  SetLighting(view, light, shadows);
  glEnable(GL_DEPTH_TEST);
  // Translucent surfaces are tested against the depth of the opaque ones but write none, so one
  // does not hide another drawn after it.
  glDepthMask(GL_FALSE);
  glEnable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  DrawInstances(meshes_, lists.translucent, translucentOffsets_);
  // Has to be turned on again, since glClear leaves the depth buffer untouched while the mask is
  // off.
  glDepthMask(GL_TRUE);
}

void MeshPass::DrawOutlines(const engine::DrawLists& lists, const FrameView& view) {
  if (!AnyInstances(lists.outlined)) return;
  outline_->Use();
  SetUniform(outline_->Uniform("uViewProjection"), view.viewProjection);
  SetUniform(outline_->Uniform("uViewportPixels"), view.viewportPixels);
  // Without the depth test, a highlighted shape is outlined even where something stands in front
  // of it.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_STENCIL_TEST);
  // Marks left by an earlier call would cut holes in these outlines.
  glClear(GL_STENCIL_BUFFER_BIT);
  // 1: the shapes themselves mark the stencil, drawing no color.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glStencilFunc(GL_ALWAYS, 1, 0xFF);
  // The third operation applies here: with the depth test off, each covered pixel passes and takes
  // the reference value 1.
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  SetUniform(outline_->Uniform("uInflate"), 0);
  DrawInstances(meshes_, lists.outlined, outlinedOffsets_);
  // 2: the inflated hulls paint only around the marks.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // All the shapes share the mark 1, so where highlighted shapes overlap on the screen the outline
  // runs around the group, not between them.
  glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  SetUniform(outline_->Uniform("uInflate"), 1);
  DrawInstances(meshes_, lists.outlined, outlinedOffsets_);
  // Left on, the stencil test would go on masking whatever is drawn next.
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace engine
