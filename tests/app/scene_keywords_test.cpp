// Script keywords answered by the libraries above the script (level, HUD, characters, animated
// tiles, spawn hub, input snapshot), run in rooms of the whole main scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/db.h"
#include "core/gl.h"
#include "effects/audio/music_player_logic.h"
#include "effects/cam_hud_logic.h"
#include "effects/light_engine.h"
#include "effects/light_unit_logic.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "level/animated_tile_logic.h"
#include "level/parallax_scroller.h"
#include "player/control_adapter.h"
#include "port/virtual_controller.h"
#include "script/director_logic.h"
#include "script/gis_interpreter.h"
#include "tests/app/placed_scene.h"
#include "town/npc_logic.h"
#include "ui/display_messages_logic.h"
#include "ui/game_board_logic.h"
#include "ui/heart_hud_logic.h"
#include "ui/money_screen_hud_logic.h"
#include "ui/stamina_hud_logic.h"
#include "ui/thing_wheel_logic.h"

namespace apptest {
namespace {

using qmtest::MessageOf;

// Runs script command strings against freshly written rooms and checks what they leave behind in
// tiles, characters, lights, sounds, HUD parts and level state. A test writes a room's map, opens
// it, sends keywords through Run, steps frames where an effect takes time, and then reads the live
// components. Most of the state is reached through the globals of QM2 and the statics of
// LevelBuildLogic, so a room must be open before a keyword runs. Failing commands go through
// MessageOf, which gives the error's text, or "(no error)" when there was none.
class SceneKeywordsTest : public PlacedSceneTest {
 protected:
  // Several commands may stand in one text, parted by "|", with commas between a command's words.
  // Being static, it can be called from the lambdas without captures that are handed to MessageOf.
  static void Run(const std::string& text) { GisInterpreter::GIS_ProcessInstructions(text, {0, 0, 0}); }
  // Looks the name up with find, so asking for an unknown name gives null and adds no entry to the
  // map. The tests below use the result at once, so they must ask for names their room has
  // registered.
  static eng::Transform* NamedT(const std::string& name) {
    auto& map = QM2::director->name_transform_map;
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
  }
  // An animated tile of the "animated" group at tile column x.
  static std::string Tile(const std::string& settings, int x) {
    // Columns are 16 pixels wide, so column 2 becomes x="32"; the row is fixed at y="32". The
    // settings go into the type attribute, parted by semicolons, as in "anim=2;control_id=12".
    return leveltest::Obj("name=\"AT\" type=\"" + settings + "\" x=\"" + std::to_string(16 * x) +
                          "\" y=\"32\" width=\"16\" height=\"16\"");
  }
  // A room holding one plain animated tile.
  bool OpenPlain(const std::string& room) {
    // The map has to be written before Open can find the room by this name.
    Write(room, PlainRoom());
    return Open(room);
  }
  // Kept apart from OpenPlain so that a test can also write a second room to travel to, as the
  // scene change does.
  static std::string PlainRoom() {
    return leveltest::MapXml(40, 8, leveltest::Objects("animated", Tile("sprite=1", 1)));
  }
  // The "objects" group is left out when there is nothing to put in it. The room is written as
  // "tiles" whatever it holds, so a second call in one test would replace the first room's map.
  bool OpenTiles(const std::string& tiles, const std::string& objects = {}) {
    std::string body = leveltest::Objects("animated", tiles);
    if (!objects.empty()) body += leveltest::Objects("objects", objects);
    Write("tiles", leveltest::MapXml(40, 8, body));
    return Open("tiles");
  }
};

// Four tiles cover both ways of addressing: three have control numbers, while "door12" has a name
// that ends in digits and must still be taken as a name.
TEST_F(SceneKeywordsTest, ATileTargetOfDigitsIsAControlledTileAnyOtherANamedObject) {
  ASSERT_TRUE(OpenTiles(Tile("anim=2;control_id=12", 1) + Tile("anim=1;name=door12", 2) +
                        Tile("anim=1;control_id=3", 3) + Tile("anim=1;control_id=4", 4)))
      << AllErrors();
  eng::Animator* twelve = builder->GetControlledAnimTile(12);
  ASSERT_NE(twelve, nullptr);
  eng::Animator* door12 = NamedT("door12")->object()->GetComponent<eng::Animator>();
  ASSERT_NE(door12, nullptr);
  // The speed command goes to tile 12 alone, so door12 keeping speed 1 below shows that the two
  // targets are not mixed up.
  Run("AT_play,12,5|AT_play,door12,7,restart|AT_speed,12,0.5");
  EXPECT_EQ(twelve->GetInteger(GL::anim), 5);
  EXPECT_EQ(door12->GetInteger(GL::anim), 7);
  EXPECT_TRUE(twelve->enabled());
  EXPECT_FLOAT_EQ(twelve->speed(), 0.5f);
  EXPECT_FLOAT_EQ(door12->speed(), 1.f);
  EXPECT_NE(MessageOf([] { Run("AT_play,,1"); }), "(no error)");  // an empty target reads as a number
  // 40 lies within 0 to 63 but no tile of this room has it, so the error differs from that of 64,
  // which is out of range.
  EXPECT_EQ(MessageOf([] { Run("AT_play,40,1"); }), "No animated tile is controlled by number 40.");
  EXPECT_EQ(MessageOf([] { Run("AT_play,64,1"); }),
            "An animated tile's control number is 0 to 63. Culprit: 64");
  EXPECT_EQ(MessageOf([] { Run("AT_set,12,100000"); }), "GIS 'AT_set': no picture 100000 in q1_tiles.");

  // without a time the tiles stop and resume at once; time$ 0 plays them in order at once
  eng::Animator* three = builder->GetControlledAnimTile(3);
  eng::Animator* four = builder->GetControlledAnimTile(4);
  Run("AT_stop,int_list(3/4)");
  EXPECT_FALSE(three->enabled());
  EXPECT_FALSE(four->enabled());
  // The range runs downwards and includes both ends: 4/3 stands for tiles 4 and 3.
  Run("AT_resume,int_list_range(4/3)");
  EXPECT_TRUE(three->enabled());
  EXPECT_TRUE(four->enabled());
  Run("AT_play_in_order,int_list(3/4),anim$9,t$0");
  EXPECT_EQ(three->GetInteger(GL::anim), 9);
  EXPECT_EQ(four->GetInteger(GL::anim), 9);
  // without a time option the tiles take the animation one after another within 0.25 s
  Run("AT_play_in_order,int_list(3/4),anim$6");
  // Read before any frame has passed: tile 4 comes second in the list, so it still has the 9 of
  // the command before.
  EXPECT_EQ(four->GetInteger(GL::anim), 9);
  // A frame is 1/60 s, so 20 frames are about 0.33 s, past the 0.25 s in which the tiles take
  // their turns.
  Frames(20);
  EXPECT_EQ(three->GetInteger(GL::anim), 6);
  EXPECT_EQ(four->GetInteger(GL::anim), 6);
  // With a time the stop is spread out as well: the last tile still runs right after the command,
  // and both are off once the 0.2 s have passed.
  Run("AT_stop,int_list(3/4),t$0.2");
  EXPECT_TRUE(four->enabled());
  Frames(20);
  EXPECT_FALSE(three->enabled() || four->enabled());
  // The time option is accepted here, so the message is about the missing animation. The next two
  // commands carry an option the keyword does not know, and the whole text is compared, including
  // whether a culprit is named.
  EXPECT_EQ(MessageOf([] { Run("AT_play_in_order,int_list(3/4),time$0"); }),
            "Malformed specification of an 'AT_play_in_order' GIS command. 'anim' arg must be provided");
  EXPECT_EQ(MessageOf([] { Run("AT_play_in_order,int_list(3/4),anim$1,speed$2"); }),
            "Malformed specification of an 'AT_play_in_order' GIS command");
  EXPECT_EQ(MessageOf([] { Run("AT_stop,int_list(3/4),delay$1"); }),
            "Malformed specification of an 'AT_stop' GIS command. Culprit: delay");
}

TEST_F(SceneKeywordsTest, TileColoursEffectsAndTweensOfNamedObjects) {
  ASSERT_TRUE(OpenTiles(Tile("sprite=1;control_id=5", 1) + Tile("sprite=1;name=lamp", 2))) << AllErrors();
  // The control number leads to the tile's Animator; the colour sits on the SpriteRenderer of the
  // same object.
  auto* five = builder->GetControlledAnimTile(5)->object()->GetComponent<eng::SpriteRenderer>();
  Run("AT_color_lerp,int_list(5)");
  Frames(1);
  EXPECT_LT(five->color().r, 0.2f);  // starts from blue
  EXPECT_FLOAT_EQ(five->color().b, 1.f);
  // 41 frames in all, about 0.68 s, bring the tile back to exactly white.
  Frames(40);
  EXPECT_EQ(five->color(), eng::Color::White());
  EXPECT_EQ(MessageOf([] { Run("AT_color_lerp,int_list(5),color$ff0000"); }),
            "Malformed specification of an 'AT_color_lerp' GIS command");

  eng::Object* lamp = NamedT("lamp")->object();
  auto* tile = lamp->GetComponent<AnimatedTileLogic>();
  // Everything after the tile's name, commas included, is kept as one effects text, as the next
  // check shows.
  Run("AT_apply_effects,lamp,alpha_sine,0.2,1,2");
  EXPECT_EQ(tile->additional_effects, "alpha_sine,0.2,1,2");
  Run("AT_effect_enable,lamp,off");
  EXPECT_FALSE(tile->enabled());
  // The new effects replace the old text rather than being added to it, and the rotate flag shows
  // that the text was also read, not just stored.
  Run("AT_effect_enable,lamp,on|AT_apply_new_effects,lamp,rotate,2");
  EXPECT_TRUE(tile->enabled());
  EXPECT_EQ(tile->additional_effects, "rotate,2");
  EXPECT_TRUE(tile->_USE_ROTATE_EFFECT);
  Run("AT_effect_enable,lamp,off");  // paused: the tweens below own the lamp

  Run("AT_color,lamp,ff0000,0.1");
  // 10 frames are about 0.17 s, enough for the 0.1 s the colour change takes.
  Frames(10);
  EXPECT_EQ(lamp->GetComponent<eng::SpriteRenderer>()->color(), eng::Color(1, 0, 0, 1));

  // The parts of a vec3 are parted by slashes because commas already part the command's words. The
  // three tweens change scale, rotation and position, so they can run side by side, and 10 frames
  // finish them all.
  Run("AT_scale,lamp,vec3(2/3/1),duration$0.1|AT_rotate,lamp,45,tween$easeOutQuad,duration$0.1|"
      "AT_move,lamp,vec3(6/7/0),duration$0.1");
  Frames(10);
  EXPECT_EQ(lamp->transform().position(), eng::Vec3(6, 7, 0));
  EXPECT_EQ(lamp->transform().localScale(), eng::Vec3(2, 3, 1));
  EXPECT_FLOAT_EQ(lamp->transform().localEulerAngles().z, 45.f);
  // AT_scale takes "duration" but not "time", though the light and tile-order keywords do accept
  // "time".
  EXPECT_EQ(MessageOf([] { Run("AT_scale,lamp,vec3(1/1/1),time$1"); }),
            "Malformed specification of an 'AT_scale' GIS command. Culprit: time");
}

TEST_F(SceneKeywordsTest, CharactersTakeOverridesAndTalkRanges) {
  ASSERT_TRUE(
      OpenObjects("town", leveltest::Obj("name=\"npc\" type=\"name=guide\" x=\"32\" y=\"16\" width=\"32\" "
                                         "height=\"48\"")))
      << AllErrors();
  // The keywords find the character as "guide", the name in its type settings; the map object's
  // own name is "npc".
  NpcLogic* npc = Only<NpcLogic>();
  ASSERT_NE(npc, nullptr);
  auto* box = npc->object()->GetComponent<eng::BoxCollider2D>();
  ASSERT_NE(box, nullptr);
  // Shrinking comes first so that the fix has something to undo: the width goes from 0.5 to 1.5
  // while the height stays 1.
  Run("shrink_talk_range,guide");
  EXPECT_EQ(box->size(), eng::Vec2(0.5f, 1.f));
  Run("fix_talk_range,guide");
  EXPECT_EQ(box->size(), eng::Vec2(1.5f, 1.f));

  Run("override_npc_idle_anim,guide,sit");
  EXPECT_EQ(npc->idle_override, "sit");
  EXPECT_EQ(npc->talk_override, "");
  // This one sets the idle and the action animation together, so "dance" also replaces the "sit"
  // set just before.
  Run("override_npc_anim,guide,dance");
  EXPECT_EQ(npc->idle_override, "dance");
  EXPECT_EQ(npc->action_override, "dance");
  Run("erase_npc_overrides,guide");
  // The joined text is empty only if all four overrides are empty.
  EXPECT_EQ(npc->idle_override + npc->talk_override + npc->pace_override + npc->action_override, "");

  Run("SILENCE_ALL_NPCS");
  EXPECT_EQ(npc->object()->layer(), static_cast<int>(GL::num_layer_IGNORE));
  // The hero is a known name without a character component, while "nobody" is not a known name at
  // all; the two cases give different errors.
  EXPECT_EQ(MessageOf([] { Run("fix_talk_range,vizu"); }),
            "GIS: the object 'vizu' has no character component.");
  EXPECT_EQ(MessageOf([] { Run("erase_npc_overrides,nobody"); }),
            "The given key 'nobody' was not present in the dictionary.");
}

TEST_F(SceneKeywordsTest, PoolsParallaxLayersAndTheSceneChange) {
  ASSERT_TRUE(OpenPlain("pools")) << AllErrors();
  ASSERT_EQ(AllErrors(), "");
  // an unloaded template hears nothing and fails nothing; recycle_all needs one
  Run("send_message_all,NoSuchTemplate,3|recycle_all,Liftable|recycle_all,Pickup|recycle_all,Carcass");
  EXPECT_EQ(MessageOf([] { Run("recycle_all,NoSuchTemplate"); }),
            "The given key 'NoSuchTemplate' was not present in the dictionary.");

  // Guards the access to layer 0 below.
  ASSERT_FALSE(builder->parallax_scrollers.empty());
  ParallaxScroller* layer0 = builder->parallax_scrollers[0];
  // The XY form gives its one value to both axes; the X and Y forms further down set one axis
  // each, and a negative speed is kept as it is.
  Run("PARALLAX_SPD_XY,0,2|PARALLAX_ADD_Y,0,1.5");
  EXPECT_FLOAT_EQ(layer0->auto_scroll_x, 2.f);
  EXPECT_FLOAT_EQ(layer0->auto_scroll_y, 2.f);
  EXPECT_FLOAT_EQ(layer0->add_y, 1.5f);
  Run("PARALLAX_SPD_X,0,-1|PARALLAX_SPD_Y,0,3");
  EXPECT_FLOAT_EQ(layer0->auto_scroll_x, -1.f);
  EXPECT_FLOAT_EQ(layer0->auto_scroll_y, 3.f);
  EXPECT_EQ(MessageOf([] { Run("PARALLAX_ON,9"); }),
            "GIS 'PARALLAX_ON': no parallax layer 9 in this room. Culprit: 9");

  // during a load the scene change does nothing; else it opens the room at the arrival door
  QM2::level_load_in_progress = true;
  Run("change_scene,town,4");
  // The flag is set by hand here, so it must be cleared by hand too; otherwise the second
  // change_scene would also do nothing.
  QM2::level_load_in_progress = false;
  EXPECT_EQ(LevelBuildLogic::level_name, "pools");
  // The target room has to exist before the change that opens it.
  Write("town", PlainRoom());
  Run("change_scene,town,4");
  // The change is given a few frames before the level name and the arrival door are read.
  Frames(3);
  EXPECT_EQ(LevelBuildLogic::level_name, "town");
  EXPECT_EQ(LevelBuildLogic::door_end_id, 4);
}

TEST_F(SceneKeywordsTest, PuzzleMessagesInEitherOrderAndThePlatesTheyColour) {
  ASSERT_TRUE(OpenPlain("plates")) << AllErrors();
  // The options are named, so either order gives the same result. The last message is kept by id,
  // and these two entries, 3 off and 4 on, decide the plate colours below.
  Run("puzzle,msg$FLIP_OFF,id$3|puzzle,id$4,msg$FLIP_ON");
  EXPECT_EQ(LevelBuildLogic::_last_puzzle_messages[3], PUZZLE_MSG::FLIP_OFF);
  EXPECT_EQ(LevelBuildLogic::_last_puzzle_messages[4], PUZZLE_MSG::FLIP_ON);
  EXPECT_EQ(MessageOf([] { Run("puzzle,id$3"); }),
            "GIS cmd must have valid 'id' and 'msg' arguments supplied");
  EXPECT_EQ(MessageOf([] { Run("puzzle,id$3,msg$FLIP_ON,delay$1"); }),
            "Malformed specification of a 'puzzle' GIS command");

  // a plate of an id last flipped off turns dark, any other lit
  auto plate = [](const std::string& name) {
    // Makes a bare object with a sprite and enters it in the director's name map, which is where
    // named objects are looked up.
    eng::Object* o = eng::engine().CreateObject(name);
    QM2::director->name_transform_map[name] = &o->transform();
    return o->AddComponent<eng::SpriteRenderer>();
  };
  eng::SpriteRenderer* three = plate("plate3");
  eng::SpriteRenderer* four = plate("plate4");
  // "platform" shares only "plat" with the plates' names, so it must be left alone. It starts out
  // black, unlike either plate colour, so that a wrong match would show.
  eng::SpriteRenderer* platform = plate("platform");
  platform->SetColor(eng::Color(0, 0, 0, 1));
  Run("puzzle_color_plates,ignored");
  // Gives the plates time to reach their colours.
  Frames(20);
  // Compares all four channels with a small tolerance, so that rounding on the way to the final
  // colour does not fail the check.
  auto near = [](eng::Color a, eng::Color b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
           std::abs(a.a - b.a) < 1e-4f;
  };
  EXPECT_TRUE(near(three->color(), GL::C_HexToColor("243055", 255)));
  EXPECT_TRUE(near(four->color(), GL::C_HexToColor("05ACF8", 255)));
  EXPECT_EQ(platform->color(), eng::Color(0, 0, 0, 1));
  // With "platform" gone, the case to look at is "plateX", which has the plates' prefix but no
  // number after it and must raise an error.
  QM2::director->name_transform_map.erase("platform");
  plate("plateX");
  EXPECT_NE(MessageOf([] { Run("puzzle_color_plates"); }), "(no error)");
}

TEST_F(SceneKeywordsTest, HudMoneyNoticesAndTheScoreboard) {
  ASSERT_TRUE(OpenPlain("hud")) << AllErrors();
  ASSERT_EQ(AllErrors(), "");
  Run("hud_on_screen");
  // All four parts must be on at once here; after hud_off_screen the same parts are joined with
  // "or", so a single one left on fails.
  EXPECT_TRUE(QM2::hud_heart->_is_on_screen && QM2::hud_stamina->_is_on_screen &&
              QM2::thing_wheel->_tool_hud_on_screen && CamHudLogic::_is_on_screen);
  Run("hud_off_screen");
  EXPECT_FALSE(QM2::hud_heart->_is_on_screen || QM2::hud_stamina->_is_on_screen ||
               QM2::thing_wheel->_tool_hud_on_screen || CamHudLogic::_is_on_screen);

  Run("money_show");
  EXPECT_TRUE(QM2::hud_screenMoney->_is_onscreen && QM2::hud_screenMoney->_summoned_in_dialogue);
  EXPECT_EQ(QM2::hud_screenMoney->_last_pickup_class, PickupLogic_PICKUP_CLASS::Q1_RAI);
  Run("money_hide");
  EXPECT_FALSE(QM2::hud_screenMoney->_is_onscreen || QM2::hud_screenMoney->_summoned_in_dialogue);

  // A text of the test's own with the placeholder twice shows that every {0} is filled, not just
  // the first.
  DB::TRANSLATE_map["TEST_FOUND"] = "Found {0}, {0}!";
  // The first message names no type and gets SMALL_ITEM_GET. The second asks for a name that
  // yields empty text, so it reads "Found , !". The display_small_msg2 form takes no name, so its
  // second word is already the type.
  Run("display_small_msg,TEST_FOUND,item/2|display_small_msg,TEST_FOUND,nobody,VIZU_PLUS_STATUS|"
      "display_small_msg2,ITEM_RECEIVE,USED_INVENTORY");
  const auto& posted = QM2::display_messages->posted;
  // Stops the test here if a message is missing, as the entries are read by index below.
  ASSERT_EQ(posted.size(), 3u);
  EXPECT_EQ(posted[0].text, "Found " + QM2::save_file->FetchNameRequest("item/2") + ", " +
                                QM2::save_file->FetchNameRequest("item/2") + "!");
  EXPECT_EQ(posted[0].type, DisplayMessagesLogic::MSG_TYPE::SMALL_ITEM_GET);
  EXPECT_EQ(posted[1].text, "Found , !");
  EXPECT_EQ(posted[1].type, DisplayMessagesLogic::MSG_TYPE::VIZU_PLUS_STATUS);
  EXPECT_EQ(posted[2].text, DB::TRANSLATE_map["ITEM_RECEIVE"]);
  EXPECT_EQ(posted[2].type, DisplayMessagesLogic::MSG_TYPE::USED_INVENTORY);
  EXPECT_EQ(MessageOf([] { Run("display_small_msg2,NO_SUCH_KEY"); }),
            "The given key 'NO_SUCH_KEY' was not present in the dictionary.");

  GameBoardLogic* board = QM2::game_board;
  Run("GB_SCORE_SET,10|GB_SCORE_ADD,-15|GB_TIMER_SET,1|GB_TIMER_START");
  EXPECT_TRUE(board->_score_display_active);
  EXPECT_EQ(board->_score_value, -15);  // a set score starts at 0
  Frames(30);
  // The timer counts down from 1 s, and 30 frames at 1/60 s take off 0.5. The tolerance of 0.02
  // allows for a little more than one frame.
  EXPECT_NEAR(board->_timer_value, 0.5f, 0.02f);
  Run("GB_TIMER_STOP");
  Frames(30);
  // Another 30 frames pass after the stop, and the value must not have moved.
  EXPECT_NEAR(board->_timer_value, 0.5f, 0.02f);
  Run("GB_TIMER_DISMISS|GB_SCORE_DISMISS");
  Frames(200);  // the timer flies away at once, the score after its last look in the centre
  EXPECT_FALSE(board->_timer_is_active || board->_score_display_active);
}

TEST_F(SceneKeywordsTest, SymbolsAndTheOnScreenControllersEndingLayouts) {
  ASSERT_TRUE(OpenPlain("ending")) << AllErrors();
  ASSERT_EQ(AllErrors(), "");
  // The symbol and its motion may each be given by name or by number. 27.5 is neither a name nor a
  // whole number, so it is refused as an unknown value.
  Run("display_symbol,vec3(1/2/0),EXCLAMATION,HOVER|display_symbol,vec3(1/2/0),26,3");
  EXPECT_EQ(MessageOf([] { Run("display_symbol,vec3(1/2/0),27.5,HOVER"); }),
            "Requested value '27.5' was not found.");

  // Relies on the director's control being a ControlAdapter, as the cast gives null for anything
  // else.
  VirtualController* vc = dynamic_cast<ControlAdapter*>(QM2::director->control)->vc;
  ASSERT_NE(vc, nullptr);
  Run("hide_ui_control");
  EXPECT_EQ(vc->controller_layout, ControllerLayout::Ending_A);
  // The layout is read after both keywords have run, so the check covers them together.
  Run("show_ui_control|DEBUG_PP");
  EXPECT_EQ(vc->controller_layout, ControllerLayout::Ending_B);
}

TEST_F(SceneKeywordsTest, MusicSoundSlotsAndEmittersFollowTheirKeywords) {
  ASSERT_TRUE(OpenPlain("sounds")) << AllErrors();
  ASSERT_EQ(AllErrors(), "");
  SoundGenerator* sound = QM2::sound_g;
  Run("LOAD_NEW_MUSIC,title_screen");
  Frames(30);  // the song fades in
  Run("music_adjust,all,vol$0,skipped$3");
  int playing = 0;
  // Player slots may be null or have no song, and those are passed over. The count after the loop
  // makes sure that one player really was checked, since a loop that skipped them all would pass
  // unnoticed.
  for (MusicPlayerLogic* player : sound->ACTIVE_MUSIC_PLAYERS)
    if (player && !player->music_name.empty()) {
      ++playing;
      EXPECT_FLOAT_EQ(player->_goal_volume, 0.f);
      EXPECT_FLOAT_EQ(player->_vol_change_rate, 1.f);
    }
  EXPECT_EQ(playing, 1);

  Run("reload_common_sfx,5,q1_explode");
  ASSERT_NE(sound->GetCommonAudioClip(5), nullptr);
  EXPECT_EQ(sound->GetCommonAudioClip(5)->name, "q1_explode");

  ParticleGenerator* particles = QM2::p_g;
  // The emitter is made directly, under the name "snow" that the keyword then uses to find it.
  particles->CreateNewParticleEmitter(ParticleEmitterLogic_EMISSION_TYPE::LIGHT_SNOW, "snow", "", "", 0, 0, 4,
                                      4, 5, 0, 0, false);
  ParticleEmitterLogic* snow = particles->particle_emitters[0];
  ASSERT_TRUE(snow->enabled());
  Run("particle_emitter,snow,stop|cline,LIGHTNING,vec3(0/0/0),vec3(4/0/0)|particle_sweat,vec3(1/1/0)");
  EXPECT_FALSE(snow->enabled());
  // The lightning line and the sweat have no state of their own checked here; what is asked of
  // them is that they run without logging an error.
  EXPECT_EQ(AllErrors(), "");
  EXPECT_EQ(MessageOf([] { Run("cline,THUNDER,vec3(0/0/0),vec3(1/0/0)"); }),
            "Requested value 'THUNDER' was not found.");
}

TEST_F(SceneKeywordsTest, LightChangesMakeOneChangeEach) {
  ASSERT_TRUE(OpenTiles(Tile("sprite=1", 1),
                        leveltest::Obj("name=\"bulb\" type=\"color=ffffff;intensity=2;range=3;"
                                       "name=glow\" x=\"32\" y=\"32\" width=\"16\" height=\"16\"")))
      << AllErrors();
  eng::Light2D* sun = QM2::light_eng->sun->GetComponent<eng::Light2D>();
  ASSERT_NE(sun, nullptr);
  // Kept because the sun's change below asks for intensity 5 as well as a colour, and the
  // intensity must stay what it was.
  const float sun_intensity = sun->intensity();
  // the sun takes the colour when one is given; a named light its intensity before its range
  Run("light_change,sun,intensity$5,color$ff0000,t$0.1|light_change,glow,intensity$4,range$9,time$0.1,tween$"
      "easeInQuad");
  Frames(10);
  EXPECT_EQ(sun->color(), eng::Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(sun->intensity(), sun_intensity);
  eng::Light2D* glow = NamedT("glow")->object()->GetComponent<LightUnitLogic>()->light();
  EXPECT_FLOAT_EQ(glow->intensity(), 4.f);
  // Still the 3 from the map: the command gave both values, and only the intensity was changed.
  EXPECT_FLOAT_EQ(glow->range(), 3.f);
  // Given alone, the range is changed; with time 0 two frames are enough to see it.
  Run("light_change,glow,range$9,t$0");
  Frames(2);
  EXPECT_FLOAT_EQ(glow->range(), 9.f);
  EXPECT_EQ(MessageOf([] { Run("light_change,sun,speed$1"); }),
            "Malformed specification of a 'light_change' GIS command. Culprit: speed");
  EXPECT_EQ(MessageOf([] { Run("light_change,nobody,intensity$1"); }),
            "The given key 'nobody' was not present in the dictionary.");
}

}  // namespace
}  // namespace apptest
