#pragma once
// The publisher settings: the game server choice and addresses, the game id, the application secret,
// the protocol version, the transfer time-out, an optional CA file and the local account the desktop
// client answers with. Read from a settings file; the secret may also come from the environment
// ("QM_APP_SECRET"), which wins over the file. The secret is never logged.
#include <optional>
#include <string>

struct PublisherSettings {
  std::string pack_for = "Ww";  // "Local", "Nw", "Cs" or "Ww"
  std::string base_nw, base_cs, base_ww;
  std::string gid;
  std::string app_secret;
  std::string server_version = "1";
  float transfer_timeout = 15.0f;
  std::string ca_file;  // empty: the system's CA store
  std::string local_uid = "local_user";
  std::string local_name = "Player";
  std::string local_state = "local";
  // The store pages and services: the game's page on the second store, the cloud save id that
  // DeleteSave names, the most bytes a cloud download may bring, the crash reporter's app id and the
  // terms page both agreement buttons open.
  std::string second_store_url;
  std::string delete_save_id = "00000000000000000000000000000000";
  size_t cloud_download_cap = 8u * 1024u * 1024u;
  std::string crash_app_id = "0000000000";
  std::string terms_url;

  // The transfer time-out in whole milliseconds (seconds x 1000 cut toward zero), or nullopt for a
  // value that is not a number from kMinTransferTimeout to kMaxTransferTimeout seconds. No value
  // means "no limit": the transfer library takes 0 milliseconds so, and a stalled transfer would
  // never end.
  static constexpr double kMinTransferTimeout = 0.001;      // one millisecond
  static constexpr double kMaxTransferTimeout = 2147483.0;  // the most milliseconds an int holds
  static std::optional<long> TransferTimeoutMs(double seconds);

  static PublisherSettings& Get();
  // Reads a JSON settings file (absolute path); members missing keep their values. A missing file
  // changes nothing; a malformed one, or one whose "transfer_timeout" is out of range, is logged with
  // its culprit and changes nothing. Returns whether it was read.
  static bool Load(const std::string& path);
  // Takes "QM_APP_SECRET" from the environment when it is set.
  static void ReadEnvironment();
  static void Reset() { Get() = PublisherSettings{}; }
  // The shipped settings: "Data/publisher_settings.json" of the data folder, then the environment;
  // the server choice goes to ConstMgr. An unknown server choice is logged and leaves ConstMgr's.
  static void LoadShipped(const std::string& data_dir);
};
