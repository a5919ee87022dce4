/*
 * Loads both fonts in turn; a failure leaves that font null and adds its message to the list
 * without stopping the other.
 */
#include "engine/gl/ui_fonts.h"

namespace engine {

namespace {

std::unique_ptr<FontAtlas> Bake(const std::string& path, std::vector<std::string>& errors) {
  std::string error;
  std::unique_ptr<FontAtlas> font = FontAtlas::Load(path, error);
  if (!font) errors.push_back(error);
  return font;
}

}  // namespace

UiFonts BakeUiFonts(const UiFontFiles& files) {
  UiFonts fonts;
  fonts.regular = Bake(files.regular, fonts.errors);
  fonts.bold = Bake(files.bold, fonts.errors);
  return fonts;
}

}  // namespace engine
