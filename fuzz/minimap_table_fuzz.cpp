// The minimap's room table (Data/minimap_offsets.json) as the map reads it: a table taken is
// written and read again to the same text, and the map of the main scene works out the player's
// explored cells with it (on the title room and on the road).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/support/scene_stage.h"
#include "port/mini_map.h"
#include "port/mini_map_offset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MiniMapOffset table;
  bool taken = false;
  qmfuzz::Guarded([&] {
    table = MiniMapOffset::Parse(qmfuzz::Text(data, size), "fuzz");
    taken = true;
  });
  if (!taken) return 0;
  const std::string written = table.ToJson();
  const std::string again = MiniMapOffset::Parse(written, "fuzz (written)").ToJson();
  if (again != written) {
    std::fprintf(stderr, "The minimap table changed when written and read again: '%.200s' became '%.200s'\n",
                 written.c_str(), again.c_str());
    std::abort();
  }
  qmfuzz::SceneStage& stage = qmfuzz::SceneStage::Get();
  stage.Reset();
  static MiniMap* const map = [] {
    const std::vector<MiniMap*> found = eng::engine().FindObjectsOfType<MiniMap>(true);
    return found.empty() ? nullptr : found.front();
  }();
  if (!map) return 0;
  std::swap(map->offsets, table);
  qmfuzz::Guarded([] { map->ApplyExploration(); });
  qmfuzz::SceneStage::Steps(1);
  std::swap(map->offsets, table);
  return 0;
}
