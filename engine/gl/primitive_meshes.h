// Triangle meshes of the built-in shapes, made once on the CPU.
//
// Sizes follow MeshRenderer's shapes (world units before scaling): box
// 1 x 1 x 1, sphere diameter 1, capsule height 2 with radius 0.5, cylinder
// height 2 with diameter 1, plane 10 x 10 in xz facing +y, all centred on
// the origin. Every triangle winds counter-clockwise about its outward
// normal: cross(b - a, c - a) points out of the surface.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

struct MeshVertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f};
  // The average of the normals of every vertex at this position: an outline
  // hull pushed out along it stays closed at hard edges.
  Vec3 outlineNormal{0.0f};
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
};

// How finely the round shapes are cut.
struct MeshDetail {
  int segments;  // around the y axis; a multiple of 4 keeps the widest points
  int capRings;  // from a pole to the equator
};

// Coarse enough for a software rasteriser to shade quickly, round enough to
// read as smooth at the game's distances.
inline constexpr MeshDetail kFineDetail{12, 3};
// For the shadow map, where only the silhouette seen from the light counts.
inline constexpr MeshDetail kCoarseDetail{8, 2};

MeshData BuildPrimitiveMesh(PrimitiveShape shape, const MeshDetail& detail = kFineDetail);

inline constexpr int kPrimitiveShapeCount = 5;
inline int ShapeIndex(PrimitiveShape shape) { return static_cast<int>(shape); }

}  // namespace engine
