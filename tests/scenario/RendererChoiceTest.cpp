// Which renderer a window under X draws with. Left to choose on a machine without a GPU
// (a virtual X screen never lends one), the game takes SDL's software renderer without
// starting OpenGL, and it draws exactly what a headless run draws; SDL_RENDER_DRIVER in
// the environment still has the last word.
#include <gtest/gtest.h>

#include <string>

#include "ScenarioHarness.h"

namespace quenby::testing {
namespace {

const char* kScript = "600 screenshot title.png\n700 quit\n";

struct Case {
  const char* driver;    // SDL_RENDER_DRIVER ("" for none)
  const char* renderer;  // the renderer the log names
  const char* because;   // what its reason line says
};

TEST(RendererChoice, AWindowUnderXDrawsInSoftwareUnlessTheEnvironmentNamesARenderer) {
  const Case cases[] = {
      {"", "software", "so OpenGL could only draw on the CPU"},
      {"software", "software", "because SDL_RENDER_DRIVER is software"},
      {"opengl", "opengl", "because SDL_RENDER_DRIVER is opengl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("SDL_RENDER_DRIVER=") + c.driver);
    Scenario scenario;
    const ScenarioRun run =
        scenario.Run(kScript, ScenarioOptions().OnXServer().Env("SDL_RENDER_DRIVER", c.driver));
    ASSERT_EQ(run.exitCode, 0) << run.err << run.LogText();
    const std::string renderer = std::string("Renderer ") + c.renderer;
    EXPECT_TRUE(run.HasLine(renderer + ", window 720x1280, canvas 720x1280")) << run.LogText();
    const auto reason = run.FindLine(renderer + " because ");
    ASSERT_TRUE(reason.has_value()) << run.LogText();
    EXPECT_NE(run.log[*reason].find(c.because), std::string::npos) << run.log[*reason];
    EXPECT_TRUE(run.HasLine("First frame shown")) << run.LogText();
    EXPECT_EQ(run.screenshots.size(), 1u) << run.LogText();
  }
}

TEST(RendererChoice, TheChosenSoftwareRendererDrawsWhatAHeadlessRunDraws) {
  Scenario headless, window;
  const ScenarioRun a = headless.Run(kScript);
  const ScenarioRun b =
      window.Run(kScript, ScenarioOptions().OnXServer().Env("SDL_RENDER_DRIVER", ""));
  ASSERT_EQ(a.exitCode, 0) << a.err << a.LogText();
  ASSERT_EQ(b.exitCode, 0) << b.err << b.LogText();
  ASSERT_EQ(a.screenshots.size(), 1u);
  ASSERT_EQ(b.screenshots.size(), 1u);
  const std::string drawn = ReadFileText(a.screenshots[0]);
  EXPECT_FALSE(drawn.empty());
  EXPECT_TRUE(drawn == ReadFileText(b.screenshots[0]))
      << "the window's title frame differs from the headless one";
}

}  // namespace
}  // namespace quenby::testing
