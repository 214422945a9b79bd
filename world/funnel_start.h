#pragma once
// FunnelStart: the one component behind every way out of a room: doors, walk-through exits at a
// room's edges, world-map nodes and teleporters. The level builder takes one from the "Door" pool
// for each door object of a level file and sets it up with InitializeFunnelStart. Here the door
// keeps its set-up and its open state; a walk-through exit (TOUCH_TRIGGER) changes the room when the
// player touches its box. Opening, locks, graphics and the entry animations join with the doors'
// own work.
#include <string>

#include "engine/core/object.h"
#include "level/placed_object_setups.h"

namespace eng {
class BoxCollider2D;
}

class FunnelStart : public eng::Component, public IFunnelStart {
 public:
  // ---- fields, in declaration order ----
  eng::BoxCollider2D* _bc = nullptr;  // the trigger box on the door's root
  DOOR_PROFILE _profile = DOOR_PROFILE::TOUCH_TRIGGER;
  std::string _level_name_to_open;  // target room
  int _level_end_id = 0;            // arrival id in the target room
  eng::Vec3 _center_point{};        // where the player walks to before leaving
  std::string _summon_text_ptr;
  bool _is_open = false;
  std::string _object_code;  // empty when the open state comes from a condition
  std::string _ql_to_open_lock;
  std::string _unlocked_GIS;
  float _transition_time = 1.f;  // fade time of the room change, s
  eng::Vec3 _pan_amount{};
  bool _half_pan_only = false;

  // Creation: the box, the tag "door", the centre point at zero.
  void Awake() override;

  // ---- IFunnelStart ----
  // Puts the door on the interactive layer, stores its room change, decides the open state (the
  // opened condition, else its object code in the per-visit set unless it always starts closed) and
  // applies the profile's box and centre point.
  void InitializeFunnelStart(DOOR_PROFILE profile, float suggested_width, float suggested_height,
                             const std::string& lvl_to_open, int lvl_end_id, const std::string& opened_ql,
                             const std::string& ql_to_open_lock, const std::string& unlocked_GIS,
                             float transition_time, eng::Vec3 pan_amount, bool half_pan_only, float add_off_y,
                             const std::string& sort_format_string, const std::string& color_string,
                             const std::string& summon_text_ptr, const std::string& override_center_pt,
                             bool always_starts_closed, bool skirt_owp) override;

  // The player uses the door (the up input): an open door starts the room change as a walk-through
  // exit does; a locked one unlocks when its condition holds (its object code is recorded and its
  // unlock script runs; else it stays shut); a closed door without a lock opens and records its
  // object code.
  void Interact();
  // The room change of an open door: the player is taken out of play and QM2::LoadLevel runs.
  void _EnterDoor();

  // True when the door is closed and has a lock condition.
  bool IsLocked() const { return !_is_open && !_ql_to_open_lock.empty(); }

  // A walk-through exit touched by the player (an object tagged "Player", or its interaction
  // probe) starts the room change at once: QM2::LoadLevel with the room, arrival id, pan, no zoom,
  // the transition time and the half-pan mark.
  void OnTriggerEnter2D(eng::Collider2D* other) override;
};
