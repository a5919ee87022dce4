// The shipped character, weapon and pose content: the node structures the
// game walks by child index, pose clips that cover every animator state,
// and a killed enemy's ragdoll that comes to rest, grey, inside the arena.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/pose_driver.h"
#include "engine/assets/content.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ragdoll/ragdoll_rig.h"
#include "engine/render/motion_trail.h"
#include "engine/render/renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/aiming/people_controller.h"
#include "game/characters/enemy_controller.h"
#include "game/characters/enemy_kill.h"
#include "game/characters/enemy_manager.h"
#include "game/characters/girl_behaviour.h"
#include "game/core/level_manager.h"
#include "game/projectiles/move.h"
#include "tests/game/support/game_harness.h"

namespace game {
namespace {

using testing::FixturePath;
using testing::GameHarness;
using testing::ShippedContentPath;

constexpr int kEnemyLayer = 12;
constexpr int kPlayerLayer = 13;
constexpr int kGirlLayer = 14;

class CharacterContentTest : public ::testing::Test {
 protected:
  engine::Node* Make(const std::string& path) {
    return engine::Instantiate(game.World(), *game.Content().LoadTemplateOrThrow(path));
  }

  GameHarness game{{ShippedContentPath()}};
};

// The first node named `name` at or below `root`, depth first.
const engine::Node* FindNamed(const engine::Node& root, const std::string& name) {
  if (root.Name() == name) return &root;
  for (int i = 0; i < root.ChildCount(); ++i) {
    if (const engine::Node* found = FindNamed(*root.Child(i), name)) return found;
  }
  return nullptr;
}

// Every body part under a rig: a rigid body with a collider on `layer`,
// joined to its parent part (all but the first).
void ExpectBodyParts(const engine::Node& rig, int layer, const std::string& what) {
  const std::vector<engine::Rigidbody*> parts = rig.GetComponentsInChildren<engine::Rigidbody>();
  ASSERT_GE(parts.size(), 10u) << what;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const engine::Node& part = parts[i]->GetNode();
    EXPECT_EQ(part.Layer(), layer) << what << " " << part.Name();
    EXPECT_NE(part.GetComponent<engine::Collider>(), nullptr) << what << " " << part.Name();
    const auto* joint = part.GetComponent<engine::CharacterJoint>();
    if (i == 0) {
      EXPECT_EQ(&part, rig.Child(0)) << what;
      continue;
    }
    ASSERT_NE(joint, nullptr) << what << " " << part.Name();
    EXPECT_EQ(joint->connectedBody.Get(), part.Parent()->GetComponent<engine::Rigidbody>()) << what << " " << part.Name();
  }
}

TEST_F(CharacterContentTest, EnemiesKeepRigAtChildOneAndTheirControllerAtChildTwo) {
  for (const char* path : {"Characters/Enemy", "Characters/ArmoredEnemy"}) {
    engine::Node* enemy = Make(path);
    engine::Node* rig = enemy->Child(1);
    ASSERT_NE(rig, nullptr) << path;
    ASSERT_NE(rig->GetComponent<engine::RagdollRig>(), nullptr) << path;
    ASSERT_NE(rig->Child(0), nullptr) << path;
    EXPECT_NE(rig->Child(0)->GetComponent<engine::Rigidbody>(), nullptr) << path;
    ExpectBodyParts(*rig, kEnemyLayer, path);
    engine::Node* character = enemy->Child(2);
    ASSERT_NE(character, nullptr) << path;
    const auto* controller = character->GetComponent<EnemyController>();
    ASSERT_NE(controller, nullptr) << path;
    EXPECT_NE(character->GetComponent<engine::Animator>(), nullptr) << path;
    EXPECT_FALSE(character->GetComponentsInChildren<engine::SkinnedMeshRenderer>().empty()) << path;
    EXPECT_EQ(controller->emos.size(), 3u) << path;
    EXPECT_NE(controller->Ghost.Get(), nullptr) << path;
  }
}

// What is seen must be where the physics is: every piece of every
// character's look rides on a body part of its own rig.
TEST_F(CharacterContentTest, EveryPieceOfALookRidesOnABodyPartOfTheRig) {
  for (const char* path : {"Characters/Enemy", "Characters/ArmoredEnemy", "Characters/Player", "Characters/Hostage"}) {
    engine::Node* root = Make(path);
    const auto* rig = root->GetComponentInChildren<engine::RagdollRig>();
    ASSERT_NE(rig, nullptr) << path;
    const auto looks = root->GetComponentsInChildren<engine::SkinnedMeshRenderer>();
    ASSERT_FALSE(looks.empty()) << path;
    for (const engine::SkinnedMeshRenderer* look : looks) {
      ASSERT_FALSE(look->pieces.empty()) << path << " " << look->GetNode().Name();
      for (const engine::SkinnedPiece& piece : look->pieces) {
        ASSERT_LT(piece.bone, static_cast<int>(look->bones.size())) << path << " " << look->GetNode().Name();
        const engine::Node* bone = look->bones[piece.bone].Get();
        ASSERT_NE(bone, nullptr) << path << " " << look->GetNode().Name();
        EXPECT_TRUE(bone->IsChildOf(&rig->GetNode())) << path << " " << bone->Name();
        EXPECT_NE(bone->GetComponent<engine::Rigidbody>(), nullptr) << path << " " << bone->Name();
      }
    }
  }
}

// The generator writes each limb's turn as Euler angles; read back by the
// engine they must lay a shoe along the foot (+z), not across it.
TEST_F(CharacterContentTest, AShoePiecePointsForwardAlongTheFoot) {
  engine::Node* player = Make("Characters/Player");
  const engine::Node* shoes = player->Find("Character/Look/Shoes");
  ASSERT_NE(shoes, nullptr);
  const auto* look = shoes->GetComponent<engine::SkinnedMeshRenderer>();
  ASSERT_FALSE(look->pieces.empty());
  const engine::Vec3 axis = glm::normalize(engine::Vec3(look->pieces[0].offset * engine::Vec4(0, 1, 0, 0)));
  EXPECT_GT(axis.z, 0.99f);
}

TEST_F(CharacterContentTest, ArmouredEnemyHasThreeHitPointsAndAHealthBarAboveItsFill) {
  engine::Node* enemy = Make("Characters/ArmoredEnemy");
  const auto* controller = enemy->Child(2)->GetComponent<EnemyController>();
  EXPECT_EQ(controller->HP, 3);
  ASSERT_TRUE(controller->HPpro);
  const engine::Node* bar = controller->HPpro->GetNode().Parent();
  ASSERT_NE(bar, nullptr);
  // Hiding the bar must not hide the enemy itself.
  EXPECT_NE(bar, enemy->Child(2));
  EXPECT_NE(bar, enemy);
}

TEST_F(CharacterContentTest, PlayerIsTurnedThroughItsControllersParentAndHoldsTheThreeWeapons) {
  engine::Node* player = Make("Characters/Player");
  const std::vector<PeopleController*> controllers = player->GetComponentsInChildren<PeopleController>();
  ASSERT_EQ(controllers.size(), 1u);
  const PeopleController& people = *controllers[0];
  EXPECT_EQ(people.GetNode().Parent(), player);
  ASSERT_TRUE(people.bornPos);
  engine::Node* character = people.bornPos->Parent()->Child(2);
  ASSERT_NE(character, nullptr);
  EXPECT_NE(character->GetComponent<engine::Animator>(), nullptr);
  ASSERT_TRUE(people.weapon);
  ASSERT_GE(people.weapon->ChildCount(), 3);
  for (int kind = 0; kind < 3; ++kind) {
    EXPECT_FALSE(people.weapon->Child(kind)->GetComponentsInChildren<engine::Renderer>(true).empty()) << kind;
  }
  ASSERT_TRUE(people.puppetMaster);
  ExpectBodyParts(people.puppetMaster->GetNode(), kPlayerLayer, "player");
}

TEST_F(CharacterContentTest, HostageRopePartsWaitKinematicWithTheirCollidersOff) {
  engine::Node* hostage = Make("Characters/Hostage");
  const std::vector<girlBehaviour*> girls = hostage->GetComponentsInChildren<girlBehaviour>();
  ASSERT_EQ(girls.size(), 1u);
  ASSERT_TRUE(girls[0]->animator2);
  ASSERT_TRUE(girls[0]->shengzi);
  const std::vector<engine::Rigidbody*> rope = girls[0]->shengzi->GetComponentsInChildren<engine::Rigidbody>();
  ASSERT_FALSE(rope.empty());
  for (const engine::Rigidbody* part : rope) {
    EXPECT_TRUE(part->isKinematic) << part->GetNode().Name();
    const auto* collider = part->GetNode().GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr) << part->GetNode().Name();
    EXPECT_FALSE(collider->Enabled()) << part->GetNode().Name();
  }
  const auto* rig = hostage->GetComponentInChildren<engine::RagdollRig>();
  ASSERT_NE(rig, nullptr);
  ExpectBodyParts(rig->GetNode(), kGirlLayer, "hostage");
}

TEST_F(CharacterContentTest, ProjectilesCarryMoveBodyColliderAndATrailOnTheModel) {
  for (const char* path : {"Weapons/Sickle", "Weapons/Poison", "Weapons/Rocket"}) {
    engine::Node* projectile = Make(path);
    EXPECT_NE(projectile->GetComponent<Move>(), nullptr) << path;
    EXPECT_NE(projectile->GetComponent<engine::Rigidbody>(), nullptr) << path;
    EXPECT_NE(projectile->GetComponent<engine::Collider>(), nullptr) << path;
    ASSERT_NE(projectile->Child(0), nullptr) << path;
    const engine::Node* model = projectile->Child(0)->Child(0);
    ASSERT_NE(model, nullptr) << path;
    EXPECT_NE(model->GetComponent<engine::MotionTrail>(), nullptr) << path;
    EXPECT_FALSE(model->GetComponentsInChildren<engine::Renderer>().empty()) << path;
  }
}

TEST_F(CharacterContentTest, PoseClipsPoseEveryAnimatorStateAndEveryBodyPart) {
  for (const char* path : {"Characters/Player", "Characters/Enemy", "Characters/ArmoredEnemy", "Characters/Hostage"}) {
    engine::Node* root = Make(path);
    engine::PoseDriver* driver = root->GetComponentInChildren<engine::PoseDriver>();
    ASSERT_NE(driver, nullptr) << path;
    ASSERT_TRUE(driver->clip) << path;
    const auto* animator = driver->GetNode().GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr) << path;
    ASSERT_TRUE(animator->controller) << path;
    for (const engine::AnimatorLayer& layer : animator->controller->layers) {
      for (const engine::AnimatorState& state : layer.states) {
        EXPECT_NE(driver->clip->Find(state.name), nullptr) << path << " state " << state.name;
      }
    }
    for (const engine::StatePose& pose : driver->clip->states) {
      for (const engine::BoneTrack& track : pose.tracks) {
        EXPECT_NE(driver->Bone(track.bone), nullptr) << path << " " << pose.state << " bone " << track.bone;
      }
    }
    const auto* rig = root->GetComponentInChildren<engine::RagdollRig>();
    ASSERT_NE(rig, nullptr) << path;
    ASSERT_TRUE(rig->poseRoot) << path;
    for (const engine::Rigidbody* part : rig->GetNode().GetComponentsInChildren<engine::Rigidbody>()) {
      EXPECT_NE(FindNamed(*rig->poseRoot, part->GetNode().Name()), nullptr) << path << " part " << part->GetNode().Name();
    }
  }
}

struct KillCase {
  const char* enemy;
  float force;
  const char* what;
};

class KilledEnemyTest : public ::testing::TestWithParam<KillCase> {
 protected:
  GameHarness game{{FixturePath("dressed"), ShippedContentPath()}};

  // The case's enemy, brought into the arena of the first level and killed
  // as the weapons kill: limp, pushed away from the thrower, out of the
  // weapons' reach.
  engine::Node* KillInArena(const KillCase& c) {
    game.LoadScene();
    game.Tick(2);
    level = LevelManager::Instance()->Level.Get();
    if (level == nullptr) return nullptr;
    const engine::Vec3 at(0.0f, 0.0f, 3.0f);
    engine::Node* enemy = engine::Instantiate(game.World(), *game.Content().LoadTemplateOrThrow(c.enemy), level, at,
                                              engine::AngleAxis(180.0f, engine::kUp));
    game.RunSeconds(0.5);
    rig = enemy->Child(1)->GetComponent<engine::RagdollRig>();
    MakeLimp(*rig);
    PushBody(*rig, c.force, at - engine::Vec3(0.0f, 0.0f, 2.0f), enemy->Child(1)->Child(0)->Position());
    HideFromWeapons(*rig);
    return enemy;
  }

  engine::Node* level = nullptr;
  engine::RagdollRig* rig = nullptr;
};

// A kill as the weapons make it, with the arena of the first level around.
TEST_P(KilledEnemyTest, ComesToRestGreyInsideTheArena) {
  const KillCase& c = GetParam();
  engine::Node* enemy = KillInArena(c);
  ASSERT_NE(enemy, nullptr);
  engine::Node* body = enemy->Child(1)->Child(0);
  GreyOut(*rig);
  game.RunSeconds(5.0);
  const engine::Rigidbody* root = body->GetComponent<engine::Rigidbody>();
  EXPECT_LT(glm::length(root->Velocity()), 0.5f) << c.what;
  for (const engine::Rigidbody* part : enemy->Child(1)->GetComponentsInChildren<engine::Rigidbody>()) {
    const engine::Vec3 p = part->GetNode().Position();
    EXPECT_LT(std::abs(p.x), 5.0f) << c.what << " " << part->GetNode().Name();
    EXPECT_LT(std::abs(p.z), 9.0f) << c.what << " " << part->GetNode().Name();
    EXPECT_GT(p.y, -0.2f) << c.what << " " << part->GetNode().Name();
    EXPECT_LT(p.y, 1.2f) << c.what << " lies in a heap, " << part->GetNode().Name();
  }
  ASSERT_TRUE(EnemyManager::Instance()->grayMaterial);
  std::vector<engine::Renderer*> renderers = enemy->Child(2)->GetComponentsInChildren<engine::Renderer>();
  ASSERT_FALSE(renderers.empty()) << c.what;
  // Clothing dressed onto him from outside his look dies with him.
  const bool dressed = std::string(c.enemy) == "Characters/ScarfedEnemy";
  ASSERT_EQ(enemy->Find("Scarf") != nullptr, dressed) << c.what;
  if (dressed) renderers.push_back(enemy->Find("Scarf")->GetComponent<engine::Renderer>());
  for (const engine::Renderer* renderer : renderers) {
    for (const engine::MaterialRef& slot : renderer->materials) {
      EXPECT_EQ(slot, EnemyManager::Instance()->grayMaterial) << c.what << " " << renderer->GetNode().Name();
    }
  }
  // A mesh under him that is not worn on his body keeps its colours.
  if (dressed) {
    const engine::Node* flag = enemy->Find("Flag");
    ASSERT_NE(flag, nullptr);
    for (const engine::MaterialRef& slot : flag->GetComponent<engine::Renderer>()->materials) {
      EXPECT_NE(slot, EnemyManager::Instance()->grayMaterial) << c.what;
    }
  }
}

// Lying still, the limp body falls asleep, parts and all, and costs the
// step nothing; a body dropped on it wakes it, and it settles to sleep
// again. Meanwhile nothing reads his pose skeleton, and it is not posed.
TEST_P(KilledEnemyTest, FallsAsleepOnceSettledAndWakesWhenHit) {
  const KillCase& c = GetParam();
  engine::Node* enemy = KillInArena(c);
  ASSERT_NE(enemy, nullptr);
  engine::Node* hips = enemy->Child(1)->Child(0);
  game.RunSeconds(0.1);
  const auto* driver = enemy->Child(2)->GetComponent<engine::PoseDriver>();
  ASSERT_NE(driver, nullptr);
  EXPECT_TRUE(driver->IsUnread()) << c.what;
  const engine::Node* spineBone = enemy->Child(2)->Find("Pose/Hips/Spine");
  ASSERT_NE(spineBone, nullptr);
  const engine::Quat spineAtDeath = spineBone->LocalRotation();
  const std::vector<engine::Rigidbody*> parts = enemy->Child(1)->GetComponentsInChildren<engine::Rigidbody>();
  const auto allAsleep = [&] {
    return std::all_of(parts.begin(), parts.end(), [](const engine::Rigidbody* part) { return part->IsSleeping(); });
  };
  game.RunSeconds(8.0);
  EXPECT_TRUE(allAsleep()) << c.what << " is still awake 8 s after the kill";
  EXPECT_EQ(spineBone->LocalRotation(), spineAtDeath) << c.what;

  engine::Node* ball = game.World().CreateNode("Ball", level);
  ball->SetPosition(hips->Position() + engine::Vec3(0.0f, 1.0f, 0.0f));
  ball->AddComponent<engine::SphereCollider>()->radius = 0.2f;
  ball->AddComponent<engine::Rigidbody>()->mass = 5.0f;
  game.RunSeconds(0.5);
  EXPECT_TRUE(std::none_of(parts.begin(), parts.end(), [](const engine::Rigidbody* part) { return part->IsSleeping(); }))
      << c.what << " slept on through the hit";
  game.World().Destroy(ball);
  game.RunSeconds(8.0);
  EXPECT_TRUE(allAsleep()) << c.what << " did not fall asleep again";
}

// Twenty enemies killed and thrown side by side, as the weapons throw them,
// all come to rest asleep: none trembles on for ever on his joint limits
// (rocking where he sits, arms kicking), as some did while only Bullet's
// own rule (every velocity low for 2 s) could put a body to sleep.
TEST_F(CharacterContentTest, TwentyThrownEnemiesAllFallAsleep) {
  engine::Node* floor = game.World().CreateNode("Floor");
  floor->SetPosition(engine::Vec3(0.0f, -0.25f, 0.0f));
  floor->AddComponent<engine::BoxCollider>()->size = engine::Vec3(60.0f, 0.5f, 60.0f);
  std::vector<engine::Node*> enemies;
  for (int i = 0; i < 20; ++i) {
    engine::Node* enemy = Make("Characters/Enemy");
    enemy->SetPosition(engine::Vec3(3.0f * static_cast<float>(i % 10) - 13.5f, 0.0f, 3.0f * static_cast<float>(i / 10)));
    enemy->SetRotation(engine::AngleAxis(180.0f, engine::kUp));
    enemies.push_back(enemy);
  }
  game.RunSeconds(1.0);
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    engine::Node* rig = enemies[i]->Child(1);
    rig->GetComponent<engine::RagdollRig>()->SetState(engine::RagdollRig::State::Dead);
    const float along = i % 2 ? 1.0f : -1.0f;
    rig->Child(0)->GetComponent<engine::Rigidbody>()->AddForce(engine::Vec3(0.0f, 5000.0f, 20000.0f * along));
  }
  game.RunSeconds(8.0);
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    for (const engine::Rigidbody* part : enemies[i]->Child(1)->GetComponentsInChildren<engine::Rigidbody>()) {
      EXPECT_TRUE(part->IsSleeping()) << "enemy " << i << ", " << part->GetNode().Name() << " at "
                                      << part->GetNode().Position().x << ", " << part->GetNode().Position().y;
    }
  }
}

// A dead enemy's pose goes unposed while his body lies limp; when his rig
// lets the pose drive him again (as when the enemies laugh), his bones are
// at once where a living twin's are, not where they stood at his death.
TEST_F(CharacterContentTest, ALimpRigThatFollowsAgainFindsThePoseCurrent) {
  game.LoadScene();
  engine::Node* dead = Make("Characters/Enemy");
  engine::Node* twin = Make("Characters/Enemy");
  twin->SetPosition(engine::Vec3(3.0f, 0.0f, 0.0f));
  game.RunSeconds(0.5);
  auto* rig = dead->Child(1)->GetComponent<engine::RagdollRig>();
  MakeLimp(*rig);
  game.RunSeconds(0.1);
  ASSERT_TRUE(dead->Child(2)->GetComponent<engine::PoseDriver>()->IsUnread());
  const auto bones = [](engine::Node* enemy) {
    std::vector<engine::Quat> rotations;
    for (const char* bone : {"Pose/Hips", "Pose/Hips/Spine", "Pose/Hips/Spine/Head", "Pose/Hips/Spine/UpperArmL"}) {
      rotations.push_back(enemy->Child(2)->Find(bone)->LocalRotation());
    }
    return rotations;
  };
  const std::vector<engine::Quat> atDeath = bones(dead);
  game.RunSeconds(1.3);
  ASSERT_NE(bones(twin), atDeath) << "the stand pose does not move: nothing to compare";
  rig->SetEnabled(false);
  EXPECT_FALSE(dead->Child(2)->GetComponent<engine::PoseDriver>()->IsUnread());
  EXPECT_EQ(bones(dead), bones(twin));
}

INSTANTIATE_TEST_SUITE_P(Kills, KilledEnemyTest,
                         ::testing::Values(KillCase{"Characters/Enemy", 20000.0f, "a sickle's kill"},
                                           KillCase{"Characters/Enemy", 8000.0f, "a blast's kill"},
                                           KillCase{"Characters/ArmoredEnemy", 20000.0f, "an armoured enemy"},
                                           KillCase{"Characters/ScarfedEnemy", 20000.0f, "an enemy in a scarf"}));

}  // namespace
}  // namespace game
