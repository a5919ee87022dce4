/*
 * Writes a small interface panel as JSON into a temporary content folder, loads it through the
 * content library and checks what arrives in the world. SetUp puts the files in place and
 * registers the component and asset kinds before a test loads anything. The good path goes from
 * template to Instantiate and then to components found by node path. The bad path writes a
 * one-node file with a single wrong value and searches the text of the resulting ContentError.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/content.h"
#include "engine/render/register_render_components.h"
#include "engine/ui/register_ui.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

// A content folder with a small panel: a camera canvas, an icon placed by
// its anchored position, one placed by its node position, a filled bar, a
// label and a button.
class UiContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.SetScreenSize(750, 1334);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    std::filesystem::create_directories(folder.Path() / "Sprites");
    stbi_write_png((folder.Path() / "Sprites/Bar.png").string().c_str(), 1, 1, 4, white, 4);
    // References are written as node paths from the panel's root, such as "Camera" and
    // "Canvas/Bar". Label and Btn have no RectTransform of their own here, and Btn's targetGraphic
    // names another node's image, so that neither a default nor the button's own image can pass
    // for the authored value.
    Write("UI/Panel.json", R"({ "name": "Panel", "children": [
      { "name": "Camera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
      { "name": "Canvas", "components": [
          { "type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": "Camera", "planeDistance": 5,
            "scaleMode": "MatchHeight", "sortOrder": 2 } ],
        "children": [
          { "name": "Corner", "components": [
              { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                "anchoredPosition": [20, -30], "sizeDelta": [64, 64] } ] },
          { "name": "Icon", "position": [46, -560, 0], "components": [ { "type": "RectTransform" } ] },
          { "name": "Bar", "components": [
              { "type": "RectTransform", "sizeDelta": [300, 40] },
              { "type": "Image", "sprite": "Sprites/Bar", "color": "#FF000080", "imageType": "Filled",
                "fillMethod": "Radial360", "fillOrigin": "Top", "fillClockwise": false, "fillAmount": 0.3,
                "raycastTarget": false } ] },
          { "name": "Label", "components": [
              { "type": "Text", "text": "LEVEL 7", "fontSize": 48, "color": [0, 0, 1, 1],
                "alignment": "UpperRight", "bold": true } ] },
          { "name": "Btn", "components": [
              { "type": "Image" },
              { "type": "Button", "interactable": false, "targetGraphic": "Canvas/Bar",
                "pressedColor": "#808080" } ] } ] } ] })");
    RegisterRenderComponents(registry);
    RegisterUiComponents(registry);
    RegisterUiAssetKinds(library);
  }

  void Write(const std::string& path, const std::string& text) {
    const std::filesystem::path file = folder.Path() / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  // The error of loading UI/<name>.json holding `text`.
  std::string LoadError(const std::string& name, const std::string& text) {
    Write("UI/" + name + ".json", text);
    try {
      // A file that is wrongly accepted makes this function return an empty string. The searches
      // in the tests then find nothing and fail, so no separate check that the load threw is
      // needed.
      library.LoadTemplateOrThrow("UI/" + name);
    } catch (const ContentError& error) {
      return error.what();
    }
    return "";
  }

  testsupport::TempFolder folder;
  World world;
  ComponentRegistry registry;
  // Built from the folder's path and the registry, so it has to be declared after both.
  ContentLibrary library{{folder.Path().string()}, registry};
};

TEST_F(UiContentTest, EveryAuthoredFieldArrives) {
  Node* root = Instantiate(world, *library.LoadTemplateOrThrow("UI/Panel"));
  auto* canvas = root->Find("Canvas")->GetComponent<Canvas>();
  EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceCamera);
  // The path in the file must resolve to the camera of this very instance, which is why pointers
  // are compared.
  EXPECT_EQ(canvas->worldCamera.Get(), root->Find("Camera")->GetComponent<Camera>());
  EXPECT_EQ(canvas->scaleMode, CanvasScaleMode::MatchHeight);
  EXPECT_EQ(canvas->sortOrder, 2);
  EXPECT_FLOAT_EQ(canvas->planeDistance, 5.0f);

  auto* bar = root->Find("Canvas/Bar")->GetComponent<Image>();
  ASSERT_NE(bar->sprite, nullptr);
  EXPECT_EQ(bar->sprite->name, "Bar");
  // The last two hex digits are the alpha: 80 is 128 of 255, roughly a half.
  EXPECT_EQ(bar->color, Vec4(1, 0, 0, 128.0f / 255.0f));
  EXPECT_EQ(bar->type, ImageType::Filled);
  EXPECT_EQ(bar->fillMethod, FillMethod::Radial360);
  EXPECT_EQ(bar->fillOrigin, FillOrigin::Top);
  EXPECT_FALSE(bar->fillClockwise);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.3f);
  EXPECT_FALSE(bar->raycastTarget);

  auto* label = root->Find("Canvas/Label")->GetComponent<Text>();
  EXPECT_EQ(label->text, "LEVEL 7");
  EXPECT_FLOAT_EQ(label->fontSize, 48.0f);
  EXPECT_EQ(label->alignment, TextAlignment::UpperRight);
  EXPECT_TRUE(label->bold);
  // The file gives this node only a Text, so the RectTransform must have come with it.
  EXPECT_NE(root->Find("Canvas/Label")->GetComponent<RectTransform>(), nullptr);

  auto* button = root->Find("Canvas/Btn")->GetComponent<Button>();
  EXPECT_FALSE(button->interactable);
  EXPECT_EQ(button->targetGraphic.Get(), bar);
  // Six hex digits carry no alpha, so the color has to come out opaque.
  EXPECT_EQ(button->pressedColor, Vec4(128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f));
}

TEST_F(UiContentTest, AnAuthoredAnchoredPositionPlacesTheNodeElseItsPositionStands) {
  Node* root = Instantiate(world, *library.LoadTemplateOrThrow("UI/Panel"));
  auto* corner = root->Find("Canvas/Corner")->GetComponent<RectTransform>();
  ExpectNear(corner->AnchoredPosition(), Vec2(20, -30));
  // The anchor (0, 1) is the canvas's top left corner, which lies at (-375, 667) from the centre
  // of a 750 x 1334 canvas. Adding the anchored position (20, -30) gives (-355, 637). The pivot is
  // that same corner of the rectangle, so its 64 x 64 size does not enter the sum.
  ExpectNear(Vec2(corner->GetNode().LocalPosition()), Vec2(-375 + 20, 667 - 30));
  auto* icon = root->Find("Canvas/Icon")->GetComponent<RectTransform>();
  // No anchoredPosition is authored for this node, so its node position must survive loading and
  // read back as the anchored one.
  ExpectNear(icon->AnchoredPosition(), Vec2(46, -560));
}

TEST_F(UiContentTest, BadValuesNameTheFileNodeAndField) {
  const std::string mode = LoadError("Mode", R"({ "components": [ { "type": "Canvas", "renderMode": "Overlay" } ] })");
  EXPECT_NE(mode.find("UI/Mode.json"), std::string::npos) << mode;
  EXPECT_NE(mode.find("renderMode"), std::string::npos) << mode;
  EXPECT_NE(mode.find("ScreenSpaceOverlay"), std::string::npos) << mode;  // names the choices

  const std::string sprite = LoadError("Sprite", R"({ "components": [ { "type": "Image", "sprite": "Sprites/None" } ] })");
  // The failure happens in the sprite, but the message must also lead back to the file and the
  // field that asked for it.
  EXPECT_NE(sprite.find("UI/Sprite.json"), std::string::npos) << sprite;
  EXPECT_NE(sprite.find("\"sprite\""), std::string::npos) << sprite;
  EXPECT_NE(sprite.find("Sprites/None.png"), std::string::npos) << sprite;

  // Three numbers are given where the field holds two.
  const std::string position = LoadError(
      "Position", R"({ "components": [ { "type": "RectTransform", "anchoredPosition": [1, 2, 3] } ] })");
  EXPECT_NE(position.find("anchoredPosition"), std::string::npos) << position;
}

}  // namespace
}  // namespace engine
