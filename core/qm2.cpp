#include "core/qm2.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "core/camera_watch.h"
#include "core/db.h"
#include "core/gl.h"
#include "core/persistence_services.h"
#include "core/save_data_handler.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/forget_hooks.h"
#include "engine/core/log.h"
#include "port/manager/mod_manager_detector.h"
#include "script/values/gis_values.h"

namespace {

// The save model and the save-file store live as long as the app runs.
std::unique_ptr<SaveFile> g_save_file;
std::unique_ptr<SaveDataHandler> g_save_data_handler;

template <class Display>
Display* FindDisplay(const char* object_name) {
  eng::Object* obj = eng::engine().Find(object_name);
  Display* d = obj ? obj->GetComponent<Display>() : nullptr;
  if (!d)
    eng::Log::Error(
        std::string("QM2.Initialize found no name display on a scene object named \"") + object_name + "\"",
        "QM2");
  return d;
}

bool IsZero(eng::Vec3 v) { return v.x == 0.f && v.y == 0.f && v.z == 0.f; }

void MissingService(const char* what) {
  eng::Log::Error(std::string("QM2 room change: ") + what + " is not registered", "QM2");
}

// The hub points into the scene of the engine that made it: a new engine starts from an empty hub,
// with no room change under way, and so do core's views of that scene's components. The services a
// library registers once for the process (the account, the language and thread hooks, the parsers)
// are left as they are.
void ForgetHub() {
  QM2::vizu_script = nullptr;
  QM2::vizu_interacter = nullptr;
  QM2::level_builder = nullptr;
  QM2::save_file = nullptr;
  QM2::sound_g = nullptr;
  QM2::p_g = nullptr;
  QM2::light_eng = nullptr;
  QM2::item_gen = nullptr;
  QM2::juicer = nullptr;
  QM2::camera_control = nullptr;
  QM2::gui_camera = nullptr;
  QM2::world_cam = nullptr;
  QM2::tv_hud = nullptr;
  QM2::director = nullptr;
  QM2::sprite_lib = nullptr;
  QM2::item_grid = nullptr;
  QM2::hud_heart = nullptr;
  QM2::map_name = nullptr;
  QM2::additional_map_name = nullptr;
  QM2::hud_stamina = nullptr;
  QM2::hud_money = nullptr;
  QM2::hud_screenMoney = nullptr;
  QM2::menu = nullptr;
  QM2::thing_wheel = nullptr;
  QM2::sub_commands = nullptr;
  QM2::display_messages = nullptr;
  QM2::game_board = nullptr;
  QM2::vizu_timer = nullptr;
  QM2::screen_covers = nullptr;
  QM2::fishing_game = nullptr;
  QM2::save_data_handler = nullptr;
  QM2::level_name = nullptr;
  QM2::guide = nullptr;
  // Core's views of the same components (QM2::Register and QM2::Initialize set both). A component
  // that takes its own view out as it goes (the level builder, the screen covers, the item grid,
  // the director) has done so already; the others went with the old scene all the same, and a
  // scene built without them, or a reader that runs before they wake, must find none.
  CoreServices& sv = QM2::services;
  sv.level_builder = nullptr;
  sv.tv_hud = nullptr;
  sv.camera_control = nullptr;
  sv.game_board = nullptr;
  sv.hud_heart = nullptr;
  sv.hud_stamina = nullptr;
  sv.thing_wheel = nullptr;
  sv.level_state = nullptr;
  sv.director = nullptr;
  sv.player_stats = nullptr;
  sv.inventory_wheel = nullptr;
  sv.inventory_grid = nullptr;
  sv.money_counter = nullptr;
  sv.game_board_score = nullptr;
  sv.sound = nullptr;
  sv.persist_level = nullptr;
  sv.persist_player = nullptr;
  sv.player_vitals = nullptr;
  sv.heart_hud = nullptr;
  sv.stamina_hud = nullptr;
  sv.persist_director = nullptr;
  sv.persist_sound = nullptr;
  sv.persist_money = nullptr;
  sv.screen_covers = nullptr;
  sv.persist_lights = nullptr;
  sv.sfx = nullptr;
  sv.particles = nullptr;
  sv.map_name = nullptr;
  sv.additional_map_name = nullptr;
  sv.level_name = nullptr;
  QM2::OBJ_CLR_ON_LVL_LOAD = nullptr;
  QM2::game_paused = false;
  QM2::_room_to_load.clear();
  QM2::_pan_camera_amount = {};
  QM2::_half_pan_only = false;
  QM2::coming_from_opening_menu = false;
  QM2::level_load_in_progress = false;
  QM2::DEBUG_TIME_MARKER = 0.f;
  CameraWatch::fish_lure = nullptr;
  CameraWatch::cooking = nullptr;
  // The slot texts read through the last engine's save folder. The services a library registers
  // once, and the slot chosen, are kept.
  SaveFile::file_0_string_data.reset();
  SaveFile::file_1_string_data.reset();
  SaveFile::file_2_string_data.reset();
  SaveFile::file_3_string_data.reset();
  SaveFile::settings.reset();
  SaveFile::time_file_was_loaded = 0.f;
  SaveFile::time_on_file_previous = 0.f;
  SaveFile::albumStatus.fill(0);
  SaveDataHandler::kept_unreadable_slots.clear();  // files of the last engine's save folder
  GlobalVolumes::ALL_BGM_VOL = 0.7f;
  GlobalVolumes::ALL_SFX_VOL = 1.f;
  // The sort-order counters start again, so a room draws in the same order in every engine.
  GL::_wait_frame_count = 0;
  GL::_sort_order_40s = 40;
  GL::_sort_order_30s = 30;
  GL::_sort_order_40_60s = 40;
  GL::_sort_order_60s = 60;
}
[[maybe_unused]] const bool kHubForgotten = eng::AddForgetHook(&ForgetHub);

}  // namespace

// ---- start-up ----

void QM2::Initialize() {
  ModManagerDetector::Initialize();

  g_save_file = std::make_unique<SaveFile>();
  save_file = g_save_file.get();

  g_save_data_handler = std::make_unique<SaveDataHandler>();
  save_data_handler = g_save_data_handler.get();
  save_data_handler->RemoveStaleTempFiles();

  if (IMapNameLogic* d = FindDisplay<IMapNameLogic>("MapDisplay")) {
    map_name = d->AsMapNameLogic();
    services.map_name = d;
  }
  if (IMapNameLogic* d = FindDisplay<IMapNameLogic>("AdditionalMapDisplay")) {
    additional_map_name = d->AsMapNameLogic();
    services.additional_map_name = d;
  }
  if (ILevelNameLogic* d = FindDisplay<ILevelNameLogic>("LevelNameDisplay")) {
    level_name = d->AsLevelNameLogic();
    services.level_name = d;
  }

  DB::InitializeDB();

  if (services.load_impact_reactions)
    services.load_impact_reactions();
  else
    eng::Log::Error("QM2.Initialize: no loader for the impact-reaction table is registered", "QM2");

  OBJ_CLR_ON_LVL_LOAD = eng::engine().CreateObject("OBJ_CLR_ON_LVL_LOAD");
}

// ---- the faded room change ----

void QM2::LoadLevel(const std::string& room_name, int end_door_id, eng::Vec3 pan_camera_amount, bool zoom_in,
                    float transition_time, bool half_pan_only, bool skip_fade_to_black) {
  if (level_load_in_progress) return;

  level_load_in_progress = true;
  _room_to_load = room_name;
  if (services.level_builder)
    services.level_builder->SetDoorEndId(end_door_id);
  else
    MissingService("the level builder");
  _pan_camera_amount = pan_camera_amount;
  _half_pan_only = half_pan_only;

  if (!IsZero(pan_camera_amount)) {
    if (services.camera_control)
      services.camera_control->ActionPanCameraAway(pan_camera_amount, 1.f, eng::Ease::InQuad);
    else
      MissingService("the game camera");
  }

  if (skip_fade_to_black || (services.game_board && services.game_board->CheckNeedToSkip())) {
    _LoadLevelCallback();
    return;
  }
  if (!services.tv_hud) {
    // Without the fader nothing would ever call back: change rooms at once.
    MissingService("the master HUD");
    _LoadLevelCallback();
    return;
  }
  services.tv_hud->FadeToBlack(&QM2::_LoadLevelCallback, transition_time, zoom_in);
}

void QM2::_LoadLevelCallback() {
  level_load_in_progress = false;

  if (_room_to_load.empty()) {
    // Every caller names a room; opening nothing would leave the screen black, so fade back.
    eng::Log::Error("QM2._LoadLevelCallback has no room to load: nothing was opened", "QM2");
    if (services.tv_hud) services.tv_hud->FadeToClear(0.6f);
    return;
  }

  if (services.level_builder)
    services.level_builder->OpenLevel(_room_to_load, nullptr);
  else
    MissingService("the level builder");

  if (services.tv_hud)
    services.tv_hud->FadeToClear(0.6f);
  else
    MissingService("the master HUD");

  if (vizu_script) {
    vizu_script->SendVizuCommand(VIZU_CMD::PREVENT_DOOR_UP_SPAM, eng::time().time);
    vizu_script->SendVizuCommand(VIZU_CMD::RESET, 0.f);
  } else {
    MissingService("the player");
  }

  if (coming_from_opening_menu) {
    coming_from_opening_menu = false;
    if (services.enable_gameplay_elements)
      services.enable_gameplay_elements();
    else
      MissingService("the opening menu's gameplay switch");
    if (services.level_builder) services.level_builder->ReleaseTemplateFromMemory("OpeningMenu");
  }

  if (_half_pan_only) return;

  if (!IsZero(_pan_camera_amount)) {
    eng::Transform* vizu = vizu_script ? vizu_script->GetTransform() : nullptr;
    if (services.camera_control && vizu)
      services.camera_control->ActionPanCameraToVizu(vizu->position() - _pan_camera_amount, 0.6f,
                                                     eng::Ease::OutQuad);
    else
      MissingService("the game camera or the player");
  }
}

const std::function<void()>& QM2::_ChangeSceneCompletionAction() {
  static const std::function<void()> action = [] {
    if (vizu_script) vizu_script->SendVizuCommand(VIZU_CMD::SET_VIZU_MODE, 0.f);
  };
  return action;
}

// ---- small operations ----

void QM2::_IsShowLeftTopUI(bool isShow) {
  if (services.hud_heart) services.hud_heart->HudVisualSet(isShow);
  if (services.hud_stamina) services.hud_stamina->HudVisualSet(isShow);
  if (services.thing_wheel) services.thing_wheel->IsShowToolHud(isShow);
}

bool QM2::IsHandheldMode() { return std::abs(eng::engine().screen().height - 720) < 120; }

bool QM2::Is1440pMode() { return eng::engine().screen().height > 1100; }

eng::Vec3 QM2::GIS_ParseVec(std::string_view vec_string) { return gis::ParseVec(vec_string); }
float QM2::GIS_ParseFloat(std::string_view float_string) { return gis::ParseFloat(float_string); }
int QM2::GIS_ParseInt(std::string_view int_string) { return gis::ParseInt(int_string); }
std::vector<int> QM2::GIS_ParseIntList(std::string_view int_string_list) {
  // No list that content writes needs more entries than there are items.
  const size_t max = DB::ITEM_DEFS.empty() ? gis::kMaxIntListEntries
                                           : std::min(DB::ITEM_DEFS.size(), gis::kMaxIntListEntries);
  return gis::ParseIntList(int_string_list, max);
}
eng::Color QM2::GIS_ParseColor(std::string_view color_spec) { return gis::ParseColor(color_spec); }

eng::Transform* VizuPositionHelper::GetVizuTransform(const void* /*caller*/) {
  return QM2::vizu_script ? QM2::vizu_script->GetTransform() : nullptr;
}
