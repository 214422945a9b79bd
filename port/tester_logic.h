#pragma once
// The developer tester placed in test rooms (its tests are added with the developer tools). Here: its
// set-up, which takes the test type by name and the script run when it is hit.
#include <array>
#include <string>
#include <string_view>

#include "core/enemy_kinds.h"
#include "core/enum_parse.h"
#include "engine/core/object.h"

class TesterLogic : public eng::Component {
 public:
  enum class TEST_TYPE : int { NONE, JSL1 };
  static constexpr std::array<std::string_view, 2> TEST_TYPE_names{"NONE", "JSL1"};

  TEST_TYPE test_type = TEST_TYPE::NONE;
  std::string hit_GIS;  // run when the tester is hit
  int set_up_count = 0;

  // An unknown test type name throws the enumeration parser's error.
  void SetUpTester(const std::string& test_type_name, const std::string& hit_GIS_) {
    test_type = qm::ParseEnumValueName<TEST_TYPE>(test_type_name, TEST_TYPE_names);
    hit_GIS = hit_GIS_;
    ++set_up_count;
  }

  // The tester's template and its row of the foe set-up table ("tester": instruction, GIS).
  static void Register(eng::Engine& e, EnemyKinds& kinds) {
    RegisterComponentTemplate<TesterLogic>(e, "Tester");
    kinds.Add("tester", [](eng::Object& o, const EnemySettings& s) {
      FoeLogic<TesterLogic>(o).SetUpTester(s.instruction, s.defeated_GIS);
    });
  }
};
