// The album's files in the save folder as the album finds them: its index of photos and thumbnails
// (the folders made, the single-album layout moved into slot 0, the files listed), the place a new
// photo takes, the thumbnail pictures read from their PNG files, the full-screen photo and a
// deletion. The album text of states has a target of its own (album).
//
// The input: lines naming what lies in the save folder, a blank line, then the bytes of every file
// so named (a PNG, or anything else):
//   slot N       the save slot played (SaveFile's slot index, clamped by the album)
//   f PATH       a file with the bytes below
//   d PATH       a folder
// PATH is relative to the save folder; a path that leaves it is passed over.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/save_file.h"
#include "engine/core/engine.h"
#include "fuzz/support/fuzz_support.h"
#include "port/photo_viewer.h"
#include "port/screen_shot_file_manager.h"

namespace {

namespace fs = std::filesystem;

bool Inside(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.size() > 200) return false;
  for (char c : path)
    if (c == '\0' || c == '\\') return false;
  for (const fs::path& part : fs::path(path))
    if (part == "..") return false;
  return true;
}

[[noreturn]] void Fault(const std::string& what) {
  std::fprintf(stderr, "album files: %s\n", what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = qmfuzz::Text(data, size);
  const size_t blank = input.find("\n\n");
  const std::string_view head = input.substr(0, blank);
  const std::string_view bytes_text = blank == std::string_view::npos ? std::string_view{} : input.substr(blank + 2);
  const std::vector<uint8_t> bytes(bytes_text.begin(), bytes_text.end());

  eng::Engine& engine = qmfuzz::FreshEngine();
  SaveFile::albumStatus.fill(0);
  SaveFile::SetSaveFileIndex(0);
  const eng::Files& files = engine.files();
  int entries = 0;
  for (size_t at = 0; at < head.size() && entries < 64;) {
    size_t end = head.find('\n', at);
    if (end == std::string_view::npos) end = head.size();
    const std::string_view line = head.substr(at, end - at);
    at = end + 1;
    if (line.starts_with("slot ")) {
      int n = 0;
      for (char c : line.substr(5))
        if (c >= '0' && c <= '9' && n < 1000) n = n * 10 + (c - '0');
      SaveFile::SetSaveFileIndex(line.size() > 5 && line[5] == '-' ? -n : n);
      continue;
    }
    if (line.size() < 3 || line[1] != ' ') continue;
    const std::string_view arg = line.substr(2);
    if (!Inside(arg)) continue;
    ++entries;
    qmfuzz::Guarded([&] {
      if (line[0] == 'd') files.CreateDirectory(arg);
      if (line[0] == 'f') {
        const fs::path parent = fs::path(std::string(arg)).parent_path();
        if (!parent.empty()) files.CreateDirectory(parent.string());
        files.WriteBytes(arg, bytes);
      }
    });
  }

  eng::Object* menu = engine.CreateObject("album");
  ScreenShotFileManager* album = menu->AddComponent<ScreenShotFileManager>();
  PhotoViewer* viewer = menu->AddComponent<PhotoViewer>();
  constexpr int kAll = ScreenShotFileManager::kSlots * ScreenShotFileManager::kPhotosPerSlot;
  // Asked twice: the first question builds the index, whatever the folder holds; the second reads it.
  for (int round = 0; round < 2; ++round)
    for (int p = 0; p < kAll; ++p) {
      bool known = false;
      qmfuzz::Guarded([&] { known = album->FileExistInSlot(p % 100, p / 100); });
      // A photo the index knows has both its files where it says.
      const auto& photo = album->fileInfos[static_cast<size_t>(p)];
      const auto& thumb = album->thumbsInfo[static_cast<size_t>(p)];
      if (known && (!photo || !thumb || !files.Exists(*photo) || !files.Exists(*thumb)))
        Fault("photo " + std::to_string(p) + " is known without its files");
    }
  int free_place = -2;
  qmfuzz::Guarded([&] { free_place = album->GetEmptyFileIndex(); });
  if (free_place < -2 || free_place >= ScreenShotFileManager::kPhotosPerSlot)
    Fault("the place of a new photo is " + std::to_string(free_place));
  int shown = 0;
  for (int i = 0; i < ScreenShotFileManager::kPhotosPerSlot && shown < 3; ++i) {
    bool known = false;
    qmfuzz::Guarded([&] { known = album->FileExistInSlot(i); });
    if (!known) continue;
    ++shown;
    qmfuzz::Guarded([&] {
      (void)album->GetSpriteFromPNG(i);
      (void)album->GetSpriteFromPNG(i);  // the same picture again
    });
    qmfuzz::Guarded([&] { viewer->SetTexture(album->GetPhotoPath(i)); });
    if (shown == 1) qmfuzz::Guarded([&] { album->DeleteScreenShot(i); });
  }
  qmfuzz::Guarded([&] { album->DestroySprites(); });
  engine.Destroy(menu);
  SaveFile::SetSaveFileIndex(0);
  return 0;
}
