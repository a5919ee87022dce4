// The run every driver kind shares: idle for a duration of 0 or less, a
// straight path at a constant rate, an exact landing on the frame whose
// summed frame times reach the duration, then the callback.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/tween_drivers/vosk_tween_anchor_pos_driver.h"
#include "game/ui/tween_drivers/vosk_tween_color_driver.h"
#include "game/ui/tween_drivers/vosk_tween_position_driver.h"
#include "game/ui/tween_drivers/vosk_tween_rotation_driver.h"
#include "game/ui/tween_drivers/vosk_tween_scale_driver.h"

namespace game {
namespace {

using engine::Node;
using engine::Vec4;

// One driven property: how to start its driver and how to read it (padded
// to four numbers).
struct DriverCase {
  // Also becomes the end of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  std::string name;
  // Returns the shared base class, so the fixture can attach its callback without knowing the
  // driver's kind.
  std::function<VoskTweenDriverBase&(Node&, float duration)> start;
  std::function<Vec4(Node&)> read;
  // The whole reading expected at the end, including components the driver leaves alone. "Fade"
  // moves only alpha, yet its target repeats the starting red, green and blue.
  Vec4 target;
};

// GoogleTest finds this overload through the namespace of DriverCase and prints the name in place
// of raw bytes.
void PrintTo(const DriverCase& driverCase, std::ostream* out) { *out << driverCase.name; }

// The padding zeros match the zeros at the end of the targets, so unused components compare as
// equal.
Vec4 Pad(const engine::Vec3& v) { return {v, 0.0f}; }
Vec4 Pad(const engine::Vec2& v) { return {v, 0.0f, 0.0f}; }

void ExpectNear(const Vec4& actual, const Vec4& expected, float tolerance) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

// Runs each test once for each row of kCases. SetUp provides the driven node, which a test may
// replace with a new one, and both Start and Read work on the current node.
class DriverRunTest : public ::testing::TestWithParam<DriverCase> {
 protected:
  void SetUp() override { node = MakeNode(); }

  // A node under a moved and turned parent, so world and local values differ.
  Node* MakeNode() {
    Node* parent = world.CreateNode("Parent");
    parent->SetPosition({10.0f, 0.0f, 0.0f});
    // Together with the child's own 20 degrees about y this makes a world angle of 50, so mixing
    // up world and local angles shows.
    parent->SetEulerAngles({0.0f, 30.0f, 0.0f});
    Node* driven = world.CreateNode("Driven", parent);
    driven->SetLocalPosition({1.0f, 2.0f, 3.0f});
    driven->SetLocalEulerAngles({0.0f, 20.0f, 10.0f});
    // The anchor and color drivers need a RectTransform and an Image on their node. Both are added
    // for all cases, so that one node serves each kind.
    driven->AddComponent<engine::RectTransform>()->SetAnchoredPosition({5.0f, 6.0f});
    driven->AddComponent<engine::Image>()->color = {0.5f, 0.6f, 0.7f, 1.0f};
    return driven;
  }

  VoskTweenDriverBase& Start(float duration) {
    VoskTweenDriverBase& driver = GetParam().start(*node, duration);
    // Set after the start, which is early enough because the drivers step only when the world
    // ticks.
    driver.OnComplete([this] { ++calls; });
    return driver;
  }
  Vec4 Read() { return GetParam().read(*node); }

  engine::World world;
  Node* node = nullptr;
  int calls = 0;
};

TEST_P(DriverRunTest, NonPositiveDurationLeavesThePropertyAndNeverCallsBack) {
  // Both durations run on the same node, so the second start reuses the driver of the first.
  for (float duration : {0.0f, -0.5f}) {
    const Vec4 before = Read();
    Start(duration);
    for (int frame = 0; frame < 10; ++frame) world.Tick(0.1f);
    // An exact comparison, as an idle driver must not write the property at all.
    EXPECT_EQ(Read(), before) << "duration " << duration;
    EXPECT_EQ(calls, 0) << "duration " << duration;
  }
}

TEST_P(DriverRunTest, LandsExactlyOnTheFrameWhoseSummedTimesReachTheDuration) {
  struct Pace {
    float frameSeconds;
    // With 0.07 s, four frames make 0.28 and the fifth makes 0.35, so the landing is on frame 5.
    // With 0.04 s, seven frames make 0.28 and the eighth makes 0.32.
    int landingFrame;  // the first frame whose summed frame times reach 0.3 s
  };
  for (const Pace pace : {Pace{0.07f, 5}, Pace{0.04f, 8}, Pace{0.25f, 2}}) {
    // A new node puts the property back at its start for each pace, and the count is reset with
    // it.
    node = MakeNode();
    calls = 0;
    const Vec4 from = Read();
    const Vec4 target = GetParam().target;
    Start(0.3f);
    world.Tick(pace.frameSeconds);
    // The first frame must cover its share of the straight path, for instance 0.07 / 0.3, about 23
    // percent.
    ExpectNear(Read(), from + (target - from) * (pace.frameSeconds / 0.3f), 1e-3f);
    // Starts at 2 because one frame has run, and stops just before the landing frame. For the 0.25
    // s pace it does nothing.
    for (int frame = 2; frame < pace.landingFrame; ++frame) world.Tick(pace.frameSeconds);
    EXPECT_EQ(calls, 0) << "frame time " << pace.frameSeconds;
    // The summed time usually passes the duration here, 0.5 s against 0.3 s at the slowest pace,
    // and the property must still stop at the target.
    world.Tick(pace.frameSeconds);
    ExpectNear(Read(), target, 1e-4f);
    EXPECT_EQ(calls, 1) << "frame time " << pace.frameSeconds;
    // Two further frames show that the finished run neither moves the property nor calls back
    // again.
    world.Tick(pace.frameSeconds);
    world.Tick(pace.frameSeconds);
    ExpectNear(Read(), target, 1e-4f);
    EXPECT_EQ(calls, 1) << "frame time " << pace.frameSeconds;
  }
}

TEST_P(DriverRunTest, DoesNotStepWhileItsNodeIsInactive) {
  Start(0.3f);
  world.Tick(0.1f);
  const Vec4 paused = Read();
  node->SetActive(false);
  // A whole second passes, more than the run needs, so time counted while inactive would end it
  // here.
  for (int frame = 0; frame < 10; ++frame) world.Tick(0.1f);
  EXPECT_EQ(Read(), paused);
  EXPECT_EQ(calls, 0);
  node->SetActive(true);
  world.Tick(0.25f);  // 0.35 s stepped in all
  ExpectNear(Read(), GetParam().target, 1e-4f);
  EXPECT_EQ(calls, 1);
}

// Returns the node's driver of this kind and adds one only if there is none. A repeated start thus
// restarts the same driver and does not leave two writing the same property.
template <typename Driver>
Driver& DriverOf(Node& node) {
  Driver* driver = node.GetComponent<Driver>();
  return driver ? *driver : *node.AddComponent<Driver>();
}

// Targets chosen away from the start on every read component; rotations stay
// clear of x = +-90 degrees, where Euler angles read back differently.
const DriverCase kCases[] = {
    {"Scale",
     [](Node& n, float d) -> VoskTweenDriverBase& {
       // The three axes differ in rate and z goes down while the others go up, so one shared rate
       // could not pass.
       return DriverOf<VoskTweenScaleDriver>(n).DoScale({2, 3, 0.5f}, d);
     },
     [](Node& n) { return Pad(n.LocalScale()); },
     {2, 3, 0.5f, 0}},
    {"WorldMove",
     [](Node& n, float d) -> VoskTweenDriverBase& {
       // A world target under a moved and turned parent, so writing it as a local position would
       // end elsewhere.
       return DriverOf<VoskTweenPositionDriver>(n).DoMove({-4, 5, 6}, d);
     },
     [](Node& n) { return Pad(n.Position()); },
     {-4, 5, 6, 0}},
    {"LocalMove",
     [](Node& n, float d) -> VoskTweenDriverBase& {
       // The same driver class as above, but the target is in the parent's space and is read back
       // there.
       return DriverOf<VoskTweenPositionDriver>(n).DoLocalMove({7, -8, 9}, d);
     },
     [](Node& n) { return Pad(n.LocalPosition()); },
     {7, -8, 9, 0}},
    {"WorldEuler",
     [](Node& n, float d) -> VoskTweenDriverBase& {
       // The world angle about y goes from 50 to 200, a turn of 150 degrees, while x stays well
       // below 90.
       return DriverOf<VoskTweenRotationDriver>(n).DoEuler({30, 200, 40}, d);
     },
     [](Node& n) { return Pad(n.EulerAngles()); },
     {30, 200, 40, 0}},
    {"WorldEulerY",
     [](Node& n, float d) -> VoskTweenDriverBase& { return DriverOf<VoskTweenRotationDriver>(n).DoEulerY(100, d); },
     [](Node& n) { return Pad(n.EulerAngles()); },
     {0, 100, 10, 0}},
    {"LocalEuler",
     [](Node& n, float d) -> VoskTweenDriverBase& {
       return DriverOf<VoskTweenRotationDriver>(n).DoLocalEuler({20, 80, 70}, d);
     },
     [](Node& n) { return Pad(n.LocalEulerAngles()); },
     {20, 80, 70, 0}},
    {"LocalEulerZ",
     [](Node& n, float d) -> VoskTweenDriverBase& {
       // Only z moves, from 10 to 190. The target keeps the local y of 20 to show that the other
       // angles are left alone.
       return DriverOf<VoskTweenRotationDriver>(n).DoLocalEulerZ(190, d);
     },
     [](Node& n) { return Pad(n.LocalEulerAngles()); },
     {0, 20, 190, 0}},
    {"Color",
     [](Node& n, float d) -> VoskTweenDriverBase& {
       // All four channels change, alpha included, which sets this apart from the fade below.
       return DriverOf<VoskTweenColorDriver>(n).DoColor({0.1f, 0.9f, 0.3f, 0.2f}, d);
     },
     [](Node& n) { return n.GetComponent<engine::Image>()->color; },
     {0.1f, 0.9f, 0.3f, 0.2f}},
    {"Fade",
     [](Node& n, float d) -> VoskTweenDriverBase& { return DriverOf<VoskTweenColorDriver>(n).DoFade(0.25f, d); },
     [](Node& n) { return n.GetComponent<engine::Image>()->color; },
     {0.5f, 0.6f, 0.7f, 0.25f}},
    {"AnchorPos",
     [](Node& n, float d) -> VoskTweenDriverBase& {
       return DriverOf<VoskTweenAnchorPosDriver>(n).DoAnchorPos({-30, 40}, d);
     },
     [](Node& n) { return Pad(n.GetComponent<engine::RectTransform>()->AnchoredPosition()); },
     {-30, 40, 0, 0}},
    {"AnchorPosX",
     [](Node& n, float d) -> VoskTweenDriverBase& {
       // Only x is driven, so the target keeps the starting y of 6.
       return DriverOf<VoskTweenAnchorPosDriver>(n).DoAnchorPosX(-30, d);
     },
     [](Node& n) { return Pad(n.GetComponent<engine::RectTransform>()->AnchoredPosition()); },
     {-30, 6, 0, 0}},
    {"AnchorPosY",
     [](Node& n, float d) -> VoskTweenDriverBase& { return DriverOf<VoskTweenAnchorPosDriver>(n).DoAnchorPosY(40, d); },
     [](Node& n) { return Pad(n.GetComponent<engine::RectTransform>()->AnchoredPosition()); },
     {5, 40, 0, 0}},
};

// Makes one set of tests per row and names each after its row, so a failure says which driver it
// concerns. A new row in kCases is covered without further code.
INSTANTIATE_TEST_SUITE_P(Drivers, DriverRunTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DriverCase>& info) { return info.param.name; });

}  // namespace
}  // namespace game
