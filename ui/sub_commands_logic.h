#pragma once
// The pause menu's pop-up command list (QM2::sub_commands): opened next to the grid's cursor on a
// thing (equip, eat, talk, wear, split, group, discard, cancel) or on a photo (show, lock, delete,
// cancel). It is one rich text with a link per entry; up and down move the selection, a touch picks
// an entry, and the chosen command goes back to the grid, the player, the save model or the album.
#include <array>
#include <set>
#include <string>

#include "core/direction.h"
#include "core/game_enums.h"
#include "core/item_grid_defs.h"
#include "core/menu_services.h"
#include "core/qm2.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace eng {
class RichText;
class SpriteRenderer;
class TouchButton;
struct TouchHit;
}  // namespace eng

class SubCommandsLogic;

// The touch handler on the list's text: a press on a link picks that entry.
class MenuSubCommands : public eng::Component {
 public:
  eng::RichText* text = nullptr;
  eng::TouchButton* button = nullptr;
  SubCommandsLogic* controller = nullptr;

  void InitFields(SubCommandsLogic* controlLogic);
  // Subscribes the press handler to the touch button.
  void Start() override;
  // A press: the link under it (none: nothing) is handed to the list.
  void OnPointerClick(eng::TouchButton& source, const eng::TouchHit& hit);

 private:
  bool _subscribed = false;
};

class SubCommandsLogic : public eng::Component {
 public:
  enum class SUB_CMD_STATE : int { OFFLINE = 0, AWAITING_SELECTION = 1 };
  static constexpr int kMaxEntries = 8;

  // ---- scene parts (found or made when created) ----
  eng::RichText* _text = nullptr;
  eng::Transform* _bg_transform = nullptr;
  eng::SpriteRenderer* _bg_sprite = nullptr;
  MenuSubCommands* clickHandler = nullptr;

  SUB_CMD_STATE _curr_state = SUB_CMD_STATE::OFFLINE;
  std::array<std::string, kMaxEntries> _commands_to_display;
  std::array<std::string, kMaxEntries> _commands_instructions;
  int _command_list_size = 0;
  int _command_selected_index = 0;
  // The album photo the list was opened for (-1 when made, 0 after a dismissal).
  int selectItemIndex = -1;
  eng::Vec3 _small_scale{0.1f, 0.1f, 0.1f};
  eng::Vec3 _expanded_scale{1, 1, 1};
  // The ACT words that become list entries.
  std::set<std::string> _valid_subcommands;
  // While set, touches on entries are ignored.
  bool clickCdLock = false;
  bool ClickLock() const { return clickCdLock; }
  void SetClickLock(bool on) { clickCdLock = on; }

  // Registers as QM2::sub_commands, finds or makes its text and panel, parks the list.
  void Awake() override;
  void OnDestroy() override;

  bool IsActive() const { return _curr_state != SUB_CMD_STATE::OFFLINE; }
  eng::Transform* RootTransform() { return &transform(); }

  // Confirm on a thing of a grid page (not the album): opens the list, or runs the selected entry
  // when it is open. A thing without commands only bumps (sound 123).
  void HandleConfirmPress(eng::Vec3 cursor_pos, const ItemGridLogic_ItemOrToolDef& item_def,
                          int le_cursor_index);
  // Confirm on album position `cursorIndex`: an empty position bumps.
  void HandleConfirlmPressedInAlbum(eng::Vec3 cursorPosition, int cursorIndex);
  // Cancel while open: closes, clears the touch lock, sound 123.
  void HandleCancelPress();
  // Up or down through the entries (wrapping), sound 124.
  void MoveCursor(DIRECTION dir);
  // A touch on entry `index`: selected, then executed 0.2 s of real time later (touches are ignored
  // for 0.4 s).
  void OnPointerRichTextClick(int index, int linkId);
  // Closes the list.
  void Dismiss();

  void TIDAL_BuildSubCommandsList(const ItemGridLogic_ItemOrToolDef& item_def, int le_cursor_index);
  void BuildAlbumSubCommands();
  void _AddSubCommandEntryToList(const std::string& base_cmd, const std::string& cmd_instructions);
  std::string _GetSubCmdDisplayString() const;
  void TIDAL_ExecuteSubCommand();

 private:
  eng::Routine _ClickRoutine(int index);
  void _Open(eng::Vec3 at);
  void _Redraw();
  void _Sfx(int clip) const;
  MenuLogic_MENU_TYPE _Page() const;
  uint64_t _park_call = 0;
};
