// Lighting in rooms: the lighting option, rooms without lighting, the top tile layer's fade, light
// units' routines and following as the level builder sets them up, delayed script texts and tile
// sequences ended or dropped by the room load.
#include <string>
#include <utility>
#include <vector>

#include "effects/juice_engine.h"
#include "effects/light_unit_logic.h"
#include "engine/render/animator.h"
#include "engine/render/material.h"
#include "physics_combat/box_logic.h"
#include "tests/level/level_test_support.h"
#include "world/liftable_content.h"

namespace leveltest {
namespace {

constexpr eng::Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};
using B = LightUnitLogic::LIGHT_OBJ_BEHAVIOR;
using C = LightUnitLogic::COLOR_BEHAVIOR;

class RoomLightingTest : public LevelTest {
 protected:
  // The script runner is replaced by one that records its text, so queued scripts leave a trace
  // without running. The lambda captures nothing and writes to the static list, which outlives a
  // test and so is cleared here.
  void SetUp() override {
    LevelTest::SetUp();
    juicer = E().CreateObject("Juice")->AddComponent<JuiceEngine>();
    ran.clear();
    QM2::services.gis_process_instructions = [](const std::string& text, eng::Vec3) { ran.push_back(text); };
  }
  // Clears the global before the base class tears down, so that it does not keep pointing at this
  // test's engine component.
  void TearDown() override {
    QM2::juicer = nullptr;
    LevelTest::TearDown();
  }
  // The tests index the result by the order in which they placed the bulbs, so they rely on the
  // pool listing its live objects in that order.
  std::vector<LightUnitLogic*> Units() {
    std::vector<LightUnitLogic*> out;
    for (eng::Object* o : E().pools().Live(LightEngine::light_unit_template))
      out.push_back(o->GetComponent<LightUnitLogic>());
    return out;
  }
  // One fixed step per frame.
  void Steps(int n) { Frames(n, 0.02f); }
  // Every bulb gets the same spot; the tests tell them apart by their order and settings, not by
  // where they stand.
  std::string Bulb(const std::string& type) {
    return Obj("name=\"bulb\" x=\"32\" y=\"32\" width=\"16\" height=\"16\" type=\"" + type + "\"");
  }
  // A room with nothing but the given objects.
  bool OpenWith(const std::string& room, const std::string& objects) {
    Write(room, MapXml(4, 4, Objects("objects", objects)));
    return Open(room);
  }

  static inline std::vector<std::string> ran;
  JuiceEngine* juicer = nullptr;
};

TEST_F(RoomLightingTest, TheLightingOptionSwitchesADiffuseRoomOffAndBackOn) {
  builder->VideoSettings_Set("lighting_effects", false);  // lighting effects on
  ASSERT_TRUE(Open("demo_room_01"));
  // Shared by the checks before and after the option is toggled, so that switching back has to
  // restore every material, the sun and the ambient colour, and not just the mode.
  auto expect_diffuse = [&] {
    EXPECT_EQ(lights->current_mode, LightEngine::LIGHTING::DIFFUSE);
    EXPECT_EQ(lights->tile_atlas_material->shaderName(), "sprite_lit");
    EXPECT_EQ(lights->top_tile_layer->shaderName(), "sprite_lit");
    EXPECT_EQ(lights->adaptive_light_group->shaderName(), "sprite_lit");
    EXPECT_EQ(lights->palette_swap_adaptive_group->shaderName(), "DP Shaders/Sprite Palette Lighting");
    EXPECT_TRUE(lights->sun_light->enabled());
    EXPECT_FLOAT_EQ(lights->sun_light->intensity(), 0.8f);
    EXPECT_EQ(lights->sun_light->color(), GL::C_HexToColor("fff4e0", 255));
    EXPECT_EQ(E().Service<eng::LightingState>().ambientLight(), GL::C_HexToColor("404860", 255));
  };
  expect_diffuse();
  builder->VideoSettings_Set("lighting_effects", true);  // off, at once
  EXPECT_EQ(lights->current_mode, LightEngine::LIGHTING::UNLIT);
  EXPECT_EQ(lights->tile_atlas_material->shaderName(), "sprite_unlit");
  EXPECT_EQ(lights->palette_swap_adaptive_group->shaderName(), "DP Shaders/Sprite Palette");
  EXPECT_FALSE(lights->sun_light->enabled());
  // The remembered mode is what lets the option bring DIFFUSE back below without loading the room
  // again.
  EXPECT_EQ(lights->_saved_desired_light, LightEngine::LIGHTING::DIFFUSE);  // the room's setting stays
  // The always-bright materials never change.
  EXPECT_EQ(lights->always_bright_group->shaderName(), "sprite_unlit");
  EXPECT_EQ(lights->palette_swap_always_bright->shaderName(), "DP Shaders/Sprite Palette");
  builder->VideoSettings_Set("lighting_effects", false);
  expect_diffuse();

  // A room without a lighting object: unlit, black ambient, the sun off.
  ASSERT_TRUE(Open("limbo"));
  EXPECT_EQ(lights->current_mode, LightEngine::LIGHTING::UNLIT);
  EXPECT_EQ(E().Service<eng::LightingState>().ambientLight(), eng::Color::Black());
  EXPECT_FALSE(lights->sun_light->enabled());
  // An unknown mode switches nothing but still sets the colours.
  lights->SetLighting(kRed, kBlue, static_cast<LightEngine::LIGHTING>(7), 3.f, false);
  EXPECT_EQ(lights->current_mode, LightEngine::LIGHTING::UNLIT);
  EXPECT_FALSE(lights->sun_light->enabled());
  EXPECT_EQ(lights->sun_light->color(), kBlue);
  EXPECT_EQ(E().Service<eng::LightingState>().ambientLight(), kRed);
}

TEST_F(RoomLightingTest, SunTweensChangeTheSunButNeverSwitchIt) {
  ASSERT_TRUE(Open("limbo"));
  lights->TweenSunIntensity(2.f, 0.5f, eng::Ease::Linear);
  lights->TweenSunColor(kRed, 0.5f, eng::Ease::Linear);
  Frames(15);
  // Starts at 0.25 s and ends at 1.25 s. At 35 frames (0.58 s) the first colour tween is past its
  // end, yet the sun is not red; at 80 frames (1.33 s) it is blue.
  lights->TweenSunColor(kBlue, 1.f, eng::Ease::Linear);  // the later ends drive both tweens
  Frames(20);
  EXPECT_FLOAT_EQ(lights->sun_light->intensity(), 2.f);
  EXPECT_FALSE(lights->sun_light->enabled());
  EXPECT_NE(lights->sun_light->color(), kRed);
  Frames(45);
  EXPECT_EQ(lights->sun_light->color(), kBlue);
  // A room load drops a running sun tween.
  lights->TweenSunIntensity(9.f, 1.f, eng::Ease::Linear);
  ASSERT_TRUE(Open("limbo"));
  // Read after the load, so whatever the load itself sets is the baseline. 70 frames outlast the
  // dropped one-second tween, which would otherwise have reached 9.
  const float now = lights->sun_light->intensity();
  Frames(70);
  EXPECT_FLOAT_EQ(lights->sun_light->intensity(), now);
}

TEST_F(RoomLightingTest, TheTopTileLayerFadesOnGameTimeAndARoomLoadMakesItOpaque) {
  ASSERT_TRUE(Open("limbo"));
  lights->SetTopTileLayerAlpha(0.3f, 1.f, false);
  Frames(30);
  E().time().timeScale = 0;  // the pause holds the fade
  const eng::Color halfway = lights->top_tile_layer->color();
  EXPECT_GT(halfway.a, 0.3f);
  EXPECT_LT(halfway.a, 1.f);
  // A whole second of frames is twice what the fade had left, so a fade on real time would have
  // finished here.
  Frames(60);
  EXPECT_EQ(lights->top_tile_layer->color(), halfway);
  E().time().timeScale = 1;
  // With the 30 frames before the pause this makes 61, one more than the second the fade takes.
  Frames(31);
  EXPECT_EQ(lights->top_tile_layer->color(), eng::Color(1, 1, 1, 0.3f));
  lights->SetTopTileLayerAlpha(0.f, 1.f, false);
  Frames(10);
  ASSERT_TRUE(Open("limbo"));
  EXPECT_EQ(lights->top_tile_layer->color(), eng::Color::White());
  Frames(70);
  EXPECT_EQ(lights->top_tile_layer->color(), eng::Color::White());
}

TEST_F(RoomLightingTest, ARoomLoadDropsAPendingScriptText) {
  ASSERT_TRUE(Open("limbo"));
  // Due after 2 s. The load comes at 1 s and the test then waits 2 s more, so a text that survived
  // the load would have been recorded.
  juicer->J_QueueUp_GIS_Commands(2.f, "puzzle,id$3,msg$FLIP_ON|SAVE");
  Frames(60);
  ASSERT_TRUE(Open("limbo"));
  Frames(120);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(juicer->ActiveSlaves(), 0);
}

TEST_F(RoomLightingTest, PlacedLightsRunTheirRoutinesPerFixedStep) {
  ASSERT_TRUE(OpenWith("routines", Bulb("range=5;behavior=pulsate_range,4,6,0.5") +
                                       Bulb("behavior=rotate_back_forth,0,90,1,2") +
                                       Bulb("color_behavior=binary,ff0000,0000ff,0.5")))
      << AllErrors();
  std::vector<LightUnitLogic*> u = Units();
  ASSERT_EQ(u.size(), 3u);
  for (LightUnitLogic* unit : u) EXPECT_TRUE(unit->enabled());
  // Restart each routine at a known point, as the builder's set-up does.
  u[0]->_light->SetRange(5);
  u[0]->SetLightBehavior(B::PULSATE_RANGE, 4, 6, 0.5f, 0);
  u[1]->SetLightBehavior(B::ROTATE_BACK_FORTH, 0, 90, 1, 2);
  u[2]->SetColorBehavior(C::BINARY, kRed, kBlue, 0, 0.5f);
  EXPECT_FLOAT_EQ(u[1]->_float_3, 0.9f);  // 90 degrees in 2 s of 0.02 s steps
  // The sweep starts midway between its bounds: (0 + 90) / 2 = 45.
  EXPECT_FLOAT_EQ(u[1]->_float_4, 45.f);
  EXPECT_EQ(u[2]->_light->color(), kRed);
  std::vector<float> ranges, angles;
  std::vector<eng::Color> colours;
  for (int i = 0; i < 60; ++i) {
    Steps(1);
    ranges.push_back(u[0]->_light->range());
    angles.push_back(u[1]->_float_4);
    // Stores a colour when it differs from the last one. 60 steps of 0.02 s are 1.2 s, so the
    // switches at 0.5 s and 1 s leave three entries.
    if (colours.empty() || colours.back() != u[2]->_light->color()) colours.push_back(u[2]->_light->color());
  }
  // From 5 the range moves 0.5 a step and turns round at the bounds 6 and 4, touching each for one
  // step.
  const std::vector<float> pulse{5.5f, 6, 5.5f, 5, 4.5f, 4, 4.5f};
  for (size_t i = 0; i < pulse.size(); ++i) EXPECT_FLOAT_EQ(ranges[i], pulse[i]) << i;
  EXPECT_NEAR(angles[0], 44.1f, 1e-4f);  // a fresh unit first sweeps down
  EXPECT_NEAR(angles[1], 43.2f, 1e-4f);
  EXPECT_NEAR(u[1]->transform().eulerAngles().y, 270.f, 1e-3f);
  EXPECT_EQ(colours, (std::vector<eng::Color>{kRed, kBlue, kRed}));

  // The sine range: 3 + sin(2 pi clock) between 2 and 4 with a period of 1 s.
  for (auto [clock, range] : {std::pair{0.23f, 4.f}, {0.48f, 3.f}, {0.73f, 2.f}}) {
    // The step adds 0.02 s to the clock before the range is worked out: 0.23 becomes 0.25, a
    // quarter period, where the sine is 1 and the range 4.
    u[0]->SetLightBehavior(B::SINE_RANGE, 2, 4, clock, 1);
    Steps(1);
    EXPECT_NEAR(u[0]->_light->range(), range, 1e-3f) << clock;
  }

  // STATIC removes the routine and leaves processing on; an unknown value keeps the routine.
  u[1]->SetLightBehavior(static_cast<B>(42), 0, 0, 0, 0);
  EXPECT_EQ(u[1]->StateFn, &LightUnitLogic::_Behavior_RotateBackForth);
  u[1]->SetLightBehavior(B::STATIC, 0, 0, 0, 0);
  EXPECT_EQ(u[1]->StateFn, nullptr);
  EXPECT_TRUE(u[1]->enabled());
  // Timed changes refuse a routine working on the same value.
  EXPECT_EQ(
      qmtest::MessageOf([&] { u[0]->RealTime_ChangeRange(2, 1, eng::Ease::Linear); }),
      "A LightUnitLogic can not use a 'behavior' function that operates on its range and simultaneously use "
      "RealTime_ChangeRange function which also operates on its range. There is a conflict!");
  // A unit holds one light routine at a time, so this replaces the sine range and moves the
  // conflict from range to intensity.
  u[0]->SetLightBehavior(B::PULSATE_INTENSITY, 1, 2, 0.1f, 0);
  EXPECT_EQ(
      qmtest::MessageOf([&] { u[0]->RealTime_ChangeIntensity(2, 1, eng::Ease::Linear); }),
      "A LightUnitLogic can not use a 'behavior' function that operates on its intensity and simultaneously "
      "use RealTime_ChangeIntensity function which also operates on its intensity. There is a conflict!");
  // Allowed, because this unit's routine was removed above and it was given no colour routine. 40
  // frames cover the half second.
  u[1]->RealTime_ChangeColor("00ff00", 0.5f, eng::Ease::Linear);
  Frames(40);
  EXPECT_EQ(u[1]->_light->color(), eng::Color(0, 1, 0, 1));
}

TEST_F(RoomLightingTest, FollowingLightsWaitForTheirNameThenFollowOrFadeOut) {
  ASSERT_TRUE(OpenWith("follow",
                       Bulb("intensity=2;follow_target=late,0,1") + Bulb("intensity=2;follow_target=never")))
      << AllErrors();
  std::vector<LightUnitLogic*> u = Units();
  ASSERT_EQ(u.size(), 2u);
  eng::Object* late = E().CreateObject("Late");
  late->transform().SetPosition({7, 8, 0});
  // Following sets x and y and leaves the light's depth alone, so the starting z is expected in
  // each later position.
  const float z = u[0]->transform().position().z;
  Frames(30);
  // Registered at half a second, inside the one-second wait. The offset "0,1" in the settings then
  // puts the light at (7, 9) for a target at (7, 8).
  director->name_transform_map["late"] = &late->transform();
  Frames(2);
  EXPECT_EQ(u[0]->transform().position(), eng::Vec3(7, 9, z));
  EXPECT_FLOAT_EQ(u[1]->_light->intensity(), 2.f);
  Frames(30);  // past 1 s: the name that never came fades the light out
  late->transform().SetPosition({3, 3, 0});
  // At 62 frames the wait for "never" has just run out; these 25 give the fade time to reach zero
  // while the other light goes on following.
  Frames(25);
  EXPECT_FALSE(u[1]->_follow_target_name.has_value());
  EXPECT_FLOAT_EQ(u[1]->_light->intensity(), 0.f);
  EXPECT_EQ(u[0]->transform().position(), eng::Vec3(3, 4, z));
  EXPECT_FLOAT_EQ(u[0]->_light->intensity(), 2.f);
  // A target switched off: one last move, then the fade.
  late->transform().SetPosition({5, 5, 0});
  // The target is moved before it is switched off, so the position checked next can come from
  // nothing but that one last move.
  late->SetActive(false);
  Frames(1);
  EXPECT_EQ(u[0]->transform().position(), eng::Vec3(5, 6, z));
  EXPECT_FALSE(u[0]->_follow_target_name.has_value());
  Frames(25);
  EXPECT_FLOAT_EQ(u[0]->_light->intensity(), 0.f);
}

TEST_F(RoomLightingTest, ALightFollowingALiftableFollowsItsSprite) {
  ASSERT_TRUE(OpenWith("follow_box", Bulb("follow_target=crate,0,0"))) << AllErrors();
  LightUnitLogic* unit = Units().at(0);
  RegisterLiftableContent(E());
  eng::Object* o = builder->_SpawnObjectAndPoolDuringRuntime(builder->liftable_template, {10, 10, 0});
  auto* box = o->GetComponent<BoxLogic>();
  ASSERT_NE(box->_sprite, nullptr);
  director->name_transform_map["crate"] = &box->transform();
  // Two units apart, the sprite and the root give different heights, so the check on y would fail
  // if the light followed the registered root.
  box->_sprite->transform().SetLocalPosition({0, 2, 0});  // carried high, apart from its root
  Frames(2);
  EXPECT_EQ(unit->_follow_target, &box->_sprite->transform());
  EXPECT_FLOAT_EQ(unit->transform().position().y, box->_sprite->transform().position().y);
}

TEST_F(RoomLightingTest, TileSequencesHandleTheirTilesInOrder) {
  const std::string at = " x=\"16\" y=\"32\" width=\"16\" height=\"16\"";
  std::string tiles;
  for (int id : {3, 5, 7})
    tiles += Obj("name=\"AT\" type=\"anim=3;control_id=" + std::to_string(id) + "\"" + at);
  Write("tiles", MapXml(4, 4, Objects("animated", tiles)));
  ASSERT_TRUE(Open("tiles")) << AllErrors();
  eng::Animator* a3 = builder->GetControlledAnimTile(3);
  eng::Animator* a5 = builder->GetControlledAnimTile(5);
  eng::Animator* a7 = builder->GetControlledAnimTile(7);
  ASSERT_TRUE(a3 && a5 && a7);
  // Switched off by hand, so that an enabled animator shows that the sequence has reached its
  // tile.
  for (eng::Animator* a : {a3, a5, a7}) a->SetEnabled(false);
  // Three tiles over 1 s leave two gaps of 0.5 s: tile 3 starts inside the call, tile 5 at 0.5 s
  // and tile 7 at 1 s.
  juicer->J_AnimatedTilePlayInOrder("int_list(3/5/7)", 2, 1.f);
  EXPECT_TRUE(a3->enabled());
  EXPECT_EQ(a3->GetInteger("anim"), 2);
  EXPECT_FALSE(a5->enabled());
  Frames(28);
  EXPECT_FALSE(a5->enabled());
  Frames(4);  // t = 0.5
  EXPECT_TRUE(a5->enabled());
  EXPECT_FALSE(a7->enabled());
  Frames(30);
  EXPECT_TRUE(a7->enabled());
  EXPECT_EQ(a7->GetInteger("anim"), 2);
  juicer->J_AnimatedTileStop("int_list(5)", 0.5f);
  EXPECT_FALSE(a5->enabled());
  juicer->J_AnimatedTileResume("int_list(5)", 0.5f);
  EXPECT_TRUE(a5->enabled());

  // A list its parser refuses fails before anything starts; an id outside the control array
  // fails when its turn comes, and the slave is still freed when the tween runs out.
  const int busy = juicer->ActiveSlaves();
  EXPECT_NE(qmtest::MessageOf([&] { juicer->J_AnimatedTileStop("3,5", 0.5f); }), "(no error)");
  EXPECT_TRUE(a3->enabled());
  EXPECT_EQ(juicer->ActiveSlaves(), busy);
  eng::Log::ClearRecent();
  // Tile 3 is handled inside the call, while 64 has its turn in a later frame, with no caller to
  // catch the error, so it is looked for in the log.
  juicer->J_AnimatedTileStop("int_list(3/64)", 0.5f);
  EXPECT_FALSE(a3->enabled());
  Frames(40);
  EXPECT_NE(AllErrors().find("Culprit: 64"), std::string::npos) << AllErrors();
  // As the first in its list, 99 is handled inside the call, so this error reaches the caller
  // directly.
  EXPECT_EQ(qmtest::MessageOf([&] { juicer->J_AnimatedTileStop("int_list(99)", 0.5f); }),
            "An animated tile's control number is 0 to 63. Culprit: 99");
  Frames(40);
  // The slaves of both failed sequences must be back by now: 40 frames are longer than their 0.5
  // s.
  EXPECT_EQ(juicer->ActiveSlaves(), 0);
}

}  // namespace
}  // namespace leveltest
