// The keywords the script library answers itself: messages to named objects and the player, the
// player's commands, moving, re-layering and recycling named objects, the camera, the screen covers,
// the GUI camera, sounds and music, lights and juice.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/gl.h"
#include "core/i_message_interface.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/screen_covers_logic.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/pool.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "script/director_logic.h"
#include "script/gis_interpreter.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"
#include "tests/support/sfx_record.h"

namespace {

using qmtest::MessageOf;

// What a named object heard, in order: "E<number>" or "S<text>".
class MessageRecorder : public eng::Component, public IMessageInterface {
 public:
  // Both overrides append to this one list, so the order between numbers and texts is kept, and
  // the prefix tells the number 12 ("E12") from the text "12" ("S12").
  std::vector<std::string> heard;
  void InformEvent(int event_id) override { heard.push_back("E" + std::to_string(event_id)); }
  void InformStringEvent(const std::string& event_msg) override { heard.push_back("S" + event_msg); }
};

// The player as the script reaches it.
class PlayerRecorder : public eng::Component, public IVizuScript {
 public:
  // Filled by SendVizuCommand alone, each command with its level, so a test can tell a default
  // level from one given in the script.
  std::vector<std::pair<VIZU_CMD, float>> commands;
  std::vector<std::string> palettes;  // "group/configuration/from_death"
  std::vector<int> abilities_from;
  std::vector<VizuInteracter_STAT_UPGRADE> upgrades;
  void SetVizuModeOnLevelLoad(VIZU_MODE) override {}
  void SendVizuCommand(VIZU_CMD vizu_cmd, float level) override { commands.emplace_back(vizu_cmd, level); }
  bool QueryStatus(VIZU_QUERY_STATUS) override { return false; }
  eng::Transform* GetTransform() override { return &transform(); }
  void ChangePaletteAndStats(VIZU_PALETTE_GROUP group, int configuration, bool from_death) override {
    // The group is recorded as its enumerator's number, so the expected strings depend on the
    // numbering of VIZU_PALETTE_GROUP.
    palettes.push_back(std::to_string(static_cast<int>(group)) + "/" + std::to_string(configuration) + "/" +
                       (from_death ? "1" : "0"));
  }
  void EnableAbilitiesBasedOnInv(std::span<const int> status_inv) override {
    // Copies the numbers out of the span, which owns nothing, and replaces what an earlier call
    // left.
    abilities_from.assign(status_inv.begin(), status_inv.end());
  }
  void ApplyVizuUpgrade(VizuInteracter_STAT_UPGRADE upgrade) override { upgrades.push_back(upgrade); }
};

// Builds a small scene whose parts the keywords can reach. A test passes script text to Run and
// then reads either the recorders or the real components' fields.
class FamilyKeywordsTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    qmtest::ResetHub();
    save_ = std::make_unique<SaveFile>();
    // The global only borrows the save file. save_ owns it and outlives TearDown, which clears the
    // global so that it does not dangle once the fixture is destroyed.
    QM2::save_file = save_.get();
    director = E().CreateObject("Director")->AddComponent<DirectorLogic>();
    sound = E().CreateObject("SoundGenerator")->AddComponent<SoundGenerator>();
    sound->LoadAllCommonSfx(false);  // as the player's start-up does
    E().CreateObject("JuiceEngine")->AddComponent<JuiceEngine>();
    covers = E().CreateObject("ScreenCovers")->AddComponent<ScreenCoversLogic>();
    eng::Object* cam = E().CreateObject("MainCam");
    cam->AddComponent<eng::Camera2D>();
    camera = cam->AddComponent<CameraLogic>();
    QM2::gui_camera = E().CreateObject("GUICamera")->AddComponent<eng::Camera2D>();
    player = E().CreateObject("Vizu")->AddComponent<PlayerRecorder>();
    // The player's object carries two recorders: commands arrive at PlayerRecorder through
    // QM2::vizu_script, plain messages at this MessageRecorder.
    player_messages = player->object()->AddComponent<MessageRecorder>();
    QM2::vizu_script = player;
    // The player is entered in the name map by hand, since its object was not made through Named.
    director->name_transform_map["vizu"] = &player->transform();
    door = Named("door_a")->AddComponent<MessageRecorder>();
  }
  void TearDown() override {
    qmtest::ResetHub();
    QM2::juicer = nullptr;
    QM2::save_file = nullptr;
    EngineTest::TearDown();
  }
  // A new object entered in the director's name map.
  eng::Object* Named(const std::string& name) {
    eng::Object* o = E().CreateObject(name);
    // The map holds a raw pointer to the object's transform, and a second object of the same name
    // would replace the first entry.
    director->name_transform_map[name] = &o->transform();
    return o;
  }
  // Static, so the captureless lambdas given to MessageOf can call it. Scripts run here with the
  // origin as their spawn position.
  static void Run(const std::string& text) { GisInterpreter::GIS_ProcessInstructions(text, {0, 0, 0}); }

  std::unique_ptr<SaveFile> save_;
  DirectorLogic* director = nullptr;
  SoundGenerator* sound = nullptr;
  ScreenCoversLogic* covers = nullptr;
  CameraLogic* camera = nullptr;
  PlayerRecorder* player = nullptr;
  MessageRecorder* player_messages = nullptr;
  MessageRecorder* door = nullptr;
};

TEST_F(FamilyKeywordsTest, SendMessageReachesNamedObjectsAndThePlayer) {
  // An argument that reads as an integer arrives as a numbered event, anything else as text. The
  // unknown name "nobody" is passed over without an error, which the later messages prove by still
  // arriving.
  Run("send_message,door_a,12|send_message,door_a,open|send_message,door_a,-3|send_message,nobody,5|"
      "send_message,vizu,RESET|send_message,vizu,FACE_LEFT,2.5|send_message,vizu,3|send_message,vizu_i,hug");
  EXPECT_EQ(door->heard, (std::vector<std::string>{"E12", "Sopen", "E-3"}));
  // A command named without a level gets 0. The bare number 3 is taken as the enumerator with that
  // value, here SET_VIZU_MODE.
  EXPECT_EQ(player->commands,
            (std::vector<std::pair<VIZU_CMD, float>>{
                {VIZU_CMD::RESET, 0.f}, {VIZU_CMD::FACE_LEFT, 2.5f}, {VIZU_CMD::SET_VIZU_MODE, 0.f}}));
  // Only "hug" lands here: the name vizu_i addresses the message component, while vizu goes to the
  // command interface.
  EXPECT_EQ(player_messages->heard, std::vector<std::string>{"Shug"});

  // A name that is in the map but whose object has no message component is an error, unlike a name
  // that is missing from the map.
  Named("mute");
  EXPECT_EQ(MessageOf([] { Run("send_message,mute,1"); }),
            "GIS 'send_message': the object 'mute' takes no messages.");
  EXPECT_EQ(MessageOf([] { Run("send_message,vizu,DANCE"); }), "Requested value 'DANCE' was not found.");
  // Checks just that the message quotes the unreadable level, leaving the rest of the wording
  // open.
  EXPECT_EQ(MessageOf([] { Run("send_message,vizu,RESET,high"); }).find("high") != std::string::npos, true);
}

TEST_F(FamilyKeywordsTest, NamedObjectsAreMovedReLayeredRecycledAndForgotten) {
  eng::Object* crate = Named("crate");
  Run("put,crate,vec3(3/4/0)|set_physics_layer,crate,IgnoreRaycast");
  EXPECT_EQ(crate->transform().position(), eng::Vec3(3, 4, 0));
  EXPECT_EQ(crate->layer(), static_cast<int>(GL::num_layer_IGNORE));
  Run("set_physics_layer,crate,NPC");
  EXPECT_EQ(crate->layer(), static_cast<int>(GL::num_layer_NPC));
  EXPECT_EQ(MessageOf([] { Run("set_physics_layer,crate,Water"); }),
            "GIS command 'set_physics_layer' received an unrecognized layer_name request: Water");

  // recycle and remove_transform_map pass over a name that is not there; put does not
  E().templates().Register("Barrel", [](eng::Engine& en) { return en.CreateObject("Barrel"); });
  E().pools().CreatePool("Barrel", 1);
  // The barrel comes from a pool and not from Named, so that IsRecycled can be asked about it
  // afterwards.
  eng::Object* barrel = E().pools().Spawn("Barrel", {0, 0, 0});
  director->name_transform_map["barrel"] = &barrel->transform();
  // The two ghost instructions sit among the real ones: if either failed, Run would throw here and
  // the checks below would not be reached.
  Run("recycle,barrel|recycle,ghost|remove_transform_map,crate|remove_transform_map,ghost");
  EXPECT_TRUE(E().pools().IsRecycled(barrel));
  EXPECT_FALSE(director->name_transform_map.contains("crate"));
  // Removing the entry is enough to put the crate out of a script's reach, because put finds its
  // object through the map.
  EXPECT_EQ(MessageOf([] { Run("put,crate,vec3(0/0/0)"); }),
            "The given key 'crate' was not present in the dictionary.");
}

TEST_F(FamilyKeywordsTest, PlayerCommandsPalettesAbilitiesAndUpgrades) {
  // Four keywords without arguments, each sending one fixed command at level 0.
  Run("lamp_off|vizu_zovi|vizu_all_bright|GOD_MODE");
  EXPECT_EQ(player->commands,
            (std::vector<std::pair<VIZU_CMD, float>>{{VIZU_CMD::EXTINGUISH_LIGHT_SILENT, 0.f},
                                                     {VIZU_CMD::VIZU_ZOVI, 0.f},
                                                     {VIZU_CMD::VIZU_ALL_BRIGHT, 0.f},
                                                     {VIZU_CMD::TOGGLE_GOD_MODE, 0.f}}));
  // CHANGE_HAIR without the variable applies and stores 0, with it the variable's value
  save_->SetGeneralInts(SaveFile::SAVE_ENUMS::HAIR_COLOR, 9);
  // int_range(2/2) has equal ends, so the random form must give 2. The save held 9 beforehand,
  // which makes the stored 0 visible, and the word after CHANGE_HAIR has no effect.
  Run("change_vizu_palette,SPEAR,int_range(2/2)|CHANGE_HAIR,ignored");
  EXPECT_EQ(save_->GeneralInt(SaveFile::SAVE_ENUMS::HAIR_COLOR), 0);
  director->var_int_map["hair_color"] = 3;
  Run("CHANGE_HAIR");
  EXPECT_EQ(save_->GeneralInt(SaveFile::SAVE_ENUMS::HAIR_COLOR), 3);
  // Group, configuration, from_death: SPEAR is group 5 with configuration 2, then the two hair
  // changes use group 2 with 0 and 3. None of them counts as coming from a death.
  EXPECT_EQ(player->palettes, (std::vector<std::string>{"5/2/0", "2/0/0", "2/3/0"}));
  EXPECT_EQ(MessageOf([] { Run("change_vizu_palette,HAT,1"); }), "Requested value 'HAT' was not found.");

  // An upgrade may be given by name or by number; 2 is BATTERY_UPGRADE.
  Run("enable_vizu_abilities|apply_upgrade,STAMINA_UPGRADE|apply_upgrade,2");
  // The expected list is read from the save file itself, so the check does not depend on the
  // length or the contents of that row.
  const std::span<int> status = save_->FetchData(MenuLogic_MENU_TYPE::Q1_STATUS, true);
  EXPECT_EQ(player->abilities_from, std::vector<int>(status.begin(), status.end()));
  EXPECT_EQ(player->upgrades,
            (std::vector<VizuInteracter_STAT_UPGRADE>{VizuInteracter_STAT_UPGRADE::STAMINA_UPGRADE,
                                                      VizuInteracter_STAT_UPGRADE::BATTERY_UPGRADE}));
}

TEST_F(FamilyKeywordsTest, CameraKeywordsReadTheirOptions) {
  auto* cam = camera->object()->GetComponent<eng::Camera2D>();
  // zoom_camera reads options from every word, the keyword's included, and skips keys it does not know
  Run("zoom_camera,custom$2.5,t$0,speed$9");
  EXPECT_FLOAT_EQ(cam->zoom(), 2.5f);
  // No frame runs between the script and the check, so with time$0 the zoom has to be in place at
  // once. Equal ends make the random value exact.
  Run("zoom_camera,custom$float_range(1/1),time$0");
  EXPECT_FLOAT_EQ(cam->zoom(), 1.f);

  Run("cam_config_change,id$2,transition$smooth");
  EXPECT_EQ(camera->_curr_camera_config, 2);
  // A wrong value for the known key transition has its own message; the text below, with nothing
  // but zoom$1, is reported as malformed instead.
  EXPECT_EQ(MessageOf([] { Run("cam_config_change,transition$slow"); }),
            "GIS command 'cam_config_change' received a bad transition value");
  EXPECT_EQ(MessageOf([] { Run("cam_config_change,zoom$1"); }),
            "Malformed Trigger for a camera_config_change");

  // a spin turns over its time, then stands the camera upright again
  Run("camera_spin,-90,0.5");
  // At 60 frames a second 15 frames are 0.25 s, half of the spin, so -90 has reached about -45.
  // One frame turns 90 / 30 = 3 degrees, which is the tolerance.
  Frames(15);
  EXPECT_NEAR(camera->transform().localEulerAngles().z, -45.f, 3.f);
  // 40 frames in all are 0.67 s, past the 0.5 s spin; the camera must be back at 0 and not resting
  // at -90.
  Frames(25);
  EXPECT_NEAR(camera->transform().localEulerAngles().z, 0.f, 1e-3f);

  Run("action_rotate");
  EXPECT_TRUE(camera->_rotate_on);
  // The default end time comes to 0.3 s.
  EXPECT_FLOAT_EQ(camera->_rotate_actual_time_end, 0.25f * 1.2f);
  EXPECT_FLOAT_EQ(camera->_rotate_amt, 20.f);
  EXPECT_FLOAT_EQ(camera->_rotate_iterations, 2.f);
  EXPECT_FALSE(camera->_rotate_clockwise);
  // Given while the first rotation is still on, this one replaces its amount and its iterations.
  // The integer form also serves for the float field.
  Run("action_rotate,degrees$5,iterations$int_range(4/4)");
  EXPECT_FLOAT_EQ(camera->_rotate_amt, 5.f);
  EXPECT_FLOAT_EQ(camera->_rotate_iterations, 4.f);
  // The culprit is the key alone, without "$5".
  EXPECT_EQ(MessageOf([] { Run("action_rotate,angle$5"); }),
            "GIS 'action_rotate' command was given invalid input string. Culprit: angle");
}

TEST_F(FamilyKeywordsTest, BarsHazeAndTheGuiCamera) {
  // black_bars_in ignores what follows it; black_bars_move's defaults are the same bars
  Run("black_bars_in,ratio$0.5");
  // 70 frames are about 1.17 s, enough for the bars to settle, so the exact ratio can be compared.
  // The result is the default 0.2 and not the 0.5 in the text.
  Frames(70);
  EXPECT_FLOAT_EQ(covers->CoverageRatio(), 0.2f);
  EXPECT_FLOAT_EQ(covers->_top_bar_sprite->color().a, 216.f / 255.f);  // trunc(0.85 x 255)
  Run("black_bars_out");
  Frames(70);
  EXPECT_FLOAT_EQ(covers->CoverageRatio(), 0.f);
  Run("black_bars_move");
  Frames(70);
  EXPECT_FLOAT_EQ(covers->CoverageRatio(), 0.2f);
  // The bars start from 0.2, where the last move left them, and the unknown key skipped is passed
  // over.
  Run("black_bars_move,ratio$0.4,time$0.5,lean$linear,alpha$0.5,skipped$1");
  Frames(20);
  // 20 frames are a third of a second, two thirds of the 0.5 s move: 0.2 + 0.2 x 0.667 = 0.333.
  // One frame moves the ratio by about 0.0067, so the tolerance covers a frame of offset.
  EXPECT_NEAR(covers->CoverageRatio(), 0.2f + 0.2f * (20.f / 60.f) / 0.5f, 0.01f);
  // The move is still under way, yet the alpha has its final value: it is set at once and not
  // blended. 0.5 x 255 = 127.5 is cut to 127.
  EXPECT_FLOAT_EQ(covers->_bottom_bar_sprite->color().a, 127.f / 255.f);
  EXPECT_EQ(MessageOf([] { Run("black_bars_move,lean$easeOutFast"); }),
            "Requested value 'easeOutFast' was not found.");

  Run("haze_screen,color$ff0000,alpha$0.75,transition$0.1,hold_time$1");
  // The fade takes 0.1 s, or 6 frames, so 12 frames land inside the one-second hold, where the
  // colour is steady. The alpha 0.75 x 255 = 191.25 is cut to 191.
  Frames(12);
  EXPECT_EQ(covers->HazeColor(), eng::Color(1, 0, 0, 191.f / 255.f));
  // Unlike black_bars_move, haze_screen refuses a key it does not know.
  EXPECT_EQ(MessageOf([] { Run("haze_screen,colour$ff0000"); }),
            "GIS 'haze_screen' command was given invalid argument! Culprit: colour");

  Run("hud_in");
  // Read without running a frame, so the size must change at once; the same holds for hud_out.
  EXPECT_FLOAT_EQ(QM2::gui_camera->orthographicSize(), 12.f);
  Run("hud_out");
  EXPECT_FLOAT_EQ(QM2::gui_camera->orthographicSize(), 1.f);
}

TEST_F(FamilyKeywordsTest, SoundAndMusicKeywords) {
  // a = b always gives a; a range reaches both of its ends and nothing outside
  for (int i = 0; i < 20; ++i) Run("rand_sfx,7,7,1.5");
  bool saw3 = false, saw5 = false;
  // If the three slots are equally likely, 200 draws miss a given end with a chance of (2/3)^200,
  // about 6e-36, so the check for both ends does not fail by bad luck.
  for (int i = 0; i < 200; ++i) Run("rand_sfx,3,5,1");
  // An assertion, because the loop tells the two batches apart by index: 20 + 200 runs must have
  // left one play each.
  ASSERT_EQ(qmtest::SfxPlays().size(), 220u);
  for (size_t i = 0; i < qmtest::SfxPlays().size(); ++i) {
    const qmtest::SfxPlay& p = qmtest::SfxPlays()[i];
    EXPECT_TRUE(p.global);
    EXPECT_EQ(p.src_index, 0);
    if (i < 20) {
      EXPECT_EQ(p.slot, 7);
      EXPECT_FLOAT_EQ(p.pitch, 1.5f);
    } else {
      EXPECT_GE(p.slot, 3);
      EXPECT_LE(p.slot, 5);
      saw3 |= p.slot == 3;
      saw5 |= p.slot == 5;
    }
  }
  EXPECT_TRUE(saw3 && saw5);

  // Empties the record so that the plays below start again at index 0.
  qmtest::ClearSfxPlays();
  // Both get the same options, but played globally the common sound stays at volume 1 and pitch 1
  // while the uncommon one takes 0.2 and 2.
  Run("global_common_sfx,12,vol$0.2,pitch$2|global_uncommon_sfx,target_jingle,vol$0.2,pitch$2");
  ASSERT_EQ(qmtest::SfxPlays().size(), 2u);
  EXPECT_FLOAT_EQ(qmtest::SfxPlays()[0].volume, 1.f);
  EXPECT_FLOAT_EQ(qmtest::SfxPlays()[0].pitch, 1.f);
  EXPECT_EQ(qmtest::SfxPlays()[0].src_index, 2);
  EXPECT_FLOAT_EQ(qmtest::SfxPlays()[1].volume, 0.2f);
  EXPECT_FLOAT_EQ(qmtest::SfxPlays()[1].pitch, 2.f);
  EXPECT_EQ(qmtest::SfxPlays()[1].name, "target_jingle");

  Run("LOAD_NEW_MUSIC,q1_demo_day|muffle_timeout,2");
  EXPECT_EQ(qmtest::ActiveSongs(), std::vector<std::string>{"q1_demo_day"});
  EXPECT_FLOAT_EQ(MusicPlayerLogic::volume_multiplier, 0.02f);
}

TEST_F(FamilyKeywordsTest, JuiceTweensTheFirstSpriteUnderANamedObject) {
  eng::Object* statue = Named("statue");
  // The sprite sits on a child object, so the keywords have to search beneath the named one.
  auto* sprite = E().CreateObject("Graphic", &statue->transform())->AddComponent<eng::SpriteRenderer>();
  Run("ANY_alpha_tween,statue,0.25,time$0.2,other$1");
  // 20 frames outlast the 0.2 s tween, which takes 12.
  Frames(20);
  // The sprite ends at exactly 0.25, not cut to a step of 1/255 as the bars' alpha is. The red
  // channel shows that the tween leaves the colour alone.
  EXPECT_FLOAT_EQ(sprite->color().a, 0.25f);
  EXPECT_FLOAT_EQ(sprite->color().r, 1.f);

  Run("juice_wobble,statue,0.5,0.3");
  // 10 frames are 0.17 s, in the middle of the wobble. After 50 frames it is over, and the scale
  // must be exactly 1 again, with no remainder left on the sprite.
  Frames(10);
  EXPECT_NE(sprite->transform().localScale(), eng::Vec3(1, 1, 1));
  Frames(40);
  EXPECT_EQ(sprite->transform().localScale(), eng::Vec3(1, 1, 1));

  Named("bare");
  EXPECT_EQ(MessageOf([] { Run("juice_wobble,bare"); }), "GIS: the object 'bare' has no sprite under it.");
  EXPECT_EQ(MessageOf([] { Run("ANY_alpha_tween,statue,0.5,using_palette"); }),
            "GIS 'ANY_alpha_tween': the object 'statue' has no palette.");
}

TEST_F(FamilyKeywordsTest, DirectorKeywordsCheckTheirOptionsAndSetTheRunFlags) {
  // the values of take_control are case-sensitive; a key it does not know and a missing name fail
  EXPECT_EQ(MessageOf([] { Run("cutscene,take_control$TRUE"); }),
            "GIS cmd 'cutscene' received an invalid value for argument 'take_control'");
  EXPECT_EQ(MessageOf([] { Run("cutscene,line$1,speaker$vizu"); }),
            "Malformed specification of a GIS cmd 'cutscene'");
  // The options themselves are accepted here; the failure comes from looking the name up, with the
  // same message as put gives.
  EXPECT_EQ(MessageOf([] { Run("cutscene,name$ghost,take_control$false"); }),
            "The given key 'ghost' was not present in the dictionary.");

  // A value other than 0, so that the reset can be seen.
  director->global_timer = 40;
  Run("HACK_ME_OUT|reset_global_timer|action_pause,float_range(0.5/0.5)");
  EXPECT_TRUE(director->HACK_ME_OUT);
  EXPECT_EQ(director->global_timer, 0);
  // The pause stops scaled time at once, before a frame has run.
  EXPECT_FLOAT_EQ(eng::engine().time().timeScale, 0.f);
  EXPECT_FLOAT_EQ(director->_pause_time, 0.5f);
  Run("action_pause,0.2");
  EXPECT_FLOAT_EQ(director->_pause_time, 0.5f);  // the longer pause stays
}

}  // namespace
