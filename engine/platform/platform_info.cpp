/*
 * Tells the program where to keep its files and what it is running on. Folders come from an
 * override if one is set, then from the XDG variables, then from the home folder; the device model
 * comes from an override or from the kernel's description of the machine. The overrides sit in one
 * shared state without a lock and are read at every call, so a change takes effect at once. Web
 * builds replace the cache folder, the platform name and the core count.
 */
#include "engine/platform/platform_info.h"

#include <pwd.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <sched.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"

#ifdef __EMSCRIPTEN__
// A build without threads reports one core through the C library, so ask
// the browser; where there is no browser (the node build), count one.
EM_JS(int, BrowserProcessorCores, (), {
  return (typeof navigator !== "undefined" && navigator.hardwareConcurrency) || 1;
});
#endif

namespace engine {
namespace {

constexpr const char* kFolderName = "ricochet-rescue";
constexpr const char* kModelFile = "/sys/devices/virtual/dmi/id/product_name";

struct PlatformState {
  std::string dataFolderOverride;
  std::string deviceModelOverride;
  std::string lastFolderError;  // the folder whose creation failure was logged
};

PlatformState& State() {
  static PlatformState state;
  return state;
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset; the user database is asked next, and the working folder is the
  // last resort.
  if (home && *home) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return ".";
}

std::string DefaultDataFolder() {
  // The XDG convention has relative paths ignored, so only a value starting with a slash is used.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + kFolderName;
  return HomeFolder() + "/.local/share/" + kFolderName;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r\n");
  // For " ab " first is 1 and last is 2, so two characters are taken from position 1.
  return text.substr(first, last - first + 1);
}

std::string MachineModel() {
  std::ifstream file(kModelFile);
  std::string line;
  // A file that is absent, unreadable or blank on its first line leads to the general name below.
  if (file && std::getline(file, line)) {
    std::string model = Trimmed(line);
    if (!model.empty()) return model;
  }
  return "Desktop";
}

}  // namespace

std::string PlatformInfo::DataFolder() {
  PlatformState& state = State();
  const std::string folder = state.dataFolderOverride.empty() ? DefaultDataFolder() : state.dataFolderOverride;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // Callers may ask for the folder often, so a repeated failure on the same folder is logged once.
  // The path is returned even then, and later writes there have to handle the failure.
  if (ec && state.lastFolderError != folder) {
    state.lastFolderError = folder;
    Log::Error("data folder '" + folder + "' cannot be created: " + ec.message());
  }
  return folder;
}

void PlatformInfo::SetDataFolder(std::string folder) { State().dataFolderOverride = std::move(folder); }

std::string PlatformInfo::CacheFolder() {
#ifdef __EMSCRIPTEN__
  return "";
#else
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + kFolderName;
  // Unlike DataFolder, this only names the folder and does not create it.
  return HomeFolder() + "/.cache/" + kFolderName;
#endif
}

std::string PlatformInfo::ProductName() { return "Ricochet Rescue"; }

std::string PlatformInfo::DeviceModel() {
  PlatformState& state = State();
  // Checked before the cached value, so an override works even after the model has been read.
  if (!state.deviceModelOverride.empty()) return state.deviceModelOverride;
  static const std::string machine = MachineModel();
  return machine;
}

void PlatformInfo::SetDeviceModel(std::string model) { State().deviceModelOverride = std::move(model); }

std::string PlatformInfo::PlatformName() {
#ifdef __EMSCRIPTEN__
  return "Web";
#else
  return "Linux";
#endif
}

int PlatformInfo::ProcessorCores() {
#ifdef __EMSCRIPTEN__
  return std::max(1, BrowserProcessorCores());
#else
  cpu_set_t cores;
  // Counts the cores this process may run on: 4 when it is pinned to 4 of 16. The call can fail on
  // machines with more processors than cpu_set_t holds, and then the online count is used.
  if (sched_getaffinity(0, sizeof(cores), &cores) == 0) return std::max(1, CPU_COUNT(&cores));
  // sysconf returns -1 on failure, which max raises to 1, so callers can divide work by the
  // result.
  return std::max(1, static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)));
#endif
}

}  // namespace engine
