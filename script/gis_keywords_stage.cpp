// Keywords that stage a scene: the director, the camera, the cinematic bars, the haze, the
// full-screen fades, the GUI camera and the developer's screen keywords.
#include <stdexcept>
#include <string>

#include "core/db.h"
#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "effects/screen_covers_logic.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "script/director_logic.h"
#include "script/gis_family_keywords.h"
#include "script/gis_interpreter.h"
#include "script/gis_keyword_args.h"
#include "script/values/gis_values.h"

namespace {

using Call = GisInterpreter::Call;
using gis::Arg;
using gis::ReadNamedOption;

// Looks the director up at each use, so these keywords can be registered before QM2::director is
// set.
DirectorLogic& Director(std::string_view keyword) {
  return gis::Service(QM2::director, keyword, "the director");
}

void AddCameraKeywords() {
  GisInterpreter::AddKeyword("zoom_camera", [](const Call& c) {
    // Level and custom are both sent as -1 when the script leaves them out, and ForceZoom receives
    // all three values whichever were given.
    int level = -1;
    float custom = -1, duration = 1;
    // The loop begins at word 0, the keyword itself, which is harmless because unknown keys are
    // ignored here. A branch that throws on unknown keys, as in cam_config_change, would need the
    // loop to begin at 1.
    for (const std::string& word : c.args) {
      const gis::NamedOption o = ReadNamedOption(word);
      if (o.key == "lvl")
        level = gis::ParseInt(o.value);
      else if (o.key == "custom")
        custom = gis::ParseFloat(o.value);
      else if (o.key == "t" || o.key == "time")
        duration = gis::ParseFloat(o.value);
    }
    if (QM2::camera_control) QM2::camera_control->ForceZoom(level, duration, custom);
    return true;
  });
  GisInterpreter::AddKeyword("cam_config_change", [](const Call& c) {
    // Without options the command asks for configuration 0 with change type 0, which is the
    // instant transition; "smooth" selects 1.
    int id = 0, change_type = 0;
    for (size_t i = 1; i < c.args.size(); ++i) {
      const gis::NamedOption o = ReadNamedOption(c.args[i]);
      if (o.key == "id") {
        id = gis::ParseInt(o.value);
      } else if (o.key == "transition") {
        if (o.value == "smooth")
          change_type = 1;
        else if (o.value == "instant")
          change_type = 0;
        else
          throw std::runtime_error("GIS command 'cam_config_change' received a bad transition value");
      } else {
        throw std::runtime_error("Malformed Trigger for a camera_config_change");
      }
    }
    // The switch comes after the whole command was parsed, so a bad key or transition throws while
    // the camera still has its old configuration.
    if (QM2::camera_control) QM2::camera_control->SwitchCameraConfig(id, change_type, false, -1);
    return true;
  });
  GisInterpreter::AddKeyword("camera_spin", [](const Call& c) {
    const float degrees = eng::ParseFloat(Arg(c.args, 1));
    const float duration = eng::ParseFloat(Arg(c.args, 2));
    if (QM2::camera_control) QM2::camera_control->SpinCamera(degrees, duration);
    return true;
  });
  GisInterpreter::AddKeyword("action_rotate", [](const Call& c) {
    float duration = 0.25f, degrees = 20;
    // Iterations are read as a whole number and turned into a float only for the call to
    // ActionRotate, so scripts give full counts.
    int iterations = 2;
    for (size_t i = 1; i < c.args.size(); ++i) {
      const gis::NamedOption o = ReadNamedOption(c.args[i]);
      if (o.key == "duration")
        duration = gis::ParseFloat(o.value);
      else if (o.key == "degrees")
        degrees = gis::ParseFloat(o.value);
      else if (o.key == "iterations")
        iterations = gis::ParseInt(o.value);
      else
        throw std::runtime_error("GIS 'action_rotate' command was given invalid input string. Culprit: " +
                                 std::string(o.key));
    }
    // A missing camera makes the keyword do nothing, but unknown options have already thrown by
    // then. The screen keywords below differ: they ask gis::Service for their target instead of
    // skipping a null one.
    if (QM2::camera_control)
      QM2::camera_control->ActionRotate(duration, degrees, static_cast<float>(iterations), false);
    return true;
  });
}

void AddScreenKeywords() {
  // Bars in and bars out are the same move with a different target ratio, 0.2 against 0; time,
  // alpha and ease match, so the bars leave the way they came.
  GisInterpreter::AddKeyword("black_bars_in", [](const Call&) {
    gis::Service(QM2::screen_covers, "black_bars_in", "the screen covers")
        .BlackBarsMove(0.2f, 1, 0.85f, eng::Ease::OutQuad);
    return true;
  });
  GisInterpreter::AddKeyword("black_bars_out", [](const Call&) {
    gis::Service(QM2::screen_covers, "black_bars_out", "the screen covers")
        .BlackBarsMove(0, 1, 0.85f, eng::Ease::OutQuad);
    return true;
  });
  GisInterpreter::AddKeyword("black_bars_move", [](const Call& c) {
    // The defaults repeat the values of black_bars_in, so a bare black_bars_move does the same as
    // that keyword. Change the two together to keep it so.
    float ratio = 0.2f, time = 1, alpha = 0.85f;
    eng::Ease ease = eng::Ease::OutQuad;
    for (size_t i = 1; i < c.args.size(); ++i) {
      // Unknown options are passed over in silence here, while haze_screen below throws on them.
      // The ease is given under the key "lean", not "tween" as in light_change.
      const gis::NamedOption o = ReadNamedOption(c.args[i]);
      if (o.key == "ratio")
        ratio = eng::ParseFloat(o.value);
      else if (o.key == "time")
        time = eng::ParseFloat(o.value);
      else if (o.key == "lean")
        ease = gis::ParseEase(o.value);
      else if (o.key == "alpha")
        alpha = eng::ParseFloat(o.value);
    }
    gis::Service(QM2::screen_covers, "black_bars_move", "the screen covers")
        .BlackBarsMove(ratio, time, alpha, ease);
    return true;
  });
  GisInterpreter::AddKeyword("haze_screen", [](const Call& c) {
    std::string color = "ffffff";
    // Each option has a default, so a bare haze_screen is valid: white at alpha 0.5, with 0.25 for
    // both the transition and the hold.
    float alpha = 0.5f, transition = 0.25f, hold = 0.25f;
    for (size_t i = 1; i < c.args.size(); ++i) {
      const gis::NamedOption o = ReadNamedOption(c.args[i]);
      if (o.key == "color")
        color = std::string(o.value);
      else if (o.key == "alpha")
        alpha = eng::ParseFloat(o.value);
      else if (o.key == "transition")
        transition = eng::ParseFloat(o.value);
      else if (o.key == "hold_time")
        hold = eng::ParseFloat(o.value);
      else
        throw std::runtime_error("GIS 'haze_screen' command was given invalid argument! Culprit: " +
                                 std::string(o.key));
    }
    // The haze is requested only after all options were accepted, so an invalid one throws before
    // the screen changes.
    gis::Service(QM2::screen_covers, "haze_screen", "the screen covers")
        .HazeScreen(color, alpha, transition, hold);
    return true;
  });
  GisInterpreter::AddKeyword("screen_fade_black", [](const Call& c) {
    const float seconds = eng::ParseFloat(Arg(c.args, 1));
    gis::Service(QM2::services.tv_hud, "screen_fade_black", "the master HUD").FadeToBlack({}, seconds, false);
    return true;
  });
  GisInterpreter::AddKeyword("screen_fade_clear", [](const Call& c) {
    const float seconds = eng::ParseFloat(Arg(c.args, 1));
    gis::Service(QM2::services.tv_hud, "screen_fade_clear", "the master HUD").FadeToClear(seconds);
    return true;
  });
  // hud_in and hud_out work only through the GUI camera's orthographic size, 12 against 1. Both
  // set an absolute size, so repeating one changes nothing more, and either undoes the other.
  // Whatever else that camera draws is scaled too.
  GisInterpreter::AddKeyword("hud_in", [](const Call&) {
    gis::Service(QM2::gui_camera, "hud_in", "the GUI camera").SetOrthographicSize(12);
    return true;
  });
  GisInterpreter::AddKeyword("hud_out", [](const Call&) {
    gis::Service(QM2::gui_camera, "hud_out", "the GUI camera").SetOrthographicSize(1);
    return true;
  });

  // ---- developer keywords ----
  GisInterpreter::AddKeyword("set_res720", [](const Call&) {
    // The sound is played first and does not depend on what follows. The rest of this handler only
    // writes to the log: it reports the screen's resolutions and leaves the current size alone.
    if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(5, 1, 1, 0);
    const eng::Screen& screen = eng::engine().screen();
    eng::Log::Info("supported screen resolutions: " + std::to_string(screen.resolutions.size()), "GIS");
    // The guard is needed because back() on an empty list is undefined and size() - 1 would wrap
    // round to a huge number. With three resolutions the index logged is 2.
    if (!screen.resolutions.empty()) {
      const eng::Resolution& last = screen.resolutions.back();
      eng::Log::Info("last resolution " + std::to_string(screen.resolutions.size() - 1) + ": " +
                         std::to_string(last.width) + " x " + std::to_string(last.height),
                     "GIS");
    }
    return true;
  });
  GisInterpreter::AddKeyword("set_res1080", [](const Call&) {
    if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(5, 1, 1, 0);
    eng::Screen& screen = eng::engine().screen();
    screen.SetSize(1920, 1080);  // the full-screen state stays as it is
    // The width and height are read back from the screen after SetSize, so the log shows what the
    // screen object holds and not simply the numbers asked for.
    eng::Log::Info(
        "current screen res: " + std::to_string(screen.width) + ", " + std::to_string(screen.height), "GIS");
    return true;
  });
}

// cutscene: line$ label, name$ object, take_control$ "true" or "false" (true by default).
bool Cutscene(const Call& c) {
  // -1 and a null object mean "no line" and "no speaker". All options may be left out, and a bare
  // cutscene then calls StartCommand(-1, nullptr, true).
  int speech_id = -1;
  eng::Transform* npc = nullptr;
  bool take_control = true;
  for (size_t i = 1; i < c.args.size(); ++i) {
    const gis::NamedOption o = ReadNamedOption(c.args[i]);
    if (o.key == "line") {
      // The script names the line by its label, and DB::GetLine turns the label into the id that
      // the director works with.
      speech_id = DB::GetLine(o.value);
    } else if (o.key == "name") {
      npc = &gis::Named(o.value);
    } else if (o.key == "take_control") {
      // Only the exact words "true" and "false" pass; "True" or "1" throws, so a typing error
      // cannot silently leave the player in or out of control.
      if (o.value == "true")
        take_control = true;
      else if (o.value == "false")
        take_control = false;
      else
        throw std::runtime_error("GIS cmd 'cutscene' received an invalid value for argument 'take_control'");
    } else {
      throw std::runtime_error("Malformed specification of a GIS cmd 'cutscene'");
    }
  }
  // The director is fetched last, so a malformed command throws before any scene is started.
  Director("cutscene").StartCommand(speech_id, npc, take_control);
  return true;
}

void AddDirectorKeywords() {
  GisInterpreter::AddKeyword("cutscene", Cutscene);
  GisInterpreter::AddKeyword("gis_cut", [](const Call& c) {
    // The label is taken by position here, not as a line$ option, and the scene has no speaker and
    // does not take control.
    const int speech_id = DB::GetLine(Arg(c.args, 1));
    DirectorLogic& director = Director("gis_cut");
    director.StartCommand(speech_id, nullptr, false);
    // This has to follow StartCommand: it switches the actions mode off for the scene just
    // started, and in the opposite order StartCommand would have the last word.
    director.ForceActionsModeOff();
    return true;
  });
  GisInterpreter::AddKeyword("BRANCH_LINE", [](const Call& c) {
    Director("BRANCH_LINE").BranchLine(Arg(c.args, 1));
    return true;
  });
  GisInterpreter::AddKeyword("HACK_ME_OUT", [](const Call&) {
    // Only raises a flag on the director; this handler neither acts on it nor lowers it again.
    Director("HACK_ME_OUT").HACK_ME_OUT = true;
    return true;
  });
  GisInterpreter::AddKeyword("HALT_NPC_WALKS", [](const Call&) {
    Director("HALT_NPC_WALKS").HaltAllMoveNpcWalkAnimations();
    return true;
  });
  GisInterpreter::AddKeyword("reset_global_timer", [](const Call&) {
    // Sets the director's timer back to 0, so times measured from it count from this instruction
    // on.
    Director("reset_global_timer").global_timer = 0;
    return true;
  });
  GisInterpreter::AddKeyword("action_pause", [](const Call& c) {
    Director("action_pause").ActionPause(gis::ParseFloat(Arg(c.args, 1)));
    return true;
  });
}

}  // namespace

void gis::RegisterStageKeywords() {
  // zoom_camera is the first keyword added below and stands for all three sets, so a repeated call
  // returns at once.
  if (GisInterpreter::HasKeyword("zoom_camera")) return;
  AddCameraKeywords();
  AddScreenKeywords();
  AddDirectorKeywords();
}
