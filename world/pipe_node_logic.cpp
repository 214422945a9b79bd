#include "world/pipe_node_logic.h"

#include <stdexcept>

void PipeNodeLogic::EntranceInteract() {
  switch (type) {
    case PIPE_TYPE::KEEPER_ELEVATOR:
    case PIPE_TYPE::Q1_STAIRCASE:
    case PIPE_TYPE::PNEUMO_GATE:
      ++entries;
      break;
    default:
      throw std::logic_error("A pipe node of this type cannot be entered. Culprit: " +
                             std::string(PipeNodeLogic_PIPE_TYPE_names[static_cast<size_t>(type)]));
  }
}
