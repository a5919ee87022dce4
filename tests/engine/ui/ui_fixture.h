// A world with a screen-overlay canvas named "UI" on a portrait screen,
// pointer input fed by hand, and functions that build controls under it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

inline constexpr float kFrame = 1.0f / 60.0f;

class UiTest : public ::testing::Test {
 protected:
  explicit UiTest(int screenWidth = 750, int screenHeight = 1334) {
    world.SetScreenSize(screenWidth, screenHeight);
    world.SetInputSource(&input);
    canvasNode = world.CreateNode("UI");
    canvas = canvasNode->AddComponent<Canvas>();
  }

  // A node under `parent` (the canvas by default) with a RectTransform.
  RectTransform* AddRect(const std::string& name, Vec2 anchoredPosition, Vec2 size, Node* parent = nullptr) {
    Node* node = world.CreateNode(name, parent ? parent : canvasNode);
    auto* rect = node->AddComponent<RectTransform>();
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(anchoredPosition);
    return rect;
  }

  Image* AddImage(const std::string& name, Vec2 anchoredPosition, Vec2 size, Node* parent = nullptr) {
    return AddRect(name, anchoredPosition, size, parent)->GetNode().AddComponent<Image>();
  }

  // An image with a button that counts its clicks in `clicks`.
  Button* AddButton(const std::string& name, Vec2 anchoredPosition, Vec2 size, int& clicks, Node* parent = nullptr) {
    Image* image = AddImage(name, anchoredPosition, size, parent);
    auto* button = image->GetNode().AddComponent<Button>();
    button->onClick.Add([&clicks] { ++clicks; });
    return button;
  }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Tick(kFrame);
  }

  // On an overlay canvas of scale 1 with the default screen, canvas units
  // from the centre are screen pixels from the screen's centre.
  Vec2 ScreenPointOf(Vec2 canvasPoint) const {
    return canvasPoint + Vec2(world.ScreenWidth(), world.ScreenHeight()) * 0.5f;
  }

  World world;
  ManualInput input;
  Node* canvasNode = nullptr;
  Canvas* canvas = nullptr;
};

inline void ExpectNear(const Vec2& actual, const Vec2& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

inline void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace engine
