#include "engine/web/web_platform.h"

#include <emscripten/emscripten.h>

#include "engine/platform/atomic_file.h"
#include "engine/platform/haptics.h"
#include "engine/platform/platform_info.h"
#include "engine/web/page_lifecycle.h"
#include "engine/web/web_haptics.h"

namespace engine::web {
namespace {

// The page's save folder (engine/web/save_folder.js) copies itself to
// IndexedDB; one copy after each atomic save, so a reload finds it.
EM_JS(void, SyncSaveFolder, (), {
  if (Module["syncSaveFolder"]) Module["syncSaveFolder"]();
});

EM_JS(int, InBrowser, (), { return typeof document !== "undefined"; });

}  // namespace

void StartWebPlatform() {
  if (!InBrowser()) return;
  PlatformInfo::SetDataFolder(kSaveFolder);
  SetAtomicWriteListener([](const std::string&) { SyncSaveFolder(); });
  static WebHaptics haptics;
  HapticsBackend::SetCurrent(&haptics);
  PauseWithPage();
}

}  // namespace engine::web
