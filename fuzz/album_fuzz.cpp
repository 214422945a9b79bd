// The album text (400 photo states joined by ";") in its file, read at start and written back.
#include <string>

#include "engine/core/files.h"
#include "engine/formats/envelope.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qmfuzz::SaveWorld world(false);  // one model for the run: a fresh world per input is slow
  eng::engine().files().WriteBytes("album_save.dat",
                                   eng::WriteEnvelope(std::string(qmfuzz::Text(data, size))));
  qmfuzz::Guarded([&] {
    world.model().UnpackAlbumSave();
    world.model().AlbumSave();
    world.model().UnpackAlbumSave();
  });
  return 0;
}
