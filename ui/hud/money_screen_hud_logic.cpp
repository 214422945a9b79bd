// The money counter: counting, the pick-up text and the slides in and out.
#include "ui/money_screen_hud_logic.h"

#include <algorithm>
#include <string>

#include "core/menu_services.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"

namespace {

// Counts a displayed amount towards the saved money one unit at a time, shows recent pick-ups
// beside it and slides the panel in and out. UpdateGraphic sets the target and may bring the panel
// in; Update then does the counting, the fading and the timed hiding. The panel's presence rests
// on one on-screen flag and one countdown, which counting and new requests refill. All timing is
// unscaled, so the counter keeps moving when game time is slowed or stopped.
constexpr float kCountStep = 0.025f;  // unscaled seconds per unit counted
constexpr float kSlideTime = 0.3f;
constexpr float kAddUpWindow = 3.f;  // pick-ups this close add up in the pick-up text

bool Directing() { return QM2::services.director_is_directing && *QM2::services.director_is_directing; }
bool PauseMenuOpen() { return MenuServices::pause_menu && MenuServices::pause_menu->IsActive(); }
void PlaySfx(int number) {
  if (QM2::services.sound) QM2::services.sound->PlayGlobalCommonSfx(number, 1.f, 1.f, 2);
}

eng::RichText* MakeLabel(eng::Engine& e, const char* name, eng::Transform* parent, float size) {
  eng::Object* o = e.CreateObject(name, parent);
  auto* text = o->AddComponent<eng::RichText>();
  text->rectTransform().SetSizeDelta({240.f, 60.f});
  text->SetFontSize(size);
  text->SetAlignment(eng::TextAnchor::Center);
  return text;
}

}  // namespace

// Builds whatever the scene did not supply. The root comes first because both labels are parented
// to it, and the panel starts off screen.
void MoneyScreenHudLogic::Awake() {
  QM2::Register(this);
  eng::Engine& e = eng::engine();
  if (!root) {
    // A plain panel on a screen canvas, anchored at the top-right corner.
    eng::Object* canvas = e.CreateObject("MoneyCanvas", &transform());
    canvas->AddComponent<eng::Canvas>()->SetSortingOrder(5);
    auto* scaler = canvas->AddComponent<eng::CanvasScaler>();
    scaler->SetUiScaleMode(eng::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1920.f, 1080.f});
    scaler->SetMatchWidthOrHeight(1.f);
    eng::Object* panel = e.CreateObject("MoneyPanel", &canvas->transform());
    root = panel->AddComponent<eng::RectTransform>();
    root->SetAnchors({1.f, 1.f}, {1.f, 1.f});
    root->SetSizeDelta({240.f, 60.f});
  }
  if (!_text) _text = MakeLabel(e, "Amount", &root->transform(), 48.f);
  if (!_new_get_text) {
    _new_get_text = MakeLabel(e, "NewGet", &root->transform(), 36.f);
    _new_get_text->transform().SetLocalPosition(_GET_TEXT_POS);
    _new_get_text->SetAlpha(0.f);
  }
  _is_onscreen = false;
  root->SetAnchoredPosition(offscreenPos);
  _WriteAmount();
}

void MoneyScreenHudLogic::Update() {
  const float dt = eng::time().unscaledDeltaTime;

  // 1. The pick-up text fades after its hold time and sinks into the number.
  if (_new_get_timer <= NEW_GET_HOLD_TIME + 1.05f) {
    _new_get_timer += dt;
    if (_new_get_timer >= NEW_GET_HOLD_TIME && _new_get_text) {
      const float alpha = 1.f - std::clamp(_new_get_timer - NEW_GET_HOLD_TIME, 0.f, 1.f);
      _new_get_text->SetAlpha(alpha);
      if (alpha < 0.4f && _text) {
        // The sinking covers the last 0.4 of the fade: alpha 0.2 gives f = 0.5, halfway to the
        // number, and alpha 0 puts the text on it.
        const float f = (0.4f - alpha) / 0.4f;
        const eng::Vec3 to = _text->transform().localPosition();
        _new_get_text->transform().SetLocalPosition(_GET_TEXT_POS + (to - _GET_TEXT_POS) * f);
      }
    }
  }

  // 2. Counting, one unit per 0.025 s of unscaled time.
  if (_curr_display_amt != _dest_display_amt) {
    _update_timer += dt;
    // A long frame counts several units and keeps the rest: 0.06 s from an empty timer counts two
    // and leaves 0.01 s. The direction is chosen anew for each unit, so the target may change in
    // the middle of a count.
    while (_update_timer >= kCountStep && _curr_display_amt != _dest_display_amt) {
      _update_timer -= kCountStep;
      _curr_display_amt += _curr_display_amt < _dest_display_amt ? 1 : -1;
      _WriteAmount();
      // Each counted unit refills the countdown, so the panel does not leave while the number is
      // still moving.
      _onscreen_timer = MAX_ONSCREEN_TIME;
      PlaySfx(_curr_display_amt == _dest_display_amt ? 138 : 137);
    }
  } else {
    // Dropping the leftover time makes the next count start with a full step.
    _update_timer = 0.f;
  }

  // 3. Presence: held while the menu is open or a dialogue that summoned it runs.
  if (!_is_onscreen || PauseMenuOpen()) return;
  const bool directing = Directing();
  // The summons ends with the dialogue; from then on the ordinary countdown decides when to hide.
  if (!directing) _summoned_in_dialogue = false;
  if (directing && _summoned_in_dialogue) return;
  _onscreen_timer -= dt;
  if (_onscreen_timer <= 0.f) GIS_ForceHudHide();
}

// Pick-ups close together add up: 5 and then 3 two seconds later show "+8". A negative sum brings
// its own minus sign, and zero has no sign.
void MoneyScreenHudLogic::NewGetDisplay(int amount) {
  if (_new_get_timer <= kAddUpWindow)
    _new_get_amt += amount;
  else
    _new_get_amt = amount;
  if (!_new_get_text) return;
  _new_get_text->object()->SetActive(true);
  std::string amount_text = _new_get_amt > 0 ? "+" : "";
  amount_text += std::to_string(_new_get_amt);
  _new_get_text->SetText(amount_text);
  _new_get_timer = 0.f;
  _new_get_text->SetAlpha(1.f);
  _new_get_text->transform().SetLocalPosition(_GET_TEXT_POS);
}

void MoneyScreenHudLogic::UpdateGraphic(PickupLogic_PICKUP_CLASS pickup_class, int old_value_for_currency,
                                        bool do_number_scrolling, bool bring_on_screen) {
  _dest_display_amt = QM2::save_file ? QM2::save_file->GeneralInt(SaveFile::SAVE_ENUMS::MONEY) : 0;
  // The old value matters just when the pick-up class changes. For the same class the count goes
  // on from the number now displayed, so a second pick-up during a count causes no jump.
  if (pickup_class != _last_pickup_class) _curr_display_amt = old_value_for_currency;
  _number_format_string = "D4";
  if (!do_number_scrolling) _curr_display_amt = _dest_display_amt;
  _WriteAmount();
  _last_pickup_class = pickup_class;
  if (bring_on_screen) BringOnScreen();
}

// Refills the countdown even when the panel is already in, but starts a slide just when it was
// out.
void MoneyScreenHudLogic::BringOnScreen() {
  _onscreen_timer = MAX_ONSCREEN_TIME;
  if (_is_onscreen) return;
  _is_onscreen = true;
  _Slide(onscreenPos);
}

void MoneyScreenHudLogic::MenuOnScreen() {
  _onscreen_timer = 2.f;
  if (_is_onscreen) return;
  _is_onscreen = true;
  // Starts from the off-screen spot even if an earlier slide out has not finished.
  if (root) root->SetAnchoredPosition(offscreenPos);
  _Slide(onMenuScreenPos);
}

void MoneyScreenHudLogic::GIS_ShowHud(PickupLogic_PICKUP_CLASS money_type) {
  // Passing the displayed amount as the old value keeps it unchanged on a class change; with
  // scrolling off it then jumps straight to the saved amount.
  UpdateGraphic(money_type, _curr_display_amt, false, true);
  _summoned_in_dialogue = true;
}

void MoneyScreenHudLogic::GIS_ForceHudHide() {
  if (!_is_onscreen) return;
  _is_onscreen = false;
  _summoned_in_dialogue = false;
  _Slide(offscreenPos);
}

void MoneyScreenHudLogic::ForceSilent() {
  _curr_display_amt = _dest_display_amt;
  _WriteAmount();
  // A slide still running would move the panel again after it is put off screen below.
  if (_slide_tween) eng::engine().tweens().Cancel(_slide_tween);
  _slide_tween = 0;
  _is_onscreen = false;
  if (root) root->SetAnchoredPosition(offscreenPos);
}

void MoneyScreenHudLogic::HudVisualSet(bool isVisual) {
  if (!root) return;
  root->object()->SetActive(isVisual);
  if (isVisual) root->SetAnchoredPosition(offscreenPos);
}

void MoneyScreenHudLogic::_Slide(eng::Vec2 to) {
  if (!root) return;
  eng::Tweens& tw = eng::engine().tweens();
  if (_slide_tween) tw.Cancel(_slide_tween);
  // Starting from the present position lets a slide interrupt another without a jump.
  const eng::Vec2 from = root->anchoredPosition();
  eng::RectTransform* panel = root;
  _slide_tween = tw.Value(eng::Vec3{from.x, from.y, 0.f}, eng::Vec3{to.x, to.y, 0.f}, kSlideTime,
                          [panel](eng::Vec3 p) {
                            panel->SetAnchoredPosition({p.x, p.y});
                          })
                     .SetEase(eng::Ease::OutQuad)
                     .SetUnscaled(true)
                     .SetHolder(object());
}

void MoneyScreenHudLogic::_WriteAmount() {
  // Pads to four digits: 37 is written as 0037, while longer amounts keep all their digits.
  if (_text) _text->SetText(eng::Format("{0:D4}", _curr_display_amt));
}
