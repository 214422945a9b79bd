// The hero's palettes: equipment, hair and tool colours written into column 1 of the hero's own
// copy of its palette texture, with the defence and attack that the armour and the bat bring.
#include <span>
#include <string_view>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/dp_sprite_palette.h"
#include "effects/screen_covers_logic.h"
#include "engine/render/texture.h"
#include "physics_combat/hurtbox.h"
#include "player/vizu_logic_one.h"
#include "ui/menu_logic.h"

namespace {

using PI = VIZU_PALETTLE_INDEX;
using PG = VIZU_PALETTE_GROUP;

// A configuration of a group that matches every configuration without a row of its own.
constexpr int kAnyOther = -1000000;

// One colour of a group's configuration; an empty colour text is fully transparent.
struct PaletteColor {
  PG group;
  int configuration;
  PI row;
  std::string_view hex;
};

// The colour table; the rows of one configuration stay together. A configuration writes its
// rows; one without rows of its own writes those of kAnyOther. SKIN and SPEAR have none.
constexpr PaletteColor kPaletteColors[] = {
    // armour, by armour level 0 to 3 (every configuration but 0, 1 and 2 is level 3)
    {PG::ARMOR, 0, PI::ARMOR_LIGHT, "d78149"},
    {PG::ARMOR, 0, PI::ARMOR_DARK, "a24143"},
    {PG::ARMOR, 0, PI::PANTS_COLOR, "3c2538"},
    {PG::ARMOR, 1, PI::ARMOR_LIGHT, "4ea0e8"},
    {PG::ARMOR, 1, PI::ARMOR_DARK, "9dd8f5"},
    {PG::ARMOR, 1, PI::PANTS_COLOR, "68315b"},
    {PG::ARMOR, 2, PI::ARMOR_LIGHT, "22b650"},
    {PG::ARMOR, 2, PI::ARMOR_DARK, "1f6a7c"},
    {PG::ARMOR, 2, PI::PANTS_COLOR, "2c2c41"},
    {PG::ARMOR, kAnyOther, PI::ARMOR_LIGHT, "c31736"},
    {PG::ARMOR, kAnyOther, PI::ARMOR_DARK, "5e1532"},
    {PG::ARMOR, kAnyOther, PI::PANTS_COLOR, "1f0e13"},
    // bat (0: no bat)
    {PG::BAT, 0, PI::BAT_LIGHT, ""},
    {PG::BAT, 0, PI::BAT_DARK, ""},
    {PG::BAT, 1, PI::BAT_LIGHT, "b15930"},
    {PG::BAT, 1, PI::BAT_DARK, "843c29"},
    {PG::BAT, 2, PI::BAT_LIGHT, "556367"},
    {PG::BAT, 2, PI::BAT_DARK, "34404b"},
    {PG::BAT, 3, PI::BAT_LIGHT, "c31736"},
    {PG::BAT, 3, PI::BAT_DARK, "5e1532"},
    {PG::BAT, kAnyOther, PI::BAT_LIGHT, "3f343f"},
    {PG::BAT, kAnyOther, PI::BAT_DARK, "1a1822"},
    // hair
    {PG::HAIR, 0, PI::HAIR, "fd6b9b"},
    {PG::HAIR, 1, PI::HAIR, "20a843"},
    {PG::HAIR, 2, PI::HAIR, "31b4d3"},
    {PG::HAIR, 3, PI::HAIR, "bc2620"},
    {PG::HAIR, 4, PI::HAIR, "dc9a30"},
    {PG::HAIR, 5, PI::HAIR, "51271a"},
    {PG::HAIR, kAnyOther, PI::HAIR, "9A3BE1"},
    // slingshot
    {PG::SLINGSHOT, 0, PI::SLING_MAIN, "843c29"},
    {PG::SLINGSHOT, 0, PI::SLING_STRING, "5c2033"},
    {PG::SLINGSHOT, kAnyOther, PI::SLING_MAIN, "375778"},
    {PG::SLINGSHOT, kAnyOther, PI::SLING_STRING, "ffff0a"},
    // fishing rod and lure
    {PG::FISHING_ROD, 0, PI::ROD_MAIN, "b15930"},
    {PG::FISHING_ROD, 0, PI::ROD_BANDS, "556367"},
    {PG::FISHING_ROD, 0, PI::LURE_BASE, "1f66ac"},
    {PG::FISHING_ROD, 0, PI::LURE_OUTLINE, "9ffaff"},
    {PG::FISHING_ROD, 0, PI::LURE_HOOK, "556367"},
    {PG::FISHING_ROD, kAnyOther, PI::ROD_MAIN, "375778"},
    {PG::FISHING_ROD, kAnyOther, PI::ROD_BANDS, "c36110"},
    {PG::FISHING_ROD, kAnyOther, PI::LURE_BASE, "fb0007"},
    {PG::FISHING_ROD, kAnyOther, PI::LURE_OUTLINE, "ffff0a"},
    {PG::FISHING_ROD, kAnyOther, PI::LURE_HOOK, "c36110"},
    // cookware (every configuration)
    {PG::COOK_WARE, kAnyOther, PI::COOK_LIGHT, "3f343f"},
    {PG::COOK_WARE, kAnyOther, PI::COOK_DARK, "1a1822"},
    // crossbow
    {PG::CROSSBOW, 0, PI::BOW_BASE, "843c29"},
    {PG::CROSSBOW, 0, PI::BOW_CURVE, "b15930"},
    {PG::CROSSBOW, 0, PI::BOW_RETICULE, "556367"},
    {PG::CROSSBOW, kAnyOther, PI::BOW_BASE, "375778"},
    {PG::CROSSBOW, kAnyOther, PI::BOW_CURVE, "be6a09"},
    {PG::CROSSBOW, kAnyOther, PI::BOW_RETICULE, "fdb628"},
    // hand lamp
    {PG::LAMP, 0, PI::LAMP_SHADE_1, "ae8780"},
    {PG::LAMP, 0, PI::LAMP_SHADE_2, "e8dfd5"},
    {PG::LAMP, 0, PI::LAMP_SHADE_3, "9a3a1f"},
    {PG::LAMP, kAnyOther, PI::LAMP_SHADE_1, "7d8dae"},
    {PG::LAMP, kAnyOther, PI::LAMP_SHADE_2, "e0e0e0"},
    {PG::LAMP, kAnyOther, PI::LAMP_SHADE_3, "375778"},
};

// What a bat configuration brings: the saved EQUIPPED_BAT and its power.
struct BatStats {
  int configuration;
  int saved_bat;
  int bat_power;
};
constexpr BatStats kBatStats[] = {{1, 1, 0}, {2, 2, 2}, {3, 3, 4}, {kAnyOther, 4, 7}};

// The rows of the configuration (those of kAnyOther when it has none).
std::span<const PaletteColor> ColorsOf(PG group, int configuration) {
  auto rows_with = [group](int conf) -> std::span<const PaletteColor> {
    const PaletteColor* first = nullptr;
    size_t count = 0;
    for (const PaletteColor& c : kPaletteColors) {
      if (c.group != group || c.configuration != conf) continue;
      if (!first) first = &c;
      ++count;
    }
    return first ? std::span<const PaletteColor>(first, count) : std::span<const PaletteColor>{};
  };
  std::span<const PaletteColor> rows = rows_with(configuration);
  return rows.empty() ? rows_with(kAnyOther) : rows;
}

eng::Color ColorOf(std::string_view hex) {
  return hex.empty() ? eng::Color::Clear() : GL::C_HexToColor(hex, 255);
}

}  // namespace

void VizuLogicOne::_WritePaletteRow(VIZU_PALETTLE_INDEX row, eng::Color color) {
  if (_copy_texture) _copy_texture->SetPixel(1, static_cast<int>(row), color);
}

void VizuLogicOne::_ReadyToDress() {
  _FindEquipmentParts();
  if (!_copy_texture) _MakePaletteCopy();
}

void VizuLogicOne::ChangePaletteAndStats(VIZU_PALETTE_GROUP palette_part, int configuration,
                                         bool from_death) {
  _ReadyToDress();
  // Armour has four levels; every configuration past 2 is the last one.
  const int armor_level = configuration >= 0 && configuration <= 2 ? configuration : 3;
  const int looked_up = palette_part == PG::ARMOR ? armor_level : configuration;
  const bool reaches_avatar =
      palette_part == PG::ARMOR || palette_part == PG::BAT || palette_part == PG::HAIR;
  for (const PaletteColor& c : ColorsOf(palette_part, looked_up)) {
    _WritePaletteRow(c.row, ColorOf(c.hex));
    if (reaches_avatar && QM2::menu) QM2::menu->AvatarSetupColorSwap(c.row, ColorOf(c.hex));
  }
  if (reaches_avatar && QM2::menu) QM2::menu->AvatarApplyColorSwap();

  if (palette_part == PG::ARMOR) {
    if (QM2::save_file) QM2::save_file->SetGeneralInts(SaveFile::SAVE_ENUMS::EQUIPPED_ARMOR, armor_level);
    if (_hurtbox) _hurtbox->defense = armor_level;
  } else if (palette_part == PG::BAT) {
    if (configuration == 0) {
      DEBUG_CAN_ATTACK = false;  // the saved bat and the attack records stay
    } else {
      const BatStats* bat = &kBatStats[std::size(kBatStats) - 1];
      for (const BatStats& b : kBatStats)
        if (b.configuration == configuration) bat = &b;
      if (QM2::save_file) QM2::save_file->SetGeneralInts(SaveFile::SAVE_ENUMS::EQUIPPED_BAT, bat->saved_bat);
      _SetAttackStatsAfterBatEquip(bat->bat_power);
    }
  }
  if (!from_death) FinishColorSwap();
}

void VizuLogicOne::_ShowPaletteCopy() {
  if (!_copy_texture) return;
  _copy_texture->Apply();
  if (!_sprite_palette) return;
  _sprite_palette->SetPalette(_copy_texture, true);
  _sprite_palette->SetPaletteIndex(1);
}

void VizuLogicOne::FinishColorSwap() {
  _ShowPaletteCopy();
  if (QM2::screen_covers) QM2::screen_covers->UpdateDummyAvatar(_copy_texture);
}

void VizuLogicOne::ChangeColorsOnly(VIZU_PALETTLE_INDEX palette_index, const std::string& color_string) {
  _ReadyToDress();
  _WritePaletteRow(palette_index, GL::C_HexToColor(color_string, 255));
  _ShowPaletteCopy();
}
