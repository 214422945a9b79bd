#pragma once
// One entry of a multi-combiner: a palette texture and the column selected from it.
#include <memory>
#include <string>

#include "engine/render/texture.h"

struct DPPaletteTextureIndex {
  std::shared_ptr<eng::Texture2D> PaletteTexture;
  int index = 0;

  // Width, height and name of the texture; 0, 0 and "" without one.
  int numberOfPalettes() const { return PaletteTexture ? PaletteTexture->width() : 0; }
  int numberOfColors() const { return PaletteTexture ? PaletteTexture->height() : 0; }
  std::string name() const { return PaletteTexture ? PaletteTexture->name() : std::string(); }
  // (index + 1) mod the count (index + 1 with no palettes).
  void NextPalette() {
    const int n = numberOfPalettes();
    index = n == 0 ? index + 1 : (index + 1) % n;
  }
  // index - 1, from 0 to the last column.
  void PrevPalette() { index = (index == 0 ? numberOfPalettes() : index) - 1; }
};
