#include "engine/gl/effects_pass.h"

#include "engine/core/node.h"
#include "engine/render/line_renderer.h"
#include "engine/render/motion_trail.h"
#include "engine/render/particle_system.h"

namespace engine {

namespace {

const char* const kRibbonVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kRibbonFragmentShader = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// A unit quad per particle, turned to face the camera and scaled to its size.
const char* const kParticleVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreAndSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec3 offset = (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * (0.5 * aCentreAndSize.w);
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aCentreAndSize.xyz + offset, 1.0);
}
)";

// A round sprite with a soft rim.
const char* const kParticleFragmentShader = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float rim = 1.0 - smoothstep(0.6, 1.0, length(vCorner));
  if (rim <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * rim);
}
)";

constexpr float kQuadCorners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};

const void* ByteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

std::unique_ptr<EffectsPass> EffectsPass::Create(std::string& error) {
  std::unique_ptr<EffectsPass> pass(new EffectsPass());
  pass->ribbonShader_ = ShaderProgram::Build("ribbon", kRibbonVertexShader, kRibbonFragmentShader, error);
  pass->particleShader_ = ShaderProgram::Build("particle", kParticleVertexShader, kParticleFragmentShader, error);
  if (!pass->ribbonShader_ || !pass->particleShader_) return nullptr;

  glGenVertexArrays(1, &pass->ribbonArray_);
  glGenBuffers(1, &pass->ribbonBuffer_);
  glBindVertexArray(pass->ribbonArray_);
  glBindBuffer(GL_ARRAY_BUFFER, pass->ribbonBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), ByteOffset(offsetof(ColorVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), ByteOffset(offsetof(ColorVertex, color)));

  GLuint cornerBuffer = 0;
  glGenVertexArrays(1, &pass->particleArray_);
  glGenBuffers(1, &cornerBuffer);
  glGenBuffers(1, &pass->particleBuffer_);
  glBindVertexArray(pass->particleArray_);
  glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof(kQuadCorners), kQuadCorners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, pass->particleBuffer_);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), ByteOffset(0));
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), ByteOffset(sizeof(Vec4)));
  glVertexAttribDivisor(2, 1);
  glBindVertexArray(0);
  // The vertex array keeps the corner buffer alive; the name can go.
  glDeleteBuffers(1, &cornerBuffer);
  return pass;
}

EffectsPass::~EffectsPass() {
  glDeleteBuffers(1, &particleBuffer_);
  glDeleteVertexArrays(1, &particleArray_);
  glDeleteBuffers(1, &ribbonBuffer_);
  glDeleteVertexArrays(1, &ribbonArray_);
}

void EffectsPass::Draw(const DrawLists& lists, const FrameView& view, double now) {
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  DrawRibbons(lists, view, now);
  DrawParticles(lists, view);
  glDepthMask(GL_TRUE);
}

void EffectsPass::DrawRibbons(const DrawLists& lists, const FrameView& view, double now) {
  ribbonVertices_.clear();
  for (const LineRenderer* line : lists.lines) {
    LinePoints(*line, points_);
    AppendRibbon(points_, view.cameraPosition, ribbonVertices_);
  }
  for (const MotionTrail* trail : lists.trails) {
    TrailPoints(*trail, now, points_);
    AppendRibbon(points_, view.cameraPosition, ribbonVertices_);
  }
  if (ribbonVertices_.empty()) return;
  ribbonShader_->Use();
  SetUniform(ribbonShader_->Uniform("uViewProjection"), view.viewProjection);
  glBindVertexArray(ribbonArray_);
  glBindBuffer(GL_ARRAY_BUFFER, ribbonBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ribbonVertices_.size() * sizeof(ColorVertex)),
               ribbonVertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(ribbonVertices_.size()));
}

void EffectsPass::DrawParticles(const DrawLists& lists, const FrameView& view) {
  particles_.clear();
  for (const ParticleSystem* system : lists.particles) {
    // Local-space particles scale with their node as well as move with it.
    const bool local = system->simulationSpace == SimulationSpace::Local;
    const Mat4 toWorld = local ? system->GetNode().LocalToWorldMatrix() : Mat4(1.0f);
    const float scale = local ? glm::length(system->GetNode().LossyScale()) / 1.7320508f : 1.0f;
    for (const Particle& p : system->Particles()) {
      particles_.push_back({Vec4(Vec3(toWorld * Vec4(p.position, 1.0f)), p.size * scale), p.color});
    }
  }
  if (particles_.empty()) return;
  particleShader_->Use();
  SetUniform(particleShader_->Uniform("uViewProjection"), view.viewProjection);
  SetUniform(particleShader_->Uniform("uCameraRight"), view.cameraRight);
  SetUniform(particleShader_->Uniform("uCameraUp"), view.cameraUp);
  glBindVertexArray(particleArray_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particles_.size() * sizeof(ParticleInstance)),
               particles_.data(), GL_STREAM_DRAW);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles_.size()));
}

}  // namespace engine
