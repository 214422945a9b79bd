#pragma once
// The player's interaction probe (its interactions are added with the player).
#include <string>

#include "core/save_services.h"
#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "player/vizu_stats.h"

class VizuInteracter : public eng::Component, public ISavePlayerStats {
 public:
  VizuStats stats;
  // The hero's sprite (the hero stores it when it starts); read by world objects.
  eng::SpriteRenderer* vizu_sprite = nullptr;

  // ---- checkpoint ----
  // Where the player comes back after a fall or a hazard: position, camera configuration, facing
  // text ("right", "left", "rand", "keep") and whether it stands flush on the ground.
  struct Checkpoint {
    eng::Vec3 location{};
    int camera_config = 0;
    std::string facing;
    bool flush_against_ground = false;
    bool set = false;
  };
  Checkpoint checkpoint;
  void RecordCheckpoint(eng::Vec3 location, int camera_config, const std::string& facing,
                        bool flush_against_ground) {
    checkpoint = {location, camera_config, facing, flush_against_ground, true};
  }
  // Puts the hero back at the checkpoint.
  void ReturnToCheckpoint();

  // What the confirm or grab input would use: a person, a save point, an interest point or a pipe
  // entrance (none when nothing is near).
  eng::Object* _a_interact_object = nullptr;

  // ---- ISavePlayerStats ----
  int GetHp() const override { return stats.hp; }
  int GetMaxHp() const override { return stats.max_hp; }
  // Applies an item's effects text to the player (the effect keys are added with the player).
  void Apply_TIDAL_effects(const std::string& tidal_EFFECT_string, bool display_fx) override {
    (void)tidal_EFFECT_string;
    (void)display_fx;
  }
};
