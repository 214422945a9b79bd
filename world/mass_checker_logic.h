#pragma once
// MassCheckerLogic: the puzzle senders that notice weight or passage: weight switches, trip wires,
// laser lines and blocks, and flags. Here each set-up keeps what it received (which form, its id,
// scripts, outline and code); sensing joins with the mass checkers' own work.
#include <string>

#include "core/direction.h"
#include "engine/core/object.h"

class MassCheckerLogic : public eng::Component {
 public:
  enum class FORM { NONE, WEIGHT_SWITCH, TRIP_WIRE, LASER_LINE, LASER_BLOCK, FLAG };
  FORM _form = FORM::NONE;
  int _profile = 0;
  int _puzzle_id = -1;
  std::string _GIS, _instruction, _ql, _object_code, _outline, _sort;
  bool _trigger_once = false;
  DIRECTION _dir = DIRECTION::NONE;
  float _width = 1.f, _height = 1.f;

  // Profiles 0 to 4; instructions "reverse" and "flipped" (another throws std::runtime_error).
  void InitializeWeightSwitch(int profile, int puzzle_id, const std::string& GIS,
                              const std::string& instruction, const std::string& ql,
                              const std::string& object_code, bool trigger_once, DIRECTION dir,
                              const std::string& sort);
  void InitializeTripWire(const std::string& outline, int puzzle_id, const std::string& GIS,
                          const std::string& object_code);
  void InitializeLaserLine(const std::string& outline, int puzzle_id, const std::string& instruction,
                           const std::string& GIS, const std::string& object_code, bool trigger_once);
  void InitializeLaserBlock(float width, float height, int puzzle_id, const std::string& instruction,
                            const std::string& GIS, const std::string& object_code, bool trigger_once);
  void InitializeFlag(const std::string& GIS);

 private:
  void _Reset(FORM form);
};
