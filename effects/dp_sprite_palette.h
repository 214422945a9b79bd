#pragma once
// The palette-swap sprite: the sprite's pixels name colour rows of a palette texture (one column
// per palette, one row per colour slot, at most 32 rows) and it draws with the selected column,
// tinted by `color`. Other code tints such a sprite only through `color`. (Feeding the palette
// shader comes with the rendering of palette sprites.)
#include <memory>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"

class DPSpritePalette : public eng::Component {
 public:
  static constexpr int MAX_PALETTE_COLORS = 32;

  // Tint applied to the palette colours; white is no tint.
  eng::Color color = eng::Color::White();
  // The palette texture, none until one is given.
  std::shared_ptr<eng::Texture2D> paletteTexture;
  // The palette column selected.
  int CurrentPaletteIndex = 0;
  int _currentIndex = 0;

  // Palette texture width (1 without a texture) and height (1 without one).
  int GetNumPalettes() const { return paletteTexture ? paletteTexture->width() : 1; }
  int GetNumColors() const { return paletteTexture ? paletteTexture->height() : 1; }

  // Assigns the palette texture (a warning above 32 rows; it is used anyway), optionally
  // selecting column 0.
  void SetPalette(std::shared_ptr<eng::Texture2D> newTexture, bool resetPaletteIndex) {
    if (newTexture && newTexture->height() > MAX_PALETTE_COLORS)
      eng::Log::Warning(
          "The palette has more than 32 colors! You need to change de shader if you want more colors!!");
    paletteTexture = std::move(newTexture);
    if (resetPaletteIndex) SetPaletteIndex(0);
  }
  // Selects a palette column; without a texture nothing, at or past the texture width an error is
  // logged and the column stays.
  void SetPaletteIndex(int index) {
    if (!paletteTexture) return;
    if (index >= paletteTexture->width()) {
      eng::Log::Error("Palette index out of range!");
      return;
    }
    _currentIndex = CurrentPaletteIndex = index;
  }
};
