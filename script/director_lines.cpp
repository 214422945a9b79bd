// The line language: starting a line, the line interpreter with its commands, choice texts and the
// two branching operations of the script.
#include "script/director_logic.h"

void DirectorLogic::StartCommand(int speech_id, eng::Transform* npc_transform, bool take_control_away) {
  (void)speech_id;
  (void)npc_transform;
  is_directing = take_control_away;
}

void DirectorLogic::ProcessTextAndCodes(std::string text, std::string all_code_string,
                                        eng::Transform* speaker, bool use_old_dialoguer,
                                        bool new_child_process, bool non_block) {
  _ProcessTextAndCodes(std::move(text), std::move(all_code_string), speaker, use_old_dialoguer,
                       new_child_process, non_block);
}

void DirectorLogic::_ProcessTextAndCodes(std::string text, std::string all_code_string,
                                         eng::Transform* speaker, bool use_old_dialoguer,
                                         bool new_child_process, bool non_block) {
  (void)text;
  (void)all_code_string;
  (void)speaker;
  (void)use_old_dialoguer;
  (void)new_child_process;
  (void)non_block;
}

std::string DirectorLogic::_RenderChoicesText() const { return {}; }

std::string DirectorLogic::_StripOutSpecialTags(const std::string& text) { return text; }

void DirectorLogic::BranchLine(const std::string& item_we_seek) { (void)item_we_seek; }

std::optional<std::string> DirectorLogic::_GetRandomUncollectedLootName(int start_bool_index,
                                                                        int end_bool_index) {
  (void)start_bool_index;
  (void)end_bool_index;
  return std::nullopt;
}

void DirectorLogic::HaltAllMoveNpcWalkAnimations() {}
