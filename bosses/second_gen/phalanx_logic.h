#pragma once
// The phalanx, the second-generation bird-machine boss (the fight is added with the second-generation
// bosses). Here: its set-up, the platform and travel points the level builder feeds it from the room's
// "P_PLAT" and "P_TRAV" objects (which stand after the boss, registered as "phalanx", in the level
// file), and what its projectiles read of it, registered while it is in the scene.
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/placed_object_services.h"
#include "core/projectile_services.h"
#include "engine/core/object.h"

class PhalanxLogic : public eng::Component, public IPhalanxData, public IPhalanxBoss {
 public:
  static constexpr int kPlatformSlots = 60;
  static constexpr int kTravelLists = 4;

  // ---- what the set-up received ----
  int set_up_count = 0;
  bool face_right = false;
  std::string instruction;
  std::string defeat_GIS;

  // ---- the boss's points ----
  std::array<eng::Vec3, kPlatformSlots> platform_data{};
  int platform_index = 0;  // the next free platform slot
  std::array<std::vector<eng::Vec3>, kTravelLists> travel_data;

  eng::Transform* mouth_barrel_transform = nullptr;

  void Initialize(bool face_right_, const std::string& instruction_, const std::string& defeat_GIS_) {
    ++set_up_count;
    face_right = face_right_;
    instruction = instruction_;
    defeat_GIS = defeat_GIS_;
  }

  // Registers the boss with the projectiles (and the nest burst its nests use).
  void Awake() override;
  void OnDestroy() override;

  // ---- IPhalanxData ----
  void FeedPlatformData(eng::Vec3 position) override {
    if (platform_index >= kPlatformSlots)
      throw std::out_of_range("The phalanx's platform table holds 60 points; the room gives a 61st 'P_PLAT'");
    platform_data[platform_index++] = position;
  }
  void FeedTravelData(eng::Vec3 position, int travel_set) override {
    travel_data[travel_set >= 0 && travel_set < 3 ? travel_set : 3].push_back(position);
  }

  // ---- IPhalanxBoss ----
  // Live objects of the small foes' pool that are shield drones, or that are not.
  int NumVarmints(bool for_shield_drones) override;
  eng::Transform* MouthBarrelTransform() override { return mouth_barrel_transform; }
};
