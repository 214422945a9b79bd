// The bug queen in her arena "demo_bug_queen" (and her scene "demo_bug_queen_cutscene"): the battle's
// start, damage and dazes, the move choice with the crawler count, travel, the charge from the floor,
// the nest bursts of her defeat and a queen placed again after her fade-out began.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "bosses/second_gen/queen_bug_logic.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/pool.h"
#include "engine/render/renderer.h"
#include "foes/creatures/crawler_logic.h"
#include "foes/creatures/nest_logic.h"
#include "physics_combat/projectile_logic.h"
#include "tests/app/placed_scene.h"
#include "tests/support/damage_numbers.h"

namespace queentest {
namespace {

using apptest::Live;
using apptest::Only;
using S = QueenBugLogic::STATE;
using EFFECT = Hitbox_ATK_EFFECT;

class QueenTest : public apptest::PlacedSceneTest {
 protected:
  static constexpr eng::Vec3 kFar{4, 107, 0};  // by the door, far from her
  bool Arena(const std::string& room = "demo_bug_queen") {
    QM2::save_file->ClearObjectCodes(false);
    builder->SetDoorEndId(9000);
    if (!Open(room)) return false;
    PlayerAt(kFar);
    if (!QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_GOD_MODE))
      QM2::vizu_script->SendVizuCommand(VIZU_CMD::TOGGLE_GOD_MODE, 0);
    q = Only<QueenBugLogic>();
    return q != nullptr;
  }
  void PlayerAt(eng::Vec3 p) { QM2::vizu_script->GetTransform()->SetPosition(p); }
  void Steps(int n) { Frames(n, 0.02f); }
  bool StepUntil(S state, int limit) {
    for (int i = 0; i < limit && q->_state != state; ++i) Steps(1);
    return q->_state == state;
  }
  static Hurtbox_AttackResult Hit(int damage, EFFECT e1 = EFFECT::PHYSICAL, EFFECT e2 = EFFECT::NONE,
                                  int limb = 0) {
    Hurtbox_AttackResult r;
    r.atk_status = Hitbox_ATK_STATUS::HURT_RECEIVED;
    r.atk_effect1 = e1;
    r.atk_effect2 = e2;
    r.collided_layer_mask = GL::mask_HITBOX;
    r.final_damage_transferred = damage;
    r.dmg_to_limb = limb;
    return r;
  }
  static Hurtbox_AttackResult Super(int damage, EFFECT other = EFFECT::PHYSICAL) {
    return Hit(damage, other, EFFECT::SUPER_EFFECTIVE);
  }
  static NestLogic* Nest(const std::string& name) {
    eng::Transform* t = BossFrame::NamedObject(name);
    return t ? t->object()->GetComponent<NestLogic>() : nullptr;
  }
  QueenBugLogic* q = nullptr;
};

TEST_F(QueenTest, APreBattleHitCostsHpAndStartsTheBattleAndASecondDazeWithinTheLockoutDoesNothing) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Steps(20);
  ASSERT_EQ(q->_state, S::IDLE_B4_BATTLE);
  EXPECT_NEAR(q->Facing(), 90, 0.01f);
  EXPECT_FALSE(q->ReceiveAttackResult(Super(10)));
  EXPECT_EQ(q->_hp, 480);  // doubled, but no daze before the battle
  EXPECT_EQ(q->_state, S::SUMMON_ATK_1);
  EXPECT_TRUE(q->HealthBar(0).Held());
  EXPECT_TRUE(QM2::save_file->OC_Exists("VUDE_BOSS_SAYING"));
  EXPECT_TRUE(QM2::save_file->OC_Exists("fighting_BUG_QUEEN"));
  Steps(10);  // 0.2 s: past the lockout
  q->ReceiveAttackResult(Super(5));
  EXPECT_EQ(q->_state, S::DIZZY_1);
  EXPECT_EQ(q->_hp, 470);
  Steps(5);  // 0.1 s later: ignored entirely
  q->ReceiveAttackResult(Super(5));
  EXPECT_EQ(q->_state, S::DIZZY_1);
  EXPECT_EQ(q->_hp, 470);
}

TEST_F(QueenTest, DamageOnTheFloorAndOnHerMask) {
  ASSERT_TRUE(Arena()) << AllErrors();
  q->_GoToState(S::IDLE);
  q->_GoToState(S::DIZZY_1);
  Steps(10);
  q->_GoToState(S::DIZZY_2);
  struct Case {
    Hurtbox_AttackResult hit;
    int shown;
    S after;
  };
  for (const Case& c : {Case{Hit(7), 14, S::DIZZY_2}, Case{Hit(7, EFFECT::FLAME), 20, S::DIZZY_2},
                        Case{Super(7), 28, S::DIZZY_1}}) {
    q->_GoToState(S::DIZZY_2);
    Steps(10);
    const int hp = q->_hp;
    q->ReceiveAttackResult(c.hit);
    EXPECT_EQ(qmtest::LastShownNumber(), c.shown);
    EXPECT_EQ(hp - q->_hp, c.shown);
    EXPECT_EQ(q->_state, c.after);
  }
  // A plain hit on her mask (limb 1) does nothing, not even a number.
  q->_GoToState(S::IDLE);
  const int hp = q->_hp;
  DamageNumberLogic* before = qmtest::LastNumberObject();
  q->ReceiveAttackResult(Hit(9, EFFECT::PHYSICAL, EFFECT::NONE, 1));
  EXPECT_EQ(q->_hp, hp);
  EXPECT_EQ(qmtest::LastNumberObject(), before);
  // During the charge hits are ignored.
  q->_GoToState(S::RAMPAGE_1);
  q->ReceiveAttackResult(Hit(9));
  EXPECT_EQ(q->_hp, hp);
}

TEST_F(QueenTest, TheMoveChoiceFollowsTheCrawlerCount) {
  ASSERT_TRUE(Arena()) << AllErrors();
  q->_GoToState(S::IDLE);
  // Five or fewer crawlers: summons, the bomb flag refilling the pool without the charge.
  q->move_pool.clear();
  q->_summon_bomb_bugs = false;
  EXPECT_EQ(q->_GetNextMove(), S::SUMMON_ATK_1);
  EXPECT_TRUE(q->move_pool.empty());
  q->_summon_bomb_bugs = true;
  EXPECT_EQ(q->_GetNextMove(), S::SUMMON_ATK_1);
  ASSERT_EQ(q->move_pool.size(), 4u);
  for (S s : q->move_pool) EXPECT_NE(s, S::RAMPAGE_1);
  // Six crawlers and an empty pool: a fresh pool of five with one charge, its first move taken.
  NestLogic* nest = Nest("nest3");
  ASSERT_NE(nest, nullptr);
  for (int i = 0; i < 6; ++i) nest->InformStringEvent("S");
  Steps(1);
  ASSERT_GT(QueenBugLogic::CrawlerCount(), 5);
  q->move_pool.clear();
  const S first = q->_GetNextMove();
  std::multiset<S> pool(q->move_pool.begin(), q->move_pool.end());
  pool.insert(first);
  EXPECT_EQ(pool, (std::multiset<S>{S::WEB_ATK_1, S::WEB_ATK_1, S::ACID_ATK_1, S::ACID_ATK_1, S::RAMPAGE_1}));
  // A summon flips the bomb flag at its end; the roar at its start sends the bugs away.
  q->_summon_bomb_bugs = false;
  q->_GoToState(S::SUMMON_ATK_2);
  for (int i = 0; i < 200 && q->_state == S::SUMMON_ATK_2; ++i) Steps(1);
  EXPECT_TRUE(q->_summon_bomb_bugs);
}

TEST_F(QueenTest, ATravelAvoidsThePointSheIsAtAndTheAttackRollsAgainOnArrival) {
  ASSERT_TRUE(Arena()) << AllErrors();
  q->_GoToState(S::IDLE);
  for (size_t at = 0; at < 3; ++at) {
    std::set<size_t> seen;
    for (int i = 0; i < 60; ++i) {
      q->transform().SetPosition(QueenBugLogic::_travel_locations[at]);
      q->_Travel(S::WEB_ATK_1);
      for (size_t k = 0; k < 3; ++k)
        if (q->_destination == QueenBugLogic::_travel_locations[k]) seen.insert(k);
    }
    // The draw of the point she is at leads on to the next one (from the third, the first).
    EXPECT_EQ(seen, (std::set<size_t>{(at + 1) % 3, (at + 2) % 3})) << at;
  }
  // Travelling runs no state entry; she arrives exactly and enters the attack 29 steps later.
  q->transform().SetPosition(QueenBugLogic::_travel_locations[0]);
  q->_travel_chance = 0;  // the attack on arrival goes ahead
  q->_Travel(S::WEB_ATK_1);
  EXPECT_EQ(q->_state, S::IDLE);
  EXPECT_TRUE(q->_InState(&QueenBugLogic::_STATE_Traveling));
  int steps = 0;
  for (; steps < 2000 && q->_misc_counter < 12000; ++steps) Steps(1);
  ASSERT_EQ(q->_misc_counter, 12000);
  const eng::Vec3 goal = q->_destination;
  Steps(28);
  EXPECT_EQ(q->transform().position().x, goal.x);  // exactly on the hanging point
  EXPECT_EQ(q->transform().position().y, goal.y);
  EXPECT_TRUE(q->_InState(&QueenBugLogic::_STATE_Traveling));
  Steps(1);
  EXPECT_EQ(q->_state, S::WEB_ATK_1);
  EXPECT_TRUE(q->_InState(&QueenBugLogic::_STATE_Shooting));
}

// Her ranged moves, each from its state with the hero by the door: the acid burst and the web fan
// after the wind-up that turns her abdomen on him (three spits 6 degrees apart at 20 a second, four
// webs 10 degrees apart at 10 a second, the fan's middle on him, from a muzzle three units out), and
// the summon's calls: every nest twice in turn, the bugs alternating spike and acid, all bombs on a
// bomb turn.
TEST_F(QueenTest, TheAcidAndWebShotsFanOnTheHeroAndTheSummonCallsEachNestTwiceInTurn) {
  using PT = ProjectileLogic::PROJECTILE_TYPE;
  using CT = CrawlerLogic::CRAWLER_TYPE;
  struct Case {
    const char* what;
    S state;
    bool bomb_turn;
    PT shot;                     // NONE: a summon
    std::vector<float> offsets;  // the shots' angles about the fan's middle
    float speed;                 // |x| + |y| of each shot
    std::vector<CT> bugs;        // a summon's bugs, the nests in their order twice over
  };
  const std::vector<CT> mixed{CT::SPIKE, CT::ACID,  CT::SPIKE, CT::ACID,  CT::SPIKE,
                              CT::ACID,  CT::SPIKE, CT::ACID,  CT::SPIKE, CT::ACID};
  const Case cases[] = {
      // her acid is the second spit, which takes the first's kind once shot
      {"acid", S::ACID_ATK_1, false, PT::Q1_ACID_SPIT, {-6, 0, 6}, 20, {}},
      {"webs", S::WEB_ATK_1, false, PT::Q1_QUEEN_WEB, {-15, -5, 5, 15}, 10, {}},
      {"summon", S::SUMMON_ATK_2, false, PT::NONE, {}, 0, mixed},
      {"bomb summon", S::SUMMON_ATK_2, true, PT::NONE, {}, 0, std::vector<CT>(10, CT::BOMB)},
  };
  const char* const nests[] = {"nest1", "nest2", "nest3", "nest4", "nest5"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Arena()) << AllErrors();
    q->_GoToState(S::IDLE);
    q->_travel_chance = 0;  // she shoots from where she hangs
    q->_summon_bomb_bugs = c.bomb_turn;
    std::set<const void*> before;
    for (ProjectileLogic* p : Live<ProjectileLogic>()) before.insert(p);
    for (CrawlerLogic* b : Live<CrawlerLogic>()) before.insert(b);
    q->_GoToState(c.state);
    if (c.shot != PT::NONE) {
      ASSERT_TRUE(StepUntil(S::SHOOT_N_REST, 400));
      const eng::Vec3 at = q->transform().position();
      const eng::Vec3 hero = QM2::vizu_script->GetTransform()->position();
      const float to_hero = std::atan2(hero.y - at.y, hero.x - at.x) * 180 / 3.14159265f;
      std::vector<float> angles;
      for (ProjectileLogic* p : Live<ProjectileLogic>()) {
        if (before.count(p)) continue;
        EXPECT_EQ(p->projectile_type, c.shot);
        EXPECT_NEAR(std::fabs(p->_velocity.x) + std::fabs(p->_velocity.y), c.speed, 0.01f);
        const eng::Vec3 from = p->transform().position();
        EXPECT_NEAR(std::hypot(from.x - at.x, from.y - at.y), 3, 0.5f);
        angles.push_back(
            eng::mathf::DeltaAngle(to_hero, std::atan2(p->_velocity.y, p->_velocity.x) * 180 / 3.14159265f));
      }
      std::sort(angles.begin(), angles.end());
      ASSERT_EQ(angles.size(), c.offsets.size());
      const float middle = (angles.front() + angles.back()) / 2;
      EXPECT_NEAR(middle, 0, 3) << "the fan's middle off the hero";
      for (size_t k = 0; k < angles.size(); ++k) EXPECT_NEAR(angles[k] - middle, c.offsets[k], 0.1f) << k;
    } else {
      std::vector<std::pair<const CrawlerLogic*, size_t>> called;  // each new bug and its nest
      for (int i = 0; i < 200 && q->_state == S::SUMMON_ATK_2; ++i) {
        Steps(1);
        for (CrawlerLogic* b : Live<CrawlerLogic>()) {
          if (!before.insert(b).second) continue;
          const eng::Vec3 at = b->transform().position();
          size_t nearest = 0;
          float best = 1e9f;
          for (size_t k = 0; k < 5; ++k) {
            const eng::Vec3 n = Nest(nests[k])->transform().position();
            const float d = std::hypot(n.x - at.x, n.y - at.y);
            if (d < best) best = d, nearest = k;
          }
          called.emplace_back(b, nearest);
        }
      }
      ASSERT_EQ(called.size(), c.bugs.size());
      for (size_t k = 0; k < called.size(); ++k) {
        EXPECT_EQ(called[k].second, k % 5) << "bug " << k;
        EXPECT_EQ(called[k].first->_bug_type, c.bugs[k]) << "bug " << k;
      }
    }
  }
}

TEST_F(QueenTest, AChargeBegunAtFloorHeightEndsItsFirstRunAtOnce) {
  ASSERT_TRUE(Arena()) << AllErrors();
  q->_GoToState(S::IDLE);
  q->transform().SetPosition({20, QueenBugLogic::_FIELD_BOTTOM, 0});
  q->transform().SetEulerAngles({0, 0, 10});
  PlayerAt({40, 107, 0});
  q->_GoToState(S::RAMPAGE_1);
  ASSERT_TRUE(StepUntil(S::RAMPAGE_2, 100));
  EXPECT_TRUE(q->body_hitbox && q->body_hitbox->gameObject()->activeInHierarchy());
  for (int i = 0; i < 20 && q->_rampage_state < 2; ++i) Steps(1);
  EXPECT_EQ(q->_rampage_state, 2);
  EXPECT_EQ(q->_destination.x, QueenBugLogic::_FIELD_RIGHT);  // the player's side
  // The whole charge: the walls, the rise at the far wall, the middle, then idle with a second gone.
  ASSERT_TRUE(StepUntil(S::RAMPAGE_3, 2000));
  EXPECT_NEAR(q->transform().position().x, QueenBugLogic::_FIELD_MID_X, 0.1f);
  EXPECT_NEAR(q->transform().position().y, QueenBugLogic::_FIELD_MID_Y, 0.1f);
  ASSERT_TRUE(StepUntil(S::IDLE, 100));
  EXPECT_GE(q->_wait_time, 1.f);
  EXPECT_EQ(q->flesh_hurtbox->hurtbox_material, Hurtbox::HURTBOX_MATERIAL::HIDE);
}

TEST_F(QueenTest, HerDefeatBurstsTheNestsInTurnAndReleasesThePrize) {
  ASSERT_TRUE(Arena()) << AllErrors();
  q->_GoToState(S::IDLE);
  q->_BattleMusicAndHealthHud(true);
  q->_hp = 5;
  q->ReceiveAttackResult(Hit(5));
  ASSERT_EQ(q->_state, S::DYING_1);
  EXPECT_FALSE(QM2::save_file->OC_Exists("fighting_BUG_QUEEN"));
  EXPECT_FALSE(q->HealthBar(0).Held());
  const char* nests[] = {"nest1", "nest2", "nest3", "nest4", "nest5"};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(nests[k]);
    NestLogic* nest = Nest(nests[k]);
    ASSERT_NE(nest, nullptr);
    Steps(29);
    EXPECT_FALSE(nest->_InState(&NestLogic::_STATE_Dying));
    Steps(1);
    EXPECT_TRUE(nest->_InState(&NestLogic::_STATE_Dying));
  }
  eng::Transform* prize = BossFrame::NamedObject("h_piece");
  ASSERT_NE(prize, nullptr);
  ASSERT_TRUE(StepUntil(S::DYING_2, 200));
  const eng::Vec3 at = q->transform().position();
  Steps(340);
  EXPECT_FALSE(q->IsRecycled());
  Steps(30);
  EXPECT_TRUE(q->IsRecycled());
  EXPECT_TRUE(QM2::save_file->OC_Exists("DEFEATED_QUEEN_BUG"));
  EXPECT_NEAR(prize->position().x, at.x, 1.f);
}

TEST_F(QueenTest, AQueenPlacedAgainKeepsHerSizeWhateverTheLastLifeLeftRunning) {
  ASSERT_TRUE(Arena()) << AllErrors();
  q->_GoToState(S::IDLE);
  q->_GoToState(S::DYING_2);  // her 6 s shrink starts
  Steps(50);
  ASSERT_LT(q->_sprite->transform().localScale().x, QueenBugLogic::kGraphicScale);
  ASSERT_TRUE(Arena()) << AllErrors();  // the room again: the pooled queen is placed anew
  Steps(300);
  EXPECT_FLOAT_EQ(q->_sprite->transform().localScale().x, QueenBugLogic::kGraphicScale);
  EXPECT_EQ(q->_state, S::IDLE_B4_BATTLE);
}

TEST_F(QueenTest, TheCutsceneQueenApproachesAndShootsOnTheScriptsCommand) {
  ASSERT_TRUE(Arena("demo_bug_queen_cutscene")) << AllErrors();
  EXPECT_EQ(q->_state, S::CUTSCENE_MODE);
  EXPECT_EQ(q->flesh_hurtbox->gameObject()->layer(), static_cast<int>(GL::num_layer_IGNORE));
  PlayerAt({13, 107, 0});  // into the scene's trigger
  int most_webs = 0;
  for (int i = 0; i < 400; ++i) {
    Steps(1);
    int webs = 0;
    for (ProjectileLogic* p : Live<ProjectileLogic>())
      webs += p->projectile_type == ProjectileLogic::PROJECTILE_TYPE::Q1_QUEEN_WEB;
    most_webs = std::max(most_webs, webs);
  }
  EXPECT_EQ(q->_misc_counter, 2);  // she stopped by the hero
  const eng::Vec3 d = q->transform().position() - QM2::vizu_script->GetTransform()->position();
  EXPECT_LT(std::hypot(d.x, d.y), 3.f);
  EXPECT_GE(most_webs, 3);
  EXPECT_EQ(q->_state, S::CUTSCENE_MODE);
}

}  // namespace
}  // namespace queentest
