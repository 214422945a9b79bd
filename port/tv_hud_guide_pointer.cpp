// The master HUD's guide pointer: the picture of the pause screen's guide arrow, drawn beside the
// line or button the arrow names instead of over it.
#include <algorithm>
#include <cmath>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/selectable.h"
#include "port/pause_screen_rich_text.h"
#include "port/tv_hud_logic.h"

namespace {

// Quarter turns of the arrow's rotation; the head points down at rest.
enum class Heading { Down = 0, Right = 1, Up = 2, Left = 3 };

Heading HeadingOf(eng::Vec3 rotation) {
  const int quarter = ((static_cast<int>(std::lround(rotation.z / 90.f)) % 4) + 4) % 4;
  return static_cast<Heading>(quarter);
}

const char* Glyph(Heading h) {
  static const char* kGlyphs[4] = {"v", ">", "^", "<"};
  return kGlyphs[static_cast<int>(h)];
}

// The smallest rectangle holding both (an empty one, w and h below 0, holds nothing).
eng::Rect Union(const eng::Rect& a, const eng::Rect& b) {
  if (a.w < 0) return b;
  const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return {x, y, std::max(a.xMax(), b.xMax()) - x, std::max(a.yMax(), b.yMax()) - y};
}

}  // namespace

void TVHudLogic::_SetGuideArrowAlpha(float a) {
  guide_arrow_alpha = a;
  if (eng::Image* image = guideArrow ? guideArrow->object()->GetComponent<eng::Image>() : nullptr)
    image->SetRendererAlpha(a);
  if (!guidePointer) return;
  if (auto* image = guidePointer->object()->GetComponent<eng::Image>()) image->SetRendererAlpha(a);
  if (auto* head = guidePointer->object()->GetComponentInChildren<eng::RichText>(true)) head->SetAlpha(a);
}

void TVHudLogic::LateUpdate() {
  if (guide_arrow_visible) _PlaceGuidePointer();
}

eng::Rect TVHudLogic::GuidePointerTarget() {
  const eng::Rect at{guide_arrow_position.x, guide_arrow_position.y, 0, 0};
  if (!pause_screen) return at;
  eng::Transform& screen = pause_screen->transform();
  auto to_screen = [&screen](const eng::Transform& from, eng::Vec2 p) {
    const eng::Vec3 s = screen.InverseTransformPoint(from.TransformPoint({p.x, p.y, 0}));
    return eng::Vec2{s.x, s.y};
  };
  // The arrow's text: from its first match to the end of that line.
  if (!_arrow_base_text.empty()) {
    const int first = _BaseTextIndex(_arrow_base_text);
    if (first < 0) return at;
    eng::RichText& text = *pointerRichText->text;
    const auto& chars = text.textInfo().characterInfo;
    const size_t i = static_cast<size_t>(first);
    const int line = chars[i + _arrow_base_text.size() - 1].lineNumber;
    eng::Rect named{0, 0, -1, -1};
    for (size_t j = i; j < chars.size() && chars[j].lineNumber == line; ++j) {
      if (!chars[j].isVisible) continue;
      const eng::Vec2 a = to_screen(text.transform(), chars[j].bottomLeft);
      const eng::Vec2 b = to_screen(text.transform(), chars[j].topRight);
      named =
          Union(named, {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
    }
    return named.w >= 0 ? named : at;
  }
  // The button at the arrow's place.
  for (eng::Transform* child : screen.children()) {
    eng::Object* o = child->object();
    if (!o->activeSelf() || !o->GetComponent<eng::Button>()) continue;
    const auto corners = eng::RectTransformOf(o).GetWorldCorners();
    const eng::Vec3 a = screen.InverseTransformPoint(corners[0]),
                    b = screen.InverseTransformPoint(corners[2]);
    const eng::Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    if (r.Contains({at.x, at.y})) return r;
  }
  return at;
}

void TVHudLogic::_PlaceGuidePointer() {
  if (!guidePointer) return;
  guidePointer->object()->SetActive(guide_arrow_visible);
  if (!guide_arrow_visible) return;
  const Heading heading = HeadingOf(guide_arrow_rotation);
  const eng::Rect named = GuidePointerTarget();
  const eng::Vec2 half = guidePointer->size() * 0.5f;
  const eng::Vec2 mid{named.x + named.w / 2, named.y + named.h / 2};
  eng::Vec2 at = mid;
  switch (heading) {
    case Heading::Down:  // above what it names
      at.y = named.yMax() + kGuidePointerGap + half.y;
      break;
    case Heading::Up:  // below it
      at.y = named.y - kGuidePointerGap - half.y;
      break;
    case Heading::Left:  // right of it
      at.x = named.xMax() + kGuidePointerGap + half.x;
      break;
    case Heading::Right:  // left of it
      at.x = named.x - kGuidePointerGap - half.x;
      break;
  }
  guidePointer->transform().SetLocalPosition({at.x, at.y, 0});
  if (auto* head = guidePointer->object()->GetComponentInChildren<eng::RichText>(true))
    head->SetText(Glyph(heading));
}
