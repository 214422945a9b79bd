// The fish: set-up, swimming, the lure, the fight and the catch.
#include "town/fish_logic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/enum_parse.h"
#include "core/gl.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/juice_engine.h"
#include "effects/light_engine.h"
#include "effects/particle_generator.h"
#include "effects/particles/custom_particle_logic.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/forget_hooks.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"
#include "town/fish_lure_logic.h"

namespace {

using S = FishLogic::STATE;
using T = FishLogic::FISH_TYPE;
using D = FishLogic::DIFFICULTY;
using W = FishingGameLogic::SECTION_WIDTH;

// The reel values of one DIFFICULTY. _SetHardness copies a row into the fish, and entering
// FIGHTING hands the copies to StartMiniGame in this same order.
struct Tier {
  float stamina, variance, reversal, section_speed, phase;
  W width;
};
// Indexed by the DIFFICULTY value, so the rows must stay in enum order: LVL_25 has the value 2 and
// gives stamina 360 with 22-degree sections.
constexpr std::array<Tier, 5> kTiers{{{210, 60, 0, 1.5f, 2.5f, W::DEGREES_45},
                                      {320, 70, 0, 3, 2, W::DEGREES_22},
                                      {360, 70, 0.25f, 4, 1.75f, W::DEGREES_22},
                                      {425, 80, 0.25f, 5, 1.6f, W::DEGREES_11},
                                      {605, 100, 0.33f, 7, 1.35f, W::DEGREES_11}}};

// What sets one FISH_TYPE apart. The mouth and body are in the fish's local units, and anims is
// indexed by FISH_ANIM: idle, swim, fast swim, caught.
struct Kind {
  D tier;
  float top_speed;
  eng::Vec2 mouth, body;
  const char* loot;  // empty: none (the shark's three groups are its own)
  std::array<int, 4> anims;
};
// Indexed by the FISH_TYPE value, so a new type needs its row at the matching place. TURTLE is 3
// and finds the fourth row: tier LVL_25, top speed 3, animations 6, 7, 7, 6.
constexpr std::array<Kind, 13> kKinds{{
    {D::LVL_10, 5, {0.375f, 0}, {0.75f, 0.5f}, "Q1_FISH_S", {2, 3, 3, 2}},
    {D::LVL_20, 4, {0.5f, 0}, {1, 0.5f}, "Q1_FISH_M", {0, 1, 1, 0}},
    {D::LVL_30, 3, {0.625f, 0}, {1.25f, 0.625f}, "Q1_FISH_L", {4, 5, 5, 4}},
    {D::LVL_25, 3, {0.3125f, 0}, {0.9375f, 0.562f}, "Q1_TURTLE", {6, 7, 7, 6}},
    {D::LVL_10, 3, {0.375f, 0}, {0.875f, 1.125f}, "Q1_FISH_S", {16, 17, 17, 16}},
    {D::LVL_20, 1.5f, {0.375f, 0}, {1.105f, 0.5625f}, "Q1_MOLLUSK", {12, 13, 13, 12}},
    {D::LVL_10, 5, {0.375f, 0}, {1.1875f, 1}, "Q1_FISH_S", {10, 11, 11, 10}},
    {D::LVL_10, 2, {0.375f, 0}, {1.125f, 1.125f}, "Q1_FISH_S", {14, 15, 15, 14}},
    {D::LVL_40, 3, {1.3f, -0.3125f}, {2.625f, 1}, "", {18, 19, 19, 18}},
    {D::LVL_10, 3, {0, 0}, {0.75f, 1}, "", {20, 21, 21, 20}},
    {D::LVL_25, 4, {0.5f, 0}, {1, 0.625f}, "Q1_INVISI_FISH", {8, 9, 9, 8}},
    {D::LVL_10, 5, {0.375f, 0}, {0.75f, 0.5f}, "", {22, 23, 23, 22}},
    {D::LVL_30, 3, {1.3f, -0.3125f}, {2.625f, 1}, "", {24, 24, 24, 24}},
}};

// at() throws for a value beyond the table instead of reading past its end.
const Kind& KindOf(T t) { return kKinds.at(static_cast<size_t>(t)); }

// The physics the catch arc is computed for: gravity 9.8 downward times the arc's gravity scale.
constexpr float kArcGravity = 9.8f;
constexpr float kArcGravityScale = 3.f;
// One number serves three uses that must agree: the launch velocity, the length of the sprite's
// spin and the moment CAUGHT_2 ends.
constexpr float kArcTime = 1.5f;

float Rand() { return eng::engine().random().Value(); }
float Dt() { return eng::time().deltaTime; }
eng::Vec2 V2(eng::Vec3 v) { return {v.x, v.y}; }
eng::Vec3 V3(eng::Vec2 v) { return {v.x, v.y, 0}; }

// Without a script object each question is answered "no". The states then treat the lure as taken
// and a fight as broken off.
bool Query(VIZU_QUERY_STATUS q) { return QM2::vizu_script && QM2::vizu_script->QueryStatus(q); }
void Tell(VIZU_CMD c) {
  if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(c, 0);
}

eng::Collider2D* WaterAt(eng::Vec2 p) { return eng::Physics2D::OverlapPoint(p, GL::mask_WATER); }

// Needs a non-null collider. A box gives its surface through its corner; another shape falls back
// to the top of its bounds.
float TopOf(eng::Collider2D* water) {
  if (auto* box = dynamic_cast<eng::BoxCollider2D*>(water))
    return GL::C_GetBoxCorner(box, true, true, 0, 0).y;
  return water->bounds().max.y;
}

}  // namespace

// Must run before Initialize, which uses _transform unchecked. The sprite, animator, box and mouth
// may be absent, so their users test for null.
void FishLogic::Awake() {
  _transform = &transform();
  _platbox = GetComponent<eng::BoxCollider2D>();
  _rb = GetComponent<eng::Rigidbody2D>();
  _sprite = object()->GetComponentInChildren<eng::SpriteRenderer>(true);
  _anim = object()->GetComponentInChildren<eng::Animator>(true);
  if (eng::Transform* mouth = _transform->Find("Mouth")) _mouth_transform = mouth;
  object()->SetTag(GL::tag_fish);
}

// The sign of the x scale is the sole record of the facing; _Face and Initialize write it, and the
// bait scan, tilt and reel game depend on it.
bool FishLogic::FacesRight() const { return _transform->localScale().x > 0; }
eng::Vec2 FishLogic::Position() const { return V2(_transform->position()); }

// Keeps the z value, since swimming works in two dimensions and must not change the fish's depth.
void FishLogic::_SetPosition(eng::Vec2 p) {
  const eng::Vec3 at = _transform->position();
  _transform->SetPosition({p.x, p.y, at.z});
}

// A target at exactly the fish's own x counts as being to the right.
void FishLogic::_Face(float towards_x) {
  _transform->SetLocalScale(towards_x >= Position().x ? eng::Vec3{1, 1, 1} : GL::flipped_x);
}

eng::Vec3 FishLogic::_Mouth() const {
  return _mouth_transform ? _mouth_transform->position() : _transform->position();
}

// Null when no lure has been noticed yet or the noticed object has no FishLureLogic, so callers
// test the result.
FishLureLogic* FishLogic::_Lure() const {
  return _fish_lure_transform ? _fish_lure_transform->object()->GetComponent<FishLureLogic>() : nullptr;
}

void FishLogic::_PlaceLureAtMouth() {
  if (_fish_lure_transform) _fish_lure_transform->SetPosition(_Mouth());
}

void FishLogic::Initialize(const std::string& fish_type_desc, const std::string& fish_move_behavior,
                           bool face_right, const std::string& graphic_sort, const std::string& object_code,
                           const std::string& defeated_GIS, const std::string& extra_attrs,
                           bool use_all_bright) {
  // 1. The extra attribute.
  _is_decorative = _doesnt_bite = false;
  // The attribute is one whole text, so a fish gets at most one of the two flags, and other texts
  // leave both off.
  if (extra_attrs == "no_bites") _doesnt_bite = true;
  // A decorative fish still notices and follows the lure, but _STATE_Interested keeps restarting
  // its timer instead of letting it bite. It also makes no bubbles.
  if (extra_attrs == "decorative") _is_decorative = true;
  // 2.
  object()->SetLayer(GL::num_layer_DEADRESTED);
  // 3. Names.
  _fish_type = qm::ParseEnumName<FISH_TYPE>(fish_type_desc, FISH_TYPE_names);
  _object_code = object_code;
  _defeated_GIS = defeated_GIS;
  // An empty name means WANDER; another text must match a behaviour name or the parse throws.
  _movement_behavior = fish_move_behavior.empty() ? MOVEMENT_BEHAVIOR::WANDER
                                                  : qm::ParseEnumName<MOVEMENT_BEHAVIOR>(
                                                        fish_move_behavior, MOVEMENT_BEHAVIOR_names);
  // 4. The picture.
  if (_sprite) {
    // A pooled fish may come back still turned by 90 degrees from its last catch.
    _sprite->transform().SetLocalEulerAngles({0, 0, 0});
    if (QM2::light_eng)
      _sprite->SetSharedMaterial(use_all_bright ? QM2::light_eng->always_bright_group
                                                : QM2::light_eng->adaptive_light_group);
    GL::ResolveSpriteRenderOrder(_sprite,
                                 graphic_sort.empty() ? GL::M_CreateSortOrder_Objects40s() : graphic_sort);
  }
  // 5. Neighbours follow the lure with different offsets.
  WATER_ROTATION_OFFSET = (WATER_ROTATION_OFFSET + 1) % 2;
  // Zero means "surface not known". _GoToState looks the water up on later state changes until it
  // finds some.
  _water_limit = 0;
  // WATER_ROTATION_OFFSET alternates between 1 and 0. Counting from 0, the first fish gets (0,
  // 0.3) and the second (0.3, 0), so two neighbours do not settle on the same spot by the lure.
  _follow_lure_offset_x = WATER_ROTATION_OFFSET == 0 ? 0.3f : 0.f;
  _follow_lure_offset_y = WATER_ROTATION_OFFSET == 0 ? 0.f : 0.3f;
  // 6. The type's values.
  _home_base = Position();
  // The type must be parsed by now. The home base is the present position, so the object has to be
  // placed before Initialize is called.
  const Kind& k = KindOf(_fish_type);
  // A local position, so the mouth changes sides together with the fish when the x scale is
  // flipped.
  if (_mouth_transform) _mouth_transform->SetLocalPosition(V3(k.mouth));
  if (_platbox) _platbox->SetSize(k.body);
  _preferred_follow_dist = 0.75f;
  _top_speed = k.top_speed;
  _SetHardness(k.tier);
  // 7.
  _velocity = {};
  _transform->SetLocalScale(face_right ? eng::Vec3{1, 1, 1} : GL::flipped_x);
  // 8.
  _GoToState(S::INITALIZING);
  _misc_counter = eng::engine().random().RangeInclusive(0, 9);
  // 9. A decorative fish needs no water body.
  if (_is_decorative) _water_limit = Position().y + 2.5f;
}

// Levels outside the table are clamped to its ends. LVL_30 has the value 3 and sets stamina 425,
// reversal 0.25 and a phase of 1.6.
void FishLogic::_SetHardness(DIFFICULTY level) {
  const int i = std::clamp(static_cast<int>(level), 0, 4);
  const Tier& t = kTiers[static_cast<size_t>(i)];
  _fish_stamina = t.stamina;
  _movement_variance = t.variance;
  _reversal_chance = t.reversal;
  _section_speed_degrees = t.section_speed;
  _phase_duration = t.phase;
  _section_width = t.width;
}

void FishLogic::FixedUpdate() {
  // The clock advances before the state routine runs, so a state entered with a zero clock sees
  // one time step, not zero, on its first call. A routine may replace StateFn while running; the
  // new one starts on the next fixed step.
  _wait_time += Dt();
  if (StateFn) (this->*StateFn)();
}

// ---- shared pieces ----

void FishLogic::_PlayAnim(FISH_ANIM desired_anim) {
  // The animation number comes from the type's row, and the speed doubles for SWIM_FAST and
  // CAUGHT. TURTLE in SWIM_FAST plays 7 at speed 2, the same number as SWIM but twice as fast.
  if (!_anim) return;
  const int i = static_cast<int>(desired_anim);
  _anim->SetInteger(GL::anim, KindOf(_fish_type).anims[static_cast<size_t>(i)]);
  const bool fast = desired_anim == FISH_ANIM::SWIM_FAST || desired_anim == FISH_ANIM::CAUGHT;
  // The mermaid's row holds the same number four times, so speed is what sets her fast swim apart;
  // being caught does not speed her up.
  if (_fish_type == T::MERMAID)
    _anim->SetSpeed(desired_anim == FISH_ANIM::SWIM_FAST ? 2.f : 1.f);
  else
    _anim->SetSpeed(fast ? 2.f : 1.f);
}

void FishLogic::_MoveByVelocity() { _SetPosition(Position() + _velocity * Dt()); }

// Holds the fish at least margin below the surface. With the limit at 10 and a margin of 0.3, a
// fish at 9.9 is put back to 9.7.
void FishLogic::_SurfaceClamp(float margin, bool zero_vertical) {
  const eng::Vec2 p = Position();
  if (p.y > _water_limit - margin) {
    _SetPosition({p.x, _water_limit - margin});
    if (zero_vertical) {
      _velocity.y = 0;
      // While swimming this field is the velocity being steered towards. Were its y kept, the next
      // steps would push the fish up against the surface again.
      _fish_rod_origin.y = 0;
    }
  }
}

void FishLogic::_HandleRotations(float desired_angle) {
  if (!_sprite) return;
  // Slow vertical drift, under 0.5, counts as level so the sprite does not waver. Otherwise the
  // goal is the full angle, approached by one degree per call: 12 steps from level to 12 degrees.
  float goal = std::fabs(_velocity.y) < 0.5f ? 0.f : (_velocity.y > 0 ? desired_angle : -desired_angle);
  if (!FacesRight()) goal = -goal;
  eng::Transform& t = _sprite->transform();
  t.SetLocalEulerAngles({0, 0, eng::mathf::MoveTowardsAngle(t.localEulerAngles().z, goal, 1.f)});
}

void FishLogic::_ScanForBait() {
  // A "no_bites" fish never looks for the lure here, so this routine never starts its path to
  // INTERESTED.
  if (_doesnt_bite) return;
  const DIRECTION looking = FacesRight() ? DIRECTION::RIGHT : DIRECTION::LEFT;
  // Looks to the side the fish faces. A hit changes the state at once, so a caller with more work
  // to do must compare StateFn afterwards.
  if (eng::Collider2D* seen = GL::E_SightBox(_transform->position(), {2, 2}, looking, GL::mask_FISH_LURE)) {
    _fish_lure_transform = &seen->transform();
    _GoToState(S::INTERESTED);
  }
}

void FishLogic::_ChooseNewSwimLocation() {
  const float r1 = Rand(), r2 = Rand();
  // Picks a point in a box around home, not around the fish, so wandering does not carry it off.
  // With home (10, 5), r1 = 0.25 and r2 = 0.5 the goal is (7, 5).
  _destination = {_home_base.x - 6 + 12 * r1, _home_base.y - 2 + 4 * r2, 0};
  const eng::Vec2 to = V2(_destination) - Position();
  // Stores the wanted velocity, not a place; _STATE_SwimAimlessly eases _velocity towards it.
  _fish_rod_origin = V3(GL::M_Vector2MakeSum1(to) * _top_speed);
  // The distance at the start. Being farther away than this later on means that the fish has swum
  // past the goal.
  _dx_to_destination = to.Length();
}

void FishLogic::_UpdateSpeedAndDirection(float max_spd) {
  const eng::Vec2 p = Position();
  const bool lure_right = _fish_lure_transform && _fish_lure_transform->position().x > p.x;
  // The sideways offset points towards the lure's side; the vertical one below lowers the goal.
  const float offset = lure_right ? _follow_lure_offset_x : -_follow_lure_offset_x;
  _velocity = {_destination.x - p.x + offset, _destination.y - p.y - _follow_lure_offset_y};
  // The velocity equals the gap itself, so the fish slows as it gets near, and the cap holds it
  // back when far off. A gap of (6, 8) has length 10 and with a cap of 6 becomes (3.6, 4.8).
  const float len = _velocity.Length();
  if (len > max_spd) _velocity = _velocity * (max_spd / len);
}

void FishLogic::_CreateBubble(eng::Vec3 bubble_origin, float variability) {
  // Decorative fish stop here, so callers need not check for them.
  if (_is_decorative || !QM2::p_g) return;
  const int graphic = Rand() < 0.5f ? 30 : 31;
  const eng::Vec3 at = GL::M_GetLocationWithDevi(bubble_origin, {variability, variability});
  if (CustomParticleLogic* p =
          QM2::p_g->NEWTYPE_GraphicBurst(false, graphic, at, eng::Color::White(), 1, 0, 0.2f, 0.3f))
    p->SetMotion_CustomTweens({0, 0.25f, 0}, 0.5f, 0.3f, 0, {1, 1, 1}, {1, 1, 1}, 0, {0, 0.25f, 0}, 0);
}

void FishLogic::_BurstOfFour() {
  for (int i = 0; i < 4; ++i) _CreateBubble(_transform->position(), 1.5f);
  _PlayAnim(FISH_ANIM::SWIM_FAST);
}

void FishLogic::_Recycle() {
  // Clearing the routine first keeps FixedUpdate from running a state on a pooled fish. The pool
  // test lets this be called twice without handing the object back twice.
  StateFn = nullptr;
  if (!eng::engine().pools().IsRecycled(object())) eng::engine().pools().Recycle(object());
}

// ---- state changes ----

void FishLogic::_GoToState(STATE new_state) {
  // These resets come before the switch because some states overwrite them: IDLE starts its clock
  // ahead and SCARE its counter at -1200. A caller wanting other values must set them after this
  // call, as _STATE_GoHome does.
  _wait_time = 0;
  _misc_counter = 0;
  _players_force_coefficient = 0;
  // Retried while the limit is still 0. INITALIZING is left out, so the first lookup comes when
  // the fish leaves that state.
  if (new_state != S::INITALIZING && _water_limit == 0)
    if (eng::Collider2D* water = WaterAt(Position())) _water_limit = TopOf(water);
  // Clears what an earlier catch left behind; CAUGHT_2 sets its own value below.
  if (new_state != S::CAUGHT_2) _gravity_scale = 0;
  const eng::Vec3 at = _transform->position();
  auto wobble = [&](float duration, float stretch, int times) {
    if (QM2::juicer && _sprite)
      QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), duration, stretch, times, eng::Ease::Linear,
                                     nullptr, 0);
  };
  // The usual path runs from IDLE through swimming to INTERESTED, INITIATE_BITE and FIGHTING, then
  // either through the three CAUGHT states or to ESCAPED. Each case does the entry work once and
  // picks the routine for the following steps.
  switch (new_state) {
    case S::INITALIZING:
      StateFn = &FishLogic::_STATE_Initializing;
      break;
    case S::IDLE:
      _PlayAnim(FISH_ANIM::IDLE);
      // Idling ends once the clock passes 3, so this head start varies the rest. A draw of 0.75
      // starts it at 1.5 and leaves about 1.5 seconds.
      _wait_time = 2 * Rand();
      StateFn = &FishLogic::_STATE_Idle;
      break;
    case S::SWIM_AIMLESSLY:
      _PlayAnim(FISH_ANIM::SWIM);
      // The goal has to be chosen before _Face can turn the fish towards it.
      _ChooseNewSwimLocation();
      _Face(_destination.x);
      if (Rand() < 0.5f) _CreateBubble(_Mouth(), 0);
      StateFn = &FishLogic::_STATE_SwimAimlessly;
      break;
    case S::GO_HOME:
      _PlayAnim(FISH_ANIM::SWIM);
      // Used just for the tilt of the sprite; _STATE_GoHome moves the fish by position.
      _velocity = _home_base - Position();
      _Face(_home_base.x);
      StateFn = &FishLogic::_STATE_GoHome;
      break;
    case S::SCARE:
      _PlayAnim(FISH_ANIM::SWIM_FAST);
      // Relies on Scare having set _destination and the target velocity before entering this
      // state.
      _Face(_destination.x);
      if (Rand() < 0.5f) _CreateBubble(_Mouth(), 0);
      // The negative counter marks a fleeing fish: it blocks bait scans and further scares.
      // Swimming ends after 4 seconds, before 1200 fixed steps at common step rates.
      _misc_counter = -1200;
      StateFn = &FishLogic::_STATE_SwimAimlessly;
      break;
    case S::INTERESTED:
      _PlayAnim(FISH_ANIM::IDLE);
      wobble(0.3f, 0.15f, 1);
      StateFn = &FishLogic::_STATE_Interested;
      break;
    case S::INITIATE_BITE:
      wobble(0.25f, 0.15f, 2);
      if (_fish_lure_transform) _Face(_fish_lure_transform->position().x);
      StateFn = &FishLogic::_STATE_BitingLure;
      break;
    case S::FIGHTING: {
      wobble(0.25f, 0.15f, 2);
      _BurstOfFour();
      FishLureLogic* lure = _Lure();
      if (lure) lure->GoToState(FishLureLogic::LURE_STATE::REELING_FISH);
      const eng::Transform* player = VizuPositionHelper::GetVizuTransform(this);
      const bool player_right = player && player->position().x > at.x;
      // The fish bolts away from the player and downwards. With the player on the right it starts
      // at (-10, -5) and faces left.
      _velocity = {player_right ? -10.f : 10.f, -5.f};
      _Face(at.x + _velocity.x);
      // From here on the field holds the rod tip. It is read once, so the pull keeps aiming at
      // where the tip was when the fight began.
      _fish_rod_origin = lure ? lure->_GetRodPointOrigin() : at;
      // The facing is passed along too, so this has to follow _Face above.
      if (QM2::fishing_game)
        QM2::fishing_game->StartMiniGame(_transform, !FacesRight(), _fish_stamina, _movement_variance,
                                         _reversal_chance, _section_speed_degrees, _phase_duration,
                                         _section_width);
      StateFn = &FishLogic::_STATE_Fighting;
      break;
    }
    // The velocity is kept, so the fish glides on in the direction it was fighting.
    case S::ESCAPED:
      StateFn = &FishLogic::_STATE_Escaped;
      break;
    case S::CAUGHT_1:
      _BurstOfFour();
      if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(221, 1.f, 1.f, 2);
      if (FishLureLogic* lure = _Lure()) lure->GoToState(FishLureLogic::LURE_STATE::FISH_CAUGHT);
      if (QM2::juicer && _sprite)
        QM2::juicer->J_RotateSineWobble(&_sprite->transform(), 1.9f, 20.f, 3, false, eng::Ease::Linear,
                                        nullptr, 0);
      StateFn = &FishLogic::_STATE_Caught1;
      break;
    case S::CAUGHT_2: {
      object()->SetLayer(GL::num_layer_IGNORE);
      _PlayAnim(FISH_ANIM::IDLE);
      if (FishLureLogic* lure = _Lure()) lure->GoToState(FishLureLogic::LURE_STATE::FADE_TO_INACTIVE);
      // The arc to the player's side, reached in 1.5 s under the arc's gravity.
      eng::Vec2 target = Position();
      // The landing point is beside the player, on the side he faces: at x = 10 facing right it is
      // 11.625. Without a player the fish jumps straight up and lands where it began.
      if (const eng::Transform* player = VizuPositionHelper::GetVizuTransform(this)) {
        const eng::Vec3 p = player->position();
        target = {p.x + (player->localScale().x > 0 ? 1.625f : -1.625f), p.y};
      }
      _gravity_scale = kArcGravityScale;
      const eng::Vec2 here = Position();
      // Solves the throw for a flight of 1.5 seconds under gravity 29.4. A target 3 to the left
      // and 3 up gives x = -2 and y = 2 + 22.05 = 24.05; after 1.5 seconds the height gained is
      // 36.075 - 33.075 = 3.
      _velocity = {(target.x - here.x) / kArcTime,
                   (target.y - here.y) / kArcTime + 0.5f * kArcGravity * kArcGravityScale * kArcTime};
      if (QM2::juicer && _sprite)
        QM2::juicer->J_RotateTween(&_sprite->transform(), -810.f, {0, 0, 90}, kArcTime, eng::Ease::Linear,
                                   nullptr, true);
      if (_platbox) GL::E_GenerateWaterSplashViaBounds(at, _platbox->bounds(), true, 0, 1.f, 0.4f);
      StateFn = &FishLogic::_STATE_Caught2;
      break;
    }
    case S::CAUGHT_3:
      _PlayAnim(FISH_ANIM::CAUGHT);
      _velocity = {};
      if (_sprite) _sprite->transform().SetLocalEulerAngles({0, 0, 90});
      wobble(0.3f, 0.15f, 2);
      StateFn = &FishLogic::_STATE_Caught3;
      break;
    default:
      return;  // not a state: the routine stays
  }
  // SWIM_AIMLESSLY and SCARE share one routine, so this value tells them apart where StateFn
  // cannot.
  state = new_state;
}

void FishLogic::Scare(eng::Vec2 scare_location) {
  // Fleeing shows as the swim routine with a negative counter. Without this test, repeated noise
  // would keep restarting the flight.
  if ((StateFn == &FishLogic::_STATE_SwimAimlessly && _misc_counter < 0) ||
      _movement_behavior == MOVEMENT_BEHAVIOR::STATIC)
    return;
  const eng::Vec2 here = Position();
  // The goal lies 5 units from the fish along the line leading from the scare point through it.
  const eng::Vec2 away =
      GL::M_GetPointOnCircle(_transform->position(), 5.f, GL::M_Vector2ToAngle(here - scare_location));
  _destination = V3(away);
  const eng::Vec2 to = away - here;
  // Flight aims at one and a half times the top speed, 7.5 for a FISH_S.
  _fish_rod_origin = V3(GL::M_Vector2MakeSum1(to) * (1.5f * _top_speed));
  _dx_to_destination = to.Length();
  if (QM2::juicer && _sprite)
    QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), 0.4f, 0.2f, 3, eng::Ease::Linear, nullptr, 0);
  // Comes last, because entering SCARE turns the fish towards the destination set above.
  _GoToState(S::SCARE);
}

// ---- states ----

void FishLogic::_STATE_Initializing() {
  if (_wait_time > 0.1f) _GoToState(S::IDLE);
}

void FishLogic::_STATE_Idle() {
  // Leftover speed fades by 3 percent a step and is about halved after 23 steps.
  _velocity = _velocity * 0.97f;
  _MoveByVelocity();
  _SurfaceClamp(0.3f, false);
  _HandleRotations(12);
  if (++_misc_counter % 12 == 0) {
    _ScanForBait();
    // The scan may have switched to INTERESTED; going on could let the timer below replace that
    // state.
    if (StateFn != &FishLogic::_STATE_Idle) return;
  }
  // A STATIC fish never wanders from here: close to home it restarts its timer, and when pushed
  // farther than 0.25 away it swims back.
  if (_wait_time > 3) {
    if (_movement_behavior == MOVEMENT_BEHAVIOR::WANDER) {
      _GoToState(S::SWIM_AIMLESSLY);
    } else if (eng::Vec2::Distance(Position(), _home_base) <= 0.25f) {
      _velocity = {};
      _wait_time = 0;
    } else {
      _GoToState(S::GO_HOME);
    }
  }
}

void FishLogic::_STATE_SwimAimlessly() {
  // Past the goal (farther from it than when it was chosen): idle, but finish this step.
  if (_wait_time > 1 && eng::Vec2::Distance(Position(), V2(_destination)) > _dx_to_destination)
    _GoToState(S::IDLE);
  // Velocity changes by at most 0.1 a step, so a fish at rest needs 50 steps to reach a speed of
  // 5. Turns are curved rather than sudden.
  _velocity = eng::Vec2::MoveTowards(_velocity, V2(_fish_rod_origin), 0.1f);
  _MoveByVelocity();
  _SurfaceClamp(0.3f, true);
  _HandleRotations(12);
  // Ends a swim whose goal was never passed, for instance because the surface held the fish back.
  if (_wait_time > 4) {
    _GoToState(S::IDLE);
    return;
  }
  ++_misc_counter;
  if (_misc_counter > 0 && _misc_counter % 12 == 0) _ScanForBait();
}

void FishLogic::_STATE_GoHome() {
  const eng::Vec2 here = Position();
  // The speed grows with the time spent in this state: 2 units a second after two seconds, and 5
  // at most.
  _SetPosition(eng::Vec2::MoveTowards(here, _home_base, std::min(_wait_time, 5.f) * Dt()));
  _HandleRotations(12);
  if (++_misc_counter % 12 == 0) {
    _ScanForBait();
    if (StateFn != &FishLogic::_STATE_GoHome) return;
  }
  // The exact comparison relies on MoveTowards giving back the target itself once it is within one
  // step.
  if (Position() == _home_base) {
    _velocity = {};
    _GoToState(S::IDLE);
    // Must follow _GoToState, which sets the clock for idling. The idle timer then takes over an
    // hour to run out, while bait scans go on because they use the counter.
    _wait_time = -3600;
  }
}

void FishLogic::_STATE_Interested() {
  if (!_fish_lure_transform) {
    _GoToState(S::IDLE);
    return;
  }
  const eng::Vec2 lure = V2(_fish_lure_transform->position());
  const eng::Vec2 here = Position();
  const eng::Vec2 away = here - lure;
  const float len = away.Length();
  // Guards the division when the fish sits exactly on the lure; the goal is then the lure itself.
  const eng::Vec2 dir = len > 0 ? away * (1.f / len) : eng::Vec2{};
  // Aims 0.75 short of the lure, on the fish's own side. With the lure at (0, 0) and the fish at
  // (3, 4), the goal is (0.45, 0.6).
  _destination = V3(lure + dir * _preferred_follow_dist);
  const int c = _misc_counter;
  // The lure is checked and the velocity renewed on different steps, each once in eight. Between
  // renewals the fish coasts.
  if (c % 8 == 4 && !Query(VIZU_QUERY_STATUS::LURE_IS_FREE)) {
    _GoToState(S::IDLE);
    return;
  }
  if (c % 8 == 0) _UpdateSpeedAndDirection(6);
  _MoveByVelocity();
  _SurfaceClamp(0.5f, false);
  _HandleRotations(12);
  // Turns towards the lure once in 29 steps, so a fish right above or below it does not flip back
  // and forth at each step.
  if (++_misc_counter > 28) {
    _misc_counter = 0;
    _Face(lure.x);
  }
  // Three seconds of following lead to the bite if the lure is still free. A decorative fish
  // starts the wait afresh and keeps following.
  if (_wait_time > 3) {
    if (!Query(VIZU_QUERY_STATUS::LURE_IS_FREE))
      _GoToState(S::IDLE);
    else if (_is_decorative)
      _wait_time = 0;
    else
      _GoToState(S::INITIATE_BITE);
  }
}

void FishLogic::_STATE_BitingLure() {
  if (!_fish_lure_transform) {
    _GoToState(S::IDLE);
    return;
  }
  const eng::Vec2 lure = V2(_fish_lure_transform->position());
  const eng::Vec2 mouth = V2(_Mouth());
  // The step length is the time spent in this state, so the lunge gets faster with each step.
  const eng::Vec2 moved = eng::Vec2::MoveTowards(mouth, lure, _wait_time);
  // Shifts the whole fish by what the mouth has to travel, so the mouth and not the body's centre
  // meets the lure.
  _SetPosition(Position() + (moved - mouth));
  // The half-second limit ends a chase after a moving lure. The lure is asked about again because
  // its status may have changed since the lunge began.
  if (eng::Vec2::Distance(moved, lure) < 0.01f || _wait_time > 0.5f)
    _GoToState(Query(VIZU_QUERY_STATUS::LURE_IS_FREE) ? S::FIGHTING : S::IDLE);
}

void FishLogic::_STATE_Fighting() {
  if (++_misc_counter == 19) {
    _CreateBubble(_transform->position(), 1.5f);
    _misc_counter = 0;
  }
  const bool reeling = QM2::fishing_game && QM2::fishing_game->QueryReelingStatus();
  // Winning takes both a finished game and active reeling, so the script hears of the catch before
  // the fish changes state.
  if (reeling && QM2::fishing_game->GameIsFinished()) {
    Tell(VIZU_CMD::CAUGHT_FISH);
    _GoToState(S::CAUGHT_1);
    return;
  }
  // There is no return here: the step still moves the fish and reaches the IS_FISHING test below,
  // which can send the lure away.
  if (!reeling && Query(VIZU_QUERY_STATUS::OUT_OF_STAMINA)) {
    Tell(VIZU_CMD::FISH_WON_MINIGAME);
    _GoToState(S::ESCAPED);
  }
  _ReelFish(reeling, false);
  // The lure draws its line from its own position, so it has to ride along with the fish.
  if (_fish_lure_transform) _fish_lure_transform->SetPosition(_transform->position());
  // Covers the player breaking off for another reason: both the lure and the fish leave the fight.
  if (!Query(VIZU_QUERY_STATUS::IS_FISHING)) {
    if (FishLureLogic* lure = _Lure()) lure->GoToState(FishLureLogic::LURE_STATE::FADE_TO_INACTIVE);
    _GoToState(S::ESCAPED);
  }
}

void FishLogic::_ReelFish(bool move_fish_closer, bool fish_is_caught) {
  // A sway with a period of two seconds adds up to 2 on both axes. _velocity itself stays as it
  // was, so the sway does not build up.
  const float w = std::sin(std::numbers::pi_v<float> * _wait_time);
  eng::Vec2 own = _velocity + eng::Vec2{2 * w, 2 * w};
  if (_sprite) {
    const float z = FacesRight() ? GL::M_Vector2ToAngle(own) : -GL::M_Vector2ToAngle({-own.x, own.y});
    _sprite->transform().SetLocalEulerAngles({0, 0, z});
  }
  const eng::Vec2 here = Position();
  const eng::Vec2 rod = V2(_fish_rod_origin);
  const float d = eng::Vec2::Distance(here, rod);
  // Beyond 30 units from the rod the fish's own speed fades, reaching zero at 35. At 32 the factor
  // is 1 - 2/5 = 0.6.
  if (d > 30) own = own * (1.f - std::clamp(d - 30.f, 0.f, 5.f) / 5.f);
  // The pull builds up to 20 in 40 steps and dies away at the same rate, so short taps on the reel
  // give little force.
  _players_force_coefficient =
      eng::mathf::MoveTowards(_players_force_coefficient, move_fish_closer ? 20.f : 0.f, 0.5f);
  const eng::Vec2 pull =
      GL::M_Vector2MakeSum1(rod - here) * (_players_force_coefficient * (fish_is_caught ? 1.5f : 1.f));
  eng::Vec2 next = here + (own + pull) * Dt();
  // A fighting fish stays half a unit under the surface; a caught one may come right up to it.
  next.y = std::min(next.y, fish_is_caught ? _water_limit : _water_limit - 0.5f);
  _SetPosition(next);
}

void FishLogic::_STATE_Escaped() {
  _MoveByVelocity();
  _velocity = _velocity * 0.98f;
  if (_wait_time > 3) {
    // An escaped mermaid goes back to the pool after three seconds, while other fish return to
    // idling and can bite again.
    if (_fish_type == T::MERMAID)
      _Recycle();
    else
      _GoToState(S::IDLE);
  }
}

void FishLogic::_STATE_Caught1() {
  // Reels at the stronger caught pull. The lure is placed after this move so it sits at the
  // mouth's new position.
  _ReelFish(true, true);
  if (++_misc_counter == 13) {
    _CreateBubble(_transform->position(), 1.5f);
    _misc_counter = 0;
  }
  _PlaceLureAtMouth();
  if (_wait_time > 2) {
    _GoToState(S::CAUGHT_2);
    return;
  }
  // Close to the surface the counter advances a second time each step. Starting there from zero,
  // it reads 1, 3, 5 and so on up to 11, which brings the splash on the sixth step.
  if (Position().y >= _water_limit - 0.5f) {
    const int before = _misc_counter++;
    if (before == 11) {
      const eng::Vec2 here = Position();
      const eng::RaycastHit2D hit = eng::Physics2D::Raycast(here, {0, -1}, 4.f, GL::mask_WATER);
      if (hit.collider && QM2::p_g) {
        std::optional<std::string> color;
        // The water found below supplies the splash colour; without an IWaterBody the colour stays
        // unset.
        if (auto* body = hit.collider->object()->GetComponent<IWaterBody>())
          color = body->WaterSplashColorString();
        QM2::p_g->GenerateCustomParticles(ParticleGenerator::C_PART::ANIM_WATER_SPLASH,
                                          _transform->position(), 4, {0, 0}, DIRECTION::LEFT, color, false);
      }
    }
  }
}

void FishLogic::_STATE_Caught2() {
  // The arc's own gravity, whatever the room's physics (stepped exactly, so the arc ends at its
  // target).
  const float g = kArcGravity * _gravity_scale, dt = Dt();
  _SetPosition(Position() + eng::Vec2{_velocity.x * dt, _velocity.y * dt - 0.5f * g * dt * dt});
  // Changed after the move, because the position formula above needs the velocity from the start
  // of the step.
  _velocity.y -= g * dt;
  // The counter serves as a latch: the splash comes once, on the first step that ends outside the
  // water.
  if (_misc_counter == 0 && !WaterAt(Position())) {
    GL::E_GenerateWaterSplash(_transform->position(), 1, true, 141, 1.f, 0.4f, DIRECTION::UP);
    _misc_counter = 1;
  }
  _PlaceLureAtMouth();
  // The summed steps can end a hair under 1.5; without the tolerance the fish would fly one step
  // past its target.
  if (_wait_time >= kArcTime - 1e-4f) _GoToState(S::CAUGHT_3);  // 1.5 s, summed in steps
}

void FishLogic::_STATE_Caught3() {
  // After a second on show the catch is counted and its loot dropped. Recycling comes last, since
  // _DropLoot still reads the fish's position and type.
  if (_wait_time > 1) {
    if (QM2::save_file) QM2::save_file->IncreaseGeneralInts(SaveFile::SAVE_ENUMS::FISH_CAUGHT, 1, 9999);
    _DropLoot();
    _Recycle();
  }
}

void FishLogic::_DropLoot() {
  const eng::Vec3 at = _transform->position();
  // The mermaid leaves without the sound and the two clouds.
  if (_fish_type != T::MERMAID) {
    if (QM2::sound_g)
      QM2::sound_g->PlayCommonSfx(101, at, 1.f, 0.7f, 1.f + eng::engine().random().Range(-0.1f, 0.1f), 0);
    if (QM2::p_g) {
      QM2::p_g->GenerateCustomParticles(ParticleGenerator::C_PART::Q1_CLOUD, at, 5, {1, 1}, DIRECTION::UP,
                                        "9e578d", false);
      QM2::p_g->GenerateCustomParticles(ParticleGenerator::C_PART::Q1_CLOUD, at, 6, {1, 1}, DIRECTION::UP,
                                        "6e579e", false);
    }
  }
  if (QM2::save_file) {
    QM2::save_file->OC_WriteAndDoGisCmd(_object_code, _defeated_GIS, at);
    QM2::save_file->POC_Write(_object_code);
  }
  // A defeat script takes the place of item loot, for the shark as well.
  if (!_defeated_GIS.empty() || !QM2::item_gen) return;
  // The shark drops from three groups, set apart around its position: one above, two below to
  // either side.
  if (_fish_type == T::SHARK) {
    QM2::item_gen->DropLoot({at.x, at.y + 0.35f, at.z}, "Q1_FISH_S", true);
    QM2::item_gen->DropLoot({at.x + 0.4f, at.y - 0.35f, at.z}, "Q1_FISH_M", true);
    QM2::item_gen->DropLoot({at.x - 0.4f, at.y - 0.35f, at.z}, "Q1_FISH_L", true);
    return;
  }
  const char* group = KindOf(_fish_type).loot;
  // SQUID, TADPOLE and MERMAID have an empty group name and drop nothing here.
  if (*group) QM2::item_gen->DropLoot(at, group, true);
}

namespace {
// The offsets that spread the next foe's motion start again with the engine.
void ForgetFishRotation() {
  FishLogic::WATER_ROTATION_OFFSET = 0;
}
// The initializer registers the hook during static initialization, so no set-up code has to call
// it.
[[maybe_unused]] const bool kFishRotationForgotten = eng::AddForgetHook(&ForgetFishRotation);
}  // namespace
