// The script keywords of the player's checkpoint: record_checkpoint and return_to_checkpoint.
#include <stdexcept>
#include <string>

#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "engine/core/numtext.h"
#include "player/vizu_interacter.h"
#include "script/gis_interpreter.h"
#include "script/values/gis_values.h"

namespace {

// Gives the player's component or throws an error naming the keyword, which is args[0].
VizuInteracter& Probe(const GisInterpreter::Call& c) {
  if (!QM2::vizu_interacter) throw std::logic_error("GIS '" + c.args[0] + "' needs the player");
  return *QM2::vizu_interacter;
}

}  // namespace

void VizuInteracter::RegisterCheckpointKeywords() {
  // Makes a second registration harmless; the first keyword stands for both, as they are added
  // together.
  if (GisInterpreter::HasKeyword("record_checkpoint")) return;
  GisInterpreter::AddKeyword("record_checkpoint", [](const GisInterpreter::Call& c) {
    const eng::Vec3 position = gis::ParseVec(gis::Arg(c.args, 1));
    // Without a config option the camera's present configuration is recorded, or -1 when there is
    // no camera control.
    int config = QM2::camera_control ? QM2::camera_control->_curr_camera_config : -1;
    std::string facing = "keep";
    bool flush = true;
    // Options start at 2, after the keyword and the position, and may come in any order; a
    // repeated one overwrites the earlier value.
    for (size_t i = 2; i < c.args.size(); ++i) {
      const gis::NamedOption o = gis::ReadNamedOption(c.args[i]);
      if (o.key == "config")
        config = eng::ParseInt(o.value);
      else if (o.key == "facing")
        facing = std::string(o.value);
      else if (o.key == "do_not_flush")
        flush = false;
      else
        throw std::invalid_argument("GIS 'record_checkpoint' command was given invalid parameter! Culprit: " +
                                    c.args[i]);
    }
    // Reached after all options are read, so a bad one throws before anything is recorded.
    Probe(c).RecordCheckpoint(position, config, facing, flush);
    return true;
  });
  GisInterpreter::AddKeyword("return_to_checkpoint", [](const GisInterpreter::Call& c) {
    Probe(c).ReturnToCheckpoint();
    return true;
  });
}
