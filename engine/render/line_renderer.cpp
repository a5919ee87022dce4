/*
 * Edits the point list by index. SetPosition and GetPosition both go through CheckIndex, so a bad
 * index is logged with the node's name and never reaches the vector.
 */
#include "engine/render/line_renderer.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/node.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
  if (count < 0) {
    Log::Error("line renderer on '" + GetNode().Name() + "': position count " + std::to_string(count) +
               " is negative");
    count = 0;
  }
  // Points that remain keep their values; growing from 2 to 4 leaves points 0 and 1 alone.
  positions.resize(static_cast<std::size_t>(count), Vec3(0.0f));
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
  if (CheckIndex(index, "SetPosition")) positions[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  return CheckIndex(index, "GetPosition") ? positions[static_cast<std::size_t>(index)] : Vec3(0.0f);
}

bool LineRenderer::CheckIndex(int index, const char* operation) const {
  // The test runs on the signed int, before the callers' cast would turn -1 into a huge index.
  if (index >= 0 && index < PositionCount()) return true;
  Log::Error("line renderer on '" + GetNode().Name() + "': " + operation + " index " + std::to_string(index) +
             " is outside the " + std::to_string(PositionCount()) + " points");
  return false;
}

}  // namespace engine
