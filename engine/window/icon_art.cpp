/*
 * Parses the icon table from JSON, checks it in full, and paints each icon's texture the first
 * time someone asks for it. The sections are read in a fixed order, icons, aliases, then text
 * sprites, because each later one is checked against those before it. Lookups run from TextSprite
 * to Picture to Resolve and end in the icon map. Because loading throws on bad data, the lookups
 * lean on its checks and do not repeat them.
 */
#include "engine/window/icon_art.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/window/family_art.h"

namespace eng::placeholder {

namespace {

// Being noreturn, it ends the branch it is called in, so the code after a failed check can rely on
// what was checked.
[[noreturn]] void Fail(std::string_view source, const std::string& what) {
  throw std::runtime_error(std::string(source) + ": " + what);
}

}  // namespace

// The three sections are optional, and an object with none of them gives an empty table. A throw
// leaves before the return, so a caller never sees a half-filled table.
IconArt IconArt::FromJson(std::string_view text, std::string_view source) {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& ex) {
    Fail(source, std::string("not valid JSON: ") + ex.what());
  }
  if (!root.is_object()) Fail(source, "the root is not an object");
  IconArt t;
  if (auto icons = root.find("icons"); icons != root.end()) {
    if (!icons->is_object()) Fail(source, "\"icons\" is not an object");
    for (auto it = icons->begin(); it != icons->end(); ++it) {
      const std::string& name = it.key();
      const nlohmann::json& j = *it;  // not a structured binding: the colour lambda below captures it
      if (!j.is_object()) Fail(source, "An icon is not an object. Culprit: " + name);
      Icon icon;
      // Returns whether the key is present. A missing key leaves `out` as it was, while a
      // malformed value throws instead of falling back.
      auto colour = [&](const char* key, Color32& out) {
        if (auto c = j.find(key); c != j.end()) {
          // The type is tested first because get<std::string>() on another type would throw the
          // JSON library's own error, without the culprit's name.
          const std::optional<Color32> v = c->is_string() ? HexColor(c->get<std::string>()) : std::nullopt;
          if (!v) Fail(source, "An icon colour is not \"#rrggbb\". Culprit: " + name);
          out = *v;
          return true;
        }
        return false;
      };
      // The result is ignored on purpose: without "color" the icon stays white.
      colour("color", icon.color);
      // Must follow the colour, which it halves: 200, 100, 50 gives the shade 100, 50, 25. White
      // halves to 127, so the 128 default in Icon never survives loading.
      if (!colour("shade", icon.shade))
        icon.shade = {static_cast<uint8_t>(icon.color.r / 2), static_cast<uint8_t>(icon.color.g / 2),
                      static_cast<uint8_t>(icon.color.b / 2), 255};
      auto rows = j.find("rows");
      if (rows == j.end() || !rows->is_array() || rows->empty() || rows->size() > 64)
        Fail(source, "An icon needs 1 to 64 rows. Culprit: " + name);
      for (const auto& r : *rows) {
        if (!r.is_string()) Fail(source, "An icon row is not a text. Culprit: " + name);
        icon.rows.push_back(r.get<std::string>());
        // The first row is compared with itself and so sets the width for the rest. Lengths are in
        // bytes, so a character outside ASCII counts as several pixels.
        if (icon.rows.back().empty() || icon.rows.back().size() > 64 ||
            icon.rows.back().size() != icon.rows.front().size())
          Fail(source, "An icon's rows differ in length or hold over 64 pixels. Culprit: " + name);
      }
      t.icons_[name] = std::move(icon);
    }
  }
  if (auto aliases = root.find("aliases"); aliases != root.end()) {
    if (!aliases->is_object()) Fail(source, "\"aliases\" is not an object");
    for (const auto& [name, j] : aliases->items()) {
      // The target must be an icon, not another alias. Resolve therefore needs a single step and
      // cannot meet a loop.
      if (!j.is_string() || !t.icons_.count(j.get<std::string>()))
        Fail(source, "An alias names no icon. Culprit: " + name);
      t.aliases_[name] = j.get<std::string>();
    }
  }
  if (auto sheets = root.find("text_sprites"); sheets != root.end()) {
    if (!sheets->is_object()) Fail(source, "\"text_sprites\" is not an object");
    for (const auto& [sheet, j] : sheets->items()) {
      if (!j.is_object()) Fail(source, "A text sprite sheet is not an object. Culprit: " + sheet);
      for (const auto& [index, icon] : j.items()) {
        // Four digits at most and no sign keep std::stoi from failing: the range is 0 to 9999. "7"
        // and "07" are the same index.
        if (index.empty() || index.size() > 4 || index.find_first_not_of("0123456789") != std::string::npos)
          Fail(source, "A text sprite's index is no number. Culprit: " + index);
        if (!icon.is_string() || t.Resolve(icon.get<std::string>()).empty())
          Fail(source, "A text sprite names no icon. Culprit: " + sheet + " " + index);
        t.text_sprites_[sheet][std::stoi(index)] = icon.get<std::string>();
      }
    }
  }
  return t;
}

// An icon's own name wins over an alias spelled the same.
std::string IconArt::Resolve(std::string_view name) const {
  if (icons_.count(name)) return std::string(name);
  auto a = aliases_.find(name);
  return a == aliases_.end() ? std::string() : a->second;
}

std::shared_ptr<Texture2D> IconArt::Picture(std::string_view name) const {
  // The cache is keyed by the resolved name, so an icon and its aliases share one texture.
  const std::string icon_name = Resolve(name);
  if (icon_name.empty()) return nullptr;
  if (auto p = pictures_.find(icon_name); p != pictures_.end()) return p->second;
  // The find needs no check, since Resolve returns a key of icons_ or an alias target that loading
  // has verified.
  const Icon& icon = icons_.find(icon_name)->second;
  const int w = static_cast<int>(icon.rows.front().size()), h = static_cast<int>(icon.rows.size());
  auto tex = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA32);
  tex->SetName("icon:" + icon_name);
  tex->SetFilterMode(FilterMode::Point);
  tex->SetWrapMode(TextureWrapMode::Clamp);
  for (int row = 0; row < h; ++row)
    for (int x = 0; x < w; ++x) {
      const char c = icon.rows[static_cast<size_t>(row)][static_cast<size_t>(x)];
      const int y = h - 1 - row;  // the texture counts rows from its bottom
      if (c == '#')
        tex->SetPixel32(x, y, icon.color);
      else if (c == '+')
        tex->SetPixel32(x, y, icon.shade);
      else
        tex->SetPixel32(x, y, Color32{0, 0, 0, 0});
    }
  tex->Apply();
  pictures_.emplace(icon_name, tex);
  return tex;
}

std::shared_ptr<Texture2D> IconArt::TextSprite(std::string_view sheet, int index) const {
  auto s = text_sprites_.find(sheet);
  if (s == text_sprites_.end()) return nullptr;
  auto i = s->second.find(index);
  return i == s->second.end() ? nullptr : Picture(i->second);
}

}  // namespace eng::placeholder
