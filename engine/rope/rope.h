// A rope: an actor of the RopeSolver on its node or above, made from an
// authored path into a chain of particles joined by ordered elements.
//
// The rope is built at the solver's next step after it is enabled (or by
// Build), so fields set in code right after AddComponent count. Its start
// may be pinned where the first control point lies on its node, or to an
// anchor on a rigid body (which then carries the start without being
// pulled). A load body hangs from its end: the end particle follows the
// body's anchor and the rope pulls the body (rope_load.h). Tearing an
// element parts the rope there; both halves keep their particles, and the
// half with the load falls with it.
//
// For drawing: ParticlePositions in order and the Elements that are not
// torn, each joining two of those particles.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/rope/rope_load.h"
#include "engine/rope/rope_particles.h"
#include "engine/rope/rope_path.h"

namespace engine {

template <typename T>
class ComponentType;
class RopeSolver;

class Rope : public Component {
 public:
  static void Describe(ComponentType<Rope>& type);

  // Control points local to this node, as authored (rope_path.h).
  std::vector<RopeControlPoint> path;
  // Elements per span between two control points; 1 or more.
  int resolution = 4;
  float particleRadius = 0.05f;  // world units, at thickness 1
  float particleMass = 0.05f;    // kg, each particle
  // Holds the start where the first control point lies on this node.
  bool pinStart = false;
  // When set, holds the start at `startAnchor` (local to the body's node).
  Ref<Rigidbody> startBody;
  Vec3 startAnchor{0.0f};
  // The body hanging from the rope's end, by `loadAnchor` (local to its node).
  Ref<Rigidbody> loadBody;
  Vec3 loadAnchor{0.0f};

  RopeSolver* Solver() const { return solver_.Get(); }
  bool IsBuilt() const { return firstParticle_ >= 0; }
  // (Re)makes the particles and elements from the path now, as the path
  // lies at this moment; false (with one error logged) when the path cannot
  // make a rope or there is no solver.
  bool Build();

  // In order along the rope; empty until built.
  const std::vector<RopeElement>& Elements() const { return elements_; }
  int ParticleCount() const { return particleCount_; }
  // The solver index of rope particle `index`; -1 when out of range.
  int SolverParticleIndex(int index) const;
  // World positions of the particles, from the start to the end.
  std::vector<Vec3> ParticlePositions() const;
  // World units; 0 for an index out of range.
  float ParticleRadius(int index) const;

  // Parts the rope at element `index` and rebuilds its constraints. False,
  // changing nothing, when the element is already torn or does not exist
  // (that one logs an error).
  bool Tear(int elementIndex);
  bool IsTorn() const;
  // Remakes the solver's constraints from the elements that are not torn.
  void RebuildConstraints();

  // --- Called by the solver ----------------------------------------------
  bool WaitsForBuild() const { return !IsBuilt() && !buildFailed_; }
  void AppendConstraints(std::vector<RopeDistanceConstraint>& distances, std::vector<RopeTether>& tethers) const;
  // Places the pinned start and the load's end particle for a step.
  void BeginStep(float substepSeconds);
  // Pulls the load body after the step's substeps.
  void EndStep(const Vec3& gravity, float seconds);
  // Finds the nearest enabled solver on this node or above and joins it.
  void ConnectToSolver();
  // Where the solver keeps this rope's particles; first -1: nowhere.
  void SetParticleBlock(int firstParticle, int count);
  void ForgetParticles();

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool PinsStart() const { return pinStart || startBody; }
  Vec3 PinPosition() const;
  std::vector<RopeParticle> MakeParticles(const std::vector<RopeSample>& samples) const;
  void MakeElements(const std::vector<RopeParticle>& particles);
  void ReportError(const std::string& what) const;

  Ref<RopeSolver> solver_;
  std::vector<RopeElement> elements_;
  int firstParticle_ = -1;
  int particleCount_ = 0;
  bool buildFailed_ = false;
  Vec3 startLocal_{0.0f};  // the first control point when built
  RopeLoadCoupling load_;
};

}  // namespace engine
