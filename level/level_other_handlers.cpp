// The other placed objects: liftables ("L"), loot, pipe nodes, ladders, water, the save point, block
// fields, particle emitters, AI zones and song fields.
#include <stdexcept>
#include <string>

#include "core/enum_parse.h"
#include "core/gl.h"
#include "core/placed_object_services.h"
#include "core/qm2.h"
#include "core/settings_text.h"
#include "effects/particle_generator.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/physics/collider2d.h"
#include "level/level_build_logic.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/loot_logic.h"
#include "script/director_logic.h"

namespace {

// Reads the remaining placed objects and sets each one up, mostly on a pooled object. The usual
// path is position, settings from the 'type' attribute, a spawn check where the kind has one, then
// the pool, the component's set-up and finally the name. Loot and particle emitters go through the
// spawn hub and the particle generator instead. Handlers take what they need from the object
// element while the reader stands on it; the ladder alone moves on to a child. Unknown settings
// keys throw, so a misspelt key stops the build.
std::optional<std::string> Given(const std::string& text) {
  return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

// The size of the object's rectangle in tiles.
eng::Vec2 SizeInTiles(const eng::XmlReader& reader) {
  // Both attributes are read without a fallback, unlike those of the phalanx points. A width of
  // three tile lengths gives 3.
  return {eng::ParseFloat(reader.Attribute("width")) / LevelBuildLogic::_TILE_LENGTH,
          eng::ParseFloat(reader.Attribute("height")) / LevelBuildLogic::_TILE_LENGTH};
}

}  // namespace

// An object without a 'type' attribute yields an empty list, so its handler runs with its
// defaults; kinds with a required setting then fail their own check.
std::vector<qm::Setting> LevelBuildLogic::_ReadSettings(eng::XmlReader& reader) {
  std::optional<std::string> type = reader.GetAttribute("type");
  return type ? qm::SplitSettings(*type) : std::vector<qm::Setting>{};
}

// The object code is made from the position, so moving a box in the map can give it a different
// code and detach it from what was recorded under the old one.
void LevelBuildLogic::_HandleLiftableObject(eng::XmlReader& reader) {
  constexpr std::string_view kind = "L";
  const eng::Vec3 position = _GetTransformPosition(reader, 0.f);
  const std::string code = _CreateGenericObjectCode("box", position);
  BoxLogic_WHAT type = BoxLogic_WHAT::NONE;
  int hp = 0;
  std::string destroyed_GIS, name;
  float angle = 0.f;
  bool all_bright = false;
  std::optional<std::string> ql;
  for (const qm::Setting& e : _ReadSettings(reader)) {
    const std::string& k = e.key;
    if (k.empty() && !e.value) continue;  // ";;" and a trailing ";"
    if (k == "type") {
      type = qm::ParseEnumName<BoxLogic_WHAT>(e.Value(kind), BoxLogic_WHAT_names);
    } else if (k == "hp") {
      hp = e.Integer(kind);
    } else if (k == "destroyed_GIS") {
      destroyed_GIS = e.Value(kind);
    } else if (k == "angle") {
      angle = e.Number(kind);
    } else if (k == "use_all_bright") {
      all_bright = true;
    } else if (k == "ql") {
      ql = e.Value(kind);
    } else if (k == "name") {
      name = e.Value(kind);
    } else {
      throw LevelDataError("Liftable 'L' object specified with unrecognized attribute: " + k);
    }
  }
  // Checked once all settings are read, so 'ql' may stand anywhere in the list.
  if (!_ShouldSpawn(SPAWN_RULE::CODE, code, ql.value_or(""))) return;
  BoxLogic* box = _TakeLiftable(type, position, angle, code, destroyed_GIS, all_bright, hp);
  if (!name.empty()) _RegisterName(name, &box->transform());
}

// Defaults are a quantity of 1 and a gravity of 4. The object comes from the spawn hub, not from
// _TakeFromPool.
void LevelBuildLogic::_HandleLoot(eng::XmlReader& reader) {
  constexpr std::string_view kind = "loot";
  const eng::Vec3 position = _GetTransformPosition(reader, 0.f);
  const std::string code = _CreateGenericObjectCode("loot", position);
  // Kept optional so that a missing id can be told from any number, 0 included.
  std::optional<int> id;
  int quantity = 1;
  std::string collected_GIS, sort, name;
  bool shiny = false, partial = false, all_bright = false;
  float angle = 0.f, gravity = 4.f;
  std::optional<std::string> ql;
  for (const qm::Setting& e : _ReadSettings(reader)) {
    const std::string& k = e.key;
    if (k == "id") {
      id = e.Integer(kind);
    } else if (k == "quantity") {
      quantity = e.Integer(kind);
    } else if (k == "collected_GIS") {
      collected_GIS = e.Value(kind);
    } else if (k == "shiny") {
      shiny = true;
    } else if (k == "partial") {
      partial = true;
    } else if (k == "angle") {
      angle = e.Number(kind);
    } else if (k == "gravity") {
      gravity = e.Number(kind);
    } else if (k == "sort") {
      sort = e.Value(kind);
    } else if (k == "use_all_bright") {
      all_bright = true;
    } else if (k == "ql") {
      ql = e.Value(kind);
    } else if (k == "name") {
      name = e.Value(kind);
    } else {
      throw LevelDataError("LOOT specification encounterend an unknown arg: " + k);
    }
  }
  // Comes before the spawn rule: loot without an id fails even in a state where it would not
  // appear.
  if (!id) throw LevelDataError("LOOT specification MUST have 'id' field specified!");
  if (!_ShouldSpawn(SPAWN_RULE::CODE, code, ql.value_or(""))) return;
  if (!QM2::item_gen)
    throw std::logic_error("'loot' objects need the spawn hub (ItemGenerator) in the scene");
  LootLogic* loot = QM2::item_gen->SpawnLoot(*id, quantity, position, Given(collected_GIS), {0, 0}, shiny,
                                             partial, true, true, angle, gravity, Given(sort), all_bright);
  // The hub may return no object; the name is then left unregistered.
  if (loot && !name.empty()) _RegisterName(name, &loot->transform());
}

// Neighbours are given as ids, with -1 for a side that has none. They are passed on as numbers, so
// a pipe may name a neighbour that stands later in the file.
void LevelBuildLogic::_HandlePipe(eng::XmlReader& reader) {
  constexpr std::string_view kind = "pipe";
  eng::Object* node = _TakeFromPool(pipe_node_template, _GetTransformPosition(reader, 0.f));
  int id = -1, up = -1, down = -1, left = -1, right = -1;
  PipeNodeLogic_PIPE_TYPE profile = PipeNodeLogic_PIPE_TYPE::NONE;
  std::string forward, gales_sort = "game_objects,50";
  float tiles_per_sec = 0.f;
  bool exitable = false;
  for (const qm::Setting& e : _ReadSettings(reader)) {
    const std::string& k = e.key;
    if (k == "id") {
      id = e.Integer(kind);
    } else if (k == "profile") {
      profile = qm::ParseEnumName<PipeNodeLogic_PIPE_TYPE>(e.Value(kind), PipeNodeLogic_PIPE_TYPE_names);
    } else if (k == "U") {
      up = e.Integer(kind);
    } else if (k == "D") {
      down = e.Integer(kind);
    } else if (k == "L") {
      left = e.Integer(kind);
    } else if (k == "R") {
      right = e.Integer(kind);
    } else if (k == "forward") {
      forward = e.Value(kind);
    } else if (k == "tiles_per_sec") {
      tiles_per_sec = e.Number(kind);
    } else if (k == "gales_sort") {
      gales_sort = e.Value(kind);
    } else if (k == "exitable") {
      exitable = true;
    } else {
      throw LevelDataError("Malformed TUBE DOOR object! Unrecognized property : " + k);
    }
  }
  // The id indexes a fixed array below, so it is checked first. The default of -1 makes a pipe
  // without an id fail here too.
  if (id < 0 || id >= IPipeNode::kPipeSlots)
    throw std::out_of_range("A 'pipe' needs an 'id' from 0 to 19 (the slots of the pipe table). Culprit: " +
                            std::to_string(id));
  IPipeNode& pipe = _Part<IPipeNode>(node);
  // Enters the node in the shared table before Initialize runs. A second pipe with the same id
  // replaces the first one's entry.
  IPipeNode::pipes_array[static_cast<size_t>(id)] = &pipe;
  pipe.Initialize(profile, id, forward, gales_sort, up, down, left, right, exitable, tiles_per_sec);
}

// The position is read first because the corner points stand on a child element, and x and y are
// out of reach once the reader moves on.
void LevelBuildLogic::_HandleLadder(eng::XmlReader& reader) {
  const float x = eng::ParseFloat(reader.Attribute("x")), y = eng::ParseFloat(reader.Attribute("y"));
  bool exists = true;
  std::string name;
  for (const qm::Setting& e : _ReadSettings(reader)) {
    if (e.key == "exist_ql")
      exists = _QL(e.Value("ladder"));
    else if (e.key == "name")
      name = e.Value("ladder");
    else
      throw LevelDataError("Unrecognized property requested of 'ladder' object. Culprit: " + e.key);
  }
  // Steps from the object to the child that carries 'points'. This happens before the existence
  // check, so the reader ends up in the same place whether or not the ladder is built.
  reader.Read();
  reader.Read();
  if (!exists) return;
  const std::vector<eng::Vec2> points = _PolygonPoints(reader.Attribute("points"), x, y, 0);
  // The ladder stands at the map's origin, not at its own x and y; those went into the points
  // instead. Using them for the transform as well would shift it twice.
  eng::Object* ladder = _TakeFromPool(ladder_template, {MAP_ORIGIN_X, MAP_ORIGIN_Y, 0});
  ladder->transform().SetLocalScale(GL::POLY_VECTOR_SCALE);
  _Part<eng::PolygonCollider2D>(ladder).SetPath(0, points);
  if (!name.empty()) _RegisterName(name, &ladder->transform());
}

// Water has no object code: a 'ql' condition is the only thing that can keep it out of the room.
void LevelBuildLogic::_HandleWater(eng::XmlReader& reader) {
  constexpr std::string_view kind = "water";
  const eng::Vec3 position = _GetTransformPosition(reader, 0.f);
  const eng::Vec2 size = SizeInTiles(reader);
  std::string type = "Q1_CLEAR_WATER", surface = WaterLogic_default_water_surface_color;
  std::string splash = WaterLogic_default_water_splash_color, fill_name, sort_fg, sort_bg, name;
  // The fill colour stays optional until the end so that it can follow the surface colour, even
  // when 'surface_color' comes after other keys.
  std::optional<std::string> fill, ql;
  float fill_alpha = 0.f, spd = 1.f, scale_x = 1.f;
  bool fill_all_bright = false, water_moves = false, gfx_only = false;
  int corner_type = 0;
  for (const qm::Setting& e : _ReadSettings(reader)) {
    const std::string& k = e.key;
    if (k == "type") {
      type = e.Value(kind);
    } else if (k == "surface_color") {
      surface = e.Value(kind);
    } else if (k == "splash_color") {
      splash = e.Value(kind);
    } else if (k == "fill_color") {
      fill = e.Value(kind);
    } else if (k == "fill_name") {
      fill_name = e.Value(kind);
    } else if (k == "fill_alpha") {
      fill_alpha = e.Number(kind);
    } else if (k == "fill_all_bright") {
      fill_all_bright = true;
    } else if (k == "sort_fg") {
      sort_fg = e.Value(kind);
    } else if (k == "sort_bg") {
      sort_bg = e.Value(kind);
    } else if (k == "spd") {
      spd = e.Number(kind);
    } else if (k == "scale_x") {
      scale_x = e.Number(kind);
    } else if (k == "water_moves") {
      water_moves = true;
    } else if (k == "use_rounded_corners") {
      // Both corner keys write the same number, so if both are given the later one wins; with
      // neither it stays 0.
      corner_type = 1;
    } else if (k == "use_flat_corners") {
      corner_type = 2;
    } else if (k == "gfx_only") {
      gfx_only = true;
    } else if (k == "ql") {
      ql = e.Value(kind);
    } else if (k == "name") {
      name = e.Value(kind);
    } else {
      throw LevelDataError("Unrecognized property requested of 'water' object. Culprit: " + k);
    }
  }
  if (ql && !_QL(*ql)) return;
  eng::Object* water = _TakeFromPool(water_template, position);
  // Without 'fill_color' the surface colour is used for the fill, while fill_alpha keeps its own
  // default of 0.
  _Part<IWaterSetUp>(water).SetWater(type, size.x, size.y, spd, scale_x, surface, splash,
                                     fill.value_or(surface), fill_name, fill_alpha, sort_fg, sort_bg,
                                     water_moves, corner_type, gfx_only, fill_all_bright);
  if (!name.empty()) _RegisterName(name, &water->transform());
}

// Uses the scene's one save circle instead of a pooled object, then adds a character on the same
// spot to talk to.
void LevelBuildLogic::_HandleSavePoint(eng::XmlReader& reader) {
  const eng::Vec3 position = _GetTransformPosition(reader, 0.f);
  ISavePoint* circle = QM2::services.save_point;
  if (!circle) throw std::logic_error("A 'save_point' object needs the scene's save circle");
  // When the circle declines, nothing else is done: no name is registered and no character
  // appears.
  if (!circle->SetUp(position, reader.Attribute("type"))) return;
  // An add, not a replace: a room holds one save point.
  if (QM2::director &&
      !QM2::director->name_transform_map.emplace("save_point", circle->CircleTransform()).second)
    throw LevelDataError(
        "An item with the same key has already been added. Key: save_point (a room holds one "
        "'save_point')");
  // The point of interest the player talks to: it starts the line "SAVE_GAME".
  eng::Object* npc = _TakeFromPool(npc_template, position);
  _Part<ITalkingCharacter>(npc).InitializeNpc("!", "SAVE_GAME", true, "", true, 3, 0.f, 0.f, "", 1.f, 1.f,
                                              1.5f, 1.5f, 4.f, false, "", "", "", "", "", false, false, false,
                                              false);
  npc->SetTag("save_pt");
}

void LevelBuildLogic::_HandleBlockField(eng::XmlReader& reader) {
  // A block field uses the same template as "AONC" objects; the SetBlockField call gives it its
  // size.
  eng::Object* o = _TakeFromPool(AONC_template, _GetTransformPosition(reader, 0.f));
  const eng::Vec2 size = SizeInTiles(reader);
  _Part<IAttackableObject>(o).SetBlockField(size.x, size.y);
}

// The rectangle supplies the emission area unless 'target' replaces it. Neither a pooled object
// nor an object code is involved.
void LevelBuildLogic::_HandleParticleEmitter(eng::XmlReader& reader) {
  constexpr std::string_view kind = "particle_emitter";
  const eng::Vec3 position = _GetTransformPosition(reader, 0.f);
  eng::Vec2 area = SizeInTiles(reader);
  auto type = ParticleEmitterLogic_EMISSION_TYPE::NONE;
  std::string name, color, target;
  float pps = 0.f, ppts = 0.f;
  int starts_with = 0;
  bool paused = false;
  for (const qm::Setting& e : _ReadSettings(reader)) {
    const std::string& k = e.key;
    if (k == "type") {
      type = qm::ParseEnumName<ParticleEmitterLogic_EMISSION_TYPE>(e.Value(kind),
                                                                   ParticleEmitterLogic_EMISSION_TYPE_names);
    } else if (k == "name") {
      name = e.Value(kind);
    } else if (k == "color") {
      color = e.Value(kind);
    } else if (k == "target") {
      qm::SettingList p(e, kind);
      target = p.Text(0);
      // A target alone keeps the rectangle's area. With two numbers after it, say 2 and 3, the
      // area becomes 2 by 3 whatever the rectangle measures.
      if (p.size() > 1) {
        p.Need(2, 1, "numbers");
        area = {p.Number(1), p.Number(2)};
      }
    } else if (k == "pps") {
      pps = e.Number(kind);
    } else if (k == "ppts") {
      ppts = e.Number(kind);
    } else if (k == "starts_with") {
      starts_with = e.Integer(kind);
    } else if (k == "paused") {
      paused = true;
    } else if (k == "ql") {
      // Evaluated on the spot, so a failed condition returns at once and the settings after it are
      // neither read nor checked.
      if (!_QL(e.Value(kind))) return;
    } else {
      throw LevelDataError("Unrecognized attribute on 'particle emitter' object. Offender: " + k);
    }
  }
  // An emitter with no rate at all gets a ppts of 0.25. Writing both rates as 0 has the same
  // effect as leaving them out, so that is no way to keep an emitter still; 'paused' is a separate
  // flag.
  if (pps == 0.f && ppts == 0.f) ppts = 0.25f;
  // In a scene without a particle generator the object is read and checked but creates nothing.
  if (QM2::p_g)
    QM2::p_g->CreateNewParticleEmitter(type, name, color, target, position.x, position.y, area.x, area.y, pps,
                                       ppts, starts_with, paused);
}

// The 'type' text goes to the zone whole; it is not split into settings here, so no key is checked
// at this point.
void LevelBuildLogic::__CreateRectangleAIZone(eng::XmlReader& reader) {
  eng::Object* zone = _TakeFromPool(ai_zone_template, _GetTransformPosition(reader, 0.f));
  const eng::Vec2 size = SizeInTiles(reader);
  _Part<IAIZone>(zone).SetAttributesForRectZone(reader.Attribute("type"), size.x, size.y);
}

// Takes its object from the same pool as the AI zones. Only the set-up call makes it a song field.
void LevelBuildLogic::_CreateSongField(eng::XmlReader& reader) {
  eng::Object* zone = _TakeFromPool(ai_zone_template, _GetTransformPosition(reader, 0.f));
  const eng::Vec2 size = SizeInTiles(reader);
  _Part<IAIZone>(zone).SetAttributesForSongField(reader.Attribute("type"), size.x, size.y);
}
