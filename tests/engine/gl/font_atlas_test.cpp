// Text layout with the DejaVu font: alignment in the rectangle and lines.
#include <gtest/gtest.h>

#include "engine/gl/font_atlas.h"
#include "engine/gl/ui_fonts.h"

namespace engine {
namespace {

// Loads the regular UI font afresh for each test and measures laid-out text by its glyph quads.
class FontLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    font_ = FontAtlas::Load(UiFontFiles{}.regular, error);
    // A fatal failure here keeps the test body from running with a null font.
    ASSERT_NE(font_, nullptr) << error;
  }

  // The box around every glyph of `text` laid out in a 400 x 200 rectangle.
  UiRect Extent(const std::string& text, TextAlignment alignment) {
    font_->Layout(text, 40.0f, alignment, UiRect{Vec2(0.0f), Vec2(400.0f, 200.0f)}, quads_);
    // Inverted start values let the first glyph set both corners. Text without any glyph would
    // leave them inverted, so pass only text that draws something.
    Vec2 low(1e9f), high(-1e9f);
    for (const GlyphQuad& q : quads_) {
      low = glm::min(low, q.min);
      high = glm::max(high, q.max);
    }
    return {low, high - low};
  }

  std::unique_ptr<FontAtlas> font_;
  std::vector<GlyphQuad> quads_;
};

TEST_F(FontLayoutTest, AlignmentPlacesTheTextInItsRectangle) {
  const UiRect left = Extent("Level", TextAlignment::UpperLeft);
  EXPECT_LT(left.min.x, 10.0f);
  // The rectangle's y runs upwards, so upper text lies near 200 and lower text near 0.
  EXPECT_GT(left.Max().y, 165.0f);
  const UiRect centre = Extent("Level", TextAlignment::MiddleCenter);
  // The tolerances are loose because the box encloses glyph quads, which need not be centred
  // within the line.
  EXPECT_NEAR(centre.Center().x, 200.0f, 8.0f);
  EXPECT_NEAR(centre.Center().y, 100.0f, 12.0f);
  const UiRect right = Extent("Level", TextAlignment::LowerRight);
  EXPECT_GT(right.Max().x, 390.0f);
  EXPECT_LT(right.min.y, 20.0f);
  EXPECT_NEAR(left.size.x, right.size.x, 1e-3f);
}

TEST_F(FontLayoutTest, EachLineIsOneFontSizeBelowTheLast) {
  const UiRect one = Extent("AB", TextAlignment::UpperLeft);
  const UiRect two = Extent("AB\nAB", TextAlignment::UpperLeft);
  // Two letters on each of two lines; the newline adds no quad, and quads from the earlier call
  // are gone.
  EXPECT_EQ(quads_.size(), 4u);
  // Both lines hold the same letters, so the height grows by exactly the line step.
  EXPECT_NEAR(two.size.y - one.size.y, 40.0f, 1e-3f);
}

TEST_F(FontLayoutTest, SpacesAdvanceWithoutGlyphsAndUnknownLettersShowAMark) {
  Extent("A A", TextAlignment::UpperLeft);
  EXPECT_EQ(quads_.size(), 2u);
  EXPECT_GT(font_->LineWidth("A A", 40.0f), font_->LineWidth("AA", 40.0f));
  // Three UTF-8 bytes give one quad, so text is read by character and not by byte.
  Extent("\xE2\x9C\x93", TextAlignment::UpperLeft);  // a check mark, beyond the atlas
  EXPECT_EQ(quads_.size(), 1u);
  Extent("\xC3\xA9", TextAlignment::UpperLeft);  // é, inside it
  EXPECT_EQ(quads_.size(), 1u);
}

TEST(FontAtlasLoad, AMissingFileNamesItself) {
  std::string error;
  EXPECT_EQ(FontAtlas::Load("missing/Font.ttf", error), nullptr);
  EXPECT_NE(error.find("missing/Font.ttf"), std::string::npos);
}

TEST(UiFontsBake, AFontThatCannotBeLoadedIsNamedAndTheOtherIsStillBaked) {
  UiFontFiles files;
  // Only the bold path is replaced; the regular one keeps its default and must still load.
  files.bold = "missing/Bold.ttf";
  const UiFonts fonts = BakeUiFonts(files);
  ASSERT_NE(fonts.regular, nullptr);
  EXPECT_GT(fonts.regular->LineWidth("A", 40.0f), 0.0f);
  EXPECT_EQ(fonts.bold, nullptr);
  ASSERT_EQ(fonts.errors.size(), 1u);
  EXPECT_NE(fonts.errors[0].find("missing/Bold.ttf"), std::string::npos);
}

}  // namespace
}  // namespace engine
