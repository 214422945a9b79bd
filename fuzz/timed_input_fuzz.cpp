// The timed input file (--input FILE, and the play-through tests' files with their checkpoint verbs)
// as the game reads it before its first frame: a script taken holds lines in frame order with frames
// and hold counts within their bound, and its playback presses and releases every key it names by
// the frame after its last release.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "app/input_script.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static eng::Engine& e = qmfuzz::FreshEngine();
  static eng::Input& input = e.Service<eng::Input>();
  std::string error;
  std::optional<qm::InputScript> script;
  qmfuzz::Guarded([&] {
    script = qm::ReadInputScript(qmfuzz::Text(data, size), "fuzz", input, &error, {"check", "restart"});
  });
  if (!script) return 0;
  int64_t last = 0, end = 0;
  for (const qm::InputLine& l : script->lines) {
    if (l.frame < 1 || l.frame > qm::kMaxInputFrame || l.frame < last || l.frames < 1 ||
        l.frames > qm::kMaxInputFrame) {
      std::fprintf(stderr, "A line the reader took is out of its bounds: line %d, frame %lld, frames %lld\n",
                   l.line, static_cast<long long>(l.frame), static_cast<long long>(l.frames));
      std::abort();
    }
    last = l.frame;
    end = std::max(end, l.frame + l.frames);
  }
  qm::InputPlayback playback(*script);
  // Each frame a line acts in, then its release, then the frame after the last release.
  for (const qm::InputLine& l : script->lines) {
    playback.Before(input.devices(), l.frame);
    playback.Before(input.devices(), l.frame + 1);
  }
  playback.Before(input.devices(), end);
  if (!playback.done()) {
    std::fprintf(stderr, "The playback was not done by frame %lld\n", static_cast<long long>(end));
    std::abort();
  }
  playback.Before(input.devices(), std::numeric_limits<int64_t>::max());
  return 0;
}
