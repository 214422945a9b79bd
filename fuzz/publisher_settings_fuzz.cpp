// The publisher settings file as the game reads it at start: its server choice applied, the base
// address of each server choice checked as the login checks it, and a download started with its
// transfer settings (to a loopback port that refuses, so that it ends at once).
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "fuzz/support/fuzz_support.h"
#include "publisher/net_mgr.h"
#include "publisher/publisher_settings.h"
#include "publisher/user_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static NetMgr* const net = [] {
    qmfuzz::FreshEngine();
    return eng::engine().CreateObject("NetMgrObj")->AddComponent<NetMgr>();
  }();
  const std::string dir = qmfuzz::ScratchDataDir() + "/fuzz_settings";
  std::filesystem::create_directories(dir + "/Data");
  std::ofstream(dir + "/Data/publisher_settings.json", std::ios::binary | std::ios::trunc)
      << qmfuzz::Text(data, size);
  PublisherSettings::Reset();
  const PackFor pack_for = ConstMgr::_PackFor;
  qmfuzz::Guarded([&] { PublisherSettings::LoadShipped(dir); });
  for (PackFor p : {PackFor::Nw, PackFor::Cs, PackFor::Ww, PackFor::Local}) {
    ConstMgr::_PackFor = p;
    std::string error;
    qmfuzz::Guarded([&] { (void)net->BaseAddress(error); });
  }
  ConstMgr::_PackFor = pack_for;
  bool done = false;
  qmfuzz::Guarded([&] {
    net->SendGet("http://127.0.0.1:9/bundle.dat", PublisherSettings::Get().cloud_download_cap,
                 [&done](std::optional<std::string>, const std::string&) { done = true; });
  });
  for (int i = 0; i < 200 && !done; ++i) qmfuzz::Guarded([] { eng::engine().Step(1.0f / 60.0f); });
  net->StopAllRoutines();
  PublisherSettings::Reset();
  return 0;
}
