// The hero's hurt tumble (bounces off floors and walls, the tech recovery, the landing damage of a
// thrown hero) and the scripted knock-outs on the floor.
#include <cmath>

#include "core/db.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "physics_combat/hurtbox.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/mover2.h"
#include "player/control_adapter.h"
#include "player/vizu_logic_one.h"
#include "player/vizu_tools_fx.h"
#include "port/virtual_controller.h"

using VS = VizuLogicOne::VIZU_STATE;

namespace {

constexpr int kTumbleAnim = 60;
constexpr int kHurtAnim = 35;
// Ticks after the entry or a bounce during which floors and walls are not tested.
constexpr int kBounceGraceTicks = 4;

}  // namespace

void VizuLogicOne::_STATE_Hurt() {
  if (_wait_time > 0.f) {
    _GoToState(VS::DEFAULT, 0.f);
    return;
  }
  const float dt = eng::time().deltaTime;
  if (_control && _control->vc) {
    _control->vc->SetConfirmButtonRequest(false, ConfirmButtonType::Grab);
    _control->vc->SwapGrabType(false, GrabButtonType::Grate);
  }
  _PlayAnim(velocity.Length() < 9.f || _hurt_bounces_left <= 0 ? kHurtAnim : kTumbleAnim);
  const float axis = _control ? _control->LEFT_RIGHT_AXIS : 0.f;
  if (std::fabs(axis) > 0.75f) velocity.x += 10.f * dt * (axis > 0 ? 1.f : -1.f);

  _IncreaseMiscCount();
  if (_misc_count < kBounceGraceTicks) return;

  bool bounced = false;
  if (_mover2 && _mover2->collision_info.below) {
    if (std::fabs(velocity.y) > 6.f && _hurt_bounces_left > 0) {
      velocity.y = 0.75f * std::fabs(velocity.y);
      bounced = true;
    } else {
      // Lying on the floor: the longer it lies, the faster the hurt time runs out.
      velocity.y = 0.f;
      velocity.x *= vizu_tools::Drag(0.9f, dt);
      _wait_time_alt += dt;
      _wait_time += _wait_time_alt;
    }
  }
  if (_WallInGalesWay(velocity.x > 0.f)) {
    if (_hurt_bounces_left <= 0) {
      _wait_time_alt += dt;
      _wait_time += _wait_time_alt;
    } else {
      velocity.x *= -0.9f;
      vizu_tools::Face(*this, vizu_tools::FacingSign(*this) < 0.f);
      bounced = true;
    }
  }
  if (bounced) _HurtBounce();
}

void VizuLogicOne::_HurtBounce() {
  _misc_count = 0;
  --_hurt_bounces_left;
  const eng::Vec3 at = transform().position();
  if (_control && _control->num_frames_since_last_SPRINT_PRESSED < 13) {
    // The tech: a well-timed sprint press turns the impact into a quick recovery.
    _control->num_frames_since_last_SPRINT_PRESSED = 100;
    velocity = {0.f, 0.f};
    _GoToState(VS::LANDING_LAG, 0.65f);
    if (QM2::juicer)
      QM2::juicer->J_ColorLerp(_sprite, true, eng::Color::White(), GL::C_HexToColor("b7b6b6", 255),
                               0.75f / 4.f, 0.f, eng::Ease::Linear, nullptr, true, 2.f);
    vizu_tools::Gsfx(179, GL::M_RandomPitch(1.f, 0.1f), 0);
    return;
  }
  if (QM2::p_g)
    QM2::p_g->GenerateCustomParticles(ParticleGenerator_C_PART::Q1_CLOUD, at, 1, {1.f, 1.f}, DIRECTION::UP,
                                      std::nullopt, false);
  if (QM2::camera_control) QM2::camera_control->ActionShake(0.125f, 0.0625f, 2, 0, true);
  vizu_tools::Gsfx(139, GL::M_RandomPitch(1.f, 0.1f), 0);
  if (_dmg_upon_landing != 0) {
    // A thrown hero lands on its own hitbox: the throw damage strikes the hero once.
    DB::t_temp_attack_stat = ItemGenerator::TableAt(DB::AT_map, "q1_throw_damage");
    DB::t_temp_attack_stat.knock_back_angle = velocity.x > 0.f ? 30.f : 150.f;
    DB::t_temp_attack_stat.damage_amount = _dmg_upon_landing;
    if (QM2::item_gen)
      QM2::item_gen->BorrowHitbox(0.1f, true, at, {2.f, 2.f}, DB::t_temp_attack_stat, nullptr,
                                  Hitbox_TEAM_ORIENTATION::ENEMY, 0.f);
    _dmg_upon_landing = 0;
  }
}

void VizuLogicOne::_STATE_KnockedOutOnFloor() {
  const float dt = eng::time().deltaTime;
  if (_mover2 && _mover2->collision_info.below) velocity.x *= vizu_tools::Drag(0.9f, dt);
  _ShockedTick(_is_sprinting);  // a long knock-out sparks and shocks
  if (_wait_time > _KOed_time) {
    if (_hurtbox) _hurtbox->Activate(true, 0.f, 0.f);
    vizu_tools::Gsfx(0, 1.f, 2);
    _GoToState(VS::DEFAULT, 0.f);
  }
}

void VizuLogicOne::_STATE_KnockedOutOnFloor2() {
  if (_mover2 && _mover2->collision_info.below) velocity.x *= vizu_tools::Drag(0.9f, eng::time().deltaTime);
  if (_wait_time > _KOed_time) {
    // Straight into sleep, without a state entry: the jump prompt shows at once.
    _misc_count = 1;
    _wait_time = 6.f;
    StateFn = &VizuLogicOne::_STATE_Sleeping;
  }
}
