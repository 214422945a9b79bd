// The varmints' wall slug and jellyroid.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "foes/creatures/varmint_logic.h"
#include "physics_combat/item_generator.h"

namespace {
using T = VarmintLogic::VARMINT_TYPE;
using M = Hurtbox::HURTBOX_MATERIAL;

// +step towards `to` along one axis, else −step (equal coordinates move by −step).
float Toward(float from, float to, float step) { return from < to ? step : -step; }
}  // namespace

// ---- wall slug ----

void VarmintLogic::InitializeQ1Slug(DIRECTION orientation, const std::string& movement_instructions,
                                    const std::string& speed_string, const std::string& object_code,
                                    const std::string& sort_order) {
  // Order matters in this set-up: hp, _destination, _velocity and the shifted transform must all
  // be in place before _SlugFacePath reads them. Both throws come after the set-up has begun, so a
  // refused slug is left partly initialised.
  _BeginSetUp();
  _object_code = object_code;
  _SetUpLayer(GL::num_layer_ENEMY);
  _instruction = movement_instructions;
  _type = T::SLUG;
  _SetAnim(8);
  if (_sprite) _sprite->SetColor(eng::Color::White());
  _SetUpHurtbox(M::METALLIC, 29, {0.87f, 0.87f});
  _SetUpHitbox("q1_slug", false, {0.85f, 0.85f});

  const size_t comma = movement_instructions.find(',');
  if (comma == std::string::npos)
    throw std::invalid_argument("A Q1 SLUG needs two path ends in its 'instruction'. Culprit: " +
                                movement_instructions);
  // Only the text between the first and second comma becomes the other path end; whatever follows
  // a second comma is ignored.
  const size_t second_end = movement_instructions.find(',', comma + 1);
  eng::Vec3 a = QM2::GIS_ParseVec(movement_instructions.substr(0, comma));
  eng::Vec3 b = QM2::GIS_ParseVec(movement_instructions.substr(
      comma + 1, second_end == std::string::npos ? std::string::npos : second_end - comma - 1));
  _transform->SetEulerAngles({0, 0, 0});

  eng::Vec3 sprite_scale{1, 1, 1};
  switch (orientation) {
    case DIRECTION::DOWN:
    case DIRECTION::UP: {
      // The slug is shifted half a unit towards its surface, and both path ends move with it while
      // being pulled 0.4 inwards. With a.x = 10 and b.x = 4 the crawl runs between 9.6 and 4.4.
      const float dy = orientation == DIRECTION::DOWN ? -0.5f : 0.5f;
      hp = orientation == DIRECTION::DOWN ? 0 : 1;
      if (orientation == DIRECTION::UP) sprite_scale = GL::flipped_y;
      _transform->Translate({0, dy, 0});
      a += eng::Vec3{Toward(a.x, b.x, 0.4f), dy, 0};
      b += eng::Vec3{Toward(b.x, a.x, 0.4f), dy, 0};
      break;
    }
    case DIRECTION::LEFT:
    case DIRECTION::RIGHT: {
      const float dx = orientation == DIRECTION::LEFT ? -0.5f : 0.5f;
      hp = orientation == DIRECTION::LEFT ? 2 : 3;
      if (orientation == DIRECTION::RIGHT) sprite_scale = GL::flipped_x;
      _transform->Translate({dx, 0, 0});
      // Here the minus sign and the swapped arguments also pull the ends inwards, by 0.5. With a.y
      // = 10 and b.y = 4, Toward(4, 10) gives +0.5, so a.y becomes 9.5, and b.y becomes 4.5 in the
      // same way.
      a += eng::Vec3{dx, -Toward(b.y, a.y, 0.5f), 0};
      b += eng::Vec3{dx, -Toward(a.y, b.y, 0.5f), 0};
      break;
    }
    default:
      throw std::invalid_argument("Unuseable 'dir' assignment for Q1 SLUG enemy type");
  }
  if (_sprite) {
    _sprite->transform().SetLocalScale(sprite_scale);
    _sprite->transform().SetLocalEulerAngles({0, 0, 0});
  }
  // _destination is the end crawled to first and _velocity the end to come back to. The slug does
  // not start at either end by rule: it crawls to the first from wherever it was placed.
  _destination = a;
  _velocity = b;
  _spd = speed_string.empty() ? 1.f : eng::ParseFloat(speed_string);
  _SetSpriteMaterial(false);
  _SlugFacePath();
  _HitboxOn(1000);
  _SetSortOrder(sort_order.empty() ? "game_objects,47" : sort_order);
  StateFn = &VarmintLogic::_STATE_SlugCrawling;
}

// Turns the sprite along the wall and sets the flip from the end now in _destination. A path
// counts as a wall path when its ends differ by less than 0.1 in x, whatever the orientation code
// says. The code then picks the rotation: climbing a right wall (3) gives 270 degrees, climbing a
// left wall 90, and descending swaps the two.
void VarmintLogic::_SlugFacePath() {
  if (std::fabs(_destination.x - _velocity.x) < 0.1f) {  // a wall path
    const bool climbing = _destination.y > _Position().y;
    const float rotation = climbing ? (hp == 3 ? 270.f : 90.f) : (hp == 3 ? 90.f : 270.f);
    if (_sprite) _sprite->transform().SetLocalEulerAngles({0, 0, rotation});
    _SetFlipped(climbing);
  } else {
    if (_sprite) _sprite->transform().SetLocalEulerAngles({0, 0, 0});
    _SetFlipped(!(_destination.x > _Position().x));
  }
}

// Swapping the two ends is the whole reversal, because crawling just heads for _destination. The
// facing must be worked out after the swap, since it reads the new goal.
void VarmintLogic::_SlugReverse() {
  std::swap(_destination, _velocity);
  _SlugFacePath();
}

void VarmintLogic::_STATE_SlugCrawling() {
  // The result is taken as the distance still to go, and below 0.01 the end counts as reached. The
  // slug turns round at the start of its rest, so it already faces the way it will leave.
  if (GL::C_MoveTowards(_transform, _destination, _spd) >= 0.01f) return;
  _SetAnim(9);
  _wait_time = 0;
  _HitboxOn(500);
  _Sfx("q1_slug", 1, 0.6f, 0.9f);
  _SlugReverse();
  StateFn = &VarmintLogic::_STATE_SlugResting;
}

void VarmintLogic::_STATE_SlugResting() {
  // _wait_time counts up outside this routine. Whoever enters this state must zero it first, or
  // the two-second rest would be cut short.
  if (_wait_time <= 2) return;
  _SetAnim(8);
  _HitboxOn(500);
  StateFn = &VarmintLogic::_STATE_SlugCrawling;
}

bool VarmintLogic::_SlugHit(const Hurtbox_AttackResult& r) {
  if (IsRecycled() || IsDefeated()) return false;
  // A weak hit does no harm but turns the slug round and restarts its rest. The path ends are
  // swapped on each such hit, also while resting, so two weak hits in a row leave it heading the
  // way it went before.
  if (r.final_damage_transferred < 2) {
    if (QM2::item_gen)
      QM2::item_gen->DisplaySymbol(_Position(), DamageNumberLogic::SYMBOL::ZERO, STYLE::NUM_POPUP_N_FALL_GRAY,
                                   nullptr);
    _Sfx("q1_slug", 1, 0.4f, 1, 0.75f);
    _SpriteShake(0.25f, 0.03125f);
    _SetAnim(9);
    if (_anim) _anim->Play(9, 0);
    _SlugReverse();
    _wait_time = 0;
    _HitboxOn(500);
    StateFn = &VarmintLogic::_STATE_SlugResting;
    return false;
  }
  _DefeatGuard();
  // The loot is paid once per object code: the code is written right after the drop, so a later
  // slug with the same code leaves none. Without a save file there is neither loot nor a record.
  if (QM2::save_file && !QM2::save_file->POC_Exists(_object_code)) {
    _DropLoot("Q1_METAL_SLUG", true);
    QM2::save_file->POC_Write(_object_code);
  }
  // The number shown is a fixed 1, whatever damage the blow carried.
  _ShowDamage(1, STYLE::NUM_POPUP_FALL_FLASH_RED);
  _Particles(C_PART::Q1_CLOUD, _Position(), 2, {1, 1}, DIRECTION::UP, std::nullopt);
  _Sfx("q1_zombot_shutoff", 1, 0.5f, _Pitch(0.7f, 0.1f));
  _Sfx("q1_metal_sweetener", 1, 0.4f, _Pitch(1.05f, 0.05f));
  _LeaveCarcass(-66, r.knock_back, true, true, std::nullopt);
  // The second carcass piece scatters at random: x from -10 to 10, and y within 5 of twice the
  // upward knock-back. A knock-back y of 3 gives a y between 1 and 11.
  _LeaveCarcass(-66, {_Random() * 20 - 10, _Random() * 10 - 5 + 2 * r.knock_back.y}, true, false,
                std::nullopt);
  _Recycle();
  return true;
}

// ---- jellyroid ----

void VarmintLogic::InitializeJelly(const std::string& instruction, const std::string& object_code,
                                   const std::string& gis_command) {
  _BeginSetUp();
  _SetUpLayer(GL::num_layer_LISTENERS);
  _object_code = object_code;
  _defeated_GIS = gis_command;
  // The instruction text alone decides the start state. A clinging jelly turns its sprite by the
  // given angle plus 90, so "90" gives 180 degrees; flapping later eases that rotation back to
  // zero.
  const bool clings = !instruction.empty();
  if (clings) {
    const float angle = eng::ParseFloat(instruction);
    if (_sprite) _sprite->transform().SetLocalEulerAngles({0, 0, angle + 90});
    _SetAnim(11);
  } else {
    if (_sprite) _sprite->transform().SetLocalEulerAngles({0, 0, 0});
    _transform->SetEulerAngles({0, 0, 0});
    _SetAnim(13);
  }
  _type = T::JELLYROID;
  _transform->SetLocalScale({1, 1, 1});
  _SetUpHurtbox(M::HIDE, 0, {0.45f, 0.45f});
  _HitboxOff();
  if (_sprite) {
    _sprite->SetColor(eng::Color::White());
    _sprite->transform().SetLocalScale({1, 1, 1});
  }
  _SetSortOrder("fg_tiles,50");
  _TakeLight(GL::C_HexToColor("67ffff", 255), 5, 2, {0, 0, -1.5f});
  _SetSpriteMaterial(true);
  // The random head start makes a clinging jelly's first look for the player come after less than
  // a full second, so jellies created together do not all look in the same step.
  _wait_time = _Random();
  _destination = _Position();
  // The flap count starts at 0, 1 or 2, the cap catching a random value of exactly 1. Floating
  // stays tied to home while the count is below 3, so one jelly roams freely after its first flap
  // and another after its third.
  hp = std::min(2, static_cast<int>(_Random() * 3));
  if (clings)
    StateFn = &VarmintLogic::_STATE_JellyClinging;
  else
    _JellyAttemptStateChange("floating", true);
}

// A refused attempt still zeroes _wait_time but leaves the state, velocity and step counter alone.
// Flapping needs the player closer than 5 and floating needs more than 6; the gap between them
// keeps a jelly at the border from switching back and forth.
bool VarmintLogic::_JellyAttemptStateChange(std::string_view name, bool forced) {
  _wait_time = 0;
  const eng::Vec3 player = _PlayerPosition();
  if (name == "flapping") {
    if (!forced && !(_DistanceToPlayer2D() < 5)) return false;
    ++hp;
    _SetAnim(12);
    const eng::Vec3 at = _Position();
    // The direction leads away from the player with up to 1.5 of random shift on each axis, scaled
    // so that |x| + |y| is 1. An offset of (3, 1) without shift gives (0.75, 0.25) and a velocity
    // of (3.75, 1.25).
    const eng::Vec2 away = GL::M_Vector2MakeSum1(
        {at.x - player.x - 1.5f + 3 * _Random(), at.y - player.y - 1.5f + 3 * _Random()});
    _velocity = {5 * away.x, 5 * away.y, 0};
    if (_Random() < 0.5f) _Sfx("jelly_move", 1, 0.2f, _Pitch(1, 0.1f), 0.15f);
    StateFn = &VarmintLogic::_STATE_JellyFlapping;
  } else if (name == "floating") {
    if (!forced && !(_DistanceToPlayer2D() > 6)) return false;
    _SetAnim(13);
    // The velocity is left as it was, so the speed of the last flap glides on and fades in the
    // floating routine.
    StateFn = &VarmintLogic::_STATE_JellyFloating;
  } else {
    return false;
  }
  _misc_count = 0;
  return true;
}

void VarmintLogic::_STATE_JellyClinging() {
  if (_wait_time < 1) return;
  _JellyAttemptStateChange("flapping", false);
  _wait_time = 0;
}

namespace {
// Callers pass the counter's value before it is raised, so these values mean the 24th, 48th, 72nd,
// 96th and 120th step of a stretch.
bool IsFlapCount(int count) {
  return count == 23 || count == 47 || count == 71 || count == 95 || count == 119;
}
}  // namespace

void VarmintLogic::_STATE_JellyFlapping() {
  if (_sprite) {
    const float z = _sprite->transform().localEulerAngles().z;
    // At 3 degrees per step, a jelly that clung with its sprite at 90 degrees is upright after 30
    // steps.
    _sprite->transform().SetLocalEulerAngles({0, 0, eng::mathf::MoveTowardsAngle(z, 0, 3)});
  }
  _MoveBy(_velocity);
  const int before = _misc_count++;
  // A near player makes the state enter itself again: a new direction, one more flap counted and
  // the step counter back at zero. The return keeps that fresh counter from being used further in
  // this step.
  if (IsFlapCount(before) && _JellyAttemptStateChange("flapping", false)) return;
  if (_misc_count > 120) {
    _misc_count = 0;
    if (_JellyAttemptStateChange("floating", false)) return;
  }
  if (_misc_count > 0 && _WaterAt(_Position() - eng::Vec3{0, 0.5f, 0})) {
    // The negative count switches the water test off for the next 60 steps, giving the jelly time
    // to rise clear before it can splash again. It also puts off the next flap attempt.
    _misc_count = -60;
    _velocity.y = std::fabs(_velocity.y);
    _WaterSplash();
  }
}

void VarmintLogic::_STATE_JellyFloating() {
  // Losing 1% per step, a drift of 2 is down to about 0.6 after 120 steps, when a new one is
  // chosen.
  _velocity = _velocity * 0.99f;
  _MoveBy(_velocity);
  const int before = _misc_count++;
  if (IsFlapCount(before) && _JellyAttemptStateChange("flapping", false)) return;
  if (_misc_count <= 120) return;
  _misc_count = 0;
  const eng::Vec3 at = _Position();
  // Near home the random part of up to 4 either way decides the direction; far off, home does.
  // With home 10 to the right, the x part lies between 6 and 14, so the drift leads right.
  const eng::Vec2 drift = hp < 3 ? eng::Vec2{(_destination.x - at.x - 4) + 8 * _Random(),
                                             (_destination.y - at.y - 4) + 8 * _Random()}
                                 : eng::Vec2{8 * _Random() - 4, 8 * _Random() - 4};
  const eng::Vec2 dir = GL::M_Vector2MakeSum1(drift);
  _velocity = {2 * dir.x, 2 * dir.y, 0};
}

bool VarmintLogic::_JellyHit(const Hurtbox_AttackResult& r) {
  if (!_DefeatGuard()) return false;
  // The position is read before the jelly is recycled, and its light is handed back before that
  // too, so the pooled object does not keep it.
  const eng::Vec3 at = _Position();
  _ShowDamage(r.final_damage_transferred);
  _Sfx("jelly_death", 1, 0.2f, _Pitch(1, 0.1f), 0.15f);
  if (QM2::juicer)
    QM2::juicer->J_SparkLight(GL::C_HexToColor(GL::cyan_color, 255), at, 0.3f, 4, 5, 3, -2, eng::Ease::Linear,
                              nullptr, true);
  _Particles(C_PART::LIQUID_SMALL, at, 4, {0.5f, 0.5f}, DIRECTION::NONE, "4fccff");
  _Particles(C_PART::LIQUID_BIG, at, 2, {0.5f, 0.5f}, DIRECTION::NONE, "4fccff");
  _ReleaseLight();
  _RecordDefeat();
  _Recycle();
  _DropLoot("Q1_JELLY", true);
  _AlertAllies({15, 13});
  return true;
}
