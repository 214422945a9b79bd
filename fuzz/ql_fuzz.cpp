// A QL condition, as level files, scripts and sheets hold them, evaluated against the save model
// and the room, director, player and board state.
#include <string>

#include "fuzz/support/fuzz_support.h"

namespace {
struct QLWorld {
  QLWorld() : save(true) {
    QM2::services.level_state = &room;
    QM2::services.director = &director;
    QM2::services.player_stats = &player;
    QM2::services.game_board_score = &board;
  }
  qmfuzz::SaveWorld save;
  qmtest::RoomState room;
  qmtest::DirectorState director;
  qmtest::PlayerStats player;
  qmtest::BoardScore board;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QLWorld world;
  qmfuzz::Guarded([&] { (void)world.save.model().QL_EvaluateExpression(qmfuzz::Text(data, size)); });
  return 0;
}
