// The pause-menu grid's information text (names, descriptions with their live numbers, the effects
// bar), the definitions' debug lines and the item commands' text formats, on the sample sheets.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/db.h"
#include "tests/app/hud_fixture.h"
#include "ui/item_grid_logic.h"
#include "ui/thing_wheel_logic.h"

namespace apptest {
namespace {

using MT = MenuLogic_MENU_TYPE;

class ItemTextTest : public HudRoomTest {
 protected:
  void SetUp() override {
    HudRoomTest::SetUp();
    grid = E().CreateObject("ItemGrid")->AddComponent<ItemGridLogic>();
  }
  // The effects bar for a commands text, or "(hidden)".
  std::string Bar(const std::optional<std::string>& commands, int held, int limit) {
    grid->_SetItemEffectsBar(commands, held, limit);
    return grid->effects_bar_shown ? grid->effects_bar_text : "(hidden)";
  }
  ItemGridLogic* grid = nullptr;
};

TEST_F(ItemTextTest, TheEffectsBarListsItsPartsInOrder) {
  const struct {
    const char* commands;
    int held, limit;
    const char* bar;
  } cases[] = {
      {"EFFECT,hp,8,st,20;USE_IN_MENU", 3, 5,
       "  <sprite=17>  <sprite=7>8<size=6>HP</size>  <sprite=8>20<size=6>ST</size>  <sprite=6>3/5"},
      // a cook item without effects still shows its bar and the amount held
      {"COOK,218,9,UDLR,5,1,1", 4, 9, "  <sprite=32>  <sprite=6>4/9"},
      // "FREE" drops the amount, even with some held
      {"FREE;USE_IN_MENU;EFFECT,hp,3", 2, 9, "  <sprite=17>  <sprite=7>3<size=6>HP</size>"},
      // a leading "EFFECTS" piece counts (its empty first field is skipped); later pieces overwrite;
      // the random heal shows question marks; decimals with one place
      {"EFFECTS,hp,5,random_hp,0,st_regen,370;TIME,1.5;EFFECT,atk_buff,2.5,treasure,odd", 0, 3,
       "  <sprite=33>370.0<size=6>S</size>  <sprite=34>2.5<size=6>S</size>  <sprite=7>?\?<size=6>HP</size>"
       "  <sprite=9>1.5<size=6>S</size>  <sprite=31>"},
      {"EFFECT,raw_string,Heals a lot;USE_IN_MENU", 2, 3, "Heals a lot"},
      // nothing to show: no cook and no effect, or no commands at all
      {"ACT1,EAT;TIME,2", 1, 3, "(hidden)"},
      {"", 1, 3, "(hidden)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Bar(std::string(c.commands), c.held, c.limit), c.bar) << c.commands;
  EXPECT_EQ(Bar(std::nullopt, 1, 3), "(hidden)");
  // a value that is no number fails loudly
  EXPECT_THROW(Bar(std::string("EFFECT,hp,lots"), 0, 1), std::exception);
  EXPECT_THROW(Bar(std::string("EFFECT,st"), 0, 1), std::exception);
}

TEST_F(ItemTextTest, EffectsTextAndDebugLinesOfADefinition) {
  ItemGridLogic_ItemOrToolDef def;
  const struct {
    const char* commands;
    std::optional<std::string> effects;
  } cases[] = {
      {"EFFECTS,hp,5,st,20;ACT1,EAT", ",hp,5,st,20"},  // seven characters cut, whatever the word
      {"ACT1,EAT;EFFECT,hp,8", "hp,8"},
      {"ACT1,EAT", std::nullopt},
  };
  for (const auto& c : cases) {
    def.commands = c.commands;
    EXPECT_EQ(def.Get_EFFECTs(), c.effects) << c.commands;
  }
  EXPECT_EQ(def.GetPrettyPrint(), "EMPTY ENTRY");
  const ItemGridLogic_ItemOrToolDef& stew = DB::ITEM_DEFS.at(kStew);
  EXPECT_EQ(stew.GetPrettyPrint(),
            "GRAPHIC: 216 / NAME: " + *stew.item_name + " / DESC: " + *stew.flavor_text);
  ItemGridLogic_BadgeDef badge;
  badge.badge_name = "Runner";
  badge.graphic_id = 7;
  EXPECT_EQ(badge.GetPrettyPrint(), "GRAPHIC: 7 / NAME: Runner / DESC: ");
}

TEST_F(ItemTextTest, MissionIdsBecomeNumbers) {
  EXPECT_EQ(ItemGridLogic::GetNumberFromMissionID("MAIN1"), 0);
  EXPECT_EQ(ItemGridLogic::GetNumberFromMissionID("MAIN43"), 42);
  EXPECT_EQ(ItemGridLogic::GetNumberFromMissionID("SUB1"), 43);
  EXPECT_EQ(ItemGridLogic::GetNumberFromMissionID("SUB12"), 54);
  EXPECT_THROW(ItemGridLogic::GetNumberFromMissionID("SUBx"), std::exception);
  EXPECT_THROW(ItemGridLogic::GetNumberFromMissionID("MAIN"), std::exception);
}

TEST_F(ItemTextTest, FormatsPutTheLiveNumberIntoTheText) {
  const std::string two_digits = "Your bag holds {0:D2} things.";
  Save().SLOTS_MAX = 16;
  EXPECT_EQ(ThingWheelLogic::TIDAL_ApplyFormatsToText(two_digits, "FORMAT_GET,SLOTS_MAX"),
            "Your bag holds 16 things.");
  Save().SLOTS_MAX = 8;
  EXPECT_EQ(ThingWheelLogic::TIDAL_ApplyFormatsToText(two_digits, "NO_DISCARD;FORMAT_GET,PLACE_HOLDER"),
            "Your bag holds 08 things.");
  EXPECT_EQ(ThingWheelLogic::TIDAL_ApplyFormatsToText(two_digits, "FORMAT_GET,SLOTS_USED"),
            "Your bag holds 00 things.");

  Save().MarkBool(Save().TranslateSaveIndex("GAME_CLR"), true);
  Save().MarkBool(Save().TranslateSaveIndex("CH_3_OVER"), false);
  EXPECT_EQ(ThingWheelLogic::TIDAL_ApplyFormatsToText("Stars found: {0}***Keep looking.",
                                                      "FORMAT_SUM,GAME_CLR,CH_3_OVER"),
            "Stars found: 1\nKeep looking.");
  // the general integer 10 is the money (the room's pick-up of 42)
  EXPECT_EQ(ThingWheelLogic::TIDAL_ApplyFormatsToText("{0} coins", "FORMAT,10"), "42 coins");
  // a keyword that only begins with FORMAT: the text with its line breaks, no value
  EXPECT_EQ(ThingWheelLogic::TIDAL_ApplyFormatsToText("a***{0}", "FORMAT_OTHER,1"), "a\n{0}");
  // no brace: the text as it is, breaks and all; nothing: nothing
  EXPECT_EQ(ThingWheelLogic::TIDAL_ApplyFormatsToText("a***b", ""), "a***b");
  EXPECT_EQ(ThingWheelLogic::TIDAL_ApplyFormatsToText("", "FORMAT,10"), "");
  EXPECT_EQ(qmtest::MessageOf([] { ThingWheelLogic::TIDAL_ApplyFormatsToText("{0}", "ACT1,EAT"); }),
            "Item Definition that requests a format, but has no FORMAT command!");
}

TEST_F(ItemTextTest, DescriptionsByPage) {
  // an item: its bar from the count under the cursor, its text with line breaks
  const ItemGridLogic_ItemOrToolDef& stew = DB::ITEM_DEFS.at(kStew);
  std::string expected = *stew.flavor_text;
  expected.replace(expected.find("\\n"), 2, "\n");
  EXPECT_EQ(grid->_FetchDescriptionFromDef(MT::Q1_TOOLS_ITEMS, kStew, 3), expected);
  EXPECT_TRUE(grid->effects_bar_shown);
  EXPECT_NE(grid->effects_bar_text.find("<sprite=6>3/5"), std::string::npos);
  // the satchel note shows the live capacity
  EXPECT_EQ(
      grid->_FetchDescriptionFromDef(MT::Q1_TOOLS_ITEMS, 220),
      ThingWheelLogic::TIDAL_ApplyFormatsToText(*DB::ITEM_DEFS.at(220).flavor_text, "FORMAT_GET,SLOTS_MAX"));
  EXPECT_NE(grid->_FetchDescriptionFromDef(MT::Q1_TOOLS_ITEMS, 220).find("22"), std::string::npos);
  EXPECT_FALSE(grid->effects_bar_shown);
  // a badge: its text through its own commands, the bar hidden
  grid->_SetItemEffectsBar(std::string("COOK"), 1, 1);
  DB::BADGE_DEFS.at(4).desc = "Coins: {0}\\nWell done.";
  DB::BADGE_DEFS.at(4).commands = "FORMAT,10";
  EXPECT_EQ(grid->_FetchDescriptionFromDef(MT::Q1_BADGES, 4), "Coins: 42\nWell done.");
  EXPECT_FALSE(grid->effects_bar_shown);
  EXPECT_EQ(grid->_FetchNameFromDef(MT::Q1_BADGES, 4), *DB::BADGE_DEFS.at(4).badge_name);
  // missions and the album
  EXPECT_EQ(grid->_FetchNameFromDef(MT::Q1_MISSIONS, 0), DB::MISSION_DEFS.at(0).mission_name);
  EXPECT_EQ(grid->_FetchDescriptionFromDef(MT::Q1_MISSIONS, 0), DB::MISSION_DEFS.at(0).mission_desc);
  EXPECT_EQ(grid->_FetchNameFromDef(MT::Q1_ALBUM, 0), "");
  EXPECT_EQ(grid->_FetchDescriptionFromDef(MT::Q1_ALBUM, 0), "");
  EXPECT_THROW(grid->_FetchNameFromDef(MT::Q1_TOOLS_ITEMS, 100000), std::out_of_range);

  // the grid's text: the language's name prefix and suffix around the name, then the description
  grid->text = E().CreateObject("GridText")->AddComponent<eng::RichText>();
  grid->_ShowInformationText(MT::Q1_TOOLS_ITEMS, kStew, 0);
  EXPECT_EQ(grid->text->text(),
            DB::LANG_item_name_prefix + *stew.item_name + DB::LANG_item_name_suffix + expected);
}

}  // namespace
}  // namespace apptest
