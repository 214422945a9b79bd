// One tile layer of a level file (the element <layer> with its <data>, in any encoding and
// compression the editor offers), placed in an otherwise fixed room of 32 x 16 tiles and built.
#include <string>

#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string room =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<map version=\"1.0\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"32\" height=\"16\" "
      "tilewidth=\"16\" tileheight=\"16\">\n"
      " <tileset firstgid=\"1\" name=\"q1_tiles\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"4096\" "
      "columns=\"64\"/>\n" +
      std::string(qmfuzz::Text(data, size)) + "\n</map>\n";
  qmfuzz::RoomWorld world;
  world.OpenRoom(room, 3);
  return 0;
}
