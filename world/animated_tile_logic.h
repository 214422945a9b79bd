#pragma once
// The animated tile: a pooled sprite placed by the level builder ("AT" objects) and by water and
// other room objects. Its effects (what "effect" texts start) are added with the world objects;
// here: the set-up of its picture, sorting and material.
#include <string>
#include <string_view>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/sprite_lib.h"
#include "engine/core/engine.h"
#include "engine/render/animator.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"

class AnimatedTileLogic : public eng::Component {
 public:
  int anim = -1;
  int sprite = -1;
  int item = -1;
  bool all_bright = false;
  // The effects text handed over by the level (empty: none) and whether they run.
  std::string additional_effects;
  bool effects_on = false;

  eng::SpriteRenderer* spriteRenderer() const { return GetComponent<eng::SpriteRenderer>(); }
  eng::Animator* animator() const { return GetComponent<eng::Animator>(); }

  // Detaches the tile from its parent and sets sorting, tint, alpha, rotation and scale; an
  // animation number other than -1 plays through the animator's integer "anim", else the item
  // sprite (number other than -1) or the library's tile sprite is shown. The tile's effects and its
  // component are switched off.
  void Set(int anim_number, int sprite_number, int item_number, std::string_view sort_layer_name, int order,
           eng::Color tint, float alpha, float angle, float scale_x, float scale_y, bool use_all_bright,
           float anim_speed) {
    transform().SetParent(nullptr, true);
    anim = anim_number;
    sprite = sprite_number;
    item = item_number;
    all_bright = use_all_bright;
    eng::SpriteRenderer* sr = spriteRenderer();
    eng::Animator* an = animator();
    if (sr) {
      sr->SetSortingLayerName(sort_layer_name);
      sr->SetSortingOrder(order);
      tint.a = alpha;
      sr->SetColor(tint);
      auto& rs = eng::engine().Service<eng::RenderSystem>();
      if (auto m = rs.GetMaterial(use_all_bright ? "always_bright_group" : "adaptive_light_group"))
        sr->SetSharedMaterial(m);
    }
    transform().SetLocalEulerAngles({0, 0, angle});
    transform().SetLocalScale({scale_x, scale_y, 1});
    if (an) {
      an->SetEnabled(anim_number != -1);
      an->SetSpeed(anim_speed);
    }
    if (anim_number != -1) {
      if (an) an->SetInteger(GL::anim, anim_number);
    } else if (sr && QM2::sprite_lib) {
      const SpriteLib::Sprites& pics =
          item_number != -1 ? QM2::sprite_lib->all_item_sprites : QM2::sprite_lib->q1_tiles;
      int n = item_number != -1 ? item_number : sprite_number;
      if (n >= 0 && static_cast<size_t>(n) < pics.size()) sr->SetSprite(pics[static_cast<size_t>(n)]);
    }
    additional_effects.clear();
    effects_on = false;
    SetEnabled(false);
  }

  // Switches the tile's component on and starts the effects named in the text.
  void ApplyAdditionalEffects(std::string_view effects) {
    additional_effects = std::string(effects);
    effects_on = true;
    SetEnabled(true);
  }
};
