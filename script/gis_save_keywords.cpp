// Save-model, money, variable and developer keywords: each parses its arguments and calls one
// operation of the save model (or the director for SET_DIFFICULTY).
#include "script/gis_save_keywords.h"

#include <stdexcept>
#include <string>

#include "core/enum_parse.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "script/director_logic.h"
#include "script/values/gis_values.h"

namespace gis_keywords {
namespace {

using Call = GisInterpreter::Call;
using gis::Arg;

// Word 0 is the keyword, so the error names the command that needed the save model. The pointer is
// tested at each call, which lets the rows be built before the save model exists.
SaveFile& Save(const Call& c) {
  if (!QM2::save_file) throw std::logic_error("GIS '" + c.args[0] + "' needs the save model");
  return *QM2::save_file;
}
// The same check for the rows that work on the director: the VAR_ keywords, whose variables live
// there, and SET_DIFFICULTY.
DirectorLogic& Director(const Call& c) {
  if (!QM2::director) throw std::logic_error("GIS '" + c.args[0] + "' needs the director");
  return *QM2::director;
}

// Lets the four VAR_ keywords share MultiVarOp, so lookup and parsing are the same for each and
// only the last step differs.
enum class VarOp { SET, ADD, MINUS, SET_RAND };

// QM2._GIS_MultiVar_Op: a name not in the map is entered with 0 before the amount is read.
void MultiVarOp(const Call& c, VarOp op) {
  // try_emplace leaves an existing value alone. For a new name, VAR_ADD with 5 gives 0 + 5 = 5,
  // and VAR_MINUS with 2 then gives 3. The reference points into the map, so nothing may erase
  // this entry before the switch is done.
  int& var = Director(c).var_int_map.try_emplace(Arg(c.args, 1), 0).first->second;
  const int amount = eng::ParseInt(Arg(c.args, 2));
  switch (op) {
    case VarOp::SET:
      var = amount;
      break;
    case VarOp::ADD:
      var += amount;
      break;
    case VarOp::MINUS:
      var -= amount;
      break;
    case VarOp::SET_RAND:
      // The amount is the upper bound passed to Range and the lower one is fixed at 0; the
      // variable's previous value plays no part.
      var = eng::engine().random().Range(0, amount);
      break;
  }
}

// All checks come before MarkBool, so a missing or misspelt value throws and leaves the boolean as
// it was. The id is translated first, so that step runs even when the value is absent.
void MarkSi(const Call& c) {
  SaveFile& save = Save(c);
  const int index = save.TranslateSaveIndex(Arg(c.args, 1));
  if (c.args.size() < 3) throw std::invalid_argument(kMarkSiArgs);
  const std::string& value = c.args[2];
  if (value != "true" && value != "false") throw std::invalid_argument(kMarkSiBool);
  save.MarkBool(index, value == "true");
}

void FlipSi(const Call& c) {
  SaveFile& save = Save(c);
  const std::string& id = Arg(c.args, 1);
  // The present state is read through the expression evaluator: the id "door" becomes
  // "SI_TRUE,door". The write needs the numeric index instead, so the same id is also translated,
  // and both must refer to the same boolean.
  const bool was = save.QL_EvaluateExpression("SI_TRUE," + id);
  save.MarkBool(save.TranslateSaveIndex(id), !was);
}

}  // namespace

// Builds the table of keywords and handlers and registers nothing itself; the caller has to add
// the rows to the interpreter. No row touches the save model until its handler runs.
std::vector<std::pair<std::string, GisInterpreter::Handler>> SaveModelRows() {
  using Row = std::pair<std::string, GisInterpreter::Handler>;
  // Every row goes on with the next instruction.
  auto row = [](const char* keyword, void (*f)(const Call&)) {
    // Wraps a void function as a handler that returns true. The function pointer is captured by
    // value, so it outlives this call. A lambda converts to such a pointer only if it captures
    // nothing, so rows must get all they need from the Call.
    return Row(keyword, [f](const Call& c) {
      f(c);
      return true;
    });
  };
  // Some rows are second names for one operation: POC_WRITE and FILE_MARK_POC both call POC_Write,
  // so scripts may use either.
  return {
      // save booleans, integers and location
      row("FILE_MARK_SI", MarkSi),
      row("FILE_FLIP_SI", FlipSi),
      row("FILE_INTEGER_ADD",
          [](const Call& c) {
            // The first argument is the integer's number, not a name, and the second is added to
            // it, so a negative amount subtracts.
            Save(c).AddToInt(eng::ParseInt(Arg(c.args, 1)), eng::ParseInt(Arg(c.args, 2)));
          }),
      row("SET_LOC", [](const Call& c) { Save(c).SetLocFlag(Arg(c.args, 1)); }),
      // object codes
      row("FILE_MARK_OC",
          [](const Call& c) {
            // The script supplies only the object code; the other two arguments are fixed, with
            // the origin as the position.
            Save(c).OC_WriteAndDoGisCmd(Arg(c.args, 1), "", {0, 0, 0});
          }),
      row("FILE_ERASE_OC", [](const Call& c) { Save(c).OC_Erase(Arg(c.args, 1)); }),
      row("POC_WRITE", [](const Call& c) { Save(c).POC_Write(Arg(c.args, 1)); }),
      row("FILE_MARK_POC", [](const Call& c) { Save(c).POC_Write(Arg(c.args, 1)); }),
      row("FILE_ERASE_POC", [](const Call& c) { Save(c).POC_Erase(Arg(c.args, 1)); }),
      row("XOC_WRITE", [](const Call& c) { Save(c).XOC_Write(Arg(c.args, 1)); }),
      row("clear", [](const Call& c) { Save(c).ClearObjectCodes(false); }),
      // inventory, money and slots
      row("ITEM_remove",
          [](const Call& c) {
            Save(c).RemoveItemToolOrStatusIdFromInventory(gis::ParseInt(Arg(c.args, 1)),
                                                          gis::ParseInt(Arg(c.args, 2)));
          }),
      row("SELL_equipped_item", [](const Call& c) { Save(c).SellToolEquippedItem(); }),
      row("money_adjust",
          [](const Call& c) {
            // The currency is given by its name in PickupLogic_PICKUP_CLASS_names, and the amount
            // takes the same route as a pickup's effect.
            const auto currency =
                qm::ParseEnumName<PickupLogic_PICKUP_CLASS>(Arg(c.args, 1), PickupLogic_PICKUP_CLASS_names);
            Save(c).ApplyPickupEffect(currency, eng::ParseInt(Arg(c.args, 2)));
          }),
      row("demo_money_set",
          [](const Call& c) { Save(c).DEBUG_MoneySetDirect(eng::ParseInt(Arg(c.args, 1))); }),
      row("moonstones_expend",
          [](const Call& c) {
            // The script writes the cost as a positive number and the sign is turned here:
            // "moonstones_expend 3" adds -3 to MOONSTONES_CURR.
            Save(c).AddToInt(static_cast<int>(SaveFile::SAVE_ENUMS::MOONSTONES_CURR),
                             -eng::ParseInt(Arg(c.args, 1)));
          }),
      row("SLOTS_MAX_INCREASE", [](const Call& c) { ++Save(c).SLOTS_MAX; }),
      // script variables
      row("VAR_SET", [](const Call& c) { MultiVarOp(c, VarOp::SET); }),
      row("VAR_ADD", [](const Call& c) { MultiVarOp(c, VarOp::ADD); }),
      row("VAR_MINUS", [](const Call& c) { MultiVarOp(c, VarOp::MINUS); }),
      row("VAR_SET_RAND", [](const Call& c) { MultiVarOp(c, VarOp::SET_RAND); }),
      // saving, progress and developer keywords
      row("SAVE", [](const Call& c) { Save(c).SaveGame(); }),
      row("END_GAME_SAVE", [](const Call& c) { Save(c).EndGameSave(); }),
      row("RELOAD_LAST_SAVE", [](const Call& c) { Save(c).ReloadLastSave(); }),
      row("speed_run_badge", [](const Call& c) { Save(c).GetSpeedRunBadge(); }),
      row("get_badges", [](const Call& c) { Save(c).DebugGetAllBadges(); }),
      row("DEBUG_CALC_COMPLETION", [](const Call& c) { Save(c).CalculateTotalCompletion(); }),
      row("MARK_ALL_SAVE", [](const Call& c) { Save(c).DebugRetrieveBoolArray().fill(true); }),
      row("CLEAR_ALL_SAVE",
          [](const Call& c) {
            SaveFile& save = Save(c);
            // Passes true where the keyword "clear" passes false. The object codes and the boolean
            // array are separate stores, so wiping both takes the two steps.
            save.ClearObjectCodes(true);
            save.DebugRetrieveBoolArray().fill(false);
          }),
      row("DEBUG_MARK_TIME", [](const Call&) { QM2::DEBUG_TIME_MARKER = eng::time().time; }),
      row("QUIT_TO_TITLE_SCREEN", [](const Call& c) { Save(c).DEBUG_QuitToTitleScreen(); }),
      row("RETURN_TO_TUTORIAL_AREA", [](const Call& c) { Save(c).DEBUG_ReturnToTutorialArea(); }),
      row("SET_DIFFICULTY",
          [](const Call& c) { Director(c).IntroSetDifficultyLevel(eng::ParseInt(Arg(c.args, 1))); }),
  };
}

}  // namespace gis_keywords
