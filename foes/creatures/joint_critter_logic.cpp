// The hanging critters: set-ups, the spider's drop and climb, the bags' swinging and wear, the
// speed bag's script packs and the rope.
#include "foes/creatures/joint_critter_logic.h"

#include <algorithm>
#include <cmath>

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "script/gis_interpreter.h"

namespace {

constexpr float kDescendSpeed = 12.f;  // units per second
constexpr float kAscendSpeed = 4.f;
// Counted on _wait_time: a look is skipped until the timer has reached this value.
constexpr float kSightPeriod = 0.2f;  // seconds between the spider's looks
const eng::Color kWornTint = GL::C_HexToColor("D1B8B5", 255);
const std::string kBagBits = "eebd7a";

}  // namespace

JointCritterLogic::JointCritterLogic() : CreatureFoe<JointCritterLogic>(FoeTraits{}) {}

void JointCritterLogic::Awake() {
  FoeFrame::Awake();
  gameObject()->SetTag(GL::tag_enemy_ghost);
  _rb = gameObject()->GetComponent<eng::Rigidbody2D>();
  _joint = gameObject()->GetComponent<eng::DistanceJoint2D>();
  _platbox = gameObject()->GetComponent<eng::CircleCollider2D>();
  // The rope graphic is optional. Without a "StringGraphic" child both string pointers keep their
  // old value, so every use of them is guarded and Update returns at once.
  if (eng::Transform* rope = _transform->Find("StringGraphic")) {
    _string_transform = rope;
    _string_sprite = rope->object()->GetComponent<eng::SpriteRenderer>();
  }
}

// ---- set-up ----

void JointCritterLogic::_CommonSetUp() {
  // Runs before _SetUp in each of the initializers, because it records the anchor from where the
  // critter stands now. _SetUp may then shift the body down, and the anchor has to stay at the
  // upper end of the rope.
  _BeginSetUp();
  _ResetLooks();
  _SetSpriteMaterial(false);
  const std::string sort = GL::M_CreateSortOrder_Objects40s();
  _SetSortOrder(sort);
  if (_string_transform) {
    _string_transform->SetLocalScale({1, 0.1f, 1});
    _string_transform->SetLocalEulerAngles({0, 0, 0});
  }
  if (_string_sprite && _sprite) {
    _string_sprite->SetSortingLayerID(_sprite->sortingLayerID());
    // One order below the body in the same layer, so the rope is drawn behind the critter.
    _string_sprite->SetSortingOrder(_sprite->sortingOrder() - 1);
    _string_sprite->SetSharedMaterial(_sprite->sharedMaterial());
  }
  const eng::Vec3 at = _Position();
  _anchor = {at.x, at.y};
  if (_rb) {
    _rb->SetVelocity({0, 0});
    _rb->SetDrag(0.5f);
    _rb->SetGravityScale(4);
  }
  if (_joint) {
    _joint->SetConnectedBody(nullptr);
    _joint->SetConnectedAnchor(_anchor);
    // Limits only the greatest distance, as a rope does: the body may come closer to the anchor
    // and let it go slack, but cannot stretch it.
    _joint->SetMaxDistanceOnly(true);
  }
  gameObject()->SetLayer(GL::num_layer_ENEMY);
  if (_hurtbox) _hurtbox->Activate(true, 0, 0);
  _HitboxOff();
}

// The set-up values of one kind of critter.
struct JointCritterLogic::CritterRow {
  CRITTER_TYPE type;
  bool armored;
  int hp;
  bool solid;  // the body the player can stand on
  Hurtbox::HURTBOX_MATERIAL material;
  int defense;
  eng::Vec2 hurt_size;
  float poise;
  float joint_distance;  // at set-up
  float mass;
  int anim;
  float anim_speed;
  StateRoutine state;
  float drop;  // how far below its anchor it is put to hang
};

// The type has to be stored before _FreeFall runs, since that picks the rope length by type. A row
// with no drop stays kinematic at its anchor; any other is moved down by the drop and starts out
// hanging on the joint.
void JointCritterLogic::_SetUp(const CritterRow& row, float chain_length, float wait_time) {
  _type = row.type;
  _armored = row.armored;
  hp = row.hp;
  _wait_time = wait_time;
  if (_platbox) _platbox->SetEnabled(row.solid);
  _SetUpHurtbox(row.material, row.defense, row.hurt_size);
  if (_hurtbox) _hurtbox->poise = row.poise;
  _chain_length = chain_length;
  if (_joint) _joint->SetDistance(row.joint_distance);
  if (_rb) _rb->SetMass(row.mass);
  _SetAnim(row.anim);
  if (_anim) _anim->SetSpeed(row.anim_speed);
  StateFn = row.state;
  if (row.drop == 0) {
    _FreeFall(false);
    return;
  }
  _transform->Translate({0, -row.drop, 0});
  _FreeFall(true);
}

void JointCritterLogic::Initialize_Q1Spider(const std::string& object_code, float web_length,
                                            const std::string& defeated_GIS) {
  static const CritterRow spider{CRITTER_TYPE::Q1_SPIDER,
                                 false,
                                 15,
                                 false,
                                 Hurtbox::HURTBOX_MATERIAL::HIDE,
                                 0,
                                 {1, 1},
                                 1,
                                 0,
                                 1,
                                 0,
                                 0.1f,
                                 &JointCritterLogic::_STATE_AmbushWait,
                                 0};
  _CommonSetUp();
  _object_code = object_code;
  _defeated_GIS = defeated_GIS;
  _SetUpHitbox("q1_spider", false, {0.5f, 0.5f});
  _HitboxOff();
  // The random start of the timer spreads out the looks of spiders that are set up together.
  _SetUp(spider, web_length, _Random() * 0.25f);
}

// The armored bag differs in its hurtbox material, a defense of 5 and its animations; both have
// 100 hit points. The web length is only stored: the rope itself is set to 2 in _FreeFall,
// matching the row's drop.
void JointCritterLogic::Initialize_PunchingBag(const std::string& object_code, float web_length,
                                               const std::string& defeated_GIS, bool is_armored) {
  using M = Hurtbox::HURTBOX_MATERIAL;
  static const CritterRow bag{
      CRITTER_TYPE::PUNCHING_BAG,     false, 100, true, M::TOUGH_HIDE, 0, {1, 2}, 3, 0, 2, 1, 1,
      &JointCritterLogic::_STATE_Bag, 2};
  static const CritterRow armored{
      CRITTER_TYPE::PUNCHING_BAG,     true, 100, true, M::LIFT_CERAMIC_L, 5, {1, 2}, 3, 0, 2, 4, 1,
      &JointCritterLogic::_STATE_Bag, 2};
  _CommonSetUp();
  _object_code = object_code;
  _defeated_GIS = defeated_GIS;
  _SetUp(is_armored ? armored : bag, web_length, _Random() * 0.25f);
}

// For this kind hp is not health but a flag: 1 while a script pack is still to be run by
// _STATE_SpeedBag, 0 otherwise.
void JointCritterLogic::Initialize_SpeedBag() {
  static const CritterRow speed_bag{CRITTER_TYPE::SPEED_BAG,
                                    false,
                                    0,
                                    true,
                                    Hurtbox::HURTBOX_MATERIAL::TOUGH_HIDE,
                                    0,
                                    {0.875f, 1},
                                    0.5f,
                                    4,
                                    2,
                                    8,
                                    1,
                                    &JointCritterLogic::_STATE_SpeedBag,
                                    4};
  _CommonSetUp();
  _SetUp(speed_bag, 4, 0);
}

// ---- rope and free fall ----

float JointCritterLogic::_DistanceToAnchor() const {
  const eng::Vec3 at = _Position();
  return eng::Vec2::Distance({at.x, at.y}, _anchor);
}

// Switches between two ways of moving. Enabled, physics swings a dynamic body on the joint;
// disabled, the body is kinematic, the joint is off and the states move the transform themselves.
void JointCritterLogic::_FreeFall(bool enabled) {
  if (_rb) _rb->SetBodyType(enabled ? eng::RigidbodyType2D::Dynamic : eng::RigidbodyType2D::Kinematic);
  if (!_joint) return;
  _joint->SetEnabled(enabled);
  if (!enabled) return;
  // The rope takes the present distance but at least 3, so a spider hit while 1 below its anchor
  // can fall to 3, while one hit at 5 keeps 5. Bags then replace this with their fixed lengths.
  _joint->SetDistance(std::max(3.f, _DistanceToAnchor()));
  if (_type == CRITTER_TYPE::PUNCHING_BAG) _joint->SetDistance(2);
  if (_type == CRITTER_TYPE::SPEED_BAG) _joint->SetDistance(4);
}

void JointCritterLogic::_HangAlongRope() {
  if (!_sprite) return;
  const eng::Vec3 at = _Position();
  // The direction runs from anchor to body; hanging straight down, the added 90 degrees bring the
  // sprite to no tilt.
  const float angle = GL::M_Vector2ToAngle(eng::Vec2{at.x, at.y} - _anchor) + 90.f;
  _sprite->transform().SetLocalEulerAngles({0, 0, angle});
}

void JointCritterLogic::Update() {
  if (!_string_transform) return;
  // A waiting spider sits exactly on its anchor, where the rope has neither length nor direction
  // to draw.
  if (_type == CRITTER_TYPE::Q1_SPIDER && _InState(&JointCritterLogic::_STATE_AmbushWait)) return;
  const eng::Vec3 at = _Position();
  const eng::Vec2 to_anchor = _anchor - eng::Vec2{at.x, at.y};
  _string_transform->SetLocalScale({1, to_anchor.Length(), 1});
  _string_transform->SetLocalEulerAngles({0, 0, GL::M_Vector2ToAngle(to_anchor) - 90.f});
}

// ---- the spider ----

void JointCritterLogic::_STATE_AmbushWait() {
  if (_wait_time < kSightPeriod) return;
  _wait_time = 0;
  // The box reaches 1 unit beyond the web: a web of 5 gives a view 4 wide and 6 deep.
  if (!_SightBox(_Position(), {4, _chain_length + 1}, DIRECTION::DOWN)) return;
  _HitboxOn(50);
  StateFn = &JointCritterLogic::_STATE_Descending;
  _Sfx("q1_spider_drop", 1, 0.5f, 1);
  if (_anim) _anim->SetSpeed(2);
}

void JointCritterLogic::_STATE_Descending() {
  const float step = kDescendSpeed * eng::time().fixedDeltaTime;
  const float left = _chain_length - _DistanceToAnchor();
  // The last step is cut to what is left. With a fixed step of 0.02 s the spider falls 0.24 at a
  // time, so a web of 5 takes 20 full steps to 4.8 and a final one of 0.2. The inner max keeps it
  // from being moved up when already past the end.
  _transform->Translate({0, -std::min(step, std::max(left, 0.f)), 0});
  // The small tolerance absorbs float rounding, which could otherwise leave the distance just
  // short of the length and the spider stuck in this state.
  if (_DistanceToAnchor() >= _chain_length - 1e-4f) {
    // Starting at 2 shortens the wait, which ends past 4; a hit restarts it from 0 and so keeps
    // the spider down longer.
    _wait_time = 2;
    StateFn = &JointCritterLogic::_STATE_BottomWait;
  }
}

void JointCritterLogic::_STATE_BottomWait() {
  _HangAlongRope();
  // A swinging spider also has to pass within 0.1 of the anchor's vertical line, so that snapping
  // it onto that line below makes no visible jump.
  if (_wait_time <= 4 || std::fabs(_Position().x - _anchor.x) > 0.1f) return;
  _wait_time = 0;
  // Cleared before the body turns kinematic, because a kinematic body keeps drifting with whatever
  // velocity it has.
  if (_rb) _rb->SetVelocity({0, 0});
  const eng::Vec3 at = _Position();
  _transform->SetPosition({_anchor.x, at.y, at.z});
  _FreeFall(false);
  _Sfx("q1_spider_rewind", 1, 0.5f, 1);
  if (_sprite) _sprite->transform().SetLocalEulerAngles({0, 0, 0});
  StateFn = &JointCritterLogic::_STATE_Ascending;
}

void JointCritterLogic::_STATE_Ascending() {
  const eng::Vec3 at = _Position();
  const float step = kAscendSpeed * eng::time().fixedDeltaTime;
  // Capped at the anchor's height, so the spider ends exactly on it and the test below is sure to
  // pass.
  _transform->SetPosition({at.x, std::min(at.y + step, _anchor.y), at.z});
  if (_Position().y < _anchor.y) return;
  // Starting below zero delays the next look to 0.45 s after the climb instead of 0.2 s.
  _wait_time = -0.25f;
  _HitboxOff();
  if (_anim) _anim->SetSpeed(0.1f);
  StateFn = &JointCritterLogic::_STATE_AmbushWait;
}

// Returns true only when the spider is defeated. A surviving one is knocked loose from whichever
// state it was in, even the waiting one, and hangs with its hitbox on until _STATE_BottomWait
// sends it up again.
bool JointCritterLogic::_SpiderHit(const Hurtbox_AttackResult& r) {
  _ShowDamage(r.final_damage_transferred);
  hp -= r.final_damage_transferred;
  if (hp > 0) {
    _FreeFall(true);
    _HitboxOn(50);
    _wait_time = 0;
    StateFn = &JointCritterLogic::_STATE_BottomWait;
    if (QM2::juicer && _sprite)
      QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), 0.175f, 0.3f, 2, eng::Ease::Linear, nullptr, 0);
    // The push follows _FreeFall(true), when the body is already dynamic and can swing with it.
    if (_rb) _rb->SetVelocity(r.knock_back * 1.5f);
    return false;
  }
  // When the guard refuses, the defeat is not recorded and neither carcass nor recycling follows.
  if (!_DefeatGuard()) return false;
  _RecordDefeat();
  _Particles(C_PART::LIQUID_SMALL, _Position(), 4, {1, 1}, DIRECTION::NONE, "4dd260");
  _Sfx("q1_spider_death", 1, 0.5f, 1);
  _LeaveCarcass(-3, r.knock_back * 1.5f, false, false, "Q1_SPIDER");
  _Recycle();
  return true;
}

// ---- the bags ----

void JointCritterLogic::_STATE_Bag() { _HangAlongRope(); }

void JointCritterLogic::_STATE_SpeedBag() {
  _HangAlongRope();
  // Runs the delayed pack once, 2.5 s after the latest DISJOINT hit; clearing hp first stops it
  // from repeating on the next step.
  if (hp == 1 && _wait_time > 2.5f) {
    hp = 0;
    _RunScriptPack(0);
  }
}

void JointCritterLogic::_BagHitFx(eng::Vec2 velocity) {
  _Particles(C_PART::COLOR_BITS, _Position(), 2, {0, 0}, DIRECTION::UP, kBagBits);
  if (QM2::juicer && _sprite)
    QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), 0.175f, 0.1f, 2, eng::Ease::Linear, nullptr, 0);
  // Replaces the present velocity instead of adding to it, so a hit against the swing turns the
  // bag at once.
  if (_rb) _rb->SetVelocity(velocity);
}

bool JointCritterLogic::_PunchingBagHit(const Hurtbox_AttackResult& r) {
  _ShowDamage(r.final_damage_transferred);
  hp -= r.final_damage_transferred;
  if (hp > 0) {
    // Above 71 the set-up animation stays; 40 to 71 shows the first worn stage and 1 to 39 the
    // second. One hit of 29 on a fresh bag leaves 71, which shows the first stage and a tint 0.29
    // of the way to kWornTint.
    if (hp <= 71) _SetAnim(hp >= 40 ? (_armored ? 5 : 2) : (_armored ? 6 : 3));
    if (_sprite) _sprite->SetColor(eng::Color::Lerp(eng::Color::White(), kWornTint, 1.f - hp / 100.f));
    _wait_time = 0;
    _BagHitFx(r.knock_back);
    return false;
  }
  if (!_DefeatGuard()) return false;
  _CommonSfx(208, 1, 0, 1.1f);
  _RecordDefeat();
  _Particles(C_PART::Q1_CLOUD, _Position(), 2, {1, 1}, DIRECTION::UP, std::nullopt);
  _Particles(C_PART::COLOR_BITS, _Position(), 6, {0, 0}, DIRECTION::UP, kBagBits);
  _LeaveCarcass(_armored ? -65 : -64, r.knock_back * 3.f, false, false, std::nullopt, "B79FB1");
  // Comes last, since the effects above still read this bag's position.
  _Recycle();
  return true;
}

void JointCritterLogic::_RunScriptPack(int slot) const {
  GisInterpreter::GIS_ProcessInstructions("GIS_PACK," + std::to_string(slot), {0, 0, 0});
}

// Damage is ignored and the result is always false, so this bag is never defeated. A DISJOINT hit
// runs pack 1 now and leaves pack 0 for later; any other hit runs pack 0 at once and cancels one
// still waiting.
bool JointCritterLogic::_SpeedBagHit(const Hurtbox_AttackResult& r) {
  if (r.atk_class == Hitbox_ATK_CLASS::DISJOINT) {
    _RunScriptPack(1);
    hp = 1;
    _wait_time = 0;
  } else {
    _RunScriptPack(0);
    hp = 0;
  }
  _BagHitFx(r.knock_back * (1.25f + _Random()));
  return false;
}

bool JointCritterLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  switch (_type) {
    case CRITTER_TYPE::Q1_SPIDER:
      return _SpiderHit(attack_result);
    case CRITTER_TYPE::PUNCHING_BAG:
      return _PunchingBagHit(attack_result);
    default:
      return _SpeedBagHit(attack_result);
  }
}
