#include "engine/platform/headless/egl_context.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "tests/unit/render/gl_fixture.h"

namespace engine::test {
namespace {

using EglContextTest = GlTest;

// Without a usable EGL vendor the context is not made: one line, null, and the program lives
// on. Run in a fresh process (EGL state is per process) with glvnd pointed at no vendor.
TEST(EglContextFailure, NoEglLogsOneLineAndReturnsNull) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/egl_vendor.json", 1);
  EXPECT_EXIT(
      {
        auto ctx = EglContext::create(16, 16);
        std::fprintf(stderr, "context=%s\n", ctx ? "made" : "null");
        std::exit(ctx ? 1 : 0);
      },
      ::testing::ExitedWithCode(0),
      "orvane: headless GL: EGL has no surfaceless platform; running without drawing\n"
      "context=null");
  unsetenv("__EGL_VENDOR_LIBRARY_FILENAMES");
}

TEST_F(EglContextTest, BadScreenSizesLogAndKeepTheOldOne) {
  EXPECT_EQ(EglContext::create(0, 10), nullptr);
  context()->resize(-1, 5);
  EXPECT_EQ(context()->width(), 64);
  EXPECT_EQ(context()->height(), 64);
  EXPECT_EQ(logged("a screen of 0x10 pixels is empty"), 1);
  EXPECT_EQ(logged("cannot resize the screen to -1x5 pixels; keeping 64x64"), 1);
  EXPECT_EQ(log_.size(), 2u);
}

}  // namespace
}  // namespace engine::test
