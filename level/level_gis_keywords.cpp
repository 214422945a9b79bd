// The script keywords that reach the room's pools and templates, its parallax layers and the
// scene change.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/gl.h"
#include "core/i_message_interface.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/core/pool.h"
#include "level/level_build_logic.h"
#include "level/parallax_scroller.h"
#include "physics_combat/item_generator.h"
#include "script/gis_interpreter.h"
#include "script/gis_keyword_args.h"

namespace {

using Call = GisInterpreter::Call;
using gis::Arg;

// Registers script keywords that message or recycle pooled objects, silence characters, change the
// scene and adjust parallax layers. RegisterSceneKeywords adds them all once; each handler then
// runs when a script uses its word, with the keyword itself as word 0 and its arguments from word
// 1. Handlers look up the level builder and the spawn hub at the time of the call, so registration
// does not need either to exist. Every handler returns true when it completes and reports bad
// input by throwing.
LevelBuildLogic& Builder(std::string_view keyword) {
  return gis::Service(QM2::level_builder, keyword, "the level builder");
}

// Layer `index` of the room's parallax layers; an index outside them fails naming it.
ParallaxScroller& Layer(const Call& c) {
  // The sign is tested before the cast to size_t, since -1 would otherwise turn into a huge index.
  // An empty slot within the range fails like an index outside it.
  const int index = eng::ParseInt(Arg(c.args, 1));
  auto& layers = Builder(c.args[0]).parallax_scrollers;
  if (index < 0 || index >= static_cast<int>(layers.size()) || !layers[static_cast<size_t>(index)])
    throw std::out_of_range("GIS '" + c.args[0] + "': no parallax layer " + std::to_string(index) +
                            " in this room. Culprit: " + c.args[1]);
  return *layers[static_cast<size_t>(index)];
}

void AddPoolKeywords() {
  GisInterpreter::AddKeyword("send_message_all", [](const Call& c) {
    const std::string& template_name = Arg(c.args, 1);
    const int event = eng::ParseInt(Arg(c.args, 2));
    // A template that is not loaded has no objects to tell, so the message is dropped quietly;
    // recycle_all throws for an unknown name instead.
    if (!LevelBuildLogic::templates_in_memory.contains(template_name)) return true;
    for (eng::Object* o : eng::engine().pools().Live(template_name)) {
      auto* mi = o->GetComponent<IMessageInterface>();
      // Thrown in the middle of the loop: objects visited earlier have already received the event.
      if (!mi)
        throw std::runtime_error("GIS 'send_message_all': an object of '" + template_name +
                                 "' takes no messages.");
      mi->InformEvent(event);
    }
    return true;
  });
  GisInterpreter::AddKeyword("recycle_all", [](const Call& c) {
    const std::string& kind = Arg(c.args, 1);
    eng::Pools& pools = eng::engine().pools();
    // Three short words stand for templates held by the builder or the spawn hub. Any other word
    // is taken as the template name itself and must be loaded.
    if (kind == "Liftable") {
      pools.RecycleAll(Builder("recycle_all").liftable_template);
    } else if (kind == "Carcass" || kind == "Pickup") {
      ItemGenerator& hub = gis::Service(QM2::item_gen, "recycle_all", "the spawn hub");
      pools.RecycleAll(kind == "Carcass" ? hub.carcass_template : hub.pickup_template);
    } else {
      if (!LevelBuildLogic::templates_in_memory.contains(kind))
        throw std::out_of_range("The given key '" + kind + "' was not present in the dictionary.");
      pools.RecycleAll(kind);
    }
    return true;
  });
  GisInterpreter::AddKeyword("SILENCE_ALL_NPCS", [](const Call&) {
    // The template is looked up once, before the loop starts. Only characters live at this moment
    // change layer; one spawned later is not affected.
    for (eng::Object* npc : eng::engine().pools().Live(Builder("SILENCE_ALL_NPCS").npc_template))
      npc->SetLayer(GL::num_layer_IGNORE);
    return true;
  });
}

// A keyword that sets fields of a parallax layer to the float of word 2.
void AddLayerValue(const char* keyword, std::initializer_list<float ParallaxScroller::*> fields) {
  // Copies the list into a vector because the keyword outlives this call, while the array behind
  // an initializer_list does not.
  std::vector<float ParallaxScroller::*> set(fields);
  GisInterpreter::AddKeyword(keyword, [set](const Call& c) {
    ParallaxScroller& layer = Layer(c);
    const float value = eng::ParseFloat(Arg(c.args, 2));
    for (float ParallaxScroller::*field : set) layer.*field = value;
    return true;
  });
}

void AddSceneKeywords() {
  GisInterpreter::AddKeyword("change_scene", [](const Call& c) {
    // A second request during a load is ignored before its arguments are even read, so it cannot
    // overwrite door_end_id for the load under way.
    if (QM2::level_load_in_progress) return true;
    const std::string& level = Arg(c.args, 1);
    const int door = eng::ParseInt(Arg(c.args, 2));
    LevelBuildLogic& builder = Builder("change_scene");
    // Set before OpenLevel, so the door is already known to whatever the opening of the level
    // runs.
    LevelBuildLogic::door_end_id = door;
    builder.OpenLevel(level, QM2::_ChangeSceneCompletionAction());
    return true;
  });
  GisInterpreter::AddKeyword("PARALLAX_ON", [](const Call& c) {
    Layer(c).EnableLayer(true);
    return true;
  });
  GisInterpreter::AddKeyword("PARALLAX_OFF", [](const Call& c) {
    Layer(c).EnableLayer(false);
    return true;
  });
  AddLayerValue("PARALLAX_ADD_Y", {&ParallaxScroller::add_y});
  AddLayerValue("PARALLAX_SPD_X", {&ParallaxScroller::auto_scroll_x});
  AddLayerValue("PARALLAX_SPD_Y", {&ParallaxScroller::auto_scroll_y});
  // Both speeds get the same number: a value of 2 sets x and y to 2 each.
  AddLayerValue("PARALLAX_SPD_XY", {&ParallaxScroller::auto_scroll_x, &ParallaxScroller::auto_scroll_y});
}

}  // namespace

void LevelBuildLogic::RegisterSceneKeywords() {
  // One keyword stands for the whole set, so a repeated call registers nothing twice.
  if (GisInterpreter::HasKeyword("change_scene")) return;
  AddPoolKeywords();
  AddSceneKeywords();
}
