#pragma once
// Fixture for the save text, the save store, the settings and album texts and game over: a fresh
// engine with a private persistent folder, a new save model and store in the hub, a logged-in
// publisher account, the port manager with the "SaveError" view, and the scene doubles registered.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/save_data_handler.h"
#include "engine/formats/envelope.h"
#include "engine/ui/selectable.h"
#include "port/manager/mgr7151.h"
#include "port/manager/test_mgr.h"
#include "publisher/kvsdk_manager.h"
#include "tests/core/persistence_doubles.h"
#include "tests/core/sheets_fixture.h"

namespace qmtest {

class PersistTest : public SheetsTest {
 protected:
  void SetUp() override {
    SheetsTest::SetUp();
    for (int i = 0; i < 4; ++i) SaveFile::_FileCacheRef(i).reset();
    SaveFile::settings.reset();
    SaveFile::save_file_index = 0;
    SaveFile::albumStatus.fill(0);
    GlobalVolumes::ALL_BGM_VOL = 0.7f;
    GlobalVolumes::ALL_SFX_VOL = 1.f;
    TestMgr::bHegemony = false;
    QM2::level_load_in_progress = false;
    QM2::coming_from_opening_menu = false;

    scene_.Install();
    account_.channel_type = 5;
    account_.user_id = "u42";
    QM2::services.publisher = &account_;
    QM2::save_data_handler = &store_;

    // The port manager, with the save-error view as scene data.
    E().templates().Register("SaveErrorView", [](eng::Engine& e) {
      eng::Object* o = e.CreateObject("SaveErrorView");
      o->SetActive(false);  // shown by the view manager
      eng::Object* close = e.CreateObject("BtnClose", &o->transform());
      o->AddComponent<SaveErrorPanel>()->BtnClose = close->AddComponent<eng::Button>();
      return o;
    });
    eng::Object* mgr_obj = E().CreateObject("Mgr7151");
    mgr_obj->SetActive(false);
    Mgr7151* mgr = mgr_obj->AddComponent<Mgr7151>();
    mgr->ViewTemplates = {{"SaveError", "SaveErrorView"}};
    mgr_obj->SetActive(true);
  }
  void TearDown() override {
    QM2::save_data_handler = nullptr;
    for (int i = 0; i < 4; ++i) SaveFile::_FileCacheRef(i).reset();
    SheetsTest::TearDown();
  }

  // Gives every mission list `n` flags, as the mission loader does at start-up.
  void GiveMissionLists(int n) {
    for (auto& l : S().mission_appearance) l.assign(n, false);
    for (auto& l : S().mission_complete) l.assign(n, false);
  }

  eng::Files& Files() { return E().files(); }
  // The file names in the persistent folder.
  std::vector<std::string> Names() { return Files().List(""); }
  // The text in a file's envelope.
  std::string EnvelopeText(const std::string& path) {
    return eng::ReadEnvelope(*Files().ReadBytes(path)).value_or("(null)");
  }
  void WriteEnvelopeFile(const std::string& path, const std::string& text) {
    Files().WriteBytes(path, eng::WriteEnvelope(text));
  }
  // The close button of the "SaveError" view (null before it was first shown).
  eng::Button* SaveErrorCloseButton() {
    Mgr7151* m = Mgr7151::Instance();
    eng::Object* view = m && m->ViewMgr ? m->ViewMgr->GetView("SaveError") : nullptr;
    SaveErrorPanel* panel = view ? view->GetComponent<SaveErrorPanel>() : nullptr;
    return panel ? panel->BtnClose : nullptr;
  }
  bool SaveErrorShown() {
    Mgr7151* m = Mgr7151::Instance();
    return m && m->ViewMgr && m->ViewMgr->IsViewOpen("SaveError");
  }
  // The name slot `i` of the test account is stored under.
  std::string SlotFile(int i) { return "5_u42_file_" + std::to_string(i) + "_save.dat"; }

  Scene scene_;
  KVSDKManager account_;
  SaveDataHandler store_;
};

// Splits at ',' into at most `max` pieces, as the readers do.
inline std::vector<std::string> Pieces(const std::string& text, size_t max = SaveFile::kSaveTextFields) {
  std::vector<std::string> out;
  for (auto p : SaveFile::_SplitSaveText(text, ',', max)) out.emplace_back(p);
  return out;
}

inline std::string Join(const std::vector<std::string>& pieces) {
  std::string out;
  for (size_t i = 0; i < pieces.size(); ++i) out += (i ? "," : "") + pieces[i];
  return out;
}

}  // namespace qmtest
