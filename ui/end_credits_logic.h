#pragma once
// EndCreditsLogic: the closing credits, slide by slide from the end-credits sheet: a yellow title over
// one to three columns of names, or up to four pictures with captions. A level object of the credits
// room ("p_end_credits", template "EndCredits"); it waits, disabled, for scripts: "auto_play" runs the
// whole sequence by itself, "start" and "out" build or clear one slide on command. The "END_FILE"
// slide, or the touch controller's skip button, ends the credits: the game is saved as cleared, the
// director starts the end-art script and the object goes back to its pool.
//
// Sheet: columns "left", "mid", "right". A title row's "left" starts with "TITLE" and holds the title
// between its first and second ":", "mid" the slide type, "right" the extra seconds the slide stays.
// The sheet must end with an "END_FILE" title row (Initialize checks it).
//
// Scene data: `text_title`, `text1` to `text4` (a picture sprite under each of text1 to text4) and
// `enemy_sprites`; the template builds them.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/csv_reader.h"
#include "core/i_message_interface.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class RichText;
class SpriteRenderer;
struct Sprite;
}  // namespace eng

class EndCreditsLogic : public eng::Component, public IMessageInterface {
 public:
  static constexpr const char* kSheet = "Data/Quillmere 2 - Spread Sheets - End Credits File";
  enum class SLIDE_TYPE : int { LEFT_RIGHT_SPLICE = 0, TRIPLE_COLUMN = 1, MIDDLE_MASH = 2, PICTURES = 3 };

  // ---- fields, in declared order ----
  eng::RichText* text_title = nullptr;
  eng::RichText* text1 = nullptr;
  eng::RichText* text2 = nullptr;
  eng::RichText* text3 = nullptr;
  eng::RichText* text4 = nullptr;
  eng::SpriteRenderer* _sprite1 = nullptr;
  eng::SpriteRenderer* _sprite2 = nullptr;
  eng::SpriteRenderer* _sprite3 = nullptr;
  eng::SpriteRenderer* _sprite4 = nullptr;
  // The sheet's rows.
  std::vector<CSVRow> data;
  // The current slide's title row; after a slide is built, the next slide's title row.
  int _data_curr_index = 0;
  // The touch controller has been switched to the credits layout.
  bool _update_controller_layout = false;
  // Local positions (z 0).
  static inline const eng::Vec3 _TITLE_START_POS{-15.35f, 15.f, 0.f};
  static inline const eng::Vec3 _TITLE_END_POS{-15.35f, 11.f, 0.f};
  static inline const eng::Vec3 _MIDDLE_START_POS{-15.35f, -15.f, 0.f};
  static inline const eng::Vec3 _TRIPLE_COL_M_END_POS{-15.35f, 9.5f, 0.f};
  static inline const eng::Vec3 _TRIPLE_COL_L_STRT_POS{-40.25f, 9.5f, 0.f};
  static inline const eng::Vec3 _TRIPLE_COL_L_END_POS{-20.25f, 9.5f, 0.f};
  static inline const eng::Vec3 _TRIPLE_COL_R_STRT_POS{9.5f, 9.5f, 0.f};
  static inline const eng::Vec3 _TRIPLE_COL_R_END_POS{-10.5f, 9.5f, 0.f};
  static inline const eng::Vec3 _MIDDLE_START_LEFT_POS{-55.35f, 9.5f, 0.f};
  static inline const eng::Vec3 _MIDDLE_START_RIGHT_POS{25.35f, 9.5f, 0.f};
  static inline const eng::Vec3 _MIDDLE_END_POS{-15.35f, 8.5f, 0.f};
  static inline const eng::Vec3 _MIDDLE_MASH_START_LEFT{-55.35f, 10.5f, 0.f};
  static inline const eng::Vec3 _MIDDLE_MASH_L_END_POS{-31.5f, 10.5f, 0.f};
  static inline const eng::Vec3 _MIDDLE_MASH_START_RIGHT{25.35f, 10.5f, 0.f};
  static inline const eng::Vec3 _MIDDLE_MASH_R_END_POS{0.5f, 10.5f, 0.f};
  static inline const eng::Vec3 _PICTURE_POS_1{-24.5f, 6.f, 0.f};
  static inline const eng::Vec3 _PICTURE_POS_2{-5.f, 1.5f, 0.f};
  static inline const eng::Vec3 _PICTURE_POS_3{-24.5f, -3.f, 0.f};
  static inline const eng::Vec3 _PICTURE_POS_4{-5.f, -7.5f, 0.f};
  // A picture's default local position (taken from _sprite1 when zero at set-up).
  eng::Vec3 _DEFAULT_SPRITE_LOC_POS{};
  // Title of the slide being shown.
  std::string _previous_title;
  // The next slide has the same title: the title stays in place instead of leaving and returning.
  bool _keep_title = false;
  // Pictures by the "left" cell of picture rows.
  std::vector<std::shared_ptr<const eng::Sprite>> enemy_sprites;
  // Automatic play: waiting to build the next slide, and the time left (seconds, game time).
  bool _transitioning_slides = true;
  float _wait_time = 0.f;
  // How long the current slide stays: 3.5 s plus its extra seconds.
  float _NEXT_SLIDE_TIME = 3.5f;

  // Reads and checks the sheet, goes to the GUI camera at local (0, 0, 5), finds the pictures and
  // resets the texts; the per-frame work stays off until "auto_play". A sheet that does not end with
  // an "END_FILE" title row throws std::runtime_error naming the sheet.
  void Initialize();
  // Automatic play (game time): the skip request, the credits layout, then slides and pauses.
  void Update() override;

  // ---- IMessageInterface ----
  // Common sound 150 at the object's position.
  void InformEvent(int event_id) override;
  // "auto_play" enables automatic play; "start" builds the next slide now; "out" sends the current
  // slide out now; other texts are ignored.
  void InformStringEvent(const std::string& message) override;

  // The title of a title row's "left" cell: between its first and second ":" (throws when it has
  // none).
  static std::string TitleOf(const std::string& left);
  // What "{0}" of the completion caption becomes for a completion percentage.
  static std::string CompletionText(int percent);

  // The four effect scripts started at full completion (spawn position (1, 1, 1)).
  static const std::array<const char*, 4> kCompletionSparks;

 private:
  void _ConstructNextCreditsPage();
  void _ColumnSlide(SLIDE_TYPE type);
  void _PictureSlide();
  void _ApplyPictureArguments(const std::string& args, eng::SpriteRenderer* picture,
                              eng::Vec3* caption_offset);
  void _AnimateVizu();
  void _ResetTextPositions(SLIDE_TYPE type);
  void _AnimateTextIn(SLIDE_TYPE type);
  void _AnimateTextOut();
  void _TweenTextAlphas(float p);
  void _EndFile();
  void _CancelTweens();
  std::array<eng::RichText*, 4> _Texts() const { return {text1, text2, text3, text4}; }
  std::array<eng::SpriteRenderer*, 4> _Sprites() const { return {_sprite1, _sprite2, _sprite3, _sprite4}; }
};
