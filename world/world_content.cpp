#include "world/world_content.h"

#include "engine/physics/collider2d.h"
#include "world/funnel_start.h"

namespace world {

void RegisterWorldContent(eng::Engine& e) {
  eng::Templates& t = e.templates();
  if (!t.Has("Door")) {
    t.Register("Door", [](eng::Engine& en) {
      eng::Object* o = en.CreateObject("Door");
      o->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
      o->AddComponent<FunnelStart>();
      return o;
    });
  }
}

}  // namespace world
