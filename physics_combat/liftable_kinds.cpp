// The liftable kinds: one table, a row per kind, and the set-up order of MasterSetWhat.
#include <optional>
#include <stdexcept>
#include <string>

#include "core/qm2.h"
#include "effects/light_engine.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/box_logic.h"

namespace {

using W = BoxLogic_WHAT;
using C = BoxLogic::COLLIDER_PROFILE;
using R = BoxLogic::RIGIDBODY_PROFILE;
using D = BoxLogic::DMG_PROFILE;
using X = BoxLogic::DESTROY_BEHAVIOR;
using M = Hurtbox_HURTBOX_MATERIAL;
using B = BoxLogic::BUOYANCY;
using S = SpecialLiftableLogic_SPECIAL_BEHAVIOR;

// One kind. sprite -1: no sprite is set (the look comes from the template and the special
// behaviour). profile: the damage profile applied instead of the four hit-point columns.
struct Kind {
  // For the reader: MasterSetWhat finds a row by its position and does not look at this field. The
  // row order must therefore follow the enum numbers, starting at 1, and a kind inserted in the
  // middle also shifts the number tests below the table.
  W what;
  // 0 is a real sprite index, which is why -1 marks the absence of one. For kinds with damage
  // frames the same number is also handed to _SetAttributes.
  int sprite;
  C collider;
  R body;
  // True for the bomb, the lab puzzler and the attached dandy.
  bool kinematic;
  // Starting and maximum hit points. Indestructible rows hold 0 or 10 here, so a 0 does not mean
  // that the kind breaks at once.
  int hp;
  // The two flags are independent; the mirror is the only row that sets both.
  bool indestructible, reflective;
  float poise;
  // Set for the flint and the four boulders. Their hp, flags and poise hold zeros that are never
  // read, so changing those numbers has no effect.
  std::optional<D> profile;
  // The behaviour whose row _CustomEffectsAndSound looks up. It is chosen separately from hp and
  // indestructible: the walnut bucket is indestructible and still names a wooden box.
  X destroy;
  M material;
  // The name of an attack, handed on as text and not looked up here.
  const char* attack_key;  // null: harmless
  float weight;
  const char* loot;  // null: nothing
  B water;
};

// clang-format off
const Kind kKinds[] = {
    {W::Q1_CHEST_S, 39, C::SMALL_SQUARE, R::SMALL, false, 1, false, false, 1.f, std::nullopt, X::Q1_WOOD_S, M::LIFT_WOOD_S, "q1_liftable_small", 1.f, "Q1_BOX_S", B::FLOAT_WOOD},
    {W::Q1_WOOD_S, 17, C::SMALL_SQUARE, R::SMALL, false, 1, false, false, 1.f, std::nullopt, X::Q1_WOOD_S, M::LIFT_WOOD_S, "q1_liftable_small", 1.f, "Q1_BOX_S", B::FLOAT_WOOD},
    {W::Q1_WOOD_L, 19, C::BIG_SQUARE, R::BIG, false, 26, false, false, 2.f, std::nullopt, X::Q1_WOOD_L, M::LIFT_WOOD_L, "q1_liftable_large", 4.f, "Q1_BOX_L", B::FLOAT_WOOD},
    {W::Q1_TALL_WOOD, 2, C::TALL_SQUARE, R::BIG, false, 26, false, false, 2.f, std::nullopt, X::Q1_WOOD_L, M::LIFT_WOOD_L, "q1_liftable_large", 4.f, "Q1_BOX_L", B::FLOAT_WOOD},
    {W::Q1_WIDE_WOOD, 57, C::WIDE_SQUARE, R::BIG, false, 26, false, false, 2.f, std::nullopt, X::Q1_WOOD_L, M::LIFT_WOOD_L, "q1_liftable_large", 4.f, "Q1_BOX_L", B::FLOAT_WOOD},
    {W::Q1_WIDE_METAL, 61, C::WIDE_SQUARE, R::BIG, false, 0, true, false, 2.f, std::nullopt, X::NOTHING, M::LIFT_METAL_L, "q1_liftable_large", 4.f, nullptr, B::SINK_METAL},
    {W::Q1_TALL_METAL, 62, C::TALL_SQUARE, R::BIG, false, 0, true, false, 2.f, std::nullopt, X::NOTHING, M::LIFT_METAL_L, "q1_liftable_large", 4.f, nullptr, B::SINK_METAL},
    {W::Q1_WIDE_METAL_B, 66, C::WIDE_SQUARE, R::BIG, false, 0, true, false, 2.f, std::nullopt, X::NOTHING, M::LIFT_METAL_L, "q1_liftable_large", 4.f, nullptr, B::SINK_METAL},
    {W::Q1_TALL_METAL_B, 65, C::TALL_SQUARE, R::BIG, false, 0, true, false, 2.f, std::nullopt, X::NOTHING, M::LIFT_METAL_L, "q1_liftable_large", 4.f, nullptr, B::SINK_METAL},
    {W::Q1_CRATE_FOOD, 64, C::SMALL_SQUARE, R::SMALL, false, 1, false, false, 1.f, std::nullopt, X::Q1_WOOD_S, M::LIFT_WOOD_S, "q1_liftable_small", 1.f, "Q1_BOX_S", B::FLOAT_WOOD},
    {W::Q1_CRATE_WIDE, 63, C::RECT_2_x_1, R::SMALL, false, 1, false, false, 1.f, std::nullopt, X::Q1_WOOD_S_WIDE, M::LIFT_WOOD_S, "q1_liftable_small", 1.f, "Q1_BOX_S", B::FLOAT_WOOD},
    {W::Q1_FAKE_WOOD, 17, C::SMALL_SQUARE, R::SMALL, false, 10, true, false, 1.f, std::nullopt, X::NOTHING, M::LIFT_METAL_S, "q1_liftable_small", 1.f, nullptr, B::SINK_METAL},
    {W::Q1_METAL_S, 16, C::SMALL_SQUARE, R::SMALL, false, 10, true, false, 1.f, std::nullopt, X::NOTHING, M::LIFT_METAL_S, "q1_liftable_small", 1.f, nullptr, B::SINK_METAL},
    {W::Q1_METAL_S_BLUE, 56, C::SMALL_SQUARE, R::SMALL, false, 10, true, false, 1.f, std::nullopt, X::NOTHING, M::LIFT_METAL_S, "q1_liftable_small", 1.f, nullptr, B::SINK_METAL},
    {W::Q1_METAL_L, 18, C::BIG_SQUARE, R::BIG, false, 0, true, false, 2.f, std::nullopt, X::NOTHING, M::LIFT_METAL_L, "q1_liftable_large", 4.f, nullptr, B::SINK_METAL},
    {W::Q1_METAL_L_BLUE, 55, C::BIG_SQUARE, R::BIG, false, 0, true, false, 2.f, std::nullopt, X::NOTHING, M::LIFT_METAL_L, "q1_liftable_large", 4.f, nullptr, B::SINK_METAL},
    {W::Q1_FLINT, 48, C::Q1_FLINT, R::SMALL, false, 0, false, false, 0, D::FLINT, X::Q1_FLINT, M::WEAK_ROCK, "q1_liftable_small", 1.f, nullptr, B::SINK_METAL},
    {W::Q1_ANURI_CERAMIC_POT_L, 32, C::MID_SQUARE, R::BIG, false, 20, false, false, 2.f, std::nullopt, X::Q1_ANURI_CERAMIC_POT_L, M::LIFT_CERAMIC_L, "q1_liftable_large", 4.f, "Q1_BOX_L", B::SINK_METAL},
    {W::Q1_ANURI_CERAMIC_POT_S, 37, C::SMALL_SQUARE, R::SMALL, false, 1, false, false, 1.f, std::nullopt, X::Q1_ANURI_CERAMIC_POT_S, M::LIFT_CERAMIC_S, "q1_liftable_small", 1.f, "Q1_BOX_S", B::SINK_METAL},
    {W::Q1_OLD_WOOD_POT_L, 8, C::MID_SQUARE, R::BIG, false, 20, false, false, 2.f, std::nullopt, X::Q1_OLD_WOOD_POT_L, M::LIFT_CERAMIC_L, "q1_liftable_large", 4.f, "Q1_BOX_L", B::SINK_METAL},
    {W::Q1_OLD_WOOD_POT_S, 0, C::SMALL_SQUARE, R::SMALL, false, 1, false, false, 1.f, std::nullopt, X::Q1_OLD_WOOD_POT_S, M::LIFT_CERAMIC_S, "q1_liftable_small", 1.f, "Q1_BOX_S", B::SINK_METAL},
    {W::Q1_ANURI_METAL_POT_L, 36, C::MID_SQUARE, R::BIG, false, 0, true, false, 2.f, std::nullopt, X::NOTHING, M::LIFT_METAL_S, "q1_liftable_large", 4.f, nullptr, B::SINK_METAL},
    {W::Q1_ANURI_METAL_POT_S, 38, C::SMALL_SQUARE, R::SMALL, false, 10, true, false, 1.f, std::nullopt, X::NOTHING, M::LIFT_METAL_H, "q1_liftable_small", 1.f, nullptr, B::SINK_METAL},
    {W::Q1_ATAI_METAL_POT_S, 41, C::SMALL_SQUARE, R::SMALL, false, 10, true, false, 1.f, std::nullopt, X::NOTHING, M::LIFT_METAL_H, "q1_liftable_small", 1.f, nullptr, B::SINK_METAL},
    {W::Q1_ATAI_CERAMIC_POT_S, 40, C::SMALL_SQUARE, R::SMALL, false, 1, false, false, 1.f, std::nullopt, X::Q1_ATAI_CERAMIC_POT_S, M::LIFT_CERAMIC_S, "q1_liftable_small", 1.f, "Q1_BOX_S", B::SINK_METAL},
    {W::Q1_BANDIT_POT_L, 43, C::MID_SQUARE, R::BIG, false, 20, false, false, 2.f, std::nullopt, X::Q1_BANDIT_POT_L, M::LIFT_CERAMIC_L, "q1_liftable_large", 4.f, "Q1_BOX_L", B::SINK_METAL},
    {W::Q1_BANDIT_POT_S, 47, C::SMALL_SQUARE, R::SMALL, false, 1, false, false, 1.f, std::nullopt, X::Q1_BANDIT_POT_S, M::LIFT_CERAMIC_S, "q1_liftable_small", 1.f, "Q1_BOX_S", B::SINK_METAL},
    {W::Q1_TOWER_POT_L, 49, C::MID_SQUARE, R::BIG, false, 20, false, false, 2.f, std::nullopt, X::Q1_TOWER_POT_L, M::LIFT_CERAMIC_L, "q1_liftable_large", 4.f, "Q1_BOX_L", B::SINK_METAL},
    {W::Q1_TOWER_POT_S, 53, C::SMALL_SQUARE, R::SMALL, false, 1, false, false, 1.f, std::nullopt, X::Q1_TOWER_POT_S, M::LIFT_CERAMIC_S, "q1_liftable_small", 1.f, "Q1_BOX_S", B::SINK_METAL},
    {W::Q1_TOWER_CRYSTAL, 0, C::TOWER_CRYSTAL, R::SMALL, false, 1, false, false, 1.f, std::nullopt, X::Q1_TOWER_CRYSTAL, M::LIFT_CERAMIC_S, "q1_liftable_small", 1.f, nullptr, B::SINK_METAL},
    {W::Q1_SPHERE_BOX_S, 68, C::SMALL_SQUARE, R::SMALL, false, 1, false, false, 1.f, std::nullopt, X::Q1_SPHERE_BOX_S, M::LIFT_METAL_S, "q1_liftable_small", 1.f, "Q1_BOX_S", B::FLOAT_WOOD},
    {W::Q1_SPHERE_POT_S, 69, C::SMALL_SQUARE, R::SMALL, false, 1, false, false, 1.f, std::nullopt, X::Q1_SPHERE_POT_S, M::LIFT_CERAMIC_S, "q1_liftable_small", 1.f, "Q1_BOX_S", B::SINK_METAL},
    {W::Q1_BATTERY, 67, C::SMALL_SQUARE, R::SMALL, false, 10, true, false, 1.f, std::nullopt, X::NOTHING, M::LIFT_METAL_S, "q1_liftable_small", 1.f, nullptr, B::SINK_METAL},
    {W::Q1_RUST_BATTERY_GUD, 67, C::SMALL_SQUARE, R::SMALL, false, 10, true, false, 1.f, std::nullopt, X::NOTHING, M::LIFT_METAL_S, "q1_liftable_small", 1.f, nullptr, B::SINK_METAL},
    {W::Q1_RUST_BATTERY_BAD, 67, C::SMALL_SQUARE, R::SMALL, false, 10, true, false, 1.f, std::nullopt, X::NOTHING, M::LIFT_METAL_S, "q1_liftable_small", 1.f, nullptr, B::SINK_METAL},
    {W::Q1_BOMB_BOX, 42, C::SMALL_SQUARE, R::SMALL, false, 1, false, false, 1.f, std::nullopt, X::Q1_BOMB_BOX, M::LIFT_WOOD_S, "q1_liftable_small", 1.f, nullptr, B::FLOAT_WOOD},
    {W::Q1_VIZU_BOMB, -1, C::Q1_VIZU_BOMB, R::SMALL, true, 1, true, false, 0.75f, std::nullopt, X::NOTHING, M::ROCK, nullptr, 1.f, "Q1_BOX_S", B::FLOAT_WOOD},
    {W::Q1_BOULDER_S_BLUE, 28, C::SMALL_SQUARE, R::BOULDER, false, 0, false, false, 0, D::BOULDER, X::Q1_BOULDER_S_BLUE, M::WEAK_ROCK, "q1_liftable_large", 4.f, "Q1_BOULDER_S", B::SINK_METAL},
    {W::Q1_BOULDER_L_BLUE, 29, C::BIG_SQUARE, R::BOULDER, false, 0, false, false, 0, D::BOULDER, X::Q1_BOULDER_L_BLUE, M::WEAK_ROCK, "q1_liftable_large", 6.f, "Q1_BOULDER_L", B::SINK_METAL},
    {W::Q1_BOULDER_S_BROWN, 30, C::SMALL_SQUARE, R::BOULDER, false, 0, false, false, 0, D::BOULDER, X::Q1_BOULDER_S_BROWN, M::WEAK_ROCK, "q1_liftable_large", 4.f, "Q1_BOULDER_S", B::SINK_METAL},
    {W::Q1_BOULDER_L_BROWN, 31, C::BIG_SQUARE, R::BOULDER, false, 0, false, false, 0, D::BOULDER, X::Q1_BOULDER_L_BROWN, M::WEAK_ROCK, "q1_liftable_large", 6.f, "Q1_BOULDER_L", B::SINK_METAL},
    {W::Q1_SCRAP_L, 24, C::BIG_SQUARE, R::BIG, false, 26, false, false, 2.f, std::nullopt, X::Q1_SCRAP_L, M::LIFT_METAL_L, "q1_liftable_large", 4.f, "Q1_BOX_L", B::FLOAT_WOOD},
    {W::Q1_SCRAP_S, 23, C::SMALL_SQUARE, R::SMALL, false, 1, false, false, 1.f, std::nullopt, X::Q1_SCRAP_S, M::LIFT_METAL_S, "q1_liftable_small", 1.f, "Q1_BOX_S", B::FLOAT_WOOD},
    {W::Q1_LAB_PUZZLER, 70, C::SMALL_SQUARE, R::SMALL, true, 1, false, false, 1.f, std::nullopt, X::Q1_LAB_PUZZLER, M::CLOUD, "q1_liftable_small", 1.f, nullptr, B::FLOAT_WOOD},
    {W::Q2_WOOD_S, 1, C::SMALL_SQUARE, R::SMALL, false, 5, false, false, 1.f, std::nullopt, X::WOODEN_BOX_S, M::LIFT_WOOD_S, "q1_liftable_small", 1.f, "Q2_BOX_KEEPER_S", B::FLOAT_WOOD},
    {W::Q2_WOOD_L, 2, C::BIG_SQUARE, R::BIG, false, 26, false, false, 2.f, std::nullopt, X::WOODEN_BOX_L, M::LIFT_WOOD_L, "q1_liftable_large", 4.f, "Q2_BOX_KEEPER_L", B::FLOAT_WOOD},
    {W::Q2_METAL_S, 0, C::SMALL_SQUARE, R::SMALL, false, 10, true, false, 1.f, std::nullopt, X::METAL_BOX_S, M::LIFT_METAL_S, "q1_liftable_small", 1.f, nullptr, B::SINK_METAL},
    {W::Q2_METAL_L, 6, C::BIG_SQUARE, R::BIG, false, 0, true, false, 2.f, std::nullopt, X::METAL_BOX_L, M::LIFT_METAL_L, "q1_liftable_large", 4.f, nullptr, B::SINK_METAL},
    {W::Q2_MIRROR_L, 15, C::BIG_SQUARE, R::BIG, false, 0, true, true, 2.f, std::nullopt, X::METAL_BOX_L, M::LIFT_METAL_S, "q1_liftable_large", 4.f, nullptr, B::SINK_METAL},
    {W::Q2_WALNUT_BUCKET, -1, C::WALNUT_BUCKET, R::SMALL, false, 10, true, false, 1.f, std::nullopt, X::WOODEN_BOX_S, M::LIFT_WOOD_S, "q1_liftable_small", 1.f, "Q2_BOX_FAE_S", B::FLOAT_WOOD},
    {W::Q2_DANDY_ATTACHED, -1, C::BIG_CIRCLE, R::BIG_PUFF_SUSPEND, true, 0, true, false, 2.f, std::nullopt, X::NOTHING, M::CLOUD, nullptr, 1.f, "Q2_BOX_FAE_L", B::FLOAT_WOOD},
    {W::Q2_DANDY_FREE, -1, C::BIG_CIRCLE, R::BIG_PUFF, false, 0, true, false, 2.f, std::nullopt, X::NOTHING, M::CLOUD, nullptr, 1.f, "Q2_BOX_FAE_L", B::FLOAT_WOOD},
    {W::TEST_PING_PONG, 7, C::SMALL_CIRCLE, R::SMALL, false, 10, true, false, 1.f, std::nullopt, X::WOODEN_BOX_L, M::LIFT_METAL_H, "q1_liftable_small", 1.f, nullptr, B::SINK_METAL},
    {W::TEST_BIG_SPHERE, 10, C::BIG_CIRCLE, R::BIG, false, 0, true, false, 2.f, std::nullopt, X::WOODEN_BOX_S, M::LIFT_WOOD_S, "q1_liftable_large", 4.f, nullptr, B::SINK_METAL},
};
// clang-format on
static_assert(std::size(kKinds) == 54);

// The columns the table leaves out, by kind number.
bool FixedAngle(int k) { return k <= 44; }
// True for the boulders (38 to 41) and for the Q2 boxes up to the walnut bucket (45 to 50). Every
// other kind gets the circle material, including most of the square ones.
bool BoxMaterial(int k) { return (k >= 38 && k <= 41) || (k >= 45 && k <= 50); }
// These numbers are the breakable kinds with 20 or 26 hit points: the large wooden boxes, the
// large pots and the large scrap. A new kind with several damage pictures has to be added here as
// well as to the table.
bool HasDamageFrames(int k) {
  for (int f : {3, 4, 5, 18, 20, 26, 28, 42, 46})
    if (k == f) return true;
  return false;
}
// Goes by enum name, so unlike the number tests above it survives a change in the order of kinds.
// Most kinds get NONE.
S Special(W w) {
  switch (w) {
    case W::Q1_FLINT:
      return S::Q1_FLINT;
    case W::Q1_VIZU_BOMB:
      return S::Q1_VIZU_BOMB;
    case W::Q2_WALNUT_BUCKET:
      return S::WALNUT;
    case W::Q2_DANDY_ATTACHED:
      return S::DANDY_ATTACHED;
    case W::Q2_DANDY_FREE:
      return S::DANDY_FREE;
    default:
      return S::NONE;
  }
}

// Building a std::string from a null pointer is undefined, so null has to become an empty optional
// first.
std::optional<std::string> Text(const char* s) { return s ? std::optional<std::string>(s) : std::nullopt; }

}  // namespace

// Turns this box into the given kind. The table row is applied first, then the extras of a few
// kinds, and the caller's overrides last. That order matters: an override placed earlier would be
// overwritten by the row or by the extras.
void BoxLogic::MasterSetWhat(WHAT lift_type, const std::string& object_code,
                             const std::optional<std::string>& destroyed_GIS, bool override_sprite_material,
                             bool use_all_bright, int custom_hp) {
  _what = lift_type;
  // Reset for every kind, so that a box which was last a bomb at order 56 returns to 55.
  if (_sprite) _sprite->SetSortingOrder(55);
  const int k = static_cast<int>(lift_type);
  // Guards the table index below: kind 1 reads row 0 and kind 54 reads row 53, while 0 is refused.
  // The message uses the kind's name if the number has one and the bare number otherwise, so the
  // name list is never read out of range.
  if (k < 1 || k > 54)
    throw std::runtime_error("Requested Liftable Type is not implemented! Culprit: " +
                             (k >= 0 && k < static_cast<int>(BoxLogic_WHAT_names.size())
                                  ? std::string(BoxLogic_WHAT_names[k])
                                  : std::to_string(k)));
  const Kind& row = kKinds[k - 1];
  // Kinds without a sprite of their own, such as the walnut bucket, skip this and keep the look
  // they have.
  if (row.sprite >= 0) _SetLiftableNonSpecialGraphic(row.sprite, false);
  _SetLiftableCollider(row.collider,
                       BoxMaterial(k) ? PHYSICS_MATERIAL::BOX_REGULAR : PHYSICS_MATERIAL::CIRCLE_REGULAR);
  _SetLiftableRigidBody(row.body, row.kinematic);
  // A profile replaces this whole block of values. The flint and the boulders take this path and
  // leave hit points, flags, poise and immunities to _SetLiftableDamageAttrs.
  if (row.profile) {
    _SetLiftableDamageAttrs(*row.profile);
  } else {
    // Clears what an earlier set-up may have left, since the table has no column for immunities.
    _immunities.reset();
    // Both start equal, so the box begins undamaged; custom_hp below may lower or raise hp alone.
    max_hp = hp = row.hp;
    is_indestructible = row.indestructible;
    is_reflectable = row.reflective;
    poise = row.poise;
  }
  // Kinds with damage frames pass their sprite index and the others pass 0: Q1_WOOD_L passes 19,
  // while Q1_WOOD_S passes 0 although its sprite is 17. The last argument is 1 for the bomb alone.
  _SetAttributes(row.destroy, FixedAngle(k), object_code, destroyed_GIS, HasDamageFrames(k) ? row.sprite : 0,
                 row.weight, row.material, Text(row.attack_key), Text(row.loot),
                 lift_type == W::Q1_VIZU_BOMB ? 1 : 0);
  _SetBuoyancy(row.water);
  // Called for ordinary kinds too, with NONE, so that a behaviour from an earlier kind does not
  // stay active.
  if (special_logic) special_logic->SetBehavior(Special(lift_type));
  // Extras the table has no column for. They come after the row because they change things it has
  // just set, such as the stored kind and the sorting order.
  switch (lift_type) {
    case W::Q1_TOWER_CRYSTAL:
      if (_anim) {
        _anim->SetEnabled(true);
        // The crystal and the battery are shown by the animator, each picked by its own number, 3
        // here and 4 for the battery.
        _anim->SetInteger(GL::anim, 3);
      }
      // Only the crystal's default: the material override after the switch replaces it if the
      // caller asks for one.
      if (_sprite && QM2::light_eng) _sprite->SetSharedMaterial(QM2::light_eng->always_bright_group);
      break;
    case W::Q1_BATTERY:
      if (_anim) {
        _anim->SetEnabled(true);
        _anim->SetInteger(GL::anim, 4);
      }
      break;
    case W::Q1_RUST_BATTERY_GUD:
      // From here on the box reports itself as a plain battery, so code that reads _what treats
      // the two alike. Its animator is not switched on, though. The BAD variant has no case and
      // keeps its own kind.
      _what = W::Q1_BATTERY;
      break;
    case W::Q1_VIZU_BOMB:
      // Bombs alternate between orders 55 and 56, so two set up one after the other do not share
      // an order and have a defined overlap. The flag turns over even when there is no sprite.
      if (_sprite) _sprite->SetSortingOrder(_SORT_FLIP ? 55 : 56);
      _SORT_FLIP = !_SORT_FLIP;
      break;
    default:
      break;
  }
  // use_all_bright matters only together with override_sprite_material. Without a light engine
  // there is no material to take, and the sprite keeps its own.
  if (override_sprite_material && _sprite && QM2::light_eng)
    _sprite->SetSharedMaterial(use_all_bright ? QM2::light_eng->always_bright_group
                                              : QM2::light_eng->adaptive_light_group);
  // 0 means no override, so a box cannot be given zero hit points this way. Only hp changes:
  // Q1_WOOD_L with custom_hp 13 has 13 of 26 and counts as damaged, which is why its picture is
  // refreshed. The caller's value also applies to kinds with a damage profile.
  if (custom_hp != 0) {
    hp = custom_hp;
    _UpdateSpriteImageFromDamage();
  }
}
