#pragma once
// One floating number or symbol: the damage a hit dealt, health regained, a money notice, a musical
// note, an exclamation mark over a startled foe. It shows one or two digit pictures (or one symbol
// picture) at a world position or following a target, and animates them with four exchangeable
// step routines (move, colour, growth, disappear) that a display style selects. The spawn hub owns
// ten of them and hands them out in turn; the MOD_ calls return the object so that they chain:
//   QM2::item_gen->DisplayNumber(pos, 12, STYLE::HOVER, nullptr)->MOD_SetColor(c)->MOD_AddDuration(0.5f);
#include <array>
#include <string_view>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class SpriteRenderer;
}

class DamageNumberLogic : public eng::Component {
 public:
  enum class DISPLAY_STYLE : int {
    NUM_POPUP_N_FALL,
    NUM_POPUP_FALL_FLASH_RED,
    NUM_POPUP_N_FALL_GRAY,
    HOVER,
    HOVER_AND_FLASH_GREEN,
    HOVER_AND_FLASH_RED,
    STAY_IN_PLACE_FLASH_RED,
    BLINK_IN_PLACE,
    BLINK_IN_PLACE2,
    GROW_AND_FADE,
    VIZU_DAMAGE,
    VIZU_RECOVER,
  };
  // Each value is the index of its picture in the HUD sprite set.
  enum class SYMBOL : int {
    ZERO = 5,
    ARROW_UP = 0,
    QUESTION = 28,
    EXCLAMATION = 26,
    MUSIC_NOTE_A = 61,
    MUSIC_NOTE_B = 62,
    MUSIC_NOTE_C = 63,
    MUSIC_NOTE_E = 64,
    MUSIC_NOTE_F = 65,
    CIRCLE = 21,
    CROSS = 22,
    HEART = 23,
    PLUS_1000 = 24,
    MINUS_500 = 25,
    WARNING_TRIANGLE = 27,
    ARROW_DOWN = 30,
    ARROW_LEFT = 31,
    ARROW_RIGHT = 29,
    MASH_A = 34,
    STAMINA_RESTORED = 56,
    BLOCK_SHIELD = 66,
    MASH_UP = 74,
    SHOT_MODE_STRAIGHT = 81,
    SHOT_MODE_SPREAD = 82,
    NUM_248 = 83,
    NUM_250 = 84,
  };
  static constexpr std::array<std::string_view, 12> DISPLAY_STYLE_names{"NUM_POPUP_N_FALL",
                                                                        "NUM_POPUP_FALL_FLASH_RED",
                                                                        "NUM_POPUP_N_FALL_GRAY",
                                                                        "HOVER",
                                                                        "HOVER_AND_FLASH_GREEN",
                                                                        "HOVER_AND_FLASH_RED",
                                                                        "STAY_IN_PLACE_FLASH_RED",
                                                                        "BLINK_IN_PLACE",
                                                                        "BLINK_IN_PLACE2",
                                                                        "GROW_AND_FADE",
                                                                        "VIZU_DAMAGE",
                                                                        "VIZU_RECOVER"};
  // Every symbol with its name, in declaration order.
  static constexpr std::array<std::pair<std::string_view, SYMBOL>, 26> SYMBOL_names{{
      {"ZERO", SYMBOL::ZERO},
      {"ARROW_UP", SYMBOL::ARROW_UP},
      {"QUESTION", SYMBOL::QUESTION},
      {"EXCLAMATION", SYMBOL::EXCLAMATION},
      {"MUSIC_NOTE_A", SYMBOL::MUSIC_NOTE_A},
      {"MUSIC_NOTE_B", SYMBOL::MUSIC_NOTE_B},
      {"MUSIC_NOTE_C", SYMBOL::MUSIC_NOTE_C},
      {"MUSIC_NOTE_E", SYMBOL::MUSIC_NOTE_E},
      {"MUSIC_NOTE_F", SYMBOL::MUSIC_NOTE_F},
      {"CIRCLE", SYMBOL::CIRCLE},
      {"CROSS", SYMBOL::CROSS},
      {"HEART", SYMBOL::HEART},
      {"PLUS_1000", SYMBOL::PLUS_1000},
      {"MINUS_500", SYMBOL::MINUS_500},
      {"WARNING_TRIANGLE", SYMBOL::WARNING_TRIANGLE},
      {"ARROW_DOWN", SYMBOL::ARROW_DOWN},
      {"ARROW_LEFT", SYMBOL::ARROW_LEFT},
      {"ARROW_RIGHT", SYMBOL::ARROW_RIGHT},
      {"MASH_A", SYMBOL::MASH_A},
      {"STAMINA_RESTORED", SYMBOL::STAMINA_RESTORED},
      {"BLOCK_SHIELD", SYMBOL::BLOCK_SHIELD},
      {"MASH_UP", SYMBOL::MASH_UP},
      {"SHOT_MODE_STRAIGHT", SYMBOL::SHOT_MODE_STRAIGHT},
      {"SHOT_MODE_SPREAD", SYMBOL::SHOT_MODE_SPREAD},
      {"NUM_248", SYMBOL::NUM_248},
      {"NUM_250", SYMBOL::NUM_250},
  }};
  using StepFn = void (DamageNumberLogic::*)();

  // Below this much time left (seconds) a number fades and flashing stops.
  static constexpr float USUAL_DMG_NUM_FADE_LIMIT = 0.6f;

  // ---- fields, in order ----
  StepFn MoveFn = nullptr;
  StepFn ColorFn = nullptr;
  StepFn GrowthFn = nullptr;
  StepFn DisappearFn = nullptr;
  eng::Transform* _transform = nullptr;
  eng::Transform* _left_transform = nullptr;
  eng::Transform* _right_transform = nullptr;
  eng::SpriteRenderer* _left_sprite = nullptr;  // a symbol or a one-digit number uses this one only
  eng::SpriteRenderer* _right_sprite = nullptr;
  eng::Vec3 _velocity{};
  float _time_left = 0.f;  // seconds; counts down every fixed step
  float _max_time = 0.f;   // the display time it started with
  eng::Transform* _target_to_follow = nullptr;
  eng::Vec3 _offset_to_target{};
  bool _flash_curr_orientation = false;
  eng::Color _flash_base_color = eng::Color::White();
  eng::Color _flash_other_color = eng::Color::White();
  int _flash_counter = 0;  // fixed steps counted by the flash routines
  float _goal_scale_size = 0.75f;

  // Caches the transform and the two children "Left Graphic" and "Right Graphic", then hides.
  void Awake() override;
  // Runs the growth, move, colour and disappear routines, in that order, after the clock.
  void FixedUpdate() override;

  // ---- display (the spawn hub's ring calls these) ----
  // Shows min(n, 99) (69 shows 68); 0 or less shows item picture 0. A style outside the
  // enumeration throws "Unimplemented DISPLAY_STYLE : " + value, leaving the number shown.
  void DisplayNumber(eng::Vec3 spawn_position_or_offset, int num_to_display, DISPLAY_STYLE display_style,
                     eng::Transform* target_to_follow);
  void DisplaySymbol(eng::Vec3 spawn_position_or_offset, SYMBOL symbol, DISPLAY_STYLE display_style,
                     eng::Transform* target_to_follow);
  // Both digit renderers and the per-step processing on or off.
  void _Enable(bool turn_on);
  void _SetDisplayStyle(DISPLAY_STYLE display_style);

  // ---- chainable adjustments ----
  DamageNumberLogic* MOD_SetColor(eng::Color color);  // the left digit only
  DamageNumberLogic* MOD_SetNewVelocity(eng::Vec3 velocity);
  DamageNumberLogic* MOD_SetGoalScaleSize(float goal_scale);
  DamageNumberLogic* MOD_AddDuration(float seconds);  // to both the time left and the display time

  // ---- step routines ----
  void _MoveFn_RiseByOne();
  void _MoveFn_PopAndDrop();
  void _MoveFn_RiseSlowly();
  void _ColorFn_FlashEmhasize();
  void _ColorFn_FlashBasic();
  void _GrowthFn_ReachGoalScale();
  void _DisappearFn_Basic();
  void _DisappearFn_FadeAway();

 private:
  void _Place(eng::Vec3 spawn_position_or_offset, eng::Transform* target_to_follow);
  void _MoveByVelocity();
  void _Flash(int period, bool with_end);
  bool _RightShown() const;
};
