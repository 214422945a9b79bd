// The on-screen controller's template (engine/virtual_controller.json) as the controller reads it
// when the input snapshot makes it: a template the check takes builds a controller, shown at the
// desk, that plays frames with a finger on its buttons; one the check refuses makes the controller
// refuse to be made and leaves no object behind.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "fuzz/support/fuzz_support.h"
#include "port/virtual_controlle_visual_changer.h"
#include "port/virtual_controller.h"

namespace {

namespace fs = std::filesystem;

// A data folder like the scratch one whose engine/ holds this target's template (the other engine
// tables linked to the bundled ones).
const std::string& TemplateDataDir() {
  static const std::string dir = [] {
    const fs::path d = fs::path(qmfuzz::ScratchDataDir()) / "fuzz_template";
    fs::create_directories(d / "engine");
    for (const auto& entry : fs::directory_iterator(qmfuzz::ScratchDataDir())) {
      const std::string name = entry.path().filename().string();
      if (name != "engine" && name != "fuzz_template" && !fs::exists(d / name))
        fs::create_directory_symlink(fs::canonical(entry.path()), d / name);
    }
    for (const auto& entry : fs::directory_iterator(fs::path(qmfuzz::DataDir()) / "engine"))
      if (entry.path().filename() != "virtual_controller.json")
        fs::create_symlink(fs::canonical(entry.path()), d / "engine" / entry.path().filename());
    return d.string();
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(qmfuzz::Text(data, size));
  std::ofstream(TemplateDataDir() + "/engine/virtual_controller.json", std::ios::binary | std::ios::trunc)
      << text;
  eng::Engine& e = qmfuzz::FreshEngine();
  e.resources().SetDataDir(TemplateDataDir());
  bool taken = false;
  qmfuzz::Guarded([&] {
    VirtualController::CheckTemplate(text);
    taken = true;
  });
  eng::Object* holder = e.CreateObject("VirtualController");
  VirtualController* vc = nullptr;
  bool made = false;
  qmfuzz::Guarded([&] {
    vc = holder->AddComponent<VirtualController>();
    made = true;
  });
  if (made != taken) {
    std::fprintf(stderr, "The template check %s the template, the controller %s: '%.200s'\n",
                 taken ? "took" : "refused", made ? "was made" : "was refused", text.c_str());
    std::abort();
  }
  if (!made) {
    if (e.FindIncludingInactive("VirtualControllerCanvas") ||
        e.FindObjectOfType<VirtualControlleVisualChanger>(true)) {
      std::fprintf(stderr, "A refused template left the controller's canvas behind: '%.200s'\n",
                   text.c_str());
      std::abort();
    }
    qmfuzz::Guarded([&] { e.RunFrames(2); });
    return 0;
  }
  // Shown at the desk: drawn, and a finger (the mouse) goes down on every button and drags over it.
  VirtualController::showOnDesktop = true;
  eng::InputDevices& dev = e.Service<eng::Input>().devices();
  qmfuzz::Guarded([&] { e.RunFrames(2); });
  for (const eng::Vec2 p :
       {eng::Vec2{200, 190}, eng::Vec2{1790, 130}, eng::Vec2{1840, 430}, eng::Vec2{960, 540}}) {
    const eng::Vec2 at{p.x * e.screen().width / 1920.f, p.y * e.screen().height / 1080.f};
    dev.SetPointer(at);
    dev.PressPointer();
    qmfuzz::Guarded([&] { e.RunFrames(1); });
    dev.SetPointer({at.x + 120, at.y + 40});
    qmfuzz::Guarded([&] { e.RunFrames(1); });
    dev.ReleasePointer();
    qmfuzz::Guarded([&] { e.RunFrames(1); });
  }
  qmfuzz::Guarded([&] {
    for (int type = 0; type < 3; ++type) vc->InformPadConfigChanged(type);
    vc->visualChanger.SetPadConfig(true);
    e.RunFrames(2);
    vc->visualChanger.SetPadConfig(false);
    e.RunFrames(1);
  });
  VirtualController::showOnDesktop = false;
  return 0;
}
