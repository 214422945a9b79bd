/*
 * Waits 1.5 s in a tween call before showing the cover; each showing or hiding cancels the call
 * still pending.
 */
#include "port/manager/net_mask_panel.h"

#include "engine/core/engine.h"

void NetMaskPanel::OnEnable() {
  if (BlackPanel) BlackPanel->SetActive(false);
  _Cancel();
  if (NotShowMask) return;
  _cts = eng::engine()
             .tweens()
             .DelayedCall(
                 1.5f,
                 [this] {
                   // Cleared first, so CoverPending is false once the cover shows.
                   _cts = 0;
                   if (BlackPanel) BlackPanel->SetActive(true);
                 },
                 object())
             .id();
}

void NetMaskPanel::OnDisable() {
  _Cancel();
  NotShowMask = false;
}

void NetMaskPanel::_Cancel() {
  if (_cts && eng::Engine::Exists()) eng::engine().tweens().Cancel(_cts);
  _cts = 0;
}
