/*
 * Builds the scene objects that scripted scenes work with. The action templates are registered as
 * factories, so their objects are created only when a factory runs. The speech-bubble canvas is
 * built at once, and its dialoguers are returned for the caller to use.
 */
#include "script/script_content.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/pool.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "script/dialoguer_logic.h"
#include "script/sa_animate_logic.h"
#include "script/sa_bg_talk_logic.h"
#include "script/sa_control_camera_logic.h"
#include "script/sa_move_npc_logic.h"
#include "script/sa_system_logic.h"

namespace script {

namespace {

template <class Action>
void RegisterAction(eng::Engine& e, const std::string& name) {
  // Keeps an existing template, so registering again is harmless.
  if (e.templates().Has(name)) return;
  // The factory outlives this call, so it holds its own copy of the name.
  e.templates().Register(name, [name](eng::Engine& en) {
    eng::Object* o = en.CreateObject(name);
    o->AddComponent<Action>();
    return o;
  });
}

// Builds one bubble with its tail and text as children and wires their components into the
// DialoguerLogic, which sits on the bubble itself. The returned pointer belongs to that scene
// object.
DialoguerLogic* BuildDialoguer(eng::Engine& e, eng::Transform* canvas, int index) {
  eng::RenderSystem& render = e.Service<eng::RenderSystem>();
  eng::Object* bubble = e.CreateObject("Dialoguer" + std::to_string(index), canvas);
  eng::RectTransform& bubble_rect = eng::RectTransformOf(bubble);
  bubble_rect.SetSizeDelta({500, 134});
  auto* bubble_image = bubble->AddComponent<eng::Image>();
  bubble_image->SetSprite(render.GetSprite("ui/speech_bubble"));
  bubble_image->SetType(eng::Image::Type::Sliced);

  eng::Object* tail = e.CreateObject("Tail", &bubble->transform());
  eng::RectTransform& tail_rect = eng::RectTransformOf(tail);
  // The pivot is the middle of the right edge, so the tail extends to the left of its anchor point
  // and turns about it. It has no size until something sets one.
  tail_rect.SetPivot({1, 0.5f});
  tail_rect.SetSizeDelta({0, 0});
  auto* tail_image = tail->AddComponent<eng::Image>();
  tail_image->SetSprite(render.GetSprite("ui/speech_tail"));
  tail_image->SetType(eng::Image::Type::Filled);
  tail_image->SetFillMethod(eng::Image::FillMethod::Radial360);
  tail_image->SetFillOrigin(1);
  tail->transform().SetAsFirstSibling();

  eng::Object* text = e.CreateObject("Text", &bubble->transform());
  eng::RectTransform& text_rect = eng::RectTransformOf(text);
  // Much taller than the bubble's initial 134, so long text has room to be laid out.
  text_rect.SetSizeDelta({500, 800});
  auto* rich = text->AddComponent<eng::RichText>();
  rich->SetFontSize(30);
  rich->SetRaycastTarget(false);

  auto* dialoguer = bubble->AddComponent<DialoguerLogic>();
  dialoguer->text_renderer = rich;
  dialoguer->text_transform = &text_rect;
  dialoguer->text_bubble = &bubble_rect;
  dialoguer->text_tail = &tail_rect;
  dialoguer->_text_bubble_img = bubble_image;
  dialoguer->_text_tail_img = tail_image;
  return dialoguer;
}

}  // namespace

// Each name ties a template to its action type, so code that spawns from a template must use the
// same spelling.
void RegisterScriptActionTemplates(eng::Engine& e) {
  RegisterAction<SA_MoveNpcLogic>(e, "SA_MoveNpc");
  RegisterAction<SA_SystemLogic>(e, "SA_System");
  RegisterAction<SA_BgTalkLogic>(e, "SA_BgTalk");
  RegisterAction<SA_ControlCameraLogic>(e, "SA_ControlCamera");
  RegisterAction<SA_AnimateLogic>(e, "SA_Animator");
}

// Unlike the templates, the canvas is not checked for: a second call builds another one. Array
// position i holds the bubble named with that number.
std::array<DialoguerLogic*, 3> BuildDialoguerCanvas(eng::Engine& e) {
  eng::Object* canvas = e.CreateObject("DialoguerCanvas");
  canvas->AddComponent<eng::Canvas>()->SetSortingOrder(50);
  canvas->AddComponent<eng::CanvasGroup>();  // clear while the item menu is open (the director's step)
  std::array<DialoguerLogic*, 3> bubbles{};
  for (int i = 0; i < 3; ++i) bubbles[static_cast<size_t>(i)] = BuildDialoguer(e, &canvas->transform(), i);
  return bubbles;
}

}  // namespace script
