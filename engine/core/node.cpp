/*
 * Keeps the scene tree: who owns whom, which nodes are active and where each one stands in the
 * world. Local placement is the source; the world matrix, rotation and scale are caches that a
 * change marks stale down the subtree and a later read rebuilds through the parents. Activation is
 * likewise pushed down from parents, and the world is told of each node that flipped. SetParent
 * touches both, since a new parent can alter either.
 */
#include "engine/core/node.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {
namespace {

std::uint64_t g_lastTransformStamp = 0;

// translate(p) * mat4_cast(q) * scale(s), written out: the same numbers
// without two whole 4x4 products.
Mat4 LocalMatrix(const Vec3& position, const Quat& rotation, const Vec3& scale) {
  const glm::mat3 turn = glm::mat3_cast(rotation);
  return Mat4(Vec4(turn[0] * scale.x, 0.0f), Vec4(turn[1] * scale.y, 0.0f), Vec4(turn[2] * scale.z, 0.0f),
              Vec4(position, 1.0f));
}

// parent * local for two placements (bottom rows 0 0 0 1), as glm sums it
// but for the terms that are naught.
Mat4 Compose(const Mat4& parent, const Mat4& local) {
  Mat4 result;
  for (int column = 0; column < 3; ++column) {
    result[column] = parent[0] * local[column][0] + parent[1] * local[column][1] + parent[2] * local[column][2];
  }
  // local[3][3] is 1, so the parent's translation is added whole: a parent at x 1 with scale 2
  // puts a child at local x 3 at 2 * 3 + 1 = 7.
  result[3] = parent[0] * local[3][0] + parent[1] * local[3][1] + parent[2] * local[3][2] + parent[3];
  return result;
}

}  // namespace

Node::Node(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

// Members die in reverse order of declaration, which would take components_ first; the explicit
// clears turn that round.
Node::~Node() {
  // Children first, then own components, so that nothing below outlives us.
  children_.clear();
  components_.clear();
}

void Node::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void Node::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (const auto& child : children_) {
    // An inactive child is skipped together with everything below it.
    if (child->activeSelf_) child->SetLayerRecursively(layer);
  }
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void Node::RefreshActiveInHierarchy() {
  // Update the flags of the whole subtree first, so that hooks see a
  // consistent hierarchy, then dispatch them parent before children.
  std::vector<Node*> changed;
  std::vector<Node*> stack{this};
  while (!stack.empty()) {
    Node* node = stack.back();
    stack.pop_back();
    // A parent is handled before its children are pushed, so its flag is already the new one.
    const bool parentActive = node->parent_ == nullptr || node->parent_->activeInHierarchy_;
    const bool now = node->activeSelf_ && parentActive;
    // An unchanged node changes nothing below it: switching off A, whose child B is already off,
    // stops at B.
    if (now == node->activeInHierarchy_) continue;
    node->activeInHierarchy_ = now;
    changed.push_back(node);
    // Pushed in reverse so that they are popped in sibling order.
    for (auto it = node->children_.rbegin(); it != node->children_.rend(); ++it) stack.push_back(it->get());
  }
  for (Node* node : changed) world_->OnActivationChanged(*node, node->activeInHierarchy_);
}

Node* Node::Parent() const {
  // The world's own root node is hidden here, so callers see its children as parentless and their
  // local placement is their world placement.
  if (parent_ == nullptr || parent_ == world_->root_.get()) return nullptr;
  return parent_;
}

Node* Node::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_) {
    if (n == ancestor) return true;
  }
  return false;
}

std::unique_ptr<Node> Node::DetachFromParent() {
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
  // Ownership leaves the slot before the erase, which would otherwise delete this node. The caller
  // must keep the result alive.
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

void Node::SetParent(Node* parent, bool keepWorld) {
  Node* target = parent ? parent : world_->root_.get();
  // Moving a node under itself or a descendant would make a loop cut off from the tree.
  if (target == parent_ || target == this || target->IsChildOf(this)) return;
  // Read before detaching, while the old parent still counts.
  const Vec3 worldPosition = Position();
  const Quat worldRotation = Rotation();
  const Vec3 worldScale = LossyScale();

  std::unique_ptr<Node> self = DetachFromParent();
  world_->NoteStructureChanged();
  parent_ = target;
  target->children_.push_back(std::move(self));
  MarkTransformChanged();

  if (keepWorld) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const Vec3 parentScale = target->LossyScale();
    for (int axis = 0; axis < 3; ++axis) {
      // World scale 6 under a parent scale of 2 gives local 3. A parent scale of 0 cannot be
      // divided out, so the world value is stored as it is.
      localScale_[axis] = parentScale[axis] != 0.0f ? worldScale[axis] / parentScale[axis] : worldScale[axis];
    }
    MarkTransformChanged();
  }
  RefreshActiveInHierarchy();
}

Node* Node::Find(std::string_view path) const {
  const Node* node = this;
  while (!path.empty() && node) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "a//b" equals "a/b", and an empty path returns this node.
    if (name.empty()) continue;
    const Node* next = nullptr;
    for (const auto& child : node->children_) {
      // The first child of that name wins; later ones with the same name are not tried if the rest
      // of the path fails.
      if (child->name_ == name) {
        next = child.get();
        break;
      }
    }
    node = next;
  }
  return const_cast<Node*>(node);
}

void Node::MarkTransformChanged() {
  if (localToWorldStale_) return;
  localToWorldStale_ = true;
  transformStamp_ = ++g_lastTransformStamp;
  for (const auto& child : children_) child->MarkTransformChanged();
}

void Node::RefreshWorldTransform() const {
  const Mat4 local = LocalMatrix(localPosition_, localRotation_, localScale_);
  const Node* parent = Parent();
  // Asking the parent refreshes any stale ancestors first, so the recursion climbs as far as
  // needed.
  localToWorld_ = parent ? Compose(parent->LocalToWorldMatrix(), local) : local;
  rotation_ = parent ? parent->Rotation() * localRotation_ : localRotation_;
  lossyScale_ = parent ? parent->LossyScale() * localScale_ : localScale_;
  localToWorldStale_ = false;
  worldToLocalStale_ = true;
}

const Mat4& Node::LocalToWorldMatrix() const {
  if (localToWorldStale_) RefreshWorldTransform();
  return localToWorld_;
}

const Mat4& Node::WorldToLocalMatrix() const {
  // Must come before the test below, because a refresh marks the inverse stale.
  const Mat4& localToWorld = LocalToWorldMatrix();
  if (worldToLocalStale_) {
    worldToLocal_ = glm::inverse(localToWorld);
    worldToLocalStale_ = false;
  }
  return worldToLocal_;
}

Vec3 Node::Position() const { return Vec3(LocalToWorldMatrix()[3]); }

void Node::SetPosition(const Vec3& position) {
  const Node* parent = Parent();
  SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

Quat Node::Rotation() const {
  if (localToWorldStale_) RefreshWorldTransform();
  return rotation_;
}

void Node::SetRotation(const Quat& rotation) {
  const Node* parent = Parent();
  // World rotation is parent * local, so the parent's inverse goes on the left; normalizing
  // removes rounding drift.
  SetLocalRotation(parent ? glm::normalize(glm::inverse(parent->Rotation()) * rotation) : rotation);
}

Vec3 Node::LossyScale() const {
  if (localToWorldStale_) RefreshWorldTransform();
  return lossyScale_;
}

Vec3 Node::TransformPoint(const Vec3& local) const {
  return Vec3(LocalToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Node::InverseTransformPoint(const Vec3& world) const {
  return Vec3(WorldToLocalMatrix() * Vec4(world, 1.0f));
}

void Node::Attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  // Set before the world is told, so that hooks run from there can reach their node.
  ref.node_ = this;
  components_.push_back(std::move(component));
  world_->OnComponentAttached(ref);
}

}  // namespace engine
