/*
 * Turns a requested room name into a playable room and keeps the game-wide room state that other
 * systems read. Awake sets up keywords, pools and shared views once, and Start opens the first
 * room. After that each change goes through OpenLevel, whose routine checks the name, tears the
 * old room down, builds the new one and, a frame later, settles lighting and load time. Much of
 * the state is static and so survives the builder; a forget hook resets it. Errors thrown during a
 * build are logged rather than passed on, so a broken level file still ends in a settled load.
 */
#include "level/level_build_logic.h"

#include "effects/camera_logic.h"

#include <cctype>
#include <exception>
#include <limits>
#include <optional>

#include "core/db.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/forget_hooks.h"
#include "engine/core/log.h"
#include "engine/core/numtext.h"
#include "engine/render/tilemap.h"
#include "level/level_content.h"
#include "level/level_services.h"
#include "level/parallax_scroller.h"

namespace {

constexpr const char* kWhere = "LevelBuildLogic";

// What the builder keeps for the whole game goes with the engine whose rooms it built: its
// template store named that engine's pools, and its room, arrival door and puzzle bus that
// engine's room.
void ForgetBuilderState() {
  LevelBuildLogic::templates_in_memory.clear();
  LevelBuildLogic::level_name.clear();
  LevelBuildLogic::level_hover_warp.clear();
  LevelBuildLogic::door_end_id = 0;
  LevelBuildLogic::MAP_WHERE_BATTLE_OCCURRED.clear();
  LevelBuildLogic::X_WHERE_BATTLE_OCCURRED = 0.f;
  LevelBuildLogic::Y_WHERE_BATTLE_OCCURRED = 0.f;
  LevelBuildLogic::time_level_loaded = -1.f;
  LevelBuildLogic::no_additional_lights = false;
  LevelBuildLogic::gales_max_light_intensity = 17.f;
  LevelBuildLogic::_puzzle_interfaces.fill(nullptr);
  LevelBuildLogic::_puzzle_id_map.fill(0);
  LevelBuildLogic::_last_puzzle_messages.fill(PUZZLE_MSG::NONE);
  for (std::string& rule : LevelBuildLogic::_puzzle_reroute_instructions) rule.clear();
  LevelBuildLogic::_puzzle_element_index = 0;
}
// The variable exists only for its initializer, which registers the hook during static
// initialization without any caller.
[[maybe_unused]] const bool kBuilderStateForgotten = eng::AddForgetHook(&ForgetBuilderState);

// The thirty rooms whose lights are forced on, compared exactly (letter case counts).
bool IsForcedLightRoom(std::string_view name) {
  // The caller passes the name as requested, not the lower-cased level_name, so each room is
  // listed with both "q1" and "Q1". Another spelling, such as "Q1_Daea_tunnel_01", does not match.
  static const char* const kRooms[] = {
      "q1_daea_tunnel_01",  "q1_daea_tunnel_02",  "q1_daea_tunnel_03", "q1_daea_tunnel_04",
      "q1_daea_tunnel_05",  "q1_daea_tunnel_05a", "q1_daea_sewers_01", "q1_daea_sewers_02",
      "q1_daea_sewers_03",  "q1_daea_sewers_04",  "q1_daea_sewers_05", "q1_daea_sewers_06",
      "q1_daea_sewers_07",  "q1_daea_sewers_08",  "q1_daea_sewers_09", "Q1_daea_tunnel_01",
      "Q1_daea_tunnel_02",  "Q1_daea_tunnel_03",  "Q1_daea_tunnel_04", "Q1_daea_tunnel_05",
      "Q1_daea_tunnel_05a", "Q1_daea_sewers_01",  "Q1_daea_sewers_02", "Q1_daea_sewers_03",
      "Q1_daea_sewers_04",  "Q1_daea_sewers_05",  "Q1_daea_sewers_06", "Q1_daea_sewers_07",
      "Q1_daea_sewers_08",  "Q1_daea_sewers_09"};
  for (const char* r : kRooms)
    if (name == r) return true;
  return false;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char is needed because std::tolower is undefined for negative char
  // values.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Where the last world-map battle began, as the map view reads it (taken from the builder's statics
// whenever a room is entered: the encounter writes them just before it changes the room).
eng::Vec2 g_battle_position{};

}  // namespace

// ---- life cycle ----

void LevelBuildLogic::Awake() {
  QM2::Register(this);
  RegisterPuzzleKeywords();
  RegisterSceneKeywords();
  // The services get addresses, not copies, so readers see later changes. The targets are static
  // or file-level objects that outlive the builder, which is why OnDestroy leaves these pointers
  // alone.
  QM2::services.time_level_loaded = &time_level_loaded;
  QM2::services.no_additional_lights = &no_additional_lights;
  QM2::services.map_where_battle_occurred = &MAP_WHERE_BATTLE_OCCURRED;
  QM2::services.battle_position = &g_battle_position;
  // The builder is made once per run: the room state starts afresh with it.
  templates_in_memory.clear();
  level_name.clear();
  level_hover_warp.clear();
  time_level_loaded = -1.f;
  no_additional_lights = false;
  _last_puzzle_messages.fill(PUZZLE_MSG::NONE);
  _puzzle_element_index = 0;
  for (auto& r : _puzzle_reroute_instructions) r.clear();
  one_way_colliders.reserve(INITIAL_COLLISIONS_CAPACITY);

  // The fixed pools (a kind whose template is not registered yet gets its pool on first spawn).
  level::RegisterLevelContent(eng::engine());
  eng::Pools& pools = eng::engine().pools();
  eng::Templates& templates = eng::engine().templates();
  // This has to follow RegisterLevelContent, because names without a registered template are
  // skipped. A pool that already exists is left as it is. The number is the amount handed to
  // CreatePool.
  const std::pair<const std::string*, int> fixed[] = {
      {&animated_tile_template, 0}, {&AONC_template, 0},          {&terrain_template, 30},
      {&trigger_template, 0},       {&ai_zone_template, 0},       {&ladder_template, 0},
      {&water_template, 0},         {&water_circle_template, 10}, {&liftable_template, 0},
      {&npc_template, 0},           {&door_template, 0},          {&pipe_node_template, 0}};
  for (const auto& [name, amount] : fixed)
    if (templates.Has(*name) && !pools.HasPool(*name)) pools.CreatePool(*name, amount);

  _RegisterSpawnKeywords();
  _RegisterScriptKeywords();

  _level_path_prefix = eng::engine().resources().data_dir() + "/Levels/";
  _FindSceneParts();
}

void LevelBuildLogic::OnDestroy() {
  // Each pointer is cleared only while it still names this builder, so a newer builder that has
  // registered itself keeps its place.
  CoreServices& sv = QM2::services;
  if (sv.level_builder == this) sv.level_builder = nullptr;
  if (sv.level_state == this) sv.level_state = nullptr;
  if (sv.persist_level == this) sv.persist_level = nullptr;
}

void LevelBuildLogic::Start() {
  transform().SetPosition({0, 0, 0});
  OpenLevel(first_level_name, nullptr);
  _InstantiateCommonObjects();
}

void LevelBuildLogic::_InstantiateCommonObjects() { level::WarmProjectiles(15); }

// Because the name is joined into "Levels/<name>.xml", dots and slashes are refused: "q1_bridge-2"
// passes, while "../save" and an empty name do not.
bool LevelBuildLogic::IsPlainLevelName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '_' && c != '-') return false;
  }
  return true;
}

// ---- room load ----

void LevelBuildLogic::OpenLevel(std::string_view name, std::function<void()> on_complete) {
  // These four screen and GUI steps run before the routine checks the name, so they also happen
  // for a name that is then refused.
  level::SetAspectSpScale(name == "game_start");
  level::CancelHazeScreen();
  level::RaiseRefreshGuiCamera();
  level::HideAllMapNames();
  eng::Log::Info("前往场景" + std::string(name), kWhere);
  // The name is copied into a string because the routine outlives this call and the caller's view
  // may not.
  StartRoutine(OpenLevelAsync(std::string(name), std::move(on_complete)));
}

eng::Routine LevelBuildLogic::OpenLevelAsync(std::string level, std::function<void()> on_complete) {
  g_battle_position = {X_WHERE_BATTLE_OCCURRED, Y_WHERE_BATTLE_OCCURRED};
  // The keyword would itself pass the plain-name check, so it must be replaced first. If no battle
  // room was recorded the result is empty, and the check below refuses it.
  if (level == "RETURN_FROM_MAP_BATTLE") level = MAP_WHERE_BATTLE_OCCURRED;
  // The name becomes a file path: only plain level names are opened.
  if (!IsPlainLevelName(level)) {
    eng::Log::Error("OpenLevel refused the room name '" + level +
                        "': a level name has only letters, digits, '_' and '-'. The current room stays.",
                    kWhere);
    co_return;
  }
  // Set before _TearDown, which reports this name to the missions and the virtual controller. It
  // keeps its letter case for the forced-light rule.
  _requested_level_name = level;
  _TearDown();

  // The build is done before _LoadLevel first suspends; the wait is its single NextFrame. The
  // completion action is held by value in this routine, so it is still valid afterwards.
  co_await _LoadLevel(level);

  _Settle(on_complete);
}

void LevelBuildLogic::_TearDown() {
  eng::Engine& e = eng::engine();
  eng::Pools& pools = e.pools();
  DB::missionCheckByVisit(_requested_level_name);
  level::SetVirtualControllerLevelName(_requested_level_name);
  level::ForceQuitMapName(false);

  e.tweens().CancelAll(object());
  if (QM2::OBJ_CLR_ON_LVL_LOAD) e.tweens().CancelAll(QM2::OBJ_CLR_ON_LVL_LOAD);
  // A camera glide of the room before (the title's, toward the hero) ends with it.
  if (QM2::camera_control) QM2::camera_control->_resolving_camera_movement = false;

  // Animated tiles may have been parented to other room objects.
  for (eng::Object* o : pools.Live(animated_tile_template)) o->transform().SetParent(nullptr, true);
  level::RecycleAllLights();
  pools.RecycleAll(liftable_template);
  pools.RecycleAll(water_template);
  pools.RecycleAll(water_circle_template);
  level::ClearWaterRings();
  pools.RecycleAll(animated_tile_template);
  for (auto& p : _GIS_PAK_instruction_map) p.clear();
  // The animators belong to tiles that have just gone back to their pool, so the control numbers
  // must not lead to them any more.
  _AT_control_array.fill(nullptr);
  for (const std::string* t : {&AONC_template, &terrain_template, &trigger_template, &ai_zone_template,
                               &ladder_template, &npc_template, &door_template, &pipe_node_template})
    pools.RecycleAll(*t);
  level::ClearPipeNodes();
  // Only the instances go back. The store entries and their pools stay for the next room until
  // ReleaseTemplateFromMemory drops them.
  for (const auto& [template_name, engine_template] : templates_in_memory) pools.RecycleAll(engine_template);
  level::ResetWaterEffectSort();
  level::StopAllLoopingAudio();
  level::CleanSpawnHub();
  level::CleanAllParticles();
  level::SetTopTileLayerAlpha(1.f, 0.f, true);
  level::PutSaveCircleDown();

  // Without this reset, the registrations of successive rooms would add up toward the limit of 25
  // elements.
  _puzzle_element_index = 0;
  for (auto& r : _puzzle_reroute_instructions) r.clear();
  _last_puzzle_messages.fill(PUZZLE_MSG::NONE);

  _CleanUpTileLayers();
  level::CleanDirectorNames();
  // If this is still false when _Settle runs, the room gets the default unlit setting.
  _processed_lighting_tmx_obj = false;
  no_additional_lights = true;
  level::DismissGameBoard();
  level::ReclaimAllJuice();
  if (QM2::vizu_script) QM2::vizu_script->SetVizuModeOnLevelLoad(VIZU_MODE::DEFAULT);
}

eng::Routine LevelBuildLogic::_LoadLevel(std::string level) {
  // The file is looked up in lower case: a request for "Q1_Daea_Sewers_01" reads
  // "Levels/q1_daea_sewers_01.xml". The room comparisons below rely on this form too.
  level_name = Lower(level);
  level::AspectAdjusterFilter(level_name);
  _file_path = "Levels/" + level_name + ".xml";
  _BuildRoom(_file_path);

  level::ForceQuitMapName(true);
  level::EndVirtualControllerHints();
  level::StartGuideIfNeeded(level_name);

  // These objects are not recycled by _TearDown, so those of the previous room are destroyed here,
  // before the new room adds its own. A handle whose object is already gone yields null and is
  // skipped.
  for (eng::Handle& h : levelSpecificObject)
    if (eng::Object* o = h.get()) eng::engine().Destroy(o);
  levelSpecificObject.clear();
  auto make_blocker = [this](eng::Vec3 at, eng::Vec2 size) {
    eng::Object* o = eng::engine().CreateObject("levelSpecificObject");
    o->SetLayer(level::GroundLayer());
    o->transform().SetPosition(at);
    level::AddBoxCollider(o, size);
    levelSpecificObject.push_back(o->handle());
  };
  if (level_name == "q1_bridge_daetai_01") make_blocker({110.5f, 93.5f, 0}, {1, 2});
  if (level_name == "q1_panselo_house_01_vizu" && !level::GuideChoiceMade())
    make_blocker({13, 109, 0}, {1, 30});
  // The guide triggers are left out only when mission 2 has both appeared and been cleared.
  if (!(DB::isMissionApeeared(2) && DB::isMissionCleared(2)))
    for (eng::Object* o : level::CreateGuideTrigger(level_name)) levelSpecificObject.push_back(o->handle());

  // _Settle resumes after this, so the load time it records is that of the frame after the build.
  co_await eng::NextFrame{};
}

void LevelBuildLogic::_BuildRoom(const std::string& file_path) {
  // A build error ends the build where it stands and leaves what was built; the load goes on so
  // that the screen fades back and the game can change rooms again.
  std::optional<eng::XmlReader> reader;
  // The reader is declared outside the try block so that the handler can ask it for a line number.
  // If the failure came before the reader existed, the message gives the path alone.
  try {
    std::optional<std::vector<uint8_t>> bytes = eng::engine().resources().LoadBytes(file_path);
    if (!bytes)
      throw LevelDataError("Level file not found or unreadable: " + file_path + " (data folder '" +
                           eng::engine().resources().data_dir() + "')");
    // The log names the room and its file, not the file's text: a room change adds one line.
    eng::Log::Info(
        "Room '" + level_name + "' read from " + file_path + " (" + std::to_string(bytes->size()) + " bytes)",
        kWhere);
    // The bytes are moved away here, so their size has to be logged before this.
    reader.emplace(std::move(*bytes));
    // Cleared before the javelin platforms are added, since their colliders belong in the same
    // list and would otherwise be lost.
    one_way_colliders.clear();
    _AddJavelinPlatforms();
    _gis_pack_count = 0;
    _ParseLevelFile(*reader);
  } catch (const std::exception& ex) {
    // Where the reader stood names the object or layer that failed.
    const int line = reader ? reader->LineNumber() : 0;
    const std::string where = line > 0 ? file_path + ", line " + std::to_string(line) : file_path;
    eng::Log::Error("Level '" + level_name + "' (" + where + ") failed to build: " + ex.what(), kWhere);
  }
  reader.reset();
  // A separate try block, so that tiles and collisions read before a parse error are still
  // committed. The collision step comes last, once the parse has placed its objects.
  try {
    if (tile_map) tile_map->Build();
    _CommitTileLayers();
    _TurnOffCollisionsBetweenLiftablesAndOwps();
  } catch (const std::exception& ex) {
    eng::Log::Error("Level '" + level_name + "' (" + file_path + ") failed to build: " + ex.what(), kWhere);
  }
}

void LevelBuildLogic::_Settle(const std::function<void()>& on_complete) {
  if (!_processed_lighting_tmx_obj)
    level::SetLighting(eng::Color::Black(), eng::Color::White(), level::Lighting::UNLIT, 0.f, true);
  // Runs after the default lighting so that the forced-room rule or the player's option has the
  // last word.
  _ApplyForcedLightRule();
  if (QM2::save_file) QM2::save_file->TriggerRegen();
  // The title room gets the largest float, which puts its load time later than any game time.
  time_level_loaded =
      _requested_level_name == "game_start" ? std::numeric_limits<float>::max() : eng::time().time;
  // Cleared before the completion action, which therefore sees the load as finished.
  QM2::level_load_in_progress = false;
  if (on_complete) {
    try {
      on_complete();
    } catch (const std::exception& ex) {
      eng::Log::Error(std::string("The completion action of a room load failed: ") + ex.what(), kWhere);
    }
  }
  level::CheckPadStickHidden();
}

// The argument means "disable". Forced rooms switch the effects on even if the player turned them
// off; in other rooms the option can only switch them off, and otherwise nothing is called.
void LevelBuildLogic::_ApplyForcedLightRule() {
  if (IsForcedLightRoom(_requested_level_name))
    level::DisableLightingEffects(false);
  else if (OPT_LIGHTING_DISABLED)
    level::DisableLightingEffects(true);
}

// Returns false for a name not in the store. The pool is destroyed before the entry is erased
// because its name is read from that entry.
bool LevelBuildLogic::ReleaseTemplateFromMemory(std::string_view template_name) {
  auto it = templates_in_memory.find(template_name);
  if (it == templates_in_memory.end()) return false;
  eng::Pools& pools = eng::engine().pools();
  if (pools.HasPool(it->second)) pools.DestroyPool(it->second);
  templates_in_memory.erase(it);
  return true;
}

// ---- settings and developer commands ----

void LevelBuildLogic::VideoSettings_Set(std::string_view setting_name, bool enabled) {
  if (setting_name != "lighting_effects") return;
  OPT_LIGHTING_DISABLED = enabled;
  if (QM2::save_file) {
    SaveFile& s = *QM2::save_file;
    s.MarkBool(s.TranslateSaveIndex("OPT_LIGHTS_DISABLED"), OPT_LIGHTING_DISABLED);
  }
  // The preference has the opposite sense to the save flag: true for `enabled` stores 0 here. It
  // is written even when there is no save file.
  eng::engine().prefs().SetInt("OPT_LIGHTS_OPEN", OPT_LIGHTING_DISABLED ? 0 : 1);
  level::DisableLightingEffects(OPT_LIGHTING_DISABLED);
}

void LevelBuildLogic::DebugCmd() {
  float r = eng::engine().random().Value();
  std::string notice;
  // Four equal bands of a quarter each: 0.6 gives the inventory message, and exactly 0.5 falls
  // into that third band as well. Only a notice and a sound result; no items change here.
  if (r < 0.25f)
    notice = "You found a walnut!";
  else if (r < 0.5f)
    notice = "Your item was stolen!!";
  else if (r < 0.75f)
    notice = "Your inventory size has been increased!";
  else
    notice =
        "Vizu ponders the meaning of existence for a short while! \nShe has achieved a new understanding!";
  level::PostSmallItemNotice(notice);
  level::PlayCommonSfx(133, transform().position(), 1.f, 0.f, 1.f, 0.f);
}

// Unlike a room load, this throws on a bad name or missing file, and it uses the name's letter
// case as given.
eng::XmlReader LevelBuildLogic::TestMethod2(std::string_view name) {
  if (!IsPlainLevelName(name)) throw LevelDataError("Not a plain level name: " + std::string(name));
  std::string path = "Levels/" + std::string(name) + ".xml";
  std::optional<std::vector<uint8_t>> bytes = eng::engine().resources().LoadBytes(path);
  if (!bytes) throw LevelDataError("Level file not found or unreadable: " + path);
  return eng::XmlReader(std::span<const uint8_t>(*bytes));
}

// ---- helpers ----

bool LevelBuildLogic::_QL(std::string_view condition) {
  if (!QM2::save_file)
    throw LevelDataError("A 'ql' condition needs the save model, which is not created yet");
  return QM2::save_file->QL_EvaluateExpression(condition);
}

void LevelBuildLogic::_RegisterName(const std::string& name, eng::Transform* t) {
  level::RegisterDirectorName(name, t);
}

// The save model's check comes first and can refuse under every rule. For a code already in the
// persistent set, CODE_AND_PERSISTENT spawns only if a non-empty `ql` passed that check, while
// CODE_NEVER_PERSISTENT refuses either way.
bool LevelBuildLogic::_ShouldSpawn(SPAWN_RULE rule, const std::string& object_code, const std::string& ql) {
  SaveFile* save = QM2::save_file;
  if (!save) throw LevelDataError("A remembered object needs the save model, which is not created yet");
  if (!save->OC_ShouldISpawn(object_code, ql)) return false;
  switch (rule) {
    case SPAWN_RULE::CODE:
      return true;
    case SPAWN_RULE::CODE_AND_PERSISTENT:
      return !ql.empty() || !save->POC_Exists(object_code);
    case SPAWN_RULE::CODE_NEVER_PERSISTENT:
      return !save->POC_Exists(object_code);
  }
  return true;
}

std::string LevelBuildLogic::_CreateGenericObjectCode(std::string_view kind_word, eng::Vec3 p) {
  // For room "q1_cave", kind word "loot" and position (12.5, 93) this gives "q1_caveloot12.5_93".
  // Depth is not part of it, so two objects of one kind at the same x and y share a code, and
  // moving an object changes its code.
  return Lower(level_name + std::string(kind_word) + eng::FormatFloat(p.x) + "_" + eng::FormatFloat(p.y));
}

eng::Vec3 LevelBuildLogic::_GetTransformPosition(eng::XmlReader& reader, float z) {
  auto need = [&](std::string_view a) {
    std::optional<std::string> v = reader.GetAttribute(a);
    if (!v)
      throw LevelDataError("Object '" + reader.Attribute("name") + "' needs the attribute '" +
                           std::string(a) + "'");
    return eng::ParseFloat(*v);
  };
  // File positions are pixels from the top left with y downward; the result is the rectangle's
  // centre in tiles with y upward. For x 32, y 16, width 16 and height 32: 2 + 0.5 - 0.5 = 2
  // across, and 127.5 - 1 - 1 = 125.5 up.
  float x = need("x"), y = need("y"), w = need("width"), h = need("height");
  return {x / _TILE_LENGTH + w / (2.f * _TILE_LENGTH) + MAP_ORIGIN_X,
          MAP_ORIGIN_Y - y / _TILE_LENGTH - h / (2.f * _TILE_LENGTH), z};
}

// The y value is subtracted from its offset, which turns the downward file axis upward: "3,4" with
// offsets 10 and 20 gives (13, 16). Text without a comma throws.
eng::Vec2 LevelBuildLogic::_GetVector2FromString(std::string_view text, float x_offset, float y_offset) {
  size_t comma = text.find(',');
  if (comma == std::string_view::npos)
    throw eng::FormatError("Expected 'x,y'. Culprit: " + std::string(text));
  return {eng::ParseFloat(text.substr(0, comma)) + x_offset,
          y_offset - eng::ParseFloat(text.substr(comma + 1))};
}
