#pragma once
// SpawnerLogic: a machine placed in a room that makes one kind of thing when the puzzle bus sends
// ACTIVATE or FLIP_ON: a liftable crate, pot or bomb, or a mine, flying robot or borg foe. It has a
// cooldown, refuses while too many things of its kind exist in the room and, as a front loader, while
// its 2 x 2 output area is occupied. Its own animation paces it: a request starts the opening
// animation, whose "spawn" event makes the thing; a refusal plays the failure animation, whose event
// plays the denial sound. Scripts and animation events may switch the kind of foe it makes.
//
// The foes' set-ups belong to the foes: they are rows of the level builder's foe table by the thing's
// name (EnemyKinds::AddSpawnerSetUp); a foe without a row is made unconfigured.
//
// The template ("PuzzleSpawner"): a root with the obstructor box and the component, a child "Sprite"
// (renderer, animator driven by "anim" and the animation-event relay).
#include <array>
#include <string>
#include <string_view>

#include "core/i_message_interface.h"
#include "core/i_puzzle_element.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Animator;
class BoxCollider2D;
class SpriteRenderer;
}  // namespace eng

class SpawnerLogic : public eng::Component, public IPuzzleElement, public IMessageInterface {
 public:
  enum class SPAWNED_THING : int {
    Q1_WOOD_L,
    Q1_SCRAP_L,
    Q1_WOOD_S,
    Q1_SPHERE_POT_S,
    Q1_METAL_L,
    Q1_VIZU_BOMB,
    Q1_FLYING_MINE,
    Q1_FLYING_SCRAPPER,
    Q1_ROLLO_MINE,
    Q1_DENSITIVE_MINE,
    Q1_BEAM_DRONE,
    Q1_BORG,
    NOTHING
  };
  static constexpr std::array<std::string_view, 13> SPAWNED_THING_names{
      "Q1_WOOD_L",     "Q1_SCRAP_L",        "Q1_WOOD_S",      "Q1_SPHERE_POT_S",
      "Q1_METAL_L",    "Q1_VIZU_BOMB",      "Q1_FLYING_MINE", "Q1_FLYING_SCRAPPER",
      "Q1_ROLLO_MINE", "Q1_DENSITIVE_MINE", "Q1_BEAM_DRONE",  "Q1_BORG",
      "NOTHING"};

  // ---- fields, in declaration order ----
  eng::Transform* _transform = nullptr;
  eng::SpriteRenderer* _sprite = nullptr;  // in the children
  eng::Animator* _animator = nullptr;      // on the sprite's object, driven by "anim"
  int _profile = 0;                        // 0 front loader, 1 back loader
  int _max_limit = 0;                      // the most things of its kind at once
  SPAWNED_THING _spawn_type = SPAWNED_THING::NOTHING;
  bool _can_be_obstructed = false;                               // refuses while its output area is occupied
  eng::BoxCollider2D* _obstructor_bc = nullptr;                  // the output area; blocks it while printing
  eng::Vec2 _spawn_area_top_left{}, _spawn_area_bottom_right{};  // world corners
  float _prev_activation_time = 0.f;  // game time of the last request past the cooldown
  float _time_between_acts = 0.f;     // the cooldown, s
  bool _spawn_things_allbright = false;

  // Caches the transform, the obstructor, the sprite and its animator and becomes the message client
  // of the sprite's animation-event relay.
  void Awake() override;

  // Set-up after every spawn (the level builder registers the spawner under puzzle_id). An unknown
  // thing name fails with the enumeration parser's error; a graphic profile other than 0 and 1 throws
  // std::runtime_error naming it.
  void Initialize(int graphic_profile, int puzzle_id, const std::string& thing_to_spawn, int limit_max,
                  bool use_all_bright);
  // A request to spawn: ACTIVATE and FLIP_ON past the cooldown start the opening animation, or the
  // failure animation when the limit is met or the output area is occupied.
  void Activate(PUZZLE_MSG new_message) override;
  void InformEvent(int event_id) override;
  // "spawn", "front_loader_fail", "back_loader_fail", "change_to_mines", "change_to_scrapper",
  // "change_to_rollos", "change_to_beam", "change_to_borg"; any other text does nothing.
  void InformStringEvent(const std::string& event_msg) override;
  // The current count of things of the spawner's kind in the room (the two mine kinds and the two
  // robot kinds share one count; NOTHING always 0).
  int SpawnedThingItemCount() const;

 private:
  void _AnimateFailure();
  void _StartSpawningProcess();
  void _ActuallySpawnItem();
};
