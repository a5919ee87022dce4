// A linked GLSL program with its uniforms looked up by name.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/gl/gl_api.h"
#include "engine/math/math.h"

namespace engine {

class ShaderProgram {
 public:
  // Compiles and links; null with `error` naming the program and the
  // compiler's message when either fails.
  static std::unique_ptr<ShaderProgram> Build(const std::string& name, const char* vertexSource,
                                              const char* fragmentSource, std::string& error);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const { glUseProgram(program_); }
  // -1 when the program has no such uniform (or the compiler removed it).
  // An array is found by its bare name or as "name[0]". Answered from the locations read once after linking: a question to the
  // driver would make Mesa's threaded dispatch finish every call queued
  // before it, and a frame asks a few dozen.
  GLint Uniform(const char* name) const;

 private:
  explicit ShaderProgram(GLuint program);
  GLuint program_;
  std::vector<std::pair<std::string, GLint>> uniforms_;  // every active uniform's name and location
};

inline void SetUniform(GLint location, const Mat4& value) { glUniformMatrix4fv(location, 1, GL_FALSE, &value[0][0]); }
inline void SetUniform(GLint location, const Vec4& value) { glUniform4fv(location, 1, &value[0]); }
inline void SetUniform(GLint location, const Vec3& value) { glUniform3fv(location, 1, &value[0]); }
inline void SetUniform(GLint location, const Vec2& value) { glUniform2fv(location, 1, &value[0]); }
inline void SetUniform(GLint location, float value) { glUniform1f(location, value); }
inline void SetUniform(GLint location, int value) { glUniform1i(location, value); }

}  // namespace engine
