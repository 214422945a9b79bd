// A save slot file as it lies in the persistent folder (the envelope around the save text, of this
// account or another), chosen from the slot menu: read through the store and loaded.
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qmfuzz::SaveWorld world(true);
  eng::engine().files().WriteBytes(qmfuzz::SaveWorld::SlotFile(0), std::vector<uint8_t>(data, data + size));
  qmfuzz::Guarded([&] {
    const std::string text = world.model()._NS_LoadData("file_0", false);
    world.model()._NS_ProcessSaveDataString(text, false);
  });
  return 0;
}
