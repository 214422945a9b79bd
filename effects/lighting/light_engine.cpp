// The scene lighting service: initialisation, the lighting modes and the saved room setting, the
// top tile layer's alpha, the sun tweens and the light-unit pool.
#include "effects/light_engine.h"

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/juice/level_links.h"
#include "effects/juice_engine.h"
#include "effects/light_unit_logic.h"
#include "engine/core/engine.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/render_system.h"

void LightEngine::Awake() {
  _Initialize();
  SetEnabled(false);
}

void LightEngine::_Initialize() {
  // SetLighting can get here before Awake does. The later call then returns at once, so there is
  // one sun and one registration.
  if (initialized) return;
  initialized = true;
  QM2::Register(this);
  eng::Engine& e = eng::engine();
  auto& rs = e.Service<eng::RenderSystem>();
  tile_atlas_material = rs.GetMaterial("tile_atlas_material");
  adaptive_light_group = rs.GetMaterial("adaptive_light_group");
  always_bright_group = rs.GetMaterial("always_bright_group");
  top_tile_layer = rs.GetMaterial("top_tile_layer");
  palette_swap_adaptive_group = rs.GetMaterial("palette_swap_adaptive_group");
  palette_swap_always_bright = rs.GetMaterial("palette_swap_always_bright");

  // Tiles and sprites share the same two shaders under separate names, so either pair can be
  // changed alone.
  _shader_tile_unlit = _shader_unlit = rs.FindShader("sprite_unlit");
  _shader_tile_diffuse = _shader_diffuse = rs.FindShader("sprite_lit");
  _shader_palette_unlit = rs.FindShader("DP Shaders/Sprite Palette");
  _shader_palette_diffuse = rs.FindShader("DP Shaders/Sprite Palette Lighting");

  sun = e.CreateObject("Sun");
  sun->transform().SetEulerAngles({45, 0, 0});
  sun_light = sun->AddComponent<eng::Light2D>();
  sun_light->SetType(eng::LightType::Directional);
  // The sun stays dark until SetLighting asks for DIFFUSE with a non-zero intensity.
  sun_light->SetIntensity(0);
  sun_light->SetEnabled(false);
  sun_light->SetCullingMask(GL::mask_LIT_OBJECT);

  // Registering is skipped when the template name is already taken. The unit's logic starts
  // disabled, so a plain light runs no routines until a behaviour, colour routine or follow target
  // enables it.
  if (!e.templates().Has(light_unit_template)) {
    e.templates().Register(light_unit_template, [](eng::Engine& en) {
      eng::Object* o = en.CreateObject(light_unit_template);
      o->AddComponent<eng::Light2D>();
      o->AddComponent<LightUnitLogic>()->SetEnabled(false);
      return o;
    });
  }
  e.pools().CreatePool(light_unit_template, 0);  // units are made on demand
}

void LightEngine::SetLighting(eng::Color ambient_light_val, eng::Color light_color, LIGHTING desired_light,
                              float sun_intensity, bool save_setting) {
  // Saving comes before the set-up below, which leaves the saved fields alone, so a first call
  // keeps its values.
  if (save_setting) {
    _saved_ambient_light_val = ambient_light_val;
    _saved_light_color = light_color;
    _saved_desired_light = desired_light;
    _saved_sun_intensity = sun_intensity;
  }
  // sun_light is null until _Initialize has run, and the code below uses it without a check.
  if (!initialized) _Initialize();
  // A material or shader that was not found is passed over, and the others still switch.
  auto put = [](const std::shared_ptr<eng::Material>& m, const std::shared_ptr<eng::Shader>& s) {
    if (m && s) m->SetShader(s);
  };
  if (desired_light == LIGHTING::UNLIT) {
    put(tile_atlas_material, _shader_tile_unlit);
    put(top_tile_layer, _shader_tile_unlit);
    put(adaptive_light_group, _shader_unlit);
    put(palette_swap_adaptive_group, _shader_palette_unlit);
    sun_light->SetEnabled(false);
    current_mode = desired_light;
  } else if (desired_light == LIGHTING::DIFFUSE) {
    put(tile_atlas_material, _shader_tile_diffuse);
    put(top_tile_layer, _shader_tile_diffuse);
    put(adaptive_light_group, _shader_diffuse);
    put(palette_swap_adaptive_group, _shader_palette_diffuse);
    // At zero the light is switched off but keeps its last intensity. After DIFFUSE at 0.8 and
    // then DIFFUSE at 0, intensity() still gives 0.8, and a later TweenSunIntensity starts from
    // there.
    if (sun_intensity == 0.f) {
      sun_light->SetEnabled(false);
    } else {
      sun_light->SetEnabled(true);
      sun_light->SetIntensity(sun_intensity);
    }
    // The mode is recorded inside the two branches, so an unknown value leaves both the shaders
    // and current_mode as they were.
    current_mode = desired_light;
  }
  sun_light->SetColor(light_color);
  eng::engine().Service<eng::LightingState>().SetAmbientLight(ambient_light_val);
}

void LightEngine::DisableLightingEffects(bool enabled) {
  // The last argument has to be false. Saving here would overwrite the room's mode with UNLIT, and
  // switching the effects back on could no longer restore DIFFUSE.
  SetLighting(_saved_ambient_light_val, _saved_light_color, enabled ? LIGHTING::UNLIT : _saved_desired_light,
              _saved_sun_intensity, false);
}

void LightEngine::SetTopTileLayerAlpha(float new_alpha_value, float duration, bool set_immediately) {
  // The colour is set to white as well as the alpha, so a tint on the top tiles does not survive
  // either path.
  const eng::Color goal{1, 1, 1, new_alpha_value};
  if (set_immediately) {
    if (top_tile_layer) top_tile_layer->SetColor(goal);
    return;
  }
  // Without a juicer the fade is dropped and the alpha stays as it is. The duration matters on
  // this path alone.
  if (QM2::juicer) QM2::juicer->GetNewJSL()->SetAlphaTilesTween(goal, duration);
}

void LightEngine::TweenSunColor(eng::Color new_color, float duration, eng::Ease easing) {
  // The start colour is read once, now. The tween itself runs from 0 to 1, so the easing shapes
  // the fraction and the colour channels move together.
  _from_sun_color = sun_light->color();
  _to_sun_color = new_color;
  eng::engine()
      .tweens()
      .Value(0.f, 1.f, duration, [this](float t) { __SunColorTween(t); })
      .SetEase(easing)
      .SetHolder(effects::LevelBuilderObject());
}

void LightEngine::TweenSunIntensity(float desired_intensity, float duration, eng::Ease easing) {
  _from_sun_val = sun_light->intensity();
  _to_sun_val = desired_intensity;
  eng::engine()
      .tweens()
      .Value(0.f, 1.f, duration, [this](float t) { __SunIntensityTween(t); })
      .SetEase(easing)
      .SetHolder(effects::LevelBuilderObject());
}

void LightEngine::__SunColorTween(float t) {
  sun_light->SetColor(eng::Color::Lerp(_from_sun_color, _to_sun_color, t));
}

// Going from 0.2 to 1.0, an eased t of 0.25 gives 0.4.
void LightEngine::__SunIntensityTween(float t) {
  sun_light->SetIntensity(eng::mathf::Lerp(_from_sun_val, _to_sun_val, t));
}

eng::Light2D* LightEngine::_Request(eng::Color light_color, float range, float intensity) {
  eng::Object* o = eng::engine().pools().Spawn(light_unit_template, {0, 0, 0});
  // Passing no name clears a target left by the last borrower and does not enable the unit. The
  // light is spawned at the origin, and its type is left to the two callers.
  if (auto* unit = o->GetComponent<LightUnitLogic>()) unit->SetFollowTarget(std::nullopt, 0, 0);
  auto* l = o->GetComponent<eng::Light2D>();
  l->SetRange(range);
  l->SetIntensity(intensity);
  l->SetColor(light_color);
  return l;
}

eng::Light2D* LightEngine::RequestBulbLight(eng::Color light_color, float range, float intensity) {
  eng::Light2D* l = _Request(light_color, range, intensity);
  // The type is set on each request because a reused unit may have been a spot light before.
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

// Light pointers handed out earlier must not be used after this: the next request may lend the
// same unit to another caller.
void LightEngine::RecycleAllLights() { eng::engine().pools().RecycleAll(light_unit_template); }
