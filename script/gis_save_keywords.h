#pragma once
// The script keywords of the save model that need only core: save booleans, general integers,
// location flags, object codes, item removal, money, script variables, saving and the developer
// keywords of the save model, and the difficulty level. The interpreter's table starts with them.
#include <string>
#include <utility>
#include <vector>

#include "script/gis_interpreter.h"

namespace gis_keywords {

inline constexpr const char* kMarkSiArgs =
    "GIS command 'FILE_MARK_SI' expects three arguments. Last arg should be 'true' or 'false'";
inline constexpr const char* kMarkSiBool =
    "GIS command 'FILE_MARK_SI' expected a boolean value of 'true' or 'false'";

// The rows, each a keyword with its handler.
std::vector<std::pair<std::string, GisInterpreter::Handler>> SaveModelRows();

}  // namespace gis_keywords
