#pragma once
// A director's scene object with its input snapshot, the tool wheel, the audio service, the pause
// menu and a save model, driven through the engine's raw devices and the on-screen controller.
#include <gtest/gtest.h>

#include <memory>

#include "core/db.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "player/control_adapter.h"
#include "port/console_toggler.h"
#include "port/manager/mod_manager_detector.h"
#include "port/manager/test_mgr.h"
#include "port/virtual_controller.h"
#include "script/director_logic.h"
#include "tests/support/engine_fixture.h"
#include "ui/menu_logic.h"
#include "ui/thing_wheel_logic.h"

namespace qmtest {

class ControlAdapterTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetStatics();
    save = std::make_unique<SaveFile>();
    QM2::save_file = save.get();
    DB::TRANSLATE_map["__OPT_rebind_msg5"] = "No controller";
    DB::TRANSLATE_map["__OPT_rebind_msg6"] = "Not bound";
    eng::Object* d = E().CreateObject("Director");
    director = d->AddComponent<DirectorLogic>();
    ca = d->AddComponent<ControlAdapter>();
    director->control = ca;
    wheel = E().CreateObject("ThingWheel")->AddComponent<ThingWheelLogic>();
    sound = E().CreateObject("SoundGenerator")->AddComponent<SoundGenerator>();
    sound->LoadAllCommonSfx(false);  // as the player's start-up does
    menu = E().CreateObject("PauseMenu")->AddComponent<MenuLogic>();
    Frames(1);  // starts the snapshot: the on-screen controller exists from here on
    ASSERT_NE(ca->vc, nullptr);
  }
  void TearDown() override {
    ResetStatics();
    EngineTest::TearDown();
  }
  static void ResetStatics() {
    QM2::director = nullptr;
    QM2::thing_wheel = nullptr;
    QM2::sound_g = nullptr;
    QM2::menu = nullptr;
    QM2::save_file = nullptr;
    QM2::vizu_script = nullptr;
    QM2::game_paused = false;
    QM2::services = CoreServices{};
    TestMgr::bHandleMode = false;
    TestMgr::bShowGM = false;
    ConsoleToggler::consoleEnabled = false;
    ModManagerDetector::modManagerUIType = nullptr;
  }

  eng::Input& In() { return E().Service<eng::Input>(); }
  VirtualController& Vc() { return *ca->vc; }
  VirtualButton& Button(KeyRole r) { return *Vc().GetVirtualButton(r); }
  VirtualStick& StickOf(Stick s) { return *Vc().GetStick(s); }
  void Frame() { Frames(1); }
  // A key pressed for one frame, then released.
  void Tap(eng::Key k) {
    Dev().PressKey(k);
    Frame();
    Dev().ReleaseKey(k);
  }
  void ConnectPad() { Dev().ConnectPad(0, "Test Pad", "030000004c050000"); }

  std::unique_ptr<SaveFile> save;
  DirectorLogic* director = nullptr;
  ControlAdapter* ca = nullptr;
  ThingWheelLogic* wheel = nullptr;
  SoundGenerator* sound = nullptr;
  MenuLogic* menu = nullptr;
};

}  // namespace qmtest
