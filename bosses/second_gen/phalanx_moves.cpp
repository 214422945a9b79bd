// The phalanx's dives (bombardment, nest drop, the dive picture and its shock wave), bullet wings,
// beam mill, gravity well and defeat.
#include <cmath>
#include <numbers>

#include "bosses/second_gen/phalanx_logic.h"
#include "core/db.h"
#include "core/gl.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "core/sprite_event_script.h"
#include "effects/camera_logic.h"
#include "core/save_file.h"
#include "core/sprite_lib.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"

namespace {
using MA = PhalanxLogic::MAJOR_ANIM;
using PT = ProjectileLogic::PROJECTILE_TYPE;
using PM = ProjectileLogic::PROJECTILE_MOVE;
using BD = PhalanxLogic::BULLET_DIR;
// Single-precision pi, so the sine arguments below stay in float.
constexpr float kPi = std::numbers::pi_v<float>;

// Alpha here runs from 0 to 255, while White and Red below take it from 0 to 1. The cast keeps
// just the low eight bits, so 256 would come out as 0.
eng::Color Hex(const char* hex, int alpha) { return GL::C_HexToColor(hex, static_cast<uint8_t>(alpha)); }
eng::Color White(float a) { return {1, 1, 1, a}; }
eng::Color Red(float a) { return {1, 0, 0, a}; }
// Movement and timers in this code advance by the fixed physics step. Counters such as
// _misc_counter count steps instead, so their pace follows the step rate and not the seconds in
// _wait_time.
float Dt() { return eng::time().fixedDeltaTime; }
}  // namespace

// ---- bombardment ----

void PhalanxLogic::_STATE_AttackBombardment() {
  // Each phase change below zeroes _wait_time, so the 20 seconds limit a single phase and not the
  // whole attack. This mostly matters for the two flights, which otherwise end only on arrival.
  if (_wait_time > 20) {
    _ChooseNextAttack();
    return;
  }
  switch (_state_phase) {
    case 0:
      if (_wait_time <= 1.75f) return;
      // Shuffles the order of the drops without changing the stored values, so each entry is still
      // used once per attack. The array must already hold at least 17 entries, because neither
      // this loop nor phase 30 checks its size.
      for (int i = 0; i < 17; ++i)
        std::swap(_bombard_randomize_array[i], _bombard_randomize_array[eng::engine().random().Range(0, 17)]);
      _destination = {48, 115, 0};
      _state_phase = 10;
      _wait_time = 0;
      [[fallthrough]];
    case 10:
      _ALT_MoveTowards(_destination);
      if (!_Arrived(0.1f)) return;
      _state_phase = 20;
      _wait_time = 0;
      // The negative start delays the trail. The counter goes up once per step, so it reaches 1 on
      // the 85th step and the first particle comes at 7, six steps later.
      _misc_counter = -84;
      // Both dives share one picture object, so the tile has to be set before the chain starts,
      // because the chain merely fades in and moves whatever sprite is there. The size test keeps
      // a shorter tile list from being read past its end; the old sprite then stays.
      if (eng::SpriteRenderer* s = _NamedSprite("dive_sprite"); s && QM2::sprite_lib &&
                                                                 QM2::sprite_lib->q1_tiles.size() > 101)
        s->SetSprite(QM2::sprite_lib->q1_tiles[101]);
      _ExecutePhalanxDiveAnim();
      // Hits are shut off while the picture stands in for the boss, whose own object waits at the
      // top. The end of phase 30 allows them again, so an added way out of phases 20 or 30 must do
      // the same.
      _SetHurtable(false);
      [[fallthrough]];
    case 20: {
      const int n = ++_misc_counter;
      // Counts 7, 14 and so on up to 105 pass, which gives 15 particles. The launch sound joins
      // the first, fifth and ninth of them.
      if (n >= 1 && n <= 110 && n % 7 == 0) {
        if (eng::Transform* d = NamedObject("dive_sprite")) {
          // The radius is multiplied by the picture's height scale, so the point keeps its place
          // on the drawing as it grows: 27 units out at scale 1, 54 at scale 2.
          const eng::Vec2 p =
              GL::M_GetPointOnCircle(d->position(), 27 * d->localScale().y, d->localEulerAngles().z - 90);
          _Particles(C_PART::LINGERING_PARTICLE, {p.x, p.y, 0}, 8, {0, 10}, DIRECTION::NONE, GL::cyan_color);
        }
        if (n == 7 || n == 35 || n == 63) _Snd("arboar_launch", 1, 1.3f);
      }
      // Phase 30 starts 3.7 seconds after the chain was launched, while the chain's shock wave
      // comes at 4.2 seconds. The first bombs are therefore already dropping when it strikes.
      if (_wait_time <= 3.7f) return;
      _state_phase = 30;
      _wait_time = 0;
      _misc_counter = 0;
      [[fallthrough]];
    }
    case 30:
      // One bomb every 12 steps: counts 0, 12 and so on up to 192 read entries 0 to 16. A stored 0
      // lands at x 32, an 8 at 48 and a 16 at 64. The phase ends when the count reaches 195, just
      // after the last drop, so more bombs need a higher limit there as well as a longer array.
      if (_misc_counter % 12 == 0 && _misc_counter / 12 < 17)
        _DropShrapnelBomb(32 + 2.f * _bombard_randomize_array[_misc_counter / 12]);
      ++_misc_counter;
      if (_misc_counter <= 194) return;
      _state_phase = 40;
      _wait_time = 0;
      _destination = {48, 95, 0};
      _SetHurtable(true);
      return;
    case 40:
      _ALT_MoveTowards(_destination);
      if (!_Arrived(0.1f)) return;
      _state_phase = 50;
      _wait_time = 0;
      return;
    case 50:
      if (_wait_time > 2) _ChooseNextAttack();
      return;
    default:
      return;  // 39: the boot-up's hold
  }
}

void PhalanxLogic::_DropShrapnelBomb(float x_pos) {
  _Snd("arboar_launch", 1, _Pitch(0.95f, 0.1f));
  _Projectile(PT::PHALANX_BOMBARD, {x_pos, 110, 0}, PM::GRAVITY_THROWN, {0, -1}, 270, 0, -15, true, 0);
}

// ---- nest drop ----

void PhalanxLogic::_STATE_AttackNestDrop() {
  // Works as in the bombardment: the limit is for one phase, since _wait_time restarts at each
  // change.
  if (_wait_time > 20) {
    _ChooseNextAttack();
    return;
  }
  switch (_state_phase) {
    case 0:
      _destination = {48, 120, 0};
      _state_phase = 10;
      _wait_time = 0;
      [[fallthrough]];
    case 10:
      _ALT_MoveTowards(_destination);
      if (!_Arrived(0.1f)) return;
      _state_phase = 15;
      _wait_time = 0;
      if (eng::SpriteRenderer* s = _NamedSprite("dive_sprite"); s && QM2::sprite_lib &&
                                                                 QM2::sprite_lib->q1_tiles.size() > 102)
        s->SetSprite(QM2::sprite_lib->q1_tiles[102]);
      _ExecutePhalanxDiveAnim();
      _SetHurtable(false);
      return;
    case 15:
      // The dive picture runs on its own timers, so this phase just waits beside it. The nest
      // follows 1.5 seconds into phase 20, about 5.2 seconds after the launch and one second after
      // the shock wave.
      if (_wait_time <= 3.7f) return;
      _state_phase = 20;
      _wait_time = 0;
      _misc_counter = 0;
      return;
    case 20:
      // The condition on time stays true for the rest of the phase, so _misc_counter serves as a
      // latch that lets the nest drop once. Phase 15 must zero it first, or no nest would come.
      if (_wait_time > 1.5f && _misc_counter == 0) {
        _misc_counter = 1;
        _DropNest();
      }
      if (_wait_time <= 3.24f) return;
      _destination = {48, 95, 0};
      _state_phase = 30;
      _wait_time = 0;
      _SetHurtable(true);
      return;
    case 30:
      _ALT_MoveTowards(_destination);
      if (!_Arrived(0.1f)) return;
      _state_phase = 40;
      _wait_time = 0;
      return;
    case 40:
      if (_wait_time > 3) _ChooseNextAttack();
      return;
    default:
      return;
  }
}

void PhalanxLogic::_DropNest() {
  _Snd("arboar_launch", 1, 0.7f);
  // The projectile pointer can be null, so the random starting angle is applied only when one was
  // given.
  if (ProjectileLogic* p = _Projectile(PT::PHALANX_NEST, {48, 110, 0}, PM::GRAVITY_THROWN, {0, -1}, 270, -20, -15,
                                       true, 5))
    p->OuterMod_SpriteAngle(_Random() * 360);
}

// ---- the dive picture: a chain of unbound delayed calls ----

void PhalanxLogic::_ExecutePhalanxDiveAnim() {
  // Starts the chain that both dives use. Each link books the next, which puts them at 0.2, 1.7,
  // 4.2 and 5.2 seconds after this call. The attacks' own waits are tuned to these times and do
  // not check how far the chain has come, so a changed delay here needs matching changes in the
  // phases.
  _Haze(GL::black_color, 0.5f, 0.2f, 0.3f);
  _AfterUnbound(0.2f, [this] { __PhalanxDiveAnimFollowup1(); });
}

void PhalanxLogic::__PhalanxDiveAnimFollowup1() {
  _Snd("phalanx_dive", 1, _Pitch(1, 0.1f), 0.2f);
  // The links look the picture up by name again and skip its part when it is missing; the sounds,
  // shakes and following links go on regardless.
  if (eng::Transform* d = NamedObject("dive_sprite")) {
    d->SetLocalScale({0.1f, 0.1f, 1});
    if (eng::SpriteRenderer* s = _NamedSprite("dive_sprite"))
      eng::engine().tweens().AlphaTo(d->object(), [s] { return s->color(); }, [s](eng::Color c) { s->SetColor(c); },
                                     1, 1.5f);
    // Going back to the spot undoes the rise left over from the previous dive. Without it the
    // relative move in the next link would add up from dive to dive.
    if (eng::Transform* spot = NamedObject("dive_spot")) d->SetPosition(spot->position());
  }
  _AfterUnbound(1.5f, [this] { __PhalanxDiveAnimFollowup2(); });
}

void PhalanxLogic::__PhalanxDiveAnimFollowup2() {
  if (eng::Transform* d = NamedObject("dive_sprite")) {
    // The rise depends on the state running at this moment, 1.7 seconds in: 25 units in a
    // bombardment, 50 in any other state. Both attacks are normally still in their waiting phase
    // then, so the test tells them apart.
    const float rise = _InState(&PhalanxLogic::_STATE_AttackBombardment) ? 25.f : 50.f;
    eng::Tweens& tw = eng::engine().tweens();
    tw.MoveY(d->object(), d->position().y + rise, 4);
    // InQuint holds the growth back and then lets it rush. After 2.5 of the 3 seconds it has
    // covered about 0.4 of the way, near scale 1.5, and the shock wave strikes there. The picture
    // is then faded out in 0.2 seconds, before the growth and the rise have finished.
    tw.Scale(d->object(), {3.5f, 3.5f, 1}, 3).SetEase(eng::Ease::InQuint);
  }
  _CameraShake(2.5f, 0.03125f, 2, 0);
  _AfterUnbound(2.5f, [this] { __PhalanxDiveAnimFollowup3(); });
}

void PhalanxLogic::__PhalanxDiveAnimFollowup3() {
  _Haze(GL::black_color, 0.5f, 0.1f, 0.1f);
  // The box is centred on the player and 100 units on each side, so his place in the arena makes
  // no difference to whether it covers him.
  _BorrowHitbox("q1_shockwave", 0.1f, true, _PlayerPosition(), {100, 100}, false);
  _CameraShake(1, 0.25f, 2, 0);
  _CameraRoll(1.25f, 6.5f, 4, false);
  if (eng::Transform* d = NamedObject("dive_sprite"))
    if (eng::SpriteRenderer* s = _NamedSprite("dive_sprite"))
      eng::engine().tweens().AlphaTo(d->object(), [s] { return s->color(); }, [s](eng::Color c) { s->SetColor(c); },
                                     0, 0.2f);
  _AfterUnbound(1, [this] { __PhalanxDiveAnimFollowup4(); });
}

void PhalanxLogic::__PhalanxDiveAnimFollowup4() { _CameraShake(0.5f, 0.0625f, 2, 0); }

// ---- bullet wings ----

void PhalanxLogic::_SetBulletWingsDifficultyLevel() {
  // The cast is needed, since dividing the two ints would give 0 for any damaged boss. With 3500
  // hp the steps lie near 2345, 1645 and 1120 hp; 2000 hp gives 0.57 and so level 3.
  const float f = static_cast<float>(_hp) / _max_hp;
  if (f > 0.67f) {
    // While health is high, the level climbs by one per call from its start at -1: 0, 1, 2, and
    // then stays at 2. The lower bands set their level outright, so a heavily damaged boss can
    // skip the early ones.
    _bullet_wings_difficulty_level = std::min(_bullet_wings_difficulty_level + 1, 2);
  } else if (f > 0.47f) {
    _bullet_wings_difficulty_level = 3;
    // The side alternates from one call to the next in this band. The flag starts out false, so
    // the first attack at level 3 uses the right edge.
    _bullets_all_go_right = !_bullets_all_go_right;
  } else if (f > 0.32f) {
    _bullet_wings_difficulty_level = 4;
  } else {
    _bullet_wings_difficulty_level = 5;
  }
}

void PhalanxLogic::_ShootFireFeather(int difficult_level) {
  // LEFT and RIGHT name the edge the feathers come from, so a LEFT feather flies right. UP and
  // DOWN name the heading instead: UP starts on the bottom edge and climbs.
  BD pattern = BD::DOWN;
  int k = 5;
  switch (difficult_level) {
    case 0: pattern = BD::DOWN; break;
    case 1: pattern = BD::UP; break;
    case 2: pattern = BD::UP_N_DOWN; break;
    case 3: pattern = _bullets_all_go_right ? BD::RIGHT : BD::LEFT, k = 7; break;
    case 4: pattern = BD::LEFT_N_RIGHT, k = 7; break;
    default: pattern = BD::ALL_DIRECTIONS; break;
  }
  // Called once per step, this fires on every sixth call with k at 5 and on every eighth with k at
  // 7. The combined left and right pattern uses the slower rate.
  if (++_misc_counter <= k) return;
  _misc_counter = 0;
  // The turn counter runs through 0 to 3 and moves on just before it is used. The two-way patterns
  // take its parity and the four-way one takes it as an index, so its range must match the four
  // entries of kAll.
  _bullet_dir_counter = _bullet_dir_counter >= 3 ? 0 : _bullet_dir_counter + 1;
  const int c = _bullet_dir_counter;
  if (pattern == BD::LEFT_N_RIGHT) pattern = c % 2 == 0 ? BD::RIGHT : BD::LEFT;
  if (pattern == BD::UP_N_DOWN) pattern = c % 2 == 0 ? BD::UP : BD::DOWN;
  // After these three tests pattern holds a single direction, which the switch below relies on, as
  // its default case treats anything else as DOWN.
  if (pattern == BD::ALL_DIRECTIONS) {
    static constexpr BD kAll[] = {BD::RIGHT, BD::LEFT, BD::UP, BD::DOWN};
    pattern = kAll[c];
  }
  const float V = _BULLET_WING_SPD;
  const int vert = _bullet_spawn_vert_dist, hort = _bullet_spawn_hort_dist;
  eng::Random& rnd = eng::engine().random();
  eng::Vec3 at{};
  eng::Vec2 v{};
  PT kind = PT::PHALANX_FEATHER_CW;
  const auto either = [this] { return _Random() < 0.5f ? PT::PHALANX_FEATHER_CW : PT::PHALANX_FEATHER_CCW; };
  switch (pattern) {
    case BD::LEFT:
      // A random whole step is turned into a fraction of the edge: a draw of 5 with vert at 20
      // gives 0.25, a quarter of the way from top to bottom. The cast keeps the fraction, and vert
      // and hort must be above zero because they divide.
      at = eng::Vec3::Lerp(_bullet_spawn_point_TL, _bullet_spawn_point_BL,
                           static_cast<float>(rnd.Range(0, vert + 1)) / vert);
      v = {V, 0}, kind = PT::PHALANX_FEATHER_CCW;
      break;
    case BD::RIGHT:
      at = eng::Vec3::Lerp(_bullet_spawn_point_TR, _bullet_spawn_point_BR,
                           static_cast<float>(rnd.Range(0, vert + 1)) / vert);
      v = {-V, 0}, kind = PT::PHALANX_FEATHER_CW;
      break;
    case BD::UP:
      at = eng::Vec3::Lerp(_bullet_spawn_point_BL, _bullet_spawn_point_BR, static_cast<float>(rnd.Range(0, hort)) / hort);
      v = {0, V}, kind = either();
      break;
    default:
      at = eng::Vec3::Lerp(_bullet_spawn_point_TL, _bullet_spawn_point_TR, static_cast<float>(rnd.Range(0, hort)) / hort);
      v = {0, -V}, kind = either();
      break;
  }
  _Projectile(kind, at, PM::STRAIGHT, v, 0, 0, 0, true, 0);
}

bool PhalanxLogic::_MoveTowards2(float scale, bool face_player) {
  _UpdateSpeedAndDirection(8, face_player, scale);
  // During the first second of a phase the velocity is scaled by the time passed, so at 0.5
  // seconds the boss moves at half speed. This start works only if the caller zeroed _wait_time
  // when the flight began.
  if (_wait_time < 1) _velocity = _velocity * _wait_time;
  transform().SetPosition(_Position() + _velocity * Dt());
  // Within one unit counts as arrived, which is looser than the 0.1 the dives ask for. The boss
  // may therefore stop a little short of the target.
  return _Arrived(1);
}

void PhalanxLogic::_STATE_AttackBulletWings() {
  // Read once at the top, so it is out of date after a case that zeroes _wait_time and falls
  // through. Phases 20 and 41 read _wait_time again for that reason; with t, phase 20 would begin
  // with the flight time of phase 10 and could end at once.
  const float t = _wait_time;
  switch (_state_phase) {
    case 0:
      if (t <= 1) return;
      _state_phase = 1;
      _AnimateMajorBird(MA::STEADY_FLAPPING);
      _destination = {48, 120, 0};
      [[fallthrough]];
    case 1:
      // Phase 0 leaves _wait_time running past 1, so this flight starts at full speed, without the
      // slow start that phases 10 and 41 get.
      if (!_MoveTowards2(1, false)) return;
      _state_phase = 10;
      _wait_time = 0;
      // What is changed here lasts through the whole attack: hits off, the halo and second haze
      // moved to other sorting orders, the body at 0.6 scale. Phase 41 puts each of them back, so
      // an added change needs its counterpart there.
      _SetHurtable(false);
      if (_sprite_beam_halo) {
        _sprite_beam_halo->SetSortingOrder(-30);
        _sprite_beam_halo->SetColor(Hex("5B0842", 127));
      }
      transform().SetLocalScale({0.6f, 0.6f, 1});
      if (_sprite_haze2) _sprite_haze2->SetSortingOrder(-10);
      _destination = {48, 95, 0};
      [[fallthrough]];
    case 10:
      if (!_MoveTowards2(0.65f, false)) return;
      _Snd("phalanx_bullets_charge", 1, 1);
      _AnimateMajorBird(MA::RED_BULLET_WINGS_START);
      _state_phase = 20;
      _wait_time = 0;
      [[fallthrough]];
    case 20: {
      const float tt = _wait_time;
      // Rises to 0.75 over three seconds and then holds, for example 0.375 at 1.5 seconds.
      // Dividing by 0.75 further down stretches it back to the full 0 to 1, so the third haze
      // completes its path while the other two stop at three quarters.
      const float m = std::min(tt / 3 * 0.75f, 0.75f);
      _SetColor(_sprite_haze1, eng::Color::Lerp(White(0), White(1), m));
      _SetColor(_sprite_haze2, eng::Color::Lerp(Red(0), Red(1), m));
      if (_transform_haze3) _transform_haze3->SetPosition(eng::Vec3::Lerp(_haze3_position_start, _haze3_position_end, m / 0.75f));
      // Particles are drawn in until 2.6 seconds, then there is a short pause, and from 3 seconds
      // to the end of the phase they burst outwards on about four steps in ten.
      if (tt < 2.6f) _GravParticles(_Position(), true, 8, 5, true);
      if (tt > 3 && _Random() < 0.4f) _GravParticles(_Position(), false, 3, 15, true);
      if (tt <= 3.4f) return;
      _state_phase = 30;
      _wait_time = 0;
      return;
    }
    case 30:
      // Runs on each step for 30 seconds, while _ShootFireFeather keeps its own count and decides
      // which steps release a feather. The level is fixed by _SetBulletWingsDifficultyLevel and
      // not by this phase.
      _GravParticles(_Position(), false, 3, 15, false);
      _ShootFireFeather(_bullet_wings_difficulty_level);
      if (t <= 30) return;
      _WingSmokeParticles(SMOKE_PARTICLES::STRONG_FLAP, false);
      _SetWingColors(WING_COLOR::DEFAULT);
      _AnimateMajorBird(MA::STEADY_FLAPPING);
      _state_phase = 40;
      _wait_time = 0;
      return;
    case 40:
      if (t <= 4) return;
      _destination = {48, 120, 0};
      _state_phase = 41;
      _wait_time = 0;
      [[fallthrough]];
    case 41: {
      const float m = std::min(1.f, _wait_time);
      // The fade starts from the 0.75 where phase 20 stopped, so the hazes do not jump. It takes
      // one second, but it is drawn by the flight steps, so it is cut short if the boss arrives
      // sooner.
      _SetColor(_sprite_haze1, eng::Color::Lerp(White(0.75f), White(0), m));
      _SetColor(_sprite_haze2, eng::Color::Lerp(Red(0.75f), Red(0), m));
      if (_transform_haze3) _transform_haze3->SetPosition(eng::Vec3::Lerp(_haze3_position_end, _haze3_position_start, m));
      if (!_MoveTowards2(0.65f, false)) return;
      if (_sprite_haze2) _sprite_haze2->SetSortingOrder(-310);
      _SetHurtable(true);
      if (_sprite_beam_halo) {
        _sprite_beam_halo->SetSortingOrder(-300);
        _sprite_beam_halo->SetColor(eng::Color::Clear());
      }
      transform().SetLocalScale({1, 1, 1});
      _state_phase = 50;
      _ChooseNextAttack();
      return;
    }
    default:
      return;
  }
}

// ---- gravity particles ----

void PhalanxLogic::_GravParticles(eng::Vec3 effect_position, bool grav_inwards, float spawn_radius,
                                  float travel_distance, bool white_dot) {
  const eng::Vec2 p = GL::M_GetPointOnCircle(effect_position, spawn_radius, _Random() * 360);
  eng::Vec2 v = grav_inwards ? eng::Vec2{effect_position.x - p.x, effect_position.y - p.y}
                             : eng::Vec2{p.x - effect_position.x, p.y - effect_position.y};
  // The vector's length equals the spawn radius, so this rescales it to travel_distance: radius 8
  // and distance 5 multiply it by 0.625. A radius of zero is left out to avoid dividing by zero,
  // and the particle then gets no velocity.
  if (spawn_radius != travel_distance && spawn_radius != 0) v = v * (travel_distance / spawn_radius);
  _Particles(C_PART::LINGERING_PARTICLE, {p.x, p.y, 0}, white_dot ? 8 : 10, v, DIRECTION::NONE,
             white_dot ? std::optional<std::string>(GL::white_color) : std::nullopt);
}

// ---- beam mill ----

namespace {
void BeamScale(std::array<eng::SpriteRenderer*, 4>& beams, eng::Vec3 s) {
  for (eng::SpriteRenderer* b : beams)
    if (b) b->transform().SetLocalScale(s);
}
void BeamColor(std::array<eng::SpriteRenderer*, 4>& beams, eng::Color c) {
  for (eng::SpriteRenderer* b : beams)
    if (b) b->SetColor(c);
}
}  // namespace

void PhalanxLogic::_ShakeBeamMill() { _Shake(beam_mills_transform, 0.25f, 0.0625f); }

void PhalanxLogic::_ActiveBeamFx() {
  // The shake comes on every 61st call. The count shares _misc_counter with the coin of the
  // wind-up, so that value must have been used and zeroed before the first call.
  if (++_misc_counter > 60) {
    _misc_counter = 0;
    _CameraShake(1, 0.0625f, 2, 0);
  }
  // 37.7 radians per second is about six full waves per second. The beams' thickness swings
  // between 0.9 and 1.1 with it, while the halo below follows _wait_time with a wave of two
  // seconds.
  _beam_mill_timer += Dt() * 37.7f;
  const float s = std::sin(_beam_mill_timer);
  BeamScale(_sprite_beam_mill, {2.5f, 1 + 0.1f * s, 1});
  BeamColor(_sprite_beam_mill, eng::Color::Lerp(White(1), Hex("FF9F9F", 255), 0.5f + 0.5f * s));
  _SetColor(_sprite_beam_halo, eng::Color::Lerp(Hex("f0a842", 255), Hex("fc8007", 255),
                                                0.5f + 0.5f * std::sin(kPi * _wait_time)));
}

void PhalanxLogic::_BeamsScorchGroundFx() {
  // Works in rounds of eight calls: the fourth and the eighth cast the rays and place hitboxes,
  // and just the eighth adds smoke and sparks. The counter then returns to zero at the end.
  // Casting on two steps in eight spares the physics world four rays per step.
  const int before = _particle_count++;
  if (before == 3 || before == 7) {
    const float z = beam_mills_transform ? beam_mills_transform->localEulerAngles().z : 0;
    eng::Vec2 dir = GL::M_AngleToVector2(z, 1);
    // The mills' angle is local and the body faces left by a mirrored x scale, so the direction
    // must be mirrored too: a local 30 degrees points to 150 in the world. Otherwise the scorch
    // marks would appear away from the beams.
    if (_FacingLeft()) dir.x = -dir.x;
    const float a = GL::M_Vector2ToAngle(dir);
    DB::t_temp_attack_stat = _AttackRecord("q1_vizu_roll_atk");
    const eng::Vec3 from = beam_mills_transform ? beam_mills_transform->position() : _Position();
    // The two beams cross, so the rays go out from the centre at 90 degrees apart. They look 30
    // units far and for ground alone; an arm that meets none leaves no mark.
    for (int k = 0; k < 4; ++k) {
      const eng::RaycastHit2D hit =
          eng::Physics2D::Raycast({from.x, from.y}, GL::M_AngleToVector2(a + 90.f * k, 1), 30, GL::mask_GROUND);
      if (!hit) continue;
      const eng::Vec3 at{hit.point.x, hit.point.y, 0};
      if (QM2::item_gen)
        QM2::item_gen->BorrowHitbox(0.1f, true, at, {2, 1}, DB::t_temp_attack_stat, nullptr,
                                    Hitbox::TEAM_ORIENTATION::FRIENDLY, 0);
      if (_particle_count == 8) {
        if (QM2::juicer)
          QM2::juicer->J_LingeringSmoke(at, 0.5f, 1.5f, 5, _Random() < 0.5f ? GL::red_color : GL::white_color, true);
        _Particles(C_PART::SPARK_RAYS, at, 2, {0, 0}, DIRECTION::UP, GL::red_color);
      }
    }
  }
  if (_particle_count > 7) _particle_count = 0;
}

void PhalanxLogic::_STATE_AttackBeamMill() {
  // The amount is added on each call, so the values passed by the phases are degrees per step, not
  // per second.
  const auto turn = [this](float degrees) {
    if (!beam_mills_transform) return;
    eng::Vec3 e = beam_mills_transform->localEulerAngles();
    beam_mills_transform->SetLocalEulerAngles({e.x, e.y, e.z + degrees});
  };
  // Facing left mirrors the picture, so the sign is flipped before the direction is chosen: -17.5
  // rolls clockwise when facing right and the other way when facing left.
  const auto roll = [this](float degrees) {
    _CameraRoll(1, std::fabs(degrees), 2, (_FacingLeft() ? -degrees : degrees) < 0);
  };
  const auto next = [this](int phase) {
    _state_phase = phase;
    _wait_time = 0;
  };
  const eng::Color halo = Hex("f0a842", 255);
  switch (_state_phase) {
    case 0: {
      _AnimateMajorBird(MA::STEADY_FLAPPING);
      // Resets what an earlier mill left behind. The beams start with no length, so they are
      // invisible despite their dark colour, and their animators stay off until the shot.
      if (beam_mills_transform) beam_mills_transform->SetLocalEulerAngles({0, 0, 0});
      BeamScale(_sprite_beam_mill, {0, 0.1f, 1});
      for (eng::Animator* a : _anim_beam_mill)
        if (a) a->SetEnabled(false);
      BeamColor(_sprite_beam_mill, {0, 0, 0, 0.25f});
      _PREV_BEAM_MILL_STAGE = _CURR_STAGE_CONFIG;
      static constexpr const char* kPoints[] = {"tmx(48/35)", "tmx(48/32)", "tmx(48/36)", "tmx(48/37.5)"};
      // The hover point depends on the arena's stage: 0, 1 and 2 pick their own entry, and any
      // other value takes the last, which also keeps the index inside the table.
      _destination = MapPoint(kPoints[_CURR_STAGE_CONFIG >= 0 && _CURR_STAGE_CONFIG < 3 ? _CURR_STAGE_CONFIG : 3]);
      next(1);
      [[fallthrough]];
    }
    case 1:
      _ALT_MoveTowards(_destination);
      if (!_Arrived(0.1f)) return;
      _Snd("phalanx_roar4", _PHALANX_VOL, 1);
      _AnimateMajorBird(MA::WINGS_RAISE_UP_N_HOLD);
      _AnimateSkull(SKULL_ANIM::ROAR);
      _AnimateFeet(FOOT_ANIM::GRAB_RELEASE);
      _AnimateJewel(JEWEL_ANIM::DEFAULT_NOTHING);
      _LingeringRed();
      _DesummonGrunts(false);
      next(2);
      [[fallthrough]];
    case 2:
      if (_wait_time < 1.5f) return;
      // The coin fixes the turning direction early, so the wobble of the wind-up and the later
      // sweep agree. It stays in _misc_counter through phases 10 and 12, so nothing there may use
      // that counter.
      _misc_counter = _Random() >= 0.5f ? 1 : 0;
      if (QM2::juicer && beam_mills_transform)
        QM2::juicer->J_RotateSineWobbleAdvanced(beam_mills_transform, {0, 0, 45}, 5, 180, 1, _misc_counter == 0, true,
                                                eng::Ease::InCirc, _ThisLife([this] { _ShakeBeamMill(); }), 0);
      _Snd("phalanx_beam_mill_charge", 1, 1);
      if (QM2::juicer && _sprite_jewel) QM2::juicer->J_RainbowFlash(_sprite_jewel, 0.5f);
      next(10);
      [[fallthrough]];
    case 10: {
      const float t = _wait_time;
      BeamScale(_sprite_beam_mill, eng::Vec3::Lerp({0, 0.1f, 1}, {2.5f, 0.25f, 1}, t / 1.5f));
      // The beams stay at their old colour for 0.39 seconds and then fade up to 0.35, reached at
      // 2.39 seconds, just before the phase ends. Phase 12 takes over from the same 0.35, so a
      // change to one needs the other.
      if (t > 0.39f) BeamColor(_sprite_beam_mill, {0, 0, 0, 0.35f * std::min((t - 0.39f) * 0.5f, 1.f)});
      if (t < 2.4f) return;
      next(12);
      [[fallthrough]];
    }
    case 12: {
      const float t = _wait_time;
      // The warning glow rises to 0.6 in 2.5 seconds and waits there. The jump to full strength at
      // the shot is what marks the beams as live.
      const float m = std::min(t / 2.5f * 0.6f, 0.6f);
      _SetColor(_sprite_haze1, eng::Color::Lerp(White(0), White(1), m));
      _SetColor(_sprite_haze2, eng::Color::Lerp(Red(0), Red(1), m));
      _SetColor(_sprite_beam_halo, eng::Color::Lerp(Hex("f0a842", 0), halo, m));
      BeamScale(_sprite_beam_mill, eng::Vec3::Lerp({2.5f, 0.25f, 1}, {2.5f, 0.75f, 1}, t / 3));
      BeamColor(_sprite_beam_mill, eng::Color::Lerp({0, 0, 0, 0.35f}, {0, 0, 0, 0.7f}, t / 3));
      if (t < 3) return;
      // Firing.
      const int coin = _misc_counter;
      _SetColor(_sprite_haze1, White(1));
      _SetColor(_sprite_haze2, Red(1));
      // The shot's red flash over the whole screen is spared a player who switched flashing off;
      // the hall's own hazes still show the beams are live.
      if (!(QM2::save_file && QM2::save_file->flashing_disabled)) _Haze(GL::red_color, 1, 1, 1);
      _DesummonGrunts(true);
      _Snd("phalanx_beam_mill_shot", 1, 1);
      if (LoopingAudioLogic* l = _my_looping_audio.get()) l->AdjustVolumeGradually(1, 0.01f);
      // The hitboxes are switched on once here and serve both sweeps; phase 30 or 31 switches them
      // off. A new way out of the attack in between has to deactivate them as well.
      for (Hitbox* b : {_beam_mill1_hitbox, _beam_mill2_hitbox})
        if (b) b->Activate(3600, 0);
      for (eng::Animator* a : _anim_beam_mill)
        if (a) a->SetEnabled(true);
      _beam_mill_timer = 0;
      _CameraShake(1, 0.0625f, 2, 0);
      roll(coin == 0 ? -17.5f : 17.5f);
      // The coin has been copied by now, so the counter can be handed to _ActiveBeamFx for its
      // shakes.
      _misc_counter = 0;
      next(coin == 0 ? 20 : 21);
      // The phase must be changed before this call, or it would enter the same case again without
      // end. Calling afresh also gives the new phase a _wait_time of zero instead of the old local
      // copy.
      _STATE_AttackBeamMill();  // the new phase's step in this step
      return;
    }
    case 20:
    case 21: {
      _ActiveBeamFx();
      _BeamsScorchGroundFx();
      const float t = _wait_time;
      // The speed climbs to one degree per step in two seconds, holds, and falls back to zero in
      // the last second. At 10.425 seconds both formulas give 1, so the brake starts without a
      // jump; the phase length of 11.425 appears in both places and must be kept equal.
      const float s = t <= 10.425f ? std::min(t * 0.5f, 1.f) : 11.425f - t;
      turn(_state_phase == 20 ? s : -s);
      if (t < 11.425f) return;
      _ShakeBeamMill();
      _Snd("phalanx_beam_mill_shot", 1, 1);
      if (beam_mills_transform) {
        beam_mills_transform->SetLocalScale({0.25f, 0.25f, 1});
        eng::engine().tweens().Scale(beam_mills_transform->object(), {1, 1, 1}, 0.5f);
      }
      // The second sweep draws its direction anew, so it may go on the same way or turn back. The
      // braking before it makes either look smooth.
      const int phase = _Random() < 0.5f ? 30 : 31;
      roll(phase == 30 ? -17.5f : 17.5f);
      next(phase);
      _STATE_AttackBeamMill();
      return;
    }
    case 30:
    case 31: {
      _ActiveBeamFx();
      _BeamsScorchGroundFx();
      // This sweep has the same slow start but no brake, because the fading phase takes over at
      // full speed and turns faster still.
      const float s = std::min(_wait_time * 0.5f, 1.f);
      turn(_state_phase == 30 ? s : -s);
      if (_wait_time < 10.625f) return;
      if (LoopingAudioLogic* l = _my_looping_audio.get()) l->AdjustVolumeGradually(0, 0.05f);
      for (Hitbox* b : {_beam_mill1_hitbox, _beam_mill2_hitbox})
        if (b) b->Deactivate(0);
      _Snd("phalanx_beam_mill_shot", 1, 1);
      roll(_misc_counter == 30 ? -5.f : 5.f);
      _LingeringRed();
      next(_state_phase == 30 ? 40 : 41);
      _STATE_AttackBeamMill();
      return;
    }
    case 40:
    case 41: {
      const float t = _wait_time;
      // Begins at the one degree per step where the sweep ended and reaches about four after a
      // second, while the beams shrink and fade. Keep the starting 1 in step with the sweep's top
      // speed.
      turn((_state_phase == 40 ? 1 : -1) * (1 + 3 * t));
      BeamColor(_sprite_beam_mill, eng::Color::Lerp(White(1), {0, 0, 0, 0}, t));
      BeamScale(_sprite_beam_mill, eng::Vec3::Lerp({2.5f, 1, 1}, {0, 0, 1}, t));
      _SetColor(_sprite_haze1, eng::Color::Lerp(White(1), White(0), t));
      _SetColor(_sprite_haze2, eng::Color::Lerp(Red(1), Red(0), t));
      _SetColor(_sprite_beam_halo, eng::Color::Lerp(halo, White(0), t));
      if (t < 1) return;
      // The last step can run slightly past one second, so the hazes are set to exact zero before
      // the attack moves on.
      _SetColor(_sprite_haze1, White(0));
      _SetColor(_sprite_haze2, Red(0));
      _AnimateSkull(SKULL_ANIM::ROAR);
      _AnimateMajorBird(MA::STEADY_FLAPPING);
      _Snd("phalanx_roar", _PHALANX_VOL, 1);
      _AnimateJewel(JEWEL_ANIM::DEFAULT_NOTHING);
      next(50);
      _STATE_AttackBeamMill();
      return;
    }
    case 50:
      if (_wait_time >= 2.5f) _ChooseNextAttack();
      return;
    default:
      return;
  }
}

// ---- gravity well ----

void PhalanxLogic::_STATE_AttackGravityWell() {
  eng::Tweens& tw = eng::engine().tweens();
  const auto scale_to = [&tw](eng::Transform* t, eng::Vec3 s, float d) {
    if (t) tw.Scale(t->object(), s, d);
  };
  const auto well_color = [this, &tw](eng::Color c, float d) {
    // The tweens outlive this call, so their getter and setter capture the sprite pointer by
    // value. Capturing it by reference would leave them reading a local that is gone.
    if (eng::SpriteRenderer* s = _sprite_grav_circle)
      tw.ColorTo(s->gameObject(), [s] { return s->color(); }, [s](eng::Color x) { s->SetColor(x); }, c, d);
  };
  const auto well_alpha = [this, &tw](float a, float d) {
    if (eng::SpriteRenderer* s = _sprite_grav_circle)
      tw.AlphaTo(s->gameObject(), [s] { return s->color(); }, [s](eng::Color x) { s->SetColor(x); }, a, d);
  };
  const eng::Vec3 well = circle_effect_transform ? circle_effect_transform->position() : _Position();
  if (_state_phase >= 1) {
    // The rate grows with the time spent in the phase, from 8 radians per second to 23 after one
    // second. The flicker therefore quickens within a phase and slows again when _wait_time
    // restarts. The alpha stays between 0.35 and 0.65.
    _ball_fx_anim_timer += Dt() * (15 * _wait_time + 8);
    _SetColor(_sprite_grav_circle2, White(0.5f + 0.15f * std::sin(_ball_fx_anim_timer)));
  }
  const auto next = [this](int phase) {
    _state_phase = phase;
    _wait_time = 0;
  };
  switch (_state_phase) {
    case 0:
      _UpdateSpeedAndDirection(8, true, 1);
      transform().SetPosition(_Position() + _velocity * Dt());
      if (!_Arrived(1)) return;
      _AnimateMajorBird(MA::WINGS_RAISE_UP_N_HOLD);
      _AnimateFeet(FOOT_ANIM::GRAB_RELEASE);
      _ball_fx_anim_timer = 0;
      _state_phase = 1;
      return;
    case 1:
      _GravParticles(well, true, 2.5f, 2.4f, true);
      if (_wait_time <= 0.62f) return;
      _Snd("phalanx_grav_generate", 1, 1);
      _AnimateFeet(FOOT_ANIM::GRAB_RELEASE);
      if (circle_effect_transform) circle_effect_transform->SetLocalScale({0.25f, 0.25f, 1});
      well_color(Hex("CF26FF", 255), 0.25f);
      scale_to(circle_effect_transform3, {0.1f, 0.1f, 1}, 1.125f);
      next(2);
      return;
    case 2:
      if (_wait_time <= 0.62f) return;
      _AnimateFeet(FOOT_ANIM::GRAB_RELEASE);
      _Snd("phalanx_roar4", _PHALANX_VOL, 1);
      _AnimateSkull(SKULL_ANIM::ROAR);
      next(3);
      return;
    case 3:
      if (_wait_time <= 2.38f) return;
      _Snd("phalanx_grav", 1, 1);
      well_color(Hex("CF26FF", 127), 0.5f);
      // The well opens to its full size within half a second, inside the one second that phase 5
      // lasts. The swallow thus begins with the well fully open.
      scale_to(circle_effect_transform, {10, 10, 1}, 0.5f);
      scale_to(circle_effect_transform2, {2, 2, 1}, 1);
      scale_to(circle_effect_transform3, {1, 1, 1}, 1);
      next(5);
      _misc_counter = 0;
      return;
    case 5: {
      const float t = _wait_time;
      if (++_misc_counter % 3 == 0 && QM2::p_g)
        QM2::p_g->NEWTYPE_GraphicBurst(true, 15, GL::M_GetLocationWithDevi(well, {3 * t + 2, 3 * t + 2}),
                                       eng::Color::White(), 1, _Random() * 360, 0.2f, 0.1f);
      _GravParticles(well, true, 15, 14, true);
      _GravParticles(well, true, 15, 14, true);
      if (t < 1) return;
      // The swallow.
      _MovePlatformsToNewConfig(-1, false);
      _Snd("phalanx_grav_consolidate", 1, 1);
      if (QM2::sound_g) QM2::sound_g->PlayCommonSfx(155, _Position(), 1, 0.3f, 1, 0);
      _DesummonGrunts(true);
      if (QM2::vizu_script) {
        QM2::vizu_script->SendVizuCommand(VIZU_CMD::COMBOED_EATENED, 0);
        // The pull takes 2 seconds and phase 10 waits 2.1 before the spit, so the player has
        // reached the centre when he is released. If phase 10 were shortened, this tween would
        // still be moving him afterwards.
        if (eng::Object* player = QM2::vizu_script->GetVizuObject(VIZU_OBJ_REQ::GAME_OBJ))
          tw.Move(player, well, 2).SetEase(eng::Ease::InOutQuad);
      }
      well_alpha(0.65f, 2);
      scale_to(circle_effect_transform, {0.25f, 0.25f, 1}, 1.25f);
      scale_to(circle_effect_transform2, {0.2f, 0.2f, 1}, 1);
      scale_to(circle_effect_transform3, {0.1f, 0.1f, 1}, 1.125f);
      next(10);
      _misc_counter = 0;
      return;
    }
    case 10: {
      const float t = _wait_time;
      if (t < 1)
        _GravParticles(well, true, 9.5f, 8.5f, true);
      else
        _GravParticles(well, true, 4, 2, true);
      // Raises the wings once, half a second before the spit, with the counter as a latch that
      // phase 5 has cleared.
      if (t > 1.6f && _misc_counter == 0) {
        _misc_counter = 1;
        _AnimateMajorBird(MA::WINGS_RAISE_UP_N_HOLD2);
      }
      if (t < 2.1f) return;
      // The spit.
      _GoToNextStageConfig();
      scale_to(circle_effect_transform, {10, 10, 1}, 0.2f);
      well_alpha(0, 0.2f);
      scale_to(circle_effect_transform2, {0, 0, 1}, 0.2f);
      scale_to(circle_effect_transform3, {0, 0, 1}, 0.2f);
      // The player is released before the hitbox is placed on him, so the throw meets him as an
      // ordinary target and not as a swallowed one.
      if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(VIZU_CMD::UNCOMBOED_SPAT_OUT, 0);
      _AnimateMajorBird(MA::WINGS_SET_DOWN);
      _Snd("phalanx_shot_flap", 1, 1.2f);
      DB::t_temp_attack_stat = _AttackRecord("q1_phalanx_throw");
      // Gives 255 to 285 degrees, up to 15 either side of 270, the angle that goes with the
      // downward {0, -1} of the bombs. The change is made to the temporary record, so the stored
      // attack keeps its own angle.
      DB::t_temp_attack_stat.knock_back_angle = 255 + 30 * _Random();
      if (QM2::item_gen)
        QM2::item_gen->BorrowHitbox(0.1f, true, _PlayerPosition(), {1, 1}, DB::t_temp_attack_stat, nullptr,
                                    Hitbox::TEAM_ORIENTATION::ENEMY, 0);
      next(20);
      // About one well in three sets the flag. In the others the jewel is lit at once for the
      // ammunition; the count is raised to 100 just for that call and then restored, so the number
      // of attacks left does not change.
      _beam_33_ON = _Random() < 0.33f;
      if (!_beam_33_ON) {
        const int left = _bread_attacks_left;
        _bread_attacks_left = 100;
        _UpdateJewel4Ammo();
        _bread_attacks_left = left;
        _AnimateSkull(SKULL_ANIM::FIRE_ROAR);
      }
      return;
    }
    case 20:
      if (_wait_time <= 0.35f) return;
      // The spit's fade is over: the clear well goes back to its resting size, so no quad ten times
      // its size stays drawn over the hall until the next well.
      if (circle_effect_transform) circle_effect_transform->SetLocalScale({0.25f, 0.25f, 1});
      _AnimateMajorBird(MA::STEADY_FLAPPING);
      next(30);
      return;
    case 30:
      if (_wait_time > 2) _ChooseNextAttack();
      return;
    default:
      return;
  }
}

// ---- defeat ----

void PhalanxLogic::_STATE_Defeat() {
  const float t = _wait_time;
  const auto next = [this](int phase) {
    _state_phase = phase;
    _wait_time = 0;
  };
  eng::SpriteRenderer* haze4 = _NamedSprite("haze4");
  eng::Tweens& tw = eng::engine().tweens();
  const auto haze4_to = [haze4, &tw](eng::Color c, float d) {
    if (haze4) tw.ColorTo(haze4->gameObject(), [haze4] { return haze4->color(); },
                          [haze4](eng::Color x) { haze4->SetColor(x); }, c, d);
  };
  switch (_state_phase) {
    case 0: {
      // The save is marked in the first step, although the scene has about half a minute to go, so
      // the recorded win does not depend on reaching its end.
      if (SaveFile* save = QM2::save_file) {
        save->MarkBool(save->TranslateSaveIndex("RE_PHALANX"), true);
        save->MarkBool(save->TranslateSaveIndex("PHALANX_3"), true);
        save->OC_Erase("fighting_PHALANX");
        save->OC_Erase("VUDE_BOSS_SAYING");
        save->OC_Write("phalanx_praise");
      }
      _Music("phalanx_battle", 0, 1, false);
      _GlobalSnd("q1_kobold_boss_sword_hit");
      for (int i : {4, 5, 6}) _Particles(C_PART::POW_BURST, _Position(), i, {0, 0}, DIRECTION::RIGHT, std::nullopt);
      _SetHurtable(false);
      _animate_minor_movements = false;
      _AnimateSkull(SKULL_ANIM::DEFEAT);
      _AnimateMajorBird(MA::DEFEATED);
      next(10);
      _DesummonGrunts(true);
      return;
    }
    case 10:
      if (t <= 1.5f) return;
      if (QM2::item_gen)
        QM2::item_gen->BorrowHitbox(0.1f, true, {48, 86, 0}, {40, 3}, _AttackRecord("clear_field"), nullptr,
                                    Hitbox::TEAM_ORIENTATION::FRIENDLY, 0);
      _Snd("phalanx_screech", _PHALANX_VOL, 1);
      _AnimateSkull(SKULL_ANIM::DEFEAT_2);
      next(20);
      // The flag keeps the bar from being closed twice and is cleared with it, so other code can
      // see that no bar exists.
      if (_bar_shown) {
        _ExitHealthBar(0);
        _bar_shown = false;
      }
      return;
    case 20:
      if (t <= 1) return;
      // The boss can fall while its well holds the player, and the gravity phases that would
      // release him no longer run. Without this he would stay swallowed through the ending.
      if (QM2::vizu_script && QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_COMBO_DEVOURED))
        QM2::vizu_script->SendVizuCommand(VIZU_CMD::UNCOMBOED_SPAT_OUT, 0);
      next(21);
      // Both counters start at 18, so the first step already sets off an explosion.
      _misc_counter = 18;
      _particle_count = 18;
      _AnimateMajorBird(MA::PANIC_FLAPPING);
      haze4_to({1, 1, 1, 0.75f}, 11);
      return;
    case 21: {
      // Here _particle_count is both the gap between explosions and the countdown. The gap is one
      // step more than its value, so it shrinks from 19 steps to 7 as the count falls.
      if (++_misc_counter > _particle_count) {
        _misc_counter = 0;
        if (QM2::item_gen)
          QM2::item_gen->CreateExplosion(ItemGenerator::COMPLEX_THING::Q1_JAVELIN_EXPLOSION,
                                         _Position() + eng::Vec3{-3 + 6 * _Random(), -4 + 8 * _Random(), 0}, true);
      }
      if (t <= 1) return;
      _wait_time = 0;
      // Drops once per second from 18, so the blast comes after 13 seconds at a count of 5. The
      // sound deepens along with it, from a pitch of about 0.97 at 17 to 0.57 at 5.
      const int c = --_particle_count;
      _Snd("shock_panel_charge", 1, 0.4f + 0.033333f * c);
      float speed = -1;
      switch (c) {
        case 13: speed = 0.9f; break;
        case 12: speed = 0.8f; break;
        case 10: speed = 0.68f; break;
        case 9: speed = 0.54f; break;
        case 8: speed = 0.42f; break;
        case 7: speed = 0.3f; break;
        case 6: speed = 0.2f; break;
        default: break;
      }
      // Counts without an entry leave the animators as they are: at 11 they keep the 0.8 set at
      // 12. The blast sets them back to normal speed.
      if (speed > 0)
        for (eng::Animator* a : {_animator_body, _animator_feathers})
          if (a) a->SetSpeed(speed);
      if (c > 5) return;
      // The final blast.
      if (haze4) haze4->SetColor({0, 1, 1, 0.75f});
      haze4_to({1, 1, 1, 0}, 1);
      if (QM2::item_gen)
        for (int i = 0; i < 12; ++i)
          QM2::item_gen->CreateExplosion(ItemGenerator::COMPLEX_THING::Q1_JAVELIN_EXPLOSION,
                                         _Position() + eng::Vec3{-5 + 10 * _Random(), -4 + 8 * _Random(), 0}, true);
      _AnimateMajorBird(MA::DEFEATED);
      _Snd("big_explosion", 1, 0.6f);
      for (eng::Animator* a : {_animator_body, _animator_feathers})
        if (a) a->SetSpeed(1);
      if (QM2::juicer) QM2::juicer->J_RotateTween(&transform(), 1440, {1, 1, 1}, 6, eng::Ease::OutQuad, nullptr, true);
      for (int i : {5, 6}) _Particles(C_PART::POW_BURST, _Position(), i, {0, 0}, DIRECTION::RIGHT, std::nullopt);
      next(30);
      return;
    }
    case 30: {
      const eng::Color grey{0.5f, 0.5f, 0.5f, 1};
      for (eng::SpriteRenderer* s : {_sprite_head, _sprite_body, _sprite_foot_back, _sprite_foot_front, _sprite_jewel,
                                     _SpriteOf(tail_transform), _SpriteOf(neck_transform)})
        _SetColor(s, grey);
      _SetColor(_sprite_feathers, eng::Color::Clear());
      _CameraRoll(1.25f, 6.5f, 4, false);
      _CameraShake(0.99f, 0.125f, 2, 0);
      for (eng::Vec2 d : {eng::Vec2{-2, 0}, eng::Vec2{2, 0}, eng::Vec2{-3, 1}, eng::Vec2{3, 1},
                          eng::Vec2{-6.875f, 1.5f}, eng::Vec2{6.875f, 1.5f}})
        _CreateBrokeWingParticle(_Position() + eng::Vec3{d.x, d.y, 0});
      // The upward start for the fall. It must be set before _DefeatFallAnim runs, and so this
      // case falls straight through to it; _wait_time keeps running from the blast.
      _travel_spd = 10;
      _state_phase = 35;
      [[fallthrough]];
    }
    case 35:
      _EmitDeathSmoke();
      _DefeatFallAnim();
      // The fall goes on unbroken into phase 40; the change of phase just adds a second shake and
      // restarts the clock.
      if (_wait_time > 1) {
        next(40);
        _CameraShake(1, 0.0625f, 2, 0);
      }
      return;
    case 40:
      _EmitDeathSmoke();
      _DefeatFallAnim();
      if (t <= 5) return;
      // After about six seconds of falling the boss is roughly 102 units below the place of the
      // blast. It is parked at the origin here and waits there for the sounds and the closing
      // script.
      transform().SetPosition({0, 0, 0});
      _GlobalSnd("q1_crash_with_cat");
      _CameraRoll(1.25f, 6.5f, 4, false);
      _CameraShake(1, 0.0625f, 2, 0);
      next(45);
      return;
    case 45:
      if (t <= 3) return;
      _GlobalSnd("victory_fanfare");
      next(50);
      return;
    case 50:
      if (t <= 7) return;
      RunGis(ScriptPack(9), {0, 0, 0});
      _GlobalSnd("phalanx_grav_consolidate");
      _MovePlatformsToNewConfig(4, true);
      next(60);
      // The phase is moved to one without a case before the object is given back, so a further
      // step would not run the script or shift the platforms again.
      _Recycle();
      return;
    default:
      return;
  }
}

void PhalanxLogic::_CreateBrokeWingParticle(eng::Vec3 position) {
  if (QM2::item_gen)
    QM2::item_gen->CreateCarcass(-95, position, {14 * _Random() - 7, 40 * _Random() - 20}, true, _Random() < 0.5f,
                                 std::nullopt, std::nullopt);
  _Particles(C_PART::COLOR_BITS, position, 3, {1, 1}, DIRECTION::UP, GL::white_color);
}

void PhalanxLogic::_EmitDeathSmoke() {
  const eng::Vec3 p = _Position();
  _Particles(C_PART::Q1_CLOUD, {p.x - 4 + 8 * _Random(), p.y - 3.5f + 7 * _Random(), 0}, -1, {0.5f, 0.5f},
             DIRECTION::UP, GL::black_color);
}

void PhalanxLogic::_DefeatFallAnim() {
  // A simple gravity of 9 units per second squared. Starting at 10, the boss rises for about 1.1
  // seconds before it drops, and there is no limit on the speed. The speed is changed before the
  // move, so each step uses the new value.
  _travel_spd -= 9 * Dt();
  const eng::Vec3 p = _Position();
  transform().SetPosition({p.x, p.y + Dt() * _travel_spd, 0});
}
