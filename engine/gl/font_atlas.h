// A TrueType font baked once into a texture of glyphs (stb_truetype), and
// the layout of a text label's lines in its rectangle.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gl/gl_api.h"
#include "engine/gl/mip_chain.h"
#include "engine/math/math.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace engine {

// One glyph to draw: its rectangle (in the label's space, y up) and the
// part of the atlas it shows (u, v from the texture's first row).
struct GlyphQuad {
  Vec2 min{0.0f};
  Vec2 max{0.0f};
  Vec2 uvMin{0.0f};
  Vec2 uvMax{0.0f};
};

class FontAtlas {
 public:
  // Reads the font file and bakes its Latin-1 glyphs; null with `error`
  // naming the file when it cannot be read or baked.
  static std::unique_ptr<FontAtlas> Load(const std::string& path, std::string& error);
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // Lays out `text` (UTF-8, lines split at '\n') in `rect`: each line is
  // `fontSize` high, the block placed by `alignment`. Overwrites `quads`.
  void Layout(std::string_view text, float fontSize, TextAlignment alignment, const UiRect& rect,
              std::vector<GlyphQuad>& quads) const;
  // Width of one line of text at `fontSize`, in the same units.
  float LineWidth(std::string_view line, float fontSize) const;

  // The atlas texture: white, with the glyphs' coverage as alpha. Made on
  // first use, so the font can be loaded and laid out without a GL context;
  // its texels and mipmaps are worked out by Load, on whichever thread
  // loads the font, and let go once uploaded.
  GLuint Texture();

 private:
  FontAtlas() = default;

  struct Glyph;
  std::vector<Glyph> glyphs_;
  std::vector<MipLevel> levels_;  // the texture's RGBA levels until it is made
  float ascentShare_ = 0.8f;             // of a line's height above the baseline
  GLuint texture_ = 0;
};

}  // namespace engine
