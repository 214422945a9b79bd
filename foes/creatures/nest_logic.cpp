// The bug nest: set-up, breeding by its pattern, orders, the burst and its shared effect.
#include "foes/creatures/nest_logic.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "core/gl.h"
#include "core/projectile_services.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/core/tween.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "foes/creatures/crawler_logic.h"
#include "foes/frame/foe_template.h"
#include "physics_combat/box_logic.h"
#include "physics_combat/item_generator.h"

namespace {

// Runs a stationary bug nest from set-up to burst. Initialize_Nest fills the fields and installs
// _STATE_Idle, which breeds by the clock and looks for a bomb nearby; a bomb found there, a bomb
// hit or the "explode" order leads to _STATE_Dying, which bursts the nest and recycles it. StateFn
// holds the running routine and _wait_time is the clock both routines share, so a change of state
// also has to set the clock. _bugs_left and _bug_pattern_index carry the breeding progress over
// into the burst, which releases what is left of the pattern.
std::string Lower(std::string s) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, which a plain char can hold.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Keeps empty fields: "a,,b" gives three parts and "a," gives "a" and an empty one. Even an empty
// text yields one part, so the result has at least one element.
std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

void SoundAt(const std::string& name, eng::Vec3 at, float volume, float blend, float pitch) {
  if (QM2::sound_g) QM2::sound_g->PlayUncommonSfx(name, at, volume, blend, pitch, 0);
}

void ParticlesAt(ParticleGenerator_C_PART kind, eng::Vec3 at, int intensity, eng::Vec2 deviation,
                 DIRECTION dir, std::optional<std::string> color) {
  if (QM2::services.particles)
    QM2::services.particles->GenerateCustomParticles(kind, at, intensity, deviation, dir, std::move(color),
                                                     false);
}

float Random() { return eng::engine().random().Value(); }

}  // namespace

NestLogic::NestLogic() : CreatureFoe<NestLogic>(FoeTraits{}) {}

void NestLogic::Awake() {
  FoeFrame::Awake();
  // the phalanx's thrown nests burst with the same effect
  ProjectileServices::explode_nest_particles = &NestLogic::ExplodeNestParticles;
}

void NestLogic::RegisterTemplate(eng::Engine& e) {
  // Registers once per engine; a second call leaves the existing template alone.
  if (e.templates().Has(kTemplate)) return;
  e.templates().Register(kTemplate, [](eng::Engine& en) {
    eng::Object* o =
        BuildFoeTemplateObject(en, kTemplate, {.clips = "", .body_width = 2.f, .body_height = 2.f});
    if (eng::Transform* art = o->transform().Find("AnimObject")) {
      auto* sprite = art->object()->GetComponent<eng::SpriteRenderer>();
      sprite->SetSpriteByName("enemy_nest/idle_0");
      // the nest stands at z 9 and its picture at z 0, where its shakes keep it
      art->SetLocalPosition({0, 0, -9});
      GL::ResolveSpriteRenderOrder(sprite, "game_objects,30");
    }
    // the hurtbox is always open to hits (only bombs count)
    if (eng::Transform* hurt = o->transform().Find("Hurtbox")) {
      hurt->object()->SetLayer(GL::num_layer_HURTBOX);
      hurt->object()->GetComponent<eng::BoxCollider2D>()->SetSize({2.f, 2.f});
    }
    o->AddComponent<NestLogic>();
    return o;
  });
}

// ---- set-up ----

void NestLogic::Initialize_Nest(const std::string& instruction, const std::string& initial_behavior,
                                const std::string& object_code, const std::string& defeated_GIS) {
  _BeginSetUp();
  // 1. defaults
  _object_code = object_code;
  _defeated_GIS = defeated_GIS;
  _instruction = instruction;
  _target = QM2::vizu_script ? VizuPositionHelper::GetVizuTransform(this) : nullptr;
  _bug_pattern_index = 0;
  _bugs_left = 6;
  _reserve_bugs.reset();
  _spawn_boundary = 10;
  _spawn_timer = 8;
  _bug_generation_pattern = "SAF";
  float angle = 90;
  // 2. the instruction's keys and values
  if (!instruction.empty()) {
    // Keys sit at even places and values at odd ones. "angle,0,number,3" splits into four parts
    // and sets angle to 0 and _bugs_left to 3, while the other fields keep the defaults above. If
    // a key is repeated, the later value wins.
    const std::vector<std::string> parts = SplitCommas(instruction);
    for (size_t i = 0; i < parts.size(); i += 2) {
      const std::string& key = parts[i];
      if (key != "angle" && key != "number" && key != "pattern" && key != "timer" && key != "boundary" &&
          key != "reserve")
        throw std::invalid_argument("Unrecognize argument while creating 'BugNest' object. Culprit: " + key);
      // The checked at() throws std::out_of_range when the last key has no value, instead of
      // reading past the end.
      const std::string& value = parts.at(i + 1);
      if (key == "angle")
        angle = eng::ParseFloat(value);
      else if (key == "number")
        _bugs_left = eng::ParseInt(value);
      else if (key == "pattern")
        _bug_generation_pattern = Lower(value);
      else if (key == "timer")
        _spawn_timer = eng::ParseFloat(value);
      else if (key == "boundary")
        _spawn_boundary = eng::ParseFloat(value);
      else
        _reserve_bugs = Lower(value);
    }
  }
  // 3.
  _is_invincible = initial_behavior == "invincible";
  // 4. looks and placement
  if (_sprite) {
    // A pooled nest may come back still swollen by _STATE_Dying, so its picture returns to normal
    // size here.
    _sprite->transform().SetLocalScale({1, 1, 1});
    _sprite->transform().SetLocalEulerAngles({0, 0, 0});
  }
  const eng::Vec3 p = _Position();
  _transform->SetPosition({p.x, p.y, 9});
  _transform->SetLocalEulerAngles({0, 0, angle});
  // 5. the bomb test's phase and the breeding clock's phase
  _check_for_bombs = Random() > 0.5f;
  // The starting clock comes from the position, so nests in different places tend not to breed in
  // step, yet a given nest starts the same way each time. At (12, 7) with a period of 8, 19 mod 8
  // gives 3, leaving about 5 seconds to the first attempt. A period of zero or less skips fmod,
  // which has no usable result for a zero divisor.
  _wait_time = _spawn_timer > 0 ? std::fmod(std::fabs(p.x + p.y), _spawn_timer) : 0;
  StateFn = &NestLogic::_STATE_Idle;
}

// ---- states ----

void NestLogic::_STATE_Idle() {
  // A nest with no bugs left stops breeding but still runs the bomb test below.
  if (_bugs_left > 0 && _wait_time > _spawn_timer) {
    const bool near = _DistanceToPlayer2D() < _spawn_boundary;
    // The limit counts live crawlers from any source, not just this nest's own brood.
    const bool crowded = eng::engine().pools().CountLive(CrawlerLogic::kTemplate) >= 20;
    if (near && !crowded)
      _SpawnBugRecordKeeping();
    else
      _wait_time = _spawn_timer * 0.5f;
  }
  const bool look = !_check_for_bombs;
  _check_for_bombs = !_check_for_bombs;
  if (!look) return;
  eng::Collider2D* c = eng::Physics2D::OverlapCircle(_Position().xy(), 1, GL::mask_LIFTABLE);
  if (!c) return;
  BoxLogic* box = c->gameObject()->GetComponent<BoxLogic>();
  // The collider may sit on a child of the box, so the parents are searched when its own object
  // has no BoxLogic.
  if (!box) box = c->gameObject()->GetComponentInParent<BoxLogic>();
  if (!box || box->_what != BoxLogic_WHAT::Q1_VIZU_BOMB) return;
  eng::Pools& pools = eng::engine().pools();
  // The bomb is taken out of play before the nest starts dying. A pooled bomb goes back to its
  // pool unless it is already there; one outside the pools can merely be switched off.
  if (pools.IsPooled(box->gameObject())) {
    if (!pools.IsRecycled(box->gameObject())) pools.Recycle(box->gameObject());
  } else {
    box->gameObject()->SetActive(false);
  }
  _TransitionToDyingState();
}

void NestLogic::_STATE_Dying() {
  // The picture swells after the first half second, by 0.002 a step, so growing from 1 to the
  // limit of 1.1 takes 50 steps. The z scale is read as the current size because all three axes
  // are set alike.
  if (_wait_time > 0.5f && _sprite) {
    const float s = eng::mathf::MoveTowards(_sprite->transform().localScale().z, 1.1f, 0.002f);
    _sprite->transform().SetLocalScale({s, s, s});
  }
  if (_wait_time < 1.5f) return;
  const eng::Vec3 at = _Position();
  // Must be read before _GetDestroyedGenerationPattern, which can set _bugs_left to zero.
  const bool with_carcasses = _bugs_left > 0;
  ExplodeNestParticles(at, with_carcasses, _LocalZ());
  _SpawnBugsFromNestDestruction(_GetDestroyedGenerationPattern());
  if (QM2::juicer)
    QM2::juicer->J_SparkLight(eng::Color::White(), at, 0.6f, 4, 8, 3, -2, eng::Ease::Linear, nullptr, true);
  SoundAt("q1_gut_explosion", at, 1, 0.15f, GL::M_RandomPitch(1, 0.1f));
  SoundAt("q1_duri_smash", at, 1, 0.15f, GL::M_RandomPitch(1, 0.1f));
  _transform->SetPosition({0, 0, 0});
  // The defeat script runs where the nest stood, not where the pool parks it.
  if (QM2::save_file) QM2::save_file->OC_WriteAndDoGisCmd(_object_code, _defeated_GIS, at);
  StateFn = nullptr;
  _Recycle();
}

// ---- breeding ----

void NestLogic::_SpawnBugRecordKeeping() {
  if (_bug_generation_pattern.empty()) return;
  // Brings the index back into range if the pattern has become shorter than the index since the
  // last birth.
  if (_bug_pattern_index >= static_cast<int>(_bug_generation_pattern.size())) _bug_pattern_index = 0;
  const char letter = _bug_generation_pattern[_bug_pattern_index];
  // The index is moved on before the spawn, so it already points at the next letter if the nest
  // bursts. With "saf" it runs 0, 1, 2, 0.
  if (++_bug_pattern_index >= static_cast<int>(_bug_generation_pattern.size())) _bug_pattern_index = 0;
  // Both cases are accepted because the default pattern is in capitals while one from the
  // instruction has been lowered. A letter other than s or a breeds FOOD.
  if (letter == 'S' || letter == 's')
    _SpawnBugNow("SPIKE");
  else if (letter == 'A' || letter == 'a')
    _SpawnBugNow("ACID");
  else
    _SpawnBugNow("FOOD");
  // Counts of 100 or more are left untouched, which is what makes such a nest endless; 99 still
  // runs down to 0.
  if (_bugs_left < 100) --_bugs_left;
}

// Shared by the breeding clock and the single-letter orders. It restarts the clock, so an ordered
// bug also puts off the next scheduled one, but it neither spends _bugs_left nor moves the pattern
// index; _SpawnBugRecordKeeping does that.
void NestLogic::_SpawnBugNow(const std::string& kind) {
  _wait_time = 0;
  eng::Object* self = gameObject();
  eng::Transform* sprite = _sprite ? &_sprite->transform() : nullptr;
  // The bug is created at once below, while the sound and the shake of the nest follow one second
  // later.
  eng::engine().tweens().DelayedCall(1, [self, sprite] {
    SoundAt("q1_nest_emerge", self->transform().position(), 1, 0.25f, 1);
    if (QM2::juicer && sprite)
      QM2::juicer->J_ShakeAdvanced(sprite, {0, 0, -9}, 1, 0.03125f, 0, true, eng::Ease::Linear, nullptr, 0,
                                   true);
  });
  const eng::Vec3 p = _Position();
  if (!QM2::services.level_builder) return;
  eng::Object* o = QM2::services.level_builder->CreateObjectAtRuntime(
      LevelBuildLogic_RUNTIME_OBJ::Q1_CRAWLER_BUG, {p.x, p.y, 0}, DIRECTION::NONE);
  if (CrawlerLogic* bug = o ? o->GetComponent<CrawlerLogic>() : nullptr)
    bug->Nest_Initialize(kind, _LocalZ() - 90);
}

// ---- orders ----

void NestLogic::InformStringEvent(const std::string& message) {
  if (message == "F")
    _SpawnBugNow("FOOD");
  else if (message == "A")
    _SpawnBugNow("ACID");
  else if (message == "S")
    _SpawnBugNow("SPIKE");
  else if (message == "B")
    _SpawnBugNow("BOMB");
  else if (message == "explode") {
    // Must be cleared first, because _TransitionToDyingState returns at once for an invincible
    // nest.
    _is_invincible = false;
    _TransitionToDyingState();
  } else if (message == "rotate") {
    _Sfx("q1_nest_emerge", 1, 0.25f, 1);
    eng::engine().tweens().RotateLocal(gameObject(), {0, 0, _LocalZ() + 45}, 1);
  }
}

bool NestLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  // Refused hits return false and leave the state and the clock as they were.
  if (_is_invincible || !attack_result.HasAttackEffect(Hitbox_ATK_EFFECT::BOMB)) return false;
  StateFn = &NestLogic::_STATE_Dying;
  _wait_time = 2;  // bursts on the next step, without inflating
  return true;
}

// ---- the burst ----

void NestLogic::_TransitionToDyingState() {
  if (_is_invincible) return;
  _wait_time = 0;
  _CommonSfx(38, 1, 0.5f, 1);
  _Sfx("q1_nest_inflate", 1, 0.25f, 1);
  if (QM2::juicer && _sprite) {
    QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), 0.25f, 0.05f, 2, eng::Ease::Linear, nullptr, 0);
    // The rest position {0, 0, -9} has to match the one set in RegisterTemplate, or the picture
    // would leave its depth of 0 when shaken.
    QM2::juicer->J_ShakeAdvanced(&_sprite->transform(), {0, 0, -9}, 1, 0.03125f, 0, false, eng::Ease::Linear,
                                 nullptr, 0.5f, true);
  }
  StateFn = &NestLogic::_STATE_Dying;
}

std::string NestLogic::_GetDestroyedGenerationPattern() {
  // A reserve replaces the rest of the pattern whatever _bugs_left says, so a nest that has bred
  // itself empty still releases it.
  if (_reserve_bugs) return *_reserve_bugs;
  if (_bugs_left <= 0 || _bug_generation_pattern.empty()) return "";
  _bugs_left = std::min(_bugs_left, 3);
  std::string letters;
  const int n = static_cast<int>(_bug_generation_pattern.size());
  // Takes up to three letters, starting where breeding stopped and wrapping round. With "saf",
  // index 2 and five bugs left, the count is cut to 3 and the letters are f, s, a. An endless nest
  // is cut to three in the same way.
  for (int i = 0; i < _bugs_left; ++i) letters += _bug_generation_pattern[(_bug_pattern_index + i) % n];
  _bugs_left = 0;
  return Lower(letters);
}

void NestLogic::_SpawnBugsFromNestDestruction(const std::string& letters) {
  if (!QM2::services.level_builder) return;
  const eng::Vec3 p = _Position();
  for (char letter : letters) {
    const eng::Vec2 on_circle = GL::M_GetPointOnCircle(p, 1.5f, _LocalZ());
    // The bugs start around a point 1.5 from the centre on the side the nest faces, with a
    // deviation so that they don't all share one spot.
    eng::Vec3 at = GL::M_GetLocationWithDevi({on_circle.x, on_circle.y, 0}, {1, 1});
    at.z = 0;
    eng::Object* o =
        QM2::services.level_builder->CreateObjectAtRuntime(LevelBuildLogic_RUNTIME_OBJ::Q1_CRAWLER_BUG, at);
    CrawlerLogic* bug = o ? o->GetComponent<CrawlerLogic>() : nullptr;
    if (!bug) continue;
    // The comparison is with lower-case letters, which both paths of
    // _GetDestroyedGenerationPattern supply.
    const char* kind = letter == 'f' ? "FOOD" : (letter == 'a' ? "ACID" : "SPIKE");
    // Throws the bug sideways at -15 to 15 and upward at 10 to 20.
    const float vx = Random() * 30 - 15;
    const float vy = Random() * 10 + 10;
    bug->GIS_Initialize(kind, 2.5f, {vx, vy}, std::nullopt);
  }
}

void NestLogic::ExplodeNestParticles(eng::Vec3 position, bool generate_bug_carcasses, float nests_rotation) {
  using C = ParticleGenerator_C_PART;
  const float x = position.x, y = position.y;
  // 1. bits
  if (QM2::p_g) QM2::p_g->NEWTYPE_BitsConicalBlast(35, 90, 180, 8, position, GL::white_color, 15, 10, false);
  // 2. four shell pieces
  if (QM2::item_gen) {
    struct Piece {
      float dx, dy, sx, sy;
      bool right;
    };
    const Piece pieces[] = {{-1.5f, 1.5f, -1, 1, false},
                            {1.5f, 1.5f, 1, 1, true},
                            {-1.5f, -1.5f, -1, -1, false},
                            {1.5f, -1.5f, 1, -1, true}};
    for (const Piece& pc : pieces) {
      // The signs in the table send each piece away from the centre through its own corner, at 7
      // to 13 on both axes.
      const float vx = pc.sx * (7 + 6 * Random());
      const float vy = pc.sy * (7 + 6 * Random());
      QM2::item_gen->CreateCarcass(-62, {x + pc.dx, y + pc.dy, position.z}, {vx, vy}, true, pc.right,
                                   std::nullopt, std::nullopt);
    }
  }
  // 3. clouds, blasts, sparks and smoke
  ParticlesAt(C::Q1_CLOUD, {x, y + 1.25f, position.z}, 2, {1, 1}, DIRECTION::UP, std::nullopt);
  ParticlesAt(C::Q1_CLOUD, {x, y - 1.25f, position.z}, 2, {1, 1}, DIRECTION::UP, std::nullopt);
  ParticlesAt(C::Q1_CLOUD, {x - 1.5f, y, position.z}, 4, {0.9f, 0.9f}, DIRECTION::UP, std::nullopt);
  ParticlesAt(C::Q1_CLOUD, {x + 1.5f, y, position.z}, 4, {0.9f, 0.9f}, DIRECTION::UP, std::nullopt);
  ParticlesAt(C::POW_BLASTS, position, 3, {0, 0}, DIRECTION::RIGHT, std::nullopt);
  ParticlesAt(C::SPARK_RAYS, position, 3, {0, 0}, DIRECTION::UP, "fff200");
  if (QM2::juicer) QM2::juicer->J_LingeringSmoke(position, 3, 2, 7, GL::white_color, false);
  // 4. bug bodies
  if (!generate_bug_carcasses) return;
  SoundAt("bug_death", position, 1, 0.15f, GL::M_RandomPitch(1, 0.1f));
  if (!QM2::item_gen) return;
  // Gives one to three bodies. A draw of exactly 1 would make the product 3, so std::min holds the
  // extra count to 2; the profile below is kept within -59 to -61 in the same way.
  const int count = 1 + std::min(2, static_cast<int>(Random() * 3));
  for (int i = 0; i < count; ++i) {
    const int profile = -59 - std::min(2, static_cast<int>(Random() * 3));
    const eng::Vec2 on_circle = GL::M_GetPointOnCircle(position, 1.5f, nests_rotation);
    const eng::Vec3 at = GL::M_GetLocationWithDevi({on_circle.x, on_circle.y, position.z}, {1, 1});
    const float vx = Random() * 30 - 15;
    const float vy = Random() * 10 + 10;
    QM2::item_gen->CreateCarcass(profile, at, {vx, vy}, false, false, std::nullopt, std::nullopt);
  }
}

float NestLogic::_LocalZ() const { return _transform->localEulerAngles().z; }
