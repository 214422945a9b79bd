// One picture of the pause-menu grid and its touch handling.
#include "ui/menu/item_sprite_logic.h"

#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider3d.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderer.h"
#include "engine/ui/touch_button.h"
#include "port/manager/mgr7151.h"
#include "port/manager/view_mgr.h"
#include "port/mission_text_view.h"
#include "port/wheel_sprite_logic.h"
#include "ui/item_grid_logic.h"

namespace {
using MT = MenuLogic_MENU_TYPE;
constexpr int kSeparateGuiLayer = 27;

const eng::InputDevices& Devices() { return eng::engine().Service<eng::Input>().devices(); }
}  // namespace

// Each part is made only if it is absent, so a repeated call updates the grid and index but adds
// no second icon, line or button.
void ItemSpriteLogic::Init(ItemGridLogic* grid, int index, eng::Object* mission_line_template) {
  rootItemGridLogic = grid;
  gridIndex = index;
  eng::Engine& e = eng::engine();
  if (!spriteRenderer) spriteRenderer = object()->GetComponent<eng::SpriteRenderer>();
  if (!spriteRenderer) spriteRenderer = object()->AddComponent<eng::SpriteRenderer>();
  spriteRenderer->SetSortingLayerName("ui_elements");
  spriteRenderer->SetSortingOrder(100);
  if (!lockIcon) {
    eng::Object* icon = e.CreateObject("lockIcon", &transform());
    icon->SetLayer(kSeparateGuiLayer);
    icon->transform().SetLocalPosition({0.5f, 0.25f, 0});
    icon->transform().SetLocalScale({0.5f, 0.5f, 0});
    lockIcon = icon->AddComponent<eng::SpriteRenderer>();
    lockIcon->SetSortingLayerName("ui_elements");
    // Two above the picture's order of 100, so the lock draws over the photo.
    lockIcon->SetSortingOrder(102);
    lockIcon->SetEnabled(false);
  }
  if (!missionTextView) {
    eng::Object* line = e.CreateObject("MissionLine", &transform());
    line->SetLayer(mission_line_template ? mission_line_template->layer() : kSeparateGuiLayer);
    missionTextView = line->AddComponent<MissionTextView>();
    line->SetActive(false);
  }
  if (!clickBtn) {
    clickBtn = object()->AddComponent<eng::TouchButton>();
    // Listeners are added only along with a new button; adding them on every call would make one
    // tap count twice.
    clickBtn->onButtonDown.AddListener(
        [this](eng::TouchButton& source, const eng::TouchHit& hit) { OnButtonDown(source, hit); });
    if (QM2::gui_camera) clickBtn->SetCamera(QM2::gui_camera);  // the menu is seen through the HUD camera
    clickBtn->onButtonUp.AddListener([this](eng::TouchButton&, const eng::TouchHit&) { OnButtonUp(); });
  }
  if (!rayCollider) rayCollider = object()->AddComponent<eng::BoxCollider3D>();
  // Nothing can be pressed until SetShowSprite hands over a picture and says it is touchable.
  _SetTouchable(false);
}

// Makes neither a touch button nor a touch box, so the drag image takes no presses itself. It
// finds wheel slots through the trigger box, whose contacts set catchValue.
void ItemSpriteLogic::ShowImageInit(ItemGridLogic* grid) {
  rootItemGridLogic = grid;
  isShowImage = true;
  if (!spriteRenderer) spriteRenderer = object()->AddComponent<eng::SpriteRenderer>();
  spriteRenderer->SetSortingLayerName("ui_elements");
  spriteRenderer->SetSortingOrder(1000);
  if (!object()->GetComponent<eng::BoxCollider2D>())
    object()->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
  oldColliders.clear();
  oldColliders.reserve(4);
  curColliders.clear();
  lastPosition = {};
  _SetTouchable(false);
}

void ItemSpriteLogic::SetShowSprite(std::shared_ptr<const eng::Sprite> sprite, bool touchable,
                                    MenuLogic_MENU_TYPE page, bool drag_show) {
  if (spriteRenderer) {
    // The null test has to precede the move on the next line, which empties the pointer.
    spriteRenderer->SetEnabled(sprite != nullptr);
    spriteRenderer->SetSprite(std::move(sprite));
  }
  menuType = page;
  eng::Vec3 center{0, 0, 1}, size{1, 1, 1};
  if (page == MT::Q1_ALBUM) {
    size = {1.2f, 0.7f, 1};
  } else if (page == MT::Q1_MISSIONS) {
    // The box reaches from -0.5 to 7.5 across, so the text to the right of the picture can be
    // tapped as well.
    center = {3.5f, 0, 1};
    size = {8, 0.5f, 1};
  } else if (drag_show) {
    // Only pages other than the album and the missions get here, so drag_show changes nothing on
    // those two.
    center = {0, 0, 0};
  }
  if (rayCollider) {
    rayCollider->SetCenter(center);
    rayCollider->SetSize(size);
  }
  // The button's area and the touch box get the same centre and size; change them together.
  if (clickBtn) clickBtn->SetArea(center, size);
  _SetTouchable(touchable);
}

void ItemSpriteLogic::AlbumSpriteSetting(bool touchable) { _SetTouchable(touchable); }

// Switching off forgets the press, so a picture hidden under a finger won't confirm later. onDrag
// is left alone, and OnButtonUp still ends such a drag.
void ItemSpriteLogic::_SetTouchable(bool on) {
  isActive = on;
  if (rayCollider) rayCollider->SetEnabled(on);
  if (clickBtn) clickBtn->SetEnabled(on);
  if (!on) {
    btnDown = false;
    pressTimer = 0;
  }
}

namespace {
// While a port panel is open (the network mask, a guide panel, ...) nothing behind it reacts.
bool PanelOpen() {
  Mgr7151* m = Mgr7151::Instance();
  return m && m->ViewMgr && m->ViewMgr->SomeViewOpen();
}
}  // namespace

void ItemSpriteLogic::OnButtonDown(eng::TouchButton& source, const eng::TouchHit& hit) {
  (void)source;
  if (PanelOpen()) return;
  // Touches carry pointer ids from 0 up; a negative id is the mouse. The choice decides how the
  // release is detected in Update and _PressStillHeld.
  _pressed_by_touch = hit.pointerId >= 0;
  btnDown = true;
  if (rootItemGridLogic) rootItemGridLogic->OnClickCursorChange(gridIndex);
}

bool ItemSpriteLogic::_PressStillHeld() const {
  const eng::InputDevices& dev = Devices();
  if (!_pressed_by_touch) return dev.GetMouseButton(eng::MouseButton::Left);
  // Any finger on the screen counts as holding, not just the one that began the press.
  return dev.touchCount() > 0;
}

// Reached from the button's event and from Update's own scan, possibly both for one release. The
// first call clears btnDown and onDrag, so the second does nothing.
void ItemSpriteLogic::OnButtonUp() {
  if (btnDown && !onDrag && PanelOpen()) btnDown = false;  // a press under way ends without its click
  if (btnDown) {
    if (onDrag) {
      btnDown = false;
      pressTimer = 0;
      onDrag = false;
      if (rootItemGridLogic) rootItemGridLogic->OnDragCancel();
    } else if (rootItemGridLogic) {
      rootItemGridLogic->OnClickEvent();
    }
  }
  btnDown = false;
  pressTimer = 0;
  // Catches a drag whose press was already forgotten, for instance because the picture became
  // untouchable midway; without it the grid would stay in its drag state.
  if (onDrag) {
    onDrag = false;
    if (rootItemGridLogic) rootItemGridLogic->OnDragCancel();
  }
}

void ItemSpriteLogic::Update() {
  // Stands before the isActive test because the drag image is never pressed itself. It reports
  // every frame, with or without a caught slot, so the wheel's diamond also learns when the slot
  // is left.
  if (isShowImage && onDrag && rootItemGridLogic) {
    const eng::Vec3 at = transform().position();
    const bool still = at.x == lastPosition.x && at.y == lastPosition.y && at.z == lastPosition.z;
    rootItemGridLogic->CatchThingWheel(catchValue, catchValue != nullptr, still);
    lastPosition = at;
  }
  if (!isActive || !btnDown) return;
  // Time counts on this page alone, so elsewhere the timer stays at 0 and no long press can start.
  // Unscaled time keeps it running while the game's clock is stopped.
  if (menuType == MT::Q1_TOOLS_ITEMS) pressTimer += eng::time().unscaledDeltaTime;
  if (_pressed_by_touch) {
    const eng::InputDevices& dev = Devices();
    bool released = dev.touchCount() == 0;
    // A finger lifted while another still rests leaves the touch count above zero, so the phases
    // have to be searched too.
    for (const eng::Touch& t : dev.touches())
      if (t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Canceled) {
        released = true;
        break;
      }
    if (released) return OnButtonUp();
  }
  if (pressTimer > waitPressTime && rootItemGridLogic && !rootItemGridLogic->In_Swap_Mode() && !onDrag) {
    // A release that went unnoticed until now ends as an ordinary click instead of starting a drag
    // nobody holds.
    if (!_PressStillHeld()) return OnButtonUp();
    // Stops this branch from running again next frame and makes the release end in OnDragCancel
    // rather than a click.
    onDrag = true;
    rootItemGridLogic->OnPress2Drag();
  }
}

void ItemSpriteLogic::OnTriggerEnter2D(eng::Collider2D* other) {
  eng::Transform* parent = other ? other->transform().parent() : nullptr;
  if (!parent) return;
  // The slot component sits on the parent of the touched collider. A later contact replaces an
  // earlier one.
  if (auto* slot = parent->object()->GetComponent<WheelSpriteLogic>()) catchValue = slot;
}

void ItemSpriteLogic::OnTriggerExit2D(eng::Collider2D* other) {
  eng::Transform* parent = other ? other->transform().parent() : nullptr;
  if (!parent || !catchValue) return;
  // Only leaving the slot that is currently caught clears it. When the image enters slot B before
  // it has left slot A, the exit from A must not drop B.
  if (parent->object()->GetComponent<WheelSpriteLogic>() == catchValue) catchValue = nullptr;
}
