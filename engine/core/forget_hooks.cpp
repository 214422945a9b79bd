#include "engine/core/forget_hooks.h"

#include <algorithm>
#include <vector>

namespace eng {

namespace {
std::vector<void (*)()>& Hooks() {
  static std::vector<void (*)()> hooks;
  return hooks;
}
}  // namespace

bool AddForgetHook(void (*forget)()) {
  std::vector<void (*)()>& hooks = Hooks();
  if (forget && std::find(hooks.begin(), hooks.end(), forget) == hooks.end()) hooks.push_back(forget);
  return true;
}

void ForgetProcessState() {
  // A step may not add another while they run; copy so that one that does is harmless.
  const std::vector<void (*)()> hooks = Hooks();
  for (void (*forget)() : hooks) forget();
}

}  // namespace eng
