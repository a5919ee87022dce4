// An enemy: registers with the enemy registry, shows an emote, walks its
// path or taunts, keeps its health bar turned to the camera, reacts to
// damage, dies, can be electrocuted and laughs when the level fails. A
// one-way walker that reaches its end alive fails the level.
#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace engine {
class Node;
}

namespace game {

class EnemyController : public engine::Component {
 public:
  static void Describe(engine::ComponentType<EnemyController>& type);

  // Registers, shows emote 0, starts walking its path or taunting.
  void Start() override;

  // The enemy dies: registry removal (which may pass the level), ghost
  // effect, emote 2, the health bar hidden.
  void Dead();
  // The damage reaction; a one-way walker stops for 0.2 s.
  void GetDamage();
  // Marked dead at once; "die" 3 s later.
  void BeElectrocuted();
  // The level failed while this enemy was alive.
  void PlayLaugh();

  // The effect played where the body lies when the enemy dies.
  engine::Ref<engine::ParticleSystem> Ghost;
  // Emotes above the enemy: 0 on start, 1 laughing, 2 dead.
  std::vector<engine::Ref<engine::Node>> emos;
  int HP = 1;
  int OHP = 1;
  // The walking path; empty: the enemy stands.
  std::vector<engine::Ref<engine::Node>> paths;
  // True: the path repeats for ever; false: its end fails the level.
  bool isloop = true;
  // Seconds of one pass along the path.
  float time = 1.0f;
  bool isDead = false;
  // The health bar's fill image; its parent node is the whole bar.
  engine::Ref<engine::Image> HPpro;

 private:
  void ShowEmo(int index);
  void tiaoxin();
  void StartWalking();
  void Arrive();
  void TurnHealthBarToCamera();
  engine::Node* RigNode() const;

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Node> camera_;
  engine::Tween tweener;
};

}  // namespace game
