// The script's item gains ITEM_add and ITEM_fill: the item goes into the inventory with its sound
// and notice, and the tool display follows.
#include <stdexcept>
#include <string>

#include "core/db.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/sound_generator.h"
#include "engine/core/numtext.h"
#include "physics_combat/item_generator.h"
#include "script/gis_interpreter.h"
#include "script/values/gis_values.h"
#include "ui/display_messages_logic.h"
#include "ui/thing_wheel_logic.h"
#include "ui/ui_content.h"

namespace {

const std::string& Translation(const std::string& key) {
  auto it = DB::TRANSLATE_map.find(key);
  if (it == DB::TRANSLATE_map.end())
    throw std::out_of_range("The given key '" + key + "' was not present in the dictionary.");
  return it->second;
}

// Adds `count` of item `item_id` and announces it ("MUTE" items silently).
void GainItem(int item_id, int count) {
  const ItemGridLogic_ItemOrToolDef& def = ItemGenerator::ItemDefAt(item_id);
  if (!QM2::save_file) throw std::logic_error("GIS item gain needs the save model");
  const bool muted = def.CommandsContain("MUTE");
  QM2::save_file->AddItemToolOrStatusIdToInventory(item_id, count, false);
  if (!muted && QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(133, 1.f, 1.f, 2);
  const std::string name = def.item_name.value_or("");
  std::string notice;
  if (count > 1)
    notice = eng::Format(Translation("ITEM_RECEIVE_MULTIPLE"), count, name);
  else
    notice =
        eng::Format(Translation("ITEM_RECEIVE"), (def.CommandsContain("FREE") ? "<sprite=30>" : "") + name);
  if (!muted && QM2::display_messages)
    QM2::display_messages->DisplayMessage(notice, DisplayMessagesLogic::MSG_TYPE::SMALL_ITEM_GET);
  if (def.classification == ItemGridLogic_ITEM_CLASS::ITEM && QM2::thing_wheel) {
    QM2::thing_wheel->UpdateToolHudGraphics(false, false, false);
    QM2::thing_wheel->UpdateWheelGraphics();
  }
}

}  // namespace

namespace ui {

void RegisterInventoryKeywords() {
  if (GisInterpreter::HasKeyword("ITEM_add")) return;
  GisInterpreter::AddKeyword("ITEM_add", [](const GisInterpreter::Call& c) {
    GainItem(gis::ParseInt(gis::Arg(c.args, 1)), gis::ParseInt(gis::Arg(c.args, 2)));
    return true;
  });
  // As many as fit, at most 99; a second argument is not read.
  GisInterpreter::AddKeyword("ITEM_fill", [](const GisInterpreter::Call& c) {
    const int item_id = gis::ParseInt(gis::Arg(c.args, 1));
    ItemGenerator::ItemDefAt(item_id);
    if (!QM2::save_file) throw std::logic_error("GIS 'ITEM_fill' needs the save model");
    GainItem(item_id, QM2::save_file->HowMuchCanBeAdded(item_id, 99));
    return true;
  });
}

}  // namespace ui
