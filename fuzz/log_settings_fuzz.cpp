// The log file's settings (data's Data/log_file_settings.json: the cipher's key and IV) as the game
// reads them at start: a pair taken is 16 ASCII characters each and enciphers a log line that reads
// back the same; a file refused keeps the pair as it was.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "fuzz/support/fuzz_support.h"
#include "port/logcat_file.h"

namespace {
bool Ascii16(const std::string& s) {
  if (s.size() != 16) return false;
  for (unsigned char c : s)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static eng::Engine& e = qmfuzz::FreshEngine();  // the refusals go to its quiet log
  (void)e;
  static const std::string file = qmfuzz::PersistentDir() + "/log_file_settings.json";
  std::ofstream(file, std::ios::binary | std::ios::trunc) << qmfuzz::Text(data, size);
  LogcatFile::key = LogcatFile::kDefaultKey;
  LogcatFile::iv = LogcatFile::kDefaultIv;
  bool taken = false;
  qmfuzz::Guarded([&] { taken = LogcatFile::LoadSettings(file); });
  if (!taken && (LogcatFile::key != LogcatFile::kDefaultKey || LogcatFile::iv != LogcatFile::kDefaultIv)) {
    std::fprintf(stderr, "A refused settings file changed the cipher\n");
    std::abort();
  }
  if (!Ascii16(LogcatFile::key) || !Ascii16(LogcatFile::iv)) {
    std::fprintf(stderr, "The settings file left a key or IV that is not 16 ASCII characters\n");
    std::abort();
  }
  const std::string line = "04/05/2024 19:41:07 [Error] a log line, with \xe4\xb8\xad text";
  if (LogcatFile::DecryptString(LogcatFile::Encrypt(line)) != line) {
    std::fprintf(stderr, "A log line did not read back the same with the settings' cipher\n");
    std::abort();
  }
  LogcatFile::key = LogcatFile::kDefaultKey;
  LogcatFile::iv = LogcatFile::kDefaultIv;
  eng::Log::ClearRecent();  // what this input logged goes with it
  return 0;
}
