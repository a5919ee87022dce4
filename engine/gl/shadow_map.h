// The depth of the scene as the directional light sees it, which the lit
// shader compares against to darken what lies in shadow.
//
// For Mesa's software rasteriser the lookup is about a third of the lit
// shader's cost at 540 x 960, whatever the filter: it samples a depth
// texture in a function call of its own for every 8 pixels. Depth packed
// into a colour texture is read inline, but writing it when casting cost
// more than the reads saved (level 5 on two cores), so the map stays a
// depth texture with the driver's filtered compare.
#pragma once

#include "engine/gl/draw_lists.h"
#include "engine/gl/gl_api.h"

namespace engine {

class ShadowMap {
 public:
  // A square map of `size` x `size` texels.
  explicit ShadowMap(int size);
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Points the light's orthographic view at `bounds` (world units) along
  // `direction`; false when there is nothing to cast shadows.
  bool Fit(const Bounds& bounds, const Vec3& direction);
  // World to the light's clip space, after Fit.
  const Mat4& LightViewProjection() const { return lightViewProjection_; }
  // World to the map's texture coordinates (x, y in [0, 1]) and depth (z in
  // [0, 1]), after Fit: the light's clip space moved from [-1, 1] into the
  // map's ranges, once here instead of at every pixel.
  const Mat4& ShadowFromWorld() const { return shadowFromWorld_; }

  // Binds the map as the target and clears it; the caller draws the casters.
  void BeginCasting() const;
  GLuint Texture() const { return texture_; }
  int Size() const { return size_; }

 private:
  int size_;
  GLuint texture_ = 0;
  GLuint framebuffer_ = 0;
  Mat4 lightViewProjection_{1.0f};
  Mat4 shadowFromWorld_{1.0f};
};

}  // namespace engine
