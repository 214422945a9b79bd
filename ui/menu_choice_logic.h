#pragma once
// One selectable box of the opening menu: a box sprite with a rich-text label on top. The same
// component is a save-slot box (place name, play time, a golden box for a cleared game), a text
// button (cancel, confirm, credits) and an icon button (copy, erase, options, cloud save). Its
// index decides where it stands and what it does (0 to 3 the slots "file_0" to "file_3", 4 copy,
// 5 erase, 6 credits, 7 cancel, 8 confirm, 9 options, 20 cloud save; 10 to 19 are never shown).
//
// Brightness runs from 0 (gone) over 0.25 (dim) to 1 (lit): per frame (Highlight), as an awaitable
// animation (HighlightAsync), at once (HighlightSet) or as a fade-away tween (Disappear). The play
// time formatter ParseTimePlayed is shared with the cloud-save screen and the options pages.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/tween.h"
#include "engine/ui/font.h"

namespace eng {
class RichText;
class SpriteRenderer;
class TouchButton;
struct TouchHit;
}  // namespace eng

class MenuChoiceLogic : public eng::Component {
 public:
  // ---- scene parts and state ----
  eng::RichText* _text = nullptr;          // the label (a child)
  bool cleared_save_file = false;          // the slot's text marks a cleared game (golden box)
  eng::TouchButton* Button = nullptr;      // the box's touch button (the opening menu subscribes it)
  int _my_index = 0;                       // role and layout
  eng::SpriteRenderer* _box_sprite = nullptr;
  std::string _replacement_text;           // the label AnimateSwapText types in
  float _alpha = 0.25f;                    // brightness; mirrors the label alpha
  bool isSetingBtnSetPos = false;          // the options box (9) has been placed once
  eng::TweenId tweenId = 0;                // the running fade-away tween, 0 when none
  // The last save text given to Init (the font swap after a language change shows it again).
  std::string save_data_string;
  // The last save text given could not be read (too few fields, a play time that is not a whole
  // number, a short boolean field): the box shows "UNKNOWN" and the plain sprite.
  bool unreadable_save = false;

  // Shared by every box: the local position of slot box 0, and the dim box colour ("727085", alpha
  // byte 191).
  static inline const eng::Vec3 _ANCHOR{-16.688f, 9.188f, 0.f};
  static eng::Color _unselected_color;

  // HUD sprite numbers of the boxes.
  static constexpr int kSlotSprite = 67, kTextSprite = 68, kCopySprite = 69, kEraseSprite = 70,
                       kOptionsSprite = 71, kGoldenSprite = 72;
  static constexpr const char* kCloudSprite = "Sprites/ButtonCloud";

  // Finds the box sprite, the label (in a child) and the touch button; dim (0.25).
  void Awake() override;

  // Sets the box up by its index: parent (when given), label font (when given), box look and
  // place, and the label from the save text (when one is given: an empty text is none).
  void Init(int my_index, eng::Transform* the_parent, const std::string& save_data, std::shared_ptr<eng::FontAsset> font_asset);

  // The play time of num_secs: "OP_SAVE_FILE_TIME_SHORT" with minutes and seconds ("00") below an
  // hour in the short form, else "OP_SAVE_FILE_TIME" with hours, minutes and seconds; 0 s writes
  // single zeros.
  static std::string ParseTimePlayed(int num_secs, bool use_short_format);
  // The label of a slot holding a new game: the translation of "cutscene_intro", a line break and
  // the inline icon 15.
  static std::string EmptySlotLabel();

  // ---- brightness ----
  // One frame's step toward lit (increase) or dim by 2 x the frame time.
  void Highlight(bool increase);
  // The animation to lit (always from dim: 0.15 s) or to dim by 5 x the frame time per frame;
  // ends on the exact lit or dim look. Await it or start it as a routine of this box.
  eng::Routine HighlightAsync(bool increase);
  // Lit or dim at once; cancels a running fade-away.
  void HighlightSet(bool increase);
  // Box white, brightness 1; the label alpha stays.
  void SetHighlight();
  // The resting look of a save slot on file select: brightness 1, dim box, label alpha 0.8.
  void SavedShow();
  // Fades box and label away over 0.25 s (unscaled time), or at once; brightness 0 at once.
  void Disappear(bool instantly);
  // Golden (HUD sprite 72) or plain (67) box; sets cleared_save_file.
  void SwapBoxSprite(bool is_golden);
  // Rocks the box and types the label out, then the new label in.
  void AnimateSwapText(const std::string& new_text);
  // The touch button's button-down handler: hands the touch to the running opening menu while it
  // takes touches.
  void OnClick(eng::TouchButton& button, const eng::TouchHit& hit);

  // Local positions of the icon row and of the text buttons by column and row.
  eng::Vec3 _SetButton459Pos(float column, float row) const;
  eng::Vec3 _SetButtonPos(float column, float row) const;

  // The parts a save text shows; nullopt when the text cannot be read (see unreadable_save).
  struct SlotSummary {
    std::string place_key;
    int seconds_played = 0;
    bool cleared = false;
  };
  static std::optional<SlotSummary> ReadSlotText(const std::string& save_text);

 private:
  void _ApplyBlend();
  bool _PadMode() const;
  eng::Routine _ResetVisibleLength();
};
