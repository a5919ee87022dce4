// The colour of a multisampled frame and its resolve: each pixel's samples
// averaged into a plain framebuffer.
//
// glBlitFramebuffer resolves too, but Mesa's software rasteriser draws that
// blit with shaders of its own, which it compiles afresh in every process:
// only an application's programs are kept in its shader cache. That compile
// cost 40 to 70 ms before the first anti-aliased frame. On desktop GL the
// samples are therefore kept in a multisample texture and averaged by a
// program of ours, which the driver's cache holds from the second start on.
// WebGL 2 has no multisample textures: in the browser the colour is a
// multisampled renderbuffer, and the blit resolves it.
#pragma once

#include <memory>
#include <string>

#include "engine/gl/gl_api.h"
#include "engine/gl/shader_program.h"
#include "engine/math/math.h"

namespace engine {

class SampleResolve {
 public:
  // Ready to resolve frames of `samples` samples a pixel (as SamplesFor
  // gives; 0 or 1: none), with the shader for them built now. Null with
  // `error` set when it cannot be.
  static std::unique_ptr<SampleResolve> Create(int samples, std::string& error);
  ~SampleResolve();
  SampleResolve(const SampleResolve&) = delete;
  SampleResolve& operator=(const SampleResolve&) = delete;

  // The samples a pixel that asking for `asked` gives here: at most the
  // driver's most for multisampled colour; 0 for `asked` below 2 or where
  // the driver has no multisampling.
  static int SamplesFor(int asked);
  // Makes colour of `samples` samples a pixel (at least 2), `size` big, the
  // bound framebuffer's first colour attachment; its name for ReleaseColor.
  static GLuint AttachColor(glm::ivec2 size, int samples);
  static void ReleaseColor(GLuint color);

  // Averages the `samples` samples of each pixel of the `size` big
  // framebuffer `from`, whose colour AttachColor made as `color`, into the
  // same pixels of framebuffer `into` (0: the window's), and leaves `into`
  // bound for drawing with the scissor test off; the depth and stencil
  // tests, blending and face culling may be left off too. Another count
  // than the one made for has its shader built first; should that fail,
  // the error is logged and the frame is not resolved.
  void Resolve(GLuint from, GLuint color, int samples, GLuint into, glm::ivec2 size);

 private:
  SampleResolve() = default;

#ifndef __EMSCRIPTEN__
  bool BuildShader(int samples, std::string& error);

  std::unique_ptr<ShaderProgram> shader_;
  int shaderSamples_ = 0;  // what shader_ averages
  GLuint emptyArray_ = 0;  // the resolve's triangle needs no attributes, but core GL needs a vertex array bound
#endif
};

}  // namespace engine
