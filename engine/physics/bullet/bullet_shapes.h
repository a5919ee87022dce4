// Bullet shapes made from the engine's shape descriptions, and the
// placement of a collider within its body. Private to the physics module.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/core/node.h"
#include "engine/physics/shape_geometry.h"

namespace engine {

std::unique_ptr<btCollisionShape> MakeShape(const ShapeGeometry& geometry);

// Where a collider's shape sits in the frame of its body's node.
btTransform PartPlacement(const ShapeGeometry& geometry, const Node& bodyNode);

}  // namespace engine
