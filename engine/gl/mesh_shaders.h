// GLSL of the shape passes: lit and shadowed surfaces, shadow casting, and
// the outline hull. Attribute locations are those of GpuMesh.
#pragma once

namespace engine {

extern const char* const kLitVertexShader;
extern const char* const kLitFragmentShader;
extern const char* const kDepthVertexShader;
extern const char* const kDepthFragmentShader;
extern const char* const kOutlineVertexShader;
extern const char* const kFlatFragmentShader;

}  // namespace engine
