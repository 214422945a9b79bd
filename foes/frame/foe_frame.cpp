// The creature foe frame: finding the parts, the fixed step, the set-up steps, senses, the hit and
// defeat steps, the devour protocol and the effect helpers.
#include "foes/frame/foe_frame.h"

#include <algorithm>
#include <cmath>

#include "core/db.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/sprite_event_script.h"
#include "effects/light_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"

FoeFrame::FoeFrame(const FoeTraits& traits)
    : _gravity(traits.gravity), _terminal_vy(traits.terminal_vy), _traits(traits) {}

// ---- creation ----

void FoeFrame::Awake() {
  // Looks up each part once and keeps plain pointers. A part the object lacks stays null, and the
  // steps below test for that before they use it.
  _transform = &transform();
  _anim = gameObject()->GetComponentInChildren<eng::Animator>(true);
  if (_anim) {
    _sprite = _anim->gameObject()->GetComponent<eng::SpriteRenderer>();
    _event_script = _anim->gameObject()->GetComponent<SpriteEventScript>();
  }
  // Reached without a sprite when there is no animator, or when the animator's object has no
  // renderer of its own; the first renderer among the children then serves.
  if (!_sprite) _sprite = gameObject()->GetComponentInChildren<eng::SpriteRenderer>(true);
  if (_event_script) _event_script->client = this;
  _hurtbox = gameObject()->GetComponentInChildren<Hurtbox>(true);
  _hitbox = gameObject()->GetComponentInChildren<Hitbox>(true);
  if (_hurtbox) _hurtbox->SetLogicHolder(_transform);
  if (_hitbox) _hitbox->SetLogicHolder(_transform);
  // For a kind without the trait both pointers stay null, which is why _SetUpLayer with a
  // collision rule still works there: it sets layer and tag and skips the rule.
  if (_traits.uses_mover) {
    _mover2 = gameObject()->GetComponent<Mover2>();
    _platbox = gameObject()->GetComponent<eng::BoxCollider2D>();
  }
}

// ---- the fixed step ----

void FoeFrame::FixedUpdate() {
  const float dt = eng::time().fixedDeltaTime;
  // The timer grows before the routine runs, so a routine that sets it to 0 reads one full step,
  // not 0, on its next run. The move comes after the routine, so a velocity set there counts in
  // the same step.
  _wait_time += dt;
  _RunStateFn();
  _MoveStep(dt);
  _SparkleStep();
}

void FoeFrame::_SparkleStep() {
  if (_traits.sparkle_period <= 0 || !_shiny || !gameObject()->activeInHierarchy()) return;
  // With a period of 3 the counts 1 and 2 return here; the third step emits and starts again from
  // 0.
  if (++_shiny_count < _traits.sparkle_period) return;
  _shiny_count = 0;
  _Particles(C_PART::LINGERING_PARTICLE, GL::M_GetLocationWithDevi(_Position(), {0.5f, 0.5f}), 0, {0, 0},
             DIRECTION::RIGHT, std::nullopt);
}

void FoeFrame::_MoveStep(float dt) {
  // The state routine has just run and may have recycled the foe, so the active test keeps a foe
  // that has left play from being moved.
  if (!_traits.uses_mover || !_mover2 || !_MoverRuns() || !gameObject()->activeInHierarchy()) return;
  // Down is negative, so std::max limits the fall and leaves upward speed alone. With gravity -38,
  // a step of 0.02 s and a cap of -15, a speed of -14.8 becomes -15.56 and is raised to -15.
  const float vy = _AddsGravity() ? _velocity.y + _gravity * dt : _velocity.y;
  _velocity.y = std::max(vy, _FallCap());
  // Runs after the clamp, so a velocity the hook writes goes into the displacement as it stands.
  _BeforeMove();
  eng::Vec3 move = _velocity * dt;
  if (_traits.uses_momentum) {
    // The push is used before it decays: a momentum of 10 moves the foe at 10 units per second in
    // this step, then at 9, then at 8.1. It stays out of _velocity, so the fall cap and the
    // contacts below do not touch it.
    move.x += _momentum_x * dt;
    _momentum_x *= 0.9f;
    // Multiplying by 0.9 only shrinks the value towards zero, so the cut-off ends the push.
    if (std::fabs(_momentum_x) < 0.01f) _momentum_x = 0;
  }
  _mover2->Move(_MoveDisplacement(move));
  const auto& info = _mover2->collision_info;
  // The contacts are read after the move. Without this reset gravity would add up while the foe
  // stands, and it would step off a ledge already at the capped fall speed.
  if (info.below || (_traits.zero_vy_above && info.above)) _velocity.y = 0;
  _AfterMove();
}

// ---- named events ----

void FoeFrame::InformStringEvent(const std::string& event_msg) {
  // The devour pair is used up here and does not reach _OnStringEvent, so a kind answers those two
  // names through their own hooks.
  if (event_msg == "about_to_be_devoured")
    _OnAboutToBeDevoured();
  else if (event_msg == "devoured")
    _OnDevoured();
  else
    _OnStringEvent(event_msg);
}

bool FoeFrame::IsRecycled() const {
  const eng::Object* o = gameObject();
  // An inactive object counts as recycled whether or not it is pooled. This matches _Recycle,
  // which merely switches off an object that has no pool.
  if (!o->activeInHierarchy()) return true;
  const eng::Pools& pools = eng::engine().pools();
  return pools.IsPooled(o) && pools.IsRecycled(o);
}

// ---- set-up steps ----

void FoeFrame::_BeginSetUp() { _defeated = false; }

void FoeFrame::_SetUpLayer(int layer) {
  gameObject()->SetLayer(layer);
  gameObject()->SetTag(GL::tag_enemy_ghost);
}

void FoeFrame::_SetUpLayer(int layer, Mover2::MOVER_COLLISION_RULE rule) {
  _SetUpLayer(layer);
  if (_mover2) _mover2->SetCollisionRule(rule);
}

void FoeFrame::_SetUpHurtbox(Hurtbox::HURTBOX_MATERIAL material, int defense, eng::Vec2 size,
                             eng::Vec2 offset, std::optional<float> poise) {
  if (!_hurtbox) return;
  _hurtbox->hurtbox_material = material;
  _hurtbox->defense = defense;
  // Without a poise argument the hurtbox keeps the value it has, which on a pooled object may come
  // from its last life.
  if (poise) _hurtbox->poise = *poise;
  _hurtbox->SetColliderSize(size, offset);
  // Switched on last, when material, defence and size are already those of the new life.
  _hurtbox->Activate(true, 0, 0);
}

void FoeFrame::_SetUpHitbox(std::string_view attack_key, bool is_box, eng::Vec2 size, eng::Vec2 offset) {
  // Without a hitbox the key is not looked up, so a missing record throws only for a foe that has
  // one.
  if (!_hitbox) return;
  _hitbox->SetColliderSize(is_box, size.x, size.y, offset);
  auto it = DB::AT_map.find(std::string(attack_key));
  if (it == DB::AT_map.end())
    throw std::out_of_range("DB.AT_map holds no attack record '" + std::string(attack_key) + "'");
  _hitbox->attack_stats = it->second;
}

void FoeFrame::_SetUpHitbox(Hitbox* hitbox, std::string_view attack_key) {
  if (hitbox) hitbox->attack_stats = _AttackRecord(attack_key);
}

void FoeFrame::_HitboxOn(float seconds) {
  if (_hitbox) _hitbox->Activate(seconds, 0);
}

void FoeFrame::_HitboxOff() {
  if (_hitbox) _hitbox->Deactivate(0);
}

// Clears what animation and fading may have left on a pooled object. The root's scale is left
// alone because it holds the facing, which _SetFlipped sets.
void FoeFrame::_ResetLooks(eng::Color tint) {
  if (_sprite) {
    _sprite->SetColor(tint);
    _sprite->transform().SetLocalEulerAngles({0, 0, 0});
    _sprite->transform().SetLocalScale({1, 1, 1});
  }
  _transform->SetEulerAngles({0, 0, 0});
}

void FoeFrame::_SetSpriteMaterial(bool always_bright) {
  if (!_sprite || !QM2::light_eng) return;
  _sprite->SetSharedMaterial(always_bright ? QM2::light_eng->always_bright_group
                                           : QM2::light_eng->adaptive_light_group);
}

void FoeFrame::_SetSortOrder(std::string_view sort_text) {
  if (_sprite) GL::ResolveSpriteRenderOrder(_sprite, sort_text);
}

void FoeFrame::_SetFlipped(bool flipped) {
  // Writes the whole scale, not just its sign, so any other size given to the root has to be set
  // again after a turn.
  _transform->SetLocalScale(flipped ? GL::flipped_x : eng::Vec3{1, 1, 1});
}

bool FoeFrame::_IsFlipped() const { return _transform->localScale().x < 0; }

void FoeFrame::_TakeLoopingAudio(const std::string& sound_name, float volume, float spatial_blend,
                                 float pitch, float hearing_distance, bool linear_rolloff, bool loop_audio) {
  // The old sound goes back first, even when no sound service is there to give a new one, so the
  // foe holds at most one.
  _ReleaseLoopingAudio();
  if (!QM2::sound_g) return;
  _my_looping_audio = QM2::sound_g->RequestLoopingAudioObj();
  if (LoopingAudioLogic* loop = _my_looping_audio.get()) {
    loop->Follow(_transform);
    loop->SetUp(false, 0, sound_name, loop_audio, volume, spatial_blend, pitch, hearing_distance, linear_rolloff);
  }
}

void FoeFrame::_ReleaseLoopingAudio() {
  if (LoopingAudioLogic* loop = _my_looping_audio.get()) loop->Release();
  _my_looping_audio = {};
}

eng::Light2D* FoeFrame::_TakeLight(eng::Color color, float range, float intensity, eng::Vec3 local_position) {
  // As with the sound, a light still held is given back before another is asked for.
  _ReleaseLight();
  if (!QM2::light_eng) return nullptr;
  _my_light = QM2::light_eng->RequestBulbLight(color, range, intensity);
  if (_my_light) {
    // The parent link is also the mark of ownership: _ReleaseLight gives back only a light that is
    // still a child of this foe.
    _my_light->transform().SetParent(_transform, false);
    _my_light->transform().SetLocalPosition(local_position);
  }
  return _my_light;
}

void FoeFrame::_ReleaseLight() {
  eng::Light2D* light = _my_light;
  // Emptied before the early return, so no path leaves a pointer to a light that may serve someone
  // else.
  _my_light = nullptr;
  // A room build may have taken every light back already; then the light is no longer ours.
  if (!light || light->transform().parent() != _transform) return;
  // Detached before it goes back; otherwise the pooled light would still hang on this foe and
  // follow it.
  light->transform().SetParent(nullptr, true);
  eng::Pools& pools = eng::engine().pools();
  if (pools.IsPooled(light->gameObject()) && !pools.IsRecycled(light->gameObject()))
    pools.Recycle(light->gameObject());
}

// ---- animation ----

void FoeFrame::_SetAnim(int value) {
  if (_anim) _anim->SetInteger(GL::anim, value);
}

int FoeFrame::_GetAnim() const { return _anim ? _anim->GetInteger(GL::anim) : 0; }

// ---- senses ----

eng::Vec3 FoeFrame::_Position() const { return _transform->position(); }

eng::Vec3 FoeFrame::_PlayerPosition() const {
  // With no player the answer is the origin, so both distances below then measure how far the foe
  // stands from the origin. They give no special value for a missing player.
  eng::Transform* t = QM2::vizu_script ? VizuPositionHelper::GetVizuTransform(this) : nullptr;
  return t ? t->position() : eng::Vec3{};
}

float FoeFrame::_DistanceToPlayer() const {
  const eng::Vec3 d = _PlayerPosition() - _Position();
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Leaves out depth: an offset of (3, 4, 12) gives 5 here and 13 in _DistanceToPlayer.
float FoeFrame::_DistanceToPlayer2D() const {
  const eng::Vec3 d = _PlayerPosition() - _Position();
  return std::sqrt(d.x * d.x + d.y * d.y);
}

eng::Collider2D* FoeFrame::_SightBox(eng::Vec3 eye, eng::Vec2 size, DIRECTION dir) const {
  return GL::E_SightBox(eye, size, dir, GL::mask_PLAYER);
}

void FoeFrame::_AlertAllies(eng::Vec2 box_size, int event_id) const {
  GL::E_AlertNearbyAllies(event_id, _Position(), box_size);
}

// ---- hits and defeat ----

bool FoeFrame::_DefeatGuard() {
  // Test and mark belong together: the first caller gets true and every later one false until
  // _BeginSetUp clears the mark.
  if (_defeated || IsRecycled()) return false;
  _defeated = true;
  return true;
}

void FoeFrame::_ShowDamage(int damage, STYLE style) const {
  if (QM2::item_gen) QM2::item_gen->DisplayNumber(_Position(), damage, style, nullptr);
}

void FoeFrame::_RecordDefeat() const { _RecordDefeat(_object_code, _defeated_GIS); }

void FoeFrame::_RecordDefeat(const std::string& object_code, const std::string& defeat_GIS) const {
  if (QM2::save_file) QM2::save_file->OC_WriteAndDoGisCmd(object_code, defeat_GIS, _Position());
}

void FoeFrame::_LeaveCarcass(int profile, eng::Vec2 velocity, bool set_facing_directly, bool faces_right,
                             std::optional<std::string> loot_key, std::optional<std::string> tint) const {
  if (QM2::item_gen)
    QM2::item_gen->CreateCarcass(profile, _Position(), velocity, set_facing_directly, faces_right,
                                 std::move(loot_key), std::move(tint));
}

void FoeFrame::_DropLoot(std::string_view loot_key, bool faces_right) const {
  if (QM2::item_gen) QM2::item_gen->DropLoot(_Position(), loot_key, faces_right);
}

void FoeFrame::_Recycle() {
  // Sound and light go back while the object is still this life's own; once pooled, it may be
  // handed out again. A second call finds both fields empty and the object already recycled, and
  // changes nothing.
  _ReleaseLoopingAudio();
  _ReleaseLight();
  eng::Pools& pools = eng::engine().pools();
  if (pools.IsPooled(gameObject())) {
    if (!pools.IsRecycled(gameObject())) pools.Recycle(gameObject());
  } else {
    gameObject()->SetActive(false);
  }
}

void FoeFrame::_RecycleDevoured(bool record_defeat) {
  // The record comes first because it takes the foe's position and codes. _DefeatGuard is not
  // asked here, so a second call with true would record the defeat again.
  if (record_defeat) _RecordDefeat();
  _Recycle();
}

// ---- effects ----

void FoeFrame::_Sfx(const std::string& name, float volume, float spatial_blend, float pitch,
                    float delay) const {
  if (QM2::sound_g) QM2::sound_g->PlayUncommonSfx(name, _Position(), volume, spatial_blend, pitch, delay);
}

void FoeFrame::_CommonSfx(int number, float volume, float spatial_blend, float pitch, float delay) const {
  if (QM2::services.sfx)
    QM2::services.sfx->PlayCommonSfx(number, _Position(), volume, spatial_blend, pitch, delay);
}

float FoeFrame::_Pitch(float p, float d) { return GL::M_RandomPitch(p, d); }

void FoeFrame::_Particles(C_PART kind, eng::Vec3 position, int intensity, eng::Vec2 deviation, DIRECTION dir,
                          std::optional<std::string> color) const {
  if (QM2::services.particles)
    QM2::services.particles->GenerateCustomParticles(kind, position, intensity, deviation, dir,
                                                     std::move(color), false);
}

float FoeFrame::_Random() { return eng::engine().random().Value(); }

// The reference points into DB::AT_map itself; a caller that wants to alter the numbers for one
// foe changes its own copy.
const Hitbox_AttackStat& FoeFrame::_AttackRecord(std::string_view attack_key) {
  auto it = DB::AT_map.find(std::string(attack_key));
  if (it == DB::AT_map.end())
    throw std::out_of_range("DB.AT_map holds no attack record '" + std::string(attack_key) + "'");
  return it->second;
}
