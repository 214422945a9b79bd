// The tool wheel's play-time step, its cursor diamond and its menu transitions.
#include <cmath>
#include <numbers>

#include "core/i_control_adapter.h"
#include "core/i_vizu_script.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "port/mini_map.h"
#include "port/test_mgr.h"
#include "port/wheel_sprite_logic.h"
#include "script/director_logic.h"
#include "ui/hud/hud_parts.h"
#include "ui/thing_wheel_logic.h"

namespace {

constexpr float kCloseTime = 0.2f;  // the last seconds in which the wheel shrinks
constexpr float kStickDeflection = 0.2f;
const eng::Color kDiamondFlash{0x52 / 255.f, 0x9c / 255.f, 0xf2 / 255.f, 1.f};

bool ValidSlot(int slot) { return slot >= 0 && slot < SaveFile::kWheelSlots; }

bool Query(VIZU_QUERY_STATUS q) { return QM2::vizu_script && QM2::vizu_script->QueryStatus(q); }

}  // namespace

bool ThingWheelLogic::_PauseMenuOpen() const { return hud::PauseMenuOpen(); }

// Turns a stick direction into a slot number from 0 to 7. The added 22.5 degrees centre each
// sector on its slot: (-1, 0) is 180 degrees, 402.5 - 20 = 382.5, divided by 45 and floored is 8,
// which wraps to slot 0 on the left. An ud of -1 gives 2, the top slot. A centred stick gives 4
// and not "none", so callers that care must check the deflection first.
int ThingWheelLogic::StickSector(float lr, float ud) {
  const float deg = std::atan2(ud, lr) * 180.f / std::numbers::pi_v<float>;
  const int sector = static_cast<int>(std::floor((deg + 180.f + 22.5f) / 45.f));
  return ((sector % 8) + 8) % 8;
}

void ThingWheelLogic::Update() {
  // The menu places and moves the wheel itself through the MenuTransition methods, so the whole
  // step stops here, timer included.
  if (_PauseMenuOpen()) return;
  DirectorLogic* director = QM2::director;
  const bool options_pause = QM2::game_paused && director && director->_is_SELECT_PAUSE;
  const bool map_open = mini_map && (mini_map->isMinimapActive() || mini_map->isWorldmapActive);
  if (options_pause || map_open || Query(VIZU_QUERY_STATUS::IN_MAP_MODE)) {
    if (IsVisible()) {
      // Clearing the timer as well as the scale keeps the wheel from coming back with its leftover
      // time once the map or pause closes.
      _active_time = 0.f;
      _transform->SetLocalScale({0, 0, 0});
      _preSelectIndex = -1;
    }
    return;
  }
  // The timer alone decides the wheel's size further down. Input only sets how much time is left,
  // so a wheel without a director or controls still shrinks away.
  _active_time -= eng::time().deltaTime;

  IControlAdapter* c = director ? director->control : nullptr;
  if (c) {
    const bool may_open =
        !director->is_directing && !Query(VIZU_QUERY_STATUS::IS_COOKING) && director->player_can_pause;
    const bool stick_click = c->RIGHT_STICK_CLICK || c->showUpGearRing;
    // Once the wheel is closing, the buttons are ignored until it has vanished and the flag is
    // cleared below.
    if (!bClosingState) {
      // Closing is tested before opening, so on a visible wheel an input that meets both
      // conditions closes it.
      if (IsVisible() && c->ShouldCloseWheel()) {
        _active_time = kCloseTime;
      } else if (c->WHEEL_PRESSED && may_open) {
        _active_time = 10.5f;
      } else if (stick_click && may_open && !Query(VIZU_QUERY_STATUS::IS_FISHING_FIGHTING)) {
        // The click is only noted here. The equip happens below in the branch that shows the wheel
        // at full size, which the 0.5 s set next leads to in this same step.
        if (c->RIGHT_STICK_CLICK) _intent_to_tool_hud_equip = true;
        _active_time = 0.5f;
      } else if (TestMgr::bHandleMode) {
        Animate_Diamond(true, false);
        bClosingState = true;
      }
    }
    if (TestMgr::bHandleMode) {
      if (std::fabs(c->TOOL_AXIS_LR) > kStickDeflection || std::fabs(c->TOOL_AXIS_UD) > kStickDeflection) {
        _DetectRightStickAndWriteToIndex(true);
        // Prevents repeated equips while the stick rests on one slot. Say both markers are 3 and
        // the stick moves to 4: the selection becomes 4, differs from _preSelectIndex and is
        // equipped, and JuiceTweenDiamond sets _ANIMATE_stick_index to 4. The next step finds the
        // markers unequal, sets both to 4 and clears the selection. From then on 4 equals 4 and
        // nothing is equipped again.
        if (ValidSlot(_right_stick_index) && _right_stick_index != _preSelectIndex && QM2::save_file) {
          // Set before the equip call so that its sound stays silent; the sound plays on release
          // instead.
          _clickDown = true;
          const int slot = _right_stick_index;
          HandleEquipOnToolHudEvent(false, QM2::save_file->_wheel_IDs[slot], QM2::save_file->_wheel_DIs[slot],
                                    false, slot);
          Animate_Diamond(false, true);
          JuiceTweenDiamond(true);
          bClosingState = true;
          _active_time = 10.f;
          canCloseWheel = true;
        }
      } else {
        // Lets the release act once per pick. Without the flag a resting stick would set the timer
        // back to kCloseTime on each step and the wheel would never finish shrinking.
        if (canCloseWheel) {
          _active_time = kCloseTime;
          if (QM2::services.sound) QM2::services.sound->PlayGlobalCommonSfx(128, 1.f, 1.f, 2);
          canCloseWheel = false;
        }
        _clickDown = false;
      }
    }
  }

  // With both markers equal, the first direction after the wheel opens is written as the selection
  // at once.
  if (!IsVisible()) _preSelectIndex = _ANIMATE_stick_index = -1;
  Animate_Diamond(_right_stick_index < 0, true);
  // Brings the wheel back to the centre after a menu transition has left it off to the side.
  if (_transform->localPosition().x != 0.f) _transform->SetLocalPosition({0.f, 0.f, 10.f});

  const float t = _active_time;
  if (t <= 0.f) {
    if (IsVisible()) {
      bClosingState = false;
      _transform->SetLocalScale({0, 0, 0});
    }
  } else if (t <= kCloseTime) {
    // The size follows the time left, so 0.1 s gives half of GAMEPLAY_SCALE.
    const float s = t / kCloseTime * GAMEPLAY_SCALE;
    _transform->SetLocalScale({s, s, s});
  } else {
    _transform->SetLocalScale({GAMEPLAY_SCALE, GAMEPLAY_SCALE, GAMEPLAY_SCALE});
    if (_intent_to_tool_hud_equip) {
      _intent_to_tool_hud_equip = false;
      _DetectRightStickAndWriteToIndex(true);
      // The selection was written just above, so the equip reads its id and data index from that
      // slot and the -1 arguments go unused.
      HandleEquipOnToolHudEvent(true, -1, -1, true, -1);
      JuiceTweenDiamond(true);
    }
  }
}

// ---- the cursor ----

void ThingWheelLogic::_DetectRightStickAndWriteToIndex(bool set_stick_index) {
  if (!QM2::director || !QM2::director->control) return;
  const IControlAdapter& c = *QM2::director->control;
  const int sector = StickSector(c.TOOL_AXIS_LR, c.TOOL_AXIS_UD);
  // With false only the two markers move and the selection is kept. With true the sector becomes
  // the selection if the markers agree; otherwise they are brought into line and the selection is
  // empty until a later call.
  if (!set_stick_index) {
    _preSelectIndex = _ANIMATE_stick_index = sector;
  } else if (_preSelectIndex == _ANIMATE_stick_index) {
    _right_stick_index = sector;
  } else {
    _preSelectIndex = _ANIMATE_stick_index = sector;
    _right_stick_index = -1;
  }
}

void ThingWheelLogic::Animate_Diamond(bool default_towards_center, bool expand_at_edges) {
  if (!_diamond_transform) return;
  eng::Vec3 target{};
  if (!default_towards_center) {
    if (!ValidSlot(_right_stick_index)) return;
    target = _SlotPosition(_right_stick_index);
  }
  eng::Vec3 p = _diamond_transform->localPosition();
  // On arrival the selection is given up: -999 is not a valid slot, so the next Update sends the
  // diamond back to the centre. Code that needs the slot must read it before this call.
  if (!default_towards_center && (target - p).xy().Length() < 0.2f) _right_stick_index = -999;
  // Makes the speed independent of the frame rate: 0.02 s covers 35% of the way and 0.04 s covers
  // 57.75%, the same as two short steps. Unscaled time keeps the diamond moving while the game is
  // paused.
  const float f = 1.f - std::pow(0.65f, eng::time().unscaledDeltaTime * 50.f);
  p = p + (target - p) * f;
  _diamond_transform->SetLocalPosition(p);
  float s = 1.2f;
  if (expand_at_edges) {
    const float now = _diamond_transform->localScale().x;
    // Eases towards 1.1 when the diamond is more than 1.1 from the centre and towards 0.5 when it
    // is nearer, by 10% per call.
    s = now + ((p.xy().Length() > 1.1f ? 1.1f : 0.5f) - now) * 0.1f;
  }
  _diamond_transform->SetLocalScale({s, s, 1.f});
}

void ThingWheelLogic::JuiceTweenDiamond(bool tween_item_sprite) {
  if (QM2::juicer && _diamond_sprite) {
    QM2::juicer->J_TimeFree_ColorLerp(_diamond_sprite, false, kDiamondFlash, eng::Color::White(), 0.25f, 0.f,
                                      eng::Ease::InQuad, nullptr);
    QM2::juicer->J_RotateTween(_diamond_transform, 90.f, {}, 0.125f, eng::Ease::InQuad, nullptr, false);
  }
  if (!tween_item_sprite) return;
  // More than a note for the wobble: _DetectRightStickAndWriteToIndex compares this marker with
  // _preSelectIndex to notice that a pick has just been made.
  _ANIMATE_stick_index = _right_stick_index;
  if (ValidSlot(_ANIMATE_stick_index))
    _Wobble(&wheelSpriteLogics[_ANIMATE_stick_index]->transform(), {1, 1, 1}, 0.25f, 2);
}

void ThingWheelLogic::MoveDiamondFromMenu(bool right_stick_active, bool set_stick_index) {
  if (right_stick_active) {
    _DetectRightStickAndWriteToIndex(set_stick_index);
    Animate_Diamond(false, true);
  } else {
    Animate_Diamond(true, true);
  }
}

void ThingWheelLogic::MoveDiamondFromMenuDrag(WheelSpriteLogic* dragCatch, bool set_stick_index) {
  if (!dragCatch) return;
  // The diamond aims at _right_stick_index, so with false the marker changes but the diamond keeps
  // its earlier target.
  if (set_stick_index)
    _right_stick_index = dragCatch->index;
  else
    _ANIMATE_stick_index = dragCatch->index;
  Animate_Diamond(false, true);
}

// ---- showing ----

void ThingWheelLogic::ShowRingForNextPrevCommand(int thing_index) {
  ring_shown_for = thing_index;
  if (ValidSlot(thing_index) && QM2::juicer) {
    QM2::juicer->J_RotateTween(&wheelSpriteLogics[thing_index]->transform(), 360.f, {}, 0.25f,
                               eng::Ease::OutCirc, nullptr, true);
    if (_wheel_sprites[thing_index])
      QM2::juicer->J_ColorLerp(_wheel_sprites[thing_index], false, eng::Color::Black(), eng::Color::White(),
                               0.25f, 0.f, eng::Ease::InQuad, nullptr, false, 0.f);
  }
  // Set even when the index is not a slot, so the wheel still shows: 0.8 s at full size, then the
  // shrink.
  _active_time = 1.f;
}

void ThingWheelLogic::MenuTransitionIn(float transition_time) {
  // With no time left, the first Update after the menu closes hides the wheel, which stays at
  // MENU_SCALE until then.
  _active_time = 0.f;
  _transform->SetLocalScale({MENU_SCALE, MENU_SCALE, 1.f});
  _transform->SetLocalPosition({30.f, 2.5f, 10.f});
  for (int w = 0; w < SaveFile::kWheelSlots; ++w) {
    wheelSpriteLogics[w]->transform().SetLocalScale({1, 1, 1});
    if (_wheel_sprites[w]) _wheel_sprites[w]->SetColor(eng::Color::White());
  }
  eng::Tweens& tw = eng::engine().tweens();
  // Both transitions share this handle, so opening and closing in quick succession leaves one
  // tween in charge of the position. The move in also waits for its own length: with 0.25 s it
  // starts at 0.25 s and ends at 0.5 s.
  tw.Cancel(_menu_move_tween);
  _menu_move_tween = tw.MoveLocal(object(), _WHEEL_TRANS_IN_POS, transition_time)
                         .SetDelay(transition_time)
                         .SetEase(eng::Ease::OutQuad)
                         .SetUnscaled(true);
}

void ThingWheelLogic::MenuTransitionOut(float transition_time) {
  eng::Tweens& tw = eng::engine().tweens();
  tw.Cancel(_menu_move_tween);
  _menu_move_tween = tw.MoveLocal(object(), _WHEEL_TRANS_OUT_POS, transition_time)
                         .SetEase(eng::Ease::InQuad)
                         .SetUnscaled(true);
}
