// The cloud save bundle (four slots of a date and a save text, as JSON) as a download gives it,
// and the fetch reply that names the download address: a bundle taken is written and taken again
// with the same slots, and an address is checked as a download checks it.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "publisher/kvsdk_manager.h"
#include "publisher/net_mgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(qmfuzz::Text(data, size));
  bool taken = false;
  AllSaveData bundle;
  qmfuzz::Guarded([&] {
    bundle = AllSaveData::FromJsonString(text);
    taken = true;
  });
  if (taken) {
    const AllSaveData again = AllSaveData::FromJsonString(bundle.ToJsonString(true));
    for (int i = 0; i < 4; ++i) {
      const auto a = bundle.GetFileData(i), b = again.GetFileData(i);
      if (!a != !b || (a && (a->gameData != b->gameData || a->dateStr != b->dateStr))) {
        std::fprintf(stderr, "Slot %d of a taken bundle changed when written and read again\n", i);
        std::abort();
      }
    }
  }
  qmfuzz::Guarded([&] {
    if (std::optional<std::string> url = KVSDKManager::ExtractFileUrlFromJson(text)) {
      std::string checked;
      if (NetMgr::RefusedAddress(*url, &checked).empty() && !NetMgr::RefusedAddress(checked).empty()) {
        std::fprintf(stderr, "An address taken was refused as the parser wrote it back: %s\n",
                     checked.c_str());
        std::abort();
      }
    }
  });
  return 0;
}
