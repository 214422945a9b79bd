/*
 * Holds one shared settings record, filled from a JSON file and then from the environment. Load
 * parses into a copy and publishes it in one assignment, so a refused file leaves the shared
 * record untouched. LoadShipped runs the steps in order, and the environment read comes second so
 * that its secret replaces the file's.
 */
#include "publisher/publisher_settings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/numtext.h"
#include "engine/formats/json.h"
#include "publisher/user_data.h"

std::optional<long> PublisherSettings::TransferTimeoutMs(double seconds) {
  // The range test is negated so that NaN, which fails both comparisons, is refused too; 15
  // seconds gives 15000.
  if (!(seconds >= kMinTransferTimeout && seconds <= kMaxTransferTimeout)) return std::nullopt;
  return eng::TryTruncate<long>(seconds * 1000.0);
}

PublisherSettings& PublisherSettings::Get() {
  static PublisherSettings s;
  return s;
}

bool PublisherSettings::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  auto j = eng::TryParseJson(ss.str());
  if (!j || !j->is_object()) {
    eng::Log::Error("Publisher settings unreadable, kept as they were. Culprit: " + path);
    return false;
  }
  // The strings are read before the time-out is checked, so they go into a copy that a bad
  // time-out simply discards.
  PublisherSettings n = Get();
  // A member of the wrong type is skipped like a missing one.
  auto str = [&](const char* k, std::string& out) {
    if (j->contains(k) && (*j)[k].is_string()) out = (*j)[k].get<std::string>();
  };
  str("server", n.pack_for);
  str("base_nw", n.base_nw);
  str("base_cs", n.base_cs);
  str("base_ww", n.base_ww);
  str("gid", n.gid);
  str("app_secret", n.app_secret);
  str("server_version", n.server_version);
  str("ca_file", n.ca_file);
  str("local_uid", n.local_uid);
  str("local_name", n.local_name);
  str("local_state", n.local_state);
  str("second_store_url", n.second_store_url);
  str("delete_save_id", n.delete_save_id);
  str("crash_app_id", n.crash_app_id);
  str("terms_url", n.terms_url);
  // A negative or fractional cap is skipped without a log line.
  if (j->contains("cloud_download_cap") && (*j)["cloud_download_cap"].is_number_unsigned())
    n.cloud_download_cap = (*j)["cloud_download_cap"].get<size_t>();
  if (j->contains("transfer_timeout") && (*j)["transfer_timeout"].is_number()) {
    const double seconds = (*j)["transfer_timeout"].get<double>();
    if (!TransferTimeoutMs(seconds)) {
      eng::Log::Error("Publisher settings refused, kept as they were: \"transfer_timeout\" must be " +
                      eng::FormatDouble(kMinTransferTimeout) + " to " +
                      eng::FormatDouble(kMaxTransferTimeout) + " seconds (" + path +
                      "). Culprit: " + eng::FormatDouble(seconds));
      return false;
    }
    n.transfer_timeout = static_cast<float>(seconds);
  }
  Get() = n;
  return true;
}

void PublisherSettings::ReadEnvironment() {
  if (const char* s = std::getenv("QM_APP_SECRET")) Get().app_secret = s;
}

void PublisherSettings::LoadShipped(const std::string& data_dir) {
  // The result is not needed: without a file the defaults stand, and their "Ww" still reaches
  // ConstMgr.
  Load(data_dir + "/Data/publisher_settings.json");
  ReadEnvironment();
  if (auto p = ConstMgr::ParsePackFor(Get().pack_for)) ConstMgr::_PackFor = *p;
  else eng::Log::Error("Unknown server choice in the publisher settings. Culprit: " + Get().pack_for);
}
