// The save text of a slot (291 comma-separated fields, the account record last), read into the
// save model: a refused text leaves the model as it was, an accepted one is written out again.
#include <cstdlib>
#include <string>

#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qmfuzz::SaveWorld world(true);  // the tables take long to load: one model for the run
  SaveFile& model = world.model();
  const std::string before = model._NS_CompactSaveDataAsString();
  bool accepted = false;
  qmfuzz::Guarded([&] {
    model._NS_ProcessSaveDataString(std::string(qmfuzz::Text(data, size)), false);
    accepted = true;
  });
  if (accepted)
    qmfuzz::Guarded([&] { (void)model._NS_CompactSaveDataAsString(); });
  else if (model._NS_CompactSaveDataAsString() != before)
    std::abort();  // a refused text changed the model
  return 0;
}
