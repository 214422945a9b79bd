// CookingInterfaceLogic: the recipe, the swinging button, the presses, the clock and the prize.
#include "town/cooking_interface_logic.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "core/db.h"
#include "core/game_enums.h"
#include "core/gl.h"
#include "core/i_control_adapter.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/settings_text.h"
#include "core/sprite_lib.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/forget_hooks.h"
#include "engine/core/numtext.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "level/level_build_logic.h"
#include "physics_combat/item_generator.h"
#include "port/virtual_controller.h"
#include "script/director_logic.h"
#include "ui/display_messages_logic.h"
#include "ui/thing_wheel_logic.h"
#include "ui/vizu_timer_logic.h"

namespace {

// Gives null both for an id outside the table and for an item without commands, so one null test
// covers the two cases. The result points into DB::ITEM_DEFS and is not a copy.
const std::string* CommandsOf(int item_id) {
  if (item_id < 0 || item_id >= static_cast<int>(DB::ITEM_DEFS.size())) return nullptr;
  const auto& commands = DB::ITEM_DEFS[item_id].commands;
  return commands ? &*commands : nullptr;
}

// substr clamps its length, so an entry shorter than the prefix simply compares unequal. A prefix
// test also means "COOK" matches every "COOK_R" entry, which decides the order of the tests in
// InitiateCookingMinigame.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

constexpr eng::Color kCyan{0.f, 1.f, 1.f, 1.f};
constexpr eng::Color kGreen{0.f, 1.f, 0.f, 1.f};
constexpr eng::Color kRed{1.f, 0.f, 0.f, 1.f};

IControlAdapter* Control() { return QM2::director ? QM2::director->control : nullptr; }
// Answers false when there is no vizu_script, so Update then treats the player as no longer
// cooking and closes the game.
bool Query(VIZU_QUERY_STATUS q) { return QM2::vizu_script && QM2::vizu_script->QueryStatus(q); }

// A piece of the bar, drawn over the room (its picture is the placeholder of a HUD picture until the
// game sets its own).
eng::SpriteRenderer* AddPiece(eng::Transform* parent, const char* name, int order) {
  auto* s = eng::engine().CreateObject(name, parent)->AddComponent<eng::SpriteRenderer>();
  s->SetSprite(eng::engine().Service<eng::RenderSystem>().GetSprite("hud_sprites/0"));
  GL::ResolveSpriteRenderOrder(s, "fg_effects," + std::to_string(order));
  // The pieces start fully clear; they become visible only through the fade in _EnableEverything.
  s->SetColor(eng::Color::Clear());
  return s;
}

}  // namespace

// Registers the instance, builds the pieces only when none were assigned beforehand, and ends
// disabled, so neither the swing nor the clock runs until InitiateCookingMinigame enables the
// component.
void CookingInterfaceLogic::Awake() {
  _transform = &transform();
  CameraWatch::cooking = this;
  if (!_bar_sprite) {
    // The bar floats above the player's head; the button rides on it.
    eng::Object* bar = eng::engine().CreateObject("CookingBar", _transform);
    bar->transform().SetLocalPosition({0, 2.5f, 0});
    _bar_sprite = AddPiece(&bar->transform(), "BarGraphic", 30);
    _bar_sprite->transform().SetLocalScale({7.5f, 0.5f, 1});
    _button_sprite = AddPiece(&bar->transform(), "ButtonGraphic", 32);
    _remaining_indicator_sprite = AddPiece(&bar->transform(), "RemainingGraphic", 31);
    _remaining_indicator_sprite->transform().SetLocalPosition({4.25f, 0, 0});
  }
  _button_transform = _button_sprite ? &_button_sprite->transform() : nullptr;
  SetEnabled(false);
}

void CookingInterfaceLogic::OnDestroy() {
  // Another instance may have registered since; its pointer must survive the end of this one.
  if (CameraWatch::cooking == this) CameraWatch::cooking = nullptr;
}

// An entry "SIZE=3" gives 1.5. With several "SIZE" entries the last one wins.
float CookingInterfaceLogic::_GetSizeOfItem(int item_id) {
  float radius = 0.5f;
  if (const std::string* commands = CommandsOf(item_id))
    for (const std::string& entry : qm::SplitText(*commands, ';'))
      if (StartsWith(entry, "SIZE")) radius = eng::ParseFloat(qm::SplitText(entry, '=').at(1)) * 0.5f;
  return radius;
}

std::string CookingInterfaceLogic::_CreateRandomCookSequence(int sequence_length) {
  std::string sequence;
  for (int i = 0; i < sequence_length; ++i) {
    // The comparisons are strict, so the four bands are equal: 0.1 gives U, 0.25 gives D, 0.6
    // gives L and 0.75 gives R.
    const float r = eng::engine().random().Value();
    sequence += r < 0.25f ? 'U' : r < 0.5f ? 'D' : r < 0.75f ? 'L' : 'R';
  }
  return sequence;
}

bool CookingInterfaceLogic::InitiateCookingMinigame(bool using_upgraded_cookware) {
  // Only an item with a recipe is cooked: anything else in hand (a tool, a plain item) stays as it is.
  const int held = QM2::save_file ? QM2::save_file->tool_hud_ID : 0;
  // This test has to stay ahead of the zoom, the fade and the change of controller layout, so that
  // a refused item leaves all of them untouched.
  if (!CanCook(held)) return false;
  // 1. The camera zooms in; the zoom before comes back at the end unless the player zooms by hand.
  if (QM2::camera_control) _saved_zoomed_magnification = QM2::camera_control->ForceZoom(0, 1.f, -1.f);
  restore_zoom_after_cooking = true;
  // 2.
  _EnableEverything(true);
  // 3.
  _item_being_cookeds_radius = 0.5f;
  _item_ID_being_cooked = held;
  _play_mediocre_sfx = false;
  _button_sequence.clear();
  // Nothing of the last game carries over: the recipe sets the limit and the results.
  _time_limit = 0;
  // Both results start as the held item, so whatever a recipe does not replace leaves the player
  // with what they had.
  _created_item_ID_on_success = _created_item_ID_on_failure = held;
  _button_speed = 1;
  _multiplier = 1;
  _upgraded_cookware = using_upgraded_cookware;
  const bool cooking_half =
      QM2::vizu_script && QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::ACCESS_COOKING_HALF);
  if (const std::string* commands = CommandsOf(_item_ID_being_cooked)) {
    for (const std::string& entry : qm::SplitText(*commands, ';')) {
      // "COOK_R" is tested before "COOK": the shorter prefix matches both, and in the other order
      // a keyed recipe would be read as a positional one.
      if (StartsWith(entry, "COOK_R")) {
        const std::vector<std::string> f = qm::SplitText(entry, ',');
        _created_item_ID_on_success = eng::ParseInt(f.at(1));
        _created_item_ID_on_failure = eng::ParseInt(f.at(2));
        int length = 5;
        bool sequence_given = false;
        std::string set_sequence;
        float speed = 1, ease_add = 0;
        _multiplier = 1;
        // Fields 1 and 2 are the result ids; from field 3 on come key and value pairs. In
        // "COOK_R,12,13,seq_length,6,spd,2" the pairs sit at 3-4 and 5-6. The bound i + 1 keeps a
        // last key without a value from being read, and unknown keys are skipped.
        for (size_t i = 3; i + 1 < f.size(); i += 2) {
          const std::string& key = f[i];
          const std::string& value = f[i + 1];
          if (key == "seq_length" || key == "set_seq") {
            // Both keys share one flag, so giving the same key twice throws just as mixing the two
            // does.
            if (sequence_given)
              throw std::invalid_argument("'COOK_R' command for item has two sequences specified!");
            sequence_given = true;
            if (key == "seq_length") {
              length = eng::ParseInt(value);
              if (length > kMaxSequenceLength)
                throw std::invalid_argument(
                    "'COOK_R' command of item " + std::to_string(_item_ID_being_cooked) + " (" +
                    DB::ITEM_DEFS[static_cast<size_t>(_item_ID_being_cooked)].item_name.value_or("") +
                    ") asks for a longer sequence than " + std::to_string(kMaxSequenceLength) +
                    " buttons. Culprit: seq_length," + value);
            } else {
              set_sequence = value;
              length = static_cast<int>(value.size());
            }
          } else if (key == "spd") {
            speed = eng::ParseFloat(value);
          } else if (key == "ease_add") {
            ease_add = eng::ParseFloat(value);
          } else if (key == "multiply_result") {
            _multiplier = eng::ParseInt(value);
          }
        }
        // Scaling the speed before the time limit is worked out slows the swing and lengthens the
        // clock together: two thirds of the speed gives one and a half times the seconds, and the
        // number of swings per game stays the same.
        if (cooking_half) speed *= 0.66667f;
        _button_speed = speed;
        // The sum counts crossings of the middle, and dividing by the speed turns it into seconds.
        // Five letters at speed 1 give 7.125 s, or 10.125 s with upgraded cookware; at speed 2 the
        // plain game lasts 3.5625 s. Each letter thus has one crossing, with about two to spare.
        _time_limit = (length + 2.125f + ease_add + (using_upgraded_cookware ? 3.f : 0.f)) / speed;
        _button_sequence = set_sequence.empty() ? _CreateRandomCookSequence(length) : set_sequence;
      } else if (StartsWith(entry, "COOK")) {
        // The positional form: success id, failure id, sequence, seconds, speed, multiplier. The
        // seconds are taken as written, not divided by the speed, and cooking_half plays no part.
        // Upgraded cookware stretches them by half, so 10 becomes 15.
        const std::vector<std::string> f = qm::SplitText(entry, ',');
        _created_item_ID_on_success = eng::ParseInt(f.at(1));
        _created_item_ID_on_failure = eng::ParseInt(f.at(2));
        _button_sequence = f.at(3);
        _time_limit = eng::ParseFloat(f.at(4)) * (using_upgraded_cookware ? 1.5f : 1.f);
        _button_speed = eng::ParseFloat(f.at(5));
        _multiplier = eng::ParseInt(f.at(6));
        // Only the presence of an eighth field matters; its content is not read.
        _play_mediocre_sfx = f.size() > 7;
      } else if (StartsWith(entry, "SIZE")) {
        _item_being_cookeds_radius = eng::ParseFloat(qm::SplitText(entry, '=').at(1)) * 0.5f;
      }
    }
  }
  // 5.
  _FaceLikePlayer();
  // 6.
  _cooking_was_successful = false;
  // A button time of zero puts the button in the middle, since the swing is a sine, so the first
  // letter can be hit right at the start.
  _curr_time = _button_time = 0;
  tick_tock_sfx_counter = 0;
  _sequence_index = 0;
  _button_colorization_in_effect = -1;
  _play_tick = true;
  _ChangeButtonToMatchCurrIndex();
  return true;
}

bool CookingInterfaceLogic::CanCook(int item_id) {
  return item_id >= 0 && item_id < static_cast<int>(DB::ITEM_DEFS.size()) &&
         DB::ITEM_DEFS[static_cast<size_t>(item_id)].HasCookingRecipe();
}

// With five letters this turns true at index 4, when one is left. Before the first game the limit
// and the elapsed time are both 0, so it answers true then as well.
bool CookingInterfaceLogic::AlmostFinished() const {
  return _time_limit - _curr_time < 1.5f || static_cast<int>(_button_sequence.size()) - _sequence_index < 2;
}

void CookingInterfaceLogic::ForceQuit() {
  // The tweens go first: a fade still running would otherwise write its own colours over the
  // cleared ones.
  eng::engine().tweens().CancelAll(object());
  for (eng::SpriteRenderer* sprite : {_bar_sprite, _button_sprite, _remaining_indicator_sprite})
    if (sprite) sprite->SetColor(eng::Color::Clear());
  SetEnabled(false);
  if (QM2::sound_g) QM2::sound_g->StopVizuLoopingSfx();
}

void CookingInterfaceLogic::_FaceLikePlayer() {
  const eng::Transform* player = VizuPositionHelper::GetVizuTransform(this);
  // Without a player the bar faces right. Mirroring does not disturb the press test, which uses
  // the size of the button's local x and not its sign.
  const bool right = !player || player->localScale().x > 0;
  _transform->SetLocalScale(right ? eng::Vec3{1, 1, 1} : GL::flipped_x);
}

void CookingInterfaceLogic::_GraphicAlphaTween(float time_in_tween) {
  // Writes the whole colour and not only the alpha, so for the length of a fade it competes with
  // the tint that Update and _JuiceButton give the button.
  for (eng::SpriteRenderer* sprite : {_bar_sprite, _button_sprite, _remaining_indicator_sprite})
    if (sprite) sprite->SetColor({1, 1, 1, time_in_tween});
}

void CookingInterfaceLogic::_EnableEverything(bool is_enabled) {
  // Takes effect at once, while the fade below belongs to the tween service. On closing, the
  // swing, input and clock therefore stop immediately and the bar still fades out over 0.2 s.
  SetEnabled(is_enabled);
  eng::engine()
      .tweens()
      .Value(is_enabled ? 0.f : 1.f, is_enabled ? 1.f : 0.f, 0.2f, [this](float a) { _GraphicAlphaTween(a); })
      .SetHolder(object());
  if (IControlAdapter* c = Control(); c && c->vc)
    c->vc->SetControllerLayout(is_enabled ? ControllerLayout::Cook : ControllerLayout::InGame_B);
}

void CookingInterfaceLogic::_ChangeButtonToMatchCurrIndex() {
  if (!QM2::sprite_lib) return;
  const char letter = _sequence_index < static_cast<int>(_button_sequence.size())
                          ? _button_sequence[static_cast<size_t>(_sequence_index)]
                          : 'R';
  // R is the fallback, both for an index past the end and for a letter that is none of L, U and D.
  const int picture = letter == 'L' ? 74 : letter == 'U' ? 76 : letter == 'D' ? 77 : 75;
  if (_button_sprite)
    _button_sprite->SetSprite(
        ItemGenerator::SpriteAt(QM2::sprite_lib->puzzle_sprites, picture, "puzzle_sprites"));
  // The picture index counts down with the letters left: five left shows 43, the last one 39.
  // Picture 38, for none left, is set in _ButtonPressCheck.
  if (_remaining_indicator_sprite)
    _remaining_indicator_sprite->SetSprite(ItemGenerator::SpriteAt(
        QM2::sprite_lib->hud_sprites, 38 + static_cast<int>(_button_sequence.size()) - _sequence_index,
        "hud_sprites"));
}

CookingInterfaceLogic::STICK_INPUT CookingInterfaceLogic::CheckInputEnable(eng::Vec2 stick_value) {
  STICK_INPUT now = STICK_INPUT::None;
  if (stick_value.y > 0.9f)
    now = STICK_INPUT::Up;
  else if (stick_value.y < -0.9f)
    now = STICK_INPUT::Down;
  else if (stick_value.x > 0.9f)
    now = STICK_INPUT::Right;
  else if (stick_value.x < -0.9f)
    now = STICK_INPUT::Left;
  // Returning to the centre also lands in _prev_input, and that rearms the stick: Up, Up, centre,
  // Up yields Up, None, None, Up.
  if (now == _prev_input) return STICK_INPUT::None;
  _prev_input = now;
  return now;
}

void CookingInterfaceLogic::Update() {
  // 1. The game ends with the player's cooking state.
  if (!Query(VIZU_QUERY_STATUS::IS_COOKING)) {
    // Closes without a result: no item changes and no prize message is queued. Since the component
    // is enabled before the next Update, the player must already be in the cooking state by then,
    // or the game ends on its first frame.
    _EnableEverything(false);
    return;
  }
  // 2.
  const float dt = eng::time().deltaTime;
  if (_bad_fx_time > 0) _bad_fx_time -= dt;
  _curr_time += dt;
  _button_time += dt;
  // 3. The swing: the button crosses the middle every 1 / speed seconds.
  const float x = _BUTTONS_GRAPHIC_EDGE * std::sin(std::numbers::pi_v<float> * _button_time * _button_speed);
  if (_button_transform) _button_transform->SetLocalPosition({x, 0, 0});
  // 4. The colour.
  if (_button_colorization_in_effect > 0)
    _button_colorization_in_effect -= dt;
  else if (_button_sprite)
    _button_sprite->SetColor(std::fabs(x) <= _BUTTON_GLOW_LIMIT ? kCyan : eng::Color::White());
  // 5. The stick's class, edge-detected.
  IControlAdapter* c = Control();
  const eng::Vec2 stick = c && c->vc ? c->vc->GetStickValue(Stick::Left) : eng::Vec2{};
  // Called ahead of the early returns below so that _prev_input follows the stick on every frame.
  // A flick made during the penalty is used up there and does not turn into a press when the
  // penalty ends.
  const STICK_INPUT flick = CheckInputEnable(stick);
  if (!c) return;
  // 6. The direction groups.
  const bool up = stick.y > 0.9f || c->DPAD_U_PRESSED || c->COOK_UP_PRESSED;
  const bool down = stick.y < -0.9f || c->DPAD_D_PRESSED || c->COOK_DOWN_PRESSED;
  const bool right = stick.x > 0.9f || c->DPAD_R_PRESSED || c->COOK_RIGHT_PRESSED;
  const bool left = stick.x < -0.9f || c->DPAD_L_PRESSED || c->COOK_LEFT_PRESSED;
  // Each direction joins its stick, D-pad and cook button, so pressing the same way on two devices
  // counts once. A held stick counts here too, but produces no press further down because its
  // flick is None.
  const int groups = int(up) + int(down) + int(right) + int(left);
  if (groups == 0) return;
  // 7.
  if (_bad_fx_time > 0) return;
  // 8. Two directions at once: a wrong letter.
  if (groups >= 2) {
    // Q is none of the four direction letters, so the press goes down the wrong-press path
    // wherever the button is.
    _ButtonPressCheck('Q');
    return;
  }
  // 9. One direction: a press when it is new.
  if (flick == STICK_INPUT::Down || c->DPAD_D_PRESSED || c->COOK_DOWN_PRESSED) {
    _ButtonPressCheck('D');
    // The flags are cleared once the press is spent, so that it is not read from them a second
    // time.
    c->PULSE_DOWN = c->DPAD_D_PRESSED = false;
  } else if (flick == STICK_INPUT::Up || c->DPAD_U_PRESSED || c->COOK_UP_PRESSED) {
    _ButtonPressCheck('U');
    c->PULSE_UP = c->DPAD_U_PRESSED = false;
  } else if (flick == STICK_INPUT::Right || c->DPAD_R_PRESSED || c->COOK_RIGHT_PRESSED) {
    _ButtonPressCheck('R');
    c->PULSE_RIGHT = c->DPAD_R_PRESSED = false;
  } else if (flick == STICK_INPUT::Left || c->DPAD_L_PRESSED || c->COOK_LEFT_PRESSED) {
    _ButtonPressCheck('L');
    c->PULSE_LEFT = c->DPAD_L_PRESSED = false;
  }
}

void CookingInterfaceLogic::_ButtonPressCheck(char button_pressed) {
  pressed += button_pressed;
  _FaceLikePlayer();
  const float x = _button_transform ? _button_transform->localPosition().x : 0.f;
  const bool right_letter = _sequence_index < static_cast<int>(_button_sequence.size()) &&
                            _button_sequence[static_cast<size_t>(_sequence_index)] == button_pressed;
  // The position and the letter must both fit. At speed 1 the button stays within 1.3 of the
  // middle for about 0.24 s per crossing, while the cyan glow covers only about 0.11 s, so a press
  // slightly before or after the glow still counts. A miss leaves the index alone and the same
  // letter is asked again.
  if (std::fabs(x) > _TRUE_PRESS_LIMIT || !right_letter) {
    _JuiceButton(false);
    return;
  }
  _JuiceButton(true);
  ++_sequence_index;
  if (_sequence_index < static_cast<int>(_button_sequence.size())) {
    _ChangeButtonToMatchCurrIndex();
    return;
  }
  // The item is exchanged before the exit. _ExitOutOfCooking then disables the component, which
  // keeps FixedUpdate from handing out the failure item for the same game.
  _TransformItemAndSaveData(_created_item_ID_on_success, true);
  if (_remaining_indicator_sprite && QM2::sprite_lib)
    _remaining_indicator_sprite->SetSprite(
        ItemGenerator::SpriteAt(QM2::sprite_lib->hud_sprites, 38, "hud_sprites"));
  _ExitOutOfCooking(true);
}

void CookingInterfaceLogic::_JuiceButton(bool successful_hit) {
  // While this runs down Update leaves the button's colour alone; without it the green or red
  // would be replaced by cyan or white on the next frame.
  _button_colorization_in_effect = 0.35f;
  if (successful_hit) {
    if (_button_sprite) _button_sprite->SetColor(kGreen);
    if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(205, 1.f, 1.f, 2);
    if (QM2::juicer && _button_transform) {
      QM2::juicer->J_RotateTween(_button_transform, 360.f, {0, 0, 0}, 0.22f, eng::Ease::OutCirc, nullptr,
                                 true);
      QM2::juicer->J_ScaleTween(_button_transform, {1, 1, 1}, {1.125f, 1.125f, 1}, 0.25f, eng::Ease::Linear,
                                0);
    }
    return;
  }
  ++wrong_presses;
  if (QM2::director) QM2::director->ActionPause(0.2f);
  // Blocks further presses for a quarter of a second, so that one slip is not counted again on the
  // following frames.
  _bad_fx_time = 0.25f;
  if (_button_sprite) _button_sprite->SetColor(kRed);
  if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(206, 1.f, 1.f, 2);
  if (QM2::juicer) {
    QM2::juicer->J_ShakeAdvanced(_transform, {0, 3, 0}, 0.3f, 0.0625f, 0, false, eng::Ease::Linear, nullptr,
                                 0, true);
    if (_button_transform)
      QM2::juicer->J_RotateSineWobble(_button_transform, 0.4f, 60.f, 2, false, eng::Ease::Linear, nullptr, 0);
  }
  if (QM2::vizu_timer) QM2::vizu_timer->Shake();
  if (QM2::p_g && QM2::vizu_script)
    if (eng::Object* item = QM2::vizu_script->GetVizuObject(VIZU_OBJ_REQ::ITEM_SPRITE))
      QM2::p_g->GenerateCustomParticles(ParticleGenerator::C_PART::Q1_CLOUD, item->transform().position(), 1,
                                        {0, 0}, DIRECTION::UP, "363636", false);
  if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(VIZU_CMD::TWEEN_SWEAT_DROPS, 0);
}

void CookingInterfaceLogic::FixedUpdate() {
  // Update advances _curr_time and this step only compares it, so the division relies on the
  // recipe having set a positive limit. At 9 of 12 s, p is 0.75.
  const float p = _curr_time / _time_limit;
  if (p >= 1) {
    _TransformItemAndSaveData(_created_item_ID_on_failure, false);
    _ExitOutOfCooking(false);
    return;
  }
  if (QM2::vizu_timer) QM2::vizu_timer->DisplayTimer(p);
  // The counter restarts at a head start instead of zero: at p = 0 the next tick takes 16 steps,
  // at p = 0.5 it restarts at 3 and takes 13, and from about p = 0.72 it restarts at 5.
  if (++tick_tock_sfx_counter >= 16) {
    // The ticks come faster toward the end (every 11 steps at the last).
    tick_tock_sfx_counter = std::min(static_cast<int>(std::floor(7 * p)), 5);
    if (QM2::sound_g)
      QM2::sound_g->PlayCommonSfx(_play_tick ? 203 : 204, _transform->position(), 1.f, 0.f,
                                  std::min(1.f + 0.85f * p, 1.6f), 0.f);
    _play_tick = !_play_tick;
  }
}

void CookingInterfaceLogic::_TransformItemAndSaveData(int new_item_id, bool succeeded) {
  SaveFile* save = QM2::save_file;
  if (!save) return;
  const int slot = save->tool_hud_DI;
  // Read before tool_hud_ID is overwritten below, because the wheel needs the old id as well as
  // the new one.
  const int old_item = save->tool_hud_ID;
  std::span<int> items = save->FetchData(MenuLogic_MENU_TYPE::Q1_TOOLS_ITEMS, true);
  // Replaces the id of the whole slot, so everything stacked in it changes together.
  if (slot >= 0 && slot < static_cast<int>(items.size())) items[static_cast<size_t>(slot)] = new_item_id;
  if (succeeded && _multiplier != 1) {
    std::span<int> counts = save->FetchData(MenuLogic_MENU_TYPE::Q12_ITEM_COUNTS, true);
    // Only a success multiplies: a stack of 2 with a multiplier of 3 becomes 6. A failure keeps
    // the count.
    if (slot >= 0 && slot < static_cast<int>(counts.size())) counts[static_cast<size_t>(slot)] *= _multiplier;
  }
  save->tool_hud_ID = new_item_id;
  if (QM2::thing_wheel) {
    QM2::thing_wheel->CookingEquipOnWheel(old_item, new_item_id, slot);
    QM2::thing_wheel->HandleEquipOnToolHudEvent(false, new_item_id, slot, true, -1);
  }
}

void CookingInterfaceLogic::_ExitOutOfCooking(bool successful) {
  _cooking_was_successful = successful;
  if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(207, 1.f, 1.f, 1);
  _EnableEverything(false);
  if (successful) {
    if (QM2::save_file) {
      QM2::save_file->IncreaseGeneralInts(SaveFile::SAVE_ENUMS::TIMES_COOKED, 1, 999);
      QM2::save_file->OC_Write("cooked_in_" + LevelBuildLogic::level_name);
    }
    if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(VIZU_CMD::COOKING_SUCCESS, 0);
  } else if (QM2::vizu_script) {
    QM2::vizu_script->SendVizuCommand(VIZU_CMD::COOKING_FAIL, 0);
  }
  const int result = successful ? _created_item_ID_on_success : _created_item_ID_on_failure;
  // Set for the success and the failure item alike, despite the name.
  successful_cooked_item_size = _GetSizeOfItem(result);
  std::string name;
  if (result >= 0 && result < static_cast<int>(DB::ITEM_DEFS.size()))
    name = DB::ITEM_DEFS[static_cast<size_t>(result)].item_name.value_or("");
  // The text is built now, while the ids of this game are at hand, and shown later. A result equal
  // to the item put in gets the "no effect" text instead of the usual one.
  _get_message = eng::Format(
      DB::_Translate(result == _item_ID_being_cooked ? "COOKING_NO_EFFECT" : "NEUTRAL_ITEM_GET"), name);
  // The call is tied to this object, as the fade is, so the CancelAll in ForceQuit covers a prize
  // message still waiting. The zoom is restored in that same call.
  eng::engine().tweens().DelayedCall(
      successful ? 2.5f : 3.f, [this] { _InformPlayerOfTheirPrize(); }, object());
}

void CookingInterfaceLogic::_InformPlayerOfTheirPrize() {
  if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(_cooking_was_successful ? 133 : 157, 1.f, 1.f, 0);
  if (QM2::display_messages)
    QM2::display_messages->DisplayMessage(_get_message, DisplayMessagesLogic::MSG_TYPE::SMALL_ITEM_GET);
  // The flag is read only now, so a zoom by hand during the game or during the delay before the
  // message still prevents the restore.
  if (restore_zoom_after_cooking && QM2::camera_control)
    QM2::camera_control->ForceZoom(0, 1.f, _saved_zoomed_magnification);
}

namespace {
// A zoom kept for after cooking belongs to the engine it was asked in.
void ForgetCookingZoom() {
  // The flag is static and outlives any one instance, so it has to be reset apart from the
  // object's own life.
  CookingInterfaceLogic::restore_zoom_after_cooking = false;
}
// The constant exists for its initializer, which registers the hook during static initialization;
// its value is not read.
[[maybe_unused]] const bool kCookingZoomForgotten = eng::AddForgetHook(&ForgetCookingZoom);
}  // namespace
