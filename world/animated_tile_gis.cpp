// The script's "AT_" keywords: animated tiles reached by their control number or by name, their
// animations, speeds, pictures, colours and effects, and tweens of named objects.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/sprite_lib.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "level/animated_tile_logic.h"
#include "level/level_build_logic.h"
#include "script/gis_interpreter.h"
#include "script/gis_keyword_args.h"
#include "script/values/gis_values.h"
#include "world/world_content.h"

namespace {

using Call = GisInterpreter::Call;
using gis::Arg;
using gis::ReadNamedOption;

// Only builds the exception; the caller throws it. The detail is appended directly, so it brings
// its own punctuation: "AT_stop" with ". Culprit: speed" ends in "'AT_stop' GIS command. Culprit:
// speed".
std::runtime_error Malformed(std::string_view keyword, std::string_view detail = {}) {
  return std::runtime_error("Malformed specification of an '" + std::string(keyword) + "' GIS command" +
                            std::string(detail));
}

// The animator of controlled tile `index`; an empty slot fails naming it.
eng::Animator& ControlledTile(int index) {
  // The lookup isn't told which keyword is running, so it passes the common prefix "AT_" instead.
  eng::Animator* a =
      gis::Service(QM2::level_builder, "AT_", "the level builder").GetControlledAnimTile(index);
  if (!a) throw std::out_of_range("No animated tile is controlled by number " + std::to_string(index) + ".");
  return *a;
}

// A tile target: a number made of digits only is a controlled tile, anything else a named object
// (an empty target is read as a number and fails as one).
eng::Object& TileTarget(const std::string& target) {
  // The test for empty is needed because all_of is true for an empty range. "12" counts as digits
  // only, while "-1" and "door2" are taken as object names.
  const bool digits_only = !target.empty() && std::all_of(target.begin(), target.end(),
                                                          [](char ch) { return ch >= '0' && ch <= '9'; });
  if (digits_only || target.empty()) return *ControlledTile(eng::ParseInt(target)).object();
  return *gis::Named(target).object();
}

// Fetches a component of the object itself, not of its children, and turns a missing one into an
// error naming the keyword and the object. `what` serves only the message; the object keeps
// ownership.
template <class T>
T& PartOf(eng::Object& o, std::string_view keyword, std::string_view what) {
  T* c = o.GetComponent<T>();
  if (!c)
    throw std::runtime_error("GIS '" + std::string(keyword) + "': '" + o.name() + "' has no " +
                             std::string(what) + ".");
  return *c;
}

// Sets the target's picture to entry `index` of a sprite set of the library.
void SetTileSprite(const Call& c, const SpriteLib::Sprites SpriteLib::*set, std::string_view set_name) {
  eng::Object& target = TileTarget(Arg(c.args, 1));
  const int index = eng::ParseInt(Arg(c.args, 2));
  // `set` is a pointer to a member, so one function serves several picture sets. Entry 0 of the
  // arguments is the keyword itself, which the messages quote.
  const SpriteLib::Sprites& sprites = gis::Service(QM2::sprite_lib, c.args[0], "the sprite library").*set;
  // The index must be checked before it is used: in a set of 10 pictures 0 to 9 pass, while -1 and
  // 10 throw and leave the tile's picture as it was.
  if (index < 0 || static_cast<size_t>(index) >= sprites.size())
    throw std::out_of_range("GIS '" + c.args[0] + "': no picture " + std::to_string(index) + " in " +
                            std::string(set_name) + ".");
  PartOf<eng::SpriteRenderer>(target, c.args[0], "sprite").SetSprite(sprites[static_cast<size_t>(index)]);
}

// The time option "time$" or "t$" of a tile list keyword; any other key fails.
float ListTime(const Call& c, float time, std::string_view keyword) {
  // Options start at entry 2, after the keyword and the list. The last time given wins, and
  // without one the caller's default is returned: "t$0.5" gives 0.5, no option gives back `time`.
  for (size_t i = 2; i < c.args.size(); ++i) {
    const gis::NamedOption o = ReadNamedOption(c.args[i]);
    if (o.key == "time" || o.key == "t")
      time = gis::ParseFloat(o.value);
    else
      throw Malformed(keyword, ". Culprit: " + std::string(o.key));
  }
  return time;
}

// Every listed controlled tile's animator switched on or off at once.
void EnableListed(const std::string& list, bool enabled) {
  // Goes through the list in order; a number without a tile throws midway, and the tiles before it
  // stay switched.
  for (int index : gis::ParseIntList(list)) ControlledTile(index).SetEnabled(enabled);
}

// AT_resume and AT_stop: every listed tile's animator switched at once without a time, else one
// after another within the time by the juice service.
void AddListSwitch(const char* keyword, bool enabled,
                   void (JuiceEngine::*staggered)(const std::string&, float)) {
  // The handler holds the `keyword` pointer, not a copy of its text, so it must be a literal or
  // otherwise outlive the registration.
  GisInterpreter::AddKeyword(keyword, [keyword, enabled, staggered](const Call& c) {
    const std::string& list = Arg(c.args, 1);
    const float time = ListTime(c, 0, keyword);
    // Zero, also the default, means at once and works without the juice service. With another time
    // and no service, the command does nothing.
    if (time == 0)
      EnableListed(list, enabled);
    else if (QM2::juicer)
      (QM2::juicer->*staggered)(list, time);
    return true;
  });
}

void AddTileKeywords() {
  GisInterpreter::AddKeyword("AT_play", [](const Call& c) {
    eng::Animator& a = PartOf<eng::Animator>(TileTarget(Arg(c.args, 1)), "AT_play", "animator");
    const int anim = eng::ParseInt(Arg(c.args, 2));
    // AT_stop leaves animators disabled, so the animator is switched on here; otherwise a stopped
    // tile would take the new number without playing it.
    a.SetEnabled(true);
    a.SetInteger(GL::anim, anim);
    // Only the exact word "restart" in entry 3 has an effect; other text there is ignored.
    if (c.args.size() > 3 && c.args[3] == "restart") a.Restart(0);
    return true;
  });
  GisInterpreter::AddKeyword("AT_speed", [](const Call& c) {
    eng::Animator& a = PartOf<eng::Animator>(TileTarget(Arg(c.args, 1)), "AT_speed", "animator");
    const float speed = eng::ParseFloat(Arg(c.args, 2));
    // Setting a speed also wakes a stopped tile, as AT_play does.
    a.SetEnabled(true);
    a.SetSpeed(speed);
    return true;
  });
  GisInterpreter::AddKeyword("AT_set", [](const Call& c) {
    SetTileSprite(c, &SpriteLib::q1_tiles, "q1_tiles");
    return true;
  });
  GisInterpreter::AddKeyword("AT_item", [](const Call& c) {
    SetTileSprite(c, &SpriteLib::all_item_sprites, "all_item_sprites");
    return true;
  });
  GisInterpreter::AddKeyword("AT_play_in_order", [](const Call& c) {
    const std::string& list = Arg(c.args, 1);
    int anim = 0;
    // A separate flag, because 0 is a valid animation number and can't mark a missing option.
    bool has_anim = false;
    // Without a time option the tiles start in a staggered way; only an explicit time of 0 reaches
    // the immediate loop at the end.
    float time = 0.25f;
    for (size_t i = 2; i < c.args.size(); ++i) {
      const gis::NamedOption o = ReadNamedOption(c.args[i]);
      if (o.key == "anim") {
        anim = gis::ParseInt(o.value);
        has_anim = true;
      } else if (o.key == "time" || o.key == "t") {
        time = gis::ParseFloat(o.value);
      } else {
        throw Malformed("AT_play_in_order");
      }
    }
    // Checked after the loop, so "anim" may stand before or after the time.
    if (!has_anim) throw Malformed("AT_play_in_order", ". 'anim' arg must be provided");
    if (time != 0) {
      // The list goes on as text, and the juice service gets it unparsed; without the service the
      // command still counts as handled.
      if (QM2::juicer) QM2::juicer->J_AnimatedTilePlayInOrder(list, anim, time);
      return true;
    }
    // The immediate form does for each tile what AT_play does without "restart".
    for (int index : gis::ParseIntList(list)) {
      eng::Animator& a = ControlledTile(index);
      a.SetEnabled(true);
      a.SetInteger(GL::anim, anim);
    }
    return true;
  });
  AddListSwitch("AT_resume", true, &JuiceEngine::J_AnimatedTileResume);
  AddListSwitch("AT_stop", false, &JuiceEngine::J_AnimatedTileStop);
  GisInterpreter::AddKeyword("AT_color_lerp", [](const Call& c) {
    const std::vector<int> tiles = gis::ParseIntList(Arg(c.args, 1));
    // Without options the sprites fade from blue to white in half a second.
    eng::Color from{0, 0, 1, 1}, to = eng::Color::White();
    float time = 0.5f;
    for (size_t i = 2; i < c.args.size(); ++i) {
      const gis::NamedOption o = ReadNamedOption(c.args[i]);
      if (o.key == "from_color")
        from = GL::C_HexToColor(o.value, 255);
      else if (o.key == "to_color")
        to = GL::C_HexToColor(o.value, 255);
      else if (o.key == "time" || o.key == "t")
        time = gis::ParseFloat(o.value);
      else
        throw Malformed("AT_color_lerp");
    }
    for (int index : tiles) {
      // The sprite is looked up before the service is tested, so a tile without a sprite is
      // reported even when no fade could run.
      auto& sprite = PartOf<eng::SpriteRenderer>(*ControlledTile(index).object(), "AT_color_lerp", "sprite");
      if (QM2::juicer)
        QM2::juicer->J_ColorLerp(&sprite, false, from, to, time, 0, eng::Ease::Linear, {}, false, 0);
    }
    return true;
  });
}

// The options of the tweens of named objects: duration$ (plain float, 1 s) and tween$ (an easing
// name, linear); any other key fails.
struct TweenOptions {
  float duration = 1;
  eng::Ease ease = eng::Ease::Linear;
};
// Entries 1 and 2 are the target and the goal value, so options start at 3. Entry 0 supplies the
// keyword for the error, which lets several commands share this reader. With just "duration$2" the
// result is 2 seconds and linear easing.
TweenOptions ReadTweenOptions(const Call& c) {
  TweenOptions t;
  for (size_t i = 3; i < c.args.size(); ++i) {
    const gis::NamedOption o = ReadNamedOption(c.args[i]);
    if (o.key == "duration")
      t.duration = eng::ParseFloat(o.value);
    else if (o.key == "tween")
      t.ease = gis::ParseEase(o.value);
    else
      throw Malformed(c.args[0], ". Culprit: " + std::string(o.key));
  }
  return t;
}

void AddNamedObjectKeywords() {
  GisInterpreter::AddKeyword("AT_rotate", [](const Call& c) {
    // The sprite may sit on a child of the named object; the tween then turns the child that holds
    // the sprite, not the named object.
    auto& sprite = gis::NamedComponentInChildren<eng::SpriteRenderer>(Arg(c.args, 1), "sprite");
    const float angle = eng::ParseFloat(Arg(c.args, 2));
    const TweenOptions t = ReadTweenOptions(c);
    // Uses the engine's tweens directly, so AT_rotate and AT_scale work without the juice service,
    // which AT_move and the colour commands need. The goal has x and y at 0 and the angle on z.
    eng::engine().tweens().RotateLocal(sprite.object(), {0, 0, angle}, t.duration).SetEase(t.ease);
    return true;
  });
  GisInterpreter::AddKeyword("AT_scale", [](const Call& c) {
    eng::Transform& target = gis::Named(Arg(c.args, 1));
    const eng::Vec3 scale = gis::ParseVec(Arg(c.args, 2));
    const TweenOptions t = ReadTweenOptions(c);
    eng::engine().tweens().Scale(target.object(), scale, t.duration).SetEase(t.ease);
    return true;
  });
  GisInterpreter::AddKeyword("AT_color", [](const Call& c) {
    auto& sprite = gis::NamedComponent<eng::SpriteRenderer>(Arg(c.args, 1), "sprite");
    const eng::Color goal = GL::C_HexToColor(Arg(c.args, 2), 255);
    // Here the duration is a plain third parameter, not a "duration$" option.
    const float duration = eng::ParseFloat(Arg(c.args, 3));
    // The fade starts from the colour the sprite has when the command runs, so a command given
    // during another fade begins at the colour reached so far.
    if (QM2::juicer)
      QM2::juicer->J_ColorLerp(&sprite, false, sprite.color(), goal, duration, 0, eng::Ease::Linear, {},
                               false, 0);
    return true;
  });
  GisInterpreter::AddKeyword("AT_rainbow_flash", [](const Call& c) {
    auto& sprite = gis::NamedComponent<eng::SpriteRenderer>(Arg(c.args, 1), "sprite");
    const float duration = eng::ParseFloat(Arg(c.args, 2));
    if (QM2::juicer) QM2::juicer->J_RainbowFlash(&sprite, duration);
    return true;
  });
  GisInterpreter::AddKeyword("AT_move", [](const Call& c) {
    eng::Transform& target = gis::Named(Arg(c.args, 1));
    const eng::Vec3 position = gis::ParseVec(Arg(c.args, 2));
    const TweenOptions t = ReadTweenOptions(c);
    if (QM2::juicer) QM2::juicer->J_Move(&target, position, t.duration, t.ease);
    return true;
  });
  GisInterpreter::AddKeyword("AT_effect_enable", [](const Call& c) {
    auto& tile = gis::NamedComponent<AnimatedTileLogic>(Arg(c.args, 1), "animated tile");
    // Any word other than "off" enables the tile's effects.
    tile.SetEnabled(Arg(c.args, 2) != "off");
    return true;
  });
  // One handler for both effect keywords below, so they behave alike.
  const auto apply_effects = [](const Call& c) {
    auto& tile = gis::NamedComponent<AnimatedTileLogic>(Arg(c.args, 1), "animated tile");
    // Copied because it is extended: the entries from 2 on are joined with commas again, so "a",
    // "b", "c" become the single text "a,b,c".
    std::string effects = Arg(c.args, 2);
    for (size_t i = 3; i < c.args.size(); ++i) effects += "," + c.args[i];
    tile.ApplyAdditionalEffects(effects);
    return true;
  };
  GisInterpreter::AddKeyword("AT_apply_effects", apply_effects);
  GisInterpreter::AddKeyword("AT_apply_new_effects", apply_effects);
}

}  // namespace

void world::RegisterAnimatedTileKeywords() {
  // AT_play represents both groups: once it is known, neither is added again. It must therefore
  // stay among the keywords registered below.
  if (GisInterpreter::HasKeyword("AT_play")) return;
  AddTileKeywords();
  AddNamedObjectKeywords();
}
