// Templates of the world objects' fixed pools.
#include "world/placed_world_content.h"

#include "core/gl.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/hurtbox.h"
#include "world/ai_zone.h"
#include "world/aonc_logic.h"
#include "world/objects/water_circle_logic.h"
#include "world/pipe_node_logic.h"
#include "world/water_logic.h"

namespace {

void Register(eng::Templates& t, const std::string& name, std::function<void(eng::Object&)> fill) {
  if (t.Has(name)) return;
  t.Register(name, [name, fill](eng::Engine& en) {
    eng::Object* o = en.CreateObject(name);
    fill(*o);
    return o;
  });
}

}  // namespace

void RegisterPlacedWorldObjects(eng::Engine& e) {
  eng::Templates& t = e.templates();
  Register(t, "Water", [](eng::Object& o) {
    o.AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
    o.AddComponent<WaterLogic>();
  });
  // A splash ring: its picture (small or big ring by the animator's "anim") on a child.
  Register(t, "WaterCircle", [](eng::Object& o) {
    eng::Object* picture = eng::engine().CreateObject("Ring", &o.transform());
    picture->AddComponent<eng::SpriteRenderer>();
    auto* clips = picture->AddComponent<eng::Animator>();
    if (eng::engine().resources().Exists("Anim/water_ring.json")) clips->SetController("water_ring");
    o.AddComponent<WaterCircleLogic>();
  });
  // A transit node: its trigger on the interactive layer, the elevator or gate graphic a child.
  Register(t, PipeNodeLogic::kTemplate, [](eng::Object& o) {
    o.SetLayer(GL::num_layer_INTERACTIVE);
    o.AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
    eng::Object* graphic = eng::engine().CreateObject("Graphic", &o.transform());
    graphic->AddComponent<eng::SpriteRenderer>()->SetSortingLayerName("game_objects");
    graphic->AddComponent<eng::Animator>()->SetController("pipe_node");
    o.AddComponent<PipeNodeLogic>();
  });
  // An attackable object: its hurtbox on a child (the graphic is a pooled tile parented later).
  Register(t, "AONC", [](eng::Object& o) {
    eng::Object* hurt = eng::engine().CreateObject("Hurtbox", &o.transform());
    hurt->SetLayer(GL::num_layer_HURTBOX);
    hurt->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
    auto* hurtbox = hurt->AddComponent<Hurtbox>();
    hurtbox->team_orientation = Hitbox_TEAM_ORIENTATION::NEUTRAL;
    o.AddComponent<AONCLogic>();
    hurtbox->SetLogicHolder(&o.transform());
  });
  Register(t, "AIZone", [](eng::Object& o) {
    o.AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
    o.AddComponent<AIZone>();
  });
  // A ladder is its outline: one polygon path set by the level builder.
  Register(t, "Ladder", [](eng::Object& o) {
    o.SetLayer(GL::num_layer_LADDER);
    o.AddComponent<eng::PolygonCollider2D>()->SetIsTrigger(true);
  });
}
