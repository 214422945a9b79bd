// The script language's dispatch table once the whole main scene has registered every library's
// keywords: exactly the game's keyword index, matched case-sensitively.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "script/gis_interpreter.h"
#include "tests/app/placed_scene.h"

namespace {

using apptest::PlacedSceneTest;
using qmtest::MessageOf;

// The script language's keywords, every one exactly once.
const char* const kKeywordIndex[] = {
    "ABORT_IF",
    "action_pause",
    "action_rotate",
    "action_shake",
    "alpha_fade_tiles",
    "ANY_alpha_tween",
    "apply_upgrade",
    "AT_apply_effects",
    "AT_apply_new_effects",
    "AT_color",
    "AT_color_lerp",
    "AT_effect_enable",
    "AT_item",
    "AT_move",
    "AT_play",
    "AT_play_in_order",
    "AT_rainbow_flash",
    "AT_resume",
    "AT_rotate",
    "AT_scale",
    "AT_set",
    "AT_speed",
    "AT_stop",
    "black_bars_in",
    "black_bars_move",
    "black_bars_out",
    "BRANCH_LINE",
    "c_part",
    "cam_config_change",
    "camera_spin",
    "CHANGE_HAIR",
    "change_scene",
    "change_vizu_palette",
    "clear",
    "CLEAR_ALL_SAVE",
    "cline",
    "common_sfx",
    "CONTINUE_IF",
    "cpart",
    "cutscene",
    "DEBUG_CALC_COMPLETION",
    "DEBUG_MARK_TIME",
    "DEBUG_PP",
    "DELAY",
    "demo_money_set",
    "display_small_msg",
    "display_small_msg2",
    "display_symbol",
    "enable_vizu_abilities",
    "END_GAME_SAVE",
    "erase_npc_overrides",
    "FILE_ERASE_OC",
    "FILE_ERASE_POC",
    "FILE_FLIP_SI",
    "FILE_INTEGER_ADD",
    "FILE_MARK_OC",
    "FILE_MARK_POC",
    "FILE_MARK_SI",
    "fix_talk_range",
    "GB_SCORE_ADD",
    "GB_SCORE_DISMISS",
    "GB_SCORE_SET",
    "GB_TIMER_DISMISS",
    "GB_TIMER_SET",
    "GB_TIMER_START",
    "GB_TIMER_STOP",
    "get_badges",
    "gis_cut",
    "GIS_PACK",
    "GIS_PAK",
    "global_common_sfx",
    "global_uncommon_sfx",
    "GOD_MODE",
    "GP_IF_SUCC",
    "HACK_ME_OUT",
    "HALT_NPC_WALKS",
    "haze_screen",
    "hide_ui_control",
    "HIT",
    "hud_in",
    "hud_off_screen",
    "hud_on_screen",
    "hud_out",
    "INIT_VIZU",
    "ITEM_add",
    "ITEM_fill",
    "ITEM_remove",
    "j_sparklight",
    "juice_burst_light",
    "juice_wobble",
    "l_part",
    "lamp_off",
    "light_change",
    "LOAD_NEW_MUSIC",
    "lpart",
    "MARK_ALL_SAVE",
    "money_adjust",
    "money_hide",
    "money_show",
    "moonstones_expend",
    "muffle_timeout",
    "music_adjust",
    "NOTHING",
    "override_npc_anim",
    "override_npc_idle_anim",
    "PARALLAX_ADD_Y",
    "PARALLAX_OFF",
    "PARALLAX_ON",
    "PARALLAX_SPD_X",
    "PARALLAX_SPD_XY",
    "PARALLAX_SPD_Y",
    "particle_emitter",
    "particle_sweat",
    "POC_WRITE",
    "put",
    "puzzle",
    "puzzle_color_plates",
    "puzzle_flip",
    "QUIT_TO_TITLE_SCREEN",
    "rand_sfx",
    "record_checkpoint",
    "recycle",
    "recycle_all",
    "reload_common_sfx",
    "RELOAD_LAST_SAVE",
    "remove_transform_map",
    "reset_global_timer",
    "return_to_checkpoint",
    "RETURN_TO_TUTORIAL_AREA",
    "SAVE",
    "screen_fade_black",
    "screen_fade_clear",
    "SELL_equipped_item",
    "send_message",
    "send_message_all",
    "SET_DIFFICULTY",
    "SET_LOC",
    "set_physics_layer",
    "set_res1080",
    "set_res720",
    "show_ui_control",
    "shrink_talk_range",
    "SILENCE_ALL_NPCS",
    "SLOTS_MAX_INCREASE",
    "SPAWN_beam_drone",
    "SPAWN_bird",
    "SPAWN_bitbot",
    "SPAWN_borg",
    "SPAWN_bowknight",
    "SPAWN_broken_zombot",
    "SPAWN_bug",
    "SPAWN_easy_turret",
    "SPAWN_enemy",
    "SPAWN_enemy_at_pos",
    "SPAWN_explosion",
    "SPAWN_flag",
    "SPAWN_flying_mine",
    "SPAWN_harpy",
    "SPAWN_krill",
    "SPAWN_liftable",
    "SPAWN_loot",
    "SPAWN_ninja",
    "SPAWN_paddlebot",
    "SPAWN_pickup",
    "SPAWN_red_zombot",
    "SPAWN_rock",
    "SPAWN_rock2",
    "SPAWN_rollo",
    "SPAWN_sawbot",
    "SPAWN_scrapper",
    "SPAWN_spearknight",
    "SPAWN_target",
    "SPAWN_troll",
    "SPAWN_tumbleweed",
    "SPAWN_viking",
    "SPAWN_white_zombot",
    "SPAWN_world_foe",
    "SPAWN_world_foe_chaser",
    "speed_run_badge",
    "uncommon_sfx",
    "VAR_ADD",
    "VAR_MINUS",
    "VAR_SET",
    "VAR_SET_RAND",
    "vizu_all_bright",
    "vizu_zovi",
    "XOC_WRITE",
    "zoom_camera",
};

using KeywordIndexTest = PlacedSceneTest;

// Compares the two name sets in both directions, so a keyword registered without being listed
// fails just as one listed but no longer registered does. Adding or removing a keyword therefore
// means changing the list above and the count below together.
TEST_F(KeywordIndexTest, TheDispatchTableHoldsExactlyTheKeywordIndex) {
  // The set reorders the names by character code, so the order of the array does not matter to the
  // checks below.
  const std::set<std::string> index(std::begin(kKeywordIndex), std::end(kKeywordIndex));
  // A set drops repeats, so a name listed twice would leave fewer distinct names than the expected
  // 188 and stop the test here, before the comparison could hide the repeat. Swapping one name for
  // another keeps the count and is left to the differences below.
  ASSERT_EQ(index.size(), 188u);
  std::set<std::string> table;
  // The prefix counts only at position 0: a name such as TEST_x is left out, while one with TEST_
  // further along stays in and must be listed.
  for (const std::string& k : GisInterpreter::Keywords())
    if (k.rfind("TEST_", 0) != 0) table.insert(k);  // the test programs' own keywords
  std::vector<std::string> missing, extra;
  // set_difference needs both ranges sorted by the same order, which two std::set<std::string>
  // give without a sort. This call keeps what is in the index but not in the table; the next one
  // swaps the ranges for the reverse.
  std::set_difference(index.begin(), index.end(), table.begin(), table.end(), std::back_inserter(missing));
  std::set_difference(table.begin(), table.end(), index.begin(), index.end(), std::back_inserter(extra));
  // Turns a list into one string so that a failed check prints the names themselves. Each name is
  // followed by a space, so HIT and put give "HIT put ", and an empty list gives an empty string.
  auto joined = [](const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& k : v) s += k + " ";
    return s;
  };
  // Both checks are EXPECT, so a renamed keyword shows up whole in one run: with cutscene
  // registered as Cutscene, the first reports "cutscene " and the second "Cutscene ".
  EXPECT_EQ(joined(missing), "");
  EXPECT_EQ(joined(extra), "");
  // Letter case counts.
  EXPECT_EQ(MessageOf([] {
              // The index has SAVE but not save, so the lower-case word must be refused as unknown
              // and not run as the capital one.
              GisInterpreter::GIS_ProcessInstructions("save", {0, 0, 0});
            }),
            std::string(GisInterpreter::kInvalidCmd) + "save");
}

}  // namespace
