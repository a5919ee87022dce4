// The OpenGL functions: OpenGL 3.3 core on the desktop, called straight
// into the system's libGL, which hands each call to the current context's
// driver; WebGL 2 (OpenGL ES 3.0) in the browser, where the context brings
// them. A loader (GLEW) asked the driver for each of its ~2800 functions at
// every start, a few milliseconds, for the hundred the renderer calls.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif

#include <cstddef>
#include <string>

namespace engine {

// Whether the current context gives what the renderer needs (OpenGL 3.3 or
// WebGL 2); false with `error` set when it does not.
bool CheckGlContext(std::string& error);

// A byte offset into the bound buffer, as the attribute calls take it.
inline const void* ByteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Enables the float attribute at `location` of the bound vertex array:
// `components` floats at `offset` bytes into each `stride`-byte vertex of
// the bound array buffer.
void FloatAttribute(GLuint location, GLint components, GLsizei stride, std::size_t offset);

}  // namespace engine
