// The creep hazards: set-up by kind, sticking to a surface, the fades, the webs' life and break, hits
// and the web's own hits.
#include "foes/creatures/creep_logic.h"

#include "core/gl.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"

namespace {

// One class plays ooze, lava and both webs, told apart by a table row and a state function.
// SetCreep resets the object, applies the row's boxes and either sticks the creep to a surface or
// marks it as an intact web, then picks the state. The state watches _wait_time and ends the creep
// through _Exit; hits taken and hits dealt can end it sooner by the same way. The states and the
// hit methods share _misc_counter, whose meaning depends on the kind, so a change to one use must
// respect the other.
FoeTraits CreepTraits() { return FoeTraits{}; }

// One row per kind.
struct CreepRow {
  int anim;
  eng::Vec2 hit_size, hit_offset;
  const char* attack;
  float harm_seconds;
  bool spares_liftables;
  bool hurtbox_on;
  Hurtbox::HURTBOX_MATERIAL material;
  float start_age;
  float reach;  // 0: a web, which hangs where it was made
};

// The kind's number is the index into the table, so the rows must keep the order of CREEP_TYPE. A
// number outside 0 to 3 gives null, and SetCreep then stops with no state running.
const CreepRow* Row(CreepLogic::CREEP_TYPE type) {
  using M = Hurtbox::HURTBOX_MATERIAL;
  // The two web rows differ only in their times. Both webs run the same state, which ends on one
  // fixed age, so the shorter-lived one simply starts at age 30.
  static const CreepRow rows[] = {
      {0, {1, 0.075f}, {0, 0.05f}, "q1_acid_floor", 4, true, false, M::NONE, 0, 1},
      {1, {1.85f, 0.075f}, {0, 0.05f}, "q1_lava_puddle", 16, true, true, M::NONE, 0, 1.5f},
      {2, {0.875f, 0.875f}, {0, 0}, "q1_bug_queen_web", 30, false, true, M::DIRT, 30, 0},
      {2, {0.875f, 0.875f}, {0, 0}, "q1_bug_queen_web", 60, false, true, M::DIRT, 0, 0},
  };
  const int i = static_cast<int>(type);
  return i >= 0 && i < 4 ? &rows[i] : nullptr;
}

bool IsWeb(CreepLogic::CREEP_TYPE t) {
  return t == CreepLogic::CREEP_TYPE::Q1_QUEEN_WEB || t == CreepLogic::CREEP_TYPE::Q1_QUEEN_WEB_2;
}

}  // namespace

CreepLogic::CreepLogic() : CreatureFoe<CreepLogic>(CreepTraits()) {}

// ---- set-up ----

void CreepLogic::SetCreep(CREEP_TYPE creep_type, eng::Vec2 velocity) {
  _BeginSetUp();
  _type = creep_type;
  initial_velocity = velocity;
  _wait_time = 0;
  _misc_counter = 0;
  // Cleared first so that the early returns below leave no state from an earlier use running.
  StateFn = nullptr;
  gameObject()->SetTag(GL::tag_enemy_ghost);
  if (_sprite) _sprite->SetColor(eng::Color::White());
  _SetSortOrder("game_objects,39");
  const CreepRow* row = Row(creep_type);
  if (!row) return;
  _SetAnim(row->anim);
  _SetUpHitbox(row->attack, true, row->hit_size, row->hit_offset);
  _HitboxOn(row->harm_seconds);
  if (row->spares_liftables && _hitbox) _hitbox->DoNotHarmLayer(GL::num_layer_LIFTABLE);
  if (row->hurtbox_on) {
    _SetUpHurtbox(row->material, 0, row->hit_size, row->hit_offset);
  } else if (_hurtbox) {
    // The same object may have been lava or a web before, so a kind without a hurtbox has to
    // switch it off.
    _hurtbox->Activate(false, 0, 0);
  }
  // Overwrites the zero set above; the states compare this age with their fixed limits.
  _wait_time = row->start_age;
  if (row->reach > 0) {
    // On failure the creep has already been recycled, so no state may be set after it.
    if (!_AttachToSurface(velocity, row->reach)) return;
  } else {
    if (QM2::juicer && _sprite)
      QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), 0.4f, 0.25f, 2, eng::Ease::Linear, nullptr, 0);
    // The hit methods read 2 as a web that has not yet shown its break effect.
    _misc_counter = 2;
  }
  switch (creep_type) {
    case CREEP_TYPE::Q1_POISON_OOZE:
      StateFn = &CreepLogic::_STATE_PoisonOoze;
      break;
    case CREEP_TYPE::Q1_LAVA_PUDDLE:
      StateFn = &CreepLogic::_STATE_LavaPuddle;
      break;
    default:
      StateFn = &CreepLogic::_STATE_QueenWeb;
      break;
  }
}

// Casts at most two rays, one along y and one along x, each only if the direction has that part,
// and takes the nearer hit. A zero direction casts none and ends the creep.
bool CreepLogic::_AttachToSurface(eng::Vec2 direction, float reach) {
  const eng::Vec3 at = _Position();
  // Starting beyond the reach makes "no hit" lose every comparison below. With reach 1 both start
  // at 2, so a wall hit at 0.4 wins over a missing floor.
  float vertical = reach + 1, horizontal = reach + 1, angle = 0;
  bool normal_right = false;
  if (direction.y != 0) {
    const eng::RaycastHit2D hit =
        eng::Physics2D::Raycast({at.x, at.y}, {0, direction.y > 0 ? 1.f : -1.f}, reach, GL::mask_GROUND);
    if (hit) {
      angle = eng::Vec2::Angle(hit.normal, {0, 1});
      normal_right = hit.normal.x > 0;
      vertical = hit.distance;
    }
  }
  if (direction.x != 0) {
    const eng::RaycastHit2D hit =
        eng::Physics2D::Raycast({at.x, at.y}, {direction.x > 0 ? 1.f : -1.f, 0}, reach, GL::mask_GROUND);
    if (hit) {
      horizontal = hit.distance;
      // On a tie the vertical surface stays chosen, here and in the move below, so angle and
      // position come from the same hit.
      if (horizontal < vertical) {
        angle = eng::Vec2::Angle(hit.normal, {0, 1});
        normal_right = hit.normal.x > 0;
      }
    }
  }
  // The comparison is strict: a surface at exactly the reach counts as missed.
  if (!(vertical < reach) && !(horizontal < reach)) {
    _Exit();
    return false;
  }
  // Vec2::Angle has no sign, so the side of the normal supplies it. A floor gives 0, a ceiling
  // 180, a wall whose normal points right -90 and one whose normal points left 90.
  transform().SetEulerAngles({0, 0, normal_right ? -angle : angle});
  eng::Vec3 p = at;
  if (horizontal < vertical)
    p.x += direction.x < 0 ? -horizontal : horizontal;
  else
    p.y += direction.y < 0 ? -vertical : vertical;
  transform().SetPosition(p);
  return true;
}

// ---- states ----

void CreepLogic::_SetAlpha(float alpha) {
  if (!_sprite) return;
  eng::Color c = _sprite->color();
  c.a = alpha;
  _sprite->SetColor(c);
}

void CreepLogic::_STATE_PoisonOoze() {
  // Counts calls, not seconds: a puff comes on every 13th call.
  if (++_misc_counter >= 13) {
    _misc_counter = 0;
    const eng::Vec3 at = _Position();
    _Particles(C_PART::Q1_CLOUD, {at.x, at.y + 0.6f, at.z}, -1, {0.5f, 0.5f}, DIRECTION::UP, "82ca9c");
  }
  if (_wait_time <= 3) return;
  // Alpha runs from 1 at age 3 to 0 at age 4.5; at 3.75 it is 0.5. The exit comes just before 4.5,
  // when alpha drops under 0.01.
  const float alpha = (4.5f - _wait_time) / 1.5f;
  _SetAlpha(alpha);
  if (alpha < 0.01f) _Exit();
}

void CreepLogic::_STATE_LavaPuddle() {
  if (++_misc_counter >= 9) {
    _misc_counter = 0;
    const eng::Vec3 at = _Position();
    _Particles(C_PART::Q1_CLOUD, {at.x, at.y + 0.2f, at.z}, 7, {0.7f, 0.7f}, DIRECTION::UP, "ed1c24");
  }
  if (_wait_time <= 15) return;
  // The same 1.5 second fade, begun at 15: at 15.75 alpha is 0.5.
  const float alpha = (16.5f - _wait_time) / 1.5f;
  _SetAlpha(alpha);
  if (alpha < 0.01f) _Exit();
}

void CreepLogic::_STATE_QueenWeb() {
  // A web starting at age 30 hangs 29.5 seconds here, one starting at 0 hangs 59.5; the half
  // second of the next state completes 30 and 60.
  if (_wait_time <= 59.5f) return;
  if (QM2::juicer && _sprite)
    QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), 0.48f, 0.25f, 2, eng::Ease::Linear, nullptr, 0);
  // The next state measures its half second from zero; without the reset it would end the web at
  // once.
  _wait_time = 0;
  StateFn = &CreepLogic::_STATE_QueenWeb2;
}

void CreepLogic::_STATE_QueenWeb2() {
  if (_wait_time <= 0.5f) return;
  _QueenWebFx1();
  _Exit();
}

void CreepLogic::_QueenWebFx1() {
  const eng::Vec3 at = _Position();
  _Particles(C_PART::Q1_CLOUD, at, 0, {1, 1}, DIRECTION::UP, GL::white_color);
  _Particles(C_PART::COLOR_BITS_XSMALL, at, 3, {0, 0}, DIRECTION::UP, "8a8550");
  _Particles(C_PART::DANDY_PUFF, at, 3, {0, 0}, DIRECTION::NONE, "d7a46a");
  _Sfx("tumbleweed_hit", 1, 0.6f, _Pitch(1, 0.1f));
}

void CreepLogic::_Exit() {
  _HitboxOff();
  StateFn = nullptr;
  _Recycle();
}

// ---- hits ----

bool CreepLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  // A hit can still arrive after the creep has ended; it must not play the break or recycle it
  // again.
  if (IsRecycled()) return false;
  if (IsWeb(_type)) {
    // Lowering the counter to 1 keeps the break effect from playing twice, whichever hit method
    // comes first.
    if (_misc_counter > 1) {
      _misc_counter = 1;
      _QueenWebFx1();
    }
    _Exit();
    return true;
  }
  // Lava ignores other attacks and reports false for them, so it stays in place.
  if (_type == CREEP_TYPE::Q1_LAVA_PUDDLE && attack_result.HasAttackEffect(Hitbox_ATK_EFFECT::BOMB)) {
    _Particles(C_PART::Q1_CLOUD, _Position(), 4, {0.9f, 0.9f}, DIRECTION::UP, std::nullopt);
    _Exit();
    return true;
  }
  return false;
}

void CreepLogic::InformAttackResult(Hurtbox_AttackResult attack_result) {
  if (!IsWeb(_type) || attack_result.collided_layer_mask == GL::mask_GROUND) return;
  _Exit();
  if (_misc_counter > 1) {
    _misc_counter = 1;
    _QueenWebFx1();
  }
  // From here on only a hit on a hurtbox matters, and only while the web has not wrapped anyone.
  if (_misc_counter <= 0 || attack_result.collided_layer_mask != GL::mask_HURTBOX) return;
  eng::Object* player_hurtbox =
      QM2::vizu_script ? QM2::vizu_script->GetVizuObject(VIZU_OBJ_REQ::HURTBOX_GAME_OBJ) : nullptr;
  // Other hurtboxes break the web too, but the wrapping effect is kept for the player's own.
  if (!player_hurtbox || !attack_result.damaged_party ||
      attack_result.damaged_party->gameObject() != player_hurtbox)
    return;
  _misc_counter = 0;
  _Sfx("rope_constrict", 1, 0, _Pitch(1, 0.1f));
  if (!QM2::p_g) return;
  CustomParticleLogic* wrap = QM2::p_g->NEWTYPE_GraphicBurst(false, 41, _Position(), eng::Color::White(), 1,
                                                             _Random() * 360, 0.125f, 0.125f);
  if (wrap && QM2::juicer)
    QM2::juicer->J_ScaleSineWobble(&wrap->transform(), 0.125f, 1, 2, eng::Ease::Linear, nullptr, 0);
}
