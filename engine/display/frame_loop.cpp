/*
 * Repeats a frame function until it returns false, then calls finish: in a plain loop on the
 * desktop, from a page callback under Emscripten.
 */
#include "engine/display/frame_loop.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {

struct PageLoop {
  std::function<bool()> frame;
  std::function<void()> finish;
};

void RunPageFrame(void* loop) {
  auto* page = static_cast<PageLoop*>(loop);
  if (page->frame()) return;
  // Cancelled before finish and the delete, so the page cannot call back with a freed loop.
  emscripten_cancel_main_loop();
  page->finish();
  delete page;
}

}  // namespace

void RunFrameLoop(std::function<bool()> frame, std::function<void()> finish) {
  // 0 frames a second: on the browser's animation frames, at the display's rate.
  emscripten_set_main_loop_arg(&RunPageFrame, new PageLoop{std::move(frame), std::move(finish)}, 0, true);
}
#else
void RunFrameLoop(std::function<bool()> frame, std::function<void()> finish) {
  while (frame()) {
  }
  finish();
}
#endif

}  // namespace engine
