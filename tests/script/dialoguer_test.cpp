// The speech bubble on its canvas: sizes, places, the reveal and the inline tags of its text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/db.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "script/dialoguer_logic.h"
#include "script/director_logic.h"
#include "script/script_content.h"
#include "tests/support/engine_fixture.h"

namespace {

// RecordScript fills this list in place of running the script, so a test can see which script tags
// fired and how often. SetUp empties it.
std::vector<std::string> g_scripts_run;
void RecordScript(const std::string& text, eng::Vec3) { g_scripts_run.push_back(text); }

// The tests drive the first of the three bubbles, mostly through Say, and step the frames
// themselves to watch the reveal and the movement.
class DialoguerTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The service table and the language flag are globals that tests change, so copies are taken
    // here and put back in TearDown.
    saved_ = QM2::services;
    saved_asia_ = DB::LANG_use_asia_binding_boxes;
    QM2::services.gis_process_instructions = &RecordScript;
    g_scripts_run.clear();
    // The size is set before the canvas is built, and the pixel positions expected below, such as
    // 960 and 918, depend on it.
    E().screen().SetSize(1920, 1080);
    bubbles_ = script::BuildDialoguerCanvas(E());
    bubble = bubbles_[0];
    Frames(1);  // the bubbles start
  }
  void TearDown() override {
    QM2::services = saved_;
    DB::LANG_use_asia_binding_boxes = saved_asia_;
    EngineTest::TearDown();
  }
  // Sets the profile, then the owner and place, then the text, and fires last. Without an owner
  // and with x and y left at -1, the bubble goes to its default place.
  void Say(const std::string& text, eng::Transform* owner = nullptr, float x = -1, float y = -1,
           const std::string& profile = "static") {
    bubble->SetAppearance(profile);
    bubble->SetOwnerAndPosition(owner, x, y);
    bubble->SetAttributes(text, false, eng::Color::White(), eng::Color::Black(), 0, 0, "", 1, 0);
    bubble->Fire();
  }
  // Frames until the bubble shows its first character; the game time then.
  float TimeOfFirstCharacter() {
    const float start = eng::time().time;
    // The limit of 600 frames ends the wait if no character ever appears.
    for (int i = 0; i < 600 && bubble->_curr_visible_chars == 0; ++i) Frames(1);
    // This is the time elapsed since the call, so two results can be subtracted from each other.
    return eng::time().time - start;
  }
  // Gives up after 2000 frames, so returning does not prove that the stage was reached.
  int FramesUntilAwaiting() {
    int n = 0;
    while (bubble->current_stage != DialoguerLogic::STAGE::AWAITING_GO && n < 2000) {
      Frames(1);
      ++n;
    }
    return n;
  }

  CoreServices saved_{};
  bool saved_asia_ = false;
  std::array<DialoguerLogic*, 3> bubbles_{};
  DialoguerLogic* bubble = nullptr;
};

TEST_F(DialoguerTest, TheSceneHasThreeNumberedBubblesWithTailAndText) {
  for (int i = 0; i < 3; ++i) {
    DialoguerLogic* b = bubbles_[static_cast<size_t>(i)];
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->object()->name(), "Dialoguer" + std::to_string(i));
    EXPECT_EQ(b->_dialoguer_index, i);
    ASSERT_NE(b->_text_tail_img, nullptr);
    EXPECT_EQ(b->_text_tail_img->type(), eng::Image::Type::Filled);
    EXPECT_NE(b->text_renderer, nullptr);
    EXPECT_FALSE(b->_is_visible);  // hidden until fired
  }
}

// A queue entry is the position, "=", then the tag's body. Colour and size tags count as nothing,
// a sprite counts as one, a Chinese character counts as one whatever its bytes, and the two
// characters "\n" become one line break. In "ab<sprite=3>c<*pause=1>d" the pause follows a, b, the
// sprite and c, hence 4.
TEST_F(DialoguerTest, TagPositionsCountTheCharactersTheReaderSees) {
  const struct {
    const char* text;
    const char* first_entry;  // the first queued tag
    const char* shown;        // the text handed to the renderer
  } cases[] = {
      {"ab<*pause=1>c", "2=pause=1", "abc"},
      {"ab<sprite=3>c<*pause=1>d", "4=pause=1", "ab<sprite=3>cd"},
      {"a<color=#ff0000>b</color><size=-10>c</size><*pause=1>d", "3=pause=1",
       "a<color=#ff0000>b</color><size=-10>c</size>d"},
      {"你好<*stop=0.5>吗", "2=stop=0.5", "你好吗"},
      {"one\\ntwo<*_>", "7=_", "one\ntwo"},
      {"<*foo>ab", "0=foo", "ab"},
      {"a<*name_op>b<*GIS=x,1>c", "1=name_op", "abc"},
  };
  for (const auto& c : cases) {
    const std::string shown = bubble->_StripOutSpecialTags(c.text);
    EXPECT_EQ(shown, c.shown) << c.text;
    ASSERT_FALSE(bubble->_flow_control_queue.empty()) << c.text;
    EXPECT_EQ(bubble->_flow_control_queue.front(), c.first_entry) << c.text;
    // std::stoi stops at the first "=", so "2=pause=1" gives 2, the character count at which the
    // reveal must look at the queue.
    EXPECT_EQ(bubble->_control_flow_wake_event, std::stoi(c.first_entry)) << c.text;
  }
  bubble->_StripOutSpecialTags("a<*name_op>b<*GIS=x,1>c");
  EXPECT_EQ(bubble->_flow_control_queue.back(), "2=GIS=x,1");
  // Text without flow tags must also clear what the previous text queued, or old tags would fire
  // in the new line.
  bubble->_StripOutSpecialTags("plain");
  EXPECT_TRUE(bubble->_flow_control_queue.empty());
  EXPECT_EQ(bubble->_control_flow_wake_event, DialoguerLogic::kNoWakeEvent);
}

// What the tag strippers made of these texts when they were regular expressions: the text for the
// renderer and every queued tag ("|" between them). Edge cases: an empty flow tag is removed but
// not queued; a line break ends no rich-text tag but keeps a flow tag from closing; a "*" keeps a
// rich-text tag; "<sprite" runs to the first ">" after at least one character.
TEST_F(DialoguerTest, TagStrippingKeepsItsResults) {
  // Some positions worked out: in "1 < 2 and 3 > 2<*_>" the stretch from "<" to ">" passes for a
  // rich-text tag and is not counted, leaving two characters on each side, hence 4. In
  // "x<a*b>y<*_>" the star makes the brackets plain text, hence 7. The unclosed rate tag is 11
  // characters with its carriage return, and the "a" after it makes 12.
  const struct {
    const char* text;
    const char* shown;
    const char* queue;
  } cases[] = {
      {"ab<*pause=1>c", "abc", "2=pause=1"},
      {"<b>bold</b> <*stop=0.5>x", "<b>bold</b> x", "5=stop=0.5"},
      {"a<*>b", "ab", ""},
      {"a<*x\ny>b", "a<*x\ny>b", ""},
      {"<sprite=3>a<*GIS=x,1>", "<sprite=3>a", "2=GIS=x,1"},
      {"x<a*b>y<*_>", "x<a*b>y", "7=_"},
      {"<*a<*b>c", "c", "0=a<*b"},
      {"1 < 2 and 3 > 2<*_>", "1 < 2 and 3 > 2", "4=_"},
      {"<sprite>a<*p>", "<sprite>a", ""},
      {"<color=#ff0000\nred>z<*q>", "<color=#ff0000\nred>z", "1=q"},
      {"\xe4\xbd\xa0\xe5\xa5\xbd<*stop=0.5>\xe5\x90\x97", "\xe4\xbd\xa0\xe5\xa5\xbd\xe5\x90\x97",
       "2=stop=0.5"},
      {"line\\none<*_>", "line\none", "8=_"},
      {"<<*p=1>>", "<>", "1=p=1"},
      {"<*rate=10\r>a<*rate=20>b", "<*rate=10\r>ab", "12=rate=20"},
      {"<i>a</i><sprite=1><sprite=2>b<*shake=2>c<*_>", "<i>a</i><sprite=1><sprite=2>bc", "4=shake=2|5=_"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bubble->_StripOutSpecialTags(c.text), c.shown) << c.text;
    std::string queue;
    for (const std::string& e : bubble->_flow_control_queue) queue += (queue.empty() ? "" : "|") + e;
    EXPECT_EQ(queue, c.queue) << c.text;
    // The joined queue starts with the first entry, so its leading number is the expected wake
    // position.
    EXPECT_EQ(bubble->_control_flow_wake_event,
              queue.empty() ? DialoguerLogic::kNoWakeEvent : std::stoi(queue))
        << c.text;
    // The director's own stripper removes the same flow-control tags (it leaves "\\n" as it is).
    if (std::string_view(c.text).find("\\n") == std::string_view::npos) {
      // The director's version is static and only returns the text, so there is no queue to
      // compare.
      EXPECT_EQ(DirectorLogic::_StripOutSpecialTags(c.text), c.shown) << c.text;
    }
  }
}

// 8,000 bytes of unclosed "<a": nothing is a tag, and the strippers finish at once.
TEST_F(DialoguerTest, UnclosedTagsOfAnyLengthAreKeptAsText) {
  std::string text;
  while (text.size() < 8000) text += "<a";
  EXPECT_EQ(bubble->_StripOutSpecialTags(text), text);
  EXPECT_TRUE(bubble->_flow_control_queue.empty());
  std::string stars;
  while (stars.size() < 8000) stars += "<*";
  // The trailing "<sprite" adds the third kind of opening, again without its closing bracket.
  EXPECT_EQ(bubble->_StripOutSpecialTags(stars + "<sprite"), stars + "<sprite");
  EXPECT_EQ(DirectorLogic::_StripOutSpecialTags(stars), stars);
}

TEST_F(DialoguerTest, PausesAndRatesTimeTheReveal) {
  Say("abc");
  const float plain = TimeOfFirstCharacter();
  Say("<*stop=0.5>abc");
  const float paused = TimeOfFirstCharacter();
  // Both measurements include the same entrance and first-character delay, so the difference is
  // the tag's half second, give or take three frames.
  EXPECT_NEAR(paused - plain, 0.5f, 0.05f);

  // Ten characters a second after the tag, the default 30 before it.
  Say("a<*rate=10>bcdefghijklmnopqrstuvwxyz");
  TimeOfFirstCharacter();
  Frames(60);
  // Sixty frames are one second: the first character plus ten more at ten a second makes 11.
  EXPECT_NEAR(bubble->_curr_visible_chars, 11, 1);
  EXPECT_NEAR(bubble->_char_reveal_interval, 0.1f, 1e-6f);
  // Hurrying also drops the tag's rate, so the interval returns to the default.
  bubble->HurryUp();
  EXPECT_NEAR(bubble->_char_reveal_interval, DialoguerLogic::kDefaultRevealInterval, 1e-6f);
}

TEST_F(DialoguerTest, AFinalScriptTagRunsWithTheLastCharacterAndNeverAfterAHurry) {
  Say("hi<*GIS=TEST_note,end>");
  // The tag sits at position 2, after "hi", so nothing may run while fewer than two characters
  // show.
  while (bubble->_curr_visible_chars < 2) {
    EXPECT_TRUE(g_scripts_run.empty());
    Frames(1);
  }
  EXPECT_EQ(g_scripts_run, std::vector<std::string>{"TEST_note,end"});
  FramesUntilAwaiting();
  // Carrying on to the waiting stage must not run the script a second time.
  EXPECT_EQ(g_scripts_run.size(), 1u);

  g_scripts_run.clear();
  Say("hello there<*pause=1>and more<*GIS=TEST_note,end>");
  Frames(20);
  // After 20 frames the text is still being revealed. Hurrying shows it all and empties the queue,
  // so the script tag is dropped and not run early.
  bubble->HurryUp();
  EXPECT_EQ(bubble->_curr_visible_chars, bubble->text_renderer->characterCount());
  EXPECT_TRUE(bubble->_flow_control_queue.empty());
  // Two seconds, longer than the one-second pause in the text, so a tag that had survived would
  // have fired by now.
  Frames(120);
  EXPECT_TRUE(g_scripts_run.empty());
  EXPECT_EQ(bubble->current_stage, DialoguerLogic::STAGE::AWAITING_GO);
}

TEST_F(DialoguerTest, AShakeWithOnlyANumberShakesByFourPixels) {
  Say("<*shake=1>abcdef", nullptr, 0.5f, 0.5f);
  float largest = 0;
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    const eng::Vec3 d = bubble->transform().position() - bubble->_ideal_bubble_position;
    // The offset is measured from the place the bubble would hold at rest, and per axis, because a
    // diagonal offset would be longer than the amplitude.
    largest = std::max({largest, std::fabs(d.x), std::fabs(d.y)});
  }
  EXPECT_FLOAT_EQ(bubble->_helper_float, 4.f);
  EXPECT_NEAR(largest, 4.f, 0.05f);
}

TEST_F(DialoguerTest, TheBoxAndBubbleSizesFollowTheLinesAndTheLanguage) {
  // Font size chosen so that the one-line text is 300 wide.
  const std::string line = "A short line of words";
  eng::RichText* text = bubble->text_renderer;
  text->SetFontSize(30);
  text->SetText(line);
  const float w30 = text->preferredWidth();
  // Width grows in proportion to font size, so measuring once at 30 is enough: if the line were
  // 250 wide, size 36 would make it 300.
  text->SetFontSize(30 * 300 / w30);
  Say(line);
  ASSERT_EQ(text->lineCount(), 1);
  EXPECT_NEAR(text->preferredWidth(), 300, 0.5f);
  // A single short line gets its own width plus 80, so 300 gives 380, and it is centred.
  EXPECT_NEAR(bubble->_goal_width, 380, 0.5f);
  EXPECT_EQ(text->alignment(), eng::TextAnchor::Center);
  Frames(30);  // the entrance grows the bubble to its goal
  EXPECT_NEAR(bubble->text_bubble->size().x, 380, 0.5f);
  EXPECT_NEAR(bubble->text_bubble->size().y, text->preferredHeight() + 60, 0.5f);

  Say("one\\ntwo\\nthree\\nfour");
  EXPECT_EQ(text->lineCount(), 4);
  // With four lines the text box is 800 wide whatever the words, the bubble again adds 80, and the
  // text is aligned left.
  EXPECT_FLOAT_EQ(bubble->text_transform->size().x, 800);
  EXPECT_FLOAT_EQ(bubble->_goal_width, 880);
  EXPECT_EQ(text->alignment(), eng::TextAnchor::Left);
  Say("one\\ntwo");
  EXPECT_FLOAT_EQ(bubble->_goal_width, 580);

  // From here the other sizing rules apply: a 700-wide line gives a bubble of 705, while a short
  // one gets its width plus 80 and a text box of its width plus 10.
  DB::LANG_use_asia_binding_boxes = true;
  text->SetFontSize(30);
  const std::string wide = "这是一个很长的句子用来测试气泡";
  text->SetText(wide);
  const float wide30 = text->preferredWidth();
  text->SetFontSize(30 * 700 / wide30);
  Say(wide);
  EXPECT_NEAR(text->preferredWidth(), 700, 0.5f);
  EXPECT_FLOAT_EQ(bubble->_goal_width, 705);
  text->SetFontSize(30);
  Say("你好");
  const float narrow = text->preferredWidth();
  EXPECT_NEAR(bubble->_goal_width, narrow + 80, 0.01f);
  EXPECT_NEAR(bubble->text_transform->size().x, narrow + 10, 0.01f);
}

TEST_F(DialoguerTest, ABubbleStandsAboveItsSpeakerByTheScreenClass) {
  eng::Object* speaker = E().CreateObject("Speaker");
  speaker->transform().SetPosition({800, 200, 0});  // no world camera: world units are pixels
  const struct {
    int width, height;
    float raise;
  } screens[] = {{1920, 1080, 450}, {1280, 720, 300}, {2560, 1440, 600}};
  // The raise comes to 5/12 of the screen height in these three cases, for example 1080 * 5 / 12 =
  // 450.
  for (const auto& s : screens) {
    E().screen().SetSize(s.width, s.height);
    Frames(1);  // the canvas takes the new size
    Say("hello", &speaker->transform());
    EXPECT_FLOAT_EQ(bubble->transform().position().x, 800) << s.height;
    EXPECT_FLOAT_EQ(bubble->transform().position().y, 200 + s.raise) << s.height;
    EXPECT_TRUE(bubble->_text_tail_is_used);
  }

  // Near the top of the screen the bubble is held inside it.
  E().screen().SetSize(1920, 1080);
  Frames(1);
  speaker->transform().SetPosition({800, 1000, 0});
  Say("hello", &speaker->transform());
  Frames(60);
  // Unheld, the bubble would stand at 1000 + 450 = 1450, above the screen. The limit depends on
  // the bubble's height, so it is read after 60 frames, when the entrance has finished.
  EXPECT_NEAR(bubble->transform().position().y, 1080 - 0.725f * bubble->text_bubble->size().y, 1.f);

  Say("nobody speaks");
  // With no speaker the bubble is centred at 1920 / 2 = 960, stands at 85% of the height (1080 *
  // 0.85 = 918) and has no tail.
  EXPECT_FLOAT_EQ(bubble->transform().position().x, 960);
  EXPECT_FLOAT_EQ(bubble->transform().position().y, 918);
  EXPECT_FALSE(bubble->_text_tail_is_used);
}

TEST_F(DialoguerTest, TheTailPointsAtTheSpeaker) {
  eng::Object* speaker = E().CreateObject("Speaker");
  speaker->transform().SetPosition({800, 200, 0});
  Say("hello", &speaker->transform());
  Frames(30);
  // Straight below the bubble: -90 degrees, plus 180.
  EXPECT_NEAR(bubble->text_tail->transform().localEulerAngles().z, 90, 0.01f);
  // The tail's length is the distance to the speaker, 450 here, divided by 2.2, about 204.5.
  EXPECT_NEAR(bubble->text_tail->size().x, 450 / 2.2f, 0.5f);
  EXPECT_FLOAT_EQ(bubble->_text_tail_img->fillAmount(), 1);
}

TEST_F(DialoguerTest, ExitShrinksIntoTheSpeakerAndSkipClosesAtOnce) {
  eng::Object* speaker = E().CreateObject("Speaker");
  speaker->transform().SetPosition({800, 200, 0});
  Say("hello", &speaker->transform(), -1, -1, "normal");
  Frames(30);
  EXPECT_TRUE(bubble->IsShowDialog());
  bubble->Exit();
  Frames(30);
  EXPECT_EQ(bubble->current_stage, DialoguerLogic::STAGE::NONE);
  EXPECT_FALSE(bubble->_is_visible);
  // Exit plays over several frames and leaves the bubble at the speaker's height, no longer 450
  // above it.
  EXPECT_NEAR(bubble->transform().position().y, 200, 0.5f);
  EXPECT_FALSE(bubble->IsShowDialog());

  Say("hello again", &speaker->transform());
  Frames(5);
  // No frame runs between Skip and the checks, so hiding, the stage, the zero scale and the 500
  // width must all be set inside the call.
  bubble->Skip();
  EXPECT_FALSE(bubble->_is_visible);
  EXPECT_EQ(bubble->current_stage, DialoguerLogic::STAGE::NONE);
  EXPECT_FLOAT_EQ(bubble->transform().localScale().x, 0);
  EXPECT_FLOAT_EQ(bubble->text_bubble->size().x, 500);
}

TEST_F(DialoguerTest, AnUnknownProfileFails) {
  // The message is compared letter for letter, spelling included, so rewording it in the code
  // means changing it here.
  EXPECT_EQ(qmtest::MessageOf([&] { bubble->SetAppearance("grumpy"); }),
            "Script Actions requested a non-existant 'profile' for DIALOGUER: grumpy");
}

TEST_F(DialoguerTest, VoiceSlotsByClass) {
  // A slot is the voice's base plus the character code modulo the size of its range. "a" is 97, so
  // the default voice gives 60 + 7 = 67 and "robot" 70 + 1 = 71. "MAN" and "man" share base 58, so
  // case is ignored; "tabol" gets the default range, and "silence" gives -1. Codes beyond ASCII
  // work alike: 0x597D is 22909, which leaves 5, so the slot is 63.
  const struct {
    const char* voice;
    char32_t c;
    int slot;
  } cases[] = {{"", U'a', 60 + 97 % 10},       {"woman", U'a', 50 + 97 % 8}, {"vizu", U'b', 50 + 98 % 8},
               {"MAN", U'a', 58 + 97 % 8},     {"robot", U'a', 70 + 97 % 4}, {"tabol", U'a', 60 + 97 % 10},
               {"silence", U'a', -1},          {"static", U'a', 89},         {"goblin", U'a', 50},
               {"man", U'好', 58 + 0x597D % 8}};
  for (const auto& c : cases) EXPECT_EQ(DialoguerLogic::VocalSlot(c.voice, c.c), c.slot) << c.voice;
}

}  // namespace
