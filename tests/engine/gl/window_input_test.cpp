// SDL events turned into the frame's input, and whether a window can open.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/key_names.h"
#include "engine/core/world.h"
#include "engine/window/event_translator.h"
#include "engine/window/window.h"

namespace engine {
namespace {

// A 9 : 16 window of 90 x 160 points whose drawable has twice as many
// pixels: all of it is the game's safe area.
class EventTranslatorTest : public ::testing::Test {
 protected:
  // One window point is two drawable pixels here, so the tests below expect doubled mouse
  // coordinates.
  void SetUp() override { translator_.SetScreen({90, 160}, {180, 320}); }

  // Returns whether the event asks to quit. Its effect gathers in state_, which carries over from
  // one call to the next.
  bool Send(const SDL_Event& event) { return translator_.Apply(event, state_); }

  // SDL sets which to SDL_TOUCH_MOUSEID on mouse events it makes up from touches; the default of 0
  // stands for an ordinary mouse.
  static SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
  }
  static SDL_Event MouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
  }
  // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not in points
  // as for the mouse.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
  }
  static SDL_Event Key(SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    return event;
  }

  EventTranslator translator_;
  InputState state_;
};

TEST_F(EventTranslatorTest, TheLeftButtonPressesDragsAndReleasesInDrawablePixelsFromTheBottom) {
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
  EXPECT_TRUE(state_.pointerPressed && state_.pointerHeld);
  // Doubled to pixels, (10, 20) is (20, 40) from the top; counted from the bottom, y is 320 - 40 =
  // 280.
  EXPECT_EQ(state_.pointerPosition, Vec2(20.0f, 280.0f));
  Send(MouseMotion(50, 100));
  EXPECT_EQ(state_.pointerPosition, Vec2(100.0f, 120.0f));
  // The release carries a position of its own, which must move the pointer too: 60 * 2 = 120 and
  // 320 - 150 * 2 = 20.
  Send(MouseButton(SDL_MOUSEBUTTONUP, 60, 150));
  EXPECT_TRUE(state_.pointerReleased);
  EXPECT_FALSE(state_.pointerHeld);
  EXPECT_EQ(state_.pointerPosition, Vec2(120.0f, 20.0f));
}

TEST_F(EventTranslatorTest, OnOtherShapesPositionsCountFromTheSafeAreasCorner) {
  struct Case {
    glm::ivec2 window;
    glm::ivec2 at;     // window coordinates of the press
    Vec2 expected;     // pixels from the safe area's bottom left corner
  };
  // In the square window the side bars are (320 - 180) / 2 = 70 wide, so x 70 is the safe area's
  // left edge. In the tall one the bars are (400 - 320) / 2 = 40 high, so y 360 is its bottom
  // edge.
  const Case cases[] = {
      {{320, 320}, {70, 0}, {0.0f, 320.0f}},     // square: 180 x 320 in the middle, bars at the sides
      {{180, 400}, {0, 360}, {0.0f, 0.0f}},      // tall: 180 x 320 in the middle, bars above and below
      {{180, 400}, {90, 200}, {90.0f, 160.0f}},  // the window's centre is the safe area's
  };
  for (const Case& c : cases) {
    // Window and drawable get the same size, so points equal pixels and only the bars shift the
    // result.
    translator_.SetScreen(c.window, c.window);
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, c.at.x, c.at.y));
    EXPECT_EQ(state_.pointerPosition, c.expected) << c.window.x << " x " << c.window.y;
    // Lets go of the button, so that the next case begins with a fresh press.
    Send(MouseButton(SDL_MOUSEBUTTONUP, c.at.x, c.at.y));
  }
}

TEST_F(EventTranslatorTest, OtherButtonsAndTouchMadeMouseEventsAreNotThePointer) {
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT));
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  EXPECT_FALSE(state_.pointerPressed);
  EXPECT_FALSE(state_.pointerHeld);
}

TEST_F(EventTranslatorTest, TheFirstFingerIsThePointerAndLaterFingersAreIgnored) {
  Send(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
  EXPECT_TRUE(state_.pointerPressed);
  // 0.25 * 180 = 45 across, and 320 - 0.25 * 320 = 240 up from the bottom.
  EXPECT_EQ(state_.pointerPosition, Vec2(45.0f, 240.0f));
  Send(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
  Send(Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f));
  // Lifting the second finger must not release the pointer, which still belongs to finger 7.
  Send(Finger(SDL_FINGERUP, 8, 0.8f, 0.8f));
  EXPECT_TRUE(state_.pointerHeld);
  EXPECT_EQ(state_.pointerPosition, Vec2(45.0f, 240.0f));
  Send(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
  EXPECT_TRUE(state_.pointerReleased);
  EXPECT_EQ(state_.pointerPosition, Vec2(90.0f, 160.0f));
  // Once the first finger is up, the next one down takes over.
  BeginInputFrame(state_);
  // A new frame was begun first, because pointerPressed was already true from finger 7 and would
  // prove nothing here. The point (0, 1) is the window's bottom left corner, hence (0, 0).
  Send(Finger(SDL_FINGERDOWN, 9, 0.0f, 1.0f));
  EXPECT_TRUE(state_.pointerPressed);
  EXPECT_EQ(state_.pointerPosition, Vec2(0.0f, 0.0f));
}

TEST_F(EventTranslatorTest, KeysAreNamedAndEscapeOrClosingAsksToQuit) {
  EXPECT_FALSE(Send(Key(SDLK_p)));
  // A key-down that SDL marks as a repeat comes from a key being held, so it must not count as a
  // new press.
  EXPECT_FALSE(Send(Key(SDLK_o, true)));
  EXPECT_TRUE(state_.KeyPressed("P"));
  EXPECT_FALSE(state_.KeyPressed("O"));
  EXPECT_TRUE(Send(Key(SDLK_ESCAPE)));
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  EXPECT_TRUE(Send(close));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(Send(quit));
}

// Sets (or, with nullopt, clears) an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // The value is copied before the variable is changed, since setenv or unsetenv may invalidate
    // the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // A variable that was unset before is removed again, not set to an empty string, which getenv
    // would report as present.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(WindowDisplay, TellsWhetherAWindowCanOpenWithAReason) {
  struct Case {
    std::optional<std::string> driver;
    bool available;
    const char* reasonPart;
  };
  const Case cases[] = {
      {std::nullopt, false, "no display"},
      {"no-such-driver", false, "no usable video driver"},
      {"offscreen", true, ""},
  };
  // Both display variables are cleared for the whole test, so the outcome depends on the driver
  // named in each case and not on the machine's desktop.
  ScopedEnv display("DISPLAY", std::nullopt);
  ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
  for (const Case& c : cases) {
    // Restored at the end of each pass, so no case sees the driver of the one before.
    ScopedEnv driver("SDL_VIDEODRIVER", c.driver);
    std::string reason;
    EXPECT_EQ(Window::IsDisplayAvailable(reason), c.available) << c.driver.value_or("(none)");
    EXPECT_NE(reason.find(c.reasonPart), std::string::npos) << reason;
  }
}

// A hidden window of the given size for the tests below; null (with `error`
// saying why) where no GL context can be made.
std::unique_ptr<Window> OpenHiddenWindow(std::string& error, int width = 0, int height = 0) {
  WindowOptions options;
  // A size of 0 keeps the default from WindowOptions.
  if (width > 0) options.width = width;
  if (height > 0) options.height = height;
  options.hidden = true;
  return Window::Open(options, error);
}

TEST(WindowDisplay, AWindowOpenedAfterTheCheckStopsSdlVideoWhenItCloses) {
  ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
  std::string reason;
  ASSERT_TRUE(Window::IsDisplayAvailable(reason));
  // SDL counts the starts of a subsystem. If each check added one, closing the single window would
  // leave video running and the last check of this test would fail.
  ASSERT_TRUE(Window::IsDisplayAvailable(reason)) << "asked twice, it starts video once";
  {
    std::string error;
    auto window = OpenHiddenWindow(error);
    if (!window) GTEST_SKIP() << "no GL context can be made here: " << error;
    // The inner scope destroys the window at its end, so video is seen running here and stopped
    // just after.
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the check's start of SDL's video went to the window";
}

TEST(WindowDisplay, AnOpenWindowReportsItsDrawableAsTheScreen) {
  ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
  std::string error;
  auto window = OpenHiddenWindow(error, 120, 200);
  if (!window) GTEST_SKIP() << "no GL context can be made here: " << error;
  EXPECT_EQ(window->DrawableSize(), glm::ivec2(120, 200));
  EXPECT_FALSE(window->CloseRequested());
}

TEST(WindowDisplay, TheWorldsScreenIsTheSafeAreaAndFollowsAResize) {
  ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
  std::string error;
  auto window = OpenHiddenWindow(error, 120, 200);
  if (!window) GTEST_SKIP() << "no GL context can be made here: " << error;
  World world;
  WindowInput input(*window, world);
  InputState state;
  input.Sample(state, 0.0);
  // 200 * 9 / 16 is 112.5, and the fraction is dropped.
  EXPECT_EQ(world.ScreenWidth(), 112);  // 9 : 16 of the 200 pixels of height
  EXPECT_EQ(world.ScreenHeight(), 200);
  SDL_SetWindowSize(window->Handle(), 400, 300);
  // The world's screen size is brought up to date by sampling, so a resize shows only after
  // another Sample. The new width is 300 * 9 / 16 = 168.75, cut to 168.
  input.Sample(state, 0.0);
  if (window->DrawableSize() != glm::ivec2(400, 300)) GTEST_SKIP() << "this video driver does not resize windows";
  EXPECT_EQ(world.ScreenWidth(), 168);
  EXPECT_EQ(world.ScreenHeight(), 300);
}

// A script names its keys without a window, so the names come from a table
// of the game's own: each must be the name SDL's window reports.
TEST(KeyNames, AreTheNamesTheWindowReports) {
  // Goes from name to key code and back, which gives SDL's own spelling: "p" comes back as "P". A
  // name SDL does not know gives nullopt, as CanonicalKeyName must too.
  const auto windowName = [](const std::string& name) -> std::optional<std::string> {
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) return std::nullopt;
    return std::string(SDL_GetKeyName(key));
  };
  // Covers the printable ASCII characters except the space.
  for (char c = '!'; c <= '~'; ++c) {
    const std::string name(1, c);
    EXPECT_EQ(CanonicalKeyName(name), windowName(name)) << name;
  }
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    std::string name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    // Single characters were checked above, and scancodes without a name give an empty string.
    // Names with a space are left out because the table does not take them, as "Left Shift" shows
    // below.
    if (name.size() < 2 || name.find(' ') != std::string::npos) continue;
    EXPECT_EQ(CanonicalKeyName(name), windowName(name)) << name;
    // The lower-case spelling must lead to the same canonical name. The cast to unsigned char is
    // needed because tolower is undefined for negative values other than EOF.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(CanonicalKeyName(name), windowName(name)) << name;
  }
  for (const std::string unknown : {"", "Sprocket", "F25", "Left Shift"}) {
    EXPECT_EQ(CanonicalKeyName(unknown), std::nullopt) << unknown;
  }
}

}  // namespace
}  // namespace engine
