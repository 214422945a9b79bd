#pragma once
// The master HUD: the full-screen fader used around every room change, the pause screen that the
// options menu is drawn on, the HUD's own alpha, its menu buttons and the guide arrow (the confirm
// dialogs are answered by the publisher services; the cloud-save screen is added with the port
// shell).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/services.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

class CloudChoice;
class PauseScreenRichText;
namespace eng {
class Button;
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
class RichText;
}  // namespace eng

class TVHudLogic : public eng::Component, public ITVHudLogic {
 public:
  // The full-screen fader's alpha: 0 clear, 1 (and above) black. The fader image's renderer alpha
  // follows it.
  float fader_alpha = 0.f;

  // ---- scene objects (any may be absent) ----
  eng::RectTransform* guideArrow = nullptr;  // the pause screen's guide arrow
  eng::Object* titleButtons = nullptr;       // the title's service buttons: "Forum", "StrategyTools", "QGroup", "Notice"
  eng::Object* _screen_fader = nullptr;
  std::vector<eng::Object*> menuButtons, pauseButtons, commonButtons, gmTestButtons;
  eng::Object* bg3 = nullptr;                 // the pad layout editor's backdrop
  eng::RectTransform* recBg2 = nullptr;       // the pause screen's black backdrop rectangle
  eng::Canvas* canvas = nullptr;              // the HUD canvas
  eng::RectTransform* canvasRectTran = nullptr;
  eng::CanvasGroup* _master_canvas_group = nullptr;  // the whole HUD's alpha (on the canvas)
  eng::Image* _pause_screen_bg = nullptr;     // the pause screen's backdrop image
  eng::Image* _screen_fader_img = nullptr;    // the fader's image
  eng::RectTransform* titleBtnRectTran = nullptr;
  eng::Vec2 fixValue{0, 0};
  bool noticeOpen = false;
  bool noticeUnRead = false;
  std::vector<eng::Object*> level1MenuBtns;
  // The HUD canvas's sorting order (0 in play, 102 under the pause screen or the service buttons).
  int sorting_order = 0;
  // The sprite both "Notice" images show (resource path).
  std::string notice_sprite = "Sprites/ButtonNotice";
  static constexpr const char* kNoticeSprite = "Sprites/ButtonNotice";
  static constexpr const char* kNoticeRedSprite = "Sprites/ButtonNoticeRed";
  static constexpr const char* kFirstOpenKey = "firstOpen";

  // Hides the GM button (shown again with the developer switch), registers as QM2::tv_hud, caches
  // its pieces, hides the pause screen and the title buttons, clears the fader and keeps the service
  // buttons of the store channel.
  void Awake() override;
  // FadeToClear(2).
  void Start() override;

  // Cancels a running fade, tweens the fader from 0 to 1.1 over transition_time (scaled time) and
  // then runs complete_callback; every speech bubble closes at once.
  void FadeToBlack(std::function<void()> complete_callback, float transition_time, bool zoom_in) override;
  // Cancels a running fade and tweens the fader from its alpha to 0 over transition_time after a
  // 0.1 s delay (unscaled time); at transition_time * 0.5 + 0.1 s it clears the fader at once
  // unless a fade on the HUD is still running.
  void FadeToClear(float transition_time) override;

  bool IsFading() const;

  // ---- the pause screen ----
  // The pause screen's object (its labels and page buttons are children), its tap-taking text and
  // the black background behind it, by alpha; whether the background image is drawn.
  eng::Object* pause_screen = nullptr;
  PauseScreenRichText* pointerRichText = nullptr;
  bool pause_screen_visible = false;
  float pause_screen_bg_alpha = 0.f;
  bool pause_screen_bg_enabled = true;
  // Width of the pause screen's black panel (canvas units).
  float black_bg_width = 1120.f;
  // Shows or hides the pause screen with its black background at bg_alpha; with play_sfx common
  // sound 120 on showing, 121 on hiding (pitch 1.25, source 1).
  void AppearPauseScreen(bool make_visible, bool play_sfx, float bg_alpha);
  // The backdrop rectangle's width (recBg2), else black_bg_width.
  float GetBlackBgWidth() const;
  eng::Image* Black_bg() const { return _pause_screen_bg; }
  // Draws or leaves out the pause backdrop (the pad layout editor leaves it out; it comes back when
  // the pause screen hides).
  void SetBlackBgEnabled(bool on);

  // ---- the HUD's alpha, menu buttons, guide arrow and confirm dialogs ----
  float master_alpha = 1.f;
  // Tweens the master HUD's alpha to 0 / 1 over the duration on unscaled time.
  void TvHudMaster_FadeOut(float duration);
  void TvHudMaster_FadeIn(float duration);
  bool menu_buttons_shown = false;
  bool menu_depth_level1 = true;
  // true: the title options' buttons; false: the in-game pause buttons; the common buttons with
  // either (level1MenuBtns lists them).
  void MenuButtons(bool show);
  // The first-level buttons show on level 1 only; the pause screen's notice icon follows.
  void WhenMenuDepthChange(bool isLevel1);
  bool guide_arrow_visible = false;
  eng::Vec3 guide_arrow_position{};
  eng::Vec3 guide_arrow_rotation{};
  float guide_arrow_alpha = 0.f;
  // Places the arrow and blinks it (alpha to 1 over 0.9 s back and forth, real time) or hides it.
  void ShowGuideArrow(bool visible, eng::Vec3 position, eng::Vec3 rotation);
  // Places the arrow at a character of the pause text: the last character of baseText's first
  // match plus `add` (x x 0.85 when negative, else x 1.5), then addPosition added.
  void ShowGuideArrowBaseText(bool visible, const std::string& baseText, eng::Vec3 rotation, int add,
                              eng::Vec3 addPosition);
  // True when the arrow is hidden or stands at the position.
  bool checkIsCanClickBack(eng::Vec3 position) const;
  // The arrow's picture (a scene object beside the arrow on the pause screen; may be absent): a
  // blinking key cap with the arrow's head ("<", ">", "^" or "v" as the arrow's rotation turns a
  // head that points down at rest). It stands beside what the arrow names, on the side the head
  // points from, kGuidePointerGap away, so it never covers it: the pause text's line that holds the
  // arrow's text (from the text to the line's end: a line's label and its value), else the pause
  // screen's button at the arrow's place (the Back button), else the arrow's place itself. Placed
  // every frame, after the director has drawn the page.
  eng::RectTransform* guidePointer = nullptr;
  static constexpr float kGuidePointerGap = 6;
  void LateUpdate() override;
  // What the arrow names now, in the pause screen's local space.
  eng::Rect GuidePointerTarget();
  // ---- the title's service buttons ----
  // Channel rules for the title buttons; when shown, asks the store whether its notice board is
  // available.
  void SetSDKButtonsVisual(bool isShow);
  // The store's answer about its notice board (opens it once on the device's first time, "firstOpen").
  void OnCheckNotice(bool open);
  void GetNoticeState();
  // 1, 2 store pages; 3 the players' group; 4 the notice board; 5 customer service.
  void BtnClick(int i);
  void ShowWebPage(const std::string& url);
  void ExitGame();
  void OnButtonGMClick();
  // Moves the title button rectangle off the aspect bars.
  void ReCalculateAspectAdjuster();
  // ---- confirm dialogs: 1 quit, 2 log out, 3 delete the account, 4 upload, 5 download ----
  // The dialog object; its question label and "TipText" note, and the confirm and cancel buttons
  // (bound to ConfirmSure and CancelSure by the scene).
  eng::Object* _confirm_dialog = nullptr;
  eng::RichText* confirm_question = nullptr;
  eng::RichText* confirm_tip = nullptr;
  // The two buttons' captions: the texts of their keys in the game's language sheet, set each time
  // the dialog shows (the first captions until the sheets are read).
  eng::RichText* confirm_sure_label = nullptr;
  eng::RichText* confirm_cancel_label = nullptr;
  // The two buttons' faces. At the desk the keys answer the question (confirm 确定, cancel 取消),
  // and the answer confirm gives is drawn lit, the other dim; on a phone both stand alike.
  eng::Image* confirm_sure_face = nullptr;
  eng::Image* confirm_cancel_face = nullptr;
  static constexpr eng::Color kAnswerLit{0.55f, 0.6f, 0.76f, 1}, kAnswerDim{0.2f, 0.22f, 0.28f, 1},
      kAnswerPlain{0.32f, 0.36f, 0.46f, 1};
  static constexpr float kDimAnswerTextAlpha = 0.5f;
  static constexpr const char* kSureKey = "CONFIRM_DIALOG_SURE";
  static constexpr const char* kCancelKey = "CONFIRM_DIALOG_CANCEL";
  static constexpr const char* kDefaultSure = "确定";
  static constexpr const char* kDefaultCancel = "取消";
  // Checks and shows the dialog of that kind, refuses with a toast, or (transfers only) acts at once.
  void ShowConfirmDialog(int type);
  void ConfirmSure();
  void CancelSure();
  static constexpr const char* kIntroRoom = "cutscene_intro";
  static constexpr int kDailyUploads = 10;
  // True when the cloud text's play time (field 1) is smaller than the local one's.
  static bool CheckPlayTime(const std::string& cloudGame, const std::string& localGame);
  // SDK logout when "logout" is offered; DeleteLogin first arms the before-logout hook with
  // DeleteLoginData (only when the logout can happen).
  static void Logout();
  static void DeleteLogin();
  static void DeleteLoginData();
  void _DeleteLoginDataNow() { DeleteLoginData(); }
  void DeleteSave();

  // ---- the title's screen cover, publisher-service buttons, blocking mask and cloud-save screen ----
  // Sets the fader's alpha at once (1 black).
  void DirectSetScreen(float alpha);
  // The fader is fully clear 2.5 s from now (scaled time), unless a fade or a screen set at once
  // (DirectSetScreen) has taken the fader over since.
  void EnsureClearnessForOpening();
  bool sdk_buttons_visible = false;
  // The blocking overlay "MaskText": kind 1 the upload text, other kinds the fetching text; the
  // running opening menu takes no touches while it is shown.
  static constexpr const char* kMaskUploading = "上传中，请稍候..";
  static constexpr const char* kMaskFetching = "云存获取中，请稍候...";
  eng::Object* maskText = nullptr;        // the HUD child "MaskText"
  eng::RichText* maskLabel = nullptr;     // "MaskText/Text"
  bool mask_visible = false;
  std::string mask_text;
  void ShowMask(bool show, int kind);
  // The cloud-save screen: the four local slots (left) beside the four cloud slots (right).
  // Showing it hides the service buttons; closing it shows them and tells the running opening menu
  // (CloseCloud).
  eng::Object* _cloudScreen = nullptr;
  std::vector<CloudChoice*> CloudLeftChoices, CloudRightChoices;
  int cloudLeftIndex = -1;
  int cloudRightIndex = -1;
  static constexpr const char* CLICK_COUNT_KEY = "DailyClickCount";
  static constexpr const char* LAST_CLICK_DATE_KEY = "LastClickDate";
  int currentClickCount = 0;
  int64_t lastClickDate = 0;  // local time, seconds since 1970 as the clock reads it
  bool cloud_screen_open = false;
  void ShowCloudHandle();
  void HideCloudHande();
  void LeftSaveClick(int choice);
  void RightSaveClick(int choice);
  void ResetLeftChoices();
  void ResetRightChoices();
  void ResetChoices();
  void UploadSaveFinish();
  void UploadSaveFaild();
  // ---- the daily upload counter ----
  void LoadUpLoadSaveClickData();
  void ResetCounter();
  void SaveClickData();
  // The clock the counter reads (seconds since 1970, local wall time); tests replace it.
  static inline std::function<int64_t()> now_clock;

 private:
  void _CancelFade();
  void _SetFaderAlpha(float a);
  void _SetMasterAlpha(float a);
  eng::TweenId _clearness_guard = 0;
  eng::TweenId _master_tween = 0;
  eng::TweenId _fade_tween = 0;
  eng::TweenId _clear_guard = 0;
  eng::TweenId _arrow_blink = 0;
  // The arrow's text while it stands at a text (ShowGuideArrowBaseText), else empty.
  std::u32string _arrow_base_text;
  // The first match of the text on the pause text (one that some character follows), or -1.
  int _BaseTextIndex(const std::u32string& wanted) const;
  void _SetGuideArrowAlpha(float a);
  void _PlaceGuidePointer();
  void _SetNoticeSprite(const char* sprite);
  void _SetSortingOrder(int order);
};
