// The bug queen's moves: turning, the acid burst and web fans, the summon and sending bugs away, the
// travel between the hanging points, and the charge from wall to wall.
#include <cmath>

#include "bosses/second_gen/queen_bug_logic.h"
#include "core/gl.h"
#include "core/i_message_interface.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "foes/creatures/crawler_logic.h"

namespace {
using S = QueenBugLogic::STATE;
using PT = ProjectileLogic::PROJECTILE_TYPE;
using PM = ProjectileLogic::PROJECTILE_MOVE;

float AngleTo(eng::Vec3 from, eng::Vec3 to) { return GL::M_Vector2ToAngle({to.x - from.x, to.y - from.y}); }
float Distance2D(eng::Vec3 a, eng::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

// ---- turning ----

void QueenBugLogic::_TurnTowardsPlayer(bool with_head, bool tune_anim_speed) {
  // The turn is limited per call: while _wait_time is below 0.5 the step is twice that time, so
  // 0.25 gives 0.5 degrees, and from then on it is 2 degrees. Without with_head the goal is the
  // opposite direction, so her rear comes round to the player; the fans fired at Facing() + 180
  // rely on that.
  const float a = AngleTo(_Position(), _PlayerPosition());
  const float goal = with_head ? a : a + 180;
  const float step = _wait_time < 0.5f ? 2 * _wait_time : 2;
  const float old_angle = Facing();
  const float new_angle = eng::mathf::MoveTowardsAngle(old_angle, goal, step);
  _SetRotation(new_angle);
  // The clip speed follows the turn actually made: a full 2-degree step gives 2 / 2.5 = 0.8, and
  // no turn gives 0, which freezes the clip. A state that starts another clip afterwards has to
  // set the speed back itself.
  if (tune_anim_speed) _SetAnimSpeed(std::min(std::fabs(new_angle - old_angle) / 2.5f, 0.8f));
}

// ---- shots ----

void QueenBugLogic::_Muzzle(float angle, eng::Vec3* origin) const {
  const eng::Vec2 o = GL::M_GetPointOnCircle(_Position(), 3, angle);
  *origin = {o.x, o.y, 0};
  _Particles(C_PART::SPARK_RAYS, *origin, 0, GL::M_AngleToVector2(angle, 1), DIRECTION::UP,
             std::string("f7941d"));
  _Particles(C_PART::Q1_CLOUD, *origin, 1, {0.7f, 0.7f}, DIRECTION::UP, GL::white_color);
}

void QueenBugLogic::_ShootAcid() {
  _Sfx("q1_zombot_spit", 1, 0, 0.75f);
  _Sfx("q1_zombot_spit", 1, 0, 0.75f, 0.15f);
  const float A = Facing() + 180;
  eng::Vec3 origin;
  _Muzzle(A, &origin);
  for (float a : {A - 6, A, A + 6})
    _Projectile(PT::Q1_ACID_SPIT_V2, origin, PM::STRAIGHT, GL::M_AngleToVector2(a, 20), a, a, 0, true, 0);
}

void QueenBugLogic::_ShootWebs() {
  _Sfx("q1_zombot_spit", 1, 0, 1.25f);
  _Sfx("q1_zombot_spit", 1, 0, 0.75f, 0.15f);
  const float A = Facing() + 180;
  eng::Vec3 origin;
  _Muzzle(A, &origin);
  // Four webs spaced 10 degrees apart leave the centre line A empty, unlike the acid fan, whose
  // middle shot flies exactly along A.
  for (float a : {A - 15, A - 5, A + 5, A + 15})
    _Projectile(PT::Q1_QUEEN_WEB, origin, PM::STRAIGHT, GL::M_AngleToVector2(a, 10), a, a, 0, true, 10);
}

void QueenBugLogic::_ShootWeb(bool is_cutscene_shot) {
  _Sfx("q1_zombot_spit", 1, 0, 1.25f);
  _Sfx("q1_zombot_spit", 1, 0, 0.75f, 0.15f);
  const eng::Vec3 p = _Position();
  // This fan leaves from her centre and along Facing() without the half turn, so it goes out head
  // first. In a cutscene the direction is measured to the player instead, whatever way she is
  // turned.
  const float A = is_cutscene_shot ? AngleTo(p, _PlayerPosition()) : Facing();
  for (float a : {A - 6, A, A + 6})
    _Projectile(PT::Q1_QUEEN_WEB, p, PM::STRAIGHT, GL::M_AngleToVector2(a, 45), a, a, 0, true, 15);
}

void QueenBugLogic::_STATE_Shooting() {
  const int n = _misc_counter;
  if (n < 180) _TurnTowardsPlayer(false, true);
  ++_misc_counter;
  // Step 179 is also the last turning step, and the turn above has just written its own clip
  // speed. Setting the speed to 1 has to come after it, or the shooting clip would play at the
  // turning pace.
  if (n == 179) {
    _SetAnimSpeed(1);
    _SetAnim(_shooting_acid ? 1 : 2);
  }
  if (_wait_time > 4.85f) _GoToState(S::SHOOT_N_REST);
}

// ---- summons ----

void QueenBugLogic::_STATE_SummonAtk1() {
  const int n = _CountStep();
  if (n < 180) _TurnTowardsPlayer(true, true);
  // The clip is held still and shaken for 30 steps; step 210 then restores the speed before clip 4
  // starts.
  if (n == 180) {
    _SetAnimSpeed(0);
    _SpriteShakeZero(0.5f, 0.03125f);
  }
  if (n == 210) {
    _SetAnimSpeed(1);
    _SetAnim(4);
    _SpriteShakeZero(0.5f, 0.0625f);
  }
  if (_wait_time > 4) _GoToState(S::SUMMON_ATK_2);
}

void QueenBugLogic::_STATE_SummonAtk2() {
  // The counter is raised before the nests are called, and _SummonMinion reads the raised value.
  // Nests are called every 18 steps from 17 to 179, two rounds of five.
  const int n = _misc_counter++;
  const char* nest = nullptr;
  switch (n) {
    case 17:
    case 107:
      nest = "nest1";
      break;
    case 35:
    case 125:
      nest = "nest2";
      break;
    case 53:
    case 143:
      nest = "nest3";
      break;
    case 71:
    case 161:
      nest = "nest4";
      break;
    case 89:
    case 179:
      nest = "nest5";
      break;
    default:
      break;
  }
  if (nest) _SummonMinion(nest);
  if (_wait_time > 3.75f) {
    // Flipped once per finished summon, so summons that send only "B" alternate with those that
    // mix "A" and "S".
    _summon_bomb_bugs = !_summon_bomb_bugs;
    _GoToState(_GetNextMove());
  }
}

void QueenBugLogic::_SummonMinion(const std::string& nest_name) {
  eng::Transform* t = NamedObject(nest_name);
  if (!t || !t->object()->activeInHierarchy()) return;
  // The counter here is one past the step in the switch: step 17 gives 18 and "S", step 35 gives
  // 36 and "A". Since five nests are called in turn, each nest gets one "A" and one "S" over the
  // two rounds (nest1 at 18 and 108). Moving a step number in the switch changes this pattern.
  const char* letter = _summon_bomb_bugs ? "B" : _misc_counter % 36 == 0 ? "A" : "S";
  for (const auto& c : t->object()->components())
    if (auto* m = dynamic_cast<IMessageInterface*>(c.get())) {
      m->InformStringEvent(letter);
      return;
    }
}

void QueenBugLogic::_DeSummon() {
  for (eng::Object* o : LiveObjects(kCrawlerTemplate))
    if (auto* crawler = o->GetComponent<CrawlerLogic>()) crawler->Desummon();
}

// ---- travel ----

bool QueenBugLogic::_DelayedAttackToTravel(STATE atk_to_delay) {
  // Each travel lowers the chance of the next, and a refusal restores it. From 0.5 it falls to
  // 0.25 and then 0, so at most two travels follow a reset before the attack goes ahead. True
  // tells the caller that the attack now waits for the arrival.
  if (_Random() < _travel_chance) {
    _travel_chance -= 0.25f;
    _Travel(atk_to_delay);
    return true;
  }
  _travel_chance = 0.5f;
  return false;
}

void QueenBugLogic::_Travel(STATE new_state_on_destination) {
  int k = eng::engine().random().Range(0, 3);
  // A point closer than 3 units counts as the one she already hangs on, so the next is taken;
  // index 2 wraps round to 0.
  if (Distance2D(_travel_locations[static_cast<size_t>(k)], _Position()) < 3) k = (k + 1) % 3;
  _wait_time = 0;
  _destination = _travel_locations[static_cast<size_t>(k)];
  _new_state_on_destination = new_state_on_destination;
  _misc_counter = 0;
  _SetAnimSpeed(1);
  _InstallRoutine(&QueenBugLogic::_STATE_Traveling);
}

void QueenBugLogic::_STATE_Traveling() {
  const int n = _CountStep();
  const float dt = eng::time().fixedDeltaTime;
  if (n <= 54) {
    _SetAnim(5);
    const float old_angle = Facing();
    const float new_angle = eng::mathf::MoveTowardsAngle(old_angle, AngleTo(_Position(), _destination), 4);
    _SetRotation(new_angle);
    const float speed = std::min(std::fabs(new_angle - old_angle) * 0.25f, 0.9f);
    _SetAnimSpeed(speed);
    // No turn left means she faces the destination, so the counter skips to the end of the turning
    // phase instead of waiting it out.
    if (speed == 0) {
      _misc_counter = 54;
      return;
    }
  } else if (n == 55) {
    _SetAnim(0);
    _SetAnimSpeed(1);
  } else if (n == 85) {
    _SetAnim(5);
    _wait_time = 0;
  } else if (n >= 86) {
    // From here _wait_time serves as the speed: it is multiplied by four each step and capped at
    // 10 units per second. Not counting time added between steps, 0.1 becomes 0.4, 1.6, 6.4 and
    // then 10. That is why it was zeroed at step 85.
    _wait_time = std::min(4 * _wait_time, 10.f);
    _MoveTowards(_destination, _wait_time * dt);
    if (Distance2D(_Position(), _destination) < 0.1f) {
      _SetAnim(0);
      // On arrival the counter jumps to 12000, and the state ends once it reaches 12029, which
      // gives a short rest. The guard lets the jump happen once; without it the counter would be
      // set back on every step and she would never leave.
      if (_misc_counter <= 11999) {
        _misc_counter = 12000;
        return;
      }
    }
  }
  if (_misc_counter >= 12029) _GoToState(_new_state_on_destination);
}

// ---- the charge ----

void QueenBugLogic::_EnterRampage(STATE state) {
  switch (state) {
    case S::RAMPAGE_1:
      _SetAnim(6);
      _destination = {_Position().x, _FIELD_BOTTOM, 0};
      _rampage_state = 0;
      if (flesh_hurtbox) flesh_hurtbox->hurtbox_material = Hurtbox::HURTBOX_MATERIAL::ROCK;
      _Sfx("bug_queen_transform", 1, 0, 0.9f);
      _SetSortLayer(GL::sort_layer_fg_tiles);
      StateFn = &QueenBugLogic::_STATE_Rampage1;
      break;
    case S::RAMPAGE_2:
      _looping_audio_roll.AdjustVolumeGradually(1, 0.05f);
      // The box stays on through all the legs of the charge and is switched off by the RAMPAGE_3
      // case, as the sort layer and the two loops are also put back there.
      if (body_hitbox) body_hitbox->Activate(100, 0);
      StateFn = &QueenBugLogic::_STATE_Rampage2;
      break;
    case S::RAMPAGE_3:
      _SetAnim(8);
      _looping_audio_roll.AdjustVolumeGradually(0, 0.05f);
      _looping_audio_rampage.AdjustVolumeGradually(0, 0.05f);
      _Sfx("bug_queen_transform", 1, 0, 1.1f);
      if (body_hitbox) body_hitbox->Deactivate(0);
      _SetSortLayer(GL::sort_layer_bg_tiles);
      StateFn = &QueenBugLogic::_STATE_Rampage3;
      break;
    default:
      break;
  }
}

void QueenBugLogic::_Dust(float spread_x) const {
  const eng::Vec3 p = _Position();
  _Particles(C_PART::Q1_CLOUD, {p.x - spread_x / 2 + spread_x * _Random(), p.y - 1.5f + 3 * _Random(), 0}, -1,
             {0.8f, 0.8f}, DIRECTION::NONE, GL::white_color);
}

void QueenBugLogic::_STATE_Rampage1() {
  if (_CountStep() % 9 == 0) _Dust(3);
  if (_wait_time >= 1.429f) _GoToState(S::RAMPAGE_2);
}

void QueenBugLogic::_STATE_Rampage3() {
  if (_CountStep() % 4 == 0) _Dust(4);
  if (_wait_time > 1.429f) {
    if (flesh_hurtbox) flesh_hurtbox->hurtbox_material = Hurtbox::HURTBOX_MATERIAL::HIDE;
    _GoToState(S::IDLE);
    // Written after the state change so that the change cannot overwrite it; the idle state thus
    // begins with one second already counted.
    _wait_time = 1;
  }
}

void QueenBugLogic::_STATE_Rampage2() {
  const float dt = eng::time().fixedDeltaTime;
  if (_misc_counter % 9 == 0) _Dust(3);
  if (++_fx_counter >= 5) {
    _fx_counter = 0;
    _CameraShake(0.06f, 0.03125f, 2, 0);
  }
  const int m = _misc_counter++;
  // States 0 and 2 turn, 1 and 3 to 5 run. She goes straight down to the bottom, along it to the
  // wall on the player's side, across to the other wall, and last from that wall at middle height
  // to the centre.
  if (_rampage_state == 0 || _rampage_state == 2) {
    if (m == 0) {
      _SetAnim(7);
      _looping_audio_rampage.AdjustVolumeGradually(0, 0.05f);
    }
    const float goal = AngleTo(_Position(), _destination);
    const float new_angle = eng::mathf::MoveTowardsAngle(Facing(), goal, 5);
    _SetRotation(new_angle);
    // Counter and speed are zeroed for the run that follows. The run block below is entered in
    // this same step, but with speed 0 and counter 0, so its clip and sound start on the next
    // step, when the counter is 1.
    if (std::fabs(eng::mathf::DeltaAngle(new_angle, goal)) < 0.1f) {
      _misc_counter = 0;
      _wait_time = 0;
      ++_rampage_state;
    }
  }
  if (_rampage_state == 1 || _rampage_state == 3 || _rampage_state == 4 || _rampage_state == 5) {
    if (_misc_counter == 1) {
      _SetAnim(7);
      _looping_audio_rampage.AdjustVolumeGradually(1, 0.05f);
    }
    _wait_time = std::min(4 * _wait_time, 10.f);
    _MoveTowards(_destination, _wait_time * dt);
    if (Distance2D(_Position(), _destination) < 0.1f) {
      // Snapping onto the point removes the last 0.1 unit of error, so the next leg starts exactly
      // on the floor or wall line.
      _transform->SetPosition(_destination);
      _misc_counter = 0;
      _wait_time = 0;
      // left keeps the leg just ended while _rampage_state already names the next, and the tests
      // below use both.
      const int left = _rampage_state++;
      const eng::Vec3 p = _Position();
      if (left == 1) {
        _destination = {_PlayerPosition().x > p.x ? _FIELD_RIGHT : _FIELD_LEFT, _FIELD_BOTTOM, 0};
      } else if (_rampage_state == 4) {
        // An x within 5 of zero is taken as the left wall, so she runs right; otherwise she runs
        // left. The field's left edge must stay in that range and the right edge outside it.
        if (std::fabs(p.x) < 5) {
          _destination = {_FIELD_RIGHT, p.y, 0};
          _SetRotation(0);
        } else {
          _destination = {_FIELD_LEFT, p.y, 0};
          _SetRotation(180);
        }
      } else if (_rampage_state == 5) {
        _destination = {_FIELD_MID_X, _FIELD_MID_Y, 0};
        // Only the height jumps here; x stays at the wall she has just reached, and she is turned
        // to face back into the field.
        _transform->SetPosition({p.x, _FIELD_MID_Y, 0});
        _SetRotation(std::fabs(p.x) < 5 ? 0 : 180);
      }
    }
  }
  if (_rampage_state > 5) _GoToState(S::RAMPAGE_3);
}
