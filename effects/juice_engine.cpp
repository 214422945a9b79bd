// The juice service: delayed script tails, burst lights and wobbles, each a slave that the room
// load can force-quit.
#include "effects/juice_engine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/direction.h"
#include "core/qm2.h"
#include "core/senses_services.h"
#include "effects/light_engine.h"
#include "engine/core/engine.h"
#include "engine/render/light.h"

// Registers itself as QM2::juicer and turns each J_ call into a tween or a set of delayed calls
// held by this component's object(). Tweened effects and script tails pass through _Run, which
// notes the tween id, and the borrowed light if there is one, in _slaves. When such a tween
// completes, its callback calls _Release with that id and only then runs the caller's callback.
// ReclaimAll_JSLs is the other way out: it cancels whatever is still listed and returns the
// lights.
void JuiceEngine::Awake() { QM2::juicer = this; }

// The light is the pooled object the effect borrowed, or null when it borrowed none. Callers store
// the returned id, since _Release finds the entry by it.
eng::TweenId JuiceEngine::_Run(eng::TweenRef t, eng::Object* light) {
  _slaves.push_back({t.id(), light});
  return t.id();
}

// Takes a handle because the light may have been destroyed meanwhile, in which case get() gives
// null and nothing happens. The IsRecycled test keeps an object that already went back from
// entering the pool twice.
void JuiceEngine::_HandBack(eng::Handle light) {
  eng::Object* o = light.get();
  eng::Pools& pools = eng::engine().pools();
  if (o && pools.IsPooled(o) && !pools.IsRecycled(o)) pools.Recycle(o);
}

// An id that is no longer listed is ignored, so a completion arriving after ReclaimAll_JSLs took
// the list does nothing here.
void JuiceEngine::_Release(eng::TweenId id) {
  auto it = std::find_if(_slaves.begin(), _slaves.end(), [id](const Slave& s) { return s.tween == id; });
  if (it == _slaves.end()) return;
  // Copied out first because the erase invalidates the iterator.
  eng::Handle light = it->light;
  _slaves.erase(it);
  _HandBack(light);
}

void JuiceEngine::J_QueueUp_GIS_Commands(float seconds, const std::string& tail) {
  // The callback needs the id of the tween it belongs to, which exists only after the tween is
  // made. Both share this cell: it is filled from _Run's result, and the callback reads it when it
  // fires. The other effects use the same pattern.
  auto id = std::make_shared<eng::TweenId>(0);
  *id = _Run(eng::engine().tweens().DelayedCall(
      seconds,
      [this, id, tail] {
        // Released before the script runs, so the entry is gone even if the tail is empty, the
        // script throws, or the script itself leads to ReclaimAll_JSLs.
        _Release(*id);
        if (tail.empty()) return;
        if (!QM2::services.gis_process_instructions)
          throw std::runtime_error("A delayed script tail found no script run: " + tail);
        QM2::services.gis_process_instructions(tail, eng::Vec3{0, 0, 0});
      },
      object()));
}

void JuiceEngine::ReclaimAll_JSLs() {
  // Swapping leaves _slaves empty during the walk, so a _Release or a new _Run triggered by a
  // cancel or a recycle cannot disturb the iteration.
  std::vector<Slave> slaves;
  slaves.swap(_slaves);
  for (const Slave& s : slaves) {
    eng::engine().tweens().Cancel(s.tween);
    _HandBack(s.light);
  }
}

void JuiceEngine::J_BurstLight2(eng::Color light_color, eng::Vec3 light_position, float duration,
                                float low_intensity, float high_intensity, float z_val, float light_range,
                                eng::Ease tween_type, std::function<void()> complete_callback,
                                bool obey_no_add_lights) {
  // Leaving here or on the next line also skips complete_callback, so a caller must not depend on
  // it to continue. An unset flag counts as lights being allowed.
  if (obey_no_add_lights && QM2::services.no_additional_lights && *QM2::services.no_additional_lights) return;
  if (!QM2::light_eng) return;
  eng::Light2D* light = QM2::light_eng->RequestBulbLight(light_color, light_range, low_intensity);
  eng::Object* o = light->object();
  // Only x and y come from light_position; its z is replaced by z_val.
  o->transform().SetPosition({light_position.x, light_position.y, z_val});
  auto id = std::make_shared<eng::TweenId>(0);
  eng::Handle h = o->handle();
  *id = _Run(eng::engine()
                 .tweens()
                 .Value(0.f, 1.f, duration,
                        [h, light, low_intensity, high_intensity](float t) {
                          // The raw light pointer is usable only while its object lives, so the
                          // handle is checked before each use.
                          if (!h.get()) return;
                          // up to the high intensity at half time, back down at the end
                          float k = t < 0.5f ? t * 2.f : (1.f - t) * 2.f;
                          // With low 1 and high 5, t = 0.25 gives k = 0.5 and intensity 3, t = 0.5
                          // gives 5, and t = 0.75 gives 3 again. t is the eased value, so a
                          // non-linear ease shifts these moments in time.
                          light->SetIntensity(low_intensity + (high_intensity - low_intensity) * k);
                        })
                 .SetEase(tween_type)
                 .SetHolder(object())
                 .OnComplete([this, id, complete_callback] {
                   // The light is back in the pool before the callback runs, so an effect started
                   // from the callback can already reuse it.
                   _Release(*id);
                   if (complete_callback) complete_callback();
                 }),
             o);
}

void JuiceEngine::J_SparkLight(eng::Color light_color, eng::Vec3 light_position, float duration,
                               int num_iterations, float light_range, float light_intensity, float z_val,
                               eng::Ease tween_type, std::function<void()> complete_callback,
                               bool obey_no_add_lights) {
  if (obey_no_add_lights && QM2::services.no_additional_lights && *QM2::services.no_additional_lights) return;
  if (!QM2::light_eng) return;
  eng::Light2D* light = QM2::light_eng->RequestBulbLight(light_color, light_range, light_intensity);
  eng::Object* o = light->object();
  o->transform().SetPosition({light_position.x, light_position.y, z_val});
  auto id = std::make_shared<eng::TweenId>(0);
  eng::Handle h = o->handle();
  // At least one flicker, so a count of zero or less still lights up once.
  const float flickers = static_cast<float>(std::max(1, num_iterations));
  *id = _Run(eng::engine()
                 .tweens()
                 .Value(0.f, 1.f, duration,
                        [h, light, light_intensity, flickers](float t) {
                          if (!h.get()) return;
                          // The absolute sine gives one hump per flicker. With 3 flickers and
                          // intensity 2 the light is dark at t = 0, 1/3, 2/3 and 1, and reaches 2
                          // at t = 1/6, 1/2 and 5/6.
                          light->SetIntensity(light_intensity *
                                              std::fabs(std::sin(t * flickers * std::numbers::pi_v<float>)));
                        })
                 .SetEase(tween_type)
                 .SetHolder(object())
                 .OnComplete([this, id, complete_callback] {
                   _Release(*id);
                   if (complete_callback) complete_callback();
                 }),
             o);
}

void JuiceEngine::J_LingeringParticles(eng::Vec3 position, float duration, float emission_diameter,
                                       float particles_per_second, const std::string& color) {
  // 2 seconds at 2.5 per second give 5 particles, at 0, 0.4, 0.8, 1.2 and 1.6 seconds. A rate of
  // zero gives a count of 0, so the division in the loop is never reached.
  const int count = static_cast<int>(std::lround(duration * particles_per_second));
  for (int i = 0; i < count; ++i) {
    // These calls are bound to object() but not entered in _slaves; there is no light to return
    // and no completion to report.
    eng::engine().tweens().DelayedCall(
        static_cast<float>(i) / particles_per_second,
        [position, emission_diameter, color] {
          // Checked when the particle is due rather than when it is scheduled, as the service may
          // change in between.
          if (!QM2::services.particles) return;
          eng::Random& r = eng::engine().random();
          const float radius = emission_diameter / 2.f;
          // x and y are drawn independently, so the particles fill a square with emission_diameter
          // as its side, not a circle.
          eng::Vec3 at = position + eng::Vec3{r.Range(-radius, radius), r.Range(-radius, radius), 0};
          QM2::services.particles->GenerateCustomParticles(ParticleGenerator_C_PART::LINGERING_PARTICLE, at,
                                                           0, {0, 0}, DIRECTION::UP, color, false);
        },
        object());
  }
}

void JuiceEngine::J_ScaleSineWobble(eng::Transform* graphic_transform, float duration, float stretch_add,
                                    int num_iterations, eng::Ease tween_type,
                                    std::function<void()> complete_callback, float add_initial_delay) {
  if (!graphic_transform) return;
  eng::Handle h = graphic_transform->object()->handle();
  const float cycles = static_cast<float>(std::max(1, num_iterations));
  auto id = std::make_shared<eng::TweenId>(0);
  *id = _Run(eng::engine()
                 .tweens()
                 .Value(0.f, 1.f, duration,
                        [h, stretch_add, cycles](float t) {
                          eng::Object* o = h.get();
                          if (!o) return;
                          // With stretch_add 0.2 and one cycle, t = 0.25 gives s = 0.2 x 0.75 x 1
                          // = 0.15, hence a scale of 1.15 by 0.85. The (1 - t) factor fades the
                          // swing out.
                          float s = stretch_add * (1.f - t) *
                                    std::sin(t * cycles * 2.f * std::numbers::pi_v<float>);
                          eng::Vec3 cur = o->transform().localScale();
                          // The sign of x is read anew at each step, so a graphic mirrored by
                          // negative x stays mirrored, even if it flips during the wobble.
                          float sx = cur.x < 0 ? -1.f : 1.f;
                          o->transform().SetLocalScale({sx * (1.f + s), 1.f - s, cur.z});
                        })
                 .SetEase(tween_type)
                 .SetHolder(object())
                 .SetDelay(add_initial_delay)
                 .OnComplete([this, id, h, complete_callback] {
                   // Sets the exact rest scale, keeping the mirroring and z, before the caller's
                   // callback can build on it.
                   if (eng::Object* o = h.get()) {
                     eng::Vec3 cur = o->transform().localScale();
                     o->transform().SetLocalScale({cur.x < 0 ? -1.f : 1.f, 1.f, cur.z});
                   }
                   _Release(*id);
                   if (complete_callback) complete_callback();
                 }));
}

void JuiceEngine::J_RotateSineWobble(eng::Transform* target_transform, float duration, float rotate_amt,
                                     int num_iterations, bool rotate_clockwise, eng::Ease tween_type,
                                     std::function<void()> complete_callback, float initial_delay) {
  if (!target_transform) return;
  eng::Handle h = target_transform->object()->handle();
  // Taken at the call, before any initial delay. A rotation applied to the target later is
  // overwritten by the steps and by the final reset.
  const eng::Vec3 base = target_transform->localEulerAngles();
  const float cycles = static_cast<float>(std::max(1, num_iterations));
  const float sign = rotate_clockwise ? -1.f : 1.f;
  auto id = std::make_shared<eng::TweenId>(0);
  *id = _Run(eng::engine()
                 .tweens()
                 .Value(0.f, 1.f, duration,
                        [h, base, rotate_amt, cycles, sign](float t) {
                          eng::Object* o = h.get();
                          if (!o) return;
                          // With 10 degrees, 2 cycles and the counter-clockwise sign, t = 1/8
                          // gives +10 and t = 3/8 gives -10. The cycle count is whole, so the sine
                          // is back at zero at t = 1 and the final reset causes no visible jump.
                          float a =
                              sign * rotate_amt * std::sin(t * cycles * 2.f * std::numbers::pi_v<float>);
                          o->transform().SetLocalEulerAngles({base.x, base.y, base.z + a});
                        })
                 .SetEase(tween_type)
                 .SetHolder(object())
                 .SetDelay(initial_delay)
                 .OnComplete([this, id, h, base, complete_callback] {
                   if (eng::Object* o = h.get()) o->transform().SetLocalEulerAngles(base);
                   _Release(*id);
                   if (complete_callback) complete_callback();
                 }));
}
