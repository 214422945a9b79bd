// Lift doors and elevators: set-up by profile, the puzzle messages, the travel and the carrying.
#include "world/lift_door_logic.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/senses_services.h"
#include "core/sprite_lib.h"
#include "effects/juice_engine.h"
#include "effects/light_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderer.h"
#include "level/terrain_logic.h"
#include "world/puzzles/puzzle_kit.h"

namespace {

using MAT = Hurtbox_HURTBOX_MATERIAL;
// Drives puzzle doors and elevators that slide between listed locations. InitializeLiftDoor parses
// the locations, picks the starting one and applies a row of the profile table. Activate then only
// chooses a goal and sets _is_moving; FixedUpdate does the travelling step by step, waiting while
// something blocks the way and, for elevators, carrying riders through _MoveStuff. Arrival clears
// _is_moving and plays the stop effects. Awake has to run before InitializeLiftDoor, because it
// finds the sprites, box and terrain that the set-up changes, and InitializeLiftDoor has to run
// before Bind and Activate.
enum class Rot { NONE, FRONT, BACK };
// GATE has separate start and stop sounds plus a shake on arrival; LADDER plays one sound for
// both.
enum class Sfx { NONE, GATE, LADDER };

// One graphic profile's fixed settings, with profile as the lookup key. w and h are the collision
// box's size, given as it finally lies; the rotation turns only the picture, not the box.
struct ProfileRow {
  int profile;
  bool elevator, back_shown, front_shown;
  int back_slot, front_slot;  // -1: not set
  Rot rotation;
  float w, h;
  eng::Vec2 front_offset;
  MAT hurt;
  Sfx sfx;
};

constexpr eng::Vec2 kZero{0.f, 0.f};
// clang-format off
constexpr ProfileRow kProfiles[] = {
    {1,   false, true,  false, 0,  -1, Rot::NONE,  1, 4, kZero, MAT::ROCK, Sfx::NONE},
    {0,   true,  true,  true,  1,  2,  Rot::NONE,  5, 1, {0.f, 0.5f}, MAT::ROCK, Sfx::NONE},
    {-1,  false, true,  false, 21, -1, Rot::NONE,  1, 5, kZero, MAT::CRYSTAL, Sfx::GATE},
    {-2,  false, false, true,  -1, 30, Rot::NONE,  1, 5, kZero, MAT::ROCK, Sfx::GATE},
    {-3,  true,  false, true,  -1, 30, Rot::FRONT, 5, 1, kZero, MAT::ROCK, Sfx::GATE},
    {-4,  false, false, true,  -1, 31, Rot::NONE,  1.5f, 5, kZero, MAT::ROCK, Sfx::GATE},
    {-5,  false, false, true,  -1, 37, Rot::NONE,  1, 5, kZero, MAT::ROCK, Sfx::GATE},
    {-6,  true,  false, true,  -1, 30, Rot::FRONT, 5, 1, kZero, MAT::ROCK, Sfx::GATE},
    {-7,  false, false, true,  -1, 38, Rot::NONE,  1, 5, kZero, MAT::ROCK, Sfx::GATE},
    {-8,  true,  false, true,  -1, 38, Rot::FRONT, 5, 1, kZero, MAT::ROCK, Sfx::GATE},
    {-9,  false, true,  false, 39, -1, Rot::NONE,  1, 5, kZero, MAT::ROCK, Sfx::LADDER},
    {-10, false, false, true,  -1, 4,  Rot::NONE,  1, 5, kZero, MAT::ROCK, Sfx::NONE},
    {-11, false, false, true,  -1, 3,  Rot::NONE,  1, 5, kZero, MAT::ROCK, Sfx::NONE},
    {-12, true,  false, true,  -1, 4,  Rot::FRONT, 5, 1, kZero, MAT::ROCK, Sfx::NONE},
    {-13, true,  false, true,  -1, 3,  Rot::FRONT, 5, 1, kZero, MAT::ROCK, Sfx::NONE},
    {-14, true,  true,  true,  1,  2,  Rot::NONE,  5, 1, {0.f, 1.f}, MAT::ROCK, Sfx::GATE},
    {-15, false, false, true,  -1, 42, Rot::NONE,  1, 5, kZero, MAT::ROCK, Sfx::GATE},
    {-16, false, false, true,  -1, 43, Rot::NONE,  2, 5, kZero, MAT::ROCK, Sfx::GATE},
    {-17, true,  false, true,  -1, 42, Rot::FRONT, 5, 1, kZero, MAT::LIFT_METAL_W, Sfx::GATE},
    {-18, true,  true,  false, 44, -1, Rot::NONE,  5, 1, kZero, MAT::LIFT_METAL_W, Sfx::GATE},
    {-19, false, false, true,  -1, 0,  Rot::NONE,  1, 5, kZero, MAT::ROCK, Sfx::GATE},
    {-20, false, false, true,  -1, 51, Rot::NONE,  1.5f, 5, kZero, MAT::LIFT_METAL_W, Sfx::GATE},
    {-21, true,  false, true,  -1, 51, Rot::FRONT, 5, 1.5f, kZero, MAT::LIFT_METAL_W, Sfx::GATE},
    {-22, true,  false, true,  -1, 52, Rot::NONE,  5, 1, kZero, MAT::ROCK, Sfx::GATE},
    {-23, true,  false, true,  -1, 37, Rot::FRONT, 5, 1, kZero, MAT::ROCK, Sfx::GATE},
    {-24, false, false, true,  -1, 54, Rot::NONE,  1, 5, kZero, MAT::ROCK, Sfx::GATE},
    {-25, true,  false, true,  -1, 53, Rot::NONE,  5, 1, kZero, MAT::ROCK, Sfx::GATE},
    {-26, true,  false, true,  -1, 53, Rot::NONE,  5, 1, kZero, MAT::ROCK, Sfx::NONE},
    {-27, true,  false, true,  -1, 0,  Rot::FRONT, 5, 1, kZero, MAT::ROCK, Sfx::GATE},
    {-28, false, true,  false, 21, -1, Rot::BACK,  5, 1, kZero, MAT::CRYSTAL, Sfx::GATE},
    {-29, true,  true,  false, 63, -1, Rot::NONE,  5, 1, kZero, MAT::CRYSTAL, Sfx::GATE},
    {-30, false, false, true,  -1, 68, Rot::NONE,  1, 5, kZero, MAT::ROCK, Sfx::GATE},
};
// clang-format on

const ProfileRow* FindProfile(int profile) {
  // Row order does not matter, since the profile numbers are unique. A profile without a row, such
  // as 200, gives null.
  for (const ProfileRow& r : kProfiles)
    if (r.profile == profile) return &r;
  return nullptr;
}

Sfx SoundGroup(int profile) {
  const ProfileRow* r = FindProfile(profile);
  return r ? r->sfx : Sfx::NONE;
}

}  // namespace

void LiftDoorLogic::Awake() {
  _transform = &transform();
  _bc = GetComponent<eng::BoxCollider2D>();
  _terrain = GetComponent<TerrainLogic>();
  // With fewer than two sprites none is assigned, and later steps skip the pictures through their
  // null checks.
  std::vector<eng::SpriteRenderer*> found = object()->GetComponentsInChildren<eng::SpriteRenderer>(true);
  if (found.size() >= 2) {
    // The higher sorting order is the front; on a tie the second sprite found is. This is settled
    // before set-up, which may give both sprites the same order.
    const bool first_front = found[0]->sortingOrder() > found[1]->sortingOrder();
    _front_sprite = first_front ? found[0] : found[1];
    _back_sprite = first_front ? found[1] : found[0];
    _front_graphic_transform = &_front_sprite->transform();
    _back_graphic_transform = &_back_sprite->transform();
  }
}

// Locations are x, y pairs whose y counts downwards from 127. With {10, 20, 10, 24}, index 1 reads
// entries 2 and 3 and gives (10, 103, 0).
eng::Vec3 LiftDoorLogic::_LocationPosition(int index) const {
  const auto i = static_cast<size_t>(index) * 2;
  // Testing i + 1 demands a complete pair, so an odd number left at the end is never read as a
  // location.
  if (i + 1 >= _locations.size())
    throw std::out_of_range("LiftDoor has no location " + std::to_string(index) + " in its instruction");
  return {_locations[i], 127.f - _locations[i + 1], 0.f};
}

void LiftDoorLogic::InitializeLiftDoor(int graphic_profile, int /*puzzle_id*/, const std::string& locations,
                                       float speed, const std::string& ql_condition,
                                       const std::string& graphic_sort_order, int is_silent,
                                       bool use_all_bright) {
  // Set-up drops an earlier binding, so Bind has to come after it.
  _my_hitswitch = nullptr;
  _profile = graphic_profile;
  _spd = speed;
  _is_moving = false;
  // Only the value 1 silences the door; other numbers leave the sounds on.
  _is_silent = is_silent == 1;
  // The locations.
  _locations.clear();
  std::vector<std::string> items;
  // Splits at commas and yields at least one item, even for an empty text. That is why the plain
  // list below tests the text itself before parsing numbers.
  for (size_t start = 0;;) {
    const size_t comma = locations.find(',', start);
    items.push_back(locations.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (!items.empty() && items[0] == "relative") {
    if (items.size() < 3)
      throw std::invalid_argument("LiftDoor's 'relative' locations need two numbers. Culprit: " + locations);
    const float dx = QM2::GIS_ParseFloat(items[1]), dy = QM2::GIS_ParseFloat(items[2]);
    const eng::Vec3 p = _transform->position();
    // The present world position is converted to the list's downward y, so a positive dy moves
    // down. At (10, 100), "relative,0,4" stores {10, 27, 10, 31}, and location 1 becomes (10, 96).
    // The door must already be placed when this runs.
    _locations = {p.x, 127.f - p.y, p.x + dx, dy - p.y + 127.f};
  } else if (!locations.empty()) {
    for (const std::string& item : items) _locations.push_back(QM2::GIS_ParseFloat(item));
  }
  // The start condition: location 1 at once, else where the level builder placed it.
  if (!ql_condition.empty() && QM2::save_file && QM2::save_file->QL_EvaluateExpression(ql_condition)) {
    _location_index = 1;
    // This needs a second location: with a single pair, _LocationPosition throws.
    _transform->SetPosition(_LocationPosition(1));
  } else {
    _location_index = 0;
  }
  // The profile.
  if (_front_graphic_transform) _front_graphic_transform->SetLocalEulerAngles({0, 0, 0});
  // Both rotations are cleared first because _ApplyProfile only turns a picture to 90 degrees and
  // never back.
  if (_back_graphic_transform) _back_graphic_transform->SetLocalEulerAngles({0, 0, 0});
  // Set before the profile is applied, since profile -9 replaces this layer with the ladder layer.
  object()->SetLayer(GL::num_layer_GROUND);
  if (QM2::light_eng) {
    const auto& material =
        use_all_bright ? QM2::light_eng->always_bright_group : QM2::light_eng->adaptive_light_group;
    for (eng::SpriteRenderer* s : {_front_sprite, _back_sprite})
      if (s && material) s->SetSharedMaterial(material);
  }
  _ApplyProfile(graphic_sort_order);
}

void LiftDoorLogic::_ApplyProfile(const std::string& graphic_sort_order) {
  // A profile without a table row counts as a door, not an elevator.
  _is_elevator = false;
  if (const ProfileRow* r = FindProfile(_profile)) {
    _is_elevator = r->elevator;
    if (_back_sprite) {
      _back_sprite->SetEnabled(r->back_shown);
      // A slot of -1 leaves the sprite's picture as it is.
      if (r->back_slot >= 0) puzzle::ShowPuzzleSprite(_back_sprite, r->back_slot);
    }
    if (_front_sprite) {
      _front_sprite->SetEnabled(r->front_shown);
      if (r->front_slot >= 0) puzzle::ShowPuzzleSprite(_front_sprite, r->front_slot);
    }
    if (r->rotation == Rot::FRONT && _front_graphic_transform)
      _front_graphic_transform->SetLocalEulerAngles({0, 0, 90});
    if (r->rotation == Rot::BACK && _back_graphic_transform)
      _back_graphic_transform->SetLocalEulerAngles({0, 0, 90});
    if (_bc) _bc->SetSize({r->w, r->h});
    if (_front_graphic_transform)
      _front_graphic_transform->SetLocalPosition({r->front_offset.x, r->front_offset.y, 0.f});
    if (_back_graphic_transform) _back_graphic_transform->SetLocalPosition({0.f, 0.f, 0.f});
    if (_terrain) _terrain->_hurt_material = r->hurt;
    if (_profile == -9) object()->SetLayer(GL::num_layer_LADDER);  // a moving ladder
    // Done last in this branch: r still points to the door's own row, but later lookups by
    // _profile find the row of -6.
    if (_profile == -22 || _profile == -23) _profile = -6;         // they sound like -6 from now on
  } else if (_profile == 200 && !_is_silent && QM2::sound_g) {
    _my_looping_audio = QM2::sound_g->RequestLoopingAudioObj();
    _my_looping_audio.Follow(_transform);
    _my_looping_audio.SetUp(false, 0, "flysentry_fly", true, 1.f, 0.95f, 1.f, 40.f, true);
  }
  // The box must have its final size here. Width 1 gives 2.5, rounded up to 3 rays, and width 5
  // gives 13. The small subtraction stops rounding error from turning an exact 5 (width 2) into 6.
  _num_vertical_rays = _bc ? static_cast<int>(std::ceil(_bc->size().x * 2.5f - 1e-4f)) : 3;
  if (_front_sprite)
    GL::ResolveSpriteRenderOrder(_front_sprite,
                                 graphic_sort_order.empty() ? "game_objects,55" : graphic_sort_order);
  // By default the back takes 35 against the front's 55; a given text is applied to both sprites.
  if (_back_sprite)
    GL::ResolveSpriteRenderOrder(_back_sprite,
                                 graphic_sort_order.empty() ? "game_objects,35" : graphic_sort_order);
}

// The index changes at once, not on arrival, so a message during travel redirects the door from
// where it is. A flip to the location already chosen returns early, without restarting the travel
// or its sound.
void LiftDoorLogic::Activate(PUZZLE_MSG new_message) {
  switch (new_message) {
    case PUZZLE_MSG::FLIP_OFF:
      if (_location_index == 0) return;
      _location_index = 0;
      break;
    case PUZZLE_MSG::FLIP_ON:
      if (_location_index == 1) return;
      _location_index = 1;
      break;
    case PUZZLE_MSG::ACTIVATE:
      // ACTIVATE steps through the list and wraps round: with six numbers, three locations, it
      // goes 0, 1, 2, 0.
      ++_location_index;
      if (_location_index >= static_cast<int>(_locations.size() / 2)) _location_index = 0;
      break;
    default:
      throw std::invalid_argument(
          "LiftDoor can only work with three types of PUZZLE_MSGs! (ACTIVATE, FLIP_OFF, FLIP_ON)");
  }
  _goal_pos = _LocationPosition(_location_index);
  _is_moving = true;
  _JuiceAndSfx(true);
}

void LiftDoorLogic::Bind(const std::string& binding_hitswitch_name) {
  const auto* names = QM2::services.director_names;
  // Without a name table the iterator is a mere placeholder; the test below checks names first, so
  // it is never compared.
  auto it = names ? names->find(binding_hitswitch_name) : decltype(names->end()){};
  if (!names || it == names->end() || !it->second)
    throw std::out_of_range("LiftDoor found no object named '" + binding_hitswitch_name + "' to bind to");
  // A switch without a box leaves this null, and _MoveStuff then searches from the lift alone.
  _my_hitswitch = it->second->object()->GetComponent<eng::BoxCollider2D>();
  // As a child the switch follows the lift's transform, so it needs no moving of its own.
  it->second->SetParent(_transform);
}

void LiftDoorLogic::FixedUpdate() {
  if (!_is_moving) return;
  const eng::Vec3 p = _transform->position();
  const eng::Vec2 to_goal{_goal_pos.x - p.x, _goal_pos.y - p.y};
  const float distance = to_goal.Length();
  // An exact comparison works because the last step copies the goal's x and y. The stop effects
  // therefore come one step after landing.
  if (distance == 0.f) {
    _is_moving = false;
    _JuiceAndSfx(false);
    _transform->SetPosition({_goal_pos.x, _goal_pos.y, 0.f});
    return;
  }
  const float max_step = _spd * eng::time().deltaTime;
  // The step is capped so that it cannot overshoot. At speed 4 and a 0.02 s step, max_step is
  // 0.08: from 1 unit away the door moves 0.08, from 0.05 away the whole rest.
  const eng::Vec2 d = distance <= max_step ? to_goal : to_goal * (max_step / distance);
  // Purely horizontal travel skips the blocking test.
  if (_bc && d.y != 0.f) {
    const eng::Bounds2D b = _bc->bounds();
    // Doors check their way down and up; elevators only down.
    const bool check = d.y < 0.f || !_is_elevator;
    if (check) {
      const float y = d.y < 0.f ? b.min.y : b.max.y;
      // The scan reaches a fixed 0.25 beyond the edge, whatever the length of the step.
      const eng::Vec2 scan{0.f, d.y < 0.f ? -0.25f : 0.25f};
      // Down from left + 0.01 to right + 0.01 on the bottom edge; up from corner to corner on the top.
      const float shift = d.y < 0.f ? 0.01f : 0.f;
      if (GL::C_CastMultiRays({b.min.x + shift, y}, {b.max.x + shift, y}, scan,
                              GL::mask_PLAYER_ENEMY_LIFTABLE, _num_vertical_rays))
        return;  // blocked this step: still moving, it tries again next step
    }
  }
  // Riders are searched for around the box's present place, so they are moved before the lift
  // itself.
  if (_is_elevator) _MoveStuff(d);
  // The last step lands exactly on the goal.
  _transform->SetPosition(distance <= max_step ? eng::Vec3{_goal_pos.x, _goal_pos.y, p.z}
                                               : p + eng::Vec3{d.x, d.y, 0.f});
}

void LiftDoorLogic::_MoveStuff(eng::Vec2 displacement) {
  // The search goes upwards even when the lift descends, so that riders on top come down with it.
  // Sideways it leans towards the travel: moving left gives (-0.25, 0.25).
  const eng::Vec2 direction{displacement.x > 0.f ? 0.25f : displacement.x < 0.f ? -0.25f : 0.f, 0.25f};
  GL::ColliderSet found = GL::C_RecursiveBoxGrab(_bc, direction, GL::mask_PLAYER_ENEMY_LIFTABLE, 0.015f, 12);
  if (_my_hitswitch)
    for (eng::Collider2D* c :
         GL::C_RecursiveBoxGrab(_my_hitswitch, direction, GL::mask_PLAYER_ENEMY_LIFTABLE, 0.015f, 12))
      if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
  const eng::Vec3 move{displacement.x, displacement.y, 0.f};
  for (eng::Collider2D* c : found) {
    // The lift's own step and the parenting of the switch already move these two.
    if (c == _bc || c == _my_hitswitch) continue;
    eng::Object* o = c->object();
    // Liftable objects are shifted directly. Others are moved only through IOutsideForceMove, and
    // those without it stay put.
    if (o->layer() == GL::num_layer_LIFTABLE)
      o->transform().TranslateWorld(move);
    else if (auto* mover = o->GetComponent<IOutsideForceMove>())
      mover->OutsideForceMove(move);
  }
}

void LiftDoorLogic::_JuiceAndSfx(bool is_moving) {
  const eng::Vec3 p = _transform->position();
  // Handled ahead of the sound groups because 200 has no table row and would come out as NONE.
  if (_profile == 200) {
    if (is_moving)
      _my_looping_audio.Play();
    else
      _my_looping_audio.Stop();
    return;
  }
  switch (SoundGroup(_profile)) {
    case Sfx::GATE:
      if (is_moving) {
        if (!_is_silent && QM2::sound_g) QM2::sound_g->PlayCommonSfx(9, p, 1.f, 0.4f, 1.f, 0.f);
      } else {
        // The shake on arrival also happens for silent doors; _is_silent stops only the sounds.
        if (QM2::juicer && _back_graphic_transform)
          QM2::juicer->J_ShakeZero(_back_graphic_transform, 0.125f, 0.03125f, eng::Ease::Linear, nullptr);
        if (!_is_silent && QM2::sound_g) QM2::sound_g->PlayCommonSfx(7, p, 1.f, 0.5f, 1.f, 0.f);
      }
      break;
    case Sfx::LADDER:
      if (!_is_silent && QM2::sound_g)
        QM2::sound_g->PlayUncommonSfx("q1_trap_arrow_reload", p, 1.f, 0.95f, 1.f, 0.f);
      break;
    case Sfx::NONE:
      break;
  }
}
