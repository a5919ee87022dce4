/*
 * Maps each sprite's address to a texture made on first request, with one shared white texel
 * standing in for sprites that have no usable pixels. Lookups may upload, which changes the bound
 * 2D texture, so callers bind what they need afterwards.
 */
#include "engine/gl/sprite_textures.h"

#include "engine/gl/texture_upload.h"

namespace engine {

namespace {

GLuint Upload(int width, int height, const std::uint8_t* rgba) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  UploadMipmappedRgba(width, height, rgba);
  return texture;
}

}  // namespace

SpriteTextures::~SpriteTextures() {
  for (auto& [sprite, entry] : textures_) glDeleteTextures(1, &entry.texture);
  if (white_) glDeleteTextures(1, &white_);
}

GLuint SpriteTextures::White() {
  // GL never hands out texture name 0, so 0 means not made yet.
  if (!white_) {
    const unsigned char pixel[4] = {255, 255, 255, 255};
    white_ = Upload(1, 1, pixel);
  }
  return white_;
}

GLuint SpriteTextures::TextureOf(const SpriteRef& sprite) {
  if (!sprite) return White();
  auto found = textures_.find(sprite.get());
  if (found != textures_.end()) return found->second.texture;
  const std::vector<std::uint8_t>& pixels = sprite->Pixels();
  const bool usable = sprite->width > 0 && sprite->height > 0 &&
                      pixels.size() == static_cast<std::size_t>(sprite->width) * sprite->height * 4;
  // Nothing is cached here, so a sprite whose pixels arrive later is uploaded then.
  if (!usable) return White();
  const GLuint texture = Upload(sprite->width, sprite->height, pixels.data());
  textures_.emplace(sprite.get(), Entry{sprite, texture});
  return texture;
}

}  // namespace engine
