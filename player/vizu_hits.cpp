// The player's side of combat: the hits that reach its hurtbox (guards, fall-off, block, damage,
// death, effects and reactions), the outcomes of its own hitboxes, the immune-tag queue and the
// reactions to landing on bodies.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/db.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/screen_covers_logic.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/render/animator.h"
#include "physics_combat/damage_number_logic.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/mover2.h"
#include "player/control_adapter.h"
#include "player/vizu_interacter.h"
#include "player/vizu_logic_one.h"
#include "player/vizu_status_messages.h"
#include "player/vizu_tools_fx.h"
#include "port/manager/test_mgr.h"
#include "script/director_logic.h"
#include "ui/display_messages_logic.h"

using VS = VizuLogicOne::VIZU_STATE;
using EFFECT = Hitbox_ATK_EFFECT;
using namespace vizu_tools;
using MSG = DisplayMessagesLogic::MSG_TYPE;

namespace {

// A tie rounds to the even neighbour, so 2.5 gives 2 and 3.5 gives 4; the damage factors in
// ReceiveAttackResult all round this way.
int RoundEven(float v) { return static_cast<int>(eng::mathf::RoundHalfEven(v)); }

// A struck time of 0 means no earlier hit: such a time never falls within a window.
bool Within(float now, float earlier, float window) { return earlier != 0.f && now - earlier < window; }

// Without a save file the answer is false, so the item branches of a STUN or TIED hit are then
// never taken.
bool HasItem(int item_id) {
  return QM2::save_file &&
         QM2::save_file->QL_EvaluateExpression("ITEM_HAVE_COUNT," + std::to_string(item_id) + ",1");
}

void UseOne(int item_id) {
  if (QM2::save_file) QM2::save_file->RemoveItemToolOrStatusIdFromInventory(item_id, 1);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Hits on the player

bool VizuLogicOne::_GettingComboed() {
  // Shifts the three earlier strike times down one slot, stores this hit in slot 1 and asks
  // whether the oldest slot in question is under 2 s old. With ACCESS_COMBO_GUARD that is slot 3,
  // so the third quick hit trips it; without it slot 4, the fourth. For hits at 10.0, 10.5 and
  // 11.0, slot 3 holds 10.0 and 1.0 < 2 answers true. An empty slot is 0 and never trips it.
  const float now = Now();
  _last_time_struck_4 = _last_time_struck_3;
  _last_time_struck_3 = _last_time_struck_2;
  _last_time_struck_2 = _last_time_struck_1;
  _last_time_struck_1 = now;
  return Within(now, ACCESS_COMBO_GUARD ? _last_time_struck_3 : _last_time_struck_4, 2.f);
}

// Returns true only when the hit brings hp to 0; ignored, guarded and survived hits all return
// false. The numbered steps depend on their order: each one edits the damage or knock-back that
// the later ones read, and an early return skips every later effect.
bool VizuLogicOne::ReceiveAttackResult(Hurtbox::AttackResult attack_result) {
  // The parameter is a copy, so halving the knock-back or lowering the damage below stays inside
  // this call.
  Hurtbox::AttackResult& r = attack_result;
  // 1. when hits do not count
  if (_RoutineIs(&VizuLogicOne::_STATE_MapWalking) || _RoutineIs(&VizuLogicOne::_STATE_Drowning) ||
      (QM2::director && QM2::director->is_directing) || _RoutineIs(&VizuLogicOne::_STATE_Cooking) ||
      _RoutineIs(&VizuLogicOne::_STATE_CookingRecovery) ||
      (_RoutineIs(&VizuLogicOne::_STATE_ComboedDevoured) && !r.HasAttackEffect(EFFECT::COMBOES)) ||
      _DEBUG_IS_INVINCIBLE)
    return false;

  // 2.
  const float knock = std::clamp(r.knock_back.Length() / 20.f, 0.f, 1.f);
  // True for a hit whose sole effect is the wind: it costs no hp and gives no hit-stop or flash,
  // but its knock-back still moves the hero.
  const bool wind = r.IsExclusivelyThisAtkEffect(EFFECT::WIND_PUSH);
  const std::string tag = r.atk_immune_tag.value_or("");
  const eng::Vec3 pos = transform().position();
  int& damage = r.final_damage_transferred;

  // 3. the hero's own bombs and missiles
  if (tag == "vizu_bomb")
    damage = RoundEven(static_cast<float>(damage) / 1.95f);
  else if (tag == "vizu_missile")
    damage -= 10;

  // 4. the block
  bool blocked = false;
  // Blocking needs the ducking state and a damage above 0. It halves the knock-back and takes 3
  // off the damage with a floor of 1: 8 becomes 5, while 2 becomes 1. The value knock was measured
  // before this halving, so the shake and the hurt time still follow the full strength.
  if (DEBUG_CAN_ULT_DEFEND && damage > 0 && _RoutineIs(&VizuLogicOne::_STATE_Ducking)) {
    r.knock_back = r.knock_back * 0.5f;
    Particles(ParticleGenerator_C_PART::SPARK_RAYS, pos, 2, {1, 1}, DIRECTION::NONE, GL::yellow_color);
    if (QM2::item_gen) {
      using STYLE = DamageNumberLogic::DISPLAY_STYLE;
      using SYMBOL = DamageNumberLogic::SYMBOL;
      for (float x : {0.875f, -0.875f})
        if (DamageNumberLogic* shield = QM2::item_gen->DisplaySymbol({x, -1.35f, 0}, SYMBOL::BLOCK_SHIELD,
                                                                     STYLE::HOVER, &transform()))
          shield->MOD_SetGoalScaleSize(1.f);
    }
    SfxAt(241, pos, Pitch(1.f, 0.1f));
    damage = std::max(1, damage - 3);
    blocked = true;
  }

  // 5. the combo guard
  float t = _last_time_struck_1;
  // Hits with COMBOES pass by both i_frames and the strike history. They record no time of their
  // own, so t stays at the last ordinary hit and the fall-off in step 6 is judged from there.
  if (!r.HasAttackEffect(EFFECT::COMBOES)) {
    // This test comes before the history shift, so hits dropped here do not count towards the next
    // combo guard.
    if (i_frames > 0) return false;
    if (_GettingComboed()) {
      i_frames = 120;
      if (QM2::juicer) QM2::juicer->J_BlinkFlash(_sprite, true, 2.f, eng::Ease::Linear, nullptr);
      // Clearing the history starts a fresh count. If the old times stayed, one more hit soon
      // after the i_frames could trip the guard again at once.
      _last_time_struck_1 = _last_time_struck_2 = _last_time_struck_3 = _last_time_struck_4 = 0.f;
      return false;
    }
    // The shift has just put this hit into slot 1, so t is now its own time and step 6 compares it
    // with the two hits before. From a clear history and without ACCESS_COMBO_GUARD, hits of 10 at
    // 10.0, 10.5 and 11.0 deal 10, 8 and 6.
    t = _last_time_struck_1;
  }

  // 6. the fall-off of rapid hits
  if (Within(t, _last_time_struck_3, 2.f))
    damage = RoundEven(0.6f * static_cast<float>(damage));
  else if (Within(t, _last_time_struck_2, 2.f))
    damage = RoundEven(0.8f * static_cast<float>(damage));

  // 7. the damage
  VizuStats* stats = QM2::vizu_interacter ? &QM2::vizu_interacter->stats : nullptr;
  if (!wind && !TestMgr::bInvincibility && stats) {
    stats->hp -= damage;
    _blood_ring_timer = -2.f;
    // The death test below compares hp with exactly 0, so an overshoot must be pulled back to 0
    // first.
    if (stats->hp < 0) stats->hp = 0;
    if (QM2::services.heart_hud)
      QM2::services.heart_hud->J_UpdateHealth(stats->hp, stats->max_hp, false, false);
    // Passing true for COMBOES hits restarts the number at its lowest height; the numbers of other
    // hits stack above each other.
    QM2::vizu_interacter->DisplayNumAboveHead(damage, DamageNumberLogic::DISPLAY_STYLE::VIZU_DAMAGE,
                                              r.HasAttackEffect(EFFECT::COMBOES));
  }

  // 8. death
  if (stats && stats->hp == 0 && !_DEBUG_IS_INVINCIBLE) {
    Gsfx(169, 1.f, 2);
    if (_zovi_protection) {
      _GoToState(VS::ZOVI_BACKUP, 0.f);
      // Written after the state entry, so these values stand whatever the entry itself sets.
      _wait_time = _wait_time_alt = -100.f;
    } else {
      _GoToState(VS::DYING, 0.f);
    }
    // Leaving here keeps the reaction in step 13 from replacing DYING or ZOVI_BACKUP with a hurt
    // state.
    return true;
  }

  // 9. the immune tag
  if (!tag.empty() && _hurtbox) {
    // Each tag added here gets exactly one scheduled removal; adding one without the call below
    // would leave the hero immune to that tag.
    _hurtbox->IMMUNE_TAG_add(tag);
    _ScheduleImmunityRemoval(tag);
  }

  // 10. hit-stop, flash and haze
  if (!wind && damage > 0 && !TestMgr::bHegemony) {
    if (QM2::director) QM2::director->ActionPause(0.05f);
    // The flash value built from c runs from 0.2 at 5 damage or less to 2.0 at 30 or more; 15
    // damage gives c = 10 and 0.92.
    const float c = static_cast<float>(std::clamp(damage - 5, 0, 25));
    if (QM2::juicer)
      QM2::juicer->J_BCFlashAdvanced(_sprite, true, eng::Color(1, 0, 0, 1), eng::Color::White(),
                                     c * 1.8f / 25.f + 0.2f, 4, eng::Ease::Linear, nullptr, true);
    // The red screen haze is a flash: a player who switched flashing effects off is spared it
    // (a hit of 28 or more tints the whole screen solid red).
    const bool flashing_off = QM2::save_file && QM2::save_file->flashing_disabled;
    // A hit of 1 gets no haze, which includes blocked hits that were cut down to the floor of 1.
    if (damage > 1 && QM2::services.screen_covers && !flashing_off) {
      // At 14 damage d is 0.5 and the three haze values come to 0.6, 0.25 and 0.25.
      const float d = std::min(static_cast<float>(damage) / 28.f, 1.f);
      QM2::services.screen_covers->HazeScreen("ff0000", d * 0.8f + 0.2f, d * 0.2f + 0.15f, d * 0.4f + 0.05f);
    }
  }

  // 11. the camera shake
  const bool knocked = r.knock_back.x != 0.f || r.knock_back.y != 0.f;
  if (knocked && QM2::camera_control)
    QM2::camera_control->ActionShake(knock * 0.4f + 0.1f, knock * 0.2f + 0.05f, 2, 0, true);

  // 12. the hurt sound
  if (_curr_state_enum != VS::COMBOED_EATENED && QM2::sound_g) {
    if (tag == "headbutt") {
      QM2::sound_g->PlayCommonSfx(168, pos, 0.85f, 0.f, Pitch(1.f, 0.05f), 0.25f);
    } else {
      // Damage up to 5 selects slot 180, 6 to 15 selects 181 and anything higher 182. A blocked
      // hit in the lightest band adds no hurt sound, as the block has already played its own.
      const int slot = 180 + (damage > 5 ? 1 : 0) + (damage > 15 ? 1 : 0);
      if (!(blocked && slot == 180))
        QM2::sound_g->PlayCommonSfx(slot, pos, 0.85f, 0.f, Pitch(1.f, 0.05f), 0.f);
    }
  }

  // 13. the reaction
  const float wait = -(knock * 3.6f + 0.4f);
  const std::string side = r.side_effects.value_or("");
  if (side.empty()) {
    // The hurt state ends when _wait_time rises above 0, so a more negative wait lasts longer. It
    // ranges from -0.4 to -4.0; a knock-back of length 10 gives knock 0.5 and a wait of -2.2.
    if (knocked && _curr_state_enum != VS::COMBOED_EATENED) {
      if (tag == "headbutt")
        _GoToState(VS::HEADBUTT_STUN, -1.45f);
      else if (!TestMgr::bHegemony)
        _GoToState(VS::HURT, wait);
      velocity = r.knock_back;
    }
  } else {
    // The text is a kind with an optional number: "STUN,2.5" splits into STUN and 2.5. Without a
    // comma the whole text is the kind and the number is 0.
    const size_t comma = side.find(',');
    const std::string kind = side.substr(0, comma);
    const float number = comma == std::string::npos ? 0.f : eng::ParseFloat(side.substr(comma + 1));
    _MoveCancelations(false, false);
    const float now = Now();
    // STUN and TIED share this time stamp, so one spent item shields the hero from both for 2 s
    // and no second item is used up meanwhile.
    const bool freeze_immune = now - _freeze_immunity_time < 2.f;
    if (kind == "STUN") {
      const bool has_109 = HasItem(109);
      if (freeze_immune || has_109 || HasItem(137)) {
        if (!freeze_immune) {
          // Item 109 goes first when both are held; 137 is spent only in its absence.
          const int item = has_109 ? 109 : 137;
          UseOne(item);
          vizu_messages::PostTranslated("ITEM_FRIED", {vizu_messages::ItemName(item)},
                                        MSG::VIZU_MINUS_STATUS);
          _freeze_immunity_time = now;
        }
        _GoToState(VS::HURT, -1.f);
      } else {
        _GoToState(VS::PARALYZED, 0.f);
        _wait_time = _wait_time_alt = -number;
      }
      velocity = r.knock_back;
    } else if (kind == "TIED") {
      if (freeze_immune) {
        _GoToState(VS::HURT, -1.f);
      } else if (HasItem(136)) {
        UseOne(136);
        vizu_messages::PostTranslated("USED_OIL", {vizu_messages::ItemName(136)}, MSG::VIZU_MINUS_STATUS);
        if (QM2::sound_g) QM2::sound_g->PlayCommonSfx(227, pos, 1.f, 0.f, 1.2f, 0.22f);
        _freeze_immunity_time = now;
        _GoToState(VS::HURT, -1.f);
      } else if (!_RoutineIs(&VizuLogicOne::_STATE_TiedUp)) {
        _GoToState(VS::TIED_UP, 0.f);
        _wait_time = _wait_time_alt = -number;
      } else {
        // A hero who is already tied up gets a plain hurt state instead of having the tie renewed.
        _GoToState(VS::HURT, wait);
      }
      velocity = r.knock_back;
    } else if (kind == "THROW") {
      _GoToState(VS::HURT, wait);
      velocity = r.knock_back;
      // The throw damage is only stored here, cut to a whole number; _HurtBounce later spends it
      // through a hitbox when the hero strikes a floor or wall.
      _dmg_upon_landing = static_cast<int>(number);
    }
  }

  // 14. a body hit marks the player injured for a while
  if (r.atk_class == Hitbox_ATK_CLASS::BODY) {
    object()->SetTag(GL::tag_player_injured);
    _restore_tag_from_injury = true;
    _restore_tag_counter = 0;
    _injury_timer = 0.f;
  }
  return false;
}

void VizuLogicOne::_ScheduleImmunityRemoval(const std::string& new_immune_tag) {
  _immune_tags_queue.push_back(new_immune_tag);
  // Held by the hurtbox's object: the hero's own tweens are cancelled by a reset, the tag's expiry
  // must not be.
  eng::Object* holder = _hurtbox ? _hurtbox->object() : object();
  // Every removal uses the same 2 s delay, so the calls come due in the order the tags were
  // queued. _ImmuneTagExpiration relies on this when it takes the front tag; a delay that differed
  // per tag would remove the wrong one.
  eng::engine().tweens().DelayedCall(
      2.f, [this] { _ImmuneTagExpiration(); }, holder);
}

void VizuLogicOne::_ImmuneTagExpiration() {
  if (_immune_tags_queue.empty()) return;
  const std::string tag = _immune_tags_queue.front();
  _immune_tags_queue.pop_front();
  if (_hurtbox) _hurtbox->IMMUNE_TAG_remove(tag);
}

// ---------------------------------------------------------------------------------------------
// Hits by the player

void VizuLogicOne::InformAttackResult(Hurtbox::AttackResult attack_result) {
  const Hurtbox::AttackResult& r = attack_result;
  const eng::Vec3 pos = transform().position();
  if (_RoutineIs(&VizuLogicOne::_STATE_Headbutt)) {
    // A headbutt outcome with this limb value causes no rebound, particles or sound.
    if (r.dmg_to_limb == -1) return;
    // The rebound throws the hero back.
    DB::t_temp_attack_stat = ItemGenerator::TableAt(DB::AT_map, "q1_vizu_headbutt_rebound");
    // The angle points away from the facing: 150 when the hero faces right, 30 when it faces left.
    // It must be set after the table row is assigned, which overwrites the whole scratch stat.
    DB::t_temp_attack_stat.knock_back_angle = FacingRight(*this) ? 150.f : 30.f;
    if (QM2::item_gen)
      QM2::item_gen->BorrowHitbox(0.1f, true, pos, {0.5f, 0.5f}, DB::t_temp_attack_stat, nullptr,
                                  Hitbox_TEAM_ORIENTATION::ENEMY, 0.f);
    Particles(ParticleGenerator_C_PART::POW_BURST, {pos.x + 0.75f * FacingSign(*this), pos.y, 0}, 0, {0, 0},
              DIRECTION::RIGHT, std::nullopt);
    Gsfx(112, Pitch(1.f, 0.1f), 1);
    return;
  }
  const bool met_hurtbox = r.collided_layer_mask == GL::mask_HURTBOX;
  auto active = [](const Hitbox* h) { return h && h->object()->activeSelf(); };
  auto count = [](SaveFile::SAVE_ENUMS stat) {
    if (QM2::save_file) QM2::save_file->IncreaseGeneralInts(stat, 1, 99999);
  };
  if (_RoutineIs(&VizuLogicOne::_STATE_AttackForward)) {
    // The drop-off step climbs 0, 1, 2 and stays at 2. It advances for whatever the forward attack
    // met, whereas the statistics below count hurtboxes only.
    _dmg_dropoff = ACCESS_NO_DMG_DEGRADE ? 0 : std::min(_dmg_dropoff + 1, 2);
    if (met_hurtbox) {
      if (active(_hitbox_front))
        count(SaveFile::SAVE_ENUMS::QUICK_HITS);
      else if (active(_hitbox_charged))
        count(SaveFile::SAVE_ENUMS::CHARGED_HITS);
    }
  } else if ((_RoutineIs(&VizuLogicOne::_STATE_AerialAttack) ||
              _RoutineIs(&VizuLogicOne::_STATE_LeapAerialAttack)) &&
             met_hurtbox) {
    // The two whirl hitboxes belong to one test, so an outcome adds a single charged hit even
    // while both are active.
    if (active(_hitbox_air))
      count(SaveFile::SAVE_ENUMS::QUICK_HITS);
    else if (active(_hitbox_whirl1) || active(_hitbox_whirl2))
      count(SaveFile::SAVE_ENUMS::CHARGED_HITS);
  }
  if (r.HasAttackEffect(EFFECT::FLAME) && QM2::juicer && _hitbox_rocket)
    QM2::juicer->J_LingeringSmoke(_hitbox_rocket->transform().position(), 1.f, 1.f, 5.f, GL::black_color,
                                  false);
}

// ---------------------------------------------------------------------------------------------
// Landing on bodies

void VizuLogicOne::InformVizuOfJumpRxn(VIZU_JUMP_RXN rxn, eng::Vec3 gales_bounce_velocity) {
  // The state changes below may alter this clock, yet it has to survive them: it sums the time
  // spent in repelled bounces. After two bounces of 0.8 s it holds 1.6, above the 1.5 limit, and
  // the next repelled landing becomes a free bounce.
  const float saved_wait_time_alt = _wait_time_alt;
  if (rxn == VIZU_JUMP_RXN::BOUNCE_REPELLED && _wait_time_alt > 1.5f) rxn = VIZU_JUMP_RXN::BOUNCE_FREE;
  switch (rxn) {
    case VIZU_JUMP_RXN::BOUNCE_REPELLED:
      _override_vizu_vy = gales_bounce_velocity.y;
      velocity.x = gales_bounce_velocity.x;
      _GoToState(VS::BOUNCE_REPELLED, 0.f);
      break;
    case VIZU_JUMP_RXN::BOUNCE_FREE:
      // A second landing during the freeze must not enter the state again, or the freeze would
      // start over.
      if (!_RoutineIs(&VizuLogicOne::_STATE_FreezeB4BounceFree)) _GoToState(VS::FREEZE_B4_BOUNCE_FREE, 0.f);
      break;
    case VIZU_JUMP_RXN::BOUNCE_FREE_LIMITED:
      _override_vizu_vy = gales_bounce_velocity.y;
      _GoToState(VS::BOUNCE_FREE_LIMITED, 0.f);
      _PlayAnim(2);
      break;
    case VIZU_JUMP_RXN::RECEIVE_INJURY: {
      Hurtbox::AttackResult injury;
      injury.atk_status = Hitbox_ATK_STATUS::HURT_RECEIVED;
      // The class DISJOINT keeps step 14 of ReceiveAttackResult from tagging the player as
      // injured, which it does for BODY hits.
      injury.atk_class = Hitbox_ATK_CLASS::DISJOINT;
      injury.final_damage_transferred = 5;
      ReceiveAttackResult(injury);
      // Set after the hit is processed, so the bounce has the last word on velocity.x over any
      // knock-back.
      _override_vizu_vy = gales_bounce_velocity.y;
      velocity.x = gales_bounce_velocity.x;
      break;
    }
    case VIZU_JUMP_RXN::NOTHING:
      break;
  }
  _wait_time_alt = saved_wait_time_alt;
}

void VizuLogicOne::_STATE_BounceRepelled() {
  _wait_time_alt += eng::time().deltaTime;
  // The first 0.05 s ignore ground contact, so the surface the hero has just bounced from does not
  // end the bounce at once.
  if (_wait_time > 0.05f && _mover2 && _mover2->collision_info.below) _GoToState(VS::DEFAULT, 0.f);
  if (_wait_time > 2.f) _GoToState(VS::IN_AIR, 0.f);
}

void VizuLogicOne::_STATE_BounceFreeLimited() {
  // Set before the in-air step runs, so that step finds the jump held whatever the player presses.
  if (_control) _control->JUMP_HELD = true;
  _STATE_InAir();
}
