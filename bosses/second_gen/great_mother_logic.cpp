#include "bosses/second_gen/great_mother_logic.h"

#include <charconv>

#include "core/qm2.h"
#include "foes/machines/robot_flyer_logic.h"
#include "level/level_build_logic.h"

void GreatMotherLogic::Initialize(bool face_right_, const std::string& instruction_,
                                  const std::string& defeat_GIS_) {
  set_up = "Initialize";
  ++set_up_count;
  face_right = face_right_;
  instruction = instruction_;
  defeat_GIS = defeat_GIS_;
  _hp = _max_hp = 600;
  defeated = false;
  reconnects = 0;
  // The eye waits parked 100 units above its socket until the shield breaks.
  moving_eye = nullptr;
  if (!QM2::level_builder) return;
  const eng::Vec3 socket = transform().position();
  if (eng::Object* o = QM2::level_builder->CreateObjectAtRuntime(
          LevelBuildLogic_RUNTIME_OBJ::Q1_BEAM_DRONE, {socket.x, socket.y + 100, 0}, DIRECTION::NONE)) {
    moving_eye = o->GetComponent<RobotFlyerLogic>();
    if (moving_eye) moving_eye->Initialize_BeamDrone("", "", "mother_eye", true);
  }
}

void GreatMotherLogic::InformStringEvent(const std::string& message) {
  if (message.rfind("dmg-", 0) == 0) {
    int n = 0;
    const char* first = message.data() + 4;
    const char* last = message.data() + message.size();
    if (std::from_chars(first, last, n).ec != std::errc{}) return;
    _hp -= n;
    if (_hp <= 0) defeated = true;
  } else if (message == "eye_returned") {
    ++reconnects;
  }
}
