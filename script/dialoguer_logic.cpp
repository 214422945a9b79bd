/*
 * Drives one speech bubble from receiving its text to closing. SetAppearance picks the look's
 * routines, SetOwnerAndPosition places the bubble, SetAttributes strips the text and queues its
 * inline tags, and Fire sizes the box and starts the entrance. FixedUpdate then runs the routine
 * of the current stage, which reveals characters and applies the tags as their positions are
 * reached. Tweens move the entrance and the exit; they are held by the object so that a new line
 * or a skip can cancel them.
 */
#include "script/dialoguer_logic.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/db.h"
#include "core/hud_screen_box.h"
#include "core/i_talking_npc.h"
#include "core/qm2.h"
#include "core/vizu_query_status.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/numtext.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/utf8.h"
#include "script/bubble_tags.h"
#include "script/director_logic.h"

namespace {

constexpr float kPi = 3.14159265358979f;
const eng::Vec3 kRestingPosition{552, 560, 0};
constexpr float kRestingWidth = 500, kRestingHeight = 134;

// Gives one wide character per code point, so tag positions count characters and not UTF-8 bytes.
std::wstring Widen(std::string_view text) {
  const std::u32string cps = eng::utf8::Decode(text);
  return std::wstring(cps.begin(), cps.end());
}

std::string Narrow(const std::wstring& text) {
  return eng::utf8::Encode(std::u32string(text.begin(), text.end()));
}

eng::Color WithAlpha(eng::Color c, float a) {
  c.a = a;
  return c;
}

// Exit and Skip fade the text of these looks instead of shrinking the bubble.
bool IsTextFading(const std::string& appearance) {
  return appearance == "naked" || appearance == "sign" || appearance == "map";
}

}  // namespace

// ---- start and visibility ----

void DialoguerLogic::Start() {
  if (text_renderer) text_renderer->SetText("hello world!");
  _char_reveal_interval = kDefaultRevealInterval;
  _text_bubble_img = object()->GetComponent<eng::Image>();
  if (text_tail) _text_tail_img = text_tail->object()->GetComponent<eng::Image>();
  if (_text_bubble_img) _text_bubble_img->SetColor(eng::Color::Clear());
  if (_text_tail_img) _text_tail_img->SetFillAmount(0);
  const std::string& name = object()->name();
  // The index stands after the first nine characters of the object's name, so "Dialoguer3" gives
  // 3; a shorter name leaves the index as it was.
  if (name.size() > 9) _dialoguer_index = eng::ParseInt(std::string_view(name).substr(9));
  _MakeVisible(false);
}

void DialoguerLogic::_MakeVisible(bool make_visible) {
  if (make_visible) {
    _is_visible = true;
    // Parts the current look has given up stay disabled, which is why looks clear the "used" flags
    // and not just the images.
    if (_text_bubble_img && _text_bubble_is_used) _text_bubble_img->SetEnabled(true);
    if (_text_tail_img && _text_tail_is_used) _text_tail_img->SetEnabled(true);
    if (text_renderer) text_renderer->SetEnabled(true);
    return;
  }
  // Hiding is refused while a delayed start is pending. Exit and Skip therefore set the timer to
  // -1 before they hide the bubble.
  if (_delay_start_timer > 0) return;
  _is_visible = false;
  if (_text_bubble_img) _text_bubble_img->SetEnabled(false);
  if (_text_tail_img) _text_tail_img->SetEnabled(false);
  if (text_renderer) text_renderer->SetEnabled(false);
}

// ---- look, owner and text ----

void DialoguerLogic::SetAppearance(const std::string& profile) {
  // Clears the tilt, text offset, colours and stage of the last look before the new routines are
  // chosen. It has to run before SetOwnerAndPosition, because it turns the tail back on and that
  // method turns it off for a line without a speaker.
  _appearance = profile;
  current_stage = STAGE::NONE;
  _wait_time = 0;
  // From here on the renderer, the text transform and both images are used without null checks, so
  // they must be assigned and Start must have run.
  text_renderer->SetOutlineWidth(0);
  transform().SetLocalEulerAngles({0, 0, 0});
  text_transform->transform().SetLocalEulerAngles({0, 0, 0});
  text_transform->transform().SetLocalPosition({0, 0, 0});
  _text_bubble_img->SetColor(eng::Color::Clear());
  _text_bubble_img->SetEnabled(true);
  _text_tail_img->SetEnabled(true);
  _text_bubble_is_used = _text_tail_is_used = true;
  _text_tail_img->SetFillAmount(0);
  // Entering and exiting are moved by tweens, so FixedUpdate has no routine to run in those two
  // stages.
  EnterFn = ExitingFn = nullptr;

  // With this status set, the tilting looks "normal", "hyper" and "haughty" take the static
  // routines; "scared" and "robotic" keep theirs.
  const bool tilt_free =
      QM2::vizu_script && QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::ACCESS_BUBBLE_TILT);
  using Fn = void (DialoguerLogic::*)();
  auto looks = [this](Fn displaying, Fn awaiting) {
    DisplayingFn = displaying;
    AwaitingGoFn = awaiting;
  };
  if (profile == "normal") {
    tilt_free ? looks(&DialoguerLogic::_DisplayStatic, &DialoguerLogic::_AwaitStatic)
              : looks(&DialoguerLogic::_DisplayNormal, &DialoguerLogic::_AwaitNormal);
  } else if (profile == "hyper") {
    looks(tilt_free ? &DialoguerLogic::_DisplayStatic : &DialoguerLogic::_DisplayNormal,
          &DialoguerLogic::_AwaitStatic);
  } else if (profile == "haughty") {
    tilt_free ? looks(&DialoguerLogic::_DisplayStatic, &DialoguerLogic::_AwaitStatic)
              : looks(&DialoguerLogic::_DisplayHaughty, &DialoguerLogic::_AwaitHaughty);
  } else if (profile == "scared") {
    looks(&DialoguerLogic::_DisplayScared, &DialoguerLogic::_AwaitScared);
  } else if (profile == "robotic") {
    looks(&DialoguerLogic::_DisplayRobotic, &DialoguerLogic::_AwaitStatic);
  } else if (profile == "static") {
    looks(&DialoguerLogic::_DisplayStatic, &DialoguerLogic::_AwaitStatic);
  } else if (profile == "naked" || profile == "map") {
    looks(&DialoguerLogic::_DisplayNaked, &DialoguerLogic::_AwaitNaked);
    // Closing a bubble can leave its scale at zero, and "naked" has no entrance tween to bring it
    // back.
    transform().SetLocalScale({1, 1, 1});
    _text_bubble_img->SetEnabled(false);
    _text_tail_img->SetEnabled(false);
    _text_bubble_is_used = _text_tail_is_used = false;
  } else if (profile == "sign") {
    looks(&DialoguerLogic::_DisplayNaked, &DialoguerLogic::_AwaitNaked);
    // The bubble's "used" flag stays true, so this hides the image just until Fire makes the
    // bubble visible; the tail stays off.
    _text_bubble_img->SetEnabled(false);
    _text_tail_is_used = false;
  } else {
    throw std::runtime_error("Script Actions requested a non-existant 'profile' for DIALOGUER: " + profile);
  }
}

void DialoguerLogic::SetOwnerAndPosition(eng::Transform* speech_owner, float x_pos, float y_pos) {
  owner_transform = speech_owner;
  const eng::Vec2 screen = _ScreenSize();
  // Positions are fractions of the screen, and one negative value is enough to count as not given.
  // On a 1920 x 1080 screen, 0.25 and 0.5 give (480, 540), and a line with neither owner nor
  // position goes to (960, 918).
  const bool position_given = x_pos >= 0 && y_pos >= 0;
  eng::Vec3 at;
  if (!position_given && speech_owner) {
    const float raise = QM2::IsHandheldMode() ? 300.f : QM2::Is1440pMode() ? 600.f : 450.f;
    at = _OwnerScreenPoint() + eng::Vec3{0, raise, 0};
  } else if (!position_given) {
    at = {0.5f * screen.x, 0.85f * screen.y, 0};
  } else {
    at = {x_pos * screen.x, y_pos * screen.y, 0};
  }
  // Without a speaker the tail has nothing to point at. Clearing the flag too keeps _MakeVisible
  // from enabling it again.
  if (!speech_owner) {
    _text_tail_img->SetEnabled(false);
    _text_tail_is_used = false;
  }
  at.z = 0;
  transform().SetPosition(at);
  // This call works out the ideal position and takes a small step towards it. The lines below
  // cover 90 percent of what is left, and FixedUpdate eases out the rest.
  _KeepBubbleInScreenBounds();
  const eng::Vec3 now = transform().position();
  transform().SetPosition(now + (_ideal_bubble_position - now) * 0.9f);
}

void DialoguerLogic::_KeepBubbleInScreenBounds() {
  // The share of the bubble's size that must lie between its position and each screen edge. At
  // 0.725, a bubble 500 wide on a 1920 screen is kept between x = 362.5 and x = 1557.5.
  const float m = QM2::Is1440pMode() ? 0.925f : QM2::IsHandheldMode() ? 0.46f : 0.725f;
  const eng::Vec2 size = _BubbleSize();
  const eng::Vec2 screen = _ScreenSize();
  _screen_left_x_limit = m * size.x;
  _screen_right_x_limit = screen.x - m * size.x;
  _screen_bottom_y_limit = m * size.y;
  _screen_top_y_limit = screen.y - m * size.y;
  const eng::Vec3 at = transform().position();
  // std::max then std::min: a bubble wider than the screen keeps to the right-hand limit.
  _ideal_bubble_position = {std::min(std::max(at.x, _screen_left_x_limit), _screen_right_x_limit),
                            std::min(std::max(at.y, _screen_bottom_y_limit), _screen_top_y_limit), 0};
  if (at.x == _ideal_bubble_position.x && at.y == _ideal_bubble_position.y && at.z == 0) return;
  // The factor 0.3 is applied here and again in the move, so each call covers 9 percent of the
  // distance: 100 pixels off moves 9. Once both steps fall under 0.01 the bubble snaps into place,
  // which ends an approach that would otherwise go on in ever smaller steps.
  const eng::Vec3 d = (_ideal_bubble_position - at) * 0.3f;
  if (std::fabs(d.x) < 0.01f && std::fabs(d.y) < 0.01f)
    transform().SetPosition(_ideal_bubble_position);
  else
    transform().SetPosition(at + d * 0.3f);
}

// Moves a bubble that follows its speaker back into view in a single step, without easing. It
// measures the world corners, so the bubble's present scale and tilt count.
void DialoguerLogic::_HoldBubbleWhollyOnScreen() {
  if (!text_bubble) return;
  constexpr float kMargin = 8.f;
  const eng::Vec2 screen = _ScreenSize();
  // The bounds start inside out, so the first corner replaces all four values.
  eng::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const eng::Vec3& c : text_bubble->GetWorldCorners()) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  // Into the screen; a bubble wider or taller than it keeps its left or top edge in view.
  auto into = [&](float low, float high, float size) {
    // Gives the shift along one axis: on a screen 1920 wide, a left edge at -20 gives +28, and a
    // right edge at 1950 gives -38.
    if (low < kMargin || high - low > size - 2 * kMargin) return kMargin - low;
    if (high > size - kMargin) return size - kMargin - high;
    return 0.f;
  };
  eng::Vec2 shift{into(lo.x, hi.x, screen.x), 0};
  // Here y grows upwards. A bubble that is too tall is lined up by its top edge, where the helper
  // would have lined up the bottom one.
  shift.y = hi.y - lo.y > screen.y - 2 * kMargin ? screen.y - kMargin - hi.y : into(lo.y, hi.y, screen.y);
  // The display test below has to see the bubble where the first correction puts it.
  lo += shift;
  hi += shift;
  // Clear of the hearts, the hit points and the stamina bar at the top left: below them, or beside
  // them where that is the shorter way (or the only one that keeps the bubble on the screen).
  eng::Rect hud;
  const bool shown = hud_screen_box::top_left && hud_screen_box::top_left(&hud);
  if (shown && lo.x < hud.xMax() + kMargin && hi.x > hud.x - kMargin && lo.y < hud.yMax() + kMargin &&
      hi.y > hud.y - kMargin) {
    // On an overlap, down is negative and right is positive. With the display's lower edge at 900
    // and the bubble's top at 950, down is -58; with its right edge at 300 and the bubble's left
    // at 200, right is 108. The bubble then moves down, provided its lower edge stays at least 8
    // above the bottom of the screen.
    const float down = hud.y - kMargin - hi.y, right = hud.xMax() + kMargin - lo.x;
    if (-down <= right && lo.y + down >= kMargin)
      shift.y += down;
    else
      shift.x += right;
  }
  if (shift.x != 0 || shift.y != 0)
    transform().SetPosition(transform().position() + eng::Vec3{shift.x, shift.y, 0});
}

void DialoguerLogic::SetAttributes(const std::string& text, bool continuation, eng::Color text_color,
                                   eng::Color bubble_color, float delay_time, float auto_close_time,
                                   const std::string& csv_voice_class, float csv_voice_pitch,
                                   float manual_txt_box_width) {
  // Stripping also refills the tag queue and resets the reveal rate, so this has to come before
  // Fire.
  text_renderer->SetText(_StripOutSpecialTags(text));
  _delay_start_timer = delay_time;
  _auto_close_timer = auto_close_time;
  _csv_voice_class = csv_voice_class;
  _csv_voice_pitch = csv_voice_pitch;
  _manual_txt_box_width = manual_txt_box_width;
  _continuation = continuation;
  _text_color = text_color;
  _bubble_color = bubble_color;
  text_renderer->SetColor(text_color);
  // The tail takes its full colour at once because it appears by its fill amount; the bubble's
  // image gets its colour from the entrance tween.
  _text_tail_img->SetColor(bubble_color);
}

// ---- firing and the entrance ----

void DialoguerLogic::_CancelTweens() { eng::engine().tweens().CancelAll(object()); }

// Runs twice for a delayed line. The first call just makes the bubble visible, because FixedUpdate
// skips hidden bubbles and could not count the delay down; the second comes from FixedUpdate when
// the delay has run out.
void DialoguerLogic::Fire() {
  // An exit tween still under way would otherwise complete later and hide the new line.
  _CancelTweens();
  _MakeVisible(true);
  _curr_visible_chars = 0;
  text_renderer->SetMaxVisibleCharacters(0);
  if (_auto_close_timer > 0) _auto_close = true;
  if (_delay_start_timer > 0) {
    _delayed_start = true;
    return;
  }
  if (DB::LANG_use_asia_binding_boxes)
    _SetTextBoxSizeAndAlignment_ASIA();
  else
    _SetTextBoxSizeAndAlignment_GENERAL();
  current_stage = STAGE::ENTERING;
  _char_reveal_time = 0;

  eng::Tweens& tweens = eng::engine().tweens();
  auto value_tween = [this, &tweens](float time, eng::Ease ease, void (DialoguerLogic::*on_value)(float),
                                     bool completes) {
    // The holder is what lets _CancelTweens find these tweens. Where two run together, just one of
    // them completes the entrance, so the displaying stage is entered once.
    auto t = tweens.Value(0.f, 1.f, time, [this, on_value](float v) { (this->*on_value)(v); });
    t.SetEase(ease).SetHolder(object());
    if (completes) t.OnComplete([this] { _EntranceComplete(); });
    return t;
  };
  if (_appearance == "naked") {
    // There is no bubble to bring in, so the reveal starts at once. The mouth call also fetches
    // the speaker's voice, which must be there before the first character sounds.
    current_stage = STAGE::DISPLAYING;
    _AnimateSpeakersMouth(true);
  } else if (_appearance == "sign") {
    // Signs and maps show their whole text at once and fade it in by colour. The displaying
    // routine then finds nothing left to reveal and passes straight on to waiting.
    _curr_visible_chars = _CharacterCount();
    text_renderer->SetMaxVisibleCharacters(_curr_visible_chars);
    text_renderer->SetColor(WithAlpha(_text_color, 0));
    transform().SetLocalScale({0, 0, 1});
    value_tween(0.2f, eng::Ease::OutQuad, &DialoguerLogic::_BubbleEntrance, true);
    value_tween(0.2f, eng::Ease::OutQuad, &DialoguerLogic::_NakedEntrance, false);
  } else if (_appearance == "map") {
    _curr_visible_chars = _CharacterCount();
    text_renderer->SetMaxVisibleCharacters(_curr_visible_chars);
    text_renderer->SetColor(WithAlpha(_text_color, 0));
    value_tween(0.2f, eng::Ease::OutQuad, &DialoguerLogic::_NakedEntrance, true);
  } else if (_continuation) {
    // A continuation changes nothing but the size and the tail, so it relies on the bubble of the
    // line before still being on screen.
    value_tween(0.25f, eng::Ease::OutCirc, &DialoguerLogic::_ContinuationEntrance, true);
  } else {
    transform().SetLocalScale({0, 0, 1});
    value_tween(0.125f, eng::Ease::OutQuad, &DialoguerLogic::_BubbleEntrance, true);
    _text_tail_img->SetFillAmount(0);
    // The tail starts to fill when the bubble has reached full size. The bubble's own tween has
    // completed by then, so characters already appear while the tail grows.
    value_tween(0.125f, eng::Ease::Linear, &DialoguerLogic::_TailEntrance, false).SetDelay(0.125f);
  }
}

void DialoguerLogic::_ContinuationEntrance(float t) {
  // A straight blend from the old size to the new: from 300 to 500, t = 0.5 gives 400.
  _SetBubbleSize(_from_width + (_goal_width - _from_width) * t,
                 _from_height + (_goal_height - _from_height) * t);
  _PointTailTowardsSpeaker();
}

void DialoguerLogic::_BubbleEntrance(float t) {
  _ContinuationEntrance(t);
  _text_bubble_img->SetColor(WithAlpha(_bubble_color, _bubble_color.a * t));
  transform().SetLocalScale({t, t, 1});
}

void DialoguerLogic::_TailEntrance(float t) {
  // Holds the bubble at full scale and colour, as its own tween may have ended.
  _BubbleEntrance(1);
  _text_tail_img->SetFillAmount(t);
}

void DialoguerLogic::_NakedEntrance(float t) {
  _BubbleEntrance(1);
  text_renderer->SetColor(WithAlpha(_text_color, _text_color.a * t));
}

void DialoguerLogic::_EntranceComplete() {
  current_stage = STAGE::DISPLAYING;
  _AnimateSpeakersMouth(true);
}

// ---- text box sizes ----

bool DialoguerLogic::_StartTextBoxSizing(float box_width, float box_height) {
  // The box takes its wrapping width first, because the callers' line counts and preferred widths
  // depend on it. The present bubble size is kept as the start of the entrance blend. A manual
  // width returns true, and the callers then skip their own choice of width.
  if (text_transform->size().x != box_width) text_transform->SetSizeDelta({box_width, box_height});
  text_renderer->ForceMeshUpdate();
  const eng::Vec2 from = _BubbleSize();
  _from_width = from.x;
  _from_height = from.y;
  if (_manual_txt_box_width <= 0) return false;
  text_renderer->SetAlignment(eng::TextAnchor::Left);
  text_transform->SetSizeDelta({_manual_txt_box_width, box_height});
  return true;
}

void DialoguerLogic::_SetTextBoxSizeAndAlignment_GENERAL() {
  if (!_StartTextBoxSizing(500, 800)) {
    // One line is centred and the bubble shrinks to fit it; two or three lines keep the width of
    // 500. From four lines on, the text is wrapped again at 800, which makes the bubble wider and
    // lower.
    const int lines = text_renderer->lineCount();
    if (lines <= 1) {
      text_renderer->SetAlignment(eng::TextAnchor::Center);
      _goal_width = text_renderer->preferredWidth() + _text_box_marigin_x;
    } else if (lines <= 3) {
      text_renderer->SetAlignment(eng::TextAnchor::Left);
      _goal_width = 500 + _text_box_marigin_x;
    } else {
      text_renderer->SetAlignment(eng::TextAnchor::Left);
      text_transform->SetSizeDelta({800, 800});
      _goal_width = 800 + _text_box_marigin_x;
    }
  }
  // The box width may have changed above, so the layout is rebuilt before the height is read from
  // it.
  text_renderer->ForceMeshUpdate();
  _goal_height = text_renderer->preferredHeight() + _text_box_marigin_y;
}

void DialoguerLogic::_SetTextBoxSizeAndAlignment_ASIA() {
  if (!_StartTextBoxSizing(625, 625)) {
    text_renderer->SetAlignment(text_renderer->lineCount() <= 1 ? eng::TextAnchor::Center
                                                                : eng::TextAnchor::Left);
    // A text narrower than the box pulls the box in around it, with 10 units to spare: a preferred
    // width of 300 gives a box of 310 and a bubble of 300 plus the margin.
    const float preferred_width = text_renderer->preferredWidth();
    if (preferred_width < 625) {
      text_transform->SetSizeDelta({preferred_width + 10, text_renderer->preferredHeight()});
      _goal_width = preferred_width + _text_box_marigin_x;
    } else {
      _goal_width = 625 + _text_box_marigin_x;
    }
  }
  text_renderer->ForceMeshUpdate();
  _goal_height = text_renderer->preferredHeight() + _text_box_marigin_y;
}

// ---- the fixed step ----

void DialoguerLogic::FixedUpdate() {
  // A hidden bubble does no work at all, including its timers.
  if (!_is_visible) return;
  const float dt = eng::time().deltaTime;
  if (_delayed_start) {
    _delay_start_timer -= dt;
    if (_delay_start_timer <= 0) {
      _delayed_start = false;
      // The delay timer is now zero or less, so this call gets past the delay branch. The stage
      // code below already runs for the new line in this same step.
      Fire();
    }
  }
  // The closing time starts to count when the last character has been revealed, so a long text
  // does not use it up.
  if (_auto_close && _curr_visible_chars >= _CharacterCount()) {
    _auto_close_timer -= dt;
    if (_auto_close_timer <= 0) {
      _auto_close = false;
      Exit();
      // Exit leaves the stage alone. Setting it here stops the waiting routine from tilting the
      // bubble while the exit tween moves it.
      current_stage = STAGE::EXITING;
      if (QM2::director) QM2::director->InformDirectorOfAutoClose(this);
    }
  }
  void (DialoguerLogic::*routine)() = nullptr;
  switch (current_stage) {
    case STAGE::ENTERING:
      routine = EnterFn;
      break;
    case STAGE::DISPLAYING:
      routine = DisplayingFn;
      break;
    case STAGE::AWAITING_GO:
      routine = AwaitingGoFn;
      break;
    case STAGE::EXITING:
      routine = ExitingFn;
      break;
    case STAGE::NONE:
      break;
  }
  if (routine) (this->*routine)();
  // This clock drives the normal tilt and the shake tag; the scared and robotic tilts add to it as
  // well and set it back to zero.
  _wait_time += dt;
  if (!_is_visible) return;
  if (performing_bg_talk) {
    if (owner_transform) {
      // Background talk is pinned 400 pixels above its speaker in each step and then corrected at
      // once. Other bubbles stay where they were put and drift back inside the limits.
      transform().SetPosition(_OwnerScreenPoint() + eng::Vec3{0, 400, 0});
      _HoldBubbleWhollyOnScreen();
    }
  } else {
    _KeepBubbleInScreenBounds();
  }
}

// ---- stage routines ----

void DialoguerLogic::_DisplayWithTilt(void (DialoguerLogic::*tilt)()) {
  // Shared by the looks that have a bubble. The stage changes as soon as the renderer shows every
  // character, so an empty text goes on to waiting in its first step.
  _RevealCharacters();
  if (tilt) (this->*tilt)();
  if (text_renderer->maxVisibleCharacters() >= _CharacterCount()) {
    current_stage = STAGE::AWAITING_GO;
    _AnimateSpeakersMouth(false);
  }
  _PointTailTowardsSpeaker();
}

void DialoguerLogic::_DisplayStatic() { _DisplayWithTilt(nullptr); }
void DialoguerLogic::_DisplayNormal() { _DisplayWithTilt(&DialoguerLogic::_TiltNormal); }
void DialoguerLogic::_DisplayScared() { _DisplayWithTilt(&DialoguerLogic::_TiltScared); }
void DialoguerLogic::_DisplayRobotic() { _DisplayWithTilt(&DialoguerLogic::_TiltRobotic); }
void DialoguerLogic::_DisplayHaughty() { _DisplayWithTilt(&DialoguerLogic::_TiltHaughty); }

void DialoguerLogic::_DisplayNaked() {
  _RevealCharacters();
  if (text_renderer->maxVisibleCharacters() >= _CharacterCount()) {
    current_stage = STAGE::AWAITING_GO;
    _AnimateSpeakersMouth(false);
  }
}

void DialoguerLogic::_AwaitNormal() {
  _TiltNormal();
  _PointTailTowardsSpeaker();
}
void DialoguerLogic::_AwaitScared() {
  _TiltScared();
  _PointTailTowardsSpeaker();
}
void DialoguerLogic::_AwaitRobotic() {
  _TiltRobotic();
  _PointTailTowardsSpeaker();
}
void DialoguerLogic::_AwaitHaughty() {
  _TiltHaughty();
  _PointTailTowardsSpeaker();
}
void DialoguerLogic::_AwaitStatic() { _PointTailTowardsSpeaker(); }

// ---- tilts ----

bool DialoguerLogic::_TiltAllowed() const { return !QM2::game_paused && _text_bubble_is_used; }

void DialoguerLogic::_TiltNormal() {
  if (!_TiltAllowed()) return;
  // One swing takes two seconds and reaches half a degree: a clock of 0.5 gives +0.5 and one of
  // 1.5 gives -0.5. The text's offset is added to its present position, so it rises in one half of
  // the swing and sinks in the other.
  const float a = std::sin(_wait_time * kPi) * 0.5f;
  eng::Transform& text = text_transform->transform();
  text.SetLocalPosition(text.localPosition() + eng::Vec3{0, 0.15f * a, 0});
  transform().SetLocalEulerAngles({0, 0, a});
}

void DialoguerLogic::_TiltScared() {
  if (!_TiltAllowed()) return;
  // FixedUpdate adds the same time again, so the clock runs at double speed and a new angle comes
  // after about 0.025 seconds, rounded up to whole steps. The text turns by the opposite angle.
  _wait_time += eng::time().deltaTime;
  if (_wait_time < 0.05f) return;
  _wait_time = 0;
  const float v = eng::engine().random().Range(-1.f, 1.f);
  transform().SetLocalEulerAngles({0, 0, v});
  text_transform->transform().SetLocalEulerAngles({0, 0, -v});
}

void DialoguerLogic::_TiltRobotic() {
  if (!_TiltAllowed()) return;
  // Together with the time FixedUpdate adds, the clock runs at one and a half times normal speed,
  // so the angle jumps about every 0.27 seconds and holds in between.
  _wait_time += eng::time().deltaTime * 0.5f;
  if (_wait_time < 0.4f) return;
  _wait_time = 0;
  const float v = eng::engine().random().Range(-2.f, 2.f);
  transform().SetLocalEulerAngles({0, 0, v});
  text_transform->transform().SetLocalEulerAngles({0, 0, 1.5f * v});
}

void DialoguerLogic::_TiltHaughty() {
  if (!_TiltAllowed()) return;
  const float dt = eng::time().deltaTime;
  const float target = _rotate_box_clockwise ? 1.f : -1.f;
  // Each step covers the share 16 x dt of the way to the target. With dt = 0.02 that is 32
  // percent, so -1 becomes -0.36 on the way to 1. The approach slows down near the target, hence
  // the turn-round at a distance of 0.005.
  _rotate_box_offset += 16 * dt * (target - _rotate_box_offset);
  if (std::fabs(target - _rotate_box_offset) < 0.005f) _rotate_box_clockwise = !_rotate_box_clockwise;
  transform().SetLocalEulerAngles({0, 0, _rotate_box_offset});
  text_transform->transform().SetLocalEulerAngles({0, 0, -_rotate_box_offset});
}

// ---- revealing and voicing ----

int DialoguerLogic::_CharacterCount() { return text_renderer->characterCount(); }

// Applies the tags that are due first, so one at position 0 acts before any character shows.
// Characters inside a name are then revealed in one go and without sound; the rest follow the
// reveal clock. The tag loops end because an empty queue sets kNoWakeEvent, which must stay larger
// than any character count.
void DialoguerLogic::_RevealCharacters() {
  while (_curr_visible_chars >= _control_flow_wake_event) _ApplyFlowControlEffect();
  const int count = _CharacterCount();
  if (_curr_visible_chars >= count) return;
  while (_revealing_name && _curr_visible_chars < count) _RevealOneCharacter(false);
  _char_reveal_time += eng::time().deltaTime;
  while (_char_reveal_time > _char_reveal_interval && _curr_visible_chars < count) {
    // The interval is subtracted, not the clock cleared, so time left over counts in the next
    // step: at 0.02 per character, 0.05 reveals two and keeps 0.01. It comes before the reveal
    // because a pause tag there sets the clock below zero, which ends this loop.
    _char_reveal_time -= _char_reveal_interval;
    _RevealOneCharacter(true);
  }
}

void DialoguerLogic::_RevealOneCharacter(bool voice_it) {
  ++_curr_visible_chars;
  text_renderer->SetMaxVisibleCharacters(_curr_visible_chars);
  if (voice_it) {
    const auto& characters = text_renderer->textInfo().characterInfo;
    // The count has already gone up, so the new character sits at count - 1. The size check covers
    // a layout that holds fewer entries.
    const size_t at = static_cast<size_t>(_curr_visible_chars - 1);
    if (at < characters.size()) _Vocalize(characters[at].character);
  }
  // Tags standing right after this character apply with it (a tag at the end of the text as well).
  while (_curr_visible_chars >= _control_flow_wake_event) _ApplyFlowControlEffect();
}

// Picks a sound from the character's code, so the same letter gives the same sound within a voice.
// For 'A', code 65, "woman" gives 50 + 65 % 8 = 51, "man" gives 59 and "robot" gives 71. A result
// of -1 means silence, and an unknown class falls back to 50.
int DialoguerLogic::VocalSlot(std::string_view voice_class, char32_t c) {
  const int code = static_cast<int>(c);
  if (voice_class.empty()) return 60 + code % 10;
  if (voice_class == "vizu" || voice_class == "woman" || voice_class == "WOMAN") return 50 + code % 8;
  if (voice_class == "man" || voice_class == "MAN") return 58 + code % 8;
  if (voice_class == "robot" || voice_class == "ROBOT") return 70 + code % 4;
  if (voice_class == "tabol" || voice_class == "TABOL") return 60 + code % 10;
  if (voice_class == "silence" || voice_class == "SILENCE") return -1;
  if (voice_class == "static") return 89;
  return 50;
}

void DialoguerLogic::_Vocalize(char32_t c) {
  if (c == U' ' || c == U'.') return;
  const bool line_voice = !_csv_voice_class.empty();
  // A voice class given with the line replaces the speaker's class and pitch together; a pitch
  // given without a class has no effect.
  const std::string& voice = line_voice ? _csv_voice_class : _tmx_voice_class;
  float pitch = line_voice ? _csv_voice_pitch : _tmx_voice_pitch;
  const int slot = VocalSlot(voice, c);
  if (slot < 0 || !QM2::sound_g) return;
  if (voice == "static") pitch = 1;
  QM2::sound_g->PlayGlobalVocalSfx(slot, pitch);
}

void DialoguerLogic::_AnimateSpeakersMouth(bool move_mouth) {
  // Besides moving the mouth, this stores the voice that _Vocalize uses for lines without a class
  // of their own. An owner that is neither an NPC nor the player's character leaves the stored
  // voice as it was.
  if (!owner_transform) return;
  eng::Object* owner = owner_transform->object();
  if (owner->CompareTag("npc")) {
    if (auto* npc = owner->GetComponent<ITalkingNpc>()) {
      npc->MsgFromDialoguer(move_mouth);
      _tmx_voice_class = npc->SpeakerVoiceClass();
      _tmx_voice_pitch = npc->SpeakerVoicePitch();
    }
  } else if (QM2::vizu_script && owner_transform == QM2::vizu_script->GetTransform()) {
    _tmx_voice_class = "woman";
    _tmx_voice_pitch = 1.05f;
  }
}

// ---- the tail ----

void DialoguerLogic::_PointTailTowardsSpeaker() {
  if (!_text_tail_is_used || !owner_transform) return;
  const eng::Vec3 to = _OwnerScreenPoint() - transform().position();
  // The half turn is added to the direction of the speaker: one straight below gives -90 + 180 =
  // 90 degrees.
  const float angle = std::atan2(to.y, to.x) * 180.f / kPi;
  text_tail->transform().SetLocalEulerAngles({0, 0, angle + 180.f});
  const float k = QM2::IsHandheldMode() ? 1.5f : QM2::Is1440pMode() ? 2.9f : 2.2f;
  const float distance = std::sqrt(to.x * to.x + to.y * to.y);
  // The length follows the distance, so 220 pixels give 100 at the divisor 2.2. The smaller side
  // of the bubble limits the tail's breadth.
  text_tail->SetSizeDelta({distance / k, std::min(_goal_height, _goal_width)});
}

// ---- closing ----

void DialoguerLogic::HurryUp() {
  // Shows the rest of the text at once. Tags not yet reached are dropped without taking effect,
  // scripts among them, and the reveal rate returns to its default.
  if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(97, 1, 1, 2);
  _curr_visible_chars = _CharacterCount();
  text_renderer->SetMaxVisibleCharacters(_curr_visible_chars);
  _control_flow_wake_event = kNoWakeEvent;
  _flow_control_queue.clear();
  _char_reveal_interval = kDefaultRevealInterval;
  current_stage = STAGE::AWAITING_GO;
  _AnimateSpeakersMouth(false);
  // Keeps the press that hurried the text from being taken up again in the same frame.
  if (QM2::director && QM2::director->control) QM2::director->control->SilenceAllInputsThisFrame();
}

void DialoguerLogic::Exit() {
  performing_bg_talk = false;
  // With both ends at the present position, a bubble without an owner shrinks on the spot.
  _from_pos_lerp = _goal_pos_lerp = transform().position();
  // A delay still running would make _MakeVisible refuse to hide the bubble when the tween
  // completes.
  _delay_start_timer = -1;
  eng::Tweens& tweens = eng::engine().tweens();
  if (IsTextFading(_appearance)) {
    tweens
        .Value(0.f, 1.f, 0.2f,
               [this](float t) { text_renderer->SetColor(WithAlpha(_text_color, _text_color.a * (1 - t))); })
        .SetEase(eng::Ease::OutCirc)
        .SetHolder(object())
        .OnComplete([this] { _ExitComplete(); });
    return;
  }
  if (owner_transform) _goal_pos_lerp = _OwnerScreenPoint();
  tweens
      .Value(0.f, 1.f, 0.15f,
             [this](float t) {
               transform().SetLocalScale({1 - t, 1 - t, 1});
               transform().SetPosition(_from_pos_lerp + (_goal_pos_lerp - _from_pos_lerp) * t);
             })
      .SetEase(eng::Ease::InQuad)
      .SetHolder(object())
      .OnComplete([this] { _ExitComplete(); });
}

void DialoguerLogic::_ExitComplete() {
  current_stage = STAGE::NONE;
  _MakeVisible(false);
  // The next line reads the bubble's size as the start of its entrance, so a closed bubble goes
  // back to a fixed resting size.
  _SetBubbleSize(kRestingWidth, kRestingHeight);
  _ideal_bubble_position = kRestingPosition;
}

void DialoguerLogic::Skip() {
  // Closes the bubble within this call and does not inform the director. The end state is that of
  // a finished exit.
  performing_bg_talk = false;
  _from_pos_lerp = _goal_pos_lerp = transform().position();
  _delay_start_timer = -1;
  _MakeVisible(false);
  // A tween left running could still put the stage back to displaying or go on scaling the bubble.
  _CancelTweens();
  current_stage = STAGE::NONE;
  _SetBubbleSize(kRestingWidth, kRestingHeight);
  _ideal_bubble_position = kRestingPosition;
  if (IsTextFading(_appearance)) {
    text_renderer->SetColor(WithAlpha(_text_color, 0));
    return;
  }
  transform().SetLocalScale({0, 0, 1});
  if (owner_transform) _goal_pos_lerp = _OwnerScreenPoint();
}

void DialoguerLogic::ForceAutoClose() {
  // Meets both conditions of the closing test, so the next fixed step closes the line. This works
  // for lines fired with an auto-close time, since the flag is set there.
  _auto_close_timer = 0;
  _curr_visible_chars = _CharacterCount();
}

void DialoguerLogic::TweenChoiceSelection() {
  if (QM2::juicer)
    QM2::juicer->J_ScaleSineWobble(&transform(), 0.5f, 0.05f, 2, eng::Ease::Linear, nullptr, 0);
}

// A line that closes by itself does not count as finished until FixedUpdate has cleared its flag.
bool DialoguerLogic::is_finished() { return !_auto_close && _curr_visible_chars >= _CharacterCount(); }

bool DialoguerLogic::IsShowDialog() {
  if (!_is_visible || !text_renderer) return false;
  const std::string& text = text_renderer->text();
  // The cast is needed because the bytes of a UTF-8 text can be negative as char, and isspace is
  // undefined for those.
  const bool blank = std::all_of(text.begin(), text.end(),
                                 [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
  const bool showing_stage = current_stage == STAGE::ENTERING || current_stage == STAGE::DISPLAYING ||
                             current_stage == STAGE::AWAITING_GO;
  // Besides a showing stage this asks for a reveal that is not held up: no tag may be waiting and
  // no pause, kept as a negative clock, may be running.
  return !blank && _CharacterCount() > 0 && showing_stage && _control_flow_wake_event == kNoWakeEvent &&
         _char_reveal_time >= 0 && _curr_visible_chars >= 1;
}

void DialoguerLogic::_DebugMoveTextBubble(float x_offset, float y_offset) {
  const eng::Vec2 screen = _ScreenSize();
  eng::Log::Info("Screen size: " + eng::FormatFloat(screen.x) + " x " + eng::FormatFloat(screen.y));
  transform().SetPosition(transform().position() + eng::Vec3{x_offset, y_offset, 0});
}

// ---- geometry ----

eng::Vec3 DialoguerLogic::_OwnerScreenPoint() const {
  if (!owner_transform) return {};
  const eng::Vec2 p = eng::RectTransform::WorldToScreenPoint(QM2::world_cam, owner_transform->position());
  return {p.x, p.y, 0};
}

eng::Vec2 DialoguerLogic::_BubbleSize() const { return text_bubble ? text_bubble->size() : eng::Vec2{}; }

void DialoguerLogic::_SetBubbleSize(float width, float height) {
  if (text_bubble) text_bubble->SetSizeDelta({width, height});
}

eng::Vec2 DialoguerLogic::_ScreenSize() {
  const eng::Screen& screen = eng::engine().screen();
  return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

// ---- inline tags ----

std::string DialoguerLogic::_StripOutSpecialTags(std::string text) {
  // A written "\\n" is a line break (copied over, not replaced in place, which some compilers
  // misread as overlapping copies).
  std::string unescaped;
  unescaped.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      unescaped += '\n';
      ++i;
    } else {
      unescaped += text[i];
    }
  }
  text = std::move(unescaped);
  // Tags left from the line before would otherwise act at their old positions in this one.
  _control_flow_wake_event = kNoWakeEvent;
  _char_reveal_interval = kDefaultRevealInterval;
  _flow_control_queue.clear();

  // Positions count the characters the reader sees: rich-text tags are gone, a picture counts as one.
  const std::wstring wide = Widen(text);
  // This copy serves for counting alone; the text handed back keeps its rich-text tags for the
  // renderer.
  const std::wstring copy = bubble_tags::RemoveRichTextTags<wchar_t>(wide);
  long hidden = 0;
  for (const bubble_tags::Tag<wchar_t>& tag : bubble_tags::FindFlowControlAndSpriteTags<wchar_t>(copy)) {
    const long length = static_cast<long>(tag.length);
    if (tag.sprite) {
      // A picture still takes up one character, so "<sprite=3>", 10 characters long, hides 9.
      hidden += length - 1;
      continue;
    }
    // Each entry holds the number of characters shown before the tag, then its content.
    // "Hi<*pause=1> you" queues "2=pause=1", and the tag's own 10 characters are then taken off
    // the positions of later tags.
    _flow_control_queue.push_back(std::to_string(static_cast<long>(tag.position) - hidden) + "=" +
                                  Narrow(tag.content));
    hidden += length;
  }
  if (!_flow_control_queue.empty())
    _control_flow_wake_event = eng::ParseInt(
        std::string_view(_flow_control_queue.front()).substr(0, _flow_control_queue.front().find('=')));
  return Narrow(bubble_tags::RemoveFlowControlTags<wchar_t>(wide));
}

void DialoguerLogic::_ApplyFlowControlEffect() {
  if (_flow_control_queue.empty()) {
    _control_flow_wake_event = kNoWakeEvent;
    return;
  }
  const std::string entry = _flow_control_queue.front();
  _flow_control_queue.pop_front();
  // The first "=" ends the position and the next one ends the keyword: "2=pause=1" gives the
  // keyword "pause" and the argument "1". Further "=" signs stay in the argument, which matters
  // for scripts.
  const size_t first_eq = entry.find('=');
  const std::string content = entry.substr(first_eq + 1);
  const size_t eq = content.find('=');
  const std::string keyword = content.substr(0, eq);
  const std::string argument = eq == std::string::npos ? std::string() : content.substr(eq + 1);

  if (keyword == "_") {
    // A pause is a negative reveal clock: it has to climb back past zero and through one interval
    // before the next character shows. The longer underscore tags work the same way.
    _char_reveal_time = -0.25f;
  } else if (keyword == "__") {
    _char_reveal_time = -0.5f;
  } else if (keyword == "___") {
    _char_reveal_time = -0.75f;
  } else if (keyword == "____") {
    _char_reveal_time = -1.f;
  } else if (keyword == "pause" || keyword == "stop") {
    _char_reveal_time = -eng::ParseFloat(argument);
  } else if (keyword == "rate") {
    // The argument is a number of characters per second, so "rate=50" gives 0.02 seconds each; it
    // must not be zero.
    _char_reveal_interval = 1.f / eng::ParseFloat(argument);
    _char_reveal_time = 0;
  } else if (keyword == "shake") {
    const size_t comma = argument.find(',');
    eng::ParseFloat(std::string_view(argument).substr(0, comma));
    // The second value is the strength: "1,6" gives 6, and "1" alone gives 4. The tween lasts half
    // a second whatever the first value says.
    _helper_float =
        comma == std::string::npos ? 4.f : eng::ParseFloat(std::string_view(argument).substr(comma + 1));
    eng::engine()
        .tweens()
        .Value(0.f, 1.f, 0.5f, [this](float t) { _FlowControlShakeTween(t); })
        .SetHolder(object());
  } else if (keyword == "wobble") {
    float duration = 0.5f, stretch = 0.1f;
    if (!argument.empty()) {
      const size_t comma = argument.find(',');
      duration = eng::ParseFloat(std::string_view(argument).substr(0, comma));
      if (comma != std::string::npos) stretch = eng::ParseFloat(std::string_view(argument).substr(comma + 1));
    }
    if (QM2::juicer)
      QM2::juicer->J_ScaleSineWobble(&transform(), duration, stretch, 2, eng::Ease::Linear, nullptr, 0);
  } else if (keyword == "name_op") {
    // Until "name_ed" comes, _RevealCharacters shows the characters at once and unvoiced.
    _revealing_name = true;
  } else if (keyword == "name_ed") {
    _revealing_name = false;
  } else if (keyword == "GIS") {
    // The script goes to whatever handler is installed and is dropped when there is none. An
    // unknown keyword passes through the chain without effect.
    if (QM2::services.gis_process_instructions) QM2::services.gis_process_instructions(argument, {0, 0, 0});
  }

  // Several tags can share a position; the callers loop on this value, so they all apply in the
  // same step, in text order.
  _control_flow_wake_event = _flow_control_queue.empty()
                                 ? kNoWakeEvent
                                 : eng::ParseInt(std::string_view(_flow_control_queue.front())
                                                     .substr(0, _flow_control_queue.front().find('=')));
}

void DialoguerLogic::_FlowControlShakeTween(float time_in_tween) {
  (void)time_in_tween;
  // The tween's own progress is not used. The bubble moves once per 0.1 seconds of the shared
  // clock, whichever look is adding to it.
  if (_wait_time < 0.1f) return;
  _wait_time -= 0.1f;
  _helper_int = (_helper_int + 1) % 6;
  const float a = _helper_float;
  static constexpr float kOffsets[6][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, 0}, {0, -1}, {0, 0}};
  // These two entries leave the bubble where it is for one beat.
  if (_helper_int == 3 || _helper_int == 5) return;
  // Offsets are taken from the ideal position, so the shake does not drift; with a strength of 4,
  // entry 1 puts the bubble 4 pixels to the left.
  transform().SetPosition(_ideal_bubble_position +
                          eng::Vec3{kOffsets[_helper_int][0] * a, kOffsets[_helper_int][1] * a, 0});
}
