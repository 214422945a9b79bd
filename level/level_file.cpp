// The level file: one forward-only pass over the tile-map document, in file order.
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/numtext.h"
#include "engine/render/tilemap.h"
#include "level/level_build_logic.h"
#include "level/level_services.h"

namespace {

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// On a drawn layer's `data` element: why the game cannot read its tiles, or empty when it can (Base64
// of a zlib stream in a map of fixed size). The map editor offers other layer formats; each is named
// with the attribute that chose it and what to save instead.
std::string UnreadTileData(const eng::XmlReader& reader, bool map_infinite) {
  if (map_infinite)
    return "tile data in chunks (the map's infinite=\"1\") is not read; save the map with a fixed size";
  const std::string fix = " is not read; save the map with Base64 + zlib";
  std::optional<std::string> encoding = reader.GetAttribute("encoding");
  std::optional<std::string> compression = reader.GetAttribute("compression");
  if (!encoding) return "data without an 'encoding' (tiles written as XML elements)" + fix;
  if (*encoding != "base64") return "data encoding '" + *encoding + "'" + fix;
  if (!compression) return "data without a 'compression' (plain Base64)" + fix;
  if (*compression != "zlib") return "data compression '" + *compression + "'" + fix;
  return {};
}

}  // namespace

void LevelBuildLogic::_ParseLevelFile(eng::XmlReader& reader) {
  int group_count = 0;
  int drawn_layers = 0;
  int front_sort = 0;
  int back_sort = 0;
  bool map_infinite = false;
  bool on_next_node = false;  // the reader already stands on the node to look at
  while (on_next_node || reader.Read()) {
    on_next_node = false;
    if (!reader.IsElement()) continue;
    std::string_view element = reader.Name();
    if (element == "map") {
      map_infinite = reader.Attribute("infinite") == "1";
      _ReadMapElement(reader);
    } else if (element == "tileset") {
      // A tile set's content is not the room's: per-tile collision shapes in it are no object group.
      on_next_node = reader.Skip();
    } else if (element == "layer") {
      std::string layer_name = reader.Attribute(_NAME);
      reader.Read();
      reader.Read();
      bool conditions_hold = true;
      if (reader.IsElement(_PROPERTIES)) {
        while (reader.Name() != _DATA) {
          if (!reader.Read()) break;
          std::string property = reader.Attribute(_NAME);
          if (property.empty()) continue;
          if (property != "ql")
            throw LevelDataError("Encountered unrecognized 'graphic tile layer' property. Culprit: " + property);
          bool holds = _QL(reader.Attribute(_VALUE));  // every condition is evaluated
          conditions_hold = conditions_hold && holds;
        }
      }
      if (!reader.IsElement(_DATA)) continue;
      bool front = StartsWith(layer_name, "front");
      bool back = !front && StartsWith(layer_name, "back");
      if (!conditions_hold || (!front && !back)) {
        reader.Skip();  // read and ignored, whatever its format
        continue;
      }
      if (std::string unread = UnreadTileData(reader, map_infinite); !unread.empty())
        throw LevelDataError("layer '" + layer_name + "': " + unread);
      std::string data = reader.ReadElementContentAsString();
      if (drawn_layers >= kTileLayers)
        throw LevelDataError("The level file draws more than " + std::to_string(kTileLayers) +
                             " tile layers; the tile map has six. Culprit: " + layer_name);
      int sort_layer = front ? level::SortLayerFgTiles() : level::SortLayerBgTiles();
      int& sort_number = front ? front_sort : back_sort;
      _DrawTileLayer(data, drawn_layers, sort_layer, sort_number);
      sort_number += 5;
      ++drawn_layers;
    } else if (element == _OBJECTGROUP) {
      std::string group = reader.Attribute(_NAME);
      if (group == "meta" && group_count != 0) throw LevelDataError("'meta' layer must occur first in TMX file!");
      if (group == "solid_collisions")
        _CreateLevelCollisions(reader);
      else if (group == "meta")
        _ConfigureMetaLayer(reader);
      else if (StartsWith(group, "animated"))
        _CreateAnimatedTiles(reader);
      else if (group == "map_objects")
        _CreateMapObjects(reader);
      else if (group == "map_terrain")
        _CreateMapTerrain(reader);
      else if (StartsWith(group, "objects"))
        _CreateLevelObjects(reader, group);
      else if (group == "zones")
        _CreateZones(reader);
      group_count = group == "meta" ? 1 : group_count + 1;
    }
  }
}

std::optional<std::string> LevelBuildLogic::MapProperty(std::string_view room, std::string_view property) {
  if (!IsPlainLevelName(room)) return std::nullopt;
  std::string file = "Levels/";
  for (char c : room) file += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  file += ".xml";
  std::optional<std::vector<uint8_t>> bytes = eng::engine().resources().LoadBytes(file);
  if (!bytes) return std::nullopt;
  try {
    eng::XmlReader reader(std::move(*bytes));
    // The map's own properties are a `properties` child of the map, wherever it stands among the
    // map's children (the map editor writes its settings first); a layer's or a tile's lie deeper.
    bool in_map_properties = false;
    while (reader.Read()) {
      if (in_map_properties && reader.IsEndElement(_PROPERTIES) && reader.Depth() == 1) {
        in_map_properties = false;
        continue;
      }
      if (!reader.IsElement()) continue;
      if (reader.Depth() == 1)
        in_map_properties = reader.Name() == _PROPERTIES && !reader.IsEmptyElement();
      else if (in_map_properties && reader.Depth() == 2 && reader.Name() == "property" &&
               reader.Attribute(_NAME) == property)
        return reader.Attribute(_VALUE);
    }
  } catch (const std::exception&) {
    // A file the build cannot read either: its build says why.
  }
  return std::nullopt;
}

void LevelBuildLogic::_ReadMapElement(eng::XmlReader& reader) {
  auto need_int = [&](std::string_view a) {
    std::optional<std::string> v = reader.GetAttribute(a);
    if (!v) throw LevelDataError("The 'map' element needs the attribute '" + std::string(a) + "'");
    return eng::ParseInt(*v);
  };
  int width = need_int("width");
  int height = need_int("height");
  // Sizes the tile map cannot hold fail before anything is drawn.
  if (width < 0 || height < 0)
    throw LevelDataError("The map's size cannot be negative. Culprit: " + std::to_string(width) + " x " +
                         std::to_string(height));
  if (height > TileMapHeight())
    throw LevelDataError("The map is " + std::to_string(height) + " rows high; the tile map holds " +
                         std::to_string(TileMapHeight()) + " rows");
  if (width > TileMapWidth())
    throw LevelDataError("The map is " + std::to_string(width) + " columns wide; the tile map holds " +
                         std::to_string(TileMapWidth()) + " columns (" +
                         std::to_string(TileLayerManager::kMaxChunks) + " chunks of " +
                         std::to_string(eng::TileMap::kChunkWidth) + ")");
  curr_level_width = width;
  curr_level_height = height;
}

bool LevelBuildLogic::_ReadGroupQL(eng::XmlReader& reader, const char* message) {
  // On a group's `properties` element: reads its properties up to the end tag; false when a "ql"
  // condition fails (the reader then stands on the group's end tag).
  bool holds = true;
  while (reader.Read()) {
    if (reader.Name() == _PROPERTIES) break;
    std::string property = reader.Attribute(_NAME);
    if (property.empty()) continue;
    if (property != "ql") throw LevelDataError(message + property);
    if (!_QL(reader.Attribute(_VALUE))) {
      holds = false;
      break;
    }
  }
  if (!holds)
    while (reader.Read())
      if (reader.Name() == _OBJECTGROUP) break;
  return holds;
}

void LevelBuildLogic::_ConfigureMetaLayer(eng::XmlReader& reader) {
  int count = 0;
  while (reader.Read()) {
    if (reader.Name() == _OBJECTGROUP) break;
    if (!reader.IsElement(_OBJECT)) continue;
    ++count;
    std::string kind = reader.Attribute(_NAME);
    if (kind == "config") {
      _HandleCamConfig(reader);
    } else if (kind == "trigger" || kind == "puzzle_rerouter" || kind == "particle_emitter") {
      _BuildKind(reader, kind);
    } else if (kind == "level_art") {
      _HandleLevelArt(reader);
    } else if (kind == "lighting") {
      _HandleLighting(reader);
    } else if (kind == "music") {
      _HandleMusic(reader);
    } else if (kind == "memory") {
      _HandleMemory(reader, false);
    } else if (kind == "memory_add") {
      _HandleMemory(reader, true);
    } else if (kind == "GIS_PACK") {
      if (++_gis_pack_count > 1) throw LevelDataError("More than 1 GIS_PACK TMX object found in level file!");
      __Process_GIS_PACK(reader);
    } else {
      throw LevelDataError("ERROR: Found an weird meta object layer definition. Could not create object: " + kind);
    }
  }
  if (count == 0)
    throw LevelDataError(
        "Camera Objects layer contains no configs! This puts the parser in a bad state and messes up level loading!");
}

void LevelBuildLogic::_SkipUnbuiltKind(std::string_view kind, std::string_view where) {
  eng::Log::Info("Level '" + level_name + "': '" + std::string(kind) + "' objects (" + std::string(where) +
                     ") are not built yet; skipped",
                 "LevelBuildLogic");
}
