/*
 * Drives a SceneLoader through real frames in a small Boot scene and watches two things: the alpha
 * of its label and whether the main scene has replaced Boot. The fixture registers both scenes
 * before loading Boot, whose builder fills the pointers the tests use.
 */
#include "core/scene_loader.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/rich_text.h"
#include "tests/support/engine_fixture.h"

namespace {

class SceneLoaderTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The marker object is created only here, so finding it shows that this scene's builder has
    // run.
    E().RegisterScene("Main_Game_scene", [](eng::Engine& e) { e.CreateObject("MainMarker"); });
    E().RegisterScene("Boot", [this](eng::Engine& e) {
      eng::Object* o = e.CreateObject("Loader");
      eng::Object* label_obj = e.CreateObject("Label");
      label_obj->SetPersistent(true);  // kept so the test can read it after the load
      label = label_obj->AddComponent<eng::RichText>();
      loader = o->AddComponent<SceneLoader>();
      loader->text_field = label;
    });
    E().LoadScene("Boot");
  }
  bool MainLoaded() { return E().Find("MainMarker") != nullptr; }
  eng::RichText* label = nullptr;
  SceneLoader* loader = nullptr;
};

TEST_F(SceneLoaderTest, LoadsTheMainSceneJustAfterThreeSecondsBlinkingUntilThen) {
  Frames(30);  // 0.5 s: half way to clear
  EXPECT_NEAR(label->color().a, 0.5f, 0.03f);
  Frames(30);  // 1 s: clear
  EXPECT_NEAR(label->color().a, 0.f, 0.03f);
  Frames(60);  // 2 s: opaque again
  EXPECT_NEAR(label->color().a, 1.f, 0.03f);
  // At 60 frames a second this makes 175 frames, five short of 180; the eight after it reach 183,
  // so the two checks bracket the three-second mark.
  Frames(55);  // 2.92 s
  EXPECT_FALSE(MainLoaded());
  Frames(8);  // past 3 s
  EXPECT_TRUE(MainLoaded());
  EXPECT_EQ(E().activeScene(), "Main_Game_scene");
  EXPECT_EQ(label->text(), "Loading...");
}

TEST_F(SceneLoaderTest, LoadsAtOnceWhenSpaceIsReleased) {
  auto& keys = E().Service<eng::Input>().devices();
  // Ten frames are about 0.17 s, so a load seen in this test cannot come from the three-second
  // timer.
  Frames(10);
  keys.PressKey(eng::Key::Space);
  Frames(1);
  EXPECT_FALSE(MainLoaded());  // pressing is not enough
  keys.ReleaseKey(eng::Key::Space);
  Frames(1);
  EXPECT_TRUE(MainLoaded());
  EXPECT_EQ(label->text(), "Loading...");
}

}  // namespace
