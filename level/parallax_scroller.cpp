/*
 * Draws a level layer by shifting the texture offset of one mesh, so the mesh itself need not
 * move. LoadNewArt sets art, tiling and speeds and shows the layer; LateUpdate then adds up
 * automatic scrolling and animation steps and passes them to _ApplyOffset, which mixes in the
 * anchor's position. A cutscene reuses the same path, with a tween that feeds _ApplyOffset a
 * moving shift. SetSortLayerAndOrder hides the layer, so it has to be called before LoadNewArt,
 * and Awake must have found the mesh renderer before anything can be shown.
 */
#include "level/parallax_scroller.h"

#include <cmath>
#include <stdexcept>

#include "core/gl.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/numtext.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "level/level_services.h"

namespace {
// Keeps the fractional part, in the range from 0 up to but not including 1: 1.25 gives 0.25 and
// -0.25 gives 0.75. The last test is for tiny negative values, where adding 1 rounds to exactly 1
// in float.
float Wrap01(float v) {
  v = v - std::floor(v);
  return v >= 1.f ? 0.f : v;
}
}  // namespace

void ParallaxScroller::Awake() {
  // Without a "MainCam" object the anchor stays as it was; while it is null, _ApplyOffset takes
  // the origin as its position.
  if (eng::Object* cam = eng::engine().Find("MainCam")) _anchor_point = &cam->transform();
  _offset = {};
  _tiling = {};
  _auto_scroll_x_total = _auto_scroll_y_total = 0;
  _wait_time = 0;
  _mesh_render = GetComponent<eng::MeshRenderer>();
  // The test is on the start of the name, so variants of parallax_layer are kept. If the material
  // can't be found, the present one stays.
  if (_mesh_render && !_mesh_render->sharedMaterial()->name().starts_with("parallax_layer")) {
    auto& rs = eng::engine().Service<eng::RenderSystem>();
    if (auto m = rs.GetMaterial("parallax_layer")) _mesh_render->SetSharedMaterial(m);
  }
}

std::shared_ptr<eng::Material> ParallaxScroller::_Material() const {
  return _mesh_render ? _mesh_render->material() : nullptr;
}

// Gives an empty string when the renderer, its material or the texture is missing.
std::string ParallaxScroller::CurrentArtName() const {
  auto m = _mesh_render ? _mesh_render->sharedMaterial() : nullptr;
  auto t = m ? m->mainTexture() : nullptr;
  return t ? t->name() : std::string();
}

void ParallaxScroller::SetSortLayerAndOrder(int sort_layer_id, int sort_number) {
  if (!_mesh_render) return;
  _mesh_render->SetSortingLayerID(sort_layer_id);
  _mesh_render->SetSortingOrder(sort_number);
  // The layer stays hidden until LoadNewArt or EnableLayer turns it on, so old art isn't shown at
  // the new depth.
  _mesh_render->SetEnabled(false);
}

void ParallaxScroller::EnableLayer(bool enabled) {
  if (_mesh_render) _mesh_render->SetEnabled(enabled);
}

bool ParallaxScroller::IsShown() const { return _mesh_render && _mesh_render->enabled(); }

void ParallaxScroller::LoadNewArt(std::string_view art_name, bool auto_tile, float tile_x, float tile_y, float add_x_,
                                  float add_y_, float scroll_x, float scroll_y, float auto_scroll_x_,
                                  float auto_scroll_y_, float frames, float seconds_per_frame, int scale_profile) {
  eng::Log::Info(std::string(art_name), "ParallaxScroller");
  // The scale is written only when the profile changes. A profile other than 0 or 1 is remembered
  // but leaves the current scale alone.
  if (scale_profile != _scale_profile) {
    if (scale_profile == 0) transform().SetLocalScale({50.4f, 28.35f, 1});
    if (scale_profile == 1) transform().SetLocalScale({54.f, 30.275f, 1});
    _scale_profile = scale_profile;
  }
  EnableLayer(true);
  std::shared_ptr<eng::Material> mat = _Material();
  if (mat) {
    auto tex = mat->mainTexture();
    // The texture is loaded only when the name differs. SetName stores the bare art name, without
    // the folder, which is what makes this comparison match next time.
    if (!tex || tex->name() != art_name) {
      auto& rs = eng::engine().Service<eng::RenderSystem>();
      tex = rs.LoadTexture("LevelArt/" + std::string(art_name));
      if (tex) tex->SetName(std::string(art_name));
      mat->SetMainTexture(tex);
    }
    if (auto_tile && tex) {
      // Computes how often the texture repeats over a 672 by 378 area: a texture 336 wide and 189
      // high gives 2 by 2, one 1344 wide gives 0.5 across. Without a texture the tiling passed in
      // is kept.
      tile_x = 672.f / static_cast<float>(tex->width());
      tile_y = 378.f / static_cast<float>(tex->height());
    }
  }
  // Starts the new art from its own add_x and add_y instead of from where the previous art had
  // scrolled to.
  _auto_scroll_x_total = _auto_scroll_y_total = 0;
  add_x = add_x_;
  add_y = add_y_;
  scroll_speed_x = scroll_x;
  scroll_speed_y = scroll_y;
  auto_scroll_x = auto_scroll_x_;
  auto_scroll_y = auto_scroll_y_;
  // Frames are stacked along the texture's height. With 4 frames, each step moves the offset by
  // 0.25; a still image uses a step of 1, which leaves the vertical shift in _ApplyOffset
  // unscaled.
  _animated = frames != 1.f;
  if (_animated) {
    _animated_speed = seconds_per_frame;
    _animate_offset = 1.f / frames;
  } else {
    _animate_offset = 1.f;
  }
  _tiling = {tile_x, tile_y};
  if (mat) {
    mat->SetMainTextureScale(_tiling);
    mat->SetColor(eng::Color(1, 1, 1, 0.5f));
  }
  if (_mesh_render && _mesh_render->sharedMaterial()) _mesh_render->sharedMaterial()->SetColor(eng::Color(1, 1, 1, 0.5f));
}

// Sums anchor movement, running total and fixed shift for each axis. With the anchor at x = 10,
// speed 0.05, tiling 2 and a total of 0.3, the sum is 1.3 and the offset 0.3. `ay` is counted in
// frames: with 4 frames, an `ay` of 0.5 moves 0.125 of the texture.
void ParallaxScroller::_ApplyOffset(float total_x, float total_y, float ax, float ay) {
  eng::Vec3 anchor = _anchor_point ? _anchor_point->position() : eng::Vec3{};
  _offset.x = Wrap01(anchor.x * scroll_speed_x * _tiling.x + total_x + ax);
  _offset.y = Wrap01(anchor.y * scroll_speed_y * _tiling.y + total_y + ay * _animate_offset);
  if (auto m = _Material()) m->SetMainTextureOffset(_offset);
}

void ParallaxScroller::LateUpdate() {
  // A hidden layer stands still: its totals don't grow and go on from the same values once it is
  // shown.
  if (!IsShown()) return;
  float dt = eng::time().deltaTime;
  if (_animated) {
    _wait_time += dt;
    if (_wait_time > _animated_speed) {
      // Subtracting instead of zeroing keeps the remainder: with a speed of 0.1, a wait of 0.11
      // steps once and leaves 0.01. At most one frame is advanced per update, so after a long
      // pause the rest is caught up in later ones.
      _wait_time -= _animated_speed;
      _auto_scroll_y_total += _animate_offset;
    }
  }
  _auto_scroll_x_total = Wrap01(_auto_scroll_x_total + dt * auto_scroll_x);
  // Animation steps and vertical scrolling share this total, so the wrap also loops the animation:
  // after 0.75, a fourth step of 0.25 returns to 0.
  _auto_scroll_y_total = Wrap01(_auto_scroll_y_total + dt * auto_scroll_y);
  _ApplyOffset(_auto_scroll_x_total, _auto_scroll_y_total, add_x, add_y);
}

// Takes the art name from args[2] and reads options from args[3] on as key$value, such as
// "end_add_x$0.5". Options that are left out keep the defaults below.
void ParallaxScroller::LoadCutscene(const std::vector<std::string>& args) {
  // These are fields that outlive the call, so they are cleared here; otherwise an option left out
  // would keep the value of the previous cutscene.
  _cutscene_start_add_x = _cutscene_start_add_y = _cutscene_end_add_x = _cutscene_end_add_y = 0;
  float scroll_time = 10, anim_frames = 1, anim_speed = 0.1f, auto_x = 0, auto_y = 0, zoom = 1.91f;
  int sort_num = 0;
  std::string art = args.size() > 2 ? args[2] : std::string();
  for (size_t i = 3; i < args.size(); ++i) {
    size_t d = args[i].find('$');
    std::string key = args[i].substr(0, d);
    std::string value = d == std::string::npos ? std::string() : args[i].substr(d + 1);
    if (key == "start_add_x") _cutscene_start_add_x = eng::ParseFloat(value);
    else if (key == "start_add_y") _cutscene_start_add_y = eng::ParseFloat(value);
    else if (key == "end_add_x") _cutscene_end_add_x = eng::ParseFloat(value);
    else if (key == "end_add_y") _cutscene_end_add_y = eng::ParseFloat(value);
    else if (key == "scroll_time") scroll_time = eng::ParseFloat(value);
    else if (key == "anim_frames") anim_frames = eng::ParseFloat(value);
    else if (key == "anim_speed") anim_speed = eng::ParseFloat(value);
    else if (key == "auto_scroll_x") auto_x = eng::ParseFloat(value);
    else if (key == "auto_scroll_y") auto_y = eng::ParseFloat(value);
    else if (key == "sort_num") sort_num = eng::ParseInt(value);
    else if (key == "zoom") zoom = eng::ParseFloat(value);
    else throw std::invalid_argument("Script Action 'CUTSCENE_START' received an unrecognized parameter! Culprit: " + key);
  }
  // The texture is needed now because its size decides the tiling. LoadNewArt later finds the name
  // already matching and doesn't load it again.
  std::shared_ptr<eng::Material> mat = _Material();
  std::shared_ptr<eng::Texture2D> tex = mat ? mat->mainTexture() : nullptr;
  if (mat && (!tex || tex->name() != art)) {
    tex = eng::engine().Service<eng::RenderSystem>().LoadTexture("LevelArt/" + art);
    if (tex) tex->SetName(art);
    mat->SetMainTexture(tex);
  }
  // The size of 1 stands in when there is no texture, which keeps the divisions below defined.
  float w = tex ? static_cast<float>(tex->width()) : 1.f, h = tex ? static_cast<float>(tex->height()) : 1.f;
  bool x_moves = _cutscene_start_add_x != _cutscene_end_add_x;
  bool y_moves = _cutscene_start_add_y != _cutscene_end_add_y;
  if (x_moves && y_moves)
    throw std::invalid_argument(
        "Cutscene art does not support diagonal scrolling! Only movement in either the X or Y axis exclusively is "
        "allowed!");
  float tile_x = 1, tile_y = 1;
  // Only the moving axis is tiled, so that a 16:9 part of the art is visible. Art of 3840 by 1080
  // moving in x gives 1080 / 2160 = 0.5, half its width; 1920 by 2160 moving in y gives about 0.5
  // of its height.
  if (x_moves) tile_x = h / (w * 0.5625f);
  else if (y_moves) tile_y = w / (h * 1.7778f);
  // The height counts all stacked frames. For 4 frames in a 3840 by 4320 texture moving in x,
  // tile_x goes from 2 to 0.5, and tile_y from 1 to 0.25, which is one frame.
  if (std::fabs(anim_frames - 1.f) > 0.0001f) {
    tile_x /= anim_frames;
    tile_y /= anim_frames;
  }
  level::ForceZoom(0, 0.f, zoom);
  // Has to come before LoadNewArt, which shows the layer again; in the other order the cutscene
  // would stay hidden.
  SetSortLayerAndOrder(GL::sort_layer_front_parallax, sort_num);
  // Both scroll speeds are 0, so the anchor's position has no influence on the picture during a
  // cutscene.
  LoadNewArt(art, false, tile_x, tile_y, _cutscene_start_add_x, _cutscene_start_add_y, 0, 0, auto_x, auto_y,
             anim_frames, anim_speed, 0);
  eng::Tweens& tw = eng::engine().tweens();
  // Stops a tween left from an earlier cutscene, so that two of them don't write the offset at
  // once.
  tw.CancelAll(object());
  // Runs t from 0 to 1 over scroll_time and blends start into end: from 0 to 0.5, t = 0.5 gives
  // 0.25. The callback uses this object's fields, and setting the object as holder is what lets
  // CancelAll stop it.
  _cutscene_tween = tw.Value(0.f, 1.f, scroll_time, [this](float t) {
                        float ax = _cutscene_start_add_x + (_cutscene_end_add_x - _cutscene_start_add_x) * t;
                        float ay = _cutscene_start_add_y + (_cutscene_end_add_y - _cutscene_start_add_y) * t;
                        _ApplyOffset(_auto_scroll_x_total, _auto_scroll_y_total, ax, ay);
                      }).SetHolder(object());
}

// Cancelling first keeps the tween from writing further offsets. The layer goes back behind the
// level and is hidden by SetSortLayerAndOrder; the cutscene art stays on the material until
// LoadNewArt replaces it.
void ParallaxScroller::EndCutscene() {
  eng::engine().tweens().CancelAll(object());
  SetSortLayerAndOrder(GL::sort_layer_back_parallax, -100);
}
