// The common slots and the sound packs as the rooms and callers rely on them.
#include "effects/audio/sound_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/effects/sound_test_support.h"

namespace {

using qmtest::SoundTest;

// Callers play common sounds by slot number, so a name that moves to another slot changes what
// they hear. The empty slots are part of the layout and must not be closed up.
TEST(SoundTables, CommonSlotsHoldTheirNamesAndFourteenStayEmpty) {
  std::set<int> empty;
  for (int i = 0; i < sound_tables::kCommonSlots; ++i)
    if (sound_tables::kCommonSfxNames[i].empty()) empty.insert(i);
  EXPECT_EQ(empty, (std::set<int>{45, 46, 47, 48, 49, 74, 75, 76, 77, 78, 79, 85, 86, 88}));
  // Several samples sit at the edges of the gaps, where a shifted table shows first: 44 and 50
  // enclose the empty 45 to 49, 73 comes just before 74 to 79, and 87 stands alone between 86 and
  // 88. Slots 0 and 249 are the two ends.
  for (auto [slot, name] : {std::pair{0, "low_health_warning"},
                            {30, "footstep_tile_01"},
                            {40, "footstep_water_01"},
                            {44, "footstep_hardwood"},
                            {50, "f_Q"},
                            {73, "r_D"},
                            {87, "shot_crit"},
                            {124, "q1_menu_cursor"},
                            {235, "melody_ouroboros"},
                            {249, "equip_bat"}})
    EXPECT_EQ(sound_tables::kCommonSfxNames[slot], name) << slot;
}

// The total counts a name once for every pack that lists it, while the set counts it once. The 12
// names shared by the four slime boss packs add 48 to the total but no more than 12 to the
// distinct names.
TEST(SoundTables, EveryPackHoldsItsCountAndSharersShareTheirList) {
  // Counts of a few packs, and the total over all of them.
  size_t total = 0;
  std::set<std::string_view> names, packs;
  for (const sound_tables::SoundPack& p : sound_tables::kSoundPacks) {
    total += p.names.size();
    names.insert(p.names.begin(), p.names.end());
    // `insert` reports false in `second` when the name is already there, so a pack entered twice
    // is named in the failure.
    EXPECT_TRUE(packs.insert(p.name).second) << "listed twice: " << p.name;
  }
  EXPECT_EQ(packs.size(), 99u);
  EXPECT_EQ(total, 724u);
  EXPECT_EQ(names.size(), 420u);
  // The first element fixes the type of the whole list as a C string with an unsigned count.
  // "fish" and "tester" are known packs with no sounds, which is different from an unknown name.
  for (auto [pack, count] : {std::pair{"fish", 0u},
                             {"q1_great_mother", 37u},
                             {"q1_phalanx", 34u},
                             {"q1_borg", 28u},
                             {"q1_super_comp", 25u},
                             {"q1_wrecker", 24u},
                             {"q1_boss_drake", 21u},
                             {"q1_poison_ooze", 1u},
                             {"q1_slimeboss", 12u},
                             {"q1_matriarch", 10u},
                             {"q1_boss_queen", 12u},
                             {"p_weightswitch", 6u},
                             {"tester", 0u}})
    EXPECT_EQ(sound_tables::FindSoundPack(pack)->names.size(), count) << pack;
  const std::vector<std::vector<const char*>> shared = {
      {"p_lizard", "p_scorp"},
      {"p_fallingplatform", "p_liftdoor", "p_solidwall"},
      {"p_duri_fruit", "p_fruit"},
      {"p_triplaser", "p_triplaserblock"},
      {"q1_toad", "q1_rock_toad"},
      {"q1_slime", "q1_poison_slime"},
      {"q1_maneater", "q1_tentacle"},
      {"q1_boss_kobold", "q1_boss_kobold2"},
      {"q1_bit_bot", "q1_saw_bot", "q1_paddle_bot"},
      {"q1_zombot_broken", "q1_zombot_red", "q1_zombot_white"},
      {"q1_poison_slimeboss", "q1_slimeboss", "q1_subterra_slimeboss", "q1_anuri_slime"}};
  for (const auto& group : shared) {
    auto first = sound_tables::FindSoundPack(group[0])->names;
    // Two empty lists would compare equal and prove nothing, so each group must have something to
    // share.
    ASSERT_FALSE(first.empty()) << group[0];
    for (const char* other : group) {
      auto list = sound_tables::FindSoundPack(other)->names;
      // With both end iterators given, `std::equal` also requires equal lengths, so a list that
      // merely begins with the other one fails.
      EXPECT_TRUE(std::equal(first.begin(), first.end(), list.begin(), list.end())) << other;
    }
  }
}

// An empty pack name and a pack without sounds both give an empty list. A name that differs only
// in case, "Fish" for "fish", is an error.
TEST_F(SoundTest, PackNamesAreExactAndEmptyNamesYieldNothing) {
  EXPECT_TRUE(sound->_ExtractPackSoundNames("fish").empty());
  EXPECT_TRUE(sound->_ExtractPackSoundNames("").empty());
  EXPECT_EQ(qmtest::MessageOf([&] { sound->_ExtractPackSoundNames("Fish"); }),
            "UnloadUncommonSfx received unrecognized 'pack' get request. The pack name was : Fish");
  EXPECT_EQ(sound->_ExtractPackSoundNames("q1_slug").front(), "q1_slug");
  EXPECT_EQ(sound->_ExtractPackSoundNames("p_lizard"), sound->_ExtractPackSoundNames("p_scorp"));
  // The names keep the pack's own order, here "bone_crack" before "bone_break", and are not
  // sorted.
  EXPECT_EQ(sound->_ExtractPackSoundNames("kindling"),
            (std::vector<std::string>{"bomb_ipeas_rxn", "bone_crack", "bone_break"}));
}

// A name without a clip does not fail when played, it is just silent, so a misspelt table entry
// would go unnoticed without this check.
TEST_F(SoundTest, TheManifestHasAClipForEveryCommonNameAndPackMember) {
  for (std::string_view name : sound_tables::kCommonSfxNames) {
    if (!name.empty()) {
      EXPECT_TRUE(Mixer().HasClip("CommonSfx/" + std::string(name))) << name;
    }
  }
  for (const sound_tables::SoundPack& p : sound_tables::kSoundPacks)
    for (std::string_view name : p.names)
      EXPECT_TRUE(Mixer().HasClip("UncommonSfx/" + std::string(name))) << name;
  // This fixture does not load the common table itself, so the load has to come before the slots
  // are read.
  sound->LoadAllCommonSfx(false);
  EXPECT_EQ(sound->GetCommonAudioClip(45), nullptr);
  ASSERT_NE(sound->GetCommonAudioClip(44), nullptr);
  EXPECT_EQ(sound->GetCommonAudioClip(44)->name, "footstep_hardwood");
  EXPECT_EQ(sound->GetCommonAudioClip(249)->name, "equip_bat");
}

}  // namespace
