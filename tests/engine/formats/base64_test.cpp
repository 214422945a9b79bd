/*
 * Checks Base64 both ways against known texts, then the errors for malformed input. Decoding skips
 * white space wherever it stands, even between padding signs, while other foreign characters and
 * wrong padding raise a FormatError.
 */
#include "engine/formats/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

std::string Text(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

TEST(Base64, EncodesWithPadding) {
  EXPECT_EQ(Base64Encode(std::string_view("")), "");
  EXPECT_EQ(Base64Encode(std::string_view("f")), "Zg==");
  EXPECT_EQ(Base64Encode(std::string_view("fo")), "Zm8=");
  EXPECT_EQ(Base64Encode(std::string_view("foo")), "Zm9v");
  EXPECT_EQ(Base64Encode(std::string_view("foobar")), "Zm9vYmFy");
  // The first three bytes split into the six-bit values 62, 63, 62, 63, which covers both signs
  // outside letters and digits. The fourth byte is left over and needs two padding signs.
  const std::vector<uint8_t> high = {0xFB, 0xFF, 0xBF, 0x00};
  EXPECT_EQ(Base64Encode(high), "+/+/AA==");
}

TEST(Base64, DecodesAcrossLineBreaksAndIndentation) {
  EXPECT_EQ(Text(Base64Decode("Zm9vYmFy")), "foobar");
  EXPECT_EQ(Text(Base64Decode("\n   Zm9v\r\n   YmFy\n  ")), "foobar");
  EXPECT_EQ(Text(Base64Decode("Z m 9\tv Y\nm\rF y")), "foobar");
  EXPECT_EQ(Text(Base64Decode("Zm8\n=")), "fo");
  EXPECT_EQ(Text(Base64Decode("Zg=\r\n=")), "f");
  EXPECT_TRUE(Base64Decode(" \n ").empty());
  // Every byte value once; 256 leaves a remainder of 1 when divided by 3, so the round trip
  // includes padding too.
  std::vector<uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
  EXPECT_EQ(Base64Decode(Base64Encode(all)), all);
}

TEST(Base64, RejectsBadCharactersAndPadding) {
  struct Case {
    const char* text;
    const char* expect;
  } cases[] = {
      {"Zm9v!mFy", "bad character '!' at position 4"},
      {"Zm9v-mFy", "bad character '-'"},
      {"Zm9\x01", "bad character byte 0x01"},
      {"Zm9vY", "bad padding"},  // not a multiple of four
      {"Zm9vYm", "bad padding"},
      {"Zm=v", "bad padding"},      // data after '='
      {"Z===", "bad padding"},      // '=' in the second place
      {"Zg===", "bad padding"},     // three '='
      {"Zg==Zg==", "bad padding"},  // '=' in the middle
      {"=", "bad padding"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      Base64Decode(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const FormatError& e) {
      // Looks for a part of the message, so the error may say more than the table lists.
      EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace eng
