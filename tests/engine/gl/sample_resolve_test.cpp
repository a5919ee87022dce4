#include "engine/gl/sample_resolve.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/gl/frame_target.h"
#include "engine/gl/gl_api.h"
#include "engine/gl/shader_program.h"
#include "engine/window/window.h"

namespace engine {
namespace {

constexpr glm::ivec2 kSize{16, 16};

const char* const kCoverVertex = R"(#version 330 core
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kCoverFragment = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(0.8, 0.4, 0.2, 1.0); }
)";

class SampleResolveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    WindowOptions options;
    options.width = kSize.x;
    options.height = kSize.y;
    options.hidden = true;
    window_ = Window::Open(options, error);
    if (!window_) GTEST_SKIP() << "no GL context can be made here: " << error;
    ASSERT_TRUE(CheckGlContext(error)) << error;
    if (SampleResolve::SamplesFor(4) != 4) GTEST_SKIP() << "this driver has no 4 x multisampling";
    cover_ = ShaderProgram::Build("cover", kCoverVertex, kCoverFragment, error);
    ASSERT_NE(cover_, nullptr) << error;
    glGenVertexArrays(1, &emptyArray_);
  }
  void TearDown() override {
    if (emptyArray_) glDeleteVertexArrays(1, &emptyArray_);
  }

  // Fills the bound multisampled frame with black, then the colour into
  // the first two of each pixel's four samples only.
  void DrawHalfTheSamples() {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SAMPLE_MASK);
    glSampleMaski(0, 0x3);
    cover_->Use();
    glBindVertexArray(emptyArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDisable(GL_SAMPLE_MASK);
  }

  // The framebuffer `from`'s pixels, RGBA rows from the bottom up, as a
  // resolving blit into a plain framebuffer leaves them.
  static std::vector<unsigned char> BlitResolved(GLuint from) {
    GLuint framebuffer = 0;
    GLuint color = 0;
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kSize.x, kSize.y);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBlitFramebuffer(0, 0, kSize.x, kSize.y, 0, 0, kSize.x, kSize.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    std::vector<unsigned char> rgba(static_cast<std::size_t>(kSize.x * kSize.y * 4));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kSize.x, kSize.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &color);
    return rgba;
  }

  std::unique_ptr<Window> window_;
  std::unique_ptr<ShaderProgram> cover_;
  GLuint emptyArray_ = 0;
};

// Made for no multisampling at all, the resolve builds its shader for the
// frame's four samples when first asked to resolve one.
TEST_F(SampleResolveTest, EachPixelBecomesTheMeanOfItsSamplesAsAResolvingBlitGivesIt) {
  std::string error;
  std::unique_ptr<SampleResolve> resolve = SampleResolve::Create(0, error);
  ASSERT_NE(resolve, nullptr) << error;
  FrameTarget target;
  target.Bind(kSize, 4);
  ASSERT_EQ(target.Samples(), 4);
  GLint multisampled = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &multisampled);
  DrawHalfTheSamples();

  target.Resolve(*resolve);
  int width = 0;
  int height = 0;
  std::vector<unsigned char> resolved;
  ASSERT_TRUE(target.ReadPixels(width, height, resolved));
  ASSERT_EQ(glm::ivec2(width, height), kSize);
  for (std::size_t pixel = 0; pixel < resolved.size(); pixel += 4) {
    EXPECT_NEAR(resolved[pixel + 0], 0.4 * 255, 1.0) << pixel / 4;
    EXPECT_NEAR(resolved[pixel + 1], 0.2 * 255, 1.0) << pixel / 4;
    EXPECT_NEAR(resolved[pixel + 2], 0.1 * 255, 1.0) << pixel / 4;
  }
  // Rows come top first from the target and bottom first from the blit;
  // every row is alike, so the two compare as they are.
  const std::vector<unsigned char> blitted = BlitResolved(static_cast<GLuint>(multisampled));
  for (std::size_t pixel = 0; pixel < resolved.size(); pixel += 4) {
    for (std::size_t channel = 0; channel < 3; ++channel) {
      ASSERT_EQ(resolved[pixel + channel], blitted[pixel + channel]) << pixel / 4 << " channel " << channel;
    }
  }
}

}  // namespace
}  // namespace engine
