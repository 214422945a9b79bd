// The kobold boss's food theft, meal and speech, and his ship orders: the reaction to his own hits,
// the entries and routines of the theft, eating and busy-wait states, and the eating frames.
#include <algorithm>
#include <stdexcept>

#include "bosses/first_gen/q1_boss_kobold_logic.h"
#include "core/db.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/sprite_lib.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"
#include "script/director_logic.h"
#include "ui/display_messages_logic.h"

namespace {
using S = Q1BossKoboldLogic::STATE;
constexpr int kSpecialMeal = 110;  // heals 20 whatever its effects say
}  // namespace

// ---- helpers ----

eng::Transform* Q1BossKoboldLogic::_StolenItem() const {
  // The room must name the stolen food's object; a room without it fails with the map's error.
  const auto* names = QM2::services.director_names;
  // Without a name table there is no food object, so callers test the result for null before they
  // move it.
  if (!names) return nullptr;
  return names->at(kStolenItemName);
}

void Q1BossKoboldLogic::_VizuKnockOut(float seconds) const {
  if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(VIZU_CMD::KO_CUTSCENE_FLOOR_INVINCIBLE, seconds);
}

// ---- his own hits ----

void Q1BossKoboldLogic::InformAttackResult(Hurtbox_AttackResult attack_result) {
  // A hit counts in these two dash states alone. The branches below leave them at once, so a
  // further report from the same dash ends here.
  if (!_InState(&Q1BossKoboldLogic::_STATE_KillDash2) && !_InState(&Q1BossKoboldLogic::_STATE_KillDash3)) return;
  if (attack_result.collided_layer_mask != GL::mask_HURTBOX) return;
  _GlobalSfx("q1_kobold_boss_sword_hit", 1, 1);
  if (attack_result.damaged_party)
    _Particles(C_PART::SPARK_RAYS, attack_result.damaged_party->transform().position(), 2, {0, 0}, DIRECTION::UP,
               std::string("ee1c24"));
  if (QM2::director) QM2::director->ActionPause(0.25f);
  _attack_count += 10;
  // He takes no hits while he laughs or eats. Both branches end in _STATE_StealEat3, which
  // switches the hurtbox on again.
  if (_hurtbox) _hurtbox->Activate(false, 0, 0);
  // Once poisoned by bad food he steals nothing more and takes the same path as after a failed
  // theft.
  if (_is_poisoned) {
    _VizuKnockOut(2);
    _GoToState(S::KILL_DASH_X);
    return;
  }
  if (_StealFood()) {
    // The longer knock-out nearly covers the theft: its routines wait 2, 1.75 and 2 seconds, 5.75
    // in total. The 2 seconds used elsewhere match _STATE_StealEat3 alone.
    _VizuKnockOut(5.5f);
    _GoToState(S::STEAL_EAT_1);
  } else {
    _VizuKnockOut(2);
    _GoToState(S::KILL_DASH_X);
  }
}

// ---- the theft ----

bool Q1BossKoboldLogic::_StealFood() {
  if (!QM2::save_file) return false;
  // These are positions in the item list, not item ids. The pick is looked up in the fetched list
  // below, so both calls must describe the same order.
  const std::vector<int> candidates = QM2::save_file->FilterInventoryString("ACT1,EAT", "ACT1,DRINK");
  if (candidates.empty()) return false;
  const int pick = candidates[static_cast<size_t>(eng::engine().random().Range(0, static_cast<int>(candidates.size())))];
  const std::span<int> items = QM2::save_file->FetchData(MenuLogic_MENU_TYPE::Q1_TOOLS_ITEMS, true);
  // This is the last exit without a theft. Up to here the inventory is untouched, so false means
  // that the player lost nothing.
  if (pick < 0 || pick >= static_cast<int>(items.size())) return false;
  // The id outlives this call because _MealValue reads it when he eats, several seconds later.
  _stolen_item_id = items[static_cast<size_t>(pick)];
  QM2::save_file->RemoveItemToolOrStatusIdFromInventory(_stolen_item_id, 1);
  const ItemGridLogic_ItemOrToolDef& def = ItemGenerator::ItemDefAt(_stolen_item_id);
  // A missing food object costs just the picture; the theft still counts and the meal still has
  // its effect.
  if (eng::Transform* food = _StolenItem())
    if (auto* sprite = food->object()->GetComponentInChildren<eng::SpriteRenderer>(true); sprite && QM2::sprite_lib)
      sprite->SetSprite(ItemGenerator::SpriteAt(QM2::sprite_lib->all_item_sprites, def.graphic_id, "all_item_sprites"));
  _CommonSfx(157, 1, 0, 1, 0.5f);
  if (QM2::display_messages) {
    const std::string& format = ItemGenerator::TableAt(DB::TRANSLATE_map, "ITEM_STOLEN");
    QM2::display_messages->DisplayMessage(eng::Format(format, def.item_name.value_or("")),
                                          DisplayMessagesLogic::MSG_TYPE::VIZU_MINUS_STATUS);
  }
  return true;
}

void Q1BossKoboldLogic::_Speak(const std::string& action) {
  // Lines are offsets from one base: 0 to 2 for a theft, 3 plus the bad food count for a bad meal,
  // 5 to 7 for a good one. The script must keep that order.
  int line = DB::GetLine("VARIDI_THEFT");
  if (action == "steal_success")
    line += eng::engine().random().RangeInclusive(0, 2);
  else if (action == "good_food")
    line += 5 + eng::engine().random().RangeInclusive(0, 2);
  else if (action == "bad_food")
    line += 3 + _bad_food_counter;
  else
    throw std::invalid_argument("Unrecognized 'Speak' action request! Culprit : " + action);
  // The test comes after the choice of line, so an unknown action throws even when there is no
  // director.
  if (!QM2::director) return;
  QM2::director->CloseAllDialoguers();
  QM2::director->StartCommand(line, _transform, false);
}

// Works out the health a meal is worth: 20 for the special item, otherwise the number after the
// first "hp" in the effects, capped at 10. "hp,15" gives 10 and "hp,-5" gives -5, while food
// without an "hp" pair gives 1.
int Q1BossKoboldLogic::_MealValue() const {
  if (_stolen_item_id == kSpecialMeal) return 20;
  const std::optional<std::string> effects = ItemGenerator::ItemDefAt(_stolen_item_id).Get_EFFECTs();
  if (!effects) return 1;
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= effects->size()) {
    // The min turns "not found" into the end of the text. For "hp,5" the parts are "hp" and "5";
    // start then becomes 5, past the size of 4, and the loop ends.
    const size_t comma = std::min(effects->find(',', start), effects->size());
    parts.push_back(effects->substr(start, comma - start));
    start = comma + 1;
  }
  // Stopping one short keeps parts[i + 1] in range, so a trailing "hp" with no number is ignored.
  for (size_t i = 0; i + 1 < parts.size(); ++i)
    if (parts[i] == "hp") return std::min(eng::ParseInt(parts[i + 1]), 10);
  return 1;
}

void Q1BossKoboldLogic::_EatMeal() {
  const int n = _MealValue();
  // Zero counts as bad food too. A negative n lowers hp by addition, and the popup gets -n: a meal
  // of -5 shows 5.
  if (n < 1) {
    hp += n;
    _UpdateHealthBars(hp, max_hp, true);
    _ShowDamage(-n, STYLE::NUM_POPUP_FALL_FLASH_RED);
    _SetAnim(1);
    _Particles(C_PART::COLOR_BITS_XSMALL, _Position(), 5, {0.1f, 0.1f}, DIRECTION::UP, std::string("00a651"));
    // He speaks before the counter rises, so the first two bad meals use offsets 3 and 4. Counting
    // first would push the second to 5, a good food line.
    _Speak("bad_food");
    _Sfx("q1_kobold_boss_bad_food", 1, 0.4f, 1);
    // The second bad meal poisons him, which ends the thefts in InformAttackResult.
    if (!_is_poisoned && ++_bad_food_counter >= 2) _is_poisoned = true;
    return;
  }
  _SetAnim(0);
  _Speak("good_food");
  _Sfx("q1_kobold_boss_good_food", 1, 0.4f, 1);
  hp = std::min(hp + n, max_hp);
  _UpdateHealthBars(hp, max_hp, false);
  if (QM2::item_gen)
    if (DamageNumberLogic* d = QM2::item_gen->DisplayNumber(_Position(), n, STYLE::HOVER_AND_FLASH_GREEN, nullptr))
      d->MOD_AddDuration(0.5f)->MOD_SetGoalScaleSize(1);
  if (QM2::services.sfx) QM2::services.sfx->PlayGlobalCommonSfx(161, 1, 1, 2);
}

// Follows the eating animation: the second character of the frame name picks where the food sits,
// and "8g" is the final bite. The name must not be empty, since frame[1] is read unchecked;
// letters outside the table leave the food in place.
void Q1BossKoboldLogic::_PlaceStolenItem(const std::string& frame) {
  eng::Transform* food = _StolenItem();
  if (!food) return;
  if (frame == "8g") {
    _GlobalSfx("q1_chomp", 1, 1);
    for (int i = 0; i < 4; ++i)
      _Particles(C_PART::SPARK_DROPS, food->position(), 0, {0, 0}, DIRECTION::UP, std::string("00ffff"));
    // The map origin serves as the parking place for food that is out of use, as in
    // _STATE_StealEat2.
    food->SetPosition({0, 0, 0});
    return;
  }
  struct Offset {
    char frame;
    float dx, dy;
  };
  static constexpr Offset kFrames[] = {{'a', 0.9375f, 0.8125f}, {'b', 0.9375f, 0.875f}, {'c', 0.9375f, 0.9375f},
                                       {'d', 0.875f, 0.875f},   {'e', 1.3125f, 0.6875f}, {'f', 1.3125f, 0.5625f}};
  // The offsets are written for facing right and mirrored for left. At x 50 facing left, frame 'e'
  // puts the food at 50 - 1.3125 = 48.6875.
  const float s = FacingLeft() ? -1.f : 1.f;
  const eng::Vec3 p = _Position();
  for (const Offset& o : kFrames)
    if (frame[1] == o.frame) food->SetPosition({p.x + s * o.dx, p.y + o.dy, 0});
}

// ---- ship orders ----

void Q1BossKoboldLogic::_OrderShip() {
  std::string command = "crash_cieling";
  if (_ship_state == S::SHIP_DROP_X) {
    command = "deploy_mines";
  } else if (_ship_state == S::SHIP_BEAM_X) {
    command = "laser_beam";
  } else {
    // Any state other than drop or beam becomes the ceiling crash, and this flag records that it
    // was ordered.
    _crashed_cieling = true;
  }
  RunGis("send_message," + std::string(kShipName) + "," + command, {0, 0, 0});
}

// ---- the entries of the theft and ship states ----

void Q1BossKoboldLogic::_EnterTheftState(STATE s) {
  switch (s) {
    case S::KILL_DASH_X:
      _SetAnim(0);
      _Sfx("q1_kobold_boss_laugh", 1, 0.4f, 1);
      // The laugh borrows the last eating routine for its braking and its 2 second wait; no meal
      // is eaten, since _EatMeal runs in the STEAL_EAT_3 entry.
      StateFn = &Q1BossKoboldLogic::_STATE_StealEat3;
      break;
    case S::STEAL_EAT_1:
      _SetAnim(17);
      _Speak("steal_success");
      // The food appears where the player stood at the change, and _STATE_StealEat1 then draws it
      // to his hand.
      if (eng::Transform* food = _StolenItem()) food->SetPosition(_player_at_change);
      _Sfx("q1_kobold_boss_laugh", 1, 0.4f, 1);
      StateFn = &Q1BossKoboldLogic::_STATE_StealEat1;
      break;
    case S::STEAL_EAT_2:
      _SetAnim(16);
      _velocity.x = 0;
      StateFn = &Q1BossKoboldLogic::_STATE_StealEat2;
      break;
    case S::STEAL_EAT_3:
      // Eating belongs to the entry so that it happens once. _EatMeal also picks the animation, by
      // whether the food was good.
      _EatMeal();
      StateFn = &Q1BossKoboldLogic::_STATE_StealEat3;
      break;
    case S::SHIP_BEAM_X:
    case S::SHIP_DROP_X:
    case S::SHIP_CRASH_X:
      _SetAnim(6);
      _ship_state = s;
      // This timer does not run during the 3 seconds of _STATE_ProgramShip. A beam order thus
      // takes about 3 + 6.5 = 9.5 seconds before his next move.
      _ship_move_timer = s == S::SHIP_BEAM_X ? 6.5f : (s == S::SHIP_DROP_X ? 5.75f : 5.5f);
      _PerformCornerWarp(s == S::SHIP_BEAM_X);
      _Sfx("q1_kobold_boss_slash_prep", 1, 0.4f, 1.2f);
      StateFn = &Q1BossKoboldLogic::_STATE_ProgramShip;
      break;
    case S::BUSY_WAIT_IDLE:
      _SetAnim(0);
      // The ship timer is left alone here, because this state is entered again after each swipe
      // and must go on with the time that remains.
      StateFn = &Q1BossKoboldLogic::_STATE_BusyWaitIdle;
      break;
    case S::BUSY_WAIT_SWIPE:
      _SetAnim(13);
      if (QM2::item_gen)
        QM2::item_gen->DisplaySymbol(_Position() + eng::Vec3{0, 1, 0}, DamageNumberLogic::SYMBOL::EXCLAMATION,
                                     STYLE::HOVER_AND_FLASH_RED, nullptr);
      _CommonSfx(199, 1, 0.5f, 1);
      _Sfx("q1_kobold_boss_slash_prep", 1, 0.4f, 1.2f);
      StateFn = &Q1BossKoboldLogic::_STATE_BusyWaitSwipe;
      break;
    default:
      break;
  }
}

// ---- routines ----

void Q1BossKoboldLogic::_STATE_StealEat1() {
  _velocity.x *= 0.9f;
  if (eng::Transform* food = _StolenItem()) {
    const eng::Vec3 p = _Position();
    // The goal is worked out anew each step because he is still sliding. The pull grows with time,
    // 0.5 after one second, and reaches its limit of 1 as the state ends.
    const eng::Vec3 goal{p.x + (FacingLeft() ? -1.f : 1.f), p.y + 0.25f, 0};
    GL::C_ElasticMoveTransform(food, goal, std::min(_wait_time * 0.5f, 1.f), false);
  }
  if (_wait_time > 2) _GoToState(S::STEAL_EAT_2);
}

void Q1BossKoboldLogic::_STATE_StealEat2() {
  if (_wait_time > 1.75f) {
    if (eng::Transform* food = _StolenItem()) food->SetPosition({0, 0, 0});
    _GoToState(S::STEAL_EAT_3);
  }
}

void Q1BossKoboldLogic::_STATE_StealEat3() {
  _velocity.x *= 0.9f;
  if (_wait_time > 2) {
    // The hurtbox must be back before the next move starts, or he would enter it unable to be hit.
    if (_hurtbox) _hurtbox->Activate(true, 0, 0);
    _GoToNextMove();
  }
}

void Q1BossKoboldLogic::_STATE_ProgramShip() {
  if (_wait_time > 3) _GoToState(S::BUSY_WAIT_IDLE);
}

void Q1BossKoboldLogic::_STATE_BusyWaitIdle() {
  _ship_move_timer -= eng::time().fixedDeltaTime;
  // The timer is tested before the sight check, so an expired wait is never prolonged by a new
  // swipe.
  if (_ship_move_timer <= 0) {
    _ship_state = S::IDLE;
    _GoToNextMove();
    return;
  }
  _velocity.x *= 0.85f;
  if (_CountStep() % 12 == 0 && _SightBox(_Position(), {4.5f, 1}, DIRECTION::LEFT_N_RIGHT))
    _GoToState(S::BUSY_WAIT_SWIPE);
}

void Q1BossKoboldLogic::_STATE_BusyWaitSwipe() {
  // Time runs on during a swipe, but expiry is noticed back in _STATE_BusyWaitIdle, so a swipe is
  // played to its end.
  _ship_move_timer -= eng::time().fixedDeltaTime;
  if (_CountStep() == 18) _TurnToPlayer(_PlayerPosition());
  if (_wait_time > 2) _GoToState(S::BUSY_WAIT_IDLE);
}
