/*
 * Owns a depth-only framebuffer and works out the matrices that project the scene into it. Fit
 * comes first in a frame and touches no GL state; BeginCasting then leaves the framebuffer bound
 * and the viewport at the map's size, both for the caller to set back after drawing.
 */
#include "engine/gl/shadow_map.h"

#include <cmath>

namespace engine {

ShadowMap::ShadowMap(int size) : size_(size) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Linear filtering with a compare mode gives 2 x 2 filtered lookups.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  // There is no colour attachment, and GL 3.3 counts a framebuffer as incomplete when its draw or
  // read buffer names a missing one.
  const GLenum noColor = GL_NONE;
  glDrawBuffers(1, &noColor);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
}

bool ShadowMap::Fit(const Bounds& bounds, const Vec3& direction) {
  // The matrices of the last successful fit stay in place.
  if (bounds.IsEmpty()) return false;
  const Vec3 centre = (bounds.min + bounds.max) * 0.5f;
  const float radius = std::max(glm::length(bounds.max - bounds.min) * 0.5f, 0.5f);
  // lookAt breaks down when up is parallel to the view, so a light within about 8 degrees of
  // vertical takes another axis.
  const Vec3 up = std::abs(direction.y) > 0.99f ? kForward : kUp;
  const Mat4 view = glm::lookAt(centre - direction * (radius + 1.0f), centre, up);
  Vec3 low(1e30f);
  Vec3 high(-1e30f);
  // Bits 0, 1 and 2 pick the x, y and z side: corner 5 is max x, min y, max z.
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 p((corner & 1) ? bounds.max.x : bounds.min.x, (corner & 2) ? bounds.max.y : bounds.min.y,
                 (corner & 4) ? bounds.max.z : bounds.min.z);
    const Vec3 inLight = Vec3(view * Vec4(p, 1.0f));
    low = glm::min(low, inLight);
    high = glm::max(high, inLight);
  }
  // The light's view looks down -z: near and far are distances along it.
  const float margin = 0.5f;
  // Corners with z from -9 to -1 give near 0.5 and far 9.5. The margin also keeps a flat box from
  // making a volume without depth.
  lightViewProjection_ =
      glm::ortho(low.x - margin, high.x + margin, low.y - margin, high.y + margin, -high.z - margin, -low.z + margin) *
      view;
  const Mat4 clipToMap = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
  shadowFromWorld_ = clipToMap * lightViewProjection_;
  return true;
}

void ShadowMap::BeginCasting() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace engine
