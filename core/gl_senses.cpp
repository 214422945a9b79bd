// GL: environment senses. Sight boxes and lines, alerts, pushes, footsteps, water surfaces and
// splashes, scaring fish and walkable-distance estimates; sounds and particles go to the effect
// services through the hub.
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/gl.h"
#include "core/i_message_interface.h"
#include "core/qm2.h"
#include "core/senses_services.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace {

using eng::Vec2;
using eng::Vec3;

// The first component of the object that implements I.
template <class I>
I* FindInterface(eng::Object* o) {
  // A null object gives null. Destroyed components can still be in the list and are skipped, so
  // that no caller is handed one. The dynamic_cast reaches an interface that a component class
  // inherits beside its component base.
  if (!o) return nullptr;
  for (const auto& c : o->components()) {
    if (c->destroyed()) continue;
    if (auto* i = dynamic_cast<I*>(c.get())) return i;
  }
  return nullptr;
}

struct Area {
  Vec2 top_left, bottom_right;
};

// For the four plain directions the eye sits in the middle of the box's near edge; otherwise the
// box is centred on it. With the eye at (0, 0) and size (4, 2), RIGHT spans (0, 1) to (4, -1), and
// the default spans (-2, 1) to (2, -1).
Area SightArea(Vec3 eye, Vec2 size, DIRECTION dir) {
  float x = eye.x, y = eye.y, w = size.x, h = size.y;
  switch (dir) {
    case DIRECTION::LEFT:
      return {{x - w, y + h / 2}, {x, y - h / 2}};
    case DIRECTION::RIGHT:
      return {{x, y + h / 2}, {x + w, y - h / 2}};
    case DIRECTION::UP:
      return {{x - w / 2, y + h}, {x + w / 2, y}};
    case DIRECTION::DOWN:
      return {{x - w / 2, y}, {x + w / 2, y - h}};
    default:
      return {{x - w / 2, y + h / 2}, {x + w / 2, y - h / 2}};
  }
}

// The hit must be a real one, since its collider is used without a check.
int LayerOf(const eng::RaycastHit2D& hit) { return hit.collider->gameObject()->layer(); }

// A flat floor gives 0 and an upright wall a right angle, so larger values mean steeper ground.
float UpAngle(Vec2 normal) { return Vec2::Angle(normal, {0, 1}); }

// The pitch varies between 0.9 and 1.1 as the draw runs from 0 to 1. The draw is made even without
// a sound service, so the random sequence does not depend on whether sound is present.
void PlaySplashSound(int slot, Vec3 position, float vol, float pan) {
  float pitch = 0.9f + 0.2f * eng::engine().random().Value();
  if (QM2::services.sfx) QM2::services.sfx->PlayCommonSfx(slot, position, vol, pan, pitch, 0.f);
}

// Two effects at two places: the coloured bits burst from the object's position, while the splash
// animation plays at the water surface. Without a particle service neither happens.
void EmitSplash(Vec3 position, Vec3 surface, int intensity, int bits, DIRECTION dir,
                const std::string& color) {
  IParticleService* p = QM2::services.particles;
  if (!p) return;
  p->GenerateCustomParticles(ParticleGenerator_C_PART::COLOR_BITS_XSMALL, position, bits, {0, 0},
                             DIRECTION::UP, color, false);
  p->GenerateCustomParticles(ParticleGenerator_C_PART::ANIM_WATER_SPLASH, surface, intensity, {0, 0}, dir,
                             color, false);
}

}  // namespace

// ---- sight and alerts ----

eng::Collider2D* GL::E_SightBox(Vec3 eye, Vec2 size_of_sightbox, DIRECTION dir, int interest_mask) {
  // Tests the box alone; walls between the eye and the target do not matter here. Combine it with
  // E_ObstacleBlockingSight for a clear line of sight.
  Area a = SightArea(eye, size_of_sightbox, dir);
  return eng::Physics2D::OverlapArea(a.top_left, a.bottom_right, interest_mask);
}

std::vector<eng::Collider2D*> GL::E_SightBoxAll(Vec3 eye, Vec2 size_of_sightbox, DIRECTION dir,
                                                int interest_mask) {
  Area a = SightArea(eye, size_of_sightbox, dir);
  return eng::Physics2D::OverlapAreaAll(a.top_left, a.bottom_right, interest_mask);
}

bool GL::E_ObstacleBlockingSight(Vec2 position_1, Vec2 position_2, int mask_obstacles) {
  return static_cast<bool>(eng::Physics2D::Linecast(position_1, position_2, mask_obstacles));
}

void GL::E_AlertNearbyAllies(int message_to_send, Vec3 origin_of_alert, Vec2 alert_box_size) {
  // LEFT_N_RIGHT selects the box centred on the origin. The loop runs per collider, so an object
  // with several colliders in the box is informed once for each of them.
  for (eng::Collider2D* c :
       E_SightBoxAll(origin_of_alert, alert_box_size, DIRECTION::LEFT_N_RIGHT, mask_ENEMY_N_LISTENERS)) {
    if (IMessageInterface* m = FindInterface<IMessageInterface>(c->gameObject()))
      m->InformEvent(message_to_send);
  }
}

bool GL::E_VizuIsAbove(eng::BoxCollider2D* enemys_box_collider, int num_rays) {
  eng::Bounds2D b = enemys_box_collider->bounds();
  // The rays rise just 0.25 from the top edge, so a player higher than that is not noticed. The
  // fan starts 0.1 in from the left edge and ends on the right one.
  return static_cast<bool>(
      C_CastMultiRays({b.min.x + 0.1f, b.max.y}, {b.max.x, b.max.y}, {0, 0.25f}, mask_PLAYER, num_rays));
}

// ---- shape and pushes ----

int GL::E_CornersResideInMaskCheck(const eng::Bounds2D& bounds, Vec2 offset, int layer_mask,
                                   float skin_width) {
  // The tested points lie a quarter of the extents from the centre, then move inwards by the skin;
  // they are not the outer corners of the bounds.
  Vec2 c = bounds.center();
  Vec2 half = bounds.extents() * 0.25f;
  Vec2 lo = c - half, hi = c + half;
  const std::array<std::pair<Vec2, int>, 4> corners{{{{lo.x + skin_width, hi.y - skin_width}, 1},
                                                     {{hi.x - skin_width, hi.y - skin_width}, 2},
                                                     {{lo.x + skin_width, lo.y + skin_width}, 4},
                                                     {{hi.x - skin_width, lo.y + skin_width}, 8}}};
  // Each point has its own bit: 1 top left, 2 top right, 4 bottom left, 8 bottom right. A result
  // of 12 means that both lower points overlap the mask, and 15 that all four do.
  int bits = 0;
  for (const auto& [p, bit] : corners)
    if (eng::Physics2D::OverlapPoint(p + offset, layer_mask)) bits += bit;
  return bits;
}

void GL::E_MassMoveObjects(Vec2 affected_area_ptA, Vec2 affected_area_ptB, int affected_mask, Vec2 movement) {
  for (eng::Collider2D* c :
       eng::Physics2D::OverlapAreaAll(affected_area_ptA, affected_area_ptB, affected_mask)) {
    eng::Object* o = c->gameObject();
    // An object that handles outside forces moves itself, and the continue keeps its rigidbody
    // from being pushed as well.
    if (IOutsideForceMove* mover = FindInterface<IOutsideForceMove>(o)) {
      mover->OutsideForceMove({movement.x, movement.y, 0});
      continue;
    }
    eng::Rigidbody2D* rb = o->GetComponent<eng::Rigidbody2D>();
    // A collider's own object may lack a body, for instance when the body sits on a parent, so the
    // attached one is used instead.
    if (!rb) rb = c->attachedRigidbody();
    // Adds to the current velocity, so repeated calls build up speed.
    if (rb) rb->SetVelocity(rb->velocity() + movement * 1.5f);
  }
}

// ---- ground, footsteps and time ----

Vec2 GL::M_FootstepFinder(const eng::Bounds2D& bc, int num_rays, float scan_distance, float skin_width) {
  // The rays start midway between the centre and the bottom: bounds from y = 0 to 2 give a start
  // at 0.5. The result is the start of the ray with the shortest drop, not the point on the
  // ground. If nothing is hit it is the centre's x at that height.
  Vec2 c = bc.center();
  float y = (c.y + bc.min.y) / 2.f;
  Vec2 result{c.x, y};
  float first_x = bc.min.x + skin_width;
  // A single ray would divide by zero, so it gets no step and starts at the left.
  float step = num_rays > 1
                   ? std::fabs((bc.max.x - 2 * skin_width) - first_x) / static_cast<float>(num_rays - 1)
                   : 0.f;
  int mask = mask_GROUND_LIFTABLE_OWP_ENEMY | mask_WATER;
  float nearest = 100.f;
  for (int i = 0; i < num_rays; ++i) {
    Vec2 start{first_x + static_cast<float>(i) * step, y};
    eng::RaycastHit2D hit = eng::Physics2D::Raycast(start, {0, -1}, scan_distance, mask);
    // The strict comparison lets the leftmost ray win a tie. Hits at a distance of 100 or more are
    // ignored because nearest starts there.
    if (hit && hit.distance < nearest) {
      nearest = hit.distance;
      result = start;
    }
  }
  return result;
}

int GL::E_PlayFootstepSfx(Vec2 foot_location, float volume, float pitch, float pan, bool use_global_audio,
                          int global_audio_index, bool mute_if_enemy_present, float scan_distance) {
  int mask = mask_GROUND_LIFTABLE_OWP | mask_WATER;
  // Enemies are added to the ray's mask just for this option. An enemy hit before the ground then
  // ends the call below without a sound.
  if (mute_if_enemy_present) mask |= mask_ENEMY;
  eng::RaycastHit2D hit = eng::Physics2D::Raycast(foot_location, {0, -1}, scan_distance, mask);
  if (!hit) return -1;
  int layer = LayerOf(hit);
  if (layer == num_layer_ENEMY) return -1;
  // Liftable objects keep this slot.
  int slot = 30;
  // Ground and one-way platforms choose their slot through the z of their transform, with the
  // fraction cut off: z = 3.7 gives slot 33. Moving such an object in z therefore changes its
  // footstep sound.
  if (layer == num_layer_WATER)
    slot = 40;
  else if (layer == num_layer_GROUND || layer == num_layer_ONEWAYPLATFORM)
    slot = 30 + static_cast<int>(std::trunc(hit.collider->transform().position().z));
  // The slot is returned even when no sound service is there to play it; -1 stands for no
  // footstep.
  if (ISfxService* sfx = QM2::services.sfx) {
    if (use_global_audio)
      sfx->PlayGlobalCommonSfx(slot, volume, pitch, global_audio_index);
    else
      sfx->PlayCommonSfx(slot, {foot_location.x, foot_location.y, 0}, volume, pan, pitch, 0.f);
  }
  return slot;
}

float GL::SecsSinceLevelLoaded() {
  // Without a recorded load time the result is the engine time plus 1.
  float loaded = QM2::services.time_level_loaded ? *QM2::services.time_level_loaded : -1.f;
  return eng::time().time - loaded;
}

// ---- water and fish ----

Vec3 GL::E_FindWaterSurface(Vec3 client_pos, float client_height, std::string* water_color_string) {
  // The ray starts client_height above the position and reaches as far below it. With y = 5, a
  // height of 2 and a hit after 1.5, the surface is at 5.5.
  Vec2 origin{client_pos.x, client_pos.y + client_height};
  float length = 2.f * client_height;
  if (debug_line_sink) debug_line_sink(origin, origin + Vec2{0, -length}, C_HexToColor(red_color, 255), 0.2f);
  eng::RaycastHit2D hit = eng::Physics2D::Raycast(origin, {0, -1}, length, mask_WATER);
  // The zero vector stands for no water, and the splash methods test for it. A surface found at
  // exactly x = 0 and y = 0 looks the same to them.
  if (!hit) return {0, 0, 0};
  // The text is overwritten only when the water supplies a colour, so a default that the caller
  // put there survives. Null means that no colour is wanted.
  if (water_color_string) {
    if (IWaterBody* water = FindInterface<IWaterBody>(hit.collider->gameObject()))
      *water_color_string = water->WaterSplashColorString();
  }
  return {client_pos.x, client_pos.y + client_height - hit.distance, 0};
}

float GL::C_GetWaterSubmersionPercent(const eng::Bounds2D& object_bounds, const eng::Bounds2D& water_bounds) {
  // A fraction, not a value out of 100: an object from y = 0 to 2 in water up to 0.5 gives 0.25.
  // It is capped at 1 but not at 0, so an object above the water gives a negative value. The
  // object's height must not be 0.
  float p = (water_bounds.max.y - object_bounds.min.y) / (object_bounds.max.y - object_bounds.min.y);
  return p > 1.f ? 1.f : p;
}

bool GL::E_GenerateWaterSplash(Vec3 position, int water_splash_intensity, bool no_splash_if_water_absent,
                               int common_sfx_to_play, float vol, float pan, DIRECTION water_splash_dir) {
  std::string color = WaterLogic_default_water_splash_color;
  Vec3 surface = E_FindWaterSurface(position, 4.f, &color);
  if (no_splash_if_water_absent && surface == Vec3{0, 0, 0}) return false;
  // Guards the lookup in kBits, whose five entries match intensities 0 to 4. It comes after the
  // test for missing water, so a wrong intensity goes unreported when that test has already
  // returned.
  if (water_splash_intensity < 0 || water_splash_intensity > 4)
    throw std::runtime_error("Requested Unsupported Water Splash intensity: " +
                             std::to_string(water_splash_intensity));
  static constexpr std::array<int, 5> kBits{4, 6, 8, 2, 2};
  PlaySplashSound(common_sfx_to_play, position, vol, pan);
  EmitSplash(position, surface, water_splash_intensity, kBits[water_splash_intensity], water_splash_dir,
             color);
  return true;
}

bool GL::E_GenerateWaterSplashViaBounds(Vec3 position, const eng::Bounds2D& bounds,
                                        bool no_splash_if_water_absent, int common_sfx_to_play, float vol,
                                        float pan) {
  std::string color = WaterLogic_default_water_splash_color;
  // The object's height sets both the reach of the water search and the strength of the splash.
  float height = bounds.size().y;
  Vec3 surface = E_FindWaterSurface(position, height, &color);
  if (no_splash_if_water_absent && surface == Vec3{0, 0, 0}) return false;
  // Heights up to 0.9 give intensity 0 with 4 bits, above that 1 with 6, and above 1.9 2 with 8.
  // These pairs match the first three entries of kBits in E_GenerateWaterSplash.
  int intensity = 0, bits = 4;
  if (height > 1.9f) {
    intensity = 2;
    bits = 8;
  } else if (height > 0.9f) {
    intensity = 1;
    bits = 6;
  }
  // A sound of 0 means silence here, while E_GenerateWaterSplash passes every number on to the
  // sound service.
  if (common_sfx_to_play != 0) PlaySplashSound(common_sfx_to_play, position, vol, pan);
  EmitSplash(position, surface, intensity, bits, DIRECTION::UP, color);
  return true;
}

void GL::E_ScareFish(Vec2 location, float radius, float scare_chance) {
  for (eng::Collider2D* c : eng::Physics2D::OverlapCircleAll(location, radius, mask_DEAD_DEADRESTED)) {
    eng::Object* o = c->gameObject();
    // The layers searched also hold other objects, so the tag picks out the fish. Random draws are
    // made for fish alone, one per collider.
    if (!o->CompareTag(tag_fish)) continue;
    if (scare_chance > eng::engine().random().Value()) {
      if (IFishScare* fish = FindInterface<IFishScare>(o)) fish->Scare(location);
    }
  }
}

// ---- walkable distance ----

float GL::E_GetAvailableDistance(eng::BoxCollider2D* platbox, DIRECTION direction, int collision_mask,
                                 float angle_limit, int num_scan_attempts, float jump_height) {
  eng::Bounds2D b = platbox->bounds();
  bool left = direction == DIRECTION::LEFT;
  bool right = direction == DIRECTION::RIGHT;
  // The scan runs 0.25 above the feet, so lower bumps do not stop it.
  Vec2 start{left ? b.min.x : b.max.x, b.min.y + 0.25f};
  Vec2 dir{left ? -1.f : 1.f, 0};
  if (num_scan_attempts < 1) return 0.f;
  float total = 0.f;
  int attempts = 0;
  while (true) {
    eng::RaycastHit2D hit = eng::Physics2D::Raycast(start, dir, eng::kInfinity, collision_mask);
    // Nothing in the way counts as a fixed 1000, whatever total has been gathered so far.
    if (!hit) return 1000.f;
    ++attempts;
    total += hit.distance;
    // A surface gentler than the limit is treated as a slope: the scan goes on from the hit point,
    // one unit higher. A steeper one is a wall, and the code below looks for a ledge on top of it.
    if (UpAngle(hit.normal) < angle_limit) {
      start = {right ? start.x + hit.distance : start.x - hit.distance, start.y + 1.f};
      if (attempts >= num_scan_attempts) return total;
      continue;
    }
    // Looks down from half a unit behind the wall, starting jump_height above the feet; the 0.25
    // takes the scan height back off.
    Vec2 ledge_origin{right ? start.x + hit.distance + 0.5f : start.x - hit.distance - 0.5f,
                      start.y - 0.25f + jump_height};
    eng::RaycastHit2D ledge = eng::Physics2D::Raycast(ledge_origin, {0, -1}, jump_height);
    // No ledge within reach, or one whose top is less than 0.1 below the highest point of the
    // jump, ends the walk at the wall.
    if (!ledge || ledge.distance < 0.1f) return total;
    // Counts the half unit taken onto the ledge, then restores the 0.25 clearance above its
    // surface.
    total += 0.5f;
    start = ledge.point + Vec2{0, 0.25f};
    // Both ways of going on check the attempt count, so the loop ends after num_scan_attempts hits
    // at the latest.
    if (attempts >= num_scan_attempts) return total;
  }
}

float GL::E_GetAvailableDistance2(eng::BoxCollider2D* platbox, DIRECTION direction, int collision_mask,
                                  float jump_height, float distance_to_check, float scan_step_dx,
                                  float angle_limit) {
  eng::Bounds2D b = platbox->bounds();
  bool left = direction == DIRECTION::LEFT;
  float x = left ? b.min.x : b.max.x;
  float y = b.min.y + 0.1f;
  float step = left ? -scan_step_dx : scan_step_dx;
  // The result is never below 0.1. The negated test also catches a NaN distance.
  if (!(distance_to_check > 0.1f)) return 0.1f;
  float total = 0.1f;
  // Each pass advances the total by one step, so the walk ends; a zero step could not.
  if (scan_step_dx == 0.f) return total;
  while (total < distance_to_check) {
    x += step;
    eng::RaycastHit2D hit = eng::Physics2D::Raycast({x, y}, {0, -1}, 100.f, collision_mask);
    // A distance of 0 means that the ray began inside a collider. One retry from jump_height
    // further up looks for a step that can be climbed, and if that fails too the walk ends.
    if (!hit || hit.distance == 0.f) {
      y += jump_height;
      hit = eng::Physics2D::Raycast({x, y}, {0, -1}, 100.f, collision_mask);
      if (!hit || hit.distance == 0.f) break;
    }
    // A slope of exactly angle_limit still passes here, while E_GetAvailableDistance treats it as
    // a wall.
    if (UpAngle(hit.normal) > angle_limit) break;
    y -= hit.distance + 0.1f;
    // step is negative when walking left, hence the absolute value. The total can pass
    // distance_to_check by less than one step: with a distance of 1 and steps of 0.5 it goes 0.1,
    // 0.6, 1.1.
    total += std::fabs(step);
  }
  return total;
}
