// The troll: set-up, states, the move choice, the leap and its landing, the net, the club, hits,
// events, the bounce and the off-map exit.
#include "foes/machines/troll_logic.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "physics_combat/projectile_logic.h"

namespace {

// Drives one foe through a state machine: _GoToState does a state's entry work and stores its
// per-tick function in StateFn, and that function watches _wait_time, speed and ground contact to
// call _GoToState again. In a fight AGGRO_IDLE leads to _ChooseNextAttack, which draws a weighted
// move, and the moves lead back to AGGRO_IDLE. The net and the club blow are released by animation
// events through _OnStringEvent, while their state functions just wait for the time to run out.
// Hits, alerts and set-up cut in by calling _GoToState from outside that loop.
constexpr FoeTraits kTrollTraits{
    .uses_mover = true, .terminal_vy = TrollLogic::kTerminalVy, .uses_momentum = true};
using TS = TrollLogic::TROLL_STATE;
using COA = TrollLogic::RECOMMENDED_COA;
using PT = ProjectileLogic::PROJECTILE_TYPE;
using PM = ProjectileLogic::PROJECTILE_MOVE;

}  // namespace

TrollLogic::TrollLogic() : CreatureFoe<TrollLogic>(kTrollTraits) {}

void TrollLogic::Awake() {
  FoeFrame::Awake();
  _velocity = {};
  // A hitbox with a name other than "HitboxClub" is taken for the feet, and if there are several
  // the last one found is kept.
  for (Hitbox* h : gameObject()->GetComponentsInChildren<Hitbox>(true)) {
    h->SetLogicHolder(_transform);
    if (h->gameObject()->name() == "HitboxClub")
      _hitbox_club = h;
    else
      _hitbox_feet = h;
  }
  _hitbox = _hitbox_feet;
}

void TrollLogic::Start() {
  gameObject()->SetTag(GL::tag_enemy_wall);
  if (_mover2) _mover2->SetCollisionRule(Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_NO_LIFTABLE);
  // The leap's flight time rests on this gravity: see the 1.38 divisor in ATK_JUMP_2, which has to
  // change along with it.
  _gravity = -38.f;
  _terminal_vy = kTerminalVy;
  _SetUpHitbox(_hitbox_club, "q1_troll_smash");
  _SetUpHitbox(_hitbox_feet, "q1_troll_stomp");
}

// ---- set-up ----

TrollLogic* TrollLogic::Initialize_Troll(const std::string& object_code,
                                         const std::optional<std::string>& defeated_GIS,
                                         const std::string& alerted_GIS, bool face_right,
                                         const std::string& instruction) {
  // A pooled troll forgets the bar of its last life: that bar may be another foe's by now.
  _my_health_bar.Forget();
  _instruction = instruction;
  _defeat_script = defeated_GIS;
  _momentum_x = 0;
  _pointless_acts_num = 0;
  _can_lose_aggro = false;
  W::SetUp(*this, object_code, defeated_GIS.value_or(""), alerted_GIS, face_right,
           GL::M_CreateSortOrder_AnyLayer60s("game_objects"));
  // Read after SetUp, so the bar's full length is the hp this life starts with.
  max_hp = hp;
  // A pooled troll may have been recycled in mid-attack, so both boxes start each life switched
  // off.
  if (_hitbox_club) _hitbox_club->Deactivate(0);
  if (_hitbox_feet) _hitbox_feet->Deactivate(0);
  // The words are split at commas without trimming, so a space after a comma or a trailing comma
  // makes an unknown word and throws. "can_lose_aggro,sentry" sets the flag, then enters SENTRY;
  // of two sentry words the later one wins. With no state word the troll starts in IDLE.
  bool state_chosen = false;
  if (!instruction.empty()) {
    size_t start = 0;
    while (start <= instruction.size()) {
      const size_t comma = instruction.find(',', start);
      const std::string word =
          instruction.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      if (word == "can_lose_aggro") {
        _can_lose_aggro = true;
      } else if (word == "sentry") {
        _GoToState(TS::SENTRY, 0);
        state_chosen = true;
      } else if (word == "sentry_alt") {
        _GoToState(TS::SENTRY_ALT, 0);
        state_chosen = true;
      } else {
        throw std::invalid_argument(kUnknownInstruction + instruction);
      }
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  if (!state_chosen) _GoToState(TS::IDLE, 0);
  return this;
}

void TrollLogic::AdditionalGISInit(int life_bar_num) {
  // The bar number counts from 1, and 0 means no bar. Call this after Initialize_Troll, which
  // forgets the bar and sets the max_hp divided by here.
  if (life_bar_num != 0)
    _my_health_bar.Show(life_bar_num - 1, "ff0000", static_cast<float>(hp) / static_cast<float>(max_hp),
                        false, false);
  _GoToState(TS::DROP_IN_FIGHT, 0);
  // Clears a stale ground contact, which could otherwise let the drop count as landed before the
  // troll has fallen.
  if (_mover2) _mover2->collision_info.below = false;
}

// ---- senses ----

bool TrollLogic::_SpotPlayer(float view_distance, bool reverse_direction, bool require_line_of_sight) const {
  // Calm, the full sight test applies. Once aggroed, require_line_of_sight is ignored and a plain
  // box 2 high is tested against another mask, so a fighting troll can react to what a calm one
  // would not.
  if (!_aggroed) return W::SpotPlayer(*this, view_distance, reverse_direction, require_line_of_sight);
  return GL::E_SightBox(_Position(), {view_distance, 2}, W::Look(*this, reverse_direction),
                        GL::mask_PLAYER_LIFTABLE) != nullptr;
}

bool TrollLogic::_PlayerInFront(float view_distance) const {
  return _SightBox(_Position(), {view_distance, 2}, W::Look(*this, false)) != nullptr;
}

// ---- states ----

void TrollLogic::_CalmEntry() {
  // Dropping _aggroed lets InformEvent alert the troll again, and clearing the count gives the
  // next fight its full patience.
  _aggroed = false;
  _pointless_acts_num = 0;
  _velocity.x = 0;
  _SetAnim(0);
}

void TrollLogic::_GoToState(TROLL_STATE new_state, float new_wait_time) {
  // Timer, counters and animation speed are reset before the range check, so an out-of-range state
  // restarts the current state's clock but leaves _state and StateFn alone.
  _wait_time = new_wait_time;
  _misc_counter = _misc_counter2 = 0;
  if (_anim) _anim->SetSpeed(1);
  if (static_cast<int>(new_state) > 17 || static_cast<int>(new_state) < 0) return;
  _state = new_state;
  const eng::Vec3 at = _Position();
  switch (new_state) {
    case TS::KNIGHT_SPAWNING_IN:
      break;
    case TS::SENTRY:
      _CalmEntry();
      StateFn = &TrollLogic::_STATE_Sentry;
      break;
    case TS::SENTRY_ALT:
      _CalmEntry();
      StateFn = &TrollLogic::_STATE_SentryAlt;
      break;
    case TS::HURT_STAGGER:
      _SetAnim(9);
      _Sfx("troll_hurt", 1, 0.4f, _Pitch(1, 0.1f));
      StateFn = &TrollLogic::_STATE_Hurt;
      break;
    case TS::IDLE:
      _CalmEntry();
      StateFn = &TrollLogic::_STATE_Idle;
      break;
    case TS::PACE_FORWARD:
      W::PaceEntry(*this);
      StateFn = &TrollLogic::_STATE_Pace;
      break;
    case TS::PREP_JUMP:
      _SetAnim(2);
      _velocity.x = 0;
      StateFn = &TrollLogic::_STATE_JumpPrep;
      break;
    case TS::JUMP_UP:
      W::Wobble(*this, 0.5f, 0.1f, 2);
      W::Footstep(*this, 1.2f);
      // Under gravity -38 a rise of 13 lasts about 0.68 s back to the same height, so the hop
      // covers about 3.4 units at speed 5.
      _velocity = {5 * W::Dir(*this), 13, 0};
      StateFn = &TrollLogic::_STATE_JumpUp;
      break;
    case TS::JUMP_LAND_IDLE:
      // The nested call makes _state AGGRO_IDLE or IDLE, so the troll never stays in
      // JUMP_LAND_IDLE. The landing pose is set afterwards because the nested entry picks its own
      // animation.
      _GoToState(_aggroed ? TS::AGGRO_IDLE : TS::IDLE, new_wait_time);
      W::Footstep(*this, 0.9f);
      _SetAnim(4);
      break;
    case TS::AGGRO_IDLE:
      W::EnterAggroIdle(*this, 0, &TrollLogic::_STATE_AggroIdle);
      break;
    case TS::AGGRO_WALK:
      _SetAnim(1);
      if (_anim) _anim->SetSpeed(2);
      W::FacePlayer(*this);
      _velocity.x = 5 * W::Dir(*this);
      // A random start staggers the first check of _STATE_AggroPace: from 4, the count reaches 7
      // on the third tick.
      _misc_counter = eng::engine().random().Range(0, 7);
      StateFn = &TrollLogic::_STATE_AggroPace;
      break;
    case TS::DROP_IN_FIGHT:
      _SetAnim(3);
      W::FacePlayer(*this);
      _velocity = {};
      // Shares the leap's falling function, so a drop-in lands with the same stomp, debris and
      // shake as a jump attack.
      StateFn = &TrollLogic::_STATE_JumpAtk2;
      break;
    case TS::ATK_JUMP_1:
      _SetAnim(5);
      _Sfx("troll_growl3", 1, 0.4f, _Pitch(1, 0.1f));
      W::FacePlayer(*this);
      _velocity.x = 0;
      W::Shake(*this, 1, 0.03125f);
      StateFn = &TrollLogic::_STATE_JumpAtk1;
      break;
    case TS::ATK_JUMP_2:
      _SetAnim(6);
      W::FacePlayer(*this);
      _Sfx("heavy_jump", 1, 0.4f, 0.9f);
      W::Wobble(*this, 0.5f, 0.2f, 2);
      if (QM2::camera_control) QM2::camera_control->ActionKick({0, 0.25f}, 0.75f);
      _velocity.y = 26;
      // A jump of 26 against gravity -38 is back at its starting height after 2 * 26 / 38 = 1.37
      // s, so this speed lands about where the player stands now. A player 10 away gives 7.2;
      // beyond about 17.9 the cap of 13 makes the leap fall short.
      _velocity.x = std::clamp((_PlayerPosition().x - at.x) / 1.38f, -13.f, 13.f);
      StateFn = &TrollLogic::_STATE_JumpAtk2;
      break;
    case TS::ATK_JUMP_3:
      _SetAnim(4);
      _Landing();
      StateFn = &TrollLogic::_STATE_JumpAtk3;
      break;
    case TS::ATK_THROW:
      _SetAnim(7);
      _velocity.x = 0;
      _aggroed = true;
      W::FacePlayer(*this);
      _Sfx("troll_growl1", 1, 0.4f, _Pitch(1, 0.1f));
      StateFn = &TrollLogic::_STATE_ThrowAtk1;
      break;
    case TS::ATK_CLUB:
      _SetAnim(8);
      _velocity.x = 0;
      _aggroed = true;
      W::FacePlayer(*this);
      _Sfx("troll_growl2", 1, 0.4f, _Pitch(1, 0.1f));
      _Sfx("raise_weapon", 1, 0.4f, 0.7f);
      StateFn = &TrollLogic::_STATE_ClubAtk1;
      break;
    case TS::ALERTED:
      W::AlertedEntry(*this, false);
      _SetAnim(0);
      _velocity.x = 0;
      _Sfx("troll_alert", 1, 0.5f, _Pitch(1, 0.1f));
      StateFn = &TrollLogic::_STATE_AggroIdle;
      // Overrides new_wait_time. _STATE_AggroIdle acts above 0.5, so starting at -0.5 gives a full
      // second between the alert and the first move.
      _wait_time = -0.5f;
      break;
  }
}

void TrollLogic::_STATE_SentryAlt() {
  // When the look reports true the turn is skipped, so SentryTurn cannot override what the look
  // has begun.
  if (W::SentryLook(*this, 10, false, 12)) return;
  W::SentryTurn(*this, TS::SENTRY_ALT);
}

void TrollLogic::_STATE_JumpPrep() {
  W::Friction(*this);
  if (_wait_time > 0.5f) _GoToState(TS::JUMP_UP, 0);
}

void TrollLogic::_STATE_JumpUp() {
  // _misc_counter makes the switch to the falling pose happen once, at the first tick of descent.
  if (_misc_counter == 0 && _velocity.y < 0) {
    _misc_counter = 1;
    _SetAnim(3);
  }
  // The half second keeps the ground contact of the take-off from being read as the landing.
  if (_wait_time > 0.5f && W::Grounded(*this)) _GoToState(TS::JUMP_LAND_IDLE, 0);
}

void TrollLogic::_STATE_AggroIdle() {
  W::Friction(*this);
  if (_wait_time > 0.5f) _ChooseNextAttack();
}

TrollLogic::AttackWeights TrollLogic::_AttackWeights() const {
  // Here a is the player spotted within 2.5, b the player in front within 9, and c the tied-up
  // status. Distance favours jump and net, and the last move drawn is halved. Example: tied,
  // close, last move the net: walk 160, jump 200, net 50, club 420, so the club has 420 of 830,
  // about half.
  const bool a = _SpotPlayer(2.5f, false, true);
  const bool b = _PlayerInFront(9);
  const bool c = QM2::vizu_script && QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_TIED_UP);
  AttackWeights w;
  w.walk = _prev_move == TS::AGGRO_WALK ? 80.f : 160.f;
  w.jump = (c ? 200.f : 100.f) + (b ? 0.f : 100.f);
  if (_prev_move == TS::ATK_JUMP_1) w.jump /= 2;
  w.net = b ? 100.f : 200.f;
  if (_prev_move == TS::ATK_THROW) w.net /= 2;
  w.club = a && c ? 420.f : 220.f;
  if (_prev_move == TS::ATK_CLUB) w.club /= 2;
  return w;
}

void TrollLogic::_ChooseNextAttack() {
  if (_can_lose_aggro) {
    // The count goes up for a choice made beyond 15 and down for a nearer one, so the far choices
    // need not be consecutive: four far, one near and two far run 4, 3, 4, 5 and the troll gives
    // up. Without _can_lose_aggro it fights on.
    if (_DistanceToPlayer2D() > 15) {
      if (++_pointless_acts_num >= 5) {
        _aggroed = false;
        _GoToState(TS::IDLE, 0);
        return;
      }
    } else {
      _pointless_acts_num = std::max(0, _pointless_acts_num - 1);
    }
  }
  const AttackWeights w = _AttackWeights();
  const float r = _Random() * (w.walk + w.jump + w.net + w.club);
  // The order must match the weights passed to PickWeighted, since the index it returns selects
  // the move here.
  static constexpr TROLL_STATE kMoves[] = {TS::AGGRO_WALK, TS::ATK_JUMP_1, TS::ATK_THROW, TS::ATK_CLUB};
  _prev_move = kMoves[PickWeighted({w.walk, w.jump, w.net, w.club}, r, true)];
  _GoToState(_prev_move, 0);
}

void TrollLogic::_STATE_AggroPace() {
  // The sight and terrain checks run on every seventh tick only; between them the troll just keeps
  // walking.
  if (++_misc_counter < 7) return;
  _misc_counter = 0;
  if (_SpotPlayer(2.5f, false, true)) {
    // This blow cuts the walk short without touching _prev_move, so the next draw halves the walk
    // and not the club.
    _GoToState(TS::ATK_CLUB, 0);
    return;
  }
  const COA scan = _ScanEnvironment(FacesRight(), 1.5f);
  if (scan == COA::TURN_BACK_WALL || scan == COA::TURN_BACK_CHASM) {
    W::FacePlayer(*this);
    _GoToState(TS::AGGRO_IDLE, 0);
  } else if (scan == COA::JUMP) {
    _GoToState(TS::PREP_JUMP, 0);
  } else if (_wait_time > 2.5f) {
    _GoToState(TS::AGGRO_IDLE, 0);
  }
}

void TrollLogic::_STATE_JumpAtk1() {
  W::Friction(*this);
  if (_wait_time > 1) _GoToState(TS::ATK_JUMP_2, 0);
}

void TrollLogic::_STATE_JumpAtk2() {
  if (_misc_counter == 0 && _velocity.y < 0) {
    _misc_counter = 1;
    _SetAnim(3);
    // The feet hit only from the start of the descent, not on the way up; _Landing switches them
    // off again.
    if (_hitbox_feet) _hitbox_feet->Activate(3, 0);
  }
  if (W::Grounded(*this)) _GoToState(TS::ATK_JUMP_3, 0);
}

void TrollLogic::_STATE_JumpAtk3() {
  if (_wait_time > 0.5f) _GoToState(TS::AGGRO_IDLE, 0);
}

void TrollLogic::_STATE_ThrowAtk1() {
  W::Friction(*this);
  // This only ends the state. The net itself leaves on the "net_throw" event, so the time has to
  // cover the animation up to that point.
  if (_wait_time > 2.375f) _GoToState(TS::AGGRO_IDLE, 0);
}

void TrollLogic::_STATE_ClubAtk1() {
  W::Friction(*this);
  if (_wait_time > 1.875f) _GoToState(TS::AGGRO_IDLE, 0);
}

// ---- attacks ----

void TrollLogic::_Landing() {
  _velocity.x = 0;
  // The stomp box goes off at touchdown; the short-lived borrowed hitbox below takes over for the
  // landing blast.
  if (_hitbox_feet) _hitbox_feet->Deactivate(0);
  _Sfx("heavy_stomp", 1, 0.6f, 0.8f);
  if (QM2::camera_control) QM2::camera_control->ActionShake(0.25f, 0.0625f, 2, 0, false);
  const eng::Vec3 at = _Position();
  _Particles(C_PART::Q1_CLOUD, {at.x, at.y - 1.5f, 0}, 2, {1, 1}, DIRECTION::UP, std::nullopt);
  W::Cloud(*this, {at.x - 1.25f, at.y - 0.875f, 0}, DIRECTION::LEFT, "8c6239");
  W::Cloud(*this, {at.x + 1.25f, at.y - 0.875f, 0}, DIRECTION::RIGHT, "8c6239");
  // Rocks need ground within 2 straight below the centre, so a landing with only the edge of the
  // body supported throws none. Otherwise the two calls send four rocks, two to each side.
  if (eng::Physics2D::Linecast({at.x, at.y}, {at.x, at.y - 2}, GL::mask_GROUND)) {
    _Particles(C_PART::COLOR_BITS, at, 3, {1, 1}, DIRECTION::UP, "7f5c44");
    _DebrisAttack(true);
    _DebrisAttack(false);
  }
  if (QM2::item_gen)
    QM2::item_gen->BorrowHitbox(0.1f, false, {at.x, at.y - 1, 0}, {2, 2}, _AttackRecord("q1_boar_wind"),
                                nullptr, Hitbox_TEAM_ORIENTATION::ENEMY, 0);
}

void TrollLogic::_DebrisAttack(bool fling_debris_high) {
  if (!QM2::item_gen) return;
  const eng::Vec3 at = _Position();
  for (float side : {-1.f, 1.f}) {
    // Despite the parameter's name, true gives the fast flat throw (15 across, 3 up) and false the
    // slow steep one (5 across, 10 up).
    const eng::Vec2 v = fling_debris_high ? eng::Vec2{15 * side, 3} : eng::Vec2{5 * side, 10};
    QM2::item_gen->SummonProjectile({at.x + 1.25f * side, at.y - 0.25f, 0})
        ->SetProjectileType(PT::Q1_TROLL_ROCK, nullptr)
        ->SetMovement(PM::GRAVITY_THROWN, v, v.x > 0 ? 70.f : 110.f, 0, -20, true, side < 0 ? 15.f : -15.f,
                      0);
  }
}

void TrollLogic::_ThrowNet() {
  _Sfx("troll_throw", 1, 0.5f, _Pitch(1, 0.1f));
  if (!QM2::item_gen) return;
  const eng::Vec3 at = _Position();
  const eng::Vec3 from{at.x + 2 * W::Dir(*this), at.y + 1, 0};
  // The gravity of -30 must equal the one given to SetMovement below, or the net leaves the
  // computed arc.
  eng::Vec2 v = GL::M_CalculateProjectileArcVelocity(from, _PlayerPosition(), 20, -30);
  const float length = v.Length();
  // Capping scales both parts and so keeps the direction: (18, 24), length 30, becomes (15, 20). A
  // net at the cap falls short of a distant player.
  if (length > 25) v = v * (25 / length);
  const bool right = v.x > 0;
  QM2::item_gen->SummonProjectile(from)
      ->SetProjectileType(PT::Q1_TROLL_NET, nullptr)
      ->SetMovement(PM::GRAVITY_THROWN, v, right ? 70.f : 110.f, 180, -30, right, right ? -21.f : 21.f, 0);
}

void TrollLogic::_ClubSwing() {
  _Sfx("q1_fat_swing", 1, 0.4f, _Pitch(1, 0.05f));
  const bool right = FacesRight();
  if (_hitbox_club) {
    // Set before Activate so that the blow already carries the angle for the current facing: up
    // and forward on either side.
    _hitbox_club->attack_stats.knock_back_angle = right ? 30.f : 150.f;
    _hitbox_club->Activate(0.1f, 0);
    const eng::Vec3 club = _hitbox_club->transform().position();
    // Ground effects and rocks come only if the club's centre is inside ground at this moment; a
    // swing through open air makes just the dust and the gust.
    if (eng::Physics2D::OverlapPoint({club.x, club.y}, GL::mask_GROUND)) {
      if (QM2::camera_control) QM2::camera_control->ActionKick({0, 0.25f}, 0.75f);
      _Particles(C_PART::Q1_CLOUD, club, 2, {1, 1}, DIRECTION::UP, std::nullopt);
      _Sfx("troll_smash", 1, 0.5f, _Pitch(1, 0.1f));
      _Particles(C_PART::COLOR_BITS, club, 3, {1, 1}, DIRECTION::UP, "7f5c44");
      _Particles(C_PART::SPARK_RAYS, club, 1, {0, 0}, DIRECTION::UP, GL::orange_color);
      // Not bound to the room: the rocks fly even when the troll is defeated in between. Bound to
      // the troll's object, so they never come after it is gone.
      eng::engine().tweens().DelayedCall(
          0.1f, [this] { _SwingDebrisAtk(); }, gameObject());
    }
  }
  const eng::Vec3 at = _Position();
  const float d = W::Dir(*this);
  const DIRECTION away = right ? DIRECTION::LEFT : DIRECTION::RIGHT;
  W::Cloud(*this, {at.x - 0.5f * d, at.y - 0.625f, 0}, away);
  W::Cloud(*this, {at.x - 1.5f * d, at.y - 0.625f, 0}, away);
  // The gust's angle mirrors the club's: facing right it is 150, up and back over the troll, where
  // the club knocks at 30.
  W::Gust("q1_viking_wind", right ? 150.f : 30.f, {at.x, at.y - 0.5f, 0}, {2, 1});
}

void TrollLogic::_SwingDebrisAtk() {
  if (!QM2::item_gen || !_hitbox_club) return;
  // Runs 0.1 s after the swing, so club position and facing are read anew and may differ from
  // those at the blow.
  eng::Vec3 from = _hitbox_club->transform().position();
  from.y += 0.5f;
  const bool right = FacesRight();
  for (int i = 0; i < 3; ++i) {
    const float u1 = _Random(), u2 = _Random();
    // The three rocks are spread around 10, 5 and 0 in the facing direction, each up to 3 off, so
    // the last may fly backwards. Upward speed lies between 6 and 14.
    const float vx = 6 * u1 - 3 + (right ? 10.f - 5.f * i : 5.f * i - 10.f);
    const float vy = 8 * u2 - 4 + 10;
    QM2::item_gen->SummonProjectile(from)
        ->SetProjectileType(PT::Q1_TROLL_ROCK, nullptr)
        ->SetMovement(PM::GRAVITY_THROWN, {vx, vy}, vx > 0 ? 70.f : 110.f, 360 * _Random(), -20, true,
                      vx > 0 ? -15.f : 15.f, 0);
  }
}

// ---- events, hits, bounce, exit ----

void TrollLogic::InformEvent(int event_id) {
  if (event_id == 0 || event_id == 1) {
    W::Footstep(*this, _Pitch(1, 0.1f));
    if (event_id == 1) {
      const eng::Vec3 at = _Position();
      W::Cloud(*this, {at.x, at.y - 0.625f, 0}, DIRECTION::RIGHT);
    }
  } else if (IsAlertEvent(event_id) && hp > 0 && !_aggroed) {
    _GoToState(TS::ALERTED, 0);
  }
}

void TrollLogic::_OnStringEvent(const std::string& e) {
  if (e == "play_idle") {
    // An aggroed troll ignores this, so the event cannot wipe out an attack's pose.
    if (!_aggroed) _SetAnim(0);
  } else if (e == "face_player") {
    W::FacePlayer(*this);
  } else if (e == "shake_b4_swing") {
    W::Shake(*this, 0.35f, 0.03125f);
  } else if (e == "swing_atk") {
    _ClubSwing();
  } else if (e == "throw_shake") {
    W::FacePlayer(*this);
    W::Shake(*this, 0.65f, 0.03125f);
  } else if (e == "net_throw") {
    // Turns once more at the moment of release, because _ThrowNet places the net 2 ahead of the
    // facing.
    W::FacePlayer(*this);
    _ThrowNet();
  } else {
    throw std::invalid_argument(kUnknownEvent + e);
  }
}

VIZU_JUMP_RXN TrollLogic::ReceiveGalesJump(eng::Transform* bouncer_transform, eng::Vec3& velocity) {
  // The bouncer is thrown to the side it is already on; a null transform counts as left. Only the
  // caller's velocity changes, with z kept, and the troll itself merely wobbles.
  const bool right = bouncer_transform && bouncer_transform->position().x > _Position().x;
  velocity = {right ? 4.f : -4.f, 7, velocity.z};
  _Sfx("q1_puki_bounce", 1, 0.5f, 1);
  W::Wobble(*this, 0.25f, 0.075f, 2);
  return VIZU_JUMP_RXN::BOUNCE_REPELLED;
}

bool TrollLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  const int d = W::TakeDamage(*this, attack_result);
  const eng::Vec2 kb = attack_result.knock_back;
  if (hp > 0) {
    _my_health_bar.Update(hp, max_hp, true);
    W::SendOutAlerts(*this);
    if (kb.Length() >= kValues.stagger_threshold) {
      W::Wobble(*this, 0.175f, 0.3f, 2);
      _Particles(C_PART::COLOR_BITS_XSMALL, _Position(), 2, {1, 1}, DIRECTION::UP, "6dcff6");
      // A stagger needs both a strong knock-back and more than 27 damage: a strong hit of 27 only
      // wobbles the troll, while 28 interrupts its move.
      if (d > 27) {
        _velocity.y = kb.y;
        _GoToState(TS::HURT_STAGGER, 0);
      }
    } else {
      W::Wobble(*this, 0.075f, 0.15f, 2);
    }
    // Sideways knock-back goes through the momentum for every hit survived, staggering or not, so
    // it adds to the walk or leap speed instead of replacing it.
    _momentum_x = kb.x;
    return false;
  }
  _my_health_bar.Exit();
  // When the guard refuses, record, loot and carcass are skipped, so one defeat is not paid out
  // twice.
  if (!_DefeatGuard()) return false;
  if (_hitbox_club) _hitbox_club->Deactivate(0);
  if (_hitbox_feet) _hitbox_feet->Deactivate(0);
  _RecordDefeat();
  W::DefeatFx(*this);
  _Sfx("troll_defeat", 1, 0.5f, _Pitch(1, 0.05f));
  // A troll with a defeat script drops no loot of its own.
  if (!_defeat_script) _DropLoot("Q1_TROLL", true);
  _LeaveCarcass(-67, kb, true, kb.x > 0, std::nullopt);
  // Cleared before recycling so that no state function is left to run on a defeated troll.
  StateFn = nullptr;
  _Recycle();
  return true;
}

void TrollLogic::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other || other->gameObject()->layer() != GL::num_layer_AIZone) return;
  const AIZone* zone = other->gameObject()->GetComponent<AIZone>();
  if (!zone || zone->message != "off_map") return;
  // The bar is dismissed here, after the zone and its message are confirmed, because this exit
  // bypasses the defeat path that would otherwise remove it.
  _my_health_bar.Exit();
  W::OffMap(*this, other);
}
