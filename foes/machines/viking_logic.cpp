// The viking: set-up, states, the attack choice, the slash, the charge and its swing, hits and
// events.
#include "foes/machines/viking_logic.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Runs the viking as a state machine: _GoToState resets the timer and counter, applies the entry
// effects and picks the routine in StateFn that later steps run. Calm routines come from the
// shared Warrior template and lead into AGGRO_IDLE or ALERTED, whose routine draws a slash or a
// charge. Those states only start animations; the hitboxes go live when an animation event reaches
// _OnStringEvent. Hits taken and hits landed feed back into _GoToState, and _aggroed decides
// whether alerts and sneak damage apply.
constexpr FoeTraits kVikingTraits{.uses_mover = true, .uses_momentum = true, .sparkle_period = 25};
using VS = VikingLogic::VIKING_STATE;
using COA = VikingLogic::RECOMMENDED_COA;

}  // namespace

VikingLogic::VikingLogic() : CreatureFoe<VikingLogic>(kVikingTraits) {}

// The child named "Hitbox" becomes the standing slash; a child hitbox of another name becomes the
// running swing, the last one found winning. Renaming the child in the template would swap or lose
// an attack.
void VikingLogic::Awake() {
  FoeFrame::Awake();
  _velocity = {};
  for (Hitbox* h : gameObject()->GetComponentsInChildren<Hitbox>(true)) {
    h->SetLogicHolder(_transform);
    if (h->gameObject()->name() == "Hitbox")
      _hitbox = h;
    else
      _hitbox2 = h;
  }
}

// Gives each hitbox its own attack record, so Awake must have sorted the two before this runs.
void VikingLogic::Start() {
  _SetUpLayer(GL::num_layer_ENEMY, Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GHOST);
  _gravity = -38.f;
  _terminal_vy = -15.f;
  if (_platbox) _platbox->SetSize({1, 1.875f});
  _SetUpHurtbox(Hurtbox::HURTBOX_MATERIAL::HIDE, 1, {1.0625f, 1.9375f}, {-0.03125f, 0.03125f}, 2.f);
  _SetUpHitbox(_hitbox, "q1_viking_slash");
  _SetUpHitbox(_hitbox2, "q1_viking_slash2");
}

// ---- set-up ----

void VikingLogic::Initialize_Viking(const std::string& object_code, const std::string& defeated_GIS,
                                    const std::string& alerted_GIS, bool face_right,
                                    const std::string& instruction,
                                    const std::optional<std::string>& special_instruction,
                                    const std::string& sort_order) {
  _momentum_x = 0;
  _instruction = instruction;
  _shiny = special_instruction.has_value();
  _shiny_count = 0;
  W::SetUp(*this, object_code, defeated_GIS, alerted_GIS, face_right, sort_order);
  // Starts as if the last hit were long ago; ReceiveAttackResult sets it back to 0.
  _time_since_last_attack = 100;
  // Both blades are switched off so that no swing from an earlier use is live when the viking
  // appears.
  if (_hitbox) _hitbox->Deactivate(0);
  if (_hitbox2) _hitbox2->Deactivate(0);
  // Any other word idles: the viking raises no error for it.
  if (instruction == "cutscene")
    _GoToState(VS::CUTSCENE, 0);
  else if (instruction == "sentry")
    _GoToState(VS::SENTRY_IDLE, 0);
  else if (instruction == "GIS_SPAWNED")
    _GoToState(VS::GIS_SPAWNED, 0);
  else
    _GoToState(VS::IDLE, 0);
}

void VikingLogic::_RunStateFn() {
  _time_since_last_attack += eng::time().fixedDeltaTime;
  CreatureFoe<VikingLogic>::_RunStateFn();
}

// ---- states ----

void VikingLogic::_GoToState(VIKING_STATE new_state, float new_wait_time) {
  _wait_time = new_wait_time;
  _misc_counter = 0;
  if (_anim) _anim->SetSpeed(1);
  _state = new_state;
  switch (new_state) {
    case VS::CUTSCENE:
      _SetAnim(0);
      _velocity.x = 0;
      StateFn = nullptr;
      break;
    case VS::GIS_SPAWNED:
      _GoToState(VS::AGGRO_SLASH, new_wait_time);
      break;
    case VS::IDLE:
      _SetAnim(0);
      W::CalmEntry(*this);
      StateFn = &VikingLogic::_STATE_Idle;
      break;
    case VS::SENTRY_IDLE:
      _SetAnim(0);
      W::CalmEntry(*this);
      StateFn = &VikingLogic::_STATE_SentryIdle;
      break;
    case VS::PACE_FORWARD:
      W::PaceEntry(*this);
      StateFn = &VikingLogic::_STATE_Pace;
      break;
    case VS::JUMP_FORWARD:
      _SetAnim(3);
      _velocity = {5 * W::Dir(*this), 13, 0};
      StateFn = &VikingLogic::_STATE_JumpForward;
      break;
    case VS::JUMP_LAND_IDLE:
      _GoToState(VS::IDLE, new_wait_time);
      // Set after the nested call, because entering IDLE selects animation 0 and would replace the
      // landing animation.
      _SetAnim(4);
      break;
    case VS::ALERTED:
      _SetAnim(0);
      W::AlertedEntry(*this, true);
      StateFn = &VikingLogic::_STATE_AggroIdle;
      // The aggro-idle routine waits until the timer passes 0.5, so starting at -0.5 gives one
      // second before the first attack choice.
      _wait_time = -0.5f;
      break;
    case VS::HURTING:
      _SetAnim(5);
      // HurtEntry turns the viking by the sign of _velocity.x, so the knock-back must already be
      // in _velocity here; Stagger sees to that.
      W::HurtEntry(*this);
      StateFn = &VikingLogic::_STATE_Hurt;
      break;
    case VS::AGGRO_IDLE:
      _SetAnim(0);
      _velocity.x = 0;
      _aggroed = true;
      StateFn = &VikingLogic::_STATE_AggroIdle;
      break;
    case VS::AGGRO_SLASH:
      _SetAnim(2);
      _velocity.x = 0;
      _aggroed = true;
      W::FacePlayer(*this);
      _Sfx("raise_weapon", 1, 0.4f, 1);
      StateFn = &VikingLogic::_STATE_SlashAttacking;
      break;
    case VS::AGGRO_CHASE_ATK_1:
      _SetAnim(6);
      _velocity.x = 0;
      _aggroed = true;
      if (_anim) _anim->SetSpeed(2);
      W::FacePlayer(*this);
      _Sfx("viking_charge_step", 1, 0.5f, 1);
      if (QM2::juicer && _sprite)
        QM2::juicer->J_ColorLerp(_sprite, false, eng::Color::White(), GL::C_HexToColor("b7b6b6", 255), 0.5f,
                                 0, eng::Ease::Linear, nullptr, true, 1);
      StateFn = &VikingLogic::_STATE_AggroChase1;
      break;
    case VS::AGGRO_CHASE_ATK_2: {
      _SetAnim(6);
      _aggroed = true;
      const bool right = _ShouldChaseByGoingRight();
      _velocity.x = right ? 16.f : -16.f;
      _velocity.y = 4;
      _SetFlipped(!right);
      StateFn = &VikingLogic::_STATE_AggroChase2;
      break;
    }
    case VS::AGGRO_CHASE_ATK_3:
      _SetAnim(7);
      _aggroed = true;
      StateFn = &VikingLogic::_STATE_SlashAttacking;
      // Shares the slash routine, which ends above 2, so the running swing lasts at most one
      // second against two for the standing slash.
      _wait_time = 1;
      break;
    case VS::AGGRO_CHASE_ATK_STOP:
      _SetAnim(8);
      _CommonSfx(174, 1, 0.5f, _Pitch(1, 0.1f));
      StateFn = &VikingLogic::_STATE_AggroChaseStop;
      _wait_time = -1.75f;
      break;
    case VS::SUCCESSFUL_ATTACK:
      _aggroed = true;
      StateFn = &VikingLogic::_STATE_AggroIdle;
      // With the same 0.5 threshold this makes a pause of 2.5 seconds if nothing else changes the
      // state. No animation is set, so the swing plays on.
      _wait_time = -2;
      break;
  }
}

void VikingLogic::_STATE_JumpForward() {
  // The half second keeps ground contact at take-off from counting as the landing.
  W::Friction(*this);
  if (_wait_time > 0.5f && W::Grounded(*this)) _GoToState(VS::JUMP_LAND_IDLE, 0);
}

void VikingLogic::_STATE_AggroIdle() {
  W::Friction(*this);
  if (_wait_time > 0.5f) _ChooseNextAttack();
}

void VikingLogic::_STATE_SlashAttacking() {
  W::Friction(*this);
  // A time limit only: the "fight!" animation event can end the attack sooner.
  if (_wait_time > 2) _GoToState(VS::AGGRO_IDLE, 0);
}

// Within 3.5 the weights are slash 40 and charge 10, farther away the reverse. A player's bomb
// nearby adds 30 to the charge, so a close player with a bomb gives 40 to 40.
VikingLogic::AttackWeights VikingLogic::_AttackWeights() const {
  const bool near = _DistanceToPlayer2D() < 3.5f;
  AttackWeights w{near ? 40.f : 10.f, near ? 10.f : 40.f};
  if (W::BombNear(*this)) w.charge += 30;
  return w;
}

void VikingLogic::_ChooseNextAttack() {
  // GiveUp has already entered IDLE when it returns true, so going on would overwrite that state
  // with an attack.
  if (W::GiveUp(*this, _DistanceToPlayer2D() > 8, 6)) return;
  const AttackWeights w = _AttackWeights();
  const float r = _Random() * (w.slash + w.charge);
  // The charge takes the low end of the draw: with weights 40 and 10, r runs up to 50 and values
  // up to 10 charge, about one in five.
  _GoToState(r <= w.charge ? VS::AGGRO_CHASE_ATK_1 : VS::AGGRO_SLASH, 0);
}

// The threshold is 100 or 0, so a draw from 0 up to but not including 1 sends the charge toward
// the player's side.
bool VikingLogic::_ShouldChaseByGoingRight() const {
  const float threshold = _PlayerPosition().x > _Position().x ? 100.f : 0.f;
  return 100 * _Random() < threshold;
}

void VikingLogic::_STATE_AggroChase1() {
  const eng::Vec3 at = _Position();
  ++_misc_counter;
  // Dust alternates between the feet: left at count 5, right at count 9, which also restarts the
  // count.
  if (_misc_counter == 5) {
    W::FacePlayer(*this);
    W::Cloud(*this, {at.x - 0.25f, at.y - 1, 0}, DIRECTION::LEFT);
  } else if (_misc_counter >= 9) {
    W::FacePlayer(*this);
    W::Cloud(*this, {at.x + 0.25f, at.y - 1, 0}, DIRECTION::RIGHT);
    _misc_counter = 0;
  }
  if (_wait_time > 0.5f) _GoToState(VS::AGGRO_CHASE_ATK_2, 0);
}

void VikingLogic::_STATE_AggroChase2() {
  const float sign = _velocity.x < 0 ? -1.f : 1.f;
  // Speed closes 2.5% of its gap to 6 per step: 16 becomes 15.75, then about 15.51. The sign is
  // handled apart so that both directions slow alike, and the animation speed follows the result.
  _velocity.x = sign * std::lerp(std::fabs(_velocity.x), 6.f, 0.025f);
  if (_anim) _anim->SetSpeed(std::fabs(_velocity.x) / 6);
  const eng::Vec3 at = _Position();
  const float d = W::Dir(*this);
  // Looks from 0.25 to 2.75 ahead for the player or a liftable and swings at once; this is tested
  // on each step, unlike the checks below.
  if (eng::Physics2D::OverlapArea({at.x + 0.25f * d, at.y + 1.375f}, {at.x + 2.75f * d, at.y - 0.6125f},
                                  GL::mask_PLAYER_LIFTABLE)) {
    _GoToState(VS::AGGRO_CHASE_ATK_3, 0);
    return;
  }
  // Spreads three checks over a four-step cycle: counts 1, 2 and 3 each do one, and 4 sets the
  // counter back to 1. The increment comes before the checks, so the 0 written by a state change
  // is kept.
  const int c = _misc_counter++;
  if (c == 1) {
    const COA scan = _ScanEnvironment(FacesRight(), 1);
    // A wall gets the higher leap, 14 against 12 for a step. A chasm result is not acted on, so
    // the charge runs over edges.
    if (W::Grounded(*this) && (scan == COA::TURN_BACK_WALL || scan == COA::JUMP)) {
      _velocity.y = scan == COA::TURN_BACK_WALL ? 14.f : 12.f;
      W::Wobble(*this, 0.25f, 0.15f, 2);
    }
  } else if (c == 2) {
    const float px = _PlayerPosition().x;
    // The player is now behind, so the viking swings instead of running on.
    if (FacesRight() ? px < at.x : px > at.x) _GoToState(VS::AGGRO_CHASE_ATK_3, 0);
  } else if (c == 3) {
    if (_wait_time > 2) _GoToState(VS::AGGRO_CHASE_ATK_STOP, 0);
  } else {
    _misc_counter = 1;
  }
}

void VikingLogic::_STATE_AggroChaseStop() {
  if (_misc_counter == 0 || _misc_counter == 14 || _misc_counter == 28) {
    const eng::Vec3 at = _Position();
    W::Cloud(*this, {at.x, at.y - 1, 0}, FacesRight() ? DIRECTION::LEFT : DIRECTION::RIGHT);
  }
  // Counted before the shared routine, which may enter a new state and clear the counter.
  ++_misc_counter;
  _STATE_AggroIdle();
}

// ---- attacks ----

void VikingLogic::_StandingSlash() {
  _Sfx("viking_slash", 1, 0.4f, _Pitch(1, 0.05f));
  _AxeSwingSmokeEffects(false);
  const bool right = FacesRight();
  if (_hitbox) {
    // The angle is mirrored about the vertical for the facing, 30 or 150 degrees, and set before
    // the hitbox goes live.
    _hitbox->attack_stats.knock_back_angle = right ? 30.f : 150.f;
    _hitbox->Activate(0.1f, 0);
  }
  W::ClangIfInGround(*this, _hitbox);
  const eng::Vec3 at = _Position();
  // The gust's angle leans the opposite way to the slash's: 160 degrees facing right, where the
  // blade uses 30.
  W::Gust("q1_viking_wind", right ? 160.f : 20.f, {at.x, at.y - 0.5f, 0}, {2, 1});
}

void VikingLogic::_RunningSwing() {
  if (_hitbox2) {
    _hitbox2->attack_stats.knock_back_angle = FacesRight() ? 50.f : 130.f;
    _hitbox2->Activate(0.1f, 0);
  }
  _Sfx("viking_run_slash", 1, 0.5f, _Pitch(1, 0.1f));
  W::ClangIfInGround(*this, _hitbox2);
  _AxeSwingSmokeEffects(true);
}

void VikingLogic::_AxeSwingSmokeEffects(bool run_attack) {
  const eng::Vec3 at = _Position();
  const float d = W::Dir(*this);
  const DIRECTION back = d > 0 ? DIRECTION::LEFT : DIRECTION::RIGHT;
  const DIRECTION ahead = d > 0 ? DIRECTION::RIGHT : DIRECTION::LEFT;
  const float y = at.y - 0.625f;
  W::Cloud(*this, {at.x - 0.5f * d, y, 0}, back);
  if (!run_attack) {
    W::Cloud(*this, {at.x - 1.5f * d, y, 0}, back);
    return;
  }
  W::Cloud(*this, {at.x + 1.5f * d, y, 0}, ahead);
  W::Cloud(*this, {at.x + 3.5f * d, y, 0}, ahead);
}

// ---- events and hits ----

void VikingLogic::InformEvent(int event_id) {
  if (event_id == 0)
    W::Footstep(*this, _Pitch(1, 0.1f));
  else if (IsAlertEvent(event_id) && !_aggroed)
    _GoToState(VS::ALERTED, 0);
}

void VikingLogic::_OnStringEvent(const std::string& e) {
  if (e == "play_idle")
    _SetAnim(0);
  else if (e == "prepare_slash")
    W::ShakeAdvanced(*this, 0.3f, 0.03125f, 1);
  else if (e == "attack")
    _StandingSlash();
  else if (e == "chase_swing")
    _RunningSwing();
  else if (e == "fight!")
    _GoToState(VS::AGGRO_IDLE, 0);
  else
    throw std::invalid_argument("");
}

void VikingLogic::InformAttackResult(Hurtbox_AttackResult attack_result) {
  // Both attacks run the slash routine, so this one test covers them. The pause uses another
  // routine, so a second contact from the same swing does not restart it.
  if (W::HitThePlayer(attack_result) && _InState(&VikingLogic::_STATE_SlashAttacking))
    _GoToState(VS::SUCCESSFUL_ATTACK, 0);
}

bool VikingLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  // Must come before the alert: damage doubles only while _aggroed is false, so a first hit of 20
  // takes 40 of the 55 hit points.
  W::TakeDamage(*this, attack_result);
  _time_since_last_attack = 0;
  const eng::Vec2 kb = attack_result.knock_back;
  if (hp > 0) {
    // The alert reaches this viking too and moves an unaware one to ALERTED. A stagger then
    // replaces that with HURTING, while a flinch leaves it.
    W::SendOutAlerts(*this);
    // A knock-back of (4, 4) has length about 5.66, over the 5.5 threshold, and throws the viking
    // at (4, 8).
    if (W::Staggers(kb)) {
      _Sfx("viking_hurt", 1, 0.5f, _Pitch(1, 0.05f));
      W::Stagger(*this, kb, VS::HURTING);
    } else {
      W::Flinch(*this, kb);
    }
    return false;
  }
  if (!_DefeatGuard()) return false;
  _RecordDefeat();
  W::DefeatFx(*this);
  _Sfx("viking_defeat", 1, 0.5f, _Pitch(1, 0.05f));
  const bool right = kb.x > 0;
  _LeaveCarcass(-19, kb * (2.2f + 0.4f * _Random()), true, right, std::nullopt);
  // Loot falls only from a viking without an alert script.
  if (_alerted_GIS.empty()) _DropLoot("Q1_VIKING", true);
  const eng::Vec3 at = _Position();
  // A second piece flies back against the blow: a knock-back of (6, 2) throws it at (-6, 6), from
  // half a unit to the left.
  if (QM2::item_gen)
    QM2::item_gen->CreateCarcass(-7, {right ? at.x - 0.5f : at.x + 0.5f, at.y + 0.5f, 0}, {-kb.x, kb.y + 4},
                                 true, right, std::nullopt, std::nullopt);
  StateFn = nullptr;
  _Recycle();
  return true;
}
