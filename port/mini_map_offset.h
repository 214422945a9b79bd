#pragma once
// The minimap's per-room table (data "Data/minimap_offsets.json"): one entry per room, whose
// position is the room's map index in the save model's exploration cells. An entry holds the room's
// file name without ".xml", its minimap offset in picture pixels (one per camera configuration for
// rooms with several cameras) and the world map position of its player marker ((0, 0) = none).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

class MiniMapOffset {
 public:
  struct MiniMapOffsetMember {
    std::string mapName;
    float x = 0, y = 0;
    std::vector<eng::Vec2> multiCameraOffset;
    float worldX = 0, worldY = 0;
  };
  std::vector<MiniMapOffsetMember> members;

  static constexpr const char* kResource = "Data/minimap_offsets.json";
  // Reads the table from the data; a missing or damaged table throws std::runtime_error naming it
  // (a position whose whole part no int holds counts as damage, its value the culprit).
  static MiniMapOffset Load(std::string_view resource = kResource);
  static MiniMapOffset Parse(std::string_view json_text, std::string_view source);
  // The table as JSON text (what Load reads).
  std::string ToJson() const;
  // Refills the table with one new entry per ".xml" file of the data folder "Levels", in file-name
  // order (logs the count with "個のXMLファイルを取得しました").
  void GetMapXml();
};
