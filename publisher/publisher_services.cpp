#include "publisher/publisher_services.h"

#include "core/qm2.h"
#include "publisher/steam_manager.h"

namespace publisher {

void RegisterPublisherServices() { QM2::services.platform_ui_language = &SteamManager::GetUILanguage; }

}  // namespace publisher
