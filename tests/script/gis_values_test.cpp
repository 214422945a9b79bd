// The script's value parsers: positions, integers, floats, integer lists and colours.
#include "script/values/gis_values.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/core/numtext.h"
#include "tests/support/engine_fixture.h"

namespace {

// Sets the name lookup back to none after each test. It is shared by the whole program, so a
// lookup set by one test would otherwise answer in the next.
class GisValuesTest : public qmtest::EngineTest {
 protected:
  void TearDown() override {
    gis::SetNamePositionLookup(nullptr);
    qmtest::EngineTest::TearDown();
  }
};

using qmtest::MessageOf;

TEST_F(GisValuesTest, VectorForms) {
  // tmx counts y downwards from the top: the result is 127 - y, with z at 0. So 16 becomes 127 -
  // 16 = 111.
  EXPECT_EQ(gis::ParseVec("tmx(0/0)"), eng::Vec3(0, 127, 0));
  EXPECT_EQ(gis::ParseVec("tmx(8/16)"), eng::Vec3(8, 111, 0));
  EXPECT_EQ(gis::ParseVec("tmx(8/16/99)"), eng::Vec3(8, 111, 0));  // numbers after the second are ignored
  EXPECT_EQ(gis::ParseVec("vec3(1/2/3)"), eng::Vec3(1, 2, 3));
  EXPECT_EQ(gis::ParseVec("vec3(-1.5/0.25/0)"), eng::Vec3(-1.5f, 0.25f, 0));
  // vec3 insists on its three numbers, with a message of its own; tmx with too few fails further
  // down as an out_of_range error.
  EXPECT_EQ(MessageOf([] { gis::ParseVec("vec3(1/2)"); }),
            "GI_ParseVec expected 3 numbers to be specified for data of type 'vec3'");
  EXPECT_EQ(MessageOf([] { gis::ParseVec("8/16"); }),
            "GI_ParseVec received a bad input string. Check your Commas? 8/16");
  EXPECT_THROW(gis::ParseVec("tmx(8)"), std::out_of_range);
  EXPECT_THROW(gis::ParseVec("tmx(a/1)"), eng::FormatError);
}

TEST_F(GisValuesTest, NamedPositionsUseTheLookupAndAddAnOffset) {
  // Stands in for the director's name map and throws on an unknown name. ParseVec lets that
  // exception through to its caller.
  gis::SetNamePositionLookup([](std::string_view name) {
    if (name == "vizu") return eng::Vec3(10, 20, 0);
    throw std::out_of_range("The given key '" + std::string(name) + "' was not present in the dictionary.");
  });
  EXPECT_EQ(gis::ParseVec("name(vizu)"), eng::Vec3(10, 20, 0));
  EXPECT_EQ(gis::ParseVec("name(vizu)+vec3(0/2/0)"), eng::Vec3(10, 22, 0));
  // The offset is read by the same rules as a position: tmx(1/127) is (1, 0, 0), which moves (10,
  // 20, 0) to (11, 20, 0).
  EXPECT_EQ(gis::ParseVec("name(vizu)+tmx(1/127)"), eng::Vec3(11, 20, 0));
  EXPECT_THROW(gis::ParseVec("name(nobody)"), std::out_of_range);
  gis::SetNamePositionLookup(nullptr);
  // With no lookup set, a name fails with the same type of exception as an unknown one.
  EXPECT_THROW(gis::ParseVec("name(vizu)"), std::out_of_range);
}

TEST_F(GisValuesTest, IntegersAndRandomForms) {
  EXPECT_EQ(gis::ParseInt("42"), 42);
  EXPECT_EQ(gis::ParseInt("-7"), -7);
  // Repeated because the results are random; equal ends or a single choice must give the same
  // number each time.
  for (int k = 0; k < 20; ++k) {
    EXPECT_EQ(gis::ParseInt("int_range(3/3)"), 3);
    EXPECT_EQ(gis::ParseInt("int_rand(7)"), 7);
    int r = gis::ParseInt("int_range(1/6)");
    EXPECT_GE(r, 1);
    EXPECT_LE(r, 6);
    // int_rand picks one of the listed numbers and nothing between them, so 3 would be wrong here.
    int pick = gis::ParseInt("int_rand(2/4/8)");
    EXPECT_TRUE(pick == 2 || pick == 4 || pick == 8) << pick;
  }
  // This text gets the parser's own message, while "1.5" and "abc" fail as numbers with a
  // FormatError.
  EXPECT_EQ(MessageOf([] { gis::ParseInt("i_dont_know"); }), "GI_ParseInt received a bad input string: i_dont_know");
  EXPECT_THROW(gis::ParseInt("1.5"), eng::FormatError);
  EXPECT_THROW(gis::ParseInt("abc"), eng::FormatError);
}

TEST_F(GisValuesTest, FloatsAndRandomForms) {
  EXPECT_FLOAT_EQ(gis::ParseFloat("0.25"), 0.25f);
  for (int k = 0; k < 20; ++k) {
    float f = gis::ParseFloat("float_range(0.5/1.5)");
    EXPECT_GE(f, 0.5f);
    EXPECT_LE(f, 1.5f);
    float g = gis::ParseFloat("float_rand(0.5/1/2)");
    // 0.5, 1 and 2 have exact binary forms, so plain equality is reliable here.
    EXPECT_TRUE(g == 0.5f || g == 1.f || g == 2.f) << g;
  }
  EXPECT_EQ(MessageOf([] { gis::ParseFloat("fast"); }), "GI_ParseFloat received a bad input string: fast");
  // A comma is not accepted as the decimal point.
  EXPECT_THROW(gis::ParseFloat("1,5"), eng::FormatError);
}

TEST_F(GisValuesTest, IntegerLists) {
  EXPECT_EQ(gis::ParseIntList("int_list(3/4/5)"), (std::vector<int>{3, 4, 5}));
  // A first number larger than the second makes the list count down.
  EXPECT_EQ(gis::ParseIntList("int_list_range(5/3)"), (std::vector<int>{5, 4, 3}));
  EXPECT_EQ(gis::ParseIntList("int_list_range(1/3)"), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(gis::ParseIntList("int_list_range(2/2)"), (std::vector<int>{2}));
  EXPECT_EQ(MessageOf([] { gis::ParseIntList("intlist(1/2)"); }),
            "Incorrect 'int_list' format received. Are you missing an underbar? : intlist(1/2)");
  EXPECT_THROW(gis::ParseIntList("int_list(1/x)"), eng::FormatError);
  // Both lists end on the last value an int can hold, so building them must stop there without
  // stepping past it, which would overflow.
  EXPECT_EQ(gis::ParseIntList("int_list_range(2147483646/2147483647)"),
            (std::vector<int>{2147483646, 2147483647}));
  EXPECT_EQ(gis::ParseIntList("int_list_range(-2147483647/-2147483648)"),
            (std::vector<int>{-2147483647, INT_MIN}));
}

// A built list has a bound, checked before anything is built; a list read for membership has none.
TEST_F(GisValuesTest, IntegerListsLongerThanTheirBoundAreRefused) {
  // The bound itself is still allowed; 0 to 65536 holds one entry more and is refused below.
  EXPECT_EQ(gis::ParseIntList("int_list_range(1/65536)").size(), 65536u);
  EXPECT_EQ(MessageOf([] { gis::ParseIntList("int_list_range(0/600000000)"); }),
            "An 'int_list' may hold at most 65536 entries; this one holds 600000001. Culprit: "
            "int_list_range(0/600000000)");
  // This range has 2^32 entries, a count that does not fit in 32 bits, so the bound has to be
  // checked in a wider type.
  EXPECT_THROW(gis::ParseIntList("int_list_range(2147483647/-2147483648)"), gis::ParseError);
  EXPECT_THROW(gis::ParseIntList("int_list_range(0/65536)"), gis::ParseError);
  // A caller may pass a bound of its own, and it applies to written-out lists too.
  EXPECT_THAT(MessageOf([] { gis::ParseIntList("int_list(1/2/3/4)", 3); }),
              ::testing::HasSubstr("at most 3 entries; this one holds 4. Culprit: int_list(1/2/3/4)"));

  // IntList answers from the ends of the range without building it, so the full span of int is
  // allowed: 2147483647 + 2147483648 + 1 = 4294967296.
  const gis::IntList all = gis::IntList::Parse("int_list_range(2147483647/-2147483648)");
  EXPECT_EQ(all.size(), 4294967296u);
  EXPECT_TRUE(all.Contains(INT_MIN) && all.Contains(0) && all.Contains(INT_MAX));
  const gis::IntList some = gis::IntList::Parse("int_list(7/3)");
  EXPECT_TRUE(some.Contains(3));
  // A plain int_list holds just the numbers written, so 5 is not in it although it lies between 3
  // and 7.
  EXPECT_FALSE(some.Contains(5));
}

TEST_F(GisValuesTest, Colours) {
  // "H" is followed by hex digits, two for each channel: 88 is 136. Without a "-" the alpha is 1.
  EXPECT_EQ(gis::ParseColor("Hff8800"), eng::Color(1.f, 136 / 255.f, 0.f, 1.f));
  // The alpha is cut to a step of 1/255: 0.5 x 255 = 127.5 gives 127.
  EXPECT_EQ(gis::ParseColor("Hff8800-0.5"), eng::Color(1.f, 136 / 255.f, 0.f, 127 / 255.f));
  EXPECT_EQ(gis::ParseColor("Cred-0.5"), eng::Color(1.f, 0.f, 0.f, 127 / 255.f));
  // The named colours are fixed shades and not always pure ones: green here is 3cb878.
  EXPECT_EQ(gis::ParseColor("Cgreen"), eng::Color(0x3c / 255.f, 0xb8 / 255.f, 0x78 / 255.f, 1.f));
  EXPECT_EQ(gis::ParseColor("Corange-1"), eng::Color(0xf7 / 255.f, 0x94 / 255.f, 0x1d / 255.f, 1.f));
  EXPECT_THROW(gis::ParseColor("Hzz8800"), eng::FormatError);
  // The culprit is quoted without its alpha, so the name is what was rejected.
  EXPECT_EQ(MessageOf([] { gis::ParseColor("Cblue-0.5"); }),
            "A GIS 'Color Format' argument requested an unrecognized color. Culprit: Cblue");
  EXPECT_EQ(MessageOf([] { gis::ParseColor("ff0000"); }),
            "A GIS 'Color Format' was incorrectly specified. Must start with 'H' or 'C'. Culprit: ff0000");
  // An alpha outside [0, 1] is held at its end; one that is no finite number fails naming the text.
  EXPECT_EQ(gis::ParseColor("Cred-1e20"), eng::Color(1.f, 0.f, 0.f, 1.f));
  EXPECT_EQ(gis::ParseColor("Hff8800-1.5"), eng::Color(1.f, 136 / 255.f, 0.f, 1.f));
  // The first "-" parts the alpha from the colour and the second is its sign, so the alpha is -3
  // and is held at 0.
  EXPECT_EQ(gis::ParseColor("Cred--3"), eng::Color(1.f, 0.f, 0.f, 0.f));
  for (const char* colour : {"Cred-inf", "Cred-nan", "Hff8800--inf"})
    EXPECT_EQ(MessageOf([&] { gis::ParseColor(colour); }),
              std::string("A GIS 'Color Format' alpha must be a finite number. Culprit: ") + colour);
}

}  // namespace
