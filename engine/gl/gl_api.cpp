#include "engine/gl/gl_api.h"

namespace engine {

#ifdef __EMSCRIPTEN__
bool LoadGlFunctions(std::string& /*error*/) { return true; }
#else
bool LoadGlFunctions(std::string& error) {
  glewExperimental = GL_TRUE;  // core profiles need it to load everything
  const GLenum result = glewInit();
  // Without an X display (SDL's offscreen driver on EGL) GLEW reports it
  // found no GLX display, yet the GL functions themselves did load.
  if (result != GLEW_OK && result != GLEW_ERROR_NO_GLX_DISPLAY) {
    error = std::string("cannot load OpenGL functions: ") + reinterpret_cast<const char*>(glewGetErrorString(result));
    return false;
  }
  glGetError();  // glewInit may leave an error behind on core contexts
  if (!glGenVertexArrays || !glDrawElementsInstanced) {
    error = "the OpenGL context lacks version 3.3 functions";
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
