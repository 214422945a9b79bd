#pragma once
// What the director (script/) calls on the menus and the HUD (ui/), the side activities (town/) and
// the publisher services above it.
//
// Each service implements its interface and stores itself in its pointer of MenuServices when it is
// created (clearing it when destroyed). A pointer left null means the service is not in the scene:
// the director skips its part of the work.
#include <array>
#include <memory>
#include <string>

#include "core/direction.h"

namespace eng {
class Object;
class RichText;
class FontAsset;
}  // namespace eng

// OpeningMenuLogic (ui/opening_menu_logic.h): the title and file-select menu.
class IOpeningMenu {
 public:
  virtual ~IOpeningMenu() = default;
  // 0 back to its options-settings state, 1 controls-rebinding state, 2 and 3 controls-transition-out
  // state, 4 file select.
  virtual void DoThing(int thing) = 0;
  // Leaves the options for the file select.
  virtual void DesummonedOptions() = 0;
  // Shows or hides its test tip.
  virtual void SetTipVisual(bool isVisual) = 0;
  // Its info text gets the font and the translation of "OP_SELECT"; choices 0 to 3 are set up again
  // with the four save slot texts and choices 6, 7 and 8 with no text, all with the font.
  virtual void RefreshTextsForFont(const std::shared_ptr<eng::FontAsset>& font) = 0;
  // The menu's scene object (the director holds it weakly).
  virtual eng::Object* MenuObject() = 0;
  // --- login and cloud save ---
  // The master HUD's mask: touches on the menu's boxes are taken (true) or ignored.
  virtual void SetCanClick(bool can_click) { (void)can_click; }
  // The master HUD's cloud-save screen closed: the slots are read again and the menu shows again.
  virtual void CloseCloud() {}
  // The cloud fetch has been read: toasts, hides the mask and the title, opens the cloud screen.
  virtual void CloudHandle() {}
};

// MenuLogic (ui/menu_logic.h): the pause-menu item grid.
class IPauseMenuGrid {
 public:
  virtual ~IPauseMenuGrid() = default;
  virtual bool IsActive() const = 0;
  // Opens the grid at its third page.
  virtual void TurnOn(bool isGuide) = 0;
  // Closes it (sound 121, the pad layout restored).
  virtual void Dismiss() = 0;
  // The item grid's talk timer: above 0 while a talking portrait speaks.
  virtual float TalkTimer() const = 0;
  // The item grid's text and its menu name label (either may be null).
  virtual eng::RichText* ItemGridText() = 0;
  virtual eng::RichText* ItemGridMenuNameText() = 0;
  // --- what the play guide's item-menu lesson drives (through the director) ---
  // The trigger hint on that side starts or stops blinking.
  virtual void StartBlink(bool isLeft) = 0;
  virtual void EndBlink(bool isLeft) = 0;
  // One page left or right along the strip.
  virtual void MenuChange(DIRECTION dir) = 0;
  // The grid: confirm, one cursor step, the click lock, cancel.
  virtual void GridHandleConfirm() = 0;
  virtual void GridMoveCursor(DIRECTION dir, bool with_sound) = 0;
  virtual void GridSetClickLock(bool locked) = 0;
  virtual void GridHandleCancel() = 0;
};

// FishingGameLogic (town/fishing_game_logic.h): the fishing minigame.
class IFishingGame {
 public:
  virtual ~IFishingGame() = default;
  // Hides the fishing game and sends the player INTERRUPT_QUIT_FISHING.
  virtual void ForceQuit() = 0;
};

// HeartHudLogic (ui/heart_hud_logic.h): the hearts' low-health alarm.
class IHeartAlarm {
 public:
  virtual ~IHeartAlarm() = default;
  // Stops the low-health heartbeat and its sound.
  virtual void ForceCancelBlareSfx() = 0;
};

// The pause screen's text (port/pause_screen_rich_text.h) hands taps on its links to the director.
class IRichTextClickReceiver {
 public:
  virtual ~IRichTextClickReceiver() = default;
  // index: the link's position in the text plus 1; linkId: the link's id.
  virtual void OnPointerRichTextClick(int index, int linkId) = 0;
};

// DirectorLogic (script/) as the on-screen controller's look, its pad layout editor and the HUD's camera
// button call it.
class IPadDirector {
 public:
  virtual ~IPadDirector() = default;
  // The line the director jumps to next (0: none).
  virtual int GotoId() const = 0;
  virtual void SetGotoId(int id) = 0;
  virtual void CloseAllDialoguers() = 0;
  // One line's code and text, with no speaker and no flags.
  virtual void ProcessTextAndCodes(const std::string& code, const std::string& text) = 0;
  virtual void SetDirecting(bool directing) = 0;
  // The director has its options menu (an opening menu).
  virtual bool HasMenu() const = 0;
  // A speech bubble shows text; the director is in choice mode.
  virtual bool IsShowDialog() const = 0;
  virtual bool InChoiceMode() const = 0;
  // The bubble of a line the director plays (a scene's, a question's, or a line said beside play
  // such as a boss's taunt; not a background talk) is on the screen. The HUD's camera button
  // stands aside meanwhile.
  virtual bool SceneBubbleShown() const = 0;
  // The options menu's save prompt page ("_OPT_SAVE").
  virtual void FROM_SAVESET() = 0;
  virtual void RefreshBtnUI(bool forceHideBtn) = 0;
  virtual void SetForceHideBtn(bool hide) = 0;
  virtual void TrySetTestTipVisual(bool isVisual) = 0;
  // Shows the options page's option text, and its title text when `title`.
  virtual void ShowOptionTexts(bool title) = 0;
  // The map-scroll object the minimap shows (may be null).
  virtual eng::Object* MapScroll() = 0;
};

// Each owner lends itself as it wakes and takes itself out as it is destroyed, which a new engine
// does to the whole old scene first.
struct MenuServices {
  static inline IOpeningMenu* opening_menu = nullptr;  // OpeningMenuLogic, while it exists
  static inline IPauseMenuGrid* pause_menu = nullptr;  // MenuLogic
  static inline IFishingGame* fishing_game = nullptr;  // FishingGameLogic
  static inline IHeartAlarm* heart_alarm = nullptr;    // HeartHudLogic
  static inline IPadDirector* pad_director = nullptr;  // DirectorLogic
  // The long-lived labels whose fonts follow the language: each owner lends the field that holds
  // its labels (cleared when it goes): the message feed's three texts, the sub-command text, the
  // area-name banner's text.
  static inline std::array<eng::RichText*, 3>* message_feed_texts = nullptr;
  static inline eng::RichText** sub_command_text = nullptr;
  static inline eng::RichText** area_name_text = nullptr;
  // MenuChoiceLogic::ParseTimePlayed (ui/): the play-time text; set by the menus' registration.
  static inline std::string (*parse_time_played)(int num_secs, bool use_short_format) = nullptr;
};
