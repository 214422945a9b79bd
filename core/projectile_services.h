#pragma once
// What the projectiles and the level builder call on the foes, bosses and world objects above them.
// physics_combat/ and level/ link neither foes/, bosses/ nor world/: the objects they spawn or are
// handed carry components that implement these interfaces (found with GetComponent), and the few
// operations that need no object of theirs are registered here by their owners.
#include <string>

#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

namespace eng {
class Transform;
}

// The ground hazards a creep object becomes (CreepLogic::CREEP_TYPE, foes/creatures/creep_logic.h).
enum class CreepLogic_CREEP_TYPE : int {
  Q1_POISON_OOZE = 0,
  Q1_LAVA_PUDDLE = 1,
  Q1_QUEEN_WEB = 2,
  Q1_QUEEN_WEB_2 = 3
};

// A creep object (CreepLogic): starts a ground hazard of the type with the velocity it arrived with.
class ICreepHazard {
 public:
  virtual ~ICreepHazard() = default;
  virtual void SetCreep(CreepLogic_CREEP_TYPE creep_type, eng::Vec2 velocity) = 0;
};

// A first-generation slime (SlimeLogic); variant 1 is the poison slime, 0 the plain one.
class IQ1SlimeSetUp {
 public:
  virtual ~IQ1SlimeSetUp() = default;
  virtual void InitializeQ1Slime(const std::string& object_code, const std::string& defeat_GIS,
                                 const std::string& instruction, int variant) = 0;
};

// A flying aviad (VarmintLogic).
class IAviadSetUp {
 public:
  virtual ~IAviadSetUp() = default;
  virtual void InitializeAviad(const std::string& object_code, bool face_right, const std::string& defeat_GIS,
                               bool start_aggroed, float spawn_velocity_angle) = 0;
};

// A makeshift one-way platform (MakeShiftOWPLogic, world/makeshift_owp_logic.h): the player's javelin
// platforms and the dug rocks.
class IMakeShiftOWP {
 public:
  virtual ~IMakeShiftOWP() = default;
  // The player's reusable javelin platform: type javelin, 2-unit edge, sprite; hidden.
  virtual void InitializeJavelinOWP() = 0;
  // Stands the platform where the javelin struck (the ray hit that found the ground).
  virtual void SetJavelinOWP(eng::Vec3 velocity, const eng::RaycastHit2D& ray_hit, bool super_charged) = 0;
  // Nothing unless shown; a charged platform explodes, a plain one puffs away.
  virtual void DetonateJavelinOwp() = 0;
  // Hides the platform and switches its edge off (with cloud puffs along it when asked).
  virtual void DisableJavelinOWP(bool disappear_with_effects) = 0;
  // A dug rock settles on ground within 2 units below with the rock sprite at that rotation.
  virtual void SetDugRock(float rotate_value) = 0;
  // The platform's standable edge (the level builder lists it among the one-way colliders).
  virtual eng::Collider2D* EdgeCollider() = 0;
};

// The second-generation bird-machine boss (PhalanxLogic), as its projectiles read it.
class IPhalanxBoss {
 public:
  virtual ~IPhalanxBoss() = default;
  // Pooled small foes that are out: shield drones, or all the others.
  virtual int NumVarmints(bool for_shield_drones) = 0;
  // The boss's mouth barrel.
  virtual eng::Transform* MouthBarrelTransform() = 0;
};

struct ProjectileServices {
  // The phalanx while it is in the scene (it registers itself on creation).
  static inline IPhalanxBoss* phalanx = nullptr;
  // BoarLogic::FireSporeSplinter (origin, going right); set by the boars, which fire the spores.
  static inline void (*fire_spore_splinter)(eng::Vec3 origin, bool going_right) = nullptr;
  // NestLogic::ExplodeNestParticles (position, with insect carcasses, nest rotation); set by the nests
  // and by the phalanx, whose nests burst.
  static inline void (*explode_nest_particles)(eng::Vec3 position, bool with_carcasses,
                                               float rotation) = nullptr;
};

// A ground piece (TerrainLogic, level/terrain_logic.h) as a thrown javelin reads it.
class IJavelinTerrain {
 public:
  virtual ~IJavelinTerrain() = default;
  // A javelin may stick into it as a platform.
  virtual bool JavelinStickable() const = 0;
  // Weak rock, which a charged javelin blasts.
  virtual bool IsWeakRock() const = 0;
};
