// The carcass profile table: one row per profile number.
#include "physics_combat/carcass_logic.h"

namespace {

using S = CarcassLogic::Profile::Shape;
using X = CarcassLogic::Profile::Extra;
using W = CarcassLogic::WATER_PHYSICS_ATTR;
using BE = CarcassLogic::BOUNCE_EFFECT;
using BS = CarcassLogic::BOUNCE_SOUND;
using DS = CarcassLogic::DEATH_THROES_SFX;
using EE = CarcassLogic::EXIT_EFFECT;

// number, collider (shape, size, offset, no-bounce material), body (fixed angle, mass, water),
// picture (animated, number, other number, scale, tinted), props (bounces, bounce effect, bounce
// sound, death throes, exit effect), life (seconds; -1: 10 + 3r), fg tiles, order, spin a + b·r, extra.
// A picture with an other number shows its number when a fresh random value is above 0.5, else the
// other one.
// clang-format off
constexpr CarcassLogic::Profile kProfiles[] = {
    {0, S::CIRCLE, {0.5f, 0.f}, {0.f, 0.f}, false, true, 2.f, W::FLOAT, true, 0, -1, 1.f, true, 3, BE::SMALL_WOBBLE, BS::BODY_THUD, DS::NONE, EE::SHRINK_N_PUFF, 10.f, false, 64, 0.f, 0.f, X::NONE},
    {1, S::BOX, {1.1f, 1.1f}, {0.f, 0.f}, false, false, 2.f, W::SINK_FAST, false, 3, -1, 1.f, true, 3, BE::SMALL_WOBBLE, BS::METAL_TIN, DS::NONE, EE::FADE_AWAY, 10.f, false, 64, 50.f, 100.f, X::NONE},
    {2, S::BOX, {1.1f, 0.5f}, {0.f, 0.f}, false, false, 2.f, W::SINK_FAST, false, 4, -1, 1.f, true, 3, BE::SMALL_WOBBLE, BS::METAL_TIN, DS::NONE, EE::FADE_AWAY, 10.f, false, 64, 50.f, 100.f, X::NONE},
    {3, S::BOX, {0.8f, 0.8f}, {0.f, 0.f}, false, false, 1.f, W::FLOAT, true, 1, -1, 1.f, true, 3, BE::SMALL_WOBBLE, BS::BODY_THUD, DS::SPIDER, EE::SHRINK_N_PUFF, 10.f, false, 64, 50.f, 100.f, X::NONE},
    {4, S::CIRCLE, {0.625f, 0.f}, {0.f, 0.f}, false, true, 2.f, W::SINK_SLOW, true, 2, -1, 1.f, true, 3, BE::SMALL_SHAKE, BS::BODY_THUD, DS::NONE, EE::FADE_AWAY, 10.f, false, 64, 0.f, 0.f, X::NONE},
    {5, S::CIRCLE, {0.7f, 0.f}, {0.f, 0.f}, false, true, 2.f, W::SINK_SLOW, true, 3, -1, 1.f, true, 0, BE::SMALL_SHAKE, BS::BODY_THUD, DS::NONE, EE::FADE_AWAY, 10.f, false, 64, 0.f, 0.f, X::NONE},
    {6, S::BOX, {0.25f, 0.75f}, {0.f, 0.25f}, false, false, 1.f, W::SINK_FAST, false, 2, -1, 1.f, true, 2, BE::SMALL_SHAKE, BS::METAL_TIN, DS::NONE, EE::FADE_AWAY, 10.f, false, 64, 20.f, 20.f, X::NONE},
    {7, S::BOX, {1.1f, 0.75f}, {0.f, 0.f}, false, false, 2.f, W::SINK_FAST, false, 0, -1, 1.f, true, 3, BE::SMALL_WOBBLE, BS::METAL_TIN, DS::NONE, EE::FADE_AWAY, 10.f, false, 64, 50.f, 100.f, X::NONE},
    {8, S::BOX, {1.8f, 0.35f}, {0.f, 0.f}, false, false, 2.f, W::SINK_FAST, false, 1, -1, 1.f, true, 3, BE::SMALL_WOBBLE, BS::METAL_TIN, DS::NONE, EE::FADE_AWAY, 10.f, false, 64, 50.f, 100.f, X::NONE},
    {-1, S::CIRCLE, {0.5f, 0.f}, {0.f, 0.f}, false, false, 1.f, W::FLOAT, true, 4, -1, 1.f, true, 1, BE::NONE, BS::BODY_THUD, DS::NONE, EE::IMMEDIATE_PUFF, 10.f, false, 64, 50.f, 100.f, X::NONE},
    {-2, S::CIRCLE, {0.5f, 0.f}, {0.f, 0.f}, false, false, 1.f, W::FLOAT, false, 5, -1, 1.f, true, 1, BE::NONE, BS::BODY_THUD, DS::NONE, EE::IMMEDIATE_PUFF, 10.f, false, 64, 50.f, 100.f, X::NONE},
    {-3, S::CIRCLE, {0.5f, 0.f}, {0.f, 0.f}, false, false, 1.f, W::FLOAT, false, 6, -1, 1.f, true, 2, BE::NONE, BS::BODY_THUD, DS::NONE, EE::IMMEDIATE_PUFF, 10.f, false, 64, 50.f, 100.f, X::NONE},
    {-4, S::BOX, {1.f, 0.8f}, {0.f, 0.f}, false, false, 1.f, W::FLOAT, false, 7, -1, 1.f, true, 3, BE::SMALL_WOBBLE, BS::BODY_THUD, DS::NONE, EE::SHRINK_N_PUFF, 5.f, false, 64, 50.f, 100.f, X::NONE},
    {-63, S::BOX, {1.f, 0.8f}, {0.f, 0.f}, false, false, 1.f, W::FLOAT, false, 3, -1, 1.f, true, 3, BE::SMALL_WOBBLE, BS::BODY_THUD, DS::NONE, EE::SHRINK_N_PUFF, 5.f, false, 64, 50.f, 100.f, X::NONE},
    {-72, S::BOX, {1.f, 0.8f}, {0.f, 0.f}, false, false, 1.f, W::FLOAT, false, 40, -1, 1.f, true, 3, BE::SMALL_WOBBLE, BS::BODY_THUD, DS::NONE, EE::SHRINK_N_PUFF, 5.f, false, 64, 50.f, 100.f, X::NONE},
    {-5, S::BOX, {1.f, 0.625f}, {0.f, 0.f}, false, true, 1.f, W::FLOAT, true, 5, -1, 1.f, true, 3, BE::SMALL_WOBBLE, BS::BODY_THUD, DS::NONE, EE::SHRINK_N_PUFF, 10.f, false, 64, 0.f, 0.f, X::NONE},
    {-7, S::NONE, {0.f, 0.f}, {0.f, 0.f}, false, false, 1.f, W::SINK_FAST, false, 9, -1, 1.f, true, 3, BE::NONE, BS::NONE, DS::NONE, EE::NONE, 3.f, true, 64, 150.f, 50.f, X::NONE},
    {-88, S::NONE, {0.f, 0.f}, {0.f, 0.f}, false, false, 1.f, W::SINK_FAST, false, 50, -1, 1.f, true, 3, BE::NONE, BS::NONE, DS::NONE, EE::NONE, 3.f, true, 64, 150.f, 50.f, X::NONE},
    {-71, S::NONE, {0.f, 0.f}, {0.f, 0.f}, false, false, 1.f, W::SINK_FAST, false, 39, -1, 1.f, true, 3, BE::NONE, BS::NONE, DS::NONE, EE::NONE, 3.f, true, 64, 225.f, 75.f, X::NONE},
    {-32, S::NONE, {0.f, 0.f}, {0.f, 0.f}, false, false, 1.f, W::SINK_FAST, false, 32, -1, 1.f, true, 3, BE::NONE, BS::NONE, DS::NONE, EE::NONE, 3.f, true, 64, 350.f, 50.f, X::NONE},
    {-8, S::NONE, {0.f, 0.f}, {0.f, 0.f}, false, false, 1.f, W::SINK_FAST, false, 8, -1, 1.f, true, 3, BE::NONE, BS::NONE, DS::NONE, EE::NONE, 4.f, false, 64, 100.f, 100.f, X::NONE},
    {-10, S::NONE, {0.f, 0.f}, {0.f, 0.f}, false, false, 1.f, W::SINK_FAST, false, 15, -1, 1.2f, true, 3, BE::NONE, BS::NONE, DS::NONE, EE::NONE, 4.f, false, 64, 100.f, 100.f, X::NONE},
    {-27, S::NONE, {0.f, 0.f}, {0.f, 0.f}, false, false, 1.f, W::SINK_SLOW, false, 25, -1, 1.f, true, 3, BE::NONE, BS::NONE, DS::NONE, EE::NONE, 4.f, false, 64, 100.f, 100.f, X::NONE},
    {-28, S::NONE, {0.f, 0.f}, {0.f, 0.f}, false, false, 1.f, W::SINK_SLOW, false, 27, -1, 1.f, true, 3, BE::NONE, BS::NONE, DS::NONE, EE::NONE, 4.f, false, 64, 100.f, 100.f, X::NONE},
    {-9, S::BOX, {1.6f, 0.6f}, {0.f, 0.f}, false, true, 1.f, W::SINK_SLOW, false, 12, 13, 1.2f, true, 3, BE::SMALL_WOBBLE, BS::BODY_THUD, DS::NONE, EE::FADE_AWAY, 10.f, false, 64, 0.f, 0.f, X::NONE},
    {-12, S::NONE, {0.f, 0.f}, {0.f, 0.f}, false, false, 2.f, W::SINK_FAST, false, 17, -1, 1.f, true, 3, BE::NONE, BS::METAL_HOLLOW, DS::NONE, EE::NONE, 4.f, true, 64, 50.f, 100.f, X::NONE},
    {-13, S::NONE, {0.f, 0.f}, {0.f, 0.f}, false, false, 2.f, W::SINK_FAST, false, 18, -1, 1.f, true, 3, BE::NONE, BS::METAL_HOLLOW, DS::NONE, EE::NONE, 4.f, true, 64, 50.f, 100.f, X::NONE},
    {-14, S::NONE, {0.f, 0.f}, {0.f, 0.f}, false, false, 2.f, W::SINK_FAST, false, 20, -1, 1.f, true, 3, BE::NONE, BS::METAL_HOLLOW, DS::NONE, EE::NONE, 4.f, true, 64, 50.f, 100.f, X::NONE},
    {-15, S::NONE, {0.f, 0.f}, {0.f, 0.f}, false, false, 2.f, W::SINK_FAST, false, 19, -1, 1.f, true, 3, BE::NONE, BS::METAL_HOLLOW, DS::NONE, EE::NONE, 4.f, true, 64, 50.f, 100.f, X::NONE},
    {-11, S::BOX, {0.9f, 1.f}, {0.f, 0.f}, false, false, 2.f, W::SINK_FAST, false, 16, -1, 1.f, true, 3, BE::NONE, BS::METAL_HOLLOW, DS::NONE, EE::FADE_AWAY, 10.f, false, 64, 50.f, 100.f, X::NONE},
    {-16, S::BOX, {1.f, 0.6f}, {0.f, -0.76f}, false, true, 1.f, W::SINK_FAST, false, 21, 22, 1.f, true, 1, BE::NONE, BS::METAL_TIN, DS::NONE, EE::FADE_AWAY, 10.f, false, 64, 0.f, 0.f, X::NONE},
    {-17, S::BOX, {1.75f, 0.5f}, {0.f, 0.f}, false, true, 1.f, W::SINK_SLOW, true, 6, -1, 1.f, true, 1, BE::SMALL_SHAKE, BS::BODY_THUD, DS::NONE, EE::FADE_AWAY, 10.f, false, 64, 0.f, 0.f, X::NONE},
    {-18, S::BOX, {1.6f, 0.48f}, {0.f, -0.54f}, false, true, 1.f, W::SINK_SLOW, true, 7, -1, 1.f, true, 1, BE::SMALL_WOBBLE, BS::BODY_THUD, DS::NONE, EE::FADE_AWAY, 10.f, false, 64, 0.f, 0.f, X::NONE},
    {-19, S::BOX, {1.6f, 1.125f}, {0.f, 0.f}, false, true, 1.f, W::SINK_SLOW, true, 8, -1, 1.f, true, 1, BE::SMALL_WOBBLE, BS::BODY_THUD, DS::NONE, EE::FADE_AWAY, 10.f, false, 64, 0.f, 0.f, X::NONE},
    {-20, S::CIRCLE, {0.5f, 0.f}, {0.f, 0.f}, false, false, 1.f, W::FLOAT, true, 9, -1, 1.f, true, 1, BE::NONE, BS::BODY_THUD, DS::NONE, EE::IMMEDIATE_PUFF, 10.f, false, 64, 55.f, 20.f, X::NONE},
    {-22, S::NONE, {0.f, 0.f}, {0.f, 0.f}, false, false, 2.f, W::SINK_FAST, false, 11, -1, 1.f, true, 3, BE::NONE, BS::METAL_HOLLOW, DS::NONE, EE::FADE_AWAY, 4.f, true, 64, 50.f, 100.f, X::NONE},
    {-23, S::NONE, {0.f, 0.f}, {0.f, 0.f}, false, false, 2.f, W::SINK_FAST, false, 12, -1, 1.f, true, 3, BE::NONE, BS::METAL_HOLLOW, DS::NONE, EE::FADE_AWAY, 4.f, true, 64, 50.f, 100.f, X::NONE},
    {-24, S::NONE, {0.f, 0.f}, {0.f, 0.f}, false, false, 2.f, W::SINK_FAST, false, 13, -1, 1.f, true, 3, BE::NONE, BS::METAL_HOLLOW, DS::NONE, EE::FADE_AWAY, 4.f, true, 64, 50.f, 100.f, X::NONE},
    {-21, S::BOX, {0.9f, 1.f}, {0.f, 0.f}, false, false, 2.f, W::SINK_FAST, false, 10, -1, 1.f, true, 3, BE::NONE, BS::METAL_HOLLOW, DS::NONE, EE::FADE_AWAY, 10.f, false, 64, 50.f, 100.f, X::NONE},
    {-25, S::CIRCLE, {0.25f, 0.f}, {0.f, 0.f}, true, false, 2.f, W::SINK_FAST, false, 14, -1, 1.f, true, 0, BE::NONE, BS::METAL_HOLLOW, DS::NONE, EE::FADE_AWAY, 5.f, false, 64, 0.f, 0.f, X::NONE},
    {-26, S::BOX, {1.25f, 0.5f}, {0.f, 0.f}, false, true, 1.f, W::SINK_SLOW, true, 10, -1, 1.f, true, 1, BE::SMALL_WOBBLE, BS::BODY_THUD, DS::NONE, EE::FADE_AWAY, 10.f, false, 64, 0.f, 0.f, X::NONE},
    {-29, S::BOX, {0.5f, 0.3f}, {0.f, 0.f}, false, false, 2.f, W::SINK_FAST, false, 28, -1, 1.f, true, 2, BE::NONE, BS::METAL_TIN, DS::NONE, EE::FADE_AWAY, 4.f, true, 64, 50.f, 100.f, X::NONE},
    {-30, S::BOX, {0.9375f, 0.25f}, {0.f, -0.92262f}, false, true, 1.f, W::SINK_SLOW, true, 11, -1, 1.f, true, 1, BE::SMALL_WOBBLE, BS::BODY_THUD, DS::NONE, EE::FADE_AWAY, 10.f, false, 64, 0.f, 0.f, X::NONE},
    {-31, S::NONE, {0.f, 0.f}, {0.f, 0.f}, false, true, 1.f, W::SINK_FAST, true, 12, -1, 1.f, true, 3, BE::NONE, BS::NONE, DS::NONE, EE::NONE, 4.f, true, 64, 0.f, 0.f, X::NONE},
    {-89, S::NONE, {0.f, 0.f}, {0.f, 0.f}, false, true, 1.f, W::SINK_FAST, true, 12, -1, 1.f, true, 3, BE::NONE, BS::NONE, DS::NONE, EE::NONE, 4.f, true, 0, 0.f, 0.f, X::NONE},
    {-49, S::CIRCLE, {0.25f, 0.f}, {0.f, 0.f}, false, false, 0.1f, W::FLOAT, false, 26, -1, 1.f, true, 1, BE::NONE, BS::NONE, DS::NONE, EE::EXIT_WITH_LAST_BOUNCE, 10.f, false, 64, 5.f, 10.f, X::NONE},
    {-50, S::CIRCLE, {0.25f, 0.f}, {0.f, 0.f}, false, false, 0.1f, W::FLOAT, false, 23, -1, 1.f, true, 1, BE::NONE, BS::NONE, DS::NONE, EE::IMMEDIATE_SMALL_PUFF, 10.f, false, 64, 5.f, 10.f, X::NONE},
    {-51, S::CIRCLE, {0.25f, 0.f}, {0.f, 0.f}, false, false, 0.1f, W::FLOAT, false, 24, -1, 1.f, true, 1, BE::NONE, BS::NONE, DS::NONE, EE::IMMEDIATE_SMALL_PUFF, 10.f, false, 64, 5.f, 10.f, X::NONE},
    {-52, S::CIRCLE, {0.25f, 0.f}, {0.f, 0.f}, false, false, 0.1f, W::FLOAT, false, 29, -1, 1.f, true, 1, BE::NONE, BS::NONE, DS::NONE, EE::IMMEDIATE_SMALL_PUFF, 10.f, false, 64, 5.f, 5.f, X::NONE},
    {-53, S::CIRCLE, {0.25f, 0.f}, {0.f, 0.f}, false, false, 0.1f, W::FLOAT, false, 30, -1, 1.f, true, 1, BE::NONE, BS::NONE, DS::NONE, EE::IMMEDIATE_SMALL_PUFF, 10.f, false, 64, 5.f, 5.f, X::NONE},
    {-54, S::CIRCLE, {0.25f, 0.f}, {0.f, 0.f}, false, false, 0.1f, W::FLOAT, false, 31, -1, 1.f, true, 1, BE::NONE, BS::NONE, DS::NONE, EE::IMMEDIATE_SMALL_PUFF, 10.f, false, 64, 5.f, 5.f, X::NONE},
    {-55, S::CIRCLE, {0.7f, 0.f}, {0.f, 0.f}, false, true, 2.f, W::SINK_SLOW, true, 12, -1, 1.f, true, 0, BE::SMALL_SHAKE, BS::BODY_THUD, DS::NONE, EE::SHRINK_N_PUFF, 10.f, false, 64, 0.f, 0.f, X::NONE},
    {-56, S::BOX, {0.875f, 0.4375f}, {0.f, 0.f}, false, false, 0.5f, W::SINK_FAST, false, 2, -1, 1.f, true, 3, BE::NONE, BS::METAL_HOLLOW, DS::NONE, EE::FADE_AWAY, 10.f, false, 64, 50.f, 100.f, X::NONE},
    {-58, S::BOX, {1.f, 0.875f}, {0.f, 0.f}, false, false, 0.5f, W::SINK_FAST, false, 0, -1, 1.f, true, 3, BE::NONE, BS::METAL_HOLLOW, DS::NONE, EE::FADE_AWAY, 10.f, false, 64, 50.f, 100.f, X::NONE},
    {-70, S::BOX, {1.f, 0.875f}, {0.f, 0.f}, false, false, 0.5f, W::SINK_FAST, false, 38, -1, 1.f, true, 3, BE::NONE, BS::METAL_HOLLOW, DS::NONE, EE::FADE_AWAY, 10.f, false, 64, 50.f, 100.f, X::NONE},
    {-57, S::NONE, {0.f, 0.f}, {0.f, 0.f}, false, false, 0.5f, W::SINK_FAST, false, 1, -1, 1.f, true, 3, BE::NONE, BS::METAL_HOLLOW, DS::NONE, EE::FADE_AWAY, 4.f, true, 64, 50.f, 100.f, X::NONE},
    {-59, S::BOX, {1.375f, 1.f}, {0.f, 0.f}, false, true, 1.f, W::FLOAT, true, 13, -1, 1.f, true, 3, BE::SMALL_SHAKE, BS::BODY_THUD, DS::NONE, EE::SHRINK_N_PUFF, 10.f, false, 64, 50.f, 100.f, X::ROLL_540},
    {-60, S::BOX, {1.375f, 1.f}, {0.f, 0.f}, false, true, 1.f, W::FLOAT, true, 14, -1, 1.f, true, 3, BE::SMALL_SHAKE, BS::BODY_THUD, DS::NONE, EE::SHRINK_N_PUFF, 10.f, false, 64, 50.f, 100.f, X::ROLL_540},
    {-61, S::BOX, {1.375f, 1.f}, {0.f, 0.f}, false, true, 1.f, W::FLOAT, true, 15, -1, 1.f, true, 3, BE::SMALL_SHAKE, BS::BODY_THUD, DS::NONE, EE::SHRINK_N_PUFF, 10.f, false, 64, 50.f, 100.f, X::ROLL_540},
    {-82, S::BOX, {1.375f, 1.f}, {0.f, 0.f}, false, true, 1.f, W::FLOAT, true, 19, -1, 1.f, true, 3, BE::SMALL_SHAKE, BS::BODY_THUD, DS::NONE, EE::SHRINK_N_PUFF, 10.f, false, 64, 50.f, 100.f, X::ROLL_360},
    {-62, S::BOX, {1.25f, 1.25f}, {0.f, 0.f}, false, false, 2.f, W::SINK_SLOW, false, 33, -1, 1.f, true, 2, BE::NONE, BS::BODY_THUD, DS::NONE, EE::FADE_AWAY, 10.f, false, 64, 50.f, 100.f, X::NONE},
    {-64, S::BOX, {1.f, 2.f}, {0.f, 0.f}, false, false, 2.f, W::SINK_SLOW, false, 4, -1, 1.f, true, 3, BE::SMALL_SHAKE, BS::BODY_THUD, DS::NONE, EE::FADE_AWAY, 10.f, false, 64, 50.f, 150.f, X::NONE},
    {-65, S::BOX, {1.f, 2.f}, {0.f, 0.f}, false, false, 2.f, W::SINK_SLOW, false, 34, -1, 1.f, true, 3, BE::SMALL_SHAKE, BS::BODY_THUD, DS::NONE, EE::FADE_AWAY, 10.f, false, 64, 50.f, 150.f, X::NONE},
    {-66, S::BOX, {0.5f, 0.5f}, {0.f, 0.f}, false, false, 2.f, W::SINK_FAST, false, 35, -1, 1.f, true, 3, BE::NONE, BS::METAL_HOLLOW, DS::NONE, EE::FADE_AWAY, 10.f, false, 64, 50.f, 100.f, X::NONE},
    {-67, S::BOX, {1.f, 0.25f}, {0.f, -1.3125f}, false, true, 1.f, W::SINK_SLOW, true, 16, -1, 1.f, true, 1, BE::SMALL_WOBBLE, BS::BODY_THUD, DS::NONE, EE::FADE_AWAY, 10.f, false, 64, 0.f, 0.f, X::NONE},
    {-68, S::BOX, {0.9f, 1.f}, {0.f, 0.f}, false, false, 2.f, W::SINK_FAST, false, 36, -1, 1.f, true, 3, BE::NONE, BS::METAL_HOLLOW, DS::NONE, EE::FADE_AWAY, 10.f, false, 64, 50.f, 100.f, X::NONE},
    {-69, S::BOX, {0.875f, 0.5f}, {-0.15f, 0.f}, false, false, 0.5f, W::SINK_FAST, false, 37, -1, 1.f, true, 3, BE::NONE, BS::METAL_HOLLOW, DS::NONE, EE::FADE_AWAY, 10.f, false, 64, 50.f, 100.f, X::NONE},
    {-73, S::BOX, {0.9375f, 0.25f}, {0.f, -0.78125f}, false, true, 1.f, W::SINK_SLOW, true, 17, -1, 1.f, true, 1, BE::SMALL_WOBBLE, BS::BODY_THUD, DS::NONE, EE::FADE_AWAY, 10.f, false, 64, 0.f, 0.f, X::NONE},
    {-74, S::BOX, {0.9375f, 0.25f}, {0.f, -0.78125f}, false, true, 1.f, W::SINK_SLOW, true, 18, -1, 1.f, true, 1, BE::SMALL_WOBBLE, BS::BODY_THUD, DS::NONE, EE::FADE_AWAY, 10.f, false, 64, 0.f, 0.f, X::NONE},
    {-76, S::NONE, {0.f, 0.f}, {0.f, 0.f}, false, false, 2.f, W::SINK_FAST, false, 42, -1, 1.f, true, 3, BE::NONE, BS::METAL_HOLLOW, DS::NONE, EE::NONE, 4.f, true, 64, 50.f, 100.f, X::NONE},
    {-77, S::NONE, {0.f, 0.f}, {0.f, 0.f}, false, false, 2.f, W::SINK_FAST, false, 43, -1, 1.f, true, 3, BE::NONE, BS::METAL_HOLLOW, DS::NONE, EE::NONE, 4.f, true, 64, 50.f, 100.f, X::NONE},
    {-78, S::NONE, {0.f, 0.f}, {0.f, 0.f}, false, false, 2.f, W::SINK_FAST, false, 44, -1, 1.f, true, 3, BE::NONE, BS::METAL_HOLLOW, DS::NONE, EE::NONE, 4.f, true, 64, 50.f, 100.f, X::NONE},
    {-75, S::BOX, {0.875f, 0.435f}, {0.0625f, 0.f}, false, false, 2.f, W::SINK_FAST, false, 41, -1, 1.f, true, 3, BE::NONE, BS::METAL_HOLLOW, DS::NONE, EE::NONE, 10.f, false, 64, 50.f, 100.f, X::NONE},
    {-79, S::BOX, {0.675f, 0.875f}, {0.f, 0.f}, false, false, 0.5f, W::SINK_FAST, false, 45, -1, 1.f, true, 3, BE::NONE, BS::METAL_HOLLOW, DS::NONE, EE::FADE_AWAY, 10.f, false, 64, 50.f, 100.f, X::NONE},
    {-81, S::BOX, {0.5f, 0.6f}, {0.f, 0.f}, false, false, 0.5f, W::SINK_FAST, false, 46, -1, 1.f, true, 3, BE::NONE, BS::METAL_HOLLOW, DS::NONE, EE::FADE_AWAY, 10.f, false, 64, 50.f, 100.f, X::NONE},
    {-80, S::NONE, {0.f, 0.f}, {0.f, 0.f}, false, false, 0.5f, W::SINK_FAST, false, 46, -1, 1.f, true, 3, BE::NONE, BS::METAL_HOLLOW, DS::NONE, EE::FADE_AWAY, 4.f, true, 64, 50.f, 100.f, X::NONE},
    {-83, S::BOX, {1.f, 0.5f}, {0.f, 0.f}, false, false, 0.5f, W::SINK_FAST, false, 47, -1, 1.f, true, 3, BE::NONE, BS::METAL_HOLLOW, DS::NONE, EE::FADE_AWAY, 10.f, false, 64, 50.f, 100.f, X::NONE},
    {-84, S::BOX, {1.f, 0.5f}, {0.f, 0.f}, false, false, 0.5f, W::SINK_FAST, false, 48, -1, 1.f, true, 3, BE::NONE, BS::METAL_HOLLOW, DS::NONE, EE::FADE_AWAY, 10.f, false, 64, 50.f, 100.f, X::NONE},
    {-85, S::NONE, {0.f, 0.f}, {0.f, 0.f}, false, false, 1.f, W::SINK_FAST, false, 15, -1, 1.f, false, 3, BE::NONE, BS::NONE, DS::NONE, EE::NONE, 3.f, true, 64, 0.f, 0.f, X::ANGLE_FROM_TINT},
    {-87, S::NONE, {0.f, 0.f}, {0.f, 0.f}, false, false, 1.f, W::SINK_FAST, false, 49, -1, 1.f, false, 3, BE::NONE, BS::NONE, DS::NONE, EE::NONE, 3.f, true, 64, 0.f, 0.f, X::ANGLE_FROM_TINT},
    {-86, S::NONE, {0.f, 0.f}, {0.f, 0.f}, false, false, 1.f, W::SINK_FAST, true, 20, -1, 1.f, false, 3, BE::NONE, BS::NONE, DS::NONE, EE::NONE, 3.f, true, 101, 0.f, 0.f, X::NONE},
    {-91, S::NONE, {0.f, 0.f}, {0.f, 0.f}, false, false, 1.f, W::SINK_FAST, true, 19, -1, 1.f, true, 3, BE::NONE, BS::NONE, DS::NONE, EE::NONE, 3.f, true, 80, 0.f, 0.f, X::NONE},
    {-90, S::BOX, {0.75f, 0.75f}, {0.f, 0.f}, false, false, 0.5f, W::SINK_FAST, false, 51, -1, 1.f, true, 3, BE::NONE_NO_SMOKE, BS::METAL_TIN, DS::NONE, EE::FADE_AWAY, 6.f, false, 64, 50.f, 100.f, X::NONE},
    {-95, S::BOX, {0.75f, 0.35f}, {0.f, 0.f}, false, false, 0.5f, W::SINK_FAST, false, 53, 52, 1.f, true, 3, BE::NONE, BS::METAL_TIN, DS::NONE, EE::FADE_AWAY, -1.f, false, 64, 50.f, 100.f, X::NONE},
};
// clang-format on

}  // namespace

// The span views the file-local table directly, without copying, and takes its length from the
// array, so a new row shows up here with no count to update. The table has static storage, so the
// view stays valid for the whole run. The rows are read-only and come in table order, which is not
// sorted: 0 to 8, then -1 to -4, then -63. A position in the span is therefore not a profile
// number. Rows are filled by position, so reordering the fields of Profile means reordering the
// values in every row.
std::span<const CarcassLogic::Profile> CarcassLogic::Profiles() { return kProfiles; }

// Finds a row by comparing its stored number, never by indexing, because numbers are negative,
// unsorted and have gaps. The result points into the static table: it never expires, must not be
// freed, and is shared by all carcasses that use the number, so anything that changes during a
// carcass's life belongs in the component's own fields. The row is handed over raw, with its
// markers unresolved. For -95 the life is still -1, which stands for 10 + 3r seconds, or 11.5 at r
// = 0.5, and the choice between pictures 53 and 52 is still open.
const CarcassLogic::Profile* CarcassLogic::FindProfile(int carcass_profile) {
  // Binding by reference matters: with a copy, the address returned below would point at a loop
  // variable that is gone once the function returns. The scan is linear and stops at the first
  // match, so if two rows shared a number the later one could never be reached; at present every
  // number occurs once. For example, -63 matches at the fourteenth row, after 0 to 8 and -1 to -4,
  // while -95 sits last and is found only after every other row has been compared.
  for (const Profile& p : kProfiles)
    if (p.number == carcass_profile) return &p;
  // Null is the ordinary answer for a number with no row, so callers must test the pointer before
  // reading through it. Gaps lie inside the used range too: -6 has no row although -5 and -7 do,
  // so a range check on the number cannot replace this lookup. Zero is no marker for a missing
  // profile either, since 0 is a real row, a circle of radius 0.5 with three bounces.
  return nullptr;
}
