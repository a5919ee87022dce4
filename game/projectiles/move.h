// The component of every thrown weapon: the sickle flies flat and
// ricochets off surfaces, the rocket flies straight and bursts, the poison
// flask follows its arc and bursts; contacts wound and kill enemies, set
// off barrels and press buttons; gates multiply it.
#pragma once

#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/physics/rigidbody.h"
#include "game/aiming/attack_type.h"

namespace engine {
class Collider;
class Node;
struct Collision;
}  // namespace engine

namespace game {

class Move : public engine::Component {
 public:
  static void Describe(engine::ComponentType<Move>& type);

  // Creation: finds the rigid body, grows the model, plays the throw sound
  // and starts the flight loop.
  void Awake() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
  // A projectile deleted while still in flight (a restart destroys the
  // level under it) stops the flight loop, as ending it would.
  void OnDestroy() override;

  // Sets the kind and the heading in degrees, and starts the spin of the
  // sickle and the flask.
  void Init(float angle, AttackType type);
  // Sends the flask along `arr` (world positions); it bursts at the end.
  void MovePoison(const std::vector<engine::Vec3>& arr);
  // Ends the projectile: stuck in `np` when given, else destroyed.
  void DestroyGameObeject(engine::Node* np);

  // Wraps an angle into [0, 360] (0 and 360 stay as they are).
  static float GetNum(float num);
  // The unsigned angle from v1 to v2 in degrees, negative when the vertical
  // part of their cross product is.
  static float GetAngle(const engine::Vec3& v1, const engine::Vec3& v2);
  // The push of a sickle's ray on a body of `mass` kg: 500, 400 per whole
  // kg from 4 kg, 20000 from 49 kg.
  static float PushForce(float mass);

  std::vector<engine::Ref<engine::Node>> MultiplyNodes;
  AttackType m_attackType = AttackType::Sickle;

  float Angle() const { return _angle; }
  int LifeLeft() const { return life; }
  bool IsEnded() const { return isend; }

 private:
  engine::Vec3 GetVelocity() const;
  void MoveSickle();
  void MoveRPG();
  // The sickle's travel in one physics step, world units.
  float StepLength() const;
  // Casts the look-ahead fan over `length` world units and lets the nearest
  // surface in it push, break, press, end or reflect the sickle.
  void LookAhead(float length);
  // A contact of the sickle's body with a surface of the ray layers: the
  // body got there before the rays did, so the rays look again, as far as
  // the body reaches, and the surface acts as if they had met it in time.
  void CatchUpWithSurface(const engine::Node& struck);
  // How far the sickle's collider reaches from its centre, world units.
  float BodyReach() const;
  // Counts the steps in which the sickle's body was held back; true once it
  // has been held long enough to end.
  bool HeldInPlace();
  void Ricochet(const engine::Vec3& hitPoint, float distance);
  engine::Node* ModelNode() const;

  void OnSickleColl(const engine::Collision& other);
  void OnPoisonColl(const engine::Collision& other);
  void OnRGBColl(const engine::Collision& other);
  // The enemy strike; false when it stops before the tag step.
  bool SickleStrikesEnemy(engine::Node& struck, engine::Collider* collider);
  void SickleTagStep(engine::Node& struck);
  void BreakSui(engine::Node& struck);
  void ExplodeBarrel(engine::Node& struck);
  void BOOM(int type);
  void Multiply(engine::Node& gate);
  void MakeCopy(engine::Node& gate, float heading);

  engine::Ref<engine::Rigidbody> _rigidbody;
  float _speed = 15.0f;
  float _angle = 45.0f;
  int life = 20;
  float radius = 0.0f;
  bool isend = false;
  // Where the last physics step began, and whether the sickle flew at full
  // speed through it (not in a ricochet step, whose velocity is zero).
  engine::Vec3 stepStart{0.0f};
  bool flewLastStep = false;
  int heldSteps = 0;
};

}  // namespace game
