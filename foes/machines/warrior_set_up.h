#pragma once
// What a warrior's set-up received: the arguments the viking, ninja, knights and borg share, in the
// order of their set-up calls (their behaviour is added with the warrior and machine foes).
#include <string>

struct WarriorSetUp {
  std::string object_code;
  std::string defeat_GIS;
  std::string alert_GIS;
  bool face_right = false;
  std::string instruction;
  std::string special_instruction;  // a viking's marks it shiny
  std::string sort;
  int count = 0;  // how often a set-up ran

  void Receive(const std::string& object_code_, const std::string& defeat_GIS_, const std::string& alert_GIS_,
               bool face_right_, const std::string& instruction_, const std::string& special_instruction_,
               const std::string& sort_) {
    object_code = object_code_;
    defeat_GIS = defeat_GIS_;
    alert_GIS = alert_GIS_;
    face_right = face_right_;
    instruction = instruction_;
    special_instruction = special_instruction_;
    sort = sort_;
    ++count;
  }
};
