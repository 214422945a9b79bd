#include "engine/window/scene_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/tilemap.h"
#include "engine/window/family_art.h"
#include "engine/window/placeholder_art.h"

namespace eng {

namespace {

// Turns counter-clockwise with y up: (1, 0) by 90 degrees becomes (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
  const float r = degrees * mathf::Deg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The 2D placement of a transform: origin plus its world x and y axes (rotation and scale).
struct Placement {
  Vec2 o, ex, ey;
  Vec2 Apply(Vec2 p) const { return o + ex * p.x + ey * p.y; }
  // Transforms the origin and two unit points; subtracting the origin leaves the axes with parent
  // rotation and scale included. Apply can then place many corners without going through the
  // transform again. Depth is dropped.
  static Placement Of(const Transform& t) {
    const Vec3 o = t.TransformPoint({0, 0, 0});
    const Vec3 x = t.TransformPoint({1, 0, 0});
    const Vec3 y = t.TransformPoint({0, 1, 0});
    return {o.xy(), (x - o).xy(), (y - o).xy()};
  }
};

// Compares the bounding box of the four corners, so a turned quad just outside the view may still
// pass, but a visible one is not lost. Touching edges count as overlap.
bool Overlaps(const Rect& a, const Vec2 p[4]) {
  float lx = p[0].x, hx = p[0].x, ly = p[0].y, hy = p[0].y;
  for (int i = 1; i < 4; ++i) {
    lx = std::min(lx, p[i].x), hx = std::max(hx, p[i].x);
    ly = std::min(ly, p[i].y), hy = std::max(hy, p[i].y);
  }
  return hx >= a.x && lx <= a.xMax() && hy >= a.y && ly <= a.yMax();
}

// Mask 5 lets layers 0 and 2 through. A layer outside 0 .. 31 has no bit and passes every mask;
// testing that first also avoids an invalid shift.
bool LayerInMask(int layer, int mask) { return layer < 0 || layer > 31 || ((mask >> layer) & 1) != 0; }

}  // namespace

ViewSpec ViewSpec::OfCamera(const Camera2D& cam, Vec2 offset) {
  ViewSpec v;
  v.center = cam.transform().position().xy() + offset;
  v.size = cam.viewSize();
  v.rotation_deg = cam.transform().rotationZ();
  v.culling_mask = cam.cullingMask();
  return v;
}

// The smallest upright box around the turned view, used for culling. Two corners are enough
// because the other two are their negatives: a 16 x 9 view turned by 90 degrees gives 9 x 16.
Rect ViewSpec::Bounds() const {
  const Vec2 h = size * 0.5f;
  const Vec2 a = Rotate({h.x, h.y}, rotation_deg), b = Rotate({h.x, -h.y}, rotation_deg);
  const float ex = std::max(std::fabs(a.x), std::fabs(b.x)), ey = std::max(std::fabs(a.y), std::fabs(b.y));
  return Rect{center.x - ex, center.y - ey, 2 * ex, 2 * ey};
}

// Moves the point into the view's own axes, then scales it so that the centre lands mid-picture
// and y = 0 is the bottom edge. With a 16-unit view drawn 1600 pixels wide, a point 4 units right
// of the centre lands at x = 1200. Neither side of size may be zero.
Vec2 ViewSpec::WorldToPixel(Vec2 world, int width, int height) const {
  const Vec2 local = Rotate(world - center, -rotation_deg);
  return {(local.x / size.x + 0.5f) * static_cast<float>(width),
          (local.y / size.y + 0.5f) * static_cast<float>(height)};
}

// Finds which picture corner each quad corner shows, in the order bottom left, bottom right, top
// right, top left. With flip_x alone the bottom-left corner reads the picture's bottom right. With
// rotate90 alone it reads the same corner, and the bottom right reads the top right, which is a
// clockwise quarter turn.
void OrientedUVs(Vec2 uv_min, Vec2 uv_max, bool flip_x, bool flip_y, bool rotate90, Vec2 out[4]) {
  static constexpr Vec2 kCorners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    Vec2 p = kCorners[i];
    // Undo the flips (applied last) and then the quarter turn (applied first).
    if (flip_y) p.y = 1 - p.y;
    if (flip_x) p.x = 1 - p.x;
    if (rotate90) p = {1 - p.y, p.x};
    out[i] = {uv_min.x + p.x * (uv_max.x - uv_min.x), uv_min.y + p.y * (uv_max.y - uv_min.y)};
  }
}

const std::shared_ptr<Texture2D>& SceneDraw::TileSetPicture(const TileSet& ts) {
  // The key holds the layout as well as the name, so a set whose tile size or grid changes gets a
  // new picture, and numbered pictures stay apart from plain ones.
  const std::string key = ts.name + "|" + std::to_string(ts.tile_size) + "|" + std::to_string(ts.columns) +
                          "|" + std::to_string(ts.rows) + (labels_ ? "|numbered" : "");
  auto& slot = tile_pics_[key];
  if (!slot) slot = placeholder::MakeTileSetTexture(ts, labels_);
  return slot;
}

const std::shared_ptr<Texture2D>& SceneDraw::NamedPicture(const std::string& name, int w, int h) {
  // Clamping before the key is built lets sizes that end up equal share a picture: widths 256 and
  // 300 both use 256.
  w = std::clamp(w, 4, 256);
  h = std::clamp(h, 4, 256);
  auto& slot = named_pics_[name + "|" + std::to_string(w) + "x" + std::to_string(h)];
  if (!slot) slot = placeholder::MakeSpriteTexture(name, w, h);
  return slot;
}

const placeholder::FamilyTable& SceneDraw::Families() {
  if (!families_loaded_) {
    // Set before loading, so a missing file is tried once and the default table stays in use.
    families_loaded_ = true;
    if (auto text = engine_.resources().LoadText("engine/placeholder_art.json"))
      families_ = placeholder::FamilyTable::FromJson(*text, "engine/placeholder_art.json");
  }
  return families_;
}

const placeholder::IconArt& SceneDraw::Icons() {
  if (!icons_loaded_) {
    // As with the families, a missing file is not looked for again.
    icons_loaded_ = true;
    if (auto text = engine_.resources().LoadText("engine/icon_art.json"))
      icons_ = placeholder::IconArt::FromJson(*text, "engine/icon_art.json");
  }
  return icons_;
}

const std::shared_ptr<Texture2D>& SceneDraw::FamilyPicture(Renderer& r, const Sprite& sprite, int w, int h,
                                                           int palette_slots) {
  const Object& o = *r.object();
  const placeholder::FamilyTable::Match m =
      Families().Classify(o, sprite.name, engine_.tables().LayerToName(o.layer()));
  placeholder::Pose pose = placeholder::Pose::Standing;
  // Only the hero family changes pose. The animator may sit on the object itself or on a parent,
  // and without a current state the pose stays standing.
  if (m.family == placeholder::Family::Hero) {
    const Animator* a = o.GetComponent<Animator>();
    if (!a) a = o.GetComponentInParent<Animator>();
    if (a && a->hasState()) pose = families_.PoseOfClip(a->currentStateInfo().clip);
  }
  const Color32 color = m.color.value_or(placeholder::FamilyColor(m.family));
  std::string key = std::string(placeholder::FamilyName(m.family)) + "|" +
                    std::to_string(static_cast<int>(pose)) + "|" + std::to_string(w) + "x" +
                    std::to_string(h) + "|" + std::to_string(palette_slots) + "|";
  // The last part of the key follows what sets pictures of a family apart: the object's name for
  // things, the sprite's name for signs and the colour for the rest. Objects of the same family,
  // size, pose and colour can therefore share one texture.
  if (m.family == placeholder::Family::Thing) {
    key += o.name();
  } else if (m.family == placeholder::Family::Sign) {
    key += sprite.name;
  } else {
    key += std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b);
  }
  auto& slot = family_pics_[key];
  if (!slot)
    slot = palette_slots > 0
               ? placeholder::MakeFamilyIndexTexture(m.family, pose, o.name(), w, h, palette_slots)
               : placeholder::MakeFamilyTexture(m.family, pose, color,
                                                m.family == placeholder::Family::Sign ? sprite.name : o.name(), w, h);
  return slot;
}

const Texture2D* SceneDraw::Keep(const std::shared_ptr<Texture2D>& t) {
  if (!t) return nullptr;
  // Comparing with the last entry is enough to keep runs of one texture short; a repeat further
  // back only adds another reference.
  if (frame_refs_.empty() || frame_refs_.back() != t) frame_refs_.push_back(t);
  return t.get();
}

// Multiplies the material's colour by the renderer's own override, so the override tints the
// material rather than replacing it. White when neither is set.
Color SceneDraw::Tint(Renderer& r) const {
  Color c = Color::White();
  if (auto m = r.sharedMaterial(); m && m->HasProperty("_Color")) c = m->color();
  if (r.propertyBlock().HasColor("_Color")) c = Mul(c, r.propertyBlock().GetColor("_Color"));
  return c;
}

// Without a lighting service lights_on_ stays false and even lit materials are drawn in their
// plain tint.
bool SceneDraw::Lit(Renderer& r) const {
  if (!lights_on_) return false;
  auto m = r.sharedMaterial();
  return m && m->shader() && m->shader()->lit;
}

// Sums ambient light and the lights that reach one point, then multiplies the base colour by the
// sum. Each channel of the sum is capped at 1, so light can darken a picture but not brighten it
// past its own colour; alpha is left alone.
void SceneDraw::LightAt(Vec2 p, int layer, Color base, Color32* out) const {
  Color l = ambient_;
  for (const LightRec& L : lights_) {
    if (!LayerInMask(layer, L.mask)) continue;
    float f = L.intensity;
    if (L.type != static_cast<int>(LightType::Directional)) {
      const Vec2 d = p - L.pos;
      const float dist = d.Length();
      if (dist >= L.range) continue;
      // Falls off in a straight line to zero at the range: intensity 1 and range 4 give 0.75 at
      // distance 1.
      f *= 1.f - dist / std::max(1e-4f, L.range);
      // A point lies in the cone when the cosine of its angle to the light's direction is at least
      // that of half the spot angle. Right at the light there is no direction to test, so the
      // point counts as lit.
      if (L.type == static_cast<int>(LightType::Spot) && dist > 1e-4f &&
          Vec2::Dot(d / dist, L.dir) < L.cos_half)
        continue;
    }
    l.r += L.color.r * f, l.g += L.color.g * f, l.b += L.color.b * f;
  }
  *out = ToColor32(
      {base.r * std::min(1.f, l.r), base.g * std::min(1.f, l.g), base.b * std::min(1.f, l.b), base.a});
}

void SceneDraw::Collect(const ViewSpec& view, std::vector<DrawQuad>& out) {
  // Releases the textures held for the previous list. The list in out is appended to, not cleared.
  frame_refs_.clear();
  auto& rs = engine_.Service<RenderSystem>();
  lights_.clear();
  lights_on_ = false;
  if (LightingState* ls = engine_.FindService<LightingState>()) {
    lights_on_ = true;
    ambient_ = ls->ambientLight();
    for (Light2D* L : ls->ActiveLights()) {
      if (!L->shining()) continue;
      const Vec3 d = L->direction();
      Vec2 dir{d.x, d.y};
      dir = dir.Normalized();
      // The half-angle cosine is worked out once here, so LightAt needs no trigonometry per
      // corner.
      lights_.push_back({L->transform().position().xy(), dir, L->color(), L->intensity(), L->range(),
                         std::cos(L->spotAngle() * 0.5f * mathf::Deg2Rad), static_cast<int>(L->type()),
                         L->cullingMask()});
    }
  }
  const Rect vb = view.Bounds();
  for (Renderer* r : rs.DrawList()) {
    if (!LayerInMask(r->object()->layer(), view.culling_mask)) continue;
    if (dynamic_cast<SpriteRenderer*>(r)) {
      AddSprite(*r, view, vb, out);
    } else if (dynamic_cast<MeshRenderer*>(r)) {
      AddMesh(*r, view, vb, out);
    }
  }
}

void SceneDraw::AddSprite(Renderer& base, const ViewSpec&, const Rect& vb, std::vector<DrawQuad>& out) {
  auto& r = static_cast<SpriteRenderer&>(base);
  const auto& sprite = r.sprite();
  if (!sprite || sprite->pixelsPerUnit <= 0) return;
  const Vec2 size = sprite->size();
  if (size.x <= 0 || size.y <= 0) return;
  // The pivot is a fraction of the size and becomes the local origin: a width of 2 with pivot 0.25
  // spans -0.5 to 1.5.
  const Vec2 lo{-sprite->pivot.x * size.x, -sprite->pivot.y * size.y};
  const Vec2 hi = lo + size;
  Vec2 local[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
  // Negating coordinates mirrors around the pivot. The span -0.5 to 1.5 becomes 0.5 to -1.5, and
  // since each corner keeps its UV the picture mirrors along with it.
  for (Vec2& p : local) {
    if (r.flipX()) p.x = -p.x;
    if (r.flipY()) p.y = -p.y;
  }
  DrawQuad q;
  const Placement pl = Placement::Of(r.transform());
  for (int i = 0; i < 4; ++i) q.pos[i] = pl.Apply(local[i]);
  if (!Overlaps(vb, q.pos)) return;

  std::shared_ptr<Texture2D> tex = sprite->texture;
  if (!tex && r.propertyBlock().HasTexture("_MainTex")) tex = r.propertyBlock().GetTexture("_MainTex");
  const auto mat = r.sharedMaterial();
  const std::shared_ptr<Texture2D> palette =
      mat && mat->shader() && mat->shader()->palette ? r.propertyBlock().GetTexture("_PaletteTex") : nullptr;
  Vec2 uv0{0, 0}, uv1{1, 1};
  if (tex && tex->width() > 0 && tex->height() > 0) {
    const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    // The sprite's rectangle is in pixels and UVs run from 0 to 1, so it is divided by the
    // texture's size.
    uv0 = {sprite->rect.x / tw, sprite->rect.y / th};
    uv1 = {(sprite->rect.x + sprite->rect.w) / tw, (sprite->rect.y + sprite->rect.h) / th};
  } else {
    const int w = static_cast<int>(sprite->rect.w), h = static_cast<int>(sprite->rect.h);
    if (!labels_ && !palette && Icons().Picture(sprite->name)) {
      tex = Icons().Picture(sprite->name);  // a menu's icon button (engine/icon_art.json)
    } else if (!labels_) {
      // The palette's height is its number of colour slots; 0 asks for an ordinary coloured
      // picture.
      tex = FamilyPicture(r, *sprite, w, h, palette ? palette->height() : 0);
    } else if (palette) {
      auto& slot = named_pics_["palette|" + r.object()->name() + "|" + std::to_string(w) + "x" +
                               std::to_string(h) + "|" + std::to_string(palette->height())];
      if (!slot) slot = placeholder::MakePaletteIndexTexture(r.object()->name(), w, h, palette->height());
      tex = slot;
    } else {
      tex = NamedPicture(r.object()->name(), w, h);
    }
  }
  Color vertex = r.color();
  if (palette) {
    // The column is read from the packed vertex colour, so this has to happen before the next line
    // replaces that colour with the unpacked tint.
    tex = PaletteSwapped(tex, *palette, PaletteColumnOf(vertex, palette->width()));
    vertex = UnpackPaletteTint(vertex);
  }
  q.texture = Keep(tex);
  OrientedUVs(uv0, uv1, false, false, false, q.uv);
  const Color tint = Mul(vertex, Tint(r));
  const bool lit = Lit(r);
  for (int i = 0; i < 4; ++i) {
    if (lit) {
      LightAt(q.pos[i], r.object()->layer(), tint, &q.color[i]);
    } else {
      q.color[i] = ToColor32(tint);
    }
  }
  out.push_back(q);
}

// For palette sprites green carries two 4-bit values, the tint's green in the high half and its
// blue in the low half. Green 0.5 gives 128, which splits into 8 and 0, so green becomes 8 / 15
// and blue 0. Green 1.0 gives 256, is clamped to 255 and yields full green and blue.
Color SceneDraw::UnpackPaletteTint(Color v) {
  const int w = std::clamp(static_cast<int>(std::lround(v.g * 256.f)), 0, 255);
  return {v.r, static_cast<float>(w / 16) / 15.f, static_cast<float>(w % 16) / 15.f, v.a};
}

int SceneDraw::PaletteColumnOf(Color v, int palette_width) {
  return std::clamp(static_cast<int>(std::floor(v.b * static_cast<float>(palette_width))), 0,
                    std::max(0, palette_width - 1));
}

const std::shared_ptr<Texture2D>& SceneDraw::PaletteSwapped(const std::shared_ptr<Texture2D>& index,
                                                            const Texture2D& palette, int column) {
  // The version numbers are part of the key, so editing either texture leads to a new picture
  // instead of a stale one.
  auto key = std::make_tuple(index.get(), index->version(), &palette, palette.version(), column);
  auto& slot = swapped_[key];
  if (slot) return slot;
  if (swapped_.size() > 512) {  // old versions pile up while palettes are edited: start over
    swapped_.clear();
    // Clearing has also removed the entry slot refers to, so the lookup starts again. Pictures
    // already used in this frame survive through frame_refs_.
    return PaletteSwapped(index, palette, column);
  }
  const std::vector<Color32>& idx = index->drawPixels();
  const std::vector<Color32>& pal = palette.drawPixels();
  auto out = std::make_shared<Texture2D>(index->width(), index->height(), TextureFormat::RGBA32);
  out->SetName(index->name() + "@" + palette.name() + "#" + std::to_string(column));
  out->SetFilterMode(FilterMode::Point);
  out->SetWrapMode(index->wrapMode());
  const int pw = palette.width(), ph = palette.height();
  // Both pixel arrays must match their textures' sizes, since the loops index them without further
  // checks; on a mismatch no pixel is written.
  if (idx.size() == static_cast<size_t>(index->width()) * static_cast<size_t>(index->height()) &&
      pal.size() == static_cast<size_t>(pw) * static_cast<size_t>(ph)) {
    for (int y = 0; y < index->height(); ++y)
      for (int x = 0; x < index->width(); ++x) {
        const Color32 p =
            idx[static_cast<size_t>(y) * static_cast<size_t>(index->width()) + static_cast<size_t>(x)];
        if (p.a == 0) continue;  // see-through stays see-through
        if (p.g != 0 || p.b != 0) {  // a colour of its own, not a slot
          out->SetPixel32(x, y, p);
          continue;
        }
        // The red byte names the palette row; a slot beyond the palette uses its last row.
        const int row = std::clamp(placeholder::PaletteSlotOf(p), 0, ph - 1);
        Color32 c = pal[static_cast<size_t>(row) * static_cast<size_t>(pw) + static_cast<size_t>(column)];
        // Multiplies both opacities: 128 over a palette alpha of 255 stays 128.
        c.a = static_cast<uint8_t>(c.a * p.a / 255);
        out->SetPixel32(x, y, c);
      }
  }
  out->Apply();
  swapped_[key] = out;
  return swapped_[key];
}

void SceneDraw::AddMesh(Renderer& base, const ViewSpec&, const Rect& vb, std::vector<DrawQuad>& out) {
  auto& r = static_cast<MeshRenderer&>(base);
  const auto& mesh = r.mesh();
  if (!mesh || mesh->quads.empty()) return;
  auto& rs = engine_.Service<RenderSystem>();
  auto mat = r.sharedMaterial();

  std::shared_ptr<Texture2D> tex;
  // The renderer's own texture wins over the material's; a generated picture comes only after
  // both.
  if (r.propertyBlock().HasTexture("_MainTex")) tex = r.propertyBlock().GetTexture("_MainTex");
  if (!tex && mat) tex = mat->mainTexture();
  Vec2 uv_offset{0, 0}, uv_scale{1, 1};
  if (mat) uv_offset = mat->mainTextureOffset(), uv_scale = mat->mainTextureScale();
  if (!tex) {
    if (r.object()->GetComponent<TileChunk>()) {
      const TileMap* map = r.object()->GetComponentInParent<TileMap>();
      TileSet ts;
      // These values stay in place if the lookup below throws, because the assignment then does
      // not happen.
      ts.name = "default";
      ts.columns = ts.rows = 64;
      try {
        ts = rs.GetTileSet(map ? std::string_view(map->tileSetName()) : std::string_view());
      } catch (const std::exception&) {
        // No tile-set table: the default 64 x 64 layout of 16-pixel tiles.
      }
      // A real texture registered under the set's name is preferred to the drawn tiles.
      tex = rs.FindTexture(ts.texture_name);
      if (!tex) tex = TileSetPicture(ts);
    } else {
      tex = NamedPicture(r.object()->name(), 32, 32);
    }
  }
  const Texture2D* t = Keep(tex);
  const Color tint = Tint(r);
  // An unlit mesh has one colour throughout, so it is converted once for all its quads.
  const Color32 flat = ToColor32(tint);
  const bool lit = Lit(r);
  const int layer = r.object()->layer();
  const Placement pl = Placement::Of(r.transform());
  for (const MeshQuad& mq : mesh->quads) {
    DrawQuad q;
    q.texture = t;
    q.pos[0] = pl.Apply({mq.min.x, mq.min.y});
    q.pos[1] = pl.Apply({mq.max.x, mq.min.y});
    q.pos[2] = pl.Apply({mq.max.x, mq.max.y});
    q.pos[3] = pl.Apply({mq.min.x, mq.max.y});
    // Tiles are culled one by one, so a large chunk adds only its visible part.
    if (!Overlaps(vb, q.pos)) continue;
    // The material's scale and offset are applied to the tile's UV range before flips and turns,
    // so they act on the texture and not on the turned tile.
    const Vec2 u0{mq.uv_min.x * uv_scale.x + uv_offset.x, mq.uv_min.y * uv_scale.y + uv_offset.y};
    const Vec2 u1{mq.uv_max.x * uv_scale.x + uv_offset.x, mq.uv_max.y * uv_scale.y + uv_offset.y};
    OrientedUVs(u0, u1, mq.flip_x, mq.flip_y, mq.rotate90, q.uv);
    for (int i = 0; i < 4; ++i) {
      // Light is worked out at each corner separately, so the four corners of a tile can differ in
      // brightness.
      if (lit) {
        LightAt(q.pos[i], layer, tint, &q.color[i]);
      } else {
        q.color[i] = flat;
      }
    }
    out.push_back(q);
  }
}

}  // namespace eng
