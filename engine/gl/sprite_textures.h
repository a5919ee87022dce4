// GPU textures of sprites, each uploaded the first time it is drawn and
// kept while the renderer lives; and a plain white texture for images
// without a sprite.
#pragma once

#include <unordered_map>

#include "engine/gl/gl_api.h"
#include "engine/ui/sprite.h"

namespace engine {

class SpriteTextures {
 public:
  SpriteTextures() = default;
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // The texture of `sprite`; the white one for null or an empty sprite.
  GLuint TextureOf(const SpriteRef& sprite);
  GLuint White();

 private:
  struct Entry {
    SpriteRef sprite;  // keeps the key's address from being reused
    GLuint texture = 0;
  };
  std::unordered_map<const Sprite*, Entry> textures_;
  GLuint white_ = 0;
};

}  // namespace engine
