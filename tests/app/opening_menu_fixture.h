#pragma once
// The main scene with the title room "game_start" built as the game starts it: the opening menu
// placed by the room and initialised by the level builder. Helpers press the on-screen pad (the
// menu's input while it runs), touch boxes as a finger would, write save slots and walk the login.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/main_scene.h"
#include "core/db.h"
#include "core/qm2.h"
#include "core/save_data_handler.h"
#include "core/save_file.h"
#include "core/settings_text.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/touch_button.h"
#include "player/control_adapter.h"
#include "port/dialog_manager.h"
#include "port/privacy_policy_check_button.h"
#include "port/toast_utils.h"
#include "port/tv_hud_logic.h"
#include "port/virtual_controller.h"
#include "publisher/kvsdk_manager.h"
#include "publisher/publisher_settings.h"
#include "script/director_logic.h"
#include "tests/app/room_play.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"
#include "tests/support/sfx_record.h"
#include "ui/menu_choice_logic.h"
#include "ui/opening_menu_logic.h"

namespace openingtest {

using STATE = OpeningMenuLogic::STATE;

class OpeningMenuTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    qmtest::ResetHub();
    apptest::ResetTitleStatics();
    E().prefs().DeleteAll();
    E().screen().SetSize(1920, 1080);
    BeforeScene();
    qm::BuildMainScene(E());
    app::ShowDevPanels(E(), false);  // the title as a player sees it
    director = QM2::director;
    ASSERT_NE(director, nullptr);
    control = dynamic_cast<ControlAdapter*>(director->control);
    ASSERT_TRUE(E().RunUntil([this] { return (menu = director->current_opening_menu) != nullptr; }, 600))
        << qmtest::RecentErrors();
    ASSERT_TRUE(control && control->vc);  // made when the input snapshot starts
    // Slots a test writes belong to the account the SDK's desktop substitute logs in with.
    if (KVSDKManager* m = KVSDKManager::Existing()) m->user_id = PublisherSettings::Get().local_uid;
    ASSERT_TRUE(E().RunUntil([this] { return menu->state == STATE::GAME_TITLE_START; }, 120));
  }
  void TearDown() override {
    apptest::ResetTitleStatics();
    qmtest::ResetHub();
    EngineTest::TearDown();
  }
  // Runs before the scene is built (prefs a test wants at the start).
  virtual void BeforeScene() {}

  // ---- input ----
  VirtualButton* Pad(KeyRole role) { return control->vc->GetVirtualButton(role); }
  // One tap of an on-screen button: down for a frame, then up for a frame.
  void Tap(KeyRole role) {
    Pad(role)->OnPointerDown();
    Frames(1);
    Pad(role)->OnPointerUp();
    Frames(1);
  }
  void Confirm() { Tap(KeyRole::CONFIRM); }
  void Cancel() { Tap(KeyRole::CANCEL); }
  // A finger on box i (its touch button's button-down event).
  void Touch(int i) {
    eng::TouchButton* b = Box(i)->Button;
    ASSERT_NE(b, nullptr);
    b->onButtonDown.Invoke(*b, eng::TouchHit{});
  }

  // ---- the menu ----
  MenuChoiceLogic* Box(int i) const { return menu->menu_choices[static_cast<size_t>(i)]; }
  std::string Label(int i) const { return Box(i)->_text ? Box(i)->_text->text() : std::string(); }
  std::shared_ptr<const eng::Sprite> HudSprite(int n) const { return QM2::sprite_lib->hud_sprites[static_cast<size_t>(n)]; }
  std::shared_ptr<const eng::Sprite> BoxSprite(int i) const { return Box(i)->_box_sprite->sprite(); }
  bool RunUntilState(STATE s, int frames = 600) {
    return E().RunUntil([this, s] { return menu->state == s; }, frames);
  }
  bool Played(const std::string& uncommon) const {
    for (const qmtest::SfxPlay& p : qmtest::SfxPlays())
      if (!p.common && p.name == uncommon) return true;
    return false;
  }
  bool PlayedCommon(int slot) const {
    for (const qmtest::SfxPlay& p : qmtest::SfxPlays())
      if (p.common && p.slot == slot) return true;
    return false;
  }
  int CommonPlays(int slot) const {
    int n = 0;
    for (const qmtest::SfxPlay& p : qmtest::SfxPlays()) n += p.common && p.slot == slot;
    return n;
  }

  // ---- save slots ----
  // A new game's text with some fields replaced (field number -> text).
  std::string SlotText(const std::map<int, std::string>& fields) const {
    std::vector<std::string> f = qm::SplitText(QM2::save_file->_NS_CreateEmptySaveString(false), ',');
    for (const auto& [i, v] : fields) f.at(static_cast<size_t>(i)) = v;
    std::string out;
    for (size_t i = 0; i < f.size(); ++i) out += (i ? "," : "") + f[i];
    return out;
  }
  // The three sample slots: a new game, a cleared game, and a slot with money and gems.
  std::string NewGameText() const { return SlotText({}); }
  std::string ClearedGameText() const {
    std::string bools = qm::SplitText(NewGameText(), ',').at(278);
    bools[2] = '1';
    return SlotText({{0, "q1_panselo_village_01"}, {1, "3725"}, {278, bools}});
  }
  std::string MoneyAndGemsText() const {
    return SlotText({{0, "q1_forest_path_02"}, {1, "61"}, {3, "27"}, {4, "33"}, {9, "56"}, {11, "1234"}});
  }
  void WriteSlot(int slot, const std::string& text) {
    QM2::save_data_handler->save(text, "file_" + std::to_string(slot));
  }

  // ---- login and the way to file select ----
  void CheckConsent() { menu->privacyPolicyCheckButton->SetChecked(true); }
  // Ticks the consent box and logs in (the local login answers at once).
  void LogIn() {
    CheckConsent();
    menu->DoLogin();
    ASSERT_TRUE(KVSDKManager::IsLoginFinish);
  }
  void ToFileSelect() {
    LogIn();
    Frames(30);
    Confirm();
    ASSERT_EQ(menu->state, STATE::FILE_SELECT_1);
    Frames(30);
  }

  // From file select with the cursor on the options box, by keys: E opens the title's options page
  // and Backspace runs its last line, which asks whether to leave the game.
  void AskQuitFromTheOptionsPage() {
    Press(eng::Key::E);
    ASSERT_TRUE(RunUntilState(STATE::OP_OPTIONS_SETTINGS));
    Frames(10);
    Press(eng::Key::Backspace);
    Frames(2);
    ASSERT_TRUE(QM2::tv_hud->_confirm_dialog->activeInHierarchy());
    ASSERT_EQ(QM2::tv_hud->confirm_question->text(), "是否退出游戏");
  }

  DirectorLogic* director = nullptr;
  ControlAdapter* control = nullptr;
  OpeningMenuLogic* menu = nullptr;
};

}  // namespace openingtest
