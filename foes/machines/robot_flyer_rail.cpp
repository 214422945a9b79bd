// The rail kinds of the robot flyers: the bit bot and the saw bot (with its paddle blade): set-up,
// rail travel, arming and firing, the saw's wind-down, hits and defeat.
#include <cmath>
#include <limits>

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "foes/machines/robot_flyer_logic.h"
#include "foes/machines/turret_gun_logic.h"
#include "level/level_build_logic.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"
#include "script/values/gis_values.h"

namespace {

// Drives the flying robots that follow a rail of points, from set-up to defeat. Set-up reads the
// rail, picks the first point and installs a moving routine; each step then turns the propeller,
// aims or spins the gun sprite and moves the robot, and an arrival fetches the next point. Several
// inherited fields carry rail meanings here: _gravity is the heading in degrees to the next point,
// _terminal_vy a saw's speed, _wait_time the progress of a turn and _misc_counter2 the pause after
// an arrival. Hits lower _hp, and defeat leaves carcasses and loot before the robot goes back to
// its pool.
std::vector<std::string> RailItems(const std::string& text) {
  std::vector<std::string> items;
  size_t from = 0;
  while (true) {
    const size_t bang = text.find('!', from);
    items.push_back(text.substr(from, bang == std::string::npos ? std::string::npos : bang - from));
    // The last item has no "!" after it: "a!b" gives "a" and "b", while "a!" gives "a" and an
    // empty item.
    if (bang == std::string::npos) break;
    from = bang + 1;
  }
  return items;
}

// The rail text read whole: "gone", a named object's place (looked up when reached, as it may move)
// or a fixed position. An empty text is no rail.
std::vector<RobotFlyerLogic::RailPoint> ReadRail(const std::string& text) {
  using Point = RobotFlyerLogic::RailPoint;
  std::vector<Point> rail;
  // RailItems makes one empty item out of an empty text, so without this return the parser would
  // be given an item that nobody wrote.
  if (text.empty()) return rail;
  for (std::string& item : RailItems(text)) {
    Point p;
    if (item == "gone") {
      p.kind = Point::KIND::GONE;
    } else if (item.starts_with("name(")) {
      p.kind = Point::KIND::NAMED;
      // Kept as text: _BitBot_GetNextDestination parses it anew on each visit, so a looping rail
      // follows an object that has moved since the last lap.
      p.named = std::move(item);
    } else {
      try {
        p.at = gis::ParseVec(item);
      } catch (const std::exception& e) {
        // Nothing has moved from `item` in this branch, so the message can still quote it whole.
        throw std::invalid_argument(std::string("A rail robot's path holds a bad point (") + e.what() +
                                    "). Culprit: " + item);
      }
    }
    rail.push_back(std::move(p));
  }
  return rail;
}

}  // namespace

// Serves both rail kinds on a pooled object, so fields that an earlier life may have used are set
// again. The steps that can reject bad content run while StateFn is null, and the routine is
// installed near the end.
void RobotFlyerLogic::Initialize_BitBot(const std::string& movement_instructions, float offset_num,
                                        const std::string& object_code, const std::string& defeated_GIS,
                                        bool start_attacking_immediately, bool is_saw_bot,
                                        const std::string& initial_behavior, bool all_bright,
                                        bool is_paddle_blade) {
  _BeginSetUp();
  // A delayed stop remembers the number of the life it was asked in; counting up here makes one
  // left over from an earlier life do nothing.
  ++_life;
  _saw_stopped = false;
  // Bad content stops here, once, before the robot is armed or moves.
  StateFn = nullptr;
  _rail = ReadRail(movement_instructions);
  _type = is_saw_bot ? ENEMY_TYPE::Q1_SAW_BOT : ENEMY_TYPE::Q1_BIT_BOT;
  // Drops the fraction, for the beat alone: a saw given 2.5 gets 2 here but still travels at 2.5,
  // since _terminal_vy takes the untruncated number below.
  _MY_OFFSET_NUM = eng::Truncate<int>(offset_num, "A rail robot's offset number");
  _is_paddle_blade = is_paddle_blade;
  _CommonLooks(41, 40, all_bright, false);
  if (_propeller_sprite) _propeller_sprite->transform().SetLocalPosition({0, 0, 0});
  if (_gun_sprite) _gun_sprite->transform().SetLocalScale({1, 1, 1});
  _instruction = movement_instructions;
  _CommonSetUp(object_code, defeated_GIS, GL::num_layer_IGNORE,
               Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_NO_LIFTABLE_AND_OWP);
  if (_platbox) {
    _platbox->SetSize({1, 1});
    _platbox->SetOffset({0, 0});
  }
  if (_hurtbox) {
    _hurtbox->IMMUNE_TAG_clear();
    _hurtbox->gameObject()->SetTag(GL::tag_untagged);
  }
  _SetUpHurtbox(Hurtbox::HURTBOX_MATERIAL::NONE, is_saw_bot ? 25 : 2, {0.5f, 0.5f}, {0, 0}, 1.f);
  // A saw's single point falls to a hit of 2 or more, as _SawBot_AttackResult takes nothing off
  // for weaker ones.
  _hp = is_saw_bot ? 1 : 10;
  _transform->SetLocalScale({1, 1, 1});
  _TakeLoopingAudio(is_saw_bot ? "saw_blade" : "bit_bot_rail", 0.75f, 1, is_paddle_blade ? 0.8f : 1, 45,
                    true);
  _move_index = 0;
  _gravity = 0;
  _terminal_vy = 0;
  _destination = {};
  _in_attack_mode = start_attacking_immediately;
  if (propeller_anim) propeller_anim->SetSpeed(1);
  if (is_saw_bot) {
    _SetPropAnim(is_paddle_blade ? 23 : 13);
    _SetGunAnim(is_paddle_blade ? 22 : 12);
  } else {
    _SetPropAnim(4);
    _SetGunAnim(_in_attack_mode ? 6 : 5);
  }
  _misc_counter2 = 0;
  _wait_time = 0;
  _misc_counter = 0;
  StateFn = nullptr;
  // Must come after the resets above, because it advances _move_index and fills _destination and
  // _gravity.
  _BitBot_GetNextDestination();
  // Going on would give a routine, and a saw its live hitbox, to an object that is waiting in the
  // pool.
  if (!gameObject()->activeInHierarchy()) return;  // a first "gone": back in the pool already
  _misc_counter = TurretGunLogic::GroupBeat(200, 5, _MY_OFFSET_NUM, 180, 240);
  _LoopVolumeToward(1, 0.04f);
  if (is_saw_bot) {
    StateFn = &RobotFlyerLogic::_STATE_SawBotMoving;
    _terminal_vy = offset_num;
    _SetUpHitbox(_hitbox, is_paddle_blade ? "q1_paddle_blade" : "q1_saw_blade");
    // A saw cuts for as long as it runs; _ReallyStopSawBot is what ends this practically endless
    // activation.
    if (_hitbox) _hitbox->Activate(std::numeric_limits<float>::max(), 0);
    return;
  }
  // Cleared first because a word other than the three below leaves it as it is, and the object may
  // have had another behaviour before.
  _special_behavior = 0;
  if (initial_behavior == "doesnt_fire")
    _special_behavior = 1;
  else if (initial_behavior == "invader")
    _special_behavior = 2;
  else if (initial_behavior == "fire_ready")
    _in_attack_mode = true;
  if (_in_attack_mode) _SetGunAnim(6);
  StateFn = &RobotFlyerLogic::_STATE_BitBotMoving;
  // The same pooled object may have been a saw with its hitbox on; a bit bot hurts by its bullets.
  _HitboxOff();
}

// Takes the rail's next point, looping after the last, and works out the heading to it. With no
// rail the destination is the robot's own place, so it "arrives" again after each pause and comes
// back here.
void RobotFlyerLogic::_BitBot_GetNextDestination() {
  if (_rail.empty()) {  // no rail: the robot keeps its place
    _destination = _Position();
    _destination.z = 0;
    _gravity = 0;
    return;
  }
  // With three points the index runs 0, 1, 2 and the 3 left by the last visit becomes 0 again.
  if (_move_index >= static_cast<int>(_rail.size())) _move_index = 0;
  const RailPoint& point = _rail[static_cast<size_t>(_move_index)];
  if (point.kind == RailPoint::KIND::GONE) {
    _GiveBack();
    return;
  }
  _destination = point.kind == RailPoint::KIND::NAMED ? gis::ParseVec(point.named) : point.at;
  _destination.z = 0;
  ++_move_index;
  // Measured from where the robot stands now, so _RailMove has to set the position before it calls
  // this. From (2, 3) to (2, 8) the heading is 90.
  _gravity = GL::M_Vector2ToAngle((_destination - _Position()).xy());
}

// Turns the propeller toward the heading with a step that widens as _wait_time grows since the
// last arrival: at most 8 degrees at 0.1, 40 at 0.5. Once aligned, _wait_time is pushed to 2,
// which ends the turning until the next arrival sets it back to 0.
void RobotFlyerLogic::_RailTurn() {
  if (_wait_time >= 1) return;
  _SetPropAngle(eng::mathf::MoveTowardsAngle(PropellerAngle(), _gravity, _wait_time * 80));
  if (eng::mathf::DeltaAngle(PropellerAngle(), _gravity) == 0) _wait_time = 2;
}

void RobotFlyerLogic::_RailMove(float speed) {
  const eng::Vec3 at = _Position();
  const eng::Vec2 to = eng::Vec2::MoveTowards(at.xy(), _destination.xy(), speed * eng::time().fixedDeltaTime);
  _transform->SetPosition({to.x, to.y, at.z});
  // Exact comparison works because MoveTowards returns the target itself once it lies within one
  // step.
  if (to.x == _destination.x && to.y == _destination.y) {
    _BitBot_GetNextDestination();
    // Five steps of standing still follow each arrival, while _RailTurn already swings toward the
    // new heading.
    _misc_counter2 = 5;
    _wait_time = 0;
  }
}

void RobotFlyerLogic::_RailTravel(float speed) {
  if (_misc_counter2 > 0) {
    --_misc_counter2;
    return;
  }
  _RailMove(speed);
}

void RobotFlyerLogic::_ArmBitBot() {
  _in_attack_mode = true;
  _SetGunAnim(6);
}

void RobotFlyerLogic::_STATE_BitBotMoving() {
  if (_in_attack_mode) {
    // An "invader" holds its gun straight down at 270; other armed bots track the player, at most
    // 2 degrees a step, so a quick player can outrun the aim.
    const float goal =
        _special_behavior == 2 ? 270.f : GL::M_Vector2ToAngle((_PlayerPosition() - _Position()).xy());
    _SetGunAngle(eng::mathf::MoveTowardsAngle(GunAngle(), goal, 2));
  } else {
    _SetGunAngle(PropellerAngle());
  }
  const int n = ++_misc_counter;
  if (_in_attack_mode) {
    // The flash and the sound come 36 steps before the shot at 240, as its warning.
    if (n == 204) {
      _FlashGun(_gun_sprite);
      _Sfx("bit_bot_reload", 1, 0.4f, _Pitch(1, 0.05f));
    }
  } else if (_special_behavior != 1 && n % 12 == 0 &&
             eng::Physics2D::OverlapCircle(_Position().xy(), 10, GL::mask_PLAYER)) {
    _ArmBitBot();
    if (QM2::juicer && _gun_sprite)
      QM2::juicer->J_RotateTween(&_gun_sprite->transform(), 360, {0, 0, 0}, 0.35f, eng::Ease::OutCirc,
                                 nullptr, true);
    _Sfx("security_cam_alert", 1, 0.4f, _Pitch(1, 0.05f));
    // Past the warning step the count goes back one whole cycle, so a bot that arms on sight still
    // warns before it fires. Arming at 216 gives -24: the warning comes 228 steps later and the
    // shot 264 steps later, still on the same beat.
    if (_misc_counter >= 204) _misc_counter -= 240;
  }
  _RailTurn();
  // Reads the field and not `n`, since arming may just have moved it back. An unarmed bot restarts
  // its count too and so keeps its beat.
  if (_misc_counter == 240) {
    if (_in_attack_mode) _ShootBitbotBullet();
    _misc_counter = 0;
  }
  _RailTravel(6);
}

void RobotFlyerLogic::_ShootBitbotBullet() {
  const eng::Vec3 d = _PlayerPosition() - _Position();
  // Beyond 40 units the shot is skipped, but the caller still restarts the count.
  if (std::sqrt(d.x * d.x + d.y * d.y) > 40) return;
  // The bullet leaves along the gun's present angle, not straight at the player, so any lag in the
  // aim shows in the shot.
  const float angle = GunAngle();
  const eng::Vec2 dir = GL::M_AngleToVector2(angle, 1);
  const eng::Vec3 muzzle = GL::M_Vec2ToVec3(GL::M_GetPointOnCircle(_Position(), 0.75f, angle));
  _Sfx("bit_bot_shot", 1, 0.4f, _Pitch(1, 0.1f));
  _Particles(C_PART::SPARK_RAYS, muzzle, 0, dir, DIRECTION::UP, "f7941d");
  _Particles(C_PART::Q1_CLOUD, muzzle, 0, {0.7f, 0.7f}, DIRECTION::UP, GL::white_color);
  if (QM2::item_gen)
    QM2::item_gen->SummonProjectile(muzzle)
        ->SetProjectileType(ProjectileLogic::PROJECTILE_TYPE::Q1_BIT_BOT_BULLET, nullptr)
        ->SetMovement(ProjectileLogic::PROJECTILE_MOVE::STRAIGHT, dir * 30.f, angle, angle, 0, true, 0, 0);
  if (QM2::juicer && _graphic_parent)
    QM2::juicer->J_RotateSineWobble(_graphic_parent, 0.4f, 30, 1, dir.x > 0, eng::Ease::Linear, nullptr, 0);
}

void RobotFlyerLogic::_STATE_SawBotMoving() {
  // Angles grow anticlockwise, so this spins clockwise: a full turn takes 24 steps at 15 degrees
  // and 30 at 12.
  _SetGunAngle(GunAngle() - (_is_paddle_blade ? 12.f : 15.f));
  _RailTurn();
  _RailTravel(_terminal_vy);
}

// Schedules the wind-down after a random delay, so saws stopped by one event need not slow down
// together.
void RobotFlyerLogic::_StopSawBot() {
  const int life = _life;
  // Bound to the room's holder: a room change cancels it.
  eng::Object* holder = QM2::OBJ_CLR_ON_LVL_LOAD;
  if (!holder && QM2::level_builder) holder = QM2::level_builder->gameObject();
  eng::engine().tweens().DelayedCall(
      1.25f * _Random(),
      [this, life] {
        // By the time the call comes the robot may be pooled, or set up again as another kind or
        // for another rail; each case must leave it alone.
        if (life == _life && _type == ENEMY_TYPE::Q1_SAW_BOT && gameObject()->activeInHierarchy())
          _ReallyStopSawBot();
      },
      holder);
}

void RobotFlyerLogic::_ReallyStopSawBot() {
  // Two stops may be pending at once; the later one would set the spin back to 15 and start the
  // wind-down over.
  if (_saw_stopped) return;
  _saw_stopped = true;
  if (propeller_anim) propeller_anim->SetSpeed(0);
  _follow_vizu_offset_x = 15;
  StateFn = &RobotFlyerLogic::_STATE_SawBotStopping;
  _HitboxOff();
  if (_hurtbox) _hurtbox->defense = 2;
  if (LoopingAudioLogic* loop = _my_looping_audio.get()) loop->Stop();
}

void RobotFlyerLogic::_STATE_SawBotStopping() {
  // The spin falls from 15 to 0 in about 150 steps, whatever the speed along the rail.
  _follow_vizu_offset_x = eng::mathf::MoveTowards(_follow_vizu_offset_x, 0, 0.1f);
  _SetGunAngle(GunAngle() - _follow_vizu_offset_x);
  _RailTurn();
  if (_misc_counter2 > 0) {
    --_misc_counter2;
    return;
  }
  // Slows only on steps that travel, as pauses return above: from speed 6 it takes about 120 such
  // steps. The routine removes itself once spin and speed are both 0.
  _terminal_vy = eng::mathf::MoveTowards(_terminal_vy, 0, 0.05f);
  _RailMove(_terminal_vy);
  if (_follow_vizu_offset_x == 0 && _terminal_vy == 0) StateFn = nullptr;
}

void RobotFlyerLogic::_RailShakes() {
  if (_propeller_sprite) _Shake(&_propeller_sprite->transform(), 0.25f, 0.0625f);
  if (_gun_sprite) _Shake(&_gun_sprite->transform(), 0.25f, 0.0625f);
  _Sfx("bit_bot_hit", 1, 0.25f, _Pitch(1, 0.1f));
}

bool RobotFlyerLogic::_BitBot_AttackResult(const Hurtbox_AttackResult& r) {
  const int d = r.final_damage_transferred;
  if (r.HasAttackEffect(Hitbox_ATK_EFFECT::BOMB)) {
    // Bombs count threefold: a damage of 4 takes 12 and beats a fresh bot's 10. The popup shows
    // the tripled number.
    _hp -= 3 * d;
    _ShowDamage(3 * d, STYLE::NUM_POPUP_FALL_FLASH_RED);
  } else {
    _hp -= d;
    _ShowDamage(d, STYLE::NUM_POPUP_N_FALL);
  }
  _Particles(C_PART::Q1_CLOUD, _Position(), 1, {1, 1}, DIRECTION::UP, std::nullopt);
  if (_hp >= 1) {
    // A hit also arms a bot that has not seen the player, except one told "doesnt_fire".
    if (!_in_attack_mode && _special_behavior != 1) _ArmBitBot();
    _RailShakes();
    return false;
  }
  // A further hit on a robot already given back must not drop loot and record the defeat twice.
  if (IsRecycled()) return false;
  _RailDefeat(r);
  return false;
}

bool RobotFlyerLogic::_SawBot_AttackResult(const Hurtbox_AttackResult& r) {
  const int d = r.final_damage_transferred;
  if (d < 2) {
    if (QM2::item_gen)
      QM2::item_gen->DisplaySymbol(_Position(), DamageNumberLogic::SYMBOL::ZERO, STYLE::NUM_POPUP_N_FALL_GRAY,
                                   nullptr);
  } else {
    _hp -= d;
    _ShowDamage(d, STYLE::NUM_POPUP_FALL_FLASH_RED);
  }
  _Particles(C_PART::Q1_CLOUD, _Position(), 1, {1, 1}, DIRECTION::UP, std::nullopt);
  if (_hp >= 1) {
    _RailShakes();
    return false;
  }
  if (IsRecycled()) return false;
  _RailDefeat(r);
  return false;
}

// Ends either rail kind. The place and knock-back are read first and _GiveBack comes last, after
// everything that needs the robot still in play.
void RobotFlyerLogic::_RailDefeat(const Hurtbox_AttackResult& r) {
  const eng::Vec3 at = _Position();
  const eng::Vec2 kb = r.knock_back;
  const bool right = kb.x > 0;
  _Sfx("bit_bot_death", 1, 0.25f, _Pitch(1, 0.1f));
  _Particles(C_PART::SPARK_RAYS, at, 1, {0, 0}, DIRECTION::UP, "00ffff");
  _Particles(C_PART::SPARK_DROPS, at, 1, {0, 0}, DIRECTION::UP, "00ffff");
  if (_type == ENEMY_TYPE::Q1_BIT_BOT) {
    if (_Random() < 0.5f) {
      _LeaveCarcass(-58, kb * (1.7f + 0.6f * _Random()), true, right, std::nullopt);
    } else {
      _LeaveCarcass(-57, kb * (0.8f + 0.4f * _Random()), true, right, std::nullopt);
      _LeaveCarcass(-56, kb * (1.7f + 0.6f * _Random()), true, right, std::nullopt);
    }
  } else if (_is_paddle_blade) {
    // Thrown back against the blow and upward: a knock-back of (3, 2) becomes (-3, 6).
    _LeaveCarcass(-88, {-kb.x, kb.y + 4}, true, true, std::nullopt);
  } else {
    _LeaveCarcass(-70, kb * (0.8f + 0.4f * _Random()), true, right, std::nullopt);
    _LeaveCarcass(-71, {-kb.x, kb.y + 4}, true, true, std::nullopt);
  }
  if (QM2::item_gen) QM2::item_gen->DropLoot({at.x, at.y + 1, at.z}, "Q1_BIT_BOT", true);
  _RecordDefeat();
  _GiveBack();
}
