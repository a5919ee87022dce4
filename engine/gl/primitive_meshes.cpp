#include "engine/gl/primitive_meshes.h"

#include <cmath>
#include <map>
#include <tuple>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

void AddQuad(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

std::uint32_t AddVertex(MeshData& mesh, const Vec3& position, const Vec3& normal) {
  mesh.vertices.push_back({position, normal, normal});
  return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

// One flat face: `normal` out of it, `u` and `v` its half edges, with
// cross(u, v) along the normal.
void AddFace(MeshData& mesh, const Vec3& centre, const Vec3& u, const Vec3& v) {
  const Vec3 normal = glm::normalize(glm::cross(u, v));
  const std::uint32_t a = AddVertex(mesh, centre - u - v, normal);
  const std::uint32_t b = AddVertex(mesh, centre + u - v, normal);
  const std::uint32_t c = AddVertex(mesh, centre + u + v, normal);
  const std::uint32_t d = AddVertex(mesh, centre - u + v, normal);
  AddQuad(mesh, a, b, c, d);
}

MeshData Box() {
  MeshData mesh;
  const float h = 0.5f;
  AddFace(mesh, {h, 0, 0}, {0, h, 0}, {0, 0, h});
  AddFace(mesh, {-h, 0, 0}, {0, 0, h}, {0, h, 0});
  AddFace(mesh, {0, h, 0}, {0, 0, h}, {h, 0, 0});
  AddFace(mesh, {0, -h, 0}, {h, 0, 0}, {0, 0, h});
  AddFace(mesh, {0, 0, h}, {h, 0, 0}, {0, h, 0});
  AddFace(mesh, {0, 0, -h}, {0, h, 0}, {h, 0, 0});
  return mesh;
}

MeshData Plane() {
  MeshData mesh;
  AddFace(mesh, {0, 0, 0}, {0, 0, 5}, {5, 0, 0});
  return mesh;
}

// A point of a surface of revolution about y: distance from the axis,
// height, and the normal's (outward, up) parts.
struct ProfilePoint {
  float radius;
  float y;
  float normalOut;
  float normalUp;
};

// Turns a profile, listed from the bottom up, once around the y axis. Next
// to a pole (a row of radius 0) each quad is a single triangle.
void AddLathe(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments) {
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  for (const ProfilePoint& p : profile) {
    for (int s = 0; s <= segments; ++s) {
      const float angle = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const Vec3 out(std::sin(angle), 0.0f, std::cos(angle));
      AddVertex(mesh, out * p.radius + Vec3(0, p.y, 0), glm::normalize(out * p.normalOut + Vec3(0, p.normalUp, 0)));
    }
  }
  const auto row = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t r = 0; r + 1 < profile.size(); ++r) {
    const bool poleBelow = profile[r].radius < 1e-6f;
    const bool poleAbove = profile[r + 1].radius < 1e-6f;
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      const std::uint32_t a = first + r * row + s;
      if (poleBelow) {
        mesh.indices.insert(mesh.indices.end(), {a, a + 1 + row, a + row});
      } else if (poleAbove) {
        mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + 1 + row});
      } else {
        AddQuad(mesh, a, a + 1, a + 1 + row, a + row);
      }
    }
  }
}

// Quarter circles of `radius` round the ends of a straight part from
// -halfLength to +halfLength.
std::vector<ProfilePoint> RoundedProfile(float radius, float halfLength, int capRings) {
  const auto rings = static_cast<float>(capRings);
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= capRings; ++i) {
    const float a = -0.5f * kPi + 0.5f * kPi * static_cast<float>(i) / rings;
    profile.push_back({radius * std::cos(a), -halfLength + radius * std::sin(a), std::cos(a), std::sin(a)});
  }
  // Without a straight part the upper quarter starts on the equator row
  // the lower one ended with.
  for (int i = halfLength > 0.0f ? 0 : 1; i <= capRings; ++i) {
    const float a = 0.5f * kPi * static_cast<float>(i) / rings;
    profile.push_back({radius * std::cos(a), halfLength + radius * std::sin(a), std::cos(a), std::sin(a)});
  }
  return profile;
}

// A flat disc at height y facing up (+1) or down (-1).
void AddDisc(MeshData& mesh, float radius, float y, float facing, int segments) {
  const Vec3 normal(0, facing, 0);
  const std::uint32_t centre = AddVertex(mesh, {0, y, 0}, normal);
  for (int s = 0; s <= segments; ++s) {
    const float angle = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    AddVertex(mesh, {radius * std::sin(angle), y, radius * std::cos(angle)}, normal);
  }
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
    const std::uint32_t a = centre + 1 + s;
    if (facing > 0) {
      mesh.indices.insert(mesh.indices.end(), {centre, a, a + 1});
    } else {
      mesh.indices.insert(mesh.indices.end(), {centre, a + 1, a});
    }
  }
}

MeshData Cylinder(int segments) {
  MeshData mesh;
  AddLathe(mesh, {{0.5f, -1.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f}}, segments);
  AddDisc(mesh, 0.5f, 1.0f, 1.0f, segments);
  AddDisc(mesh, 0.5f, -1.0f, -1.0f, segments);
  return mesh;
}

// Sets each vertex's outline normal to the mean normal at its position.
void SmoothOutlineNormals(MeshData& mesh) {
  using Key = std::tuple<long, long, long>;
  const auto key = [](const Vec3& p) {
    return Key(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
  };
  std::map<Key, Vec3> sums;
  for (const MeshVertex& v : mesh.vertices) sums[key(v.position)] += v.normal;
  for (MeshVertex& v : mesh.vertices) v.outlineNormal = SafeNormalize(sums[key(v.position)]);
}

}  // namespace

MeshData BuildPrimitiveMesh(PrimitiveShape shape, const MeshDetail& detail) {
  MeshData mesh;
  switch (shape) {
    case PrimitiveShape::Box: mesh = Box(); break;
    case PrimitiveShape::Sphere: AddLathe(mesh, RoundedProfile(0.5f, 0.0f, detail.capRings), detail.segments); break;
    case PrimitiveShape::Capsule: AddLathe(mesh, RoundedProfile(0.5f, 0.5f, detail.capRings), detail.segments); break;
    case PrimitiveShape::Cylinder: mesh = Cylinder(detail.segments); break;
    case PrimitiveShape::Plane: mesh = Plane(); break;
  }
  SmoothOutlineNormals(mesh);
  return mesh;
}

}  // namespace engine
