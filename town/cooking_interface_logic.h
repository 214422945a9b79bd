#pragma once
// CookingInterfaceLogic: the cooking minigame that runs while the player cooks the item in hand at a
// fire. A bar slides in over the player; its button swings left and right showing the direction to
// press next, and the press counts only while the button passes the middle. Finish the sequence
// before the clock runs out and the item becomes its cooked item (perhaps several); run out of time
// and it becomes its failure item; a wrong press costs a short freeze. The rules of each item
// (sequence, time, swing speed, results) come from its "COOK", "COOK_R" and "SIZE" entries.
#include <string>
#include <string_view>

#include "core/camera_watch.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class SpriteRenderer;
}

class CookingInterfaceLogic : public eng::Component, public ICameraCooking {
 public:
  enum class STICK_INPUT : int { None = 0, Down = 1, Up = 2, Left = 3, Right = 4 };

  static constexpr float _BUTTONS_GRAPHIC_EDGE = 3.5f;  // the button swings between -3.5 and 3.5
  static constexpr float _BUTTON_GLOW_LIMIT = 0.625f;   // within it the idle button glows cyan
  static constexpr float _TRUE_PRESS_LIMIT = 1.3f;      // a press counts only within it

  // ---- the bar's pieces (made with the object when the scene has none) ----
  eng::SpriteRenderer* _bar_sprite = nullptr;
  eng::SpriteRenderer* _button_sprite = nullptr;
  eng::SpriteRenderer* _remaining_indicator_sprite = nullptr;

  // ---- fields, in order ----
  eng::Transform* _transform = nullptr;
  eng::Transform* _button_transform = nullptr;
  int _item_ID_being_cooked = 0;
  float _item_being_cookeds_radius = 0.5f;  // half the item's "SIZE" (0.5 without one)
  float successful_cooked_item_size = 0.5f;
  int _created_item_ID_on_success = 0;
  int _created_item_ID_on_failure = 0;
  std::string _button_sequence;  // letters "U", "D", "L", "R"
  float _time_limit = 0;
  float _button_speed = 1;
  int _multiplier = 1;
  bool _play_mediocre_sfx = false;
  float _curr_time = 0;
  float _button_time = 0;
  float _bad_fx_time = 0;  // input is ignored while positive
  int _sequence_index = 0;
  float _button_colorization_in_effect = -1;
  std::string _get_message;
  bool _cooking_was_successful = false;
  bool _upgraded_cookware = false;
  STICK_INPUT _prev_input = STICK_INPUT::None;
  float _saved_zoomed_magnification = 1;
  int tick_tock_sfx_counter = 0;
  bool _play_tick = true;

  // Whether the zoom before cooking comes back when cooking ends; the zoom button clears it.
  static inline bool restore_zoom_after_cooking = false;
  void ClearRestoreZoomAfterCooking() override { restore_zoom_after_cooking = false; }

  // Wrong presses so far and the letters the player pressed (read by tests).
  int wrong_presses = 0;
  std::string pressed;

  // Starts a game for the item in the tool slot (the save model's tool_hud_ID) from the item's
  // "COOK", "COOK_R" and "SIZE" entries, in their order. A "COOK_R" naming two sequences throws
  // "'COOK_R' command for item has two sequences specified!"; a bad number throws the parse error;
  // a "seq_length" above kMaxSequenceLength throws, naming the item and the value. An item without
  // a recipe (CanCook) is refused: false, and nothing changes.
  bool InitiateCookingMinigame(bool using_upgraded_cookware);
  // Whether the item has a "COOK" or "COOK_R" recipe (false for an id outside the item table).
  static bool CanCook(int item_id);
  // Less than 1.5 s are left, or fewer than 2 letters.
  bool AlmostFinished() const;
  // Ends the game at once, without a result.
  void ForceQuit();
  // The stick's direction class, counted only when it changes (a held stick gives one press).
  STICK_INPUT CheckInputEnable(eng::Vec2 stick_value);

  // Registers in CameraWatch; builds the bar's pieces.
  void Awake() override;
  void OnDestroy() override;
  // Input, the button's swing and colour.
  void Update() override;
  // The clock.
  void FixedUpdate() override;

  // The longest random sequence a recipe may ask for: a game of this many buttons already runs for
  // minutes, and the sequence is made button by button before the game starts.
  static constexpr int kMaxSequenceLength = 100;
  // n random letters, each "U", "D", "L" or "R" with chance 1/4.
  static std::string _CreateRandomCookSequence(int sequence_length);
  // Half the item's "SIZE" value (0.5 when it has none).
  static float _GetSizeOfItem(int item_id);

  void _GraphicAlphaTween(float time_in_tween);
  void _EnableEverything(bool is_enabled);
  void _ChangeButtonToMatchCurrIndex();
  void _ButtonPressCheck(char button_pressed);
  void _JuiceButton(bool successful_hit);
  void _TransformItemAndSaveData(int new_item_id, bool succeeded);
  void _ExitOutOfCooking(bool successful);
  void _InformPlayerOfTheirPrize();

 private:
  void _FaceLikePlayer();
};
