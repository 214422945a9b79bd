#pragma once
// AnimatedTileLogic: the game's general-purpose decorative sprite. One pooled template serves tiles
// placed in level files ("AT" objects), the graphics of attackable objects and water, menu and
// credit pictures. A tile shows an animation (its animator's integer "anim") or a static sprite of
// the sprite library, with a sorting, tint, alpha, rotation, scale and the lit or all-bright
// material; on top of that it may run one periodic effect on the fixed step (a pulsing alpha or
// colour, a spin, a rocking rotation or a vertical float). Its clips raise numbered sprite events
// (sounds, particles, notes, room scripts and two scripted beam attacks).
//
// The level builder makes the tiles, so the class lives with it; the sprite events reach the world
// objects (beams, notes, room scripts) and live in world/decor/animated_tile_events.cpp, which the
// world objects' registration installs as the tile's event handler.
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/sprite_lib.h"
#include "effects/light_engine.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/render/animator.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"

class AnimatedTileLogic : public eng::Component, public eng::IAnimationEventReceiver {
 public:
  static constexpr const char* kClips = "animated_tile";
  static constexpr const char* kClipsFile = "Anim/animated_tile.json";
  static constexpr const char* kUnknownEffect =
      "Unrecognized 'effect' requested of AnimatedTileLogic! Culprit: ";

  // ---- fields, in order ----
  eng::SpriteRenderer* sprite = nullptr;  // the drawn sprite (the template's renderer)
  eng::Animator* anim = nullptr;          // driven by its integer parameter "anim" (GL::anim)
  eng::Transform* _transform = nullptr;
  bool _USE_FLOAT_EFFECT = false;
  bool _USE_ROTATE_EFFECT = false;
  bool _USE_COLOR_SINE_TWEEN = false;
  bool _USE_ROTATE_SINE_EFFECT = false;
  // Phase of the sine effects in [0, 2] (one cycle is 2 units); the spin's degrees per fixed step.
  float _effect_timer = 0;
  float _time_scale = 1;  // phase units a second: 2 / period
  eng::Color _color1{1, 1, 1, 1};
  eng::Color _color2{1, 1, 1, 1};
  float _low_distance = 0;   // rocking angle (degrees) or float height (world y), low end
  float _high_distance = 0;  // the same, high end
  // The last effect text handed over (kept for scripts and the debug view).
  std::string additional_effects;

  eng::SpriteRenderer* spriteRenderer() const {
    return sprite ? sprite : GetComponent<eng::SpriteRenderer>();
  }
  eng::Animator* animator() const { return anim ? anim : GetComponent<eng::Animator>(); }

  void Awake() override {
    _transform = &transform();
    if (!sprite) sprite = GetComponent<eng::SpriteRenderer>();
    if (!anim) anim = GetComponent<eng::Animator>();
    // The tile's clips, by the "anim" numbers callers give (engine data; absent in bare test scenes).
    if (anim && !anim->controller() && eng::engine().resources().Exists(kClipsFile))
      anim->SetController(kClips);
  }

  // ---- set-up ----
  // Detaches the tile and fully reconfigures it: sorting, the RGB of the colour with the given
  // alpha, world rotation (0, 0, angle), local scale, the graphic (an animation id other than -1
  // wins; else a loot id other than -1 shows that item picture, else the tile sprite), the lit or
  // all-bright material and the animator's speed (also while it is off). The renderer is switched
  // off and on; every effect is cleared and the component disabled. An id outside its table is
  // the caller's data error and shows nothing new.
  void Set(int graphic_anim_id, int graphic_sprite_id, int graphic_loot_id, std::string_view sort_layer,
           int order, eng::Color new_sprite_color, float sprite_alpha, float angle, float scale_x,
           float scale_y, bool use_all_bright, float anim_speed) {
    if (!_transform) Awake();
    _transform->SetParent(nullptr, true);
    eng::SpriteRenderer* sr = spriteRenderer();
    eng::Animator* an = animator();
    if (sr) {
      sr->SetSortingLayerName(sort_layer);
      sr->SetSortingOrder(order);
      if (sr->color() != new_sprite_color) sr->SetColor(new_sprite_color);
      const eng::Color c = sr->color();
      if (c.a != sprite_alpha) sr->SetColor({c.r, c.g, c.b, sprite_alpha});
    }
    _transform->SetEulerAngles({0, 0, angle});
    _transform->SetLocalScale({scale_x, scale_y, 1});
    if (graphic_anim_id != -1) {
      if (an) {
        an->SetEnabled(true);
        an->SetInteger(GL::anim, graphic_anim_id);
      }
    } else {
      if (an) an->SetEnabled(false);
      if (sr && QM2::sprite_lib) {
        const bool loot = graphic_loot_id != -1;
        const SpriteLib::Sprites& pics = loot ? QM2::sprite_lib->all_item_sprites : QM2::sprite_lib->q1_tiles;
        const int n = loot ? graphic_loot_id : graphic_sprite_id;
        if (n >= 0 && static_cast<size_t>(n) < pics.size()) sr->SetSprite(pics[static_cast<size_t>(n)]);
      }
    }
    if (sr) {
      if (auto m = _Material(use_all_bright)) sr->SetSharedMaterial(m);
    }
    if (an) an->SetSpeed(anim_speed);
    if (sr) {
      sr->SetEnabled(false);
      sr->SetEnabled(true);
    }
    _USE_FLOAT_EFFECT = _USE_ROTATE_EFFECT = _USE_COLOR_SINE_TWEEN = _USE_ROTATE_SINE_EFFECT = false;
    additional_effects.clear();
    SetEnabled(false);
  }

  // The default configuration: Set(-1, 0, -1, "bg_tiles", 10, white, 1, 0, 1, 1, lit, 1).
  void Reset() { Set(-1, 0, -1, "bg_tiles", 10, eng::Color::White(), 1.f, 0.f, 1.f, 1.f, false, 1.f); }

  // ---- effects ----
  // Enables the component and starts the effect of the text "name,arg,...", split at "," with
  // nothing trimmed:
  //   alpha_sine,a1,a2,period[,start]   colour_sine,c1,c2,period[,start]   rotate,degrees_per_step
  //   rotate_sine,low,high,period[,start]   float,low,high,period[,start]
  // The period (seconds, above 0) sets the phase rate 2 / period; start is the initial phase (0
  // the midpoint, 0.5 the high end, 1.5 the low end). Another name throws kUnknownEffect + name;
  // too few fields throw std::out_of_range, a bad number the number parser's error, a period of 0
  // or less std::invalid_argument; flags set before the failure stay set. Effects share the phase,
  // rate and distances: a second call without Set overwrites them and sets a second flag.
  void ApplyAdditionalEffects(std::string_view new_effects) {
    SetEnabled(true);
    additional_effects = std::string(new_effects);
    const std::vector<std::string> f = _Split(new_effects);
    const std::string& name = f[0];
    auto num = [&](size_t i) { return eng::ParseFloat(_Field(f, i, new_effects)); };
    auto period_and_start = [&] {
      const float period = num(3);
      if (!(period > 0.f))
        throw std::invalid_argument("The period of an AnimatedTileLogic 'effect' must be above 0. Culprit: " +
                                    std::string(new_effects));
      _time_scale = 2.f / period;
      _effect_timer = f.size() > 4 ? num(4) : 0.f;
    };
    if (name == "alpha_sine") {
      _USE_COLOR_SINE_TWEEN = true;
      const eng::Color c = sprite ? sprite->color() : eng::Color::White();
      _color1 = {c.r, c.g, c.b, num(1)};
      _color2 = {c.r, c.g, c.b, num(2)};
      period_and_start();
    } else if (name == "color_sine") {
      _USE_COLOR_SINE_TWEEN = true;
      _effect_timer = 0;
      _color1 = QM2::GIS_ParseColor(_Field(f, 1, new_effects));
      _color2 = QM2::GIS_ParseColor(_Field(f, 2, new_effects));
      period_and_start();
    } else if (name == "rotate") {
      _USE_ROTATE_EFFECT = true;
      _effect_timer = num(1);
    } else if (name == "rotate_sine") {
      _USE_ROTATE_SINE_EFFECT = true;
      _low_distance = num(1);
      _high_distance = num(2);
      period_and_start();
    } else if (name == "float") {
      _USE_FLOAT_EFFECT = true;
      const float y0 = transform().position().y;
      _low_distance = y0 + num(1);
      _high_distance = y0 + num(2);
      period_and_start();
    } else {
      throw std::invalid_argument(kUnknownEffect + name);
    }
  }

  // One effect a fixed step, by precedence: colour, spin, rocking, float.
  void FixedUpdate() override {
    if (_USE_ROTATE_EFFECT && !_USE_COLOR_SINE_TWEEN) {
      const eng::Vec3 e = transform().localEulerAngles();
      transform().SetLocalEulerAngles({0, 0, e.z + _effect_timer});
      return;
    }
    if (!_USE_COLOR_SINE_TWEEN && !_USE_ROTATE_SINE_EFFECT && !_USE_FLOAT_EFFECT) return;
    _effect_timer += _time_scale * eng::engine().time().fixedDeltaTime;
    if (_effect_timer > 2.f) _effect_timer -= 2.f;
    const float s = (std::sin(std::numbers::pi_v<float> * _effect_timer) + 1.f) / 2.f;
    if (_USE_COLOR_SINE_TWEEN) {
      if (sprite) sprite->SetColor(eng::Color::Lerp(_color1, _color2, s));
    } else if (_USE_ROTATE_SINE_EFFECT) {
      transform().SetLocalEulerAngles({0, 0, eng::mathf::Lerp(_low_distance, _high_distance, s)});
    } else {
      transform().SetPosition(
          {transform().position().x, eng::mathf::Lerp(_low_distance, _high_distance, s), 0});
    }
  }

  // ---- sprite events (world/decor/animated_tile_events.cpp) ----
  // The clips call "SpriteEvent" with a number; the world objects' registration sets the handler
  // (world::AnimatedTileSpriteEvent). Without it an event does nothing.
  static inline void (*sprite_event_handler)(AnimatedTileLogic& tile, int event_id) = nullptr;
  void OnAnimationEvent(const eng::AnimationEvent& e) override {
    if (e.functionName == "SpriteEvent") SpriteEvent(e.intParameter);
  }
  // Raised by the tile's clips: 0 a golden lingering particle; 1 and 2 gate sounds; 11 to 15 the
  // notes N, D, L, U, R with a wobble; 570 a cymbal; 777 a mirrored wobble; 1539 and 1540 entries 2
  // and 3 of the room's script pack; 8343 the beam volley; 83432 a kobold beam. Other ids nothing.
  void SpriteEvent(int event_id) {
    if (sprite_event_handler) sprite_event_handler(*this, event_id);
  }

 private:
  std::shared_ptr<eng::Material> _Material(bool all_bright) const {
    if (QM2::light_eng)
      return all_bright ? QM2::light_eng->always_bright_group : QM2::light_eng->adaptive_light_group;
    return eng::engine().Service<eng::RenderSystem>().GetMaterial(all_bright ? "always_bright_group"
                                                                             : "adaptive_light_group");
  }
  static std::vector<std::string> _Split(std::string_view text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
      const size_t at = text.find(',', start);
      parts.emplace_back(
          text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
      if (at == std::string_view::npos) return parts;
      start = at + 1;
    }
  }
  static const std::string& _Field(const std::vector<std::string>& f, size_t i, std::string_view text) {
    if (i >= f.size())
      throw std::out_of_range("The AnimatedTileLogic 'effect' '" + f[0] +
                              "' needs more fields. Culprit: " + std::string(text));
    return f[i];
  }
};
