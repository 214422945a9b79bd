// The robots' and the kobold's templates: the foe frame's root and children, the borg's and the
// wrecker's second hitboxes with the places and sizes of their blades, the zombot's palette swap.
#include <memory>
#include <vector>

#include "core/gl.h"
#include "effects/dp_sprite_palette.h"
#include "effects/palette/dp_palette_combiner.h"
#include "engine/physics/collider2d.h"
#include "foes/frame/foe_template.h"
#include "foes/machines/borg_logic.h"
#include "foes/machines/kobold_logic.h"
#include "foes/machines/machine_foes.h"
#include "foes/machines/wrecker_logic.h"
#include "foes/machines/zombot_logic.h"
#include "physics_combat/hitbox.h"

namespace {

// A blade child: a trigger box on the hitbox layer, an enemy's, of that size at that local place.
void Blade(eng::Engine& e, eng::Object* root, const std::string& name, eng::Vec2 size, eng::Vec2 at) {
  eng::Transform* t = root->transform().Find(name);
  eng::Object* hit = t ? t->object() : nullptr;
  if (!hit) {
    hit = e.CreateObject(name, &root->transform());
    hit->SetLayer(GL::num_layer_HITBOX);
    hit->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
    hit->AddComponent<Hitbox>()->team_orientation = Hitbox::TEAM_ORIENTATION::ENEMY;
  }
  hit->GetComponent<eng::BoxCollider2D>()->SetSize(size);
  hit->transform().SetLocalPosition({at.x, at.y, 0});
}

// A placeholder palette until the art comes: `columns` palettes of `rows` colours, each a ramp from
// dark to the palette's colour.
std::shared_ptr<eng::Texture2D> RampPalette(int rows, const std::vector<eng::Color>& columns) {
  auto tex = std::make_shared<eng::Texture2D>(static_cast<int>(columns.size()), rows);
  for (int x = 0; x < static_cast<int>(columns.size()); ++x)
    for (int y = 0; y < rows; ++y) {
      const float k = 0.35f + 0.65f * static_cast<float>(y) / static_cast<float>(rows - 1);
      const eng::Color& c = columns[static_cast<size_t>(x)];
      tex->SetPixel(x, y, {c.r * k, c.g * k, c.b * k, 1.f});
    }
  tex->SetFilterMode(eng::FilterMode::Point);
  tex->Apply();
  return tex;
}

FoeTemplateShape Shape(const char* clips, float w, float h) {
  return {.clips = clips, .hitbox_is_box = true, .mover = true, .body_width = w, .body_height = h};
}

}  // namespace

void RegisterRobotTemplates(eng::Engine& e) {
  // The borg: the vertical slice ("Hitbox") and the horizontal slash ("Hitbox2").
  RegisterFoeTemplate<BorgLogic>(e, BorgLogic::kTemplate, Shape("borg", 1, 2.25f),
                                 [](eng::Engine& en, eng::Object* o) {
                                   Blade(en, o, "Hitbox", {2, 2.5f}, {1, 0.25f});
                                   Blade(en, o, "Hitbox2", {2.5f, 1.25f}, {1.25f, -0.25f});
                                 });
  RegisterFoeTemplate<ZombotLogic>(
      e, ZombotLogic::kTemplate, Shape("zombot", 1, 2.125f), [](eng::Engine&, eng::Object* o) {
        eng::Transform* t = o->transform().Find("AnimObject");
        if (!t) return;
        t->object()->AddComponent<DPSpritePalette>();
        // Its frame's colours crossed with its plating's, whole (0) or
        // broken (1): the zombot picks 1 once it is broken.
        auto* colours = t->object()->AddComponent<DPPaletteCombiner>();
        colours->paletteTexture1 = RampPalette(12, {{0.62f, 0.66f, 0.72f, 1}});
        colours->paletteTexture2 = RampPalette(8, {{0.45f, 0.78f, 0.52f, 1}, {0.74f, 0.4f, 0.26f, 1}});
        colours->UpdateTextures();
      });
  // The wrecker's art faces left: its blades lie at negative local x. The slap ("Hitbox") and the
  // crash along the floor ("Hitbox2").
  RegisterFoeTemplate<WreckerLogic>(e, WreckerLogic::kTemplate, Shape("wrecker", 1.875f, 2.875f),
                                    [](eng::Engine& en, eng::Object* o) {
                                      Blade(en, o, "Hitbox", {2.5f, 2}, {-1.75f, -0.25f});
                                      Blade(en, o, "Hitbox2", {4, 1}, {0, -1.5f});
                                    });
  RegisterFoeTemplate<KoboldLogic>(e, KoboldLogic::kTemplate, Shape("kobold", 0.75f, 2));
}
