/*
 * Empties every list and resets casters to the default box, whose min exceeds its max, so IsEmpty
 * holds.
 */
#include "engine/gl/draw_lists.h"

namespace engine {

void DrawLists::Clear() {
  for (auto& list : opaque) list.clear();
  for (auto& list : translucent) list.clear();
  for (auto& list : outlined) list.clear();
  lines.clear();
  trails.clear();
  particles.clear();
  cameras.clear();
  canvases.clear();
  buttonTints.clear();
  casters = Bounds{};
}

}  // namespace engine
