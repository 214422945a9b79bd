// AONCLogic: the set-ups by kind and the hit handler of the breakable kinds (the web egg and the
// campfire are in aonc_web_egg_campfire.cpp).
#include "world/aonc_logic.h"

#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/senses_services.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderer.h"
#include "level/animated_tile_logic.h"
#include "level/level_build_logic.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"
#include "script/gis_interpreter.h"
#include "world/objects/room_object_effects.h"

namespace {

using TYPE = AONCLogic_AONC_TYPE;
using MAT = Hurtbox_HURTBOX_MATERIAL;
using P = ParticleGenerator_C_PART;
using EFFECT = Hitbox_ATK_EFFECT;
using room_objects::Particles;

// One row of the kind table: graphic, sort, hurtbox, hp and the vertical shift.
struct KindRow {
  int sprite = -1;  // q1_tiles id (-1: none)
  int anim = -1;    // animation id (-1: none)
  int loot = -1;    // item picture id (-1: none)
  const char* layer = "fg_tiles";
  int order = -1;
  // The hurtbox collider's box and its offset from the object; only INVISIBLE can have the size
  // replaced by the caller.
  eng::Vec2 size{1, 1}, offset{0, 0};
  MAT material = MAT::NONE;
  float poise = 1;
  int limb = 0;
  int hp = 1;
  // Added to the object's world y as the last step of SetAONC.
  float shift = 0;
  int bright = -1;  // -1 as asked, 1 always all-bright, 0 always lit
};

// The row of a kind at world x (ghoul husks pick their picture by x mod 2.5, sign of x kept).
std::optional<KindRow> RowOf(TYPE t, float x) {
  // At x = 4 the remainder is 1.5, so the second picture is used; at x = 3 it is 0.5 and the first
  // is used. A negative x gives a remainder of zero or below, so it always gets the first.
  const bool second = std::fmod(x, 2.5f) > 1.25f;
  switch (t) {
    case TYPE::INVISIBLE:
      // Neither a sprite nor an animation, only an item picture, drawn all-bright whatever the
      // caller asks for.
      return KindRow{-1, -1, 1, "bg_tiles", -100, {1, 1}, {0, 0}, MAT::NONE, 1, 0, 1, 0, 1};
    case TYPE::Q1_ANURI_CORPSE:
      return KindRow{2,         -1, -1, "fg_tiles", -1,      {1, 1.625f}, {0.25f, -0.09375f},
                     MAT::BONE, 1,  0,  14,         -0.0937f};
    case TYPE::Q1_ANURI_SKULL:
      return KindRow{3, -1, -1, "fg_tiles", -1, {0.95f, 0.65f}, {0, 0}, MAT::BONE, 1, 0, 1, -0.1875f};
    case TYPE::GHOUL_STANDING:
      if (second)
        return KindRow{31,   -1, -1, "fg_tiles", -1, {1.5f, 2}, {0, -0.09375f}, MAT::METALLIC,
                       2.5f, 0,  25, 0.092f};
      return KindRow{32, -1, -1, "fg_tiles", -1, {1.5f, 1.9f}, {0, 0}, MAT::METALLIC, 2.5f, 0, 25, -0.04f};
    case TYPE::GHOUL_BROKEN:
    case TYPE::GHOUL_BROKEN_BROWN:
      if (second)
        return KindRow{33, -1, -1, "fg_tiles", -1, {1.5f, 1.2f}, {0, 0}, MAT::METALLIC, 2.5f, 0, 15, -0.38f};
      return KindRow{34, -1, -1, "fg_tiles", -1, {1.5f, 1.15f}, {0, 0}, MAT::METALLIC, 2.5f, 0, 15, -0.44f};
    case TYPE::CACTI_S:
      return KindRow{44, -1, -1, "bg_tiles", 30, {1, 0.9f}, {0, 0}, MAT::BONE, 1, -1, 5, -0.0937f};
    case TYPE::CACTI_L:
      return KindRow{45, -1, -1, "bg_tiles", 30, {0.6f, 2}, {0, 0}, MAT::BONE, 1, -1, 10, -0.1875f};
    // Both kindling kinds share one row; they differ only in ReceiveAttackResult, where burning
    // kindling has no handler of its own.
    case TYPE::KINDLING:
    case TYPE::KINDLING_ALREADY_BURNING:
      return KindRow{24, -1, -1, "bg_tiles", 30, {1, 0.25f}, {0, -0.19f}, MAT::BONE, 1, -1, 1, 0};
    case TYPE::CHANDELIER:
      return KindRow{29, -1, -1, "fg_tiles", -1, {2, 2}, {0, 0}, MAT::LIFT_CERAMIC_S, 1, 0, 1, 0};
    case TYPE::WEB_EGG_S:
      return KindRow{37, -1, -1, "bg_tiles", 37 - 12, {1.0625f, 1.0625f}, {0, 0}, MAT::DIRT, 2.5f, -1, 2, 0};
    case TYPE::WEB_EGG_L:
      return KindRow{36, -1, -1, "bg_tiles", 36 - 12, {1.625f, 1.625f}, {0, 0}, MAT::DIRT, 2.5f, -1, 15, 0};
    case TYPE::MARLO_CAM:
      return KindRow{30, -1, -1, "fg_tiles", 20, {1, 0.4375f}, {0, -0.28125f}, MAT::LIFT_CERAMIC_S,
                     1,  -1, 1,  0};
    case TYPE::HARPY_LAMP:
      return KindRow{117, -1, -1, "bg_tiles", 30, {0.9375f, 0.9375f}, {0, -0.03125f}, MAT::LIFT_CERAMIC_S,
                     1,   -1, 1,  0};
    case TYPE::HOLO_PROJECTOR:
      // Uses an animation instead of a sprite, and the closing 0 keeps it lit even when the caller
      // asks for all-bright.
      return KindRow{-1, 56, -1, "bg_tiles", 24, {1.125f, 1.125f}, {0, 0}, MAT::METALLIC, 1, -1, 12, 0, 0};
    case TYPE::HOLO_PROJECTOR_2:
      return KindRow{162, -1, -1, "bg_tiles", 30, {1.125f, 1.125f}, {0, 0}, MAT::METALLIC, 1, -1, 12, 0};
    default:
      return std::nullopt;  // NONE, BLOCK_FIELD, SPIKE_BEHAVIOR and values above 19
  }
}

// The largest 32-bit signed int. Block fields and spikes are also answered in ReceiveAttackResult
// before any damage is subtracted, so their hp stays at this value.
constexpr int kUnbreakable = 2147483647;

}  // namespace

// Must run before any set-up or hit: later code checks _hurtbox for null but uses _transform
// unchecked.
void AONCLogic::Awake() {
  _transform = &transform();
  _hurtbox = gameObject()->GetComponentInChildren<Hurtbox>(true);
}

// ---- set-ups ----

void AONCLogic::SetAONC(AONC_TYPE aonc_type, bool face_right, float angle, const std::string& object_code,
                        const std::string& gis, const std::string& sort_format, int custom_hp_value,
                        bool use_all_bright, bool restores_self, const std::string& custom_size,
                        const std::string& AT_effects) {
  _type = aonc_type;
  _object_code = object_code;
  _gis_cmd = gis;
  _restores_self = restores_self;
  // Looked up at the position the object was placed at, before the kind's shift moves it. Without
  // a tile the kind still gets its hurtbox and hp, just no picture.
  _animated_tile_logic =
      QM2::level_builder ? QM2::level_builder->GetAnimatedTile(_transform->position()) : nullptr;
  // Clears the limb of an earlier use, since a kind without a row does not write this field.
  if (_hurtbox) _hurtbox->limb_number = 0;
  const float shift = _ConfigureKind(use_all_bright, custom_size);
  // -1 keeps the hp of the kind's row. This has to follow _ConfigureKind, which writes hp itself.
  if (custom_hp_value != -1) hp = custom_hp_value;
  if (_animated_tile_logic) {
    // Applied after _ConfigureKind so that the caller's sort order wins over the layer and order
    // of the row.
    if (!sort_format.empty())
      GL::ResolveSpriteRenderOrder(_animated_tile_logic->spriteRenderer(), sort_format);
    if (!AT_effects.empty()) _animated_tile_logic->ApplyAdditionalEffects(AT_effects);
    // The tile becomes a child before the object is mirrored, turned and shifted below, so the
    // picture follows all three.
    _animated_tile_logic->transform().SetParent(_transform, true);
    _animated_tile_logic->transform().SetLocalScale({1, 1, 1});
  }
  // The sign of the x scale also serves as the facing later on: the loot drops test localScale().x
  // > 0.
  _transform->SetLocalScale(face_right ? eng::Vec3{1, 1, 1} : GL::flipped_x);
  _transform->SetEulerAngles({0, 0, angle});
  // Along the world's y axis, whatever the angle. An ANURI corpse placed at y = 5 ends at 4.9063,
  // and its tile moves with it.
  if (shift != 0.f) _transform->SetPosition(_transform->position() + eng::Vec3{0, shift, 0});
}

// Fills tile, hurtbox and hp from the kind's row and returns the vertical shift instead of
// applying it, because the tile is not yet a child and would be left behind. A kind without a row
// changes nothing and returns 0.
float AONCLogic::_ConfigureKind(bool use_all_bright, const std::string& custom_size) {
  const std::optional<KindRow> row = RowOf(_type, _transform->position().x);
  if (!row) return 0.f;
  if (_animated_tile_logic) {
    // The row decides when it holds 0 or 1; only -1 lets the caller's flag through.
    const bool bright = row->bright == -1 ? use_all_bright : row->bright == 1;
    _animated_tile_logic->Set(row->anim, row->sprite, row->loot, row->layer, row->order, eng::Color::White(),
                              1.f, 0.f, 1.f, 1.f, bright, 1.f);
  }
  eng::Vec2 size = row->size;
  // Only x and y of the parsed vector are used, and other kinds ignore custom_size.
  if (_type == TYPE::INVISIBLE && !custom_size.empty()) {
    const eng::Vec3 v = QM2::GIS_ParseVec(custom_size);
    size = {v.x, v.y};
  }
  if (_hurtbox) {
    _hurtbox->SetColliderSize(size, row->offset);
    _hurtbox->hurtbox_material = row->material;
    _hurtbox->poise = row->poise;
    _hurtbox->limb_number = row->limb;
  }
  hp = row->hp;
  return row->shift;
}

// Makes the object a plain wooden box of the given size. The tile pointer is cleared so that one
// from an earlier set-up is no longer used.
void AONCLogic::SetBlockField(float block_width, float block_height) {
  _type = TYPE::BLOCK_FIELD;
  _animated_tile_logic = nullptr;
  if (_hurtbox) {
    _hurtbox->SetColliderSize({block_width, block_height}, {0, 0});
    _hurtbox->hurtbox_material = MAT::WOOD;
  }
  hp = kUnbreakable;
}

// Like SetBlockField, but with a chosen material and the hurtbox limited by ipeas_only.
// ReceiveAttackResult answers false for this type without any effect.
void AONCLogic::SetSpike(float spike_width, float spike_height, Hurtbox::HURTBOX_MATERIAL hurt_material) {
  _type = TYPE::SPIKE_BEHAVIOR;
  _animated_tile_logic = nullptr;
  if (_hurtbox) {
    _hurtbox->SetColliderSize({spike_width, spike_height}, {0, 0});
    _hurtbox->hurtbox_material = hurt_material;
    _hurtbox->ipeas_only = true;
  }
  hp = kUnbreakable;
}

// ---- hits ----

bool AONCLogic::ReceiveAttackResult(Hurtbox_AttackResult r) {
  // A hit can arrive after an earlier one has already recycled the object; without this check it
  // would drop loot and run the script again.
  if (eng::engine().pools().IsRecycled(object())) return false;
  switch (_type) {
    case TYPE::SPIKE_BEHAVIOR:
      return false;
    case TYPE::INVISIBLE:
      // Any hit destroys this kind, whatever its hp, and the null loot group means that nothing
      // drops.
      _Destroyed(nullptr);
      return true;
    case TYPE::Q1_ANURI_CORPSE:
    case TYPE::Q1_ANURI_SKULL:
      return _HitRemains(r);
    case TYPE::GHOUL_STANDING:
    case TYPE::GHOUL_BROKEN:
    case TYPE::GHOUL_BROKEN_BROWN:
      return _HitGhoulHusk(r);
    case TYPE::CACTI_S:
    case TYPE::CACTI_L:
      return _HitCactus(r);
    case TYPE::KINDLING:
      return _HitKindling(r);
    case TYPE::CHANDELIER:
      return _HitChandelier(r);
    case TYPE::WEB_EGG_S:
    case TYPE::WEB_EGG_L:
      return _HitWebEgg(r);
    case TYPE::MARLO_CAM:
    case TYPE::HARPY_LAMP:
      return _HitCamOrLamp();
    case TYPE::HOLO_PROJECTOR:
    case TYPE::HOLO_PROJECTOR_2:
      return _HitProjector(r);
    default:
      return true;  // NONE, BLOCK_FIELD, burning kindling, values above 19
  }
}

// Answers false while the remains hold and true on the hit that breaks them. Corpse and skull
// share the path; the corpse adds bone and skull debris thrown along the knock-back.
bool AONCLogic::_HitRemains(const Hurtbox_AttackResult& r) {
  if (_TakeDamage(r.final_damage_transferred)) return false;
  const eng::Vec3 at = _transform->position();
  Particles(P::Q1_CLOUD, at, 1, {1, 1});
  if (_type == TYPE::Q1_ANURI_CORPSE) {
    Particles(P::Q1_DEBRIS_ANURI_BONE, at, 2, r.knock_back, DIRECTION::RIGHT);
    Particles(P::Q1_DEBRIS_ANURI_SKULL, at, 1, r.knock_back, DIRECTION::RIGHT);
  }
  Particles(P::COLOR_BITS_XSMALL, at, 5, {0, 0}, DIRECTION::UP, "8a8550");
  _Destroyed(_type == TYPE::Q1_ANURI_CORPSE ? "Q1_AONC_ANURI_SKEL" : "Q1_AONC_ANURI_SKUL");
  return true;
}

bool AONCLogic::_HitGhoulHusk(const Hurtbox_AttackResult& r) {
  // A bomb counts double: a hit of 13 becomes 26 and breaks a standing husk of 25 hp at once,
  // where a plain hit of 13 leaves 12.
  const int damage = r.final_damage_transferred * (r.HasAttackEffect(EFFECT::BOMB) ? 2 : 1);
  if (_TakeDamage(damage)) return false;
  const eng::Vec3 at = _transform->position();
  Particles(P::Q1_CLOUD, at, 2, {1, 1});
  // This hook may be unset; the husk then breaks without its pieces but still drops its loot.
  if (ZombotLogic_Zombot_BreakIntoPieces)
    ZombotLogic_Zombot_BreakIntoPieces(
        at, _type != TYPE::GHOUL_STANDING, r.knock_back,
        _type == TYPE::GHOUL_STANDING ? ZombotLogic_carcass_blue_color : ZombotLogic_carcass_red_color);
  _Destroyed("Q1_AONC_ZOMBOT");
  // Unlike the remains, the husk answers false on the breaking hit as well.
  return false;
}

bool AONCLogic::_HitCactus(const Hurtbox_AttackResult& r) {
  // Subtracts hp here instead of through _TakeDamage because a surviving cactus puffs in its own
  // tint. With 5 hp and hits of 2 it goes 3, 1, -1 and breaks on the third.
  hp -= r.final_damage_transferred;
  const eng::Vec3 at = _transform->position();
  if (hp > 0) {
    _DamageShake();
    Particles(P::Q1_CLOUD, at, 0, {1, 1}, DIRECTION::UP, "c79d7d");
    Particles(P::COLOR_BITS_XSMALL, at, 2, {0, 0}, DIRECTION::UP, "8a8550");
    return false;
  }
  // The tall cactus gets two clouds, one above and one below its middle, to cover its height of 2.
  if (_type == TYPE::CACTI_L) {
    Particles(P::Q1_CLOUD, at + eng::Vec3{0, 0.5f, 0}, 1, {1, 1}, DIRECTION::UP, "c79d7d");
    Particles(P::Q1_CLOUD, at + eng::Vec3{0, -0.3f, 0}, 1, {1, 1}, DIRECTION::UP, "c79d7d");
  } else {
    Particles(P::Q1_CLOUD, at, 1, {1, 1}, DIRECTION::UP, "c79d7d");
  }
  Particles(P::COLOR_BITS_XSMALL, at, 4, {0, 0}, DIRECTION::UP, "8a8550");
  Particles(P::COLOR_BITS, at, 4, {0, 0}, DIRECTION::UP, "ecdab7");
  _Destroyed("Q1_AONC_CACTI");
  return true;
}

// The attack's effect decides the outcome, not hp: a bomb destroys the kindling, a flame turns it
// into the campfire, and anything else only shakes it.
bool AONCLogic::_HitKindling(const Hurtbox_AttackResult& r) {
  const eng::Vec3 at = _transform->position();
  // Tested before the flame, so a hit with both effects destroys the kindling and lights no fire.
  if (r.HasAttackEffect(EFFECT::BOMB)) {
    Particles(P::COLOR_BITS_XSMALL, at, 4, {0, 0}, DIRECTION::UP, "99572d");
    Particles(P::Q1_CLOUD, at, 1, {1, 1});
    _Recycle();
    // Uses the position copied at the start, since the object has already gone back to its pool.
    room_objects::RunScript(_gis_cmd, at);
    return true;
  }
  Particles(P::Q1_CLOUD, at, -1, {1, 1});
  Particles(P::COLOR_BITS_XSMALL, at, 2, {0, 0}, DIRECTION::UP, "99572d");
  if (!r.HasAttackEffect(EFFECT::FLAME)) {
    _DamageShake();
    return false;
  }
  // This also recycles the object, so the script below again runs at the copied position.
  _CreateCampFire(false);
  room_objects::RunScript(_gis_cmd, at);
  if (QM2::save_file) QM2::save_file->OC_Write(LevelBuildLogic::level_name + "_fire_lit");
  return true;
}

// One hit of any strength replaces the chandelier with a thrown projectile at the same place,
// which then does the falling.
bool AONCLogic::_HitChandelier(const Hurtbox_AttackResult& r) {
  const eng::Vec3 at = _transform->position();
  if (QM2::juicer)
    QM2::juicer->J_SparkLight(eng::Color::White(), at, 0.4f, 4, 5.f, 3.f, -2.f, eng::Ease::Linear, nullptr,
                              true);
  if (QM2::item_gen)
    QM2::item_gen->SummonProjectile(at)
        ->SetProjectileType(ProjectileLogic::PROJECTILE_TYPE::Q1_CHANDELIER, nullptr)
        ->SetMovement(ProjectileLogic::PROJECTILE_MOVE::GRAVITY_THROWN, {0, -1}, 270.f, 0.f, -25.f, true,
                      r.knock_back.x > 0 ? -5.f : 5.f, 0.f);
  _RecordOrRunScript();
  _Recycle();
  return false;
}

// Both kinds break on the first hit and ignore its damage; they differ in particle colors and loot
// group.
bool AONCLogic::_HitCamOrLamp() {
  const eng::Vec3 at = _transform->position();
  if (_type == TYPE::MARLO_CAM) {
    Particles(P::COLOR_BITS_XSMALL, at, 5, {0, 0}, DIRECTION::UP, "ffffff");
    Particles(P::Q1_CLOUD, at, 0, {1, 1});
    _Destroyed("Q1_BOX_S");
  } else {
    Particles(P::COLOR_BITS, at, 4, {0, 0}, DIRECTION::UP, "428437");
    Particles(P::COLOR_BITS_XSMALL, at, 3, {0, 0}, DIRECTION::UP, "f9ae01");
    Particles(P::Q1_CLOUD, at, 0, {1, 1});
    _Destroyed("Q1_HARPY_LAMP");
  }
  return true;
}

bool AONCLogic::_HitProjector(const Hurtbox_AttackResult& r) {
  if (_TakeDamage(r.final_damage_transferred)) return false;
  const eng::Vec3 at = _transform->position();
  Particles(P::Q1_CLOUD, at, 2, {1, 1});
  // Follows the order of _Destroyed, script first and recycling last, but leaves a carcass where
  // that would drop loot.
  _RecordOrRunScript();
  if (QM2::item_gen)
    QM2::item_gen->CreateCarcass(-68, at, r.knock_back, true, true, std::nullopt, std::nullopt);
  if (QM2::sound_g)
    QM2::sound_g->PlayUncommonSfx("q1_metal_sweetener", at, 1.f, 0.4f, GL::M_RandomPitch(1.05f, 0.05f), 0.f);
  Particles(P::SPARK_RAYS, at, 0, {0, 0}, DIRECTION::UP, "00ffff");
  _Recycle();
  return true;
}

// ---- common pieces ----

void AONCLogic::_Destroyed(const char* loot_group) {
  const eng::Vec3 at = _transform->position();
  // Loot needs a group and an empty script: an object that carries a script drops nothing here.
  if (loot_group && _gis_cmd.empty() && QM2::item_gen)
    QM2::item_gen->DropLoot(at, loot_group, _transform->localScale().x > 0);
  // Has to come before recycling, because it reads the object's code, script and position.
  _RecordOrRunScript();
  _Recycle();
}

// Hands code and script to the save file together; with no save file loaded, the script does not
// run either.
void AONCLogic::_RecordOrRunScript() {
  if (QM2::save_file) QM2::save_file->OC_WriteAndDoGisCmd(_object_code, _gis_cmd, _transform->position());
}

// The check lets several paths end here without returning the same object to its pool twice.
void AONCLogic::_Recycle() {
  if (!eng::engine().pools().IsRecycled(object())) eng::engine().pools().Recycle(object());
}

// Shakes the tile's transform rather than the object's, so the hurtbox stays in place.
void AONCLogic::_DamageShake() {
  if (QM2::juicer && _animated_tile_logic)
    QM2::juicer->J_ShakeZero(&_animated_tile_logic->transform(), 0.2f, 0.03125f, eng::Ease::Linear, nullptr);
}

// Returns true while the object survives, so callers leave early on true. With 14 hp a hit of 13
// leaves 1 and returns true, while a hit of 14 leaves 0 and returns false. A hit of 0 on a living
// object still shakes and puffs.
bool AONCLogic::_TakeDamage(int damage) {
  hp -= damage;
  if (hp <= 0) return false;
  _DamageShake();
  _HitPuff();
  return true;
}

void AONCLogic::_HitPuff() {
  const eng::Vec3 at = _transform->position();
  Particles(P::Q1_CLOUD, at, 0, {1, 1});
  Particles(P::COLOR_BITS_XSMALL, at, 2, {0, 0}, DIRECTION::UP, "8a8550");
}
