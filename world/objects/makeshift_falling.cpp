// Makeshift platforms: the room's falling branches and crumbling bridges.
#include <cstdlib>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/sprite_lib.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderer.h"
#include "world/makeshift_owp_logic.h"
#include "world/puzzles/puzzle_kit.h"

namespace {

using C_PART = ParticleGenerator_C_PART;

// Drives platforms that give way under the player, as a chain of states held in StateFn.
// SetFallingPlatform places the platform and starts scanning; a player standing on it, or an
// outside "break" message, starts a shake, and the end of the shake calls _FallingPlatformBreak. A
// bridge then turns invisible in place, while a branch swings down, fades and is recycled.
// _vectorA and _vectorB are shared by all stages and change meaning: first the scan line, then the
// bridge's dust line or the branch's fall path.
void Particles(C_PART kind, eng::Vec3 at, int intensity, eng::Vec2 deviation, DIRECTION dir,
               const std::optional<std::string>& color) {
  if (QM2::p_g) QM2::p_g->GenerateCustomParticles(kind, at, intensity, deviation, dir, color, false);
}

void Sfx(const char* name, eng::Vec3 at, float pan, float pitch_deviation) {
  if (QM2::sound_g)
    QM2::sound_g->PlayUncommonSfx(name, at, 1.f, pan, GL::M_RandomPitch(1.f, pitch_deviation), 0.f);
}

float Random01() { return static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX); }

// One falling profile: its kind, sprite and edge, and how far the transform moves from the placed
// point so that the platform turns about its pivot.
struct FallingRow {
  MakeShiftOWPLogic::PLATFORM_TYPE type;
  int sprite_slot;
  float edge_width;
  eng::Vec2 edge_offset, pivot_shift;
};

}  // namespace

void MakeShiftOWPLogic::SetFallingPlatform(int profile, DIRECTION dir, const std::string& object_code) {
  _object_code = object_code;
  // Undoes what an earlier break left on a pooled object: the branch's turn and the faded or
  // cleared color.
  _sprite->transform().SetLocalEulerAngles({0, 0, 0});
  _sprite->SetColor(eng::Color::White());
  _sprite->SetEnabled(true);
  if (_hurtbox) _hurtbox->Activate(false, 0.f, 0.f);
  static const FallingRow kRows[] = {
      {PLATFORM_TYPE::Q1_FALLING_BRANCH, 8, 2.5f, {1.25f, 0.f}, {-1.25f, 0.5f}},
      {PLATFORM_TYPE::Q1_FALLING_BRANCH, 9, 2.f, {1.f, 0.f}, {-1.f, 0.5f}},
      {PLATFORM_TYPE::Q1_CRUMBLING_BRIDGE, 35, 3.125f, {0.f, 0.f}, {0.f, 0.5f}},
  };
  eng::Vec2 shift{0.f, 0.f};
  float width = 0.f;
  if (profile >= 0 && profile <= 2) {
    const FallingRow& r = kRows[profile];
    _platform_type = r.type;
    puzzle::ShowPuzzleSprite(_sprite, r.sprite_slot);
    _SetOwpSize(r.edge_width, r.edge_offset);
    shift = r.pivot_shift;
    width = r.edge_width;
  } else if (_edge_collider) {
    // Another profile keeps the pooled object's kind, sprite and edge.
    const std::vector<eng::Vec2>& pts = _edge_collider->points();
    if (pts.size() >= 2) width = pts.back().x - pts.front().x;
  }
  // A random start from 0 to 9 spreads the scans of several platforms over different steps: from 9
  // the first scan comes on the third call, from 0 on the twelfth.
  _misc_count = std::rand() % 10;
  GL::ResolveSpriteRenderOrder(_sprite, "game_objects,49");
  if (dir == DIRECTION::LEFT) {
    _transform->SetLocalScale(GL::flipped_x);
    // The pivot lies on the other side of a mirrored platform.
    shift.x = -shift.x;
  } else {
    _transform->SetLocalScale({1, 1, 1});
  }
  const eng::Vec3 p = _transform->position();
  _transform->SetPosition(p + eng::Vec3{shift.x, shift.y, 0.f});
  // The scan line is centered on the placed point, not on the shifted transform. Profile 0 placed
  // at (10, 5) facing right moves its transform to (8.75, 5.5) and scans from x 8.75 to 11.25 at y
  // 6.
  _vectorA = {p.x - width / 2.f, p.y + 2.f * shift.y, 0.f};
  _vectorB = {p.x + width / 2.f, p.y + 2.f * shift.y, 0.f};
  StateFn = &MakeShiftOWPLogic::_STATE_FallingPlatformScanning;
}

void MakeShiftOWPLogic::_STATE_FallingPlatformScanning() {
  if (++_misc_count < 12) return;
  _misc_count = 0;
  const eng::RaycastHit2D hit = GL::C_CastMultiRays({_vectorA.x, _vectorA.y}, {_vectorB.x, _vectorB.y},
                                                    {0.f, 0.2f}, GL::mask_PLAYER, 6);
  if (!hit || !QM2::vizu_script) return;
  eng::Transform* player = QM2::vizu_script->GetTransform();
  // Touching the line is not enough: the player must be above the transform and standing, so
  // jumping up through the platform does not break it.
  if (player && player->position().y > _transform->position().y &&
      QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::STANDING_ON_OWP))
    _StartTheBreaking(0.3f);
}

void MakeShiftOWPLogic::OutsideBreak(float start_break_time) {
  // Only a scanning platform can be started, so a repeated message does not restart the shake.
  if (StateFn == &MakeShiftOWPLogic::_STATE_FallingPlatformScanning) _StartTheBreaking(start_break_time);
}

void MakeShiftOWPLogic::InformStringEvent(const std::string& message) {
  if (message == "break") OutsideBreak(0.3f);
}

void MakeShiftOWPLogic::_StartTheBreaking(float start_break_time) {
  const eng::Vec3 p = _transform->position();
  Sfx("q1_branch_crack", p, 0.4f, 0.1f);
  // Recorded at the first crack, before the platform actually gives way.
  if (QM2::save_file) QM2::save_file->OC_Write(_object_code);
  // The callback runs later and holds a reference that may come up empty by then, not a bare
  // pointer.
  eng::Ref<MakeShiftOWPLogic> self(this);
  if (QM2::juicer)
    QM2::juicer->J_ShakeAdvanced(
        &_sprite->transform(), _sprite->transform().localPosition(), 1.f, 0.03125f, 0, false,
        eng::Ease::Linear,
        [self] {
          if (MakeShiftOWPLogic* platform = self.get()) platform->_FallingPlatformBreak();
        },
        start_break_time, true);
  // Ends the scanning, so the break can't be started a second time.
  StateFn = nullptr;
  if (_platform_type == PLATFORM_TYPE::Q1_CRUMBLING_BRIDGE) {
    // From here on the two points mark the dust line, 1.5 to each side of the transform.
    _vectorA = p - eng::Vec3{1.5f, 0.f, 0.f};
    _vectorB = p + eng::Vec3{1.5f, 0.f, 0.f};
    _misc_count = 0;
    StateFn = &MakeShiftOWPLogic::_STATE_BridgeDust;
  }
}

void MakeShiftOWPLogic::_STATE_BridgeDust() {
  // Lets one bit fall on every 17th call, at a random point of the line.
  if (++_misc_count <= 16) return;
  _misc_count = 0;
  if (QM2::p_g)
    QM2::p_g->NEWTYPE_BitsConicalBlast(0, 0.f, 0.f, 1, eng::Vec3::Lerp(_vectorA, _vectorB, Random01()),
                                       GL::white_color, 0.f, 0.f, true);
}

void MakeShiftOWPLogic::_FallingPlatformBreak() {
  // The edge goes first, so the platform stops carrying the player before the effects play.
  _edge_collider->SetEnabled(false);
  const eng::Vec3 p = _transform->position();
  if (_platform_type == PLATFORM_TYPE::Q1_CRUMBLING_BRIDGE) {
    Sfx("q1_bridge_break", p, 0.2f, 0.05f);
    // The bridge is made transparent, not recycled, so the object stays in the room.
    _sprite->SetColor({1.f, 1.f, 1.f, 0.f});
    for (int i = 0; i < 5; ++i) {
      // Five evenly spaced points, both ends included: -1.5, -0.75, 0, 0.75 and 1.5 from the
      // middle.
      const eng::Vec3 at = eng::Vec3::Lerp(_vectorA, _vectorB, static_cast<float>(i) * 0.25f);
      Particles(C_PART::Q1_CLOUD, at, -2, {1, 1}, DIRECTION::NONE, std::nullopt);
      if (QM2::p_g)
        QM2::p_g->NEWTYPE_BitsConicalBlast(0, 45.f + 90.f * Random01(), 0.f, 1, at, GL::white_color,
                                           12.f + 2.f * Random01(), 0.f, false);
    }
    StateFn = nullptr;
    return;
  }
  if (_platform_type != PLATFORM_TYPE::Q1_FALLING_BRANCH) return;
  Sfx("q1_duri_crack", p, 0.2f, 0.05f);
  // The fall runs from the current position to 4 units below it.
  _vectorA = p;
  _vectorB = p - eng::Vec3{0.f, 4.f, 0.f};
  Particles(C_PART::COLOR_BITS_XSMALL, p, 2, {0, 0}, DIRECTION::UP, std::string("a57033"));
  Particles(C_PART::Q1_CLOUD, p, 0, {1, 1}, DIRECTION::UP, std::nullopt);
  eng::Ref<MakeShiftOWPLogic> self(this);
  eng::engine()
      .tweens()
      .Value(0.f, 1.f, 0.75f,
             [self](float t) {
               MakeShiftOWPLogic* b = self.get();
               if (!b) return;
               // A mirrored branch turns the opposite way, because the parent's flipped scale also
               // flips the rotation one sees.
               const bool mirrored = b->_transform->localScale().x < 0.f;
               b->_sprite->transform().SetLocalEulerAngles({0.f, 0.f, mirrored ? 65.f * t : -65.f * t});
               b->_sprite->SetColor({1.f, 1.f, 1.f, 1.f - t});
               // Turn, fade and fall share t. At t = 0.25 the branch is 1 unit down, turned by
               // 16.25 degrees and at 0.75 alpha.
               b->_transform->SetPosition(eng::Vec3::Lerp(b->_vectorA, b->_vectorB, t));
               // Recycled only at the end of the tween, and only if nothing else has done so
               // already.
               if (t >= 1.f && !eng::engine().pools().IsRecycled(b->gameObject()))
                 eng::engine().pools().Recycle(b->gameObject());
             })
      .SetEase(eng::Ease::InQuad)
      .SetHolder(QM2::OBJ_CLR_ON_LVL_LOAD);
}
