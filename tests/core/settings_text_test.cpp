// The settings text of placed objects: its entries, and the accessors' messages that name the
// object's kind, the key and what is missing.
#include "core/settings_text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/numtext.h"
#include "tests/support/engine_fixture.h"

namespace {

// Covers how a settings text splits into entries at semicolons, and an entry into a key, an
// optional value and the untouched rest, and how the typed accessors and SettingList read those
// pieces. The kind passed to an accessor, such as bulb, ends up in the message of the exception it
// throws. SettingList takes a value apart once more, at commas unless told otherwise.
TEST(SettingsTextTest, EntriesSplitIntoKeysValuesAndFlags) {
  std::vector<qm::Setting> s = qm::SplitSettings("range=8;use_all_bright;GIS=a=b|c;;");
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[0].key, "range");
  EXPECT_EQ(s[0].Value("bulb"), "8");
  EXPECT_FLOAT_EQ(s[0].Number("bulb"), 8.f);
  EXPECT_EQ(s[0].Integer("bulb"), 8);
  EXPECT_EQ(s[1].key, "use_all_bright");
  EXPECT_FALSE(s[1].value);
  EXPECT_EQ(*s[2].value, "a");    // further "=" pieces are ignored...
  EXPECT_EQ(s[2].rest, "a=b|c");  // ...except by the keys that keep them
  EXPECT_EQ(s[3].key, "");        // ";;" and a trailing ";" give empty entries
  EXPECT_EQ(s[4].key, "");
  // Even an empty text yields one entry, so index 0 exists for it.
  EXPECT_EQ(qm::SplitSettings("").size(), 1u);
  EXPECT_EQ(qm::SplitText("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
}

TEST(SettingsTextTest, MessagesNameTheKindTheKeyAndTheCount) {
  const qm::Setting flag = qm::SplitSettings("range")[0];
  EXPECT_EQ(qmtest::MessageOf([&] { flag.Value("bulb"); }), "'range' of 'bulb' needs a value (range=...)");
  EXPECT_EQ(qmtest::MessageOf([&] { qm::SettingList(flag, "bulb"); }),
            "'range' of 'bulb' needs a value (range=...)");
  EXPECT_THROW(flag.Value("bulb"), std::out_of_range);  // an index error
  const qm::Setting word = qm::SplitSettings("intensity=bright")[0];
  EXPECT_THROW(word.Number("lighting"), eng::FormatError);
  EXPECT_EQ(qmtest::MessageOf([&] { word.Number("lighting"); }),
            "'intensity' of 'lighting' needs a number: Input string was not in a correct format: \"bright\"");
  EXPECT_EQ(qmtest::MessageOf([&] { qm::SplitSettings("id=1.5")[0].Integer("config"); }),
            "'id' of 'config' needs an integer: Input string was not in a correct format: \"1.5\"");

  const qm::Setting behavior = qm::SplitSettings("behavior=pulsate_range,1")[0];
  qm::SettingList p(behavior, "bulb");
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p.Text(0), "pulsate_range");
  EXPECT_FLOAT_EQ(p.Number(1), 1.f);
  // Need takes a count and a first index: one piece from index 1 fits the two pieces here, while
  // three from index 1 would take four.
  EXPECT_NO_THROW(p.Need(1, 1));
  EXPECT_EQ(qmtest::MessageOf([&] { p.Need(3, 1, "numbers"); }),
            "'behavior' of 'bulb' needs 3 numbers after 'pulsate_range'. Culprit: pulsate_range,1");
  // An index past the end is reported as a count, so asking for index 2 says that 3 values are
  // needed.
  EXPECT_EQ(qmtest::MessageOf([&] { p.Number(2); }),
            "'behavior' of 'bulb' needs 3 values. Culprit: pulsate_range,1");
  EXPECT_EQ(qmtest::MessageOf([&] { p.Integer(0); }),
            "'behavior' of 'bulb': piece 1 needs an integer: Input string was not in a correct format: "
            "\"pulsate_range\". Culprit: pulsate_range,1");
  // Another separator.
  qm::SettingList slash(qm::SplitSettings("at=3/4")[0], "trigger", '/');
  // The Setting was a temporary that ended with the declaration, so this read relies on the list
  // holding its own pieces.
  EXPECT_EQ(slash.Integer(1), 4);
}

}  // namespace
