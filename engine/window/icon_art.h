#pragma once
// Icons drawn in the window, since the game ships no pictures: the on-screen controller's button
// icons (by sprite name) and the inline sprites of rich texts (key caps, arrows, the cursor arrow,
// device and pad-button marks, by sprite sheet and index).
//
// The pictures are data: engine/icon_art.json
//   {"icons": {NAME: {"color": "#rrggbb", "shade": "#rrggbb", "rows": ["..##..", ...]}, ...},
//    "aliases": {NAME: ICON, ...},
//    "text_sprites": {SHEET: {"INDEX": ICON, ...}, ...}}
// A row is one line of pixels, the top first: "#" the icon's colour, "+" its shade (darker when the
// icon names none), any other character clear; every row is as long as the first. An alias names
// another icon's picture; a text sprite names the icon its sheet's index draws. Bad data throws
// std::runtime_error naming the file and the culprit.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"

namespace eng::placeholder {

class IconArt {
 public:
  // An empty table: no icon is known.
  IconArt() = default;
  static IconArt FromJson(std::string_view text, std::string_view source);

  // The picture of an icon or an alias (made once and kept); null when the name is unknown.
  std::shared_ptr<Texture2D> Picture(std::string_view name) const;
  // The picture a rich text's inline sprite draws; null when the sheet or the index is unknown.
  std::shared_ptr<Texture2D> TextSprite(std::string_view sheet, int index) const;
  // The icon an alias or an icon name stands for ("" when unknown).
  std::string Resolve(std::string_view name) const;

 private:
  struct Icon {
    Color32 color{255, 255, 255, 255}, shade{128, 128, 128, 255};
    std::vector<std::string> rows;
  };
  std::map<std::string, Icon, std::less<>> icons_;
  std::map<std::string, std::string, std::less<>> aliases_;
  std::map<std::string, std::map<int, std::string>, std::less<>> text_sprites_;
  mutable std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> pictures_;
};

}  // namespace eng::placeholder
