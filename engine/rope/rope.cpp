/*
 * Turns an authored path into particles kept by the solver and elements kept here, then supplies
 * constraints and handles both ends of the rope around each step. Elements count particles from
 * the rope's own start, so firstParticle_ is added whenever the solver's array is addressed. A
 * failed path or missing solver sets buildFailed_, which stops WaitsForBuild from asking again
 * until the rope is re-enabled or Build succeeds. BeginStep has to run before the substeps and
 * EndStep after them.
 */
#include "engine/rope/rope.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/physics/rigidbody.h"
#include "engine/rope/rope_solver.h"

namespace engine {
namespace {

constexpr float kLightestParticle = 1e-4f;  // kg

}  // namespace

bool Rope::Build() {
  if (!IsActiveAndEnabled()) {
    ReportError("it is not enabled, so it cannot be built");
    return false;
  }
  RopeSolver* solver = solver_.Get();
  if (!solver || !solver->IsActiveAndEnabled()) {
    ReportError("there is no enabled RopeSolver on its node or above");
    buildFailed_ = true;
    return false;
  }
  std::string error;
  const std::vector<RopeSample> samples = SamplePath(path, resolution, error);
  if (samples.empty()) {
    ReportError(error);
    buildFailed_ = true;
    return false;
  }
  // The pin uses this copy, so editing the path later does not move the start until the next
  // Build.
  startLocal_ = path.front().position;
  const std::vector<RopeParticle> particles = MakeParticles(samples);
  MakeElements(particles);
  buildFailed_ = false;
  solver->PlaceParticles(*this, particles);
  // This comes last because AppendConstraints reads both the new elements and the particle block.
  solver->RebuildConstraints();
  return true;
}

int Rope::SolverParticleIndex(int index) const {
  // For a block of 9 particles starting at 40, index 8 gives 48 and index 9 gives -1.
  if (!IsBuilt() || index < 0 || index >= particleCount_) return -1;
  return firstParticle_ + index;
}

std::vector<Vec3> Rope::ParticlePositions() const {
  std::vector<Vec3> positions;
  const RopeSolver* solver = solver_.Get();
  if (!IsBuilt() || !solver) return positions;
  positions.reserve(static_cast<std::size_t>(particleCount_));
  for (int i = 0; i < particleCount_; ++i) positions.push_back(solver->Particles()[firstParticle_ + i].position);
  return positions;
}

float Rope::ParticleRadius(int index) const {
  const int solverIndex = SolverParticleIndex(index);
  return solverIndex < 0 ? 0.0f : solver_->Particles()[solverIndex].radius;
}

bool Rope::Tear(int elementIndex) {
  if (elementIndex < 0 || elementIndex >= static_cast<int>(elements_.size())) {
    ReportError("there is no element " + std::to_string(elementIndex) + " to tear (it has " +
                std::to_string(elements_.size()) + ")");
    return false;
  }
  RopeElement& element = elements_[static_cast<std::size_t>(elementIndex)];
  if (element.torn) return false;
  element.torn = true;
  RebuildConstraints();
  return true;
}

bool Rope::IsTorn() const {
  return std::any_of(elements_.begin(), elements_.end(), [](const RopeElement& e) { return e.torn; });
}

void Rope::RebuildConstraints() {
  if (RopeSolver* solver = solver_.Get()) solver->RebuildConstraints();
}

void Rope::AppendConstraints(std::vector<RopeDistanceConstraint>& distances, std::vector<RopeTether>& tethers) const {
  if (!IsBuilt()) return;
  for (const RopeElement& element : elements_) {
    if (!element.torn) {
      distances.push_back({firstParticle_ + element.first, firstParticle_ + element.second, element.restLength});
    }
  }
  // Tethers limit how far each particle may be from the pinned start, measured along the rope.
  // With elements of 0.5 and the third torn, they are 0.5 and 1.0 long and then stop, since
  // nothing past the tear hangs from the pin. The distance constraints above still include the
  // elements beyond it.
  if (!PinsStart()) return;
  float along = 0.0f;  // world units of rope from the start
  for (const RopeElement& element : elements_) {
    if (element.torn) break;
    along += element.restLength;
    tethers.push_back({firstParticle_, firstParticle_ + element.second, along});
  }
}

void Rope::BeginStep(float substepSeconds) {
  RopeSolver* solver = solver_.Get();
  if (!IsBuilt() || !solver) return;
  const float freeInverseMass = 1.0f / std::max(particleMass, kLightestParticle);
  RopeParticle& start = solver->Particle(firstParticle_);
  // The free mass is restored first, so a start whose pin was switched off since the last step can
  // move again.
  start.inverseMass = freeInverseMass;
  if (PinsStart()) {
    // Equal positions mean no velocity, and the zero inverse mass keeps constraints from shifting
    // the pinned particle.
    start.position = start.previousPosition = PinPosition();
    start.inverseMass = 0.0f;
  }
  RopeParticle& end = solver->Particle(firstParticle_ + particleCount_ - 1);
  if (Rigidbody* body = loadBody.Get()) {
    load_.Begin(end, *body, loadAnchor, substepSeconds);
  } else {
    // Undoes the body's mass on the particle once no load hangs there.
    end.inverseMass = freeInverseMass;
  }
}

void Rope::EndStep(const Vec3& gravity, float seconds) {
  RopeSolver* solver = solver_.Get();
  Rigidbody* body = loadBody.Get();
  if (!IsBuilt() || !solver || !body) return;
  load_.End(solver->Particles()[firstParticle_ + particleCount_ - 1], *body, gravity, seconds);
}

void Rope::ConnectToSolver() {
  solver_ = GetNode().GetComponentInParent<RopeSolver>();
  if (solver_ && solver_->IsActiveAndEnabled()) {
    solver_->AddActor(*this);
  } else {
    ReportError("there is no enabled RopeSolver on its node or above; it is not simulated");
  }
}

void Rope::SetParticleBlock(int firstParticle, int count) {
  firstParticle_ = firstParticle;
  // A negative first index forces the count to 0, so ParticleCount agrees with IsBuilt.
  particleCount_ = firstParticle < 0 ? 0 : count;
}

void Rope::ForgetParticles() {
  firstParticle_ = -1;
  particleCount_ = 0;
  elements_.clear();
}

void Rope::OnEnable() {
  // Gives a rope whose build failed another try each time it is enabled.
  buildFailed_ = false;
  ConnectToSolver();
}

void Rope::OnDisable() {
  // The solver is told while the rope still knows its block and elements; ForgetParticles then
  // drops both.
  if (RopeSolver* solver = solver_.Get()) solver->RemoveActor(*this);
  ForgetParticles();
}

Vec3 Rope::PinPosition() const {
  // A start body takes precedence over the node, even when pinStart is also set.
  if (const Rigidbody* body = startBody.Get()) return body->GetNode().TransformPoint(startAnchor);
  return GetNode().TransformPoint(startLocal_);
}

std::vector<RopeParticle> Rope::MakeParticles(const std::vector<RopeSample>& samples) const {
  // A mass of 0 is taken as the lightest particle, which avoids dividing by zero.
  const float inverseMass = 1.0f / std::max(particleMass, kLightestParticle);
  std::vector<RopeParticle> particles;
  particles.reserve(samples.size());
  for (const RopeSample& sample : samples) {
    const Vec3 world = GetNode().TransformPoint(sample.position);
    // Giving the same point as current and previous position starts the particle at rest. A
    // particleRadius of 0.05 at thickness 2 gives 0.1.
    particles.push_back({world, world, inverseMass, particleRadius * sample.thickness});
  }
  return particles;
}

void Rope::MakeElements(const std::vector<RopeParticle>& particles) {
  elements_.clear();
  for (std::size_t i = 0; i + 1 < particles.size(); ++i) {
    // Rest lengths are measured between world positions, so the node's scale at build time is
    // baked in and later scaling does not change them.
    const float length = glm::length(particles[i + 1].position - particles[i].position);
    elements_.push_back({static_cast<int>(i), static_cast<int>(i + 1), length, false});
  }
}

void Rope::ReportError(const std::string& what) const {
  Log::Error("Rope on node '" + GetNode().Name() + "': " + what);
}

}  // namespace engine
