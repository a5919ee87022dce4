/*
 * Tests that ScreenCapture turns a renderer's frame into a PNG file. RequestCapture only queues a
 * path, and the world's next Tick takes pixels from the frame source and writes them; WriteNow
 * does the same at once. The tests install small made-up frame sources, then read the files back
 * with stb_image or look for the logged error.
 */
#include "engine/platform/screen_capture.h"

#include <stb_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/log.h"
#include "tests/engine/platform/temp_folder.h"

namespace engine {
namespace {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
};

// Reads the file back as RGBA, or returns an Image with empty `rgba` if it cannot be decoded.
Image ReadPng(const std::string& path) {
  Image image;
  int channels = 0;
  // The 4 forces four channels whatever the file holds; `channels` only receives the file's own
  // count.
  unsigned char* pixels = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
  if (!pixels) return image;
  // The pixels are copied because stb_image's buffer has to go back through stbi_image_free.
  image.rgba.assign(pixels, pixels + static_cast<std::size_t>(image.width) * image.height * 4);
  stbi_image_free(pixels);
  return image;
}

class ScreenCaptureTest : public ::testing::Test {
 protected:
  ScreenCaptureTest() : capture(world.AddSystem(std::make_unique<ScreenCapture>())) {}
  testing::TempFolder folder;
  // Must stay declared before `capture`, which is bound to the system that this world creates and
  // owns.
  World world;
  ScreenCapture& capture;
};

// A renderer that draws every pixel in one colour.
ScreenCapture::FrameSource SolidFrames(int width, int height) {
  return [width, height](int& w, int& h, std::vector<unsigned char>& rgba) {
    w = width;
    h = height;
    rgba.assign(static_cast<std::size_t>(w) * h * 4, 200);
    return true;
  };
}

TEST_F(ScreenCaptureTest, WithoutARendererACaptureWritesNothingAndSaysWhy) {
  const std::string requested = folder.File("Shots/requested.png");
  const std::string now = folder.File("Shots/now.png");
  EXPECT_FALSE(capture.CanCapture());
  LogCapture log;
  capture.RequestCapture(requested);
  world.Tick(1.0f / 60.0f);
  EXPECT_FALSE(capture.WriteNow(now));
  // The queued request and the direct write each log their own path exactly once.
  for (const std::string& path : {requested, now}) {
    EXPECT_EQ(log.Count("error: screen capture '" + path + "': this run draws nothing"), 1) << path;
    EXPECT_FALSE(std::filesystem::exists(path)) << path;
  }
  // Not even the folder is made when there is nothing to draw.
  EXPECT_FALSE(std::filesystem::exists(folder.File("Shots")));
  EXPECT_EQ(capture.PendingCount(), 0u);
}

TEST_F(ScreenCaptureTest, ARequestIsWrittenAtTheEndOfTheFrame) {
  capture.SetFrameSource(SolidFrames(108, 192));
  EXPECT_TRUE(capture.CanCapture());
  const std::string path = folder.File("Shots/108x192/first.png");
  capture.RequestCapture(path);
  // Nothing is written before the tick, which then also creates the missing folders of the path.
  EXPECT_FALSE(std::filesystem::exists(path));
  world.Tick(1.0f / 60.0f);
  const Image image = ReadPng(path);
  EXPECT_EQ(image.width, 108);
  EXPECT_EQ(image.height, 192);
  EXPECT_EQ(capture.PendingCount(), 0u);
}

TEST_F(ScreenCaptureTest, WritesTheRenderersFrameTopRowFirst) {
  capture.SetFrameSource([](int& width, int& height, std::vector<unsigned char>& rgba) {
    width = 2;
    height = 2;
    rgba = {255, 0, 0, 255, 0, 255, 0, 255,    // top: red, green
            0, 0, 255, 255, 255, 255, 255, 128};  // bottom: blue, half-clear white
    return true;
  });
  const std::string path = folder.File("frame.png");
  capture.RequestCapture(path);
  world.Tick(1.0f / 60.0f);
  const Image image = ReadPng(path);
  ASSERT_EQ(image.width, 2);
  // Byte for byte equality rules out flipped rows, swapped channels and a changed alpha: the 128
  // must come back as it was.
  EXPECT_EQ(image.rgba, (std::vector<unsigned char>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255,
                                                    128}));
}

TEST_F(ScreenCaptureTest, WriteNowSavesTheLastFrameWithoutATick) {
  capture.SetFrameSource(SolidFrames(30, 40));
  EXPECT_TRUE(capture.WriteNow(folder.File("last.png")));
  const Image image = ReadPng(folder.File("last.png"));
  EXPECT_EQ(image.width, 30);
  EXPECT_EQ(image.height, 40);
}

TEST_F(ScreenCaptureTest, FailuresAreLoggedWithThePath) {
  capture.SetFrameSource(SolidFrames(4, 4));
  testing::WriteText(folder.File("plain-file"), "x");
  const std::string blocked = folder.File("plain-file/shot.png");
  capture.RequestCapture(blocked);
  LogCapture log;
  world.Tick(1.0f / 60.0f);
  EXPECT_EQ(log.Count("error: screen capture '" + blocked + "'"), 1);

  capture.SetFrameSource([](int& width, int& height, std::vector<unsigned char>& rgba) {
    width = 4;
    height = 4;
    // A 4 x 4 RGBA frame needs 64 bytes; encoding it from 3 would read past the end, so the size
    // is checked and no file appears.
    rgba.assign(3, 0);  // short of 4 x 4 pixels
    return true;
  });
  capture.RequestCapture(folder.File("short.png"));
  world.Tick(1.0f / 60.0f);
  EXPECT_TRUE(log.Contains("4x4 pixels but holds 3 bytes"));
  EXPECT_FALSE(std::filesystem::exists(folder.File("short.png")));
}

}  // namespace
}  // namespace engine
