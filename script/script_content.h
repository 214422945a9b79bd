#pragma once
// The script subsystem's scene content: the five script-action templates the director pools, and the
// speech-bubble canvas with its three bubbles.
#include <array>

namespace eng {
class Engine;
}
class DialoguerLogic;

namespace script {

// Registers the templates "SA_MoveNpc", "SA_System", "SA_BgTalk", "SA_ControlCamera" and
// "SA_Animator" (each an object carrying its action), unless registered already.
void RegisterScriptActionTemplates(eng::Engine& e);

// A screen-space canvas with the bubbles "Dialoguer0", "Dialoguer1" and "Dialoguer2": each the
// bubble image with its tail (a radial fill pointing along its local -x) and its rich-text box as
// children.
std::array<DialoguerLogic*, 3> BuildDialoguerCanvas(eng::Engine& e);

}  // namespace script
