// The user interface's fonts, baked into glyph atlases. Baking is work for
// the processor alone, without GL (the atlases' textures are made when first
// drawn), so a window can have it done on a thread of its own while its GL
// context comes up.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/gl/font_atlas.h"

namespace engine {

struct UiFontFiles {
  std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

struct UiFonts {
  std::unique_ptr<FontAtlas> regular;  // null when its file could not be loaded
  std::unique_ptr<FontAtlas> bold;
  std::vector<std::string> errors;  // why, one line for each font missing
};

// Reads and bakes both fonts; touches nothing but its result.
UiFonts BakeUiFonts(const UiFontFiles& files);

}  // namespace engine
