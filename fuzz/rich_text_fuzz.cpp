// A bubble's or a menu's rich text: the tag parser, the layout in a box and the reveal limits (the
// first two bytes give the box width and the limits), the tag strippers of the renderer, the
// director and the speech bubble.
#include <string>

#include "engine/ui/text_layout.h"
#include "fuzz/support/fuzz_support.h"
#include "script/bubble_tags.h"
#include "script/dialoguer_logic.h"
#include "script/director_logic.h"
#include "script/script_content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static DialoguerLogic* bubble = [] {
    eng::Engine& e = qmfuzz::FreshEngine();
    e.screen().SetSize(1920, 1080);
    DialoguerLogic* b = script::BuildDialoguerCanvas(e)[0];
    e.RunFrames(1);  // the bubbles start
    return b;
  }();
  if (size < 2) return 0;
  const float width = 20.f + static_cast<float>(data[0]) * 8.f;
  const int limit = data[1];
  const std::string text(qmfuzz::Text(data + 2, size - 2));
  qmfuzz::Guarded([&] {
    const eng::ParsedText parsed = eng::ParseRichText(text, 36.f, (data[0] & 1) == 0);
    eng::TextLayoutParams p;
    p.box = eng::Rect{0, 0, width, 400};
    p.wrap = (data[1] & 1) == 0;
    eng::TextInfo info = eng::LayoutText(parsed, p);
    eng::ApplyRevealLimits(info, limit, limit / 4);
    eng::StripRichTextTags(text);
  });
  qmfuzz::Guarded([&] { bubble->_StripOutSpecialTags(text); });
  qmfuzz::Guarded([&] { DirectorLogic::_StripOutSpecialTags(text); });
  return 0;
}
