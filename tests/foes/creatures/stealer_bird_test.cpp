// The stealer bird: the shared hover offsets, the theft by what the player has (and none from a
// swallowed player), coins dropped when hit, the flight home of a badly hurt bird, the removal of a
// retreating bird far away, the dive, the alert and the messages of bad words.
#include <gtest/gtest.h>

#include <cmath>

#include "core/i_vizu_script.h"
#include "foes/creatures/stealer_bird_logic.h"
#include "physics_combat/carcass_logic.h"
#include "physics_combat/pickup_logic.h"
#include "script/gis_interpreter.h"
#include "tests/foes/creatures/ground_foes_fixture.h"

namespace groundfoes {
namespace {

using B = StealerBirdLogic;
using BS = StealerBirdLogic::BIRD_STATE;
using G = StealerBirdLogic::STOLEN_GOOD;

// Loops below call the opener once per case, so each round works on a newly opened room and a
// newly fetched bird. A bird pointer from an earlier round must not be used after that.
class StealerBirdTest : public GroundFoeTest {
 protected:
  // A perched bird at column 20, row 6 (it flies freely: no gravity), the player far away.
  B* OpenWithBird(const std::string& settings = "") {
    // The settings follow the type in one string of semicolon-separated pairs, so
    // "instruction=peck" gives "type=q1_stealerbird;instruction=peck". A failed opening does not
    // stop the helper, which is why callers assert that the bird is not null.
    EXPECT_TRUE(OpenRoom("perch", Foe("type=q1_stealerbird;" + settings, 20, 6))) << AllErrors();
    B* b = Only<B>();
    SendPlayerAway();
    return b;
  }
  void SetMoney(int coins) {
    // The script command takes a difference, not a total: with 4 coins held and 12 wanted it is
    // sent 8. The fatal check after it ends this helper but not the calling test.
    GisInterpreter::GIS_ProcessInstructions("money_adjust,Q1_RAI," + std::to_string(coins - Money()), {});
    ASSERT_EQ(Money(), coins);
  }
  // What the bird's dive hands its owner when it strikes the player.
  static Hurtbox_AttackResult StrikeOnPlayer() {
    Hurtbox_AttackResult r;
    r.atk_status = Hitbox_ATK_STATUS::HURT_RECEIVED;
    r.collided_layer_mask = GL::mask_HURTBOX;
    r.final_damage_transferred = 2;
    eng::Object* hurt = QM2::vizu_script->GetVizuObject(VIZU_OBJ_REQ::HURTBOX_GAME_OBJ);
    // The theft depends on whose hurtbox was struck, so the result must name the player's own,
    // fetched through the script object. It is null if there is no such object.
    r.damaged_party = hurt ? hurt->GetComponent<Hurtbox>() : nullptr;
    return r;
  }
  static Hurtbox_AttackResult HitOnBird(int damage, eng::Vec2 knock_back = {3, 2}) {
    Hurtbox_AttackResult r;
    r.atk_status = Hitbox_ATK_STATUS::HURT_RECEIVED;
    r.atk_effect1 = Hitbox_ATK_EFFECT::PHYSICAL;
    r.collided_layer_mask = GL::mask_HITBOX;
    r.final_damage_transferred = damage;
    r.knock_back = knock_back;
    return r;
  }
  static int CoinsOnTheFloor() {
    int coins = 0;
    // Adds up amounts rather than counting pickups, so the result is the same whether five coins
    // lie there as one pickup or as several.
    for (PickupLogic* p : Live<PickupLogic>()) coins += p->amount;
    return coins;
  }
};

TEST_F(StealerBirdTest, BirdsSetUpOneAfterAnotherTakeTheFourHoverOffsetsInTurn) {
  B* b = OpenWithBird();
  ASSERT_NE(b, nullptr);
  // The turn counter is static and opening the room has already set up one bird, so it is put back
  // to a known start before the order is checked. The fifth expected pair equals the first and
  // shows the wrap after four.
  B::_AIR_ROTATION_OFFSET = 0;
  const eng::Vec2 expected[] = {{7, 5}, {7, 4}, {6, 5}, {6, 4}, {7, 5}};
  for (eng::Vec2 e : expected) {
    b->InitializeStealer(false, "", std::nullopt, std::nullopt);
    EXPECT_EQ(b->_follow_vizu_offset_x, e.x);
    EXPECT_EQ(b->_follow_vizu_offset_y, e.y);
  }
  // A retreat multiplies them until the next set-up.
  b->_GoToState(BS::RETREAT);
  // The loop left the bird at (7, 5), and the retreat multiplies both by 100. The next set-up is
  // the sixth since the reset, so it takes the second pair, (7, 4): the retreat neither uses up a
  // turn nor leaves its factor behind.
  EXPECT_EQ(b->_follow_vizu_offset_x, 700);
  EXPECT_EQ(b->_follow_vizu_offset_y, 500);
  b->InitializeStealer(false, "", std::nullopt, std::nullopt);
  EXPECT_EQ(b->_follow_vizu_offset_x, 7);
  EXPECT_EQ(b->_follow_vizu_offset_y, 4);
}

TEST_F(StealerBirdTest, OnlyPeckOrNoInstructionSetsItUpAndAStateOutOfRangeThrows) {
  B* b = OpenWithBird("instruction=peck");
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->_can_peck);
  // Setting up again without an instruction must clear the pecking left from the room's settings.
  // The first argument decides the facing.
  b->InitializeStealer(true, "", std::nullopt, std::nullopt);
  EXPECT_FALSE(b->_can_peck);
  EXPECT_TRUE(b->FacesRight());
  try {
    b->InitializeStealer(true, "", std::nullopt, std::string("fly"));
    ADD_FAILURE() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), B::kBadInstruction);
  }
  try {
    b->_GoToState(static_cast<BS>(6));
    ADD_FAILURE() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Unrecognized!");
  }
}

TEST_F(StealerBirdTest, ADiveTakesFiveThreeOrOneCoinsByWhatThePlayerHasAndTheBirdFliesOffEvenWithNothing) {
  struct Case {
    int money, left;
    // The coins lost are 5, 3, 1 and 0. With an empty purse the bird carries PLAYER_IS_POOR, which
    // differs from NOTHING and therefore still counts as carrying when the recovery ends.
    G carried;
  } cases[] = {{12, 7, G::Q1_5_RAI}, {4, 1, G::Q1_3_RAI}, {2, 1, G::Q1_1_RAI}, {0, 0, G::PLAYER_IS_POOR}};
  for (const Case& c : cases) {
    B* b = OpenWithBird();
    ASSERT_NE(b, nullptr);
    SetMoney(c.money);
    // The dive is entered by hand and the strike handed over directly, so the outcome does not
    // hang on a real collision. The money is read one step later.
    b->_GoToState(BS::SWOOP_ATTACK);
    b->InformAttackResult(StrikeOnPlayer());
    Steps(1);
    EXPECT_EQ(Money(), c.left) << c.money;
    EXPECT_EQ(b->_stolen_good, c.carried) << c.money;
    EXPECT_EQ(b->_stolen_item_sprite->enabled(), c.carried != G::PLAYER_IS_POOR) << c.money;
    // The dive ends in the recovery, after which a bird carrying anything leaves for good.
    ASSERT_TRUE(StepUntil([&] { return b->_state == BS::RECOVERY; }, 60)) << c.money;
    Seconds(2.1f);
    EXPECT_EQ(b->_state, BS::RETREAT) << c.money;
  }
}

TEST_F(StealerBirdTest, ASwallowedPlayerLosesNothingAndAStrikeOnAnotherHurtboxStealsNothing) {
  B* b = OpenWithBird();
  ASSERT_NE(b, nullptr);
  SetMoney(9);
  Hurtbox_AttackResult elsewhere = StrikeOnPlayer();
  // The bird's own hurtbox serves as one that is not the player's. Everything else in the result
  // is unchanged, so the struck party alone decides that nothing is stolen.
  elsewhere.damaged_party = b->_hurtbox;
  b->InformAttackResult(elsewhere);
  QM2::vizu_script->SendVizuCommand(VIZU_CMD::COMBOED_EATENED, 0.f);
  ASSERT_TRUE(QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_COMBO_DEVOURED));
  b->InformAttackResult(StrikeOnPlayer());
  Steps(1);
  EXPECT_EQ(Money(), 9);
  // A refused theft must leave NOTHING and not PLAYER_IS_POOR, which would send the bird away as
  // if it had robbed an empty purse.
  EXPECT_EQ(b->_stolen_good, G::NOTHING);
}

TEST_F(StealerBirdTest, AHitBirdDropsItsCoinsAndComesBackAboveSixHitPointsElseFliesAway) {
  struct Case {
    int damage;
    bool carrying;
    // A bird starts with 12 hit points. Damage 5 leaves 7, enough to come back; damage 6 leaves
    // exactly 6, which already makes it flee, with or without coins.
    BS after;
  } cases[] = {{5, true, BS::FOLLOW_PLAYER}, {6, true, BS::RETREAT}, {6, false, BS::RETREAT}};
  for (const Case& c : cases) {
    B* b = OpenWithBird();
    ASSERT_NE(b, nullptr);
    if (c.carrying) b->_EquipThing(G::Q1_5_RAI);
    EXPECT_FALSE(b->ReceiveAttackResult(HitOnBird(c.damage)));
    EXPECT_EQ(b->_hp, 12 - c.damage);
    EXPECT_EQ(b->_state, BS::HURT);
    // The bird lets go of its loot within the hit itself, while the coins are counted on the floor
    // a step later.
    EXPECT_EQ(b->_stolen_good, G::NOTHING);
    EXPECT_FALSE(b->_stolen_item_sprite->enabled());
    Steps(1);
    EXPECT_EQ(CoinsOnTheFloor(), c.carrying ? 5 : 0) << c.damage;
    // Half a second of tumbling, then the recovery (coins or no coins, it carries nothing now).
    Seconds(0.52f);
    if (c.after == BS::RETREAT) {
      EXPECT_EQ(b->_state, BS::RETREAT) << c.damage;
      continue;
    }
    EXPECT_EQ(b->_state, BS::RECOVERY) << c.damage;
    Seconds(2.02f);
    EXPECT_EQ(b->_state, BS::FOLLOW_PLAYER) << c.damage;
  }
}

TEST_F(StealerBirdTest, TheDefeatingHitRecordsItOnceAndLeavesACarcass) {
  B* b = OpenWithBird();
  ASSERT_NE(b, nullptr);
  const std::string code = b->_object_code;
  const int carcasses = static_cast<int>(Live<CarcassLogic>().size());
  EXPECT_TRUE(b->ReceiveAttackResult(HitOnBird(12)));
  // The second hit lands in the same step and must be refused. The carcass count, taken after both
  // hits, would otherwise rise by two.
  EXPECT_FALSE(b->ReceiveAttackResult(HitOnBird(12)));
  EXPECT_TRUE(b->IsRecycled());
  EXPECT_TRUE(QM2::save_file->OC_Exists(code));
  EXPECT_EQ(static_cast<int>(Live<CarcassLogic>().size()), carcasses + 1);
}

TEST_F(StealerBirdTest, ARetreatingBirdIsRemovedOnlyAtEverySeventyTwoStepsOnceFarFromThePlayer) {
  B* b = OpenWithBird();
  ASSERT_NE(b, nullptr);
  // The player is far off from the very first step, yet the bird survives 71 steps and goes on the
  // 72nd. This shows that the distance is looked at on that beat and not continuously.
  ParkPlayer(b->transform().position() + eng::Vec3{150, 0, 0});
  b->_GoToState(BS::RETREAT);
  Steps(71);
  EXPECT_FALSE(b->IsRecycled());
  Steps(1);
  EXPECT_TRUE(b->IsRecycled());
  // Near the player it keeps flying: the tests come every 72 steps.
  B* near = OpenWithBird();
  ASSERT_NE(near, nullptr);
  ParkPlayer(near->transform().position());
  near->_GoToState(BS::RETREAT);
  // Covers two of the 72-step beats, so a bird close to the player has to pass the distance test
  // twice.
  Steps(144);
  EXPECT_FALSE(near->IsRecycled());
  EXPECT_EQ(near->_state, BS::RETREAT);
}

TEST_F(StealerBirdTest, TheDiveFliesStraightAtThePlayerAtTwentyFourAndTurnsUpAfterwards) {
  for (float dx : {6.f, -6.f}) {
    B* b = OpenWithBird();
    ASSERT_NE(b, nullptr);
    ParkPlayer(b->transform().position() + eng::Vec3{dx, -3, 0});
    b->_GoToState(BS::SWOOP_ATTACK);
    // The speed is the sum of the two components' sizes, not the vector's length. A velocity of
    // (16, -8) gives 24, although its length is about 17.9.
    EXPECT_NEAR(std::fabs(b->_velocity.x) + std::fabs(b->_velocity.y), 24, 1e-4f);
    EXPECT_LT(b->_velocity.y, 0);
    EXPECT_EQ(b->FacesRight(), dx > 0);
    const float angle = GL::M_Vector2ToAngle({b->_velocity.x, b->_velocity.y});
    // A bird facing left is mirrored, so its rotation is half a turn off its flight angle: flying
    // at 206.6 degrees it is turned by 26.6. DeltaAngle makes values a full turn apart compare as
    // equal.
    EXPECT_NEAR(eng::mathf::DeltaAngle(b->transform().eulerAngles().z, dx > 0 ? angle : angle + 180), 0,
                1e-3f);
    EXPECT_TRUE(b->_hitbox->gameObject()->activeSelf());
    Seconds(0.76f);
    EXPECT_GT(b->_velocity.y, 0);  // climbing
    ASSERT_TRUE(StepUntil([&] { return b->_state == BS::RECOVERY; }, 30));
    EXPECT_FALSE(b->_hitbox->gameObject()->activeSelf());
    EXPECT_NEAR(b->transform().eulerAngles().z, 0, 1e-4f);
  }
}

TEST_F(StealerBirdTest, AnAllyAlertSendsAPerchedBirdUpAndSeeingThePlayerCallsTheOthersASecondLater) {
  for (int alert : {910, 911, 912}) {
    B* b = OpenWithBird();
    ASSERT_NE(b, nullptr);
    b->InformEvent(alert);
    EXPECT_EQ(b->_state, BS::FOLLOW_PLAYER) << alert;
  }
  // Two perched birds 4 units apart facing left; the player in sight of the right one only.
  ASSERT_TRUE(OpenRoom("perch", Foe("type=q1_stealerbird", 20, 6) + Foe("type=q1_stealerbird", 24, 6)));
  std::vector<B*> birds = Live<B>();
  ASSERT_EQ(birds.size(), 2u);
  // The order in which live birds are listed is not relied on, so they are put left to right. The
  // player then stands 1.5 left of the right bird, which is 2.5 behind the left one.
  if (birds[0]->transform().position().x > birds[1]->transform().position().x) std::swap(birds[0], birds[1]);
  ParkPlayer(birds[1]->transform().position() + eng::Vec3{-1.5f, 0, 0});
  ASSERT_TRUE(StepUntil([&] { return birds[1]->_state == BS::FOLLOW_PLAYER; }, 10));
  // With the player moved out of sight, the left bird cannot wake by seeing him, so its start must
  // come from the other's call. The waits of 0.9 and 0.2 seconds bracket the one-second delay.
  ParkPlayer({-40, 60, 0});
  Seconds(0.9f);
  EXPECT_EQ(birds[0]->_state, BS::IDLE);
  Seconds(0.2f);
  EXPECT_EQ(birds[0]->_state, BS::FOLLOW_PLAYER);
}

}  // namespace
}  // namespace groundfoes

namespace groundfoes {
namespace {

TEST_F(StealerBirdTest, TheDemoRoomHasAPeckingBirdOnItsPerchAboveTheCoins) {
  builder->SetDoorEndId(9000);  // the player arrives at the room's arrival point
  ASSERT_TRUE(Open("demo_stealer")) << AllErrors();
  EXPECT_EQ(AllErrors(), "");
  // The steps give the coins time to fall and settle before their places are checked against the
  // perch.
  Steps(40);
  B* b = Only<B>();
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->_can_peck);
  EXPECT_EQ(b->_state, BS::IDLE);
  EXPECT_NEAR(b->transform().position().x, 23, 0.01f);
  std::vector<PickupLogic*> coins = Live<PickupLogic>();
  EXPECT_EQ(CoinsOnTheFloor(), 9);
  for (PickupLogic* p : coins) {
    EXPECT_NEAR(p->transform().position().x, 23, 5);  // scattered as they fell
    EXPECT_LT(p->transform().position().y, b->transform().position().y - 4);
  }
}

}  // namespace
}  // namespace groundfoes
