/*
 * Bakes the glyphs of a font file into one coverage image and places text as quads that point into
 * it. Load does the file and baking work without GL calls; Texture makes the GL texture on its
 * first call and needs a current context then. Layout and LineWidth decode text through the same
 * NextCodePoint and GlyphIndex, so measured and placed widths agree. Both work in baked pixels and
 * scale by fontSize / kBakeHeight.
 */
#include "engine/gl/font_atlas.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

#include "engine/gl/texture_upload.h"

namespace engine {

namespace {

// Glyphs are baked this many pixels high and scaled to each label's size.
constexpr float kBakeHeight = 64.0f;
constexpr int kAtlasSize = 1024;  // pixels on a side
constexpr int kFirstCode = 32;
constexpr int kCodeCount = 224;   // up to U+00FF
constexpr int kFallbackCode = '?';

// The next code point of UTF-8 text; malformed bytes read as the fallback.
int NextCodePoint(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  // A continuation byte (0x80 to 0xBF) with no lead before it.
  if (extra < 0) return kFallbackCode;
  // The mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for one, two or three more
  // bytes. For C3 A9 the lead gives 3, and (3 << 6) | 0x29 is 233, U+00E9.
  int code = lead & (0x3F >> extra);
  for (; extra > 0; --extra) {
    // The byte that breaks the sequence is not consumed, so it is read next as a lead of its own.
    // The lead was consumed, so callers' loops still advance.
    if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return kFallbackCode;
    code = (code << 6) | (byte(i++) & 0x3F);
  }
  return code;
}

// Codes outside 32 to 255, control characters among them, become '?', index 63 - 32 = 31. The
// result is thus a valid index into the kCodeCount glyphs that Load stores.
int GlyphIndex(int code) {
  if (code < kFirstCode || code >= kFirstCode + kCodeCount) code = kFallbackCode;
  return code - kFirstCode;
}

}  // namespace

struct FontAtlas::Glyph {
  stbtt_packedchar packed;
};

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "font '" + path + "' cannot be opened";
    return nullptr;
  }
  // The font info keeps pointing into these bytes, so they must live until its last use below.
  const std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
    error = "font '" + path + "' is not a TrueType font";
    return nullptr;
  }
  std::unique_ptr<FontAtlas> atlas(new FontAtlas());
  std::vector<unsigned char> coverage(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
  std::vector<stbtt_packedchar> packed(kCodeCount);
  stbtt_pack_context context;
  // The padding of 2 pixels keeps neighbouring glyphs from bleeding into each other when the
  // texture is filtered.
  bool baked = stbtt_PackBegin(&context, coverage.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr) != 0;
  if (baked) {
    baked = stbtt_PackFontRange(&context, data.data(), 0, kBakeHeight, kFirstCode, kCodeCount, packed.data()) != 0;
    stbtt_PackEnd(&context);
  }
  if (!baked) {
    error = "font '" + path + "' does not fit its glyph atlas";
    return nullptr;
  }
  for (const stbtt_packedchar& glyph : packed) atlas->glyphs_.push_back({glyph});
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  // The descent is negative below the baseline, so the difference is the full height: 1600 and
  // -400 give 1600 / 2000 = 0.8. A font without a usable height keeps the default share.
  if (ascent - descent > 0) atlas->ascentShare_ = static_cast<float>(ascent) / static_cast<float>(ascent - descent);
  atlas->levels_ = WhiteCoverageLevels(kAtlasSize, kAtlasSize, coverage.data());
  return atlas;
}

FontAtlas::~FontAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

GLuint FontAtlas::Texture() {
  // Later calls return without binding, so a caller must bind the texture itself.
  if (texture_) return texture_;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  UploadRgbaLevels(levels_);
  levels_ = {};
  return texture_;
}

// The line must hold no '\n', which would be measured as a '?'.
float FontAtlas::LineWidth(std::string_view line, float fontSize) const {
  float advance = 0.0f;
  for (std::size_t i = 0; i < line.size();) advance += glyphs_[GlyphIndex(NextCodePoint(line, i))].packed.xadvance;
  return advance * fontSize / kBakeHeight;
}

void FontAtlas::Layout(std::string_view text, float fontSize, TextAlignment alignment, const UiRect& rect,
                       std::vector<GlyphQuad>& quads) const {
  quads.clear();
  if (fontSize <= 0.0f) return;
  int lineCount = 1;
  for (char c : text) lineCount += c == '\n';
  const Vec2 align = AlignmentPoint(alignment);
  const float blockHeight = fontSize * static_cast<float>(lineCount);
  // The top edge of the block, as y runs up. With align.y at 0.5, a rectangle 100 high from y = 0
  // and a block of 40 give 50 + 20 = 70, so the block spans 70 down to 30.
  const float top = rect.min.y + align.y * rect.size.y + (1.0f - align.y) * blockHeight;
  const float scale = fontSize / kBakeHeight;
  std::size_t start = 0;
  for (int line = 0; line < lineCount; ++line) {
    // The last line has no '\n'; find then returns npos, which the minimum cuts to the end of the
    // text.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view part = text.substr(start, end - start);
    const float left = rect.min.x + (rect.size.x - LineWidth(part, fontSize)) * align.x;
    const float baseline = top - fontSize * (static_cast<float>(line) + ascentShare_);
    float pen = 0.0f;  // baked pixels from the line's left edge
    for (std::size_t i = 0; i < part.size();) {
      const stbtt_packedchar& g = glyphs_[GlyphIndex(NextCodePoint(part, i))].packed;
      const float x = pen;
      pen += g.xadvance;
      // A glyph without pixels, such as a space, moves the pen but makes no quad.
      if (g.x1 <= g.x0) continue;
      // Baked offsets run down from the baseline; the label's y runs up.
      quads.push_back({Vec2(left + (x + g.xoff) * scale, baseline - g.yoff2 * scale),
                       Vec2(left + (x + g.xoff2) * scale, baseline - g.yoff * scale),
                       Vec2(g.x0, g.y1) / static_cast<float>(kAtlasSize),
                       Vec2(g.x1, g.y0) / static_cast<float>(kAtlasSize)});
    }
    start = end + 1;
  }
}

}  // namespace engine
