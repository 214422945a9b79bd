// The tool wheel's slots and the tool HUD: building them, putting things on them and redrawing.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/db.h"
#include "core/gl.h"
#include "core/sprite_lib.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "port/mini_map.h"
#include "port/virtual_controller.h"
#include "port/wheel_sprite_logic.h"
#include "ui/hud/hud_parts.h"
#include "ui/item_grid_logic.h"
#include "ui/sub_commands_logic.h"
#include "ui/thing_wheel_logic.h"

namespace {

constexpr hud::CornerPlacement kToolHudCorner{9.299999f, 6.5f, 8.f};
constexpr int kDigitSprite0 = 5;  // HUD sprites 5-14: the digits 0-9
constexpr float kToolIconScale = 0.9f;

// Gives null for an index outside the table or when there is no sprite library, so callers pass
// the result on without a range check.
std::shared_ptr<const eng::Sprite> ItemSprite(int graphic_id) {
  if (!QM2::sprite_lib) return nullptr;
  const auto& all = QM2::sprite_lib->all_item_sprites;
  return graphic_id >= 0 && static_cast<size_t>(graphic_id) < all.size() ? all[graphic_id] : nullptr;
}

std::shared_ptr<const eng::Sprite> HudSprite(int index) {
  if (!QM2::sprite_lib) return nullptr;
  const auto& all = QM2::sprite_lib->hud_sprites;
  return index >= 0 && static_cast<size_t>(index) < all.size() ? all[index] : nullptr;
}

// Id 0 lies inside the table and can return an entry, yet the wheel uses 0 for an empty slot.
// Callers therefore test for 0 themselves as well as for null.
const ItemGridLogic_ItemOrToolDef* DefOf(int id) {
  return id >= 0 && static_cast<size_t>(id) < DB::ITEM_DEFS.size() ? &DB::ITEM_DEFS[id] : nullptr;
}

eng::SpriteRenderer* MakeSprite(const char* name, eng::Transform* parent, int order) {
  eng::Object* o = eng::engine().CreateObject(name, parent);
  o->SetLayer(parent->object()->layer());
  auto* r = o->AddComponent<eng::SpriteRenderer>();
  r->SetSortingLayerName("ui_elements");
  r->SetSortingOrder(order);
  return r;
}

VirtualController* Controller() { return eng::engine().FindObjectOfType<VirtualController>(true); }

// The selected index also holds -1 and -999 when no slot is chosen, so it has to pass this test
// before it is used on the slot arrays.
bool ValidSlot(int slot) { return slot >= 0 && slot < SaveFile::kWheelSlots; }

}  // namespace

// Finds or builds the parts, then hides the wheel. The scene's own diamond, tool HUD, icon and
// digit are kept when present, while the slots are created here in every case.
void ThingWheelLogic::Awake() {
  QM2::Register(this);
  eng::Engine& e = eng::engine();
  _transform = &transform();
  if (!_diamond_transform) _diamond_transform = _transform->Find("HighlightDiamond");
  if (!_diamond_transform) {
    eng::SpriteRenderer* d = MakeSprite("HighlightDiamond", _transform, 12);
    d->SetSprite(e.Service<eng::RenderSystem>().GetSprite("hud_sprites/19"));
    _diamond_transform = &d->transform();
  }
  _diamond_sprite = _diamond_transform->object()->GetComponent<eng::SpriteRenderer>();
  for (int i = 0; i < SaveFile::kWheelSlots; ++i) {
    eng::Object* slot = e.CreateObject("wheel_sprite", _transform);
    slot->SetLayer(GL::num_layer_SEPARATE_GUI);
    slot->transform().SetLocalPosition({0, 0, 0});
    slot->transform().SetLocalScale({1, 1, 1});
    auto* w = slot->AddComponent<WheelSpriteLogic>();
    // Init runs before slot_sprite and num_sprite are copied below, so the arrays hold the values
    // as they stand after it.
    w->Init(i);
    // The push order must match the slot number: wheelSpriteLogics[i], _wheel_sprites[i],
    // _num_sprites[i] and entry i of the save file's wheel arrays all describe the same slot.
    wheelSpriteLogics.push_back(w);
    _wheel_sprites[i] = w->slot_sprite;
    _num_sprites[i] = w->num_sprite;
  }
  if (!toolHud) {
    eng::Object* hud = e.CreateObject("ToolHud", _transform->parent());
    toolHud = &hud->transform();
  }
  // A scene without them: the icon below the hearts, its digit at its lower right.
  if (!tool_hud_graphic) {
    tool_hud_graphic = MakeSprite("ToolHudGraphic", toolHud, 20);
    tool_hud_graphic->transform().SetLocalPosition({-1.5f, -1.8f, 0.f});
    // The icon starts with no size and is grown by UpdateToolHudGraphics when something is
    // equipped.
    tool_hud_graphic->transform().SetLocalScale({0, 0, 1});
  }
  if (!tool_hud_number_graphic) {
    tool_hud_number_graphic = MakeSprite("ToolHudNumber", toolHud, 21);
    tool_hud_number_graphic->transform().SetLocalPosition({-0.9f, -2.3f, 0.f});
    tool_hud_number_graphic->SetEnabled(false);
  }
  if (!mini_map) mini_map = e.FindObjectOfType<MiniMap>(true);
  // Zero scale is how the wheel is hidden, and IsVisible tests for it. The object itself is not
  // switched off here, so Update can go on running and open it.
  _transform->SetLocalScale({0, 0, 0});
}

void ThingWheelLogic::Start() {
  for (int i = 0; i < SaveFile::kWheelSlots; ++i)
    wheelSpriteLogics[i]->transform().SetLocalPosition(_SlotPosition(i));
}

// Slot 0 sits at 180 degrees, on the left, and each later slot is 45 degrees further clockwise:
// slot 2 is at 90 degrees (top), slot 4 at 0 (right) and slot 6 at -90 (bottom). StickSector
// numbers its sectors to match, so a change of order here has to be made there too.
eng::Vec3 ThingWheelLogic::_SlotPosition(int slot) const {
  const float a = (180.f - 45.f * static_cast<float>(slot)) * std::numbers::pi_v<float> / 180.f;
  return {kSlotRadius * std::cos(a), kSlotRadius * std::sin(a), 0.f};
}

bool ThingWheelLogic::IsVisible() const {
  const eng::Vec3 s = transform().localScale();
  return s.x != 0.f || s.y != 0.f || s.z != 0.f;
}

// ---- the touch slots ----

void ThingWheelLogic::TapWheelSlot(int index) {
  SaveFile* s = QM2::save_file;
  if (!s || !ValidSlot(index)) return;
  // The slot is passed explicitly because a search by contents could pick another one. This call
  // also sets _right_stick_index, which the two diamond calls after it depend on.
  HandleEquipOnToolHudEvent(false, s->_wheel_IDs[index], s->_wheel_DIs[index], false, index);
  Animate_Diamond(false, true);
  JuiceTweenDiamond(true);
  // Makes Update ignore the opening and closing buttons until the wheel has gone. The half second
  // below then runs as 0.3 s at full size and 0.2 s of shrinking.
  bClosingState = true;
  _active_time = 0.5f;
}

bool ThingWheelLogic::SubCommandActive() const { return QM2::sub_commands && QM2::sub_commands->IsActive(); }

void ThingWheelLogic::EquipDraggedToWheel(int index) {
  if (QM2::item_grid) QM2::item_grid->EquipWheel(index);
}

// The count comes from the save file at each call, so it is current even if the stack changed
// elsewhere. Anything that has no count gives 0: an empty slot, an unknown id, a tool class or a
// data index outside the list.
int ThingWheelLogic::_StackCount(int id, int data_index) const {
  const ItemGridLogic_ItemOrToolDef* def = DefOf(id);
  if (id == 0 || !def || def->classification != ItemGridLogic_ITEM_CLASS::ITEM || !QM2::save_file) return 0;
  auto counts = QM2::save_file->FetchData(MenuLogic_MENU_TYPE::Q12_ITEM_COUNTS, true);
  return data_index >= 0 && static_cast<size_t>(data_index) < counts.size() ? counts[data_index] : 0;
}

// Counts of 0 and 1 hide the digit, and counts above 9 are drawn as 9: a stack of 7 uses HUD
// sprite 12, a stack of 12 uses sprite 14.
void ThingWheelLogic::_ShowDigit(eng::SpriteRenderer* digit, int count) {
  if (!digit) return;
  if (count < 2) {
    digit->SetEnabled(false);
    return;
  }
  digit->SetSprite(HudSprite(kDigitSprite0 + std::min(count, 9)));
  digit->SetEnabled(true);
}

// An empty slot and an unknown id both draw item sprite 0. The slot number is used unchecked on
// the arrays, so callers must pass a valid one.
void ThingWheelLogic::_ShowSlot(int slot, int id, int data_index) {
  eng::SpriteRenderer* icon = _wheel_sprites[slot];
  const ItemGridLogic_ItemOrToolDef* def = DefOf(id);
  if (icon) icon->SetSprite(ItemSprite(id != 0 && def ? def->graphic_id : 0));
  _ShowDigit(_num_sprites[slot], id != 0 ? _StackCount(id, data_index) : 0);
}

void ThingWheelLogic::_Wobble(eng::Transform* t, eng::Vec3 base, float duration, int iterations,
                              float delay) {
  if (t && QM2::juicer)
    QM2::juicer->J_TimeFree_ScaleSineWobble(t, base, duration, 0.15f, iterations, 0, true, eng::Ease::Linear,
                                            nullptr, 0.f, delay);
}

// ---- the tool HUD ----

void ThingWheelLogic::HandleEquipOnToolHudEvent(bool from_right_stick, int item_tool_id, int data_index,
                                                bool suppress_sfx, int rightStickIndex) {
  SaveFile* s = QM2::save_file;
  if (!s) return;
  // Read before the save file is overwritten, because the controller call further down needs the
  // id that is being replaced.
  const int previous = s->tool_hud_ID;
  // In stick mode the id and data index arguments are ignored and the selected slot supplies both.
  // Without a valid selection the method returns and the equipped thing stays as it was.
  if (from_right_stick) {
    if (!ValidSlot(_right_stick_index)) return;
    s->tool_hud_ID = s->_wheel_IDs[_right_stick_index];
    s->tool_hud_DI = s->_wheel_DIs[_right_stick_index];
  } else {
    s->tool_hud_ID = item_tool_id;
    s->tool_hud_DI = data_index;
    _right_stick_index = -1;
    // Selects the first slot that holds this exact pair of id and data index, or leaves -1 if the
    // thing is not on the wheel.
    for (int w = 0; w < SaveFile::kWheelSlots; ++w) {
      if (s->_wheel_IDs[w] == item_tool_id && s->_wheel_DIs[w] == data_index) {
        _right_stick_index = w;
        break;
      }
    }
    // An explicit slot overrides the search. This matters for empty slots, which all hold the pair
    // 0 and -1: a tap on empty slot 5 would otherwise select the first empty one.
    if (rightStickIndex != -1) _right_stick_index = rightStickIndex;
  }
  if (VirtualController* vc = Controller()) {
    vc->SetCancelButtonType(CancelButtonType::Default);
    vc->SetToolIconRequest(false, ToolButtonType::Default, previous);
  }
  UpdateToolHudGraphics(true, false, suppress_sfx);
}

// Draws what the save file says is equipped, so callers must store the new id and data index
// first. The count and digit are refreshed on every call; the icon's picture changes only with
// swapping_equip.
void ThingWheelLogic::UpdateToolHudGraphics(bool swapping_equip, bool item_depleted, bool suppress_sfx) {
  SaveFile* s = QM2::save_file;
  if (!s || !tool_hud_graphic) return;
  const int id = s->tool_hud_ID;
  const ItemGridLogic_ItemOrToolDef* def = DefOf(id);
  bool appearing = false, vanishing = false;
  if (swapping_equip) {
    if (id != 0) {
      tool_hud_graphic->SetSprite(ItemSprite(def ? def->graphic_id : 0));
      appearing = true;
    } else {
      vanishing = true;
    }
    // While the stick is held over the wheel _clickDown keeps this quiet, and Update plays the
    // same sound once when the stick is released.
    if (!suppress_sfx && !_clickDown && QM2::services.sound)
      QM2::services.sound->PlayGlobalCommonSfx(128, 1.f, 1.f, 2);
  }
  const int count = _StackCount(id, s->tool_hud_DI);
  if (VirtualController* vc = Controller()) vc->SetToolIconRequest(true, ToolButtonType::Default, id);
  if (tool_hud_number_graphic) {
    // This test has to precede _ShowDigit, which enables the digit. In this order the wobble plays
    // when a digit appears and not each time the count changes.
    if (count >= 2 && !tool_hud_number_graphic->enabled())
      _Wobble(&tool_hud_number_graphic->transform(), {0.75f, 0.75f, 0.75f}, 0.25f, 1);
    _ShowDigit(tool_hud_number_graphic, count);
  }
  eng::Tweens& tw = eng::engine().tweens();
  eng::Transform* icon = &tool_hud_graphic->transform();
  if (appearing) {
    // A shrink still running from an earlier unequip would work against the growth, so it is
    // cancelled first. The icon grows for 0.125 s, and the wobble is delayed by the same time so
    // that it starts when the growth ends.
    tw.CancelAll(icon->object());
    icon->SetLocalScale({0, 0, 0});
    tw.Scale(icon->object(), {kToolIconScale, kToolIconScale, kToolIconScale}, 0.125f).SetUnscaled(true);
    _Wobble(icon, {kToolIconScale, kToolIconScale, kToolIconScale}, 0.125f, 1, 0.125f);
  }
  // The id alone is not enough, since two stacks of the same item differ in their data index.
  const bool shows_thing_in_use =
      s->tool_hud_ID == s->gales_using_item_ID && s->tool_hud_DI == s->gales_using_item_DI;
  const bool shows_nothing = s->tool_hud_DI == -1 && id == 0;
  // A depleted item shrinks the icon if the HUD shows that very item or has already been emptied.
  // If something else is equipped, its icon stays.
  if (vanishing || (item_depleted && (shows_thing_in_use || shows_nothing))) {
    tw.CancelAll(icon->object());
    tw.Scale(icon->object(), {0, 0, 0}, 0.125f).SetUnscaled(true);
  }
}

void ThingWheelLogic::ToolHudOnScreen(bool is_on_screen) {
  _tool_hud_on_screen = is_on_screen;
  if (toolHud) toolHud->SetPosition(hud::CornerPosition(*toolHud, kToolHudCorner, is_on_screen));
}

// Switches the object on or off, whereas ToolHudOnScreen moves it. The HUD is in view when both
// are true.
void ThingWheelLogic::IsShowToolHud(bool isShow) {
  _tool_hud_shown = isShow;
  if (toolHud) toolHud->object()->SetActive(isShow);
}

// ---- slots ----

void ThingWheelLogic::HandleEquipOnWheelEvent(int item_or_tool_id, int data_index, bool suppress_sfx,
                                              int GIS_rewrite_wheel_index, int right_stick_index) {
  // The data is written first, because that call settles _right_stick_index. The wobble then plays
  // on the slot that was really used.
  StickEquipOnWheelEvent(item_or_tool_id, data_index, suppress_sfx, GIS_rewrite_wheel_index,
                         right_stick_index);
  if (ValidSlot(_right_stick_index)) StickEquipOnWheelAniEvent(_right_stick_index);
}

void ThingWheelLogic::StickEquipOnWheelEvent(int item_or_tool_id, int data_index, bool suppress_sfx,
                                             int GIS_rewrite_wheel_index, int right_stick_index) {
  SaveFile* s = QM2::save_file;
  if (!s) return;
  // A value of -1 means not given and keeps the current selection. If both arguments are given,
  // right_stick_index wins because it is applied last.
  if (GIS_rewrite_wheel_index != -1) _right_stick_index = GIS_rewrite_wheel_index;
  if (right_stick_index != -1) _right_stick_index = right_stick_index;
  // Keeps each pair of id and data index in one slot at most: moving a thing from slot 1 to slot 5
  // empties slot 1. It runs before the write, which it would otherwise undo, and before the slot
  // check, so a call without a valid slot still takes the pair off the wheel.
  for (int w = 0; w < SaveFile::kWheelSlots; ++w)
    if (s->_wheel_IDs[w] == item_or_tool_id && s->_wheel_DIs[w] == data_index) _RemoveEntryFromWheel(w);
  if (!ValidSlot(_right_stick_index)) return;
  s->_wheel_IDs[_right_stick_index] = item_or_tool_id;
  s->_wheel_DIs[_right_stick_index] = data_index;
  _ShowSlot(_right_stick_index, item_or_tool_id, data_index);
  if (!suppress_sfx && !_clickDown && QM2::services.sound)
    QM2::services.sound->PlayGlobalCommonSfx(128, 1.f, 1.f, 2);
}

void ThingWheelLogic::StickEquipOnWheelAniEvent(int right_stick_index) {
  const int slot = right_stick_index != -1 ? right_stick_index : _right_stick_index;
  if (!ValidSlot(slot)) return;
  _Wobble(&wheelSpriteLogics[slot]->transform(), {1, 1, 1}, 0.25f, 2);
  // White at full alpha also undoes any dimming left by HighlightWheelSprite or _Animate_Sprites.
  if (_wheel_sprites[slot]) _wheel_sprites[slot]->SetColor(eng::Color::White());
}

void ThingWheelLogic::_RemoveEntryFromWheel(int slot) {
  SaveFile* s = QM2::save_file;
  if (!s || !ValidSlot(slot)) return;
  // An empty slot is id 0 together with data index -1. UpdateToolHudGraphics tests for the same
  // pair, so the two values must be written together.
  s->_wheel_IDs[slot] = 0;
  s->_wheel_DIs[slot] = -1;
  if (_wheel_sprites[slot]) {
    _wheel_sprites[slot]->SetSprite(ItemSprite(0));
    _wheel_sprites[slot]->SetColor(eng::Color::White());
  }
  if (_num_sprites[slot]) _num_sprites[slot]->SetEnabled(false);
}

void ThingWheelLogic::CookingEquipOnWheel(int old_item_b4_cooked, int new_item_after_cooked, int data_index) {
  SaveFile* s = QM2::save_file;
  if (!s) return;
  const int selected = _right_stick_index;
  // Worked out before the loop below, which clears the raw item's slots and would leave nothing to
  // compare.
  const bool selected_held_raw = ValidSlot(selected) && s->_wheel_IDs[selected] == old_item_b4_cooked &&
                                 s->_wheel_DIs[selected] == data_index;
  // The raw item leaves every slot whatever its data index, but the cooked one goes back to the
  // selected slot alone, and only if that slot held this exact stack. The removal does not touch
  // _right_stick_index, so the two -1 arguments still mean that slot.
  for (int w = 0; w < SaveFile::kWheelSlots; ++w)
    if (s->_wheel_IDs[w] == old_item_b4_cooked) _RemoveEntryFromWheel(w);
  if (selected_held_raw) HandleEquipOnWheelEvent(new_item_after_cooked, data_index, true, -1, -1);
}

void ThingWheelLogic::UpdateWheelGraphics() {
  SaveFile* s = QM2::save_file;
  if (!s) return;
  for (int w = 0; w < SaveFile::kWheelSlots; ++w) _ShowSlot(w, s->_wheel_IDs[w], s->_wheel_DIs[w]);
}

// With set_all the index is ignored. Without it an index outside the wheel changes nothing.
void ThingWheelLogic::HighlightWheelSprite(int index, float alpha, bool set_all) {
  for (int w = 0; w < SaveFile::kWheelSlots; ++w)
    if ((set_all || w == index) && _wheel_sprites[w]) _wheel_sprites[w]->SetColor({1, 1, 1, alpha});
}

// Moves each slot 10% of the remaining way per call, so the selected one grows from 1 to 1.01,
// then 1.019. The rate follows the number of calls and not the time between them. Both axes are
// driven from x, which keeps the sprite square.
void ThingWheelLogic::_Animate_Sprites(bool animate_scale, bool animate_alpha, float highlighted_alpha,
                                       float ignored_alpha) {
  for (int w = 0; w < SaveFile::kWheelSlots; ++w) {
    const bool selected = w == _right_stick_index;
    eng::Transform& t = wheelSpriteLogics[w]->transform();
    if (animate_scale) {
      const float goal = selected ? 1.1f : 1.f;
      const eng::Vec3 sc = t.localScale();
      const float v = sc.x + (goal - sc.x) * 0.1f;
      t.SetLocalScale({v, v, sc.z});
    }
    if (animate_alpha && _wheel_sprites[w]) {
      eng::Color c = _wheel_sprites[w]->color();
      c.a += ((selected ? highlighted_alpha : ignored_alpha) - c.a) * 0.1f;
      _wheel_sprites[w]->SetColor(c);
    }
  }
}
