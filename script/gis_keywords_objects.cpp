// Keywords that reach named objects and the player: events, moving, re-layering and recycling named
// objects, the player's fixed commands, palettes and upgrades.
#include <stdexcept>

#include "core/enum_parse.h"
#include "core/gl.h"
#include "core/i_message_interface.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/pool.h"
#include "script/gis_family_keywords.h"
#include "script/gis_interpreter.h"
#include "script/gis_keyword_args.h"
#include "script/values/gis_values.h"

namespace {

using Call = GisInterpreter::Call;

// The player is fetched anew at each command and not when the keywords are registered, so
// registration may run before QM2::vizu_script is set.
IVizuScript& Vizu(std::string_view keyword) { return gis::Service(QM2::vizu_script, keyword, "the player"); }

// A keyword that sends the player one fixed command.
void AddVizuCommand(const char* keyword, VIZU_CMD cmd) {
  // The lambda keeps the keyword pointer, not a copy of the text, so the characters must live as
  // long as the registered handler. The callers below pass string literals, which last for the
  // whole program; a temporary string's c_str() would dangle.
  GisInterpreter::AddKeyword(keyword, [keyword, cmd](const Call&) {
    Vizu(keyword).SendVizuCommand(cmd, 0);
    return true;
  });
}

// A null object and an object without the interface end in the same error, so callers need not
// test for null first. The name serves only the error text.
IMessageInterface& MessageInterfaceOf(eng::Object* o, std::string_view name) {
  auto* mi = o ? o->GetComponent<IMessageInterface>() : nullptr;
  if (!mi)
    throw std::runtime_error("GIS 'send_message': the object '" + std::string(name) + "' takes no messages.");
  return *mi;
}

// The target picks one of three routes: "vizu" sends the player a command by enum name, "vizu_i"
// sends the player object a string event, and any other word is looked up as an object. If that
// lookup finds nothing, the command ends quietly and the payload is not read.
bool SendMessage(const Call& c) {
  const std::string& target = gis::Arg(c.args, 1);
  if (target == "vizu") {
    const auto cmd = qm::ParseEnumName<VIZU_CMD>(gis::Arg(c.args, 2), VIZU_CMD_names);
    // The level is optional and is 0 when left out, the same value AddVizuCommand sends.
    const float level = c.args.size() > 3 ? eng::ParseFloat(c.args[3]) : 0.f;
    Vizu("send_message").SendVizuCommand(cmd, level);
  } else if (target == "vizu_i") {
    eng::Object* player = Vizu("send_message").GetTransform()->object();
    // The payload stays a string here even if it is a number: "vizu_i" with 5 delivers the text
    // "5", whereas a named object would get the integer 5.
    MessageInterfaceOf(player, target).InformStringEvent(gis::Arg(c.args, 2));
  } else if (eng::Transform* t = gis::FindNamed(target)) {
    const std::string& payload = gis::Arg(c.args, 2);
    IMessageInterface& mi = MessageInterfaceOf(t->object(), target);
    // The payload's form chooses the event: "12" arrives as InformEvent(12), "open" as
    // InformStringEvent("open"). A named object therefore cannot be sent a bare integer as text.
    if (auto number = eng::TryParseInt(payload))
      mi.InformEvent(*number);
    else
      mi.InformStringEvent(payload);
  }
  return true;
}

}  // namespace

void gis::RegisterObjectKeywords() {
  // send_message stands for the whole group, so a second call adds nothing.
  if (GisInterpreter::HasKeyword("send_message")) return;
  GisInterpreter::AddKeyword("send_message", SendMessage);
  GisInterpreter::AddKeyword("put", [](const Call& c) {
    eng::Transform& t = Named(Arg(c.args, 1));
    t.SetPosition(ParseVec(Arg(c.args, 2)));
    return true;
  });
  GisInterpreter::AddKeyword("recycle", [](const Call& c) {
    // An object that is not found is skipped, so recycling something already gone does no harm to
    // the script. The object goes back through the pools and is not destroyed here.
    if (eng::Transform* t = FindNamed(Arg(c.args, 1))) eng::engine().pools().Recycle(t->object());
    return true;
  });
  GisInterpreter::AddKeyword("remove_transform_map", [](const Call& c) {
    const std::string& name = Arg(c.args, 1);
    // Only the director's entry for the name is dropped; the object it referred to is left as it
    // is.
    Service(QM2::director, "remove_transform_map", "the director").name_transform_map.erase(name);
    return true;
  });
  GisInterpreter::AddKeyword("set_physics_layer", [](const Call& c) {
    eng::Transform& t = Named(Arg(c.args, 1));
    const std::string& layer = Arg(c.args, 2);
    // Only these two words are accepted, and the match is case-sensitive. Another layer needs its
    // own branch, since the name is not looked up in any table.
    if (layer == "IgnoreRaycast")
      t.object()->SetLayer(GL::num_layer_IGNORE);
    else if (layer == "NPC")
      t.object()->SetLayer(GL::num_layer_NPC);
    else
      throw std::runtime_error(
          "GIS command 'set_physics_layer' received an unrecognized layer_name request: " + layer);
    return true;
  });

  // ---- the player ----
  AddVizuCommand("lamp_off", VIZU_CMD::EXTINGUISH_LIGHT_SILENT);
  AddVizuCommand("vizu_zovi", VIZU_CMD::VIZU_ZOVI);
  AddVizuCommand("vizu_all_bright", VIZU_CMD::VIZU_ALL_BRIGHT);
  AddVizuCommand("GOD_MODE", VIZU_CMD::TOGGLE_GOD_MODE);
  GisInterpreter::AddKeyword("change_vizu_palette", [](const Call& c) {
    const auto group = qm::ParseEnumName<VIZU_PALETTE_GROUP>(Arg(c.args, 1), VIZU_PALETTE_GROUP_names);
    const int configuration = ParseInt(Arg(c.args, 2));
    Vizu("change_vizu_palette").ChangePaletteAndStats(group, configuration, false);
    return true;
  });
  GisInterpreter::AddKeyword("CHANGE_HAIR", [](const Call&) {
    // The configuration comes from the script variable hair_color, which a script has to set
    // beforehand, for example with VAR_SET. The lookup uses find, so an unset variable counts as 0
    // without being added to the map.
    const auto& vars = Service(QM2::director, "CHANGE_HAIR", "the director").var_int_map;
    auto it = vars.find("hair_color");
    const int configuration = it == vars.end() ? 0 : it->second;
    // The choice is stored in the save model before the player is fetched and recoloured, and both
    // receive the same number, so the saved colour and the visible one agree.
    Service(QM2::save_file, "CHANGE_HAIR", "the save model")
        .SetGeneralInts(SaveFile::SAVE_ENUMS::HAIR_COLOR, configuration);
    Vizu("CHANGE_HAIR").ChangePaletteAndStats(VIZU_PALETTE_GROUP::HAIR, configuration, false);
    return true;
  });
  GisInterpreter::AddKeyword("enable_vizu_abilities", [](const Call&) {
    // The player's abilities are derived from what the save model holds at this moment, so
    // inventory changes have to be made before this keyword runs.
    SaveFile& save = Service(QM2::save_file, "enable_vizu_abilities", "the save model");
    Vizu("enable_vizu_abilities")
        .EnableAbilitiesBasedOnInv(save.FetchData(MenuLogic_MENU_TYPE::Q1_STATUS, true));
    return true;
  });
  GisInterpreter::AddKeyword("apply_upgrade", [](const Call& c) {
    const auto upgrade =
        qm::ParseEnumName<VizuInteracter_STAT_UPGRADE>(Arg(c.args, 1), VizuInteracter_STAT_UPGRADE_names);
    Vizu("apply_upgrade").ApplyVizuUpgrade(upgrade);
    return true;
  });
}
