// The end credits in the credits demo room: automatic play through the sheet to its END_FILE row, the
// slides' timing and kept titles, the picture places and the completion caption, the skip, and the
// sheet's errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/db.h"
#include "engine/render/renderer.h"
#include "engine/ui/rich_text.h"
#include "player/control_adapter.h"
#include "port/virtual_controller.h"
#include "script/director_logic.h"
#include "tests/app/notices_room_fixture.h"
#include "ui/end_credits_logic.h"

namespace apptest {
namespace {

class EndCreditsTest : public NoticesRoomTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Open("demo_credits");
    auto live = E().pools().Live("EndCredits");
    ASSERT_EQ(live.size(), 1u);
    credits = live[0]->GetComponent<EndCreditsLogic>();
  }
  bool Ended() { return E().pools().IsRecycled(credits->object()); }
  VirtualController& Vc() { return *QM2::director->control->vc; }
  // Frames until a slide is built (the title row index moves), at most `limit` seconds.
  float UntilNextSlide(float limit = 10.f) {
    const int at = credits->_data_curr_index;
    int frames = 0;
    while (credits->_data_curr_index == at && !Ended() && frames < limit * 60) {
      Frames(1);
      ++frames;
    }
    return static_cast<float>(frames) / 60.f;
  }
  // Rows for a script-stepped slide: a title row and its rows, then the END_FILE row.
  void UseRows(std::vector<CSVRow> rows) {
    rows.push_back({{"left", "TITLE:End:"}, {"mid", "END_FILE"}, {"right", ""}});
    credits->data = std::move(rows);
    credits->_data_curr_index = 0;
  }
  static CSVRow Row(const char* left, const char* mid, const char* right) {
    return {{"left", left}, {"mid", mid}, {"right", right}};
  }
  EndCreditsLogic* credits = nullptr;
};

TEST_F(EndCreditsTest, AutomaticPlayRunsTheSheetToItsEndAndSavesTheGameAsCleared) {
  EXPECT_TRUE(credits->enabled());  // the arrival's "auto_play"
  Frames(2);
  EXPECT_EQ(Vc().controller_layout, ControllerLayout::CreditSkip);
  EXPECT_EQ(credits->text_title->text(), "<#ffff00>Quillmere\nthe journey ends</color>");
  EXPECT_FLOAT_EQ(credits->_NEXT_SLIDE_TIME, 5.5f);  // "right" 2
  // the first slide stays 5.5 s (counted from its build), then 0.76 s between slides
  ASSERT_FALSE(credits->_transitioning_slides);
  const float shown_for = 5.5f - credits->_wait_time;
  EXPECT_NEAR(UntilNextSlide() + shown_for, 5.5f + 0.76f, 0.05f);
  EXPECT_EQ(credits->_previous_title, "Programming");
  Seconds(1.5f);
  EXPECT_TRUE(credits->_keep_title);  // the next slide shares the title
  const eng::Vec3 title_at = credits->text_title->transform().localPosition();
  float lowest_alpha = 1.f;
  for (int i = 0; i < 60 * 6 && credits->_previous_title == "Programming" &&
                  credits->text1->text().find("Engine") == std::string::npos;
       ++i) {
    Frames(1);
    lowest_alpha = std::min(lowest_alpha, credits->text_title->alpha());
  }
  EXPECT_EQ(credits->text_title->transform().localPosition(), title_at);  // still, and lit
  EXPECT_EQ(lowest_alpha, 1.f);
  for (int i = 0; i < 60 * 60 && !Ended(); ++i) Frames(1);
  ASSERT_TRUE(Ended()) << qmtest::RecentErrors();
  EXPECT_TRUE(SlotCleared());
  EXPECT_TRUE(QM2::director->is_directing);  // the end-art script
}

TEST_F(EndCreditsTest, ASkipRequestEndsTheCreditsOnTheNextFrameAsTheEndDoes) {
  Seconds(2.f);
  ASSERT_FALSE(Ended());
  Vc().visualChanger.shuldEndCredit = true;
  Frames(1);
  EXPECT_TRUE(Ended());
  EXPECT_FALSE(Vc().visualChanger.shuldEndCredit);
  EXPECT_TRUE(SlotCleared());
  EXPECT_TRUE(QM2::director->is_directing);
}

TEST_F(EndCreditsTest, PicturePlacesCaptionsAndTheCompletionCaption) {
  credits->SetEnabled(false);  // stepped by script from here
  const struct {
    int hearts, gems, moons;
    bool phalanx3;
    const char* caption;
    int bursts;
  } cases[] = {{55, 33, 111, true, "<#00ff00>100</color>%", 4},
               {0, 0, 0, false, "<#ff0000>00</color>%", 0},
               {0, 7, 0, false, "07%", 0}};
  for (const auto& c : cases) {
    Save().GeneralInt(SaveFile::SAVE_ENUMS::HEART_RUBIES_COLLECTED) = c.hearts;
    Save().GeneralInt(SaveFile::SAVE_ENUMS::STAMINA_GEMS_COLLECTED) = c.gems;
    Save().GeneralInt(SaveFile::SAVE_ENUMS::MOONSTONES_TOTAL) = c.moons;
    Save().DebugRetrieveBoolArray()[static_cast<size_t>(Save().TranslateSaveIndex("PHALANX_3"))] = c.phalanx3;
    UseRows({Row("TITLE:Friends:", "pictures", ""), Row("3", "The***elder", "flipped"), Row("", "lost", ""),
             Row("7", "Far", "scale,2,angle,10,pic_offset,1,-1"),
             Row("52", "Completion: {0}%", "offset,1,-1")});
    qmtest::ClearSfxPlays();
    credits->InformStringEvent("start");
    EXPECT_EQ(credits->_data_curr_index, 5);
    EXPECT_EQ(credits->text4->text(), std::string("Completion: ") + c.caption) << c.caption;
    EXPECT_EQ(credits->text1->text(), "The\nelder");
    EXPECT_EQ(credits->text2->text(), "");  // the empty place: no caption, the blank picture
    EXPECT_EQ(credits->_sprite2->sprite(), QM2::sprite_lib->all_item_sprites[0]);
    EXPECT_EQ(credits->_sprite1->transform().localScale().x, -1.f);
    EXPECT_EQ(credits->_sprite3->transform().localScale().x, 2.f);
    EXPECT_EQ(credits->_sprite3->transform().localEulerAngles().z, 10.f);
    EXPECT_EQ(credits->_sprite4->color().r, 0.f);  // 52: a silhouette until PHALANX_2
    Seconds(6.f);
    int bursts = 0;
    for (const qmtest::SfxPlay& p : qmtest::SfxPlays()) bursts += p.name == "fire_fish_burst";
    EXPECT_EQ(bursts, c.bursts) << c.caption;
    EXPECT_EQ(credits->text4->transform().localPosition(), (eng::Vec3{-5.f + 1.f, -7.5f - 1.f, 0.f}));
    EXPECT_EQ(credits->text4->alpha(), 1.f);
  }
}

TEST_F(EndCreditsTest, UnknownSlideTypesAndPictureArgumentsFailWithTheirNames) {
  credits->SetEnabled(false);
  UseRows({Row("TITLE:Odd:", "quad_column,x", "")});
  EXPECT_EQ(qmtest::MessageOf([&] { credits->InformStringEvent("start"); }),
            "Unrecognized SLIDE type : quad_column");
  UseRows({Row("TITLE:Odd:", "pictures", ""), Row("1", "a", "flipped,,wobble"), Row("", "", ""),
           Row("", "", ""), Row("", "", "")});
  EXPECT_EQ(qmtest::MessageOf([&] { credits->InformStringEvent("start"); }),
            "Unrecognized argument requested of PICTURE type slide : wobble");
  UseRows({Row("TITLE-no-colon", "triple_column", "")});
  EXPECT_NE(qmtest::MessageOf([&] { credits->InformStringEvent("start"); }).find("Culprit: TITLE-no-colon"),
            std::string::npos);
}

TEST_F(EndCreditsTest, ASheetWithoutItsEndFileRowIsRefused) {
  // A data folder whose credits sheet stops after its first slide: automatic play would build that
  // slide again and again and the slot would never be marked cleared.
  namespace fs = std::filesystem;
  const fs::path dir = qmtest::MakeTempDir("qm-credits");
  fs::create_directories(dir / "Data");
  std::ofstream(dir / "Data" / "Quillmere 2 - Spread Sheets - End Credits File.csv")
      << "left,mid,right\nTITLE:Only:,triple_column,\nA,B,C\n";
  E().resources().SetDataDir(dir.string());
  const std::string message = qmtest::MessageOf([&] { credits->Initialize(); });
  E().resources().SetDataDir(qmtest::DataDir());
  fs::remove_all(dir);
  EXPECT_NE(message.find("Data/Quillmere 2 - Spread Sheets - End Credits File"), std::string::npos)
      << message;
  EXPECT_NE(message.find("END_FILE"), std::string::npos) << message;
}

}  // namespace
}  // namespace apptest
