#pragma once
// The pause menu's frame: the strip of five pages (badges, missions, tools and items, status,
// album), the fades and slides between them, the routing of the menu's buttons to the item grid and
// the sub-command list, the art viewer, the blinking page-change hints and the hero figure's
// palette. Everything here runs on unscaled time: the game's time scale is 0 while the menu is up.
#include <array>
#include <memory>
#include <string>

#include "core/direction.h"
#include "core/game_enums.h"
#include "core/menu_services.h"
#include "core/persistence_services.h"
#include "core/qm2.h"
#include "effects/dp_sprite_palette.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "ui/item_grid_logic.h"
#include "ui/money_screen_hud_logic.h"

class IControlAdapter;
class PhotoViewer;
namespace eng {
class SpriteRenderer;
}

class MenuLogic : public eng::Component, public IPauseMenuGrid {
 public:
  using MENU_TYPE = MenuLogic_MENU_TYPE;
  using SUMMON_STYLE = MenuLogic_SUMMON_STYLE;

  // The unit of every menu animation (seconds).
  static constexpr float ANIM_STANDARD_TIME = 0.1f;
  // The foreground sheet's local x for each page (badges, missions, tools, status, album).
  static float PagePositionX(MENU_TYPE page, float current);

  // The pause menu is open.
  bool is_active = false;
  // The play guide opened it.
  bool opened_as_guide = false;

  // ---- scene references (any may be none) ----
  // The grid of the pages (QM2::item_grid when not set).
  ItemGridLogic* item_grid = nullptr;
  PhotoViewer* photoViewer = nullptr;
  eng::Object* missionHeader = nullptr;
  eng::SpriteRenderer* _LeftTriggerImage = nullptr;
  eng::SpriteRenderer* _RightTriggerImage = nullptr;
  // The sheet carrying the five page layouts side by side, and the full-screen backdrop.
  eng::SpriteRenderer* _FG_sprite = nullptr;
  eng::SpriteRenderer* _BG_sprite = nullptr;
  // The director's input snapshot (taken when the menu starts; QM2's director snapshot when none).
  IControlAdapter* _control = nullptr;

  // ---- page strip ----
  MENU_TYPE _curr_menu_type = MENU_TYPE::NONE;
  std::array<MENU_TYPE, 5> _menu_array{MENU_TYPE::Q1_BADGES, MENU_TYPE::Q1_MISSIONS,
                                       MENU_TYPE::Q1_TOOLS_ITEMS, MENU_TYPE::Q1_STATUS, MENU_TYPE::Q1_ALBUM};
  int _menu_array_index = 2;
  // While positive the menu takes no input (unscaled seconds).
  float _animation_time = 0.f;
  eng::Vec3 _FG_end_pos{0, 0, 10};

  // ---- art viewer ----
  std::string _art_to_load;
  float _ART_X_LIM = 10.f;
  float _ART_Y_LIM = 10.f;
  int _ART_CURR_ZOOM = 0;
  float _ART_ZOOM_LIM = 2.f;
  // Per art number: x pan limit, y pan limit, zoom limit.
  static const std::array<float, 99> _art_gallery_params;

  // ---- trigger hints ----
  // The running blink of each hint (0: none).
  uint64_t blinkLeft = 0;
  uint64_t blinkRight = 0;

  // Registers as QM2::menu and as the director's pause-menu grid; the foreground sheet is clear.
  void Awake() override;
  // Takes the director's input snapshot and copies the hero's palette.
  void Start() override;
  void OnDestroy() override;
  // The menu's input, in its fixed order.
  void Update() override;

  // ---- IPauseMenuGrid ----
  bool IsActive() const override { return is_active; }
  // Opens the menu on the tools-and-items page.
  void TurnOn(bool isGuide) override;
  // Closes the menu (sound 121).
  void Dismiss() override;
  float TalkTimer() const override;
  eng::RichText* ItemGridText() override;
  eng::RichText* ItemGridMenuNameText() override;
  // The blinking page-change hints.
  void StartBlink(bool isLeft) override;
  void EndBlink(bool isLeft) override;
  void MenuChange(DIRECTION dir) override { _HandleMenuChange(dir); }
  void GridHandleConfirm() override;
  void GridMoveCursor(DIRECTION dir, bool with_sound) override;
  void GridSetClickLock(bool locked) override;
  void GridHandleCancel() override;

  // Shows a page.
  void Summon(MENU_TYPE menu_type, SUMMON_STYLE summon_style);
  // One page left or right along the strip (no wrapping; sound 123 at the ends).
  void _HandleMenuChange(DIRECTION dir);
  // Input waits at least `duration`; pausing is forbidden for duration + 0.1 s.
  void FreezeForAnimations(float duration);
  // The page shown (NONE while closed).
  MENU_TYPE CurrentMenuType() const { return _curr_menu_type; }

  // The art viewer: opens art number `art_to_load` ("0" to "32"); a text that is no integer throws.
  void EnterArtViewerMode(const std::string& art_to_load);
  // Back to the badges page (sound 121 at pitch 1.2 when asked).
  void ExitArtViewerMode(bool play_sfx);
  // Steps the zoom 0 -> 1 -> ... -> the art's limit -> 0.
  void ZoomOnArtUnlock();

  // ---- the hero figure (it wears the hero's colours) ----
  // The figure's palette texture: column 1 holds the hero's colours, one row per palette index.
  std::shared_ptr<eng::Texture2D> _copy_texture = std::make_shared<eng::Texture2D>(2, 32);
  // The figure's palette sprite, a child of the foreground sheet (none until the scene places it).
  DPSpritePalette* _avatar_palette = nullptr;
  // Writes one colour into column 1 of the figure's palette texture.
  void AvatarSetupColorSwap(VIZU_PALETTLE_INDEX vizu_palette_index, eng::Color new_color);
  // Shows the colours written: the texture goes to the figure's palette sprite, column 1.
  void AvatarApplyColorSwap();
  // --- opening menu ---
  // Puts the hero figure under the parent at the local position; with none it goes back under the
  // foreground sheet, fully transparent; with one it is white. It is drawn just over the picture
  // of the sheet or the parent.
  void AvatarSetParent(eng::Transform* parent, eng::Vec3 local_position);

 private:
  ItemGridLogic* _Grid() const { return item_grid ? item_grid : QM2::item_grid; }
  IControlAdapter* _Control() const;
  void _Sfx(int clip, float pitch = 1.f, int source = 2) const;
  // The fade of backdrop, sheet and figure: 0 clear, 1 shown.
  void _SetFade(float t);
  void _ArtViewerInput(IControlAdapter& c);
  uint64_t& _Blink(bool isLeft) { return isLeft ? blinkLeft : blinkRight; }
  eng::SpriteRenderer* _TriggerImage(bool isLeft) const {
    return isLeft ? _LeftTriggerImage : _RightTriggerImage;
  }
  uint64_t _fg_tween = 0;
  uint64_t _fade_tween = 0;
};
