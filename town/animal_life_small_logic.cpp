/*
 * Runs the bird, mouse, scorpion and lizard from one pooled component, with one set-up call per
 * profile. A set-up resets the shared fields, then enters a first state, and that state's entry
 * code picks the member function FixedUpdate calls from then on. A separate danger scan, outside
 * alarms and the state functions themselves can all switch state, and going through the GoToState
 * methods keeps pose, timer and function in step. Several fields change meaning with the profile
 * or state, so check every user of a field before changing it. Death, or the end of a flight,
 * usually returns the object to its pool.
 */
#include "town/animal_life_small_logic.h"

#include <cmath>

#include "core/db.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/sprite_event_script.h"
#include "core/vizu_query_status.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "engine/core/engine.h"
#include "engine/core/forget_hooks.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "level/terrain_logic.h"
#include "physics_combat/box_logic.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/mover2.h"
#include "script/values/gis_values.h"
#include "town/animal_life_logic.h"

using RULE = Mover2::MOVER_COLLISION_RULE;
using BIRD = AnimalLifeSmallLogic::FREE_BIRD_STATE;
using MOUSE = AnimalLifeSmallLogic::MOUSE_STATE;
using SCORP = AnimalLifeSmallLogic::SCORP_STATE;
using LIZARD = AnimalLifeSmallLogic::LIZARD_STATE;
using animal::Random;
using animal::Sfx;

namespace {

// Commas separate whole vectors here, so the numbers inside one vector need another separator.
// Callers read required entries with at(), which throws when the text holds too few.
std::vector<eng::Vec3> Vectors(const std::string& text) {
  std::vector<eng::Vec3> out;
  for (std::string_view v : gis::SplitChar(text, ',')) out.push_back(gis::ParseVec(v));
  return out;
}

float Dt() { return eng::engine().time().fixedDeltaTime; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and set-ups

void AnimalLifeSmallLogic::Awake() {
  _transform = &transform();
  _platbox = GetComponent<eng::BoxCollider2D>();
  _mover2 = GetComponent<Mover2>();
  _sprite = object()->GetComponentInChildren<eng::SpriteRenderer>(true);
  _anim = object()->GetComponentInChildren<eng::Animator>(true);
  _hurtbox = object()->GetComponentInChildren<Hurtbox>(true);
  if (_hurtbox) _hurtbox->SetLogicHolder(_transform);
  if (auto* events = object()->GetComponentInChildren<SpriteEventScript>(true)) events->client = this;
}

bool AnimalLifeSmallLogic::IsRecycled() const { return eng::engine().pools().IsRecycled(object()); }

// Must run before the rest of a set-up, because the pooled object may still carry a former life's
// flags, rotation and velocity, and because the set-ups override some of these defaults
// afterwards. It leaves the pose, the hurtbox and the gravity pair to the profile's own code.
void AnimalLifeSmallLogic::_CommonSetUp(PROFILE type, const std::string& extra_gis,
                                        const std::string& object_code, const std::string& sort,
                                        const std::string& default_sort) {
  _type = type;
  object()->SetLayer(type == PROFILE::Q1_LIZARD ? GL::num_layer_DEFAULT : GL::num_layer_ENEMY);
  _object_code = object_code;
  _GIS_cmd = extra_gis;
  _fleeing = false;
  _misc_float = 0;
  if (_sprite) GL::ResolveSpriteRenderOrder(_sprite, sort.empty() ? default_sort : sort);
  if (_mover2) {
    _mover2->SetCollisionRule(type == PROFILE::Q1_BIRD ? RULE::TEAM_ENEMY : RULE::TEAM_ENEMY_GHOST);
    _mover2->SetEnabled(true);
  }
  object()->SetTag(GL::tag_enemy_ghost);
  _transform->SetEulerAngles({0, 0, 0});
  _vizu_transform = QM2::vizu_script ? QM2::vizu_script->GetTransform() : nullptr;
  // Spreads the danger scans of animals created together over different steps. From 0, the first
  // animal starts at 1 and scans on its 12th step, the second starts at 2 and scans on its 11th;
  // the twelfth wraps round to 0.
  DETECT_COUNT_INIT = (DETECT_COUNT_INIT + 1) % 12;
  _detect_count = DETECT_COUNT_INIT;
  _velocity = {};
  _use_mover2 = true;
  if (_anim) _anim->SetSpeed(1.f);
}

// Shared by bird, mouse and scorpion. The ray spacing is worked out only after the box has its new
// size.
void AnimalLifeSmallLogic::_GroundSetUp(eng::Vec2 body, eng::Vec2 hurt_size, eng::Vec2 hurt_offset) {
  if (_platbox) {
    _platbox->SetSize(body);
    _platbox->SetOffset({0, 0});
  }
  if (_mover2) _mover2->CalculateRaySpacing();
  if (_hurtbox) {
    _hurtbox->SetColliderSize(hurt_size, hurt_offset);
    _hurtbox->poise = 0.5f;
  }
  // Both values must be set again on each use: a bird in flight leaves the gravity at 0, and a
  // lizard stores its hole's coordinates in these two fields.
  _gravity = -30.f;
  _terminal_vy = -13.f;
  _Face(Random() < 0.5f);
  if (_hurtbox) _hurtbox->Activate(true, 0, 0);
}

// The range is either empty, the word "fly_right", or two vectors for the left and right edge. The
// first two forms give a field of 2 units to each side of the starting place.
void AnimalLifeSmallLogic::InitializeFreeBird(const std::string& move_range_instructions,
                                              const std::optional<std::string>& extra_gis_cmd,
                                              const std::string& object_code, const std::string& sort_layer) {
  _CommonSetUp(PROFILE::Q1_BIRD, extra_gis_cmd.value_or(""), object_code, sort_layer, "game_objects,51");
  _GroundSetUp({0.25f, 0.25f}, {0.375f, 0.375f}, {0, 0.0625f});
  const eng::Vec3 at = _transform->position();
  const bool fly_right = move_range_instructions == "fly_right";
  if (move_range_instructions.empty() || fly_right) {
    _field_leftside = at - eng::Vec3{2, 0, 0};
    _field_rightside = at + eng::Vec3{2, 0, 0};
  } else {
    const std::vector<eng::Vec3> v = Vectors(move_range_instructions);
    _field_leftside = v.at(0);
    _field_rightside = v.at(1);
  }
  DetectFn = &AnimalLifeSmallLogic::_Q1Bird_DetectDanger;
  _FreeBird_GoToState(BIRD::IDLE);
  // Has to follow the state change, which sets the timer itself. Idling ends at 2, so the first
  // idle lasts anywhere from 0 to 2 seconds and birds placed together don't act in step.
  _wait_time = Random() * 2.f;
  if (!fly_right) return;
  // Enters the flight directly and not through _EnterBirdFleeState, so the object code is not
  // written. The state picks its direction away from the player, hence the scale and speed are
  // forced to the right afterwards.
  _FreeBird_GoToState(BIRD::FLEE);
  _transform->SetLocalScale(GL::flipped_x);
  _velocity.x = std::fabs(_velocity.x);
}

void AnimalLifeSmallLogic::InitializeMouse(const std::string& home_location, const std::string& extra_gis_cmd,
                                           const std::string& object_code, const std::string& sort_layer,
                                           const std::string& hiding_instructions) {
  _CommonSetUp(PROFILE::Q1_MOUSE, extra_gis_cmd, object_code, sort_layer, "game_objects,47");
  _GroundSetUp({0.5f, 0.5f}, {0.625f, 0.5f}, {0, 0.0625f});
  // For the mouse this field is the home it flees to, not the edge of a field.
  _field_leftside = gis::ParseVec(home_location);
  _GIS_2nd_cmd = hiding_instructions;
  DetectFn = &AnimalLifeSmallLogic::_Mouse_DetectDanger;
  _Mouse_GoToState(MOUSE::IDLE);
  _wait_time = Random() * 2.f;
}

void AnimalLifeSmallLogic::InitializeScorpion(const std::string& home_locations,
                                              const std::string& extra_gis_cmd,
                                              const std::string& object_code, const std::string& sort_layer) {
  _CommonSetUp(PROFILE::Q1_SCORPION, extra_gis_cmd, object_code, sort_layer, "game_objects,47");
  _GroundSetUp({0.625f, 0.375f}, {0.625f, 0.375f}, {0, 0});
  const std::vector<eng::Vec3> v = Vectors(home_locations);
  _field_leftside = v.at(0);
  // The first vector is the left home and is required. A zero vector stands for "no second home",
  // so a second home exactly at the origin counts as none.
  _field_rightside = v.size() > 1 ? v[1] : eng::Vec3{};
  // The scorpion uses this field as a countdown to its next sting, not as a pose, so it must start
  // at 0 to allow a sting at once.
  _anim_id = 0;
  DetectFn = &AnimalLifeSmallLogic::_Scorp_DetectDanger;
  _Scorp_GoToState(SCORP::IDLE);
  _wait_time = Random() * 2.f;
}

// The bounds are the top left corner, the bottom right corner and, optionally, the hole. With a
// hole given the lizard starts outside, idling; without one its own position becomes the hole and
// it starts hidden.
void AnimalLifeSmallLogic::InitializeLizard(const std::string& bounds, const std::string& extra_gis_cmd,
                                            const std::string& object_code, const std::string& sort_layer) {
  _CommonSetUp(PROFILE::Q1_LIZARD, extra_gis_cmd, object_code, sort_layer, "game_objects,47");
  if (_platbox) _platbox->SetSize({1, 1});
  if (_hurtbox) {
    _hurtbox->SetColliderSize({0.75f, 0.3125f}, {0, 0});
    _hurtbox->poise = 0.5f;
  }
  // Must come after the common set-up, which turns the mover on. The lizard's states move the
  // transform themselves, and with the mover step skipped nothing reads the next two fields as
  // gravity and falling speed.
  _use_mover2 = false;
  DetectFn = nullptr;
  const std::vector<eng::Vec3> v = Vectors(bounds);
  _field_leftside = v.at(0);
  _field_rightside = v.at(1);
  const eng::Vec3 hole = v.size() > 2 ? v[2] : _transform->position();
  // From here on _gravity is the hole's x and _terminal_vy its y. The flight home steers by them.
  _gravity = hole.x;
  _terminal_vy = hole.y;
  _Lizard_GoToState(v.size() > 2 ? LIZARD::IDLE : LIZARD::HIDING);
}

// ---------------------------------------------------------------------------------------------
// Common parts

void AnimalLifeSmallLogic::_SetPose(int pose) {
  // Remembered because the bird chooses its next idle pose, and whether it may flee at once, by
  // the pose it is in.
  _anim_id = pose;
  if (_anim) _anim->SetInteger(GL::anim, pose);
}

// Unflipped means facing right for the mouse and the scorpion. The bird's picture faces the other
// way, so its states set the scale themselves and don't call this once a direction is chosen.
void AnimalLifeSmallLogic::_Face(bool right) {
  _transform->SetLocalScale(right ? eng::Vec3{1, 1, 1} : GL::flipped_x);
}

bool AnimalLifeSmallLogic::_FacingRight() const { return _transform->localScale().x > 0; }

bool AnimalLifeSmallLogic::_PlayerRight() const {
  // Without a player the animal's own position comes back, the comparison fails, and the player
  // counts as being on the left.
  return animal::PlayerPosition(_transform->position()).x > _transform->position().x;
}

float AnimalLifeSmallLogic::_PlayerDistance() const { return animal::PlayerDistance(_transform->position()); }

// Looks to both sides whichever way the animal faces, and ignores liftables that are not the vizu
// bomb.
bool AnimalLifeSmallLogic::_BombNearby() const {
  for (eng::Collider2D* c :
       GL::E_SightBoxAll(_transform->position(), {6, 4}, DIRECTION::LEFT_N_RIGHT, GL::mask_LIFTABLE)) {
    if (c->object()->layer() != GL::num_layer_LIFTABLE) continue;
    if (auto* box = c->object()->GetComponent<BoxLogic>(); box && box->_what == BoxLogic_WHAT::Q1_VIZU_BOMB)
      return true;
  }
  return false;
}

void AnimalLifeSmallLogic::_DustPuff() {
  if (QM2::p_g)
    QM2::p_g->NEWTYPE_BitsConicalBlast(9, _FacingRight() ? 120.f : 60.f, 10.f, 1, _transform->position(),
                                       "00ffff", 15.f, 10.f, true);
}

void AnimalLifeSmallLogic::_Recycle() {
  if (!IsRecycled()) eng::engine().pools().Recycle(object());
}

// True means "don't go there" in both modes: no ground below the point half a unit ahead, or
// something solid at that point. A mouse at (3, 1) looks from (3.5, 1) down to (3.5, 0.5); its
// feet are at 0.75, so a drop of up to a quarter unit still counts as ground.
bool AnimalLifeSmallLogic::_ScanForBlockage(bool scan_for_chasm, bool scan_right) const {
  const eng::Vec3 p = _transform->position();
  const float a = scan_right ? 0.5f : -0.5f;
  if (scan_for_chasm)
    return !eng::Physics2D::Linecast({p.x + a, p.y}, {p.x + a, p.y - 0.5f}, GL::mask_GROUND_OWP);
  return eng::Physics2D::OverlapPoint({p.x + a, p.y}, GL::mask_GROUND_LIFTABLE) != nullptr;
}

void AnimalLifeSmallLogic::FixedUpdate() {
  const float dt = Dt();
  // The timer advances before the state function sees it. States either count up from a negative
  // value to 0 or wait for a positive limit, so a state's length is its limit minus the value set
  // on entry.
  _wait_time += dt;
  if (StateFn) (this->*StateFn)();
  // The state function may have returned the object to the pool; moving or scanning it after that
  // would act on an animal that is gone.
  if (IsRecycled()) return;
  if (_use_mover2 && _mover2) {
    _velocity.y = std::max(_velocity.y + _gravity * dt, _terminal_vy);
    _mover2->Move(_velocity * dt);
    // Without this the falling speed would build up to the limit while the animal stands, and it
    // would drop at full speed from the next ledge. After a bumped ceiling it makes the fall start
    // at once.
    if (_mover2->collision_info.above || _mover2->collision_info.below) _velocity.y = 0;
  }
  // Scans on every 13th step, since the scans query physics. States that clear DetectFn are free
  // to use the counter for their own timing, and the flights and the lizard do.
  if (DetectFn && ++_detect_count >= 13) {
    _detect_count = 0;
    (this->*DetectFn)();
  }
}

// ---------------------------------------------------------------------------------------------
// Death, alarms and the sting

bool AnimalLifeSmallLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  // Any hit with positive damage kills; there is no health to count down. A hit without damage is
  // refused and changes nothing.
  if (attack_result.final_damage_transferred <= 0) return false;
  const eng::Vec3 at = _transform->position();
  if (QM2::item_gen)
    QM2::item_gen->DisplayNumber(at, attack_result.final_damage_transferred,
                                 DamageNumberLogic::DISPLAY_STYLE::NUM_POPUP_FALL_FLASH_RED, nullptr);
  // A second hit can arrive after the first has already recycled the animal. It still shows its
  // number, but must stop here or the kill would be counted and the carcass dropped twice.
  if (IsRecycled()) return false;
  SaveFile* save = QM2::save_file;
  if (_type != PROFILE::Q1_BIRD && save) save->IncreaseGeneralInts(SaveFile::SAVE_ENUMS::PREY_HUNTED, 1, 999);
  if (save) {
    save->OC_WriteAndDoGisCmd(_object_code, _GIS_cmd, at);
    // A mouse without an extra command is the one case that skips this write.
    if (_type != PROFILE::Q1_MOUSE || !_GIS_cmd.empty()) save->POC_Write(_object_code);
  }
  const bool flame = attack_result.HasAttackEffect(Hitbox_ATK_EFFECT::FLAME);
  const bool bomb = attack_result.HasAttackEffect(Hitbox_ATK_EFFECT::BOMB);
  const eng::Vec2 kb = attack_result.knock_back;
  // The mouse has no case of its own for this value and keeps it; the other three replace it
  // below.
  int profile = -52;
  eng::Vec2 velocity = kb;
  std::string drop = flame ? "Q1_COOKED_MYSTERY" : "Q1_MYSTERY";
  switch (_type) {
    case PROFILE::Q1_BIRD:
      Sfx("bird_die", at, 1, 0.5f, 1, 0.1f, 0.25f);
      profile = bomb || flame ? -51 : -50;
      drop = bomb || flame ? "Q1_ROAST_BIRD" : "Q1_WILD_BIRD";
      break;
    case PROFILE::Q1_MOUSE:
      Sfx("mouse_death", at, 1, 0.5f, 0.8f, 0.1f, 0.25f);
      break;
    case PROFILE::Q1_SCORPION:
      Sfx("scorp_death", at, 1, 0.3f, 0.7f, 0, 0.25f);
      profile = -53;
      // Only the direction of the blow matters, not its strength: a sideways push of 3 gives 8,
      // one of -3 gives -8, and one of 0.05 gives 0. The upward speed is always between 8 and 12.
      velocity = {std::fabs(kb.x) <= 0.1f ? 0.f : (kb.x > 0 ? 8.f : -8.f), 8.f + 4.f * Random()};
      break;
    case PROFILE::Q1_LIZARD:
      Sfx("scorp_death", at, 1, 0.3f, 0.7f, 0, 0.25f);
      profile = -54;
      break;
  }
  if (QM2::item_gen) QM2::item_gen->CreateCarcass(profile, at, velocity, false, false, drop, std::nullopt);
  // Event 911 lies in the range InformEvent treats as an alarm, so a kill sends the other small
  // animals it reaches into flight.
  GL::E_AlertNearbyAllies(911, at, {20, 20});
  _Recycle();
  return true;
}

void AnimalLifeSmallLogic::InformEvent(int event_id) {
  if (IsRecycled()) return;
  if (event_id >= 910 && event_id <= 912) {
    switch (_type) {
      case PROFILE::Q1_BIRD:
        _EnterBirdFleeState();
        break;
      case PROFILE::Q1_MOUSE:
        _Mouse_GoToState(MOUSE::FLEE);
        break;
      case PROFILE::Q1_SCORPION:
        _Scorp_GoToState(SCORP::FLEE);
        break;
      case PROFILE::Q1_LIZARD:
        _Lizard_GoToState(LIZARD::ALERTED);
        break;
    }
  } else if (event_id == 1) {
    _velocity.y = 3;
    // Pushes against the sign of the scale. For the bird, whose picture is flipped to face right,
    // that is forwards: this is the leap of its side hop.
    _velocity.x = _transform->localScale().x > 0 ? -2.5f : 2.5f;
    // The contact from the last move is still set at this point. Left alone, _STATE_BirdSideHop
    // would take it for a landing on the next step and cancel the sideways speed before the bird
    // leaves the ground.
    if (_mover2) _mover2->collision_info.below = false;
  }
}

void AnimalLifeSmallLogic::InformStringEvent(const std::string& message) {
  if (message != "sting" || !QM2::item_gen) return;
  const eng::Vec3 p = _transform->position();
  // The hit area sits 0.3 ahead of the animal by its facing, so the scorpion must be turned to its
  // target before the message arrives; entering FLEE_ATK does that.
  const eng::Vec3 at{p.x + (_FacingRight() ? 0.3f : -0.3f), p.y + 0.3125f, 0};
  QM2::item_gen->BorrowHitbox(0.1f, true, at, {0.45f, 0.25f},
                              ItemGenerator::TableAt(DB::AT_map, "q1_scorpion"), nullptr,
                              Hitbox_TEAM_ORIENTATION::ENEMY, 0.f);
}

// ---------------------------------------------------------------------------------------------
// The bird

void AnimalLifeSmallLogic::_FreeBird_GoToState(BIRD s) {
  // Once the flag is set every change of state becomes the flight. This lets a startled bird
  // finish its worm first: the eating state asks for IDLE when done and gets FLEE.
  if (_fleeing) s = BIRD::FLEE;
  _wait_time = 0;
  const float r = Random();
  const eng::Vec3 at = _transform->position();
  state = static_cast<int>(s);
  switch (s) {
    case BIRD::IDLE:
      // Reads the pose being left, so it must be worked out before _SetPose overwrites it. Poses
      // 2, 4 and 5 lead to a different idle pose than the rest.
      _SetPose(_anim_id == 2 || _anim_id == 4 || _anim_id == 5 ? 7 : 0);
      _velocity.x = 0;
      _wait_time = Random();
      StateFn = &AnimalLifeSmallLogic::_STATE_BirdIdle;
      break;
    case BIRD::HOP: {
      const int pose = Random() < 0.67f ? 1 : 2;
      _SetPose(pose);
      // A bird outside its field turns back, and inside it a coin toss decides. With edges at 8
      // and 12, a bird at 13 goes left, one at 7 goes right, and one at 10 goes either way.
      const bool right = !(at.x > _field_rightside.x) && (at.x < _field_leftside.x || r < 0.5f);
      _velocity.x = right ? 1.f : -1.f;
      _transform->SetLocalScale(right ? GL::flipped_x : eng::Vec3{1, 1, 1});
      if (pose == 1) {
        // Picks 1, 2 or 3. Random can return exactly 1, and the factor 2.999 keeps that at 3,
        // where a factor of 3 would ask for a fourth sound.
        Sfx("bird_chirp" + std::to_string(1 + static_cast<int>(Random() * 2.999f)), at, 0.75f, 0.7f, 1, 0.1f,
            0);
        StateFn = &AnimalLifeSmallLogic::_STATE_BirdAction;
      } else {
        _velocity.x *= 2.5f;
        StateFn = &AnimalLifeSmallLogic::_STATE_BirdSideHop;
      }
      _wait_time = Random() * 1.5f;
      break;
    }
    case BIRD::PECK:
      _velocity.x = 0;
      _SetPose(r < 0.5f ? 3 : 4);
      _wait_time = Random() * 1.5f;
      StateFn = &AnimalLifeSmallLogic::_STATE_BirdAction;
      break;
    case BIRD::EAT_WORM:
      _velocity.x = 0;
      _SetPose(5);
      // Actions end at 2, so eating takes 1.4 seconds.
      _wait_time = 0.6f;
      StateFn = &AnimalLifeSmallLogic::_STATE_BirdAction;
      break;
    case BIRD::FLEE: {
      object()->SetLayer(GL::num_layer_IGNORE);
      if (_mover2) _mover2->SetEnabled(false);
      // With the mover off the flight is free of gravity and collisions, and _STATE_BirdFlee moves
      // the bird instead.
      _use_mover2 = false;
      _SetPose(6);
      const bool right = !_PlayerRight();
      _velocity.x = (right ? 5.f : -5.f) * (1.f + 0.4f * Random());
      _transform->SetLocalScale(right ? GL::flipped_x : eng::Vec3{1, 1, 1});
      _gravity = 0;
      _velocity.y = 4.f + Random();
      Sfx("bird_fly", at, 1, 0.4f, 1, 0.1f, Random() * 0.35f);
      // The alarm may reach birds that raise it again in turn. The state is already FLEE at this
      // point, so one that comes back to this bird is ignored and the chain ends.
      GL::E_AlertNearbyAllies(911, at, {10, 10});
      DetectFn = nullptr;
      StateFn = &AnimalLifeSmallLogic::_STATE_BirdFlee;
      break;
    }
  }
}

void AnimalLifeSmallLogic::_STATE_BirdIdle() {
  if (_wait_time < 2) return;
  const float v = Random();
  _FreeBird_GoToState(v < 0.5f ? BIRD::HOP : v < 0.95f ? BIRD::PECK : BIRD::EAT_WORM);
}

void AnimalLifeSmallLogic::_STATE_BirdAction() {
  if (_wait_time >= 2) _FreeBird_GoToState(BIRD::IDLE);
}

void AnimalLifeSmallLogic::_STATE_BirdSideHop() {
  // Stops the slide as soon as the bird has landed; the pose then runs on until the timer ends.
  if (_mover2 && _mover2->collision_info.below) _velocity.x = 0;
  if (_wait_time >= 2) _FreeBird_GoToState(BIRD::IDLE);
}

void AnimalLifeSmallLogic::_STATE_BirdFlee() {
  const float dt = Dt();
  _transform->SetPosition(_transform->position() + _velocity * dt);
  const float goal = _velocity.x < 0 ? -18.f : 18.f;
  float z = _transform->eulerAngles().z;
  // Brings the angle into the range around zero so that it can approach a negative goal: a reading
  // of 359 becomes -1, and the next step towards -18 gives -2. Otherwise the bird would turn
  // almost all the way round.
  if (z > 180) z -= 360;
  z += std::clamp(goal - z, -1.f, 1.f);
  _transform->SetEulerAngles({0, 0, z});
  if (_wait_time > 10) _Recycle();
}

void AnimalLifeSmallLogic::_Q1Bird_DetectDanger() {
  if (_fleeing) return;
  const eng::Vec3 at = _transform->position();
  // An attack close by starts a single ten-second delay before the flight, and _misc_float marks
  // that it has been started. Later scans skip this branch, so a player or bomb can still scare
  // the bird sooner.
  if (_misc_float == 0 && eng::Physics2D::OverlapCircle({at.x, at.y}, 3.5f, GL::mask_HITBOX)) {
    _misc_float = 1;
    eng::engine().tweens().DelayedCall(
        10.f,
        [this] {
          if (!IsRecycled()) _EnterBirdFleeState();
        },
        object());
    return;
  }
  // A sleeping player doesn't scare the bird, however near.
  if (_PlayerDistance() < 8 &&
      !(QM2::vizu_script && QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_SLEEPING))) {
    _EnterBirdFleeState();
    return;
  }
  if (_BombNearby()) _EnterBirdFleeState();
}

void AnimalLifeSmallLogic::_EnterBirdFleeState() {
  if (_fleeing || state == static_cast<int>(BIRD::FLEE)) return;
  _fleeing = true;
  // In pose 5, eating the worm, only the flag is set and the flight follows when the meal ends.
  // The code is written here with an empty command, because the extra command belongs to the kill.
  if (_anim_id != 5) _FreeBird_GoToState(BIRD::FLEE);
  if (QM2::save_file) QM2::save_file->OC_WriteAndDoGisCmd(_object_code, "", _transform->position());
}

// ---------------------------------------------------------------------------------------------
// The mouse

void AnimalLifeSmallLogic::_Mouse_GoToState(MOUSE s) {
  // Alarms can arrive repeatedly. Without these checks each one would restart the flight, or drag
  // a mouse already at its hole back into running.
  if (s == MOUSE::FLEE &&
      (state == static_cast<int>(MOUSE::FLEE) || state == static_cast<int>(MOUSE::FLEE_2)))
    return;
  if (s == MOUSE::FLEE_2 && state == static_cast<int>(MOUSE::FLEE_2)) return;
  if (_anim) _anim->SetSpeed(1.f);
  _wait_time = 0;
  const float r = Random();
  const std::string squeak = r < 0.2f ? "mouse_squeak1" : "mouse_squeak2";
  const eng::Vec3 at = _transform->position();
  state = static_cast<int>(s);
  switch (s) {
    case MOUSE::IDLE:
      if (r < 0.4f) Sfx(squeak, at, 1, 0, 1, 0.1f, 0);
      _velocity.x = 0;
      if (Random() > 0.667f) {
        _SetPose(10);
        _wait_time = -3.167f;
      } else {
        _SetPose(13);
        _wait_time = -1.333f;
      }
      StateFn = &AnimalLifeSmallLogic::_STATE_MouseIdle;
      break;
    case MOUSE::SCURRY: {
      if (r < 0.4f) Sfx(squeak, at, 1, 0, 1, 0.1f, 0);
      _SetPose(11);
      bool right = Random() < 0.5f;
      // Turns round when the chosen side has a drop or a wall. The other side is not tested here;
      // if it is blocked too, the scurry state notices and goes back to idling.
      if (_ScanForBlockage(true, right) || _ScanForBlockage(false, right)) right = !right;
      _velocity.x = right ? 3.5f : -3.5f;
      _Face(right);
      _wait_time = -1.f - Random();
      StateFn = &AnimalLifeSmallLogic::_STATE_MouseScurry;
      break;
    }
    case MOUSE::FLEE: {
      Sfx("mouse_death", at, 1, 0.5f, 1.3f, 0.05f, 0);
      object()->SetLayer(GL::num_layer_DEFAULT);
      if (_mover2) _mover2->SetCollisionRule(RULE::TEAM_ENEMY_GROUND_OWP_ONLY);
      _SetPose(11);
      if (_anim) _anim->SetSpeed(2.f);
      const bool right = _field_leftside.x > at.x;
      _velocity.x = right ? 7.f : -7.f;
      _Face(right);
      // Holds the last distance to the home. The large start value keeps the first comparison from
      // being taken for an overshoot.
      _misc_float = 10000;
      DetectFn = nullptr;
      StateFn = &AnimalLifeSmallLogic::_STATE_MouseFlee;
      break;
    }
    case MOUSE::FLEE_2:
      // The flight ends near the home or just past it, so the mouse is put exactly on its x before
      // it hides.
      _transform->SetPosition({_field_leftside.x, at.y, at.z});
      _velocity.x = 0;
      _SetPose(12);
      StateFn = &AnimalLifeSmallLogic::_STATE_MouseFlee2;
      break;
  }
}

void AnimalLifeSmallLogic::_STATE_MouseIdle() {
  if (_wait_time >= 0) _Mouse_GoToState(MOUSE::SCURRY);
}

void AnimalLifeSmallLogic::_STATE_MouseScurry() {
  // For the mouse and the scorpion this flag only alternates: one step looks for a drop, the next
  // for a wall, which halves the physics queries per step.
  _fleeing = !_fleeing;
  if (_ScanForBlockage(_fleeing, _velocity.x > 0) || _wait_time > 0) _Mouse_GoToState(MOUSE::IDLE);
}

void AnimalLifeSmallLogic::_STATE_MouseFlee() {
  if (++_detect_count >= 15) {
    _detect_count = 0;
    _DustPuff();
  }
  const float d = std::fabs(_field_leftside.x - _transform->position().x);
  // A growing distance means the home has been passed. At 0.2 before it, a step of 0.5 ends 0.3
  // beyond, and 0.3 > 0.2 ends the run, where the 0.1 test alone would miss it.
  if (d < 0.1f || d > _misc_float) {
    _Mouse_GoToState(MOUSE::FLEE_2);
    return;
  }
  _misc_float = d;
}

void AnimalLifeSmallLogic::_STATE_MouseFlee2() {
  if (_wait_time <= 0.357f) return;
  const std::string gis = _GIS_2nd_cmd;
  // Emptied before the text runs, so the hiding instructions can't run a second time from this
  // object.
  _GIS_2nd_cmd.clear();
  animal::RunGis(gis, {0, 0, 0});
  _Recycle();
}

void AnimalLifeSmallLogic::_Mouse_DetectDanger() {
  if (_PlayerDistance() < 6 || _BombNearby()) _Mouse_GoToState(MOUSE::FLEE);
}

// ---------------------------------------------------------------------------------------------
// The scorpion

void AnimalLifeSmallLogic::_Scorp_GoToState(SCORP s) {
  const int now = state;
  // FLEE is refused only while fleeing or burrowing. It stays open from FLEE_ATK, since the
  // scorpion must resume its run after a sting.
  if (s == SCORP::FLEE &&
      (now == static_cast<int>(SCORP::FLEE) || now == static_cast<int>(SCORP::FLEE_BURROW)))
    return;
  if (s == SCORP::FLEE_BURROW && now == static_cast<int>(SCORP::FLEE_BURROW)) return;
  if (_anim) _anim->SetSpeed(1.f);
  _wait_time = 0;
  const eng::Vec3 at = _transform->position();
  state = static_cast<int>(s);
  switch (s) {
    case SCORP::IDLE:
      _velocity.x = 0;
      // The animator is set directly in all scorpion states because _SetPose would overwrite the
      // sting countdown kept in _anim_id.
      if (_anim) _anim->SetInteger(GL::anim, 20);
      _wait_time = -2.f - Random();
      StateFn = &AnimalLifeSmallLogic::_STATE_ScorpIdle;
      break;
    case SCORP::SCURRY: {
      if (_anim) _anim->SetInteger(GL::anim, 21);
      bool right = Random() < 0.5f;
      if (_ScanForBlockage(true, right) || _ScanForBlockage(false, right)) right = !right;
      _velocity.x = right ? 2.5f : -2.5f;
      _Face(right);
      _wait_time = -1.f - Random();
      StateFn = &AnimalLifeSmallLogic::_STATE_ScorpScurry;
      break;
    }
    case SCORP::FLEE:
      object()->SetLayer(GL::num_layer_DEFAULT);
      if (_mover2) _mover2->SetCollisionRule(RULE::TEAM_ENEMY_GROUND_OWP_ONLY);
      if (_anim) {
        _anim->SetSpeed(2.f);
        _anim->SetInteger(GL::anim, 21);
      }
      // The choice between two homes is made once. Clearing the second keeps the scorpion on the
      // same course when it enters this state again after a sting.
      if (_field_rightside != eng::Vec3{}) {
        _Scorp_ChooseEscapeLocation();
        _field_rightside = {};
      }
      _velocity.x = at.x > _field_leftside.x ? -5.f : 5.f;
      _Face(_velocity.x > 0);
      _misc_float = 10000;
      DetectFn = nullptr;
      StateFn = &AnimalLifeSmallLogic::_STATE_ScorpFlee;
      break;
    case SCORP::FLEE_ATK:
      Sfx("scorp_death", at, 1, 0.3f, 1, 0.1f, 0);
      // Allows the next sting only after 25 further steps of running, so a player who stays close
      // can't hold the scorpion in place.
      _anim_id = 25;
      _velocity.x = 0;
      _Face(_PlayerRight());
      if (_anim) _anim->SetInteger(GL::anim, 23);
      StateFn = &AnimalLifeSmallLogic::_STATE_ScorpFleeAtk;
      break;
    case SCORP::FLEE_BURROW:
      Sfx("q1_burrowing", at, 0.7f, 0.3f, 1.3f, 0.1f, 0);
      _velocity.x = 0;
      if (_anim) _anim->SetInteger(GL::anim, 22);
      StateFn = &AnimalLifeSmallLogic::_STATE_ScorpFleeBurrow;
      break;
  }
}

void AnimalLifeSmallLogic::_STATE_ScorpIdle() {
  if (_wait_time > 0) _Scorp_GoToState(SCORP::SCURRY);
}

void AnimalLifeSmallLogic::_STATE_ScorpScurry() {
  _fleeing = !_fleeing;
  if (_ScanForBlockage(_fleeing, _velocity.x > 0) || _wait_time > 0) _Scorp_GoToState(SCORP::IDLE);
}

void AnimalLifeSmallLogic::_STATE_ScorpFlee() {
  if (++_detect_count >= 15) {
    _detect_count = 0;
    _DustPuff();
  }
  if (_anim_id > 0) {
    // The countdown moves only while fleeing. Once it is at 0 the player's distance is tested on
    // every second step.
    --_anim_id;
  } else if (_detect_count % 2 == 0 && _PlayerDistance() < 1) {
    _Scorp_GoToState(SCORP::FLEE_ATK);
    return;
  }
  const eng::Vec3 p = _transform->position();
  // Once in each round of 15 steps it tests the ground half a unit behind. Over sand the scorpion
  // digs in on the spot; on other ground it runs on to its home and burrows there.
  if (_detect_count == 6) {
    const float bx = p.x + (_FacingRight() ? -0.5f : 0.5f);
    const eng::RaycastHit2D hit = eng::Physics2D::Raycast({bx, p.y}, {0, -1}, 1.f, GL::mask_GROUND);
    if (hit) {
      auto* terrain = hit.collider->object()->GetComponent<TerrainLogic>();
      if (terrain && terrain->terrain_type == TerrainLogic::TERRAIN_TYPE::SAND) {
        _Scorp_GoToState(SCORP::FLEE_BURROW);
        return;
      }
    }
  }
  const float d = std::fabs(_field_leftside.x - p.x);
  if (d < 0.1f || d > _misc_float) {
    _Scorp_GoToState(SCORP::FLEE_BURROW);
    return;
  }
  _misc_float = d;
}

void AnimalLifeSmallLogic::_STATE_ScorpFleeAtk() {
  if (_wait_time > 0.833f) _Scorp_GoToState(SCORP::FLEE);
}

void AnimalLifeSmallLogic::_STATE_ScorpFleeBurrow() {
  if (_wait_time > 0.75f) _Recycle();
}

void AnimalLifeSmallLogic::_Scorp_DetectDanger() {
  if (_PlayerDistance() < 6) _Scorp_GoToState(SCORP::FLEE);
}

// Weighs the two homes: 40 for the one away from the player, 10 for the other, and 30 more for the
// nearer. With the player on the right and the left home nearer it is 70 to 10, so the right one
// is taken one time in eight; if the right one is nearer, it is 40 to 40. This relies on the left
// home being given first.
void AnimalLifeSmallLogic::_Scorp_ChooseEscapeLocation() {
  const eng::Vec3 p = _transform->position();
  const bool player_right = _PlayerRight();
  const bool a_nearer = std::fabs(_field_leftside.x - p.x) < std::fabs(_field_rightside.x - p.x);
  const float wa = (player_right ? 40.f : 10.f) + (a_nearer ? 30.f : 0.f);
  const float wb = (player_right ? 10.f : 40.f) + (a_nearer ? 0.f : 30.f);
  // The flight only reads _field_leftside, so choosing the second home means copying it over the
  // first.
  if (Random() < wb / (wa + wb)) _field_leftside = _field_rightside;
}

// ---------------------------------------------------------------------------------------------
// The lizard

void AnimalLifeSmallLogic::_LizardHeading(int direction) {
  // Directions count quarter turns from the right: 0 right, 1 up, 2 left, 3 down. The velocity
  // table and the rotation depend on this order, and so do the edge tests of the scurry.
  _lizard_direction = direction;
  static constexpr eng::Vec3 kVel[4] = {{2, 0, 0}, {0, 2, 0}, {-2, 0, 0}, {0, -2, 0}};
  _velocity = kVel[direction];
  _transform->SetEulerAngles({0, 0, 90.f * static_cast<float>(direction)});
}

void AnimalLifeSmallLogic::_Lizard_GoToState(LIZARD s) {
  // The flag stays set from the alarm until the lizard is hidden again, so new alarms can't freeze
  // it anew on its way home.
  if (s == LIZARD::ALERTED && _fleeing) return;
  if (_anim) _anim->SetSpeed(1.f);
  _wait_time = 0;
  const float r = Random();
  const eng::Vec3 at = _transform->position();
  state = static_cast<int>(s);
  switch (s) {
    case LIZARD::HIDING:
      if (_hurtbox) _hurtbox->Activate(false, 0, 0);
      _fleeing = false;
      _velocity = {};
      _SetPose(35);
      _wait_time = -1;
      StateFn = &AnimalLifeSmallLogic::_State_LizardHiding;
      break;
    case LIZARD::CRAWL_OUT:
      Sfx("q1_burrowing", at, 0.4f, 0.7f, 1.5f, 0.1f, 0);
      _velocity = {};
      _SetPose(31);
      _wait_time = -1.5f - Random();
      _transform->SetPosition({at.x + 0.25f, at.y, at.z});
      StateFn = &AnimalLifeSmallLogic::_STATE_LizardCrawlOut;
      break;
    case LIZARD::IDLE:
      // The hurtbox comes back on here and not in CRAWL_OUT, so a lizard can't be hit while it is
      // still emerging.
      if (_hurtbox) _hurtbox->Activate(true, 0, 0);
      _velocity = {};
      _SetPose(Random() < 0.5f ? 30 : 34);
      _wait_time = -2.f - Random();
      StateFn = &AnimalLifeSmallLogic::_STATE_LizardIdle;
      break;
    case LIZARD::SCURRY:
      _SetPose(33);
      _LizardHeading(r < 0.25f ? 2 : r < 0.5f ? 1 : r < 0.75f ? 0 : 3);
      _wait_time = -1.f - 1.5f * Random();
      StateFn = &AnimalLifeSmallLogic::_STATE_LizardScurry;
      break;
    case LIZARD::ALERTED:
      _fleeing = true;
      if (_anim) _anim->SetSpeed(0.f);
      if (QM2::juicer && _sprite)
        QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), 0.5f, 0.15f, 2, eng::Ease::Linear, nullptr,
                                       0.f);
      StateFn = &AnimalLifeSmallLogic::_STATE_LizardAlerted;
      break;
    case LIZARD::FLEE_HOME: {
      const float dx = _gravity - at.x, dy = _terminal_vy - at.y;
      // Runs along one axis at a time, the longer one first. From (7, 1) to a hole at (10, 2) it
      // goes 3 to the right, then enters this state again and goes 1 up.
      _flee_horizontal = std::fabs(dx) > std::fabs(dy);
      if (_flee_horizontal)
        _transform->SetEulerAngles({0, 0, dx > 0 ? 0.f : 180.f});
      else
        _transform->SetEulerAngles({0, 0, dy > 0 ? 90.f : 270.f});
      if (_anim) _anim->SetSpeed(2.f);
      _SetPose(33);
      StateFn = &AnimalLifeSmallLogic::_STATE_LizardFleeHome;
      break;
    }
    case LIZARD::CRAWL_IN:
      Sfx("q1_burrowing", at, 0.4f, 0.7f, 1.3f, 0.1f, 0);
      _SetPose(32);
      _transform->SetEulerAngles({0, 0, 0});
      StateFn = &AnimalLifeSmallLogic::_STATE_LizardCrawlIn;
      break;
  }
}

bool AnimalLifeSmallLogic::_Lizard_DangerTest() {
  ++_detect_count;
  const eng::Vec3 at = _transform->position();
  // Alternates between the player's distance and a search for hitboxes, so each kind of danger is
  // noticed at most one step late. The counter is free for this because the lizard has no
  // DetectFn.
  const bool danger = _detect_count % 2 == 0
                          ? _PlayerDistance() < 3
                          : eng::Physics2D::OverlapCircle({at.x, at.y}, 3.5f, GL::mask_HITBOX) != nullptr;
  if (danger) _Lizard_GoToState(LIZARD::ALERTED);
  return danger;
}

void AnimalLifeSmallLogic::_State_LizardHiding() {
  if (_wait_time < 0) return;
  if (++_detect_count % 12 == 0 && _PlayerDistance() < 12) _Lizard_GoToState(LIZARD::CRAWL_OUT);
}

void AnimalLifeSmallLogic::_STATE_LizardCrawlOut() {
  if (_wait_time > 0) _Lizard_GoToState(LIZARD::IDLE);
}

void AnimalLifeSmallLogic::_STATE_LizardIdle() {
  if (_wait_time > 0) {
    _Lizard_GoToState(LIZARD::SCURRY);
    return;
  }
  _Lizard_DangerTest();
}

void AnimalLifeSmallLogic::_LizardChooseNewDirection(int not_this_direction) {
  const float v = Random();
  const int d = v < 0.25f ? 0 : v < 0.5f ? 2 : v < 0.75f ? 3 : 1;
  // Drawing the edge just crossed, a chance of one in four, makes the lizard rest. Any other draw
  // carries on scurrying on the same timer.
  if (d == not_this_direction) {
    _Lizard_GoToState(LIZARD::IDLE);
    return;
  }
  _LizardHeading(d);
}

void AnimalLifeSmallLogic::_STATE_LizardScurry() {
  const eng::Vec3 p = _transform->position() + _velocity * Dt();
  _transform->SetPosition(p);
  // Only the edge in the direction of travel is tested. A lizard slightly past the right edge can
  // therefore run up or down along it without being turned again on every step.
  int left_by = -1;
  if (_lizard_direction == 0 && p.x > _field_rightside.x) left_by = 0;
  if (_lizard_direction == 2 && p.x < _field_leftside.x) left_by = 2;
  if (_lizard_direction == 1 && p.y > _field_leftside.y) left_by = 1;
  if (_lizard_direction == 3 && p.y < _field_rightside.y) left_by = 3;
  if (left_by >= 0) {
    _LizardChooseNewDirection(left_by);
    // The choice may have ended in IDLE, with its own timer already set; the rest of this step
    // belongs to the scurry only.
    if (state != static_cast<int>(LIZARD::SCURRY)) return;
  }
  if (_wait_time > 0) {
    _Lizard_GoToState(LIZARD::IDLE);
    return;
  }
  _Lizard_DangerTest();
}

void AnimalLifeSmallLogic::_STATE_LizardAlerted() {
  if (_wait_time > 1) _Lizard_GoToState(LIZARD::FLEE_HOME);
}

void AnimalLifeSmallLogic::_STATE_LizardFleeHome() {
  if (++_detect_count % 15 == 0 && QM2::p_g)
    QM2::p_g->NEWTYPE_BitsConicalBlast(9, 90.f, 180.f, 1, _transform->position(), "00ffff", 15.f, 10.f, true);
  const eng::Vec3 p = _transform->position();
  // The goal differs from the position on the chosen axis alone, so the path home has only right
  // angles.
  const eng::Vec3 goal = _flee_horizontal ? eng::Vec3{_gravity, p.y, p.z} : eng::Vec3{p.x, _terminal_vy, p.z};
  GL::C_MoveTowards(_transform, goal, 4.f);
  const eng::Vec3 now = _transform->position();
  // Compares exactly, which relies on the move ending on the goal itself and not just near it.
  if (now.x == goal.x && now.y == goal.y) {
    // Reaching the goal of one axis is not yet home. Entering FLEE_HOME again measures both
    // distances afresh and so picks the other axis.
    _Lizard_GoToState(now.x == _gravity && now.y == _terminal_vy ? LIZARD::CRAWL_IN : LIZARD::FLEE_HOME);
    return;
  }
  // Chooses the axis anew every 0.75 seconds, so on a long diagonal way home the lizard zigzags as
  // the longer side changes.
  if (_wait_time > 0.75f) _Lizard_GoToState(LIZARD::FLEE_HOME);
}

void AnimalLifeSmallLogic::_STATE_LizardCrawlIn() {
  if (_wait_time <= 0.875f) return;
  _Lizard_GoToState(LIZARD::HIDING);
  // Must follow the state change, which sets the timer to -1. A lizard that was scared home stays
  // hidden for at least 20 seconds instead of one.
  _wait_time = -20;
}

namespace {
// The detection count starts again with the engine.
void ForgetAnimalCount() {
  AnimalLifeSmallLogic::DETECT_COUNT_INIT = 0;
}
// Exists only for its initializer, which registers the hook while the program loads.
[[maybe_unused]] const bool kAnimalCountForgotten = eng::AddForgetHook(&ForgetAnimalCount);
}  // namespace
