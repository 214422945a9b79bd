/*
 * Loads the main scene by way of a short-lived helper object, which lets the loading scene have
 * its frame, asks for the main scene and removes itself. The other components act once on what
 * they find: the picture is fitted at start, and a tap is looked up among the text's links.
 */
#include "port/game_boot_up_logic.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/usage_statistics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "port/manager/mgr7151.h"

namespace {

// Switches to the main scene once the loading scene has started and been shown a frame (its
// picture is fitted when it starts), then goes.
class MainSceneSwitch : public eng::Component {
 public:
  void Update() override {
    if (++frames_ < 2) return;
    eng::Object* self = object();
    eng::engine().LoadScene(GameBootUpLogic::kMainScene);
    eng::engine().Destroy(self);
  }

 private:
  int frames_ = 0;
};

}  // namespace

void GameBootUpLogic::DisableAnalysis() {
  using U = eng::UsageStatistics;
  for (bool* flag : {&U::enabled, &U::deviceStatsEnabled, &U::initializeOnStartup, &U::limitUserTracking,
                     &U::performanceReporting}) {
    // Logged before the write below, so the log shows the value the platform started with.
    eng::Log::Info(std::string("Analysis:") + (*flag ? "True" : "False"), "GameBootUpLogic");
    *flag = false;
  }
}

void GameBootUpLogic::LoadMainGame() {
  eng::Engine& e = eng::engine();
  if (!e.HasScene(kLoadingScene)) {
    e.LoadScene(kMainScene);
    return;
  }
  e.LoadScene(kLoadingScene);
  eng::Object* o = e.CreateObject("MainSceneSwitch");
  // The helper has to outlive the loading scene it was made in, which is why its Update destroys
  // it explicitly.
  o->SetPersistent(true);
  o->AddComponent<MainSceneSwitch>();
}

void LoadScreen::Start() {
  if (!image) return;
  const eng::Rect own = eng::RectTransformOf(object()).rect(), pic = image->rect();
  if (pic.w <= 0 || pic.h <= 0) return;
  // A 1000 x 500 picture in a 1920 x 1080 area gives max(2.16, 1.92) = 2.16, so it becomes 2160 x
  // 1080: full height, 240 too wide, no bare edge.
  const float s = std::max(own.h / pic.h, own.w / pic.w);
  image->transform().SetLocalScale({s, s, 0});
}

void RichTextClickURL::Awake() {
  if (!text) text = object()->GetComponent<eng::RichText>();
}

void RichTextClickURL::OnPointerClick(eng::PointerEventData& e) {
  if (!text) return;
  const int index = text->FindIntersectingLink(e.position);
  // A negative index means that the tap hit no link.
  if (index < 0) return;
  Mgr7151::OpenUrl(text->textInfo().linkInfo.at(static_cast<size_t>(index)).GetLinkID());
}
