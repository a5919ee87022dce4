// Start-up to the first frame of the game's own process; and the
// CPU cost of building and submitting one frame with the GL renderer: a
// scene of 150 shapes, 3 particle systems, a line and an overlay canvas of
// 10 images and 5 labels, drawn offscreen (SDL's offscreen video driver).
// The time reported is the CPU time the calling thread spends in Render()
// (building the draw lists and submitting them, the driver's own work on
// that thread included); the driver's own thread (Mesa's threaded
// dispatch, which the window asks for), the software rasteriser's threads,
// waiting for the GPU (glFinish) and the buffer swap are outside it.
// MeasureFrames lists the counters that show the rest of the frame.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/content.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/gl/gl_api.h"
#include "engine/gl/gl_renderer.h"
#include "engine/gl/primitive_meshes.h"
#include "engine/gl/scene_collector.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/platform/analytics_client.h"
#include "engine/platform/preference_store.h"
#include "engine/window/window.h"
#include "game/core/game_setup.h"

namespace {

using namespace engine;

void AddShapes(World& world) {
  const PrimitiveShape shapes[] = {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Capsule,
                                   PrimitiveShape::Cylinder};
  auto floor = world.CreateNode("Floor")->AddComponent<MeshRenderer>();
  floor->primitive = PrimitiveShape::Plane;
  floor->GetNode().SetLocalScale(Vec3(2.0f));
  for (int i = 0; i < 149; ++i) {
    Node* node = world.CreateNode("Shape" + std::to_string(i));
    node->SetPosition(Vec3(static_cast<float>(i % 10) - 4.5f, 0.5f, static_cast<float>(i / 10) - 4.0f));
    node->SetLocalScale(Vec3(0.5f));
    node->SetEulerAngles(Vec3(0.0f, static_cast<float>(i * 17), 0.0f));
    auto* renderer = node->AddComponent<MeshRenderer>();
    renderer->primitive = shapes[i % 4];
    auto material = std::make_shared<Material>();
    material->color = Vec4(0.2f + 0.005f * static_cast<float>(i), 0.5f, 0.8f, 1.0f);
    renderer->materials.push_back(material);
  }
}

void AddEffects(World& world) {
  for (int i = 0; i < 3; ++i) {
    Node* node = world.CreateNode("Particles" + std::to_string(i));
    node->SetPosition(Vec3(-3.0f + 3.0f * static_cast<float>(i), 1.0f, 0.0f));
    auto* particles = node->AddComponent<ParticleSystem>();
    particles->emissionRate = 60.0f;
    particles->startLifetime = {2.0f, 2.0f};
    particles->startSpeed = {1.0f, 2.0f};
    particles->startSize = {0.1f, 0.3f};
  }
  auto* line = world.CreateNode("Preview")->AddComponent<LineRenderer>();
  line->SetPositions({Vec3(0.0f, 0.6f, -4.0f), Vec3(0.5f, 0.6f, 2.0f), Vec3(-2.0f, 0.6f, 4.0f)});
}

void AddInterface(World& world) {
  Node* canvasNode = world.CreateNode("Canvas");
  canvasNode->AddComponent<RectTransform>();
  canvasNode->AddComponent<Canvas>();
  for (int i = 0; i < 15; ++i) {
    Node* node = world.CreateNode("Control" + std::to_string(i), canvasNode);
    auto* rect = node->AddComponent<RectTransform>();
    rect->sizeDelta = Vec2(120.0f, 60.0f);
    rect->SetAnchoredPosition(Vec2(-300.0f + 40.0f * static_cast<float>(i), 500.0f - 60.0f * static_cast<float>(i)));
    if (i < 10) {
      node->AddComponent<Image>()->color = Vec4(1.0f, 0.8f, 0.2f, 0.9f);
    } else {
      node->AddComponent<Text>()->text = "Level " + std::to_string(i);
    }
  }
}

// How much the frame asks of the rasteriser: shapes drawn and their
// triangles, each counted once although the shadow pass draws them again.
void AddShapeCounters(benchmark::State& state, const DrawLists& lists) {
  double shapes = 0.0;
  double triangles = 0.0;
  for (int shape = 0; shape < kPrimitiveShapeCount; ++shape) {
    const auto count =
        static_cast<double>(lists.opaque[shape].size() + lists.translucent[shape].size());
    shapes += count;
    triangles += count * static_cast<double>(BuildPrimitiveMesh(static_cast<PrimitiveShape>(shape)).indices.size() / 3);
  }
  state.counters["shapes"] = shapes;
  state.counters["triangles"] = triangles;
}

double CpuSeconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double ThreadCpuSeconds() { return CpuSeconds(CLOCK_THREAD_CPUTIME_ID); }

// Times Render() for each iteration: the CPU time of the calling thread as
// the iteration time, its wall time as the "wall_ms" counter, the wall
// time of the whole frame (Render, the driver and rasteriser finishing,
// the buffer swap) as "frame_ms", and the CPU time of every thread of the
// process over the whole frame (the driver's and the rasteriser's threads
// included) as "all_threads_cpu_ms".
void MeasureFrames(benchmark::State& state, GlRenderer& renderer, Window& window) {
  double renderSeconds = 0.0;
  double frameSeconds = 0.0;
  const double processCpuStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  for (auto _ : state) {
    const double cpuStart = ThreadCpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    renderer.Render();
    renderSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    state.SetIterationTime(ThreadCpuSeconds() - cpuStart);
    glFinish();
    window.SwapBuffers();
    frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  }
  state.counters["wall_ms"] = benchmark::Counter(renderSeconds * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["frame_ms"] = benchmark::Counter(frameSeconds * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["all_threads_cpu_ms"] = benchmark::Counter(
      (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processCpuStart) * 1e3, benchmark::Counter::kAvgIterations);
}

// A hidden window on SDL's offscreen driver, vsync off; null, with the
// benchmark skipped, when it cannot open.
std::unique_ptr<Window> OpenBenchWindow(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string error;
  WindowOptions options;
  options.hidden = true;
  options.vsync = false;
  auto window = Window::Open(options, error);
  if (!window) state.SkipWithError(error.c_str());
  return window;
}

// The GL renderer drawing `world` into `window`, the world's screen sized to
// it, with the anti-aliasing samples of the benchmark's first argument, the
// scene's resolution in percent of its second and the shadow map's texels on
// a side of its third; null, with the benchmark skipped, when the renderer
// cannot start.
GlRenderer* AddRenderer(benchmark::State& state, World& world, Window& window) {
  const glm::ivec2 drawable = window.DrawableSize();
  world.SetScreenSize(drawable.x, drawable.y);
  std::string error;
  GlRendererOptions options;
  options.antiAliasingSamples = static_cast<int>(state.range(0));
  options.sceneScale = static_cast<float>(state.range(1)) / 100.0f;
  options.shadowMapSize = static_cast<int>(state.range(2));
  auto created = GlRenderer::Create(world, window, error, options);
  if (!created) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  return &world.AddSystem(std::move(created));
}

void BM_RenderFrame(benchmark::State& state) {
  auto window = OpenBenchWindow(state);
  if (!window) return;
  World world;
  GlRenderer* renderer = AddRenderer(state, world, *window);
  if (!renderer) return;
  Node* cameraNode = world.CreateNode("Camera");
  cameraNode->SetPosition(Vec3(0.0f, 8.0f, -12.0f));
  cameraNode->SetEulerAngles(Vec3(32.0f, 0.0f, 0.0f));
  cameraNode->AddComponent<Camera>();
  AddShapes(world);
  AddEffects(world);
  AddInterface(world);
  for (int frame = 0; frame < 60; ++frame) world.Tick(1.0f / 60.0f);  // particles fill up, layout settles

  MeasureFrames(state, *renderer, *window);
}

// The arguments are the anti-aliasing samples a pixel, 0 (off) and 4 (the
// game's), the scene's resolution in percent and the shadow map's size. A
// fixed count of frames: the iteration time, the submitting thread's share,
// is a small part of each frame's wall time.
BENCHMARK(BM_RenderFrame)
    ->ArgNames({"aa", "scene_pct", "shadow"})
    ->Args({0, 100, 1024})
    ->Args({4, 100, 1024})
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The renderer's own share of the frame: walking the same scene and filling
// the draw lists, with no GL call.
void BM_CollectDrawLists(benchmark::State& state) {
  World world;
  world.CreateNode("Camera")->AddComponent<Camera>();
  AddShapes(world);
  AddEffects(world);
  AddInterface(world);
  for (int frame = 0; frame < 60; ++frame) world.Tick(1.0f / 60.0f);
  SceneCollector collector;
  DrawLists lists;
  for (auto _ : state) {
    collector.Collect(world, lists);
    benchmark::DoNotOptimize(lists.opaque.data());
  }
}

BENCHMARK(BM_CollectDrawLists)->Unit(benchmark::kMicrosecond);

// The collector's time alone on `world` as "collect_us", and what the
// frame draws.
void MeasureCollect(benchmark::State& state, const World& world) {
  SceneCollector collector;
  DrawLists lists;
  const auto start = std::chrono::steady_clock::now();
  constexpr int kCollects = 200;
  for (int i = 0; i < kCollects; ++i) collector.Collect(world, lists);
  state.counters["collect_us"] =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kCollects;
  AddShapeCounters(state, lists);
}

// The shipped game at level 5 (the main scene with its interface, the level
// with the player, two enemies, the hostage and the arena), after a second
// of play, drawn by the same renderer as the game's window.
void BM_RenderLevel5(benchmark::State& state) {
  Log::SetStdout(false);
  auto window = OpenBenchWindow(state);
  if (!window) return;
  PreferenceStore prefs;  // in memory: the player's own file stays untouched
  prefs.SetInt("LevelNumber", 5);
  PreferenceStore::SetCurrent(&prefs);
  AnalyticsClient analytics("/nonexistent-analytics-folder");
  AnalyticsClient::SetCurrent(&analytics);
  game::GameContent game({std::string(RICOCHET_SOURCE_DIR) + "/content"});
  ContentLibrary& content = game.Library();
  {
    World world;
    game::AddEngineSystems(world, content);
    if (GlRenderer* renderer = AddRenderer(state, world, *window)) {
      Instantiate(world, *content.LoadTemplateOrThrow("Scenes/Main"));
      for (int frame = 0; frame < 60; ++frame) world.Tick(1.0f / 60.0f);
      MeasureFrames(state, *renderer, *window);
      MeasureCollect(state, world);
    }
  }
  PreferenceStore::SetCurrent(nullptr);
  AnalyticsClient::SetCurrent(nullptr);
}

// Arguments: anti-aliasing samples, the scene's resolution in percent of the
// window's on a side (the interface stays at full size) and the shadow map's
// texels on a side. The first three rows are the quality tiers of four or
// more cores, three, and two (render_quality.h).
BENCHMARK(BM_RenderLevel5)
    ->ArgNames({"aa", "scene_pct", "shadow"})
    ->Args({4, 100, 1024})
    ->Args({0, 100, 1024})
    ->Args({0, 100, 512})
    ->Args({0, 100, 0})
    ->Args({0, 75, 512})
    ->Args({0, 50, 512})
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The game started as a process, its output read through a pipe.
struct GameProcess {
  pid_t pid = -1;
  int output = -1;
};

GameProcess StartGame(const std::string& prefsPath) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::string game = RICOCHET_GAME;
  std::string prefsFlag = "--prefs";
  char* arguments[] = {game.data(), prefsFlag.data(), const_cast<char*>(prefsPath.c_str()), nullptr};
  GameProcess process;
  if (posix_spawn(&process.pid, game.c_str(), &actions, nullptr, arguments, environ) != 0) process.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  process.output = pipeEnds[0];
  return process;
}

// Reads the game's output up to its first-frame line; the milliseconds it
// names, or -1 when the output ended first.
double WaitForFirstFrame(int output) {
  static const std::string kLine = "first frame shown ";
  std::string seen;
  char buffer[4096];
  for (;;) {
    const std::size_t at = seen.find(kLine);
    if (at != std::string::npos && seen.find('\n', at) != std::string::npos) {
      return std::atof(seen.c_str() + at + kLine.size());
    }
    const ssize_t bytes = read(output, buffer, sizeof buffer);
    if (bytes <= 0) return -1.0;
    seen.append(buffer, static_cast<std::size_t>(bytes));
  }
}

// Start-up as a player sees it: from starting the game's process to the
// line it logs once its first frame is shown in the window (under the X
// server of DISPLAY, else SDL's offscreen driver). The iteration time is
// measured from outside the process; "game_says_ms" is the game's own
// figure, counted from the process's start by the system's clock ticks.
void BM_StartToFirstFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const std::string folder = "/tmp/ricochet-start-bench-" + std::to_string(getpid());
  mkdir(folder.c_str(), 0700);
  const std::string prefsPath = folder + "/preferences.json";
  double reported = 0.0;
  for (auto _ : state) {
    std::FILE* prefs = std::fopen(prefsPath.c_str(), "w");  // level 1, as a new player starts
    if (prefs) {
      std::fputs("{}\n", prefs);
      std::fclose(prefs);
    }
    const auto start = std::chrono::steady_clock::now();
    const GameProcess game = StartGame(prefsPath);
    if (game.pid < 0) {
      state.SkipWithError("cannot start the game");
      break;
    }
    const double said = WaitForFirstFrame(game.output);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    kill(game.pid, SIGTERM);
    close(game.output);
    int status = 0;
    waitpid(game.pid, &status, 0);
    if (said < 0.0) {
      state.SkipWithError("the game ended without showing a frame");
      break;
    }
    reported += said;
  }
  state.counters["game_says_ms"] = benchmark::Counter(reported, benchmark::Counter::kAvgIterations);
  std::filesystem::remove_all(folder);
}

BENCHMARK(BM_StartToFirstFrame)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
