// Mass checkers: creation, the five set-ups, the line geometry and the one way a checker reports.
// The watchers and the delayed finishers are in world/puzzles/mass_checker_watchers.cpp.
#include "world/mass_checker_logic.h"

#include <cmath>
#include <stdexcept>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/settings_text.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "level/level_build_logic.h"
#include "script/gis_interpreter.h"
#include "world/puzzles/puzzle_kit.h"

// FindAnimatedGraphic fills the animator, the renderer and the graphic's transform together. The
// set-ups check the renderer and the graphic transform for null before using them.
void MassCheckerLogic::Awake() {
  _transform = &transform();
  puzzle::FindAnimatedGraphic(*object(), _anim, _sprite, _graphic_transform);
}

void MassCheckerLogic::FixedUpdate() {
  if (StateFn) (this->*StateFn)();
}

// ---- set-ups ----

void MassCheckerLogic::_InitReset() {
  // The five set-ups call this first because the object is pooled and may have been another kind
  // of checker: it undoes a line's or block's stretch, a battery switch's mirroring, a trip wire's
  // tint, a flag's lowered sprite and a flipped switch's turn. Called later, it would wipe out
  // what the new set-up had just done.
  __FAST_TRIGGER = false;
  transform().SetLocalScale({1, 1, 1});
  if (_sprite) {
    _sprite->SetEnabled(true);
    _sprite->SetColor(eng::Color::White());
    _sprite->transform().SetLocalPosition({0, 0, 0});
  }
  if (_graphic_transform) _graphic_transform->SetLocalEulerAngles({0, 0, 0});
}

void MassCheckerLogic::InitializeWeightSwitch(int graphic_profile, int puzzle_id, const std::string& gis_cmd,
                                              const std::string& instruction, const std::string& ql_condition,
                                              const std::string& object_code, bool trigger_once,
                                              DIRECTION dir, const std::string& custom_sort_orders) {
  // 1.
  _InitReset();
  // Has to come before the table lookup below, which has five entries and would be read out of
  // bounds by any other value.
  if (graphic_profile < 0 || graphic_profile > 4)
    throw std::runtime_error("Unrecognized 'graphic_profile' requested of weight switch!");
  // 2. graphic profiles 3 and 4 are the enumeration's 4 and 3
  _fire_once = trigger_once;
  _reverse_switch = false;
  static constexpr PROFILE kByGraphic[] = {PROFILE::Q1_REGULAR_WT_SWITCH, PROFILE::Q1_BANDIT_WT_SWITCH,
                                           PROFILE::Q1_SCIENCE_WT_SWITCH, PROFILE::Q1_BATTERY_WT_SWITCH,
                                           PROFILE::Q1_GEO_WT_SWITCH};
  _profile = kByGraphic[graphic_profile];
  // 3.
  if (instruction == "reverse")
    _reverse_switch = true;
  else if (instruction == "flipped") {
    // Turns the graphic upside down only; the detection area is worked out from the root's
    // position and stays where it is.
    if (_graphic_transform) _graphic_transform->SetLocalEulerAngles({0, 0, 180});
  } else if (!instruction.empty())
    throw std::runtime_error("Unrecognized 'instruction' requested of weight switch. Culprit: " +
                             instruction);
  // 4. a one-shot without a condition remembers its press by its code
  if (trigger_once && ql_condition.empty())
    _currently_depressed = QM2::save_file && !QM2::save_file->OC_ShouldISpawn(object_code, "");
  else
    _currently_depressed = !ql_condition.empty() && QM2::save_file &&
                           QM2::save_file->QL_EvaluateExpression(std::string_view(ql_condition));
  // 5.
  _puzzle_id = puzzle_id;
  _gis_cmd = gis_cmd;
  _object_code = object_code;
  // Comes last because it reads the profile, the one-shot flag and the pressed state set above to
  // choose the watcher and the first animation value.
  _SetWeightSwitchProfile(dir, custom_sort_orders);
}

void MassCheckerLogic::_SetWeightSwitchProfile(DIRECTION dir, const std::string& custom_sort_orders) {
  eng::Vec3 at = transform().position();
  // The root drops half a unit first, and the detection corners are measured from the lowered
  // position. A switch placed at (10, 5) ends at (10, 4.5) and watches from (9.5625, 4.5625) to
  // (10.4375, 4.5), a strip 0.0625 high.
  at.y -= 0.5f;
  transform().SetPosition(at);
  const float x = at.x, y = at.y;
  std::string sort;
  switch (_profile) {
    case PROFILE::Q1_REGULAR_WT_SWITCH:
    case PROFILE::Q1_BANDIT_WT_SWITCH:
    case PROFILE::Q1_SCIENCE_WT_SWITCH:
    case PROFILE::Q1_GEO_WT_SWITCH:
      _collision_detect_pt_A = {x - 0.4375f, y + 0.0625f};
      _collision_detect_pt_B = {x + 0.4375f, y};
      StateFn = &MassCheckerLogic::_STATE_WeightSwitch;
      sort = _profile == PROFILE::Q1_GEO_WT_SWITCH ? "bg_tiles,48" : "fg_tiles,52";
      break;
    case PROFILE::Q1_BATTERY_WT_SWITCH:
      // The battery's area is narrower and taller than the other switches': 0.3 wide and 0.5 high,
      // standing on the lowered position.
      _collision_detect_pt_A = {x - 0.15f, y + 0.5f};
      _collision_detect_pt_B = {x + 0.15f, y};
      StateFn = &MassCheckerLogic::_STATE_BatterySwitch;
      sort = "bg_tiles,30";
      transform().SetLocalScale(dir == DIRECTION::LEFT ? GL::flipped_x : eng::Vec3{1, 1, 1});
      break;
    default:
      throw std::runtime_error("Unimplemented Weight Switch Profile requested!");
  }
  // Shows a remembered press at once, but sends no message and runs no instructions for it.
  puzzle::SetAnim(_anim, _SwitchAnimValue(_currently_depressed));
  if (_sprite) GL::ResolveSpriteRenderOrder(_sprite, custom_sort_orders.empty() ? sort : custom_sort_orders);
}

// Each profile has a pair of neighbouring values, released then pressed. A pressed one-shot
// battery switch gives 12 + 1 = 13, a reusable one 10 + 1 = 11.
int MassCheckerLogic::_SwitchAnimValue(bool depressed) const {
  const int down = depressed ? 1 : 0;
  switch (_profile) {
    case PROFILE::Q1_REGULAR_WT_SWITCH:
      return down;
    case PROFILE::Q1_BANDIT_WT_SWITCH:
      return 6 + down;
    case PROFILE::Q1_SCIENCE_WT_SWITCH:
      return 8 + down;
    case PROFILE::Q1_GEO_WT_SWITCH:
      return 14 + down;
    case PROFILE::Q1_BATTERY_WT_SWITCH:
      return (_fire_once ? 12 : 10) + down;
    default:
      throw std::runtime_error("Unimplemented Animation requested of Weight Switch!");
  }
}

void MassCheckerLogic::InitializeLaserLine(const std::string& poly_points, int puzzle_id,
                                           const std::string& instruction, const std::string& gis_cmd,
                                           const std::string& object_code, bool trigger_once) {
  _InitReset();
  _profile = PROFILE::Q1_LASER_LINE;
  // Reads the root's position as the origin of the points and then moves the root to the middle of
  // the line, so it may run only once per placement.
  _SetLineMassCheckerAtts(poly_points, 2.f);
  _InitCommons_LaserAttributes(puzzle_id, instruction, gis_cmd, object_code, trigger_once, false);
  if (_sprite) GL::ResolveSpriteRenderOrder(_sprite, "game_objects,52");
  puzzle::SetAnim(_anim, 2);
}

void MassCheckerLogic::InitializeLaserBlock(float laser_width, float laser_height, int puzzle_id,
                                            const std::string& instruction, const std::string& gis_cmd,
                                            const std::string& object_code, bool trigger_once) {
  _InitReset();
  _profile = PROFILE::Q1_LASER_BLOCK;
  const eng::Vec3 at = transform().position();
  // Corner A is the upper left and B the lower right. A block 3 wide and 2 high at (10, 5) watches
  // from (8.5, 6) to (11.5, 4), and the root's scale stretches the graphic by the same width and
  // height.
  _collision_detect_pt_A = {at.x - laser_width / 2, at.y + laser_height / 2};
  _collision_detect_pt_B = {at.x + laser_width / 2, at.y - laser_height / 2};
  transform().SetLocalScale({laser_width, laser_height, 1});
  _InitCommons_LaserAttributes(puzzle_id, instruction, gis_cmd, object_code, trigger_once, true);
  puzzle::SetAnim(_anim, 3);
  if (_sprite) GL::ResolveSpriteRenderOrder(_sprite, "game_objects,52");
}

void MassCheckerLogic::_InitCommons_LaserAttributes(int puzzle_id, const std::string& instruction,
                                                    const std::string& gis_cmd,
                                                    const std::string& object_code, bool trigger_once,
                                                    bool is_block) {
  _puzzle_id = puzzle_id;
  _gis_cmd = gis_cmd;
  _object_code = object_code;
  _currently_depressed = false;
  // Clears the blink times of an earlier use; without an "intervals" word they stay 0 and the
  // laser never blinks.
  _misc_counter = _laser_turn_on_time = _laser_turn_off_time = 0;
  _is_block = is_block;
  _fire_once = trigger_once;
  const std::vector<std::string> words = qm::SplitText(instruction, ',');
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i] == "intervals") {
      // The three numbers must follow the word directly. For "intervals,50,100" there are three
      // words and 0 + 3 >= 3, so it throws instead of reading past the end.
      if (i + 3 >= words.size())
        throw std::runtime_error("A laser's 'intervals' needs three numbers. Culprit: " + instruction);
      // Scales the number by 1.2 and rounds to whole steps: 50 becomes 60, and 2 becomes 2 because
      // 2.4 rounds down.
      auto steps = [&](size_t k) { return static_cast<int>(std::lround(1.2f * eng::ParseFloat(words[k]))); };
      // The first number is the counter's starting value, so lasers with equal on and off times
      // can still blink out of step with each other.
      _misc_counter = steps(i + 1);
      _laser_turn_on_time = steps(i + 2);
      _laser_turn_off_time = steps(i + 3);
      // Skips the three numbers just read, so they are not looked at as words. Words other than
      // the two known ones are ignored without an error.
      i += 3;
    } else if (words[i] == "fast_trigger") {
      __FAST_TRIGGER = true;
    }
  }
  _wait_time = 0.f;
  StateFn = &MassCheckerLogic::_STATE_Laser;
}

void MassCheckerLogic::InitializeTripWire(const std::string& poly_points, int puzzle_id,
                                          const std::string& gis_cmd, const std::string& object_code) {
  _InitReset();
  _profile = PROFILE::Q1_TRIPWIRE;
  _SetLineMassCheckerAtts(poly_points, 1.f);
  _puzzle_id = puzzle_id;
  _gis_cmd = gis_cmd;
  _object_code = object_code;
  // A trip wire is a one-shot by nature: its report goes through the branch of _Trigger that
  // records the object code and sends ACTIVATE.
  _fire_once = true;
  puzzle::SetAnim(_anim, 2);
  if (_sprite) {
    // Must follow _InitReset, which sets the sprite back to white.
    _sprite->SetColor(GL::C_HexToColor("ffffff", 80));
    GL::ResolveSpriteRenderOrder(_sprite, "game_objects,52");
  }
  StateFn = &MassCheckerLogic::_STATE_TripWire;
}

void MassCheckerLogic::InitializeFlag(const std::string& gis_cmd) {
  _InitReset();
  _gis_cmd = gis_cmd;
  _object_code.clear();
  _profile = PROFILE::Q1_FLAG;
  puzzle::SetAnim(_anim, 4);
  if (_sprite) {
    // Lowers only the sprite; the detection line below is still centred on the root, reaching one
    // unit up and one down.
    _sprite->transform().SetLocalPosition({0, -0.875f, 0});
    GL::ResolveSpriteRenderOrder(_sprite, "bg_tiles,52");
  }
  const eng::Vec3 at = transform().position();
  _collision_detect_pt_A = {at.x, at.y + 1};
  _collision_detect_pt_B = {at.x, at.y - 1};
  // A random start keeps flags set up together from sparkling in step.
  _misc_counter = eng::engine().random().RangeInclusive(0, 9);
  StateFn = &MassCheckerLogic::_STATE_Flag;
}

// Turns the first two points into the detection line and fits the root to it; further points are
// ignored. The points count y downwards, so y is subtracted. With the root at (10, 5) and parsed
// points (0, 0) and (3, 4), the ends are (10, 5) and (13, 1), the root moves to (11.5, 3) and its
// x scale becomes 5.
void MassCheckerLogic::_SetLineMassCheckerAtts(const std::string& poly_points, float line_thickness) {
  const std::vector<eng::Vec2> points = GL::P_ParsePolyLine(poly_points, 16.f);
  if (points.size() < 2)
    throw std::runtime_error("A line mass checker needs at least two polyline points. Culprit: " +
                             poly_points);
  const eng::Vec3 at = transform().position();
  const eng::Vec2 a{at.x + points[0].x, at.y - points[0].y}, b{at.x + points[1].x, at.y - points[1].y};
  _collision_detect_pt_A = a;
  _collision_detect_pt_B = b;
  transform().SetPosition({(a.x + b.x) / 2, (a.y + b.y) / 2, 0});
  transform().SetEulerAngles({0, 0, GL::M_Vector2ToAngle(b - a)});
  transform().SetLocalScale({(b - a).Length(), line_thickness, 1});
}

// ---- reporting ----

void MassCheckerLogic::_Trigger(bool triggered) {
  // Letting go only broadcasts: the instructions and the one-shot record belong to the triggered
  // side.
  if (!triggered) {
    _Broadcast(PUZZLE_MSG::FLIP_OFF);
    return;
  }
  // Runs for one-shot and reusable checkers alike, at the checker's position and before the puzzle
  // message goes out.
  if (!_gis_cmd.empty()) GisInterpreter::GIS_ProcessInstructions(_gis_cmd, transform().position());
  if (_fire_once) {
    if (QM2::save_file) QM2::save_file->OC_WriteAndDoGisCmd(_object_code, "", transform().position());
    // FLIP_ON names a fixed state while ACTIVATE steps on from the current one. A lift with three
    // locations at location 1 stays there on FLIP_ON but goes to location 2 on ACTIVATE.
    _Broadcast(_profile == PROFILE::Q1_BATTERY_WT_SWITCH ? PUZZLE_MSG::FLIP_ON : PUZZLE_MSG::ACTIVATE);
    return;
  }
  // A reusable checker sends FLIP_ON here and FLIP_OFF above, so its receivers follow its state
  // instead of stepping on with each touch.
  _Broadcast(PUZZLE_MSG::FLIP_ON);
}

void MassCheckerLogic::_Broadcast(PUZZLE_MSG msg) {
  // A checker without a puzzle id can still run its instructions and record its code; only the
  // message is dropped.
  if (_puzzle_id != -1) LevelBuildLogic::BroadcastPuzzleMsg(_puzzle_id, msg);
}

void MassCheckerLogic::_Recycle() { eng::engine().pools().Recycle(object()); }
