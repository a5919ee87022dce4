#include "engine/web/page_lifecycle.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/log.h"

namespace engine::web {
namespace {

// SDL's audio plays through the page's AudioContext; suspending it stops the
// sound at once and lets the phone rest. A context the browser has not yet
// allowed (no touch so far) stays as it is.
EM_JS(void, SetPageSoundRunning, (int running), {
  var context = Module["SDL2"] && Module["SDL2"].audioContext;
  if (!context) return;
  if (running) {
    if (context.state === "suspended") context.resume().catch(function() {});
  } else if (context.state === "running") {
    context.suspend();
  }
});

EM_BOOL OnVisibilityChange(int /*eventType*/, const EmscriptenVisibilityChangeEvent* event, void* /*data*/) {
  if (event->hidden) {
    emscripten_pause_main_loop();
    SetPageSoundRunning(0);
    Log::Info("page hidden: game and sound paused");
  } else {
    emscripten_resume_main_loop();
    SetPageSoundRunning(1);
    Log::Info("page shown: game and sound resumed");
  }
  return EM_FALSE;
}

}  // namespace

void PauseWithPage() { emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &OnVisibilityChange); }

}  // namespace engine::web
