#include "engine/gl/shader_program.h"

#include <string_view>
#include <vector>

namespace engine {

namespace {

// The shaders are written in GLSL 3.30 core. WebGL 2 takes GLSL ES 3.00,
// which differs in its version line and in needing default precisions, so
// in the browser the one line is swapped for those.
std::string ForThisGl(const char* source) {
#ifdef __EMSCRIPTEN__
  constexpr std::string_view kDesktopVersion = "#version 330 core";
  constexpr std::string_view kWebHeader =
      "#version 300 es\n"
      "precision highp float;\n"
      "precision highp int;\n"
      "precision highp sampler2D;\n"
      "precision highp sampler2DShadow;";
  const std::string_view text(source);
  if (text.substr(0, kDesktopVersion.size()) == kDesktopVersion) {
    return std::string(kWebHeader) + std::string(text.substr(kDesktopVersion.size()));
  }
#endif
  return source;
}

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  return text.data();
}

GLuint Compile(GLenum stage, const char* source, const std::string& what, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  const std::string text = ForThisGl(source);
  const char* lines = text.c_str();
  glShaderSource(shader, 1, &lines, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  error = what + ": " + InfoLog(shader, false);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Build(const std::string& name, const char* vertexSource,
                                                    const char* fragmentSource, std::string& error) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, "shader '" + name + "' vertex stage", error);
  if (!vertex) return nullptr;
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, "shader '" + name + "' fragment stage", error);
  if (!fragment) {
    glDeleteShader(vertex);
    return nullptr;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = "shader '" + name + "' does not link: " + InfoLog(program, true);
    glDeleteProgram(program);
    return nullptr;
  }
  return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

}  // namespace engine
