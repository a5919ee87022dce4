// The authored fields of the rope components.
#include "engine/assets/field_codecs.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_field_codecs.h"
#include "engine/rope/rope_solver.h"

namespace engine {

// The strings are the names content writes, so changing one breaks content that sets it, while the
// member itself can be renamed freely.
void RopeSolver::Describe(ComponentType<RopeSolver>& type) {
  type.Field("substeps", &RopeSolver::substeps)
      .Field("iterations", &RopeSolver::iterations)
      .Field("damping", &RopeSolver::damping);
}

// The path's points are read by FieldCodec<RopeControlPoint>, which is why rope_field_codecs.h is
// included here.
void Rope::Describe(ComponentType<Rope>& type) {
  type.Field("path", &Rope::path)
      .Field("resolution", &Rope::resolution)
      .Field("particleRadius", &Rope::particleRadius)
      .Field("particleMass", &Rope::particleMass)
      .Field("pinStart", &Rope::pinStart)
      .Field("startBody", &Rope::startBody)
      .Field("startAnchor", &Rope::startAnchor)
      .Field("loadBody", &Rope::loadBody)
      .Field("loadAnchor", &Rope::loadAnchor);
}

}  // namespace engine
