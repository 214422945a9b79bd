#pragma once
// SaveCircleLogic: the save point, a glowing circle on the floor with a book floating above it. One
// exists in the scene; a room that has one places it with SetUp, and every room load puts it away
// with SetDown. Stepping onto the circle heals the player; saving plays the book's save animation,
// whose events make a sound, flash the screen white and show the save message.
#include <string>

#include "core/i_message_interface.h"
#include "core/services.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class SpriteRenderer;
class Animator;
class Transform;
}  // namespace eng
class LightUnitLogic;

class SaveCircleLogic : public eng::Component, public IMessageInterface, public ISavePoint {
 public:
  // ---- fields, in declaration order ----
  eng::Vec2 _top_left_pt{}, _bottom_right_pt{};  // the stepping area: one tile around the position
  float _up_down_timer = 0;                      // the book's hover phase, 0 to 2 s
  int _particle_timer = 0;                       // fixed steps since the last particle while stepped on
  eng::Color _dim_color = eng::Color::White();   // the circle's resting colour
  bool _stepped_on = false;
  bool _hover_up_down = false;
  eng::Transform* _book_transform = nullptr;
  eng::SpriteRenderer* book_sprite = nullptr;         // scene data
  eng::SpriteRenderer* floor_light_sprite = nullptr;  // scene data
  eng::Animator* animator = nullptr;                  // scene data; integer "anim": 50 spin, 51 save
  LightUnitLogic* _light_logic = nullptr;             // the pooled bulb light while placed

  static constexpr int kAnimSpin = 50;
  static constexpr int kAnimSave = 51;

  // Creation: the book's transform, the animation events, the dim colour; registers as the scene's
  // save point (QM2::services.save_circle and QM2::services.save_point).
  void Awake() override;
  void OnDestroy() override;

  // Places the save point at `location` with its settings text (intensity, sort, sort_book, ql);
  // false, and hidden, when its ql condition does not hold. Another key throws.
  bool SetUp(eng::Vec3 location, const std::string& attributes) override;
  eng::Transform* CircleTransform() override { return &transform(); }
  // Hides the save point and forgets its light; every room load runs it.
  void SetDown() override;

  void FixedUpdate() override;

  // ---- IMessageInterface ----
  void InformEvent(int event_id) override;
  // "save_anim" (from SaveFile::SaveGame), and the animation events "fx1", "fx2", "spin_loop".
  void InformStringEvent(const std::string& message) override;
};
