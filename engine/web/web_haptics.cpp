/*
 * Turns haptic requests into pulse lengths for the browser's single vibrator. One-shots take
 * theirs from a fixed table and continuous requests from their duration; a new pulse replaces one
 * still running.
 */
#include "engine/web/web_haptics.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

namespace engine::web {
namespace {

EM_JS(void, Vibrate, (int milliseconds), {
  if (typeof navigator !== "undefined" && navigator.vibrate) navigator.vibrate(milliseconds);
});

// The browser's vibrator has no strength, only length: a longer pulse reads
// as a stronger one.
constexpr int kLongestContinuous = 5000;  // milliseconds

}  // namespace

int WebHaptics::PulseMilliseconds(HapticKind kind) {
  switch (kind) {
    case HapticKind::Selection: return 8;
    case HapticKind::LightImpact: return 12;
    case HapticKind::SoftImpact: return 15;
    case HapticKind::RigidImpact: return 18;
    case HapticKind::MediumImpact: return 20;
    case HapticKind::Success: return 25;
    case HapticKind::HeavyImpact: return 35;
    case HapticKind::Warning: return 40;
    case HapticKind::Failure: return 60;
    case HapticKind::None: return 0;
  }
  // Reached by a value no case lists; PlayHaptic treats it like None.
  return 0;
}

void WebHaptics::PlayHaptic(HapticKind kind) {
  // A zero must not get through: it would cancel a pulse already running.
  if (const int milliseconds = PulseMilliseconds(kind); milliseconds > 0) Vibrate(milliseconds);
}

void WebHaptics::StartContinuous(float /*intensity*/, float /*sharpness*/, float duration) {
  // Negated so that NaN is turned away along with zero and negative durations.
  if (!(duration > 0.0f)) return;
  // Seconds become milliseconds: 0.25 gives 250, while 7 is cut to 5000.
  Vibrate(std::min(static_cast<int>(std::lround(duration * 1000.0f)), kLongestContinuous));
}

void WebHaptics::StopContinuous() { Vibrate(0); }

}  // namespace engine::web
