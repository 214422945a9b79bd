#pragma once
// What a camera sees, as textured quads in draw order: the window back end's bridge from the
// engine's drawable state (renderers, tile chunks, materials, lights) to pixels. No graphics API
// here, so tests can check the quads themselves.
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "engine/window/family_art.h"
#include "engine/window/icon_art.h"

namespace eng {

class Engine;
class Camera2D;
class Renderer;
struct MeshQuad;

// One quad; corners in the order bottom-left, bottom-right, top-right, top-left of its picture
// before flips. A quad without a texture is a plain colour.
struct DrawQuad {
  const Texture2D* texture = nullptr;
  Vec2 pos[4];
  Vec2 uv[4];
  Color32 color[4];
};

// The world rectangle a view shows.
struct ViewSpec {
  Vec2 center;
  Vec2 size{1, 1};
  float rotation_deg = 0;
  int culling_mask = -1;
  // The main camera's view, moved by `offset` (the free camera).
  static ViewSpec OfCamera(const Camera2D& cam, Vec2 offset = {});
  // World box around the (possibly turned) view.
  Rect Bounds() const;
  // World point -> pixel of a target of that size (origin bottom-left).
  Vec2 WorldToPixel(Vec2 world, int width, int height) const;
};

// UV corners (bottom-left, bottom-right, top-right, top-left) of a picture drawn turned a quarter
// clockwise, then mirrored left-right, then upside down, as each flag asks (the tile flags).
void OrientedUVs(Vec2 uv_min, Vec2 uv_max, bool flip_x, bool flip_y, bool rotate90, Vec2 out[4]);

class SceneDraw {
 public:
  explicit SceneDraw(Engine& e) : engine_(e) {}

  // Appends the quads of every drawing renderer the view sees, in the render system's draw order.
  void Collect(const ViewSpec& view, std::vector<DrawQuad>& out);

  // With debug labels (the F3 overlay) tiles show their numbers and sprites without art their
  // name's colour and initials; without, tiles are drawn by class and sprites by family
  // (family_art.h, the table engine/placeholder_art.json).
  void SetDebugLabels(bool on) { labels_ = on; }
  bool debugLabels() const { return labels_; }

  // The placeholder picture of a tile set (made once per tile-set name and labelling).
  const std::shared_ptr<Texture2D>& TileSetPicture(const TileSet& ts);
  // The placeholder picture of a sprite-less drawing, by name and pixel size.
  const std::shared_ptr<Texture2D>& NamedPicture(const std::string& name, int w, int h);

  // Palette sprites (a material of a palette shader and "_PaletteTex" in the property block): the
  // picture's pixels name colour slots (placeholder::PaletteSlotOf) and are drawn with the slot
  // colours of the palette column the vertex colour's blue selects ((index + 0.5) / width), tinted
  // by the unpacked tint: red, the two 4-bit levels of green packed in the green channel, alpha.
  // The palette shader's lit variant is lit by the scene as any lit sprite.
  static Color UnpackPaletteTint(Color vertex_color);
  static int PaletteColumnOf(Color vertex_color, int palette_width);
  // The picture recoloured with one palette column (made once per picture, palette and column
  // versions).
  const std::shared_ptr<Texture2D>& PaletteSwapped(const std::shared_ptr<Texture2D>& index_picture,
                                                   const Texture2D& palette, int column);

  // Textures the quads of the last Collect point at, kept alive until the next Collect.
  const std::vector<std::shared_ptr<Texture2D>>& frameTextures() const { return frame_refs_; }

 private:
  void AddSprite(Renderer& r, const ViewSpec& view, const Rect& vb, std::vector<DrawQuad>& out);
  void AddMesh(Renderer& r, const ViewSpec& view, const Rect& vb, std::vector<DrawQuad>& out);
  const Texture2D* Keep(const std::shared_ptr<Texture2D>& t);
  const placeholder::FamilyTable& Families();
  // A sprite's family picture (made once per family, pose, colour and size; palette_slots > 0: a
  // palette sprite's slot picture).
  const std::shared_ptr<Texture2D>& FamilyPicture(Renderer& r, const Sprite& sprite, int w, int h,
                                                  int palette_slots);
  Color Tint(Renderer& r) const;
  bool Lit(Renderer& r) const;
  void LightAt(Vec2 p, int layer, Color base, Color32* out) const;

  Engine& engine_;
  std::map<std::string, std::shared_ptr<Texture2D>> tile_pics_, named_pics_, family_pics_;
  bool labels_ = false;
  bool families_loaded_ = false;
  placeholder::FamilyTable families_;
  // Sprites drawn as icons (the opening menu's copy, erase and options buttons), by name.
  const placeholder::IconArt& Icons();
  bool icons_loaded_ = false;
  placeholder::IconArt icons_;
  std::map<std::tuple<const Texture2D*, uint64_t, const Texture2D*, uint64_t, int>,
           std::shared_ptr<Texture2D>>
      swapped_;
  std::vector<std::shared_ptr<Texture2D>> frame_refs_;
  // Light state captured per Collect.
  bool lights_on_ = false;
  Color ambient_;
  struct LightRec {
    Vec2 pos;
    Vec2 dir;
    Color color;
    float intensity, range, cos_half;
    int type, mask;
  };
  std::vector<LightRec> lights_;
};

}  // namespace eng
