#pragma once
// The hero component: its data, state machine, frame, movement, states, tools and outer interface.
// One section per topic; the bodies live in player/vizu_<topic>.cpp.
#include <array>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/direction.h"
#include "core/i_message_interface.h"
#include "core/i_script_action_moveable.h"
#include "core/i_vizu_script.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "engine/physics/physics_types.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/hurtbox.h"

namespace eng {
class Animator;
class BoxCollider2D;
class CircleCollider2D;
class Light2D;
class Rigidbody2D;
class SpriteRenderer;
class Texture2D;
}  // namespace eng
class ControlAdapter;
class CookingInterfaceLogic;
class DPSpritePalette;
class FishLureLogic;
class Hitbox;
class Hurtbox;
class LiftableMover;
class MovingLadderLogic;
class Mover2;
class ProjectileLogic;
class VirtualController;
class VizuTimerLogic;
class VirtualController;
struct VizuStats;

// The player is the hub's IVizuScript and the save text's IPersistPlayer (one registration,
// QM2::Register, fills both), the owner of its hurtbox and hitboxes, its sprite's event client and
// a cutscene actor.
class VizuLogicOne : public eng::Component,
                     public IVizuScript,
                     public IPersistPlayer,
                     public IOwnHurtbox,
                     public IOwnHitbox,
                     public IMessageInterface,
                     public IScriptActionMoveable {
 public:
  // ---------------------------------------------------------------------------------------------
  // ---- State machine: the states, their routines and the state entry (hcore) ----
  // (also the component's data, creation, start-up and set-up)

  // The 86 states of the hero, in their stored order.
  enum class VIZU_STATE : int {
    BOUNCE_FREE_LIMITED,
    BOUNCE_REPELLED,
    LANDING_LAG,
    GRAB_WHIFF,
    HURT,
    DEFAULT,
    IN_AIR,
    HOVERING,
    HOVERING_LOOP,
    HOVERING_CARRY,
    HOVERING_CARRY_LOOP,
    FREEZE_B4_BOUNCE_FREE,
    GO_TO_DUCK,
    ROLLING,
    ON_LADDER,
    IN_AIR_CARRY,
    DUCK_STATE,
    THROWING,
    GRAB,
    LIFTING,
    TRANSITION_GRAB_TO_CARRY,
    CARRY_STATE_1,
    CARRY_STATE_2,
    IN_AIR_LEAPING_STATE,
    SET_LIFTABLE_DOWN_QUICK,
    SET_LIFTABLE_DOWN_pt1,
    SET_LIFTABLE_DOWN_pt2,
    SPRINT_STATE,
    SKID_STATE,
    SLINGSHOT_AIMING,
    SLINGSHOT_JUST_FIRED,
    CROSSBOW_AIMING,
    CROSSBOW_JUST_FIRED,
    OCARINA_GET,
    OCARINA_PLAYING,
    OCARINA_PUTAWAY,
    OCARINA_FINISHED,
    JAVELIN_PUTAWAY,
    JAVELIN_GET,
    JAVELIN_THROW,
    JAVELIN_GET_LEAP,
    FISH_ROD_CHARGE,
    FISH_ROD_CAST,
    FISH_ROD_REELING,
    CAUGHT_FISH,
    LAMP_CRANK,
    LAMP_CRANK_LEAP,
    LAMP_PUTAWAY,
    COOKING,
    COOKING_SUCCESS,
    COOKING_FAIL,
    SHOOT_KOBOLD_GUN,
    SHOOT_KOBOLD_GUN_LEAP,
    KOBOLD_GUN_PUTAWAY,
    EATING_STATE,
    DRINKING_STATE,
    EATING_FROM_BOX_STATE,
    ATK_HOLD_CHARGE,
    ATK_ONE,
    ATK_TWO,
    ATK_CHARGED,
    ATK_FAIR,
    ATK_LEAP_FAIR,
    ATK_HARPY_WHIRL,
    ATK_HEADBUTT,
    SLIP_ON_SLOPE,
    WATER_JUST_DIVED,
    WATER_FLOATING,
    WATER_DASH,
    REMOTE_CONTROLLED_NO_GRAV,
    EXIT_REMOTE_CONTROLS,
    MOVE_TO_SPEAK_WITH_NPC,
    REMOTE_CONTROLLED_FACING,
    ZOVI_BACKUP,
    PARALYZED,
    TIED_UP,
    HEADBUTT_STUN,
    COMBOED_EATENED,
    UNCOMBOED_SPATOUT,
    KNOCKED_OUT_ON_FLOOR,
    KNOCKED_OUT_ON_FLOOR_2,
    SLEEPING,
    SLEEPING_LIGHT,
    SLEEPING_LIGHT_STATUE,
    DYING,
    MAP_MODE,
  };
  static constexpr int VIZU_STATE_COUNT = 86;
  enum class ITEM_SPRITE_OP : int {
    TAKE_OUT_TO_CONSUME = 0,
    DISAPPEAR_SHRINK = 1,
    DISAPPEAR_FADE = 2,
    DISPLAY_OVER_HEAD = 3,
    TAKE_OUT_TO_COOK = 4,
  };

  // A state routine: one parameterless member, run once per frame; compared by identity.
  using StateRoutine = void (VizuLogicOne::*)();

  static constexpr float STAMINA_ACTION_LIMIT = 25.f;
  static constexpr float STAMINA_ATTACK_COST = 17.5f;
  static constexpr float STAMINA_SWIMDASH_COST = 30.f;
  static constexpr float STAMINA_JUMP_COST = 7.f;
  static constexpr float STAMINA_SPRINT_COST = 0.5f;
  static constexpr float FISHING_STAMINA_COST = 0.5f;

  // Ability switches and accessibility options.
  bool DEBUG_CAN_ATTACK = false;
  bool DEBUG_CAN_HOVER = true;
  bool DEBUG_CAN_SWIM = true;
  bool DEBUG_CAN_COOK_BETTER = false;
  bool DEBUG_HAS_BLOOD_RING = false;
  bool DEBUG_CAN_HEADBUTT = false;
  bool DEBUG_CAN_SPEED_CHARGE = false;
  bool DEBUG_CAN_ENERGY_SPEAR = true;
  bool DEBUG_CAN_ULT_DEFEND = true;
  bool DEBUG_CAN_STORE_CHARGE = true;
  bool DEBUG_CAN_HARPY_WHIRL = true;
  bool playingFlute = true;
  bool ACCESS_MSG_SKIP = false;
  bool ACCESS_ATK_STAMINA = false;
  bool ACCESS_INSTANT_EAT = false;
  bool ACCESS_COOKING_HALF = true;
  bool ACCESS_FISHING_NORM = false;
  bool ACCESS_COMBO_GUARD = false;
  bool ACCESS_BUBBLE_TILT = false;
  bool ACCESS_SCREEN_SHAKE = false;
  bool ACCESS_ENERGY_DELAY = false;
  bool ACCESS_NO_DMG_DEGRADE = false;
  bool ACCESS_TYPE_B_CHARGE = false;
  bool _zovi_protection = false;

  // References, found or set on creation and start.
  eng::Transform* _transform = nullptr;
  LiftableMover* _liftable_mover = nullptr;
  Mover2* _mover2 = nullptr;
  ControlAdapter* _control = nullptr;
  eng::BoxCollider2D* _platbox = nullptr;
  eng::BoxCollider2D* _interacter_box = nullptr;
  eng::CircleCollider2D* _cc = nullptr;
  eng::Rigidbody2D* _rb = nullptr;
  float max_vx_run = 7.25f;
  float max_vx_sprint = 10.875f;
  float acceleration_x = 100.f;
  Hurtbox* _hurtbox = nullptr;
  int i_frames = 50;
  std::deque<std::string> _immune_tags_queue;
  Hitbox* _hitbox_front = nullptr;
  Hitbox* _hitbox_head = nullptr;
  Hitbox* _hitbox_air = nullptr;
  Hitbox* _hitbox_charged = nullptr;
  Hitbox* _hitbox_whirl1 = nullptr;
  Hitbox* _hitbox_whirl2 = nullptr;
  Hitbox* _hitbox_rocket = nullptr;
  eng::Transform* _sprite_transform = nullptr;
  eng::SpriteRenderer* _sprite = nullptr;
  eng::Animator* _anim = nullptr;
  eng::SpriteRenderer* _item_sprite = nullptr;
  DPSpritePalette* _sprite_palette = nullptr;
  std::shared_ptr<eng::Texture2D> original_texture;
  std::shared_ptr<eng::Texture2D> _copy_texture;

  // State and timing.
  StateRoutine StateFn = nullptr;
  VIZU_STATE _curr_state_enum = VIZU_STATE::BOUNCE_FREE_LIMITED;
  bool _stored_charge_atk = false;
  int _particle_effects_counter = 0;
  bool _can_now_do_next_atk = false;
  bool _queued_up_next_atk_early = false;
  int anim_state = 0;
  int anim_override_id = 0;
  float _wait_time = 0.f;
  float _wait_time_alt = 0.f;
  int _misc_count = 0;
  float _misc_count_HELPER = 0.f;
  float _dust_timer = 0.f;
  bool _is_sprinting = false;
  float _fall_time = 0.f;
  float _prev_impact_dust_time = 0.f;
  float _water_rise_rate = 0.f;
  float _prev_ladder_jump_time = 0.f;
  // Game time of the last door or pipe entry by the up input.
  float _prev_door_action_time = -100.f;
  float _blood_ring_timer = 0.f;
  float _KOed_time = 0.f;
  float _freeze_immunity_time = 0.f;
  float _prev_up_bump_time = 0.f;
  static constexpr float SHORTEST_LAG = 0.1f;
  static constexpr float LONGEST_LAG = 0.5f;
  MovingLadderLogic* my_ladder = nullptr;
  float _vizu_half_width = 0.f;
  float _vizu_half_height = 0.f;
  float _override_vizu_vy = 0.f;
  VizuTimerLogic* _vizu_timer = nullptr;
  CookingInterfaceLogic* _cook_interface = nullptr;
  float _fire_location = 0.f;
  bool _need_to_change_hitbox = false;
  eng::Vec2 _goal_hitbox_size{};
  eng::Vec2 _goal_hitbox_offset{};
  eng::Vec2 _warpVizuPosition{};
  bool _restore_tag_from_injury = false;
  int _restore_tag_counter = 0;
  float _injury_timer = 0.f;
  int _hurt_bounces_left = 0;
  int _dmg_upon_landing = 0;
  int _base_bat_power = 0;
  int _atk_buff_power = 0;
  float _time_battle_song_played = -1200.f;
  float _time_panselo_song_played = -1200.f;
  float _time_phoenix_song_played = -1200.f;
  int _dmg_dropoff = 0;
  float _last_swing_time = 0.f;
  float _rocket_buffer_time = 0.f;
  bool _discrete_rocket_press = false;
  bool openRocket = false;
  // The mode the hero takes when a room is ready.
  VIZU_MODE _vizu_state_on_level_load = VIZU_MODE::DEFAULT;

  // Tools, water and movement.
  float _reticule_distance = 7.f;
  float _crossbolt_angle = 180.f;
  float _preCrossbolt_angle = 180.f;
  bool isCrossbolt = false;
  bool _spread_bolts = false;
  eng::SpriteRenderer* _aim_reticule1_sprite = nullptr;
  eng::Transform* _aim_reticule_trans = nullptr;
  eng::Vec3 _true_reticule_pos{};
  eng::Transform* _fish_lure_transform = nullptr;
  FishLureLogic* _fish_lure_logic = nullptr;
  eng::Transform* _lamp_parent_transform = nullptr;
  eng::Transform* _lamp_sprite_transform = nullptr;
  eng::Light2D* _lamp_bulblight = nullptr;
  static constexpr float LAMP_MAX_TIME_LIMIT = 50.f;
  float _lamp_timer = 0.f;
  float _lamp_brightness = 0.f;
  eng::Color _color1{0, 0, 0, 0};
  eng::Color _color2{0, 0, 0, 0};
  // The template of the player's two javelin platforms, made on creation and handed out in turn.
  std::string my_javelin_template = "PuzzleMakeShiftOWP";
  std::array<eng::Object*, 2> _my_javelins{};
  int _my_javelin_index = 0;
  ProjectileLogic* _my_javelin_projectile1 = nullptr;
  ProjectileLogic* _my_javelin_projectile2 = nullptr;
  ProjectileLogic* _my_javelin_projectile3 = nullptr;
  float stamina_stun = 0.f;
  float _ideal_submersion_lvl = 0.5f;
  float _percent_submersed_in_water = 0.f;
  float _percent_above_water = 1.f;
  float swim_time_without_lifesaver = 2.f;
  float _stuck_under_liftable_secs = 0.f;
  bool _DEBUG_IS_INVINCIBLE = false;
  float jump_height = 3.5f;
  float time_to_jump_apex = 0.4f;
  float vizu_gravity = 0.f;
  float jump_velocity = 0.f;
  float terminal_velocity_y = -15.f;
  eng::Vec2 velocity{};
  eng::Vec2 momentum{};
  eng::Vec2 old_effective_velocity{};
  int stick_ping_pong_counter = 0;
  bool _played_charge_fx = false;
  int same_y_in_air_frames = 0;
  float y_last_frame = 0.f;
  bool isDucking = false;
  float _ladder_speed = 3.f;
  float _raycast_distance = 1.f;
  float _secs_until_foe_spawn = 0.f;
  bool _cross_locked_left = false;
  bool _cross_locked_right = false;
  eng::Vec2 _crossbow_used_mouse_position{};
  bool _BowAimingStartRight = false;
  float _sling_angle = -50.f;
  float _preSling_angle = -50.f;
  float _sling_upper_limit = 70.f;
  float _sling_lower_limit = -50.f;
  float _sling_reticule_speed = 1.8f;
  int numPoints = 12;
  float timeBetweenPoints = 0.23f;
  eng::Object* point = nullptr;
  eng::Transform* path = nullptr;
  eng::Vec3 _cur_pos{};
  eng::Vec3 _last_pos{};
  float _last_sling_angle = std::numeric_limits<float>::quiet_NaN();
  eng::Vec3 _min_scale{0.4f, 0.4f, 0.4f};
  std::map<std::string, eng::Object*> slings;
  int _slingshot_ex_counter = 0;
  bool _bowshot_twice = false;
  bool _split_left = false;
  float _time_of_last_note = 0.f;
  float _time_of_last_song = 0.f;
  float _song_freezeout_period = 0.f;
  std::string _curr_song;
  std::array<std::string, 6> _songs_library{"LDURU", "DNUNR", "DRUDNR", "DNRURURNU", "RURNRURU", "NRUDDLLD"};
  int _kobold_bullets_shot = 0;
  int _max_frames_to_finish_eat = 0;
  int _frames_until_eat_finish = 0;
  float _frames_until_eat_finish_HELPER = 0.f;
  float _consuming_food_effects_timer = 0.f;
  bool _finished_consuming = false;
  float _last_item_consumed_time = 0.f;
  float _position_x_to_speak_with_npc = 0.f;
  float _mash_A_counter = 0.f;
  float _last_time_struck_1 = 0.f;
  float _last_time_struck_2 = 0.f;
  float _last_time_struck_3 = 0.f;
  float _last_time_struck_4 = 0.f;
  std::string _curr_item_properties;
  std::string _curr_item_effects;
  int _tool_level = 0;
  bool _shooting_kobold_missile = false;
  float _limit_charge_pitch = 0.f;
  float _limit_charge_prev_time = 0.f;

  // Creation, start, enable and disable.
  // Stores itself and its interaction probe in the hub, runs QM2::Initialize and loads the game
  // data, then makes the immunity queue and the two javelin platforms. The scene creates the
  // director and the audio service before this component.
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void GoToDefaultState();
  // The cooking interface on the child "CookingInterface".
  void _FindCookInterface(eng::Object* child);
  void _FindEquipmentParts();
  void _MakePaletteCopy();
  void _ReadyToDress();  // the parts found and the palette copy made, started or not
  void _LoadStats();
  void _SetAttackStatsAfterBatEquip(int equipped_bat_power);
  void GIS_ReinitializeVizu(const std::string& instructions);
  // A permanent stat upgrade (IVizuScript).
  void ApplyVizuUpgrade(VizuInteracter_STAT_UPGRADE upgrade_type) override;

  // The state entry: the common reset, the new state's entry work and its routine.
  void _GoToState(VIZU_STATE new_state, float new_wait_time);
  // Whether `routine` is the current state routine.
  bool _RoutineIs(StateRoutine routine) const { return StateFn == routine; }
  // The routine each state installs (REMOTE_CONTROLLED_FACING: none, it keeps the current one).
  static StateRoutine RoutineOfState(VIZU_STATE state);
  static bool IsHoldingState(VIZU_STATE state);
  // Entry helpers: the facing (+1 right, -1 left), facing a side, an animation number (restarted
  // and restarted when asked), a global common sound (pitch ± deviation), the sprite's wobbles, the hover
  // start, placing the held object while its graphic slides from where it was, leaving the moving ladder.
  float _FacingSign() const;
  void _Face(bool right);
  void _EntryAnim(int animation, bool restart = false);
  void _EntrySfx(int slot, float pitch, float deviation, int src, float volume = 1.f);
  void _SpriteWobble(float duration, float stretch, int swings, int xy_x_y = 0);
  void _SpriteRotationWobble(float duration, float degrees, int swings);
  void _HoverStart();
  void _PlaceLiftableWithTween(eng::Vec3 new_position, float duration, eng::Ease ease, float delay);
  void _LeaveLadderOnStateChange(VIZU_STATE new_state);

  // ---------------------------------------------------------------------------------------------
  // ---- Frame, fixed step; movement, stamina, body and effect operations (hframe) ----

  // The frame: the physics stage, then (outside cutscenes, menus and pause) the input stage.
  void Update() override;
  // The fixed step's bookkeeping (map walking, invulnerability, blood ring, lamp, body box growth,
  // the tag after a hit, walls, falling out of the room, sparkles).
  void FixedUpdate() override;
  // After every frame update: the lamp light in front of the sprites.
  void LateUpdate() override;
  // The physics stage: state routine, landing, water stamina, gravity, the move, regeneration.
  void VariableUpdate();
  void _CheckForFallImpact();
  void _InteractWithNpcOrInterestPt();
  void _InteractFunnelStart();
  void _InteractPipeNode(bool up_pressed);
  void __RestoreTagFromInjury();
  // Pieces of the frame: the move's contacts (head bump, ground), the landing's footstep; the
  // input checks (each answers true when it ends the frame's work).
  void _MoveContacts();
  void _LandingFootstep(float volume, float pitch);
  void _NormalInput(bool in_reach);
  void _MapModeInput();
  bool _LadderInput();
  bool _JumpInput();
  bool _Jump(bool ladder_drop);
  bool _JumpTail();
  void _DropSfx();
  void _StartSprint();
  // The tool button: a throw while holding something, the meal sped up, the lamp cranked, else the
  // tool slot's action (not while the instruments are out or the slingshot aims).
  void _ToolPress();
  bool _AttackPress();
  // Routine tests and effect helpers.
  bool _OcarinaRoutine() const;
  // Something is held (the liftable mover is enabled) while carrying, jumping with it or hovering.
  bool _HoldingInCarryRoutine() const;
  // The sprite flashes from white to the colour and back `flashes` times within `duration`.
  void _FlashSprite(eng::Color flash_color, float duration, int flashes);
  // Grows the body box towards the goal with the room checks of the hero's tag.
  void _GrowPlatboxToGoal();
  // The body box already has the goal size.
  bool _PlatboxHasGoal() const;

  // Stamina, horizontal speed, tool cancelling, body box, routine groups and effects.
  void _UseUpStamina(float amount, bool skip_cost = false);
  bool _EnoughStamina(bool use_fx);
  void _IncurLimitBreakCost();
  // Answers 1 right, -1 left, 0 no input.
  int _MovementVx(float max_state_speed, float acceleration, float rest_drag, bool vary_ctrl_spd,
                  bool allow_quick_reversal);
  void _MoveCancelations(bool play_putaway_sfx, bool wobble_vizu);
  void _SetHitboxConfiguration(int configuration);
  bool _InWaterState();
  bool _InNonGravityState();
  bool _AttemptFlyOutOfAir();
  bool _CanExitSleepingState();
  void _FailLedgeDrop();
  bool _WallInGalesWay(bool scan_right);
  void _IncreaseMiscCount();
  void _GroundImpactDust();
  void _EmitDustOrWaterParticle(float offset_x, float offset_y, DIRECTION dir, int water_splash_intensity,
                                float water_offset_x, int num_h20_parts_4_dash);
  void _FX_SprintGlowing();
  void _PulseSpriteColor(eng::Color pulse_color);
  void _ItemSpriteOperations(ITEM_SPRITE_OP item_sprite_operation);

  // ---------------------------------------------------------------------------------------------
  // ---- Ground and air states; grabbing, lifting, carrying and throwing (hmove) ----

  void _STATE_Default();
  void _STATE_LagRecovery();
  void _STATE_Ducking();
  void _STATE_Rolling();
  void _STATE_Sprinting();
  void _STATE_Skidding();
  void _STATE_Headbutt();
  void _STATE_SlippingDownSlope();
  void _STATE_MapWalking();
  void _STATE_InAir();
  void _STATE_Hovering();
  void _STATE_FreezeB4BounceFree();
  void _STATE_Leap();
  void _STATE_InAirCarry();
  void _STATE_Throwing();
  void _STATE_Grab();
  void _STATE_MovingLiftable();
  void _STATE_Carrying();
  // The jump cut: while rising without the jump button held, vy takes a drag of 0.85.
  void __NormalJumpConditions();

  // The first wall on that side within 0.2 of the body (a hit more than 46 degrees from up), or an
  // empty hit.
  eng::RaycastHit2D _WallInGalesWay_Helper(bool scan_right);
  // Steep ground under the feet for more than 0.1 s (the time gathers in _wait_time_alt).
  bool _CheckForSlippage();
  // Seconds of landing lag after a fall of that length (or after an aerial swing).
  float _GetLandingLagAmt(bool from_aerial_atk, float time_spent_falling);
  // Counts frames at one height in the air; more than 5 count as landed.
  void __SharpSpikeCheck();
  // A liftable object within grabbing reach in front.
  bool IsExistGrabObjectInReach();
  // Grabs the object in reach (true), or wobbles the sprite for an empty grab (false).
  bool _PerformGrab();

  // Small helpers of the moving states.
  DIRECTION _Behind() const;
  bool _WallAhead();
  // Against a wall ahead a drag of 0.5 (true), else the stick drives the run.
  bool _RunUnlessWallAhead();
  // No ground contact below after the mover's last move.
  bool _IsAirborne() const;
  // Something is held: the carried-object mover is enabled.
  bool _IsHolding() const;
  // The held object is missing or its scene object is no longer active.
  bool _HeldObjectGone() const;
  void _SetAnimatorSpeed(float speed);
  void _DragVx(float drag);
  VizuStats& _Stats();
  VirtualController* _TouchController() const;
  // A landing after _fall_time seconds of falling: into LANDING_LAG when there is lag (true).
  bool _LandWithLag();
  void _ShowFlameAttackButton();
  void _RollBump();
  eng::RaycastHit2D _CastForGrabObject() const;
  // The touch controller's grab icon and carry confirm icon are withdrawn.
  void _DropCarryButtonRequests();
  // The throw sound and the held object released at (14, 6) towards the facing.
  void _ThrowHeldObject();

  // ---------------------------------------------------------------------------------------------
  // ---- Water, ladders, hurt and knock-out, animation events; cooking, eating and drinking (hwater) ----
  void _STATE_DivedIntoWater();
  void _STATE_FloatOnWater();
  void _STATE_WaterDash();
  void _STATE_ClimbingLadder();
  void _STATE_Hurt();
  void _STATE_KnockedOutOnFloor();
  void _STATE_KnockedOutOnFloor2();
  void _STATE_Cooking();
  void _STATE_CookingRecovery();
  void _STATE_EatOrDrink();
  // Running out of breath in water: the struggle, then back to the checkpoint.
  void _STATE_Drowning();
  // The cooking named events and pan frame codes of the hero's animations: true when `message`
  // is one of them (then it was handled).
  bool _CookingStringEvent(const std::string& message);
  // The numbered animation events (IMessageInterface).
  void InformEvent(int event_id) override;

  // Water. The frame's water step (after the state routine, before the move): under water stamina
  // runs out, a swimmer out of breath dives again, a non-swimmer out of stamina drowns; out of water
  // (and out of the gravity-free routines) gravity pulls.
  void _WaterStep();
  // The swimming stroke: 0.75 x the run speed, animated by the stick.
  void _HorizontalMovementInWater();
  // Pulls the hero towards floating with `_ideal_submersion_lvl` of the body under water.
  void _SurfaceSpring();

  // Ladders. The corners of the quarter-size body box, shifted by `offset`, that lie on a ladder
  // (1 top-left, 2 top-right, 4 bottom-left, 8 bottom-right; 15 fully on a ladder).
  int _LadderCorners(eng::Vec2 offset);
  // The slant direction found by a 1-unit ray against the ladders (|x| + |y| = 1).
  eng::Vec2 _GetDiagonalLadderVec(eng::Vec2 scan_origin, eng::Vec2 dir);
  bool _CheckShouldJumpDiagonal();
  // The touch stick's side (its sign beyond 0.2, else 0).
  float _GetLeftOrRightDirectionPress();
  // Tries the slant continuation of the climb direction (0 up, 1 down, 2 right, 3 left) for the
  // shifted corners; whether one applied (it set the velocity).
  bool _TryLadderSlant(int climb_direction, int corner_bits);
  // Leaves the ladder with a jump sound at horizontal speed vx (the vertical speed already set).
  void _LeaveLadderWithJump(float vx);

  // Hurt: one bounce off a floor or wall (the tech, or the impact with the landing damage).
  void _HurtBounce();

  // Meals and cooking.
  void _SpeedUpEatingProcess();
  void _SetItemSpritePosForCooking(float offset_x_in_pixels, float offset_y_in_pixels,
                                   bool use_post_cook_setting);
  // The item sprite shows the picture of the item.
  void _ShowItemOnItemSprite(int item_id);

  // ---------------------------------------------------------------------------------------------
  // ---- Melee, hits on and by the player, named events; flute and songs (hcombat) ----
  void _STATE_HoldAttackCharge();
  void _STATE_AttackForward();
  void _STATE_AerialAttack();
  void _STATE_LeapAerialAttack();
  void _STATE_BounceFreeLimited();
  void _STATE_BounceRepelled();
  void _STATE_OcarinaGet();
  void _STATE_OcarinaPlaying();

  // IVizuScript: the landed-on body's answer, the hover-warp position and the developer hook.
  void InformVizuOfJumpRxn(VIZU_JUMP_RXN rxn, eng::Vec3 gales_bounce_velocity) override;
  void _SaveHoverWarpVizuPosition() override;
  eng::Vec2 GetHoverWarpVizuPosition() const override;
  void SetHoverWarpVizuPosition(eng::Vec2 position) override;
  void _ChangePosition() override;
  void DebugCommand(int debug_cmd) override;

  // ---- melee ----
  // The next swing of the ground combo: ATK_ONE and ATK_TWO alternate, a stored charge swings
  // charged; refused (DEFAULT) without the stamina unless attacks are free.
  void _DoSuccessiveAtk();
  // An entry point for animation data: 2 -> IN_AIR, 0 -> DEFAULT, any other value nothing.
  void _EventAttackFinished(int attack_type);
  // The animation events of the swings (InformEvent 100 to 107).
  void _EventGroundSwingHit();            // 100
  void _EventComboWindow();               // 101
  void _EventSwingOver();                 // 102
  void _EventAerialSwingHit();            // 103
  void _EventAerialSwingOver();           // 104
  void _EventChargedSwingHit();           // 105
  void _EventWhirlHalf(bool first_half);  // 106 (first) and 107
  // Ticks a full charge needs: 19 with the speed charge, else 36.
  int _ChargeTicks() const;
  // Storing the charge (a crouch after 2N ticks of the hold, or the "inner_strength" gesture):
  // GO_TO_DUCK, sound and tint; `_stored_charge_atk` set.
  void _StoreChargeAtk();

  // ---- hits on and by the player ----
  // A hit that met the player's hurtbox: true only when it killed the hero (IOwnHurtbox).
  bool ReceiveAttackResult(Hurtbox::AttackResult attack_result) override;
  // The outcome of one of the player's hitboxes (IOwnHitbox).
  void InformAttackResult(Hurtbox::AttackResult attack_result) override;
  // Queues the tag and removes the oldest queued tag from the hurtbox 2 s later.
  void _ScheduleImmunityRemoval(const std::string& new_immune_tag);
  void _ImmuneTagExpiration();
  // Shifts the struck times, records this hit and answers whether the hero is being comboed.
  bool _GettingComboed();

  // ---- named events, footsteps, hugs ----
  // A named animation event or script message (IMessageInterface).
  void InformStringEvent(const std::string& message) override;
  void _PerformFootstep(float volume, float pitch);
  void _CheckForHugs();

  // ---- flute and zozezozoz ----
  void _PlayedOcarinaNote(char new_note);
  void _PlayedOcarinaSong(int song_index);
  bool _OnSongLearningField(int song_index);

  // ---------------------------------------------------------------------------------------------
  // ---- Commands, queries and abilities, developer keys; status and scripted states (houter) ----

  // IVizuScript: commands. The arrival mode is recorded, then the hero is reset into it.
  void SetVizuModeOnLevelLoad(VIZU_MODE vizu_mode) override;
  // One numbered command, at once; values outside VIZU_CMD do nothing.
  void SendVizuCommand(VIZU_CMD vizu_cmd, float level) override;
  void _Reset();
  void _SetVizuMode();
  // 0.01 s after SHOCK_WAVE_STUN: a foe's shock wave at the player's feet.
  void _ShockWaveCallback();
  // The on-screen controller of the input snapshot (none before the hero starts).
  VirtualController* _VirtualController() const;
  // The hearts show the hero's hp and max hp (no shake, not from a file opening).
  void _UpdateHearts();
  // Every tween on the held-item sprite cancelled and its scale zero.
  void _ItemSpriteReset();
  // The hurtbox can be hurt again at once.
  void _HurtboxOn();

  // IVizuScript: queries and handles. QueryStatus and QueryFloat throw std::runtime_error
  // "Unimplemented Vizu Query for VizuLogicOne!" for what they do not answer.
  bool QueryStatus(VIZU_QUERY_STATUS query) override;
  float QueryFloat(VIZU_QUERY_FLOAT query) override;
  char GetLastZozezozozNote(float expiration_time) override;
  // Abilities from the status inventory (slots up to 35), accessibility flags from the save
  // model's booleans (IVizuScript and IPersistPlayer).
  void EnableAbilitiesBasedOnInv(std::span<const int> status_inv) override;
  eng::Transform* GetTransform() override { return &transform(); }
  // GAME_OBJ: the player's object; Q1_JAVELIN_TOOL: the next javelin platform (the two alternate).
  eng::Object* GetVizuObject(VIZU_OBJ_REQ vizu_object_request) override;
  LiftableMover* GetLiftableMover() override { return _liftable_mover; }
  FishLureLogic* GetFishLureLogic() override { return _fish_lure_logic; }
  float GetLiftPower() override;

  void _STATE_RC_MovementNoGravity();
  void _STATE_MoveToSpeakWithNpc();
  void _STATE_Paralyzed();
  void _STATE_TiedUp();
  void _STATE_Recovery();
  void _STATE_ComboedDevoured();
  void _STATE_Sleeping();
  // Status states: the ground damping of the stuck hero, the ring timer over it with its one
  // jingle, and the mash symbol every 0.4 s.
  void _DampOnGround();
  void _StatusRingAndMash();
  // The symbol MASH_UP over the hero (blinking in place, following it).
  void _ShowMashSymbol(float offset_y);
  // The shocked hero's 0.2 s cadence (the tick counter in _misc_count): a shake of the sprite,
  // with sparks_and_sound a spark near it, and every fifth tick while more than 0.5 s are left a
  // cyan flash (with sparks_and_sound also sound 90).
  void _ShockedTick(bool sparks_and_sound);
  // The translation of a key of the language sheets; a missing key throws naming it.
  static const std::string& _TranslatedText(const std::string& key);

  // ---------------------------------------------------------------------------------------------
  // ---- Palettes and equipment, the cutscene actor, touch gestures, item actions (hprobe) ----

  // IVizuScript (and IPersistPlayer): palettes, the touch-gesture text commands, item actions.
  void ChangePaletteAndStats(VIZU_PALETTE_GROUP palette_part, int configuration, bool from_death) override;
  void FinishColorSwap() override;
  const eng::Texture2D* OriginalPaletteTexture() const override { return original_texture.get(); }
  void ChangeColorsOnly(VIZU_PALETTLE_INDEX palette_index, const std::string& color_string) override;
  void SendCommand(const std::string& command) override;
  void TIDAL_PerformAction(int item_tool_id, int data_index, const std::string& action, int tool_level,
                           int item_graphic_index, float time_to_perform, const std::string& item_properties,
                           const std::string& item_effects) override;

  // Palettes (vizu_palettes.cpp): a colour written into column 1 of _copy_texture at the row.
  void _WritePaletteRow(VIZU_PALETTLE_INDEX row, eng::Color color);
  // Applies the written pixels and shows column 1 of the copy on the hero's palette sprite.
  void _ShowPaletteCopy();

  // The hero as a cutscene actor (IScriptActionMoveable; vizu_actor.cpp). SA_Animate throws
  // std::invalid_argument "SA_Animate: anim_string requested of Vizu did not exist! Culprit: " + the
  // name for a name outside its table (exact, case-sensitive).
  void SA_Move(eng::Vec3 displacement) override;
  void SA_SubmitToDirectorControl(bool submitting) override;
  void SA_SetSpeed(bool change_x, bool change_y, float vx, float vy) override;
  void SA_SetFacing(FACING_BEHAVIOR facing) override;
  bool SA_Query(ScriptActionQuery query) override;
  void SA_Animate(const std::string& anim_string, float anim_speed) override;
  eng::Vec3 SA_GetSpeed() override;
  eng::Transform* SA_GetTransform() override;

  // Touch gestures (vizu_gestures.cpp): the bodies of "jump_attack", "jump_skill", "jump_grab" and
  // of the three others.
  void jumpAttack();
  void jumpSkill();
  void jumpGrab();
  void _GestureSprintJump();
  void _GestureSprintCrouch();
  void _GestureInnerStrength();

  // Item actions (vizu_item_actions.cpp). The state groups of the action table, by routine.
  static constexpr int TOOL_GROUP_GROUND = 1, TOOL_GROUP_AIR = 2, TOOL_GROUP_SPRINT = 4, TOOL_GROUP_HOVER = 8,
                       TOOL_GROUP_LEAP = 16, TOOL_GROUP_ANY = -1;
  // The group of the current routine (0: none of them).
  int _ToolStateGroup() const;
  // What an action row is handed: the item, the action and the meal length in fixed steps.
  struct ToolUse {
    int item_tool_id = 0;
    std::string action;
    int item_graphic_index = 0;
    int meal_ticks = 0;
  };
  // One row of the action table: the action, the groups it is allowed in, what it does.
  struct ToolActionRow {
    std::string action;
    int allowed_in = TOOL_GROUP_ANY;
    std::function<void(VizuLogicOne&, const ToolUse&)> perform;
  };
  using ToolActionTable = std::vector<ToolActionRow>;
  static const ToolActionTable& ToolActions();
  // A refused action: grey flash and the tool-fail sound; the grey flash alone.
  void _RefuseToolAction();
  void _GreyFlash();
  // The shot-mode symbol over the head and its sound.
  void _ShowShotMode(bool spread_symbol, float pitch);
  void _DrawLamp(int item_tool_id);
  // "JAVELIN_THROW": a stored charge is thrown at once (from a leap the leap flag is set), else the
  // javelin is drawn.
  void _JavelinAction(bool from_leap);
  void _DrawInstrument(bool flute);
  bool _MayStartMeal() const;
  // "DRINK" and "EAT_BOX": the item sprite shows picture 0 and the chewing timer starts at 1 s.
  void _StartMealFromGraphicZero(VIZU_STATE meal_state, const ToolUse& use);
  void _StartMeal(VIZU_STATE meal_state, int meal_ticks);
  void _LimitEnergy();
  void _LimitCharge();

  // ---------------------------------------------------------------------------------------------
  // ---- Crossbow and slingshot, javelin, gun and bombs, hand lamp, fishing rod (htools) ----

  // The short recovery after a shot (also the put-aways of the flute and the javelin, and the
  // grab that found nothing): on the ground the sideways speed drains; once _wait_time passes 0,
  // DEFAULT. Files: vizu_aimed.cpp, vizu_javelin_gun_bombs.cpp, vizu_lamp.cpp, vizu_rod.cpp.
  void _STATE_FiredRecovery();

  // Crossbow (items 37, 38) and slingshot (items 30, 28). Aims are degrees counter-clockwise
  // from +x; every shot's speed is an |x| + |y| length.
  void _STATE_SlingshotAiming();
  void _STATE_CrossbowAiming();
  // One bolt along _crossbolt_angle (item 38 with the spread: ∓4 on alternating sides); item 37
  // costs 35, item 38 52.5 for both bolts, its second one 0.06 s later.
  void _ShootCrossBolt();
  // One rock along _sling_angle (35 stamina), or three for item 28 (52.5; the two others 0.02 and
  // 0.03 s later, each reading _sling_angle when it leaves).
  void _ShootSlingRock();
  // An extra rock of item 28: index 1 six degrees above the angle, 2 six below; no stamina.
  void shoot2(int index, float angle);
  // The dotted path (three for item 28), redrawn when the aim moved 1 degree or more.
  void _TrackSling();
  // Clamps _sling_angle, taken relative to the facing, into the reticule's limits.
  void _TransferSlingAngle();
  // Hides every dot.
  void _ResetSlingsPath();
  // The dot "Sling_{path}_{dot}", made under `path` on first use (from the picture of `point`).
  eng::Object* _SlingDot(int path_index, int dot_index);
  // Steps 1 to 4 of a rock: reticule and path hidden, the rock, the cancel icon back.
  void _SlingRock(float angle);

  // Javelin, kobold gun and bombs.
  // Sideways movement while a tool is out (the leap flag _is_sprinting keeps a leap's momentum).
  void _JavelinOrGunMovement();
  void _STATE_JavelinGetAndHold();
  // The put-away of the javelin throw, the lamp and the gun: after 0.3 s DEFAULT on the ground,
  // else IN_AIR_LEAPING_STATE with the leap flag, else IN_AIR.
  void _STATE_PutToolAway();
  void _STATE_KoboldMissileDraw();
  // 52.5 stamina; speed 16 (charged: 20) along the facing, 0.5 further back from a wall within 1.
  void _ThrowJavelin(bool super_charged_spear);
  // The detonate action: every remembered javelin still flying explodes, then both platforms.
  void _DetonateJavelins();
  // The gun's shot (animation event 150): 43.75 stamina, a missile or the five-bullet spread over
  // 0.1 s, the camera kick and a recoil of 15.
  void _ShootKoboldGun();
  // One step of the spread's tween: bullets until round-half-even(5 v) are out.
  void _ShootKoboldGunHelper(float tween_val);
  eng::Vec3 _KoboldMuzzle() const;
  // Counts the room's bombs (remote: fuse held) and answers whether the action makes too many;
  // when just checking, too many plays the fail sound; with detonate_bomb every bomb hears it.
  bool _TooManyBombs(bool just_checking, bool detonate_bomb, const std::string& bomb_action);
  // "BOMB" or "REMOTE_BOMB" after the stamina test: the limit, the head room, the bomb made one
  // unit up (87.5 or 70 stamina) and carried.
  void _TakeOutBomb(const std::string& bomb_action);
  // "DETONATE": the sound, and every remote bomb starts its last fuse.
  void _DetonateBombs();

  // Hand lamp (items 32, 39, 43).
  void _STATE_LampCranking();
  void _EnableLampLight(bool on, bool silence_sfx);
  // One crank: 50 s of burn (item 43: 3600 s, pink), +0.11 brightness up to 1; item 39 may spark.
  void _CrankLamp();
  // The glow's scale (2b, 2b, 1) and the light's range b × the room's maximum.
  void _SetLampBrightness();
  // On every fixed step: the burn time runs out, then the light fades by 0.1/s and goes out at 0.15.
  void _LampDepletionPerFrame();
  void _LampColorTween(float time_in_tween);
  void _LamplightTurningOnTween(float time_in_tween);
  void _FlintSpark();

  // Fishing rod (items 40, 41).
  void _STATE_FishRodCharge();
  void _STATE_FishRodCast();
  void _STATE_FishRodReeling();
  void _STATE_FishCatching();

  // Small effects of the tool states: the animator's "anim" number, a colour flash of the sprite
  // from white and back once over 0.5 s, the touch controller's cancel icon (Cancel or Default).
  void _PlayAnim(int anim_number);
  void _FlashSprite(eng::Color flash_color);
  void _SetCancelButton(bool cancel);

  // ---------------------------------------------------------------------------------------------
};
