#pragma once
// The scene's shared store of sprite arrays, placed once in the main scene; every array is filled
// by the scene data and read through QM2::sprite_lib by the numbers callers are given.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/texture.h"

class SaveCircleLogic;

class SpriteLib : public eng::Component {
 public:
  using Sprites = std::vector<std::shared_ptr<const eng::Sprite>>;

  SaveCircleLogic* save_circle = nullptr;  // the scene's save-point circle
  Sprites all_item_sprites;                // item and tool pictures
  Sprites carcass_sprites;
  Sprites custom_particles;
  Sprites door_sprites;
  Sprites hud_sprites;
  Sprites liftable_sprites;
  Sprites projectile_sprites;
  Sprites puzzle_sprites;
  Sprites q1_tiles;           // first-generation tile pictures
  Sprites mobile_additional;  // extra pictures of the touch version

  // Stores itself in QM2::sprite_lib (the hub keeps the last one created).
  void Awake() override;
};
