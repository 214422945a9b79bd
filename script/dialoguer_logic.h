#pragma once
// One speech bubble on the screen-space canvas: the bubble image (the object itself), a tail image
// drawn as a radial fill and a rich-text box, both children of the bubble. The director hands the
// scene's three bubbles out for conversation lines, child lines and background talks. A bubble takes
// a look ("profile"), an owner (the speaker) and a position, then a text with its colours, delay,
// auto-close time, voice and box width, and fires: it grows in, reveals its text a character at a
// time with a voice blip per character, tilts, sways or shakes by its look, keeps its tail on the
// speaker and itself inside the screen, applies the inline flow-control tags of its text while
// revealing ("<*stop=0.5>", "<*GIS=...>", ...), waits for the director and shrinks away on exit.
//
// Positions are screen pixels; times are seconds of scaled game time; the routines run on the fixed
// step. Character counts are code points, as the rich text counts them (a sprite counts one).
#include <deque>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace eng {
class RichText;
class RectTransform;
class Image;
}  // namespace eng

class DialoguerLogic : public eng::Component {
 public:
  enum class STAGE : int { NONE = 0, ENTERING = 1, DISPLAYING = 2, AWAITING_GO = 3, EXITING = 4 };

  // ---- scene parts ----
  eng::RichText* text_renderer = nullptr;
  eng::RectTransform* text_transform = nullptr;
  eng::RectTransform* text_bubble = nullptr;
  eng::RectTransform* text_tail = nullptr;
  eng::Image* _text_bubble_img = nullptr;
  eng::Image* _text_tail_img = nullptr;

  int _dialoguer_index = 0;
  // The speaker, or none.
  eng::Transform* owner_transform = nullptr;
  float _text_box_marigin_x = 80, _text_box_marigin_y = 60;
  float _char_reveal_interval = kDefaultRevealInterval;
  // Time gathered toward the next character; negative while a pause runs.
  float _char_reveal_time = 0;
  float _from_width = 0, _goal_width = 0, _from_height = 0, _goal_height = 0;
  bool _is_visible = false;
  int _curr_visible_chars = 0;
  bool _text_bubble_is_used = true, _text_tail_is_used = true;
  // The voice the line gives (VOICE) and the speaker's own; "" is none.
  std::string _csv_voice_class;
  float _csv_voice_pitch = 1;
  std::string _tmx_voice_class;
  float _tmx_voice_pitch = 1;
  eng::Vec3 _from_pos_lerp{}, _goal_pos_lerp{};
  bool _rotate_box_clockwise = true;
  float _rotate_box_offset = 0;
  int _helper_int = 0;
  float _helper_float = 0;
  float _screen_right_x_limit = 0, _screen_left_x_limit = 0, _screen_top_y_limit = 0,
        _screen_bottom_y_limit = 0;
  eng::Vec3 _ideal_bubble_position{552, 560, 0};
  // Pending inline tags, each "position=content".
  std::deque<std::string> _flow_control_queue;
  // Character count at which the next tag applies; 9999 = none.
  int _control_flow_wake_event = kNoWakeEvent;
  bool _revealing_name = false;
  bool performing_bg_talk = false;
  float _wait_time = 0;
  eng::Color _text_color = eng::Color::White(), _bubble_color = eng::Color::Black();
  STAGE current_stage = STAGE::NONE;
  std::string _appearance = "normal";
  // What the fixed step runs in each stage (or none).
  void (DialoguerLogic::*EnterFn)() = nullptr;
  void (DialoguerLogic::*DisplayingFn)() = nullptr;
  void (DialoguerLogic::*AwaitingGoFn)() = nullptr;
  void (DialoguerLogic::*ExitingFn)() = nullptr;
  float _delay_start_timer = -1, _auto_close_timer = 0;
  bool _continuation = false, _delayed_start = false, _auto_close = false;
  float _manual_txt_box_width = 0;

  static constexpr float kDefaultRevealInterval = 0.033334f;
  static constexpr int kNoWakeEvent = 9999;

  // ---- what callers use ----
  // A new text: SetAppearance (skipped by a continuation), SetOwnerAndPosition, SetAttributes, Fire.
  // Fails with "Script Actions requested a non-existant 'profile' for DIALOGUER: " + the profile.
  void SetAppearance(const std::string& profile);
  // A position is given when both fractions of the screen are 0 or more.
  void SetOwnerAndPosition(eng::Transform* speech_owner, float x_pos, float y_pos);
  void SetAttributes(const std::string& text, bool continuation, eng::Color text_color,
                     eng::Color bubble_color, float delay_time, float auto_close_time,
                     const std::string& csv_voice_class, float csv_voice_pitch, float manual_txt_box_width);
  void Fire();
  // Reveals the whole text now and drops the pending tags.
  void HurryUp();
  // Closes with a tween (the bubble shrinks into its speaker).
  void Exit();
  // Closes at once.
  void Skip();
  // An auto-closing bubble closes on the next step.
  void ForceAutoClose();
  // The wobble of a picked choice.
  void TweenChoiceSelection();
  // Not auto-closing and every character revealed.
  bool is_finished();
  // Visible, showing a text with characters, entering, displaying or awaiting, no tag pending, no
  // pause running and at least one character revealed.
  bool IsShowDialog();
  // Debug aid: logs the screen size and moves the bubble by the offsets.
  void _DebugMoveTextBubble(float x_offset, float y_offset);

  // ---- inline tags ----
  // The text for the renderer (without its flow-control tags); fills the tag queue with each
  // flow-control tag's position among the characters the reader sees and its content
  // (script/bubble_tags.h: one pass over the text each).
  std::string _StripOutSpecialTags(std::string text);
  // Applies the first queued tag.
  void _ApplyFlowControlEffect();
  // One update of a running shake.
  void _FlowControlShakeTween(float time_in_tween);

  // ---- engine callbacks ----
  void Start() override;
  void FixedUpdate() override;

  // ---- the parts of a bubble's life ----
  void _MakeVisible(bool make_visible);
  void _KeepBubbleInScreenBounds();
  // A background talk's bubble, which follows its speaker, moved the least it takes to stand wholly
  // on the screen and clear of the hit points (the tail still points at the speaker).
  void _HoldBubbleWhollyOnScreen();
  // The box at its starting size, the bubble's size as the tween's start, and a manual width
  // (true) when the line gives one.
  bool _StartTextBoxSizing(float box_width, float box_height);
  void _SetTextBoxSizeAndAlignment_GENERAL();
  void _SetTextBoxSizeAndAlignment_ASIA();
  void _RevealCharacters();
  void _RevealOneCharacter(bool voice_it);
  void _Vocalize(char32_t c);
  void _AnimateSpeakersMouth(bool move_mouth);
  void _PointTailTowardsSpeaker();
  // The slot of the speech blip of a character in a voice ("": none at all; -1 no sound).
  static int VocalSlot(std::string_view voice_class, char32_t c);
  // Number of characters the renderer counts.
  int _CharacterCount();
  // The owner's point on the screen.
  eng::Vec3 _OwnerScreenPoint() const;
  // Bubble size (its rect) and the screen size.
  eng::Vec2 _BubbleSize() const;
  void _SetBubbleSize(float width, float height);
  static eng::Vec2 _ScreenSize();

  // Stage routines.
  void _DisplayStatic();
  void _DisplayNormal();
  void _DisplayScared();
  void _DisplayRobotic();
  void _DisplayHaughty();
  void _DisplayNaked();
  void _AwaitNormal();
  void _AwaitScared();
  void _AwaitRobotic();
  void _AwaitHaughty();
  void _AwaitStatic();
  void _AwaitNaked() {}
  // Tilts.
  bool _TiltAllowed() const;
  void _TiltNormal();
  void _TiltScared();
  void _TiltRobotic();
  void _TiltHaughty();
  // Entrance tweens (t from 0 to 1) and their end, the exit's end.
  void _ContinuationEntrance(float t);
  void _BubbleEntrance(float t);
  void _TailEntrance(float t);
  void _NakedEntrance(float t);
  void _EntranceComplete();
  void _ExitComplete();
  void _CancelTweens();
  // The displaying routine shared by the revealing looks: reveal, tilt by the look, then await.
  void _DisplayWithTilt(void (DialoguerLogic::*tilt)());
};
