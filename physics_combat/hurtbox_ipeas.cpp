// Impact reactions: the table read from the reaction sheet, and playing the reaction of one pair of
// materials (particles, sounds, camera shake and hit-stop).
#include <stdexcept>

#include "core/csv_reader.h"
#include "core/qm2.h"
#include "physics_combat/hurtbox.h"
#include "script/director_logic.h"
#include "script/gis_interpreter.h"
#include "script/values/gis_values.h"

// Each row is one hitbox material and each column one hurtbox material, so every filled row yields
// one table entry per column read. Rows without a name are skipped.
void Hurtbox::Load_IPEAS_RxnsFromCSV() {
  std::vector<CSVRow> rows = CSVReader::Read(kIpeasSheet);
  for (const CSVRow& row : rows) {
    const std::string& name = CSVReader::Cell(row, "NAME");
    if (name.empty()) continue;
    Hitbox_HITBOX_MATERIAL hm;
    if (!EnumFromName(name, &hm))
      throw std::runtime_error("Hitbox material defined in CSV is not a valid Hitbox Material!");
    // Starting at 1 leaves the first material name without an entry in the table.
    for (size_t m = 1; m < Hurtbox_HURTBOX_MATERIAL_names.size(); ++m) {
      const std::string material(Hurtbox_HURTBOX_MATERIAL_names[m]);
      // The key is the two names joined, hitbox first, and IPEAS must build it in the same order.
      // A later row with the same name overwrites the earlier one.
      _ipeas_map[name + material] = CSVReader::Cell(row, material);
    }
  }
  rows.clear();
}

void Hurtbox::IPEAS(eng::Vec3 collision_point, bool target_defeated, HURTBOX_MATERIAL hurtbox_material,
                    Hitbox_HITBOX_MATERIAL hitbox_material, const std::optional<std::string>& color) {
  if (hurtbox_material == HURTBOX_MATERIAL::NONE || hitbox_material == Hitbox_HITBOX_MATERIAL::NONE) return;
  const std::string key = std::string(EnumName(hitbox_material)) + std::string(EnumName(hurtbox_material));
  auto found = _ipeas_map.find(key);
  if (found == _ipeas_map.end())
    throw std::out_of_range("The given key '" + key + "' was not present in the dictionary.");

  // every hit, then what a survivor or a defeated target adds
  const std::vector<std::string_view> pieces = gis::SplitChar(found->second, '#');
  // A text "a#b#c" becomes "a|b" for a survivor and "a|c" for a defeated target. Text without "#"
  // is played for both.
  std::string reaction;
  if (pieces.size() == 3) {
    reaction = pieces[0];
    std::string_view added = target_defeated ? pieces[2] : pieces[1];
    // The bar is added only between two non-empty parts, so that no empty command arises.
    if (!added.empty())
      reaction = reaction.empty() ? std::string(added) : reaction + "|" + std::string(added);
  } else if (pieces.size() == 1) {
    reaction = pieces[0];
  } else {
    throw std::runtime_error(kMalformedIpeas);
  }

  // Commands run from left to right, so those before an unknown word have already played when it
  // ends the reaction.
  for (std::string_view command : gis::SplitChar(reaction, '|')) {
    std::vector<std::string> words;
    for (std::string_view w : gis::SplitChar(command, ',')) words.emplace_back(w);
    // The command's name stays in `words`, so its first argument is words[1].
    const std::string& first = words[0];
    if (first == "cpart") {
      // Of all the commands, only particles receive the attack's colour.
      GisInterpreter::_GIS_HandleCustomParticles(words, collision_point, color);
    } else if (first == "common_sfx") {
      GisInterpreter::_GIS_HandleSfx(words, true, collision_point, false);
    } else if (first == "uncommon_sfx") {
      GisInterpreter::_GIS_HandleSfx(words, false, collision_point, false);
    } else if (first == "action_shake") {
      GisInterpreter::_GIS_HandleActionShake(words);
    } else if (first == "action_pause") {
      // Checked before the director is looked at, so a pause without a duration throws even when
      // there is no director to carry it out.
      if (words.size() < 2) throw std::out_of_range("Index was outside the bounds of the array.");
      const float seconds = QM2::GIS_ParseFloat(words[1]);
      if (QM2::director) QM2::director->ActionPause(seconds);
    } else {
      return;  // an unknown word ends the reaction
    }
  }
}
