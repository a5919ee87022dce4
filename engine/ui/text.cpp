/*
 * Supplies the label's alignment arithmetic and makes sure its node has a rectangle.
 */
#include "engine/ui/text.h"

#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Vec2 AlignmentPoint(TextAlignment alignment) {
  // Relies on the enum's order, three to a row: MiddleRight is 5, so column 2 and row 1, giving
  // (1, 0.5).
  const int index = static_cast<int>(alignment);
  const int column = index % 3;  // left, centre, right
  const int row = index / 3;     // upper, middle, lower
  return {0.5f * static_cast<float>(column), 1.0f - 0.5f * static_cast<float>(row)};
}

void Text::Awake() {
  if (!GetNode().GetComponent<RectTransform>()) GetNode().AddComponent<RectTransform>();
}

}  // namespace engine
