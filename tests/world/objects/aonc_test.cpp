// Attackable objects: the kind table's graphic and hurtbox, the hit handling of each family (cacti,
// ghoul husks, web eggs, kindling and its campfire, block fields and spikes) and what a room load
// does to their pending steps.
#include <gtest/gtest.h>

#include <string>

#include "core/save_file.h"
#include "engine/physics/collider2d.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/loot_logic.h"
#include "tests/world/objects/room_objects_fixture.h"
#include "world/aonc_logic.h"

namespace roomtest {
namespace {

using TYPE = AONCLogic::AONC_TYPE;
using EFFECT = Hitbox_ATK_EFFECT;

std::string Aonc(const std::string& settings, int x_px = 64) {
  return Obj("name=\"AONC\" type=\"" + settings + "\" x=\"" + std::to_string(x_px) +
             "\" y=\"16\" width=\"16\" height=\"16\"");
}
// A named still tile standing in for one of the campfire's parts.
std::string Part(const std::string& name, int x_px) {
  return Obj("name=\"AT\" x=\"" + std::to_string(x_px) +
             "\" y=\"80\" width=\"16\" height=\"16\" type=\"sprite=1;name=" + name + "\"");
}

Hurtbox_AttackResult Hit(int damage, EFFECT e1 = EFFECT::NONE, EFFECT e2 = EFFECT::NONE) {
  Hurtbox_AttackResult r;
  r.final_damage_transferred = damage;
  r.atk_effect1 = e1;
  r.atk_effect2 = e2;
  r.knock_back = {2, 1};
  return r;
}

class AoncTest : public RoomObjectsTest {
 protected:
  void SetUp() override {
    RoomObjectsTest::SetUp();
    ItemGenerator::luck_multiplier = 0.f;  // every drop roll takes the group's last entry
  }
  void TearDown() override {
    ItemGenerator::luck_multiplier = 1.f;
    RoomObjectsTest::TearDown();
  }
  // (Another room for each placement whose object a test destroys: its code keeps it out.)
  AONCLogic* Place(const std::string& settings, const std::string& extra = {},
                   const std::string& room = "camp") {
    EXPECT_TRUE(OpenObjects(room, Aonc(settings) + extra)) << AllErrors();
    EXPECT_EQ(AllErrors(), "");
    return Only<AONCLogic>();
  }
  // An object spawned from its pool and set up at a point, as the level builder does.
  AONCLogic* Spawn(TYPE type, eng::Vec3 at, bool face_right = true) {
    AONCLogic* a = E().pools().Spawn<AONCLogic>(builder->AONC_template, at);
    a->SetAONC(type, face_right, 0.f, "code_here", "", "", -1, false, false, "", "");
    return a;
  }
  bool Recycled(const AONCLogic* a) { return E().pools().IsRecycled(a->object()); }
  // The item id of the group's last entry ("...#SPAWN_loot,<id>"), which the rolls take.
  static int LastLootOf(const std::string& group) {
    const std::string& text = DB::DROP_map.at(group);
    return std::stoi(text.substr(text.rfind(',') + 1));
  }
  static std::vector<int> LootIds() {
    std::vector<int> ids;
    for (LootLogic* l : Live<LootLogic>()) ids.push_back(l->item_tool_id);
    return ids;
  }
};

TEST_F(AoncTest, KindsTakeTheirGraphicHurtboxAndShiftByTheirRow) {
  struct Case {
    TYPE type;
    float x;
    std::string picture;
    eng::Vec2 size;
    int hp;
    float shift;
  };
  for (const Case& c : {Case{TYPE::GHOUL_STANDING, 1.5f, "tile_31", {1.5f, 2}, 25, 0.092f},
                        Case{TYPE::GHOUL_STANDING, -1.5f, "tile_32", {1.5f, 1.9f}, 25, -0.04f},
                        Case{TYPE::GHOUL_BROKEN, -1.3f, "tile_34", {1.5f, 1.15f}, 15, -0.44f},
                        Case{TYPE::CACTI_L, 3.f, "tile_45", {0.6f, 2}, 10, -0.1875f},
                        Case{TYPE::WEB_EGG_L, 3.f, "tile_36", {1.625f, 1.625f}, 15, 0.f},
                        Case{TYPE::INVISIBLE, 3.f, "item_1", {1, 1}, 1, 0.f}}) {
    SCOPED_TRACE(AONCLogic_AONC_TYPE_names[static_cast<size_t>(c.type)]);
    AONCLogic* a = Spawn(c.type, {c.x, 10, 0});
    ASSERT_NE(a->_animated_tile_logic, nullptr);
    EXPECT_EQ(Picture(a->_animated_tile_logic->sprite), c.picture);
    EXPECT_EQ(a->_animated_tile_logic->transform().parent(), &a->transform());
    EXPECT_EQ(a->_hurtbox->_bc->size(), c.size);
    EXPECT_EQ(a->hp, c.hp);
    EXPECT_NEAR(a->transform().position().y, 10.f + c.shift, 1e-4f);
  }
  // A web egg's order is its sprite id less 12; a mirrored corpse mirrors its hurtbox offset.
  EXPECT_EQ(Spawn(TYPE::WEB_EGG_S, {0, 0, 0})->_animated_tile_logic->sprite->sortingOrder(), 25);
  AONCLogic* corpse = Spawn(TYPE::Q1_ANURI_CORPSE, {6, 10, 0}, false);
  EXPECT_NEAR(corpse->_hurtbox->_bc->bounds().center().x, 6.f - 0.25f, 1e-4f);
}

TEST_F(AoncTest, ACactusShakesOnceThenBreaksDroppingItsLootAndRecordingItsCode) {
  AONCLogic* cactus = Place("type=CACTI_S");
  ASSERT_NE(cactus, nullptr);
  const std::string code = cactus->_object_code;
  EXPECT_EQ(cactus->hp, 5);
  EXPECT_FALSE(cactus->ReceiveAttackResult(Hit(3)));
  EXPECT_FALSE(Recycled(cactus));
  EXPECT_TRUE(cactus->ReceiveAttackResult(Hit(3)));
  EXPECT_TRUE(Recycled(cactus));
  EXPECT_TRUE(QM2::save_file->OC_Exists(code));
  Frames(2);
  EXPECT_EQ(LootIds(), std::vector<int>{LastLootOf("Q1_AONC_CACTI")});
  // Recycled, it ignores hits; rebuilt, its code keeps it out of the room.
  EXPECT_FALSE(cactus->ReceiveAttackResult(Hit(3)));
  ASSERT_TRUE(OpenObjects("camp", Aonc("type=CACTI_S")));
  EXPECT_EQ(Live<AONCLogic>().size(), 0u);
}

TEST_F(AoncTest, AScriptReplacesTheLootAndTheCode) {
  AONCLogic* lamp = Place("type=HARPY_LAMP;GIS=FILE_MARK_OC,lamp_broken");
  ASSERT_NE(lamp, nullptr);
  const std::string code = lamp->_object_code;
  EXPECT_TRUE(lamp->ReceiveAttackResult(Hit(1)));
  Frames(2);
  EXPECT_TRUE(QM2::save_file->OC_Exists("lamp_broken"));
  EXPECT_FALSE(QM2::save_file->OC_Exists(code));
  EXPECT_TRUE(LootIds().empty());
}

TEST_F(AoncTest, AGhoulHuskTakesBombsDoubleAndNeverReportsDefeat) {
  AONCLogic* ghoul = Place("type=GHOUL_STANDING");
  ASSERT_NE(ghoul, nullptr);
  EXPECT_FALSE(ghoul->ReceiveAttackResult(Hit(13, EFFECT::BOMB)));  // 26 of 25
  EXPECT_TRUE(Recycled(ghoul));
  AONCLogic* other = Place("type=GHOUL_BROKEN", "", "crypt");
  ASSERT_NE(other, nullptr) << Live<AONCLogic>().size();
  EXPECT_FALSE(other->ReceiveAttackResult(Hit(14)));
  EXPECT_FALSE(Recycled(other));
  EXPECT_EQ(other->hp, 1);
}

TEST_F(AoncTest, AWebEggHoldsAtOneHpThenBurstsHalfASecondAfterTheHit) {
  AONCLogic* egg = Place("type=WEB_EGG_L");
  ASSERT_NE(egg, nullptr);
  EXPECT_FALSE(egg->ReceiveAttackResult(Hit(3)));
  EXPECT_EQ(egg->hp, 1);
  EXPECT_FALSE(egg->ReceiveAttackResult(Hit(0)));  // no damage: still 1
  EXPECT_TRUE(egg->ReceiveAttackResult(Hit(1)));
  EXPECT_EQ(egg->hp, 0);
  EXPECT_TRUE(egg->ReceiveAttackResult(Hit(5)));  // bursting: nothing changes
  Steps(24);
  EXPECT_FALSE(Recycled(egg));
  Steps(2);
  EXPECT_TRUE(Recycled(egg));
  Frames(2);
  EXPECT_EQ(LootIds(), std::vector<int>{LastLootOf("Q1_WEBAONC_L")});

  AONCLogic* burnt = Place("type=WEB_EGG_L", "", "nest");
  ASSERT_NE(burnt, nullptr);
  EXPECT_TRUE(burnt->ReceiveAttackResult(Hit(1, EFFECT::FLAME)));  // flame bursts it at once
}

TEST_F(AoncTest, ASelfRestoringEggGrowsBackFourSecondsAfterItsBurstUnlessTheRoomIsLeft) {
  AONCLogic* egg = Place("type=WEB_EGG_S;restores_self");
  ASSERT_NE(egg, nullptr);
  EXPECT_TRUE(egg->ReceiveAttackResult(Hit(5)));
  Steps(26);  // the burst
  EXPECT_FALSE(egg->object()->activeSelf());
  EXPECT_FALSE(Recycled(egg));
  Steps(198);  // 4.48 s after the hit
  EXPECT_FALSE(egg->object()->activeSelf());
  Steps(3);
  EXPECT_TRUE(egg->object()->activeSelf());
  EXPECT_EQ(egg->hp, 10);

  // Left while hidden: the room load recycles it and its regrowth never comes.
  EXPECT_TRUE(egg->ReceiveAttackResult(Hit(1, EFFECT::FLAME)));
  Steps(30);
  ASSERT_TRUE(OpenObjects("elsewhere", ""));
  Steps(250);
  EXPECT_TRUE(Recycled(egg));
  EXPECT_FALSE(egg->object()->activeSelf());
}

TEST_F(AoncTest, KindlingBurnsIntoTheCampfireOrIsBlownAwayByABomb) {
  const std::string parts =
      Part("campfire_npc", 160) + Part("campfire_wood", 192) + Part("campfire_graphic", 224);
  AONCLogic* kindling = Place("type=KINDLING", parts);
  ASSERT_NE(kindling, nullptr);
  const eng::Vec3 at = kindling->transform().position();
  EXPECT_FALSE(kindling->ReceiveAttackResult(Hit(4)));  // a plain hit only shakes it
  EXPECT_TRUE(kindling->ReceiveAttackResult(Hit(1, EFFECT::FLAME)));
  EXPECT_TRUE(Recycled(kindling));
  EXPECT_TRUE(QM2::save_file->OC_Exists("camp_fire_lit"));
  EXPECT_FALSE(QM2::save_file->OC_Exists(kindling->_object_code));
  auto& names = director->name_transform_map;
  EXPECT_NEAR(names.at("campfire_npc")->position().y, at.y + 0.6875f, 1e-4f);
  EXPECT_NEAR(names.at("campfire_graphic")->position().y, at.y - 0.3125f, 1e-4f);
  EXPECT_FLOAT_EQ(names.at("campfire_wood")->position().x, at.x);

  // A room whose fire is lit lights it quietly 0.1 s after the build.
  AONCLogic* lit = Place("type=KINDLING", parts);
  ASSERT_NE(lit, nullptr);
  Steps(6);
  EXPECT_TRUE(Recycled(lit));

  // Flame and bomb together count as a bomb: no campfire and no code.
  QM2::save_file->OC_Erase("camp_fire_lit");
  AONCLogic* blown = Place("type=KINDLING;GIS=FILE_MARK_OC,blown", parts);
  EXPECT_TRUE(blown->ReceiveAttackResult(Hit(1, EFFECT::FLAME, EFFECT::BOMB)));
  Frames(2);
  EXPECT_TRUE(Recycled(blown));
  EXPECT_TRUE(QM2::save_file->OC_Exists("blown"));
  EXPECT_FALSE(QM2::save_file->OC_Exists("camp_fire_lit"));

  // Without its parts the campfire cannot be made.
  AONCLogic* lonely = Place("type=KINDLING");
  EXPECT_EQ(qmtest::MessageOf([&] { lonely->ReceiveAttackResult(Hit(1, EFFECT::FLAME)); }),
            "The given key 'campfire_npc' was not present in the dictionary.");
}

TEST_F(AoncTest, BlockFieldsAndSpikesNeverBreak) {
  ASSERT_TRUE(OpenObjects("camp", Obj("name=\"block_field\" x=\"32\" y=\"16\" width=\"64\" height=\"32\"")));
  AONCLogic* field = Only<AONCLogic>();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->_animated_tile_logic, nullptr);
  EXPECT_EQ(field->_hurtbox->_bc->size(), eng::Vec2(4, 2));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(field->ReceiveAttackResult(Hit(1000, EFFECT::BOMB)));
  EXPECT_EQ(field->hp, 2147483647);
  EXPECT_FALSE(Recycled(field));

  field->SetSpike(1, 0.5f, Hurtbox::HURTBOX_MATERIAL::ROCK);
  EXPECT_TRUE(field->_hurtbox->ipeas_only);
  EXPECT_FALSE(field->ReceiveAttackResult(Hit(1000)));
  EXPECT_EQ(field->getAoncType(), TYPE::SPIKE_BEHAVIOR);
}

}  // namespace
}  // namespace roomtest
