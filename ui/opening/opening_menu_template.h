#pragma once
// The "OpeningMenu" template: the opening menu's object with its art, the choice boxes 0, 4 to 9
// and 20, the instruction line, the stat lines, the credits text, the splash cover, the login
// button, the age notice and the consent box. The boxes the template lacks are made by the menu
// at set-up with MakeChoiceBox.
namespace eng {
class Engine;
class Object;
class Transform;
}  // namespace eng
class MenuChoiceLogic;

namespace ui {

// One choice box under the parent, named by its index: box sprite, touch button and label.
MenuChoiceLogic* MakeChoiceBox(eng::Engine& e, eng::Transform* parent, int index);
// The whole menu object (what the template store builds).
eng::Object* BuildOpeningMenu(eng::Engine& e);
// Registers the template "OpeningMenu" and the set-up of the placed kind "p_opening_menu".
void RegisterOpeningMenu(eng::Engine& e);

}  // namespace ui
