// The final computer boss: creation, set-up, the state change, the pre-battle wait, the boot-up, the
// shield break, the exposed skull, the recovery, the death, hits and script messages.
#include "bosses/second_gen/great_mother_logic.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "bosses/second_gen/computer_arena/computer_steps.h"
#include "bosses/second_gen/computer_arena/shock_panel_logic.h"
#include "core/gl.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "foes/machines/robot_flyer_logic.h"
#include "level/level_build_logic.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/hurtbox.h"
#include "physics_combat/item_generator.h"

namespace {
using S = GreatMotherLogic::STATE;
using H = GreatMotherLogic::HEAD_ANIM;
using Arena = computer_arena::Steps<GreatMotherLogic>;

float Dt() { return eng::time().fixedDeltaTime; }
eng::Color Hex(std::string_view hex, uint8_t alpha = 255) { return GL::C_HexToColor(hex, alpha); }

constexpr const char* kShortcutScript =
    "black_bars_out|recycle,trigger3|recycle,trigger2|recycle,trigger1|recycle,trigger_shortcut|recycle,"
    "great_mother_npc|recycle,great_mother_fake";
constexpr const char* kBootCameraScript = "DELAY,4|cam_config_change,id$0,transition$smooth";

// Passes null through, so a lookup by name can be nested directly inside and one test of the
// result covers both a missing object and a missing sprite.
eng::SpriteRenderer* SpriteOf(eng::Transform* t) {
  return t ? t->object()->GetComponentInChildren<eng::SpriteRenderer>(true) : nullptr;
}

// The number after a message's prefix: a decimal integer, nothing else. Script texts come from any
// level, so a malformed number is refused with the whole text named.
int MessageNumber(const std::string& message, size_t prefix) {
  int n = 0;
  bool ok = prefix < message.size();  // a text no longer than its prefix holds no number
  if (ok) {
    const char* last = message.data() + message.size();
    // from_chars takes a minus sign but no plus and no leading space, and reports a number too
    // large for an int as an error. Requiring the end to be reached refuses trailing text: with a
    // prefix of 4, dmg-12 gives 12, dmg--3 gives -3, and dmg-12x is refused.
    const auto [end, ec] = std::from_chars(message.data() + prefix, last, n);
    ok = ec == std::errc{} && end == last;
  }
  if (!ok)
    throw std::invalid_argument("The final computer expects a decimal integer after the message's prefix. "
                                "Culprit: " +
                                message);
  return n;
}
}  // namespace

// ---- creation and set-up ----

void GreatMotherLogic::Awake() {
  FoeFrame::Awake();
  _FindNamedBoxes({"SawHitbox"}, {"ShieldHurtbox", "SkullHurtbox"});
  shield_hurtbox = NamedHurtbox("ShieldHurtbox");
  skull_hurtbox = NamedHurtbox("SkullHurtbox");
  skull_saw_hitbox = NamedHitbox("SawHitbox");
  // These numbers come back as dmg_to_limb in ReceiveAttackResult, where 1 means the shield and
  // anything else counts as the skull.
  if (shield_hurtbox) shield_hurtbox->limb_number = 1;
  if (skull_hurtbox) skull_hurtbox->limb_number = 0;
  // Parts are matched by exact name at a fixed depth: Shield and MajorSkull directly under the
  // boss, SkullPivot, Eye and Gun under MajorSkull, Skull under SkullPivot. A part that is renamed
  // or moved is simply not found, which is why its pointer is tested before most uses.
  for (eng::Transform* child : _transform->children()) {
    const std::string& n = child->object()->name();
    if (n == "Shield") {
      shield_graphic = child->object()->GetComponent<eng::SpriteRenderer>();
      _shield_animator = child->object()->GetComponent<eng::Animator>();
    } else if (n == "MajorSkull") {
      major_skull = child;
      for (eng::Transform* part : child->children()) {
        const std::string& pn = part->object()->name();
        if (pn == "SkullPivot") {
          skull_pivot = part;
          for (eng::Transform* s : part->children())
            if (s->object()->name() == "Skull") skull_graphic = s->object()->GetComponent<eng::SpriteRenderer>();
        } else if (pn == "Eye") {
          eye_graphic = part->object()->GetComponent<eng::SpriteRenderer>();
        } else if (pn == "Gun") {
          gun_graphic = part->object()->GetComponent<eng::SpriteRenderer>();
        }
      }
    }
  }
  // Hung under the pivot, the saw travels and turns with the skull during a rampage. This has to
  // wait until the loop above has found the pivot.
  if (skull_saw_hitbox && skull_pivot) skull_saw_hitbox->transform().SetParent(skull_pivot, false);
  // The head is given MajorSkull, while the rampages move SkullPivot beneath it. The spin thus
  // happens inside whatever pose the outer node holds, and the two do not write to the same
  // transform.
  _head.pivot = major_skull;
  _head.skull = skull_graphic ? &skull_graphic->transform() : nullptr;
  _head.eye = eye_graphic ? &eye_graphic->transform() : nullptr;
  _head._major_head_lerp_step = 0.1f;
}

// Makes the boss ready for a new life. The object is recycled after its death, so whatever a fight
// changes is set again here: hit points, graphics, boxes, panels, sound loops and the attack
// indices.
void GreatMotherLogic::Initialize(bool face_right_, const std::string& instruction_,
                                  const std::string& defeated_GIS) {
  _BeginLife();
  _ForgetHealthBars();
  shock_panels = computer_arena::FindPanels(*_transform, kLeastPanels);
  face_right = face_right_;
  instruction = instruction_;
  defeated = false;
  reconnects = 0;
  _transform->SetLocalScale(face_right ? eng::Vec3{1, 1, 1} : GL::flipped_x);
  _master_defeated_GIS = defeated_GIS;
  gameObject()->SetLayer(GL::num_layer_ENEMY);
  for (eng::SpriteRenderer* s : {skull_graphic, eye_graphic}) {
    if (!s) continue;
    s->transform().SetLocalScale({1, 1, 1});
    s->transform().SetLocalEulerAngles({0, 0, 0});
  }
  // The boss starts out invisible. Until the boot-up, the object great_mother_fake is what the
  // player sees; _STATE_BootingUp or the shortcut message gives the skull and eye their colour.
  for (eng::SpriteRenderer* s : {skull_graphic, eye_graphic, gun_graphic})
    if (s) s->SetColor(eng::Color::Clear());
  // The muzzle is the gun's first child, so the order of children matters. Without one, shots
  // start from the boss's own position.
  _gun_tip = gun_graphic && !gun_graphic->transform().children().empty() ? gun_graphic->transform().children()[0]
                                                                         : nullptr;
  if (skull_graphic) skull_graphic->SetSpriteByName(boss_sprites[0]);
  if (skull_pivot) {
    skull_pivot->SetLocalEulerAngles({0, 0, 0});
    skull_pivot->SetLocalPosition({0, 0, 0});
  }
  if (skull_saw_hitbox) {
    skull_saw_hitbox->Deactivate(0);
    _SetUpHitbox(skull_saw_hitbox, kBladeAttack);
  }
  _times_shield_broke = 0;
  _hp = _max_hp = 600;
  _shield_hp = _max_shield_hp = 55;
  _shield_hits_this_iter = 0;
  // Only the shield can be hit at first; the skull's box stays off behind it.
  if (shield_hurtbox) shield_hurtbox->Activate(true, 0, 0);
  if (skull_hurtbox) skull_hurtbox->Activate(false, 0, 0);
  for (size_t i = 0; i < shock_panels.size(); ++i) {
    // Panels stand 3 units apart starting at 5, so at 5, 8, 11 and so on. Their index is their
    // place in the list, the same number _PanelTouched uses to find them.
    shock_panels[i]->transform().SetLocalPosition({3 * static_cast<float>(i) + 5, 0, 0});
    shock_panels[i]->Reset();
    shock_panels[i]->my_index = static_cast<int>(i);
  }
  for (LoopingAudioHandle* loop : {&_fan_looping_audio, &_electric_looping_audio, &_blade_looping_audio}) {
    // Loops left from an earlier life are released before the handles are overwritten; otherwise
    // nothing would refer to them any more. Without a sound generator the handles stay empty.
    if (LoopingAudioLogic* l = loop->get()) l->Release();
    *loop = {};
    if (QM2::sound_g) *loop = QM2::sound_g->RequestLoopingAudioObj();
  }
  _fan_looping_audio.SetUp(false, 0, "comp_fan", true, 1, 0, 1, 50, true);
  _fan_looping_audio.Follow(_transform);
  _electric_looping_audio.SetUp(false, 0, "comp_denial_loop", true, 1, 0, 1, 50, true);
  _electric_looping_audio.Follow(_transform);
  _blade_looping_audio.SetUp(false, 0, "mother_blade", true, 1, 0.4f, 1.3f, 70, true);
  // The blade's sound follows the pivot because that is what flies through the arena, while the
  // boss's root stays where it is.
  _blade_looping_audio.Follow(skull_pivot ? skull_pivot : _transform);
  _prev_hurt_sfx = 0;
  _attack_order_index = 0;
  _OWP_set_index = 0;
  _destruct_seq_index = -1;
  _mine_spawn_index = -1;
  // Kept as a field because the rampages tint the shield, and both their last phase and _GoToState
  // bring this colour back.
  _default_shield_color = Hex("ff00ff", 51);
  if (shield_graphic) {
    shield_graphic->SetEnabled(true);
    shield_graphic->transform().SetLocalScale(kShieldScale);
    shield_graphic->SetColor(_default_shield_color);
  }
  if (_shield_animator) _shield_animator->SetInteger("anim", 9);
  // The eye waits parked 100 units above its socket until the shield breaks.
  moving_eye = nullptr;
  if (QM2::level_builder) {
    const eng::Vec3 socket = eye_graphic ? eye_graphic->transform().position() : _Position();
    if (eng::Object* o = QM2::level_builder->CreateObjectAtRuntime(
            LevelBuildLogic_RUNTIME_OBJ::Q1_BEAM_DRONE, {socket.x, socket.y + 100, 0}, DIRECTION::NONE)) {
      moving_eye = o->GetComponent<RobotFlyerLogic>();
      if (moving_eye) moving_eye->Initialize_BeamDrone("", "", "mother_eye", true);
    }
  }
  // Comes last, since entering a state already uses the head, the graphics, the saw and the sound
  // loops prepared above.
  _GoToState(S::PREBATTLE_WAIT);
}

VIZU_JUMP_RXN GreatMotherLogic::ReceiveGalesJump(eng::Transform* bouncer_transform, eng::Vec3& velocity) {
  (void)bouncer_transform;
  (void)velocity;
  // Bouncing on the boss does nothing, and the velocity is left as it came.
  return VIZU_JUMP_RXN::NOTHING;
}

// ---- helpers ----

void GreatMotherLogic::_Say(const std::string& name, float pitch, float pan) const { _Sfx(name, 1, pan, pitch); }

void GreatMotherLogic::_Pack(int slot) { RunGis(ScriptPack(slot), {0, 0, 0}); }

void GreatMotherLogic::_RedEmbers(eng::Vec3 centre) const {
  _Particles(C_PART::LINGERING_PARTICLE, centre + GL::M_GetRandomVec3(3.5f, false), 2,
             GL::M_GetRandomVec2(1, false), DIRECTION::NONE, GL::red_color);
}

void GreatMotherLogic::_ShieldHitSound() const { _Say("comp_shield_hit", _Pitch(1, 0.1f), 0.25f); }

void GreatMotherLogic::_ShowBars() {
  // Bar 0 is the skull and bar 1 the shield, and later updates address them by these numbers. The
  // casts are needed because dividing the integers would give 0 for anything short of full.
  _ShowHealthBar(0, "ff0000", static_cast<float>(_hp) / static_cast<float>(_max_hp), true, false);
  _ShowHealthBar(1, GL::white_color, static_cast<float>(_shield_hp) / static_cast<float>(_max_shield_hp), true,
                 true);
}

// ---- the state change ----

void GreatMotherLogic::_OnStateClockReset() { _state_phase = 0; }

// Works in two halves. First it cleans up after the old state, which _InState can still recognise
// because StateFn has not been replaced yet; then it sets the new state up. Moving the switch
// above the clean-up would make those tests look at the new state instead.
void GreatMotherLogic::_GoToState(STATE new_state) {
  _ResetStateClock();
  if (_InState(&GreatMotherLogic::_STATE_BombStorm)) _fan_looping_audio.Stop();
  // An attack can end at any point, for instance when the eye's damage kills the boss in
  // mid-flight. So the pivot, the blade sound, the saw and the shield colour are all put back here
  // and not only in the attack's last phase.
  if (_InState(&GreatMotherLogic::_STATE_HeadRampage) || _InState(&GreatMotherLogic::_STATE_HeadRampage2)) {
    if (skull_pivot) {
      skull_pivot->SetLocalEulerAngles({0, 0, 0});
      skull_pivot->SetLocalPosition({0, 0, 0});
    }
    _blade_looping_audio.Stop();
    if (skull_saw_hitbox) skull_saw_hitbox->Deactivate(0);
    if (shield_graphic) shield_graphic->SetColor(_default_shield_color);
  }
  // Each change but the one into the bomb storm closes the mouth. States that want it open must do
  // so after this line, as the death does below.
  if (new_state != S::ATK_BOMB_STORM && skull_graphic) skull_graphic->SetSpriteByName(boss_sprites[0]);
  // Both of these attacks may leave the platforms flipped and the electric hum running, so they
  // share one clean-up.
  if (_InState(&GreatMotherLogic::_STATE_FloorDenial) || _InState(&GreatMotherLogic::_STATE_SummonBorgs)) {
    _FlipAllOWPs(true);
    _electric_looping_audio.Stop();
  }
  _state = new_state;
  switch (new_state) {
    case S::PREBATTLE_WAIT:
      _AnimateMajorSkull(H::NEUTRAL_START);
      _AnimateMajorSkull(H::CANCEL_MINOR_MOVEMENTS);
      StateFn = &GreatMotherLogic::_STATE_PrebattleWait;
      break;
    case S::BOOTING_UP:
      _Say("hologram_static", 1);
      if (QM2::sound_g) QM2::sound_g->AdjustMusicVolume("", 0, 0.5f, true, true);
      if (QM2::juicer)
        for (float seconds : {12.f, 8.f, 4.f})
          QM2::juicer->J_LingeringParticles(_Position(), seconds, 6, 8, GL::cyan_color);
      StateFn = &GreatMotherLogic::_STATE_BootingUp;
      break;
    case S::SHIELDS_DOWN_1:
      Arena::EnterShieldsDown1(*this);
      StateFn = &GreatMotherLogic::_STATE_ShieldsDown1;
      break;
    case S::SHIELDS_DOWN_2:
      _DesummonBots(true, true);
      Arena::EnterShieldsDown2(*this);
      StateFn = &GreatMotherLogic::_STATE_ShieldsDown2;
      break;
    case S::RECOVERY:
      Arena::EnterRecovery(*this);
      StateFn = &GreatMotherLogic::_STATE_Recovery;
      break;
    case S::DEATH_1:
      _AnimateMajorSkull(H::DEATH_POSE);
      _OpenMouth(true);
      Arena::DeathBlows(*this);
      _Music("final_battle", 0, 1, false);
      if (shield_hurtbox) shield_hurtbox->Activate(false, 0, 0);
      if (skull_hurtbox) skull_hurtbox->Activate(false, 0, 0);
      if (moving_eye) moving_eye->GreatMother_DestroyedReplaced();
      _Pack(4);
      // The death sequence starts at -1. It has to be set here, after the clock reset at the top,
      // which would put the phase back to 0.
      _state_phase = -1;
      StateFn = &GreatMotherLogic::_STATE_Death1;
      break;
    default:
      // Any state without a case of its own is treated as an attack.
      _EnterAttack(new_state);
      break;
  }
}

void GreatMotherLogic::_ChooseNextAttack() { Arena::ChooseNextAttack(*this); }

void GreatMotherLogic::_RunStateFn() {
  // The state function goes first, so the goals it sets for the head are used in this same step
  // and not one step late.
  CreatureFoe::_RunStateFn();
  _ANIMATE_Head();
}

// ---- pre-battle and boot-up ----

void GreatMotherLogic::_STATE_PrebattleWait() {
  eng::Transform* fake = NamedObject("great_mother_fake");
  eng::SpriteRenderer* sprite = SpriteOf(fake);
  if (!sprite) return;
  eng::Color c = eng::Color::White();
  // The opacity swings between 0.6 and 0.9 once every two seconds: 0.9 at half a second, 0.6 at
  // one and a half.
  c.a = 0.75f + 0.15f * std::sin(eng::mathf::PI * _wait_time);
  sprite->SetColor(c);
  if (_CountStep() >= 13) {
    _misc_counter = 0;
    const float r1 = _Random(), r2 = _Random();
    const eng::Vec2 off = GL::M_AngleToVector2(360 * r2, 1);
    const float len = std::sqrt(off.x * off.x + off.y * off.y);
    // The angle comes from one random number and the distance from the other, up to 2 units: 0.5
    // gives a distance of 1. Because the distance is drawn evenly, the particles gather towards
    // the middle. The pointer fake is not null here, since a sprite was found through it.
    const eng::Vec3 at = fake->position() + eng::Vec3{off.x / len * 2 * r1, off.y / len * 2 * r1, 0};
    _Particles(C_PART::LINGERING_PARTICLE, at, 2, {0, 1}, DIRECTION::NONE, GL::green_color);
  }
}

void GreatMotherLogic::_STATE_BootingUp() {
  eng::Transform* fake = NamedObject("great_mother_fake");
  eng::SpriteRenderer* fake_sprite = SpriteOf(fake);
  eng::SpriteRenderer* cover = SpriteOf(NamedObject("exp_white"));
  auto next = [this](int phase) {
    _state_phase = phase;
    _wait_time = 0;
  };
  switch (_state_phase) {
    case 0:
      if (QM2::juicer && fake_sprite) {
        QM2::juicer->J_ScaleTween(&fake_sprite->transform(), {4, 4, 4}, {1, 1, 1}, 2, eng::Ease::Linear, 0);
        QM2::juicer->J_ColorLerp(fake_sprite, false, eng::Color::White(), eng::Color::Black(), 2.75f, 0,
                                 eng::Ease::Linear, nullptr, false, 0);
      }
      next(1);
      break;
    case 1:
      if (_wait_time > 0.5f) {
        if (QM2::juicer && cover) QM2::juicer->J_AlphaFade(cover, false, 1, 0, 1.5f, 0, eng::Ease::Linear, nullptr);
        next(2);
      }
      break;
    case 2:
      if (_wait_time > 2) {
        if (fake) eng::engine().pools().Recycle(fake->object());
        if (QM2::juicer && cover) QM2::juicer->J_AlphaFade(cover, false, 0, 1, 1.5f, 0, eng::Ease::Linear, nullptr);
        if (skull_graphic) GL::ResolveSpriteRenderOrder(skull_graphic, "fg_tiles,50");
        // Skull and eye first appear as a black silhouette. The eye lights up in the next phase
        // and the skull gets its colours only with the roar.
        for (eng::SpriteRenderer* s : {skull_graphic, eye_graphic})
          if (s) s->SetColor(eng::Color::Black());
        if (QM2::juicer && skull_graphic) {
          QM2::juicer->J_ScaleTween(&skull_graphic->transform(), {1, 1, 1}, {2, 2, 2}, 2.15f, eng::Ease::Linear, 0);
          QM2::juicer->J_ShakeAdvanced(&skull_graphic->transform(), {0, 0, 0}, 0.125f, 0.0625f, 0, false,
                                       eng::Ease::Linear, nullptr, 2.15f, true);
        }
        next(3);
      }
      break;
    case 3:
      if (_wait_time > 3) {
        if (eye_graphic) eye_graphic->SetColor(eng::Color::White());
        _Say("q1_kobold_boss_unsheathe", 1);
        next(4);
      }
      break;
    case 4:
      if (_wait_time > 2) {
        _Say("great_mother_roar", 1);
        if (QM2::juicer && skull_graphic)
          QM2::juicer->J_ColorLerp(skull_graphic, false, eng::Color::Black(), eng::Color::White(), 1, 0,
                                   eng::Ease::Linear, nullptr, false, 0);
        // Undoes the move to the front order made in phase 2, so the skull sits among the
        // background tiles for the fight.
        if (skull_graphic) GL::ResolveSpriteRenderOrder(skull_graphic, "bg_tiles,49");
        _CameraShake(3, 0.0625f, 2, 0);
        _Music("final_battle", 1, 0.5f, true);
        _AnimateMajorSkull(H::NEUTRAL);
        _ShowBars();
        if (QM2::juicer && eye_graphic) QM2::juicer->J_RainbowFlash(eye_graphic, 0.75f);
        RunGis(kBootCameraScript, _Position());
        next(5);
      }
      break;
    case 5:
      if (_wait_time > 2) {
        if (QM2::camera_control) QM2::camera_control->SwitchCameraConfig(0, 1, false, 1);
        _ChooseNextAttack();
        // Leaves at once, so the fallback below cannot choose a second attack in the same step.
        return;
      }
      break;
    default:
      break;
  }
  // A fallback: no phase waits longer than 3 seconds, so this is reached only if one of them
  // stalls.
  if (_wait_time > 10) _ChooseNextAttack();
}

// ---- shield break, exposed skull, recovery ----

void GreatMotherLogic::_STATE_ShieldsDown1() {
  Arena::ShieldsDown1Step(*this);
}

// Unlike the boot-up, the phases here do not restart the clock. The times 1.25, 1.35, 2, 3 and 4
// all count from the moment the state was entered, and a call that resets _wait_time would delay
// everything after it.
void GreatMotherLogic::_STATE_ShieldsDown2() {
  const eng::Vec3 skull_at = skull_graphic ? skull_graphic->transform().position() : _Position();
  const int n = _CountStep();
  if (n % 6 == 0) _RedEmbers(skull_at);
  // Embers come at counts 6, 12 and 18, and the sparks at 19, which starts the count again.
  if (n > 18) {
    _misc_counter = 0;
    computer_arena::Sparks(1, skull_at);
  }
  switch (_state_phase) {
    case 0:
      if (_wait_time > 1.25f) {
        _AnimateMajorSkull(H::SHIELD_BREAK_2);
        _state_phase = 1;
      }
      break;
    case 1:
      if (_wait_time > 1.35f) {
        _ShakeSkull(1, 0.0625f);
        _CameraShake(1, 0.0625f, 2, 0);
        _CameraRotate(0.5f, 3);
        _state_phase = 2;
      }
      break;
    case 2:
      if (_wait_time > 2) {
        if (eye_graphic) eye_graphic->SetColor(eng::Color::Black());
        _Say("robo_reconnect", 1);
        const eng::Vec3 socket = eye_graphic ? eye_graphic->transform().position() : _Position();
        _Particles(C_PART::POW_BURST, socket, 1, {0, 0}, DIRECTION::NONE, std::nullopt);
        // The eye in the skull goes black just as the flying eye, parked high above until now,
        // appears at the same spot, so it seems to have left its socket.
        if (moving_eye) moving_eye->GreatMother_PopEyeOutOfSocket(socket);
        _state_phase = 3;
      }
      break;
    case 3:
      if (_wait_time > 3) {
        RunGis("send_message,spawner1,change_to_beam", {0, 0, 0});
        LevelBuildLogic::BroadcastPuzzleMsg(11, PUZZLE_MSG::ACTIVATE);
        RunGis("send_message,spawner3,change_to_beam", {0, 0, 0});
        LevelBuildLogic::BroadcastPuzzleMsg(13, PUZZLE_MSG::ACTIVATE);
        _state_phase = 4;
      }
      break;
    default:
      break;
  }
  if (_wait_time > 4) {
    // The shield regains one point for each 0.44 seconds gathered here, so 50 points take 22
    // seconds. Damage adds to the same sum, 0.01 per point, in both ReceiveAttackResult and
    // _TakeEyeDamage: 44 damage brings one shield point forward. Hurting the skull therefore
    // shortens the time it is exposed.
    _state_DURATION += Dt();
    if (_state_DURATION > 0.44f) {
      // Subtracting keeps the remainder, so time is not lost to rounding. After a large hit the
      // surplus is paid out one point per step.
      _state_DURATION -= 0.44f;
      ++_shield_hp;
      HealthBar(1).Update(_shield_hp, _max_shield_hp, false);
    }
    // With a maximum of 55 this is met at 52, which leaves three points, about 1.3 seconds, for
    // the eye to fly back before the recovery. Requiring phase 4 makes it happen once.
    if (_state_phase == 4 && _shield_hp > _max_shield_hp - 4) {
      _state_phase = 5;
      if (moving_eye && eye_graphic) moving_eye->GreatMother_ReturnToSocket(&eye_graphic->transform());
      _DesummonBots(true, false);
    }
    if (_shield_hp >= _max_shield_hp) _GoToState(S::RECOVERY);
  }
}

void GreatMotherLogic::_STATE_Recovery() {
  Arena::RecoveryStep(*this, [this] {
    // Runs from 0 to 1 over two seconds and then stays there. After one second the shield is half
    // way between the scale of 5 and its normal size, and half way from clear to green.
    const float t = std::min(0.5f * _wait_time, 1.f);
    if (shield_graphic) {
      shield_graphic->SetColor(eng::Color::Lerp(eng::Color::Clear(), eng::Color{0, 1, 0, 1}, t));
      shield_graphic->transform().SetLocalScale(eng::Vec3::Lerp({5, 5, 1}, kShieldScale, t));
    }
  });
}

// ---- the death ----

void GreatMotherLogic::_STATE_Death1() {
  // The sequence itself lives in DeathStep; the hooks supply what is particular to this boss. They
  // are built anew on each step, so they must not be used to carry anything from one step to the
  // next.
  computer_arena::DeathHooks hooks;
  hooks.bomb_step = 0.02083f;
  hooks.open = [this] {
    computer_arena::Sparks(8, _Position());
    computer_arena::Sparks(8, _Position());
  };
  hooks.fail = [this] {
    _ShakeSkull(5, 0.0625f);
    _DesummonBots(true, true);
  };
  hooks.say = [this](const char* clip, float pitch) { _Say(clip, pitch); };
  hooks.after_fade = [this] {
    // Looked up when the hook runs and not when the state begins, so the object need not exist
    // before then.
    if (eng::Transform* dead_eye = NamedObject("dead_eye"))
      if (QM2::juicer)
        if (eng::SpriteRenderer* s = SpriteOf(dead_eye))
          QM2::juicer->J_ShakeZero(&s->transform(), 3, 0.0625f, eng::Ease::Linear, nullptr);
  };
  hooks.blast = [this] {
    _AnimateMajorSkull(H::CANCEL_MINOR_MOVEMENTS);
    _AnimateMajorSkull(H::SHIELD_BREAK_2);
    _Pack(7);
    _Pack(9);
  };
  hooks.end = [this] {
    // The defeat is recorded before the object is recycled, because recycling ends this life of
    // the boss.
    _RecordDefeat("", _master_defeated_GIS);
    _Recycle();
  };
  computer_arena::DeathStep({_state_phase, _wait_time, _state_DURATION, _misc_counter}, hooks, Dt(), _Position(),
                            SpriteOf(NamedObject("exp_white")));
}

// Reached from both ways of losing hit points, direct hits and the eye's damage. Both keep it from
// running again once the death has begun, one by returning early and the other by testing the
// state.
void GreatMotherLogic::_Defeat() {
  defeated = true;
  _ExitHealthBar(0);
  _ExitHealthBar(1);
  _GoToState(S::DEATH_1);
}

// ---- hits ----

bool GreatMotherLogic::ReceiveAttackResult(Hurtbox_AttackResult r) {
  if (_InState(&GreatMotherLogic::_STATE_BootingUp) || _InState(&GreatMotherLogic::_STATE_Death1)) return false;
  // Once a rampage has left its wind-up the boss takes no hits at all, neither on the shield nor
  // on the skull.
  if ((_InState(&GreatMotherLogic::_STATE_HeadRampage) || _InState(&GreatMotherLogic::_STATE_HeadRampage2)) &&
      _state_phase != 0)
    return false;
  if (_InState(&GreatMotherLogic::_STATE_PrebattleWait)) {
    // Phase 1 is set by the allow_choice message. The first hit uses it up by setting 0, so the
    // scene plays once for each such message; other hits before the battle do nothing.
    if (_state_phase == 1) {
      _state_phase = 0;
      _ShieldHitSound();
      Arena::ShieldFlashAndWobble(*this);
      RunGis("cutscene,take_control$true,line$GREAT_MOTHER_ATTACKED", _Position());
    }
    return false;
  }
  // Tested only after the waiting state, so even a gust of wind can set off the scene above,
  // though it does no damage in the fight.
  if (computer_arena::IsWindOnly(r)) return false;
  const eng::Vec3 number_at = GL::M_GetLocationWithDevi(_Position(), {1.5f, 1.5f});
  if (r.dmg_to_limb == 1) {
    _ShieldHitSound();
    // While the shield is down or recharging, a hit on it makes the sound but takes nothing away.
    if (_InState(&GreatMotherLogic::_STATE_ShieldsDown1) || _InState(&GreatMotherLogic::_STATE_ShieldsDown2))
      return false;
    const int d = computer_arena::ShieldLoss(_times_shield_broke, 2, 2);
    if (QM2::item_gen) QM2::item_gen->DisplayNumber(number_at, d, STYLE::NUM_POPUP_N_FALL, nullptr);
    _shield_hp -= d;
    --_shield_hits_this_iter;
    // Called after both counters have gone down, so it judges the shield by its new values.
    Arena::ShieldWorn(*this);
    return false;
  }
  const STYLE style = Arena::SkullFlash(*this, r);
  _hp -= r.final_damage_transferred;
  // Also pushes the shield's recharge forward in the exposed state, by 0.01 seconds per point of
  // damage.
  _state_DURATION += 0.01f * static_cast<float>(r.final_damage_transferred);
  if (QM2::item_gen) QM2::item_gen->DisplayNumber(number_at, r.final_damage_transferred, style, nullptr);
  HealthBar(0).Update(_hp, _max_hp, true);
  Arena::SkullShake(*this, r);
  // Stands after the bar and the shake, because the defeat removes the bars and changes the state.
  if (_hp <= 0) _Defeat();
  return false;
}

// ---- script messages ----

void GreatMotherLogic::_TakeEyeDamage(const std::string& message) {
  const int n = MessageNumber(message, 4);
  // A negative number would heal the boss. Both refusals come before anything is changed, so a bad
  // message leaves the hit points as they were.
  if (n < 0)
    throw std::invalid_argument("The final computer takes no negative damage from its eye. Culprit: " + message);
  _hp -= n;
  _state_DURATION += 0.01f * static_cast<float>(n);
  HealthBar(0).Update(_hp, _max_hp, true);
  const float now = eng::time().time;
  // The cry and the shake come at most once a second, however often the eye is hit; the damage
  // above is counted each time.
  if (now > _prev_hurt_sfx + 1) {
    _Sfx("great_mother_hurt", 1, 0, _Pitch(1, 0.1f), 0.25f);
    if (_Random() < 0.34f) _Sfx("comp_failure", 1, 0, _Pitch(1, 0.1f), 0.65f);
    _CameraShake(0.5f, 0.0625f, 2, 0);
    _prev_hurt_sfx = now;
  }
  // The eye's messages can still arrive during the death, and without the state test they would
  // start it over from the beginning.
  if (_hp <= 0 && !_InState(&GreatMotherLogic::_STATE_Death1)) _Defeat();
}

void GreatMotherLogic::_PanelTouched(const std::string& message) {
  // Tested before the number is read, so outside this attack the message is dropped without a look
  // at its contents.
  if (!_InState(&GreatMotherLogic::_STATE_SummonBorgs)) return;
  // The word has 12 letters and the thirteenth character is a separator that is skipped unread, so
  // floor_denied-2 means panel 2.
  const int i = MessageNumber(message, 13);
  if (i < 0 || i >= static_cast<int>(shock_panels.size()))
    throw std::invalid_argument("The final computer has no shock panel of that index. Culprit: " + message);
  shock_panels[static_cast<size_t>(i)]->Reset();
  shock_panels[static_cast<size_t>(i)]->CreateShockFx(true);
}

void GreatMotherLogic::_OnStringEvent(const std::string& message) {
  // Handles the texts that level scripts send to the boss. The two kinds that carry a number are
  // matched by their beginning, the others must match in full, and a text that fits none is
  // ignored.
  try {
    if (message.starts_with("dmg-")) {
      _TakeEyeDamage(message);
    } else if (message.starts_with("floor_denied")) {
      _PanelTouched(message);
    } else if (message == "allow_choice") {
      _state_phase = 1;
    } else if (message == "start_battle") {
      _GoToState(S::BOOTING_UP);
    } else if (message == "eye_returned") {
      ++reconnects;
      if (eye_graphic) {
        if (QM2::juicer) {
          QM2::juicer->J_RotateTween(&eye_graphic->transform(), 360, {1, 1, 1}, 0.5f, eng::Ease::OutCirc, nullptr,
                                     true);
          QM2::juicer->J_RainbowFlash(eye_graphic, 0.75f);
        }
        _Particles(C_PART::POW_BURST, eye_graphic->transform().position(), 1, {0, 0}, DIRECTION::NONE,
                   std::nullopt);
      }
      _Say("robo_reconnect", 1);
    } else if (message == "battle_shortcut") {
      // The shortcut does at once what the boot-up spreads over its phases: colours, render order,
      // music, bars and camera, and then goes straight to the first attack.
      for (eng::SpriteRenderer* s : {skull_graphic, eye_graphic})
        if (s) s->SetColor(eng::Color::White());
      if (skull_graphic) GL::ResolveSpriteRenderOrder(skull_graphic, "bg_tiles,49");
      if (QM2::sound_g) QM2::sound_g->AdjustMusicVolume("", 0, 1, false, true);
      _Music("final_battle", 1, 2, true);
      _ShowBars();
      RunGis(kShortcutScript, _Position());
      if (QM2::camera_control) QM2::camera_control->SwitchCameraConfig(0, 1, false, 1);
      _ChooseNextAttack();
    }
  } catch (const std::invalid_argument& e) {
    // A level's script sent a malformed number: it is refused and nothing changes.
    eng::Log::Error(e.what(), "GreatMotherLogic");
    // Keeps the text of the latest refusal, which names the offending message. It is not cleared
    // when a later message succeeds.
    last_refusal = e.what();
  }
}
