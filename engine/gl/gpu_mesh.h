// A mesh in GPU buffers, drawn many times in one call with per-instance
// attributes (MeshInstance) read from a shared instance buffer.
//
// Attribute locations: 0 position, 1 normal, 2 outline normal, 3..6 the
// model matrix's columns, 7 color, 8 emission, 9 surface.
#pragma once

#include <cstddef>

#include "engine/gl/gl_api.h"
#include "engine/gl/primitive_meshes.h"

namespace engine {

class GpuMesh {
 public:
  explicit GpuMesh(const MeshData& data);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  // Draws `count` instances whose MeshInstance records start `byteOffset`
  // bytes into `instanceBuffer`.
  void DrawInstanced(GLuint instanceBuffer, std::size_t byteOffset, int count) const;

 private:
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  GLsizei indexCount_ = 0;
};

}  // namespace engine
