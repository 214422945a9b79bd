// The megalith placed in a room: its ranges from the instruction list, what its scan picks, the
// swing that ends a scan, the quick strike at a flying attack, and the weak notes that switch it off.
#include <gtest/gtest.h>

#include "core/db.h"
#include "foes/machines/megalith_logic.h"
#include "foes/machines/viking_logic.h"
#include "physics_combat/item_generator.h"
#include "player/vizu_logic_one.h"
#include "tests/foes/machines/warrior_room.h"

namespace warriortest {
namespace {

using MS = MegalithLogic::STATE;

class MegalithTest : public WarriorRoomTest {
 protected:
  MegalithLogic* Stone() { return Live<MegalithLogic>().empty() ? nullptr : Live<MegalithLogic>()[0]; }
  // A hitbox of the given class lent for a second at a point.
  static void Swing(eng::Vec3 at, Hitbox_ATK_CLASS cls, const std::string& tag = "") {
    Hitbox_AttackStat record = DB::AT_map.at("q1_viking_slash");
    record.atk_class = cls;
    if (!tag.empty()) record.atk_immune_tag = tag;
    QM2::item_gen->BorrowHitbox(1, true, at, {0.5f, 0.5f}, record, nullptr,
                                Hitbox::TEAM_ORIENTATION::FRIENDLY, 0);
  }
};

TEST_F(MegalithTest, RangesComeFromTheInstructionList) {
  struct Case {
    std::string instruction;
    float sight, weakness, escape;
    bool invincible, diamond;
  };
  for (const Case& c :
       {Case{"", 5, 10, 12.5f, false, true}, Case{"sight,8", 8, 16, 20, false, true},
        Case{"sight,3", 3, 10, 7.5f, false, true}, Case{"sight,3,hurt_range,4", 3, 4, 7.5f, false, true},
        Case{"what,ever,escape,2,invincible,no_diamond", 5, 10, 2, true, false}}) {
    ASSERT_TRUE(OpenRoom(Foe("type=q1_megalith;instruction=" + c.instruction, 20, 10))) << AllErrors();
    MegalithLogic* m = Stone();
    ASSERT_NE(m, nullptr) << c.instruction;
    EXPECT_FLOAT_EQ(m->_sight_range, c.sight) << c.instruction;
    EXPECT_FLOAT_EQ(m->_weakness_range, c.weakness) << c.instruction;
    EXPECT_FLOAT_EQ(m->_escape_range, c.escape) << c.instruction;
    EXPECT_EQ(m->_invincible, c.invincible);
    EXPECT_EQ(m->_yes_diamond, c.diamond);
    EXPECT_EQ(m->_state, MS::STANDBY);
  }
  ASSERT_TRUE(OpenRoom(Foe("type=q1_megalith;instruction=angle,0", 20, 10)));
  EXPECT_FLOAT_EQ(Stone()->base_sprite->transform().localEulerAngles().z, 90);
  OpenRoom(Foe("type=q1_megalith;instruction=sight", 20, 10));
  EXPECT_NE(AllErrors().find("needs a value"), std::string::npos) << AllErrors();
}

TEST_F(MegalithTest, ASwingEndsTheScanUnlockedAndAFoeBeatsThePlayer) {
  ASSERT_TRUE(OpenRoom(Foe("type=q1_megalith", 20, 10))) << AllErrors();
  MegalithLogic* m = Stone();
  ASSERT_NE(m, nullptr);
  Steps(5);
  // A melee swing in the circle, the player beside it: each scan ends without a lock.
  Swing(m->transform().position() + eng::Vec3{1, 0, 0}, Hitbox_ATK_CLASS::DISJOINT);
  PlayerFrom(m, -2, 0);
  Steps(20);
  EXPECT_EQ(m->_state, MS::STANDBY);
  Steps(60);  // the lent swing is gone: the player is taken
  ASSERT_EQ(m->_state, MS::LOCK_SLOW);
  EXPECT_EQ(m->_target_transform->object(), QM2::vizu_script->GetVizuObject(VIZU_OBJ_REQ::HURTBOX_GAME_OBJ));
  // With a foe beside the player, the foe.
  ASSERT_TRUE(
      OpenRoom(Foe("type=q1_megalith", 20, 10) + Foe("type=q1_viking;instruction=sentry;face_right", 23, 10)))
      << AllErrors();
  m = Stone();
  PlayerFrom(m, -2, 0);
  ASSERT_TRUE(StepUntil([&] { return m->_state == MS::LOCK_SLOW; }, 20));
  VikingLogic* v = Live<VikingLogic>().at(0);
  EXPECT_EQ(m->_target_transform->parent(), &v->transform());  // the foe's hurtbox
  // The lock holds 0.75 s, then the beam.
  Steps(36);
  EXPECT_EQ(m->_state, MS::LOCK_SLOW);
  Steps(3);
  EXPECT_EQ(m->_state, MS::FIRE_SLOW);
  EXPECT_EQ(UncommonPlays("megalith_beam"), 1);
}

TEST_F(MegalithTest, AFlyingAttackIsStruckAfterTheQuickLock) {
  ASSERT_TRUE(OpenRoom(Foe("type=q1_megalith", 20, 10))) << AllErrors();
  MegalithLogic* m = Stone();
  Steps(5);
  Swing(m->transform().position() + eng::Vec3{2, 0, 0}, Hitbox_ATK_CLASS::PROJECTILE, "vizu_rocket");
  Steps(5);
  EXPECT_EQ(m->_state, MS::STANDBY);  // a rocket is passed over like a swing
  Steps(60);
  Swing(m->transform().position() + eng::Vec3{2, 0, 0}, Hitbox_ATK_CLASS::PROJECTILE);
  Steps(1);
  ASSERT_EQ(m->_state, MS::LOCK_QUICK);
  Steps(11);
  EXPECT_EQ(m->_state, MS::FIRE_QUICK);
}

TEST_F(MegalithTest, TheSeventhRightNoteSwitchesItOffWithItsCode) {
  ASSERT_TRUE(OpenRoom(Foe("type=q1_megalith;instruction=oc,stone_a", 20, 10))) << AllErrors();
  MegalithLogic* m = Stone();
  auto* vizu = dynamic_cast<VizuLogicOne*>(QM2::vizu_script);
  ASSERT_NE(vizu, nullptr);
  vizu->playingFlute = false;
  PlayerFrom(m, 7, 0);  // within the weak range, out of sight
  for (int note = 1; note <= 7; ++note) {
    const char weak = m->_song_note_weakness;
    vizu->_curr_song = std::string(1, weak);
    vizu->_time_of_last_note = eng::time().time;
    Steps(1);
    vizu->_curr_song.clear();
    if (note < 7) {
      EXPECT_EQ(m->_hits_accrued, note);
      EXPECT_NE(m->_song_note_weakness, weak);  // never the same note twice
    }
  }
  EXPECT_EQ(m->_state, MS::DEACTIVATE);
  EXPECT_TRUE(QM2::save_file->OC_Exists("m_stone_a"));
  EXPECT_EQ(UncommonPlays("megalith_dmg"), 6);
  // Back in the room: the level's own code decides, and this one was written under "oc"'s.
  ASSERT_TRUE(OpenRoom(Foe("type=q1_megalith;instruction=already_deactivated", 20, 10)));
  EXPECT_EQ(Stone()->_state, MS::ALREADY_OFF);
}

TEST_F(MegalithTest, SwitchedOffBesideThePlayerItStaysOffAndRunsItsDefeatOnce) {
  ASSERT_TRUE(OpenRoom(Foe("type=q1_megalith", 20, 10))) << AllErrors();
  MegalithLogic* m = Stone();
  auto* vizu = dynamic_cast<VizuLogicOne*>(QM2::vizu_script);
  ASSERT_NE(vizu, nullptr);
  vizu->playingFlute = false;
  vizu->_DEBUG_IS_INVINCIBLE = true;
  PlayerFrom(m, -2, 0);  // in sight: it locks on and shoots
  ASSERT_TRUE(StepUntil([&] { return m->_state == MS::FIRE_SLOW; }, 80));
  ASSERT_TRUE(StepUntil([&] { return m->_state == MS::STANDBY; }, 40));
  // The second after shooting the player: the notes count, the next scan waits.
  auto note = [&] {
    vizu->_curr_song = std::string(1, m->_song_note_weakness);
    vizu->_time_of_last_note = eng::time().time;
    Steps(1);
    vizu->_curr_song.clear();
  };
  for (int i = 1; i <= 7; ++i) note();
  ASSERT_EQ(m->_state, MS::DEACTIVATE);
  EXPECT_EQ(m->_hits_accrued, 7);
  // Still in sight, still playing: no lock, no second switch-off.
  for (int i = 0; i < 60; ++i) note();
  EXPECT_EQ(m->_state, MS::DEACTIVATE);
  EXPECT_EQ(m->_hits_accrued, 7);
  EXPECT_EQ(UncommonPlays("megalith_death"), 1);
  EXPECT_EQ(UncommonPlays("megalith_beam"), 1);
}

}  // namespace
}  // namespace warriortest
