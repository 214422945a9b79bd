// The boot scene's agreement dialog: hidden at start; agreeing stores the agreement in the settings
// file, runs the caller's handler once and removes the dialog; the two page buttons open the one terms
// page, and so do the two titles in its text, links to it; disagreeing quits.
#include <gtest/gtest.h>

#include "app/main_scene.h"
#include "core/qm2.h"
#include "core/save_data_handler.h"
#include "core/save_file.h"
#include "engine/ui/rich_text.h"
#include "port/game_boot_up_logic.h"
#include "publisher/kvsdk_manager.h"
#include "publisher/publisher_settings.h"
#include "publisher/splash_logo_logic.h"
#include "tests/support/engine_fixture.h"

namespace qmtest {
namespace {

class BootSceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    KVSDKManager::ResetLogin();
    qm::BuildBootScene(E());
    save = std::make_unique<SaveFile>();
    handler = std::make_unique<SaveDataHandler>();
    QM2::save_file = save.get();
    QM2::save_data_handler = handler.get();
    dialog = E().FindObjectOfType<EulaDialog>(true);
  }
  void TearDown() override {
    QM2::save_file = nullptr;
    QM2::save_data_handler = nullptr;
    KVSDKManager::ResetLogin();
    PublisherSettings::Reset();
    EngineTest::TearDown();
  }
  eng::Button* ButtonNamed(const char* name) {
    eng::Transform* t = dialog->object()->transform().Find(name);
    return t ? t->object()->GetComponent<eng::Button>() : nullptr;
  }
  std::unique_ptr<SaveFile> save;
  std::unique_ptr<SaveDataHandler> handler;
  EulaDialog* dialog = nullptr;
};

TEST_F(BootSceneTest, AgreeingStoresTheAgreementOnceAndRemovesTheDialog) {
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->object()->activeSelf());
  dialog->object()->SetActive(true);
  int agreed = 0;
  dialog->onAgree = [&agreed] { ++agreed; };
  eng::Button* agree = ButtonNamed("Agree");
  ASSERT_NE(agree, nullptr);
  agree->onClick.Invoke();
  agree->onClick.Invoke();  // the dialog is going: a second press finds nothing
  Frames(1);
  EXPECT_EQ(agreed, 1);
  EXPECT_TRUE(save->eulaAgreement);
  EXPECT_EQ(E().FindObjectOfType<EulaDialog>(true), nullptr);
  // The agreement is in the settings file a new save model reads.
  SaveFile fresh;
  QM2::save_file = &fresh;
  fresh.UnpackSettings();
  EXPECT_TRUE(fresh.eulaAgreement);
}

TEST_F(BootSceneTest, ThePageButtonsOpenTheTermsPageAndDisagreeingQuits) {
  ASSERT_NE(dialog, nullptr);
  PublisherSettings::Get().terms_url = "https://127.0.0.1/terms";
  ButtonNamed("ServiceTerm")->onClick.Invoke();
  ButtonNamed("PrivacyPolicy")->onClick.Invoke();
  EXPECT_EQ(E().screen().openUrlRequests,
            (std::vector<std::string>{"https://127.0.0.1/terms", "https://127.0.0.1/terms"}));
  EXPECT_FALSE(E().screen().quitRequested);
  ButtonNamed("Disagree")->onClick.Invoke();
  EXPECT_TRUE(E().screen().quitRequested);
  EXPECT_FALSE(save->eulaAgreement);
}

// With a terms address set, the dialog's text links its two titles to it; a click on one opens it.
class BootSceneLinksTest : public EngineTest {
 protected:
  void TearDown() override {
    PublisherSettings::Reset();
    KVSDKManager::ResetLogin();
    EngineTest::TearDown();
  }
};

TEST_F(BootSceneLinksTest, AClickOnATitleInTheTextOpensTheTermsPage) {
  KVSDKManager::ResetLogin();
  PublisherSettings::Get().terms_url = "https://127.0.0.1/terms";
  qm::BuildBootScene(E());
  auto* dialog = E().FindObjectOfType<EulaDialog>(true);
  ASSERT_NE(dialog, nullptr);
  dialog->object()->SetActive(true);
  auto* clicks = dialog->object()->GetComponentInChildren<RichTextClickURL>(true);
  ASSERT_NE(clicks, nullptr);
  ASSERT_NE(clicks->text, nullptr);
  Frames(1);
  const eng::TextInfo& info = clicks->text->textInfo();
  ASSERT_EQ(info.linkInfo.size(), 2u);
  for (const eng::LinkInfo& link : info.linkInfo) EXPECT_EQ(link.GetLinkID(), "https://127.0.0.1/terms");
  // The middle of the second title's first character, on the screen (an overlay canvas: world units
  // are pixels).
  const eng::CharacterInfo& c =
      info.characterInfo.at(static_cast<size_t>(info.linkInfo[1].linkTextfirstCharacterIndex));
  const eng::Vec3 at = clicks->text->transform().TransformPoint(
      {(c.bottomLeft.x + c.topRight.x) / 2, (c.bottomLeft.y + c.topRight.y) / 2, 0});
  eng::PointerEventData e;
  e.position = {at.x, at.y};
  clicks->OnPointerClick(e);
  EXPECT_EQ(E().screen().openUrlRequests, (std::vector<std::string>{"https://127.0.0.1/terms"}));
  // Beside the titles nothing opens.
  e.position = {at.x, at.y + 400};
  clicks->OnPointerClick(e);
  EXPECT_EQ(E().screen().openUrlRequests.size(), 1u);
}

}  // namespace
}  // namespace qmtest
