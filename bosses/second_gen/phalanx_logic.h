#pragma once
// The phalanx, the second-generation bird-machine boss (the fight is added with the second-generation
// bosses). Here: what its projectiles read of it, registered while it is in the scene.
#include "core/projectile_services.h"
#include "engine/core/object.h"

class PhalanxLogic : public eng::Component, public IPhalanxBoss {
 public:
  eng::Transform* mouth_barrel_transform = nullptr;

  // Registers the boss with the projectiles (and the nest burst its nests use).
  void Awake() override;
  void OnDestroy() override;

  // ---- IPhalanxBoss ----
  // Live objects of the small foes' pool that are shield drones, or that are not.
  int NumVarmints(bool for_shield_drones) override;
  eng::Transform* MouthBarrelTransform() override { return mouth_barrel_transform; }
};
