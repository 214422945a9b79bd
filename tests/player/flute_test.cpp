// The hero's flute and zozezozoz in the demo room: notes make songs, owned or taught by the field
// underfoot; the healing song's wait; the semitone of crouch and sprint.
#include <algorithm>

#include "core/db.h"
#include "core/save_file.h"
#include "effects/screen_covers_logic.h"
#include "effects/sound_generator.h"
#include "engine/physics/collider2d.h"
#include "tests/player/hero_fixture.h"
#include "tests/support/sfx_record.h"
#include "ui/display_messages_logic.h"
#include "world/ai_zone.h"

namespace qmtest {
namespace {

// Puts the hero into the playing state, feeds him notes letter by letter and watches his state,
// the message feed and the song timers. Notes gather in one text whose end is compared with the
// songs, and a match counts if the song's item is owned or a field underfoot teaches it. A song
// that counts moves him to OCARINA_FINISHED, so a test that plays another goes back to the playing
// state first. The feed is emptied at the start so that each test sees just its own messages.
class FluteTest : public HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    hero->_GoToState(VS::OCARINA_PLAYING, 0.f);
    feed = QM2::display_messages;
    ASSERT_NE(feed, nullptr);
    feed->posted.clear();
  }
  void Own(int item_id) { QM2::save_file->AddItemToolOrStatusIdToInventory(item_id, 1, true); }
  void Play(const std::string& notes) {
    for (char n : notes) hero->_PlayedOcarinaNote(n);
  }
  void SetFlag(const char* name, bool on) {
    QM2::save_file->MarkBool(QM2::save_file->TranslateSaveIndex(name), on);
  }
  DisplayMessagesLogic* feed = nullptr;
};

TEST_F(FluteTest, TheLastNotesMakeTheSongWhateverCameBefore) {
  Own(125);
  Play("LLUDNUN");
  EXPECT_EQ(State(), VS::OCARINA_PLAYING);
  Play("R");  // ... "DNUNR": song 1
  EXPECT_EQ(State(), VS::OCARINA_FINISHED);
  EXPECT_FLOAT_EQ(hero->_song_freezeout_period, 9.5f);
  EXPECT_FLOAT_EQ(MusicPlayerLogic::volume_multiplier, 0.02f);  // the melody's muffle
  ASSERT_EQ(feed->posted.size(), 1u);
  EXPECT_EQ(feed->posted[0].type, DisplayMessagesLogic::MSG_TYPE::VIZU_PLUS_STATUS);
  EXPECT_NE(feed->posted[0].text.find(DB::ITEM_DEFS[125].item_name.value_or("?")), std::string::npos);
  const float song_time = hero->_time_of_last_song;

  // One more "R" matches no song; the text keeps at most 15 letters.
  Frames(2);
  Play("R");
  // Two frames have passed, so a second match would have stored a later time.
  EXPECT_FLOAT_EQ(hero->_time_of_last_song, song_time);
  EXPECT_EQ(hero->_curr_song, "LLUDNUNRR");
  // 9 letters plus 10 would make 19, and the text is cut to 15.
  Play("UUUUUUUUUU");
  EXPECT_EQ(hero->_curr_song.size(), 15u);
}

TEST_F(FluteTest, ASongNotOwnedDoesNothing) {
  Play("LDURU");  // song 0 without item 124
  EXPECT_EQ(State(), VS::OCARINA_PLAYING);
  EXPECT_TRUE(feed->posted.empty());
}

TEST_F(FluteTest, AFieldThatTeachesTheSongLetsItBePlayedUnowned) {
  eng::Object* field_object = E().CreateObject("SongField");
  field_object->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
  auto* field = field_object->AddComponent<AIZone>();
  field->SetAttributesForSongField("can_learn=2", 4.f, 4.f);
  // The field is laid over the hero, who has to stand in it to be taught.
  field_object->transform().SetPosition(Pos());
  Frames(1);
  Play("DRUDNR");  // song 2, item 126 not owned
  EXPECT_EQ(State(), VS::OCARINA_FINISHED);
  hero->_GoToState(VS::OCARINA_PLAYING, 0.f);
  Play("LDURU");  // song 0 is not taught here
  EXPECT_EQ(State(), VS::OCARINA_PLAYING);
}

TEST_F(FluteTest, TheHealingSongWaitsTwentyMinutes) {
  Own(127);
  SetFlag("PANSELO_SONG_HEALS", true);
  auto* covers = dynamic_cast<ScreenCoversLogic*>(QM2::services.screen_covers);
  ASSERT_NE(covers, nullptr);
  hero->_time_panselo_song_played = eng::time().time - 1.f;  // 1199 s left
  Play("DNRURURNU");
  EXPECT_EQ(State(), VS::OCARINA_PLAYING);
  // The refused song still posts one message, of the minus kind, naming the wait.
  ASSERT_EQ(feed->posted.size(), 1u);
  EXPECT_EQ(feed->posted[0].type, DisplayMessagesLogic::MSG_TYPE::VIZU_MINUS_STATUS);
  // 1199 / 60 is about 19.98 minutes, which the message shows as 20.
  EXPECT_NE(feed->posted[0].text.find("20"), std::string::npos);
  Frames(2);
  EXPECT_FLOAT_EQ(covers->HazeColor().a, 0.f);

  // Any present time is at least 1200 seconds after this, so the wait is over.
  hero->_time_panselo_song_played = -1200.f;
  Stats().hp = 3;
  Play("DNRURURNU");
  EXPECT_EQ(State(), VS::OCARINA_FINISHED);
  EXPECT_FLOAT_EQ(hero->_time_panselo_song_played, eng::time().time);
  Frames(10);
  EXPECT_GT(covers->HazeColor().a, 0.f);
}

TEST_F(FluteTest, AfterSongZeroTheInstrumentsStayAwayForItsFreezeOut) {
  Own(124);
  Play("LDURU");
  ASSERT_EQ(State(), VS::OCARINA_FINISHED);
  auto draw = [this](const char* action) {
    // Starts each try from DEFAULT, so that OCARINA_GET can come only from the action just sent.
    hero->_GoToState(VS::DEFAULT, 0.f);
    hero->TIDAL_PerformAction(124, 0, action, 1, 0, 0.f, "", "");
    return State() == VS::OCARINA_GET;
  };
  EXPECT_FALSE(draw("OCARINA2"));
  Frames(660);  // 11 s
  EXPECT_FALSE(draw("OCARINA"));
  // 660 + 40 = 700 frames at 60 a second make about 11.67 s, just past the limit, where 11 s was
  // still too early.
  Frames(40);  // past 11.5 s
  EXPECT_TRUE(draw("OCARINA2"));
  EXPECT_FALSE(hero->playingFlute);
}

TEST_F(FluteTest, CrouchRaisesTheNoteASemitoneEvenWithSprint) {
  struct Case {
    bool crouch, sprint;
    float pitch;
  };
  // 1.05946 is the twelfth root of 2, one semitone up; 0.94388 is about one down. With both keys
  // held crouch wins.
  for (const Case& c : {Case{true, true, 1.05946f}, Case{false, true, 0.94388f}, Case{false, false, 1.f}}) {
    // While playing, this flag marks a note as held, so clearing it lets each case sound a fresh
    // one.
    hero->_is_sprinting = false;  // no note held
    control->TOOL_HELD = true;
    control->CROUCH_HELD = c.crouch;
    control->SPRINT_HELD = c.sprint;
    // Empties the log so that front() is this case's note and the count of 1 below proves that
    // holding adds none.
    qmtest::ClearSfxPlays();
    hero->_STATE_OcarinaPlaying();
    ASSERT_FALSE(qmtest::SfxPlays().empty());
    EXPECT_FLOAT_EQ(qmtest::SfxPlays().front().pitch, c.pitch);
    EXPECT_EQ(hero->_curr_song.back(), 'N');
    // Held on: no second note.
    hero->_STATE_OcarinaPlaying();
    EXPECT_EQ(qmtest::SfxPlays().size(), 1u);
  }
}

}  // namespace
}  // namespace qmtest
