#pragma once
// The player's interaction probe (its interactions are added with the player).
#include <string>

#include "core/save_services.h"
#include "engine/core/object.h"

// The player's live statistics.
struct VizuStats {
  int hp = 0;
  int max_hp = 0;
  float stamina = 0;
  float max_stamina = 0;
  float lift_power = 0;
};

class VizuInteracter : public eng::Component, public ISavePlayerStats {
 public:
  VizuStats stats;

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

  // ---- ISavePlayerStats ----
  int GetHp() const override { return stats.hp; }
  int GetMaxHp() const override { return stats.max_hp; }
  // Applies an item's effects text to the player (the effect keys are added with the player).
  void Apply_TIDAL_effects(const std::string& tidal_EFFECT_string, bool display_fx) override {
    (void)tidal_EFFECT_string;
    (void)display_fx;
  }
};
