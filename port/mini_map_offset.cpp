/*
 * Turns a JSON text into the table of per-room map offsets, and the table back into JSON. Loading
 * fetches the resource's text and hands it to the parser, which checks each entry and throws a
 * runtime error naming the source at the first bad one, so a caller gets a whole table or none. A
 * separate operation rebuilds the member list from the level file names. Member order matters
 * throughout, because the map refers to rooms by their index here.
 */
#include "port/mini_map_offset.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/numtext.h"
#include "engine/formats/json.h"

namespace {

// A picture or map position: a number whose whole part fits an int, so that the cells and icons
// worked out from it every frame stay whole numbers.
float Position(const eng::Json& v, const std::string& what) {
  const double d = v.get<double>();
  if (!eng::TryTruncate<int>(d))
    throw std::runtime_error("The minimap offset table " + what + " is out of range. Culprit: " + eng::FormatDouble(d));
  return static_cast<float>(d);
}

// A missing key counts as 0, so an entry may leave out its offsets, but a key that is present with
// another type, null included, throws.
float Number(const eng::Json& j, const char* key, std::string_view where) {
  if (!j.contains(key)) return 0.f;
  if (!j[key].is_number()) throw std::runtime_error(std::string(where) + ": \"" + key + "\" is not a number");
  return Position(j[key], std::string(where) + " \"" + key + "\"");
}

}  // namespace

MiniMapOffset MiniMapOffset::Parse(std::string_view json_text, std::string_view source) {
  const std::string src(source);
  std::optional<eng::Json> doc = eng::TryParseJson(json_text);
  if (!doc || !doc->is_object() || !(*doc)["members"].is_array())
    throw std::runtime_error("The minimap offset table " + src + " is damaged: it needs a \"members\" list");
  MiniMapOffset table;
  int index = 0;
  for (const eng::Json& m : (*doc)["members"]) {
    // Counted from 0, so the number in an error message equals the member's index in the table.
    const std::string where = src + " entry " + std::to_string(index++);
    if (!m.is_object() || !m.contains("mapName") || !m["mapName"].is_string())
      throw std::runtime_error("The minimap offset table " + where + " has no \"mapName\" text");
    MiniMapOffsetMember member;
    member.mapName = m["mapName"].get<std::string>();
    member.x = Number(m, "x", where);
    member.y = Number(m, "y", where);
    member.worldX = Number(m, "worldX", where);
    member.worldY = Number(m, "worldY", where);
    if (m.contains("multiCameraOffset")) {
      const eng::Json& list = m["multiCameraOffset"];
      if (!list.is_array()) throw std::runtime_error(where + ": \"multiCameraOffset\" is not a list");
      for (const eng::Json& v : list) {
        // Each camera offset must be exactly [x, y]; [3, 4] becomes the vector (3, 4), while [3]
        // or [3, 4, 5] throws.
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
          throw std::runtime_error(where + ": a camera offset is not a pair of numbers");
        member.multiCameraOffset.push_back(
            {Position(v[0], where + " camera offset"), Position(v[1], where + " camera offset")});
      }
    }
    table.members.push_back(std::move(member));
  }
  return table;
}

MiniMapOffset MiniMapOffset::Load(std::string_view resource) {
  std::optional<std::string> text = eng::engine().resources().LoadText(resource);
  if (!text) throw std::runtime_error("The minimap offset table " + std::string(resource) + " is missing");
  return Parse(*text, resource);
}

// Writes the same keys that Parse reads, with each camera offset as a two-number list, so the
// output can be parsed again.
std::string MiniMapOffset::ToJson() const {
  eng::Json list = eng::Json::array();
  for (const MiniMapOffsetMember& m : members) {
    eng::Json cams = eng::Json::array();
    for (eng::Vec2 v : m.multiCameraOffset) cams.push_back({v.x, v.y});
    list.push_back({{"mapName", m.mapName}, {"x", m.x}, {"y", m.y}, {"multiCameraOffset", cams},
                    {"worldX", m.worldX}, {"worldY", m.worldY}});
  }
  return eng::DumpJsonPretty(eng::Json{{"members", list}}, 1);
}

// Replaces the whole table in memory: offsets already entered are lost, and each new member has
// only its name, "Room1.xml" giving "Room1". A file called just ".xml" is passed over, since its
// name would be empty.
void MiniMapOffset::GetMapXml() {
  std::vector<std::string> names;
  for (const std::string& f : eng::engine().resources().List("Levels"))
    if (f.size() > 4 && f.compare(f.size() - 4, 4, ".xml") == 0) names.push_back(f.substr(0, f.size() - 4));
  eng::Log::Info(std::to_string(names.size()) + "個のXMLファイルを取得しました", "MiniMapOffset");
  members.assign(names.size(), {});
  for (size_t i = 0; i < names.size(); ++i) members[i].mapName = names[i];
}
