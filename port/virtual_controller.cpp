#include "port/virtual_controller.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"

VirtualController::VirtualController() {
  buttonList.resize(kRoles);
  for (int r = 0; r < kRoles; ++r) {
    if (r == static_cast<int>(KeyRole::NONE)) continue;
    owned_buttons_.push_back(std::make_unique<VirtualButton>());
    buttonList[static_cast<size_t>(r)].buttons.push_back(owned_buttons_.back().get());
  }
  // The tool button sits bottom right on the default pad layout (a 1920 x 1080 canvas).
  ButtonList(KeyRole::TOOL).buttons.front()->UnitPosition = {1600, 260, 0};
  for (auto& s : sticks) s = std::make_unique<VirtualStick>();
}

VirtualController::~VirtualController() = default;

void VirtualController::Awake() {
  hook_ = eng::Engine::Get().AddHook(eng::Phase::FrameStart, [this] {
    for (auto& b : owned_buttons_) b->Advance();
  });
}

void VirtualController::OnDestroy() {
  if (hook_ && eng::Engine::Exists()) eng::Engine::Get().RemoveHook(hook_);
  hook_ = 0;
}

bool VirtualController::GetButtonState(KeyRole keyRole, ButtonState state) const {
  if (SilenceVirtualButtons) return false;
  if (SilenceDirectionInput && keyRole >= KeyRole::DPAD_U && keyRole <= KeyRole::DPAD_R) return false;
  return GetButtonValue(keyRole, state);
}

bool VirtualController::GetButtonValue(KeyRole keyRole, ButtonState state) const {
  for (const VirtualButton* b : buttonList.at(static_cast<size_t>(keyRole)).buttons)
    if (b->State() == state) return true;
  return false;
}

VirtualButton* VirtualController::GetVirtualButton(KeyRole keyRole) const {
  const auto& list = buttonList.at(static_cast<size_t>(keyRole)).buttons;
  return list.size() == 1 ? list.front() : nullptr;
}

eng::Vec2 VirtualController::GetStickValue(Stick index) const {
  if (SilenceDirectionInput) return {};
  return GetStick(index)->GetNormalizedStickInput();
}

eng::Vec2 VirtualController::GetLastStickValue(Stick index) const {
  if (SilenceDirectionInput) return {};
  return GetStick(index)->GetLastNormalizedInput();
}

void VirtualController::SetOnVirtualStickPointerDownCallback(Stick index, std::function<void()> callback) {
  GetStick(index)->onPointerDown = std::move(callback);
}
void VirtualController::SetOnVirtualStickPointerUpCallback(Stick index, std::function<void()> callback) {
  GetStick(index)->onPointerUp = std::move(callback);
}
void VirtualController::SetOnVirtualStickDragBeginCallback(Stick index, std::function<void()> callback) {
  GetStick(index)->onBeginDrag = std::move(callback);
}
void VirtualController::SetOnVirtualStickDragEndCallback(Stick index, std::function<void()> callback) {
  GetStick(index)->onEndDrag = std::move(callback);
}

void VirtualController::RelocateStickInitialPosition(Stick index) {
  VirtualStick* s = GetStick(index);
  if (s->dragging) s->initPosition += s->lastInput;
}

bool VirtualController::CheckHasHandleConnected() {
  for (const eng::Controller* pad : eng::engine().Service<eng::Input>().joysticks())
    if (pad->enabled() && pad->isConnected()) return true;
  eng::Log::Info("未检测到手柄设备连接", "VirtualController");
  return false;
}
