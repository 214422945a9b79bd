// The pad layout editor and its touch-layout file.
#include "port/virtual_pad_setter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "core/db.h"
#include "core/menu_services.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/numtext.h"
#include "engine/formats/csv_split.h"
#include "port/aspect_adjuster.h"
#include "port/logcat_file.h"
#include "port/toast_utils.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "port/tv_hud_logic.h"

namespace {

constexpr const char* kLog = "VirtualPadSetter";

bool Approximately(float a, float b) {
  // The tolerance is relative: 0.5 and 0.5000001 match, 0.5 and 0.501 do not. The tiny floor keeps
  // two zeros equal, since the comparison is strict and a relative tolerance would be 0 there.
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8.f * 1.401298e-45f);
}
// The length is squared, so the limit is a distance of 0.00001.
bool Near(eng::Vec2 a, eng::Vec2 b) { return (a - b).SqrLength() < 1e-10f; }

std::vector<std::string> Split(const std::string& s, char sep) {
  // Empty pieces are kept: "a,b," gives "a", "b" and "", and an empty text gives one empty piece.
  // InitData therefore meets an empty last line after the final line end.
  std::vector<std::string> out;
  size_t from = 0;
  for (size_t at; (at = s.find(sep, from)) != std::string::npos; from = at + 1) out.push_back(s.substr(from, at - from));
  out.push_back(s.substr(from));
  return out;
}

std::string Line(const VirtualPadSetter::PadConfig& c) {
  std::string line;
  line.reserve(24);
  line += eng::FormatInt(c.unitId);
  // This order is the file format: id, offset, alpha, scale, offset without aspect. InitData reads
  // the fields back by position, so the two must change together.
  for (float v : {c.anchorPosOffset.x, c.anchorPosOffset.y, c.alpha, c.scale, c.anchorPosOffsetWithoutAspect.x,
                  c.anchorPosOffsetWithoutAspect.y}) {
    line += ',';
    line += eng::FormatFloat(v);
  }
  return line;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Units

void VirtualPadUnit::Init(VirtualPadSetter& root) {
  // Takes the current position as the unit's home, from which later offsets count. It must
  // therefore run before a saved offset is applied, or the shifted place would become the home.
  const eng::Vec4 L = root.limitBoundaries;
  const float w = size.x, h = size.y, px = pivot.x, py = pivot.y;
  const float sx = 1.f, sy = 1.f;  // the controller canvas's local scale
  setMgr = &root;
  isEnable = false;
  originPos = position;
  // The limits are held as max x, min x, max y, min y for the pivot, pulled in so that the whole
  // unit stays inside. For a width of 200, a pivot of 0.5 and side limits of 1800 and 120, x runs
  // from 220 to 1700; without aspect it runs from 100 to 1820.
  blankValue = {L.x - sx * (1 - px) * w, L.y + sx * px * w, L.z - sy * (1 - py) * h, L.w + sy * py * h};
  blankValueWithOutAspect = {L.x + L.y - sx * (1 - px) * w, sx * px * w, L.z - sy * (1 - py) * h, sy * py * h};
  // The finger marks the unit's middle while position is its pivot. With a left pivot and a width
  // of 200, a finger at 500 puts position.x at 400, so the middle lies under the finger.
  pointCenterFixOffset = {};
  if (px == 0.f) pointCenterFixOffset.x += -w / 2;
  if (py == 0.f)
    pointCenterFixOffset.y += -h / 2;
  else if (std::abs(py - 1.f) < 0.0001f)
    pointCenterFixOffset.y = h / 2;
}

void VirtualPadUnit::SetPos(eng::Vec2 offset) {
  // The offset is applied as given, without the limits that Place enforces. z comes from the last
  // change.
  changer = {offset.x, offset.y, changer.z};
  anchoredPositionOffset = changer;
  position = originPos + eng::Vec3{offset.x, offset.y, changer.z};
}

void VirtualPadUnit::SetAlpha(float alphaVal) {
  alphaValue = alphaVal;
  for (float& a : alphaCtrl) a = alphaVal;
}

void VirtualPadUnit::SetScale(float scaleVal) {
  scaleValue = scaleVal;
  // The stored scale is half the drawn one: 0.5 is normal size and the slider's 1 is double size.
  localScale = eng::Vec3{1, 1, 1} * (2.f * scaleVal);
}

void VirtualPadUnit::SyncTarget() {
  // The setters change only the unit; this hands the result on. One axis is enough because
  // SetScale keeps all three equal.
  if (target) target(position, localScale.x, alphaCtrl);
}

void VirtualPadUnit::OnPointerClick() {
  if (!isEnable) return;
  if (setMgr) setMgr->OnClick(this);
  // Set after OnClick, because Select clears the tag of the previously selected unit, which may be
  // this same one.
  onSelectTagShown = true;
}

void VirtualPadUnit::Place(eng::Vec2 pointer) {
  const bool aspect = setMgr && setMgr->AspectEnabled();
  const eng::Vec4 b = aspect ? blankValue : blankValueWithOutAspect;
  const eng::Vec2 p = pointer + pointCenterFixOffset;
  auto clamp = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
  // The limits are for the pivot, so the centre correction has to be added before clamping. A
  // finger beyond the edge leaves the unit resting against it.
  changer.x = clamp(p.x, b.y, b.x);
  changer.y = clamp(p.y, b.w, b.z);
  position = {changer.x, changer.y, position.z};
  anchoredPositionOffset = position - originPos;
}

void VirtualPadUnit::OnDrag(eng::Vec2 pointer) {
  if (!isEnable) return;
  onDrag = true;
  Place(pointer);
}

void VirtualPadUnit::OnPointerUp(eng::Vec2 pointer) {
  // A release without a drag changes nothing; selecting by a plain click goes through
  // OnPointerClick.
  if (!isEnable || !onDrag) return;
  onDrag = false;
  onSelectTagShown = true;
  Place(pointer);
  eng::Tweens& tweens = eng::engine().tweens();
  // A second release within the 0.1 seconds replaces the waiting call, so OnDragEnd runs once,
  // with the latest place.
  if (drop_call_) tweens.Cancel(drop_call_);
  drop_call_ = tweens.DelayedCall(
      0.1f,
      [this] {
        // The handle is spent once the call runs; zeroing it keeps a later release or the
        // destructor from cancelling a stale one.
        drop_call_ = 0;
        DelayCatch();
      },
      setMgr ? setMgr->holder : nullptr, true);
}

VirtualPadUnit::~VirtualPadUnit() {
  // The waiting call holds a bare pointer to this unit, so it must not outlive it. Once the engine
  // is gone there is nothing left to cancel.
  if (drop_call_ && eng::Engine::Exists()) eng::Engine::Get().tweens().Cancel(drop_call_);
}

void VirtualPadUnit::DelayCatch() {
  anchoredPositionOffset = position - originPos;
  if (setMgr) setMgr->OnDragEnd(this);
}

// ---------------------------------------------------------------------------------------------
// The editor

VirtualPadSetter::VirtualPadSetter() {
  setData.reserve(12);
  setOriginData.reserve(12);
}

VirtualPadSetter::~VirtualPadSetter() {
  if (!eng::Engine::Exists()) return;
  if (anim_hook_) eng::Engine::Get().RemoveHook(anim_hook_);
  if (aspect_listener_)
    if (AspectAdjuster* a = AspectAdjuster::Existing()) a->AspectChangeAction.Remove(aspect_listener_);
}

std::string VirtualPadSetter::FileName() {
  const std::string& name = LogcatFile::package_name;
  return name.empty() ? std::string(kDefaultFileName) : name + ".dat";
}

bool VirtualPadSetter::AspectEnabled() const {
  // A callback, when set, overrides the adjuster. With neither present the aspect limits are off.
  if (aspectEnabled) return aspectEnabled();
  AspectAdjuster* a = AspectAdjuster::Existing();
  return a && a->baseEnable;
}

VirtualPadSetter::PadConfig* VirtualPadSetter::Find(std::vector<PadConfig>& table, int id) {
  // The pointer leads into the table itself, so writing through it edits the entry, and a later
  // push_back may make it dangle.
  for (PadConfig& c : table)
    if (c.unitId == id) return &c;
  return nullptr;
}
const VirtualPadSetter::PadConfig* VirtualPadSetter::Find(const std::vector<PadConfig>& table, int id) const {
  for (const PadConfig& c : table)
    if (c.unitId == id) return &c;
  return nullptr;
}

int VirtualPadSetter::IndexOf(const VirtualPadUnit* item) const {
  auto at = std::find(settingBtns.begin(), settingBtns.end(), item);
  return at == settingBtns.end() ? -1 : static_cast<int>(at - settingBtns.begin());
}

void VirtualPadSetter::Start() {
  // Init has to come first: InitData applies saved offsets, and these are added to the home
  // position Init records.
  for (VirtualPadUnit* u : settingBtns) u->Init(*this);
  StateChangeTo(DropOptionsState::Lock);
  InitData();
  if (AspectAdjuster* a = AspectAdjuster::Existing()) {
    // Dropping the earlier listener first keeps a repeated Start from reacting twice to one aspect
    // change.
    if (aspect_listener_) a->AspectChangeAction.Remove(aspect_listener_);
    aspect_listener_ = a->AspectChangeAction.Add([this](bool on) { OnAspectAdjusterChange(on); });
  }
}

void VirtualPadSetter::InitData() {
  // The tables are appended to below, so a second run would meet its own entries as repeated ids.
  if (isInit) return;
  path = FileName();
  eng::Files& files = eng::engine().files();
  const std::optional<std::string> text = files.Exists(path) ? files.ReadText(path) : std::nullopt;
  auto default_of = [](const VirtualPadUnit& u) {
    PadConfig c;
    c.unitId = u.unitId;
    c.anchorPosOffsetWithoutAspect = u.GetOffsetWithoutAspect();
    c.alpha = u.alphaValue;
    c.scale = u.scaleValue;
    return c;
  };
  if (text) {
    const std::vector<std::string> lines = Split(*text, '\n');
    for (size_t n = 0; n < lines.size(); ++n) {
      const std::vector<std::string> f = Split(lines[n], ',');
      if (f.size() < 2) continue;  // the empty text after the last line end
      // A line the reader cannot take is skipped; its unit keeps its default.
      auto skip = [&](const char* why) {
        eng::Log::Warning("touch-layout file line " + std::to_string(n + 1) + " skipped (" + why + "): " + lines[n], kLog);
      };
      if (f.size() != 5 && f.size() != 7) {
        skip("needs 5 or 7 fields");
        continue;
      }
      std::vector<float> v;
      bool bad = false;
      for (size_t i = 1; i < f.size(); ++i) {
        const std::optional<float> x = eng::TryParseFloat(f[i]);
        if (!x || !std::isfinite(*x)) bad = true;
        // The 0 only fills the slot of a number that did not parse; bad then drops the whole line
        // before it is used.
        v.push_back(x.value_or(0.f));
      }
      const std::optional<double> id = eng::TryParseDouble(f[0]);
      // The id is read as a double so that a fraction such as 3.5 is refused instead of cut to 3.
      // The range test keeps the cast within int and also stops infinity; NaN fails the comparison
      // with its own floor.
      if (bad || !id || *id != std::floor(*id) || std::abs(*id) > 1e9) {
        skip("a number does not parse");
        continue;
      }
      PadConfig c;
      c.unitId = static_cast<int>(*id);
      if (Find(setData, c.unitId)) {
        skip("repeated id");
        continue;
      }
      c.anchorPosOffset = {v[0], v[1]};
      c.alpha = v[2];
      c.scale = v[3];
      // A five-field line has no second offset, so the first one serves for both.
      c.anchorPosOffsetWithoutAspect = f.size() == 7 ? eng::Vec2{v[4], v[5]} : c.anchorPosOffset;
      // A zero offset counts as not stored and is replaced by the unit's default. The unit is
      // picked by the number of entries accepted so far, not by id, so this relies on the lines
      // following the order of settingBtns.
      if (c.anchorPosOffsetWithoutAspect == eng::Vec2{} && setData.size() < settingBtns.size())
        c.anchorPosOffsetWithoutAspect = settingBtns[setData.size()]->GetOffsetWithoutAspect();
      setData.push_back(c);
      // setOriginData mirrors what is saved, while edits go to setData. CheckIsSame compares the
      // two and ReStore copies back.
      setOriginData.push_back(c);
    }
    // Units the file does not name get default entries, without which SyncSetting would throw.
    for (VirtualPadUnit* u : settingBtns) {
      if (Find(setData, u->unitId)) continue;
      setData.push_back(default_of(*u));
      setOriginData.push_back(default_of(*u));
    }
    SyncSetting();
  } else {
    std::string all;
    for (VirtualPadUnit* u : settingBtns) {
      setData.push_back(default_of(*u));
      setOriginData.push_back(default_of(*u));
      all += Line(setData.back()) + "\n";
    }
    try {
      files.AtomicReplace(path, std::vector<uint8_t>(all.begin(), all.end()));
    } catch (const std::exception& e) {
      // A failed write is only logged: the defaults are already in both tables, so the editor
      // works on without the file.
      eng::Log::Error(std::string("touch-layout file not written: ") + e.what(), kLog);
    }
  }
  isInit = true;
}

void VirtualPadSetter::SyncSetting() {
  for (VirtualPadUnit* u : settingBtns) {
    const PadConfig* c = Find(setData, u->unitId);
    if (!c) throw std::out_of_range("touch layout has no entry for unit " + std::to_string(u->unitId));
    u->SetAlpha(c->alpha);
    u->SetScale(c->scale);
    u->SetPos(c->anchorPosOffsetWithoutAspect);
    // Called last, so that the target receives alpha, scale and position together.
    u->SyncTarget();
  }
}

void VirtualPadSetter::OnAspectAdjusterChange(bool) {
  for (VirtualPadUnit* u : settingBtns)
    if (const PadConfig* c = Find(setData, u->unitId)) {
      // The same stored offset is applied whichever way the aspect switched, so the flag is not
      // needed.
      u->SetPos(c->anchorPosOffsetWithoutAspect);
      u->SyncTarget();
    }
}

void VirtualPadSetter::Select(VirtualPadUnit* item) {
  // The old tag has to go before curSetIndex changes. The range test covers -1, the value for no
  // selection.
  if (curSetIndex >= 0 && curSetIndex < static_cast<int>(settingBtns.size()))
    settingBtns[static_cast<size_t>(curSetIndex)]->onSelectTagShown = false;
  curSetIndex = IndexOf(item);
  dropTitle = "自定义按钮";
  // Only a locked panel opens by itself; one the player has closed stays closed when another unit
  // is picked.
  if (curDropOptionsState == DropOptionsState::Lock) StateChangeTo(DropOptionsState::Open);
  LoadSetting(curSetIndex);
}

void VirtualPadSetter::OnClick(VirtualPadUnit* item) {
  if (IndexOf(item) < 0) return;
  Select(item);
}

void VirtualPadSetter::OnDragEnd(VirtualPadUnit* item) {
  if (IndexOf(item) < 0) return;
  // The offset below is stored under curSetIndex, so a unit dragged without being selected has to
  // be selected first.
  if (IndexOf(item) != curSetIndex) Select(item);
  changingVec2 = {item->anchoredPositionOffset.x, item->anchoredPositionOffset.y};
  // The list position is used as the unit id here, as it is in LoadSetting and the slider changes,
  // so unit ids have to match the order of settingBtns.
  if (PadConfig* c = Find(setData, curSetIndex)) c->anchorPosOffsetWithoutAspect = changingVec2;
}

void VirtualPadSetter::LoadSetting(int unitIndex) {
  if (const PadConfig* c = Find(setData, unitIndex)) {
    // Set without notifying, so that showing a unit's values does not come back as an edit. The
    // clamp affects only what the slider shows, not the stored value.
    if (alphaSlider) alphaSlider->SetValueWithoutNotify(std::clamp(c->alpha, 0.f, 1.f));
    if (scaleSlider) scaleSlider->SetValueWithoutNotify(std::clamp(c->scale, 0.f, 1.f));
  }
}

// With no unit selected a slider change has nothing to act on: it is ignored.
void VirtualPadSetter::AlphaChange(float val) {
  PadConfig* c = Find(setData, curSetIndex);
  if (!c || curSetIndex < 0 || curSetIndex >= static_cast<int>(settingBtns.size())) return;
  val = std::clamp(val, 0.f, 1.f);
  c->alpha = val;
  settingBtns[static_cast<size_t>(curSetIndex)]->SetAlpha(val);
}

void VirtualPadSetter::ScaleChange(float val) {
  PadConfig* c = Find(setData, curSetIndex);
  if (!c || curSetIndex < 0 || curSetIndex >= static_cast<int>(settingBtns.size())) return;
  val = std::clamp(val, 0.f, 1.f);
  // A scale of 0 would shrink the unit to nothing. As SetScale doubles the value, 0.05 leaves it
  // at a tenth of normal size.
  if (val <= 0.05f) val = 0.05f;
  c->scale = val;
  settingBtns[static_cast<size_t>(curSetIndex)]->SetScale(val);
  // The slider shows the scale the unit took (a value below the smallest is raised to it).
  if (scaleSlider && scaleSlider->value() != val) scaleSlider->SetValueWithoutNotify(val);
}

void VirtualPadSetter::ResetPad() {
  if (onSaving) return;
  for (VirtualPadUnit* u : settingBtns) {
    // Only the working table is reset. The saved one is untouched, so the reset counts as an
    // unsaved edit and ReStore can still undo it.
    if (PadConfig* c = Find(setData, u->unitId)) {
      c->alpha = 1.f;
      c->scale = 0.5f;
      c->anchorPosOffset = {};
      c->anchorPosOffsetWithoutAspect = u->GetOffsetWithoutAspect();
    }
    u->SetAlpha(1.f);
    u->SetScale(0.5f);
    u->SetPos(u->GetOffsetWithoutAspect());
  }
  if (curSetIndex >= 0) LoadSetting(curSetIndex);
}

std::string VirtualPadSetter::FileText() const {
  std::string all;
  for (const PadConfig& c : setData) all += Line(c) + "\n";
  return all;
}

void VirtualPadSetter::Save() {
  if (onSaving) return;
  // While this is set, Save, ResetPad, Open and Close return without doing anything.
  onSaving = true;
  const bool interactable = sliderGroupInteractable;
  sliderGroupInteractable = false;
  const std::string all = FileText();
  // path is filled by InitData; a save before that works the name out itself.
  const std::string file = path.empty() ? FileName() : path;
  bool ok = true;
  try {
    eng::engine().files().AtomicReplace(file, std::vector<uint8_t>(all.begin(), all.end()));
  } catch (const std::exception& e) {
    ok = false;
    std::string where = file;
    try {
      where = eng::engine().files().FullPath(file);
    } catch (const std::exception&) {
      // a name the folder refuses: the log names it as it stands
    }
    eng::Log::Error("touch-layout file " + where + " not saved: " + e.what(), kLog);
  }
  onSaving = false;
  sliderGroupInteractable = interactable;
  // The edit counts as kept only once the file holds it: after a failed write the player is told,
  // in the game's language, and the next leave asks again.
  if (!ok) {
    const auto it = DB::TRANSLATE_map.find(kNotSavedKey);
    ToastUtils::showToast(it == DB::TRANSLATE_map.end() ? std::string(kNotSavedKey) : it->second);
    return;
  }
  for (PadConfig& o : setOriginData)
    if (const PadConfig* c = Find(setData, o.unitId)) o = *c;
  SyncSetting();
  ToastUtils::showToast("保存成功");
}

bool VirtualPadSetter::CheckIsSame() const {
  for (const PadConfig& c : setData) {
    const PadConfig* o = Find(setOriginData, c.unitId);
    // An entry without a saved counterpart has nothing to differ from and is passed over.
    if (!o) continue;
    if (c.unitId != o->unitId || !Near(c.anchorPosOffset, o->anchorPosOffset) ||
        !Near(c.anchorPosOffsetWithoutAspect, o->anchorPosOffsetWithoutAspect) || !Approximately(c.alpha, o->alpha) ||
        !Approximately(c.scale, o->scale))
      return false;
  }
  return true;
}

void VirtualPadSetter::ReStore() {
  for (PadConfig& c : setData)
    if (const PadConfig* o = Find(setOriginData, c.unitId)) c = *o;
  SyncSetting();
}

void VirtualPadSetter::SetActive(bool isActive) {
  // Locking on both entry and exit clears the selection, so the editor starts with no unit chosen.
  StateChangeTo(DropOptionsState::Lock);
  for (VirtualPadUnit* u : settingBtns) u->SetEnable(isActive);
  optionsShown = isActive;
}

void VirtualPadSetter::DisableSetMode() {
  IPadDirector* d = MenuServices::pad_director;
  TVHudLogic* hud = QM2::tv_hud;
  // Without unsaved edits the options texts and buttons come straight back. Otherwise the director
  // takes over through FROM_SAVESET and they stay hidden; the edits are neither written nor
  // dropped here and remain in setData.
  if (CheckIsSame()) {
    SyncSetting();
    SetActive(false);
    if (hud && hud->_pause_screen_bg) hud->_pause_screen_bg->SetEnabled(true);
    if (d) {
      d->ShowOptionTexts(true);
      d->SetForceHideBtn(false);
      d->RefreshBtnUI(false);
    }
    if (hud) hud->WhenMenuDepthChange(true);
  } else {
    if (d) d->FROM_SAVESET();
    SetActive(false);
    if (hud && hud->_pause_screen_bg) hud->_pause_screen_bg->SetEnabled(true);
    if (d) {
      d->ShowOptionTexts(false);
      d->SetForceHideBtn(true);
      d->RefreshBtnUI(false);
    }
  }
  if (d) d->TrySetTestTipVisual(true);
}

void VirtualPadSetter::Open() {
  if (!onSaving) StateChangeTo(DropOptionsState::Open);
}
void VirtualPadSetter::Close() {
  if (!onSaving) StateChangeTo(DropOptionsState::Close);
}

void VirtualPadSetter::StateChangeTo(DropOptionsState state) {
  switch (state) {
    // Open and Close only start the movement and leave the state at Opening or Closing.
    // StepAnimation sets the final state when the panel arrives, whereas Lock takes effect at
    // once.
    case DropOptionsState::Open: StateChanging(true); curDropOptionsState = DropOptionsState::Opening; break;
    case DropOptionsState::Close: StateChanging(false); curDropOptionsState = DropOptionsState::Closing; break;
    case DropOptionsState::Lock:
      curSetIndex = -1;
      dropTitle = "请选择要修改的按钮";
      sliderGroupAlpha = 0.4f;
      sliderGroupInteractable = false;
      curDropOptionsState = DropOptionsState::Lock;
      break;
    // Opening and Closing are passing states, so asking for them does nothing.
    default: break;
  }
}

void VirtualPadSetter::StateChanging(bool isOpen) {
  if (isOpen) {
    // The control just used is switched off until the panel has arrived, so it cannot be pressed
    // again on the way.
    openBtnInteractable = false;
  } else {
    sliderGroupInteractable = false;
    closeBtnInteractable = false;
  }
  anim_dir_ = isOpen ? 1 : -1;
  // The hook is added once and stays until the destructor removes it; with anim_dir_ at 0 it
  // idles. Reversing in mid-movement needs only the new direction.
  if (!anim_hook_ && eng::Engine::Exists())
    anim_hook_ = eng::Engine::Get().AddHook(eng::Phase::EndOfFrame, [this] { StepAnimation(); });
}

void VirtualPadSetter::StepAnimation() {
  if (anim_dir_ > 0) {
    // The panel moves 5 units a frame, whatever the frame's length. From 100 it stands at -160
    // after 52 frames; the 53rd takes it to -165, which passes the test below and is set back to
    // -160.
    if (dropDownPos.y >= -160.f) dropDownPos.y -= 5.f;
    if (dropDownPos.y < -160.f) {
      dropDownPos = {0, -160};
      openBtnShown = false;
      closeBtnShown = closeBtnInteractable = true;
      // The sliders become usable only here, at the end of the opening.
      sliderGroupAlpha = 1.f;
      sliderGroupInteractable = true;
      curDropOptionsState = DropOptionsState::Open;
      anim_dir_ = 0;
    }
  } else if (anim_dir_ < 0) {
    if (dropDownPos.y <= 100.f) dropDownPos.y += 5.f;
    // The mirror of opening: the step to 105 ends the movement and is set back to 100, and only
    // then does the open control replace the close control.
    if (dropDownPos.y > 100.f) {
      dropDownPos = {0, 100};
      closeBtnShown = false;
      openBtnShown = openBtnInteractable = true;
      curDropOptionsState = DropOptionsState::Close;
      anim_dir_ = 0;
    }
  }
}
