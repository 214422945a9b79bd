// The preferences file (prefs.json in the save folder) as the engine loads it at start: each entry
// read by its kind, then saved and loaded again to the same entries.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/files.h"
#include "engine/core/prefs.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static eng::Engine& e = qmfuzz::FreshEngine();
  e.files().WriteText("prefs.json", std::string(qmfuzz::Text(data, size)));
  qmfuzz::Guarded([&] {
    eng::Prefs prefs;
    prefs.Bind(&e.files());
    prefs.Save();
    const std::string written = e.files().ReadText("prefs.json").value_or("");
    eng::Prefs again;
    again.Bind(&e.files());
    again.Save();
    const std::string rewritten = e.files().ReadText("prefs.json").value_or("");
    if (rewritten != written) {
      std::fprintf(stderr, "The preferences did not survive a restart: '%.200s' became '%.200s'\n",
                   written.c_str(), rewritten.c_str());
      std::abort();
    }
  });
  return 0;
}
