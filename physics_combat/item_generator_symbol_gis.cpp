// The script keyword that floats a symbol at a position.
#include <stdexcept>
#include <string>

#include "core/enum_parse.h"
#include "core/qm2.h"
#include "engine/core/numtext.h"
#include "physics_combat/damage_number_logic.h"
#include "physics_combat/item_generator.h"
#include "script/gis_interpreter.h"
#include "script/gis_keyword_args.h"
#include "script/values/gis_values.h"

namespace {

// A symbol by its name, or by the number of its picture.
DamageNumberLogic::SYMBOL ParseSymbol(std::string_view text) {
  // Names are tried before numbers, so a name that looks like a number would win. Otherwise "3"
  // selects the symbol whose enum value is 3, and a number that matches no symbol ends in the same
  // error as an unknown name.
  for (const auto& [name, symbol] : DamageNumberLogic::SYMBOL_names)
    if (name == text) return symbol;
  if (auto number = eng::TryParseInt(text))
    for (const auto& [name, symbol] : DamageNumberLogic::SYMBOL_names)
      if (static_cast<int>(symbol) == *number) return symbol;
  throw std::invalid_argument("Requested value '" + std::string(text) + "' was not found.");
}

}  // namespace

// The guard makes a second call do nothing, so the keyword is added once.
void ItemGenerator::RegisterSymbolKeyword() {
  if (GisInterpreter::HasKeyword("display_symbol")) return;
  GisInterpreter::AddKeyword("display_symbol", [](const GisInterpreter::Call& c) {
    // Position, symbol and style are all required, in this order. They are parsed before the hub
    // is asked for, so a malformed call fails on its arguments first.
    const eng::Vec3 position = gis::ParseVec(gis::Arg(c.args, 1));
    const auto symbol = ParseSymbol(gis::Arg(c.args, 2));
    const auto style = qm::ParseEnumName<DamageNumberLogic::DISPLAY_STYLE>(
        gis::Arg(c.args, 3), DamageNumberLogic::DISPLAY_STYLE_names);
    gis::Service(QM2::item_gen, "display_symbol", "the spawn hub")
        .DisplaySymbol(position, symbol, style, nullptr);
    return true;
  });
}
