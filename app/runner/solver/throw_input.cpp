#include "app/runner/solver/throw_input.h"

#include <cmath>
#include <cstdio>

#include "app/runner/script.h"
#include "app/runner/solver/level_session.h"
#include "engine/core/node.h"
#include "game/aiming/people_controller.h"
#include "game/aiming/sickle_manager.h"

namespace app::solver {
namespace {

// The press of a sickle or rocket throw: low in the middle of the screen,
// clear of the buttons, as the bot presses.
constexpr engine::Vec2 kPress{270.0f, 300.0f};
// A flask's press and drag end lie either side of this point, inside this
// part of the screen (pixels from the bottom left).
constexpr engine::Vec2 kFlaskMiddle{270.0f, 480.0f};
constexpr engine::Vec2 kPlayLow{10.0f, 60.0f};
constexpr engine::Vec2 kPlayHigh{530.0f, 900.0f};
// A heading's drag ends this far from the aim origin, pixels: far enough
// that two decimals of a pixel turn the aim by well under a hundredth of
// a degree, near enough to stay on the screen.
constexpr float kHeadingRadius = 160.0f;
// The game starts its aim vector this many pixels behind the press, along
// the player's facing.
constexpr float kPressAimPixels = 100.0f;
// A flask lands this many world units from the aim node per pixel of the
// aim vector.
constexpr float kFlaskUnitsPerPixel = 0.02f;

engine::Vec2 Ground(float heading) {
  const float radians = glm::radians(heading);
  return {std::sin(radians), std::cos(radians)};
}

std::string Pixels(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

std::string PointText(engine::Vec2 point) { return Pixels(point.x) + " " + Pixels(point.y); }

engine::Vec2 WrittenPoint(engine::Vec2 point) { return {AsWritten(point.x), AsWritten(point.y)}; }

bool InPlayArea(engine::Vec2 point) {
  return point.x >= kPlayLow.x && point.x <= kPlayHigh.x && point.y >= kPlayLow.y && point.y <= kPlayHigh.y;
}

// The time of a line sampled by frame `frame`: the largest four-decimal
// value not past the frame's end, which is after the frame before's.
std::string FrameTime(long frame) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", std::floor(static_cast<double>(frame) * 10000.0 / 60.0) / 10000.0);
  return text;
}

void Note(std::vector<ScriptLine>* lines, const LevelSession& session, std::string command) {
  if (lines) lines->push_back({session.FrameCount() + 1, std::move(command)});
}

}  // namespace

float AsWritten(float value) {
  const ParsedScript parsed = ParseScript("0 move " + Pixels(value) + " 0", "pixels");
  return parsed.commands.empty() ? value : parsed.commands.front().position.x;
}

namespace {

// The game's aim origin for a press at `press`: 100 pixels back along the
// player's facing (the ground part of the sight-to-spawn direction).
engine::Vec2 AimOrigin(const game::SickleManager& throws, engine::Vec2 press) {
  const engine::Vec3 back =
      engine::SafeNormalize(throws.bornPos->Position() - throws.peopleController->beadPos->Position());
  return press + kPressAimPixels * engine::Vec2(back.x, back.z);
}

struct Drag {
  engine::Vec2 press{0.0f};
  engine::Vec2 pointer{0.0f};
  bool drags = false;
};

bool PlanDrag(const game::SickleManager& throws, const ThrowInput& input, Drag& drag) {
  switch (input.aim) {
    case ThrowInput::Aim::Tap:
      drag.press = kPress;
      return true;
    case ThrowInput::Aim::Heading:
      drag.press = kPress;
      drag.pointer = WrittenPoint(AimOrigin(throws, kPress) + kHeadingRadius * Ground(input.heading));
      drag.drags = true;
      return true;
    case ThrowInput::Aim::Landing: {
      const engine::Vec3 aim = throws.peopleController->aim->Position();
      const engine::Vec2 aimVector = (input.landing - engine::Vec2(aim.x, aim.z)) / kFlaskUnitsPerPixel;
      // pointer - press = aim vector - (origin - press), split about the middle.
      const engine::Vec2 span = aimVector + (AimOrigin(throws, kFlaskMiddle) - kFlaskMiddle);
      drag.press = WrittenPoint(kFlaskMiddle - 0.5f * span);
      drag.pointer = WrittenPoint(kFlaskMiddle + 0.5f * span);
      drag.drags = true;
      return InPlayArea(drag.press) && InPlayArea(drag.pointer);
    }
  }
  return false;
}

}  // namespace

bool PlayThrow(LevelSession& session, const ThrowInput& input, std::vector<ScriptLine>* lines) {
  const game::SickleManager* throws = session.Throws();
  Drag drag;
  if (!throws || !session.ReadyToAim() || !PlanDrag(*throws, input, drag)) return false;
  for (int i = 0; i < input.waitFrames; ++i) session.Frame();
  Note(lines, session, "press " + PointText(drag.press));
  session.Press(drag.press);
  session.Frame();
  if (!throws->IsPressed()) return false;
  if (drag.drags) {
    for (int i = 1; i < kDragFrames; ++i) session.Frame();
    Note(lines, session, "move " + PointText(drag.pointer));
    session.Move(drag.pointer);
    session.Frame();
  }
  for (int i = 1; i < kHoldFrames; ++i) session.Frame();
  Note(lines, session, "release");
  session.Release();
  session.Frame();
  return true;
}

std::string ScriptText(const std::string& comment, const std::vector<ScriptLine>& lines) {
  std::string text = "# " + comment + "\n";
  for (const ScriptLine& line : lines) text += FrameTime(line.frame) + " " + line.command + "\n";
  return text;
}

}  // namespace app::solver
