// The pause menu's command list in the HUD demo room: the entries a thing's commands give on each
// page, the display text, moving, touches and the photo commands.
#include <string>
#include <vector>

#include "core/db.h"
#include "core/save_file.h"
#include "player/vizu_logic_one.h"
#include "tests/app/pause_menu_fixture.h"

namespace apptest {
namespace {

using ITEM_CLASS = ItemGridLogic_ITEM_CLASS;

class SubCommandsTest : public PauseMenuTest {
 protected:
  ItemGridLogic_ItemOrToolDef Def(ITEM_CLASS cls, const std::string& commands) {
    ItemGridLogic_ItemOrToolDef d;
    d.graphic_id = 1;
    d.item_name = "thing";
    d.classification = cls;
    d.commands = commands;
    d.hold_limit = 9;
    return d;
  }
  std::vector<std::string> Entries() const {
    const SubCommandsLogic& l = *QM2::sub_commands;
    return {l._commands_instructions.begin(), l._commands_instructions.begin() + l._command_list_size};
  }
  std::vector<std::string> Shown() const {
    const SubCommandsLogic& l = *QM2::sub_commands;
    return {l._commands_to_display.begin(), l._commands_to_display.begin() + l._command_list_size};
  }
  VizuLogicOne& Vizu() { return *dynamic_cast<VizuLogicOne*>(QM2::vizu_script); }
  void SetCount(int slot, int count) {
    Save().FetchData(MT::Q12_ITEM_COUNTS, true)[static_cast<size_t>(slot)] = count;
  }
};

TEST_F(SubCommandsTest, TheEntriesFollowThePageTheCommandsAndTheStack) {
  OpenMenu();
  using V = std::vector<std::string>;
  const struct {
    const char* what;
    ITEM_CLASS cls;
    const char* commands;
    int count;
    bool instant_eat;
    V want;
  } cases[] = {
      {"one item", ITEM_CLASS::ITEM, "ACT1,EAT", 1, false, {"EQUIP", "GROUP", "DISCARD", "CANCEL"}},
      {"instant eat", ITEM_CLASS::ITEM, "ACT1,EAT", 1, true, {"EQUIP", "EAT", "GROUP", "DISCARD", "CANCEL"}},
      {"a stack",
       ITEM_CLASS::ITEM,
       "ACT1,EAT",
       3,
       false,
       {"EQUIP", "SPLIT_ITEM", "GROUP", "DISCARD", "CANCEL"}},
      {"drink in menu",
       ITEM_CLASS::ITEM,
       "USE_IN_MENU;ACT1,DRINK",
       1,
       true,
       {"EQUIP", "EAT", "GROUP", "DISCARD", "CANCEL"}},
      {"free stack", ITEM_CLASS::ITEM, "ACT1,EAT;FREE", 4, false, {"EQUIP", "GROUP", "DISCARD", "CANCEL"}},
      {"kept", ITEM_CLASS::ITEM, "ACT1,EAT;NO_DISCARD", 4, false, {"EQUIP", "CANCEL"}},
      {"talking", ITEM_CLASS::ITEM, "TALK_VUDE;NO_DISCARD", 1, false, {"EQUIP", "TALK_VUDE", "CANCEL"}},
      {"a tool", ITEM_CLASS::TOOL, "ACT1,SWING;ACT2,WEAR_BAT,2", 1, false, {"EQUIP", "WEAR_BAT,2", "CANCEL"}},
      {"twice the same",
       ITEM_CLASS::TOOL,
       "ACT1,EXTINGUISH_LIGHT;ACT2,EXTINGUISH_LIGHT",
       1,
       false,
       {"EQUIP", "EXTINGUISH_LIGHT", "CANCEL"}},
  };
  for (const auto& c : cases) {
    SetCount(0, c.count);
    Vizu().ACCESS_INSTANT_EAT = c.instant_eat;
    List().TIDAL_BuildSubCommandsList(Def(c.cls, c.commands), 0);
    EXPECT_EQ(Entries(), c.want) << c.what;
  }
  // the drink shows as a drink ("DRINK" in the sheets) and runs "EAT" when the menu's own use is
  // absent
  Vizu().ACCESS_INSTANT_EAT = true;
  List().TIDAL_BuildSubCommandsList(Def(ITEM_CLASS::ITEM, "ACT1,DRINK"), 0);
  EXPECT_EQ(Entries(), (V{"EQUIP", "EAT", "GROUP", "DISCARD", "CANCEL"}));
  EXPECT_EQ(Shown()[1], DB::_Translate("DRINK"));
  Vizu().ACCESS_INSTANT_EAT = false;

  // on the status page there is no EQUIP and a status thing is never split or discarded
  Press(Key::LeftControl);
  Seconds(0.4f);
  ASSERT_EQ(Menu().CurrentMenuType(), MT::Q1_STATUS);
  List().TIDAL_BuildSubCommandsList(Def(ITEM_CLASS::STATUS, "ACT1,WEAR_BAT"), 0);
  EXPECT_EQ(Entries(), (V{"WEAR_BAT", "CANCEL"}));
}

// Each entry shows its command word in the game's language, read from the language sheets when the
// list is built: a thing's list and a photo's.
TEST_F(SubCommandsTest, TheCommandWordsAreTheGamesLanguages) {
  OpenMenu();
  using V = std::vector<std::string>;
  const struct {
    const char* language;
    V thing, photo;
  } cases[] = {
      {"ENGLISH",
       {"Equip", "Eat", "Split", "Move", "Discard", "Cancel"},
       {"View", "Unlock", "Delete", "Cancel"}},
      {"CHINESE", {"装备", "吃", "拆分", "移动", "丢弃", "取消"}, {"查看", "解锁", "删除", "取消"}},
  };
  SetCount(0, 4);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    DB::GAME_LANGUAGE = c.language;
    QM2::director->ChangeLang();
    List().TIDAL_BuildSubCommandsList(Def(ITEM_CLASS::ITEM, "USE_IN_MENU;ACT1,EAT"), 0);
    EXPECT_EQ(Shown(), c.thing);
    EXPECT_EQ(Entries(), (V{"EQUIP", "EAT", "SPLIT_ITEM", "GROUP", "DISCARD", "CANCEL"}));
    for (const std::string& word : c.thing)
      EXPECT_NE(List()._GetSubCmdDisplayString().find(word + "</link>"), std::string::npos) << word;
    List().selectItemIndex = 0;
    List().BuildAlbumSubCommands();
    EXPECT_EQ(Shown(), c.photo);
  }
}

TEST_F(SubCommandsTest, OpeningBumpsWithoutCommandsAndTheTextColoursTheSelection) {
  OpenMenu();
  qmtest::ClearSfxPlays();
  List().HandleConfirmPress({0, 0, 0}, Def(ITEM_CLASS::ITEM, ""), 0);
  EXPECT_FALSE(List().IsActive());
  EXPECT_EQ(MenuSounds(), std::vector<int>{123});
  SetCount(0, 1);
  List().HandleConfirmPress({1, 2, 0}, Def(ITEM_CLASS::ITEM, "ACT1,EAT"), 0);
  ASSERT_TRUE(List().IsActive());
  EXPECT_EQ(List()._command_selected_index, 0);
  const std::string text = List()._GetSubCmdDisplayString();
  EXPECT_EQ(text.substr(0, DB::LANG_subcommand_prefix.size()), DB::LANG_subcommand_prefix);
  EXPECT_NE(text.find("<#ffffff><link=\"0\">"), std::string::npos) << text;
  EXPECT_NE(text.find("\n<#283258><link=\"3\">"), std::string::npos) << text;
  // up from the first entry selects the last; down from the last the first
  qmtest::ClearSfxPlays();
  List().MoveCursor(DIRECTION::UP);
  EXPECT_EQ(List()._command_selected_index, 3);
  List().MoveCursor(DIRECTION::DOWN);
  EXPECT_EQ(List()._command_selected_index, 0);
  List().MoveCursor(DIRECTION::LEFT);
  EXPECT_EQ(List()._command_selected_index, 0);
  EXPECT_EQ(MenuSounds(), (std::vector<int>{124, 124}));
  // the list opened one unit right of the cursor and grows to full size on real time
  EXPECT_NEAR(List().transform().position().x, 2.f, 1e-4f);
  Seconds(0.2f);
  EXPECT_NEAR(List().transform().localScale().x, 1.f, 1e-4f);
  // cancel closes it (123), and it is parked out of view soon after
  List().HandleCancelPress();
  EXPECT_FALSE(List().IsActive());
  Seconds(0.1f);
  EXPECT_EQ(List().transform().localPosition(), (eng::Vec3{50, 50, 0}));
}

TEST_F(SubCommandsTest, TwoTouchesWithinTheirLockExecuteOnce) {
  OpenMenu();
  SetCount(0, 1);
  List().HandleConfirmPress({0, 0, 0}, Def(ITEM_CLASS::ITEM, "ACT1,EAT"), 0);
  ASSERT_TRUE(List().IsActive());
  qmtest::ClearSfxPlays();
  List().OnPointerRichTextClick(3, 3);  // CANCEL
  List().OnPointerRichTextClick(0, 0);  // EQUIP, ignored
  EXPECT_EQ(List()._command_selected_index, 3);
  Seconds(0.1f);
  EXPECT_TRUE(List().IsActive());  // the touch waits 0.2 s before it runs
  Seconds(0.15f);
  EXPECT_FALSE(List().IsActive());
  EXPECT_EQ(MenuSounds(), (std::vector<int>{124, 123}));
  EXPECT_TRUE(List().ClickLock());
  Seconds(0.25f);
  EXPECT_FALSE(List().ClickLock());
}

TEST_F(SubCommandsTest, AnActionWithALevelDoesWhatItShows) {
  OpenMenu();
  Press(Key::LeftControl);
  Seconds(0.4f);
  // "EXTINGUISH_LIGHT,1" runs the player's command, and the list stays open
  List().HandleConfirmPress({0, 0, 0}, Def(ITEM_CLASS::STATUS, "ACT1,EXTINGUISH_LIGHT,1"), 0);
  ASSERT_TRUE(List().IsActive());
  ASSERT_EQ(Entries(), (std::vector<std::string>{"EXTINGUISH_LIGHT,1", "CANCEL"}));
  List().TIDAL_ExecuteSubCommand();
  EXPECT_TRUE(List().IsActive());
  EXPECT_EQ(List()._command_selected_index, 0);
  // an instruction of no known word does nothing
  List()._commands_instructions[0] = "SOMETHING";
  List().TIDAL_ExecuteSubCommand();
  EXPECT_TRUE(List().IsActive());
}

}  // namespace
}  // namespace apptest
