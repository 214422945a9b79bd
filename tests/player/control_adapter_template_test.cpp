// The input snapshot over a data folder without the on-screen controller's template: the
// controller it makes goes at once, the snapshot keeps none and plays by the keys alone.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "player/control_adapter.h"
#include "port/manager/test_mgr.h"
#include "port/virtual_controller.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

// Builds a temporary data folder that links to the real one but leaves out
// engine/virtual_controller.json, and points the resources there before the input snapshot is
// created. The test then checks that the snapshot ends up without an on-screen controller and
// still reads the keyboard.
class NoControllerTemplateTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dir_ = qmtest::MakeTempDir("qm-no-template");
    for (const auto& entry : fs::directory_iterator(qmtest::DataDir()))
      if (entry.path().filename() != "engine")
        fs::create_directory_symlink(entry.path(), fs::path(dir_) / entry.path().filename());
    // The engine folder is a real directory with its files linked singly, since a link to the
    // whole folder would bring the template back.
    fs::create_directories(dir_ + "/engine");
    for (const auto& entry : fs::directory_iterator(fs::path(qmtest::DataDir()) / "engine"))
      if (entry.path().filename() != "virtual_controller.json")
        fs::create_symlink(entry.path(), fs::path(dir_) / "engine" / entry.path().filename());
    E().resources().SetDataDir(dir_);
    QM2::save_file = &save_;
    TestMgr::bHandleMode = false;
  }
  void TearDown() override {
    // The static pointer refers to a member of this fixture, so it is cleared before that member
    // goes.
    QM2::save_file = nullptr;
    EngineTest::TearDown();
    std::error_code ec;
    // Removes the links, not the files they point to; the error code keeps a failed removal from
    // throwing.
    fs::remove_all(dir_, ec);
  }
  std::string dir_;
  SaveFile save_;
};

TEST_F(NoControllerTemplateTest, TheSnapshotKeepsNoControllerAndReadsTheKeys) {
  eng::Log::ClearRecent();
  auto* ca = E().CreateObject("Director")->AddComponent<ControlAdapter>();
  Frames(1);
  EXPECT_EQ(ca->vc, nullptr);
  EXPECT_EQ(E().FindObjectOfType<VirtualController>(true), nullptr);
  Dev().PressKey(eng::Key::Space);
  Frames(1);
  EXPECT_TRUE(ca->JUMP_PRESSED);
  Dev().ReleaseKey(eng::Key::Space);
  Frames(30);  // no frame asks the missing controller's icons
  // The text must match exactly, so an error repeated in the 30 frames above would fail here.
  EXPECT_EQ(qmtest::RecentErrors(), "JUV_VirtualInput : No input source.\n");
}

}  // namespace
