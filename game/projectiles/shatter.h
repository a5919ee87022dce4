// Breaking a breakable: its own collider goes off and its pieces (its
// children) fall free, thrown away from what broke it.
#pragma once

#include "engine/math/math.h"

namespace engine {
class Collider;
class Node;
}  // namespace engine

namespace game {

// `collider` is the breakable's collider that was struck (may be null);
// `from` the world point the pieces fly away from.
void Shatter(engine::Node& breakable, engine::Collider* collider, const engine::Vec3& from);

}  // namespace game
