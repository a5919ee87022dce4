/*
 * Turns the lines, trails and particles of a frame into world-space triangles on the CPU and
 * streams them to GL, with one shader program, vertex array and buffer for ribbons and another set
 * for particles. Create builds the programs and records the vertex layouts; Draw sets the blend
 * state, then draws the ribbons and after them the particles, which so blend over them. The vertex
 * vectors are members, so their memory is reused from one call to the next. Creating, drawing and
 * destroying all need the GL context to be current.
 */
#include "engine/gl/effects_pass.h"

#include "engine/gl/line_geometry.h"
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

// The color passes through unchanged, so any fading has to be in the alpha of the vertices
// already.
const char* const kRibbonFragmentShader = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Particles come as finished triangles in world space (particle_quads.h).
const char* const kParticleVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aLook;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
flat out float vLook;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  vLook = aLook;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// A disc with a soft rim, a solid flake, or a ring with soft edges.
const char* const kParticleFragmentShader = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
flat in float vLook;
out vec4 fragColor;
void main() {
  float r = length(vCorner);
  float rim = 1.0 - smoothstep(0.6, 1.0, r);
  if (vLook > 1.5) rim = smoothstep(0.62, 0.8, r) * (1.0 - smoothstep(0.85, 1.0, r));
  else if (vLook > 0.5) rim = 1.0;
  if (rim <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * rim);
}
)";

}  // namespace

std::unique_ptr<EffectsPass> EffectsPass::Create(std::string& error) {
  std::unique_ptr<EffectsPass> pass(new EffectsPass());
  pass->ribbonShader_ = ShaderProgram::Build("ribbon", kRibbonVertexShader, kRibbonFragmentShader, error);
  pass->particleShader_ = ShaderProgram::Build("particle", kParticleVertexShader, kParticleFragmentShader, error);
  // On this early return the destructor still runs, with the array and buffer names at 0, which
  // the glDelete calls ignore.
  if (!pass->ribbonShader_ || !pass->particleShader_) return nullptr;

  glGenVertexArrays(1, &pass->ribbonArray_);
  glGenBuffers(1, &pass->ribbonBuffer_);
  glBindVertexArray(pass->ribbonArray_);
  glBindBuffer(GL_ARRAY_BUFFER, pass->ribbonBuffer_);
  // The attribute call stores the array buffer bound at that moment in the vertex array, so both
  // must be bound before it.
  FloatAttribute(0, 3, sizeof(ColorVertex), offsetof(ColorVertex, position));
  FloatAttribute(1, 4, sizeof(ColorVertex), offsetof(ColorVertex, color));

  glGenVertexArrays(1, &pass->particleArray_);
  glGenBuffers(1, &pass->particleBuffer_);
  glBindVertexArray(pass->particleArray_);
  glBindBuffer(GL_ARRAY_BUFFER, pass->particleBuffer_);
  const GLsizei stride = sizeof(ParticleVertex);
  FloatAttribute(0, 3, stride, offsetof(ParticleVertex, position));
  FloatAttribute(1, 2, stride, offsetof(ParticleVertex, corner));
  FloatAttribute(2, 4, stride, offsetof(ParticleVertex, color));
  // The fragment shader picks the shape by thresholds: 0 gives the disc, 1 the flake and 2 the
  // ring. On a disc, a point at r = 0.8 lies halfway through the smoothstep from 0.6 to 1.0, so
  // its alpha is halved.
  FloatAttribute(3, 1, stride, offsetof(ParticleVertex, look));
  glBindVertexArray(0);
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
  // Effects are tested against the depth of what is already drawn but write none, so one
  // translucent triangle does not cut out another behind it that is drawn later.
  glDepthMask(GL_FALSE);
  // Without culling a triangle shows whichever way it winds, so strips and quads need not follow
  // the front-face setting of the meshes.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  DrawRibbons(lists, view, now);
  DrawParticles(lists, view);
  // glClear obeys the depth mask too: left off, the next clear of the depth buffer would do
  // nothing.
  glDepthMask(GL_TRUE);
}

void EffectsPass::DrawRibbons(const DrawLists& lists, const FrameView& view, double now) {
  ribbonVertices_.clear();
  for (const LineRenderer* line : lists.lines) AppendLine(*line, view.cameraPosition, now, points_, ribbonVertices_);
  for (const MotionTrail* trail : lists.trails) {
    TrailPoints(*trail, now, points_);
    AppendRibbon(points_, view.cameraPosition, ribbonVertices_);
  }
  if (ribbonVertices_.empty()) return;
  ribbonShader_->Use();
  SetUniform(ribbonShader_->Uniform("uViewProjection"), view.viewProjection);
  glBindVertexArray(ribbonArray_);
  // A vertex array does not restore the GL_ARRAY_BUFFER binding, which glBufferData writes
  // through, so the buffer is bound again here.
  glBindBuffer(GL_ARRAY_BUFFER, ribbonBuffer_);
  // The whole store is replaced on each call, so the driver can hand out new memory instead of
  // waiting for an earlier draw that still reads the old. The recorded attributes stay valid
  // because the buffer name is the same.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ribbonVertices_.size() * sizeof(ColorVertex)),
               ribbonVertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(ribbonVertices_.size()));
}

void EffectsPass::DrawParticles(const DrawLists& lists, const FrameView& view) {
  particleVertices_.clear();
  for (const ParticleSystem* system : lists.particles) AppendParticleQuads(*system, view, particleVertices_);
  if (particleVertices_.empty()) return;
  particleShader_->Use();
  SetUniform(particleShader_->Uniform("uViewProjection"), view.viewProjection);
  glBindVertexArray(particleArray_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVertices_.size() * sizeof(ParticleVertex)),
               particleVertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices_.size()));
}

}  // namespace engine
