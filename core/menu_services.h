#pragma once
// What the director (script/) calls on the menus and the HUD (ui/), the side activities (town/) and
// the publisher services above it.
//
// Each service implements its interface and stores itself in its pointer of MenuServices when it is
// created (clearing it when destroyed). A pointer left null means the service is not in the scene:
// the director skips its part of the work.
#include <array>
#include <memory>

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
};
