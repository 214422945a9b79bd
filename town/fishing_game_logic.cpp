// The reel minigame: the ring's phases and reversals, the arrow, and the reeling query.
#include "town/fishing_game_logic.h"

#include <cmath>

#include "core/gl.h"
#include "core/i_control_adapter.h"
#include "core/sprite_lib.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"
#include "port/manager/test_mgr.h"
#include "script/director_logic.h"

namespace {

// The section's tint is not switched at once: each reeling query moves it a quarter of the way
// toward green (arrow inside) or red (outside), so brief slips show as a blend.
constexpr eng::Color kGreen{0.f, 1.f, 0.f, 1.f};
constexpr eng::Color kRed{1.f, 0.f, 0.f, 1.f};

// Null while there is no director; callers test the result before reading input.
IControlAdapter* Control() { return QM2::director ? QM2::director->control : nullptr; }

// Without a player script the answer is false for whatever status is asked, so FixedUpdate then
// treats the fight as over and shrinks the HUD.
bool Query(VIZU_QUERY_STATUS q) { return QM2::vizu_script && QM2::vizu_script->QueryStatus(q); }

// A piece of the HUD: a HUD picture (its placeholder until the art comes; -1 the plain bar picture),
// drawn over the room.
eng::SpriteRenderer* AddSprite(eng::Transform* parent, const char* name, int hud_entry, int order) {
  eng::Object* o = eng::engine().CreateObject(name, parent);
  auto* s = o->AddComponent<eng::SpriteRenderer>();
  s->SetSprite(eng::engine().Service<eng::RenderSystem>().GetSprite(
      hud_entry >= 0 ? "hud_sprites/" + std::to_string(hud_entry) : std::string("hud_sprites/0")));
  // A higher order is drawn later: ring 20, section 21, arrow 22, alert 23. In the stamina bar the
  // shadow (21) lies under the current value (22), so it shows only where it is longer.
  GL::ResolveSpriteRenderOrder(s, "fg_effects," + std::to_string(order));
  return s;
}

}  // namespace

void FishingGameLogic::Awake() {
  // Registration and _transform come before the early return below, so a HUD brought by the scene
  // needs them too. Such a HUD may lack pieces, which is why later code tests the piece pointers.
  QM2::fishing_game = this;
  MenuServices::fishing_game = this;
  _transform = &transform();
  if (reverse_group) return;  // the scene brought its own HUD
  // The ring, the section and the arrow turn about the HUD's centre; the stamina bar sits below.
  reverse_group = &eng::engine().CreateObject("ReverseGroup", _transform)->transform();
  circle_transform = &eng::engine().CreateObject("Circle", reverse_group)->transform();
  circle_graphic = AddSprite(circle_transform, "CircleGraphic", 61, 20);
  circle_graphic2 = AddSprite(circle_transform, "CircleGraphic2", 62, 20);
  section_transform = &eng::engine().CreateObject("Section", reverse_group)->transform();
  section_graphic = AddSprite(section_transform, "SectionGraphic", 58, 21);
  arrow_transform = &eng::engine().CreateObject("Arrow", reverse_group)->transform();
  arrow_graphic = AddSprite(arrow_transform, "ArrowGraphic", 63, 22);
  alert_graphic = AddSprite(reverse_group, "Alert", 64, 23);
  // Parented to the HUD itself and not to reverse_group, so a reversal does not turn the stamina
  // bar upside down.
  fish_stamina_transform = &eng::engine().CreateObject("FishStamina", _transform)->transform();
  fish_stamina_transform->SetLocalPosition({0, -2.25f, 0});
  fish_stamina_bg_bar = AddSprite(fish_stamina_transform, "StaminaBg", -1, 20);
  fish_stamina_shadow_bar = &AddSprite(fish_stamina_transform, "StaminaShadow", -1, 21)->transform();
  fish_stamina_hp_bar = &AddSprite(fish_stamina_transform, "StaminaBar", -1, 22)->transform();
}

void FishingGameLogic::Start() {
  object()->SetActive(false);
  // The zero scale is the starting point for FixedUpdate, which grows the HUD by 0.1 a step;
  // StartMiniGame does not set the scale itself.
  _transform->SetLocalScale({0, 0, 0});
}

void FishingGameLogic::OnDestroy() {
  // Each pointer is cleared only if it still names this object, so destroying an old instance
  // leaves a newer one registered.
  if (QM2::fishing_game == this) QM2::fishing_game = nullptr;
  if (MenuServices::fishing_game == this) MenuServices::fishing_game = nullptr;
}

// Closes at once, without the shrinking that ends a normal game. The command goes out last, when
// is_running is already false.
void FishingGameLogic::ForceQuit() {
  is_running = false;
  object()->SetActive(false);
  if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(VIZU_CMD::INTERRUPT_QUIT_FISHING, 0);
}

// Local to reverse_group, as is ArrowAngle, so the difference between the two stays the same when
// the whole ring is turned over.
float FishingGameLogic::SectionAngle() const {
  return section_transform ? section_transform->localEulerAngles().z : 0.f;
}
float FishingGameLogic::ArrowAngle() const {
  return arrow_transform ? arrow_transform->localEulerAngles().z : 0.f;
}

// The player must report IS_FISHING_FIGHTING by the time FixedUpdate first reaches its scaling
// step: from scale 0 it would otherwise deactivate the object again immediately. phase_duration
// must exceed one fixed step, or each step starts a new phase and returns before the section, bars
// and scale are updated.
void FishingGameLogic::StartMiniGame(eng::Transform* fish_transform, bool anchor_on_right, float fish_stamina,
                                     float movement_variance, float reversal_chance, float section_spd,
                                     float phase_duration, SECTION_WIDTH section_width) {
  auto& rnd = eng::engine().random();
  object()->SetActive(true);
  is_running = true;
  if (alert_graphic) alert_graphic->SetEnabled(false);
  _alert_is_on = false;
  _time_minigame_began = eng::time().time;
  // Drawn once per game, so the section drifts mostly one way in a given game: 60% of its ordinary
  // moves go clockwise, or 40%.
  _move_clockwise_chance = rnd.Value() < 0.5f ? 0.6f : 0.4f;
  _reversal_chance = reversal_chance;
  if (IControlAdapter* c = Control()) c->ResetMouse();
  if (circle_graphic) circle_graphic->SetColor(eng::Color::White());
  if (circle_graphic2) circle_graphic2->SetColor(eng::Color::Clear());
  _reversed_HUD = false;
  if (reverse_group) reverse_group->SetLocalEulerAngles({0, 0, 0});
  if (alert_graphic) alert_graphic->transform().SetLocalEulerAngles({0, 0, 0});
  SetEnabled(true);
  _fish_transform = fish_transform;
  _curr_fish_stamina = _max_fish_stamina = fish_stamina;
  _anchor_on_right = anchor_on_right;
  // The backing is drawn as a unit quad: its scale is its size.
  if (fish_stamina_bg_bar)
    fish_stamina_bg_bar->transform().SetLocalScale({fish_stamina / 50.f + 0.24914f, 0.5f, 1});
  if (fish_stamina_hp_bar) {
    const eng::Vec3 s = fish_stamina_hp_bar->localScale();
    // Full stamina of 50 gives an x scale of 2. FixedUpdate divides by the same 25, so both places
    // must change together.
    fish_stamina_hp_bar->SetLocalScale({fish_stamina / 25.f, s.y, s.z});
    if (fish_stamina_shadow_bar) fish_stamina_shadow_bar->SetLocalScale(fish_stamina_hp_bar->localScale());
  }
  _move_variance = movement_variance;
  _section_speed_degrees = section_spd;
  _phase_time_left = _phase_duration = phase_duration;
  _alert_sfx_counter = 0;
  _i_frames = 0;
  _sudden_burst_frames = 0;
  const float start_angle = rnd.Range(0.f, 360.f);
  if (section_transform) section_transform->SetLocalEulerAngles({0, 0, start_angle});
  // The goal starts at the section's own angle, so the section rests until the first phase ends.
  _section_move_target = start_angle;
  int picture = 60;
  switch (section_width) {
    case SECTION_WIDTH::DEGREES_90:
      _half_section_width_degrees = 45.f, picture = 57;
      break;
    case SECTION_WIDTH::DEGREES_45:
      _half_section_width_degrees = 22.5f, picture = 58;
      break;
    case SECTION_WIDTH::DEGREES_22:
      _half_section_width_degrees = 11.25f, picture = 59;
      break;
    default:
      _half_section_width_degrees = 5.625f;
      break;
  }
  // If the picture is not in the library the section keeps its present one; the hit width set
  // above applies regardless.
  if (section_graphic && QM2::sprite_lib && picture < static_cast<int>(QM2::sprite_lib->hud_sprites.size()))
    section_graphic->SetSprite(QM2::sprite_lib->hud_sprites[static_cast<size_t>(picture)]);
}

void FishingGameLogic::FixedUpdate() {
  const float dt = eng::time().fixedDeltaTime;
  _phase_time_left -= dt;

  // The arrow fades in.
  if (arrow_transform) {
    // One value serves as width and opacity, and closes half the remaining gap each step: 0, 0.5,
    // 0.75.
    const float s = eng::mathf::Lerp(arrow_transform->localScale().x, 1.f, 0.5f);
    arrow_transform->SetLocalScale({s, 1, 1});
    if (arrow_graphic) arrow_graphic->SetColor({1, 1, 1, s});
  }

  // Where the arrow turns: the stick's angle, else the d-pad.
  if (IControlAdapter* c = Control()) {
    if (c->TrackLeftStickForFishing()) {
      _mobile_arrow_angle = c->mouse_angle;
    } else {
      // Right and left turn 2 degrees a step, or 4 with sprint; down and up turn 4 either way.
      // Right wins over down and left over up, while right and left together cancel out. The sign
      // swaps these directions while the HUD is reversed; a tracked stick sets the angle directly
      // and ignores it.
      const float step = c->SPRINT_HELD ? 4.f : 2.f;
      const float sign = _reversed_HUD ? -1.f : 1.f;
      if (c->DPAD_R_HELD)
        _mobile_arrow_angle -= sign * step;
      else if (c->DPAD_D_HELD)
        _mobile_arrow_angle -= sign * 4.f;
      if (c->DPAD_L_HELD)
        _mobile_arrow_angle += sign * step;
      else if (c->DPAD_U_HELD)
        _mobile_arrow_angle += sign * 4.f;
    }
    if (TestMgr::bHandleMode) {
      // Runs after the stick and d-pad, so axes pushed beyond 0.3 override the angle they chose.
      const eng::Vec2 axes{c->LEFT_RIGHT_AXIS, c->UP_DOWN_AXIS};
      if (axes.Length() > 0.3f) _mobile_arrow_angle = GL::M_Vector2ToAngle(axes);
    }
  }
  if (arrow_transform)
    arrow_transform->SetLocalEulerAngles(
        {0, 0, eng::mathf::LerpAngle(ArrowAngle(), _mobile_arrow_angle, 0.5f)});

  // A new phase: a reversal or a move of the section's goal; nothing else moves this step.
  if (_phase_time_left <= 0) {
    _phase_time_left = _phase_duration;
    auto& rnd = eng::engine().random();
    // A reversal needs a player who is, or was just now, on the section. A query inside sets
    // _i_frames to 5 and each free one outside takes 1, so one miss (4) still qualifies and two
    // (3) do not.
    if (_i_frames > 3 && rnd.Value() < _reversal_chance) {
      _Reversal();
    } else {
      const bool clockwise = rnd.Value() < _move_clockwise_chance;
      const float size = rnd.Value() < 0.5f ? _move_variance : _move_variance / 2.f;
      // The goal is a running sum that is not wrapped: 350 + 30 gives 380, which is 20 on the
      // ring. Compare or approach it only with the angle functions.
      _section_move_target += clockwise ? -size : size;
    }
    return;
  }

  if (section_transform) {
    // A reversal's burst lasts 15 moving steps at 12 degrees, together 180, just enough for the
    // jump to the far side.
    const float max_step = _sudden_burst_frames > 0 ? 12.f : _section_speed_degrees;
    section_transform->SetLocalEulerAngles(
        {0, 0, eng::mathf::MoveTowardsAngle(SectionAngle(), _section_move_target, max_step)});
  }
  --_sudden_burst_frames;

  if (fish_stamina_hp_bar) {
    const eng::Vec3 s = fish_stamina_hp_bar->localScale();
    fish_stamina_hp_bar->SetLocalScale({_curr_fish_stamina / 25.f, s.y, s.z});
    if (fish_stamina_shadow_bar) {
      const eng::Vec3 sh = fish_stamina_shadow_bar->localScale();
      // The shadow closes 1% of the gap per step, so recently drained stamina stays visible as a
      // trailing strip.
      fish_stamina_shadow_bar->SetLocalScale(
          {eng::mathf::Lerp(sh.x, _curr_fish_stamina / 25.f, 0.01f), sh.y, sh.z});
    }
  }

  const eng::Vec3 hud = _transform->localScale();
  if (Query(VIZU_QUERY_STATUS::IS_FISHING_FIGHTING)) {
    _transform->SetLocalScale(
        {eng::mathf::MoveTowards(hud.x, 1.f, 0.1f), eng::mathf::MoveTowards(hud.y, 1.f, 0.1f), 1});
  } else {
    const float x = eng::mathf::MoveTowards(hud.x, 0.f, 0.1f), y = eng::mathf::MoveTowards(hud.y, 0.f, 0.1f);
    _transform->SetLocalScale({x, y, 1});
    // is_running stays true while the HUD shrinks and drops only here, at zero scale.
    if (x <= 0 && y <= 0) {
      is_running = false;
      object()->SetActive(false);
    }
  }
}

void FishingGameLogic::_Reversal() {
  ++reversal_count;
  _sudden_burst_frames = 15;
  // The jump carries the section away from the arrow, so the player gets 15 free queries to
  // follow. Reaching the section again replaces what is left with the usual 5.
  _i_frames = 15;
  if (QM2::sound_g) QM2::sound_g->PlayCommonSfx(184, _transform->position(), 1.f, 0.f, 1.25f, 0.f);
  _section_move_target += 180.f;
  if (QM2::camera_control) QM2::camera_control->ActionRotate(0.85f, 8.f, 1.f, false);
  if (_fish_transform && QM2::juicer)
    if (auto* fish_sprite = _fish_transform->object()->GetComponentInChildren<eng::SpriteRenderer>(true))
      QM2::juicer->J_ShakeZero(&fish_sprite->transform(), 0.3f, 0.0625f, eng::Ease::Linear, nullptr);
  if (_reversed_HUD) {
    if (reverse_group && QM2::juicer)
      QM2::juicer->J_RotateTween(reverse_group, 360.f, {0, 0, 0}, 0.3f, eng::Ease::OutCirc, nullptr, true);
    // The alert is a child of the turned group, so it needs its own counter-turn: 0 with the ring
    // upright here, 180 when reversed, making 360 in all.
    if (alert_graphic) alert_graphic->transform().SetLocalEulerAngles({0, 0, 0});
    if (QM2::juicer) {
      // The two ring pictures cross-fade: the first is opaque when upright, the second when
      // reversed.
      if (circle_graphic)
        QM2::juicer->J_ColorLerp(circle_graphic, false, circle_graphic->color(), eng::Color::White(), 0.25f,
                                 0.f, eng::Ease::Linear, nullptr, false, 0.f);
      if (circle_graphic2)
        QM2::juicer->J_ColorLerp(circle_graphic2, false, circle_graphic2->color(), eng::Color::Clear(), 0.25f,
                                 0.f, eng::Ease::Linear, nullptr, false, 0.f);
    }
  } else if (!Query(VIZU_QUERY_STATUS::ACCESS_FISHING_NORM)) {
    if (reverse_group) {
      reverse_group->SetLocalEulerAngles({0, 0, 180});
      if (QM2::juicer)
        QM2::juicer->J_RotateTween(reverse_group, 180.f, {0, 0, 180}, 0.3f, eng::Ease::OutCirc, nullptr,
                                   true);
    }
    if (alert_graphic) alert_graphic->transform().SetLocalEulerAngles({0, 0, 180});
    if (QM2::juicer) {
      if (circle_graphic)
        QM2::juicer->J_ColorLerp(circle_graphic, false, circle_graphic->color(), eng::Color::Clear(), 0.25f,
                                 0.f, eng::Ease::Linear, nullptr, false, 0.f);
      if (circle_graphic2)
        QM2::juicer->J_ColorLerp(circle_graphic2, false, circle_graphic2->color(), eng::Color::White(), 0.25f,
                                 0.f, eng::Ease::Linear, nullptr, false, 0.f);
    }
  }
  // Flipped last, because the branches above must read the side held before this reversal. The
  // d-pad directions follow from the next step.
  _reversed_HUD = !_reversed_HUD;
}

// Each call changes state (stamina, grace, alert, tint), so a second call in the same step would
// drain twice.
bool FishingGameLogic::QueryReelingStatus() {
  if (_alert_is_on) {
    // The alert picture toggles and the sound plays on every ninth query, so a full blink takes
    // 18.
    if (_alert_sfx_counter == 0) {
      if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(222, 1.f, 1.f, 2);
      if (alert_graphic) alert_graphic->SetEnabled(!alert_graphic->enabled());
    }
    _alert_sfx_counter = (_alert_sfx_counter + 1) % 9;
    if (!Query(VIZU_QUERY_STATUS::NEARLY_OUT_OF_STAMINA)) {
      _alert_sfx_counter = 0;
      if (alert_graphic) alert_graphic->SetEnabled(false);
      _alert_is_on = false;
    }
  }
  // One degree of tolerance is added to the half width. With the arrow at 350 and the section at
  // 10 the gap is 20 across zero: inside a 45-degree section (under 23.5), outside a 22-degree one
  // (under 12.25).
  const bool inside =
      std::fabs(eng::mathf::DeltaAngle(ArrowAngle(), SectionAngle())) < _half_section_width_degrees + 1.f;
  if (inside) {
    if (section_graphic) section_graphic->SetColor(eng::Color::Lerp(section_graphic->color(), kGreen, 0.25f));
    if (QM2::sound_g) QM2::sound_g->SetPitchVizuLoopingSfx(1.125f);
    _i_frames = 5;
    // One point per query inside, so 100 stamina takes 100 such queries. The floor at 0 is the
    // value GameIsFinished tests for.
    _curr_fish_stamina = std::max(0.f, _curr_fish_stamina - 1.f);
    return true;
  }
  if (section_graphic) section_graphic->SetColor(eng::Color::Lerp(section_graphic->color(), kRed, 0.25f));
  if (QM2::sound_g) QM2::sound_g->SetPitchVizuLoopingSfx(0.875f);
  // The alert is raised only while the arrow is outside, but the block at the top ends it on
  // either side once the player's stamina recovers.
  if (!_alert_is_on && Query(VIZU_QUERY_STATUS::NEARLY_OUT_OF_STAMINA)) _alert_is_on = true;
  // After leaving the section five queries are free (5 down to 1), and the sixth sends the
  // command. This branch leaves _i_frames alone, so each further miss sends it again until the
  // arrow returns. The first half second of a game is free as well.
  if (_i_frames <= 0 && eng::time().time - _time_minigame_began > 0.5f) {
    if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(VIZU_CMD::FISHING_DEPLETED_STAMINA, 0);
  } else {
    --_i_frames;
  }
  return false;
}
