#pragma once
// FunnelStart: the one component behind every way out of a room: doors that open, lock and unlock,
// walk-through exits at a room's edges, world-map nodes and teleporters. The level builder takes one
// from the "Door" pool for each door object of a level file and sets it up with
// InitializeFunnelStart. The player's interaction probe touching the door's box makes it the player's
// up-interaction object; pressing up then calls Interact, which opens the door, tries its lock or
// takes the player through (two separate uses: opening never goes through). A walk-through exit
// changes the room as soon as the player touches it. Scripts open a door by name with the text
// message "open".
//
// Every door has a profile that fixes its graphic (a slot of the door sprite list and an "anim"
// value of the door animator), sounds, box, the point the player walks to before leaving and how
// the player goes through. Going through is one-way: the room change belongs to QM2::LoadLevel, and
// the entry animation runs while the screen fades (the player's RESET at the end cancels the rest).
// Every delayed step is bound to QM2::OBJ_CLR_ON_LVL_LOAD, so a room load ends what is pending.
#include <array>
#include <string>

#include "core/i_message_interface.h"
#include "core/placed_object_services.h"
#include "engine/core/object.h"

namespace eng {
class Animator;
class BoxCollider2D;
class SpriteRenderer;
}  // namespace eng

class FunnelStart : public eng::Component, public IFunnelStart, public IMessageInterface {
 public:
  enum class GALES_ENTRANCE_METHOD : int {
    NONE,
    MAP_ENTRY_ANIM,
    RUN_TO_BACK,
    RUN_TO_FRONT,
    ENTER_FROM_LEFT_SIDE,
    ENTER_FROM_RIGHT_SIDE,
    DROP_DOWN_HATCH,
    HOVER_WARP
  };
  enum class DOOR_ACTION : int { CLOSED, OPENED, OPENING, LOCKED, UNLOCK_AND_OPEN };

  // The door's object template (root box and logic; a child sprite with the door animator and the
  // animation-event forwarder).
  static constexpr const char* kTemplate = "Door";

  // ---- fields, in declaration order ----
  eng::Transform* _transform = nullptr;
  eng::Transform* _graphic_transform = nullptr;  // the child sprite's transform
  eng::BoxCollider2D* _bc = nullptr;             // the trigger box on the door's root
  eng::SpriteRenderer* _sprite = nullptr;        // the door graphic
  eng::Animator* _animator = nullptr;            // on the graphic, integer parameter "anim"
  DOOR_PROFILE _profile = DOOR_PROFILE::TOUCH_TRIGGER;
  GALES_ENTRANCE_METHOD _entrance_method = GALES_ENTRANCE_METHOD::NONE;
  std::string _level_name_to_open;  // target room
  int _level_end_id = 0;            // arrival id in the target room
  eng::Vec3 _center_point{};        // where the player walks to before leaving
  std::string _summon_text_ptr;     // translation key of a map node's name
  bool _is_open = false;
  std::string _object_code;  // empty when the open state comes from a condition
  std::string _ql_to_open_lock;
  std::string _unlocked_GIS;
  int _graphic_anim_id = -1;  // "anim" of the opening animation; -1 none
  int _graphic_closed_frame_index = -1;
  int _graphic_opened_frame_index = -1;
  float _duration_of_open_anim = 0.f;  // s out of reach while opening
  std::string _sfx_locked;             // empty: silent
  std::string _sfx_opening_lock;
  std::string _sfx_opening;
  float _transition_time = 1.f;  // fade time of the room change, s
  eng::Vec3 _pan_amount{};
  bool _half_pan_only = false;
  int _sfx_index = -1;  // the positional gear sound of animation event 2

  // Creation: caches the parts, tags the door "door", the centre point at zero, and becomes the
  // client of the graphic's animation-event forwarder.
  void Awake() override;

  // ---- IFunnelStart ----
  // Puts the door on the interactive layer, stores its room change, decides the open state (the
  // opened condition, else its object code unless it always starts closed), applies the profile's
  // graphic, sounds, box, centre point and entrance, then the raise, the sort text, the centre
  // override and the skirt box, and shows the open or closed frame.
  void InitializeFunnelStart(DOOR_PROFILE profile, float suggested_width, float suggested_height,
                             const std::string& lvl_to_open, int lvl_end_id, const std::string& opened_ql,
                             const std::string& ql_to_open_lock, const std::string& unlocked_GIS,
                             float transition_time, eng::Vec3 pan_amount, bool half_pan_only, float add_off_y,
                             const std::string& sort_format_string, const std::string& color_string,
                             const std::string& summon_text_ptr, const std::string& override_center_pt,
                             bool always_starts_closed, bool skirt_owp) override;

  // The player uses the door (the up input): an open door takes the player through; a locked one
  // unlocks when its condition holds (recorded with its object code when it has one, and its unlock
  // script runs), else it plays its locked reaction; a closed door without a lock opens and records
  // its object code.
  void Interact();
  // True when the door is closed and has a lock condition.
  bool IsLocked() const { return !_is_open && !_ql_to_open_lock.empty(); }

  // ---- IMessageInterface ----
  // Animation events of the graphic: 1 the gate sound, 2 starts the gear sound at the door, 3 the
  // stop sound and ends the gear sound; other ids are ignored.
  void InformEvent(int event_id) override;
  // "open" uses the door (Interact); other texts are ignored.
  void InformStringEvent(const std::string& message) override;

  // ---- contact with the player's interaction probe (colliders on "Interacter" only) ----
  // A walk-through exit touched by the player's probe (tagged "Player" itself or through its
  // parent) changes the room at once; any other door shows its sign (a map node its name first).
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;

  // ---- steps (public for the tests and the level tools) ----
  void _SetGraphicAndSfxAttributes(bool uses_graphics, bool flipped_graphic, eng::Vec3 graphic_offset,
                                   float animation_duration, int graphic_animation_id,
                                   int graphic_opened_frame, int graphic_closed_frame,
                                   const std::string& color_string, float alpha, bool rendered_behind_vizu,
                                   const std::string& sfx_open, const std::string& sfx_locked,
                                   const std::string& sfx_open_lock);
  // The trigger box's size and offset.
  void _SetBox(float size_x, float size_y, float offset_x, float offset_y);
  void _GraphicAction(DOOR_ACTION action);
  // Back on "Interactive" after the opening animation.
  void _FinishedOpenAnimation();
  // Takes the player through: remote control, then the room change (a teleporter's waits 2.35 s)
  // with the entrance method's animation.
  void _EnterDoor();

 private:
  void _ApplyProfile(float suggested_width, float suggested_height, const std::string& color_string,
                     float half_standing_height);
  void _LockedReaction();
  void _LoadTargetRoom(bool zoom_in);
  void _FrontOrBackPart1();
  void _FrontOrBackPart2();
  void _SideOrHatchPart1();
  void _SideOrHatchPart2();
  void _MapNodePart1();
  void _TeleportPart1();
  void _TeleportPart2();
  // A delayed step on the room's clock (QM2::OBJ_CLR_ON_LVL_LOAD), skipped once the door is gone.
  void _After(float seconds, void (FunnelStart::*step)());
};
