// The opening menu's set-up, frame step, screen configuration, title, file select, file confirm,
// touch handling and the start of play.
#include "ui/opening_menu_logic.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/db.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/settings_text.h"
#include "core/sprite_lib.h"
#include "effects/cam_hud_logic.h"
#include "effects/camera_logic.h"
#include "effects/screen_covers_logic.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/forget_hooks.h"
#include "engine/core/log.h"
#include "engine/core/numtext.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/touch_button.h"
#include "level/animated_tile_logic.h"
#include "level/level_build_logic.h"
#include "level/parallax_scroller.h"
#include "port/aspect_adjuster.h"
#include "port/dialog_manager.h"
#include "port/privacy_policy_check_button.h"
#include "port/tv_hud_logic.h"
#include "port/virtual_controller.h"
#include "publisher/kvsdk_manager.h"
#include "publisher/net_mgr.h"
#include "script/director_logic.h"
#include "ui/game_board_logic.h"
#include "ui/heart_hud_logic.h"
#include "ui/item_grid_logic.h"
#include "ui/menu_logic.h"
#include "ui/money_screen_hud_logic.h"
#include "ui/opening/opening_menu_template.h"
#include "ui/stamina_hud_logic.h"
#include "ui/thing_wheel_logic.h"

// Places of the title art, by the index given to _MoveArt and _PlaceArt: 0 is the splash, 1 the
// title, 2 file select and 3 file confirm. Neither method checks the index, so a new screen needs
// its entry here first.
const std::array<eng::Vec3, 7> OpeningMenuLogic::_BG_ART_POSITIONS{{{23.75f, -51.3f, 0},
                                                                     {23.75f, -32.9f, 0},
                                                                     {23.75f, -8.9f, 0},
                                                                     {23.75f, 15.3f, 0},
                                                                     {-19.f, -8.9f, 0},
                                                                     {-19.f, -8.9f, 0},
                                                                     {66.5f, -8.9f, 0}}};

namespace {

constexpr const char* kWhere = "OpeningMenuLogic";
// A box's number is at once its index in menu_choices, its index in the selectable array and the
// value menuChoiceIndex takes when the cursor stands on it.
constexpr int kCreditsBox = 6, kCancelBox = 7, kConfirmBox = 8;
using STATE = OpeningMenuLogic::STATE;

// Null while there is no director or it has no adapter; callers check, and the state routines then
// go by ReadMenuKeys alone.
IControlAdapter* Control() { return QM2::director ? QM2::director->control : nullptr; }
VirtualController* Vc() {
  IControlAdapter* c = Control();
  return c ? c->vc : nullptr;
}

}  // namespace

// ---- life ----

void OpeningMenuLogic::Awake() {
  QM2::services.enable_gameplay_elements = &OpeningMenuLogic::EnableGameplayElements;
  MenuServices::opening_menu = this;
  if (QM2::director) QM2::director->current_opening_menu = this;
  // The callback captures this menu, which is why OnDestroy replaces it with null.
  KVSDKManager::LoginCallback([this](int code) { OnLoginReply(code); });
  NetMgr::start_login_timeout = &OpeningMenuLogic::DelayLoginTimeout;
  NetMgr::cancel_login_timeout = &OpeningMenuLogic::CancelDelayLoginTimeOut;
  // An id of 0 stands for "not subscribed" in _SubscribeTouch.
  _touch_subscriptions.fill(0);
}

// What the menu borrows goes back before the menu goes: the nine animated tiles to the builder's
// pool (the next room build recycles them) and the pause menu's hero figure to its own place.
void OpeningMenuLogic::_ReturnBorrowed() {
  // Taken by reference so that the array entry itself is cleared. A second call then finds nothing
  // to return, which lets OnDisable, OnDestroy and GameStart each call this without regard to
  // which came first.
  for (AnimatedTileLogic*& tile : _AT_array) {
    if (!tile) continue;
    if (!tile->destroyed()) {
      tile->object()->SetLayer(GL::num_layer_LIT_OBJECT);
      // Detached from the art or the menu, so that the tile does not go down with its parent.
      tile->transform().SetParent(nullptr, true);
    }
    tile = nullptr;
  }
  // The figure is handed back only while it hangs on this menu's art; if something else has
  // already taken it, it stays where it is.
  if (QM2::menu && bg_art && QM2::menu->_avatar_palette &&
      QM2::menu->_avatar_palette->transform().IsChildOf(bg_art))
    QM2::menu->AvatarSetParent(nullptr, {27.8f, 1.3f, 0});
}

void OpeningMenuLogic::OnDisable() {
  // Hidden for the cloud step, the menu is coming back: it keeps its tiles and stays the
  // director's current menu.
  if (_hidden_for_cloud) return;
  // Recycled with the title room: the menu no longer runs.
  _ReturnBorrowed();
  if (QM2::director && QM2::director->current_opening_menu == this) QM2::director->current_opening_menu = nullptr;
}

void OpeningMenuLogic::OnDestroy() {
  _ReturnBorrowed();
  if (MenuServices::opening_menu == this) MenuServices::opening_menu = nullptr;
  // Compared with this first, because another menu may have registered itself by now and its
  // pointer must not be wiped.
  if (QM2::director && QM2::director->current_opening_menu == this) QM2::director->current_opening_menu = nullptr;
  KVSDKManager::LoginCallback(nullptr);
}

// Returns the cache itself and not a copy, so Initialize can reset a slot through it. An empty
// optional means no text is held for the slot, and readers turn it into an empty string. Any slot
// other than 0 to 3 throws.
std::optional<std::string>& OpeningMenuLogic::SlotCache(int slot) {
  switch (slot) {
    case 0:
      return SaveFile::file_0_string_data;
    case 1:
      return SaveFile::file_1_string_data;
    case 2:
      return SaveFile::file_2_string_data;
    case 3:
      return SaveFile::file_3_string_data;
    default:
      throw std::out_of_range("A save slot is 0 to 3. Culprit: " + std::to_string(slot));
  }
}

// Turns the current routine into the name that Update and the touch handling compare. A null or
// unlisted routine gives an empty string, so a new state routine needs a line in this table before
// touch mode can recognise it.
std::string OpeningMenuLogic::RoutineName(void (OpeningMenuLogic::*fn)()) {
  using M = OpeningMenuLogic;
  static const std::pair<void (M::*)(), const char*> kNames[] = {
      {&M::_STATE_HealthAdvice_Prep, "_STATE_HealthAdvice_Prep"},
      {&M::_STATE_GameTile, "_STATE_GameTile"},
      {&M::_STATE_FileSelect, "_STATE_FileSelect"},
      {&M::_STATE_FileConfirm, "_STATE_FileConfirm"},
      {&M::_STATE_Erase1, "_STATE_Erase1"},
      {&M::_STATE_Erase2, "_STATE_Erase2"},
      {&M::_STATE_Erase3, "_STATE_Erase3"},
      {&M::_STATE_Copy1, "_STATE_Copy1"},
      {&M::_STATE_Copy2, "_STATE_Copy2"},
      {&M::_STATE_Copy3, "_STATE_Copy3"},
      {&M::_STATE_Copy4, "_STATE_Copy4"},
      {&M::_STATE_Credits, "_STATE_Credits"},
      {&M::_STATE_LoadingSave, "_STATE_LoadingSave"},
      {&M::_STATE_ForceUpdateDirectorLoop, "_STATE_ForceUpdateDirectorLoop"},
      {&M::_STATE_ControlsRebinding, "_STATE_ControlsRebinding"},
  };
  for (const auto& [f, name] : kNames)
    if (f == fn) return name;
  return {};
}

// With keys and pads the state's routine runs each frame. In touch mode only the routines listed
// below do, those that go on by time or by a check of their own; the other screens move on when a
// box is touched, through OnClickCallbackAsync and _DispatchTouch.
void OpeningMenuLogic::Update() {
  _wait_time += eng::time().deltaTime;
  if (UseMode == SelectMode::Joystick) {
    if (StateFn) (this->*StateFn)();
    return;
  }
  // Refreshed here and only in touch mode, so after a change of state the name follows at the next
  // Update.
  stateFnName = RoutineName(StateFn);
  static constexpr std::string_view kEveryFrame[] = {"_STATE_HealthAdvice_Prep", "_STATE_GameTile", "_STATE_Erase3",
                                                     "_STATE_Copy4", "_STATE_ForceUpdateDirectorLoop"};
  if (StateFn && std::find(std::begin(kEveryFrame), std::end(kEveryFrame), stateFnName) != std::end(kEveryFrame))
    (this->*StateFn)();
}

// ---- set-up ----

void OpeningMenuLogic::_EnsureBoxes(const std::array<std::string, 4>* slot_texts,
                                    std::shared_ptr<eng::FontAsset> font) {
  // Box 0 comes first because the others take its parent, and a newly made one also starts at its
  // place.
  if (!menu_choices[0]) menu_choices[0] = ui::MakeChoiceBox(eng::engine(), &transform(), 0);
  MenuChoiceLogic* box0 = menu_choices[0];
  // A null slot_texts means that no saves have been read yet, and the slots are then set up with
  // empty text.
  box0->Init(0, nullptr, slot_texts ? (*slot_texts)[0] : std::string(), font);
  eng::Transform* parent = box0->transform().parent();
  for (int i = 1; i < kBoxes; ++i) {
    bool created = false;
    if (!menu_choices[static_cast<size_t>(i)]) {
      menu_choices[static_cast<size_t>(i)] = ui::MakeChoiceBox(eng::engine(), parent, i);
      menu_choices[static_cast<size_t>(i)]->transform().SetLocalPosition(box0->transform().localPosition());
      created = true;
    }
    MenuChoiceLogic* box = menu_choices[static_cast<size_t>(i)];
    // The slots 1 to 3 are set up on each call, since their texts may have changed since the last
    // one.
    if (i <= 3) {
      box->Init(i, parent, slot_texts ? (*slot_texts)[static_cast<size_t>(i)] : std::string(), nullptr);
    } else if (i == 10) {
      // Box 10 is set up and hidden again on each call, whoever made it.
      box->Init(i, parent, "", nullptr);
      box->object()->SetActive(false);
    } else if (created || !slot_texts) {
      // The rest are set up when they have just been made, or when there are no slot texts. A call
      // that brings slot texts leaves the existing ones as they are.
      box->Init(i, parent, "", nullptr);
    }
  }
}

// The tool-wheel icons of the confirm screen and the credits' speed icon, from the builder's pool.
void OpeningMenuLogic::_SpawnTiles() {
  // Tiles 0 to 7 form the wheel ring and tile 8 is the credits' speed icon. An entry stays null
  // when the builder is absent or gives no tile, and users of the array check for that.
  for (int k = 0; k < 9; ++k) {
    AnimatedTileLogic* tile = QM2::level_builder ? QM2::level_builder->GetAnimatedTile(transform().position()) : nullptr;
    _AT_array[static_cast<size_t>(k)] = tile;
    if (!tile) continue;
    tile->Set(-1, -1, 1, "ui_elements", 3005, eng::Color::White(), 1, 0, 1, 1, true, 0);
    tile->object()->SetLayer(GL::num_layer_SEPARATE_GUI);
    if (k < 8) {
      // As children of the art the ring's tiles slide along with it from screen to screen, so
      // their places are in the art's own units.
      if (bg_art) tile->transform().SetParent(bg_art, false);
      tile->transform().SetLocalScale({1.25f, 1.25f, 1});
      // The angle starts at 180 and falls by 45 a tile: tile 2 stands at 90, tile 4 at 0 and tile
      // 7 at -135.
      const eng::Vec2 p = GL::M_GetPointOnCircle({-7.65f, -11.2f, 0}, 3.1f, 180.f - 45.f * static_cast<float>(k));
      tile->transform().SetLocalPosition({p.x, p.y, 0});
    } else {
      tile->transform().SetParent(&transform(), false);
      tile->transform().SetLocalScale({1.5f, 1.5f, 1});
      tile->transform().SetLocalPosition({18.5f, 9.5f, 0});
    }
  }
  // The credits' speed icon shows nothing until the credits roll faster or back.
  _SetSpeedIcon(0);
}

// Brings the menu to its starting point: empties the slot caches and the move map, hangs the menu
// before the HUD camera, takes gameplay off the screen, sets up boxes, tiles and credits, quiets
// whatever play left running, and then enters the first state. That step comes last because the
// state's entry works on the boxes and tiles made above it.
void OpeningMenuLogic::Initialize() {
  // Texts held from an earlier visit would otherwise show in the slots before the saves are read
  // again.
  for (int i = 0; i < 4; ++i) SlotCache(i).reset();
  if (QM2::director) QM2::director->current_opening_menu = this;
  _menu_move_array.fill(-1);
  _menu_choice_selectable_arr.fill(false);
  if (QM2::gui_camera) {
    transform().SetParent(&QM2::gui_camera->transform(), false);
    transform().SetLocalPosition({0, 0, 5});
  }
  // The title music starts silent; _EnterTitle raises its volume when the title follows the
  // splash.
  if (QM2::sound_g) QM2::sound_g->PlayMusic("title_screen,vol=0");
  DisableGameplayElements();
  // With the login finished the user's saves are handled at once. Otherwise there is nothing to
  // show in the slots yet, and the boxes are set up empty.
  if (KVSDKManager::IsLoginFinish) {
    HandleUserSave();
  } else {
    std::shared_ptr<eng::FontAsset> font = QM2::director ? QM2::director->RetrieveFontAsset(false) : nullptr;
    if (info_text && font) info_text->SetFont(font);
    _EnsureBoxes(nullptr, font);
  }
  menuChoiceIndex = 0;
  _SpawnTiles();
  // The credits text (its height is in the label's own units, as its place is).
  if (credits_text) {
    credits_text->SetText(DB::_LoadCreditsFile());
    credits_text->SetAlpha(0);
    // Measured after the text is set, since the column's height comes from it; the width stays as
    // the template gave it.
    const float height = credits_text->preferredHeight();
    eng::RectTransform& column = credits_text->rectTransform();
    column.SetSizeDelta({column.sizeDelta().x, height});
    // The end lies above the start by 8 plus 1.45 times the text's height: a height of 100 puts it
    // 153 higher.
    _credits_text_end_location = {_credits_text_start_location.x, _credits_text_start_location.y + 8 + height * 1.45f, 0};
  }
  if (QM2::save_file) {
    QM2::save_file->ClearObjectCodes(true);
    QM2::save_file->XOC_Clear();
  }
  if (QM2::sound_g) QM2::sound_g->ForceStopOcarina();
  if (QM2::screen_covers) {
    QM2::screen_covers->CancelHazeScreen();
    QM2::screen_covers->CancelBlackBars();
  }
  if (QM2::director) QM2::director->CloseAllDialoguers();
  if (QM2::tv_hud) QM2::tv_hud->EnsureClearnessForOpening();
  if (QM2::screen_covers) QM2::screen_covers->_DisableMenuVizuSprite();
  if (QM2::services.player_stats) QM2::services.player_stats->NoInteractionsCurrently();
  // A return from play that asks for file select skips the splash and the title. _EnterFileSelect
  // reads the same flag and clears it, so it must still be set here.
  _GoToState(QM2::director && QM2::director->IsGoSelectFile ? STATE::FILE_SELECT_1 : STATE::HEALTH_ADVICE_PREP);
}

// ---- gameplay elements ----

void OpeningMenuLogic::DisableGameplayElements() {
  // Counterpart of EnableGameplayElements, with one difference: the player's mode is set to
  // DISABLED here, and the other method does not set it back.
  if (QM2::director) QM2::director->player_can_pause = false;
  if (QM2::hud_heart) QM2::hud_heart->OnScreen(false);
  if (QM2::hud_stamina) QM2::hud_stamina->OnScreen(false);
  if (QM2::thing_wheel) QM2::thing_wheel->ToolHudOnScreen(false);
  CamHudLogic::OnScreen(false);
  if (QM2::vizu_script) {
    QM2::vizu_script->SetVizuModeOnLevelLoad(VIZU_MODE::DISABLED);
    QM2::vizu_script->SendVizuCommand(VIZU_CMD::SET_VIZU_MODE, 0);
  }
}

// Static, because Awake hands it out as a plain function pointer in QM2::services; it therefore
// works on the shared objects alone and needs no menu.
void OpeningMenuLogic::EnableGameplayElements() {
  if (QM2::director) QM2::director->player_can_pause = true;
  if (QM2::hud_heart) QM2::hud_heart->OnScreen(true);
  if (QM2::hud_stamina) QM2::hud_stamina->OnScreen(true);
  if (QM2::thing_wheel) QM2::thing_wheel->ToolHudOnScreen(true);
  CamHudLogic::OnScreen(true);
}

void OpeningMenuLogic::RefreshTextsForFont(const std::shared_ptr<eng::FontAsset>& font) {
  if (info_text) {
    info_text->SetFont(font);
    info_text->SetText(DB::_Translate("OP_SELECT"));
  }
  // Sets the slots up again from the caches, so the texts already read appear in the new font
  // without another read of the saves; a slot with nothing cached gets an empty text.
  for (int i = 0; i < 4; ++i)
    if (menu_choices[static_cast<size_t>(i)])
      menu_choices[static_cast<size_t>(i)]->Init(i, nullptr, SlotCache(i).value_or(""), font);
  for (int i : {6, 7, 8})
    if (menu_choices[static_cast<size_t>(i)]) menu_choices[static_cast<size_t>(i)]->Init(i, nullptr, "", font);
  _TitleTexts(font);
  _DisappearUnavailableMenuChoices(true);  // the boxes Init showed again that the screen has none of
}

// ---- sounds, places and small helpers ----

void OpeningMenuLogic::_Advance() {
  if (QM2::sound_g) QM2::sound_g->PlayGlobalUncommonSfx("intro_menu_advance", 1, 1, 2);
}
void OpeningMenuLogic::_Back() {
  if (QM2::sound_g) QM2::sound_g->PlayGlobalUncommonSfx("intro_menu_back", 1, 1, 2);
}
void OpeningMenuLogic::_StartSound() {
  if (QM2::sound_g) QM2::sound_g->PlayGlobalUncommonSfx("intro_menu_start", 1, 1, 2);
}
void OpeningMenuLogic::_Tick() {
  if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(124, 1, GL::M_RandomPitch(1, 0.1f), 0);
}

// Slides the art to a screen's place, where _PlaceArt sets it there at once. The tween runs on
// unscaled time, so a stopped or slowed game clock does not hold it up.
void OpeningMenuLogic::_MoveArt(int position) {
  if (!bg_art) return;
  eng::engine()
      .tweens()
      .MoveLocal(bg_art->object(), _BG_ART_POSITIONS[static_cast<size_t>(position)], MENU_TRANS_TIME)
      .SetEase(eng::Ease::OutQuad)
      .SetUnscaled();
}

void OpeningMenuLogic::_PlaceArt(int position) {
  if (bg_art) bg_art->SetLocalPosition(_BG_ART_POSITIONS[static_cast<size_t>(position)]);
}

// Despite the name, the one thing moved here is the player object; no camera is touched.
void OpeningMenuLogic::_MoveVizuAndMainCamera(eng::Vec3 p) {
  eng::Object* vizu = QM2::vizu_script ? QM2::vizu_script->GetVizuObject(VIZU_OBJ_REQ::GAME_OBJ) : nullptr;
  if (!vizu) return;
  eng::engine().tweens().Move(vizu, p, MENU_TRANS_TIME).SetEase(eng::Ease::OutQuad).SetUnscaled();
}

void OpeningMenuLogic::_PlaceVizu(eng::Vec3 p) {
  if (eng::Transform* t = VizuPositionHelper::GetVizuTransform(this)) t->SetPosition(p);
}

void OpeningMenuLogic::_SetInfo(eng::Vec3 local, float alpha, const std::string& text) {
  if (!info_text) return;
  info_text->transform().SetLocalPosition(local);
  info_text->SetAlpha(alpha);
  info_text->SetText(text);
}

// Hangs the pause menu's hero figure on the art, so that the two move together. It is borrowed:
// _ReturnBorrowed gives it back.
void OpeningMenuLogic::_AvatarOnArt() {
  if (QM2::menu) QM2::menu->AvatarSetParent(bg_art, {-16.8f, -11.1f, 0});
}

// The login button, the consent box and the consent sentence belong together and are shown or
// hidden as one.
void OpeningMenuLogic::_ShowLoginButton(bool show) {
  if (loginButton) loginButton->SetActive(show);
  if (privacyPolicyCheckButton) {
    if (privacyPolicyCheckButton->checkButton) privacyPolicyCheckButton->checkButton->SetActive(show);
    if (privacyPolicyCheckButton->textPrivacy) privacyPolicyCheckButton->textPrivacy->SetActive(show);
  }
}

void OpeningMenuLogic::_BackToFileSelect(int cursor) {
  // The state comes first: entering file select puts the cursor on slot 0, which would overwrite a
  // cursor set before it.
  _GoToState(STATE::FILE_SELECT_1);
  menuChoiceIndex = cursor;
}

uint64_t OpeningMenuLogic::ShowImageByFading(eng::Image* targetImg, float to, float time,
                                             std::function<void(float)> onUpdate, std::function<void()> onComplete) {
  // One image fade runs at a time. A fade stopped here does not reach its end, so its onComplete
  // is not called.
  if (_image_fade) StopRoutine(_image_fade);
  _image_fade = 0;
  if (!targetImg) return 0;
  // The coroutine takes what it needs as parameters, which are kept in its own frame. Captures
  // would belong to this local lambda, which is gone once the method returns while the fade is
  // still running.
  auto fade = [](eng::Image* img, float to, float time, std::function<void(float)> on_update,
                 std::function<void()> on_complete) -> eng::Routine {
    eng::Color c = img->color();
    float alpha = c.a;
    float elapsed = 0;
    for (;;) {
      co_await eng::WaitSeconds{0.01f};
      // Progress counts the waits and not the time that really passed: a time of 1 takes about 100
      // rounds, and lasts longer if the waits do.
      elapsed += 0.01f;
      const float r = elapsed / time;
      if (on_update) on_update(r);
      // Moves by a growing share of what is left, so the fade starts slowly and speeds up. From 1
      // to 0 over a time of 1, the first round gives 0.99, the second 0.9702 and the third about
      // 0.941.
      alpha += r * (to - alpha);
      c.a = alpha;
      img->SetColor(c);
      if (r >= 1.f) {
        // Set exactly to the target, so that no rounding is left over when onComplete runs.
        c.a = to;
        img->SetColor(c);
        if (on_complete) on_complete();
        co_return;
      }
    }
  };
  _image_fade = StartRoutine(fade(targetImg, to, time, std::move(onUpdate), std::move(onComplete)));
  return _image_fade;
}

// ---- screen configuration ----

void OpeningMenuLogic::_SubscribeTouch(int box, bool on) {
  MenuChoiceLogic* b = _Box(box);
  int& id = _touch_subscriptions[static_cast<size_t>(box)];
  if (!b || !b->Button) return;
  // The old handler comes off before a new one goes on, so switching a box on twice still leaves
  // one handler and a touch is not answered twice.
  if (id) b->Button->onButtonDown.Remove(id);
  id = 0;
  if (on)
    id = b->Button->onButtonDown.Add([b](eng::TouchButton& button, const eng::TouchHit& hit) { b->OnClick(button, hit); });
}

// A screen's entry starts here: no moves, nothing selectable, and in touch mode no box listening.
// Without it, boxes of the screen before would still take the cursor or a touch.
void OpeningMenuLogic::_ClearMoveMap() {
  _menu_move_array.fill(-1);
  for (int i = 0; i < kBoxes; ++i) {
    _menu_choice_selectable_arr[static_cast<size_t>(i)] = false;
    if (UseMode == SelectMode::Click) _SubscribeTouch(i, false);
  }
}

// Writes where the cursor goes from a box, -1 meaning nowhere, without making the box selectable.
// A box owns four entries in the order up, down, left, right, so box 3 has 12 to 15.
void OpeningMenuLogic::_MoveMapSet(int box, int up, int down, int left, int right) {
  // Box 20 has no entries in the map and is skipped here, so allowing it makes it selectable and
  // touchable but gives it no moves.
  if (box < 0 || box >= 20) return;
  const size_t at = static_cast<size_t>(4 * box);
  _menu_move_array[at] = up;
  _menu_move_array[at + 1] = down;
  _menu_move_array[at + 2] = left;
  _menu_move_array[at + 3] = right;
}

// Makes a box part of the current screen: its moves, its selectable mark and, in touch mode, its
// handler. The box number is used as an index unchecked, so it must be one of the menu's boxes.
void OpeningMenuLogic::_MoveMapAllow(int box, int up, int down, int left, int right) {
  _MoveMapSet(box, up, down, left, right);
  _menu_choice_selectable_arr[static_cast<size_t>(box)] = true;
  if (UseMode == SelectMode::Click) _SubscribeTouch(box, true);
}

// Goes by the selectable marks, so it has to run after the screen has filled its map; run straight
// after _ClearMoveMap it makes all the boxes disappear, which is what the title wants.
void OpeningMenuLogic::_DisappearUnavailableMenuChoices(bool instantly) {
  for (int i = 0; i < kBoxes; ++i)
    if (!_menu_choice_selectable_arr[static_cast<size_t>(i)])
      if (MenuChoiceLogic* b = _Box(i)) b->Disappear(instantly);
}

// Slots redraw their saved look and boxes 4, 5, 9 and 20 their own highlight, whether selectable
// or not; isHighlight reaches the remaining boxes alone, and those only when selectable.
void OpeningMenuLogic::SetVisual(bool isHighlight) {
  for (int i = 0; i < kBoxes; ++i) {
    MenuChoiceLogic* b = _Box(i);
    if (!b) continue;
    if (i <= 3)
      b->SavedShow();
    else if (i == 4 || i == 5 || i == 9 || i == 20)
      b->SetHighlight();
    else if (_menu_choice_selectable_arr[static_cast<size_t>(i)])
      b->HighlightSet(isHighlight);
  }
}

// Lights the box that a confirm would press and then moves the cursor by this frame's directions.
// The drawing comes first, so a move made here shows lit at the next call.
void OpeningMenuLogic::_DetectAndRenderMenuSelection(bool play_sfx_on_move) {
  const int lit = _LitBox();
  for (int i = 0; i < kBoxes; ++i)
    if (_menu_choice_selectable_arr[static_cast<size_t>(i)] || (i == kCreditsBox && _CreditsBoxShown()))
      if (MenuChoiceLogic* b = _Box(i)) b->Highlight(i == lit);
  IControlAdapter* c = Control();
  const MenuKeys keys = ReadMenuKeys();
  // The adapter's direction flags count only when it reports input; the directly read keys are
  // joined to them below.
  const bool snapshot = c && (c->PULSE_HAS_INPUT || c->DPAD_HAS_INPUT);
  if (!snapshot && !keys.any_direction()) return;
  const bool up = (snapshot && (c->DPAD_U_PRESSED || c->PULSE_UP)) || keys.up;
  const bool down = (snapshot && (c->DPAD_D_PRESSED || c->PULSE_DOWN)) || keys.down;
  const bool left = (snapshot && (c->DPAD_L_PRESSED || c->PULSE_LEFT)) || keys.left;
  const bool right = (snapshot && (c->DPAD_R_PRESSED || c->PULSE_RIGHT)) || keys.right;
  // When several directions come in one frame, up wins over down, down over left and left over
  // right.
  const int dir = up ? 0 : down ? 1 : left ? 2 : right ? 3 : -1;
  // On file select, down from box 1 reads entry 4 * 1 + 1 = 5, which holds 2. A cursor outside 0
  // to 19 has no entries and does not move.
  int move = dir >= 0 && menuChoiceIndex >= 0 && menuChoiceIndex < 20
                 ? _menu_move_array[static_cast<size_t>(4 * menuChoiceIndex + dir)]
                 : -1;
  // Right from the credits box always leads to the copy icon and left from the copy icon always to
  // the credits box, whatever else is pressed in the same frame.
  if (menuChoiceIndex == kCreditsBox && right) move = 4;
  if (menuChoiceIndex == 4 && left) move = kCreditsBox;
  if (move == -1) return;
  if (play_sfx_on_move) _Tick();
  menuChoiceIndex = move;
}

// The box a confirm presses, drawn lit. On file confirm the cursor stays on the chosen slot, which
// is not one of the screen's boxes: confirm there starts the game, so 确认 is the one lit.
int OpeningMenuLogic::_LitBox() const {
  // With slot 2 chosen the cursor is 2 and box 8 is lit; with the cursor on 7, box 7 is.
  if (state == STATE::FILE_SELECT_2 && menuChoiceIndex != kCancelBox) return kConfirmBox;
  return menuChoiceIndex;
}

// On file select by keys and pads the cursor reaches the credits box beyond the options box: there
// it stands in the icons' row, right of the options box, dim or lit as the others.
bool OpeningMenuLogic::_CreditsBoxShown() const {
  return state == STATE::FILE_SELECT_1 && UseMode == SelectMode::Joystick;
}

// ---- states ----

void OpeningMenuLogic::_GoToState(STATE new_state) {
  // The timers restart for any request, even one that changes nothing else, because the routines
  // measure their waits from the moment of entry.
  _wait_time = _fx_timer = _credits_timer = 0;
  if (static_cast<int>(new_state) > 25) return;
  state = new_state;
  void (OpeningMenuLogic::*fn)() = nullptr;
  // The entry method runs before StateFn is set below. It must not call _GoToState itself, or this
  // outer call would put its own routine over the one chosen inside.
  switch (new_state) {
    case STATE::HEALTH_ADVICE_PREP:
      _EnterHealthAdvice();
      fn = &OpeningMenuLogic::_STATE_HealthAdvice_Prep;
      break;
    case STATE::GAME_TITLE_START:
    case STATE::GAME_TITLE:
      _EnterTitle(new_state == STATE::GAME_TITLE_START);
      fn = &OpeningMenuLogic::_STATE_GameTile;
      break;
    case STATE::FILE_SELECT_1:
      _EnterFileSelect();
      fn = &OpeningMenuLogic::_STATE_FileSelect;
      break;
    case STATE::FILE_SELECT_2:
      _EnterFileConfirm();
      fn = &OpeningMenuLogic::_STATE_FileConfirm;
      break;
    case STATE::LOADING_SAVE:
      _ClearMoveMap();
      if (QM2::sound_g) QM2::sound_g->AdjustMusicVolume("", 0, 0.5f, false, true);
      // GameStart runs as the fade's callback, so the change from menu to level happens behind the
      // black cover.
      if (QM2::tv_hud) QM2::tv_hud->FadeToBlack([this] { GameStart(); }, 2.f, false);
      // The menu stops being the director's current one before the save is loaded; GameStart
      // registers it again if the load fails.
      if (QM2::director) QM2::director->current_opening_menu = nullptr;
      fn = &OpeningMenuLogic::_STATE_LoadingSave;
      break;
    case STATE::CLOUD_HANDLE:
      // The mask goes up before the cloud data is asked for.
      if (QM2::tv_hud) QM2::tv_hud->ShowMask(true, 2);
      KVSDKManager::GetGameData();
      return;  // the routine stays the file-select one
    case STATE::SDK_INITALIZE:
    case STATE::LANGUAGE_1:
    case STATE::LANGUAGE_2:
      return;  // the timers only
    case STATE::CREDITS:
    case STATE::ERASE_1:
    case STATE::ERASE_2:
    case STATE::ERASE_3:
    case STATE::COPY_1:
    case STATE::COPY_2:
    case STATE::COPY_3:
    case STATE::COPY_4:
    case STATE::OP_OPTIONS_SETTINGS:
    case STATE::CONTROLS_TRANSITION_OUT:
    case STATE::CONTROLS_REBINDING:
      // Returning here skips the assignment of StateFn below, so the routine for these states is
      // left to _EnterSideScreen.
      _EnterSideScreen(new_state);
      return;
    default:
      // The routine stays null, and Update then has nothing to run.
      break;  // states nothing enters
  }
  StateFn = fn;
}

void OpeningMenuLogic::_EnterHealthAdvice() {
  if (AspectAdjuster* a = AspectAdjuster::Instance()) a->EnableAdjusterFix();
  _PlaceVizu(kVizuStart);
  if (QM2::camera_control) {
    QM2::camera_control->RefindVizu();
    QM2::camera_control->SwitchCameraConfig(0, 0, true, -1);
  }
  // A fade still running from before would go on writing its own colour over the cover made black
  // below.
  if (_image_fade) StopRoutine(_image_fade);
  _image_fade = 0;
  if (splashBack) {
    splashBack->object()->SetActive(true);
    splashBack->SetColor(eng::Color::Black());
  }
  _PlaceArt(0);
  if (QM2::sound_g) {
    QM2::sound_g->PlayGlobalUncommonSfx("company_sfx_logo", 1, 1, 2);
    // Read before it is cleared further down, so the second sound plays on the first entry alone;
    // ForgetOpeningMenu sets the flag again for a new engine.
    if (_FIRST_BOOT_UP) QM2::sound_g->PlayGlobalUncommonSfx("sfx_logo_duration", 1, 1, 4);
  }
  if (QM2::hud_heart) QM2::hud_heart->HudVisualSet(false);
  if (QM2::hud_screenMoney) QM2::hud_screenMoney->HudVisualSet(false);
  if (QM2::game_board) QM2::game_board->HudVisualSet(false);
  if (QM2::item_grid) QM2::item_grid->TittleVisualSet(false);
  _FIRST_BOOT_UP = false;
  if (QM2::camera_control) QM2::camera_control->SwitchCameraConfig(0, 0, true, -1);
  // Placed a second time, after the camera configuration has been switched, so that the player
  // stands at the start place whatever the calls above did to it.
  _PlaceVizu(kVizuStart);
  _AvatarOnArt();
  if (file_stats_text) file_stats_text->transform().SetLocalPosition(kFileStatsPlace);
  eng::Image* splash = splashBack;
  // The cover takes about a second to clear, while the state moves on after a quarter of one: the
  // title is entered, and its art starts to slide, under the fading cover. At the end the cover is
  // switched off.
  ShowImageByFading(splashBack, 0, 1, nullptr, [splash] {
    if (splash) splash->object()->SetActive(false);
  });
}

void OpeningMenuLogic::_STATE_HealthAdvice_Prep() {
  if (_wait_time >= 0.25f) _GoToState(STATE::GAME_TITLE_START);
}

// The flag is true when the title follows the splash. Coming back from file select it is false:
// the music is already up, and the controller layout becomes None.
void OpeningMenuLogic::_EnterTitle(bool first) {
  if (ageRequirement) ageRequirement->SetActive(true);
  if (privacyPolicyCheckButton) privacyPolicyCheckButton->SetActive(true);
  if (QM2::tv_hud) QM2::tv_hud->SetSDKButtonsVisual(false);
  _TitleLoginDisplay();
  _TitleTexts(QM2::director ? QM2::director->RetrieveFontAsset(false) : nullptr);
  if (game_name_text) game_name_text->SetAlpha(1);
  // The title shows none of the file boxes: they come with file select.
  _ClearMoveMap();
  // Instantly, since the map has just been cleared and no file box should be seen fading over the
  // title.
  _DisappearUnavailableMenuChoices(true);
  if (VirtualController* vc = Vc())
    vc->SetControllerLayout(first ? ControllerLayout::TitleScene_A : ControllerLayout::None);
  if (AspectAdjuster* a = AspectAdjuster::Instance()) a->DisableAdjusterFix();
  _MoveVizuAndMainCamera(kVizuTitle);
  if (info_text) {
    info_text->transform().SetLocalPosition(kInfoTitle);
    info_text->SetText(DB::_Translate(kTapToStart));
  }
  // Initialize started the music at volume 0, so this is where it becomes heard.
  if (first && QM2::sound_g) QM2::sound_g->AdjustMusicVolume("title_screen", 1, 10, true, false);
  _MoveArt(1);
}

// The title's own texts (the game's name, the login button, the consent box and its tip) in the
// language's menu font.
void OpeningMenuLogic::_TitleTexts(const std::shared_ptr<eng::FontAsset>& font) {
  // Hidden children are searched too, because the login button and its label may be switched off
  // at this point.
  eng::RichText* login = loginButton ? loginButton->GetComponentInChildren<eng::RichText>(true) : nullptr;
  eng::RichText* consent = nullptr;
  if (privacyPolicyCheckButton && privacyPolicyCheckButton->textPrivacy)
    consent = privacyPolicyCheckButton->textPrivacy->GetComponent<eng::RichText>();
  eng::RichText* tip = nullptr;
  if (privacyPolicyCheckButton && privacyPolicyCheckButton->disCheckedTip)
    tip = privacyPolicyCheckButton->disCheckedTip->GetComponent<eng::RichText>();
  const std::pair<eng::RichText*, const char*> texts[] = {{game_name_text, "OP_GAME_NAME"},
                                                         {login, "OP_LOGIN"},
                                                         {consent, "OP_PRIVACY_CONSENT"},
                                                         {tip, "OP_PRIVACY_TIP"}};
  for (const auto& [text, key] : texts) {
    if (!text) continue;
    // Without a font the text is still translated and keeps the font it has.
    if (font) text->SetFont(font);
    text->SetText(DB::_Translate(key));
  }
}

void OpeningMenuLogic::_STATE_GameTile() {
  if (!eng::engine().screen().networkReachable) {
    DialogManager::Instance().Show(DialogManager::Type::Button1, "", kNoNetwork,
                                   {{DB::_Translate("OP_MENU_CONFIRM"), [] { eng::engine().Quit(); }}});
  }
  _fx_timer += eng::time().deltaTime;
  const bool finished = KVSDKManager::IsLoginFinish;
  // Twice a second the line is switched off or on, but not before a login has begun. The words
  // change while it is unseen, so "logging in" gives way to "tap to start" between two blinks.
  if (_fx_timer > 0.5f && (finished || KVSDKManager::IsLogining)) {
    // Once the login is through, its controls go at the next tick of this timer.
    if (finished) _ShowLoginButton(false);
    if (info_text) {
      if (info_text->alpha() > 0.5f) {
        info_text->SetAlpha(0);
      } else {
        info_text->SetText(DB::_Translate(finished ? kTapToStart : kLoggingIn));
        info_text->SetAlpha(1);
      }
    }
    _fx_timer = 0;
  }
  IControlAdapter* c = Control();
  const MenuKeys keys = ReadMenuKeys();
  const bool confirm = (c && c->CONFIRM_PRESSED) || keys.confirm;
  // A confirm counts from 0.35 seconds after the title was entered, and only with the login
  // finished; an earlier press does nothing here.
  if (_wait_time > 0.35f && confirm && KVSDKManager::IsLoginFinish) {
    GoToFileSelect();
    return;
  }
  // Before the login has finished, the keyboard and the pads work the title's controls.
  if (!KVSDKManager::IsLoginFinish) _TitleSelectionStep(keys);
}

void OpeningMenuLogic::GoToFileSelect() {
  // The title is kept while the age notice is open or the consent is not ticked. The login is not
  // checked here: _STATE_GameTile does that before it calls.
  if (showingAgeTip) return;
  if (privacyPolicyCheckButton && !privacyPolicyCheckButton->IsChecked()) return;
  if (AspectAdjuster* a = AspectAdjuster::Instance()) a->EnableAdjusterFix();
  if (VirtualController* vc = Vc()) {
    // Keys and pads get a layout with a confirm button; in touch mode the boxes are pressed
    // directly and the layout is None.
    if (UseMode == SelectMode::Joystick) {
      vc->SetConfirmButtonRequest(true, ConfirmButtonType::Confirm);
      vc->SetControllerLayout(ControllerLayout::TitleScene_B);
    } else {
      vc->SetControllerLayout(ControllerLayout::None);
    }
  }
  _Advance();
  _GoToState(STATE::FILE_SELECT_1);
}

void OpeningMenuLogic::_EnterFileSelect() {
  if (game_name_text) game_name_text->SetAlpha(0);
  if (ageRequirement) ageRequirement->SetActive(false);
  if (privacyPolicyCheckButton) privacyPolicyCheckButton->SetActive(false);
  if (AspectAdjuster* a = AspectAdjuster::Instance()) a->EnableAdjusterFix();
  if (QM2::tv_hud) QM2::tv_hud->SetSDKButtonsVisual(true);
  // The splash and the title were skipped, so art and player are first set where the title would
  // have left them; the slides below then start from there. The flag is cleared so that the next
  // visit comes in the normal way.
  if (QM2::director && QM2::director->IsGoSelectFile) {
    _PlaceArt(1);
    _PlaceVizu(kVizuTitle);
    if (QM2::camera_control) {
      QM2::camera_control->RefindVizu();
      QM2::camera_control->SwitchCameraConfig(0, 0, true, -1);
    }
    QM2::director->IsGoSelectFile = false;
  }
  _MoveVizuAndMainCamera(kVizuFileSelect);
  _SetInfo(kInfoFileSelect, 1, DB::_Translate(UseMode == SelectMode::Joystick ? "OP_SELECT" : kPickASlot));
  _ClearMoveMap();
  // The slots 0 to 3 form a column and the icons a row below it. Down from slot 3 leads to box 4
  // and up from slot 0 does too; from any icon, up leads to slot 3 and down to slot 0. Right runs
  // 4, 5, 9, 6 and round to 4 again.
  _MoveMapAllow(0, 4, 1, -1, -1);
  _MoveMapAllow(1, 0, 2, -1, -1);
  _MoveMapAllow(2, 1, 3, -1, -1);
  _MoveMapAllow(3, 2, 4, -1, -1);
  _MoveMapAllow(4, 3, 0, 6, 5);
  _MoveMapAllow(5, 3, 0, 4, 9);
  _MoveMapAllow(9, 3, 0, 5, 6);
  // Box 20 answers a touch but has no moves, and none of the others leads to it, so the cursor
  // does not reach it.
  _MoveMapAllow(20, -1, -1, -1, -1);
  // The credits box is not one of the screen's boxes, but the cursor that reaches it leaves it as it
  // leaves the other icons: up to the last slot, down to the first, left back to the options box.
  _MoveMapSet(kCreditsBox, 3, 0, 9, 4);
  // After the map is filled, so that this screen's own boxes stay.
  _DisappearUnavailableMenuChoices(false);
  SetVisual(false);
  if (MenuChoiceLogic* b = _Box(7)) b->transform().SetLocalPosition({-21.688f, 0.236f, 0});
  if (MenuChoiceLogic* b = _Box(8)) b->transform().SetLocalPosition({-15.188f, 0.236f, 0});
  const std::pair<int, float> icons[] = {{4, -4.f}, {5, -3.f}, {20, -2.f}};
  for (const auto& [i, column] : icons)
    if (MenuChoiceLogic* b = _Box(i)) b->transform().SetLocalPosition(b->_SetButton459Pos(column, 4));
  // On the pad the options icon joins that row after the cloud: its own pad place lies between
  // the erase and cloud icons once they stand in the row, and would cover both.
  if (MenuChoiceLogic* b = _Box(9); b && UseMode == SelectMode::Joystick)
    b->transform().SetLocalPosition(b->_SetButton459Pos(-1, 4));
  // The credits box the cursor reaches from there (right of the options box, left of the copy icon)
  // stands at the row's right end, where the row's moves go on from the options box.
  if (MenuChoiceLogic* b = _Box(kCreditsBox); b && _CreditsBoxShown()) {
    b->HighlightSet(false);
    b->transform().SetLocalPosition(b->_SetButton459Pos(0.65f, 4));
  }
  // The cursor starts on the first slot; _BackToFileSelect sets another one after this.
  menuChoiceIndex = 0;
  _MoveArt(2);
}

void OpeningMenuLogic::_STATE_FileSelect() {
  _DetectAndRenderMenuSelection(true);
  IControlAdapter* c = Control();
  const MenuKeys keys = ReadMenuKeys();
  // Without an adapter the keys read directly still work the screen; with neither there is nothing
  // to do.
  if (!c && !keys.confirm && !keys.cancel) return;
  if ((c && c->CONFIRM_PRESSED) || keys.confirm) {
    _Advance();
    switch (menuChoiceIndex) {
      case 0:
      case 1:
      case 2:
      case 3:
        _GoToState(STATE::FILE_SELECT_2);
        break;
      case 4:
        _GoToState(STATE::COPY_1);
        break;
      case 5:
        _GoToState(STATE::ERASE_1);
        break;
      case 6:
        _GoToState(STATE::CREDITS);
        break;
      case 9:
        _GoToState(STATE::OP_OPTIONS_SETTINGS);
        break;
      default:
        break;
    }
  } else if ((c && c->CANCEL_PRESSED) || keys.cancel) {
    _Back();
    // GAME_TITLE and not GAME_TITLE_START: the title comes back without raising the music again.
    _GoToState(STATE::GAME_TITLE);
  }
}

void OpeningMenuLogic::_EnterFileConfirm() {
  if (MenuChoiceLogic* b = _Box(kCreditsBox)) b->Disappear(false);  // file select's alone
  if (ageRequirement) ageRequirement->SetActive(false);
  if (privacyPolicyCheckButton) privacyPolicyCheckButton->SetActive(false);
  if (QM2::tv_hud) QM2::tv_hud->SetSDKButtonsVisual(false);
  _AvatarOnArt();
  _MoveVizuAndMainCamera(kVizuFileConfirm);
  _SetInfo(kInfoFileConfirm, 1, DB::_Translate("OP_FILE_CONFIRM"));
  // The cursor still stands on the slot just chosen, and this is where the choice is kept: the
  // preview below, the way back and GameStart all read it from here. The clamp keeps it a valid
  // slot for SlotCache.
  SaveFile::save_file_index = std::clamp(menuChoiceIndex, 0, 3);
  // The chosen slot loses its moves here too, so the direction keys leave the cursor on it. The
  // slots are not made to disappear, since no call for that follows.
  _ClearMoveMap();
  _MoveMapAllow(7, -1, -1, 8, 8);
  _MoveMapAllow(8, -1, -1, 7, 7);
  if (MenuChoiceLogic* b = _Box(7)) {
    b->transform().SetLocalPosition({-19.066f, -17.188f, 0});
    // In touch mode there is no cursor to tell the two boxes apart, so both are lit.
    if (UseMode == SelectMode::Click) b->HighlightSet(true);
  }
  if (MenuChoiceLogic* b = _Box(8)) {
    b->transform().SetLocalPosition({-14.062f, -17.188f, 0});
    if (UseMode == SelectMode::Click) b->HighlightSet(true);
  }
  _MoveArt(3);
  _PopulateFileConfirmScreen();
}

void OpeningMenuLogic::_STATE_FileConfirm() {
  _DetectAndRenderMenuSelection(true);
  IControlAdapter* c = Control();
  const MenuKeys keys = ReadMenuKeys();
  const bool confirm = (c && c->CONFIRM_PRESSED) || keys.confirm;
  const bool cancel = (c && c->CANCEL_PRESSED) || keys.cancel;
  // Cancel wins over confirm when both come in one frame. A confirm with the cursor anywhere but
  // on box 7 starts the game, which includes the usual case of the cursor still on the slot.
  if ((confirm && menuChoiceIndex == 7) || cancel) {
    _Back();
    _BackToFileSelect(SaveFile::save_file_index);
  } else if (confirm) {
    _StartSound();
    _GoToState(STATE::LOADING_SAVE);
  }
}

void OpeningMenuLogic::_PopulateFileConfirmScreen() {
  const std::string text = SlotCache(SaveFile::save_file_index).value_or("");
  const std::vector<std::string> fields = qm::SplitText(text, ',');
  // Comes before any field is read by number: the indexes below, up to 220, count on ReadSlotText
  // having accepted the text.
  bool readable = MenuChoiceLogic::ReadSlotText(text).has_value();
  std::array<int, 8> wheel{};
  for (size_t k = 0; readable && k < wheel.size(); ++k) {
    const std::optional<int> id = eng::TryParseInt(fields[213 + k]);
    // An id has to lie within ITEM_DEFS, as it is used as an index there; one bad id makes the
    // whole preview unreadable and ends the loop.
    readable = id && *id >= 0 && *id < static_cast<int>(DB::ITEM_DEFS.size());
    if (readable) wheel[k] = *id;
  }
  std::array<float, 4> stats{};
  // Positions of the four stats in the save text, in the order the lines are shown. The fourth is
  // parsed just to see that it is a number, and its text is shown as it stands.
  const size_t stat_fields[] = {3, 4, 9, 11};
  for (size_t k = 0; readable && k < stats.size(); ++k) {
    const std::optional<float> v = eng::TryParseFloat(fields[stat_fields[k]]);
    readable = v.has_value();
    if (readable) stats[k] = *v;
  }
  // The wheel icons (blank for a text that cannot be read).
  const SpriteLib* lib = QM2::sprite_lib;
  for (size_t k = 0; k < 8; ++k) {
    AnimatedTileLogic* tile = _AT_array[k];
    eng::SpriteRenderer* sr = tile ? tile->spriteRenderer() : nullptr;
    if (!sr || !lib) continue;
    const int graphic = readable ? DB::ITEM_DEFS[static_cast<size_t>(wheel[k])].graphic_id : 0;
    // A graphic outside the sprite list clears the tile instead of reading past the end.
    sr->SetSprite(graphic >= 0 && graphic < static_cast<int>(lib->all_item_sprites.size())
                      ? lib->all_item_sprites[static_cast<size_t>(graphic)]
                      : nullptr);
  }
  if (!readable) {
    eng::Log::Warning("The slot's save text cannot be read; its preview stays empty.", kWhere);
    if (file_stats_text) file_stats_text->SetText("");
    // Returns before the hero figure is touched, so its colours stay as they were.
    return;
  }
  if (QM2::vizu_script) {
    QM2::vizu_script->ChangePaletteAndStats(VIZU_PALETTE_GROUP::BAT, eng::ParseInt(fields[8]), false);
    QM2::vizu_script->ChangePaletteAndStats(VIZU_PALETTE_GROUP::ARMOR, eng::ParseInt(fields[7]), false);
    QM2::vizu_script->ChangePaletteAndStats(VIZU_PALETTE_GROUP::HAIR, eng::ParseInt(fields[15]), false);
  }
  auto percent = [](float collected, float total) {
    // Rounded to the nearest whole and held at 100: 11 of 55 gives 20%, and 60 of 55 still gives
    // 100%.
    return std::min(100, static_cast<int>(std::nearbyint(collected / total * 100.f)));
  };
  if (file_stats_text)
    file_stats_text->SetText(eng::Format("{0}%\n\n{1}%\n\n{2}%\n\n{3}", percent(stats[0], 55), percent(stats[1], 33),
                                         percent(stats[2], 111), fields[11]));
}

// ---- touches ----

void OpeningMenuLogic::OnClickCallback() { StartRoutine(OnClickCallbackAsync()); }

// Answers a touch on the box in nextChoiceIndex: plays the tick, waits for the highlights to
// change, moves the cursor and then lets _DispatchTouch act for the screen.
eng::Routine OpeningMenuLogic::OnClickCallbackAsync() {
  // While the highlights of one touch are still changing, further touches are dropped.
  if (clickCd) co_return;
  play_sfx = true;
  clickCd = true;
  // On this copy step no tick sounds when the cursor is already on the box held in
  // _menu_choice_to_EX.
  if (stateFnName == "_STATE_Copy2" && menuChoiceIndex == _menu_choice_to_EX) play_sfx = false;
  if (play_sfx) _Tick();
  prevChoiceIndex = menuChoiceIndex;
  // Copied, because nextChoiceIndex may change during the waits below.
  const int touched = nextChoiceIndex;
  // Box 20 goes straight to the cloud step: no highlight, and the cursor stays where it was.
  if (touched == 20) {
    clickCd = false;
    _GoToState(STATE::CLOUD_HANDLE);
    co_return;
  }
  MenuChoiceLogic* touched_box = _Box(touched);
  MenuChoiceLogic* cursor_box = _Box(menuChoiceIndex);
  if (touched != menuChoiceIndex && touched != 4 && touched != 5 && notCopyOrEraser && cursor_box && touched_box) {
    // The old box starts to dim before the wait on the new one, so the two changes run side by
    // side. The wait that follows then ends when the dimming has ended too, at once if it already
    // has.
    const uint64_t dim = cursor_box->StartRoutine(cursor_box->HighlightAsync(false));
    co_await touched_box->HighlightAsync(true);
    eng::WaitWhile other{[dim] { return eng::engine().routines().IsRunning(dim); }};
    co_await other;
  } else if (touched_box) {
    co_await touched_box->HighlightAsync(true);
  }
  // Released before the dispatch, so that the screen entered next can take touches.
  clickCd = false;
  notCopyOrEraser = true;
  // Set before the dispatch: _EnterFileConfirm takes the chosen slot from the cursor.
  menuChoiceIndex = touched;
  _DispatchTouch(touched);
}

// Chooses by the routine's name as Update last recorded it. A box that the screen has no branch
// for changes no state; names other than the two here go on to _DispatchSideTouch.
void OpeningMenuLogic::_DispatchTouch(int box) {
  if (stateFnName == "_STATE_FileSelect") {
    _Advance();
    if (box == 4)
      _GoToState(STATE::COPY_1);
    else if (box == 5)
      _GoToState(STATE::ERASE_1);
    else if (box == 9)
      _GoToState(STATE::OP_OPTIONS_SETTINGS);
    else if (box >= 0 && box <= 3)
      _GoToState(STATE::FILE_SELECT_2);
  } else if (stateFnName == "_STATE_FileConfirm") {
    if (box == 8) {
      _StartSound();
      _GoToState(STATE::LOADING_SAVE);
    } else if (box == 7) {
      _Back();
      _BackToFileSelect(SaveFile::save_file_index);
    }
  } else {
    _DispatchSideTouch(box);
  }
}

// ---- the start of play ----

void OpeningMenuLogic::GameStart() {
  const int slot = SaveFile::save_file_index;
  // The wheel icons go back to the builder's pool, the hero figure back to the pause menu.
  _ReturnBorrowed();
  // Unlike the check in _ReturnBorrowed, this puts the figure back in its place whatever it hangs
  // on now.
  if (QM2::menu) QM2::menu->AvatarSetParent(nullptr, {27.8f, 1.3f, 0});
  if (QM2::level_builder) {
    std::vector<ParallaxScroller*>& scrollers = QM2::level_builder->parallax_scrollers;
    // Needs at least five scrollers, with the first and the fifth present. The fifth is then put
    // beside the first, with the same parent and scale.
    if (scrollers.size() > 4 && scrollers[0] && scrollers[4]) {
      eng::Transform& s4 = scrollers[4]->transform();
      const eng::Transform& s0 = scrollers[0]->transform();
      s4.SetParent(s0.parent(), false);
      s4.SetLocalPosition({0, 0, 0});
      s4.SetLocalScale(s0.localScale());
      s4.object()->SetLayer(GL::num_layer_DEFAULT);
    }
  }
  // Set four seconds before the present: at 100 seconds of running time it holds 96.
  SaveFile::time_file_was_loaded = static_cast<float>(eng::time().realtimeSinceStartup) - 4.f;
  // Set before the save is processed, so that code run by the load can already see it; the failure
  // branch takes it back.
  QM2::coming_from_opening_menu = true;
  if (QM2::save_file) {
    try {
      QM2::save_file->_NS_ProcessSaveDataString(SlotCache(slot).value_or(""), false);
    } catch (const std::exception& e) {
      // A text the save model refuses: back to file select on that slot instead of a black screen.
      eng::Log::Error(std::string("The chosen save slot could not be loaded: ") + e.what(), kWhere);
      // Undoes what entering LOADING_SAVE and the lines above did: the flag, the director's
      // pointer, the black cover and the silenced music. The tiles went back to the pool at the
      // top, so new ones are fetched before file select opens with the cursor on the same slot.
      QM2::coming_from_opening_menu = false;
      if (QM2::director) QM2::director->current_opening_menu = this;
      if (QM2::tv_hud) QM2::tv_hud->FadeToClear(1.f);
      if (QM2::sound_g) QM2::sound_g->AdjustMusicVolume("title_screen", 1, 10, false, false);
      _SpawnTiles();
      _BackToFileSelect(slot);
      return;
    }
  }
  // Reached once the save has been taken, so the HUD parts hidden by _EnterHealthAdvice come back
  // for play and stay hidden after a failed load.
  if (QM2::hud_heart) QM2::hud_heart->HudVisualSet(true);
  if (QM2::hud_screenMoney) QM2::hud_screenMoney->HudVisualSet(true);
  if (QM2::game_board) QM2::game_board->HudVisualSet(true);
  if (QM2::item_grid) QM2::item_grid->TittleVisualSet(true);
}

namespace {
// A new engine boots the title as the first did: focused, no login under way.
void ForgetOpeningMenu() {
  // These are static members and outlive the menu object, so they have to be put back by hand.
  OpeningMenuLogic::_FIRST_BOOT_UP = true;
  OpeningMenuLogic::IsFocus = true;
  OpeningMenuLogic::LoginCancelToken.reset();
}
// The constant exists for its initialiser, which registers the hook as the program starts; nothing
// reads it, hence the attribute.
[[maybe_unused]] const bool kOpeningMenuForgotten = eng::AddForgetHook(&ForgetOpeningMenu);
}  // namespace
