#include "port/play_guide_manager.h"

#include "core/qm2.h"
#include "core/save_file.h"

void PlayGuideManager::Awake() {
  QM2::guide = this;
  QM2::services.guide_choice = &isSelectGuideChoice;
}

void PlayGuideManager::StartGuideIfNeed() {
  if (isSkipPlayGuide || (QM2::save_file && QM2::save_file->guideSeqProgress >= 999)) return;
  guide_running = true;
}

void PlayGuideManager::StopGuideSequence() {
  guide_running = false;
  preventDoorOpen = false;
  preventMenuOpen = false;
}

void PlayGuideManager::CheckIsNeedHideGuideMsg() {
  for (const char* text : kMenuGuideTexts)
    if (shown_guide_text == text) isNeedHideGuideMsg = true;
}
