// Hits on the hero in the demo room: guards, fall-off, own bombs, the block, super armour, stun
// items, immune tags and death; the outcomes of its own hitboxes; landing on bodies.
#include <algorithm>

#include "core/db.h"
#include "core/save_file.h"
#include "effects/screen_covers_logic.h"
#include "effects/sound_generator.h"
#include "physics_combat/item_generator.h"
#include "tests/player/hero_fixture.h"
#include "tests/support/sfx_record.h"
#include "ui/display_messages_logic.h"

namespace qmtest {
namespace {

class HitsTest : public HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    // Past the first 2 s of game time, which count as within 2 s of an item's protection.
    while (eng::time().time < 2.5f) Frames(10);
    Stats().max_hp = Stats().hp = 100;
    hero->i_frames = 0;
    hero->_GoToState(VS::DEFAULT, 0.f);
  }
  void TearDown() override {
    TestMgr::bHegemony = false;
    TestMgr::bInvincibility = false;
    HeroTest::TearDown();
  }
  // A hit of `damage` with the knockback; the answer of the hero.
  bool Hit(int damage, eng::Vec2 knock_back = {}, const char* side_effects = nullptr,
           const char* immune_tag = nullptr) {
    Hurtbox::AttackResult r;
    r.atk_status = Hitbox_ATK_STATUS::HURT_RECEIVED;
    r.final_damage_transferred = damage;
    r.knock_back = knock_back;
    if (side_effects) r.side_effects = side_effects;
    if (immune_tag) r.atk_immune_tag = immune_tag;
    hero->i_frames = 0;  // the fixed step's countdown is not what these tests look at
    return hero->ReceiveAttackResult(r);
  }
  // hp lost by one hit.
  int Loss(int damage, eng::Vec2 knock_back = {}, const char* immune_tag = nullptr) {
    const int before = Stats().hp;
    Hit(damage, knock_back, nullptr, immune_tag);
    return before - Stats().hp;
  }
  bool PlayedCommon(int slot) const {
    const auto& plays = qmtest::SfxPlays();
    return std::any_of(plays.begin(), plays.end(),
                       [slot](const auto& p) { return p.common && p.slot == slot; });
  }
  int ItemCount(int item_id) const {
    for (int n = 5; n >= 1; --n)
      if (QM2::save_file->QL_EvaluateExpression("ITEM_HAVE_COUNT," + std::to_string(item_id) + "," +
                                                std::to_string(n)))
        return n;
    return 0;
  }
};

TEST_F(HitsTest, RapidHitsFallOffAndTheComboGuardIgnoresTheThirdOrFourth) {
  struct Case {
    bool guard;
    int losses[4];
    int i_frames_after;
  };
  for (const Case& c : {Case{true, {10, 8, 0, 0}, 120}, Case{false, {10, 8, 6, 0}, 120}}) {
    hero->ACCESS_COMBO_GUARD = c.guard;
    hero->_last_time_struck_1 = hero->_last_time_struck_2 = hero->_last_time_struck_3 =
        hero->_last_time_struck_4 = 0.f;
    Stats().hp = 100;
    for (int i = 0; i < (c.guard ? 3 : 4); ++i) {
      EXPECT_EQ(Loss(10), c.losses[i]) << "guard " << c.guard << ", hit " << i + 1;
      if (i < (c.guard ? 2 : 3)) Frames(30);  // 0.5 s between hits
    }
    EXPECT_EQ(hero->i_frames, c.i_frames_after);
    EXPECT_EQ(hero->_last_time_struck_1, 0.f);  // the guard forgets the hits
    Frames(150);                                // out of every window
  }
}

TEST_F(HitsTest, InvulnerabilityIgnoresOrdinaryHitsButNotCombos) {
  hero->i_frames = 10;
  Hurtbox::AttackResult r;
  r.final_damage_transferred = 7;
  EXPECT_FALSE(hero->ReceiveAttackResult(r));
  EXPECT_EQ(Stats().hp, 100);
  r.atk_effect1 = Hitbox_ATK_EFFECT::COMBOES;
  hero->ReceiveAttackResult(r);
  EXPECT_EQ(Stats().hp, 93);
}

TEST_F(HitsTest, AHitEarlyInTheGameCountsAsTheFirst) {
  // No earlier hit is recorded as a time of 0; half a second into the game that is no combo.
  hero->ACCESS_COMBO_GUARD = true;
  eng::time().time = 0.5f;
  EXPECT_EQ(Loss(10), 10);
  EXPECT_EQ(hero->i_frames, 0);
}

TEST_F(HitsTest, OwnBombsAndMissilesAndTheBlockSoftenTheDamage) {
  EXPECT_EQ(Loss(20, {}, "vizu_bomb"), 10);  // 20 / 1.95 = 10.26
  Frames(150);
  EXPECT_EQ(Loss(25, {}, "vizu_missile"), 15);
  Frames(150);
  // Ducking with the ultimate defence: max(1, 3 - 3), half the knockback, no first hurt sound.
  hero->_GoToState(VS::DUCK_STATE, 0.f);
  qmtest::ClearSfxPlays();
  EXPECT_EQ(Loss(3, {4, 0}), 1);
  EXPECT_TRUE(PlayedCommon(241));
  EXPECT_FALSE(PlayedCommon(180));
  EXPECT_FLOAT_EQ(hero->velocity.x, 2.f);
}

TEST_F(HitsTest, SuperArmourTakesTheKnockbackWithoutFlinchOrEffects) {
  TestMgr::bHegemony = true;
  auto* covers = dynamic_cast<ScreenCoversLogic*>(QM2::services.screen_covers);
  ASSERT_NE(covers, nullptr);
  EXPECT_EQ(Loss(12, {6, 3}), 12);
  EXPECT_EQ(State(), VS::DEFAULT);
  EXPECT_EQ(hero->velocity, eng::Vec2(6, 3));
  EXPECT_EQ(eng::time().timeScale, 1.f);  // no hit-stop
  Frames(3);
  EXPECT_EQ(covers->HazeColor().a, 0.f);

  TestMgr::bHegemony = false;
  Frames(150);
  Loss(12, {6, 3});
  EXPECT_EQ(State(), VS::HURT);
  EXPECT_EQ(eng::time().timeScale, 0.f);
  Frames(6);  // the hit-stop ends after 0.05 s of real time, the haze is up
  EXPECT_EQ(eng::time().timeScale, 1.f);
  EXPECT_GT(covers->HazeColor().a, 0.f);
}

// A heavy hit tints the whole screen solid red; with flashing effects switched off it leaves the
// screen as it is, and the hero still takes the hit and flashes red itself.
TEST_F(HitsTest, WithFlashingOffAHeavyHitLeavesTheScreenUntinted) {
  auto* covers = dynamic_cast<ScreenCoversLogic*>(QM2::services.screen_covers);
  ASSERT_NE(covers, nullptr);
  QM2::save_file->flashing_disabled = true;
  EXPECT_EQ(Loss(34, {6, 3}), 34);
  EXPECT_EQ(State(), VS::HURT);
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    EXPECT_EQ(covers->HazeColor().a, 0.f) << "frame " << i;
  }
  QM2::save_file->flashing_disabled = false;
  Frames(150);
  hero->_GoToState(VS::DEFAULT, 0.f);
  EXPECT_EQ(Loss(34, {6, 3}), 34);
  float strongest = 0.f;
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    strongest = std::max(strongest, covers->HazeColor().a);
  }
  EXPECT_GT(strongest, 0.95f);
}

TEST_F(HitsTest, AStunUsesAProtectingItemOnceInTwoSeconds) {
  QM2::save_file->AddItemToolOrStatusIdToInventory(109, 2, true);
  ASSERT_EQ(ItemCount(109), 2);
  auto* feed = QM2::display_messages;
  ASSERT_NE(feed, nullptr);
  feed->posted.clear();
  Hit(3, {2, 0}, "STUN,3");
  EXPECT_EQ(State(), VS::HURT);
  EXPECT_EQ(ItemCount(109), 1);
  ASSERT_EQ(feed->posted.size(), 1u);
  EXPECT_EQ(feed->posted[0].type, DisplayMessagesLogic::MSG_TYPE::VIZU_MINUS_STATUS);
  EXPECT_NE(feed->posted[0].text.find(DB::ITEM_DEFS[109].item_name.value_or("?")), std::string::npos);

  Frames(30);
  Hit(3, {2, 0}, "STUN,3");
  EXPECT_EQ(State(), VS::HURT);
  EXPECT_EQ(ItemCount(109), 1);
  EXPECT_EQ(feed->posted.size(), 1u);

  // Without the items, after the window: paralysed for the number's seconds.
  QM2::save_file->RemoveItemToolOrStatusIdFromInventory(109, 1);
  Frames(150);
  Hit(3, {2, 0}, "STUN,3");
  EXPECT_EQ(State(), VS::PARALYZED);
  EXPECT_FLOAT_EQ(hero->_wait_time, -3.f);
}

TEST_F(HitsTest, SideEffectsTieThrowOrAreIgnored) {
  Hit(2, {1, 0}, "TIED,4");
  EXPECT_EQ(State(), VS::TIED_UP);
  EXPECT_FLOAT_EQ(hero->_wait_time_alt, -4.f);
  Frames(150);
  Hit(2, {3, 5}, "THROW,9.7");
  EXPECT_EQ(State(), VS::HURT);
  EXPECT_EQ(hero->_dmg_upon_landing, 9);
  EXPECT_EQ(hero->velocity, eng::Vec2(3, 5));
  Frames(150);
  hero->_GoToState(VS::DEFAULT, 0.f);
  hero->velocity = {};
  Hit(2, {3, 5}, "SHOUT,1");
  EXPECT_EQ(State(), VS::DEFAULT);
  EXPECT_EQ(hero->velocity, eng::Vec2(0, 0));
}

TEST_F(HitsTest, ALethalHitKillsOrCallsTheBackup) {
  Stats().hp = 5;
  hero->_zovi_protection = true;
  EXPECT_TRUE(Hit(9));
  EXPECT_EQ(State(), VS::ZOVI_BACKUP);
  EXPECT_FLOAT_EQ(hero->_wait_time, -100.f);
  EXPECT_TRUE(PlayedCommon(169) || std::any_of(qmtest::SfxPlays().begin(), qmtest::SfxPlays().end(),
                                               [](const auto& p) { return p.global && p.slot == 169; }));

  Stats().hp = 5;
  hero->_GoToState(VS::DEFAULT, 0.f);
  hero->_DEBUG_IS_INVINCIBLE = true;
  Frames(150);
  EXPECT_FALSE(Hit(9));
  EXPECT_EQ(Stats().hp, 5);
  EXPECT_EQ(State(), VS::DEFAULT);
}

TEST_F(HitsTest, LandingOnBodies) {
  // A repelled bounce, then another while still repelled past 1.5 s, becomes a free bounce.
  hero->InformVizuOfJumpRxn(VIZU_JUMP_RXN::BOUNCE_REPELLED, {2, 9, 0});
  EXPECT_EQ(State(), VS::BOUNCE_REPELLED);
  EXPECT_FLOAT_EQ(hero->_override_vizu_vy, 9.f);
  hero->_wait_time_alt = 1.6f;  // 1.6 s of repelled bouncing
  hero->InformVizuOfJumpRxn(VIZU_JUMP_RXN::BOUNCE_REPELLED, {2, 9, 0});
  EXPECT_EQ(State(), VS::FREEZE_B4_BOUNCE_FREE);
  EXPECT_FLOAT_EQ(hero->_wait_time_alt, 1.6f);  // kept across the state change

  hero->_GoToState(VS::IN_AIR, 0.f);
  hero->InformVizuOfJumpRxn(VIZU_JUMP_RXN::RECEIVE_INJURY, {-3, 4, 0});
  EXPECT_EQ(Stats().hp, 95);
  EXPECT_FLOAT_EQ(hero->velocity.x, -3.f);
  EXPECT_FLOAT_EQ(hero->_override_vizu_vy, 4.f);
}

TEST_F(HitsTest, ImmuneTagsExpireInTheOrderTheyCame) {
  ASSERT_NE(hero->_hurtbox, nullptr);
  Hit(1, {}, nullptr, "spike");
  Frames(60);
  Hit(1, {}, nullptr, "saw");
  EXPECT_TRUE(hero->_hurtbox->IMMUNE_TAG_contains("spike"));
  EXPECT_TRUE(hero->_hurtbox->IMMUNE_TAG_contains("saw"));
  Frames(70);  // 2 s of game time after the first (each hit stops it for 0.05 s)
  EXPECT_FALSE(hero->_hurtbox->IMMUNE_TAG_contains("spike"));
  EXPECT_TRUE(hero->_hurtbox->IMMUNE_TAG_contains("saw"));
  Frames(60);
  EXPECT_FALSE(hero->_hurtbox->IMMUNE_TAG_contains("saw"));
  EXPECT_TRUE(hero->_immune_tags_queue.empty());
}

TEST_F(HitsTest, OwnSwingsCountQuickHitsAndRaiseTheDropoff) {
  ASSERT_NE(hero->_hitbox_front, nullptr);
  hero->_GoToState(VS::ATK_ONE, 0.f);
  hero->_hitbox_front->Activate(0.1f, 0.f);
  const int quick = QM2::save_file->GeneralInt(SaveFile::SAVE_ENUMS::QUICK_HITS);
  Hurtbox::AttackResult r;
  r.collided_layer_mask = GL::mask_HURTBOX;
  for (int i = 0; i < 3; ++i) hero->InformAttackResult(r);
  EXPECT_EQ(hero->_dmg_dropoff, 2);
  EXPECT_EQ(QM2::save_file->GeneralInt(SaveFile::SAVE_ENUMS::QUICK_HITS), quick + 3);
  hero->ACCESS_NO_DMG_DEGRADE = true;
  hero->InformAttackResult(r);
  EXPECT_EQ(hero->_dmg_dropoff, 0);
}

}  // namespace
}  // namespace qmtest

namespace qmtest {
namespace {

TEST_F(HitsTest, AFoeHitboxReachesTheHeroThroughItsHurtbox) {
  // A foe's attack lent by the spawn hub at the hero: the contact goes through the physics.
  Hitbox_AttackStat attack = ItemGenerator::TableAt(DB::AT_map, "q1_slime");
  attack.knock_back_angle = 135.f;
  QM2::item_gen->BorrowHitbox(0.2f, true, Pos(), {1, 1}, attack, nullptr, Hitbox_TEAM_ORIENTATION::ENEMY,
                              0.f);
  ASSERT_TRUE(StepUntil([&] { return Stats().hp < 100; }, 30)) << AllErrors();
  EXPECT_EQ(State(), VS::HURT);
  EXPECT_LT(hero->velocity.x, 0.f);  // knocked back to the left
}

}  // namespace
}  // namespace qmtest
