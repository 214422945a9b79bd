#pragma once
// The play guide's three small panels, opened and closed through the view manager: GuidePanel (the
// sprint lesson's instructions; its close button answers 1 s of real time after it shows),
// HandlePanel (the pad instructions) and TipPanel (the hover warp's confirmation).
#include "engine/core/object.h"

namespace eng {
class Button;
class Engine;
}  // namespace eng

// The object templates of the play guide's three panels and of the save-error panel ("GuidePanel",
// "HandlePanel", "TipPanel", "SaveError"), each a full-screen canvas that takes every touch behind
// its box; registered once.
void RegisterGuidePanelTemplates(eng::Engine& e);

// At the desk the keys work the panels as clicks do: while the guide's panel, the pad panel, the
// hover warp's confirmation or the save-error panel is shown, confirm presses its close button (the
// confirmation: its chosen button) and cancel its close button (the confirmation: its cancel
// button). PanelShownOverTheGame answers whether one of them is shown (it then takes the keys: what
// lies under it waits).
bool PanelShownOverTheGame();
void PressShownPanelButton(bool confirm);
// Left or right on the hover warp's confirmation chooses its cancel or confirm button, which confirm
// then presses.
void ChooseOnShownPanel(bool right);

class GuidePanel : public eng::Component {
 public:
  eng::Button* closeButton = nullptr;
  void OnEnable() override;
  void Update() override;
  // The close button answers (1 s after the panel showed).
  bool CloseArmed() const { return armed_; }

 private:
  double shown_at_ = -1;
  bool armed_ = false;
};

class HandlePanel : public eng::Component {
 public:
  eng::Button* closeButton = nullptr;
  void OnEnable() override;
};

class TipPanel : public eng::Component {
 public:
  eng::Button* BtnConcel = nullptr;
  eng::Button* BtnConfirm = nullptr;
  void OnEnable() override;
  // Confirm: warps to the hover-warp room when one is known, else toasts "你还未解锁传送装置";
  // either way the panel closes.
  void Confirm();
  void Cancel();
  // The button the keys press: the confirm button, else the cancel button (drawn lighter). The
  // panel opens on cancel; the buttons stand side by side, cancel on the left.
  bool confirmChosen() const { return confirm_chosen_; }
  void Choose(bool confirm);

 private:
  bool confirm_chosen_ = false;
};
