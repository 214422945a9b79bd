#pragma once
// The steps both computer bosses take alike: the shield break's entry and its collapse, the exposed
// skull's entry, the recovery, the death blows, the skull's answer to a hit, the worn shield, the
// shock-panel attack's loop and the attack cycle. Each boss befriends Steps<itself> and names the same
// parts (shield and skull hurtboxes and graphics, head poses, packs, its red embers); its own numbers
// come from the class (kShieldScale) and its own steps stay in its code around these calls.
#include <optional>

#include "bosses/second_gen/computer_arena/computer_arena.h"
#include "bosses/second_gen/computer_arena/shock_panel_logic.h"
#include "core/direction.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/core/tween.h"
#include "engine/render/renderer.h"
#include "physics_combat/hurtbox.h"

namespace computer_arena {

template <class Boss>
struct Steps {
  using H = typename Boss::HEAD_ANIM;
  using C_PART = typename Boss::C_PART;
  using STYLE = typename Boss::STYLE;

  // The shield flashes red and wobbles at a hit it survives.
  static void ShieldFlashAndWobble(const Boss& b) {
    if (!b.shield_graphic) return;
    if (QM2::juicer)
      QM2::juicer->J_BCFlashAdvanced(b.shield_graphic, false, GL::C_HexToColor("FF0000", 102),
                                     b._default_shield_color, 0.15f, 2, eng::Ease::Linear, nullptr, true);
    b._WobbleAround(Boss::kShieldScale, 0.25f, 0.1f, 2, 1, &b.shield_graphic->transform());
  }

  // Entering the shield break: the count, the cry, the boss's tweens cancelled and the panels reset,
  // the break pose, the fans shut, a shake and the burst, the shield wobbling in rainbow.
  static void EnterShieldsDown1(Boss& b) {
    ++b._times_shield_broke;
    b._Say("comp_malfunction", 1);
    eng::engine().tweens().CancelAll(b.gameObject());
    for (ShockPanelLogic* p : b.shock_panels) p->Reset();
    b._AnimateMajorSkull(H::CANCEL_MINOR_MOVEMENTS);
    b._AnimateMajorSkull(H::SHIELD_BREAK_1);
    b._AnimateFans(false);
    b._CameraShake(1, 0.0625f, 2, 0);
    b._CommonSfx(176, 1, 0, 0.8f);
    b._Say("wrecker_emp_burst", 1.1f);
    if (b.shield_graphic) {
      b._WobbleAround(Boss::kShieldScale, 0.5f, 0.25f, 3, 1, &b.shield_graphic->transform());
      if (QM2::juicer) QM2::juicer->J_RainbowFlash(b.shield_graphic, 1);
    }
  }

  // The shield break's first two seconds: the shield fades and blinks, wobbles with a charge and
  // sparks, bursts into embers; then the skull is exposed.
  static void ShieldsDown1Step(Boss& b) {
    if (b._state_phase == 0 && b._wait_time > 0.5f) {
      b._state_phase = 1;
      if (QM2::juicer && b.shield_graphic) {
        QM2::juicer->J_AlphaFade(b.shield_graphic, false, 0, b.shield_graphic->color().a, 1, 0,
                                 eng::Ease::Linear, nullptr);
        QM2::juicer->J_BlinkFlash(b.shield_graphic, false, 1.5f, eng::Ease::Linear, nullptr);
      }
    }
    if (b._state_phase == 1 && b._wait_time > 1.25f) {
      b._state_phase = 2;
      if (b.shield_graphic)
        b._WobbleAround(Boss::kShieldScale, 0.65f, 1, 8, 1, &b.shield_graphic->transform());
      b._Say("shock_panel_charge", 1.3f);
      Sparks(8, b._Position());
    }
    if (b._state_phase == 2 && b._wait_time > 1.9f) {
      b._state_phase = 3;
      b._Particles(C_PART::POW_BURST, b._Position(), 2, {0, 0}, DIRECTION::RIGHT, std::nullopt);
      for (int i = 0; i < 8; ++i) b._RedEmbers(b._Position());
    }
    if (b._wait_time > 2) b._GoToState(Boss::STATE::SHIELDS_DOWN_2);
  }

  // Entering the exposed skull (after the boss has sent its machines off): shakes, bursts and the
  // power-down, the hurtboxes swapped, the shield hidden, the refill clock at 0 and pack 8.
  static void EnterShieldsDown2(Boss& b) {
    b._ShakeSkull(0.5f, 0.25f);
    b._Say("wrecker_fall", 0.8f);
    b._CameraShake(1, 0.0625f, 2, 0);
    b._CameraRotate(0.5f, 3);
    b._Particles(C_PART::POW_BURST, b._Position(), 4, {0, 0}, DIRECTION::RIGHT, std::nullopt);
    b._Particles(C_PART::POW_BURST, b._Position(), 6, {0, 0}, DIRECTION::RIGHT, std::nullopt);
    b._CameraRotate(0.75f, 3);
    b._CommonSfx(176, 1, 0, 0.8f);
    b._FlashOn(b.skull_graphic, GL::C_HexToColor("ff0000", 255), 1, 4);
    b._Say("wrecker_power_down", 0.8f);
    if (b.shield_hurtbox) b.shield_hurtbox->Activate(false, 0, 0);
    if (b.skull_hurtbox) b.skull_hurtbox->Activate(true, 0, 0);
    if (b.shield_graphic) {
      b.shield_graphic->SetColor(b._default_shield_color);
      b.shield_graphic->SetEnabled(false);
    }
    b._state_DURATION = 0;
    b._Pack(8);
  }

  // Entering the recovery: the pose, the power-up and the field, the shield shown clear, a cyan flash
  // and pack 9.
  static void EnterRecovery(Boss& b) {
    b._AnimateMajorSkull(H::RECOVERY);
    b._Say("wrecker_power_up", 0.8f);
    b._Say("comp_force_field", 1);
    if (b.shield_graphic) {
      b.shield_graphic->SetEnabled(true);
      b.shield_graphic->SetColor(eng::Color::Clear());
    }
    b._FlashOn(b.skull_graphic, GL::C_HexToColor("00ffff", 255), 1, 4);
    b._Pack(9);
  }

  // The recovery's four seconds: `fade_in` grows the shield back (each boss its own colour curve) for
  // two; then the shield is armed with a rainbow, sounds and sparks; at 3.1 it takes its colour and the
  // head its rest; at 4 the cycle goes on.
  template <class FadeIn>
  static void RecoveryStep(Boss& b, FadeIn fade_in) {
    if (b._state_phase == 0) {
      fade_in();
      if (b._wait_time >= 2) {
        b._state_phase = 1;
        if (QM2::juicer && b.shield_graphic) QM2::juicer->J_RainbowFlash(b.shield_graphic, 1);
        b._Say("cutscene_ship_warp_in", 1.3f);
        b._Say("wrecker_power_up", 1.2f);
        if (b.shield_hurtbox) b.shield_hurtbox->Activate(true, 0, 0);
        if (b.skull_hurtbox) b.skull_hurtbox->Activate(false, 0, 0);
        Sparks(8, b._Position());
      }
    }
    if (b._state_phase == 1 && b._wait_time > 3.1f) {
      if (b.shield_graphic) b.shield_graphic->SetColor(b._default_shield_color);
      b._AnimateMajorSkull(H::NEUTRAL);
    }
    if (b._wait_time > 4) b._ChooseNextAttack();
  }

  // The blows that open the death (after the boss's own first steps): shake, the sword-hit and the
  // crash, camera shake and tilt, three bursts, the malfunction cry, a long red flash.
  static void DeathBlows(Boss& b) {
    b._ShakeSkull(1, 0.25f);
    b._Say("q1_kobold_boss_sword_hit", 0.8f);
    b._CommonSfx(176, 1, 0, 0.8f);
    b._CameraShake(1, 0.0625f, 2, 0);
    b._CameraRotate(2, 4);
    for (int intensity : {4, 5, 6})
      b._Particles(C_PART::POW_BURST, b._Position(), intensity, {0, 0}, DIRECTION::RIGHT, std::nullopt);
    b._Say("comp_malfunction", 1);
    b._FlashOn(b.skull_graphic, GL::C_HexToColor("ff0000", 255), 6, 4);
  }

  // A hit on the skull flashes it, red for a doubled bomb (the result doubled), pale red else;
  // answers the style of its number.
  static STYLE SkullFlash(Boss& b, Hurtbox_AttackResult& r) {
    if (DoubleBombDamage(r)) {
      b._FlashOn(b.skull_graphic, GL::C_HexToColor("ff0000", 255), 0.25f, 4);
      return STYLE::NUM_POPUP_FALL_FLASH_RED;
    }
    b._FlashOn(b.skull_graphic, GL::C_HexToColor("FF9494", 255), 0.25f, 4);
    return STYLE::NUM_POPUP_N_FALL;
  }

  // The skull shakes at a hit, long and hard for a big knock-back.
  static void SkullShake(const Boss& b, const Hurtbox_AttackResult& r) {
    const float shake = LongShake(r) ? 0.5f : 0.25f;
    b._ShakeSkull(shake, shake / 8);
  }

  // One sequence of the shock-panel attack: the count spent, the announcement, the boss's own panel
  // pattern, the head's thrust; the routine below waits it out.
  static void DoShockDestructSequence(Boss& b) {
    --b._num_session_atks_left;
    b._Say("comp_destruct_sequence", 1);
    b._InstructPanelsShock();
    b._AnimateSeries_HeadThrust();
    b.StateFn = &Boss::_STATE_ShockPanels;
  }

  // The shock-panel attack: once the wait is over, the next sequence, or the next attack when spent.
  static void ShockPanelsStep(Boss& b) {
    if (b._wait_time < 0) return;
    if (b._num_session_atks_left <= 0)
      b._ChooseNextAttack();
    else
      DoShockDestructSequence(b);
  }

  // The next attack of the boss's fixed cycle.
  static void ChooseNextAttack(Boss& b) {
    const auto next = b._attack_order[static_cast<size_t>(b._attack_order_index)];
    b._attack_order_index = (b._attack_order_index + 1) % static_cast<int>(b._attack_order.size());
    b._GoToState(next);
  }

  // After a hit took shield points: the bar, then the break when none are left, else a flash.
  static void ShieldWorn(Boss& b) {
    b.HealthBar(1).Update(b._shield_hp, b._max_shield_hp, true);
    if (b._shield_hp <= 0)
      b._GoToState(Boss::STATE::SHIELDS_DOWN_1);
    else
      ShieldFlashAndWobble(b);
  }
};

}  // namespace computer_arena
