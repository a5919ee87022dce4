#include "engine/display/game_window.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
std::unique_ptr<GameWindow> OpenGameWindow(const GameWindowOptions& options, std::string& error) {
  return std::unique_ptr<GameWindow>(RicochetOpenGameWindow(options, error));
}
#else
namespace {

std::filesystem::path ExecutableFolder() {
  std::error_code failed;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
  return failed ? std::filesystem::path() : self.parent_path();
}

}  // namespace

std::unique_ptr<GameWindow> OpenGameWindow(const GameWindowOptions& options, std::string& error) {
  const std::string path = (ExecutableFolder() / kGameWindowModuleFile).string();
  // Every symbol bound now, so a broken module fails here with its reason
  // rather than later in a frame. The module stays loaded until the
  // process ends: the audio device's thread and SDL's run its code.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    error = "cannot load the window module: " + std::string(dlerror());
    return nullptr;
  }
  using OpenFunction = decltype(&RicochetOpenGameWindow);
  auto open = reinterpret_cast<OpenFunction>(dlsym(module, kGameWindowEntryPoint));
  if (!open) {
    error = "cannot load the window module: " + path + " has no " + kGameWindowEntryPoint;
    return nullptr;
  }
  return std::unique_ptr<GameWindow>(open(options, error));
}
#endif

}  // namespace engine
