// The game server's login reply as the network manager takes it: logged without its data, its
// errCode read, the login record read from its data and the OAuth data handed on; the request
// parameters' own JSON reader besides.
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "fuzz/support/fuzz_support.h"
#include "publisher/net_mgr.h"
#include "publisher/user_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static NetMgr* const net = [] {
    qmfuzz::FreshEngine();
    return eng::engine().CreateObject("NetMgrObj")->AddComponent<NetMgr>();
  }();
  const std::string text(qmfuzz::Text(data, size));
  auto req = std::make_shared<BaseRequest>(false);
  req->ResponseFunc = [](const std::string& reply) {
    RespDataT<RespLogin> r = NetMgr::CountLoginResponse(reply);
    UserData& d = UserDataMgr::Instance().GetUserData();
    if (r.data) {
      d.token = r.data->token;
      d.game_uid = r.data->game_uid;
    }
  };
  net->requests.push_back(req);
  qmfuzz::Guarded([&] { net->OnResponse(req->Mid, text); });
  net->ClearRequests();
  qmfuzz::Guarded([&] { (void)MixedTypeDictionary::FromJson(text).ToJson(); });
  return 0;
}
