/*
 * Loads PNG files from a temporary content folder as sprites and checks the size, name, pixels and
 * error messages that come out. Each test starts from a small valid picture and a broken one
 * written by SetUp, and some add files of their own. Failures show up in two ways: a load that is
 * refused throws a ContentError, while a picture that fails only at decoding is reported in the
 * log.
 */
#include "engine/ui/sprite.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/content.h"
#include "engine/core/log.h"
#include "engine/ui/register_ui.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

// A content folder with a 3 x 2 sprite of distinct pixels and a broken one.
class SpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder.Path() / "Sprites");
    // Both the varying channels and the alpha differ from pixel to pixel, so swapped rows, columns
    // or channels would show in a comparison. Pixel 2, for example, is {80, 175, 7, 102}.
    for (int i = 0; i < 3 * 2; ++i) {
      const auto v = static_cast<std::uint8_t>(40 * i);
      pixels.insert(pixels.end(), {v, static_cast<std::uint8_t>(255 - v), 7, static_cast<std::uint8_t>(100 + i)});
    }
    const std::string star = (folder.Path() / "Sprites/Star.png").string();
    ASSERT_NE(stbi_write_png(star.c_str(), 3, 2, 4, pixels.data(), 3 * 4), 0);
    std::ofstream(folder.Path() / "Sprites/Broken.png") << "\x89PNG not really";
    RegisterUiAssetKinds(library);
  }

  // Returns the message of a refused load, or an empty string when the load succeeds. Exceptions
  // other than ContentError pass through and fail the test.
  std::string LoadError(const std::string& path) {
    try {
      library.LoadAsset("sprite", path);
    } catch (const ContentError& error) {
      return error.what();
    }
    return "";
  }

  testsupport::TempFolder folder;
  ComponentRegistry registry;
  // Members are initialised in declaration order, so the folder and the registry must stay above
  // the library that is built from them.
  ContentLibrary library{{folder.Path().string()}, registry};
  std::vector<std::uint8_t> pixels;
};

TEST_F(SpriteTest, LoadsAPngWithItsSizePixelsAndName) {
  auto sprite = std::static_pointer_cast<const Sprite>(library.LoadAsset("sprite", "Sprites/Star"));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->name, "Star");
  EXPECT_EQ(sprite->width, 3);
  EXPECT_EQ(sprite->height, 2);
  EXPECT_EQ(sprite->Pixels(), pixels);
  EXPECT_EQ(library.LoadAsset("sprite", "Sprites/Star"), sprite);  // loaded once, shared
}

// A file whose header is whole but whose picture data is cut short loads
// (its size is known) and fails only when its pixels are asked for: once,
// by name, leaving no pixels for the renderer to upload.
TEST_F(SpriteTest, APngCutShortAfterItsHeaderIsReportedWhenFirstDecoded) {
  std::ifstream star(folder.Path() / "Sprites/Star.png", std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(star)), std::istreambuf_iterator<char>());
  // A PNG's signature takes 8 bytes and its header chunk 25, so 40 bytes keep the whole header and
  // only 7 bytes of what follows.
  std::ofstream(folder.Path() / "Sprites/Cut.png", std::ios::binary) << whole.substr(0, 40);
  LogCapture log;
  auto sprite = std::static_pointer_cast<const Sprite>(library.LoadAsset("sprite", "Sprites/Cut"));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->width, 3);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(sprite->Pixels().empty());
  EXPECT_TRUE(sprite->Pixels().empty());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("content error in Sprites/Cut.png: not a readable PNG"), std::string::npos)
      << log.Lines()[0];
}

TEST_F(SpriteTest, ABrokenOrMissingPngGivesOneClearError) {
  const std::string broken = LoadError("Sprites/Broken");
  EXPECT_NE(broken.find("content error in Sprites/Broken.png: not a readable PNG"), std::string::npos) << broken;
  const std::string missing = LoadError("Sprites/Moon");
  EXPECT_NE(missing.find("Sprites/Moon.png: no such sprite"), std::string::npos) << missing;
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(SpriteTest, ASpriteIsAtMost4096PixelsASide) {
  // One row long enough for the wider picture serves both files; the narrower one reads only its
  // first 4096 pixels.
  const std::vector<std::uint8_t> row(4097 * 4, 200);
  for (int width : {4096, 4097}) {
    const std::string file = (folder.Path() / ("Sprites/Wide" + std::to_string(width) + ".png")).string();
    ASSERT_NE(stbi_write_png(file.c_str(), width, 1, 4, row.data(), width * 4), 0);
  }
  EXPECT_EQ(LoadError("Sprites/Wide4096"), "");
  EXPECT_NE(LoadError("Sprites/Wide4097").find("Sprites/Wide4097.png: 4097 x 1 pixels; a sprite is at most 4096 a side"),
            std::string::npos);
}

}  // namespace
}  // namespace engine
