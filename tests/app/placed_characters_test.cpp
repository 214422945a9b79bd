// Talking characters, attackable objects and the save point placed in rooms of the main scene.
#include <gtest/gtest.h>

#include <vector>

#include "core/i_vizu_script.h"
#include "engine/physics/collider2d.h"
#include "level/animated_tile_logic.h"
#include "tests/app/placed_scene.h"
#include "town/npc_logic.h"
#include "world/aonc_logic.h"
#include "world/save_circle_logic.h"

namespace apptest {
namespace {

using CharacterTest = PlacedSceneTest;

// Passing false for with_settings leaves the type attribute out altogether, which is a different
// input from Npc(""), where the attribute is present but empty.
std::string Npc(const std::string& settings, bool with_settings = true) {
  return leveltest::Obj("name=\"npc\" " + (with_settings ? "type=\"" + settings + "\" " : std::string()) +
                        "x=\"32\" y=\"16\" width=\"32\" height=\"48\"");
}

// The object's place decides its object code: 64 / 16 = 4 and 127 - 16 / 16 = 126, so in the room
// "camp" the code is "campaonc4_126". The tests below write that same string into the save, so
// moving this box means changing them too.
std::string Aonc(const std::string& settings) {
  return leveltest::Obj("name=\"AONC\" type=\"" + settings +
                        "\" x=\"64\" y=\"16\" width=\"16\" height=\"16\"");
}

// The three named parts a room's campfire is made of.
std::string CampfireParts() {
  std::string parts;
  for (const char* name : {"campfire_npc", "campfire_wood", "campfire_graphic"})
    parts += leveltest::Obj("name=\"AT\" type=\"sprite=1;name=" + std::string(name) +
                            "\" x=\"128\" y=\"16\" width=\"16\" height=\"16\"");
  return parts;
}

TEST_F(CharacterTest, ACharacterWithoutSettingsTakesTheDefaults) {
  ASSERT_TRUE(OpenObjects("town", Npc("", false))) << AllErrors();
  NpcLogic* npc = Only<NpcLogic>();
  ASSERT_NE(npc, nullptr) << AllErrors();
  // The next test sets the profile, spacing, speed and voice pitch to values other than these, so
  // a setting that was ignored would show there as one of these defaults.
  EXPECT_EQ(npc->profile, "panselo_woman");
  EXPECT_TRUE(npc->using_speech);
  EXPECT_EQ(npc->speech_ids, "");
  EXPECT_EQ(npc->spacing_code, 0);
  EXPECT_FLOAT_EQ(npc->extra_distance, 0.5f);
  EXPECT_FLOAT_EQ(npc->speed, 3.f);
  EXPECT_FLOAT_EQ(npc->talk_range, 1.5f);
  EXPECT_FLOAT_EQ(npc->timeout, 0.f);
  EXPECT_FLOAT_EQ(npc->voice_pitch, 1.f);
  EXPECT_FLOAT_EQ(npc->box_width, 2.f);
  EXPECT_FLOAT_EQ(npc->box_height, 3.f);
  // Whole numbers are tile centres, so the box's left edge is 32 / 16 - 0.5 = 1.5 and half its
  // width of 2 gives 2.5. Its top edge is 127.5 - 16 / 16 = 126.5, and half its height of 3 leaves
  // 125.
  EXPECT_FLOAT_EQ(npc->transform().position().x, 2.5f);
  EXPECT_FLOAT_EQ(npc->transform().position().y, 125.f);
}

TEST_F(CharacterTest, CharacterSettingsReachTheirPlaces) {
  ASSERT_TRUE(
      OpenObjects("town", Npc("GIS=NOTHING;profile=old_man;spacing=middle,1;voice=low,0.8;override_pace=a;"
                              "override_walk=b;spd=2;remove;face_right;long_talker;all_bright;controller=x;"
                              "name=bob")))
      << AllErrors();
  NpcLogic* npc = Only<NpcLogic>();
  ASSERT_NE(npc, nullptr) << AllErrors();
  // The GIS text lands in the same field as speech ids would; using_speech being false is what
  // tells the two apart.
  EXPECT_EQ(npc->speech_ids, "NOTHING");
  EXPECT_FALSE(npc->using_speech);
  EXPECT_EQ(npc->profile, "old_man");
  // One setting fills two fields: "middle" becomes the code 3 and the number after the comma
  // becomes the extra distance.
  EXPECT_EQ(npc->spacing_code, 3);
  EXPECT_FLOAT_EQ(npc->extra_distance, 1.f);
  EXPECT_EQ(npc->voice_class, "low");
  EXPECT_FLOAT_EQ(npc->voice_pitch, 0.8f);
  EXPECT_EQ(npc->pace_override, "b");  // the later of the two
  EXPECT_FLOAT_EQ(npc->speed, 2.f);
  EXPECT_TRUE(npc->remove_on_interaction && npc->face_right && npc->long_talker && npc->all_bright);
  // The count is asserted first because operator[] on a map inserts a missing key, so the next
  // line alone would add an empty entry for "bob".
  ASSERT_EQ(QM2::director->name_transform_map.count("bob"), 1u);
  EXPECT_EQ(QM2::director->name_transform_map["bob"], &npc->transform());
}

TEST_F(CharacterTest, CharacterErrorsAndItsQlWhereItStands) {
  struct Case {
    std::string settings, message;
  };
  // The first two cases show that speech and GIS share one slot: one of each is refused, and so is
  // speech given twice.
  for (const Case& c :
       {Case{"speech=A;GIS=NOTHING", "NPCs can only have one of 'speech' or 'GIS' arguments specified."},
        Case{"speech=A;speech=B", "NPCs can only have one of 'speech' or 'GIS' arguments specified."},
        Case{"name=a;name=b", "NPC has been given two names! Culprits: 'a' AND 'b'!!"},
        Case{"hat=1;ql=ALWAYS_FALSE", "'NPC' encountered an unrecognized argument! Culprit: hat"}}) {
    // The result of opening is not looked at here; the message is the evidence, and the settings
    // are printed with it to tell which case failed.
    OpenObjects("town", Npc(c.settings));
    EXPECT_NE(AllErrors().find(c.message), std::string::npos) << c.settings << ": " << AllErrors();
  }
  // Settings are read from left to right. A false ql at the front ends the reading before "hat" is
  // reached, so there is no error and no character, while the last case above has "hat" first and
  // reports it. The empty error text also shows that opening a room starts a new error list.
  ASSERT_TRUE(OpenObjects("town", Npc("ql=ALWAYS_FALSE;hat=1")));
  EXPECT_EQ(AllErrors(), "");
  EXPECT_EQ(Live<NpcLogic>().size(), 0u);
}

TEST_F(CharacterTest, AttackableObjectsTheirCodeAndTheLitFire) {
  ASSERT_TRUE(OpenObjects("camp", Aonc("type=KINDLING;hp=3;GIS=NOTHING;angle=45;custom_size=tmx(1/1);"
                                       "at_effects=rotate,2;restores_self;name=fire")))
      << AllErrors();
  AONCLogic* a = Only<AONCLogic>();
  ASSERT_NE(a, nullptr) << AllErrors();
  EXPECT_EQ(a->_type, AONCLogic::AONC_TYPE::KINDLING);
  EXPECT_EQ(a->_object_code, "campaonc4_126");
  EXPECT_EQ(a->_gis_cmd, "NOTHING");
  EXPECT_EQ(a->hp, 3);
  EXPECT_FLOAT_EQ(a->transform().eulerAngles().z, 45.f);
  // The effect flag lives on the animated tile component, so that pointer has to be there before
  // the next line reads through it.
  ASSERT_NE(a->_animated_tile_logic, nullptr);
  EXPECT_TRUE(a->_animated_tile_logic->_USE_ROTATE_EFFECT);
  EXPECT_TRUE(a->_restores_self);
  // Twelve frames outlast the 0.1 s delay of the campfire change, so finding the same object
  // afterwards means that the change did not happen, not that it was still to come.
  Frames(12);
  EXPECT_EQ(Only<AONCLogic>(), a);  // the room's fire was not lit

  // A lit fire turns the kindling into the room's campfire 0.1 s after the build.
  const std::string campfire = CampfireParts();
  // The key is the room's name followed by "_fire_lit", and it is written before the room is
  // opened because the build has to find it there.
  QM2::save_file->OC_Write("camp_fire_lit");
  ASSERT_TRUE(OpenObjects("camp", Aonc("type=KINDLING") + campfire));
  ASSERT_NE(Only<AONCLogic>(), nullptr);
  Frames(12);
  EXPECT_EQ(Only<AONCLogic>(), nullptr) << AllErrors();

  // This is the code of the spot where Aonc places its object, whatever its type, so the cactus is
  // kept out by a code that first belonged to the kindling. It stays written for the next room.
  QM2::save_file->OC_Write("campaonc4_126");
  ASSERT_TRUE(OpenObjects("camp", Aonc("type=CACTI_S")));
  EXPECT_EQ(Live<AONCLogic>().size(), 0u);  // its code keeps it out
  // With the code still in the save, the holding ql is what lets this object in.
  ASSERT_TRUE(OpenObjects("camp", Aonc("type=KINDLING_ALREADY_BURNING;ql=ALWAYS_TRUE") + campfire));
  ASSERT_NE(Only<AONCLogic>(), nullptr);
  Frames(12);
  EXPECT_EQ(Only<AONCLogic>(), nullptr) << AllErrors();

  OpenObjects("camp", Aonc("hp=3"));
  EXPECT_NE(AllErrors().find("AONC must have a 'type' field specified!"), std::string::npos) << AllErrors();
  OpenObjects("camp", Aonc("type=CACTI_L;size=2"));
  EXPECT_NE(AllErrors().find("(Not AONC_Custom, but 'AONC'). Culprit: size"), std::string::npos)
      << AllErrors();
}

// A stand-in for the player that records its commands, with a body on the player layer.
struct Walker : IVizuScript {
  eng::Object* body = nullptr;
  std::vector<VIZU_CMD> commands;
  void SetVizuModeOnLevelLoad(VIZU_MODE) override {}
  void SendVizuCommand(VIZU_CMD c, float) override { commands.push_back(c); }
  bool QueryStatus(VIZU_QUERY_STATUS) override { return false; }
  // This reads through body, so body has to be set before a walker is handed out as the player.
  // The walker does not own the object.
  eng::Transform* GetTransform() override { return &body->transform(); }
  int Heals() const {
    return static_cast<int>(std::count(commands.begin(), commands.end(), VIZU_CMD::HALF_HEAL));
  }
};

TEST_F(CharacterTest, TheSavePointHasItsCharacterAndHealsWhoStepsOnIt) {
  const std::string save = leveltest::Obj("name=\"save_point\" x=\"64\" y=\"64\" width=\"16\" height=\"16\"");
  ASSERT_TRUE(OpenObjects("shrine", save)) << AllErrors();
  EXPECT_EQ(AllErrors(), "");
  auto* circle = dynamic_cast<SaveCircleLogic*>(QM2::services.save_point);
  ASSERT_NE(circle, nullptr);
  EXPECT_TRUE(circle->object()->activeSelf());
  // The 16 by 16 box at pixel (64, 64) is centred on 64 / 16 = 4 and 127 - 64 / 16 = 123.
  const eng::Vec3 at{4.f, 123.f, 0.f};
  EXPECT_FLOAT_EQ(circle->transform().position().x, at.x);
  EXPECT_FLOAT_EQ(circle->transform().position().y, at.y);
  EXPECT_EQ(QM2::director->name_transform_map["save_point"], &circle->transform());
  // The room text holds no character of its own, so the single one found here was made by the save
  // point.
  NpcLogic* mark = Only<NpcLogic>();
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->IsPointOfInterest());
  EXPECT_EQ(mark->speech_ids, "SAVE_GAME");
  EXPECT_EQ(mark->spacing_code, 3);
  EXPECT_FLOAT_EQ(mark->timeout, 4.f);
  EXPECT_EQ(mark->object()->tag(), "save_pt");

  // Stepping on: one heal per step onto the circle.
  Walker walker;
  walker.body = E().CreateObject("Walker");
  walker.body->SetLayer(GL::num_layer_PLAYER);
  walker.body->AddComponent<eng::BoxCollider2D>()->SetSize({0.5f, 1.f});
  // The walker starts five units to the side, so the zero count below shows that nothing heals
  // before the circle is touched.
  walker.body->transform().SetPosition({at.x + 5, at.y, 0});
  QM2::vizu_script = &walker;
  Frames(3);
  EXPECT_EQ(walker.Heals(), 0);
  walker.body->transform().SetPosition(at);
  Frames(3);
  // The walker has stood on the circle for three frames, yet the count is one: the heal goes with
  // the step, not with each frame of contact.
  EXPECT_EQ(walker.Heals(), 1);
  // The walker is a local, so the global pointer must be cleared before it goes out of scope and
  // before the next room is opened. The checks in between are EXPECTs, which do not leave the test
  // early.
  QM2::vizu_script = nullptr;

  // A second save point in one room is a duplicate name.
  OpenObjects("shrine", save + save);
  EXPECT_NE(AllErrors().find("same key has already been added. Key: save_point"), std::string::npos)
      << AllErrors();
}

}  // namespace
}  // namespace apptest
