#include "world/mass_checker_logic.h"

#include <stdexcept>

void MassCheckerLogic::_Reset(FORM form) {
  _form = form;
  _profile = 0;
  _puzzle_id = -1;
  _GIS.clear();
  _instruction.clear();
  _ql.clear();
  _object_code.clear();
  _outline.clear();
  _sort.clear();
  _trigger_once = false;
  _dir = DIRECTION::NONE;
  _width = _height = 1.f;
}

void MassCheckerLogic::InitializeWeightSwitch(int profile, int puzzle_id, const std::string& GIS,
                                              const std::string& instruction, const std::string& ql,
                                              const std::string& object_code, bool trigger_once,
                                              DIRECTION dir, const std::string& sort) {
  _Reset(FORM::WEIGHT_SWITCH);
  if (profile < 0 || profile > 4)
    throw std::runtime_error("Unrecognized 'graphic_profile' requested of weight switch!");
  if (!instruction.empty() && instruction != "reverse" && instruction != "flipped")
    throw std::runtime_error("Unrecognized 'instruction' requested of weight switch. Culprit: " +
                             instruction);
  _profile = profile;
  _puzzle_id = puzzle_id;
  _GIS = GIS;
  _instruction = instruction;
  _ql = ql;
  _object_code = object_code;
  _trigger_once = trigger_once;
  _dir = dir;
  _sort = sort;
}

void MassCheckerLogic::InitializeTripWire(const std::string& outline, int puzzle_id, const std::string& GIS,
                                          const std::string& object_code) {
  _Reset(FORM::TRIP_WIRE);
  _outline = outline;
  _puzzle_id = puzzle_id;
  _GIS = GIS;
  _object_code = object_code;
}

void MassCheckerLogic::InitializeLaserLine(const std::string& outline, int puzzle_id,
                                           const std::string& instruction, const std::string& GIS,
                                           const std::string& object_code, bool trigger_once) {
  _Reset(FORM::LASER_LINE);
  _outline = outline;
  _puzzle_id = puzzle_id;
  _instruction = instruction;
  _GIS = GIS;
  _object_code = object_code;
  _trigger_once = trigger_once;
}

void MassCheckerLogic::InitializeLaserBlock(float width, float height, int puzzle_id,
                                            const std::string& instruction, const std::string& GIS,
                                            const std::string& object_code, bool trigger_once) {
  _Reset(FORM::LASER_BLOCK);
  _width = width;
  _height = height;
  _puzzle_id = puzzle_id;
  _instruction = instruction;
  _GIS = GIS;
  _object_code = object_code;
  _trigger_once = trigger_once;
}

void MassCheckerLogic::InitializeFlag(const std::string& GIS) {
  _Reset(FORM::FLAG);
  _GIS = GIS;
}
