// The hero's answers: status and number queries, handles to its parts, the last note of a song,
// and the abilities and accessibility options read back from the save model.
#include <stdexcept>

#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "physics_combat/hurtbox.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/liftable_mover.h"
#include "physics_combat/mover2.h"
#include "player/vizu_interacter.h"
#include "player/vizu_logic_one.h"
#include "port/manager/test_mgr.h"
#include "town/fish_lure_logic.h"

namespace {

// Marked noreturn so that the queries can end in this call without a return value of their own.
[[noreturn]] void Unimplemented() { throw std::runtime_error("Unimplemented Vizu Query for VizuLogicOne!"); }

// The status slots that grant an ability, the item id each must hold, and the flag it sets.
struct AbilitySlot {
  // Index into the status inventory handed to EnableAbilitiesBasedOnInv.
  size_t slot;
  int item_id;
  // A pointer to member, so one loop can set a different flag for each row.
  bool VizuLogicOne::*flag;  // none: the spawn hub's luck multiplier
};
// An item counts only in its own slot: item 15 in slot 6 grants the headbutt, while the same item
// in slot 7 grants nothing.
constexpr AbilitySlot kAbilitySlots[] = {
    {6, 15, &VizuLogicOne::DEBUG_CAN_HEADBUTT},      {7, 16, &VizuLogicOne::DEBUG_CAN_SPEED_CHARGE},
    {8, 17, &VizuLogicOne::DEBUG_CAN_ENERGY_SPEAR},  {9, 18, &VizuLogicOne::DEBUG_CAN_ULT_DEFEND},
    {10, 19, &VizuLogicOne::DEBUG_CAN_STORE_CHARGE}, {11, 20, &VizuLogicOne::DEBUG_CAN_HARPY_WHIRL},
    {31, 14, &VizuLogicOne::DEBUG_CAN_SWIM},         {32, 34, &VizuLogicOne::DEBUG_CAN_HOVER},
    {33, 25, &VizuLogicOne::DEBUG_CAN_COOK_BETTER},  {34, 26, nullptr},
    {35, 27, &VizuLogicOne::DEBUG_HAS_BLOOD_RING},
};

// The accessibility flags and the save model's booleans they are read from, in reading order.
struct AccessBool {
  bool VizuLogicOne::*flag;
  // Looked up by text in the save model, so the spelling has to match there; the compiler cannot
  // check it.
  const char* save_bool;
};
// Flag and saved name often differ, as with ACCESS_COMBO_GUARD and "ACCESS_IFRAMES", so neither
// can be derived from the other.
constexpr AccessBool kAccessBools[] = {
    {&VizuLogicOne::ACCESS_ATK_STAMINA, "ACCESS_ATTACKING"},
    {&VizuLogicOne::ACCESS_ENERGY_DELAY, "ACCESS_ENERGY"},
    {&VizuLogicOne::ACCESS_INSTANT_EAT, "ACCESS_EATING"},
    {&VizuLogicOne::ACCESS_COOKING_HALF, "ACCESS_COOKING"},
    {&VizuLogicOne::ACCESS_FISHING_NORM, "ACCESS_FISHING"},
    {&VizuLogicOne::ACCESS_COMBO_GUARD, "ACCESS_IFRAMES"},
    {&VizuLogicOne::ACCESS_BUBBLE_TILT, "ACCESS_BUBBLE"},
    {&VizuLogicOne::ACCESS_SCREEN_SHAKE, "ACCESS_SHAKE"},
    {&VizuLogicOne::ACCESS_MSG_SKIP, "ACCESS_MSG_SKIP"},
    {&VizuLogicOne::ACCESS_NO_DMG_DEGRADE, "ACCESS_DMG_DGE"},
    {&VizuLogicOne::ACCESS_TYPE_B_CHARGE, "ACCESS_TYPE_B"},
};

}  // namespace

// Most state questions compare the running routine and not the state number, so states that share
// a routine give the same answer. HURT and UNCOMBOED_SPATOUT both run _STATE_Hurt, for example,
// and both answer yes to IN_PAIN. Giving a state another routine therefore changes these answers
// too.
bool VizuLogicOne::QueryStatus(VIZU_QUERY_STATUS query) {
  using Q = VIZU_QUERY_STATUS;
  // Without the interacter the health and stamina questions all answer false: the hero is then
  // neither alive nor out of stamina.
  const VizuStats* stats = QM2::vizu_interacter ? &QM2::vizu_interacter->stats : nullptr;
  auto is = [this](StateRoutine r) { return _RoutineIs(r); };
  switch (query) {
    case Q::ON_GROUND:
      return _mover2 && _mover2->collision_info.below;
    case Q::IS_COOKING:
      return is(&VizuLogicOne::_STATE_Cooking) || is(&VizuLogicOne::_STATE_CookingRecovery);
    case Q::IS_EATING:
      return is(&VizuLogicOne::_STATE_EatOrDrink);
    case Q::IS_SLEEPING:
      // SLEEPING starts with the counter at 0 and the two light sleeps set it to 2 on entry. With
      // another count the routine still runs, but the hero no longer counts as asleep.
      return is(&VizuLogicOne::_STATE_Sleeping) && (_misc_count == 0 || _misc_count == 2);
    case Q::IN_PAIN:
      return is(&VizuLogicOne::_STATE_Hurt);
    case Q::IS_TIED_UP:
      return is(&VizuLogicOne::_STATE_TiedUp);
    case Q::IS_COMBO_DEVOURED:
      return is(&VizuLogicOne::_STATE_ComboedDevoured);
    case Q::IN_WATER:
      return _InWaterState();
    case Q::IS_ALIVE:
      return stats && stats->hp > 0;
    case Q::IS_FISHING:
      return is(&VizuLogicOne::_STATE_FishRodCast) || is(&VizuLogicOne::_STATE_FishRodCharge) ||
             is(&VizuLogicOne::_STATE_FishRodReeling) || is(&VizuLogicOne::_STATE_FishCatching);
    case Q::IS_FISHING_FIGHTING:
      return is(&VizuLogicOne::_STATE_FishRodReeling);
    case Q::IS_PLAYING_OCARINA:
      return is(&VizuLogicOne::_STATE_OcarinaPlaying);
    case Q::IS_CARRYING_LIFTABLE:
      // The enabled test is needed because _STATE_Hovering serves hovering with and without a
      // load. The routine test in turn leaves out grabbing, lifting and setting down, when the
      // link may exist already.
      return _liftable_mover && _liftable_mover->enabled() &&
             (is(&VizuLogicOne::_STATE_Carrying) || is(&VizuLogicOne::_STATE_InAirCarry) ||
              is(&VizuLogicOne::_STATE_Hovering));
    case Q::LURE_IS_FREE:
      return _fish_lure_logic && _fish_lure_logic->LureIsFree();
    case Q::OUT_OF_STAMINA:
      return stats && stats->stamina <= 0.f;
    case Q::NEARLY_OUT_OF_STAMINA:
      // Includes the empty case: at 0 stamina this and OUT_OF_STAMINA are both true.
      return stats && stats->stamina <= 30.f;
    case Q::STANDING_ON_OWP:
      return _mover2 && _mover2->PerformLedgeDrop(0.1f, true);
    case Q::CAN_SHOW_INTERACT_SIGNS:
      return (is(&VizuLogicOne::_STATE_Default) &&
              !(_mover2 && _mover2->collision_info.standing_on_liftable)) ||
             is(&VizuLogicOne::_STATE_MapWalking);
    case Q::IN_MAP_MODE:
      return is(&VizuLogicOne::_STATE_MapWalking);
    case Q::IS_GOD_MODE:
      return _DEBUG_IS_INVINCIBLE;
    case Q::ACCESS_INSTANT_EAT:
      return ACCESS_INSTANT_EAT;
    case Q::ACCESS_ATTACK_STAMINA:
      return ACCESS_ATK_STAMINA;
    case Q::ACCESS_ENERGY:
      return ACCESS_ENERGY_DELAY;
    case Q::ACCESS_COOKING_HALF:
      return ACCESS_COOKING_HALF;
    case Q::ACCESS_HEGEMONY:
      // Comes from a static of TestMgr and not from the flags that EnableAbilitiesBasedOnInv
      // fills.
      return TestMgr::bHegemony;
    case Q::ACCESS_FISHING_NORM:
      return ACCESS_FISHING_NORM;
    case Q::ACCESS_COMBO_GUARD:
      return ACCESS_COMBO_GUARD;
    case Q::ACCESS_BUBBLE_TILT:
      return ACCESS_BUBBLE_TILT;
    case Q::ACCESS_SCREEN_SHAKE:
      return ACCESS_SCREEN_SHAKE;
    case Q::ACCESS_MESSAGE:
      return ACCESS_MSG_SKIP;
    case Q::ACCESS_NO_DMG_DEGRADE:
      return ACCESS_NO_DMG_DEGRADE;
    case Q::ACCESS_TYPE_B_CHARGE:
      return ACCESS_TYPE_B_CHARGE;
  }
  // Reached only by a value without a case. The switch has no default, which lets a compiler warn
  // when a new query is left out.
  Unimplemented();
}

float VizuLogicOne::QueryFloat(VIZU_QUERY_FLOAT query) {
  switch (query) {
    case VIZU_QUERY_FLOAT::STANDING_HEIGHT:
      return 1.4375f;
    case VIZU_QUERY_FLOAT::VX:
      return velocity.x;
    case VIZU_QUERY_FLOAT::VY:
      return velocity.y;
    default:
      Unimplemented();  // SMALL_STANDING_HEIGHT too
  }
}

// A blank means there is no usable note: the flute is in play, the last note is older than
// expiration_time, or the song is empty. An age exactly equal to expiration_time still counts.
char VizuLogicOne::GetLastZozezozozNote(float expiration_time) {
  if (playingFlute) return ' ';
  if (eng::time().time - _time_of_last_note > expiration_time) return ' ';
  if (_curr_song.empty()) return ' ';
  // The query also shortens the stored song to its last note: "ABC" becomes "C", and the earlier
  // notes are gone for later readers.
  if (_curr_song.size() > 1) _curr_song = _curr_song.substr(_curr_song.size() - 1);
  return _curr_song[0];
}

// Rewrites every ability in the table on each call, so taking an item out of its slot switches the
// ability off again.
void VizuLogicOne::EnableAbilitiesBasedOnInv(std::span<const int> status_inv) {
  for (const AbilitySlot& a : kAbilitySlots) {
    // A slot beyond the end of the inventory counts as empty. With six entries (indices 0 to 5)
    // each ability is cleared and the luck multiplier returns to 1.
    const bool held = a.slot < status_inv.size() && status_inv[a.slot] == a.item_id;
    if (a.flag)
      this->*a.flag = held;
    else
      ItemGenerator::luck_multiplier = held ? 0.825f : 1.f;
  }
  // Without a save model the accessibility flags keep their present values; the abilities above
  // are set either way.
  if (SaveFile* sf = QM2::save_file)
    for (const AccessBool& b : kAccessBools) this->*b.flag = sf->GetBoolByName(b.save_bool);
}

eng::Object* VizuLogicOne::GetVizuObject(VIZU_OBJ_REQ vizu_object_request) {
  switch (vizu_object_request) {
    case VIZU_OBJ_REQ::GAME_OBJ:
      return object();
    case VIZU_OBJ_REQ::HURTBOX_GAME_OBJ: {
      // Falls back to a search among the hero's children while the handle is unset; the result is
      // not stored.
      Hurtbox* h = _hurtbox ? _hurtbox : object()->GetComponentInChildren<Hurtbox>(true);
      return h ? h->object() : nullptr;
    }
    case VIZU_OBJ_REQ::ITEM_SPRITE:
      return _item_sprite ? _item_sprite->object() : nullptr;
    case VIZU_OBJ_REQ::Q1_JAVELIN_TOOL:
      // Steps before returning and wraps around: with three javelins and the index at 0,
      // successive calls give 1, 2, 0. The size is the divisor, so the list must hold at least
      // one.
      _my_javelin_index = (_my_javelin_index + 1) % static_cast<int>(_my_javelins.size());
      return _my_javelins[_my_javelin_index];
  }
  return nullptr;
}

float VizuLogicOne::GetLiftPower() {
  return QM2::vizu_interacter ? QM2::vizu_interacter->stats.lift_power : 0.f;
}
