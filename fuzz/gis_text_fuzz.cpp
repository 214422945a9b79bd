// A GIS text (the script of placed objects, lines and items) run through the interpreter with every
// library's keywords registered, as the main scene registers them, then a few fixed steps of the
// room it left behind.
#include <string>

#include "fuzz/support/scene_stage.h"
#include "script/gis_interpreter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qmfuzz::SceneStage& stage = qmfuzz::SceneStage::Get();
  stage.Reset();
  const std::string text(qmfuzz::Text(data, size));
  qmfuzz::Guarded([&] { GisInterpreter::GIS_ProcessInstructions(text, {4, 100, 0}); });
  qmfuzz::SceneStage::Steps(3);
  return 0;
}
