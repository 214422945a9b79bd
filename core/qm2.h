#pragma once
// QM2: the static hub of the game. Every scene service stores itself in its field when it is
// created, and everything else reaches the services through these fields; nothing ever clears a
// field. Besides the registry the hub owns start-up (`Initialize`) and the faded room change
// (`LoadLevel` and `_LoadLevelCallback`).
//
// Field types are the services' own classes, declared here only by name: include the service's
// header to use it. The services that core itself calls also implement an interface of
// core/services.h and register with `QM2::Register(this)`, which fills the field and core's view
// in QM2::services together; the others assign their field directly (`QM2::sprite_lib = this;`).
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/i_vizu_script.h"
#include "core/save_services.h"
#include "core/persistence_services.h"
#include "core/services.h"
#include "core/senses_services.h"
#include "engine/core/math.h"

namespace eng {
class Object;
class Transform;
class Camera2D;
}  // namespace eng

class VizuInteracter;
class LevelBuildLogic;
class SaveFile;
class SoundGenerator;
class ParticleGenerator;
class LightEngine;
class ItemGenerator;
class JuiceEngine;
class CameraLogic;
class TVHudLogic;
class DirectorLogic;
class SpriteLib;
class ItemGridLogic;
class HeartHudLogic;
class MapNameLogic;
class StaminaHudLogic;
class MoneyHudLogic;
class MoneyScreenHudLogic;
class MenuLogic;
class ThingWheelLogic;
class SubCommandsLogic;
class DisplayMessagesLogic;
class GameBoardLogic;
class VizuTimerLogic;
class ScreenCoversLogic;
class FishingGameLogic;
class SaveDataHandler;
class LevelNameLogic;
class PlayGuideManager;

class QM2 {
 public:
  QM2() = delete;

  // ---- scene services, in declaration order ----
  static inline IVizuScript* vizu_script = nullptr;
  static inline VizuInteracter* vizu_interacter = nullptr;
  static inline LevelBuildLogic* level_builder = nullptr;
  static inline SaveFile* save_file = nullptr;
  static inline SoundGenerator* sound_g = nullptr;
  static inline ParticleGenerator* p_g = nullptr;
  static inline LightEngine* light_eng = nullptr;
  static inline ItemGenerator* item_gen = nullptr;
  static inline JuiceEngine* juicer = nullptr;
  static inline CameraLogic* camera_control = nullptr;
  static inline eng::Camera2D* gui_camera = nullptr;
  static inline eng::Camera2D* world_cam = nullptr;
  static inline TVHudLogic* tv_hud = nullptr;
  static inline DirectorLogic* director = nullptr;
  static inline SpriteLib* sprite_lib = nullptr;
  static inline ItemGridLogic* item_grid = nullptr;
  static inline HeartHudLogic* hud_heart = nullptr;
  static inline MapNameLogic* map_name = nullptr;
  static inline MapNameLogic* additional_map_name = nullptr;
  static inline StaminaHudLogic* hud_stamina = nullptr;
  static inline MoneyHudLogic* hud_money = nullptr;
  static inline MoneyScreenHudLogic* hud_screenMoney = nullptr;
  static inline MenuLogic* menu = nullptr;
  static inline ThingWheelLogic* thing_wheel = nullptr;
  static inline SubCommandsLogic* sub_commands = nullptr;
  static inline DisplayMessagesLogic* display_messages = nullptr;
  static inline GameBoardLogic* game_board = nullptr;
  static inline VizuTimerLogic* vizu_timer = nullptr;
  static inline ScreenCoversLogic* screen_covers = nullptr;
  static inline FishingGameLogic* fishing_game = nullptr;
  static inline SaveDataHandler* save_data_handler = nullptr;
  static inline LevelNameLogic* level_name = nullptr;
  static inline PlayGuideManager* guide = nullptr;
  // Carries timed callbacks that must not outlive the room; every room load cancels them.
  static inline eng::Object* OBJ_CLR_ON_LVL_LOAD = nullptr;

  // ---- other state ----
  static inline bool game_paused = false;
  static inline std::string _room_to_load;
  static inline eng::Vec3 _pan_camera_amount{};
  static inline bool _half_pan_only = false;
  static inline bool coming_from_opening_menu = false;
  static inline bool level_load_in_progress = false;
  static inline float DEBUG_TIME_MARKER = 0.f;

  // Core's view of the services it calls (see core/services.h).
  static inline CoreServices services;

  // ---- registration of the services core calls ----
  template <class T>
  static void Register(T* self);
  template <class I, class T, class F>
  static void _Bind(T* self, F*& field, I*& view);

  // ---- start-up and room change ----
  // Start-up of the hub; the player component runs it once when it is created, after storing
  // vizu_script and vizu_interacter and before DB::LoadGameData.
  static void Initialize();
  // The faded room change used by doors, game over, loading a save and world-map encounters. A
  // call while a change is pending is ignored.
  static void LoadLevel(const std::string& room_name, int end_door_id, eng::Vec3 pan_camera_amount, bool zoom_in,
                        float transition_time, bool half_pan_only, bool skip_fade_to_black);
  // The second half of the change: run by the master HUD when the fade to black completes, or
  // directly by LoadLevel.
  static void _LoadLevelCallback();
  // The completion action handed to LevelBuildLogic::OpenLevel by the script's scene change: sends
  // the player SET_VIZU_MODE. Made on first use and kept for every later scene change.
  static const std::function<void()>& _ChangeSceneCompletionAction();

  // Shows or hides the hearts, the stamina bar and the tool display.
  static void _IsShowLeftTopUI(bool isShow);
  // Screen classes by height in pixels: |height - 720| < 120, and height > 1100.
  static bool IsHandheldMode();
  static bool Is1440pMode();

  // ---- the script's value parsers (script/values) ----
  static eng::Vec3 GIS_ParseVec(std::string_view vec_string);
  static float GIS_ParseFloat(std::string_view float_string);
  static int GIS_ParseInt(std::string_view int_string);
  // A list longer than the item table (65,536 entries before the tables are loaded) throws
  // gis::ParseError naming the text.
  static std::vector<int> GIS_ParseIntList(std::string_view int_string_list);
  static eng::Color GIS_ParseColor(std::string_view color_spec);

  // ---- the script interpreter (GIS_ProcessInstructions and its handlers) is declared with the
  // scripting subsystem ----
};

// The player's transform for anyone who needs it.
class VizuPositionHelper {
 public:
  VizuPositionHelper() = delete;
  // QM2::vizu_script->GetTransform(); `caller` is ignored.
  static eng::Transform* GetVizuTransform(const void* caller = nullptr);
};

template <class I, class T, class F>
void QM2::_Bind(T* self, F*& field, I*& view) {
  if constexpr (std::is_base_of_v<I, T>) {
    field = self;
    view = self;
  }
}

template <class T>
void QM2::Register(T* self) {
  static_assert(std::is_base_of_v<ILevelBuildLogic, T> || std::is_base_of_v<ITVHudLogic, T> ||
                    std::is_base_of_v<ICameraLogic, T> || std::is_base_of_v<IGameBoardLogic, T> ||
                    std::is_base_of_v<IHeartHudLogic, T> || std::is_base_of_v<IStaminaHudLogic, T> ||
                    std::is_base_of_v<IThingWheelLogic, T> || std::is_base_of_v<ISaveLevelState, T> ||
                    std::is_base_of_v<ISaveDirector, T> || std::is_base_of_v<ISavePlayerStats, T> ||
                    std::is_base_of_v<IInventoryWheel, T> || std::is_base_of_v<IInventoryGrid, T> ||
                    std::is_base_of_v<IMoneyCounter, T> || std::is_base_of_v<IGameBoardScore, T> ||
                    std::is_base_of_v<ISaveSound, T> || std::is_base_of_v<IPublisherAccount, T> ||
                    // save text, storage, game over and save point (core/persistence_services.h)
                    std::is_base_of_v<IPersistLevelState, T> || std::is_base_of_v<IPersistPlayer, T> ||
                    std::is_base_of_v<IPersistPlayerVitals, T> || std::is_base_of_v<IPersistHeartHud, T> ||
                    std::is_base_of_v<IPersistStaminaHud, T> || std::is_base_of_v<IPersistDirector, T> ||
                    std::is_base_of_v<IPersistSound, T> || std::is_base_of_v<IPersistMoneyCounter, T> ||
                    std::is_base_of_v<IPersistScreenCovers, T> || std::is_base_of_v<IPersistLights, T> ||
                    // environment senses (core/senses_services.h)
                    std::is_base_of_v<ISfxService, T> || std::is_base_of_v<IParticleService, T>,
                "QM2::Register takes the services of core/services.h, core/save_services.h and "
                "core/persistence_services.h");
  _Bind(self, level_builder, services.level_builder);
  _Bind(self, tv_hud, services.tv_hud);
  _Bind(self, camera_control, services.camera_control);
  _Bind(self, game_board, services.game_board);
  _Bind(self, hud_heart, services.hud_heart);
  _Bind(self, hud_stamina, services.hud_stamina);
  _Bind(self, thing_wheel, services.thing_wheel);
  // save model, QL and tables (core/save_services.h)
  _Bind(self, level_builder, services.level_state);
  _Bind(self, director, services.director);
  _Bind(self, vizu_interacter, services.player_stats);
  _Bind(self, thing_wheel, services.inventory_wheel);
  _Bind(self, item_grid, services.inventory_grid);
  _Bind(self, hud_screenMoney, services.money_counter);
  _Bind(self, game_board, services.game_board_score);
  _Bind(self, sound_g, services.sound);
  if constexpr (std::is_base_of_v<IPublisherAccount, T>) services.publisher = self;  // no hub field
  // save text, storage, game over and save point (core/persistence_services.h)
  _Bind(self, level_builder, services.persist_level);
  _Bind(self, vizu_script, services.persist_player);
  _Bind(self, vizu_interacter, services.player_vitals);
  _Bind(self, hud_heart, services.heart_hud);
  _Bind(self, hud_stamina, services.stamina_hud);
  _Bind(self, director, services.persist_director);
  _Bind(self, sound_g, services.persist_sound);
  _Bind(self, hud_screenMoney, services.persist_money);
  _Bind(self, screen_covers, services.screen_covers);
  _Bind(self, light_eng, services.persist_lights);
  // environment senses (core/senses_services.h)
  _Bind(self, sound_g, services.sfx);
  _Bind(self, p_g, services.particles);
}
