// Memory allocator settings for drawing with a software GL driver.
#pragma once

namespace engine {

// Keeps glibc from trimming and regrowing the heap on every frame. Safe to
// call more than once; only the first call changes anything.
void TuneHeapForSoftwareGl();

}  // namespace engine
