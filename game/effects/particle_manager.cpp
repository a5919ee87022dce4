#include "game/effects/particle_manager.h"

#include "engine/assets/field_codecs.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "game/audio/audio_manager.h"
#include "game/core/effect_indices.h"
#include "game/core/ienumerator_kit.h"

namespace game {
namespace {

// Destroys an effect once its time is over. An effect destroyed before
// then (a ricochet mark waits a million seconds and goes with its level)
// leaves nothing to wait for, so the wait ends with it rather than
// outliving every level of the run.
class TimedDestroy : public DelayedRoutine {
 public:
  TimedDestroy(engine::World& world, engine::Node* effect, float duration)
      : DelayedRoutine(engine::Wait::ForSeconds(duration), [&world, target = engine::Ref<engine::Node>(effect)] {
          if (target) world.Destroy(target.Get());
        }),
        target_(effect) {}
  bool StillNeeded() const override { return static_cast<bool>(target_); }

 private:
  engine::Ref<engine::Node> target_;
};

}  // namespace

void ParticleManager::Describe(engine::ComponentType<ParticleManager>& type) {
  type.Field("particleSystems", &ParticleManager::particleSystems);
}

engine::Node* ParticleManager::Spawn(int index, engine::Node* parent) {
  if (index < 0 || index >= static_cast<int>(particleSystems.size()) || !particleSystems[index]) return nullptr;
  engine::Node* effect = engine::Instantiate(GetWorld(), *particleSystems[index]);
  // The parent is set before the placement, so the placement is exact.
  if (parent) effect->SetParent(parent, true);
  // Every explosion is heard, whatever set it off.
  if (index == effects::kExplosion) AudioManager::PlaySFX(sounds::kExplosion);
  return effect;
}

void ParticleManager::Finish(engine::Node& effect, int index, const engine::Vec3& localScale, float duration,
                             bool ist) {
  if (ist) effect.SetLocalScale(localScale);
  if (auto* particles = effect.GetComponent<engine::ParticleSystem>()) particles->Play();
  DeleteParticleSystem(&effect, index, duration);
}

engine::Node* ParticleManager::CreateParticleSystem(int index, engine::Node* parent, const engine::Vec3& Positon,
                                                    const engine::Quat& Rotation, const engine::Vec3& localScale,
                                                    float duration, bool ist) {
  engine::Node* effect = Spawn(index, parent);
  if (!effect) return nullptr;
  effect->SetPosition(Positon);
  effect->SetRotation(Rotation);
  Finish(*effect, index, localScale, duration, ist);
  return effect;
}

engine::Node* ParticleManager::CreateLocalParticleSystem(int index, engine::Node* parent,
                                                         const engine::Vec3& Positon, const engine::Quat& Rotation,
                                                         const engine::Vec3& localScale, float duration, bool ist) {
  engine::Node* effect = Spawn(index, parent);
  if (!effect) return nullptr;
  effect->SetLocalPosition(Positon);
  effect->SetLocalRotation(Rotation);
  Finish(*effect, index, localScale, duration, ist);
  return effect;
}

void ParticleManager::DeleteParticleSystem(engine::Node* node, int /*index*/, float duration) {
  StartRoutine(std::make_unique<TimedDestroy>(GetWorld(), node, duration));
}

}  // namespace game
