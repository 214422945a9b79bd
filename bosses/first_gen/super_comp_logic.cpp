// The first computer boss: creation, set-up, the state change, the non-attack states, the shield
// and damage, the script messages and the head.
#include "bosses/first_gen/super_comp_logic.h"

#include <cmath>

#include "bosses/second_gen/computer_arena/computer_steps.h"
#include "bosses/second_gen/computer_arena/shock_panel_logic.h"
#include "core/gl.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/hurtbox.h"
#include "physics_combat/item_generator.h"

namespace {
using S = SuperCompLogic::STATE;
using H = SuperCompLogic::HEAD_ANIM;
using computer_arena::HeadPose;
using Arena = computer_arena::Steps<SuperCompLogic>;

// The shield refill, the death sequence and the head all advance by this one step, so their timing
// must be changed together if the stepping changes.
float Dt() { return eng::time().fixedDeltaTime; }

// The poses by HEAD_ANIM value.
const HeadPose& PoseOf(H pose) {
  // Rows are picked by the integer value of HEAD_ANIM, so their order must match the enum:
  // DEATH_POSE is 13 and reads the fourteenth row. A value added to the enum needs its row at the
  // same place, or each later pose shifts by one.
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
      /* SHIELD_BREAK_2 */ {false, false, {0.3f, -0.6f, 0}, 3, 0, false, 0, 0, 0.4f},
      /* RECOVERY */ {false, false, {0, 0, 0}, -4.32f, 0, false, 0, 0, 0.025f},
      /* DEATH_POSE */ {false, false, {0, 0, 0}, 55, 0, true, 0, 0, 0.4f},
  };
  // No range check is made here; _AnimateMajorSkull turns away values outside 0 to 13 first. The
  // table is static, so the returned reference stays valid.
  return kPoses[static_cast<int>(pose)];
}

// Opacity is given apart from the hex digits: the shield's 51 out of 255 is one fifth, and leaving
// it out gives a solid colour.
eng::Color Hex(std::string_view hex, uint8_t alpha = 255) { return GL::C_HexToColor(hex, alpha); }
}  // namespace

// ---- creation and set-up ----

void SuperCompLogic::Awake() {
  FoeFrame::Awake();
  // The search covers direct children only, which is enough for the shield's box. The skull's box
  // sits one level deeper, under "MajorSkull", so the loop below has to find it and set its logic
  // holder by hand.
  _FindNamedBoxes({}, {"ShieldHurtbox"});
  shield_hurtbox = NamedHurtbox("ShieldHurtbox");
  // ReceiveAttackResult tells the two targets apart by this number: 1 goes to the shield, anything
  // else is treated as a skull hit.
  if (shield_hurtbox) shield_hurtbox->limb_number = 1;
  for (eng::Transform* child : _transform->children()) {
    const std::string& n = child->object()->name();
    if (n == "Shield") {
      shield_graphic = child->object()->GetComponent<eng::SpriteRenderer>();
      _shield_animator = child->object()->GetComponent<eng::Animator>();
    } else if (n == "MajorSkull") {
      major_skull = child;
      for (eng::Transform* part : child->children()) {
        if (part->object()->name() == "Skull")
          skull_graphic = part->object()->GetComponent<eng::SpriteRenderer>();
        if (part->object()->name() == "Eye")
          eye_graphic = part->object()->GetComponent<eng::SpriteRenderer>();
        // The skull's hurtbox rides on the pivot and reports to the boss.
        if (part->object()->name() == "SkullHurtbox")
          if ((skull_hurtbox = part->object()->GetComponent<Hurtbox>())) skull_hurtbox->SetLogicHolder(_transform);
      }
    }
  }
  if (skull_hurtbox) skull_hurtbox->limb_number = 0;
  // The pivot carries the skull, the eye and the skull's hurtbox, so moving it moves the target
  // too. The two sprites are handed over separately and may be null.
  _head.pivot = major_skull;
  _head.skull = skull_graphic ? &skull_graphic->transform() : nullptr;
  _head.eye = eye_graphic ? &eye_graphic->transform() : nullptr;
  _head._major_head_lerp_step = 0.1f;
}

void SuperCompLogic::Initialize(bool face_right_, const std::string& instruction_,
                                const std::string& defeated_GIS) {
  // Comes before the rest of the set-up because it cancels tweens and effects still running on the
  // boss and its children. A leftover flash or wobble could otherwise overwrite the colours and
  // scales set below.
  _BeginLife();
  _ForgetHealthBars();
  shock_panels = computer_arena::FindPanels(*_transform, kLeastPanels);
  face_right = face_right_;
  instruction = instruction_;
  _transform->SetLocalScale(face_right ? eng::Vec3{1, 1, 1} : GL::flipped_x);
  _master_defeated_GIS = defeated_GIS;
  gameObject()->SetLayer(GL::num_layer_ENEMY);
  // Effects and the shield-down state alter these sprites; the latter turns the eye directly.
  // Scale, colour and angle are therefore put back for each new life.
  for (eng::SpriteRenderer* s : {skull_graphic, eye_graphic})
    if (s) {
      s->transform().SetLocalScale({1, 1, 1});
      s->SetColor(eng::Color::White());
      s->transform().SetLocalEulerAngles({0, 0, 0});
    }
  _times_shield_broke = 0;
  _hp = _max_hp = 450;
  _shield_hp = _max_shield_hp = 40;
  // Just one target is open at the start: the shield takes the hits and the skull's box stays off.
  if (shield_hurtbox) shield_hurtbox->Activate(true, 0, 0);
  if (skull_hurtbox) skull_hurtbox->Activate(false, 0, 0);
  for (size_t i = 0; i < shock_panels.size(); ++i) {
    // Panels stand 3 units apart from 4.5 outward, so a row of nine runs from 4.5 to 28.5. The
    // positions are local, so the row follows the facing set above.
    shock_panels[i]->transform().SetLocalPosition({4.5f + 3 * static_cast<float>(i), 0, 0});
    shock_panels[i]->Reset();
  }
  // A handle may still hold a loop from an earlier life. It is released before a new one is
  // requested, and the handle stays empty when there is no sound generator.
  for (LoopingAudioHandle* loop : {&_fan_looping_audio, &_electric_looping_audio}) {
    if (LoopingAudioLogic* l = loop->get()) l->Release();
    *loop = {};
    if (QM2::sound_g) *loop = QM2::sound_g->RequestLoopingAudioObj();
  }
  _fan_looping_audio.SetUp(false, 0, "comp_fan", true, 1, 0, 1, 50, true);
  _fan_looping_audio.Follow(_transform);
  _electric_looping_audio.SetUp(false, 0, "comp_denial_loop", true, 1, 0, 1, 50, true);
  _electric_looping_audio.Follow(_transform);
  _attack_order_index = 0;
  _OWP_set_index = 0;
  _destruct_seq_index = -1;
  if (shield_graphic) {
    shield_graphic->SetEnabled(true);
    shield_graphic->transform().SetLocalScale(kShieldScale);
    _default_shield_color = Hex("ff00ff", 51);
    shield_graphic->SetColor(_default_shield_color);
  }
  if (_shield_animator) _shield_animator->SetInteger("anim", 9);
  // Hits before the battle do nothing until the "boss_interrupt" message sets this flag.
  _boss_interruptable = false;
  _started_fight = false;
  // Entered last, once the fields, sounds and graphics are reset. This state has no routine, so
  // the boss stays in it until a message or another caller changes the state.
  _GoToState(S::PREBATTLE_WAIT);
}

// The bouncer's velocity is left as it came.
VIZU_JUMP_RXN SuperCompLogic::ReceiveGalesJump(eng::Transform* bouncer_transform, eng::Vec3& velocity) {
  (void)bouncer_transform;
  (void)velocity;
  return VIZU_JUMP_RXN::NOTHING;
}

// ---- helpers ----

void SuperCompLogic::_Say(const std::string& name, float pitch, float pan) const {
  // Pitch comes before pan here, but _Sfx takes volume, pan and then pitch. Keep the swap in mind
  // when replacing one call with the other.
  _Sfx(name, 1, pan, pitch);
}

void SuperCompLogic::_Pack(int slot) { RunGis(ScriptPack(slot), {0, 0, 0}); }

// The point is drawn before the drift: each boss keeps its own order of the two draws.
void SuperCompLogic::_RedEmbers(eng::Vec3 centre) const {
  // A local variable fixes the order of the two random draws, since C++ does not promise in which
  // order the arguments of one call are evaluated.
  const eng::Vec3 at = centre + GL::M_GetRandomVec3(3.5f, false);
  _Particles(C_PART::LINGERING_PARTICLE, at, 2, GL::M_GetRandomVec2(1, false), DIRECTION::NONE,
             GL::red_color);
}

// ---- the state change ----

void SuperCompLogic::_OnStateClockReset() { _state_phase = 0; }

// StateFn still names the old routine at the top, so the _InState tests clean up after the state
// being left. They must stay above the switch, which replaces StateFn.
void SuperCompLogic::_GoToState(STATE state) {
  _ResetStateClock();
  if (_InState(&SuperCompLogic::_STATE_BombStorm)) _fan_looping_audio.Stop();
  // Platforms are switched back on here and not in the attack's routine, so leaving floor denial
  // early, for example at death, cannot leave them off.
  if (_InState(&SuperCompLogic::_STATE_FloorDenial)) {
    _FlipAllOWPs(true);
    _electric_looping_audio.Stop();
  }
  _state = state;
  switch (state) {
    case S::PREBATTLE_WAIT:
      _AnimateMajorSkull(H::NEUTRAL_START);
      StateFn = nullptr;
      break;
    case S::BOOTING_UP:
      _Say("wrecker_power_up", 0.8f);
      _AnimateMajorSkull(H::NEUTRAL);
      StateFn = &SuperCompLogic::_STATE_BootingUp;
      break;
    case S::SHIELDS_DOWN_1:
      Arena::EnterShieldsDown1(*this);
      StateFn = &SuperCompLogic::_STATE_ShieldsDown1;
      break;
    case S::SHIELDS_DOWN_2:
      _DesummonBots();
      Arena::EnterShieldsDown2(*this);
      StateFn = &SuperCompLogic::_STATE_ShieldsDown2;
      break;
    case S::RECOVERY:
      _DesummonBots();
      Arena::EnterRecovery(*this);
      StateFn = &SuperCompLogic::_STATE_Recovery;
      break;
    case S::DEATH_1:
      _AnimateMajorSkull(H::DEATH_POSE);
      if (eng::Transform* white = NamedObject("exp_white")) white->SetPosition({64, 95.5f, 0});
      Arena::DeathBlows(*this);
      if (QM2::sound_g) QM2::sound_g->AdjustMusicVolume("q1_boss_battle", 0, 1, false, false);
      if (shield_hurtbox) shield_hurtbox->Activate(false, 0, 0);
      if (skull_hurtbox) skull_hurtbox->Activate(false, 0, 0);
      _Pack(4);
      _EraseBattleFlags(kBossWord);
      // Death starts at phase -1, not at the 0 that _OnStateClockReset sets for a new state, so
      // this line must come after the clock reset at the top.
      _state_phase = -1;
      StateFn = &SuperCompLogic::_STATE_Death;
      break;
    default:
      // The five ATK_ states land here. A new state that is not an attack needs a case of its own.
      _EnterAttack(state);
      break;
  }
}

void SuperCompLogic::_ChooseNextAttack() { Arena::ChooseNextAttack(*this); }

void SuperCompLogic::_RunStateFn() {
  // The routine runs before the head, so a pose it chooses is already in place when the head takes
  // its step.
  CreatureFoe::_RunStateFn();
  _ANIMATE_Head();
}

// ---- routines ----

void SuperCompLogic::_STATE_BootingUp() {
  // The phase makes each clip play once; the time test alone would start it again on every step.
  // The life-detected clip comes after 1 second, the speech after 3.5 and the first attack after
  // 6.
  if (_state_phase == 0 && _wait_time > 1) {
    _state_phase = 1;
    _Say("comp_life_detected", 1);
  }
  if (_state_phase == 1 && _wait_time > 3.5f) {
    _state_phase = 2;
    _Say("comp_intro_speech1", _Pitch(1, 0.1f));
  }
  if (_wait_time > 6) _ChooseNextAttack();
}

void SuperCompLogic::_STATE_ShieldsDown1() {
  Arena::ShieldsDown1Step(*this);
}

void SuperCompLogic::_STATE_ShieldsDown2() {
  const int n = _CountStep();
  // Embers come at counts 6, 12 and 18. At 19 the sparks fire and the counter goes back to 0,
  // which starts the pattern over.
  if (n % 6 == 0) _RedEmbers(_Position());
  if (n >= 19) {
    _misc_counter = 0;
    computer_arena::Sparks(1, _Position());
  }
  if (_state_phase == 0 && _wait_time > 1.25f) {
    _state_phase = 1;
    _AnimateMajorSkull(H::SHIELD_BREAK_2);
  } else if (_state_phase == 1 && _wait_time > 1.35f) {
    _state_phase = 2;
    _ShakeSkull(1, 0.0625f);
    _CameraShake(1, 0.0625f, 2, 0);
    _CameraRotate(0.5f, 3);
  }
  // The eye swings 18 degrees to each side, with a full swing about every 0.79 seconds (2 pi / 8).
  if (_wait_time > 1.25f && eye_graphic)
    eye_graphic->transform().SetLocalEulerAngles({0, 0, 18 * std::sin(8 * _wait_time)});
  if (_wait_time > 4) {
    _state_DURATION += Dt();
    if (_state_DURATION > 0.35f) {
      // Subtracting the interval keeps the remainder: 0.36 leaves 0.01 for the next point, so the
      // average pace stays one point per 0.35 seconds. Refilling from 0 to 40 takes about 14
      // seconds after the 4 second wait.
      _state_DURATION -= 0.35f;
      ++_shield_hp;
      HealthBar(1).Update(_shield_hp, _max_shield_hp, false);
    }
    if (_shield_hp >= _max_shield_hp) _GoToState(S::RECOVERY);
  }
}

void SuperCompLogic::_STATE_Recovery() {
  Arena::RecoveryStep(*this, [this] {
    // The blend reaches its end after 2 seconds. At 1 second t is 0.5, so the shield is half
    // opaque and 3.5 units wide, halfway from 5 down to its normal 2.
    const float t = _wait_time * 0.5f;
    if (shield_graphic) {
      shield_graphic->SetColor(
          eng::Color::Lerp(eng::Color::Clear(), GL::C_HexToColor(GL::green_color, 255), t));
      shield_graphic->transform().SetLocalScale(eng::Vec3::Lerp({5, 5, 1}, kShieldScale, t));
    }
  });
}

void SuperCompLogic::_STATE_Death() {
  eng::Transform* white = NamedObject("exp_white");
  eng::SpriteRenderer* white_sprite =
      white ? white->object()->GetComponentInChildren<eng::SpriteRenderer>(true) : nullptr;
  // DeathStep decides when things happen and these hooks say what this boss does at each point.
  // They are built anew on every step, so they must hold no state of their own; progress lives in
  // the fields passed below.
  computer_arena::DeathHooks hooks;
  hooks.bomb_step = 0.025f;
  hooks.open = [this] { computer_arena::Sparks(16, _Position()); };
  hooks.fail = [this] {
    _ShakeSkull(5, 0.0625f);
    _Pack(4);
  };
  hooks.say = [this](const char* clip, float pitch) { _Say(clip, pitch); };
  hooks.blast = [this] {
    _AnimateMajorSkull(H::CANCEL_MINOR_MOVEMENTS);
    _AnimateMajorSkull(H::SHIELD_BREAK_2);
    _Pack(7);
    _Pack(9);
  };
  hooks.end = [this] {
    // The defeat is recorded before the boss is recycled, while its fields still belong to this
    // fight.
    _RecordDefeat("", _master_defeated_GIS);
    _Recycle();
  };
  computer_arena::DeathStep({_state_phase, _wait_time, _state_DURATION, _misc_counter}, hooks, Dt(), _Position(),
                            white_sprite);
}

// ---- shield and damage ----

void SuperCompLogic::_PotentiallyQuickStartFight() {
  // The fight can be started early by a hit just once per life, because _started_fight is set
  // below and blocks later calls.
  if (!_boss_interruptable || _started_fight) return;
  _Say("comp_shield_hit", _Pitch(1, 0.1f), 0.25f);
  Arena::ShieldFlashAndWobble(*this);
  _Pack(3);
  _started_fight = true;
  if (eng::Transform* trigger = NamedObject("super_comp_scene_trigger")) trigger->SetPosition({0, 0, 0});
}

bool SuperCompLogic::ReceiveAttackResult(Hurtbox_AttackResult r) {
  if (!_started_fight) {
    _PotentiallyQuickStartFight();
    return false;
  }
  if (computer_arena::IsWindOnly(r)) return false;
  const eng::Vec3 number_at = GL::M_GetLocationWithDevi(_Position(), {1.5f, 1.5f});
  if (r.dmg_to_limb == 1) {
    _Say("comp_shield_hit", _Pitch(1, 0.1f), 0.25f);
    // A hit on the collapsed shield still makes its sound but takes nothing off, so the refill
    // cannot be beaten back.
    if (_state == S::SHIELDS_DOWN_1 || _state == S::SHIELDS_DOWN_2) return false;
    // The loss depends on how often the shield has broken, not on the strength of the attack.
    const int d = computer_arena::ShieldLoss(_times_shield_broke, 2, 2);
    _shield_hp -= d;
    if (QM2::item_gen) QM2::item_gen->DisplayNumber(number_at, d, STYLE::NUM_POPUP_N_FALL, nullptr);
    Arena::ShieldWorn(*this);
    return false;
  }
  const STYLE style = Arena::SkullFlash(*this, r);
  _hp -= r.final_damage_transferred;
  if (QM2::item_gen) QM2::item_gen->DisplayNumber(number_at, r.final_damage_transferred, style, nullptr);
  HealthBar(0).Update(_hp, _max_hp, true);
  Arena::SkullShake(*this, r);
  // A strong hit can carry hp below zero, such as 5 less 12 giving -7, hence the test for zero or
  // less. Entering DEATH_1 switches both hurtboxes off.
  if (_hp <= 0) {
    _ExitHealthBar(0);
    _ExitHealthBar(1);
    _GoToState(S::DEATH_1);
  }
  return false;
}

// ---- script messages ----

void SuperCompLogic::_OnStringEvent(const std::string& message) {
  if (message == "start_battle") {
    _started_fight = true;
    _WriteBattleFlags(kBossWord);
    // The casts matter: as integers, 449 / 450 would give 0 and show an empty bar. Slot 0 is hp
    // and slot 1 the shield, and the later updates and exits rely on the same numbers.
    _ShowHealthBar(0, "ff0000", static_cast<float>(_hp) / static_cast<float>(_max_hp), true, false);
    _ShowHealthBar(1, GL::white_color, static_cast<float>(_shield_hp) / static_cast<float>(_max_shield_hp),
                   true, true);
    _GoToState(S::BOOTING_UP);
  } else if (message == "cutscene_shock") {
    _FlashEyes(0.5f);
    if (shock_panels.size() > 1) shock_panels[1]->Shock(1, true);
  } else if (message == "boss_interrupt") {
    _boss_interruptable = true;
  } else if (message == "no_interrupt") {
    _boss_interruptable = false;
  }
}

// ---- head ----

void SuperCompLogic::_AnimateMajorSkull(HEAD_ANIM new_head_state) {
  // An out-of-range value keeps the current pose and only resets the blend step. The limit 13 has
  // to grow with the enum and the pose table.
  if (static_cast<int>(new_head_state) > 13 || static_cast<int>(new_head_state) < 0) {
    _head._major_head_lerp_step = 0.1f;
    return;
  }
  _head.Pose(PoseOf(new_head_state));
}

// The flag is false just while _STATE_ShieldsDown2 runs, the routine that sets the eye's angle
// itself.
void SuperCompLogic::_ANIMATE_Head() { _head.Step(Dt(), !_InState(&SuperCompLogic::_STATE_ShieldsDown2)); }

void SuperCompLogic::_FlashEyes(float duration) {
  _Say("q1_flying_mine_open", 1.3f);
  _ShakeSkull(duration, 0.03125f);
  if (QM2::juicer && eye_graphic) QM2::juicer->J_RainbowFlash(eye_graphic, duration);
}

void SuperCompLogic::_AnimateFans(bool open_vents) {
  // Fans are looked up in the room by name, and a missing fan or animator is skipped.
  for (int i = 0; i < 4; ++i)
    if (eng::Transform* fan = NamedObject("fan" + std::to_string(i)))
      if (auto* anim = fan->object()->GetComponentInChildren<eng::Animator>(true))
        anim->SetInteger("anim", open_vents ? 63 : 62);
}

void SuperCompLogic::_AnimateSeries_HeadThrust() {
  _AnimateMajorSkull(H::SHOCK_THRUST_1);
  // The flash lasts exactly as long as the delay before the thrust, so the eye's glow announces
  // the blow. Change both times together.
  _FlashOn(eye_graphic, Hex("00ffff"), 1.975f, 4);
  _After(1.975f, [this] { _Callback_HeadThrustMotion2(); });
}

void SuperCompLogic::_Callback_HeadThrustMotion2() {
  _AnimateMajorSkull(H::SHOCK_THRUST_2);
  // The thrust is held for a quarter second, which puts the return to neutral 2.225 seconds after
  // the wind-up began.
  _After(0.25f, [this] { _AnimateMajorSkull(H::NEUTRAL); });
}

void SuperCompLogic::_AnimateSeries_HeadDownThrust() {
  _AnimateMajorSkull(H::SAWS_LAUNCH_1);
  _FlashOn(eye_graphic, Hex("00ffff"), 1.975f, 4);
  // Same timing as the forward thrust. The inner _After is called only when the outer one fires,
  // so its 0.25 seconds count from the blow.
  _After(1.975f, [this] {
    _AnimateMajorSkull(H::SAWS_LAUNCH_2);
    _After(0.25f, [this] { _AnimateMajorSkull(H::NEUTRAL); });
  });
}
