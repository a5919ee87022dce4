// What sets the drivers apart: stepping from the current value, the color
// driver's own color, Euler angles without wrapping, the entry points
// reusing and restarting a node's driver, and callbacks across runs.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/ui/tween_drivers/vosk_tween_anchor_pos_driver.h"
#include "game/ui/tween_drivers/vosk_tween_color_driver.h"
#include "game/ui/tween_drivers/vosk_tween_extension.h"
#include "game/ui/tween_drivers/vosk_tween_position_driver.h"
#include "game/ui/tween_drivers/vosk_tween_rotation_driver.h"
#include "game/ui/tween_drivers/vosk_tween_scale_driver.h"

namespace game {
namespace {

using engine::Vec3;
using engine::Vec4;

// Drives a single node with the tween drivers and checks the points where they differ. Each test
// starts a run, steps the world by fixed frame times through Run, and compares the property with a
// value worked out by hand. Some tests change the property between frames to show whether a driver
// steps from the current value or from its own. The callbacks count into the fixture's shared
// counter, which shows whether a run ended, was replaced or was cut off.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

class DriverTest : public ::testing::Test {
 protected:
  // Frames of 1/8 s, so the sums of frame times are exact.
  void Run(int frames, float frameSeconds = 0.125f) {
    for (int i = 0; i < frames; ++i) world.Tick(frameSeconds);
  }

  engine::World world;
  engine::Node* node = world.CreateNode("Driven");
  int calls = 0;
};

TEST_F(DriverTest, OutsideMoveShiftsThePathButTheLastStepLandsOnTheTarget) {
  auto& driver = *node->AddComponent<VoskTweenPositionDriver>();
  driver.DoMove({4, 0, 0}, 0.5f);  // 8 units per second
  Run(1);
  ExpectNear(node->Position(), {1, 0, 0});
  // Only y is moved aside. The next step adds 1 to x and keeps y at 5, while the landing frame
  // sets the whole target and so brings y back to 0.
  node->SetPosition({1, 5, 0});
  Run(1);
  ExpectNear(node->Position(), {2, 5, 0});  // the step adds to where the node now is
  Run(2);
  ExpectNear(node->Position(), {4, 0, 0}, 1e-6f);
}

TEST_F(DriverTest, OutsideScaleChangeShiftsThePathButLandsExactly) {
  auto& driver = *node->AddComponent<VoskTweenScaleDriver>();
  driver.DoScale({3, 3, 3}, 0.5f);  // 4 per second
  Run(1);
  // The next step adds 4 * 0.125 = 0.5 to this outside value and gives 10.5. The last step sets
  // the target itself, so the exact comparison below holds.
  node->SetLocalScale(Vec3(10));
  Run(1);
  ExpectNear(node->LocalScale(), Vec3(10.5f));
  Run(2);
  EXPECT_EQ(node->LocalScale(), Vec3(3));
}

TEST_F(DriverTest, ColorDriverOverwritesAnOutsideColorChangeAtTheNextStep) {
  auto& image = *node->AddComponent<engine::Image>();
  image.color = {0, 0, 0, 1};
  node->AddComponent<VoskTweenColorDriver>()->DoColor({1, 1, 1, 1}, 0.5f);  // 2 per second
  Run(1);
  image.color = {1, 0, 0, 0.5f};
  // The driver's own color went from 0 to 0.25 in the first frame and reaches 0.5 now. Had it
  // stepped from the image, red would stand at 1.25.
  Run(1);
  EXPECT_NEAR(image.color.r, 0.5f, 1e-5f);
  EXPECT_NEAR(image.color.g, 0.5f, 1e-5f);
  EXPECT_NEAR(image.color.a, 1.0f, 1e-5f);
  Run(2);
  EXPECT_EQ(image.color, Vec4(1));
}

TEST_F(DriverTest, RotationTurnsEachAngleOnItsOwnWithoutWrapping) {
  node->SetEulerAngles({0, 350, 0});
  node->AddComponent<VoskTweenRotationDriver>()->DoEulerY(10, 1.0f);  // -340 degrees per second
  // A quarter of a second takes 85 degrees off 350 and leaves 265.
  Run(1, 0.25f);
  EXPECT_NEAR(node->EulerAngles().y, 265.0f, 1e-3f);
  Run(1, 0.25f);
  EXPECT_NEAR(node->EulerAngles().y, 180.0f, 1e-3f);  // the short way would stand at 0
  Run(2, 0.25f);
  EXPECT_NEAR(node->EulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(DriverTest, LocalRotationStepsTwoAxesAtTheirOwnRates) {
  engine::Node* parent = world.CreateNode("Parent");
  // The parent's turn makes world and local angles differ, so a driver that wrote world angles
  // would miss the values below.
  parent->SetEulerAngles({0, 45, 0});
  node->SetParent(parent, false);
  node->SetLocalEulerAngles({0, 350, 0});
  node->AddComponent<VoskTweenRotationDriver>()->DoLocalEuler({0, 10, 40}, 1.0f);
  // Half the run: y falls by 170 from 350 to 180, while z rises by 20 from 0.
  Run(1, 0.5f);
  ExpectNear(node->LocalEulerAngles(), {0, 180, 20}, 1e-3f);
  Run(1, 0.5f);
  ExpectNear(node->LocalEulerAngles(), {0, 10, 40}, 1e-3f);
}

TEST_F(DriverTest, DoScaleEntryPointRestartsTheRunningDriverAndDropsItsCallback) {
  VoskTweenExtension::VoskTweenDoScale(*node, Vec3(2), 1.0f).OnComplete([this] { ++calls; });
  // Half of the 1 s run, so the scale has gone from 1 to 1.5.
  Run(4);
  ExpectNear(node->LocalScale(), Vec3(1.5f));
  // The entry point takes the driver already on the node, so the new run starts at 1.5 and the
  // callback given above is dropped.
  VoskTweenScaleDriver& again = VoskTweenExtension::VoskTweenDoScale(*node, Vec3(0.5f), 0.25f);
  EXPECT_EQ(node->GetComponents<VoskTweenScaleDriver>().size(), 1u);
  EXPECT_EQ(&again, node->GetComponent<VoskTweenScaleDriver>());
  Run(1);
  ExpectNear(node->LocalScale(), Vec3(1.0f));  // from 1.5 towards 0.5 in 0.25 s
  Run(10);
  EXPECT_EQ(node->LocalScale(), Vec3(0.5f));
  EXPECT_EQ(calls, 0);
}

TEST_F(DriverTest, DoFadeEntryPointReusesTheImagesDriverAndClearsItsCallback) {
  auto& image = *node->AddComponent<engine::Image>();
  image.color = {0.2f, 0.4f, 0.6f, 1.0f};
  VoskTweenExtension::VoskTweenDoFade(image, 0.5f, 0.25f).OnComplete([this] { ++calls; });
  // The run of 0.25 s ends on the second frame. The third shows that the callback is not repeated.
  Run(3);
  EXPECT_EQ(calls, 1);
  // No callback is given this time, so a count that stays at 1 proves that the old one was
  // cleared.
  VoskTweenExtension::VoskTweenDoFade(image, 0.0f, 0.25f);
  Run(3);
  EXPECT_EQ(node->GetComponents<VoskTweenColorDriver>().size(), 1u);
  EXPECT_EQ(image.color, Vec4(0.2f, 0.4f, 0.6f, 0.0f));
  EXPECT_EQ(calls, 1);
}

TEST_F(DriverTest, StartOperationKeepsTheCallbackForTheNextRun) {
  auto& driver = *node->AddComponent<VoskTweenScaleDriver>();
  driver.DoScale(Vec3(2), 0.25f).OnComplete([this] { ++calls; });
  Run(3);
  EXPECT_EQ(calls, 1);
  // Called on the driver itself and not through the entry point, so the callback from the first
  // run stays and fires again at the end of this one.
  driver.DoScale(Vec3(4), 0.25f);
  Run(1);
  EXPECT_EQ(calls, 1);
  Run(2);
  EXPECT_EQ(node->LocalScale(), Vec3(4));
  EXPECT_EQ(calls, 2);
}

TEST_F(DriverTest, CallbackMayStartTheSameDriverAgain) {
  auto& driver = *node->AddComponent<VoskTweenPositionDriver>();
  driver.DoLocalMove({1, 0, 0}, 0.25f).OnComplete([this, &driver] {
    // Only the first call starts another run. Without the count, each landing would start the next
    // run for ever.
    if (++calls == 1) driver.DoLocalMove({1, 2, 0}, 0.25f);
  });
  // The second frame lands on {1, 0, 0} and the callback starts the new run. The third frame then
  // covers half of the way to y = 2.
  Run(3);
  ExpectNear(node->LocalPosition(), {1, 1, 0});
  Run(2);
  ExpectNear(node->LocalPosition(), {1, 2, 0});
  EXPECT_EQ(calls, 2);
}

TEST_F(DriverTest, DriverWithoutItsComponentReportsOnceAndStaysIdle) {
  // The capture must stand before the drivers are started, since the errors are logged at the
  // start calls.
  engine::LogCapture log;
  EXPECT_FALSE(node->AddComponent<VoskTweenColorDriver>()->DoFade(0.0f, 0.3f).IsRunning());
  EXPECT_FALSE(node->AddComponent<VoskTweenAnchorPosDriver>()->DoAnchorPosX(5.0f, 0.3f).IsRunning());
  EXPECT_EQ(log.Count("error: VoskTweenColorDriver on \"Driven\": the node has no Image"), 1);
  EXPECT_EQ(log.Count("error: VoskTweenAnchorPosDriver on \"Driven\": the node has no RectTransform"), 1);
  // More frames must add no further lines, so an idle driver does not repeat its report.
  Run(5);
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(DriverTest, RunEndsWithoutCallbackWhenItsImageIsDestroyed) {
  auto& image = *node->AddComponent<engine::Image>();
  node->AddComponent<VoskTweenColorDriver>()->DoFade(0.0f, 0.3f).OnComplete([this] { ++calls; });
  // One frame of 0.125 s leaves the 0.3 s run unfinished when its image goes.
  Run(1);
  world.Destroy(&image);
  Run(5);
  EXPECT_EQ(calls, 0);
  // The driver itself is still on the node and has only stopped running.
  EXPECT_FALSE(node->GetComponent<VoskTweenColorDriver>()->IsRunning());
}

}  // namespace
}  // namespace game
