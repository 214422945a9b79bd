#pragma once
// Room, director, player and board state for the save model's tests, through the interfaces the save
// model reads them by (core/save_services.h). Each holds plain values the test sets.
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/save_services.h"

namespace qmtest {

struct RoomState : ISaveLevelState {
  int door = 0;
  // Filled explicitly, since a{} alone gives every slot the enumerator whose value is zero,
  // whichever that is.
  std::array<PUZZLE_MSG, 25> messages = [] {
    std::array<PUZZLE_MSG, 25> a{};
    a.fill(PUZZLE_MSG::NONE);
    return a;
  }();
  // The transparent std::less<> lets find take a string_view without building a std::string first.
  std::map<std::string, int, std::less<>> live_templates;
  std::map<BoxLogic_WHAT, int> live_liftables;

  int GetDoorEndId() const override { return door; }
  // Ids run from 0 to 24; at() throws std::out_of_range for others, so a bad id fails the test
  // instead of reading stray memory.
  PUZZLE_MSG GetLastPuzzleMessage(int id) const override { return messages.at(id); }
  int CountLiveTemplateInstances(std::string_view name) const override {
    auto it = live_templates.find(name);
    return it == live_templates.end() ? 0 : it->second;
  }
  int CountLiveLiftables(BoxLogic_WHAT kind) const override {
    auto it = live_liftables.find(kind);
    return it == live_liftables.end() ? 0 : it->second;
  }
};

struct DirectorState : ISaveDirector {
  std::map<std::string, int, std::less<>> vars;
  std::set<std::string, std::less<>> names;
  bool keyboard = false;
  // An unset name gives nullopt, which stays distinct from a variable stored as 0.
  std::optional<int> GetVarInt(std::string_view name) const override {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  }
  bool HasSceneName(std::string_view name) const override { return names.find(name) != names.end(); }
  bool KeyboardIsPrimaryController() const override { return keyboard; }
  std::string ParseControlPrompts(const std::string& text) const override { return text; }
  void SwapAllFonts() override {}
};

struct PlayerStats : ISavePlayerStats {
  int hp = 0, max_hp = 0;
  std::vector<std::string> effects_applied;
  int GetHp() const override { return hp; }
  int GetMaxHp() const override { return max_hp; }
  void Apply_TIDAL_effects(const std::string& text, bool) override { effects_applied.push_back(text); }
};

struct BoardScore : IGameBoardScore {
  int score = 0;
  // Equality counts: with score 50, an amount of 50 gives true and 51 gives false.
  bool ScoreGreaterThan(int amount) const override { return score >= amount; }
};

// Records the wheel equips the save model asks for.
struct WheelCalls : IInventoryWheel {
  // One tuple per call, in call order, holding id, slot, suppress, wheel and stick.
  std::vector<std::tuple<int, int, bool, int, int>> equips;
  int wheel_redraws = 0;
  void UpdateWheelGraphics() override { ++wheel_redraws; }
  void UpdateToolHudGraphics(bool, bool, bool) override {}
  void HandleEquipOnWheelEvent(int id, int slot, bool suppress, int wheel, int stick) override {
    equips.emplace_back(id, slot, suppress, wheel, stick);
  }
};

}  // namespace qmtest
