#pragma once
// What the effects reach of the level builder, through core only (effects/ never includes level/).
namespace eng {
class Animator;
class Object;
}  // namespace eng

namespace effects {

// The level builder's object: timed effects bound to it end with the room (the room load cancels
// every tween bound to it). Null while no builder is in the scene; a tween then binds to nothing.
eng::Object* LevelBuilderObject();
// The builder's script-controlled animated tile with the control number (its range error when out
// of range); null without a builder or for an empty control slot.
eng::Animator* ControlledAnimTile(int index);
// The game time at which the last room load finished (-1 before any).
float TimeLevelLoaded();
// The room forbids extra lights.
bool NoAdditionalLights();

}  // namespace effects
