// An engine with the game's authored view layout loaded, for the views' tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "support/PointerEvent.h"
#include "support/RecordingPlatform.h"
#include "ui/UiLayout.h"

namespace quenby::testing {

struct ViewFixture : ::testing::Test {
  RecordingUrls urls;
  engine::Engine engine{MakePlatform()};
  UiLayout layout;

  engine::Platform MakePlatform() {
    engine::Platform p;
    p.urls = &urls;
    return p;
  }
  void SetUp() override {
    engine.log.SetCapture(true);
    engine.log.OpenFile("/dev/null");  // keeps the test output readable
    engine::DataProblems problems;
    ASSERT_TRUE(LoadUiLayout(QUENBY_SOURCE_DIR "/data", layout, problems)) << problems.ToString();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame({});
  }
  // A press and release at a canvas point (px, y down), one frame each.
  void Tap(engine::Vec2 at) {
    engine.RunFrame({Pointer(engine::InputEventKind::PointerDown, at)});
    engine.RunFrame({Pointer(engine::InputEventKind::PointerUp, at)});
  }
  std::string Log() const {
    std::string all;
    for (const auto& line : engine.log.Captured()) all += line + "\n";
    return all;
  }
};

}  // namespace quenby::testing
