/*
 * Names the haptic kinds and keeps the process-wide choice of backend. The fallback is built on
 * the first call of Current and lives on while another backend is set, so going back to it finds
 * the same object.
 */
#include "engine/platform/haptics.h"

#include "engine/platform/recording_haptics.h"

namespace engine {
namespace {

HapticsBackend* g_current = nullptr;

}  // namespace

const char* HapticKindName(HapticKind kind) {
  switch (kind) {
    case HapticKind::Selection: return "selection";
    case HapticKind::Success: return "success";
    case HapticKind::Warning: return "warning";
    case HapticKind::Failure: return "failure";
    case HapticKind::LightImpact: return "light impact";
    case HapticKind::MediumImpact: return "medium impact";
    case HapticKind::HeavyImpact: return "heavy impact";
    case HapticKind::RigidImpact: return "rigid impact";
    case HapticKind::SoftImpact: return "soft impact";
    case HapticKind::None: return "none";
  }
  // Reached by a number outside the enum, such as 10 cast to HapticKind.
  return "none";
}

HapticsBackend& HapticsBackend::Current() {
  static RecordingHaptics processWide;
  return g_current ? *g_current : processWide;
}

void HapticsBackend::SetCurrent(HapticsBackend* backend) { g_current = backend; }

}  // namespace engine
