// The world-map encounter: summoning, roaming and chasing, the catch and the battle it starts.
#include "foes/creatures/world_map_foe_logic.h"

#include <cmath>

#include "core/gl.h"
#include "core/persistence_services.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/services.h"
#include "core/settings_text.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/forget_hooks.h"
#include "engine/core/pool.h"
#include "engine/core/random.h"
#include "engine/core/tween.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "level/level_build_logic.h"
#include "level/terrain_logic.h"
#include "physics_combat/damage_number_logic.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/mover2.h"

namespace {

float Dt() { return eng::time().fixedDeltaTime; }
float Random() { return eng::engine().random().Value(); }

constexpr float kSpeed = 3.f;
// Chasers move at 4.05 units per second against the wanderers' 3.
constexpr float kChaserSpeed = 3.f * 1.35f;

}  // namespace

// The animator is looked up on the sprite's own object, so without a child sprite both stay null.
// Later code tests each part before using it.
void WorldMapFoeLogic::Awake() {
  _transform = &transform();
  _mover2 = gameObject()->GetComponent<Mover2>();
  _sprite = gameObject()->GetComponentInChildren<eng::SpriteRenderer>(true);
  _anim = _sprite ? _sprite->gameObject()->GetComponent<eng::Animator>() : nullptr;
  gameObject()->SetTag(GL::tag_enemy_ghost);
  if (_mover2) _mover2->SetCollisionRule(Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GHOST);
}

// ---- summoning ----

void WorldMapFoeLogic::JustSummoned(eng::Vec3 location) {
  // The parity is read before the count grows, so counts 0 to 7 give eight wanderers, alternating
  // RANDOM and WEIGHTED_MOVER. The ninth call sees 8: with chance 0.65 it overrides the choice
  // with CHASER and restarts the count, otherwise it stays RANDOM and the count becomes 9, where
  // the same draw is made again.
  _behavior = SPAWN_COUNT % 2 == 0 ? BEHAVIOR::RANDOM : BEHAVIOR::WEIGHTED_MOVER;
  if (SPAWN_COUNT < 8) {
    ++SPAWN_COUNT;
  } else if (Random() < 0.65f) {
    _behavior = BEHAVIOR::CHASER;
    SPAWN_COUNT = 0;
  } else {
    ++SPAWN_COUNT;
  }
  _Begin(location);
}

void WorldMapFoeLogic::TriggerSummoned(bool is_chaser, eng::Vec3 location) {
  _behavior = is_chaser ? BEHAVIOR::CHASER : BEHAVIOR::WEIGHTED_MOVER;
  _Begin(location);
}

// _behavior must be set before this runs, because the sorting layer, the animation and the first
// state depend on it. Scale, lifetime and player are set anew here, so a reused object keeps
// neither the growth nor the flip of its last encounter.
void WorldMapFoeLogic::_Begin(eng::Vec3 location) {
  const bool chaser = _behavior == BEHAVIOR::CHASER;
  if (_sprite) _sprite->SetSortingLayerID(chaser ? GL::sort_layer_fg_tiles : GL::sort_layer_game_objects);
  _transform->SetLocalScale({1, 1, 1});
  _lifetime = kLifeTime;
  _player_transform = VizuPositionHelper::GetVizuTransform(this);
  if (_anim) _anim->SetInteger(GL::anim, chaser ? 3 : 0);
  _GoToState(STATE::JUST_SUMMONED);
  _transform->SetPosition(location);
}

// With no player transform the origin stands in, so callers measure and aim at (0, 0, 0).
eng::Vec3 WorldMapFoeLogic::_PlayerPosition() const {
  return _player_transform ? _player_transform->position() : eng::Vec3{};
}

// ---- the fixed step ----

void WorldMapFoeLogic::FixedUpdate() {
  const float dt = Dt();
  // The timer advances before the routine runs, so a state entered by the routine starts from its
  // own reset value and gets its first dt on the next step.
  _wait_time += dt;
  if (StateFn) (this->*StateFn)();
  // The routine may have recycled this object through _STATE_Disappear; an inactive one must not
  // be moved or aged further.
  if (!gameObject()->activeInHierarchy()) return;
  if (_behavior == BEHAVIOR::CHASER)
    _transform->SetPosition(_transform->position() + _velocity * dt);
  else if (_mover2)
    _mover2->Move(_velocity * dt);
  _lifetime -= dt;
  if (_lifetime < 0) {
    _GoToState(STATE::DISAPPEAR);
    // Pushing the lifetime out of reach makes the expiry fire once. Otherwise each later step
    // would enter DISAPPEAR again and reset _wait_time, which would then never pass the 1.5 s that
    // _STATE_Disappear waits for.
    _lifetime = std::numeric_limits<float>::max();
  }
}

// ---- states ----

void WorldMapFoeLogic::_GoToState(STATE state) {
  // Resetting the timer comes before the switch because MOVING may replace the value. MOVING also
  // enters itself again, which is how a new direction gets its full time.
  _wait_time = 0;
  if (_sprite) _sprite->SetColor(eng::Color::White());
  _state = state;
  switch (state) {
    case STATE::JUST_SUMMONED:
      _velocity = {};
      if (QM2::juicer && _sprite) QM2::juicer->J_BlinkFlash(_sprite, false, 0.9f, eng::Ease::Linear, nullptr);
      StateFn = &WorldMapFoeLogic::_STATE_JustSummoned;
      break;
    case STATE::MOVING:
      _ChooseNextVelocity();
      // _STATE_Moving chooses again once the timer passes 1, so starting at 0.9 lets a chaser
      // re-aim about every 0.1 s, while a wanderer holds its direction for about 1 s.
      if (_behavior == BEHAVIOR::CHASER) _wait_time = 0.9f;
      StateFn = &WorldMapFoeLogic::_STATE_Moving;
      break;
    case STATE::FREEZE_4_BATTLE:
      if (_sprite) _sprite->SetSortingLayerID(GL::sort_layer_fg_tiles);
      eng::engine().tweens().Scale(gameObject(), {4, 4, 4}, 1);
      _velocity = {};
      StateFn = &WorldMapFoeLogic::_STATE_Freeze;
      break;
    case STATE::DISAPPEAR:
      if (QM2::juicer && _sprite) QM2::juicer->J_BlinkFlash(_sprite, false, 1.5f, eng::Ease::Linear, nullptr);
      _velocity = {};
      StateFn = &WorldMapFoeLogic::_STATE_Disappear;
      break;
    case STATE::DO_NOTHING:
      // This replaces what was left of the 10 s. FixedUpdate still counts it down without a
      // routine, so the standing foe goes to DISAPPEAR after 20 s.
      _lifetime = kStandingLifeTime;
      _velocity = {};
      StateFn = nullptr;
      break;
  }
}

void WorldMapFoeLogic::_ChooseNextVelocity() {
  const eng::Vec3 at = _transform->position();
  const eng::Vec3 player = _PlayerPosition();
  switch (_behavior) {
    case BEHAVIOR::RANDOM: {
      const float r = Random();
      _velocity = r < 0.25f   ? eng::Vec3{kSpeed, 0, 0}
                  : r < 0.5f  ? eng::Vec3{-kSpeed, 0, 0}
                  : r < 0.75f ? eng::Vec3{0, kSpeed, 0}
                              : eng::Vec3{0, -kSpeed, 0};
      break;
    }
    case BEHAVIOR::WEIGHTED_MOVER: {
      // The direction along the longer axis to the player weighs 40, the others 10 each, 70 in
      // total. With the player 5 to the right and 2 below, a draw under 10 goes left, under 50
      // right (about 57 %), under 60 up, and the rest down. Equal distances count as vertical, and
      // a dy of 0 then favours down.
      float left = 10, right = 10, up = 10, down = 10;
      const float dx = player.x - at.x, dy = player.y - at.y;
      if (std::fabs(dx) > std::fabs(dy))
        (dx > 0 ? right : left) = 40;
      else
        (dy > 0 ? up : down) = 40;
      const float r = Random() * (left + right + up + down);
      _velocity = r < left                ? eng::Vec3{-kSpeed, 0, 0}
                  : r < left + right      ? eng::Vec3{kSpeed, 0, 0}
                  : r < left + right + up ? eng::Vec3{0, kSpeed, 0}
                                          : eng::Vec3{0, -kSpeed, 0};
      break;
    }
    case BEHAVIOR::CHASER: {
      const eng::Vec2 v = GL::M_Vector3MakeSum1(player - at) * kChaserSpeed;
      _velocity = {v.x, v.y, 0};
      // Returning here skips the walking animations, so a chaser keeps the animation 3 and the
      // scale given by _Begin.
      return;
    }
  }
  if (!_anim) return;
  // Wanderers move along one axis at a time, so this separates sideways from vertical. Vertical
  // movement leaves the scale as the last sideways move set it.
  if (std::fabs(_velocity.x) > std::fabs(_velocity.y)) {
    _anim->SetInteger(GL::anim, 2);
    _transform->SetLocalScale(_velocity.x > 0 ? eng::Vec3{1, 1, 1} : GL::flipped_x);
  } else {
    _anim->SetInteger(GL::anim, _velocity.y > 0 ? 1 : 0);
  }
}

void WorldMapFoeLogic::_STATE_JustSummoned() {
  // The wait outlasts the 0.9 s blink, and the player cannot be caught during it because the
  // distance test belongs to MOVING.
  if (_wait_time <= 1) return;
  if (_behavior == BEHAVIOR::CHASER) {
    if (QM2::sound_g) QM2::sound_g->PlayCommonSfx(199, _transform->position(), 1, 0.3f, 1, 0);
    if (QM2::item_gen)
      QM2::item_gen->DisplaySymbol(_transform->position(), DamageNumberLogic::SYMBOL::EXCLAMATION,
                                   DamageNumberLogic::DISPLAY_STYLE::HOVER_AND_FLASH_RED, nullptr);
  }
  _GoToState(STATE::MOVING);
}

void WorldMapFoeLogic::_STATE_Moving() {
  const eng::Vec3 at = _transform->position(), player = _PlayerPosition();
  // The catch is a flat distance that ignores z, tested on each step before any new direction is
  // chosen.
  if (eng::Vec2::Distance({at.x, at.y}, {player.x, player.y}) < 0.5f) {
    if (QM2::level_load_in_progress) {
      _GoToState(STATE::DO_NOTHING);
    } else {
      // Leaving MOVING before the battle starts keeps this test from running again and starting a
      // second one while the room changes.
      _GoToState(STATE::FREEZE_4_BATTLE);
      TransitionToBattle();
    }
    return;
  }
  if (_wait_time > 1) _GoToState(STATE::MOVING);
}

void WorldMapFoeLogic::_STATE_Freeze() {
  // The growth is a fixed 0.2 per physics step, not scaled by time, while the foe is drawn towards
  // the player's current position.
  const float s = _transform->localScale().x + 0.2f;
  _transform->SetLocalScale({s, s, 1});
  GL::C_ElasticMoveTransform(_transform, _PlayerPosition(), 0.1f, false);
}

void WorldMapFoeLogic::_STATE_Disappear() {
  // The wait matches the 1.5 s blink started on entering DISAPPEAR, so the foe is removed when the
  // blink is over.
  if (_wait_time > 1.5f) _Recycle();
}

void WorldMapFoeLogic::_Recycle() {
  StateFn = nullptr;
  eng::Pools& pools = eng::engine().pools();
  // Pooled foes go back to their pool for reuse; one that was placed some other way is just
  // switched off.
  if (pools.IsPooled(gameObject()))
    pools.Recycle(gameObject());
  else
    gameObject()->SetActive(false);
}

// ---- the battle ----

void WorldMapFoeLogic::TransitionToBattle() {
  // 1. The room: from the highest-priority terrain zone under the player (the first on a tie).
  const eng::Vec3 player = _PlayerPosition();
  const TerrainLogic* zone = nullptr;
  for (eng::Collider2D* c : eng::Physics2D::OverlapPointAll({player.x, player.y}, GL::mask_AIZone)) {
    const TerrainLogic* t = c->gameObject()->GetComponent<TerrainLogic>();
    // The strict comparison keeps the first zone on equal priority. Rooms are read from the winner
    // alone, so a top zone with an empty list leads to the default room even if a lower zone names
    // some.
    if (t && (!zone || t->map_priority > zone->map_priority)) zone = t;
  }
  std::vector<std::string> rooms;
  if (zone && !zone->maps_to_load.empty()) rooms = qm::SplitText(zone->maps_to_load, ',');
  battle_room =
      rooms.empty()
          ? kDefaultBattleRoom
          : rooms[static_cast<size_t>(eng::engine().random().Range(0, static_cast<int>(rooms.size())))];
  // 2. Sound and the camera's spin.
  if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(198, 1, 1, 2);
  if (QM2::camera_control) QM2::camera_control->SpinCamera(720, 1);
  // 3. The count of battles.
  if (QM2::save_file) QM2::save_file->IncreaseGeneralInts(SaveFile::SAVE_ENUMS::MAP_BATTLE_COUNT, 1, 999);
  // 4. Where the battle began.
  LevelBuildLogic::MAP_WHERE_BATTLE_OCCURRED = LevelBuildLogic::level_name;
  // The player's position is stored, not the foe's, and before LoadLevel is called, while
  // level_name still names the map.
  LevelBuildLogic::X_WHERE_BATTLE_OCCURRED = player.x;
  LevelBuildLogic::Y_WHERE_BATTLE_OCCURRED = player.y;
  // 5. No pausing for a second; the area name fades.
  if (QM2::services.persist_director) QM2::services.persist_director->DisallowPausingAndMenus(1);
  if (QM2::services.map_name) QM2::services.map_name->FadeOutName();
  // 6. The battle room may place its foes by this code.
  if (QM2::save_file) {
    // Both outcomes set the code explicitly, so the choice made for an earlier battle does not
    // carry over into this one.
    if (Random() < 0.5f)
      QM2::save_file->OC_Erase("alt_battle_config");
    else
      QM2::save_file->OC_Write("alt_battle_config");
  }
  // 7. The room change.
  QM2::LoadLevel(battle_room, 0, {0, 0, 0}, true, 1, false, false);
}

namespace {
// The world-map foes of a new engine are counted from the start again.
void ForgetMapFoeCount() {
  WorldMapFoeLogic::SPAWN_COUNT = 0;
}
// The constant exists for its initializer, which registers the hook at program start. SPAWN_COUNT
// is static and outlives the single foes, so it needs this separate reset.
[[maybe_unused]] const bool kMapFoeCountForgotten = eng::AddForgetHook(&ForgetMapFoeCount);
}  // namespace
