// The stamina bar: the fill and its shadow, the flashes and the celebration.
#include "ui/stamina_hud_logic.h"

#include <algorithm>

#include "core/i_vizu_script.h"
#include "core/save_file.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "port/test_mgr.h"
#include "ui/hud/hud_parts.h"

namespace {

constexpr hud::CornerPlacement kCorner{10.42f, 7.6000004f, 8.f};
// Bar lengths are stamina divided by this number, so 100 points make a fill 2 units long.
constexpr float kPointsPerUnit = 50.f;
// Added to the background alone, so it reaches past a full fill: a maximum of 100 gives 100 / 50 +
// 0.24914 = 2.24914.
constexpr float kBackgroundExtra = 0.24914f;
constexpr float kBarHeight = 0.5f;
const eng::Color kHealGreen{0x5d / 255.f, 1.f, 0.f, 1.f};

void PlayGlobal(int number) {
  if (QM2::services.sound) QM2::services.sound->PlayGlobalCommonSfx(number, 1.f, 1.f, 2);
}

// Reads the scale back first so that height and depth survive a change of length. A null transform
// is skipped, which lets callers pass parts that were not found.
void SetXScale(eng::Transform* t, float x) {
  if (!t) return;
  eng::Vec3 s = t->localScale();
  s.x = x;
  t->SetLocalScale(s);
}

// A bar part: a one-unit sprite whose pivot is its left end, so its x scale is its length.
eng::Transform* MakeBar(eng::Engine& e, const char* name, eng::Transform* parent, const char* sprite_name,
                        int order, eng::Color color, eng::SpriteRenderer** out) {
  eng::Object* o = e.CreateObject(name, parent);
  auto base = e.Service<eng::RenderSystem>().GetSprite(sprite_name);
  // The pivot is changed on a copy, so the sprite handed out by the render system keeps its own
  // pivot for other users.
  auto sprite = std::make_shared<eng::Sprite>(*base);
  sprite->pivot = {0.f, 0.5f};
  auto* r = o->AddComponent<eng::SpriteRenderer>();
  r->SetSprite(sprite);
  r->SetSortingLayerName("ui_elements");
  r->SetSortingOrder(order);
  r->SetColor(color);
  // A new bar has no length until J_InitializeStaminaHud or FixedUpdate sets its x scale.
  o->transform().SetLocalScale({0.f, kBarHeight, 1.f});
  if (out) *out = r;
  return &o->transform();
}

float PlayerMaxStamina() {
  return QM2::services.player_stats ? QM2::services.player_stats->GetMaxStamina() : 0.f;
}

}  // namespace

void StaminaHudLogic::Awake() {
  QM2::Register(this);
  eng::Engine& e = eng::engine();
  if (!root) root = object();
  _transform = &root->transform();
  _background_sprite = hud::Part<eng::SpriteRenderer>(*_transform, "StaminaBG", &_background);
  hud::Part<eng::SpriteRenderer>(*_transform, "StaminaBarBlack", &_shadow_stamina_bar);
  _main_stamina_bar_sprite =
      hud::Part<eng::SpriteRenderer>(*_transform, "StaminaBarGreen", &_main_stamina_bar);
  // A scene without the parts: background, shadow and fill, drawn in that order.
  if (!_background)
    _background = MakeBar(e, "StaminaBG", _transform, "hud_sprites/2", 20, {0.1f, 0.1f, 0.1f, 1.f},
                          &_background_sprite);
  if (!_shadow_stamina_bar)
    _shadow_stamina_bar =
        MakeBar(e, "StaminaBarBlack", _transform, "hud_sprites/3", 21, {0.35f, 0.f, 0.f, 1.f}, nullptr);
  if (!_main_stamina_bar)
    _main_stamina_bar = MakeBar(e, "StaminaBarGreen", _transform, "hud_sprites/4", 22, _bar_sprite_color,
                                &_main_stamina_bar_sprite);
}

// Each step covers 80% of the gap between the fill and its goal: with a goal of 2, a fill of 1
// becomes 1.8, then 1.96. The fraction belongs to the step and not to elapsed time, so a different
// fixed rate changes the speed of the bar.
void StaminaHudLogic::FixedUpdate() {
  _fail_timer += eng::time().fixedDeltaTime;
  const float fill = FillScale() + (_main_bar_goal_x_scale - FillScale()) * 0.8f;
  SetXScale(_main_stamina_bar, fill);
  const float shadow = ShadowScale();
  // When stamina rises the shadow jumps to the new fill. When it falls the shadow closes 1% of the
  // gap per step, from 2 to 1.99 over a fill of 1, so the amount just spent stays in sight behind
  // the green bar.
  SetXScale(_shadow_stamina_bar, fill > shadow ? fill : shadow + (fill - shadow) * 0.01f);
}

void StaminaHudLogic::J_InitializeStaminaHud(float player_max_stamina) {
  const float width = player_max_stamina / kPointsPerUnit + kBackgroundExtra;
  if (_background) _background->SetLocalScale({width, kBarHeight, 1.f});
  _tween_old_bg_size_x = _tween_new_bg_size_x = width;
  // This has to come before the two scale writes, because it computes the goal they copy. Writing
  // the scales directly skips the easing, so the bar starts out full.
  J_SetCurrentStamina(player_max_stamina);
  SetXScale(_main_stamina_bar, _main_bar_goal_x_scale);
  SetXScale(_shadow_stamina_bar, _main_bar_goal_x_scale);
  // Flashes end before the colour is reset; one still running could otherwise write its own colour
  // over the reset.
  _CancelFlashes();
  _main_bar_color = _bar_sprite_color;
  if (_main_stamina_bar_sprite) _main_stamina_bar_sprite->SetColor(_bar_sprite_color);
}

// Sets the goal and leaves the movement to FixedUpdate. A negative amount counts as 0, and with
// TestMgr::bStamina on the amount is ignored and the bar aims at the maximum.
void StaminaHudLogic::J_SetCurrentStamina(float amount) {
  _main_bar_goal_x_scale = (TestMgr::bStamina ? PlayerMaxStamina() : std::max(amount, 0.f)) / kPointsPerUnit;
}

// The fill jumps to the saved goal without easing, while the shadow is left for FixedUpdate to
// bring along.
void StaminaHudLogic::FromMenu_ForceUpdate() {
  J_SetCurrentStamina(QM2::services.player_stats ? QM2::services.player_stats->GetStamina() : 0.f);
  SetXScale(_main_stamina_bar, _main_bar_goal_x_scale);
}

void StaminaHudLogic::_CancelFlashes() {
  eng::Tweens& tw = eng::engine().tweens();
  tw.Cancel(_flash_tween);
  _flash_tween = 0;
  if (_main_stamina_bar) tw.CancelAll(_main_stamina_bar->object());
}

void StaminaHudLogic::J_FlashStaminaBar() {
  // The timer restarts when a flash goes through and not when a call is refused. Calls on every
  // frame therefore give one flash, sound and spark per half second, where a restart on refusal
  // would block them for as long as the calls went on.
  if (_fail_timer < 0.5f) return;
  _fail_timer = 0.f;
  _CancelFlashes();
  if (QM2::juicer && _main_stamina_bar_sprite)
    QM2::juicer->J_BCFlashAdvanced(_main_stamina_bar_sprite, false, eng::Color::Clear(), _bar_sprite_color,
                                   0.5f, 4, eng::Ease::Linear, nullptr, true);
  PlayGlobal(115);
  if (QM2::p_g && QM2::vizu_script)
    if (eng::Transform* player = QM2::vizu_script->GetTransform())
      QM2::p_g->GenerateCustomParticles(ParticleGenerator::C_PART::SPARK_DROPS,
                                        player->position() + eng::Vec3{0.f, 1.f, 0.f}, 1, {0.f, 0.f},
                                        DIRECTION::UP, "00ffff", false);
}

// Unlike J_FlashStaminaBar this has no waiting time: each heal cancels the running flash and
// starts a green one.
void StaminaHudLogic::J_StaminaHeal() {
  _CancelFlashes();
  if (QM2::juicer && _main_stamina_bar_sprite)
    QM2::juicer->J_BCFlashAdvanced(_main_stamina_bar_sprite, false, kHealGreen, _bar_sprite_color, 0.5f, 4,
                                   eng::Ease::Linear, nullptr, true);
}

void StaminaHudLogic::J_UpgradeFX() {
  eng::Tweens& tw = eng::engine().tweens();
  // Starts from the width now on screen, so a second upgrade during the tween continues from there
  // without a jump.
  _tween_old_bg_size_x = BackgroundWidth();
  // The maximum comes from the player stats, so they must hold the new value before this call. A
  // maximum of 150 gives a width of 3.24914.
  _tween_new_bg_size_x = PlayerMaxStamina() / kPointsPerUnit + kBackgroundExtra;
  tw.Cancel(_bg_tween);
  eng::Transform* bg = _background;
  _bg_tween = tw.Value(_tween_old_bg_size_x, _tween_new_bg_size_x, 0.5f, [bg](float w) {
                  SetXScale(bg, w);
                }).SetHolder(object());
  if (QM2::juicer)
    QM2::juicer->J_RotateSineWobble(_transform, 1.5f, 2.f, 3, false, eng::Ease::Linear, nullptr, 0.f);
  // The setting removes the colour changes alone; the widening, wobble, sound and haze still play.
  // Without a save file the colours play as well.
  if (!(QM2::save_file && QM2::save_file->flashing_disabled)) {
    tw.Cancel(_colour_tween);
    _colour_tween =
        hud::CelebrationColours(object(), _main_stamina_bar_sprite, _background_sprite, _bar_sprite_color,
                                eng::Color::Black(), 1.75f, false, &_prev_fix_time);
  }
  PlayGlobal(187);
  if (QM2::services.screen_covers) QM2::services.screen_covers->HazeScreen("00a651", 0.75f, 0.75f, 1.f);
  if (QM2::services.persist_director) QM2::services.persist_director->DisallowPausingAndMenus(3.75f);
}

void StaminaHudLogic::OnScreen(bool is_on_screen) {
  _is_on_screen = is_on_screen;
  _transform->SetPosition(hud::CornerPosition(*_transform, kCorner, is_on_screen));
}

void StaminaHudLogic::HudVisualSet(bool isVisual) { root->SetActive(isVisual); }

float StaminaHudLogic::BackgroundWidth() const { return _background ? _background->localScale().x : 0.f; }
// The transform's x scale is the one record of the current fill. FixedUpdate eases on from
// whatever it finds here, so any other code that scales the bar also moves the starting point.
float StaminaHudLogic::FillScale() const {
  return _main_stamina_bar ? _main_stamina_bar->localScale().x : 0.f;
}
float StaminaHudLogic::ShadowScale() const {
  return _shadow_stamina_bar ? _shadow_stamina_bar->localScale().x : 0.f;
}
