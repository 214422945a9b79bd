#include "ui/opening/opening_menu_template.h"

#include <memory>
#include <string>
#include <utility>

#include "core/gl.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/touch_button.h"
#include "level/level_build_logic.h"
#include "port/privacy_policy_check_button.h"
#include "script/director_logic.h"
#include "ui/menu_choice_logic.h"
#include "ui/opening/sheet_caption.h"
#include "ui/opening/stat_line_icons.h"
#include "ui/opening_menu_logic.h"

namespace ui {

namespace {

constexpr const char* kTemplate = "OpeningMenu";
constexpr eng::Vec3 kChoicesPlace{4.f, 2.9f, 0};
constexpr float kChoicesScale = 0.75f;

eng::Object* Child(eng::Engine& e, const char* name, eng::Transform* parent, eng::Vec3 local = {}) {
  eng::Object* o = e.CreateObject(name, parent);
  o->transform().SetLocalPosition(local);
  o->SetLayer(GL::num_layer_SEPARATE_GUI);
  return o;
}

eng::RichText* Label(eng::Engine& e, const char* name, eng::Transform* parent, eng::Vec3 local, float size,
                     eng::Vec2 rect) {
  auto* text = Child(e, name, parent, local)->AddComponent<eng::RichText>();
  text->SetFontSize(size);
  text->rectTransform().SetSizeDelta(rect);
  return text;
}

// A touchable sprite: its touch area is the sprite's size.
eng::TouchButton* SpriteButton(eng::Object* o, const char* sprite) {
  auto* sr = o->AddComponent<eng::SpriteRenderer>();
  sr->SetSprite(eng::engine().Service<eng::RenderSystem>().GetSprite(sprite));
  sr->SetSortingLayerName("ui_elements");
  sr->SetSortingOrder(3000);
  auto* button = o->AddComponent<eng::TouchButton>();
  // The area is the box's own (local) one: a scaled parent scales it with the sprite.
  const eng::Rect b = sr->bounds();
  const eng::Vec3 lo = o->transform().InverseTransformPoint({b.x, b.y, 0});
  const eng::Vec3 hi = o->transform().InverseTransformPoint({b.xMax(), b.yMax(), 0});
  button->SetArea({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0}, {hi.x - lo.x, hi.y - lo.y, 1});
  if (QM2::gui_camera) button->SetCamera(QM2::gui_camera);  // the menu is seen through the HUD camera
  return button;
}

// The title art until it is drawn: a night sky, lighter toward the bottom, 200 x 140 units around
// its place from 120 left of it to 80 right and from 50 below to 90 above. At every place the
// menu moves it to (the splash's high up, the options' far right) it fills the menu's view, that of
// a wide or a narrow screen too: no room behind it shows through.
std::shared_ptr<const eng::Sprite> ArtSprite() {
  static std::shared_ptr<const eng::Sprite> art = [] {
    constexpr int kW = 20, kH = 14;
    auto tex = std::make_shared<eng::Texture2D>(kW, kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const float t = 1.f - static_cast<float>(y) / (kH - 1);
        tex->SetPixel(x, y, {0.08f + 0.10f * t, 0.10f + 0.12f * t, 0.22f + 0.16f * t, 1.f});
      }
    tex->Apply();
    return eng::Sprite::Create(tex, eng::Rect{0, 0, kW, kH}, {0.6f, 5.f / 14.f}, 0.1f);
  }();
  return art;
}

}  // namespace

MenuChoiceLogic* MakeChoiceBox(eng::Engine& e, eng::Transform* parent, int index) {
  eng::Object* o = Child(e, std::to_string(index).c_str(), parent);
  SpriteButton(o, "hud_sprites/67");
  if (index >= 10 && index < 20) o->GetComponent<eng::SpriteRenderer>()->SetSortingOrder(2995);  // never shown
  Label(e, "Label", &o->transform(), {}, 6.f, {80, 18});
  return o->AddComponent<MenuChoiceLogic>();
}

eng::Object* BuildOpeningMenu(eng::Engine& e) {
  eng::Object* root = e.CreateObject(kTemplate);
  root->SetLayer(GL::num_layer_SEPARATE_GUI);
  eng::Transform* t = &root->transform();

  // The splash: a full-screen black cover on its own canvas.
  eng::Object* splash_canvas = Child(e, "SplashCanvas", t);
  auto* canvas = splash_canvas->AddComponent<eng::Canvas>();
  canvas->SetRenderMode(eng::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(200);
  eng::Object* splash = Child(e, "SplashBack", splash_canvas ? &splash_canvas->transform() : t);
  auto* splash_image = splash->AddComponent<eng::Image>();
  splash_image->rectTransform().SetAnchors({0, 0}, {1, 1});
  splash_image->rectTransform().SetSizeDelta({0, 0});
  splash_image->SetColor(eng::Color::Black());
  splash_image->SetRaycastTarget(false);
  // Hidden until the start's splash shows it: a return from play to the file select skips the
  // splash, and a cover left on would keep that screen black.
  splash->SetActive(false);

  eng::Object* art = Child(e, "BgArt", t);
  auto* art_sprite = art->AddComponent<eng::SpriteRenderer>();
  art_sprite->SetSprite(ArtSprite());
  art_sprite->SetSortingLayerName("ui_elements");
  art_sprite->SetSortingOrder(2990);

  // The boxes' places are laid out on a frame larger than the HUD view (the file confirm's boxes
  // stand far below the slots, which stay in view there): shown at three quarters, shifted right and
  // up, the slots stand in the upper middle, the icons under them, and the cancel and confirm
  // boxes low at the left, clear of the info line in the middle.
  eng::Object* boxes = Child(e, "Choices", t, kChoicesPlace);
  boxes->transform().SetLocalScale({kChoicesScale, kChoicesScale, 1});
  auto* menu = root->AddComponent<OpeningMenuLogic>();
  menu->UseMode = OpeningMenuLogic::SelectMode::Joystick;
  menu->splashBack = splash_image;
  menu->bg_art = &art->transform();
  // The scene's boxes come set up for their roles (sprite, place, label): a menu rebuilt after a
  // login, as on a return from play, sets up only the slots again.
  for (int i : {0, 4, 5, 6, 7, 8, 9, 20}) {
    MenuChoiceLogic* box = MakeChoiceBox(e, &boxes->transform(), i);
    box->Init(i, nullptr, "", nullptr);
    menu->menu_choices[static_cast<size_t>(i)] = box;
  }
  // The info line's places are laid out on a frame twice the HUD view's size, centred on the slot
  // column: its anchor maps them into the view (the title's line between the name and the login
  // button, file select's under the slot icons, file confirm's near the foot), and the line is
  // centred there (left-aligned in its wide rect it started far left of the view).
  eng::Object* info_anchor = Child(e, "InfoLine", t, {8.345f, -8.f, 0});
  info_anchor->transform().SetLocalScale({0.5f, 0.5f, 1});
  menu->info_text = Label(e, "InfoText", &info_anchor->transform(), OpeningMenuLogic::kInfoTitle, 16.f, {600, 80});
  menu->info_text->SetAlignment(eng::TextAnchor::Center);
  // The file confirm's four stat lines read down from their top left corner, under the hero figure,
  // each with its icon at its left (hearts, stamina, moonstones, money).
  menu->file_stats_text =
      Label(e, "FileStats", &art->transform(), OpeningMenuLogic::kFileStatsPlace, 6.f, {6, 6});
  menu->file_stats_text->rectTransform().SetPivot({0, 1});
  menu->file_stats_text->SetAlignment(eng::TextAnchor::TopLeft);
  menu->file_stats_text->SetWordWrapping(false);
  auto* stat_icons = menu->file_stats_text->object()->AddComponent<StatLineIcons>();
  stat_icons->label = menu->file_stats_text;
  const std::pair<const char*, const char*> kStatIcons[] = {{"HeartsIcon", "file_stats/hearts"},
                                                            {"StaminaIcon", "file_stats/stamina"},
                                                            {"MoonstonesIcon", "file_stats/moonstones"},
                                                            {"MoneyIcon", "file_stats/money"}};
  for (int k = 0; k < 4; ++k) {
    eng::Object* icon = Child(e, kStatIcons[k].first, &menu->file_stats_text->transform());
    icon->transform().SetLocalScale({0.5f, 0.5f, 1});
    auto* sr = icon->AddComponent<eng::SpriteRenderer>();
    sr->SetSprite(e.Service<eng::RenderSystem>().GetSprite(kStatIcons[k].second));
    sr->SetSortingLayerName("ui_elements");
    sr->SetSortingOrder(2991);  // over the art
    sr->SetEnabled(false);      // until its line has text
    stat_icons->icons.push_back({2 * k, sr});
  }
  // The credits read down from the top left corner of their column, which reaches as far right of
  // the menu's middle as it starts left of it: each line stands centred on the screen (the set-up
  // gives the column the height of its text).
  const eng::Vec3 credits_corner = menu->_credits_text_start_location;
  menu->credits_text = Label(e, "Credits", t, credits_corner, 7.f, {-2.f * credits_corner.x, 1});
  menu->credits_text->rectTransform().SetPivot({0, 1});
  menu->credits_text->SetAlignment(eng::TextAnchor::Top);
  menu->credits_text->SetOutlineWidth(0.2f);
  menu->credits_text->SetOutlineColor({0.62f, 0.68f, 0.84f, 1});

  eng::Object* login = Child(e, "LoginButton", t, {0, -6.f, 0});
  SpriteButton(login, "Sprites/ButtonLogin")->onButtonDown.Add([menu](eng::TouchButton&, const eng::TouchHit&) {
    menu->DoLogin();
  });
  Label(e, "Label", &login->transform(), {}, 6.f, {60, 12})->SetAlignment(eng::TextAnchor::Center);
  menu->loginButton = login;
  // Hidden until the title's login display shows it: a return from play goes straight to the file
  // select, where a login button left on stood over the boxes.
  login->SetActive(false);
  // The game's name over the title art (its text and font are the language's, set with the title).
  menu->game_name_text = Label(e, "GameName", t, {0, 6.f, 0}, 14.f, {300, 40});
  menu->game_name_text->SetAlignment(eng::TextAnchor::Center);

  eng::Object* age = Child(e, "AgeRequirement", t, {16.f, 8.f, 0});
  SpriteButton(age, "Sprites/ButtonAge")->onButtonDown.Add([menu](eng::TouchButton&, const eng::TouchHit&) {
    if (menu->showingAgeTip)
      menu->CloseAgeRequirement();
    else
      menu->ShowAgeRequirementDialog();
  });
  // The age-rating mark on its button (the sprite is a plain box until it is drawn), in the
  // language's words, small enough to stay inside the box.
  eng::RichText* age_mark = Label(e, "Label", &age->transform(), {}, 3.5f, {20, 24});
  age_mark->SetAlignment(eng::TextAnchor::Center);
  SheetCaption::Attach(age_mark->object(), age_mark, "OP_AGE_TIP");
  menu->ageRequirement = age;

  eng::Object* consent = Child(e, "PrivacyPolicy", t, {-4.f, -9.f, 0});
  auto* policy = consent->AddComponent<PrivacyPolicyCheckButton>();
  eng::Object* check = Child(e, "CheckButton", &consent->transform());
  SpriteButton(check, "Sprites/CheckBox")->onButtonDown.Add([policy](eng::TouchButton&, const eng::TouchHit&) {
    policy->Toggle();
  });
  policy->checkButton = check;
  // The tick on the box, shown while the consent is given.
  eng::RichText* tick = Label(e, "CheckMark", &check->transform(), {0, 0, 0}, 7.f, {2, 2});
  tick->SetAlignment(eng::TextAnchor::Center);
  tick->SetColor({0.1f, 0.1f, 0.14f, 1});
  tick->SetText("\u2713");
  tick->object()->SetActive(false);
  policy->checkMark = tick->object();
  // The "please tick" tip above the box (hidden until a login is tried without the tick); the tip
  // slides by 30 of its anchor's units, a twentieth of a unit each.
  eng::Object* tip_anchor = Child(e, "TipAnchor", &consent->transform(), {0.8f, 1.4f, 0});
  tip_anchor->transform().SetLocalScale({0.05f, 0.05f, 1});
  eng::RichText* tip = Label(e, "DisCheckedTip", &tip_anchor->transform(), {0, 0, 0}, 100.f, {440, 40});
  tip->rectTransform().SetPivot({0, 0.5f});
  tip->SetAlignment(eng::TextAnchor::Left);
  tip->SetColor({1, 0.86f, 0.35f, 1});
  tip->SetAlpha(0);
  tip->object()->SetActive(false);
  policy->disCheckedTip = tip->object();
  // The consent sentence reads from beside the box to the right.
  eng::RichText* consent_text = Label(e, "TextPrivacy", &consent->transform(), {0.8f, 0, 0}, 5.f, {22, 2});
  consent_text->rectTransform().SetPivot({0, 0.5f});
  consent_text->SetAlignment(eng::TextAnchor::Left);
  policy->textPrivacy = consent_text->object();
  menu->privacyPolicyCheckButton = policy;
  return root;
}

void RegisterOpeningMenu(eng::Engine& e) {
  eng::Templates& t = e.templates();
  if (!t.Has(kTemplate)) t.Register(kTemplate, [](eng::Engine& en) { return BuildOpeningMenu(en); });
  if (!LevelBuildLogic::HasPuzzleSetUp("p_opening_menu"))
    LevelBuildLogic::AddPuzzleSetUp("p_opening_menu", [](eng::Object* o, const PuzzleObjectSettings&) {
      o->GetComponent<OpeningMenuLogic>()->Initialize();
      return false;
    });
}

}  // namespace ui
