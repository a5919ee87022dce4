#include "game/effects/particle_manager.h"

#include "engine/assets/field_codecs.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "game/audio/audio_manager.h"
#include "game/core/effect_indices.h"
#include "game/core/ienumerator_kit.h"

namespace game {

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
  engine::Ref<engine::Node> target = node;
  StartRoutine(IEnumeratorKit::CreateIEnumerator_Time(duration, [this, target] {
    if (target) GetWorld().Destroy(target.Get());
  }));
}

}  // namespace game
