/*
 * Builds the HUD's cloud-save screen, confirm dialog and blocking mask in code, as three overlay
 * canvases under the HUD's object. Their sorting orders of 120, 130 and 140 put the dialog over
 * the cloud screen and the mask over both. The parts the HUD changes later are stored in its
 * members, and each button calls back into the HUD. All three layers are left inactive for the HUD
 * to show. Run it once for a HUD, since the slot entries are appended to its lists.
 */
#include "port/tv_hud_cloud_scene.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/selectable.h"
#include "port/cloud_choice.h"
#include "port/tv_hud_logic.h"

namespace port {

namespace {

struct Builder {
  eng::Engine& e;
  // Makes a child of `parent` with the given size, placed by its anchored position; Label and
  // Button build on it, so their positions are relative to the parent too.
  eng::Object* Rect(const std::string& name, eng::Object* parent, eng::Vec2 pos, eng::Vec2 size) {
    eng::Object* o = e.CreateObject(name, &parent->transform());
    eng::RectTransform& rt = eng::RectTransformOf(o);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return o;
  }
  eng::RichText* Label(const std::string& name, eng::Object* parent, eng::Vec2 pos, eng::Vec2 size, float font) {
    auto* t = Rect(name, parent, pos, size)->AddComponent<eng::RichText>();
    t->SetFontSize(font);
    t->SetAlignment(eng::TextAnchor::Center);
    // The text stays out of raycasts, so a press on a button's caption is left to the button's own
    // image.
    t->SetRaycastTarget(false);
    return t;
  }
  eng::Button* Button(const std::string& name, eng::Object* parent, eng::Vec2 pos, eng::Vec2 size,
                      const std::string& text) {
    eng::Object* b = Rect(name, parent, pos, size);
    b->AddComponent<eng::Image>()->SetColor({0.32f, 0.36f, 0.46f, 1});
    // The caption is the only RichText this puts under the button, which lets the dialog code
    // below fetch it with GetComponentInChildren.
    Label("Label", b, {0, 0}, size, 30)->SetText(text);
    return b->AddComponent<eng::Button>();
  }
  eng::Object* Layer(const std::string& name, eng::Object* parent, int order) {
    eng::Object* o = e.CreateObject(name, &parent->transform());
    auto* c = o->AddComponent<eng::Canvas>();
    c->SetRenderMode(eng::RenderMode::ScreenSpaceOverlay);
    c->SetSortingOrder(order);
    return o;
  }
};

}  // namespace

void BuildHudCloudScene(eng::Engine& e, TVHudLogic& hud) {
  Builder b{e};
  eng::Object* root = hud.object();

  // The cloud-save screen: the local slots on the left, the cloud slots on the right.
  eng::Object* screen = b.Layer("CloudScreen", root, 120);
  // The backdrop is far larger than the layout, so it reaches past the edges on wide or tall
  // screens.
  b.Rect("Back", screen, {0, 0}, {8000, 8000})->AddComponent<eng::Image>()->SetColor({0.05f, 0.05f, 0.08f, 0.92f});
  b.Label("LocalTitle", screen, {-330, 310}, {560, 50}, 32)->SetText("本地存档");
  b.Label("CloudTitle", screen, {330, 310}, {560, 50}, 32)->SetText("云端存档");
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < 4; ++i) {
      const std::string name = (side == 0 ? "Local" : "Cloud") + std::to_string(i);
      // Rows are 125 apart from the top: y = 220, 95, -30 and -155. At a height of 112 that leaves
      // a gap of 13 between entries.
      eng::Object* entry = b.Rect(name, screen, {side == 0 ? -330.f : 330.f, 220.f - i * 125.f}, {560, 112});
      entry->AddComponent<eng::Image>();  // the frame: white while chosen
      // The panel is 12 smaller than the entry both ways, so a border of 6 of the frame's image
      // shows on every side.
      b.Rect("Panel", entry, {0, 0}, {548, 100})->AddComponent<eng::Image>()->SetColor({0.12f, 0.13f, 0.17f, 1});
      auto* choice = entry->AddComponent<CloudChoice>();
      choice->_text = b.Label("Text", entry, {0, 6}, {540, 90}, 26);
      choice->_dateText = b.Label("Date", entry, {180, -38}, {200, 28}, 20);
      choice->SetUnSelected();
      eng::Button* button = entry->AddComponent<eng::Button>();
      if (side == 0) {
        // Entries are appended in the order of i, so the index a click passes is also the entry's
        // place in the list and the slot number the HUD reads.
        hud.CloudLeftChoices.push_back(choice);
        // The callbacks hold the HUD by reference, so the buttons must not be pressed after it is
        // gone; they live under its object.
        button->onClick.Add([&hud, i] { hud.LeftSaveClick(i); });
      } else {
        hud.CloudRightChoices.push_back(choice);
        button->onClick.Add([&hud, i] { hud.RightSaveClick(i); });
      }
    }
  }
  // The number is the dialog type, 4 for upload and 5 for download; ShowConfirmDialog checks the
  // chosen slots before it asks anything.
  b.Button("Upload", screen, {-330, -290}, {260, 70}, "上传 →")->onClick.Add([&hud] { hud.ShowConfirmDialog(4); });
  b.Button("Download", screen, {330, -290}, {260, 70}, "← 下载")->onClick.Add([&hud] { hud.ShowConfirmDialog(5); });
  b.Button("Close", screen, {0, -290}, {200, 70}, "返回")->onClick.Add([&hud] {
    // Clears both choices, so the screen reopens with no slot picked.
    hud.ResetChoices();
    hud.HideCloudHande();
  });
  hud._cloudScreen = screen;
  screen->SetActive(false);

  // The confirm dialog, over the cloud screen.
  eng::Object* dialog = b.Layer("ConfirmDialog", root, 130);
  b.Rect("Dim", dialog, {0, 0}, {8000, 8000})->AddComponent<eng::Image>()->SetColor({0, 0, 0, 0.5f});
  // The panel is opaque: the page under the question does not show through it.
  b.Rect("Panel", dialog, {0, 0}, {900, 420})->AddComponent<eng::Image>()->SetColor({0.16f, 0.17f, 0.2f, 1});
  hud.confirm_question = b.Label("Question", dialog, {0, 80}, {840, 100}, 36);
  hud.confirm_tip = b.Label("TipText", dialog, {0, -10}, {840, 60}, 26);
  hud.confirm_tip->SetColor({1.f, 0.55f, 0.4f, 1});
  eng::Button* sure = b.Button("Sure", dialog, {-190, -130}, {300, 80}, TVHudLogic::kDefaultSure);
  sure->onClick.Add([&hud] { hud.ConfirmSure(); });
  // The caption and face are kept apart from the button because ShowConfirmDialog retranslates the
  // one and recolours the other each time it opens.
  hud.confirm_sure_label = sure->object()->GetComponentInChildren<eng::RichText>();
  hud.confirm_sure_face = sure->object()->GetComponent<eng::Image>();
  eng::Button* cancel = b.Button("Cancel", dialog, {190, -130}, {300, 80}, TVHudLogic::kDefaultCancel);
  cancel->onClick.Add([&hud] { hud.CancelSure(); });
  hud.confirm_cancel_label = cancel->object()->GetComponentInChildren<eng::RichText>();
  hud.confirm_cancel_face = cancel->object()->GetComponent<eng::Image>();
  hud._confirm_dialog = dialog;
  dialog->SetActive(false);

  // The blocking mask, over everything.
  eng::Object* mask = b.Layer("MaskText", root, 140);
  b.Rect("Dim", mask, {0, 0}, {8000, 8000})->AddComponent<eng::Image>()->SetColor({0, 0, 0, 0.6f});
  hud.maskLabel = b.Label("Text", mask, {0, 0}, {900, 80}, 34);
  hud.maskText = mask;
  mask->SetActive(false);
}

}  // namespace port
