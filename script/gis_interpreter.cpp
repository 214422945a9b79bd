// The script run: cutting a GIS text into instructions and arguments, the keyword table with its
// control keywords, and the sound, particle and camera-shake handlers.
#include "script/gis_interpreter.h"

#include <stdexcept>
#include <unordered_map>

#include "core/direction.h"
#include "core/enum_parse.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "port/debug_texter.h"
#include "script/gis_family_keywords.h"
#include "script/gis_save_keywords.h"
#include "script/values/gis_values.h"

namespace {

using Table = std::unordered_map<std::string, GisInterpreter::Handler>;

// Runs a GIS text from left to right: it cuts the text up, looks up each instruction's first word
// in one keyword table and lets the handler's answer decide whether the next instruction runs. The
// table is built on first use and can grow through AddKeyword. Control keywords steer by ending
// the run, starting another one or handing the remaining text to the juice service. The sound,
// particle and shake handlers first read their options, then call their service if there is one.
// Errors are exceptions that leave the run at once, so earlier instructions have already taken
// effect.
std::vector<std::string> Split(std::string_view text, char sep) {
  std::vector<std::string> out;
  for (std::string_view piece : gis::SplitChar(text, sep)) out.emplace_back(piece);
  return out;
}

using gis::Arg;
using gis::ReadNamedOption;

// Answering false ends the run, so in "NOTHING|common_sfx,7" the sound is not played.
bool Nothing(const GisInterpreter::Call&) { return false; }

// The QL condition of a control keyword: the instruction from `from` on.
bool ConditionHolds(const GisInterpreter::Call& call, size_t from) {
  // A start equal to the length is allowed and gives an empty condition; one past it throws, as
  // with a bare "ABORT_IF", where 9 is beyond the 8 characters.
  if (from > call.instruction.size()) throw std::out_of_range("Index was outside the bounds of the array.");
  if (!QM2::save_file)
    throw std::logic_error("GIS condition needs the save model: " + std::string(call.instruction));
  return QM2::save_file->QL_EvaluateExpression(call.instruction.substr(from));
}

// The offsets 9 and 12 skip the keyword and its comma. The two are opposites: a true condition
// ends the run here, and lets it go on in CONTINUE_IF.
bool AbortIf(const GisInterpreter::Call& call) { return !ConditionHolds(call, 9); }
bool ContinueIf(const GisInterpreter::Call& call) { return ConditionHolds(call, 12); }

// The pack digit is the twelfth character, the condition from the fourteenth on.
bool GpIfSucc(const GisInterpreter::Call& call) {
  if (call.instruction.size() < 12) throw std::out_of_range("Index was outside the bounds of the array.");
  const char digit = call.instruction[11];
  // A false condition goes on with the rest of the text. A true one runs the pack in its place:
  // "GP_IF_SUCC,3,X|NOTHING" starts "GIS_PAK,3" and ends this run.
  if (!ConditionHolds(call, 13)) return true;
  GisInterpreter::GIS_ProcessInstructions(std::string("GIS_PAK,") + digit, {0, 0, 0});
  return false;
}

// Hands the remaining instructions over as one text and ends this run, so they are not also run
// now. "DELAY,0.5|common_sfx,7|NOTHING" queues "common_sfx,7|NOTHING" with 0.5 s; the spawn
// position is not passed on.
bool Delay(const GisInterpreter::Call& call) {
  const float seconds = gis::ParseFloat(Arg(call.args, 1));
  std::string tail;
  for (size_t i = 0; i < call.rest.size(); ++i) {
    if (i) tail += '|';
    tail += call.rest[i];
  }
  if (!QM2::juicer) throw std::logic_error("GIS 'DELAY' needs the juice service to hold: " + tail);
  QM2::juicer->J_QueueUp_GIS_Commands(seconds, tail);
  return false;
}

// A keyword whose handler always goes on with the next instruction.
template <class F>
GisInterpreter::Handler GoesOn(F f) {
  return [f](const GisInterpreter::Call& c) {
    f(c);
    return true;
  };
}

Table& Rows() {
  static Table table = [] {
    Table t{
        {"NOTHING", Nothing},
        {"ABORT_IF", AbortIf},
        {"CONTINUE_IF", ContinueIf},
        {"GP_IF_SUCC", GpIfSucc},
        {"DELAY", Delay},
        {"common_sfx", GoesOn([](const GisInterpreter::Call& c) {
           GisInterpreter::_GIS_HandleSfx(c.args, true, {0, 0, 0}, false);
         })},
        {"uncommon_sfx", GoesOn([](const GisInterpreter::Call& c) {
           GisInterpreter::_GIS_HandleSfx(c.args, false, {0, 0, 0}, false);
         })},
        {"cpart", GoesOn([](const GisInterpreter::Call& c) {
           GisInterpreter::_GIS_HandleCustomParticles(c.args, {0, 0, 0}, std::nullopt);
         })},
        {"c_part", GoesOn([](const GisInterpreter::Call& c) {
           GisInterpreter::_GIS_HandleCustomParticles(c.args, {0, 0, 0}, std::nullopt);
         })},
        {"action_shake",
         GoesOn([](const GisInterpreter::Call& c) { GisInterpreter::_GIS_HandleActionShake(c.args); })},
    };
    for (auto& [keyword, handler] : gis_keywords::SaveModelRows())
      if (!t.emplace(keyword, std::move(handler)).second)
        throw std::logic_error("GIS keyword added twice: " + keyword);
    return t;
  }();
  return table;
}

}  // namespace

void GisInterpreter::GIS_ProcessInstructions(const std::string& instructions, eng::Vec3 spawn_position) {
  if (instructions.empty()) return;
  // Runs started from inside a run (a puzzle rule broadcasting to its own ids, packs running one
  // another) are counted; past the bound the innermost run fails instead of overflowing the stack.
  static int depth = 0;
  // The test comes before the count goes up, so a refused run leaves depth alone. The outermost
  // run sees 0; the 33rd in a chain sees 32 and throws.
  if (depth >= kMaxNesting) throw std::runtime_error(kTooDeep + instructions);
  // The destructor lowers the count on a throw as well; otherwise failed runs would use up the
  // limit for good.
  struct Nested {
    Nested() { ++depth; }
    ~Nested() { --depth; }
  } nested;
  std::string text;
  text.reserve(instructions.size());
  for (char c : instructions)
    if (c != ' ') text += c;
  const std::vector<std::string> list = Split(text, '|');
  const Table& table = Rows();
  for (size_t i = 0; i < list.size(); ++i) {
    const std::vector<std::string> args = Split(list[i], ',');
    auto it = table.find(args[0]);
    if (it == table.end()) {
      DebugTexter::Inform(kUnimplemented + list[i], "ffffff", false, false, -1.f, 0);
      throw std::runtime_error(kInvalidCmd + args[0]);
    }
    // The call holds references and views into args, list and text, which live no longer than this
    // run. A handler that defers work must copy what it needs, as Delay does.
    const Call call{args, spawn_position, std::span<const std::string>(list).subspan(i + 1), text, list[i]};
    // False ends only this text; a run that started it goes on by its own handler's answer.
    if (!it->second(call)) return;
  }
}

void GisInterpreter::GIS_Execute_GisPuzzleMap(const std::string& gis_puzzle_map_string,
                                              PUZZLE_MSG puzzle_msg) {
  // Names are compared before spaces are removed, so "A :x" does not match a message named A. For
  // A, the map "A:x|y@B:z@A:w" runs "x|y" and then "w" as two runs, so a handler's false in the
  // first does not hold back the second.
  if (gis_puzzle_map_string.empty()) return;
  const std::string_view name = PUZZLE_MSG_names[static_cast<size_t>(puzzle_msg)];
  for (std::string_view entry : gis::SplitChar(gis_puzzle_map_string, '@')) {
    const size_t colon = entry.find(':');
    if (colon == std::string_view::npos || entry.substr(0, colon) != name) continue;
    std::string_view instructions = entry.substr(colon + 1);
    instructions = instructions.substr(0, instructions.find(':'));
    GIS_ProcessInstructions(std::string(instructions), {0, 0, 0});
  }
}

// The keywords of these three families are invalid commands until this has run; the rows built in
// Rows() are there without it.
void GisInterpreter::Install() {
  QM2::services.gis_process_instructions = &GisInterpreter::GIS_ProcessInstructions;
  gis::RegisterObjectKeywords();
  gis::RegisterStageKeywords();
  gis::RegisterEffectKeywords();
}

void GisInterpreter::AddKeyword(const std::string& keyword, Handler handler) {
  if (!Rows().emplace(keyword, std::move(handler)).second)
    throw std::logic_error("GIS keyword added twice: " + keyword);
}

void GisInterpreter::AddKeywordGoingOn(const std::string& keyword,
                                       std::function<void(const Call& call)> action) {
  AddKeyword(keyword, [action = std::move(action)](const Call& c) {
    action(c);
    return true;
  });
}

bool GisInterpreter::HasKeyword(std::string_view keyword) { return Rows().count(std::string(keyword)) != 0; }

std::vector<std::string> GisInterpreter::Keywords() {
  std::vector<std::string> out;
  out.reserve(Rows().size());
  for (const auto& row : Rows()) out.push_back(row.first);
  return out;
}

eng::Object& GisInterpreter::SpawnAtRuntime(LevelBuildLogic_RUNTIME_OBJ kind, eng::Vec3 position,
                                            const std::string& keyword) {
  eng::Object* o = QM2::services.level_builder
                       ? QM2::services.level_builder->CreateObjectAtRuntime(kind, position, DIRECTION::NONE)
                       : nullptr;
  if (!o)
    throw std::logic_error("GIS '" + keyword + "' could not spawn its object: no level builder gives " +
                           std::string(LevelBuildLogic_RUNTIME_OBJ_names[static_cast<size_t>(kind)]));
  return *o;
}

// With args {"K", "a", "7"} and prefix "GIS_PAK,", index 2 gives "GIS_PAK,7" and index 3 gives an
// empty text, which a run ignores.
std::string GisInterpreter::PackScript(std::span<const std::string> args, size_t index, const char* prefix) {
  return index < args.size() ? prefix + args[index] : std::string();
}

void GisInterpreter::_GIS_HandleSfx(std::span<const std::string> args, bool is_common, eng::Vec3 position,
                                    bool is_global) {
  const std::string& what = Arg(args, 1);
  // Only a common sound is chosen by number, so an uncommon name is not parsed and its -1 goes
  // unused.
  const int slot = is_common ? gis::ParseInt(what) : -1;
  float vol = 1, pan = 0, pitch = 1;
  for (size_t i = 2; i < args.size(); ++i) {
    // A pos option replaces the position passed in, and a repeated key keeps its last value.
    gis::NamedOption o = ReadNamedOption(args[i]);
    if (o.key == "pos")
      position = gis::ParseVec(o.value);
    else if (o.key == "vol")
      vol = gis::ParseFloat(o.value);
    else if (o.key == "pan")
      pan = gis::ParseFloat(o.value);
    else if (o.key == "pitch")
      pitch = gis::ParseFloat(o.value);
    else
      throw std::runtime_error(kBadSfx);
  }
  // Checked after the options, so a bad option throws even when there is no sound service.
  SoundGenerator* sg = QM2::sound_g;
  if (!sg) return;
  if (is_common) {
    // slot 150 and the global form ignore the options
    if (slot == 150 || is_global)
      sg->PlayGlobalCommonSfx(slot, 1, 1, 2);
    else
      sg->PlayCommonSfx(slot, position, vol, pan, pitch, 0);
  } else if (is_global) {
    // The global form takes no position or pan, so those options have no effect here; vol and
    // pitch do.
    sg->PlayGlobalUncommonSfx(what, vol, pitch, 2);
  } else {
    sg->PlayUncommonSfx(what, position, vol, pan, pitch, 0);
  }
}

void GisInterpreter::_GIS_HandleCustomParticles(std::span<const std::string> args, eng::Vec3 position,
                                                const std::optional<std::string>& color) {
  const auto kind = qm::ParseEnumName<ParticleGenerator_C_PART>(Arg(args, 1), ParticleGenerator_C_PART_names);
  int intensity = 0;
  eng::Vec2 deviation{0, 0};
  DIRECTION dir = DIRECTION::UP;
  std::optional<std::string> colour = color;
  for (size_t i = 2; i < args.size(); ++i) {
    gis::NamedOption o = ReadNamedOption(args[i]);
    if (o.key == "pos")
      position = gis::ParseVec(o.value);
    else if (o.key == "intensity")
      intensity = gis::ParseInt(o.value);
    else if (o.key == "deviation") {
      eng::Vec3 d = gis::ParseVec(o.value);
      deviation = {d.x, d.y};
    } else if (o.key == "dir")
      dir = qm::ParseEnumName<DIRECTION>(o.value, DIRECTION_names);
    else if (o.key == "color")
      colour = std::string(o.value);
    else
      throw std::runtime_error(kBadCpart);
  }
  if (QM2::services.particles)
    QM2::services.particles->GenerateCustomParticles(kind, position, intensity, deviation, dir, colour,
                                                     false);
}

void GisInterpreter::_GIS_HandleActionShake(std::span<const std::string> args) {
  float duration = 0.25f, intensity = 0.0625f;
  int interval = 2, axis = 0;
  // Word 0 is skipped unread, so direct callers must put some word there before the options.
  for (size_t i = 1; i < args.size(); ++i) {
    gis::NamedOption o = ReadNamedOption(args[i]);
    if (o.key == "duration")
      duration = gis::ParseFloat(o.value);
    else if (o.key == "intensity")
      intensity = gis::ParseFloat(o.value);
    else if (o.key == "shake_interval")
      interval = gis::ParseInt(o.value);
    else if (o.key == "xy_x_y")
      axis = gis::ParseInt(o.value);
    else
      throw std::runtime_error(kBadShake);
  }
  if (QM2::camera_control) QM2::camera_control->ActionShake(duration, intensity, interval, axis, false);
}
