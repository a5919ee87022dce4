// A fresh, empty folder for one test, removed with everything in it when the
// test ends.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace engine::testing {

class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    // The process id keeps test programs running at once apart, and the counter keeps folders
    // within one process apart: process 41 gets names ending in "41-0", then "41-1".
    path_ = std::filesystem::temp_directory_path() /
            ("ricochet-platform-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids come round again, so a run that died before its destructor may have left files
    // under this very name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    // Passing ec keeps a failed removal from throwing, since an exception leaving a destructor
    // would end the whole test program.
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string Path() const { return path_.string(); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace engine::testing
