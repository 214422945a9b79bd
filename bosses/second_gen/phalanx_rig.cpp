// The phalanx's template and its rig's animation: body, feathers, skull, jewel, wing colours, wing
// smoke, the bobbing and the feet.
#include <cmath>
#include <numbers>
#include <string_view>
#include <unordered_map>

#include "bosses/second_gen/phalanx_logic.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/sprite_event_script.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/hurtbox.h"

namespace {
using MA = PhalanxLogic::MAJOR_ANIM;
constexpr float kPi = std::numbers::pi_v<float>;
// Every animator in the rig gets this one controller, so the parts use separate number ranges:
// body 0 to 9, feathers 10 to 19, skull 30 to 34, feet 40 to 47, jewel 50 to 54.
constexpr const char* kClips = "q1_phalanx";

// The animator flag and the order count only when sprite is non-empty, because Look is skipped
// otherwise; relay is applied either way.
struct Part {
  const char* name;
  const char* parent;  // "" the root
  eng::Vec3 at;
  const char* sprite;  // "" none
  bool animator;
  bool relay;
  int order;  // sorting order among the boss's sprites
};

// The rig, parents before children. The beam cross's children come after it in their order: two
// hitboxes, then four beams and the halo.
constexpr Part kRig[] = {
    {"major_body", "", {0, 0, 0}, "", false, false, 0},
    {"tail", "major_body", {-0.34f, -2.53025f, 0}, "q1_phalanx/tail", false, false, 1},
    {"feathers", "major_body", {0, 0.5f, 0}, "q1_phalanx/feathers_0", true, false, 2},
    {"minor_body", "major_body", {0, 0, 0}, "q1_phalanx/body_0", true, true, 3},
    {"foot_back", "major_body", {-0.75f, -2.25f, 0}, "q1_phalanx/foot_0", true, true, 2},
    {"foot_front", "major_body", {0.75f, -2.25f, 0}, "q1_phalanx/foot_0", true, true, 5},
    {"jewel_halo", "major_body", {0.468f, 0, 0}, "q1_phalanx/jewel_halo", false, false, 4},
    {"jewel", "major_body", {0.468f, 0, 0}, "q1_phalanx/jewel_0", true, false, 5},
    {"circle_effect", "major_body", {0.468f, 0, 0}, "q1_phalanx/well", false, false, 6},
    {"circle_effect2", "major_body", {0.468f, 0, 0}, "q1_phalanx/well_ring", false, false, 7},
    {"circle_effect3", "major_body", {0.468f, 0, 0}, "q1_phalanx/well_core", false, false, 8},
    {"neck", "major_body", {-0.0625f, 1.315f, 0}, "q1_phalanx/neck", false, false, 4},
    {"head", "neck", {0, 1, 0}, "q1_phalanx/skull_0", true, true, 5},
    {"mouth_barrel", "head", {1.25f, -0.25f, 0}, "q1_phalanx/mouth_glow", false, false, 6},
    {"beam_mills", "", {0, 0, 0}, "", false, false, 0},
};

eng::Object* Child(eng::Engine& e, const char* name, eng::Transform* parent, eng::Vec3 at) {
  eng::Object* o = e.CreateObject(name, parent);
  o->transform().SetLocalPosition(at);
  return o;
}

// Orders in the table are offsets from 30, so the minor body's 3 becomes 33 and a beam's 9 becomes
// 39.
void Look(eng::Object* o, const char* sprite, bool animator, int order) {
  auto* r = o->AddComponent<eng::SpriteRenderer>();
  r->SetSpriteByName(sprite);
  r->SetSortingLayerID(GL::sort_layer_game_objects);
  r->SetSortingOrder(30 + order);
  if (animator) o->AddComponent<eng::Animator>()->SetController(kClips);
}

// Builds the whole tree under an inactive root and adds PhalanxLogic last, when the parts it
// animates are already in place.
eng::Object* BuildPhalanx(eng::Engine& e) {
  eng::Object* root = e.CreateObject(PhalanxLogic::kTemplate);
  root->SetActive(false);
  root->SetLayer(GL::num_layer_ENEMY);
  std::unordered_map<std::string_view, eng::Transform*> nodes;
  for (const Part& p : kRig) {
    // The lookup throws if the parent has not been built yet, which is why a row such as head must
    // stay below neck. Names must also be unique, since a repeated one would replace the earlier
    // node.
    eng::Transform* parent = *p.parent ? nodes.at(p.parent) : &root->transform();
    eng::Object* o = Child(e, p.name, parent, p.at);
    nodes[p.name] = &o->transform();
    if (*p.sprite) Look(o, p.sprite, p.animator, p.order);
    if (p.relay) o->AddComponent<SpriteEventScript>();
  }
  // The beam cross: two hitboxes along its arms, the four beams (each 30 units from the centre at
  // x scale 2.5) and the halo behind the bird.
  eng::Transform* cross = nodes.at("beam_mills");
  // The two boxes are centred on the cross and reach 30 units each way, one horizontal and one
  // vertical, so together they cover all four beam directions.
  for (int i = 0; i < 2; ++i) {
    eng::Object* hit = Child(e, i == 0 ? "BeamHitbox1" : "BeamHitbox2", cross, {0, 0, 0});
    hit->SetLayer(GL::num_layer_HITBOX);
    auto* box = hit->AddComponent<eng::BoxCollider2D>();
    box->SetSize(i == 0 ? eng::Vec2{60, 1.5f} : eng::Vec2{1.5f, 60});
    box->SetIsTrigger(true);
    hit->AddComponent<Hitbox>()->team_orientation = Hitbox::TEAM_ORIENTATION::ENEMY;
  }
  for (int i = 0; i < 4; ++i) {
    eng::Object* beam = Child(e, ("beam" + std::to_string(i + 1)).c_str(), cross, {0, 0, 0});
    // Gives 0, 90, 180 and 270 degrees for beam1 to beam4.
    beam->transform().SetLocalEulerAngles({0, 0, 90.f * i});
    Look(beam, "q1_phalanx/beam_0", true, 9);
  }
  // With the base of 30 this sorts at -300, far below the bird's own sprites.
  Look(Child(e, "beam_halo", cross, {0, 0, 0}), "q1_phalanx/halo", false, -330);

  eng::Object* hurt = Child(e, "Hurtbox", &root->transform(), {0, 0, 0});
  hurt->SetLayer(GL::num_layer_IGNORE);
  auto* hbox = hurt->AddComponent<eng::BoxCollider2D>();
  hbox->SetSize({4.5f, 4.5f});
  hbox->SetIsTrigger(true);
  hurt->AddComponent<Hurtbox>()->team_orientation = Hitbox::TEAM_ORIENTATION::ENEMY;
  root->AddComponent<PhalanxLogic>();
  return root;
}

// A null animator is ignored, so poses can be set on a rig that lacks a part. Without restart only
// the integer changes; with it, Play is also called, even when the same number is set twice
// running.
void SetAnim(eng::Animator* a, int value, bool restart) {
  if (!a) return;
  a->SetInteger(GL::anim, value);
  if (restart) a->Play(value, 0);
}

// The cast keeps only the low eight bits, so alpha has to stay within 0 to 255; 256 would turn
// into 0.
eng::Color Hex(const char* hex, int alpha) { return GL::C_HexToColor(hex, static_cast<uint8_t>(alpha)); }
}  // namespace

// Repeated calls do nothing once the template exists. The builder uses the engine handed to it and
// captures nothing from this call.
void RegisterPhalanxTemplate(eng::Engine& e) {
  if (e.templates().Has(PhalanxLogic::kTemplate)) return;
  e.templates().Register(PhalanxLogic::kTemplate, [](eng::Engine& en) { return BuildPhalanx(en); });
}

// ---- poses ----

void PhalanxLogic::_AnimateMajorBird(MAJOR_ANIM major_anim) {
  // Indexed by the numeric value of MAJOR_ANIM, so reordering that enum changes which animation
  // each pose gets. Value 2, for example, picks body 7 and feathers 17.
  static constexpr int kBody[] = {0, 2, 7, 8, 5, 6, 1, 9, 3, 0};
  const int body = kBody[static_cast<int>(major_anim)];
  SetAnim(_animator_body, body, true);
  // Feather animations mirror the body's numbers ten higher, so the two must be renumbered
  // together.
  SetAnim(_animator_feathers, body + 10, true);
  const auto wobble = [this] { _WobbleNode(major_body_transform, {1, 1, 1}, 0.5f, 0.075f, 1, 2); };
  // Poses that set no wing colour, skull or feet keep what the previous pose left. The pink of
  // RED_BULLET_WINGS_START therefore lasts through flapping until something like NEUTRAL or
  // DEFEATED sets the default again.
  switch (major_anim) {
    case MA::NEUTRAL:
      _SetWingColors(WING_COLOR::DEFAULT);
      SetAnim(_animator_head, 30, false);
      _AnimateFeet(FOOT_ANIM::NEUTRAL);
      break;
    case MA::FORCEFUL_FLAP_TO_STEADY:
    case MA::WINGS_SET_UP:
      wobble();
      break;
    case MA::WINGS_RAISE_UP_N_HOLD:
    case MA::WINGS_RAISE_UP_N_HOLD2:
      wobble();
      _AnimateFeet(FOOT_ANIM::NEUTRAL);
      break;
    case MA::WINGS_SET_DOWN:
      wobble();
      _AnimateFeet(FOOT_ANIM::CLUTCH);
      break;
    case MA::RED_BULLET_WINGS_START:
      wobble();
      _SetWingColors(WING_COLOR::WHITE_PINK);
      _WobbleNode(feathers_transform, {1, 1, 1}, 3, 0.15f, 3, 1);
      break;
    case MA::DEFEATED:
      _SetWingColors(WING_COLOR::DEFAULT);
      _AnimateFeet(FOOT_ANIM::EXPANDED);
      break;
    case MA::STEADY_FLAPPING:
    case MA::PANIC_FLAPPING:
      break;
  }
}

// Only the two roars restart their animation, so roaring twice in a row plays it again; the other
// poses just set the integer.
void PhalanxLogic::_AnimateSkull(SKULL_ANIM skull_anim) {
  switch (skull_anim) {
    case SKULL_ANIM::NEUTRAL: SetAnim(_animator_head, 30, false); break;
    case SKULL_ANIM::ROAR: SetAnim(_animator_head, 31, true); break;
    case SKULL_ANIM::DEFEAT: SetAnim(_animator_head, 33, false); break;
    case SKULL_ANIM::DEFEAT_2: SetAnim(_animator_head, 34, false); break;
    case SKULL_ANIM::FIRE_ROAR: {
      // The barrel may point at the boss's own transform, and scaling that to zero would make the
      // whole bird vanish.
      if (mouth_barrel_transform && mouth_barrel_transform != &transform()) {
        mouth_barrel_transform->SetLocalScale({0, 0, 1});
        eng::engine().tweens().Scale(mouth_barrel_transform->object(), {0.5f, 0.5f, 1}, 0.25f);
      }
      SetAnim(_animator_head, 32, true);
      if (QM2::juicer && mouth_barrel_transform)
        QM2::juicer->J_ShakeAdvanced(mouth_barrel_transform, mouth_barrel_transform->localPosition(), 1, 0.0625f, 0,
                                     false, eng::Ease::Linear, nullptr, 0, true);
      // The roar is heard only when the draw falls below 0.35, while the charge sound below plays
      // every time.
      if (_Random() < 0.35f) _Snd("phalanx_roar", _PHALANX_VOL, _Pitch(1, 0.1f));
      _ball_fx_anim_timer = 0;
      // The projectile type is read here, so it must be chosen before this pose is requested.
      _Snd(_curr_beak_proj_type == 4 ? "phalanx_shield_charge" : "beak_cannon_charge", 1, 1);
      break;
    }
  }
}

void PhalanxLogic::_AnimateJewel(JEWEL_ANIM jewel_anim) {
  struct Row {
    int anim;
    const char* hex;
  };
  // Rows follow the order of JEWEL_ANIM: value 3 gives animation 52 and ff13c9. The same colour is
  // stored at alpha 50 and 155 as the two ends of the glow.
  static constexpr Row kRows[] = {{-2, "ff0080"}, {50, "4ade00"}, {51, "ffd100"},
                                  {52, "ff13c9"}, {53, "21ffff"}, {54, "ffffff"}};
  const int i = static_cast<int>(jewel_anim);
  // A value outside the table leaves the animation at -2 and keeps the previous shine colours.
  int anim = -2;
  if (i >= 0 && i < 6) {
    anim = kRows[i].anim;
    _jewel_shine_color1 = Hex(kRows[i].hex, 50);
    _jewel_shine_color2 = Hex(kRows[i].hex, 155);
  }
  SetAnim(_animator_jewel, anim, false);
  // Asking for the jewel already showing sets the integer again but starts no second sound or
  // glow.
  if (i != _prev_jewel_anim_ID) {
    if (_bar_shown && QM2::sound_g) QM2::sound_g->PlayGlobalUncommonSfx("phalanx_jewel", 1, 1, 2);
    // The life number is captured at the start and compared on each tick, so a glow begun in an
    // earlier life no longer touches the halo.
    eng::engine()
        .tweens()
        .Value(0.f, 1.f, 0.4f, [this, life = Life()](float t) {
          if (Life() == life) _GlowJewelTween(t);
        })
        .SetHolder(gameObject());
  }
  _prev_jewel_anim_ID = i;
}

// The half sine goes from 0 up to 1 and back, so the halo is brightest at 0.5 (alpha 155) and ends
// at the faint colour it began with (alpha 50).
void PhalanxLogic::_GlowJewelTween(float time_in_tween) {
  _SetColor(_sprite_jewel_halo,
            eng::Color::Lerp(_jewel_shine_color1, _jewel_shine_color2, std::sin(kPi * time_in_tween)));
}

// Only stores the two colours and the pulse speed; _HandleWingAnimations does the painting. A full
// pulse is 2 units of phase, so speed 2 takes one second and speed 5 takes 0.4.
void PhalanxLogic::_SetWingColors(WING_COLOR wing_color) {
  switch (wing_color) {
    case WING_COLOR::DEFAULT:
      __color1 = Hex("ffffff", 125), __color2 = Hex("00ffff", 125), __feathers_spd = 2;
      break;
    case WING_COLOR::WHITE_PINK:
      __color1 = Hex("ffffff", 192), __color2 = Hex("ff9797", 255), __feathers_spd = 3;
      break;
    case WING_COLOR::WHITE_RED:
      __color1 = Hex("ffffff", 255), __color2 = Hex("ff0000", 255), __feathers_spd = 5;
      break;
  }
}

void PhalanxLogic::_WingSmokeParticles(SMOKE_PARTICLES particles_type, bool create_wind_hitbox) {
  (void)create_wind_hitbox;
  static constexpr float kStrong[] = {160, 180, 200, 220, 240, 300, 320, 340, 360, 20};
  static constexpr float kOther[] = {90};
  const bool strong = particles_type == SMOKE_PARTICLES::STRONG_FLAP;
  const float* angles = strong ? kStrong : kOther;
  // The counts must match the array lengths above, as the loop reads through a bare pointer. Any
  // type but STRONG_FLAP makes a single puff at 90 degrees.
  const int n = strong ? 10 : 1;
  for (int i = 0; i < n; ++i) {
    const eng::Vec2 p = GL::M_GetPointOnCircle(_Position(), 6, angles[i]);
    // The cast to int makes the text "160" rather than "160.000000".
    _Particles(C_PART::Q1_CLOUD, {p.x, p.y, 0}, 10, {1.2f, 1.2f}, DIRECTION::NONE,
               std::to_string(static_cast<int>(angles[i])));
  }
}

// ---- every step ----

void PhalanxLogic::_HandleWingAnimations() {
  // While minor movements are off the phase stands still and the feathers keep their last colour.
  if (!_animate_minor_movements) return;
  __tween_wing_color_count += __feathers_spd * eng::time().fixedDeltaTime;
  // The sine repeats every 2 units, so subtracting 2 keeps the counter small without a jump in
  // colour.
  if (__tween_wing_color_count > 2) __tween_wing_color_count -= 2;
  // Shifts the sine from -1..1 to 0..1: phase 0 is an even mix, 0.5 is fully __color2 and 1.5
  // fully __color1.
  _SetColor(_sprite_feathers,
            eng::Color::Lerp(__color1, __color2, 0.5f + 0.5f * std::sin(kPi * __tween_wing_color_count)));
}

void PhalanxLogic::__AnimateMinorMovements() {
  if (!_animate_minor_movements) return;
  _minor_anim_timer += eng::time().fixedDeltaTime;
  if (_minor_anim_timer > 2) _minor_anim_timer -= 2;
  const float s = std::sin(kPi * _minor_anim_timer);
  // Each position is written as base plus offset, not added to the current one, so the bobbing
  // can't drift. The literal bases here and for the tail repeat kRig and must change with it. The
  // head also rides on the neck, adding its own sway to the neck's.
  if (neck_transform) neck_transform->SetLocalPosition({-0.0625f, _neck_base_offset + 0.075f * s, 0});
  if (head_transform) head_transform->SetLocalPosition({0, _head_base_offset + 0.05f * s, 0});
  if (tail_transform) tail_transform->SetLocalPosition({-0.34f, -2.53025f + 0.09275f * s, 0});
  // The feet tilt in opposite directions, by at most 3 degrees.
  if (foot_front_tranform) foot_front_tranform->SetLocalEulerAngles({0, 0, -3 * s});
  if (foot_back_transform) foot_back_transform->SetLocalEulerAngles({0, 0, 3 * s});
  if (minor_body_transform) minor_body_transform->SetLocalPosition({0, 0.25f * s, 0});
}

void PhalanxLogic::_AnimateFeet(FOOT_ANIM foot_anim) {
  // Both tables are indexed by FOOT_ANIM and must keep its order; value 1 gives 42 in front and 43
  // behind.
  static constexpr int kFront[] = {40, 42, 45, 47}, kBack[] = {41, 43, 44, 46};
  const int i = static_cast<int>(foot_anim);
  // Only the grab release restarts the animation and plays the grip sound, so repeating another
  // foot pose is silent.
  const bool restart = foot_anim == FOOT_ANIM::GRAB_RELEASE;
  if (restart) _Snd("phalanx_threat_grip", 1, 1);
  SetAnim(_foot_front, kFront[i], restart);
  SetAnim(_foot_back, kBack[i], restart);
}
