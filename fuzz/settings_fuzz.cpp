// The settings text ("KEY:value;" entries) in its file, read and applied at start, then written
// back: a second read of what was written gives the same text.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/files.h"
#include "engine/formats/envelope.h"
#include "fuzz/support/fuzz_support.h"

namespace {
std::string SettingsFileText() {
  std::optional<std::vector<uint8_t>> bytes = eng::engine().files().ReadBytes("settings_save.dat");
  return bytes ? eng::ReadEnvelope(*bytes).value_or("") : "";
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qmfuzz::SaveWorld world(false);  // one model for the run: a fresh world per input is slow
  eng::engine().files().WriteBytes("settings_save.dat",
                                   eng::WriteEnvelope(std::string(qmfuzz::Text(data, size))));
  qmfuzz::Guarded([&] {
    world.model().UnpackSettings();
    world.model().SettingsSave();
    const std::string written = SettingsFileText();
    world.model().UnpackSettings();
    world.model().SettingsSave();
    const std::string again = SettingsFileText();
    if (again != written) {
      std::fprintf(stderr, "The settings did not survive a restart: '%s' became '%s'\n", written.c_str(),
                   again.c_str());
      std::abort();
    }
  });
  return 0;
}
