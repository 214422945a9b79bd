#pragma once
// LiftDoorLogic: a puzzle element that travels between fixed locations when the puzzle bus tells it
// to. Its graphic profile makes it a door (a gate, bar or crystal block that slides out of the way
// and is stopped by whatever stands in its path) or an elevator (a platform that carries the
// player, foes and liftables standing on it, and the hit switch bound to it). FLIP_OFF sends it to
// location 0, FLIP_ON to location 1, ACTIVATE to the next location, wrapping. A location is an x and
// a map row: its world position is (x, 127 - row, 0).
#include <string>
#include <vector>

#include "core/i_puzzle_element.h"
#include "effects/audio/looping_audio_logic.h"
#include "engine/core/object.h"

namespace eng {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace eng
class TerrainLogic;

class LiftDoorLogic : public eng::Component, public IPuzzleElement {
 public:
  // The lift's object template (the box, the ground material and two child sprites).
  static constexpr const char* kTemplate = "PuzzleLiftDoor";

  // ---- fields, in order ----
  eng::SpriteRenderer* _back_sprite = nullptr;   // the lower-sorted of the two child sprites
  eng::SpriteRenderer* _front_sprite = nullptr;  // the higher-sorted one (the second on a tie)
  eng::Transform* _back_graphic_transform = nullptr;
  eng::Transform* _front_graphic_transform = nullptr;
  eng::Transform* _transform = nullptr;
  eng::BoxCollider2D* _bc = nullptr;            // the solid box
  eng::BoxCollider2D* _my_hitswitch = nullptr;  // the bound hit switch's box, or none
  TerrainLogic* _terrain = nullptr;             // only its hurt material is set here
  LoopingAudioHandle _my_looping_audio;         // profile 200's travel loop
  int _profile = 0;
  eng::Vec3 _goal_pos{};
  float _spd = 4.f;  // tiles per second
  bool _is_moving = false;
  bool _is_silent = false;
  std::vector<float> _locations;  // x0, row0, x1, row1, ...
  int _location_index = 0;        // the location last travelled to
  int _num_vertical_rays = 3;     // rays across the box's width for obstacles
  bool _is_elevator = false;

  // Creation: the two child sprites (front by sorting order), the box and the ground material.
  void Awake() override;

  // The one set-up after every spawn: profile and speed, the silent flag (1), the locations
  // ("relative,dx,dy" from where the lift stands, else absolute x,row pairs; a non-numeric item
  // throws the number parser's error), the start condition (true: at location 1 at once), then the
  // profile's sprites, box, hurt material, layer and sounds. The puzzle id is the level builder's.
  void InitializeLiftDoor(int graphic_profile, int puzzle_id, const std::string& locations, float speed,
                          const std::string& ql_condition, const std::string& graphic_sort_order,
                          int is_silent, bool use_all_bright);
  // Throws std::invalid_argument for a message other than ACTIVATE, FLIP_OFF and FLIP_ON.
  void Activate(PUZZLE_MSG new_message) override;
  // The hit switch registered under the name in the director's name map rides along (a child of the
  // lift) and is carried with what stands on the lift. A missing name throws std::out_of_range.
  void Bind(const std::string& binding_hitswitch_name);
  // The travel towards the goal (doors stopped by what is in their way, elevators carrying).
  void FixedUpdate() override;

 private:
  void _JuiceAndSfx(bool is_moving);
  void _MoveStuff(eng::Vec2 displacement);
  void _ApplyProfile(const std::string& graphic_sort_order);
  eng::Vec3 _LocationPosition(int index) const;
};
