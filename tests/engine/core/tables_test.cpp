// The layer, sorting-layer and tag tables read from layers.json, and the messages of a bad table.
#include "engine/core/tables.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/engine_fixture.h"

namespace eng {
namespace {

// Loads short JSON texts into a Tables object and checks the lookups it then answers, or the error
// it throws. Good input is looked up by name and by number; bad input runs through a list of
// cases, each with its own Tables so that nothing carries over.
TEST(TablesTest, ReadsLayersSortingLayersAndTags) {
  Tables t;
  t.LoadFromJson(R"({"layers": {"0": "Default", "8": "Ground"}, "sorting_layers": ["bg", "fg"],
                     "tags": ["Untagged", "Player"]})");
  EXPECT_EQ(t.NameToLayer("Ground"), 8);
  EXPECT_EQ(t.LayerToName(8), "Ground");
  // A name that is not in the table adds no bit: layers 0 and 8 give 1 + 256 = 257.
  EXPECT_EQ(t.GetMask({"Default", "Ground", "nothing"}), 1 | (1 << 8));
  // "Default" comes first when the table leaves it out; the others keep stable ids.
  EXPECT_EQ(t.SortingLayerNames(), (std::vector<std::string>{"Default", "bg", "fg"}));
  // The value is the place in the list above: Default 0, bg 1, fg 2.
  EXPECT_EQ(t.SortingLayerValue(t.SortingLayerNameToID("fg")), 2);
  EXPECT_TRUE(t.IsTag("Player"));
}

TEST(TablesTest, ABadTableSaysWhatIsWrong) {
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"layers": {"0": "Default",)", "layer table is not valid JSON: "},
      {R"([1, 2])", "layer table: the table must be a JSON object"},
      {R"({"layers": ["Default"]})", "layer table: 'layers' must be an object of number: name"},
      {R"({"layers": {"x": "Default"}})",
       "layer table: a layer number must be a whole number from 0 to 31. Culprit: x"},
      {R"({"layers": {"32": "Far"}})",
       "layer table: a layer number must be a whole number from 0 to 31. Culprit: 32"},
      {R"({"layers": {"3": 3}})", "layer table: a layer name must be a text. Culprit: 3"},
      {R"({"sorting_layers": "Default"})", "layer table: 'sorting_layers' must be a list"},
      {R"({"tags": [null]})", "layer table: a tag must be a text. Culprit: null"},
  };
  for (const Case& c : cases) {
    Tables t;
    const std::string got = qmtest::MessageOf([&] { t.LoadFromJson(c.json); });
    // Searching backwards from position 0 matches only at the start, so this is a prefix test and
    // leaves the parser's own wording after "not valid JSON: " open.
    EXPECT_EQ(got.rfind(c.message, 0), 0u) << c.json << " -> " << got;
  }
}

}  // namespace
}  // namespace eng
