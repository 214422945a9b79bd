// The dialogue demo room and the sample lines: walking onto the trigger starts the guide's
// conversation (a named speaker, inline tags, a choice, a walk), which hands control back at its
// end; every sample chain plays to its end in both languages.
#include <gtest/gtest.h>

#include <string>

#include "core/db.h"
#include "effects/sound_generator.h"
#include "engine/input/input.h"
#include "port/manager/test_mgr.h"
#include "tests/app/director_fixture.h"

namespace apptest {
namespace {

class DemoDialogueTest : public DirectorSceneTest {
 protected:
  void OpenRoom() override {
    ASSERT_TRUE(Open("demo_room_05")) << AllErrors();
    ASSERT_EQ(QM2::director->name_transform_map.count("demo_guide"), 1u);
    guide = QM2::director->name_transform_map.at("demo_guide");
  }

  eng::Transform* guide = nullptr;
};

TEST_F(DemoDialogueTest, TheGuidesConversationPlaysInTheRoomAndReturnsControl) {
  DB::GAME_LANGUAGE = "ENGLISH";
  DB::ReloadGameData();
  // The hero stands at the arrival door (column 3, on the floor whose top is at 107.5).
  QM2::vizu_script->GetTransform()->SetPosition({3, 108.5f, 0});
  Steps(20);
  ASSERT_FALSE(director->is_directing);
  TestMgr::bHandleMode = true;
  eng::InputDevices& dev = E().Service<eng::Input>().devices();
  dev.PressKey(eng::Key::D);
  for (int i = 0; i < 200 && !director->is_directing; ++i) Steps(1);
  dev.ReleaseKey(eng::Key::D);
  ASSERT_TRUE(director->is_directing) << AllErrors();
  ASSERT_NE(director->curr_dialoguer, nullptr);
  EXPECT_EQ(director->curr_dialoguer->owner_transform, guide);
  // The speaker's name and the colour stay for the renderer; the flow-control tags are taken out
  // and act while the text reveals: the sound tag plays as "lit" is said.
  EXPECT_EQ(Shown().find("<*"), std::string::npos) << Shown();
  EXPECT_NE(Shown().find("- Guide -"), std::string::npos) << Shown();
  EXPECT_NE(Shown().find("<#ffcc00>lamp</color>"), std::string::npos) << Shown();
  const int before = Plays(96);
  for (int i = 0; i < 400 && !director->_CurrDialoguerIsFinished(); ++i) Steps(1);
  EXPECT_EQ(Plays(96), before + 1);
  Press(&IControlAdapter::CONFIRM_PRESSED);
  ASSERT_TRUE(director->_in_CHOICE_mode) << AllErrors();
  RevealAll();
  Press(&IControlAdapter::CONFIRM_PRESSED);  // "Yes, let's walk"
  Frames(45, 1.f / 60);
  EXPECT_NE(Shown().find("Follow me."), std::string::npos) << Shown();
  ASSERT_TRUE(ConfirmToTheEnd()) << AllErrors();
  EXPECT_NEAR(guide->position().x, 14, 0.01f);
  EXPECT_EQ(director->curr_dialoguer, nullptr);
  EXPECT_EQ(AllErrors(), "");
}

TEST_F(DemoDialogueTest, EverySampleChainPlaysToItsEndInBothLanguages) {
  // The walks of the chains take the hero over the room's trigger, which would start the guide's
  // conversation anew: the trigger is put away.
  ASSERT_EQ(director->name_transform_map.count("demo_talk_trigger"), 1u);
  director->name_transform_map.at("demo_talk_trigger")->object()->SetActive(false);
  for (const char* language : {"ENGLISH", "CHINESE"}) {
    DB::GAME_LANGUAGE = language;
    DB::ReloadGameData();
    for (const char* id : {"demo_talk", "sample_child", "sample_on_done", "sample_actions", "sample_jumps",
                           "sample_text", "sample_scene"}) {
      eng::Log::ClearRecent();
      director->StartCommand(DB::GetLine(id), guide, true);
      EXPECT_TRUE(ConfirmToTheEnd()) << language << " " << id;
      Steps(150);  // what runs beside the line (tails, timed bubbles) ends too
      EXPECT_EQ(director->curr_dialoguer, nullptr) << language << " " << id;
      EXPECT_EQ(AllErrors(), "") << language << " " << id;
    }
  }
}

}  // namespace
}  // namespace apptest
