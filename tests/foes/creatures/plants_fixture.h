#pragma once
// Rooms for the man-eater plant, its tentacles and the creep hazards: the ground foes' room (a floor
// along row 12, walls at both ends), a plant placed as level data places it, and stand-ins for the
// things a plant catches: a foe body on a layer of choice that records the named events it hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/i_message_interface.h"
#include "core/persistence_services.h"
#include "engine/core/engine.h"
#include "foes/creatures/man_eater_logic.h"
#include "foes/creatures/tentacle_logic.h"
#include "tests/foes/creatures/ground_foes_fixture.h"

namespace plantstest {

using groundfoes::RowTop;

// A stand-in foe: a trigger box on its layer that records the named events it is sent and, like a
// creature foe, leaves when told "devoured".
class EventRecorder : public eng::Component, public IMessageInterface {
 public:
  std::vector<std::string> heard;
  void InformEvent(int) override {}
  void InformStringEvent(const std::string& event_msg) override {
    heard.push_back(event_msg);
    if (event_msg == "devoured") gameObject()->SetActive(false);
  }
};

class PlantTest : public groundfoes::GroundFoeTest {
 protected:
  // A plant of the settings ("initial_behavior=mutant", ...) standing on the floor at column 20.
  ManEaterLogic* OpenPlant(const std::string& settings, const std::string& extra_objects = "") {
    const std::string s = "type=q1_maneater" + (settings.empty() ? "" : ";" + settings);
    EXPECT_TRUE(OpenRoom("plants", groundfoes::Foe(s, 20, 11) + extra_objects, "", "", "profile=SAND"))
        << AllErrors();
    ManEaterLogic* plant = groundfoes::Only<ManEaterLogic>();
    if (plant) SendPlayerAway();
    // Enough hearts that the spit and the whips never end the game.
    if (QM2::services.player_vitals) {
      QM2::services.player_vitals->SetMaxHp(400);
      QM2::services.player_vitals->SetHp(400);
    }
    return plant;
  }
  // A foe stand-in on the layer, at the point.
  EventRecorder* StandIn(int layer, eng::Vec3 at) {
    eng::Object* o = E().CreateObject("stand-in foe");
    o->SetLayer(layer);
    auto* box = o->AddComponent<eng::BoxCollider2D>();
    box->SetSize({0.5f, 0.5f});
    box->SetIsTrigger(true);
    o->transform().SetPosition(at);
    return o->AddComponent<EventRecorder>();
  }
  // A tentacle spawned as the plant spawns it, at the point (it drops onto the ground below).
  TentacleLogic* SpawnTentacle(eng::Vec3 at, bool mutant = false) {
    eng::Object* o =
        QM2::services.level_builder->CreateObjectAtRuntime(LevelBuildLogic_RUNTIME_OBJ::Q1_TENTACLE, at);
    auto* t = o ? o->GetComponent<TentacleLogic>() : nullptr;
    if (t) t->SetTentacle(TentacleLogic::TENTACLE_TYPE::Q1_MANEATERS, mutant);
    return t;
  }
  static int LiveTentacles() {
    return eng::engine().pools().HasPool(TentacleLogic::kTemplate)
               ? eng::engine().pools().CountLive(TentacleLogic::kTemplate)
               : 0;
  }
  static Hurtbox_AttackResult Struck(int damage) {
    Hurtbox_AttackResult r;
    r.atk_status = Hitbox_ATK_STATUS::HURT_RECEIVED;
    r.atk_effect1 = Hitbox_ATK_EFFECT::PHYSICAL;
    r.collided_layer_mask = GL::mask_HITBOX;
    r.final_damage_transferred = damage;
    return r;
  }
};

}  // namespace plantstest
