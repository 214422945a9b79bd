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
}  // namespace port
