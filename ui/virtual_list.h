#pragma once
// A scrolling list for the touch UI that keeps item objects only for the rows in view: it sizes its
// content to the whole list, works out which rows the scroll position shows and asks the user's render
// function to fill each visible item. Nothing in the game creates one; a scene places it inside a
// scroll view and supplies its data, item template and render function.
//
// Scene data: the scroll view among the object's parents, the content (child "Content" of the child
// "Viewport") and `itemTemplate`, the name of the object template made for each row. Each item's name
// is "Item_" followed by the row it shows; the list reads the row back from the name.
#include <any>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace eng {
class RectTransform;
class ScrollRect;
}  // namespace eng

class VirtualList : public eng::Component {
 public:
  eng::ScrollRect* _scrollRect = nullptr;
  eng::RectTransform* _content = nullptr;
  std::string itemTemplate;
  float _itemHeight = 50.f;
  int _visibleItemCount = 0;
  int _startIndex = 0;
  int _endIndex = 0;
  std::vector<std::any> _allData;
  std::deque<eng::Object*> _itemPool;
  // (item object, row, the row's entry or null when the row is outside the list)
  std::function<void(eng::Object* item, int row, const std::any* entry)> OnRenderItem;

  static constexpr const char* kNoRenderWarning =
      "未设置自定义渲染逻辑！请通过 OnRenderItem 委托绑定渲染函数。";

  // Finds the scroll view and the content and redraws on every scroll.
  void Awake() override;
  void OnDestroy() override;
  void Start() override { Initialize(); }

  // Replaces the entries; the view is redrawn at the next scroll or set-up.
  void SetData(std::vector<std::any> data) { _allData = std::move(data); }
  // Measures the rows that fit and redraws.
  void Initialize();
  // Sizes the content, pools the items of rows out of view and shows the rows in view.
  void UpdateVisibleItems();
  // The row an item shows (read from its name), -1 for another name.
  static int RowOf(const eng::Object* item);

 private:
  void _Render(eng::Object* item, int row);
  int _listener = 0;
  bool _updating = false;
};
