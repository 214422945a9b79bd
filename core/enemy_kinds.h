#pragma once
// The foe set-up table: one row per level type of a placed foe ("q1_viking"), filled from the foe and
// boss folders by explicit registration calls. The level builder reads a foe's settings text into an
// EnemySettings, takes the pooled object of the type's template and runs the type's row, which hands
// the settings to the foe's own set-up call in that call's argument order. The level builder owns one
// table per scene, so the rows live as long as the scene does.
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/direction.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

// What a placed foe's settings text gave (keys of the "enemy" object; empty text: not given).
struct EnemySettings {
  std::string type;              // the level type ("q1_zombot_red")
  std::string code;              // the object code (empty when the spawn has none)
  std::string defeated_GIS;      // run when the foe is defeated
  std::string alerted_GIS;       // run when alerted (a fish's extra attributes)
  std::string instruction;       // foe-specific instruction
  std::string initial_behavior;  // foe-specific behaviour or special instruction
  std::string sort;              // sprite sort text
  std::string name;              // registered name; a boss companion's cohort name
  bool face_right = false;
  bool all_bright = false;
  DIRECTION dir = DIRECTION::RIGHT;
  float scale = 1.f;  // boss scale; path offset of bit bots and saw bots
  // The key was given, an empty text included (foes that tell an empty text from none).
  bool has_defeated_GIS = false;
  bool has_initial_behavior = false;

  // The text when the key was given or the text is not empty, else none.
  std::optional<std::string> DefeatedGIS() const {
    return has_defeated_GIS || !defeated_GIS.empty() ? std::optional(defeated_GIS) : std::nullopt;
  }
  std::optional<std::string> InitialBehavior() const {
    return has_initial_behavior || !initial_behavior.empty() ? std::optional(initial_behavior) : std::nullopt;
  }
};

class EnemyKinds {
 public:
  // Runs a foe's set-up on the pooled object of its template.
  using SetUp = std::function<void(eng::Object& foe, const EnemySettings& s)>;
  // Runs a foe's script set-up ("SPAWN_enemy") with the instruction's arguments.
  using ScriptSetUp = std::function<void(eng::Object& foe, const std::vector<std::string>& args)>;

  // Adds a row; a type added twice throws std::logic_error naming it.
  void Add(const std::string& type, SetUp set_up) { _Insert(rows_, type, std::move(set_up)); }
  void AddScriptSetUp(const std::string& type, ScriptSetUp set_up) {
    _Insert(script_rows_, type, std::move(set_up));
  }
  // The row of a type, or none (a type without a row leaves its object unconfigured).
  const SetUp* Find(std::string_view type) const { return _Find(rows_, type); }
  const ScriptSetUp* FindScriptSetUp(std::string_view type) const { return _Find(script_rows_, type); }
  // ---- spawners' foes (the spawners in world/ reach the foes' set-ups through these rows) ----
  // Sets up a foe a spawner made, by the spawned thing's name ("Q1_BORG"), with the spawner's
  // all-bright flag. A name added twice throws std::logic_error naming it.
  using SpawnerSetUp = std::function<void(eng::Object& foe, bool all_bright)>;
  void AddSpawnerSetUp(const std::string& thing, SpawnerSetUp set_up) {
    _Insert(spawner_rows_, thing, std::move(set_up));
  }
  const SpawnerSetUp* FindSpawnerSetUp(std::string_view thing) const { return _Find(spawner_rows_, thing); }

  // The types that have rows, in name order.
  std::vector<std::string> Types() const {
    std::vector<std::string> out;
    for (const auto& [t, row] : rows_) out.push_back(t);
    return out;
  }

 private:
  template <class F>
  static void _Insert(std::map<std::string, F, std::less<>>& rows, const std::string& type, F f) {
    if (!rows.emplace(type, std::move(f)).second)
      throw std::logic_error("Enemy type '" + type + "' was added to the set-up table twice");
  }
  template <class F>
  static const F* _Find(const std::map<std::string, F, std::less<>>& rows, std::string_view type) {
    auto it = rows.find(type);
    return it == rows.end() ? nullptr : &it->second;
  }
  std::map<std::string, SetUp, std::less<>> rows_;
  std::map<std::string, ScriptSetUp, std::less<>> script_rows_;
  std::map<std::string, SpawnerSetUp, std::less<>> spawner_rows_;  // spawners' foes
};

// Registers a template of one object named after it that carries the components, unless the engine
// has one of that name already (the foe and boss folders register their templates with their rows).
template <class... Components>
void RegisterComponentTemplate(eng::Engine& e, const std::string& template_name) {
  if (e.templates().Has(template_name)) return;
  e.templates().Register(template_name, [template_name](eng::Engine& en) {
    eng::Object* o = en.CreateObject(template_name);
    (o->AddComponent<Components>(), ...);
    return o;
  });
}

// The logic component a row sets up; a template without it is our own fault (std::logic_error).
template <class L>
L& FoeLogic(eng::Object& o) {
  L* l = o.GetComponent<L>();
  if (!l) throw std::logic_error("Foe object '" + o.name() + "' lacks its logic component");
  return *l;
}
