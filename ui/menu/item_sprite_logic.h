#pragma once
// One picture of the pause-menu grid (153 of them, plus the drag image): its picture, lock icon and
// mission line, a touch button and a touch box that is on only while the picture is touchable. A
// press moves the grid's cursor there; the release confirms after a short delay (the grid's touch
// functions, ui/menu/item_grid_touch.cpp). On the tools-and-items page a press held over a second
// is a long press, which confirms nothing.
#include <memory>
#include <vector>

#include "core/game_enums.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class ItemGridLogic;
class MissionTextView;
class WheelSpriteLogic;
namespace eng {
class SpriteRenderer;
class TouchButton;
class BoxCollider3D;
class Collider2D;
struct Sprite;
struct TouchHit;
}  // namespace eng

class ItemSpriteLogic : public eng::Component {
 public:
  enum class PanelDirection : int { left = 0, right = 1 };

  ItemGridLogic* rootItemGridLogic = nullptr;
  int gridIndex = -1;
  eng::SpriteRenderer* spriteRenderer = nullptr;
  // The lock icon ("lockIcon", shown on the album page for locked photos only).
  eng::SpriteRenderer* lockIcon = nullptr;
  // The picture's mission line (made from the grid's template; none without one).
  MissionTextView* missionTextView = nullptr;
  eng::TouchButton* clickBtn = nullptr;
  eng::BoxCollider3D* rayCollider = nullptr;
  MenuLogic_MENU_TYPE menuType = MenuLogic_MENU_TYPE::NONE;
  PanelDirection panelDirection = PanelDirection::left;
  // Touchable.
  bool isActive = false;

  // ---- press state ----
  bool btnDown = false;
  float pressTimer = 0.f;  // real seconds
  float waitPressTime = 1.0f;
  bool onDrag = false;

  // ---- drag image only ----
  bool isShowImage = false;
  WheelSpriteLogic* catchValue = nullptr;
  std::vector<eng::Collider2D*> oldColliders;
  std::vector<eng::Collider2D*> curColliders;
  eng::Vec3 lastPosition{};

  // Builds one grid picture: renderer (UI layer, order 100), lock icon, mission line, touch button
  // and touch box.
  void Init(ItemGridLogic* grid, int index, eng::Object* mission_line_template);
  // Builds the drag image: picture order 1000, a trigger box, empty collider lists.
  void ShowImageInit(ItemGridLogic* grid);
  // Picture, touchability, page and touch area (album, missions line, other pages).
  void SetShowSprite(std::shared_ptr<const eng::Sprite> sprite, bool touchable, MenuLogic_MENU_TYPE page,
                     bool drag_show = false);
  // Touchability only.
  void AlbumSpriteSetting(bool touchable);
  void ToLeftPanel() { panelDirection = PanelDirection::left; }
  void ToRightPanel() { panelDirection = PanelDirection::right; }
  PanelDirection PanelDirec() const { return panelDirection; }
  WheelSpriteLogic* CatchWheelSprite() const { return catchValue; }
  void SetCatchWheelSprite(WheelSpriteLogic* slot) { catchValue = slot; }
  bool OnDrag() const { return onDrag; }
  void SetOnDrag(bool on) { onDrag = on; }

  // Press and release of the touch button.
  void OnButtonDown(eng::TouchButton& source, const eng::TouchHit& hit);
  void OnButtonUp();
  // The long-press timer, the release scan and the drag image's wheel link.
  void Update() override;
  // Trigger contacts of the drag image: a wheel slot's collider is caught, leaving it forgets it.
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;

 private:
  void _SetTouchable(bool on);
  // The press is still held: the finger (a touch press) or the mouse button.
  bool _PressStillHeld() const;
  bool _pressed_by_touch = false;
};
