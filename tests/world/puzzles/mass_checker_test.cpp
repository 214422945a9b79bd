// Mass checkers in built rooms: weight switches under crates (plain, reversed, one-shot, started by a
// condition, quiet while the room settles), battery switches, blinking and one-shot lasers, trip
// wires snapped by the player or a crate, flags, and the set-up errors.
#include <string>

#include "core/save_file.h"
#include "engine/render/animator.h"
#include "physics_combat/box_logic.h"
#include "tests/world/puzzles/puzzle_room_support.h"
#include "world/mass_checker_logic.h"

namespace puzzletest {
namespace {

using RT = LevelBuildLogic_RUNTIME_OBJ;

class MassCheckerTest : public PuzzleRoomTest {
 protected:
  std::vector<MassCheckerLogic*> Checkers() { return Live<MassCheckerLogic>("PuzzleMassChecker"); }
  MassCheckerLogic* Checker(int puzzle_id) {
    for (MassCheckerLogic* m : Checkers())
      if (m->_puzzle_id == puzzle_id) return m;
    return nullptr;
  }
  // A liftable dropped from two tiles above a tile of the floor row's neighbour.
  BoxLogic* Drop(RT kind, int tx) {
    eng::Object* o = builder->CreateObjectAtRuntime(kind, {tx * 1.f, kFloorTop + 3.f, 0});
    return o ? o->GetComponent<BoxLogic>() : nullptr;
  }
  bool Recycled(const eng::Component* c) { return E().pools().IsRecycled(c->object()); }
  static int Anim(const MassCheckerLogic* m) { return m->_anim->GetInteger(GL::anim); }
};

TEST_F(MassCheckerTest, AWeightSwitchReportsACrateLandingAndLeavingTheReverseOneTheOpposite) {
  // The GIS of each reports on ids 13 and 14.
  Build(
      "weights",
      Puzzle(4, 6, "type=p_weightswitch;puzzle_id=3;GIS=puzzle,id$13,msg$ACTIVATE") +
          Puzzle(10, 6, "type=p_weightswitch;puzzle_id=4;instruction=reverse;GIS=puzzle,id$14,msg$ACTIVATE"));
  const struct {
    int id, tx, gis_id;
    PUZZLE_MSG on_land, on_leave;
    size_t gis_on_land, gis_on_leave;  // GIS runs so far
  } cases[] = {{3, 4, 13, PUZZLE_MSG::FLIP_ON, PUZZLE_MSG::FLIP_OFF, 1, 1},
               {4, 10, 14, PUZZLE_MSG::FLIP_OFF, PUZZLE_MSG::FLIP_ON, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("id " + std::to_string(c.id));
    MassCheckerLogic* sw = Checker(c.id);
    ASSERT_NE(sw, nullptr);
    EXPECT_FLOAT_EQ(sw->transform().position().y, kFloorTop);  // dropped half a tile onto the floor
    BusListener& bus = Listen(c.id);
    BusListener& gis = Listen(c.gis_id);
    SettleFor(1.f);
    qmtest::ClearSfxPlays();
    BoxLogic* crate = Drop(RT::Q1_WOOD_L, c.tx);
    ASSERT_NE(crate, nullptr);
    Steps(60);
    EXPECT_EQ(bus.got, std::vector<PUZZLE_MSG>{c.on_land});
    EXPECT_EQ(gis.got.size(), c.gis_on_land);
    EXPECT_EQ(Anim(sw), 1);
    EXPECT_EQ(Plays("weight_switch_pressed"), 1);
    E().pools().Recycle(crate->object());  // lifted away
    Steps(1);
    EXPECT_EQ(bus.got, (std::vector<PUZZLE_MSG>{c.on_land, c.on_leave}));
    EXPECT_EQ(gis.got.size(), c.gis_on_leave);
    EXPECT_EQ(Anim(sw), 0);
    EXPECT_EQ(Plays("weight_switch_unpressed"), 1);
  }
}

TEST_F(MassCheckerTest, AOneShotSwitchRecordsItsCodeAndIsBuiltPressedWhileTheCodeStays) {
  // A crate placed on it: pressed while the room settles, so quietly and without a shake.
  const std::string room = Puzzle(4, 6, "type=p_weightswitch;puzzle_id=3;trigger_once") +
                           Puzzle(4, 5, "type=Q1_WOOD_L", 1, 1, "L");
  Build("one_shot", room);
  MassCheckerLogic* sw = Checker(3);
  ASSERT_NE(sw, nullptr);
  for (int i = 0; i < 30 && Last(3) != PUZZLE_MSG::ACTIVATE; ++i) Steps(1);
  EXPECT_EQ(Last(3), PUZZLE_MSG::ACTIVATE);
  EXPECT_LT(E().time().time - LevelBuildLogic::time_level_loaded, 1.f);
  EXPECT_FALSE(camera->_shake_on);
  EXPECT_EQ(Plays("weight_switch_pressed_forever"), 0);
  EXPECT_TRUE(save_->OC_Exists(sw->_object_code));
  BusListener& bus = Listen(3);
  // It stays down with the crate gone.
  for (BoxLogic* b : Live<BoxLogic>(builder->liftable_template.c_str())) E().pools().Recycle(b->object());
  Steps(5);
  EXPECT_TRUE(bus.got.empty());
  EXPECT_EQ(Anim(sw), 1);

  // Built again: down from the start, and nothing is sent, crate or not.
  Build("one_shot", Puzzle(4, 6, "type=p_weightswitch;puzzle_id=3;trigger_once"));
  BusListener& again = Listen(3);
  SettleFor(1.f);
  EXPECT_TRUE(Checker(3)->_currently_depressed);
  EXPECT_EQ(Anim(Checker(3)), 1);
  Drop(RT::Q1_WOOD_L, 4);
  Steps(60);
  EXPECT_TRUE(again.got.empty());

  // Pressed after the first second: the shake and the one-shot sound.
  Build("one_shot_late", Puzzle(6, 6, "type=p_weightswitch;puzzle_id=5;trigger_once"));
  SettleFor(1.f);
  qmtest::ClearSfxPlays();
  Drop(RT::Q1_WOOD_L, 6);
  for (int i = 0; i < 100 && Last(5) != PUZZLE_MSG::ACTIVATE; ++i) Steps(1);
  EXPECT_EQ(Last(5), PUZZLE_MSG::ACTIVATE);
  EXPECT_TRUE(camera->_shake_on);  // the press shakes the camera
  EXPECT_EQ(Plays("weight_switch_pressed_forever"), 1);
}

TEST_F(MassCheckerTest, ASwitchWhoseConditionHoldsStartsDownAndIsReleasedAtItsFirstStep) {
  Build("condition", Puzzle(4, 6, "type=p_weightswitch;profile=2;puzzle_id=3;ql=PUZZLE_ID_EQS,20,NONE"));
  MassCheckerLogic* sw = Checker(3);
  ASSERT_NE(sw, nullptr);
  // Built down (the science switch's values are 8 up and 9 down) and let go at its first step, which
  // ran as the load settled: unpressed, with its sound and FLIP_OFF.
  EXPECT_FALSE(sw->_currently_depressed);
  EXPECT_EQ(Anim(sw), 8);
  EXPECT_EQ(Last(3), PUZZLE_MSG::FLIP_OFF);
  EXPECT_EQ(Plays("weight_switch_unpressed"), 1);
}

TEST_F(MassCheckerTest, OnlyABatteryPressesABatterySwitchAndAOneShotOneConsumesIt) {
  Build("batteries", Puzzle(4, 6, "type=p_weightswitch;profile=3;puzzle_id=3") +
                         Puzzle(10, 6, "type=p_weightswitch;profile=3;puzzle_id=4;trigger_once;dir=LEFT"));
  MassCheckerLogic* plain = Checker(3);
  MassCheckerLogic* once = Checker(4);
  ASSERT_TRUE(plain && once);
  EXPECT_EQ(plain->_profile, MassCheckerLogic::PROFILE::Q1_BATTERY_WT_SWITCH);
  EXPECT_EQ(once->transform().localScale(), GL::flipped_x);
  EXPECT_EQ(Anim(once), 12);
  BusListener& p = Listen(3);
  BusListener& o = Listen(4);
  SettleFor(1.f);
  BoxLogic* wood = Drop(RT::Q1_WOOD_S, 4);
  Steps(60);
  EXPECT_TRUE(p.got.empty());
  EXPECT_FALSE(plain->_currently_depressed);
  E().pools().Recycle(wood->object());
  BoxLogic* battery = Drop(RT::TEST_BATTERY, 4);
  ASSERT_EQ(battery->_what, BoxLogic_WHAT::Q1_BATTERY);
  Steps(60);
  EXPECT_EQ(p.got, std::vector<PUZZLE_MSG>{PUZZLE_MSG::FLIP_ON});
  EXPECT_EQ(Anim(plain), 11);
  EXPECT_FALSE(Recycled(battery));
  // The one-shot switch takes the battery in and sends FLIP_ON.
  qmtest::ClearSfxPlays();
  BoxLogic* spent = Drop(RT::TEST_BATTERY, 10);
  Steps(60);
  EXPECT_EQ(o.got, std::vector<PUZZLE_MSG>{PUZZLE_MSG::FLIP_ON});
  EXPECT_TRUE(Recycled(spent));
  EXPECT_EQ(Plays("battery_lock"), 1);
  EXPECT_EQ(Anim(once), 13);
  EXPECT_TRUE(save_->OC_Exists(once->_object_code));
}

TEST_F(MassCheckerTest, ABlinkingLaserHidesWithoutSendingAndComesBackUntouched) {
  Build("blink", Line(48, 88, "0,0 64,0", "type=p_triplaser;puzzle_id=3;instruction=intervals,0,60,60"));
  MassCheckerLogic* laser = Checker(3);
  ASSERT_NE(laser, nullptr);
  EXPECT_EQ(laser->_laser_turn_on_time, 72);
  EXPECT_EQ(laser->_laser_turn_off_time, 72);
  BusListener& bus = Listen(3);
  PlaceHero({4.5f, 122.f, 0});  // standing across the line at y 122
  // Steps until the laser's sprite shows `shown`, at most 200; the steps taken.
  auto until_shown = [&](bool shown) {
    int n = 0;
    while (laser->_sprite->enabled() != shown && n < 200) {
      Steps(1);
      ++n;
    }
    return n;
  };
  until_shown(false);
  EXPECT_EQ(bus.got, std::vector<PUZZLE_MSG>{PUZZLE_MSG::FLIP_ON});  // touched while it was on
  // 72 steps off, no FLIP_OFF meanwhile; back untouched, and touched again at once; 72 steps on.
  EXPECT_EQ(until_shown(true), 72);
  EXPECT_EQ(bus.got, (std::vector<PUZZLE_MSG>{PUZZLE_MSG::FLIP_ON, PUZZLE_MSG::FLIP_ON}));
  EXPECT_EQ(until_shown(false), 72);
  EXPECT_EQ(bus.got.size(), 2u);
  until_shown(true);
  hero->transform().SetPosition({12, 122, 0});
  Steps(1);
  EXPECT_EQ(bus.got.back(), PUZZLE_MSG::FLIP_OFF);
}

TEST_F(MassCheckerTest, AOneShotLaserFlashesGrowsAndFiresOnce) {
  const struct {
    const char* instruction;
    int quiet_steps, fired_by;  // steps after the touch
  } cases[] = {{"", 14, 16}, {"fast_trigger", 4, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.instruction);
    std::string settings = "type=p_triplaserblock;puzzle_id=3;trigger_once";
    if (*c.instruction) settings += std::string(";instruction=") + c.instruction;
    Build("one_shot_laser", Puzzle(4, 4, settings, 2, 2));
    MassCheckerLogic* laser = Checker(3);
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(laser->transform().localScale(), eng::Vec3(2, 2, 1));
    BusListener& bus = Listen(3);
    const std::string code = laser->_object_code;
    PlaceHero({4.5f, 122.5f, 0});
    particles.requests.clear();
    Steps(1);
    EXPECT_FALSE(laser->IsWatching());
    Steps(c.quiet_steps - 1);
    EXPECT_GT(laser->transform().localScale().x, 3.f);  // growing to twice its size
    EXPECT_FALSE(Recycled(laser));
    EXPECT_TRUE(bus.got.empty());
    Steps(c.fired_by - c.quiet_steps);
    EXPECT_TRUE(Recycled(laser));
    EXPECT_EQ(bus.got, std::vector<PUZZLE_MSG>{PUZZLE_MSG::ACTIVATE});
    EXPECT_EQ(particles.Count(ParticleGenerator_C_PART::LINGERING_PARTICLE), 5);
    EXPECT_TRUE(save_->OC_Exists(code));
    hero->object()->SetActive(false);
    // Its code keeps it from being placed again.
    Build("one_shot_laser", Puzzle(4, 4, settings, 2, 2));
    EXPECT_EQ(Checker(3), nullptr);
    save_->OC_Erase(code);
  }
}

TEST_F(MassCheckerTest, ATripWireSnapsForTheHeroAndForACrateButOnlyTheHeroShakes) {
  const struct { bool hero; } cases[] = {{true}, {false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hero ? "hero" : "crate");
    // A wire a tile above the floor from x 2 to x 6.
    Build(c.hero ? "wire_hero" : "wire_crate", Line(40, 88, "0,0 64,0", "type=p_tripwire;puzzle_id=3"));
    MassCheckerLogic* wire = Checker(3);
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->_collision_detect_pt_A, eng::Vec2(2, 122));
    EXPECT_EQ(wire->_collision_detect_pt_B, eng::Vec2(6, 122));
    BusListener& bus = Listen(3);
    Hero* h = PlaceHero({12, 122, 0});
    qmtest::ClearSfxPlays();
    if (c.hero)
      h->transform().SetPosition({4, 122, 0});
    else
      Drop(RT::Q1_WOOD_S, 4);
    int steps = 0;
    while (wire->IsWatching() && steps < 100) {
      Steps(1);
      ++steps;
    }
    EXPECT_FALSE(wire->IsWatching());
    EXPECT_EQ(h->Count(VIZU_CMD::TWEEN_SHAKE_ZERO), c.hero ? 1 : 0);
    EXPECT_EQ(CommonPlays(MassCheckerLogic::kSfxTripwireSnap), 1);
    Steps(8);
    EXPECT_TRUE(bus.got.empty());
    Steps(3);  // 0.2 s after the snap
    EXPECT_EQ(bus.got, std::vector<PUZZLE_MSG>{PUZZLE_MSG::ACTIVATE});
    EXPECT_TRUE(Recycled(wire));
    h->object()->SetActive(false);
  }
}

TEST_F(MassCheckerTest, AFlagRunsItsScriptOnceWhenTheHeroTouchesIt) {
  Build("flag", Puzzle(4, 6, "type=p_flag;GIS=puzzle,id$15,msg$ACTIVATE"));
  std::vector<MassCheckerLogic*> flags = Checkers();
  ASSERT_EQ(flags.size(), 1u);
  BusListener& bus = Listen(15);
  Steps(30);
  EXPECT_GT(particles.Count(ParticleGenerator_C_PART::LINGERING_PARTICLE), 1);  // sparkles
  PlaceHero({4, 121.7f, 0});
  Steps(1);
  EXPECT_EQ(bus.got, std::vector<PUZZLE_MSG>{PUZZLE_MSG::ACTIVATE});
  EXPECT_EQ(Anim(flags[0]), 5);
  EXPECT_EQ(hero->Count(VIZU_CMD::TWEEN_SHAKE_ZERO), 1);
  EXPECT_EQ(Plays("flag_touch"), 1);
  Steps(30);
  EXPECT_EQ(bus.got.size(), 1u);
}

TEST_F(MassCheckerTest, BadSettingsFailWithTheirMessages) {
  const struct {
    std::string object;
    const char* message;
  } cases[] = {
      {Puzzle(4, 6, "type=p_weightswitch;puzzle_id=1;profile=5"),
       "Unrecognized 'graphic_profile' requested of weight switch!"},
      {Puzzle(4, 6, "type=p_weightswitch;puzzle_id=1;instruction=upside_down"),
       "Unrecognized 'instruction' requested of weight switch. Culprit: upside_down"},
      {Puzzle(4, 6, "type=p_weightswitch"),
       "WeightSwitch requires at least one value to be provided for 'puzzle_id' or 'GIS'"},
      {Line(40, 88, "0,0", "type=p_tripwire;puzzle_id=1"),
       "needs at least two polyline points. Culprit: 0,0"},
      {Puzzle(4, 6, "type=p_triplaserblock;puzzle_id=1;instruction=intervals,4"),
       "A laser's 'intervals' needs three numbers. Culprit: intervals,4"},
      {Puzzle(4, 6, "type=p_flag"), "FLAG requires a vale for 'GIS' commands"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_NE(BuildError("bad_checker", c.object).find(c.message), std::string::npos) << AllErrors();
  }
}

}  // namespace
}  // namespace puzzletest
