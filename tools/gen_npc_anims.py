#!/usr/bin/env python3
"""Writes the characters' animation table (town/npc_anim_map.cpp), their clip set (data/Anim/npc.json,
one placeholder clip per state) and the placeholder pictures' sizes of the characters and the
animals (the "npc_anim/", "animal_life/" and "animal_life_small/" rows of data/engine/sprites.json).

Keys are a profile, "_" and an animation name. Numbers are the animator states of the "Npc"
template: the fixed ones are listed in FIXED, the others are handed out in list order, each key
its own state, skipping the fixed numbers. Run from the repository root."""
import json
import pathlib

KEYS = """
invisible_idle
panselo_woman_idle
panselo_woman_walk
panselo_woman_talk
panselo_man_idle
panselo_man_walk
panselo_man_talk
tao_idle
tao_talk
cynthia_idle
cynthia_talk
cynthia_action
soldierf_idle
soldierf_talk
soldierf_walk
soldierf_action
dojo_boy_action
dojo_boy_idle
dojo_girl_action
dojo_girl_idle
grandma_idle
matri_idle
matri_action
matri_stick_idle
balo_idle
balo_talk
balo_action
rala_idle
rala_talk
snake_idle
snake_talk
panselo_teen_boy_idle
panselo_teen_boy_talk
panselo_teen_boy_walk
panselo_teen_girl_idle
panselo_teen_girl_talk
panselo_teen_girl_walk
moon_man_idle
moon_man_talk
moon_man_walk
moon_woman_idle
moon_woman_talk
moon_woman_walk
ferry_man_idle
ferry_man_talk
moon_shopkeep_idle
moon_shopkeep_talk
moon_camper_idle
moon_camper_talk
moon_elder_idle
moon_elder_action
moon_scholar_idle
moon_scholar_talk
cadell_idle
cadell_talk
cadell_action
nana_idle
nana_action
ruby_idle
ruby_talk
ruby_action
atai_girl_idle
atai_girl_talk
atai_girl_walk
soldierm_idle
soldierm_talk
soldierm_walk
ren_idle
ren_talk
atai_boy_idle
atai_boy_talk
atai_boy_walk
atai_teen_girl_idle
atai_teen_girl_talk
atai_teen_girl_walk
atai_teen_boy_idle
atai_teen_boy_talk
atai_teen_boy_walk
servantf_idle
servantf_talk
servantf_walk
stylist_idle
stylist_talk
stylist_action
atai_scholar_idle
atai_scholar_talk
atai_scholar_walk
lisa_idle
lisa_talk
lisa_walk
lisa_action
jogger_talk
jogger_idle
floret_idle
floret_talk
floret_action
gilroy_idle
gilroy_talk
gilroy_action
dancer_idle
dancer_talk
dancer_action
juggler_action
atai_soldierf_idle
atai_soldierf_talk
atai_soldierf_walk
atai_soldierf_action
atai_soldierm_idle
atai_soldierm_talk
atai_soldierm_walk
atai_soldierm_action
archer_idle
archer_talk
atai_woman_idle
atai_woman_talk
atai_woman_walk
atai_man_idle
atai_man_talk
atai_man_walk
atai_grandma_idle
atai_grandma_talk
atai_grandpa_idle
atai_grandpa_talk
atai_barkeep_idle
atai_barkeep_talk
atai_doki_idle
atai_doki_talk
meat_vendor_idle
meat_vendor_talk
veg_vendor_idle
veg_vendor_talk
servantm_idle
servantm_talk
servantm_action
atai_gen_vendor_idle
atai_gen_vendor_talk
atai_sheriff_idle
atai_mercenary_idle
atai_drinker_idle
intercom_idle
marlo_idle
marlo_talk
marlo_walk
marlo_action
robot_idle
robot_talk
robot_walk
orphan_purple_idle
orphan_purple_talk
orphan_blue_idle
orphan_blue_talk
orphan_red_idle
orphan_red_talk
orphan_red_walk
orphan_red_action
alex_idle
alex_talk
alex_walk
amanda_idle
amanda_talk
amanda_walk
ellis_idle
ellis_talk
ellis_walk
ellis_action
seth_idle
seth_talk
seth_walk
seth_action
nairi_idle
nairi_talk
nairi_action
ernest_idle
ernest_talk
ernest_action
lita_idle
lita_talk
lita_walk
ella_idle
ella_talk
ella_walk
ella_action
ella_riding_walk
ella_riding_idle
felix_idle
felix_talk
felix_walk
shelby_idle
shelby_talk
shelby_walk
dog_idle
dog_talk
dog_action
atai_cook_idle
atai_cook_action
crazy_hair_idle
atai_fisher_idle
laundry_lady_idle
atai_gunner_idle
atai_drinkerB_idle
atai_drinkerC_idle
kazu_idle
mika_idle
hachi_idle
hachi_talk
machi_idle
machi_talk
hachiko_idle
hachiko_walk
machigo_idle
bandit_prince_idle
bandit_prince_talk
bandit_prince_action
bandit_prince_sleep_idle
daea_soldierf_idle
daea_soldierf_talk
daea_soldierf_walk
daea_soldierm_idle
daea_soldierm_talk
daea_soldierm_walk
daea_woman_idle
daea_woman_talk
daea_woman_walk
eater_A_idle
eater_B_idle
eater_C_idle
eater_D_idle
eater_E_idle
drinker_idle
studentA_idle
studentB_idle
studentC_idle
studentD_idle
lazer_idle
daea_chef_idle
daea_chef_talk
daea_bartender_idle
blacksmith_idle
blacksmith2_action
birdfeeder_idle
daea_teen_girl_idle
daea_teen_girl_talk
daea_teen_girl_walk
daea_teen_boy_idle
daea_teen_boy_talk
daea_teen_boy_walk
daea_boy_idle
daea_boy_talk
daea_boy_walk
daea_girl_idle
daea_girl_talk
daea_girl_walk
daea_grocer_idle
daea_grocer_talk
daea_jester_idle
daea_librarianm_idle
daea_librarianm_talk
daea_librarianf_idle
daea_librarianf_talk
daea_rich_man_idle
daea_rich_man_talk
daea_rich_woman_idle
daea_rich_woman_talk
daea_rich_woman_walk
pianist_idle
pianist_talk
pianist_action
painter_idle
tailor_talk
tailor_idle
waitress_idle
waitress_talk
waitress_walk
waiter_idle
waiter_talk
waiter_action
grandma_rocker_idle
digger_idle
waterer_idle
adar_idle
kiter_idle
kiter_talk
kiter_action
ruth_idle
ruth_action
green_robot_idle
green_robot_talk
green_robot_walk
grandpa_idle
mia_idle
mia_walk
john_idle
john_talk
jane_idle
jane_talk
rhodosm_idle
rhodosf_idle
orphan_orange_idle
orphan_green_idle
orphan_yellow_idle
delinquent_idle
delinquent2_idle
banditm_action
banditf_action
chancellor_idle
chancellor_talk
lihu_idle
bandit_man_idle
bandit_teen_girl_idle
bandit_woman_idle
bandit_teen_boy_idle
boar_boy_idle
rust_head_idle
rust_head_talk
rust_torso_idle
rust_torso_talk
lifeguard_idle
fortuner_idle
fortuner_action
geo_desk_idle
geo_desk_talk
geo_head_idle
geo_head_talk
geo_head_walk
geo_head_action
billy_idle
billy_talk
billy_walk
billy_action
frogmanni_sad_idle
frogmanni_happy_idle
aella_idle
aella_action
cosette_mayor_idle
robot_digging_idle
robot_raker_idle
robot_sorter_idle
daea_dojo_master_idle
leo_idle
leo_talk
leo_walk
leo_action
max_idle
max_talk
max_walk
chef_season_idle
chef_cut_idle
erik_idle
troll_sit_idle
troll_stand_idle
troll_kid_idle
red_harpy_idle
red_harpy_talk
blue_harpy_idle
blue_harpy_talk
blue_harpy_action
purple_harpy_idle
purple_harpy_talk
purple_harpy_walk
green_harpy_idle
green_harpy_talk
harpy_master_idle
audrey_idle
audrey_walk
stellanite_idle
stellanite_walk
vude_idle
vude_talk
vude_walk
miranda_idle
miranda_walk
fran_idle
fran_talk
fran_walk
fran_action
lan_idle
lan_talk
lan_walk
van_idle
van_talk
van_walk
arch_idle
archer_man_idle
archer_man_talk
receptionist_idle
receptionist_talk
masked_idle
peace_man_idle
peace_man_talk
peace_man_walk
peace_woman_idle
peace_woman_talk
peace_woman_walk
scientist_man_idle
scientist_man_talk
scientist_woman_idle
scientist_woman_talk
moon_dojo_girl_idle
moon_dojo_girl_action
accordion_idle
accordion_action
drum_idle
drum_action
horn_idle
horn_action
maracas_idle
maracas_action
blue_merc_idle
blue_merc_walk
noodle_idle
sleeper_girl_idle
sleeper_boy_idle
stellar_bot_idle
stellar_bot_talk
stellar_bot_walk
daea_man_idle
daea_man_talk
daea_man_walk
panselo_boy_idle
panselo_boy_talk
panselo_boy_walk
panselo_girl_idle
panselo_girl_talk
panselo_girl_walk
last_soldierm_idle
last_soldierf_idle
wallace_idle
sylph_idle
sitting_vendor_idle
sitting_vendor_talk
zovi_walk
zovi_idle
stell_boy_idle
stell_girl_idle
coby_idle
birdy_idle
travelerm_idle
travelerm_talk
travelerm_walk
travelerf_idle
travelerf_talk
travelerf_walk
narf_idle
shelby_riding_idle
planto_action
planto_idle
alco_idle
alco_talk
ancient_bot_idle
ancient_bot_talk
ancient_bot_walk
mermaid_idle
judith_idle
atai_mayor_idle
atai_mayor_talk
lisa2_idle
grandma_tea
grandma_shop
floret_angry
atai_soldierm_sleep
marlo_idea
alex_slingshot
green_robot_clap
green_robot_wake
green_robot_sleep
ren_sleeping
shelby_sleeping
ella_sleeping
amanda_sleeping
lita_sleeping
seth_sleeping
ellis_sleeping
felix_sleeping
ernest_sleeping
lisa_stare
atai_mayor_play
atai_mayor_angry
""".split()

# States fixed by the art: a profile without a picture, the default profile, pictures shared by
# two keys, and a few others.
FIXED = {
    "invisible_idle": -1,
    "panselo_woman_idle": 0, "panselo_woman_walk": 1, "panselo_woman_talk": 2,
    "dojo_boy_idle": 18, "dojo_boy_action": 18, "dojo_girl_idle": 19, "dojo_girl_action": 19,
    "balo_idle": 25, "balo_talk": 25,
    "lisa2_idle": 184, "matri_action": 490, "judith_idle": 492,
}


def numbers():
    taken = set(FIXED.values())
    out, nxt = {}, 0
    for k in KEYS:
        if k in FIXED:
            out[k] = FIXED[k]
            continue
        while nxt in taken:
            nxt += 1
        out[k] = nxt
        taken.add(nxt)
    return out


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    table = numbers()
    assert len(table) == 477 and max(table.values()) == 492
    lines = ["// Generated by tools/gen_npc_anims.py: the characters' animation keys and animator states.",
             '#include "town/npc_logic.h"', "",
             "const std::unordered_map<std::string, int>& NpcLogic::ANIM_MAP() {",
             "  static const std::unordered_map<std::string, int> map{"]
    lines += ['      {"%s", %d},' % (k, table[k]) for k in KEYS]
    lines += ["  };", "  return map;", "}", ""]
    (root / "town/npc_anim_map.cpp").write_text("\n".join(lines))
    # One clip per state; the first key of a shared state names it. -1 has no state (no picture).
    states = {}
    for k in KEYS:
        n = table[k]
        if n >= 0 and str(n) not in states:
            states[str(n)] = {"clip": k, "length": 0.8, "loop": True,
                              "frames": [{"sprite": "npc_anim/" + k, "time": 0.0}]}
    states = dict(sorted(states.items(), key=lambda kv: int(kv[0])))
    body = ",\n".join('    "%s": %s' % (n, json.dumps(s)) for n, s in states.items())
    text = '{\n  "parameter": "anim", "default_state": 0,\n  "states": {\n' + body + "\n  }\n}\n"
    (root / "data/Anim/npc.json").write_text(text)

    write_sprite_sizes(root, [k for k in KEYS if table[k] >= 0])


# Placeholder picture sizes in pixels (16 to a tile): a person stands about two tiles tall, the
# animals are about as big as their bodies.
ANIMAL_SIZES = {
    "animal_life": {"puki": (16, 16), "perro": (12, 15), "camel": (28, 32), "dog": (16, 10), "cat": (20, 8)},
    "animal_life_small": {"bird": (6, 6), "mouse": (8, 8), "scorp": (10, 6), "lizard": (14, 6)},
}


def write_sprite_sizes(root, npc_keys):
    rows = ['    {"name": "npc_anim/%s", "rect": [0, 0, 16, 30]}' % k for k in npc_keys]
    for sheet, animals in ANIMAL_SIZES.items():
        clips = json.loads((root / ("data/Anim/%s.json" % sheet)).read_text())["states"].values()
        for clip in clips:
            w, h = animals[clip["clip"].split("_")[0]]
            for f in clip["frames"]:
                rows.append('    {"name": "%s", "rect": [0, 0, %d, %d]}' % (f["sprite"], w, h))
    path = root / "data/engine/sprites.json"
    lines = path.read_text().split("\n")
    ours = ('"npc_anim/', '"animal_life/', '"animal_life_small/')
    kept = [l for l in lines if not any(('{"name": ' + o) in l for o in ours)]
    end = kept.index("  ]")
    body = [l.rstrip(",") for l in kept[2:end]]
    text = kept[:2] + [l + "," for l in body + rows[:-1]] + [rows[-1]] + kept[end:]
    path.write_text("\n".join(text))


if __name__ == "__main__":
    main()
