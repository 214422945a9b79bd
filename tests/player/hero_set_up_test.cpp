// The hero in the main scene: creation and start, the port event that sends it to its default
// state, the bat's attack records and the script's re-initialisation (INIT_VIZU).
#include <algorithm>
#include <stdexcept>

#include "core/db.h"
#include "core/save_file.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/renderer.h"
#include "physics_combat/hitbox.h"
#include "port/manager/mgr7151.h"
#include "tests/player/hero_fixture.h"
#include "tests/support/hub_fixture.h"
#include "tests/support/sfx_record.h"
#include "ui/heart_hud_logic.h"
#include "ui/stamina_hud_logic.h"
#include "ui/vizu_timer_logic.h"

namespace qmtest {
namespace {

TEST_F(HeroTest, StartFindsItsPartsAndSetsUpTheBody) {
  // OpenRoom clears the recent log before it loads the room, so this covers the load and the
  // settling frames after it, not the scene's start.
  EXPECT_EQ(AllErrors(), "");
  // With the jump speed below, constant gravity gives a rise of 17.5² / (2 × 43.75) = 3.5 units,
  // reached after 17.5 / 43.75 = 0.4 s. Changing either value changes the jump's height.
  EXPECT_NEAR(hero->vizu_gravity, -43.75f, 1e-3f);
  EXPECT_NEAR(hero->jump_velocity, 17.5f, 1e-3f);
  EXPECT_EQ(hero->anim_state, eng::Animator::StringToHash("anim"));
  EXPECT_FALSE(hero->_cc->enabled());
  EXPECT_TRUE(hero->_rb->isKinematic());
  // Half of the standing box, 0.5625 by 1.4375, which is also the goal size of
  // _SetHitboxConfiguration(0).
  EXPECT_FLOAT_EQ(hero->_vizu_half_width, 0.5625f / 2);
  EXPECT_FLOAT_EQ(hero->_vizu_half_height, 1.4375f / 2);
  for (Hitbox* hb : {hero->_hitbox_front, hero->_hitbox_air, hero->_hitbox_charged, hero->_hitbox_whirl1,
                     hero->_hitbox_whirl2, hero->_hitbox_head, hero->_hitbox_rocket})
    ASSERT_NE(hb, nullptr);
  EXPECT_EQ(hero->_hitbox_head->gameObject()->name(), "Hitbox_head");
  EXPECT_EQ(hero->_hitbox_rocket->gameObject()->name(), "Hitbox_rocket");
  // Damage is compared with the table instead of a literal, so rebalancing the records does not
  // break the test; a missing key makes at() throw.
  EXPECT_EQ(hero->_hitbox_head->attack_stats.damage_amount, DB::AT_map.at("q1_vizu_headbutt").damage_amount);
  EXPECT_EQ(hero->_hitbox_rocket->attack_stats.damage_amount, DB::AT_map.at("q1_vizu_rockets").damage_amount);
  EXPECT_FLOAT_EQ(Stats().lift_power, 4.f);
  ASSERT_NE(hero->_sprite, nullptr);
  EXPECT_EQ(probe->vizu_sprite, hero->_sprite);
  EXPECT_EQ(hero->_sprite->sortingOrder(), 50);
  EXPECT_EQ(hero->_sprite->sortingLayerName(), "game_objects");
  ASSERT_NE(hero->_vizu_timer, nullptr);
  EXPECT_EQ(QM2::vizu_timer, hero->_vizu_timer);
  EXPECT_FALSE(hero->_aim_reticule_trans->object()->activeSelf());
  EXPECT_FALSE(control->debug_display_messages_allowed);
  // The editable palette is a copy: writing it leaves the original as it was.
  ASSERT_NE(hero->_copy_texture, nullptr);
  EXPECT_NE(hero->_copy_texture, hero->original_texture);
  // Equal pixels can only be checked before the write below, which makes the two textures differ.
  EXPECT_EQ(hero->_copy_texture->GetPixels32(), hero->original_texture->GetPixels32());
  EXPECT_EQ(hero->_copy_texture->filterMode(), eng::FilterMode::Point);
  // The inequality after this write needs an original whose pixel (1, 3) is not already opaque
  // red.
  hero->_copy_texture->SetPixel(1, 3, {1, 0, 0, 1});
  EXPECT_NE(hero->_copy_texture->GetPixel32(1, 3), hero->original_texture->GetPixel32(1, 3));
  EXPECT_FLOAT_EQ(hero->_lamp_sprite_transform->object()->GetComponent<eng::SpriteRenderer>()->color().a,
                  0.2f);
}

TEST_F(HeroTest, ThePortEventSendsTheEnabledHeroToItsDefaultState) {
  // Any state but DEFAULT would do here: it makes the event's effect visible. No frame runs before
  // the check, so the listener has to act inside SendEvent.
  hero->_GoToState(VS::HURT, -1.f);
  Mgr7151::EventSendMgr_.SendEvent(BaseEvent::PlayerGotoDefult);
  EXPECT_EQ(State(), VS::DEFAULT);
  EXPECT_TRUE(hero->_RoutineIs(&VizuLogicOne::_STATE_Default));

  // The listener lives only while the hero is enabled. A count of 0 also shows that nothing else
  // in this scene listens for the event.
  hero->SetEnabled(false);
  EXPECT_EQ(Mgr7151::EventSendMgr_.ListenerCount(BaseEvent::PlayerGotoDefult), 0);
  hero->_GoToState(VS::HURT, -1.f);
  Mgr7151::EventSendMgr_.SendEvent(BaseEvent::PlayerGotoDefult);
  EXPECT_EQ(State(), VS::HURT);
  hero->SetEnabled(true);
  // Exactly 1: enabling again must not leave a second registration behind.
  EXPECT_EQ(Mgr7151::EventSendMgr_.ListenerCount(BaseEvent::PlayerGotoDefult), 1);
}

TEST_F(HeroTest, EquippingABatLoadsTheSwingRecords) {
  // Cleared first, so that the true checked below can only come from equipping.
  hero->DEBUG_CAN_ATTACK = false;
  hero->_SetAttackStatsAfterBatEquip(3);
  EXPECT_TRUE(hero->DEBUG_CAN_ATTACK);
  const int base = DB::AT_map.at("q1_vizu_atk").damage_amount;
  // The bat's 3 goes into the base power only; the front hitbox keeps the plain table value. With
  // a table value of 10 that would be 13 and 10.
  EXPECT_EQ(hero->_base_bat_power, base + 3);
  EXPECT_EQ(hero->_hitbox_front->attack_stats.damage_amount, base);
  EXPECT_EQ(hero->_hitbox_air->attack_stats.damage_amount, DB::AT_map.at("q1_vizu_air_atk").damage_amount);
  const int charge = DB::AT_map.at("q1_vizu_charge_atk").damage_amount;
  for (Hitbox* hb : {hero->_hitbox_charged, hero->_hitbox_whirl1, hero->_hitbox_whirl2})
    EXPECT_EQ(hb->attack_stats.damage_amount, charge);
  // Copies: changing a swing's record leaves the table alone.
  hero->_hitbox_front->attack_stats.damage_amount += 50;
  EXPECT_EQ(DB::AT_map.at("q1_vizu_atk").damage_amount, base);
}

// The script keyword runs on the whole text of the run.
class InitVizuTest : public HeroTest {
 protected:
  // The tests read the results straight after this call without stepping a frame, so the command
  // has to take effect before it returns.
  void Run(const std::string& text) { QM2::services.gis_process_instructions(text, {0, 0, 0}); }
  SaveFile& Save() { return *QM2::save_file; }
  int Rubies() { return Save().GeneralInt(SaveFile::SAVE_ENUMS::HEART_RUBIES_COLLECTED); }
};

TEST_F(InitVizuTest, ItemsThenHealth) {
  Save().AddItemToolOrStatusIdToInventory(12, 1, true);
  Run("INIT_VIZU,items,3,4,hp,40");
  EXPECT_FALSE(Save().HasItem(12, 1));  // the inventory was emptied first
  EXPECT_TRUE(Save().HasItem(3, 1));
  EXPECT_TRUE(Save().HasItem(4, 1));
  EXPECT_EQ(Stats().max_hp, 40);
  // The hero starts with half of the new maximum: 40 / 2 = 20.
  EXPECT_EQ(Stats().hp, 20);
  EXPECT_EQ(Rubies(), 2);
  EXPECT_EQ(QM2::hud_heart->shown_hp, 20);
  EXPECT_EQ(QM2::hud_heart->shown_max_hp, 40);
  EXPECT_TRUE(hero->playingFlute);
}

TEST_F(InitVizuTest, CoinsSetTheMoneyThroughTheScript) {
  Run("INIT_VIZU,coins,250");
  EXPECT_EQ(Save().GeneralInt(SaveFile::SAVE_ENUMS::MONEY), 250);
}

TEST_F(InitVizuTest, HealthBelowTheStartRoundsTowardZero) {
  Run("INIT_VIZU,hp,29");
  EXPECT_EQ(Rubies(), 0);
  // Half of 29 is 14.5, cut to 14. The ruby count stays at 0 and does not go negative.
  EXPECT_EQ(Stats().hp, 14);
  EXPECT_EQ(Stats().max_hp, 29);
}

TEST_F(InitVizuTest, WheelSlotsInOrderThenEquipAndStaminaAndSlots) {
  // Blanks after the commas are accepted. A list such as items or wheel takes numbers until the
  // next keyword, so 28 ends the items and "wheel" opens the slots.
  Run("INIT_VIZU, items, 3, 5, 9, 28, wheel, 5, 9, 28, equip, 3, stamina, 150.5, slots, 9");
  EXPECT_EQ(Save()._wheel_IDs[0], 5);
  EXPECT_EQ(Save()._wheel_IDs[1], 9);
  EXPECT_EQ(Save()._wheel_IDs[2], 28);
  EXPECT_EQ(Save().tool_hud_ID, 3);
  EXPECT_FLOAT_EQ(Stats().max_stamina, 150.5f);
  EXPECT_FLOAT_EQ(Stats().stamina, 150.5f);
  // The bar's width follows the maximum: 150.5 / 50 + 0.24914 = 3.25914.
  EXPECT_NEAR(QM2::hud_stamina->BackgroundWidth(), 150.5f / 50 + 0.24914f, 1e-5f);
  EXPECT_EQ(Save().SLOTS_MAX, 9);
}

TEST_F(InitVizuTest, UnknownKeysAreSkippedAndALastKeyWithoutValueIsIgnored) {
  // A marker value: the trailing hp without a number must leave it as it is.
  Stats().max_hp = 33;
  Run("INIT_VIZU,bogus,items,12,hp");
  EXPECT_TRUE(Save().HasItem(12, 1));
  EXPECT_EQ(Stats().max_hp, 33);
  Run("INIT_VIZU,stamina");
  // The inventory is emptied even when the command names no items.
  EXPECT_FALSE(Save().HasItem(12, 1));
}

TEST_F(InitVizuTest, ABadNumberStopsTheCommandWithTheReadersError) {
  Stats().max_hp = 33;
  EXPECT_THROW(Run("INIT_VIZU,hp,forty"), std::exception);
  // The number is read before anything is stored, so the failed command leaves the maximum alone.
  EXPECT_EQ(Stats().max_hp, 33);
}

}  // namespace
}  // namespace qmtest

namespace qmtest {
namespace {

TEST_F(HeroTest, UpgradesRaiseTheMaximaUpToTheirCaps) {
  using U = VizuInteracter_STAT_UPGRADE;
  // A heart adds 4 up to 250: 248 gives 250 instead of 252, and 40 gives 44. At the cap the
  // maximum stays, but the heal still happens, from 3 to 250.
  const struct { int max_hp, hp, expect; } hearts[] = {{248, 100, 250}, {250, 3, 250}, {40, 12, 44}};
  for (const auto& c : hearts) {
    Stats().max_hp = c.max_hp;
    Stats().hp = c.hp;
    hero->ApplyVizuUpgrade(U::HEALTH_UPGRADE);
    EXPECT_EQ(Stats().max_hp, c.expect) << c.max_hp;
    EXPECT_EQ(Stats().hp, c.expect) << c.max_hp;  // a full heal to the new maximum
    EXPECT_EQ(QM2::hud_heart->shown_max_hp, c.expect);
  }
  // Stamina adds 15 up to 620: 610 gives 620 instead of 625. The last rows of both tables leave 44
  // and 115, which the battery check below relies on.
  const struct { float max, expect; } stamina[] = {{610.f, 620.f}, {620.f, 620.f}, {100.f, 115.f}};
  for (const auto& c : stamina) {
    Stats().max_stamina = c.max;
    Stats().stamina = 7.f;
    hero->ApplyVizuUpgrade(U::STAMINA_UPGRADE);
    EXPECT_FLOAT_EQ(Stats().max_stamina, c.expect) << c.max;
    EXPECT_FLOAT_EQ(Stats().stamina, 7.f);  // the current stamina is untouched
  }
  // The battery's upgrade celebrates neither bar (no stamina celebration sound 187).
  auto celebrations = [] {
    const auto& plays = qmtest::SfxPlays();
    return std::count_if(plays.begin(), plays.end(), [](const qmtest::SfxPlay& p) { return p.slot == 187; });
  };
  // Counted beforehand because the upgrades above may already have played the sound; only the
  // difference matters.
  const auto fx = celebrations();
  hero->ApplyVizuUpgrade(U::BATTERY_UPGRADE);
  EXPECT_FLOAT_EQ(Stats().max_stamina, 115.f);
  EXPECT_EQ(Stats().max_hp, 44);
  EXPECT_EQ(celebrations(), fx);
}

}  // namespace
}  // namespace qmtest

namespace qmtest {
namespace {

TEST_F(HeroTest, EntersTheDemoRoomAtItsArrivalPointInDefault) {
  EXPECT_EQ(AllErrors(), "");
  // The arrival point "end_door" 9000 of the first demo room: pixel (64, 288) of a 24-row map.
  EXPECT_NEAR(Pos().x, 4.f, 0.6f);
  // Wider than for x, since OpenRoom lets the hero drop from the arrival point onto the floor
  // before returning.
  EXPECT_NEAR(Pos().y, 108.5f, 1.f);
  EXPECT_EQ(State(), VS::DEFAULT);
  EXPECT_TRUE(hero->_RoutineIs(&VizuLogicOne::_STATE_Default));
  EXPECT_TRUE(hero->enabled());
}

}  // namespace
}  // namespace qmtest

namespace qmtest {
namespace {

using HeroSceneTest = HubTest;

// Built on the hub fixture because HeroTest's SetUp already runs the hero's start, and the child
// has to be gone before that.
TEST_F(HeroSceneTest, AMissingNamedChildIsAnErrorThatNamesIt) {
  qm::BuildMainScene(E());
  auto* hero = dynamic_cast<VizuLogicOne*>(QM2::vizu_script);
  ASSERT_NE(hero, nullptr);
  eng::Transform* timer = hero->transform().Find("VizuTimer");
  ASSERT_NE(timer, nullptr);
  // Detached, the timer still exists in the scene but is no longer found under the hero.
  timer->SetParent(nullptr);
  eng::Log::ClearRecent();
  Frames(1);
  hero->SetEnabled(true);  // the title's opening menu took the hero out of play before it started
  Frames(1);
  std::string errors;
  // The engine logs an exception thrown during a frame instead of passing it to the caller, so the
  // test looks for it in the log.
  for (const eng::LogEntry& e : eng::Log::Recent())
    if (e.kind == eng::LogKind::Exception) errors += e.message + "\n";
  EXPECT_NE(errors.find("The player has no child named \"VizuTimer\"."), std::string::npos) << errors;
}

}  // namespace
}  // namespace qmtest

namespace qmtest {
namespace {

// The fixture's input reaches the snapshot the hero reads.
TEST_F(HeroTest, HeldKeysReachTheInputSnapshot) {
  Hold(eng::Key::D);
  Step();
  EXPECT_EQ(control->LEFT_RIGHT_AXIS, 1.f);
  Release(eng::Key::D);
  Tap(eng::Key::Space);
  // Tap has already run the frame with the key down, so the press is visible now and must be gone
  // one frame later.
  EXPECT_TRUE(control->JUMP_PRESSED);
  Step();
  EXPECT_FALSE(control->JUMP_PRESSED);
  EXPECT_EQ(control->LEFT_RIGHT_AXIS, 0.f);
}

}  // namespace
}  // namespace qmtest
