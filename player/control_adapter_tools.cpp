// Tool selection input: the gear-ring keys, the next/previous item steps, the wheel's closing test
// and the right stick's gear-ring timer.
#include <array>

#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "player/control_adapter.h"
#include "port/virtual_controller.h"
#include "ui/menu_logic.h"
#include "ui/thing_wheel_logic.h"

namespace {

// Tool axes (LR, UD) of the ring positions 1..8.
constexpr std::array<std::array<float, 2>, 9> kRingAxes{{
    {0, 0},
    {0, -1},
    {1, -1},
    {1, 0},
    {1, 1},
    {0, 1},
    {-1, 1},
    {-1, 0},
    {-1, -1},
}};

// The refusal sound of an empty wheel.
constexpr int kEmptyWheelSfx = 97;

}  // namespace

// Turns a ring position into tool axes: 2 gives LR 1 and UD -1. Other numbers leave the axes as
// they are. With record_new_leader the key also becomes the lead entry, and its number must then
// be a valid index of _NUM_TIMERS, because at() throws otherwise.
void ControlAdapter::_NumberPressed_ToolSet(int num_pressed, bool record_new_leader) {
  if (record_new_leader) {
    _INTENT_SET_TOOL_BY_NUM = true;
    _TOOL_SET_BY_NUMS_lead_entry = num_pressed;
    // The stamp is the moment of the press, so the largest stamp belongs to the key pressed last.
    _NUM_TIMERS.at(static_cast<size_t>(num_pressed)) = eng::Engine::Get().time().time;
  }
  if (num_pressed >= 1 && num_pressed <= 8) {
    TOOL_AXIS_LR = kRingAxes[static_cast<size_t>(num_pressed)][0];
    TOOL_AXIS_UD = kRingAxes[static_cast<size_t>(num_pressed)][1];
  }
}

// Returns true once the last stamped key is released. With 3 held and 5 pressed later, releasing 5
// makes it the lead for a moment, but the second loop finds 3 still stamped, makes 3 the lead and
// withdraws the commit. Releasing 3 then commits 3.
bool ControlAdapter::_PerformNumPadEquip() {
  bool commit = false;
  for (int n = 1; n <= 8; ++n) {
    if (_NUM_TIMERS[n] > 0.1f && !player->GetButton("GearRing" + std::to_string(n))) {
      _TOOL_SET_BY_NUMS_lead_entry = n;
      _NUM_TIMERS[n] = 0;
      commit = true;
    }
  }
  // Starts at the same threshold as the first loop, so stamps cleared to 0 are passed over.
  float latest = 0.1f;
  for (int n = 1; n <= 8; ++n) {
    if (_NUM_TIMERS[n] > latest) {
      _TOOL_SET_BY_NUMS_lead_entry = n;
      commit = false;
      latest = _NUM_TIMERS[n];
    }
  }
  return commit;
}

void ControlAdapter::_CycleNextItem(bool go_clockwise) {
  const float now = eng::Engine::Get().time().unscaledTime;
  if (now - _cycle_next_item_timer < 0.1f) return;
  // Set before the wheel is examined, so the refusal sound is held to one per 0.1 seconds as well.
  // Unscaled time keeps the limit independent of the time scale.
  _cycle_next_item_timer = now;

  SaveFile* save = QM2::save_file;
  bool any = false;
  if (save)
    for (int id : save->FetchData(MenuLogic_MENU_TYPE::Q12_WHEEL_IDS, false)) any = any || id > 0;
  // A missing save also leaves any false, so save can be used without a check below this block.
  if (!any) {
    if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(kEmptyWheelSfx, 1, 1, 2);
    return;
  }
  const auto ids = save->FetchData(MenuLogic_MENU_TYPE::Q12_WHEEL_IDS, false);
  const auto dis = save->FetchData(MenuLogic_MENU_TYPE::Q12_WHEEL_DIS, false);
  // Starting point of the search when the tool on the HUD is not found on the wheel.
  int start = 2;
  for (size_t w = 0; w < ids.size() && w < dis.size(); ++w) {
    if (ids[w] == save->tool_hud_ID && dis[w] == save->tool_hud_DI) {
      start = static_cast<int>(w);
      break;
    }
  }
  _LoopOnceAndEquipToToolHud(start, go_clockwise);
}

void ControlAdapter::_LoopOnceAndEquipToToolHud(int start_index, bool go_clockwise) {
  SaveFile* save = QM2::save_file;
  if (!save) return;
  const auto ids = save->FetchData(MenuLogic_MENU_TYPE::Q12_WHEEL_IDS, false);
  const auto dis = save->FetchData(MenuLogic_MENU_TYPE::Q12_WHEEL_DIS, false);
  constexpr int kSlots = SaveFile::kWheelSlots;
  for (int step = 1; step <= kSlots; ++step) {
    // The second modulo keeps the index from going negative: with 8 slots, one step back from 0
    // gives (-1 + 8) % 8 = 7. The last step lands on the start slot again, so a lone item is still
    // found.
    const int slot = ((start_index + (go_clockwise ? step : -step)) % kSlots + kSlots) % kSlots;
    if (ids[slot] <= 0) continue;
    if (ThingWheelLogic* wheel = QM2::thing_wheel) {
      wheel->HandleEquipOnToolHudEvent(false, ids[slot], dis[slot], false, -1);
      wheel->ShowRingForNextPrevCommand(slot);
    }
    return;
  }
}

// Held buttons count as well as fresh presses, so a button already down closes the wheel.
bool ControlAdapter::ShouldCloseWheel() const {
  return WHEEL_PRESSED || ATTACK_PRESSED || ATTACK_HELD || JUMP_PRESSED || JUMP_HELD || TOOL_PRESSED ||
         TOOL_HELD || ALT_TOOL_PRESSED || ALT_TOOL_HELD || SPRINT_PRESSED || SPRINT_HELD || GRAB_PRESSED ||
         GRAB_HELD || CROUCH_PRESSED || CROUCH_HELD;
}

// ---------------------------------------------------------------------------------------------
// The right stick's gear-ring timer

void ControlAdapter::StartGearRingTimer() {
  if (QM2::menu && QM2::menu->is_active) {
    showUpGearRing = true;
    return;
  }
  if (_gear_ring_running) return;
  // Must be set before the routine starts, because its first segment may already clear the flag.
  _gear_ring_running = true;
  const uint64_t id = StartRoutine(CountUpGearRingTimer());
  if (_gear_ring_running) _gear_ring_routine = id;  // not already over in its first segment
}

// Waits 32 frames, one before the loop and 31 inside it, then moves the right stick's initial
// position. If the wheel is already visible, it does so at once.
eng::Routine ControlAdapter::CountUpGearRingTimer() {
  if (QM2::thing_wheel && QM2::thing_wheel->IsVisible()) {
    if (vc) vc->RelocateStickInitialPosition(Stick::Right);
    _gear_ring_running = false;
    co_return;
  }
  int counter = 1;
  co_await eng::NextFrame{};
  while (counter < 32) {
    ++counter;
    co_await eng::NextFrame{};
  }
  if (vc) vc->RelocateStickInitialPosition(Stick::Right);
  _gear_ring_running = false;
  _gear_ring_routine = 0;
}

// Ends the count without moving the stick's initial position, and clears both fields so that a new
// timer can start.
void ControlAdapter::BreakGearRingTimer() {
  if (_gear_ring_running && _gear_ring_routine != 0) StopRoutine(_gear_ring_routine);
  _gear_ring_routine = 0;
  _gear_ring_running = false;
}
