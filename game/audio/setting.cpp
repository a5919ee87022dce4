/*
 * Folds two small buttons out of a settings button and back, and switches vibration. Awake finds
 * the three buttons, shrinks the small ones to scale 0 and subscribes the click handlers. A click
 * on the main button starts a fold and flips iszk; the fold's length follows from how far the menu
 * is open, so a click in mid-fold reverses it from where it stands.
 */
#include "game/audio/setting.h"

#include <utility>

#include "engine/assets/field_codecs.h"
#include "engine/core/node.h"
#include "engine/platform/haptics.h"
#include "engine/tween/tween_system.h"
#include "game/audio/vibrator_manager.h"

namespace game {
namespace {

constexpr float kFoldSeconds = 0.5f;  // a full open or close
// Where the small buttons stand when open, in the panel's local units.
const engine::Vec3 kVibrationOpen{0.0f, -60.0f, 0.0f};
const engine::Vec3 kMusicOpen{-5.0f, -120.0f, 0.0f};
const engine::Vec3 kClosedTurn{0.0f, 0.0f, 180.0f};  // degrees

}  // namespace

void settingComponents::Awake() {
  UIPanel::Awake();
  vibBtn = RequireButton(&GetNode(), "the panel", "vib");
  BindButtonEvent();
}

void setting::Describe(engine::ComponentType<setting>& type) {
  type.Field("addToUIManager", &setting::addToUIManager);
}

void setting::Awake() {
  settingComponents::Awake();
  iszk = false;
  isv = VibratorManager::VibratorEnable();
  button = GetNode().GetComponent<engine::Button>();
  vb = RequireButton(GetNode().Child(0), "child 0", "");
  mb = RequireButton(GetNode().Child(1), "child 1", "");
  if (!button) ReportMissing("no Button on the panel's own node");
  // All three buttons are needed: if one is missing, no click handler is added here and the small
  // buttons keep their scale.
  if (!button || !vb || !mb) return;
  ShowOffMark();
  vb->GetNode().SetLocalScale(engine::Vec3(0.0f));
  mb->GetNode().SetLocalScale(engine::Vec3(0.0f));
  button->onClick.Add(this, &setting::OnMainClick);
  vb->onClick.Add(this, &setting::OnVibrationClick);
}

void setting::OnMainClick() {
  VibratorManager::Trigger(engine::HapticKind::Selection);
  if (iszk) {
    hidesetting();
  } else {
    showsetting();
  }
  iszk = !iszk;
}

void setting::OnVibrationClick() {
  VibratorManager::Switch();
  VibratorManager::Trigger(engine::HapticKind::Selection);
  // isv is a copy taken in Awake, so it has to be flipped along with the manager's switch.
  isv = !isv;
  ShowOffMark();
}

void setting::ShowOffMark() {
  if (engine::Node* mark = vb ? vb->GetNode().Child(0) : nullptr) mark->SetActive(!isv);
}

// The vibration button's scale stands for both buttons, since they fold together. Callers must
// check vb first.
float setting::Openness() const { return vb->GetNode().LocalScale().x; }

// Old tweens must end before new ones start, or both would drive the same nodes. Callers check vb
// and mb.
engine::TweenSystem& setting::StopFold() {
  engine::TweenSystem& tweens = engine::Tweens(GetWorld());
  tweens.KillTweensOf(&vb->GetNode());
  tweens.KillTweensOf(&mb->GetNode());
  return tweens;
}

void setting::showsetting() {
  if (!vb || !mb) return;
  // Only the remaining part takes time: at scale 0.4, opening lasts (1 - 0.4) * 0.5 = 0.3 s and
  // closing 0.4 * 0.5 = 0.2 s.
  const float d = (1.0f - Openness()) * kFoldSeconds;
  engine::TweenSystem& tweens = StopFold();
  for (const auto& [button, open] : {std::pair{vb, kVibrationOpen}, std::pair{mb, kMusicOpen}}) {
    engine::Node& node = button->GetNode();
    tweens.Scale(node, engine::Vec3(1.0f), d).OnComplete([button = button] {
      // A button is enabled once fully grown, while hidesetting disables it as soon as closing
      // begins.
      if (button) button->SetEnabled(true);
    });
    tweens.LocalMove(node, open, d);
    tweens.LocalRotate(node, engine::IdentityQuat(), d);
  }
}

void setting::hidesetting() {
  if (!vb || !mb) return;
  const float d = Openness() * kFoldSeconds;
  engine::TweenSystem& tweens = StopFold();
  const engine::Quat turned = engine::QuatFromEuler(kClosedTurn);
  for (engine::Button* button : {vb.Get(), mb.Get()}) {
    button->SetEnabled(false);
    engine::Node& node = button->GetNode();
    tweens.Scale(node, engine::Vec3(0.0f), d);
    tweens.LocalMove(node, engine::Vec3(0.0f), d);
    tweens.LocalRotate(node, turned, d);
  }
}

}  // namespace game
