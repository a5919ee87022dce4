/*
 * Collects capture paths during a frame and writes them as PNG files when EndOfFrame runs.
 * WriteAll reads the frame from the source once and passes the same pixels to WritePng for each
 * path. WriteNow takes the same route at once and leaves the pending paths alone.
 */
#include "engine/platform/screen_capture.h"

#include <stb_image_write.h>

#include <filesystem>

#include "engine/core/log.h"

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba,
              std::string& error) {
  // The cast makes the product size_t arithmetic, so large sizes do not overflow int. A 2x3 frame
  // must hold 24 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
    error = "the frame is " + std::to_string(width) + "x" + std::to_string(height) + " pixels but holds " +
            std::to_string(rgba.size()) + " bytes";
    return false;
  }
  const std::filesystem::path file(path);
  if (file.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
      error = "cannot create folder '" + file.parent_path().string() + "': " + ec.message();
      return false;
    }
  }
  if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
    error = "cannot write the file";
    return false;
  }
  return true;
}

bool ScreenCapture::WriteAll(const std::vector<std::string>& paths) const {
  if (!CanCapture()) {
    for (const std::string& path : paths) {
      Log::Error("screen capture '" + path + "': this run draws nothing (no renderer), so no file is written");
    }
    return false;
  }
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
  if (!frameSource_(width, height, rgba)) {
    for (const std::string& path : paths) Log::Error("screen capture '" + path + "': the renderer gave no frame");
    return false;
  }
  bool allWritten = true;
  // A path that fails is logged and the rest are still tried.
  for (const std::string& path : paths) {
    std::string error;
    if (WritePng(path, width, height, rgba, error)) continue;
    Log::Error("screen capture '" + path + "': " + error);
    allWritten = false;
  }
  return allWritten;
}

bool ScreenCapture::WriteNow(const std::string& path) const { return WriteAll({path}); }

void ScreenCapture::EndOfFrame() {
  if (pending_.empty()) return;
  std::vector<std::string> paths;
  // The queue is emptied before writing, so a failed capture is not tried again next frame.
  paths.swap(pending_);
  WriteAll(paths);
}

}  // namespace engine
