// The window's icon table (engine/icon_art.json: the pictures of button icons and of rich texts'
// inline sprites) as the window reads it at its first frame: every icon, alias and text sprite of a
// table taken draws a picture of its rows' size, at most 64 by 64 pixels.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/formats/json.h"
#include "engine/window/icon_art.h"
#include "fuzz/support/fuzz_support.h"

namespace {
void CheckPicture(const std::shared_ptr<eng::Texture2D>& tex, const std::string& name) {
  if (!tex || tex->width() < 1 || tex->height() < 1 || tex->width() > 64 || tex->height() > 64) {
    std::fprintf(stderr, "The icon '%.100s' of a table taken draws no picture of 1 to 64 pixels a side\n",
                 name.c_str());
    std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = qmfuzz::Text(data, size);
  std::optional<eng::placeholder::IconArt> table;
  qmfuzz::Guarded([&] { table = eng::placeholder::IconArt::FromJson(text, "engine/icon_art.json"); });
  if (!table) return 0;
  // The names the table holds, from the text itself.
  const std::optional<eng::Json> j = eng::TryParseJson(text);
  if (!j || !j->is_object()) return 0;  // the reader takes only a JSON object
  for (const char* part : {"icons", "aliases"})
    if (auto it = j->find(part); it != j->end() && it->is_object())
      for (const auto& [name, unused] : it->items()) {
        CheckPicture(table->Picture(name), name);
        CheckPicture(table->Picture(name), name);  // kept: the same picture again
      }
  if (auto it = j->find("text_sprites"); it != j->end() && it->is_object())
    for (const auto& [sheet, indices] : it->items())
      if (indices.is_object())
        for (const auto& [index, unused] : indices.items())
          CheckPicture(table->TextSprite(sheet, std::stoi(index)), sheet + " " + index);
  (void)table->Picture("");
  (void)table->TextSprite("", -1);
  return 0;
}
