#pragma once
// The game's adapter to the publisher SDK (login, achievements … are added with the publisher
// services). It keeps a static instance of its own.
#include <string>

#include "core/save_services.h"
#include "port/test_mgr.h"

class KVSDKManager : public IPublisherAccount {
 public:
  // The live manager, or null before the publisher services start.
  static KVSDKManager* Instance() { return _instance; }
  static void SetInstance(KVSDKManager* m) { _instance = m; }

  int channel_type = 0;
  std::string user_id;

  // ---- IPublisherAccount ----
  // The publisher account's channel number.
  int ChannelType() const override { return channel_type; }
  // The user id, or the developer switches' substitute id when that is set.
  std::string uid() const override {
    std::string fake = TestMgr::SubstituteUid();  // always empty in a release build
    return fake.empty() ? user_id : fake;
  }
  // Reports an earned achievement to the publisher SDK (the SDK bridge is added with the publisher
  // services).
  void ReportAchievement(int badgesId) override { (void)badgesId; }
  // Asks the publisher SDK to show its exit dialog (the SDK bridge is added with the publisher
  // services); counted.
  void ShowExitDialog() override { ++exit_dialogs_asked; }
  int exit_dialogs_asked = 0;

 private:
  static inline KVSDKManager* _instance = nullptr;
};
