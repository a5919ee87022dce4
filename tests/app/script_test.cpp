#include "app/runner/script.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(Script, ReadsCommandsInTimeOrderWithComments) {
  const ParsedScript script = ParseScript(
      "# aim and throw\n"
      "0.5 press 270 300\n"
      "0.8 release   # let go\n"
      "0.6 move 370 300\n"
      "\n"
      "1 key P\n"
      "2 click UI/Fail/1/Btn\n"
      "3 quit\n",
      "throw.txt");
  ASSERT_EQ(script.error, "");
  ASSERT_EQ(script.commands.size(), 6u);
  EXPECT_EQ(script.commands[0].kind, ScriptCommand::Kind::Press);
  EXPECT_EQ(script.commands[0].position, engine::Vec2(270, 300));
  EXPECT_EQ(script.commands[1].kind, ScriptCommand::Kind::Move);
  EXPECT_EQ(script.commands[2].kind, ScriptCommand::Kind::Release);
  EXPECT_EQ(script.commands[3].argument, "P");
  EXPECT_EQ(script.commands[4].argument, "UI/Fail/1/Btn");
  EXPECT_EQ(script.commands[5].kind, ScriptCommand::Kind::Quit);
}

TEST(Script, NamesTheFileAndLineOfAMistake) {
  const std::pair<std::string, std::string> cases[] = {
      {"0 press 1\n", "throw.txt:1: press needs X Y in pixels"},
      {"\nsoon press 1 2\n", "throw.txt:2: a line starts with its time"},
      {"1 jump\n", "throw.txt:1: unknown command 'jump'"},
      {"1 release now\n", "throw.txt:1: unexpected 'now' after release"},
      {"1 key\n", "throw.txt:1: key needs a key name"},
      {"-1 quit\n", "throw.txt:1: bad time '-1'"},
  };
  for (const auto& [text, message] : cases) {
    const ParsedScript script = ParseScript(text, "throw.txt");
    EXPECT_NE(script.error.find(message), std::string::npos) << script.error;
    EXPECT_TRUE(script.commands.empty());
  }
}

TEST(Script, MissingFileIsAnError) { EXPECT_NE(LoadScript("/no/such/script.txt").error, ""); }

}  // namespace
}  // namespace app
