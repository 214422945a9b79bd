// The final computer's head: the pose table, the per-step easing, the fans, the mouth, the eye flash
// and the two timed thrust series (bound to the boss's object, so a shield break cancels them).
#include "bosses/second_gen/great_mother_logic.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "effects/juice_engine.h"
#include "engine/core/time.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"

namespace {
using H = GreatMotherLogic::HEAD_ANIM;
using computer_arena::HeadPose;

// The poses by HEAD_ANIM value.
const HeadPose& PoseOf(H pose) {
  // Rows are indexed straight by the enum's number, so their order must follow HEAD_ANIM, from
  // NEUTRAL at 0 to DEATH_POSE at 14. A row inserted in the middle shifts every pose after it.
  static const HeadPose kPoses[] = {
      /* NEUTRAL */ {false, false, {0, 0, 0}, 0, 0, false, 1, 0, 0.1f},
      /* NEUTRAL_START */ {false, false, {0, 0, 0}, -2.5f, 0, false, 1, 0, 0.1f, true},
      /* CANCEL_MINOR_MOVEMENTS */ {true, false, {}, 0, 0, false, 0, 0, 0.1f},
      /* FLOOR_DENIAL */ {false, false, {0, 0.4f, 0}, 29.5f, -16.8f, true, 1, 3, 0.1f},
      /* BOMB_STORM */ {false, true, {0, 0, 0}, -10, 180, false, 1, 0, 0.1f},
      /* SUMMON_POSE */ {false, false, {-0.22f, 0.2904987f, 0}, 39.3f, 0, false, 0, 0, 0.1f},
      /* SHOCK_THRUST_1 */ {false, false, {-0.5f, 0.09f, 0}, -19.5f, 0, false, 0, 0, 0.1f, false, 2},
      /* SHOCK_THRUST_2 */ {false, false, {0.1f, 0.28f, 0}, 7.22f, 0, false, 0, 0, 0.4f},
      /* SAWS_LAUNCH_1 */ {false, false, {0, 0.42f, 0}, 14.41f, 11.5f, false, 0, 0, 0.1f, false, 2},
      /* SAWS_LAUNCH_2 */ {false, false, {-0.29f, 0, 0}, -16, -11.5f, false, 0, 0, 0.4f},
      /* SHIELD_BREAK_1 */ {false, false, {-0.07f, 0.15f, 0}, 18.72f, 0, false, 0, 0, 0.4f, false, 0.5f},
      /* SHIELD_BREAK_2 */ {false, false, {0.3f, -1.22f, 0}, 3, 0, false, 0, 0, 0.4f},
      /* DODGING_1 */ {false, false, {30, 0, 0}, 3, 0, false, 0, 0, 0.05f},
      /* RECOVERY */ {false, false, {0, 0, 0}, -4.32f, 0, false, 0, 0, 0.025f},
      /* DEATH_POSE */ {false, false, {0, 0, 0}, 55, 0, true, 0, 0, 0.4f},
  };
  return kPoses[static_cast<int>(pose)];
}
}  // namespace

void GreatMotherLogic::_AnimateMajorSkull(HEAD_ANIM new_head_state) {
  const int v = static_cast<int>(new_head_state);
  // PoseOf does no bounds check, so this guard keeps a stray value from reading past the table's
  // 15 rows. Such a value leaves the current pose alone and only sets the easing step to 0.1. The
  // bound 14 has to grow with the table.
  if (v < 0 || v > 14) {
    _head._major_head_lerp_step = 0.1f;
    return;
  }
  _head.Pose(PoseOf(new_head_state));
}

void GreatMotherLogic::_ANIMATE_Head() {
  // _RunStateFn calls this after the state function, so a pose chosen during a step is already
  // eased in that same step. The flag passed is false only while the skull is exposed.
  _head.Step(eng::time().fixedDeltaTime, !_InState(&GreatMotherLogic::_STATE_ShieldsDown2));
}

void GreatMotherLogic::_AnimateFans(bool open_vents) {
  // The fans are looked up by name, fan0 to fan4, on each call; one that is absent or has no
  // animator is skipped.
  for (int i = 0; i < 5; ++i)
    if (eng::Transform* fan = NamedObject("fan" + std::to_string(i)))
      if (auto* anim = fan->object()->GetComponentInChildren<eng::Animator>(true))
        anim->SetInteger("anim", open_vents ? 63 : 62);
}

void GreatMotherLogic::_OpenMouth(bool open_it) {
  if (skull_graphic) skull_graphic->SetSpriteByName(boss_sprites[open_it ? 1 : 0]);
  if (!gun_graphic) return;
  eng::Transform& gun = gun_graphic->transform();
  // The gun is hidden by a clear colour, not by switching its object off, so _STATE_BulletHeck can
  // bring it back just by setting white.
  if (open_it) {
    gun_graphic->SetColor(eng::Color::White());
    gun.SetLocalPosition({-0.3f, 0.32f, 0});
    gun.SetLocalEulerAngles({0, 0, 163.7f});
  } else {
    gun_graphic->SetColor(eng::Color::Clear());
    gun.SetLocalPosition({0, 0, 0});
    gun.SetLocalEulerAngles({0, 0, 0});
  }
}

void GreatMotherLogic::_FlashEyes(float duration) {
  _Say("q1_flying_mine_open", 1.3f);
  _ShakeSkull(duration, 0.03125f);
  if (QM2::juicer && eye_graphic) QM2::juicer->J_RainbowFlash(eye_graphic, duration);
}

void GreatMotherLogic::_AnimateSeries_HeadThrust() {
  _AnimateMajorSkull(H::SHOCK_THRUST_1);
  _FlashOn(eye_graphic, GL::C_HexToColor("00ffff", 255), 1.975f, 4);
  // The delay equals the length of the eye flash, so the thrust starts as the flash ends. The
  // whole series is 1.975 s in the first pose, 0.25 s in the second, and neutral again at 2.225 s.
  _After(1.975f, [this] { _Callback_HeadThrustMotion2(); });
}

void GreatMotherLogic::_Callback_HeadThrustMotion2() {
  _AnimateMajorSkull(H::SHOCK_THRUST_2);
  _After(0.25f, [this] { _Callback_HeadThrustMotion3(); });
}

void GreatMotherLogic::_Callback_HeadThrustMotion3() { _AnimateMajorSkull(H::NEUTRAL); }

void GreatMotherLogic::_AnimateSeries_HeadDownThrust() {
  _AnimateMajorSkull(H::SAWS_LAUNCH_1);
  _FlashOn(eye_graphic, GL::C_HexToColor("00ffff", 255), 1.975f, 4);
  // Same timing as the other thrust series; only the two poses differ.
  _After(1.975f, [this] { _AnimateSeries_HeadDownThrust2(); });
}

void GreatMotherLogic::_AnimateSeries_HeadDownThrust2() {
  _AnimateMajorSkull(H::SAWS_LAUNCH_2);
  _After(0.25f, [this] { _AnimateSeries_HeadDownThrust3(); });
}

void GreatMotherLogic::_AnimateSeries_HeadDownThrust3() { _AnimateMajorSkull(H::NEUTRAL); }
