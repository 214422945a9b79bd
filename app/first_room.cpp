#include "app/first_room.h"

#include "app/main_scene.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/services.h"
#include "level/level_build_logic.h"
#include "script/gis_interpreter.h"
#include "ui/opening_menu_logic.h"

namespace qm {

namespace {

constexpr const char* kBuilderWhere = "LevelBuildLogic";
// The arrival point of a room ("end_door" id 9000), where a loaded save puts the hero.
constexpr int kArrivalPoint = 9000;

}  // namespace

void FirstRoomWatch::Note(const eng::LogEntry& entry) {
  if (!watching || !failure.empty()) return;
  const bool builder_error = entry.kind == eng::LogKind::Error && entry.where == kBuilderWhere;
  const bool builder_throw =
      entry.kind == eng::LogKind::Exception && entry.where.find(kBuilderWhere) != std::string::npos;
  if (builder_error || builder_throw) failure = entry.message;
}

void FirstRoomLogic::Prepare() {
  LevelBuildLogic* builder = QM2::level_builder;
  if (room.empty() || !builder) return;
  builder->first_level_name = room;
  // The hero arrives at the room's arrival point, as a loaded save arrives.
  builder->SetDoorEndId(kArrivalPoint);
  // The options' lighting setting, as a loaded save applies it before its room opens.
  const bool lighting_disabled = eng::engine().prefs().GetInt("OPT_LIGHTS_OPEN", 0) == 0;
  builder->VideoSettings_Set("lighting_effects", lighting_disabled);
  // No save is opened for a room asked for by name: the hero plays it with a new game's statistics.
  if (QM2::save_file) {
    QM2::save_file->GeneralInt(SaveFile::SAVE_ENUMS::HP) = SaveFile::kNewGameHp;
    QM2::save_file->RestorePlayerVitals();
  }
  // What a player brings into the room on the way to it (the road hands over the shadow's tools
  // before its door), given before the room and its foes are built, as the road gives it.
  if (std::optional<std::string> start = LevelBuildLogic::MapProperty(room, "start_GIS"))
    GisInterpreter::GIS_ProcessInstructions(*start, {0, 0, 0});
}

void FirstRoomLogic::Update() {
  if (settled_) return;
  // The builder's first room settles one frame after it was built.
  if (LevelBuildLogic::time_level_loaded < 0) return;
  settled_ = true;
  watch->watching = false;
  if (!watch->failure.empty() && quit_on_failure) {
    eng::engine().Quit();
    return;
  }
  if (room.empty()) return;  // the title room's opening menu runs the start
  QM2::_ChangeSceneCompletionAction()();  // the player arrives as through a door
  // Played as a loaded save is: pausing, the gameplay HUD, the hearts, the money counter and the board.
  OpeningMenuLogic::EnableGameplayElements();
  if (QM2::hud_heart) QM2::hud_heart->HudVisualSet(true);
  if (QM2::hud_screenMoney) QM2::hud_screenMoney->HudVisualSet(true);
  if (QM2::game_board) QM2::game_board->HudVisualSet(true);
}

void BuildMainSceneWithFirstRoom(eng::Engine& e, const std::string& room, FirstRoomWatch* watch,
                                 bool quit_on_failure) {
  BuildMainScene(e);
  auto* first = e.CreateObject("FirstRoom")->AddComponent<FirstRoomLogic>();
  first->room = room;
  first->watch = watch;
  first->quit_on_failure = quit_on_failure;
  first->Prepare();
}

}  // namespace qm
