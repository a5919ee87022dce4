#include "engine/gl/heap_tuning.h"

#include <malloc.h>

namespace engine {

void TuneHeapForSoftwareGl() {
#ifdef __GLIBC__
  static bool tuned = false;
  if (tuned) return;
  tuned = true;
  // Mesa's llvmpipe allocates and frees large blocks every frame; with the
  // default thresholds glibc hands that memory back to the system and asks
  // for it again each time, which costs more than drawing the frame. A
  // 16 MiB top pad and a 64 MiB trim threshold keep it in the heap.
  mallopt(M_TOP_PAD, 16 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

}  // namespace engine
