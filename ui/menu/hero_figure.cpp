#include "ui/menu/hero_figure.h"

#include <array>
#include <string_view>

#include "core/persistence_services.h"

namespace ui {

namespace {

using PI = VIZU_PALETTLE_INDEX;

// The picture, the top row first. Palette slots: h hair, A armour (light), D armour (dark),
// p trousers, B bat (light), b bat (dark). Own colours: o outline and eye, s skin, f scarf,
// k boots. Anything else is see-through.
constexpr std::array<std::string_view, 26> kRows{
    "..................bb..",  //
    ".................bBBb.",  //
    ".................bBBb.",  //
    "....oooooo.......bBBb.",  //
    "...ohhhhhhoo.....bBBb.",  //
    "..ohhhhhhhhho....bBBb.",  //
    ".ohhhhhhhhhhho...bBBb.",  //
    ".ohhhhsssssso.....bBb.",  //
    ".ohhhsssssosso....bBb.",  //
    ".ohhhsssssosso....bBb.",  //
    "..ohhsssssssso....bBb.",  //
    "...ohosssssoo.....bBb.",  //
    "...offffffffffo...bBb.",  //
    "..offfffffffffffo.bBb.",  //
    ".offoAAAAAAAADoossssso",  //
    ".offoAAAAAAAAADossssso",  //
    "..oooAAAAAAAAAADooobb.",  //
    "....oDAAAAAAAAAo......",  //
    "....oDDDDDDDDDDo......",  //
    "....oppppppppppo......",  //
    "....opppppoppppo......",  //
    "....oppppo.opppo......",  //
    "....oppppo.opppo......",  //
    "...okkkkko.okkkko.....",  //
    "...okkkkkko.okkkkko...",  //
    "....oooooo...oooooo...",  //
};

// A palette slot's pixel: the row in the red byte, green and blue 0.
constexpr eng::Color32 Slot(PI row) { return {static_cast<uint8_t>(row), 0, 0, 255}; }

eng::Color32 PixelOf(char c) {
  switch (c) {
    case 'h':
      return Slot(PI::HAIR);
    case 'A':
      return Slot(PI::ARMOR_LIGHT);
    case 'D':
      return Slot(PI::ARMOR_DARK);
    case 'p':
      return Slot(PI::PANTS_COLOR);
    case 'B':
      return Slot(PI::BAT_LIGHT);
    case 'b':
      return Slot(PI::BAT_DARK);
    case 'o':
      return {26, 20, 34, 255};
    case 's':
      return {244, 200, 164, 255};
    case 'f':
      return {236, 92, 28, 255};  // the scarf, as the hero's own
    case 'k':
      return {70, 44, 36, 255};
    default:
      return {0, 0, 0, 0};
  }
}

}  // namespace

std::shared_ptr<const eng::Sprite> HeroFigureSprite() {
  static const std::shared_ptr<const eng::Sprite> figure = [] {
    const int w = static_cast<int>(kRows[0].size()), h = static_cast<int>(kRows.size());
    auto tex = std::make_shared<eng::Texture2D>(w, h);
    tex->SetName("hero_figure");
    tex->SetFilterMode(eng::FilterMode::Point);
    for (int row = 0; row < h; ++row)
      for (int x = 0; x < w; ++x)
        tex->SetPixel32(x, h - 1 - row, PixelOf(kRows[static_cast<size_t>(row)][static_cast<size_t>(x)]));
    tex->Apply();
    return eng::Sprite::Create(tex, eng::Rect{0, 0, static_cast<float>(w), static_cast<float>(h)},
                               {0.5f, 0.5f}, 7.f);
  }();
  return figure;
}

}  // namespace ui
