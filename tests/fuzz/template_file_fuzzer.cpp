// A template file made of arbitrary bytes, loaded over the shipped content as
// the game loads a level. What must hold for every input:
//   - a rejected file logs exactly one error line, naming the file; the world
//     gains no node, the library keeps serving the templates it had loaded,
//     and asking again repeats the failure without a second line;
//   - an accepted file logs no error, holds no more nodes than the limit,
//     and instantiates into exactly the nodes its template holds. It is instantiated under an inactive node: the
//     game's components wake only inside the main scene, which a lone
//     template is not part of.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/content.h"
#include "engine/assets/content_json.h"
#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "game/core/game_setup.h"

namespace {

constexpr const char* kInputPath = "Fuzz/Input";
constexpr const char* kInputFile = "Fuzz/Input.json";
constexpr const char* kWitnessPath = "Effects/HitSpark";

// A folder of its own under the system's temporary folder, removed at exit.
const std::filesystem::path& OverlayFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "template-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    std::filesystem::create_directories(std::filesystem::path(pattern) / "Fuzz");
    std::atexit([] { std::filesystem::remove_all(OverlayFolder()); });
    return std::filesystem::path(pattern);
  }();
  return folder;
}

engine::ComponentRegistry& Registry() {
  static engine::ComponentRegistry* registry = [] {
    auto* made = new engine::ComponentRegistry;
    game::RegisterAllComponents(*made);
    return made;
  }();
  return *registry;
}

int CountNodes(const engine::Node& node) {
  int count = 1;
  for (int i = 0; i < node.ChildCount(); ++i) count += CountNodes(*node.Child(i));
  return count;
}

int CountNodes(const engine::World& world) {
  int count = 0;
  for (const engine::Node* root : world.RootNodes()) count += CountNodes(*root);
  return count;
}

int CountErrors(const engine::LogCapture& capture) {
  int count = 0;
  for (const std::string& line : capture.Lines()) count += line.starts_with("error: ") ? 1 : 0;
  return count;
}

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

void WriteInput(const std::uint8_t* data, std::size_t size) {
  std::ofstream out(OverlayFolder() / kInputFile, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void CheckRejected(engine::ContentLibrary& library, const engine::World& world, const engine::LogCapture& capture,
                   int nodesBefore, const engine::TemplateRef& witness) {
  Require(CountErrors(capture) == 1, "a rejected file logs exactly one error");
  Require(capture.Lines().back().find(kInputFile) != std::string::npos, "the error names the file");
  Require(CountNodes(world) == nodesBefore, "a rejected file adds no node to the world");
  Require(library.LoadTemplate(kWitnessPath) == witness, "a rejected file leaves loaded templates as they were");
  Require(!library.LoadTemplate(kInputPath), "a rejected file stays rejected");
  Require(CountErrors(capture) == 1, "a rejected file is reported once");
}

void CheckAccepted(engine::World& world, const engine::LogCapture& capture, const engine::Template& loaded) {
  Require(CountErrors(capture) == 0, "an accepted file logs no error");
  Require(loaded.Nodes().size() <= static_cast<std::size_t>(engine::kMaxTemplateNodes),
          "an accepted template stays within the node limit");
  engine::Node* asleep = world.CreateNode("Asleep");
  asleep->SetActive(false);
  engine::Node* copy = engine::Instantiate(world, loaded, asleep);
  Require(copy != nullptr, "an accepted file instantiates");
  Require(CountNodes(*copy) == static_cast<int>(loaded.Nodes().size()), "the copy holds the template's nodes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log::SetStdout(false);
  WriteInput(data, size);
  engine::ContentLibrary library({OverlayFolder().string(), RICOCHET_SOURCE_DIR "/content"}, Registry());
  game::RegisterAssetKinds(library);
  engine::World world;
  game::AddEngineSystems(world, library);
  const engine::TemplateRef witness = library.LoadTemplate(kWitnessPath);
  Require(witness != nullptr, "the shipped content loads");
  const int nodesBefore = CountNodes(world);

  engine::LogCapture capture;
  const engine::TemplateRef loaded = library.LoadTemplate(kInputPath);
  if (loaded) {
    CheckAccepted(world, capture, *loaded);
  } else {
    CheckRejected(library, world, capture, nodesBefore, witness);
  }
  return 0;
}
