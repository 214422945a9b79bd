#pragma once
// What core itself calls on the services of the layers above it.
//
// Core may not include level/, effects/, player/, ui/ or port/ (apart from port/manager/). The hub
// (QM2) therefore keeps each service twice: in its own field, typed as the service's class (what the
// rest of the game uses, e.g. `QM2::tv_hud->PauseScreen()`), and in QM2::services, typed as the
// interface below (what core calls). A service that implements one of these interfaces derives from
// it and registers itself with `QM2::Register(this)`, which fills both. Static operations of higher
// layers that core runs are function pointers in QM2::services, set by their owners.
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include <unordered_map>

#include "core/direction.h"
#include "core/game_enums.h"
#include "engine/core/math.h"
#include "engine/core/tween.h"

class ISaveLevelState;
class ISaveDirector;
class ISavePlayerStats;
class IInventoryWheel;
class IInventoryGrid;
class IMoneyCounter;
class IGameBoardScore;
class ISaveSound;
class IPublisherAccount;
class IControlAdapter;
// save text, storage, game over and save point (core/persistence_services.h)
class IPersistLevelState;
class IPersistPlayer;
class IPersistPlayerVitals;
class IPersistHeartHud;
class IPersistStaminaHud;
class IPersistDirector;
class IPersistSound;
class IPersistMoneyCounter;
class IPersistScreenCovers;
class IPersistLights;
class IMessageInterface;
// environment senses (core/senses_services.h)
class ISfxService;
class IGuideHost;
class IGuideLook;
class IParticleService;

class MapNameLogic;
class LevelNameLogic;

// The level builder (level/level_build_logic.h).
namespace eng {
class Animator;
class Object;
}  // namespace eng

class ILevelBuildLogic {
 public:
  virtual ~ILevelBuildLogic() = default;
  // Starts the multi-frame load of a room; `on_complete` (may be empty) runs when it has loaded.
  virtual void OpenLevel(std::string_view level_name, std::function<void()> on_complete) = 0;
  // LevelBuildLogic::door_end_id, the arrival door of the change under way.
  virtual void SetDoorEndId(int end_door_id) = 0;
  // If the template store holds the template: destroys every pooled instance of it and removes it
  // from the store (true); false when it is not there.
  virtual bool ReleaseTemplateFromMemory(std::string_view template_name) = 0;
  // One object of a run-time kind at the position (LevelBuildLogic::CreateObjectAtRuntime): template
  // kinds come back unconfigured, liftable kinds set up; none for Q1_REMOTE_BOMB. The direction some
  // callers pass changes nothing. A room stand-in without a builder spawns nothing.
  virtual eng::Object* CreateObjectAtRuntime(LevelBuildLogic_RUNTIME_OBJ kind, eng::Vec3 position,
                                             DIRECTION dir = DIRECTION::NONE) {
    (void)kind;
    (void)position;
    (void)dir;
    return nullptr;
  }
  // The script line commands CUTSCENE_START / CUTSCENE_END: parallax scroller `scroller_index`
  // (ParallaxScroller::LoadCutscene with the command's fields, or EndCutscene); an index outside
  // the builder's scrollers throws std::out_of_range. A room stand-in without scrollers does
  // nothing.
  virtual void LoadCutsceneOnScroller(int scroller_index, const std::vector<std::string>& command_args) {
    (void)scroller_index;
    (void)command_args;
  }
  virtual void EndCutsceneOnScroller(int scroller_index) { (void)scroller_index; }
  // The animator registered under a script control number (LevelBuildLogic::GetControlledAnimTile,
  // which throws for a number outside the control array); none here.
  virtual eng::Animator* GetControlledAnimTile(int index) {
    (void)index;
    return nullptr;
  }
};

// The master HUD's screen fader (port/tv_hud_logic.h).
class ITVHudLogic {
 public:
  virtual ~ITVHudLogic() = default;
  virtual void FadeToBlack(std::function<void()> complete_callback, float transition_time, bool zoom_in) = 0;
  virtual void FadeToClear(float transition_time) = 0;
};

// The game camera (effects/camera_logic.h).
class ICameraLogic {
 public:
  virtual ~ICameraLogic() = default;
  virtual void ActionPanCameraAway(eng::Vec3 camera_pan_direction, float duration, eng::Ease easing) = 0;
  virtual void ActionPanCameraToVizu(eng::Vec3 start_points, float duration, eng::Ease easing) = 0;
  // Zooms in over the duration (the screen fade to black with its zoom).
  virtual void MapZoom(float duration) { (void)duration; }
  // The room's outer box in world units, each pair ordered (the minimap measures the room by it);
  // zeros without a room.
  virtual void getOuterPosition(float& minX, float& maxX, float& minY, float& maxY) const {
    minX = maxX = minY = maxY = 0;
  }
  // The camera configuration in use (the minimap picks the room's picture and offset by it).
  virtual int CurrentCameraConfig() const { return 0; }
  // Switches the camera configuration (the hover warp's arrival uses configuration 0).
  virtual void SwitchCameraConfig(int config_id, int change_type, bool level_is_loading, int forced_zoom_lvl) {
    (void)config_id, (void)change_type, (void)level_is_loading, (void)forced_zoom_lvl;
  }
};

// The minigame board (ui/game_board_logic.h).
class IGameBoardLogic {
 public:
  virtual ~IGameBoardLogic() = default;
  // True while the timer or score box is shown and the timer is below 4 s.
  virtual bool CheckNeedToSkip() const = 0;
  // Drops both boxes at once (the level loader, when a room opens).
  virtual void DismissOnLevelLoad() = 0;
};

// The top-left HUD pieces that the minimap hides while it is open (ui/).
class IHeartHudLogic {
 public:
  virtual ~IHeartHudLogic() = default;
  virtual void HudVisualSet(bool isVisual) = 0;
};
class IStaminaHudLogic {
 public:
  virtual ~IStaminaHudLogic() = default;
  virtual void HudVisualSet(bool isVisual) = 0;
};
class IThingWheelLogic {
 public:
  virtual ~IThingWheelLogic() = default;
  virtual void IsShowToolHud(bool isShow) = 0;
  // --- the wheel's touch slots (port/wheel_sprite_logic.h) ---
  virtual bool IsVisible() const { return false; }
  virtual void SetClickDown(bool down) { (void)down; }
  // A tap on slot `index`: equips the slot's tool (HandleEquipOnToolHudEvent with the slot's entry
  // of the save model's wheel lists), animates and tweens the diamond and starts closing.
  virtual void TapWheelSlot(int index) { (void)index; }
  // The pause menu's sub-command list is open.
  virtual bool SubCommandActive() const { return false; }
  // The item grid equips the dragged item to wheel slot `index` (ItemGridLogic::EquipWheel).
  virtual void EquipDraggedToWheel(int index) { (void)index; }
};

// The name displays that QM2::Initialize finds by their object names (ui/).
class IMapNameLogic {
 public:
  virtual ~IMapNameLogic() = default;
  virtual MapNameLogic* AsMapNameLogic() = 0;
  // Hides the banner at once (the room load).
  virtual void ForceQuit() = 0;
  // The banner's fades as the world objects below ui/ call them (map nodes and doors).
  virtual void FadeInName(const std::string& text, eng::Vec3 position, bool used_for_map, int size) = 0;
  virtual void FadeOutName() = 0;
};
class ILevelNameLogic {
 public:
  virtual ~ILevelNameLogic() = default;
  virtual LevelNameLogic* AsLevelNameLogic() = 0;
  // Hides every place-name banner (a level opening).
  virtual void HideAllMapName() = 0;
  // Shows a place name at a world position (a map node placed by the level builder).
  virtual void ShowMapName(const std::string& levelName, float x, float y) = 0;
};

// --- passages (doors and transit nodes) ---
namespace eng {
class Collider2D;
class BoxCollider2D;
class SpriteRenderer;
}  // namespace eng
// The player's interaction probe (VizuInteracter, player/vizu_interacter.h) as the doors and transit
// nodes reach it; the probe registers itself in QM2::services.interact_probe when it is created.
class IInteractProbe {
 public:
  virtual ~IInteractProbe() = default;
  // Recomputes the player's interaction objects and sign; `other_collider` is the trigger that
  // called (none when it was left).
  virtual void ScanForInteractSigns(eng::Collider2D* other_collider) = 0;
  // The probe's own trigger box (VizuInteracter::_bc).
  virtual eng::BoxCollider2D* InteractionBox() = 0;
  // The player's sprite (VizuInteracter::vizu_sprite).
  virtual eng::SpriteRenderer* VizuSprite() = 0;
  // Records the point the player returns to (an arrival point as the level builder places the
  // player): its camera configuration, facing and whether it is snapped onto the ground.
  virtual void RecordCheckpoint(eng::Vec3 new_checkpoint_location, int camera_config,
                                const std::string& vizu_dir_to_face, bool flush_against_ground) = 0;
};
// --- end of passages ---

// --- save point ---
namespace eng {
class Transform;
}
// The scene's save point (world/save_circle_logic.h), as the level builder's tear-down reaches it.
class ISavePoint {
 public:
  virtual ~ISavePoint() = default;
  // Hides the save point and forgets its light.
  virtual void SetDown() = 0;
  // Places the save point at `location` with its settings text; false (and hidden) when its ql
  // condition does not hold. An unknown key throws.
  virtual bool SetUp(eng::Vec3 location, const std::string& attributes) = 0;
  // The circle's transform (registered as "save_point" for scripts).
  virtual eng::Transform* CircleTransform() = 0;
};
// --- end of save point ---

// --- developer tester effects ---
namespace eng {
class SpriteRenderer;
class Transform;
}  // namespace eng
// The visual-effects calls the developer tester cycles through (JuiceEngine, effects/), with the
// engine's own argument order; set at start-up by the app.
class IJuiceEffects {
 public:
  virtual ~IJuiceEffects() = default;
  virtual void J_AlphaFade(eng::SpriteRenderer* sprite, bool using_palette_material, float to_alpha_value,
                           float from_alpha_value, float duration, float initial_delay, eng::Ease tween_type,
                           std::function<void()> complete_callback) = 0;
  virtual void J_BCFlashAdvanced(eng::SpriteRenderer* sprite, bool using_palette_material, eng::Color flash_color,
                                 eng::Color restore_color, float duration, int interval_frames, eng::Ease tween_type,
                                 std::function<void()> complete_callback, bool time_dependent) = 0;
  virtual void J_BlinkFlash(eng::SpriteRenderer* sprite, bool using_palette_material, float duration,
                            eng::Ease tween_type, std::function<void()> complete_callback) = 0;
  virtual void J_ColorLerp(eng::SpriteRenderer* sprite, bool using_palette_material, eng::Color from_color,
                           eng::Color to_color, float duration, float initial_delay, eng::Ease tween_type,
                           std::function<void()> complete_callback, bool go_back_and_forth,
                           float back_n_forth_iterations) = 0;
  virtual void J_RotateTween(eng::Transform* graphic_transform, float degrees_to_rotate, eng::Vec3 anchor_rotation,
                             float duration, eng::Ease tween_type, std::function<void()> complete_callback,
                             bool time_dependent) = 0;
  virtual void J_ScaleSineWobble(eng::Transform* graphic_transform, float duration, float stretch_add,
                                 int num_iterations, eng::Ease tween_type, std::function<void()> complete_callback,
                                 float add_initial_delay) = 0;
  virtual void J_ShakeZero(eng::Transform* target_transform, float duration, float shake_intensity,
                           eng::Ease tween_type, std::function<void()> complete_callback) = 0;
  virtual void J_SparkLight(eng::Color light_color, eng::Vec3 light_position, float duration, int num_iterations,
                            float light_range, float light_intensity, float z_val, eng::Ease tween_type,
                            std::function<void()> complete_callback, bool obey_no_add_lights) = 0;
};
// --- end of developer tester effects ---

struct CoreServices {
  ILevelBuildLogic* level_builder = nullptr;
  ITVHudLogic* tv_hud = nullptr;
  ICameraLogic* camera_control = nullptr;
  IGameBoardLogic* game_board = nullptr;
  IHeartHudLogic* hud_heart = nullptr;
  IStaminaHudLogic* hud_stamina = nullptr;
  IThingWheelLogic* thing_wheel = nullptr;
  // OpeningMenuLogic::EnableGameplayElements; set by the opening menu when it is created.
  void (*enable_gameplay_elements)() = nullptr;
  // Hurtbox::Load_IPEAS_RxnsFromCSV; set by the player component before it runs QM2::Initialize.
  void (*load_impact_reactions)() = nullptr;

  // --- save model, QL and tables (interfaces: core/save_services.h) ---
  ISaveLevelState* level_state = nullptr;      // LevelBuildLogic
  ISaveDirector* director = nullptr;           // DirectorLogic
  ISavePlayerStats* player_stats = nullptr;    // VizuInteracter
  IInventoryWheel* inventory_wheel = nullptr;  // ThingWheelLogic
  IInventoryGrid* inventory_grid = nullptr;    // ItemGridLogic
  IMoneyCounter* money_counter = nullptr;      // MoneyScreenHudLogic
  IGameBoardScore* game_board_score = nullptr; // GameBoardLogic
  ISaveSound* sound = nullptr;                 // SoundGenerator
  IPublisherAccount* publisher = nullptr;      // KVSDKManager
  // QM2::GIS_ProcessInstructions (the script interpreter); set by the scripting subsystem.
  void (*gis_process_instructions)(const std::string& instructions, eng::Vec3 spawn_position) = nullptr;
  // --- end of save model, QL and tables ---

  // --- save text, storage, game over and save point (interfaces: core/persistence_services.h) ---
  IPersistLevelState* persist_level = nullptr;           // LevelBuildLogic
  IPersistPlayer* persist_player = nullptr;              // VizuLogicOne
  IPersistPlayerVitals* player_vitals = nullptr;         // VizuInteracter
  IPersistHeartHud* heart_hud = nullptr;                 // HeartHudLogic
  IPersistStaminaHud* stamina_hud = nullptr;             // StaminaHudLogic
  IPersistDirector* persist_director = nullptr;          // DirectorLogic
  IPersistSound* persist_sound = nullptr;                // SoundGenerator
  IPersistMoneyCounter* persist_money = nullptr;         // MoneyScreenHudLogic
  IPersistScreenCovers* screen_covers = nullptr;         // ScreenCoversLogic
  IPersistLights* persist_lights = nullptr;              // LightEngine
  IMessageInterface* save_circle = nullptr;              // SaveCircleLogic (the scene's save point)
  // PlayGuideManager::isSelectGuideChoice (port/); set by the play guide when it is created.
  bool* guide_choice = nullptr;
  // AspectAdjuster::EnableAdjusterFix (port/); set by the aspect adjuster when it is created.
  void (*enable_aspect_adjuster_fix)() = nullptr;
  // DirectorLogic::CloseAllDialoguers (script/); set by the director when it is created. The screen
  // fade to black closes every speech bubble through it.
  void (*close_all_dialoguers)() = nullptr;
  // DirectorLogic::QuitToTitleScreen (script/); set by the director when it is created. The publisher
  // adapter takes the game back to the title through it after a logout or an account switch.
  void (*quit_to_title_screen)() = nullptr;
  // ScreenShotFileManager: whether a photo and its thumbnail exist at album position
  // slot × 100 + index (port/); set by the screenshot store when it is created.
  bool (*screenshot_exists_at)(int position) = nullptr;
  // The platform's user-interface language, which a first start plays in (SteamManager::GetUILanguage,
  // publisher/); set by publisher::RegisterPublisherServices at start-up. Null reads as "CHINESE".
  std::string (*platform_ui_language)() = nullptr;
  // FerroxContext::GetActivity and FerroxContext::RunOnUIThread (publisher/): the platform's current
  // activity and its UI thread, whose posted tasks run after the frame; set by
  // publisher::RegisterPublisherServices at start-up. A phone's toasts are made on that thread with
  // that activity; while null they are made at once on the main thread.
  const std::string& (*current_activity)() = nullptr;
  void (*run_on_ui_thread)(std::function<void()> runnable) = nullptr;
  // --- end of save text, storage, game over and save point ---
  // CameraLowRender::renderScale (effects/), the reduced render scale the developer command "pixel"
  // sets; set at start-up by the app. Null: the command has nothing to set.
  float* low_render_scale = nullptr;
  // The visual-effects service as the developer tester uses it; set at start-up by the app.
  IJuiceEffects* juice_effects = nullptr;
  // message feed: posts a small-item notice (ui/display_messages_logic.h); set by the feed.
  void (*post_small_item_notice)(const std::string& text) = nullptr;

  // --- environment senses (interfaces: core/senses_services.h) ---
  ISfxService* sfx = nullptr;              // SoundGenerator
  IParticleService* particles = nullptr;   // ParticleGenerator
  // &LevelBuildLogic::time_level_loaded (the game time when the last room load finished); set by
  // the level builder when it is created. Null reads as -1 (no room built yet).
  const float* time_level_loaded = nullptr;
  // --- end of environment senses ---

  // --- hit resolution and juice ---
  // &LevelBuildLogic::no_additional_lights (the room forbids extra lights); null reads as false.
  const bool* no_additional_lights = nullptr;
  // --- end of hit resolution and juice ---

  // --- save point ---
  ISavePoint* save_point = nullptr;  // SaveCircleLogic; registers itself when created
  // --- end of save point ---

  // --- director names and run flags ---
  // DirectorLogic::name_transform_map (script names of scene objects; "vizu" is the player) and
  // DirectorLogic::is_directing, for the layers below script/; set by the director when it is
  // created, taken back as it goes. Null: no names, not directing.
  std::unordered_map<std::string, eng::Transform*>* director_names = nullptr;
  const bool* director_is_directing = nullptr;
  // DirectorLogic::timer: real seconds the director sums every frame (the toasts' clock); set by
  // the director when it is created. Read only while QM2::director is set.
  const float* director_timer = nullptr;
  // DirectorLogic::control, the director's input snapshot (whose on-screen controller the master
  // HUD asks for icons and layouts); set by the director when it is created, taken back as it goes.
  IControlAdapter* const* director_control = nullptr;
  // --- end of director names and run flags ---

  // --- area-name banners ---
  // The banners QM2::Initialize finds ("MapDisplay", "AdditionalMapDisplay", "LevelNameDisplay"),
  // for the room load.
  IMapNameLogic* map_name = nullptr;
  IMapNameLogic* additional_map_name = nullptr;
  ILevelNameLogic* level_name = nullptr;
  // --- end of area-name banners ---
  // --- play guide (interfaces: core/guide_services.h) ---
  IGuideHost* guide_host = nullptr;  // DirectorLogic with the menus
  IGuideLook* guide_look = nullptr;  // the controller look
  // --- end of play guide ---
  // --- map view ---
  // LevelBuildLogic::MAP_WHERE_BATTLE_OCCURRED and the player's place there (X_ and
  // Y_WHERE_BATTLE_OCCURRED): the world map opened in a battle room marks the encounter's room and
  // place by them. Null: the room shown is used, and the player's place.
  const std::string* map_where_battle_occurred = nullptr;
  const eng::Vec2* battle_position = nullptr;
  // --- end of map view ---
  // --- passages (doors and transit nodes) ---
  IInteractProbe* interact_probe = nullptr;  // VizuInteracter; registers itself when created
  // --- end of passages ---
};
