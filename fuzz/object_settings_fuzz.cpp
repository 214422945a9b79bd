// The settings of one placed object inside a well-formed room: the input's first line names the
// object's kind (as the map editor's object name), the rest is its settings text (the editor's
// "type" field), escaped into the attribute so that the room stays valid XML and the level builder
// reaches the kind's handler. The room is a floor with walls; the object stands in its middle. The
// room is built and played for a moment in the main scene kept by the process.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz/support/scene_stage.h"

namespace {

// The text as an XML attribute value.
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\n':
        out += "&#10;";
        break;
      case '\r':
        out += "&#13;";
        break;
      case '\t':
        out += "&#9;";
        break;
      default:
        // XML 1.0 holds no other control characters, not even escaped.
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qmfuzz::SceneStage& stage = qmfuzz::SceneStage::Get();
  const std::string_view input = qmfuzz::Text(data, size);
  const size_t line = input.find('\n');
  const std::string_view kind = input.substr(0, line);
  const std::string_view settings =
      line == std::string_view::npos ? std::string_view() : input.substr(line + 1);
  const std::string room =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<map version=\"1.0\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"24\" height=\"12\" "
      "tilewidth=\"16\" tileheight=\"16\">\n"
      " <tileset firstgid=\"1\" name=\"q1_tiles\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"4096\" "
      "columns=\"64\"/>\n"
      " <objectgroup name=\"meta\">\n"
      "  <object id=\"1\" name=\"config\" type=\"id=0\" x=\"0\" y=\"0\" width=\"384\" height=\"192\"/>\n"
      " </objectgroup>\n"
      " <objectgroup name=\"solid_collisions\">\n"
      "  <object id=\"2\" x=\"0\" y=\"160\" width=\"384\" height=\"32\"/>\n"
      "  <object id=\"3\" x=\"0\" y=\"0\" width=\"16\" height=\"160\"/>\n"
      "  <object id=\"4\" x=\"368\" y=\"0\" width=\"16\" height=\"160\"/>\n"
      " </objectgroup>\n"
      " <objectgroup name=\"objects_main\">\n"
      "  <object id=\"5\" name=\"end_door\" type=\"id=9000;facing=right;config=0\" x=\"48\" y=\"128\" "
      "width=\"16\" height=\"32\"/>\n"
      "  <object id=\"6\" name=\"" +
      Escaped(kind) + "\" type=\"" + Escaped(settings) +
      "\" x=\"176\" y=\"112\" width=\"32\" height=\"32\">\n"
      "   <polyline points=\"0,0 32,0 32,32\"/>\n"
      "  </object>\n"
      " </objectgroup>\n"
      "</map>\n";
  std::ofstream(std::filesystem::path(qmfuzz::ScratchDataDir()) / "Levels" / "fuzz_objects.xml",
                std::ios::binary | std::ios::trunc)
      << room;
  stage.Reset("fuzz_objects", true);  // the room's load recycles what the last input placed
  qmfuzz::SceneStage::Steps(1);
  return 0;
}
