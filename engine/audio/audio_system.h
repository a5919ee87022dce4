// Hands the frame to the current audio backend at the end of each frame,
// after every source has made its calls, with the frame's unscaled seconds.
// Programs add it to their world: world.AddSystem(std::make_unique<AudioSystem>(world)).
#pragma once

#include "engine/core/world.h"

namespace engine {

class AudioSystem : public WorldSystem {
 public:
  explicit AudioSystem(World& world) : world_(world) {}
  void EndOfFrame() override;

 private:
  World& world_;
};

}  // namespace engine
