/*
 * Turns a pair of GLSL sources into a linked program and answers uniform lookups from a table.
 * Build compiles both stages through Compile, links them and hands the program to the private
 * constructor, which reads the active uniforms once; Uniform then searches that table without
 * calling GL. A failed stage or link leaves its message in the caller's error string, frees the GL
 * objects made so far and gives null.
 */
#include "engine/gl/shader_program.h"

#include <algorithm>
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
  // The version line must be the very first characters: a source that opens with a newline or a
  // comment goes through unchanged. The web header ends without a newline because the one after
  // the desktop line is kept.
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
  // At least one zero byte, so that an object without a log still gives an empty string.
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
  // Held in a local because `lines` points into it until glShaderSource has copied the text.
  const std::string text = ForThisGl(source);
  const char* lines = text.c_str();
  glShaderSource(shader, 1, &lines, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  // The log goes with the shader, so it is read before the delete.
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
  // Attached shaders are only marked here; GL frees them together with the program, so a failed
  // link needs no further clean-up of the stages.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = "shader '" + name + "' does not link: " + InfoLog(program, true);
    glDeleteProgram(program);
    return nullptr;
  }
  // std::make_unique could not reach the private constructor.
  return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

ShaderProgram::ShaderProgram(GLuint program) : program_(program) {
  GLint count = 0;
  GLint longest = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
  glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
  std::vector<char> name(static_cast<std::size_t>(std::max(longest, 1)), '\0');
  for (GLint i = 0; i < count; ++i) {
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = GL_NONE;
    glGetActiveUniform(program, static_cast<GLuint>(i), longest, &length, &size, &type, name.data());
    std::string active(name.data(), static_cast<std::size_t>(length));
    const GLint location = glGetUniformLocation(program, active.c_str());
    if (location < 0) continue;  // a member of a uniform block
    // An array is listed as its first element; it is asked for by its bare name.
    constexpr std::string_view kFirstElement = "[0]";
    // "uBones[0]" is stored twice with one location, as "uBones" and as "uBones[0]".
    if (active.size() > kFirstElement.size() && active.ends_with(kFirstElement)) {
      uniforms_.emplace_back(active.substr(0, active.size() - kFirstElement.size()), location);
    }
    // Moved from last, since the bare name above is cut out of the same string.
    uniforms_.emplace_back(std::move(active), location);
  }
}

// The glUniform calls ignore location -1, so a caller may set a uniform the program lacks without
// checking first.
GLint ShaderProgram::Uniform(const char* name) const {
  for (const auto& [uniformName, location] : uniforms_) {
    if (uniformName == name) return location;
  }
  return -1;
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

}  // namespace engine
