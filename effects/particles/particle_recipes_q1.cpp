// The particle service's recipes whose intensity picks a sub-type: cloud puffs, lingering
// particles and after-images, and the debris kinds. r is a fresh uniform random number at every use.
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/gl.h"
#include "effects/particle_generator.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"

namespace {

// Every call takes the next number of the engine's generator, so adding, removing or moving a call
// changes what all later draws give.
float R() { return eng::engine().random().Value(); }

// How a cloud sub-type aims its puffs.
enum class Aim { BY_DIR, RING, RANDOM, FIXED_UPWARD, ANGLE_IN_COLOR };

struct CloudType {
  int count, other_count;  // other_count is taken when r > 0.5 is false (equal when one count)
  Aim aim;
  // A cap, not a target: the puff's direction vector is multiplied by 5 and then cut down to this
  // length. With a direction of length 1, the 3 of type 7 shortens the path from 5 to 3, while the
  // 10 of type 9 leaves it at 5.
  float longest_travel;
  float j_base, j_random;  // J = base + random × r, drawn once per request
  float fade_threshold;    // T
  float anim_speed;        // m
  float color_cutoff;      // c (1: no shift)
  int shape;               // progress shape of the path
  // Puff i of a request is drawn at order first_order + i, so the puffs of one request have
  // distinct orders.
  int first_order;
};

// Sub-types -2 .. 10 (3 is not valid).
constexpr CloudType kCloudTypes[] = {
    {1, 1, Aim::BY_DIR, 1, 0.75f, 0, 0.5f, 1, 0.5f, 0, 2},          // -2
    {1, 1, Aim::BY_DIR, 1, 0.75f, 0, 1.5f, 1, 0.5f, 0, 2},          // -1
    {3, 3, Aim::RING, 1, 1, 0.5f, 0.75f, 1, 0.5f, 0, 2},            // 0
    {3, 4, Aim::RANDOM, 2, 1, 0.5f, 0.75f, 1, 0.5f, 0, 2},          // 1
    {6, 5, Aim::RANDOM, 2.5f, 1, 0.5f, 0.75f, 1, 0.5f, 0, 2},       // 2
    {0, 0, Aim::RANDOM, 0, 0, 0, 0, 0, 0, 0, 0},                    // 3 (not valid)
    {8, 8, Aim::RANDOM, 1.125f, 0.35f, 0, 0.05f, 2.5f, 1, 0, 31},   // 4
    {7, 8, Aim::RANDOM, 2, 1.5f, 0.5f, 0.5f, 1, 0.5f, 1, 2},        // 5
    {4, 4, Aim::RANDOM, 0.75f, 1, 0.5f, 0.5f, 1, 0.5f, 1, 2},       // 6
    {1, 1, Aim::FIXED_UPWARD, 3, 1.5f, 0, 1.5f, 0.5f, 0, 0, 2},     // 7
    {1, 1, Aim::FIXED_UPWARD, 0.5f, 1, 0, 1.5f, 3, 0.5f, 0, 2},     // 8
    {1, 1, Aim::FIXED_UPWARD, 10, 10.75f, 0, 1.5f, 3, 0.5f, 0, 2},  // 9
    {1, 1, Aim::ANGLE_IN_COLOR, 5, 1, 0, 1.5f, 1, 0.5f, 0, 2},      // 10
};

eng::Vec3 V3(eng::Vec2 v) { return {v.x, v.y, 0}; }

}  // namespace

// Builds one request in two stages. Values shared by all its puffs (h, j, count, cap and colours)
// are drawn or chosen first; the loop then spawns each puff with its own direction, life, gravity
// and rotation. The deviation argument does not scatter the puffs here, it sets their width and
// height.
void ParticleGenerator::_Qm1_DustCloudHelper(bool use_qm2_graphics, eng::Vec3 location, int type,
                                             eng::Vec2 deviation,
                                             const std::optional<std::string>& string_color, DIRECTION dir) {
  // Must come before the table lookup, as it is what keeps the index inside the 13 rows. Type 3
  // has a row of zeros so that type + 2 stays a plain index: -2 reads row 0 and 10 reads row 12.
  if (type < -2 || type > 10 || type == 3)
    throw std::invalid_argument("Unknown Q1_CLOUD particle effect requested! Type #" + std::to_string(type));
  const CloudType& t = kCloudTypes[type + 2];
  // Drawn once, outside the loop, because ring puffs keep their even spacing only if they share
  // one starting angle.
  const float h = 360 * R();
  const float j = t.j_base + t.j_random * R();
  // The extra random number is drawn only when the two counts differ. Type 1 gives 3 puffs for r
  // above 0.5 and 4 otherwise; type 0 always gives 3.
  const int count = t.count == t.other_count ? t.count : (R() > 0.5f ? t.count : t.other_count);
  float longest = t.longest_travel;
  // A puff that should follow the direction but gets none of the five handled below has its cap
  // set to 0, which makes it stay where it spawned. The test relies on those five being numbered
  // no higher than LEFT_N_RIGHT.
  if (t.aim == Aim::BY_DIR &&
      (dir == DIRECTION::NONE || static_cast<int>(dir) > static_cast<int>(DIRECTION::LEFT_N_RIGHT)))
    longest = 0;
  // For type 10 the text holds an angle and cannot be read as a colour, so the puff starts white.
  // Callers of that type have to pass a text.
  const std::string start_text = type == 10 ? GL::white_color : string_color.value_or("d4af86");
  // Sub-type 10 carries its angle in the colour text; a text that is no number is a parsing error.
  const float text_angle = type == 10 ? eng::ParseFloat(string_color.value_or("d4af86")) : 0.f;
  const eng::Color start_color = GL::C_HexToColor(start_text, 255);
  const eng::Color end_color = type == 7 ? GL::C_HexToColor("1b1464", 255) : eng::Color::White();
  for (int i = 0; i < count; ++i) {
    CustomParticleLogic* p = _Spawn(location);
    eng::Vec2 d{};
    switch (t.aim) {
      case Aim::BY_DIR: {
        float angle = 0;
        switch (dir) {
          case DIRECTION::LEFT:
            angle = 180;
            break;
          case DIRECTION::RIGHT:
            angle = 0;
            break;
          case DIRECTION::UP:
            angle = 90;
            break;
          case DIRECTION::DOWN:
            angle = 270;
            break;
          case DIRECTION::LEFT_N_RIGHT:
            // Any angle of the full circle may come out, drawn anew for the puff.
            angle = 360 * R();
            break;
          // The angle stays 0 here, but it has no effect because the cap is already 0 for these
          // directions.
          default:
            break;
        }
        d = GL::M_AngleToVector2(angle, 1);
        break;
      }
      case Aim::RING:
        // With 3 puffs and h = 40 the angles are 40, 160 and 280 degrees.
        d = GL::M_AngleToVector2(h + (360.f / static_cast<float>(count)) * static_cast<float>(i), 1);
        break;
      case Aim::RANDOM:
        d = GL::M_GetRandomVec2(1, false);
        break;
      case Aim::FIXED_UPWARD:
        // Between 75 and 105 degrees, that is up to 15 degrees to either side of the 90 used for
        // UP.
        d = GL::M_AngleToVector2(75 + 30 * R(), 1);
        break;
      case Aim::ANGLE_IN_COLOR:
        d = GL::M_AngleToVector2(text_angle, 1);
        break;
    }
    eng::Vec2 travel = d * 5.f;
    // Shortens the path but keeps its direction: length 5 with a cap of 3 is scaled by 0.6. A zero
    // vector never passes the test, so there is no division by a zero length, and a cap of 0 gives
    // a zero path.
    if (travel.Length() > longest)
      travel = longest > 0 ? travel * (longest / travel.Length()) : eng::Vec2{0, 0};
    // Puffs of one request share j and differ by up to 15 percent around it. For type 7, where j
    // is 1.5, a life lies between 1.275 and 1.725.
    const float life = j * (0.85f + 0.3f * R());
    const eng::Vec3 gravity{0, 0.5f + 0.5f * R(), 0};
    if (use_qm2_graphics) {
      const eng::Vec3 s{0.5f * deviation.x, 0.5f * deviation.y, 0.5f};
      p->SetGraphic_Static(10 + eng::engine().random().Range(0, 3), eng::Color::White(), s, 360 * R());
      p->SetRenderProperties(GL::sort_layer_fg_effects, t.first_order + i, true);
      // The smallest size passed is a tenth of the full one, and the turn is mirrored for LEFT.
      p->SetMotion_CustomTweens(V3(travel), life, t.fade_threshold, dir == DIRECTION::LEFT ? -180.f : 180.f,
                                s * 0.1f, s, 0, gravity, t.shape);
    } else {
      const eng::Vec3 s{deviation.x, deviation.y, 1};
      // The animated graphic is turned in whole quarter turns only, unlike the static one above,
      // which takes any angle.
      const float rotation = 90.f * static_cast<float>(eng::engine().random().Range(0, 4));
      p->SetGraphic_Animated(8, eng::Color::White(), s, t.anim_speed, rotation);
      p->SetRenderProperties(GL::sort_layer_fg_effects, t.first_order + i, true);
      // Smallest and full scale are equal and the turn is 0, so unlike the static variant this one
      // has no change of size or turn to go through.
      p->SetMotion_CustomTweens(V3(travel), life, t.fade_threshold, 0, s, s, 0.1f * R(), gravity, t.shape);
    }
    p->SetColorLerp(start_color, end_color, t.color_cutoff);
  }
}

// Makes a single particle whose look and motion depend on the kind k. The defaults for scale,
// travel, life and the rest are set first and the switches override them, so a kind without a case
// keeps the defaults.
void ParticleGenerator::_CreateLingeringParticles(eng::Vec3 position, int linger_particle_type,
                                                  eng::Vec2 deviation, DIRECTION dir,
                                                  const std::optional<std::string>& color_string) {
  const int k = linger_particle_type;
  if (k < 0 || k > 10)
    throw std::invalid_argument("Unrecognized 'LINGERING_PARTILE' type: " + std::to_string(k));
  const eng::Color white = eng::Color::White();
  // Kind 10 is red whatever text the caller passes.
  const eng::Color color =
      k == 10 ? eng::Color{1, 0, 0, 1} : GL::C_HexToColor(color_string.value_or(GL::white_color), 255);
  // These are the kinds without a case in the motion switch, so they keep the deviation as their
  // travel. Putting them back on the exact position stops the deviation from counting twice, once
  // as scatter and once as path.
  const bool exact = k == 2 || k == 3 || k == 6 || k == 7 || k == 8 || k == 10;
  CustomParticleLogic* p = _Spawn(GL::M_GetLocationWithDevi(position, deviation));
  if (exact) p->transform().SetPosition(position);

  const int graphic = k == 6 || k == 7 ? 40 : k >= 9 ? 45 : 9;
  float s = 0.75f, rotation = 0;
  if (k == 1) s = 0.75f + 0.25f * R();
  if (k == 4 || k == 5 || k == 9) s = 0.75f + 0.5f * R();
  if (k == 7) s = 0.85f, rotation = 45;
  if (k == 9) rotation = 360 * R();
  if (k == 10) rotation = R();
  const eng::Vec3 scale{s, s, s};
  p->SetGraphic_Static(graphic, color, scale, rotation);
  // Kinds 8 and 10 go to the background tile layer at order -100; the others go to the foreground
  // effects.
  const bool back = k == 8 || k == 10;
  p->SetRenderProperties(back ? GL::sort_layer_bg_tiles : GL::sort_layer_fg_effects, back ? -100 : 10, false);

  const eng::Vec3 dev{deviation.x, deviation.y, 0};
  eng::Vec3 travel = dev, gravity{};
  float life = 0.5f, threshold = 0.2f, turn = 0;
  int shape = 0;
  // Equal to the full scale, so the size has no range to change over; kind 9 alone replaces it.
  eng::Vec3 smallest = scale;
  switch (k) {
    case 0:
      travel = {0, 1, 0};
      break;
    case 1:
      // Every direction other than RIGHT, NONE included, moves the particle to the left.
      travel = {dir == DIRECTION::RIGHT ? 3.f : -3.f, 0, 0}, life = 0.25f;
      break;
    case 4:
      travel = GL::M_GetRandomVec3(0.5f + 0.25f * R(), false);
      life = 2.5f + 0.5f * R(), threshold = 0.5f;
      gravity = GL::M_GetRandomVec3(0.5f + 0.25f * R(), false);
      break;
    case 5:
      travel = {0, -4, 0};
      life = 2.5f + 0.5f * R(), threshold = 0.5f;
      gravity = GL::M_GetRandomVec3(0.5f + 0.25f * R(), false);
      break;
    case 9:
      travel = {0, -8, 0};
      life = 4.5f + 0.5f * R(), threshold = 0.5f;
      // The turn lies between -360 and 360 degrees, so it can go either way. The smallest scale is
      // 0 in x and y, while z stays 1.
      shape = 5, turn = 720 * R() - 360, smallest = {0, 0, 1};
      gravity = GL::M_GetRandomVec3(0.5f + 0.25f * R(), false);
      break;
    default:
      break;
  }
  p->SetMotion_CustomTweens(travel, life, threshold, turn, smallest, scale, 0, gravity, shape);

  switch (k) {
    case 0:
      // Skipped for white, since the flash would then run between two equal colours.
      if (color != white) _Flash(p, color, white, 0.5f, 4);
      break;
    case 2:
    case 7:
      _Flash(p, color, white, 0.5f, 4);
      break;
    case 4:
    case 5:
      // Starts from a fully transparent colour, so the particle comes in gradually instead of
      // popping up at full strength.
      p->SetColorLerp({0, 0, 0, 0}, color, 0);
      break;
    case 6:
      _Flash(p, color, GL::C_HexToColor("00ff00", 255), 0.5f, 4);
      break;
    case 8:
    case 10:
      _Flash(p, color, white, 0.5f, 1);
      break;
    default:
      break;
  }
}

void ParticleGenerator::_CreateAfterImage(eng::Vec3 position, int after_img_type, DIRECTION after_img_facing,
                                          const std::optional<std::string>& color_string) {
  if (after_img_type != 0 && after_img_type != 1)
    throw std::invalid_argument("Unimplemented 'AFTER_IMAGE' type requested! Culprit : " +
                                std::to_string(after_img_type));
  const eng::Color color = GL::C_HexToColor(color_string.value_or(GL::white_color), 255);
  CustomParticleLogic* p = _Spawn(position);
  // LEFT uses the sprite as it is; any other facing, not just RIGHT, gets the mirrored scale.
  const eng::Vec3 base = after_img_facing == DIRECTION::LEFT ? eng::Vec3{1, 1, 1} : GL::flipped_x;
  const eng::Vec3 scale = base * 1.1f;
  // Type 0 shows graphic 18 and type 1 graphic 19, which is why the check above admits no other
  // number.
  p->SetGraphic_Static(18 + after_img_type, eng::Color::White(), scale, 0);
  p->SetRenderProperties(GL::sort_layer_fg_effects, 10, false);
  // No travel, turn, gravity or change of size: the image stays in place for its life of 0.2.
  p->SetMotion_CustomTweens({0, 0, 0}, 0.2f, 0.2f, 0, scale, scale, 0, {0, 0, 0}, 0);
  _Flash(p, color, eng::Color::White(), 0.2f, 3);
}

void ParticleGenerator::_GenerateQ1Debris(C_PART particle_type, eng::Vec3 spawn_position, int num_particles,
                                          eng::Vec2 knockback_direction,
                                          const std::optional<std::string>& color) {
  // Collider size profile and sprite slot of kinds 24..39.
  static constexpr struct {
    int profile, sprite;
  } kDebris[] = {{1, 20}, {6, 23}, {1, 24}, {2, 1},  {1, 0},  {5, 21}, {2, 22}, {1, 46},
                 {1, 25}, {1, 26}, {1, 29}, {1, 33}, {1, 34}, {2, 36}, {1, 37}, {1, 43}};
  // The table is indexed by the distance from the first debris kind, so its rows must follow the
  // order of the enumerators, without gaps. The first kind reads {1, 20}.
  const int index = static_cast<int>(particle_type) - static_cast<int>(C_PART::Q1_DEBRIS_SNAKE_STATUE);
  // A kind outside the table is ignored quietly, whereas the recipes above throw on an unknown
  // type.
  if (index < 0 || index >= 16) return;
  const auto& d = kDebris[index];
  const eng::Color c = GL::C_HexToColor(color.value_or(GL::white_color), 255);
  const float kx = knockback_direction.x, ky = knockback_direction.y;
  for (int i = 0; i < num_particles; ++i) {
    CustomParticleLogic* p = _Spawn(GL::M_GetLocationWithDevi(spawn_position, {1, 1}));
    const float s = 0.9f + 0.2f * R();
    // Half of the pieces are mirrored in x, so pieces sharing one sprite look less alike.
    const eng::Vec3 scale = R() > 0.5f ? eng::Vec3{s, s, s} : eng::Vec3{-s, s, s};
    p->SetGraphic_Static(d.sprite, c, scale, 360 * R());
    p->SetRenderProperties(GL::sort_layer_game_objects, 51, true);
    eng::Vec2 v{};
    // Pieces take turns between three velocities: with the knockback, against it, and independent
    // of it. Seven pieces split into 3, 2 and 2.
    switch (i % 3) {
      case 0: {
        // Separate factors from 0.5 to 1.5 for x and y bend the direction as well as changing the
        // speed. A knockback of (4, 2) gives x from 2 to 6 and y from 1 to 3.
        const float a = R() + 0.5f, b = R() + 0.5f;
        v = {kx * a, ky * b};
        break;
      }
      case 1: {
        const float a = R() + 0.5f, b = R() + 0.5f;
        v = {-kx * a, -ky * b};
        break;
      }
      default: {
        // x lies between -8 and 8 and y between -6 and 14, so these pieces tend upward. They are
        // the ones that get a velocity even when the knockback is zero.
        const float a = 16 * R() - 8, b = 20 * R() - 6;
        v = {a, b};
        break;
      }
    }
    const float life = 3 + 3 * R();
    p->SetMotion_Box2DPhysics(d.profile, pm2d_wood_splinter, v, life, 1, 3, 90 * R() - 45, false);
  }
}
