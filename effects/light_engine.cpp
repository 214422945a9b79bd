/*
 * Switches the scene between lit and unlit shaders, drives the directional sun and ambient light,
 * and lends out pooled point and spot lights. Awake has to run before the rest, since it fetches
 * the materials, finds or makes the sun and registers the template the pool spawns from.
 * SetLighting and DisableLightingEffects both end in _Apply: the first may save its four values,
 * the second replays the saved ones, if need be with the mode forced to UNLIT. Both light requests
 * share _Request, which readies a spawned unit before its type is set.
 */
#include "effects/light_engine.h"

#include "core/qm2.h"
#include "effects/light_unit_logic.h"
#include "engine/core/engine.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/render_system.h"

void LightEngine::Awake() {
  QM2::Register(this);
  eng::Engine& e = eng::engine();
  auto& rs = e.Service<eng::RenderSystem>();
  tile_material = rs.GetMaterial("tile_atlas_material");
  top_tile_layer = rs.GetMaterial("top_tile_layer");
  adaptive_light_group = rs.GetMaterial("adaptive_light_group");
  always_bright_group = rs.GetMaterial("always_bright_group");
  palette_material = rs.GetMaterial("palette_swap_adaptive_group");
  palette_swap_always_bright = rs.GetMaterial("palette_swap_always_bright");
  // A "Sun" that already sits under this object is reused, and gets a light only if it has none.
  eng::Transform* sun_t = transform().Find("Sun");
  if (!sun_t) sun_t = &e.CreateObject("Sun", &transform())->transform();
  sun = sun_t->object()->GetComponent<eng::Light2D>();
  if (!sun) sun = sun_t->object()->AddComponent<eng::Light2D>();
  sun->SetType(eng::LightType::Directional);
  if (!e.templates().Has(light_unit_template)) {
    e.templates().Register(light_unit_template, [](eng::Engine& en) {
      eng::Object* o = en.CreateObject(light_unit_template);
      o->AddComponent<eng::Light2D>();
      o->AddComponent<LightUnitLogic>()->SetEnabled(false);
      return o;
    });
  }
}

void LightEngine::_Apply(eng::Color ambient, eng::Color sun_color, LIGHTING mode, float intensity) {
  auto& rs = eng::engine().Service<eng::RenderSystem>();
  // Any mode other than DIFFUSE counts as unlit here.
  const bool lit = mode == LIGHTING::DIFFUSE;
  auto sprite_shader = rs.FindShader(lit ? "sprite_lit" : "sprite_unlit");
  auto palette_shader =
      rs.FindShader(lit ? "DP Shaders/Sprite Palette Lighting" : "DP Shaders/Sprite Palette");
  // A missing material or shader is skipped, so that material keeps the shader it had.
  for (auto* m : {&tile_material, &top_tile_layer, &adaptive_light_group})
    if (*m && sprite_shader) (*m)->SetShader(sprite_shader);
  if (palette_material && palette_shader) palette_material->SetShader(palette_shader);
  if (sun) {
    // Intensity and colour are written even while the sun is off; only the enabled switch depends
    // on the mode and on a non-zero intensity.
    sun->SetEnabled(lit && intensity != 0.f);
    sun->SetIntensity(intensity);
    sun->SetColor(sun_color);
  }
  eng::engine().Service<eng::LightingState>().SetAmbientLight(ambient);
  current_mode = mode;
}

void LightEngine::SetLighting(eng::Color ambient_light, eng::Color sun_color, LIGHTING mode,
                              float sun_intensity, bool save) {
  if (save) {
    _saved_ambient = ambient_light;
    _saved_sun_color = sun_color;
    _saved_mode = mode;
    _saved_intensity = sun_intensity;
  }
  _Apply(ambient_light, sun_color, mode, sun_intensity);
}

void LightEngine::DisableLightingEffects(bool disable) {
  _Apply(_saved_ambient, _saved_sun_color, disable ? LIGHTING::UNLIT : _saved_mode, _saved_intensity);
}

void LightEngine::RecycleAllLights() { eng::engine().pools().RecycleAll(light_unit_template); }

eng::Light2D* LightEngine::_Request(eng::Color light_color, float range, float intensity) {
  eng::Object* o = eng::engine().pools().Spawn(light_unit_template, {0, 0, 0});
  // A reused unit may still follow its last borrower's target, so the target is cleared and
  // processing stopped before the light is handed out.
  if (auto* unit = o->GetComponent<LightUnitLogic>()) {
    unit->SetFollowTarget(std::nullopt, 0, 0);
    unit->SetEnabled(false);
  }
  auto* l = o->GetComponent<eng::Light2D>();
  l->SetColor(light_color);
  l->SetRange(range);
  l->SetIntensity(intensity);
  return l;
}

eng::Light2D* LightEngine::RequestBulbLight(eng::Color light_color, float range, float intensity) {
  eng::Light2D* l = _Request(light_color, range, intensity);
  l->SetType(eng::LightType::Point);
  return l;
}

eng::Light2D* LightEngine::RequestSpotLight(eng::Color light_color, float range, float spot_angle,
                                            float intensity) {
  eng::Light2D* l = _Request(light_color, range, intensity);
  l->SetType(eng::LightType::Spot);
  l->SetSpotAngle(spot_angle);
  return l;
}

void LightEngine::SetTopTileLayerAlpha(float new_alpha_value, float duration, bool set_immediately) {
  if (!top_tile_layer) return;
  eng::Tweens& tw = eng::engine().tweens();
  // The running fade is cancelled first, or two tweens would write the same alpha in turn. An id
  // of 0 means no fade is recorded.
  if (_top_alpha_tween) tw.Cancel(_top_alpha_tween);
  _top_alpha_tween = 0;
  eng::Color c = top_tile_layer->color();
  if (set_immediately || duration <= 0.f) {
    c.a = new_alpha_value;
    top_tile_layer->SetColor(c);
    return;
  }
  // The callback holds its own shared pointer, so the material stays alive for as long as the
  // tween keeps the callback.
  std::shared_ptr<eng::Material> m = top_tile_layer;
  // The fade starts from the present alpha: one cut short at 0.4 goes on from 0.4 without a jump.
  // Each step rereads the colour and replaces its alpha alone.
  _top_alpha_tween = tw.Value(c.a, new_alpha_value, duration, [m](float a) {
                         eng::Color col = m->color();
                         col.a = a;
                         m->SetColor(col);
                       }).SetHolder(object());
}
