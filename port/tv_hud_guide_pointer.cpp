// The master HUD's guide pointer: the picture of the pause screen's guide arrow, drawn beside the
// line or button the arrow names instead of over it.
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/selectable.h"
#include "port/guide_arrow_heading.h"
#include "port/pause_screen_rich_text.h"
#include "port/tv_hud_logic.h"

using guide_arrow::BoxOf;
using guide_arrow::Heading;

// Gives the arrow, the pointer's picture and its glyph the same alpha, so they blink together; the
// value is kept even when none of them exists.
void TVHudLogic::_SetGuideArrowAlpha(float a) {
  guide_arrow_alpha = a;
  if (eng::Image* image = guideArrow ? guideArrow->object()->GetComponent<eng::Image>() : nullptr)
    image->SetRendererAlpha(a);
  if (!guidePointer) return;
  if (auto* image = guidePointer->object()->GetComponent<eng::Image>()) image->SetRendererAlpha(a);
  if (auto* head = guidePointer->object()->GetComponentInChildren<eng::RichText>(true)) head->SetAlpha(a);
}

void TVHudLogic::LateUpdate() {
  // Placed anew each frame while visible, so the pointer follows text or buttons that move after
  // the arrow was set.
  if (guide_arrow_visible) _PlaceGuidePointer();
}

// Gives the box to point at in the pause screen's local space. Text named by
// ShowGuideArrowBaseText comes first, then an active button under the arrow's position; failing
// both, it is a box of zero size at that position.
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
    // An index of 0 or more proves that the text exists and that the whole match lies inside its
    // characters, so neither needs another check.
    eng::RichText& text = *pointerRichText->text;
    const auto& chars = text.textInfo().characterInfo;
    const size_t i = static_cast<size_t>(first);
    const int line = chars[i + _arrow_base_text.size() - 1].lineNumber;
    // The negative size marks a box with nothing in it yet. If no character was visible it stays
    // negative, and the arrow's own point is returned.
    eng::Rect named{0, 0, -1, -1};
    for (size_t j = i; j < chars.size() && chars[j].lineNumber == line; ++j) {
      if (!chars[j].isVisible) continue;
      named = guide_arrow::Union(named, BoxOf(to_screen(text.transform(), chars[j].bottomLeft),
                                              to_screen(text.transform(), chars[j].topRight)));
    }
    return named.w >= 0 ? named : at;
  }
  // The button at the arrow's place.
  for (eng::Transform* child : screen.children()) {
    eng::Object* o = child->object();
    if (!o->activeSelf() || !o->GetComponent<eng::Button>()) continue;
    // Corners 0 and 2 are opposite each other, which is enough to span the box once both are in
    // screen space.
    const auto corners = eng::RectTransformOf(o).GetWorldCorners();
    const eng::Vec3 a = screen.InverseTransformPoint(corners[0]),
                    b = screen.InverseTransformPoint(corners[2]);
    const eng::Rect r = BoxOf({a.x, a.y}, {b.x, b.y});
    // Where buttons overlap, the first in child order wins.
    if (r.Contains({at.x, at.y})) return r;
  }
  return at;
}

void TVHudLogic::_PlaceGuidePointer() {
  if (!guidePointer) return;
  guidePointer->object()->SetActive(guide_arrow_visible);
  if (!guide_arrow_visible) return;
  // The arrow's z rotation alone picks the side and the glyph.
  const Heading heading = guide_arrow::HeadingOf(guide_arrow_rotation.z);
  const eng::Rect named = GuidePointerTarget();
  const eng::Vec2 mid{named.x + named.w / 2, named.y + named.h / 2};
  // Half the pointer's size is passed with the gap, so the picture sits next to the box and not on
  // top of it.
  const eng::Vec2 at =
      guide_arrow::Beside(named, mid, guidePointer->size() * 0.5f, heading, kGuidePointerGap);
  guidePointer->transform().SetLocalPosition({at.x, at.y, 0});
  if (auto* head = guidePointer->object()->GetComponentInChildren<eng::RichText>(true))
    head->SetText(guide_arrow::Glyph(heading));
}
