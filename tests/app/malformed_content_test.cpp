// Whole headless runs over a content folder holding one kind of malformed
// file each: every one gives exactly one error line naming the file, the
// game runs on, and the player's saved progress stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/runner/game_runner.h"
#include "engine/assets/content_json.h"
#include "engine/core/log.h"
#include "tests/support/temp_folder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Runs the game headless over small broken content folders built on the spot and checks how each
// run ends. A row of Cases() carries a function that writes its files through ContentFolder; the
// parameterized test calls it, runs RunGame, then searches the captured log for the row's file and
// reason. The order matters: the files and the saved progress must be on disk before the run, and
// the log capture opens with the fixture. The second fixture covers runs that end with a failing
// code and compares stderr instead of the log. The saved text below is compared byte for byte, so
// a rewrite that only changed its spacing would fail too.
constexpr const char* kSavedProgress = "{\n  \"LevelNumber\": 1,\n  \"SoundOn\": 1\n}\n";

// What a case writes into its content folder: files by resource path (or
// plain paths), folders, and anything larger.
class ContentFolder {
 public:
  // Stores the two paths and creates nothing. The folders appear when something is written, or
  // when the test creates the overlay itself.
  ContentFolder(fs::path overlay, fs::path outside) : overlay_(std::move(overlay)), outside_(std::move(outside)) {}

  void Write(const std::string& relative, const std::string& text) const {
    const fs::path path = overlay_ / relative;
    // An ofstream does not create missing folders, so a path such as Levels/Level1.json needs its
    // parent made first.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // Level 1 as a level with these children (JSON objects, comma separated).
  void Level1(const std::string& children) const {
    // The children are spliced in as raw text, so a case can write JSON that no parsed value could
    // hold, such as 3e333.
    Write("Levels/Level1.json", R"({"name": "Level1", "children": [)" + children + "]}");
  }
  // A valid template outside every content folder; no run may read it.
  std::string Outside() const {
    fs::create_directories(outside_);
    std::ofstream(outside_ / "Secret.json") << R"({"name": "Secret"})";
    // Returned without ".json", the way resource paths are written in the content; the symlink
    // case puts the ending back to name the real file.
    return (outside_ / "Secret").string();
  }
  const fs::path& Overlay() const { return overlay_; }

 private:
  // The test makes these two siblings, so "../outside/Secret" seen from the overlay points into
  // the second.
  fs::path overlay_;
  fs::path outside_;
};

std::string Repeat(const std::string& text, int times) {
  std::string result;
  // Reserves once for long results. The count must not be negative: it is converted to an unsigned
  // size here and would become enormous.
  result.reserve(text.size() * times);
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

std::string NestedChildren(int depth) {
  // Depth 2 gives {"children": [{"children": []}]}, so the brackets balance and only the depth is
  // wrong. At 16 characters a level, 100000 levels make about 1.6 MB, below the 8 MiB file limit,
  // so the size check cannot answer first.
  return Repeat(R"({"children": [)", depth) + Repeat("]}", depth);
}

// The shipped project settings with one value changed.
std::string ShippedSettingsWith(const std::string& key, const std::string& jsonValue) {
  std::ifstream in(std::string(RICOCHET_SOURCE_DIR) + "/content/ProjectSettings.json");
  nlohmann::json settings = nlohmann::json::parse(in);
  // The old key goes first, or the text would hold the key twice once the new value is appended.
  settings.erase(key);
  std::string text = settings.dump();
  // Drops the closing brace so that the new member can be appended as text. A number like 3e333
  // has to go in this way, since it does not fit the double a JSON value would store. At least one
  // other setting must remain, or the appended comma would follow the opening brace.
  text.pop_back();
  return text + ", \"" + key + "\": " + jsonValue + "}";
}

// Templates Bomb/T0..T<last>, each nesting the one before `copies` times:
// copies^last nodes.
void WriteTemplateBomb(const ContentFolder& content, int last, int copies) {
  content.Write("Bomb/T0.json", R"({"name": "T0"})");
  // Each file is small while the expansion multiplies. With last 8 and copies 4 the innermost
  // template is reached 4^8 = 65536 times, past the 20000 node limit at a depth of only 9
  // templates. With last 20 the depth limit stops it: T20 is the first template, T5 the sixteenth,
  // and T5's request for T4 is one too many, hence the file that case expects.
  for (int i = 1; i <= last; ++i) {
    const std::string inner = R"({"template": "Bomb/T)" + std::to_string(i - 1) + R"("})";
    std::string children = inner;
    for (int copy = 1; copy < copies; ++copy) children += ", " + inner;
    content.Write("Bomb/T" + std::to_string(i) + ".json", R"({"children": [)" + children + "]}");
  }
  content.Level1(R"({"template": "Bomb/T)" + std::to_string(last) + R"("})");
}

// Templates Chain/C0..C19, each nesting the one before once.
void WriteTemplateChain(const ContentFolder& content) {
  content.Write("Chain/C0.json", R"({"name": "C0"})");
  // Twenty templates from C19 down to C0 exceed the limit of 16. Nothing branches, so the node
  // count stays small and depth alone can refuse it. The bound here and the name C19 below must
  // change together.
  for (int i = 1; i < 20; ++i) {
    content.Write("Chain/C" + std::to_string(i) + ".json",
                  R"({"children": [{"template": "Chain/C)" + std::to_string(i - 1) + R"("}]})");
  }
  content.Level1(R"({"template": "Chain/C19"})");
}

std::string Component(const std::string& type, const std::string& fields) {
  // Gives a node with one component. The fields are raw JSON members and must not be empty, or a
  // comma would stand before the closing brace.
  return R"({"components": [{"type": ")" + type + "\", " + fields + "}]}";
}

struct MalformedCase {
  // Also becomes the googletest name of the case, so it must be unique and made of letters, digits
  // and underscores.
  const char* name;
  // Called with a const ContentFolder, which is why that class's writing methods are const.
  std::function<void(const ContentFolder&)> write;
  const char* file;    // the file the error must name (besides the level that uses it)
  // Matched as a substring, so it can stop before text that varies, such as an absolute path.
  const char* reason;  // a part of the error line
};

// Names a case in the test's output instead of dumping its bytes.
void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

const std::vector<MalformedCase>& Cases() {
  // The number cases aim at different checks. 3e333 exceeds a double (about 1.8e308) and fails in
  // the JSON parser; 1e39 parses but exceeds a float (about 3.4e38) and fails when the field is
  // read; 1e30 fits a float, so only the range check can refuse it.
  static const std::vector<MalformedCase> cases = {
      {"NumberTooLargeForADouble", [](auto& c) { c.Level1(R"({"position": [3e333, 0, 0]})"); }, "Levels/Level1.json",
       "bad JSON: number overflow"},
      {"NumberTooLargeForAFloat", [](auto& c) { c.Level1(R"({"position": [0, 1e39, 0]})"); }, "Levels/Level1.json",
       "field \"position\"): expected a number of at most 3.4e38"},
      {"FieldTooLargeForAFloat", [](auto& c) { c.Level1(Component("Camera", R"("fieldOfView": -1e39)")); },
       "Levels/Level1.json", "field \"fieldOfView\"): expected a number of at most 3.4e38"},
      {"AbsurdPosition", [](auto& c) { c.Level1(R"({"position": [0, 0, 1e30]})"); }, "Levels/Level1.json",
       "field \"position\"): expected numbers from -100000 to 100000"},
      {"AbsurdScale", [](auto& c) { c.Level1(R"({"scale": [1e30, 1, 1]})"); }, "Levels/Level1.json",
       "field \"scale\"): expected numbers from -100000 to 100000"},
      {"NumberTooLargeInAMaterial",
       [](auto& c) {
         // The level itself is sound and only refers to the material, so the error has to name the
         // material file.
         c.Write("Materials/Broken.json", R"({"metallic": 1e39})");
         c.Level1(Component("MeshRenderer", R"("materials": ["Materials/Broken"])"));
       },
       "Materials/Broken.json", "field \"metallic\"): expected a number of at most 3.4e38"},
      {"NumberTooLargeInAPose",
       [](auto& c) {
         // The overflow fails in the parser, so the state needs no other fields.
         c.Write("Poses/Broken.json", R"({"states": [{"length": 1e999}]})");
         c.Level1(Component("PoseDriver", R"("clip": "Poses/Broken")"));
       },
       "Poses/Broken.json", "bad JSON: number overflow"},
      {"NumberTooLargeForAFloatInAnAnimation",
       [](auto& c) {
         // The default state names the state that is defined, which leaves the clip length as the
         // fault to report.
         c.Write("Animations/Broken.json",
                 R"({"layers": [{"name": "Base", "defaultState": "a",
                                 "states": [{"name": "a", "clip": {"length": 1e39}}]}]})");
         c.Level1(Component("Animator", R"("controller": "Animations/Broken")"));
       },
       "Animations/Broken.json", "must be a number of at most 3.4e38"},
      {"StepTooLong",
       [](auto& c) { c.Write("ProjectSettings.json", ShippedSettingsWith("fixedTimestep", "2147483648")); },
       "ProjectSettings.json", "expected a step from 0.001 to 0.1 seconds"},
      {"StepTooShort", [](auto& c) { c.Write("ProjectSettings.json", ShippedSettingsWith("fixedTimestep", "1e-9")); },
       "ProjectSettings.json", "expected a step from 0.001 to 0.1 seconds"},
      {"OverflowInProjectSettings",
       [](auto& c) { c.Write("ProjectSettings.json", ShippedSettingsWith("fixedTimestep", "3e333")); },
       "ProjectSettings.json", "bad JSON: number overflow"},
      {"DeepNesting", [](auto& c) { c.Level1(NestedChildren(100000)); }, "Levels/Level1.json",
       "nested deeper than 128 levels"},
      {"OversizedFile",
       [](auto& c) { c.Write("Levels/Level1.json", std::string(engine::kMaxContentFileBytes + 1, '[')); },
       "Levels/Level1.json", "larger than 8 MiB"},
      {"DeepTemplateBomb", [](auto& c) { WriteTemplateBomb(c, 20, 2); }, "Bomb/T5.json",
       "templates load templates more than 16 deep"},
      {"WideTemplateBomb", [](auto& c) { WriteTemplateBomb(c, 8, 4); }, "Bomb/T8.json",
       "would hold more than 20000 nodes"},
      {"TemplateChainTooLong", WriteTemplateChain, "Levels/Level1.json", "templates load templates more than 16 deep"},
      {"ParentTemplatePath", [](auto& c) { c.Level1(R"({"template": "../outside/Secret"})"); }, "Levels/Level1.json",
       "field \"template\"): the resource path \"../outside/Secret\" has a \"..\" step"},
      {"AbsoluteTemplatePath", [](auto& c) { c.Level1(R"({"template": ")" + c.Outside() + "\"}"); },
       "Levels/Level1.json", "field \"template\"): the resource path \"/"},
      {"TemplateFieldLeavesTheFolders",
       [](auto& c) {
         // This path starts in an ordinary folder and climbs out only at its second "..", so
         // looking at the first step would not catch it.
         c.Level1(Component("ParticleManager", R"("particleSystems": ["Characters/../../outside/Secret"])"));
       },
       "Levels/Level1.json", "field \"particleSystems\"): element 0: the resource path"},
      {"MaterialLeavesTheFolders",
       [](auto& c) { c.Level1(Component("MeshRenderer", R"("materials": ["../outside/Secret"])")); },
       "Levels/Level1.json", "field \"materials\"): element 0: cannot load material \"../outside/Secret\""},
      {"SpriteLeavesTheFolders", [](auto& c) { c.Level1(Component("Image", R"("sprite": "Sprites/./Star")")); },
       "Levels/Level1.json", "field \"sprite\"): cannot load sprite \"Sprites/./Star\": the resource path"},
      {"LinkOutOfTheFolders",
       [](auto& c) {
         fs::create_directories(c.Overlay() / "Levels");
         // The target comes first, then the link. The link's own path is ordinary, so it can be
         // refused only by looking at where it leads.
         fs::create_symlink(c.Outside() + ".json", c.Overlay() / "Levels/Level1.json");
       },
       "Levels/Level1.json", "links outside it"},
      {"AttackTypeTooLarge", [](auto& c) { c.Level1(Component("LevelController", R"("attackType": [999])")); },
       "Levels/Level1.json", "field \"attackType\"): element 0: expected one of 0 (Sickle)"},
      {"AttackTypeNegative", [](auto& c) { c.Level1(Component("LevelController", R"("attackType": [-1])")); },
       "Levels/Level1.json", "field \"attackType\"): element 0: expected one of"},
      {"ParticleShapeUnknown", [](auto& c) { c.Level1(Component("ParticleSystem", R"("shape": 77)")); },
       "Levels/Level1.json", "field \"shape\"): expected one of"},
      {"PrimitiveUnknown", [](auto& c) { c.Level1(Component("MeshRenderer", R"("primitive": 77)")); },
       "Levels/Level1.json", "field \"primitive\"): expected one of"},
      {"CapsuleDirectionUnknown", [](auto& c) { c.Level1(Component("CapsuleCollider", R"("direction": 7)")); },
       "Levels/Level1.json", "field \"direction\"): expected an integer from 0 to 2"},
      {"FolderInPlaceOfALevel", [](auto& c) { fs::create_directories(c.Overlay() / "Levels/Level1.json"); },
       "Levels/Level1.json", "is a folder, not a file"},
      {"FolderInPlaceOfAMaterial",
       [](auto& c) {
         fs::create_directories(c.Overlay() / "Materials/Broken.json");
         c.Level1(Component("MeshRenderer", R"("materials": ["Materials/Broken"])"));
       },
       "Materials/Broken.json", "is a folder, not a file"},
  };
  return cases;
}

class MalformedContentTest : public ::testing::TestWithParam<MalformedCase> {
 protected:
  // This switch is shared by the whole test program, so TearDown has to turn it back on for the
  // tests that follow.
  void SetUp() override { engine::Log::SetStdout(false); }
  void TearDown() override { engine::Log::SetStdout(true); }

  // Each case gets a new fixture and so its own folder, holding the overlay, the outside folder
  // and the prefs file side by side.
  testsupport::TempFolder folder;
  engine::LogCapture log;
};

TEST_P(MalformedContentTest, OneErrorNamesTheFileAndTheGameRunsOn) {
  const MalformedCase& malformed = GetParam();
  const ContentFolder content(folder.Path() / "overlay", folder.Path() / "outside");
  // Needed whatever the case writes, because a content root that does not exist ends the run with
  // code 2.
  fs::create_directories(content.Overlay());
  malformed.write(content);
  const fs::path prefs = folder.Path() / "prefs.json";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // game starts.
  std::ofstream(prefs) << kSavedProgress;

  Options options;
  options.headless = true;
  options.seconds = 0.5;
  options.prefsPath = prefs.string();
  options.contentRoots = {content.Overlay().string()};
  EXPECT_EQ(RunGame(options), 0);

  std::vector<std::string> errors;
  for (const std::string& line : log.Lines()) {
    if (line.starts_with("error: ")) errors.push_back(line);
  }
  // Must be an ASSERT: the lines below read errors[0], which does not exist when nothing was
  // logged.
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  EXPECT_NE(errors[0].find(malformed.file), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(malformed.reason), std::string::npos) << errors[0];
  // The space after the 1 keeps level=10 and the like from matching.
  EXPECT_TRUE(log.Contains("summary: level=1 "));
  std::ifstream saved(prefs);
  // A missing or unreadable file reads as an empty string and fails here as well.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), kSavedProgress);
}

INSTANTIATE_TEST_SUITE_P(EveryClass, MalformedContentTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app

namespace app {
namespace {

// Runs that cannot start a game at all: one message on stderr, a failing
// exit code, and nothing logged as if a game were played.
class UnplayableContentTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetStdout(false); }
  void TearDown() override { engine::Log::SetStdout(true); }

  // Runs headless over `roots`; returns the exit code and keeps stderr.
  int Run(std::vector<std::string> roots) {
    Options options;
    options.headless = true;
    options.seconds = 0.5;
    // No prefs file is written beforehand, so a test can tell whether the run created one.
    options.prefsPath = (folder.Path() / "prefs.json").string();
    options.contentRoots = std::move(roots);
    ::testing::internal::CaptureStderr();
    const int code = RunGame(options);
    // Ends the capture begun just before the run, so the text holds what RunGame wrote and nothing
    // from the test itself.
    errorOutput = ::testing::internal::GetCapturedStderr();
    return code;
  }

  testsupport::TempFolder folder;
  engine::LogCapture log;
  std::string errorOutput;
};

TEST_F(UnplayableContentTest, AMissingContentFolderIsRefusedByName) {
  const std::string missing = (folder.Path() / "nowhere").string();
  EXPECT_EQ(Run({missing}), 2);
  // Compared whole, so a second message on stderr would fail the test.
  EXPECT_EQ(errorOutput, "ricochet: --content " + missing + ": no such folder\n");
  // The refusal has to come before any progress is saved.
  EXPECT_FALSE(fs::exists(folder.Path() / "prefs.json"));
}

TEST_F(UnplayableContentTest, AMainSceneWithoutAGameEndsTheRunWithAnError) {
  const fs::path overlay = folder.Path() / "overlay";
  fs::create_directories(overlay / "Scenes");
  // An empty object is valid JSON, so the run must fail over what the scene lacks and not over
  // parsing.
  std::ofstream(overlay / "Scenes/Main.json") << "{}";
  EXPECT_EQ(Run({overlay.string()}), 1);
  EXPECT_EQ(errorOutput,
            "ricochet: the main scene Scenes/Main.json holds no game: it needs a GameManager and a LevelManager\n");
  EXPECT_FALSE(log.Contains("summary: "));
}

}  // namespace
}  // namespace app
