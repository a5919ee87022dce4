/*
 * Tests the haptics recorder and the way a backend is chosen. Requests made on a RecordingHaptics
 * are kept in order, each with its type and values, unless FailWith has made the device throw.
 * HapticsBackend::Current yields the backend last given to SetCurrent, or a default recorder after
 * a null.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/platform/haptics.h"
#include "engine/platform/recording_haptics.h"

namespace engine {
namespace {

using Type = RecordingHaptics::Request::Type;

TEST(RecordingHaptics, RecordsEachRequestWithItsValues) {
  RecordingHaptics haptics;
  haptics.PlayHaptic(HapticKind::Selection);
  haptics.StartContinuous(0.5f, 0.25f, 1.5f);
  haptics.PlayHaptic(HapticKind::MediumImpact);
  haptics.StopContinuous();

  const auto& requests = haptics.Requests();
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0].type, Type::OneShot);
  EXPECT_EQ(requests[0].kind, HapticKind::Selection);
  EXPECT_EQ(requests[1].type, Type::StartContinuous);
  EXPECT_EQ(requests[1].intensity, 0.5f);
  EXPECT_EQ(requests[1].sharpness, 0.25f);
  EXPECT_EQ(requests[1].duration, 1.5f);
  EXPECT_EQ(requests[2].kind, HapticKind::MediumImpact);
  EXPECT_EQ(requests[3].type, Type::StopContinuous);
}

TEST(RecordingHaptics, AFailingDeviceThrowsForEveryRequestUntilItRecovers) {
  RecordingHaptics haptics;
  haptics.FailWith("haptic engine stopped");
  EXPECT_THROW(haptics.PlayHaptic(HapticKind::Warning), std::runtime_error);
  EXPECT_THROW(haptics.StartContinuous(1.0f, 1.0f, 1.0f), std::runtime_error);
  EXPECT_THROW(haptics.StopContinuous(), std::runtime_error);
  // EXPECT_THROW checks only the exception's type, so the message is compared in a handler.
  try {
    haptics.PlayHaptic(HapticKind::Warning);
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "haptic engine stopped");
  }
  // A request that throws leaves no record, so the count below starts from zero and reaches 1.
  EXPECT_TRUE(haptics.Requests().empty());
  haptics.FailWith("");
  haptics.PlayHaptic(HapticKind::Warning);
  EXPECT_EQ(haptics.Requests().size(), 1u);
}

TEST(HapticsBackend, TheCurrentBackendIsTheDesktopRecorderUnlessReplaced) {
  EXPECT_NE(dynamic_cast<RecordingHaptics*>(&HapticsBackend::Current()), nullptr);
  RecordingHaptics mine;
  // SetCurrent gets a plain pointer to a local, so it must be reset before `mine` goes out of
  // scope.
  HapticsBackend::SetCurrent(&mine);
  HapticsBackend::Current().PlayHaptic(HapticKind::Selection);
  HapticsBackend::SetCurrent(nullptr);
  EXPECT_EQ(mine.Requests().size(), 1u);
  EXPECT_NE(&HapticsBackend::Current(), &mine);
}

// Moving an enumerator, or inserting one before those checked here, shifts the numbers and fails
// this test.
TEST(HapticKind, KeepsTheLibrarysNumbering) {
  EXPECT_EQ(static_cast<int>(HapticKind::Selection), 0);
  EXPECT_EQ(static_cast<int>(HapticKind::Warning), 2);
  EXPECT_EQ(static_cast<int>(HapticKind::MediumImpact), 5);
  EXPECT_EQ(static_cast<int>(HapticKind::None), 9);
  EXPECT_STREQ(HapticKindName(HapticKind::MediumImpact), "medium impact");
}

}  // namespace
}  // namespace engine
