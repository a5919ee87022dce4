/*
 * Compares the uniform locations that ShaderProgram reports with those the driver gives for the
 * same program. The fixture opens a hidden window first, because GL calls need a context, then
 * builds the program and puts it in use. Where no context can be made, the tests are skipped.
 */
#include "engine/gl/shader_program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/gl/gl_api.h"
#include "engine/window/window.h"

namespace engine {
namespace {

const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
uniform vec2 uOffsets[3];
void main() { gl_Position = uViewProjection * vec4(aPosition.xy + uOffsets[2], aPosition.z, 1.0); }
)";

const char* const kFragment = R"(#version 330 core
uniform vec4 uColor;
uniform float uUnused;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

class ShaderProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    WindowOptions options;
    options.width = 16;
    options.height = 16;
    options.hidden = true;
    window_ = Window::Open(options, error);
    if (!window_) GTEST_SKIP() << "no GL context can be made here: " << error;
    ASSERT_TRUE(CheckGlContext(error)) << error;
    program_ = ShaderProgram::Build("test", kVertex, kFragment, error);
    ASSERT_NE(program_, nullptr) << error;
    program_->Use();
    // Use() has to come first, since this query returns the program currently in use.
    glGetIntegerv(GL_CURRENT_PROGRAM, &name_);
  }

  std::unique_ptr<Window> window_;
  // Declared after window_ and so destroyed before it, while the window is still open.
  std::unique_ptr<ShaderProgram> program_;
  GLint name_ = 0;  // the program's GL name, to ask the driver directly
};

TEST_F(ShaderProgramTest, UniformsAreFoundWhereTheDriverPutsThem) {
  // An array by its bare name or as its first element, as the driver takes it.
  for (const char* name : {"uViewProjection", "uColor", "uOffsets", "uOffsets[0]"}) {
    const GLint expected = glGetUniformLocation(static_cast<GLuint>(name_), name);
    // Without this check, two answers of -1 would compare as equal and hide a name neither side
    // found.
    ASSERT_GE(expected, 0) << name;
    EXPECT_EQ(program_->Uniform(name), expected) << name;
  }
}

TEST_F(ShaderProgramTest, UnknownAndRemovedUniformsHaveNoLocation) {
  EXPECT_EQ(program_->Uniform("uMissing"), -1);
  EXPECT_EQ(program_->Uniform("uUnused"), -1);  // the compiler drops a uniform nothing reads
  EXPECT_EQ(program_->Uniform(""), -1);
}

}  // namespace
}  // namespace engine
