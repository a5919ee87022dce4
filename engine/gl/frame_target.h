// The frame is drawn into an offscreen target the size of the drawable and
// then copied to the window. The target keeps the last frame after the
// window's buffers were swapped, so a screenshot can read it at any time.
#pragma once

#include <vector>

#include "engine/gl/gl_api.h"
#include "engine/math/math.h"

namespace engine {

class FrameTarget {
 public:
  FrameTarget() = default;
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  // Makes the target `pixels` big (reallocating only on a change) and binds it.
  void Bind(glm::ivec2 pixels);
  // Copies the frame to the window's own framebuffer.
  void PresentToWindow() const;
  // The last frame as RGBA, rows from the top down; false before the first.
  bool ReadPixels(int& width, int& height, std::vector<unsigned char>& rgba) const;
  glm::ivec2 Size() const { return size_; }

 private:
  void Release();

  glm::ivec2 size_{0};
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depthStencil_ = 0;
};

}  // namespace engine
