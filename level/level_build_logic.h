#pragma once
// The level builder: turns a room name into a built room. It reads the room's level file forward
// only, draws its tile layers, builds collisions and terrain, lights, camera configurations, level
// art and music, and hands each placed object to its handler. Room state that many parts of the
// game read lives in its static fields.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/enemy_kinds.h"
#include "core/game_enums.h"
#include "core/persistence_services.h"
#include "core/placed_object_services.h"
#include "core/save_services.h"
#include "core/services.h"
#include "core/settings_text.h"
#include "engine/core/engine.h"
#include "engine/formats/xml_reader.h"
#include "level/placed_kind_table.h"
#include "level/tile_layer_manager.h"
#include "physics_combat/box_logic.h"

namespace eng {
class TileMap;
class Collider2D;
class Animator;
}  // namespace eng
class AnimatedTileLogic;
class TerrainLogic;
class ParallaxScroller;
class IPuzzleElement;
class TriggerLogic;

// A data error found while building a room (the messages of the level file and its objects).
class LevelDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LevelBuildLogic : public eng::Component,
                        public ISaveLevelState,
                        public ILevelBuildLogic,
                        public IPersistLevelState {
 public:
  // ---- constants ----
  static constexpr int INITIAL_COLLISIONS_CAPACITY = 100;
  static constexpr int _TILE_LENGTH = 16;
  static constexpr float MAP_ORIGIN_X = -0.5f;
  static constexpr float MAP_ORIGIN_Y = 127.5f;
  static constexpr int NUM_PUZZLE_ELEMENTS = 25;
  static constexpr int kPuzzleIds = NUM_PUZZLE_ELEMENTS;
  static constexpr int kTileLayers = 6;
  static constexpr int kScriptPacks = 14;
  static constexpr int kAnimTileControls = 64;
  static constexpr int kParallaxLayers = 5;
  static constexpr int kRerouteRules = 10;
  static constexpr std::string_view _DATA = "data";
  static constexpr std::string_view _NAME = "name";
  static constexpr std::string_view _VALUE = "value";
  static constexpr std::string_view _PROPERTIES = "properties";
  static constexpr std::string_view _OBJECT = "object";
  static constexpr std::string_view _OBJECTGROUP = "objectgroup";
  static constexpr std::string_view _polygon_delimiters = " ,";
  static constexpr std::string_view LAZY_OBJ_SEPARATOR = "/=/";

  // Tile flags of a cell (bit set), by the top three bits of a file tile id.
  enum TileFlag : uint8_t { kFlipX = 1, kFlipY = 2, kRot90 = 4 };

  // ---- static fields (shared by the whole game; they survive room changes) ----
  // The run-time object-template store: template name -> the engine template it was loaded as.
  // Each template has one engine pool of instances, named after the template.
  static inline std::map<std::string, std::string, std::less<>> templates_in_memory;
  static inline std::string level_name;        // current room, lower case
  static inline std::string level_hover_warp;  // room remembered for the hover warp
  static inline int door_end_id = 0;           // arrival door of the room change under way
  // The world-map room where the last map battle began and the player's position there: written by
  // the world-map foe that starts the battle, read by "RETURN_FROM_MAP_BATTLE" and an "end_door"
  // with map_battle_exit.
  static inline std::string MAP_WHERE_BATTLE_OCCURRED;
  static inline float X_WHERE_BATTLE_OCCURRED = 0.f;
  static inline float Y_WHERE_BATTLE_OCCURRED = 0.f;
  // Game time when the last load finished; -1 at start, the largest float for the title room.
  static inline float time_level_loaded = -1.f;
  static inline bool no_additional_lights = false;
  static inline float gales_max_light_intensity = 17.f;
  static constexpr std::array<uint8_t, 8> TILE_FLAGS_MAP{
      0, kFlipX | kRot90, kFlipY, kFlipX | kFlipY | kRot90, kFlipX, kRot90, kFlipX | kFlipY, kFlipY | kRot90};
  static const std::map<std::string, int, std::less<>> INITIAL_POOL_AMT_MAP;
  static const std::map<std::string, std::string, std::less<>> TEMPLATE_NAME_MAP;
  // The puzzle message bus; reset by every load.
  static inline std::array<IPuzzleElement*, NUM_PUZZLE_ELEMENTS> _puzzle_interfaces{};
  static inline std::array<int, NUM_PUZZLE_ELEMENTS> _puzzle_id_map{};
  static inline std::array<PUZZLE_MSG, NUM_PUZZLE_ELEMENTS> _last_puzzle_messages = [] {
    std::array<PUZZLE_MSG, NUM_PUZZLE_ELEMENTS> a{};
    a.fill(PUZZLE_MSG::NONE);
    return a;
  }();
  static inline std::array<std::string, kRerouteRules> _puzzle_reroute_instructions;
  static inline int _puzzle_element_index = 0;

  // ---- instance fields ----
  // Templates of the twelve fixed pools (engine template names).
  std::string animated_tile_template = "AnimatedTile";
  std::string AONC_template = "AONC";
  std::string terrain_template = "Terrain";
  std::string trigger_template = "Trigger";
  std::string ai_zone_template = "AIZone";
  std::string ladder_template = "Ladder";
  std::string water_template = "Water";
  std::string water_circle_template = "WaterCircle";
  std::string liftable_template = "Liftable";
  std::string npc_template = "Npc";
  std::string door_template = "Door";
  std::string pipe_node_template = "PipeNode";
  std::array<std::string, kScriptPacks> _GIS_PAK_instruction_map;  // the room's script packs
  eng::TileMap* tile_map = nullptr;                                // six layers, 128 rows
  std::vector<ParallaxScroller*> parallax_scrollers;               // the five parallax layers
  eng::Transform* _colliders = nullptr;                            // parent of every terrain object
  std::array<eng::Animator*, kAnimTileControls> _AT_control_array{};
  std::vector<eng::Collider2D*> one_way_colliders;  // edges of one-way platforms and the javelins
  std::array<std::unique_ptr<TileLayerManager>, kTileLayers> tile_layers;
  int curr_level_width = 0;
  int curr_level_height = 0;
  bool _processed_lighting_tmx_obj = false;
  std::string _level_path_prefix;  // the data folder's "Levels/" (read through the engine's resources)
  std::vector<eng::Handle> levelSpecificObject;  // objects made for the current room only
  bool OPT_LIGHTING_DISABLED = true;

  // ---- ISaveLevelState ----
  int GetDoorEndId() const override { return door_end_id; }
  PUZZLE_MSG GetLastPuzzleMessage(int puzzle_id) const override {
    if (puzzle_id < 0 || puzzle_id >= kPuzzleIds)
      throw std::out_of_range("Puzzle id outside 0 to 24: " + std::to_string(puzzle_id));
    return _last_puzzle_messages[puzzle_id];
  }
  // Templates are pooled under their names when they are loaded.
  int CountLiveTemplateInstances(std::string_view template_name) const override {
    return eng::engine().pools().CountLive(template_name);
  }
  int CountLiveLiftables(BoxLogic_WHAT kind) const override {
    int n = 0;
    for (BoxLogic* b : eng::engine().FindObjectsOfType<BoxLogic>())
      if (b->_what == kind) ++n;
    return n;
  }

  // ---- IPersistLevelState ----
  std::string GetLevelName() const override { return level_name; }
  std::string GetLevelHoverWarp() const override { return level_hover_warp; }
  void SetLevelHoverWarp(const std::string& level) override { level_hover_warp = level; }

  // ---- life cycle ----
  // Registers as QM2::level_builder, makes the fixed pools, finds the tile layers and "Colliders".
  void Awake() override;
  // Takes its views out of core's hub (QM2::services), where they are still its own.
  void OnDestroy() override;
  // Moves to the origin and opens the first room (the title room unless the run asked for another).
  void Start() override;
  // The room Start opens: the title room "game_start", or the room a run opens by name.
  std::string first_level_name = "game_start";

  // ---- room load ----
  // Tears the previous room down and builds the named one within this call; one frame later the
  // load settles (lighting, load time, QM2::level_load_in_progress cleared, `on_complete` run).
  // Only plain level names (letters, digits, "_", "-") are opened; another name is refused with an
  // error in the log and the current room stays. A build error is logged and ends the build where
  // it stands; the load still settles.
  void OpenLevel(std::string_view level_name, std::function<void()> on_complete) override;
  void SetDoorEndId(int end_door_id) override { door_end_id = end_door_id; }
  bool ReleaseTemplateFromMemory(std::string_view template_name) override;
  // True for names made of letters, digits, "_" and "-" only (and not empty).
  static bool IsPlainLevelName(std::string_view name);
  // A property of the room's own `map` element (which the build itself does not read), or nothing
  // when the room's file, its readable start or the property is missing. "start_GIS" is the script
  // a run that opens the room by name plays before the room is built: what a player brings into it.
  static std::optional<std::string> MapProperty(std::string_view room, std::string_view property);

  // ---- settings and developer commands ----
  // "lighting_effects" only; `enabled` carries the "disabled" sense: true turns the effects off.
  void VideoSettings_Set(std::string_view setting_name, bool enabled) override;
  void DebugCmd();
  // A forward-only reader over the level file of `level_name` (read through the data folder).
  eng::XmlReader TestMethod2(std::string_view level_name);

  // ---- tile layers and animated tiles ----
  // Clears a rectangle of cells (x = column, y = 127 - row), grown by `padding` on every side, on the
  // listed tile-map layers ("fx_only": nothing); cells off the tile map are left out, however large
  // the numbers. The caller rebuilds the meshes.
  void EraseTiles(std::string_view num_string, int tmx_start_x, int tmx_start_y, int width, int height,
                  int padding);
  // A pooled animated tile at the position, unconfigured.
  AnimatedTileLogic* GetAnimatedTile(eng::Vec3 tile_location);
  // The animator registered under a control number (none if empty); throws for an index outside 0..63.
  eng::Animator* GetControlledAnimTile(int index) override;
  int TileMapHeight() const;
  int TileMapWidth() const;

  // ---- collisions ----
  // Makes `c` ignore every one-way collider of the room (liftables spawned during play).
  void _ResolveNewOWPCollider(eng::Collider2D* c);

  // ---- templates ----
  eng::Object* _SpawnObjectAndPoolDuringRuntime(std::string_view template_name, eng::Vec3 position);
  eng::Object* _SpawnObject(std::string_view template_name, eng::XmlReader& reader);
  static int _GetInitialPoolAmount(std::string_view template_name);
  // Loads a template into the store with a pool of `amount` instances (no-op when stored).
  void _LoadTemplate(std::string_view template_name, int amount);

  // ---- placed objects ----
  static void _SaveHoverWrap() { level_hover_warp = level_name; }
  // World position of the current object's rectangle centre at depth z.
  static eng::Vec3 _GetTransformPosition(eng::XmlReader& reader, float z);
  // Lower case of room name + kind word + x + "_" + y in the shortest float text.
  static std::string _CreateGenericObjectCode(std::string_view kind_word, eng::Vec3 position);
  static eng::Vec2 _GetVector2FromString(std::string_view text, float x_offset, float y_offset);
  // A polygon's `points` text (pixel pairs from the object's x, y, split on " " and ",") as points in
  // the object's own space, ((x + dx) / 16, (y + dy) / 16); an odd count, fewer than `min_points`
  // points or a coordinate whose tile cell no int holds (|x + dx| >= 2^33 px) throws LevelDataError
  // naming the `shape` and the text.
  static std::vector<eng::Vec2> _PolygonPoints(const std::string& points_text, float x, float y,
                                               size_t min_points = 3, std::string_view shape = "polygon");

  // ---- the puzzle bus ----
  // Stores the message as the id's last one, delivers it to every element registered under the id
  // (in registration order, the count read afresh), then runs the script of every reroute rule that
  // lists the id and whose pattern holds. An id outside 0 to 24 throws std::out_of_range; a rule
  // whose message list is not as long as its id list throws "Malformed reroute instruction found!".
  static void BroadcastPuzzleMsg(int puzzle_id, PUZZLE_MSG msg);
  // Registers an element under a puzzle id; a 26th registration in a room throws std::out_of_range.
  static void _AddPuzzleElement(IPuzzleElement* element, int puzzle_id);
  // The set-up of a puzzle kind ("p_hitswitch", ...), added by the library that owns its component;
  // a kind added twice throws std::logic_error. A kind without one is passed over with a notice.
  static void AddPuzzleSetUp(const std::string& type, PuzzleSetUp set_up);
  static bool HasPuzzleSetUp(std::string_view type);
  // The script keywords "puzzle" and "puzzle_flip" (the builder adds them when it is created).
  static void RegisterPuzzleKeywords();
  // The script keywords of the room's pools, templates, parallax layers and scene changes
  // (send_message_all, recycle_all, SILENCE_ALL_NPCS, change_scene, PARALLAX_...); added once.
  static void RegisterSceneKeywords();

  // ---- spawn rules of remembered objects ----
  // CODE: with no `ql` (empty), the code is not in the per-visit set; with one, the condition holds.
  // CODE_AND_PERSISTENT: CODE, and with no `ql` the code is not in the persistent set either.
  // CODE_NEVER_PERSISTENT: CODE, and the code is not in the persistent set, `ql` or not.
  enum class SPAWN_RULE { CODE, CODE_AND_PERSISTENT, CODE_NEVER_PERSISTENT };
  static bool _ShouldSpawn(SPAWN_RULE rule, const std::string& object_code, const std::string& ql);

  // ---- the kind table ----
  // The placed-object kinds of the objects groups (level/placed_kind_table.h); the builder's own rows
  // are in it from the first use. The meta, world-map and zones groups build their kinds through it.
  static PlacedKindTable& ObjectKinds();

  // ---- foes and run-time spawns ----
  // The foe set-up table: one row per level type, added by the foe, boss, town and port folders
  // with the scene's content (core/enemy_kinds.h). A type without a row leaves its foe unconfigured.
  EnemyKinds enemy_kinds;
  using RUNTIME_OBJ = LevelBuildLogic_RUNTIME_OBJ;
  // One object of a run-time kind at the position, taken from its pool: template kinds come back
  // unconfigured (the caller runs the set-up), liftable kinds set up, unrotated and ignoring every
  // one-way collider of the room; Q1_REMOTE_BOMB and a value outside the kinds give none. `dir` is
  // ignored.
  eng::Object* CreateObjectAtRuntime(RUNTIME_OBJ kind, eng::Vec3 position,
                                     DIRECTION dir = DIRECTION::NONE) override;
  // A script line's cutscene backdrop on parallax layer `scroller_index` (LoadCutscene with the
  // command's fields) and its end; an index outside the layers throws std::out_of_range.
  void LoadCutsceneOnScroller(int scroller_index, const std::vector<std::string>& command_args) override;
  void EndCutsceneOnScroller(int scroller_index) override;
  // "SPAWN_enemy" (args[1] the level type): "q1_slime" and "q1_drake" through their script set-ups,
  // any other type nothing. A missing type throws std::out_of_range.
  void GIS_CreateEnemyDeprec(const std::vector<std::string>& args);
  // "SPAWN_enemy_at_pos": "q1_toad" at the position, aggroed, facing right when left of the player,
  // args[2] its defeat script when three arguments are given; any other type nothing.
  void GIS_CreateEnemyAtPosition(const std::vector<std::string>& args, eng::Vec3 position);

  // The room name requested by the load under way (after the map-battle substitution, not lower-cased).
  const std::string& requested_level_name() const { return _requested_level_name; }

 private:
  eng::Routine OpenLevelAsync(std::string level, std::function<void()> on_complete);
  eng::Routine _LoadLevel(std::string level);
  void _TearDown();
  void _BuildRoom(const std::string& file_path);
  void _Settle(const std::function<void()>& on_complete);
  void _InstantiateCommonObjects();
  void _FindSceneParts();

  // level file
  void _ParseLevelFile(eng::XmlReader& reader);
  void _ReadMapElement(eng::XmlReader& reader);
  void _ReadTileLayer(eng::XmlReader& reader);
  void _ConfigureMetaLayer(eng::XmlReader& reader);
  bool _ReadGroupQL(eng::XmlReader& reader, const char* message);

  // tile layers
  void _DrawTileLayer(std::string_view zlib_64_data, int layer_index, int sort_layer_id, int sort_number);
  void _CleanUpTileLayers();
  void _CommitTileLayers();
  void _CreateAnimatedTiles(eng::XmlReader& reader);
  AnimatedTileLogic* __CreateAnimatedTile(eng::XmlReader& reader, bool creating_AONC);

  // collisions and terrain
  void _CreateLevelCollisions(eng::XmlReader& reader);
  void _CreateMapTerrain(eng::XmlReader& reader);
  // One object of a collision or terrain group: a box, or a polygon or polyline.
  void _CreateTerrainObject(eng::XmlReader& reader, bool is_world_map_terrain, int index_in_group);
  void _CreateRectangleCollider(eng::XmlReader& reader, bool is_world_map_terrain);
  void _Create2DPolygonCollider(eng::XmlReader& reader, bool is_world_map_terrain, int index_in_group);
  void _TurnOffCollisionsBetweenLiftablesAndOwps();
  void _AddJavelinPlatforms();

  // placed objects
  void _CreateLevelObjects(eng::XmlReader& reader, std::string_view group_name);
  void _CreateMapObjects(eng::XmlReader& reader);
  void _CreateZones(eng::XmlReader& reader);
  // Builds one object of an objects group; false for a kind outside the table (ends the group, with a
  // warning naming kind and room).
  bool _DispatchLevelObject(eng::XmlReader& reader, std::string_view kind);
  // Builds one object by its kind's row; false when the kind is unknown.
  bool _BuildKind(eng::XmlReader& reader, std::string_view kind);
  static void _AddOwnKinds(PlacedKindTable& table);
  // The kinds built by the foe, character and other placed-object handlers (the builder's own rows).
  static void _AddPlacedObjectKinds(PlacedKindTable& table);
  static void _RegisterSpawnKeywords();
  // The script keywords that read the room's packs and pools: GIS_PAK / GIS_PACK (entry n of
  // _GIS_PAK_instruction_map runs nested at (0, 0, 0); an index outside 0..13 throws
  // std::out_of_range naming it) and SPAWN_liftable.
  static void _RegisterScriptKeywords();
  // foes and boss data points
  void _HandleEnemy(eng::XmlReader& reader);
  void _HandlePhalanxDataPoint(eng::XmlReader& reader, bool is_platform);
  // characters and attackable objects
  void _HandleNPC(eng::XmlReader& reader);
  void _HandleAONC(eng::XmlReader& reader);
  // the other placed objects
  void _HandleLiftableObject(eng::XmlReader& reader);
  void _HandleLoot(eng::XmlReader& reader);
  void _HandlePipe(eng::XmlReader& reader);
  void _HandleLadder(eng::XmlReader& reader);
  void _HandleWater(eng::XmlReader& reader);
  void _HandleSavePoint(eng::XmlReader& reader);
  void _HandleBlockField(eng::XmlReader& reader);
  void _HandleParticleEmitter(eng::XmlReader& reader);
  void __CreateRectangleAIZone(eng::XmlReader& reader);
  void _CreateSongField(eng::XmlReader& reader);
  // The entries of the object's settings text; none when it has no `type` attribute.
  static std::vector<qm::Setting> _ReadSettings(eng::XmlReader& reader);
  // The interface of a pooled object's component; a template without it is our own fault.
  template <class I>
  static I& _Part(eng::Object* o) {
    I* part = o->GetComponent<I>();
    if (!part) throw std::logic_error("Pooled object '" + o->name() + "' lacks the component its kind sets up");
    return *part;
  }
  // One object of a fixed pool at the position, with no rotation.
  eng::Object* _TakeFromPool(const std::string& template_name, eng::Vec3 position);
  // A liftable of the kind from the liftable pool, set up with MasterSetWhat.
  BoxLogic* _TakeLiftable(BoxLogic_WHAT kind, eng::Vec3 position, float angle, const std::string& code,
                          const std::string& destroyed_GIS, bool all_bright, int hp);
  void _HandleLazyObject(eng::XmlReader& reader);
  // puzzle objects, rules and initial states (level_puzzles.cpp)
  void _HandlePuzzleObject(eng::XmlReader& reader);
  void _HandlePuzzleRerouter(eng::XmlReader& reader);
  void _HandlePuzzleInitialState(eng::XmlReader& reader);
  // triggers (level_triggers.cpp)
  void _HandleTrigger(eng::XmlReader& reader);
  void _HandleSpike(eng::XmlReader& reader);
  void _HandlePolygonalSpike(eng::XmlReader& reader);
  // Both spikes: the keys (a `name` only on a rectangle), the two required ones, the SPIKE trigger.
  void _BuildSpike(eng::XmlReader& reader, bool rectangle);
  void _HandleTutorialTrigger(eng::XmlReader& reader);
  // A pooled trigger at the object's rectangle, or (no `width`, unless `rectangle_only`) at the map
  // origin with the polygon of the object's first child.
  TriggerLogic* _SpawnTrigger(eng::XmlReader& reader, bool rectangle_only);
  // doors (level_doors.cpp)
  void _HandleDoor(eng::XmlReader& reader);
  void _HandleEndDoor(eng::XmlReader& reader);
  void _HandleMemory(eng::XmlReader& reader, bool add_only);
  void _SkipUnbuiltKind(std::string_view kind, std::string_view where);

  // lighting, camera, art, music, script packs
  void _HandleLighting(eng::XmlReader& reader);
  void _CreateLightObject(eng::XmlReader& reader, bool is_bulb, bool is_bulb2);
  void _HandleCamConfig(eng::XmlReader& reader);
  void _HandleLevelArt(eng::XmlReader& reader);
  void _HandleMusic(eng::XmlReader& reader);
  void __Process_GIS_PACK(eng::XmlReader& reader);
  void _ApplyForcedLightRule();

  // helpers
  static bool _QL(std::string_view condition);
  static void _RegisterName(const std::string& name, eng::Transform* t);

  std::string _requested_level_name;
  int _gis_pack_count = 0;
  std::string _file_path;  // the level file being built (for messages)
};
