// A placed foe's settings from a level file: the input's first line names the foe's level type
// ("q1_spider"; a line that names no row of the foe table picks one by its first byte, so that every
// foe is reached), the rest is the settings text after its "type=" key ("instruction=…;scale=…").
// The foe stands in a floored room of the main scene, which is built and played for a moment.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/scene_stage.h"

namespace {

// The foe types of the scene's level builder, in name order.
const std::vector<std::string>& FoeTypes() {
  static const std::vector<std::string> types = [] {
    const std::vector<LevelBuildLogic*> found = eng::engine().FindObjectsOfType<LevelBuildLogic>(true);
    return found.empty() ? std::vector<std::string>() : found.front()->enemy_kinds.Types();
  }();
  return types;
}

// The text as an attribute value: the characters an attribute cannot hold as they are are left out
// (the settings' own characters are letters, digits and ";=,.-_").
std::string AttributeText(std::string_view text) {
  std::string out;
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x20 && c != '&' && c != '<' && c != '>' && c != '"') out += c;
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qmfuzz::SceneStage& stage = qmfuzz::SceneStage::Get();
  const std::vector<std::string>& types = FoeTypes();
  if (size < 1 || types.empty()) return 0;
  const std::string_view input = qmfuzz::Text(data, size);
  const size_t line = input.find('\n');
  std::string type(input.substr(0, line));
  if (!std::binary_search(types.begin(), types.end(), type)) type = types[data[0] % types.size()];
  const std::string settings =
      "type=" + type + ";" +
      AttributeText(line == std::string_view::npos ? std::string_view() : input.substr(line + 1));
  stage.PlayOneObjectRoom("fuzz_foes", "enemy", settings, 8);
  return 0;
}
