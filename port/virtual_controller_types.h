#pragma once
// The enumerations the on-screen controller, its look and its callers share.
#include <array>
#include <string_view>

// The role of an on-screen button; the value indexes the button list.
enum class KeyRole : int {
  JUMP = 0,
  CONFIRM = 1,
  CANCEL = 2,
  OPTIONS_MENU_DOWN = 3,
  OPTIONS_MENU_UP = 4,
  ATTACK = 5,
  TOOL = 6,
  ALT_TOOL = 7,
  START = 8,
  SELECT = 9,
  DPAD_U = 10,
  DPAD_D = 11,
  DPAD_L = 12,
  DPAD_R = 13,
  SPRINT = 14,
  CAM = 15,
  CROUCH = 16,
  GRAB = 17,
  NEXT_ITEM = 18,
  PREV_ITEM = 19,
  UP_PRESSED = 20,
  MAP = 21,
  FLARE = 22,
  WALK = 23,
  SKIP = 24,
  WHEEL = 25,
  COOK_UP = 26,
  COOK_LEFT = 27,
  COOK_RIGHT = 28,
  COOK_DOWN = 29,
  NONE = 30,
};

// Icon requests of the CONFIRM button (the highest raised value wins).
enum class ConfirmButtonType : int { Default, Talk, Interact, Save, Confirm, Grab, SpeedUp, Aceess, AttackOn };
// Icon requests of the GRAB button (the highest raised value wins; none raised shows Grab).
enum class GrabButtonType : int { Talk, Door, Grab, Grate, FlameAttack };
// The CANCEL button's icon.
enum class CancelButtonType : int { Default, Cancel, Back, WakeUp };
// Icon requests of the TOOL and ALT_TOOL buttons (the highest raised value wins; none: Default).
enum class ToolButtonType : int {
  Default = 0,
  Slingshot = 1,
  Flute = 2,
  Lamp = 3,
  Crossbow = 4,
  DoubleCrossbow = 5,
  Blaster = 6,
  Bomb = 7,
  FishingRod = 8,
  ItemCarrying = 9,
  RollBack = 10,
};
// The arrangements of on-screen controls.
enum class ControllerLayout : int {
  TitleScene_A = 0,
  TitleScene_B = 1,
  Credit = 2,
  InGame_A = 3,
  InGame_B = 4,
  Menu = 5,
  Ending_A = 6,
  Ending_B = 7,
  Map = 8,
  Album = 9,
  OpeningScene = 10,
  OptionMenu = 11,
  None = 12,
  CreditSkip = 13,
  Cook = 14,
  GuideFader = 15,
  Handle = 16,
};
inline constexpr std::array<std::string_view, 17> ControllerLayout_names{
    "TitleScene_A", "TitleScene_B", "Credit", "InGame_A",   "InGame_B",     "Menu",
    "Ending_A",     "Ending_B",     "Map",    "Album",      "OpeningScene", "OptionMenu",
    "None",         "CreditSkip",   "Cook",   "GuideFader", "Handle"};

// The two sticks: the left one moves, the right one aims tools and holds the tool wheel.
enum class Stick : int { Left = 0, Right = 1, NONE = 2 };

// What a lesson's right guide arrow names, for the look to place it under (None: where the guide
// put it).
enum class GuideArrowAim : int { None, Select, Start, Camera };
