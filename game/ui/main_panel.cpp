/*
 * Shows the tap-to-start hint on the levels that have one, then lets throwing begin. startAction
 * runs Reset, which looks up the level; ShowHint sets picture and caption, MoveHand loops the hand
 * along its path, and a TapToStart joins the node. GameStart hides the hint and enables
 * SickleManager. ShowTapPos and HideTapPos work apart from this, placing a marker at a screen
 * point.
 */
#include "game/ui/main_panel.h"

#include <string>

#include "engine/assets/field_codecs.h"
#include "engine/core/node.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_point.h"
#include "game/aiming/sickle_manager.h"
#include "game/aiming/weapon_control.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/ui/tap_to_start.h"

namespace game {

// One tap-to-start hint: the level it is shown at, the index of its picture
// and path parent, its caption and the seconds of one pass of the hand.
struct MainPanel::Hint {
  int level;
  std::size_t index;
  const char* caption;
  float passSeconds;
};

namespace {

constexpr int kHandPathResolution = 10;

// A node's world position, its UI rectangle laid out first.
engine::Vec3 WorldPoint(engine::Node& node) {
  if (auto* rect = node.GetComponent<engine::RectTransform>()) return rect->WorldPosition();
  return node.Position();
}

}  // namespace

void MainPanelComponents::Awake() {
  UIPanel::Awake();
  BindButtonEvent();
}

void MainPanel::Describe(engine::ComponentType<MainPanel>& type) {
  type.Field("addToUIManager", &MainPanel::addToUIManager)
      .Field("LevelText", &MainPanel::LevelText)
      .Field("CoinText", &MainPanel::CoinText)
      .Field("tapPos", &MainPanel::tapPos)
      .Field("UIcamera", &MainPanel::UIcamera)
      .Field("weaponControl", &MainPanel::weaponControl)
      .Field("TTS", &MainPanel::TTS)
      .Field("TTSHand", &MainPanel::TTSHand)
      .Field("TTSText", &MainPanel::TTSText)
      .Field("TTSImg", &MainPanel::TTSImg)
      .Field("TTSPaths", &MainPanel::TTSPaths);
}

void MainPanel::Awake() {
  MainPanelComponents::Awake();
  if (GameManager* manager = GameManager::Instance()) {
    manager->startAction.Add(this, &MainPanel::Reset);
  } else {
    ReportMissing("no GameManager created before the main screen; the tap-to-start hint stays off");
  }
}

void MainPanel::Reset() {
  static constexpr Hint kHints[] = {
      {1, 0, "Drag To Aim", 3.0f},
      {11, 1, "Slide To Throw", 6.0f},
  };
  const LevelManager* levels = LevelManager::Instance();
  if (!levels) return;
  // Only levels 1 and 11 have an entry; on level 5, say, nothing matches and Reset changes
  // nothing.
  for (const Hint& hint : kHints) {
    if (hint.level == levels->Levelnum) ShowHint(hint);
  }
}

void MainPanel::ShowHint(const Hint& hint) {
  if (!TTS || !TTSHand) {
    ReportMissing("the tap-to-start hint needs TTS and TTSHand");
    return;
  }
  TTS->SetActive(true);
  // All pictures go off first, so that one left on by another hint does not show beside this one.
  for (const auto& picture : TTSImg) {
    if (picture) picture->SetActive(false);
  }
  if (hint.index < TTSImg.size() && TTSImg[hint.index]) TTSImg[hint.index]->SetActive(true);
  if (TTSText) TTSText->text = hint.caption;
  MoveHand(hint);
  // ShowHint runs again when the level restarts, so the component is added only if the node has
  // none yet.
  if (!GetNode().GetComponent<TapToStart>()) GetNode().AddComponent<TapToStart>();
}

void MainPanel::MoveHand(const Hint& hint) {
  // An index past the end of TTSPaths counts as a missing path: the error is logged and the hand
  // gets no new loop, while the picture and caption stay on.
  engine::Node* parent = hint.index < TTSPaths.size() ? TTSPaths[hint.index].Get() : nullptr;
  if (!parent || parent->ChildCount() == 0) {
    ReportMissing("TTSPaths " + std::to_string(hint.index) + " needs a node with at least one child point");
    return;
  }
  std::vector<engine::Vec3> points;
  // World positions are read once, in child order, so the order of the children is the route, and
  // moving them later does not change a running loop.
  for (int i = 0; i < parent->ChildCount(); ++i) points.push_back(WorldPoint(*parent->Child(i)));
  engine::TweenSystem& tweens = engine::Tweens(GetWorld());
  // A restart of the level sets the hint up again: one loop at a time.
  tweens.KillTweensOf(TTSHand.Get());
  // Must come before the Path call, which moves `points` away.
  TTSHand->SetPosition(points.front());
  tweens
      .Path(*TTSHand, std::move(points), hint.passSeconds, engine::PathType::CatmullRom, engine::PathMode::Full3D,
            kHandPathResolution)
      .SetEase(engine::Ease::Linear)
      .SetLoops(engine::kLoopForever, engine::LoopType::Restart);
}

void MainPanel::GameStart() {
  if (TTS) TTS->SetActive(false);
  SickleManager* throws = SickleManager::Instance();
  if (!throws) return;
  // Set before the Update call below, so that this call already sees throwing enabled.
  throws->isCan = true;
  // The press that dismissed the hint begins the aim in this same frame.
  throws->Update();
}

void MainPanel::ShowTapPos(const engine::Vec3& pos) {
  if (!tapPos || !panelRect) {
    ReportMissing("ShowTapPos needs tapPos and the panel's own RectTransform");
    return;
  }
  engine::Vec2 local{0.0f};
  // When the point cannot be converted, the marker keeps its place and its visibility. Only x and
  // y of `pos` are used.
  if (!engine::ScreenPointToLocalPointInRectangle(*panelRect, engine::Vec2(pos.x, pos.y), UIcamera.Get(), local)) {
    return;
  }
  tapPos->SetLocalPosition({local.x, local.y, 0.0f});
  tapPos->SetActive(true);
}

void MainPanel::HideTapPos() {
  if (tapPos) tapPos->SetActive(false);
}

}  // namespace game
