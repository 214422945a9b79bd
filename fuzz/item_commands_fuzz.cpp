// An item's commands cell and its description, as the item sheet holds them ("commands" and the
// description on the first and second line of the input; the first byte picks item, tool or status):
// the description's format, the effects bar, the sub-command list, the tool actions of both buttons,
// the ADDED_GIS script run when the thing is added (and the thing taken away again), and the cooking
// set-up, in the main scene.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/db.h"
#include "core/save_file.h"
#include "fuzz/support/scene_stage.h"
#include "town/cooking_interface_logic.h"
#include "ui/item_grid_logic.h"
#include "ui/sub_commands_logic.h"
#include "ui/thing_wheel_logic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qmfuzz::SceneStage& stage = qmfuzz::SceneStage::Get();
  stage.Reset();
  if (size < 1 || DB::ITEM_DEFS.size() < 2 || !QM2::save_file) return 0;
  // The last row of the item table stands for the fuzzed thing; it is put back afterwards.
  const int id = static_cast<int>(DB::ITEM_DEFS.size()) - 1;
  const ItemGridLogic_ItemOrToolDef original = DB::ITEM_DEFS[static_cast<size_t>(id)];
  ItemGridLogic_ItemOrToolDef& def = DB::ITEM_DEFS[static_cast<size_t>(id)];
  def.item_name = "FUZZ_THING";
  def.classification = static_cast<ItemGridLogic_ITEM_CLASS>(data[0] % 3);
  def.hold_limit = 1 + data[0] / 3 % 9;
  const std::string_view input = qmfuzz::Text(data + 1, size - 1);
  const size_t line = input.find('\n');
  def.commands = std::string(input.substr(0, line));
  def.flavor_text = line == std::string_view::npos ? std::string() : std::string(input.substr(line + 1));

  SaveFile& save = *QM2::save_file;
  const int tool_id = save.tool_hud_ID;
  qmfuzz::Guarded([&] { ThingWheelLogic::TIDAL_ApplyFormatsToText(*def.flavor_text, *def.commands); });
  if (QM2::item_grid)
    qmfuzz::Guarded([&] { QM2::item_grid->_SetItemEffectsBar(def.commands, 1, def.hold_limit); });
  if (QM2::sub_commands) qmfuzz::Guarded([&] { QM2::sub_commands->TIDAL_BuildSubCommandsList(def, 0); });
  save.tool_hud_ID = id;
  if (QM2::thing_wheel)
    for (bool y_button : {true, false}) {
      qmfuzz::Guarded([&] { QM2::thing_wheel->TIDAL_ParseAndPerformCommand(y_button); });
      qmfuzz::SceneStage::Steps(2);
    }
  static CookingInterfaceLogic* const cooking = [] {
    const std::vector<CookingInterfaceLogic*> found = eng::engine().FindObjectsOfType<CookingInterfaceLogic>(true);
    return found.empty() ? nullptr : found.front();
  }();
  if (cooking) {
    qmfuzz::Guarded([&] { cooking->InitiateCookingMinigame(data[0] & 1); });
    cooking->ForceQuit();
  }
  qmfuzz::Guarded([&] { save.AddItemToolOrStatusIdToInventory(id, 1, false); });
  qmfuzz::SceneStage::Steps(2);
  qmfuzz::Guarded([&] { save.RemoveItemToolOrStatusIdFromInventory(id, 1); });
  save.tool_hud_ID = tool_id;
  DB::ITEM_DEFS[static_cast<size_t>(id)] = original;
  return 0;
}
