// The pause-menu grid's life and pages: what it makes when created, the page table, laying a page
// out (pictures, count digits, capacity and hit points), bringing it in and out, confirm and cancel.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/db.h"
#include "core/gl.h"
#include "core/i_control_adapter.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/sprite_lib.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "port/aspect_adjuster.h"
#include "port/mission_text_view.h"
#include "port/screen_shot_file_manager.h"
#include "port/tv_hud_logic.h"
#include "publisher/kvsdk_manager.h"
#include "script/director_logic.h"
#include "ui/grid/item_grid_parts.h"
#include "ui/item_grid_logic.h"
#include "ui/menu/item_sprite_logic.h"
#include "ui/menu_logic.h"
#include "ui/sub_commands_logic.h"
#include "ui/thing_wheel_logic.h"

using MT = MenuLogic_MENU_TYPE;

namespace {

// One row of the page table. A pane's positions of -1 come from the data (tools page); a hint of
// nullptr and a missing anchor leave what the page before set.
struct PageRow {
  MT page;
  // The left pane's four numbers are the sprites laid out, the sprites per row, then the item
  // limit and the row limit. The status page has 36 sprites in rows of 12, so 3 rows; the album
  // has 100 in rows of 6, so 17 with the last one partly filled.
  int l_max, l_w, l_n, l_r;
  // The same four numbers for the right pane. A value of kKept leaves the grid's current setting
  // alone.
  int r_max, r_w, r_n, r_r;
  // Tells _RetrieveDataAndLoadGraphics whether to fill the right pane as well as the left.
  bool r_in_action;
  eng::Vec3 l_anchor;
  // When true, both the right anchor and its ideal position stay as they are and r_anchor is
  // ignored, which is why the album row leaves it empty.
  bool r_anchor_kept;
  eng::Vec3 r_anchor;
  // The two band values become the cursor's low and high y limits. dx and dy are the local
  // distances between columns and rows used by _PlaceInPane.
  float band_low, band_high, dx, dy;
  bool mission_cursor;
  eng::Vec3 cursor_size;
  bool animated;
  const char* title;
  const char* left_hint;
  const char* right_hint;
  // Resting opacity of the two hints. _FadeTitle multiplies by these, so a hint at 0 stays hidden
  // through a fade.
  float left_alpha, right_alpha;
};

// No code tests for this value. It is copied into the limits with the rest of the row, and
// SetAttributes then replaces it with limits measured from the save file's data.
constexpr int kFromData = -1;
// Tested field by field in SetAttributes. It must differ from any real count and from kFromData,
// which is copied rather than skipped.
constexpr int kKept = -2;

// Both panes draw on one pool of sprites, left pane first: the tools page uses 0 to 63 on the left
// and 64 to 83 on the right. A right maximum matters even when that pane is out of action, because
// the clearing step adds both maxima to find where the page's share of the pool ends.
const PageRow kPages[] = {
    {MT::Q1_TOOLS_ITEMS,
     64,
     4,
     kFromData,
     kFromData,
     20,
     2,
     kFromData,
     kFromData,
     true,
     {-6.9f, 2.6f, 0},
     false,
     {-0.4f, 2.6f, 0},
     0,
     2.15f,
     1.5f,
     1.5f,
     false,
     {2, 2, 1},
     true,
     "INV_ITEMS",
     "任务",
     "INV_QUEST",
     1,
     1},
    {MT::Q1_STATUS,      36,          12,         36, 3, 48,    kKept, kKept, kKept,     false,
     {-8.28f, 2.71f, 0}, false,       {12, 0, 0}, -5, 5, 1.49f, 1.98f, false, {2, 2, 1}, true,
     "INV_QUEST",        "INV_ITEMS", "相册",     1,  1},
    {MT::Q1_BADGES,     33,      11,         33, 3, 51,      kKept, kKept, kKept,     false,
     {-7.77f, 2.6f, 0}, false,   {12, 0, 0}, -5, 5, 1.5675f, 1.82f, false, {2, 2, 1}, true,
     "INV_BADGE",       nullptr, "任务",     0,  1},
    {MT::Q1_MISSIONS, 43,          1,           43, 43, 111,  1,    111,  111,       true,
     {-7.9f, 2, 0},   false,       {1, 2, 0},   0,  2,  1.5f, 0.8f, true, {1, 1, 1}, false,
     "任务",          "INV_BADGE", "INV_ITEMS", 1,  1},
    {MT::Q1_ALBUM,     100,         6,       100,   17,   kKept, kKept, kKept, kKept,           false,
     {-6.9f, 2.6f, 0}, true,        {},      -2.2f, 2.6f, 2.74f, 1.6f,  false, {5.7f, 3.6f, 1}, true,
     "相册",           "INV_QUEST", nullptr, 1,     0},
};

// Gives null for a page without a row. SetAttributes then keeps the limits, anchors and texts of
// the page before and still reloads the pictures.
const PageRow* RowOf(MT page) {
  for (const PageRow& r : kPages)
    if (r.page == page) return &r;
  return nullptr;
}

// A key in capitals is looked up in the translations; other texts are shown as they stand.
std::string HintText(const char* key) {
  // The key must not be null, since it is turned into a string. SetAttributes therefore checks the
  // hints first, and every row needs a title.
  auto it = DB::TRANSLATE_map.find(key);
  return it != DB::TRANSLATE_map.end() ? it->second : std::string(key);
}

// A label whose box (world units) hangs from its place by the pivot.
eng::RichText* MakeText(const char* name, eng::Transform* parent, eng::Vec3 at, float size, eng::Vec2 box,
                        eng::Vec2 pivot, eng::TextAnchor align) {
  eng::Object* o = eng::engine().CreateObject(name, parent);
  o->SetLayer(GL::num_layer_SEPARATE_GUI);
  o->transform().SetLocalPosition(at);
  auto* t = o->AddComponent<eng::RichText>();
  t->rectTransform().SetPivot(pivot);
  t->rectTransform().SetSizeDelta(box);
  t->SetFontSize(size);
  t->SetAlignment(align);
  // Only boxes wider than 10 units wrap. The title's box is exactly 10 wide and stays on one line,
  // while the information box, 24 / 0.375 = 64 wide, wraps.
  t->SetWordWrapping(box.x > 10.f);
  return t;
}

eng::Transform* MakeNode(const char* name, eng::Transform* parent, eng::Vec3 at) {
  eng::Object* o = eng::engine().CreateObject(name, parent);
  o->SetLayer(GL::num_layer_SEPARATE_GUI);
  o->transform().SetLocalPosition(at);
  return &o->transform();
}

// Accepts null so that the fade callbacks need no checks of their own.
void SetAlpha(eng::RichText* t, float a) {
  if (t) t->SetAlpha(a);
}

// Division rounded up, for a of zero or more and b above zero: 9 items in rows of 4 give (9 + 3) /
// 4 = 3 rows, and 0 items give 0.
int Ceil(int a, int b) { return (a + b - 1) / b; }

}  // namespace

namespace grid {

// Null is an ordinary answer here, also while there is no sprite library. _ShowPicture passes it
// on as an empty picture.
std::shared_ptr<const eng::Sprite> ItemPicture(int graphic_id) {
  if (!QM2::sprite_lib) return nullptr;
  const auto& all = QM2::sprite_lib->all_item_sprites;
  // The sign is tested before the cast, because a negative number turned into size_t would become
  // a huge index.
  return graphic_id >= 0 && static_cast<size_t>(graphic_id) < all.size() ? all[graphic_id] : nullptr;
}

std::shared_ptr<const eng::Sprite> HudPicture(int index) {
  if (!QM2::sprite_lib) return nullptr;
  const auto& all = QM2::sprite_lib->hud_sprites;
  return index >= 0 && static_cast<size_t>(index) < all.size() ? all[index] : nullptr;
}

const ItemGridLogic_ItemOrToolDef& DefOf(int id) {
  // Static because a reference to it is returned; an ordinary local would be gone by the time the
  // caller read it.
  static const ItemGridLogic_ItemOrToolDef kNone;
  return id >= 0 && static_cast<size_t>(id) < DB::ITEM_DEFS.size() ? DB::ITEM_DEFS[id] : kNone;
}

void Sfx(int clip, float pitch, int source) {
  if (QM2::services.sound) QM2::services.sound->PlayGlobalCommonSfx(clip, 1, pitch, source);
}

void Wobble(eng::Transform* t, eng::Vec3 base, float duration, int iterations) {
  if (t && QM2::juicer)
    QM2::juicer->J_TimeFree_ScaleSineWobble(t, base, duration, 0.15f, iterations, 0, true, eng::Ease::Linear,
                                            nullptr, 0, 0);
}

eng::TweenRef MoveLocal(eng::Transform* t, eng::Vec3 to, float time, eng::Ease ease, float delay) {
  // A null transform gives an empty tween reference, so Summon can pass on labels that may not
  // exist.
  if (!t) return {};
  eng::TweenRef r = eng::engine().tweens().MoveLocal(t->object(), to, time);
  // Unscaled time keeps the menu moving while the game's time scale is 0.
  r.SetEase(ease).SetUnscaled().SetDelay(delay);
  return r;
}

std::string LineBreaks(std::string_view text) { return eng::ReplaceAll(text, "\\n", "\n"); }

void Show(eng::Object* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace grid

// ---- life ----

void ItemGridLogic::Awake() {
  // OnDestroy undoes this by clearing the shared pointers that still name this grid.
  QM2::Register(this);
  eng::Engine& e = eng::engine();
  eng::Transform* self = &transform();
  // Each part is made only if it is not already set, and parents come before children: the panes
  // and cursors hang from the grid root, the hints from the title, and the effects bar from the
  // information text.
  if (!_grid_root) _grid_root = MakeNode("GridRoot", self, _GRID_TRANS_OUT_POS);
  if (!_left_pane) _left_pane = MakeNode("LeftPane", _grid_root, _left_pane_anchor);
  if (!_right_pane) _right_pane = MakeNode("RightPane", _grid_root, _right_pane_anchor);
  using A = eng::TextAnchor;
  // The information text is written with absolute sizes (the item name's <size=17>, the
  // description's <size=16>, the effects' <size=6>), so its label and the effects bar under it are
  // drawn at kInfoScale: a description at 16 stands as a 6 would, the box stays 24 x 4 units on
  // the sheet, and the effects bar sits under the name and a line of description, on the sheet.
  constexpr float kInfoScale = 6.f / 16.f;
  if (!text) {
    // Dividing the box by the scale cancels the scale set on the label: 24 x 4 becomes 64 x 10.67
    // in the label's own units and shows as 24 x 4 again.
    text = MakeText("ItemText", self, _TEXT_TRANS_OUT_POS, 16, eng::Vec2{24, 4} / kInfoScale, {0.5f, 1},
                    A::TopLeft);
    text->transform().SetLocalScale({kInfoScale, kInfoScale, 1});
  }
  if (!_effects_transform)
    _effects_transform = MakeNode("EffectsBar", &text->transform(), {0, -1.75f / kInfoScale, 0});
  if (!item_effects_text)
    item_effects_text = MakeText("EffectsText", _effects_transform, {}, 4.5f / kInfoScale,
                                 eng::Vec2{24, 1} / kInfoScale, {0.5f, 1}, A::TopLeft);
  if (!menu_name_text)
    menu_name_text = MakeText("MenuName", self, _MENU_NAME_OUT_POS, 8, {10, 1.2f}, {0.5f, 0.5f}, A::Center);
  // The hints are children of the title and slide with it, but opacity is set on each label
  // separately, so every fade has to handle all three.
  if (!_left_trigger_text)
    _left_trigger_text =
        MakeText("LeftHint", &menu_name_text->transform(), {-11, 0, 0}, 6, {6, 1}, {0.5f, 0.5f}, A::Center);
  if (!_right_trigger_text)
    _right_trigger_text =
        MakeText("RightHint", &menu_name_text->transform(), {11, 0, 0}, 6, {6, 1}, {0.5f, 0.5f}, A::Center);
  if (!_capacity_text)
    _capacity_text = MakeText("Capacity", self, _CAPACITY_OUT_POS, 8, {4, 1.2f}, {0, 0.5f}, A::Left);
  if (!_max_hp_text) _max_hp_text = MakeText("MaxHp", self, _MAXHP_OUT_POS, 8, {4, 1.2f}, {0, 0.5f}, A::Left);
  if (!_real_cursor_transform) _real_cursor_transform = MakeNode("RealCursor", _grid_root, {});
  if (!_shadow_cursor_transform) {
    _shadow_cursor_transform = MakeNode("ShadowCursor", _grid_root, {});
    _cursor_sprite = _shadow_cursor_transform->object()->AddComponent<eng::SpriteRenderer>();
    _cursor_sprite->SetSortingLayerName("ui_elements");
    // The cursor is drawn at order 102, above the count digits at 101 and the item pictures at
    // 100.
    _cursor_sprite->SetSortingOrder(102);
  }
  // (the sprite library is filled after the grid is made: the cursor pictures come by name)
  eng::RenderSystem& pictures = e.Service<eng::RenderSystem>();
  // The cursor frames the picture under it, which shows through its middle.
  if (!cursorIcon) cursorIcon = pictures.GetSprite("menu/cursor");
  if (!cursorIconOnMission) cursorIconOnMission = pictures.GetSprite("hud_sprites/18");

  // A sprite's place in this list must equal its index i, because the layout code, the lock icons
  // and the mission lines all address sprites by that number. Emptying the list first keeps this
  // true if it already held entries.
  _item_sprites.clear();
  for (int i = 0; i < kItemSprites; ++i) {
    eng::Object* o = e.CreateObject("item_sprite", _left_pane);
    o->SetLayer(GL::num_layer_SEPARATE_GUI);
    o->transform().SetLocalScale({1, 1, 1});
    auto* s = o->AddComponent<ItemSpriteLogic>();
    s->Init(this, i, missionLineTemplate);
    if (!s->spriteRenderer) {
      s->spriteRenderer = o->AddComponent<eng::SpriteRenderer>();
      s->spriteRenderer->SetSortingLayerName("ui_elements");
      s->spriteRenderer->SetSortingOrder(100);
    }
    if (!s->missionTextView) {
      eng::Object* line = e.CreateObject("MissionLine", &o->transform());
      line->SetLayer(GL::num_layer_SEPARATE_GUI);
      s->missionTextView = line->AddComponent<MissionTextView>();
    }
    missionText[i] = s->missionTextView;
    missionText[i]->gameObject()->SetActive(false);
    lockIconSprite[i] = s->lockIcon;
    // Both pane tables start out filled, so _PaneSprite has a renderer to return before any page
    // is laid out. _PlaceInPane later overwrites the entries by position within the pane.
    _left_pane_sprites[i] = _right_pane_sprites[i] = s->spriteRenderer;
    // Every sprite starts without a picture and not touchable.
    _ShowPicture(*s, nullptr, false, MT::NONE);
    _item_sprites.push_back(s);
  }
  // The digits wait under the grid itself, disabled, until _Grid_TurnOnNumbers hangs them on the
  // item sprites.
  for (int i = 0; i < kNumberSprites; ++i) {
    eng::Object* o = e.CreateObject("num_sprite", self);
    o->SetLayer(GL::num_layer_SEPARATE_GUI);
    o->transform().SetLocalScale({0.6f, 0.6f, 0.6f});
    auto* r = o->AddComponent<eng::SpriteRenderer>();
    r->SetSortingLayerName("ui_elements");
    r->SetSortingOrder(101);
    r->SetEnabled(false);
    _number_sprites[i] = r;
  }
  if (!dragImageShow) {
    eng::Object* o = e.CreateObject("drag_image", self);
    o->SetLayer(GL::num_layer_SEPARATE_GUI);
    // The drag image uses the same component as the items but is set up by ShowImageInit and stays
    // out of _item_sprites, so page layout does not touch it.
    dragImageShow = o->AddComponent<ItemSpriteLogic>();
    dragImageShow->ShowImageInit(this);
  }
  text->SetText({});
  _TurnOffItemEffectsBar();
  _capacity_text->transform().SetLocalPosition(_CAPACITY_OUT_POS);
  _max_hp_text->transform().SetLocalPosition(_MAXHP_OUT_POS);
}

void ItemGridLogic::OnDestroy() {
  // The pointers are cleared only if they still name this grid; one registered in the meantime
  // stays in place.
  if (QM2::item_grid == this) QM2::item_grid = nullptr;
  if (QM2::services.inventory_grid == this) QM2::services.inventory_grid = nullptr;
}

void ItemGridLogic::SetClickLock(bool on) {
  // The grid and the sub commands hold the same lock state. SetAttributes switches it on for 0.3
  // seconds, and HandleCancel releases it early.
  clickCdLock = on;
  if (QM2::sub_commands) QM2::sub_commands->SetClickLock(on);
}

// ---- pages ----

void ItemGridLogic::SetAttributes(MenuLogic_MENU_TYPE page, std::string_view /*extra_data*/, bool force) {
  // Asking for the page already shown does nothing, not even a reload, unless forced. Dismiss sets
  // the page to NONE, so reopening the same page passes this test.
  if (!force && page == current_menu_type) return;
  SetClickLock(true);
  current_menu_type = page;
  grid::Show(AchieventMent, false);
  grid::Show(WheelTip, false);
  // Drops the state function of the page before; of the pages in the table only the badges page
  // sets a new one below.
  StateFn = nullptr;
  if (const PageRow* row = RowOf(page)) {
    SaveFile* save = QM2::save_file;
    _L_PANE_MAX_ITEMS = row->l_max;
    _L_PANE_ROW_WIDTH = row->l_w;
    _L_EFFECTIVE_ITEM_LIMIT = row->l_n;
    _L_EFFECTIVE_ROW_LIMIT = row->l_r;
    if (row->r_max != kKept) _R_PANE_MAX_ITEMS = row->r_max;
    if (row->r_w != kKept) _R_PANE_ROW_WIDTH = row->r_w;
    if (row->r_n != kKept) _R_EFFECTIVE_ITEM_LIMIT = row->r_n;
    if (row->r_r != kKept) _R_EFFECTIVE_ROW_LIMIT = row->r_r;
    if (page == MT::Q1_TOOLS_ITEMS && save) {
      // The limits reach to the last filled slot, but not below 8 on the left and 4 on the right,
      // so a nearly empty bag still offers two rows in each pane. With the last item in slot 8,
      // the left limit is 9 items and 3 rows.
      _L_EFFECTIVE_ITEM_LIMIT = std::max(_DetectEffectiveItemLimit(save->FetchData(page, true)), 8);
      _L_EFFECTIVE_ROW_LIMIT = Ceil(_L_EFFECTIVE_ITEM_LIMIT, 4);
      _R_EFFECTIVE_ITEM_LIMIT = std::max(_DetectEffectiveItemLimit(save->FetchData(page, false)), 4);
      _R_EFFECTIVE_ROW_LIMIT = Ceil(_R_EFFECTIVE_ITEM_LIMIT, 2);
    }
    _left_pane_anchor = _ideal_left_pane_pos = row->l_anchor;
    if (!row->r_anchor_kept) _right_pane_anchor = _ideal_right_pane_pos = row->r_anchor;
    _cursor_low_limit_y = row->band_low;
    _cursor_high_limit_y = row->band_high;
    _dx_between_items = row->dx;
    _dy_between_items = row->dy;
    if (_cursor_sprite) {
      _cursor_sprite->SetSprite(row->mission_cursor ? cursorIconOnMission : cursorIcon);
      _cursor_sprite->transform().SetLocalScale(row->cursor_size);
    }
    cursor_animated = row->animated;
    if (menu_name_text) menu_name_text->SetText(HintText(row->title));
    // A null hint keeps its old text. In the table those hints also have opacity 0, so the old
    // text is not seen.
    if (_left_trigger_text && row->left_hint) _left_trigger_text->SetText(HintText(row->left_hint));
    if (_right_trigger_text && row->right_hint) _right_trigger_text->SetText(HintText(row->right_hint));
    _left_hint_alpha = row->left_alpha;
    _right_hint_alpha = row->right_alpha;
    SetAlpha(_left_trigger_text, _left_hint_alpha);
    SetAlpha(_right_trigger_text, _right_hint_alpha);
    _both_panes_in_action = row->r_in_action;
    _other_pane_saved_position = 0;
    if (page == MT::Q1_TOOLS_ITEMS) grid::Show(WheelTip, true);
    if (page == MT::Q1_BADGES) {
      StateFn = &ItemGridLogic::_STATE_BadgeCheck;
      _misc_counter = -1;
      _misc_timer = 0;
      grid::Show(AchieventMent, KVSDKManager::ISFe() || KVSDKManager::ISRillo());
    }
  }
  // The anchors are applied outside the row branch, so a page without a row puts the panes back at
  // their current anchors.
  if (_left_pane) _left_pane->SetLocalPosition(_left_pane_anchor);
  if (_right_pane) _right_pane->SetLocalPosition(_right_pane_anchor);
  // Must come after the limits, spacing and anchors are set, since the layout reads them.
  _RetrieveDataAndLoadGraphics();
  eng::engine().tweens().DelayedCall(
      0.3f, [this] { SetClickLock(false); }, gameObject(), true);
}

int ItemGridLogic::_DetectEffectiveItemLimit(std::span<const int> data) {
  // Scans from the end for the last nonzero entry, so gaps count: {5, 0, 7, 0} gives 3. Slot 0 is
  // never examined because the answer is 1 either way, and an empty list ends the loop at once and
  // also gives 1.
  for (size_t i = data.size(); i-- > 1;)
    if (data[i] != 0) return static_cast<int>(i) + 1;
  return 1;
}

// The row width must not be zero. On the tools page, with 4 per row and a spacing of 1.5, position
// 6 is column 2 of row 1 and lands at x 3, y -1.5.
void ItemGridLogic::_PlaceInPane(ItemSpriteLogic& s, bool left_pane, int position) {
  const int w = left_pane ? _L_PANE_ROW_WIDTH : _R_PANE_ROW_WIDTH;
  s.transform().SetParent(left_pane ? _left_pane : _right_pane, false);
  s.transform().SetLocalPosition({_dx_between_items * static_cast<float>(position % w),
                                  -_dy_between_items * static_cast<float>(position / w), 0});
  if (left_pane) {
    // _RetrieveDataAndLoadGraphics later asks the sprite for its pane, to find those an earlier
    // page left on this side.
    s.ToLeftPanel();
    // Indexed by position within the pane, not by pool number: right position 0 on the tools page
    // is pool sprite 64.
    _left_pane_sprites[position] = s.spriteRenderer;
  } else {
    s.ToRightPanel();
    _right_pane_sprites[position] = s.spriteRenderer;
  }
}

// Fills the left pane from the start of the sprite pool, then the right pane if in use, clears
// what is left over, and finally places the cursor. The maxima, widths and anchors must already
// belong to current_menu_type.
void ItemGridLogic::_RetrieveDataAndLoadGraphics() {
  const MT page = current_menu_type;
  SaveFile* save = QM2::save_file;
  std::span<int> left;
  if (save) left = save->FetchData(page, true);
  if (page == MT::Q1_ALBUM) _ReleaseAlbumPicturesIfDirty();
  if (page == MT::Q1_MISSIONS) {
    _ShowAlbumRowsInView();  // every line shown
    // The missions page has its own layout and skips the filling and clearing below.
    return _LayOutMissions();
  }

  leftPanel_maxItemNum = 0;
  for (int i = 0; i < _L_PANE_MAX_ITEMS && i < kItemSprites; ++i) {
    ItemSpriteLogic& s = *_item_sprites[i];
    _PlaceInPane(s, true, i);
    // Empty data makes each position its own id. Data that is merely too short gives 0 for the
    // missing slots.
    const int id = left.empty() ? i : (static_cast<size_t>(i) < left.size() ? left[i] : 0);
    if (id != 0) ++leftPanel_maxItemNum;
    _AssignGraphicFromDef(s, page, id);
  }
  // The last row in use, counted from 0 in rows of 4. 13 items give row 3 and a limit of 4.5; up
  // to 8 items, or none, give the fixed 2.6.
  const int a = leftPanel_maxItemNum == 0 ? -1 : Ceil(leftPanel_maxItemNum, 4) - 1;
  leftPanel_maxLimitY = a > 1 ? 1.5f * static_cast<float>(a) : 2.6f;

  if (_both_panes_in_action) {
    std::span<int> right;
    if (save) right = save->FetchData(page, false);
    rightPanel_maxItemNum = 0;
    for (int j = 0; j < _R_PANE_MAX_ITEMS && _L_PANE_MAX_ITEMS + j < kItemSprites; ++j) {
      ItemSpriteLogic& s = *_item_sprites[_L_PANE_MAX_ITEMS + j];
      _PlaceInPane(s, false, j);
      // The offset moves only the data being read; the sprite's position in the pane stays j.
      const size_t k = static_cast<size_t>(j + _right_pane_data_offset);
      const int id = right.empty() ? j : (k < right.size() ? right[k] : 0);
      if (id != 0) ++rightPanel_maxItemNum;
      _AssignGraphicFromDef(s, page, id);
    }
    // Same rule with rows of 2: 5 items give row 2 and a limit of 3, while 4 or fewer give 2.6.
    const int b = Ceil(rightPanel_maxItemNum, 2) - 1;
    rightPanel_maxLimitY = b > 1 ? 1.5f * static_cast<float>(b) : 2.6f;
  }
  // The sprites this page does not use are cleared, so nothing of the page before stays drawn.
  // When the right pane is out of use its sprites rest off the sheet and may keep their pictures,
  // but those an earlier page laid out in the left pane (the album's frames and thumbnails under
  // the status page's three rows) would stand on the sheet and are cleared too.
  const auto clear = [this, page](int i) {
    ItemSpriteLogic& s = *_item_sprites[i];
    _ShowPicture(s, nullptr, false, page);
    s.transform().SetLocalScale({1, 1, 1});
    ToggleLockIcon(i, false);
    if (s.missionTextView) s.missionTextView->gameObject()->SetActive(false);
  };
  // Going from the album to the status page, sprites 0 to 35 are reused. Those from 36 to 83 are
  // cleared if still marked left, and everything from 36 + 48 = 84 upward is cleared in any case.
  const int laid_out = std::min(_L_PANE_MAX_ITEMS + _R_PANE_MAX_ITEMS, kItemSprites);
  if (!_both_panes_in_action)
    for (int i = std::max(_L_PANE_MAX_ITEMS, 0); i < laid_out; ++i)
      if (_item_sprites[i]->PanelDirec() == ItemSpriteLogic::PanelDirection::left) clear(i);
  for (int i = std::max(laid_out, 0); i < kItemSprites; ++i) clear(i);
  // Waits until the pictures are in place, because the cursor is positioned over them.
  _SetCursorPosition(true);
  _ShowAlbumRowsInView();
}

void ItemGridLogic::_AssignGraphicFromDef(ItemSpriteLogic& sprite, MenuLogic_MENU_TYPE page, int id) {
  sprite.transform().SetLocalScale(page == MT::Q1_ALBUM ? eng::Vec3{4, 4, 1} : eng::Vec3{1, 1, 1});
  if (sprite.missionTextView) sprite.missionTextView->gameObject()->SetActive(page == MT::Q1_MISSIONS);
  ToggleLockIcon(id, false);
  if (page == MT::Q1_ALBUM) return _AssignAlbumGraphic(sprite, id);
  if (page == MT::Q1_BADGES) {
    const bool earned = QM2::save_file && QM2::save_file->GetBadgeStatus(id);
    // An unearned badge, or an id outside the badge table, shows the placeholder. A negative id
    // becomes a huge number in the cast and fails the same test.
    const int graphic = earned && static_cast<size_t>(id) < DB::BADGE_DEFS.size()
                            ? DB::BADGE_DEFS[id].graphic_id
                            : kBadgePlaceholder;
    _ShowPicture(sprite, grid::ItemPicture(graphic), true, page);
    // Unearned badges are faded to 0.3 but remain touchable.
    if (sprite.spriteRenderer) sprite.spriteRenderer->SetColor({1, 1, 1, earned ? 1.f : 0.3f});
    return;
  }
  const int graphic = grid::DefOf(id).graphic_id;
  // Graphic 0 means no picture here: the slot is emptied and made untouchable instead of showing
  // entry 0 of the picture list.
  _ShowPicture(sprite, graphic != 0 ? grid::ItemPicture(graphic) : nullptr, graphic != 0, page);
  // Sprites are shared between pages, so this removes the fade a badge may have left on the
  // renderer.
  if (sprite.spriteRenderer) sprite.spriteRenderer->SetColor(eng::Color::White());
}

void ItemGridLogic::_ShowPicture(ItemSpriteLogic& sprite, std::shared_ptr<const eng::Sprite> picture,
                                 bool touchable, MenuLogic_MENU_TYPE page) {
  // The renderer gets its copy first; after the move on the next line the pointer would be empty.
  if (sprite.spriteRenderer) sprite.spriteRenderer->SetSprite(picture);
  sprite.SetShowSprite(std::move(picture), touchable, page);
}

// Reads the tools page's ids and counts whatever page is open, so callers check the page first.
// Digit i belongs to item sprite i, which holds left slot i once the tools page is laid out.
void ItemGridLogic::_Grid_TurnOnNumbers() {
  SaveFile* save = QM2::save_file;
  if (!save) return;
  std::span<int> ids = save->FetchData(MT::Q1_TOOLS_ITEMS, true);
  std::span<int> counts = save->FetchData(MT::Q12_ITEM_COUNTS, true);
  for (int i = 0; i < kNumberSprites; ++i) {
    eng::SpriteRenderer* digit = _number_sprites[i];
    if (!digit) continue;
    const int count = static_cast<size_t>(i) < counts.size() ? counts[i] : 0;
    const int id = static_cast<size_t>(i) < ids.size() ? ids[i] : 0;
    digit->SetEnabled(count != 0);
    if (count == 0) continue;
    digit->transform().SetParent(&_item_sprites[i]->transform(), false);
    digit->transform().SetLocalPosition(_num_sprite_offset);
    digit->transform().SetLocalEulerAngles({0, 0, 0});
    // One digit has to do, so larger counts show as 9. The digit pictures start at HUD entry 6 for
    // 1 and end at entry 14 for 9.
    const int shown = std::min(count, 9);
    digit->SetSprite(grid::HudPicture(shown + 5));
    const ItemGridLogic_ItemOrToolDef& def = grid::DefOf(id);
    // White means below the holding limit and blue means the limit is reached: with a limit of 5,
    // a 4 is white and a 5 is blue. The FREE command overrides both with yellow.
    eng::Color c = shown < def.hold_limit ? eng::Color::White() : GL::color_UI_blue;
    if (def.CommandsContain("FREE")) c = GL::color_UI_yellow;
    digit->SetColor(c);
  }
}

void ItemGridLogic::_Grid_TurnOffNumbers() {
  for (eng::SpriteRenderer* digit : _number_sprites)
    if (digit) digit->SetEnabled(false);
}

void ItemGridLogic::UpdateSlotsText() {
  if (!_capacity_text || !QM2::save_file) return;
  _capacity_text->SetText(std::to_string(QM2::save_file->SLOTS_USED) + "/" +
                          std::to_string(QM2::save_file->SLOTS_MAX));
}

void ItemGridLogic::_SetMaxHp() {
  if (!_max_hp_text || !QM2::save_file) return;
  const int rubies = QM2::save_file->GeneralInt(SaveFile::SAVE_ENUMS::HEART_RUBIES_COLLECTED);
  // Starts at 60 and adds 4 for each ruby: 4 rubies give 76, and the cap of 280 is reached at 55.
  _max_hp_text->SetText(std::to_string(std::min(4 * rubies + 60, 280)));
}

// ---- summon and dismiss ----

void ItemGridLogic::Summon(MenuLogic_MENU_TYPE page, MenuLogic_SUMMON_STYLE style) {
  constexpr float T = MenuLogic::ANIM_STANDARD_TIME;
  // A swap still in progress is not carried over to the new page.
  if (_in_swap_mode) _CancelSwap();
  _cursor_index = 0;
  _cursor_in_left_pane = true;
  eng::Transform* name = menu_name_text ? &menu_name_text->transform() : nullptr;
  eng::Transform* info = text ? &text->transform() : nullptr;
  if (style == MenuLogic_SUMMON_STYLE::FROM_SIDE) {
    // From the side, the old page leaves during the first T seconds and the new one enters during
    // the next. Both moves are started here, the second with a delay of T.
    grid::MoveLocal(_grid_root, _GRID_TRANS_OUT_POS, T, eng::Ease::InQuad, 0);
    grid::MoveLocal(info, _TEXT_TRANS_OUT_POS, T, eng::Ease::InQuad, 0);
    grid::MoveLocal(name, _MENU_NAME_OUT_POS, T, eng::Ease::InQuad, 0);
    _FadeTitle(1, 0, T, 0);
    grid::MoveLocal(_grid_root, _GRID_TRANS_IN_POS, T, eng::Ease::OutQuad, T);
    grid::MoveLocal(info, _TEXT_TRANS_IN_POS, T, eng::Ease::OutQuad, T);
    grid::MoveLocal(name, _MENU_NAME_IN_POS, T, eng::Ease::OutQuad, T);
    _FadeTitle(0, 1, T, T);
  } else {
    _left_pane_anchor = _ideal_left_pane_pos = kLeftAnchorDefault;
    _right_pane_anchor = _ideal_right_pane_pos = kRightAnchorDefault;
    // Other styles jump to the outside positions first, so that the entry starts there wherever an
    // earlier move had stopped.
    if (_grid_root) _grid_root->SetLocalPosition(_GRID_TRANS_OUT_POS);
    if (info) info->SetLocalPosition(_TEXT_TRANS_OUT_POS);
    if (name) name->SetLocalPosition(_MENU_NAME_OUT_POS);
    grid::MoveLocal(info, _TEXT_TRANS_IN_POS, T, eng::Ease::OutQuad, 0);
    grid::MoveLocal(name, _MENU_NAME_IN_POS, T, eng::Ease::OutQuad, 0);
    _FadeTitle(0, 1, T, 0);
    grid::MoveLocal(_grid_root, _GRID_TRANS_IN_POS, T, eng::Ease::OutQuad, 0).OnComplete([this] {
      // Dismiss switched the left pane off, so it comes back once the grid has arrived. The cursor
      // is reset again in case it moved during the slide.
      if (_left_pane) _left_pane->object()->SetActive(true);
      _cursor_index = 0;
      _cursor_in_left_pane = true;
      _SetCursorPosition(true);
    });
    _SetMaxHp();
    if (_max_hp_text) {
      _max_hp_text->transform().SetLocalPosition(_MAXHP_OUT_POS);
      grid::MoveLocal(&_max_hp_text->transform(), maxhpInPos, T, eng::Ease::OutQuad, T);
    }
  }
  _Grid_TurnOffNumbers();
  ThingWheelLogic* wheel = QM2::thing_wheel;
  eng::Transform* capacity = _capacity_text ? &_capacity_text->transform() : nullptr;
  if (page != MT::Q1_TOOLS_ITEMS) {
    if (wheel) wheel->MenuTransitionOut(T);
    grid::MoveLocal(capacity, _CAPACITY_OUT_POS, T, eng::Ease::InQuad, 0);
  } else {
    for (int i = 0; i < kItemSprites; ++i) ToggleLockIcon(i, false);
    eng::engine().tweens().DelayedCall(
        T,
        [this] {
          // The page may have changed or closed during the wait, so it is tested again before the
          // digits appear.
          if (current_menu_type == MT::Q1_TOOLS_ITEMS) _Grid_TurnOnNumbers();
        },
        gameObject(), true);
    if (wheel) wheel->MenuTransitionIn(T);
    // The text is refreshed before the label slides in, so it does not arrive with old numbers.
    UpdateSlotsText();
    if (capacity) capacity->SetLocalPosition(_CAPACITY_OUT_POS);
    grid::MoveLocal(capacity, _CAPACITY_IN_POS, T, eng::Ease::OutQuad, T);
  }
}

void ItemGridLogic::_FadeTitle(float from, float to, float time, float delay) {
  eng::engine()
      .tweens()
      .Value(from, to, time,
             [this](float a) {
               SetAlpha(menu_name_text, a);
               // The hints fade in proportion to their resting opacity: halfway through, a hint at
               // 1 stands at 0.5 and one at 0 stays at 0.
               SetAlpha(_left_trigger_text, a * _left_hint_alpha);
               SetAlpha(_right_trigger_text, a * _right_hint_alpha);
             })
      .SetUnscaled()
      .SetDelay(delay)
      .SetHolder(gameObject());
}

void ItemGridLogic::Dismiss() {
  constexpr float T = MenuLogic::ANIM_STANDARD_TIME;
  grid::MoveLocal(_grid_root, _GRID_TRANS_OUT_POS, T, eng::Ease::Linear, 0);
  if (text) grid::MoveLocal(&text->transform(), _TEXT_TRANS_OUT_POS, T, eng::Ease::Linear, 0);
  if (_capacity_text)
    grid::MoveLocal(&_capacity_text->transform(), _CAPACITY_OUT_POS, T, eng::Ease::Linear, 0);
  if (_max_hp_text) grid::MoveLocal(&_max_hp_text->transform(), _MAXHP_OUT_POS, T, eng::Ease::Linear, 0);
  if (menu_name_text)
    grid::MoveLocal(&menu_name_text->transform(), _MENU_NAME_OUT_POS, T, eng::Ease::Linear, 0);
  // The title fades from 0.9 to nothing over the tween (t its progress, 0 to 1), so none of it is
  // left where it waits above the screen.
  eng::engine()
      .tweens()
      .Value(0, 1, T,
             [this](float t) {
               // Opacity reaches 0 at nine tenths of the tween and is held there, since 0.9 - t
               // would turn negative.
               const float a = std::max(0.9f - t, 0.f);
               SetAlpha(menu_name_text, a);
               SetAlpha(_left_trigger_text, a);
               SetAlpha(_right_trigger_text, a);
             })
      .SetUnscaled()
      .SetHolder(gameObject());
  // The left pane vanishes at once rather than after the slide; Summon turns it back on.
  if (_left_pane) _left_pane->object()->SetActive(false);
  if (ScreenShotFileManager* photos = ScreenShotFileManager::Instance()) photos->DestroySprites();
  ThingWheelLogic* wheel = QM2::thing_wheel;
  if (wheel) wheel->HighlightWheelSprite(0, 1, true);
  // Has to run before the page is set to NONE below, since it depends on which page was open.
  if (current_menu_type == MT::Q1_TOOLS_ITEMS && wheel) wheel->MenuTransitionOut(T);
  // This also stops a digit call still pending from Summon, which checks for the tools page when
  // it fires.
  current_menu_type = MT::NONE;
  for (MissionTextView* line : missionText)
    if (line) line->gameObject()->SetActive(false);
  if (QM2::sub_commands && QM2::sub_commands->IsActive()) QM2::sub_commands->Dismiss();
  grid::Show(AchieventMent, false);
  grid::Show(WheelTip, false);
  _cursor_index = 0;
}

// ---- confirm and cancel ----

void ItemGridLogic::HandleConfirm() {
  switch (current_menu_type) {
    case MT::Q1_TOOLS_ITEMS:
      // On the tools page a swap in progress takes the press. Otherwise the case continues into
      // the status page's, and both open the sub commands at the cursor.
      if (_in_swap_mode) return HandleSwap();
      [[fallthrough]];
    case MT::Q1_STATUS:
      if (QM2::sub_commands && _real_cursor_transform)
        QM2::sub_commands->HandleConfirmPress(_real_cursor_transform->position(),
                                              grid::DefOf(IdUnderCursor()), _cursor_index);
      return;
    case MT::Q1_BADGES:
      return _CheckIfBadgeEarned();
    case MT::Q1_ALBUM:
      if (QM2::sub_commands && _real_cursor_transform)
        QM2::sub_commands->HandleConfirlmPressedInAlbum(_real_cursor_transform->position(), _cursor_index);
      return;
    default:
      // The remaining pages, missions among them, react to confirm only during a swap.
      if (_in_swap_mode) HandleSwap();
      return;
  }
}

void ItemGridLogic::HandleCancel() {
  // The first cancel during a swap ends just the swap; another is needed to close the menu.
  if (_in_swap_mode) return _CancelSwap();
  eng::time().timeScale = 1;
  if (QM2::tv_hud) QM2::tv_hud->TvHudMaster_FadeIn(0.125f);
  if (AspectAdjuster* a = AspectAdjuster::Instance()) a->RecoveryAdjuster();
  if (QM2::menu) QM2::menu->Dismiss();
  if (QM2::sound_g) QM2::sound_g->PauseAllSounds(false);
  // Taken from the time scale after the menu has been dismissed, so the flag agrees with whatever
  // value is then in force.
  QM2::game_paused = eng::time().timeScale == 0;
  // Keeps the press that closed the menu from also acting in the game during the same frame.
  if (QM2::director && QM2::director->control) QM2::director->control->SilenceAllInputsThisFrame();
  // Closing within the 0.3 seconds after a page change would otherwise leave the lock on until the
  // delayed call.
  if (clickCdLock) SetClickLock(false);
}

// ---- what is under the cursor ----

int ItemGridLogic::IdUnderCursor() const {
  if (current_menu_type == MT::Q1_MISSIONS) {
    const std::vector<int>& list = _cursor_in_left_pane ? sortedMainMissionId : sortedSubMissionId;
    // On the missions page a cursor outside the list gives -1, whereas the other pages give 0 for
    // a slot beyond their data.
    return static_cast<size_t>(_cursor_index) < list.size() ? list[_cursor_index] : -1;
  }
  SaveFile* save = QM2::save_file;
  std::span<int> data;
  if (save) data = save->FetchData(current_menu_type, _cursor_in_left_pane);
  // The layout's rule again: without data the position is the id. The right pane's offset below
  // must match the layout too, or the id would differ from the picture shown.
  if (data.empty()) return _cursor_index;
  const size_t k = static_cast<size_t>(_cursor_index + (_cursor_in_left_pane ? 0 : _right_pane_data_offset));
  return k < data.size() ? data[k] : 0;
}

int ItemGridLogic::CountUnderCursor() const {
  // Counts exist only for the left pane of the tools page; anywhere else the answer is 0.
  if (current_menu_type != MT::Q1_TOOLS_ITEMS || !_cursor_in_left_pane || !QM2::save_file) return 0;
  std::span<int> counts = QM2::save_file->FetchData(MT::Q12_ITEM_COUNTS, true);
  return static_cast<size_t>(_cursor_index) < counts.size() ? counts[_cursor_index] : 0;
}

eng::SpriteRenderer* ItemGridLogic::_PaneSprite(bool left_pane, int index) const {
  // An index outside the pool gives null, so callers can probe neighbouring positions and test the
  // result.
  if (index < 0 || index >= kItemSprites) return nullptr;
  return left_pane ? _left_pane_sprites[index] : _right_pane_sprites[index];
}
