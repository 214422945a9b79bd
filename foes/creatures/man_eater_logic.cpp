// The man-eater plant: set-up by variant, its states, the catch scan, chewing and mashing, spitting
// and swallowing, tentacles, hits and its slow death.
#include "foes/creatures/man_eater_logic.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "core/db.h"
#include "core/gl.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/renderer.h"
#include "foes/creatures/tentacle_logic.h"
#include "level/level_build_logic.h"
#include "physics_combat/box_logic.h"
#include "physics_combat/fruit_logic.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/liftable_mover.h"
#include "port/virtual_controller.h"
#include "script/director_logic.h"
#include "script/gis_interpreter.h"
#include "ui/display_messages_logic.h"

namespace {

FoeTraits PlantTraits() { return FoeTraits{}; }

const eng::Color kFlashRed = GL::C_HexToColor("ff4242", 255);

eng::Vec3 ParseCorner(const std::string& text) { return QM2::GIS_ParseVec(text); }

// A pooled object goes back to its pool, and the IsRecycled test keeps it from being handed back
// twice. Anything else is only switched off, not destroyed.
void RecycleObject(eng::Object* o) {
  eng::Pools& pools = eng::engine().pools();
  if (pools.IsPooled(o)) {
    if (!pools.IsRecycled(o)) pools.Recycle(o);
  } else {
    o->SetActive(false);
  }
}

}  // namespace

ManEaterLogic::ManEaterLogic() : CreatureFoe<ManEaterLogic>(PlantTraits()) {}

void ManEaterLogic::Awake() {
  FoeFrame::Awake();
  // May be null on an object without a box; _SetHurtbox and _SpitAndReleaseObject test it before
  // use.
  _plat_box = gameObject()->GetComponent<eng::BoxCollider2D>();
}

// ---- set-up ----

void ManEaterLogic::Initialize(const std::string& object_code, const std::string& defeated_GIS,
                               const std::string& instruction, const std::string& maneater_type) {
  _BeginSetUp();
  _object_code = object_code;
  _defeated_GIS = defeated_GIS;
  _instruction = instruction;
  _prev_time_spit_player = 0;
  _is_sensitive = false;
  _gales_hair_changed = false;
  // Starting below zero staggers the tentacle attempts of several plants. With _Random() at 0.5
  // the timer starts at -0.5, so the first attempt comes after about 2.5 s instead of 2.
  _tendril_timer = -_Random();
  // Already past the 5 s pause that _TrySpawnTendril demands between tentacles, so the first one
  // is not held back by it.
  _time_since_tendril_spawned = 100;
  _prev_input = STICK_INPUT::None;
  gameObject()->SetLayer(GL::num_layer_ENEMY);
  bool hidden = true;
  // The wide mask adds the custom particle layer, whose objects _CatchTarget treats like foes.
  // Only the mutant and the friendly plant scan for it.
  const int wide_mask = GL::mask_PLAYER_ENEMY_LIFTABLE | GL::mask_CUSTOMPARTICLE;
  if (maneater_type == "mutant") {
    _mutant_type = EATER_TYPE::MUTANT;
    // Both are set together: multi_var keeps the full value as the ceiling for the healing in
    // _Swallow, until _STATE_Dying takes it over as a step counter.
    hp = multi_var = 100;
    _scan_mask = wide_mask;
  } else if (maneater_type == "friendly") {
    _mutant_type = EATER_TYPE::FRIENDLY;
    hp = multi_var = 50;
    _scan_mask = wide_mask;
  } else {
    _mutant_type = EATER_TYPE::REGULAR;
    hp = multi_var = 50;
    _scan_mask = GL::mask_PLAYER_ENEMY_LIFTABLE;
    if (maneater_type == "sensitive") {
      _is_sensitive = true;
      hidden = false;
    } else if (maneater_type == "exposed") {
      hidden = false;
    }
  }
  _can_spawn_vines = true;
  const eng::Vec3 at = _Position();
  if (instruction.empty()) {
    // The y axis points up, so the top corner has the larger y. A plant at (10, 2) gets the
    // corners (4, 6) and (16, -2).
    _reach_top_lt = {at.x - 6, at.y + 4, 0};
    _reach_bottom_rt = {at.x + 6, at.y - 4, 0};
  } else if (instruction == "no_vines") {
    _can_spawn_vines = false;
  } else {
    const size_t comma = instruction.find(',');
    _reach_top_lt = ParseCorner(instruction.substr(0, comma));
    if (comma == std::string::npos)
      throw std::invalid_argument("A man-eater's reach box needs two corners. Culprit: " + instruction);
    _reach_bottom_rt = ParseCorner(instruction.substr(comma + 1));
  }
  // Placed after the instruction is read, so a friendly plant grows no tentacles even when it was
  // given a reach box.
  if (_mutant_type == EATER_TYPE::FRIENDLY) _can_spawn_vines = false;
  _swallowed_victim = nullptr;
  _swallowed_type = SWALLOW_TYPE::NOTHING;
  if (_hurtbox) {
    _hurtbox->defense = _IsMutant() ? 5 : 3;
    _hurtbox->IMMUNE_TAG_add("cacti_bomb");
    _hurtbox->IMMUNE_TAG_add("cacti_dart");
  }
  _ResetLooks();
  _SetSpriteMaterial(false);
  _SetSortOrder("game_objects,40");
  // Entering the first state comes last because _GoToState reads hp (an idle state with no hp left
  // turns into dying) and _mutant_type (through _Anim), and switches the hurtbox set up above.
  _GoToState(hidden ? PLANT_STATE::WAITING_BENEATH_SAND : PLANT_STATE::IDLE_REVEALED);
}

void ManEaterLogic::_SetHurtbox(SHAPE shape) {
  // The solid box follows the shape even when there is no hurtbox, hence its place before the
  // early return.
  if (_plat_box) _plat_box->SetEnabled(shape != SHAPE::BENEATH_SAND);
  if (!_hurtbox) return;
  switch (shape) {
    case SHAPE::BENEATH_SAND:
      _hurtbox->Activate(false, 0, 0);
      break;
    case SHAPE::REVEALED_COMPACT:
      _hurtbox->SetColliderSize({1.07f, 1.07f}, {0, 0});
      _hurtbox->Activate(true, 0, 0);
      break;
    case SHAPE::REVEALED_WIDE:
      // The open, idle plant is easier to hit: 1.5 units square and half a unit lower, against
      // 1.07 centred for the closed mouth.
      _hurtbox->SetColliderSize({1.5f, 1.5f}, {0, -0.5f});
      _hurtbox->Activate(true, 0, 0);
      break;
  }
}

// ---- the fixed step ----

void ManEaterLogic::_RunStateFn() {
  // Both tentacle clocks run on the fixed step and advance before the state test, so they also
  // count while no state routine is set.
  const float dt = eng::time().fixedDeltaTime;
  _time_since_tendril_spawned += dt;
  _tendril_timer += dt;
  if (!StateFn) return;
  CreatureFoe<ManEaterLogic>::_RunStateFn();
  // The attempt follows the state routine, so a player caught in this very step already blocks it
  // through PlayerInMouth. The restart value lies a little below zero: with _Random() at 0.6 it is
  // -0.3, and the next attempt is due after about 2.3 s.
  if (_tendril_timer > 2) {
    _tendril_timer = -(_Random() * 0.5f);
    _TrySpawnTendril();
  }
}

// ---- states ----

void ManEaterLogic::_GoToState(PLANT_STATE state) {
  // Each entry restarts the state's clock. A case below may set a negative value to hold its
  // routine back, or a positive one to shorten the state.
  _wait_time = 0;
  // This is how a death is put off: a plant that loses its last hp while chewing, spitting or
  // swallowing finishes that first and dies on its way back to idle. Without the redirect it would
  // open its mouth again with no hp.
  if ((state == PLANT_STATE::TRANS_TO_IDLE_REVEALED || state == PLANT_STATE::IDLE_REVEALED) && hp <= 0)
    state = PLANT_STATE::DYING;
  const eng::Vec3 at = _Position();
  _state = state;
  switch (state) {
    case PLANT_STATE::WAITING_BENEATH_SAND:
      _SetAnim(_Anim(0));
      _SetHurtbox(SHAPE::BENEATH_SAND);
      StateFn = &ManEaterLogic::_STATE_WaitingBeneathSand;
      break;
    case PLANT_STATE::CHOMP_FROM_HIDING:
      _SetAnim(_Anim(1));
      _SetHurtbox(SHAPE::REVEALED_COMPACT);
      // _STATE_ChompMotion waits for zero, so the bite lasts 0.75 s. That is longer than the 0.2 s
      // pull of the victim, which has therefore reached the mouth before the chewing starts.
      _wait_time = -0.75f;
      _Sfx("q1_maneater_ambush", 1, 0.4f, _Pitch(1, 0.1f));
      _Particles(C_PART::COLOR_BITS_XSMALL, at, 9, {2, 2}, DIRECTION::UP, "d5b75e");
      _Particles(C_PART::Q1_CLOUD, {at.x, at.y + 1, at.z}, 2, {1, 1}, DIRECTION::UP, "d5b75e");
      StateFn = &ManEaterLogic::_STATE_ChompMotion;
      break;
    case PLANT_STATE::CHOMP_FROM_REVEALED:
      _SetAnim(_Anim(5));
      _SetHurtbox(SHAPE::REVEALED_COMPACT);
      _wait_time = -0.75f;
      _Sfx("q1_maneater_ambush", 1, 0.4f, _Pitch(1, 0.1f));
      _Particles(C_PART::COLOR_BITS_XSMALL, at, 5, {2, 2}, DIRECTION::UP, "d5b75e");
      StateFn = &ManEaterLogic::_STATE_ChompMotion;
      break;
    case PLANT_STATE::CHEWING_TO_SWALLOW:
      _SetAnim(_Anim(2));
      _SetHurtbox(SHAPE::REVEALED_COMPACT);
      StateFn = &ManEaterLogic::_STATE_ChewingToSwallow;
      break;
    case PLANT_STATE::CHEWING_TO_SPIT:
      _SetAnim(_Anim(2));
      _SetHurtbox(SHAPE::REVEALED_COMPACT);
      // _STATE_ChewingToSpit ends at 4, so the start value sets the length: a liftable is chewed
      // for 2 s, a player for whom the item test holds for 0.2 s, and other players for 4 s less
      // 0.25 s per mash.
      if (_swallowed_type != SWALLOW_TYPE::PLAYER) {
        _wait_time = 2;
      } else if (QM2::save_file && QM2::save_file->QL_EvaluateExpression("ITEM_HAVE_COUNT,107,1")) {
        _wait_time = 3.8f;
        if (_is_sensitive) QM2::save_file->OC_Write("used_birdys_shortcut");
      } else {
        _wait_time = 0;
        // Only noted here; the hair itself changes when the player is spat out. Without a save
        // file the flag is set as well.
        if (!QM2::save_file || !QM2::save_file->QL_EvaluateExpression("HAIR_IS,pink"))
          _gales_hair_changed = true;
      }
      StateFn = &ManEaterLogic::_STATE_ChewingToSpit;
      break;
    case PLANT_STATE::SPIT:
      _SetAnim(_Anim(3));
      _SetHurtbox(SHAPE::REVEALED_COMPACT);
      StateFn = &ManEaterLogic::_STATE_Spitting;
      break;
    case PLANT_STATE::TRANS_TO_IDLE_REVEALED:
      _SetAnim(_Anim(4));
      _SetHurtbox(SHAPE::REVEALED_WIDE);
      // Half a second for the mouth to open, during which _STATE_IdleRevealed does not scan.
      _wait_time = -0.5f;
      StateFn = &ManEaterLogic::_STATE_IdleRevealed;
      break;
    case PLANT_STATE::IDLE_REVEALED:
      _SetAnim(_Anim(6));
      _SetHurtbox(SHAPE::REVEALED_WIDE);
      StateFn = &ManEaterLogic::_STATE_IdleRevealed;
      break;
    case PLANT_STATE::SWALLOWING:
      _SetAnim(_Anim(8));
      _SetHurtbox(SHAPE::REVEALED_COMPACT);
      StateFn = &ManEaterLogic::_STATE_Swallowing;
      break;
    case PLANT_STATE::SPIT_PROJECTILES:
      _SetAnim(_Anim(3));
      _SetHurtbox(SHAPE::REVEALED_COMPACT);
      // Posing as a mouthful lets the plant's own shot share _STATE_Spitting and
      // _SpitAndReleaseObject with real victims.
      _swallowed_type = SWALLOW_TYPE::CACTUS_BOMB;
      StateFn = &ManEaterLogic::_STATE_Spitting;
      break;
    case PLANT_STATE::DYING:
      _SetAnim(_Anim(7));
      _SetHurtbox(SHAPE::REVEALED_COMPACT);
      // The plant's tentacles are told to retreat as soon as the dying starts, not when the body
      // disappears about 3 s later.
      _CountTendrils(true);
      if (_mutant_type != EATER_TYPE::FRIENDLY) _RecordDefeat();
      _Sfx("q1_maneater_death", 1, 0.4f, _Pitch(1, 0.1f));
      StateFn = &ManEaterLogic::_STATE_Dying;
      break;
  }
}

void ManEaterLogic::_STATE_WaitingBeneathSand() {
  const eng::Vec3 at = _Position();
  // The box lies just above the sand: for a plant at (10, 2) it spans x 8.75 to 11.25 and y 2 to
  // 2.625.
  if (_CatchTarget({at.x - 1.25f, at.y + 0.625f}, {at.x + 1.25f, at.y}))
    _GoToState(PLANT_STATE::CHOMP_FROM_HIDING);
}

void ManEaterLogic::_STATE_IdleRevealed() {
  if (_wait_time < 0) return;
  const eng::Vec3 at = _Position();
  // The open mouth sits higher than the hidden one, so the box starts 1.25 above the plant: at
  // (10, 2) it spans x 8.85 to 11.15 and y 3.25 to 4.4375.
  if (_CatchTarget({at.x - 1.15f, at.y + 2.4375f}, {at.x + 1.15f, at.y + 1.25f}))
    _GoToState(PLANT_STATE::CHOMP_FROM_REVEALED);
}

void ManEaterLogic::_STATE_ChompMotion() {
  if (_wait_time < 0) return;
  // The player and plain liftables come out again; bombs and foes go down. A victim that vanished
  // during the pull leaves NOTHING, which also takes the swallowing path, where _Swallow then has
  // no effect.
  if (_swallowed_type == SWALLOW_TYPE::PLAYER || _swallowed_type == SWALLOW_TYPE::LIFTABLE)
    _GoToState(PLANT_STATE::CHEWING_TO_SPIT);
  else
    _GoToState(PLANT_STATE::CHEWING_TO_SWALLOW);
}

void ManEaterLogic::_STATE_ChewingToSwallow() {
  if (_wait_time >= 2) _GoToState(PLANT_STATE::SWALLOWING);
}

void ManEaterLogic::_STATE_Swallowing() {
  // A time limit for the case that the "finished_swallowing" event, which makes the same change,
  // has not come by then.
  if (_wait_time > 1.5f) _GoToState(PLANT_STATE::TRANS_TO_IDLE_REVEALED);
}

void ManEaterLogic::_STATE_ChewingToSpit() {
  if (PlayerInMouth() && QM2::vizu_script) QM2::vizu_script->SendVizuCommand(VIZU_CMD::MASH_A_SWALLOWED_1, 0);
  if (_wait_time >= 4) _GoToState(PLANT_STATE::SPIT);
}

void ManEaterLogic::_STATE_Spitting() {
  // The "spit" and "finished_spitting" events normally do this earlier. Releasing again is
  // harmless for a mouthful already let go, since _SpitAndReleaseObject returns at once when the
  // type is NOTHING.
  if (_wait_time <= 2) return;
  _SpitAndReleaseObject();
  _GoToState(PLANT_STATE::TRANS_TO_IDLE_REVEALED);
}

void ManEaterLogic::_STATE_Dying() {
  const eng::Vec3 at = _Position();
  // multi_var still holds the maximum hp on entry (50 or 100), so the first step puffs at once.
  // From then on it counts from 0 and a puff comes on each twelfth step.
  if (++multi_var > 11) {
    multi_var = 0;
    _Particles(C_PART::Q1_CLOUD, {at.x - 1.2f + _Random() * 2.4f, at.y + _Random() * 1.6f, at.z}, -2, {1, 1},
               DIRECTION::UP, _Random() < 0.5f ? "9e578d" : "6e579e");
  }
  if (_wait_time <= 3) return;
  // Cleared before the plant is recycled, so that _RunStateFn stops at its test and this ending
  // cannot run a second time.
  StateFn = nullptr;
  _CommonSfx(101, 1, 0.7f, _Pitch(1, 0.1f));
  // Loot falls only when no defeat script was given.
  if (_defeated_GIS.empty()) _DropLoot(_IsMutant() ? "Q1_MUTANTEATER" : "Q1_MANEATER", true);
  _Particles(C_PART::Q1_CLOUD, {at.x, at.y + 0.6f, at.z}, 5, {1, 1}, DIRECTION::UP, "9e578d");
  _Particles(C_PART::Q1_CLOUD, {at.x, at.y + 0.6f, at.z}, 6, {1, 1}, DIRECTION::UP, "6e579e");
  _Recycle();
}

// ---- catching ----

bool ManEaterLogic::_CatchTarget(eng::Vec2 corner_a, eng::Vec2 corner_b) {
  // Each scan starts by forgetting the last mouthful, so a false result always leaves the mouth
  // empty.
  _swallowed_type = SWALLOW_TYPE::NOTHING;
  _swallowed_victim = nullptr;
  // The plant itself is on the enemy layer, which the scan looks for. Moving it to the ignore
  // layer for the query keeps it from finding its own collider; the layer must be put back before
  // any of the returns below.
  gameObject()->SetLayer(GL::num_layer_IGNORE);
  eng::Collider2D* found = eng::Physics2D::OverlapArea(corner_a, corner_b, _scan_mask);
  gameObject()->SetLayer(GL::num_layer_ENEMY);
  if (!found) return false;
  eng::Object* victim = found->gameObject();
  const int layer = victim->layer();
  const eng::Vec3 at = _Position();
  if (layer == GL::num_layer_PLAYER) {
    // A grace period after being spat out, as the player comes out right above the mouth. Spat out
    // at 10 s, the player can be caught again from 12.5 s on.
    if (eng::time().time - _prev_time_spit_player < 2.5f) return false;
    _CommonSfx(155, 1, 0.3f, 1);
    if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(VIZU_CMD::COMBOED_EATENED, 0);
    _swallowed_type = SWALLOW_TYPE::PLAYER;
    eng::Object* player =
        QM2::vizu_script ? QM2::vizu_script->GetVizuObject(VIZU_OBJ_REQ::GAME_OBJ) : nullptr;
    if (player) eng::engine().tweens().Move(player, {at.x, at.y + 0.5f, 0}, 0.2f);
    // Tentacles retreat while the player is held, and _TrySpawnTendril sends up no new ones until
    // the mouth is free.
    _CountTendrils(true);
    return true;
  }
  if (layer == GL::num_layer_LIFTABLE) {
    _swallowed_type = SWALLOW_TYPE::LIFTABLE;
    _swallowed_victim = victim;
    BoxLogic* box = victim->GetComponent<BoxLogic>();
    // A bomb is a liftable too, so the type is first set to LIFTABLE and corrected here. The
    // correction decides whether the thing is spat back out or swallowed.
    if (box && box->_what == BoxLogic::WHAT::Q1_VIZU_BOMB) _swallowed_type = SWALLOW_TYPE::BOMB;
    LiftableMover* lifter = QM2::vizu_script ? QM2::vizu_script->GetLiftableMover() : nullptr;
    // If the player is carrying this very object, the hold is broken before the pull, so that the
    // lifter and the tween do not both move it.
    if (lifter && lifter->_liftable_transform == &victim->transform()) {
      lifter->BreakConnection({0, 0}, false);
      QM2::vizu_script->SendVizuCommand(VIZU_CMD::LIFT_CONNECTION_BROKE, 0);
    }
    _CommonSfx(155, 1, 0.3f, 1);
    // Colliders off and body kinematic, so that neither contacts nor gravity disturb the pull.
    // _SpitAndReleaseObject reverses this for a box that is spat out.
    if (box) {
      if (box->_box_collider) box->_box_collider->SetEnabled(false);
      if (box->_circle_collider) box->_circle_collider->SetEnabled(false);
      if (box->_rb) {
        box->_rb->SetIsKinematic(true);
        box->_rb->SetVelocity({0, 0});
      }
    } else {
      found->SetEnabled(false);
    }
    eng::TweenRef pull = eng::engine().tweens().Move(victim, at, 0.2f);
    // Only a bomb is removed on arrival. A plain liftable stays in _swallowed_victim, because it
    // is needed again for the spit.
    if (_swallowed_type == SWALLOW_TYPE::BOMB) pull.OnComplete([this] { _RecycleEatenObject(); });
    return true;
  }
  if (layer == GL::num_layer_ENEMY || layer == GL::num_layer_CUSTOMPARTICLE) {
    // Something that cannot receive messages is not edible: the scan fails and the mouth stays
    // empty.
    auto* mouthful = victim->GetComponent<IMessageInterface>();
    if (!mouthful) return false;
    _CommonSfx(155, 1, 0.3f, 1);
    _swallowed_type = SWALLOW_TYPE::ENEMY;
    _swallowed_victim = victim;
    // The victim hears of it before the pull begins and gets "devoured" from _RecycleEatenObject
    // once the pull is complete.
    mouthful->InformStringEvent("about_to_be_devoured");
    eng::engine().tweens().Move(victim, at, 0.2f).OnComplete([this] { _RecycleEatenObject(); });
    return true;
  }
  return false;
}

void ManEaterLogic::_RecycleEatenObject() {
  eng::Object* victim = _swallowed_victim;
  if (!victim) return;
  // The victim may have been recycled or switched off during the pull. Setting NOTHING then makes
  // sure that _Swallow neither heals nor hurts the plant for it.
  if (!victim->activeInHierarchy() || eng::engine().pools().IsRecycled(victim)) {
    _swallowed_type = SWALLOW_TYPE::NOTHING;
  } else if (_swallowed_type == SWALLOW_TYPE::ENEMY) {
    // A foe is told and not recycled here. The type stays ENEMY, since _Swallow needs it later for
    // the healing.
    if (auto* mouthful = victim->GetComponent<IMessageInterface>()) mouthful->InformStringEvent("devoured");
  } else if (_swallowed_type == SWALLOW_TYPE::BOMB) {
    RecycleObject(victim);
  }
  // Only the pointer is dropped, so that the plant holds no reference to an object that may return
  // to a pool.
  _swallowed_victim = nullptr;
}

// ---- mashing ----

ManEaterLogic::STICK_INPUT ManEaterLogic::CheckInputEnable(eng::Vec2 v) {
  STICK_INPUT dir = STICK_INPUT::None;
  // Vertical is tested before horizontal, and a direction needs more than 0.9 of full tilt, so a
  // diagonal such as (0.7, 0.7) counts as None.
  if (v.y > 0.9f)
    dir = STICK_INPUT::Up;
  else if (v.y < -0.9f)
    dir = STICK_INPUT::Down;
  else if (v.x > 0.9f)
    dir = STICK_INPUT::Right;
  else if (v.x < -0.9f)
    dir = STICK_INPUT::Left;
  // Holding the stick gives one input only. Up, up, centre, up yields Up, None, None, Up: passing
  // the centre stores None and arms the next push.
  if (dir == _prev_input) return STICK_INPUT::None;
  _prev_input = dir;
  return dir;
}

bool ManEaterLogic::_PlayerDevoured() const {
  // Asks the player's side, whereas PlayerInMouth is the plant's own record. A true result also
  // guarantees that QM2::vizu_script is not null, which the player case of _SpitAndReleaseObject
  // relies on.
  return QM2::vizu_script && QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_COMBO_DEVOURED);
}

void ManEaterLogic::Update() {
  if (!_InState(&ManEaterLogic::_STATE_ChewingToSpit) || !PlayerInMouth()) return;
  _Mash();
}

void ManEaterLogic::_Mash() {
  IControlAdapter* control = QM2::director ? QM2::director->control : nullptr;
  eng::Vec2 stick{};
  if (control && control->vc) stick = control->vc->GetStickValue(Stick::Left);
  // Called on every mashing frame, even if the d-pad is used, so that _prev_input keeps following
  // the stick.
  const STICK_INPUT dir = CheckInputEnable(stick);
  const bool up = dir == STICK_INPUT::Up || (control && control->DPAD_U_PRESSED);
  if (!up || !_PlayerDevoured()) return;
  const eng::Vec3 at = _Position();
  // One shared factor scales both offsets, which gathers the bursts towards the middle.
  const float r = _Random();
  _Particles(C_PART::POW_BURST, {at.x + (_Random() * 2 - 1) * r, at.y + (_Random() * 2 - 1) * r, at.z}, 0,
             {1, 1}, DIRECTION::UP, std::nullopt);
  if (QM2::camera_control)
    QM2::camera_control->ActionKick({(_Random() * 2 - 1) * 0.3f, (_Random() * 2 - 1) * 0.3f}, 0.75f);
  // Picks one of the sounds 21 to 23; the remainder keeps the index in range even for a random
  // value of exactly 1.
  _CommonSfx(21 + static_cast<int>(_Random() * 3) % 3, 1, 0.3f, _Pitch(1, 0.1f));
  // Each push up takes a quarter of a second off the chewing: from a start of 0, eight pushes cut
  // the 4 s to 2 s.
  _wait_time += 0.25f;
}

// ---- spitting and swallowing ----

void ManEaterLogic::_SpitAndReleaseObject() {
  // The "spit" event and the time limit in _STATE_Spitting can both arrive here; the second call
  // finds an empty mouth and does nothing.
  if (_swallowed_type == SWALLOW_TYPE::NOTHING) return;
  const eng::Vec3 at = _Position();
  const eng::Vec3 spit{at.x, at.y + (_swallowed_type == SWALLOW_TYPE::LIFTABLE ? 2.65f : 2.f), at.z};
  _Sfx("q1_boss_spit", 1, 0.3f, 1.2f);
  _Particles(C_PART::LIQUID_SMALL, spit, 6, {0.5f, 0.5f}, DIRECTION::NONE, "6dcff6");
  switch (_swallowed_type) {
    case SWALLOW_TYPE::CACTUS_BOMB: {
      eng::Object* bomb = QM2::services.level_builder ? QM2::services.level_builder->CreateObjectAtRuntime(
                                                            LevelBuildLogic_RUNTIME_OBJ::Q1_CACTI_BOMB, spit)
                                                      : nullptr;
      FruitLogic* fruit = bomb ? bomb->GetComponent<FruitLogic>() : nullptr;
      if (!fruit) break;
      fruit->Initialize(_IsMutant() ? 4 : 1, "", "", "", DIRECTION::NONE);
      if (auto* rb = bomb->GetComponent<eng::Rigidbody2D>()) {
        const eng::Vec3 target = _PlayerPosition();
        const float d = eng::Vec2::Distance({spit.x, spit.y}, {target.x, target.y});
        // The third argument grows with the distance: for a player 6 units away it is 6 * 0.5 * pi
        // / 1.5, about 6.28. Gravity is taken from the bomb's own scale so that the arc matches
        // its flight.
        eng::Vec2 v = GL::M_CalculateProjectileArcVelocity(
            spit, target, d * 0.5f * std::numbers::pi_v<float> / 1.5f, rb->gravityScale() * -9.8f);
        // The cap keeps the direction and shortens only the speed: (24, 32) has length 40 and
        // becomes (18, 24). A very distant player may therefore be out of range.
        if (v.Length() > 30) v = v.Normalized() * 30;
        rb->SetVelocity(v);
        rb->SetAngularVelocity(0);
        rb->AddTorque(v.x > 0 ? -75.f : 75.f);
      }
      break;
    }
    case SWALLOW_TYPE::LIFTABLE: {
      eng::Object* victim = _swallowed_victim;
      if (!victim) break;
      if (BoxLogic* box = victim->GetComponent<BoxLogic>()) {
        // The box counts as thrown by the player from here on, although the plant launches it.
        box->set_thrown_by_player(true);
        if (eng::Collider2D* c = box->ActiveCollider()) c->SetEnabled(true);
        if (box->_rb) {
          box->_rb->SetIsKinematic(false);
          box->_rb->SetVelocity({0, 25});
        }
      }
      victim->transform().SetPosition(spit);
      break;
    }
    case SWALLOW_TYPE::PLAYER: {
      // Off before the player is placed above the plant, so that the solid box is not in the way.
      // The next state change switches it on again through _SetHurtbox.
      if (_plat_box) _plat_box->SetEnabled(false);
      // If the player is no longer held, there is nobody to move, hit or recolour.
      if (!_PlayerDevoured()) return;
      QM2::vizu_script->SendVizuCommand(VIZU_CMD::UNCOMBOED_SPAT_OUT, 0);
      const bool owns_107 = QM2::save_file && QM2::save_file->QL_EvaluateExpression("ITEM_HAVE_COUNT,107,1");
      // The mutant's attack comes first in the choice; the sensitive plant's special one needs the
      // item as well.
      const char* key = _IsMutant()                 ? "q1_mutanteater_spit"
                        : _is_sensitive && owns_107 ? "q1_maneater_spit_ex"
                                                    : "q1_maneater_spit";
      eng::Transform* player = QM2::vizu_script->GetTransform();
      // The player is moved before the camera looks for them and before the hitbox is placed, as
      // both depend on the new position.
      if (player) player->SetPosition(spit);
      if (QM2::camera_control) QM2::camera_control->RefindVizu();
      Hitbox_AttackStat stat = _AttackRecord(key);
      stat.knock_back_angle = 90;
      if (QM2::item_gen)
        QM2::item_gen->BorrowHitbox(0.1f, true, player ? player->position() : spit, {1, 1}, stat, _transform,
                                    Hitbox_TEAM_ORIENTATION::ENEMY, 0);
      // Starts the 2.5 s grace period tested in _CatchTarget.
      _prev_time_spit_player = eng::time().time;
      if (_gales_hair_changed) {
        // Cleared first, so one catch changes the hair once.
        _gales_hair_changed = false;
        _CommonSfx(157, 1, 0, 1, 0.5f);
        GisInterpreter::GIS_ProcessInstructions("VAR_SET,hair_color,0|CHANGE_HAIR", {0, 0, 0});
        if (QM2::display_messages) {
          const auto text = DB::TRANSLATE_map.find("HAIR_ERASED");
          // Without a translation the key itself is shown.
          QM2::display_messages->DisplayMessage(
              text == DB::TRANSLATE_map.end() ? "HAIR_ERASED" : text->second,
              DisplayMessagesLogic::MSG_TYPE::VIZU_MINUS_STATUS);
        }
      }
      break;
    }
    default:
      break;
  }
  _swallowed_type = SWALLOW_TYPE::NOTHING;
  _swallowed_victim = nullptr;
}

void ManEaterLogic::_Swallow() {
  const eng::Vec3 at = _Position();
  if (_swallowed_type == SWALLOW_TYPE::BOMB) {
    _Sfx("q1_gut_explosion", 1, 0.3f, 1);
    _Sfx("q1_maneater_pain", 1, 0.4f, _Pitch(1, 0.1f));
    if (QM2::juicer && _sprite) {
      QM2::juicer->J_ScaleSineWobbleAdvanced(&_sprite->transform(), {1, 1, 1}, 0.35f, 0.2f, 2, 2, true,
                                             eng::Ease::Linear, nullptr, 0, 0);
      QM2::juicer->J_BCFlashAdvanced(_sprite, false, kFlashRed, eng::Color::White(), 0.5f, 3,
                                     eng::Ease::Linear, nullptr, true);
    }
    _Particles(C_PART::LIQUID_SMALL, at, 8, {1, 1}, DIRECTION::NONE, "4dd260");
    for (const eng::Vec3& puff : {eng::Vec3{at.x, at.y + 2.5f, at.z}, eng::Vec3{at.x - 0.75f, at.y + 2, at.z},
                                  eng::Vec3{at.x + 0.75f, at.y + 2, at.z}})
      _Particles(C_PART::Q1_CLOUD, puff, -1, {0.7f, 0.7f}, DIRECTION::UP, "000000");
    // No state change here: if this takes the last hp, the plant completes the swallowing and
    // _GoToState then turns the return to idle into dying.
    hp -= 25;
    _ShowDamage(25, STYLE::NUM_POPUP_FALL_FLASH_RED);
  } else if (_swallowed_type == SWALLOW_TYPE::ENEMY) {
    // Healing stops at the maximum: a regular plant at 45 goes to 50, not 55.
    hp = std::min(multi_var, hp + 10);
    if (QM2::services.sfx) QM2::services.sfx->PlayGlobalCommonSfx(161, 1, 1, 2);
    _Sfx("q1_boss_swallow", 1, 0.5f, 1);
    if (QM2::item_gen)
      if (DamageNumberLogic* n =
              QM2::item_gen->DisplayNumber({at.x, at.y + 2, at.z}, 10, STYLE::HOVER_AND_FLASH_GREEN, nullptr))
        n->MOD_AddDuration(0.5f)->MOD_SetGoalScaleSize(1);
    // Emptied at once, so a second "swallow" event for the same foe heals nothing and does not run
    // the script again.
    _swallowed_type = SWALLOW_TYPE::NOTHING;
    if (_mutant_type == EATER_TYPE::FRIENDLY && !_defeated_GIS.empty())
      GisInterpreter::GIS_ProcessInstructions(_defeated_GIS, {0, 0, 0});
  }
}

// ---- tentacles ----

int ManEaterLogic::_CountTendrils(bool signal_retreat) {
  eng::Pools& pools = eng::engine().pools();
  // Before a first tentacle exists there may be no pool to walk through.
  if (!pools.HasPool(TentacleLogic::kTemplate)) return 0;
  int count = 0;
  for (eng::Object* o : pools.Live(TentacleLogic::kTemplate)) {
    // Only x is compared, and the tentacles are not tied to an owner: two plants with overlapping
    // reach count, and send away, each other's tentacles.
    const float x = o->transform().position().x;
    if (x < _reach_top_lt.x || x > _reach_bottom_rt.x) continue;
    ++count;
    if (signal_retreat)
      if (auto* t = o->GetComponent<TentacleLogic>()) t->InformStringEvent("master_defeated");
  }
  return count;
}

void ManEaterLogic::_TrySpawnTendril() {
  if (!_can_spawn_vines || hp < 0 || _time_since_tendril_spawned < 5 || PlayerInMouth()) return;
  const eng::Vec3 player = _PlayerPosition();
  const float left = _reach_top_lt.x, right = _reach_bottom_rt.x;
  // The player must be strictly inside the reach box's x range, and four standing tentacles are
  // the limit.
  if (!(player.x > left && player.x < right) || _CountTendrils(false) >= 4) return;
  const float offset = 0.8f + _Random() * 0.4f;
  // Far means the side of the player away from the plant. With the plant at 0, the player at 5 and
  // an offset of 1, far is 6 and near is 4; the far side is preferred three times in four, which
  // cuts off the way out.
  const bool plant_left = _Position().x < player.x;
  const float far_x = plant_left ? player.x + offset : player.x - offset;
  const float near_x = plant_left ? player.x - offset : player.x + offset;
  float x = _Random() < 0.75f ? far_x : near_x;
  auto inside = [&](float v) { return v > left && v < right; };
  // A spot outside the reach box is swapped for the other side: with a right edge of 5.5, 6
  // becomes 4. If that fails too, the 5 s pause is not restarted and the next attempt may follow
  // soon.
  if (!inside(x)) x = x == far_x ? near_x : far_x;
  if (!inside(x)) return;
  const float top = _reach_top_lt.y;
  // The ray starts at the box's top edge and reaches 3 units below its bottom, 11 in all for the
  // default box. Top minus the distance is the floor's height: 6 - 7 puts the tentacle at -1.
  const eng::RaycastHit2D ground =
      eng::Physics2D::Raycast({x, top}, {0, -1}, std::fabs(top - _reach_bottom_rt.y) + 3, GL::mask_GROUND);
  if (!ground || !QM2::services.level_builder) return;
  eng::Object* o = QM2::services.level_builder->CreateObjectAtRuntime(
      LevelBuildLogic_RUNTIME_OBJ::Q1_TENTACLE, {x, top - ground.distance, 0});
  if (auto* t = o ? o->GetComponent<TentacleLogic>() : nullptr)
    t->SetTentacle(TentacleLogic::TENTACLE_TYPE::Q1_MANEATERS, _IsMutant());
  _time_since_tendril_spawned = 0;
}

// ---- events ----

void ManEaterLogic::_OnStringEvent(const std::string& event_msg) {
  const eng::Vec3 at = _Position();
  if (event_msg == "spit") {
    _SpitAndReleaseObject();
  } else if (event_msg == "wilted") {
    // Makes the withered plant neither hittable nor solid while its dying state is still running.
    _SetHurtbox(SHAPE::BENEATH_SAND);
  } else if (event_msg == "prepare_to_spit" || event_msg == "prepare_to_swallow") {
    if (QM2::juicer && _sprite)
      QM2::juicer->J_ShakeZero(&_sprite->transform(), event_msg == "prepare_to_spit" ? 0.4f : 0.25f, 0.03125f,
                               eng::Ease::Linear, nullptr);
  } else if (event_msg == "chew") {
    _Particles(C_PART::LIQUID_SMALL, {at.x, at.y + 2, at.z}, 3, {0.5f, 0.5f}, DIRECTION::NONE, "6dcff6");
    _Sfx("q1_maneater_chew", 1, 0.4f, _Pitch(1, 0.1f));
    // Both chewing states share one animation and so this event; the test limits the hitbox to a
    // chewed player.
    if (_InState(&ManEaterLogic::_STATE_ChewingToSpit) && PlayerInMouth() && QM2::item_gen)
      QM2::item_gen->BorrowHitbox(0.1f, true, at, {1, 1},
                                  _AttackRecord(_IsMutant() ? "q1_mutanteater_chew" : "q1_maneater_chew"),
                                  _transform, Hitbox_TEAM_ORIENTATION::ENEMY, 0);
  } else if (event_msg == "swallow") {
    _Swallow();
  } else if (event_msg == "finished_spitting" || event_msg == "finished_swallowing") {
    _GoToState(PLANT_STATE::TRANS_TO_IDLE_REVEALED);
  } else if (event_msg == "mouth_ready") {
    _SetAnim(_Anim(6));
    _GoToState(PLANT_STATE::IDLE_REVEALED);
  } else {
    throw std::runtime_error(kUnknownEvent);
  }
}

// ---- hits ----

bool ManEaterLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  // A hit may still arrive after the plant has gone back to its pool.
  if (IsRecycled()) return false;
  const int damage = attack_result.final_damage_transferred;
  if (QM2::juicer && _sprite)
    QM2::juicer->J_ScaleSineWobbleAdvanced(&_sprite->transform(), {1, 1, 1}, 0.25f, 0.1f, 2, 2, true,
                                           eng::Ease::Linear, nullptr, 0, 0);
  _ShowDamage(damage);
  const eng::Vec3 at = _Position();
  if (damage > 5) _Particles(C_PART::LIQUID_SMALL, at, 4, {1, 1}, DIRECTION::NONE, "4dd260");
  hp -= damage;
  if (hp > 0) {
    // Only a plant that has been idle for more than a second shoots back. Coming from another
    // state it takes about 1.5 s, since that clock starts at -0.5.
    if (_InState(&ManEaterLogic::_STATE_IdleRevealed) && _wait_time > 1)
      _GoToState(PLANT_STATE::SPIT_PROJECTILES);
    return false;
  }
  _Particles(C_PART::LIQUID_SMALL, at, 2, {1, 1}, DIRECTION::NONE, "4dd260");
  // In any other state the death waits for the redirect in _GoToState. A plant already dying is
  // not in the idle routine either, so further hits do not restart its death.
  if (_InState(&ManEaterLogic::_STATE_IdleRevealed)) _GoToState(PLANT_STATE::DYING);
  return true;
}

VIZU_JUMP_RXN ManEaterLogic::ReceiveGalesJump(eng::Transform* bouncer_transform, eng::Vec3& velocity) {
  _Sfx("q1_puki_bounce", 1, 0.5f, 1);
  const bool right_of_plant = bouncer_transform && bouncer_transform->position().x > _Position().x;
  // Pushes the jumper off to the side they are on, with an upward speed of 7 and z untouched.
  // Without a transform, or exactly above the centre, the push goes left.
  velocity = {right_of_plant ? 4.f : -4.f, 7, velocity.z};
  return VIZU_JUMP_RXN::BOUNCE_REPELLED;
}
