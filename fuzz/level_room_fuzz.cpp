// A level file, as the map editor or a modder writes it, built into a room by the level builder in
// the game's main scene, then played for a moment.
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qmfuzz::RoomWorld world;
  world.OpenRoom(qmfuzz::Text(data, size), 30);
  return 0;
}
