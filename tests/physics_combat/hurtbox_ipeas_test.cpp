// The impact-reaction table: one reaction text per hitbox and hurtbox material pair.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "physics_combat/hurtbox.h"
#include "tests/support/engine_fixture.h"

namespace {

// The reaction map is static and outlives each test, so it is cleared both before and after every
// case. A test loads either the bundled sheet or one written by UseSheet, then looks up texts by
// hitbox name followed directly by hurtbox name.
class IpeasTableTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Hurtbox::_ipeas_map.clear();
  }
  void TearDown() override {
    Hurtbox::_ipeas_map.clear();
    std::error_code ec;
    // The error_code overload keeps a failed delete from throwing during teardown, and the empty
    // check covers tests that never call UseSheet.
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    EngineTest::TearDown();
  }
  void UseSheet(const std::string& text) {
    dir_ = qmtest::MakeTempDir("qm-ipeas");
    std::filesystem::create_directories(dir_ + "/Data");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // loader opens it.
    std::ofstream(dir_ + "/Data/Quillmere 2 - Spread Sheets - IPEAS.csv", std::ios::binary) << text;
    E().resources().SetDataDir(dir_);
  }
  std::string dir_;
};

std::string Header() {
  std::string h = "NAME";
  for (size_t m = 1; m < Hurtbox_HURTBOX_MATERIAL_names.size(); ++m) h += "," + std::string(Hurtbox_HURTBOX_MATERIAL_names[m]);
  return h;
}

TEST_F(IpeasTableTest, TheBundledSheetFillsEveryPair) {
  Hurtbox::Load_IPEAS_RxnsFromCSV();
  // Twelve hitbox rows by twenty hurtbox columns give 240 keys.
  EXPECT_EQ(Hurtbox::_ipeas_map.size(), 12u * 20u);
  EXPECT_EQ(Hurtbox::_ipeas_map.at("VIZU_METAL_WPNHIDE"),
            "cpart,POW_BURST,intensity$2|common_sfx,10#action_shake,duration$0.1#action_pause,0.05");
  EXPECT_EQ(Hurtbox::_ipeas_map.count("THROWN_SOLID_1LIFT_CERAMIC_L"), 1u);
  EXPECT_EQ(Hurtbox::_ipeas_map.count("VIZU_METAL_WPNNONE"), 0u);
}

TEST_F(IpeasTableTest, RowsWithoutANameAreSkippedAndLaterRowsReplace) {
  std::string cells;
  for (int m = 1; m <= 20; ++m) cells += ",x" + std::to_string(m);
  std::string later;
  for (int m = 1; m <= 20; ++m) later += ",y" + std::to_string(m);
  // The first data row starts with a comma, so its name is empty. The other two share Q1_BAT,
  // which leaves 20 keys holding the y values.
  UseSheet(Header() + "\n" + cells + "\nQ1_BAT" + cells + "\nQ1_BAT" + later);
  Hurtbox::Load_IPEAS_RxnsFromCSV();
  EXPECT_EQ(Hurtbox::_ipeas_map.size(), 20u);
  EXPECT_EQ(Hurtbox::_ipeas_map.at("Q1_BATHIDE"), "y1");
  EXPECT_EQ(Hurtbox::_ipeas_map.at("Q1_BATLIFT_CERAMIC_L"), "y20");
}

TEST_F(IpeasTableTest, BadRowsFailTheLoad) {
  UseSheet(Header() + "\nBAT,a");
  try {
    Hurtbox::Load_IPEAS_RxnsFromCSV();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Hitbox material defined in CSV is not a valid Hitbox Material!");
  }
  UseSheet("NAME,HIDE\nQ1_BAT,a");  // the other materials' columns are missing
  EXPECT_THROW(Hurtbox::Load_IPEAS_RxnsFromCSV(), std::out_of_range);
}

}  // namespace
