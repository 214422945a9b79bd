// Water and acid: the surface tiles and the width check, the fill, the splash rings around wading
// colliders and the acid's hits on the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/item_generator.h"
#include "tests/world/objects/room_objects_fixture.h"
#include "world/objects/water_circle_logic.h"
#include "world/water_logic.h"

namespace roomtest {
namespace {

// A water object at pixel (32, 16) of the given size in tiles.
std::string Water(const std::string& settings, int w_tiles, int h_tiles = 2) {
  return Obj("name=\"water\" type=\"" + settings + "\" x=\"32\" y=\"16\" width=\"" +
             std::to_string(16 * w_tiles) + "\" height=\"" + std::to_string(16 * h_tiles) + "\"");
}

class WaterTest : public RoomObjectsTest {
 protected:
  WaterLogic* Open(const std::string& settings, int w_tiles, int h_tiles = 2) {
    EXPECT_TRUE(OpenObjects("pool", Water(settings, w_tiles, h_tiles))) << AllErrors();
    EXPECT_EQ(AllErrors(), "");
    return Only<WaterLogic>();
  }
  // The water's tiles by animation number, as (x, scale x) pairs in placing order.
  static std::vector<std::pair<float, float>> TilesOf(WaterLogic* w, int anim) {
    std::vector<std::pair<float, float>> out;
    for (size_t i = 0; i < w->transform().childCount(); ++i) {
      auto* t = w->transform().GetChild(i)->object()->GetComponent<AnimatedTileLogic>();
      if (t && t->anim->enabled() && t->anim->GetInteger(GL::anim) == anim)
        out.push_back({t->transform().position().x, t->transform().localScale().x});
    }
    return out;
  }
  // A box collider of the given width wading into the water (its bottom below the surface): a crate
  // on the liftable layer unless another is given.
  eng::BoxCollider2D* Wader(WaterLogic* w, float width, int layer = GL::num_layer_LIFTABLE) {
    eng::Object* o = E().CreateObject("wader");
    o->SetLayer(layer);
    o->transform().SetPosition({w->transform().position().x, w->_surface_y_pos, 0});
    auto* rb = o->AddComponent<eng::Rigidbody2D>();
    rb->SetGravityScale(0);
    auto* box = o->AddComponent<eng::BoxCollider2D>();
    box->SetSize({width, 1});
    return box;
  }
  std::vector<WaterCircleLogic*> Rings() {
    std::vector<WaterCircleLogic*> out;
    for (eng::Object* o : E().pools().Live(builder->water_circle_template))
      out.push_back(o->GetComponent<WaterCircleLogic>());
    return out;
  }
};

TEST_F(WaterTest, TheSurfaceIsWholeTilesOfFourTimesTheScale) {
  WaterLogic* w = Open("spd=1", 12);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(TilesOf(w, 1).size(), 3u);  // back
  EXPECT_EQ(TilesOf(w, 3).size(), 3u);  // front
  const float left = w->transform().position().x - 6.f;
  EXPECT_FLOAT_EQ(TilesOf(w, 1)[0].first, left + 2.f);

  OpenObjects("pool", Water("spd=1", 14));
  EXPECT_TRUE(
      HasError("WATER TYPE 'Q1_CLEAR_WATER' can not be used with the requested width of 14 and scale_x of 1 "
               "/ Remainder: 2"))
      << AllErrors();

  // With corners each end takes one unit: the first tile sits 3 from the left edge.
  w = Open("use_rounded_corners", 14);
  ASSERT_NE(w, nullptr) << AllErrors();
  const float left14 = w->transform().position().x - 7.f;
  ASSERT_EQ(TilesOf(w, 3).size(), 3u);
  EXPECT_FLOAT_EQ(TilesOf(w, 3)[0].first, left14 + 3.f);
  const auto back_corners = TilesOf(w, 9);
  ASSERT_EQ(back_corners.size(), 2u);
  EXPECT_FLOAT_EQ(back_corners[0].first, left14 + 0.5f);
  EXPECT_FLOAT_EQ(back_corners[0].second, -1.f);  // the left one mirrored
  EXPECT_FLOAT_EQ(back_corners[1].first, left14 + 13.5f);
  EXPECT_EQ(TilesOf(w, 8).size(), 2u);

  // Graphics-only water has no front surface but keeps its front corners (flat: -8).
  w = Open("gfx_only;use_flat_corners", 10);
  ASSERT_NE(w, nullptr) << AllErrors();
  EXPECT_EQ(TilesOf(w, 3).size(), 0u);
  EXPECT_EQ(TilesOf(w, 1).size(), 2u);
  EXPECT_EQ(TilesOf(w, 9).size(), 2u);
  EXPECT_EQ(TilesOf(w, -8).size(), 2u);
  EXPECT_EQ(w->object()->layer(), int(GL::num_layer_IGNORE));
}

TEST_F(WaterTest, TheFillTakesItsColourAndNameAndTheFrontSortRaisesTheSplashes) {
  WaterLogic* w = Open("fill_color=204060;fill_alpha=0.5;fill_name=pool_fill;sort_fg=fg_tiles,120", 4);
  ASSERT_NE(w, nullptr) << AllErrors();
  AnimatedTileLogic* fill =
      director->name_transform_map.at("pool_fill")->object()->GetComponent<AnimatedTileLogic>();
  EXPECT_EQ(fill->transform().parent(), &w->transform());
  EXPECT_FLOAT_EQ(fill->transform().localPosition().y, -0.01f);
  EXPECT_EQ(fill->anim->GetInteger(GL::anim), 0);
  EXPECT_EQ(fill->sprite->sortingOrder(), 119);
  EXPECT_FLOAT_EQ(fill->sprite->color().a, 0.5f);
  EXPECT_NEAR(fill->sprite->color().g, 0x40 / 255.f, 1e-4f);
  EXPECT_FLOAT_EQ(fill->transform().localScale().x, 4.f);
  EXPECT_EQ(WaterLogic::effects_water_sort_num, 120);
  EXPECT_EQ(WaterLogic::effects_water_sort_layer, "fg_tiles");
}

TEST_F(WaterTest, WadersGetASmallOrBigRingAndWideOnesNone) {
  WaterLogic* w = Open("spd=1", 12);
  ASSERT_NE(w, nullptr);
  struct Case {
    float width;
    int rings;
    int anim;
  };
  for (const Case& c : {Case{1, 1, 0}, Case{2, 1, 1}, Case{4, 0, -1}}) {
    SCOPED_TRACE(c.width);
    ASSERT_TRUE(OpenObjects("pool", Water("spd=1", 12)));
    w = Only<WaterLogic>();
    eng::BoxCollider2D* crate = Wader(w, c.width);
    Steps(2);
    std::vector<WaterCircleLogic*> rings = Rings();
    ASSERT_EQ(static_cast<int>(rings.size()), c.rings);
    if (c.rings) {
      EXPECT_EQ(rings[0]->_anim->GetInteger(GL::anim), c.anim);
      EXPECT_EQ(rings[0]->_target, crate);
      EXPECT_FLOAT_EQ(rings[0]->transform().position().y, w->_surface_y_pos);
    }
    crate->object()->SetActive(false);  // (not part of the next case's room)
  }
}

TEST_F(WaterTest, ACollidersRingsAreCappedAtTwoAndLeaveWithIt) {
  WaterLogic* w = Open("spd=1", 12);
  ASSERT_NE(w, nullptr);
  eng::BoxCollider2D* crate = Wader(w, 1);
  Steps(1);
  w->OnTriggerEnter2D(crate);
  w->OnTriggerEnter2D(crate);  // a third entry of the same collider
  EXPECT_EQ(Rings().size(), 2u);
  EXPECT_EQ(WaterLogic::colliders_with_circles.at(crate), 2);
  // Lifted 0.1 above the surface the rings scale away and go back to their pool.
  crate->transform().SetPosition(crate->transform().position() + eng::Vec3{0, 0.65f, 0});
  Steps(8);
  EXPECT_EQ(Rings().size(), 0u);
  EXPECT_EQ(WaterLogic::colliders_with_circles.count(crate), 0u);

  ASSERT_TRUE(OpenObjects("pool", Water("type=Q1_WAVY_WATER", 12)));
  Wader(Only<WaterLogic>(), 1);
  Steps(3);
  EXPECT_EQ(Rings().size(), 0u);  // wavy water makes no rings
}

TEST_F(WaterTest, ARingHidesUnderTheSurfaceAndFollowsARisingBody) {
  WaterLogic* w = Open("water_moves", 12, 4);
  ASSERT_NE(w, nullptr);
  eng::BoxCollider2D* crate = Wader(w, 1);
  Steps(2);
  ASSERT_EQ(Rings().size(), 1u);
  WaterCircleLogic* ring = Rings()[0];
  crate->transform().SetPosition(crate->transform().position() + eng::Vec3{0.5f, -1.f, 0});  // fully under
  Steps(10);
  EXPECT_TRUE(ring->_hiding);
  EXPECT_NEAR(ring->transform().localScale().x, 0.f, 1e-4f);
  // The body rises by 1 and the crate above its old surface: the ring comes back on the new one.
  w->transform().SetPosition(w->transform().position() + eng::Vec3{0, 1, 0});
  crate->transform().SetPosition(crate->transform().position() + eng::Vec3{0, 1.7f, 0});
  Steps(20);
  EXPECT_FALSE(ring->_hiding);
  EXPECT_FLOAT_EQ(ring->transform().position().y, w->_surface_y_pos + 1.f);  // (set when it was built)
  EXPECT_FLOAT_EQ(ring->transform().position().x, crate->bounds().center().x);
  EXPECT_NEAR(ring->transform().localScale().x, 1.f, 1e-4f);
}

TEST_F(WaterTest, AcidHitsThePlayerEveryThirdOfASecondAndNeverACrate) {
  WaterLogic* acid = Open("type=Q1_ACID_WATER", 8);
  ASSERT_NE(acid, nullptr);
  auto acid_hits = [] {
    int n = 0;
    for (eng::Object* o : eng::engine().pools().Live(QM2::item_gen->borrowed_hitbox_template)) {
      const Hitbox* h = o->GetComponent<Hitbox>();
      n += h && h->attack_stats.knock_back_angle == 90.f &&
           h->attack_stats.damage_amount == DB::AT_map.at("q1_acid_pool").damage_amount;
    }
    return n;
  };
  Wader(acid, 1);  // a crate: no hits
  int starts = 0, live = 0;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    const int now = acid_hits();
    starts += now > live;
    live = now;
  }
  EXPECT_EQ(starts, 0);

  eng::Object* vizu = Wader(acid, 1, GL::num_layer_PLAYER)->object();
  director->name_transform_map["vizu"] = &vizu->transform();
  std::vector<int> at_steps;
  for (int i = 1; i <= 70; ++i) {
    Steps(1);
    const int now = acid_hits();
    if (now > live) at_steps.push_back(i);
    live = now;
  }
  ASSERT_GE(at_steps.size(), 4u) << AllErrors();
  for (size_t k = 1; k < at_steps.size(); ++k) EXPECT_EQ(at_steps[k] - at_steps[k - 1], 17);  // 0.34 s
  ASSERT_FALSE(E().pools().Live(QM2::item_gen->borrowed_hitbox_template).empty());
}

}  // namespace
}  // namespace roomtest
