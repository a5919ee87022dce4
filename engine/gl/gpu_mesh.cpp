/*
 * Keeps one indexed triangle mesh in static GPU buffers and draws it instanced. The constructor
 * records the per-vertex attributes and the index buffer in a vertex array once. The per-instance
 * attributes are enabled there too, but get their source only in DrawInstanced, because the
 * instance buffer and the offset into it change from call to call. The GL context must be current
 * for construction, drawing and destruction.
 */
#include "engine/gl/gpu_mesh.h"

#include "engine/gl/draw_lists.h"

namespace engine {

GpuMesh::GpuMesh(const MeshData& data) : indexCount_(static_cast<GLsizei>(data.indices.size())) {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  // The element buffer binding is stored in the vertex array, so it has to be made while that
  // array is bound. The GL_ARRAY_BUFFER binding is not stored; each attribute pointer captures it
  // when it is set.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(MeshVertex);
  FloatAttribute(0, 3, stride, offsetof(MeshVertex, position));
  FloatAttribute(1, 3, stride, offsetof(MeshVertex, normal));
  FloatAttribute(2, 3, stride, offsetof(MeshVertex, outlineNormal));
  // A divisor of 1 steps these attributes once per instance instead of once per vertex.
  for (GLuint location = 3; location <= 9; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
  }
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void GpuMesh::DrawInstanced(GLuint instanceBuffer, std::size_t byteOffset, int count) const {
  if (count <= 0) return;
  glBindVertexArray(vertexArray_);
  // Must be bound before the pointer calls below, which take their source from this binding.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  const GLsizei stride = sizeof(MeshInstance);
  // A mat4 attribute fills four consecutive locations, one column each: column 2 goes to location
  // 5, two Vec4s into the model matrix.
  for (GLuint column = 0; column < 4; ++column) {
    glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                          ByteOffset(byteOffset + offsetof(MeshInstance, model) + column * sizeof(Vec4)));
  }
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, ByteOffset(byteOffset + offsetof(MeshInstance, color)));
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, ByteOffset(byteOffset + offsetof(MeshInstance, emission)));
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, ByteOffset(byteOffset + offsetof(MeshInstance, surface)));
  glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace engine
