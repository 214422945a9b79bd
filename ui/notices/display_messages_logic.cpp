// The message feed: the ring of notice nodes, posting, dismissal and the expiry check.
#include "ui/display_messages_logic.h"

#include "core/gl.h"
#include "engine/core/engine.h"
#include "engine/core/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"

namespace {

constexpr float kSlideTime = 0.25f;
// Expiry is tested at this interval and not every frame, so a notice can outstay MSG_DURATION by
// about a quarter of a second.
constexpr float kCheckInterval = 0.25f;
constexpr float kTintAlpha = 0.65f;
const eng::Vec3 kHolderRest{0.f, 0.f, 10.f};

// A notice node: a box whose right edge is at the node, with the text line right-aligned in it.
eng::Transform* MakeNode(eng::Engine& e, eng::Transform* parent) {
  eng::Object* node = e.CreateObject("MsgNode", parent);
  eng::Object* bg = e.CreateObject("MsgBG", &node->transform());
  auto* image = bg->AddComponent<eng::Image>();
  image->SetType(eng::Image::Type::Sliced);
  image->rectTransform().SetPivot({1.f, 0.5f});
  image->rectTransform().SetSizeDelta({4.f, 1.5f});
  eng::Object* text = e.CreateObject("MsgText", &node->transform());
  // The text ends 0.8 left of the node, where the box has its right edge. _SetBoxSize adds twice
  // that to the width, which leaves the same margin on the left.
  text->transform().SetLocalPosition({-0.8f, 0.f, 0.f});
  auto* label = text->AddComponent<eng::RichText>();
  label->rectTransform().SetPivot({1.f, 0.5f});
  label->rectTransform().SetSizeDelta({30.f, 1.5f});
  label->SetFontSize(8.f);
  label->SetAlignment(eng::TextAnchor::Right);
  label->SetWordWrapping(false);
  return &node->transform();
}

}  // namespace

void DisplayMessagesLogic::Awake() {
  QM2::display_messages = this;
  MenuServices::message_feed_texts = &msg_texts;
  // The feed is looked up on each call instead of being captured, so a call made with no feed
  // registered does nothing.
  QM2::services.post_small_item_notice = [](const std::string& text) {
    if (QM2::display_messages) QM2::display_messages->DisplayMessage(text, MSG_TYPE::SMALL_ITEM_GET);
  };
  _transform = &transform();
  _msg_node_y_offset = 0.f;
  _old_msg_index = _curr_msg_index = 0;
  // Already above the check interval, so the first Update runs the check at once and, with nothing
  // posted, puts the object to sleep.
  _wait_time = 0.5f;
  eng::Engine& e = eng::engine();
  if (!first_msg_node) first_msg_node = MakeNode(e, _transform);
  _msg_transforms[0] = first_msg_node;
  for (int i = 1; i < MAX_MSG_NODES; ++i) {
    eng::Transform* copy = MakeNode(e, nullptr);
    copy->SetPosition(first_msg_node->position());
    copy->SetParent(_transform, true);
    _msg_transforms[static_cast<size_t>(i)] = copy;
  }
  for (int i = 0; i < MAX_MSG_NODES; ++i) _FindNodeParts(i);
  first_msg_node->SetLocalPosition(OFFSCREEN_POS);
  for (int i = 1; i < MAX_MSG_NODES; ++i)
    _msg_transforms[static_cast<size_t>(i)]->SetLocalPosition(OFFSCREEN_POS);
}

void DisplayMessagesLogic::OnDestroy() {
  // Cleared only while they still point here, so that destroying an old feed does not unregister
  // one that has replaced it.
  if (QM2::display_messages == this) {
    QM2::display_messages = nullptr;
    QM2::services.post_small_item_notice = nullptr;
  }
  if (MenuServices::message_feed_texts == &msg_texts) MenuServices::message_feed_texts = nullptr;
}

void DisplayMessagesLogic::_FindNodeParts(int index) {
  const size_t i = static_cast<size_t>(index);
  eng::Object* node = _msg_transforms[i]->object();
  // Either part may be none in a node placed by the scene; the users of these arrays check for
  // that.
  _msg_texts[i] = node->GetComponentInChildren<eng::RichText>(true);
  _msg_bgs[i] = node->GetComponentInChildren<eng::Image>(true);
  msg_texts[i] = _msg_texts[i];
}

void DisplayMessagesLogic::_SetBoxSize(int index) {
  eng::RichText* text = _msg_texts[static_cast<size_t>(index)];
  eng::Image* bg = _msg_bgs[static_cast<size_t>(index)];
  if (!text || !bg) return;
  // The mesh is brought up to date first, so that the sizes below are those of the text just set.
  // A preferred width of 10 gives a box 11.6 wide.
  text->ForceMeshUpdate();
  bg->rectTransform().SetSizeDelta({text->preferredWidth() + 1.6f, text->preferredHeight() + 0.33f});
}

void DisplayMessagesLogic::DisplayMessage(const std::string& message, MSG_TYPE msg_type) {
  posted.push_back({message, msg_type});
  if (posted.size() > kPostedKept) posted.erase(posted.begin());
  const eng::Color tint = GL::C_HexToColor(TintOf(msg_type), 255);
  // Update deactivates the object when the feed runs empty, so a new notice has to wake it.
  if (!object()->activeSelf()) object()->SetActive(true);
  // With every node in use, the oldest notice leaves early. _expiration_timers holds one entry per
  // notice showing, oldest first, in step with the ring from _old_msg_index to _curr_msg_index.
  if (static_cast<int>(_expiration_timers.size()) >= MAX_MSG_NODES) _DismissMessage();
  _expiration_timers.push_back(eng::time().time);

  const size_t i = static_cast<size_t>(_curr_msg_index);
  eng::Transform* node = _msg_transforms[i];
  // Positions are local to the holder. Each post goes one MSG_NODE_DY lower and each dismissal
  // raises the holder by as much: the third notice sits at the anchor minus 2 * MSG_NODE_DY and
  // appears at the anchor after two dismissals.
  const float y = MSG_NODE_Y_POS_ANCHOR + _msg_node_y_offset;
  node->SetLocalPosition({MSG_NODE_X_OFFSCREEN_POS, y, 0.f});
  if (_msg_texts[i]) _msg_texts[i]->SetText(message);
  _SetBoxSize(_curr_msg_index);
  if (_msg_bgs[i]) _msg_bgs[i]->SetColor({tint.r, tint.g, tint.b, kTintAlpha});

  eng::Tweens& tweens = eng::engine().tweens();
  // In a full ring this is the very node that _DismissMessage has just sent away; its slide out
  // must stop or it would fight the slide in.
  tweens.CancelAll(node->object());
  tweens.MoveLocal(node->object(), {MSG_NODE_X_ONSCREEN_POS, y, 0.f}, kSlideTime)
      .SetEase(eng::Ease::OutQuad)
      .SetUnscaled();

  _curr_msg_index = (_curr_msg_index + 1) % MAX_MSG_NODES;
  _msg_node_y_offset -= MSG_NODE_DY;
}

void DisplayMessagesLogic::_DismissMessage() {
  ++_msgs_dismissed;
  if (!_expiration_timers.empty()) _expiration_timers.pop_front();
  eng::Tweens& tweens = eng::engine().tweens();
  tweens.CancelAll(object());
  // The target is counted from the rest position and not from where the holder is now, so a
  // dismissal that cuts an earlier slide short still ends at the right height.
  tweens.MoveLocal(object(), {0.f, MSG_NODE_DY * static_cast<float>(_msgs_dismissed), 10.f}, kSlideTime)
      .SetEase(eng::Ease::InQuad)
      .SetUnscaled();
  eng::Object* old_node = _msg_transforms[static_cast<size_t>(_old_msg_index)]->object();
  tweens.MoveLocal(old_node, OFFSCREEN_POS, kSlideTime).SetEase(eng::Ease::InQuad).SetUnscaled();
  _old_msg_index = (_old_msg_index + 1) % MAX_MSG_NODES;
}

void DisplayMessagesLogic::Update() {
  _wait_time += eng::time().deltaTime;
  if (_wait_time < kCheckInterval) return;
  _wait_time = 0.f;
  if (!_expiration_timers.empty()) {
    // At most one notice leaves per check. The front entry is the oldest, so when it has not
    // expired, no later one has.
    if (eng::time().time - _expiration_timers.front() > MSG_DURATION) _DismissMessage();
    return;
  }
  // Empty feed: any slide still running is stopped before the holder snaps back, and the offset
  // and the dismissal count are reset together, since notice heights depend on both. The ring
  // indices need no reset; they are equal by now.
  eng::engine().tweens().CancelAll(object());
  _transform->SetLocalPosition(kHolderRest);
  _msg_node_y_offset = 0.f;
  _msgs_dismissed = 0;
  object()->SetActive(false);
}
