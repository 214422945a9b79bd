// Floating numbers and symbols: placing, pictures, display styles and the step routines.
#include "physics_combat/damage_number_logic.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/sprite_lib.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"

namespace {

constexpr eng::Color kRed{1, 0, 0, 1};
constexpr eng::Color kGreen{0, 1, 0, 1};
// White at zero alpha: BLINK_IN_PLACE alternates it with opaque white, so the picture vanishes
// while its renderer stays enabled.
constexpr eng::Color kClearWhite{1, 1, 1, 0};

// The index goes to the chosen list unchanged, so callers add the offset themselves: digit d is
// picture 5 + d of the HUD set.
void ShowPicture(eng::SpriteRenderer* sr, bool hud_set, int index) {
  if (!sr || !QM2::sprite_lib) return;  // no art loaded: the number keeps an empty picture
  const SpriteLib& lib = *QM2::sprite_lib;
  sr->SetSprite(hud_set ? ItemGenerator::SpriteAt(lib.hud_sprites, index, "hud_sprites")
                        : ItemGenerator::SpriteAt(lib.all_item_sprites, index, "all_item_sprites"));
}

}  // namespace

// Children are matched by exact name. The sprite pointers are checked for null before use, but
// DisplayNumber and DisplaySymbol use the child transforms directly, so the object needs both
// children.
void DamageNumberLogic::Awake() {
  _transform = &transform();
  for (eng::Transform* child : _transform->children()) {
    if (child->object()->name() == "Left Graphic") {
      _left_transform = child;
      _left_sprite = child->object()->GetComponent<eng::SpriteRenderer>();
    } else if (child->object()->name() == "Right Graphic") {
      _right_transform = child;
      _right_sprite = child->object()->GetComponent<eng::SpriteRenderer>();
    }
  }
  _Enable(false);
}

// Turning off ends a display but leaves position, colours and routine pointers as they were; the
// next display call overwrites what it needs. Turning on enables both pictures, so callers that
// show a single one hide the right one afterwards.
void DamageNumberLogic::_Enable(bool turn_on) {
  if (_left_sprite) _left_sprite->SetEnabled(turn_on);
  if (_right_sprite) _right_sprite->SetEnabled(turn_on);
  SetEnabled(turn_on);
}

bool DamageNumberLogic::_RightShown() const { return _right_sprite && _right_sprite->enabled(); }

// The vector has two meanings: with a target it is an offset, without one a world position. A
// target at (3, 2, 0) and a vector of (0, 1, 0) put the number at (3, 3, 0). Without a target the
// old offset stays behind unread.
void DamageNumberLogic::_Place(eng::Vec3 spawn_position_or_offset, eng::Transform* target_to_follow) {
  _target_to_follow = target_to_follow;
  if (target_to_follow) {
    _offset_to_target = spawn_position_or_offset;
    _transform->SetPosition(target_to_follow->position() + spawn_position_or_offset);
  } else {
    _transform->SetPosition(spawn_position_or_offset);
  }
  _Enable(true);
}

void DamageNumberLogic::DisplayNumber(eng::Vec3 spawn_position_or_offset, int num_to_display,
                                      DISPLAY_STYLE display_style, eng::Transform* target_to_follow) {
  _Place(spawn_position_or_offset, target_to_follow);
  // The cap keeps the tens digit a single picture, since n / 10 is at most 9.
  int n = std::min(num_to_display, 99);
  if (n == 69) n = 68;
  if (n <= 9) {
    _left_transform->SetLocalPosition({0, 0, 0});
    // 7 shows HUD picture 12; zero and negative values switch to the item set instead.
    ShowPicture(_left_sprite, n > 0, n > 0 ? 5 + n : 0);
    if (_right_sprite) _right_sprite->SetEnabled(false);
  } else {
    // The two digits sit half a local unit apart, centred on the object; 42 then takes HUD
    // pictures 9 and 7.
    _left_transform->SetLocalPosition({-0.25f, 0, 0});
    _right_transform->SetLocalPosition({0.25f, 0, 0});
    ShowPicture(_left_sprite, true, 5 + n / 10);
    ShowPicture(_right_sprite, true, 5 + n % 10);
  }
  _SetDisplayStyle(display_style);
}

void DamageNumberLogic::DisplaySymbol(eng::Vec3 spawn_position_or_offset, SYMBOL symbol,
                                      DISPLAY_STYLE display_style, eng::Transform* target_to_follow) {
  _Place(spawn_position_or_offset, target_to_follow);
  // Recentres the picture, because a two-digit number shown earlier on this object left it at
  // -0.25.
  _left_transform->SetLocalPosition({0, 0, 0});
  ShowPicture(_left_sprite, true, static_cast<int>(symbol));
  if (_right_sprite) _right_sprite->SetEnabled(false);
  _SetDisplayStyle(display_style);
}

// Resets the animation state, picks one table row and applies it. It runs last in both display
// calls, and the MOD_ calls must follow it because it overwrites scale, colour, clock and usually
// velocity.
void DamageNumberLogic::_SetDisplayStyle(DISPLAY_STYLE display_style) {
  // Cleared before the row is chosen, so a style that throws below leaves no routine of the
  // previous display running.
  MoveFn = ColorFn = GrowthFn = DisappearFn = nullptr;
  _flash_counter = 0;
  // False makes the first switch go to the other colour, since the digits already start in their
  // own.
  _flash_curr_orientation = false;

  // One row of the style table; "keep" fields leave the current value.
  struct Row {
    float scale;
    float goal;  // < 0: keep
    float time;
    eng::Color digits;
    bool flashes;
    eng::Color base, other;
    int velocity;  // 0 keep, 1 pop, 2 hover (0, 10, 0), 3 zero
    // A null routine means that FixedUpdate skips this step.
    StepFn move, color, growth, disappear;
  };
  using D = DamageNumberLogic;
  const eng::Color w = eng::Color::White();
  const eng::Color gray = GL::C_HexToColor("959595", 255);
  const eng::Color yellow = GL::C_HexToColor("ffff00", 255), dim_yellow = GL::C_HexToColor("797900", 255);
  const eng::Color green = GL::C_HexToColor("00ff00", 255), dim_green = GL::C_HexToColor("00a651", 255);
  const StepFn pop = &D::_MoveFn_PopAndDrop, rise = &D::_MoveFn_RiseSlowly, by_one = &D::_MoveFn_RiseByOne;
  const StepFn emph = &D::_ColorFn_FlashEmhasize, basic = &D::_ColorFn_FlashBasic;
  const StepFn grow = &D::_GrowthFn_ReachGoalScale, fade = &D::_DisappearFn_FadeAway,
               hide = &D::_DisappearFn_Basic;
  Row r{};
  switch (display_style) {
    case DISPLAY_STYLE::NUM_POPUP_N_FALL:
      r = {0.15f, 0.9f, 1.25f, w, false, w, w, 1, pop, nullptr, grow, fade};
      break;
    case DISPLAY_STYLE::NUM_POPUP_FALL_FLASH_RED:
      r = {0.15f, 1.125f, 1.25f, w, true, w, kRed, 1, pop, emph, grow, fade};
      break;
    case DISPLAY_STYLE::NUM_POPUP_N_FALL_GRAY:
      r = {0.15f, 0.9f, 1.25f, gray, false, w, w, 1, pop, nullptr, grow, fade};
      break;
    case DISPLAY_STYLE::HOVER:
      r = {0.15f, 0.75f, 1.25f, w, false, w, w, 2, rise, nullptr, grow, fade};
      break;
    case DISPLAY_STYLE::HOVER_AND_FLASH_GREEN:
      r = {0.15f, 0.75f, 1.25f, w, true, w, kGreen, 2, rise, emph, grow, fade};
      break;
    case DISPLAY_STYLE::HOVER_AND_FLASH_RED:
      r = {0.15f, 0.75f, 1.25f, w, true, w, kRed, 2, rise, emph, grow, fade};
      break;
    // Without a move routine the number stays where _Place put it, even when its target moves on,
    // and the velocity goes unused.
    case DISPLAY_STYLE::STAY_IN_PLACE_FLASH_RED:
      r = {0.15f, 0.75f, 1.25f, w, true, w, kRed, 2, nullptr, emph, grow, fade};
      break;
    case DISPLAY_STYLE::BLINK_IN_PLACE:
      r = {1.f, -1.f, 4.f, w, true, w, kClearWhite, 3, nullptr, basic, nullptr, hide};
      break;
    case DISPLAY_STYLE::BLINK_IN_PLACE2:
      r = {1.f, -1.f, 0.25f, w, true, w, kClearWhite, 3, nullptr, nullptr, nullptr, hide};
      break;
    case DISPLAY_STYLE::GROW_AND_FADE:
      r = {1.f, 1.5f, 1.f, w, false, w, w, 3, nullptr, nullptr, grow, fade};
      break;
    // Both VIZU styles rise by elapsed time in _MoveFn_RiseByOne, which does not read the
    // velocity.
    case DISPLAY_STYLE::VIZU_DAMAGE:
      r = {0.25f, 1.f, 1.25f, yellow, true, dim_yellow, yellow, 2, by_one, emph, grow, fade};
      break;
    case DISPLAY_STYLE::VIZU_RECOVER:
      r = {0.25f, 1.f, 1.25f, green, true, dim_green, green, 2, by_one, emph, grow, fade};
      break;
    default:
      throw std::invalid_argument("Unimplemented DISPLAY_STYLE : " +
                                  std::to_string(static_cast<int>(display_style)));
  }
  _transform->SetLocalScale({r.scale, r.scale, r.scale});
  if (r.goal >= 0.f) _goal_scale_size = r.goal;
  // Both clocks start equal, so _max_time - _time_left is the time elapsed.
  _time_left = _max_time = r.time;
  // This also replaces the low alpha that an earlier fade-out left on the pictures.
  if (_left_sprite) _left_sprite->SetColor(r.digits);
  if (_right_sprite) _right_sprite->SetColor(r.digits);
  if (r.flashes) {
    _flash_base_color = r.base;
    _flash_other_color = r.other;
  }
  if (r.velocity == 1) {
    eng::Random& rnd = eng::engine().random();
    float r1 = rnd.Value();
    float r2 = rnd.Value();
    // Sideways speed runs from -2 to 2 and upward speed from 7 to 14: r2 = 0.25 and r1 = 0.5 give
    // (-1, 10.5).
    _velocity.x = 4.f * r2 - 2.f;
    _velocity.y = 7.f + 7.f * r1;
  } else if (r.velocity == 2) {
    _velocity = {0, 10, 0};
  } else if (r.velocity == 3) {
    _velocity = {};
  }
  MoveFn = r.move;
  ColorFn = r.color;
  GrowthFn = r.growth;
  DisappearFn = r.disappear;
}

void DamageNumberLogic::FixedUpdate() {
  _time_left -= eng::time().deltaTime;
  if (GrowthFn) (this->*GrowthFn)();
  if (MoveFn) (this->*MoveFn)();
  // Colour runs before disappearing so that the fade sets its alpha on top of a colour the flash
  // has just written.
  if (ColorFn) (this->*ColorFn)();
  if (DisappearFn) (this->*DisappearFn)();
}

// ---- chainable adjustments ----

DamageNumberLogic* DamageNumberLogic::MOD_SetColor(eng::Color color) {
  // A flashing style replaces this colour at its next switch, and during a fade-out the right
  // digit takes over the left one's colour.
  if (_left_sprite) _left_sprite->SetColor(color);
  return this;
}
DamageNumberLogic* DamageNumberLogic::MOD_SetNewVelocity(eng::Vec3 velocity) {
  _velocity = velocity;
  return this;
}
DamageNumberLogic* DamageNumberLogic::MOD_SetGoalScaleSize(float goal_scale) {
  // Growth only enlarges, so a goal at or below the current scale has no effect.
  _goal_scale_size = goal_scale;
  return this;
}
DamageNumberLogic* DamageNumberLogic::MOD_AddDuration(float seconds) {
  // Changing both keeps the elapsed time the same, which _MoveFn_RiseByOne measures its progress
  // from.
  _time_left += seconds;
  _max_time += seconds;
  return this;
}

// ---- move routines ----

void DamageNumberLogic::_MoveByVelocity() {
  // With a target the velocity shifts the offset, not the position, so the drift adds to the
  // target's own movement.
  const float dt = eng::time().deltaTime;
  if (_target_to_follow) {
    _offset_to_target = _offset_to_target + _velocity * dt;
    _transform->SetPosition(_target_to_follow->position() + _offset_to_target);
  } else {
    _transform->SetPosition(_transform->position() + _velocity * dt);
  }
}

void DamageNumberLogic::_MoveFn_PopAndDrop() {
  // An upward speed of 10 is used up after 0.4 s (10 / 25), and then the number falls.
  _velocity.y -= 25.f * eng::time().deltaTime;
  _MoveByVelocity();
}

void DamageNumberLogic::_MoveFn_RiseSlowly() {
  // The damping is per step, not per second: 10 becomes 9, then 8.1, so the rise levels off.
  _velocity = _velocity * 0.9f;
  _MoveByVelocity();
}

void DamageNumberLogic::_MoveFn_RiseByOne() {
  if (_target_to_follow) {
    // Progress comes from the clock, so nothing accumulates: 0.5 s left of 1.25 s gives 0.6 units.
    // The clamp stops the rise at one unit once the time left drops below zero.
    float f = eng::mathf::Clamp01((_max_time - _time_left) / _max_time);
    eng::Vec3 t = _target_to_follow->position();
    _transform->SetPosition({t.x + _offset_to_target.x, t.y + _offset_to_target.y + f, 0});
  } else {
    eng::Vec3 p = _transform->position();
    // Without a target there is no stored start point, so each step adds its share of the one
    // unit.
    _transform->SetPosition({p.x, p.y + eng::time().deltaTime / _max_time, 0});
  }
}

// ---- colour routines ----

void DamageNumberLogic::_Flash(int period, bool with_end) {
  // Switches colour every period steps; with a period of 8 the first switch comes on the eighth
  // step.
  ++_flash_counter;
  if (_flash_counter % period == 0 && _left_sprite) {
    _left_sprite->SetColor(_flash_curr_orientation ? _flash_base_color : _flash_other_color);
    if (_RightShown()) _right_sprite->SetColor(_left_sprite->color());
    _flash_curr_orientation = !_flash_curr_orientation;
    // The limit is tested only at a switch, so flashing can run a few steps into the fade; it then
    // settles on the base colour.
    if (with_end && _time_left < USUAL_DMG_NUM_FADE_LIMIT) {
      ColorFn = nullptr;
      _left_sprite->SetColor(_flash_base_color);
      if (_RightShown()) _right_sprite->SetColor(_flash_base_color);
    }
  }
}

void DamageNumberLogic::_ColorFn_FlashEmhasize() { _Flash(8, true); }
// Blinking has no early end and goes on until _DisappearFn_Basic hides the number.
void DamageNumberLogic::_ColorFn_FlashBasic() { _Flash(15, false); }

// ---- growth and disappearing ----

void DamageNumberLogic::_GrowthFn_ReachGoalScale() {
  eng::Vec3 s = _transform->localScale();
  // Only x is compared with the goal, and the last step may pass it slightly: towards 1.125, 1.10
  // still grows to 1.15.
  if (s.x < _goal_scale_size) _transform->SetLocalScale({s.x + 0.05f, s.y + 0.05f, 1});
}

void DamageNumberLogic::_DisappearFn_Basic() {
  if (_time_left <= 0.f) _Enable(false);
}

void DamageNumberLogic::_DisappearFn_FadeAway() {
  if (_time_left >= USUAL_DMG_NUM_FADE_LIMIT) return;
  // Tested before the alpha is computed, so the alpha cannot go negative.
  if (_time_left <= 0.f) {
    _Enable(false);
    return;
  }
  if (!_left_sprite) return;
  eng::Color c = _left_sprite->color();
  // Falls linearly from 1 to 0 over the last 0.6 s: 0.3 s left gives 0.5.
  c.a = _time_left / USUAL_DMG_NUM_FADE_LIMIT;
  _left_sprite->SetColor(c);
  if (_RightShown()) _right_sprite->SetColor(c);
}
