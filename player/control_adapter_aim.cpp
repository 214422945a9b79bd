// The pointer aim: one angle, mouse_angle, from the pointer, a touch or the left touch stick, read
// by the crossbow, the slingshot and the fishing game.
#include <cmath>
#include <limits>

#include "core/gl.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "player/control_adapter.h"
#include "port/virtual_controller.h"

namespace {

// An angle in degrees reduced into [0, 360).
float Wrap360(float degrees) {
  // fmod keeps the sign of its input, so negative angles need one more turn: -90 stays -90 here
  // and becomes 270 below.
  float a = std::fmod(degrees, 360.f);
  if (a < 0) a += 360.f;
  return a;
}

float Distance(eng::Vec3 a, eng::Vec3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

eng::Vec3 ControlAdapter::_PointerPosition() const {
  const eng::Vec2 p = eng::Engine::Get().Service<eng::Input>().devices().pointerPosition();
  return {p.x, p.y, 0};
}

// Makes the present position the baseline, so an unforced track returns false until the pointer is
// a pixel away from it. mouse_angle keeps its value.
void ControlAdapter::ResetMouse() { _prev_mouse_position = _curr_mouse_position = _PointerPosition(); }

bool ControlAdapter::TrackMouseForCrossBow(bool force_set_mouse) {
  const eng::Vec3 pointer = _PointerPosition();
  // Measured from the last accepted position, not the last call, so slow drags add up: three steps
  // of 0.4 pixels in one direction pass on the third, at 1.2.
  if (!force_set_mouse && Distance(pointer, _curr_mouse_position) < 1.f) return false;
  _prev_mouse_position = _curr_mouse_position;
  _curr_mouse_position = pointer;

  const VirtualButton* tool = vc ? vc->GetVirtualButton(KeyRole::TOOL) : nullptr;
  if (!tool) return false;
  const eng::Vec3 origin = tool->UnitPosition;

  eng::Vec3 target = pointer;
  const auto& touches = eng::Engine::Get().Service<eng::Input>().devices().touches();
  // With several fingers down, the one nearest the tool button aims, so a finger elsewhere on the
  // screen doesn't pull the angle away.
  if (touches.size() > 1) {
    float best = std::numeric_limits<float>::max();
    for (const eng::Touch& t : touches) {
      const eng::Vec3 at{t.position.x, t.position.y, 0};
      const float d = Distance(at, origin);
      if (d < best) {
        best = d;
        target = at;
      }
    }
  }

  eng::Vec3 world_target = target, world_origin = origin;
  // Both points are converted together or not at all, since their difference only gives a
  // direction within one space.
  if (const eng::Camera2D* cam = eng::Camera2D::main()) {
    world_target = cam->ScreenToWorldPoint(target);
    world_origin = cam->ScreenToWorldPoint(origin);
  }
  mouse_angle =
      Wrap360(GL::M_Vector2ToAngle({world_target.x - world_origin.x, world_target.y - world_origin.y}));
  return true;
}

bool ControlAdapter::TrackLeftStickForFishing() {
  // Before the on-screen controller exists, the angle comes from a zero vector, and the result is
  // still true.
  const eng::Vec2 dir = vc ? vc->GetStick(Stick::Left)->StickDirection : eng::Vec2{};
  mouse_angle = Wrap360(GL::M_Vector2ToAngle(dir));
  return true;
}

bool ControlAdapter::TrackMouseForFishing() {
  const eng::Vec3 pointer = _PointerPosition();
  if (Distance(pointer, _curr_mouse_position) < 1.f) return false;
  _prev_mouse_position = _curr_mouse_position;
  _curr_mouse_position = pointer;
  const eng::Screen& screen = eng::Engine::Get().screen();
  // Fractions of the screen size, so the centre follows the resolution: 1920 x 1080 gives about
  // (407.9, 599.8).
  const eng::Vec2 centre{screen.width * 0.21245f, screen.height * 0.55534f};
  mouse_angle = Wrap360(GL::M_Vector2ToAngle({pointer.x - centre.x, pointer.y - centre.y}));
  return true;
}
