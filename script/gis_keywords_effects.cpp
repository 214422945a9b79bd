// Keywords of the effects that accompany scripted events: sounds and music, particles and line
// effects, lights and the juice service's tweens. Missing effect services make these do nothing,
// as the impact reactions' sound and particle handlers do.
#include <cmath>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

#include "core/enum_parse.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "effects/dp_sprite_palette.h"
#include "effects/juice_engine.h"
#include "effects/light_engine.h"
#include "effects/light_unit_logic.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "script/gis_family_keywords.h"
#include "script/gis_interpreter.h"
#include "script/gis_keyword_args.h"
#include "script/values/gis_values.h"

namespace {

using Call = GisInterpreter::Call;
using gis::Arg;
using gis::ReadNamedOption;

// Word 0 of c.args is the keyword itself, so arguments are read from index 1. The handlers that
// take arguments read them before they test QM2::sound_g, so the same words are parsed whether or
// not there is a sound service.
void AddSoundKeywords() {
  // The whole word list goes on to _GIS_HandleSfx, which does its own reading. This keyword and
  // global_uncommon_sfx differ only in the second argument, true here and false there; the
  // position is fixed at the origin for both.
  GisInterpreter::AddKeyword("global_common_sfx", [](const Call& c) {
    GisInterpreter::_GIS_HandleSfx(c.args, true, {0, 0, 0}, true);
    return true;
  });
  GisInterpreter::AddKeyword("global_uncommon_sfx", [](const Call& c) {
    GisInterpreter::_GIS_HandleSfx(c.args, false, {0, 0, 0}, true);
    return true;
  });
  GisInterpreter::AddKeyword("rand_sfx", [](const Call& c) {
    // Both bounds belong to the range, and the lower slot is given first. Equal bounds give a
    // width of 1 and so that one slot.
    const int first = eng::ParseInt(Arg(c.args, 1));
    const int last = eng::ParseInt(Arg(c.args, 2));
    const float pitch = eng::ParseFloat(Arg(c.args, 3));
    // r from [0, 1): the last slot is as likely as the others and never passed
    const float r = std::uniform_real_distribution<float>(0.f, 1.f)(eng::engine().random().generator());
    // The + 1 makes the last slot reachable. With first 3 and last 5 the width is 3, so r = 0.1
    // gives floor(0.3) = 0 and slot 3, while r = 0.9 gives floor(2.7) = 2 and slot 5.
    const int slot = first + static_cast<int>(std::floor(r * static_cast<float>(last - first + 1)));
    if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(slot, 1, pitch, 0);
    return true;
  });
  GisInterpreter::AddKeyword("LOAD_NEW_MUSIC", [](const Call& c) {
    const std::string& phrases = Arg(c.args, 1);
    if (QM2::sound_g) QM2::sound_g->PlayMusic(phrases);
    return true;
  });
  GisInterpreter::AddKeyword("reload_common_sfx", [](const Call& c) {
    const int slot = eng::ParseInt(Arg(c.args, 1));
    const std::string& name = Arg(c.args, 2);
    if (QM2::sound_g) QM2::sound_g->ReloadCommonSfx(slot, name);
    return true;
  });
  GisInterpreter::AddKeyword("music_adjust", [](const Call& c) {
    const std::string& name = Arg(c.args, 1);
    // An option left out is still sent on, as 1 for volume or rate, so a command that gives only
    // the rate also passes a volume of 1.
    float volume = 1, rate = 1;
    bool restart = false;
    for (size_t i = 2; i < c.args.size(); ++i) {
      // Options may come in any order, and a repeated one overwrites the earlier value. A key that
      // is not known here is skipped without an error, unlike in light_change. For restart the key
      // alone counts: its value is never read.
      const gis::NamedOption o = ReadNamedOption(c.args[i]);
      if (o.key == "vol" || o.key == "volume")
        volume = eng::ParseFloat(o.value);
      else if (o.key == "rate")
        rate = eng::ParseFloat(o.value);
      else if (o.key == "restart")
        restart = true;
    }
    // The word "all" is reserved as a name: it sets the last flag, and the name itself is passed
    // along as well.
    if (QM2::sound_g) QM2::sound_g->AdjustMusicVolume(name, volume, rate, restart, name == "all");
    return true;
  });
  GisInterpreter::AddKeyword("muffle_timeout", [](const Call& c) {
    const float seconds = eng::ParseFloat(Arg(c.args, 1));
    if (QM2::sound_g) QM2::sound_g->Ocarina_MuffleTimeout(seconds);
    return true;
  });
}

// The first sprite on the named object or under it.
eng::SpriteRenderer& FirstSprite(std::string_view name) {
  // The sprite found may sit on a child, so callers must work from the returned sprite's own
  // transform and object, not from those of the named object.
  return gis::NamedComponentInChildren<eng::SpriteRenderer>(name, "sprite");
}

// Shared handler of lpart and l_part, so a change here reaches both spellings. The five arguments
// are taken strictly by position, with no defaults: position, duration, diameter, rate and colour.
bool LingeringParticles(const Call& c) {
  const eng::Vec3 position = gis::ParseVec(Arg(c.args, 1));
  const float duration = eng::ParseFloat(Arg(c.args, 2));
  const float diameter = eng::ParseFloat(Arg(c.args, 3));
  const float rate = eng::ParseFloat(Arg(c.args, 4));
  const std::string& color = Arg(c.args, 5);
  if (QM2::juicer) QM2::juicer->J_LingeringParticles(position, duration, diameter, rate, color);
  return true;
}

void AddParticleKeywords() {
  GisInterpreter::AddKeyword("cline", [](const Call& c) {
    // The script gives the kind as a word that is matched against CLINE_PART_names. The entries of
    // that table are therefore part of the script language, and renaming one breaks the scripts
    // that use the old word.
    const auto kind =
        qm::ParseEnumName<ParticleGenerator::CLINE_PART>(Arg(c.args, 1), ParticleGenerator::CLINE_PART_names);
    const eng::Vec3 first = gis::ParseVec(Arg(c.args, 2));
    const eng::Vec3 second = gis::ParseVec(Arg(c.args, 3));
    if (QM2::p_g) QM2::p_g->GenerateClineParticles(kind, first, second, std::nullopt);
    return true;
  });
  GisInterpreter::AddKeyword("particle_sweat", [](const Call& c) {
    const eng::Vec3 position = gis::ParseVec(Arg(c.args, 1));
    // Only the position comes from the script. Everything else about the blast is fixed in this
    // call, so a script that needs another look needs another keyword.
    if (QM2::p_g) QM2::p_g->NEWTYPE_BitsConicalBlast(9, 90, 180, 1, position, "00ffff", 15, 10, true);
    return true;
  });
  GisInterpreter::AddKeyword("particle_emitter", [](const Call& c) {
    const std::string& name = Arg(c.args, 1);
    const std::string& command = Arg(c.args, 2);
    // The command text is handed over as it stands; its form is a matter for
    // SendParticleEmitterNewCmd.
    if (QM2::p_g) QM2::p_g->SendParticleEmitterNewCmd(name, command);
    return true;
  });
}

void AddJuiceKeywords() {
  GisInterpreter::AddKeyword("lpart", LingeringParticles);
  GisInterpreter::AddKeyword("l_part", LingeringParticles);
  GisInterpreter::AddKeyword("j_sparklight", [](const Call& c) {
    const eng::Color color = GL::C_HexToColor(Arg(c.args, 1), 255);
    const eng::Vec3 position = gis::ParseVec(Arg(c.args, 2));
    const float duration = eng::ParseFloat(Arg(c.args, 3));
    const int iterations = eng::ParseInt(Arg(c.args, 4));
    const float range = eng::ParseFloat(Arg(c.args, 5));
    const float intensity = eng::ParseFloat(Arg(c.args, 6));
    // The script sets the six values read above, while the remaining arguments, the linear ease
    // among them, are the same for each spark light.
    if (QM2::juicer)
      QM2::juicer->J_SparkLight(color, position, duration, iterations, range, intensity, -2,
                                eng::Ease::Linear, {}, true);
    return true;
  });
  GisInterpreter::AddKeyword("juice_burst_light", [](const Call& c) {
    const eng::Color color = GL::C_HexToColor(Arg(c.args, 1), 255);
    const eng::Vec3 position = gis::ParseVec(Arg(c.args, 2));
    // Unlike j_sparklight, this takes only a colour and a position from the script; the timing,
    // size and ease of the burst are constants of this call.
    if (QM2::juicer)
      QM2::juicer->J_BurstLight2(color, position, 0.5f, 0, 6, -2, 4, eng::Ease::OutQuad, {}, true);
    return true;
  });
  GisInterpreter::AddKeyword("juice_wobble", [](const Call& c) {
    // The sprite is looked up before the juicer is tested, so the name has to resolve even when no
    // tween will be played.
    eng::SpriteRenderer& sprite = FirstSprite(Arg(c.args, 1));
    float duration = 0.25f, stretch = 0.15f;
    // Both numbers are optional but positional, so stretch can be given only after a duration.
    // "juice_wobble crate 0.5" has three words: the duration becomes 0.5 and the stretch stays
    // 0.15.
    if (c.args.size() > 2) {
      duration = eng::ParseFloat(c.args[2]);
      if (c.args.size() > 3) stretch = eng::ParseFloat(c.args[3]);
    }
    if (QM2::juicer)
      QM2::juicer->J_ScaleSineWobble(&sprite.transform(), duration, stretch, 2, eng::Ease::Linear, {}, 0);
    return true;
  });
  GisInterpreter::AddKeyword("ANY_alpha_tween", [](const Call& c) {
    eng::SpriteRenderer& sprite = FirstSprite(Arg(c.args, 1));
    const float alpha = eng::ParseFloat(Arg(c.args, 2));
    float time = 0.5f;
    bool using_palette = false;
    for (size_t i = 3; i < c.args.size(); ++i) {
      const gis::NamedOption o = ReadNamedOption(c.args[i]);
      if (o.key == "time")
        time = eng::ParseFloat(o.value);
      else if (o.key == "using_palette")
        using_palette = true;
    }
    // The tween starts from the colour the sprite has when the keyword runs, so a fade begun in
    // the middle of another one starts from the colour reached so far.
    eng::Color from = sprite.color();
    if (using_palette) {
      // The palette is sought on the object that holds the sprite, which may be a child of the
      // named one. Its colour then replaces the sprite's as the start, and the same flag goes to
      // J_ColorLerp, so the two must be changed together.
      auto* palette = sprite.object()->GetComponent<DPSpritePalette>();
      if (!palette)
        throw std::runtime_error("GIS 'ANY_alpha_tween': the object '" + c.args[1] + "' has no palette.");
      from = palette->color;
    }
    // Copying the start colour keeps red, green and blue the same at both ends, so only the alpha
    // moves. From (1, 0.5, 0, 1) with an alpha of 0.2 the target is (1, 0.5, 0, 0.2).
    eng::Color to = from;
    to.a = alpha;
    if (QM2::juicer)
      QM2::juicer->J_ColorLerp(&sprite, using_palette, from, to, time, 0, eng::Ease::Linear, {}, false, 0);
    return true;
  });
}

// light_change: the sun's colour (when one is given) or intensity, or one change of a named light:
// its intensity when given, else its range when given, else its colour.
bool LightChange(const Call& c) {
  const std::string& target = Arg(c.args, 1);
  // For a named light -1 stands for "not given", so a script cannot ask for an intensity or range
  // of exactly -1: the command would fall through to the next kind of change.
  float intensity = -1, range = -1, time = 0.5f;
  std::optional<std::string> color;
  eng::Ease ease = eng::Ease::Linear;
  // All options are read before any light is touched, so an unknown key throws with nothing
  // changed.
  for (size_t i = 2; i < c.args.size(); ++i) {
    const gis::NamedOption o = ReadNamedOption(c.args[i]);
    if (o.key == "intensity")
      intensity = eng::ParseFloat(o.value);
    else if (o.key == "range")
      range = eng::ParseFloat(o.value);
    else if (o.key == "color")
      color = std::string(o.value);
    else if (o.key == "time" || o.key == "t")
      time = gis::ParseFloat(o.value);
    else if (o.key == "tween")
      ease = gis::ParseEase(o.value);
    else
      throw std::runtime_error("Malformed specification of a 'light_change' GIS command. Culprit: " +
                               std::string(o.key));
  }
  // "sun" is a reserved target, tested before the name lookup, so an object with that name cannot
  // be reached by this command. The missing-service test comes only after the options were parsed,
  // so a malformed command throws even without a light engine.
  if (target == "sun") {
    if (!QM2::light_eng) return true;
    // A colour wins over an intensity given in the same command. Changing both takes two commands.
    if (color)
      QM2::light_eng->TweenSunColor(GL::C_HexToColor(*color, 255), time, ease);
    else
      QM2::light_eng->TweenSunIntensity(intensity, time, ease);
    return true;
  }
  // A named light is driven through its own component, so this path does not need QM2::light_eng.
  auto& light = gis::NamedComponent<LightUnitLogic>(target, "light");
  // Just one branch runs. With an intensity of 2 and a range of 5 only the intensity changes, and
  // the range needs a second light_change.
  if (intensity != -1)
    light.RealTime_ChangeIntensity(intensity, time, ease);
  else if (range != -1)
    light.RealTime_ChangeRange(range, time, ease);
  else
    light.RealTime_ChangeColor(color.value_or(std::string()), time, ease);
  return true;
}

void AddLightKeywords() {
  GisInterpreter::AddKeyword("light_change", LightChange);
  GisInterpreter::AddKeyword("alpha_fade_tiles", [](const Call& c) {
    const float alpha = gis::ParseFloat(Arg(c.args, 1));
    float duration = 0.25f;
    bool set_immediately = false;
    for (size_t i = 2; i < c.args.size(); ++i) {
      const gis::NamedOption o = ReadNamedOption(c.args[i]);
      if (o.key == "duration")
        duration = gis::ParseFloat(o.value);
      else if (o.key == "set_immediately")
        set_immediately = true;
      else
        throw std::runtime_error("Malformed AlphaFade trigger! unknown property : " + std::string(o.key));
    }
    // A fade of zero length is turned into an immediate change, so "duration 0" and
    // set_immediately have the same effect on the flag. When only set_immediately is given, the
    // default 0.25 is still passed beside it.
    if (duration == 0) set_immediately = true;
    if (QM2::light_eng) QM2::light_eng->SetTopTileLayerAlpha(alpha, duration, set_immediately);
    return true;
  });
}

}  // namespace

void gis::RegisterEffectKeywords() {
  // One keyword stands for the whole group: if it is known, all four sets count as registered and
  // a repeated call does nothing. It must remain a keyword that this function itself adds, or the
  // guard no longer detects a second call.
  if (GisInterpreter::HasKeyword("global_common_sfx")) return;
  AddSoundKeywords();
  AddParticleKeywords();
  AddJuiceKeywords();
  AddLightKeywords();
}
