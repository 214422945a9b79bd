// Spawners: set-up, requests, the animation-paced spawn and the count of things of their kind.
#include "world/spawner_logic.h"

#include <stdexcept>

#include "core/enum_parse.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/sprite_event_script.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "level/level_build_logic.h"
#include "physics_combat/box_logic.h"
#include "world/puzzles/puzzle_kit.h"

namespace {

using THING = SpawnerLogic::SPAWNED_THING;
using RT = LevelBuildLogic_RUNTIME_OBJ;
using WHAT = BoxLogic_WHAT;

// What a thing is made as and how existing ones are counted: a liftable kind, or the pooled foe
// template's key.
struct ThingRow {
  // Turns puzzle messages into spawned crates, bombs and foes. A request passes a time gap, an
  // obstruction test and a limit on live things, then starts an animation; the animation's "spawn"
  // event is what makes the thing. The kind, chosen in `Initialize` and changeable by later
  // events, picks a row in one table that serves both making and counting. This field is the kind
  // handed to the level builder.
  RT runtime_kind;
  WHAT liftable;             // NONE: a foe (or nothing)
  const char* foe_template;  // counted foes; nullptr for liftables and NOTHING
  bool drops_nothing;        // the crate's loot is cleared
};

// Indexed by the numeric value of `SPAWNED_THING`, so the rows must keep the order of that enum; a
// new kind needs its row at the same position.
constexpr ThingRow kThings[] = {
    {RT::Q1_WOOD_L, WHAT::Q1_WOOD_L, nullptr, true},
    {RT::Q1_SCRAP_L, WHAT::Q1_SCRAP_L, nullptr, false},
    {RT::Q1_WOOD_S, WHAT::Q1_WOOD_S, nullptr, true},
    {RT::Q1_SPHERE_POT_S, WHAT::Q1_SPHERE_POT_S, nullptr, true},
    {RT::Q1_METAL_L, WHAT::Q1_METAL_L, nullptr, false},
    {RT::Q1_VIZU_BOMB, WHAT::Q1_VIZU_BOMB, nullptr, false},
    {RT::Q1_FLYING_MINE, WHAT::NONE, "EnemyMine", false},
    {RT::Q1_FLYING_SCRAPPER, WHAT::NONE, "EnemyRobotFlyer", false},
    {RT::Q1_ROLLO_MINE, WHAT::NONE, "EnemyMine", false},
    {RT::Q1_ROLLO_MINE, WHAT::NONE, "EnemyMine", false},  // Q1_DENSITIVE_MINE
    {RT::Q1_BEAM_DRONE, WHAT::NONE, "EnemyRobotFlyer", false},
    {RT::Q1_BORG, WHAT::NONE, "EnemyBorg", false},
    {RT::Q1_WOOD_L, WHAT::NONE, nullptr, false},  // NOTHING: never made
};

// There is no range check, so `t` must be a real enum value.
const ThingRow& RowOf(THING t) { return kThings[static_cast<size_t>(t)]; }

LevelBuildLogic* Builder() { return QM2::level_builder; }

}  // namespace

void SpawnerLogic::Awake() {
  _transform = &transform();
  _obstructor_bc = GetComponent<eng::BoxCollider2D>();
  // Takes the first renderer that isn't on the spawner itself, which is the drawing child.
  for (eng::SpriteRenderer* r : object()->GetComponentsInChildren<eng::SpriteRenderer>(true))
    if (r->object() != object()) {
      _sprite = r;
      break;
    }
  if (!_sprite) return;
  // Routes the animation's events to this object. Without the relay no "spawn" event arrives, and
  // requests animate but make nothing.
  if (auto* relay = _sprite->GetComponent<SpriteEventScript>()) relay->client = this;
  _animator = _sprite->GetComponent<eng::Animator>();
}

void SpawnerLogic::Initialize(int graphic_profile, int /*puzzle_id*/, const std::string& thing_to_spawn,
                              int limit_max, bool use_all_bright) {
  // 1.-3.
  _profile = graphic_profile;
  // The highest number of live things of the kind at which requests are refused.
  _max_limit = limit_max;
  _spawn_type = qm::ParseEnumValueName<SPAWNED_THING>(thing_to_spawn, SPAWNED_THING_names);
  _prev_activation_time = 0.f;
  _spawn_things_allbright = use_all_bright;
  // 4.
  if (graphic_profile == 0) {  // front loader
    _can_be_obstructed = true;
    // Animation values come in two groups: the front loader uses 0 at rest, 1 for a refusal and 2
    // for spawning, the back loader 10, 11 and 12.
    if (_animator) _animator->SetInteger(GL::anim, 0);
    if (_obstructor_bc) _obstructor_bc->SetSize({2, 2});
    if (_sprite) {
      _sprite->SetSortingLayerID(GL::sort_layer_fg_tiles);
      _sprite->SetSortingOrder(30);
    }
    _time_between_acts = 2.1f;
  } else if (graphic_profile == 1) {  // back loader
    _can_be_obstructed = false;
    if (_animator) _animator->SetInteger(GL::anim, 10);
    if (_sprite) {
      _sprite->SetSortingLayerID(GL::sort_layer_bg_tiles);
      _sprite->SetSortingOrder(30);
    }
    _time_between_acts = 1.f;
  } else {
    throw std::runtime_error("A spawner's graphic profile is 0 (front loader) or 1 (back loader). Culprit: " +
                             std::to_string(graphic_profile));
  }
  // 5.-6.
  if (_obstructor_bc) {
    if (_can_be_obstructed) {
      // The collider is on just while its corners are read, then goes off until a spawn starts.
      // The corners are stored once, so the obstruction test keeps using the place where the
      // spawner was set up.
      _obstructor_bc->SetEnabled(true);
      _spawn_area_top_left = GL::C_GetBoxCorner(_obstructor_bc, false, true, 0.f, 0.f);
      _spawn_area_bottom_right = GL::C_GetBoxCorner(_obstructor_bc, true, false, 0.f, 0.f);
    }
    _obstructor_bc->SetEnabled(false);
  }
}

void SpawnerLogic::Activate(PUZZLE_MSG new_message) {
  if (new_message != PUZZLE_MSG::ACTIVATE && new_message != PUZZLE_MSG::FLIP_ON) return;
  const float now = eng::time().time;
  if (now - _prev_activation_time < _time_between_acts) return;  // dropped silently
  // Stamped before the tests below, so a refused request uses up the gap too. For a front loader
  // refused at 10.0 s, a request at 11.5 s is dropped and one at 12.5 s is looked at again.
  _prev_activation_time = now;
  const bool obstructed =
      _can_be_obstructed && eng::Physics2D::OverlapArea(_spawn_area_top_left, _spawn_area_bottom_right,
                                                        GL::mask_PLAYER_ENEMY_LIFTABLE) != nullptr;
  // With a limit of 3, the third thing is still made and the fourth is refused until one of them
  // is gone. A limit of 0 refuses every request.
  if (SpawnedThingItemCount() >= _max_limit || obstructed)
    _AnimateFailure();
  else
    _StartSpawningProcess();
}

// Just starts the refusal animation; the denied sound comes from that animation's fail event.
void SpawnerLogic::_AnimateFailure() {
  if (!_animator) return;
  _animator->Restart(0.f);
  if (_profile == 0) _animator->SetInteger(GL::anim, 1);
  if (_profile == 1) _animator->SetInteger(GL::anim, 11);
}

// Nothing is made here. The sound and animation start now, and `_ActuallySpawnItem` runs when the
// animation reports "spawn".
void SpawnerLogic::_StartSpawningProcess() {
  if (_animator) _animator->Restart(0.f);
  const eng::Vec3 at = transform().position();
  if (_profile == 1) {
    puzzle::Sfx("spawner_back_open", at, 1.f, 0.3f, GL::M_RandomPitch(1.f, 0.1f));
    if (_animator) _animator->SetInteger(GL::anim, 12);
  } else if (_profile == 0) {
    puzzle::Sfx("frontloader_printer_spawn", at, 1.f, 0.3f, 1.f);
    if (JuiceEngine* juice = puzzle::Juice(); juice && _sprite)
      juice->J_ShakeZero(&_sprite->transform(), 2.f, 0.03125f, eng::Ease::Linear, nullptr);
    // Stays solid until `_ActuallySpawnItem` turns it off.
    if (_obstructor_bc) _obstructor_bc->SetEnabled(true);  // blocks the output while it prints
    if (_animator) _animator->SetInteger(GL::anim, 2);
  }
}

// Numbered events are ignored; the spawner reacts to text events.
void SpawnerLogic::InformEvent(int /*event_id*/) {}

void SpawnerLogic::InformStringEvent(const std::string& event_msg) {
  if (event_msg == "spawn") {
    _ActuallySpawnItem();
    if (_profile == 1)
      puzzle::Particles(ParticleGenerator_C_PART::Q1_CLOUD, transform().position(), 1, {1, 1}, DIRECTION::UP,
                        std::string(GL::white_color));
  } else if (event_msg == "front_loader_fail" || event_msg == "back_loader_fail") {
    puzzle::GlobalUncommonSfx("computer_denied", 1.f, 1.f, 2);
  } else if (event_msg == "change_to_mines") {
    // A change of kind takes effect at once: it also applies to a spawn whose animation is still
    // running, and the limit then counts the new kind.
    _spawn_type = THING::Q1_FLYING_MINE;
  } else if (event_msg == "change_to_scrapper") {
    _spawn_type = THING::Q1_FLYING_SCRAPPER;
  } else if (event_msg == "change_to_rollos") {
    _spawn_type = THING::Q1_ROLLO_MINE;
  } else if (event_msg == "change_to_beam") {
    _spawn_type = THING::Q1_BEAM_DRONE;
  } else if (event_msg == "change_to_borg") {
    _spawn_type = THING::Q1_BORG;
  }
}

void SpawnerLogic::_ActuallySpawnItem() {
  // Done before the early returns, so the output is unblocked even when nothing gets made, and
  // before the new thing appears in that place.
  if (_obstructor_bc) _obstructor_bc->SetEnabled(false);
  LevelBuildLogic* builder = Builder();
  if (_spawn_type == THING::NOTHING || !builder) return;
  const ThingRow& row = RowOf(_spawn_type);
  eng::Object* made =
      builder->CreateObjectAtRuntime(row.runtime_kind, transform().position(), DIRECTION::NONE);
  if (!made) return;
  if (row.liftable != WHAT::NONE) {
    if (row.drops_nothing)
      if (auto* box = made->GetComponent<BoxLogic>()) box->BoxDoesNotDropAnything();
    // The bomb is switched to a non-kinematic body so that physics moves it.
    if (_spawn_type == THING::Q1_VIZU_BOMB)
      if (auto* body = made->GetComponent<eng::Rigidbody2D>()) body->SetIsKinematic(false);
    return;
  }
  // The set-up is looked up by the thing's own name, not by its template, so kinds that share a
  // template can still be set up differently. A name without a set-up leaves the foe as the
  // builder made it.
  const std::string_view name = SPAWNED_THING_names[static_cast<size_t>(_spawn_type)];
  if (const EnemyKinds::SpawnerSetUp* set_up = builder->enemy_kinds.FindSpawnerSetUp(name))
    (*set_up)(*made, _spawn_things_allbright);
}

// Counts live things in the whole room, whoever made them, not just this spawner's own.
int SpawnerLogic::SpawnedThingItemCount() const {
  if (_spawn_type == THING::NOTHING) return 0;
  const ThingRow& row = RowOf(_spawn_type);
  eng::Pools& pools = eng::engine().pools();
  if (row.liftable != WHAT::NONE) {
    LevelBuildLogic* builder = Builder();
    if (!builder) return 0;
    int n = 0;
    // Liftables share one template, so each live one is checked for its kind.
    for (eng::Object* o : pools.Live(builder->liftable_template))
      if (auto* box = o->GetComponent<BoxLogic>(); box && box->_what == row.liftable) ++n;
    return n;
  }
  // Foes are counted per template: two flying mines and one rollo mine count as 3 for either kind.
  // A template that isn't loaded has no live objects, hence 0.
  auto loaded = LevelBuildLogic::templates_in_memory.find(std::string_view(row.foe_template));
  return loaded == LevelBuildLogic::templates_in_memory.end() ? 0 : pools.CountLive(loaded->second);
}
