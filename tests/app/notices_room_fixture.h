#pragma once
// The whole main scene with one of the notice demo rooms open ("demo_board", "demo_credits"): the
// hero at the arrival door, the room's set-up trigger run, a new game's save text in slot 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_scene.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "level/level_build_logic.h"
#include "tests/support/main_scene_stage.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"
#include "tests/support/sfx_record.h"
#include "ui/heart_hud_logic.h"
#include "ui/stamina_hud_logic.h"

namespace apptest {

class NoticesRoomTest : public qmtest::EngineTest {
 protected:
  void Open(const std::string& room) {
    ASSERT_TRUE(qmtest::StartMainScene(E()));  // the title room loads when the builder starts
    SaveFile::save_file_index = 0;
    SaveFile::file_0_string_data = QM2::save_file->_NS_CreateEmptySaveString(false);
    ASSERT_TRUE(qmtest::OpenRoomAtDoor(E(), room, 9000, 3, 3, [] {
      QM2::_ChangeSceneCompletionAction()();
      if (QM2::services.enable_gameplay_elements) QM2::services.enable_gameplay_elements();
      QM2::game_board->HudVisualSet(true);
    })) << qmtest::RecentErrors();
    ASSERT_EQ(LevelBuildLogic::level_name, room);
    qmtest::ClearSfxPlays();
    Frames(10);  // the hero stands in the set-up trigger
  }
  void TearDown() override {
    qmtest::ResetHub();
    SaveFile::file_0_string_data.reset();
    EngineTest::TearDown();
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
  SaveFile& Save() { return *QM2::save_file; }
  // The slot's save text says the game was cleared (named boolean 2).
  static bool SlotCleared() {
    const std::string text = SaveFile::getFileStringData(0);
    size_t at = 0;
    for (int field = 0; field < 278 && at != std::string::npos; ++field) at = text.find(',', at) + 1;
    return at != std::string::npos && at + 2 < text.size() && text[at + 2] == '1';
  }
};

// The screen boxes (pixels, through the GUI camera) of the HUD's drawn hearts, number and stamina bar.
inline std::vector<eng::Rect> HudScreenBoxes() {
  std::vector<eng::Rect> boxes;
  for (eng::Object* piece : {QM2::hud_heart->object(), QM2::hud_stamina->object()})
    for (eng::SpriteRenderer* s : piece->GetComponentsInChildren<eng::SpriteRenderer>()) {
      if (!s->drawing()) continue;
      const eng::Rect b = s->bounds();
      const eng::Vec3 a = QM2::gui_camera->WorldToScreenPoint({b.x, b.y, 0});
      const eng::Vec3 c = QM2::gui_camera->WorldToScreenPoint({b.xMax(), b.yMax(), 0});
      boxes.push_back({a.x, a.y, c.x - a.x, c.y - a.y});
    }
  return boxes;
}

}  // namespace apptest
