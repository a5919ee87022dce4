// The OpenGL functions: OpenGL 3.3 core loaded through GLEW on the desktop,
// WebGL 2 (OpenGL ES 3.0) in the browser, where the context brings them.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <GL/glew.h>
#endif

#include <cstddef>
#include <string>

namespace engine {

// Loads the GL functions for the current context; false with `error` set
// when the context cannot give what the renderer needs.
bool LoadGlFunctions(std::string& error);

// A byte offset into the bound buffer, as the attribute calls take it.
inline const void* ByteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Enables the float attribute at `location` of the bound vertex array:
// `components` floats at `offset` bytes into each `stride`-byte vertex of
// the bound array buffer.
void FloatAttribute(GLuint location, GLint components, GLsizei stride, std::size_t offset);

}  // namespace engine
