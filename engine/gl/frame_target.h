// The frame is drawn into an offscreen target the size of the drawable and
// then copied to the window. The target keeps the last frame after the
// window's buffers were swapped, so a screenshot can read it at any time.
//
// With multisampling (anti-aliasing) the frame is drawn into a target of
// several samples a pixel, then resolved into a plain one, which the window
// and screenshots read.
//
// The frame may instead end in the window's own buffer (BindWindow): drawn
// straight into it or, multisampled, resolved straight into it. That saves
// the copy to the window, which for a software rasteriser is a pass over
// every pixel of the frame, but the frame is readable only until the
// window's buffers are swapped.
#pragma once

#include <vector>

#include "engine/gl/gl_api.h"
#include "engine/gl/sample_resolve.h"
#include "engine/math/math.h"

namespace engine {

class FrameTarget {
 public:
  FrameTarget() = default;
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  // Makes the target `pixels` big with `samples` samples a pixel (0 or 1:
  // no multisampling; more than the driver offers: its most), reallocating
  // only on a change, and binds it for drawing.
  void Bind(glm::ivec2 pixels, int samples);
  // Makes the window's own framebuffer, `pixels` big, the target and binds
  // the frame for drawing: the window's framebuffer itself or, with
  // `samples` above 1, buffers of that many samples a pixel (depth and
  // stencil included) that Resolve resolves into it. Buffers of its own are
  // made only on a change.
  void BindWindow(glm::ivec2 pixels, int samples = 0);
  // The target is the window's own framebuffer.
  bool IsWindow() const { return window_; }
  // Ends the frame's drawing: a multisampled frame is resolved, by
  // `resolve`, into the plain target that the window and screenshots read
  // (for a window target, the window's own framebuffer), which is left
  // bound.
  void Resolve(SampleResolve& resolve) const;
  // Copies the frame to the window's own framebuffer (nothing to do when
  // that is the target).
  void PresentToWindow() const;
  // Draws the (resolved) frame stretched over the `width` × `height` pixels
  // at `x`, `y` of `target`'s frame, filtered bilinearly; leaves `target`
  // bound for drawing.
  void StretchOnto(const FrameTarget& target, int x, int y, int width, int height) const;
  // The last frame as RGBA, rows from the top down; false before the first.
  // For the window's framebuffer: what its back buffer holds.
  bool ReadPixels(int& width, int& height, std::vector<unsigned char>& rgba) const;
  glm::ivec2 Size() const { return size_; }
  // Samples a pixel of the drawing target: 0 without multisampling.
  int Samples() const { return samples_; }

 private:
  struct Buffers {
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depthStencil = 0;
    bool multisampled = false;  // the colour is SampleResolve's, not a plain renderbuffer
  };
  static Buffers MakeBuffers(glm::ivec2 size, int samples, bool depth);
  // 0, the window's, for a window target.
  GLuint DrawnFramebuffer() const { return samples_ > 0 ? multisampled_.framebuffer : resolved_.framebuffer; }
  static void ReleaseBuffers(Buffers& buffers);
  void Release();
  // Asks for `samples` a pixel (0 or 1: none): samples_ becomes what the
  // driver gives, at most its most.
  void ChooseSamples(int samples);

  glm::ivec2 size_{0};
  int samples_ = 0;
  int askedSamples_ = 0;
  bool window_ = false;  // the frame ends in the window's framebuffer (0), with no resolved buffers of its own
  Buffers resolved_;      // single-sampled: what is shown and read; none (0: the window's) for a window target
  Buffers multisampled_;  // drawn into when samples_ > 0
};

}  // namespace engine
