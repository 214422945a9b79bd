// The shock panel: orders, states and what it does to the player.
#include "bosses/second_gen/computer_arena/shock_panel_logic.h"

#include "core/db.h"
#include "core/direction.h"
#include "core/gl.h"
#include "core/i_message_interface.h"
#include "core/qm2.h"
#include "core/services.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/item_generator.h"

namespace {
using S = ShockPanelLogic::STATE;
float Uniform() { return eng::engine().random().Value(); }
void PlayAt(const std::string& name, eng::Vec3 at, float pan, float pitch) {
  if (QM2::sound_g) QM2::sound_g->PlayUncommonSfx(name, at, 1, pan, pitch, 0);
}
}  // namespace

void ShockPanelLogic::Awake() {
  _anim = gameObject()->GetComponentInChildren<eng::Animator>(true);
  _sprite = _anim ? _anim->gameObject()->GetComponent<eng::SpriteRenderer>() : nullptr;
}

eng::Vec3 ShockPanelLogic::Position() const { return transform().position(); }

void ShockPanelLogic::FixedUpdate() {
  _wait_time += eng::time().deltaTime;
  if (StateFn) (this->*StateFn)();
}

// ---- orders ----

void ShockPanelLogic::Reset() {
  if (_sprite) {
    _sprite->transform().SetLocalPosition({0, 0, 0});
    _sprite->transform().SetLocalScale({1, 1, 1});
  }
  _GoToState(S::IDLE);
}

void ShockPanelLogic::Shock(float time_til_shock, bool use_sfx) {
  (void)use_sfx;
  if (time_til_shock > kWarnLead) {
    // Not bound to the panel: neither a reset nor the boss's cancel stops the warning. A panel
    // destroyed meanwhile plays nothing.
    eng::Ref<ShockPanelLogic> self(this);
    eng::engine().tweens().DelayedCall(time_til_shock - kWarnLead, [self] {
      if (ShockPanelLogic* p = self.get()) p->_ShockWarnSfx();
    });
  }
  _GoToState(S::BUILD_TO_SHOCK);
  _wait_time = -time_til_shock;
}

void ShockPanelLogic::FloorAndCielingDenial(float denial_duration) {
  _floor_denial_duration = denial_duration;
  _GoToState(S::BUILD_TO_FLOOR_DENIAL);
}

void ShockPanelLogic::_ShockWarnSfx() const {
  PlayAt("shock_panel_charge", Position(), 0, GL::M_RandomPitch(1, 0.1f));
}

// ---- states ----

void ShockPanelLogic::_GoToState(STATE state) {
  _wait_time = 0;
  _state_phase = 0;
  _state = state;
  auto look = [this](std::optional<eng::Color> color, int anim) {
    if (_sprite && color) _sprite->SetColor(*color);
    if (_anim) _anim->SetInteger("anim", anim);
  };
  switch (state) {
    case S::IDLE:
      look(eng::Color::Clear(), 0);
      StateFn = nullptr;
      break;
    case S::BUILD_TO_SHOCK:
      look(std::nullopt, 1);
      _license_to_hurt = true;
      StateFn = &ShockPanelLogic::_STATE_BuildToShock;
      break;
    case S::SHOCKING:
      look(eng::Color::White(), 2);
      PlayAt("shock_panel_jolt", Position(), 0.3f, GL::M_RandomPitch(1, 0.1f));
      _ShakeGlow(0.0625f);
      _WobbleGlow();
      StateFn = &ShockPanelLogic::_STATE_Shocking;
      break;
    case S::BUILD_TO_FLOOR_DENIAL:
      look(eng::Color::White(), 4);
      StateFn = &ShockPanelLogic::_STATE_BuildToFloorDenial;
      break;
    case S::FLOOR_DENIAL:
      look(eng::Color::White(), 3);
      _ShakeGlow(0.03125f);
      _WobbleGlow();
      StateFn = &ShockPanelLogic::_STATE_FloorDenial;
      break;
  }
}

void ShockPanelLogic::_STATE_BuildToShock() {
  if (_sprite)
    _sprite->SetColor(_wait_time > -kGlowLead ? eng::Color::Lerp(eng::Color::Clear(), eng::Color::White(),
                                                                 (_wait_time + kGlowLead) / kGlowLead)
                                              : eng::Color::Clear());
  if (_wait_time >= 0) _GoToState(S::SHOCKING);
}

void ShockPanelLogic::_STATE_Shocking() {
  _ShockThePlayer();
  if (_state_phase == 0 && _wait_time > 0.925f) {
    _state_phase = 1;
    _SparkColumn(GL::cyan_color);
  }
  if (_state_phase == 1 && _wait_time > 0.985f) {
    _state_phase = 2;
    for (int i = 0; i < 8; ++i) {
      const eng::Vec3 at = _ColumnPoint(i);
      if (Uniform() < 0.3f) _SparkGraphic(at);
    }
  }
  if (_wait_time > 1) _GoToState(S::IDLE);
}

void ShockPanelLogic::_STATE_BuildToFloorDenial() {
  if (_sprite)
    _sprite->SetColor(
        eng::Color::Lerp(eng::Color::Clear(), eng::Color::White(), _wait_time / kDenialBuildUp));
  if (_wait_time > kDenialBuildUp) _GoToState(S::FLOOR_DENIAL);
}

void ShockPanelLogic::_STATE_FloorDenial() {
  _DenyThePlayer();
  if (_wait_time > 1) {
    _ShakeGlow(0.03125f);
    _wait_time = 0;
  }
  _floor_denial_duration -= eng::time().deltaTime;
  if (_floor_denial_duration <= 0) _GoToState(S::IDLE);
}

// ---- the player ----

bool ShockPanelLogic::_PlayerIn(eng::Vec2 a, eng::Vec2 b) const {
  const eng::Vec3 p = Position();
  return eng::Physics2D::OverlapArea({p.x + a.x, p.y + a.y}, {p.x + b.x, p.y + b.y}, GL::mask_PLAYER) !=
         nullptr;
}

void ShockPanelLogic::_HurtPlayer(const char* attack_key, float knock_angle, bool replace_angle) const {
  eng::Transform* player = VizuPositionHelper::GetVizuTransform(this);
  if (!QM2::item_gen || !player) return;
  auto it = DB::AT_map.find(attack_key);
  if (it == DB::AT_map.end())
    throw std::out_of_range("DB.AT_map holds no attack record '" + std::string(attack_key) + "'");
  Hitbox_AttackStat stats = it->second;
  if (replace_angle) stats.knock_back_angle = knock_angle;
  QM2::item_gen->BorrowHitbox(0.1f, true, player->position(), {1, 1}, stats, nullptr,
                              Hitbox::TEAM_ORIENTATION::ENEMY, 0);
}

void ShockPanelLogic::_ShockThePlayer() {
  if (!_license_to_hurt) return;
  if (!_PlayerIn({-1.4f, 6}, {1.4f, -6})) return;
  _HurtPlayer(kShockAttack, 0, false);
  eng::Transform* player = VizuPositionHelper::GetVizuTransform(this);
  if (QM2::juicer && player)
    QM2::juicer->J_SparkLight(GL::C_HexToColor(GL::cyan_color, 255), player->position(), 0.4f, 6, 5, 9, -2,
                              eng::Ease::Linear, nullptr, true);
  _license_to_hurt = false;
}

void ShockPanelLogic::_DenyThePlayer() {
  ++_state_phase;
  static constexpr float kKnockAngles[2] = {90, 270};
  const bool floor = _state_phase % 2 != 0;
  const bool touched = floor ? _PlayerIn({-1.4f, -4.5f}, {1.4f, -5}) : _PlayerIn({-1.4f, 5}, {1.4f, 4.5f});
  if (!touched) return;
  _HurtPlayer(kDenialAttack, kKnockAngles[floor ? 0 : 1], true);
  const auto* names = QM2::services.director_names;
  if (!names) return;
  auto it = names->find(kReportTarget);
  if (it == names->end() || !it->second) return;
  for (auto& c : it->second->object()->components())
    if (auto* m = dynamic_cast<IMessageInterface*>(c.get())) {
      m->InformStringEvent("floor_denied," + std::to_string(my_index));
      break;
    }
}

// ---- effects ----

eng::Vec3 ShockPanelLogic::_ColumnPoint(int row) const {
  const eng::Vec3 p = Position();
  const float r1 = Uniform(), r2 = Uniform();
  return {p.x - 1 + 2 * r1, p.y - 5 + 1.25f * r2 + 1.25f * static_cast<float>(row), 0};
}

void ShockPanelLogic::_SparkColumn(const std::string& color) const {
  for (int i = 0; i < 8; ++i) {
    const eng::Vec3 at = _ColumnPoint(i);
    if (Uniform() < 0.7f && QM2::services.particles)
      QM2::services.particles->GenerateCustomParticles(ParticleGenerator::C_PART::LINGERING_PARTICLE, at, 2,
                                                       GL::M_GetRandomVec2(1, false), DIRECTION::NONE, color,
                                                       false);
  }
}

void ShockPanelLogic::_SparkGraphic(eng::Vec3 at) const {
  if (QM2::p_g)
    QM2::p_g->NEWTYPE_GraphicBurst(true, 15, GL::M_GetLocationWithDevi(at, {0.5f, 0.5f}), eng::Color::White(),
                                   1, eng::engine().random().Range(0.f, 360.f), 0.2f, 0.1f);
}

void ShockPanelLogic::CreateShockFx(bool hit_player_fx) {
  if (!hit_player_fx) {
    const eng::Vec3 p = Position();
    for (int i = 0; i < 3; ++i) _SparkGraphic({p.x - 1 + 2 * Uniform(), p.y - 5 + 1.25f * Uniform(), 0});
    return;
  }
  _SparkColumn("ffa700");
  const eng::Vec3 p = Position();
  if (QM2::p_g)
    QM2::p_g->GenerateClineParticles(ParticleGenerator::CLINE_PART::LIGHTNING, {p.x, p.y - 5, 0},
                                     {p.x, p.y + 5, 0}, std::nullopt);
  if (QM2::sound_g) QM2::sound_g->PlayCommonSfx(23, p, 1, 0, GL::M_RandomPitch(1, 0.1f), 0);
}

void ShockPanelLogic::_ShakeGlow(float intensity) const {
  if (QM2::juicer && _sprite)
    QM2::juicer->J_ShakeZero(&_sprite->transform(), 1, intensity, eng::Ease::Linear, nullptr);
}

void ShockPanelLogic::_WobbleGlow() const {
  if (QM2::juicer && _sprite)
    QM2::juicer->J_ScaleSineWobbleAdvanced(&_sprite->transform(), {1, 1, 1}, 0.25f, 0.05f, 2, 0, true,
                                           eng::Ease::Linear, nullptr, 0, 0);
}
