/*
 * Turns control points into a chain of samples, blending position and thickness linearly within
 * each span.
 */
#include "engine/rope/rope_path.h"

namespace engine {

std::vector<RopeSample> SamplePath(const std::vector<RopeControlPoint>& path, int resolution, std::string& error) {
  if (path.size() < 2) {
    error = "the path needs at least 2 control points, it has " + std::to_string(path.size());
    return {};
  }
  if (resolution < 1) {
    error = "the resolution must be 1 or more, it is " + std::to_string(resolution);
    return {};
  }
  std::vector<RopeSample> samples;
  // Three points at resolution 4 make 2 * 4 + 1 = 9 samples.
  samples.reserve((path.size() - 1) * static_cast<std::size_t>(resolution) + 1);
  for (std::size_t span = 0; span + 1 < path.size(); ++span) {
    const RopeControlPoint& from = path[span];
    const RopeControlPoint& to = path[span + 1];
    // The loop stops before t reaches 1, so a control point shared by two spans is added once, as
    // the start of the later span.
    for (int step = 0; step < resolution; ++step) {
      const float t = static_cast<float>(step) / static_cast<float>(resolution);
      samples.push_back({glm::mix(from.position, to.position, t), glm::mix(from.thickness, to.thickness, t)});
    }
  }
  samples.push_back({path.back().position, path.back().thickness});
  return samples;
}

}  // namespace engine
