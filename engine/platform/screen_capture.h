// Screen captures as PNG files, written at the end of the frame in which
// they were asked for (after the frame was drawn).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {

class ScreenCapture : public WorldSystem {
 public:
  // Fills `width` and `height` (pixels) and `rgba` (width x height x 4
  // bytes, rows from the top of the screen down) with the frame just drawn;
  // false when no frame can be read.
  using FrameSource = std::function<bool(int& width, int& height, std::vector<unsigned char>& rgba)>;

  ScreenCapture() = default;

  // The renderer hands over its frames here. Without a source (headless)
  // nothing is drawn, so a capture writes no file and logs why.
  void SetFrameSource(FrameSource source) { frameSource_ = std::move(source); }
  // Whether frames are drawn that a capture could save.
  bool CanCapture() const { return static_cast<bool>(frameSource_); }

  // Asks for the frame to be written to `path` (a PNG) at the end of this
  // frame; missing folders are created. Failures are logged.
  void RequestCapture(std::string path) { pending_.push_back(std::move(path)); }
  std::size_t PendingCount() const { return pending_.size(); }
  // Writes the last drawn frame to `path` at once, outside the frame (the
  // last frame of a run); false (and logged) on failure.
  bool WriteNow(const std::string& path) const;

  void EndOfFrame() override;

 private:
  // Writes one frame to every path; false if any failed.
  bool WriteAll(const std::vector<std::string>& paths) const;

  FrameSource frameSource_;
  std::vector<std::string> pending_;
};

// Writes an RGBA image (rows from the top down) as a PNG; creates missing
// folders. On failure returns false and sets `error`.
bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba,
              std::string& error);

}  // namespace engine
