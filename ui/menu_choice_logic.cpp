/*
 * Runs one button of the opening menu, from its place and picture to its brightness and its
 * clicks. Init picks the look by index: 0 to 3 are save slots, the other handled numbers are
 * commands, and a slot's label is then read out of its save text. Brightness lives in _alpha,
 * running from 0.25 for dim to 1 for lit, and the highlight methods turn it into a text alpha and
 * a box colour. Disappear fades through a tween whose id is kept so that HighlightSet can stop it.
 * A click only records the chosen index in the opening menu and lets that menu act.
 */
#include "ui/menu_choice_logic.h"

#include <algorithm>
#include <cmath>

#include "core/db.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_data_handler.h"
#include "core/settings_text.h"
#include "core/sprite_lib.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/touch_button.h"
#include "port/manager/test_mgr.h"
#include "port/virtual_controller.h"
#include "script/director_logic.h"
#include "ui/opening_menu_logic.h"

eng::Color MenuChoiceLogic::_unselected_color = GL::C_HexToColor("727085", 191);

namespace {

constexpr int kBooleanField = 278;  // the named booleans as "0"/"1" characters
constexpr int kClearedFlag = 2;     // the game was cleared

// A missing library or a number out of range gives null, which leaves the box without a picture
// instead of reading past the list.
std::shared_ptr<const eng::Sprite> HudSprite(int number) {
  if (!QM2::sprite_lib) return nullptr;
  const SpriteLib::Sprites& s = QM2::sprite_lib->hud_sprites;
  return number >= 0 && number < static_cast<int>(s.size()) ? s[static_cast<size_t>(number)] : nullptr;
}

// The brightness as a blend from the dim colour to white.
float BlendOf(float alpha) { return std::max(0.f, (alpha - 0.25f) / 0.75f); }

}  // namespace

void MenuChoiceLogic::Awake() {
  _box_sprite = GetComponent<eng::SpriteRenderer>();
  if (!_text) _text = object()->GetComponentInChildren<eng::RichText>(true);
  Button = GetComponent<eng::TouchButton>();
  _unselected_color = GL::C_HexToColor("727085", 191);
  _alpha = 0.25f;
}

std::string MenuChoiceLogic::EmptySlotLabel() { return DB::_Translate("cutscene_intro") + "\n<sprite=15>"; }

// Reads just three of the comma-separated fields: the place key, the seconds played and the string
// of booleans. Too few fields, seconds that aren't a number or a short boolean string give
// nothing, which Init treats as an unreadable save. With booleans "001" the third character marks
// the game as cleared.
std::optional<MenuChoiceLogic::SlotSummary> MenuChoiceLogic::ReadSlotText(const std::string& save_text) {
  const std::vector<std::string> fields = qm::SplitText(save_text, ',');
  if (fields.size() <= static_cast<size_t>(kBooleanField)) return std::nullopt;
  const std::optional<int> seconds = eng::TryParseInt(fields[1]);
  if (!seconds) return std::nullopt;
  const std::string& bools = fields[kBooleanField];
  if (bools.size() <= static_cast<size_t>(kClearedFlag)) return std::nullopt;
  return SlotSummary{fields[0], *seconds, bools[kClearedFlag] == '1'};
}

// With no director or no opening menu the pad layout is used.
bool MenuChoiceLogic::_PadMode() const {
  const OpeningMenuLogic* menu = QM2::director ? QM2::director->current_opening_menu : nullptr;
  return !menu || menu->UseMode == OpeningMenuLogic::SelectMode::Joystick;
}

// Columns may be negative to go left of the base: column -4 and row 4 give 4.312 left of the
// anchor and 8.752 below it.
eng::Vec3 MenuChoiceLogic::_SetButton459Pos(float column, float row) const {
  return {_ANCHOR.x + 5.688f + column * 2.5f, _ANCHOR.y - row * 2.188f, 0.f};
}

eng::Vec3 MenuChoiceLogic::_SetButtonPos(float column, float row) const {
  return {_ANCHOR.x - 2.25f + column * 6.f, _ANCHOR.y - row * 2.25f, 0.f};
}

// May run again on the same button: scale, colour and the cleared flag are reset first, then the
// index decides picture and place, and the save text comes last because it can replace the slot's
// picture with the golden one.
void MenuChoiceLogic::Init(int my_index, eng::Transform* the_parent, const std::string& save_data,
                           std::shared_ptr<eng::FontAsset> font_asset) {
  _my_index = my_index;
  if (the_parent) transform().SetParent(the_parent, false);
  if (font_asset && _text) _text->SetFont(std::move(font_asset));
  if (_text && _box_sprite) {
    const eng::Rect b = _box_sprite->bounds();
    _text->rectTransform().SetSizeDelta({b.w, b.h});
  }
  transform().SetLocalScale({1, 1, 1});
  cleared_save_file = false;
  if (_box_sprite) _box_sprite->SetColor(_unselected_color);
  if (_text) _text->SetAlpha(0.25f);

  const bool pad = _PadMode();
  auto set_sprite = [this](std::shared_ptr<const eng::Sprite> s) {
    if (_box_sprite) _box_sprite->SetSprite(std::move(s));
  };
  auto place = [this](eng::Vec3 p) { transform().SetLocalPosition(p); };
  const eng::Vec3 a = _ANCHOR;
  switch (my_index) {
    case 0:
    case 1:
    case 2:
    case 3:
      set_sprite(HudSprite(kSlotSprite));
      place({a.x, a.y - 2.188f * static_cast<float>(my_index), 0});
      if (_text) {
        // The place and the play time read from the label's left edge, 2.5 into the box (the
        // box's own left edge is its place), and stay inside it.
        _text->rectTransform().SetPivot({0, 0.5f});
        if (_box_sprite) {
          // Measured again because the slot picture was set just above and may differ in size from
          // the earlier one. A box 10 wide gives a text 7 wide, from 2.5 to 9.5, which leaves 0.5
          // free at the right.
          const eng::Rect b = _box_sprite->bounds();
          _text->rectTransform().SetSizeDelta({std::max(1.f, b.w - 3.f), b.h});
        }
        _text->SetAlignment(eng::TextAnchor::Left);
        _text->transform().SetLocalPosition({2.5f, 0, 0});
        _text->SetAlpha(1.f);
      }
      break;
    case 4:
      set_sprite(HudSprite(kCopySprite));
      place(pad ? a + eng::Vec3{-5.512f, -8.313f, 0} : _SetButton459Pos(-4, 4));
      if (_text) _text->SetText("");
      break;
    case 5:
      set_sprite(HudSprite(kEraseSprite));
      place(pad ? a + eng::Vec3{-3.262f, -8.313f, 0} : _SetButton459Pos(-3, 4));
      if (_text) _text->SetText("");
      break;
    case 6:
      set_sprite(HudSprite(kTextSprite));
      place(a + eng::Vec3{2.188f, -8.363f, 0});
      if (_text) _text->SetText(DB::_Translate("OP_MENU_CREDITS"));
      break;
    case 7:
      set_sprite(HudSprite(kTextSprite));
      place(a + eng::Vec3{-5.f, -8.952f, 0});
      if (_text) _text->SetText(DB::_Translate("OP_MENU_CANCEL"));
      break;
    case 8:
      set_sprite(HudSprite(kTextSprite));
      place(a + eng::Vec3{1.5f, -8.952f, 0});
      if (_text) _text->SetText(DB::_Translate("OP_MENU_CONFIRM"));
      break;
    case 9:
      set_sprite(HudSprite(kOptionsSprite));
      // Placed on the first call only; later calls keep the position and the text.
      if (!isSetingBtnSetPos) {
        isSetingBtnSetPos = true;
        if (pad) {
          place(a + eng::Vec3{-1.012f, -8.313f, 0});
        } else if (QM2::gui_camera) {
          // Measured from the view's top right corner in world space, so the button follows that
          // corner as the window's shape changes. The other buttons are placed locally from the
          // anchor.
          eng::Vec3 p = QM2::gui_camera->ViewportToWorldPoint({1, 1, 0}) + eng::Vec3{-26.5f, 5.134f, 0};
          p.z = 5;
          const eng::Screen& screen = eng::engine().screen();
          // Windows narrower than about 16:9 get the button 3 units lower: 1920 x 1200 is 1.6 and
          // moves, 1920 x 1080 is 1.778 and doesn't.
          if (static_cast<float>(screen.width) / static_cast<float>(screen.height) < 1.7768519f) p.y -= 3.f;
          transform().SetPosition(p);
        }
        if (_text) _text->SetText("");
      }
      break;
    case 20:
      set_sprite(eng::engine().Service<eng::RenderSystem>().GetSprite(kCloudSprite));
      place(pad ? a + eng::Vec3{-1.012f, -8.313f, 0} : _SetButton459Pos(-2, 4));
      transform().SetLocalScale({1.3f, 1.3f, 1});
      object()->SetActive(!TestMgr::bHideCloud);
      if (_text) _text->SetText("");
      break;
    default:
      break;
  }
  if (my_index > 3 && _text) {
    _text->transform().SetLocalPosition({0, 0, 0});
    _text->SetAlignment(eng::TextAnchor::Center);
  }

  // With no save text the label, the stored text and unreadable_save keep their earlier values.
  if (save_data.empty()) return;
  save_data_string = save_data;
  const std::optional<SlotSummary> slot = ReadSlotText(save_data);
  unreadable_save = !slot;
  // The part before the first line break is the place name, where the damaged-file notice is
  // inserted. "UNKNOWN" has no break, so the notice goes to its end.
  std::string label;
  if (!slot) {
    label = "UNKNOWN";
  } else if (slot->place_key == "cutscene_intro") {
    label = EmptySlotLabel();
  } else {
    const auto place_name = DB::TRANSLATE_map.find(slot->place_key);
    // An untranslated place also reads "UNKNOWN" but keeps its play time, and unreadable_save
    // stays false for it.
    label = (place_name == DB::TRANSLATE_map.end() ? std::string("UNKNOWN") : place_name->second) + "\n<#7bb4c8>" +
            ParseTimePlayed(slot->seconds_played, false) + "</color>";
  }
  // A slot whose file was damaged and kept aside says so beside its first line (the player's
  // notice; the log names the file).
  if (my_index >= 0 && my_index <= 3 && SaveDataHandler::kept_unreadable_slots.count(my_index))
    label.insert(std::min(label.find('\n'), label.size()),
                 "  <#e0a040>" + DB::_Translate("OP_SAVE_KEPT_ASIDE") + "</color>");
  if (_text) _text->SetText(label);
  StartRoutine(_ResetVisibleLength());
  if (slot && slot->cleared) {
    cleared_save_file = true;
    set_sprite(HudSprite(kGoldenSprite));
  }
}

eng::Routine MenuChoiceLogic::_ResetVisibleLength() {
  co_await eng::WaitFrames{5};
  // The character count is read after five frames, not at once, and lifts any smaller limit left
  // from an earlier text, so the whole label shows.
  if (_text) _text->SetMaxVisibleCharacters(_text->characterCount());
}

// 3725 seconds split into 1, "02" and "05". The short form drops the hours and is used only below
// one hour, so 3600 takes the long format even when the short one is asked for. Zero goes in as
// plain numbers, without the padding to two digits.
std::string MenuChoiceLogic::ParseTimePlayed(int num_secs, bool use_short_format) {
  const int hours = num_secs / 3600;
  const int minutes = num_secs % 3600 / 60;
  const int seconds = num_secs % 60;
  const bool short_form = use_short_format && num_secs < 3600;
  const std::string& format = DB::_Translate(short_form ? "OP_SAVE_FILE_TIME_SHORT" : "OP_SAVE_FILE_TIME");
  if (num_secs == 0) return short_form ? eng::Format(format, 0, 0) : eng::Format(format, 0, 0, 0);
  const std::string mm = eng::Format("{0:00}", minutes);
  const std::string ss = eng::Format("{0:00}", seconds);
  return short_form ? eng::Format(format, mm, ss) : eng::Format(format, hours, mm, ss);
}

// ---- brightness ----

void MenuChoiceLogic::_ApplyBlend() {
  if (_text) _text->SetAlpha(_alpha);
  // The box blends over the same range as the text's alpha: 0.25 gives the dim colour, 0.625 is
  // halfway and 1 is white. Below 0.25 the box stays dim.
  if (_box_sprite) _box_sprite->SetColor(eng::Color::Lerp(_unselected_color, eng::Color::White(), BlendOf(_alpha)));
}

// Moves one step per call and so has to be called every frame; the full way from 0.25 to 1 takes
// 0.375 seconds.
void MenuChoiceLogic::Highlight(bool increase) {
  _alpha = eng::mathf::MoveTowards(_alpha, increase ? 1.f : 0.25f, 2.f * eng::time().deltaTime);
  _ApplyBlend();
}

eng::Routine MenuChoiceLogic::HighlightAsync(bool increase) {
  // Brightening starts over from dim, while dimming goes on from the present brightness. At 5 a
  // second the full range takes 0.15 seconds.
  if (increase) _alpha = 0.25f;
  // These values only let the loop start; the first pass replaces them with the real blend.
  float blend = increase ? 0.1f : 0.9f;
  while (blend != 0.f && std::fabs(blend - 1.f) > 0.0001f) {
    _alpha = eng::mathf::MoveTowards(_alpha, increase ? 1.f : 0.25f, 5.f * eng::time().deltaTime);
    blend = BlendOf(_alpha);
    _ApplyBlend();
    co_await eng::NextFrame{};
  }
  // The loop stops as soon as the blend is near an end, so the exact end values are set here.
  _alpha = increase ? 1.f : 0.25f;
  if (_text) _text->SetAlpha(_alpha);
  if (_box_sprite) _box_sprite->SetColor(increase ? eng::Color::White() : _unselected_color);
}

void MenuChoiceLogic::HighlightSet(bool increase) {
  // A fade still running would go on writing its own alpha over the values set below.
  if (tweenId != 0) {
    eng::engine().tweens().Cancel(tweenId);
    tweenId = 0;
  }
  _alpha = increase ? 1.f : 0.25f;
  if (_box_sprite) _box_sprite->SetColor(increase ? eng::Color::White() : _unselected_color);
  if (_text) _text->SetAlpha(_alpha);
}

// Lights the box alone. The text keeps its alpha until the next call that writes it.
void MenuChoiceLogic::SetHighlight() {
  if (_box_sprite) _box_sprite->SetColor(eng::Color::White());
  _alpha = 1.f;
}

// _alpha is set to full though the box looks dim and the text is at 0.8, so a following
// Highlight(false) starts its fade from full brightness.
void MenuChoiceLogic::SavedShow() {
  _alpha = 1.f;
  if (_box_sprite) _box_sprite->SetColor(_unselected_color);
  if (_text) _text->SetAlpha(0.8f);
}

void MenuChoiceLogic::Disappear(bool instantly) {
  // Below the dim level, so a later Highlight(true) climbs from 0 and the box keeps its dim colour
  // until 0.25 is passed.
  _alpha = 0.f;
  if (instantly) {
    if (_box_sprite) _box_sprite->SetColor(eng::Color::Clear());
    if (_text) _text->SetAlpha(0.f);
    return;
  }
  // Starts from what the text shows now, so a half-faded button doesn't flash up. Without a text
  // it starts at 0 and the box turns clear with the first step.
  const float from = _text ? _text->alpha() : 0.f;
  if (tweenId != 0) eng::engine().tweens().Cancel(tweenId);
  // Unscaled, so the fade of a quarter second also runs while game time stands still. Completion
  // resets the id to 0, which means no fade is running.
  tweenId = eng::engine()
                .tweens()
                .Value(from, 0.f, 0.25f,
                       [this](float v) {
                         if (_box_sprite) _box_sprite->SetColor({1, 1, 1, v});
                         if (_text) _text->SetAlpha(v);
                       })
                .SetEase(eng::Ease::OutQuad)
                .SetUnscaled()
                .SetHolder(object())
                .OnComplete([this] { tweenId = 0; });
}

void MenuChoiceLogic::SwapBoxSprite(bool is_golden) {
  cleared_save_file = is_golden;
  if (_box_sprite) _box_sprite->SetSprite(HudSprite(is_golden ? kGoldenSprite : kSlotSprite));
}

void MenuChoiceLogic::AnimateSwapText(const std::string& new_text) {
  // Kept in a member because the swap happens half a second later, when the caller's string may be
  // gone.
  _replacement_text = new_text;
  if (QM2::juicer && _box_sprite)
    QM2::juicer->J_RotateSineWobble(&_box_sprite->transform(), 1.f, 5.f, 2, true, eng::Ease::OutQuad, nullptr, 0.f);
  if (!_text) return;
  auto reveal = [this](float v) {
    // Rounding up keeps at least one character in sight until the value reaches 0: 7 characters at
    // 0.5 show 4. The count is read on each step, so the same function fits the old and the new
    // text.
    _text->SetMaxVisibleCharacters(static_cast<int>(std::ceil(static_cast<float>(_text->characterCount()) * v)));
  };
  eng::engine()
      .tweens()
      .Value(1.f, 0.f, 0.5f, reveal)
      .SetEase(eng::Ease::InOutQuad)
      .SetHolder(object())
      .OnComplete([this, reveal] {
        // The text is exchanged while no character is visible. The new one starts to appear after
        // a pause of 0.25 seconds, which makes 1.25 seconds for the whole change.
        _text->SetText(_replacement_text);
        eng::engine().tweens().Value(0.f, 1.f, 0.5f, reveal).SetEase(eng::Ease::InOutQuad).SetDelay(0.25f).SetHolder(object());
      });
}

void MenuChoiceLogic::OnClick(eng::TouchButton&, const eng::TouchHit&) {
  OpeningMenuLogic* menu = QM2::director ? QM2::director->current_opening_menu : nullptr;
  if (!menu || !menu->IsCanClick) return;
  // Both indexes must be written before OnClickCallback, the menu's signal that a choice was made.
  menu->prevChoiceIndex = menu->menuChoiceIndex;
  menu->nextChoiceIndex = _my_index;
  if (QM2::director->control && QM2::director->control->vc) QM2::director->control->vc->ResetToolButtonRequest();
  menu->OnClickCallback();
}
