// The SDK records' JSON mapping and the typed records, tracking calls and channel helpers.
#include "publisher/kvsdk/kv_entity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/numtext.h"
#include "publisher/kvsdk/kv_records.h"
#include "publisher/kvsdk/kvsdk.h"
#include "tests/support/engine_fixture.h"

namespace qmtest {
namespace {

TEST(KVEntityMapping, MembersRoundTripByTheirJsonType) {
  struct Case { const char* in; const char* out; };
  for (Case c : {Case{R"({"uid":123})", R"({"uid":"123"})"},
                 Case{R"({"ok":true,"x":null})", R"({"ok":"True"})"},
                 Case{R"({"list":[]})", "{}"},
                 Case{R"({"list":[1,2.5]})", R"({"list":[1,2]})"},
                 Case{R"({"list":[1.5,2]})", R"({"list":[1.5,2]})"},
                 Case{R"({"list":[[1]]})", "{}"},
                 Case{R"({"s":["a","b"],"o":[{"k":1}]})", R"({"s":["a","b"],"o":[{"k":"1"}]})"},
                 Case{R"({"a":{"b":1}})", R"({"a":{"b":"1"}})"},
                 Case{R"({"Uid":"1","uid":"2"})", R"({"Uid":"2"})"},
                 Case{R"({"d":0.1})", R"({"d":"0.1"})"}}) {
    KVParam p(std::string(c.in));
    EXPECT_EQ(p.toJson(), c.out) << c.in;
  }
}

TEST(KVEntityMapping, GetLooksUpMapsAndPropertiesAndReadsTypes) {
  KVParam p(std::string(R"({"a":{"b":1},"ok":true,"n":"x","l":[1,2]})"));
  EXPECT_EQ(p.get("A"), R"({"b":"1"})");
  EXPECT_EQ(p.get("l"), "[1,2]");
  EXPECT_TRUE(p.get<bool>("ok", false));
  EXPECT_EQ(p.get<int>("n", 7), 7);
  EXPECT_EQ(p.get<int>("missing", 3), 3);
  p.put("k", "v");
  p.put("k", std::nullopt);
  EXPECT_EQ(p.get("k"), std::nullopt);
  auto nested = p.get<std::shared_ptr<KVParam>>("a", nullptr);
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(nested->get<int>("b", 0), 1);
}

TEST(KVEntityMapping, TextsThatAreNoObjectAndMalformedTexts) {
  KVEntity e;
  e.fromJson(std::string("[1,2]"));
  EXPECT_EQ(e.toJson(), "{}");
  KVParam p(std::string("[1,2]"));
  EXPECT_EQ(p.get("_result_"), "[1,2]");
  EXPECT_EQ(KVParam(std::string("{")).get("_result_"), "{");
  EXPECT_EQ(KVParam(std::string(" {}")).get("_result_"), " {}");
  KVParam kept(std::string(R"({"a":"1"})"));
  EXPECT_THROW(kept.fromJson(std::string(R"({"b":"2","c":"unterminated)")), eng::FormatError);
  EXPECT_EQ(kept.toJson(), R"({"a":"1"})");
}

TEST(KVEntityMapping, ReplyPropertiesAndListText) {
  KVResult r(std::string(R"({"code":"2","msg":null})"));
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.msg, std::nullopt);
  EXPECT_EQ(r.toJson(), R"({"code":2})");
  KVResult cut(std::string(R"({"CODE":2.9,"Msg":"m"})"));
  EXPECT_EQ(cut.code, 2);
  EXPECT_EQ(cut.get("msg"), "m");
  EXPECT_EQ(KVEntity::listToString(std::vector<std::string>{"a", "b"}), "[a,b]");
  EXPECT_EQ(KVEntity::listToString(std::vector<int>{1, 2}), "[1,2]");
  EXPECT_EQ(KVEntity::listToString(std::vector<bool>{true}), "[True]");
  EXPECT_EQ(KVEntity::listToString<int>(nullptr), "[]");
}

TEST(KVRecords, TypedRecordsTakeTheirMembersInAnyCase) {
  EXPECT_EQ(PlatformInfo(std::string(R"({"kvpidraw":1314})")).kvpidraw, "1314");
  EXPECT_EQ(PlatformInfo(std::string(R"({"KVPidRaw":"176","extra":1})")).kvpidraw, "176");
  OauthInfo none(std::string(R"({"code":1})"));
  EXPECT_FALSE(none.isOauthSucc());
  OauthInfo empty(std::string(R"({"code":1,"content":{"uid":""}})"));
  EXPECT_FALSE(empty.isOauthSucc());
  OauthInfo ok(std::string(R"({"code":1,"content":{"uid":"9","name":"n"}})"));
  EXPECT_TRUE(ok.isOauthSucc());
  EXPECT_EQ(ok.toJson(), R"({"code":1,"content":{"uid":"9","name":"n"}})");
  EXPECT_FALSE(KVUser().IsAvail());
  TencentLocationData loc(std::string(R"({"city":"c","poiList":[{"name":"p"},3]})"));
  ASSERT_NE(loc.poiList, nullptr);
  ASSERT_EQ(loc.poiList->size(), 2u);
  EXPECT_EQ((*loc.poiList)[0]->name, "p");
  EXPECT_EQ((*loc.poiList)[1]->name, std::nullopt);
  EXPECT_EQ(ShareFactory::createImageWithText("i.png", "t")->toJson(),
            R"({"shareType":"imageWithText","desc":"t","imagePath":"i.png"})");
}

TEST(KVRecords, ChannelCodesAndNames) {
  EXPECT_EQ(SpecialApiUtil::GetRawSpecialCode(5), 5);
  EXPECT_EQ(SpecialApiUtil::GetRawSpecialCode(1), 0);
  EXPECT_EQ(SpecialApiUtil::GetRawSpecialCode(-2), 2);
  EXPECT_EQ(SpecialApiUtil::GetRawSpecialCode(-1), 1);
  EXPECT_EQ(SpecialApi7151vt::AssiFunc::getNameById(9999), "新东西?");
  EXPECT_EQ(SpecialApi7151vt::AssiFunc::getNameById(2003), "客服");
}

// The tracking calls, seen through the invoker's observer.
class KVTrackingTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    KVSDKApi::Restart();
    KVInvoker::ObserveOnInvoke = [this](const std::string& api, const KVParam* p) {
      sent.push_back(api + " " + (p ? p->toJson() : "null"));
    };
  }
  void TearDown() override {
    KVInvoker::ObserveOnInvoke = nullptr;
    KVSDKApi::Restart();
    SpecialApiUtil::_kvpidraw.clear();
    EngineTest::TearDown();
  }
  std::vector<std::string> sent;
};

TEST_F(KVTrackingTest, CallsSendTheirMembersLeavingNullsOut) {
  FLog::logSelectServer("3", "me", std::nullopt);
  FLog::logCreateRole("r", "rn", "s", "sn");
  TLog::SetDebug(true);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0], R"(logSelectServer {"roleLevel":"3","name":"me"})");
  EXPECT_EQ(sent[1], R"(logCreateRole {"roleId":"r","roleName":"rn","roleLevel":"0","serverId":"s","serverName":"sn"})");
  EXPECT_EQ(sent[2], R"(tlogSetDebug {"debug":"True"})");
}

TEST_F(KVTrackingTest, ChannelCheckAsksAgainUntilThePlatformAnswers) {
  EXPECT_FALSE(SpecialApi7151vt::Is7151vt());  // the desktop substitute answers raw id "0"
  EXPECT_EQ(SpecialApiUtil::_kvpidraw, "0");
  EXPECT_FALSE(SpecialApi7151vt::Is7151vt());
  EXPECT_EQ(sent.size(), 1u);  // kept, not asked again
}

}  // namespace
}  // namespace qmtest
