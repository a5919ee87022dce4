#include "game/audio/setting.h"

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
  isv = !isv;
  ShowOffMark();
}

void setting::ShowOffMark() {
  if (engine::Node* mark = vb ? vb->GetNode().Child(0) : nullptr) mark->SetActive(!isv);
}

float setting::Openness() const { return vb->GetNode().LocalScale().x; }

void setting::showsetting() {
  if (!vb || !mb) return;
  const float s = Openness();
  engine::TweenSystem& tweens = engine::Tweens(GetWorld());
  engine::Node& vibration = vb->GetNode();
  engine::Node& music = mb->GetNode();
  tweens.KillTweensOf(&vibration);
  tweens.KillTweensOf(&music);
  const float d = (1.0f - s) * kFoldSeconds;
  engine::Ref<engine::Button> vibrationButton = vb;
  engine::Ref<engine::Button> musicButton = mb;
  tweens.Scale(vibration, engine::Vec3(1.0f), d).OnComplete([vibrationButton] {
    if (vibrationButton) vibrationButton->SetEnabled(true);
  });
  tweens.Scale(music, engine::Vec3(1.0f), d).OnComplete([musicButton] {
    if (musicButton) musicButton->SetEnabled(true);
  });
  tweens.LocalMove(vibration, kVibrationOpen, d);
  tweens.LocalMove(music, kMusicOpen, d);
  tweens.LocalRotate(vibration, engine::IdentityQuat(), d);
  tweens.LocalRotate(music, engine::IdentityQuat(), d);
}

void setting::hidesetting() {
  if (!vb || !mb) return;
  const float s = Openness();
  engine::TweenSystem& tweens = engine::Tweens(GetWorld());
  engine::Node& vibration = vb->GetNode();
  engine::Node& music = mb->GetNode();
  tweens.KillTweensOf(&vibration);
  tweens.KillTweensOf(&music);
  vb->SetEnabled(false);
  mb->SetEnabled(false);
  const float d = s * kFoldSeconds;
  const engine::Quat turned = engine::QuatFromEuler(kClosedTurn);
  for (engine::Node* node : {&vibration, &music}) {
    tweens.Scale(*node, engine::Vec3(0.0f), d);
    tweens.LocalMove(*node, engine::Vec3(0.0f), d);
    tweens.LocalRotate(*node, turned, d);
  }
}

}  // namespace game
