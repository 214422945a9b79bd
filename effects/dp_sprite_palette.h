#pragma once
// The palette-swap sprite: every pixel of the sprite sheet holds a row number into a palette
// texture, and the sprite is drawn with one column of that texture, tinted by `color`.
#include <memory>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"

class DPSpritePalette : public eng::Component {
 public:
  // The tint applied to the palette colours; white is no tint.
  eng::Color color{1, 1, 1, 1};
  std::shared_ptr<eng::Texture2D> palette;
  int palette_index = 0;

  // Assigns the palette texture (a warning above 32 colour rows), optionally back to column 0.
  void SetPalette(std::shared_ptr<eng::Texture2D> new_texture, bool reset_palette_index) {
    palette = std::move(new_texture);
    if (palette && palette->height() > 32)
      eng::Log::Warning("Palette texture has more than 32 colours!", "DPSpritePalette");
    if (reset_palette_index) palette_index = 0;
  }
  // Selects the palette column; an index not below the texture's width is refused.
  void SetPaletteIndex(int index) {
    if (!palette || index < 0 || index >= palette->width()) {
      eng::Log::Warning("Palette index out of range!", "DPSpritePalette");
      return;
    }
    palette_index = index;
  }
};
