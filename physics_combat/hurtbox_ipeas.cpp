#include <stdexcept>

#include "core/csv_reader.h"
#include "physics_combat/hurtbox.h"

void Hurtbox::Load_IPEAS_RxnsFromCSV() {
  std::vector<CSVRow> rows = CSVReader::Read(kIpeasSheet);
  for (const CSVRow& row : rows) {
    const std::string& name = CSVReader::Cell(row, "NAME");
    if (name.empty()) continue;
    Hitbox_HITBOX_MATERIAL hm;
    if (!EnumFromName(name, &hm)) throw std::runtime_error("Hitbox material defined in CSV is not a valid Hitbox Material!");
    for (size_t m = 1; m < Hurtbox_HURTBOX_MATERIAL_names.size(); ++m) {
      const std::string material(Hurtbox_HURTBOX_MATERIAL_names[m]);
      _ipeas_map[name + material] = CSVReader::Cell(row, material);
    }
  }
  rows.clear();
}
