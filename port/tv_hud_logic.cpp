/*
 * Runs the master HUD: fades, the pause screen and guide arrow, the menu and account buttons,
 * confirm dialogs and the cloud-save screen. Scene objects are optional, so setters store the
 * state in members and then apply it to whatever is bound. Fades and blinks are tweens whose ids
 * are kept, so a new one can cancel the old. Confirm dialogs pass through the publisher account:
 * ShowConfirmDialog stores the type there and ConfirmSure reads it back to act. An upload raises
 * the mask, and UploadSaveFinish or UploadSaveFaild lowers it again.
 */
#include "port/tv_hud_logic.h"

#include <cmath>
#include <ctime>
#include <optional>

#include "core/db.h"
#include "core/qm2.h"
#include "core/menu_services.h"
#include "core/save_data_handler.h"
#include "core/save_file.h"
#include "core/save_services.h"
#include "core/i_control_adapter.h"
#include "core/persistence_services.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/utf8.h"
#include "port/aspect_adjuster.h"
#include "port/cloud_choice.h"
#include "port/toast_utils.h"
#include "port/manager/mgr7151.h"
#include "port/manager/test_mgr.h"
#include "port/pause_screen_rich_text.h"
#include "port/play_guide_manager.h"
#include "port/virtual_controller.h"

namespace {

// The service holds the address of the control pointer, so both that address and the pointer
// behind it may be null.
VirtualController* Controller() {
  IControlAdapter* const* control = QM2::services.director_control;
  return control && *control ? (*control)->vc : nullptr;
}

IPublisherAccount* Store() { return QM2::services.publisher; }

// Without a publisher the channel is 0, which matches none of the channel cases in this file.
int Channel() { return Store() ? Store()->ChannelType() : 0; }

// Searches direct children only. A null parent gives null, and SetActive below ignores null, so
// lookups can be nested without checks between them.
eng::Object* ChildNamed(eng::Object* parent, std::string_view name) {
  if (!parent) return nullptr;
  for (eng::Transform* c : parent->transform().children())
    if (c->object()->name() == name) return c->object();
  return nullptr;
}

void SetActive(eng::Object* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

void TVHudLogic::Awake() {
  if (!gmTestButtons.empty()) {
    SetActive(gmTestButtons[0], false);
    if (TestMgr::bShowGM) SetActive(gmTestButtons[0], true);
  }
  QM2::Register(this);
  // References are looked up only where the scene left them unbound.
  if (pause_screen && !_pause_screen_bg) _pause_screen_bg = pause_screen->GetComponent<eng::Image>();
  if (_screen_fader && !_screen_fader_img) _screen_fader_img = _screen_fader->GetComponent<eng::Image>();
  if (!canvas) canvas = object()->GetComponent<eng::Canvas>();
  if (canvas) canvasRectTran = &eng::RectTransformOf(canvas->object());
  if (canvas && !_master_canvas_group)
    _master_canvas_group = canvas->object()->GetComponent<eng::CanvasGroup>();
  if (titleButtons) titleBtnRectTran = &eng::RectTransformOf(titleButtons);
  SetActive(pause_screen, false);
  SetActive(titleButtons, false);
  _SetFaderAlpha(0.f);
  _SetMasterAlpha(master_alpha);
  const int channel = Channel();
  // The size test covers index 4, the highest read below. Channel 3 keeps buttons 3, 4 and 0, with
  // button 0 moved to where button 2 stood; other channels above 1 keep 3 and 4. A dropped button
  // also stays out of level1MenuBtns, so MenuButtons and WhenMenuDepthChange no longer touch it.
  if (channel > 1 && commonButtons.size() >= 5) {
    std::vector<eng::Object*> kept;
    if (channel == 3) {
      kept = {commonButtons[3], commonButtons[4], commonButtons[0]};
      if (commonButtons[0] && commonButtons[2])
        commonButtons[0]->transform().SetLocalPosition(commonButtons[2]->transform().localPosition());
    } else {
      kept = {commonButtons[3], commonButtons[4]};
    }
    commonButtons = std::move(kept);
  }
}

void TVHudLogic::Start() {
  FadeToClear(2.f);
  LoadUpLoadSaveClickData();
}

void TVHudLogic::_SetSortingOrder(int order) {
  sorting_order = order;
  if (canvas) canvas->SetSortingOrder(order);
}

void TVHudLogic::_SetFaderAlpha(float a) {
  fader_alpha = a;
  if (_screen_fader_img) _screen_fader_img->SetRendererAlpha(a);  // above 1 draws as opaque
}

void TVHudLogic::_SetMasterAlpha(float a) {
  master_alpha = a;
  if (_master_canvas_group) _master_canvas_group->SetAlpha(a);
}

float TVHudLogic::GetBlackBgWidth() const { return recBg2 ? recBg2->size().x : black_bg_width; }

void TVHudLogic::SetBlackBgEnabled(bool on) {
  pause_screen_bg_enabled = on;
  if (_pause_screen_bg) _pause_screen_bg->SetEnabled(on);
}

// A fade or a screen set at once takes the fader over: the running fade stops, and the opening's
// clearness check, which would clear the screen whatever it shows by then, is dropped.
void TVHudLogic::_CancelFade() {
  eng::Tweens& tw = eng::engine().tweens();
  if (_fade_tween) tw.Cancel(_fade_tween);
  if (_clear_guard) tw.Cancel(_clear_guard);
  if (_clearness_guard) tw.Cancel(_clearness_guard);
  // Zero stands for no tween, which is what IsFading and the tests above rely on.
  _fade_tween = _clear_guard = _clearness_guard = 0;
}

bool TVHudLogic::IsFading() const { return _fade_tween && eng::engine().tweens().IsRunning(_fade_tween); }

void TVHudLogic::FadeToBlack(std::function<void()> complete_callback, float transition_time,
                             bool zoom_in) {
  eng::Log::Info("FadeToBlack", "TVHudLogic");
  _CancelFade();
  _SetFaderAlpha(0.f);
  // The value runs on to 1.1, and anything from 1 up draws opaque, so the screen is already fully
  // black shortly before the callback runs.
  _fade_tween = eng::engine()
                    .tweens()
                    .Value(0.f, 1.1f, transition_time, [this](float a) { _SetFaderAlpha(a); })
                    .SetHolder(object())
                    .OnComplete([this, cb = std::move(complete_callback)] {
                      // The id is cleared before the callback. A callback that starts another fade
                      // stores a new id, which clearing afterwards would wipe out.
                      _fade_tween = 0;
                      if (cb) cb();
                    });
  if (zoom_in && QM2::services.camera_control) QM2::services.camera_control->MapZoom(transition_time);
  if (QM2::services.close_all_dialoguers) QM2::services.close_all_dialoguers();
}

void TVHudLogic::FadeToClear(float transition_time) {
  eng::Log::Info("FadeToClear", "TVHudLogic");
  _CancelFade();
  eng::Tweens& tw = eng::engine().tweens();
  // Starts from the current alpha, so a half-finished fade to black turns back without a jump. It
  // runs on unscaled time and so also clears while the game is paused.
  _fade_tween = tw.Value(fader_alpha, 0.f, transition_time, [this](float a) { _SetFaderAlpha(a); })
                    .SetDelay(0.1f)
                    .SetUnscaled()
                    .SetHolder(object())
                    .OnComplete([this] { _fade_tween = 0; });
  // A check that the fader does not stay dark if the fade was lost. For a 2 s fade it fires at 2 *
  // 0.5 + 0.1 = 1.1 s, while the fade itself ends at about 2.1 s; a fade still running is left
  // alone, and otherwise the alpha goes to 0 at once.
  _clear_guard = tw.DelayedCall(
      transition_time * 0.5f + 0.1f,
      [this] {
        _clear_guard = 0;
        if (!IsFading()) _SetFaderAlpha(0.f);
      },
      object(), /*unscaled=*/true);
}

// Showing asks for the confirm button, removes the pad layout and lifts the canvas to order 102;
// hiding undoes this. The picture, background alpha and sound are then handled the same way for
// both.
void TVHudLogic::AppearPauseScreen(bool make_visible, bool play_sfx, float bg_alpha) {
  VirtualController* vc = Controller();
  if (make_visible) {
    if (vc) {
      vc->SetConfirmButtonRequest(true, ConfirmButtonType::Confirm);
      vc->SetControllerLayout(ControllerLayout::None);
    }
    _SetSortingOrder(102);
    PlayGuideManager::CheckIsNeedHideGuideMsg();
  } else {
    // On the title level the confirm button and the raised order stay, as the title's own buttons
    // use order 102 as well. Without a level service this counts as not being the title.
    const bool title = QM2::services.persist_level && QM2::services.persist_level->GetLevelName() == "game_start";
    if (!title) {
      if (vc) vc->SetConfirmButtonRequest(false, ConfirmButtonType::Confirm);
      _SetSortingOrder(0);
    }
    PlayGuideManager::isNeedHideGuideMsg = false;
    // Brings back the layout that was replaced by None when the screen was shown.
    if (vc) vc->RecoverPreviousLayout();
    SetBlackBgEnabled(true);  // left out for the pad layout editor only
  }
  pause_screen_visible = make_visible;
  pause_screen_bg_alpha = bg_alpha;
  if (pause_screen) pause_screen->SetActive(make_visible);
  if (_pause_screen_bg) _pause_screen_bg->SetColor({0, 0, 0, bg_alpha});
  if (play_sfx && QM2::services.sound)
    QM2::services.sound->PlayGlobalCommonSfx(make_visible ? 120 : 121, 1, 1.25f, 1);
}

void TVHudLogic::TvHudMaster_FadeOut(float duration) {
  eng::Tweens& tw = eng::engine().tweens();
  if (_master_tween) tw.Cancel(_master_tween);
  // Starts from the present alpha, and both directions share one tween id, so reversing halfway
  // cancels the other and goes on smoothly.
  _master_tween = tw.Value(master_alpha, 0.f, duration, [this](float a) { _SetMasterAlpha(a); })
                      .SetUnscaled()
                      .SetHolder(object())
                      .id();
}

void TVHudLogic::TvHudMaster_FadeIn(float duration) {
  eng::Tweens& tw = eng::engine().tweens();
  if (_master_tween) tw.Cancel(_master_tween);
  _master_tween = tw.Value(master_alpha, 1.f, duration, [this](float a) { _SetMasterAlpha(a); })
                      .SetUnscaled()
                      .SetHolder(object())
                      .id();
}

// Sets the arrow by position alone: it drops any text named earlier, so a caller that points at
// text must store that text after this call.
void TVHudLogic::ShowGuideArrow(bool visible, eng::Vec3 position, eng::Vec3 rotation) {
  eng::Tweens& tw = eng::engine().tweens();
  if (_arrow_blink) tw.Cancel(_arrow_blink);
  _arrow_blink = 0;
  _SetGuideArrowAlpha(0.f);
  if (visible)
    _arrow_blink = tw.Value(0.f, 1.f, 0.9f, [this](float a) { _SetGuideArrowAlpha(a); })
                       .SetLoops(-1, eng::LoopType::PingPong)
                       .SetUnscaled()
                       .SetHolder(object())
                       .id();
  guide_arrow_visible = visible;
  guide_arrow_position = position;
  guide_arrow_rotation = rotation;
  _arrow_base_text.clear();
  if (guideArrow) {
    guideArrow->object()->SetActive(visible);
    guideArrow->transform().SetLocalPosition(position);
    guideArrow->transform().SetLocalEulerAngles(rotation);
  }
  _PlaceGuidePointer();
}

// Points the arrow at a character found through `baseText`, shifted by `add` characters and then
// by `addPosition`. If the text is not found, only `addPosition` counts, from the origin.
void TVHudLogic::ShowGuideArrowBaseText(bool visible, const std::string& baseText, eng::Vec3 rotation, int add,
                                        eng::Vec3 addPosition) {
  eng::Vec3 position{0, 0, 0};
  // Decoded to code points because the laid-out text is compared one character at a time, while
  // UTF-8 may take several bytes for each.
  const std::u32string wanted = eng::utf8::Decode(baseText);
  const int i = _BaseTextIndex(wanted);
  if (i >= 0) {
    const auto& chars = pointerRichText->text->textInfo().characterInfo;
    const int n = static_cast<int>(chars.size());
    // Counts from the last matched character: a match at 10 of length 3 with add = 1 gives 10 + 3
    // - 1 + 1 = 13. An index outside 1 to n - 1 leaves the position at the origin.
    const int k = i + static_cast<int>(wanted.size()) - 1 + add;
    if (k >= 1 && k < n) {
      const eng::CharacterInfo& c = chars[static_cast<size_t>(k)];
      const eng::Vec2 mid = (c.topLeft + c.bottomRight) * 0.5f;
      // Moves x by side of the centre: -200 becomes -170, and 100 becomes 150.
      position = {mid.x < 0 ? mid.x * 0.85f : mid.x * 1.5f, mid.y, 0};
    }
  }
  if (!(addPosition == eng::Vec3{0, 0, 0})) position = position + addPosition;
  ShowGuideArrow(visible, position, rotation);
  // ShowGuideArrow has just cleared the text and placed the pointer by position, so the text is
  // stored now and the pointer placed a second time.
  _arrow_base_text = wanted;
  _PlaceGuidePointer();
}

// Returns the index of the first match in the laid-out text, or -1 when the text is missing, empty
// or not found.
int TVHudLogic::_BaseTextIndex(const std::u32string& wanted) const {
  eng::RichText* text = pointerRichText ? pointerRichText->text : nullptr;
  if (!text || wanted.empty()) return -1;
  const auto& chars = text->textInfo().characterInfo;
  const int n = static_cast<int>(chars.size());
  const int len = static_cast<int>(wanted.size());
  for (int i = 0; i + len < n; ++i) {
    bool match = true;
    for (int j = 0; j < len && match; ++j)
      match = chars[static_cast<size_t>(i + j)].character == wanted[static_cast<size_t>(j)];
    if (match) return i;
  }
  return -1;
}

// While a guide arrow is up, a back click counts only at the very place the arrow names; with no
// arrow it always counts. Where the arrow object exists, its active state decides and not the
// flag.
bool TVHudLogic::checkIsCanClickBack(eng::Vec3 position) const {
  if (guideArrow) {
    if (!guideArrow->object()->activeSelf()) return true;
  } else if (!guide_arrow_visible) {
    return true;
  }
  const eng::Vec3 d = guide_arrow_position - position;
  // Compares squared lengths, so the tolerance is a distance of 0.00001.
  return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

// Swaps the menu and pause button sets and rebuilds level1MenuBtns from the set now shown plus the
// common buttons. WhenMenuDepthChange later hides or shows exactly that list, so it must be
// rebuilt at every swap.
void TVHudLogic::MenuButtons(bool show) {
  level1MenuBtns.clear();
  if (titleButtons && titleButtons->activeSelf()) titleButtons->SetActive(false);
  if (show)
    if (AspectAdjuster* a = AspectAdjuster::Existing()) a->DisableAdjusterFix();
  for (eng::Object* b : menuButtons) {
    if (show) level1MenuBtns.push_back(b);
    SetActive(b, show);
  }
  for (eng::Object* b : pauseButtons) {
    if (!show) level1MenuBtns.push_back(b);
    SetActive(b, !show);
  }
  for (eng::Object* b : commonButtons) level1MenuBtns.push_back(b);
  menu_buttons_shown = show;
}

void TVHudLogic::WhenMenuDepthChange(bool isLevel1) {
  for (eng::Object* b : level1MenuBtns) SetActive(b, isLevel1);
  menu_depth_level1 = isLevel1;
  if (noticeOpen)
    if (eng::Image* img = [this] {
          eng::Object* n = ChildNamed(pause_screen, "Notice");
          return n ? n->GetComponent<eng::Image>() : nullptr;
        }())
      img->SetSpriteByName(noticeUnRead ? kNoticeRedSprite : kNoticeSprite);
}

// The title and the pause screen each have their own Notice button, and both must show the same
// state.
void TVHudLogic::_SetNoticeSprite(const char* sprite) {
  notice_sprite = sprite;
  for (eng::Object* root : {titleButtons, pause_screen})
    if (eng::Object* n = ChildNamed(root, "Notice"))
      if (auto* img = n->GetComponent<eng::Image>()) img->SetSpriteByName(sprite);
}

void TVHudLogic::SetSDKButtonsVisual(bool isShow) {
  sdk_buttons_visible = isShow;
  SetActive(titleButtons, isShow);
  const int channel = Channel();
  // Channels 2 and 4 lose three title buttons. Channel 3 loses two, and its Forum button moves
  // into the place QGroup leaves.
  if (channel == 2 || channel == 4) {
    for (const char* name : {"Forum", "StrategyTools", "QGroup"}) SetActive(ChildNamed(titleButtons, name), false);
  } else if (channel == 3) {
    SetActive(ChildNamed(titleButtons, "StrategyTools"), false);
    eng::Object* group = ChildNamed(titleButtons, "QGroup");
    SetActive(group, false);
    if (eng::Object* forum = ChildNamed(titleButtons, "Forum"); forum && group)
      forum->transform().SetLocalPosition(group->transform().localPosition());
  }
  if (isShow) {
    // The answer comes through a callback, which hides the Notice buttons or goes on to fetch the
    // unread state.
    if (Store()) Store()->CheckNotice([this](bool open) { OnCheckNotice(open); });
    _SetSortingOrder(102);
  } else {
    _SetSortingOrder(0);
  }
}

void TVHudLogic::OnCheckNotice(bool open) {
  noticeOpen = open;
  if (!open) {
    SetActive(ChildNamed(titleButtons, "Notice"), false);
    SetActive(ChildNamed(pause_screen, "Notice"), false);
    return;
  }
  eng::Prefs& prefs = eng::engine().prefs();
  // The notice opens by itself once; the stored 1 makes later visits ask only for the unread
  // state. It is stored before the notice opens, so leaving in the middle does not bring it up
  // again.
  if (prefs.GetInt(kFirstOpenKey, 0) == 1) {
    GetNoticeState();
    return;
  }
  prefs.SetInt(kFirstOpenKey, 1);
  if (Store()) Store()->OpenNotice([this] { GetNoticeState(); });
}

void TVHudLogic::GetNoticeState() {
  if (!Store()) return;
  Store()->GetNoticeState([this](bool unread) {
    // This only ever raises the flag. It is lowered when the player opens the notice in BtnClick,
    // while the sprite follows each answer.
    if (unread) noticeUnRead = true;
    _SetNoticeSprite(unread ? kNoticeRedSprite : kNoticeSprite);
  });
}

void TVHudLogic::BtnClick(int i) {
  IPublisherAccount* store = Store();
  if (!store) return;
  switch (i) {
    case 1: store->OpenJump("2"); break;
    case 2: store->OpenJump("1"); break;
    case 3: store->JoinQQGroup(); break;
    case 4:
      if (noticeOpen) {
        noticeUnRead = false;
        _SetNoticeSprite(kNoticeSprite);
        // The state is asked for again through the notice's callback, which corrects the sprite if
        // something is still unread.
        store->OpenNotice([this] { GetNoticeState(); });
      }
      break;
    case 5: store->OpenService(); break;
    default: break;
  }
}

void TVHudLogic::ShowWebPage(const std::string& url) {
  eng::Log::Info("ShowWebPage: " + url, "TVHudLogic");
  Mgr7151::OpenUrl(url);
}

void TVHudLogic::ExitGame() { eng::engine().Quit(); }

void TVHudLogic::OnButtonGMClick() {
  if (Mgr7151* m = Mgr7151::Instance(); m && m->ViewMgr) m->ViewMgr->OpenView(EnumViewName::GmInputPanel);
}

// Fits the title buttons to the visible area left by the aspect adjuster. The bars are measured in
// screen units, so they are divided by the canvas scale.
void TVHudLogic::ReCalculateAspectAdjuster() {
  AspectAdjuster* a = AspectAdjuster::Existing();
  if (!a || !titleBtnRectTran) return;
  const eng::Vec3 scale = canvasRectTran ? canvasRectTran->transform().localScale() : eng::Vec3{1, 1, 1};
  if (a->fixType == AspectAdjuster::FixType::PillarFix) {
    // With widths of 1920 and 1440 and a scale of 1, b is (1920 - 1440) * 0.5 = 240, and the
    // buttons are inset by 240 on the left and right.
    const float b = (a->originSize.x - a->viewportSize.x) * 0.5f / scale.x;
    fixValue.x = std::abs(b);
    titleBtnRectTran->SetOffsetMax({-b, 0});
    titleBtnRectTran->SetOffsetMin({b, 0});
  } else if (a->fixType == AspectAdjuster::FixType::LetterFix) {
    // With heights of 1080 and 960 and a scale of 1, c is 60; only the bottom edge is raised, and
    // the top stays where it is.
    const float c = (a->originSize.y - a->viewportSize.y) * 0.5f / scale.y;
    fixValue.y = std::abs(c);
    titleBtnRectTran->SetOffsetMax({0, 0});
    titleBtnRectTran->SetOffsetMin({0, c});
  } else {
    titleBtnRectTran->SetOffsetMax({0, 0});
    titleBtnRectTran->SetOffsetMin({0, 0});
  }
}

void TVHudLogic::DirectSetScreen(float alpha) {
  // A running fade would overwrite the alpha on its next step, so it is stopped first.
  _CancelFade();
  _SetFaderAlpha(alpha);
}

void TVHudLogic::EnsureClearnessForOpening() {
  eng::Tweens& tw = eng::engine().tweens();
  // Calling again restarts the 2.5 s wait, so only one check is ever pending.
  if (_clearness_guard) tw.Cancel(_clearness_guard);
  _clearness_guard = tw.DelayedCall(
      2.5f,
      [this] {
        _clearness_guard = 0;
        if (!IsFading()) _SetFaderAlpha(0.f);  // a fade under way (to a save's room) goes on
      },
      object());
}

void TVHudLogic::ShowMask(bool show, int kind) {
  mask_visible = show;
  SetActive(maskText, show);
  if (show) {
    // Kind 1 shows the upload text and any other kind the fetching text. Hiding leaves the text
    // alone, so the kind does not matter then.
    mask_text = kind == 1 ? kMaskUploading : kMaskFetching;
    if (maskLabel) maskLabel->SetText(mask_text);
  }
  // The opening menu takes no clicks for as long as the mask is up.
  if (MenuServices::opening_menu) MenuServices::opening_menu->SetCanClick(!show);
}

// ---------------------------------------------------------------- confirm dialogs
namespace {

// Gives the part before the first comma, or the whole text when there is none, as substr cuts npos
// to the end.
std::string FirstField(const std::string& text) { return text.substr(0, text.find(',')); }

void Toast(const std::string& text) { ToastUtils::showToast(text); }

std::optional<IPublisherAccount::CloudSlot> CloudSlotAt(int i) {
  return Store() ? Store()->GetCloudSlot(i) : std::nullopt;
}

// A missing publisher, a missing slot and a slot without data all count as empty.
bool CloudSlotEmpty(int i) {
  std::optional<IPublisherAccount::CloudSlot> slot = CloudSlotAt(i);
  return !slot || slot->gameData.empty();
}

int64_t NowSeconds() {
  // A clock set from outside takes the place of the system time, so the daily count can be run
  // against a chosen moment.
  if (TVHudLogic::now_clock) return TVHudLogic::now_clock();
  return static_cast<int64_t>(std::time(nullptr));
}

int64_t LocalMidnight(int64_t t) {
  std::time_t tt = static_cast<std::time_t>(t);
  std::tm local{};
  localtime_r(&tt, &local);
  local.tm_hour = local.tm_min = local.tm_sec = 0;
  // Minus one lets mktime work out daylight saving for midnight itself, which may differ from the
  // time passed in on a day the clocks change.
  local.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&local));
}

std::string FormatDate(int64_t t) {
  std::time_t tt = static_cast<std::time_t>(t);
  std::tm local{};
  localtime_r(&tt, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
  return buf;
}

std::optional<int64_t> ParseDate(const std::string& text) {
  std::tm local{};
  const char* end = strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &local);
  // The whole text must fit the format FormatDate writes; anything left over makes it unreadable,
  // and the caller then resets the counter.
  if (!end || *end != '\0') return std::nullopt;
  local.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&local));
}

}  // namespace

void TVHudLogic::ShowConfirmDialog(int type) {
  // Stored before any check, because the branches that skip the question call ConfirmSure
  // directly, and it reads the type from here.
  if (Store()) Store()->SetConfirmType(type);
  std::string question, tip;
  switch (type) {
    case 1: question = "是否退出游戏"; break;
    case 2: question = "是否退出登录"; break;
    case 3: question = "是否注销账号"; break;
    case 4:
      // An index of -1 means that side has no slot picked; both are needed, the source and the
      // target.
      if (cloudLeftIndex == -1 || cloudRightIndex == -1) {
        Toast("请在两侧各选一个存档!");
        return;
      }
      // A local save whose first field is still the intro room counts as empty, so there is
      // nothing to upload.
      if (FirstField(SaveFile::getFileStringData(cloudLeftIndex)) == kIntroRoom) {
        Toast("无法上传空存档!");
        return;
      }
      if (CloudSlotEmpty(cloudRightIndex)) {
        // An empty cloud slot takes the upload at once, outside the daily limit.
        if (Store() && Store()->IsNetworkReachable()) ConfirmSure();
        else Toast("上传失败，请检查网络后重试");
        return;
      }
      // The limit applies to overwriting a filled slot. UploadSaveFinish raises the count, so a
      // failed upload uses none of it.
      if (currentClickCount >= kDailyUploads) {
        Toast("今日上传云存档次数过多");
        return;
      }
      question = "你确定要上传覆盖该云端存档？";
      break;
    case 5: {
      if (cloudLeftIndex == -1 || cloudRightIndex == -1) {
        Toast("请在两侧各选一个存档!");
        return;
      }
      if (CloudSlotEmpty(cloudRightIndex)) {
        Toast("无法下载空存档!");
        return;
      }
      const std::string local = SaveFile::getFileStringData(cloudLeftIndex);
      // A local slot still at the intro room has no progress to lose, so the download starts
      // without a question.
      if (FirstField(local) == kIntroRoom) {
        ConfirmSure();
        return;
      }
      question = "你确定要下载覆盖该存档？";
      // The slot can be read without a test because CloudSlotEmpty has just ruled out a missing
      // one.
      if (CheckPlayTime(CloudSlotAt(cloudRightIndex)->gameData, local)) tip = "注意:云存档的游戏时长小于当前本地存档";
      break;
    }
    default: break;
  }
  if (confirm_question) confirm_question->SetText(question);
  if (confirm_tip) confirm_tip->SetText(tip);
  // The buttons speak the game's language.
  const bool sheets_read = !DB::TRANSLATE_map.empty();
  if (confirm_sure_label) confirm_sure_label->SetText(sheets_read ? DB::_Translate(kSureKey) : kDefaultSure);
  if (confirm_cancel_label)
    confirm_cancel_label->SetText(sheets_read ? DB::_Translate(kCancelKey) : kDefaultCancel);
  // At the desk (keys or a pad drive the game) confirm answers 确定: that button is drawn lit.
  const bool keys_answer = TestMgr::bHandleMode || !eng::engine().screen().IsMobile();
  // On a phone without a pad both buttons look alike, as the player taps one; otherwise one is lit
  // and the other dimmed in both face and text.
  auto paint = [keys_answer](eng::Image* face, eng::RichText* label, bool lit) {
    if (face) face->SetColor(!keys_answer ? kAnswerPlain : lit ? kAnswerLit : kAnswerDim);
    if (label) label->SetAlpha(!keys_answer || lit ? 1.f : kDimAnswerTextAlpha);
  };
  paint(confirm_sure_face, confirm_sure_label, true);
  paint(confirm_cancel_face, confirm_cancel_label, false);
  SetActive(_confirm_dialog, true);
}

void TVHudLogic::ConfirmSure() {
  // Without a publisher the type is 0 and falls to the default, where Logout does nothing either.
  const int type = Store() ? Store()->ConfirmType() : 0;
  switch (type) {
    case 1: eng::engine().Quit(); break;
    case 2: Logout(); break;
    case 3: DeleteLogin(); break;
    case 4:
      // The mask goes up before the upload starts, so even an answer that comes at once finds it
      // up and can lower it.
      if (QM2::tv_hud) QM2::tv_hud->ShowMask(true, 1);
      if (Store()) Store()->UploadSaveData(cloudLeftIndex, cloudRightIndex);
      break;
    case 5:
      if (Store()) Store()->DownloadSaveData(cloudLeftIndex, cloudRightIndex);
      // The entry is read back from the save file to show the downloaded data, and this must come
      // before ResetChoices, which sets the index to -1.
      if (cloudLeftIndex >= 0 && cloudLeftIndex < static_cast<int>(CloudLeftChoices.size()) &&
          CloudLeftChoices[cloudLeftIndex])
        CloudLeftChoices[cloudLeftIndex]->SetText(SaveFile::getFileStringData(cloudLeftIndex));
      ResetChoices();
      Toast("存档下载覆盖完成");
      break;
    default: Logout(); break;
  }
  SetActive(_confirm_dialog, false);
}

void TVHudLogic::CancelSure() {
  SetActive(_confirm_dialog, false);
  // Brings back the first-level buttons, which may have been hidden while the dialog was up.
  WhenMenuDepthChange(true);
}

// True when the cloud save has less play time than the local one, which adds the warning to the
// download question. The time is the second comma-separated field of each save.
bool TVHudLogic::CheckPlayTime(const std::string& cloudGame, const std::string& localGame) {
  auto field1 = [](const std::string& t) -> std::optional<std::string> {
    const size_t c = t.find(',');
    if (c == std::string::npos) return std::nullopt;
    // For "room,120,x" the first comma is at 4 and the next at 8, so 8 - 4 - 1 = 3 characters from
    // 5 give "120". Without a second comma the rest of the text is taken.
    return t.substr(c + 1, t.find(',', c + 1) - c - 1);
  };
  std::optional<std::string> cloud = field1(cloudGame), local = field1(localGame);
  if (!cloud || !local) return false;
  long long c = 0, l = 0;
  // stoll throws both on text that is not a number and on one too large to hold; either way the
  // download is still offered, just without the warning.
  try {
    c = std::stoll(*cloud);
    l = std::stoll(*local);
  } catch (const std::exception&) {
    return false;  // not a whole number: no tip
  }
  eng::Log::Info("云存时长：" + *cloud + "本地时长：" + std::to_string(l), "TVHudLogic");
  return c < l;
}

void TVHudLogic::Logout() {
  if (Store() && Store()->IsSupport("logout")) Store()->InvokeApi("logout");
}

void TVHudLogic::DeleteLogin() {
  // Without a logout the hook would stay armed and delete the saves at some later logout.
  if (!Store() || !Store()->IsSupport("logout")) return;
  // The deletion is hooked to run before the logout, so the hook must be added before Logout is
  // called. Earlier logout-success callbacks are cleared first.
  if (Mgr7151* m = Mgr7151::Instance(); m && QM2::tv_hud) {
    m->ClearLogoutSucceedFunc();
    m->OnBeforeLogoutFunc.Add(EventCallback<>::Of(QM2::tv_hud, &TVHudLogic::_DeleteLoginDataNow));
  }
  Logout();
}

void TVHudLogic::DeleteLoginData() {
  if (QM2::save_data_handler) QM2::save_data_handler->DeleteAllUserFile();
}

void TVHudLogic::DeleteSave() {
  if (Store()) Store()->DeleteSave();
}

// ---------------------------------------------------------------- the cloud-save screen
void TVHudLogic::ShowCloudHandle() {
  // Hides the title buttons first, which also drops the HUD's canvas back to order 0.
  SetSDKButtonsVisual(false);
  SetActive(_cloudScreen, true);
  for (size_t i = 0; i < CloudLeftChoices.size(); ++i) {
    if (!CloudLeftChoices[i]) continue;
    // The entry's place in the list is its slot number, both here and in the click handlers.
    CloudLeftChoices[i]->SetText(SaveFile::getFileStringData(static_cast<int>(i)));
    CloudLeftChoices[i]->SetUnSelected();
  }
  for (size_t i = 0; i < CloudRightChoices.size(); ++i) {
    if (!CloudRightChoices[i]) continue;
    std::optional<IPublisherAccount::CloudSlot> slot = CloudSlotAt(static_cast<int>(i));
    // A missing slot passes no text at all, which the entry can tell apart from a slot with empty
    // data.
    CloudRightChoices[i]->SetText(slot ? std::optional<std::string>(slot->gameData) : std::nullopt);
    CloudRightChoices[i]->SetDateText(slot ? slot->dateStr : "");
    CloudRightChoices[i]->SetUnSelected();
  }
  cloud_screen_open = true;
}

void TVHudLogic::HideCloudHande() {
  cloud_screen_open = false;
  // Besides showing the title buttons, this raises the canvas to 102 and asks for the notice state
  // again.
  SetSDKButtonsVisual(true);
  SetActive(_cloudScreen, false);
  if (MenuServices::opening_menu) MenuServices::opening_menu->CloseCloud();
}

void TVHudLogic::LeftSaveClick(int choice) {
  // Stored before the range check, so an index outside the list is still remembered but lights no
  // entry. Clearing the whole side first keeps at most one entry lit.
  cloudLeftIndex = choice;
  ResetLeftChoices();
  if (choice >= 0 && choice < static_cast<int>(CloudLeftChoices.size()) && CloudLeftChoices[choice])
    CloudLeftChoices[choice]->SetSelected();
}

void TVHudLogic::RightSaveClick(int choice) {
  cloudRightIndex = choice;
  ResetRightChoices();
  if (choice >= 0 && choice < static_cast<int>(CloudRightChoices.size()) && CloudRightChoices[choice])
    CloudRightChoices[choice]->SetSelected();
}

void TVHudLogic::ResetLeftChoices() {
  for (CloudChoice* c : CloudLeftChoices)
    if (c) c->SetUnSelected();
}

void TVHudLogic::ResetRightChoices() {
  for (CloudChoice* c : CloudRightChoices)
    if (c) c->SetUnSelected();
}

void TVHudLogic::ResetChoices() {
  ResetLeftChoices();
  ResetRightChoices();
  // Minus one on both sides is what ShowConfirmDialog tests for, so the next upload or download
  // needs fresh picks.
  cloudLeftIndex = cloudRightIndex = -1;
}

void TVHudLogic::UploadSaveFinish() {
  // The count and its time are saved before any display work, so the upload is counted even if the
  // game closes right after it.
  ++currentClickCount;
  lastClickDate = NowSeconds();
  SaveClickData();
  if (QM2::tv_hud) QM2::tv_hud->ShowMask(false, 1);
  if (cloudRightIndex >= 0 && cloudRightIndex < static_cast<int>(CloudRightChoices.size()) &&
      CloudRightChoices[cloudRightIndex]) {
    // The slot is read again to show the new data and date; this needs cloudRightIndex, so
    // ResetChoices comes last.
    std::optional<IPublisherAccount::CloudSlot> slot = CloudSlotAt(cloudRightIndex);
    CloudRightChoices[cloudRightIndex]->SetText(slot ? std::optional<std::string>(slot->gameData) : std::nullopt);
    CloudRightChoices[cloudRightIndex]->SetDateText(slot ? slot->dateStr : "");
  }
  ResetChoices();
}

void TVHudLogic::UploadSaveFaild() {
  // Only the mask is lowered: the picks and the count stay, so the player can try again at once.
  if (QM2::tv_hud) QM2::tv_hud->ShowMask(false, 1);
}

void TVHudLogic::LoadUpLoadSaveClickData() {
  eng::Prefs& prefs = eng::engine().prefs();
  const std::string text = prefs.GetString(LAST_CLICK_DATE_KEY);
  if (!text.empty()) {
    if (std::optional<int64_t> when = ParseDate(text)) {
      lastClickDate = *when;
      // The count stays valid while the saved day is today or later. Saved at 23:50 and loaded at
      // 00:10, today's midnight is past the saved day's, so it starts again from 0.
      if (LocalMidnight(NowSeconds()) <= LocalMidnight(*when)) {
        currentClickCount = prefs.GetInt(CLICK_COUNT_KEY, 0);
        return;
      }
    }
  }
  // Reached on a first run, for an unreadable date or on a new day; all three start a fresh count.
  ResetCounter();
}

void TVHudLogic::ResetCounter() {
  currentClickCount = 0;
  // Midnight is enough here, as loading compares whole days; a finished upload stores the exact
  // time instead.
  lastClickDate = LocalMidnight(NowSeconds());
  SaveClickData();
}

void TVHudLogic::SaveClickData() {
  eng::Prefs& prefs = eng::engine().prefs();
  // Count and date are written together, since LoadUpLoadSaveClickData trusts the count only by
  // its date.
  prefs.SetInt(CLICK_COUNT_KEY, currentClickCount);
  prefs.SetString(LAST_CLICK_DATE_KEY, FormatDate(lastClickDate));
  prefs.Save();
}
