// Palette-swap sprites: the shared palette operations and the world sprite's per-frame feed.
#include "effects/dp_sprite_palette.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace {
// Nearest integer, halves to the even neighbour.
float RoundHalfEven(float v) { return std::nearbyint(v); }
}  // namespace

void DPPaletteBase::SetPalette(std::shared_ptr<eng::Texture2D> newTexture, bool resetPaletteIndex) {
  // Only a warning: the texture is taken over all the same.
  if (newTexture && newTexture->height() > MAX_PALETTE_COLORS)
    eng::Log::Warning(
        "The palette has more than 32 colors! You need to change de shader if you want more colors!!");
  paletteTexture = newTexture;
  // The parameter is copied above and moved here, so it is empty from this line on.
  _lastpaletteTexture = std::move(newTexture);
  if (resetPaletteIndex) SetPaletteIndex(0);
}

void DPPaletteBase::SetPaletteIndex(int index) {
  if (!paletteTexture) return;
  if (index >= paletteTexture->width()) {
    eng::Log::Error("Palette index out of range!");
    return;
  }
  // Both fields move together: _currentIndex goes into the encoded colour, and CurrentPaletteIndex
  // is what Awake selects again.
  _currentIndex = CurrentPaletteIndex = index;
}

void DPPaletteBase::NextPalette() {
  _currentIndex = (_currentIndex + 1) % GetNumPalettes();
  SetPaletteIndex(_currentIndex);
}

void DPPaletteBase::PrevPalette() {
  const int i = _currentIndex == 0 ? GetNumPalettes() : _currentIndex;
  _currentIndex = i - 1;
  SetPaletteIndex(_currentIndex);
}

eng::Vec4 DPPaletteBase::CalcPixelSize() const {
  if (!paletteTexture) return {0, 0, 0, 0};
  const float w = static_cast<float>(paletteTexture->width()),
              h = static_cast<float>(paletteTexture->height());
  // A texture of 4 palettes with 8 colours gives (0.25, 0.125, 4, 8).
  return {1.f / w, 1.f / h, w, h};
}

eng::Vec4 DPPaletteBase::CalcSpriteSize() const {
  const eng::Sprite* s = _ShownSprite();
  if (!s) return {0, 0, 0, 0};
  const float w = static_cast<float>(s->textureWidth()), h = static_cast<float>(s->textureHeight());
  return {0.5f / w + 0.0006f, 0.5f / h, w, h};
}

eng::Color DPPaletteBase::EncodedColor() const {
  // Green and blue share one channel, which frees the blue one for the palette column. The added
  // half aims at the column's middle, away from its neighbours: column 2 of 4 gives 2.5 / 4 =
  // 0.625.
  return {color.r, map(color.g, color.b),
          (static_cast<float>(_currentIndex) + 0.5f) / static_cast<float>(GetNumPalettes()), color.a};
}

float DPPaletteBase::map(float a, float b) {
  // Each value is cut to 16 steps and the two make one byte: a = 1 and b = 0.5 give 15 and 8 (7.5
  // goes to the even neighbour), so (240 + 8) / 256 = 0.96875.
  return (16.f * RoundHalfEven(15.f * a) + RoundHalfEven(15.f * b)) / 256.f;
}

eng::Vec2 DPPaletteBase::unmap(float val) {
  const float w = 256.f * val;
  return {w / 16.f / 15.f, std::fmod(w, 16.f) / 15.f};
}

// ---- the world sprite ----

void DPSpritePalette::Awake() {
  sp = GetComponent<eng::SpriteRenderer>();
  if (paletteTexture) SetPaletteIndex(CurrentPaletteIndex);
}

void DPSpritePalette::Start() { Refresh(); }

void DPSpritePalette::Refresh() {
  if (sp && paletteMaterial) sp->SetSharedMaterial(paletteMaterial);
}

const eng::Sprite* DPSpritePalette::_ShownSprite() const { return sp ? sp->sprite().get() : nullptr; }

void DPSpritePalette::LateUpdate() {
  if (paletteTexture) FeedRenderer();
}

void DPSpritePalette::FeedRenderer() {
  if (!sp || !paletteTexture) return;
  if (paletteTexture != _lastpaletteTexture) _lastpaletteTexture = paletteTexture;
  block.Clear();
  // Starting from the renderer's present block carries properties set elsewhere into the one
  // written back.
  sp->GetPropertyBlock(block);
  _SetShaderInputs(block);
  sp->SetPropertyBlock(block);
  // Rewritten with each feed, so a tint must be set through color; one put on the renderer
  // directly is lost.
  sp->SetColor(EncodedColor());
}
