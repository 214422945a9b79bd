// The save text of a slot (291 comma-separated fields, the account record last), read into the
// save model: a refused text leaves the model as it was, an accepted one is written out again.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qmfuzz::SaveWorld world(true);
  SaveFile& model = world.model();
  // The writer folds the play seconds since the last write into the text: none pass between the two
  // texts compared here.
  const auto write = [&model] {
    SaveFile::time_file_was_loaded = static_cast<float>(eng::engine().time().realtimeSinceStartup);
    return model._NS_CompactSaveDataAsString();
  };
  const std::string before = write();
  bool accepted = false;
  qmfuzz::Guarded([&] {
    model._NS_ProcessSaveDataString(std::string(qmfuzz::Text(data, size)), false);
    accepted = true;
  });
  if (accepted) {
    qmfuzz::Guarded([&] { (void)write(); });
    return 0;
  }
  const std::string after = write();
  if (after != before) {
    const auto b = SaveFile::_SplitSaveText(before, ',', SaveFile::kSaveTextFields);
    const auto a = SaveFile::_SplitSaveText(after, ',', SaveFile::kSaveTextFields);
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
      if (a[i] != b[i])
        std::fprintf(stderr, "A refused save text changed field %zu: '%.80s' became '%.80s'\n", i,
                     std::string(b[i]).c_str(), std::string(a[i]).c_str());
    std::abort();
  }
  return 0;
}
