// Fruits in the first demo room, spawned as at run time from the builder's "PuzzleFruit" pool: a
// dropped duri fruit lands and bounces twice aloud, a cacti bomb on the floor bursts into five darts,
// a tumbleweed rolls off, and the next room load hands every fruit back.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/db.h"
#include "core/save_data_handler.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "physics_combat/fruit_logic.h"
#include "physics_combat/hurtbox.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"
#include "tests/level/level_test_support.h"
#include "tests/support/sfx_record.h"

namespace leveltest {
namespace {

class FruitRoomTest : public HubRoomTest {
 protected:
  // A fruit as the run-time spawns make it: from the builder's pool, then its set-up.
  FruitLogic* SpawnFruit(int profile, eng::Vec3 at, const std::string& instruction = "",
                         DIRECTION dir = DIRECTION::NONE) {
    eng::Object* o = builder->_SpawnObjectAndPoolDuringRuntime("PuzzleFruit", at);
    auto* f = o->GetComponent<FruitLogic>();
    f->Initialize(profile, instruction, "", "", dir);
    return f;
  }
  // Plays of an uncommon sound, or only those left of x.
  int Plays(const std::string& name, float left_of = 1e9f) const {
    int n = 0;
    for (const qmtest::SfxPlay& p : qmtest::SfxPlays())
      n += !p.common && p.name == name && p.position.x < left_of;
    return n;
  }
  int Live(const std::string& t) const { return eng::engine().pools().CountLive(t); }

};

TEST_F(FruitRoomTest, FruitsLandBurstAndRollInTheFirstDemoRoom) {
  ASSERT_TRUE(Open("demo_room_01")) << AllErrors();
  const float floor_top = 107.5f;  // the floor's four rows from row 20

  // A falling duri fruit by the left wall: two sounding bounces, then it rests on the floor.
  FruitLogic* fruit = SpawnFruit(0, {3, 112, 0}, "drop");
  // A tumbleweed rolling right along the floor toward the ledge's wall.
  FruitLogic* weed = SpawnFruit(3, {5, floor_top + 0.8f, 0}, "", DIRECTION::RIGHT);
  // A cacti bomb dropped onto the ledge (its top at 111.5).
  FruitLogic* bomb = SpawnFruit(1, {13, 113, 0});
  EXPECT_EQ(Live("PuzzleFruit"), 3);

  Frames(120);  // two seconds at 1/60 s
  EXPECT_EQ(AllErrors(), "");
  EXPECT_EQ(Plays("q1_duri_impact", 4.f), 2);
  EXPECT_NEAR(fruit->transform().position().y, floor_top + 0.42f, 0.05f);
  EXPECT_GT(weed->transform().position().x, 8.f);

  // The bomb bursts within 5.2 s of its set-up.
  int frames = 120;
  for (; frames < 320 && !E().pools().IsRecycled(bomb->gameObject()); ++frames) Frames(1);
  EXPECT_LE(frames, 313);
  EXPECT_EQ(Live("Projectile"), 5);  // on ground: no darts into the floor
  EXPECT_EQ(Plays("q1_blow_dart"), 1);
  EXPECT_EQ(AllErrors(), "");

  // The next room's load hands every fruit back.
  ASSERT_TRUE(Open("limbo")) << AllErrors();
  EXPECT_EQ(Live("PuzzleFruit"), 0);
}

// The fruit room places both kinds through their set-ups: four fruits by profile (two duri fruits,
// one of them dropping), and a tumbleweed that rolls left whatever profile it names.
TEST_F(FruitRoomTest, TheFruitRoomBuildsPlacedFruitsAndATumbleweed) {
  ASSERT_TRUE(Open("demo_fruit")) << AllErrors();
  EXPECT_EQ(AllErrors(), "");
  ASSERT_EQ(Live("PuzzleFruit"), 5);
  // By name, left to right as the room places them.
  std::vector<FruitLogic*> fruits;
  for (eng::Object* o : E().pools().Live("PuzzleFruit")) fruits.push_back(o->GetComponent<FruitLogic>());
  std::sort(fruits.begin(), fruits.end(), [](FruitLogic* a, FruitLogic* b) {
    return a->transform().position().x < b->transform().position().x;
  });
  std::map<std::string, FruitLogic*> by_name;
  const char* names[] = {"demo_duri", "demo_duri_drop", "demo_moon_fruit", "demo_dekea_nut",
                         "demo_tumbleweed"};
  for (size_t i = 0; i < fruits.size(); ++i) by_name[names[i]] = fruits[i];
  using T = FruitLogic::FRUIT_TYPE;
  EXPECT_EQ(by_name["demo_duri"]->_fruit_type, T::DURI);
  EXPECT_EQ(by_name["demo_duri"]->_GIS, "cpart,DUST_CLOUD,intensity$1");
  EXPECT_EQ(by_name["demo_duri"]->_object_code.rfind("demo_fruitpuzzle", 0), 0u) << by_name["demo_duri"]->_object_code;
  EXPECT_EQ(by_name["demo_duri_drop"]->_instruction, "drop");
  EXPECT_EQ(by_name["demo_moon_fruit"]->_fruit_type, T::MOONFRUIT);
  EXPECT_EQ(by_name["demo_dekea_nut"]->_fruit_type, T::DEKEA_NUT);
  FruitLogic* weed = by_name["demo_tumbleweed"];
  EXPECT_EQ(weed->_fruit_type, T::TUMBLE_WEED);
  EXPECT_EQ(weed->_multi_var1, 0);  // rolling left

  // Each shows its kind's picture through its clips (anim numbers 0, 8, 13 and 6), so that none of
  // them is invisible; the cracked duri fruit changes picture with its number.
  Frames(1);
  auto picture = [](FruitLogic* f) {
    auto* r = f->gameObject()->GetComponentInChildren<eng::SpriteRenderer>(true);
    return r && r->sprite() ? r->sprite()->name : std::string("(none)");
  };
  EXPECT_EQ(picture(by_name["demo_duri"]), "fruit_anim/duri");
  EXPECT_EQ(picture(by_name["demo_moon_fruit"]), "fruit_anim/moonfruit");
  EXPECT_EQ(picture(by_name["demo_dekea_nut"]), "fruit_anim/dekea_nut");
  EXPECT_EQ(picture(weed), "fruit_anim/tumbleweed");

  const float hang_y = by_name["demo_duri"]->transform().position().y;
  const float drop_y = by_name["demo_duri_drop"]->transform().position().y;
  const float weed_x = weed->transform().position().x;
  Frames(90);
  EXPECT_EQ(AllErrors(), "");
  EXPECT_NEAR(by_name["demo_duri"]->transform().position().y, hang_y, 0.01f);  // hangs still
  EXPECT_LT(by_name["demo_duri_drop"]->transform().position().y, drop_y - 1.f);
  EXPECT_LT(weed->transform().position().x, weed_x - 1.f);
}

}  // namespace
}  // namespace leveltest
