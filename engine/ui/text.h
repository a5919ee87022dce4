// A text label: a line (or lines) of text drawn in its node's
// RectTransform. The renderer draws it with a TrueType font; this is the data.
#pragma once

#include <string>

#include "engine/assets/component_registry.h"
#include "engine/math/math.h"

namespace engine {

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// Where an alignment puts the text in its rectangle, as a normalised point:
// x 0 left, 0.5 centre, 1 right; y 0 lower, 0.5 middle, 1 upper.
Vec2 AlignmentPoint(TextAlignment alignment);

class Text : public Component {
 public:
  static void Describe(ComponentType<Text>& type);

  std::string text;
  // Height of a line in canvas units.
  float fontSize = 36.0f;
  // RGBA 0..1.
  Vec4 color{1.0f};
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool bold = false;
  // Shrinks the font (never grows it) until the widest line fits the
  // rectangle's width, so a long caption stays inside its box.
  bool bestFit = false;

  // Gives the node a RectTransform when it has none.
  void Awake() override;
};

}  // namespace engine
