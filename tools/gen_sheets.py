#!/usr/bin/env python3
"""Writes the sample spreadsheets of data/Data/ (comma-separated text, one header line).

The sheets are placeholder content that meets what the game's loaders rely on:
  * per language (CHN, ENG): _lines, _items, _badges, _missions, _misc
  * shared: q1_bools, AttackStats, drop_sheet, IPEAS, Intro Credits File, End Credits File,
    lazy_objects (our own: the lazy-object table)

Cells are written as the game's reader takes them: a cell that holds a comma is wrapped in double
quotes; the reader keeps doubled quotes as they are and strips leading and trailing quote runs.

Usage: python3 tools/gen_sheets.py [output folder]   (default: <repo>/data/Data)
"""
import os
import sys

SHARED = "Quillmere 2 - Spread Sheets - "


def cell(v):
    v = "" if v is None else str(v)
    if "," in v and not (v.startswith('"') and v.endswith('"')):
        return '"' + v + '"'
    return v


def write_sheet(folder, name, header, rows, newline="\n"):
    path = os.path.join(folder, name + ".csv")
    # No line end after the last row: the reader turns a trailing line end into one more (empty) row.
    lines = [",".join(header)] + [",".join(cell(r.get(h, "")) for h in header) for r in rows]
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(newline.join(lines))
    return path


# ----------------------------------------------------------------------------- booleans
# Index n sits at sheet row n (data line n - 2). Indexes 2 .. 1039 (at most 1038 names).
def bool_names():
    names = {}

    def put(i, n):
        assert 2 <= i <= 1039, i
        assert i not in names, (i, n, names.get(i))
        names[i] = n

    put(2, "GAME_CLR")
    put(3, "ZERO_RUN_CLR")
    put(4, "VARIDI2_CLR")
    put(10, "SPD_RUN_GET")
    put(11, "DEFEATED_VARIDI")
    put(12, "RE_PHALANX")
    put(13, "PHALANX_2")
    put(14, "PHALANX_3")
    put(15, "CH_3_OVER")
    put(16, "WALL_2_PASSED")
    put(17, "OPT_LIGHTS_DISABLED")
    put(18, "USING_CHEAT_MODS")
    for k in range(1, 41):
        put(40 + k, "STORY_FLAG_%02d" % k)
    # location flags: IN_EDEN .. IN_NOWHERE
    locs = ["IN_EDEN", "IN_PANSELO", "IN_FOREST", "IN_CAVES", "IN_DESERT", "IN_SWAMP", "IN_MOUNTAIN",
            "IN_RUINS", "IN_CITY", "IN_FACTORY", "IN_LAKE", "IN_SKY", "IN_VAULT", "IN_NOWHERE"]
    for k, n in enumerate(locs):
        put(300 + k, n)
    # collectibles the fortune teller knows: hearts (55), stamina gems (33), moonstones (111)
    for k in range(55):
        put(400 + k, "HEART_PANSELO_1" if k == 0 else ("HEART_EX_VAULT" if k == 54 else "HEART_%02d" % (k + 1)))
    for k in range(33):
        put(460 + k, "OXY_FOREST_1" if k == 0 else ("OXY_EX_VAULT" if k == 32 else "OXY_%02d" % (k + 1)))
    for k in range(111):
        put(500 + k, "MOON_FIELD_1" if k == 0 else ("MOON_FINAL" if k == 110 else "MOON_%03d" % (k + 1)))
    # regenerating pickups: REGEN_FIRST .. REGEN_LAST
    for k in range(60):
        put(700 + k, "REGEN_FIRST" if k == 0 else ("REGEN_LAST" if k == 59 else "REGEN_%02d" % (k + 1)))
    # the song boosts the hero's songs give once their flags are set
    for k, n in enumerate(["PANSELO_SONG_HEALS", "BATTLE_SONG_BOOSTS", "PHOENIX_SONG_BOOSTS"]):
        put(620 + k, n)
    # accessibility options, read back by name from fixed positions of the save text
    for i, n in [(988, "ACTIVATED_ACCESS"), (989, "ACCESS_MSG_SKIP"), (990, "ACCESS_SHAKE"),
                 (991, "ACCESS_BUBBLE"), (993, "ACCESS_COOKING"), (994, "ACCESS_ATTACKING"),
                 (995, "ACCESS_EATING"), (996, "ACCESS_IFRAMES"), (997, "ACCESS_ENERGY"),
                 (998, "ACCESS_FISHING"), (999, "ACCESS_DMG_DGE"), (1000, "ACCESS_TYPE_B")]:
        put(i, n)
    # the town demo's nesting perro: set once it has laid its egg
    put(640, "TOWN_PERRO_EGG")
    return names


def gen_bools(folder):
    names = bool_names()
    rows = []
    for i in range(2, 1040):
        n = names.get(i, "")
        rows.append({"ID": n, "NOTE": ("flag %d" % i) if n else ""})
    write_sheet(folder, SHARED + "q1_bools", ["ID", "NOTE"], rows)


# ----------------------------------------------------------------------------- lines
LINE_IDS = ["intro", "SAVE_GAME", "SAVE_GAME_TEXT", "save_pt", "DEATH_SCRIPT", "SLIMES_LOG",
            "SHOW_END_ARTS", "BIRDS_LINES", "VARIDI_THEFT", "steal_success", "good_food", "bad_food",
            "request_food", "do_rolls", "do_quake", "do_lava_breath", "BANDIT_MATRI_DEFEAT",
            "q1_daea_next", "VUDE_SAYINGS_3", "VUDE_SAYINGS_4", "VUDE_SAYINGS_5", "VUDE_BOSS_SAYING",
            "MOON_FINISHED", "HEART_FINISHED", "OXY_FINISHED"]


def gen_lines(folder, lang):
    chn = lang == "CHN"
    rows = []

    def add(code="", name="", line="", id_=""):
        rows.append({"CODE": code, "NAME": name, "LINE": line, "ID": id_})

    # line 2: "intro", a short conversation of three lines chained by relative jumps
    add("GO,*1*", "Vizu", "早上好。" if chn else "Good morning.", "intro")
    add("GO,*1*", "ff0000,Mara", "你醒了！" if chn else "You are awake!", "")
    add("", "Vizu", "我们走吧。" if chn else "Let's go.", "")
    for k in range(3, 10):
        add("", "", ("旁白 %d" if chn else "Narration %d") % k, "")
    # line 12: plain text line without a speaker
    add("", "", "十二号台词。" if chn else "Line twelve, with a comma, in it.", "")
    for k in range(13, 34):
        add("", "Elder" if k % 3 == 0 else "", ("台词 %d" if chn else "Line %d") % k, "")
    # line 34
    add("", "Elder", "三十四号台词。" if chn else "Line thirty-four.", "")
    for id_ in LINE_IDS[1:]:
        if id_ in SAVE_POINT_LINES:
            code, eng_line, chn_line = SAVE_POINT_LINES[id_]
            add(code, "", chn_line if chn else eng_line, id_)
            continue
        # pause menu: the talking item's keys name their blocks at the end of the sheet instead
        add("", "", ("%s 的台词" if chn else "Text of %s") % id_,
            "" if id_ in VUDE_LINES or id_ in ("BIRDS_LINES", "VARIDI_THEFT") else id_)
    names = bool_names()
    for i in sorted(names):
        n = names[i]
        if n.startswith(("MOON", "HEART", "OXY")):
            add("", "fortuner" if not chn else "占卜师", ("去找 %s 吧。" if chn else "Seek %s.") % n, n)
    for code, name, eng_line, chn_line, id_ in DEMO_LINES + ROAD_LINES + TOWN_LINES:
        add(code, name, chn_line if chn else eng_line, id_)
    # the drake's bird: its 27 lines in nine groups of three from "BIRDS_LINES", then its farewell
    for k, (eng_line, chn_line) in enumerate(BIRD_LINES):
        add("", "Vurav", chn_line if chn else eng_line, "BIRDS_LINES" if k == 0 else "")
    add("", "Vurav", "我走了！" if chn else "I'm out of here!", "BIRDS_DEFEAT")
    # the kobold boss: eight theft lines from "VARIDI_THEFT" (taunts, the first and second bad meal,
    # good meals), then his farewell
    for k, (eng_line, chn_line) in enumerate(VARIDI_LINES):
        add("", "Varidi", chn_line if chn else eng_line, "VARIDI_THEFT" if k == 0 else "")
    add("", "Varidi", "我还会回来的！" if chn else "I'll be back for the rest of your lunch!", "VARIDI_BOSS_END")
    # the second kobold fight: the two phase cutscenes (each ends by sending "mach_next") and the defeat
    for id_, lines in VARIDI2_LINES:
        for k, (code, eng_line, chn_line) in enumerate(lines):
            add(code, "Varidi", chn_line if chn else eng_line, id_ if k == 0 else "")
    # the final computer: the hero strikes the dormant machine
    add("", "Vizu", "哇！它醒过来了！" if chn else "Whoa! It is waking up!", "GREAT_MOTHER_ATTACKED")
    # the village campfire (demo_town): its point of interest speaks "CAMPFIRE"
    add("", "", "余烬还是温的。" if chn else "The embers are still warm.", "CAMPFIRE")
    # the lab's sign (q1_phoenix_lab_01): where the hover warp asks first
    add("", "", "悬浮传送台。在设置（P）里选“传送”，确认后出发。" if chn else
        "The hover-warp pad. In the options (P) choose Hover warp, then confirm.", "lab_hover_warp")
    # the crossroads' signs: each names the room its door opens (read with talk)
    for room in CROSSROADS_ROOMS:
        eng_name, chn_name = ROOM_NAMES[room]
        add("", "", ("此门通往：" + chn_name) if chn else ("This door: " + eng_name), "sign_" + room)
    # pause menu: the talking item's sayings, a QL condition as the code, 20 tried from a key's first line
    first_lines = {}
    for key, block in VUDE_LINES.items():
        first_lines[key] = len(rows) + 2  # the first data row is line 2
        for k, (cond, eng_line, chn_line) in enumerate(block):
            add(cond, "", chn_line if chn else eng_line, key if k == 0 else "")
    write_sheet(folder, lang + "_lines", ["CODE", "NAME", "LINE", "ID"], rows)
    return first_lines


# pause menu: the talking item's sayings by progress key; the boss sayings come last and hold only
# while the game is cleared, so that a fresh game tries all 20 lines from there and shows nothing.
VUDE_LINES = {
    "VUDE_SAYINGS_3": [("SI_TRUE,GAME_CLR", "You did it!", "你做到了！"),
                       ("ALWAYS_TRUE", "Keep going.\\nThe road is long.", "继续走吧。\\n路还很长。")],
    "VUDE_SAYINGS_4": [("ALWAYS_TRUE", "The third chapter is over.", "第三章结束了。")],
    "VUDE_SAYINGS_5": [("ALWAYS_TRUE", "The wall is behind us!", "城墙在我们身后了！")],
    "VUDE_BOSS_SAYING": [("SI_TRUE,GAME_CLR", "Watch out for the boss.", "小心首领。")] * 3,
}


# The second kobold fight's cutscene lines by id: the two phase changes and the defeat.
VARIDI2_LINES = [
    ("VARIDI2_MACH2", [("GO,*1*", "Not bad... not bad at all!", "不错……真不错！"),
                       ("GIS,send_message,varidi,mach_next", "Mach two! Try to keep up!", "二号形态！跟上我！")]),
    ("VARIDI2_MACH3", [("GO,*1*", "Enough games! K-Ride, to me!", "玩够了！飞船，过来！"),
                       ("GIS,send_message,varidi,mach_next", "Mach three!", "三号形态！")]),
    ("VARIDI2_DEFEATED", [("GO,*1*", "No... my mach suit...", "不……我的机甲……"),
                          ("", "This isn't over!", "这事没完！")]),
]


# The kobold boss's theft lines, in the order his speech reads them: three taunts after a theft, the
# first bad meal, the second bad meal, three good meals.
VARIDI_LINES = [
    ("Mine now!", "现在归我了！"), ("Thanks for the snack!", "谢谢你的点心！"), ("Finders keepers!", "谁捡到归谁！"),
    ("Blegh! What was that?", "呸！那是什么？"), ("Ugh... my stomach...", "呃……我的肚子……"),
    ("Delicious!", "好吃！"), ("Just what I needed!", "正是我需要的！"), ("More, more!", "还要，还要！"),
]


# The bird's lines by group: rolls, quake, lava breath, food toss, hit, food stolen, dizzy drake, axe
# throw, "you hit me" (three each, in the order its commands read them).
BIRD_LINES = [
    ("Roll, big one, roll!", "滚吧，大家伙，滚！"), ("Here it comes rolling!", "它滚过来了！"),
    ("Mind the rolling!", "小心翻滚！"),
    ("The ground shakes!", "地面在摇！"), ("Hold on to something!", "抓紧点！"), ("Quake! Quake!", "地震！地震！"),
    ("Hot breath incoming!", "热气来了！"), ("Lava! Run!", "熔岩！快跑！"), ("Feel the heat!", "感受热度吧！"),
    ("Snack time!", "点心时间！"), ("Catch this!", "接着！"), ("Food for the big one!", "给大家伙的吃的！"),
    ("Ow!", "哎哟！"), ("Hey, that hurt!", "嘿，好疼！"), ("Not the feathers!", "别碰羽毛！"),
    ("That was not for you!", "那不是给你的！"), ("Thief!", "小偷！"), ("Give that back!", "还回来！"),
    ("He's seeing stars!", "他眼冒金星了！"), ("Wake up, big one!", "醒醒，大家伙！"),
    ("Don't just stand there!", "别光站着！"),
    ("Axe time!", "斧头来了！"), ("Duck!", "低头！"), ("Here, have an axe!", "给你一把斧头！"),
    ("You hit him!", "你打中他了！"), ("Lucky shot!", "运气好！"), ("He'll remember that!", "他会记住的！"),
]


# The dialogue demo (demo_room_05: a trigger starts "demo_talk" with the guide as speaker) and one
# short sample chain per group of line commands. Codes use relative line numbers (*N*); the guide is
# the room's NPC "demo_guide". Rows: code, name, English text, Chinese text, ID.
DEMO_LINES = [
    # a named speaker, inline tags (a pause, a colour, a rate, a sound as a word is said), a choice
    ("GO,*1*", "Guide", "Hello there!<*stop=0.3> The <#ffcc00>lamp</color> is <*rate=20>lit<*GIS=common_sfx,96>.",
     "你好！<*stop=0.3>那盏<#ffcc00>灯</color><*rate=20>亮了<*GIS=common_sfx,96>。", "demo_talk"),
    ("CHOICE,*1*,*2*", "", "Shall we walk to the lamp?||Yes, let's walk||No, thanks",
     "我们走到灯那边吗？||好，走吧||不用了", ""),
    ("SHORT_WALK,demo_guide,x=14;GO,*2*", "Guide", "Follow me.", "跟我来。", ""),
    ("", "Guide", "Suit yourself.", "随你吧。", ""),
    ("", "ffcc00,Guide", "Here we are.<*wobble>", "到了。<*wobble>", ""),
    # a child bubble beside the main one
    ("SPAWN,*1*;GO,*2*", "", "Listen closely.", "仔细听。", "sample_child"),
    ("PROFILE,scared;POS,0.2,0.7;VOICE,robot,1.2", "", "(a whisper from the side)", "（旁边的低语）", ""),
    ("OWNER,new;PROFILE,haughty;COLOR_TEXT,Hffcc00;COLOR_BUBBLE,H202040", "", "Did you hear that?", "你听到了吗？", ""),
    # an on-done group: two walks beside the line, then the tail's line closes by itself
    ("ON_DONE;MOVE_NPC,demo_guide,x=12,t=0.8;MOVE_NPC,vizu,x=6,t=1;DO,*1*", "", "", "", "sample_on_done"),
    ("AUTO_CLOSE,1", "Guide", "We both arrived.", "我们都到了。", ""),
    # the other script actions, blocking, one line each
    ("SHORT_RUN,demo_guide,x=12;JUMP_NPC,demo_guide,rise=1,t=0.5;SHORT_HOP,vizu,times=2;GO,*1*", "", "", "",
     "sample_actions"),
    ("GROUND_NPC,demo_guide;FLIP_NPC,demo_guide,left=0.2,right=0.2;ANIMATE,demo_guide,walk=idle,face=left;"
     "WAIT,0.3;GO,*1*", "", "", "", ""),
    ("MOVE_CAMERA,x=10,y=110,t=0.4,tween=linear;AUTO_CAM_WAIT,0.5;CLEAR_SA,all", "", "The view moves.",
     "镜头移动。", ""),
    # jumps and branches: GOIF_LATE wins over the GO before it; JUMP_AT_END jumps when the flag is unset
    ("GO,*3*;GOIF_LATE,*1*,|SI_FALSE,GAME_CLR;DIRECT_PLAYER", "", "Branching.", "分支。", "sample_jumps"),
    ("JUMP_AT_END,*1*,IF_FALSE|SI_TRUE,GAME_CLR", "", "The late jump won.", "后跳转生效。", ""),
    ("GOIF_FAST,sample_jumps+3|SI_FALSE,GAME_CLR", "", "(dropped by the fast jump)", "（被快速跳转跳过）", ""),
    ("JUMP_TO,*1*,IF_TRUE|SI_FALSE,GAME_CLR", "", "", "", ""),
    ("RUN_SEPARATE,*1*;CLOSE_ALL_DIALOGUE,*2*", "", "(closed at once)", "（立刻关闭）", ""),
    ("GIS,common_sfx,97", "", "", "", ""),
    ("REPLACE_TEXT_PLACE;TXT_BOX_WIDTH,400", "", "We are in {0}.", "我们在{0}。", ""),
    # the text settings, the equipped item, a delayed and a locked bubble, a timed bubble
    ("REPLACE_TEXT_EQUIPPED_ITEM;ALT_BINDING", "", "You hold {0}. Press <sprite=0> to go on.",
     "你拿着{0}。按<sprite=0>继续。", "sample_text"),
    ("DELAY,0.2;GO,*1*", "", "A moment later.", "片刻之后。", ""),
    ("AUTO_LOCK;GO,*1*", "vizu", "No hurrying this one.", "这句不能加速。", ""),
    ("AUTO_CLOSE,0.5", "", "Gone by itself.", "自己消失了。", ""),
    # a background talk and a cutscene backdrop
    ("BG_TALK,owner=demo_guide|time=0.5;CUTSCENE_START,0,demo_sky,scroll_time$1;WAIT,0.6;GO,*1*", "",
     "Nice weather.", "天气真好。", "sample_scene"),
    ("CUTSCENE_END,0", "", "", "", ""),
]


# The sample world's road: the opening scene of a new game in "cutscene_intro" (started by the
# trigger at the room's arrival point with the hero as speaker) ends with the room change to the
# hero's bedroom, where the play guide begins; the save point's conversation offers the save. They follow the demo lines (the
# talking item's sayings stay last: it tries 20 lines from a key's first). Rows: code, name,
# English text, Chinese text, ID.
ROAD_LINES = [
    ("MOVE_CAMERA,x=12,y=117,t=1.2,tween=linear;AUTO_CAM_WAIT,1.3;CLEAR_SA,all;GO,*1*", "Vizu",
     "Morning already. The lake is quiet today.", "天亮了。今天的湖面很安静。", "intro_opening"),
    ("SHORT_WALK,vizu,x=16;GO,*1*", "Vizu", "The road east starts past the old stones.", "往东的路从老石头那边开始。", ""),
    ("MOVE_CAMERA,x=22,y=117,t=1.5,tween=linear;AUTO_CAM_WAIT,1.6;CLEAR_SA,all;GO,*1*", "", "", "", ""),
    # the last bubble closes by itself and ends the scene; the room change follows once it has gone
    ("AUTO_CLOSE,1.5;GIS,DELAY,2|change_scene,q1_panselo_house_01_vizu,9000", "Vizu", "Let's see where it leads.",
     "去看看它通向哪里吧。", ""),
    # the save point's answers (its question is "SAVE_GAME" above)
    ("GIS,SAVE;AUTO_CLOSE,1", "", "The journey is written down.", "旅程已经记下了。", "road_saved"),
    ("AUTO_CLOSE,0.5", "", "Maybe later.", "下次吧。", "road_not_saved"),
    # the game-over screen's answers (its question is "DEATH_SCRIPT" above)
    ("GIS,RELOAD_LAST_SAVE;AUTO_CLOSE,0.5", "", "Up again.", "再来一次。", "death_retry"),
    ("GIS,QUIT_TO_TITLE_SCREEN;AUTO_CLOSE,0.5", "", "Rest for now.", "先休息吧。", "death_quit"),
]

# The town demo's people (demo_town): a standing woman, a pacing man who takes turns between two
# sayings (and calls after the passing hero) and a walker whose line stays the same. Rows: code, name, English text, Chinese text, ID.
TOWN_LINES = [
    ("", "Mirel", "Welcome to the village. The birds are tame, mostly.", "欢迎来到村子。鸟儿大多很温顺。",
     "town_hello"),
    ("", "Oskar", "Back and forth, back and forth. Good for the legs.", "来来回回，来来回回。对腿有好处。",
     "town_pacer"),
    ("", "Oskar", "Mind the puki. It remembers who hit it.", "小心那只噗奇。它记得谁打过它。", ""),
    ("", "Tamsin", "I walk this path every day.", "我每天都走这条路。", "town_walker"),
    # the pacer calls after the hero as he passes (a step on the street runs it without taking
    # control): a talk bubble over Oskar that closes by itself
    ("BG_TALK,owner=oskar|time=2", "", "Mind the camel down the street. It bounces!", "小心街那头的骆驼，它会弹人！",
     "town_chatter"),
]

# The save point's conversation (it starts "SAVE_GAME") and the line its save animation shows:
# id -> (code, English text, Chinese text).
SAVE_POINT_LINES = {
    "SAVE_GAME": ("CHOICE,road_saved,road_not_saved", "Write the journey into the book?||Save||Not now",
                  "把旅程写进书里吗？||保存||以后再说"),
    "SAVE_GAME_TEXT": ("AUTO_CLOSE,1", "Saved.", "已保存。"),
    # game over: back to the last save or to the title; no one speaks it, so the question stands at the
    # top middle of the covered screen, above the falling hero, with no tail
    "DEATH_SCRIPT": ("OWNER,none;CHOICE,death_retry,death_quit", "You fell...||Try again||Quit to title",
                     "你倒下了……||再试一次||回到标题"),
}


# ----------------------------------------------------------------------------- items
TOOL_IDS = [28, 29, 30, 31, 32, 33, 35, 37, 38, 39, 40, 41, 42, 43, 44, 210]


def item_table(chn):
    """Item id -> (NAME, GRAPHIC, DESC, CLASS, COMMANDS, LIMIT, $). Ids are sheet row numbers."""
    t = {}
    nm = (lambda c, e: c) if chn else (lambda c, e: e)
    t[3] = (nm("苹果", "Apple"), 3, nm("一个红苹果。", "A red apple."), "ITEM", "ACT1,EAT;TIME,1.5;EFFECT,hp,10;COOK_R,5,9,set_seq,UDLR,spd,1.5", 3, 5)
    t[4] = (nm("浆果", "Berry"), 4, nm("酸甜。", "Sweet and sour."), "ITEM", "ACT1,EAT;TIME,0.5;EFFECT,hp,4", 5, 2)
    t[5] = (nm("烤鱼", "Grilled Fish"), 5, nm("香喷喷。", "Smells great."), "ITEM", "ACT1,EAT;TIME,2.5;EFFECT,hp,20,st,10", 3, 10)
    t[6] = (nm("旧钥匙", "Old Key"), 6, nm("打开某扇门。", "Opens some door."), "ITEM", "FREE;NO_DISCARD", 1, 0)
    t[7] = (nm("炸弹", "Bomb"), 7, nm("小心。", "Careful."), "ITEM", "ACT1,THROW", 5, 8)
    t[8] = (nm("信", "Letter"), 8, nm("给村长的信。", "A letter for the elder."), "ITEM", "NO_DISCARD", 1, 50)
    t[9] = (nm("毒蘑菇", "Toadstool"), 9, nm("别吃。", "Do not eat."), "ITEM", "ACT1,EAT;TIME,1;EFFECT,hp,-5", 3, 1)
    t[10] = (nm("药水", "Potion"), 10, nm("恢复体力。", "Restores health."), "ITEM",
             "ACT1,DRINK;TIME,1.5;EFFECT,hp,50;ADDED_GIS,FILE_MARK_OC,potion_seen", 1, 40)
    t[11] = (nm("羽毛", "Feather"), 11, nm("轻飘飘。", "Light as air."), "ITEM", "FREE", 9, 3)
    t[12] = (nm("石头", "Pebble"), 12, nm("普通的石头。", "A plain pebble."), "ITEM", "", 10, 1)
    t[14] = (nm("潜水", "Swimming"), 14, nm("可以游泳。", "You can swim."), "STATUS", "INDEX=31", 1, 0)
    t[15] = (nm("头锤", "Headbutt"), 15, nm("用头撞。", "Use your head."), "STATUS", "INDEX=6", 1, 0)
    t[22] = (nm("钱包", "Coin Purse"), 22, nm("装钱用。", "Holds your money."), "STATUS", "INDEX=3", 1, 0)
    t[34] = (nm("悬浮", "Hover"), 34, nm("可以悬浮。", "You can hover."), "STATUS", "INDEX=32", 1, 0)
    t[19] = (nm("地图", "Map"), 19, nm("世界地图。", "The world map."), "STATUS", "INDEX=0;SHOW", 1, 0)
    t[20] = (nm("罗盘", "Compass"), 20, nm("指向北方。", "Points north."), "STATUS", "INDEX=1", 1, 0)
    # loot that shows the item properties loot reads (size, sparkle, hurtbox, always-bright, floating)
    # food the kobold boss steals (his special meal)
    t[110] = (nm("烤香肠", "Roast Sausage"), 110, nm("香气扑鼻。", "Smells wonderful."), "ITEM", "ACT1,EAT;TIME,1;EFFECT,hp,5", 5, 8)
    t[211] = (nm("大西瓜", "Big Melon"), 211, nm("好大。", "Huge."), "ITEM", "ACT1,EAT;EFFECT,hp,8;SIZE=3", 3, 6)
    t[212] = (nm("闪光钥匙", "Shiny Key"), 212, nm("闪闪发光。", "It sparkles."), "ITEM",
              "SHINY;HURTBOX=KEY,1,0.5;NO_DISCARD", 1, 0)
    t[213] = (nm("浮果", "Float Fruit"), 213, nm("会浮起来。", "It floats."), "ITEM",
              "ACT1,EAT;EFFECT,hp,6;HURTBOX=FRUIT;FLOATS", 5, 4)
    t[214] = (nm("光石", "Glow Stone"), 214, nm("自己发光。", "Glows by itself."), "ITEM", "BRIGHT;SIZE=0.5", 9, 2)
    t[215] = (nm("软木塞", "Cork"), 215, nm("很轻。", "Light."), "ITEM", "FLOATS;VY=2", 9, 1)
    # Tools: each with the actions of its two tool buttons (ACT1 the tool button, ACT2 the alternate one).
    tools = {
        28: ("三连弹弓", "Triple Slingshot", "ACT1,SLING_SHOT;ACT2,SLING_LOCK"),
        29: ("笛子", "Flute", "ACT1,OCARINA"),
        30: ("弹弓", "Slingshot", "ACT1,SLING_SHOT;ACT2,SLING_LOCK"),
        31: ("佐泽佐佐兹", "Zozezozoz", "ACT1,OCARINA2"),
        32: ("手摇灯", "Hand Lamp", "ACT1,LAMP_CRANK;ACT2,LAMP_CANCEL"),
        33: ("标枪", "Javelin", "ACT1,JAVELIN_THROW;ACT2,JAVELIN_DETONATE"),
        35: ("狗头人枪", "Kobold Gun", "ACT1,KOBOLD_BLAST_1;ACT2,KOBOLD_SWITCH"),
        37: ("十字弩", "Crossbow", "ACT1,CROSSBOW;ACT2,CROSSBOW_CANCEL"),
        38: ("双发弩", "Double Crossbow", "ACT1,CROSSBOW;ACT2,CROSSBOW_SPLIT"),
        39: ("燧石灯", "Flint Lamp", "ACT1,LAMP_CRANK;ACT2,LAMP_CANCEL"),
        40: ("钓竿", "Fishing Rod", "ACT1,FISH_CAST"),
        41: ("好钓竿", "Fine Fishing Rod", "ACT1,FISH_CAST"),
        42: ("炸弹袋", "Bomb Bag", "ACT1,BOMB;ACT2,DETONATE"),
        43: ("粉红灯", "Rose Lamp", "ACT1,LAMP_CRANK;ACT2,LAMP_CANCEL"),
        44: ("遥控炸弹", "Remote Bombs", "ACT1,REMOTE_BOMB;ACT2,DETONATE"),
        210: ("极限之心", "Limit Heart", "ACT1,L_CHARGE;ACT2,L_ENERGY;NO_DISCARD"),
    }
    assert sorted(tools) == sorted(TOOL_IDS)
    for tid, (cn, en, cmd) in tools.items():
        t[tid] = (nm(cn, en), tid, nm("一件工具。", "A tool."), "TOOL", cmd, 1, 0)
    # The songs the instruments play (the hero knows a song while holding its item).
    songs = {124: ("衔尾之歌", "Song of the Coil"), 125: ("大地之歌", "Song of the Earth"),
             126: ("王者之歌", "Royal Song"), 127: ("潘瑟洛之歌", "Panselo Song"),
             128: ("凤凰之歌", "Phoenix Song"), 129: ("战斗之歌", "Battle Song")}
    for sid, (cn, en) in songs.items():
        t[sid] = (nm(cn, en), sid, nm("一首歌。", "A song."), "ITEM", "FREE;NO_DISCARD", 1, 0)
    # Meals: eaten or drunk over TIME seconds, then their EFFECTS apply.
    t[16] = (nm("饭团", "Rice Ball"), 16, nm("填饱肚子。", "Fills you up."), "ITEM",
             "ACT1,EAT;TIME,2;EFFECTS,hp,12,st,20;USE_IN_MENU", 5, 4)
    t[17] = (nm("牛奶", "Milk"), 17, nm("新鲜的牛奶。", "Fresh milk."), "ITEM",
             "ACT1,DRINK;TIME,1.2;EFFECTS,hp,25", 3, 6)
    t[18] = (nm("便当", "Bento Box"), 18, nm("丰盛的一餐。", "A hearty meal."), "ITEM",
             "ACT1,EAT_BOX;TIME,3.5;EFFECTS,hp,60,st_regen,370", 1, 30)
    t[21] = (nm("草药茶", "Herb Tea"), 21, nm("精神百倍。", "Refreshing."), "ITEM",
             "ACT1,DRINK;TIME,1;EFFECTS,st,50,st_regen,200", 3, 8)
    t[23] = (nm("辣椒", "Hot Pepper"), 23, nm("力量涌现。", "Power wells up."), "ITEM",
             "ACT1,EAT;TIME,0.5;EFFECTS,atk_buff,370", 5, 5)
    t[24] = (nm("怪蘑菇", "Odd Mushroom"), 24, nm("吃了会怎样？", "What will it do?"), "ITEM",
             "ACT1,EAT;TIME,0.75;EFFECTS,random_hp", 5, 2)
    # HUD and item texts: the grid's effects bar and the descriptions with a live number
    t[216] = (nm("炖菜", "Hearty Stew"), 216, nm("热乎乎的。\\n再来一碗！", "Piping hot.\\nAnother bowl!"), "ITEM",
              "ACT1,EAT;TIME,2;EFFECT,hp,8,st,20;USE_IN_MENU", 5, 12)
    t[217] = (nm("生蛋", "Raw Egg"), 217, nm("可以煮。", "Cook it."), "ITEM", "COOK,218,9,UDLR,5,1,1", 9, 2)
    t[218] = (nm("煎蛋", "Fried Egg"), 218, nm("刚出锅。", "Fresh from the pan."), "ITEM",
              "ACT1,EAT;TIME,1;EFFECT,hp,12", 9, 4)
    t[219] = (nm("幸运符", "Lucky Charm"), 219, nm("不占格子。", "Takes no room."), "ITEM",
              "FREE;USE_IN_MENU;EFFECT,hp,3", 9, 0)
    t[220] = (nm("背包说明", "Satchel Note"), 220, nm("背包能装{0:D2}样东西。", "Your bag holds {0:D2} things."), "ITEM",
              "FORMAT_GET,SLOTS_MAX;NO_DISCARD", 1, 0)
    t[221] = (nm("星图", "Star Chart"), 221, nm("找到的星星：{0}***继续找吧。", "Stars found: {0}***Keep looking."),
              "ITEM", "FORMAT_SUM,GAME_CLR,CH_3_OVER;NO_DISCARD", 1, 0)
    # Recycler wares: scrap the machine buys at 12 a piece, and an heirloom it refuses (NO_DISCARD).
    t[222] = (nm("废齿轮", "Scrap Gear"), 222, nm("回收机收购。", "The recycler buys these."), "ITEM", "", 9, 12)
    t[223] = (nm("传家宝", "Heirloom"), 223, nm("不能卖。", "Not for sale."), "ITEM", "NO_DISCARD", 1, 30)
    # pause menu: ids 6-9 put on a bat, 10-13 an armour (the action beside what they already do)
    t[13] = (nm("铁甲", "Iron Mail"), 13, nm("很重。", "Heavy."), "STATUS", "INDEX=40", 1, 0)
    for iid in range(6, 14):
        n, g, d, c, cmd, lim, price = t[iid]
        wear = "WEAR_BAT" if iid < 10 else "WEAR_ARMOR"
        act = "ACT2" if "ACT1" in cmd else "ACT1"
        t[iid] = (n, g, d, c, ";".join(x for x in (cmd, act + "," + wear) if x), lim, price)
    # pause menu: the talking item, the meal that leaves an object code, a drink used from the menu
    n, g, d, c, cmd, lim, price = t[24]
    t[24] = (n, g, d, c, cmd + ";ACT2,TALK_VUDE", lim, price)
    t[102] = (nm("金苹果", "Golden Apple"), 102, nm("只有一个。", "There is only one."), "ITEM",
              "ACT1,EAT;TIME,1;EFFECT,hp,6", 1, 20)
    t[224] = (nm("果汁", "Fruit Juice"), 224, nm("一口气喝完。", "Down in one."), "ITEM",
              "ACT1,DRINK;USE_IN_MENU;EFFECT,hp,5,st,5", 5, 3)
    # the fishing room's catch, cooked at its fire: a raw fish (five random presses) grills into
    # item 5; a raw shrimp (three quicker presses) makes two skewers
    t[225] = (nm("生鱼", "Raw Fish"), 225, nm("烤了更好吃。", "Better grilled."), "ITEM",
              "ACT1,EAT;TIME,1;EFFECT,hp,2;COOK_R,5,9", 5, 3)
    t[226] = (nm("生虾", "Raw Shrimp"), 226, nm("串起来烤。", "Skewer and grill it."), "ITEM",
              "COOK_R,227,9,seq_length,3,spd,1.25,multiply_result,2;SIZE=0.75", 5, 2)
    t[227] = (nm("烤虾串", "Shrimp Skewer"), 227, nm("外焦里嫩。", "Crisp outside, tender inside."), "ITEM",
              "ACT1,EAT;TIME,1;EFFECT,hp,6;SIZE=0.75", 9, 4)
    return t


def gen_items(folder, lang):
    chn = lang == "CHN"
    t = item_table(chn)
    last_id = 227  # (222, 223: the recycler wares; 224: a drink of the pause menu; 225-227: the catch)
    rows = [{"NAME": "NAME (row not read)", "GRAPHIC": "0", "DESC": "", "CLASS": "ITEM", "COMMANDS": "",
             "LIMIT": "0", "$": ""}]
    for iid in range(3, last_id + 1):
        if iid in t:
            n, g, d, c, cmd, lim, price = t[iid]
        else:
            n = ("物品%d" % iid) if chn else ("Item %d" % iid)
            g, d, c = iid, ("普通物品。" if chn else "An ordinary item."), "ITEM"
            cmd = "ACT1,EAT;EFFECT,hp,%d" % (iid % 7 + 1) if iid % 4 == 0 else ""
            lim = [1, 3, 5, 9][iid % 4]
            price = "" if iid % 5 == 0 else str(iid % 30 + 1)
        if iid == 172:
            n, d = ("未使用", "unused") if chn else ("Unused", "unused")
        rows.append({"NAME": n, "GRAPHIC": str(g), "DESC": d, "CLASS": c, "COMMANDS": cmd, "LIMIT": str(lim),
                     "$": "" if price in ("", None) else str(price)})
    write_sheet(folder, lang + "_items", ["NAME", "GRAPHIC", "DESC", "CLASS", "COMMANDS", "LIMIT", "$"], rows)


# ----------------------------------------------------------------------------- badges
def gen_badges(folder, lang):
    chn = lang == "CHN"
    rows = [{"NAME": "NAME (row not read)", "GRAPHIC": "0", "DESC": "", "COMMANDS": "", "CONDITION": ""}]
    conds = ["ALWAYS_TRUE", "SI_TRUE,GAME_CLR", "SI_TRUE,SPD_RUN_GET", "MONEY_HAVE,Q1_RAI,500",
             "GEN_ID_GT,21,9", "GEN_ID_GT,15,4", "MOONSTONES_HAVE,50", "SI_TRUE,DEFEATED_VARIDI",
             "FORTUNER_FINISHED", "SI_TRUE,ZERO_RUN_CLR"]
    for k in range(33):
        rows.append({"NAME": ("徽章%d" % k) if chn else ("Badge %d" % k), "GRAPHIC": str(100 + k),
                     "DESC": ("第%d枚徽章。" if chn else "Badge number %d.") % k, "COMMANDS": "",
                     "CONDITION": conds[k % len(conds)]})
    write_sheet(folder, lang + "_badges", ["NAME", "GRAPHIC", "DESC", "COMMANDS", "CONDITION"], rows)


# ----------------------------------------------------------------------------- missions
def gen_missions(folder, lang, line_numbers=None):
    chn = lang == "CHN"
    special = {
        0: ("", "line,12,34"),                     # appears at once; completes after lines 12 and 34
        1: ('"level,""town.xml"""', "item,5,2,7,1"),  # visit town; then hold 2 fish and 1 bomb
        2: ('"bool,""DEFEATED_VARIDI"""', "(Beat the Game)"),
        3: ("line,3,4 OR", '"level,""q1_cave.xml"""'),
        4: ("item,3,1", '"bool,""PHALANX_3"""'),
    }
    if line_numbers:
        # pause menu: the last side mission appears on the twentieth line the talking item tries
        special[79] = ("line,%d" % (line_numbers["VUDE_BOSS_SAYING"] + 19), "line,%d" % (41 + 79))
    rows = []
    n_missions = 80
    for i in range(n_missions):
        main = i < 43
        mid = ("MAIN%d" % (i + 1)) if main else ("SUB%d" % (i - 42))
        app, comp = special.get(i, ("line,%d" % (40 + i), "line,%d" % (41 + i)))
        rows.append({"TITLE": ("任务%d" % i) if chn else ("Mission %d" % i), "ID": mid,
                     "TIME": "%d分钟" % (5 + i % 20) if chn else "%d min" % (5 + i % 20),
                     "MAIN": "MAIN" if main else "SUB",
                     "DESCRIPTION": ("任务说明%d。" if chn else "Description of mission %d.") % i,
                     "APPEARANCE": app, "COMPLETE": comp})
    # the last row is never read
    rows.append({"TITLE": "END", "ID": "", "TIME": "", "MAIN": "", "DESCRIPTION": "", "APPEARANCE": "",
                 "COMPLETE": ""})
    write_sheet(folder, lang + "_missions", ["TITLE", "ID", "TIME", "MAIN", "DESCRIPTION", "APPEARANCE", "COMPLETE"],
                rows)


# ----------------------------------------------------------------------------- misc
# The assist and display lines by key: (English, Chinese) names before the state.
OPT_ACCESS_TEMPLATES = {
    "FLASHING": ("Reduce flashing", "减少闪烁"),
    "SMOOTHCAM": ("Smooth camera", "平滑镜头"),
    "hegemony": ("Super armour", "霸体"),
    "LIGHTING": ("Lighting effects", "光照效果"),
    "GFX1": ("V-sync full rate", "垂直同步（全速）"),
    "GFX2": ("V-sync half rate", "垂直同步（半速）"),
    "GFX3": ("60 frames without v-sync", "60帧（无垂直同步）"),
    "GFX4": ("Unlocked frames", "不限帧率"),
    "move": ("Move control", "移动方式"),
    "food": ("Eat at once", "立即进食"),
    "atk": ("Attacks cost no stamina", "攻击不耗体力"),
    "energy": ("Quick stamina recovery", "体力快速恢复"),
    "cook": ("Easy cooking", "简易烹饪"),
    "fish": ("Easy fishing", "简易钓鱼"),
    "combo": ("Combo guard", "连击保护"),
    "bubble": ("Level speech bubbles", "对话框不倾斜"),
    "shake": ("No screen shake", "关闭屏幕震动"),
    "msg": ("Fast messages", "快速对话"),
    "no_dmg_deg": ("Full damage in combos", "连击不减伤"),
    "typeB": ("Press attack to charge", "按下攻击即蓄力"),
}
# The options menu's keys: page titles, lines, notices and formats, (English, Chinese). The formats
# carry the placeholders the director fills: "__OPT_res_lock2" two, "__OPT_rebind_msg4" 17,
# "__OPT_CONTROL_text2" 36, the other formats one.
CONTROL_ACTIONS = ["Confirm / talk", "Cancel / back", "Attack", "Jump", "Tool", "Alt tool", "Sprint", "Crouch",
                   "Camera", "Grab", "Inventory", "Options", "Left", "Right", "Up", "Down"]
CONTROL_ACTIONS_CHN = ["确认/对话", "取消/返回", "攻击", "跳跃", "道具", "副道具", "冲刺", "蹲下", "镜头", "抓取", "背包",
                       "选项", "左", "右", "上", "下"]


def control_list(names, keys_head, pad_head):
    # {0} a new line, {1} a spacer line, then keyboard and pad binding of each action, then both hints
    rows = ["%s{1}" % ("%s / %s" % (keys_head, pad_head))]
    for k, n in enumerate(names):
        rows.append("%s: {%d} / {%d}" % (n, 2 + 2 * k, 3 + 2 * k))
    rows.append("{34}")
    rows.append("{35}")
    return "{0}".join(rows)


def rebind_check(dirs, confirm, time_word):
    # {0} a new line; per direction keyboard, pad and pass text; the confirm's three; the time left
    rows = []
    for k, d in enumerate(dirs):
        rows.append("%s {%d} / {%d} {%d}" % (d, 1 + 3 * k, 2 + 3 * k, 3 + 3 * k))
    rows.append("%s {13} / {14} {15}" % confirm)
    rows.append(time_word % "{16}")
    return "{0}".join(rows)


OPT_TEXTS = {
    "OPT_MAIN": ("OPTIONS", "选项"),
    "_OPT_VIEWCONTROL": ("Controls", "按键设置"),
    "_OPT_ACCESS": ("Accessibility", "辅助功能"),
    "_OPT_SCREEN": ("Screen", "画面"),
    "_OPT_VOLUME": ("Volume", "音量"),
    "_OPT_QUIT": ("Quit", "退出游戏"),
    "_OPT_RESUME": ("Resume", "继续游戏"),
    "_OPT_back": ("Back", "返回"),
    "_OPT_OP_MENU": ("Back to title", "返回标题"),
    "_OPT_EXIT": ("Exit game", "退出"),
    "_OPT_exit3": ("Exit to desktop", "退出到桌面"),
    "_OPT_WIKI": ("Guide book", "游戏指南"),
    "_OPT_LOGOUT": ("Log out", "退出登录"),
    "_OPT_CANCEL_ACCOUNT": ("Delete account", "注销账号"),
    "_OPT_REBIND_control": ("Rebind controls", "重新绑定按键"),
    "_OPT_MOBILE_A": ("Touch layout A", "触屏布局A"),
    "_OPT_MOBILE_B": ("Touch layout B", "触屏布局B"),
    "_OPT_SAVE": ("Save layout", "保存布局"),
    "_OPT_nothing": (" ", " "),
    "__OPT_ACCESS_SETPAD": ("Touch layout", "触屏布局"),
    "__OPT_ACCESS_return": ("Return", "返回"),
    "__OPT_ACCESS_saving": ("Saving settings...", "正在保存设置……"),
    "__OPT_ACCESS_text1": ("ACCESSIBILITY", "辅助功能"),
    "__OPT_ACCESS_text2": ("{0}<size=-12>Assists make play easier; they are saved with the file.</size>",
                           "{0}<size=-12>辅助功能让游戏更轻松，随存档保存。</size>"),
    "__OPT_CONTROL_return": ("Return", "返回"),
    "__OPT_CONTROL_text1": ("CONTROLS", "按键"),
    "__OPT_CONTROL_text2": (control_list(CONTROL_ACTIONS, "Keyboard", "Pad"),
                            control_list(CONTROL_ACTIONS_CHN, "键盘", "手柄")),
    "__OPT_HOVER_WARP": ("Hover warp", "传送"),
    "__OPT_QUIT_back": ("Back", "返回"),
    "__OPT_QUIT_cancel": ("Keep playing", "继续游戏"),
    "__OPT_QUIT_confirm": ("Quit to file select", "返回存档选择"),
    "__OPT_QUIT_text1": ("QUIT?", "退出？"),
    "__OPT_QUIT_text2": ("Unsaved play time: {0}", "未保存的游戏时间：{0}"),
    "__OPT_SAVE_NO": ("Discard", "放弃"),
    "__OPT_SAVE_YES": ("Save", "保存"),
    "__OPT_SAVE_text2": ("Save the touch layout?", "保存触屏布局？"),
    "__OPT_VOLUME_BGM": ("Music", "音乐"),
    "__OPT_VOLUME_SFX": ("Sound effects", "音效"),
    "__OPT_VOLUME_default": ("Default volumes", "默认音量"),
    "__OPT_VOLUME_return": ("Return", "返回"),
    "__OPT_VOLUME_saving": ("Saving volumes...", "正在保存音量……"),
    "__OPT_gearring_joy": ("Hold the right stick for the gear ring.", "按住右摇杆打开道具环。"),
    "__OPT_gearring_key": ("Hold the number keys for the gear ring.", "按住数字键打开道具环。"),
    "__OPT_rebind_msg1": ("REBIND CONTROLS", "重新绑定按键"),
    "__OPT_rebind_msg2": ("{0}Press confirm or click to open the remapping screen.", "{0}按确认键或点击打开按键设置。"),
    "__OPT_rebind_msg3": ("Cancel returns to the options.", "按取消键返回选项。"),
    "__OPT_rebind_msg4": (rebind_check(["Left", "Right", "Up", "Down"], "Confirm", "%s s left"),
                          rebind_check(["左", "右", "上", "下"], "确认", "剩余%s秒")),
    "__OPT_rebind_msg5": ("No such device", "未连接该设备"),
    "__OPT_rebind_msg6": ("Remapping...", "正在设置……"),
    "__OPT_rebind_msg7": ("[ ]", "[ ]"),
    "__OPT_rebind_msg8": ("[OK]", "[完成]"),
    "__OPT_rebind_msg9": ("{0}The controls check is finished.", "{0}按键检测完成。"),
    "__OPT_res_confirm": ("Keep", "保留"),
    "__OPT_res_lock": ("NEW RESOLUTION", "新分辨率"),
    "__OPT_res_lock2": ("{0}Keep this resolution? {1} s", "{0}保留此分辨率？{1}秒"),
    "__OPT_res_revert": ("Revert", "还原"),
    "__OPT_set1080": ("1920 x 1080", "1920 x 1080"),
    "__OPT_set1440": ("2560 x 1440", "2560 x 1440"),
    "__OPT_set720": ("1280 x 720", "1280 x 720"),
    "__OPT_set900": ("1600 x 900", "1600 x 900"),
    "__OPT_smart_return": ("Return", "返回"),
    "__OPT_togglefullscreen": ("Full screen", "全屏"),
    "OP_SELECT": ("Select a file", "选择存档"),
    "OP_SAVE_FILE_TIME": ("{0}:{1}:{2}", "{0}小时{1}分{2}秒"),
    "OP_SAVE_FILE_TIME_SHORT": ("{0}:{1}", "{0}分{1}秒"),
}
# Keys the game shows as they are read, (English, Chinese).
MISC_TEXTS = {
    "COOKING_NO_EFFECT": ("It had no effect.", "没有效果。"),
    "FREE": ("Free", "免费"),
    "HAIR_ERASED": ("The hair colour washed out.", "发色褪掉了。"),
    "INV_BADGE": ("Badges", "徽章"),
    "INV_ITEMS": ("Items", "道具"),
    "INV_QUEST": ("Quests", "任务"),
    "ITEM_STOLEN": ("{0} was stolen!", "{0}被偷了！"),
    "NEUTRAL_ITEM_GET": ("Got something.", "得到了东西。"),
    "TUTORIAL_SEQ_00": ("Walk with the move keys.", "用方向键行走。"),
    # the play guide's lessons, in the order it shows them
    "TUTORIAL_SEQ_MOVEPAD_01": ("Press SELECT to open the settings and set up the pad.", "按SELECT键打开设置，调整手柄。"),
    "TUTORIAL_SEQ_MOVEPAD_02": ("The pad is set up. Walk on east.", "手柄设置好了。继续往东走吧。"),
    "TUTORIAL_SEQ_01": ("Something lies there. Walk over it to pick it up.", "那里有东西。走过去捡起来吧。"),
    "TUTORIAL_SEQ_02": ("Press START to open the item menu.", "按START键打开道具菜单。"),
    "TUTORIAL_SEQ_03": ("These are your items. Press confirm to pick one.", "这里是你的道具。按确认键选择一个。"),
    "TUTORIAL_SEQ_04": ("Press confirm to see what you can do with it.", "按确认键看看能用它做什么。"),
    "TUTORIAL_SEQ_05": ("Press the left page key to see the page before.", "按左翻页键查看前一页。"),
    "TUTORIAL_SEQ_06": ("Your badges are kept here. Press confirm.", "徽章都放在这里。按确认键继续。"),
    "TUTORIAL_SEQ_07": ("Turn one more page left.", "再往左翻一页。"),
    "TUTORIAL_SEQ_08": ("Here are your missions. Press confirm.", "这里是你的任务。按确认键继续。"),
    "TUTORIAL_SEQ_09": ("Now turn right three times.", "现在往右翻三页。"),
    "TUTORIAL_SEQ_10": ("This is the map. Press confirm.", "这是地图。按确认键继续。"),
    "TUTORIAL_SEQ_11": ("Turn one more page right.", "再往右翻一页。"),
    "TUTORIAL_SEQ_12": ("Your photos are kept in the album. Press confirm.", "照片都收在相册里。按确认键继续。"),
    "TUTORIAL_SEQ_13": ("Press cancel to leave the menu.", "按取消键离开菜单。"),
    "TUTORIAL_SEQ_14": ("Press the camera button to take a photo.", "按相机按钮拍一张照片。"),
    "TUTORIAL_SEQ_15": ("The photo is in the album now.", "照片已经放进相册了。"),
    "TUTORIAL_SEQ_16": ("The forest lies east of the village.", "森林在村子的东边。"),
    "TUTORIAL_SEQ_17": ("The tutorial is over.", "教程结束了。"),
    "UNKNOWN": ("Unknown place", "未知地点"),
    "VUDE_SAYS": ("Vude says:", "维德说："),
    "ZOOM_TUT": ("Press the camera key to zoom.", "按镜头键缩放。"),
    "unknown": ("something", "某样东西"),
    "item_stolen": ("An item was stolen!", "道具被偷了！"),
    "game_start": ("Title", "标题"),
    "q1_panselo_village_01": ("Panselo Village", "潘瑟洛村"),
}

# The rooms the crossroads' doors open, in door order (tools/levels/crossroads.lvl); each door has a
# sign "sign_" + room that names it.
CROSSROADS_ROOMS = [
    "demo_warriors", "demo_robots", "demo_ambush", "demo_turrets", "demo_flyers", "demo_mines", "demo_creatures",
    "demo_ground_foes", "demo_bugs", "demo_plants", "demo_harpy", "demo_stealer", "demo_fire_fish",
    "demo_town", "demo_fishing", "demo_puzzles", "demo_objects", "demo_passages", "demo_fruit",
    "demo_toad", "demo_cohort", "demo_kobold_boss", "demo_kobold_ship", "demo_slime_boss", "demo_matriarch",
    "demo_bug_queen", "demo_drake", "demo_drake_duo", "demo_varidi", "demo_super_comp", "demo_great_mother",
    "demo_phalanx", "demo_shadow", "q1_phoenix_lab_01",
]

# The sample rooms' names, as a slot saved there shows its place (the road's rooms are above).
ROOM_NAMES = {
    "01": ("The Plain", "平原"), "battle_grass": ("Grassland", "草原"), "battle_sand": ("Sands", "沙地"),
    "hero_moves": ("Practice Field", "练习场"), "limbo": ("Limbo", "边境"), "editor_sample": ("Editor Sample", "编辑器样例"),
    "demo_board": ("Board Demo", "计分板演示"), "demo_bugs": ("Bug Cave", "虫洞"),
    "demo_creatures": ("Creature Cave", "生物洞窟"), "demo_credits": ("Credits Room", "制作人员室"),
    "demo_fire_fish": ("Fire Fish Pool", "火鱼池"), "demo_ground_foes": ("Machine Yard", "机械场"),
    "demo_harpy": ("Harpy Cliff", "鹰身崖"), "demo_hud": ("HUD Demo", "界面演示"),
    "demo_objects": ("Object Hall", "物件大厅"), "demo_passages": ("Passages", "通道"),
    "demo_plants": ("Garden", "花园"), "demo_puzzles": ("Puzzle Hall", "机关大厅"),
    "demo_room_01": ("Meadow", "草地"), "demo_room_02": ("The Cave", "洞窟"), "demo_room_03": ("Workshop", "工坊"),
    "demo_room_04": ("Water Cellar", "水窖"), "demo_room_05": ("Guide's Room", "向导之屋"),
    "demo_stealer": ("Thief's Den", "小偷窝"), "demo_world_map": ("World Map", "世界地图"),
    "demo_warriors": ("Warriors' Keep", "武士要塞"), "demo_toad": ("Toad's Hollow", "蟾蜍洼地"),
    "demo_town": ("Village Street", "村庄街道"), "demo_fishing": ("Fishing Pond", "钓鱼池"),
    "demo_cohort": ("Bird's Perch", "鸟栖处"), "demo_fruit": ("Orchard", "果园"),
    "demo_drake": ("Drake's Burrow", "巨龙洞穴"), "demo_drake_duo": ("Twin Burrows", "双龙洞穴"),
    "demo_slime_boss": ("Slime Hall", "史莱姆大厅"), "q1_anuri_temple_boss2": ("Temple Depths", "神殿深处"),
    "demo_matriarch": ("Bandit Den", "强盗巢穴"), "demo_bug_queen": ("Queen's Hive", "虫后巢穴"),
    "demo_bug_queen_cutscene": ("Hive Mouth", "蜂巢入口"),
    "demo_shadow": ("Shadow Hall", "影之厅"),
    "demo_kobold_boss": ("Kobold Hall", "狗头人大厅"), "demo_kobold_ship": ("Hangar", "机库"),
    "demo_mines": ("Minefield", "雷区"),
    "demo_turrets": ("Turret Gallery", "炮塔回廊"), "demo_flyers": ("Robot Hangar", "机器人机库"),
    "demo_robots": ("Robot Works", "机器人工厂"), "demo_ambush": ("Ambush Hall", "伏击大厅"),
    "demo_super_comp": ("Machine Hall", "机械大厅"),
    "demo_varidi": ("Varidi's Arena", "瓦里迪竞技场"),
    "demo_great_mother": ("Mother's Core", "母机核心"),
    "demo_phalanx": ("Machine Aerie", "机械鸟巢"),
    "crossroads": ("Crossroads", "十字路口"),
    "q1_phoenix_lab_01": ("Phoenix Lab", "凤凰实验室"),
}

# The opening menu's texts, (English, Chinese); "OP_ERASE_2" and "OP_COPY_2" take the source slot's
# number, "OP_COPY_3A" source and target, "OP_COPY_3B" the target.
OP_MENU_TEXTS = {
    "OP_COPY_1": ("Copy which file?", "要复制哪个存档？"),
    "OP_COPY_2": ("Copy file {0} to which file?", "将存档{0}复制到哪个存档？"),
    "OP_COPY_3A": ("Copy file {0} over file {1}?", "用存档{0}覆盖存档{1}？"),
    "OP_COPY_3B": ("File {0} will be lost.", "存档{0}将会丢失。"),
    "OP_COPY_4": ("The file was copied.", "存档已复制。"),
    "OP_ERASE_1": ("Erase which file?", "要删除哪个存档？"),
    "OP_ERASE_2": ("Really erase file {0}?", "确定删除存档{0}吗？"),
    "OP_ERASE_3": ("The file was erased.", "存档已删除。"),
    "OP_FILE_CONFIRM": ("Start with this file?", "使用这个存档开始？"),
    "OP_MENU_CANCEL": ("Cancel", "取消"),
    "OP_MENU_CONFIRM": ("Confirm", "确认"),
    "OP_MENU_CREDITS": ("Credits", "制作人员"),
    # the title's own texts: the game's name, the login button and the consent box
    "OP_GAME_NAME": ("Quillmere", "Quillmere"),
    "OP_LOGIN": ("Log in", "登录"),
    "OP_PRIVACY_CONSENT": ("I have read and agree to the user agreement and the privacy policy",
                           "我已阅读并同意用户协议和隐私政策"),
    # a login without the tick
    "OP_PRIVACY_TIP": ("Please tick the box to agree first", "请先勾选同意用户协议和隐私政策"),
    # a save slot kept aside as unreadable (the file select's notice)
    "OP_SAVE_KEPT_ASIDE": ("The damaged save was kept aside", "损坏的存档已另存"),
    "q1_forest_path_02": ("Forest path", "林间小路"),
    # an empty slot's label and the sample world's rooms, as the file boxes show a slot's place
    "cutscene_intro": ("New game", "新游戏"),
    "q1_panselo_house_01_vizu": ("Vizu's Room", "维祖的房间"),
    "q1_panselo_house_01_hall": ("The Hall", "走廊"),
    "q1_panselo_house_01": ("Vizu's House", "维祖的家"),
    "q1_panselo_village_02": ("Upper Panselo", "潘瑟洛上村"),
    "q1_panselo_warehouse": ("The Warehouse", "仓库"),
    "q1_duri_forest_01": ("Duri Forest", "杜里森林"),
    "road_01": ("Lakeside Road", "湖畔小路"),
    "road_02": ("Crate Yard", "木箱院子"),
    "road_03": ("Well of Ladders", "梯子井"),
    "road_04": ("Bug Meadow", "虫子草地"),
    "road_05": ("Road's End", "路的尽头"),
}


def gen_misc(folder, lang):
    chn = lang == "CHN"
    rows = []

    def add(k, v):
        rows.append({"BASE": k, "TRANSLATE_PC": v})

    add("__OPT_ACCESS_ON", "开" if chn else "ON")
    add("__OPT_ACCESS_OFF", "关" if chn else "OFF")
    add("__OPT_ACCESS_ON2", "●" if chn else "[X]")
    add("__OPT_ACCESS_OFF2", "○" if chn else "[ ]")
    add("__OPT_ACCESS_FIXED_STICK", "固定摇杆" if chn else "Fixed stick")
    add("__OPT_ACCESS_STICK", "浮动摇杆" if chn else "Floating stick")
    add("__OPT_ACCESS_HANDLE", "方向键" if chn else "D-pad")
    add("__OPT_ACCESS_swapMode", "冲刺方式" if chn else "Sprint mode")
    # the sleeping hero's wake-up hints
    add("WAKE_UP_TUT", "按跳跃键醒来" if chn else "Press jump to wake up")
    add("JUMP_TUT", "按跳跃键起身" if chn else "Press jump to get up")
    for k, (eng_name, chn_name) in OPT_ACCESS_TEMPLATES.items():
        add("__OPT_ACCESS_" + k, ("%s：{0}{1}" % chn_name) if chn else ("%s: {0}{1}" % eng_name))
    for k, (eng_text, chn_text) in OPT_TEXTS.items():
        add(k, chn_text if chn else eng_text)
    add("INVENTORY_FULL", "背包已满！{0}" if chn else "Inventory full! {0}")
    add("ITEM_GET", "获得了{0}！" if chn else "Got {0}!")
    add("ITEM_GET_MULTIPLE", "获得了{0}个{1}！" if chn else "Got {0} x {1}!")
    # the script's item gain notices
    add("ITEM_RECEIVE", "收到了{0}！" if chn else "Received {0}!")
    add("ITEM_RECEIVE_MULTIPLE", "收到了{0}个{1}！" if chn else "Received {0} x {1}!")
    for table in (MISC_TEXTS, ROOM_NAMES):
        for k, (eng_text, chn_text) in table.items():
            add(k, chn_text if chn else eng_text)
    add("FORMAT_SAMPLE", "{0} 和 {1}" if chn else "{0} and {1}")
    # HUD and item texts: the demo room's banners (two doors share a name) and its tutorial hint
    add("HUD_DEMO_TOWN", "潘瑟洛" if chn else "Panselo")
    add("HUD_DEMO_CAVE", "洞窟" if chn else "The Cave")
    add("HUD_DEMO_TUT", "按@Wheel打开工具轮" if chn else "Press @Wheel for the tool wheel")
    # the hero's status messages, each with an item's name (and the minutes left)
    add("PLAYED_SONG", "你演奏了{0}！" if chn else "You played the {0}!")
    add("ITEM_FRIED", "{0}保护了你！" if chn else "Your {0} protected you!")
    add("USED_OIL", "{0}让你挣脱了！" if chn else "Your {0} set you free!")
    add("CANT_PLAY_SONG", "{0}还需等待{1}分钟。" if chn else "{0} needs {1} more minutes.")
    # the opening menu's boxes and screens (copy and erase take the slot numbers)
    for k, (eng_text, chn_text) in OP_MENU_TEXTS.items():
        add(k, chn_text if chn else eng_text)
    if chn:
        add("CHN_ONLY_KEY", "只有中文")  # a key the English sheet lacks
    write_sheet(folder, lang + "_misc", ["BASE", "TRANSLATE_PC"], rows)


# ----------------------------------------------------------------------------- attacks
ATTACKS = [
    "none", "q1_liftable_small", "q1_liftable_large", "q1_bomb", "q1_bug_blast", "q1_cutscene_explosion",
    "q1_javelin_bomb", "q1_kobold_missile_explosion", "q1_kobold_missile_explosion2", "q1_moth_bomb",
    "q1_mother_missile_exp", "q1_phalanx_bomb", "q1_phalanx_cluster", "q1_remote_bomb", "q1_shrapnel_blast",
    "q1_vizu_missile_explosion", "q1_wrecker_emp", "q1_cacti_bomb", "q1_mutant_bomb", "q1_dekea_nut",
    "q1_duri_fruit", "q1_duri_fruit_boss", "q1_tumble_weed", "q1_flint", "q1_harpy_whirl", "q1_saw_blade",
    "q1_paddle_blade", "q1_stealer_swoop", "q1_bug_pierce", "q1_bull_bee", "q1_cave_bat", "q1_slug", "q1_spider",
    "alex_sling_rock", "clear_field", "drowning", "megalith_beam", "q1_acid_pool", "q1_arboar_whip",
    "q1_beam_drone", "q1_boar_wind", "q1_borg_vert_slash", "q1_boss_toad_boulder", "q1_boss_toad_chew",
    "q1_boss_toad_great_wind", "q1_boss_toad_spit", "q1_boss_toad_stomp", "q1_boss_toad_super_stomp",
    "q1_bug_bite", "q1_bug_queen_tackle", "q1_bug_queen_web", "q1_chandelier", "q1_firefish_burst",
    "q1_kobold_boss_dive", "q1_kobold_boss_slash", "q1_kobold_boss_slash2", "q1_kobold_boss_swipe",
    "q1_kobold_boss_swipe2", "q1_kobold_ship_laser", "q1_kobold_ship_laser2", "q1_matri_pogo", "q1_matri_slide",
    "q1_mutanteater_chew", "q1_phalanx_beam_mill", "q1_phalanx_clust_shard", "q1_phalanx_nest",
    "q1_phalanx_shield", "q1_phalanx_throw", "q1_poison_slime", "q1_sand_drake_roll", "q1_shadow_air_atk",
    "q1_shadow_atk", "q1_shadow_charged", "q1_shadow_headbutt", "q1_shadow_rockets", "q1_shockwave", "q1_slime",
    "q1_throw_damage", "q1_viking_wind", "q1_vizu_atk", "q1_vizu_bullet", "q1_vizu_headbutt_rebound",
    "q1_vizu_roll_atk", "q1_wrecker_crash", "q1_wrecker_crash_wind", "q1_wrecker_slap", "q1_wrecker_throw",
    "q1_wrecker_wind", "q1_zombot_slash",
    # the projectiles that explosions throw and scripts drop
    "q1_javelin_particle", "q1_shrapnel", "q1_phalanx_shrap", "q1_acid_air", "q1_fell_rock",
    # the hero's swings, headbutt and rocket
    "q1_vizu_air_atk", "q1_vizu_charge_atk", "q1_vizu_headbutt", "q1_vizu_rockets",
    # the fire fish's charge and tail lash
    "q1_firefish_charge", "q1_firefish_tail",
    # the toad boss's landing gust
    "q1_boss_toad_wind",
    # the angry puki's charge and tackle, the cornered scorpion's sting
    "q1_puki_body_slam", "q1_puki_tackle", "q1_scorpion",
    # the slime boss's whips and spike bursts (normal, poison, large)
    "q1_slime_boss_whip1", "q1_slime_boss_whip2", "q1_slime_boss_whip3", "q1_slime_boss_spike1",
    "q1_slime_boss_spike2", "q1_slime_boss_spike3",
]
# Rows whose cells the boss fights need as they are: the special fruit is the toad's weak point (its
# burst carries the super effect), and the toad's landing gust pushes more than it hurts.
ATTACK_OVERRIDES = {
    "q1_duri_fruit_boss": {"EFFECT_02": "SUPER_EFFECTIVE"},
    "q1_boss_toad_wind": {"DMG": "4", "KB_FORCE": "9.0", "HIT_MATERIAL": "WIND_PUSH", "EFFECT_01": "WIND_PUSH",
                          "MULTIDIR_KB": "Y"},
}
# The attack records of the projectile kinds (every kind's key that ATTACKS lacks).
PROJECTILE_ATTACKS = [
    "vizu_jolt_bullet", "flysentry_volt_ball", "keeper_red_laser_beam", "vizu_sling_rock", "vizu_sling_rock2",
    "q1_javelin_normal", "q1_javelin_charged", "q1_shadow_javelin", "q1_sand_drake_rock", "q1_arboar_rock",
    "q1_boar_rock", "q1_troll_rock", "q1_blow_dart", "q1_cacti_dart", "q1_mutant_dart", "vizu_arrow",
    "vizu_arrow2", "q1_shadow_arrow", "q1_bowknight_arrow", "q1_spearknight_javelin", "q1_plate_arrow",
    "q1_harpy_feather", "q1_harpy_rock", "q1_harpy_wood", "q1_harpy_bomb", "q1_bit_bot_bullet",
    "q1_turret_bullet", "q1_slime_boss_spit1", "q1_slime_boss_spit2", "q1_lava_rock", "q1_firefish_spit",
    "q1_boss_duri_bullet", "q1_ninja_star", "q1_boss_drake_star", "q1_mother_rock", "q1_boss_toad_rock",
    "q1_dug_rock", "q1_perro_poo", "q1_troll_rope", "q1_arboar_fire", "q1_arboar_splint", "q1_borg_fire",
    "q1_shadow_rock", "q1_kobold_bullet", "q1_kobold_bullet_end", "q1_scrapper_bullet", "q1_mother_bullet",
    "q1_varidi_bullet", "q1_kobold_missile", "q1_vizu_missile", "q1_plate_laser", "q1_wrecker_laser",
    "q1_phalanx_feather", "q1_phalanx_homing", "q1_phalanx_v_shot", "q1_phalanx_homing_alt",
]
# Projectiles that bounce off walls: the sling rocks, the javelins (a wall gives the javelin its chance
# to stick), the bouncing lasers, the volt ball, the borg fire and the shadow rock.
REFLECT_ON_GROUND = {"alex_sling_rock", "vizu_sling_rock", "vizu_sling_rock2", "q1_javelin_normal",
                     "q1_javelin_charged", "q1_shadow_javelin", "vizu_jolt_bullet", "keeper_red_laser_beam",
                     "flysentry_volt_ball", "q1_borg_fire", "q1_shadow_rock"}
# Projectiles of ATTACKS that end against ground: the acid spit (it leaves creep where it lands).
EXTINGUISH_ON_GROUND = {"q1_acid_air"}
# Projectiles that fly through ground: the boss star, the troll's net and the feathers.
PASS_THRU_GROUND = {"q1_boss_drake_star", "q1_troll_rope", "q1_phalanx_feather"}
HITBOX_MATERIALS = ["VIZU_METAL_WPN", "ELECTRIC_JOLT", "BOMB_BLAST", "CUT_STAB", "WIND_PUSH", "THROWN_SOLID_2",
                    "Q1_ENEMY", "Q1_BAT", "Q1_ROCK", "Q1_STAB", "Q1_BOMB", "THROWN_SOLID_1"]
HURTBOX_MATERIALS = ["HIDE", "TOUGH_HIDE", "WEAK_HIDE", "ROCK", "WEAK_ROCK", "DIRT", "WOOD", "METALLIC", "CLOUD",
                     "CRYSTAL", "GLASS", "BONE", "LIFT_WOOD_S", "LIFT_WOOD_L", "LIFT_METAL_S", "LIFT_METAL_L",
                     "LIFT_METAL_H", "LIFT_METAL_W", "LIFT_CERAMIC_S", "LIFT_CERAMIC_L"]
ATK_EFFECTS = ["PHYSICAL", "ELECTRIC", "BOMB", "SLASH", "FLAME", "LIGHT", "TUG", "WIND_PUSH"]

ATK_HEADER = ["NAME", "ATK_CLASS", "DMG", "KB_FORCE", "HIT_MATERIAL", "EFFECT_01", "EFFECT_02", "SIDE_EFFECTS",
              "PROJ_RXN_TO_GND", "MAX_DMG", "KB_ANGLE", "MULTIDIR_KB", "KB_ANGLE_VAR", "IMMUNE_TAG", "COLLIDE_PT",
              "REFLECTABLE", "ABSORBABLE", "X_PRIORITY", "COLOR"]


def gen_attacks(folder):
    rows = [{"NAME": "NAME (row not read)", "ATK_CLASS": "DISJOINT", "DMG": "0", "KB_FORCE": "0"}]
    for k, name in enumerate(ATTACKS):
        bomb = "bomb" in name or "explosion" in name or "blast" in name or name.endswith("_exp") or "emp" in name
        proj = any(w in name for w in ("bullet", "rock", "spit", "dart", "laser", "beam")) and name != "q1_vizu_rockets"
        body = any(w in name for w in ("tackle", "slide", "roll", "pogo", "bat", "slug", "spider", "bee", "slime"))
        r = {
            "NAME": name,
            "ATK_CLASS": "PROJECTILE" if proj else ("BODY" if body else "DISJOINT"),
            "DMG": "0" if name in ("none", "clear_field") else str(5 + (k * 7) % 40),
            "KB_FORCE": "0" if name == "none" else ("%.1f" % (4 + (k % 9) * 1.5)),
            "HIT_MATERIAL": "" if name == "none" else ("BOMB_BLAST" if bomb else HITBOX_MATERIALS[k % len(HITBOX_MATERIALS)]),
            "EFFECT_01": "" if name == "none" else ("BOMB" if bomb else ATK_EFFECTS[k % len(ATK_EFFECTS)]),
            "EFFECT_02": "BOX_DESTROYER" if bomb else "",
            "SIDE_EFFECTS": "STUN,1" if "emp" in name else ("TIED,2" if "web" in name else ""),
            "PROJ_RXN_TO_GND": "REFLECT" if name in REFLECT_ON_GROUND else
                               ("EXTINGUISH" if proj or name in EXTINGUISH_ON_GROUND else ""),
            "MAX_DMG": "" if k % 3 else "40",
            "KB_ANGLE": "" if bomb else str((k * 15) % 90),
            "MULTIDIR_KB": "Y" if bomb else ("y" if k % 11 == 0 else ""),
            "KB_ANGLE_VAR": "10.5" if proj else "",
            "IMMUNE_TAG": name if bomb else "",
            "COLLIDE_PT": "HITBOX" if proj else ("HITBOX_OFFSET_B" if "slash" in name else ""),
            "REFLECTABLE": "Y" if proj else "",
            "ABSORBABLE": "Y" if "bullet" in name else "",
            "X_PRIORITY": "0.5" if "boss" in name else "",
            "COLOR": "f7941d" if bomb else "",
        }
        r.update(ATTACK_OVERRIDES.get(name, {}))
        rows.append(r)
    for k, name in enumerate(PROJECTILE_ATTACKS):
        rows.append({
            "NAME": name,
            "ATK_CLASS": "PROJECTILE",
            "DMG": str(4 + (k * 5) % 30),
            "KB_FORCE": "%.1f" % (6 + (k % 7) * 1.5),
            "HIT_MATERIAL": HITBOX_MATERIALS[(k + 5) % len(HITBOX_MATERIALS)],
            "EFFECT_01": "PHYSICAL",
            "PROJ_RXN_TO_GND": "REFLECT" if name in REFLECT_ON_GROUND else
                               ("NO_RXN_PASS_THRU" if name in PASS_THRU_GROUND else "EXTINGUISH"),
            "KB_ANGLE": str((k * 20) % 90),
            "KB_ANGLE_VAR": "10.5",
            "COLLIDE_PT": "HITBOX",
            "REFLECTABLE": "Y",
            "ABSORBABLE": "Y" if "bullet" in name else "",
        })
    # creature foes: the krill's body hit
    rows.append({"NAME": "q1_krill", "ATK_CLASS": "BODY", "DMG": "6", "KB_FORCE": "6.0", "HIT_MATERIAL": "Q1_ENEMY",
                 "EFFECT_01": "PHYSICAL", "KB_ANGLE": "45"})
    # crawler bugs: the thorny body and the spiked drone's blades
    for name, dmg, kb in [("q1_bug_thorn", 5, 6.0), ("q1_crawl_mech", 6, 6.5)]:
        rows.append({"NAME": name, "ATK_CLASS": "BODY", "DMG": str(dmg), "KB_FORCE": "%.1f" % kb,
                     "HIT_MATERIAL": "Q1_STAB", "EFFECT_01": "PHYSICAL", "KB_ANGLE": "50"})
    # ground and ambush foes: the boars' tusks and hoofs, the toads' slams and tongue, the wendigo's claws
    for name, cls, dmg, kb, mat, angle in [
            ("q1_boar_charge", "BODY", 12, 11.0, "Q1_ENEMY", 55), ("q1_babyboar_charge", "BODY", 6, 8.0, "Q1_ENEMY", 55),
            ("q1_arboar_charge", "BODY", 14, 12.0, "Q1_ENEMY", 55), ("q1_boar_stomp", "BODY", 10, 9.0, "Q1_ENEMY", 80),
            ("q1_babyboar_stomp", "BODY", 5, 6.0, "Q1_ENEMY", 80), ("q1_arboar_stomp", "BODY", 12, 10.0, "Q1_ENEMY", 80),
            ("q1_toad_body_slam", "BODY", 6, 8.0, "Q1_ENEMY", 45), ("q1_rock_toad_slam", "BODY", 10, 9.5, "Q1_ROCK", 45),
            ("q1_invis_toad_slam", "BODY", 8, 8.0, "Q1_ENEMY", 45),
            ("q1_invisi_toad_tongue", "DISJOINT", 9, 7.0, "Q1_STAB", 15),
            ("q1_wendigo_slash1", "DISJOINT", 14, 12.0, "CUT_STAB", 80),
            ("q1_wendigo_slash2", "DISJOINT", 16, 13.0, "CUT_STAB", 30)]:
        rows.append({"NAME": name, "ATK_CLASS": cls, "DMG": str(dmg), "KB_FORCE": "%.1f" % kb, "HIT_MATERIAL": mat,
                     "EFFECT_01": "SLASH" if "slash" in name else "PHYSICAL", "KB_ANGLE": str(angle)})
    # creep and plants: the acid floor and lava puddle, the man-eaters' chew, spit and tentacle whips
    for name, cls, dmg, kb, mat, effect, angle in [
            ("q1_acid_floor", "DISJOINT", 4, 5.0, "Q1_ENEMY", "PHYSICAL", 80),
            ("q1_lava_puddle", "DISJOINT", 8, 7.0, "Q1_ENEMY", "FLAME", 80),
            ("q1_maneater_chew", "DISJOINT", 3, 0.0, "Q1_ENEMY", "PHYSICAL", 90),
            ("q1_maneater_spit", "DISJOINT", 6, 12.0, "Q1_ENEMY", "PHYSICAL", 90),
            ("q1_maneater_spit_ex", "DISJOINT", 2, 12.0, "Q1_ENEMY", "PHYSICAL", 90),
            ("q1_mutanteater_spit", "DISJOINT", 10, 14.0, "Q1_ENEMY", "PHYSICAL", 90),
            ("q1_maneater_tentacle", "DISJOINT", 6, 9.0, "Q1_ENEMY", "PHYSICAL", 40),
            ("q1_mutanteater_tentacle", "DISJOINT", 10, 11.0, "Q1_ENEMY", "PHYSICAL", 40)]:
        rows.append({"NAME": name, "ATK_CLASS": cls, "DMG": str(dmg), "KB_FORCE": "%.1f" % kb, "HIT_MATERIAL": mat,
                     "EFFECT_01": effect, "KB_ANGLE": str(angle)})
    # the warriors: the viking's axe, the spear knight's blade and spear, the troll's club and feet,
    # the ninja's sword and the crossbow knight's shove
    for name, cls, dmg, kb, mat, effect, angle in [
            ("q1_viking_slash", "DISJOINT", 14, 12.0, "CUT_STAB", "SLASH", 30),
            ("q1_viking_slash2", "DISJOINT", 16, 14.0, "CUT_STAB", "SLASH", 50),
            ("q1_spearknight_slash", "DISJOINT", 14, 12.0, "CUT_STAB", "SLASH", 30),
            ("q1_spearknight_thrust", "DISJOINT", 12, 13.0, "CUT_STAB", "PHYSICAL", 45),
            ("q1_troll_smash", "DISJOINT", 22, 15.0, "Q1_ENEMY", "PHYSICAL", 30),
            ("q1_troll_stomp", "BODY", 18, 12.0, "Q1_ENEMY", "PHYSICAL", 80),
            ("q1_ninja_slash", "DISJOINT", 12, 11.0, "CUT_STAB", "SLASH", 30),
            ("q1_bowknight_shove", "DISJOINT", 6, 14.0, "Q1_ENEMY", "PHYSICAL", 30)]:
        rows.append({"NAME": name, "ATK_CLASS": cls, "DMG": str(dmg), "KB_FORCE": "%.1f" % kb, "HIT_MATERIAL": mat,
                     "EFFECT_01": effect, "KB_ANGLE": str(angle)})
    # the borg's horizontal slash and the zombot's somersault
    for name, cls, dmg, kb, mat, effect, angle in [
            ("q1_borg_hort_slash", "DISJOINT", 14, 12.0, "CUT_STAB", "SLASH", 20),
            ("q1_zombot_somersault", "DISJOINT", 12, 11.0, "Q1_ENEMY", "PHYSICAL", 60)]:
        rows.append({"NAME": name, "ATK_CLASS": cls, "DMG": str(dmg), "KB_FORCE": "%.1f" % kb, "HIT_MATERIAL": mat,
                     "EFFECT_01": effect, "KB_ANGLE": str(angle)})
    # the computer arenas' shock panels: the discharge column and the floor and ceiling strips (their
    # knock-back angle is set by the strip)
    for name, dmg, kb in [("q1_comp_shock_panel", 14, 10.0), ("q1_comp_floor_denial", 8, 12.0)]:
        rows.append({"NAME": name, "ATK_CLASS": "DISJOINT", "DMG": str(dmg), "KB_FORCE": "%.1f" % kb,
                     "HIT_MATERIAL": "ELECTRIC_JOLT", "EFFECT_01": "ELECTRIC", "KB_ANGLE": "90"})
    # the drake boss: its roll and tail, the chomp's push and bite, the lava breath's scale and the wind
    for name, cls, dmg, kb, mat, effect, angle in [
            ("q1_boss_drake_roll", "BODY", 14, 12.0, "Q1_ENEMY", "PHYSICAL", 45),
            ("q1_boss_drake_tail", "DISJOINT", 12, 13.0, "Q1_ENEMY", "PHYSICAL", 20),
            ("q1_boss_drake_chomp_push", "DISJOINT", 2, 8.0, "WIND_PUSH", "WIND_PUSH", 20),
            ("q1_boss_drake_chomp_bite", "DISJOINT", 20, 12.0, "Q1_STAB", "PHYSICAL", 60),
            ("q1_boss_drake_fire_scale", "DISJOINT", 10, 9.0, "Q1_ENEMY", "FLAME", 70),
            ("q1_boss_drake_great_wind", "DISJOINT", 2, 16.0, "WIND_PUSH", "WIND_PUSH", 10)]:
        rows.append({"NAME": name, "ATK_CLASS": cls, "DMG": str(dmg), "KB_FORCE": "%.1f" % kb, "HIT_MATERIAL": mat,
                     "EFFECT_01": effect, "KB_ANGLE": str(angle)})
    # the final computer's skull spinning as a saw
    rows.append({"NAME": "q1_mother_blade", "ATK_CLASS": "DISJOINT", "DMG": "18", "KB_FORCE": "14.0",
                 "HIT_MATERIAL": "CUT_STAB", "EFFECT_01": "SLASH", "KB_ANGLE": "45"})
    # a row without a name is skipped by the loader
    rows.append({"NAME": "", "ATK_CLASS": "DISJOINT", "DMG": "1", "KB_FORCE": "1"})
    write_sheet(folder, SHARED + "AttackStats", ATK_HEADER, rows)


# ----------------------------------------------------------------------------- loot
DROP_GROUPS = ["Q1_BOX_S", "Q1_BOX_L", "Q1_BOULDER_S", "Q1_BOULDER_L", "Q2_BOX_KEEPER_S", "Q2_BOX_KEEPER_L",
               "Q2_BOX_FAE_S", "Q2_BOX_FAE_L", "Q1_AONC_ANURI_SKEL", "Q1_AONC_ANURI_SKUL", "Q1_AONC_CACTI",
               "Q1_AONC_ZOMBOT", "Q1_BABYBOAR", "Q1_BIT_BOT", "Q1_BOAR", "Q1_BORG", "Q1_BOWKNIGHT",
               "Q1_BUG_SPIKE", "Q1_CAVE_BAT", "Q1_CHANDELIER", "Q1_DART_STATUE", "Q1_DEKEA_NUT", "Q1_DURI_FRUIT",
               "Q1_EASY_TURRET", "Q1_EVIL_EYE", "Q1_FIREFISH", "Q1_FISH_L", "Q1_FISH_M", "Q1_FISH_S",
               "Q1_FLYING_MINE", "Q1_FLYING_SCRAPPER", "Q1_HARPY_LAMP", "Q1_KOBOLD", "Q1_MANEATER",
               "Q1_MECH_CRAWLER", "Q1_METAL_SLUG", "Q1_MOON_FRUIT", "Q1_MUTANTEATER", "Q1_NINJA", "Q1_PLANTBOAR",
               "Q1_ROLLO_MINE", "Q1_SLIME", "Q1_SLIME_BOSS", "Q1_SPEARKNIGHT", "Q1_STEALER", "Q1_TROLL",
               "Q1_TUMBLEWEED", "Q1_VIKING", "Q1_WEBAONC_L", "Q1_WEBAONC_S", "Q1_WENDIGO", "Q1_WRECKER",
               "Q1_ZOMBOT_BROKEN", "Q1_ZOMBOT_RED", "Q1_ZOMBOT_WHITE"]


def gen_drops(folder):
    rows = [{"GAME": "", "GROUP": "GROUP (row not read)", "DROP_DATA": ""}]
    for k, g in enumerate(DROP_GROUPS):
        game = "2" if g.startswith("Q2_") else ("1" if k % 4 == 1 else "")
        text = "1#NOTHING;0.4#SPAWN_pickup,Q1_RAI,%d;0.1#SPAWN_loot,%d" % (1 + k % 5, 3 + k % 3)
        rows.append({"GAME": game, "GROUP": g, "DROP_DATA": text})
    # creature foes: krill (raw and cooked), bull bees, jellyroids and aviads
    for k, g in enumerate(["Q1_KRILL", "Q1_COOKED_KRILL", "Q1_BEE", "Q1_JELLY", "Q1_BUG_AVIAD"]):
        rows.append({"GAME": "", "GROUP": g,
                     "DROP_DATA": "1#NOTHING;0.5#SPAWN_pickup,Q1_RAI,%d;0.15#SPAWN_loot,%d" % (1 + k, 3 + k % 3)})
    # ground and ambush foes: the spider, the drake and the three toads
    for k, g in enumerate(["Q1_SPIDER", "Q1_DRAKE", "Q1_TOAD", "Q1_ROCK_TOAD", "Q1_INVISI_TOAD"]):
        rows.append({"GAME": "", "GROUP": g,
                     "DROP_DATA": "1#NOTHING;0.5#SPAWN_pickup,Q1_RAI,%d;0.15#SPAWN_loot,%d" % (2 + k, 3 + k % 3)})
    # crawler bugs: the acid and food bugs' bodies
    for k, g in enumerate(["Q1_BUG_ACID", "Q1_BUG_FOOD"]):
        rows.append({"GAME": "", "GROUP": g,
                     "DROP_DATA": "1#NOTHING;0.5#SPAWN_pickup,Q1_RAI,%d;0.2#SPAWN_loot,%d" % (2 + k, 3 + k)})
    # the small animals' meat: raw and cooked
    for k, g in enumerate(["Q1_WILD_BIRD", "Q1_ROAST_BIRD", "Q1_MYSTERY", "Q1_COOKED_MYSTERY"]):
        rows.append({"GAME": "", "GROUP": g, "DROP_DATA": "1#NOTHING;0.5#SPAWN_loot,%d" % (3 + k % 3)})
    # the catch of the fishing room: its raw fish and shrimp
    rows.append({"GAME": "", "GROUP": "Q1_TURTLE", "DROP_DATA": "1#NOTHING;0.5#SPAWN_pickup,Q1_RAI,6"})
    rows.append({"GAME": "", "GROUP": "Q1_MOLLUSK", "DROP_DATA": "1#SPAWN_loot,226"})
    rows.append({"GAME": "", "GROUP": "Q1_INVISI_FISH", "DROP_DATA": "1#SPAWN_loot,225|SPAWN_pickup,Q1_RAI,3"})
    # the harpy
    rows.append({"GAME": "", "GROUP": "Q1_HARPY", "DROP_DATA": "1#NOTHING;0.5#SPAWN_pickup,Q1_RAI,5;0.15#SPAWN_loot,4"})
    # a sure drop of loot and coins (the demo room's breakable block)
    rows.append({"GAME": "", "GROUP": "DEMO_SURE_DROP",
                 "DROP_DATA": "1#SPAWN_loot,3|SPAWN_pickup,Q1_RAI,4;0.05#SPAWN_loot,212|SPAWN_pickup,Q1_RAI,10"})
    write_sheet(folder, SHARED + "drop_sheet", ["GAME", "GROUP", "DROP_DATA"], rows)


# ----------------------------------------------------------------------------- impact reactions
def gen_ipeas(folder):
    rows = []
    for i, hm in enumerate(HITBOX_MATERIALS):
        r = {"NAME": hm}
        for j, um in enumerate(HURTBOX_MATERIALS):
            sfx = 10 + (i * 3 + j) % 40
            if um.startswith("LIFT_"):
                r[um] = "common_sfx,%d" % sfx
            elif (i + j) % 3 == 0:
                r[um] = "cpart,POW_BURST,intensity$2|common_sfx,%d#action_shake,duration$0.1#action_pause,0.05" % sfx
            elif (i + j) % 3 == 1:
                r[um] = "#common_sfx,%d#common_sfx,%d|action_pause,0.1" % (sfx, sfx + 1)
            else:
                r[um] = "cpart,SPARK_RAYS|common_sfx,%d##" % sfx
        rows.append(r)
    write_sheet(folder, SHARED + "IPEAS", ["NAME"] + HURTBOX_MATERIALS, rows)


# ----------------------------------------------------------------------------- credits
def gen_credits(folder):
    rows = [
        {"Category": "Direction", "Name": "", "Reason": ""},
        {"Category": "", "Name": "A. Placeholder", "Reason": ""},
        {"Category": "", "Name": "", "Reason": ""},
        {"Category": "Programming", "Name": "", "Reason": ""},
        {"Category": "", "Name": "B. Placeholder", "Reason": "engine and tools"},
        {"Category": "", "Name": "C. Placeholder", "Reason": ""},
        {"Category": "", "Name": "", "Reason": ""},
        {"Category": "Special thanks", "Name": "", "Reason": ""},
        {"Category": "", "Name": "Every player", "Reason": "for playing"},
    ]
    write_sheet(folder, SHARED + "Intro Credits File", ["Category", "Name", "Reason"], rows)
    # end credits: every slide type once; the splice and the middle mash share their title (it stays
    # lit across the change); the first slide stays 2 s longer; each pictures slide is exactly four
    # rows, one place left empty, and the last caption shows the completion; END_FILE closes it.
    end = [
        {"left": "TITLE:Quillmere***the journey ends:", "mid": "triple_column", "right": "2"},
        {"left": "Direction", "mid": "Art", "right": "Music"},
        {"left": "A. Placeholder", "mid": "B. Placeholder", "right": "C. Placeholder"},
        {"left": "D. Placeholder", "mid": "", "right": "E. Placeholder"},
        {"left": "TITLE:Programming:", "mid": "left_right_splice", "right": ""},
        {"left": "F. Placeholder", "mid": "", "right": "G. Placeholder"},
        {"left": "H. Placeholder", "mid": "", "right": ""},
        {"left": "TITLE:Programming:", "mid": "middle_mash", "right": "0.5"},
        {"left": "Engine", "mid": "", "right": "I. Placeholder"},
        {"left": "Tools", "mid": "", "right": "J. Placeholder"},
        {"left": "TITLE:Friends:", "mid": "pictures", "right": "1"},
        {"left": "3", "mid": "The elder", "right": "flipped"},
        {"left": "", "mid": "", "right": ""},
        {"left": "7", "mid": "A traveller***from afar", "right": "scale,1.5,angle,10,pic_offset,0.5,-0.5"},
        {"left": "52", "mid": "Completion: {0}%", "right": "offset,1,-1,color,ffd0d0"},
        {"left": "TITLE:Foes:", "mid": "pictures_asia", "right": ""},
        {"left": "11", "mid": "Boar", "right": ""},
        {"left": "12", "mid": "Toad", "right": "flipped,scale,0.75"},
        {"left": "13", "mid": "Drake", "right": ""},
        {"left": "14", "mid": "Slime", "right": "angle,-15"},
        {"left": "TITLE:End:", "mid": "END_FILE", "right": ""},
    ]
    write_sheet(folder, SHARED + "End Credits File", ["left", "mid", "right"], end)


# ----------------------------------------------------------------------------- lazy objects
# One entry per row, numbered from 0: condition (may be empty), kind and settings joined by "/=/".
LAZY_OBJS = [
    "/=/bulb/=/color=ffd080;intensity=1.5",
    "PUZZLE_ID_EQS,0,FLIP_ON/=/bulb/=/color=ff4040",
    "/=/trigger/=/GIS=puzzle,id$6,msg$ACTIVATE;remove",
]


def gen_lazy_objects(folder):
    write_sheet(folder, SHARED + "lazy_objects", ["LAZY_OBJ"], [{"LAZY_OBJ": e} for e in LAZY_OBJS])


# ----------------------------------------------------------------------------- art viewer
def gen_art_unlock(folder):
    """pause menu: the art viewer's pictures data/ArtUnlock/0.png .. 32.png (small plain pictures)."""
    import struct
    import zlib
    os.makedirs(folder, exist_ok=True)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)

    w, h = 32, 18
    for n in range(33):
        colour = bytes(((n * 53) % 256, (n * 97 + 80) % 256, (n * 31 + 160) % 256, 255))
        raw = b"".join(b"\0" + colour * w for _ in range(h))
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(os.path.join(folder, "%d.png" % n), "wb") as f:
            f.write(png)


def main():
    repo = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(repo, "data", "Data")
    os.makedirs(folder, exist_ok=True)
    gen_bools(folder)
    for lang in ("CHN", "ENG"):
        first_lines = gen_lines(folder, lang)
        gen_items(folder, lang)
        gen_badges(folder, lang)
        gen_missions(folder, lang, first_lines)
        gen_misc(folder, lang)
    gen_attacks(folder)
    gen_drops(folder)
    gen_ipeas(folder)
    gen_credits(folder)
    gen_lazy_objects(folder)
    gen_art_unlock(os.path.join(os.path.dirname(folder), "ArtUnlock"))  # pause menu: the art viewer


if __name__ == "__main__":
    main()
