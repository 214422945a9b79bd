#pragma once
// The master HUD's confirm dialog, cloud-save screen and blocking mask: scene objects under the
// HUD, bound to its members and buttons.
namespace eng {
class Engine;
}
class TVHudLogic;

namespace port {
void BuildHudCloudScene(eng::Engine& e, TVHudLogic& hud);
}
