// The end credits: the sheet, automatic play, building, sliding and ending the slides.
#include "ui/end_credits_logic.h"

#include <stdexcept>

#include "core/db.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/settings_text.h"
#include "core/save_file.h"
#include "core/sprite_lib.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/core/tween.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/rich_text.h"
#include "level/animated_tile_logic.h"
#include "port/virtual_controller.h"
#include "script/director_logic.h"
#include "script/gis_interpreter.h"

namespace {

// Must stay longer than kSlideOutTime and kFadeOutTime: the next slide resets the same text
// objects, and an outgoing tween still running would fight with it. At 0.76 against 0.75 there is
// 0.01 s to spare.
constexpr float kBetweenSlides = 0.76f;
constexpr float kSlideInTime = 1.f;
constexpr float kFadeInTime = 0.5f;
constexpr float kSlideOutTime = 0.75f;
constexpr float kFadeOutTime = 0.65f;
constexpr int kSilhouettePicture = 52;

bool StartsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

// A missing column reads as empty, so callers cannot tell it from a blank cell.
std::string Cell(const CSVRow& row, const char* column) {
  auto it = row.find(column);
  return it == row.end() ? std::string() : it->second;
}

// Searching resumes after the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty, or the search would keep matching.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::vector<std::string> SplitComma(const std::string& text) { return qm::SplitText(text, ','); }

// Only the start of the left cell is tested, so a credit line beginning with "TITLE" would also
// end a column slide.
bool IsTitleRow(const CSVRow& row) { return StartsWith(Cell(row, "left"), "TITLE"); }

std::string SlideType(const CSVRow& row) { return SplitComma(Cell(row, "mid"))[0]; }

VirtualController* Controller() {
  return QM2::director && QM2::director->control ? QM2::director->control->vc : nullptr;
}

void SetAlpha(eng::RichText* t, float a) {
  if (t) t->SetAlpha(a);
}

}  // namespace

// Run together when the fourth picture's caption shows 100 percent. The leading DELAY values
// stagger the bursts: 4.25, 4.75 and 5.15 for the last three, and 1.5 plus 3.5 for the first.
const std::array<const char*, 4> EndCreditsLogic::kCompletionSparks{
    "DELAY,1.5|uncommon_sfx,art_unlocked|DELAY,3.5|c_part,SPARK_RAYS,pos$tmx(138/3),intensity$2,color$ffff00|"
    "c_part,Q1_CLOUD,pos$tmx(138/3),intensity$1,deviation$vec3(1/1/"
    "1),color$ffffff|uncommon_sfx,fire_fish_burst,"
    "pitch$1.2",
    "DELAY,4.25|c_part,SPARK_RAYS,pos$tmx(155/5),intensity$2,color$ffff00|c_part,Q1_CLOUD,pos$tmx(155/5),"
    "intensity$1,deviation$vec3(1/1/1),color$ffffff|uncommon_sfx,fire_fish_burst,pitch$1.1",
    "DELAY,4.75|c_part,SPARK_RAYS,pos$tmx(135/11),intensity$2,color$ffff00|c_part,Q1_CLOUD,pos$tmx(135/11),"
    "intensity$1,deviation$vec3(1/1/1),color$ffffff|uncommon_sfx,fire_fish_burst,pitch$1.3",
    "DELAY,5.15|c_part,SPARK_RAYS,pos$tmx(153/13),intensity$2,color$ffff00|c_part,Q1_CLOUD,pos$tmx(153/11),"
    "intensity$1,deviation$vec3(1/1/1),color$ffffff|uncommon_sfx,fire_fish_burst,pitch$1.2",
};

// ---- set-up and messages ----

void EndCreditsLogic::Initialize() {
  data = CSVReader::Read(kSheet);
  // _ColumnSlide moves on only when it finds a later title row, so a closing END_FILE row
  // guarantees it one. The empty test comes first because back() needs at least one row.
  if (data.empty() || !IsTitleRow(data.back()) || SlideType(data.back()) != "END_FILE")
    throw std::runtime_error(std::string("The end-credits sheet \"") + kSheet +
                             "\" does not end with an END_FILE title row, so the credits would never end. "
                             "Culprit: " +
                             (data.empty() ? std::string("(no rows)") : Cell(data.back(), "left")));
  _data_curr_index = 0;
  _keep_title = false;
  _previous_title = "\x01(no title)";
  if (QM2::gui_camera) transform().SetParent(&QM2::gui_camera->transform(), false);
  transform().SetLocalPosition({0.f, 0.f, 5.f});
  const std::array<eng::RichText*, 4> texts = _Texts();
  std::array<eng::SpriteRenderer**, 4> sprites{&_sprite1, &_sprite2, &_sprite3, &_sprite4};
  // Each picture is a child of its caption's text object, so moving a caption carries its picture
  // along. That is why _PictureSlide tweens only the captions. Inactive children are searched too.
  for (size_t i = 0; i < 4; ++i)
    if (texts[i]) *sprites[i] = texts[i]->object()->GetComponentInChildren<eng::SpriteRenderer>(true);
  // Taken only while it is still zero, so a second set-up does not adopt a place that a picture's
  // pic_offset has shifted.
  if (_DEFAULT_SPRITE_LOC_POS == eng::Vec3{} && _sprite1)
    _DEFAULT_SPRITE_LOC_POS = _sprite1->transform().localPosition();
  _ResetTextPositions(SLIDE_TYPE::TRIPLE_COLUMN);
  // Update stays off until the "auto_play" message. The timer at 0 and the transitioning flag then
  // make the first Update build the first slide at once.
  SetEnabled(false);
  _wait_time = 0.f;
  _transitioning_slides = true;
}

void EndCreditsLogic::InformEvent(int) {
  if (QM2::sound_g) QM2::sound_g->PlayCommonSfx(150, transform().position(), 1.f, 0.f, 1.f, 0.f);
}

// "auto_play" hands the pacing to Update, while "start" and "out" each run a single step for a
// caller that does its own timing. Other messages are ignored.
void EndCreditsLogic::InformStringEvent(const std::string& message) {
  if (message == "auto_play")
    SetEnabled(true);
  else if (message == "start")
    _ConstructNextCreditsPage();
  else if (message == "out")
    _AnimateTextOut();
}

// Alternates between two phases on one timer: a slide stands for _NEXT_SLIDE_TIME, then leaves
// during kBetweenSlides. A skip request is looked at before either phase, and its flag is cleared
// so that it acts once.
void EndCreditsLogic::Update() {
  _wait_time -= eng::time().deltaTime;
  VirtualController* vc = Controller();
  if (vc && vc->visualChanger.shuldEndCredit) {
    vc->visualChanger.shuldEndCredit = false;
    _EndFile();
    return;
  }
  if (!_update_controller_layout) {
    _update_controller_layout = true;
    if (vc) vc->SetControllerLayout(ControllerLayout::CreditSkip);
  }
  if (_transitioning_slides) {
    if (_wait_time > 0.f) return;
    _transitioning_slides = false;
    _ConstructNextCreditsPage();
    // Has to follow the call above, which works out _NEXT_SLIDE_TIME for the slide it builds.
    _wait_time = _NEXT_SLIDE_TIME;
  } else if (_wait_time <= 0.f) {
    _AnimateTextOut();
    _transitioning_slides = true;
    _wait_time = kBetweenSlides;
  }
}

// ---- building a slide ----

std::string EndCreditsLogic::TitleOf(const std::string& left) {
  const size_t first = left.find(':');
  if (first == std::string::npos)
    throw std::runtime_error("An end-credits title row has no \":\" before its title. Culprit: " + left);
  const size_t second = left.find(':', first + 1);
  return left.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

// 100 and above is a green 100 and 0 a red 00; values between keep the text's own colour and are
// padded to two digits, so 7 becomes "07".
std::string EndCreditsLogic::CompletionText(int percent) {
  if (percent >= 100) return "<#00ff00>100</color>";
  if (percent == 0) return "<#ff0000>00</color>";
  char out[16];
  std::snprintf(out, sizeof out, "%02d", percent);
  return out;
}

// Builds the slide whose title row _data_curr_index points at. The column and picture builders
// leave the index on the row where the next slide starts, so each call advances the credits by one
// slide.
void EndCreditsLogic::_ConstructNextCreditsPage() {
  if (_data_curr_index < 0 || _data_curr_index >= static_cast<int>(data.size()))
    throw std::runtime_error("The end credits ran past the last row of their sheet. Culprit: row " +
                             std::to_string(_data_curr_index));
  const CSVRow& row = data[static_cast<size_t>(_data_curr_index)];
  const std::string title = TitleOf(Cell(row, "left"));
  if (text_title) text_title->SetText("<#ffff00>" + ReplaceAll(title, "***", "\n") + "</color>");
  _previous_title = title;
  const std::string type = SlideType(row);
  const std::string extra = Cell(row, "right");
  // On a title row the right cell holds extra seconds: "2" makes the slide stand 5.5 s, an empty
  // cell 3.5 s. The time runs from building, so it includes the slide-in.
  _NEXT_SLIDE_TIME = 3.5f + (extra.empty() ? 0.f : eng::ParseFloat(extra));
  if (type == "triple_column")
    _ColumnSlide(SLIDE_TYPE::TRIPLE_COLUMN);
  else if (type == "left_right_splice")
    _ColumnSlide(SLIDE_TYPE::LEFT_RIGHT_SPLICE);
  else if (type == "middle_mash")
    _ColumnSlide(SLIDE_TYPE::MIDDLE_MASH);
  else if (type == "pictures" || type == "pictures_asia")
    _PictureSlide();
  else if (type == "END_FILE")
    _EndFile();
  else
    throw std::runtime_error("Unrecognized SLIDE type : " + type);
}

void EndCreditsLogic::_ColumnSlide(SLIDE_TYPE type) {
  _ResetTextPositions(type);
  const bool triple = type == SLIDE_TYPE::TRIPLE_COLUMN;
  std::string left, mid, right;
  const size_t n = data.size();
  // Collects rows up to the next title row and leaves the index there for the following call.
  for (size_t r = static_cast<size_t>(_data_curr_index) + 1; r < n; ++r) {
    const CSVRow& row = data[r];
    if (IsTitleRow(row)) {
      _data_curr_index = static_cast<int>(r);
      break;
    }
    // Each row adds a line break to every column in use, even for an empty cell, which keeps the
    // columns level with each other.
    left += Cell(row, "left") + "\n";
    if (triple) mid += Cell(row, "mid") + "\n";
    right += Cell(row, "right") + "\n";
  }
  using eng::TextAnchor;
  // In MIDDLE_MASH the left text is right-aligned and the right text left-aligned, so the two
  // columns face each other across the centre. The triple layout aligns its side columns to the
  // outer edges instead.
  const TextAnchor a1 = triple                            ? TextAnchor::TopLeft
                        : type == SLIDE_TYPE::MIDDLE_MASH ? TextAnchor::TopRight
                                                          : TextAnchor::Top;
  const TextAnchor a3 = triple                            ? TextAnchor::TopRight
                        : type == SLIDE_TYPE::MIDDLE_MASH ? TextAnchor::TopLeft
                                                          : TextAnchor::Top;
  if (text1) text1->SetAlignment(a1), text1->SetText(left);
  // Cleared for the two-column layouts, since the text object would otherwise still hold an
  // earlier slide's words.
  if (text2) text2->SetAlignment(TextAnchor::Top), text2->SetText(triple ? mid : "");
  if (text3) text3->SetAlignment(a3), text3->SetText(right);
  if (text4) text4->SetText("");
  _AnimateTextIn(type);
}

// Unlike the column slides, this one has a fixed size: a title at row 10 uses rows 11 to 14 and
// expects the next title at 15. Rows for unused places must still exist, with an empty left cell.
void EndCreditsLogic::_PictureSlide() {
  const size_t title_row = static_cast<size_t>(_data_curr_index);
  if (title_row + 4 >= data.size())
    throw std::runtime_error(
        "A pictures slide of the end credits needs four rows after its title. Culprit: " +
        Cell(data[title_row], "left"));
  _ResetTextPositions(SLIDE_TYPE::PICTURES);
  static const std::array<eng::Vec3, 4> kPlaces{_PICTURE_POS_1, _PICTURE_POS_2, _PICTURE_POS_3,
                                                _PICTURE_POS_4};
  static constexpr std::array<float, 4> kStartOffsetX{-20.f, 20.f, -20.f, 20.f};
  // Added to the slide-in time, so the four pictures land one after another at 1.0, 1.1, 1.2 and
  // 1.3 s, coming alternately from the left and the right.
  static constexpr std::array<float, 4> kExtraTime{0.f, 0.1f, 0.2f, 0.3f};
  const std::array<eng::RichText*, 4> texts = _Texts();
  const std::array<eng::SpriteRenderer*, 4> sprites = _Sprites();
  const SpriteLib* lib = QM2::sprite_lib;
  for (size_t i = 0; i < 4; ++i) {
    const CSVRow& row = data[title_row + 1 + i];
    eng::RichText* caption = texts[i];
    eng::SpriteRenderer* picture = sprites[i];
    const std::string left = Cell(row, "left");
    if (left.empty()) {
      if (picture)
        picture->SetSprite(lib && !lib->all_item_sprites.empty() ? lib->all_item_sprites[0] : nullptr);
      if (caption) caption->SetText("");
      continue;
    }
    std::string text = Cell(row, "mid");
    // Only the fourth caption can show the completion figure. The total is recalculated before it
    // is read; without a save file it counts as 0. _AnimateVizu runs at any percentage, the sparks
    // only from 100.
    if (i == 3 && text.find('{') != std::string::npos) {
      int percent = 0;
      if (QM2::save_file) {
        QM2::save_file->CalculateTotalCompletion();
        percent = QM2::save_file->GetInt(static_cast<int>(SaveFile::SAVE_ENUMS::TOTAL_PERCENT));
      }
      text = ReplaceAll(text, "{0}", CompletionText(percent));
      if (percent >= 100)
        for (const char* sparks : kCompletionSparks)
          GisInterpreter::GIS_ProcessInstructions(sparks, {1.f, 1.f, 1.f});
      _AnimateVizu();
    }
    const int index = eng::ParseInt(left);
    if (index < 0 || index >= static_cast<int>(enemy_sprites.size()))
      throw std::runtime_error("An end-credits picture is not among the credits' pictures. Culprit: " + left);
    if (picture) {
      picture->SetSprite(enemy_sprites[static_cast<size_t>(index)]);
      // This picture stays black until the save's PHALANX_2 flag is set, and also when there is no
      // save file. The white in the other case removes a tint left by an earlier slide.
      const bool silhouette =
          index == kSilhouettePicture && !(QM2::save_file && QM2::save_file->GetBoolByName("PHALANX_2"));
      picture->SetColor(silhouette ? eng::Color::Black() : eng::Color::White());
    }
    eng::Vec3 offset{};
    if (caption) {
      caption->SetAlignment(eng::TextAnchor::Top);
      caption->SetText(ReplaceAll(text, "***", "\n"));
    }
    // The renderers are reused from slide to slide, so scale, place and angle go back to their
    // defaults before the row's arguments, some of which build on the current values.
    if (picture) {
      eng::Transform& pt = picture->transform();
      pt.SetLocalScale({1.f, 1.f, 1.f});
      pt.SetLocalPosition(_DEFAULT_SPRITE_LOC_POS);
      pt.SetLocalEulerAngles({});
    }
    _ApplyPictureArguments(Cell(row, "right"), picture, &offset);
    // Comes after the arguments because a "color" argument sets an opaque colour. Alpha 0 hides
    // the picture until the shared fade raises it.
    if (picture) {
      eng::Color c = picture->color();
      c.a = 0.f;
      picture->SetColor(c);
    }
    if (caption) {
      const eng::Vec3 place = kPlaces[i];
      // The offset is in both the start and the end point, so it shifts the whole path and leaves
      // the 20-unit slide unchanged.
      caption->transform().SetLocalPosition({place.x + kStartOffsetX[i] + offset.x, place.y + offset.y, 0.f});
      eng::engine()
          .tweens()
          .MoveLocal(caption->object(), {place.x + offset.x, place.y + offset.y, 0.f},
                     kSlideInTime + kExtraTime[i])
          .SetEase(eng::Ease::OutQuad);
    }
  }
  _AnimateTextIn(SLIDE_TYPE::PICTURES);
  // Done before the fade-in completes, so its callback already finds the next title row under the
  // index.
  _data_curr_index += 5;
}

// Reads a flat list of names, each followed by its values: "scale,1.5,pic_offset,0,-1,flipped"
// enlarges the picture, lowers it by 1 and mirrors it. Values are consumed even when there is no
// picture, so the reading stays in step. Empty items are dropped first.
void EndCreditsLogic::_ApplyPictureArguments(const std::string& args, eng::SpriteRenderer* picture,
                                             eng::Vec3* caption_offset) {
  std::vector<std::string> items;
  for (std::string& item : SplitComma(args))
    if (!item.empty()) items.push_back(std::move(item));
  size_t at = 0;
  auto number = [&](const std::string& item) {
    if (at >= items.size())
      throw std::runtime_error("The PICTURE slide argument " + item + " lacks its value. Culprit: " + args);
    return eng::ParseFloat(items[at++]);
  };
  eng::Transform* pt = picture ? &picture->transform() : nullptr;
  while (at < items.size()) {
    const std::string item = items[at++];
    if (item == "flipped") {
      if (pt) pt->SetLocalScale({-pt->localScale().x, pt->localScale().y, 1.f});
    } else if (item == "scale") {
      const float f = number(item);
      if (pt) pt->SetLocalScale(pt->localScale() * f);
    } else if (item == "angle") {
      const float degrees = number(item);
      if (pt) pt->SetLocalEulerAngles({0.f, 0.f, degrees});
    } else if (item == "pic_offset") {
      const float x = number(item);
      const float y = number(item);
      // Measured from the default place, so a repeated pic_offset replaces the earlier one,
      // whereas repeated "offset" arguments add up.
      if (pt) pt->SetLocalPosition({_DEFAULT_SPRITE_LOC_POS.x + x, _DEFAULT_SPRITE_LOC_POS.y + y, 0.f});
    } else if (item == "offset") {
      const float x = number(item);
      const float y = number(item);
      *caption_offset = *caption_offset + eng::Vec3{x, y, 0.f};
    } else if (item == "color") {
      if (at >= items.size())
        throw std::runtime_error("The PICTURE slide argument color lacks its value. Culprit: " + args);
      const eng::Color c = GL::C_HexToColor(items[at++], 255);
      if (picture) picture->SetColor(c);
    } else {
      throw std::runtime_error("Unrecognized argument requested of PICTURE type slide : " + item);
    }
  }
}

// Gives up quietly if the director, the named object or its tile component is absent; the music
// change has been made by then. Otherwise the object starts at x 165 and glides to 145 in 3 s.
void EndCreditsLogic::_AnimateVizu() {
  if (QM2::sound_g) QM2::sound_g->AdjustMusicVolume("", 0.f, 0.5f, false, true);
  if (!QM2::director) return;
  auto it = QM2::director->name_transform_map.find("gail_flyer2");
  if (it == QM2::director->name_transform_map.end() || !it->second) return;
  auto* tile = it->second->object()->GetComponent<AnimatedTileLogic>();
  if (!tile) return;
  it->second->SetPosition({165.f, 122.f, 0.f});
  tile->ApplyAdditionalEffects("float,-0.25,0.25,2");
  eng::engine().tweens().MoveX(it->second->object(), 145.f, 3.f).SetEase(eng::Ease::OutQuad);
}

// ---- moving the texts ----

void EndCreditsLogic::_TweenTextAlphas(float p) {
  // A kept title is left out of both fades, so it stays fully visible while the slides beneath it
  // change.
  if (!_keep_title) SetAlpha(text_title, p);
  for (eng::RichText* t : _Texts()) SetAlpha(t, p);
  for (eng::SpriteRenderer* s : _Sprites()) {
    if (!s) continue;
    eng::Color c = s->color();
    c.a = p;
    s->SetColor(c);
  }
}

// Hides everything before moving it, so the jump to the start positions is not seen. PICTURES
// places nothing here because _PictureSlide sets its own positions.
void EndCreditsLogic::_ResetTextPositions(SLIDE_TYPE type) {
  _TweenTextAlphas(0.f);
  const SpriteLib* lib = QM2::sprite_lib;
  for (eng::SpriteRenderer* s : _Sprites())
    if (s) s->SetSprite(lib && !lib->all_item_sprites.empty() ? lib->all_item_sprites[0] : nullptr);
  if (!_keep_title && text_title) text_title->transform().SetLocalPosition(_TITLE_START_POS);
  auto place = [](eng::RichText* t, eng::Vec3 p) {
    if (t) t->transform().SetLocalPosition(p);
  };
  switch (type) {
    case SLIDE_TYPE::TRIPLE_COLUMN:
      place(text1, _TRIPLE_COL_L_STRT_POS);
      place(text2, _MIDDLE_START_POS);
      place(text3, _TRIPLE_COL_R_STRT_POS);
      break;
    case SLIDE_TYPE::LEFT_RIGHT_SPLICE:
      place(text1, _MIDDLE_START_LEFT_POS);
      place(text3, _MIDDLE_START_RIGHT_POS);
      break;
    case SLIDE_TYPE::MIDDLE_MASH:
      place(text1, _MIDDLE_MASH_START_LEFT);
      place(text3, _MIDDLE_MASH_START_RIGHT);
      break;
    case SLIDE_TYPE::PICTURES:
      break;
  }
}

void EndCreditsLogic::_AnimateTextIn(SLIDE_TYPE type) {
  eng::Tweens& tweens = eng::engine().tweens();
  auto move = [&tweens](eng::RichText* t, eng::Vec3 to) {
    if (t) tweens.MoveLocal(t->object(), to, kSlideInTime).SetEase(eng::Ease::OutQuad);
  };
  if (!_keep_title) move(text_title, _TITLE_END_POS);
  switch (type) {
    case SLIDE_TYPE::TRIPLE_COLUMN:
      move(text1, _TRIPLE_COL_L_END_POS);
      move(text2, _TRIPLE_COL_M_END_POS);
      move(text3, _TRIPLE_COL_R_END_POS);
      break;
    case SLIDE_TYPE::LEFT_RIGHT_SPLICE:
      // Both texts end on the same spot with the same alignment, so the sheet should fill only one
      // of the two cells in a row.
      move(text1, _MIDDLE_END_POS);
      move(text3, _MIDDLE_END_POS);
      break;
    case SLIDE_TYPE::MIDDLE_MASH:
      move(text1, _MIDDLE_MASH_L_END_POS);
      move(text3, _MIDDLE_MASH_R_END_POS);
      break;
    case SLIDE_TYPE::PICTURES:
      break;
  }
  // Tied to this object so that _CancelTweens can stop it; the callbacks use this component's
  // fields.
  tweens.Value(0.f, 1.f, kFadeInTime, [this](float p) { _TweenTextAlphas(p); })
      .SetHolder(object())
      .OnComplete([this] {
        // Decides whether the title survives the change: if the next title row carries the same
        // title as this slide, _AnimateTextOut and the next build leave it standing. It is set
        // only now because this slide's own entrance still needed the old value.
        const bool has_row = _data_curr_index >= 0 && _data_curr_index < static_cast<int>(data.size());
        const CSVRow* row = has_row ? &data[static_cast<size_t>(_data_curr_index)] : nullptr;
        _keep_title = row && IsTitleRow(*row) && Cell(*row, "left").find(':') != std::string::npos &&
                      TitleOf(Cell(*row, "left")) == _previous_title;
      });
}

// Moves each text up 20 from wherever it stands, so one routine serves all slide types. The fade
// ends at 0.65 s, before the movement does at 0.75 s.
void EndCreditsLogic::_AnimateTextOut() {
  eng::Tweens& tweens = eng::engine().tweens();
  auto up = [&tweens](eng::RichText* t) {
    if (t)
      tweens.MoveLocal(t->object(), t->transform().localPosition() + eng::Vec3{0.f, 20.f, 0.f}, kSlideOutTime)
          .SetEase(eng::Ease::InQuad);
  };
  for (eng::RichText* t : _Texts()) up(t);
  if (!_keep_title) up(text_title);
  tweens.Value(1.f, 0.f, kFadeOutTime, [this](float p) { _TweenTextAlphas(p); }).SetHolder(object());
}

// ---- the end ----

void EndCreditsLogic::_CancelTweens() {
  eng::Tweens& tweens = eng::engine().tweens();
  // Stops the alpha fades held by this object; the loop below stops the moves, which belong to the
  // text objects.
  tweens.CancelAll(object());
  for (eng::RichText* t : {text_title, text1, text2, text3, text4})
    if (t) tweens.CancelAll(t->object());
}

// Reached from the END_FILE row or from a skip in the middle of a slide, so tweens may still be
// running and are cancelled before the object is put away. A pooled object is recycled, any other
// is only deactivated.
void EndCreditsLogic::_EndFile() {
  if (QM2::save_file) QM2::save_file->EndGameSave();
  if (QM2::director) QM2::director->StartCommand(DB::GetLine("SHOW_END_ARTS"), nullptr, true);
  _CancelTweens();
  SetEnabled(false);
  eng::Pools& pools = eng::engine().pools();
  if (pools.IsPooled(object()))
    pools.Recycle(object());
  else
    object()->SetActive(false);
}
