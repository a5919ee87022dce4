// The game and its sound stop while the page is hidden (another tab, the
// phone locked or the browser in the background) and go on when it shows.
#pragma once

namespace engine::web {

// Pauses the frame loop and the page's audio on "page hidden", resumes both
// on "page shown", and logs each change.
void PauseWithPage();

}  // namespace engine::web
