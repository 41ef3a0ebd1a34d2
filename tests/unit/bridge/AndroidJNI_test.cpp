// The host's native methods as the host calls them, through the harness.
#include "bridge/AndroidJNI.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/file_system.h"
#include "globals/globals.h"
#include "tests/unit/bridge/bridge_fixture.h"

namespace {

class NativesTest : public BridgeTest {
 protected:
  void SetUp() override {
    // Nothing here may reach the network; the menu is not opened.
    setenv("ORVANE_ANALYTICS_HOST", "127.0.0.1:9", 1);
    start();
  }
};

// The text is read like the C library's decimal conversion; the scene keeps the whole
// percentage made non-negative.
TEST_F(NativesTest, AViewScaleRequestShrinksTheRunningSceneAboutItsTopEdge) {
  struct Case {
    const char* text;
    int logged;
    float stored;
    float scale_y;
  };
  const Case cases[] = {
      {"90", 90, 91, 0.91f},    {"-50", -50, -49, 0.49f},  {"no digits", 0, 1, 0.01f},
      {"100", 100, 101, 1.01f}, {"  42px", 42, 43, 0.43f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::Node* splash = layer();
    ASSERT_NE(splash, nullptr);
    splash->setScaleY(1);
    ASSERT_TRUE(h.native("ScaleMyView", c.text));
    EXPECT_TRUE(h.has("log: " + std::to_string(c.logged) + " View Scale"));
    EXPECT_FLOAT_EQ(ScalePixels, c.stored);
    EXPECT_TRUE(IsScaleWithAnimation);
    h.frames(1);  // applied on the next frame
    EXPECT_FALSE(IsScaleWithAnimation);
    EXPECT_EQ(splash->getAnchorPoint().x, 0.5f);
    EXPECT_EQ(splash->getAnchorPoint().y, 1.0f);
    h.frames(14);  // half-way through 0.5 s
    EXPECT_NEAR(splash->getScaleY(), (1 + c.scale_y) / 2, 0.04f);
    h.frames(16);
    EXPECT_NEAR(splash->getScaleY(), c.scale_y, 1e-4f);
    EXPECT_FLOAT_EQ(splash->getScaleX(), 1.0f);
    EXPECT_EQ(splash->getNumberOfRunningActions(), 0);
  }
}

// A number beyond an int is held at the limit instead of overflowing the conversion.
TEST_F(NativesTest, AHugeViewScaleTextIsHeldAtTheLimitOfAnInt) {
  struct Case {
    const char* text;
    const char* logged;
    float stored;
  };
  for (const Case& c : {Case{"99999999999", "log: 2147483647 View Scale", 2147483648.0f},
                        Case{"-99999999999", "log: -2147483648 View Scale", -2147483647.0f}}) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(h.native("ScaleMyView", c.text));
    EXPECT_TRUE(h.has(c.logged));
    EXPECT_FLOAT_EQ(ScalePixels, c.stored);
    h.frames(1);
    EXPECT_FALSE(IsScaleWithAnimation);
  }
}

TEST_F(NativesTest, TwoRequestsBetweenFramesApplyOnlyTheLaterOnce) {
  h.native("ScaleMyView", "90");
  h.native("ScaleMyView", "60");
  h.frames(1);
  EXPECT_EQ(layer()->getNumberOfRunningActions(), 1);
  h.frames(40);
  EXPECT_NEAR(layer()->getScaleY(), 0.61f, 1e-4f);
  EXPECT_EQ(layer()->getNumberOfRunningActions(), 0);
}

TEST_F(NativesTest, ANewSceneOpensAtFullHeight) {
  h.native("ScaleMyView", "90");
  h.frames(40);
  ASSERT_NEAR(layer()->getScaleY(), 0.91f, 1e-4f);
  h.tap(398, 1024 - (1024 - 177) * 0.91f);  // where the shrunk splash draws its sign
  h.frames(1);
  EXPECT_EQ(layer()->typeName(), "HelloWorld");
  EXPECT_FLOAT_EQ(layer()->getScaleY(), 1.0f);
  h.frames(40);
  EXPECT_FLOAT_EQ(layer()->getScaleY(), 1.0f);
}

// Each notice shows its message box and stores the key for the host, on disk.
TEST_F(NativesTest, TheVideoAdNoticesShowTheirBoxAndStoreTheKey) {
  struct Case {
    const char* native;
    const char* box;
    bool stored;
  };
  const Case cases[] = {
      {"isAdColonyAdAvailable", "AdColony ad Available", true},
      {"AdColonyVideoShown", "AdColony Video Compelte", false},
      {"isAdColonyAdAvailable", "AdColony ad Available", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.native);
    const int from = static_cast<int>(h.lines().size());
    ASSERT_TRUE(h.native(c.native, ""));
    const std::string value = c.stored ? "true" : "false";
    EXPECT_TRUE(inOrder({std::string("message: ") + c.box + " | " + c.box,
                         "settings: isAdColonyAdAvailable=" + value, "settings: flush"},
                        from));
    std::ifstream file(engine::FileSystem::instance().writablePath() + "settings.json");
    ASSERT_TRUE(file.good());
    const nlohmann::json saved = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved.value("isAdColonyAdAvailable", !c.stored), c.stored);
  }
  EXPECT_EQ(layer()->typeName(), "SplashActivity");
}

TEST_F(NativesTest, AnUnknownNativeIsRefused) {
  EXPECT_FALSE(h.native("NoSuchNative", ""));
  EXPECT_EQ(layer()->typeName(), "SplashActivity");
}

}  // namespace
