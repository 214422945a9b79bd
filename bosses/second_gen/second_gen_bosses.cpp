// The second-generation bosses' set-up rows: each level type hands the placed boss's settings to its
// set-up call in that call's argument order.
#include "bosses/second_gen/second_gen_bosses.h"

#include "bosses/second_gen/great_mother_logic.h"
#include "bosses/second_gen/matriarch_logic.h"
#include "bosses/second_gen/phalanx_logic.h"
#include "bosses/second_gen/queen_bug_logic.h"
#include "bosses/second_gen/shadow_logic.h"

void RegisterSecondGenBosses(eng::Engine& e, EnemyKinds& kinds) {
  using S = const EnemySettings&;
  RegisterComponentTemplate<GreatMotherLogic>(e, "EnemyGreatMother");
  RegisterComponentTemplate<MatriarchLogic>(e, "EnemyMatriarch");
  RegisterComponentTemplate<PhalanxLogic>(e, "EnemyPhalanx");
  RegisterComponentTemplate<QueenBugLogic>(e, "EnemyQueen");
  RegisterComponentTemplate<ShadowLogic>(e, "EnemyVizuShadow");

  kinds.Add("q1_matriarch", [](eng::Object& o, S s) {
    FoeLogic<MatriarchLogic>(o).Initialize_Matriarch(s.code, s.defeated_GIS, s.alerted_GIS, s.face_right,
                                                     s.instruction, s.initial_behavior);
  });
  kinds.Add("q1_great_mother", [](eng::Object& o, S s) {
    FoeLogic<GreatMotherLogic>(o).Initialize(s.face_right, s.instruction, s.defeated_GIS);
  });
  kinds.Add("q1_phalanx", [](eng::Object& o, S s) {
    FoeLogic<PhalanxLogic>(o).Initialize(s.face_right, s.instruction, s.defeated_GIS);
  });
  kinds.Add("q1_boss_queen", [](eng::Object& o, S s) {
    FoeLogic<QueenBugLogic>(o).Initialize(s.instruction, s.code, s.defeated_GIS);
  });
  // The shadow placed by a room is the master.
  kinds.Add("q1_vizu_shadow", [](eng::Object& o, S s) {
    FoeLogic<ShadowLogic>(o).Initialize_Shadow(s.code, s.defeated_GIS, s.face_right, true);
  });
}
