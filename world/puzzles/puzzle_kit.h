#pragma once
// What the puzzle elements (hit switches, flip walls, mass checkers, trap shooters and spawners)
// share: sounds, particles and juice that are skipped while a service is missing, the material and
// sort rules of their sprites, their still pictures, and the room-bound delayed call.
#include <functional>
#include <optional>
#include <string>

#include "core/direction.h"
#include "core/senses_services.h"
#include "engine/core/math.h"
#include "engine/core/tween.h"
#include "physics_combat/fruit_logic_effects.h"

namespace eng {
class SpriteRenderer;
class Animator;
class Object;
class Transform;
}  // namespace eng
class JuiceEngine;

namespace puzzle {

using fruit::Particles;  // a particle request (no low priority)
using fruit::Rand;       // a random value in [0, 1]
using fruit::Sfx;        // an uncommon sound at a position, no delay

// A common sound at a position (volume, pan, pitch, start delay in s).
void CommonSfx(int slot, eng::Vec3 at, float volume, float pan, float pitch, float delay);
// An uncommon sound at a position with a start delay.
void SfxDelayed(const std::string& name, eng::Vec3 at, float volume, float pan, float pitch, float delay);
// Sounds without a position on one of the global channels.
void GlobalCommonSfx(int slot, float volume, float pitch, int channel);
void GlobalUncommonSfx(const std::string& name, float volume, float pitch, int channel);

// The juice engine, or none (effects are skipped without it).
JuiceEngine* Juice();

// The scene lighting's all-bright material when `all_bright`, else the lit one (nothing without
// the light engine).
void UseMaterial(eng::SpriteRenderer* sprite, bool all_bright);
// A sort text from level data, else the game-objects layer at `default_order`.
void ApplySort(eng::SpriteRenderer* sprite, const std::string& sort_text, int default_order);
// Slot `slot` of the sprite library's puzzle pictures on the renderer (std::out_of_range outside it;
// nothing without the library or its pictures).
void ShowPuzzleSprite(eng::SpriteRenderer* sprite, int slot);
// The first animator among the object's children, the renderer on its object and its transform
// (left as they are when there is none).
void FindAnimatedGraphic(const eng::Object& o, eng::Animator*& anim, eng::SpriteRenderer*& sprite,
                         eng::Transform*& graphic);
// The animator on and its state parameter at `value`.
void SetAnim(eng::Animator* anim, int value);

// A later step of a world object: a delayed call bound to the holder every room load cancels, so a
// recycled object never runs it in the next room.
eng::TweenRef Later(float delay, std::function<void()> f);
// Binds a tween the object started for itself to the same holder.
eng::TweenRef RoomBound(eng::TweenRef tween);

}  // namespace puzzle
