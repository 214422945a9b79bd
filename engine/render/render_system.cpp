/*
 * Builds the shader, material, tile-set and sprite tables from JSON, answers lookups by name,
 * pools temporary render targets, and picks the main camera and the draw order. Shaders,
 * materials, sprites and textures live in the engine's Resources under type and name, while tile
 * sets, the list of material names and the target pool are held here. The constructor reads
 * materials, then tile sets, then sprites. Entries are registered one by one as they are parsed,
 * so a throw midway leaves the earlier ones in place.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/color_text.h"
#include "engine/render/renderer.h"

namespace eng {

namespace {

using nlohmann::json;

// Rethrows the parser's exception as a std::runtime_error carrying the source name, so a syntax
// error reads like the errors raised by Bad.
json ParseTable(std::string_view text, std::string_view source) {
  try {
    return json::parse(text);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string(source) + " is not valid JSON: " + e.what());
  }
}

// Since it never returns, ColorOf can end on a call to it and callers can use a checked value
// straight after the test.
[[noreturn]] void Bad(std::string_view source, const std::string& what) {
  throw std::runtime_error(std::string(source) + ": " + what);
}

// Integers and floats both pass; booleans and quoted numbers such as "1.5" are refused.
float Num(const json& j, std::string_view source, const std::string& key) {
  if (!j.is_number()) Bad(source, "'" + key + "' must be a number");
  return j.get<float>();
}

// With three numbers alpha becomes 1, so [1, 0.5, 0] gives (1, 0.5, 0, 1). Components are not
// clamped here.
Color ColorOf(const json& j, std::string_view source, const std::string& key) {
  if (j.is_string()) {
    auto c = ParseHexColor(j.get<std::string>());
    if (!c) Bad(source, "bad colour text for '" + key + "'. Culprit: " + j.get<std::string>());
    return *c;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    Color c;
    c.r = Num(j[0], source, key);
    c.g = Num(j[1], source, key);
    c.b = Num(j[2], source, key);
    c.a = j.size() == 4 ? Num(j[3], source, key) : 1.f;
    return c;
  }
  Bad(source, "'" + key + "' must be \"rrggbb\" or [r, g, b(, a)]");
}

std::string NameOf(const json& entry, std::string_view source, std::string_view what) {
  // The contains test has to come before the indexing, because operator[] on a const json requires
  // the key to exist.
  if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
      entry["name"].get<std::string>().empty())
    Bad(source, std::string(what) + " entry without a name. Culprit: " + entry.dump());
  return entry["name"].get<std::string>();
}

}  // namespace

// ---- RenderSystem ----

RenderSystem::RenderSystem(Engine& e) : engine_(e) { LoadTables(); }

void RenderSystem::LoadTables() {
  Resources& res = engine_.resources();
  // Reads one table when its file is there; a value of the wrong JSON type names the file too.
  auto load = [&](const char* path, void (RenderSystem::*read)(std::string_view, std::string_view)) {
    // A missing file is not an error: load returns false, and only the materials call below acts
    // on it.
    auto text = res.LoadText(path);
    if (!text) return false;
    try {
      (this->*read)(*text, path);
    } catch (const json::exception& e) {
      // Covers the library's type errors, for example "lit" holding a string where a bool is read.
      // Errors thrown by Bad are not json exceptions, so they pass through with their own text. A
      // direct call to LoadMaterialsJson does not get this translation.
      Bad(path, e.what());
    }
    return true;
  };
  if (!load("engine/materials.json", &RenderSystem::LoadMaterialsJson))
    Log::Warning("no material table at engine/materials.json: using the built-in sprite and mesh materials",
                 "RenderSystem");
  load("engine/tiles.json", &RenderSystem::LoadTileSetsJson);
  load("engine/sprites.json", &RenderSystem::LoadSpritesJson);
}

std::shared_ptr<Shader> RenderSystem::FindShader(std::string_view name) const {
  return engine_.resources().Get<Shader>(std::string(name));
}

std::shared_ptr<Shader> RenderSystem::AddShader(Shader s) {
  auto sp = std::make_shared<Shader>(std::move(s));
  // Read from sp, because s has already been moved from.
  std::string name = sp->name;
  engine_.resources().Put<Shader>(name, sp);
  return sp;
}

std::shared_ptr<Material> RenderSystem::GetMaterial(std::string_view name) const {
  return engine_.resources().Get<Material>(std::string(name));
}

// Null is ignored. Adding a second material of the same name replaces the asset but keeps the
// name's first place in material_names_, so MaterialNames lists it once.
void RenderSystem::AddMaterial(std::shared_ptr<Material> m) {
  if (!m) return;
  std::string name = m->name();
  if (std::find(material_names_.begin(), material_names_.end(), name) == material_names_.end())
    material_names_.push_back(name);
  engine_.resources().Put<Material>(name, std::move(m));
}

std::vector<std::string> RenderSystem::MaterialNames() const { return material_names_; }

// Const for its callers, yet the first call may register a shader and a material, hence the
// const_casts. Registering them lets later calls return the same shared material instead of
// building another.
std::shared_ptr<Material> RenderSystem::DefaultSpriteMaterial() const {
  auto m = GetMaterial("sprite_default");
  if (!m) {
    auto shader = FindShader("sprite_unlit");
    if (!shader) shader = const_cast<RenderSystem*>(this)->AddShader(Shader{"sprite_unlit", false, false});
    m = std::make_shared<Material>("sprite_default", shader);
    const_cast<RenderSystem*>(this)->AddMaterial(m);
  }
  return m;
}

std::shared_ptr<Material> RenderSystem::DefaultMeshMaterial() const {
  auto m = GetMaterial("mesh_default");
  if (!m) {
    auto shader = FindShader("mesh_unlit");
    if (!shader) shader = const_cast<RenderSystem*>(this)->AddShader(Shader{"mesh_unlit", false, false});
    m = std::make_shared<Material>("mesh_default", shader);
    const_cast<RenderSystem*>(this)->AddMaterial(m);
  }
  return m;
}

void RenderSystem::LoadMaterialsJson(std::string_view text, std::string_view source) {
  json j = ParseTable(text, source);
  if (!j.is_object()) Bad(source, "the table must be a JSON object");
  // Shaders are registered before materials are read, so a material can name a shader from the
  // same table as well as one added earlier.
  if (j.contains("shaders")) {
    if (!j["shaders"].is_array()) Bad(source, "'shaders' must be a list");
    for (const json& s : j["shaders"]) {
      Shader sh;
      sh.name = NameOf(s, source, "shader");
      sh.lit = s.value("lit", false);
      sh.palette = s.value("palette", false);
      AddShader(std::move(sh));
    }
  }
  if (j.contains("materials")) {
    if (!j["materials"].is_array()) Bad(source, "'materials' must be a list");
    for (const json& m : j["materials"]) {
      std::string name = NameOf(m, source, "material");
      std::string shader_name = m.value("shader", std::string());
      auto shader = FindShader(shader_name);
      if (!shader) Bad(source, "material '" + name + "' names an unknown shader. Culprit: " + shader_name);
      auto mat = std::make_shared<Material>(name, shader);
      if (m.contains("color")) mat->SetColor(ColorOf(m["color"], source, "color"));
      if (m.contains("floats")) {
        for (auto& [k, v] : m["floats"].items()) mat->SetFloat(k, Num(v, source, k));
      }
      if (m.contains("vectors")) {
        for (auto& [k, v] : m["vectors"].items()) {
          if (!v.is_array() || v.size() != 4) Bad(source, "vector '" + k + "' must be [x, y, z, w]");
          mat->SetVector(k, Vec4{Num(v[0], source, k), Num(v[1], source, k), Num(v[2], source, k),
                                 Num(v[3], source, k)});
        }
      }
      // Applied after the single "color" entry, so a "_Color" given here overrides it.
      if (m.contains("colors")) {
        for (auto& [k, v] : m["colors"].items()) mat->SetColor(k, ColorOf(v, source, k));
      }
      AddMaterial(std::move(mat));
    }
  }
}

void RenderSystem::LoadTileSetsJson(std::string_view text, std::string_view source) {
  json j = ParseTable(text, source);
  if (!j.is_object() || !j.contains("tile_sets") || !j["tile_sets"].is_array())
    Bad(source, "the table needs a 'tile_sets' list");
  for (const json& t : j["tile_sets"]) {
    TileSet ts;
    ts.name = NameOf(t, source, "tile set");
    ts.texture_name = t.value("texture", std::string());
    // Defaults cover absent keys only; a key holding the wrong JSON type makes value() throw.
    ts.tile_size = t.value("tile_size", 16);
    ts.columns = t.value("columns", 1);
    ts.rows = t.value("rows", 1);
    ts.material = t.value("material", std::string("tile_atlas_material"));
    // Refused here so that a stored set from the table has at least one cell; AddTileSet itself
    // does not check.
    if (ts.tile_size <= 0 || ts.columns <= 0 || ts.rows <= 0)
      Bad(source, "tile set '" + ts.name + "' needs a positive tile size, column and row count");
    AddTileSet(std::move(ts));
  }
}

void RenderSystem::LoadSpritesJson(std::string_view text, std::string_view source) {
  json j = ParseTable(text, source);
  if (!j.is_object() || !j.contains("sprites") || !j["sprites"].is_array())
    Bad(source, "the table needs a 'sprites' list");
  for (const json& s : j["sprites"]) {
    auto sp = std::make_shared<Sprite>();
    sp->name = NameOf(s, source, "sprite");
    sp->texture_name = s.value("texture", std::string());
    if (s.contains("rect")) {
      const json& r = s["rect"];
      if (!r.is_array() || r.size() != 4)
        Bad(source, "sprite '" + sp->name + "': 'rect' must be [x, y, w, h]");
      sp->rect = Rect{Num(r[0], source, "rect"), Num(r[1], source, "rect"), Num(r[2], source, "rect"),
                      Num(r[3], source, "rect")};
    }
    if (s.contains("pivot")) {
      const json& p = s["pivot"];
      if (!p.is_array() || p.size() != 2) Bad(source, "sprite '" + sp->name + "': 'pivot' must be [x, y]");
      sp->pivot = Vec2{Num(p[0], source, "pivot"), Num(p[1], source, "pivot")};
    }
    // Must be above zero, which the next line enforces; an absent key means 16.
    sp->pixelsPerUnit = s.value("pixels_per_unit", 16.f);
    if (sp->pixelsPerUnit <= 0) Bad(source, "sprite '" + sp->name + "': pixels_per_unit must be positive");
    // Looks under the plain name, so a texture cached by LoadTexture under its "path:" key is not
    // matched. The sprite keeps texture_name whatever the result.
    sp->texture = FindTexture(sp->texture_name);
    RegisterSprite(std::move(sp));
  }
}

// The placeholder is registered, so asking again for the same unknown name yields the same object.
// Use FindSprite to test for existence without adding an entry.
std::shared_ptr<Sprite> RenderSystem::GetSprite(std::string_view name) {
  if (auto s = FindSprite(name)) return s;
  auto s = std::make_shared<Sprite>();
  s->name = std::string(name);
  RegisterSprite(s);
  return s;
}

std::shared_ptr<Sprite> RenderSystem::FindSprite(std::string_view name) const {
  return engine_.resources().Get<Sprite>(std::string(name));
}

void RenderSystem::RegisterSprite(std::shared_ptr<Sprite> s) {
  if (!s) return;
  // Copied before the Put call, whose arguments move s away.
  std::string name = s->name;
  engine_.resources().Put<Sprite>(name, std::move(s));
}

void RenderSystem::RegisterTexture(const std::string& name, std::shared_ptr<Texture2D> t) {
  engine_.resources().Put<Texture2D>(name, std::move(t));
}

std::shared_ptr<Texture2D> RenderSystem::FindTexture(std::string_view name) const {
  if (name.empty()) return nullptr;
  return engine_.resources().Get<Texture2D>(std::string(name));
}

std::shared_ptr<Texture2D> RenderSystem::LoadTexture(std::string_view path) {
  // The prefix keeps textures loaded by path apart from those stored by RegisterTexture, which
  // share the same Resources type.
  std::string key = "path:" + std::string(path);
  if (auto t = engine_.resources().Get<Texture2D>(key)) return t;
  Resources& res = engine_.resources();
  std::optional<std::vector<uint8_t>> bytes;
  std::string p(path);
  // "LevelArt/forest" tries LevelArt/forest.png first and then the bare path, while
  // "LevelArt/forest.png" skips straight to the second read.
  if (p.size() < 4 || p.compare(p.size() - 4, 4, ".png") != 0) bytes = res.LoadBytes(p + ".png");
  if (!bytes) bytes = res.LoadBytes(p);
  std::shared_ptr<Texture2D> tex;
  if (bytes) {
    tex = std::make_shared<Texture2D>(1, 1);
    if (!tex->LoadImage(*bytes)) tex.reset();
  }
  if (!tex) {
    // insert reports true only for a path not seen before, which limits the warning to one. The
    // failure itself is not cached, so each later call tries the file again.
    if (missing_textures_logged_.insert(p).second)
      Log::Warning("texture not found or not a PNG: " + p, "RenderSystem");
    return nullptr;
  }
  size_t slash = p.find_last_of('/');
  std::string file = slash == std::string::npos ? p : p.substr(slash + 1);
  // "LevelArt/forest.png" ends up named "forest". The size test leaves a file called just ".png"
  // with its name intact.
  if (file.size() > 4 && file.compare(file.size() - 4, 4, ".png") == 0) file.resize(file.size() - 4);
  tex->SetName(file);
  tex->SetFilterMode(FilterMode::Point);
  res.Put<Texture2D>(key, tex);
  return tex;
}

void RenderSystem::UnloadTexture(std::string_view path) {
  // The path must be spelled as it was when loaded: "a" and "a.png" are separate cache entries
  // even if both read the same file.
  engine_.resources().Release<Texture2D>("path:" + std::string(path));
}

// The reference points into tile_sets_, so don't hold it across AddTileSet: a new set may
// reallocate the vector, and a replacement overwrites the element.
const TileSet& RenderSystem::GetTileSet(std::string_view name) const {
  if (tile_sets_.empty()) throw std::runtime_error("no tile set is defined (engine/tiles.json)");
  if (name.empty()) return tile_sets_.front();
  for (const TileSet& t : tile_sets_)
    if (t.name == name) return t;
  throw std::runtime_error("Unknown tile set requested. Culprit: " + std::string(name));
}

void RenderSystem::AddTileSet(TileSet t) {
  for (TileSet& x : tile_sets_) {
    if (x.name == t.name) {
      // Overwriting in place keeps the set's position, which matters because the first set answers
      // the empty name.
      x = std::move(t);
      return;
    }
  }
  tile_sets_.push_back(std::move(t));
}

std::shared_ptr<RenderTexture> RenderSystem::GetTemporary(int width, int height, int depth_bits) {
  for (size_t i = 0; i < temp_free_.size(); ++i) {
    auto& rt = temp_free_[i];
    // Size and depth must match exactly; a larger free target is not used. Sizes below 1 count as
    // 1, so a 0 x 0 request can reuse a 1 x 1 target.
    if (rt->width() == std::max(1, width) && rt->height() == std::max(1, height) &&
        rt->depth() == depth_bits) {
      // Copied before the erase, which would invalidate the reference rt.
      auto out = rt;
      temp_free_.erase(temp_free_.begin() + static_cast<long>(i));
      // The previous user may have changed these settings, so they are put back before reuse. The
      // pixels are not cleared here.
      out->temporary_ = true;
      out->created_ = true;
      out->filter_ = FilterMode::Bilinear;
      temp_in_use_.push_back(out);
      return out;
    }
  }
  auto rt = std::make_shared<RenderTexture>(width, height, depth_bits);
  rt->temporary_ = true;
  temp_in_use_.push_back(rt);
  return rt;
}

void RenderSystem::ReleaseTemporary(const std::shared_ptr<RenderTexture>& rt) {
  if (!rt) return;
  auto it = std::find(temp_in_use_.begin(), temp_in_use_.end(), rt);
  // Targets that are not in use, including one released twice, are ignored; otherwise the same
  // target could enter the free list twice and go to two users.
  if (it == temp_in_use_.end()) return;
  rt->temporary_ = false;
  temp_free_.push_back(rt);
  temp_in_use_.erase(it);
}

void RenderSystem::SetMainCamera(Camera2D* cam) { main_camera_ = Ref<Camera2D>(cam); }

// A chosen camera that is disabled or gone is only passed over, not forgotten, so it takes effect
// again once it is active.
Camera2D* RenderSystem::MainCamera() const {
  if (Camera2D* c = main_camera_.get(); c && c->isActiveAndEnabled()) return c;
  return engine_.FindObjectOfType<Camera2D>();
}

std::vector<Renderer*> RenderSystem::DrawList() const {
  std::vector<Renderer*> list;
  for (Renderer* r : engine_.FindObjectsOfType<Renderer>()) {
    if (r->drawing()) list.push_back(r);
  }
  // Sort values are gathered once per renderer, so the comparisons don't repeat the layer and
  // transform lookups.
  struct Key {
    int layer, order;
    float z;
    uint64_t serial;
  };
  std::vector<std::pair<Key, Renderer*>> keyed;
  keyed.reserve(list.size());
  for (Renderer* r : list)
    keyed.push_back(
        {Key{r->sortingLayerValue(), r->sortingOrder(), r->transform().position().z, r->serial()}, r});
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first.layer != b.first.layer) return a.first.layer < b.first.layer;
    if (a.first.order != b.first.order) return a.first.order < b.first.order;
    // The comparison is reversed for z: with equal layer and order, z = 5 comes before z = 2 and
    // is drawn beneath it.
    if (a.first.z != b.first.z) return a.first.z > b.first.z;
    // std::sort is not stable, so the serial is what keeps full ties in the same order from frame
    // to frame.
    return a.first.serial < b.first.serial;
  });
  std::vector<Renderer*> out;
  out.reserve(keyed.size());
  for (auto& k : keyed) out.push_back(k.second);
  return out;
}

}  // namespace eng
