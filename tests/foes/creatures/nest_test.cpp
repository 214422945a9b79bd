// The bug nest in a room: breeding by its pattern, the burst and its bugs, bombs, orders and the
// instruction's keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/qm2.h"
#include "core/save_file.h"
#include "foes/creatures/crawler_logic.h"
#include "foes/creatures/nest_logic.h"
#include "level/level_build_logic.h"
#include "physics_combat/box_logic.h"
#include "physics_combat/loot_logic.h"
#include "tests/foes/creatures/ground_foes_fixture.h"

namespace groundfoes {
namespace {

using CT = CrawlerLogic::CRAWLER_TYPE;

class NestTest : public GroundFoeTest {
 protected:
  // The nest at the column, row 9 (it stands at (col, 118)); a burst nest is not placed again, so
  // cases after a burst take other columns.
  NestLogic* OpenWithNest(const std::string& settings = "", float col = 30) {
    EXPECT_TRUE(OpenRoom("nest", Foe("type=q1_nest" + (settings.empty() ? "" : ";" + settings), col, 9)))
        << AllErrors();
    SendPlayerAway();
    return Only<NestLogic>();
  }
  // Steps until `seconds` have passed (the player held at `player` when given), noting the kind
  // and the time of every bug that appears.
  std::vector<CT> BugsOver(float seconds, std::vector<CrawlerLogic*>& seen,
                           std::optional<eng::Vec3> player = std::nullopt,
                           std::vector<float>* times = nullptr) {
    std::vector<CT> kinds;
    std::vector<CrawlerLogic*> before = Live<CrawlerLogic>();
    for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) {
      if (player) ParkPlayer(*player);
      Steps(1);
      // a bug that climbed out of the room and fell away comes back from the pool as a new one
      const std::vector<CrawlerLogic*> now = Live<CrawlerLogic>();
      for (CrawlerLogic* bug : now)
        if (std::find(before.begin(), before.end(), bug) == before.end()) {
          seen.push_back(bug);
          kinds.push_back(bug->_bug_type);
          if (times) times->push_back(eng::time().time);
        }
      before = now;
    }
    return kinds;
  }
  static Hurtbox_AttackResult Bomb() {
    Hurtbox_AttackResult r;
    r.atk_effect1 = Hitbox_ATK_EFFECT::BOMB;
    r.final_damage_transferred = 30;
    return r;
  }
  int Carcasses() { return E().pools().CountLive("Carcass"); }
  static int Bugs() { return static_cast<int>(Live<CrawlerLogic>().size()); }
};

TEST_F(NestTest, TheDefaultNestBreedsSixBugsSpikeAcidFoodEveryEightSecondsWhileThePlayerIsNear) {
  NestLogic* nest = OpenWithNest();
  ASSERT_NE(nest, nullptr);
  // Its clock starts at |30 + 118| mod 8 = 4; far from the player nothing comes.
  EXPECT_NEAR(nest->_wait_time, 4, 0.05f);
  std::vector<CrawlerLogic*> seen;
  EXPECT_TRUE(BugsOver(10, seen).empty());
  // Each try with the player away put the clock back to half a period: 4, then 6 at 10 s.
  std::vector<float> times;
  const float near_from = eng::time().time;
  // The player is held high above the nest, out of the bugs' sight.
  EXPECT_EQ(BugsOver(52, seen, eng::Vec3{30, 125, 0}, &times),
            (std::vector<CT>{CT::SPIKE, CT::ACID, CT::FOOD, CT::SPIKE, CT::ACID, CT::FOOD}));
  ASSERT_EQ(times.size(), 6u);
  EXPECT_NEAR(times[0] - near_from, 2, 0.05f);
  for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 8, 0.03f);
  EXPECT_EQ(nest->_bugs_left, 0);
  // A nest-born bug left heading along the nest's entrance angle (90 - 90) with no code of its own.
  EXPECT_TRUE(seen[0]->_object_code.empty());
}

TEST_F(NestTest, ABurstReleasesUpToThreeOfTheBugsLeftAndFlingsBodiesOnlyWhenAnyWereLeft) {
  struct Case {
    const char* instruction;
    int bugs;
    std::vector<CT> kinds;  // in release order
    bool bodies;
  };
  float col = 10;
  for (const Case& c : {Case{"number,2", 2, {CT::SPIKE, CT::ACID}, true}, Case{"number,0", 0, {}, false},
                        Case{"number,150,pattern,ffa", 3, {CT::FOOD, CT::FOOD, CT::ACID}, true},
                        Case{"number,0,reserve,AF", 2, {CT::ACID, CT::FOOD}, false},
                        Case{"number,4,pattern,b", 3, {CT::SPIKE, CT::SPIKE, CT::SPIKE}, true}}) {
    col += 6;
    NestLogic* nest = OpenWithNest(std::string("instruction=") + c.instruction, col);
    ASSERT_NE(nest, nullptr) << c.instruction;
    Steps(1);
    EXPECT_TRUE(nest->ReceiveAttackResult(Bomb())) << c.instruction;
    Steps(1);
    EXPECT_TRUE(nest->IsRecycled()) << c.instruction;
    std::vector<CT> kinds;
    for (CrawlerLogic* bug : Live<CrawlerLogic>()) {
      kinds.push_back(bug->_bug_type);
      EXPECT_TRUE(bug->_InState(&CrawlerLogic::_STATE_Hurt)) << "thrown out curled up";
    }
    std::sort(kinds.begin(), kinds.end());
    std::vector<CT> expected = c.kinds;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kinds, expected) << c.instruction;
    // Four shell pieces always, and one to three bug bodies when bugs were left.
    if (c.bodies) {
      EXPECT_GE(Carcasses(), 5) << c.instruction;
      EXPECT_LE(Carcasses(), 7) << c.instruction;
    } else {
      EXPECT_EQ(Carcasses(), 4) << c.instruction;
    }
  }
}

TEST_F(NestTest, TheLetterBBreedsAFoodBugAndOnlyTheOrderBMakesABombBug) {
  NestLogic* nest = OpenWithNest("instruction=pattern,b,timer,1");
  ASSERT_NE(nest, nullptr);
  std::vector<CrawlerLogic*> seen;
  EXPECT_EQ(BugsOver(1.1f, seen, eng::Vec3{36, 116.5f, 0}), std::vector<CT>{CT::FOOD});
  // Orders breed at once, restart the clock and leave the count alone.
  const int left = nest->_bugs_left;
  const size_t had = Live<CrawlerLogic>().size();
  nest->InformStringEvent("B");
  nest->InformStringEvent("S");
  nest->InformStringEvent("nonsense");
  const std::vector<CrawlerLogic*> now = Live<CrawlerLogic>();
  ASSERT_EQ(now.size(), had + 2);
  std::vector<CT> ordered;
  for (CrawlerLogic* bug : now)
    if (std::find(seen.begin(), seen.end(), bug) == seen.end()) ordered.push_back(bug->_bug_type);
  EXPECT_EQ(ordered, (std::vector<CT>{CT::BOMB, CT::SPIKE}));
  Steps(1);
  EXPECT_EQ(nest->_bugs_left, left);
  EXPECT_NEAR(nest->_wait_time, 0.02f, 1e-4f);
}

TEST_F(NestTest, AnInvincibleNestSwallowsBombsAndIgnoresBlastsButBurstsWhenOrdered) {
  for (bool invincible : {true, false}) {
    NestLogic* nest = OpenWithNest(invincible ? "initial_behavior=invincible" : "", invincible ? 20 : 40);
    ASSERT_NE(nest, nullptr);
    eng::Object* bomb = QM2::level_builder->CreateObjectAtRuntime(
        LevelBuildLogic_RUNTIME_OBJ::Q1_VIZU_BOMB, nest->transform().position() + eng::Vec3{0.5f, 0, -9});
    ASSERT_NE(bomb, nullptr);
    ASSERT_EQ(bomb->GetComponent<BoxLogic>()->_what, BoxLogic_WHAT::Q1_VIZU_BOMB);
    Steps(3);
    EXPECT_FALSE(bomb->activeInHierarchy()) << "the bomb is swallowed";
    EXPECT_EQ(nest->_InState(&NestLogic::_STATE_Dying), !invincible);
    if (!invincible) {
      Seconds(1.52f);
      EXPECT_TRUE(nest->IsRecycled());
      continue;
    }
    EXPECT_FALSE(nest->ReceiveAttackResult(Bomb()));
    Steps(2);
    EXPECT_TRUE(nest->_InState(&NestLogic::_STATE_Idle));
    nest->InformStringEvent("explode");
    EXPECT_FALSE(nest->_is_invincible);
    Seconds(1.46f);
    EXPECT_FALSE(nest->IsRecycled());
    Seconds(0.06f);
    EXPECT_TRUE(nest->IsRecycled());
  }
}

TEST_F(NestTest, TheDefeatScriptRunsWhereTheNestStood) {
  NestLogic* nest = OpenWithNest("defeated_GIS=SPAWN_loot,3");
  ASSERT_NE(nest, nullptr);
  nest->ReceiveAttackResult(Bomb());
  Steps(1);
  LootLogic* loot = Only<LootLogic>();
  ASSERT_NE(loot, nullptr);
  EXPECT_NEAR(loot->transform().position().x, 30, 1.f);
  EXPECT_NEAR(loot->transform().position().y, 118, 1.f);
}

TEST_F(NestTest, TheInstructionTakesItsSixKeysAndNamesAnyOther) {
  NestLogic* nest =
      OpenWithNest("instruction=angle,180,number,3,pattern,AsF,timer,2.5,boundary,4,reserve,SSA");
  ASSERT_NE(nest, nullptr);
  EXPECT_EQ(nest->_bugs_left, 3);
  EXPECT_EQ(nest->_bug_generation_pattern, "asf");
  EXPECT_FLOAT_EQ(nest->_spawn_timer, 2.5f);
  EXPECT_FLOAT_EQ(nest->_spawn_boundary, 4);
  EXPECT_EQ(nest->_reserve_bugs, std::optional<std::string>("ssa"));
  EXPECT_NEAR(nest->transform().localEulerAngles().z, 180, 1e-3f);
  EXPECT_FLOAT_EQ(nest->transform().position().z, 9);
  try {
    nest->Initialize_Nest("number,3,colour,red", "", "", "");
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Unrecognize argument while creating 'BugNest' object. Culprit: colour");
  }
  EXPECT_ANY_THROW(nest->Initialize_Nest("number", "", "", ""));      // the value is missing
  EXPECT_ANY_THROW(nest->Initialize_Nest("timer,soon", "", "", ""));  // no number
  // Two nests apart start their clocks at different phases.
  nest->transform().SetPosition({31, 118, 0});
  nest->Initialize_Nest("", "", "", "");
  EXPECT_NEAR(nest->_wait_time, 5, 0.05f);
}

}  // namespace
}  // namespace groundfoes
