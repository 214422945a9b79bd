#pragma once
// The port shell's part of the start-up: the hooks the port manager (port/manager, below core)
// calls into the shell and the save store.
namespace eng {
class Engine;
}

namespace port {
// Fills Mgr7151's hooks: toasts through ToastUtils, error copies read by the save store for the
// current account.
void RegisterPortServices();
// The port manager of the main scene, made when none exists (with its panel templates: the network
// mask "MaskPanel" and the world map's "MapTipPanel").
void EnsurePortManager(eng::Engine& e);
// While any port panel is open (the network mask, the guide's panels, ...), the scene's sprite
// buttons ignore touches and a press under way ends without firing.
void BlockTouchesBehindPanels(eng::Engine& e);
}  // namespace port
