// The developer command panel's text (a command number, "跳关" and a room name, "pixel" and a
// render scale), run in the main scene as the panel's send button runs it, then a frame stepped.
#include <string>

#include "fuzz/support/scene_stage.h"
#include "port/gm_input_panel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qmfuzz::SceneStage& stage = qmfuzz::SceneStage::Get();
  stage.Reset();
  qmfuzz::Guarded([&] { GmInputPanel::RunGmCode(std::string(qmfuzz::Text(data, size))); });
  qmfuzz::SceneStage::Steps(2);
  return 0;
}
