// The particle service's recipes of drops, puffs, bursts, rays, debris, colour bits, dust clouds,
// sparks, kick-ups and water splashes. r is a fresh uniform random number at every use.
#include <cmath>
#include <stdexcept>

#include "core/gl.h"
#include "effects/particle_generator.h"
#include "engine/core/engine.h"

namespace {

float R() { return eng::engine().random().Value(); }

// White stands in for a missing colour only; an empty string still goes to the colour parser.
eng::Color ColorOrWhite(const std::optional<std::string>& color) {
  return GL::C_HexToColor(color.value_or(GL::white_color), 255);
}

}  // namespace

void ParticleGenerator::_LiquidParticlesHelper(int sprite_index, int num_particles, eng::Vec3 location,
                                               eng::Vec2 deviation,
                                               const std::optional<std::string>& color_string) {
  const eng::Color color = ColorOrWhite(color_string);
  // A count of zero or less spawns nothing; the other counted loops here behave the same way.
  for (int i = 0; i < num_particles; ++i) {
    CustomParticleLogic* p = _Spawn(GL::M_GetLocationWithDevi(location, deviation));
    const float s = 0.8f + 0.4f * R();
    p->SetGraphic_Static(sprite_index, color, {s, s, s}, 360 * R());
    p->SetRenderProperties(GL::sort_layer_fg_effects, 1, false);
    // Drawing into locals first fixes the order of the random numbers, since C++ leaves the
    // evaluation order of call arguments open. Speeds run from -8 to 8 across and from -6 to 14
    // upwards.
    const float vx = 16 * R() - 8, vy = 20 * R() - 6;
    const float life = 0.6f + 0.5f * R();
    // Profile 0 switches the collider off, so drops fall past the ground. With a threshold of 1 s,
    // a drop that lives 0.6 s is fading for its whole life.
    p->SetMotion_Box2DPhysics(0, pm2d_wood_splinter, {vx, vy}, life, 1, 3, 90 * R() - 45, false);
  }
}

void ParticleGenerator::_FluffyParticles(int graphic_index, int num_particles, eng::Vec3 location,
                                         eng::Vec2 deviation, const std::optional<std::string>& color) {
  const eng::Color c = ColorOrWhite(color);
  for (int i = 0; i < num_particles; ++i) {
    CustomParticleLogic* p = _Spawn(GL::M_GetLocationWithDevi(location, deviation));
    const float s = 0.8f + 0.2f * R();
    p->SetGraphic_Static(graphic_index, c, {s, s, s}, 120 * R() - 60);
    p->SetRenderProperties(GL::sort_layer_fg_effects, 1, false);
    const float vx = 4 * R() - 2, vy = 4 * R() - 2;
    // The negative gravity scale makes the puffs float upwards. They live 1.3 to 1.8 s and fade
    // over the last second, so they stay at full opacity for 0.3 to 0.8 s.
    p->SetMotion_Box2DPhysics(0, pm2d_wood_splinter, {vx, vy}, 1.3f + 0.5f * R(), 1, -0.2f, 0, false);
  }
}

void ParticleGenerator::_CreatePowBursts(eng::Vec3 location, const std::optional<std::string>& color,
                                         int intensity, int burst_type) {
  // Intensities other than 0 and 1 are used directly as the size factor. Intensity 0 gives 0.14 x
  // (0.8 to 1.2), about 0.11 to 0.17, while 2 gives 2 x (0.9 to 1.1), 1.8 to 2.2.
  float k = static_cast<float>(intensity), a = 0.2f, b = 0.9f;
  if (intensity == 0) {
    k = 0.14f, a = 0.4f, b = 0.8f;
  } else if (intensity == 1) {
    k = 0.25f, a = 0.4f, b = 0.8f;
  }
  // Each axis has its own draw, so the burst is slightly uneven rather than a scaled copy of the
  // sprite.
  const float sx = k * (b + a * R());
  const float sy = k * (b + a * R());
  CustomParticleLogic* p = _Spawn(location);
  p->SetGraphic_Static(burst_type == 2 ? 16 : 14, ColorOrWhite(color), {sx, sy, 1}, 360 * R());
  p->SetRenderProperties(GL::sort_layer_fg_effects, 1, false);
  // The life is shorter than the fade threshold, so the burst starts at 0.2 / 0.3, about two
  // thirds opacity, and fades from its first frame.
  p->SetMotion_None(0.2f, 0.3f);
  // Type 0 wobbles, type 1 gets the splat squash and any other type the sharp one. The numbers of
  // burst_type and SetMotion_TweenDirect are thus one apart.
  if (burst_type == 0)
    _Wobble(p, 0.15f, 0.5f + 0.5f * R(), 1, 0);
  else
    p->SetMotion_TweenDirect(burst_type == 1 ? 0 : 1);
}

void ParticleGenerator::_CreatePowRays(eng::Vec3 location, int intensity,
                                       const std::optional<std::string>& color_string, eng::Vec2 deviation,
                                       int sort_layer) {
  const float b = intensity == 0 ? 0.5f : 0.75f;
  const float a = intensity == 0 || intensity == 1 ? 0.25f : 0.45f;
  // Drawn once, so both rays share a size while place and rotation differ. Intensity 0 gives 0.125
  // to 0.15, intensity 1 about 0.19 to 0.21, and the others about 0.34 to 0.38.
  const float s = (b + 0.1f * R()) * a;
  const eng::Color color = ColorOrWhite(color_string);
  for (int i = 0; i < 2; ++i) {
    CustomParticleLogic* p = _Spawn(GL::M_GetLocationWithDevi(location, deviation));
    p->SetGraphic_Static(6, color, {s, s, s}, 360 * R());
    // Here sort_layer is the order number inside the foreground effects layer, not a layer id.
    p->SetRenderProperties(GL::sort_layer_fg_effects, sort_layer, false);
    p->SetMotion_None(0.2f, 0.3f);
    _Wobble(p, 0.25f, 0.5f, 1, 2);
  }
}

void ParticleGenerator::_CreatePowBlasts(eng::Vec3 location, const std::optional<std::string>& color,
                                         int intensity) {
  CustomParticleLogic* p = _Spawn(location);
  eng::Vec3 scale{};
  float life = 0.3f;
  // Intensities 1 and 3 have fixed sizes; 0 and the remaining ones, 2 included, draw width and
  // height separately. The last branch gives 0.2 to 0.3 per axis.
  if (intensity == 0) {
    const float x = (0.8f + 0.4f * R()) * 0.14f;
    scale = {x, (0.8f + 0.4f * R()) * 0.14f, 1};
  } else if (intensity == 1) {
    scale = {0.23f, 0.23f, 1}, life = 0.2f;
  } else if (intensity == 3) {
    scale = {0.29f, 0.29f, 1}, life = 0.25f;
  } else {
    const float x = (0.8f + 0.4f * R()) * 0.25f;
    scale = {x, (0.8f + 0.4f * R()) * 0.25f, 1};
  }
  p->SetGraphic_Static(15, ColorOrWhite(color), scale, 360 * R());
  // Drawn at order 1 and then at 0: the second call wins.
  p->SetRenderProperties(GL::sort_layer_fg_effects, 1, false);
  p->SetRenderProperties(GL::sort_layer_fg_effects, 0, false);
  // The threshold equals the life, so the blast begins fully opaque and fades evenly to the end.
  p->SetMotion_None(life, life);
  // Grows the particle to twice the size set by the graphic call, fastest at the start, so the
  // tween has to begin after that call.
  eng::engine().tweens().Scale(p->gameObject(), scale * 2.f, 0.3f).SetEase(eng::Ease::OutQuad);
}

void ParticleGenerator::_GeneralPurposeParticles(int graphic_index, int size_profile, int num_particles,
                                                 eng::Vec3 location, eng::Vec2 deviation, float vx,
                                                 float vy) {
  for (int i = 0; i < num_particles; ++i) {
    CustomParticleLogic* p = _Spawn(GL::M_GetLocationWithDevi(location, deviation));
    const float s = 0.8f + 0.4f * R();
    p->SetGraphic_Static(graphic_index, eng::Color::White(), {s, s, s}, 360 * R());
    p->SetRenderProperties(GL::sort_layer_game_objects, 51, true);
    // vx is the largest speed to either side, while vy is the width of the vertical range, which
    // starts at -6: vy = 20 gives -6 to 14.
    const float x = 2 * vx * R() - vx, y = vy * R() - 6;
    const float life = 3 + 3 * R();
    // The caller's size profile decides whether the debris has a collider and can land. It lives 3
    // to 6 s and fades over the last one.
    p->SetMotion_Box2DPhysics(size_profile, pm2d_wood_splinter, {x, y}, life, 1, 3, 90 * R() - 45, false);
  }
}

void ParticleGenerator::_ColorBits(int sprite_index, int num_particles, eng::Vec3 location,
                                   eng::Vec2 deviation, const std::optional<std::string>& color_string,
                                   bool x_small) {
  // No colour of its own: a missing one is the colour parser's error.
  const eng::Color color = GL::C_HexToColor(color_string.value_or(""), 255);
  for (int i = 0; i < num_particles; ++i) {
    CustomParticleLogic* p = _Spawn(GL::M_GetLocationWithDevi(location, deviation));
    float s = 0;
    int profile = 0;
    // Small bits are 0.5 to 0.75 in size and have no collider. The others are 0.5 to 1.5, and
    // those above 1 get profile 7 so that they can meet the ground.
    if (x_small) {
      s = 0.5f + 0.25f * R();
    } else {
      s = 0.5f + R();
      profile = s > 1 ? 7 : 0;
    }
    p->SetGraphic_Static(sprite_index, color, {s, s, s}, 360 * R());
    p->SetRenderProperties(GL::sort_layer_fg_effects, 1, false);
    // The upward speed is at least 3, so each bit is thrown up before the gravity scale of 4 pulls
    // it down.
    const float vx = 16 * R() - 8, vy = 15 * R() + 3;
    const float life = 2 + 0.5f * R();
    p->SetMotion_Box2DPhysics(profile, pm2d_wood_splinter, {vx, vy}, life, 1, 4, 90 * R() - 45, false);
  }
}

void ParticleGenerator::_DustCloudHelper(eng::Vec3 location, int num_particles, int main_sort_layer,
                                         float max_travel_distance, float min_duration, float max_duration,
                                         float min_rotation, float add_on_rotation,
                                         eng::Vec3 gravity_displacement, const std::string& string_color,
                                         float color_variance, int move_pattern, int start_sort_layer_num,
                                         const std::optional<std::string>& lerp_end_color) {
  const eng::Color base = GL::C_HexToColor(string_color, 255);
  // One starting angle for the whole cloud: the ring stays evenly spaced but is turned differently
  // at each call.
  const float a0 = 360 * R();
  for (int i = 0; i < num_particles; ++i) {
    CustomParticleLogic* p = _Spawn(location);
    const float life = min_duration + (max_duration - min_duration) * R();
    // The size of the turn lies between min_rotation and min_rotation + add_on_rotation; about
    // half of the puffs then turn the other way.
    float turn = min_rotation + add_on_rotation * R();
    if (R() > 0.5f) turn = -turn;
    eng::Vec3 travel{};
    if (move_pattern != 0) {
      // With 6 puffs the step is 60 degrees, so a start of 20 gives 20, 80, 140 and so on up to
      // 320. A count of zero never reaches this division.
      const float angle = a0 + (360.f / static_cast<float>(num_particles)) * static_cast<float>(i);
      const eng::Vec2 d = GL::M_AngleToVector2(angle, 1) * max_travel_distance;
      travel = {d.x, d.y, 0};
    } else {
      const eng::Vec2 d = GL::M_GetRandomVec2(max_travel_distance, false);
      travel = {d.x, d.y, 0};
    }
    // The ranges do not overlap, 0.15 to 0.3 against about 0.51 to 0.75, so a puff swells in the
    // middle of its path.
    const float smallest = 0.5f * (0.3f + 0.3f * R());
    const float largest = 0.6f * (0.85f + 0.4f * R());
    const eng::Color puff = GL::C_GetNearbyColor(base, color_variance, 1);
    const int graphic = 10 + eng::engine().random().Range(0, 3);
    p->SetGraphic_Static(graphic, puff, {smallest, smallest, smallest}, 360 * R());
    // Each puff has its own order, the later above the earlier: a start number of 10 with three
    // puffs gives 11, 12 and 13.
    p->SetRenderProperties(main_sort_layer, start_sort_layer_num + 1 + i, true);
    // Fades over the second half of the life. The start of 0 to 0.1 s into the path keeps the
    // puffs from moving in step.
    p->SetMotion_CustomTweens(travel, life, life / 2, turn, {smallest, smallest, smallest},
                              {largest, largest, largest}, 0.1f * R(), gravity_displacement, 1);
    // The shift starts from the puff's own varied colour, not the base, so there is no jump when
    // it sets in: a 2 s puff begins to change at 0.5 s.
    if (lerp_end_color) p->SetColorLerp(puff, GL::C_HexToColor(*lerp_end_color, 255), 0.25f);
  }
}

void ParticleGenerator::_SparkRay(eng::Vec3 location, float angle, float length_base, float length_spread,
                                  eng::Color color) {
  CustomParticleLogic* p = _Spawn(location);
  // About three rays in ten are white whatever the colour.
  const eng::Color ray = R() > 0.7f ? eng::Color::White() : color;
  p->SetGraphic_Animated(6, ray, {1, 1, 1}, 1, angle);
  p->SetRenderProperties(GL::sort_layer_fg_effects, 1, false);
  // Travel follows the same angle as the sprite's rotation, so the streak flies along its own
  // length, 3 to 5 units in at most a quarter of a second.
  const eng::Vec2 d = GL::M_AngleToVector2(angle, 1) * (3 + 2 * R());
  const float life = 0.175f + 0.075f * R();
  // Length is length_base plus up to length_spread; passing s as both smallest and largest scale
  // holds it for the whole flight.
  const float sx = length_base + length_spread * R();
  const eng::Vec3 s{sx, 0.75f + 0.5f * R(), 1};
  p->SetMotion_CustomTweens({d.x, d.y, 0}, life, 0.1f, 0, s, s, 0, {0, -1, 0}, 0);
}

void ParticleGenerator::_SparkRayParticles(int intensity, eng::Vec3 location, eng::Vec2 direction,
                                           const std::optional<std::string>& color) {
  static constexpr struct {
    int rays;
    float base, spread;
  } kLevels[] = {{2, 0.75f, 2.5f}, {5, 0.75f, 2.5f}, {8, 2.75f, 1}, {8, 4.75f, 4}};
  // Guards the table index below and throws before any ray is spawned.
  if (intensity < 0 || intensity > 3)
    throw std::invalid_argument("Unsupported intensity level for SparkRayParticles");
  const auto& level = kLevels[intensity];
  const eng::Color c = ColorOrWhite(color);
  const bool no_direction = direction.x == 0 && direction.y == 0;
  for (int i = 0; i < level.rays; ++i) {
    // Without a direction each ray draws its own angle. With one, the rays alternate between its
    // two perpendiculars: a direction at 30 degrees sends them to 120 and -60.
    const float angle =
        no_direction ? 360 * R() : GL::M_Vector2ToAngle(direction) + (i % 2 == 0 ? 90.f : -90.f);
    _SparkRay(location, angle, level.base, level.spread, c);
  }
}

void ParticleGenerator::_SingleSparkRay(int intensity, eng::Vec3 location, eng::Vec2 direction,
                                        const std::optional<std::string>& color) {
  if (intensity != 0 && intensity != 1) throw std::invalid_argument("Unsupported 'type' for SingleSparkRay");
  // The ray runs along the direction, not across it as in _SparkRayParticles, and a zero direction
  // gets no random angle. Lengths are 0.75 to 3.25 for intensity 0 and 2.75 to 3.75 for 1.
  _SparkRay(location, GL::M_Vector2ToAngle(direction), intensity == 0 ? 0.75f : 2.75f,
            intensity == 0 ? 2.5f : 1.f, ColorOrWhite(color));
}

void ParticleGenerator::_Sparklets(int num_particles, eng::Vec3 location,
                                   const std::optional<std::string>& color, bool rising) {
  const eng::Color c = ColorOrWhite(color);
  // The sprite itself is spawned white, so the colour shows through the flash alone. A missing
  // colour counts as white and gives no flash.
  const bool flashing = c != eng::Color::White();
  for (int i = 0; i < num_particles; ++i) {
    CustomParticleLogic* p = _Spawn(location);
    p->SetGraphic_Static(13, eng::Color::White(), {1, 1, 1}, 360 * R());
    p->SetRenderProperties(GL::sort_layer_fg_effects, 1, false);
    float life = 0;
    if (rising) {
      // They drift up and wobble sideways.
      life = 1 + 0.4f * R();
      const float vx = 3 * R() - 1.5f;
      p->SetMotion_Box2DPhysics(0, nullptr, {vx, 0}, life, life / 2, -0.5f - 0.5f * R(), 0, true);
    } else {
      life = 0.2f + 0.2f * R();
      const float vx = 16 * R() - 8, vy = 20 * R() - 6;
      // Thrown out at up to 8 to either side and gone within 0.4 s, fading over the last 0.1 s.
      p->SetMotion_Box2DPhysics(0, nullptr, {vx, vy}, life, 0.1f, 3 + R(), 0, false);
    }
    // Comes after the motion branch because the flash is given the life drawn there.
    if (flashing) _Flash(p, c, eng::Color::White(), life, 2);
  }
}

void ParticleGenerator::_FallingSparklets(int num_particles, eng::Vec3 location,
                                          const std::optional<std::string>& color) {
  _Sparklets(num_particles, location, color, false);
}

void ParticleGenerator::_RisingSparklets(int num_particles, eng::Vec3 location,
                                         const std::optional<std::string>& color) {
  _Sparklets(num_particles, location, color, true);
}

void ParticleGenerator::_AnimatedDustKickup(eng::Vec3 location, int intensity, DIRECTION dir) {
  CustomParticleLogic* p = _Spawn(location);
  float x = 0.9f + 0.2f * R();
  // A negative x scale mirrors the sprite; directions other than LEFT keep it as drawn.
  if (dir == DIRECTION::LEFT) x = -x;
  p->SetGraphic_Animated(intensity <= 0 ? 1 : 2, eng::Color::White(), {x, 1, 1}, 1, 0);
  p->SetRenderProperties(GL::sort_layer_fg_effects, 1, false);
  const float life = intensity <= 0 ? 0.5f : 0.75f;
  // The threshold is one and a half times the life, so the dust starts at two thirds opacity and
  // fades throughout: 0.5 s against 0.75 s.
  p->SetMotion_None(life, 1.5f * life);
}

void ParticleGenerator::_AnimatedWaterSplash(eng::Vec3 location, int intensity, DIRECTION dir,
                                             const std::optional<std::string>& splash_color_string) {
  // This one colour makes no splash at all. The text must match exactly, so the same digits in
  // capitals would pass.
  if (splash_color_string && *splash_color_string == "f8cf6a") return;
  float x = 0.9f + 0.2f * R();
  // Above intensity 2 the direction decides the mirroring. Up to 2 it is an even chance, and dir
  // is ignored.
  if (intensity > 2 ? dir == DIRECTION::RIGHT : R() > 0.5f) x = -x;
  const eng::Color c =
      GL::C_HexToColor(splash_color_string.value_or(WaterLogic_default_water_splash_color), 255);
  const int layer = GL::ConvertSortLayerNameToID(WaterLogic_effects_water_sort_layer);
  CustomParticleLogic* p = _Spawn(location);
  // The intensity selects the animation by offset: 0 plays 10 and 3 plays 13.
  p->SetGraphic_Animated(10 + intensity, c, {x, 1, 1}, 1, 0);
  p->SetRenderProperties(layer, WaterLogic_effects_water_sort_num + 2, false);
  // A threshold of 0 means no fade: the splash keeps its opacity until it is recycled.
  p->SetMotion_None(0.75f, 0);
  _Wobble(p, 0.5f, 0.15f, 2, 0);
}
