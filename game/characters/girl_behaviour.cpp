/*
 * Ties a figure's reaction at the end of a level to the pass and fail events. Awake subscribes to
 * both, and whichever event comes first drops both subscriptions, so only one of the two reactions
 * runs. A pass hands the rope's bodies over to physics while tweens shrink them, and a fail just
 * deactivates the rope.
 */
#include "game/characters/girl_behaviour.h"

#include "engine/assets/field_codecs.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween_system.h"
#include "game/core/game_manager.h"
#include "game/core/scene_vocabulary.h"

namespace game {
namespace {

constexpr float kShrinkSeconds = 0.5f;

}  // namespace

void girlBehaviour::Describe(engine::ComponentType<girlBehaviour>& type) {
  type.Field("animator2", &girlBehaviour::animator2).Field("shengzi", &girlBehaviour::shengzi);
}

void girlBehaviour::Awake() {
  if (GameManager* manager = GameManager::Instance()) {
    manager->passAction.Add(this, &girlBehaviour::GameWin);
    manager->failAction.Add(this, &girlBehaviour::GameFail);
  }
}

void girlBehaviour::OnDestroy() { Unsubscribe(); }

void girlBehaviour::Unsubscribe() {
  if (GameManager* manager = GameManager::Instance()) {
    manager->passAction.Remove(this, &girlBehaviour::GameWin);
    manager->failAction.Remove(this, &girlBehaviour::GameFail);
  }
}

void girlBehaviour::GameWin() {
  Unsubscribe();
  if (animator2) animator2->CrossFade(states::kStand, 0.3f);
  if (!shengzi) return;
  const std::vector<engine::Rigidbody*> parts = shengzi->GetComponentsInChildren<engine::Rigidbody>();
  // The completion callback runs after this method has returned, so it holds its own reference and
  // tests it: the rope may be gone by then.
  engine::Ref<engine::Node> rope = shengzi;
  engine::World* world = &GetWorld();
  engine::TweenSystem& tweens = engine::Tweens(GetWorld());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    engine::Rigidbody* part = parts[i];
    part->isKinematic = false;
    if (auto* collider = part->GetNode().GetComponent<engine::Collider>()) collider->SetEnabled(true);
    engine::Tween shrink = tweens.Scale(part->GetNode(), engine::Vec3(0.0f), kShrinkSeconds).SetEase(engine::Ease::Linear);
    // The tweens start together and last equally long, so the last one's completion stands for the
    // whole rope: with 4 parts it is set at i = 3.
    if (i + 1 == parts.size()) {
      shrink.OnComplete([world, rope] {
        if (rope) world->Destroy(rope.Get());
      });
    }
  }
}

void girlBehaviour::GameFail() {
  Unsubscribe();
  if (shengzi) shengzi->SetActive(false);
}

}  // namespace game
