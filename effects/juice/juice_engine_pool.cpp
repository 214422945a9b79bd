// The juice engine's pool of slaves: creation, the search that hands a free slave out (growing the
// pool when a full pass finds none) and the reclaim of every slave at a room load.
#include "core/qm2.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"

void JuiceEngine::Awake() {
  QM2::juicer = this;
  _transform = &transform();
  _MAX_NUM_JSLs = INITIAL_NUM_JSLs;
  _JSL_array.clear();
  _JSL_array.reserve(static_cast<size_t>(_MAX_NUM_JSLs));
  for (int i = 0; i < _MAX_NUM_JSLs; ++i) _JSL_array.push_back(_MakeSlave(i));
  _curr_jsl_index = 0;
  SetEnabled(false);
}

JuiceSlaveLogic* JuiceEngine::_MakeSlave(int slot) {
  eng::Object* o = eng::engine().CreateObject("JuiceSlave", _transform);
  auto* slave = o->AddComponent<JuiceSlaveLogic>();
  slave->DEBUG_index_number = slot;
  return slave;
}

JuiceSlaveLogic* JuiceEngine::GetNewJSL() {
  const int n = _MAX_NUM_JSLs;
  const int c = _curr_jsl_index;
  for (int i = 0; i < n; ++i) {
    JuiceSlaveLogic* slave = _JSL_array[static_cast<size_t>((i + c) % n)];
    if (slave->ready_to_serve) {
      _curr_jsl_index = (c + 1) % n;
      return slave;
    }
    slave->AttemptReclamation();
  }
  _JSL_array.reserve(static_cast<size_t>(n + JSL_GROWTH));
  for (int i = n; i < n + JSL_GROWTH; ++i) _JSL_array.push_back(_MakeSlave(i));
  _curr_jsl_index = n + 1;
  _MAX_NUM_JSLs = n + JSL_GROWTH;
  return _JSL_array[static_cast<size_t>(n)];
}

void JuiceEngine::ReclaimAll_JSLs() {
  for (int i = 0; i < _MAX_NUM_JSLs; ++i) _JSL_array[static_cast<size_t>(i)]->ForceQuit();
}

void JuiceEngine::StopTransformEffectsOn(const eng::Transform* target) {
  if (!target) return;
  for (JuiceSlaveLogic* s : _JSL_array)
    if (!s->ready_to_serve && s->_target_transform == target) s->ForceQuit();
}

int JuiceEngine::ActiveSlaves() const {
  int busy = 0;
  for (const JuiceSlaveLogic* s : _JSL_array) busy += s->ready_to_serve ? 0 : 1;
  return busy;
}
