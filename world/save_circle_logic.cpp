/*
 * Places the save point in a room, watches for the player standing on it, and turns text messages
 * into its sounds, animations and screen effects. SetUp relies on Awake having found the book; it
 * fixes the area to test, starts the spin and requests the bulb light whose range FixedUpdate then
 * drives. Every fixed step eases the floor light, bulb range and animation speed towards a
 * stepped-on or a resting look. A save message stops the book's hovering, and the later loop
 * message resumes it.
 */
#include "world/save_circle_logic.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string_view>

#include "core/db.h"
#include "core/gl.h"
#include "core/persistence_services.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/senses_services.h"
#include "core/settings_text.h"
#include "core/sprite_event_script.h"
#include "effects/light_engine.h"
#include "effects/light_unit_logic.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"

namespace {

constexpr float kRangeResting = 4.f;
constexpr float kRangeStepped = 6.f;
constexpr float kRangeStep = 0.02f;
constexpr float kColorStep = 0.1f;
constexpr int kParticleEvery = 15;

}  // namespace

void SaveCircleLogic::Awake() {
  if (book_sprite) _book_transform = &book_sprite->transform();
  // As the client, this object gets the animation's events through InformStringEvent; without them
  // a save would not return to the spin by itself.
  if (auto* events = gameObject()->GetComponentInChildren<SpriteEventScript>(true)) events->client = this;
  _dim_color = eng::Color{1.f, 1.f, 1.f, 0.6f};
  QM2::services.save_circle = this;
  QM2::services.save_point = this;
}

void SaveCircleLogic::OnDestroy() {
  // Cleared only while they still point here, so that destroying this object leaves another one's
  // registration alone.
  if (QM2::services.save_circle == this) QM2::services.save_circle = nullptr;
  if (QM2::services.save_point == this) QM2::services.save_point = nullptr;
}

bool SaveCircleLogic::SetUp(eng::Vec3 location, const std::string& attributes) {
  // 1. Position, stepping area, hovering.
  _up_down_timer = 0;
  // A player already standing here when the circle is placed counts as newly stepping on, so the
  // heal is sent again.
  _stepped_on = false;
  transform().SetPosition(location);
  _top_left_pt = {location.x - 0.5f, location.y + 0.5f};
  _bottom_right_pt = {location.x + 0.5f, location.y - 0.5f};
  _hover_up_down = true;

  // 2. Drawing order.
  if (floor_light_sprite) {
    // Defaults come first because the sort and sort_book settings below may replace them.
    floor_light_sprite->SetSortingLayerID(GL::sort_layer_game_objects);
    floor_light_sprite->SetSortingOrder(60);
  }
  if (book_sprite) {
    book_sprite->SetSortingLayerID(GL::sort_layer_game_objects);
    book_sprite->SetSortingOrder(40);
  }

  // 3. The settings text.
  float low = 3.f, high = 6.f;
  if (!attributes.empty()) {
    constexpr std::string_view kKind = "SaveCircle";
    for (const qm::Setting& s : qm::SplitSettings(attributes)) {
      if (s.key.empty() && !s.value) continue;  // an empty entry (";;" or a trailing ";")
      if (s.key == "intensity") {
        qm::SettingList n(s, kKind);
        n.Need(3, 0, "numbers");
        low = n.Number(0);
        high = n.Number(1);
        (void)n.Number(2);  // read, not used
      } else if (s.key == "sort") {
        if (floor_light_sprite) GL::ResolveSpriteRenderOrder(floor_light_sprite, s.Value(kKind));
      } else if (s.key == "sort_book") {
        if (book_sprite) GL::ResolveSpriteRenderOrder(book_sprite, s.Value(kKind));
      } else if (s.key == "ql") {
        if (!QM2::save_file) throw std::logic_error("SaveCircle: the save model does not exist yet");
        // A failed condition leaves before activation and before a light is requested, so an
        // object hidden by SetDown stays hidden and holds no light.
        if (!QM2::save_file->QL_EvaluateExpression(s.Value(kKind))) return false;
      } else {
        throw std::invalid_argument("Unrecognized property requested of 'SaveCircle' object. Culprit: " +
                                    s.key);
      }
    }
  }

  // 4. Shown, with its pulsing bulb light.
  gameObject()->SetActive(true);
  // Stays null when there is no light engine or the light has no unit logic; FixedUpdate then
  // leaves the range alone.
  _light_logic = nullptr;
  if (QM2::light_eng) {
    eng::Light2D* light =
        QM2::light_eng->RequestBulbLight(eng::Color{0.f, 1.f, 1.f, 1.f}, kRangeResting, 3.f);
    light->transform().SetPosition({location.x, location.y, -1.f});
    _light_logic = light->GetComponent<LightUnitLogic>();
    if (_light_logic) {
      _light_logic->SetLightBehavior(LightUnitLogic::LIGHT_OBJ_BEHAVIOR::PULSATE_INTENSITY, low, high, 0.04f,
                                     0.f);
      _light_logic->SetColorBehavior(LightUnitLogic::COLOR_BEHAVIOR::STATIC, eng::Color::White(),
                                     eng::Color::White(), 0.f, 0.f);
    }
  }

  // 5. Spin and hover.
  if (animator) animator->SetInteger("anim", kAnimSpin);
  return true;
}

void SaveCircleLogic::SetDown() {
  gameObject()->SetActive(false);
  _light_logic = nullptr;
}

void SaveCircleLogic::FixedUpdate() {
  const float dt = eng::time().deltaTime;
  if (_hover_up_down) {
    _up_down_timer += dt;
    // The sine below repeats every 2 s, so subtracting 2 wraps the clock without a jump. At 0.5 s
    // the book is at its top, 2.5 + 0.15 = 2.65; at 1.5 s it is at its bottom, 2.35.
    if (_up_down_timer > 2.f) _up_down_timer -= 2.f;
    if (_book_transform) {
      eng::Vec3 p = _book_transform->localPosition();
      p.y = 2.5f + 0.15f * std::sin(_up_down_timer * std::numbers::pi_v<float>);
      _book_transform->SetLocalPosition(p);
    }
  }

  eng::Light2D* light = _light_logic ? _light_logic->light() : nullptr;
  const bool player_on =
      eng::Physics2D::OverlapArea(_top_left_pt, _bottom_right_pt, GL::mask_PLAYER) != nullptr;
  if (player_on) {
    // Only the first step on the circle plays the sound and sends the heal; the player must leave
    // the area to set it off again.
    if (!_stepped_on) {
      if (QM2::services.sfx) QM2::services.sfx->PlayGlobalCommonSfx(225, 1.f, 1.f, 2);
      if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(VIZU_CMD::HALF_HEAL, 0.f);
    }
    _stepped_on = true;
    // Each step covers a tenth of the remaining difference, so the colour changes fast at first
    // and then settles: from alpha 0.6 the first step gives 0.64, the next 0.676.
    if (floor_light_sprite)
      floor_light_sprite->SetColor(
          eng::Color::Lerp(floor_light_sprite->color(), eng::Color::White(), kColorStep));
    if (light) light->SetRange(eng::mathf::MoveTowards(light->range(), kRangeStepped, kRangeStep));
    // The count is kept when the player steps off, so the first particle of the next visit can
    // come sooner than 15 steps.
    if (++_particle_timer >= kParticleEvery) {
      _particle_timer = 0;
      if (QM2::services.particles) {
        eng::Random& rnd = eng::engine().random();
        const eng::Vec3 at = transform().position();
        const eng::Vec3 spot{at.x + rnd.Range(-1.f, 1.f), at.y + rnd.Range(-1.5f, 1.5f), at.z};
        QM2::services.particles->GenerateCustomParticles(ParticleGenerator_C_PART::LINGERING_PARTICLE, spot,
                                                         0, eng::Vec2{}, DIRECTION::UP, std::nullopt, false);
      }
    }
    if (animator) animator->SetSpeed(1.1f);
  } else {
    _stepped_on = false;
    if (floor_light_sprite)
      floor_light_sprite->SetColor(eng::Color::Lerp(floor_light_sprite->color(), _dim_color, kColorStep));
    if (light) light->SetRange(eng::mathf::MoveTowards(light->range(), kRangeResting, kRangeStep));
    if (animator) animator->SetSpeed(0.7f);
  }
}

void SaveCircleLogic::InformEvent(int /*event_id*/) {}

void SaveCircleLogic::InformStringEvent(const std::string& message) {
  const CoreServices& sv = QM2::services;
  if (message == "save_anim") {
    if (sv.sfx) sv.sfx->PlayCommonSfx(248, transform().position(), 1.f, 0.f, 1.3f, 0.15f);
    if (animator) animator->SetInteger("anim", kAnimSave);
    // The hover clock stands still while this is off, so FixedUpdate leaves the book's height
    // alone during the save animation and later goes on from the same phase.
    _hover_up_down = false;
  } else if (message == "fx1") {
    if (sv.sfx) sv.sfx->PlayGlobalCommonSfx(190, 1.f, 1.f, 2);
  } else if (message == "fx2") {
    // The white flash is spared a player who switched flashing effects off.
    const bool flashing_off = QM2::save_file && QM2::save_file->flashing_disabled;
    if (sv.screen_covers && !flashing_off) sv.screen_covers->HazeScreen("ffffff", 1.f, 0.75f, 0.f);
    if (sv.persist_director) sv.persist_director->StartCommand(DB::GetLine("SAVE_GAME_TEXT"), nullptr, true);
  } else if (message == "spin_loop") {
    if (animator) animator->SetInteger("anim", kAnimSpin);
    _hover_up_down = true;
  }
}
