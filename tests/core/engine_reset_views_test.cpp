// An engine reset takes the old scene down with every component that lent itself to core's views
// of the hub (QM2::services). A scene built after it without the HUD and the effects, or a reader
// that runs before they wake, finds no view of them: the splash, the HUD's show and hide and the
// room change skip or report what is missing and never reach into the old scene.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/senses_services.h"
#include "core/services.h"
#include "engine/core/engine.h"
#include "tests/support/engine_fixture.h"

namespace {

// The HUD as the main scene holds it (the fader, the hearts, the stamina bar, the tool display and
// the minigame board), lending itself to core's views as it wakes, as the game's HUD pieces do.
struct SceneHud : eng::Component,
                  ITVHudLogic,
                  IHeartHudLogic,
                  IStaminaHudLogic,
                  IThingWheelLogic,
                  IGameBoardLogic {
  int calls = 0;
  void Awake() override {
    CoreServices& sv = QM2::services;
    sv.tv_hud = this;
    sv.hud_heart = this;
    sv.hud_stamina = this;
    sv.thing_wheel = this;
    sv.game_board = this;
  }
  void FadeToBlack(std::function<void()>, float, bool) override { ++calls; }
  void FadeToClear(float) override { ++calls; }
  void HudVisualSet(bool) override { ++calls; }
  void IsShowToolHud(bool) override { ++calls; }
  bool CheckNeedToSkip() const override { return false; }
  void DismissOnLevelLoad() override { ++calls; }
};

// The sound, the particles and the game camera, lent the same way.
struct SceneEffects : eng::Component, ISfxService, IParticleService, ICameraLogic {
  int calls = 0;
  void Awake() override {
    CoreServices& sv = QM2::services;
    sv.sfx = this;
    sv.particles = this;
    sv.camera_control = this;
  }
  int PlayCommonSfx(int, eng::Vec3, float, float, float, float) override { return ++calls; }
  void PlayGlobalCommonSfx(int, float, float, int) override { ++calls; }
  void GenerateCustomParticles(ParticleGenerator_C_PART, eng::Vec3, int, eng::Vec2, DIRECTION,
                               std::optional<std::string>, bool) override {
    ++calls;
  }
  void ActionPanCameraAway(eng::Vec3, float, eng::Ease) override { ++calls; }
  void ActionPanCameraToVizu(eng::Vec3, float, eng::Ease) override { ++calls; }
};

std::vector<std::pair<const char*, const void*>> Views() {
  const CoreServices& sv = QM2::services;
  return {{"tv_hud", sv.tv_hud},           {"hud_heart", sv.hud_heart},
          {"hud_stamina", sv.hud_stamina}, {"thing_wheel", sv.thing_wheel},
          {"game_board", sv.game_board},   {"sfx", sv.sfx},
          {"particles", sv.particles},     {"camera_control", sv.camera_control}};
}

// What the readers below do with the scene they find: a splash out of water (its sound and
// particles), the HUD hidden and a room change with a camera pan (the board, the camera, the fader).
void ReadTheViews() {
  EXPECT_TRUE(GL::E_GenerateWaterSplash({0, 0, 0}, 1, false, 40, 1.f, 0.f, DIRECTION::UP));
  QM2::_IsShowLeftTopUI(false);
  QM2::LoadLevel("road_01", 0, {2, 0, 0}, false, 0.5f, false, false);
}

class EngineResetViews : public qmtest::EngineTest {
 protected:
  void TearDown() override {
    QM2::level_load_in_progress = false;
    EngineTest::TearDown();
  }
};

TEST_F(EngineResetViews, ASceneWithoutTheHudAndTheEffectsFindsNoneOfTheOldOnes) {
  auto* hud = E().CreateObject("Hud")->AddComponent<SceneHud>();
  auto* effects = E().CreateObject("Effects")->AddComponent<SceneEffects>();
  for (const auto& [name, view] : Views()) ASSERT_NE(view, nullptr) << name;
  ReadTheViews();
  EXPECT_EQ(hud->calls, 4);      // hearts, stamina and tool display hidden, the fade to black
  EXPECT_EQ(effects->calls, 4);  // the splash's sound and two particle kinds, the pan away
  QM2::level_load_in_progress = false;

  engine_ = &eng::Engine::Reset(eng::EngineSettings{qmtest::DataDir(), persistent_dir_, 0.02f, 12345, false});
  for (const auto& [name, view] : Views()) EXPECT_EQ(view, nullptr) << name;

  // The next scene has neither: the splash is made without sound or particles, and the room
  // change, with no fader to call it back, goes on at once and says what it lacks.
  E().CreateObject("Room");
  eng::Log::ClearRecent();
  ReadTheViews();
  const std::string errors = qmtest::RecentErrors();
  EXPECT_NE(errors.find("the game camera is not registered"), std::string::npos) << errors;
  EXPECT_NE(errors.find("the master HUD is not registered"), std::string::npos) << errors;
  EXPECT_FALSE(QM2::level_load_in_progress);
}

}  // namespace
