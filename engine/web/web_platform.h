// The browser's side of the platform, set up before the game starts:
// the save folder kept in IndexedDB, vibration, and the game pausing with
// its sound while the page is hidden.
#pragma once

namespace engine::web {

// The folder the page mounts on IndexedDB and fills from it before main.
inline constexpr const char* kSaveFolder = "/save";

// Does nothing outside a browser (the node build runs on the real disk).
void StartWebPlatform();

}  // namespace engine::web
