// Lines of the director's language ("code||||text", one a line of the input) run as a conversation:
// each line's code and text handed to the director (inline colour and flow tags in the text, the
// line commands in the code), then confirmed to the end or for a bounded number of steps.
#include <string>
#include <string_view>

#include "core/db.h"
#include "fuzz/support/scene_stage.h"
#include "player/control_adapter.h"

namespace {

// Each line once it is finished is confirmed, until control comes back or the steps run out.
void ConfirmToTheEnd(DirectorLogic& d, int max_steps) {
  for (int i = 0; i < max_steps && d.is_directing; ++i) {
    qmfuzz::SceneStage::Steps(1);
    if (!d._suspend_logic_for_FX && d._CurrDialoguerIsFinished() && d.control) {
      d.control->CONFIRM_PRESSED = true;
      qmfuzz::Guarded([&] { d.PerFrameStep(); });
      d.control->CONFIRM_PRESSED = false;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qmfuzz::SceneStage& stage = qmfuzz::SceneStage::Get();
  stage.Reset();
  DirectorLogic* d = QM2::director;
  if (!d) return 0;
  // The input's lines join the line table for this input (a GO or CHOICE may reach them by number).
  static const size_t table_size = DB::lines.size();
  DB::lines.resize(table_size);
  std::string_view rest = qmfuzz::Text(data, size);
  int lines = 0;
  while (!rest.empty() && lines < 8) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    DB::lines.emplace_back(line);
    const size_t bar = line.find("||||");
    const std::string code(line.substr(0, bar));
    const std::string text(bar == std::string_view::npos ? std::string_view() : line.substr(bar + 4));
    qmfuzz::Guarded([&] { d->ProcessTextAndCodes(text, code, nullptr, false, false, false); });
    ConfirmToTheEnd(*d, 40);
    ++lines;
  }
  DB::lines.resize(table_size);
  return 0;
}
