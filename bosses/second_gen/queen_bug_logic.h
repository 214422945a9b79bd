#pragma once
// The bug queen, a large boss hanging in a wide arena (walls at x 0 and 59) who fights with five bug
// nests ("nest1" to "nest5"). She turns on the spot toward the player, shoots acid and web fans from
// her abdomen, travels between three hanging points, calls bugs out of the nests, and now and then
// drops to the floor and charges from wall to wall. Super-effective hits daze her; a second one while
// dazed drops her to the floor, where she takes double damage. At 0 hp the nests burst one after the
// other, she fades and shrinks, and the room's "h_piece" (else 70 coins) is released.
//
// She sets her position and rotation herself: no mover, no gravity. Her facing is the z rotation of
// her object in degrees (0: head toward +x). The instruction "cutscene" makes the cutscene version,
// which only turns, approaches ("cutscene_approach") and shoots webs ("cutscene_web_shoot") on the
// room script's command. The state machine, move choice, damage and defeat are in
// queen_bug_logic.cpp, her attacks, summons, travel and charge in queen_bug_moves.cpp.
#include <array>
#include <string>
#include <vector>

#include "bosses/frame/boss_frame.h"
#include "effects/audio/looping_audio_logic.h"

class QueenBugLogic final : public CreatureFoe<QueenBugLogic, BossFrame> {
 public:
  static constexpr const char* kTemplate = "EnemyQueen";
  static constexpr const char* kBossWord = "BUG_QUEEN";
  static constexpr const char* kCrawlerTemplate = "EnemyCrawler";
  static constexpr const char* kDefeatedFlag = "DEFEATED_QUEEN_BUG";
  static constexpr FoeTraits kTraits{.uses_mover = false};
  static constexpr float kGraphicScale = 1.5f;
  // Her order within the sorting layer she is on (the background tiles' layer while she hangs, the
  // foreground tiles' during the charge): over the room's back tile layers (orders 0, 5, 10, ...).
  static constexpr int kSortOrder = 40;

  enum class STATE : int {
    CUTSCENE_MODE,
    SLEEP_MODE,
    IDLE_B4_BATTLE,
    BATTLE_START,
    IDLE,
    RECOVER_RAMPAGE_1,
    RECOVER_RAMPAGE_2,
    SUMMON_ATK_1,
    SUMMON_ATK_2,
    WEB_ATK_1,
    ACID_ATK_1,
    SHOOT_N_REST,
    RAMPAGE_1,
    RAMPAGE_2,
    RAMPAGE_3,
    DIZZY_1,
    DIZZY_2,
    DYING_1,
    DYING_2,
  };

  // ---- the arena (world units) ----
  static constexpr float _FIELD_LEFT = 0;
  static constexpr float _FIELD_MID_X = 29.5f;
  static constexpr float _FIELD_MID_Y = 112.5f;
  static constexpr float _FIELD_RIGHT = 59;
  static constexpr float _FIELD_BOTTOM = 108.5f;
  static constexpr std::array<eng::Vec3, 3> _travel_locations{
      eng::Vec3{18.5f, 112.5f, 0}, eng::Vec3{29.5f, 112.5f, 0}, eng::Vec3{40.5f, 112.5f, 0}};

  // ---- fields (the frame's: _transform, _anim, _sprite, _wait_time, _misc_counter, _object_code,
  // _defeated_GIS) ----
  Hitbox* body_hitbox = nullptr;      // the charge's
  Hitbox* fang_hitbox = nullptr;      // pulsed by "snap"
  Hurtbox* flesh_hurtbox = nullptr;   // HIDE, ROCK during the charge
  Hurtbox* mask_hurtbox = nullptr;    // limb 1: only super-effective hits count there
  eng::Transform* _target = nullptr;  // the player
  int _max_hp = 500, _hp = 500;
  float _last_dizzy_attack_time = 0;  // game time of the last accepted super-effective hit
  eng::Vec3 _destination{};
  STATE _new_state_on_destination = STATE::IDLE;
  std::vector<STATE> move_pool;
  int _dizzy_counter = -1;
  int _fx_counter = 0;
  int _rampage_state = 0;
  float _travel_chance = 0.5f;
  bool _summon_bomb_bugs = false;
  bool _shooting_acid = false;
  LoopingAudioHandle _looping_audio_roll, _looping_audio_rampage;
  STATE _state = STATE::IDLE_B4_BATTLE;  // the last state entered (tests, debug view)

  QueenBugLogic() : CreatureFoe(kTraits) {}
  std::string TypeName() const override { return "QueenBugLogic"; }

  // ---- creation and set-up ----
  void Awake() override;
  // "cutscene": the cutscene version; anything else (also none): the battle version.
  void Initialize(const std::string& instruction, const std::string& object_code,
                  const std::string& defeated_GIS);

  // ---- outer interfaces ----
  // Always false.
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformEvent(int event_id) override { (void)event_id; }

  // ---- queries ----
  float Facing() const;  // her z angle in degrees
  // Live crawler bugs (none when their template was never loaded).
  static int CrawlerCount();

  // ---- state (queen_bug_logic.cpp) ----
  void _GoToState(STATE state);
  STATE _GetNextMove();
  void _ReplenishMoves(bool can_rampage);
  void _BattleMusicAndHealthHud(bool on);
  void _Roar();
  void _TellNestToExplode(const std::string& nest_name);

  // ---- moves (queen_bug_moves.cpp) ----
  void _TurnTowardsPlayer(bool with_head, bool tune_anim_speed);
  void _ShootAcid();
  void _ShootWebs();
  void _ShootWeb(bool is_cutscene_shot);
  void _SummonMinion(const std::string& nest_name);
  static void _DeSummon();
  bool _DelayedAttackToTravel(STATE atk_to_delay);
  void _Travel(STATE new_state_on_destination);
  void _EnterRampage(STATE state);

  // ---- routines ----
  void _STATE_Cutscene();
  void _STATE_IdleB4Battle();
  void _STATE_Idle();
  void _STATE_ShootNRest();
  void _STATE_Dizzy1();
  void _STATE_Dizzy2();
  void _STATE_Dying1();
  void _STATE_Dying2();
  void _STATE_Shooting();
  void _STATE_SummonAtk1();
  void _STATE_SummonAtk2();
  void _STATE_Traveling();
  void _STATE_Rampage1();
  void _STATE_Rampage2();
  void _STATE_Rampage3();

 private:
  void _OnStateClockReset() override;
  void _OnStringEvent(const std::string& message) override;
  void _SetAnimSpeed(float speed) const;
  float _AnimSpeed() const;
  void _SetRotation(float z) const;
  void _SetSortLayer(int layer) const;
  // Her sprite's object pulses around its graphic scale.
  void _Pulse(float duration, float stretch, int iterations) const;
  // Moves her straight toward the point by at most `step`.
  void _MoveTowards(eng::Vec3 goal, float step) const;
  void _Muzzle(float angle, eng::Vec3* origin) const;
  void _Dust(float spread_x) const;
  void _LoopVolume(LoopingAudioHandle& loop, float goal) const;
  bool _InRampage() const;
};
