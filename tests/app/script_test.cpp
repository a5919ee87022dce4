/*
 * Parses short scripts held in strings and checks the commands or the error that comes back. A
 * line gives a time in seconds, a command word and its arguments. A good script yields its
 * commands sorted by time; a mistake yields a message with the file name and line, and no
 * commands.
 */
#include "app/runner/script.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(Script, ReadsCommandsInTimeOrderWithComments) {
  // The release at 0.8 is written before the move at 0.6, so the indexes below hold only if the
  // commands are sorted: press, move, release. The comment line and the blank line add nothing,
  // which leaves six commands from eight lines.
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
      {"nan quit\n", "throw.txt:1: a line starts with its time in seconds, a decimal number, not 'nan'"},
      {"inf quit\n", "throw.txt:1: a line starts with its time"},
      {"1 release\nNaN quit\n", "throw.txt:2: a line starts with its time"},
      {"0x10 quit\n", "throw.txt:1: a line starts with its time"},
      {"1e400 quit\n", "throw.txt:1: a line starts with its time"},
      {"1e18 quit\n", "throw.txt:1: bad time '1e18': times run from 0 to 86400 seconds"},
      {"86401 quit\n", "throw.txt:1: bad time '86401'"},
      {"1 press nan 2\n", "throw.txt:1: press needs X Y in pixels"},
      {"1 move 2 inf\n", "throw.txt:1: move needs X Y in pixels"},
      {"1 press 0x10 2\n", "throw.txt:1: press needs X Y in pixels"},
      {"1 press 1e39 2\n", "throw.txt:1: press needs X Y in pixels"},
      {"1 key Sprocket\n", "throw.txt:1: unknown key name 'Sprocket'"},
  };
  for (const auto& [text, message] : cases) {
    const ParsedScript script = ParseScript(text, "throw.txt");
    EXPECT_NE(script.error.find(message), std::string::npos) << script.error;
    // One mistake drops the whole script, even the valid release that comes before the NaN line.
    EXPECT_TRUE(script.commands.empty());
  }
}

TEST(Script, KeyNamesAreReadInAnyCaseAsTheWindowNamesThem) {
  const ParsedScript script = ParseScript("1 key p\n2 key escape\n3 key O\n4 key space\n", "keys.txt");
  ASSERT_EQ(script.error, "");
  ASSERT_EQ(script.commands.size(), 4u);
  EXPECT_EQ(script.commands[0].argument, "P");
  EXPECT_EQ(script.commands[1].argument, "Escape");
  EXPECT_EQ(script.commands[2].argument, "O");
  EXPECT_EQ(script.commands[3].argument, "Space");
}

TEST(Script, TakesTheEdgesOfEachRange) {
  // The quit at 86400 is written before the release at 1.5e1, which is 15 seconds, so sorting puts
  // the release at index 1.
  const ParsedScript script = ParseScript("0 press -100000 100000\n86400 quit\n1.5e1 release\n", "edges.txt");
  ASSERT_EQ(script.error, "");
  ASSERT_EQ(script.commands.size(), 3u);
  EXPECT_EQ(script.commands[0].position, engine::Vec2(-100000, 100000));
  EXPECT_EQ(script.commands[1].seconds, 15.0);
  EXPECT_EQ(script.commands[2].seconds, 86400.0);
}

// A file that cannot be read is reported through the error field and not by an exception.
TEST(Script, MissingFileIsAnError) { EXPECT_NE(LoadScript("/no/such/script.txt").error, ""); }

}  // namespace
}  // namespace app
