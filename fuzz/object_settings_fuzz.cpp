// The settings of one placed object inside a well-formed room: the input's first line names the
// object's kind (as the map editor's object name), the rest is its settings text (the editor's
// "type" field), escaped into the attribute so that the room stays valid XML and the level builder
// reaches the kind's handler. The room is a floor with walls; the object stands in its middle. The
// room is built and played for a moment in the main scene kept by the process.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/formats/xml_escape.h"
#include "fuzz/support/scene_stage.h"

namespace {

// The text as an XML attribute value that reads back as itself.
std::string Escaped(std::string_view text) { return eng::XmlAttributeEscaped(text, eng::XmlBreaks::kKept); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qmfuzz::SceneStage& stage = qmfuzz::SceneStage::Get();
  const std::string_view input = qmfuzz::Text(data, size);
  const size_t line = input.find('\n');
  const std::string_view kind = input.substr(0, line);
  const std::string_view settings =
      line == std::string_view::npos ? std::string_view() : input.substr(line + 1);
  stage.PlayOneObjectRoom("fuzz_objects", Escaped(kind), Escaped(settings), 1);
  return 0;
}
