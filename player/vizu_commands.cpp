// The hero's numbered commands and its arrival mode: what doors, foes, scripts, menus and the
// director send through IVizuScript, performed at once in the caller's frame.
#include <cmath>
#include <string>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/sprite_lib.h"
#include "effects/camera_logic.h"
#include "effects/dp_sprite_palette.h"
#include "effects/juice_engine.h"
#include "effects/light_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/renderer.h"
#include "physics_combat/damage_number_logic.h"
#include "physics_combat/hurtbox.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/liftable_mover.h"
#include "physics_combat/mover2.h"
#include "player/control_adapter.h"
#include "player/vizu_interacter.h"
#include "player/vizu_logic_one.h"
#include "port/manager/test_mgr.h"
#include "port/virtual_controller.h"
#include "town/cooking_interface_logic.h"
#include "town/fish_lure_logic.h"
#include "ui/heart_hud_logic.h"

using VS = VizuLogicOne::VIZU_STATE;

namespace {

// The GIS text of TELEPORT_1.
constexpr const char* kTeleportGis =
    "DELAY,2|juice_wobble,vizu,0.4,1|DELAY,0.15|l_part,name(vizu),0.25,1.5,80,a863db";

// Common sound slots.
constexpr int kSfxHealLow = 160;
// Played when a spa heal had to be cut back to the maximum.
constexpr int kSfxHealMid = 161;
// Also the sound of god mode going on, with the next slot for going off.
constexpr int kSfxHealHigh = 162;
constexpr int kSfxStatusDown = 163;
constexpr int kSfxMenuDivide = 224;
constexpr int kSfxMenuBack = 123;

// The accessibility toggles: the command, its flag and the save model's boolean.
struct AccessToggle {
  VIZU_CMD cmd;
  // A pointer to member, so one loop can flip whichever flag the row names through this->*.
  bool VizuLogicOne::*flag;
  const char* save_bool;
};
// The saved name may differ from the flag: ACCESS_COMBO_GUARD is stored as "ACCESS_IFRAMES".
// Changing a string here changes which saved boolean is written.
constexpr AccessToggle kAccessToggles[] = {
    {VIZU_CMD::ACCESS_MESSAGE, &VizuLogicOne::ACCESS_MSG_SKIP, "ACCESS_MSG_SKIP"},
    {VIZU_CMD::ACCESS_ATK_STAMINA, &VizuLogicOne::ACCESS_ATK_STAMINA, "ACCESS_ATTACKING"},
    {VIZU_CMD::ACCESS_ENERGY, &VizuLogicOne::ACCESS_ENERGY_DELAY, "ACCESS_ENERGY"},
    {VIZU_CMD::ACCESS_INSTANT_EAT, &VizuLogicOne::ACCESS_INSTANT_EAT, "ACCESS_EATING"},
    {VIZU_CMD::ACCESS_COOKING_HALF, &VizuLogicOne::ACCESS_COOKING_HALF, "ACCESS_COOKING"},
    {VIZU_CMD::ACCESS_FISHING_NORM, &VizuLogicOne::ACCESS_FISHING_NORM, "ACCESS_FISHING"},
    {VIZU_CMD::ACCESS_COMBO_GUARD, &VizuLogicOne::ACCESS_COMBO_GUARD, "ACCESS_IFRAMES"},
    {VIZU_CMD::ACCESS_BUBBLE_TILT, &VizuLogicOne::ACCESS_BUBBLE_TILT, "ACCESS_BUBBLE"},
    {VIZU_CMD::ACCESS_SCREEN_SHAKE, &VizuLogicOne::ACCESS_SCREEN_SHAKE, "ACCESS_SHAKE"},
    {VIZU_CMD::ACCESS_NO_DMG_DEGRADE, &VizuLogicOne::ACCESS_NO_DMG_DEGRADE, "ACCESS_DMG_DGE"},
    {VIZU_CMD::ACCESS_TYPE_B_CHARGE, &VizuLogicOne::ACCESS_TYPE_B_CHARGE, "ACCESS_TYPE_B"},
};

// The global sound of a switch: on 224, off 123 (volume 1, pitch 1, source 2).
void PlaySwitchSound(bool now_on) {
  if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(now_on ? kSfxMenuDivide : kSfxMenuBack, 1.f, 1.f, 2);
}

}  // namespace

// Null when there is no control adapter or it has no virtual controller, so callers test the
// result.
VirtualController* VizuLogicOne::_VirtualController() const { return _control ? _control->vc : nullptr; }

void VizuLogicOne::_UpdateHearts() {
  // Reads the hit points from the stats, so it must be called after they have changed.
  if (QM2::hud_heart && QM2::vizu_interacter)
    QM2::hud_heart->J_UpdateHealth(QM2::vizu_interacter->stats.hp, QM2::vizu_interacter->stats.max_hp, false,
                                   false);
}

void VizuLogicOne::_ItemSpriteReset() {
  if (!_item_sprite) return;
  // Cancelled first, since a scale tween still running would overwrite the zero scale and bring
  // the item back.
  eng::engine().tweens().CancelAll(_item_sprite->object());
  _item_sprite->transform().SetLocalScale({0.f, 0.f, 0.f});
}

void VizuLogicOne::_HurtboxOn() {
  if (_hurtbox) _hurtbox->Activate(true, 0.f, 0.f);
}

// The arrival path: the mode is stored, then RESET clears the hero and sends SET_VIZU_MODE, which
// enters the state for the stored mode. Storing must come before the command, or the previous mode
// would be applied again.
void VizuLogicOne::SetVizuModeOnLevelLoad(VIZU_MODE vizu_mode) {
  openRocket = false;
  _vizu_state_on_level_load = vizu_mode;
  VirtualController* vc = _VirtualController();
  if (vc && vizu_mode == VIZU_MODE::SLEEPING) {
    // Sleeping also clears the confirm request and sets the InGame_A layout; the grab request is
    // cleared for every mode.
    vc->ResetConfirmButtonRequest();
    vc->SetControllerLayout(ControllerLayout::InGame_A);
  }
  if (vc) vc->ResetGrabButtonRequest();
  // Counts arrival as a door action, in the same field that PREVENT_DOOR_UP_SPAM writes.
  _prev_door_action_time = eng::time().time;
  SendVizuCommand(VIZU_CMD::RESET, 0.f);
}

// Carries out one command before returning; some cases send further commands through this same
// method. What level means depends on the command: a speed, a duration, a position, a fraction or
// an index, and many ignore it. Managers that may be absent are tested where they are used, so the
// remaining steps of a case still run without them.
void VizuLogicOne::SendVizuCommand(VIZU_CMD vizu_cmd, float level) {
  eng::Engine& e = eng::engine();
  JuiceEngine* juice = QM2::juicer;
  SoundGenerator* sound = QM2::sound_g;
  VizuStats* stats = QM2::vizu_interacter ? &QM2::vizu_interacter->stats : nullptr;
  // Taken once on entry; a state change within a case does not update it.
  const eng::Vec3 pos = transform().position();
  auto go = [this](VS s, float wait = 0.f) { _GoToState(s, wait); };
  auto sprite_wobble = [&] {
    if (juice && _sprite_transform)
      juice->J_ScaleSineWobble(_sprite_transform, 0.4f, 0.1f, 2, eng::Ease::Linear, nullptr, 0.f);
  };
  auto blink_flash = [&] {
    if (juice && _sprite) juice->J_BlinkFlash(_sprite, true, 2.f, eng::Ease::Linear, nullptr);
  };
  auto spin = [&] {
    if (juice && _sprite_transform)
      juice->J_RotateTween(_sprite_transform, 360.f, _sprite_transform->localEulerAngles(), 0.35f,
                           eng::Ease::OutCirc, nullptr, true);
  };
  // Adds up frame time, so it suits a command sent every frame: the symbol shows after more than
  // 0.4 seconds of sending and the count restarts. Both MASH_A commands share the counter and
  // differ in height.
  auto mash_symbol = [&](float offset_y) {
    _mash_A_counter += eng::time().deltaTime;
    if (_mash_A_counter > 0.4f) {
      _ShowMashSymbol(offset_y);
      _mash_A_counter = 0.f;
    }
  };

  switch (vizu_cmd) {
    case VIZU_CMD::TWEEN_SHAKE_ZERO:
      if (juice && _sprite_transform)
        juice->J_ShakeZero(_sprite_transform, 0.25f, 0.0625f, eng::Ease::Linear, nullptr);
      break;
    case VIZU_CMD::TWEEN_SWEAT_DROPS:
      if (juice && _sprite)
        juice->J_ColorLerp(_sprite, true, eng::Color::White(), GL::C_HexToColor("b7b6b6", 255), 0.5f, 0.f,
                           eng::Ease::Linear, nullptr, true, 1.f);
      if (QM2::p_g)
        QM2::p_g->GenerateCustomParticles(ParticleGenerator_C_PART::SPARK_DROPS, pos, 3, {0.f, 0.f},
                                          DIRECTION::UP, std::string("00ffff"), false);
      break;
    case VIZU_CMD::RESET:
      _Reset();
      break;
    case VIZU_CMD::SET_VIZU_MODE:
      _SetVizuMode();
      break;
    case VIZU_CMD::SLOW_DESCENT:
      break;
    case VIZU_CMD::FACE_LEFT:
      // Facing lies in the sign of the x scale; the whole scale is replaced, so another size would
      // be lost.
      transform().SetLocalScale({-1.f, 1.f, 1.f});
      break;
    case VIZU_CMD::FACE_RIGHT:
      transform().SetLocalScale({1.f, 1.f, 1.f});
      break;
    case VIZU_CMD::LIFT_CONNECTION_BROKE:
      // A hovering hero goes on hovering when the object is lost; DEFAULT would end the hover.
      if (_RoutineIs(&VizuLogicOne::_STATE_Hovering)) {
        go(VS::HOVERING_LOOP);
      } else {
        if (VirtualController* vc = _VirtualController()) vc->SwapGrabType(false, GrabButtonType::Grate);
        go(VS::DEFAULT);
      }
      break;
    // The mover's reports drive the carry states in order: high enough leads to the transition,
    // success to carrying. Setting down runs from DROPPING_PT1 to the second set-down state and
    // from DROPPING_PT2 back to DEFAULT.
    case VIZU_CMD::LIFT_BOX_HIGH_ENUF:
      go(VS::TRANSITION_GRAB_TO_CARRY);
      break;
    case VIZU_CMD::LIFT_CARRY_SUCCESSFUL:
      go(VS::CARRY_STATE_1);
      break;
    case VIZU_CMD::LIFT_DROPPING_PT1:
      go(VS::SET_LIFTABLE_DOWN_pt2);
      break;
    case VIZU_CMD::LIFT_DROPPING_PT2:
      if (juice && _sprite_transform)
        juice->J_ScaleSineWobbleAdvanced(_sprite_transform, {1.f, 1.f, 1.f}, 0.25f, 0.0625f, 1, 0, true,
                                         eng::Ease::Linear, nullptr, 0.f, 0.f);
      go(VS::DEFAULT);
      break;
    case VIZU_CMD::TOUCH_WATER:
      // level is the submerged fraction from 0 to 1, and the fraction above water is kept as its
      // complement.
      _percent_submersed_in_water = level;
      _percent_above_water = 1.f - level;
      if (_InWaterState()) {
        // Entering needs at least 0.7 under water, leaving needs more than 0.65 above it, which is
        // less than 0.35 under. At 0.5 neither happens, so a hero bobbing at the surface does not
        // flip between states.
        if (_percent_above_water > 0.65f) go(VS::IN_AIR);
      } else if (_percent_submersed_in_water >= 0.7f) {
        go(VS::WATER_JUST_DIVED);
      }
      break;
    case VIZU_CMD::EXITED_WATER:
      _percent_submersed_in_water = 0.f;
      // The box is tested against water again, so leaving one collider while still overlapping
      // another does not end the swim.
      if (_InWaterState() && _platbox &&
          GL::C_PlatboxWillNotCollide(pos, _platbox->size(), _platbox->offset(), GL::mask_WATER, 0.015f))
        go(VS::IN_AIR);
      break;
    case VIZU_CMD::SET_LIGHT_MAX_LVL:
      _SetLampBrightness();
      break;
    case VIZU_CMD::EXTINGUISH_LIGHT:
      _EnableLampLight(false, false);
      break;
    case VIZU_CMD::EXTINGUISH_LIGHT_SILENT:
      _EnableLampLight(false, true);
      break;
    case VIZU_CMD::VIZU_ZOVI:
      _zovi_protection = true;
      break;
    case VIZU_CMD::VIZU_ALL_BRIGHT:
      if (_sprite && QM2::light_eng && QM2::light_eng->palette_swap_always_bright)
        _sprite->SetMaterial(QM2::light_eng->palette_swap_always_bright);
      SendVizuCommand(VIZU_CMD::RESET_SPRITE, 0.f);
      break;
    case VIZU_CMD::PERFORM_COOKING:
      // The fire cooks only what has a recipe; with a tool or a plain item in hand nothing happens.
      if (QM2::save_file && CookingInterfaceLogic::CanCook(QM2::save_file->tool_hud_ID)) go(VS::COOKING);
      break;
    case VIZU_CMD::COOKING_SUCCESS:
      go(VS::COOKING_SUCCESS);
      break;
    case VIZU_CMD::COOKING_FAIL:
      go(VS::COOKING_FAIL);
      break;
    case VIZU_CMD::INTERRUPT_QUIT_COOKING:
      if (_cook_interface) _cook_interface->ForceQuit();
      // Hidden at once, not shrunk, as the cooking was cut short.
      _ItemSpriteReset();
      break;
    case VIZU_CMD::REELING_FISH:
      go(VS::FISH_ROD_REELING);
      break;
    case VIZU_CMD::PUT_AWAY_FISH_ROD:
      _MoveCancelations(true, true);
      go(VS::DEFAULT);
      break;
    case VIZU_CMD::CAUGHT_FISH:
      go(VS::CAUGHT_FISH);
      break;
    case VIZU_CMD::FISH_WON_MINIGAME:
      // Here the lure fades out, while INTERRUPT_QUIT_FISHING below sets it inactive directly and
      // stops the looping sound.
      if (_fish_lure_logic) _fish_lure_logic->GoToState(FishLureLogic::LURE_STATE::FADE_TO_INACTIVE);
      _MoveCancelations(true, true);
      go(VS::LANDING_LAG, 0.5f);
      break;
    case VIZU_CMD::FISHING_DEPLETED_STAMINA: {
      // Scaled by the frame time for sending every frame. A 0.02-second frame costs one
      // FISHING_STAMINA_COST, half of that with the sprint flag, and a stamina buff takes off a
      // further 15 percent.
      float cost = eng::time().deltaTime * (_is_sprinting ? 25.f : 50.f) * FISHING_STAMINA_COST;
      if (stats && stats->stamina_buff > 0.f) cost *= 0.85f;
      // Restarts the stamina stun as well, so it stays up while the fish is fought.
      _UseUpStamina(cost, false);
      break;
    }
    case VIZU_CMD::INTERRUPT_QUIT_FISHING:
      if (_fish_lure_logic) _fish_lure_logic->GoToState(FishLureLogic::LURE_STATE::INACTIVE);
      if (sound) sound->StopVizuLoopingSfx();
      break;
    case VIZU_CMD::OPEN_REMOTE_CONTROLS_NO_GRAV:
      go(VS::REMOTE_CONTROLLED_NO_GRAV);
      break;
    case VIZU_CMD::EXIT_REMOTE_CONTROLS:
      go(VS::EXIT_REMOTE_CONTROLS);
      break;
    case VIZU_CMD::EXIT_REMOTE_CONTROLS_WITH_JUMP:
      go(VS::EXIT_REMOTE_CONTROLS);
      // Set after the state change, so nothing done on entry can overwrite the jump speed.
      velocity.y = 10.f;
      break;
    case VIZU_CMD::MOVE_TO_SPEAK_WITH_NPC:
      // Stored before the state change so that the walking routine finds its target.
      _position_x_to_speak_with_npc = level;
      // An exact match means there is nothing to walk; the hero stops, idles and turns to the
      // object spoken to. If that object has the same x, he faces left.
      if (level != pos.x) {
        go(VS::MOVE_TO_SPEAK_WITH_NPC);
      } else {
        go(VS::DEFAULT);
        _PlayAnim(0);
        velocity.x = 0.f;
        // Both are cleared, since either could still carry the hero off the spot.
        momentum.x = 0.f;
        if (eng::Object* a_obj = QM2::vizu_interacter ? QM2::vizu_interacter->_a_interact_object : nullptr)
          SendVizuCommand(
              a_obj->transform().position().x > pos.x ? VIZU_CMD::FACE_RIGHT : VIZU_CMD::FACE_LEFT, 0.f);
      }
      break;
    case VIZU_CMD::RESPECT_BOW:
      anim_override_id = 72;
      break;
    case VIZU_CMD::PLAY_IDLE:
      _PlayAnim(0);
      break;
    case VIZU_CMD::COWERING:
      _PlayAnim(123);
      break;
    case VIZU_CMD::PANSELO_SONG_RESET:
      _time_panselo_song_played = -1200.f;
      break;
    case VIZU_CMD::WOBBLE:
      sprite_wobble();
      break;
    case VIZU_CMD::FULL_RECOVERY:
    case VIZU_CMD::HALF_HEAL:  // the full maximum too
      if (stats) stats->hp = stats->max_hp;
      _UpdateHearts();
      break;
    case VIZU_CMD::SPA_RECOVERY:
      // At full health nothing happens, not even the sound.
      if (!stats || stats->hp >= stats->max_hp) break;
      stats->hp += 3;
      {
        int slot = kSfxHealLow;
        // With a maximum of 10, going from 9 gives 12, which is cut to 10 and takes the middle
        // sound. Going from 7 lands exactly on 10 and keeps the low one.
        if (stats->hp > stats->max_hp) {
          stats->hp = stats->max_hp;
          slot = kSfxHealMid;
        }
        // The pitch varies between 0.9 and 1.1, so repeated heals do not sound the same.
        if (sound) sound->PlayCommonSfx(slot, pos, 1.f, 0.f, 1.f + e.random().Range(-0.1f, 0.1f), 0.f);
      }
      _UpdateHearts();
      break;
    case VIZU_CMD::APPLY_ATK_BUFF:
      _atk_buff_power = 3;
      break;
    case VIZU_CMD::STATUS_BUFF_RESETS:
      // Just the two buff timers need the player's stats; the fields below belong to the hero and
      // are cleared either way.
      if (stats) {
        stats->attack_buff = 0.f;
        stats->stamina_buff = 0.f;
      }
      _stored_charge_atk = false;
      _atk_buff_power = 0;
      _time_battle_song_played = -1200.f;
      _time_panselo_song_played = -1200.f;
      _time_phoenix_song_played = -1200.f;
      break;
    case VIZU_CMD::TELEPORT_1:
      sprite_wobble();
      blink_flash();
      if (QM2::services.gis_process_instructions) QM2::services.gis_process_instructions(kTeleportGis, {});
      break;
    case VIZU_CMD::TELEPORT_2:
      _PlayAnim(255);
      break;
    case VIZU_CMD::DISPLAY_ITEM: {
      // An index outside the item sprites is refused by name instead of being read.
      const auto index = static_cast<long long>(level);
      // The conversion drops the fraction, so 2.9 reads sprite 2. A missing sprite library throws
      // the same error as a bad index.
      if (!QM2::sprite_lib || index < 0 ||
          index >= static_cast<long long>(QM2::sprite_lib->all_item_sprites.size()))
        throw std::out_of_range("DISPLAY_ITEM: no item sprite at that index. Culprit: " +
                                std::to_string(index));
      if (_item_sprite)
        _item_sprite->SetSprite(QM2::sprite_lib->all_item_sprites[static_cast<size_t>(index)]);
      _ItemSpriteOperations(ITEM_SPRITE_OP::DISPLAY_OVER_HEAD);
      break;
    }
    case VIZU_CMD::STOP_DISPLAY_ITEM:
      _ItemSpriteOperations(ITEM_SPRITE_OP::DISAPPEAR_SHRINK);
      break;
    case VIZU_CMD::SET_VIZU_VY:
      velocity.y = level;
      break;
    case VIZU_CMD::SET_VIZU_VX:
      velocity.x = level;
      break;
    case VIZU_CMD::UNSTICK_ENEMY_COLLISIONS:
      // A hero without hit points is left where he lies.
      if (stats && stats->hp >= 1 && _platbox) GL::C_UnstickPlatbox(_platbox, GL::mask_GROUND_LIFTABLE_ENEMY);
      break;
    case VIZU_CMD::SHOCK_WAVE_STUN:
      // Run 0.01 seconds later instead of inside the sender's call, and tied to object(), whose
      // tweens _Reset cancels.
      e.tweens().DelayedCall(
          0.01f, [this] { _ShockWaveCallback(); }, object());
      break;
    case VIZU_CMD::COMBOED_EATENED:
      spin();
      go(VS::COMBOED_EATENED);
      break;
    case VIZU_CMD::UNCOMBOED_SPAT_OUT:
      spin();
      go(VS::UNCOMBOED_SPATOUT);
      break;
    case VIZU_CMD::KO_CUTSCENE_FLOOR_INVINCIBLE:
      // level is the time on the floor, and the flash below is given the same length.
      _KOed_time = level;
      // Reuses the sprint flag: a level of 8 sets it, 7 or less clears it.
      _is_sprinting = level > 7.f;
      // Makes the hero unhittable while down; KO_FROM_TELEPORT leaves the hurtbox alone.
      if (_hurtbox) _hurtbox->Activate(false, 0.f, 0.f);
      if (juice && _sprite)
        juice->J_BCFlashAdvanced(_sprite, true, GL::C_HexToColor(GL::red_color, 255), eng::Color::White(),
                                 _KOed_time, 4, eng::Ease::Linear, nullptr, true);
      go(VS::KNOCKED_OUT_ON_FLOOR);
      break;
    case VIZU_CMD::KO_FROM_TELEPORT:
      _KOed_time = level;
      go(VS::KNOCKED_OUT_ON_FLOOR_2);
      break;
    case VIZU_CMD::FALL_OFF_SCREEN_DMG:
      blink_flash();
      go(VS::HURT);
      break;
    case VIZU_CMD::MASH_A_SWALLOWED_1:
      mash_symbol(-1.f);
      break;
    case VIZU_CMD::MASH_A_SWALLOWED_2:
      mash_symbol(3.5f);
      break;
    case VIZU_CMD::PREVENT_DOOR_UP_SPAM:
      // level is stored as the time of the last door action, not as a length of time.
      _prev_door_action_time = level;
      break;
    case VIZU_CMD::TOGGLE_GOD_MODE:
      _DEBUG_IS_INVINCIBLE = !_DEBUG_IS_INVINCIBLE;
      if (sound)
        sound->PlayGlobalCommonSfx(_DEBUG_IS_INVINCIBLE ? kSfxHealHigh : kSfxStatusDown, 1.f, 1.f, 0);
      break;
    case VIZU_CMD::ACCESS_Hegemony:
      TestMgr::bHegemony = !TestMgr::bHegemony;
      if (SaveFile* sf = QM2::save_file) {
        // The parameter block is created on first use, as the next line needs it.
        if (!sf->saveParam()) sf->initSaveParam();
        sf->saveParam()->bHegemony = !sf->saveParam()->bHegemony;
        sf->SaveUserParam();
      }
      PlaySwitchSound(TestMgr::bHegemony);
      break;
    case VIZU_CMD::RESET_SPRITE:
      if (_sprite_palette) _sprite_palette->color = eng::Color::White();
      break;
    default:
      // The accessibility commands have no case of their own. The table is searched for the
      // command, and adding a row is enough for a new toggle.
      for (const AccessToggle& t : kAccessToggles) {
        if (t.cmd != vizu_cmd) continue;
        // A reference, so the saved boolean and the sound both follow the new value.
        bool& flag = this->*t.flag;
        flag = !flag;
        if (SaveFile* sf = QM2::save_file) sf->MarkBool(sf->TranslateSaveIndex(t.save_bool), flag);
        PlaySwitchSound(flag);
        break;
      }
      break;  // values outside VIZU_CMD do nothing
  }
}

// Brings the hero back to a neutral condition and then applies the stored mode. Running tweens are
// cancelled first, so none can write over the values set below.
void VizuLogicOne::_Reset() {
  eng::engine().tweens().CancelAll(object());
  if (_sprite_palette) _sprite_palette->color = eng::Color::White();
  velocity = {0.f, 0.f};
  if (_rb) _rb->SetVelocity({0.f, 0.f});
  if (_sprite_transform) {
    _sprite_transform->SetLocalScale({1.f, 1.f, 1.f});
    _sprite_transform->SetLocalEulerAngles({0.f, 0.f, 0.f});
  }
  _zovi_protection = false;
  if (_platbox) _platbox->SetEnabled(true);
  if (_mover2) {
    // Collision with liftables and the climb angle are put back, so a change made during an
    // earlier state does not outlast the reset.
    _mover2->ModifyCollisionRule(GL::mask_LIFTABLE, true);
    _mover2->max_climb_angle = 50.f;
  }
  if (QM2::camera_control) QM2::camera_control->_RealignCameraAngle();
  // Must come before the mode is applied: SWIMMING sets the fraction to 1, and clearing it
  // afterwards would undo that.
  _percent_submersed_in_water = 0.f;
  SendVizuCommand(VIZU_CMD::SET_VIZU_MODE, 0.f);
  _ItemSpriteReset();
}

void VizuLogicOne::_SetVizuMode() {
  // DISABLED switches the component off, so it is switched on again before another mode is
  // applied.
  if (!enabled()) SetEnabled(true);
  if (_aim_reticule_trans) _aim_reticule_trans->object()->SetActive(false);
  switch (_vizu_state_on_level_load) {
    case VIZU_MODE::DEFAULT:
      _HurtboxOn();
      _GoToState(VS::DEFAULT, 0.f);
      break;
    case VIZU_MODE::MAP_MODE:
      // Sent before entering the map state, in the silent form, so the lamp makes no sound on
      // arrival.
      SendVizuCommand(VIZU_CMD::EXTINGUISH_LIGHT_SILENT, 0.f);
      _GoToState(VS::MAP_MODE, 0.f);
      break;
    case VIZU_MODE::TINY:
      // Enters the same state as DEFAULT but does not activate the hurtbox.
      _GoToState(VS::DEFAULT, 0.f);
      break;
    case VIZU_MODE::SWIMMING:
      _HurtboxOn();
      // Set before the state so that floating starts out fully submerged.
      _percent_submersed_in_water = 1.f;
      // Gives a swimmer at least 25 stamina to arrive with: 10 becomes 25, 60 stays.
      if (QM2::vizu_interacter && QM2::vizu_interacter->stats.stamina < 25.f)
        QM2::vizu_interacter->stats.stamina = 25.f;
      _GoToState(VS::WATER_FLOATING, 0.f);
      break;
    case VIZU_MODE::SLEEPING:
      _HurtboxOn();
      _GoToState(VS::SLEEPING, 0.f);
      break;
    case VIZU_MODE::SLEEPING_LIGHT:
      _HurtboxOn();
      _GoToState(VS::SLEEPING_LIGHT, 0.f);
      break;
    case VIZU_MODE::SLEEPING_LIGHT_STATUE:
      _HurtboxOn();
      _GoToState(VS::SLEEPING_LIGHT_STATUE, 0.f);
      break;
    case VIZU_MODE::DISABLED:
      _PlayAnim(-1);
      if (_sprite && QM2::sprite_lib && !QM2::sprite_lib->all_item_sprites.empty())
        _sprite->SetSprite(QM2::sprite_lib->all_item_sprites[0]);
      // Comes last, after the sprite is set; _SetVizuMode reverses it on its next call.
      SetEnabled(false);
      break;
  }
}
