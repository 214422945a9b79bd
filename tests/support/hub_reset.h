#pragma once
// The hub keeps its fields for the life of the game; a test or fuzz run that makes a fresh engine
// starts from an empty hub with this.
#include "core/menu_services.h"
#include "core/qm2.h"
#include "core/save_data_handler.h"
#include "core/save_file.h"
#include "effects/audio/music_player_logic.h"
#include "effects/cam_hud_logic.h"
#include "level/level_build_logic.h"
#include "port/manager/mgr7151.h"
#include "port/manager/test_mgr.h"
#include "port/aspect_adjuster.h"
#include "port/dialog_manager.h"
#include "port/play_guide_manager.h"
#include "port/slide_panel.h"
#include "port/toast_utils.h"
#include "ui/map_tip/map_tip_panel.h"

namespace qmtest {

inline void ResetHub() {
  QM2::vizu_script = nullptr;
  QM2::vizu_interacter = nullptr;
  QM2::level_builder = nullptr;
  QM2::save_file = nullptr;
  QM2::save_data_handler = nullptr;
  QM2::sound_g = nullptr;
  MusicPlayerLogic::volume_multiplier = 1.f;  // the muffle outlives the players
  QM2::light_eng = nullptr;
  QM2::camera_control = nullptr;
  QM2::world_cam = nullptr;
  QM2::tv_hud = nullptr;
  QM2::director = nullptr;
  QM2::hud_heart = nullptr;
  QM2::map_name = nullptr;
  QM2::additional_map_name = nullptr;
  QM2::hud_stamina = nullptr;
  QM2::thing_wheel = nullptr;
  QM2::menu = nullptr;
  QM2::game_board = nullptr;
  QM2::level_name = nullptr;
  QM2::OBJ_CLR_ON_LVL_LOAD = nullptr;
  QM2::services = CoreServices{};
  QM2::_room_to_load.clear();
  QM2::_pan_camera_amount = {};
  QM2::_half_pan_only = false;
  QM2::coming_from_opening_menu = false;
  QM2::level_load_in_progress = false;
  LevelBuildLogic::templates_in_memory.clear();
  CamHudLogic::_is_on_screen = false;
  TestMgr::bHandleMode = false;
  QM2::vizu_timer = nullptr;
  QM2::hud_screenMoney = nullptr;
  QM2::display_messages = nullptr;
  QM2::screen_covers = nullptr;
  QM2::gui_camera = nullptr;
  QM2::guide = nullptr;
  Mgr7151::EventSendMgr_ = EventSendMgr{};  // the bus outlives each test's engine
  MenuServices::Reset();
  ToastUtils::Reset();
  DialogManager::ForgetInstance();
  AspectAdjuster::ForgetInstance();
  GuiAspectFitter::NeedSetSpScale = false;
  PlayGuideManager::preventDoorOpen = PlayGuideManager::preventMenuOpen = false;
  PlayGuideManager::isSelectGuideChoice = PlayGuideManager::isSkipPlayGuide = false;
  SlidePanel::Shown = false;
  TestMgr::bHegemony = false;
  GlobalVolumes::ALL_BGM_VOL = 0.7f;
  GlobalVolumes::ALL_SFX_VOL = 1.f;
  QM2::game_paused = false;
  QM2::guide = nullptr;
  QM2::menu = nullptr;
  QM2::juicer = nullptr;  // the juice service dies with each test's engine
  QM2::sprite_lib = nullptr;  // so does the sprite library
  // world-map markers: the map's layer and display, and the port manager's toasts
  MapTipPanel::S_TipBasePoint = nullptr;
  MapTipPanel::S_MiniMap = nullptr;
  // pause menu: the save slot and the tutorial's menu-message flag (statics a test may leave set)
  SaveFile::SetSaveFileIndex(0);
  SaveDataHandler::kept_unreadable_slots.clear();
  PlayGuideManager::isNeedHideGuideMsg = false;
}

}  // namespace qmtest
