#include "port/guide_panels.h"

#include "core/i_vizu_script.h"
#include "core/persistence_services.h"
#include "core/qm2.h"
#include "core/save_services.h"
#include "core/services.h"
#include "engine/core/engine.h"
#include "engine/ui/selectable.h"
#include "port/aspect_adjuster.h"
#include "port/manager/mgr7151.h"
#include "port/toast_utils.h"
#include "port/tv_hud_logic.h"

namespace {

void CloseView(const char* name) {
  if (Mgr7151* mgr = Mgr7151::Instance(); mgr && mgr->ViewMgr) mgr->ViewMgr->CloseView(name);
}

}  // namespace

void GuidePanel::OnEnable() {
  if (closeButton) closeButton->onClick.RemoveAllListeners();
  armed_ = false;
  shown_at_ = eng::time().realtimeSinceStartup;
}

void GuidePanel::Update() {
  if (armed_ || shown_at_ < 0 || eng::time().realtimeSinceStartup - shown_at_ < 1.0) return;
  armed_ = true;
  if (closeButton) closeButton->onClick.AddListener([] { CloseView(EnumViewName::GuidePanel); });
}

void HandlePanel::OnEnable() {
  if (!closeButton) return;
  closeButton->onClick.RemoveAllListeners();
  closeButton->onClick.AddListener([] { CloseView(EnumViewName::HandlePanel); });
}

void TipPanel::OnEnable() {
  if (BtnConcel) {
    BtnConcel->onClick.RemoveAllListeners();
    BtnConcel->onClick.AddListener([this] { Cancel(); });
  }
  if (BtnConfirm) {
    BtnConfirm->onClick.RemoveAllListeners();
    BtnConfirm->onClick.AddListener([this] { Confirm(); });
  }
}

void TipPanel::Cancel() { CloseView(EnumViewName::TipPanel); }

void TipPanel::Confirm() {
  const std::string level =
      QM2::services.persist_level ? QM2::services.persist_level->GetLevelHoverWarp() : std::string();
  if (!level.empty()) {
    if (QM2::tv_hud) QM2::tv_hud->AppearPauseScreen(false, true, 0.7f);
    if (QM2::services.sound) QM2::services.sound->PauseAllSounds(false);
    eng::time().timeScale = 1.f;
    QM2::game_paused = false;
    if (AspectAdjuster* adjuster = AspectAdjuster::Existing()) adjuster->RecoveryAdjuster();
    if (QM2::services.level_builder) QM2::services.level_builder->OpenLevel(level, nullptr);
    if (QM2::services.camera_control) QM2::services.camera_control->SwitchCameraConfig(0, 0, true, -1);
    if (QM2::vizu_script) {
      QM2::vizu_script->SendVizuCommand(VIZU_CMD::RESET, 0);
      QM2::vizu_script->_ChangePosition();
    }
  } else {
    ToastUtils::showToast("你还未解锁传送装置");
  }
  CloseView(EnumViewName::TipPanel);
}
