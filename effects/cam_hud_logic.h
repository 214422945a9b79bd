#pragma once
// The HUD icon of the zoom button: tinted half transparent while the camera may not change, else
// white with a picture for the room's zoom state (fixed zoom; 2 or 3 usable levels and the one in
// use); it shakes when the button is refused and wobbles when a press is taken. The class-wide
// fields let the static operations reach the single icon.
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class SpriteRenderer;
}

class CamHudLogic : public eng::Component {
 public:
  // ---- fields, in order ----
  static inline eng::SpriteRenderer* _sprite = nullptr;  // the icon's renderer
  eng::Color _inactive_color{1, 1, 1, 0.5f};
  static inline eng::Transform* _transform = nullptr;  // the icon object's transform
  // Whether the icon was last put on screen.
  static inline bool _is_on_screen = false;

  // Icon pictures in QM2::sprite_lib->hud_sprites.
  static constexpr int kSpriteFixedZoom = 75;
  static constexpr int kSpriteTwoLevels0 = 76, kSpriteTwoLevelsOther = 78;
  static constexpr int kSpriteThreeLevels0 = 77, kSpriteThreeLevels1 = 79, kSpriteThreeLevelsOther = 80;

  // Records itself in the class-wide fields (the renderer on its object or its first child).
  void Awake() override;
  void OnDestroy() override;
  // Tint and picture from the camera, every fixed step.
  void FixedUpdate() override;

  // Local position (-20.5, -11, 10) on screen, (-20.5, -16, 10) off.
  static void OnScreen(bool is_on_screen);
  // Refused (shake) or taken (wobble) press of the zoom button; nothing without an icon.
  static void JuiceCamHud(bool shake);
  // The picture index for the camera state, or -1 to keep the current picture.
  static int SpriteIndexFor(int no_zoom, int useable_zoom_configurations, int zoom_config_index);
};
