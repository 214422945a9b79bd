/*
 * Builds the main scene on a fresh engine and plays level text in it by way of a file in the
 * scratch Levels folder.
 */
#include <filesystem>
#include <fstream>

#include "app/main_scene.h"
#include "core/qm2.h"
#include "fuzz/support/fuzz_support.h"

namespace qmfuzz {

RoomWorld::RoomWorld() {
  eng::Engine& e = FreshEngine();
  qm::BuildMainScene(e);
  e.RunFrames(5, 1.0f / 60.0f);  // the builder opens the title room when it starts
}

void RoomWorld::OpenRoom(std::string_view level_text, int frames) {
  // The temporary stream closes at the end of this statement, so the file is complete before
  // OpenLevel runs.
  std::ofstream(std::filesystem::path(ScratchDataDir()) / "Levels" / "fuzz_room.xml",
                std::ios::binary | std::ios::trunc)
      .write(level_text.data(), static_cast<std::streamsize>(level_text.size()));
  if (!QM2::level_builder) return;
  Guarded([] { QM2::level_builder->OpenLevel("fuzz_room", [] {}); });
  for (int i = 0; i < frames; ++i) Guarded([] { eng::engine().Step(1.0f / 60.0f); });
}

}  // namespace qmfuzz
