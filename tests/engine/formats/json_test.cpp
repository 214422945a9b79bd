#include "engine/formats/json.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(Json, KeepsMemberOrderAndWritesIntegralNumbersPlainly) {
  Json j;
  j["userTag"] = "3_Ab1/";
  j["isTriggerGuidePanel_1"] = true;
  j["bHegemony"] = false;
  j["mapPointDataList"] = Json::array({{{"Id", 5.0}, {"x", -2.0}, {"y", 1.5}}});
  j["big"] = 1e20;
  EXPECT_EQ(DumpJson(j),
            "{\"userTag\":\"3_Ab1/\",\"isTriggerGuidePanel_1\":true,\"bHegemony\":false,"
            "\"mapPointDataList\":[{\"Id\":5,\"x\":-2,\"y\":1.5}],\"big\":1e+20}");
  EXPECT_EQ(DumpJson(JsonNumber(7.0)), "7");
  EXPECT_EQ(DumpJson(JsonNumber(-0.25)), "-0.25");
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
  Json bad_text = std::string("\xff\xfe");
  EXPECT_THROW(DumpJson(bad_text), FormatError);  // not UTF-8
}

}  // namespace
}  // namespace eng
