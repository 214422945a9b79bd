// What the HUD pieces share: placement, parts and the celebrations' colours.
#include "ui/hud/hud_parts.h"

#include <algorithm>

#include "core/menu_services.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/rich_text.h"
#include "port/aspect_adjuster.h"
#include "ui/heart_hud_logic.h"
#include "ui/stamina_hud_logic.h"

namespace hud {

// Measures the drawn top-left HUD as one screen rectangle, works out where a piece stands on or
// off screen, and runs the colour flashes of a celebration. Placement looks for a camera on the
// piece's parent before falling back to the shared GUI camera, while the rectangle is measured
// through the GUI camera alone. The colour tween keeps working through the pointers it was given
// after the call that started it has returned.
eng::Camera2D* HudCameraOf(const eng::Transform& piece) {
  if (eng::Transform* parent = piece.parent())
    if (auto* cam = parent->object()->GetComponent<eng::Camera2D>()) return cam;
  return QM2::gui_camera;
}

bool PauseMenuOpen() { return MenuServices::pause_menu && MenuServices::pause_menu->IsActive(); }

// Grows the box point by point. `box` may be null when just the answer is wanted, and it stays
// untouched when the result is false.
bool TopLeftScreenBox(eng::Rect* box) {
  if (!QM2::gui_camera) return false;
  bool any = false;
  eng::Vec2 lo, hi;
  auto add = [&](eng::Vec3 world) {
    const eng::Vec3 p = QM2::gui_camera->WorldToScreenPoint(world);
    // The first point seeds both corners; a minimum against an unset corner would stretch the box
    // to a place where nothing is drawn.
    lo = any ? eng::Vec2{std::min(lo.x, p.x), std::min(lo.y, p.y)} : eng::Vec2{p.x, p.y};
    hi = any ? eng::Vec2{std::max(hi.x, p.x), std::max(hi.y, p.y)} : eng::Vec2{p.x, p.y};
    any = true;
  };
  auto sprites = [&](const eng::Object* root) {
    if (!root || !root->activeInHierarchy()) return;
    for (eng::SpriteRenderer* s : root->GetComponentsInChildren<eng::SpriteRenderer>()) {
      if (!s->drawing()) continue;
      const eng::Rect b = s->bounds();
      add({b.x, b.y, 0});
      add({b.xMax(), b.yMax(), 0});
    }
  };
  if (const HeartHudLogic* hearts = QM2::hud_heart) {
    sprites(hearts->root);
    eng::RichText* number = hearts->hp_display;
    if (number && number->object()->activeInHierarchy() && number->enabled())
      for (const eng::CharacterInfo& ch : number->textInfo().characterInfo) {
        if (!ch.isVisible) continue;
        // Character corners are in the text's own space, so they go through its transform before
        // the camera projects them.
        add(number->transform().TransformPoint({ch.bottomLeft.x, ch.bottomLeft.y, 0}));
        add(number->transform().TransformPoint({ch.topRight.x, ch.topRight.y, 0}));
      }
  }
  if (QM2::hud_stamina) sprites(QM2::hud_stamina->root);
  if (any && box) *box = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  return any;
}

eng::Vec3 CornerPosition(const eng::Transform& piece, const CornerPlacement& row, bool on_screen) {
  eng::Vec3 corner{};
  // With no camera the corner stays at the world origin and the piece lands at its bare offset.
  if (eng::Camera2D* cam = HudCameraOf(piece)) corner = cam->ViewportToWorldPoint({0.f, 1.f, 0.f});
  corner.z = 0.f;
  const AspectAdjuster* aspect = AspectAdjuster::Instance();
  const bool bars = aspect && aspect->GetIsShowBox();
  const bool letter_box = aspect && aspect->fixType == AspectAdjuster::FixType::LetterFix;
  const float x = bars ? row.x_with_bars : row.x_without_bars;
  const float y = !on_screen ? row.y_off_screen : (letter_box && PauseMenuOpen() ? -2.7f : -1.1000004f);
  return corner + eng::Vec3{x, y, 10.f};
}

// Returns 0 and starts nothing when either sprite is missing. The sprites and `prev_fix_time` are
// held as raw pointers, so they must stay alive as long as the tween runs.
eng::TweenId CelebrationColours(eng::Object* holder, eng::SpriteRenderer* main, eng::SpriteRenderer* partner,
                                eng::Color main_end, eng::Color partner_from, float delay, bool unscaled,
                                float* prev_fix_time) {
  if (!main || !partner) return 0;
  return eng::engine()
      .tweens()
      .Value(0.f, 1.f, 2.f,
             [=](float t) {
               if (t <= 0.8f) {
                 const float now = eng::time().fixedTime;
                 // Several frames can share one fixed step; skipping the repeats ties the flashing
                 // to fixed steps instead of the frame rate.
                 if (now == *prev_fix_time) return;
                 *prev_fix_time = now;
                 eng::Random& rnd = eng::engine().random();
                 const float r = rnd.Value(), g = rnd.Value(), b = rnd.Value();
                 main->SetColor({r, g, b, 1.f});
                 partner->SetColor({r, g, b, 1.f});
               } else if (t < 1.f) {
                 // Rescales the last fifth to 0..1: t = 0.9 gives s = 0.5, halfway through a fade
                 // that lasts 0.4 s.
                 const float s = (t - 0.8f) / 0.2f;
                 main->SetColor(eng::Color::Lerp(eng::Color::White(), main_end, s));
                 partner->SetColor(eng::Color::Lerp(partner_from, eng::Color::White(), s));
               } else {
                 main->SetColor(main_end);
                 partner->SetColor(eng::Color::White());
               }
             })
      .SetDelay(delay)
      .SetUnscaled(unscaled)
      .SetHolder(holder);
}

}  // namespace hud
