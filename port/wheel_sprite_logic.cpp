// A tool-wheel slot's parts.
#include "port/wheel_sprite_logic.h"

#include "engine/core/engine.h"
#include "engine/physics/box_collider3d.h"
#include "engine/render/renderer.h"

void WheelSpriteLogic::Init(int slot_index) {
  index = slot_index;
  if (!slot_sprite) {
    slot_sprite = object()->AddComponent<eng::SpriteRenderer>();
    slot_sprite->SetSortingLayerName("ui_elements");
    slot_sprite->SetSortingOrder(10);
  }
  if (!num_sprite) {
    eng::Object* num = eng::engine().CreateObject("Num", &transform());
    num->SetLayer(object()->layer());
    num->transform().SetLocalPosition({0.5f, -0.5f, -0.1f});
    num_sprite = num->AddComponent<eng::SpriteRenderer>();
    num_sprite->SetSortingLayerName("ui_elements");
    num_sprite->SetSortingOrder(11);
    num_sprite->SetEnabled(false);
  }
  if (!box) {
    box = object()->AddComponent<eng::BoxCollider3D>();
    box->SetSize({2.f, 1.3f, 0.5f});
  }
  SetEnable(false);
}

void WheelSpriteLogic::SetEnable(bool on) {
  if (box) box->SetEnabled(on);
}
