/*
 * Checks the JSON layer: text output in compact and indented form, parsing with and without
 * exceptions, and the limit on nesting. Members keep the order in which they were added or read,
 * so output can be compared as plain text. Failures in reading and writing both arrive as
 * FormatError.
 */
#include "engine/formats/json.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(Json, KeepsMemberOrderAndWritesIntegralNumbersPlainly) {
  Json j;
  j["userTag"] = "3_Ab1/";
  j["isTriggerGuidePanel_1"] = true;
  j["bHegemony"] = false;
  // The outer braces make one array element, which is an object with three members.
  j["mapPointDataList"] = Json::array({{{"Id", 5.0}, {"x", -2.0}, {"y", 1.5}}});
  j["big"] = 1e20;
  EXPECT_EQ(DumpJson(j),
            "{\"userTag\":\"3_Ab1/\",\"isTriggerGuidePanel_1\":true,\"bHegemony\":false,"
            "\"mapPointDataList\":[{\"Id\":5,\"x\":-2,\"y\":1.5}],\"big\":1e+20}");
  EXPECT_EQ(DumpJson(JsonNumber(7.0)), "7");
  EXPECT_EQ(DumpJson(JsonNumber(-0.25)), "-0.25");
  // Widened to double, 0.1f is 0.10000000149..., so a float needs its own conversion to come out
  // as the short 0.1.
  EXPECT_EQ(DumpJson(JsonFloat(0.1f)), "0.1");
  EXPECT_EQ(DumpJson(JsonFloat(3.f)), "3");
}

TEST(Json, PrettyTextHasOneMemberPerLine) {
  Json j;
  j["file0"] = {{"dateStr", "2024.06.10"}, {"gameData", ""}};
  j["file1"] = {{"dateStr", ""}, {"gameData", "a,1,"}};
  EXPECT_EQ(DumpJsonPretty(j),
            "{\n    \"file0\": {\n        \"dateStr\": \"2024.06.10\",\n        \"gameData\": \"\"\n    },\n"
            "    \"file1\": {\n        \"dateStr\": \"\",\n        \"gameData\": \"a,1,\"\n    }\n}");
}

TEST(Json, ParseKeepsOrderAndFailsWithOurError) {
  const Json j = ParseJson(" {\"b\":1,\"a\":[2.5,\"x\"],\"c\":null} ");
  EXPECT_EQ(DumpJson(j), "{\"b\":1,\"a\":[2.5,\"x\"],\"c\":null}");
  // Includes a second closing bracket after a finished value, a trailing comma and a literal cut
  // short. Both parse functions must refuse the same texts, one by throwing and the other with an
  // empty result.
  for (const char* bad : {"", "{", "{\"a\":\"unterminated}", "[1,2]]", "{\"a\":1,}", "nul"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(ParseJson(bad), FormatError);
    EXPECT_FALSE(TryParseJson(bad).has_value());
  }
  try {
    ParseJson("{\"a\":");
    FAIL();
  } catch (const FormatError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("JSON error: ", 0), 0u) << e.what();
  }
  // The bytes 0xFF and 0xFE occur nowhere in UTF-8. Storing them works; the error comes when the
  // text is written.
  Json bad_text = std::string("\xff\xfe");
  EXPECT_THROW(DumpJson(bad_text), FormatError);  // not UTF-8
}

// Texts from outside may nest without end; the parser is iterative, the walks that follow are not.
TEST(Json, NestingIsBoundedWhereTextIsReadAndWhereATreeIsWritten) {
  // arrays(3) gives [[[]]], so n is the depth. objects(n) nests as deep, with the number 1 in the
  // middle.
  auto arrays = [](int n) { return std::string(n, '[') + std::string(n, ']'); };
  auto objects = [](int n) {
    std::string t;
    for (int i = 0; i < n; ++i) t += "{\"a\":";
    return t + "1" + std::string(n, '}');
  };
  struct Case { std::string text; bool ok; };
  for (const Case& c : {Case{arrays(kMaxJsonDepth), true}, Case{objects(kMaxJsonDepth), true},
                        Case{arrays(kMaxJsonDepth + 1), false}, Case{objects(kMaxJsonDepth + 1), false},
                        Case{"{\"data\":" + objects(3000) + "}", false},
                        Case{"{\"errCode\":1,\"x\":" + arrays(20000) + "}", false},
                        // brackets inside strings (escaped quotes too) are no nesting
                        Case{"[\"" + std::string(5000, '[') + "\\\"\"]", true}}) {
    SCOPED_TRACE(c.text.substr(0, 40));
    EXPECT_EQ(TryParseJson(c.text).has_value(), c.ok);
    if (c.ok) {
      // The texts hold no spaces, so writing the parsed tree must give back the very same text.
      EXPECT_EQ(DumpJson(ParseJson(c.text)), c.text);
      continue;
    }
    try {
      ParseJson(c.text);
      ADD_FAILURE() << "parsed";
    } catch (const FormatError& e) {
      EXPECT_EQ(std::string(e.what()), "JSON error: the text nests deeper than 256 levels");
    }
  }
  // A tree built deeper than the bound (here 20,000 arrays) is refused by the writer, not walked.
  Json deep = Json::array();
  // Each round wraps the tree in one more array. Starting from an empty array at depth 1, 20,000
  // rounds lead to 20,001.
  for (int i = 0; i < 20000; ++i) deep = Json::array({std::move(deep), 1.0});
  EXPECT_EQ(JsonDepth(deep), 20001);
  EXPECT_THROW(DumpJson(deep), FormatError);
  EXPECT_THROW(DumpJsonPretty(deep), FormatError);
  EXPECT_EQ(JsonDepth(Json(1)), 0);
  // Outer object, array, inner object and the empty array make 4. Empty containers count as a
  // level, plain values do not.
  EXPECT_EQ(JsonDepth(ParseJson("{\"a\":[1,{\"b\":[]}],\"c\":{}}")), 4);
}

}  // namespace
}  // namespace eng
