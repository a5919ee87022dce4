/*
 * Walks the node tree once per Collect and sorts what it finds into the draw lists. Visit carries
 * the parent's matrix and the outline in force down the tree; AddShape files each primitive by
 * shape and opacity, and AddPieces sends the pieces of a skinned mesh through the same path. The
 * lists hold plain pointers to many of the components, so they are good only while those
 * components live.
 */
#include "engine/gl/scene_collector.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/motion_trail.h"
#include "engine/render/outline_highlight.h"
#include "engine/render/particle_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace engine {

namespace {

// Half the size of each shape along x, y and z, world units before scaling.
constexpr Vec3 kHalfExtents[kPrimitiveShapeCount] = {
    {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 1.0f, 0.5f}, {0.5f, 1.0f, 0.5f}, {5.0f, 0.0f, 5.0f}};

// Scaling the rotation's columns and then writing the translation column equals translation times
// rotation times scale, without two full matrix products.
Mat4 LocalMatrix(const Node& node) {
  Mat4 m = glm::mat4_cast(node.LocalRotation());
  const Vec3& s = node.LocalScale();
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = Vec4(node.LocalPosition(), 1.0f);
  return m;
}

// The world half extent of a shape's box under `model`.
Vec3 WorldHalfExtent(const Mat4& model, const Vec3& half) {
  // Absolute values add up the reach of all three axes whatever their signs. A unit box turned 45
  // degrees about y reaches 0.354 + 0.354 = 0.707 along x.
  return glm::abs(Vec3(model[0])) * half.x + glm::abs(Vec3(model[1])) * half.y + glm::abs(Vec3(model[2])) * half.z;
}

const Material& DefaultMaterial() {
  static const Material material{"Default", Vec4(0.8f, 0.8f, 0.8f, 1.0f), Vec3(0.0f), 0.0f, 0.3f};
  return material;
}

}  // namespace

// Only the first material counts; an empty list or an empty first slot falls back to the shared
// default, so the result is always a usable reference.
const Material& MaterialOf(const Renderer& renderer) {
  if (!renderer.materials.empty() && renderer.materials.front()) return *renderer.materials.front();
  return DefaultMaterial();
}

void SceneCollector::Collect(const World& world, DrawLists& lists) {
  lists.Clear();
  // Set only for the length of the walk, as Visit, AddShape and AddPieces write through it.
  lists_ = &lists;
  for (const Node* root : world.RootNodes()) Visit(*root, Mat4(1.0f), nullptr);
  // Lower depths come first, and the stable sort keeps cameras of equal depth in tree order.
  std::stable_sort(lists.cameras.begin(), lists.cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  lists_ = nullptr;
}

// An inactive node ends the walk for its whole subtree. The outline is passed by value, so a
// highlight found here reaches this node and its descendants but not its siblings.
void SceneCollector::Visit(const Node& node, const Mat4& parentMatrix, const OutlineHighlight* outline) {
  if (!node.ActiveInHierarchy()) return;
  const Mat4 model = parentMatrix * LocalMatrix(node);
  // Highlights are looked for in a pass of their own, so that one listed after a mesh still
  // outlines it. A node's own highlight replaces the inherited one, and the last of several wins.
  for (const auto& owned : node.Components()) {
    const Component* component = owned.get();
    if (!component->Enabled() || component->IsPendingDestroy()) continue;
    if (const auto* highlight = ComponentAs<OutlineHighlight>(component)) outline = highlight;
  }
  for (const auto& owned : node.Components()) {
    const Component* c = owned.get();
    if (!c->Enabled() || c->IsPendingDestroy()) continue;
    if (const auto* mesh = ComponentAs<MeshRenderer>(c)) {
      AddShape(mesh->primitive, model, MaterialOf(*mesh), mesh->flash, outline);
    } else if (const auto* skinned = ComponentAs<SkinnedMeshRenderer>(c)) {
      // The node's own matrix is not passed on, because the pieces are placed by their bones.
      AddPieces(*skinned, outline);
    } else if (const auto* line = ComponentAs<LineRenderer>(c)) {
      // A strip needs at least one segment, so shorter lines, and trails below, are left out.
      if (line->PositionCount() >= 2) lists_->lines.push_back(line);
    } else if (const auto* trail = ComponentAs<MotionTrail>(c)) {
      if (trail->Points().size() >= 2) lists_->trails.push_back(trail);
    } else if (const auto* particles = ComponentAs<ParticleSystem>(c)) {
      if (particles->ParticleCount() > 0) lists_->particles.push_back(particles);
    } else if (const auto* camera = ComponentAs<Camera>(c)) {
      lists_->cameras.push_back(camera);
    } else if (const auto* canvas = ComponentAs<Canvas>(c)) {
      if (canvas->IsRootCanvas()) lists_->canvases.push_back(canvas);
    } else if (const auto* button = ComponentAs<Button>(c)) {
      // The tint is recorded against the target image, which may belong to another node than the
      // button.
      if (const Image* target = button->targetGraphic.Get()) lists_->buttonTints.emplace_back(target, button->CurrentTint());
    }
  }
  for (int i = 0; i < node.ChildCount(); ++i) Visit(*node.Child(i), model, outline);
}

// A flash mixes the color towards white and lights it from within, so the
// shape reads white whatever light falls on it.
void SceneCollector::AddShape(PrimitiveShape shape, const Mat4& model, const Material& material, float flash,
                              const OutlineHighlight* outline) {
  const int index = ShapeIndex(shape);
  const float white = std::clamp(flash, 0.0f, 1.0f);
  // Alpha is left out of the flash, so a flashing shape stays in the same list. A flash of 0.5
  // takes a channel of 0.2 to 0.6 and adds 0.5 to the emission.
  const Vec4 color(glm::mix(Vec3(material.color), Vec3(1.0f), white), material.color.a);
  MeshInstance instance{model, color, Vec4(material.emission + Vec3(white), 0.0f),
                        Vec4(material.metallic, material.smoothness, 0.0f, 0.0f)};
  if (material.color.a < 1.0f) {
    lists_->translucent[index].push_back(instance);
  } else {
    lists_->opaque[index].push_back(instance);
    // Only opaque shapes extend the shadow casters' bounds. The translation column serves as the
    // box's centre because the shapes are centred on their origin.
    lists_->casters.Add(Vec3(model[3]), WorldHalfExtent(model, kHalfExtents[index]));
  }
  if (outline) {
    // The outline reuses the instance layout: its color takes the surface color's place, and its
    // width travels in the first component of the last vector.
    lists_->outlined[index].push_back({model, outline->color, Vec4(0.0f), Vec4(outline->width, 0.0f, 0.0f, 0.0f)});
  }
}

// Each piece rides on its bone: the bone's world matrix, then the piece's
// placement in the bone's space.
void SceneCollector::AddPieces(const SkinnedMeshRenderer& skinned, const OutlineHighlight* outline) {
  const Material& material = MaterialOf(skinned);
  for (const SkinnedPiece& piece : skinned.pieces) {
    if (piece.bone >= static_cast<int>(skinned.bones.size())) continue;
    const Node* bone = skinned.bones[piece.bone].Get();
    // A piece whose bone is gone or inactive is not drawn, even though the skinned renderer itself
    // is active.
    if (!bone || !bone->ActiveInHierarchy()) continue;
    AddShape(piece.shape, bone->LocalToWorldMatrix() * piece.offset, material, skinned.flash, outline);
  }
}

}  // namespace engine
