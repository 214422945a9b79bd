// Item actions of the tool wheel: the one door through which the hero uses the thing in the tool
// slot. The wheel hands over the action of the button pressed; here it is checked against the
// current state and stamina, paid for and turned into the tool's state.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/sprite_lib.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"
#include "player/control_adapter.h"
#include "player/vizu_interacter.h"
#include "player/vizu_logic_one.h"
#include "ui/stamina_hud_logic.h"

namespace {

float Now() { return eng::time().time; }

// The grey of a refused action or a failed stamina test.
constexpr eng::Color kRefuseGrey = GL::C_HexToColor("b7b6b6", 255);

}  // namespace

// Tests which state routine is running and answers with one group bit, which TIDAL_PerformAction
// matches against the masks of the table rows. A state outside the five, such as aiming or eating,
// gives 0, so then only rows marked TOOL_GROUP_ANY can run.
int VizuLogicOne::_ToolStateGroup() const {
  if (_RoutineIs(&VizuLogicOne::_STATE_Default)) return TOOL_GROUP_GROUND;
  if (_RoutineIs(&VizuLogicOne::_STATE_InAir)) return TOOL_GROUP_AIR;
  if (_RoutineIs(&VizuLogicOne::_STATE_Sprinting)) return TOOL_GROUP_SPRINT;
  if (_RoutineIs(&VizuLogicOne::_STATE_Hovering)) return TOOL_GROUP_HOVER;
  if (_RoutineIs(&VizuLogicOne::_STATE_Leap)) return TOOL_GROUP_LEAP;
  return 0;
}

void VizuLogicOne::_GreyFlash() {
  // White to grey and back twice within 0.5 s.
  if (QM2::juicer)
    QM2::juicer->J_ColorLerp(_sprite, true, eng::Color::White(), kRefuseGrey, 0.125f, 0.f, eng::Ease::Linear,
                             nullptr, true, 2.f);
}

// Answers a refused press with the flash and a sound only; the hero's state stays as it was, so
// callers return right after it.
void VizuLogicOne::_RefuseToolAction() {
  _GreyFlash();
  if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(115, 1.f, 1.f, 2);
}

// Callers flip their mode flag first, so the symbol tells the mode now in force. The stacking
// offset is restarted each time, so quick toggling does not push the symbols higher and higher.
void VizuLogicOne::_ShowShotMode(bool spread_symbol, float pitch) {
  if (QM2::vizu_interacter) {
    DamageNumberLogic* shown = QM2::vizu_interacter->DisplaySymbolAboveHead(
        spread_symbol ? DamageNumberLogic::SYMBOL::SHOT_MODE_SPREAD
                      : DamageNumberLogic::SYMBOL::SHOT_MODE_STRAIGHT,
        DamageNumberLogic::DISPLAY_STYLE::HOVER, true);
    if (shown) shown->MOD_SetNewVelocity({0.f, 1.f, 0.f})->MOD_AddDuration(-0.25f)->MOD_SetGoalScaleSize(1.f);
  }
  if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(159, 1.f, pitch, 1);
}

// One row per action and set of states. An action may have several rows, as CROSSBOW has for the
// ground and for air or leap; their masks must not overlap, because the lookup stops at the first
// match. The table is built once on first use and its functions capture nothing, so the hero and
// the use arrive as arguments.
const VizuLogicOne::ToolActionTable& VizuLogicOne::ToolActions() {
  using V = VizuLogicOne;
  constexpr int kGround = TOOL_GROUP_GROUND, kAir = TOOL_GROUP_AIR, kSprint = TOOL_GROUP_SPRINT,
                kHover = TOOL_GROUP_HOVER, kLeap = TOOL_GROUP_LEAP, kAny = TOOL_GROUP_ANY;
  static const ToolActionTable table{
      {"CANCEL", kAny, [](V&, const ToolUse&) {}},
      {"SLING_SHOT", kGround,
       [](V& v, const ToolUse& use) {
         // The colours change before the stamina test, so a tired hero still takes the slingshot's
         // palette; he then skips aiming and goes straight to the just-fired state.
         v.ChangePaletteAndStats(VIZU_PALETTE_GROUP::SLINGSHOT, use.item_tool_id == 28 ? 1 : 0, false);
         v._GoToState(
             v._EnoughStamina(true) ? VIZU_STATE::SLINGSHOT_AIMING : VIZU_STATE::SLINGSHOT_JUST_FIRED, 0.f);
       }},
      {"SLING_LOCK", kAny,
       [](V& v, const ToolUse& use) {
         // Aiming belongs to none of the state groups, so the row is open to every state and the
         // real condition is tested here.
         if (v._curr_state_enum != VIZU_STATE::SLINGSHOT_AIMING) return;
         // A toggle: a moving reticule stops, a stopped one starts again at 2.4 for tool 28 and at
         // 1.8 for any other.
         v._sling_reticule_speed =
             v._sling_reticule_speed != 0.f ? 0.f : (use.item_tool_id == 28 ? 2.4f : 1.8f);
         if (QM2::juicer && v._aim_reticule_trans)
           QM2::juicer->J_ScaleSineWobble(v._aim_reticule_trans, 0.25f, 0.25f, 2, eng::Ease::Linear, nullptr,
                                          0.f);
         if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(2, 1.f, 1.f, 2);
       }},
      {"CROSSBOW", kGround,
       [](V& v, const ToolUse&) {
         if (v._EnoughStamina(true)) v._GoToState(VIZU_STATE::CROSSBOW_AIMING, 0.f);
       }},
      {"CROSSBOW", kAir | kLeap,
       [](V& v, const ToolUse&) {
         if (!v._EnoughStamina(true)) return;
         // Off the ground there is no aiming phase, so the angle comes from the facing: 0 when the
         // x scale is positive, 180 when mirrored. It must be set before the bolt is shot.
         v._crossbolt_angle = v.transform().localScale().x > 0 ? 0.f : 180.f;
         // An even chance picks the side anew for each shot made off the ground.
         v._split_left = eng::engine().random().Value() < 0.5f;
         v._ShootCrossBolt();
         v._GoToState(VIZU_STATE::CROSSBOW_JUST_FIRED, 0.f);
       }},
      {"CROSSBOW_CANCEL", kAny,
       [](V& v, const ToolUse&) {
         if (v._curr_state_enum != VIZU_STATE::CROSSBOW_AIMING) return;
         v._MoveCancelations(true, true);
         const float aim = v._crossbolt_angle;
         // The hero keeps facing the way he aimed: 45 degrees leaves him unmirrored, 120 mirrors
         // him, and straight up or down (90 or -90) counts as unmirrored.
         v.transform().SetLocalScale(aim >= -90.f && aim <= 90.f ? eng::Vec3(1, 1, 1) : GL::flipped_x);
         v._GoToState(VIZU_STATE::DEFAULT, 0.f);
       }},
      {"CROSSBOW_SPLIT", kAny,
       [](V& v, const ToolUse&) {
         v._spread_bolts = !v._spread_bolts;
         // Spread sounds lower (0.8) and straight higher (1.2), the same pairing as KOBOLD_SWITCH.
         v._ShowShotMode(v._spread_bolts, v._spread_bolts ? 0.8f : 1.2f);
       }},
      {"JAVELIN_THROW", kGround | kAir | kSprint | kHover,
       [](V& v, const ToolUse&) { v._JavelinAction(false); }},
      {"JAVELIN_THROW", kLeap, [](V& v, const ToolUse&) { v._JavelinAction(true); }},
      {"JAVELIN_DETONATE", kAny, [](V& v, const ToolUse&) { v._DetonateJavelins(); }},
      {"KOBOLD_BLAST_1", kGround | kAir | kSprint,
       [](V& v, const ToolUse&) {
         if (v._EnoughStamina(true)) v._GoToState(VIZU_STATE::SHOOT_KOBOLD_GUN, 0.f);
       }},
      {"KOBOLD_BLAST_1", kLeap,
       [](V& v, const ToolUse&) {
         if (v._EnoughStamina(true)) v._GoToState(VIZU_STATE::SHOOT_KOBOLD_GUN_LEAP, 0.f);
       }},
      {"KOBOLD_SWITCH", kAny,
       [](V& v, const ToolUse&) {
         v._shooting_kobold_missile = !v._shooting_kobold_missile;
         // The flag runs opposite to the crossbow's: missile mode on shows the straight symbol,
         // off shows the spread symbol, hence the negation.
         v._ShowShotMode(!v._shooting_kobold_missile, v._shooting_kobold_missile ? 1.2f : 0.8f);
       }},
      {"BOMB", kGround | kSprint | kAir | kHover | kLeap,
       [](V& v, const ToolUse& use) {
         // The action's name is passed on because BOMB and REMOTE_BOMB share this helper and
         // differ only by it.
         if (v._EnoughStamina(true)) v._TakeOutBomb(use.action);
       }},
      {"REMOTE_BOMB", kGround | kSprint | kAir | kHover | kLeap,
       [](V& v, const ToolUse& use) {
         if (v._EnoughStamina(true)) v._TakeOutBomb(use.action);
       }},
      {"DETONATE", kAny, [](V& v, const ToolUse&) { v._DetonateBombs(); }},
      {"LAMP_CRANK", kGround | kAir | kSprint,
       [](V& v, const ToolUse& use) {
         v._DrawLamp(use.item_tool_id);
         v._SetCancelButton(true);
         v._GoToState(VIZU_STATE::LAMP_CRANK, 0.f);
       }},
      {"LAMP_CRANK", kLeap,
       [](V& v, const ToolUse& use) {
         v._DrawLamp(use.item_tool_id);
         v._GoToState(VIZU_STATE::LAMP_CRANK_LEAP, 0.f);
       }},
      {"LAMP_CANCEL", kAny,
       [](V& v, const ToolUse&) {
         // The light goes out in any state, but the put-away state follows only from cranking;
         // otherwise the hero carries on with what he was doing.
         v._EnableLampLight(false, false);
         if (v._RoutineIs(&VizuLogicOne::_STATE_LampCranking)) v._GoToState(VIZU_STATE::LAMP_PUTAWAY, 0.f);
       }},
      {"FISH_CAST", kGround,
       [](V& v, const ToolUse&) {
         // The palette follows the tool shown in the HUD slot, not the tool id handed in: 40 gives
         // palette 0, anything else, or no save file, gives 1. It changes even when stamina then
         // stops the cast.
         const int hud_tool = QM2::save_file ? QM2::save_file->tool_hud_ID : 0;
         v.ChangePaletteAndStats(VIZU_PALETTE_GROUP::FISHING_ROD, hud_tool == 40 ? 0 : 1, false);
         if (!v._EnoughStamina(true)) return;
         v._SetCancelButton(true);
         // The cost is taken when the charge begins, not when the line is thrown.
         v._UseUpStamina(17.5f);
         v._GoToState(VIZU_STATE::FISH_ROD_CHARGE, 0.f);
       }},
      {"OCARINA", kAny, [](V& v, const ToolUse& use) { v._DrawInstrument(use.action == "OCARINA"); }},
      {"OCARINA2", kAny, [](V& v, const ToolUse& use) { v._DrawInstrument(use.action == "OCARINA"); }},
      {"EAT", kGround,
       [](V& v, const ToolUse& use) {
         // A press too soon after the last meal is dropped without flash or sound, and the held
         // item's sprite stays untouched.
         if (!v._MayStartMeal()) return;
         if (v._item_sprite && QM2::sprite_lib)
           v._item_sprite->SetSprite(ItemGenerator::SpriteAt(QM2::sprite_lib->all_item_sprites,
                                                             use.item_graphic_index, "all_item_sprites"));
         v._StartMeal(VIZU_STATE::EATING_STATE, use.meal_ticks);
       }},
      {"DRINK", kGround,
       [](V& v, const ToolUse& use) { v._StartMealFromGraphicZero(VIZU_STATE::DRINKING_STATE, use); }},
      {"EAT_BOX", kGround,
       [](V& v, const ToolUse& use) { v._StartMealFromGraphicZero(VIZU_STATE::EATING_FROM_BOX_STATE, use); }},
      {"L_ENERGY", kAny, [](V& v, const ToolUse&) { v._LimitEnergy(); }},
      {"L_CHARGE", kAny, [](V& v, const ToolUse&) { v._LimitCharge(); }},
  };
  return table;
}

// Looks up the row for the action and the hero's current state and runs it. The item in use,
// level, properties and effects are stored before the lookup, so they change even when no row
// matches or the row refuses.
void VizuLogicOne::TIDAL_PerformAction(int item_tool_id, int data_index, const std::string& action,
                                       int tool_level, int item_graphic_index, float time_to_perform,
                                       const std::string& item_properties, const std::string& item_effects) {
  // The prelude, on every call: the item in use, the level and texts, the meal length.
  if (QM2::save_file) {
    QM2::save_file->gales_using_item_ID = item_tool_id;
    QM2::save_file->gales_using_item_DI = data_index;
  }
  _tool_level = tool_level;
  _curr_item_properties = item_properties;
  _curr_item_effects = item_effects;
  // The meal length is turned from seconds into whole physics steps: 1.5 s at a step of 0.02 s
  // would give 75. Exact halves round to the even number.
  const ToolUse use{
      item_tool_id, action, item_graphic_index,
      static_cast<int>(eng::mathf::RoundHalfEven(time_to_perform / eng::time().fixedDeltaTime))};

  // Taken once before the lookup, since a row may change the state while it runs.
  const int group = _ToolStateGroup();
  for (const ToolActionRow& row : ToolActions()) {
    if (row.action != action) continue;
    // The any-state mask needs its own test, because a group of 0 shares no bit with any mask. A
    // leaping CROSSBOW press skips the ground row here and is taken by the next one.
    if (row.allowed_in != TOOL_GROUP_ANY && !(row.allowed_in & group)) continue;  // a row of other states
    row.perform(*this, use);
    // At most one row runs per press; going on could match a second row and would reach the lamp
    // fallback below.
    return;
  }
  // No row for the current state: the lamp's colours change all the same.
  if (action == "LAMP_CRANK")
    ChangePaletteAndStats(VIZU_PALETTE_GROUP::LAMP, item_tool_id == 43 ? 1 : 0, false);
}

// ---- helpers of the actions ----

void VizuLogicOne::_DrawLamp(int item_tool_id) {
  // The palette is applied on every call, so switching between two lamps recolours one that is
  // already lit.
  ChangePaletteAndStats(VIZU_PALETTE_GROUP::LAMP, item_tool_id == 43 ? 1 : 0, false);
  // A missing lamp object counts as unlit. The light is switched on only from dark, so cranking a
  // lit lamp does not start it again.
  const bool lit = _lamp_parent_transform && _lamp_parent_transform->object()->activeSelf();
  if (!lit) _EnableLampLight(true, false);
}

// The flag is true for OCARINA and false for OCARINA2, and is stored even if playing is then
// refused. Playing needs the pause since the last song to be over and one of four states; a leap
// is not among them, although both rows accept every state.
void VizuLogicOne::_DrawInstrument(bool flute) {
  playingFlute = flute;
  const bool free_state =
      _RoutineIs(&VizuLogicOne::_STATE_Default) || _RoutineIs(&VizuLogicOne::_STATE_InAir) ||
      _RoutineIs(&VizuLogicOne::_STATE_Sprinting) || _RoutineIs(&VizuLogicOne::_STATE_Hovering);
  if (Now() > _time_of_last_song + _song_freezeout_period && free_state) {
    _SetCancelButton(true);
    _GoToState(VIZU_STATE::OCARINA_GET, 0.f);
    return;
  }
  // The refusal flashes the stamina bar and the hero but, unlike _RefuseToolAction, makes no
  // sound.
  if (QM2::hud_stamina) QM2::hud_stamina->J_FlashStaminaBar();
  _GreyFlash();
}

// Without a stored charge the hero first goes through a draw state, with its own variant for a
// leap. With one, and with energy spears enabled, the javelin leaves here and the draw is skipped.
void VizuLogicOne::_JavelinAction(bool from_leap) {
  if (!_EnoughStamina(true)) return;
  if (_stored_charge_atk && DEBUG_CAN_ENERGY_SPEAR) {  // the stored charge leaves at once
    _ThrowJavelin(true);
    // The charged throw has a single state for both origins, so the sprint flag is what sets a
    // throw out of a leap apart.
    if (from_leap) _is_sprinting = true;
    _GoToState(VIZU_STATE::JAVELIN_THROW, 0.f);
  } else {
    _GoToState(from_leap ? VIZU_STATE::JAVELIN_GET_LEAP : VIZU_STATE::JAVELIN_GET, 0.f);
  }
}

// Keeps one press from running into the next meal: with an item consumed at 10.0 s, a press at
// 10.2 s is refused and one at 10.5 s accepted.
bool VizuLogicOne::_MayStartMeal() const { return Now() - _last_item_consumed_time >= 0.3f; }

// Shared by DRINK and EAT_BOX, which show item sprite 0 instead of the item's own graphic. The
// pause is tested first, so a refused press resets neither sprite nor timer.
void VizuLogicOne::_StartMealFromGraphicZero(VIZU_STATE meal_state, const ToolUse& use) {
  if (!_MayStartMeal()) return;
  if (_item_sprite && QM2::sprite_lib)
    _item_sprite->SetSprite(
        ItemGenerator::SpriteAt(QM2::sprite_lib->all_item_sprites, 0, "all_item_sprites"));
  _consuming_food_effects_timer = 1.f;  // the first gulp or scrape after a second
  _StartMeal(meal_state, use.meal_ticks);
}

void VizuLogicOne::_StartMeal(VIZU_STATE meal_state, int meal_ticks) {
  // The remaining and the total count start equal, which lets progress be measured as one against
  // the other. Both must be set before the meal state is entered.
  _frames_until_eat_finish = _max_frames_to_finish_eat = meal_ticks;
  _finished_consuming = false;
  _GoToState(meal_state, 0.f);
}

void VizuLogicOne::_LimitEnergy() {
  VizuStats* s = QM2::vizu_interacter ? &QM2::vizu_interacter->stats : nullptr;
  if (!s) return;
  // Anything less than one point short counts as full: 99.5 of 100 is refused, 98 of 100 is not.
  const bool stamina_full = std::fabs(s->max_stamina - s->stamina) < 1.f;
  if (stamina_full || s->hp == 1) {
    _RefuseToolAction();
    // When stamina is full and health is 1 as well, the stamina bar gives the reason; the zero
    // over the head appears only for health.
    if (stamina_full) {
      if (QM2::hud_stamina) QM2::hud_stamina->J_FlashStaminaBar();
    } else {
      QM2::vizu_interacter->DisplaySymbolAboveHead(DamageNumberLogic::SYMBOL::ZERO,
                                                   DamageNumberLogic::DISPLAY_STYLE::VIZU_DAMAGE, false);
    }
    return;
  }
  // Goes through the same effect list as consumables, so the gain stops at the maximum: 80 of 100
  // becomes 100, not 130. The cost is charged only after both refusals have been passed.
  QM2::vizu_interacter->Apply_TIDAL_effects("st,50", true);
  if (QM2::sound_g) QM2::sound_g->PlayCommonSfx(243, transform().position(), 1.f, 0.f, 1.3f, 0.f);
  _FlashSprite(GL::C_HexToColor("00ff00", 255));
  _IncurLimitBreakCost();
}

void VizuLogicOne::_LimitCharge() {
  VizuStats* s = QM2::vizu_interacter ? &QM2::vizu_interacter->stats : nullptr;
  if (!s) return;
  if (_stored_charge_atk || s->hp == 1) {
    _RefuseToolAction();
    // Getting here without a stored charge means health is 1, so only then is the zero shown. A
    // charge already held gets just the flash and sound.
    if (!_stored_charge_atk)
      QM2::vizu_interacter->DisplaySymbolAboveHead(DamageNumberLogic::SYMBOL::ZERO,
                                                   DamageNumberLogic::DISPLAY_STYLE::VIZU_DAMAGE, false);
    return;
  }
  // Only one charge can be held; _JavelinAction reads this flag to throw at once.
  _stored_charge_atk = true;
  _IncurLimitBreakCost();
  // Charges in quick succession sound higher and higher.
  if (Now() - _limit_charge_prev_time < 2.f)
    _limit_charge_pitch = std::min(_limit_charge_pitch + 0.023077f, 0.3f);
  else
    _limit_charge_pitch = 0.f;
  // Noted after the comparison, so each charge is measured against the one before. In an unbroken
  // run the rise starts at 0 and reaches its 0.3 limit after thirteen further charges.
  _limit_charge_prev_time = Now();
  const eng::Vec3 at = transform().position();
  if (QM2::sound_g) {
    // The rise counts double here, so this sound climbs from 1.7 to 2.3 while the one below goes
    // from 0.9 to 1.2.
    QM2::sound_g->PlayCommonSfx(29, at, 1.f, 0.f, 1.7f + 2.f * _limit_charge_pitch, 0.f);
    QM2::sound_g->PlayCommonSfx(243, at, 1.f, 0.f, 0.9f + _limit_charge_pitch, 0.f);
  }
  _FlashSprite(GL::C_HexToColor("00ffff", 255));
  // The particles come last because they are decoration: without a generator the charge, its cost
  // and the sounds have already taken effect.
  if (!QM2::p_g) return;
  eng::Random& r = eng::engine().random();
  for (int k = 0; k < 8; ++k) {
    // Starting points are spread 0.65 to either side and from 1.25 below to 0.25 above the hero's
    // position.
    const eng::Vec3 from(at.x - 0.65f + 1.3f * r.Value(), at.y - 1.25f + 1.5f * r.Value(), 0.f);
    // Directions fan 25 degrees to either side of straight up, from 65 to 115, with lengths
    // between 1.5 and 3.
    const eng::Vec2 travel = GL::M_AngleToVector2(65.f + 50.f * r.Value(), 1.5f + 1.5f * r.Value());
    QM2::p_g->GenerateCustomParticles(ParticleGenerator_C_PART::LINGERING_PARTICLE, from, 2, travel,
                                      DIRECTION::NONE, "00ffff", false);
  }
}
