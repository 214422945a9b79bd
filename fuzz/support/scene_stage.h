#pragma once
// The main scene of the game, built once per process, for the targets that feed the text the game
// interprets (scripts, lines, item commands, placed objects' settings). Building the scene costs far
// more than one input, so a target keeps it and puts it back on its stage before each input: the
// director's lines, bubbles and script actions cleared, control handed back, the time running, and
// the stage room reopened (which recycles everything the last input placed).
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/qm2.h"
#include "engine/core/engine.h"
#include "fuzz/support/fuzz_support.h"
#include "level/level_build_logic.h"
#include "script/dialoguer_logic.h"
#include "script/director_logic.h"

namespace qmfuzz {

class SceneStage {
 public:
  // The process's scene (built on the first call).
  static SceneStage& Get() {
    static SceneStage stage;
    return stage;
  }

  // Back on the stage room with the director idle. The room is reopened when an input left it (or
  // a load is under way), when `reopen` asks for it, and otherwise every kReopenEvery inputs, which
  // recycles what the inputs since then placed; reopening costs more than most inputs.
  void Reset(std::string_view room = "limbo", bool reopen = false) {
    eng::Engine& e = eng::engine();
    e.time().timeScale = 1;
    if (DirectorLogic* d = QM2::director) {
      d->CloseAllDialoguers();
      d->_blocking_actions.fill(nullptr);
      d->_non_blocking_actions.fill(nullptr);
      d->_queued_actions.fill(std::nullopt);
      d->_on_done_do_string.reset();
      for (const std::string* t : {&d->sa_movenpc_template, &d->sa_systems_template, &d->sa_bgtalk_template,
                                   &d->sa_control_camera_template, &d->sa_animator_template})
        if (e.pools().HasPool(*t)) e.pools().RecycleAll(*t);
      d->_in_CHOICE_mode = d->_in_ACTIONS_mode = d->_suspend_logic_for_FX = false;
      d->is_directing = false;
      d->HACK_ME_OUT = false;
      d->goto_id = 0;
    }
    const bool elsewhere = LevelBuildLogic::level_name != room || QM2::level_load_in_progress;
    if (reopen || elsewhere || ++inputs_since_reopen_ >= kReopenEvery) {
      inputs_since_reopen_ = 0;
      if (QM2::level_builder) Guarded([&] { QM2::level_builder->OpenLevel(room, [] {}); });
      Steps(2);  // the load builds at once and settles on the next frame
    }
  }
  static constexpr int kReopenEvery = 64;

  // Writes Levels/<room>.xml of the scratch data folder: a 24 by 12 stage with a floor, two walls, the
  // arrival door and one placed object of the name and settings given (both already written as XML
  // attribute text), with a short polyline; then opens it (which recycles what the last input
  // placed) and plays `steps` frames.
  void PlayOneObjectRoom(const std::string& room, const std::string& name, const std::string& settings, int steps) {
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<map version=\"1.0\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"24\" height=\"12\" "
        "tilewidth=\"16\" tileheight=\"16\">\n"
        " <tileset firstgid=\"1\" name=\"q1_tiles\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"4096\" "
        "columns=\"64\"/>\n"
        " <objectgroup name=\"meta\">\n"
        "  <object id=\"1\" name=\"config\" type=\"id=0\" x=\"0\" y=\"0\" width=\"384\" height=\"192\"/>\n"
        " </objectgroup>\n"
        " <objectgroup name=\"solid_collisions\">\n"
        "  <object id=\"2\" x=\"0\" y=\"160\" width=\"384\" height=\"32\"/>\n"
        "  <object id=\"3\" x=\"0\" y=\"0\" width=\"16\" height=\"160\"/>\n"
        "  <object id=\"4\" x=\"368\" y=\"0\" width=\"16\" height=\"160\"/>\n"
        " </objectgroup>\n"
        " <objectgroup name=\"objects_main\">\n"
        "  <object id=\"5\" name=\"end_door\" type=\"id=9000;facing=right;config=0\" x=\"48\" y=\"128\" "
        "width=\"16\" height=\"32\"/>\n"
        "  <object id=\"6\" name=\"" +
        name + "\" type=\"" + settings +
        "\" x=\"176\" y=\"112\" width=\"32\" height=\"32\">\n"
        "   <polyline points=\"0,0 32,0 32,32\"/>\n"
        "  </object>\n"
        " </objectgroup>\n"
        "</map>\n";
    std::ofstream(std::filesystem::path(ScratchDataDir()) / "Levels" / (room + ".xml"), std::ios::binary | std::ios::trunc)
        << text;
    Reset(room, true);
    Steps(steps);
  }

  // `n` frames of 1/60 s, each refusing bad content on its own.
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) Guarded([] { eng::engine().Step(1.0f / 60.0f); });
  }

 private:
  SceneStage() = default;
  RoomWorld world_;
  int inputs_since_reopen_ = 0;
};

}  // namespace qmfuzz

// The scene lives for the whole process, so memory an input leaves behind is the scene's state (its
// pools, its log), not a leak: the per-input leak check, which runs such an input a second time, is
// off for these targets. The process's own leak check at exit still runs.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<char*> args(*argv, *argv + *argc);
  static char no_leak_check[] = "-detect_leaks=0";
  args.insert(args.begin() + 1, no_leak_check);
  args.push_back(nullptr);
  *argc = static_cast<int>(args.size()) - 1;
  *argv = args.data();
  return 0;
}
