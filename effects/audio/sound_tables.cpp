// The common sound-effect slots and the sound packs, as constant data.
#include "effects/audio/sound_tables.h"

#include <algorithm>

namespace sound_tables {

// The position of a name is its slot number: the entries run from 0 to 249, and the row marks give
// every tenth index. Inserting or deleting a line in the middle moves all later names to other
// slots. The empty entries at 45 to 49, 74 to 79, 85, 86 and 88 therefore hold their places,
// keeping f_Q at 50, zozezozoz_c at 80 and shot_crit at 87. More entries than kCommonSlots do not
// compile; fewer do, and leave empty views at the end. Both Q1_ and q1_ occur, and a string_view
// compare tells them apart.
const std::array<std::string_view, kCommonSlots> kCommonSfxNames = {
    /*   0 */ "low_health_warning",
    "q1_sling_cursor",
    "q1_sling_cursor_lock",
    "vizu_atk_01",
    "q1_vizu_atk_air_01",
    "switch_hit",
    "Q1_slingshot_fired",
    "rail_door_stop",
    "Q1_slingrock_hit",
    "stone_gears",
    /*  10 */ "q1_door_entry",
    "Q1_small_metal_hit",
    "camera_zoom_in",
    "camera_zoom_out",
    "Q1_big_metal_hit",
    "Q1_small_wood_break",
    "Q1_big_wood_hit",
    "Q1_big_wood_break",
    "q1_vizu_jump",
    "vizu_ledge_drop",
    /*  20 */ "request_denied",
    "body_hit_stick_01",
    "body_hit_stick_02",
    "body_hit_stick_03",
    "Q1_punchF",
    "q1_bomb_fuse",
    "q1_bomb_fuse_warn",
    "q1_explode",
    "q1_bump",
    "q1_weapon_charge",
    /*  30 */ "footstep_tile_01",
    "footstep_grass_01",
    "footstep_dirt_01",
    "footstep_gravel_01",
    "footstep_sand_01",
    "footstep_wood_01",
    "footstep_metal_01",
    "footstep_wet",
    "footstep_hardgrass",
    "footstep_web",
    /*  40 */ "footstep_water_01",
    "footstep_crystal",
    "footstep_rug",
    "footstep_cave",
    "footstep_hardwood",
    "",
    "",
    "",
    "",
    "",
    /*  50 */ "f_Q",
    "f_T",
    "f_Z",
    "f_B",
    "f_C",
    "f_D",
    "f_E",
    "f_G",
    "m_Q",
    "m_T",
    /*  60 */ "m_Z",
    "m_B",
    "m_C",
    "m_D",
    "m_E",
    "m_G",
    "m_K",
    "m_H",
    "m_I",
    "m_J",
    /*  70 */ "r_A",
    "r_B",
    "r_C",
    "r_D",
    "",
    "",
    "",
    "",
    "",
    "",
    /*  80 */ "zozezozoz_c",
    "zozezozoz_e",
    "zozezozoz_b",
    "zozezozoz_f",
    "zozezozoz_a",
    "",
    "",
    "shot_crit",
    "",
    "static_text",
    /*  90 */ "static_shocked",
    "recover_click",
    "q1_key_hit",
    "vizu_hover_loop",
    "vizu_rocket",
    "temp_artifact_sfx",
    "text_confirm",
    "text_speedup",
    "text_choice_move",
    "text_choice_confirm",
    /* 100 */ "q1_vizu_hit",
    "q1_death_smoke",
    "q1_javelin_hit",
    "q1_javelin_throw",
    "q1_javelin_explode",
    "q1_javelin_spark",
    "q1_javelin_detonate",
    "vizu_roll",
    "vizu_hard_landing",
    "q1_bomb_get",
    /* 110 */ "q1_ladder_step",
    "q1_vizu_headbutt_shout",
    "q1_vizu_headbutt_impact",
    "q1_varidi_gun",
    "q1_kobold_explosion",
    "q1_tool_fail",
    "q1_varidi_gun2",
    "q1_kobold_bullet_impact",
    "metal_box_1",
    "metal_box_2",
    /* 120 */ "q1_menu_enter",
    "q1_menu_exit",
    "q1_menu_confirm",
    "q1_menu_back",
    "q1_menu_cursor",
    "q1_menu_swap",
    "badge_earned",
    "charged_spear_throw",
    "wheel_equip",
    "q1_item_discard",
    /* 130 */ "vizu_gulp",
    "vizu_chomp",
    "vizu_swallow",
    "small_item_get",
    "small_item_get_fail",
    "coin_get",
    "coin_clink_01",
    "coin_continue",
    "coin_drop",
    "q1_body_thud",
    /* 140 */ "q1_water_wade",
    "q1_splash_in1",
    "q1_splash_in2",
    "q1_splash_out",
    "q1_splash_multi",
    "moonstone_get",
    "metal_hit_01",
    "metal_hit_02",
    "metal_hit_hollow",
    "metal_hit_hard",
    /* 150 */ "secret_discovered",
    "loot_bounce",
    "loot_spawn",
    "rock_hit",
    "rock_hit_small",
    "wind_push",
    "q1_bomb_fizz",
    "item_stolen",
    "q1_lamp_crank",
    "q1_lamp_switch",
    /* 160 */ "heal_low",
    "heal_mid",
    "heal_high",
    "status_down",
    "q1_bombable_rock",
    "q1_vizu_charge_atk_shout",
    "q1_vizu_leap_shout",
    "vizu_drowning",
    "q1_vizu_head_hurt",
    "q1_vizu_death",
    /* 170 */ "dirt_impact",
    "bombed_rocks",
    "q1_tool_get_out",
    "q1_tool_put_away",
    "vizu_skid",
    "q1_small_pot_break",
    "q1_big_pot_break",
    "q1_big_pot_hit",
    "q1_vizu_atk_air_01_prep",
    "start_sprint",
    /* 180 */ "q1_vizu_hurt1",
    "q1_vizu_hurt2",
    "q1_vizu_hurt3",
    "vizu_crawl",
    "swim_dash",
    "max_health_upgrade",
    "big_item_get",
    "max_stamina_upgrade",
    "new_tool_get",
    "vizu_fallen",
    /* 190 */ "save_game",
    "wood_impact",
    "vizu_slipping",
    "not_enough",
    "metal_wall_hit",
    "bowknight_reload",
    "vizu_bow_shot",
    "q1_dart_hit",
    "map_battle_start",
    "q1_alert",
    /* 200 */ "vizu_harpy_whirl",
    "scraping_plate",
    "cooking_sizzle",
    "q1_tick",
    "q1_tock",
    "cook_positive_sign",
    "cook_negative_sign",
    "cooking_finished",
    "poof_fail",
    "poof_success",
    /* 210 */ "good_job",
    "shaker",
    "mediocre_job",
    "bomb_clock",
    "campfire",
    "fish_rod_cast",
    "fish_rod_charge",
    "q1_tripwire_snap",
    "fishrod_reel",
    "fish_bite",
    /* 220 */ "lure_collision",
    "fish_defeated",
    "fish_break_alert",
    "stamina_heal",
    "menu_divide",
    "save_point_step",
    "kobold_shotty",
    "quick_pickup",
    "kobold_throw",
    "vizu_push",
    /* 230 */ "flute_c1",
    "flute_e1",
    "flute_bb1",
    "flute_f1",
    "flute_a1",
    "melody_ouroboros",
    "melody_panselo",
    "melody_geo",
    "melody_battle",
    "melody_royal",
    /* 240 */ "melody_phoenix",
    "shield_block",
    "song_secret",
    "limit_charge",
    "barts_message",
    "vizu_pull",
    "vizu_grab",
    "crystal_hit",
    "equip_armor",
    "equip_bat",
};

namespace {
// The member lists. Packs for one foe family, or one kind of world object, share a list.
constexpr std::string_view kAnuriEnvironment[] = {"bone_crack", "bone_break"};
// Both names also stand in kPFallingplatform, and q1_duri_crack is in kPDuriFruit and kPTumbleweed
// as well. Nothing ties these copies together, so renaming an effect takes an edit in each list.
constexpr std::string_view kDuriForest[] = {"q1_duri_crack", "q1_branch_crack"};
// The compiler takes the array's size from the braces, so a further name needs no count changed in
// this file.
constexpr std::string_view kKeeperEnvironment[] = {"pipe_keeper_elevator_open", "pipe_keeper_elevator_close",
                                                   "pipe_keeper_elevator_move", "pipe_pneumo_tube_movement",
                                                   "pipe_pneumo_tube_launch"};
// Repeats both names of kAnuriEnvironment after bomb_ipeas_rxn. It is a separate array, so an edit
// to that list does not reach the kindling pack.
constexpr std::string_view kKindling[] = {"bomb_ipeas_rxn", "bone_crack", "bone_break"};
// The suffixes run a, bb, c, e, f, but the flute names in kCommonSfxNames run c1, e1, bb1, f1, a1.
// An offset into one order does not fit the other: music_box_c is third here, while flute_c1 is
// the first of its five, at slot 230.
constexpr std::string_view kMusicBox[] = {"music_box_a", "music_box_bb", "music_box_c", "music_box_e",
                                          "music_box_f"};
// The q1_ prefix does not bind a name to the q1_ packs: q1_foe_takeoff and q1_foe_land are here
// and in kQ1Aviad too.
constexpr std::string_view kPBird[] = {"crow_flap", "bird_chirp", "q1_foe_takeoff", "q1_foe_land",
                                       "bird_peck"};
constexpr std::string_view kPCamel[] = {"camel_grunt", "q1_foe_step"};
// Used by two rows, p_duri_fruit and p_fruit, so a name added here reaches both packs.
constexpr std::string_view kPDuriFruit[] = {"q1_duri_smash", "q1_duri_crack", "q1_duri_impact"};
// Serves p_fallingplatform, p_liftdoor and p_solidwall. An effect meant for just one of them would
// need a list of its own, since a row takes a single list.
constexpr std::string_view kPFallingplatform[] = {"q1_duri_crack", "q1_bridge_break", "q1_branch_crack"};
// A single name is still kept in an array, so its row in kSoundPacks has the same form as the rows
// with longer lists.
constexpr std::string_view kPFlag[] = {"flag_touch"};
constexpr std::string_view kPHitswitch[] = {"time_switch_crank"};
// Shared by p_lizard and p_scorp, which is how p_lizard comes to carry scorp_death. Taking that
// name out would take it from both packs.
constexpr std::string_view kPLizard[] = {"q1_burrowing", "scorp_death"};
constexpr std::string_view kPMouse[] = {"mouse_squeak", "mouse_scurry", "mouse_hide"};
constexpr std::string_view kPOpeningMenu[] = {"intro_menu_advance", "intro_menu_back", "intro_menu_start"};
// Belongs to p_perro alone. The p_dog row is separate, has an empty list and gets none of these
// names.
constexpr std::string_view kPPerro[] = {"perro_bark", "perro_whine", "perro_pant", "perro_dig",
                                        "perro_happy"};
// Not every puki name is here: q1_puki_bounce is in kQ1Matriarch.
constexpr std::string_view kPPuki[] = {"puki_hop",   "puki_squeal",  "puki_eat",
                                       "puki_sleep", "puki_startle", "q1_foe_land"};
constexpr std::string_view kPRecycler[] = {"recycler_display", "recycler_processing", "q1_door_locked_scifi"};
constexpr std::string_view kPSpawner[] = {"computer_denied", "frontloader_printer_spawn",
                                          "spawner_back_open"};
// A pack does not own its names exclusively. q1_kobold_shoot is in this list and in kQ1Kobold, so
// the two packs overlap by one effect.
constexpr std::string_view kPTrapshooter[] = {"q1_rock_break", "q1_blow_dart", "q1_trap_arrow_reload",
                                              "q1_kobold_shoot"};
// Both p_triplaser and p_triplaserblock point here, so the two packs cannot differ in their
// effects while they share the array.
constexpr std::string_view kPTriplaser[] = {"q1_laser_alarm_fireonce", "q1_laser_alarm_loop",
                                            "q1_laser_alarm_touched"};
constexpr std::string_view kPTumbleweed[] = {"q1_duri_crack", "tumbleweed_hit"};
// weight_switch_pressed is also the start of weight_switch_pressed_forever, so whole names have to
// be compared; a match on the beginning would confuse the two. wrecker_grenade_off is repeated in
// kQ1Wrecker.
constexpr std::string_view kPWeightswitch[] = {"weight_switch_pressed",         "weight_switch_unpressed",
                                               "weight_switch_pressed_forever", "battery_powered_up",
                                               "wrecker_grenade_off",           "peace_robo_transform"};
// Five of the eight are general q1_foe names, which recur across the foe lists. They are typed out
// in each list, so a new spelling has to be carried through all of them.
constexpr std::string_view kQ1Aviad[] = {"q1_foe_flap",   "aviad_screech", "aviad_dive",     "q1_foe_hurt",
                                         "q1_foe_defeat", "aviad_peck",    "q1_foe_takeoff", "q1_foe_land"};
// q1_beep is also in kQ1EasyTurret, so it has to stay available when just one of the two lists
// drops it.
constexpr std::string_view kQ1BeamDrone[] = {"beam_drone_loop", "beam_drone_charge", "beam_drone_fire",
                                             "q1_foe_hurt",     "q1_foe_defeat",     "q1_foe_alert",
                                             "q1_beep"};
constexpr std::string_view kQ1Bee[] = {"bee_buzz", "bee_sting"};
// One list for q1_bit_bot, q1_paddle_bot and q1_saw_bot. Each of the three packs carries all ten
// names, so the saw_ and paddle_ effects come with q1_bit_bot as well.
constexpr std::string_view kQ1BitBot[] = {
    "bit_bot_rail",    "bit_bot_beep",     "q1_foe_hurt",    "q1_foe_defeat",  "saw_blade",
    "saw_bot_spin_up", "paddle_bot_swing", "paddle_bot_hit", "bit_bot_bullet", "q1_foe_alert"};
// Unlike kCommonSfxNames, the lists have no index marks, and nothing in this file reads a member
// by its position.
constexpr std::string_view kQ1Boar[] = {
    "boar_charge_hoof", "boar_snort",        "boar_squeal",     "q1_foe_hurt",
    "q1_foe_defeat",    "boar_charge_start", "boar_skid",       "boar_wall_hit",
    "boar_stun",        "q1_foe_step",       "boar_grunt",      "boar_sniff",
    "boar_eat",         "boar_wake",         "boar_tusk_swing", "q1_foe_land"};
// The q1_foe names for laser, shield, servo, power, missile and core are written out beside the
// borg_ ones. No base list is merged in by this table, so a name left out here is missing from the
// pack's list.
constexpr std::string_view kQ1Borg[] = {
    "borg_step",          "borg_fall",         "q1_foe_land",         "q1_foe_hurt",
    "q1_foe_defeat",      "borg_punch",        "borg_punch_windup",   "borg_grab",
    "borg_throw",         "borg_roar",         "q1_foe_laser_charge", "q1_foe_laser_fire",
    "borg_laser_loop",    "q1_foe_shield_up",  "q1_foe_shield_down",  "q1_foe_shield_hit",
    "q1_foe_servo",       "q1_foe_servo_long", "q1_foe_power_up",     "q1_foe_power_down",
    "q1_foe_alert",       "borg_stomp",        "heavy_stomp",         "q1_foe_missile_launch",
    "q1_foe_missile_hit", "q1_foe_core_open",  "q1_foe_core_close",   "borg_explode"};
// Has q1_boss_defeat where kQ1Drake has q1_foe_defeat, so the two drake packs differ in the defeat
// effect they name.
constexpr std::string_view kQ1BossDrake[] = {
    "q1_boss_drake_roll",  "drake_roar",        "drake_flap",       "drake_fire_breath", "drake_fire_ball",
    "drake_bite",          "drake_tail_swipe",  "q1_foe_land",      "q1_foe_takeoff",    "drake_hurt",
    "q1_foe_step",         "drake_roll_stop",   "drake_inhale",     "q1_boss_inhale",    "q1_boss_defeat",
    "health_bar_entrance", "health_bar_refill", "drake_wall_crash", "drake_growl",       "drake_dive",
    "drake_stun"};
// The rows q1_boss_kobold and q1_boss_kobold2 both use this list, so a change made for one of them
// changes the other.
constexpr std::string_view kQ1BossKobold[] = {
    "q1_kobold_boss_sword_hit", "kobold_boss_laugh",  "q1_foe_jump",  "q1_foe_land",
    "kobold_boss_slash",        "kobold_boss_dash",   "q1_foe_hurt",  "kobold_boss_gun",
    "kobold_boss_reload",       "kobold_boss_taunt",  "raise_weapon", "weapon_clang",
    "q1_boss_defeat",           "health_bar_entrance"};
// A prefix does not tell which pack carries a name: q1_kobold_boss_unsheathe is here and not in
// kQ1BossKobold, and q1_boss_drake_crash is here and not in kQ1BossDrake.
constexpr std::string_view kQ1BossQueen[] = {
    "queen_foot_stab",     "q1_kobold_boss_unsheathe", "crawler_snap",       "q1_zombot_spit",
    "bug_queen_transform", "bug_queen_dizzy",          "bug_queen_squeal1",  "bug_queen_squeal2",
    "bug_queen_roar",      "q1_boss_drake_crash",      "q1_boss_drake_roll", "bug_queen_rampage"};
// Ends with both health_bar names, whereas kQ1BossKobold has health_bar_entrance alone and
// kQ1BossQueen has neither. Each boss list must name the ones it needs.
constexpr std::string_view kQ1BossToad[] = {
    "boss_toad_croak",      "q1_foe_jump",       "q1_foe_land",       "boss_toad_tongue",
    "boss_toad_tongue_hit", "boss_toad_swallow", "boss_toad_spit",    "boss_toad_belly_bounce",
    "q1_foe_hurt",          "boss_toad_rage",    "boss_toad_inflate", "boss_toad_deflate",
    "boss_toad_splash",     "q1_boss_stomp",     "q1_boss_inhale",    "q1_boss_defeat",
    "health_bar_entrance",  "health_bar_refill"};
// bowknight_reload is not in this list but at slot 195 of kCommonSfxNames, so the bowknight_ names
// are split between the two tables.
constexpr std::string_view kQ1Bowknight[] = {"bowknight_shot",  "bowknight_hurt", "bowknight_defeat",
                                             "bowknight_shove", "bowknight_aim",  "q1_foe_step"};
constexpr std::string_view kQ1CaveBat[] = {"q1_foe_flap", "cave_bat_screech"};
constexpr std::string_view kQ1Crawlie[] = {
    "q1_foe_step",  "crawlie_hiss", "q1_foe_hurt",    "q1_foe_defeat", "q1_foe_jump",          "q1_foe_land",
    "crawlie_bite", "crawlie_curl", "crawlie_uncurl", "crawlie_roll",  "q1_cacti_bomb_inflate"};
// Every name except q1_foe_defeat is repeated in kQ1BossDrake. The arrays are independent, so an
// addition to the larger one does not come through here.
constexpr std::string_view kQ1Drake[] = {"drake_flap", "drake_fire_ball", "drake_bite",
                                         "drake_hurt", "drake_growl",     "q1_foe_defeat"};
// The first six names match those of kQ1Turret in the same order. After that the lists part:
// q1_beep here, q1_foe_laser_charge and turret_laser_fire there. A change to the common six has to
// be made in both.
constexpr std::string_view kQ1EasyTurret[] = {"turret_rotate", "turret_fire",  "turret_reload", "turret_hurt",
                                              "turret_defeat", "turret_alert", "q1_beep"};
// fire_fish_burst has an underscore that the firefish_ names lack. These are exact strings, so a
// search for firefish_ finds six of the ten names and passes this one by.
constexpr std::string_view kQ1Firefish[] = {
    "firefish_swim", "q1_foe_jump",     "firefish_splash", "firefish_fire_spit", "q1_foe_hurt",
    "q1_foe_defeat", "firefish_sizzle", "firefish_flop",   "firefish_bubble",    "fire_fish_burst"};
// shrapnel_bomb lacks the flying_mine_ prefix, so filtering the list by prefix would lose it.
constexpr std::string_view kQ1FlyingMine[] = {"flying_mine_hum", "flying_mine_beep", "flying_mine_arm",
                                              "shrapnel_bomb"};
constexpr std::string_view kQ1FlyingScrapper[] = {"flying_scrapper_spin", "flying_scrapper_grind",
                                                  "q1_foe_hurt", "q1_foe_defeat", "flysentry_fly"};
// None of the three names begins like the pack's own; bowknight_aim is shared with kQ1Bowknight.
constexpr std::string_view kQ1VizuShadow[] = {"bowknight_aim", "shadow_pop", "lightning2"};
// The longest member list, with 37 names. It shares the shield, missile, core, servo and power
// names with kQ1Phalanx and largely with kQ1Borg; q1_foe_core_hit and q1_foe_phase_change are in
// this list and kQ1Phalanx but not in kQ1Borg.
constexpr std::string_view kQ1GreatMother[] = {
    "mother_blade",       "mother_missile",     "mother_roar",         "q1_foe_step",
    "mother_stomp",       "q1_foe_hurt",        "q1_foe_defeat",       "q1_foe_laser_charge",
    "q1_foe_laser_fire",  "mother_laser_loop",  "mother_arm_swing",    "mother_arm_slam",
    "q1_foe_core_open",   "q1_foe_core_close",  "q1_foe_core_hit",     "mother_summon",
    "q1_foe_shield_up",   "q1_foe_shield_down", "q1_foe_shield_hit",   "q1_foe_missile_launch",
    "q1_foe_missile_hit", "mother_blade_spin",  "mother_blade_hit",    "mother_eye_open",
    "mother_eye_close",   "q1_foe_power_up",    "q1_foe_power_down",   "q1_foe_phase_change",
    "q1_gut_explosion",   "mother_alarm",       "q1_foe_servo",        "q1_foe_servo_long",
    "mother_collapse",    "q1_boss_defeat",     "health_bar_entrance", "health_bar_refill",
    "heavy_stomp"};
// harpy_whirl is a different string from vizu_harpy_whirl at common slot 200. A search inside
// names, rather than for whole names, would take one for the other.
constexpr std::string_view kQ1Harpy[] = {
    "harpy_flap",     "harpy_screech",      "harpy_dive",        "harpy_claw",  "q1_foe_hurt",
    "q1_foe_defeat",  "harpy_feather_shot", "harpy_feather_hit", "harpy_whirl", "q1_foe_land",
    "q1_foe_takeoff", "harpy_laugh",        "harpy_grab",        "harpy_drop",  "harpy_wind_gust",
    "harpy_call",     "harpy_glide"};
// Has no name in common with kQ1Toad, so this pack cannot stand in for q1_toad: toad_croak is not
// part of it.
constexpr std::string_view kQ1InvisiToad[] = {"invisi_toad_croak", "invisi_toad_fade_in",
                                              "invisi_toad_fade_out", "invisi_toad_tongue", "q1_foe_hurt"};
constexpr std::string_view kQ1Jelly[] = {"jelly_pulse", "jelly_zap", "jelly_pop"};
// More kobold names lie in kCommonSfxNames, such as q1_kobold_explosion at slot 114 and
// kobold_shotty at 226, so this list is not the full set of them.
constexpr std::string_view kQ1Kobold[] = {"kobold_laugh",         "q1_foe_hurt",       "q1_foe_defeat",
                                          "q1_foe_step",          "q1_foe_jump",       "q1_foe_land",
                                          "kobold_slash",         "kobold_gun_reload", "q1_foe_alert",
                                          "kobold_grenade_armed", "q1_kobold_shoot",   "q1_cartoon_drop"};
// Has only q1_foe_hurt and q1_foe_defeat in common with kQ1Kobold; the other kobold effects do not
// come with this pack.
constexpr std::string_view kQ1KoboldShip[] = {
    "q1_kobold_ship_idle",     "kobold_ship_engine",    "kobold_ship_cannon",
    "kobold_ship_cannon_hit",  "kobold_ship_bomb_drop", "q1_foe_hurt",
    "q1_foe_defeat",           "kobold_ship_alarm",     "kobold_ship_hatch_open",
    "kobold_ship_hatch_close", "kobold_ship_crash",     "kobold_ship_propeller"};
constexpr std::string_view kQ1Krill[] = {"krill_swim", "krill_snap"};
// Serves q1_maneater and q1_tentacle. The tentacle_ names begin at the eleventh entry,
// tentacle_slap, but there is no split: both packs carry all sixteen names.
constexpr std::string_view kQ1Maneater[] = {
    "maneater_chomp",  "maneater_lunge",  "maneater_retract",  "q1_foe_hurt",
    "q1_foe_defeat",   "maneater_spit",   "maneater_spit_hit", "maneater_rustle",
    "maneater_emerge", "maneater_burrow", "tentacle_slap",     "tentacle_swing",
    "rope_constrict",  "tentacle_rise",   "tentacle_sink",     "tentacle_hurt"};
// The general q1_foe_hurt and q1_foe_defeat are absent; matri_hurt and matri_defeat take their
// place. kQ1Bowknight, kQ1Ninja and kQ1Viking also have a pair of their own, so code cannot count
// on the general pair in every foe pack.
constexpr std::string_view kQ1Matriarch[] = {
    "q1_bridge_break", "matri_laugh", "q1_puki_bounce", "matri_pogo", "matri_slide",
    "matri_kick",      "matri_throw", "ninja_throw",    "matri_hurt", "matri_defeat"};
constexpr std::string_view kQ1MechCrawler[] = {"q1_foe_step", "mech_crawler_drill", "q1_foe_hurt",
                                               "q1_foe_defeat", "q1_foe_servo"};
constexpr std::string_view kQ1Megalith[] = {"megalith_hum", "megalith_rise", "megalith_slam",
                                            "megalith_crack", "megalith_prefire"};
// Has q1_foe_hurt without q1_foe_defeat, so the two general names do not always come together.
constexpr std::string_view kQ1Nest[] = {"nest_rustle", "nest_hatch", "nest_crack",
                                        "q1_foe_hurt", "nest_break", "nest_spawn"};
// ninja_throw is the one name this list shares with kQ1Matriarch; dropping it here leaves it in
// that pack.
constexpr std::string_view kQ1Ninja[] = {"ninja_slash",  "ninja_throw",  "ninja_unsheathe", "ninja_hurt",
                                         "ninja_defeat", "ninja_vanish", "q1_star_hit"};
// Carries q1_boss_defeat and both health_bar names although the pack is called q1_phalanx. The
// word boss in a pack's name is thus no guide to whether it lists the boss effects.
constexpr std::string_view kQ1Phalanx[] = {
    "phalanx_beam_mill_loop", "q1_foe_step",         "phalanx_stomp",      "q1_foe_hurt",
    "q1_foe_defeat",          "q1_foe_shield_up",    "q1_foe_shield_down", "q1_foe_shield_hit",
    "phalanx_spear_thrust",   "phalanx_spear_throw", "phalanx_spear_hit",  "phalanx_beam_charge",
    "phalanx_beam_fire",      "phalanx_formation",   "phalanx_feather",    "phalanx_roar",
    "q1_foe_core_open",       "q1_foe_core_close",   "q1_foe_core_hit",    "phalanx_summon",
    "q1_foe_missile_launch",  "q1_foe_missile_hit",  "q1_foe_power_up",    "q1_foe_power_down",
    "q1_foe_phase_change",    "q1_foe_servo",        "q1_foe_servo_long",  "phalanx_collapse",
    "phalanx_alarm",          "q1_foe_jump",         "q1_foe_land",        "q1_boss_defeat",
    "health_bar_entrance",    "health_bar_refill"};
// Used by q1_poison_ooze alone. The q1_poison_slime and q1_poison_slimeboss rows point to kQ1Slime
// and kQ1Slimeboss, so q1_poison_creep is not in them.
constexpr std::string_view kQ1PoisonOoze[] = {"q1_poison_creep"};
constexpr std::string_view kQ1RolloMine[] = {"rollo_mine_roll",   "rollo_mine_beep",  "rollo_mine_arm",
                                             "rollo_mine_bounce", "bomb_bug_explode", "rollo_mine_stop"};
// Serves q1_slime and q1_poison_slime. The q1_anuri_slime row does not use it, despite its name,
// but points to kQ1Slimeboss.
constexpr std::string_view kQ1Slime[] = {"slime_hop", "q1_foe_land", "q1_foe_hurt", "q1_foe_defeat",
                                         "q1_slime_pop"};
// The most widely shared list: q1_anuri_slime, q1_poison_slimeboss, q1_slimeboss and
// q1_subterra_slimeboss all point here, so one edit changes four packs.
constexpr std::string_view kQ1Slimeboss[] = {
    "slime_boss_grunt1", "slime_boss_grunt2", "slime_boss_rise",  "slime_boss_prepare_atk",
    "slime_boss_shoot",  "slime_boss_shrink", "slime_boss_death", "slime_boss_spike",
    "slime_boss_whip",   "slime_boss_move",   "q1_slime_attack",  "q1_zombot_spit"};
// q1_zombot_shutoff is also in kQ1ZombotBroken, so the effect is not particular to the zombot
// packs.
constexpr std::string_view kQ1Slug[] = {"q1_slug", "q1_zombot_shutoff", "q1_metal_sweetener"};
// weapon_clang is repeated in kQ1BossKobold, where it stands among that boss's own names.
constexpr std::string_view kQ1Spearknight[] = {
    "spearknight_step", "spearknight_thrust", "spearknight_throw",  "q1_foe_hurt",
    "q1_foe_defeat",    "spearknight_block",  "spearknight_charge", "q1_foe_alert",
    "q1_foe_jump",      "q1_foe_land",        "weapon_clang"};
constexpr std::string_view kQ1Spider[] = {"q1_foe_step", "spider_hiss", "spider_death"};
constexpr std::string_view kQ1Stealerbird[] = {"q1_foe_flap",       "stealerbird_caw", "stealerbird_grab",
                                               "stealerbird_laugh", "q1_foe_hurt",     "q1_foe_defeat",
                                               "stealerbird_drop"};
// Pairs the general q1_foe_laser_charge with its own comp_laser_fire, as kQ1Turret does with
// turret_laser_fire. In kQ1Borg and kQ1GreatMother both halves are q1_foe names, so the second
// cannot be derived from the first.
constexpr std::string_view kQ1SuperComp[] = {
    "comp_denial_loop",   "comp_fan",          "computer_access", "comp_boot",
    "comp_shutdown",      "comp_beep",         "comp_error",      "q1_foe_laser_charge",
    "comp_laser_fire",    "q1_foe_hurt",       "q1_foe_defeat",   "comp_glitch",
    "comp_voice",         "comp_screen_on",    "comp_screen_off", "q1_foe_shield_up",
    "q1_foe_shield_down", "comp_drone_launch", "comp_alarm",      "q1_foe_phase_change",
    "comp_explode",       "comp_spark",        "q1_foe_power_up", "q1_foe_power_down",
    "q1_boss_defeat"};
constexpr std::string_view kQ1Target[] = {"target_hit", "target_hit_bells", "target_jingle", "error_buzzer"};
// Shared by q1_toad and q1_rock_toad; q1_boss_toad and q1_invisi_toad have lists of their own.
constexpr std::string_view kQ1Toad[] = {"toad_croak", "q1_foe_jump"};
// heavy_stomp is also in kQ1Borg, kQ1GreatMother and kQ1Wrecker, so a rename has to reach four
// lists.
constexpr std::string_view kQ1Troll[] = {
    "troll_step",    "troll_roar",  "troll_club_swing", "troll_club_slam", "q1_foe_hurt",
    "q1_foe_defeat", "troll_grunt", "troll_throw",      "q1_fall_rock",    "troll_charge",
    "troll_stun",    "troll_sniff", "troll_laugh",      "troll_eat",       "heavy_stomp"};
constexpr std::string_view kQ1Turret[] = {"turret_rotate",       "turret_fire",      "turret_reload",
                                          "turret_hurt",         "turret_defeat",    "turret_alert",
                                          "q1_foe_laser_charge", "turret_laser_fire"};
constexpr std::string_view kQ1Viking[] = {"viking_charge_step", "viking_defeat", "viking_hurt",
                                          "viking_run_slash",   "viking_slash",  "viking_shout",
                                          "q1_foe_step",        "viking_block"};
constexpr std::string_view kQ1Wendigo[] = {
    "wendigo_step",  "wendigo_howl",       "wendigo_claw",    "wendigo_lunge", "q1_foe_hurt",
    "q1_foe_defeat", "wendigo_ice_breath", "wendigo_ice_hit", "q1_foe_jump",   "q1_foe_land",
    "wendigo_growl", "wendigo_sniff",      "wendigo_vanish",  "wendigo_appear"};
// Has q1_boss_defeat without either health_bar name, as kQ1SuperComp does, so these effects do not
// come as a fixed set.
constexpr std::string_view kQ1Wrecker[] = {"wrecker_walk",
                                           "wrecker_grenade_ping",
                                           "wrecker_grenade_off",
                                           "wrecker_grenade_throw",
                                           "wrecker_grenade_explode",
                                           "q1_foe_hurt",
                                           "q1_foe_defeat",
                                           "wrecker_punch",
                                           "wrecker_punch_windup",
                                           "wrecker_drill",
                                           "wrecker_drill_loop",
                                           "q1_foe_servo",
                                           "q1_foe_servo_long",
                                           "q1_foe_jump",
                                           "q1_foe_land",
                                           "wrecker_alarm",
                                           "q1_foe_power_up",
                                           "q1_foe_power_down",
                                           "wrecker_saw",
                                           "wrecker_grenade_bounce",
                                           "wrecker_bomb_alarm",
                                           "wrecker_emp_burst",
                                           "heavy_stomp",
                                           "q1_boss_defeat"};
// Serves the broken, red and white zombot rows. q1_zombot_spit is not among the names; it is in
// kQ1BossQueen and kQ1Slimeboss.
constexpr std::string_view kQ1ZombotBroken[] = {
    "q1_foe_step",  "zombot_groan",  "q1_foe_hurt",       "q1_foe_defeat", "zombot_grab",
    "zombot_spark", "zombot_reboot", "q1_zombot_shutoff", "q1_foe_servo",  "q1_foe_alert"};
constexpr std::string_view kScienceEnvironment[] = {"science_door_open"};
// Has the suffixes of kMusicBox in the same order, so an offset fits both: offset 3 is whistling_e
// here and music_box_e there.
constexpr std::string_view kWhistling[] = {"whistling_a", "whistling_bb", "whistling_c", "whistling_e",
                                           "whistling_f"};
}  // namespace

// Each row ties a pack name to one member list. Rows such as fish, p_cat and tester have an empty
// list, so the pack exists but names no effects. The rows are not sorted: q1_vizu_shadow stands
// between q1_flying_scrapper and q1_great_mother, so a binary search by name would not work. More
// rows than kSoundPackCount do not compile; fewer do, and leave empty packs at the end, so the
// constant has to follow the rows. The outer braces belong to std::array and the inner ones to the
// array it wraps.
const std::array<SoundPack, kSoundPackCount> kSoundPacks = {{
    {"anuri_environment", kAnuriEnvironment},
    {"duri_forest", kDuriForest},
    {"fish", {}},
    {"keeper_environment", kKeeperEnvironment},
    {"kindling", kKindling},
    {"music_box", kMusicBox},
    {"p_bird", kPBird},
    {"p_camel", kPCamel},
    {"p_cat", {}},
    {"p_conveyor", {}},
    {"p_dog", {}},
    {"p_duri_fruit", kPDuriFruit},
    {"p_end_credits", {}},
    {"p_fallingplatform", kPFallingplatform},
    {"p_flag", kPFlag},
    {"p_fruit", kPDuriFruit},
    {"p_hitswitch", kPHitswitch},
    {"p_liftdoor", kPFallingplatform},
    {"p_lizard", kPLizard},
    {"p_mouse", kPMouse},
    {"p_opening_menu", kPOpeningMenu},
    {"p_perro", kPPerro},
    {"p_puki", kPPuki},
    {"p_recycler", kPRecycler},
    {"p_scorp", kPLizard},
    {"p_solidwall", kPFallingplatform},
    {"p_spawner", kPSpawner},
    {"p_trapshooter", kPTrapshooter},
    {"p_triplaser", kPTriplaser},
    {"p_triplaserblock", kPTriplaser},
    {"p_tripwire", {}},
    {"p_tumbleweed", kPTumbleweed},
    {"p_weightswitch", kPWeightswitch},
    {"q1_anuri_slime", kQ1Slimeboss},
    {"q1_aviad", kQ1Aviad},
    {"q1_beam_drone", kQ1BeamDrone},
    {"q1_bee", kQ1Bee},
    {"q1_bit_bot", kQ1BitBot},
    {"q1_boar", kQ1Boar},
    {"q1_borg", kQ1Borg},
    {"q1_boss_drake", kQ1BossDrake},
    {"q1_boss_kobold", kQ1BossKobold},
    {"q1_boss_kobold2", kQ1BossKobold},
    {"q1_boss_queen", kQ1BossQueen},
    {"q1_boss_toad", kQ1BossToad},
    {"q1_bowknight", kQ1Bowknight},
    {"q1_cave_bat", kQ1CaveBat},
    {"q1_crawlie", kQ1Crawlie},
    {"q1_drake", kQ1Drake},
    {"q1_easy_turret", kQ1EasyTurret},
    {"q1_enemy_cohort", {}},
    {"q1_firefish", kQ1Firefish},
    {"q1_flying_mine", kQ1FlyingMine},
    {"q1_flying_scrapper", kQ1FlyingScrapper},
    {"q1_vizu_shadow", kQ1VizuShadow},
    {"q1_great_mother", kQ1GreatMother},
    {"q1_harpy", kQ1Harpy},
    {"q1_invisi_toad", kQ1InvisiToad},
    {"q1_jelly", kQ1Jelly},
    {"q1_kobold", kQ1Kobold},
    {"q1_kobold_ship", kQ1KoboldShip},
    {"q1_krill", kQ1Krill},
    {"q1_maneater", kQ1Maneater},
    {"q1_matriarch", kQ1Matriarch},
    {"q1_mech_crawler", kQ1MechCrawler},
    {"q1_megalith", kQ1Megalith},
    {"q1_nest", kQ1Nest},
    {"q1_ninja", kQ1Ninja},
    {"q1_paddle_bot", kQ1BitBot},
    {"q1_phalanx", kQ1Phalanx},
    {"q1_poison_ooze", kQ1PoisonOoze},
    {"q1_poison_slime", kQ1Slime},
    {"q1_poison_slimeboss", kQ1Slimeboss},
    {"q1_rock_toad", kQ1Toad},
    {"q1_rollo_mine", kQ1RolloMine},
    {"q1_saw_bot", kQ1BitBot},
    {"q1_shield_drone", {}},
    {"q1_slime", kQ1Slime},
    {"q1_slimeboss", kQ1Slimeboss},
    {"q1_slug", kQ1Slug},
    {"q1_spearknight", kQ1Spearknight},
    {"q1_spider", kQ1Spider},
    {"q1_stealerbird", kQ1Stealerbird},
    {"q1_subterra_slimeboss", kQ1Slimeboss},
    {"q1_super_comp", kQ1SuperComp},
    {"q1_target", kQ1Target},
    {"q1_tentacle", kQ1Maneater},
    {"q1_toad", kQ1Toad},
    {"q1_troll", kQ1Troll},
    {"q1_turret", kQ1Turret},
    {"q1_viking", kQ1Viking},
    {"q1_wendigo", kQ1Wendigo},
    {"q1_wrecker", kQ1Wrecker},
    {"q1_zombot_broken", kQ1ZombotBroken},
    {"q1_zombot_red", kQ1ZombotBroken},
    {"q1_zombot_white", kQ1ZombotBroken},
    {"science_environment", kScienceEnvironment},
    {"tester", {}},
    {"whistling", kWhistling},
}};

// Walks the rows from the top and returns the first whose whole name is equal, with case counting:
// "q1_boss_kobold" does not stop at q1_boss_kobold2, and "Q1_toad" finds nothing.
const SoundPack* FindSoundPack(std::string_view name) {
  auto it = std::find_if(kSoundPacks.begin(), kSoundPacks.end(),
                         [&](const SoundPack& p) { return p.name == name; });
  // An unknown name gives null, so callers have to check before use. A known pack with an empty
  // list, such as p_cat, gives a valid pointer, so null does not mean "no effects". The pointer
  // goes into the constant table and is not the caller's to delete.
  return it == kSoundPacks.end() ? nullptr : &*it;
}

}  // namespace sound_tables
