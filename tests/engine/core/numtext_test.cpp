/*
 * Checks the conversions between numbers and text: parsing, cutting doubles to whole numbers,
 * reading whole numbers from JSON, writing floats and doubles, replacing text and filling format
 * strings. Most tests run a table of inputs with the expected result beside each, where an empty
 * optional means the input must be refused. The Try forms report a refusal as an empty optional,
 * while the plain forms throw FormatError with a message that some tests inspect. The last test
 * repeats a selection under a locale with a decimal comma, because the text must not depend on the
 * process locale.
 */
#include "engine/core/numtext.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace eng {
namespace {

TEST(NumText, ParsesWithDataRules) {
  // White space around the number and a leading '+' are allowed.
  EXPECT_EQ(ParseInt("42"), 42);
  EXPECT_EQ(ParseInt("  -7\t\r\n"), -7);
  EXPECT_EQ(ParseInt("+15"), 15);
  EXPECT_EQ(ParseInt64("1718000000123"), 1718000000123LL);
  EXPECT_FLOAT_EQ(ParseFloat(" 12.5 "), 12.5f);
  // Digits may be missing on one side of the point, as here and in "5." below; a lone sign is
  // refused in the next test.
  EXPECT_FLOAT_EQ(ParseFloat("+.5"), 0.5f);
  EXPECT_FLOAT_EQ(ParseFloat("5."), 5.f);
  EXPECT_FLOAT_EQ(ParseFloat("-2e3"), -2000.f);
  EXPECT_DOUBLE_EQ(ParseDouble("0.1"), 0.1);
  EXPECT_EQ(ParseFloat("0.1"), 0.1f);  // rounded once, straight to float
  // Only infinity is checked here, not its sign.
  EXPECT_TRUE(std::isinf(ParseFloat("-Infinity")));
  EXPECT_TRUE(std::isnan(ParseFloat("NaN")));
  EXPECT_EQ(ParseFloat("1e-50"), 0.f);  // too small: zero, as the data expects
}

TEST(NumText, RejectsBadText) {
  // These are refused by the float and the int parser alike. A comma or a space is never taken as
  // a grouping mark, and trailing text spoils the whole number.
  for (const char* bad :
       {"", "   ", "+", "-", "1,5", "1 000", "+-1", "--1", "0x10", "12abc", "1.2.3", "e5"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(TryParseFloat(bad).has_value());
    EXPECT_FALSE(TryParseInt(bad).has_value());
    EXPECT_THROW(ParseFloat(bad), FormatError);
  }
  EXPECT_FALSE(TryParseInt("1.5").has_value());
  // One above the largest int is refused, while the smallest int below is still accepted.
  EXPECT_FALSE(TryParseInt("2147483648").has_value());
  EXPECT_EQ(TryParseInt("-2147483648"), std::numeric_limits<int>::min());
  // Too large is refused, unlike too small, which the test above reads as zero.
  EXPECT_FALSE(TryParseFloat("1e40").has_value());
  try {
    ParseInt("abc");
    // This is reached only when nothing was thrown, and it then fails the test.
    FAIL();
  } catch (const FormatError& e) {
    EXPECT_NE(std::string(e.what()).find("\"abc\""), std::string::npos) << e.what();
  }
  try {
    ParseInt("99999999999");
    FAIL();
  } catch (const FormatError& e) {
    // A number that is well formed but does not fit gets its own message, distinct from the one
    // for text that is no number.
    EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
  }
}

TEST(NumText, TruncateCutsTowardZeroWithinTheTypeAndRefusesTheRest) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case { double v; std::optional<int> as_int; std::optional<int64_t> as_long; };
  // The fraction is cut before the range counts, so 2147483647.9 still fits an int and
  // 2147483648.0 does not. For int64_t the range is lopsided in doubles: 9.2233720368547758e18 is
  // 2 to the 63rd, one past the largest value, while its negative is exactly the smallest.
  for (Case c : {Case{2.9, 2, 2}, Case{-2.9, -2, -2}, Case{-0.5, 0, 0},
                 Case{2147483647.9, 2147483647, 2147483647}, Case{-2147483648.9, -2147483648, -2147483648LL},
                 Case{2147483648.0, std::nullopt, 2147483648LL}, Case{-2147483649.0, std::nullopt, -2147483649LL},
                 Case{1e10, std::nullopt, 10000000000LL}, Case{9.2233720368547758e18, std::nullopt, std::nullopt},
                 Case{-9.2233720368547758e18, std::nullopt, std::numeric_limits<int64_t>::min()},
                 Case{1e20, std::nullopt, std::nullopt}, Case{inf, std::nullopt, std::nullopt},
                 Case{-inf, std::nullopt, std::nullopt}, Case{nan, std::nullopt, std::nullopt}}) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(TryTruncate<int>(c.v), c.as_int);
    EXPECT_EQ(TryTruncate<int64_t>(c.v), c.as_long);
  }
  // For an unsigned type -1 is refused, not wrapped round to the largest value.
  EXPECT_EQ(TryTruncate<uint32_t>(-1.0), std::nullopt);
  EXPECT_EQ(TryTruncate<uint32_t>(4294967295.5), 4294967295u);
  EXPECT_EQ(TryTruncate<int16_t>(32768.0), std::nullopt);
  EXPECT_EQ(Truncate<int>(-7.5, "x"), -7);
  for (double bad : {1e20, nan, -inf}) {
    try {
      // The second argument names the value and becomes the start of the error message.
      Truncate<int>(bad, "The offset");
      ADD_FAILURE() << bad;
    } catch (const FormatError& e) {
      EXPECT_EQ(std::string(e.what()), "The offset is out of range for a whole number. Culprit: " + FormatDouble(bad));
    }
  }
  EXPECT_EQ(FormatDouble(1e20), "1E+20");
}

// Whole numbers of a JSON value: integers by their exact value (not through a double, which would
// round 9223372036854775807 up past the range), whole-valued decimals only when taken.
TEST(NumText, WholeNumbersOfJsonCheckTheRangeAndTheWrittenKind) {
  using nlohmann::ordered_json;
  const auto Refused = WholeFloats::Refused, Taken = WholeFloats::Taken;
  struct Case {
    const char* text;
    WholeFloats floats;
    std::optional<int> as_int;
    std::optional<int64_t> as_long;
  };
  // Refused turns away any number written with a point or an exponent, even 1.0; Taken accepts it
  // if it has no fraction, so -0.5 is refused and not cut to 0. Values past the type must not
  // wrap: 4294967297 would become 1 as an int, and 18446744073709551615 would become -1 as an
  // int64_t.
  const Case cases[] = {
      {"7", Refused, 7, 7},
      {"-7", Refused, -7, -7},
      {"2147483647", Refused, 2147483647, 2147483647},
      {"-2147483648", Refused, -2147483648, -2147483648LL},
      {"2147483648", Refused, std::nullopt, 2147483648LL},
      {"-2147483649", Refused, std::nullopt, -2147483649LL},
      {"4294967297", Refused, std::nullopt, 4294967297LL},
      {"9223372036854775807", Refused, std::nullopt, std::numeric_limits<int64_t>::max()},
      {"9223372036854775808", Refused, std::nullopt, std::nullopt},
      {"18446744073709551615", Refused, std::nullopt, std::nullopt},
      {"-9223372036854775808", Refused, std::nullopt, std::numeric_limits<int64_t>::min()},
      {"1.0", Refused, std::nullopt, std::nullopt},
      {"1.0", Taken, 1, 1},
      {"-0.0", Taken, 0, 0},
      {"2e1", Refused, std::nullopt, std::nullopt},
      {"2e1", Taken, 20, 20},
      {"1.5", Taken, std::nullopt, std::nullopt},
      {"-0.5", Taken, std::nullopt, std::nullopt},
      {"2147483648.0", Taken, std::nullopt, 2147483648LL},
      {"1e300", Taken, std::nullopt, std::nullopt},
      {"\"7\"", Taken, std::nullopt, std::nullopt},
      {"true", Taken, std::nullopt, std::nullopt},
      {"null", Taken, std::nullopt, std::nullopt},
      {"[7]", Taken, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.floats == Taken ? " taken" : " refused"));
    const ordered_json ordered = ordered_json::parse(c.text);
    EXPECT_EQ(TryWhole<int>(ordered, c.floats), c.as_int);
    EXPECT_EQ(TryWhole<int64_t>(ordered, c.floats), c.as_long);
    // The same rules must hold for the plain json type, which is a different instantiation from
    // ordered_json.
    EXPECT_EQ(TryWhole<int>(nlohmann::json::parse(c.text), c.floats), c.as_int);
  }
  // Wrapping would turn -1 into 255 and 256 into 0, both plausible bytes, so the edges on either
  // side of the range are checked.
  EXPECT_EQ(TryWhole<uint8_t>(ordered_json(-1), Refused), std::nullopt);
  EXPECT_EQ(TryWhole<uint8_t>(ordered_json(255), Refused), 255);
  EXPECT_EQ(TryWhole<uint8_t>(ordered_json(256), Refused), std::nullopt);
}

TEST(NumText, FormatFloatSevenDigitsGeneralForm) {
  // Seven significant digits are kept: 1234567 still fits as it stands, while 12345678 is rounded
  // and gets an exponent. Small values change form between 0.0001 and 0.00001, and negative zero
  // loses its sign.
  struct Case {
    float v;
    const char* text;
  } cases[] = {
      {12.5f, "12.5"},
      {7.f, "7"},
      {-0.5f, "-0.5"},
      {0.f, "0"},
      {-0.f, "0"},
      {0.1f, "0.1"},
      {1.23456789f, "1.234568"},
      {123456.7f, "123456.7"},
      {1234567.f, "1234567"},
      {12345678.f, "1.234568E+07"},
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},
      {-35.25f, "-35.25"},
      {100.f, "100"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.v), c.text) << c.v;
  EXPECT_EQ(FormatFloat(std::numeric_limits<float>::infinity()), "Infinity");
  EXPECT_EQ(FormatFloat(std::nanf("")), "NaN");
  EXPECT_EQ(FormatInt(-9000), "-9000");
}

// Whole and half values take a shorter road to their text: it must be the general form's own, up to
// the largest such values and past them.
TEST(NumText, FormatFloatOfWholeAndHalfValuesIsTheGeneralForm) {
  // This is the reference result: the library's general form with seven digits, with its small e
  // raised to the E that FormatFloat writes.
  auto general = [](float v) {
    char buf[64];
    std::string s(buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7).ptr);
    if (size_t e = s.find('e'); e != std::string::npos) s[e] = 'E';
    return s;
  };
  std::vector<float> values;
  // Dividing by 2 gives every whole and half value from -500 to 500.
  for (int n = -1000; n <= 1000; ++n) values.push_back(static_cast<float>(n) / 2);
  // At 1e6 a whole number already uses all seven digits, so a half must be rounded away; at 1e7
  // the exponent form begins. From 8388608, which is 2 to the 23rd, a float can no longer hold
  // halves.
  for (float edge : {1e6f, 1e7f, 8388608.f})
    for (int n = -8; n <= 8; ++n)
      for (float sign : {1.f, -1.f}) values.push_back(sign * (edge + static_cast<float>(n) / 2));
  // A fixed start value makes the sequence the same on each run, so a failure can be repeated.
  uint32_t x = 12345;
  for (int i = 0; i < 20000; ++i) {
    x = x * 1103515245u + 12345u;
    // The shift leaves 24 bits, which fit an int32_t, so the subtraction can go negative. The
    // results are whole and half values from -1000000 up to just below 1000000.
    values.push_back(static_cast<float>(static_cast<int32_t>(x >> 8) % 4000000 - 2000000) / 2);
  }
  for (float v : values) {
    if (v == 0) continue;  // zero writes as "0" whatever its sign
    ASSERT_EQ(FormatFloat(v), general(v)) << v;
  }
}

TEST(NumText, RoundTripTextIsShortest) {
  // Here the text has as many digits as it takes to get the same float back: a third needs eight,
  // and 12345678 stays whole where FormatFloat would round it.
  struct Case {
    float v;
    const char* text;
  } cases[] = {
      {0.1f, "0.1"},       {1.f / 3.f, "0.33333334"}, {100000.f, "100000"},
      {1e7f, "1E+07"},     {12345678.f, "12345678"},  {-60.f, "-60"},
      {0.0001f, "0.0001"}, {1e-5f, "1E-05"},          {2.5e-6f, "2.5E-06"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFloatRoundTrip(c.v), c.text);
    // The comparison is exact, since even the neighbouring float would mean the text had lost
    // something.
    EXPECT_EQ(ParseFloat(FormatFloatRoundTrip(c.v)), c.v);
  }
  EXPECT_EQ(FormatDouble(0.1), "0.1");
  // Doubles change to the exponent form at 1E+15, while the fifteen digits on the next line are
  // still written out.
  EXPECT_EQ(FormatDouble(1e15), "1E+15");
  EXPECT_EQ(FormatDouble(123456789012345.0), "123456789012345");
}

// After a hit the search goes on behind the replaced text. In "***x******" the six stars after the
// x are therefore two hits, which gives two line breaks.
TEST(NumText, ReplaceAllGoesLeftToRightWithoutOverlaps) {
  struct Case {
    const char* text;
    const char* from;
    const char* to;
    const char* want;
  } cases[] = {
      {"a\\nb\\n", "\\n", "\n", "a\nb\n"},  // written line breaks become real ones
      {"***x******", "***", "\n", "\nx\n\n"},
      {"****", "***", "-", "-*"},                   // no overlapping hits
      {"{0}{0}", "{0}", "{0}{0}", "{0}{0}{0}{0}"},  // what is put in is not searched again
      {"", "{0}", "x", ""},
      {"plain", "{0}", "x", "plain"},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::ReplaceAll(c.text, c.from, c.to), c.want) << c.text;
}

TEST(NumText, CompositeFormat) {
  EXPECT_EQ(Format("{0} and {1}", 0.1f, 7), "0.1 and 7");
  EXPECT_EQ(Format("{1}{0}{1}", std::string("a"), "b"), "bab");
  EXPECT_EQ(Format("{0}|{1}|{2}", 2.5, true, 'x'), "2.5|True|x");
  // Doubled braces stand for one literal brace, so this reads as {{, then {0}, then }}.
  EXPECT_EQ(Format("{{{0}}}", 3u), "{3}");
  EXPECT_EQ(Format("{0:D2}:{1:D2}", 1, 15), "01:15");
  // The sign does not count toward the three digits.
  EXPECT_EQ(Format("{0:D3}", -5), "-005");
  EXPECT_EQ(Format("U+{0:X4}", 0xe9), "U+00E9");
  // A negative int is written as its 32 bit pattern.
  EXPECT_EQ(Format("{0:x}", -1), "ffffffff");
  // A picture of zeros fixes the number of decimals: 16.66 rounds to 16.7, "0." leaves none, and
  // -0.25 is filled up to three.
  EXPECT_EQ(Format("{0:0.0} ms [{1:0.} fps] // {2:0.000}", 16.66f, 60.02f, -0.25f),
            "16.7 ms [60 fps] // -0.250");
  EXPECT_EQ(Format("{0:F1}", 2.0f), "2.0");
  EXPECT_EQ(Format("{0:F2}", 0.125), "0.13");  // midpoints away from zero
  // A # position is written only when it has a digit to show, so 1.5 does not become 1.50.
  EXPECT_EQ(Format("{0:0.##}", 1.5), "1.5");
  // A positive width pads on the left and a negative one on the right.
  EXPECT_EQ(Format("[{0,4}][{0,-4}]", 7), "[   7][7   ]");
  // With one argument {1} has nothing to refer to. The last text starts with a valid field but is
  // still refused for its open brace.
  for (const char* bad : {"{", "}", "{a}", "{1}", "{0", "{0:D2}x{"}) {
    EXPECT_THROW(Format(bad, 1), FormatError) << bad;
  }
  // D is for whole numbers only; a double is refused even though it could be rounded.
  EXPECT_THROW(Format("{0:D2}", 1.5), FormatError);
}

// Puts a locale with a decimal comma in place (building one with localedef when none is installed).
class CommaLocale : public ::testing::Test {
 protected:
  // setlocale returns null for a locale that is not installed, so the names are tried in turn and
  // the first that works ends the setup.
  void SetUp() override {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8", "de_DE"}) {
      if (std::setlocale(LC_ALL, name)) return;
    }
    std::error_code ec;
    // The process id keeps test processes running at the same time out of each other's folder.
    dir_ = std::filesystem::temp_directory_path(ec) / ("numtext_locale_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_, ec);
    std::string cmd = "localedef -i de_DE -f UTF-8 '" + (dir_ / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) == 0) {
      ::setenv("LOCPATH", dir_.c_str(), 1);
      // The C library looks in LOCPATH for locales, so the variable has to be set before this
      // call.
      if (std::setlocale(LC_ALL, "de_DE.UTF-8")) return;
    }
    // A skip in SetUp keeps the test body from running, so a machine without such a locale reports
    // a skip and not a failure.
    GTEST_SKIP() << "no locale with a decimal comma could be set";
  }
  void TearDown() override {
    // The locale belongs to the whole process, so tests that run later need it put back.
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LOCPATH");
    // The path stays empty when an installed locale was found, and then there is nothing to
    // remove.
    if (!dir_.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(dir_, ec);
    }
  }
  std::filesystem::path dir_;
};

TEST_F(CommaLocale, NumbersStayInvariant) {
  char buf[32];
  // Printing 1.5 with a comma proves that the locale really applies; without this the checks below
  // could pass without testing anything.
  std::snprintf(buf, sizeof buf, "%.1f", 1.5);
  ASSERT_STREQ(buf, "1,5") << "the locale is not in force";
  EXPECT_EQ(ParseFloat("1.5"), 1.5f);
  EXPECT_EQ(ParseDouble("-0.25"), -0.25);
  EXPECT_FALSE(TryParseFloat("1,5").has_value());
  EXPECT_EQ(FormatFloat(12.5f), "12.5");
  EXPECT_EQ(FormatFloatRoundTrip(0.1f), "0.1");
  // 3.25 becomes 3.3 because midpoints round away from zero, and each of the three ways to write a
  // number keeps its point.
  EXPECT_EQ(Format("{0};{1:F2};{2:0.0}", 2.5f, 1.0, 3.25), "2.5;1.00;3.3");
  EXPECT_EQ(FormatInt(1234567), "1234567");
}

}  // namespace
}  // namespace eng
