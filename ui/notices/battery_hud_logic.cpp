// The battery gauge: its cells, counter and background.
#include "ui/battery_hud_logic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/core/tween.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"

namespace {

eng::SpriteRenderer* MakeCell(eng::Engine& e, const char* name, eng::Transform* parent) {
  auto* r = e.CreateObject(name, parent)->AddComponent<eng::SpriteRenderer>();
  r->SetSortingLayerName("ui_elements");
  return r;
}

}  // namespace

// Takes the gauge's parts from direct children by name and builds whichever the scene does not
// give. After this every slot of _battery_sprites is filled, which the other methods rely on: they
// index the array without checking for null.
void BatteryHudLogic::Awake() {
  eng::Engine& e = eng::engine();
  eng::Transform* t = &transform();
  eng::SpriteRenderer* first = nullptr;
  for (eng::Transform* child : std::vector<eng::Transform*>(t->children())) {
    const std::string& name = child->object()->name();
    if (name == "BatteryGraphic") first = child->object()->GetComponent<eng::SpriteRenderer>();
    if (name == "BatteryCounter") _battery_counter_text = child->object()->GetComponent<eng::RichText>();
    if (name == "BatteryBG") _battery_bg_transform = child;
  }
  if (!first) first = MakeCell(e, "BatteryGraphic", t);
  if (!_battery_counter_text) {
    eng::Object* o = e.CreateObject("BatteryCounter", t);
    _battery_counter_text = o->AddComponent<eng::RichText>();
    _battery_counter_text->rectTransform().SetSizeDelta({3.f, 1.f});
    _battery_counter_text->SetFontSize(6.f);
  }
  if (!_battery_bg_transform) _battery_bg_transform = &MakeCell(e, "BatteryBG", t)->transform();
  _battery_sprites[0] = first;
  // The copies go beside the first cell, under the same parent, so their local x values are
  // comparable when the background's width is worked out.
  eng::Transform* parent = first->transform().parent();
  for (int i = 0; i < MAX_BATTERY_POSSIBLE - 1; ++i) {
    eng::SpriteRenderer* copy = MakeCell(e, "BatteryGraphic", parent);
    copy->SetSprite(first->sprite());
    copy->SetSortingLayerID(first->sortingLayerID());
    copy->SetSortingOrder(first->sortingOrder());
    copy->SetColor(first->color());
    // Each copy is placed from the first cell and not from its neighbour: i = 2 fills slot 3, at 3
    // * BATTERY_OFFSET to the right.
    copy->transform().SetPosition(first->transform().position() +
                                  eng::Vec3{static_cast<float>(i + 1) * BATTERY_OFFSET, 0.f, 0.f});
    copy->transform().SetLocalScale(first->transform().localScale());
    _battery_sprites[static_cast<size_t>(i + 1)] = copy;
  }
  color_empty = GL::C_HexToColor("242242", 155);
  color_full = GL::C_HexToColor("6cfafc", 255);
}

std::string BatteryHudLogic::CounterText(float amount) {
  // One battery is 100 units, and the counter shows only the part within the current one: 305.5
  // gives "05.5", while a full 300 gives "00.0". A negative amount counts as 0.
  const float part = std::max(std::fmod(std::max(amount, 0.f), 100.f), 0.f);
  char text[16];
  std::snprintf(text, sizeof text, "%04.1f", static_cast<double>(part));
  return text;
}

// Sets the cells at once, without fades. With capacity 4 and supply 250, cells 0 to 3 are active,
// 0 and 1 are full and 2 and 3 are empty. The lit count stored here is the baseline for the next
// J_SetCurrentBatterySupply.
void BatteryHudLogic::J_InitializeBatteryHud(int max_battery_capacity, float current_battery_supply) {
  _max_battery_count = max_battery_capacity;
  _last_view_batteries_active = static_cast<int>(std::floor(current_battery_supply / 100.f));
  for (int i = 0; i < MAX_BATTERY_POSSIBLE; ++i) {
    eng::SpriteRenderer* cell = _battery_sprites[static_cast<size_t>(i)];
    cell->object()->SetActive(i < max_battery_capacity);
    cell->SetColor(i < _last_view_batteries_active ? color_full : color_empty);
  }
}

void BatteryHudLogic::J_SetCurrentBatterySupply(float amount) {
  amount = std::max(amount, 0.f);
  const int lit = static_cast<int>(std::floor(amount / 100.f));
  if (_battery_counter_text) _battery_counter_text->SetText(CounterText(amount));
  // Recolours the cells from `from` up to but not including `to`. Both ends are clamped because
  // the lit count itself is not: a supply beyond the last cell must not index past the array.
  auto fade = [this](int from, int to, eng::Color a, eng::Color b) {
    for (int i = std::max(from, 0); i < std::min(to, MAX_BATTERY_POSSIBLE); ++i)
      if (QM2::juicer)
        QM2::juicer->J_ColorLerp(_battery_sprites[static_cast<size_t>(i)], false, a, b, 0.1f, 0.f,
                                 eng::Ease::Linear, nullptr, false, 0.f);
      else
        _battery_sprites[static_cast<size_t>(i)]->SetColor(b);
  };
  // Only the cells that changed are touched. Going from 250 to 350 fades cell 2 up; going from 350
  // to 150 fades cells 1 and 2 down. With the same lit count only the counter text changes.
  if (lit > _last_view_batteries_active) fade(_last_view_batteries_active, lit, color_empty, color_full);
  if (lit < _last_view_batteries_active) fade(lit, _last_view_batteries_active, color_full, color_empty);
  _last_view_batteries_active = lit;
}

void BatteryHudLogic::J_ApplyBatteryUpgradeToHud() {
  if (_max_battery_count >= MAX_BATTERY_POSSIBLE) return;
  // The old count is the index of the first hidden cell, so it is read before the increment below.
  eng::SpriteRenderer* cell = _battery_sprites[static_cast<size_t>(_max_battery_count)];
  // Cleared before it is activated, so that the cell fades in and does not show its former colour
  // first.
  cell->SetColor(eng::Color::Clear());
  cell->object()->SetActive(true);
  if (QM2::juicer)
    QM2::juicer->J_ColorLerp(cell, false, eng::Color::Clear(), color_empty, 0.5f, 0.f, eng::Ease::Linear,
                             nullptr, false, 0.f);
  else
    cell->SetColor(color_empty);
  ++_max_battery_count;
  // The background's x scale must reach 0.75 past the new cell: a cell at local x 2 needs 2.75. It
  // only ever grows; when it is wide enough already, neither the stretch nor the flash runs.
  const float needed = cell->transform().localPosition().x + 0.75f;
  if (_battery_bg_transform->localScale().x >= needed) return;
  eng::engine().tweens().Scale(_battery_bg_transform->object(), {needed, 1.f, 1.f}, 0.25f);
  auto* bg = _battery_bg_transform->object()->GetComponent<eng::SpriteRenderer>();
  if (bg && QM2::juicer)
    QM2::juicer->J_BCFlashAdvanced(bg, false, GL::C_HexToColor("00ff00", 255), eng::Color::Black(), 0.5f, 4,
                                   eng::Ease::Linear, nullptr, true);
}
