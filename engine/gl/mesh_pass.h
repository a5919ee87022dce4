// Draws the frame's shapes: shadow casting, lit opaque and translucent
// surfaces, and outlines around highlighted shapes. All instances of one
// shape go to the GPU in one instanced call.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/gl/draw_lists.h"
#include "engine/gl/frame_view.h"
#include "engine/gl/gpu_mesh.h"
#include "engine/gl/light_settings.h"
#include "engine/gl/shader_program.h"
#include "engine/gl/shadow_map.h"

namespace engine {

class MeshPass {
 public:
  // Null with `error` set when a shader fails to build.
  static std::unique_ptr<MeshPass> Create(std::string& error);
  ~MeshPass();

  // Sends the frame's instances to the GPU; once a frame, before drawing.
  void Upload(const DrawLists& lists);
  // Renders the opaque shapes into the shadow map; false when nothing casts.
  bool CastShadows(const DrawLists& lists, ShadowMap& shadows, const LightSettings& light);
  void DrawOpaque(const DrawLists& lists, const FrameView& view, const LightSettings& light,
                  const ShadowMap* shadows);
  void DrawTranslucent(const DrawLists& lists, const FrameView& view, const LightSettings& light,
                       const ShadowMap* shadows);
  // Rings of the outline color around every highlighted shape, drawn over
  // the scene: the shapes mark the stencil, then their inflated hulls paint
  // only outside the marks.
  void DrawOutlines(const DrawLists& lists, const FrameView& view);

 private:
  using Meshes = std::array<std::unique_ptr<GpuMesh>, kPrimitiveShapeCount>;

  MeshPass() = default;
  void DrawInstances(const Meshes& meshes, const InstanceLists& lists,
                     const std::array<std::size_t, kPrimitiveShapeCount>& offsets) const;
  void SetLighting(const FrameView& view, const LightSettings& light, const ShadowMap* shadows) const;

  Meshes meshes_;
  Meshes shadowMeshes_;  // coarser: the shadow map needs only silhouettes
  std::unique_ptr<ShaderProgram> lit_;
  std::unique_ptr<ShaderProgram> depth_;
  std::unique_ptr<ShaderProgram> outline_;
  GLuint instanceBuffer_ = 0;
  std::size_t instanceCapacity_ = 0;  // bytes
  // Byte offsets of each list in the instance buffer this frame.
  std::array<std::size_t, kPrimitiveShapeCount> opaqueOffsets_{};
  std::array<std::size_t, kPrimitiveShapeCount> translucentOffsets_{};
  std::array<std::size_t, kPrimitiveShapeCount> outlinedOffsets_{};
  bool shadowsCast_ = false;
};

}  // namespace engine
