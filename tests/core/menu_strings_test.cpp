// Option entries of the pause and options menu with the settings' states filled in.
#include <gtest/gtest.h>

#include "tests/core/sheets_fixture.h"

namespace {

class MenuStringsTest : public qmtest::SheetsTest {
 protected:
  void SetUp() override {
    SheetsTest::SetUp();
    // The language is chosen before the reload, which is when the texts are read; the other way
    // round the expected English strings would not be there.
    DB::GAME_LANGUAGE = "ENGLISH";
    DB::ReloadGameData();
  }
};

TEST_F(MenuStringsTest, PlainKeysReturnTheirTextUnformatted) {
  // Only entries with a state are formatted, so the braces of a plain text come back as written.
  EXPECT_EQ(DB::GetMenuString("FORMAT_SAMPLE"), "{0} and {1}");
  EXPECT_EQ(DB::GetMenuString("__OPT_ACCESS_SETPAD"), "Touch layout");  // not in the table
  EXPECT_THROW(DB::GetMenuString("NO_SUCH_KEY"), std::out_of_range);
}

TEST_F(MenuStringsTest, OnOffStates) {
  EXPECT_EQ(DB::GetMenuString("__OPT_ACCESS_FLASHING"), "Reduce flashing: OFF\n");
  S().flashing_disabled = true;
  EXPECT_EQ(DB::GetMenuString("__OPT_ACCESS_FLASHING"), "Reduce flashing: ON\n");
  S().smoothcam_enabled = true;
  EXPECT_EQ(DB::GetMenuString("__OPT_ACCESS_SMOOTHCAM"), "Smooth camera: ON\n");
  // This flag is stored inverted, as "disabled": false shows ON, and setting it to true shows OFF.
  EXPECT_EQ(DB::GetMenuString("__OPT_ACCESS_LIGHTING"), "Lighting effects: ON\n");
  S().DEBUG_OverrideBoolValues(S().TranslateSaveIndex("OPT_LIGHTS_DISABLED"), true);
  EXPECT_EQ(DB::GetMenuString("__OPT_ACCESS_LIGHTING"), "Lighting effects: OFF\n");
  EXPECT_EQ(DB::GetMenuString("__OPT_ACCESS_hegemony"), "Super armour: OFF\n");
  // The entry reads OFF even before the save parameters are set up, but writing to them requires
  // this call first.
  S().initSaveParam();
  S().saveParam()->bHegemony = true;
  EXPECT_EQ(DB::GetMenuString("__OPT_ACCESS_hegemony"), "Super armour: ON\n");
  // The parameters exist now, but only bHegemony was set, so this entry still reads OFF.
  EXPECT_EQ(DB::GetMenuString("__OPT_ACCESS_food"), "Eat at once: OFF\n");
}

TEST_F(MenuStringsTest, GraphicsChoicesMarkTheCurrentSetting) {
  // The four entries work like radio buttons: just the one for the current setting carries the X.
  S()._curr_gfx_setting = SaveFile::GFX_SETTING::VSYNC_OFF_60;
  EXPECT_EQ(DB::GetMenuString("__OPT_ACCESS_GFX1"), "V-sync full rate: [ ]\n");
  EXPECT_EQ(DB::GetMenuString("__OPT_ACCESS_GFX2"), "V-sync half rate: [ ]\n");
  EXPECT_EQ(DB::GetMenuString("__OPT_ACCESS_GFX3"), "60 frames without v-sync: [X]\n");
  EXPECT_EQ(DB::GetMenuString("__OPT_ACCESS_GFX4"), "Unlocked frames: [ ]\n");
}

TEST_F(MenuStringsTest, MovementDisplayAndInteractionMode) {
  // Types 0 to 2 have a name. Type 3 has none, and its template comes back with the placeholders
  // unfilled rather than failing.
  const char* want[] = {"Move control: Fixed stick\n", "Move control: Floating stick\n", "Move control: D-pad\n", "Move control: {0}{1}"};
  for (int t = 0; t < 4; ++t) {
    S().moveButtonDisplayType = t;
    EXPECT_EQ(DB::GetMenuString("__OPT_ACCESS_move"), want[t]) << t;
  }
  // Modes 0 and 1 put a coloured tag before the text, in Chinese even with English chosen; mode 2
  // shows the text alone.
  S().longPressInteractionType = 0;
  EXPECT_EQ(DB::GetMenuString("__OPT_ACCESS_swapMode"), "<#00ff00><长按></color>Sprint mode");
  S().longPressInteractionType = 1;
  EXPECT_EQ(DB::GetMenuString("__OPT_ACCESS_swapMode"), "<#00ff00><切换></color>Sprint mode");
  S().longPressInteractionType = 2;
  EXPECT_EQ(DB::GetMenuString("__OPT_ACCESS_swapMode"), "Sprint mode");
}

TEST_F(MenuStringsTest, ATemplateWithAPlaceholderAboveOneFails) {
  // Replaces the template in the loaded table. Only {0} and {1} receive values, so {2} makes the
  // formatting throw instead of being printed as it stands.
  DB::TRANSLATE_map["__OPT_ACCESS_FLASHING"] = "{0}{2}";
  EXPECT_ANY_THROW(DB::GetMenuString("__OPT_ACCESS_FLASHING"));
}

}  // namespace
