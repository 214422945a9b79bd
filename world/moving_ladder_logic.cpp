// MovingLadderLogic: a ladder that shuttles back and forth with its rider.
#include "world/moving_ladder_logic.h"

#include <optional>
#include <string>

#include "core/gl.h"
#include "core/settings_text.h"
#include "engine/core/engine.h"
#include "engine/formats/xml_reader.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "level/level_build_logic.h"
#include "level/level_services.h"
#include "level/placed_kind_table.h"

// Shuttles a ladder and its rider by the same velocity step on every fixed update, and builds such
// ladders from level entries. The kind table calls PlaceMovingLadder, which loads the template,
// spawns a pooled instance and overwrites the speeds, step count and rider that this method works
// on. Starting from a count of 0, the first 100 calls move one way; the 101st resets the count and
// flips both speeds before it moves. The reversing step counts toward the new run, so later runs
// are 101 steps long.
void MovingLadderLogic::FixedUpdate() {
  if (++wait_frames > 100) {
    wait_frames = 0;
    vx = -vx;
    vy = -vy;
  }
  const float dt = eng::time().deltaTime;
  const eng::Vec3 step{vx * dt, vy * dt, 0.f};
  transform().TranslateWorld(step);
  if (_attached_entity) _attached_entity->TranslateWorld(step);
}

void RegisterMovingLadderTemplate(eng::Engine& e) {
  eng::Templates& t = e.templates();
  // A second call leaves the registered template as it is, so registration may be repeated.
  if (t.Has(MovingLadderLogic::kTemplate)) return;
  t.Register(MovingLadderLogic::kTemplate, [](eng::Engine& en) {
    eng::Object* o = en.CreateObject(MovingLadderLogic::kTemplate);
    o->SetLayer(GL::num_layer_LADDER);
    // The box gets no size here; each placed ladder sets its own from the level rectangle.
    o->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
    // The rails and rungs behind the hero who climbs them.
    auto* picture = en.CreateObject("Graphic", &o->transform())->AddComponent<eng::SpriteRenderer>();
    // PlaceMovingLadder finds this child by the name "Graphic" and gives it a sprite; a different
    // name here would leave the ladder without a picture.
    picture->SetSortingLayerName("game_objects");
    picture->SetSortingOrder(30);
    o->AddComponent<MovingLadderLogic>();
    return o;
  });
}

namespace {

constexpr std::string_view kKind = "moving_ladder";

void PlaceMovingLadder(LevelBuildLogic& builder, eng::XmlReader& reader) {
  const std::optional<std::string> width = reader.GetAttribute("width"),
                                   height = reader.GetAttribute("height");
  // Both attributes are checked before they are dereferenced below, and the error gives the
  // object's x and y so that it can be found in the level.
  if (!width || !height)
    throw LevelDataError(
        "A 'moving_ladder' object needs a width and a height (its climbing area). Culprit: " +
        reader.Attribute("x") + "," + reader.Attribute("y"));
  const eng::Vec2 size{eng::ParseFloat(*width) / LevelBuildLogic::_TILE_LENGTH,
                       eng::ParseFloat(*height) / LevelBuildLogic::_TILE_LENGTH};
  // Written as a negated "above 0" so that a NaN size is refused along with zero and negative
  // ones.
  if (!(size.x > 0) || !(size.y > 0))
    throw LevelDataError("A 'moving_ladder' object needs a width and a height above 0. Culprit: " + *width +
                         "x" + *height);
  const eng::Vec3 position = LevelBuildLogic::_GetTransformPosition(reader, 0.f);
  // Each speed keeps its default unless it is set, so "vy=2" alone gives a ladder that moves
  // diagonally at 4 and 2.
  float vx = 4.f, vy = 0.f;
  std::string name;
  if (const std::optional<std::string> type = reader.GetAttribute("type")) {
    for (const qm::Setting& s : qm::SplitSettings(*type)) {
      if (s.key.empty())
        continue;  // an empty entry ("vx=3;")
      else if (s.key == "vx")
        vx = s.Number(kKind);
      else if (s.key == "vy")
        vy = s.Number(kKind);
      else if (s.key == "name")
        name = s.Value(kKind);
      else
        throw LevelDataError("Unrecognized property requested of 'moving_ladder' object. Culprit: " + s.key);
    }
  }
  // The template has to be loaded before the pool is asked to spawn from it.
  builder._LoadTemplate(MovingLadderLogic::kTemplate,
                        LevelBuildLogic::_GetInitialPoolAmount(MovingLadderLogic::kTemplate));
  eng::Object* o = eng::engine().pools().Spawn(MovingLadderLogic::kTemplate, position);
  o->transform().SetEulerAngles({0, 0, 0});
  o->GetComponent<eng::BoxCollider2D>()->SetSize(size);
  if (eng::Transform* graphic = o->transform().Find("Graphic")) {
    auto* picture = graphic->object()->GetComponent<eng::SpriteRenderer>();
    // The rectangle is the size times 16 at 16 pixels per unit, so the picture covers the
    // collider: a size of 2 by 5 gives 32 by 80.
    auto sprite = eng::Sprite::Create(nullptr, {0, 0, size.x * 16.f, size.y * 16.f}, {0.5f, 0.5f}, 16.f);
    sprite->name = "moving_ladder";
    picture->SetSprite(std::move(sprite));
  }
  // A pooled ladder starts its run afresh, as its template made it, with the room's speeds.
  auto* ladder = o->GetComponent<MovingLadderLogic>();
  ladder->vx = vx;
  ladder->vy = vy;
  ladder->wait_frames = 0;
  // Drops a rider left from an earlier use, which FixedUpdate would otherwise go on moving.
  ladder->DetachFromLadder(nullptr);
  if (!name.empty()) level::RegisterDirectorName(name, &o->transform());
}

}  // namespace

void RegisterMovingLadderKind(PlacedKindTable& kinds) {
  if (!kinds.Has(kKind)) kinds.Add(std::string(kKind), PlaceMovingLadder);
}
