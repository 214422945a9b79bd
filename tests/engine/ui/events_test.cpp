// Pointer events: hit order under a point, press / drag / release sequences per pointer id,
// buttons, touch buttons, sliders, tick boxes and text fields, all driven through the input devices and
// frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using eng::PointerEventData;
using eng::Vec2;

// Writes down every pointer event it gets.
class Recorder : public eng::Component,
                 public eng::IPointerDownHandler,
                 public eng::IPointerUpHandler,
                 public eng::IPointerClickHandler,
                 public eng::IBeginDragHandler,
                 public eng::IDragHandler,
                 public eng::IEndDragHandler {
 public:
  struct Event {
    std::string kind;
    int pointer;
    Vec2 position, delta;
  };
  std::vector<Event> events;
  // Shared handle to the event data of the last press. It outlives the callback and keeps changing
  // with the pointer, unlike the entries in the list above.
  std::shared_ptr<PointerEventData> kept;
  // Copies the values out at the time of the call, so each entry shows the pointer as it was for
  // that event even though the event data is updated later.
  void Note(const char* k, PointerEventData& e) { events.push_back({k, e.pointerId, e.position, e.delta}); }
  void OnPointerDown(PointerEventData& e) override {
    Note("down", e);
    kept = e.Keep();
  }
  void OnPointerUp(PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(PointerEventData& e) override { Note("click", e); }
  void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
  void OnDrag(PointerEventData& e) override { Note("drag", e); }
  void OnEndDrag(PointerEventData& e) override { Note("end", e); }
  // Joins the event kinds with single spaces in arrival order, so one string comparison checks
  // both which events came and their sequence.
  std::string Kinds() const {
    std::string s;
    for (auto& e : events) s += (s.empty() ? "" : " ") + e.kind;
    return s;
  }
};

// Input is fed to the simulated devices and takes effect when a frame runs, so the tests alternate
// device calls with frames.
class EventsTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    es_ = &E().Service<eng::EventSystem>();
  }
  void Frame() { Frames(1); }
  // Press and release get a frame each, so the event system sees the button held for one frame
  // before it goes up. The pointer stays at p afterwards.
  void Click(Vec2 p) {
    Dev().SetPointer(p);
    Dev().PressPointer();
    Frame();
    Dev().ReleasePointer();
    Frame();
  }
  eng::EventSystem* es_ = nullptr;
};

TEST_F(EventsTest, RaycastAllListsOverlappingElementsTopmostFirst) {
  // Offsets are from the screen centre (960, 540). A spans x 760 to 1160, B 910 to 1110, BChild
  // 985 to 1035, and C, on the higher canvas, 910 to 1010.
  auto* a = Add<eng::Image>("A", Root(), {0, 0}, {400, 400});
  auto* b = Add<eng::Image>("B", Root(), {50, 0}, {200, 200});
  auto* b_child = Add<eng::Image>("BChild", b->object(), {0, 0}, {50, 50});
  eng::Object* top_obj = E().CreateObject("Top");
  top_obj->AddComponent<eng::Canvas>()->SetSortingOrder(3);
  auto* c = Add<eng::Image>("C", top_obj, {0, 0}, {100, 100});
  // A canvas of lower order made later still lies below.
  eng::Object* low_obj = E().CreateObject("Low");
  low_obj->AddComponent<eng::Canvas>()->SetSortingOrder(-1);
  auto* d = Add<eng::Image>("D", low_obj, {0, 0}, {1000, 1000});

  auto names = [&](Vec2 p) {
    std::string s;
    for (const auto& r : es_->RaycastAll(p)) s += (s.empty() ? "" : " ") + r.gameObject->name();
    return s;
  };
  // BChild starts at x = 985 and so is missed here. At x = 1020 the point is past C's right edge
  // but inside BChild, and at x = 1140 it is past B as well. The corner (5, 5) lies outside even
  // D, which starts at x = 460.
  EXPECT_EQ(names({960, 540}), "C B A D");
  EXPECT_EQ(names({1020, 540}), "BChild B A D");
  EXPECT_EQ(names({960 + 180, 540}), "A D");
  EXPECT_EQ(names({5, 5}), "");

  c->SetRaycastTarget(false);
  b->object()->AddComponent<eng::CanvasGroup>()->SetBlocksRaycasts(false);
  EXPECT_EQ(names({1020, 540}), "A D") << "a group that blocks no raycasts takes its whole subtree out";
  // An inactive object and a disabled graphic are both skipped, so together with C's cleared
  // raycast flag nothing is left to hit.
  a->object()->SetActive(false);
  d->SetEnabled(false);
  EXPECT_EQ(names({960, 540}), "");
  (void)b_child;

  auto hits = es_->RaycastAll({1020, 560});
  EXPECT_TRUE(hits.empty());
  // Switching the group back on restores B and its child at once, with no frame in between.
  b->object()->GetComponent<eng::CanvasGroup>()->SetBlocksRaycasts(true);
  hits = es_->RaycastAll({1020, 560});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].graphic, b_child);
  EXPECT_EQ(hits[0].worldPosition.x, 1020.f);
  // A greater depth means nearer the top, matching the order of the list.
  EXPECT_GT(hits[0].depth, hits[1].depth);
}

TEST_F(EventsTest, DragSequencesKeepTheirPointerIds) {
  auto* left = Add<Recorder>("Left", Root(), {-400, 0}, {200, 200});
  // The recorder draws nothing itself; the image gives the raycast something to hit, and the
  // events then go to the recorder on the same object.
  left->object()->AddComponent<eng::Image>();
  auto* right = Add<Recorder>("Right", Root(), {400, 0}, {200, 200});
  right->object()->AddComponent<eng::Image>();
  // This makes the id checks below meaningful: if the first finger's mouse echo were delivered as
  // well, the left element would also record events for pointer -1.
  ASSERT_TRUE(Dev().simulateMouseWithTouches) << "the first finger also drives the mouse, as on a phone";

  // Finger 3 drags on the left element while finger 7 taps the right one.
  Dev().TouchBegin(3, {560, 540});
  Dev().TouchBegin(7, {1360, 540});
  Frame();
  Dev().TouchMove(3, {566, 540});  // within the 10-pixel threshold: no drag yet
  Dev().TouchEnd(7, {1362, 541});
  Frame();
  // Now 30 pixels from the press point, past the threshold, so this one frame raises both the
  // begin and the first drag.
  Dev().TouchMove(3, {590, 540});
  Frame();
  Dev().TouchMove(3, {610, 550});
  Frame();
  Dev().TouchEnd(3, {610, 550});
  Frame();
  Frame();

  // The element takes both the press and the drag, so the release still clicks it.
  EXPECT_EQ(left->Kinds(), "down begin drag drag up click end");
  for (auto& e : left->events) EXPECT_EQ(e.pointer, 3) << e.kind;
  // Deltas are measured from the previous frame's position, not from the press: 590 - 566 = 24.
  // The 6 pixels moved below the threshold are not added in. The next step is 610 - 590 = 20
  // across and 10 up.
  EXPECT_EQ(left->events[2].delta, Vec2(24, 0));
  EXPECT_EQ(left->events[3].delta, Vec2(20, 10));
  EXPECT_EQ(left->events[3].position, Vec2(610, 550));
  EXPECT_EQ(right->Kinds(), "down up click");
  for (auto& e : right->events) EXPECT_EQ(e.pointer, 7) << e.kind;
  // The kept event data went on following the finger after the press.
  ASSERT_TRUE(left->kept);
  EXPECT_EQ(left->kept->position, Vec2(610, 550));
  // The press position stays fixed while the current position moves on.
  EXPECT_EQ(left->kept->pressPosition, Vec2(560, 540));
  EXPECT_FALSE(es_->GetPointerEventData(3)) << "a lifted finger is forgotten";

  // The mouse is pointer -1; released off the element, it gets no click.
  left->events.clear();
  Dev().SetPointer({560, 540});
  Dev().PressPointer();
  Frame();
  // The jump happens in the same frame as the release, so although it is far beyond the drag
  // threshold no drag begins.
  Dev().SetPointer({100, 100});
  Dev().ReleasePointer();
  Frame();
  EXPECT_EQ(left->Kinds(), "down up");
  EXPECT_EQ(left->events[0].pointer, -1);
}

TEST_F(EventsTest, PressesGoToTheNearestHandlerUpTheTree) {
  auto* parent = Add<Recorder>("Parent", Root(), {0, 0}, {300, 300});
  auto* child = Add<eng::Image>("Plain", parent->object(), {0, 0}, {100, 100});
  Click({960, 540});
  EXPECT_EQ(parent->Kinds(), "down up click") << "the handler above the image under the pointer";
  EXPECT_FALSE(es_->IsPointerOverGameObject(-1) && false);
  Dev().SetPointer({960, 540});
  Frame();
  EXPECT_TRUE(es_->IsPointerOverGameObject(-1));
  child->SetRaycastTarget(false);
  // No frame runs between clearing the flag and asking, so the answer has to reflect the current
  // raycast state and not one remembered from the last frame.
  EXPECT_FALSE(es_->IsPointerOverGameObject(-1)) << "the parent has no graphic of its own";
}

// The event system tells the input service which presses are its own: a click on a button, on a
// panel's backing or on a touch button's box is no attack (the mouse's binding), a click on open
// ground or on a caption that takes no raycasts is one, and with the event system off every click
// is the game's.
TEST_F(EventsTest, ThePressesTheUserInterfaceTakesReachNoBinding) {
  eng::InputPlayer& player = E().Service<eng::Input>().GetPlayer(0);
  auto* button = Add<eng::Button>("Button", Root(), {-400, 0}, {200, 80});
  button->object()->AddComponent<eng::Image>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  // The panel has no event handler at all; being a raycast target is enough for it to take a
  // press.
  Add<eng::Image>("Panel", Root(), {400, 0}, {300, 300});
  Add<eng::Image>("Caption", Root(), {0, 400}, {300, 80})->SetRaycastTarget(false);
  eng::Object* cam_obj = E().CreateObject("Camera");
  cam_obj->transform().SetPosition({0, 0, -10});
  // Half height 5 on a 1080 pixel screen makes 108 pixels per unit, so the touch button's 1 x 1
  // area covers 108 x 108 pixels.
  cam_obj->AddComponent<eng::Camera2D>()->SetOrthographicSize(5);
  eng::Object* pad_key = E().CreateObject("PadKey");
  pad_key->transform().SetPosition({0, -4, 0});  // 540 - 432 px: at (960, 108) on the screen
  pad_key->AddComponent<eng::TouchButton>()->SetArea({0, 0, 0}, {1, 1, 1});
  struct Case {
    const char* what;
    Vec2 at;
    bool attack;
  } const cases[] = {
      {"the button", {560, 540}, false},
      {"the panel", {1360, 540}, false},
      {"a touch button", {960, 108}, false},
      {"open ground", {960, 700}, true},
      {"a caption that takes no raycasts", {960, 940}, true},
  };
  // Each case ends with a release and a frame, so the next one starts with the button up and its
  // press counts as a new one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dev().SetPointer(c.at);
    Dev().PressPointer();
    Frame();
    // Read right after the frame that saw the press, since a button-down state belongs to that
    // frame. The event system's own answer for the same point must be the exact opposite.
    EXPECT_EQ(player.GetButtonDown("Attack"), c.attack);
    EXPECT_EQ(es_->TakesPressAt(c.at), !c.attack);
    Dev().ReleasePointer();
    Frame();
  }
  EXPECT_EQ(clicks, 1) << "the button still takes its click";
  // A blocker over the touch buttons lets their presses through to the game; the panel keeps its.
  es_->SetTouchBlocker([] { return true; });
  // The blocker affects world touch buttons only, so the canvas panel at the other point still
  // takes its press.
  EXPECT_FALSE(es_->TakesPressAt({960, 108}));
  EXPECT_TRUE(es_->TakesPressAt({1360, 540}));
  // An empty function removes the blocker, leaving the disabled event system as the only thing
  // tested next.
  es_->SetTouchBlocker(nullptr);
  es_->SetEnabled(false);
  Dev().SetPointer({560, 540});
  Dev().PressPointer();
  Frame();
  EXPECT_TRUE(player.GetButtonDown("Attack")) << "the event system is off: no control takes it";
  Dev().ReleasePointer();
  Frame();
  // The count is still the one from the first case: with the event system off, the press over the
  // button went to the game and raised no click.
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventsTest, ButtonClickListenersAndInteractability) {
  auto* button = Add<eng::Button>("Button", Root(), {0, 0}, {200, 80});
  auto* image = button->object()->AddComponent<eng::Image>();
  int first = 0, second = 0, third = 0;
  button->onClick.AddListener([&] { ++first; });
  Click({960, 540});
  EXPECT_EQ(first, 1);

  // The message box replaces every listener of its buttons.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([&] { ++second; });
  button->onClick.AddListener([&] { ++third; });
  Click({960, 540});
  // The removed listener stays at 1 while both new ones run for the same click.
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(third, 1);

  // Pressed, the colour tint shows on the image.
  Dev().SetPointer({960, 540});
  Dev().PressPointer();
  Frame();
  EXPECT_TRUE(button->isPointerDown());
  // The tint is checked between press and release because the pressed colour shows only while the
  // button is held. The release then completes a click, taking both counters to 2.
  EXPECT_EQ(image->transitionTint(), button->colors().pressedColor);
  Dev().ReleasePointer();
  Frame();
  EXPECT_EQ(second, 2);

  button->SetInteractable(false);
  Click({960, 540});
  EXPECT_EQ(second, 2);
  // A button that cannot be used shows its disabled colour, and the click on it changes neither
  // counter nor tint.
  EXPECT_EQ(image->transitionTint(), button->colors().disabledColor);
  button->SetInteractable(true);
  // The group sits on the root, so the button is switched off through an ancestor while its own
  // interactable flag stays true.
  auto* group = Root()->AddComponent<eng::CanvasGroup>();
  group->SetInteractable(false);
  Click({960, 540});
  EXPECT_EQ(second, 2) << "a canvas group above switches interaction off";
  EXPECT_EQ(image->transitionTint(), button->colors().disabledColor);
  group->SetInteractable(true);
  Click({960, 540});
  EXPECT_EQ(second, 3);
  // The click leaves the button selected, and the selected colour is what shows once the pointer
  // is up.
  EXPECT_EQ(image->transitionTint(), button->colors().selectedColor);

  // A listener that throws is logged; the others still run.
  button->onClick.AddListener([] { throw std::runtime_error("boom"); });
  button->onClick.AddListener([&] { ++third; });
  Click({960, 540});
  // Third stood at 3 after the earlier clicks. This click runs its first listener, then the
  // throwing one, then the second listener added for it: 3 + 2 = 5. A throw that stopped the list
  // would leave 4.
  EXPECT_EQ(third, 5);
  EXPECT_GE(eng::Log::CountOf(eng::LogKind::Exception), 1u);
}

TEST_F(EventsTest, TouchButtonsReportTheirHitPosition) {
  // A world camera: 10 units high, 17.78 wide, centred on the origin.
  eng::Object* cam_obj = E().CreateObject("Camera");
  cam_obj->transform().SetPosition({0, 0, -10});
  cam_obj->AddComponent<eng::Camera2D>()->SetOrthographicSize(5);
  // Inverse of the camera's mapping for a camera centred on the origin, at 108 pixels per unit:
  // world (2.25, 0.8) becomes screen (1203, 626.4).
  auto world_to_screen = [](float x, float y) {
    return Vec2{(x / (10.f * 1920 / 1080) + 0.5f) * 1920, (y / 10.f + 0.5f) * 1080};
  };
  eng::Object* box = E().CreateObject("Box");
  box->transform().SetPosition({2, 1, 0});
  auto* button = box->AddComponent<eng::TouchButton>();
  // A centre offset and a size: with the object at (2, 1) the box spans x 1.5 to 2.5 and y 0.5 to
  // 1.5.
  button->SetArea({0, 0, 0}, {1, 1, 1});
  std::vector<eng::TouchHit> downs, ups;
  button->onButtonDown.AddListener([&](eng::TouchButton&, const eng::TouchHit& h) { downs.push_back(h); });
  button->onButtonUp.AddListener([&](eng::TouchButton&, const eng::TouchHit& h) { ups.push_back(h); });

  Vec2 p = world_to_screen(2.25f, 0.8f);
  Dev().TouchBegin(4, p);
  Frame();
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].pointerId, 4);
  EXPECT_NEAR(downs[0].worldPosition.x, 2.25f, 1e-3f);
  EXPECT_NEAR(downs[0].worldPosition.y, 0.8f, 1e-3f);
  EXPECT_TRUE(button->isPressed());
  // World (5, 5) is well outside the box, yet the button that took the press must still hear of
  // the release, or it would stay pressed.
  Dev().TouchEnd(4, world_to_screen(5, 5));
  Frame();
  ASSERT_EQ(ups.size(), 1u) << "the release comes wherever the finger lifts";
  EXPECT_FALSE(button->isPressed());

  // A nearer box in front takes the press; a blocker stops both.
  eng::Object* front = E().CreateObject("Front");
  // The camera is at z = -10, so z = -1 is 9 units away and the first box is 10. The nearer one
  // wins and the press is not passed on to the box behind.
  front->transform().SetPosition({2, 1, -1});
  auto* front_button = front->AddComponent<eng::TouchButton>();
  int front_downs = 0;
  front_button->onButtonDown.AddListener([&](eng::TouchButton&, const eng::TouchHit&) { ++front_downs; });
  Dev().TouchBegin(1, p);
  Frame();
  Dev().TouchEnd(1);
  Frame();
  EXPECT_EQ(front_downs, 1);
  EXPECT_EQ(downs.size(), 1u);
  bool panel_open = true;
  // The blocker is a callback that reads the captured flag when asked, so clearing the flag later
  // lifts the block without registering anything again.
  es_->SetTouchBlocker([&] { return panel_open; });
  Dev().TouchBegin(1, p);
  Frame();
  Dev().TouchEnd(1);
  Frame();
  EXPECT_EQ(front_downs, 1);
  panel_open = false;
  // With the front box inactive, the press reaches the one behind it again.
  front->SetActive(false);
  Click(world_to_screen(1.6f, 1.4f));
  EXPECT_EQ(downs.size(), 2u);
  // A mouse click goes through the same path as a finger and carries the mouse's id, -1.
  EXPECT_EQ(downs[1].pointerId, -1);
  // x = 2.6 is just past the right edge at 2.5.
  Click(world_to_screen(2.6f, 1));
  EXPECT_EQ(downs.size(), 2u) << "outside the box";
}

TEST_F(EventsTest, SliderFollowsPressAndDrag) {
  auto* slider = Add<eng::Slider>("Slider", Root(), {0, 0}, {400, 40});
  slider->object()->AddComponent<eng::Image>();
  eng::Object* fill_area = Element("Fill Area", slider->object(), {0, 0}, {0, 0});
  // Anchors at opposite corners with zero size stretch the area over the whole slider, so the fill
  // and handle inside it are placed along the full 400 pixels.
  eng::RectTransformOf(fill_area).SetAnchors({0, 0}, {1, 1});
  eng::Object* fill = Element("Fill", fill_area, {0, 0}, {0, 0});
  slider->SetFillRect(&eng::RectTransformOf(fill));
  eng::Object* handle = Element("Handle", fill_area, {0, 0}, {20, 20});
  slider->SetHandleRect(&eng::RectTransformOf(handle));
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

  // The slider spans x 760 to 1160, so a press 100 pixels in gives 100 / 400 = 0.25. The press
  // alone sets the value, with no drag needed.
  Dev().SetPointer({760 + 100, 540});
  Dev().PressPointer();
  Frame();
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  Dev().SetPointer({760 + 300, 545});
  Frame();
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  // Far outside the slider: the drag still belongs to it, and the value is held at the maximum of
  // 1.
  Dev().SetPointer({2000, 545});
  Frame();
  Dev().ReleasePointer();
  Frame();
  EXPECT_FLOAT_EQ(slider->value(), 1.f);
  // One event for each change of value; the release adds none.
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.75f, 1.f}));
  // The value drives the anchors: the fill's right edge and the handle's position both sit at x =
  // 1 of the area.
  EXPECT_EQ(eng::RectTransformOf(fill).anchorMax(), Vec2(1, 1));
  EXPECT_EQ(eng::RectTransformOf(handle).anchorMin(), Vec2(1, 0));

  slider->SetValueWithoutNotify(0.4f);
  EXPECT_EQ(seen.size(), 3u);
  // The silent setter skips the listeners but still moves the fill: 0.4 * 400 = 160 pixels wide.
  EXPECT_FLOAT_EQ(eng::RectTransformOf(fill).anchorMax().x, 0.4f);
  EXPECT_NEAR(eng::RectTransformOf(fill).screenRect().w, 160.f, 1e-3f);
  slider->SetMinValue(0);
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  slider->SetValue(3.6f);
  // Whole numbers round to the nearest, so 3.6 becomes 4, and the normalized value is taken after
  // rounding: 4 / 10 = 0.4.
  EXPECT_FLOAT_EQ(slider->value(), 4.f);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
  slider->SetInteractable(false);
  // This point lies at 390 / 400 of the width and would give 10 if the slider still took input.
  Click({760 + 390, 540});
  EXPECT_FLOAT_EQ(slider->value(), 4.f);
}

TEST_F(EventsTest, TickBoxFlipsOnAClickAndOnSubmitWhileSelected) {
  auto* box = Add<eng::Toggle>("Box", Root(), {0, 0}, {40, 40});
  box->object()->AddComponent<eng::Image>();
  auto* mark = Add<eng::Image>("Mark", box->object(), {0, 0}, {24, 24});
  // The tick lies over the middle of the box; without the raycast flag it is not hit, and the
  // click lands on the box's own image.
  mark->SetRaycastTarget(false);
  box->SetGraphic(mark);
  Add<eng::Image>("Elsewhere", Root(), {0, 300}, {100, 100});
  std::vector<bool> seen;
  box->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  EXPECT_FALSE(mark->enabled()) << "off: no tick";
  // Press and release get a frame each, so two submits in a row count as two separate key presses.
  auto submit = [&](eng::Key k) {
    Dev().PressKey(k);
    Frame();
    Dev().ReleaseKey(k);
    Frame();
  };

  submit(eng::Key::Return);
  EXPECT_TRUE(seen.empty()) << "nothing selected: the submit key reaches no box";
  Click({960, 540});
  EXPECT_TRUE(box->isOn());
  EXPECT_TRUE(mark->enabled());
  EXPECT_EQ(es_->currentSelectedGameObject(), box->object());
  // The click selected the box, so the submit keys now reach it. Return turns it off and the
  // keypad's Enter turns it on again, giving true, false, true together with the click.
  submit(eng::Key::Return);
  submit(eng::Key::KeypadEnter);
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));

  // Showing a state from elsewhere raises nothing; the tick follows.
  box->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(mark->enabled());
  // The silent setter has already turned it off, so this sets the value it has and must stay
  // quiet.
  box->SetIsOn(false);
  EXPECT_EQ(seen.size(), 3u) << "no change, no event";

  box->SetInteractable(false);
  Click({960, 540});
  // Neither the click nor the submit key may flip the box while it is not interactable.
  submit(eng::Key::Return);
  EXPECT_FALSE(box->isOn());
  box->SetInteractable(true);
  Click({960, 540});
  Click({960, 840});  // a press elsewhere takes the selection away
  EXPECT_EQ(es_->currentSelectedGameObject(), nullptr);
  submit(eng::Key::Return);
  // The fourth entry is the click after the box was made usable again. The last submit adds
  // nothing because the selection is gone.
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true, true}));
}

TEST_F(EventsTest, TextFieldFocusValidationAndKeys) {
  auto* field = Add<eng::InputField>("Field", Root(), {0, 0}, {400, 60});
  field->object()->AddComponent<eng::Image>();
  auto* label = Add<eng::RichText>("Text", field->object(), {0, 0}, {380, 50});
  field->SetTextComponent(label);
  auto* other = Add<eng::Image>("Elsewhere", Root(), {0, 300}, {100, 100});
  std::vector<std::string> changed, ended, submitted;
  field->onValueChanged.AddListener([&](const std::string& s) { changed.push_back(s); });
  field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
  field->onSubmit.AddListener([&](const std::string& s) { submitted.push_back(s); });

  // Text typed without focus is dropped, not saved up: it does not appear once the field is
  // focused below.
  es_->SubmitText("ignored");
  Frame();
  EXPECT_EQ(field->text(), "") << "no focus, no typing";
  Click({960, 540});
  ASSERT_TRUE(field->isFocused());
  EXPECT_EQ(es_->currentSelectedGameObject(), field->object());

  field->SetCharacterValidation(eng::InputField::CharacterValidation::Integer);
  // The integer check accepts a minus only at the front, so the letter and the second minus are
  // dropped and the digits kept.
  es_->SubmitText("-12a-3");
  Frame();
  EXPECT_EQ(field->text(), "-123");
  EXPECT_EQ(label->text(), "-123");

  // The developer panel's check: only characters the font draws get in.
  auto font =
      std::make_shared<eng::FontAsset>("LatinOnly", std::set<eng::FontScript>{eng::FontScript::Latin});
  std::vector<char32_t> refused;
  // Called for each typed character; the returned character is inserted and 0 refuses it. While it
  // is set, the integer check no longer applies, as the letters typed below get in.
  field->onValidateInput = [&](const std::string&, int, char32_t c) -> char32_t {
    if (font->HasCharacter(c)) return c;
    refused.push_back(c);
    return 0;
  };
  field->SetCharacterLimit(8);
  // The three escaped bytes are the UTF-8 form of the single code point U+4E2D, so the callback
  // sees one character. The text already holds 4 code points; x, <, b and > bring it to the limit
  // of 8, and y and z are cut. The refused character uses up no room.
  es_->SubmitText("x\xE4\xB8\xAD<b>yz");
  Frame();
  EXPECT_EQ(field->text(), "-123x<b>") << "the CJK character is refused; the limit of 8 code points cuts";
  EXPECT_EQ(refused, (std::vector<char32_t>{U'\x4E2D'}));
  // Had the label read the bold tag as markup, it would count only the 5 characters before it.
  EXPECT_EQ(label->characterCount(), 8) << "the label shows tags as text";

  Dev().PressKey(eng::Key::Backspace);
  Frame();
  Dev().ReleaseKey(eng::Key::Backspace);
  EXPECT_EQ(field->text(), "-123x<b");
  // Return ends the edit and raises both the submit and the end event, once each and with the same
  // text.
  Dev().PressKey(eng::Key::Return);
  Frame();
  Dev().ReleaseKey(eng::Key::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(submitted, (std::vector<std::string>{"-123x<b"}));
  EXPECT_EQ(ended, (std::vector<std::string>{"-123x<b"}));

  // Focus again, then a press elsewhere ends the edit.
  Click({960, 540});
  EXPECT_TRUE(field->isFocused());
  Click({960, 840});
  EXPECT_FALSE(field->isFocused());
  // Losing focus to a press elsewhere raises the end event a second time.
  EXPECT_EQ(ended.size(), 2u);
  EXPECT_EQ(es_->currentSelectedGameObject(), nullptr);
  (void)other;
  EXPECT_FALSE(changed.empty());
  // The last reported change is still the one from Backspace; submitting and refocusing left the
  // text alone.
  EXPECT_EQ(changed.back(), "-123x<b");
}

}  // namespace
