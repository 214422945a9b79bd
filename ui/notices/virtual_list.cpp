// The virtual list: which rows show, item reuse and rendering.
#include "ui/virtual_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/numtext.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

void VirtualList::Awake() {
  _scrollRect = object()->GetComponentInParent<eng::ScrollRect>();
  if (eng::Transform* viewport = transform().Find("Viewport"))
    if (eng::Transform* content = viewport->Find("Content"))
      _content = &eng::RectTransformOf(content->object());
  // The handler captures this list, so its id is kept for OnDestroy, which takes the handler off
  // before the list goes.
  if (_scrollRect) _listener = _scrollRect->onValueChanged.Add([this](eng::Vec2) { UpdateVisibleItems(); });
}

void VirtualList::OnDestroy() {
  if (_scrollRect && _listener) _scrollRect->onValueChanged.Remove(_listener);
}

void VirtualList::Initialize() {
  if (!_content) return;
  // Rounded up so that a row cut by the edge still counts: a height of 450 with rows of 100 gives
  // 5.
  _visibleItemCount = static_cast<int>(std::ceil(_content->size().y / _itemHeight));
  UpdateVisibleItems();
}

// The item's name carries its row: "Item_12" gives 12. A name without the prefix, or with no
// number after it, gives -1, and UpdateVisibleItems leaves such a child alone.
int VirtualList::RowOf(const eng::Object* item) {
  const std::string& name = item->name();
  const size_t at = name.find('_');
  if (name.rfind("Item_", 0) != 0 || at == std::string::npos) return -1;
  return eng::TryParseInt(std::string_view(name).substr(at + 1)).value_or(-1);
}

void VirtualList::UpdateVisibleItems() {
  if (!_content) return;
  const int n = static_cast<int>(_allData.size());
  const int v = _visibleItemCount;
  // Sizing the content moves the scroll position, which redraws again: guard against re-entry.
  if (_updating) return;
  _updating = true;
  _content->SetSizeDelta({_content->sizeDelta().x, _itemHeight * static_cast<float>(n)});
  const float y = _scrollRect ? _scrollRect->verticalNormalizedPosition() : 1.f;
  // With 20 rows and 5 visible, a position of 0.5 gives floor(10 - 5) + 1 = 6, so rows 6 to 10
  // show. A position of 1 gives -4 and a position of 0 gives 16, which the next line brings to 0
  // and 15.
  int start = static_cast<int>(std::floor((1.f - y) * static_cast<float>(n) - static_cast<float>(v))) + 1;
  start = std::max(std::min(start, n - v), 0);
  const int end = std::min(start + v, n);
  _startIndex = start;
  _endIndex = end;

  std::vector<eng::Object*> shown(static_cast<size_t>(std::max(end - start, 0)), nullptr);
  for (eng::Transform* child : std::vector<eng::Transform*>(_content->transform().children())) {
    eng::Object* item = child->object();
    // A hidden item was put in the pool by an earlier pass; taking it again here would queue it
    // twice.
    if (!item->activeSelf()) continue;
    const int row = RowOf(item);
    if (row < 0) continue;
    if (row < start || row >= end) {
      item->SetActive(false);
      _itemPool.push_back(item);
    } else {
      shown[static_cast<size_t>(row - start)] = item;
    }
  }
  for (int row = start; row < end; ++row) {
    eng::Object*& item = shown[static_cast<size_t>(row - start)];
    if (!item) {
      if (!_itemPool.empty()) {
        item = _itemPool.front();
        _itemPool.pop_front();
        item->transform().SetParent(&_content->transform(), false);
      } else {
        item = eng::engine().templates().Instantiate(itemTemplate, &_content->transform());
      }
      // The next pass finds the row by this name, so a reused item has to be renamed when it
      // changes rows.
      item->SetName("Item_" + std::to_string(row));
    }
  }
  for (int row = start; row < end; ++row) {
    eng::Object* item = shown[static_cast<size_t>(row - start)];
    // Kept items are rendered again as well as new ones, so changed data shows at the next update.
    // A reused item gets its content and place before it is made active.
    _Render(item, row);
    item->transform().SetLocalPosition({0.f, -_itemHeight * static_cast<float>(row), 0.f});
    item->SetActive(true);
  }
  _updating = false;
}

void VirtualList::_Render(eng::Object* item, int row) {
  if (!OnRenderItem) {
    eng::Log::Warning(kNoRenderWarning, "VirtualList");
    return;
  }
  const std::any* entry =
      row >= 0 && row < static_cast<int>(_allData.size()) ? &_allData[static_cast<size_t>(row)] : nullptr;
  OnRenderItem(item, row, entry);
}
