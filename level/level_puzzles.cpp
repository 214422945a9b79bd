// The puzzle message bus (broadcasts, registrations, reroute rules and initial states), the puzzle
// objects of the level files, and the script's puzzle keywords.
#include <map>
#include <stdexcept>
#include <string>

#include "core/enum_parse.h"
#include "core/gl.h"
#include "core/i_puzzle_element.h"
#include "core/placed_object_services.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/settings_text.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderer.h"
#include "level/level_build_logic.h"
#include "script/gis_interpreter.h"
#include "script/gis_keyword_args.h"
#include "script/values/gis_values.h"

namespace {

// Guards the arrays that are indexed directly by puzzle id, so call it before any such index. It
// returns the id unchanged, so it can sit inside the subscript. Ids 0 and 24 pass; -1 and 25
// throw, with the caller's label leading the message.
int CheckedPuzzleId(int puzzle_id, std::string_view where) {
  if (puzzle_id < 0 || puzzle_id >= LevelBuildLogic::NUM_PUZZLE_ELEMENTS)
    throw std::out_of_range(std::string(where) +
                            ": puzzle id outside 0 to 24. Culprit: " + std::to_string(puzzle_id));
  return puzzle_id;
}

// A local static is built on first use, so a set-up can be added at any point of start-up without
// depending on the order in which globals are initialised. The transparent comparator lets callers
// look a type up by string_view.
std::map<std::string, PuzzleSetUp, std::less<>>& PuzzleSetUps() {
  static std::map<std::string, PuzzleSetUp, std::less<>> table;
  return table;
}

// What a puzzle kind needs, how its spawn is decided and what follows its set-up.
enum class Needs { NOTHING, ID, ID_OR_GIS, GIS };
// Selects the test an object must pass before it is spawned. NONE spawns without one, QL evaluates
// the object's own 'ql' only if it was given, and the CODE values are translated to the SPAWN_RULE
// that _ShouldSpawn receives with the object code.
enum class Rule { NONE, CODE, CODE_AND_PERSISTENT, CODE_NEVER_PERSISTENT, QL };
struct PuzzleKind {
  Needs needs;
  const char* message;  // the error when the need is not met
  Rule rule;
  // True is necessary but not sufficient: the kind's set-up function must also return true, and
  // the object must carry an IPuzzleElement.
  bool bus;        // registered on the bus under its id
  // Looked up after the set-up has run, so an edge collider added there is found too; an object
  // without one is passed over.
  bool joins_owp;  // its edge collider joins the room's one-way colliders
};

// _HandlePuzzleObject consults this table before it spawns anything. A type that has a template
// but no row here is ignored without an error, so a new kind needs a row here as well as a set-up
// function added through AddPuzzleSetUp.
const std::map<std::string, PuzzleKind, std::less<>>& PuzzleKinds() {
  static const std::map<std::string, PuzzleKind, std::less<>> kinds{
      {"p_hitswitch",
       {Needs::ID_OR_GIS, "Hitswitch requires one value to be provided for 'puzzle_id' or 'GIS'", Rule::NONE,
        true, false}},
      {"p_solidwall",
       {Needs::ID, "Solidwall requires a value to be provided for 'puzzle_id'", Rule::NONE, true, true}},
      {"p_liftdoor",
       {Needs::ID, "LiftDoor requires a value to be provided for 'puzzle_id'", Rule::NONE, true, false}},
      {"p_conveyor",
       {Needs::ID, "Conveyor requires a value to be provided for 'puzzle_id'", Rule::NONE, true, false}},
      {"p_spawner",
       {Needs::ID, "Spawner requires a value to be provided for 'puzzle_id'", Rule::NONE, true, false}},
      {"p_trapshooter",
       {Needs::ID, "Trapshooter requires a 'puzzle_id' specification.", Rule::CODE, true, false}},
      {"p_weightswitch",
       {Needs::ID_OR_GIS, "WeightSwitch requires at least one value to be provided for 'puzzle_id' or 'GIS'",
        Rule::NONE, false, false}},
      {"p_tripwire",
       {Needs::ID_OR_GIS, "TripWire requires at least one value to be provided for 'puzzle_id' or 'GIS'",
        Rule::CODE, false, false}},
      {"p_triplaser",
       {Needs::ID_OR_GIS, "TripLaser requires at least one value to be provided for 'puzzle_id' or 'GIS'",
        Rule::CODE, false, false}},
      {"p_triplaserblock",
       {Needs::ID_OR_GIS,
        "TripLaserBlock requires at least one value to be provided for 'puzzle_id' or 'GIS'", Rule::CODE,
        false, false}},
      {"p_flag", {Needs::GIS, "FLAG requires a vale for 'GIS' commands", Rule::NONE, false, false}},
      {"p_fallingplatform", {Needs::NOTHING, "", Rule::CODE, false, true}},
      {"p_recycler", {Needs::NOTHING, "", Rule::NONE, false, false}},
      {"p_fruit", {Needs::NOTHING, "", Rule::CODE_NEVER_PERSISTENT, false, false}},
      {"p_tumbleweed", {Needs::NOTHING, "", Rule::CODE, false, false}},
      {"p_bird", {Needs::NOTHING, "", Rule::CODE_AND_PERSISTENT, false, false}},
      {"p_mouse", {Needs::NOTHING, "", Rule::CODE_AND_PERSISTENT, false, false}},
      {"p_scorp", {Needs::NOTHING, "", Rule::CODE_AND_PERSISTENT, false, false}},
      {"p_lizard", {Needs::NOTHING, "", Rule::CODE_AND_PERSISTENT, false, false}},
      {"p_puki", {Needs::NOTHING, "", Rule::QL, false, false}},
      {"p_perro", {Needs::NOTHING, "", Rule::QL, false, false}},
      {"p_dog", {Needs::NOTHING, "", Rule::QL, false, false}},
      {"p_camel", {Needs::NOTHING, "", Rule::QL, false, false}},
      {"p_cat", {Needs::NOTHING, "", Rule::NONE, false, false}},
      {"p_opening_menu", {Needs::NOTHING, "", Rule::NONE, false, false}},
      {"p_end_credits", {Needs::NOTHING, "", Rule::NONE, false, false}},
  };
  return kinds;
}

}  // namespace

// ---- the bus ----

void LevelBuildLogic::BroadcastPuzzleMsg(int puzzle_id, PUZZLE_MSG msg) {
  // Stored before delivery, so an element or script that looks up the last message while it is
  // being activated already sees the new one. The message is kept even if no element listens to
  // this id, because the reroute rules and 'puzzle_flip' work from this table.
  _last_puzzle_messages[CheckedPuzzleId(puzzle_id, "BroadcastPuzzleMsg")] = msg;
  // The count is read afresh: an element registered during delivery is reached in this pass.
  for (int i = 0; i < _puzzle_element_index; ++i)
    if (_puzzle_id_map[i] == puzzle_id && _puzzle_interfaces[i]) _puzzle_interfaces[i]->Activate(msg);
  // Rules are packed from slot 0 without gaps, so an empty first slot means the room has none, and
  // the first empty slot further on ends the list.
  if (_puzzle_reroute_instructions[0].empty()) return;
  for (const std::string& rule : _puzzle_reroute_instructions) {
    if (rule.empty()) break;
    // A rule reads "ids=messages==script". For "3,4=FLIP_ON,FLIP_OFF==S", pieces[0] is "3,4" and
    // pieces[1] is "FLIP_ON,FLIP_OFF". Only these two pieces are used, so further '=' signs inside
    // the script do no harm here.
    const std::vector<std::string> pieces = qm::SplitText(rule, '=');
    const std::vector<std::string> ids = qm::SplitText(pieces[0], ',');
    bool listed = false;
    for (const std::string& id : ids)
      if (gis::ParseInt(id) == puzzle_id) listed = true;
    // Only a rule that lists the id just sent can fire. Its other ids may have got their messages
    // long before; it fires again on each later broadcast to one of its ids for as long as the
    // whole condition holds.
    if (!listed) continue;
    const std::vector<std::string> names =
        pieces.size() > 1 ? qm::SplitText(pieces[1], ',') : std::vector<std::string>{};
    // Ids and messages are paired by position, so the lists must be equally long. This is checked
    // only once a broadcast touches the rule, so a malformed rule can stay unnoticed until then.
    if (names.size() != ids.size()) throw LevelDataError("Malformed reroute instruction found!");
    bool holds = true;
    for (size_t k = 0; k < ids.size() && holds; ++k) {
      const int id = CheckedPuzzleId(gis::ParseInt(ids[k]), "A reroute rule");
      // Compares the stored message of each listed id with the name at the same position. With the
      // rule "3,4=FLIP_ON,FLIP_OFF", a FLIP_ON to 3 fires it only if the last message of 4 is
      // FLIP_OFF, whether that came from a broadcast or from the initial state.
      holds = PUZZLE_MSG_names[static_cast<size_t>(_last_puzzle_messages[id])] == names[k];
    }
    if (!holds) continue;
    // The script lies between the first "==" and the next one, or the end of the rule. The npos
    // test matters: npos + 2 would wrap round to 1 and take most of the rule as script.
    const size_t at = rule.find("==");
    std::string script = at == std::string::npos ? std::string() : rule.substr(at + 2);
    // Without a second "==" find gives npos and substr keeps the whole text; "S==T" is cut to "S".
    script = script.substr(0, script.find("=="));
    if (QM2::services.gis_process_instructions) QM2::services.gis_process_instructions(script, {0, 0, 0});
  }
}

// Fills the next slot of two parallel arrays. The slot number is not the puzzle id: several
// elements may share an id, and each takes a slot of its own. The limit therefore counts elements,
// not distinct ids. The pointer is kept as it is, without taking ownership.
void LevelBuildLogic::_AddPuzzleElement(IPuzzleElement* element, int puzzle_id) {
  if (_puzzle_element_index >= NUM_PUZZLE_ELEMENTS)
    throw std::out_of_range("More than 25 puzzle elements registered in one room. Culprit: puzzle id " +
                            std::to_string(puzzle_id));
  _puzzle_interfaces[_puzzle_element_index] = element;
  _puzzle_id_map[_puzzle_element_index] = puzzle_id;
  ++_puzzle_element_index;
}

// emplace leaves an existing entry alone and reports it, so a second set-up for a type is an error
// and not a silent replacement. Add the set-up before a room with that type is read; until then
// _HandlePuzzleObject skips such objects.
void LevelBuildLogic::AddPuzzleSetUp(const std::string& type, PuzzleSetUp set_up) {
  if (!PuzzleSetUps().emplace(type, std::move(set_up)).second)
    throw std::logic_error("Puzzle set-up added twice: " + type);
}

bool LevelBuildLogic::HasPuzzleSetUp(std::string_view type) { return PuzzleSetUps().count(type) != 0; }

// ---- the room's rules and initial states ----

void LevelBuildLogic::_HandlePuzzleRerouter(eng::XmlReader& reader) {
  // The loop below stops at the first node with the properties name, so these two reads must
  // already have moved past the opening tag; otherwise the loop would end before it saw a rule.
  reader.Read();
  reader.Read();
  int index = 0;  // every rerouter writes from slot 0
  while (reader.Read()) {
    if (reader.Name() == _PROPERTIES) break;
    std::optional<std::string> value = reader.GetAttribute(_VALUE);
    // Nodes without a value, or with an empty one, take no slot. This keeps the rules free of
    // gaps, on which BroadcastPuzzleMsg relies when it stops at the first empty slot.
    if (!value || value->empty()) continue;
    if (index >= kRerouteRules)
      throw std::out_of_range("A 'puzzle_rerouter' holds more than 10 rules. Culprit: " + *value);
    _puzzle_reroute_instructions[index++] = *value;
  }
}

// Presets the last message of some ids from text such as "3,5=FLIP_ON,CHKSAVE-x": 3 gets FLIP_ON
// and 5 gets FLIP_ON or FLIP_OFF by the save flag "x". Nothing is broadcast, so no element is
// activated and no reroute rule runs; the values count from the next broadcast on.
void LevelBuildLogic::_HandlePuzzleInitialState(eng::XmlReader& reader) {
  const std::string type = reader.Attribute("type");
  const std::vector<std::string> halves = qm::SplitText(type, '=');
  const std::vector<std::string> ids = qm::SplitText(halves[0], ',');
  const std::vector<std::string> entries =
      halves.size() > 1 ? qm::SplitText(halves[1], ',') : std::vector<std::string>{};
  for (size_t i = 0; i < ids.size(); ++i) {
    const int id = CheckedPuzzleId(gis::ParseInt(ids[i]), "'puzzle_initial_state'");
    // Too few messages is an error, reached after the earlier ids have been stored. Surplus
    // messages are ignored, since the loop runs over the ids.
    if (i >= entries.size())
      throw std::out_of_range("'puzzle_initial_state' lists more ids than messages. Culprit: " + type);
    const std::string& entry = entries[i];
    static constexpr std::string_view kSave = "CHKSAVE-";
    // rfind with start position 0 can match only at the beginning, which makes this a prefix test.
    if (entry.rfind(kSave, 0) == 0) {
      // A missing save file counts as an unset flag and so gives FLIP_OFF.
      const bool set = QM2::save_file && QM2::save_file->GetBoolByName(entry.substr(kSave.size()));
      _last_puzzle_messages[id] = set ? PUZZLE_MSG::FLIP_ON : PUZZLE_MSG::FLIP_OFF;
    } else {
      _last_puzzle_messages[id] = qm::ParseEnumName<PUZZLE_MSG>(entry, PUZZLE_MSG_names);
    }
  }
}

// ---- puzzle objects ----

void LevelBuildLogic::_HandlePuzzleObject(eng::XmlReader& reader) {
  static constexpr std::string_view kKind = "puzzle";
  PuzzleObjectSettings p;
  // Must be read here: the outline branch below moves the reader off the object's own element,
  // after which this attribute could no longer be fetched.
  const std::optional<std::string> settings = reader.GetAttribute("type");
  eng::Vec3 position;
  // An object with a width is a rectangle with a size in tiles; one without is a shape whose
  // points are in a node below it.
  if (reader.GetAttribute("width")) {
    position = _GetTransformPosition(reader, 0.f);
    p.width = eng::ParseFloat(reader.Attribute("width")) / _TILE_LENGTH;
    p.height = eng::ParseFloat(reader.Attribute("height")) / _TILE_LENGTH;
  } else {
    // The level file's y grows downwards and the world's y upwards, so y is subtracted from the
    // origin while x is added. Two tile lengths down in the file is 2 units below MAP_ORIGIN_Y.
    position = {eng::ParseFloat(reader.Attribute("x")) / _TILE_LENGTH + MAP_ORIGIN_X,
                MAP_ORIGIN_Y - eng::ParseFloat(reader.Attribute("y")) / _TILE_LENGTH, 0.f};
    reader.Read();
    reader.Read();
    p.outline = reader.Attribute("points");
  }
  // Derived from the position, so it is made once both branches have set it. The spawn rules below
  // identify the object by this code.
  p.object_code = _CreateGenericObjectCode(kKind, position);
  std::string name;
  bool has_ql = false;
  for (const qm::Setting& s : qm::SplitSettings(settings.value_or(""))) {
    const std::string& k = s.key;
    if (k == "type")
      p.type = s.Value(kKind);
    else if (k == "puzzle_id")
      p.puzzle_id = s.Integer(kKind);
    else if (k == "profile")
      p.profile = s.Integer(kKind);
    else if (k == "initial_state")
      p.initial_state = s.Integer(kKind);
    else if (k == "instruction")
      p.instruction = s.Value(kKind);
    else if (k == "GIS") {
      // Takes the raw remainder of the setting, since a script has separators of its own, and
      // drops the spaces. Clearing first makes a repeated GIS setting replace the earlier one
      // instead of extending it.
      p.GIS.clear();
      for (char c : s.rest)
        if (c != ' ') p.GIS += c;
    } else if (k == "binding")
      p.binding = s.Value(kKind);
    else if (k == "spd")
      p.spd = s.Number(kKind);
    else if (k == "angle")
      p.angle = s.Number(kKind);
    else if (k == "dir")
      p.dir = qm::ParseEnumName<DIRECTION>(s.Value(kKind), DIRECTION_names);
    else if (k == "trigger_once")
      p.trigger_once = true;
    else if (k == "sort")
      p.sort = s.Value(kKind);
    else if (k == "use_all_bright" || k == "all_bright")
      p.all_bright = true;
    else if (k == "ql") {
      p.ql = s.Value(kKind);
      // Remembers that a 'ql' was present, whatever its text, because kinds with Rule::QL spawn
      // freely without one.
      has_ql = true;
    } else if (k == "exist_ql") {
      // A failed 'exist_ql' ends the whole method at once: the template is not loaded, and
      // settings written after it are not even checked for unknown names.
      if (!_QL(s.Value(kKind))) return;
    } else if (k == "name")
      name = s.Value(kKind);
    else
      throw LevelDataError("puzzle object " + p.type + " received an unrecognized attribute: " + k +
                           "\n If this is a GIS instruction, make sure you're not using semicolons!");
  }
  auto t = TEMPLATE_NAME_MAP.find(p.type);
  if (t == TEMPLATE_NAME_MAP.end())
    throw std::out_of_range("A puzzle object's 'type' has no template. Culprit: " + p.type);
  // Runs before the spawn decision, so the template is loaded even if this particular object stays
  // away.
  _LoadTemplate(t->second, _GetInitialPoolAmount(t->second));
  auto kind_it = PuzzleKinds().find(p.type);
  if (kind_it == PuzzleKinds().end()) return;  // a template of another family: nothing
  const PuzzleKind& kind = kind_it->second;
  const bool has_id = p.puzzle_id != -1, has_gis = !p.GIS.empty();
  // An id of -1 means none was given. A 'p_tripwire' with only a GIS passes, while a 'p_spawner'
  // with only a GIS throws the message from its row.
  const bool met = kind.needs == Needs::NOTHING || (kind.needs == Needs::ID && has_id) ||
                   (kind.needs == Needs::GIS && has_gis) ||
                   (kind.needs == Needs::ID_OR_GIS && (has_id || has_gis));
  if (!met) throw LevelDataError(kind.message);
  if (kind.rule == Rule::QL) {
    if (has_ql && !_QL(p.ql)) return;
  } else if (kind.rule != Rule::NONE) {
    const SPAWN_RULE rule = kind.rule == Rule::CODE                  ? SPAWN_RULE::CODE
                            : kind.rule == Rule::CODE_AND_PERSISTENT ? SPAWN_RULE::CODE_AND_PERSISTENT
                                                                     : SPAWN_RULE::CODE_NEVER_PERSISTENT;
    if (!_ShouldSpawn(rule, p.object_code, p.ql)) return;
  }
  // Looked up after the spawn rules, so an unbuilt kind is reported only for objects that would
  // really have appeared.
  auto set_up = PuzzleSetUps().find(p.type);
  if (set_up == PuzzleSetUps().end()) {
    _SkipUnbuiltKind("puzzle " + p.type, "objects");
    return;
  }
  eng::Object* o = eng::engine().pools().Spawn(t->second, position);
  // The set-up configures the pooled object from the settings and answers whether it wants to
  // listen on the bus. It has to run before the registrations below, which depend on its answer
  // and on the components it leaves.
  const bool register_on_bus = set_up->second(o, p);
  if (kind.bus && register_on_bus)
    if (IPuzzleElement* element = o->GetComponent<IPuzzleElement>()) _AddPuzzleElement(element, p.puzzle_id);
  if (kind.joins_owp)
    if (eng::EdgeCollider2D* edge = o->GetComponent<eng::EdgeCollider2D>()) one_way_colliders.push_back(edge);
  if (!name.empty()) _RegisterName(name, &o->transform());
}

// ---- the script's puzzle keywords ----

void LevelBuildLogic::RegisterPuzzleKeywords() {
  // The three keywords are added together, so testing for one is enough to make repeated calls do
  // nothing. The handlers capture no builder: the bus methods and tables they use are static and
  // not tied to one builder object.
  if (GisInterpreter::HasKeyword("puzzle")) return;
  GisInterpreter::AddKeyword("puzzle", [](const GisInterpreter::Call& c) {
    // Both start at values that mean "not given", so the check after the loop catches a missing
    // option. Options may come in any order, and a repeated one overrides the earlier.
    int id = -1;
    PUZZLE_MSG msg = PUZZLE_MSG::NONE;
    for (size_t i = 1; i < c.args.size(); ++i) {
      const gis::NamedOption o = gis::ReadNamedOption(c.args[i]);
      if (o.key == "id")
        id = gis::ParseInt(o.value);
      else if (o.key == "msg")
        msg = qm::ParseEnumName<PUZZLE_MSG>(o.value, PUZZLE_MSG_names);
      else
        throw std::runtime_error("Malformed specification of a 'puzzle' GIS command");
    }
    // An explicit NONE is refused just like a missing message. An id outside the range, such as
    // 30, gets past this test and is stopped by BroadcastPuzzleMsg.
    if (id == -1 || msg == PUZZLE_MSG::NONE)
      throw std::runtime_error("GIS cmd must have valid 'id' and 'msg' arguments supplied");
    BroadcastPuzzleMsg(id, msg);
    return true;
  });
  GisInterpreter::AddKeyword("puzzle_flip", [](const GisInterpreter::Call& c) {
    if (c.args.size() < 2) throw std::out_of_range("GIS 'puzzle_flip' needs a puzzle id");
    // Checked here already because the id indexes the message table before the broadcast makes its
    // own check.
    const int id = CheckedPuzzleId(eng::ParseInt(c.args[1]), "GIS 'puzzle_flip'");
    // Only FLIP_OFF turns into FLIP_ON. Any other last message, NONE included, gives FLIP_OFF, so
    // two flips in a row end on FLIP_ON.
    BroadcastPuzzleMsg(
        id, _last_puzzle_messages[id] == PUZZLE_MSG::FLIP_OFF ? PUZZLE_MSG::FLIP_ON : PUZZLE_MSG::FLIP_OFF);
    return true;
  });
  // Every named "plate<id>" turns dark while its id was last flipped off, lit otherwise.
  GisInterpreter::AddKeyword("puzzle_color_plates", [](const GisInterpreter::Call&) {
    const eng::Color lit = GL::C_HexToColor("05ACF8", 255), dark = GL::C_HexToColor("243055", 255);
    for (const auto& [name, t] :
         gis::Service(QM2::director, "puzzle_color_plates", "the director").name_transform_map) {
      if (!name.starts_with("plate")) continue;
      // Skips the five letters of "plate", so "plate12" gives 12. Any other registered name that
      // begins with "plate" is treated the same way and therefore needs a valid id after it.
      const int id =
          CheckedPuzzleId(eng::ParseInt(std::string_view(name).substr(5)), "GIS 'puzzle_color_plates'");
      // A null transform ends in the same error as an object without a sprite.
      auto* sprite = t ? t->object()->GetComponent<eng::SpriteRenderer>() : nullptr;
      if (!sprite)
        throw std::runtime_error("GIS 'puzzle_color_plates': the plate '" + name + "' has no sprite.");
      const eng::Color goal = _last_puzzle_messages[id] == PUZZLE_MSG::FLIP_OFF ? dark : lit;
      // Fades from the colour the sprite has now, so a call in the middle of a fade carries on
      // without a jump. Without the juice engine the plates keep their colour.
      if (QM2::juicer)
        QM2::juicer->J_ColorLerp(sprite, false, sprite->color(), goal, 0.25f, 0, eng::Ease::Linear, {}, false,
                                 0);
    }
    return true;
  });
}
