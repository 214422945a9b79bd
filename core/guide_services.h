#pragma once
// What the play guide (port/play_guide_manager.h) drives in the layers above it and in the
// controller look: the director's options screen and pause menu, the item menu and its grid, and the
// look's guide message, HUD arrows and fader. The director and the menus implement IGuideHost, the
// controller look IGuideLook; both register in QM2::services (guide_host, guide_look). Without them
// the lessons that need them wait where they stand.
#include <string>
#include <vector>

#include "core/direction.h"
#include "engine/core/math.h"

class IGuideHost {
 public:
  virtual ~IGuideHost() = default;
  // ---- the director (DirectorLogic) ----
  virtual void SummonPauseMenu() = 0;
  // _options_inGuide: only the links in unLockId answer while set.
  virtual void SetOptionsInGuide(bool on) = 0;
  virtual std::vector<int>& UnLockId() = 0;
  virtual int CurrentOptionsLinkId() const = 0;  // _curr_options_linkId
  virtual int CurrentOptionsIndex() const = 0;   // _curr_options_index
  virtual void OnOptionUpPressed() = 0;
  virtual void OnOptionDownPressed() = 0;
  // Puts the options cursor on the line of the page shown whose key is `key` (no such line: none
  // moves), so that a confirm by key runs the line the guide points at.
  virtual void SetOptionsCursorOn(const std::string& key) = 0;
  // ---- the item menu (MenuLogic) and its grid (ItemGridLogic) ----
  virtual void MenuTurnOn(bool guide_mode) = 0;
  virtual void MenuStartBlink(bool left) = 0;
  virtual void MenuEndBlink(bool left) = 0;
  virtual void MenuChange(DIRECTION direction) = 0;  // _HandleMenuChange
  virtual void GridHandleConfirm() = 0;
  virtual void GridMoveCursor(DIRECTION direction, bool with_sound) = 0;
  virtual void GridSetClickLock(bool locked) = 0;
  virtual void GridHandleCancel() = 0;
};

class IGuideLook {
 public:
  virtual ~IGuideLook() = default;
  // The room's name as the room change asked for it (case kept).
  virtual std::string CurrentLevel() const = 0;
  // The guide message: fades in the text (control prompts replaced) at the scale; fades out; ends at
  // once; a change is under way.
  virtual void FadeInNameWithScale(const std::string& text, eng::Vec3 scale) = 0;
  virtual void FadeOutName() = 0;
  virtual void ForceQuit() = 0;
  virtual bool InGuideChanging() const = 0;
  // The two HUD guide arrows (they act only when their visibility changes) and their scale.
  virtual void ShowGuideArrow(bool visible, eng::Vec3 position, eng::Vec3 rotation, bool isLeftArrow) = 0;
  virtual void SetGuideArrowScale(bool isLeftArrow, eng::Vec3 scale) = 0;
  virtual void ShowOrHideGuideFader(bool show) = 0;
  // The text holds no control prompts and a HUD guide arrow is shown.
  virtual bool CheckIsShowGuideBackAndArrow(const std::string& text) const = 0;
};
