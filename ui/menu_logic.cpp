// The pause menu's frame: page strip, input order, art viewer, hints and the hero figure.
#include "ui/menu_logic.h"

#include <algorithm>
#include <cmath>

#include "core/i_control_adapter.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/rich_text.h"
#include "port/aspect_adjuster.h"
#include "port/photo_viewer.h"
#include "port/play_guide_manager.h"
#include "port/test_mgr.h"
#include "port/virtual_controller.h"
#include "script/director_logic.h"
#include "script/gis_interpreter.h"
#include "ui/sub_commands_logic.h"

namespace {
using MT = MenuLogic_MENU_TYPE;

// Frame time that ignores the game's time scale, so the menu's timers keep counting down while
// game time is slowed or stopped.
float UnscaledDt() { return eng::time().unscaledDeltaTime; }

// A lambda's routine: a routine is a member function or a lambda, never a static or free function
// (see cmake/fuzz.cmake).
eng::Routine BlinkRoutine(eng::SpriteRenderer* image, eng::RichText* caption) {
  // The two pointers go in as parameters rather than captures. A coroutine copies its parameters
  // into its own frame, while captures live in the lambda object, which is gone as soon as
  // BlinkRoutine returns.
  auto blink = [](eng::SpriteRenderer* img, eng::RichText* text) -> eng::Routine {
    // Starts as shown because StartBlink has already put the image at alpha 0.3 and the caption at
    // 1. The first change, after 0.75 s, therefore hides both. The loop has no end of its own and
    // runs until EndBlink or a new StartBlink stops the routine.
    bool shown = true;
    for (;;) {
      co_await eng::WaitSeconds{0.75f};
      shown = !shown;
      img->SetColor({1, 1, 1, shown ? 0.3f : 0.f});
      if (text) text->SetRendererAlpha(shown ? 1.f : 0.f);
    }
  };
  return blink(image, caption);
}

// The caption of a page-change hint (a text child "Caption"; none when the scene gives none).
eng::RichText* CaptionOf(eng::SpriteRenderer* image) {
  eng::Transform* child = image ? image->transform().Find("Caption") : nullptr;
  return child ? child->object()->GetComponent<eng::RichText>() : nullptr;
}

// The key that leafs left (or right), as the lessons name it; an arrow while no keyboard or pad
// has been used (touches only).
std::string LeafKeyCaption(bool left) {
  const std::string key =
      QM2::services.director ? QM2::services.director->ParseControlPrompts(left ? "@-PrevItem" : "@-NextItem")
                             : std::string();
  // The parsed prompt is used only when it holds this sprite tag. Without a director the key is
  // empty, so the search fails and the plain arrow is returned.
  if (key.find("<sprite=41>") == std::string::npos) return left ? "<" : ">";
  return key;
}
}  // namespace

// clang-format off
const std::array<float, 99> MenuLogic::_art_gallery_params = {
    17, 34, 2,       9, 18, 2,        18.62f, 34.5f, 2, 17.85f, 34.5f, 2, 7, 11, 1,
    19.8f, 34.5f, 2, 20.25f, 12, 2,   25, 30.5f, 2,     20.25f, 34.5f, 2, 26.35f, 33, 2,
    52.16f, 23.35f, 2, 16.5f, 34.5f, 2, 20, 34.5f, 2,   26.2f, 27.75f, 2, 16.8f, 13.78f, 2,
    26.3f, 30.75f, 2, 25.8f, 20.72f, 2, 13.25f, 26.21f, 2, 25.9f, 30.54f, 2, 26, 34, 2,
    25.3f, 34.5f, 2, 16.5f, 19, 1,    26.6f, 31.24f, 2, 26.26f, 21.84f, 2, 14.25f, 34.5f, 2,
    26.7f, 35, 2,    26.5f, 13.87f, 2, 26.4f, 34.75f, 2, 26.24f, 34.5f, 2, 5, 10, 1,
    18.17f, 29.7f, 2, 22.97f, 13.17f, 2, 26.2f, 22.14f, 2};
// clang-format on

float MenuLogic::PagePositionX(MENU_TYPE page, float current) {
  // Local x of the sheet that brings a page into view. The pages lie side by side on one sheet, so
  // the sheet moves right (79.8) to show the leftmost page and left (-79.8) to show the rightmost.
  // A type that is no page keeps the current x.
  switch (page) {
    case MT::Q1_BADGES:
      return 79.8f;
    case MT::Q1_MISSIONS:
      return 39.85f;
    case MT::Q1_TOOLS_ITEMS:
      return 0.f;
    case MT::Q1_STATUS:
      return -39.85f;
    case MT::Q1_ALBUM:
      return -79.8f;
    default:
      return current;
  }
}

void MenuLogic::Awake() {
  QM2::menu = this;
  MenuServices::pause_menu = this;
  // The sheet starts fully transparent and stays so until Summon fades it in.
  if (_FG_sprite) _FG_sprite->SetColor(eng::Color::Clear());
}

void MenuLogic::Start() {
  if (!_control && QM2::director) _control = QM2::director->control;
  if (!_avatar_palette && _FG_sprite)
    _avatar_palette = _FG_sprite->object()->GetComponentInChildren<DPSpritePalette>(true);
  // The figure's palette starts as a copy of the hero's base palette texture.
  const eng::Texture2D* hero = QM2::vizu_script ? QM2::vizu_script->OriginalPaletteTexture() : nullptr;
  if (hero) {
    _copy_texture = std::make_shared<eng::Texture2D>(hero->width(), hero->height(), hero->format(), false);
    // Each texel is one palette entry, so filtering between neighbours would mix unrelated
    // colours.
    _copy_texture->SetFilterMode(eng::FilterMode::Point);
    _copy_texture->SetPixels(hero->GetPixels());
    // The figure draws through its copy from the start (column 1, the hero's dressed colours).
    AvatarApplyColorSwap();
  }
}

void MenuLogic::OnDestroy() {
  // Clears the shared pointers only while they still name this menu, so a menu that has since
  // registered itself in Awake is not wiped out by the old one going away.
  if (QM2::menu == this) QM2::menu = nullptr;
  if (MenuServices::pause_menu == this) MenuServices::pause_menu = nullptr;
}

// Falls back to the director's control at each call, which covers the case where the director had
// none yet when Start ran.
IControlAdapter* MenuLogic::_Control() const {
  if (_control) return _control;
  return QM2::director ? QM2::director->control : nullptr;
}

void MenuLogic::_Sfx(int clip, float pitch, int source) const {
  if (QM2::services.sound) QM2::services.sound->PlayGlobalCommonSfx(clip, 1, pitch, source);
}

// This and the grid forwarders below tolerate a missing grid: getters give 0 or null, commands do
// nothing.
float MenuLogic::TalkTimer() const {
  const ItemGridLogic* grid = _Grid();
  return grid ? grid->vude_talk_timer : 0.f;
}

eng::RichText* MenuLogic::ItemGridText() {
  ItemGridLogic* grid = _Grid();
  return grid ? grid->text : nullptr;
}

eng::RichText* MenuLogic::ItemGridMenuNameText() {
  ItemGridLogic* grid = _Grid();
  return grid ? grid->menu_name_text : nullptr;
}

void MenuLogic::GridHandleConfirm() {
  if (ItemGridLogic* grid = _Grid()) grid->HandleConfirm();
}

void MenuLogic::GridMoveCursor(DIRECTION dir, bool with_sound) {
  if (ItemGridLogic* grid = _Grid()) grid->MoveCursor(dir, with_sound);
}

void MenuLogic::GridSetClickLock(bool locked) {
  if (ItemGridLogic* grid = _Grid()) grid->SetClickLock(locked);
}

void MenuLogic::GridHandleCancel() {
  if (ItemGridLogic* grid = _Grid()) grid->HandleCancel();
}

// ---- opening and closing ----

void MenuLogic::TurnOn(bool isGuide) {
  opened_as_guide = isGuide;
  if (isGuide)
    if (AspectAdjuster* adjuster = AspectAdjuster::Instance()) adjuster->EnablePillarAdjuster(false, false);
  _menu_array_index = 2;
  Summon(_menu_array[static_cast<size_t>(_menu_array_index)], SUMMON_STYLE::FROM_NOTHING);
  if (QM2::hud_screenMoney) QM2::hud_screenMoney->MenuOnScreen();
  if (ItemGridLogic* grid = _Grid()) {
    // Update takes no input while this timer is above 0, so a talk left over from the last visit
    // would otherwise block the freshly opened menu. The large word limit likewise shows the text
    // in full.
    grid->vude_talk_timer = 0;
    if (grid->text) grid->text->SetMaxVisibleWords(99999);
    if (isGuide) grid->SetClickLock(true);
  }
  if (IControlAdapter* c = _Control()) c->ResetPulseChecking();
  PlayGuideManager::CheckIsNeedHideGuideMsg();
}

void MenuLogic::Summon(MENU_TYPE menu_type, SUMMON_STYLE summon_style) {
  is_active = true;
  _curr_menu_type = menu_type;
  if (IControlAdapter* c = _Control(); c && c->vc) {
    c->vc->SetConfirmButtonRequest(true, ConfirmButtonType::Confirm);
    c->vc->SetControllerLayout(ControllerLayout::Menu);
  }
  // Relies on the enum keeping the five pages in one unbroken run from Q1_TOOLS_ITEMS to Q1_ALBUM.
  // Any other type plays no page sound and leaves the sheet's target where it was.
  const bool page = menu_type >= MT::Q1_TOOLS_ITEMS && menu_type <= MT::Q1_ALBUM;
  if (page) {
    _Sfx(120);
    _FG_end_pos = {PagePositionX(menu_type, _FG_end_pos.x), 0, 10};
    if (menu_type == MT::Q1_TOOLS_ITEMS && summon_style == SUMMON_STYLE::FROM_NOTHING && QM2::save_file)
      QM2::save_file->CompressItemIndexes();
  }
  // Twice the standard time covers the sideways slide; the fade of a fresh opening takes only half
  // of that.
  FreezeForAnimations(2 * ANIM_STANDARD_TIME);
  eng::Tweens& tweens = eng::engine().tweens();
  eng::Object* sheet = _FG_sprite ? _FG_sprite->object() : nullptr;
  if (summon_style == SUMMON_STYLE::FROM_SIDE) {
    // The grid gets its new contents halfway through the slide, which lasts twice this delay,
    // while the sheet is on the move between two pages.
    tweens.DelayedCall(
        ANIM_STANDARD_TIME,
        [this, menu_type] {
          if (ItemGridLogic* grid = _Grid()) grid->SetAttributes(menu_type, "", 0);
        },
        object(), true);
    if (sheet) {
      // A slide still running toward an earlier target would otherwise move the same sheet at the
      // same time.
      if (_fg_tween) tweens.Cancel(_fg_tween);
      _fg_tween = tweens.MoveLocal(sheet, _FG_end_pos, 2 * ANIM_STANDARD_TIME)
                      .SetEase(eng::Ease::InOutQuad)
                      .SetUnscaled()
                      .id();
    }
  } else {
    if (ItemGridLogic* grid = _Grid()) grid->SetAttributes(menu_type, "", 0);
    if (sheet) sheet->transform().SetLocalPosition(_FG_end_pos);
    // Drops a closing fade that may still be running, then sets the hidden state at once so that
    // nothing shows at its old alpha before the tween's first step.
    if (_fade_tween) tweens.Cancel(_fade_tween);
    _SetFade(0);
    _fade_tween =
        tweens.Value(0.f, 1.f, ANIM_STANDARD_TIME, [this](float t) { _SetFade(t); }).SetUnscaled().id();
  }
  if (ItemGridLogic* grid = _Grid()) grid->Summon(menu_type, summon_style);
  if (missionHeader) missionHeader->SetActive(true);
}

// Moves background, sheet and hero figure together from hidden (0) to full (1). The background
// goes to black, the other two to a white tint, which leaves their own colours unchanged.
void MenuLogic::_SetFade(float t) {
  if (_BG_sprite) _BG_sprite->SetColor(eng::Color::Lerp(eng::Color::Clear(), eng::Color::Black(), t));
  const eng::Color tint = eng::Color::Lerp(eng::Color::Clear(), eng::Color::White(), t);
  if (_FG_sprite) _FG_sprite->SetColor(tint);
  if (_avatar_palette) _avatar_palette->color = tint;
}

void MenuLogic::Dismiss() {
  is_active = false;
  if (missionHeader) missionHeader->SetActive(false);
  if (IControlAdapter* c = _Control(); c && c->vc) {
    c->vc->SetConfirmButtonRequest(false, ConfirmButtonType::Confirm);
    c->vc->RecoverPreviousLayout();
  }
  // Has to come before the type is set to NONE below, because leaving the viewer sets the type to
  // Q1_BADGES. The closing sound is played here, so the viewer's own is turned off.
  if (_curr_menu_type == MT::VIEW_ART) ExitArtViewerMode(false);
  _Sfx(121);
  eng::Tweens& tweens = eng::engine().tweens();
  if (_fade_tween) tweens.Cancel(_fade_tween);
  _fade_tween =
      tweens.Value(1.f, 0.f, ANIM_STANDARD_TIME, [this](float t) { _SetFade(t); }).SetUnscaled().id();
  if (ItemGridLogic* grid = _Grid()) grid->Dismiss();
  _curr_menu_type = MT::NONE;
  if (GisInterpreter::HasKeyword("hud_on_screen"))
    GisInterpreter::GIS_ProcessInstructions("hud_on_screen", {});
  PlayGuideManager::isNeedHideGuideMsg = false;
  if (AspectAdjuster* adjuster = AspectAdjuster::Instance()) adjuster->DisableAdjuster(false, false);
}

// Taking the larger value means a short freeze never cuts a longer one that is still running: with
// 0.4 s left, a request for 0.2 s keeps 0.4. The director's lock on pausing is asked for 0.1 s
// more than the requested duration.
void MenuLogic::FreezeForAnimations(float duration) {
  _animation_time = std::max(_animation_time, duration);
  if (QM2::director) QM2::director->DisallowPausingAndMenus(duration + 0.1f);
}

void MenuLogic::_HandleMenuChange(DIRECTION dir) {
  if (QM2::sub_commands && QM2::sub_commands->IsActive()) QM2::sub_commands->Dismiss();
  const int old = _menu_array_index;
  // The strip does not wrap. At index 4 a step right gives 5, clamped back to 4, so only sound 123
  // plays and the page stays. An open sub-command list has been closed by then even so.
  _menu_array_index = std::clamp(old + (dir == DIRECTION::RIGHT ? 1 : -1), 0, 4);
  if (_menu_array_index == old) {
    _Sfx(123);
    return;
  }
  Summon(_menu_array[static_cast<size_t>(_menu_array_index)], SUMMON_STYLE::FROM_SIDE);
}

// ---- input ----

void MenuLogic::Update() {
  // An active photo viewer stops everything here, the timers below included, so a remaining wait
  // resumes when it closes.
  if (!is_active || (photoViewer && photoViewer->isActive)) return;
  ItemGridLogic* grid = _Grid();
  // The talk timer runs out before the animation timer starts to count, since each returns early.
  // Input is read from the first frame on which both are at or below 0.
  if (grid && grid->vude_talk_timer > 0) {
    grid->vude_talk_timer -= UnscaledDt();
    return;
  }
  if (_animation_time > 0) {
    _animation_time -= UnscaledDt();
    return;
  }
  IControlAdapter* c = _Control();
  if (!c || c->START_PRESSED) return;
  if (_curr_menu_type == MT::Q1_TOOLS_ITEMS && grid) grid->CheckForEquipRequest();
  if (_curr_menu_type == MT::VIEW_ART) return _ArtViewerInput(*c);
  SubCommandsLogic* list = QM2::sub_commands;
  // One chain, so at most one action is taken per frame and the earlier test wins: with a page key
  // and confirm pressed together, only the page changes.
  if (c->CROUCH_PRESSED || c->GRAB_PRESSED || c->NEXT_ITEM) {
    _HandleMenuChange(DIRECTION::RIGHT);
  } else if (c->SPRINT_PRESSED || c->CAM_PRESSED || c->PREV_ITEM) {
    _HandleMenuChange(DIRECTION::LEFT);
  } else if (c->ALT_TOOL_PRESSED) {
    if (grid) grid->HandleSwap();
  } else if (c->CONFIRM_PRESSED) {
    if (grid) grid->HandleConfirm();
  } else if (c->CANCEL_PRESSED) {
    // At guide step 3 cancel is swallowed, so neither the list nor the grid sees it.
    if (QM2::save_file && QM2::save_file->guideSeqProgress == 3) return;
    // An open sub-command list takes the cancel before the grid, so one press closes or steps back
    // one layer only.
    if (list && list->IsActive())
      list->HandleCancelPress();
    else if (grid)
      grid->HandleCancel();
  } else if (TestMgr::bHandleMode && _curr_menu_type == MT::Q1_TOOLS_ITEMS && c->JUMP_PRESSED) {
    if (grid) grid->EatInMenuByJumpPress();
  } else if (c->DPAD_HAS_INPUT || c->PULSE_HAS_INPUT) {
    c->SilenceAndResetAllInputs();
  }
}

void MenuLogic::_ArtViewerInput(IControlAdapter& c) {
  if (c.CONFIRM_PRESSED || c.CAM_PRESSED) return ZoomOnArtUnlock();
  if (c.CANCEL_PRESSED) return ExitArtViewerMode(true);
  if (c.IsControlStickDeadZone(0.05f, true)) return;
  ItemGridLogic* grid = _Grid();
  eng::SpriteRenderer* art = grid ? grid->art_unlock : nullptr;
  if (!art) return;
  // The vertical pan range grows with the zoom step: a third of the table value at step 0, two
  // thirds at step 1, all of it at step 2. For art 0 with limit 34 that is about 11.3, 22.7 and
  // 34. The horizontal limit is the same at every step.
  float y_lim = _ART_Y_LIM;
  if (_ART_CURR_ZOOM == 1) y_lim *= 0.66667f;
  if (_ART_CURR_ZOOM == 0) y_lim *= 0.33334f;
  eng::Transform& t = art->transform();
  eng::Vec3 p = t.localPosition();
  // The picture moves against the stick, so the view seems to travel with it. The step is half the
  // axis value per call.
  p.x = std::clamp(p.x - 0.5f * c.LEFT_RIGHT_AXIS, -_ART_X_LIM, _ART_X_LIM);
  p.y = std::clamp(p.y - 0.5f * c.UP_DOWN_AXIS, -y_lim, y_lim);
  p.z = 10;
  t.SetLocalPosition(p);
}

// ---- trigger hints ----

void MenuLogic::StartBlink(bool isLeft) {
  uint64_t& blink = _Blink(isLeft);
  // Stops an earlier blink first, since two routines would toggle the same image against each
  // other. The reference writes the new routine id straight into the field for that side, where 0
  // means none.
  if (blink) StopRoutine(blink);
  blink = 0;
  eng::SpriteRenderer* image = _TriggerImage(isLeft);
  if (!image) return;
  image->SetEnabled(true);
  image->SetColor({1, 1, 1, 0.3f});
  eng::RichText* caption = CaptionOf(image);
  if (caption) {
    caption->SetText(LeafKeyCaption(isLeft));
    caption->SetRendererAlpha(1.f);
    caption->object()->SetActive(true);
  }
  blink = StartRoutine(BlinkRoutine(image, caption));
}

void MenuLogic::EndBlink(bool isLeft) {
  uint64_t& blink = _Blink(isLeft);
  if (blink) StopRoutine(blink);
  blink = 0;
  eng::SpriteRenderer* image = _TriggerImage(isLeft);
  if (!image) return;
  image->SetColor({1, 1, 1, 0.3f});
  image->SetEnabled(false);
  if (eng::RichText* caption = CaptionOf(image)) caption->object()->SetActive(false);
}

// ---- art viewer ----

void MenuLogic::EnterArtViewerMode(const std::string& art_to_load) {
  const int art = eng::ParseInt(art_to_load);
  // Thrown before any state changes, so a bad number leaves the current page as it was. The table
  // has 33 rows of three values, hence 0 to 32.
  if (art < 0 || art > 32) throw std::out_of_range("No art number " + art_to_load + " in the gallery table");
  _art_to_load = art_to_load;
  _curr_menu_type = MT::VIEW_ART;
  _animation_time = 2 * ANIM_STANDARD_TIME;
  // Each row holds the x limit, the y limit and the highest zoom step. Art 4 starts at 12 and
  // reads 7, 11 and 1, so it has a single zoom step.
  const size_t at = static_cast<size_t>(art) * 3;
  _ART_X_LIM = _art_gallery_params[at];
  _ART_Y_LIM = _art_gallery_params[at + 1];
  _ART_ZOOM_LIM = _art_gallery_params[at + 2];
  _ART_CURR_ZOOM = 0;
  ItemGridLogic* grid = _Grid();
  if (!grid) return;
  eng::Tweens& tweens = eng::engine().tweens();
  eng::SpriteRenderer* bg = grid->art_bg;
  eng::SpriteRenderer* art_sprite = grid->art_unlock;
  auto fade_art_in = [art_sprite, &tweens] {
    if (!art_sprite) return;
    tweens
        .Value(eng::Color::Clear(), eng::Color::White(), ANIM_STANDARD_TIME,
               [art_sprite](eng::Color col) { art_sprite->SetColor(col); })
        .SetUnscaled();
  };
  // Runs when the background has finished turning black. The name is captured by value because the
  // call comes after this method has returned. Position and scale are reset since the sprite keeps
  // the pan and zoom of the last picture.
  auto load_art = [art_sprite, art_to_load] {
    if (!art_sprite) return;
    const std::string path = "ArtUnlock/" + art_to_load;
    eng::RenderSystem& rs = eng::engine().Service<eng::RenderSystem>();
    std::shared_ptr<eng::Texture2D> texture = rs.LoadTexture(path);
    if (texture)
      art_sprite->SetSprite(eng::Sprite::Create(
          texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
          {0.5f, 0.5f}));
    else
      art_sprite->SetSprite(rs.GetSprite(path));
    art_sprite->SetEnabled(true);
    art_sprite->transform().SetLocalPosition({0, 0, 10});
    art_sprite->transform().SetLocalScale({1.1f, 1.1f, 1.1f});
  };
  if (!bg) {
    load_art();
    fade_art_in();
    return;
  }
  bg->SetEnabled(true);
  tweens
      .Value(eng::Color::Clear(), eng::Color::Black(), ANIM_STANDARD_TIME,
             [bg, fade_art_in](eng::Color col) {
               bg->SetColor(col);
               fade_art_in();
             })
      .SetUnscaled()
      .OnComplete(load_art);
}

void MenuLogic::ZoomOnArtUnlock() {
  const int limit = static_cast<int>(std::lround(_ART_ZOOM_LIM));
  // Steps up and wraps to 0 past the limit: 0, 1, 2, 0 for a limit of 2, and 0, 1, 0 for a limit
  // of 1. The scales are 1.1, 2.2 and 4.4, doubling each time.
  _ART_CURR_ZOOM = _ART_CURR_ZOOM >= limit ? 0 : _ART_CURR_ZOOM + 1;
  _animation_time = ANIM_STANDARD_TIME;
  ItemGridLogic* grid = _Grid();
  eng::SpriteRenderer* art = grid ? grid->art_unlock : nullptr;
  eng::Tweens& tweens = eng::engine().tweens();
  if (_ART_CURR_ZOOM >= 1) {
    _Sfx(12, 1.3f, 0);
    const float s = _ART_CURR_ZOOM == 1 ? 2.2f : 4.4f;
    if (art) tweens.Scale(art->object(), {s, s, s}, ANIM_STANDARD_TIME).SetUnscaled();
  } else {
    _Sfx(13, 1.3f, 0);
    if (!art) return;
    tweens.Scale(art->object(), {1.1f, 1.1f, 1.1f}, ANIM_STANDARD_TIME).SetUnscaled();
    const eng::Vec3 p = art->transform().localPosition();
    // Shrinking also draws the picture back toward the centre, because the pan range is smaller at
    // step 0. A y of 34 at step 2 becomes about 11.3, just the step 0 limit for art 0.
    tweens.MoveLocal(art->object(), {p.x * 0.5f, p.y / 3, 10}, ANIM_STANDARD_TIME).SetUnscaled();
  }
}

void MenuLogic::ExitArtViewerMode(bool play_sfx) {
  if (play_sfx) _Sfx(121, 1.2f, 0);
  // The viewer always returns to the badges page, and the short wait keeps the key that closed it
  // from acting there while the fade runs.
  _curr_menu_type = MT::Q1_BADGES;
  _animation_time = ANIM_STANDARD_TIME;
  ItemGridLogic* grid = _Grid();
  if (!grid) return;
  eng::Tweens& tweens = eng::engine().tweens();
  if (eng::SpriteRenderer* bg = grid->art_bg)
    tweens
        .Value(eng::Color::Black(), eng::Color::Clear(), ANIM_STANDARD_TIME,
               [bg](eng::Color c) { bg->SetColor(c); })
        .SetUnscaled();
  if (eng::SpriteRenderer* art = grid->art_unlock)
    tweens
        .Value(eng::Color::White(), eng::Color::Clear(), ANIM_STANDARD_TIME,
               [art](eng::Color c) { art->SetColor(c); })
        .SetUnscaled();
}

// ---- the hero figure ----

void MenuLogic::AvatarSetupColorSwap(VIZU_PALETTLE_INDEX vizu_palette_index, eng::Color new_color) {
  // Changes one row of column 1 in the copy only, so the hero's own palette is untouched. Needs
  // the copy made in Start. Several colours can be set before one AvatarApplyColorSwap makes them
  // visible.
  _copy_texture->SetPixel(1, static_cast<int>(vizu_palette_index), new_color);
}

void MenuLogic::AvatarApplyColorSwap() {
  _copy_texture->Apply();
  if (!_avatar_palette) return;
  _avatar_palette->SetPalette(_copy_texture, true);
  _avatar_palette->SetPaletteIndex(1);
}

void MenuLogic::AvatarSetParent(eng::Transform* parent, eng::Vec3 local_position) {
  if (!_avatar_palette) return;
  eng::Transform* home = _FG_sprite ? &_FG_sprite->transform() : &transform();
  _avatar_palette->transform().SetParent(parent ? parent : home, false);
  // A borrowed figure is shown at once. Back on the sheet it is hidden, and the menu's next fade
  // brings it in together with the sheet.
  _avatar_palette->color = parent ? eng::Color::White() : eng::Color::Clear();
  _avatar_palette->transform().SetLocalPosition(local_position);
  // Drawn just over the picture it stands on: the sheet, or the borrower's (the title art).
  const eng::SpriteRenderer* under =
      parent ? parent->object()->GetComponent<eng::SpriteRenderer>() : _FG_sprite;
  eng::SpriteRenderer* figure =
      _avatar_palette->sp ? _avatar_palette->sp : _avatar_palette->GetComponent<eng::SpriteRenderer>();
  if (figure && under) {
    figure->SetSortingLayerName(under->sortingLayerName());
    figure->SetSortingOrder(under->sortingOrder() + 1);
  }
}
