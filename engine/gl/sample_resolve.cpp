#include "engine/gl/sample_resolve.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {

namespace {

#ifndef __EMSCRIPTEN__
// One triangle that covers the whole viewport, made from the vertex's index.
const char* const kResolveVertexShader = R"(#version 330 core
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The mean of the pixel's samples, summed in order and then scaled, as a
// resolving blit averages them. The count is a constant of the source, so
// that the driver unrolls the loop: read from a uniform, it cost the
// software rasteriser about a twentieth more processor time a frame.
std::string ResolveFragmentShader(int samples) {
  return "#version 330 core\nconst int kSamples = " + std::to_string(samples) + ";\n" + R"(
uniform sampler2DMS uFrame;
out vec4 fragColor;
void main() {
  ivec2 pixel = ivec2(gl_FragCoord.xy);
  vec4 sum = vec4(0.0);
  for (int i = 0; i < kSamples; ++i) sum += texelFetch(uFrame, pixel, i);
  fragColor = sum * (1.0 / float(kSamples));
}
)";
}
#endif

}  // namespace

int SampleResolve::SamplesFor(int asked) {
  if (asked < 2) return 0;
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
#ifndef __EMSCRIPTEN__
  GLint textures = 0;
  glGetIntegerv(GL_MAX_COLOR_TEXTURE_SAMPLES, &textures);
  most = std::min(most, textures);
#endif
  return most > 1 ? std::min(asked, static_cast<int>(most)) : 0;
}

#ifndef __EMSCRIPTEN__
std::unique_ptr<SampleResolve> SampleResolve::Create(int samples, std::string& error) {
  std::unique_ptr<SampleResolve> resolve(new SampleResolve());
  if (samples > 1 && !resolve->BuildShader(samples, error)) return nullptr;
  glGenVertexArrays(1, &resolve->emptyArray_);
  return resolve;
}

SampleResolve::~SampleResolve() {
  if (emptyArray_) glDeleteVertexArrays(1, &emptyArray_);
}

bool SampleResolve::BuildShader(int samples, std::string& error) {
  const std::string fragment = ResolveFragmentShader(samples);
  std::unique_ptr<ShaderProgram> shader =
      ShaderProgram::Build("sample resolve", kResolveVertexShader, fragment.c_str(), error);
  if (!shader) return false;
  shader->Use();
  SetUniform(shader->Uniform("uFrame"), 0);
  shader_ = std::move(shader);
  shaderSamples_ = samples;
  return true;
}

GLuint SampleResolve::AttachColor(glm::ivec2 size, int samples) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, texture);
  // Fixed sample locations: the depth beside it is a renderbuffer, and the
  // two may share a framebuffer only so.
  glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, GL_RGBA8, size.x, size.y, GL_TRUE);
  glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, texture, 0);
  return texture;
}

void SampleResolve::ReleaseColor(GLuint color) { glDeleteTextures(1, &color); }

void SampleResolve::Resolve(GLuint /*from*/, GLuint color, int samples, GLuint into, glm::ivec2 size) {
  glBindFramebuffer(GL_FRAMEBUFFER, into);
  if (samples != shaderSamples_) {
    if (std::string error; !BuildShader(samples, error)) {
      Log::Error("cannot resolve a frame of " + std::to_string(samples) + " samples a pixel: " + error);
      return;
    }
  }
  glViewport(0, 0, size.x, size.y);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  shader_->Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, color);
  glBindVertexArray(emptyArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
}
#else
std::unique_ptr<SampleResolve> SampleResolve::Create(int /*samples*/, std::string& /*error*/) {
  return std::unique_ptr<SampleResolve>(new SampleResolve());
}

SampleResolve::~SampleResolve() = default;

GLuint SampleResolve::AttachColor(glm::ivec2 size, int samples) {
  GLuint renderbuffer = 0;
  glGenRenderbuffers(1, &renderbuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
  return renderbuffer;
}

void SampleResolve::ReleaseColor(GLuint color) { glDeleteRenderbuffers(1, &color); }

void SampleResolve::Resolve(GLuint from, GLuint /*color*/, int /*samples*/, GLuint into, glm::ivec2 size) {
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
  glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, into);
}
#endif

}  // namespace engine
