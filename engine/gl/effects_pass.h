// Draws the blended effects of a frame: lines and trails as camera-facing
// strips, and particles as camera-facing discs and flakes, one call for all
// particles.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/gl/draw_lists.h"
#include "engine/gl/frame_view.h"
#include "engine/gl/particle_quads.h"
#include "engine/gl/ribbon_builder.h"
#include "engine/gl/shader_program.h"

namespace engine {

class EffectsPass {
 public:
  // Null with `error` set when a shader fails to build.
  static std::unique_ptr<EffectsPass> Create(std::string& error);
  ~EffectsPass();

  // Builds and draws the strips and particles of `lists` seen from `view`;
  // `now` is the game time in seconds (trails fade by it).
  void Draw(const DrawLists& lists, const FrameView& view, double now);

 private:
  EffectsPass() = default;
  void DrawRibbons(const DrawLists& lists, const FrameView& view, double now);
  void DrawParticles(const DrawLists& lists, const FrameView& view);

  std::unique_ptr<ShaderProgram> ribbonShader_;
  std::unique_ptr<ShaderProgram> particleShader_;
  GLuint ribbonArray_ = 0;
  GLuint ribbonBuffer_ = 0;
  GLuint particleArray_ = 0;
  GLuint particleBuffer_ = 0;
  std::vector<RibbonPoint> points_;
  std::vector<ColorVertex> ribbonVertices_;
  std::vector<ParticleVertex> particleVertices_;
};

}  // namespace engine
