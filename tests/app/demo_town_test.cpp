// The town demo: its people talk, pace and walk their paths, its animals keep their moods, lay
// their egg and answer petting, all built from data/Levels/demo_town.xml in the main scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/audio/audio.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderer.h"
#include "level/level_build_logic.h"
#include "physics_combat/carcass_logic.h"
#include "physics_combat/item_generator.h"
#include "script/dialoguer_logic.h"
#include "script/director_logic.h"
#include "script/gis_interpreter.h"
#include "tests/app/placed_scene.h"
#include "town/animal_life_logic.h"
#include "town/animal_life_small_logic.h"
#include "town/npc_logic.h"

namespace apptest {
namespace {

// The player as the town's people see it: where it stands and what it was told.
struct Listener : IVizuScript {
  // Has to be set before the room's people or animals ask for the player, because GetTransform
  // dereferences it without a check.
  eng::Object* body = nullptr;
  // Kept in order of arrival, so that a test can read the latest command and its level from the
  // back.
  std::vector<std::pair<VIZU_CMD, float>> commands;
  bool sleeping = false;
  void SetVizuModeOnLevelLoad(VIZU_MODE) override {}
  void SendVizuCommand(VIZU_CMD c, float level) override { commands.emplace_back(c, level); }
  // Every other query gets false, and so does IS_SLEEPING until a test sets the flag.
  bool QueryStatus(VIZU_QUERY_STATUS q) override { return q == VIZU_QUERY_STATUS::IS_SLEEPING && sleeping; }
  eng::Transform* GetTransform() override { return &body->transform(); }
};

// Opens the town for each test and puts the Listener in the player's place, so a test moves the
// player by setting a position and reads the commands sent to it.
class DemoTownTest : public PlacedSceneTest {
 protected:
  // The room opens first and the Listener is installed last, so it replaces whatever player script
  // the load left in place. A failed Open ends the set-up before the swap.
  void SetUp() override {
    PlacedSceneTest::SetUp();
    ASSERT_TRUE(Open("demo_town")) << AllErrors();
    ASSERT_EQ(AllErrors(), "");
    player.body = E().CreateObject("Listener");
    player.body->transform().SetPosition({2, 112, 0});
    QM2::vizu_script = &player;
  }
  // The Listener is a member of this fixture, so the global pointer is cleared before the fixture
  // goes away; otherwise it would dangle into the next test.
  void TearDown() override {
    QM2::vizu_script = nullptr;
    PlacedSceneTest::TearDown();
  }
  // Looks the name up in the director's map, where at() throws std::out_of_range for a name the
  // room did not register.
  NpcLogic* Named(const std::string& name) {
    eng::Transform* t = QM2::director->name_transform_map.at(name);
    return t->object()->GetComponent<NpcLogic>();
  }
  template <class T>
  T* NamedAnimal(const std::string& name) {
    return QM2::director->name_transform_map.at(name)->object()->GetComponent<T>();
  }
  // One step is 0.02 s, so 50 steps make a second. The waits in the tests below are chosen on this
  // basis, usually one just short of a limit and one just past it.
  void Steps(int n) { Frames(n, 0.02f); }

  Listener player;
};

TEST_F(DemoTownTest, EveryoneIsPlacedFromTheRoom) {
  int talkers = 0, marks = 0;
  // Talkers and points of interest are the same class; the conditional selects the counter to
  // increment.
  for (NpcLogic* n : Live<NpcLogic>()) (n->IsPointOfInterest() ? marks : talkers)++;
  EXPECT_EQ(talkers, 3);
  EXPECT_EQ(marks, 2);  // the save point's "!" and the campfire's
  EXPECT_EQ(Live<AnimalLifeLogic>().size(), 5u);       // puki, perro, cat, dog, camel
  EXPECT_EQ(Live<AnimalLifeSmallLogic>().size(), 5u);  // two birds, mouse, scorpion, lizard
  EXPECT_EQ(Named("oskar")->_npc_behavior, NpcLogic::NPC_BEHAVIOR::PACING);
  // Pacing starts with the placement itself: no step has been run by the test yet.
  EXPECT_EQ(Named("oskar")->state, NpcLogic::NPC_STATE::WALK);
  EXPECT_EQ(Named("mirel")->_npc_behavior, NpcLogic::NPC_BEHAVIOR::STAND);
  EXPECT_EQ(NamedAnimal<AnimalLifeLogic>("town_perro")->PerroState(), AnimalLifeLogic::PERRO_STATE::NESTING);
  EXPECT_EQ(NamedAnimal<AnimalLifeLogic>("town_puki")->_type, AnimalLifeLogic::PROFILE::Q1_PUKI);
  // Pose 40 is the cat's starting pose, from which petting toggles in a later test.
  EXPECT_EQ(NamedAnimal<AnimalLifeLogic>("town_cat")->Pose(), 40);
}

// Each list is an optional pattern word followed by keys. "line" stays on its last key, "loop"
// wraps to the first, and a list without a pattern word wraps as well. The random patterns are
// given a single key here so that their result is fixed.
TEST_F(DemoTownTest, SpeechPatterns) {
  NpcLogic* npc = Named("mirel");
  struct Case {
    std::string list;
    std::vector<std::string> keys;
  };
  for (const Case& c :
       {Case{"line,a,b,c", {"a", "b", "c", "c", "c"}}, Case{"loop,a,b,c", {"a", "b", "c", "a", "b"}},
        Case{"a,b,c", {"a", "b", "c", "a", "b"}}, Case{"rand,a", {"a", "a", "a"}},
        Case{"ranm,a", {"a", "a", "a"}}}) {
    npc->_HandleSpeechIdsAndSpeakingPatterns(c.list, true);
    std::vector<std::string> got;
    // Each call advances the pattern, so the calls themselves make up the sequence that is
    // compared.
    for (size_t i = 0; i < c.keys.size(); ++i) got.push_back(npc->_RetrieveNextSpeechKey());
    EXPECT_EQ(got, c.keys) << c.list;
  }
  // ranm with two keys: a key comes twice in a row only when three draws hit it (1 in 8).
  npc->_HandleSpeechIdsAndSpeakingPatterns("ranm,a,b", true);
  // A fixed seed makes the random sequence, and so the count of repeats, the same on each run.
  E().random().Seed(5);
  int repeats = 0;
  std::string last = npc->_RetrieveNextSpeechKey();
  for (int i = 0; i < 4000; ++i) {
    const std::string k = npc->_RetrieveNextSpeechKey();
    repeats += k == last;
    last = k;
  }
  // An eighth of 4000 draws is 500 repeats; the tolerance of 0.02 accepts about 420 to 580.
  EXPECT_NEAR(repeats / 4000.0, 0.125, 0.02);
  // A pattern word with no key after it is refused with an exception when the list is set, before
  // any line is asked for.
  EXPECT_THROW(npc->_HandleSpeechIdsAndSpeakingPatterns("line", true), std::out_of_range);
}

// A pace reads as step length, number of sets and first direction. From x = 10, "pace,2,1,>" goes
// to 12, back through 10 to 8, and through 10 again. With 0 sets the stop in the middle drops out,
// leaving 13 and 7. The path starts at 9, not at its first listed point, then follows the list and
// wraps from 15 to 4.
TEST_F(DemoTownTest, PacingAndPathGoals) {
  NpcLogic* npc = Named("oskar");
  struct Case {
    std::string behavior;
    std::vector<float> goals;
  };
  for (const Case& c : {Case{"pace,2,1,>", {12, 10, 8, 10, 12}}, Case{"pace,2,1,<", {8, 10, 12, 10, 8}},
                        Case{"pace,3,0,>", {13, 7, 13}}, Case{"path,4,9,15", {9, 15, 4, 9}}}) {
    const eng::Vec3 p = npc->transform().position();
    // Pace goals are worked out from where the NPC stands when the behavior is set, so each case
    // starts again at x = 10. The height is left as it was.
    npc->transform().SetPosition({10, p.y, 0});
    npc->_HandleNpcBehavior(c.behavior);
    // Setting the behavior already chooses the first goal; each later entry into WALK moves on to
    // the next one.
    std::vector<float> got{npc->_travel_goal_x};
    while (got.size() < c.goals.size()) {
      npc->_GoToState(NpcLogic::NPC_STATE::WALK);
      got.push_back(npc->_travel_goal_x);
    }
    EXPECT_EQ(got, c.goals) << c.behavior;
  }
  // A walk that overshoots its goal within a step snaps exactly onto it.
  const eng::Vec3 p = npc->transform().position();
  npc->transform().SetPosition({10, p.y, 0});
  npc->_HandleNpcBehavior("pace,2,1,>");
  // Places the NPC 0.05 past its goal of 12, then runs the walk state once by hand, so no other
  // movement can affect the result.
  npc->transform().SetPosition({12.05f, p.y, 0});
  npc->_STATE_Walk();
  EXPECT_FLOAT_EQ(npc->transform().position().x, 12.f);
  EXPECT_EQ(npc->state, NpcLogic::NPC_STATE::IDLE);
  // The set count is bounded before any goal is made: a huge, non-finite or far negative count is a
  // content error naming it, and the NPC keeps its walk.
  npc->transform().SetPosition({10, p.y, 0});
  npc->_HandleNpcBehavior("pace,2,1,>");
  // The stored goal list serves as the reference: a refused behavior must leave it exactly as it
  // is.
  const std::string walk = npc->_behavior_string;
  // Each row pairs a behavior with the text the error must quote. 257 is the first count over the
  // limit, and the last row has the bad number in the step length, which is checked too.
  const struct {
    const char* behavior;
    const char* culprit;
  } refused[] = {{"pace,1,100000000,>", "100000000"}, {"pace,1,257,<", "257"},
                 {"pace,1,-1e10,>", "-1e10"},         {"pace,1,Infinity,>", "Infinity"},
                 {"pace,1,NaN,>", "NaN"},             {"pace,Infinity,1,>", "Infinity"}};
  for (const auto& c : refused) {
    try {
      npc->_HandleNpcBehavior(c.behavior);
      // Reached only when the call did not throw, which is the failure this loop looks for.
      ADD_FAILURE() << c.behavior;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("Culprit: ") + c.culprit), std::string::npos)
          << c.behavior << ": " << e.what();
    }
    EXPECT_EQ(npc->_behavior_string, walk) << c.behavior;
  }
  npc->_HandleNpcBehavior("pace,1,256,>");  // the most sets taken
  // One set yields four goals, as in 12, 10, 8, 10, so 256 sets give 1024. The goals are separated
  // by commas, hence one more goal than commas.
  EXPECT_EQ(std::count(npc->_behavior_string.begin(), npc->_behavior_string.end(), ',') + 1, 4 * 256);
  try {
    npc->_HandleNpcBehavior("dance");
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    // The whole message is compared letter for letter, unlike the refusals above, where only the
    // culprit part is searched for.
    EXPECT_STREQ(e.what(), "Unrecognized 'behavior' requested of NPC! Culprot: dance");
  }
}

TEST_F(DemoTownTest, ATalkRunsTheNextLineAndTheWalkResumesAfterTheBubble) {
  NpcLogic* oskar = Named("oskar");
  Steps(10);  // under way to its first goal
  ASSERT_EQ(oskar->state, NpcLogic::NPC_STATE::WALK);
  // Remembered so that the end of the test can show the walk resuming toward the same goal instead
  // of advancing to the next.
  const float goal = oskar->_travel_goal_x;
  // Three units to the right decides both the way the NPC turns and the side on which the player
  // is told to stand.
  player.body->transform().SetPosition(oskar->transform().position() + eng::Vec3{3, 0, 0});
  oskar->NpcInteract();
  ASSERT_NE(QM2::director->curr_dialoguer, nullptr) << AllErrors();
  EXPECT_EQ(QM2::director->curr_dialoguer->owner_transform, &oskar->transform());
  EXPECT_EQ(oskar->state, NpcLogic::NPC_STATE::IDLE);
  EXPECT_GT(oskar->transform().localScale().x, 0);  // turned to the player on its right
  ASSERT_FALSE(player.commands.empty());
  EXPECT_EQ(player.commands.back().first, VIZU_CMD::MOVE_TO_SPEAK_WITH_NPC);
  // Comes to 1.5625. It is added to the NPC's x because the player is on the right.
  const float gap = 1.5f / 2 + 0.3125f + 0.5f;
  EXPECT_FLOAT_EQ(player.commands.back().second, oskar->transform().position().x + gap);
  // The bubble's mouth signals, then it closes: 2 s later the same goal.
  oskar->MsgFromDialoguer(true);
  EXPECT_EQ(oskar->state, NpcLogic::NPC_STATE::TALKING);
  // The end of the mouth signal alone does not restart the walk; the test also closes the bubble,
  // and the wait is measured from there.
  oskar->MsgFromDialoguer(false);
  QM2::director->CloseAllDialoguers();
  Steps(2);
  EXPECT_EQ(oskar->state, NpcLogic::NPC_STATE::IDLE);
  // Together with the 2 steps before, 97 steps or 1.94 s have passed, just short of the 2 s wait.
  // The next 10 bring it to 2.14 s, when the walk must be running again.
  Steps(95);
  EXPECT_EQ(oskar->state, NpcLogic::NPC_STATE::IDLE);
  Steps(10);
  EXPECT_EQ(oskar->state, NpcLogic::NPC_STATE::WALK);
  EXPECT_FLOAT_EQ(oskar->_travel_goal_x, goal);
}

TEST_F(DemoTownTest, TheSavePointNeverTurnsAndOpensAgainAfterItsTimeout) {
  // The room holds two points of interest, so the save point is told apart by its speech id.
  NpcLogic* mark = nullptr;
  for (NpcLogic* n : Live<NpcLogic>())
    if (n->IsPointOfInterest() && n->GetSpeechIdsString() == "SAVE_GAME") mark = n;  // not the campfire's
  ASSERT_NE(mark, nullptr);
  const eng::Vec3 at = mark->transform().position();
  // The player stands on the left, where an ordinary talker would turn to face it; the scale
  // staying positive shows that the mark does not.
  player.body->transform().SetPosition(at - eng::Vec3{2, 0, 0});
  mark->NpcInteract();
  EXPECT_GT(mark->transform().localScale().x, 0);
  // The layer tells whether the mark is open: IGNORE while it is closed after use, NPC once it can
  // be used again.
  EXPECT_EQ(mark->object()->layer(), static_cast<int>(GL::num_layer_IGNORE));
  EXPECT_FLOAT_EQ(player.commands.back().second, at.x - 2);  // the player stays where it stands
  QM2::director->CloseAllDialoguers();
  // 195 steps are 3.9 s and the 10 below make 4.1 s, so the reopening has to fall between those
  // two times.
  Steps(195);
  EXPECT_EQ(mark->object()->layer(), static_cast<int>(GL::num_layer_IGNORE));
  EXPECT_EQ(mark->transform().position(), at);  // no fall
  Steps(10);
  EXPECT_EQ(mark->object()->layer(), static_cast<int>(GL::num_layer_NPC));
}

// Animation keys are the profile, an underscore and the action. "ren" has its own sleeping entry,
// while "tao" is expected to fall back to its idle one. The size and the two fixed ids catch
// accidental changes to the table.
TEST_F(DemoTownTest, AnimationLookupAndMessages) {
  NpcLogic* npc = Named("mirel");
  EXPECT_EQ(NpcLogic::ANIM_MAP().size(), 477u);
  EXPECT_EQ(NpcLogic::ANIM_MAP().at("invisible_idle"), -1);
  EXPECT_EQ(NpcLogic::ANIM_MAP().at("judith_idle"), 492);
  npc->_profile = "ren";
  npc->SA_Animate("sleeping", -1);
  EXPECT_EQ(npc->_anim->GetInteger(GL::anim), NpcLogic::ANIM_MAP().at("ren_sleeping"));
  npc->_profile = "tao";
  npc->SA_Animate("sleeping", -1);
  EXPECT_EQ(npc->_anim->GetInteger(GL::anim), NpcLogic::ANIM_MAP().at("tao_idle"));
  // After "erase_overrides" the override keeps playing until the next state change.
  npc->OverrideAnimations("grandma_tea", false);
  npc->InformStringEvent("erase_overrides");
  EXPECT_EQ(npc->_anim->GetInteger(GL::anim), NpcLogic::ANIM_MAP().at("grandma_tea"));
  npc->_GoToState(NpcLogic::NPC_STATE::IDLE);
  EXPECT_EQ(npc->_anim->GetInteger(GL::anim), NpcLogic::ANIM_MAP().at("tao_idle"));
  // An unknown override key throws instead of falling back to idle as a profile's action does.
  EXPECT_THROW(npc->OverrideAnimations("no_such_key", true), std::out_of_range);
}

TEST_F(DemoTownTest, ThePukisTemperFollowsItsHits) {
  auto* puki = NamedAnimal<AnimalLifeLogic>("town_puki");
  using S = AnimalLifeLogic::PUKI_STATE;
  // Thirty units keeps the player well outside the range of 8 in which an angry puki charges, so
  // only the hits affect its state.
  player.body->transform().SetPosition(puki->transform().position() + eng::Vec3{30, 0, 0});
  Hurtbox_AttackResult hit;
  hit.final_damage_transferred = 1;
  // False means the hit did not finish it off, in contrast to the critters below, which return
  // true when they die.
  EXPECT_FALSE(puki->ReceiveAttackResult(hit));
  EXPECT_EQ(puki->PukiState(), S::HURT);
  Steps(90);
  // After 1.8 s the hurt state must be over. Either calm state is accepted, because the test does
  // not control which one follows.
  EXPECT_EQ(puki->PukiState() == S::IDLE || puki->PukiState() == S::WANDER, true);
  // With the first hit this makes four, and by then the anger is recorded in the save file under
  // the puki's own code plus "angry".
  for (int i = 0; i < 3; ++i) puki->ReceiveAttackResult(hit);
  EXPECT_TRUE(QM2::save_file->OC_Exists(puki->_object_code + "angry"));
  // A new set-up in the same visit starts angry and charges a player within 8.
  puki->InitializePuki("tmx(16/15),tmx(20/15)", "", puki->_object_code);
  // The anger is taken from the saved code, since the set-up is otherwise an ordinary one.
  EXPECT_EQ(puki->PukiState(), S::ANGERED_IDLE);
  player.body->transform().SetPosition(puki->transform().position() + eng::Vec3{5, 0, 0});
  // The query has a side effect: finding the player 5 units away, it moves the puki from
  // ANGERED_IDLE to ANGER_CHARGE without a step being run.
  EXPECT_TRUE(puki->_Puki_HostilesNearby());
  EXPECT_EQ(puki->PukiState(), S::ANGER_CHARGE);
  // Event 0 calms it: the codes go, the state stays.
  puki->InformEvent(0);
  EXPECT_FALSE(QM2::save_file->OC_Exists(puki->_object_code + "angry"));
  EXPECT_EQ(puki->PukiState(), S::ANGER_CHARGE);
  EXPECT_EQ(puki->_hurt_lvl, 0);
  eng::Vec3 v{};
  EXPECT_EQ(puki->ReceiveGalesJump(&player.body->transform(), v), VIZU_JUMP_RXN::BOUNCE_FREE);
}

TEST_F(DemoTownTest, PettingTheNestingPerroLaysOneEggAndTheCatTogglesItsPose) {
  auto* perro = NamedAnimal<AnimalLifeLogic>("town_perro");
  // Flags are named in the room file but stored by index, so the name is translated once for the
  // checks below.
  const int egg = QM2::save_file->TranslateSaveIndex("TOWN_PERRO_EGG");
  EXPECT_FALSE(QM2::save_file->GetBool(egg));
  // The hug takes the perro out of its nest at once, but the egg's flag is set a little later:
  // still clear here, set within the next 10 steps (0.2 s).
  perro->InformStringEvent("hugged");
  EXPECT_EQ(perro->PerroState(), AnimalLifeLogic::PERRO_STATE::IDLE);
  EXPECT_FALSE(QM2::save_file->GetBool(egg));
  Steps(10);
  EXPECT_TRUE(QM2::save_file->GetBool(egg));
  // With its flag set it never nests again.
  perro->InitializePerro("tmx(19/15),tmx(22/15)*TOWN_PERRO_EGG", "", perro->_object_code);
  // The flag's name follows the asterisk in the set-up string, and because the flag is now set the
  // perro starts in IDLE instead of NESTING.
  EXPECT_EQ(perro->PerroState(), AnimalLifeLogic::PERRO_STATE::IDLE);

  auto* cat = NamedAnimal<AnimalLifeLogic>("town_cat");
  std::vector<int> poses;
  for (int i = 0; i < 3; ++i) {
    cat->InformStringEvent("hugged");
    poses.push_back(cat->Pose());
  }
  // Starting from 40, three hugs give 41, 40, 41, so the pose flips on each hug and does not run
  // on to 42.
  EXPECT_EQ(poses, (std::vector<int>{41, 40, 41}));
  eng::Vec3 v{};
  EXPECT_EQ(cat->ReceiveGalesJump(&player.body->transform(), v), VIZU_JUMP_RXN::NOTHING);
}

TEST_F(DemoTownTest, SmallAnimalsCountersRotateAndBirdsKeepNearASleeper) {
  AnimalLifeSmallLogic* bird = nullptr;
  for (AnimalLifeSmallLogic* a : Live<AnimalLifeSmallLogic>())
    if (a->_type == AnimalLifeSmallLogic::PROFILE::Q1_BIRD) bird = a;
  ASSERT_NE(bird, nullptr);
  std::vector<int> starts;
  for (int i = 0; i < 13; ++i) {
    // Setting up the same bird again advances a starting count shared between set-ups, so animals
    // set up one after another begin at different counts. The last set-up also gives the bird the
    // code that is checked at the end of the test.
    bird->InitializeFreeBird("", std::nullopt, "bird_code", "");
    starts.push_back(bird->_detect_count);
  }
  // Thirteen set-ups give twelve transitions, a full turn, so the wrap from 11 to 0 is included
  // wherever the count began.
  for (size_t i = 1; i < starts.size(); ++i) EXPECT_EQ(starts[i], (starts[i - 1] + 1) % 12);
  // A sleeping player near by does not scare it; awake, it does.
  player.sleeping = true;
  player.body->transform().SetPosition(bird->transform().position() + eng::Vec3{2, 0, 0});
  Steps(30);
  EXPECT_FALSE(bird->_fleeing);
  // Nothing but the sleeping flag changes between the two waits; the distance stays 2.
  player.sleeping = false;
  Steps(30);
  EXPECT_TRUE(bird->_fleeing);
  // Fleeing also records the bird's code in the save file.
  EXPECT_TRUE(QM2::save_file->OC_Exists("bird_code"));
}

// This behavior takes neither the TALKING state nor the turn to the listener: the player is on the
// right, yet the negative scale shows the NPC still facing left.
TEST_F(DemoTownTest, ActionOnlyKeepsItsLoopThroughATalk) {
  NpcLogic* npc = Named("mirel");
  npc->_HandleNpcBehavior("action_only");
  npc->SA_SetFacing(FACING_BEHAVIOR::FACE_LEFT);
  player.body->transform().SetPosition(npc->transform().position() + eng::Vec3{3, 0, 0});
  npc->NpcInteract();
  npc->MsgFromDialoguer(true);
  EXPECT_EQ(npc->state, NpcLogic::NPC_STATE::ACTION);
  EXPECT_LT(npc->transform().localScale().x, 0);
  npc->MsgFromDialoguer(false);
  EXPECT_EQ(npc->state, NpcLogic::NPC_STATE::ACTION);
}

TEST_F(DemoTownTest, SmithOnlyAfterDoorFourAndTheSlingOnlyWithinEighteen) {
  NpcLogic* npc = Named("mirel");
  eng::AudioMixer& mixer = E().Service<eng::AudioMixer>();
  // The door id is static and outlives the test, so it is put back after the loop.
  const int saved_door = LevelBuildLogic::door_end_id;
  for (int door : {9000, 4}) {
    LevelBuildLogic::door_end_id = door;
    // Emptied before each event, so that a sound found afterwards comes from this pass.
    mixer.ClearRecord();
    npc->InformStringEvent("smith");
    Frames(1);
    // The record must stay empty for door 9000 and hold something for door 4.
    EXPECT_EQ(mixer.record().empty(), door != 4) << door;
  }
  LevelBuildLogic::door_end_id = saved_door;
  const int before = E().pools().CountLive(QM2::item_gen->projectile_template);
  // The limit itself is excluded: at exactly 18 nothing is fired, at 17.9 one projectile appears.
  // The count is compared with the one taken before, so projectiles already live do not matter.
  player.body->transform().SetPosition(npc->transform().position() + eng::Vec3{18, 0, 0});
  npc->InformStringEvent("slingshot");
  EXPECT_EQ(E().pools().CountLive(QM2::item_gen->projectile_template), before);
  player.body->transform().SetPosition(npc->transform().position() + eng::Vec3{17.9f, 0, 0});
  npc->InformStringEvent("slingshot");
  EXPECT_EQ(E().pools().CountLive(QM2::item_gen->projectile_template), before + 1);
}

TEST_F(DemoTownTest, ATacklingPukiBouncesOffThePlayerAtHalfSpeed) {
  auto* puki = NamedAnimal<AnimalLifeLogic>("town_puki");
  // The player on the right makes the tackle go right, hence the positive 18 below.
  player.body->transform().SetPosition(puki->transform().position() + eng::Vec3{4, 0, 0});
  puki->_Puki_GoToState(AnimalLifeLogic::PUKI_STATE::TACKLE);
  EXPECT_FLOAT_EQ(puki->_velocity.x, 18.f);
  Hurtbox_AttackResult hit;
  hit.collided_layer_mask = GL::mask_PLAYER;
  puki->InformAttackResult(hit);
  // The rebound reverses the speed and halves it: 18 becomes -9.
  EXPECT_FLOAT_EQ(puki->_velocity.x, -9.f);
  // The same result object is reused with only the mask changed. A second rebound would have
  // turned -9 into 4.5, so the unchanged speed shows that the ground is ignored.
  hit.collided_layer_mask = GL::mask_GROUND;  // the ground gives no rebound
  puki->InformAttackResult(hit);
  EXPECT_FLOAT_EQ(puki->_velocity.x, -9.f);
  // Hits during the tackle only shake it.
  hit.knock_back = {-5, 2};
  EXPECT_FALSE(puki->ReceiveAttackResult(hit));
  // A hit outside a tackle would lead to HURT, as the first hit does in the temper test; here the
  // state must stay as it is.
  EXPECT_EQ(puki->PukiState(), AnimalLifeLogic::PUKI_STATE::TACKLE);
}

TEST_F(DemoTownTest, CrittersDieIntoTheirMeatRawOrCooked) {
  struct Case {
    int index;  // 0 bird, 1 mouse
    Hitbox_ATK_EFFECT effect;
    std::string drop;
  };
  // The drop depends on both animal and effect: a bomb roasts a bird, but a mouse needs flame for
  // the cooked meat and gives the plain kind to a bomb.
  for (const Case& c :
       {Case{0, Hitbox_ATK_EFFECT::PHYSICAL, "Q1_WILD_BIRD"},
        Case{0, Hitbox_ATK_EFFECT::BOMB, "Q1_ROAST_BIRD"}, Case{1, Hitbox_ATK_EFFECT::BOMB, "Q1_MYSTERY"},
        Case{1, Hitbox_ATK_EFFECT::FLAME, "Q1_COOKED_MYSTERY"}}) {
    auto* a = E().pools().Spawn<AnimalLifeSmallLogic>(AnimalLifeSmallLogic::kTemplate, {10, 113, 0});
    if (c.index == 0)
      a->InitializeFreeBird("", std::nullopt, "critter", "");
    else
      a->InitializeMouse("tmx(12/15)", "", "critter", "", "");
    // Read anew for each case, because the total carries over from the cases before.
    const int hunted = QM2::save_file->_general_ints[static_cast<size_t>(SaveFile::SAVE_ENUMS::PREY_HUNTED)];
    Hurtbox_AttackResult hit;
    EXPECT_FALSE(a->ReceiveAttackResult(hit));  // no damage: nothing
    hit.final_damage_transferred = 3;
    hit.atk_effect1 = c.effect;
    // True reports the kill. The animal is back in its pool at once, so a further hit on it must
    // return false and not count or drop anything twice.
    EXPECT_TRUE(a->ReceiveAttackResult(hit));
    EXPECT_TRUE(a->IsRecycled());
    EXPECT_FALSE(a->ReceiveAttackResult(hit));  // already gone
    // The comparison adds 1 for a mouse and 0 for a bird: birds do not count as hunted prey.
    EXPECT_EQ(QM2::save_file->_general_ints[static_cast<size_t>(SaveFile::SAVE_ENUMS::PREY_HUNTED)],
              hunted + (c.index == 1));
    bool found = false;
    for (CarcassLogic* k : Live<CarcassLogic>()) found |= k->_loot_drop_string == c.drop;
    EXPECT_TRUE(found) << c.drop;
    // Clears the carcasses so that the next case cannot find its drop among those left by this
    // one.
    E().pools().RecycleAll(QM2::item_gen->carcass_template);
  }
}

TEST_F(DemoTownTest, ASpawnedBirdFliesRightInFrontAndIsGoneAfterTenSeconds) {
  GisInterpreter::GIS_ProcessInstructions("SPAWN_bird,vec3(10/115/0)", {0, 0, 0});
  AnimalLifeSmallLogic* bird = nullptr;
  // The room already has birds, so the spawned one is recognized by being in FLEE from the start.
  for (AnimalLifeSmallLogic* a : Live<AnimalLifeSmallLogic>())
    if (a->state == static_cast<int>(AnimalLifeSmallLogic::FREE_BIRD_STATE::FLEE)) bird = a;
  ASSERT_NE(bird, nullptr) << AllErrors();
  EXPECT_GT(bird->_velocity.x, 0);
  // The state is FLEE but the flag is not set: it marks a bird that was scared off, which this one
  // was not.
  EXPECT_FALSE(bird->_fleeing);
  EXPECT_EQ(bird->_sprite->sortingOrder(), 102);
  // 9.9 s in all, so the bird must still be there; the 10 steps below take it to 10.1 s. Starting
  // at x = 10, it has covered more than 20 units by then.
  Steps(495);
  EXPECT_FALSE(bird->IsRecycled());
  EXPECT_GT(bird->transform().position().x, 30);
  Steps(10);
  EXPECT_TRUE(bird->IsRecycled());
}

TEST_F(DemoTownTest, ASwungWeaponSendsABirdOffTenSecondsLater) {
  AnimalLifeSmallLogic* bird = nullptr;
  for (AnimalLifeSmallLogic* a : Live<AnimalLifeSmallLogic>())
    if (a->_type == AnimalLifeSmallLogic::PROFILE::Q1_BIRD) bird = a;
  ASSERT_NE(bird, nullptr);
  // A bare trigger box on the hitbox layer is enough to stand for a swung weapon; it needs no
  // attack logic of its own.
  eng::Object* weapon = E().CreateObject("Weapon");
  weapon->SetLayer(GL::num_layer_HITBOX);
  auto* box = weapon->AddComponent<eng::BoxCollider2D>();
  box->SetIsTrigger(true);
  box->SetSize({0.5f, 0.5f});
  weapon->transform().SetPosition(bird->transform().position() + eng::Vec3{3, 0, 0});
  Steps(15);
  EXPECT_FLOAT_EQ(bird->_misc_float, 1);  // the flight is scheduled
  // With the weapon gone, the later flight can only come from what was scheduled during the first
  // 15 steps.
  weapon->SetActive(false);
  // Now 495 steps, 9.9 s, after the weapon appeared. It was noticed somewhere in the first 0.3 s,
  // so the flight is due between 10 and 10.3 s, and the 30 steps below reach 10.5 s.
  Steps(480);
  EXPECT_FALSE(bird->_fleeing);
  Steps(30);
  EXPECT_TRUE(bird->_fleeing);
}

}  // namespace
}  // namespace apptest
