// The hero's frame: the physics stage (state routine, landing, water stamina, gravity, the move and
// stamina regeneration), then the input stage that turns the snapshot's flags into state changes.
#include <algorithm>
#include <cmath>

#include "core/db.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "physics_combat/damage_number_logic.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/liftable_mover.h"
#include "physics_combat/mover2.h"
#include "player/control_adapter.h"
#include "player/vizu_interacter.h"
#include "player/vizu_logic_one.h"
#include "player/vizu_tools_fx.h"
#include "port/play_guide_manager.h"
#include "port/virtual_controller.h"
#include "script/director_logic.h"
#include "town/fish_lure_logic.h"
#include "town/npc_logic.h"
#include "ui/map_name_logic.h"
#include "ui/menu_logic.h"
#include "ui/stamina_hud_logic.h"
#include "ui/thing_wheel_logic.h"
#include "world/funnel_start.h"
#include "world/moving_ladder_logic.h"
#include "world/pipe_node_logic.h"

using vizu_tools::Gsfx;
using vizu_tools::Now;
using vizu_tools::Pitch;

namespace {

float Dt() { return eng::time().deltaTime; }
// A missing menu counts as closed.
bool MenuOrPause() { return (QM2::menu && QM2::menu->is_active) || QM2::game_paused; }
bool Directing() { return QM2::director && QM2::director->is_directing; }

}  // namespace

// Physics runs before input, so a state chosen by a button has its routine called by the next
// frame's VariableUpdate. The physics stage is entered even in menus, pauses and cutscenes and
// decides for itself what to skip; the input stage is left out in all three. The interacter must
// exist, as it is used here without a test.
void VizuLogicOne::Update() {
  VariableUpdate();
  if (Directing() || MenuOrPause() || !_control) return;
  if (_control->CAM_PRESSED && QM2::camera_control) QM2::camera_control->ZoomSimple();
  // Looked up once and passed on, so the touch button, the talk hint and the press handling agree
  // within the frame.
  const bool in_reach = IsExistGrabObjectInReach();
  if (_control->vc) _control->vc->SwapGrabType(in_reach, GrabButtonType::Grab);
  QM2::vizu_interacter->SetEnableTalkHint(!in_reach);
  // On the map the hero is moved by the rigid body in the fixed step, and only a few buttons have
  // a meaning.
  if (_RoutineIs(&VizuLogicOne::_STATE_MapWalking))
    _MapModeInput();
  else
    _NormalInput(in_reach);
}

// ---------------------------------------------------------------------------------------------
// The physics stage

void VizuLogicOne::VariableUpdate() {
  const float dt = Dt();
  // Comes before the pause test, so the state timer is advanced by the frame time in menus and
  // pauses as well.
  _wait_time += dt;
  if (MenuOrPause()) return;
  VizuStats& stats = QM2::vizu_interacter->stats;
  // While a scene is directed, only these two routines still move the hero; in others the body
  // stays put and just stamina and momentum go on below.
  if (!Directing() || _RoutineIs(&VizuLogicOne::_STATE_RC_MovementNoGravity) ||
      _RoutineIs(&VizuLogicOne::_STATE_MoveToSpeakWithNpc)) {
    // The routine sets the velocity that the following steps correct, and it may change the state,
    // so the routine tests further down see the new one.
    if (StateFn) (this->*StateFn)();
    // Must come before gravity. The last frame's contact set velocity.y to 0, and that is how a
    // landing is noticed; with gravity added first the hero would still seem to be falling.
    _CheckForFallImpact();
    _WaterStep();  // water stamina and drowning, or gravity out of water
    // Limits the fall only: terminal_velocity_y is negative, and rising speed is not cut here.
    velocity.y = std::max(velocity.y, terminal_velocity_y);
    // A held object goes first while the hero rises or stands, so that it clears the way.
    if (_liftable_mover && _liftable_mover->enabled() && velocity.y >= 0.f)
      _liftable_mover->Move({velocity.x * dt, velocity.y * dt, 0.f}, GL::mask_GROUND_LIFTABLE, false);
    // A vertical speed to be used once. Zero means no request, so a stop can't be asked for this
    // way. It is applied after the held object's move, which therefore still used the old speed.
    if (_override_vizu_vy != 0.f) {
      velocity.y = _override_vizu_vy;
      _override_vizu_vy = 0.f;
    }
    // Momentum is added for the move only and is not written back into velocity; it fades on its
    // own below.
    eng::Vec2 effective = velocity + momentum;
    // While _dmg_upon_landing is not 0 the limits are off, and velocity plus momentum reach the
    // move in full.
    if (_dmg_upon_landing == 0) {
      effective.x = std::clamp(effective.x, -max_vx_sprint, max_vx_sprint);
      effective.y = std::clamp(effective.y, terminal_velocity_y, -terminal_velocity_y);
    }
    // Map walking is left to the fixed step, or the hero would be moved twice. The dt test also
    // guards the division below, since a time scale of 0 gives frames without length.
    if (!_RoutineIs(&VizuLogicOne::_STATE_MapWalking) && _mover2 && dt > 0.f) {
      const eng::Vec3 moved = _mover2->Move({effective.x * dt, effective.y * dt, 0.f});
      // Taken from the displacement that Move returned, not from the one requested.
      old_effective_velocity = {moved.x / dt, moved.y / dt};
    }
    _MoveContacts();
  }
  // Regeneration runs during cutscenes as well.
  const bool ult_defend = DEBUG_CAN_ULT_DEFEND && _RoutineIs(&VizuLogicOne::_STATE_Ducking);
  // Regeneration waits until the stun has run out. A stun of 1 s lasts 0.25 s with the stamina
  // buff, since it then runs down four times as fast.
  if (stamina_stun > 0.f) {
    stamina_stun -= stats.stamina_buff > 0.f ? 4.f * dt : dt;
    if (ult_defend) stamina_stun -= 0.5f * dt;
  } else {
    // Points per second: 50, or 100 with the buff. Ducking with the defend ability adds 32.5, so
    // 82.5 or 132.5.
    stats.stamina += (stats.stamina_buff > 0.f ? 100.f : 50.f) * dt;
    if (ult_defend) stats.stamina += 32.5f * dt;
  }
  stats.stamina = std::min(stats.stamina, stats.max_stamina);
  if (QM2::hud_stamina) QM2::hud_stamina->J_SetCurrentStamina(stats.stamina);
  // Momentum fades: quickly along the ground, slowly in the air.
  if (_mover2 && _mover2->collision_info.below) momentum.x *= std::pow(0.6f, 50.f * dt);
  if (momentum.x != 0.f || momentum.y != 0.f) {
    // The power keeps the fade independent of the frame rate: a factor of 0.9 for each 0.02 s. On
    // the ground x has also been multiplied by 0.6, together 0.54 in the same time.
    momentum = momentum * std::pow(0.9f, 50.f * dt);
    // A repeated factor would only creep towards 0, so small rests are cut off and the block above
    // can stop running.
    if (std::fabs(momentum.x) < 0.01f) momentum.x = 0.f;
    if (std::fabs(momentum.y) < 0.01f) momentum.y = 0.f;
  }
}

void VizuLogicOne::_MoveContacts() {
  if (!_mover2) return;
  const Mover2::CollisionInfo& hit = _mover2->collision_info;
  if (hit.above) {
    // Only a rising hero bumps, and 0.1 s must pass between bumps, so a ceiling touched for
    // several frames does not give a hitbox each frame.
    if (velocity.y > 0.f && !_InWaterState() && !_RoutineIs(&VizuLogicOne::_STATE_ClimbingLadder) &&
        Now() - _prev_up_bump_time > 0.1f) {
      // A head bump hits what is above with the roll attack, thrown upward.
      if (QM2::item_gen) {
        const Mover2::RaycastOrigins& o = _mover2->raycast_origins;
        // The middle of the body's top edge, where the hitbox is placed.
        const eng::Vec2 top = (o.top_left + o.top_right) * 0.5f;
        Hitbox_AttackStat stat = ItemGenerator::TableAt(DB::AT_map, "q1_vizu_roll_atk");
        // stat is a local copy, so the table's own roll attack keeps its angle. 75 and 105 mirror
        // each other about straight up, so the throw leans the way the hero faces.
        stat.knock_back_angle = _FacingSign() > 0.f ? 75.f : 105.f;
        QM2::item_gen->BorrowHitbox(0.1f, true, {top.x, top.y, 0.f}, {0.4f, 1.f}, stat, &transform(),
                                    Hitbox_TEAM_ORIENTATION::FRIENDLY, 0.f);
      }
      _prev_up_bump_time = Now();
    }
    // Stops the rise at a ceiling instead of letting the hero hang there until gravity has used up
    // the speed. The hurt routine keeps its vertical speed.
    if (!_RoutineIs(&VizuLogicOne::_STATE_Hurt)) velocity.y = 0.f;
  } else if (hit.below) {
    // Without this, gravity would pile up while the hero stands, and a step off a ledge would
    // begin at a high falling speed.
    if (!_RoutineIs(&VizuLogicOne::_STATE_Hurt)) velocity.y = 0.f;
  }
}

// Adds up the time spent falling and judges it on the first frame the hero no longer falls. The
// ground flag it reads is the one left by the previous move.
void VizuLogicOne::_CheckForFallImpact() {
  if (_InWaterState()) {
    // Water swallows the fall: coming out of it starts from 0 again.
    _fall_time = 0.f;
    return;
  }
  if (velocity.y < 0.f) {
    _fall_time += Dt();
    return;
  }
  const bool below = _mover2 && _mover2->collision_info.below;
  if (below && _fall_time > 0.55f) {
    _GroundImpactDust();
    // The strength grows from 0 at 0.55 s to 1 at 1 s and stays there. A fall of 0.775 s gives
    // 0.5, hence volume 0.725 and pitch 0.85: longer falls sound louder and deeper.
    const float a = std::min((_fall_time - 0.55f) / 0.45f, 1.f);
    const float volume = 0.45f + 0.55f * a, pitch = 1.1f - 0.5f * a;
    Gsfx(108, pitch, 1, volume);
    _LandingFootstep(volume, pitch);
    if (QM2::camera_control)
      QM2::camera_control->ActionShake(0.125f + 0.25f * a, 0.015625f + 0.046875f * a, 2, 0, true);
    if (QM2::juicer)
      QM2::juicer->J_ScaleSineWobble(_sprite_transform, 0.4f, 0.15f * a, 2, eng::Ease::Linear, nullptr, 0.f);
  } else if (below && _fall_time > 0.1f) {
    // Falls between 0.1 and 0.55 s get a footstep only, and shorter ones no sound, so small steps
    // in the ground stay quiet.
    _LandingFootstep(0.45f, 1.1f);
  }
  // Also cleared when the fall ended without ground, for example in a jump or a hover, so that
  // separate falls are not added together.
  _fall_time = 0.f;
}

void VizuLogicOne::_LandingFootstep(float volume, float pitch) {
  if (!_platbox) return;
  const eng::Vec2 foot = GL::M_FootstepFinder(_platbox->bounds(), 3, 2.f, 0.015f);
  GL::E_PlayFootstepSfx(foot, volume, pitch, 0.f, true, 1, true, 2.f);
}

// ---------------------------------------------------------------------------------------------
// The input stage

void VizuLogicOne::_NormalInput(bool in_reach) {
  ControlAdapter& c = *_control;
  VizuInteracter& probe = *QM2::vizu_interacter;
  const float now = Now();
  // An open wheel blocks talking and confirming below: the press is used up with no effect.
  const bool wheel_visible = QM2::thing_wheel && QM2::thing_wheel->IsVisible();

  // 1. Talking.
  if ((c.GRAB_PRESSED || c.ATTACK_PRESSED) && !in_reach && probe._a_interact_object) {
    if (wheel_visible) return;
    // Objects that are not NPCs fall through and are handled by the confirm step.
    if (probe._a_interact_object->CompareTag(GL::tag_npc)) {
      _InteractWithNpcOrInterestPt();
      return;
    }
  }

  // 2. Up: doors and pipes, or shaking off a hold. One press of up, however long it is held, is one
  // up press, whether the d-pad's (the up arrow) or the move axis's (W, the stick: its first pulse
  // or, let go before that, its short tap: a quick W at the desk is a press too).
  if (!PlayGuideManager::preventDoorOpen && (c.UpPressed() || (c.GRAB_PRESSED && !in_reach))) {
    const bool on_liftable = _mover2 && _mover2->collision_info.standing_on_liftable;
    if (!on_liftable && _RoutineIs(&VizuLogicOne::_STATE_Default) && probe._up_interact_object) {
      // A second press within 0.75 s is swallowed, so a door or pipe is not used twice in quick
      // succession.
      if (now - _prev_door_action_time < 0.75f) return;
      _prev_door_action_time = now;
      if (probe._up_interact_object->CompareTag(GL::tag_door)) {
        // Silenced first, so the press that opens the door is not read again this frame. The pipe
        // does the same inside _InteractPipeNode.
        c.SilenceAllInputsThisFrame();
        _InteractFunnelStart();
      } else if (probe._up_interact_object->CompareTag(GL::tag_pipe_UP_type)) {
        _InteractPipeNode(true);
      }
      // The press is spent even if the object is neither a door nor a pipe.
      return;
    }
    const bool paralyzed = _RoutineIs(&VizuLogicOne::_STATE_Paralyzed);
    const bool tied_up = _RoutineIs(&VizuLogicOne::_STATE_TiedUp);
    if (paralyzed || tied_up) {
      Gsfx(91, 1.f, 2);
      if (QM2::p_g)
        for (int i = 0; i < 2; ++i)
          QM2::p_g->GenerateCustomParticles(ParticleGenerator_C_PART::SPARK_DROPS, transform().position(), 0,
                                            {0, 0}, DIRECTION::UP, GL::cyan_color, false);
      if (tied_up && QM2::juicer)
        QM2::juicer->J_ShakeZero(_sprite_transform, 0.05f, 0.03125f, eng::Ease::Linear, nullptr);
      // Each press moves the state timer on: eight presses while tied up add 8 x 0.125 = 1 s to
      // the time that passes anyway.
      _wait_time += paralyzed ? 0.1f : 0.125f;
    }
  }

  // 3. Ladders.
  if (_LadderInput()) return;

  // 4. Confirm: points of interest, save points, pipes.
  if (c.CONFIRM_PRESSED && probe._a_interact_object) {
    if (wheel_visible) return;
    eng::Object* target = probe._a_interact_object;
    if (target->CompareTag(GL::tag_interest_pt) || target->CompareTag(GL::tag_save_pt))
      _InteractWithNpcOrInterestPt();
    else if (target->CompareTag(GL::tag_pipe_A_type))
      _InteractPipeNode(false);
    // Any object in place uses up the confirm, including one with none of these tags.
    return;
  }

  // 5. Jumps, drops and cancelling tools.
  if (c.JUMP_PRESSED && _JumpInput()) return;

  // 6. Grab: the rocket hover's press, setting a carried object down, grabbing.
  if (c.GRAB_PRESSED) {
    // A new press starts from a clean state; only a successful attempt arms the hover again.
    // Arming does not start it: step 7 counts the hold from the next frame.
    _discrete_rocket_press = false;
    if (DEBUG_CAN_HOVER && _AttemptFlyOutOfAir()) {
      _discrete_rocket_press = true;
      _rocket_buffer_time = 0.f;
      return;
    }
    if (_RoutineIs(&VizuLogicOne::_STATE_Carrying)) {
      // The first 0.25 s after a quick lift (timer still negative) ignore the press.
      if (_wait_time >= 0.f) _GoToState(VIZU_STATE::SET_LIFTABLE_DOWN_pt1, 0.f);
      // Leaves in both cases, so an ignored press does not turn into another action.
      return;
    }
    // In other routines the press goes on, and can still renew a hover in step 12.
    if (_RoutineIs(&VizuLogicOne::_STATE_Default)) {
      _GoToState(_PerformGrab() ? VIZU_STATE::GRAB : VIZU_STATE::GRAB_WHIFF, 0.f);
      return;
    }
  }

  // 7. The rocket hover starts after the grab button was held for 0.05 s in the air.
  if ((c.GRAB_HELD && _discrete_rocket_press) || openRocket) {
    // openRocket runs the same countdown without the button. At 0.02 s a frame the third frame
    // passes the limit with 0.06.
    _rocket_buffer_time += Dt();
    if (_rocket_buffer_time > 0.05f && DEBUG_CAN_HOVER && _AttemptFlyOutOfAir() && _EnoughStamina(true)) {
      _GoToState(VIZU_STATE::HOVERING, 0.f);
      return;
    }
  } else {
    // Letting go too early throws the counted time away, so the next hold has to last the full
    // 0.05 s.
    _discrete_rocket_press = false;
    openRocket = false;
    _rocket_buffer_time = 0.f;
  }

  // 8. Tool press: always the frame's last check.
  if (c.TOOL_PRESSED) {
    // A tool press takes back a hover that was requested but has not begun.
    openRocket = false;
    _ToolPress();
    return;
  }

  // 9. Alt-tool press: the other last check.
  if (c.ALT_TOOL_PRESSED) {
    // The tests stop at the first failure, so the lure is not spun without stamina, and stamina is
    // spent only if SpinLure reports success. The branch does not return: the slot's command
    // follows on the same press.
    if (_RoutineIs(&VizuLogicOne::_STATE_FishRodCast) && _EnoughStamina(true) && _fish_lure_logic &&
        _fish_lure_logic->SpinLure())
      _UseUpStamina(13.125f);
    if (!_OcarinaRoutine() && QM2::thing_wheel) QM2::thing_wheel->TIDAL_ParseAndPerformCommand(false);
    return;
  }

  // 10 and 11. Sprinting, rolling out of a crouch, the swimming dash.
  const bool stick = c.LEFT_RIGHT_AXIS != 0.f;
  const bool sprint_start =
      _RoutineIs(&VizuLogicOne::_STATE_Default) && !_WallInGalesWay(_FacingSign() > 0.f);
  // Tests the held button, not the press, so sprinting resumes as soon as the default routine is
  // back and the stick is tilted.
  if ((c.SPRINT_HELD || c.bSprintMode) && stick && sprint_start) {
    _StartSprint();
    return;
  }
  if (c.SPRINT_PRESSED && stick) {
    if (sprint_start) {
      _StartSprint();
      return;
    }
    if (_RoutineIs(&VizuLogicOne::_STATE_Ducking)) {
      if (!_EnoughStamina(true)) return;
      // Paid only once the check has passed; with too little stamina the press ends here.
      _UseUpStamina(10.5f);
      _GoToState(VIZU_STATE::ROLLING, 0.55f);
      return;
    }
    // The 0.2 threshold is the one the jump out of water uses in _JumpInput.
    if (_InWaterState() && _percent_above_water > 0.2f && !_RoutineIs(&VizuLogicOne::_STATE_WaterDash) &&
        !_RoutineIs(&VizuLogicOne::_STATE_Drowning)) {
      if (_EnoughStamina(true)) {
        _GoToState(VIZU_STATE::WATER_DASH, 0.f);
        _UseUpStamina(30.f);
      }
      return;
    }
  }

  // 12. Renewing the hover.
  if (c.GRAB_PRESSED && _RoutineIs(&VizuLogicOne::_STATE_Hovering)) {
    // Renewing needs 0.25 s in the present hover, which keeps rapid presses from restarting it
    // continually.
    if (_wait_time > 0.25f && _EnoughStamina(true)) {
      _GoToState(VIZU_STATE::HOVERING, 0.f);
      if (_anim) _anim->Play(_anim->currentState(), 0.f);
    }
    return;
  }

  // 13 and 14. Attacks.
  if (c.ATTACK_PRESSED && _AttackPress()) return;
  // Also reached when _AttackPress returned false, as it does for the default routine in the air,
  // where the charge is the only attack left.
  if (c.ATTACK_HELD && DEBUG_CAN_ATTACK && _RoutineIs(&VizuLogicOne::_STATE_Default) && _EnoughStamina(true))
    _GoToState(VIZU_STATE::ATK_HOLD_CHARGE, 0.f);
}

// Returns true when the hero was put on a ladder, which ends the frame's input. Up may come from
// the axis or from the touch stick.
bool VizuLogicOne::_LadderInput() {
  ControlAdapter& c = *_control;
  // Without a virtual controller the stick stays zero and the angle stays -1, outside the range
  // tested below, so the axis alone decides.
  eng::Vec2 s = c.vc ? c.vc->GetStickValue(Stick::Left) : eng::Vec2{};
  float angle = -1.f;
  if (s.x != 0.f || s.y != 0.f) {
    s = s.Normalized();
    angle = std::acos(std::clamp(s.x, -1.f, 1.f)) * GL::kRad2Deg;  // from (1, 0), 0 to 180
  }
  // The arc cosine cannot tell up from down, hence the test of s.y. A stick at (0.5, 0.5) gives 45
  // degrees and counts as up; (0.9, 0.1) gives about 6 and does not. The length was normalised
  // away, so a slight tilt is enough.
  const bool up = c.UP_DOWN_AXIS > 0.75f || (angle >= 30.f && angle <= 150.f && s.y > 0.f);
  if (!up) return false;
  const bool from_routine =
      _RoutineIs(&VizuLogicOne::_STATE_Default) || _RoutineIs(&VizuLogicOne::_STATE_InAir) ||
      _RoutineIs(&VizuLogicOne::_STATE_Sprinting) || _RoutineIs(&VizuLogicOne::_STATE_Leap) ||
      _RoutineIs(&VizuLogicOne::_STATE_Hovering);
  // For 0.15 s after jumping off, up is ignored here; otherwise a hero leaving with up still held
  // would be caught by the same ladder at once.
  if (!from_routine || Now() - _prev_ladder_jump_time <= 0.15f || !_platbox) return false;
  // The climbing routine's own test (no skin): a hero it would let go of again at once is not
  // taken on, so a ladder that moves onto the hero while up is held is climbed as a fixed one is.
  if (_LadderCorners({0.f, 0.f}) != 15) return false;
  const eng::Vec3 p = transform().position();
  eng::Collider2D* ladder = eng::Physics2D::OverlapPoint({p.x, p.y}, GL::mask_LADDER);
  if (!ladder) return false;
  // Null for a ladder that doesn't move. Assigning it on each grab also replaces the pointer to an
  // earlier ladder.
  my_ladder = ladder->object()->GetComponent<MovingLadderLogic>();
  if (my_ladder) my_ladder->AttachToLadder(&transform());
  openRocket = false;
  _GoToState(VIZU_STATE::ON_LADDER, 0.f);
  return true;
}

// Chooses by routine what the jump button does. True means the press is used up, false lets the
// later input steps run this frame. Cases that don't return go on to _JumpTail.
bool VizuLogicOne::_JumpInput() {
  ControlAdapter& c = *_control;
  const bool down_09 = c.UP_DOWN_AXIS <= -0.9f || c.CROUCH_HELD;
  auto face_by_stick = [&] {
    // Small tilts keep the present facing.
    if (std::fabs(c.LEFT_RIGHT_AXIS) > 0.09f) _Face(c.LEFT_RIGHT_AXIS > 0.f);
  };
  auto cancel_button_default = [&] { _SetCancelButton(false); };
  if (_RoutineIs(&VizuLogicOne::_STATE_Default) || _RoutineIs(&VizuLogicOne::_STATE_Sprinting)) {
    const eng::Vec2 a = _mover2 ? _mover2->VizuScanSlopeAngles() : eng::Vec2{};
    // Both scanned angles must be non-zero and one above 50: (55, 40) is too steep, (55, 0) is
    // not. A steep slope refuses the jump, because _JumpTail has no case for these two routines.
    const bool steep = std::max(a.x, a.y) > 50.f && _wait_time_alt >= 0.f && a.x != 0.f && a.y != 0.f;
    if (!steep) return _Jump(false);
  } else if (_RoutineIs(&VizuLogicOne::_STATE_ClimbingLadder)) {
    // Starts the 0.15 s during which _LadderInput will not take the hero back.
    _prev_ladder_jump_time = Now();
    const bool drop = c.DPAD_D_HELD || c.UP_DOWN_AXIS < -0.75f || c.CROUCH_HELD;
    face_by_stick();
    return _Jump(drop);
  } else if (_RoutineIs(&VizuLogicOne::_STATE_Skidding)) {
    if (!down_09) {
      face_by_stick();
      return _Jump(false);
    }
    // With down held the skid tries to drop through the ledge; if that fails there is no jump
    // instead.
    if (_mover2 && _mover2->PerformLedgeDrop(0.1f, false)) {
      _GroundImpactDust();
      _DropSfx();
      return true;
    }
  } else if (_InWaterState() && _percent_above_water > 0.2f) {
    // Drowning or lacking stamina uses up the press without a jump.
    if (_RoutineIs(&VizuLogicOne::_STATE_Drowning) || !_EnoughStamina(true)) return true;
    return _Jump(false);
  } else if (_RoutineIs(&VizuLogicOne::_STATE_SlingshotAiming)) {
    cancel_button_default();
    _MoveCancelations(true, false);
    _GoToState(VIZU_STATE::SLINGSHOT_JUST_FIRED, 0.f);
  } else if (_RoutineIs(&VizuLogicOne::_STATE_JavelinGetAndHold) ||
             _RoutineIs(&VizuLogicOne::_STATE_HoldAttackCharge)) {
    _MoveCancelations(true, true);
    _GoToState(VIZU_STATE::DEFAULT, 0.f);
  } else if (_RoutineIs(&VizuLogicOne::_STATE_CrossbowAiming)) {
    _MoveCancelations(true, true);
    // Angles from -90 to 90 point right, so cancelling while aiming at 120 leaves the hero facing
    // left.
    _Face(_crossbolt_angle >= -90.f && _crossbolt_angle <= 90.f);
    _GoToState(VIZU_STATE::DEFAULT, 0.f);
  } else if (_RoutineIs(&VizuLogicOne::_STATE_EatOrDrink)) {
    _MoveCancelations(true, true);
    _GoToState(VIZU_STATE::DEFAULT, 0.f);
    // Ends the frame here, whereas the cancels of the other tools go on to _JumpTail, which
    // returns false for the state they set, so later checks still run.
    return true;
  } else if (_RoutineIs(&VizuLogicOne::_STATE_FishRodCharge) ||
             _RoutineIs(&VizuLogicOne::_STATE_FishRodCast) ||
             _RoutineIs(&VizuLogicOne::_STATE_FishRodReeling)) {
    cancel_button_default();
    // The lure is sent away together with the rod; left alone it would remain out after the hero
    // is back in the default state.
    if (_fish_lure_logic) _fish_lure_logic->GoToState(FishLureLogic::LURE_STATE::FADE_TO_INACTIVE);
    _MoveCancelations(true, true);
    _GoToState(VIZU_STATE::DEFAULT, 0.f);
  } else if (_OcarinaRoutine()) {
    cancel_button_default();
    _MoveCancelations(true, false);
    _GoToState(VIZU_STATE::OCARINA_PUTAWAY, 0.f);
  } else if (_RoutineIs(&VizuLogicOne::_STATE_Sleeping)) {
    // Too early to wake: the press is swallowed.
    if (!_CanExitSleepingState()) return true;
    // Layout and map name are put right before the jump, as _Jump leaves the sleeping state.
    if (c.vc) c.vc->SetControllerLayout(ControllerLayout::InGame_B);
    if (QM2::map_name) QM2::map_name->FadeOutName();
    face_by_stick();
    return _Jump(false);
  }
  return _JumpTail();
}

// Sets the full jump speed first and lets the branches correct it. Water is tested before
// sprinting, and both before ladder_drop. Apart from the sprint leap, each ends in IN_AIR.
bool VizuLogicOne::_Jump(bool ladder_drop) {
  ControlAdapter& c = *_control;
  velocity.y = jump_velocity;
  if (!_RoutineIs(&VizuLogicOne::_STATE_Carrying) && c.vc)
    c.vc->SetConfirmButtonRequest(false, ConfirmButtonType::Grab);
  if (_InWaterState()) {
    // The caller has checked the stamina for a jump out of water.
    _UseUpStamina(14.f);
    Gsfx(143, Pitch(1.1f, 0.1f), 1);
    _GoToState(VIZU_STATE::IN_AIR, 0.f);
    // The start is 1 + 4.5 = 5.5 slower than on land. The 4.5 is momentum and fades within a
    // fraction of a second, so the hero leaves the water sluggishly and then picks up.
    momentum.y = -4.5f;
    velocity.y -= 1.f;
  } else if (_RoutineIs(&VizuLogicOne::_STATE_Sprinting)) {
    _UseUpStamina(10.5f);
    _EmitDustOrWaterParticle(0.f, -0.75f, DIRECTION::DOWN, 1, 0.f, 1);
    _EmitDustOrWaterParticle(0.f, -0.75f, DIRECTION::LEFT, -1, 0.f, 1);
    _EmitDustOrWaterParticle(0.f, -0.75f, DIRECTION::RIGHT, -1, 0.f, 1);
    Gsfx(18, Pitch(1.f, 0.1f), 1);
    if (QM2::sound_g)
      QM2::sound_g->PlayCommonSfx(166, transform().position(), 1.f, 0.f, Pitch(1.f, 0.05f), 0.f);
    _GoToState(VIZU_STATE::IN_AIR_LEAPING_STATE, 0.f);
  } else if (ladder_drop) {
    // Takes back the jump speed set above, so that the hero simply falls.
    velocity.y = 0.f;
    _DropSfx();
    _GoToState(VIZU_STATE::IN_AIR, 0.f);
  } else {
    Gsfx(18, Pitch(1.4f, 0.05f), 1);
    _GoToState(VIZU_STATE::IN_AIR, 0.f);
  }
  return true;
}

void VizuLogicOne::_DropSfx() { Gsfx(19, Pitch(1.f, 0.1f), 1); }

// The jump cases left over from _JumpInput. It looks at the routine again, since a cancel there
// may have changed it.
bool VizuLogicOne::_JumpTail() {
  ControlAdapter& c = *_control;
  const bool down_09 = c.UP_DOWN_AXIS <= -0.9f || c.CROUCH_HELD;
  auto ledge_drop = [this] { return _mover2 && _mover2->PerformLedgeDrop(0.1f, false); };
  if (_RoutineIs(&VizuLogicOne::_STATE_Carrying)) {
    // Carrying asks for a slightly deeper tilt, -0.95 against -0.9 elsewhere. A failed drop uses
    // up the press and does not become a jump.
    if (c.UP_DOWN_AXIS <= -0.95f || c.CROUCH_HELD) {
      if (ledge_drop())
        _DropSfx();
      else
        _FailLedgeDrop();
      return true;
    }
    // Jumps by itself because _Jump would lead to IN_AIR instead of the carrying state.
    velocity.y = jump_velocity;
    Gsfx(18, Pitch(1.4f, 0.05f), 1);
    _GoToState(VIZU_STATE::IN_AIR_CARRY, 0.f);
    return true;
  }
  if (_RoutineIs(&VizuLogicOne::_STATE_InAirCarry) && DEBUG_CAN_HOVER) {
    if (_EnoughStamina(true)) _GoToState(VIZU_STATE::HOVERING_CARRY, 0.f);
    return true;
  }
  if (_RoutineIs(&VizuLogicOne::_STATE_LampCranking)) {
    _GoToState(VIZU_STATE::LAMP_PUTAWAY, 0.f);
    return true;
  }
  // Ducking already means down; recovering from lag needs it held as well.
  if (_RoutineIs(&VizuLogicOne::_STATE_Ducking) ||
      (_RoutineIs(&VizuLogicOne::_STATE_LagRecovery) && down_09)) {
    if (ledge_drop()) {
      _DropSfx();
      return true;
    }
    _FailLedgeDrop();
    return false;
  }
  // ledge_drop must stay last in the condition: it carries out the drop, so it may only run when
  // the other tests have passed.
  if (_RoutineIs(&VizuLogicOne::_STATE_Rolling) && down_09 && ledge_drop()) {
    _GroundImpactDust();
    _DropSfx();
    return true;
  }
  return false;
}

void VizuLogicOne::_ToolPress() {
  // Throwing comes first, so a tool press with an object in the hands does not use the tool slot.
  if (_HoldingInCarryRoutine()) {
    _GoToState(VIZU_STATE::THROWING, 0.f);
  } else if (_RoutineIs(&VizuLogicOne::_STATE_SlingshotAiming)) {
    // the sling fires with the attack button
  } else if (_RoutineIs(&VizuLogicOne::_STATE_EatOrDrink)) {
    _SpeedUpEatingProcess();
  } else if (_RoutineIs(&VizuLogicOne::_STATE_LampCranking)) {
    _CrankLamp();
  } else if (!_OcarinaRoutine() && QM2::thing_wheel) {
    QM2::thing_wheel->TIDAL_ParseAndPerformCommand(true);  // the tool slot's action
  }
}

void VizuLogicOne::_StartSprint() {
  if (!_EnoughStamina(true)) return;
  _GoToState(VIZU_STATE::SPRINT_STATE, 0.f);
  Gsfx(179, Pitch(1.f, 0.1f), 0);
  // Stands in until the next move writes the real figure. The sprint routine runs before that
  // move, so its first run finds this value and not the one from standing still.
  old_effective_velocity = {1.f, 1.f};
}

// Returns true when the press is used up; false lets the held-attack check in _NormalInput follow.
bool VizuLogicOne::_AttackPress() {
  ControlAdapter& c = *_control;
  // Cleared even if no attack comes of the press.
  isDucking = false;
  auto confirm_and_grate_withdrawn = [&] {
    if (!c.vc) return;
    c.vc->SetConfirmButtonRequest(false, ConfirmButtonType::Grab);
    c.vc->SwapGrabType(false, GrabButtonType::Grate);
  };
  if (_HoldingInCarryRoutine()) {
    confirm_and_grate_withdrawn();
    _GoToState(VIZU_STATE::THROWING, 0.f);
    return true;
  }
  // Throwing, the sling, the lamp and eating are handled before the DEBUG_CAN_ATTACK test, so they
  // work without the right to attack.
  if (_RoutineIs(&VizuLogicOne::_STATE_SlingshotAiming)) {
    _ShootSlingRock();
    _GoToState(VIZU_STATE::SLINGSHOT_JUST_FIRED, 0.f);
    return true;
  }
  if (_RoutineIs(&VizuLogicOne::_STATE_LampCranking)) {
    _GoToState(VIZU_STATE::LAMP_PUTAWAY, 0.f);
    return true;
  }
  if (_RoutineIs(&VizuLogicOne::_STATE_EatOrDrink)) {
    _MoveCancelations(true, true);
    _GoToState(VIZU_STATE::DEFAULT, 0.f);
    return true;
  }
  const bool def = _RoutineIs(&VizuLogicOne::_STATE_Default), air = _RoutineIs(&VizuLogicOne::_STATE_InAir),
             hover = _RoutineIs(&VizuLogicOne::_STATE_Hovering),
             leap = _RoutineIs(&VizuLogicOne::_STATE_Leap),
             fwd = _RoutineIs(&VizuLogicOne::_STATE_AttackForward),
             sprint = _RoutineIs(&VizuLogicOne::_STATE_Sprinting);
  if (!DEBUG_CAN_ATTACK || !(def || air || hover || leap || fwd || sprint)) return false;
  // ACCESS_ATK_STAMINA skips the check altogether, so leaps, air and sprint attacks start at low
  // stamina too.
  auto stamina_rule = [&] { return ACCESS_ATK_STAMINA || _EnoughStamina(true); };
  const bool whirl = _stored_charge_atk && DEBUG_CAN_HARPY_WHIRL;
  if (fwd) {
    if (!_can_now_do_next_atk) {
      // Too early for the next blow: the press is remembered in this flag and used up. Once the
      // follow-up is allowed, a press goes straight to the charge state.
      _queued_up_next_atk_early = true;
      return true;
    }
    _GoToState(VIZU_STATE::ATK_HOLD_CHARGE, 0.f);
    return true;
  }
  if (leap) {
    if (!stamina_rule()) return true;
    _GoToState(whirl ? VIZU_STATE::ATK_HARPY_WHIRL : VIZU_STATE::ATK_LEAP_FAIR, 0.f);
    return true;
  }
  if (air || hover) {
    if (!stamina_rule()) return true;
    // Disarms a pending hover; otherwise the held grab button could finish its countdown and
    // replace the attack that starts here.
    _discrete_rocket_press = false;
    openRocket = false;
    _GoToState(whirl ? VIZU_STATE::ATK_HARPY_WHIRL : VIZU_STATE::ATK_FAIR, 0.f);
    return false;  // the held-attack check follows
  }
  if (sprint) {
    if (!stamina_rule()) return true;
    if (DEBUG_CAN_HEADBUTT) {
      _UseUpStamina(21.f);
      _GoToState(VIZU_STATE::ATK_HEADBUTT, 0.f);
    } else {
      _UseUpStamina(STAMINA_ATTACK_COST, ACCESS_ATK_STAMINA);
      _GoToState(VIZU_STATE::ATK_ONE, 0.55f);
    }
    return true;
  }
  // _STATE_Default
  if (!_mover2 || !_mover2->collision_info.below) return false;  // airborne: only a hold charge
  if (_stored_charge_atk) {
    if (!_EnoughStamina(true)) {
      // Without enough stamina the stored charge is lost and no ordinary blow takes its place.
      _stored_charge_atk = false;
      return true;
    }
    _UseUpStamina(26.25f);
    _GoToState(VIZU_STATE::ATK_CHARGED, 0.f);
    return true;
  }
  // A hero too tired for a normal blow begins a hold charge instead of doing nothing.
  if (ACCESS_TYPE_B_CHARGE || !_EnoughStamina(false)) {
    _GoToState(VIZU_STATE::ATK_HOLD_CHARGE, 0.f);
    return true;
  }
  _UseUpStamina(STAMINA_ATTACK_COST, ACCESS_ATK_STAMINA);
  _GoToState(VIZU_STATE::ATK_ONE, 0.f);
  return true;
}

void VizuLogicOne::_MapModeInput() {
  ControlAdapter& c = *_control;
  VizuInteracter& probe = *QM2::vizu_interacter;
  VizuStats& stats = probe.stats;
  if (c.CONFIRM_PRESSED && probe._up_interact_object && probe._up_interact_object->CompareTag(GL::tag_door)) {
    _InteractFunnelStart();
    return;
  }
  if (c.SPRINT_PRESSED && stats.stamina < STAMINA_ACTION_LIMIT) _EnoughStamina(true);  // its warning only
  if (c.ALT_TOOL_PRESSED && QM2::save_file && QM2::save_file->tool_hud_ID == 210) {
    // Less than 1 point missing counts as full, so 99.5 of 100 is refused. With hp at 1 it is
    // refused too, as the exchange costs health.
    if (std::fabs(stats.max_stamina - stats.stamina) >= 1.f && stats.hp != 1) {
      // The limit break: stamina for health.
      probe.Apply_TIDAL_effects("st,50", true);
      if (QM2::sound_g) QM2::sound_g->PlayCommonSfx(243, transform().position(), 1.f, 0.f, 1.3f, 0.f);
      _FlashSprite(GL::C_HexToColor("00ff00", 255), 0.5f, 1);
      _IncurLimitBreakCost();
    } else {
      _FlashSprite(GL::C_HexToColor("b7b6b6", 255), 0.5f, 2);
      Gsfx(115, 1.f, 2);
      // Full stamina is tested first, so a hero with hp 1 and a full bar sees the bar flash and
      // not the symbol.
      if (std::fabs(stats.max_stamina - stats.stamina) < 1.f) {
        if (QM2::hud_stamina) QM2::hud_stamina->J_FlashStaminaBar();
      } else {
        probe.DisplaySymbolAboveHead(DamageNumberLogic::SYMBOL::ZERO,
                                     DamageNumberLogic::DISPLAY_STYLE::VIZU_DAMAGE, true);
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Interactions

void VizuLogicOne::_InteractWithNpcOrInterestPt() {
  VizuInteracter& probe = *QM2::vizu_interacter;
  NpcLogic* npc = probe._a_interact_object ? probe._a_interact_object->GetComponent<NpcLogic>() : nullptr;
  // Cleared before the talk begins, so that code running later in the frame does not take the same
  // press for an answer. This happens even if the object has no NpcLogic.
  _control->CONFIRM_PRESSED = false;
  _control->MOUSE_CLICK = false;
  _control->ATTACK_PRESSED = false;
  if (!npc) return;
  // Stored before NpcInteract, so a state started by it already finds the NPC's x.
  _fire_location = npc->transform().position().x;
  npc->NpcInteract();
}

void VizuLogicOne::_InteractFunnelStart() {
  VizuInteracter& probe = *QM2::vizu_interacter;
  if (FunnelStart* door =
          probe._up_interact_object ? probe._up_interact_object->GetComponent<FunnelStart>() : nullptr)
    door->Interact();
  // Scanned anew after the door was used, since the object remembered until now may no longer be
  // the right one.
  probe.ScanForInteractSigns(nullptr);
  // Stops the rigid body so that no leftover speed carries the hero on.
  if (_rb) _rb->SetVelocity({0.f, 0.f});
}

void VizuLogicOne::_InteractPipeNode(bool up_pressed) {
  VizuInteracter& probe = *QM2::vizu_interacter;
  // The up press and the confirm press each have their own remembered object, so the caller must
  // say which one it was.
  eng::Object* o = up_pressed ? probe._up_interact_object : probe._a_interact_object;
  if (PipeNodeLogic* pipe = o ? o->GetComponent<PipeNodeLogic>() : nullptr) pipe->EntranceInteract();
  _control->SilenceAllInputsThisFrame();
}

// ---------------------------------------------------------------------------------------------
// Small helpers

bool VizuLogicOne::_OcarinaRoutine() const {
  return _RoutineIs(&VizuLogicOne::_STATE_OcarinaPlaying) || _RoutineIs(&VizuLogicOne::_STATE_OcarinaGet);
}

// Hovering is possible with empty hands as well, which is why the liftable mover must be enabled
// in addition to the routine.
bool VizuLogicOne::_HoldingInCarryRoutine() const {
  return _liftable_mover && _liftable_mover->enabled() &&
         (_RoutineIs(&VizuLogicOne::_STATE_Carrying) || _RoutineIs(&VizuLogicOne::_STATE_InAirCarry) ||
          _RoutineIs(&VizuLogicOne::_STATE_Hovering));
}
