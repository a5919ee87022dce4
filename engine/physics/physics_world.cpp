/*
 * Puts a World's physics behind a thin front: each PhysicsWorld owns one PhysicsScene, and the
 * queries, settings and steps are passed on to it. Layers and gravity are held by the scene, not
 * here. The world owns the PhysicsWorld as one of its systems, and Install and Find reach it
 * through that. In a step, SimulatePhysicsStep advances the scene first and DeliverPhysicsEvents
 * then hands out what it gathered.
 */
#include "engine/physics/physics_world.h"

#include "engine/assets/content.h"
#include "engine/physics/bullet/physics_scene.h"

namespace engine {

PhysicsWorld::PhysicsWorld(World& /*world*/) : scene_(std::make_unique<PhysicsScene>()) {}

// Defined here because the header only forward-declares PhysicsScene, and unique_ptr needs the
// complete type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

// A second call returns the existing physics with its layers, gravity and bodies untouched.
PhysicsWorld& PhysicsWorld::Install(World& world) {
  if (PhysicsWorld* existing = Find(world)) return *existing;
  return world.AddSystem(std::make_unique<PhysicsWorld>(world));
}

PhysicsWorld* PhysicsWorld::Find(const World& world) { return world.GetSystem<PhysicsWorld>(); }

// Starts from a fresh matrix, so pairs changed earlier through SetLayersCollide are replaced and
// not merged.
void PhysicsWorld::ApplySettings(const ProjectSettings& settings) {
  LayerMatrix layers;
  layers.Assign(settings);
  scene_->SetLayers(layers);
}

const LayerMatrix& PhysicsWorld::Layers() const { return scene_->Layers(); }

void PhysicsWorld::SetLayers(const LayerMatrix& layers) { scene_->SetLayers(layers); }

// Layers gives read-only access, so the change is made on a copy and the whole matrix is handed
// back through SetLayers. The pass-through pairs travel along unchanged.
void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  LayerMatrix layers = scene_->Layers();
  layers.Set(a, b, collide);
  scene_->SetLayers(layers);
}

Vec3 PhysicsWorld::Gravity() const { return scene_->Gravity(); }

void PhysicsWorld::SetGravity(const Vec3& gravity) { scene_->SetGravity(gravity); }

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                int layerMask, bool includeTriggers) const {
  return scene_->Raycast(origin, direction, maxDistance, layerMask, includeTriggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 int layerMask, bool includeTriggers) const {
  return scene_->RaycastAll(origin, direction, maxDistance, layerMask, includeTriggers);
}

std::vector<std::optional<RaycastHit>> PhysicsWorld::RaycastFan(const RayFan& fan) const {
  return scene_->RaycastFan(fan);
}

std::optional<RaycastHit> PhysicsWorld::RaycastFanNearest(const RayFan& fan,
                                                          const std::function<bool(const Node&)>& keep) const {
  return scene_->RaycastFanNearest(fan, keep);
}

RaySnapshot PhysicsWorld::SnapshotRays(int layerMask, const std::vector<const Collider*>& leftOut) const {
  return scene_->SnapshotRays(layerMask, leftOut);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, int layerMask,
                                                   bool includeTriggers) const {
  return scene_->OverlapSphere(center, radius, layerMask, includeTriggers);
}

// The corners go into the box as given and are not sorted here, so min has to be the lower one on
// each axis.
bool PhysicsWorld::DynamicBodyInBox(const Vec3& min, const Vec3& max, const Node* except,
                                    const std::function<bool(const Rigidbody&)>& counts) const {
  return scene_->DynamicBodyInBox(Aabb{min, max}, except, counts);
}

bool PhysicsWorld::HasDynamicBodies() const { return scene_->HasDynamicBodies(); }

// Reads the nodes without advancing time, for queries that must see a move made since the last
// step.
void PhysicsWorld::SyncTransforms() { scene_->SyncFromNodes(); }

void PhysicsWorld::SimulatePhysicsStep(float seconds) { scene_->Step(seconds); }

}  // namespace engine
