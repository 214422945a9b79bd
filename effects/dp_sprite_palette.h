#pragma once
// Palette-swap sprites. A palette texture holds one column per palette and one row per colour slot
// (at most MAX_PALETTE_COLORS rows, the palette shader's limit); column 0 is the base palette. A
// palette sprite's pixels name colour slots and the palette shader draws them with the slot colours
// of the selected column. `DPSpritePalette` does this for world sprites, `DPSpritePaletteUI`
// (effects/palette/dp_sprite_palette_ui.h) for UI images: both hand the shader "_PaletteTex",
// "_PaletteTextureSize" and "_SpriteSize", and pack the selected column and the tint into the
// vertex colour every frame:
//   red = tint red, green = map(tint green, tint blue), blue = (index + 0.5) / palette width,
//   alpha = tint alpha.
// So other code tints a palette sprite only through `color`: the renderer's own colour is
// overwritten every frame.
#include <memory>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace eng {
class SpriteRenderer;
}

// What the world and UI palette components share: the palette, the selected column and the tint.
class DPPaletteBase : public eng::Component {
 public:
  static constexpr int MAX_PALETTE_COLORS = 32;

  // ---- fields ----
  std::shared_ptr<eng::Material> paletteMaterial;  // the palette shader's material (object template)
  eng::Color color = eng::Color::White();          // the tint
  std::shared_ptr<eng::Texture2D> paletteTexture;  // may be none
  // The column to select when the object is created; afterwards mirrors the selected column.
  int CurrentPaletteIndex = 0;
  int _currentIndex = 0;
  std::shared_ptr<eng::Texture2D> _lastpaletteTexture;

  // Palette texture width / height; 1 without a texture.
  int GetNumPalettes() const { return paletteTexture ? paletteTexture->width() : 1; }
  int GetNumColors() const { return paletteTexture ? paletteTexture->height() : 1; }
  int PaletteIndex() const { return _currentIndex; }
  void SetPaletteIndexProperty(int index) { SetPaletteIndex(index); }

  // Takes the texture (more than 32 rows: a warning, used anyway), optionally selecting column 0.
  void SetPalette(std::shared_ptr<eng::Texture2D> newTexture, bool resetPaletteIndex);
  // Without a texture nothing; at or past the width "Palette index out of range!" is logged and
  // the column stays.
  void SetPaletteIndex(int index);
  void NextPalette();
  void PrevPalette();

  // (1/width, 1/height, width, height) of the palette texture; zeros without one.
  eng::Vec4 CalcPixelSize() const;
  // (0.5/width + 0.0006, 0.5/height, width, height) of the shown sprite's texture; zeros without.
  eng::Vec4 CalcSpriteSize() const;
  // The packed vertex colour for the tint and the selected column.
  eng::Color EncodedColor() const;

  // Two tint channels packed into one byte-sized value: (16 N(15a) + N(15b)) / 256, N rounding
  // halves to even.
  static float map(float a, float b);
  // Its approximate inverse (nothing calls it).
  static eng::Vec2 unmap(float val);

 protected:
  // The sprite currently shown (for _SpriteSize), or none.
  virtual const eng::Sprite* _ShownSprite() const = 0;
  // Puts the three shader inputs on a property block or a material.
  template <class Target>
  void _SetShaderInputs(Target& target) const {
    target.SetTexture("_PaletteTex", paletteTexture);
    target.SetVector("_PaletteTextureSize", CalcPixelSize());
    target.SetVector("_SpriteSize", CalcSpriteSize());
  }
};

class DPSpritePalette : public DPPaletteBase {
 public:
  eng::SpriteRenderer* sp = nullptr;  // the renderer on the same object, or none
  eng::MaterialPropertyBlock block;   // reused every frame

  // Finds the renderer; with a palette already set, selects CurrentPaletteIndex.
  void Awake() override;
  // Refresh.
  void Start() override;
  // The feed, after the frame's updates, only with a palette texture set.
  void LateUpdate() override;
  // The feed now: property block inputs, then the packed colour on the renderer.
  void FeedRenderer();
  // Puts paletteMaterial on the renderer as its shared material (nothing without one).
  void Refresh();

 protected:
  const eng::Sprite* _ShownSprite() const override;
};
