/*
 * Runs small JSON texts through the field codecs and checks either the C++ value that comes out or
 * the wording of the error. Conversion has two steps: FieldCodec<F>::Read takes the JSON and a
 * FieldReadContext and gives back a setter, and the setter then writes the field with the help of
 * an InstanceContext. Read and ErrorOf in the fixture join both steps, so a test needs only a type
 * and a text. Node requirements gather in the context over the reads of one test, while templates
 * and assets come from the fixture's library.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/assets/field_codecs.h"
#include "tests/engine/assets/test_components.h"

namespace engine::testing {
namespace {

// Field values that hold no node reference never ask the instance.
class NoNodes final : public InstanceContext {
 public:
  Node* NodeAt(const std::string&) const override { return nullptr; }
  Node* NodeAtIndex(int) const override { return nullptr; }
};

class FieldCodecTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so requirements, cached templates and
  // registered asset kinds do not carry over from one test to the next. Only the component
  // registry is shared.
  FieldCodecTest() : library({FixtureRoot("main")}, TestRegistry()), context(library, {}) {}

  template <typename F>
  F Read(const char* json) {
    // Value-initialised, so a plain number starts at zero rather than at an indeterminate value.
    // The setter gets NoNodes, so a reference read here can only meet null nodes; tests of
    // references look at the context's requirements instead.
    F value{};
    FieldCodec<F>::Read(nlohmann::json::parse(json), context)(value, NoNodes());
    return value;
  }

  template <typename F>
  std::string ErrorOf(const char* json) {
    // Only ContentError becomes text. A typing slip in a test's JSON makes parse throw nlohmann's
    // own exception, which escapes and fails the test instead of passing for a codec error.
    try {
      Read<F>(json);
    } catch (const ContentError& error) {
      return error.what();
    }
    return "no error";
  }

  // Members are built in declaration order and the context's constructor takes the library, so the
  // library has to stay first.
  ContentLibrary library;
  FieldReadContext context;
};

TEST_F(FieldCodecTest, PlainValuesAreConverted) {
  EXPECT_TRUE(Read<bool>("true"));
  EXPECT_EQ(Read<int>("-7"), -7);
  EXPECT_EQ(Read<std::uint8_t>("255"), 255);
  EXPECT_EQ(Read<std::uint32_t>("4294967295"), 4294967295u);
  EXPECT_FLOAT_EQ(Read<float>("1.5"), 1.5f);
  EXPECT_FLOAT_EQ(Read<float>("2"), 2.0f);
  EXPECT_DOUBLE_EQ(Read<double>("0.25"), 0.25);
  EXPECT_EQ(Read<std::string>(R"("Btn/RETRY")"), "Btn/RETRY");
  EXPECT_EQ(Read<Vec2>("[1, 2]"), Vec2(1, 2));
  EXPECT_EQ(Read<Vec3>("[1, 2.5, -3]"), Vec3(1, 2.5f, -3));
  EXPECT_EQ(Read<Vec4>("[0.1, 0.2, 0.3, 0.4]"), Vec4(0.1f, 0.2f, 0.3f, 0.4f));
  const Quat rotation = Read<Quat>("[-45, 100, -78]");
  const Quat expected = QuatFromEuler(Vec3(-45, 100, -78));
  // A quaternion and its negation describe the same rotation, so the dot product may be 1 or -1.
  // Taking its absolute value accepts both signs.
  EXPECT_NEAR(std::abs(glm::dot(rotation, expected)), 1.0f, 1e-6f);
}

TEST_F(FieldCodecTest, EnumsReadFromNumbersOrNames) {
  EXPECT_EQ(Read<Pace>("4"), Pace::Fast);
  EXPECT_EQ(Read<Pace>(R"("Slow")"), Pace::Slow);
  EXPECT_EQ(ErrorOf<Pace>(R"("Medium")"), R"(expected one of "Slow", "Fast" or an integer)");
}

TEST_F(FieldCodecTest, EnumNumbersNoEnumeratorHasAreErrors) {
  // 2 lies between the enumerators 1 and 4, so a mere range check would let it through.
  // 18446744073709551615 is 2^64 - 1, which turns into -1 if narrowed to a signed type, and 1.0 is
  // refused although 1 is Slow, because JSON parses it as a floating-point number.
  for (const char* number : {"2", "0", "-1", "999", "18446744073709551615", "1.0"}) {
    EXPECT_THAT(ErrorOf<Pace>(number), ::testing::StartsWith("expected ")) << number;
  }
  EXPECT_EQ(ErrorOf<Pace>("999"), "expected one of 1 (Slow), 4 (Fast)");
}

TEST_F(FieldCodecTest, NumbersAFloatCannotHoldAreErrors) {
  // The largest float is about 3.4028e38, so 3.4e38 still fits while 1e39 would become infinity.
  EXPECT_FLOAT_EQ(Read<float>("3.4e38"), 3.4e38f);
  for (const char* number : {"1e39", "-1e39", "1e300"}) {
    EXPECT_EQ(ErrorOf<float>(number), "expected a number of at most 3.4e38 in size") << number;
    // The limit holds for the components of a vector too. Only the presence of an error is checked
    // here, not its text.
    EXPECT_NE(ErrorOf<Vec3>((std::string("[0, ") + number + ", 0]").c_str()), "no error") << number;
  }
}

TEST_F(FieldCodecTest, ColorsReadAsChannelsFromZeroToOne) {
  // Two hex digits make one channel, divided by 255: the 80 in the second case is 128, giving an
  // alpha of about 0.502. Six digits leave alpha at 1, and digits may be in either case.
  const std::vector<std::pair<const char*, Vec4>> cases = {
      {R"("#FF0000")", Vec4(1, 0, 0, 1)},
      {R"("#00ff0080")", Vec4(0, 1, 0, 128.0f / 255.0f)},
      {R"("#336699")", Vec4(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1)},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Read<Vec4>(text), expected) << text;
}

TEST_F(FieldCodecTest, VectorsReadEachElement) {
  EXPECT_EQ(Read<std::vector<int>>("[0, 2, 1]"), (std::vector<int>{0, 2, 1}));
  // std::vector<bool> hands out proxy objects instead of bool references, so a codec that fills
  // elements in place would not work for it; hence a case of its own.
  EXPECT_EQ(Read<std::vector<bool>>("[true, false]"), (std::vector<bool>{true, false}));
  EXPECT_EQ(Read<std::vector<std::vector<int>>>("[[1], []]"), (std::vector<std::vector<int>>{{1}, {}}));
  // The vector starts with one element to show that reading replaces the old contents. Appending
  // would leave two points.
  std::vector<Vec3> points{Vec3(9)};
  FieldCodec<std::vector<Vec3>>::Read(nlohmann::json::parse("[[1, 0, 0]]"), context)(points, NoNodes());
  EXPECT_EQ(points, std::vector<Vec3>{Vec3(1, 0, 0)});
}

TEST_F(FieldCodecTest, WrongValuesSayWhatWasExpected) {
  // Each row calls ErrorOf with a different type argument, so the calls are wrapped in
  // std::function to fit in one table. They run in the loop below, while the fixture captured by
  // reference is still alive.
  const std::vector<std::tuple<const char*, std::function<std::string()>, const char*>> cases = {
      {"bool from a number", [&] { return ErrorOf<bool>("1"); }, "expected true or false"},
      {"int from a string", [&] { return ErrorOf<int>(R"("3")"); }, "expected an integer"},
      {"int from a fraction", [&] { return ErrorOf<int>("1.5"); }, "expected an integer"},
      {"byte out of range", [&] { return ErrorOf<std::uint8_t>("300"); }, "expected an integer from 0 to 255"},
      {"unsigned below zero", [&] { return ErrorOf<unsigned>("-1"); }, "expected an integer from 0 to 4294967295"},
      {"float from a string", [&] { return ErrorOf<float>(R"("fast")"); }, "expected a number"},
      {"string from null", [&] { return ErrorOf<std::string>("null"); }, "expected a string"},
      {"Vec3 too short", [&] { return ErrorOf<Vec3>("[1, 2]"); }, "expected an array of 3 numbers"},
      {"Vec2 with a string", [&] { return ErrorOf<Vec2>(R"([1, "2"])"); }, "expected an array of 2 numbers"},
      {"bad color digit", [&] { return ErrorOf<Vec4>(R"("#GG0000")"); }, "expected an array of 4 numbers or a color"},
      {"color too short", [&] { return ErrorOf<Vec4>(R"("#FFF")"); }, "expected an array of 4 numbers or a color"},
      {"Euler angles as a number", [&] { return ErrorOf<Quat>("90"); }, "expected an array of 3 Euler angles"},
      {"vector from an object", [&] { return ErrorOf<std::vector<int>>("{}"); }, "expected an array"},
      {"vector element", [&] { return ErrorOf<std::vector<int>>(R"([1, "x"])"); }, "element 1: expected an integer"},
      {"node path from a number", [&] { return ErrorOf<Ref<Node>>("3"); }, "expected a node path or null"},
      {"component path from a list", [&] { return ErrorOf<Ref<Probe>>("[]"); }, "expected a node path or null"},
      {"template path from a number", [&] { return ErrorOf<TemplateRef>("1"); }, "expected a template path or null"},
      {"missing template", [&] { return ErrorOf<TemplateRef>(R"("Props/Nothing")"); }, "no template \"Props/Nothing\""},
  };
  for (const auto& [label, error, expected] : cases) {
    const std::string message = error();
    // A substring is enough, so a row may give just the telling part of a message. In "element 1:
    // expected an integer" the index counts from zero and means the second element, "x".
    EXPECT_NE(message.find(expected), std::string::npos) << label << " gave: " << message;
  }
}

TEST_F(FieldCodecTest, NodeReferencesWaitForTheWholeFile) {
  Read<Ref<Node>>(R"("Arm/Hand")");
  Read<Ref<Probe>>(R"("Body")");
  Read<Ref<Node>>("null");
  // Three reads leave two requirements, because null asks for no node. They stand in the order of
  // the reads.
  ASSERT_EQ(context.Requirements().size(), 2u);
  const NodeRequirement& node = context.Requirements()[0];
  const NodeRequirement& component = context.Requirements()[1];
  EXPECT_EQ(node.path, "Arm/Hand");
  // A Ref<Node> has no accepts test, since it asks for no particular component; a Ref<Probe>
  // carries one that tells a Probe from other components. Code that uses a requirement has to
  // check accepts before calling it.
  EXPECT_FALSE(node.accepts);
  EXPECT_EQ(component.wanted, "Probe component");
  EXPECT_TRUE(component.accepts(Probe()));
  EXPECT_FALSE(component.accepts(Marker()));
}

TEST_F(FieldCodecTest, TemplateFieldsShareTheLibraryCache) {
  const TemplateRef crate = Read<TemplateRef>(R"("Props/Crate")");
  ASSERT_TRUE(crate);
  // Compares the references themselves, not the contents: the field and a direct load must share
  // one template.
  EXPECT_EQ(crate, library.LoadTemplate("Props/Crate"));
  EXPECT_EQ(Read<TemplateRef>("null"), nullptr);
}

class AssetFieldTest : public FieldCodecTest {
 protected:
  // Left to each test to call, so that a test can also see what happens before a loader exists.
  // The loader counts its calls in loads, which shows whether a value came from the cache.
  void RegisterSprites() {
    library.RegisterAssetKind("sprite", [this](ContentLibrary&, std::string_view path) -> std::shared_ptr<const void> {
      ++loads;
      if (path == "Sprites/Broken") throw ContentError("not a PNG file");
      return std::make_shared<const TestSprite>(TestSprite{std::string(path)});
    });
  }
  int loads = 0;
};

TEST_F(AssetFieldTest, AssetsLoadOnceThroughTheirKind) {
  RegisterSprites();
  auto first = Read<std::shared_ptr<const TestSprite>>(R"("Sprites/Star")");
  auto second = Read<std::shared_ptr<const TestSprite>>(R"("Sprites/Star")");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->path, "Sprites/Star");
  EXPECT_EQ(first, second);
  // Two reads of the same path run the loader once and give the same pointer.
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(Read<std::shared_ptr<const TestSprite>>("null"), nullptr);
}

TEST_F(AssetFieldTest, AssetErrorsNameTheKindAndPath) {
  // Has to come before RegisterSprites, as it expects the error for a kind without a loader. The
  // same path is not read again afterwards, so nothing here says whether that failure is
  // remembered.
  EXPECT_EQ(ErrorOf<std::shared_ptr<const TestSprite>>(R"("Sprites/Star")"), R"(no loader for the asset kind "sprite")");
  RegisterSprites();
  EXPECT_EQ(ErrorOf<std::shared_ptr<const TestSprite>>(R"("Sprites/Broken")"),
            R"(cannot load sprite "Sprites/Broken": not a PNG file)");
}

}  // namespace
}  // namespace engine::testing
