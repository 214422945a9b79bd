#pragma once
// The player's interaction probe as the player brings it: a kinematic trigger box on the
// "Interacter" layer, a child of the player, so the rooms' doors and triggers see the player.
#include "core/gl.h"
#include "core/qm2.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "player/vizu_interacter.h"

namespace qmtest {

inline void EquipPlayerProbe() {
  eng::Object* probe = QM2::vizu_interacter->object();
  probe->SetLayer(GL::num_layer_INTERACTER);
  probe->AddComponent<eng::Rigidbody2D>()->SetBodyType(eng::RigidbodyType2D::Kinematic);
  auto* box = probe->AddComponent<eng::BoxCollider2D>();
  box->SetSize({0.8f, 1.6f});
  box->SetIsTrigger(true);
}

}  // namespace qmtest
