// A limp body that has come to rest is put to sleep as a whole, lies still,
// and wakes when anything touches, pushes or moves it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "ragdoll_fixture.h"

namespace engine::testing_ragdoll {
namespace {

// Game seconds a thrown body may take to fall asleep: half a second into its
// fall on the floor, from its throw against a wall, and woken and left to
// settle again. It sleeps after about 2.5 s and 3.3 s; Bullet's own rule
// alone (every velocity low for 2 s) would take 3.8 s and 4.2 s.
constexpr float kOnTheFloor = 3.1f;
constexpr float kByTheWall = 3.75f;
constexpr float kSettlingAgain = 6.0f;

class RagdollRestTest : public RagdollFixture {
 public:
  // For the disturbances of the table below.
  using RagdollFixture::Body;
  using RagdollFixture::Frames;
  using RagdollFixture::Part;
  using RagdollFixture::world;

  // Kills the figure as the weapons do: limp, then a force on child 0.
  void Kill(const Vec3& force) {
    Seconds(0.5f);
    rig->state = RagdollRig::State::Dead;
    rig->pinWeight = 0.4f;
    rig->muscleWeight = 0.4f;
    Body("Hips")->AddForce(force);
  }

  bool AllAsleep() const {
    for (const PartLayout& layout : FigureParts()) {
      if (!Body(layout.name)->IsSleeping()) return false;
    }
    return true;
  }
  bool AnyAsleep() const {
    for (const PartLayout& layout : FigureParts()) {
      if (Body(layout.name)->IsSleeping()) return true;
    }
    return false;
  }
  // Frames until every part sleeps, at most `bound` seconds; the seconds taken.
  float SecondsUntilAsleep(float bound) {
    int frames = 0;
    while (!AllAsleep() && frames * kFrame < bound) {
      Frames(1);
      ++frames;
    }
    return frames * kFrame;
  }
  std::vector<Vec3> PartPositions() const {
    std::vector<Vec3> positions;
    for (const PartLayout& layout : FigureParts()) positions.push_back(Part(layout.name)->Position());
    return positions;
  }
  // How far the part that moved most has gone from `before`.
  float MostMoved(const std::vector<Vec3>& before) const {
    const std::vector<Vec3> now = PartPositions();
    float most = 0.0f;
    for (std::size_t i = 0; i < now.size(); ++i) most = std::max(most, glm::distance(now[i], before[i]));
    return most;
  }

  Node* AddBox(const std::string& name, const Vec3& at, const Vec3& size) {
    Node* box = world.CreateNode(name);
    box->SetPosition(at);
    box->AddComponent<BoxCollider>()->size = size;
    return box;
  }
};

TEST_F(RagdollRestTest, AThrownBodyComesToRestOnTheFloorFallsAsleepAndLiesStill) {
  Kill(Vec3(8000.0f, 0.0f, 0.0f));
  Seconds(0.5f);
  EXPECT_FALSE(AnyAsleep()) << "asleep in the middle of its fall";
  EXPECT_LT(SecondsUntilAsleep(kOnTheFloor), kOnTheFloor);
  const std::vector<Vec3> lying = PartPositions();
  Seconds(2.0f);
  EXPECT_TRUE(AllAsleep());
  EXPECT_EQ(MostMoved(lying), 0.0f);
  EXPECT_LT(Part("Head")->Position().y, 0.5f);
}

TEST_F(RagdollRestTest, ABodyThrownAgainstAWallComesToRestPropped) {
  AddBox("Wall", Vec3(0.9f, 1.0f, 0.0f), Vec3(0.4f, 2.0f, 4.0f));
  Kill(Vec3(8000.0f, 0.0f, 0.0f));
  EXPECT_LT(SecondsUntilAsleep(kByTheWall), kByTheWall);
  const std::vector<Vec3> propped = PartPositions();
  Seconds(2.0f);
  EXPECT_EQ(MostMoved(propped), 0.0f);
  EXPECT_LT(Part("Hips")->Position().x, 0.7f);  // on this side of the wall
}

// What comes at a sleeping body, and whether the body ends up asleep again.
struct WakeCase {
  const char* what;
  std::function<void(RagdollRestTest&)> disturb;
  bool settlesAgain;
};

class RagdollWakeTest : public RagdollRestTest, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(RagdollWakeTest, ASleepingBodyWakesAndMovesWhenDisturbed) {
  Kill(Vec3(8000.0f, 0.0f, 0.0f));
  ASSERT_LT(SecondsUntilAsleep(kSettlingAgain), kSettlingAgain);
  const std::vector<Vec3> lying = PartPositions();
  GetParam().disturb(*this);
  bool woke = false;
  float moved = 0.0f;
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    woke = woke || !AllAsleep();
    moved = std::max(moved, MostMoved(lying));
  }
  EXPECT_TRUE(woke) << GetParam().what;
  EXPECT_GT(moved, 0.02f) << GetParam().what;  // asleep, nothing moves at all
  if (GetParam().settlesAgain) {
    EXPECT_LT(SecondsUntilAsleep(kSettlingAgain), kSettlingAgain) << GetParam().what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Disturbances, RagdollWakeTest,
    ::testing::Values(
        WakeCase{"an impulse on its head",
                 [](RagdollRestTest& t) { t.Body("Head")->AddForce(Vec3(0.0f, 20.0f, 10.0f), ForceMode::Impulse); },
                 true},
        WakeCase{"a kill's force on child 0",
                 [](RagdollRestTest& t) { t.Body("Hips")->AddForce(Vec3(0.0f, 3000.0f, 3000.0f)); }, true},
        WakeCase{"a velocity given to an arm",
                 [](RagdollRestTest& t) { t.Body("UpperArmL")->SetVelocity(Vec3(0.0f, 3.0f, 0.0f)); }, true},
        WakeCase{"a ball dropped on it",
                 [](RagdollRestTest& t) {
                   Node* ball = t.world.CreateNode("Ball");
                   ball->SetPosition(t.Part("Hips")->Position() + Vec3(0.0f, 1.0f, 0.0f));
                   ball->AddComponent<SphereCollider>()->radius = 0.2f;
                   ball->AddComponent<Rigidbody>()->mass = 20.0f;
                 },
                 true},
        WakeCase{"a kinematic box sweeping through it",
                 [](RagdollRestTest& t) {
                   Node* box = t.AddBox("Sweeper", t.Part("Hips")->Position() + Vec3(0.0f, 0.2f, -1.0f),
                                        Vec3(2.0f, 0.4f, 0.3f));
                   box->AddComponent<Rigidbody>()->isKinematic = true;
                   for (int i = 0; i < 40; ++i) {
                     box->SetPosition(box->Position() + Vec3(0.0f, 0.0f, 0.05f));
                     t.Frames(1);
                   }
                 },
                 false},
        WakeCase{"the floor under it taken away",
                 [](RagdollRestTest& t) { t.world.Destroy(t.world.FindNode("Floor")); }, false},
        WakeCase{"code moving a part",
                 [](RagdollRestTest& t) {
                   t.Part("Head")->SetPosition(t.Part("Head")->Position() + Vec3(0.0f, 0.3f, 0.0f));
                 },
                 true}),
    [](const ::testing::TestParamInfo<WakeCase>& info) {
      std::string name;
      for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

}  // namespace
}  // namespace engine::testing_ragdoll
