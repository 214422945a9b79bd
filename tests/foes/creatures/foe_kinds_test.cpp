// What the frame promises every creature foe, over the kinds: a pooled foe placed again behaves as
// freshly placed whatever its last life left behind, and the alert 912 acts as 911.
#include <sstream>

#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "script/gis_interpreter.h"
#include "tests/foes/creatures/creature_room.h"

namespace creaturetest {
namespace {

using V = VarmintLogic;
using FoeKindsTest = CreatureRoomTest;

// What a set-up resets, read off the foe's parts.
struct Looks {
  int layer, anim, sort_layer, sort_order;
  eng::Vec2 hurt_size, hit_size;
  bool hit_on;
  eng::Color color;
  eng::Vec3 scale, sprite_scale, sprite_rotation, rotation;
  // Holds -1 when the kind draws its hit points at random, and the state number for slimes, which
  // have none.
  int hp;
  const void* state;

  // Compares member by member with no tolerance on the floats, so a set-up passes only if it
  // writes the very same values again, not merely close ones.
  bool operator==(const Looks&) const = default;
  // The state address is left out of the text, so when two printouts look alike the difference
  // lies in the state routine.
  std::string Text() const {
    std::ostringstream o;
    o << "layer " << layer << " anim " << anim << " sort " << sort_layer << "," << sort_order << " hurt "
      << hurt_size.x << "x" << hurt_size.y << " hit " << hit_size.x << "x" << hit_size.y << (hit_on ? " on" : " off")
      << " colour " << color.r << "," << color.g << "," << color.b << "," << color.a << " scale " << scale.x << ","
      << scale.y << " sprite scale " << sprite_scale.x << "," << sprite_scale.y << " sprite rotation "
      << sprite_rotation.z << " rotation " << rotation.z << " hp " << hp;
    return o.str();
  }
};

// A circle gives its radius twice, so both collider shapes fit one pair; an object with neither
// yields the default value.
eng::Vec2 SizeOf(eng::Object* o) {
  if (auto* b = o->GetComponent<eng::BoxCollider2D>()) return b->size();
  if (auto* c = o->GetComponent<eng::CircleCollider2D>()) return {c->radius(), c->radius()};
  return {};
}

// The caller passes the state and hit points because varmints and slimes keep them differently.
template <class Foe>
Looks Read(Foe* f, const void* state, int hp) {
  // The values are matched to the fields of Looks by position, so the two orders must change
  // together.
  return {f->gameObject()->layer(),
          f->_anim->GetInteger(GL::anim),
          f->_sprite->sortingLayerID(),
          f->_sprite->sortingOrder(),
          SizeOf(f->_hurtbox->gameObject()),
          SizeOf(f->_hitbox->gameObject()),
          f->_hitbox->gameObject()->activeSelf(),
          f->_sprite->color(),
          f->transform().localScale(),
          f->_sprite->transform().localScale(),
          f->_sprite->transform().localEulerAngles(),
          f->transform().eulerAngles(),
          hp,
          state};
}

// Leftovers of a wild last life on every part a set-up resets.
void Scramble(FoeFrame* f) {
  // Each value is meant to differ from what a set-up leaves; one that matched would let a
  // forgotten reset go unnoticed.
  f->gameObject()->SetLayer(GL::num_layer_DEFAULT);
  f->transform().SetLocalScale({-3, 2, 1});
  f->transform().SetEulerAngles({0, 0, 77});
  f->_sprite->SetColor({1, 0, 0, 0.2f});
  f->_sprite->transform().SetLocalScale({2, -2, 1});
  f->_sprite->transform().SetLocalEulerAngles({0, 0, 33});
  GL::ResolveSpriteRenderOrder(f->_sprite, "ui_elements,999");
  f->_hurtbox->SetColliderSize({5, 5}, {1, 1});
  f->_hitbox->SetColliderSize(false, 4, 4, {1, 1});
  f->_hitbox->Activate(100, 0);
  f->_anim->SetInteger(GL::anim, 99);
}

// The state routine as an address, for comparing two lives of the same foe.
template <class Foe>
const void* StateOf(Foe* f) {
  auto fn = f->StateFn;
  const void* p = nullptr;
  // The copy below takes only the first pointer's worth of bytes; this keeps it from reading past
  // a smaller routine type.
  static_assert(sizeof(fn) >= sizeof(p));
  std::memcpy(&p, &fn, sizeof(p));
  return p;
}

TEST_F(FoeKindsTest, AFoePlacedAgainAfterAWildLifeMatchesAFreshOne) {
  // Each kind's level settings; hit points that a set-up draws at random are left out (-1).
  struct Kind {
    const char* settings;
    bool random_hp;
  };
  const Kind kinds[] = {{"type=q1_cave_bat", false},
                        {"type=q1_bee;instruction=tmx(10/3),tmx(14/3)", false},
                        {"type=q1_slug;dir=UP;instruction=tmx(8/3),tmx(12/3)", false},
                        {"type=q1_jelly;instruction=30", true},
                        {"type=q1_aviad;face_right", false}};
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.settings);
    auto place = [&] {
      // The counter is static and outlives a room, so without this the second life could get
      // another sort order and fail the comparison.
      GL::_sort_order_40_60s = 40;  // the rotating sort orders start the same for both lives
      QM2::save_file->ClearObjectCodes(true);
      // EXPECT, not ASSERT, since a fatal assertion cannot return from a lambda that yields a
      // value; callers check the pointer instead.
      EXPECT_TRUE(Room(Foe(k.settings, 10, 3))) << AllErrors();
      V* v = Only<V>();
      EXPECT_NE(v, nullptr);
      return v;
    };
    V* fresh = place();
    if (!fresh) continue;
    // Read before any explicit step, while the foe still shows what its set-up gave it.
    const Looks first = Read(fresh, StateOf(fresh), k.random_hp ? -1 : fresh->hp);
    // Puts the player in the foe's own column, 2 units below its cell (y 127 − 3 = 124), then runs
    // 150 x 0.02 = 3 s of life.
    PlayerAt({10, 122});
    Steps(150);
    fresh->ReceiveAttackResult(Hit(1));
    // Comes after the steps and the hit, so the foe's own update cannot overwrite the leftovers
    // before it is placed again.
    Scramble(fresh);
    V* again = place();
    if (!again) continue;
    // With a different object the comparison below would say nothing about resetting.
    EXPECT_EQ(again, fresh);  // the pool handed the same object back
    const Looks second = Read(again, StateOf(again), k.random_hp ? -1 : again->hp);
    EXPECT_EQ(first, second) << "fresh: " << first.Text() << "\nagain: " << second.Text();
  }
  // The slimes: no hit points; the state they enter is kept beside the routine.
  for (const char* settings : {"type=q1_slime", "type=q1_poison_slime;instruction=hang"}) {
    SCOPED_TRACE(settings);
    auto place = [&] {
      // Slimes take their sort order from a different counter than the varmints above.
      GL::_sort_order_40s = 40;
      QM2::save_file->ClearObjectCodes(true);
      EXPECT_TRUE(Room(Foe(settings, 10, 3))) << AllErrors();
      return Only<SlimeLogic>();
    };
    SlimeLogic* fresh = place();
    ASSERT_NE(fresh, nullptr);
    const Looks first = Read(fresh, StateOf(fresh), static_cast<int>(fresh->_state));
    PlayerAt({10, 122});
    Steps(150);
    Scramble(fresh);
    // Velocity and collision rule are not part of Looks, so they are spoiled here and checked
    // separately below.
    fresh->_velocity = {3, 9, 0};
    fresh->_mover2->ModifyCollisionRule(GL::mask_GROUND, false);
    SlimeLogic* again = place();
    ASSERT_EQ(again, fresh);
    EXPECT_EQ(again->_velocity.x, 0.f);
    EXPECT_EQ(again->_mover2->collision_rule, Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GHOST);
    // The mask is checked besides the rule, because the rule's name alone would not show a mask
    // still altered from the last life.
    EXPECT_EQ(again->_mover2->obs_react_mask, Mover2::MaskOfRule(Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GHOST));
    const Looks second = Read(again, StateOf(again), static_cast<int>(again->_state));
    EXPECT_EQ(first, second) << "fresh: " << first.Text() << "\nagain: " << second.Text();
  }
}

TEST_F(FoeKindsTest, Alert912ActsAs911OnTheFoesThatListen) {
  struct Case {
    const char* settings;
    // A plain function pointer is enough, as the lambdas below capture nothing.
    bool (*woke)(V*);
  };
  const Case cases[] = {
      {"type=q1_cave_bat", [](V* v) { return v->_InState(&V::_STATE_BatWaking); }},
      {"type=q1_jelly;instruction=0", [](V* v) { return v->_InState(&V::_STATE_JellyFlapping); }},
      {"type=q1_jelly", [](V* v) { return v->_InState(&V::_STATE_JellyFlapping); }},
      {"type=q1_aviad", [](V* v) { return v->_aviad_state == V::AVIAD_STATE::DEPLOY; }},
  };
  for (const Case& c : cases)
    for (int alert : {911, 912}) {
      // Every pairing gets its own room, 4 cases x 2 alerts, so a foe woken by 911 is never the
      // one tested with 912.
      SCOPED_TRACE(std::string(c.settings) + " " + std::to_string(alert));
      ASSERT_TRUE(Room(Foe(c.settings, 10, 3)));
      V* v = Only<V>();
      ASSERT_NE(v, nullptr);
      // Shows the foe was not already awake, or the check after the alert would prove nothing.
      EXPECT_FALSE(c.woke(v));
      // The foe's cell is at (10, 124), 2 units from the alert's centre and so well inside its
      // reach.
      GL::E_AlertNearbyAllies(alert, {12, 124, 0}, {10, 8});  // from an ally nearby
      EXPECT_TRUE(c.woke(v));
    }
}

}  // namespace
}  // namespace creaturetest
