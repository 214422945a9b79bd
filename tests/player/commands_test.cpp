// The hero's numbered commands and arrival modes, sent as doors, menus, foes and scripts send them.
#include <stdexcept>
#include <string>
#include <vector>

#include "core/gl.h"
#include "core/save_file.h"
#include "core/sprite_lib.h"
#include "effects/sound_generator.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "tests/player/hero_fixture.h"
#include "tests/player/water_fixture.h"
#include "tests/support/sfx_record.h"

namespace qmtest {
namespace {

// Sends the hero one numbered command at a time, most with a float argument that matters, and
// checks the state, stats, saved flags and sounds that follow. Sounds are compared by taking a
// mark in the play log before the command and reading the common slots added after it. Scripts are
// caught by swapping the instruction service for RecordScript, which appends to this shared list,
// so a test clears the list first and puts the old service back afterwards. The last test runs in
// a room with a pool.
std::vector<std::string> scripts_run;
void RecordScript(const std::string& text, eng::Vec3) { scripts_run.push_back(text); }

class HeroCommandTest : public HeroTest {
 protected:
  void Send(VIZU_CMD cmd, float level = 0.f) { hero->SendVizuCommand(cmd, level); }
  // The common sounds played since `from` (slot numbers, in order).
  std::vector<int> SoundsSince(size_t from) const {
    std::vector<int> slots;
    const auto& plays = qmtest::SfxPlays();
    for (size_t i = from; i < plays.size(); ++i)
      if (plays[i].common) slots.push_back(plays[i].slot);
    return slots;
  }
  // An index into the play log, to be taken before the command; it means nothing once the log has
  // been cleared.
  size_t SoundMark() const { return qmtest::SfxPlays().size(); }
};

TEST_F(HeroCommandTest, SpaRecoveryTopsUpByThreeWithTheSoundOfTheStep) {
  ASSERT_NE(QM2::sound_g, nullptr);
  Stats().max_hp = 12;
  struct Case {
    int hp, hp_after;
    std::vector<int> sounds;
  };
  // 11 + 3 would be 14 but stops at 12, and the step that fills the hearts plays 161. 7 + 3 = 10
  // stays short of 12 and plays 160. At 12 there is nothing to add, so nothing sounds.
  for (const Case& c : {Case{11, 12, {161}}, Case{7, 10, {160}}, Case{12, 12, {}}}) {
    Stats().hp = c.hp;
    const size_t mark = SoundMark();
    Send(VIZU_CMD::SPA_RECOVERY);
    EXPECT_EQ(Stats().hp, c.hp_after) << "from " << c.hp;
    EXPECT_EQ(SoundsSince(mark), c.sounds) << "from " << c.hp;
  }
}

TEST_F(HeroCommandTest, FullRecoveryAndHalfHealBothFillTheHearts) {
  Stats().max_hp = 16;
  // Despite its name HALF_HEAL ends at 16 of 16 from 3, just as the full recovery does.
  for (VIZU_CMD cmd : {VIZU_CMD::FULL_RECOVERY, VIZU_CMD::HALF_HEAL}) {
    Stats().hp = 3;
    Send(cmd);
    EXPECT_EQ(Stats().hp, 16);
  }
}

TEST_F(HeroCommandTest, TouchingWaterDivesAtSevenTenthsAndLeavesAboveSixtyFiveHundredths) {
  hero->_GoToState(VS::DEFAULT, 0.f);
  // The level is the share of the body under water. 0.69 changes nothing, while 0.7 itself already
  // dives, so the bound is inclusive.
  Send(VIZU_CMD::TOUCH_WATER, 0.69f);
  EXPECT_EQ(State(), VS::DEFAULT);
  Send(VIZU_CMD::TOUCH_WATER, 0.7f);
  EXPECT_EQ(State(), VS::WATER_JUST_DIVED);

  hero->_GoToState(VS::WATER_FLOATING, 0.f);
  // What counts here is the part above water, 1 minus the level: 0.4 leaves 0.6 and the hero
  // floats on, 0.3 leaves 0.7 and he goes into the air. The two values bracket the 0.65 of the
  // test's name.
  Send(VIZU_CMD::TOUCH_WATER, 0.4f);
  EXPECT_EQ(State(), VS::WATER_FLOATING);
  Send(VIZU_CMD::TOUCH_WATER, 0.3f);
  EXPECT_EQ(State(), VS::IN_AIR);
  EXPECT_FLOAT_EQ(hero->_percent_above_water, 0.7f);
}

TEST_F(HeroCommandTest, AnAccessibilityToggleSentTwiceRestoresFlagAndSavedBoolean) {
  SaveFile* sf = QM2::save_file;
  ASSERT_NE(sf, nullptr);
  // The command flips the flag, so the expectations below hold only from a switched-off start.
  ASSERT_FALSE(hero->ACCESS_COMBO_GUARD);
  // The saved boolean goes by a different name from the flag and the command; renaming one does
  // not rename the other.
  const bool saved_before = sf->GetBoolByName("ACCESS_IFRAMES");
  const size_t mark = SoundMark();
  Send(VIZU_CMD::ACCESS_COMBO_GUARD);
  EXPECT_TRUE(hero->ACCESS_COMBO_GUARD);
  EXPECT_TRUE(sf->GetBoolByName("ACCESS_IFRAMES"));
  EXPECT_TRUE(hero->QueryStatus(VIZU_QUERY_STATUS::ACCESS_COMBO_GUARD));
  Send(VIZU_CMD::ACCESS_COMBO_GUARD);
  EXPECT_FALSE(hero->ACCESS_COMBO_GUARD);
  EXPECT_EQ(sf->GetBoolByName("ACCESS_IFRAMES"), saved_before);
  // Switching on plays 224 and switching off plays 123.
  EXPECT_EQ(SoundsSince(mark), (std::vector<int>{224, 123}));
  EXPECT_EQ(qmtest::SfxPlays().back().src_index, 2);
}

TEST_F(HeroCommandTest, SuperArmourFlipsTheSwitchAndTheAccountRecordTogether) {
  SaveFile* sf = QM2::save_file;
  ASSERT_NE(sf, nullptr);
  // This switch is static and outlives a single test, so both it and the saved copy are set to off
  // to make the first command an "on".
  TestMgr::bHegemony = false;
  // The account record can be absent, and the next line writes through the pointer.
  if (!sf->saveParam()) sf->initSaveParam();
  sf->saveParam()->bHegemony = false;
  const size_t mark = SoundMark();
  Send(VIZU_CMD::ACCESS_Hegemony);
  EXPECT_TRUE(TestMgr::bHegemony);
  EXPECT_TRUE(sf->saveParam()->bHegemony);
  EXPECT_TRUE(hero->QueryStatus(VIZU_QUERY_STATUS::ACCESS_HEGEMONY));
  Send(VIZU_CMD::ACCESS_Hegemony);
  EXPECT_FALSE(TestMgr::bHegemony);
  EXPECT_FALSE(sf->saveParam()->bHegemony);
  EXPECT_EQ(SoundsSince(mark), (std::vector<int>{224, 123}));
}

TEST_F(HeroCommandTest, SpeakingAtTheHerosOwnXFacesTheCharacterAtOnce) {
  // A character just to the left, within the probe's reach (the DEFAULT entry rescans).
  eng::Object* npc = E().CreateObject("TestNpc");
  npc->SetTag(GL::tag_npc);
  npc->SetLayer(GL::num_layer_INTERACTIVE);
  npc->transform().SetPosition(Pos() - eng::Vec3{1.f, 0.f, 0.f});
  npc->AddComponent<eng::Rigidbody2D>()->SetBodyType(eng::RigidbodyType2D::Static);
  auto* box = npc->AddComponent<eng::BoxCollider2D>();
  box->SetSize({1.5f, 2.f});
  // A box 1.5 wide around a point 1 to the left covers x from -1.75 to -0.25 relative to the hero.
  box->SetIsTrigger(true);
  Step(2);
  // Facing right and moving at 4 beforehand makes both the turn to the left and the stop visible.
  hero->transform().SetLocalScale({1.f, 1.f, 1.f});
  hero->velocity = {4.f, 0.f};
  // The level carries the x to walk to. As it equals the hero's own x there is no way to go, so he
  // stops and turns in the same call.
  Send(VIZU_CMD::MOVE_TO_SPEAK_WITH_NPC, Pos().x);
  EXPECT_EQ(State(), VS::DEFAULT);
  EXPECT_EQ(hero->velocity.x, 0.f);
  EXPECT_EQ(probe->_a_interact_object, npc);
  EXPECT_LT(hero->transform().localScale().x, 0.f);  // the character stands to the left

  // Two units away there is a walk to make, so the target is stored and the walking state entered.
  // No step runs before the checks, so Pos() is still the place he started from.
  Send(VIZU_CMD::MOVE_TO_SPEAK_WITH_NPC, Pos().x + 2.f);
  EXPECT_EQ(State(), VS::MOVE_TO_SPEAK_WITH_NPC);
  EXPECT_FLOAT_EQ(hero->_position_x_to_speak_with_npc, Pos().x + 2.f);
}

TEST_F(HeroCommandTest, TheDisabledArrivalStaysDisabledUntilAnotherArrivalMode) {
  hero->SetVizuModeOnLevelLoad(VIZU_MODE::DISABLED);
  EXPECT_FALSE(hero->enabled());
  // Neither a reset nor the mode command switches the component back on; a new arrival mode does.
  Send(VIZU_CMD::RESET);
  EXPECT_FALSE(hero->enabled());
  Send(VIZU_CMD::SET_VIZU_MODE);
  EXPECT_FALSE(hero->enabled());
  hero->SetVizuModeOnLevelLoad(VIZU_MODE::DEFAULT);
  EXPECT_TRUE(hero->enabled());
  EXPECT_EQ(State(), VS::DEFAULT);
}

TEST_F(HeroCommandTest, ArrivalModesPickTheirState) {
  struct Case {
    VIZU_MODE mode;
    VS state;
  };
  // Well under 25, so that the last check can tell that the swimming arrival raised it.
  Stats().stamina = 3.f;
  for (const Case& c :
       {Case{VIZU_MODE::SWIMMING, VS::WATER_FLOATING}, Case{VIZU_MODE::SLEEPING, VS::SLEEPING},
        Case{VIZU_MODE::SLEEPING_LIGHT, VS::SLEEPING_LIGHT}, Case{VIZU_MODE::MAP_MODE, VS::MAP_MODE},
        Case{VIZU_MODE::TINY, VS::DEFAULT}}) {
    // The cases share one hero, so each arrival starts from the state the one before it left.
    hero->SetVizuModeOnLevelLoad(c.mode);
    EXPECT_EQ(State(), c.state) << VIZU_MODE_names[static_cast<int>(c.mode)];
    EXPECT_EQ(hero->_vizu_state_on_level_load, c.mode);
  }
  EXPECT_GE(Stats().stamina, 25.f);  // the swimming arrival lifts stamina to 25
}

TEST_F(HeroCommandTest, AnItemIndexOutsideTheItemSpritesIsRefusedByName) {
  ASSERT_NE(QM2::sprite_lib, nullptr);
  // Valid indices run from 0 to count - 1, which makes count the first one too high; -1 tests the
  // other end.
  const auto count = static_cast<float>(QM2::sprite_lib->all_item_sprites.size());
  ASSERT_GT(count, 0.f);
  EXPECT_NO_THROW(Send(VIZU_CMD::DISPLAY_ITEM, 0.f));
  for (float bad : {count, -1.f}) {
    // Caught by hand because the message matters too: for -1 it must contain "Culprit: -1".
    try {
      Send(VIZU_CMD::DISPLAY_ITEM, bad);
      ADD_FAILURE() << "index " << bad << " was accepted";
    } catch (const std::out_of_range& e) {
      EXPECT_NE(std::string(e.what()).find("Culprit: " + std::to_string(static_cast<int>(bad))),
                std::string::npos)
          << e.what();
    }
  }
}

TEST_F(HeroCommandTest, TheTeleportRunsItsScriptAndTheBuffResetClearsTheSongs) {
  auto* saved = QM2::services.gis_process_instructions;
  scripts_run.clear();
  QM2::services.gis_process_instructions = &RecordScript;
  Send(VIZU_CMD::TELEPORT_1);
  // The service is static, so the recorder must not stay in place for later code.
  QM2::services.gis_process_instructions = saved;
  EXPECT_EQ(scripts_run,
            (std::vector<std::string>{
                "DELAY,2|juice_wobble,vizu,0.4,1|DELAY,0.15|l_part,name(vizu),0.25,1.5,80,a863db"}));

  Stats().attack_buff = 300.f;
  Stats().stamina_buff = 200.f;
  // The reset moves this from 5 to 1200 seconds before time zero, the same value the flute tests
  // use for a song whose wait is over.
  hero->_time_battle_song_played = 5.f;
  hero->_atk_buff_power = 3;
  Send(VIZU_CMD::STATUS_BUFF_RESETS);
  EXPECT_EQ(Stats().attack_buff, 0.f);
  EXPECT_EQ(Stats().stamina_buff, 0.f);
  EXPECT_EQ(hero->_atk_buff_power, 0);
  EXPECT_EQ(hero->_time_battle_song_played, -1200.f);
}

TEST_F(HeroCommandTest, FacingCommandsAndValuesOutsideTheCommandsChangeOnlyWhatTheySay) {
  // Facing is the sign of the x scale: -1 is left, 1 is right.
  Send(VIZU_CMD::FACE_LEFT);
  EXPECT_EQ(hero->transform().localScale().x, -1.f);
  Send(VIZU_CMD::FACE_RIGHT);
  EXPECT_EQ(hero->transform().localScale().x, 1.f);
  const eng::Vec3 at = Pos();
  const VS state = State();
  Send(VIZU_CMD::SLOW_DESCENT);
  // A number outside the named commands is ignored rather than refused with an exception. No step
  // runs in between, so the position can be compared exactly.
  Send(static_cast<VIZU_CMD>(200));
  EXPECT_EQ(Pos(), at);
  EXPECT_EQ(State(), state);
}

using HeroWaterCommandTest = WaterRoomTest;

TEST_F(HeroWaterCommandTest, LeavingTheWaterWaitsUntilTheBodyOverlapsNoWater) {
  Place(kPoolX, kPoolBottomY + 1.5f);  // in the middle of the pool
  Go(VS::WATER_FLOATING);
  hero->_percent_submersed_in_water = 0.5f;
  // The submersed share drops to 0 at once, but the state waits for the overlap test, which still
  // finds the pool around the body.
  hero->SendVizuCommand(VIZU_CMD::EXITED_WATER, 0.f);
  EXPECT_EQ(State(), VS::WATER_FLOATING);
  EXPECT_EQ(hero->_percent_submersed_in_water, 0.f);
  Place(kPoolX, kFloorY + 3.f);  // clear above the surface
  // Sent again from above the surface, the same command now finds no water and ends the floating.
  hero->SendVizuCommand(VIZU_CMD::EXITED_WATER, 0.f);
  EXPECT_EQ(State(), VS::IN_AIR);
}

}  // namespace
}  // namespace qmtest
