// The names content files use for the user interface's enums.
#pragma once

#include <string_view>
#include <utility>

#include "engine/assets/enum_names.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image_fill.h"
#include "engine/ui/text.h"

namespace engine {

// These spellings are what content files contain, so changing one breaks the files that use it,
// while renaming the enumerator on the right does not.
template <>
struct EnumNames<RenderMode> {
  static constexpr std::pair<std::string_view, RenderMode> entries[] = {
      {"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
      {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
      {"WorldSpace", RenderMode::WorldSpace}};
};

// Like the other tables here, this one must gain a row with each new enumerator, or content has no
// name for it.
template <>
struct EnumNames<CanvasScaleMode> {
  static constexpr std::pair<std::string_view, CanvasScaleMode> entries[] = {
      {"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
      {"MatchWidth", CanvasScaleMode::MatchWidth},
      {"MatchHeight", CanvasScaleMode::MatchHeight}};
};

// The values of an Image's "imageType" field.
template <>
struct EnumNames<ImageType> {
  static constexpr std::pair<std::string_view, ImageType> entries[] = {{"Simple", ImageType::Simple},
                                                                       {"Filled", ImageType::Filled}};
};

template <>
struct EnumNames<FillMethod> {
  // The views point at string literals, which live as long as the program, so the table can be
  // constexpr and needs no set-up.
  static constexpr std::pair<std::string_view, FillMethod> entries[] = {{"Horizontal", FillMethod::Horizontal},
                                                                        {"Radial360", FillMethod::Radial360}};
};

// One list serves both fill methods, because an Image has a single fillOrigin field.
template <>
struct EnumNames<FillOrigin> {
  static constexpr std::pair<std::string_view, FillOrigin> entries[] = {
      {"Left", FillOrigin::Left}, {"Right", FillOrigin::Right}, {"Top", FillOrigin::Top},
      {"Bottom", FillOrigin::Bottom}};
};

// Rows here may stand in any order, since each names its value. The enumerators themselves may not
// be reordered: AlignmentPoint computes the column and row from their numbers.
template <>
struct EnumNames<TextAlignment> {
  static constexpr std::pair<std::string_view, TextAlignment> entries[] = {
      {"UpperLeft", TextAlignment::UpperLeft},     {"UpperCenter", TextAlignment::UpperCenter},
      {"UpperRight", TextAlignment::UpperRight},   {"MiddleLeft", TextAlignment::MiddleLeft},
      {"MiddleCenter", TextAlignment::MiddleCenter}, {"MiddleRight", TextAlignment::MiddleRight},
      {"LowerLeft", TextAlignment::LowerLeft},     {"LowerCenter", TextAlignment::LowerCenter},
      {"LowerRight", TextAlignment::LowerRight}};
};

}  // namespace engine
