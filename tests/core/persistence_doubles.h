/*
 * Lets a test run the save and load code without a real room, player or screen. Scene owns one of
 * each double, and Install points the hub's service view at them; from then on the tested code
 * calls the doubles through its usual interfaces and the test reads their fields. One double often
 * stands behind several interfaces, so that, for example, the health set through the vitals is the
 * same value the stats report. Nothing here waits for frames: calls take effect, or are merely
 * noted, before they return.
 */
#pragma once
// Room, player, HUD, director, sound and cover state for the tests of the save text, the store, game
// over and the save point, through the interfaces core reaches them by (core/persistence_services.h,
// core/save_services.h, core/services.h). Each records what it was asked and holds values the test sets.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/i_message_interface.h"
#include "core/i_vizu_script.h"
#include "core/persistence_services.h"
#include "core/qm2.h"
#include "core/save_services.h"
#include "core/services.h"
#include "engine/core/object.h"

namespace qmtest {

struct Room : ILevelBuildLogic, IPersistLevelState {
  std::string level_name = "q1_panselo_village_01";
  std::string hover_warp;
  int door_end_id = -1;
  std::vector<std::string> opened;                       // OpenLevel calls
  std::vector<std::pair<std::string, bool>> video_sets;  // VideoSettings_Set calls
  // Only the name is kept. No room is loaded, level_name stays as the test set it, and the
  // callback is dropped, so code that waits for it does not continue.
  void OpenLevel(std::string_view name, std::function<void()>) override { opened.emplace_back(name); }
  void SetDoorEndId(int id) override { door_end_id = id; }
  bool ReleaseTemplateFromMemory(std::string_view) override { return false; }
  std::string GetLevelName() const override { return level_name; }
  std::string GetLevelHoverWarp() const override { return hover_warp; }
  void SetLevelHoverWarp(const std::string& level) override { hover_warp = level; }
  void VideoSettings_Set(std::string_view name, bool enabled) override {
    video_sets.emplace_back(name, enabled);
  }
};

// The master HUD's fader: completes every fade at once and remembers its times.
struct Fader : ITVHudLogic {
  std::vector<float> fades_to_black, fades_to_clear;
  // The callback runs inside the call, after the time is noted, so whatever follows the fade has
  // already happened when this returns. It may be empty, hence the check.
  void FadeToBlack(std::function<void()> done, float t, bool) override {
    fades_to_black.push_back(t);
    if (done) done();
  }
  void FadeToClear(float t) override { fades_to_clear.push_back(t); }
};

// All four interfaces share these fields, so a change made through one is visible through the
// others.
struct Player : IVizuScript, IPersistPlayer, ISavePlayerStats, IPersistPlayerVitals {
  // vitals
  int hp = 0, max_hp = 0;
  float stamina = 0, max_stamina = 0;
  // commands, queries and looks
  std::vector<VIZU_CMD> commands;
  // Answers prepared by the test; a status that is not listed counts as false.
  std::map<VIZU_QUERY_STATUS, bool> queries;
  std::vector<std::pair<VIZU_PALETTE_GROUP, int>> palettes;
  std::vector<int> abilities;
  int color_swaps_finished = 0;
  eng::Vec2 hover{};

  void SetVizuModeOnLevelLoad(VIZU_MODE) override {}
  void SendVizuCommand(VIZU_CMD cmd, float) override {
    commands.push_back(cmd);
    // This command fills health completely: with hp 3 and max_hp 8 it leaves 8. Other commands are
    // only recorded.
    if (cmd == VIZU_CMD::HALF_HEAL) hp = max_hp;
  }
  bool QueryStatus(VIZU_QUERY_STATUS q) override {
    // Looks up with find because operator[] would add an entry for every status asked about.
    auto it = queries.find(q);
    return it != queries.end() && it->second;
  }
  // There is no body in the scene, so callers receive null.
  eng::Transform* GetTransform() override { return nullptr; }

  void ChangePaletteAndStats(VIZU_PALETTE_GROUP part, int config, bool) override {
    palettes.emplace_back(part, config);
  }
  void EnableAbilitiesBasedOnInv(std::span<const int> inv) override {
    // Copies the cells and replaces the earlier copy: the test sees the last inventory passed,
    // unaffected by later changes to the save.
    abilities.assign(inv.begin(), inv.end());
  }
  void FinishColorSwap() override { ++color_swaps_finished; }
  eng::Vec2 GetHoverWarpVizuPosition() const override { return hover; }
  void SetHoverWarpVizuPosition(eng::Vec2 p) override { hover = p; }

  int GetHp() const override { return hp; }
  int GetMaxHp() const override { return max_hp; }
  void Apply_TIDAL_effects(const std::string&, bool) override {}
  // Values are stored as given, without clamping to the maximum, so a test sees exactly what the
  // load code wrote.
  void SetHp(int v) override { hp = v; }
  void SetMaxHp(int v) override { max_hp = v; }
  void SetStamina(float v) override { stamina = v; }
  void SetMaxStamina(float v) override { max_stamina = v; }

  // Counts how often a command was sent; each comparison adds 0 or 1.
  int Count(VIZU_CMD cmd) const {
    int n = 0;
    for (VIZU_CMD c : commands) n += c == cmd;
    return n;
  }
};

struct Huds : IPersistHeartHud, IPersistStaminaHud {
  std::vector<std::pair<int, int>> hearts;  // (hp, max)
  std::vector<float> stamina_inits;
  // Keeps every refresh in call order, so a test can check the number of updates as well as the
  // last values.
  void J_UpdateHealth(int hp, int max, bool, bool) override { hearts.emplace_back(hp, max); }
  void J_InitializeStaminaHud(float max) override { stamina_inits.push_back(max); }
};

struct Director : IPersistDirector, ISaveDirector {
  std::vector<float> pause_locks;
  std::vector<int> started_lines;
  int var_clears = 0, font_updates = 0;
  void DisallowPausingAndMenus(float t) override { pause_locks.push_back(t); }
  void ClearVariableIntegerMap() override { ++var_clears; }
  // Notes the line's id without running it, so no line ever plays or ends here.
  void StartCommand(int id, eng::Transform*, bool) override { started_lines.push_back(id); }
  void SetFontAssociatedParameters() override { ++font_updates; }
  // No script variable is known, so callers take their path for a missing value.
  std::optional<int> GetVarInt(std::string_view) const override { return std::nullopt; }
  bool HasSceneName(std::string_view) const override { return false; }
  bool KeyboardIsPrimaryController() const override { return false; }
  // Returns the text unchanged, which lets tests compare it with the prompts still in it.
  std::string ParseControlPrompts(const std::string& t) const override { return t; }
  void SwapAllFonts() override {}
};

struct Sound : ISaveSound, IPersistSound {
  std::vector<std::pair<int, int>> global_sfx;  // (slot, source)
  int ocarina_stops = 0, music_fades = 0;
  void LoadAllCommonSfx(bool) override {}
  void PlayGlobalCommonSfx(int slot, float, float, int src) override { global_sfx.emplace_back(slot, src); }
  float PlayGlobalUncommonSfx(const std::string&, float, float, int) override { return 0; }
  void ForceStopOcarina() override { ++ocarina_stops; }
  void AdjustMusicVolume(const std::string&, float goal, float, bool, bool all) override {
    // Counts only full fades, with a goal of exactly 0 and all tracks addressed; silencing a
    // single track or lowering the volume to 0.5 leaves the counter alone.
    if (goal == 0.f && all) ++music_fades;
  }
};

struct Covers : IPersistScreenCovers, IPersistLights, IPersistMoneyCounter {
  std::vector<float> bar_ratios;
  std::vector<ScreenCoversLogic_MENU_VIZU_ACTION> menu_vizu;
  int menu_vizu_hidden = 0, haze_cancels = 0, money_silenced = 0;
  std::vector<std::string> hazes;
  // Only the last value is kept, unlike the lists above, which hold the whole history.
  float top_alpha = 0;
  void BlackBarsMove(float ratio, float, float, eng::Ease) override { bar_ratios.push_back(ratio); }
  void AnimateMenuVizu(ScreenCoversLogic_MENU_VIZU_ACTION a) override { menu_vizu.push_back(a); }
  void DisableMenuVizuSprite() override { ++menu_vizu_hidden; }
  void CancelHazeScreen() override { ++haze_cancels; }
  void HazeScreen(const std::string& color, float, float, float) override { hazes.push_back(color); }
  void SetTopTileLayerAlpha(float a, float, bool) override { top_alpha = a; }
  void ForceSilent() override { ++money_silenced; }
};

struct SavePointEvents : IMessageInterface {
  std::vector<std::string> events;
  // Numbered events are ignored; only the text events are recorded, in order.
  void InformEvent(int) override {}
  void InformStringEvent(const std::string& e) override { events.push_back(e); }
};

// Every double, registered in the hub's service view.
struct Scene {
  Room room;
  Fader fader;
  Player player;
  Huds huds;
  Director director;
  Sound sound;
  Covers covers;
  SavePointEvents save_point;
  bool guide_choice = false;

  // Stores plain pointers to the members, so the Scene must stay in place and outlive the code
  // that uses the services. Call it before that code runs.
  void Install() {
    CoreServices& sv = QM2::services;
    sv.level_builder = &room;
    sv.persist_level = &room;
    sv.tv_hud = &fader;
    sv.persist_player = &player;
    sv.player_stats = &player;
    sv.player_vitals = &player;
    sv.heart_hud = &huds;
    sv.stamina_hud = &huds;
    sv.persist_director = &director;
    sv.director = &director;
    sv.sound = &sound;
    sv.persist_sound = &sound;
    sv.screen_covers = &covers;
    sv.persist_lights = &covers;
    sv.persist_money = &covers;
    sv.save_circle = &save_point;
    // Passes the address of the flag, so a test can change guide_choice after installing and the
    // tested code sees the new value.
    sv.guide_choice = &guide_choice;
    // The player script is reached through the hub itself, not through the service view, and needs
    // its own assignment.
    QM2::vizu_script = &player;
  }
};

}  // namespace qmtest
