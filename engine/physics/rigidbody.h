// A rigid body: the colliders on its node and below (down to the next
// Rigidbody) make its shape. A dynamic body is moved by the simulation and
// writes its placement back to its node after every step; moving its node
// by code teleports it. A kinematic body follows its node and pushes the
// dynamic bodies in its way.
//
// The authored fields may be changed at any time; they reach the simulation
// at the next step or at the next call of one of the methods below.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

template <typename T>
class ComponentType;
struct BodyState;

enum class ForceMode {
  Force,           // world units * kg / s^2, spread over the next step: dv = F * dt / m
  Impulse,         // kg * world units / s, at once: dv = F / m
  Acceleration,    // world units / s^2 over the next step, whatever the mass: dv = F * dt
  VelocityChange,  // world units / s, at once, whatever the mass: dv = F
};

// Constraint flags; `constraints` is a combination of them.
inline constexpr int kFreezePositionX = 2;
inline constexpr int kFreezePositionY = 4;
inline constexpr int kFreezePositionZ = 8;
inline constexpr int kFreezeRotationX = 16;
inline constexpr int kFreezeRotationY = 32;
inline constexpr int kFreezeRotationZ = 64;
inline constexpr int kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ;
inline constexpr int kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ;

class Rigidbody : public Component {
 public:
  static void Describe(ComponentType<Rigidbody>& type);
  ~Rigidbody() override;

  float mass = 1.0f;          // kg; values below 1e-4 are taken as 1e-4
  float drag = 0.0f;          // per second: v *= 1 / (1 + drag * dt) each step
  float angularDrag = 0.05f;  // per second, the same rule for the angular velocity
  bool useGravity = true;
  bool isKinematic = false;
  int constraints = 0;        // kFreeze* flags, about and along the world axes

  // Set by whoever moves this kinematic body on its own and knows that
  // nothing dynamic can reach it in the next step (a ragdoll standing
  // posed): the step then spares it the turn rate Bullet works out for
  // every kinematic body, which only a moving body touching it would use.
  // Its velocities, contacts and trigger events read as ever.
  bool outOfReach = false;
  // Set by whoever puts this dynamic body where it belongs at every step
  // through its velocity (a ragdoll part pinned fully to its pose): as a
  // kinematic body, it then meets only free dynamic bodies and triggers,
  // not static colliders, kinematic bodies or other held bodies, whose
  // contacts could only push it off a place it is put back to anyway.
  bool heldInPlace = false;

  // Called when a velocity or force is given to the body while it is
  // kinematic, before it is applied: whoever holds the body kinematic on
  // its behalf (a ragdoll standing on its pose) may make it dynamic here,
  // so that the push counts as it would on a dynamic body.
  std::function<void()> onPushedWhileKinematic;

  // World units per second.
  Vec3 Velocity() const;
  void SetVelocity(const Vec3& velocity);
  // Radians per second about the world axes.
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(const Vec3& velocity);
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  // Moves the body to a world position: a kinematic body sweeps there in
  // the next step, pushing what is in its way; a dynamic one is teleported.
  void MovePosition(const Vec3& position);
  // A dynamic body at rest long enough is put to sleep until something
  // touches or moves it.
  bool IsSleeping() const;
  void WakeUp();
  // Puts a dynamic body to sleep now, its velocities dropped, as if it had
  // lain at rest long enough: it wakes as a sleeping body does.
  void Sleep();
  // How many times code has given the body a velocity or a force or woken
  // it: whoever puts it to sleep can tell a push since from a body woken
  // only by its neighbours.
  std::uint64_t Pushes() const { return pushes_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsScene;
  // Pushes changed authored fields into the simulation; false when the body
  // is not in a physics world.
  bool Refresh() const;
  // Refresh, then false when the body is kinematic even after asking
  // onPushedWhileKinematic.
  bool ReadyToBePushed();
  BodyState* state_ = nullptr;
  std::uint64_t pushes_ = 0;
};

}  // namespace engine
