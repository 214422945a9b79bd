// The timed input's actions written as the input bindings name them: with their blanks, bare or in
// double quotes, before a hold's frame count.
#include <gtest/gtest.h>

#include <string>

#include "app/input_script.h"
#include "engine/input/input.h"
#include "tests/support/engine_fixture.h"

namespace {

// Parses small timed scripts against the engine's live input bindings and checks the key, action
// and frame count read from each line. One test covers both sides: five good lines first, then
// four bad ones with their exact error text.
class InputScriptNames : public qmtest::EngineTest {};

TEST_F(InputScriptNames, ActionNamesWithBlanksReadBareOrQuoted) {
  eng::Input& in = E().Service<eng::Input>();
  std::string error;
  const auto script = qm::ReadInputScript(
      "10 press \"Move Right\"\n"
      "12 hold Move Right 30\n"
      "50 hold \"Move Left\" 4   # quoted, then the count\n"
      "60 press \"Jump\"\n"
      "70 press move   down\n",
      "names.txt", in, &error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->lines.size(), 5u);
  EXPECT_EQ(script->lines[0].key, eng::Key::D);
  EXPECT_EQ(script->lines[0].action, "Move Right");
  EXPECT_EQ(script->lines[1].key, eng::Key::D);
  EXPECT_EQ(script->lines[1].frames, 30);
  EXPECT_EQ(script->lines[2].key, eng::Key::A);
  EXPECT_EQ(script->lines[2].frames, 4);
  EXPECT_EQ(script->lines[3].key, eng::Key::Space);
  // Three blanks between the words and lower-case letters still find the binding.
  EXPECT_EQ(script->lines[4].key, eng::Key::S);

  // The last word of a hold is taken as its frame count even when it is no number: "hold Move
  // Right" leaves only 'Move' as the action, and "5 6" leaves 'Move Right 5'.
  const struct {
    const char* text;
    const char* error;
  } bad[] = {
      {"10 press \"Move Right\n", "bad.txt:1: a quoted action has no closing '\"'"},
      {"10 hold Move Right\n", "bad.txt:1: unknown input action, or one no key is bound to: 'Move'"},
      {"10 press Move Sideways\n", "bad.txt:1: unknown input action, or one no key is bound to: 'Move Sideways'"},
      {"10 hold \"Move Right\" 5 6\n", "bad.txt:1: unknown input action, or one no key is bound to: 'Move Right 5'"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.text);
    // The string is shared with the good script and the earlier cases, so a stale message must not
    // satisfy the comparison.
    error.clear();
    EXPECT_FALSE(qm::ReadInputScript(c.text, "bad.txt", in, &error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
