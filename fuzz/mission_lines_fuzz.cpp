// The missions page's lines over a missions sheet: the sheet read into the mission table, then one
// line per mission (and a few ids past its end) initialised, refreshed and selected in every state,
// its title with and without the detail mark, its description with the paragraph breaks, and the
// line's rich text laid out. The input is the sheet's text; mission i is not appeared, appeared or
// cleared by (i + the input's length) modulo 3, so that each mission meets every state.
//
// Besides not crashing: a title carries at most one status mark, and only at its end; asking for
// it again gives the same text; a description keeps no escaped paragraph break.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "core/db.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/ui/rich_text.h"
#include "fuzz/support/fuzz_support.h"
#include "port/mission_text_view.h"

namespace {

constexpr const char* kSheet = "ENG_missions";

// Puts the sheet's text in the scratch data folder for as long as it lives, then the bundled one.
struct ReplacedSheet {
  explicit ReplacedSheet(std::string_view text)
      : path(qmfuzz::ScratchDataDir() + "/Data/" + kSheet + ".csv"),
        original(qmfuzz::DataDir() + "/Data/" + kSheet + ".csv") {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  ~ReplacedSheet() { std::filesystem::copy_file(original, path, std::filesystem::copy_options::overwrite_existing); }
  std::string path, original;
};

size_t Count(std::string_view text, std::string_view what) {
  size_t n = 0;
  for (size_t at = 0; (at = text.find(what, at)) != std::string_view::npos; at += what.size()) ++n;
  return n;
}

[[noreturn]] void Fault(int id, const std::string& what, const std::string& text) {
  std::fprintf(stderr, "mission line %d: %s: '%.200s'\n", id, what.c_str(), text.c_str());
  std::abort();
}

void CheckTitle(int id, const std::string& title) {
  size_t marks = 0;
  for (const char* tag : {"<sprite=90>", "<sprite=91>", "<sprite=93>"}) {
    marks += Count(title, tag);
    if (Count(title, tag) == 1 && !title.ends_with(tag)) Fault(id, "a status mark not at the end", title);
  }
  if (marks > 1) Fault(id, "more than one status mark", title);
}

void SetState(SaveFile& save, size_t i, char state) {
  if (i >= save.mission_appearance.size()) return;
  const bool appeared = state == '1' || state == '2', cleared = state == '2';
  for (auto&& b : save.mission_appearance[i]) b = appeared;
  for (auto&& b : save.mission_complete[i]) b = cleared;
  // A mission with no condition of its own counts as set: give it one flag to hold its state.
  if (save.mission_appearance[i].empty()) save.mission_appearance[i].push_back(appeared);
  if (save.mission_complete[i].empty()) save.mission_complete[i].push_back(cleared);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qmfuzz::SaveWorld* const world = [] {
    DB::GAME_LANGUAGE = "ENGLISH";
    return new qmfuzz::SaveWorld(true);
  }();
  const std::string_view text = qmfuzz::Text(data, size);

  SaveFile& save = world->model();
  const auto saved_appearance = save.mission_appearance;
  const auto saved_complete = save.mission_complete;
  {
    ReplacedSheet sheet(text);
    DB::GAME_LANGUAGE = "ENGLISH";
    bool read = false;
    qmfuzz::Guarded([&] {
      DB::ReloadGameData();
      read = true;
    });
    if (read) {
      eng::Engine& engine = eng::engine();
      MissionTextView::PrepColor();
      const int missions = static_cast<int>(DB::MISSION_DEFS.size());
      for (int id = -1; id < missions + 2; ++id) {
        const char state = static_cast<char>('0' + (static_cast<size_t>(id + 1) + size) % 3);
        if (id >= 0) SetState(save, static_cast<size_t>(id), state);
        eng::Object* o = engine.CreateObject("mission line");
        MissionTextView* line = o->AddComponent<MissionTextView>();
        qmfuzz::Guarded([&] {
          line->Init(id);
          if (o->destroyed()) return;
          line->Refresh();
          line->Select();
          if (line->missionText) CheckTitle(id, line->missionText->text());
          const std::string list_title = line->GetMissionTitle(false);
          const std::string detail_title = line->GetMissionTitle(true);
          CheckTitle(id, list_title);
          CheckTitle(id, detail_title);
          if (line->GetMissionTitle(true) != detail_title) Fault(id, "the title changes when asked again", detail_title);
          const std::string desc = line->GetMissionDescription();
          if (desc.find("\\n\\n") != std::string::npos) Fault(id, "an escaped paragraph break is left", desc);
          if (line->missionText) {
            line->missionText->SetText(detail_title + "<br>" + desc);
            (void)line->missionText->textInfo();
          }
        });
        engine.Destroy(o);
      }
      engine.RunFrames(1);
    }
  }
  save.mission_appearance = saved_appearance;
  save.mission_complete = saved_complete;
  qmfuzz::Guarded([] { DB::ReloadGameData(); });
  return 0;
}
