#include "engine/window/window.h"

#include <SDL2/SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <cstdlib>
#include <string_view>

#include "engine/core/safe_area.h"
#include "engine/core/world.h"

namespace engine {

namespace {

#ifndef __EMSCRIPTEN__
bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Drivers that open no window anyone can see.
bool IsInvisibleDriver(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

// The game reads key presses, never typed text, so its X input method needs
// no compose table: without this, SDL's video start parses the locale's
// whole table, thousands of lines and about a hundredth of a second. A file
// the user named wins.
void SkipComposeTable() { setenv("XCOMPOSEFILE", "/dev/null", 0); }
#endif

// SDL's video as IsDisplayAvailable found it usable, kept started for the
// next Window::Open: under X, stopping and starting it again costs more
// than a twentieth of a second.
bool g_videoKept = false;

// Starts SDL's video for a window, or takes over the start kept for it.
bool StartVideo() {
  if (g_videoKept) {
    g_videoKept = false;
    return true;
  }
#ifndef __EMSCRIPTEN__
  SkipComposeTable();
#endif
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

// Mesa's threaded dispatch runs the driver's work (for a software
// rasteriser, shading every vertex) on a thread of its own, so the game's
// thread only records the frame's calls, as it would for a GPU. Other
// drivers ignore the setting, and a value the user set wins.
void PreferThreadedDriver() { setenv("mesa_glthread", "true", 0); }

// OpenGL 3.3 core on the desktop; in the browser OpenGL ES 3.0, which is
// WebGL 2.
void RequestContext() {
#ifdef __EMSCRIPTEN__
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

}  // namespace

bool Window::IsDisplayAvailable(std::string& reason) {
#ifdef __EMSCRIPTEN__
  (void)reason;
  return true;  // a page always has its canvas
#else
  if (g_videoKept) {
    // Asked again: the answer may differ now (the environment may have changed).
    g_videoKept = false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  const bool driverChosen = EnvSet("SDL_VIDEODRIVER");
  if (!driverChosen && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) {
    reason = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set and no SDL_VIDEODRIVER was chosen";
    return false;
  }
  SkipComposeTable();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    reason = std::string("no usable video driver: ") + SDL_GetError();
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool visible = driverChosen || !IsInvisibleDriver(driver ? driver : "");
  if (visible) {
    g_videoKept = true;
  } else {
    reason = std::string("no display: SDL fell back to the '") + driver + "' video driver";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  return visible;
#endif
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  if (!StartVideo()) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<Window> window(new Window());
  PreferThreadedDriver();
  RequestContext();
#ifdef __EMSCRIPTEN__
  // The page lays out the canvas and sizes its pixels; SDL keeps its hands off.
  Uint32 flags = SDL_WINDOW_OPENGL;
#else
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
  if (!window->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (!window->context_) {
    error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
#ifndef __EMSCRIPTEN__
  // Vsync is a wish: some drivers refuse it, and the game runs on regardless.
  // (A page always draws on the browser's animation frames.)
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
#endif
  window->RefreshScreen();
#ifndef __EMSCRIPTEN__
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::string_view(driver) == "offscreen") window->fixedBufferSize_ = window->DrawableSize();
#endif
  return window;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::PollEvents(InputState& state) {
  BeginInputFrame(state);
  SDL_Event event;
  // The drawable may change size without a window event: a page resizes its
  // canvas by itself.
  if (DrawableSize() != drawableSize_) RefreshScreen();
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshScreen();
    if (translator_.Apply(event, state)) closeRequested_ = true;
  }
}

void Window::RefreshScreen() {
  drawableSize_ = DrawableSize();
  translator_.SetScreen(WindowSize(), drawableSize_);
}

glm::ivec2 Window::DrawableSize() const {
  glm::ivec2 size(0);
#ifdef __EMSCRIPTEN__
  // The page gives the canvas its pixels (its shown size times the screen's
  // density), which SDL does not follow.
  emscripten_get_canvas_element_size("#canvas", &size.x, &size.y);
#else
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
#endif
  return size;
}

bool Window::BufferHoldsDrawable() const {
  return fixedBufferSize_ == glm::ivec2(0) || glm::all(glm::greaterThanEqual(fixedBufferSize_, DrawableSize()));
}

glm::ivec2 Window::WindowSize() const {
  glm::ivec2 size(0);
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

void Window::SwapBuffers() {
  SDL_GL_SwapWindow(window_);
  ++swaps_;
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

void WindowInput::Sample(InputState& state, double /*time*/) {
  window_.PollEvents(state);
  const glm::ivec2 drawable = window_.DrawableSize();
  const ScreenArea safe = PortraitSafeArea(drawable.x, drawable.y);
  if (safe.width != world_.ScreenWidth() || safe.height != world_.ScreenHeight()) {
    world_.SetScreenSize(safe.width, safe.height);
  }
}

}  // namespace engine
