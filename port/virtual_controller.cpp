/*
 * Builds the on-screen controller from a JSON template and answers, by role, whether its buttons
 * and sticks are in use. The constructor reads and checks the whole template before it makes the
 * scene objects. Awake then registers a hook that runs FrameStart, and Start initialises the
 * sticks and makes the drawing. In FrameStart, touches go to the button, stick, gesture or editor
 * control they landed on, the buttons update, and the pictures follow. Positions are kept in a
 * 1920 by 1080 reference space and scaled to the real screen when drawn.
 */
#include "port/virtual_controller.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "core/db.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/numtext.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/formats/json.h"
#include "engine/input/input.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/slider.h"
#include "port/guide_arrow_heading.h"
#include "port/manager/mgr7151.h"
#include "port/manager/test_mgr.h"
#include "port/screen_shot_capture.h"
#include "port/slide_panel.h"
#include "port/virtual_gestures.h"
#include "port/virtual_touches.h"

namespace {

constexpr const char* kWhere = "VirtualController";

// RoleOf returns an index into this list, and that index is compared with KeyRole values and picks
// the slot in buttonList, so the order must stay that of KeyRole. ATTACK, for example, stands at
// index 5, and NONE comes last.
const char* const kRoleNames[VirtualController::kRoles] = {
    "JUMP",     "CONFIRM",   "CANCEL",   "OPTIONS_MENU_DOWN", "OPTIONS_MENU_UP", "ATTACK",     "TOOL",
    "ALT_TOOL", "START",     "SELECT",   "DPAD_U",            "DPAD_D",          "DPAD_L",     "DPAD_R",
    "SPRINT",   "CAM",       "CROUCH",   "GRAB",              "NEXT_ITEM",       "PREV_ITEM",  "UP_PRESSED",
    "MAP",      "FLARE",     "WALK",     "SKIP",              "WHEEL",           "COOK_UP",    "COOK_LEFT",
    "COOK_RIGHT", "COOK_DOWN", "NONE"};
// The template is searched for these names in this order, and the position becomes the index in
// buttonLayoutSets: InGame_A fills set 3. Moving a name moves its set to another index.
const char* const kLayoutNames[17] = {"TitleScene_A", "TitleScene_B", "Credit",       "InGame_A", "InGame_B",
                                      "Menu",         "Ending_A",     "Ending_B",     "Map",      "Album",
                                      "OpeningScene", "OptionMenu",   "None",         "CreditSkip", "Cook",
                                      "GuideFader",   "Handle"};

// Being marked noreturn, it can end a function that returns a value: RoleOf and the combo lookup
// in ReadTemplate need no dummy result after it.
[[noreturn]] void Bad(const std::string& what) {
  throw std::runtime_error(std::string(VirtualController::kTemplatePath) + ": " + what);
}

// A value as a message shows it (cut to 80 characters).
std::string Excerpt(const eng::Json& j) {
  // The replace handler swaps invalid UTF-8 for a replacement character. With the default strict
  // handler the dump itself would throw, and the message about the bad value would be lost.
  std::string t = j.dump(-1, ' ', false, eng::Json::error_handler_t::replace);
  // The three dots count towards the limit: a dump of 100 keeps its first 77 and ends up at 80,
  // while one of exactly 80 stays whole.
  if (t.size() > 80) t = t.substr(0, 77) + "...";
  return t;
}

// Matches the exact spelling, capitals included, and throws on any other name, so a caller gets
// back a valid index or nothing at all.
int RoleOf(const std::string& name) {
  for (int r = 0; r < VirtualController::kRoles; ++r)
    if (name == kRoleNames[r]) return r;
  Bad("unknown role '" + name + "'");
}

// The member `key` of an object, or nullptr when it is absent (or `j` is no object).
const eng::Json* Member(const eng::Json& j, const char* key) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(key);
  // The pointer leads into `j` and lasts no longer than it does. A key that is present with a JSON
  // null still yields a pointer, so it counts as present and fails later in the type check.
  return it == j.end() ? nullptr : &*it;
}

// A value that is no object is reported the same way as an object without the key, since Member
// answers nullptr for both.
const eng::Json& Need(const eng::Json& j, const char* key, const std::string& where) {
  const eng::Json* m = Member(j, key);
  if (!m) Bad(where + " needs '" + key + "'");
  return *m;
}

std::string Text(const eng::Json& v, const std::string& what) {
  if (!v.is_string()) Bad(what + " must be a text. Culprit: " + Excerpt(v));
  return v.get<std::string>();
}

const eng::Json& List(const eng::Json& v, const std::string& what) {
  if (!v.is_array()) Bad(what + " must be a list. Culprit: " + Excerpt(v));
  return v;
}

// A number a float holds (a larger one would read as infinity).
float Float(const eng::Json& v, const std::string& what) {
  // The finite test is made on the value after narrowing to float: 1e39 is a fine double but
  // overflows a float, so it is refused here.
  if (!v.is_number() || !std::isfinite(static_cast<float>(v.get<double>())))
    Bad(what + " must be a number in the float range. Culprit: " + Excerpt(v));
  return static_cast<float>(v.get<double>());
}

// A whole number an int holds, checked before it becomes one; one written with a point ("1.0") counts
// when it is whole in value.
int Int(const eng::Json& v, const std::string& what) {
  const std::optional<int> n = eng::TryWhole<int>(v, eng::WholeFloats::Taken);
  if (!n) Bad(what + " must be a whole number in the int range. Culprit: " + Excerpt(v));
  return *n;
}

std::vector<std::string> Texts(const eng::Json& v, const std::string& what) {
  std::vector<std::string> out;
  // An empty list gives an empty vector and no error; one entry that is no text refuses the whole
  // list.
  for (const eng::Json& n : List(v, what)) out.push_back(Text(n, what + " entry"));
  return out;
}

eng::Vec2 Vec(const eng::Json& j, const char* key) {
  const eng::Json* v = Member(j, key);
  // A missing key, a value that is no list and a wrong length share one message. Three numbers are
  // refused as well as one; nothing is cut off or filled in.
  if (!v || !v->is_array() || v->size() != 2) Bad(std::string("'") + key + "' needs two numbers");
  return {Float((*v)[0], std::string("'") + key + "'"), Float((*v)[1], std::string("'") + key + "'")};
}

std::vector<std::string> Names(const eng::Json& j, const char* key, size_t count) {
  const eng::Json* v = Member(j, key);
  // The length must match exactly, so code that takes an entry by its position finds every
  // position filled.
  if (!v || !v->is_array() || v->size() != count)
    Bad(std::string("'") + key + "' needs " + std::to_string(count) + " entries");
  return Texts(*v, std::string("'") + key + "'");
}

// A null object counts as shown, which lets callers pass the result of FindPart without a test of
// their own.
bool ShownInHierarchy(const eng::Object* o) { return !o || o->activeInHierarchy(); }

}  // namespace

// A template as read and checked: the groups, layout members, combo buttons and unit targets it
// names are known, every number is in range.
struct VirtualController::Template {
  // The checked template holds copies of the texts and numbers, not references into the JSON,
  // because the parsed document is gone once ReadTemplate returns.
  struct Button {
    std::string name, group;
    eng::Vec2 pos{};
    bool transition = true;
    // An index into kRoleNames. The 0 is overwritten during reading, because the role is a
    // required member of each button.
    int role = 0;
  };
  struct NameSets {
    std::vector<std::string> activated, disactivated;
  };
  struct Stick {
    std::string name, group;
    eng::Vec2 pos{}, bg{};
    // When these are absent, BuildTemplate leaves the stick's own touch area as it is and gives it
    // no knob.
    std::optional<eng::Vec2> touch, knob;
    bool has_backgrounds = false;
    std::vector<int> backgrounds;
    std::vector<NameSets> layouts;  // names looked up as the stick is made (an unknown one is none)
  };
  struct Combo {
    std::string main;
    // The function id is passed on as it stands to the combo manager, next to the sub-button it
    // belongs to.
    std::vector<std::pair<std::string, int>> subs;  // button, function id
  };
  struct Unit {
    // Equal to the unit's place in `units`, which the reader enforces.
    int id = 0;
    eng::Vec2 pos{}, size{};
    std::string target;
  };
  std::vector<std::string> groups;
  std::vector<Button> buttons;
  std::array<Stick, 2> sticks;
  std::array<NameSets, 17> layouts;
  std::vector<std::string> confirm, cancel, crouch, sprint, walk, grab;
  std::vector<ToolButtonImageSet> tools;
  // An empty text means that the template does not name the part; FindPart turns it into nullptr.
  std::string rocket_boots, right_buttons_first_child, lpad_stick, slide_panel;
  std::optional<eng::Rect> lpad_area;
  std::optional<float> sprint_swipe;  // the swipe's threshold, when the template has one
  // Kept apart from `combos` because an empty list in the template still asks for the combo
  // manager, whereas a missing one does not.
  bool has_slide_combos = false;
  std::vector<Combo> combos;
  std::vector<Unit> units;
};

// Reads the sections in a fixed order, since later ones are checked against names gathered by
// earlier ones: buttons against groups, layouts against every part, combos and units against
// buttons. It throws at the first fault and touches no scene object.
std::unique_ptr<VirtualController::Template> VirtualController::ReadTemplate(std::string_view text) {
  const std::optional<eng::Json> parsed = eng::TryParseJson(text);
  if (!parsed || !parsed->is_object()) Bad("the template is no JSON object");
  const eng::Json& t = *parsed;
  auto out = std::make_unique<Template>();
  // The scene objects in the order they are made: a button's or a stick's group is looked up
  // among those made before it, a layout's members among them all.
  std::vector<std::string> parts;
  auto made = [&parts](const std::string& name) {
    // The empty name is ruled out first, so a button or stick with "group": "" is refused rather
    // than hung on a part without a name.
    return !name.empty() && std::find(parts.begin(), parts.end(), name) != parts.end();
  };
  // The name goes into the result and, through the reference emplace_back returns, is copied into
  // `parts` in the same step.
  for (const eng::Json& g : List(Need(t, "groups", "the template"), "'groups'"))
    parts.push_back(out->groups.emplace_back(Text(g, "a group's name")));
  for (const eng::Json& b : List(Need(t, "buttons", "the template"), "'buttons'")) {
    Template::Button button;
    button.name = Text(Need(b, "name", "a button"), "a button's 'name'");
    button.group =
        Text(Need(b, "group", "button '" + button.name + "'"), "button '" + button.name + "' 'group'");
    // Since `parts` also holds the buttons read so far, an earlier button may serve as the group.
    // A later one may not, because BuildTemplate creates the parts in this order and needs the
    // parent to exist.
    if (!made(button.group)) Bad("button '" + button.name + "' names an unknown group");
    button.pos = Vec(b, "pos");
    if (const eng::Json* tr = Member(b, "transition")) {
      if (!tr->is_boolean()) Bad("button '" + button.name + "' 'transition' must be true or false");
      button.transition = tr->get<bool>();
    }
    button.role =
        RoleOf(Text(Need(b, "role", "button '" + button.name + "'"), "button '" + button.name + "' 'role'"));
    // Added after the group check, so that a button cannot be its own parent, and before the move
    // below, which takes the name away.
    parts.push_back(button.name);
    out->buttons.push_back(std::move(button));
  }
  const eng::Json& st = List(Need(t, "sticks", "the template"), "'sticks'");
  // The order carries the meaning: entry 0 becomes the left stick and entry 1 the right one,
  // whatever their names are.
  if (st.size() != 2) Bad("'sticks' needs the left and the right stick");
  for (size_t i = 0; i < 2; ++i) {
    const eng::Json& s = st[i];
    Template::Stick& stick = out->sticks[i];
    stick.name = Text(Need(s, "name", "a stick"), "a stick's 'name'");
    const std::string where = "stick '" + stick.name + "'";
    stick.group = Text(Need(s, "group", where), where + " 'group'");
    if (!made(stick.group)) Bad(where + " names an unknown group");
    stick.pos = Vec(s, "pos");
    stick.bg = Vec(s, "bg");
    // Optional, but checked in full when present: a malformed "touch" or "knob" refuses the
    // template instead of being passed over.
    if (Member(s, "touch")) stick.touch = Vec(s, "touch");
    if (Member(s, "knob")) stick.knob = Vec(s, "knob");
    if (const eng::Json* bgs = Member(s, "backgrounds")) {
      // Once "backgrounds" is given, "layouts" becomes required too; without it, "layouts" is not
      // even looked at.
      stick.has_backgrounds = true;
      for (const eng::Json& v : List(*bgs, where + " 'backgrounds'"))
        stick.backgrounds.push_back(Int(v, where + " 'backgrounds' entry"));
      if (stick.backgrounds.size() != 3)
        Bad(where + " 'backgrounds' needs 3 entries, one for each pad display type");
      for (const eng::Json& l : List(Need(s, "layouts", where), where + " 'layouts'"))
        stick.layouts.push_back(
            {Texts(Need(l, "activated", where + " layout"), where + " 'activated'"),
             Texts(Need(l, "disactivated", where + " layout"), where + " 'disactivated'")});
    }
    // Pushed after the stick's own group check, so the second stick may stand under the first but
    // neither under itself.
    parts.push_back(stick.name);
  }
  const eng::Json& layouts = Need(t, "layouts", "the template");
  // Each of the 17 sets must be there, even if its two lists are empty. Sets with other names are
  // ignored.
  for (int i = 0; i < 17; ++i) {
    const eng::Json* l = Member(layouts, kLayoutNames[i]);
    if (!l) Bad(std::string("no layout set '") + kLayoutNames[i] + "'");
    const std::string where = "layout '" + std::string(kLayoutNames[i]) + "'";
    Template::NameSets& set = out->layouts[static_cast<size_t>(i)];
    set.activated = Texts(Need(*l, "activated", where), where + " 'activated'");
    set.disactivated = Texts(Need(*l, "disactivated", where), where + " 'disactivated'");
    // Runs after groups, buttons and sticks are all gathered, so a layout may switch any of them.
    // Moving this block up would refuse valid names.
    for (const auto* names : {&set.activated, &set.disactivated})
      for (const std::string& n : *names)
        if (!made(n)) Bad(where + " names an unknown object '" + n + "'");
  }
  const eng::Json& icons = Need(t, "icons", "the template");
  out->confirm = Names(icons, "confirm", 9);
  out->cancel = Names(icons, "cancel", 4);
  out->crouch = Names(icons, "crouch", 2);
  out->sprint = Names(icons, "sprint", 2);
  out->walk = Names(icons, "walk", 2);
  out->grab = Names(icons, "grab", 5);
  const eng::Json* tool = Member(icons, "tool");
  // Each of the 11 entries is a pair, first the tool's icon and then the alternative's, in the
  // order ToolButtonImageSet is filled.
  if (!tool || !tool->is_array() || tool->size() != 11) Bad("'tool' needs 11 entries");
  for (const eng::Json& p : *tool) {
    if (!p.is_array() || p.size() != 2) Bad("a 'tool' entry needs the tool's and the alternative's icon");
    out->tools.push_back({Text(p[0], "a 'tool' icon"), Text(p[1], "a 'tool' icon")});
  }
  auto optional_name = [&t](const char* key) {
    // A missing key is allowed and gives an empty text, but a key with a number or a null still
    // refuses the template.
    const eng::Json* v = Member(t, key);
    return v ? Text(*v, std::string("'") + key + "'") : std::string();
  };
  // These names are not compared with `parts`. An unknown one comes back from FindPart as nullptr
  // when the controller is built, just like a missing one.
  out->rocket_boots = optional_name("rocket_boots");
  out->right_buttons_first_child = optional_name("right_buttons_first_child");
  out->lpad_stick = optional_name("lpad_stick");
  out->slide_panel = optional_name("slide_panel");
  if (const eng::Json* a = Member(t, "lpad_area")) {
    // The order is x, y, width, height, as the Rect below takes them.
    if (!a->is_array() || a->size() != 4) Bad("'lpad_area' needs four numbers");
    out->lpad_area = eng::Rect{Float((*a)[0], "'lpad_area'"), Float((*a)[1], "'lpad_area'"),
                               Float((*a)[2], "'lpad_area'"), Float((*a)[3], "'lpad_area'")};
  }
  if (const eng::Json* g = Member(t, "sprint_swipe")) {
    const eng::Json* threshold = Member(*g, "threshold");
    // The presence of "sprint_swipe" alone turns the gesture on. An object without "threshold", or
    // even a plain true, gets 1, because Member finds nothing in either.
    out->sprint_swipe = threshold ? Float(*threshold, "'sprint_swipe' 'threshold'") : 1.f;
  }
  if (const eng::Json* combos = Member(t, "slide_combos")) {
    out->has_slide_combos = true;
    auto button_named = [&out](const eng::Json& name) {
      const std::string n = Text(name, "a slide combo's button");
      // Looks through the buttons already read and returns the name itself, not a pointer: the
      // VirtualButton objects do not exist yet and are found by this name in BuildTemplate.
      for (const Template::Button& b : out->buttons)
        if (b.name == n) return n;
      Bad("slide combo names an unknown button '" + n + "'");
    };
    for (const eng::Json& c : List(*combos, "'slide_combos'")) {
      Template::Combo combo;
      combo.main = button_named(Need(c, "main", "a slide combo"));
      for (const eng::Json& sub : List(Need(c, "subs", "slide combo '" + combo.main + "'"), "'subs'")) {
        if (!sub.is_array() || sub.size() != 2)
          Bad("a slide combo's sub-button needs its name and function id");
        combo.subs.emplace_back(button_named(sub[0]),
                                Int(sub[1], "slide combo '" + combo.main + "' function id"));
      }
      out->combos.push_back(std::move(combo));
    }
  }
  for (const eng::Json& u : List(Need(t, "units", "the template"), "'units'")) {
    Template::Unit unit;
    unit.id = Int(Need(u, "id", "a unit"), "a unit's 'id'");
    // The id must equal the number of units read so far: the third entry has to carry id 2. The
    // build relies on this when it takes the front unit as unit 0, and a gap or a repeated id is
    // caught here.
    if (unit.id != static_cast<int>(out->units.size())) Bad("unit ids must run 0, 1, 2, ...");
    unit.pos = Vec(u, "pos");
    unit.size = Vec(u, "size");
    const std::string where = "unit " + std::to_string(unit.id);
    unit.target = Text(Need(u, "target", where), where + " 'target'");
    // "Lstick" is a fixed word for the left stick and is accepted whatever name the template gives
    // that stick; other targets must be button names.
    bool known = unit.target == "Lstick";
    for (const Template::Button& b : out->buttons) known = known || b.name == unit.target;
    if (!known) Bad(where + " names an unknown target '" + unit.target + "'");
    out->units.push_back(std::move(unit));
  }
  return out;
}

// Lets a caller test a text without building anything: the result is dropped, and a refusal
// arrives as the std::runtime_error thrown by Bad.
void VirtualController::CheckTemplate(std::string_view text) { (void)ReadTemplate(text); }

std::unique_ptr<const VirtualController::Template> VirtualController::LoadTemplate() {
  // A file that cannot be loaded and a file that is malformed end differently: the first gives
  // nullptr, after which Awake removes the controller, and the second throws out of the
  // constructor.
  const std::optional<std::string> text = eng::engine().resources().LoadText(kTemplatePath);
  if (!text) return nullptr;  // the controller goes as it wakes
  return ReadTemplate(*text);
}

bool VirtualController::Shown() {
  // The order of the tests matters: with no engine the answer is true before engine() is ever
  // called.
  return !eng::Engine::Exists() || eng::engine().screen().IsMobile() || showOnDesktop;
}

// The template is read and checked before anything is made: a template that is refused leaves no
// object behind.
VirtualController::VirtualController() : VirtualController(LoadTemplate()) {}

// The template arrives as an argument, so it has been fully read by the time the canvas object in
// the initialiser list is created.
VirtualController::VirtualController(std::unique_ptr<const Template> t)
    : visualChanger(*eng::engine()
                         .CreateObject("VirtualControllerCanvas")
                         ->AddComponent<VirtualControlleVisualChanger>()),
      confirmButtonSpriteRequest(visualChanger.confirmButtonSpriteRequest),
      GrabButtonSpriteRequest(visualChanger.GrabButtonSpriteRequest) {
  // Sized before the early return below, so that role queries find an empty list instead of an
  // index out of range when there is no template.
  buttonList.resize(kRoles);
  // Made without a template too, since the stick getters and setters use the result of GetStick
  // without a null test.
  for (auto& s : sticks) s = std::make_unique<VirtualStick>();
  visualChanger.vc = this;
  if (!t) return;  // no template: the controller destroys its object as it wakes
  has_template_ = true;
  try {
    BuildTemplate(*t);
  } catch (...) {
    // What the data folder lacks beyond the template (the slide panel's animation): the canvas
    // and what was made on it go with the controller.
    visualChanger.vc = nullptr;
    // When a constructor throws, the destructor is not run, and Awake is no help either. The
    // canvas belongs to the engine rather than to a member, so it has to be removed by hand before
    // the exception travels on.
    eng::engine().Destroy(visualChanger.object());
    throw;
  }
}

VirtualController::~VirtualController() = default;

void VirtualController::BuildTemplate(const Template& t) {
  // The build goes through the template in the order it was checked. Each FindPart below depends
  // on the part having been made earlier in this method.
  eng::Object* canvas = visualChanger.object();
  auto part = [&](const std::string& name, eng::Object* parent) {
    // Without a parent the object goes directly under the canvas. That also decides its shape
    // later, as BuildDrawing stretches the canvas's direct children over the screen.
    eng::Object* o = eng::engine().CreateObject(name, parent ? &parent->transform() : &canvas->transform());
    // FindPart searches this list, so an object made with CreateObject directly, such as a label
    // or a slider, cannot be found by name.
    parts_.push_back(o);
    return o;
  };
  for (const std::string& g : t.groups) part(g, nullptr);
  for (const Template::Button& b : t.buttons) {
    eng::Object* o = part(b.name, FindPart(b.group));
    // A button consists of two objects: the ButtonExt holds its place, looks and touch handling,
    // and the VirtualButton wraps it for queries by role. Both live in unique_ptrs, so raw
    // pointers to them stay valid while the owning vectors grow.
    auto ext = std::make_unique<ButtonExt>();
    ext->name = b.name;
    ext->position = b.pos;
    o->transform().SetPosition({ext->position.x, ext->position.y, 0});
    ext->hasTransition = b.transition;
    auto vb = std::make_unique<VirtualButton>();
    vb->UIbutton = ext.get();
    vb->UnitPosition = {ext->position.x, ext->position.y, 0};
    // A button with the role NONE is still drawn and still takes touches; it is just absent from
    // the role lists, so no role query reports it.
    if (b.role != static_cast<int>(KeyRole::NONE))
      buttonList[static_cast<size_t>(b.role)].buttons.push_back(vb.get());
    // Moving the unique_ptr hands over ownership but leaves the object where it is, so
    // vb->UIbutton still points to it.
    owned_ext_.push_back(std::move(ext));
    owned_buttons_.push_back(std::move(vb));
  }
  for (size_t i = 0; i < 2; ++i) {
    const Template::Stick& s = t.sticks[i];
    VirtualStick& stick = *sticks[i];
    part(s.name, FindPart(s.group));
    // Both start at the template's place; afterwards `position` is what is drawn, while
    // `parentPosition` is what the pad editor moves.
    stick.parentPosition = stick.position = s.pos;
    stick.bgHalf = s.bg;
    if (s.touch) stick.bgTouchHalf = *s.touch;
    if (s.knob) {
      stick.hasKnob = true;
      stick.knobHalf = *s.knob;
    }
    if (s.has_backgrounds) {
      stick.hasPadBG = true;
      stick.padBackgrounds = s.backgrounds;
      for (const Template::NameSets& l : s.layouts) {
        ButtonLayouts bl;
        // A name that is unknown adds a nullptr to the list rather than being left out, so code
        // that goes through padLayout must expect nulls.
        for (const std::string& n : l.activated) bl.activated.push_back(FindPart(n));
        for (const std::string& n : l.disactivated) bl.disactivated.push_back(FindPart(n));
        stick.padLayout.push_back(bl);
      }
    }
  }
  VirtualControlleVisualChanger& look = visualChanger;
  look.buttonLayoutSets.resize(17);
  for (size_t i = 0; i < 17; ++i) {
    for (const std::string& n : t.layouts[i].activated)
      look.buttonLayoutSets[i].activated.push_back(FindPart(n));
    for (const std::string& n : t.layouts[i].disactivated)
      look.buttonLayoutSets[i].disactivated.push_back(FindPart(n));
  }
  look.confirmButtonSprites = t.confirm;
  look.cancelButtonSprites = t.cancel;
  look.crouchStateSprites = t.crouch;
  look.sprintStateSprites = t.sprint;
  look.walkButtonSprites = t.walk;
  look.grabButtonSprites = t.grab;
  look.toolImageSet = t.tools;
  // Any of these three may be nullptr when the template leaves the name out.
  look.rocketBootsButton = FindPart(t.rocket_boots);
  look.rightButtonsFirstChild = FindPart(t.right_buttons_first_child);
  look.lPadStick = FindPart(t.lpad_stick);
  if (t.lpad_area) look.lPadArea = *t.lpad_area;
  // The panel and its animator are made when the template names an existing part; otherwise
  // `slidePanel` and the look's pointer stay as they were.
  if (eng::Object* sp = FindPart(t.slide_panel)) {
    auto* animator = sp->AddComponent<eng::Animator>();
    animator->SetController("slide_panel");
    animator->SetUpdateMode(eng::AnimatorUpdateMode::UnscaledTime);  // it moves in the pause menu too
    slidePanel = sp->AddComponent<SlidePanel>();
    slidePanel->animator = animator;
    look.slideMenuPanel = slidePanel;
  }
  // The two sticks share one pointer to the look's rectangle, so a later change of lPadArea
  // reaches both without being copied.
  for (auto& s : sticks) s->lPadArea = &look.lPadArea;
  fullScreen = part("FullScreenClickHandler", nullptr)->AddComponent<FullScreenClickHandler>();
  fullScreen->vc = this;
  // The handler works on the left stick, which is why RoutePointers asks whether that stick is the
  // move stick before giving it a touch.
  fullScreen->vcStick = sticks[0].get();
  // The gestures: the sprint swipe (its own SPRINT state) and the slide combos.
  if (t.sprint_swipe) {
    gestureCapture = part("SprintGestureCapture", nullptr)->AddComponent<SprintGestureCapture>();
    // This button is in neither owned_buttons_ nor buttonList. Hit tests therefore do not see it,
    // and GetButtonValue has to ask it separately for SPRINT.
    swipe_button_ = std::make_unique<VirtualButton>();
    gestureCapture->virtualButton = swipe_button_.get();
    gestureCapture->dragRangeThreshold = *t.sprint_swipe;
  }
  if (t.has_slide_combos) {
    slideToTrigger = part("SlideToTriggerManager", nullptr)->AddComponent<SlideToTriggerManager>();
    auto button_named = [this](const std::string& n) {
      // Searches the finished VirtualButtons by the name of their ButtonExt, turning the names
      // checked by the reader into pointers.
      for (auto& vb : owned_buttons_)
        if (vb->UIbutton && vb->UIbutton->name == n) return vb.get();
      return static_cast<VirtualButton*>(nullptr);  // the reader knows every name
    };
    for (const Template::Combo& c : t.combos) {
      SlideToTriggerManager::MainButtonConfig config;
      config.mainButton = button_named(c.main);
      for (const auto& [name, id] : c.subs) config.subButtons.push_back({button_named(name), id});
      slideToTrigger->mainButtonConfigs.push_back(std::move(config));
    }
    // The combo reads the touches on the controller's canvas, where the buttons stand.
    slideToTrigger->raycast = [this](eng::Vec2 p) {
      // While the controller is not shown, the combo manager gets an empty list, so a hidden
      // button cannot start a combo.
      return ArtShown() ? ButtonsAt(p) : std::vector<VirtualButton*>{};
    };
    slideToTrigger->nameOf = [](VirtualButton* b) {
      // A null button or one without a ButtonExt gives an empty name.
      return b && b->UIbutton ? b->UIbutton->name : std::string();
    };
  }
  // The pad editor's units; unit 0 is the move stick's home.
  VirtualPadSetter& setter = look.setPadRoot;
  setter.holder = gameObject();
  for (const Template::Unit& u : t.units) {
    // A unit is a handle in the editor for one control. It stores place, size and scale itself and
    // passes changes on through its `target` function.
    auto unit = std::make_unique<VirtualPadUnit>();
    unit->unitId = u.id;
    unit->position = {u.pos.x, u.pos.y, 0};
    unit->size = u.size;
    unit->targetName = u.target;
    if (u.target == "Lstick") {
      VirtualStick* left = sticks[0].get();
      unit->target = [left](eng::Vec3 p, float scale, const std::vector<float>& alphas) {
        left->parentPosition = {p.x, p.y};
        // A stick that is being dragged stays under the finger; its new home takes effect at a
        // later reset. Without the test, applying a layout would pull it out of the player's hand.
        if (!left->dragging) left->ResetStickPosition();
        left->layoutScale = scale;
        // The first alpha is the one that counts, and an empty list means fully visible.
        left->alpha = alphas.empty() ? 1.f : alphas.front();
      };
    } else {
      ButtonExt* b = FindButton(u.target);
      VirtualButton* vb = nullptr;
      // Finds the VirtualButton that wraps this ButtonExt, because the unit has to move both.
      for (auto& o : owned_buttons_)
        if (o->UIbutton == b) vb = o.get();
      unit->target = [b, vb](eng::Vec3 p, float scale, const std::vector<float>& alphas) {
        // The hit tests and the drawing use b->position, and UnitPosition is kept equal to it
        // below. Changing one without the other would leave the two halves of the button in
        // different places.
        b->position = {p.x, p.y};
        b->layoutScale = scale;
        b->alpha = alphas.empty() ? 1.f : alphas.front();
        if (vb) vb->UnitPosition = p;
      };
    }
    // The setter gets a raw pointer while pad_units_ keeps the ownership. Both lists have the same
    // order, so a unit's index in settingBtns equals its id.
    setter.settingBtns.push_back(unit.get());
    pad_units_.push_back(std::move(unit));
  }
  if (!pad_units_.empty()) {
    VirtualPadUnit* home = pad_units_.front().get();
    // The lambda reads the unit's position at each call instead of storing it now, so the stick's
    // home follows when the player moves unit 0 in the editor.
    sticks[0]->homePosition = [home] { return eng::Vec2{home->position.x, home->position.y}; };
  }
  // The editor's root and its panel's two sliders (0..1), made with the controller and hidden
  // with the panel: their value changes edit the selected unit.
  eng::Object* editor = part("PadSetRoot", nullptr);
  // False comes first, so the scale slider is made before the alpha slider.
  for (const bool alpha : {false, true}) {
    eng::Object* o = eng::engine().CreateObject(alpha ? "PadAlphaSlider" : "PadScaleSlider", &editor->transform());
    // The fill has to be the slider's first child: BuildDrawing fetches it with GetChild(0) to
    // give it its picture.
    eng::Object* fill = eng::engine().CreateObject("Fill", &o->transform());
    auto* slider = o->AddComponent<eng::Slider>();
    slider->SetTransition(eng::Selectable::Transition::None);  // the drawing colours it
    slider->SetFillRect(&eng::RectTransformOf(fill));
    // Sets the starting value without telling any listener: alpha begins at full and scale in the
    // middle, and no unit is changed by it.
    slider->SetValueWithoutNotify(alpha ? 1.f : 0.5f);
    if (alpha) {
      setter.alphaSlider = slider;
      // The captured reference stands for the look's setPadRoot itself, not for a local copy, so
      // it remains usable after this method returns.
      slider->onValueChanged.Add([&setter](float v) { setter.AlphaChange(v); });
    } else {
      setter.scaleSlider = slider;
      slider->onValueChanged.Add([&setter](float v) { setter.ScaleChange(v); });
    }
  }
  // The look starts on the title layout as soon as it has its sets: a room opened in the same
  // frame picks its own layout after this.
  look.StartLayout();
}

// Gathers every enabled, visible button under the point, unlike RoutePointers, which stops at the
// first. Where two buttons overlap, the slide combos get both.
std::vector<VirtualButton*> VirtualController::ButtonsAt(eng::Vec2 p) const {
  std::vector<VirtualButton*> out;
  for (const auto& vb : owned_buttons_) {
    const ButtonExt* b = vb->UIbutton;
    if (!b || !b->enabled || !ShownInHierarchy(FindPart(b->name))) continue;
    // Half the size on each side of the centre: a button 120 wide with a layoutScale of 1.5
    // reaches 90 left and 90 right. A point exactly on the edge still counts. The separate `scale`
    // that the drawing multiplies in plays no part here.
    const eng::Vec2 half = b->size * (b->layoutScale / 2);
    const eng::Vec2 d = p - b->position;
    if (std::abs(d.x) <= half.x && std::abs(d.y) <= half.y) out.push_back(vb.get());
  }
  return out;
}

ButtonExt* VirtualController::FindButton(const std::string& name) const {
  // Searches in template order, so the first of two buttons with one name is returned; nullptr
  // when there is none.
  for (const auto& b : owned_ext_)
    if (b->name == name) return b.get();
  return nullptr;
}

std::vector<ButtonExt*> VirtualController::Buttons() const {
  std::vector<ButtonExt*> out;
  for (const auto& b : owned_ext_) out.push_back(b.get());
  return out;
}

eng::Object* VirtualController::FindPart(const std::string& name) const {
  // The empty name stands for "not given" in the template, so it answers nullptr instead of
  // searching.
  if (name.empty()) return nullptr;
  // With two parts of the same name, the one made earlier wins.
  for (eng::Object* o : parts_)
    if (o->name() == name) return o;
  return nullptr;
}

void VirtualController::Awake() {
  // Without a template there are no buttons to ask: the controller and its canvas go, so that its
  // callers find none.
  if (!has_template_) {
    eng::Log::Error("JUV_VirtualInput : No input source.", kWhere);
    visualChanger.vc = nullptr;
    // Both objects are destroyed by hand, since the canvas is not yet a child of the controller at
    // this point: that happens further down.
    eng::engine().Destroy(visualChanger.object());
    eng::engine().Destroy(gameObject());
    return;
  }
  // The devices take this frame's touches before the controller reads them.
  (void)eng::engine().Service<eng::Input>();
  // From here on the canvas belongs under the controller's object and shares its fate.
  visualChanger.object()->transform().SetParent(&transform());
  // The callback captures `this`, so the id is kept for OnDestroy to take the hook out again
  // before the controller is gone.
  hook_ = eng::Engine::Get().AddHook(eng::Phase::FrameStart, [this] { FrameStart(); });
}

void VirtualController::Start() {
  GestureCapture = gestureCapture;
  VirtualStick* lstick = GetStick(Stick::Left);
  for (auto& b : owned_ext_) b->Start(lstick);
  // The editor starts after the look has set its limits: its units and the saved layout.
  visualChanger.setPadRoot.Start();
  // Remembered before the sticks initialise, because they may change the flag, and the comparison
  // below needs the old value.
  const bool handle_mode = TestMgr::bHandleMode;
  for (auto& s : sticks) s->Initialize();
  // The saved display type turned handle mode on or off: the shown layout follows.
  if (handle_mode != TestMgr::bHandleMode) visualChanger.UpdateControllerLayout(visualChanger.current.layout);
  // When the controller is not shown, its drawing is left out for now; FrameStart makes it later
  // if the pad editor is opened.
  if (Shown()) BuildDrawing();
  BuildGuideDrawing();
  // With no save loaded, the display type falls back to 0.
  pad_display_type = QM2::save_file ? QM2::save_file->moveButtonDisplayType : 0;
}

void VirtualController::BuildDrawing() {
  // Called from Start and perhaps again from FrameStart; the flag makes the second call do
  // nothing, as a repeat would add every picture twice.
  if (drawing_built_) return;
  drawing_built_ = true;
  eng::Object* root = visualChanger.object();
  auto* canvas = root->AddComponent<eng::Canvas>();
  canvas->SetRenderMode(eng::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(visualChanger.canvasSortingOrder);
  auto stretch = [](eng::Object* o) {
    eng::RectTransform& r = eng::RectTransformOf(o);
    // Anchors at opposite corners with a size delta of zero make the rectangle as large as its
    // parent, at any screen size.
    r.SetAnchors({0, 0}, {1, 1});
    r.SetSizeDelta({0, 0});
  };
  // A picture in the middle of `o`, over it.
  auto middle_icon = [](eng::Object* o) {
    eng::Object* icon = eng::engine().CreateObject("Icon", &o->transform());
    eng::RectTransform& r = eng::RectTransformOf(icon);
    r.SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
    r.SetSizeDelta({0, 0});
    auto* picture = icon->AddComponent<eng::Image>();
    picture->SetRaycastTarget(false);
    return picture;
  };
  // Only direct children of the canvas, such as the groups, are stretched. Buttons under a group
  // get their own rectangle in UpdateDrawing, on each pass.
  for (eng::Object* o : parts_)
    if (o->transform().parent() == &root->transform()) stretch(o);
  for (auto& b : owned_ext_) {
    eng::Object* o = FindPart(b->name);
    auto* image = o->AddComponent<eng::Image>();
    // The engine's own pointer handling must not pick these pictures: touches are matched to the
    // buttons by RoutePointers, from their stored positions.
    image->SetRaycastTarget(false);
    // The button's icon in its middle: the sprite the look asks for, else the button's own
    // (the window draws both from its icon table).
    drawn_.push_back({o, b.get(), nullptr, nullptr, middle_icon(o)});
  }
  for (auto& s : sticks) {
    eng::Object* o = nullptr;
    // The sticks' objects are looked up by the fixed names "Lstick" and "Rstick". A stick whose
    // part has another name works but gets no picture, as the test below skips it.
    for (eng::Object* p : parts_)
      if ((s == sticks[0] && p->name() == "Lstick") || (s == sticks[1] && p->name() == "Rstick")) o = p;
    if (!o) continue;
    o->AddComponent<eng::Image>()->SetRaycastTarget(false);
    eng::Object* knob = nullptr;
    if (s->hasKnob) {
      knob = eng::engine().CreateObject("Knob", &o->transform());
      eng::RectTransformOf(knob).SetSizeDelta(s->knobHalf * 2.f);
      auto* k = knob->AddComponent<eng::Image>();
      k->SetColor({0.9f, 0.9f, 0.9f, 0.8f});
      k->SetRaycastTarget(false);
    }
    // An entry has one of button, stick or unit set, and UpdateDrawing branches on that. The fifth
    // field is an Image for a button, text for a unit and null for a stick, so it must be cast
    // according to the branch.
    drawn_.push_back({o, nullptr, s.get(), knob, nullptr});
  }
  // The pad editor's units over their elements and its options panel, shown while it is open.
  eng::Object* editor = FindPart("PadSetRoot");
  // Makes a box with a centred text filling it, under the editor's root, and returns both so that
  // the caller can store them.
  auto labelled = [&](const std::string& name, int font) {
    eng::Object* o = eng::engine().CreateObject(name, &editor->transform());
    o->AddComponent<eng::Image>()->SetRaycastTarget(false);
    eng::Object* text = eng::engine().CreateObject("Label", &o->transform());
    stretch(text);
    auto* label = text->AddComponent<eng::RichText>();
    label->SetFontSize(font);
    label->SetAlignment(eng::TextAnchor::Center);
    label->SetRaycastTarget(false);
    return std::pair{o, label};
  };
  for (auto& u : pad_units_) {
    auto [o, label] = labelled("PadUnit" + std::to_string(u->unitId), 22);
    // A unit shows the picture of what it moves, as the pad shows it in play (the stick: walking).
    middle_icon(o)->SetSpriteByName(u->targetName == "Lstick" ? "walk" : u->targetName);
    drawn_.push_back({o, nullptr, nullptr, nullptr, label, u.get(), false});
  }
  // The options panel: its title strip with the open/close button, the two sliders and reset;
  // the leave control beside it.
  VirtualPadSetter& pad_setter = visualChanger.setPadRoot;
  // The order is the drawing order: the panel comes first and so lies beneath the controls that
  // follow it.
  const std::pair<PadControl, const char*> controls[] = {
      {PadControl::Panel, "PadOptions"},       {PadControl::OpenClose, "PadOpenClose"},
      {PadControl::ScaleSlider, "PadScaleSlider"}, {PadControl::AlphaSlider, "PadAlphaSlider"},
      {PadControl::Reset, "PadReset"},         {PadControl::Leave, "PadLeave"}};
  for (const auto& [control, name] : controls) {
    const bool slider = control == PadControl::AlphaSlider || control == PadControl::ScaleSlider;
    eng::Object* o = nullptr;
    // Made once, when the first slider in the list comes up. At that moment the panel already
    // exists and neither slider has been moved to the end yet, which puts the frame between them.
    if (slider && !pad_key_mark_) {
      // The frame of the slider the keys move, drawn over the panel and under the sliders.
      pad_key_mark_ = eng::engine().CreateObject("PadKeySliderMark", &editor->transform());
      pad_key_mark_->AddComponent<eng::Image>()->SetRaycastTarget(false);
    }
    if (slider) {
      // The sliders stand in the panel's drawing order, over the panel.
      o = (control == PadControl::AlphaSlider ? pad_setter.alphaSlider : pad_setter.scaleSlider)->object();
      // The sliders were made in BuildTemplate, before the units and the panel, and would be
      // hidden beneath them if they were not moved to the end.
      o->transform().SetAsLastSibling();
    } else {
      o = eng::engine().CreateObject(name, &editor->transform());
    }
    o->AddComponent<eng::Image>()->SetRaycastTarget(false);
    DrawnControl d{control, o, nullptr, nullptr};
    if (slider) {
      d.fill = o->transform().GetChild(0)->object();  // under the label
      d.fill->AddComponent<eng::Image>()->SetRaycastTarget(false);
    }
    eng::Object* text = eng::engine().CreateObject("Label", &o->transform());
    stretch(text);
    auto* label = text->AddComponent<eng::RichText>();
    label->SetFontSize(26);
    label->SetAlignment(eng::TextAnchor::Center);
    label->SetRaycastTarget(false);
    d.label = label;
    drawn_controls_.push_back(d);
  }
  // The play guide's fader, over the buttons.
  guide_fader_ = FindPart("GuideFader");
  // The template decides whether there is a part with this name, so the pointer may be null here
  // and is tested again where it is used.
  if (guide_fader_) guide_fader_->AddComponent<eng::Image>()->SetRaycastTarget(false);
  // Places everything at once, so the first frame does not show the parts at their default places.
  UpdateDrawing();
}

void VirtualController::BuildGuideDrawing() {
  // Start makes it whether or not the controller is shown, and the test keeps a second call from
  // making another canvas.
  if (guide_root_) return;
  // The guide speaks to every player, so its message and arrows stand on a canvas of their own:
  // drawn with the controller's while that is shown, and alone while the controller is hidden.
  eng::Object* look = visualChanger.object();
  guide_root_ = eng::engine().CreateObject("GuideMessage", &look->transform());
  // FrameStart asks this handle whether the object is still there before drawing the guide; the
  // raw pointer cannot tell.
  guide_root_handle_ = guide_root_;
  auto* canvas = guide_root_->AddComponent<eng::Canvas>();
  canvas->SetRenderMode(eng::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(visualChanger.canvasSortingOrder);
  eng::RectTransform& root = eng::RectTransformOf(guide_root_);
  root.SetAnchors({0, 0}, {1, 1});
  root.SetSizeDelta({0, 0});
  auto stretch = [](eng::Object* o) {
    eng::RectTransform& r = eng::RectTransformOf(o);
    r.SetAnchors({0, 0}, {1, 1});
    r.SetSizeDelta({0, 0});
  };
  guide_back_ = eng::engine().CreateObject("guideBack", &guide_root_->transform());
  guide_back_->AddComponent<eng::Image>()->SetRaycastTarget(false);
  guide_text_ = eng::engine().CreateObject("guideText", &guide_root_->transform());
  auto* text = guide_text_->AddComponent<eng::RichText>();
  text->SetFontSize(30);
  text->SetAlignment(eng::TextAnchor::Center);
  text->SetRaycastTarget(false);
  // The look sizes the message's box from what the text wants, 10 frames into a fade-in.
  visualChanger.guideTextPreferredSize = [this, text] {
    // Puts the current message in first, so that the measured size belongs to it and not to the
    // previous text. The lambda holds pointers to this controller and to the text, which is why
    // OnDestroy clears it.
    text->SetText(visualChanger.guideText);
    return text->GetPreferredValues();
  };
  const char* arrow_names[2] = {"guideArrow", "leftGuideArrow"};
  // Index 0 is the ordinary arrow and index 1 the left one; UpdateGuideDrawing relies on this when
  // it chooses the values for each.
  for (int i = 0; i < 2; ++i) {
    guide_arrows_[i] = eng::engine().CreateObject(arrow_names[i], &guide_root_->transform());
    guide_arrows_[i]->AddComponent<eng::Image>()->SetRaycastTarget(false);
    // The head has to be the arrow's first child, as UpdateGuideDrawing reaches its text through
    // GetChild(0).
    eng::Object* head = eng::engine().CreateObject("Head", &guide_arrows_[i]->transform());
    stretch(head);
    auto* glyph = head->AddComponent<eng::RichText>();
    glyph->SetFontSize(40);
    glyph->SetAlignment(eng::TextAnchor::Center);
    glyph->SetRaycastTarget(false);
  }
}

namespace {
// The sprites that open and close a key cap in a displayed text (the control prompts').
constexpr int kKeyCapLeftSprite = 41, kKeyCapRightSprite = 42;

// The hero's picture on the screen (pixels from the lower left), or none while it is not drawn.
std::optional<eng::Rect> HeroOnScreen() {
  // Each step allows for the one before to have found nothing, so a missing script, graphic,
  // sprite or camera ends in "no hero" rather than in a null access.
  eng::Transform* hero = QM2::vizu_script ? QM2::vizu_script->GetTransform() : nullptr;
  eng::Transform* graphic = hero ? hero->Find("Graphic") : nullptr;
  auto* sprite = graphic ? graphic->object()->GetComponent<eng::SpriteRenderer>() : nullptr;
  eng::Camera2D* cam = eng::Camera2D::main();
  if (!sprite || !sprite->isActiveAndEnabled() || !sprite->sprite() || !cam) return std::nullopt;
  const eng::Rect b = sprite->bounds();
  // Two opposite corners are projected and BoxOf makes the rectangle from the resulting screen
  // points.
  const eng::Vec3 lo = cam->WorldToScreenPoint({b.x, b.y, 0});
  const eng::Vec3 hi = cam->WorldToScreenPoint({b.xMax(), b.yMax(), 0});
  return guide_arrow::BoxOf({lo.x, lo.y}, {hi.x, hi.y});
}

// An arrow over the hero steps off him to the side its head points from (right of him for a
// head pointing left, and so on), `gap` pixels clear: it points beside him, never hides him.
eng::Vec2 ClearOfHero(eng::Vec2 centre, eng::Vec2 size, guide_arrow::Heading heading, float gap) {
  const std::optional<eng::Rect> hero = HeroOnScreen();
  if (!hero) return centre;
  const eng::Vec2 half = size * 0.5f;
  // Strict comparisons, so boxes that merely touch do not overlap: an arrow spanning 55 to 145
  // leaves a hero that begins at 145 alone.
  const bool over = centre.x - half.x < hero->xMax() && hero->x < centre.x + half.x &&
                    centre.y - half.y < hero->yMax() && hero->y < centre.y + half.y;
  return over ? guide_arrow::Beside(*hero, centre, half, heading, gap) : centre;
}
}  // namespace

void VirtualController::UpdateDrawing() {
  const eng::Screen& screen = eng::engine().screen();
  // One factor for each axis: a 1280 by 720 screen gives about 0.667 for both, while a screen of
  // another shape gives two different factors and stretches the pad accordingly.
  const eng::Vec2 k{static_cast<float>(screen.width) / 1920.f, static_cast<float>(screen.height) / 1080.f};
  if (auto* canvas = visualChanger.object()->GetComponent<eng::Canvas>())
    canvas->SetSortingOrder(visualChanger.canvasSortingOrder);
  for (Drawn& d : drawn_) {
    eng::RectTransform& r = eng::RectTransformOf(d.object);
    // Anchored to the lower left corner with the pivot in the middle, so the anchored position is
    // simply the centre in screen pixels.
    r.SetAnchors({0, 0}, {0, 0});
    r.SetPivot({0.5f, 0.5f});
    if (d.button) {
      const ButtonExt& b = *d.button;
      r.SetAnchoredPosition({b.position.x * k.x, b.position.y * k.y});
      const float scale = b.layoutScale * b.scale;
      // Reference size times screen factor times both scales: a button 150 wide with layoutScale
      // 1.2 and scale 1 is 180 wide on a 1920 screen and 120 on a 1280 one.
      r.SetSizeDelta({b.size.x * k.x * scale, b.size.y * k.y * scale});
      const float a = b.alpha * (b.enabled ? 0.55f : 0.25f);
      d.object->GetComponent<eng::Image>()->SetColor(b.pressed ? eng::Color{1, 1, 1, a} : eng::Color{0.2f, 0.3f, 0.5f, a});
      // The cast holds because entries with a button were given an Image in this field by
      // BuildDrawing.
      auto* icon = static_cast<eng::Image*>(d.label);
      const std::string& wanted = b.sprite.empty() ? b.name : b.sprite;
      if (!b.imageEnabled) {
        icon->SetEnabled(false);
      } else {
        icon->SetEnabled(true);
        // The sprite is looked up by name when it differs from the one shown, not on every frame.
        // If there is no sprite yet, the lookup is tried again each time.
        if (!icon->sprite() || icon->sprite()->name != wanted) icon->SetSpriteByName(wanted);
        // Capped at 1; with b.alpha at 1, an enabled icon gets 0.95 and a disabled one 0.45.
        icon->SetColor({1, 1, 1, std::min(1.f, b.alpha * (b.enabled ? 0.95f : 0.45f))});
      }
    } else if (d.unit) {
      const VirtualPadUnit& u = *d.unit;
      // Unlike buttons and sticks, a unit is switched on and off here, following its own `shown`
      // flag.
      d.object->SetActive(u.shown);
      r.SetAnchoredPosition({u.position.x * k.x, u.position.y * k.y});
      r.SetSizeDelta({u.size.x * k.x * u.localScale.x, u.size.y * k.y * u.localScale.y});
      const float a = u.alphaCtrl.empty() ? 1.f : u.alphaCtrl.front();
      d.object->GetComponent<eng::Image>()->SetColor(u.onSelectTagShown
                                                         ? eng::Color{0.95f, 0.8f, 0.2f, 0.6f * a}
                                                         : eng::Color{0.9f, 0.9f, 0.9f, 0.35f * a});
    } else if (d.stick) {
      const VirtualStick& s = *d.stick;
      r.SetAnchoredPosition({s.position.x * k.x, s.position.y * k.y});
      // bgHalf is a half extent, hence the doubling.
      r.SetSizeDelta({s.bgHalf.x * 2 * k.x * s.layoutScale, s.bgHalf.y * 2 * k.y * s.layoutScale});
      d.object->GetComponent<eng::Image>()->SetColor({0.2f, 0.2f, 0.2f, 0.45f * s.alpha});
      if (d.knob) {
        eng::RectTransform& kr = eng::RectTransformOf(d.knob);
        kr.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // Measured from the middle of the base, its parent, so a knob at rest with knobPos zero
        // sits in the centre.
        kr.SetAnchoredPosition({s.knobPos.x * k.x, s.knobPos.y * k.y});
      }
    }
  }
  UpdatePadControlDrawing(k);
}

void VirtualController::UpdatePadControlDrawing(eng::Vec2 k) {
  const VirtualPadSetter& pad = visualChanger.setPadRoot;
  auto fixed = [](float v) {
    // Rounds to two decimals before formatting: 0.4567 becomes 46 / 100 and is shown as 0.46.
    std::string t = eng::FormatFloat(std::round(v * 100.f) / 100.f);
    return t;
  };
  // The captions are the language sheet's; the unit picked shows its values, none shows none.
  auto caption = [](const char* key) {
    const auto it = DB::TRANSLATE_map.find(key);
    // A key without a translation is shown as it is, so a gap in the sheet is visible as a key and
    // not as an empty caption.
    return it == DB::TRANSLATE_map.end() ? std::string(key) : it->second;
  };
  // A negative index means that no unit is picked.
  const bool picked = pad.curSetIndex >= 0;
  if (pad_key_mark_) {
    // The slider the keys move stands in a light frame, which its bar's fill never covers.
    constexpr float kFrame = 6.f;
    const eng::Rect rect = PadControlRect(padKeySlider);
    eng::RectTransform& r = eng::RectTransformOf(pad_key_mark_);
    r.SetAnchors({0, 0}, {0, 0});
    r.SetPivot({0, 0});
    // The frame extends 6 on each side: for a slider starting at 700 and 680 wide, it starts at
    // 694 and is 692 wide, before scaling.
    r.SetAnchoredPosition({(rect.x - kFrame) * k.x, (rect.y - kFrame) * k.y});
    r.SetSizeDelta({(rect.w + 2 * kFrame) * k.x, (rect.h + 2 * kFrame) * k.y});
    pad_key_mark_->SetActive(pad.optionsShown);
    pad_key_mark_->GetComponent<eng::Image>()->SetColor({1.f, 0.97f, 0.85f, pad.sliderGroupAlpha});
  }
  for (DrawnControl& d : drawn_controls_) {
    const eng::Rect rect = PadControlRect(d.control);
    eng::RectTransform& r = eng::RectTransformOf(d.object);
    r.SetAnchors({0, 0}, {0, 0});
    r.SetPivot({0, 0});
    r.SetAnchoredPosition({rect.x * k.x, rect.y * k.y});
    r.SetSizeDelta({rect.w * k.x, rect.h * k.y});
    bool shown = pad.optionsShown;
    eng::Color colour{0.25f, 0.3f, 0.4f, 0.9f};
    std::string text;
    // The sliders' group fades while it is locked.
    const float group = pad.sliderGroupAlpha;
    switch (d.control) {
      case PadControl::Panel:
        colour = {0.1f, 0.1f, 0.12f, 0.85f};
        text = pad.dropTitle;
        break;
      case PadControl::OpenClose:
        shown = shown && (pad.openBtnShown || pad.closeBtnShown);
        text = pad.openBtnShown ? "v" : "^";
        // Only the button in sight decides: with the open button shown its own flag counts,
        // otherwise the close button's, and a locked one is dimmed.
        if (!(pad.openBtnShown ? pad.openBtnInteractable : pad.closeBtnInteractable)) colour.a = 0.4f;
        break;
      case PadControl::AlphaSlider:
      case PadControl::ScaleSlider: {
        const bool alpha = d.control == PadControl::AlphaSlider;
        const float v = (alpha ? pad.alphaSlider : pad.scaleSlider)->value();
        colour = {0.2f, 0.2f, 0.25f, 0.9f * group};
        // The slider the keys move stands out by its track's colour too.
        if (d.control == padKeySlider) colour = {0.35f, 0.35f, 0.5f, 0.95f * group};
        text = caption(alpha ? kPadAlphaKey : kPadScaleKey);
        if (picked) text += " " + fixed(v);
        eng::RectTransform& fr = eng::RectTransformOf(d.fill);  // the slider stretches it to its value
        // The slider sets the fill's anchors from its value. Any size or offset of the fill's own
        // would make the bar longer or shorter than that value.
        fr.SetSizeDelta({0, 0});
        fr.SetAnchoredPosition({0, 0});
        // With no unit picked, the bar is drawn with zero alpha, since the slider's value then
        // belongs to nothing.
        d.fill->GetComponent<eng::Image>()->SetColor({0.95f, 0.8f, 0.2f, picked ? 0.8f * group : 0.f});
        break;
      }
      case PadControl::Reset:
        text = caption(kPadResetKey);
        break;
      case PadControl::Leave: text = "<"; break;
      case PadControl::None: break;
    }
    d.object->SetActive(shown);
    d.object->GetComponent<eng::Image>()->SetColor(colour);
    auto* label = static_cast<eng::RichText*>(d.label);
    label->SetText(text);
    if (d.control == PadControl::Panel) {
      // The title stands in the strip at the panel's foot, left of the open/close button.
      eng::RectTransform& lr = eng::RectTransformOf(label->object());
      lr.SetAnchors({0, 0}, {1, 0});
      lr.SetPivot({0.5f, 0});
      // With k at 1 the panel is 960 wide, so the label is 960 - 160 = 800 wide and moved 70 to
      // the left. It spans 10 to 810 within the panel and ends before the open/close button, which
      // starts at 830.
      lr.SetSizeDelta({-160.f * k.x, 90.f * k.y});
      lr.SetAnchoredPosition({-70.f * k.x, 0});
    }
    // The captions fade with the locked group but stop at 0.4, so they stay readable when the bars
    // are nearly gone.
    if (d.control == PadControl::AlphaSlider || d.control == PadControl::ScaleSlider)
      label->SetAlpha(std::max(group, 0.4f));
  }
}

void VirtualController::UpdateGuideDrawing(eng::Vec2 k) {
  const VirtualControlleVisualChanger& look = visualChanger;
  // The fader's Image is added in BuildDrawing, whereas this method also runs while that drawing
  // has not been made.
  if (guide_fader_ && drawing_built_)
    guide_fader_->GetComponent<eng::Image>()->SetColor({0, 0, 0, look.guideFaderShown ? 0.5f : 0.f});
  guide_root_->GetComponent<eng::Canvas>()->SetSortingOrder(look.canvasSortingOrder);
  // The message stands in the upper middle; its box wraps the text.
  auto* text = guide_text_->GetComponent<eng::RichText>();
  eng::RectTransform& tr = eng::RectTransformOf(guide_text_);
  tr.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  tr.SetPivot({0.5f, 0.5f});
  tr.SetAnchoredPosition({0, 300.f * k.y});
  tr.SetSizeDelta({1600.f * k.x, 120.f * k.y});
  guide_text_->transform().SetLocalScale(look.guideTextScale);
  // Set before the arrows are placed, because GuideAimTarget may look through this text for the
  // key cap to point at.
  text->SetText(look.guideText);
  text->SetColor({1, 1, 1, look.guideTextAlpha});
  eng::RectTransform& br = eng::RectTransformOf(guide_back_);
  br.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  br.SetPivot({0.5f, 0.5f});
  br.SetAnchoredPosition({0, 300.f * k.y});
  br.SetSizeDelta(look.guideBackSize);
  const eng::Color back = look.guideBackColor;
  guide_back_->GetComponent<eng::Image>()->SetColor({back.r, back.g, back.b, look.guideBackAlpha});
  // An empty message hides the box and the text, which also makes GuideAimTarget give up its
  // search for a key cap.
  guide_back_->SetActive(!look.guideText.empty());
  guide_text_->SetActive(!look.guideText.empty());
  // The arrows blink from clear to full in 0.9 s and back while shown.
  const float t = static_cast<float>(std::fmod(eng::time().realtimeSinceStartup, 1.8) / 0.9);
  // `t` runs from 0 to 2 over each 1.8 s and the second half is mirrored: at 1.35 s it is 1.5,
  // which gives a blink of 0.5. Being real time, it does not depend on the game's time scale.
  const float blink = t <= 1.f ? t : 2.f - t;
  const eng::Screen& screen = eng::engine().screen();
  const eng::Vec2 middle{static_cast<float>(screen.width) * 0.5f, static_cast<float>(screen.height) * 0.5f};
  for (int i = 0; i < 2; ++i) {
    const bool left = i == 1;
    eng::Object* o = guide_arrows_[i];
    o->SetActive(left ? look.leftGuideArrowShown : look.guideArrowShown);
    const eng::Vec2 p = left ? look.leftGuideArrowPos : look.guideArrowPos;
    const eng::Vec3 s = left ? look.leftGuideArrowScale : look.guideArrowScale;
    const guide_arrow::Heading heading =
        guide_arrow::HeadingOf(left ? look.leftGuideArrowRot.z : look.guideArrowRot.z);
    const eng::Vec2 size{90.f * k.x * s.x, 60.f * k.y * s.y};
    // The look gives arrow positions as offsets from the middle of the screen. They become screen
    // pixels here, so that they can be compared with the rectangles of the target and the hero.
    eng::Vec2 centre = middle + eng::Vec2{p.x * k.x, p.y * k.y};
    // Only the ordinary arrow can have an aim. When one is found it replaces the position from the
    // look; the left arrow keeps its own.
    if (const std::optional<eng::Rect> aim = left ? std::nullopt : GuideAimTarget())
      centre = guide_arrow::Beside(*aim, {aim->x + aim->w * 0.5f, aim->y + aim->h * 0.5f}, size * 0.5f,
                                   heading, 8.f * k.y);
    // Comes last, so an arrow that was just placed beside its target is also moved if it would
    // cover the hero.
    centre = ClearOfHero(centre, size, heading, 8.f * k.x);
    eng::RectTransform& r = eng::RectTransformOf(o);
    r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r.SetPivot({0.5f, 0.5f});
    // Back from screen pixels to an offset, because the arrow is anchored to the middle.
    r.SetAnchoredPosition(centre - middle);
    r.SetSizeDelta(size);
    o->GetComponent<eng::Image>()->SetColor({1.f, 0.85f, 0.1f, blink});
    auto* glyph = o->transform().GetChild(0)->object()->GetComponent<eng::RichText>();
    glyph->SetText(guide_arrow::Glyph(heading));
    glyph->SetAlpha(blink);
  }
}

std::optional<eng::Rect> VirtualController::GuideAimTarget() const {
  switch (guideArrowAim) {
    case GuideArrowAim::None:
      return std::nullopt;
    case GuideArrowAim::Camera: {
      // Looked up on each call, so no pointer is kept to an object that may come and go; if it is
      // absent or its button hidden, the arrow keeps the position from the look.
      auto* capture = eng::engine().FindObjectOfType<ScreenShotCapture>();
      eng::Button* button = capture ? capture->cameraButton : nullptr;
      if (!button || !button->object()->activeInHierarchy()) return std::nullopt;
      return eng::RectTransformOf(button->object()).screenRect();
    }
    case GuideArrowAim::Select:
    case GuideArrowAim::Start:
      break;
  }
  const KeyRole role = guideArrowAim == GuideArrowAim::Select ? KeyRole::SELECT : KeyRole::START;
  if (ArtShown()) {
    // Takes the first visible button with the role. Its rectangle is the one set by the last
    // UpdateDrawing, since FrameStart draws the guide before the buttons.
    for (const VirtualButton* b : buttonList.at(static_cast<size_t>(role)).buttons)
      for (const Drawn& d : drawn_)
        if (b->UIbutton && d.button == b->UIbutton && d.object->activeInHierarchy())
          return eng::RectTransformOf(d.object).screenRect();
  }
  // At the desk: the key cap the message names, from its left cap to its right one.
  if (!guide_text_ || !guide_text_->activeInHierarchy()) return std::nullopt;
  auto* text = guide_text_->GetComponent<eng::RichText>();
  eng::RectTransform& tr = eng::RectTransformOf(guide_text_);
  eng::Camera2D* cam = tr.screenCamera();
  auto to_screen = [&](eng::Vec2 local) {
    // The character corners are local to the text. They go to world space first and then through
    // the canvas's camera; without a camera the world coordinates are used as screen pixels.
    const eng::Vec3 w = guide_text_->transform().TransformPoint({local.x, local.y, 0});
    const eng::Vec3 at = cam ? cam->WorldToScreenPoint(w) : w;
    return eng::Vec2{at.x, at.y};
  };
  // The negative width marks "no left cap found yet" and is tested both in the loop and after it.
  eng::Rect cap{0, 0, -1, -1};
  for (const eng::CharacterInfo& c : text->textInfo().characterInfo) {
    // Skips characters up to the left cap. From there on each one widens the box, so the arrow
    // aims at the whole key and not just at its edge.
    if (cap.w < 0 && !(c.isSprite && c.spriteIndex == kKeyCapLeftSprite)) continue;
    cap = guide_arrow::Union(cap, guide_arrow::BoxOf(to_screen(c.bottomLeft), to_screen(c.topRight)));
    // Stops at the first right cap, so a second key in the same message is ignored. If no right
    // cap follows, the box extends to the end of the text.
    if (c.isSprite && c.spriteIndex == kKeyCapRightSprite) break;
  }
  if (cap.w < 0) return std::nullopt;
  return cap;
}

void VirtualController::OnDestroy() {
  // The engine may already be gone at shutdown, in which case there is no hook list left to clean
  // up.
  if (hook_ && eng::Engine::Exists()) eng::Engine::Get().RemoveHook(hook_);
  hook_ = 0;
  // The function holds a pointer to this controller and must not be called after it is gone.
  visualChanger.guideTextPreferredSize = nullptr;
}

void VirtualController::RoutePointers() {
  // While the controller is not shown, no touch reaches it.
  if (!ArtShown()) return;
  const std::vector<TouchPoint> touches = ControllerTouches();
  if (visualChanger.OnSet()) {
    // While the editor is open, touches move units and sliders, and neither buttons nor sticks get
    // any.
    RouteEditorPointers(touches);
    return;
  }
  editor_fingers_.clear();
  for (const TouchPoint& t : touches) {
    // What a finger lands on is decided once, here, and kept in fingers_. Later phases go to the
    // same target even after the finger has slid off it, which is how a stick can be dragged
    // beyond its base. The order of preference is button, full-screen handler, fixed stick, swipe.
    if (t.phase == TouchPoint::Phase::Began) {
      Finger f;
      // The first hit in template order takes the finger, so the order of overlapping buttons in
      // the template matters.
      for (auto& b : owned_ext_) {
        const eng::Object* o = FindPart(b->name);
        const eng::Vec2 half = b->size * (b->layoutScale / 2);
        const eng::Vec2 d = t.position - b->position;
        if (b->enabled && ShownInHierarchy(o) && std::abs(d.x) <= half.x && std::abs(d.y) <= half.y) {
          f.button = b.get();
          break;
        }
      }
      if (f.button) {
        f.button->OnPointerDown(t.position);
      } else {
        VirtualStick* left = GetStick(Stick::Left);
        const bool right_half = t.position.x > kControllerReference.x * 0.5f;
        // With the left stick as the move stick, the handler takes any touch that hit no button.
        // If the sprint swipe exists, the right half is left to it and to the fixed sticks tested
        // below.
        if (left->IsMoveStick && fullScreen && !(right_half && gestureCapture)) {
          f.fullScreen = true;
          fullScreen->OnPointerDown(t.id, t.position);
        } else {
          for (auto& s : sticks) {
            const eng::Vec2 d = t.position - s->position;
            if (s->IsMoveStick || std::abs(d.x) > s->bgHalf.x || std::abs(d.y) > s->bgHalf.y) continue;
            f.stick = s.get();
            s->OnPointerDown(t.position);
            // The drag begins along with the press, without a threshold, so the stick answers to
            // the first small movement.
            s->OnBeginDrag(t.position);
            break;
          }
          if (!f.stick && right_half && gestureCapture) {
            // the right half where no button or stick is: the sprint swipe
            f.swipe = true;
            gestureCapture->OnPointerDown(t.position);
          }
        }
      }
      // Stored even when nothing was hit, and overwriting any older entry, so a reused touch id
      // cannot inherit the target of an earlier finger.
      fingers_[t.id] = f;
      continue;
    }
    auto at = fingers_.find(t.id);
    // A finger whose start was not seen here, for instance one that went down in the editor, is
    // ignored until it is lifted and put down again.
    if (at == fingers_.end()) continue;
    Finger& f = at->second;
    const bool ended = t.phase == TouchPoint::Phase::Ended || t.phase == TouchPoint::Phase::Canceled;
    if (f.button) {
      // Updated in every phase, not just on moves, so the button knows where the finger is even
      // while it rests.
      f.button->eventPosition = t.position;
      if (ended) f.button->OnPointerUp(t.position);
    } else if (f.stick) {
      if (ended) {
        // The release comes before the end of the drag; both are sent for every finger that holds
        // a stick, to match the pair sent at the start.
        f.stick->OnPointerUp(t.position);
        f.stick->OnEndDrag(t.position);
      } else {
        f.stick->OnDrag(t.position);
      }
    } else if (f.swipe && gestureCapture) {
      // A resting finger sends nothing to the swipe: only real movement and the lift reach it.
      if (ended)
        gestureCapture->OnPointerUp(t.position);
      else if (t.phase == TouchPoint::Phase::Moved)
        gestureCapture->OnDrag(t.position);
    } else if (f.fullScreen && ended && fullScreen) {
      // Movement is not passed on from here; the handler is told about the press and the lift,
      // with the touch id to tell fingers apart.
      fullScreen->OnPointerUp(t.id, t.position);
    }
    // Done last, because `f` refers into the map and is invalid once the entry is erased.
    if (ended) fingers_.erase(at);
  }
}

// ---------------------------------------------------------------------------------------------
// The pad editor's touches

eng::Rect VirtualController::PadControlRect(PadControl control) const {
  // The drawing and the hit tests both take their rectangles from this method, in reference units
  // with y pointing up, so what is seen and what can be touched agree.
  const VirtualPadSetter& pad = visualChanger.setPadRoot;
  // The panel's bottom edge: its title strip in sight at the top when up (y 100), 260 lower when down.
  const float b = kControllerReference.y - 90.f - (100.f - pad.dropDownPos.y);
  switch (control) {
    // With dropDownPos.y at 100, the bottom edge lies 90 below the top of the reference area and
    // only the strip is in sight. At -160 it lies 350 below, so the panel's 330 fit with 20 to
    // spare.
    case PadControl::Panel: return {480, b, 960, 330};
    case PadControl::OpenClose: return {1310, b + 10, 120, 70};
    case PadControl::ScaleSlider: return {700, b + 110, 680, 60};
    case PadControl::AlphaSlider: return {700, b + 180, 680, 60};
    case PadControl::Reset: return {500, b + 255, 200, 60};
    case PadControl::Leave: return {1700, 960, 180, 90};  // the top right, clear of the HUD's hearts
    case PadControl::None: break;
  }
  // An empty rectangle for None.
  return {};
}

VirtualController::PadControl VirtualController::PadControlAt(eng::Vec2 p) const {
  const VirtualPadSetter& pad = visualChanger.setPadRoot;
  if (!pad.optionsShown) return PadControl::None;
  if (PadControlRect(PadControl::Leave).Contains(p)) return PadControl::Leave;
  // The controls on the panel are tested before the panel itself, which would otherwise take every
  // touch meant for them.
  for (PadControl c : {PadControl::OpenClose, PadControl::ScaleSlider, PadControl::AlphaSlider, PadControl::Reset})
    if (PadControlRect(c).Contains(p)) return c;
  // The rest of the panel takes the touch so that no unit under it is picked.
  if (PadControlRect(PadControl::Panel).Contains(p)) return PadControl::Panel;
  return PadControl::None;
}

VirtualPadUnit* VirtualController::PadUnitAt(eng::Vec2 p) const {
  // Goes backwards because BuildDrawing creates the units in list order, with later ones on top:
  // where two overlap, the finger gets the one in front.
  for (auto it = pad_units_.rbegin(); it != pad_units_.rend(); ++it) {
    VirtualPadUnit& u = **it;
    if (!u.isEnable || !u.shown) continue;
    const eng::Vec2 size{u.size.x * u.localScale.x, u.size.y * u.localScale.y};
    // The lower left corner follows from the pivot: a unit at x 300 with pivot 0.5 and a scaled
    // width of 200 covers 200 to 400.
    const eng::Rect r{u.position.x - u.pivot.x * size.x, u.position.y - u.pivot.y * size.y, size.x, size.y};
    if (r.Contains(p)) return &u;
  }
  return nullptr;
}

float VirtualController::PadSliderValue(PadControl slider, eng::Vec2 p) const {
  const eng::Rect r = PadControlRect(slider);
  // The share of the bar left of the finger: on a bar from 700 to 1380, x 1040 gives 0.5. Points
  // beyond the ends are held at 0 or 1.
  return eng::mathf::Clamp01((p.x - r.x) / r.w);
}

eng::Slider* VirtualController::PadSlider(PadControl slider) const {
  const VirtualPadSetter& pad = visualChanger.setPadRoot;
  if (slider == PadControl::AlphaSlider) return pad.alphaSlider;
  if (slider == PadControl::ScaleSlider) return pad.scaleSlider;
  // Any other control has no slider, so callers test for null.
  return nullptr;
}

void VirtualController::PadEditorKeys(const PadKeys& keys) {
  if (!visualChanger.OnSet()) return;
  VirtualPadSetter& pad = visualChanger.setPadRoot;
  if (keys.cancel) {
    // Returns at once after closing, so no other key of the same frame changes a unit in an editor
    // that has been closed.
    visualChanger.SetPadConfig(false);  // as the leave control does
    return;
  }
  if (keys.confirm && !pad.settingBtns.empty()) {
    // The next unit (the first when none is picked), as a click on it picks it.
    const int n = static_cast<int>(pad.settingBtns.size());
    // Wraps round: with five units, 4 is followed by 0. The list was found not to be empty above,
    // so the division has a divisor.
    const int next = pad.curSetIndex < 0 ? 0 : (pad.curSetIndex + 1) % n;
    pad.settingBtns[static_cast<size_t>(next)]->OnPointerClick();
  }
  // There are two sliders, so up and down do the same, and pressing both in one frame switches
  // once.
  if (keys.up || keys.down)
    padKeySlider = padKeySlider == PadControl::ScaleSlider ? PadControl::AlphaSlider : PadControl::ScaleSlider;
  // SetValue reaches the unit through the listeners added in BuildTemplate, so nothing else is to
  // be done here. If left and right come together, right wins.
  if ((keys.left || keys.right) && pad.sliderGroupInteractable)
    if (eng::Slider* s = PadSlider(padKeySlider)) s->SetValue(s->value() + (keys.right ? kPadKeyStep : -kPadKeyStep));
}

void VirtualController::RouteEditorPointers(const std::vector<TouchPoint>& touches) {
  VirtualPadSetter& pad = visualChanger.setPadRoot;
  // A finger on a slider's bar sets the slider, whose change edits the unit.
  auto slide = [&](PadControl c, eng::Vec2 p) {
    if (!pad.sliderGroupInteractable) return;
    eng::Slider* s = PadSlider(c);
    if (!s) return;
    // Touching a slider also makes it the one the keys move, so the marked frame follows the
    // finger.
    padKeySlider = c;
    s->SetNormalizedValue(PadSliderValue(c, p));
  };
  for (const TouchPoint& t : touches) {
    if (t.phase == TouchPoint::Phase::Began) {
      EditorFinger f;
      f.press = t.position;
      // Controls go before units: a unit is looked for only if no control was hit, since the panel
      // can lie over units.
      f.control = PadControlAt(t.position);
      if (f.control == PadControl::None) f.unit = PadUnitAt(t.position);
      // Called for any control; for one that is no slider, PadSlider answers null and nothing
      // happens.
      slide(f.control, t.position);
      editor_fingers_[t.id] = f;
      continue;
    }
    auto at = editor_fingers_.find(t.id);
    if (at == editor_fingers_.end()) continue;
    EditorFinger& f = at->second;
    const bool ended = t.phase == TouchPoint::Phase::Ended || t.phase == TouchPoint::Phase::Canceled;
    if (f.unit) {
      // A drag starts once the finger has gone the drag threshold from its press.
      constexpr float kDragThreshold = 10.f;
      // Moving from (100, 100) to (106, 108) is a distance of 10 and just starts a drag. Once set,
      // the flag stays, so returning to the start does not turn the drag into a click.
      if (!f.dragging && (t.position - f.press).Length() >= kDragThreshold) f.dragging = true;
      if (f.dragging) {
        if (ended)
          f.unit->OnPointerUp(t.position);
        else
          f.unit->OnDrag(t.position);
      } else if (ended && PadUnitAt(t.position) == f.unit) {
        // A click needs a short movement and a lift over the same unit, and that unit must still
        // be the frontmost one there.
        f.unit->OnPointerClick();
      }
    } else if (f.control == PadControl::AlphaSlider || f.control == PadControl::ScaleSlider) {
      // The bar keeps the finger it was pressed with, even when the finger leaves it. The lift
      // itself changes nothing: the last value stands.
      if (!ended) slide(f.control, t.position);
    } else if (ended && f.control != PadControl::None && PadControlAt(t.position) == f.control) {
      // A button clicks when the finger lifts over it.
      switch (f.control) {
        // One control serves for both directions. The button that is shown and unlocked decides,
        // and if neither is, the click has no effect.
        case PadControl::OpenClose:
          if (pad.openBtnShown && pad.openBtnInteractable)
            pad.Open();
          else if (pad.closeBtnShown && pad.closeBtnInteractable)
            pad.Close();
          break;
        case PadControl::Reset: pad.ResetPad(); break;
        case PadControl::Leave: visualChanger.SetPadConfig(false); break;
        // The panel itself ends up here: it has taken the touch but does nothing with it.
        default: break;
      }
    }
    if (ended) editor_fingers_.erase(t.id);
  }
}

void VirtualController::FrameStart() {
  DesktopHandleCheck();
  // Touches are routed before the buttons update, so a press that arrives in this frame is already
  // counted in the update below.
  RoutePointers();
  // Taken from the devices and not from fingers_, so fingers that hit nothing on the controller
  // count as well.
  const bool any_finger = eng::engine().Service<eng::Input>().devices().touchCount() > 0;
  for (auto& b : owned_ext_) b->Update(any_finger);
  // At the desk the editor draws the controller while it is open, even where it is not shown.
  if (!drawing_built_ && visualChanger.OnSet()) {
    // BuildDrawing adds its pictures after the guide's canvas, hence the reordering on the next
    // line.
    BuildDrawing();
    if (guide_root_) guide_root_->transform().SetAsLastSibling();  // the message over the buttons
  }
  // The guide's canvas goes with the controller's objects (a destroyed controller draws nothing).
  if (guide_root_handle_.get()) {
    // Done whether or not the controller's own drawing exists, so the guide is updated even when
    // the pad is hidden.
    const eng::Screen& screen = eng::engine().screen();
    UpdateGuideDrawing(
        {static_cast<float>(screen.width) / 1920.f, static_cast<float>(screen.height) / 1080.f});
  }
  if (!drawing_built_) return;
  // The canvas is switched off rather than the object, so the guide's objects, which are children
  // of the same object, stay active.
  if (auto* canvas = visualChanger.object()->GetComponent<eng::Canvas>()) canvas->SetEnabled(ArtShown());
  if (ArtShown()) UpdateDrawing();
}

void VirtualController::DesktopHandleCheck() {
  if (eng::engine().screen().IsMobile() || !showOnDesktop) return;
  const eng::InputDevices& dev = eng::engine().Service<eng::Input>().devices();
  // Either a touch or a fresh left click counts as using the pointer.
  const bool pointer = dev.touchCount() > 0 || dev.GetMouseButtonDown(eng::MouseButton::Left);
  if (!desktopHandleActive && !pointer && dev.anyKeyDown()) {
    // The flag makes both switches happen once, at the change, so the layout is not rebuilt on
    // every frame. If a key and the pointer arrive together, the pointer wins, because the key
    // branch asks for its absence.
    desktopHandleActive = true;
    TestMgr::bHandleMode = true;
    visualChanger.UpdateControllerLayout(visualChanger.current.layout);
  } else if (desktopHandleActive && pointer) {
    desktopHandleActive = false;
    // Returning to the pointer does not simply turn handle mode off: it goes back to what the save
    // asks for, which is on for display type 2 and off with no save.
    TestMgr::bHandleMode = (QM2::save_file ? QM2::save_file->moveButtonDisplayType : 0) == 2;
    visualChanger.UpdateControllerLayout(visualChanger.current.layout);
  }
}

bool VirtualController::GetButtonState(KeyRole keyRole, ButtonState state) const {
  if (SilenceVirtualButtons) return false;
  // Tests a range, so it depends on the four direction roles standing next to each other in
  // KeyRole, from DPAD_U to DPAD_R. OPTIONS_MENU_UP and OPTIONS_MENU_DOWN lie outside it and are
  // not silenced.
  if (SilenceDirectionInput && keyRole >= KeyRole::DPAD_U && keyRole <= KeyRole::DPAD_R) return false;
  return GetButtonValue(keyRole, state);
}

bool VirtualController::GetButtonValue(KeyRole keyRole, ButtonState state) const {
  // One button in the asked state is enough, even if others with the same role are in a different
  // one. This method ignores the silence flags; GetButtonState applies them.
  for (const VirtualButton* b : buttonList.at(static_cast<size_t>(keyRole)).buttons)
    if (b->State() == state) return true;
  // The sprint swipe holds SPRINT as the button does.
  return keyRole == KeyRole::SPRINT && swipe_button_ && swipe_button_->State() == state;
}

std::vector<std::string_view> VirtualController::RoleActions(KeyRole keyRole) {
  // Several roles may share an action: DPAD_U and OPTIONS_MENU_UP both answer to DpadUp. Where two
  // names are given, GetRoleValue accepts either.
  switch (keyRole) {
    case KeyRole::JUMP:
      return {"Jump"};
    case KeyRole::CONFIRM:
      return {"ConfirmTalk", "UISubmit"};
    case KeyRole::CANCEL:
      return {"CancelBack", "UICancel"};
    case KeyRole::OPTIONS_MENU_DOWN:
      return {"DpadDown"};
    case KeyRole::OPTIONS_MENU_UP:
      return {"DpadUp"};
    case KeyRole::ATTACK:
      return {"Attack"};
    case KeyRole::TOOL:
      return {"Tool"};
    case KeyRole::ALT_TOOL:
      return {"Alt Tool"};
    case KeyRole::START:
      return {"Inventory"};
    case KeyRole::SELECT:
      return {"Options"};
    case KeyRole::DPAD_U:
      return {"DpadUp"};
    case KeyRole::DPAD_D:
      return {"DpadDown"};
    case KeyRole::DPAD_L:
      return {"DpadLeft"};
    case KeyRole::DPAD_R:
      return {"DpadRight"};
    case KeyRole::SPRINT:
      return {"Sprint"};
    case KeyRole::CAM:
      return {"Camera"};
    case KeyRole::CROUCH:
      return {"Crouch"};
    case KeyRole::GRAB:
      return {"Grab"};
    case KeyRole::NEXT_ITEM:
      return {"NextItem"};
    case KeyRole::PREV_ITEM:
      return {"PrevItem"};
    case KeyRole::MAP:
      return {"Map"};
    default:
      // Roles without an action, such as WALK, give an empty list, so GetRoleValue can find them
      // on the virtual buttons only.
      return {};
  }
}

bool VirtualController::GetRoleValue(KeyRole keyRole, ButtonState state) const {
  // Asks GetButtonValue and not GetButtonState, so SilenceVirtualButtons and SilenceDirectionInput
  // have no effect on this answer.
  if (GetButtonValue(keyRole, state)) return true;
  if (!TestMgr::bHandleMode || !eng::Engine::Exists()) return false;
  eng::Input& input = eng::engine().Service<eng::Input>();
  const eng::InputPlayer& player = input.GetPlayer(0);
  for (std::string_view action : RoleActions(keyRole)) {
    // An action the input system does not know is skipped, and the next name gets its turn.
    if (!input.FindAction(action)) continue;
    const bool down = player.GetButtonDown(action);
    // In the frame an action goes down, it counts as Pressed and not as Held; from the next frame
    // on it is Held. For any other state the devices give no match, so a release is seen on the
    // virtual buttons alone.
    if (state == ButtonState::Pressed ? down
                                      : state == ButtonState::Held && player.GetButton(action) && !down)
      return true;
  }
  return false;
}

VirtualButton* VirtualController::GetVirtualButton(KeyRole keyRole) const {
  const auto& list = buttonList.at(static_cast<size_t>(keyRole)).buttons;
  // A role with two buttons gives nullptr just like one with none, as there is no single button to
  // hand out.
  return list.size() == 1 ? list.front() : nullptr;
}

eng::Vec2 VirtualController::GetStickValue(Stick index) const {
  // While directions are silenced, the stick reads as if at rest; its own state goes on changing
  // underneath and shows again once the flag is cleared.
  if (SilenceDirectionInput) return {};
  return GetStick(index)->GetNormalizedStickInput();
}

eng::Vec2 VirtualController::GetLastStickValue(Stick index) const {
  if (SilenceDirectionInput) return {};
  return GetStick(index)->LastInputVector();
}

float VirtualController::GetStickAngle() const {
  // The 0 here cannot be told apart from a real angle of 0.
  if (SilenceDirectionInput) return 0.f;
  return GetStick(Stick::Left)->GetAngle();
}

void VirtualController::SetOnVirtualStickPointerDownCallback(Stick index, std::function<void()> callback) {
  // Each event has one slot for each stick: a new callback replaces the one before, and the same
  // goes for the three setters below.
  GetStick(index)->onPointerDown = std::move(callback);
}
void VirtualController::SetOnVirtualStickPointerUpCallback(Stick index, std::function<void()> callback) {
  GetStick(index)->onPointerUp = std::move(callback);
}
void VirtualController::SetOnVirtualStickDragBeginCallback(Stick index, std::function<void()> callback) {
  GetStick(index)->onBeginDrag = std::move(callback);
}
void VirtualController::SetOnVirtualStickDragEndCallback(Stick index, std::function<void()> callback) {
  GetStick(index)->onEndDrag = std::move(callback);
}

void VirtualController::RelocateStickInitialPosition(Stick index) { GetStick(index)->RelocateInitPosition(); }

void VirtualController::InformPadConfigChanged(int type) {
  pad_display_type = type;
  // Display types concern the left stick alone. The handle mode is set after this call, so that at
  // the desk it holds whatever the stick made of the new type.
  GetStick(Stick::Left)->OnPadConfigChanged(type);
  // At the desk the keys that drive play go on doing so: the new move control takes over at the
  // next touch or click on the controller.
  if (desktopHandleActive) TestMgr::bHandleMode = true;
  visualChanger.UpdateWalkIconVisible(type);
}

void VirtualController::SwapCrouchType(bool isCrouching) {
  // The state is remembered here as well as passed to the look, so it can be read without asking
  // the picture; SwapSprintType does the same.
  crouch_icon_on = isCrouching;
  visualChanger.SwapCrouchIcon(isCrouching);
}

void VirtualController::SwapSprintType(bool isSprinting) {
  sprint_icon_on = isSprinting;
  visualChanger.SwapSprintIcon(isSprinting);
}

void VirtualController::SkipIntro() {
  ++intro_skips;
  visualChanger.SkipSpecificLines();
}

bool VirtualController::CheckHasHandleConnected() {
  // One controller that is both enabled and connected is enough, and the search stops there.
  for (const eng::Controller* pad : eng::engine().Service<eng::Input>().joysticks())
    if (pad->enabled() && pad->isConnected()) return true;
  // The question has a side effect: each call that finds no controller shows this message to the
  // player, so it suits a single action rather than a test on every frame.
  Mgr7151::ShowAlert("未检测到手柄设备连接");
  return false;
}
