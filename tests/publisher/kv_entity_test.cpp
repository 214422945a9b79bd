// The SDK records' JSON mapping and the typed records, tracking calls and channel helpers.
#include "publisher/kvsdk/kv_entity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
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

// Numbers from the SDK become ints only within range: an int property keeps its value and says why
// in one line, an int list is left out whole, a typed get gives its default.
TEST(KVEntityMapping, NumbersNoIntHoldsAreRefusedWithOneLine) {
  struct Case { const char* text; const char* shown; const char* culprit; };
  for (Case c : {Case{R"({"code":1e10,"msg":"m"})", "10000000000", "10000000000"},
                 Case{R"({"code":-1e20,"msg":"m"})", "-1E+20", "-1E+20"},
                 Case{R"({"code":"1e10","msg":"m"})", "1e10", "10000000000"},
                 Case{R"({"code":"NaN","msg":"m"})", "NaN", "NaN"},
                 Case{R"({"code":2147483648,"msg":"m"})", "2147483648", "2147483648"}}) {
    SCOPED_TRACE(c.text);
    eng::Log::ClearRecent();
    KVResult r(std::string(c.text));
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.msg, "m");  // the other members are read
    ASSERT_EQ(eng::Log::Recent().size(), 1u);
    EXPECT_EQ(eng::Log::Recent()[0].message, std::string("KVJson SetValue(KVSDK.KVResult.code, ") + c.shown +
                                                 ") err: the number is out of range for a whole number. Culprit: " +
                                                 c.culprit);
  }
  KVResult edge(std::string(R"({"code":-2147483648.5})"));
  EXPECT_EQ(edge.code, -2147483647 - 1);

  eng::Log::ClearRecent();
  KVParam lists(std::string(R"({"big":[1,1e10],"cut":[1,2.9,-2.9],"low":[0,-3e9]})"));
  EXPECT_EQ(lists.toJson(), R"({"cut":[1,2,-2]})");
  EXPECT_EQ(eng::Log::Recent().size(), 2u);

  KVParam p(std::string(R"({"n":"1e10","m":"-7","h":"2147483647"})"));
  EXPECT_EQ(p.get<int>("n", 5), 5);
  EXPECT_EQ(p.get<int64_t>("n", 5), 10000000000LL);
  EXPECT_EQ(p.get<int>("m", 5), -7);
  EXPECT_EQ(p.get<int>("h", 5), 2147483647);
  EXPECT_EQ(p.get<int16_t>("h", 5), 5);
}

// Each nested object is read one call deeper, so a reply's nesting is bounded before it is read.
TEST(KVEntityMapping, DeepNestingIsRefusedBeforeAnythingIsRead) {
  auto nested = [](int n) {
    std::string t;
    for (int i = 0; i < n; ++i) t += R"({"a":)";
    return t + "1" + std::string(n, '}');
  };
  KVResult deep;
  deep.code = 4;
  EXPECT_THROW(deep.fromJson(R"({"code":1,"data":)" + nested(3000) + "}"), eng::FormatError);
  EXPECT_EQ(deep.code, 4);
  EXPECT_EQ(deep.data, nullptr);
  // Trees built in code meet the same bound in FromTree.
  eng::Json tree = 1;
  for (int i = 0; i < 3000; ++i) tree = eng::Json{{"a", std::move(tree)}};
  KVParam from_tree;
  EXPECT_THROW(from_tree.FromTree(tree), eng::FormatError);
  EXPECT_TRUE(from_tree.getDictionaryObj().empty());
  KVResult fits(R"({"code":1,"data":)" + nested(100) + "}");
  ASSERT_NE(fits.data, nullptr);
  EXPECT_EQ(fits.data->toJson().size(), nested(100).size() + 2);  // every number written as text
}

// A text that is no JSON object is kept as it came only when it can be written back as JSON.
TEST(KVEntityMapping, ANonJsonTextThatIsNotUtf8IsRefusedWhenRead) {
  for (const char* bad : {"\xff\xfe", "ok\xc3", "\xed\xa0\x80", "\xc0\xaf"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(KVParam(std::string(bad)), eng::FormatError);
    KVParam kept(std::string(R"({"a":"1"})"));
    EXPECT_THROW(kept.fromJson(std::string(bad)), eng::FormatError);
    EXPECT_EQ(kept.toJson(), R"({"a":"1"})");
  }
  KVParam fine(std::string("caf\xc3\xa9 [1]"));
  EXPECT_EQ(fine.toJson(), "{\"_result_\":\"caf\xc3\xa9 [1]\"}");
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
