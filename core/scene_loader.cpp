/*
 * One elapsed-time counter drives both the label's fade and the timed switch to the main scene.
 */
#include "core/scene_loader.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/rich_text.h"

void SceneLoader::Update() {
  eng::Engine& e = eng::engine();
  // Opaque white to clear and back, one cycle every 2 s.
  if (text_field)
    text_field->SetColor(
        eng::Color::Lerp(eng::Color::White(), eng::Color::Clear(), eng::mathf::PingPong(_wait_time, 1.f)));
  // Advanced after the colour is set, so the first update uses time 0 and shows the label fully
  // white.
  _wait_time += e.time().deltaTime;
  if (_wait_time > 3.f || e.Service<eng::Input>().devices().GetKeyUp(eng::Key::Space)) LoadNewScene();
}

void SceneLoader::LoadNewScene() {
  // The label is optional: when null, only the text change is skipped and the load still runs.
  if (text_field) text_field->SetText("Loading...");
  eng::engine().LoadScene(kMainScene);
}
