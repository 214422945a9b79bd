/*
 * Runs a GUI pass after each frame and records what the drawers declare as a flat command list. A
 * pass clears the previous commands, gathers key events and typed text, then calls the drawers in
 * turn, and their control calls append commands in that order. Drawers share the pass's input, so
 * input used up by one is hidden from later ones. Keyboard focus carries over from pass to pass.
 */
#include "engine/ui/immediate_gui.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/utf8.h"

namespace eng {

// The hook captures this, so the destructor must remove it and the object must stay at its
// address.
ImmediateGui::ImmediateGui(Engine& e) : engine_(e) {
  e.Service<Input>();
  hook_ = e.AddHook(Phase::AfterFrame, [this] { RunPass(); });
}

ImmediateGui::~ImmediateGui() { engine_.RemoveHook(hook_); }

// Ids grow and are not reused, so the map's key order is the registration order.
int ImmediateGui::AddDrawer(Drawer d) {
  const int id = next_id_++;
  drawers_.emplace(id, std::move(d));
  return id;
}

void ImmediateGui::RemoveDrawer(int id) { drawers_.erase(id); }

void ImmediateGui::RunPass() {
  commands_.clear();
  events_.clear();
  const InputDevices& dev = engine_.Service<Input>().devices();
  if (dev.GetKeyDown(Key::Return)) events_.push_back("return");
  if (dev.GetKeyDown(Key::KeypadEnter)) events_.push_back("[enter]");
  if (dev.GetKeyDown(Key::Escape)) events_.push_back("escape");
  if (dev.GetKeyDown(Key::BackQuote)) events_.push_back("`");
  backspaces_ = dev.GetKeyDown(Key::Backspace) ? 1 : 0;
  typed_.clear();
  if (EventSystem* es = engine_.FindService<EventSystem>()) typed_ = es->typedText();
  origin_ = {};
  // A drawer may add or remove drawers: run over a copy of the ids.
  std::vector<int> ids;
  for (const auto& [id, _] : drawers_) ids.push_back(id);
  for (int id : ids) {
    // Drawers removed earlier in the pass are skipped; those added during it first run in the next
    // pass.
    auto it = drawers_.find(id);
    if (it == drawers_.end()) continue;
    // Calling a copy lets a drawer remove itself without destroying the function being executed.
    // Changes to state it captures by value are therefore lost after the call.
    Drawer d = it->second;
    Engine::Guard("immediate gui", [&] { d(*this); });
  }
}

std::vector<std::string> ImmediateGui::LabelTexts() const {
  std::vector<std::string> out;
  for (const GuiCommand& c : commands_)
    if (c.kind == GuiCommand::Kind::Label || c.kind == GuiCommand::Kind::ScrollView) out.push_back(c.text);
  return out;
}

bool ImmediateGui::KeyDownEvent(std::string_view name) const {
  for (const std::string& ev : events_)
    if (ev == name) return true;
  return false;
}

void ImmediateGui::Window(int id, const Rect& rect, const std::string& title, const std::function<void()>& contents) {
  GuiCommand c;
  c.kind = GuiCommand::Kind::Window;
  c.rect = rect;
  c.text = title;
  c.id = id;
  commands_.push_back(std::move(c));
  const Vec2 saved = origin_;
  // Control positions are relative to the window: a label at 10, 20 in a window at 100, 50 is
  // recorded at 110, 70.
  origin_ = {origin_.x + rect.x, origin_.y + rect.y};
  if (contents) contents();
  origin_ = saved;
}

void ImmediateGui::Label(const Rect& rect, const std::string& text, Color color, int font_size, GuiAnchor anchor) {
  GuiCommand c;
  c.kind = GuiCommand::Kind::Label;
  c.rect = Rect{origin_.x + rect.x, origin_.y + rect.y, rect.w, rect.h};
  c.text = text;
  c.color = color;
  c.font_size = font_size;
  c.anchor = anchor;
  commands_.push_back(std::move(c));
}

void ImmediateGui::ScrollLabel(const Rect& rect, const std::string& text) {
  GuiCommand c;
  c.kind = GuiCommand::Kind::ScrollView;
  c.rect = Rect{origin_.x + rect.x, origin_.y + rect.y, rect.w, rect.h};
  c.text = text;
  commands_.push_back(std::move(c));
}

void ImmediateGui::TextField(const Rect& rect, const std::string& name, std::string& value) {
  const bool focused = !focus_.empty() && focus_ == name;
  if (focused) {
    // Backspace applies before the typed text and removes a whole code point, as cutting one byte
    // would break a multi-byte UTF-8 character. "aé" with Backspace down and "b" typed becomes
    // "ab".
    for (int i = 0; i < backspaces_ && !value.empty(); ++i) {
      std::u32string cps = utf8::Decode(value);
      if (!cps.empty()) cps.pop_back();
      value = utf8::Encode(cps);
    }
    value += typed_;
    // Used up here, so another field of the same name in this pass does not take the input again.
    typed_.clear();
    backspaces_ = 0;
  }
  GuiCommand c;
  c.kind = GuiCommand::Kind::TextField;
  c.rect = Rect{origin_.x + rect.x, origin_.y + rect.y, rect.w, rect.h};
  c.text = value;
  c.name = name;
  c.focused = focused;
  commands_.push_back(std::move(c));
}

// The command shares ownership of the image until the next pass clears it.
void ImmediateGui::Picture(const Rect& rect, std::shared_ptr<const RenderTexture> image) {
  GuiCommand c;
  c.kind = GuiCommand::Kind::Picture;
  c.rect = Rect{origin_.x + rect.x, origin_.y + rect.y, rect.w, rect.h};
  c.picture = std::move(image);
  commands_.push_back(std::move(c));
}

int ImmediateGui::screenWidth() const { return engine_.screen().width; }
int ImmediateGui::screenHeight() const { return engine_.screen().height; }

}  // namespace eng
