// Projectiles: the kinds as data, the set-up chain, pictures and lights, the flight with its
// motions, trails, ground check and end of life.
#include "physics_combat/projectile_logic.h"

#include <cmath>
#include <stdexcept>

#include "core/db.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/sprite_lib.h"
#include "effects/juice_engine.h"
#include "effects/light_engine.h"
#include "effects/particle_generator.h"
#include "engine/core/engine.h"
#include "engine/core/forget_hooks.h"
#include "engine/core/pool.h"
#include "engine/core/tween.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"

namespace {

using PL = ProjectileLogic;
using PT = ProjectileLogic::PROJECTILE_TYPE;
using S = ProjectileLogic::Kind::Shape;
using P = ProjectileLogic::Kind::Picture;
using FX = ProjectileLogic::Kind::SpriteFx;
using T = Hitbox_TEAM_ORIENTATION;
using D = DIRECTION;
using C = ParticleGenerator_C_PART;

constexpr const char* kUnknownKind = "SetProjectileType doesn't recognize requested enum PROJECTILE_TYPE";

// By value of PROJECTILE_TYPE. Where a field is not written the kind leaves it (collider, picture,
// trail colour and direction, phase, counters, body gravity) or takes the default (no tag, no
// tint, game-objects order 56, always bright, no bounces, no delay, no light, no trail).
// clang-format off
const ProjectileLogic::Kind kKinds[80] = {
    {.attack_key = "none", .team = T::FRIENDLY, .life = 0.1f, .touch_body = false},  // NONE
    {.shape = S::BOX, .size = {1.f, 0.1875f}, .picture = P::ANIM, .graphic = 1, .attack_key = "vizu_jolt_bullet", .team = T::FRIENDLY, .life = 4.f, .bounces = 3, .light = "00ffff", .body_gravity_scale = 0.f},  // BLUE_LASER_BEAM
    {.shape = S::CIRCLE, .size = {0.35f, 0.f}, .picture = P::ANIM, .graphic = 2, .attack_key = "flysentry_volt_ball", .team = T::ENEMY, .life = 3.f, .bounces = 1, .light = "ffff00", .touch_body = false},  // VOLT_BALL
    {.shape = S::BOX, .size = {1.f, 0.1875f}, .picture = P::ANIM, .graphic = 3, .attack_key = "keeper_red_laser_beam", .team = T::ENEMY, .life = 3.f, .bounces = 2, .light = "ff0000", .body_gravity_scale = 0.f},  // RED_LASER_BEAM
    {.tag_ignore = true, .shape = S::CIRCLE, .size = {0.15f, 0.f}, .picture = P::ANIM, .graphic = 4, .attack_key = "alex_sling_rock", .team = T::FRIENDLY, .life = 1.5f, .body_gravity_scale = 1.5f, .stored_as = PT::Q1_SLING_ROCK},  // Q1_SLING_ROCK_0
    {.tag_ignore = true, .shape = S::CIRCLE, .size = {0.15f, 0.f}, .picture = P::ANIM, .graphic = 4, .attack_key = "vizu_sling_rock", .team = T::FRIENDLY, .life = 4.f, .bounces = 3, .body_gravity_scale = 1.5f},  // Q1_SLING_ROCK
    {.tag_ignore = true, .shape = S::CIRCLE, .size = {0.15f, 0.f}, .picture = P::ANIM, .graphic = 4, .attack_key = "vizu_sling_rock2", .team = T::FRIENDLY, .life = 4.f, .bounces = 3, .body_gravity_scale = 1.5f},  // Q1_SLING_ROCK_2
    {.shape = S::BOX, .size = {0.5f, 0.125f}, .offset = {0.75f, 0.f}, .picture = P::ANIM, .graphic = 10, .lit = true, .attack_key = "q1_javelin_normal", .team = T::FRIENDLY, .life = 3.f, .record_first = true},  // Q1_JAVELIN
    {.shape = S::BOX, .size = {0.5f, 0.125f}, .offset = {0.75f, 0.f}, .picture = P::ANIM, .graphic = 11, .attack_key = "q1_javelin_charged", .team = T::FRIENDLY, .life = 3.f, .trail = &PL::_GraphicEffect_AirSplitter, .fx_color = "00ffff", .fx_dir = D::NONE, .record_first = true},  // Q1_JAVELIN_CHARGED
    {.shape = S::BOX, .size = {1.5f, 0.125f}, .offset = {0.2f, 0.f}, .picture = P::ANIM, .graphic = 10, .lit = true, .attack_key = "q1_shadow_javelin", .team = T::ENEMY, .life = 3.f, .record_first = true},  // Q1_SHADOW_JAVELIN
    {.shape = S::CIRCLE, .size = {0.25f, 0.f}, .picture = P::ANIM, .graphic = 5, .attack_key = "q1_sand_drake_rock", .team = T::ENEMY, .life = 2.f, .body_gravity_scale = 1.5f},  // Q1_WHELP_ROCK
    {.shape = S::CIRCLE, .size = {0.25f, 0.f}, .picture = P::SPRITE, .graphic = 26, .attack_key = "q1_arboar_rock", .team = T::ENEMY, .life = 2.f, .body_gravity_scale = 1.5f},  // Q1_ARBOAR_ROCK
    {.shape = S::CIRCLE, .size = {0.25f, 0.f}, .picture = P::SPRITE, .graphic = 25, .attack_key = "q1_boar_rock", .team = T::ENEMY, .life = 2.f, .body_gravity_scale = 1.5f},  // Q1_BOAR_ROCK
    {.shape = S::CIRCLE, .size = {0.25f, 0.f}, .picture = P::SPRITE, .graphic = 26, .render_order = "game_objects,61", .attack_key = "q1_troll_rock", .team = T::ENEMY, .life = 2.f, .body_gravity_scale = 1.5f},  // Q1_TROLL_ROCK
    {.tag_ignore = true, .shape = S::BOX, .size = {0.4375f, 0.1875f}, .picture = P::SPRITE, .graphic = 4, .attack_key = "q1_blow_dart", .team = T::NEUTRAL, .life = 3.f, .delay = 0.05f},  // Q1_BLOW_DART
    {.tag_ignore = true, .shape = S::BOX, .size = {0.4375f, 0.1875f}, .picture = P::SPRITE, .graphic = 10, .attack_key = "q1_cacti_dart", .team = T::NEUTRAL, .life = 3.f, .delay = 0.025f},  // Q1_CACTI_DART
    {.tag_ignore = true, .shape = S::BOX, .size = {0.4375f, 0.1875f}, .picture = P::SPRITE, .graphic = 10, .attack_key = "q1_mutant_dart", .team = T::NEUTRAL, .life = 3.f, .delay = 0.025f},  // Q1_MUTANT_DART
    {.tag_ignore = true, .shape = S::BOX, .size = {0.8125f, 0.1875f}, .picture = P::SPRITE, .graphic = 12, .attack_key = "vizu_arrow", .team = T::FRIENDLY, .life = 1.f},  // Q1_VIZU_ARROW
    {.tag_ignore = true, .shape = S::BOX, .size = {0.8125f, 0.1875f}, .picture = P::SPRITE, .graphic = 12, .attack_key = "vizu_arrow2", .team = T::FRIENDLY, .life = 1.f},  // Q1_VIZU_ARROW_2
    {.tag_ignore = true, .shape = S::BOX, .size = {0.8125f, 0.1875f}, .picture = P::SPRITE, .graphic = 12, .attack_key = "q1_shadow_arrow", .team = T::ENEMY, .life = 3.f},  // Q1_SHADOW_ARROW
    {.tag_ignore = true, .shape = S::BOX, .size = {0.8125f, 0.1875f}, .picture = P::SPRITE, .graphic = 12, .attack_key = "q1_bowknight_arrow", .team = T::ENEMY, .life = 3.f},  // Q1_KNIGHT_ARROW
    {.shape = S::BOX, .size = {1.5f, 0.15f}, .offset = {0.375f, 0.f}, .picture = P::SPRITE, .graphic = 13, .attack_key = "q1_spearknight_javelin", .team = T::ENEMY, .life = 3.f, .sprite_fx = FX::ROTATE_WOBBLE, .fx_time = 1.f, .fx_amount = 3.f, .fx_swings = 3},  // Q1_KNIGHT_JAVELIN
    {.tag_ignore = true, .shape = S::BOX, .size = {0.8125f, 0.1875f}, .picture = P::SPRITE, .graphic = 5, .attack_key = "q1_plate_arrow", .team = T::NEUTRAL, .life = 3.f},  // Q1_PLATE_ARROW
    {.tag_ignore = true, .shape = S::BOX, .size = {0.8125f, 0.1875f}, .picture = P::SPRITE, .graphic = 17, .attack_key = "q1_harpy_feather", .team = T::ENEMY, .life = 1.5f, .sprite_fx = FX::TILT_45},  // Q1_HARPY_FEATHER
    {.shape = S::CIRCLE, .size = {0.5f, 0.f}, .picture = P::SPRITE, .graphic = 19, .attack_key = "q1_harpy_rock", .team = T::ENEMY, .life = 10.f},  // Q1_HARPY_ROCK
    {.shape = S::BOX, .size = {1.f, 1.f}, .picture = P::SPRITE, .graphic = 20, .attack_key = "q1_harpy_wood", .team = T::ENEMY, .life = 10.f},  // Q1_HARPY_WOOD
    {.shape = S::CIRCLE, .size = {0.5f, 0.f}, .picture = P::ANIM, .graphic = 13, .attack_key = "q1_harpy_bomb", .team = T::ENEMY, .life = 10.f},  // Q1_HARPY_BOMB
    {.shape = S::CIRCLE, .size = {0.21875f, 0.f}, .picture = P::ANIM, .graphic = 6, .attack_key = "q1_shrapnel", .team = T::ENEMY, .life = 3.f, .trail = &PL::_GraphicEffect_Smoke, .fx_color = "ff0000", .fx_dir = D::UP},  // Q1_SHRAPNEL
    {.tag_ignore = true, .shape = S::BOX, .size = {0.625f, 0.3125f}, .picture = P::ANIM, .graphic = 6, .attack_key = "q1_bit_bot_bullet", .team = T::ENEMY, .life = 3.f, .body_gravity_scale = 0.f},  // Q1_BIT_BOT_BULLET
    {.tag_ignore = true, .shape = S::BOX, .size = {0.625f, 0.3125f}, .picture = P::ANIM, .graphic = 1, .attack_key = "q1_javelin_particle", .team = T::FRIENDLY, .life = 0.25f},  // Q1_JAV_PARTICLE
    {.tag_ignore = true, .shape = S::BOX, .size = {0.625f, 0.3125f}, .picture = P::ANIM, .graphic = 14, .attack_key = "q1_turret_bullet", .team = T::NEUTRAL, .life = 1.5f, .trail = &PL::_GraphicEffect_Sparks, .fx_color = "ff0000", .fx_dir = D::NONE, .body_gravity_scale = 0.f},  // Q1_TURRET_BULLET
    {.shape = S::CIRCLE, .size = {0.5f, 0.f}, .picture = P::SPRITE, .graphic = 9, .color = "4fccff", .lit = true, .attack_key = "q1_slime_boss_spit1", .team = T::ENEMY, .life = 20.f, .sprite_fx = FX::SPIT_GROWTH},  // Q1_SLIME_BOSS_SPIT_1
    {.shape = S::CIRCLE, .size = {0.5f, 0.f}, .picture = P::SPRITE, .graphic = 9, .color = "49ff11", .lit = true, .attack_key = "q1_slime_boss_spit2", .team = T::ENEMY, .life = 20.f, .sprite_fx = FX::SPIT_GROWTH},  // Q1_SLIME_BOSS_SPIT_2
    {.shape = S::CIRCLE, .size = {0.3f, 0.f}, .picture = P::ANIM, .graphic = 8, .attack_key = "q1_acid_air", .team = T::ENEMY, .life = 20.f},  // Q1_ACID_SPIT
    {.shape = S::CIRCLE, .size = {0.3f, 0.f}, .picture = P::ANIM, .graphic = 8, .attack_key = "q1_acid_air", .team = T::ENEMY, .life = 20.f, .trail = &PL::_GraphicEffect_Smoke, .fx_color = "00ff00", .fx_dir = D::UP, .stored_as = PT::Q1_ACID_SPIT},  // Q1_ACID_SPIT_V2
    {.shape = S::CIRCLE, .size = {0.5f, 0.f}, .picture = P::SPRITE, .graphic = 0, .attack_key = "q1_lava_rock", .team = T::ENEMY, .life = 20.f, .trail = &PL::_GraphicEffect_Smoke, .fx_color = "ff0000", .fx_dir = D::UP},  // Q1_LAVA_ROCK
    {.shape = S::CIRCLE, .size = {0.925f, 0.f}, .picture = P::SPRITE, .graphic = 15, .attack_key = "q1_chandelier", .team = T::FRIENDLY, .life = 2.f, .body_gravity_scale = 1.5f},  // Q1_CHANDELIER
    {.shape = S::CIRCLE, .size = {0.1875f, 0.f}, .picture = P::SPRITE, .graphic = 14, .render_order = "fg_tiles,11", .attack_key = "q1_firefish_spit", .team = T::ENEMY, .life = 0.75f, .life_random = 0.5f, .trail = &PL::_GraphicEffect_Smoke, .fx_color = "ff0000", .fx_dir = D::UP},  // Q1_FIRE_SPIT
    {.shape = S::CIRCLE, .size = {0.4f, 0.f}, .picture = P::SPRITE, .graphic = 1, .attack_key = "q1_boss_duri_bullet", .team = T::NEUTRAL, .life = 5.f, .sprite_fx = FX::SCALE_WOBBLE, .fx_time = 0.4f, .fx_amount = 0.25f, .fx_swings = 2},  // Q1_DURI_FRUIT_BULLET
    {.shape = S::CIRCLE, .size = {0.3125f, 0.f}, .picture = P::SPRITE, .graphic = 11, .attack_key = "q1_ninja_star", .team = T::ENEMY, .life = 5.f},  // Q1_NINJA_STAR
    {.shape = S::CIRCLE, .size = {0.3125f, 0.f}, .picture = P::SPRITE, .graphic = 11, .render_order = "fg_tiles,30", .attack_key = "q1_boss_drake_star", .team = T::ENEMY, .life = 5.f},  // Q1_BOSS_STAR
    {.tag_ignore = true, .shape = S::CIRCLE, .size = {0.46875f, 0.f}, .picture = P::SPRITE, .graphic = 22, .attack_key = "q1_fell_rock", .team = T::ENEMY, .life = 20.f},  // Q1_FELL_ROCK
    {.tag_ignore = true, .shape = S::CIRCLE, .size = {0.46875f, 0.f}, .picture = P::SPRITE, .graphic = 19, .attack_key = "q1_fell_rock", .team = T::ENEMY, .life = 20.f},  // Q1_FELL_ROCK_2
    {.tag_ignore = true, .shape = S::CIRCLE, .size = {0.46875f, 0.f}, .picture = P::SPRITE, .graphic = 23, .attack_key = "q1_fell_rock", .team = T::ENEMY, .life = 20.f},  // Q1_FELL_ROCK_3
    {.tag_ignore = true, .shape = S::CIRCLE, .size = {0.46875f, 0.f}, .picture = P::SPRITE, .graphic = 27, .attack_key = "q1_mother_rock", .team = T::ENEMY, .life = 10.f},  // Q1_FELL_ROCK_4
    {.shape = S::CIRCLE, .size = {1.f, 0.f}, .picture = P::SPRITE, .graphic = 7, .attack_key = "q1_boss_toad_boulder", .team = T::ENEMY, .life = 20.f},  // Q1_BOSS_TOAD_BOULDER
    {.shape = S::CIRCLE, .size = {0.625f, 0.f}, .picture = P::SPRITE, .graphic = 8, .attack_key = "q1_boss_toad_rock", .team = T::ENEMY, .life = 20.f},  // Q1_BOSS_TOAD_ROCK
    {.shape = S::CIRCLE, .size = {0.5f, 0.f}, .picture = P::SPRITE, .graphic = 2, .attack_key = "q1_dug_rock", .team = T::ENEMY, .life = 20.f},  // Q1_DUG_ROCK
    {.shape = S::BOX, .size = {0.125f, 0.1875f}, .picture = P::SPRITE, .graphic = 6, .attack_key = "q1_perro_poo", .team = T::ENEMY, .life = 10.f},  // Q1_PERRO_POO
    {.shape = S::CIRCLE, .size = {1.5f, 0.f}, .picture = P::SPRITE, .graphic = 24, .render_order = "fg_tiles,30", .attack_key = "q1_troll_rope", .team = T::ENEMY, .life = 5.f, .sprite_fx = FX::SCALE_WOBBLE, .fx_time = 1.f, .fx_amount = 0.5f, .fx_swings = 3},  // Q1_TROLL_NET
    {.shape = S::CIRCLE, .size = {0.4f, 0.f}, .picture = P::SPRITE, .graphic = 29, .render_order = "fg_tiles,32", .attack_key = "q1_bug_queen_web", .team = T::ENEMY, .life = 5.f, .sprite_fx = FX::SCALE_WOBBLE, .fx_time = 1.f, .fx_amount = 0.5f, .fx_swings = 3, .trail = &PL::_GraphicEffect_Dot, .fx_color = "ffffff", .fx_dir = D::NONE},  // Q1_QUEEN_WEB
    {.shape = S::CIRCLE, .size = {0.4f, 0.f}, .picture = P::SPRITE, .graphic = 29, .render_order = "fg_tiles,32", .attack_key = "q1_bug_queen_web", .team = T::ENEMY, .life = 5.f, .sprite_fx = FX::SCALE_WOBBLE, .fx_time = 1.f, .fx_amount = 0.5f, .fx_swings = 3, .trail = &PL::_GraphicEffect_Dot, .fx_color = "ffffff", .fx_dir = D::NONE},  // Q1_QUEEN_WEB_2
    {.shape = S::CIRCLE, .size = {0.21875f, 0.f}, .picture = P::SPRITE, .graphic = 21, .attack_key = "q1_arboar_fire", .team = T::ENEMY, .life = 6.f, .trail = &PL::_GraphicEffect_Smoke, .fx_color = "ffffff", .fx_dir = D::UP, .body_gravity_scale = 1.5f},  // Q1_ARBOAR_SPORE
    {.shape = S::CIRCLE, .size = {0.21875f, 0.f}, .picture = P::SPRITE, .graphic = 21, .attack_key = "q1_arboar_splint", .team = T::ENEMY, .life = 6.f, .trail = &PL::_GraphicEffect_Smoke, .fx_color = "ffffff", .fx_dir = D::UP, .body_gravity_scale = 1.5f},  // Q1_ARBOAR_SPLINT
    {.tag_ignore = true, .shape = S::CIRCLE, .size = {0.21875f, 0.f}, .picture = P::ANIM, .graphic = 17, .attack_key = "q1_borg_fire", .team = T::ENEMY, .life = 6.f, .bounces = 3, .trail = &PL::_GraphicEffect_Dot, .fx_color = "ff0000", .fx_dir = D::NONE, .body_gravity_scale = 1.5f},  // Q1_BORG_FIRE
    {.tag_ignore = true, .shape = S::CIRCLE, .size = {0.21875f, 0.f}, .picture = P::ANIM, .graphic = 4, .attack_key = "q1_shadow_rock", .team = T::ENEMY, .life = 6.f, .bounces = 3, .body_gravity_scale = 1.5f},  // Q1_SHADOW_ROCK
    {.shape = S::CIRCLE, .size = {0.21875f, 0.f}, .picture = P::ANIM, .graphic = 9, .attack_key = "q1_kobold_bullet", .team = T::ENEMY, .life = 5.f},  // Q1_KOBOLD_BULLET
    {.shape = S::CIRCLE, .size = {0.21875f, 0.f}, .picture = P::ANIM, .graphic = 9, .attack_key = "q1_kobold_bullet_end", .team = T::ENEMY, .life = 5.f},  // Q1_KOBOLD_BULLET_END
    {.shape = S::CIRCLE, .size = {0.21875f, 0.f}, .picture = P::ANIM, .graphic = 9, .attack_key = "q1_scrapper_bullet", .team = T::ENEMY, .life = 5.f},  // Q1_SCRAPPER_BULLET
    {.shape = S::CIRCLE, .size = {0.21875f, 0.f}, .picture = P::ANIM, .graphic = 9, .attack_key = "q1_scrapper_bullet", .team = T::ENEMY, .life = 5.f},  // Q1_SCRAPPER_BULLET_V2
    {.shape = S::CIRCLE, .size = {0.21875f, 0.f}, .picture = P::ANIM, .graphic = 34, .first_graphic = 9, .attack_key = "q1_mother_bullet", .team = T::ENEMY, .life = 5.f},  // Q1_MOTHER_BULLET
    {.shape = S::CIRCLE, .size = {0.21875f, 0.f}, .picture = P::ANIM, .graphic = 19, .first_graphic = 9, .attack_key = "q1_varidi_bullet", .team = T::ENEMY, .life = 5.f},  // Q1_VARIDI_BULLET
    {.shape = S::BOX, .size = {0.75f, 0.75f}, .picture = P::ANIM, .graphic = 12, .attack_key = "q1_kobold_missile", .team = T::ENEMY, .life = 5.f, .trail = &PL::_GraphicEffect_Smoke, .fx_color = "ff0000", .fx_dir = D::NONE, .body_gravity_scale = 0.f},  // Q1_KOBOLD_MISSILE
    {.shape = S::BOX, .size = {0.75f, 0.75f}, .picture = P::ANIM, .graphic = 12, .attack_key = "q1_kobold_missile", .team = T::ENEMY, .life = 5.f, .trail = &PL::_GraphicEffect_Smoke, .fx_color = "ff0000", .fx_dir = D::NONE, .body_gravity_scale = 0.f},  // Q1_KOBOLD_MISSILE2
    {.shape = S::BOX, .size = {0.75f, 0.75f}, .picture = P::ANIM, .graphic = 15, .attack_key = "q1_kobold_missile", .team = T::ENEMY, .life = 5.f, .trail = &PL::_GraphicEffect_Sparks2, .fx_color = "c20ef4", .fx_dir = D::NONE, .body_gravity_scale = 0.f},  // Q1_MOTHER_MISSILE
    {.shape = S::CIRCLE, .size = {0.21875f, 0.f}, .picture = P::ANIM, .graphic = 9, .attack_key = "q1_vizu_bullet", .team = T::FRIENDLY, .life = 0.6f},  // Q1_VIZU_BULLET
    {.shape = S::BOX, .size = {0.75f, 0.75f}, .picture = P::ANIM, .graphic = 12, .attack_key = "q1_vizu_missile", .team = T::FRIENDLY, .life = 1.1f, .trail = &PL::_GraphicEffect_Smoke, .fx_color = "ff0000", .fx_dir = D::NONE, .body_gravity_scale = 0.f},  // Q1_VIZU_MISSILE
    {.shape = S::BOX, .size = {1.f, 0.1875f}, .picture = P::ANIM, .graphic = 3, .attack_key = "q1_plate_laser", .team = T::NEUTRAL, .life = 3.f, .body_gravity_scale = 0.f},  // Q1_PLATE_LASER
    {.shape = S::BOX, .size = {1.f, 0.1875f}, .picture = P::ANIM, .graphic = 3, .attack_key = "q1_wrecker_laser", .team = T::ENEMY, .life = 3.f, .body_gravity_scale = 0.f},  // Q1_WRECKER_LASER
    {.shape = S::BOX, .size = {1.f, 0.1875f}, .picture = P::ANIM, .graphic = 18, .attack_key = "vizu_sling_rock", .team = T::FRIENDLY, .life = 1.f},  // Q1_STELLANITE_BEAM
    {.shape = S::BOX, .size = {0.625f, 0.75f}, .picture = P::ANIM, .graphic = 20, .attack_key = "q1_phalanx_bomb", .team = T::ENEMY, .life = 1.4f, .life_random = 0.25f, .trail = &PL::_GraphicEffect_Smoke, .fx_color = "ffffff", .fx_dir = D::NONE, .body_gravity_scale = 0.f},  // PHALANX_BOMBARD
    {.shape = S::CIRCLE, .size = {0.21875f, 0.f}, .picture = P::ANIM, .graphic = 30, .attack_key = "q1_phalanx_shrap", .team = T::ENEMY, .life = 3.f, .fx_color = "ffffff", .fx_dir = D::NONE, .body_gravity_scale = 0.f},  // PHALANX_SHRAPNEL
    {.shape = S::CIRCLE, .size = {3.f, 0.f}, .picture = P::SPRITE, .graphic = 28, .attack_key = "q1_phalanx_nest", .team = T::ENEMY, .life = 10.f, .body_gravity_scale = 0.f},  // PHALANX_NEST
    {.tag_ignore = true, .shape = S::BOX, .size = {2.75f, 0.625f}, .picture = P::ANIM, .graphic = 26, .render_order = "fg_tiles,30", .attack_key = "q1_phalanx_feather", .team = T::ENEMY, .life = 10.1f, .trail = &PL::_ExtraStateFn_PhalanxFeather_CCW, .body_gravity_scale = 0.f},  // PHALANX_FEATHER_CCW
    {.tag_ignore = true, .shape = S::BOX, .size = {2.75f, 0.625f}, .picture = P::ANIM, .graphic = 26, .render_order = "fg_tiles,30", .attack_key = "q1_phalanx_feather", .team = T::ENEMY, .life = 10.1f, .trail = &PL::_ExtraStateFn_PhalanxFeather_CW, .body_gravity_scale = 0.f},  // PHALANX_FEATHER_CW
    {.tag_ignore = true, .shape = S::CIRCLE, .size = {0.375f, 0.f}, .picture = P::ANIM, .graphic = 21, .attack_key = "q1_phalanx_homing", .team = T::ENEMY, .life = 5.f, .trail = &PL::_ExtraStateFn_PhalanxHoming, .fx_color = "ff3ce7", .fx_dir = D::NONE, .body_gravity_scale = 0.f},  // PHALANX_HOMING
    {.tag_ignore = true, .shape = S::BOX, .size = {0.75f, 0.4375f}, .picture = P::ANIM, .graphic = 22, .attack_key = "q1_phalanx_v_shot", .team = T::ENEMY, .life = 3.f, .trail = &PL::_GraphicEffect_Sparks, .fx_color = "ffd101", .fx_dir = D::NONE, .body_gravity_scale = 0.f},  // PHALANX_V_SHOT
    {.shape = S::CIRCLE, .size = {0.5f, 0.f}, .picture = P::ANIM, .graphic = 23, .render_order = "fg_effects,200", .attack_key = "q1_phalanx_cluster", .team = T::ENEMY, .life = 8.f, .trail = &PL::_ExtraStateFn_PhalanxCluster, .fx_color = "00ffff", .fx_dir = D::NONE, .state_phase = 0, .alt_top_spd = 15.f, .body_gravity_scale = 0.f},  // PHALANX_CLUSTER
    {.tag_ignore = true, .shape = S::BOX, .size = {0.75f, 0.4375f}, .picture = P::ANIM, .graphic = 24, .attack_key = "q1_phalanx_clust_shard", .team = T::ENEMY, .life = 2.f, .trail = &PL::_GraphicEffect_Dot, .fx_color = "00ffff", .fx_dir = D::NONE, .body_gravity_scale = 0.f},  // PHALANX_CLUSTER_SHARD
    {.tag_ignore = true, .shape = S::CIRCLE, .size = {0.375f, 0.f}, .picture = P::ANIM, .graphic = 25, .attack_key = "q1_phalanx_homing_alt", .team = T::ENEMY, .life = 3.f, .trail = &PL::_ExtraStateFn_PhalanxHoming2, .fx_color = "ffff00", .fx_dir = D::NONE, .state_phase = 0, .misc_graphic_counter = 0, .body_gravity_scale = 0.f},  // PHALANX_HOMING_ALT
};
// clang-format on

void Particles(C kind, eng::Vec3 at, int intensity, eng::Vec2 deviation, DIRECTION dir,
               const std::string& color) {
  if (QM2::services.particles)
    QM2::services.particles->GenerateCustomParticles(kind, at, intensity, deviation, dir, color, false);
}

// The step length of the flight: the fixed step, also when a motion runs outside it (SimulateForward).
float StepLength() { return eng::time().fixedDeltaTime; }

// A trail's step count: true (and the count back to 0) when it reaches n.
bool CountReaches(int& counter, int n) {
  // The test is against n or more, so a count left over from an earlier use of the counter
  // triggers at once and starts again from 0 instead of running away. With n = 4 a steady caller
  // gets true on calls 4, 8, 12 and so on.
  if (++counter < n) return false;
  counter = 0;
  return true;
}

float Random01() { return eng::engine().random().Value(); }

// Depth 0, so that adding the result to a position leaves its z alone.
eng::Vec3 V3(eng::Vec2 v) { return {v.x, v.y, 0.f}; }

}  // namespace

const ProjectileLogic::Kind& ProjectileLogic::KindOf(PROJECTILE_TYPE type) {
  const int value = static_cast<int>(type);
  // The cast value is checked on both sides before it indexes the table. The limit 79 belongs to
  // the 80 rows and stands a second time in SetProjectileType; a new kind needs its row at the
  // index of its enum value and both limits raised.
  if (value < 0 || value > 79) throw std::invalid_argument(kUnknownKind);
  return kKinds[value];
}

// ---- creation ----

void ProjectileLogic::Awake() {
  // SetProjectileType later uses the body, the colliders, the hitbox, the sprite and the animator
  // without testing them, so the pooled object must carry all of them, the last two on or below a
  // child.
  _transform = &transform();
  _rb = GetComponent<eng::Rigidbody2D>();
  _bc = GetComponent<eng::BoxCollider2D>();
  _cc = GetComponent<eng::CircleCollider2D>();
  _hitbox = GetComponent<Hitbox>();
  for (eng::Transform* child : _transform->children()) {
    // Sprite and animator are searched for separately, and the first find of each is kept, so they
    // may sit under different children.
    if (!_sprite) _sprite = child->object()->GetComponentInChildren<eng::SpriteRenderer>(true);
    if (!_anim) _anim = child->object()->GetComponentInChildren<eng::Animator>(true);
  }
  // The picture has its own transform, so spin, tilt, growth and wobble can change it while the
  // colliders on the projectile itself keep their shape and angle.
  if (_sprite) _sprite_transform = &_sprite->transform();
  // A default motion, so that a fixed step before SetMovement has a routine to call.
  MovementFn = &ProjectileLogic::_MoveFn_Straight;
  if (_hitbox) _hitbox->SetCleanupMethod(Hitbox::CLEANUP_METHOD::PROJECTILE);
  // Built once and passed to the hit handlers when life runs out, so an expired shot and a shot
  // that ended on something can share their code.
  _lifetime_expired_result = Hurtbox_AttackResult{};
  _lifetime_expired_result.atk_status = Hitbox_ATK_STATUS::PROJ_END;
}

// ---- set-up chain ----

ProjectileLogic* ProjectileLogic::SetProjectileType(PROJECTILE_TYPE p_type,
                                                    eng::Transform* proj_logic_owner) {
  // A pooled projectile may still have a growth tween or wobble from its last flight; ended here
  // first, it can't overwrite the scale and angles reset below.
  _EndLifeEffects();
  // Lets the fixed step run again; while the flag is set, FixedUpdate returns at its first line.
  _cleaned_up = false;
  _previous_position = _transform->position();
  projectile_type = p_type;
  _hitbox->attack_stats.atk_class = Hitbox_ATK_CLASS::PROJECTILE;
  _CleanLight();
  GraphicEffectFn = nullptr;
  // Back to the plain tag, because a row can only ask for the ignore tag and has no way to take it
  // off.
  gameObject()->SetTag(GL::tag_untagged);
  // Undoes what earlier flights did to the angles, the picture's scale and place and the animation
  // speed. Later steps change these only for some kinds, so a leftover, such as the 0.75 speed of
  // the cluster bomb, would show on the next shot.
  _transform->SetLocalEulerAngles({0, 0, 0});
  _sprite_transform->SetLocalEulerAngles({0, 0, 0});
  _anim->SetSpeed(1.f);
  _sprite_transform->SetLocalScale({1, 1, 1});
  _sprite_transform->SetLocalPosition({0, 0, 0});
  // The owner's transform only keeps the shot off its shooter; the hitbox keeps reporting to the
  // projectile itself.
  _hitbox->logic_holder = proj_logic_owner;
  const int value = static_cast<int>(p_type);
  if (value < 0 || value > 79) {
    // Nothing of an unknown kind may fly on with the previous shot's motion.
    _CleanUp();
    throw std::invalid_argument(kUnknownKind);
  }
  const Kind& k = kKinds[value];

  if (k.tag_ignore) gameObject()->SetTag(GL::tag_ignore);
  if (k.shape == S::BOX) {
    _UseSquareCollider(true);
    _bc->SetSize(k.size);
    _bc->SetOffset(k.offset);
  } else if (k.shape == S::CIRCLE) {
    _UseSquareCollider(false);
    // A circle's radius travels in the x of the size; its y isn't read, so the rows write 0 there.
    _cc->SetRadius(k.size.x);
    _cc->SetOffset(k.offset);
  }
  if (k.touch_body) {
    // The flight moves the body itself with MovePosition, so the body must not be driven by forces
    // as well. Rows with touch_body off leave the body in the mode it has; a negative gravity
    // scale means the row gives none.
    _rb->SetIsKinematic(true);
    if (k.body_gravity_scale >= 0.f) _rb->SetGravityScale(k.body_gravity_scale);
  }

  // A random part is added only when the row has one: PHALANX_BOMBARD lives 1.4 to 1.65 s,
  // Q1_FIRE_SPIT 0.75 to 1.25 s. Rows without it draw no random number.
  const float life = k.life_random != 0.f ? k.life + k.life_random * Random01() : k.life;
  auto record = [&] {
    // The row holds only the key of its attack; the figures are looked up in the attack table each
    // time a shot is set up.
    SetAttackerAttrs(k.team, ItemGenerator::TableAt(DB::AT_map, k.attack_key), life, k.bounces, k.delay);
  };
  auto graphic = [&] {
    if (k.picture == P::KEEP) return;
    const std::optional<std::string> tint = k.color ? std::optional<std::string>(k.color) : std::nullopt;
    const std::optional<std::string> order =
        k.render_order ? std::optional<std::string>(k.render_order) : std::nullopt;
    // Rows with two pictures set both in turn, as Q1_MOTHER_BULLET does with 9 and then 34; the
    // second is the one left in the animator and in _debug_anim_id.
    if (k.first_graphic >= 0) _SetGraphic(true, k.first_graphic, tint, order, !k.lit);
    _SetGraphic(k.picture == P::ANIM, k.graphic, tint, order, !k.lit);
  };
  if (k.record_first) {
    record();
    graphic();
  } else {
    graphic();
    record();
  }
  // From here on the shot counts as the other kind. Q1_SLING_ROCK_0 depends on it:
  // _ProjLifeTimeExpired lists only Q1_SLING_ROCK, so without the change the rock would vanish
  // without its cloud.
  if (k.stored_as) projectile_type = *k.stored_as;

  if (k.light) GetLight(GL::C_HexToColor(k.light, 255), 3.f, 1.f, -2.f, eng::LightType::Point);
  switch (k.sprite_fx) {
    case FX::NONE:
      break;
    case FX::ROTATE_WOBBLE:
      if (QM2::juicer)
        QM2::juicer->J_RotateSineWobble(_sprite_transform, k.fx_time, k.fx_amount, k.fx_swings, false,
                                        eng::Ease::Linear, nullptr, 0.f);
      break;
    case FX::SCALE_WOBBLE:
      if (QM2::juicer)
        QM2::juicer->J_ScaleSineWobble(_sprite_transform, k.fx_time, k.fx_amount, k.fx_swings,
                                       eng::Ease::Linear, nullptr, 0.f);
      break;
    case FX::SPIT_GROWTH:
      _sprite_transform->SetLocalScale({0.25f, 0.25f, 0.25f});
      // Grows the spit from a quarter to full size in half a second. The projectile's object is
      // the holder, the same object whose tweens _EndLifeEffects cancels, so the growth doesn't
      // outlive the shot.
      eng::engine().tweens().Scale(_sprite_transform->object(), {1, 1, 1}, 0.5f).SetHolder(gameObject());
      break;
    case FX::TILT_45:
      _sprite_transform->SetLocalEulerAngles({0, 0, 45});
      break;
  }
  // A null colour, an empty direction or a negative number means the row doesn't set the value.
  // These writes must come after the attack is recorded: SetAttackerAttrs puts the allowed bounces
  // into _state_phase, which would otherwise replace the starting phase.
  if (k.fx_color) _fx_color = k.fx_color;
  if (k.fx_dir) _fx_dir = *k.fx_dir;
  if (k.state_phase >= 0) _state_phase = k.state_phase;
  if (k.alt_top_spd >= 0.f) _alt_top_spd = k.alt_top_spd;
  if (k.misc_graphic_counter >= 0) _misc_graphic_counter = k.misc_graphic_counter;
  // Installed late, so the routine finds its colour, direction and phase already in place.
  GraphicEffectFn = k.trail;
  _SetGraphicAgain();
  return this;
}

ProjectileLogic* ProjectileLogic::SetAttackerAttrs(Hitbox_TEAM_ORIENTATION team_orientation,
                                                   const Hitbox_AttackStat& attack_stat,
                                                   float duration_of_projectile, int allowed_num_bounces,
                                                   float initial_delay) {
  _hitbox->team_orientation = team_orientation;
  // Replaces the whole attack record, including knock-back angle and immune tag, so SetMovement
  // and the OuterMod calls have to come after this one.
  _hitbox->attack_stats = attack_stat;
  // Steps spent in the ground on the last flight don't count towards this one.
  _frames_clipping_thru_ground = 0;
  // The one field serves two uses: allowed bounces for kinds that bounce, phase number for kinds
  // with a routine of their own.
  _state_phase = allowed_num_bounces;
  _life_duration = duration_of_projectile;
  // The hitbox is given 0.1 s more than the flight, 3.1 s for a life of 3 s, so that the life
  // count in FixedUpdate is what ends the shot, with its closing effect.
  _hitbox->Activate(duration_of_projectile + 0.1f, initial_delay);
  return this;
}

ProjectileLogic* ProjectileLogic::SetMovement(PROJECTILE_MOVE movement_type, eng::Vec2 velocity,
                                              float knock_angle, float proj_euler_angle, float gravity,
                                              bool face_right, float rotate_each_frame,
                                              float knock_angle_variance) {
  _hitbox->attack_stats.knock_back_angle = knock_angle;
  _hitbox->attack_stats.knock_back_angle_variance = knock_angle_variance;
  // What the number means depends on the motion: GRAVITY_THROWN adds it to the vertical speed per
  // second, STRAIGHT_BUILDUP multiplies the speed by it each step, and STRAIGHT ignores it.
  _gravity = gravity;
  // Facing is kept as the sign of the x scale; SendOuterMessage and _GraphicEffect_AirSplitter
  // read it back to find which way is ahead.
  _transform->SetLocalScale(face_right ? eng::Vec3{1, 1, 1} : GL::flipped_x);
  _rotate_each_frame = rotate_each_frame;
  switch (movement_type) {
    case PROJECTILE_MOVE::STRAIGHT_BUILDUP:
      MovementFn = &ProjectileLogic::_MoveFn_StraightBuildup;
      // The full velocity is the goal and 1 percent of it the start. It can't start from 0, since
      // the build-up multiplies the speed and 0 would stay 0.
      _goal_velocity = velocity;
      velocity = velocity * 0.01f;
      break;
    case PROJECTILE_MOVE::GRAVITY_THROWN:
      MovementFn = &ProjectileLogic::_MoveFn_Parabolic;
      break;
    case PROJECTILE_MOVE::STRAIGHT:
      MovementFn = &ProjectileLogic::_MoveFn_Straight;
      break;
    default:
      // An armed hitbox must not fly on with the previous shot's motion and velocity.
      _CleanUp();
      throw std::invalid_argument(
          "Unsupported PROJECTILE_MOVEMENT requested! Make sure you're using the right projectile "
          "SetMovement "
          "function!");
  }
  _velocity = velocity;
  // Turns the whole projectile, collider included, while OuterMod_SpriteAngle turns the picture
  // only.
  _transform->SetLocalEulerAngles({0, 0, proj_euler_angle});
  return this;
}

// ---- modifiers ----

ProjectileLogic* ProjectileLogic::OuterMod_TeamOrientation(Hitbox_TEAM_ORIENTATION new_team_orientation) {
  // Like the other modifiers it returns the projectile for chaining and must follow
  // SetProjectileType, which would write the kind's own value over it.
  _hitbox->team_orientation = new_team_orientation;
  return this;
}

ProjectileLogic* ProjectileLogic::OuterMod_ImmuneTag(const std::string& new_immune_tag) {
  _hitbox->attack_stats.atk_immune_tag = new_immune_tag;
  return this;
}

ProjectileLogic* ProjectileLogic::OuterMod_AttackEffect(Hitbox_ATK_EFFECT new_atk_effect, bool mod_slot_1) {
  (mod_slot_1 ? _hitbox->attack_stats.atk_effect1 : _hitbox->attack_stats.atk_effect2) = new_atk_effect;
  return this;
}

ProjectileLogic* ProjectileLogic::OuterMod_SpriteAngle(float angle) {
  // Replaces any tilt the kind gave, such as the 45 degrees of the harpy feather, and is itself
  // the angle from which _rotate_each_frame goes on turning.
  _sprite_transform->SetLocalEulerAngles({0, 0, angle});
  return this;
}

// ---- pictures and light ----

ProjectileLogic* ProjectileLogic::GetLight(eng::Color color, float range, float intensity, float z_val,
                                           eng::LightType light_type) {
  if (!QM2::light_eng) return this;
  proj_light = QM2::light_eng->RequestBulbLight(color, range, intensity);
  proj_light->SetType(light_type);
  // As a child the light moves with the projectile; _CleanLight also uses this parent to tell that
  // the light is still its own.
  proj_light->transform().SetParent(_transform, false);
  proj_light->transform().SetLocalPosition({0, 0, z_val});
  return this;
}

void ProjectileLogic::_CleanLight() {
  // A light that the light service took back meanwhile (room change) may serve someone else now.
  if (proj_light && proj_light->gameObject()->activeSelf() &&
      proj_light->transform().parent() == _transform) {
    // Taken off the projectile before it goes back, so the light isn't carried along by a
    // projectile that is reused or recycled.
    proj_light->transform().SetParent(nullptr, true);
    eng::Pools& pools = eng::engine().pools();
    if (pools.IsPooled(proj_light->gameObject()) && !pools.IsRecycled(proj_light->gameObject()))
      pools.Recycle(proj_light->gameObject());
  }
  // Forgotten even when it wasn't given back, so a repeated call finds nothing to do.
  proj_light = nullptr;
}

void ProjectileLogic::_UseSquareCollider(bool use_square) {
  // One collider is on at a time; with both on, a circle shot would also hit with the box size of
  // an earlier kind.
  _bc->SetEnabled(use_square);
  _cc->SetEnabled(!use_square);
}

void ProjectileLogic::_SetGraphic(bool is_animated, int anim_sprite_id,
                                  const std::optional<std::string>& string_color,
                                  const std::optional<std::string>& sprite_render_order,
                                  bool use_all_bright) {
  // White without a tint, so the colour of the previous kind, or the faded alpha of a feather,
  // doesn't stay on the sprite.
  _sprite->SetColor(string_color ? GL::C_HexToColor(*string_color, 255) : eng::Color::White());
  // Kept for _SetGraphicAgain, either as animation number or as index into the sprite list.
  _debug_anim_id = anim_sprite_id;
  // Also the record of which sort of picture is in use: _SetGraphicAgain reads it back to choose
  // between animator and sprite list.
  _anim->SetEnabled(is_animated);
  if (is_animated)
    _anim->SetInteger(GL::anim, anim_sprite_id);
  else if (QM2::sprite_lib)
    _sprite->SetSprite(
        ItemGenerator::SpriteAt(QM2::sprite_lib->projectile_sprites, anim_sprite_id, "projectile_sprites"));
  // An order is a layer name and a number in one string, such as fg_tiles,30. The else branch
  // writes layer and order too, since a pooled sprite would keep those of the last shot.
  if (sprite_render_order) {
    GL::ResolveSpriteRenderOrder(_sprite, *sprite_render_order);
  } else {
    _sprite->SetSortingLayerID(GL::sort_layer_game_objects);
    _sprite->SetSortingOrder(56);
  }
  if (QM2::light_eng)
    _sprite->SetSharedMaterial(use_all_bright ? QM2::light_eng->always_bright_group
                                              : QM2::light_eng->adaptive_light_group);
}

void ProjectileLogic::_SetGraphicAgain() {
  // Called as the last step of SetProjectileType; it repeats the picture number only, leaving
  // tint, order and material as _SetGraphic set them.
  if (_anim->enabled())
    _anim->SetInteger(GL::anim, _debug_anim_id);
  else if (QM2::sprite_lib)
    _sprite->SetSprite(
        ItemGenerator::SpriteAt(QM2::sprite_lib->projectile_sprites, _debug_anim_id, "projectile_sprites"));
}

// ---- messages ----

void ProjectileLogic::SendOuterMessage(PROJ_OUTER_MSG projectile_outer_msg) {
  // Other messages are ignored, and so is this one for kinds other than the two javelins.
  if (projectile_outer_msg != PROJ_OUTER_MSG::Q1_JAV_EXPLODE) return;
  if (projectile_type == PT::Q1_JAVELIN_CHARGED) {
    const float ahead = _transform->localScale().x < 0.f ? -1.f : 1.f;
    // The blast sits one unit away from the projectile's centre, on the side it faces. The javelin
    // is cleaned up even when there is no item generator to make the blast.
    if (QM2::item_gen)
      QM2::item_gen->CreateExplosion(ItemGenerator::COMPLEX_THING::Q1_JAVELIN_EXPLOSION,
                                     _transform->position() + eng::Vec3{ahead, 0, 0}, false);
    _CleanUp();
  } else if (projectile_type == PT::Q1_JAVELIN) {
    // An uncharged javelin doesn't explode; it ends as if its life had run out, with a white
    // cloud.
    _ProjLifeTimeExpired();
  }
}

void ProjectileLogic::_EndLifeEffects() {
  // The tweens are found by their holder, the juice effects by the transform they work on, so both
  // calls are needed.
  eng::engine().tweens().CancelAll(gameObject());
  if (QM2::juicer && _sprite_transform) QM2::juicer->StopTransformEffectsOn(_sprite_transform);
}

void ProjectileLogic::_CleanUp() {
  _EndLifeEffects();
  _CleanLight();
  // Handlers can call this in the middle of a fixed step; the flag tells FixedUpdate to stop at
  // its next test. A projectile that isn't pooled stays where it is, but does nothing more in its
  // fixed step until it is set up again.
  _cleaned_up = true;
  eng::Pools& pools = eng::engine().pools();
  if (pools.IsPooled(gameObject()) && !pools.IsRecycled(gameObject())) pools.Recycle(gameObject());
}

// ---- flight ----

void ProjectileLogic::FixedUpdate() {
  // A projectile that a reaction ended earlier in this step runs nothing more in it.
  if (_cleaned_up) return;
  const float dt = StepLength();
  // The life is counted down before anything else, so the trail routines see the time left after
  // this step.
  _life_duration -= dt;
  if (_hitbox->attack_stats.proj_rxn_to_ground != Hitbox_PROJ_RXN_TO_GROUND::NO_RXN_PASS_THRU) {
    const eng::Vec3 p = _transform->position();
    if (eng::Physics2D::OverlapPoint({p.x, p.y}, GL::mask_GROUND)) {
      // The projectile's centre has to lie in ground for three steps running; one step outside
      // starts the count again, so clipping a corner doesn't end the shot. Kinds that pass through
      // ground skip the test.
      if (++_frames_clipping_thru_ground >= 3) _ForceProjectileToEnd();
    } else {
      _frames_clipping_thru_ground = 0;
    }
    // The forced end runs the kind's reaction, which may have recycled the projectile; going on
    // would move and draw an object that is back in the pool.
    if (_cleaned_up) return;
  }
  if (_life_duration <= 0.f) {
    _ProjLifeTimeExpired();
    return;
  }
  (this->*MovementFn)();
  if (_cleaned_up) return;
  // The trail comes after the motion, and some routines change the velocity for the next step: the
  // homing kinds steer here. They can also end the projectile, as the cluster bomb does when it
  // bursts.
  if (GraphicEffectFn) (this->*GraphicEffectFn)();
  if (_cleaned_up) return;
  if (_rotate_each_frame != 0.f) {
    // Degrees per fixed step, turned on the picture only: a value of 10 gives a full turn in 36
    // steps and leaves the collider's angle alone.
    eng::Vec3 e = _sprite_transform->localEulerAngles();
    _sprite_transform->SetLocalEulerAngles({e.x, e.y, e.z + _rotate_each_frame});
  }
  _previous_position = _transform->position();
}

// The parabolic and build-up motions change _velocity, in units a second, and then call this to
// move. MovePosition is given a target worked out from the body's own position, not from the
// transform.
void ProjectileLogic::_MoveFn_Straight() { _rb->MovePosition(_rb->position() + _velocity * StepLength()); }

void ProjectileLogic::_MoveFn_Parabolic() {
  // The speed changes before the move, so gravity already counts in the first step. With -15, a
  // step of 0.02 s and an upward speed of 10, y becomes 9.7 and the shot rises 0.194.
  _velocity.y += _gravity * StepLength();
  _MoveFn_Straight();
}

void ProjectileLogic::_MoveFn_StraightBuildup() {
  const float goal = _goal_velocity.Length();
  // The speed grows by the factor in _gravity each step while it is below the goal. From 1
  // percent, a factor of 1.1 needs 49 steps (1.1 to the power 48 is about 97, to the power 49
  // about 107); a factor of 1 or less never gets there.
  if (goal > _velocity.Length()) {
    _velocity = _velocity * _gravity;
    // Sets the goal exactly, so the last multiplication can't overshoot it, and the test above is
    // false from then on.
    if (_velocity.Length() >= goal) _velocity = _goal_velocity;
  }
  _MoveFn_Straight();
}

void ProjectileLogic::_MoveFn_StraightScan() {
  const float dt = StepLength();
  const eng::Vec3 p = _transform->position();
  const float ahead = _velocity.x < 0.f ? -1.f : 1.f;
  eng::Vec2 step = _velocity * dt;
  // Looks ahead from one unit in front of the centre, on the side of the flight, along the
  // velocity but only as far as the sideways part of the step.
  const eng::RaycastHit2D hit = eng::Physics2D::Raycast({p.x + ahead, p.y}, _velocity, std::fabs(step.x),
                                                        GL::mask_GROUND | GL::mask_HURTBOX);
  // Cuts the sideways part to the distance found and keeps its sign: a step of -0.4 with a hit at
  // 0.1 becomes -0.1. The vertical part stays whole.
  if (hit) step.x = std::copysign(hit.distance, step.x);
  _rb->MovePosition(_rb->position() + step);
}

// ---- trails ----

void ProjectileLogic::_GraphicEffect_Smoke() {
  if (!CountReaches(_misc_graphic_counter, 4)) return;
  const eng::Vec3 p = _transform->position();
  if (projectile_type == PT::Q1_VIZU_MISSILE) {
    if (!QM2::p_g) return;
    CustomParticleLogic* puff = QM2::p_g->NEWTYPE_GraphicBurst(true, 8, p, GL::C_HexToColor(_fx_color, 255),
                                                               0.5f, 360.f * Random01(), 0.5f, 0.3f);
    puff->SetMotion_CustomTweens({0, 0.25f, 0}, 0.7f, 0.35f, 360.f * Random01(), {0.7f, 0.7f, 0.7f},
                                 {0.7f, 0.7f, 0.7f}, 0.f, {0, 0.25f, 0}, 0);
    return;
  }
  Particles(C::Q1_CLOUD, p, -1, {0.5f, 0.5f}, _fx_dir, _fx_color);
}

void ProjectileLogic::_GraphicEffect_AirSplitter() {
  if (!CountReaches(_misc_graphic_counter, 4)) return;
  const float ahead = _transform->localScale().x < 0.f ? -1.5f : 1.5f;
  const eng::Vec3 at = _transform->position() + eng::Vec3{ahead, 0, 0};
  Particles(C::LINGERING_PARTICLE, at, 2, {0, 1}, _fx_dir, _fx_color);
  Particles(C::LINGERING_PARTICLE, at, 2, {0, -1}, _fx_dir, _fx_color);
}

void ProjectileLogic::_GraphicEffect_AirSplitter2(bool use_smoke) {
  ++_misc_graphic_counter;
  // Alternates on a cycle of six calls: up on the third, down on the sixth. Six or more ends the
  // cycle, so a larger count left by another use is brought back on the first call.
  const bool up = _misc_graphic_counter == 3;
  const bool down = _misc_graphic_counter >= 6;
  if (!up && !down) return;
  if (down) _misc_graphic_counter = 0;
  const eng::Vec3 p = _transform->position();
  if (use_smoke)
    Particles(C::Q1_CLOUD, p, -1, {1, 1}, up ? D::UP : D::DOWN, _fx_color);
  else
    Particles(C::LINGERING_PARTICLE, p, 2, {0, up ? 1.f : -1.f}, _fx_dir, _fx_color);
}

void ProjectileLogic::_GraphicEffect_Sparks() {
  if (!CountReaches(_misc_graphic_counter, 4)) return;
  // Differs from _GraphicEffect_Sparks2 only in the deviation: random here, zero there.
  const eng::Vec3 at = GL::M_GetLocationWithDevi(_transform->position(), {1, 1});
  Particles(C::LINGERING_PARTICLE, at, 2, GL::M_GetRandomVec2(1.f, false), _fx_dir, _fx_color);
}

void ProjectileLogic::_GraphicEffect_Sparks2() {
  if (!CountReaches(_misc_graphic_counter, 4)) return;
  const eng::Vec3 at = GL::M_GetLocationWithDevi(_transform->position(), {1, 1});
  Particles(C::LINGERING_PARTICLE, at, 2, {0, 0}, _fx_dir, _fx_color);
}

void ProjectileLogic::_GraphicEffect_Dot() {
  if (!CountReaches(_misc_graphic_counter, 4)) return;
  Particles(C::LINGERING_PARTICLE, _transform->position(), 2, {0, 0}, _fx_dir, _fx_color);
}

// ---- end of life ----

void ProjectileLogic::_ProjLifeTimeExpired() {
  const eng::Vec3 p = _transform->position();
  const Hurtbox_AttackResult& r = _lifetime_expired_result;
  // Each kind ends with its own effect. Every case must end up cleaning the projectile, or the
  // next fixed step, with the life still at 0 or below, would come here again.
  switch (projectile_type) {
    case PT::Q1_SLING_ROCK:
    case PT::Q1_SLING_ROCK_2:
    case PT::Q1_JAVELIN:
    case PT::Q1_JAVELIN_CHARGED:
    case PT::Q1_VIZU_ARROW:
    case PT::Q1_VIZU_ARROW_2:
    case PT::Q1_SHADOW_ARROW:
    case PT::Q1_KNIGHT_ARROW:
    case PT::Q1_KNIGHT_JAVELIN:
    case PT::Q1_HARPY_FEATHER:
    case PT::Q1_JAV_PARTICLE:
    case PT::Q1_NINJA_STAR:
    case PT::Q1_QUEEN_WEB:
    case PT::Q1_QUEEN_WEB_2:
    case PT::Q1_BORG_FIRE:
    case PT::Q1_SHADOW_ROCK:
      Particles(C::Q1_CLOUD, p, 0, {1, 1}, D::UP, GL::white_color);
      _CleanUp();
      break;
    case PT::PHALANX_CLUSTER_SHARD:
      Particles(C::Q1_CLOUD, p, -1, {1, 1}, D::UP, GL::cyan_color);
      _CleanUp();
      break;
    case PT::Q1_WHELP_ROCK:
    case PT::Q1_ARBOAR_ROCK:
    case PT::Q1_BOAR_ROCK:
    case PT::Q1_TROLL_ROCK:
      _HandleEnemyRockRxn(r);
      break;
    case PT::Q1_FIRE_SPIT:
      _HandleFireSpitRxn(r);
      break;
    case PT::Q1_ARBOAR_SPORE:
    case PT::Q1_ARBOAR_SPLINT:
      _HandleSporeRxn(r, false);
      break;
    case PT::Q1_VIZU_BULLET:
      Particles(C::Q1_CLOUD, p, -1, {0.7f, 0.7f}, D::UP, GL::black_color);
      Particles(C::POW_RAYS, p, 0, {0, 0}, D::UP, "ff0000");
      _CleanUp();
      break;
    case PT::Q1_VIZU_MISSILE:
      _HandleMissileRxn(r, true);
      break;
    case PT::PHALANX_BOMBARD:
      _HandlePhalanxBombardRxn(r);
      break;
    case PT::PHALANX_HOMING:
      _HandlePhalanxHomingRxn(r, false);
      break;
    case PT::PHALANX_HOMING_ALT:
      _HandlePhalanxHomingRxn(r, true);
      break;
    case PT::PHALANX_CLUSTER:
      // The bomb normally bursts from its own last phase; if its 8 s run out first, it bursts in
      // the same way.
      _HandlePhalanxCluster(r);
      break;
    default:
      // Kinds not named above disappear without an effect, the nest and the laser beams among
      // them.
      _CleanUp();
      break;
  }
}

void ProjectileLogic::_ForceProjectileToEnd() {
  // Goes through InformAttackResult rather than _ProjLifeTimeExpired, so the kind's reaction sees
  // the end as an attack result in which only the status is filled in.
  Hurtbox_AttackResult end{};
  end.atk_status = Hitbox_ATK_STATUS::PROJ_END;
  InformAttackResult(end);
}

void ProjectileLogic::SimulateForward(int num_updates, bool use_float_value, float float_num_updates) {
  if (MovementFn == &ProjectileLogic::_MoveFn_Straight) {
    // A steady straight flight can be jumped in one go, and only here may the number of steps be a
    // fraction: 2.5 steps of 0.02 s at speed 10 move the shot 0.5.
    const float n = use_float_value ? float_num_updates : static_cast<float>(num_updates);
    _transform->SetPosition(_transform->position() + V3(_velocity) * (n * eng::time().fixedDeltaTime));
    return;
  }
  // Other motions can change the velocity as they go, so they are run step by step. The fraction
  // is not used, and life, trail and ground count aren't advanced.
  for (int i = 0; i < num_updates; ++i) (this->*MovementFn)();
}

// Turns the shot gradually and returns the angle to the player, which isn't the angle it flies at.
// Without a player it keeps its course, takes the given speed and returns the flight angle.
float ProjectileLogic::_SteerTowardVizu(float speed) {
  const eng::Transform* vizu = VizuPositionHelper::GetVizuTransform(this);
  float angle = GL::M_Vector2ToAngle(_velocity);
  if (vizu) {
    const eng::Vec3 d = vizu->position() - _transform->position();
    angle = GL::M_Vector2ToAngle({d.x, d.y});
    const eng::Vec2 target = GL::M_AngleToVector2(angle, speed);
    // Goes a twentieth of the way to the wanted velocity each step: from (15, 0) with a target of
    // (0, 15) it becomes (14.25, 0.75), a turn of about 3 degrees.
    _velocity = _velocity + (target - _velocity) * 0.05f;
  }
  // Blending shortens the vector in a turn, so the length is set again from the speed asked for; a
  // speed of 0 stops the shot.
  _velocity = GL::M_Vector2MakeSum1(_velocity) * speed;
  return angle;
}

namespace {
// Game times kept for the whole game: a new engine's clock starts at 0 again, and so do they.
void ForgetProjectileTimes() {
  ProjectileLogic::_prev_javelin_repelled_time = 0.f;
  ProjectileLogic::_TIME_PREV_G_BULLET_HIT = 0.f;
  ProjectileLogic::_G_BULLET_SUCC_HIT = 0;
}
// The hook is registered as a side effect of initialising this constant, whose value is not read.
[[maybe_unused]] const bool kProjectileTimesForgotten = eng::AddForgetHook(&ForgetProjectileTimes);
}  // namespace
