// The cohort bird in the room demo_cohort: set-up by name, hits and money, its commands, food and
// axes, the return and the farewell, and the food text under a decimal-comma locale.
#include <clocale>
#include <cstdlib>
#include <filesystem>

#include "bosses/first_gen/q1_cohort_logic.h"
#include "core/db.h"
#include "engine/core/pool.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/pickup_logic.h"
#include "physics_combat/projectile_logic.h"
#include "script/director_logic.h"
#include "tests/app/placed_scene.h"

namespace bosstest {
namespace {

using apptest::Live;
using apptest::Only;
using B = Q1CohortLogic::BIRDY_STATE;

// The bird stands at x 78 on the floor (top at y 79.5); the hero arrives at x 45.
class CohortTest : public apptest::PlacedSceneTest {
 protected:
  void SetUp() override {
    PlacedSceneTest::SetUp();
    builder->SetDoorEndId(0);  // the arrival door is static: a test before may have chosen one
  }
  // Opens the room with the hero parked between the door and the bird, and looks the bird up
  // afresh on every call, so a test may reopen the room halfway. It returns false when the room
  // fails to open or no bird was found.
  bool Room() {
    PlayerAt({60, 80, 0});  // away from the script's trigger by the door
    const bool opened = Open("demo_cohort");
    // Opening puts the hero at the door, so it has to be moved away again before the test runs a
    // step.
    PlayerAt({60, 80, 0});
    bird = Only<Q1CohortLogic>();
    // The command toggles, so it is sent only while god mode is off; a second Room() in the same
    // test would otherwise switch it off again.
    if (!QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_GOD_MODE))
      QM2::vizu_script->SendVizuCommand(VIZU_CMD::TOGGLE_GOD_MODE, 0);
    return opened && bird;
  }
  void PlayerAt(eng::Vec3 p) { QM2::vizu_script->GetTransform()->SetPosition(p); }
  void Steps(int n) { Frames(n, 0.02f); }
  // Builds the result of a hit by hand, so no hitbox has to touch the bird. The default knock_up
  // of 4 is the value the ten-hits test later finds in the bird's _velocity.y.
  static Hurtbox_AttackResult Hit(int damage, float knock_up = 4) {
    Hurtbox_AttackResult r;
    r.atk_status = Hitbox_ATK_STATUS::HURT_RECEIVED;
    r.atk_effect1 = Hitbox_ATK_EFFECT::PHYSICAL;
    r.final_damage_transferred = damage;
    r.knock_back = {2, knock_up};
    return r;
  }
  // Counts pickups of every kind in the scene, which is why the tests compare a count before and
  // after.
  static int Coins() { return static_cast<int>(Live<PickupLogic>().size()); }
  static int Projectiles() { return static_cast<int>(Live<ProjectileLogic>().size()); }
  // The line offset (from "BIRDS_LINES") of the bird's last line.
  int LastOffset() const {
    // The line number follows this prefix in the command. With csv_line_start at 500, a command
    // ending in "line$512" gives 12. The bird must have spoken first: substr throws on a text
    // shorter than the prefix.
    const std::string prefix = "cutscene,take_control$false,line$";
    return std::stoi(bird->last_said.substr(prefix.size())) - bird->csv_line_start;
  }

  Q1CohortLogic* bird = nullptr;
};

TEST_F(CohortTest, VuravIsSetUpFacingLeftAndOtherNamesSetOnlyTheFacing) {
  ASSERT_TRUE(Room()) << AllErrors();
  EXPECT_EQ(bird->_state, B::IDLE);
  EXPECT_FALSE(bird->FacingRight());  // IDLE faces left whatever the set-up said
  EXPECT_EQ(bird->money_counter, 10);
  EXPECT_EQ(bird->csv_line_start, DB::GetLine("BIRDS_LINES"));
  EXPECT_TRUE(bird->_hurtbox->IMMUNE_TAG_contains(Q1CohortLogic::kAxeTag));
  // A value other than the 10 of the set-up, so that a second set-up refilling the money would
  // show.
  bird->money_counter = 3;
  bird->Initialize("someone", true);
  EXPECT_TRUE(bird->FacingRight());
  EXPECT_EQ(bird->money_counter, 3);
  EXPECT_EQ(bird->_state, B::IDLE);
}

// The room opened again places the same pooled bird in a new life: what the old life left on its
// object (a delayed call bound to it) is cancelled.
TEST_F(CohortTest, PlacedAgainFromThePoolTheBirdBeginsANewLife) {
  ASSERT_TRUE(Room());
  Q1CohortLogic* first = bird;
  const int life = bird->Life();
  bool acted = false;
  E().tweens().DelayedCall(
      0.5f, [&acted] { acted = true; }, bird->gameObject());
  ASSERT_TRUE(Room());
  ASSERT_EQ(bird, first);  // the pool handed out the same object
  EXPECT_EQ(bird->Life(), life + 1);
  // 60 steps are 1.2 s, well past the 0.5 s delay, so a call that had survived the reopening would
  // have run by now.
  Steps(60);
  EXPECT_FALSE(acted);
  EXPECT_EQ(bird->_state, B::IDLE);
}

TEST_F(CohortTest, HitsDuringACutsceneChangeNothing) {
  ASSERT_TRUE(Room());
  QM2::director->is_directing = true;
  const int coins = Coins();
  EXPECT_FALSE(bird->ReceiveAttackResult(Hit(5)));
  QM2::director->is_directing = false;
  EXPECT_EQ(bird->money_counter, 10);
  EXPECT_EQ(Coins(), coins);
  EXPECT_TRUE(bird->last_said.empty());
}

TEST_F(CohortTest, TenHitsDropFiveRaiEachThenOnlyLinesAndATossGoesOn) {
  ASSERT_TRUE(Room());
  bird->InformStringEvent("throw_axe");
  ASSERT_EQ(bird->_state, B::TOSS_AXE);
  const int coins = Coins();
  // Eleven hits, one more than the ten the money counter allows: the last one checks that the
  // counter stops at 0 and that a line is still spoken.
  for (int i = 0; i < 11; ++i) {
    // Cleared so that each hit must speak for itself; the line of the hit before would otherwise
    // pass the range check.
    bird->last_said.clear();
    EXPECT_FALSE(bird->ReceiveAttackResult(Hit(3)));
    EXPECT_GE(LastOffset(), 12) << i;  // a hurt line every time
    EXPECT_LE(LastOffset(), 14) << i;
  }
  EXPECT_EQ(bird->money_counter, 0);
  // 30 pickups over ten hits are three objects a hit, and the eleventh adds none. No frame runs
  // between the two counts, so none can be collected meanwhile.
  EXPECT_EQ(Coins() - coins, 30);
  EXPECT_TRUE(bird->_InState(&Q1CohortLogic::_STATE_TossAxe));  // the toss goes on
  EXPECT_FLOAT_EQ(bird->_velocity.y, 4);
}

TEST_F(CohortTest, FoodIsThrownOnlyOnceUntilTheReset) {
  ASSERT_TRUE(Room());
  bird->InformStringEvent("request_food");
  ASSERT_EQ(bird->_state, B::TOSS_FOOD);
  EXPECT_GE(LastOffset(), 9);
  EXPECT_LE(LastOffset(), 11);
  // What this event does depends on the state: during TOSS_FOOD it counts as the food throw and
  // sets the flag, while an idle bird throws an axe at it.
  bird->InformStringEvent("vurav_throw");
  EXPECT_TRUE(bird->_threw_food_already);
  // 102 steps are 2.04 s, a little over the toss's length, so rounding in the summed step times
  // does not matter.
  Steps(102);  // 2 s
  ASSERT_EQ(bird->_state, B::IDLE);
  bird->InformStringEvent("request_food");
  EXPECT_EQ(bird->_state, B::IDLE);
  bird->InformStringEvent("food_reset");
  bird->InformStringEvent("request_food");
  EXPECT_EQ(bird->_state, B::TOSS_FOOD);
  EXPECT_TRUE(AllErrors().empty()) << AllErrors();
}

TEST_F(CohortTest, AThrowWhileIdleIsAnAxeAtThePlayerThatHitsEitherSide) {
  ASSERT_TRUE(Room());
  const int before = Projectiles();
  bird->InformStringEvent("vurav_throw");
  ASSERT_EQ(Projectiles(), before + 1);
  ProjectileLogic* axe = Live<ProjectileLogic>().back();
  EXPECT_EQ(axe->_hitbox->team_orientation, Hitbox::TEAM_ORIENTATION::NEUTRAL);
  EXPECT_EQ(axe->_hitbox->attack_stats.atk_effect1, Hitbox::ATK_EFFECT::BOSS_MOVE);
  // A neutral axe can hit both sides, the thrower's too. The tag is the one the bird's own hurtbox
  // is immune to, which keeps the axe from hurting it.
  EXPECT_EQ(axe->_hitbox->attack_stats.atk_immune_tag, std::optional<std::string>(Q1CohortLogic::kAxeTag));
  EXPECT_LT(axe->_velocity.x, 0);  // the player stands to the left
}

TEST_F(CohortTest, TheAxeTossHopsThreeTimesThenIdles) {
  ASSERT_TRUE(Room());
  bird->InformStringEvent("throw_axe");
  EXPECT_GE(LastOffset(), 21);
  EXPECT_LE(LastOffset(), 23);
  // The step counts are exact. After 83 steps (1.66 s) the bird no longer rises, and step 84
  // starts a new hop with an upward speed above 4. The toss is still on at step 84 + 179 = 263 and
  // over at 264 (5.28 s), so a change to the hop timing fails here.
  Steps(83);
  EXPECT_LE(bird->_velocity.y, 0);
  Steps(1);  // step 84
  EXPECT_GT(bird->_velocity.y, 4);
  ASSERT_EQ(bird->_state, B::TOSS_AXE);
  Steps(179);
  EXPECT_EQ(bird->_state, B::TOSS_AXE);
  Steps(1);  // step 264
  EXPECT_EQ(bird->_state, B::IDLE);
}

TEST_F(CohortTest, AQuickStartAtItsOwnPlaceMovesOneStepLeftThenIdles) {
  ASSERT_TRUE(Room());
  Steps(10);
  const float x = bird->transform().position().x;
  // Home is set to where the bird already stands, so the return has no way to go. The first step
  // still moves it by 0.06, which is 3 units a second over 0.02 s, and the second only changes the
  // state.
  bird->_original_x_position = x;
  bird->InformStringEvent("quick_start");
  ASSERT_EQ(bird->_state, B::RETURN);
  Steps(1);
  EXPECT_NEAR(bird->transform().position().x, x - 0.06f, 1e-3f);
  Steps(1);
  EXPECT_EQ(bird->_state, B::IDLE);
  EXPECT_NEAR(bird->transform().position().x, x - 0.06f, 1e-3f);
}

TEST_F(CohortTest, DefeatInAnyStateLeavesItUnhittableAndGoneAfterSixSeconds) {
  for (const char* first : {"", "request_food", "quick_start"}) {
    // Each round needs a newly opened room, because the defeat recycles the bird of the round
    // before.
    ASSERT_TRUE(Room());
    if (*first) bird->InformStringEvent(first);
    bird->InformStringEvent("defeat");
    EXPECT_EQ(bird->_state, B::ESCAPE_1) << first;
    EXPECT_EQ(bird->_hurtbox->gameObject()->layer(), GL::num_layer_IGNORE) << first;
    // 295 steps are 5.9 s and the ten after them make 6.1 s, which brackets the six seconds with
    // 0.1 s on either side.
    Steps(295);
    EXPECT_FALSE(bird->IsRecycled()) << first;
    Steps(10);
    EXPECT_TRUE(bird->IsRecycled()) << first;
    EXPECT_TRUE(AllErrors().empty()) << AllErrors();
  }
}

TEST_F(CohortTest, TheScriptedActorFacesRightOnlyWhenAskedAndAnimatesByName) {
  ASSERT_TRUE(Room());
  for (FACING_BEHAVIOR f : {FACING_BEHAVIOR::NONE, FACING_BEHAVIOR::AUTO, FACING_BEHAVIOR::FACE_LEFT}) {
    bird->SA_SetFacing(f);
    EXPECT_FALSE(bird->FacingRight());
  }
  bird->SA_SetFacing(FACING_BEHAVIOR::FACE_RIGHT);
  EXPECT_TRUE(bird->FacingRight());
  bird->SA_Animate("walk", 2);
  EXPECT_EQ(bird->_anim->GetInteger(GL::anim), 3);
  EXPECT_FLOAT_EQ(bird->_anim->speed(), 2);
  // An unknown clip name is ignored as a whole: neither the animator's number nor the speed of 2
  // set by "walk" changes.
  bird->SA_Animate("dance", -1);
  EXPECT_EQ(bird->_anim->GetInteger(GL::anim), 3);
  EXPECT_FLOAT_EQ(bird->_anim->speed(), 2);
  Steps(20);
  EXPECT_TRUE(bird->SA_Query(ScriptActionQuery::IS_ON_GROUND));
  EXPECT_FALSE(bird->SA_Query(ScriptActionQuery::NONE));
}

// The food text is read back by the script's vector reader under a locale with a decimal comma.
TEST(CohortFoodText, ReadsBackUnderACommaLocale) {
  bool comma = false;
  // setlocale returns null for a locale that is not installed, so the spellings are tried in turn
  // and the first that works stays active.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"})
    if (std::setlocale(LC_ALL, name)) {
      comma = true;
      break;
    }
  std::filesystem::path dir;
  // With none installed, one is compiled into a temporary folder, named by process id so that
  // parallel runs do not share it. LOCPATH then tells the C library to look there.
  if (!comma) {
    std::error_code ec;
    dir = std::filesystem::temp_directory_path(ec) / ("cohort_locale_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir, ec);
    const std::string cmd =
        "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) == 0) {
      ::setenv("LOCPATH", dir.c_str(), 1);
      comma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
  }
  // Made while the comma locale is active. Locale-aware formatting would write -17,25 here, and a
  // comma already separates the parts of the command.
  const std::string text = Q1CohortLogic::FoodGis(-17.25f);
  // Restored before the checks, because a failed ASSERT or a skip leaves the function at once and
  // later tests would run with the comma locale.
  std::setlocale(LC_ALL, "C");
  ::unsetenv("LOCPATH");
  if (!dir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // The skip returns from the test, so it has to come after the temporary folder is removed.
  if (!comma) GTEST_SKIP() << "no locale with a decimal comma could be set";
  const std::string head = "SPAWN_loot,110,loot_GIS_PACK$1,pos$tmx(73/44),velocity$";
  ASSERT_EQ(text.rfind(head, 0), 0u) << text;
  const eng::Vec3 v = QM2::GIS_ParseVec(text.substr(head.size()));
  EXPECT_FLOAT_EQ(v.x, -17.25f);
  EXPECT_FLOAT_EQ(v.y, 12);
}

}  // namespace
}  // namespace bosstest
