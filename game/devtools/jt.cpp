/*
 * Polls two keys each frame and turns P into a capture request. The screenshot path combines a
 * folder derived from the data folder, product name and screen size with a file name made unique
 * by a random identifier. The folder is created and its files counted before the capture is
 * requested.
 */
#include "game/devtools/jt.h"

#include <filesystem>
#include <iterator>
#include <random>

#include "engine/assets/field_codecs.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform_info.h"
#include "engine/platform/screen_capture.h"

namespace game {
namespace {

// A random identifier in its standard textual form: 32 lowercase
// hexadecimal digits in groups of 8-4-4-4-12 (version 4).
std::string NewGuid() {
  static std::random_device device;
  std::uniform_int_distribution<int> nibble(0, 15);
  constexpr const char* kDigits = "0123456789abcdef";
  std::string text;
  for (int i = 0; i < 32; ++i) {
    int value = nibble(device);
    if (i == 12) value = 4;
    // Keeps the two low random bits and sets the top bit, so this digit is 8, 9, a or b: a drawn
    // 13 becomes 8 | 1 = 9.
    if (i == 16) value = 8 | (value & 3);
    if (i == 8 || i == 12 || i == 16 || i == 20) text += '-';
    text += kDigits[value];
  }
  return text;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement is not scanned again. An empty
  // from would match forever.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

void jt::Describe(engine::ComponentType<jt>& /*type*/) {}

std::string jt::ScreenshotFolder(const std::string& dataFolder, const std::string& productName, int width,
                                 int height) {
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  // For example, "/work/Assets", "Demo" and 1920 by 1080 give "/work/Demo_Screenshot/1920x1080";
  // the slash put in by the replacement separates the product name.
  return ReplaceAll(dataFolder, "/Assets", "/") + productName + "_Screenshot/" + size;
}

void jt::Update() {
  const engine::InputState& input = GetWorld().Input();
  if (input.KeyPressed("P")) {
    GetWorld().GetTime().timeScale = 0.0f;
    SaveScreenshot();
  }
  // Tested after P, so when both keys are pressed in one frame time ends up running.
  if (input.KeyPressed("O")) GetWorld().GetTime().timeScale = 1.0f;
}

void jt::SaveScreenshot() {
  auto* capture = GetWorld().GetSystem<engine::ScreenCapture>();
  if (!capture || !capture->CanCapture()) {
    engine::Log::Warning("screenshot not saved: this run draws nothing");
    return;
  }
  const int width = GetWorld().ScreenWidth();
  const int height = GetWorld().ScreenHeight();
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  const std::string folder =
      ScreenshotFolder(engine::PlatformInfo::DataFolder(), engine::PlatformInfo::ProductName(), width, height);
  const std::string file = size + "_" + NewGuid() + ".png";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // Counts what is there before the request, and the log adds one for the new file: 4 existing
  // files are reported as 5.
  long count = 0;
  if (!error) {
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) count += entry.is_regular_file();
  }
  capture->RequestCapture(folder + "/" + file);
  engine::Log::Info("***截图成功:" + file + "  |***存放路径" + folder + "  |***该尺寸数量" + std::to_string(count + 1));
}

}  // namespace game
