/*
 * Fills static callback slots with the platform's language, activity and UI-thread entry points
 * and the network manager's factory, then loads the shipped settings. That load comes last and
 * passes the server choice on to ConstMgr.
 */
#include "publisher/publisher_services.h"

#include "core/qm2.h"
#include "engine/core/engine.h"
#include "publisher/net_mgr.h"
#include "publisher/publisher_settings.h"
#include "publisher/splash_logo_logic.h"
#include "publisher/steam_manager.h"

namespace publisher {

void RegisterPublisherServices() {
  QM2::services.platform_ui_language = &SteamManager::GetUILanguage;
  QM2::services.current_activity = [] () -> const std::string& { return FerroxContext::Instance().GetActivity(); };
  QM2::services.run_on_ui_thread = [](std::function<void()> runnable) {
    FerroxContext::Instance().RunOnUIThread(std::move(runnable));
  };
  Mgr7151::net_mgr_creator = &NetMgr::Create;
  PublisherSettings::LoadShipped(eng::engine().resources().data_dir());
}

}  // namespace publisher
