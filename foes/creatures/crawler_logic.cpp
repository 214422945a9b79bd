// The crawler bugs: set-ups, surface following, sight and attacks, the ball form and its recovery,
// hits, devouring and dismissal.
#include "foes/creatures/crawler_logic.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "core/db.h"
#include "core/enum_parse.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/forget_hooks.h"
#include "engine/core/numtext.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/renderer.h"
#include "foes/frame/foe_template.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"

namespace {

using TYPE = CrawlerLogic::CRAWLER_TYPE;
using STATE = CrawlerLogic::CRAWLER_STATE;

// Attack timeouts are stored as absolute times of this clock, while _wait_time is set back to 0 by
// each _GoToState. The two must not be compared with each other.
float GameTime() { return eng::time().time; }
float Dt() { return eng::time().fixedDeltaTime; }

// One kind's row: hit points, mandible point, crawling hitbox, hurtbox material.
struct KindRow {
  int hp;
  eng::Vec2 mandible;
  CrawlerLogic::HITBOX_TYPE crawl_hitbox;
  Hurtbox::HURTBOX_MATERIAL material;
};

// The enum's integer value is the index, so the rows have to stand in the order of CRAWLER_TYPE.
// The kind_offset table in _PlayAnim relies on the same order; a new kind needs an entry at the
// same place in both.
const KindRow& RowOf(TYPE t) {
  using H = CrawlerLogic::HITBOX_TYPE;
  using M = Hurtbox::HURTBOX_MATERIAL;
  static const KindRow rows[] = {
      {40, {1.125f, 0.35f}, H::SPIKY_BODY_CRAWL, M::TOUGH_HIDE},  // SPIKE
      {30, {-0.845f, 1.317f}, H::NOTHING, M::TOUGH_HIDE},         // ACID
      {20, {0.95f, 0.25f}, H::SHARP_MANDIBLES, M::TOUGH_HIDE},    // FOOD
      {999999, {-0.845f, 1.317f}, H::NOTHING, M::TOUGH_HIDE},     // BOMB
      {10, {0, 0.5f}, H::NOTHING, M::NONE},                       // SHOOT_DRONE
      {10, {0, 0.5f}, H::SPIKY_MECH_CRAWL, M::NONE},              // SPIKE_DRONE
  };
  return rows[static_cast<int>(t)];
}

// The z angle brought into (-180, 180].
float Wrap180(float a) {
  // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough: 270
  // becomes -90, and -180 becomes 180.
  a = std::fmod(a, 360.f);
  if (a > 180.f) a -= 360.f;
  if (a <= -180.f) a += 360.f;
  return a;
}

eng::Vec3 MoveTowards(eng::Vec3 from, eng::Vec3 to, float max_delta) {
  const eng::Vec3 d = to - from;
  const float len = d.Length();
  // Returning the target itself when the step reaches it prevents overshooting, and the test for
  // zero length keeps the division below from dividing by 0.
  if (len <= max_delta || len == 0) return to;
  return from + d * (max_delta / len);
}

}  // namespace

CrawlerLogic::CrawlerLogic() : CreatureFoe<CrawlerLogic>(FoeTraits{}) {}

void CrawlerLogic::RegisterTemplate(eng::Engine& e) {
  // A second call for the same engine changes nothing.
  if (e.templates().Has(kTemplate)) return;
  e.templates().Register(kTemplate, [](eng::Engine& en) {
    eng::Object* o = BuildFoeTemplateObject(
        en, kTemplate, {.clips = "crawler", .hitbox_is_box = true, .body_width = 1.2f, .body_height = 1.2f});
    // the ball's circle is what alerts and the man-eater find on the bug's layer: no presence box
    en.Destroy(o->GetComponent<eng::BoxCollider2D>());
    auto* rb = o->AddComponent<eng::Rigidbody2D>();
    // While it crawls, the states move the transform themselves, so the body starts kinematic.
    // _BallBody hands it over to physics when the bug falls, leaps or is hit.
    rb->SetIsKinematic(true);
    rb->SetMass(0.5f);
    auto* ball = o->AddComponent<eng::CircleCollider2D>();
    // Radius and upward offset are equal, so the circle's lowest point lies at the object's
    // origin, where the feet are.
    ball->SetRadius(0.6f);
    ball->SetOffset({0, 0.6f});
    ball->SetSharedMaterial(
        std::make_shared<eng::PhysicsMaterial2D>(eng::PhysicsMaterial2D{"crawler_ball", 0.4f, 0.35f}));
    // Awake looks these children up by the same names. Their positions are set in
    // Initialize_Crawlie, since the mandible point depends on the kind.
    for (const char* probe : {"BodyScanPt", "GroundScanPt", "NoseScanPt", "MandibleScanPt"})
      en.CreateObject(probe, &o->transform());
    o->AddComponent<CrawlerLogic>();
    return o;
  });
}

void CrawlerLogic::Awake() {
  FoeFrame::Awake();
  _rb = gameObject()->GetComponent<eng::Rigidbody2D>();
  _circle = gameObject()->GetComponent<eng::CircleCollider2D>();
  _body_hitbox = _hitbox;
  body_scan_pt = _transform->Find("BodyScanPt");
  ground_scan_pt = _transform->Find("GroundScanPt");
  nose_scan_pt = _transform->Find("NoseScanPt");
  mandible_scan_pt = _transform->Find("MandibleScanPt");
}

// ---- set-up ----

void CrawlerLogic::Initialize_Crawlie(const std::string& crawlie_type, DIRECTION dir_to_wall, bool face_right,
                                      const std::string& object_code, const std::string& defeated_GIS,
                                      const std::string& initial_behavior) {
  _BeginSetUp();
  // 1. the ball rolls through the player
  if (eng::Transform* vizu = QM2::vizu_script ? VizuPositionHelper::GetVizuTransform(this) : nullptr)
    if (auto* vizu_box = vizu->object()->GetComponent<eng::BoxCollider2D>(); vizu_box && _circle)
      eng::Physics2D::IgnoreCollision(_circle, vizu_box, true);
  // 2. the kind
  _bug_type = crawlie_type.empty() ? static_cast<TYPE>(std::min(5, static_cast<int>(_Random() * 6)))
                                   : qm::ParseEnumName<TYPE>(crawlie_type, CRAWLER_TYPE_names);
  // 3. layer, codes, probe points
  gameObject()->SetLayer(GL::num_layer_CUSTOMPARTICLE);
  if (_sprite) _sprite->SetSortingLayerName("game_objects");
  _object_code = object_code;
  _defeated_GIS = defeated_GIS;
  _alerted_GIS.clear();
  _instruction = crawlie_type;
  // The body point lies this far above the origin and the ground point as far below, so the probe
  // line is 1.5 long. With the feet exactly on the surface the hit distance is 0.75, which is why
  // crawling and recovery compare hit.distance with _bug_height.
  _bug_height = 0.75f;
  if (body_scan_pt) body_scan_pt->SetLocalPosition({0, _bug_height, 0});
  if (ground_scan_pt) ground_scan_pt->SetLocalPosition({0, -_bug_height, 0});
  if (nose_scan_pt) nose_scan_pt->SetLocalPosition({0.75f, 0, 0});
  _is_mechanical = false;
  // The word itself is not examined: any non-empty behaviour shortens the circle of sight from 4
  // to 1.8.
  _narrow_vision = !initial_behavior.empty();
  // 4. the kind's values
  const KindRow& row = RowOf(_bug_type);
  _hp = row.hp;
  if (mandible_scan_pt) mandible_scan_pt->SetLocalPosition({row.mandible.x, row.mandible.y, 0});
  _is_mechanical = _bug_type == TYPE::SHOOT_DRONE || _bug_type == TYPE::SPIKE_DRONE;
  if (_hurtbox) _hurtbox->hurtbox_material = row.material;
  // 5. hurtbox, order, looks, facing
  if (_hurtbox) _hurtbox->Activate(true, 0, 0);
  // The shared counter runs from 91 to 100 and starts over, so bugs set up one after another get
  // different sorting orders. The value is used first and advanced afterwards.
  if (_sprite) _sprite->SetSortingOrder(CRAWLER_SORT_NUM);
  if (++CRAWLER_SORT_NUM > 100) CRAWLER_SORT_NUM = 91;
  if (_sprite) {
    _sprite->SetColor(eng::Color::White());
    _sprite->transform().SetLocalEulerAngles({0, 0, 0});
    _sprite->transform().SetLocalScale({1, 1, 1});
  }
  // _SetHurtbox reads _bug_type and _is_mechanical, so both have to be set before this call.
  _SetHurtbox(false);
  _SetFlipped(!face_right);
  // 6. the body's rotation from the wall's side
  float angle = 0;
  // The angle turns the feet towards the wall: at -90 the bug's up direction points right, away
  // from a wall on its left. On a ceiling it is 180.
  switch (dir_to_wall) {
    case DIRECTION::LEFT:
      angle = -90;
      break;
    case DIRECTION::RIGHT:
      angle = 90;
      break;
    case DIRECTION::UP:
      angle = 180;
      break;
    case DIRECTION::DOWN:
      angle = 0;
      break;
    default:
      // Without a wall side the object code carries the angle as text, as Nest_Initialize passes
      // it. It is cleared afterwards so that the number does not remain as the bug's object code.
      angle = eng::ParseFloat(_object_code);
      _object_code.clear();
      break;
  }
  // This has to precede the change to CRAWLING, which derives _is_upright from the rotation.
  _SetZRotation(angle);
  // 7. timers, speeds, attack record, first state
  _attack_timeout = 0;
  // A timeout of 0 lets the bug attack as soon as it sees the player. Nest_Initialize sets a later
  // time after this set-up for that reason.
  _atk_scan_angle = 0;
  _move_speed = 4;
  // This is degrees per fixed step, not per second: a quarter turn takes 23 steps. _move_speed, in
  // contrast, is multiplied by the step's length.
  _rotate_speed = 4;
  if (_body_hitbox)
    _body_hitbox->attack_stats =
        _AttackRecord(_bug_type == TYPE::SPIKE_DRONE ? "q1_crawl_mech" : "q1_bug_thorn");
  StateFn = nullptr;  // not coming from recovery
  _GoToState(STATE::CRAWLING);
  // With StateFn cleared, entering CRAWLING leaves the physics body alone, so any motion left from
  // an earlier ball form is stopped here. GIS_Initialize frees the body again by going to HURT.
  if (_rb) {
    _rb->SetIsKinematic(true);
    _rb->SetVelocity({0, 0});
    _rb->SetAngularVelocity(0);
  }
}

void CrawlerLogic::Nest_Initialize(const std::string& crawlie_type, float nest_entrance_angle) {
  Initialize_Crawlie(crawlie_type, DIRECTION::NONE, _Random() > 0.5f, eng::FormatFloat(nest_entrance_angle),
                     "", "");
  // This must follow the set-up, which zeroes the timeout. A bug from a nest crawls for 3.5
  // seconds before it starts looking for the player.
  _attack_timeout = GameTime() + 3.5f;
}

void CrawlerLogic::GIS_Initialize(const std::string& crawlie_type, float initial_seconds_of_rolling,
                                  eng::Vec2 initial_velocity,
                                  const std::optional<std::string>& optional_arg) {
  Initialize_Crawlie(crawlie_type, DIRECTION::UP, false, "", "", "");
  _GoToState(STATE::HURT);
  _PlayAnim(ANIM::INSTANT_BALL);
  // Entering HURT set _wait_time to 0, and _STATE_Hurt unfurls the bug at 2. For 5 seconds of
  // rolling the wait becomes -3 and reaches 2 after 5 seconds. A bomb bug blows up at 0.65, hence
  // after 3.65 seconds.
  _wait_time -= initial_seconds_of_rolling - 2;
  if (_rb) {
    _rb->SetVelocity(initial_velocity);
    // The negative factor makes the spin match the motion: thrown to the right, the ball turns
    // clockwise.
    _rb->AddTorque(-10 * initial_velocity.x);
    // HURT has set the drag to 0.5 through _BallBody, so this override has to come after it.
    if (optional_arg && *optional_arg == "DK") _rb->SetDrag(0);
  }
}

void CrawlerLogic::Desummon() { _GoToState(STATE::DESUMMONED); }

// ---- the fixed step ----

void CrawlerLogic::_RunStateFn() {
  _misc_count++;
  CreatureFoe<CrawlerLogic>::_RunStateFn();
  // The state routine may have recycled the bug in this very step, as _Explode does; the test
  // prevents a second recycling.
  if (!IsRecycled() && _Position().y < -5) _Recycle();
}

// ---- states ----

void CrawlerLogic::_GoToState(CRAWLER_STATE state) {
  // This has to be read before the switch below replaces StateFn.
  const bool from_recovery = _InState(&CrawlerLogic::_STATE_Recovery);
  // Each entry restarts the wait, also when states share a routine: a bite or a roll gets the full
  // 2 seconds of _STATE_Hurt. Callers that want another start value set it after this call.
  _wait_time = 0;
  _misc_count = 0;
  _hurt_shaken = false;
  switch (state) {
    case STATE::CRAWLING:
      // Recovery ends with a non-kinematic body, which would go on moving by itself. Rotating,
      // turning round, spitting and zapping leave the body kinematic, so coming from them nothing
      // has to be undone.
      if (from_recovery && _rb) {
        _rb->SetIsKinematic(true);
        _rb->SetVelocity({0, 0});
        _rb->SetAngularVelocity(0);
      }
      // Slopes of up to 46 degrees either way count as upright. The choice of sight in
      // _ScanForAttack and the arc of the acid both depend on this flag.
      _is_upright = std::fabs(Wrap180(_ZRotation())) <= 46.f;
      _SetHitboxType(RowOf(_bug_type).crawl_hitbox);
      _SetHurtbox(false);
      _PlayAnim(ANIM::CRAWLING);
      _CrawlSound();
      StateFn = &CrawlerLogic::_STATE_Crawling;
      break;
    case STATE::ROTATING:
      _CrawlSound();
      StateFn = &CrawlerLogic::_STATE_Rotating;
      break;
    case STATE::ABOUT_FACE:
      _PlayAnim(ANIM::IDLE);
      StateFn = &CrawlerLogic::_STATE_AboutFacing;
      break;
    case STATE::SHAKE_B4_ATK:
      // The acid bug attacks from where it sits and skips the crouch. The nested call has already
      // set up everything, so this one returns at once.
      if (_bug_type == TYPE::ACID) {
        _GoToState(STATE::ACID_ATK);
        return;
      }
      if (QM2::juicer && _sprite)
        QM2::juicer->J_ShakeZero(&_sprite->transform(), 0.5f, 0.0625f, eng::Ease::Linear, nullptr);
      _Sfx("bug_b4_leap", 1, 0.5f, _Pitch(1, 0.05f));
      _PlayAnim(ANIM::CROUCH_B4_ATK);
      StateFn = &CrawlerLogic::_STATE_ShakeB4LeapAtk;
      break;
    case STATE::LEAPING:
      // _Launch chooses StateFn itself, from the flag and the kind.
      _Launch(false);
      break;
    case STATE::BOMBER_LEAP:
      _Launch(true);
      break;
    case STATE::LEAP_TO_BITE:
      // The bite reuses the hurt routine as its aftermath and leaves the hurtbox in its crawling
      // shape. The first counted bounce then switches to the ball's hurtbox and animation.
      _Bite();
      _PlayAnim(ANIM::BITING);
      StateFn = &CrawlerLogic::_STATE_Hurt;
      break;
    case STATE::LEAP_TO_ROLL:
      _SetHitboxType(_bug_type == TYPE::SPIKE ? HITBOX_TYPE::SPIKY_BODY_ROLL : HITBOX_TYPE::NOTHING);
      _SetHurtbox(true);
      _PlayAnim(ANIM::HURT);
      StateFn = &CrawlerLogic::_STATE_Hurt;
      break;
    case STATE::ACID_ATK:
      // The spitting state lasts about as long as this timeout, so the bug may attack again almost
      // as soon as it crawls. The drone's 3 seconds below leave it about one second of crawling
      // between shots.
      _attack_timeout = GameTime() + 2;
      _PlayAnim(ANIM::ACID_SPITTING);
      StateFn = &CrawlerLogic::_STATE_SpittingAcid;
      break;
    case STATE::ZAP_ATK:
      _Sfx("mech_crawler_open", 1, 0.5f, _Pitch(1, 0.05f));
      _attack_timeout = GameTime() + 3;
      _PlayAnim(ANIM::DRONE_SHOOTING);
      StateFn = &CrawlerLogic::_STATE_ZappingBall;
      break;
    case STATE::ABOUT_TO_BE_DEVOURED:
      // Below the range 91 to 100 used by live crawlers, so the bug being pulled in is drawn
      // behind the others on its layer.
      if (_sprite) _sprite->SetSortingOrder(89);
      if (_hurtbox) _hurtbox->Activate(false, 0, 0);
      if (_rb) {
        _rb->SetIsKinematic(true);
        _rb->SetVelocity({0, 0});
        _rb->SetAngularVelocity(0);
      }
      StateFn = &CrawlerLogic::_STATE_DoNothing;
      break;
    case STATE::HURT:
      _BallBody(0.5f, 2);
      // OnCollisionEnter2D counts this down and recognises the first bounce by the value 3.
      _num_bounces = 3;
      _SetHitboxType(_bug_type == TYPE::SPIKE ? HITBOX_TYPE::SPIKY_BODY_ROLL : HITBOX_TYPE::NOTHING);
      _SetHurtbox(true);
      _PlayAnim(ANIM::HURT);
      if (_bug_type == TYPE::BOMB) _Sfx("q1_cacti_bomb_inflate", 1, 0.5f, _Pitch(1, 0.05f));
      StateFn = &CrawlerLogic::_STATE_Hurt;
      break;
    case STATE::RECOVERY: {
      // In 70% of recoveries the bug unfurls facing the player, otherwise facing away. _SetFlipped
      // takes true for facing left, hence the negation.
      const bool player_right = _PlayerPosition().x > _Position().x;
      const bool towards = _Random() < 0.7f;
      _SetFlipped(!(towards ? player_right : !player_right));
      _body_desired_angle = 0;
      if (_rb) {
        // _STATE_Recovery moves and turns the bug by its own numbers; physics rotation and gravity
        // would add to them. _BallBody undoes both settings the next time the bug becomes a ball.
        _rb->SetFixedRotation(true);
        _rb->SetGravityScale(0);
      }
      // Upward speed of a small hop. Slowed by 32 per second, it is used up after a quarter of a
      // second, about 1 unit higher.
      _recovery_vy = 8;
      _PlayAnim(ANIM::UNFURL);
      if (QM2::juicer && _sprite)
        QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), 0.25f, 0.2f, 2, eng::Ease::Linear, nullptr, 0);
      StateFn = &CrawlerLogic::_STATE_Recovery;
      break;
    }
    case STATE::DESUMMONED:
      if (_hurtbox) _hurtbox->Activate(false, 0, 0);
      _SetHitboxType(HITBOX_TYPE::NOTHING);
      _BallBody(0.5f, 2);
      // The velocity comes after _BallBody, which makes the body dynamic with gravity: the bug is
      // tossed up and then falls until it drops below y -5 or its 7 seconds are over.
      if (_rb) _rb->SetVelocity({0, 10});
      _PlayAnim(ANIM::HURT);
      gameObject()->SetLayer(GL::num_layer_IGNORE);
      if (_sprite) _sprite->SetSortingLayerName("fg_tiles");
      StateFn = &CrawlerLogic::_STATE_Desummoned;
      break;
  }
}

// Each step moves first, then probes the surface at the new place, then corrects angle or height.
// A change of state returns at once, so the bug looks for the player only in a step where it sits
// properly on its surface.
void CrawlerLogic::_STATE_Crawling() {
  // 1. forward along the surface
  _transform->SetPosition(MoveTowards(_Position(), _NosePoint(), _move_speed * Dt()));
  // 2. probe the surface below
  const eng::Vec3 body = _BodyPoint(), ground = _GroundPoint();
  const eng::RaycastHit2D hit = eng::Physics2D::Linecast(body.xy(), ground.xy(), GL::mask_AIZone_GROUND);
  if (hit) {
    if (hit.collider->gameObject()->layer() == GL::num_layer_AIZone) {
      _GoToState(STATE::ABOUT_FACE);  // 3. an invisible wall
      return;
    }
    // The turn is a quarter towards the wall: a bug going right on a floor goes from 0 to 90, the
    // same angle the set-up uses for a wall on the right.
    if (hit.distance == 0) {
      // 4. the body point is inside ground: a wall ahead
      _body_desired_angle += _IsFlipped() ? -90.f : 90.f;
      _GoToState(STATE::ROTATING);
      return;
    }
    // 5. follow the surface's slope, and keep the body at its height
    _body_desired_angle = GL::M_Vector2ToAngle(hit.normal) - 90.f;
    // A floor's normal (0, 1) lies at 90 degrees and gives a desired angle of 0; a left wall's
    // normal (1, 0) gives -90. The comparison uses the shortest difference, so 270 and -90 count
    // as equal.
    if (std::fabs(eng::mathf::DeltaAngle(_ZRotation(), _body_desired_angle)) >= 0.01f) {
      _GoToState(STATE::ROTATING);
      return;
    }
    // Positive means the surface is too far from the body. A hit at 0.80 gives 0.05, and the bug
    // is moved 0.05 towards the ground point; a negative value moves it towards the body point.
    const float off = hit.distance - _bug_height;
    if (std::fabs(off) > 0.01f)
      _transform->SetPosition(MoveTowards(_Position(), off > 0 ? ground : body, std::fabs(off)));
  } else {
    // 6. an outer corner, or nothing at all below
    if (eng::Physics2D::OverlapCircle(_Position().xy(), 0.5f, GL::mask_GROUND)) {
      // Past an edge the turn goes the other way than at a wall: facing right on a floor, the bug
      // goes from 0 to -90 and continues down the side.
      _body_desired_angle += _IsFlipped() ? 90.f : -90.f;
      _GoToState(STATE::ROTATING);
    } else {
      // With no ground within reach either, it curls up and falls as a ball.
      _GoToState(STATE::HURT);
    }
    return;
  }
  // 7. sight
  if (GameTime() > _attack_timeout && _ScanForAttack())
    _GoToState(_bug_type == TYPE::SHOOT_DRONE ? STATE::ZAP_ATK : STATE::SHAKE_B4_ATK);
}

void CrawlerLogic::_STATE_Rotating() {
  const float z = _ZRotation();
  if (std::fabs(eng::mathf::DeltaAngle(z, _body_desired_angle)) <= 0.01f) {
    // Setting the exact angle keeps the remainder from reaching crawling, which would otherwise
    // find a difference and send the bug back here.
    _SetZRotation(_body_desired_angle);
    _GoToState(STATE::CRAWLING);
    return;
  }
  const float next = eng::mathf::MoveTowardsAngle(z, _body_desired_angle, _rotate_speed);
  if (std::fabs(eng::mathf::DeltaAngle(next, _body_desired_angle)) <= 0.01f) {
    _SetZRotation(_body_desired_angle);
    _GoToState(STATE::CRAWLING);
    return;
  }
  _SetZRotation(next);
  // A turn that has not finished after 2 seconds is given up, and the bug drops off as a ball.
  if (_wait_time > 2) _GoToState(STATE::HURT);
}

void CrawlerLogic::_STATE_AboutFacing() {
  if (_wait_time < 0.5f) return;
  _SetFlipped(!_IsFlipped());
  _GoToState(STATE::CRAWLING);
}

void CrawlerLogic::_STATE_ShakeB4LeapAtk() {
  // The same half second as the shake started on entering the state.
  if (_wait_time < 0.5f) return;
  switch (_bug_type) {
    case TYPE::SPIKE:
      _GoToState(STATE::LEAPING);
      break;
    case TYPE::ACID:
      _GoToState(STATE::ACID_ATK);
      break;
    case TYPE::BOMB:
      _GoToState(STATE::BOMBER_LEAP);
      break;
    default:
      _GoToState(STATE::ZAP_ATK);
      break;
  }
}

void CrawlerLogic::_STATE_LeapAttack() {
  // The body turns by up to 10 degrees a step so that the mandibles lead. Three things end the
  // leap: the player within 0.35 of the mandibles (bite), a collision (roll), or 2 seconds without
  // either (recovery).
  _SetZRotation(eng::mathf::MoveTowardsAngle(_ZRotation(), _crawler_leap_angle, 10));
  const eng::Vec3 m = _MandiblePoint();
  if (eng::Physics2D::OverlapCircle(m.xy(), 0.35f, GL::mask_PLAYER)) {
    _GoToState(STATE::LEAP_TO_BITE);
    return;
  }
  if (_wait_time >= 2) _GoToState(STATE::RECOVERY);
}

void CrawlerLogic::_STATE_BombLeapAttack() {
  if (_DistanceToPlayer2D() < 1.25f) {
    // close enough: the fuse jumps to its end
    StateFn = &CrawlerLogic::_STATE_Hurt;
    // StateFn is changed directly because _GoToState would set the wait back to 0. The bomb bug
    // explodes at 0.65, so 0.05 seconds are left from here.
    _wait_time = 0.6f;
    return;
  }
  if (_EveryFrameCount(31) && QM2::juicer && _sprite)
    QM2::juicer->J_ColorFlash(_sprite, false, 0.5f, eng::Ease::Linear, nullptr);
  if (_wait_time >= 3) _GoToState(STATE::RECOVERY);
}

void CrawlerLogic::_STATE_Hurt() {
  // The flag, cleared on each change of state, lets the shake start once, about 0.3 seconds before
  // the bug unfurls. A bomb bug has exploded by then.
  if (!_hurt_shaken && _wait_time > 1.7f) {
    _hurt_shaken = true;
    if (QM2::juicer && _sprite)
      QM2::juicer->J_ShakeZero(&_sprite->transform(), 0.25f, 0.0625f, eng::Ease::Linear, nullptr);
  }
  if (_bug_type != TYPE::BOMB) {
    if (_wait_time >= 2) _GoToState(STATE::RECOVERY);
  } else if (_wait_time >= 0.65f) {
    _Explode();
  }
}

// Recovery has two stages: while the body is still tilted it only moves and turns, and once it is
// level it looks for ground. Vertical speed is integrated here because gravity is switched off in
// this state.
void CrawlerLogic::_STATE_Recovery() {
  const float dt = Dt();
  const eng::Vec3 p = _Position();
  const eng::Vec2 next{p.x, p.y + _recovery_vy * dt};
  if (_rb && !_rb->isKinematic())
    _rb->MovePosition(next);
  else
    _transform->SetPosition({next.x, next.y, p.z});
  // The falling speed is limited to 15.
  _recovery_vy = std::max(-15.f, _recovery_vy - 32 * dt);
  const float z = Wrap180(_ZRotation());
  if (z != 0) {
    float turned = eng::mathf::MoveTowardsAngle(z, 0, 10);
    // The test above compares with exactly 0, so a tiny remainder is set to 0 here. Otherwise the
    // landing check below might not be reached.
    if (std::fabs(turned) <= 0.1f) turned = 0;
    _SetZRotation(turned);
    return;
  }
  const eng::RaycastHit2D hit =
      eng::Physics2D::Linecast(_BodyPoint().xy(), _GroundPoint().xy(), GL::mask_GROUND);
  // Ground between 0.5 and 1.0 below the body point is near enough to land on. Crawling then
  // brings the bug to its exact height and to the slope.
  if (hit && std::fabs(hit.distance - _bug_height) <= 0.25f) {
    if (QM2::juicer && _sprite)
      QM2::juicer->J_ScaleSineWobbleAdvanced(&_sprite->transform(), {1, 1, 1}, 0.25f, 0.1f, 2, 1, true,
                                             eng::Ease::Linear, nullptr, 0, 0);
    _GoToState(STATE::CRAWLING);
  }
}

void CrawlerLogic::_STATE_SpittingAcid() {
  if (_AtFrame(33)) {
    if (QM2::juicer && _sprite)
      QM2::juicer->J_ShakeZero(&_sprite->transform(), 1, 0.03125f, eng::Ease::Linear, nullptr);
    _Sfx("bug_b4_leap", 1, 0.5f, _Pitch(1, 0.05f));
  }
  // Frame 95 is about 1.58 seconds in, well after the warning shake at 0.55, and before the state
  // ends at 2. A hit that changes the state earlier cancels the spit.
  if (_AtFrame(95)) _SpitAcidFromBack();
  if (_wait_time > 2) _GoToState(STATE::CRAWLING);
}

void CrawlerLogic::_STATE_ZappingBall() {
  if (_AtFrame(54)) _ShootZapullet();
  if (_wait_time > 2) _GoToState(STATE::CRAWLING);
}

void CrawlerLogic::_STATE_Desummoned() {
  if (_wait_time >= 7) _Recycle();
}

// The attacks' moments are counted in frames of 1/60 s (their shakes and flashes of 30 and 60
// frames end just as the next beat comes), whatever the length of the fixed step.
bool CrawlerLogic::_AtFrame(int frame) const {
  const float at = static_cast<float>(frame) / 60.f;
  // True in the one step that crosses the moment. Frame 33 is 0.55 seconds: with steps of 0.02 it
  // fires when the wait goes from 0.54 to 0.56.
  return _wait_time >= at && _wait_time - Dt() < at;
}

bool CrawlerLogic::_EveryFrameCount(int frames) const {
  const float period = static_cast<float>(frames) / 60.f;
  // True whenever the count of whole periods rises in this step. For 31 frames the period is about
  // 0.517 seconds, so steps of 0.02 fire first between 0.50 and 0.52.
  return std::floor(_wait_time / period) > std::floor((_wait_time - Dt()) / period);
}

// ---- sight and attacks ----

bool CrawlerLogic::_ScanForAttack() {
  if (_bug_type == TYPE::FOOD || _bug_type == TYPE::SPIKE_DRONE) return false;
  // Drones sweep with a ray on any surface, spike and acid bugs only when they are on a wall or
  // ceiling. Upright they use the circle, as the bomb bug does everywhere.
  const bool sweeping =
      _is_mechanical || ((_bug_type == TYPE::SPIKE || _bug_type == TYPE::ACID) && !_is_upright);
  if (sweeping) {
    // One ray is cast per step, 2 degrees further than the last, across a fan of 50 degrees. So a
    // player within range may be noticed only some steps later.
    _atk_scan_angle += 2;
    if (_atk_scan_angle > 50) _atk_scan_angle = 0;
    const eng::Vec3 body = _BodyPoint(), ground = _GroundPoint();
    const float up = GL::M_Vector2ToAngle((body - ground).xy());
    // The fan is centred on the direction away from the surface: under a ceiling it points down.
    // Ground is in the mask too, so a wall in front of the player stops the ray and hides them.
    const float a = (up - 25 + _atk_scan_angle) * GL::kDeg2Rad;
    const eng::Vec2 end{body.x + 10 * std::cos(a), body.y + 10 * std::sin(a)};
    const eng::RaycastHit2D hit = eng::Physics2D::Linecast(body.xy(), end, GL::mask_GROUND_PLAYER);
    return hit && hit.collider->gameObject()->layer() == GL::num_layer_PLAYER;
  }
  // This mask holds the player alone, so ground in between does not block this kind of sight.
  return eng::Physics2D::OverlapCircle(_Position().xy(), _narrow_vision ? 1.8f : 4.f, GL::mask_PLAYER) !=
         nullptr;
}

void CrawlerLogic::_Launch(bool bomber) {
  _attack_timeout = GameTime() + 3.5f;
  // No drag, because the arc below is calculated without it. The gravity of 3 * -9.8 matches the
  // gravity scale of 3 that _BallBody sets.
  _BallBody(0, 0);
  _num_bounces = 3;
  eng::Vec2 v = GL::M_CalculateProjectileArcVelocity(_Position(), _PlayerPosition(), 10, 3 * -9.8f);
  // A far player could call for a very fast leap; it is cut to 20 with its direction kept, so such
  // a leap may fall short.
  if (v.Length() > 20) v = v.Normalized() * 20;
  const float to_player = GL::M_Vector2ToAngle((_PlayerPosition() - _Position()).xy());
  if (v.x > 0) {
    _SetFlipped(false);
    _crawler_leap_angle = to_player;
  } else {
    _SetFlipped(true);
    // A flipped bug faces left, so half a turn is added: with the player exactly to the left, 180
    // becomes 360 and the body stays level.
    _crawler_leap_angle = to_player + 180;
  }
  // Under a ceiling an upward start would press the bug against it, so it keeps the sideways speed
  // and simply drops.
  const bool hanging = std::fabs(eng::mathf::DeltaAngle(_ZRotation(), 180)) <= 0.5f;
  if (_rb) {
    _rb->SetAngularVelocity(0);
    _rb->SetVelocity({v.x, hanging ? 0.f : v.y});
  }
  _Sfx("bug_leap_atk", 1, 0.25f, _Pitch(1, 0.05f));
  // The spike bug leaps to bite and stays in its crawling shape until a bounce or bite. The other
  // branch takes the ball's hurtbox at once and spins in the direction of flight.
  if (!bomber && _bug_type == TYPE::SPIKE) {
    _PlayAnim(ANIM::LEAPING);
    StateFn = &CrawlerLogic::_STATE_LeapAttack;
    return;
  }
  if (QM2::juicer && _sprite) QM2::juicer->J_ColorFlash(_sprite, false, 0.5f, eng::Ease::Linear, nullptr);
  if (_rb) _rb->AddTorque(v.x > 0 ? -30.f : 30.f);
  _PlayAnim(ANIM::HURT);
  _Sfx("q1_cacti_bomb_inflate", 1, 0.5f, _Pitch(1, 0.05f));
  _SetHurtbox(true);
  StateFn = &CrawlerLogic::_STATE_BombLeapAttack;
}

void CrawlerLogic::_Bite() {
  const eng::Vec3 m = _MandiblePoint();
  if (QM2::sound_g) QM2::sound_g->PlayUncommonSfx("crawler_snap", m, 1, 0.5f, _Pitch(1, 0.1f), 0);
  // The bite uses a borrowed hitbox of 0.1 seconds at the mandibles, apart from the body's own
  // one. Its 0.35 is the same figure that the leap uses to detect the player.
  if (QM2::item_gen)
    QM2::item_gen->BorrowHitbox(0.1f, false, m, {0.35f, 0.35f}, _AttackRecord("q1_bug_bite"), nullptr,
                                Hitbox_TEAM_ORIENTATION::ENEMY, 0);
  _Particles(C_PART::SPARK_RAYS, m, 1, {0, 0}, DIRECTION::UP, "00ffff");
}

void CrawlerLogic::_SpitAcidFromBack() {
  _Sfx("q1_zombot_spit", 1, 0.4f, 1);
  if (!QM2::item_gen) return;
  const eng::Vec3 m = _MandiblePoint();
  ProjectileLogic* p = QM2::item_gen->SummonProjectile(m);
  if (!p) return;
  p->SetProjectileType(ProjectileLogic::PROJECTILE_TYPE::Q1_ACID_SPIT, nullptr);
  // An upright bug lobs slowly under strong gravity; one on a wall or ceiling spits faster and
  // flatter. The same gravity goes into the arc and into SetMovement, and the two have to agree
  // for the spit to land where it was aimed.
  const float speed = _is_upright ? 6.5f : 13.f;
  const float gravity = _is_upright ? -32.f : -15.f;
  eng::Vec2 v = GL::M_CalculateProjectileArcVelocity(m, _PlayerPosition(), speed, gravity);
  if (v.Length() > 23) v = GL::M_Vector2MakeSum1(v) * 23;
  _Particles(C_PART::COLOR_BITS_XSMALL, m, 1, {0, 0}, DIRECTION::UP, "68ab21");
  if (QM2::p_g)
    QM2::p_g->NEWTYPE_BitsConicalBlast(9, GL::M_Vector2ToAngle(v), 60, 3, m, "68ab21", 15, 3, true);
  p->SetMovement(ProjectileLogic::PROJECTILE_MOVE::GRAVITY_THROWN, v, v.x > 0 ? 70.f : 110.f, 0, gravity,
                 true, 0, 0);
}

void CrawlerLogic::_ShootZapullet() {
  const eng::Vec3 m = _MandiblePoint();
  const float angle = GL::M_Vector2ToAngle((_PlayerPosition() - m).xy());
  // Aimed at where the player is at the moment of firing; the bullet then flies straight at speed
  // 10.
  const eng::Vec2 unit{std::cos(angle * GL::kDeg2Rad), std::sin(angle * GL::kDeg2Rad)};
  _Sfx("scrapper_shot", 1, 0.4f, _Pitch(1, 0.1f));
  _Particles(C_PART::SPARK_RAYS, m, 0, unit, DIRECTION::UP, "f7941d");
  if (!QM2::item_gen) return;
  if (ProjectileLogic* p = QM2::item_gen->SummonProjectile(m)) {
    p->SetProjectileType(ProjectileLogic::PROJECTILE_TYPE::Q1_SCRAPPER_BULLET, nullptr);
    p->SetMovement(ProjectileLogic::PROJECTILE_MOVE::STRAIGHT, unit * 10, angle, angle, 0, true, 0, 0);
  }
}

void CrawlerLogic::_Explode() {
  // The position is taken before recycling, since explosion and particles are placed after it.
  const eng::Vec3 at = _Position();
  _Recycle();
  if (QM2::item_gen) QM2::item_gen->CreateExplosion(ItemGenerator::COMPLEX_THING::Q1_BUG_BOMB_1, at, false);
  _Particles(C_PART::COLOR_BITS, at, 9, {1, 1}, DIRECTION::UP, "d5b75e");
}

// ---- the ball's bounces ----

void CrawlerLogic::OnCollisionEnter2D(const eng::Collision2D&) {
  // Contacts in the first 0.2 seconds of a state are ignored, so leaving the surface does not
  // count as a bounce. After three counted bounces further contacts have no effect.
  if (_num_bounces <= 0 || _wait_time < 0.2f) return;
  if (_InState(&CrawlerLogic::_STATE_LeapAttack)) _GoToState(STATE::LEAP_TO_ROLL);
  // This also holds for a leap that the line above has just turned into a roll, as the count is
  // still 3. A bug that had bitten takes its ball form here.
  if (_num_bounces == 3 && _InState(&CrawlerLogic::_STATE_Hurt)) {
    if (_bug_type == TYPE::SPIKE) _SetHitboxType(HITBOX_TYPE::SPIKY_BODY_ROLL);
    _SetHurtbox(true);
    _PlayAnim(ANIM::HURT);
  }
  _Particles(C_PART::Q1_CLOUD, _Position(), 1, {1, 1}, DIRECTION::UP, std::nullopt);
  // The third argument falls with each bounce: 1.0, 0.8, then 0.6. The count therefore has to be
  // lowered after this call.
  _CommonSfx(139, 1, 0.4f + 0.2f * _num_bounces, _Pitch(1, 0.1f));
  if (QM2::juicer && _sprite)
    QM2::juicer->J_ScaleSineWobbleAdvanced(&_sprite->transform(), {1, 1, 1}, 0.25f, 0.1f, 2, 1, true,
                                           eng::Ease::Linear, nullptr, 0, 0);
  _num_bounces--;
  if (_body_hitbox) _body_hitbox->attack_stats = _AttackRecord("q1_bug_thorn");
}

// ---- hits ----

bool CrawlerLogic::ReceiveAttackResult(Hurtbox_AttackResult r) {
  // 1. flame burns organic bugs twice as hard
  if (!_is_mechanical && r.HasAttackEffect(Hitbox_ATK_EFFECT::FLAME)) {
    // r is this function's own copy, so the doubled damage applies to the number shown and the hit
    // points below, not to the caller's result.
    r.final_damage_transferred *= 2;
    _ShowDamage(r.final_damage_transferred, STYLE::NUM_POPUP_FALL_FLASH_RED);
  } else {
    _ShowDamage(r.final_damage_transferred, STYLE::NUM_POPUP_N_FALL);
  }
  // 2. the hurt reaction
  _hp -= r.final_damage_transferred;
  if (_hp > 0) {
    // A drone that survives is not knocked off its surface: it keeps its state and crawls on.
    if (_is_mechanical) {
      _Sfx("bit_bot_hit", 1.2f, 0.25f, _Pitch(1, 0.1f));
      if (QM2::juicer && _sprite)
        QM2::juicer->J_ShakeZero(&_sprite->transform(), 0.25f, 0.0625f, eng::Ease::Linear, nullptr);
      // False means the bug lives on; true is returned at the end for a defeat.
      return false;
    }
    _Particles(C_PART::LIQUID_SMALL, _Position(), 2, {1, 1}, DIRECTION::NONE, "4dd260");
    _Sfx(_Random() < 0.5f ? "bug_pain" : "bug_pain2", 1, 0.25f, _Pitch(1, 0.1f));
    // This comes before the velocity because it turns the kinematic body into a ball that physics
    // can throw. It also restarts the wait, so a further hit sets a bomb bug's fuse back to the
    // start.
    _GoToState(STATE::HURT);
    eng::Vec2 v = r.knock_back;
    if (_bug_type == TYPE::BOMB) {
      // The bomb bug flies a little further than others: a knock of (10, 4) becomes (11.5, 4.6).
      // The spin below still uses the unscaled value.
      v = v * 1.15f;
      if (QM2::juicer && _sprite) {
        QM2::juicer->J_ColorFlash(_sprite, false, 0.5f, eng::Ease::Linear, nullptr);
        QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), 0.5f, 0.25f, 2, eng::Ease::Linear, nullptr, 0);
      }
    }
    if (_rb) {
      _rb->SetVelocity(v);
      _rb->AddTorque(-10 * r.knock_back.x);
    }
    return false;
  }
  // 3. defeated
  if (!_DefeatGuard()) return false;
  // Both points are read before _Recycle, since the effects, loot and carcass come after the bug
  // has been given back.
  const eng::Vec3 at = _Position();
  const eng::Vec3 mandible = _MandiblePoint();
  _RecordDefeat();
  _Recycle();
  const eng::Vec2 fling = r.knock_back * 1.4f;
  if (!_is_mechanical) {
    _Particles(C_PART::LIQUID_SMALL, at, 2, {1, 1}, DIRECTION::NONE, "4dd260");
    _Sfx("bug_death", 1, 0.25f, _Pitch(1, 0.1f));
    switch (_bug_type) {
      case TYPE::SPIKE:
        _LeaveCarcass(-59, fling, false, false, "Q1_BUG_SPIKE");
        break;
      case TYPE::FOOD:
        _LeaveCarcass(-60, fling, false, false, "Q1_BUG_FOOD");
        break;
      case TYPE::ACID:
        _LeaveCarcass(-61, fling, false, false, "Q1_BUG_ACID");
        break;
      default:
        break;  // the bomb bug leaves nothing
    }
  } else {
    _Sfx("bit_bot_death", 1, 0.25f, _Pitch(1.2f, 0.1f));
    if (QM2::item_gen) QM2::item_gen->DropLoot(mandible, "Q1_MECH_CRAWLER", true);
    _LeaveCarcass(_bug_type == TYPE::SHOOT_DRONE ? -83 : -84, fling, false, false, std::nullopt);
  }
  return true;
}

// ---- the man-eater's pull ----

void CrawlerLogic::_OnAboutToBeDevoured() { _GoToState(STATE::ABOUT_TO_BE_DEVOURED); }

void CrawlerLogic::_OnDevoured() {
  _Sfx("bug_death", 1, 0.25f, _Pitch(1, 0.1f));
  _RecycleDevoured(true);
}

// ---- parts ----

void CrawlerLogic::_SetHitboxType(HITBOX_TYPE type) {
  if (!_body_hitbox) return;
  struct Shape {
    float w, h, ox, oy;
  };
  Shape s{};
  switch (type) {
    case HITBOX_TYPE::NOTHING:
      // Returning here skips the resizing and the Activate call below, which would switch the
      // hitbox on again.
      _body_hitbox->Deactivate(0);
      return;
    case HITBOX_TYPE::SPIKY_BODY_CRAWL:
      s = {1.775f, 0.9f, -0.0625f, 0.5f};
      break;
    case HITBOX_TYPE::SHARP_MANDIBLES:
      s = {0.5f, 0.25f, 0.75f, 0.125f};
      break;
    case HITBOX_TYPE::SPIKY_MECH_CRAWL:
      s = {1.25f, 0.6f, 0, 0.35f};
      break;
    case HITBOX_TYPE::SPIKY_BODY_ROLL:
      s = {1.25f, 1.25f, -0.0625f, 0.5f};
      break;
  }
  _body_hitbox->SetColliderSize(true, s.w, s.h, {s.ox, s.oy});
  // The longest possible duration keeps the hitbox on until a later call with NOTHING switches it
  // off.
  _body_hitbox->Activate(std::numeric_limits<float>::max(), 0);
}

// Only size and offset change here; turning the hurtbox on or off is left to the callers.
void CrawlerLogic::_SetHurtbox(bool ball_form) {
  if (!_hurtbox) return;
  eng::Vec2 size, offset;
  if (!ball_form) {
    if (_bug_type == TYPE::BOMB) {
      size = {2.2f, 0.975f};
      offset = {0, 0.5f};
    } else if (_is_mechanical) {
      size = {1.25f, 0.6f};
      offset = {0, 0.25f};
    } else {
      size = {2, 0.875f};
      offset = {0, 0.5f};
    }
  } else if (_bug_type == TYPE::SPIKE) {
    size = {1.35f, 1.35f};
    offset = {0, 0.5f};
  } else if (_bug_type == TYPE::FOOD || _bug_type == TYPE::ACID) {
    size = {1.25f, 1.25f};
    offset = {0, 0.625f};
  } else {
    size = {1.3f, 1.3f};
    offset = {0, 0.625f};
  }
  _hurtbox->SetColliderSize(size, offset);
}

void CrawlerLogic::_PlayAnim(ANIM anim) {
  // The tens stand for the kind and the ones for the pose, with the kinds in enum order: an
  // unfurling acid bug plays 20 + 2 = 22. The fixed numbers below already include their kind, such
  // as 18 and 19 for the spike bug.
  static const int kind_offset[] = {10, 20, 0, 30, 40, 50};
  const int base = kind_offset[static_cast<int>(_bug_type)];
  int v = 0;
  switch (anim) {
    case ANIM::CRAWLING:
      v = base + 0;
      break;
    case ANIM::HURT:
      v = base + 1;
      break;
    case ANIM::UNFURL:
      v = base + 2;
      break;
    case ANIM::IDLE:
      v = base + 3;
      break;
    case ANIM::INSTANT_BALL:
      v = base + 4;
      break;
    case ANIM::CROUCH_B4_ATK:
      v = base + 7;
      break;
    case ANIM::ACID_SPITTING:
      v = 27;
      break;
    case ANIM::DRONE_SHOOTING:
      v = 47;
      break;
    case ANIM::LEAPING:
      v = 18;
      break;
    case ANIM::BITING:
      v = 19;
      break;
  }
  _SetAnim(v);
}

// Besides freeing the body, this reverses the fixed rotation and zero gravity left by recovery. It
// sets no velocity, so callers give the ball its speed afterwards.
void CrawlerLogic::_BallBody(float drag, float angular_drag) {
  if (!_rb) return;
  _rb->SetIsKinematic(false);
  _rb->SetFixedRotation(false);
  _rb->SetGravityScale(3);
  _rb->SetDrag(drag);
  _rb->SetAngularDrag(angular_drag);
}

void CrawlerLogic::_CrawlSound() {
  if (_Random() >= 0.35f) return;
  _Sfx("spider_crawling", 1, 0.9f, _is_mechanical ? _Pitch(1.3f, 0.1f) : _Pitch(1, 0.1f));
}

// The fallback computes the same point from the bug's own transform, so the probe still follows
// its rotation when the child is absent.
eng::Vec3 CrawlerLogic::_BodyPoint() const {
  return body_scan_pt ? body_scan_pt->position() : _transform->TransformPoint({0, _bug_height, 0});
}
eng::Vec3 CrawlerLogic::_GroundPoint() const {
  return ground_scan_pt ? ground_scan_pt->position() : _transform->TransformPoint({0, -_bug_height, 0});
}
eng::Vec3 CrawlerLogic::_NosePoint() const {
  return nose_scan_pt ? nose_scan_pt->position() : _transform->TransformPoint({0.75f, 0, 0});
}
eng::Vec3 CrawlerLogic::_MandiblePoint() const {
  return mandible_scan_pt ? mandible_scan_pt->position() : _Position();
}

// The same pose may be read as 270 or -90, so callers compare angles through DeltaAngle or Wrap180
// rather than directly.
float CrawlerLogic::_ZRotation() const { return _transform->eulerAngles().z; }

void CrawlerLogic::_SetZRotation(float degrees) { _transform->SetEulerAngles({0, 0, degrees}); }

namespace {
// The crawlers' sort numbers start again with the engine.
void ForgetCrawlerSort() {
  CrawlerLogic::CRAWLER_SORT_NUM = 91;
}
// The constant exists for its initialiser, which registers the hook while the program's statics
// are set up. Nothing reads its value.
[[maybe_unused]] const bool kCrawlerSortForgotten = eng::AddForgetHook(&ForgetCrawlerSort);
}  // namespace
