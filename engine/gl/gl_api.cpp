#include "engine/gl/gl_api.h"

namespace engine {

#ifdef __EMSCRIPTEN__
bool CheckGlContext(std::string& /*error*/) { return true; }  // a page's context is WebGL 2 or none
#else
bool CheckGlContext(std::string& error) {
  GLint major = 0;
  GLint minor = 0;
  // Asked of a context older than 3.0, these leave the zeros and an error.
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  while (glGetError() != GL_NO_ERROR) {
  }
  if (major * 10 + minor < 33) {
    error = "the OpenGL context is version " + std::to_string(major) + "." + std::to_string(minor) +
            "; the renderer needs 3.3";
    return false;
  }
  return true;
}
#endif

void FloatAttribute(GLuint location, GLint components, GLsizei stride, std::size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride, ByteOffset(offset));
}

}  // namespace engine
