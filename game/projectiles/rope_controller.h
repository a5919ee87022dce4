// Cuts the level's rope where a rope collider first touches it; the box it
// held falls, moving only in the X-Y plane.
#pragma once

#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "engine/rope/rope_particles.h"
#include "engine/rope/rope_solver.h"

namespace game {

class RopeController : public engine::Component {
 public:
  static void Describe(engine::ComponentType<RopeController>& type);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // The body hanging on the rope.
  engine::Ref<engine::Rigidbody> boxRigidbody;

  bool IsCut() const { return iscut; }

 private:
  void Solver_OnCollision(engine::RopeSolver& solver, const std::vector<engine::RopeContact>& contacts);
  // Tears the rope nearest the cutter and frees the box; false when the
  // contact names nothing.
  bool Cut(engine::RopeSolver& solver, const engine::RopeContact& contact);

  engine::Ref<engine::RopeSolver> solver;
  bool iscut = false;
};

}  // namespace game
