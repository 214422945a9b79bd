// The creature foes' set-up rows: each level type hands the placed foe's settings to its set-up call
// in that call's argument order.
#include "foes/creatures/creature_foes.h"

#include "engine/core/numtext.h"
#include "foes/creatures/aqua_foe_logic.h"
#include "foes/creatures/boar_logic.h"
#include "foes/creatures/crawler_logic.h"
#include "foes/creatures/drake_logic.h"
#include "foes/creatures/green_toad_logic.h"
#include "foes/creatures/harpy_logic.h"
#include "foes/creatures/joint_critter_logic.h"
#include "foes/creatures/man_eater_logic.h"
#include "foes/creatures/nest_logic.h"
#include "foes/creatures/slime_logic.h"
#include "foes/creatures/stealer_bird_logic.h"
#include "foes/creatures/varmint_logic.h"
#include "foes/creatures/wendigo_logic.h"
#include "foes/frame/foe_template.h"

namespace {
// Level data gives a missing text as an empty one.
std::optional<std::string> Given(const std::string& text) {
  // Turns an empty text into nullopt, so a set-up call can tell a setting that was not given from
  // a real one; a text of one blank still counts as given. The optional holds its own copy of the
  // string, so it does not depend on the settings it came from.
  return text.empty() ? std::nullopt : std::optional(text);
}
}  // namespace

// Works in three steps: the templates, then one set-up row per level type, then the rows that take
// a script's argument list. The rows are only stored here and run later, once for each foe to set
// up, so a lambda must not hold a reference to a local of this function.
void RegisterCreatureFoes(eng::Engine& e, EnemyKinds& kinds) {
  using S = const EnemySettings&;
  RegisterCreatureSpawnKeywords();
  // the hanging critters, the drake, the boar, the toads and the wendigo
  RegisterGroundFoeTemplates(e);
  AquaFoeLogic::RegisterTemplate(e);
  CrawlerLogic::RegisterTemplate(e);
  NestLogic::RegisterTemplate(e);
  // Settings left out of the braces keep their defaults. Those named must stay in the order the
  // struct declares them, or the designated initializers do not compile. The body is flat: 1.125
  // wide by 0.1875 high, six times as wide as it is high.
  RegisterFoeTemplate<SlimeLogic>(e, SlimeLogic::kTemplate,
                                  {.clips = "q1_slime",
                                   .hitbox_is_box = true,
                                   .mover = true,
                                   .body_width = 1.125f,
                                   .body_height = 0.1875f});
  StealerBirdLogic::RegisterTemplate(e);
  // One template serves five level types: the slug, cave bat, jelly, bee and aviad rows below all
  // set up a VarmintLogic, each through its own call.
  RegisterFoeTemplate<VarmintLogic>(e, VarmintLogic::kTemplate,
                                    {.clips = "q1_varmint", .body_width = 0.5f, .body_height = 0.5f});
  // the man-eater, its tentacle and the creep hazards
  RegisterPlantTemplates(e);
  // the harpy and the world-map encounter
  RegisterFlyingFoeTemplates(e);

  kinds.Add("q1_wendigo", [](eng::Object& o, S s) {
    FoeLogic<WendigoLogic>(o).Initialize_Wendigo(s.code, s.DefeatedGIS(), s.alerted_GIS, s.face_right,
                                                 Given(s.instruction), s.InitialBehavior(), Given(s.sort));
  });
  // The position in this list is the variant number handed to the set-up: q1_slime gives 0 and
  // q1_poison_slime gives 1. Reordering the names would swap the two.
  const char* slimes[] = {"q1_slime", "q1_poison_slime"};
  // The variant is captured by value because the loop counter is gone by the time the row runs.
  // The bound is written by hand, so a new name also needs a higher bound.
  for (int variant = 0; variant < 2; ++variant)
    kinds.Add(slimes[variant], [variant](eng::Object& o, S s) {
      // Level data gives no instruction as an empty text: the puddle.
      FoeLogic<SlimeLogic>(o).InitializeQ1Slime(
          s.code, s.defeated_GIS,
          s.instruction.empty() ? std::nullopt : std::optional<std::string>(s.instruction), variant);
    });
  // As with the slimes, the index is the type: 0 for q1_toad, 1 for q1_rock_toad, 2 for
  // q1_invisi_toad.
  const char* toads[] = {"q1_toad", "q1_rock_toad", "q1_invisi_toad"};
  for (int toad_type = 0; toad_type < 3; ++toad_type)
    kinds.Add(toads[toad_type], [toad_type](eng::Object& o, S s) {
      FoeLogic<GreenToadLogic>(o).InitializeQ1Toad(s.code, s.defeated_GIS, s.face_right, toad_type,
                                                   s.InitialBehavior());
    });
  kinds.Add("q1_maneater", [](eng::Object& o, S s) {
    FoeLogic<ManEaterLogic>(o).Initialize(s.code, s.defeated_GIS, s.instruction, s.initial_behavior);
  });
  kinds.Add("q1_drake", [](eng::Object& o, S s) {
    FoeLogic<DrakeLogic>(o).Initialize_Q1Drake(s.code, s.defeated_GIS, s.instruction, s.initial_behavior);
  });
  kinds.Add("q1_boar", [](eng::Object& o, S s) {
    FoeLogic<BoarLogic>(o).Initialize_Boar(s.code, s.DefeatedGIS(), s.face_right, s.instruction,
                                           s.InitialBehavior());
  });
  // The argument order differs from the neighbouring rows: direction first, then the instruction
  // and behavior texts, with the code after them.
  kinds.Add("q1_slug", [](eng::Object& o, S s) {
    FoeLogic<VarmintLogic>(o).InitializeQ1Slug(s.dir, s.instruction, s.initial_behavior, s.code, s.sort);
  });
  kinds.Add("q1_cave_bat",
            [](eng::Object& o, S s) { FoeLogic<VarmintLogic>(o).InitializeCaveBat(s.code, s.face_right); });
  kinds.Add("q1_jelly", [](eng::Object& o, S s) {
    FoeLogic<VarmintLogic>(o).InitializeJelly(s.instruction, s.code, s.defeated_GIS);
  });
  kinds.Add("q1_bee", [](eng::Object& o, S s) {
    FoeLogic<VarmintLogic>(o).InitializeBee(s.instruction, s.initial_behavior, s.defeated_GIS);
  });
  // The last two arguments are fixed, so level data cannot change them for a placed aviad.
  kinds.Add("q1_aviad", [](eng::Object& o, S s) {
    FoeLogic<VarmintLogic>(o).InitializeAviad(s.code, s.face_right, s.defeated_GIS, false, 0.f);
  });
  // The set-up takes four plain strings, so swapping two of them would still compile. An empty
  // instruction gives a random kind. With direction NONE the code is read as an angle: "90" turns
  // the body to 90 degrees and leaves the bug without an object code.
  kinds.Add("q1_crawlie", [](eng::Object& o, S s) {
    FoeLogic<CrawlerLogic>(o).Initialize_Crawlie(s.instruction, s.dir, s.face_right, s.code, s.defeated_GIS,
                                                 s.initial_behavior);
  });
  // Shares the crawlie's set-up call, and the kind still comes from the instruction text, not from
  // this level type. The last argument is a fixed text, so the level's initial_behavior has no
  // effect here.
  kinds.Add("q1_mech_crawler", [](eng::Object& o, S s) {
    FoeLogic<CrawlerLogic>(o).Initialize_Crawlie(s.instruction, s.dir, s.face_right, s.code, s.defeated_GIS,
                                                 "");
  });
  // The initial behavior picks the set-up and the instruction is read as a number, except for the
  // speed bag, which uses no settings at all. Any other non-empty text lands in the last branch: a
  // misspelt "speedbag" gives a punching bag with true as its final argument.
  kinds.Add("q1_spider", [](eng::Object& o, S s) {
    JointCritterLogic& critter = FoeLogic<JointCritterLogic>(o);
    if (s.initial_behavior.empty())
      critter.Initialize_Q1Spider(s.code, eng::ParseFloat(s.instruction), s.defeated_GIS);
    else if (s.initial_behavior == "punching_bag")
      critter.Initialize_PunchingBag(s.code, eng::ParseFloat(s.instruction), s.defeated_GIS, false);
    else if (s.initial_behavior == "speed_bag")
      critter.Initialize_SpeedBag();
    else
      critter.Initialize_PunchingBag(s.code, eng::ParseFloat(s.instruction), s.defeated_GIS, true);
  });
  kinds.Add("q1_nest", [](eng::Object& o, S s) {
    FoeLogic<NestLogic>(o).Initialize_Nest(s.instruction, s.initial_behavior, s.code, s.defeated_GIS);
  });
  kinds.Add("q1_stealerbird", [](eng::Object& o, S s) {
    FoeLogic<StealerBirdLogic>(o).InitializeStealer(s.face_right, s.code, s.DefeatedGIS(),
                                                    Given(s.instruction));
  });
  kinds.Add("q1_harpy", [](eng::Object& o, S s) {
    FoeLogic<HarpyLogic>(o).InitializeHarpy(s.face_right, s.code, s.defeated_GIS, s.instruction, "");
  });
  // The sort text goes before the instruction here, the reverse of the wendigo's row. Both pass
  // through Given, so an empty one arrives as nullopt.
  kinds.Add("q1_firefish", [](eng::Object& o, S s) {
    FoeLogic<AquaFoeLogic>(o).InitializeFireFish(s.face_right, s.code, s.DefeatedGIS(), Given(s.sort),
                                                 Given(s.instruction));
  });

  // Script set-ups get the whole argument list unparsed, so its count and format are left to the
  // called method. In this function only q1_slime and q1_drake get such a row; q1_poison_slime
  // does not.
  kinds.AddScriptSetUp("q1_slime", [](eng::Object& o, const std::vector<std::string>& args) {
    FoeLogic<SlimeLogic>(o).GIS_InitializeQ1Slime(args);
  });
  kinds.AddScriptSetUp("q1_drake", [](eng::Object& o, const std::vector<std::string>& args) {
    FoeLogic<DrakeLogic>(o).GIS_InitializeQ1Drake(args);
  });
}
