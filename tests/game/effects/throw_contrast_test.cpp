// The throw must read against the floor: on the rendered pixels of the
// shipped first level, the aim line and the sickle in flight stand out from
// the floor under them by at least 3 : 1 (the contrast ratio of their
// relative luminances). Each sample compares the same pixel drawn with and
// without the thing measured, so whatever else the frame shows is the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/gl/gl_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/window/window.h"
#include "game/aiming/sickle_manager.h"
#include "game/core/level_controller.h"
#include "game/aiming/people_controller.h"
#include "game/core/level_manager.h"
#include "game/core/scene_vocabulary.h"
#include "tests/game/support/game_harness.h"

namespace game {
namespace {

using testing::GameHarness;
using testing::ShippedContentPath;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr engine::Vec2 kPress{270.0f, 300.0f};

// Relative luminance of an 8-bit sRGB color, 0..1.
double Luminance(const unsigned char* rgb) {
  double sum = 0.0;
  const double weights[3] = {0.2126, 0.7152, 0.0722};
  for (int c = 0; c < 3; ++c) {
    const double v = rgb[c] / 255.0;
    sum += weights[c] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
  }
  return sum;
}

double Contrast(const unsigned char* a, const unsigned char* b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

class ThrowContrastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    engine::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    options.vsync = false;
    window_ = engine::Window::Open(options, error);
    if (!window_) GTEST_SKIP() << "no GL context can be made here: " << error;
    game.World().SetScreenSize(kWidth, kHeight);
    auto renderer = engine::GlRenderer::Create(game.World(), *window_, error);
    ASSERT_NE(renderer, nullptr) << error;
    renderer_ = &game.World().AddSystem(std::move(renderer));
  }

  void Start(int level) {
    game.Prefs().SetInt(keys::kLevelNumber, level);
    game.LoadScene();
    game.Tick(2);
  }

  // Draws the world as it stands, without advancing it.
  std::vector<unsigned char> Draw() {
    renderer_->Render();
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    EXPECT_TRUE(renderer_->ReadFrame(width, height, rgba));
    return rgba;
  }

  const unsigned char* PixelOf(const std::vector<unsigned char>& frame, const engine::Vec3& world) const {
    const engine::Camera& camera = *LevelManager::Instance()->levelController->_mainCamara;
    const engine::Vec3 screen = camera.WorldToScreenPoint(world, kWidth, kHeight);
    const int x = std::clamp(static_cast<int>(screen.x), 0, kWidth - 1);
    const int y = std::clamp(kHeight - 1 - static_cast<int>(screen.y), 0, kHeight - 1);
    return frame.data() + (static_cast<std::size_t>(y) * kWidth + x) * 4;
  }

  // Contrast at each point between the frame drawn as it is and the frame
  // drawn after `hide`; points where the two agree (a gap, say) are left out.
  std::vector<double> ContrastAt(const std::vector<engine::Vec3>& points, const std::function<void()>& hide) {
    const std::vector<unsigned char> shown = Draw();
    hide();
    const std::vector<unsigned char> floor = Draw();
    std::vector<double> contrasts;
    for (const engine::Vec3& p : points) {
      const unsigned char* a = PixelOf(shown, p);
      const unsigned char* b = PixelOf(floor, p);
      if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) contrasts.push_back(Contrast(a, b));
    }
    return contrasts;
  }

  GameHarness game{{ShippedContentPath()}};
  std::unique_ptr<engine::Window> window_;
  engine::GlRenderer* renderer_ = nullptr;
};

// One level of each floor the levels are built on.
class FloorContrastTest : public ThrowContrastTest, public ::testing::WithParamInterface<int> {};

TEST_P(FloorContrastTest, TheAimLineStandsOutFromTheFloorByThreeToOne) {
  Start(GetParam());
  game.Input().Press(kPress);
  game.Tick(3);
  engine::LineRenderer& line = *SickleManager::Instance()->Line();
  ASSERT_TRUE(line.Enabled());
  // The stretch of the line over open floor: from the player to short of where it ends.
  std::vector<engine::Vec3> points;
  for (float t = 0.05f; t <= 0.7f; t += 0.01f) points.push_back(glm::mix(line.positions[0], line.positions[1], t));
  const std::vector<double> contrasts = ContrastAt(points, [&] { line.SetEnabled(false); });
  ASSERT_GE(contrasts.size(), points.size() / 3) << "the dashes cover a good part of the line";
  const auto reading = std::count_if(contrasts.begin(), contrasts.end(), [](double c) { return c >= 3.0; });
  RecordProperty("aim_line_contrast_median", std::to_string(Median(contrasts)));
  EXPECT_GE(Median(contrasts), 3.0);
  // Only the smoothed ends of the dashes may blend into the floor.
  EXPECT_GE(static_cast<double>(reading), 0.8 * static_cast<double>(contrasts.size()));
}

TEST_P(FloorContrastTest, TheFlyingSickleStandsOutFromTheFloorByThreeToOne) {
  Start(GetParam());
  game.Tap(kPress);
  game.RunSeconds(0.3);
  engine::Node& spawn = *SickleManager::Instance()->bornParent;
  ASSERT_EQ(spawn.ChildCount(), 1) << "the sickle is in flight";
  engine::Node& sickle = *spawn.Child(0);
  std::vector<engine::Vec3> points;
  std::function<void(engine::Node&)> collect = [&](engine::Node& node) {
    if (node.Name().rfind("Blade", 0) == 0 || node.Name() == "Handle") points.push_back(node.Position());
    for (int i = 0; i < node.ChildCount(); ++i) collect(*node.Child(i));
  };
  collect(sickle);
  ASSERT_GE(points.size(), 4u);
  const std::vector<double> contrasts = ContrastAt(points, [&] { sickle.Child(0)->SetActive(false); });
  ASSERT_GE(contrasts.size(), points.size() / 2) << "most of the sickle's pieces are in view";
  RecordProperty("sickle_contrast_median", std::to_string(Median(contrasts)));
  EXPECT_GE(Median(contrasts), 3.0);
}

// Grass, the plain floor, sand, stone, tiles and wood.
INSTANTIATE_TEST_SUITE_P(Floors, FloorContrastTest, ::testing::Values(1, 2, 7, 4, 8, 13));

// On level 11 a flask aimed at the enemy in the box lands behind the box's
// front wall: the landing marker's outline still shows through the wall.
TEST_F(ThrowContrastTest, TheFlasksLandingMarkerShowsThroughAWall) {
  Start(11);
  game.Input().Press(kPress);
  game.Tick(6);
  game.Input().Move(kPress + engine::Vec2(40.0f, 200.0f));
  game.Tick(6);
  engine::Node& marker = *SickleManager::Instance()->peopleController->yuanpian;
  ASSERT_TRUE(marker.ActiveInHierarchy());
  const std::vector<unsigned char> shown = Draw();
  marker.SetActive(false);
  const std::vector<unsigned char> hidden = Draw();
  int changed = 0;
  for (std::size_t i = 0; i < shown.size(); i += 4) changed += shown[i] != hidden[i] || shown[i + 1] != hidden[i + 1];
  EXPECT_GT(changed, 150) << "pixels of the marker's outline in view";
}

}  // namespace
}  // namespace game
