// A tool-wheel slot's parts and its touch checks.
#include "port/wheel_sprite_logic.h"

#include "core/menu_services.h"
#include "core/qm2.h"
#include "core/services.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider3d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "port/virtual_touches.h"

namespace {

// Where a slot's touch box sits in the slot's own space, with its turn about z in degrees.
struct SlotPlace {
  eng::Vec3 position;
  float rotation_z;
};
// Entries go by slot index, clockwise from the right: 0 is right, 2 is below, 4 is left, 6 is
// above. A box looks the same after half a turn, so slots 4 to 7 reuse the angles of 0 to 3.
constexpr SlotPlace kPlaces[8] = {{{0.3f, 0, 0}, 0},        {{0.3f, -0.3f, 0}, -45},  {{0, -0.3f, 0}, -90},
                                  {{-0.3f, -0.3f, 0}, -135}, {{-0.3f, 0, 0}, 0},       {{-0.3f, 0.3f, 0}, -45},
                                  {{0, 0.3f, 0}, -90},       {{0.3f, 0.3f, 0}, -135}};

}  // namespace

void WheelSpriteLogic::Init(int slot_index) {
  index = slot_index;
  // Each part is built only while its pointer is null. A second Init adds nothing and leaves the
  // catcher where the first index put it.
  if (!slot_sprite) {
    slot_sprite = object()->AddComponent<eng::SpriteRenderer>();
    slot_sprite->SetSortingLayerName("ui_elements");
    slot_sprite->SetSortingOrder(1001);
  }
  if (!num_sprite) {
    eng::Object* num = eng::engine().CreateObject("num_sprite", &transform());
    num->SetLayer(GL::num_layer_SEPARATE_GUI);
    num->transform().SetLocalPosition({0.4f, -0.4f, 0});
    num->transform().SetLocalScale({0.75f, 0.75f, 0.75f});
    num_sprite = num->AddComponent<eng::SpriteRenderer>();
    num_sprite->SetSortingLayerName("ui_elements");
    num_sprite->SetSortingOrder(1002);
    num_sprite->SetEnabled(false);
  }
  if (!box) {
    eng::Object* catcher = eng::engine().CreateObject("catchCollider", &transform());
    catcher->SetLayer(GL::num_layer_SEPARATE_GUI);
    catcher->transform().SetLocalPosition({0, 0, 0});
    catcher->transform().SetLocalScale({1, 1, 1});
    // Any other index has no row in kPlaces, so its catcher stays centred and unturned.
    if (index >= 0 && index < 8) {
      catcher->transform().SetLocalPosition(kPlaces[index].position);
      if (kPlaces[index].rotation_z != 0) catcher->transform().SetLocalEulerAngles({0, 0, kPlaces[index].rotation_z});
    }
    box = catcher->AddComponent<eng::BoxCollider3D>();
    box->SetSize({2.f, 1.3f, 0.5f});
  }
  SetEnable(false);
}

void WheelSpriteLogic::SetEnable(bool on) {
  if (box) box->SetEnabled(on);
}

void WheelSpriteLogic::Update() {
  IThingWheelLogic* wheel = QM2::services.thing_wheel;
  IPauseMenuGrid* menu = MenuServices::pause_menu;
  const bool menu_active = menu && menu->IsActive();
  const bool sub_active = wheel && wheel->SubCommandActive();
  // With the pause menu open, slots take touches only while its sub-command list is active.
  if (menu_active && !sub_active) return;
  if (menu_active && sub_active) SetEnable(true);
  if (!wheel || !wheel->IsVisible()) return;
  // A phone's touches; at the desk its touches or the mouse as one touch.
  for (const TouchPoint& t : CurrentTouches()) {
    wheel->SetClickDown(t.phase != TouchPoint::Phase::Ended);
    TestPoint(t.position);
  }
}

void WheelSpriteLogic::TestPoint(eng::Vec2 p) {
  SetEnable(true);
  eng::Camera2D* cam = QM2::gui_camera;
  IThingWheelLogic* wheel = QM2::services.thing_wheel;
  if (cam && wheel) {
    const eng::Vec3 at = cam->ScreenToWorldPoint({p.x, p.y, 0});
    // The ray starts far in front and runs along +z, so only the point's x and y decide the hit.
    const eng::RaycastHit3D hit = eng::Physics3D::Raycast({at.x, at.y, -1000.f}, {0, 0, 1});
    // The box is on a child, so the slot is recognised by the hit's parent; a hit on another
    // slot's box has another parent.
    eng::Transform* parent = hit ? hit.transform()->parent() : nullptr;
    if (parent == &transform()) {
      IPauseMenuGrid* menu = MenuServices::pause_menu;
      if (wheel->SubCommandActive() && menu && menu->IsActive()) {
        eng::Log::Info("菜单界面点击成功", "WheelSpriteLogic");
        wheel->EquipDraggedToWheel(index);
      } else {
        wheel->TapWheelSlot(index);
      }
    }
  }
  // Off again, so this box cannot take the ray that another slot casts next.
  SetEnable(false);
}
