// Rich text: tag parsing, character and word counts, reveal, layout with the headless metrics,
// preferred sizes, links under screen points and characters the font cannot draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using eng::RichText;
using eng::TextAnchor;
using eng::Vec2;

class RichTextTest : public uitest::UiTest {
 protected:
  // A label centred on the canvas (so local (0, 0) is screen (960, 540)).
  RichText* Label(const std::string& text, Vec2 size = {300, 100}, float font_size = 20) {
    RichText* t = Add<RichText>("Label", Root(), {0, 0}, size);
    t->SetFontSize(font_size);
    t->SetText(text);
    return t;
  }
  // Visible, revealed glyphs as the drawer gets them.
  std::u32string DrawnCharacters(RichText* t) {
    std::u32string out;
    for (const auto& item : Ui().DrawList())
      if (item.graphic == t)
        for (const auto& g : item.glyphs) out.push_back(g.character);
    return out;
  }
};

TEST_F(RichTextTest, RevealCountsSpritesOnceAndTagsNever) {
  RichText* t = Label("Hi <sprite=3> <color=#ff0000>red</color> <link=\"door\">open</link>!");
  const eng::TextInfo& ti = t->textInfo();
  // H i _ [sprite] _ r e d _ o p e n !
  ASSERT_EQ(ti.characterCount, 14);
  EXPECT_EQ(ti.spriteCount, 1);
  EXPECT_TRUE(ti.characterInfo[3].isSprite);
  EXPECT_EQ(ti.characterInfo[3].spriteIndex, 3);
  EXPECT_EQ(ti.characterInfo[5].character, U'r');
  EXPECT_FLOAT_EQ(ti.characterInfo[5].color.r, 1.f);
  EXPECT_FLOAT_EQ(ti.characterInfo[5].color.g, 0.f);
  EXPECT_FLOAT_EQ(ti.characterInfo[8].color.g, 1.f) << "</color> restores the text colour";
  ASSERT_EQ(ti.linkCount, 1);
  EXPECT_EQ(ti.linkInfo[0].GetLinkID(), "door");
  EXPECT_EQ(ti.linkInfo[0].linkTextfirstCharacterIndex, 9);
  EXPECT_EQ(ti.linkInfo[0].linkTextLength, 4);

  // Per-character reveal: the first five characters are H, i, a blank, the sprite and a blank.
  t->SetMaxVisibleCharacters(5);
  std::u32string drawn = DrawnCharacters(t);
  EXPECT_EQ(drawn, (std::u32string{U'H', U'i', eng::kSpriteCharacter}));
  t->SetMaxVisibleCharacters(0);
  EXPECT_TRUE(DrawnCharacters(t).empty());
  t->SetMaxVisibleCharacters(t->characterCount());
  EXPECT_EQ(DrawnCharacters(t).size(), 11u) << "every non-blank character, the sprite included";
}

TEST_F(RichTextTest, WordCountIgnoresTagsBetweenAndInsideWords) {
  RichText* t = Label("<b>one</b> <size=+4>two</size><#00ff00> three</color>\nfo<i>ur</i> <sprite=1> five.");
  EXPECT_EQ(t->wordCount(), 5);
  const auto& words = t->textInfo().wordInfo;
  EXPECT_EQ(words[3].characterCount, 4) << "a style tag inside a word does not split it";
  EXPECT_EQ(words[4].characterCount, 5) << "punctuation stays with its word";
  EXPECT_TRUE(t->textInfo().characterInfo[4].bold == false && t->textInfo().characterInfo[0].bold);

  // Per-word reveal: two words show "one two" and nothing after the second word.
  t->SetMaxVisibleWords(2);
  EXPECT_EQ(DrawnCharacters(t), U"onetwo");
  t->SetMaxVisibleWords(0);
  EXPECT_TRUE(DrawnCharacters(t).empty());
  t->SetMaxVisibleWords(99999);
  t->SetMaxVisibleCharacters(99999);
  EXPECT_EQ(DrawnCharacters(t).size(), 21u);
}

TEST_F(RichTextTest, PreferredSizeOfAWrappedThreeLineText) {
  // Font size 20: a Latin character is 10 wide, a line 24 high. Fifteen four-letter words: six of
  // them (6 x 40 + 5 blanks = 290) fit in 300, so the lines hold 6, 6 and 3 words.
  std::string text = "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm nnnn oooo";
  RichText* t = Label(text, {300, 200});
  t->SetAlignment(TextAnchor::Center);
  EXPECT_EQ(t->lineCount(), 3);
  EXPECT_FLOAT_EQ(t->preferredHeight(), 72.f);
  EXPECT_FLOAT_EQ(t->preferredWidth(), 740.f) << "the preferred width is the unwrapped width";
  Vec2 pv = t->GetPreferredValues(300, 200);
  EXPECT_FLOAT_EQ(pv.x, 290.f);
  EXPECT_FLOAT_EQ(pv.y, 72.f);
  Vec2 other = t->GetPreferredValues("aaaa bbbb", 300, 0);
  EXPECT_FLOAT_EQ(other.x, 90.f);
  EXPECT_FLOAT_EQ(other.y, 24.f);

  const eng::TextInfo& ti = t->textInfo();
  ASSERT_EQ(ti.lineInfo.size(), 3u);
  EXPECT_FLOAT_EQ(ti.lineInfo[0].width, 290.f);
  EXPECT_FLOAT_EQ(ti.lineInfo[2].width, 140.f);
  // Centred both ways in the 300 x 200 rect (local -150..150, -100..100).
  EXPECT_FLOAT_EQ(ti.lineInfo[0].ascender, 36.f);
  EXPECT_FLOAT_EQ(ti.lineInfo[2].descender, -36.f);
  const eng::CharacterInfo& m = ti.characterInfo[static_cast<size_t>(ti.lineInfo[2].firstCharacterIndex)];
  EXPECT_EQ(m.character, U'm');
  EXPECT_FLOAT_EQ(m.origin, -70.f);
  EXPECT_FLOAT_EQ(m.baseLine, -36.f + 4.f);

  // Wider box, fewer lines; the layout follows the rect without being asked.
  t->rectTransform().SetSizeDelta({800, 200});
  EXPECT_EQ(t->lineCount(), 1);
  EXPECT_FLOAT_EQ(t->preferredHeight(), 24.f);
  t->SetWordWrapping(false);
  t->rectTransform().SetSizeDelta({100, 200});
  EXPECT_EQ(t->lineCount(), 1);
}

TEST_F(RichTextTest, LinesBreakAtBrNewlinesSizesAndWideCharacters) {
  struct Case {
    const char* text;
    float width;
    int characters, lines;
    float height;
  };
  const Case cases[] = {
      {"a<br>b\nc", 300, 5, 3, 72},
      {"ab\n", 300, 3, 2, 48},                   // a final break starts an empty line
      {"<size=+4>A</size>b", 300, 2, 1, 28.8f},  // the line is as high as its largest character
      {"<size=10>x</size>", 300, 1, 1, 12},
      {"\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE7\xAC\xA6", 45, 4, 2, 48},  // 4 CJK characters, 20 wide each
      {"abcdefghij", 45, 10, 3, 72},  // a word longer than the box breaks at characters
      {"", 300, 0, 0, 0},
  };
  for (const Case& c : cases) {
    RichText* t = Label(c.text, {c.width, 200});
    EXPECT_EQ(t->characterCount(), c.characters) << c.text;
    EXPECT_EQ(t->lineCount(), c.lines) << c.text;
    EXPECT_NEAR(t->preferredHeight(), c.height, 1e-4f) << c.text;
  }
  RichText* spaced = Label("a\nb\nc");
  spaced->SetLineSpacing(50);  // half an em of size 20 between lines
  EXPECT_FLOAT_EQ(spaced->preferredHeight(), 72.f + 2 * 10.f);
}

TEST_F(RichTextTest, Utf8CountsCodePointsAndBadTagsStayText) {
  RichText* t = Label("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82");  // six Cyrillic letters
  EXPECT_EQ(t->characterCount(), 6);
  EXPECT_FLOAT_EQ(t->preferredWidth(), 60.f);

  // A colour of five digits, an unknown tag and a tag never closed are shown as written.
  t->SetText("<color=#F0000>x");
  EXPECT_EQ(t->characterCount(), 15);
  t->SetText("<*stop=0.15>a");
  EXPECT_EQ(t->characterCount(), 13);
  t->SetText("a < b");
  EXPECT_EQ(t->characterCount(), 5);
  t->SetText("<sprite=x>");
  EXPECT_EQ(t->characterCount(), 10);
  EXPECT_EQ(eng::StripRichTextTags("<b>A</b><sprite=2><#123456>B</color>"),
            "A\xEF\xBF\xBC"
            "B");

  // Without rich text every character counts.
  t->SetRichText(false);
  t->SetText("<b>x</b>");
  EXPECT_EQ(t->characterCount(), 8);
}

TEST_F(RichTextTest, LinkUnderAScreenPoint) {
  // "go " is 30 wide: the link "north" runs from local x -120 to -70 on the first line
  // (local y 26..50); local (0, 0) is screen (960, 540).
  RichText* t = Label("go <link=\"north\">north</link> now<br><link=\"2\">south</link>");
  EXPECT_EQ(t->FindIntersectingLink({960 - 100, 540 + 40}), 0);
  EXPECT_EQ(t->textInfo().linkInfo[0].GetLinkID(), "north");
  EXPECT_EQ(t->FindIntersectingLink({960 - 140, 540 + 40}), -1) << "on \"go\"";
  EXPECT_EQ(t->FindIntersectingLink({960 - 60, 540 + 40}), -1) << "just after the link";
  EXPECT_EQ(t->FindIntersectingLink({960 - 140, 540 + 20}), 1) << "the second line's link";
  EXPECT_EQ(t->textInfo().linkInfo[1].GetLinkID(), "2");
  EXPECT_EQ(t->FindIntersectingLink({960 - 140, 540 - 20}), -1) << "below the text";

  // The canvas scale carries into the lookup: at scale 2 the same point is twice as far out.
  canvas_->SetScaleFactor(2);
  EXPECT_EQ(t->FindIntersectingLink({960 - 200, 540 + 80}), 0);
  EXPECT_EQ(t->FindIntersectingLink({960 - 100, 540 + 40}), -1);
}

TEST_F(RichTextTest, CharactersNoFontDrawsAreReported) {
  auto& fonts = E().Service<eng::Fonts>();
  RichText* t_ = Label("Hi \xE4\xB8\xAD \xED\x95\x9C");  // Latin, a Chinese and a Korean character
  t_->SetFont(fonts.ForLanguage("ENGLISH").primary);
  const auto& missing = t_->missingCharacters();
  ASSERT_EQ(missing.size(), 1u) << "the Chinese character comes from the fallback font";
  EXPECT_EQ(missing[0], U'\xD55C');
  const auto& ci = t_->textInfo().characterInfo;
  EXPECT_EQ(ci[3].font->name(), "Text/Unifont_SimplilifedChinese SDF");
  EXPECT_TRUE(ci[5].missing);
  bool logged = false;
  for (const auto& e : eng::Log::Recent()) logged = logged || e.message.find("U+D55C") != std::string::npos;
  EXPECT_TRUE(logged);
  size_t warnings = eng::Log::CountOf(eng::LogKind::Warning);
  t_->ForceMeshUpdate();
  EXPECT_EQ(eng::Log::CountOf(eng::LogKind::Warning), warnings) << "reported once per font and character";

  t_->SetFont(fonts.ForLanguage("KOREAN").primary);
  EXPECT_TRUE(t_->missingCharacters().empty());
}

TEST_F(RichTextTest, ColourAlphaAndGlyphPlacementReachTheDrawer) {
  RichText* t = Label("<#00ff0080>a</color>b");
  t->SetColor(eng::Color(1, 1, 1, 0.5f));
  auto* group = Root()->AddComponent<eng::CanvasGroup>();
  group->SetAlpha(0.5f);
  auto items = Ui().DrawList();
  ASSERT_EQ(items.size(), 1u);
  ASSERT_EQ(items[0].glyphs.size(), 2u);
  const eng::UIGlyph& a = items[0].glyphs[0];
  EXPECT_FLOAT_EQ(a.color.g, 1.f);
  EXPECT_NEAR(a.color.a, 0.5f * 0.5f, 1e-6f) << "the tag's alpha is capped by the text's, then the group's";
  EXPECT_NEAR(items[0].glyphs[1].color.a, 0.25f, 1e-6f);
  // Top-left aligned in a 300 x 100 rect centred on the screen: "a" spans x 810..820.
  EXPECT_FLOAT_EQ(a.screenCorners[0].x, 810.f);
  EXPECT_FLOAT_EQ(a.screenCorners[2].x, 820.f);
  EXPECT_FLOAT_EQ(a.screenCorners[2].y, 590.f);
  EXPECT_FLOAT_EQ(a.screenCorners[0].y, 566.f);
}

}  // namespace

namespace {

// A label placed in the world (no canvas) measures a point as 0.1 world units and is seen through
// the main camera.
TEST_F(RichTextTest, WorldLabelsMeasureInWorldUnits) {
  eng::Object* cam_obj = E().CreateObject("Camera");
  cam_obj->transform().SetPosition({0, 0, -10});
  cam_obj->AddComponent<eng::Camera2D>()->SetOrthographicSize(5);  // 10 units high, 17.78 wide
  eng::Object* o = E().CreateObject("Banner");
  auto* t = o->AddComponent<RichText>();
  t->rectTransform().SetSizeDelta({4, 2});
  t->SetFontSize(10);
  t->SetText("<link=\"x\">ab</link>cd");
  EXPECT_FLOAT_EQ(t->unitsPerPoint(), 0.1f);
  EXPECT_FLOAT_EQ(t->preferredWidth(), 2.f);
  EXPECT_FLOAT_EQ(t->preferredHeight(), 1.2f);
  auto screen = [](float x, float y) {
    return Vec2{(x / (10.f * 1920 / 1080) + 0.5f) * 1920, (y / 10.f + 0.5f) * 1080};
  };
  EXPECT_EQ(t->FindIntersectingLink(screen(-1.25f, 0.5f)), 0);
  EXPECT_EQ(t->FindIntersectingLink(screen(-0.75f, 0.5f)), -1);
  EXPECT_TRUE(Ui().DrawList().empty()) << "world labels are not on a canvas";
  auto world = Ui().WorldDrawList();
  ASSERT_EQ(world.size(), 1u);
  EXPECT_EQ(world[0].glyphs.size(), 4u);
  EXPECT_NEAR(world[0].glyphs[0].worldCorners[2].x, -1.5f, 1e-5f);

  // Moved under the canvas it measures in canvas units again.
  o->transform().SetParent(&Root()->transform(), false);
  EXPECT_FLOAT_EQ(t->preferredWidth(), 20.f);
}

}  // namespace
