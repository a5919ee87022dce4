/*
 * Checks the developer keys: P freezes time and saves a screenshot into a folder named after the
 * product and the screen size, and O lets time run again. The fixture points the data folder into
 * the harness's own folder and adds the component to the world; Press feeds a key and runs the
 * frame that reads it. A test that wants files must first call DrawFrames, which stands in for a
 * renderer; one test leaves it out to see what happens when nothing is drawn.
 */
#include "game/devtools/jt.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/platform_info.h"
#include "engine/platform/screen_capture.h"
#include "tests/game/support/game_harness.h"

namespace game {
namespace {

using testing::GameHarness;
using testing::ShippedContentPath;

class HotkeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The data folder is static state that outlives a fixture, so each test sets it to its own
    // harness folder and TearDown sets it again.
    engine::PlatformInfo::SetDataFolder(game.Folder() + "/Assets");
    game.World().CreateNode("DevTools")->AddComponent<jt>();
  }
  // Frames as a renderer would hand them over, of the world's screen size.
  void DrawFrames() {
    engine::World& world = game.World();
    // The size is read at each capture and not when the source is set, so a test may change the
    // screen size between two presses and get an image of the new size.
    world.GetSystem<engine::ScreenCapture>()->SetFrameSource(
        [&world](int& width, int& height, std::vector<unsigned char>& rgba) {
          width = world.ScreenWidth();
          height = world.ScreenHeight();
          // Four bytes a pixel, all 255. The cast comes first so that the whole product is
          // computed as size_t; 540x960 needs 2073600 bytes.
          rgba.assign(static_cast<std::size_t>(width) * height * 4, 255);
          return true;
        });
  }
  void TearDown() override { engine::PlatformInfo::SetDataFolder(""); }
  void Press(const char* key) {
    game.Input().Key(key);
    game.Tick();
  }
  std::string Folder(int width, int height) {
    return jt::ScreenshotFolder(game.Folder() + "/Assets", engine::PlatformInfo::ProductName(), width, height);
  }
  static int Files(const std::string& folder) {
    int count = 0;
    // directory_iterator throws if the folder does not exist, so a screenshot folder that was
    // never made fails the test rather than counting as 0.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) count += entry.is_regular_file();
    return count;
  }
  GameHarness game{{ShippedContentPath()}};
};

TEST(HotkeyFolder, AssetsIsReplacedAndOtherPathsStayAsTheyAre) {
  EXPECT_EQ(jt::ScreenshotFolder("/home/dev/Game/Assets", "Ricochet Rescue", 1080, 1920),
            "/home/dev/Game/Ricochet Rescue_Screenshot/1080x1920");
  // Without Assets in the path there is nothing to cut, so the product name follows the last
  // folder's name directly, with no slash between them.
  EXPECT_EQ(jt::ScreenshotFolder("/data/game", "R", 540, 960), "/data/gameR_Screenshot/540x960");
}

// The first P sets the time scale to 0, yet the second and third still work: the keys must be read
// in frames where game time stands still. The logged number is the count of files for this size,
// the new one included.
TEST_F(HotkeyTest, ThreePressesWriteThreeFilesIntoOneFolderCountingUp) {
  DrawFrames();
  for (int i = 1; i <= 3; ++i) Press("P");
  const std::string folder = Folder(540, 960);
  EXPECT_EQ(Files(folder), 3);
  EXPECT_TRUE(game.Log().Contains("  |***该尺寸数量1"));
  EXPECT_TRUE(game.Log().Contains("  |***该尺寸数量2"));
  EXPECT_TRUE(game.Log().Contains("  |***该尺寸数量3"));
  EXPECT_TRUE(game.Log().Contains("***截图成功:540x960_"));
  EXPECT_FLOAT_EQ(game.World().GetTime().timeScale, 0.0f);
  Press("O");
  EXPECT_FLOAT_EQ(game.World().GetTime().timeScale, 1.0f);
}

TEST_F(HotkeyTest, ANewScreenSizeGoesIntoANewFolder) {
  DrawFrames();
  Press("P");
  game.World().SetScreenSize(1080, 1920);
  Press("P");
  EXPECT_EQ(Files(Folder(540, 960)), 1);
  EXPECT_EQ(Files(Folder(1080, 1920)), 1);
}

// The order in which the keys take effect matters: P saves and freezes, then O sets the scale back
// to 1. The other way round the game would stay frozen.
TEST_F(HotkeyTest, BothKeysInOneFrameSaveAndLeaveTimeRunning) {
  DrawFrames();
  game.Input().Key("P");
  game.Input().Key("O");
  game.Tick();
  EXPECT_EQ(Files(Folder(540, 960)), 1);
  EXPECT_FLOAT_EQ(game.World().GetTime().timeScale, 1.0f);
}

TEST_F(HotkeyTest, WhenNothingIsDrawnPFreezesTheGameSaysSoAndWritesNothing) {
  Press("P");
  EXPECT_FLOAT_EQ(game.World().GetTime().timeScale, 0.0f);
  EXPECT_EQ(game.Log().Count("warning: screenshot not saved: this run draws nothing"), 1);
  EXPECT_FALSE(game.Log().Contains("***截图成功"));
  EXPECT_FALSE(std::filesystem::exists(Folder(540, 960)));
}

}  // namespace
}  // namespace game
