// What the computer bosses share: panels, machines, platforms, the guard, the intake, the head.
#include "bosses/second_gen/computer_arena/computer_arena.h"

#include <cmath>
#include <stdexcept>
#include <type_traits>

#include "bosses/second_gen/computer_arena/shock_panel_logic.h"
#include "core/game_enums.h"
#include "core/gl.h"
#include "core/i_vizu_script.h"
#include "core/i_message_interface.h"
#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/pool.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "foes/machines/robot_flyer_logic.h"
#include "physics_combat/item_generator.h"
#include "foes/machines/turret_gun_logic.h"
#include "level/level_build_logic.h"
#include "script/gis_interpreter.h"

namespace computer_arena {

// Only direct children are searched, so a panel nested deeper is not counted. The result keeps the
// child order, which the patterns rely on as the panels' left-to-right index, and the pointers
// still belong to the scene.
std::vector<ShockPanelLogic*> FindPanels(eng::Transform& root, int least) {
  std::vector<ShockPanelLogic*> panels;
  for (eng::Transform* child : root.children())
    if (auto* p = child->object()->GetComponent<ShockPanelLogic>()) panels.push_back(p);
  if (static_cast<int>(panels.size()) < least)
    throw std::runtime_error("A computer boss needs a row of at least " + std::to_string(least) +
                             " shock panels. Culprit: " + std::to_string(panels.size()));
  return panels;
}

// ---- machines ----

namespace {
int LiveCount(const char* template_name) {
  // A template the room has not loaded counts as zero, and the pool is not asked about it.
  if (!LevelBuildLogic::templates_in_memory.contains(template_name)) return 0;
  return static_cast<int>(eng::engine().pools().Live(template_name).size());
}
}  // namespace

int CountBots() { return LiveCount(kRobotFlyerTemplate) + LiveCount(kTurretTemplate); }

// Turrets are called directly through their component, and a live object without one is skipped.
// The flyers are reached by a script text that names their template, so that name must stay in
// step with `kRobotFlyerTemplate`.
void DismissMachines() {
  if (LevelBuildLogic::templates_in_memory.contains(kTurretTemplate))
    for (eng::Object* o : eng::engine().pools().Live(kTurretTemplate))
      if (auto* t = o->GetComponent<TurretGunLogic>()) t->MotherSaysDeactivate();
  // The robot flyers hear 66 through their message interface.
  GisInterpreter::GIS_ProcessInstructions("send_message_all,EnemyRobotFlyer,66", {0, 0, 0});
}

void DesummonBots(eng::Vec3 at) {
  // The count is taken before the dismissal, so the switch-off sound plays only when there was a
  // machine to switch off.
  if (CountBots() == 0) return;
  DismissMachines();
  if (QM2::sound_g) QM2::sound_g->PlayUncommonSfx("turret_off", at, 1, 0.3f, 1, 0);
}

// ---- platforms ----

namespace {
void SwitchSound(bool turn_on, eng::Vec3 at) {
  if (QM2::sound_g) QM2::sound_g->PlayCommonSfx(5, at, 1, 0, turn_on ? 1.2f : 0.95f, 0);
}
}  // namespace

void FlipAll(int first, int last, bool turn_on, eng::Vec3 at) {
  SwitchSound(turn_on, at);
  for (int id = first; id <= last; ++id)
    LevelBuildLogic::BroadcastPuzzleMsg(id, turn_on ? PUZZLE_MSG::FLIP_ON : PUZZLE_MSG::FLIP_OFF);
}

void FlipGroup(const std::string& group, bool turn_on, eng::Vec3 at) {
  for (char c : group)
    LevelBuildLogic::BroadcastPuzzleMsg(c - '0', turn_on ? PUZZLE_MSG::FLIP_ON : PUZZLE_MSG::FLIP_OFF);
  SwitchSound(turn_on, at);
}

// Commas plus one: "12,34,5" has 3 groups. An empty pattern has 0, which makes `Toggle` flip
// nothing.
int PlatformSequence::Groups() const {
  if (pattern.empty()) return 0;
  int n = 1;
  for (char c : pattern) n += c == ',';
  return n;
}

// For "12,34,5", `Group(1)` starts at 3, finds the next comma at 5 and returns "34". `i` must be
// below `Groups()`: past the last comma `find` gives npos, and adding 1 wraps the start round to
// 0, which is the first group again. `Toggle` checks the range before it calls.
std::string PlatformSequence::Group(int i) const {
  size_t start = 0;
  for (int k = 0; k < i; ++k) start = pattern.find(',', start) + 1;
  const size_t end = pattern.find(',', start);
  return pattern.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// With the timer at 0, the first `Step` with a positive `dt` turns group 0 on at once. Platforms
// left on by an earlier pattern are not touched here.
void PlatformSequence::Start(const std::string& pattern_text) {
  pattern = pattern_text;
  index = -1;
  advance = true;
  timer = 0;
}

// Turning on and off alternate, with the new group on before the old one goes. For "12,34,5" the
// moves are: 12 on, nothing, 34 on, 12 off, 5 on, 34 off. After that each move only raises
// `index`, so the last group stays on until something else flips it.
void PlatformSequence::Toggle(eng::Vec3 at) {
  if (advance) {
    ++index;
    if (index >= Groups()) return;
    FlipGroup(Group(index), true, at);
    advance = false;
  } else {
    if (index - 1 >= 0) FlipGroup(Group(index - 1), false, at);
    advance = true;
  }
}

void PlatformSequence::Step(float dt, eng::Vec3 at) {
  timer += dt;
  if (timer <= 0) return;
  Toggle(at);
  // `advance` has already been switched by `Toggle`, so it names the coming move. With the
  // defaults, a group that came on waits 1 second before the previous one goes off, and the next
  // group follows 1.25 seconds after that.
  timer = advance ? advance_wait : retract_wait;
}

// ---- the guard ----

bool PlayerInBox(eng::Vec3 boss, float near_x, float far_x, float half_height) {
  // Two opposite corners: a boss at x 10 with offsets 1 and 4 checks x 11 to 14. For the left side
  // both offsets are negative, and the far corner is then the left one.
  return eng::Physics2D::OverlapArea({boss.x + far_x, boss.y + half_height},
                                     {boss.x + near_x, boss.y - half_height}, GL::mask_PLAYER) != nullptr;
}

// ---- the intake ----

bool IsWindOnly(const Hurtbox_AttackResult& r) {
  return r.IsExclusivelyThisAtkEffect(Hitbox_ATK_EFFECT::WIND_PUSH);
}

// With `late_after` 2 and `late_points` 3, hits cost 1 point while the shield has broken 0 or 1
// times, and 3 from the second break on.
int ShieldLoss(int times_broke, int late_after, int late_points) {
  return times_broke >= late_after ? late_points : 1;
}

// Changes the result in place, so call it once per hit and before the damage is read; a second
// call would double it again.
bool DoubleBombDamage(Hurtbox_AttackResult& r) {
  if (!r.HasAttackEffect(Hitbox_ATK_EFFECT::BOMB)) return false;
  r.final_damage_transferred *= 2;
  return true;
}

bool LongShake(const Hurtbox_AttackResult& r) {
  return std::sqrt(r.knock_back.x * r.knock_back.x + r.knock_back.y * r.knock_back.y) >= 11;
}

// ---- the head ----

void Head::Pose(const HeadPose& p) {
  // Set before the early return, so even a pose that keeps everything else puts the glide back to
  // 0.1 after a slower or faster one.
  _major_head_lerp_step = 0.1f;
  if (p.keep_all) {
    _goal_minor_mulplier = p.idle;
    return;
  }
  _use_circular_motion = p.circular;
  _goal_head_position = p.position;
  _goal_head_rotation = p.head;
  _goal_eye_rotation = p.eye;
  _eyes_spinning = p.spinning;
  _goal_minor_mulplier = p.idle;
  _minor_head_add_spd = p.add;
  _major_head_lerp_step = p.step;
  // The goal set above is the same angle, so the glide in `Step` has nothing left to turn.
  if (p.set_rotation_now && pivot) pivot->SetLocalEulerAngles({0, 0, p.head});
  if (p.shake_seconds > 0 && skull && QM2::juicer)
    QM2::juicer->J_ShakeZero(skull, p.shake_seconds, 0.0625f, eng::Ease::Linear, nullptr);
}

void Head::Step(float dt, bool eye_free) {
  // The blends here are per call and not scaled by `dt`, so `Step` must run once per fixed step.
  // With a goal of 1 the idle strength goes 0, 0.05, 0.0975 and so on, which eases the idle motion
  // in and out between poses.
  _minor_multiplier = eng::mathf::Lerp(_minor_multiplier, _goal_minor_mulplier, 0.05f);
  const float m = _minor_multiplier;
  if (_use_circular_motion) {
    // The timer runs down through a range of 2 at 3 per second, so a circle takes two thirds of a
    // second. Only the position is written in this mode; the skull keeps the tilt it last had.
    _minor_head_anim_timer -= 3 * dt;
    if (_minor_head_anim_timer < 0) _minor_head_anim_timer += 2;
    const float t = _minor_head_anim_timer;
    if (skull)
      skull->SetLocalPosition(
          {0.25f * std::cos(eng::mathf::PI * t) * m, 0.25f * std::sin(eng::mathf::PI * t) * m, 0});
  } else {
    _minor_head_anim_timer += dt;
    if (_minor_head_anim_timer > 2) _minor_head_anim_timer -= 2;
    if (skull) skull->SetLocalPosition({0, 0.1f * std::sin(eng::mathf::PI * _minor_head_anim_timer) * m, 0});
    _minor_head_rotate_timer += 0.5f * dt;
    if (_minor_head_rotate_timer > 2) _minor_head_rotate_timer -= 2;
    // The tilt swings about -8 degrees, from -8.875 to -7.125 at full strength, over 4 seconds,
    // while the bob above takes 2. Both shrink to zero with the idle strength.
    if (skull)
      skull->SetLocalEulerAngles(
          {0, 0, (0.875f * std::sin(eng::mathf::PI * _minor_head_rotate_timer) - 8) * m});
  }
  if (pivot) {
    // Each call covers a share of the distance left: at 0.1, a gap of 1 becomes 0.9, then 0.81. A
    // step of 1 arrives in one call.
    pivot->SetLocalPosition(
        eng::Vec3::Lerp(pivot->localPosition(), _goal_head_position, _major_head_lerp_step));
    pivot->SetLocalEulerAngles(
        {0, 0,
         eng::mathf::LerpAngle(pivot->localEulerAngles().z, _goal_head_rotation, _major_head_lerp_step)});
  }
  if (eye_free && eye) {
    const float z = eye->localEulerAngles().z;
    eye->SetLocalEulerAngles(
        {0, 0,
         _eyes_spinning ? z + 20 : eng::mathf::LerpAngle(z, _goal_eye_rotation, _major_head_lerp_step)});
  }
  // The extra speed counts from the next call. It quickens the bob, but works against the circle,
  // whose timer runs down: an `add` of 3 would hold the circle still.
  if (_minor_head_add_spd != 0) _minor_head_anim_timer += _minor_head_add_spd * dt;
}

// ---- the scripted death ----

void DeathStep(DeathState st, const DeathHooks& hooks, float dt, eng::Vec3 at, eng::SpriteRenderer* cover) {
  if (st.phase > 0) {
    st.duration += dt;
    if (st.duration > 0.4f) {
      if (QM2::item_gen)
        QM2::item_gen->CreateExplosion(ItemGenerator::COMPLEX_THING::Q1_BOMB,
                                       GL::M_GetLocationWithDevi(at, {2.5f, 2.5f}), true);
      ++st.misc_counter;
      // The clock restarts with a head start, not at zero, so the bombs come faster: with a step
      // of 0.025 the second waits about 0.375 seconds, and from the tenth on the wait stays at
      // about 0.15.
      st.duration = std::min(hooks.bomb_step * static_cast<float>(st.misc_counter), 0.25f);
    }
  }
  switch (st.phase) {
    case -1:
      st.phase = 0;
      if (hooks.open) hooks.open();
      break;
    case 0:
      if (st.wait_time > 3) {
        st.phase = 1;
        st.wait_time = 0;
        if (hooks.fail) hooks.fail();
        hooks.say("comp_failure", 1);
        hooks.say("shock_panel_charge", 0.6f);
        if (QM2::juicer && cover) QM2::juicer->J_AlphaFade(cover, false, 0.7f, 0, 4.9f, 0, eng::Ease::Linear, nullptr);
        if (hooks.after_fade) hooks.after_fade();
      }
      break;
    case 1:
    case 2:
    case 3:
    case 4:
      if (st.wait_time > 1) {
        static constexpr float kPitches[4] = {0.9f, 0.8f, 0.7f, 0.6f};
        // Phases 1 to 4 pick pitches 0.9 down to 0.6; with the cry at pitch 1 in phase 0 that
        // makes five.
        hooks.say("comp_failure", kPitches[st.phase - 1]);
        hooks.say("shock_panel_charge", 0.6f);
        if (st.phase == 4) hooks.say("shock_panel_charge", 0.6f);
        ++st.phase;
        st.wait_time = 0;
      }
      break;
    case 5:
      if (st.wait_time > 1) {
        st.phase = 6;
        st.wait_time = 0;
        // The bomb clock above still runs in later phases, so it is set far below zero to stop the
        // bombs.
        st.duration = -9000;
        if (cover) cover->SetColor(eng::Color::White());
        hooks.say("big_explosion", 0.6f);
        if (hooks.blast) hooks.blast();
        if (QM2::vizu_script) {
          if (eng::Transform* player = QM2::vizu_script->GetTransform()) player->SetPosition({69, 91.25f, 0});
          QM2::vizu_script->SendVizuCommand(VIZU_CMD::KO_CUTSCENE_FLOOR_INVINCIBLE, 8);
        }
      }
      break;
    case 6:
      if (st.wait_time > 3) {
        // No case handles 8, so the fade, the smoke and `end` happen once even if the boss keeps
        // calling.
        st.phase = 8;
        if (QM2::juicer) {
          if (cover) QM2::juicer->J_AlphaFade(cover, false, 0, 1, 3, 0, eng::Ease::Linear, nullptr);
          for (float seconds : {8.f, 16.f, 24.f})
            QM2::juicer->J_LingeringSmoke(at, seconds, 5, 5, GL::black_color, false);
        }
        if (hooks.end) hooks.end();
      }
      break;
    default:
      break;
  }
}

// ---- the small effects ----

void Sparks(int count, eng::Vec3 centre) {
  // Each of these small effects does nothing when its service is absent, so callers need no check
  // of their own.
  if (!QM2::p_g) return;
  for (int i = 0; i < count; ++i)
    QM2::p_g->NEWTYPE_GraphicBurst(
        true, 15, GL::M_GetLocationWithDevi(centre + GL::M_GetRandomVec3(3.5f, false), {0.5f, 0.5f}),
        eng::Color::White(), 1, eng::engine().random().Range(0.f, 360.f), 0.2f, 0.1f);
}

void FlashOn(eng::SpriteRenderer* sprite, eng::Color flash, float duration, int interval) {
  if (QM2::juicer && sprite)
    QM2::juicer->J_BCFlashAdvanced(sprite, false, flash, eng::Color::White(), duration, interval,
                                   eng::Ease::Linear, nullptr, true);
}

void ShakeSkull(eng::SpriteRenderer* skull, float duration, float intensity) {
  if (QM2::juicer && skull)
    QM2::juicer->J_ShakeZero(&skull->transform(), duration, intensity, eng::Ease::Linear, nullptr);
}

void CameraRotate(float duration, float amount) {
  if (QM2::camera_control) QM2::camera_control->ActionRotate(duration, amount, 2, false);
}

}  // namespace computer_arena
