#pragma once
// Fixture for the table store and the save model: a fresh engine, a new save model registered in the
// hub, and the tables loaded from the bundled sheets the way start-up loads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/db.h"
#include "core/qm2.h"
#include "core/save_data_handler.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "tests/support/engine_fixture.h"

namespace qmtest {

class SheetsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    saved_services_ = QM2::services;
    DB::GAME_LANGUAGE = "CHINESE";
    DB::AT_map.clear();
    DB::DROP_map.clear();
    DB::TRANSLATE_map.clear();
    DB::_qm2_stats_in_memory = false;
    DB::lines.clear();
    DB::line_id_map.clear();
    DB::ITEM_DEFS.clear();
    DB::BADGE_DEFS.clear();
    DB::MISSION_DEFS.clear();
    save_ = std::make_unique<SaveFile>();
    QM2::save_file = save_.get();
    store_ = std::make_unique<SaveDataHandler>();
    QM2::save_data_handler = store_.get();
    SaveFile::time_file_was_loaded = static_cast<float>(E().time().realtimeSinceStartup);
  }
  void TearDown() override {
    QM2::save_file = nullptr;
    QM2::save_data_handler = nullptr;
    QM2::vizu_script = nullptr;
    QM2::services = saved_services_;
    save_.reset();
    store_.reset();
    EngineTest::TearDown();
  }
  // The start-up load of every table.
  void LoadTables() { DB::LoadGameData(false); }
  SaveFile& S() { return *save_; }

  // A data folder holding the bundled sheets, with one sheet replaced by `text`.
  std::string DataDirWithSheet(const std::string& sheet_name, const std::string& text) {
    namespace fs = std::filesystem;
    std::string dir = MakeTempDir("qm-sheets");
    fs::copy(DataDir(), dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ofstream(dir + "/Data/" + sheet_name + ".csv", std::ios::binary) << text;
    temp_dirs_.push_back(dir);
    return dir;
  }
  ~SheetsTest() override {
    std::error_code ec;
    for (const auto& d : temp_dirs_) std::filesystem::remove_all(d, ec);
  }

  std::unique_ptr<SaveFile> save_;
  std::unique_ptr<SaveDataHandler> store_;
  CoreServices saved_services_;
  std::vector<std::string> temp_dirs_;
};

}  // namespace qmtest
