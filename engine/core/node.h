// A node of the scene: name, tag, layer, activation, hierarchy, transform
// and the components attached to it.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {

class World;

inline constexpr const char* kUntaggedTag = "Untagged";

class Node final : public Object {
 public:
  ~Node() override;

  World& GetWorld() const { return *world_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  // Physics layer, 0..31.
  int Layer() const { return layer_; }
  void SetLayer(int layer);
  // Sets the layer of this node and of every active node below it.
  void SetLayerRecursively(int layer);

  // --- Activation -------------------------------------------------------
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // --- Hierarchy --------------------------------------------------------
  // The parent node; null for a node at the scene root.
  Node* Parent() const;
  int ChildCount() const { return static_cast<int>(children_.size()); }
  // The child at `index`, or null when out of range.
  Node* Child(int index) const;
  int SiblingIndex() const;
  // Moves this node under `parent` (null: the scene root) as its last child.
  // With keepWorld the world placement stays; otherwise the local one does.
  void SetParent(Node* parent, bool keepWorld = true);
  // A descendant by path of child names ("Btn/RETRY"); null when absent.
  Node* Find(std::string_view path) const;
  bool IsChildOf(const Node* ancestor) const;

  // --- Transform --------------------------------------------------------
  const Vec3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& position) {
    if (SameBits(localPosition_, position)) return;
    localPosition_ = position;
    MarkTransformChanged();
  }
  const Quat& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& rotation) {
    if (SameBits(localRotation_, rotation)) return;
    localRotation_ = rotation;
    MarkTransformChanged();
  }
  // Local Euler angles in degrees, each in [0, 360).
  Vec3 LocalEulerAngles() const { return EulerFromQuat(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }
  const Vec3& LocalScale() const { return localScale_; }
  void SetLocalScale(const Vec3& scale) {
    if (SameBits(localScale_, scale)) return;
    localScale_ = scale;
    MarkTransformChanged();
  }

  Vec3 Position() const;
  void SetPosition(const Vec3& position);
  Quat Rotation() const;
  void SetRotation(const Quat& rotation);
  Vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
  // Product of the local scales from the root down to this node.
  Vec3 LossyScale() const;

  Vec3 Forward() const { return Rotation() * kForward; }
  Vec3 Right() const { return Rotation() * kRight; }
  Vec3 Up() const { return Rotation() * kUp; }

  // Cached until this node's or an ancestor's local placement changes.
  const Mat4& LocalToWorldMatrix() const;
  const Mat4& WorldToLocalMatrix() const;
  // A number that is the same as long as this node's world placement is:
  // it changes whenever this node's or an ancestor's local placement (or
  // parent) changes. Numbers are never reused, so a cache of something
  // worked out from the placement stays good while the number stays.
  std::uint64_t TransformStamp() const { return transformStamp_; }
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;

  // --- Components -------------------------------------------------------
  // Attaches a new component of type T. Its Awake (and OnEnable) run at once
  // when the node is active in the hierarchy.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->IsPendingDestroy()) continue;
      if (auto* typed = ComponentAs<T>(c.get())) return typed;
    }
    return nullptr;
  }

  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> result;
    for (const auto& c : components_) {
      if (c->IsPendingDestroy()) continue;
      if (auto* typed = ComponentAs<T>(c.get())) result.push_back(typed);
    }
    return result;
  }

  // Depth first, this node first, parent before children. Inactive nodes
  // are skipped unless includeInactive.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_) {
      if (T* found = child->template GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }

  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> result;
    CollectInChildren(result, includeInactive);
    return result;
  }

  // This node first, then each ancestor in turn.
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Node* n = this; n; n = n->Parent()) {
      if (!includeInactive && !n->activeInHierarchy_) continue;
      if (T* found = n->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class World;
  friend class Component;
  explicit Node(World& world, std::string name);

  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (c->IsPendingDestroy()) continue;
      if (auto* typed = ComponentAs<T>(c.get())) out.push_back(typed);
    }
    for (const auto& child : children_) child->CollectInChildren(out, includeInactive);
  }

  void Attach(std::unique_ptr<Component> component);
  // The world placement of this node and of every node below it is stale.
  // A clean node has clean ancestors, so a node already stale has stale
  // descendants and the walk stops there.
  void MarkTransformChanged();
  void RefreshWorldTransform() const;
  void RefreshActiveInHierarchy();
  std::unique_ptr<Node> DetachFromParent();

  World* world_;
  std::string name_;
  std::string tag_ = kUntaggedTag;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_ = IdentityQuat();
  Vec3 localScale_{1.0f};
  // The world placement, worked out when first asked for after a change
  // to this node's or an ancestor's placement.
  mutable Mat4 localToWorld_{1.0f};
  mutable Quat rotation_ = IdentityQuat();
  mutable Vec3 lossyScale_{1.0f};
  mutable bool localToWorldStale_ = true;
  mutable Mat4 worldToLocal_{1.0f};
  mutable bool worldToLocalStale_ = true;
  std::uint64_t transformStamp_ = 0;

  // Setting a value bit for bit equal to the one held changes nothing, so
  // it leaves the cached world placement (and the stamp) alone.
  template <typename T>
  static bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  }
};

}  // namespace engine
