#pragma once
// The hero in the water, ladder and meals demo room (demo_room_04), with its places in world units:
// a tile column c starts at x = c - 0.5 and a tile row r at y = 127.5 - r.
#include <functional>

#include "engine/core/engine.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/mover2.h"
#include "tests/player/hero_fixture.h"

namespace qmtest {

class WaterRoomTest : public HeroTest {
 protected:
  WaterRoomTest() { room_on_set_up = "demo_room_04"; }

  static constexpr float kFloorY = 107.5f;        // top of the floor (row 20)
  static constexpr float kHalfHeight = 0.71875f;  // half the standing body box
  // The pool: columns 28 to 35, its surface at the floor's height, 3 deep.
  static constexpr float kPoolX = 31.5f, kPoolBottomY = 104.5f;
  // The ladder: straight up in column 40 from the floor to y 119.5, then up to the left at 45
  // degrees to y 115.5 + 4, then along the ceiling (row 3) from x 27.5 to 36.5; a one-way platform
  // crosses the straight part at y 113.5 and a low one lies over the ceiling ladder's left end.
  static constexpr float kLadderX = 40.f, kLadderTopY = 119.5f;
  static constexpr float kPlatformOnLadderY = 113.5f;
  static constexpr float kCeilingBarY = 124.f, kCeilingBarLeft = 27.5f;
  // A lone bar (row 11, x 47.5 to 53.5) with nothing above it.
  static constexpr float kLoneBarY = 116.f, kLoneBarLeft = 47.5f;

  // Puts the hero's centre there, at rest.
  void Place(float x, float y) {
    hero->transform().SetPosition({x, y, 0.f});
    hero->velocity = {0.f, 0.f};
    hero->momentum = {0.f, 0.f};
  }
  // Standing on the floor at x.
  void PlaceOnFloor(float x) { Place(x, kFloorY + kHalfHeight + 0.01f); }
  bool OnGround() const { return hero->_mover2 && hero->_mover2->collision_info.below; }
  void Go(VS state, float wait = 0.f) { hero->_GoToState(state, wait); }
  // n frames of the current state routine as the hero's frame runs it (the state timer grows by
  // the frame time first), without the rest of the frame: no input, gravity or move.
  // Called through std::invoke, not as `(hero->*(hero->StateFn))()`: GCC 12 with UBSan's vptr
  // check compiles that form, in a member function of another class and on a class with several
  // polymorphic bases, into a call on an uninitialised object pointer (a misaligned HeroTest, then
  // a SEGV, in the sanitizer build).
  void RunRoutine(int n = 1) {
    for (int i = 0; i < n; ++i) {
      hero->_wait_time += eng::time().deltaTime;
      std::invoke(hero->StateFn, hero);
    }
  }
  // Runs the routine until `done` holds, at most `max` frames; the frames it took (max + 1: never).
  template <class F>
  int RunRoutineUntil(F&& done, int max = 600) {
    for (int i = 0; i <= max; ++i) {
      if (done()) return i;
      RunRoutine();
    }
    return max + 1;
  }
  // The hitboxes the spawn hub has lent out.
  std::vector<Hitbox*> BorrowedHitboxes() {
    std::vector<Hitbox*> out;
    for (eng::Object* o : E().pools().Live(QM2::item_gen->borrowed_hitbox_template))
      out.push_back(o->GetComponent<Hitbox>());
    return out;
  }
  // The hero stands on the floor, as the mover reports it after landing.
  void StandOnFloor(float x) {
    PlaceOnFloor(x);
    Step(5);
    hero->_mover2->collision_info.below = true;
  }
};

}  // namespace qmtest
