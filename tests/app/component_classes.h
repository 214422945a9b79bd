#pragma once
// The component classes of the game's libraries, engine/ among them (the table
// tools/component_classes.py writes from the sources at build time).
#include <typeinfo>
#include <vector>

namespace apptest {

struct ComponentClass {
  const char* name;            // qualified, as the type's demangled name reads
  const char* file;            // where it is defined
  const std::type_info* type;  // none for a class other files cannot name
  bool is_abstract;            // the compiler's word (for a class without a type: it has a pure virtual)
};

const std::vector<ComponentClass>& GameComponentClasses();

}  // namespace apptest
