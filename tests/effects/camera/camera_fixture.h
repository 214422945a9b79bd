#pragma once
// The game camera on its own: the camera object (engine camera, CameraLogic, the zoom icon), the
// sound and juice services, and a stand-in player whose status answers a test sets.
#include <gtest/gtest.h>

#include <set>

#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "core/sprite_lib.h"
#include "effects/cam_hud_logic.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"
#include "tests/support/sfx_record.h"

namespace qmtest {

// The player as the camera asks it: a transform and the status answers in `on`.
class StandInPlayer : public eng::Component, public IVizuScript {
 public:
  std::set<VIZU_QUERY_STATUS> on;
  void SetVizuModeOnLevelLoad(VIZU_MODE) override {}
  void SendVizuCommand(VIZU_CMD, float) override {}
  bool QueryStatus(VIZU_QUERY_STATUS q) override { return on.count(q) != 0; }
  eng::Transform* GetTransform() override { return &transform(); }
  void ChangePaletteAndStats(VIZU_PALETTE_GROUP, int, bool) override {}
  void EnableAbilitiesBasedOnInv(std::span<const int>) override {}
  void ApplyVizuUpgrade(VizuInteracter_STAT_UPGRADE) override {}
};

class CameraFixture : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetHub();
    E().screen().SetSize(1920, 1080);
    sound = E().CreateObject("SoundGenerator")->AddComponent<SoundGenerator>();
    sound->LoadAllCommonSfx(false);
    E().CreateObject("JuiceEngine")->AddComponent<JuiceEngine>();
    player = E().CreateObject("Vizu")->AddComponent<StandInPlayer>();
    QM2::vizu_script = player;
    QM2::services.director_is_directing = &directing;
    lib = E().CreateObject("SpriteLib")->AddComponent<SpriteLib>();
    for (int i = 0; i < 81; ++i)
      lib->hud_sprites.push_back(eng::Sprite::Create(nullptr, {0, 0, 16, 16}, {0.5f, 0.5f}, 16));
    eng::Object* hud = E().CreateObject("CamHud");
    icon_sprite = hud->AddComponent<eng::SpriteRenderer>();
    icon = hud->AddComponent<CamHudLogic>();
    eng::Object* o = E().CreateObject("MainCam");
    o->transform().SetPosition({0, 0, -10});
    view = o->AddComponent<eng::Camera2D>();
    view->SetAsMain();
    cam = o->AddComponent<CameraLogic>();
    Frames(1);  // started
    ClearSfxPlays();
  }
  void TearDown() override {
    ResetHub();
    CamHudLogic::_sprite = nullptr;
    CamHudLogic::_transform = nullptr;
    EngineTest::TearDown();
  }
  // A room of w x h units from (0, 0), its settings as the level builder hands them over.
  void Config(int id, float w, float h, float allowance, float no_zoom = -1, float follow = 0) {
    cam->SetOuterboxLimits(id, no_zoom, w, h, allowance, 0, w, 0, h, follow);
  }
  std::vector<int> GlobalSlots() {
    std::vector<int> slots;
    for (const SfxPlay& p : SfxPlays())
      if (p.common && p.global && p.src_index == 2) slots.push_back(p.slot);
    return slots;
  }
  // One fixed step and nothing else (frames of exactly the fixed step).
  void Steps(int n) { Frames(n, 0.02f); }

  bool directing = false;
  SoundGenerator* sound = nullptr;
  StandInPlayer* player = nullptr;
  SpriteLib* lib = nullptr;
  CamHudLogic* icon = nullptr;
  eng::SpriteRenderer* icon_sprite = nullptr;
  eng::Camera2D* view = nullptr;
  CameraLogic* cam = nullptr;
};

}  // namespace qmtest
