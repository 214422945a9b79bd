// The wendigo: set-up, facing and senses, the calm states, the open and hidden attacks, its claws,
// hits, events and its exit.
#include "foes/creatures/wendigo_logic.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"
#include "script/gis_interpreter.h"
#include "world/ai_zone.h"

namespace {

// Unlike the varmints, the wendigo is moved by the frame's mover and takes knock-back as momentum,
// which is why the states below set _velocity and mostly leave the transform alone.
FoeTraits WendigoTraits() {
  FoeTraits t;
  t.uses_mover = true;
  t.uses_momentum = true;
  return t;
}

using WS = WendigoLogic::WENDIGO_STATE;
using COA = WendigoLogic::RECOMMENDED_COA;

const std::string kPurple = "a863db";
// Built from kPurple during static initialisation, so kPurple must stay defined above it in this
// file.
const eng::Color kPurpleColor = GL::C_HexToColor(kPurple, 255);
constexpr float kViewDistance = 12.f;
// Room needed beside the player for the wendigo to appear. Half its width, 0.790625, is also the
// too-close distance in _STATE_AtkCamp1.
constexpr eng::Vec2 kOpeningBox{1.58125f, 3.01875f};

bool Solid(eng::Vec2 p, int mask) { return eng::Physics2D::OverlapPoint(p, mask) != nullptr; }

}  // namespace

WendigoLogic::WendigoLogic() : CreatureFoe<WendigoLogic>(WendigoTraits()) {}

// Tells the two claw boxes apart by object name: "Hitbox" is the first, and any other name is
// taken as the second. With several other names the last one found would win.
void WendigoLogic::Awake() {
  FoeFrame::Awake();
  for (Hitbox* h : gameObject()->GetComponentsInChildren<Hitbox>(true)) {
    h->SetLogicHolder(_transform);
    if (h->gameObject()->name() == "Hitbox")
      _hitbox = h;
    else
      _hitbox2 = h;
  }
}

// Gives each claw box its own attack record. The knock-back angle in it is overwritten at each
// slash, because it depends on the facing.
void WendigoLogic::Start() {
  gameObject()->SetTag(GL::tag_enemy_wall);
  if (_mover2) _mover2->SetCollisionRule(Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_NO_LIFTABLE);
  _gravity = -38.f;
  _terminal_vy = -15.f;
  if (_hurtbox) _hurtbox->SetColliderSize({1, 2.25f}, {0, 0});
  if (_hitbox) _hitbox->attack_stats = _AttackRecord("q1_wendigo_slash1");
  if (_hitbox2) _hitbox2->attack_stats = _AttackRecord("q1_wendigo_slash2");
}

// ---- set-up ----

WendigoLogic* WendigoLogic::Initialize_Wendigo(const std::string& object_code,
                                               const std::optional<std::string>& defeated_GIS,
                                               const std::string& alerted_GIS, bool face_right,
                                               const std::optional<std::string>& tmx_locations,
                                               const std::optional<std::string>& initial_behavior,
                                               const std::optional<std::string>& sort_order) {
  _BeginSetUp();
  _tmx_locations = tmx_locations;
  _object_code = object_code;
  // The optional is kept beside the plain string because a missing script and an empty one differ:
  // the loot drops on defeat only when no script was given at all.
  _defeat_script = defeated_GIS;
  _defeated_GIS = defeated_GIS.value_or("");
  _alerted_GIS = alerted_GIS;
  _turn_around = false;
  _momentum_x = 0;
  hp = 13;
  _is_slower_var = false;
  _aggroed = false;

  _TakeLoopingAudio("wendigo_step", 1, 1, 1, 25, true);
  // Footsteps only ever play as one-shots: the source does not loop.
  _my_looping_audio.SetUp(false, 0, "wendigo_step", false, 1, 1, 1, 25, true);

  _velocity = {};
  _SetFacing(false, face_right);
  if (_sprite) _sprite->transform().SetLocalScale({1, 1, 1});

  if (_hitbox) _hitbox->Deactivate(0);
  if (_hitbox2) _hitbox2->Deactivate(0);
  if (_hurtbox) _hurtbox->Activate(true, 0, 0);
  if (_sprite) _sprite->SetColor(eng::Color::White());
  gameObject()->SetLayer(GL::num_layer_ENEMY);
  _SetSortOrder(sort_order && !sort_order->empty() ? *sort_order : GL::M_CreateSortOrder_Objects40s());
  _SetSpriteMaterial(false);

  // "slower" does not pick another start state; it sets a flag that lengthens the near warp
  // attack, and the wendigo begins idle. A missing value means idle too, but an empty text matches
  // no name and throws.
  WS first = WS::IDLE;
  if (!initial_behavior) {
    first = WS::IDLE;
  } else if (*initial_behavior == "sentry") {
    first = WS::SENTRY;
  } else if (*initial_behavior == "sentry_alt") {
    first = WS::SENTRY_ALT;
  } else if (*initial_behavior == "slower") {
    _is_slower_var = true;
  } else {
    throw std::invalid_argument(kUnknownBehavior + *initial_behavior);
  }
  _GoToState(first, 0);
  return this;
}

// ---- facing, senses ----

void WendigoLogic::_SetFacing(bool face_player, bool face_right) {
  // face_right is ignored when face_player is set. A player at exactly the same x makes the
  // wendigo face left.
  const bool right = face_player ? _PlayerPosition().x > _Position().x : face_right;
  _transform->SetLocalScale(right ? right_scale : left_scale);
}

void WendigoLogic::_Friction() {
  if (_Grounded()) _velocity.x *= 0.85f;
}

// First a box of view_distance by 2 is searched on the chosen side; reverse_direction looks behind
// the back. The optional line then runs from one unit above the wendigo's centre to the centre of
// what was seen, and ground or liftables in between hide the player.
bool WendigoLogic::_SpotPlayer(float view_distance, bool reverse_direction,
                               bool require_line_of_sight) const {
  const bool right = FacesRight() != reverse_direction;
  const eng::Vec3 at = _Position();
  eng::Collider2D* seen = _SightBox(at, {view_distance, 2}, right ? DIRECTION::RIGHT : DIRECTION::LEFT);
  if (!seen) return false;
  if (!require_line_of_sight) return true;
  const eng::Vec3 there = seen->transform().position();
  return !eng::Physics2D::Linecast({at.x, at.y + 1}, {there.x, there.y}, GL::mask_GROUND_LIFTABLE);
}

// Probes one column ahead at four heights: 0.5 above the centre, then 1.375, 1.75 and 3 below it.
// Ground reaching up to 1.5 below is plain floor; a step reaching 1 below hits only the knee probe
// of the upper two and asks for a jump; a column that also fills the head probe is a wall. A drop
// still counts as walkable while the lowest probe finds ground.
WendigoLogic::RECOMMENDED_COA WendigoLogic::_ScanEnvironment(bool look_right, float look_ahead_x) const {
  const eng::Vec3 at = _Position();
  const float x = look_right ? at.x + look_ahead_x : at.x - look_ahead_x;
  const eng::Vec2 a{x, at.y + 0.5f}, b{x, at.y - 1.375f}, c{x, at.y - 1.75f}, d{x, at.y - 3};
  const bool head = Solid(a, GL::mask_GROUND_LIFTABLE), knee = Solid(b, GL::mask_GROUND_LIFTABLE);
  const bool floor = Solid(c, GL::mask_GROUND), step_down = Solid(d, GL::mask_GROUND);
  if (!head && !knee && floor) return COA::MOVE_FORWARD;
  if (head && knee) return COA::TURN_BACK_WALL;
  if (knee) return COA::JUMP;
  if (floor || step_down) return COA::MOVE_FORWARD;
  // A line is used here instead of a point, so a thin surface lying between the two probes is not
  // missed.
  return eng::Physics2D::Linecast(b, c, GL::mask_OWP) ? COA::MOVE_FORWARD : COA::TURN_BACK_CHASM;
}

bool WendigoLogic::_PlayerInArea(eng::Vec2 a, eng::Vec2 b) const {
  return eng::Physics2D::OverlapArea(a, b, GL::mask_PLAYER) != nullptr;
}

// Tests whether a body fits on either side of the player, 1.415 away for the near attack or 8 for
// the far one. The results go into two shared fields that the next call overwrites, so they must
// be read first. The distances and the 0.8 of height must match those in _STATE_SeekOpening, or it
// would place the wendigo in a spot that was not tested.
void WendigoLogic::_ScanAttackDirections(bool scan_near) {
  const float d = scan_near ? 1.415f : 8.f;
  const eng::Vec3 p = _PlayerPosition();
  _left_side_free =
      !eng::Physics2D::OverlapBox({p.x - d, p.y + 0.8f}, kOpeningBox, 0, GL::mask_GROUND_LIFTABLE);
  _right_side_free =
      !eng::Physics2D::OverlapBox({p.x + d, p.y + 0.8f}, kOpeningBox, 0, GL::mask_GROUND_LIFTABLE);
}

// Splits the camp list at its commas. Empty pieces are kept, so a trailing comma adds an empty
// last entry; a missing or empty list gives no entries.
std::vector<std::string> WendigoLogic::_Locations() const {
  std::vector<std::string> out;
  if (!_tmx_locations || _tmx_locations->empty()) return out;
  size_t start = 0;
  for (;;) {
    const size_t comma = _tmx_locations->find(',', start);
    out.push_back(
        _tmx_locations->substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

// ---- effects ----

void WendigoLogic::_Growl(float pitch_base, float chances) {
  // With chances at 1 the growl is as good as certain; 0.5 makes it silent about half the time.
  if (_Random() >= chances) return;
  static const char* growls[] = {"wendigo_growl1", "wendigo_growl2", "wendigo_growl3"};
  _Sfx(growls[eng::engine().random().Range(0, 3)], 1, 0.4f, _Pitch(pitch_base, 0.1f));
}

void WendigoLogic::_Breath() {
  if (_Random() >= 0.25f) return;
  _Sfx(_Random() < 0.5f ? "wendigo_breath1" : "wendigo_breath2", 1, 1, _Pitch(1, 0.1f));
}

// Dust at foot height. A slash throws one puff behind and two ahead, 1.5 and 3 units out, mirrored
// by the facing; otherwise one puff goes to each side.
void WendigoLogic::_SmokeParticles(bool for_slash) {
  const eng::Vec3 at = _Position();
  const float y = at.y - 1.25f;
  auto puff = [&](float x, DIRECTION dir, float dev) {
    _Particles(C_PART::Q1_CLOUD, {x, y, 0}, -1, {dev, dev}, dir, GL::white_color);
  };
  if (for_slash) {
    const float s = FacesRight() ? 1.f : -1.f;
    const DIRECTION back = s > 0 ? DIRECTION::LEFT : DIRECTION::RIGHT,
                    front = s > 0 ? DIRECTION::RIGHT : DIRECTION::LEFT;
    puff(at.x - 0.5f * s, back, 0.7f);
    puff(at.x + 1.5f * s, front, 0.7f);
    puff(at.x + 3.f * s, front, 0.7f);
  } else {
    puff(at.x - 0.6f, DIRECTION::LEFT, 0.6f);
    puff(at.x + 0.6f, DIRECTION::RIGHT, 0.6f);
  }
}

void WendigoLogic::_Footstep(float pitch) { _my_looping_audio.PlayOneShot(pitch); }

// Turns to the player before fading in, so callers need not set the facing. The turn and the sound
// happen even when there is no juicer or sprite.
void WendigoLogic::_WarpInFx() {
  _SetFacing(true, false);
  _Sfx("q1_kobold_warp1", 1, 0.4f, 1.2f);
  if (!QM2::juicer || !_sprite) return;
  QM2::juicer->J_ColorLerp(_sprite, false, eng::Color::Clear(), eng::Color::White(), 0.3f, 0.2f,
                           eng::Ease::Linear, nullptr, false, 0);
  QM2::juicer->J_BCFlashAdvanced(_sprite, false, kPurpleColor, eng::Color::White(), 0.2f, 2,
                                 eng::Ease::Linear, nullptr, true);
}

void WendigoLogic::_VanishFx() {
  // The hurtbox goes off at once, while the sprite is still fading. It stays off until a camp
  // begins or a warp attack has landed.
  if (_hurtbox) _hurtbox->Activate(false, 0, 0);
  if (!QM2::juicer || !_sprite) return;
  QM2::juicer->J_ColorLerp(_sprite, false, eng::Color::White(), eng::Color::Clear(), 0.3f, 0.2f,
                           eng::Ease::Linear, nullptr, false, 0);
  QM2::juicer->J_BCFlashAdvanced(_sprite, false, kPurpleColor, eng::Color::White(), 0.2f, 2,
                                 eng::Ease::Linear, nullptr, true);
}

// Each call advances _misc_count, so it must run once per step. With every = 4 it leaves particles
// at counts 4, 8 and so on up to 32, eight in all, and then stops until a state change zeroes the
// counter.
void WendigoLogic::_PurpleTrail(int every) {
  ++_misc_count;
  if (_misc_count > 35 || _misc_count % every != 0) return;
  _Particles(C_PART::LINGERING_PARTICLE, GL::M_GetLocationWithDevi(_Position(), {1, 1}), 0, {1, 1},
             DIRECTION::UP, kPurple);
}

// ---- states ----

void WendigoLogic::_GoToState(WENDIGO_STATE state, float timer) {
  _wait_time = timer;
  _state_count = 0;
  _misc_count = 0;
  const int value = static_cast<int>(state);
  if (value < 0 || value >= static_cast<int>(WS::SUCCESSFUL_ATTACK)) return;
  _state = state;
  const eng::Vec3 at = _Position();
  switch (state) {
    case WS::IDLE:
    case WS::SENTRY:
    case WS::SENTRY_ALT:
      _aggroed = false;
      _velocity.x = 0;
      _SetAnim(0);
      _Breath();
      StateFn = state == WS::IDLE     ? &WendigoLogic::_STATE_Idle
                : state == WS::SENTRY ? &WendigoLogic::_STATE_Sentry
                                      : &WendigoLogic::_STATE_SentryAlt;
      break;
    case WS::PACE_FORWARD:
      // The turn asked for at a wall or chasm is made here, after the idle pause, so the wendigo
      // stands facing the obstacle first.
      if (_turn_around) _SetFacing(false, !FacesRight());
      _turn_around = false;
      _velocity.x = FacesRight() ? 3.5f : -3.5f;
      _SetAnim(1);
      // A random start shifts the sight check, which falls on each seventh step, so wendigos
      // pacing together do not all look at once.
      _state_count = eng::engine().random().Range(0, 7);
      _Breath();
      StateFn = &WendigoLogic::_STATE_PaceForward;
      break;
    case WS::JUMP_FORWARD:
      // The wendigo only stops and crouches here; the leap itself comes from the "pace_jump"
      // event.
      _velocity.x = 0;
      _SetAnim(6);
      StateFn = &WendigoLogic::_STATE_JumpForward;
      break;
    case WS::JUMP_LAND_IDLE:
      _SmokeParticles(false);
      // Landing is idling with another animation. The inner call sets animation 0, so animation 7
      // has to be set after it.
      _GoToState(WS::IDLE, timer);
      _Footstep(0.9f);
      _SetAnim(7);
      break;
    case WS::ALERTED:
      if (!_alerted_GIS.empty()) GisInterpreter::GIS_ProcessInstructions(_alerted_GIS, at);
      // The exclamation mark must be decided before _aggroed is set below, as it is meant for the
      // first alert alone.
      if (!_aggroed && QM2::item_gen)
        QM2::item_gen->DisplaySymbol(at + eng::Vec3{0, 1, 0}, DamageNumberLogic::SYMBOL::EXCLAMATION,
                                     STYLE::HOVER_AND_FLASH_RED, nullptr);
      _Growl(1.35f, 1);
      _aggroed = true;
      _SetAnim(0);
      _velocity.x = 0;
      _SetFacing(true, false);
      _CommonSfx(199, 1, 0.5f, 1);
      // Starting at -0.5 against the threshold of 0.5 in _STATE_AggroIdle gives a full second
      // between the alert and the first attack.
      _wait_time = -0.5f;
      StateFn = &WendigoLogic::_STATE_AggroIdle;
      break;
    case WS::AGGRO_IDLE:
    case WS::ANGRY_WAIT:
      _velocity.x = 0;
      _SetAnim(0);
      if (_sprite) _sprite->SetColor(eng::Color::White());
      // Starts between -2 and 0, so the next attack is chosen after 0.5 to 2.5 seconds instead of
      // a fixed 0.5.
      if (state == WS::ANGRY_WAIT) _wait_time = -2 * _Random();
      StateFn = &WendigoLogic::_STATE_AggroIdle;
      break;
    case WS::AGGRO_IDLE_INVISIBLE:
      if (_sprite) _sprite->SetColor(eng::Color::Clear());
      _transform->SetPosition({0, 0, 0});
      _velocity = {};
      _Breath();
      StateFn = &WendigoLogic::_STATE_AggroIdleInvisible;
      break;
    case WS::GO_INVISIBLE:
      // The attack count grows the wish to hide, so it starts again once the wendigo does hide.
      _num_consec_atks = 0;
      _SetFacing(true, false);
      _SetAnim(5);
      StateFn = &WendigoLogic::_STATE_GoInvisible;
      break;
    case WS::ATK_CAMP_1:
      // Without camp spots the wendigo goes back to waiting unseen. The return matters: the rest
      // of this case would put the hurtbox back on and replace the state routine just set.
      if (_Locations().empty()) {
        _GoToState(WS::AGGRO_IDLE_INVISIBLE, timer);
        return;
      }
      _Sfx("wendigo_camping", 1, 0.3f, _Pitch(1, 0.1f));
      if (_hurtbox) _hurtbox->Activate(true, 0, 0);
      // -1 matches no index, so no spot is skipped at first. The hurtbox is on although the sprite
      // is still clear, which lets a hit flush the hidden wendigo out.
      _misc_count = -1;
      StateFn = &WendigoLogic::_STATE_AtkCamp1;
      break;
    case WS::ATK_CAMP_2:
      _WarpInFx();
      _Growl(1, 0.5f);
      _SetAnim(8);
      StateFn = &WendigoLogic::_STATE_AtkCamp2;
      break;
    case WS::ATK_NEAR_WARP_IN:
    case WS::ATK_FAR_WARP_IN:
      // In the seeking state this flag picks the near or far distance; in the run it means that a
      // purple trail is left.
      _seeking_near = state == WS::ATK_NEAR_WARP_IN;
      StateFn = &WendigoLogic::_STATE_SeekOpening;
      break;
    case WS::ATK_NEAR_WARP_SLASH:
      _Growl(1, 0.5f);
      StateFn = &WendigoLogic::_STATE_NearWarpSlash;
      break;
    case WS::ATK_FAR_WARP_SLASH:
      _Growl(1, 0.5f);
      StateFn = &WendigoLogic::_STATE_FarWarpSlash;
      break;
    case WS::ATK_RUN_N_SLASH_1:
      _Growl(1, 0.5f);
      _SetFacing(true, false);
      _seeking_near = false;
      _velocity.x = FacesRight() ? 1.f : -1.f;
      _SetAnim(2);
      StateFn = &WendigoLogic::_STATE_RunNSlash1;
      break;
    case WS::ATK_RUN_N_SLASH_2:
      _SetAnim(4);
      _CommonSfx(174, 1, 0.35f, 0.8f);
      StateFn = &WendigoLogic::_STATE_RunNSlash2;
      break;
    case WS::DEFEATED:
      _SetAnim(-1);
      _SetFacing(true, false);
      StateFn = &WendigoLogic::_STATE_Defeated;
      break;
    case WS::SUCCESSFUL_ATTACK:
      break;
  }
}

void WendigoLogic::_STATE_Idle() {
  _Friction();
  // The sight check with its box and line tests runs on each twelfth step only, to spare work.
  if (++_state_count % 12 == 0 && _SpotPlayer(kViewDistance, false, true)) {
    _GoToState(WS::ALERTED, 0);
    return;
  }
  if (_wait_time > 2) _GoToState(WS::PACE_FORWARD, 0);
}

void WendigoLogic::_STATE_Sentry() {
  _Friction();
  if (++_state_count % 9 == 0 && _SpotPlayer(kViewDistance, false, true)) _GoToState(WS::ALERTED, 0);
}

void WendigoLogic::_STATE_SentryAlt() {
  _Friction();
  if (++_state_count % 9 == 0 && _SpotPlayer(kViewDistance, false, true)) {
    _GoToState(WS::ALERTED, 0);
    return;
  }
  if (_state_count == 192 && QM2::juicer && _sprite)
    QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), 0.4f, 0.1f, 2, eng::Ease::Linear, nullptr, 0);
  // Entering the same state again restarts the timer and step counter, so each look to one side
  // lasts the same and wobbles at its 192nd step.
  if (_wait_time > 4) {
    _SetFacing(false, !FacesRight());
    _GoToState(WS::SENTRY_ALT, 0);
  }
}

void WendigoLogic::_STATE_PaceForward() {
  // On each seventh step the look for the player takes the place of the ground scan, and the
  // wendigo walks on unscanned for that step.
  if (++_state_count % 7 == 0) {
    if (_SpotPlayer(kViewDistance, false, true)) _GoToState(WS::ALERTED, 0);
    return;
  }
  switch (_ScanEnvironment(FacesRight(), 1)) {
    case COA::TURN_BACK_WALL:
    case COA::TURN_BACK_CHASM:
      _GoToState(WS::IDLE, 0);
      _turn_around = true;
      break;
    case COA::JUMP:
      _GoToState(WS::JUMP_FORWARD, 0);
      break;
    case COA::MOVE_FORWARD:
      // After three seconds it pauses. _turn_around is not set here, so it carries on in the same
      // direction afterwards.
      if (_wait_time > 3) _GoToState(WS::IDLE, 0);
      break;
  }
}

void WendigoLogic::_STATE_JumpForward() {
  _Friction();
  // The half second covers the crouch before the leap, when the wendigo is still on the ground and
  // would otherwise count as landed.
  if (_wait_time > 0.5f && _Grounded()) _GoToState(WS::JUMP_LAND_IDLE, 0);
}

void WendigoLogic::_STATE_AggroIdle() {
  _Friction();
  if (_wait_time > 0.5f) _ChooseNextAttack();
}

// Weighted choice between running, slashing on the spot, waiting and hiding. With the player 6
// units to the side and n = 1 the weights are 50, 10, 20 and 15, so hiding has 15 in 95. Each
// further choice adds 5 to hiding, until going invisible or a hit on the player zeroes the count.
void WendigoLogic::_ChooseNextAttack() {
  const eng::Vec3 at = _Position();
  const bool near = _PlayerInArea({at.x - 2.5f, at.y + 1.5f}, {at.x + 2.5f, at.y - 1.5f});
  const bool far = _PlayerInArea({at.x - 12, at.y + 1.5f}, {at.x + 12, at.y - 1.5f});
  const int n = ++_num_consec_atks;
  const float w17 = far ? 50.f : 10.f, w18 = near ? 50.f : 10.f, w7 = 20;
  // The sum is below 21 only when both boxes are empty, 10 + 10. Hiding then starts from 20
  // instead of 10, as a player out of reach is better approached by warping.
  const float w9 = (w17 + w18 < 21 ? 20.f : 10.f) + 5.f * static_cast<float>(n);
  const float r = _Random() * (w17 + w18 + w7 + w9);
  if (r <= w17)
    _GoToState(WS::ATK_RUN_N_SLASH_1, 0);
  else if (r <= w17 + w18)
    _GoToState(WS::ATK_RUN_N_SLASH_2, 0);
  else if (r <= w17 + w18 + w7)
    _GoToState(WS::AGGRO_IDLE, 0);
  else
    _GoToState(WS::GO_INVISIBLE, 0);
}

void WendigoLogic::_STATE_AggroIdleInvisible() {
  // The wendigo is parked at the origin, and its position and velocity are cleared on each step so
  // that no fall builds up.
  _transform->SetPosition({0, 0, 0});
  _velocity = {};
  // Replaces the timer given on entry: it stays hidden for 2 to 5 seconds.
  if (++_state_count == 1) _wait_time = -2 - 3 * _Random();
  if (_wait_time > 0) _ChooseInvisibleAttack();
}

// Chooses among the near warp, the far warp and the camp. The scans share their result fields, so
// the first weight is taken before the second scan. With both distances open and a near warp last
// time, the weights are 5, 10 and 10.
void WendigoLogic::_ChooseInvisibleAttack() {
  _ScanAttackDirections(true);
  float a = _left_side_free || _right_side_free ? 10.f : 0.f;
  _ScanAttackDirections(false);
  float b = _left_side_free || _right_side_free ? 10.f : 0.f;
  float c = 5;
  if (_prev_invis_atk == WS::ATK_FAR_WARP_IN) {
    b /= 2;
    c = 10;
  } else if (_prev_invis_atk == WS::ATK_NEAR_WARP_IN) {
    a /= 2;
    c = 10;
  }
  // With no opening and no camp spots the sum is 0 and the choice falls through to the camp, whose
  // entry sends the wendigo back to waiting unseen; a new choice follows later.
  const float r = _Random() * (a + b + (_Locations().empty() ? 0.f : c));
  const WS choice = r < a ? WS::ATK_NEAR_WARP_IN : r < a + b ? WS::ATK_FAR_WARP_IN : WS::ATK_CAMP_1;
  _prev_invis_atk = choice;
  _GoToState(choice, 0);
}

void WendigoLogic::_STATE_GoInvisible() {
  _Friction();
  // The step counter is not advanced in this routine: the "omni1" event sets it to 1 at the leap,
  // and the vanishing effect then plays once.
  if (_state_count == 1) {
    _VanishFx();
    _wait_time = 0;
    _state_count = 2;
  }
  const bool leapt = _state_count == 1 || _state_count == 2;
  if (leapt) _PurpleTrail(3);
  // After the leap 0.51 seconds leave room for the fade, which lasts 0.3. If no leap came within
  // 1.5 seconds, the wendigo gives up hiding and returns to its open idle.
  if (_wait_time <= (leapt ? 0.51f : 1.5f)) return;
  // A defeated wendigo takes this way out too, and leaves the room with or without the leap.
  if (hp <= 0)
    _Exit();
  else
    _GoToState(leapt ? WS::AGGRO_IDLE_INVISIBLE : WS::AGGRO_IDLE, 0);
}

void WendigoLogic::_STATE_AtkCamp1() {
  const std::vector<std::string> spots = _Locations();
  if (spots.empty()) return;
  // One spot is tried per step, going round the list. As the counter is raised first, a list of
  // several spots starts with its second entry, and a list of one wraps to entry 0.
  if (++_state_count >= static_cast<int>(spots.size())) _state_count = 0;
  if (_state_count == _misc_count) return;  // the spot last found too close
  const eng::Vec3 spot = QM2::GIS_ParseVec(spots[static_cast<size_t>(_state_count)]);
  _transform->SetPosition(spot);
  // The outer box, 2.5 to each side, means the player is in reach of the claws. The inner one
  // means the bodies would overlap; then the wendigo goes back to the origin and remembers this
  // spot.
  if (!_PlayerInArea({spot.x - 2.5f, spot.y + 1.5f}, {spot.x + 2.5f, spot.y - 1.5f})) return;
  if (_PlayerInArea({spot.x - 0.790625f, spot.y + 1.51f}, {spot.x + 0.790625f, spot.y - 1.51f})) {
    _transform->SetPosition({0, 0, 0});
    _misc_count = _state_count;
    return;
  }
  // The slower wendigo takes the near warp attack, which shows it for a second before the slash.
  _GoToState(_is_slower_var ? WS::ATK_NEAR_WARP_SLASH : WS::ATK_CAMP_2, 0);
}

void WendigoLogic::_STATE_AtkCamp2() {
  _Friction();
  _PurpleTrail(4);
  if (_wait_time > 0.667f) _GoToState(WS::AGGRO_IDLE, 0);
}

void WendigoLogic::_STATE_SeekOpening() {
  if (_wait_time < 1) return;
  _ScanAttackDirections(_seeking_near);
  bool right;
  // The wendigo is placed at the centre of the box just tested, beside where the player stands now
  // and not where they stood when the attack was chosen. When both sides are free, chance decides.
  if (_left_side_free && _right_side_free) {
    right = _Random() < 0.5f;
  } else if (_left_side_free || _right_side_free) {
    right = _right_side_free;
  } else {
    _wait_time -= 1;  // no opening: again in a second
    return;
  }
  const float d = _seeking_near ? 1.415f : 8.f;
  const eng::Vec3 p = _PlayerPosition();
  _velocity = {};
  _transform->SetPosition({p.x + (right ? d : -d), p.y + 0.8f, 0});
  _GoToState(_seeking_near ? WS::ATK_NEAR_WARP_SLASH : WS::ATK_FAR_WARP_SLASH, 0);
}

// Step 0 waits for the landing and turns the hurtbox on. The usual wendigo then stays unseen for
// half a second and appears as it slashes; the slower one passes through 10 and 11, where it is
// visible beforehand.
void WendigoLogic::_STATE_NearWarpSlash() {
  switch (_state_count) {
    case 0:
      if (!_Grounded()) return;
      if (_hurtbox) _hurtbox->Activate(true, 0, 0);
      _SmokeParticles(false);
      _wait_time = 0;
      _state_count = _is_slower_var ? 10 : 1;
      return;
    case 10:
      _WarpInFx();
      _SetAnim(0);
      _state_count = 11;
      return;
    case 11:
      // The timer has run since the landing, so more than a second has passed here. The
      // half-second test of the next case is therefore already met, and the slash follows in the
      // same step.
      if (_wait_time <= 1) return;
      _state_count = 1;
      [[fallthrough]];
    case 1:
      if (_wait_time <= 0.5f) return;
      _wait_time = 0;
      _state_count = 2;
      if (!_is_slower_var) _WarpInFx();
      _SetAnim(3);
      return;
    case 2:
      _PurpleTrail(4);
      if (_wait_time > 1.111f) _GoToState(WS::AGGRO_IDLE, 0);
      return;
    default:
      return;
  }
}

void WendigoLogic::_STATE_FarWarpSlash() {
  // The wendigo was placed in mid-height and must drop to the ground first. It can be hit from the
  // landing on, half a second before it is seen.
  if (_state_count == 0) {
    if (!_Grounded()) return;
    if (_hurtbox) _hurtbox->Activate(true, 0, 0);
    _SmokeParticles(false);
    _wait_time = 0;
    _state_count = 1;
    return;
  }
  if (_wait_time <= 0.5f) return;
  _WarpInFx();
  _GoToState(WS::ATK_RUN_N_SLASH_1, 0);
  // Must follow the state change, because entering the run clears this flag.
  _seeking_near = true;  // the run leaves a purple trail
}

void WendigoLogic::_STATE_RunNSlash1() {
  const bool right = FacesRight();
  // Speeds up by 0.5 per step from 1, reaching the full 13 after 24 steps.
  _velocity.x = eng::mathf::MoveTowards(_velocity.x, right ? 13.f : -13.f, 0.5f);
  if (_seeking_near) _PurpleTrail(4);
  const eng::Vec3 at = _Position();
  // The tests take turns over four steps: ground ahead, player overtaken, something in reach, time
  // up. A wall ends the run with a slash and a step is jumped, but a chasm does not stop it.
  switch (++_state_count) {
    case 1: {
      if (!_Grounded()) break;
      const COA coa = _ScanEnvironment(right, 1);
      if (coa == COA::TURN_BACK_WALL) {
        _GoToState(WS::ATK_RUN_N_SLASH_2, 0);
        return;
      }
      if (coa == COA::JUMP) {
        _velocity.y = 12;
        if (QM2::juicer && _sprite)
          QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), 0.25f, 0.15f, 2, eng::Ease::Linear, nullptr,
                                         0);
      }
      break;
    }
    case 2: {
      const float px = _PlayerPosition().x;
      // Once the player has been passed, each round adds 0.2 seconds, so the two-second run ends
      // early.
      if (right ? px < at.x : px > at.x) _wait_time += 0.2f;
      break;
    }
    case 3: {
      const float s = right ? 1.f : -1.f;
      // Liftables within two units ahead set off the slash just as the player does.
      if (eng::Physics2D::OverlapArea({at.x + 0.25f * s, at.y + 1.5f}, {at.x + 2 * s, at.y - 1.5f},
                                      GL::mask_PLAYER_LIFTABLE)) {
        _GoToState(WS::ATK_RUN_N_SLASH_2, 0);
        return;
      }
      break;
    }
    default:
      _state_count = 0;
      if (_wait_time > 2) _GoToState(WS::ATK_RUN_N_SLASH_2, 0);
      break;
  }
}

void WendigoLogic::_STATE_RunNSlash2() {
  // The slide out of a run keeps 92% of its speed per step on the ground; from 13 it takes about
  // 59 steps to fall below 0.1 and be stopped.
  if (_Grounded()) _velocity.x *= 0.92f;
  if (std::fabs(_velocity.x) < 0.1f) _velocity.x = 0;
  if (_wait_time > 1.5f) _GoToState(WS::AGGRO_IDLE, 0);
}

void WendigoLogic::_STATE_Defeated() {
  _Friction();
  // The corpse-like pause lasts a second; then it leaps away through the same state as when
  // hiding, where hp at 0 turns the disappearance into the exit.
  if (_wait_time <= 1) return;
  _GoToState(WS::GO_INVISIBLE, 0);
  _Sfx("q1_metal_sweetener", 1, 0.5f, _Pitch(1.2f, 0.05f));
}

// ---- claws ----

void WendigoLogic::_Slash(bool second) {
  Hitbox* box = second ? _hitbox2 : _hitbox;
  _Sfx("q1_fat_swing", 1, 0.4f, second ? 1.1f : 1.3f);
  _Sfx("ninja_unsheathe", 1, 0.3f, second ? 1.4f : 1.5f);
  const bool right = FacesRight();
  // The left-facing angle mirrors the right-facing one, 180 minus it: 80 becomes 100 and 30
  // becomes 150. It is set before the box is activated so that this blow already carries it.
  if (box) box->attack_stats.knock_back_angle = second ? (right ? 30.f : 150.f) : (right ? 80.f : 100.f);
  _SmokeParticles(true);
  if (!box) return;
  box->Activate(0.1f, 0);
  const eng::Vec3 at = box->transform().position();
  // When the centre of the claw box lies inside ground, the wall answers with sparks. The box
  // stays active all the same.
  if (Solid({at.x, at.y}, GL::mask_GROUND)) {
    _Sfx("wendigo_slash_wall", 1, 0.5f, _Pitch(1, 0.1f));
    _Particles(C_PART::SPARK_RAYS, at, 1, {0, 0}, DIRECTION::UP, GL::orange_color);
  }
}

// A broken liftable just makes a sound. A hit on a hurtbox counts only when it belongs to the
// player; it clears the attack count, which makes hiding less likely next.
void WendigoLogic::InformAttackResult(Hurtbox_AttackResult r) {
  if (r.collided_layer_mask == GL::mask_LIFTABLE) {
    _Sfx("metal_break_s", 1, 0.25f, _Pitch(1, 0.1f));
    return;
  }
  if (r.collided_layer_mask != GL::mask_HURTBOX || !r.damaged_party || !QM2::vizu_script) return;
  eng::Object* player_hurtbox = QM2::vizu_script->GetVizuObject(VIZU_OBJ_REQ::HURTBOX_GAME_OBJ);
  if (!player_hurtbox || r.damaged_party->gameObject() != player_hurtbox) return;
  _Particles(C_PART::SPARK_RAYS, _PlayerPosition(), 2, {0, 0}, DIRECTION::UP, GL::red_color);
  _Sfx("wendigo_slash_wall", 1, 0.5f, _Pitch(0.85f, 0.1f));
  _num_consec_atks = 0;
}

// ---- hits ----

bool WendigoLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  // A defeated wendigo stays in the room for over a second: it is defeated once, and later hits
  // (in the same step or after) change nothing.
  if (IsDefeated() || hp <= 0) return false;
  // Strength beyond 7 does not matter: a hit below 7 costs nothing and a stronger one costs a
  // single point, so from 13 it takes thirteen such hits.
  if (attack_result.final_damage_transferred >= 7) hp -= 1;
  if (QM2::item_gen) {
    // While it still stands, a zero pops up even for a hit that took a point; the red 1 appears
    // with the last one.
    if (hp >= 1)
      QM2::item_gen->DisplaySymbol(_Position(), DamageNumberLogic::SYMBOL::ZERO, STYLE::NUM_POPUP_N_FALL_GRAY,
                                   nullptr);
    else
      QM2::item_gen->DisplayNumber(_Position(), 1, STYLE::NUM_POPUP_FALL_FLASH_RED, nullptr);
  }
  const eng::Vec2 kb = attack_result.knock_back;
  if (QM2::juicer && _sprite) {
    const bool heavy = kb.Length() >= 7;
    QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), heavy ? 0.175f : 0.125f, heavy ? 0.125f : 0.075f, 2,
                                   eng::Ease::Linear, nullptr, 0);
  }
  if (hp >= 1) {
    // Weak hits push as well: sideways through the momentum, upwards with half the knock-back.
    _momentum_x = kb.x;
    _velocity.y += kb.y / 2;
    if (!_aggroed) _GoToState(WS::ALERTED, 0);
    // Tested after the alert above, so a wendigo that was just alerted has already left this
    // state. One hit while camping shows itself and either runs or slashes from the spot.
    if (_InState(&WendigoLogic::_STATE_AtkCamp1)) {
      if (_Random() < 0.5f) {
        // The run does not fade the sprite in by itself, unlike the second camp state, so it has
        // to be done here.
        _WarpInFx();
        _GoToState(WS::ATK_RUN_N_SLASH_1, 0);
        _seeking_near = true;
      } else {
        _GoToState(WS::ATK_CAMP_2, 0);
      }
    }
    return false;
  }
  if (!_DefeatGuard()) return false;
  if (_hurtbox) _hurtbox->Activate(false, 0, 0);
  if (!_defeat_script) _DropLoot("Q1_WENDIGO", true);
  _RecordDefeat();
  if (QM2::camera_control) QM2::camera_control->ActionShake(0.1f, 0.0625f, 2, 0, false);
  _Particles(C_PART::COLOR_BITS, _Position(), 5, {1, 1}, DIRECTION::UP, "898989");
  _Sfx("wendigo_defeat", 1, 0.5f, _Pitch(1, 0.05f));
  if (QM2::juicer && _sprite) {
    QM2::juicer->J_ShakeZero(&_sprite->transform(), 1.5f, 0.0625f, eng::Ease::Linear, nullptr);
    QM2::juicer->J_ColorFlash(_sprite, false, 1.5f, eng::Ease::Linear, nullptr);
  }
  _velocity = {kb.x, kb.y, 0};
  // The state change comes last, after loot and record; from here on hp at 0 makes further hits
  // return at the top.
  _GoToState(WS::DEFEATED, 0);
  return true;
}

VIZU_JUMP_RXN WendigoLogic::ReceiveGalesJump(eng::Transform* bouncer_transform, eng::Vec3& velocity) {
  if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(148, 0.4f, _Pitch(1, 0.1f), 0);
  // The player is thrown to the side they are on, and to the left when the transform is null or at
  // the same x. The depth speed is kept.
  const bool right = bouncer_transform && bouncer_transform->position().x > _Position().x;
  velocity = {right ? 4.f : -4.f, 7, velocity.z};
  if (!_aggroed) _GoToState(WS::ALERTED, 0);
  return VIZU_JUMP_RXN::BOUNCE_FREE_LIMITED;
}

// ---- events ----

void WendigoLogic::InformEvent(int event_id) {
  if (event_id == 0 || event_id == 1) {
    _Footstep(_Pitch(1, 0.1f));
    if (event_id == 1) {
      const eng::Vec3 at = _Position();
      _Particles(C_PART::Q1_CLOUD, {at.x, at.y - 1.25f, 0}, -1, {0.7f, 0.7f}, DIRECTION::RIGHT,
                 GL::white_color);
    }
  } else if (IsAlertEvent(event_id) && hp > 0 && !_aggroed) {
    _GoToState(WS::ALERTED, 0);
  }
}

// Named events drive the parts of a move that must fit the animation. An unknown name throws
// instead of passing unnoticed.
void WendigoLogic::_OnStringEvent(const std::string& e) {
  if (e == "slash1" || e == "slash2") {
    _Slash(e == "slash2");
  } else if (e == "shake_b4_slash") {
    if (QM2::juicer && _sprite)
      QM2::juicer->J_ShakeZero(&_sprite->transform(), 0.25f, 0.0625f, eng::Ease::Linear, nullptr);
  } else if (e == "pace_jump" || e == "omni1") {
    const bool omni = e == "omni1";
    if (omni) _Sfx("q1_kobold_warp1", 1, 0.4f, 1.4f);
    if (QM2::juicer && _sprite)
      QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), 0.35f, 0.125f, 1, eng::Ease::Linear, nullptr, 0);
    if (omni) _SmokeParticles(false);
    _Footstep(1.2f);
    const float s = FacesRight() ? 1.f : -1.f;
    // "omni1" leaps backwards, away from the facing, at 10 sideways and 13 up; "pace_jump" goes
    // forwards at 5 with the same height.
    _velocity = omni ? eng::Vec3{-10 * s, 13, 0} : eng::Vec3{5 * s, 13, 0};
    // This is the signal _STATE_GoInvisible waits for to start vanishing.
    if (omni) _state_count = 1;
  } else if (e == "play_idle") {
    _SetAnim(0);
  } else if (e == "face_player") {
    _SetFacing(true, false);
  } else if (e == "fight!") {
    _GoToState(WS::AGGRO_IDLE, 0);
  } else {
    throw std::invalid_argument(kUnknownEvent + e);
  }
}

void WendigoLogic::_OnAboutToBeDevoured() {
  throw std::invalid_argument(std::string(kUnknownEvent) + "about_to_be_devoured");
}

void WendigoLogic::_OnDevoured() { throw std::invalid_argument(std::string(kUnknownEvent) + "devoured"); }

// ---- leaving ----

void WendigoLogic::_Exit() { _Recycle(); }

// Leaving the map is no defeat: nothing is recorded and no loot drops. A pooled wendigo goes back
// once, the recycled check preventing a second return; otherwise its object is switched off.
void WendigoLogic::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other || other->gameObject()->layer() != GL::num_layer_AIZone) return;
  const AIZone* zone = other->gameObject()->GetComponent<AIZone>();
  if (!zone || zone->message != "off_map") return;
  // The footstep source releases itself once the wendigo is inactive.
  _my_looping_audio = {};
  eng::Pools& pools = eng::engine().pools();
  if (pools.IsPooled(gameObject()) && !pools.IsRecycled(gameObject()))
    pools.Recycle(gameObject());
  else
    gameObject()->SetActive(false);
}
