#pragma once
// CookingInterfaceLogic: the cooking minigame that runs while the player cooks the item in hand at a
// fire. Here: starting a game reads the item's recipe (its sequence, time limit, swing speed and
// results) and runs the game clock; the player asks whether the game is almost over, reads the
// results for its animations, and can stop the game at once. The bar, its button, the presses and
// the prize come with the side activities.
#include <string>
#include <string_view>

#include "core/camera_watch.h"
#include "engine/core/object.h"

class CookingInterfaceLogic : public eng::Component, public ICameraCooking {
 public:
  // ---- fields read by the player ----
  int _item_ID_being_cooked = 0;
  float _item_being_cookeds_radius = 0.5f;  // half the item's "SIZE" (0.5 without one)
  float successful_cooked_item_size = 0.5f;
  int _created_item_ID_on_success = 0;
  int _created_item_ID_on_failure = 0;
  bool _play_mediocre_sfx = false;

  // ---- the game ----
  std::string _button_sequence;  // letters "U", "D", "L", "R"
  float _time_limit = 0;
  float _button_speed = 1;
  int _multiplier = 1;
  float _curr_time = 0;
  int _sequence_index = 0;
  bool _upgraded_cookware = false;
  // Whether the zoom before cooking comes back when cooking ends; the zoom button clears it.
  bool restore_zoom_after_cooking = false;
  void ClearRestoreZoomAfterCooking() override { restore_zoom_after_cooking = false; }

  // Starts a game for the item in the tool slot (the save model's tool_hud_ID) from the item's
  // "COOK", "COOK_R" and "SIZE" entries, in their order. A "COOK_R" naming two sequences throws
  // "'COOK_R' command for item has two sequences specified!"; a bad number throws the parse error;
  // a "seq_length" above kMaxSequenceLength throws, naming the item and the value.
  void InitiateCookingMinigame(bool using_upgraded_cookware);
  // Less than 1.5 s are left, or fewer than 2 letters.
  bool AlmostFinished() const;
  // Ends the game at once, without a result.
  void ForceQuit();

  // Registers in CameraWatch.
  void Awake() override;
  void OnDestroy() override;
  // The game clock while a game runs.
  void Update() override;

  // The longest random sequence a recipe may ask for: a game of this many buttons already runs for
  // minutes, and the sequence is made button by button before the game starts.
  static constexpr int kMaxSequenceLength = 100;
  // n random letters, each "U", "D", "L" or "R" with chance 1/4.
  static std::string _CreateRandomCookSequence(int sequence_length);
  // Half the item's "SIZE" value (0.5 when it has none).
  static float _GetSizeOfItem(int item_id);
};
