#pragma once
// Shared set-up of the UI toolkit tests: a fresh engine with an overlay canvas over a 1920 x 1080
// screen (scale 1), and helpers to make elements on it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "tests/support/engine_fixture.h"

namespace uitest {

class UiTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    qmtest::EngineTest::SetUp();
    E().screen().SetSize(1920, 1080);
    canvas_obj_ = E().CreateObject("Canvas");
    canvas_ = canvas_obj_->AddComponent<eng::Canvas>();
  }

  eng::UISystem& Ui() { return E().Service<eng::UISystem>(); }
  eng::Object* Root() { return canvas_obj_; }

  // A UI object under `parent` with the given anchored position and size (anchors and pivot at
  // the centre).
  eng::Object* Element(const std::string& name, eng::Object* parent, eng::Vec2 pos, eng::Vec2 size) {
    eng::Object* o = E().CreateObject(name, &parent->transform());
    eng::RectTransform& rt = eng::RectTransformOf(o);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return o;
  }
  template <class T>
  T* Add(const std::string& name, eng::Object* parent, eng::Vec2 pos, eng::Vec2 size) {
    return Element(name, parent, pos, size)->AddComponent<T>();
  }

  eng::Object* canvas_obj_ = nullptr;
  eng::Canvas* canvas_ = nullptr;
};

}  // namespace uitest
