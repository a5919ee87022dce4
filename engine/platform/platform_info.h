// Facts about the machine and where the game keeps its files.
#pragma once

#include <string>

namespace engine {

class PlatformInfo {
 public:
  // The user's data folder for the game: $XDG_DATA_HOME/ricochet-rescue, or
  // ~/.local/share/ricochet-rescue when XDG_DATA_HOME is unset or not an
  // absolute path. Created (with its parents) on demand; a folder that
  // cannot be made is logged once and its path is still returned.
  static std::string DataFolder();
  // Puts the data folder elsewhere (tests, the --prefs option's folder);
  // an empty path restores the default.
  static void SetDataFolder(std::string folder);

  // Where the game keeps files it can always make again from its content:
  // $XDG_CACHE_HOME/ricochet-rescue, or ~/.cache/ricochet-rescue when
  // XDG_CACHE_HOME is unset or not an absolute path. Empty in a browser,
  // whose files live in memory and would cost more to keep than to parse.
  // Not created here.
  static std::string CacheFolder();

  // "Ricochet Rescue".
  static std::string ProductName();

  // The machine's model name from the firmware tables
  // (/sys/devices/virtual/dmi/id/product_name) when readable, else "Desktop".
  static std::string DeviceModel();
  // An empty name restores the machine's own.
  static void SetDeviceModel(std::string model);

  // "Linux".
  static std::string PlatformName();
  static bool IsIOS() { return false; }

  // Processor cores this process may run on (its affinity where the system
  // has one, so a run pinned to two cores counts two); at least 1.
  static int ProcessorCores();
};

}  // namespace engine
