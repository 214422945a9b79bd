// The puzzle elements' shared sounds, materials, pictures and room-bound delayed calls.
#include "world/puzzles/puzzle_kit.h"

#include "core/gl.h"
#include "core/qm2.h"
#include "core/sprite_lib.h"
#include "effects/juice_engine.h"
#include "effects/light_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"

namespace puzzle {

// Gives the puzzle elements thin calls to the shared services for sound, juice, lighting, pictures
// and tweens. A missing sound, light or picture service makes the call do nothing, so elements can
// run in a scene without it. Delayed calls and tweens are tied to one holder object, which ends
// them when a room is loaded.
void CommonSfx(int slot, eng::Vec3 at, float volume, float pan, float pitch, float delay) {
  if (QM2::sound_g) QM2::sound_g->PlayCommonSfx(slot, at, volume, pan, pitch, delay);
}

void SfxDelayed(const std::string& name, eng::Vec3 at, float volume, float pan, float pitch, float delay) {
  if (QM2::sound_g) QM2::sound_g->PlayUncommonSfx(name, at, volume, pan, pitch, delay);
}

void GlobalCommonSfx(int slot, float volume, float pitch, int channel) {
  if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(slot, volume, pitch, channel);
}

void GlobalUncommonSfx(const std::string& name, float volume, float pitch, int channel) {
  if (QM2::sound_g) QM2::sound_g->PlayGlobalUncommonSfx(name, volume, pitch, channel);
}

JuiceEngine* Juice() { return QM2::juicer; }

void UseMaterial(eng::SpriteRenderer* sprite, bool all_bright) {
  if (!sprite || !QM2::light_eng) return;
  // Assigns a material shared by a whole group of sprites, so a change made to that material shows
  // on all of them.
  sprite->SetSharedMaterial(all_bright ? QM2::light_eng->always_bright_group
                                       : QM2::light_eng->adaptive_light_group);
}

void ApplySort(eng::SpriteRenderer* sprite, const std::string& sort_text, int default_order) {
  if (!sprite) return;
  // Level data wins: with a sort text, `default_order` is not used.
  if (!sort_text.empty()) {
    GL::ResolveSpriteRenderOrder(sprite, sort_text);
    return;
  }
  sprite->SetSortingLayerID(GL::sort_layer_game_objects);
  sprite->SetSortingOrder(default_order);
}

void ShowPuzzleSprite(eng::SpriteRenderer* sprite, int slot) {
  // A scene without the pictures loaded (an empty list) draws nothing new.
  if (!sprite || !QM2::sprite_lib || QM2::sprite_lib->puzzle_sprites.empty()) return;
  sprite->SetSprite(ItemGenerator::SpriteAt(QM2::sprite_lib->puzzle_sprites, slot, "puzzle_sprites"));
}

void FindAnimatedGraphic(const eng::Object& o, eng::Animator*& anim, eng::SpriteRenderer*& sprite,
                         eng::Transform*& graphic) {
  // Without an animator the three outputs keep their old values, so callers should set them to
  // null first. With one, `sprite` is overwritten even if that object has no renderer, and is then
  // null.
  anim = o.GetComponentInChildren<eng::Animator>(true);
  if (!anim) return;
  sprite = anim->GetComponent<eng::SpriteRenderer>();
  graphic = &anim->transform();
}

void SetAnim(eng::Animator* anim, int value) {
  if (!anim) return;
  // Switched on first, so that an animator turned off earlier plays the new state.
  anim->SetEnabled(true);
  anim->SetInteger(GL::anim, value);
}

eng::TweenRef Later(float delay, std::function<void()> f) {
  // Callers pass lambdas that hold `this`; the holder is what drops such a call when the room
  // changes.
  return eng::engine().tweens().DelayedCall(delay, std::move(f), QM2::OBJ_CLR_ON_LVL_LOAD);
}

eng::TweenRef RoomBound(eng::TweenRef tween) {
  // Without a holder the tween is returned unbound and plays on.
  if (QM2::OBJ_CLR_ON_LVL_LOAD) tween.SetHolder(QM2::OBJ_CLR_ON_LVL_LOAD);
  return tween;
}

}  // namespace puzzle
