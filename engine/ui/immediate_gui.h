#pragma once
// A small immediate-mode GUI for developer overlays: once per frame (after the frame's own phases)
// every registered drawer runs a GUI pass in which it declares windows, labels, scroll views, text
// fields and pictures for this frame only. The pass records them as commands, which the window back
// end draws over everything else; headless runs keep them for inspection.
//
//   int id = e.Service<eng::ImmediateGui>().AddDrawer([](eng::ImmediateGui& g) {
//     g.Label({0, 0, 200, 20}, "hello", {1, 1, 1, 1}, 14);
//   });
//
// Coordinates are screen pixels with the origin at the top-left corner and y going down. Key events
// of the pass carry the names "return", "[enter]", "escape" and "`" for the keys that went down this
// frame; the text field that has the keyboard focus takes the frame's typed text and Backspace.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Engine;
class RenderTexture;

enum class GuiAnchor { UpperLeft, UpperCenter };

struct GuiCommand {
  enum class Kind { Window, Label, ScrollView, TextField, Picture };
  Kind kind = Kind::Label;
  Rect rect;         // screen pixels, origin top-left
  std::string text;  // window title, label text, text field value
  std::string name;  // text fields: the control name
  Color color{1, 1, 1, 1};
  int font_size = 0;  // 0: the default size
  GuiAnchor anchor = GuiAnchor::UpperLeft;
  int id = 0;            // windows: their id
  bool focused = false;  // text fields: holds the keyboard focus
  std::shared_ptr<const RenderTexture> picture;  // pictures: the image (a render target's pixels)
};

class ImmediateGui {
 public:
  using Drawer = std::function<void(ImmediateGui&)>;

  explicit ImmediateGui(Engine& e);
  ~ImmediateGui();
  ImmediateGui(const ImmediateGui&) = delete;
  ImmediateGui& operator=(const ImmediateGui&) = delete;

  // Drawers run in registration order, each pass.
  int AddDrawer(Drawer d);
  void RemoveDrawer(int id);

  // Runs one pass now (the engine runs one after every frame): gathers the key events and typed
  // text of the frame and calls every drawer. Commands of the last pass stay until the next one.
  void RunPass();
  const std::vector<GuiCommand>& commands() const { return commands_; }
  // The text of every label of the last pass, in order (for inspection).
  std::vector<std::string> LabelTexts() const;

  // ---- during a pass ----
  // Whether a key-down event of that name is in this pass (not yet used).
  bool KeyDownEvent(std::string_view name) const;
  // Marks the pass's key events used: later controls no longer see them.
  void UseEvents() { events_.clear(); }
  // A window; `contents` declares its controls (their rectangles are inside the window).
  void Window(int id, const Rect& rect, const std::string& title, const std::function<void()>& contents);
  void Label(const Rect& rect, const std::string& text, Color color = {1, 1, 1, 1}, int font_size = 0,
             GuiAnchor anchor = GuiAnchor::UpperLeft);
  // A scroll view showing `text` (scrolled to its end).
  void ScrollLabel(const Rect& rect, const std::string& text);
  // A text field bound to `value`: while it has the focus it takes the typed text and Backspace.
  void TextField(const Rect& rect, const std::string& name, std::string& value);
  // Gives the keyboard focus to the text field of that name.
  void FocusControl(const std::string& name) { focus_ = name; }
  const std::string& focusedControl() const { return focus_; }
  // A picture stretched over the rectangle.
  void Picture(const Rect& rect, std::shared_ptr<const RenderTexture> image);

  // Screen size in pixels.
  int screenWidth() const;
  int screenHeight() const;

 private:
  Engine& engine_;
  int hook_ = 0;
  std::map<int, Drawer> drawers_;
  int next_id_ = 1;
  std::vector<GuiCommand> commands_;
  std::vector<std::string> events_;
  std::string typed_;
  int backspaces_ = 0;
  std::string focus_;
  Vec2 origin_{};  // the window being declared
};

}  // namespace eng
