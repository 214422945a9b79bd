// Foes and bosses placed in rooms: object codes, the spawn rule, each set-up's argument order, the
// boss data points and the foes spawned at run time.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "bosses/second_gen/phalanx_logic.h"
#include "core/sprite_lib.h"
#include "effects/light_engine.h"
#include "engine/render/renderer.h"
#include "foes/creatures/green_toad_logic.h"
#include "foes/creatures/joint_critter_logic.h"
#include "foes/creatures/slime_logic.h"
#include "foes/creatures/varmint_logic.h"
#include "foes/machines/borg_logic.h"
#include "foes/machines/mine_logic.h"
#include "foes/machines/robot_flyer_logic.h"
#include "foes/machines/viking_logic.h"
#include "foes/machines/zombot_logic.h"
#include "port/tester_logic.h"
#include "script/gis_interpreter.h"
#include "tests/app/placed_scene.h"
#include "town/fish_logic.h"

namespace apptest {
namespace {

using FoeTest = PlacedSceneTest;

// The code is the room's name, "enemy", then the position in world units: 192 / 16 = 12, 200 / 16
// = 12.5 and 127 - 1520 / 16 = 32. Half a tile between two foes is therefore enough to give them
// separate codes.
TEST_F(FoeTest, ObjectCodesNameRoomKindAndWorldPosition) {
  ASSERT_TRUE(OpenObjects("q1_panselo_village_01",
                          Enemy("type=q1_viking", 192, 1520) + Enemy("type=q1_viking", 200, 1520)))
      << AllErrors();
  EXPECT_EQ(AllErrors(), "");
  std::vector<std::string> codes;
  for (VikingLogic* v : Live<VikingLogic>()) codes.push_back(v->_object_code);
  // Sorting makes the comparison independent of the order in which live foes are listed. The
  // "12.5" code comes first because '.' sorts before '_'.
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(codes, (std::vector<std::string>{"q1_panselo_village_01enemy12.5_32",
                                             "q1_panselo_village_01enemy12_32"}));
}

TEST_F(FoeTest, TheSpawnRuleLooksAtThePersistentSetOnlyWithoutQl) {
  // Three foes on one spot of the room: without ql, with a holding ql, and a second without ql.
  const std::string code = "foesenemy2_126";
  // The code has to match the spot where Enemy puts a foe when no position is given, and it must
  // be in the save before the room is opened, since the spawn rule is applied during the build.
  QM2::save_file->POC_Write(code);
  // Both foes have the same position and so the same code; the ql is the only difference between
  // them, and the one that holds it is the survivor.
  ASSERT_TRUE(OpenObjects("foes", Enemy("type=q1_viking") + Enemy("type=q1_viking;ql=ALWAYS_TRUE")))
      << AllErrors();
  ASSERT_EQ(Live<VikingLogic>().size(), 1u);  // the persistent code keeps the first out
  // The code moves from one set to the other. Without the erase, the persistent entry would still
  // keep the foe out and the second half would prove nothing about the per-visit set.
  QM2::save_file->POC_Erase(code);
  QM2::save_file->OC_Write(code);
  ASSERT_TRUE(OpenObjects("foes", Enemy("type=q1_viking")));
  EXPECT_EQ(Live<VikingLogic>().size(), 0u);  // a per-visit code keeps it out
}

TEST_F(FoeTest, EachTypeHandsItsSettingsInItsSetUpsOrder) {
  // The same setting means something else to each type: instruction is a starting state for the
  // zombot, a pair of points for the slug, a species for the fish and a path for the bot. The foes
  // stand at x = 16, 48, 80 and 112, which gives their codes the numbers 1, 3, 5 and 7.
  ASSERT_TRUE(OpenObjects(
      "foes",
      Enemy("type=q1_zombot_red;instruction=sleep;defeated_GIS=NOTHING;face_right;initial_behavior=x", 16) +
          Enemy("type=q1_slug;dir=UP;instruction=tmx(1/2),tmx(5/2);initial_behavior=2;sort=fg_tiles,3", 48) +
          Enemy("type=fish;instruction=SHRIMP;initial_behavior=STATIC;face_right;sort=fg_tiles,1;defeated_GIS=G;"
                "alerted_GIS=no_bites;all_bright",
                80) +
          Enemy("type=q1_bit_bot;instruction=tmx(7/2)!tmx(9/2);defeated_GIS=B;initial_behavior=invader;use_all_bright",
                112)))
      << AllErrors();
  EXPECT_EQ(AllErrors(), "");
  ZombotLogic* z = Only<ZombotLogic>();
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->_type, ZombotLogic::ZOMBOT_TYPE::ZOMBOT_RED);
  EXPECT_EQ(z->_object_code, "foesenemy1_126");
  EXPECT_EQ(z->_defeated_GIS, "NOTHING");
  // "sleep" in the instruction is what puts the zombot in this state.
  EXPECT_EQ(z->_state, ZombotLogic::ZOMBOT_STATE::SLEEPING);
  EXPECT_TRUE(z->FacesRight());

  VarmintLogic* slug = Only<VarmintLogic>();
  ASSERT_NE(slug, nullptr);
  EXPECT_EQ(slug->_type, VarmintLogic::VARMINT_TYPE::SLUG);
  EXPECT_EQ(slug->hp, 1);  // the ceiling's orientation code
  // The points are kept as the text that was written, not yet turned into positions.
  EXPECT_EQ(slug->_instruction, "tmx(1/2),tmx(5/2)");
  // For the slug, initial_behavior is a number and becomes its speed.
  EXPECT_FLOAT_EQ(slug->_spd, 2.f);
  EXPECT_EQ(slug->_object_code, "foesenemy3_126");
  // The sort setting carries two values, the layer's name and the order within it, and the fish
  // below uses the same form with order 1.
  EXPECT_EQ(slug->_sprite->sortingLayerID(), int(GL::sort_layer_fg_tiles));
  EXPECT_EQ(slug->_sprite->sortingOrder(), 3);

  FishLogic* fish = Only<FishLogic>();
  ASSERT_NE(fish, nullptr);
  EXPECT_EQ(fish->_fish_type, FishLogic::FISH_TYPE::SHRIMP);
  EXPECT_EQ(fish->_movement_behavior, FishLogic::MOVEMENT_BEHAVIOR::STATIC);
  EXPECT_TRUE(fish->FacesRight());
  EXPECT_EQ(fish->_sprite->sortingLayerID(), int(GL::sort_layer_fg_tiles));
  EXPECT_EQ(fish->_sprite->sortingOrder(), 1);
  EXPECT_EQ(fish->_object_code, "foesenemy5_126");
  EXPECT_EQ(fish->_defeated_GIS, "G");
  // "no_bites" in alerted_GIS works as a switch here: it sets this flag, and the fish is found on
  // the DEADRESTED layer.
  EXPECT_TRUE(fish->_doesnt_bite);
  EXPECT_EQ(fish->object()->layer(), int(GL::num_layer_DEADRESTED));

  RobotFlyerLogic* bot = Only<RobotFlyerLogic>();
  ASSERT_NE(bot, nullptr);
  EXPECT_EQ(bot->_type, RobotFlyerLogic::ENEMY_TYPE::Q1_BIT_BOT);
  EXPECT_EQ(bot->_instruction, "tmx(7/2)!tmx(9/2)");
  EXPECT_EQ(bot->_MY_OFFSET_NUM, 1);  // the scale, 1 when absent
  EXPECT_EQ(bot->_object_code, "foesenemy7_126");
  EXPECT_EQ(bot->_defeated_GIS, "B");
  EXPECT_FALSE(bot->_in_attack_mode);
  EXPECT_EQ(bot->_special_behavior, 2);  // invader
  // Materials are compared by identity, so the propeller must share the light engine's own
  // always-bright material; an equal copy would fail.
  EXPECT_EQ(bot->_propeller_sprite->sharedMaterial(), QM2::light_eng->always_bright_group);
  EXPECT_FALSE(bot->_is_paddle_blade);
}

TEST_F(FoeTest, SawBotOffsetsAndFoesThatNeverShineAllBright) {
  struct Case {
    std::string settings;
    float offset;
    bool paddle;
  };
  // The scale chooses a speed and does not multiply one: no scale and scale 1 both give 6, scale 2
  // gives 2 and scale 3 gives 3.
  for (const Case& c :
       {Case{"type=q1_saw_bot", 6, false}, Case{"type=q1_saw_bot;scale=1", 6, false},
        Case{"type=q1_saw_bot;scale=2", 2, false}, Case{"type=q1_paddle_bot;scale=3", 3, true}}) {
    ASSERT_TRUE(OpenObjects("foes", Enemy(c.settings))) << AllErrors();
    RobotFlyerLogic* bot = Only<RobotFlyerLogic>();
    ASSERT_NE(bot, nullptr) << c.settings;
    EXPECT_FLOAT_EQ(bot->_terminal_vy, c.offset) << c.settings;  // the saw's speed
    // The paddle bot has no type of its own. It is a saw bot with the paddle flag set, so code
    // that looks at _type alone cannot tell the two apart.
    EXPECT_EQ(bot->_type, RobotFlyerLogic::ENEMY_TYPE::Q1_SAW_BOT);
    EXPECT_EQ(bot->_is_paddle_blade, c.paddle) << c.settings;
  }
  ASSERT_TRUE(OpenObjects("foes", Enemy("type=q1_borg;all_bright", 16) +
                                      Enemy("type=q1_rollo_mine;all_bright", 64) +
                                      Enemy("type=q1_flying_mine;all_bright", 96)))
      << AllErrors();
  ASSERT_NE(Only<BorgLogic>(), nullptr);
  // The setting is accepted for this type, as the room opens, but the flag stays false.
  EXPECT_FALSE(Only<BorgLogic>()->all_bright);
  int bright = 0;
  // Both mine types use the same class, so they are counted together and the order of the list
  // does not matter. A total of one out of two says that just one of them took the bright
  // material.
  for (MineLogic* m : Live<MineLogic>())
    bright += m->_sprite->sharedMaterial() == QM2::light_eng->always_bright_group ? 1 : 0;
  EXPECT_EQ(Live<MineLogic>().size(), 2u);
  EXPECT_EQ(bright, 1);  // the flying mine only
}

TEST_F(FoeTest, BadFoeSettingsStopTheRoomWithTheirMessages) {
  struct Case {
    std::string settings, message;
  };
  // These cover different points of refusal: types that have to come from a script, a setting that
  // the enemy object does not know, a type missing from the table and a value of the wrong length.
  for (const Case& c :
       {Case{"type=q1_target", "Targets are only spawned via GIS"},
        Case{"type=q1_krill", "Krill are not summoned through TMX but by GIS (and triggers)"},
        Case{"type=q1_viking;hp=3", "Unrecognized argument while parsing 'enemy' TMX object = 'hp'"},
        Case{"type=q1_nobody", "The given key 'q1_nobody' was not present"},
        Case{"type=q1_viking;ai=ab", "'ai' of 'enemy' must be a single character"}}) {
    OpenObjects("foes", Enemy(c.settings));
    EXPECT_NE(AllErrors().find(c.message), std::string::npos) << c.settings << ": " << AllErrors();
  }
  // An object with no type attribute at all is looked up under an empty name and fails like an
  // unknown type.
  OpenObjects("foes", leveltest::Obj("name=\"enemy\" x=\"0\" y=\"0\" width=\"16\" height=\"16\""));
  EXPECT_NE(AllErrors().find("The given key '' was not present"), std::string::npos) << AllErrors();
  // This is the counterpart of the "ab" case, with a single character. It also shows that nothing
  // of the failed rooms is carried over into the next one.
  ASSERT_TRUE(OpenObjects("foes", Enemy("type=q1_viking;ai=a")));
  EXPECT_EQ(AllErrors(), "");
}

TEST_F(FoeTest, BossDataPointsFeedThePhalanxAndOverflowAtTheSixtyFirstPlatform) {
  std::string points;
  // The points are laid out one tile apart, and as objects without a size they are not shifted to
  // the middle of a box.
  for (int i = 0; i < 60; ++i)
    points += leveltest::Obj("name=\"P_PLAT\" x=\"" + std::to_string(16 * i) + "\" y=\"32\"");
  // Type 2 ends up in list 2 and type 7 in list 3, as the size checks below show.
  const std::string travel = leveltest::Obj("name=\"P_TRAV\" type=\"2\" x=\"16\" y=\"0\"") +
                             leveltest::Obj("name=\"P_TRAV\" type=\"7\" x=\"32\" y=\"0\"");
  // The boss comes first in the room's text, before the points that feed it, and carries the name
  // "phalanx". The last case of this test leaves it out and gets an error with that name.
  ASSERT_TRUE(OpenObjects("boss", Enemy("type=q1_phalanx;name=phalanx;instruction=go") + points + travel))
      << AllErrors();
  EXPECT_EQ(AllErrors(), "");
  PhalanxLogic* boss = Only<PhalanxLogic>();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->instruction, "go");
  // The index counts the points stored so far, so after sixty it is 60 while the last filled entry
  // is 59.
  EXPECT_EQ(boss->platform_index, 60);
  // Point 1 is at pixel (16, 32). Without a size it keeps the tile's corner: 16 / 16 - 0.5 = 0.5
  // and 127.5 - 32 / 16 = 125.5.
  EXPECT_FLOAT_EQ(boss->platform_data[1].x, 0.5f);
  EXPECT_FLOAT_EQ(boss->platform_data[1].y, 125.5f);
  ASSERT_EQ(boss->travel_data[2].size(), 1u);
  // The size is asserted because the next line reads element 0, which an empty list does not have.
  ASSERT_EQ(boss->travel_data[3].size(), 1u);
  // The point at pixel 32 gives 32 / 16 - 0.5 = 1.5.
  EXPECT_FLOAT_EQ(boss->travel_data[3][0].x, 1.5f);

  // The same sixty points with one more: the extra one is reported as an error and not stored past
  // the end.
  OpenObjects("boss", Enemy("type=q1_phalanx;name=phalanx") + points +
                          leveltest::Obj("name=\"P_PLAT\" x=\"0\" y=\"0\""));
  EXPECT_NE(AllErrors().find("holds 60 points"), std::string::npos) << AllErrors();
  OpenObjects("boss", leveltest::Obj("name=\"P_TRAV\" type=\"1\" x=\"0\" y=\"0\""));
  EXPECT_NE(AllErrors().find("'phalanx'"), std::string::npos) << AllErrors();
}

TEST_F(FoeTest, RunTimeFoesComeUnconfiguredAndScriptsSpawnOnlyTheirTypes) {
  // A false ql keeps the foe out, so the room is built and running but empty, and each foe found
  // later was spawned by this test.
  ASSERT_TRUE(OpenObjects("foes", Enemy("type=q1_viking;ql=ALWAYS_FALSE")));
  eng::Object* a = builder->CreateObjectAtRuntime(LevelBuildLogic::RUNTIME_OBJ::Q1_VIKING, {3, 100, 0});
  // The second call also passes a direction, so both ways of calling are used. The first viking is
  // still alive, so the second must be a different object.
  eng::Object* b =
      builder->CreateObjectAtRuntime(LevelBuildLogic::RUNTIME_OBJ::Q1_VIKING, {4, 100, 0}, DIRECTION::LEFT);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  // No set-up has run: no state routine, no hit points.
  EXPECT_EQ(a->GetComponent<VikingLogic>()->StateFn, nullptr);
  EXPECT_EQ(b->GetComponent<VikingLogic>()->hp, 0);
  EXPECT_FLOAT_EQ(b->transform().position().x, 4.f);
  // This kind yields null and no object, so callers have to be ready for a null result.
  EXPECT_EQ(builder->CreateObjectAtRuntime(LevelBuildLogic::RUNTIME_OBJ::Q1_REMOTE_BOMB, {0, 0, 0}), nullptr);

  // Boars are not among the types that a script may spawn, and the request leaves the pool without
  // a live one.
  GisInterpreter::GIS_ProcessInstructions("SPAWN_enemy,q1_boar", {0, 0, 0});
  EXPECT_EQ(E().pools().CountLive("EnemyBoar"), 0);
  // The position comes from the instruction and not from the origin passed along with it: tmx(3/4)
  // is x = 3 and y = 127 - 4 = 123.
  GisInterpreter::GIS_ProcessInstructions("SPAWN_enemy,q1_slime,tmx(3/4)", {0, 0, 0});
  SlimeLogic* slime = Only<SlimeLogic>();
  ASSERT_NE(slime, nullptr);
  // A plain dropping slime with no code, at the script's position.
  EXPECT_FLOAT_EQ(slime->transform().position().x, 3.f);
  EXPECT_FLOAT_EQ(slime->transform().position().y, 123.f);
  EXPECT_EQ(slime->_state, SlimeLogic::Q1_SLIME_STATE::DROPPING_2);
  EXPECT_EQ(slime->_object_code, "");
  EXPECT_FALSE(slime->_is_poison_type);

  // The toad faces the player: left of it, it faces right, and the other way round.
  QM2::vizu_script->GetTransform()->SetPosition({10, 100, 0});
  // This form of the command spawns at the position passed in. The word after the type becomes the
  // defeated_GIS, and the second command leaves it out to show that the field is then empty.
  GisInterpreter::GIS_ProcessInstructions("SPAWN_enemy_at_pos,q1_toad,GIS_PACK", {12, 100, 0});
  GisInterpreter::GIS_ProcessInstructions("SPAWN_enemy_at_pos,q1_toad", {8, 100, 0});
  std::vector<GreenToadLogic*> toads = Live<GreenToadLogic>();
  ASSERT_EQ(toads.size(), 2u);
  for (GreenToadLogic* t : toads) {
    // The toads stand at 12 and 8 with the player at 10, so the side identifies each of them
    // without relying on the order of the list.
    const bool right_of_player = t->transform().position().x > 10;
    EXPECT_EQ(t->FacesRight(), !right_of_player);
    EXPECT_EQ(t->_defeated_GIS, right_of_player ? "GIS_PACK" : "");
    EXPECT_EQ(t->_object_code, "");
    EXPECT_EQ(t->_toad_variant, GreenToadLogic::TOAD_VARIANT::GREEN);
    EXPECT_EQ(t->_state, GreenToadLogic::Q1_TOAD_STATE::JUMP_PREP);  // "aggroed"
    // The target is the player's own transform, so the toad follows the player's later moves and
    // not a copied position.
    EXPECT_EQ(t->_target, QM2::vizu_script->GetTransform());
  }
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

TEST_F(FoeTest, EveryRunTimeKindComesFromItsPool) {
  ASSERT_TRUE(OpenObjects("foes", Enemy("type=q1_viking;ql=ALWAYS_FALSE")));
  // The resize fills the list with default entries up to 64, so an index below that taken by one
  // of the kinds stays within bounds.
  QM2::sprite_lib->liftable_sprites.resize(64);
  using RT = LevelBuildLogic::RUNTIME_OBJ;
  // The loop turns each index of the name table into a kind, so the table must keep the order of
  // the enum and the enum must count up from zero without gaps.
  for (size_t i = 0; i < LevelBuildLogic_RUNTIME_OBJ_names.size(); ++i) {
    const RT kind = static_cast<RT>(i);
    // The bird comes from the small animals' template, which their puzzle kinds register.
    if (kind == RT::Q1_BIRD) continue;
    // Nothing is released inside the loop, so the objects add up and the pool counts after it
    // cover the whole run.
    eng::Object* o = builder->CreateObjectAtRuntime(kind, {5, 110, 0});
    if (kind == RT::Q1_REMOTE_BOMB) {
      EXPECT_EQ(o, nullptr);
      continue;
    }
    ASSERT_NE(o, nullptr) << LevelBuildLogic_RUNTIME_OBJ_names[i] << ": " << AllErrors();
    EXPECT_TRUE(o->activeSelf()) << LevelBuildLogic_RUNTIME_OBJ_names[i];
  }
  // A number with no kind behind it gives null as well, and does not stop the program.
  EXPECT_EQ(builder->CreateObjectAtRuntime(static_cast<RT>(39), {0, 0, 0}), nullptr);
  // Several kinds draw on one pool, so a pool's live count is the number of kinds that share its
  // template and not the number of fruits.
  EXPECT_EQ(E().pools().CountLive("PuzzleFruit"), 4);  // duri fruit, cacti bomb, wrecker bomb, tumbleweed
  // Four run-time kinds likewise share the robot flyer's template. Adding a kind on either
  // template changes these totals.
  EXPECT_EQ(E().pools().CountLive("EnemyRobotFlyer"), 4);
}

TEST_F(FoeTest, TheSpiderBecomesWhatItsBehaviourNames) {
  using CT = JointCritterLogic::CRITTER_TYPE;
  struct Case {
    std::string behaviour;
    CT type;
    bool armoured;
  };
  // "tough" is no critter type of its own: it gives a punching bag with armour, which is why the
  // type and the armour are checked separately.
  for (const Case& c : {Case{"", CT::Q1_SPIDER, false}, Case{"punching_bag", CT::PUNCHING_BAG, false},
                        Case{"speed_bag", CT::SPEED_BAG, false}, Case{"tough", CT::PUNCHING_BAG, true}}) {
    // For the plain spider the setting is left out altogether, not passed with an empty value.
    const std::string behaviour = c.behaviour.empty() ? "" : ";initial_behavior=" + c.behaviour;
    // A speed bag ignores its instruction, which need not be a number then.
    const std::string length = c.behaviour == "speed_bag" ? "long" : "2.5";
    // Each case opens the room again, so the single critter found below belongs to the current
    // case.
    ASSERT_TRUE(OpenObjects("nest", Enemy("type=q1_spider;instruction=" + length + behaviour)))
        << AllErrors();
    JointCritterLogic* critter = Only<JointCritterLogic>();
    ASSERT_NE(critter, nullptr) << c.behaviour << AllErrors();
    EXPECT_EQ(critter->_type, c.type);
    EXPECT_EQ(critter->_armored, c.armoured);
    // The speed bag was given "long", which is no length, so there is no chain value to compare
    // for it.
    if (c.behaviour != "speed_bag") {
      EXPECT_FLOAT_EQ(critter->_chain_length, 2.5f);
    }
  }
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

// An instruction each type accepts ("1" for the types that read a number or nothing).
std::string InstructionToPlace(const std::string& type) {
  // The table is built on the first call and kept, as the function runs once for each placed type.
  // A new foe type that rejects "1" needs an entry here, or the room of the test below will not
  // open.
  static const std::map<std::string, std::string> kWords{{"tester", "JSL1"},
                                                         {"q1_slime", "hang"},
                                                         {"q1_poison_slime", "hang"},
                                                         {"q1_slug", "tmx(1/2),tmx(3/2)"},
                                                         {"q1_bee", "tmx(1/2),tmx(3/2)"},
                                                         // the man-eater's reach box
                                                         {"q1_maneater", "tmx(1/2),tmx(3/2)"},
                                                         // a nest's key and value
                                                         {"q1_nest", "number,1"},
                                                         // the stealer bird: only pecking
                                                         {"q1_stealerbird", "peck"},
                                                         // the toad boss's arena ends
                                                         {"q1_boss_toad", "tmx(1/2),tmx(3/2)"},
                                                         // the warriors that name their words
                                                         {"q1_spearknight", "sentry"},
                                                         {"q1_bowknight", "sentry"},
                                                         {"q1_ninja", "sentry"},
                                                         {"q1_troll", "sentry"},
                                                         // the slime bosses lie asleep or melted
                                                         {"q1_slimeboss", "sleep"},
                                                         {"q1_poison_slimeboss", "sleep"},
                                                         {"q1_anuri_slime", "sleep"},
                                                         {"q1_subterra_slimeboss", "sleep"},
                                                         // the mines' own words
                                                         {"q1_rollo_mine", "seek"},
                                                         {"q1_flying_mine", "narrow_sight"},
                                                         // the machines: sweep ends, words, rails
                                                         {"q1_turret", "70,110"},
                                                         {"q1_easy_turret", "start_armed"},
                                                         {"q1_beam_drone", "unsync"},
                                                         {"q1_megalith", "sight,5"},
                                                         {"q1_bit_bot", "tmx(1/2)"},
                                                         {"q1_saw_bot", "tmx(1/2)"},
                                                         {"q1_paddle_bot", "tmx(1/2)"},
                                                         // the robots and the kobold
                                                         {"q1_borg", "sentry"},
                                                         {"q1_zombot_white", "sleep"},
                                                         {"q1_zombot_red", "sleep"},
                                                         {"q1_zombot_broken", "ambush"},
                                                         {"q1_wrecker", "standby"},
                                                         {"q1_kobold", "tmx(1/2),tmx(3/2)"},
                                                         {"q1_boss_drake", "tmx(1/2),tmx(3/2)"}};
  // A lookup with find leaves the constant table unchanged, and a type that is not listed falls
  // back to "1".
  auto it = kWords.find(type);
  return it == kWords.end() ? "1" : it->second;
}

TEST_F(FoeTest, EveryFoeTypeOfTheTemplateTableHasARowThatSetsUpItsTemplate) {
  // Types with a template but no set-up, and the three that refuse to be placed.
  const std::set<std::string> without_row{"q1_poison_ooze", "q1_lava_puddle", "q1_tentacle",
                                          "q1_target",      "q1_krill",       "q1_shield_drone"};
  std::string room;
  int x = 0;
  // The loop does two jobs: it checks each type's entries in the tables and collects the text of
  // one room that holds all of them.
  for (const auto& [type, tpl] : LevelBuildLogic::TEMPLATE_NAME_MAP) {
    // The rfind from position 0 is a test for the prefix "p_"; names that merely contain it
    // further on are kept.
    if (type.rfind("p_", 0) == 0 || without_row.count(type)) continue;
    // These are EXPECTs so that one run names each type that lacks a row or a template, and does
    // not stop at the first.
    EXPECT_NE(builder->enemy_kinds.Find(type), nullptr) << type;
    EXPECT_TRUE(E().templates().Has(tpl)) << type << " -> " << tpl;
    // Forty foes go in a row, one tile apart: number 41 lands at pixel (16, 16). No two share a
    // spot, so no two share an object code.
    room += Enemy("type=" + type + ";instruction=" + InstructionToPlace(type), 16 * (x % 40), 16 * (x / 40));
    // Skipped types do not advance the counter, so the grid has no gaps.
    ++x;
  }
  // This is the same check the other way round: a set-up row whose type has no template name would
  // be missed by the loop above.
  for (const std::string& type : builder->enemy_kinds.Types())
    EXPECT_EQ(LevelBuildLogic::TEMPLATE_NAME_MAP.count(type), 1u) << type;
  // Each row finds its set-up's component on its template's object.
  ASSERT_TRUE(OpenObjects("zoo", room)) << AllErrors();
  EXPECT_EQ(AllErrors(), "");
  EXPECT_EQ(Live<VikingLogic>().size(), 1u);  // the room was built to its end
  EXPECT_EQ(Live<TesterLogic>().size(), 1u);
}

}  // namespace
}  // namespace apptest
