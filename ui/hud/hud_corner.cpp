// The top-left HUD pieces' placement.
#include "ui/hud/hud_corner.h"

#include "core/menu_services.h"
#include "core/qm2.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "port/aspect_adjuster.h"

namespace hud {

// Places a HUD piece by taking the top-left viewport point of its camera into world space and
// adding an offset picked from the aspect bars, the fitting type and the pause menu.
eng::Camera2D* HudCameraOf(const eng::Transform& piece) {
  if (eng::Transform* parent = piece.parent())
    if (auto* cam = parent->object()->GetComponent<eng::Camera2D>()) return cam;
  return QM2::gui_camera;
}

bool PauseMenuOpen() { return MenuServices::pause_menu && MenuServices::pause_menu->IsActive(); }

eng::Vec3 CornerPosition(const eng::Transform& piece, const CornerPlacement& row, bool on_screen) {
  eng::Vec3 corner{};
  if (eng::Camera2D* cam = HudCameraOf(piece)) corner = cam->ViewportToWorldPoint({0.f, 1.f, 0.f});
  corner.z = 0.f;
  const AspectAdjuster* aspect = AspectAdjuster::Instance();
  const bool bars = aspect && aspect->GetIsShowBox();
  const bool letter_box = aspect && aspect->fixType == AspectAdjuster::FixType::LetterFix;
  const float x = bars ? row.x_with_bars : row.x_without_bars;
  // Off screen is tested first, so an open pause menu cannot move a hidden piece. The row 6.5,
  // 4.2, 8.55 without bars gives (4.2, 8.55) off screen and (4.2, -1.1) on it.
  const float y = !on_screen ? row.y_off_screen : (letter_box && PauseMenuOpen() ? -2.7f : -1.1000004f);
  return corner + eng::Vec3{x, y, 10.f};
}

}  // namespace hud
