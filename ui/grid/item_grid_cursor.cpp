// The pause-menu grid's cursor and frame update: placing the cursor and scrolling its pane, the
// d-pad moves with their wrap rules, crossing between the panes, the status page's spacers, the
// pulsing wheel link, the tool-stick wheel choice, the swap tilt and the gliding cursor and panes.
#include <cmath>
#include <numbers>
#include <string>

#include "core/db.h"
#include "core/gl.h"
#include "core/i_control_adapter.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/ui/rich_text.h"
#include "port/mission_text_view.h"
#include "port/test_mgr.h"
#include "script/director_logic.h"
#include "ui/grid/item_grid_parts.h"
#include "ui/item_grid_logic.h"
#include "ui/menu/item_sprite_logic.h"
#include "ui/menu_logic.h"
#include "ui/sub_commands_logic.h"
#include "ui/thing_wheel_logic.h"

using MT = MenuLogic_MENU_TYPE;

namespace {

constexpr int kSpacer = 1;  // a status entry that only keeps a column free

IControlAdapter* Control() { return QM2::director ? QM2::director->control : nullptr; }

}  // namespace

// Swings smoothly between 0 and 1. _anim_timer runs from 0 to 2 at 2.5 per second, so one full
// pulse takes 0.8 seconds: 0.5 gives the peak of 1 and 1.5 the low of 0.
float ItemGridLogic::Pulse() const { return 0.5f * std::sin(std::numbers::pi_v<float> * _anim_timer) + 0.5f; }

// Places the real cursor on the sprite of the current index and, if that is out of view, sets a
// new target for the pane. The pane itself is moved later by the glide in Update.
void ItemGridLogic::_SetCursorPosition(bool with_text) {
  const MT page = current_menu_type;
  if (page == MT::Q1_MISSIONS) {
    // All lines are refreshed before the current one is selected, so the selection is applied
    // last.
    UpdateMissionTextColor();
    const int line = _cursor_in_left_pane ? _cursor_index : mainMissionNum + _cursor_index;
    if (line >= 0 && line < kItemSprites && missionText[line]) missionText[line]->Select();
  }
  eng::SpriteRenderer* at = _PaneSprite(_cursor_in_left_pane, _cursor_index);
  if (!_real_cursor_transform || !at) return;
  _real_cursor_transform->SetPosition(at->transform().position());

  float top = _cursor_high_limit_y;
  // The first four slots of the left pane and the first two of the right one use their own upper
  // limit on this page.
  if (page == MT::Q1_TOOLS_ITEMS && _cursor_index <= (_cursor_in_left_pane ? 3 : 1)) top = 2.6f;
  const float y = _real_cursor_transform->localPosition().y;
  eng::Transform* pane = _cursor_in_left_pane ? _left_pane : _right_pane;
  const eng::Vec3 anchor = _cursor_in_left_pane ? _left_pane_anchor : _right_pane_anchor;
  eng::Vec3& ideal = _cursor_in_left_pane ? _ideal_left_pane_pos : _ideal_right_pane_pos;
  // The shift is added to where the pane is now, not to its earlier target, because the cursor
  // height was measured with the pane in its present place.
  const float pane_y = pane ? pane->localPosition().y : anchor.y;
  // The target moves by exactly the overshoot. With a low limit of -3, a cursor at -4 and the pane
  // at 1, the new target is 1 + 1 = 2. On the missions page this downward scroll follows the
  // cursor only in handle mode.
  if (y < _cursor_low_limit_y && (page != MT::Q1_MISSIONS || TestMgr::bHandleMode))
    ideal = {anchor.x, pane_y + (_cursor_low_limit_y - y), anchor.z};
  else if (y > top)
    ideal = {anchor.x, pane_y - (y - top), anchor.z};

  if (with_text) {
    if (page == MT::Q1_MISSIONS) {
      const int line = _cursor_in_left_pane ? _cursor_index : mainMissionNum + _cursor_index;
      MissionTextView* view = line >= 0 && line < kItemSprites ? missionText[line] : nullptr;
      _TurnOffItemEffectsBar();
      if (text && view)
        text->SetText(DB::LANG_item_name_prefix + view->GetMissionTitle(true) + DB::LANG_item_name_suffix +
                      view->GetMissionDescription());
    } else if (page != MT::NONE && page != MT::VIEW_ART) {
      _ShowInformationText(page, IdUnderCursor(), CountUnderCursor());
    }
  }
  if (page == MT::Q1_TOOLS_ITEMS) _FindWheelIndexToHighlight();
}

// Moves one step with wrapping, or crosses to the other pane at a side edge when both panes are in
// action. An open sub-command list takes the direction instead.
void ItemGridLogic::MoveCursor(DIRECTION dir, bool play_sfx) {
  eng::Log::Info(std::string("MoveCursor: ") + std::string(DIRECTION_names[static_cast<int>(dir)]));
  if (QM2::sub_commands && QM2::sub_commands->IsActive()) return QM2::sub_commands->MoveCursor(dir);
  if (play_sfx) grid::Sfx(124);
  const bool left = _cursor_in_left_pane;
  // w is the row width, n the number of reachable items and r the number of rows. The examples
  // below use w = 4, n = 10, r = 3.
  const int w = left ? _L_PANE_ROW_WIDTH : _R_PANE_ROW_WIDTH;
  const int n = left ? _L_EFFECTIVE_ITEM_LIMIT : _R_EFFECTIVE_ITEM_LIMIT;
  const int r = left ? _L_EFFECTIVE_ROW_LIMIT : _R_EFFECTIVE_ROW_LIMIT;
  const bool missions_locked = current_menu_type == MT::Q1_MISSIONS && rightPaneEmpty;
  int& c = _cursor_index;
  switch (dir) {
    case DIRECTION::LEFT:
      if (missions_locked) return;
      if (c % w != 0) {
        --c;
      } else if (_both_panes_in_action) {
        return _SwitchToOtherPane(DIRECTION::LEFT);
      } else {
        // Wraps to the end of the row, or to the last item in a short row: from 8 the row would
        // end at 11, so the cursor goes to 9.
        c = std::min(c + w - 1, n - 1);
      }
      break;
    case DIRECTION::RIGHT:
      if (missions_locked) return;
      if ((c + 1) % w != 0) {
        ++c;
        // The step ran past the last item in a short last row. With one pane the cursor returns to
        // the start of that row, from 9 to 8. With two, the index saved for this pane is one too
        // high, and the bounds check on coming back corrects it.
        if (c >= n) {
          if (_both_panes_in_action) return _SwitchToOtherPane(DIRECTION::RIGHT);
          c = w * (r - 1);
        }
      } else if (_both_panes_in_action) {
        return _SwitchToOtherPane(DIRECTION::RIGHT);
      } else {
        c = c - w + 1;
      }
      break;
    case DIRECTION::UP:
      if (c >= w) {
        c -= w;
      } else {
        // Wraps to the same column in the last row, or one row higher if that cell is empty: from
        // 2 the target 10 does not exist, so it becomes 6.
        c = w * (r - 1) + c;
        if (c > n - 1) c -= w;
      }
      break;
    case DIRECTION::DOWN:
      // True when no item lies directly below. From 6 the cursor wraps to 2, while from 5 it moves
      // on to 9.
      if (c >= n - w)
        c = c % w;
      else
        c += w;
      break;
    default:
      break;
  }
  if (current_menu_type == MT::Q1_STATUS && QM2::save_file) {
    std::span<int> data = QM2::save_file->FetchData(MT::Q1_STATUS, left);
    // Spacers cannot be selected, so the same step is repeated, without a second sound, until
    // another kind of entry is reached.
    if (static_cast<size_t>(c) < data.size() && data[c] == kSpacer) return MoveCursor(dir, false);
  }
  _SetCursorPosition(true);
}

// Crosses over while keeping the cursor at about the same height on screen. It enters at the near
// edge, measures how far off it is, moves by whole rows and then clamps the index.
void ItemGridLogic::_SwitchToOtherPane(DIRECTION dir) {
  // Must come before the pane changes, as a swap is only possible within one pane.
  if (_in_swap_mode) _CancelSwap();
  // Each pane keeps its last index: the one being left is stored as the other one is taken up.
  std::swap(_cursor_index, _other_pane_saved_position);
  _cursor_in_left_pane = !_cursor_in_left_pane;
  const float h = _real_cursor_transform ? _real_cursor_transform->localPosition().y : 0.f;
  _SpecialCursorMovement(dir == DIRECTION::LEFT ? CURSOR_MOVE_OP::MOVE_TO_RT_MOST_OF_PANE
                                                : CURSOR_MOVE_OP::MOVE_TO_LT_MOST_OF_PANE);
  // Placed without text, only to measure the new height; the information text is drawn once the
  // final slot is known.
  _SetCursorPosition(false);
  const float now = _real_cursor_transform ? _real_cursor_transform->localPosition().y : 0.f;
  // Height difference in rows, positive for up. With h = 1, now = 2.5 and a spacing of 1.5, k is
  // -1 and the cursor moves down one row. At most one of the two loops runs.
  const int k = static_cast<int>(std::lround((h - now) / _dy_between_items));
  for (int i = 0; i < k; ++i) _SpecialCursorMovement(CURSOR_MOVE_OP::MOVE_UP_WITHOUT_WRAP);
  for (int i = 0; i < -k; ++i) _SpecialCursorMovement(CURSOR_MOVE_OP::MOVE_DOWN_WITHOUT_WRAP);
  _SpecialCursorMovement(CURSOR_MOVE_OP::OUT_OF_BOUNDS_CHECK);
  _SetCursorPosition(true);
}

void ItemGridLogic::_SpecialCursorMovement(CURSOR_MOVE_OP op) {
  const int w = _cursor_in_left_pane ? _L_PANE_ROW_WIDTH : _R_PANE_ROW_WIDTH;
  const int n = _cursor_in_left_pane ? _L_EFFECTIVE_ITEM_LIMIT : _R_EFFECTIVE_ITEM_LIMIT;
  int& c = _cursor_index;
  const int row = c / w;
  switch (op) {
    case CURSOR_MOVE_OP::MOVE_TO_LT_MOST_OF_PANE:
      c = w * row;
      break;
    case CURSOR_MOVE_OP::MOVE_TO_RT_MOST_OF_PANE:
      // May point beyond the last item in a short row, so OUT_OF_BOUNDS_CHECK has to follow.
      c = w * (row + 1) - 1;
      break;
    case CURSOR_MOVE_OP::MOVE_UP_WITHOUT_WRAP:
      if (c >= w) c -= w;
      break;
    case CURSOR_MOVE_OP::MOVE_DOWN_WITHOUT_WRAP:
      // With nothing directly below, the cursor goes to the last item: of 10 items at width 4,
      // index 6 leads to 9.
      c = c >= n - w ? n - 1 : c + w;
      break;
    case CURSOR_MOVE_OP::OUT_OF_BOUNDS_CHECK:
      if (c >= n) c = n - 1;
      break;
  }
}

void ItemGridLogic::_FindWheelIndexToHighlight() {
  ThingWheelLogic* wheel = QM2::thing_wheel;
  // The slot highlighted so far is set back to full strength first, since Update may have left it
  // dimmed in mid-pulse.
  if (wheel && _wheel_highlight_index >= 0) wheel->HighlightWheelSprite(_wheel_highlight_index, 1, false);
  _wheel_highlight_index = -1;
  SaveFile* save = QM2::save_file;
  if (!save) return;
  std::span<int> ids = save->FetchData(MT::Q12_WHEEL_IDS, true);
  std::span<int> dis = save->FetchData(MT::Q12_WHEEL_DIS, true);
  const int id = IdUnderCursor();
  // Id and slot index must both match, so another stack of the same item does not light up this
  // wheel slot.
  for (size_t w = 0; w < ids.size() && w < dis.size(); ++w)
    if (dis[w] == _cursor_index && ids[w] == id) _wheel_highlight_index = static_cast<int>(w);
}

void ItemGridLogic::Update() {
  if (!QM2::menu || !QM2::menu->is_active) return;
  if (StateFn) (this->*StateFn)();
  const float dt = eng::time().unscaledDeltaTime;
  _anim_timer += 2.5f * dt;
  // Subtracting one full period of the pulse leaves no jump in it.
  if (_anim_timer > 2.f) _anim_timer -= 2.f;
  const float p = Pulse();
  ThingWheelLogic* wheel = QM2::thing_wheel;
  if (wheel && _wheel_highlight_index >= 0)
    wheel->HighlightWheelSprite(_wheel_highlight_index, 0.6f * p + 0.4f, false);

  IControlAdapter* c = Control();
  if (c && wheel && TestMgr::bHandleMode && current_menu_type == MT::Q1_TOOLS_ITEMS) {
    if (std::abs(c->TOOL_AXIS_LR) > 0.2f || std::abs(c->TOOL_AXIS_UD) > 0.2f) {
      wheel->SetClickDown(true);
      const float deg = std::atan2(c->TOOL_AXIS_UD, c->TOOL_AXIS_LR) * 180.f / std::numbers::pi_v<float>;
      // Turns the stick angle into one of eight 45-degree sectors. The added 22.5 centres each
      // sector on its direction: 0 degrees gives 202.5 / 45 = 4.5, so 4. At 180 degrees the result
      // is 8, and % 8 makes it 0, the same as at -180.
      _calculateIndex = static_cast<int>(std::floor((deg + 180.f + 22.5f) / 45.f)) % 8;
      wheel->StickEquipOnWheelAniEvent(_calculateIndex);
    } else if (_calculateIndex != -999) {
      wheel->SetClickDown(false);
      wheel->StickEquipOnWheelEvent(IdUnderCursor(), _cursor_index, false, -1, _calculateIndex);
      _calculateIndex = -999;
    }
  }
  if (c) {
    if (c->MenuUp()) MoveCursor(DIRECTION::UP, true);
    if (c->MenuDown()) MoveCursor(DIRECTION::DOWN, true);
    if (c->MenuLeft()) MoveCursor(DIRECTION::LEFT, true);
    if (c->MenuRight()) MoveCursor(DIRECTION::RIGHT, true);
  }
  if (_in_swap_mode) {
    if (_cursor_in_left_pane != _preCursor_in_left_pane) return;
    // The pulse from 0 to 1 becomes a tilt from -8 to 8 degrees.
    const float angle = 16.f * p - 8.f;
    if (eng::SpriteRenderer* first = _PaneSprite(_preCursor_in_left_pane, _swap_index)) {
      first->transform().SetLocalEulerAngles({0, 0, angle});
      if (_swap_index < kNumberSprites && _cursor_in_left_pane && _number_sprites[_swap_index]) {
        eng::Transform& digit = _number_sprites[_swap_index]->transform();
        // The digit turns against the sprite and is set at a distance of 0.6 from its centre, at
        // an angle that follows the tilt. Its own depth is kept.
        digit.SetLocalEulerAngles({0, 0, -angle});
        const eng::Vec2 off = GL::M_AngleToVector2(270.f - angle, 0.6f);
        const eng::Vec3 base = first->transform().position();
        digit.SetPosition({base.x + off.x, base.y + off.y, digit.position().z});
      }
    }
  }
  // Repeated each frame because the pane may still be gliding and carries the slot along.
  if (!_swap_anim_in_progress && _real_cursor_transform)
    if (eng::SpriteRenderer* at = _PaneSprite(_cursor_in_left_pane, _cursor_index))
      _real_cursor_transform->SetPosition(at->transform().position());
  if (_shadow_cursor_transform && _real_cursor_transform) {
    // Halves the remaining distance every 0.02 seconds whatever the frame rate, because 50 * 0.02
    // = 1 and 0.5 to the power 1 is 0.5.
    const float f = 1.f - std::pow(0.5f, 50.f * dt);
    const eng::Vec3 from = _shadow_cursor_transform->position(), to = _real_cursor_transform->position();
    _shadow_cursor_transform->SetPosition(from + (to - from) * f);
  }
  // Covers a tenth of the remaining way per call, so the panes slow down as they near the targets
  // set by _SetCursorPosition.
  auto glide = [](eng::Transform* pane, eng::Vec3 ideal) {
    if (pane) pane->SetLocalPosition(pane->localPosition() + (ideal - pane->localPosition()) * 0.1f);
  };
  glide(_left_pane, _ideal_left_pane_pos);
  glide(_right_pane, _ideal_right_pane_pos);
  // Comes after the glide, so the rows are chosen for the pane positions of this frame.
  if (current_menu_type == MT::Q1_ALBUM) _ShowAlbumRowsInView();
}
