// The physics of one world, on Bullet: colliders, rigid bodies, layers,
// contacts and triggers, and the queries. Install one per World before
// colliders or bodies are enabled:
//
//   PhysicsWorld& physics = PhysicsWorld::Install(world);
//   physics.ApplySettings(content.Settings());
//
// Each physics step it reads node placements into the simulation, advances
// it, writes dynamic bodies back to their nodes and gathers the contacts;
// DeliverPhysicsEvents then calls OnCollisionEnter, OnTriggerEnter and
// OnTriggerExit on the enabled components of the nodes on both sides (the
// collider's node and its rigid body's node). Handlers may destroy, disable
// or move anything: they run over a copy of the step's events.
//
// Queries see the world as of the last step (or SyncTransforms), and each
// collider's node layer as it is at the time of the query.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/ray_fan.h"
#include "engine/physics/ray_snapshot.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Collider;
class Rigidbody;
class PhysicsScene;
struct ProjectSettings;

// A ray of this length is as long as the world is wide.
inline constexpr float kUnlimitedDistance = std::numeric_limits<float>::max();

class PhysicsWorld : public WorldSystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  // The world's physics, installing it when there is none yet.
  static PhysicsWorld& Install(World& world);
  // The world's physics, or null.
  static PhysicsWorld* Find(const World& world);

  // Takes the layer-collision matrix of the project settings.
  void ApplySettings(const ProjectSettings& settings);
  const LayerMatrix& Layers() const;
  void SetLayers(const LayerMatrix& layers);
  void SetLayersCollide(int a, int b, bool collide);
  // World units per second squared; (0, -9.81, 0) at first.
  Vec3 Gravity() const;
  void SetGravity(const Vec3& gravity);

  // The nearest collider that a ray from `origin` along `direction` enters
  // within `maxDistance` world units, on a layer of `layerMask`. A ray that
  // starts inside a collider does not hit that collider.
  std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction,
                                    float maxDistance = kUnlimitedDistance, int layerMask = kAllLayers,
                                    bool includeTriggers = false) const;
  // Every collider the ray enters, nearest first.
  std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                     float maxDistance = kUnlimitedDistance, int layerMask = kAllLayers,
                                     bool includeTriggers = false) const;
  // The nearest hit of each ray of the fan, in fan order: the same hits as
  // one Raycast per ray, found with one broadphase query for the whole fan.
  std::vector<std::optional<RaycastHit>> RaycastFan(const RayFan& fan) const;
  // The nearest of the fan's hits whose node (the rigid body's node, else
  // the collider's) `keep` accepts; a ray whose closest hit is not kept
  // gives nothing. Among equal distances the first ray in fan order wins.
  // The same hit as the nearest kept one of RaycastFan, without making a
  // hit for every ray.
  std::optional<RaycastHit> RaycastFanNearest(const RayFan& fan,
                                              const std::function<bool(const Node&)>& keep = nullptr) const;
  // The colliders that overlap a sphere, in the order the colliders were
  // made. Triggers count unless `includeTriggers` is false.
  std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, int layerMask = kAllLayers,
                                       bool includeTriggers = true) const;
  // The colliders on `layerMask` as they stand now, triggers and `leftOut`
  // left out, for many rays in a row within this frame (ray_snapshot.h).
  RaySnapshot SnapshotRays(int layerMask, const std::vector<const Collider*>& leftOut = {}) const;

  // Whether a dynamic rigid body, other than one on `except` or below it,
  // reaches into the world box from `min` to `max` (by its bounds as of the
  // last step); with `counts`, only a body for which it returns true: it is
  // asked of the bodies in the box in turn, until one counts.
  bool DynamicBodyInBox(const Vec3& min, const Vec3& max, const Node* except = nullptr,
                        const std::function<bool(const Rigidbody&)>& counts = nullptr) const;
  // Whether any dynamic (not kinematic) rigid body is in the world.
  bool HasDynamicBodies() const;

  // Reads node placements and authored fields into the simulation now,
  // rather than at the next step.
  void SyncTransforms();

  void SimulatePhysicsStep(float seconds) override;
  void DeliverPhysicsEvents() override;

  // The simulation behind this world, for the physics components.
  PhysicsScene& Scene() { return *scene_; }

 private:
  std::unique_ptr<PhysicsScene> scene_;
};

}  // namespace engine
