// The loop of a window's frames.
//
//   engine::RunFrameLoop([&] { return DrawOneFrame(); }, [&] { SaveAndReport(); });
#pragma once

#include <functional>

namespace engine {

// Calls `frame` until it returns false, then `finish` once. On the desktop
// all of that happens inside the call. In a browser the page must get
// control back after every frame, so the frames run on the page's
// animation frames instead: the call never returns, and whatever the
// frames use must outlive it (the caller's locals do, as the stack is left
// standing).
void RunFrameLoop(std::function<bool()> frame, std::function<void()> finish);

}  // namespace engine
