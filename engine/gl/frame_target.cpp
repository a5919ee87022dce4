/*
 * Owns the framebuffers a frame is drawn into and moves the finished frame on to the window,
 * another target or memory. Bind or BindWindow comes first and picks the buffers, then drawing,
 * then Resolve, after which the resolved frame can be presented, stretched or read. A window
 * target leaves resolved_ zeroed, and since framebuffer 0 is the window's own, the same code
 * serves both kinds of target.
 */
#include "engine/gl/frame_target.h"

#include <cstring>

namespace engine {

FrameTarget::~FrameTarget() { Release(); }

FrameTarget::Buffers FrameTarget::MakeBuffers(glm::ivec2 size, int samples, bool depth) {
  Buffers buffers;
  glGenFramebuffers(1, &buffers.framebuffer);
  // Attachments go to the bound framebuffer, so it is bound before any are made.
  glBindFramebuffer(GL_FRAMEBUFFER, buffers.framebuffer);
  buffers.multisampled = samples > 0;
  if (buffers.multisampled) {
    buffers.color = SampleResolve::AttachColor(size, samples);
  } else {
    glGenRenderbuffers(1, &buffers.color);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers.color);
  }
  if (depth) {
    glGenRenderbuffers(1, &buffers.depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers.depthStencil);
    // With 0 samples this allocates plain single-sampled storage, so one call serves both cases.
    // The count has to match that of the color, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffers.depthStencil);
  }
  return buffers;
}

void FrameTarget::ReleaseBuffers(Buffers& buffers) {
  if (buffers.framebuffer) glDeleteFramebuffers(1, &buffers.framebuffer);
  if (buffers.color && buffers.multisampled) SampleResolve::ReleaseColor(buffers.color);
  if (buffers.color && !buffers.multisampled) glDeleteRenderbuffers(1, &buffers.color);
  if (buffers.depthStencil) glDeleteRenderbuffers(1, &buffers.depthStencil);
  // Zeroed names make a second release harmless.
  buffers = Buffers{};
}

void FrameTarget::Release() {
  ReleaseBuffers(resolved_);
  ReleaseBuffers(multisampled_);
  size_ = glm::ivec2(0);
  samples_ = 0;
  window_ = false;
}

void FrameTarget::Bind(glm::ivec2 pixels, int samples) {
  // A drawable can shrink to nothing, but attachments of zero size would leave the framebuffer
  // incomplete.
  pixels = glm::max(pixels, glm::ivec2(1));
  samples = samples > 1 ? samples : 0;
  // Compares the count asked for, not the one granted: if 16 were asked and 8 given, comparing
  // with samples_ would reallocate the buffers on every call.
  if (window_ || pixels != size_ || samples != askedSamples_) {
    Release();
    size_ = pixels;
    ChooseSamples(samples);
    // A multisampled frame needs depth only where it is drawn.
    resolved_ = MakeBuffers(size_, 0, samples_ == 0);
    if (samples_ > 0) multisampled_ = MakeBuffers(size_, samples_, true);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, DrawnFramebuffer());
  glViewport(0, 0, size_.x, size_.y);
}

void FrameTarget::BindWindow(glm::ivec2 pixels, int samples) {
  pixels = glm::max(pixels, glm::ivec2(1));
  samples = samples > 1 ? samples : 0;
  if (!window_ || pixels != size_ || samples != askedSamples_) {
    Release();
    // Set after Release, which clears it.
    window_ = true;
    size_ = pixels;
    ChooseSamples(samples);
    if (samples_ > 0) multisampled_ = MakeBuffers(size_, samples_, true);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, DrawnFramebuffer());
  glViewport(0, 0, size_.x, size_.y);
}

void FrameTarget::ChooseSamples(int samples) {
  askedSamples_ = samples;
  samples_ = SampleResolve::SamplesFor(samples);
}

void FrameTarget::Resolve(SampleResolve& resolve) const {
  // Without multisampling the frame was drawn into the resolved buffers, or the window, directly.
  if (samples_ == 0) return;
  resolve.Resolve(multisampled_.framebuffer, multisampled_.color, samples_, resolved_.framebuffer, size_);
}

void FrameTarget::PresentToWindow() const {
  if (window_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Both rectangles have the same size, so pixels are copied one to one without filtering.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::StretchOnto(const FrameTarget& target, int x, int y, int width, int height) const {
  // Reads the resolved buffers, so a multisampled frame must have gone through Resolve first.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.DrawnFramebuffer());
  glBlitFramebuffer(0, 0, size_.x, size_.y, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, target.DrawnFramebuffer());
}

bool FrameTarget::ReadPixels(int& width, int& height, std::vector<unsigned char>& rgba) const {
  // Neither kind of target has been bound yet, so there is no frame; the outputs stay untouched.
  if (!window_ && !resolved_.framebuffer) return false;
  width = size_.x;
  height = size_.y;
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  rgba.resize(row * static_cast<std::size_t>(height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_.framebuffer);
  // Rows must lie exactly width * 4 bytes apart for the swap below. An alignment of 8 left by
  // other code would pad a 3-pixel row from 12 bytes to 16.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL reads the bottom row first; screenshots list the top row first.
  std::vector<unsigned char> swap(row);
  // Swaps rows from the outside in; with 5 rows, 0 and 4 then 1 and 3 change places and row 2
  // stays.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    unsigned char* a = rgba.data() + row * static_cast<std::size_t>(top);
    unsigned char* b = rgba.data() + row * static_cast<std::size_t>(bottom);
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  // The frame is shown opaque whatever alpha the blending left behind.
  for (std::size_t alpha = 3; alpha < rgba.size(); alpha += 4) rgba[alpha] = 255;
  return true;
}

}  // namespace engine
