// An SDK reply as the platform hands it to the bridge (code, msg, data and the call's id), and the
// typed records the game reads from a reply's data: what reads is written and read again, and a
// reply is routed to the callback of its call.
#include <memory>
#include <optional>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "publisher/kvsdk/kv_entity.h"
#include "publisher/kvsdk/kv_records.h"
#include "publisher/kvsdk/kvsdk.h"

namespace {

template <class Record>
void ReadWriteRead(const std::string& text) {
  qmfuzz::Guarded([&] {
    Record r;
    r.fromJson(text);
    const std::string written = r.toJson();
    Record again;
    again.fromJson(written);
    (void)again.toJson();
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(qmfuzz::Text(data, size));
  qmfuzz::Guarded([&] {
    KVResult r{std::optional<std::string>(text)};
    (void)r.get(KVParam::KEY_ID);
    (void)r.get<int>("code", 0);
    (void)r.get<bool>("_keep_", false);
    (void)r.get<double>("data", 0.0);
    (void)r.toJson();
    if (r.data) {
      KVParam d{std::optional<std::string>(r.data->toJson())};
      (void)d.toJson();
    }
  });
  ReadWriteRead<KVParam>(text);
  ReadWriteRead<OauthInfo>(text);
  ReadWriteRead<KVUser>(text);
  ReadWriteRead<KVRole>(text);
  ReadWriteRead<PlatformInfo>(text);
  ReadWriteRead<DeviceInfo>(text);
  ReadWriteRead<ShareData>(text);
  ReadWriteRead<TencentLocationData>(text);
  return 0;
}
