/*
 * Builds a small command panel in code and turns the text typed into it into changes of the
 * running game. RegisterTemplate makes the panel known to the engine and the port manager, and
 * Build creates it hidden. Each enabling attaches the character check, while the buttons are wired
 * just the first time. Submit passes the field's text to RunGmCode, which is static and needs no
 * panel, and which answers with an alert, an error in the log or the action itself.
 */
#include "port/gm_input_panel.h"

#include <charconv>
#include <cstdio>

#include "core/qm2.h"
#include "core/save_file.h"
#include "core/services.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/numtext.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/selectable.h"
#include "engine/ui/utf8.h"
#include "port/manager/mgr7151.h"
#include "port/manager/test_mgr.h"
#include "port/manager/view_mgr.h"

namespace {

std::string OnOff(bool on) { return on ? "开" : "关"; }

// The text after a prefix, parsed whole as a decimal number.
bool ParseScale(const std::string& text, float& out) {
  // Needed before the first character is read below.
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = first + text.size();
  // std::from_chars takes a minus sign but no plus sign, so "+0.5" is parsed from the "0".
  if (*first == '+') ++first;
  // It skips no blanks and stops at the first character that does not fit: "0.5x" leaves ptr short
  // of last and " 0.5" fails at once, so both are refused. "nan" and "inf" do parse; the caller's
  // range test, written as a negated condition, turns them away too.
  auto [ptr, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && ptr == last;
}


// Toggles first, so the alert names the new state: a flag that was off is reported as "开".
void Flip(bool& flag, const char* title) {
  flag = !flag;
  Mgr7151::ShowAlert(std::string(title) + "(" + OnOff(flag) + ")");
}

}  // namespace

// Runs at each showing, so the check removed by OnDisable is attached again. The callback holds a
// bare `this` and must not stay on the field once the panel is gone.
void GmInputPanel::OnEnable() {
  if (inputField)
    inputField->onValidateInput = [this](const std::string& text, int charIndex, char32_t addedChar) {
      return ValidateInput(text, charIndex, addedChar);
    };
  InitUI();
}

void GmInputPanel::OnDisable() {
  if (inputField) inputField->onValidateInput = nullptr;
}

void GmInputPanel::InitUI() {
  // The panel is hidden rather than rebuilt on closing, so its listeners survive and must not be
  // added a second time.
  if (IsInitUi) return;
  IsInitUi = true;
  if (BtnCancel) {
    BtnCancel->onClick.RemoveAllListeners();
    BtnCancel->onClick.AddListener([this] { CloseWindow(); });
  }
  if (BtnSubmit) {
    BtnSubmit->onClick.RemoveAllListeners();
    BtnSubmit->onClick.AddListener([this] { SendGmCode(); });
  }
}

// Looks at the new character alone; the text so far and the position play no part. Without a font
// every character is refused.
char32_t GmInputPanel::ValidateInput(const std::string& text, int charIndex, char32_t addedChar) const {
  (void)text;
  (void)charIndex;
  if (fontAsset && fontAsset->HasCharacter(addedChar)) return addedChar;
  char code[16];
  // Four digits are the minimum, not the limit: U+41 prints as 0041 and U+1F600 as 1F600. The
  // buffer has room for the eight digits of a full 32-bit value.
  std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(addedChar));
  eng::Log::Info("已屏蔽不支持的字符: '" + eng::utf8::Encode(std::u32string(1, addedChar)) + "' (Unicode: U+" + code + ")",
                 "GmInputPanel");
  return 0;
}

void GmInputPanel::SendGmCode() { RunGmCode(inputField ? inputField->text() : std::string()); }

void GmInputPanel::CloseWindow() {
  if (inputField) inputField->SetText("");
  object()->SetActive(false);
}

// Commands with an argument are matched by prefix first, the others by the whole text. Nothing is
// trimmed, so "1 " is no command, and an empty text also ends at the "无效命令" alert.
void GmInputPanel::RunGmCode(const std::string& text) {
  static const std::string kJump = "跳关";
  static const std::string kPixel = "pixel";
  if (text.starts_with(kJump)) {
    // The rest of the text goes on unchecked as the level name; size() counts bytes, which is what
    // substr needs for the UTF-8 prefix.
    if (ILevelBuildLogic* builder = QM2::services.level_builder) builder->OpenLevel(text.substr(kJump.size()), {});
    else eng::Log::Error("跳关: no level builder", "GmInputPanel");
    return;
  }
  if (text.starts_with(kPixel)) {
    float scale = 0;
    // "pixel0.5" gives 0.5; "pixel" alone leaves an empty argument and is refused here.
    if (!ParseScale(text.substr(kPixel.size()), scale)) {
      eng::Log::Error("pixel: not a number: " + text.substr(kPixel.size()), "GmInputPanel");
      return;
    }
    // A fraction of the screen: more than the screen's own size is a render target no screen shows.
    if (!(scale > 0 && scale <= kMaxPixelScale)) {
      eng::Log::Error("pixel: the scale must be above 0 and at most " + eng::FormatFloatRoundTrip(kMaxPixelScale) +
                          ": " + text.substr(kPixel.size()),
                      "GmInputPanel");
      return;
    }
    if (QM2::services.low_render_scale) *QM2::services.low_render_scale = scale;
    // The stored number's own shortest text, never read back.
    Mgr7151::ShowAlert("渲染分辨率倍率" + eng::FormatFloatRoundTrip(scale));
    return;
  }
  if (text == "1") return Flip(TestMgr::bInvincibility, "无敌");
  if (text == "2") return Flip(TestMgr::bHegemony, "霸体");
  if (text == "3") return Flip(TestMgr::bStamina, "无限耐力");
  // One branch for both currencies: they differ just in the counter raised and the alert shown.
  if (text == "4" || text == "5") {
    const bool money = text == "4";
    if (QM2::save_file)
      QM2::save_file->IncreaseGeneralInts(money ? SaveFile::SAVE_ENUMS::MONEY : SaveFile::SAVE_ENUMS::MOONSTONES_CURR,
                                          999, 9999);
    Mgr7151::ShowAlert(money ? "金币添加999" : "月光石添加999");
    return;
  }
  if (text == "6") return Flip(TestMgr::bOpenAllAchi, "成就都解锁");
  if (text == "7") return Flip(TestMgr::bOpenAllTools, "开启所有主动道具");
  if (text == "pj") return Mgr7151::PrintControlls();
  if (text == "joy") return Mgr7151::ForceSetXBoxGamepad();
  Mgr7151::ShowAlert("无效命令");
}

eng::Object* GmInputPanel::Build(eng::Engine& e) {
  eng::Object* o = e.CreateObject(EnumViewName::GmInputPanel);
  // Hidden before anything is added, so the font, field and buttons are all set by the time the
  // panel is shown.
  o->SetActive(false);
  auto* canvas = o->AddComponent<eng::Canvas>();
  canvas->SetRenderMode(eng::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(28000);
  auto child = [&e](const char* name, eng::Object* parent, eng::Vec2 pos, eng::Vec2 size) {
    eng::Object* c = e.CreateObject(name, &parent->transform());
    eng::RectTransform& rt = eng::RectTransformOf(c);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return c;
  };
  auto* panel = o->AddComponent<GmInputPanel>();
  panel->fontAsset = e.Service<eng::Fonts>().defaultFont();
  eng::Object* field = child("InputField", o, {0, 60}, {600, 60});
  field->AddComponent<eng::Image>()->SetColor({0, 0, 0, 0.8f});
  panel->inputField = field->AddComponent<eng::InputField>();
  // The label is 20 narrower and 10 lower than its field, which leaves a margin around the typed
  // text.
  auto* label = child("Text", field, {0, 0}, {580, 50})->AddComponent<eng::RichText>();
  panel->inputField->SetTextComponent(label);
  auto button = [&](const char* name, eng::Vec2 pos, const char* caption) {
    eng::Object* b = child(name, o, pos, {200, 60});
    b->AddComponent<eng::Image>()->SetColor({0.2f, 0.2f, 0.25f, 0.9f});
    auto* text = child("Text", b, {0, 0}, {190, 50})->AddComponent<eng::RichText>();
    text->SetText(caption);
    return b->AddComponent<eng::Button>();
  };
  // With a width of 200, centres at -120 and 120 leave a gap of 40 between the two buttons.
  panel->BtnSubmit = button("BtnSubmit", {-120, -30}, "确定");
  panel->BtnCancel = button("BtnCancel", {120, -30}, "取消");
  return o;
}

// May be called repeatedly, since each step first looks for its entry or leaves an existing one
// alone. Without a manager just the engine's template is registered, and a later call can add the
// rest.
void GmInputPanel::RegisterTemplate(eng::Engine& e) {
  if (!e.templates().Has(EnumViewName::GmInputPanel)) e.templates().Register(EnumViewName::GmInputPanel, Build);
  Mgr7151* m = Mgr7151::Instance();
  if (!m) return;
  bool listed = false;
  for (const ViewData& v : m->ViewTemplates) listed = listed || v.Name == EnumViewName::GmInputPanel;
  if (!listed) m->ViewTemplates.push_back({EnumViewName::GmInputPanel, EnumViewName::GmInputPanel});
  // A view manager that already exists has its own table, so it gets the entry directly.
  if (m->ViewMgr) m->ViewMgr->ViewTemplates.emplace(EnumViewName::GmInputPanel, EnumViewName::GmInputPanel);
}
