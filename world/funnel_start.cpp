// Doors and level exits: creation, set-up by profile, and the graphic's actions. The uses, the
// contacts and the player's entry animations are in world/passages/door_entry.cpp.
#include "world/funnel_start.h"

#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/sprite_event_script.h"
#include "core/sprite_lib.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "level/level_build_logic.h"
#include "physics_combat/item_generator.h"
#include "world/passages/player_moves.h"

namespace {

using P = IFunnelStart::DOOR_PROFILE;

// One row of the profiles with a graphic (4 to 26).
struct GraphicRow {
  // The number given to the animator's "anim" while opening, then the indexes into door_sprites
  // for the resting open and closed pictures.
  int anim, opened, closed;
  // The graphic's height above the object's position, the seconds the opening takes, and the
  // opacity from 0 to 1.
  float offset_y, open_time, alpha;
  // True sorts the graphic at 30, false at 70; a sort text given at set-up overrides either.
  bool behind;
  const char *open_sfx, *locked_sfx, *unlock_sfx;  // "" = silent
};

constexpr const char* kOpen = "q1_door_open";
constexpr const char* kLocked = "q1_door_locked";
constexpr const char* kUnlock = "q1_door_unlock";
constexpr const char* kSciOpen = "science_door_open";
constexpr const char* kDenied = "computer_denied";
constexpr const char* kJailUnlock = "jail_door_unlock";

// Rows are found by position, so they must keep the order of the enum from PANSELO_BACK on.
// Profile 8, for example, reads index 4, the ANURI row. A profile added in the middle needs its
// row at the same place.
constexpr std::array<GraphicRow, 23> kGraphicRows{{
    {9, 13, 12, 1.f, 0.25f, 1.f, true, kOpen, kLocked, kUnlock},         // PANSELO_BACK
    {22, 37, 36, 0.f, 0.65f, 1.f, true, kOpen, kLocked, kUnlock},        // CABIN_BACK
    {10, 15, 14, 1.f, 0.25f, 1.f, true, kOpen, kLocked, kUnlock},        // ATAI_BACK
    {6, 7, 6, 1.3125f, 0.25f, 1.f, true, "q1_door_cloth_open", "", ""},  // CLOTH_BACK
    {7, 11, 10, 0.5f, 3.5f, 1.f, true, "q1_slotting_gem", "q1_door_locked_scifi",
     "q1_slotting_gem"},                                                              // ANURI
    {11, 17, 16, 1.1875f, 0.25f, 1.f, true, kOpen, kLocked, kUnlock},                 // BANDIT_BACK
    {12, 19, 18, 0.25f, 0.25f, 1.f, true, "q1_door_cloth_open", "", ""},              // TRIAL_BACK
    {13, 21, 20, 1.f, 0.25f, 1.f, true, kOpen, kLocked, kUnlock},                     // FORTRESS_BACK
    {17, 25, 24, 0.5f, 0.25f, 1.f, true, kSciOpen, kDenied, kJailUnlock},             // SCIENCE_BACK
    {21, 35, 34, 0.5f, 0.25f, 1.f, true, kSciOpen, kDenied, kJailUnlock},             // TRAIN_BACK
    {23, 39, 38, 0.5f, 0.25f, 1.f, true, kSciOpen, kDenied, kJailUnlock},             // TRAIN_OLD_BACK
    {14, 23, 22, 0.f, 0.65f, 1.f, true, "jail_door_open", kDenied, kJailUnlock},      // JAIL_BACK
    {16, 33, 32, 0.f, 0.25f, 1.f, true, "jail_door_open", kDenied, kJailUnlock},      // JAIL_BACK_NO_LOCK
    {16, 33, 32, -0.5f, 0.25f, 0.8f, false, "jail_door_open", kDenied, kJailUnlock},  // JAIL_FRONT
    {1, 3, 2, 1.f, 0.25f, 1.f, true, kOpen, kLocked, kUnlock},                        // FAE_DOOR_BACK
    {1, 3, 2, 1.f, 0.25f, 0.4f, false, kOpen, kLocked, kUnlock},                      // FAE_DOOR_FRONT
    {4, 1, 0, -0.25f, 0.25f, 1.f, true, kOpen, kLocked, kUnlock},                     // FAE_LEFTSIDE
    {4, 1, 0, -0.25f, 0.25f, 1.f, true, kOpen, kLocked, kUnlock},                     // FAE_RIGHTSIDE
    {5, 9, 8, -0.0325f, 0.25f, 1.f, true, kOpen, kLocked, kUnlock},                   // NEW_DAEA_BACK
    {18, 27, 26, 0.f, 0.25f, 1.f, true, kOpen, kLocked, kUnlock},                     // BARN_DOOR
    {19, 29, 28, 0.f, 0.25f, 1.f, true, "door_slide", kLocked, kUnlock},              // BARN_DOUBLE
    {20, 31, 30, 0.f, 0.25f, 1.f, true, "door_slide", kLocked, kUnlock},              // BARN_SINGLE
    {24, 41, 40, 1.5f, 0.5f, 1.f, true, kSciOpen, kDenied, kJailUnlock},              // SPHERE_BACK
}};

// The center point of a profile: where the player stands before going through.
enum class Center { UNCHANGED, FLOOR, POSITION, LEFT_SIDE, RIGHT_SIDE };

struct PlacementRow {
  float box_w, box_h, off_x, off_y;  // a width of 0: the object's own size
  Center center;
  FunnelStart::GALES_ENTRANCE_METHOD method;
};

using M = FunnelStart::GALES_ENTRANCE_METHOD;
constexpr PlacementRow kObjectSize{0, 0, 0, 0, Center::FLOOR, M::RUN_TO_BACK};

// Covers what the graphic table does not: trigger box, standing point and entrance. It also serves
// the profiles without a graphic, which have no row there.
PlacementRow Placement(P profile) {
  switch (profile) {
    case P::MAP_NODE:
      return {0, 0, 0, 0, Center::UNCHANGED, M::MAP_ENTRY_ANIM};
    case P::TOUCH_TRIGGER:
      return {0, 0, 0, 0, Center::UNCHANGED, M::NONE};
    case P::NONE_BACK:
      return kObjectSize;
    case P::NONE_FRONT:
      return {0, 0, 0, 0, Center::FLOOR, M::RUN_TO_FRONT};
    case P::TELEPORTER:
      return {0, 0, 0, 0, Center::FLOOR, M::HOVER_WARP};
    case P::BANDIT_BACK:
    case P::FORTRESS_BACK:
      return {1, 2, 0, -0.5f, Center::FLOOR, M::RUN_TO_BACK};
    case P::JAIL_FRONT_NO_LOCK:
      return {1, 2, 0, 0, Center::FLOOR, M::RUN_TO_FRONT};
    case P::FAE_DOOR_BACK:
      return {1, 2, 0, 0, Center::POSITION, M::RUN_TO_BACK};
    case P::FAE_DOOR_FRONT:
      return {1, 2, 0, 0, Center::POSITION, M::RUN_TO_FRONT};
    case P::FAE_DOOR_LEFTSIDE:
      // Both side doors share the offset of 1.25. The left one lands on the other side because its
      // whole transform is flipped when the graphic is set.
      return {0.5f, 2, 1.25f, -0.25f, Center::LEFT_SIDE, M::ENTER_FROM_LEFT_SIDE};
    case P::FAE_DOOR_RIGHTSIDE:
      return {0.5f, 2, 1.25f, -0.25f, Center::RIGHT_SIDE, M::ENTER_FROM_RIGHT_SIDE};
    case P::SPHERE_BACK:
      return {1, 0.5f, 0, 0, Center::FLOOR, M::RUN_TO_BACK};
    // The plain back doors: one unit wide, two high, entered by running to the back. A new graphic
    // profile gets this unless it has its own case.
    default:
      return {1, 2, 0, 0, Center::FLOOR, M::RUN_TO_BACK};
  }
}

void GlobalUncommon(const std::string& name) {
  // An empty name means silence, so callers can pass a table entry on without asking.
  if (QM2::sound_g && !name.empty()) QM2::sound_g->PlayGlobalUncommonSfx(name, 1.f, 1.f, 2);
}

}  // namespace

void FunnelStart::Awake() {
  _transform = &transform();
  _bc = GetComponent<eng::BoxCollider2D>();
  _sprite = object()->GetComponentInChildren<eng::SpriteRenderer>(true);
  if (_sprite) {
    _graphic_transform = &_sprite->transform();
    _animator = _sprite->object()->GetComponent<eng::Animator>();
  }
  object()->SetTag(GL::tag_door);
  _center_point = {};
  // Makes this door the receiver of the events its graphic's clips raise; they arrive in
  // InformEvent and InformStringEvent.
  if (auto* forwarder = object()->GetComponentInChildren<SpriteEventScript>(true)) forwarder->client = this;
}

// Sets the door up from its current position, so the object must be in place first. The open state
// is worked out before the profile, which may force it to open, and the picture is shown last,
// when both are settled.
void FunnelStart::InitializeFunnelStart(DOOR_PROFILE profile, float suggested_width, float suggested_height,
                                        const std::string& lvl_to_open, int lvl_end_id,
                                        const std::string& opened_ql, const std::string& ql_to_open_lock,
                                        const std::string& unlocked_GIS, float transition_time,
                                        eng::Vec3 pan_amount, bool half_pan_only, float add_off_y,
                                        const std::string& sort_format_string,
                                        const std::string& color_string, const std::string& summon_text_ptr,
                                        const std::string& override_center_pt, bool always_starts_closed,
                                        bool skirt_owp) {
  // 1. The interactive layer and the room change.
  object()->SetLayer(GL::num_layer_INTERACTIVE);
  _ql_to_open_lock = ql_to_open_lock;
  _unlocked_GIS = unlocked_GIS;
  _transition_time = transition_time;
  _pan_amount = pan_amount;
  _level_end_id = lvl_end_id;
  _profile = profile;
  _level_name_to_open = lvl_to_open;
  _summon_text_ptr = summon_text_ptr;
  _half_pan_only = half_pan_only;
  // 2. The open state: the condition, else the object code (not lower-cased).
  const eng::Vec3 p = _transform->position();
  // A condition takes the place of the saved object code. The code is emptied so that one from an
  // earlier set-up does not stay behind.
  if (!opened_ql.empty()) {
    _object_code.clear();
    _is_open = QM2::save_file && QM2::save_file->QL_EvaluateExpression(opened_ql);
  } else {
    // The code is the level name, "door", x, "_" and y. It rests on the position, so moving a door
    // in the level gives it a new code and its saved opening no longer counts.
    _object_code = LevelBuildLogic::level_name + "door" + eng::FormatFloat(p.x) + "_" + eng::FormatFloat(p.y);
    _is_open = QM2::save_file && QM2::save_file->OC_Exists(_object_code);
    // Applies only to doors that go by their object code; a door with a condition follows the
    // condition alone.
    if (always_starts_closed) _is_open = false;
  }
  // 3. Half the player's standing height.
  const float half_height =
      (QM2::vizu_script ? QM2::vizu_script->QueryFloat(VIZU_QUERY_FLOAT::STANDING_HEIGHT) : 0.f) / 2.f;
  // 4. The profile.
  const int value = static_cast<int>(profile);
  // A value outside the enum's range skips the profile, and box, graphic and entrance keep what
  // they had.
  if (value >= 0 && value <= static_cast<int>(DOOR_PROFILE::TELEPORTER))
    _ApplyProfile(suggested_width, suggested_height, color_string, half_height);
  // 5 to 8: the raise comes before the override, so an override wins.
  if (add_off_y != 0.f) _center_point.y += add_off_y;
  // Has to follow the profile, which writes its own sorting order of 30 or 70.
  if (!sort_format_string.empty() && _sprite) GL::ResolveSpriteRenderOrder(_sprite, sort_format_string);
  // Replaces the whole point, including the raise added just before.
  if (!override_center_pt.empty()) _center_point = QM2::GIS_ParseVec(override_center_pt);
  // Keeps the width but shrinks the box to a low strip. On a box 2 high and centred, which spans
  // -1 to 1, what remains is -1 to -0.5, the bottom quarter.
  if (skirt_owp && _bc) _SetBox(_bc->size().x, 0.5f, 0.f, -0.75f);
  // 9. Show the state.
  _GraphicAction(_is_open ? DOOR_ACTION::OPENED : DOOR_ACTION::CLOSED);
}

// Joins the two tables: the graphic row gives picture and sounds, the placement row gives box,
// center point and entrance. Half the standing height is passed in because the floor case needs
// it.
void FunnelStart::_ApplyProfile(float suggested_width, float suggested_height,
                                const std::string& color_string, float half_standing_height) {
  const int value = static_cast<int>(_profile);
  const bool has_graphic =
      value >= static_cast<int>(P::PANSELO_BACK) && value <= static_cast<int>(P::SPHERE_BACK);
  if (has_graphic) {
    const GraphicRow& g = kGraphicRows[static_cast<size_t>(value - static_cast<int>(P::PANSELO_BACK))];
    _SetGraphicAndSfxAttributes(true, _profile == P::FAE_DOOR_LEFTSIDE, {0.f, g.offset_y, 0.f}, g.open_time,
                                g.anim, g.opened, g.closed, color_string, g.alpha, g.behind, g.open_sfx,
                                g.locked_sfx, g.unlock_sfx);
  } else {
    if (_sprite) _sprite->SetEnabled(false);
    // The -1 values switch the graphic's actions off: show_frame skips them, and OPENING and
    // UNLOCK_AND_OPEN return early.
    _SetGraphicAndSfxAttributes(false, false, {}, 0.f, -1, -1, -1, color_string, 1.f, true, "", "", "");
    _is_open = true;  // the profiles without a graphic are always open
  }
  const PlacementRow row = Placement(_profile);
  // Zero is written literally in the rows as a marker, so the exact comparison holds.
  if (row.box_w == 0.f)
    _SetBox(suggested_width, suggested_height, 0.f, 0.f);
  else
    _SetBox(row.box_w, row.box_h, row.off_x, row.off_y);
  const eng::Vec3 p = _transform->position();
  switch (row.center) {
    case Center::UNCHANGED:
      break;
    case Center::FLOOR:
      // The object's lower edge plus half the player's height, so the player's middle is right
      // when the feet are on the floor. At y 10 with height 2 and a standing height of 1.5 it is
      // 10 - 1 + 0.75 = 9.75. The suggested height counts here even when the box has its own size.
      _center_point = {p.x, p.y - suggested_height / 2.f + half_standing_height, 0.f};
      break;
    case Center::POSITION:
      _center_point = p;
      break;
    case Center::LEFT_SIDE:
      // The player stands 1.35 units outside the door on this side, a little below its middle; the
      // right side mirrors it.
      _center_point = {p.x - 1.35f, p.y - 0.4f, 0.f};
      break;
    case Center::RIGHT_SIDE:
      _center_point = {p.x + 1.35f, p.y - 0.4f, 0.f};
      break;
  }
  _entrance_method = row.method;
}

void FunnelStart::_SetGraphicAndSfxAttributes(bool uses_graphics, bool flipped_graphic,
                                              eng::Vec3 graphic_offset, float animation_duration,
                                              int graphic_animation_id, int graphic_opened_frame,
                                              int graphic_closed_frame, const std::string& color_string,
                                              float alpha, bool rendered_behind_vizu,
                                              const std::string& sfx_open, const std::string& sfx_locked,
                                              const std::string& sfx_open_lock) {
  if (uses_graphics && _sprite) _sprite->SetEnabled(true);
  // Written for unflipped doors too, so that a mirrored scale from an earlier set-up is undone. It
  // acts on the door itself, so the box is mirrored along with the graphic.
  _transform->SetLocalScale(flipped_graphic ? GL::flipped_x : eng::Vec3{1, 1, 1});
  if (_graphic_transform) _graphic_transform->SetLocalPosition(graphic_offset);
  _duration_of_open_anim = animation_duration;
  _graphic_anim_id = graphic_animation_id;
  _graphic_opened_frame_index = graphic_opened_frame;
  _graphic_closed_frame_index = graphic_closed_frame;
  // Turns the opacity into a byte: 0.8 becomes 204 and 0.4 becomes 102. The value must lie between
  // 0 and 1 to fit.
  const auto alpha_byte = static_cast<uint8_t>(alpha * 255.f);
  if (_sprite) {
    _sprite->SetColor(color_string.empty() ? GL::C_HexToColor(GL::white_color, alpha_byte)
                                           : GL::C_HexToColor(color_string, alpha_byte));
    _sprite->SetSortingOrder(rendered_behind_vizu ? 30 : 70);
  }
  _sfx_opening = sfx_open;
  _sfx_locked = sfx_locked;
  _sfx_opening_lock = sfx_open_lock;
}

void FunnelStart::_SetBox(float size_x, float size_y, float offset_x, float offset_y) {
  if (!_bc) return;
  // As a trigger the box reports contacts but does not stop the player from walking through.
  _bc->SetIsTrigger(true);
  _bc->SetSize({size_x, size_y});
  _bc->SetOffset({offset_x, offset_y});
}

// Handles picture, sound and layer only. It does not change _is_open or the save, so callers have
// to keep those in step.
void FunnelStart::_GraphicAction(DOOR_ACTION action) {
  // The animator runs only while the door opens. At rest it is off, so that it does not write over
  // the still picture set below.
  if (_animator)
    _animator->SetEnabled(action == DOOR_ACTION::OPENING || action == DOOR_ACTION::UNLOCK_AND_OPEN);
  auto show_frame = [this](int index) {
    if (index != -1 && _sprite && QM2::sprite_lib)
      _sprite->SetSprite(ItemGenerator::SpriteAt(QM2::sprite_lib->door_sprites, index, "door_sprites"));
  };
  switch (action) {
    case DOOR_ACTION::CLOSED:
      show_frame(_graphic_closed_frame_index);
      return;
    case DOOR_ACTION::OPENED:
      show_frame(_graphic_opened_frame_index);
      return;
    case DOOR_ACTION::OPENING:
      // A door without a graphic has nothing to play. Leaving here also keeps its layer, so it can
      // be used without a wait.
      if (_graphic_anim_id == -1) return;
      if (!_sfx_opening.empty()) {
        // The common sound accompanies the door's own opening sound; a door with an empty name
        // plays neither.
        if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(96, 1.f, 1.f, 2);
        GlobalUncommon(_sfx_opening);
      }
      break;
    case DOOR_ACTION::UNLOCK_AND_OPEN:
      if (_graphic_anim_id == -1) return;
      GlobalUncommon(_sfx_opening_lock);
      break;
    case DOOR_ACTION::LOCKED:
      GlobalUncommon(_sfx_locked);
      _LockedReaction();
      return;
  }
  // The opening: out of the probe's reach for the open time.
  if (_animator) _animator->SetInteger(GL::anim, _graphic_anim_id);
  // The layer is put back by _FinishedOpenAnimation after the row's open time, 3.5 seconds for
  // ANURI_BACK and 0.25 for many others. Without that step the door could not be used again.
  object()->SetLayer(GL::num_layer_IGNORE);
  _After(_duration_of_open_anim, &FunnelStart::_FinishedOpenAnimation);
}

// Picks the movement of a locked door by profile: a scale wobble of the graphic, or a clip of its
// own. The sound has already been started by _GraphicAction.
void FunnelStart::_LockedReaction() {
  auto wobble = [this](float stretch, int axes) {
    if (QM2::juicer && _graphic_transform)
      QM2::juicer->J_ScaleSineWobbleAdvanced(_graphic_transform, {1, 1, 1}, 0.2f, stretch, 1, axes, true,
                                             eng::Ease::Linear, nullptr, 0.f, 0.f);
  };
  auto locked_anim = [this](int anim) {
    if (!_animator) return;
    // _GraphicAction has just switched the animator off for LOCKED, so it must be on again for the
    // clip to show. The restart lets repeated tries play it from the beginning.
    _animator->SetEnabled(true);
    _animator->Restart(0.f);
    _animator->SetInteger(GL::anim, anim);
  };
  switch (_profile) {
    case P::PANSELO_BACK:
    case P::ATAI_BACK:
    case P::FORTRESS_BACK:
    case P::FAE_DOOR_BACK:
    case P::FAE_DOOR_FRONT:
    case P::NEW_DAEA_BACK:
    case P::BARN_DOOR:
    case P::BARN_DOOR_DOUBLE:
    case P::BARN_DOOR_SINGLE:
      wobble(0.1f, 1);
      break;
    case P::CABIN_BACK:
      wobble(0.075f, 0);
      break;
    case P::ANURI_BACK:
      locked_anim(8);
      break;
    case P::JAIL_BACK:
    case P::JAIL_BACK_NO_LOCK:
    case P::JAIL_FRONT_NO_LOCK:
      locked_anim(15);
      break;
    // The other profiles, such as the cloth, science and train doors, show no movement; the cloth
    // doors have no locked sound either.
    default:
      break;
  }
}

void FunnelStart::_FinishedOpenAnimation() { object()->SetLayer(GL::num_layer_INTERACTIVE); }

void FunnelStart::_After(float seconds, void (FunnelStart::*step)()) { passages::After(this, seconds, step); }

// Sounds timed by the graphic's clip. Event 2 starts a sound and keeps its index so that event 3
// can stop it, which means a clip using 2 should raise 3 later.
void FunnelStart::InformEvent(int event_id) {
  if (!QM2::sound_g) return;
  switch (event_id) {
    case 1:
      QM2::sound_g->PlayGlobalUncommonSfx("q1_anuri_gate_opening", 1.f, 1.f, 2);
      break;
    case 2:
      _sfx_index = QM2::sound_g->PlayCommonSfx(9, _transform->position(), 1.f, 0.f, 1.f, 0.f);
      break;
    case 3:
      QM2::sound_g->PlayGlobalCommonSfx(7, 1.f, 1.f, 2);
      // A negative index means there is no sound to stop, for instance when event 3 comes without
      // a started one.
      if (_sfx_index >= 0) QM2::sound_g->StopSfx(_sfx_index);
      break;
    default:
      break;
  }
}

void FunnelStart::InformStringEvent(const std::string& message) {
  // Lets a clip or another sender use the door as if the player had; any other text is ignored.
  if (message == "open") Interact();
}
