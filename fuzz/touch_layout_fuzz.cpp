// The touch-layout file (one line per pad unit: id, offsets, alpha, scale) as the on-screen
// controller reads it when it starts: the layout it then writes, read again, writes the same text.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "fuzz/support/fuzz_support.h"
#include "port/virtual_controller.h"

namespace {
// A controller started on a fresh engine whose touch-layout file holds `file`; the text it would
// write for its layout (empty when the start refused the file).
std::string StartOn(const std::string& file) {
  std::string written;
  qmfuzz::Guarded([&] {
    eng::Engine& e = qmfuzz::FreshEngine();
    e.files().WriteText("VirtualPadSet.dat", file);
    VirtualController* vc = e.CreateObject("VirtualController")->AddComponent<VirtualController>();
    e.Step(1.0f / 60.0f);
    written = vc->padSetter().FileText();
  });
  return written;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string written = StartOn(std::string(qmfuzz::Text(data, size)));
  if (written.empty()) return 0;
  const std::string again = StartOn(written);
  if (again != written) {
    std::fprintf(stderr, "The touch layout changed when written and read again: '%.200s' became '%.200s'\n",
                 written.c_str(), again.c_str());
    std::abort();
  }
  return 0;
}
