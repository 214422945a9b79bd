#include "port/guide_panels.h"

#include "core/db.h"
#include "core/i_vizu_script.h"
#include "core/persistence_services.h"
#include "core/qm2.h"
#include "core/save_data_handler.h"
#include "core/save_services.h"
#include "core/services.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/selectable.h"
#include "port/aspect_adjuster.h"
#include "port/manager/mgr7151.h"
#include "port/toast_utils.h"
#include "port/tv_hud_logic.h"

namespace {

void CloseView(const char* name) {
  if (Mgr7151* mgr = Mgr7151::Instance(); mgr && mgr->ViewMgr) mgr->ViewMgr->CloseView(name);
}

eng::Object* Rect(eng::Engine& e, const char* name, eng::Object* parent, eng::Vec2 pos, eng::Vec2 size) {
  eng::Object* o = e.CreateObject(name, &parent->transform());
  eng::RectTransform& rt = eng::RectTransformOf(o);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(pos);
  return o;
}

// A text of a panel read from the language sheets each time the panel shows, so that it follows
// the game's language; before the sheets are read it keeps the text it was made with.
class SheetText : public eng::Component {
 public:
  std::string key;
  eng::RichText* label = nullptr;
  void OnEnable() override {
    if (!label || DB::TRANSLATE_map.find(key) == DB::TRANSLATE_map.end()) return;
    label->SetText(eng::ReplaceAll(DB::_Translate(key), "\\n", "\n"));
  }
};

eng::RichText* Label(eng::Engine& e, eng::Object* parent, const char* name, eng::Vec2 pos, eng::Vec2 size,
                     float font_size, const char* key, const char* text) {
  eng::Object* o = Rect(e, name, parent, pos, size);
  auto* label = o->AddComponent<eng::RichText>();
  label->SetFontSize(font_size);
  label->SetAlignment(eng::TextAnchor::Center);
  label->SetRaycastTarget(false);
  label->SetText(text);
  auto* sheet = o->AddComponent<SheetText>();
  sheet->key = key;
  sheet->label = label;
  return label;
}

// A panel: a full-screen canvas whose clear backdrop takes the touches behind it, a dark box with
// its text, and its buttons (made by the caller with `button`). The box stands at `box_y` from the
// screen's middle (layout units of the 1920 x 1080 screen).
struct PanelParts {
  eng::Object* root;
  eng::Object* box;
};

PanelParts Panel(eng::Engine& e, const char* name, const char* key, const char* text, float box_y = 0,
                 eng::Vec2 box_size = {1000, 520}) {
  eng::Object* o = e.CreateObject(name);
  o->SetActive(false);  // shown by the view manager
  auto* canvas = o->AddComponent<eng::Canvas>();
  canvas->SetRenderMode(eng::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(28000);                       // over the pause screen, under the network mask
  auto* scaler = o->AddComponent<eng::CanvasScaler>();  // laid out on a 1920 x 1080 screen
  scaler->SetUiScaleMode(eng::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1920, 1080});
  scaler->SetMatchWidthOrHeight(1);
  o->AddComponent<PlatformCanvasScaler>()->canvasScaler = scaler;  // a narrow screen fits the width
  eng::Object* back = e.CreateObject("Backdrop", &o->transform());
  eng::RectTransform& rt = eng::RectTransformOf(back);
  rt.SetAnchors({0, 0}, {1, 1});
  rt.SetSizeDelta({0, 0});
  back->AddComponent<eng::Image>()->SetColor({0, 0, 0, 0.45f});
  eng::Object* box = Rect(e, "Box", o, {0, box_y}, box_size);
  box->AddComponent<eng::Image>()->SetColor({0.1f, 0.11f, 0.15f, 1.f});
  // The text fills the box between its top and the button row.
  Label(e, box, "Text", {0, 55}, {900, box_size.y - 190}, 32, key, text);
  return {o, box};
}

constexpr eng::Color kButtonColour{0.32f, 0.36f, 0.46f, 1}, kChosenColour{0.56f, 0.64f, 0.82f, 1};

eng::Button* PanelButton(eng::Engine& e, eng::Object* box, const char* name, eng::Vec2 pos, const char* key,
                         const char* caption) {
  eng::Object* b = Rect(e, name, box, pos, {260, 80});
  b->AddComponent<eng::Image>()->SetColor(kButtonColour);
  Label(e, b, "Label", {0, 0}, {260, 80}, 30, key, caption);
  return b->AddComponent<eng::Button>();
}

// The height of the button row in a box of that height: 50 units over its bottom edge.
float ButtonsY(float box_height) { return 90 - box_height * 0.5f; }

}  // namespace

void RegisterGuidePanelTemplates(eng::Engine& e) {
  eng::Templates& t = e.templates();
  if (!t.Has(EnumViewName::GuidePanel))
    t.Register(EnumViewName::GuidePanel, [](eng::Engine& en) {
      // The forest's sprint tip shows at the middle of the screen as this panel opens: the panel
      // stands low, below the tip, so that both are seen whole.
      constexpr eng::Vec2 kSize{1000, 340};
      PanelParts p = Panel(en, EnumViewName::GuidePanel, "GUIDE_PANEL_SPRINT",
                           "冲刺：按住冲刺键奔跑，跑动中按跳跃键可以跳得更远。", -330, kSize);
      GuidePanel* panel = p.root->AddComponent<GuidePanel>();
      panel->closeButton =
          PanelButton(en, p.box, "BtnClose", {0, ButtonsY(kSize.y)}, "GUIDE_PANEL_CLOSE", "知道了");
      return p.root;
    });
  if (!t.Has(EnumViewName::HandlePanel))
    t.Register(EnumViewName::HandlePanel, [](eng::Engine& en) {
      PanelParts p = Panel(en, EnumViewName::HandlePanel, "GUIDE_PANEL_PAD",
                           "虚拟手柄：左边是摇杆或方向键，右边是跳跃、攻击、确认和取消；\n"
                           "在“难度及操作设置”里可以切换控制模式。");
      HandlePanel* panel = p.root->AddComponent<HandlePanel>();
      panel->closeButton =
          PanelButton(en, p.box, "BtnClose", {0, ButtonsY(520)}, "GUIDE_PANEL_CLOSE", "知道了");
      return p.root;
    });
  if (!t.Has(EnumViewName::TipPanel))
    t.Register(EnumViewName::TipPanel, [](eng::Engine& en) {
      PanelParts p = Panel(en, EnumViewName::TipPanel, "TIP_PANEL_HOVER_WARP", "要传送到悬浮传送点吗？");
      TipPanel* panel = p.root->AddComponent<TipPanel>();
      panel->BtnConcel =
          PanelButton(en, p.box, "BtnConcel", {-170, ButtonsY(520)}, "CONFIRM_DIALOG_CANCEL", "取消");
      panel->BtnConfirm =
          PanelButton(en, p.box, "BtnConfirm", {170, ButtonsY(520)}, "CONFIRM_DIALOG_SURE", "确定");
      return p.root;
    });
  if (!t.Has(EnumViewName::SaveError))
    t.Register(EnumViewName::SaveError, [](eng::Engine& en) {
      PanelParts p = Panel(en, EnumViewName::SaveError, "SAVE_ERROR_PANEL", "存档已损坏，已另存一份。");
      SaveErrorPanel* panel = p.root->AddComponent<SaveErrorPanel>();
      panel->BtnClose = PanelButton(en, p.box, "BtnClose", {0, ButtonsY(520)}, "CONFIRM_DIALOG_SURE", "确定");
      return p.root;
    });
}

namespace {

eng::Object* ShownView(const char* name) {
  Mgr7151* mgr = Mgr7151::Instance();
  if (!mgr || !mgr->ViewMgr || !mgr->ViewMgr->IsViewOpen(name)) return nullptr;
  return mgr->ViewMgr->GetView(name);
}

void Click(eng::Button* button) {
  if (button) button->onClick.Invoke();
}

}  // namespace

bool PanelShownOverTheGame() {
  for (const char* name :
       {EnumViewName::GuidePanel, EnumViewName::HandlePanel, EnumViewName::TipPanel, EnumViewName::SaveError})
    if (ShownView(name)) return true;
  return false;
}

void ChooseOnShownPanel(bool right) {
  if (ShownView(EnumViewName::SaveError)) return;  // it lies over the tip
  if (eng::Object* tip = ShownView(EnumViewName::TipPanel))
    if (auto* panel = tip->GetComponent<TipPanel>()) panel->Choose(right);
}

void PressShownPanelButton(bool confirm) {
  // The last opened lies on top: the save error over everything, the tip over the options.
  if (eng::Object* v = ShownView(EnumViewName::SaveError)) {
    if (auto* panel = v->GetComponent<SaveErrorPanel>()) Click(panel->BtnClose);
  } else if (eng::Object* tip = ShownView(EnumViewName::TipPanel)) {
    if (auto* panel = tip->GetComponent<TipPanel>())
      Click(confirm && panel->confirmChosen() ? panel->BtnConfirm : panel->BtnConcel);
  } else if (eng::Object* handle = ShownView(EnumViewName::HandlePanel)) {
    if (auto* panel = handle->GetComponent<HandlePanel>()) Click(panel->closeButton);
  } else if (eng::Object* guide = ShownView(EnumViewName::GuidePanel)) {
    if (auto* panel = guide->GetComponent<GuidePanel>()) Click(panel->closeButton);
  }
}

void GuidePanel::OnEnable() {
  if (closeButton) closeButton->onClick.RemoveAllListeners();
  armed_ = false;
  shown_at_ = eng::time().realtimeSinceStartup;
}

void GuidePanel::Update() {
  if (armed_ || shown_at_ < 0 || eng::time().realtimeSinceStartup - shown_at_ < 1.0) return;
  armed_ = true;
  if (closeButton) closeButton->onClick.AddListener([] { CloseView(EnumViewName::GuidePanel); });
}

void HandlePanel::OnEnable() {
  if (!closeButton) return;
  closeButton->onClick.RemoveAllListeners();
  closeButton->onClick.AddListener([] { CloseView(EnumViewName::HandlePanel); });
}

void TipPanel::OnEnable() {
  if (BtnConcel) {
    BtnConcel->onClick.RemoveAllListeners();
    BtnConcel->onClick.AddListener([this] { Cancel(); });
  }
  if (BtnConfirm) {
    BtnConfirm->onClick.RemoveAllListeners();
    BtnConfirm->onClick.AddListener([this] { Confirm(); });
  }
  Choose(false);
}

void TipPanel::Choose(bool confirm) {
  confirm_chosen_ = confirm;
  for (eng::Button* b : {BtnConcel, BtnConfirm})
    if (b)
      if (auto* image = b->object()->GetComponent<eng::Image>())
        image->SetColor((b == BtnConfirm) == confirm ? kChosenColour : kButtonColour);
}

void TipPanel::Cancel() { CloseView(EnumViewName::TipPanel); }

void TipPanel::Confirm() {
  const std::string level =
      QM2::services.persist_level ? QM2::services.persist_level->GetLevelHoverWarp() : std::string();
  if (!level.empty()) {
    if (QM2::tv_hud) QM2::tv_hud->AppearPauseScreen(false, true, 0.7f);
    if (QM2::services.sound) QM2::services.sound->PauseAllSounds(false);
    eng::time().timeScale = 1.f;
    QM2::game_paused = false;
    if (AspectAdjuster* adjuster = AspectAdjuster::Existing()) adjuster->RecoveryAdjuster();
    if (QM2::services.level_builder) QM2::services.level_builder->OpenLevel(level, nullptr);
    if (QM2::services.camera_control) QM2::services.camera_control->SwitchCameraConfig(0, 0, true, -1);
    if (QM2::vizu_script) {
      QM2::vizu_script->SendVizuCommand(VIZU_CMD::RESET, 0);
      QM2::vizu_script->_ChangePosition();
    }
  } else {
    ToastUtils::showToast("你还未解锁传送装置");
  }
  CloseView(EnumViewName::TipPanel);
}
