// Step 4 drawn for real: the assembly with a full stack and a strip open, and the eating view
// before and after a bite, each in at most three draw calls.
#include <gtest/gtest.h>

#include "engine/assets/image.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/renderer.h"
#include "tests/unit/burgerscene4/burgerscene4_fixture.h"

namespace {

class DrawTest : public AssemblyTest {
 protected:
  DrawTest() : AssemblyTest(/*gl=*/true) {}
  void SetUp() override {
    AssemblyTest::SetUp();
    ASSERT_TRUE(h.drawing());
  }
  // Draws the frame whole twice (the first uploads new pictures) and checks the second's count.
  void expectAtMostThreeDrawCalls() {
    for (int frame = 0; frame < 2; ++frame) {
      h.redrawWhole();
      ASSERT_FALSE(h.capture().empty());
      h.frames(1);
    }
    const int calls = engine::Renderer::current()->drawCallsLastFrame();
    EXPECT_GE(calls, 1);
    EXPECT_LE(calls, 3);
  }
  // A burger of four layers under a bun, done: the eating view, settled.
  void openEatingView() {
    for (const char* b : {"tikki_item", "cheese_item", "tomato_item", "onion_item"})
      pressIngredient(b);
    chooseBun(1);
    closeStrips();
    done();
    h.frames(30);
    ASSERT_NE(rendertex, nullptr);
  }
};

TEST_F(DrawTest, TwelveLayersWithTheIngredientStripOpen) {
  const char* kinds[] = {"tikki_item", "cheese_item", "tomato_item", "onion_item", "kakdi_item"};
  for (int i = 0; i < 12; ++i) pressIngredient(kinds[i % 5]);
  h.frames(30);
  ASSERT_TRUE(shown("slide_items"));
  expectAtMostThreeDrawCalls();
}

TEST_F(DrawTest, TheEatingViewBeforeAndAfterABite) {
  ASSERT_NO_FATAL_FAILURE(openEatingView());
  expectAtMostThreeDrawCalls();
  h.drag(600, 60, 384, 500, 3);
  h.tap(600, 60);
  h.frames(5);
  expectAtMostThreeDrawCalls();
}

// A bite lowers the alpha of the edible picture only in the cells under the bite mark's
// solid part (the column above the finger; its clear lower half keeps the alpha): the rest of
// the picture stays known opaque and is still drawn without blending. All of the picture
// blended, as when the draw-call budget joined its opaque and bitten pieces, is more than the
// picture's area; the mark's whole box taken as bitten is more than 0.4 of it.
TEST_F(DrawTest, AfterABiteThePictureOutsideTheBittenCellsIsNotBlended) {
  ASSERT_NO_FATAL_FAILURE(openEatingView());
  auto* gl = dynamic_cast<engine::GlRenderer*>(engine::Renderer::current());
  ASSERT_NE(gl, nullptr);
  expectAtMostThreeDrawCalls();
  const double picture = 768.0 * 1024.0, before = gl->blendedPixelsLastFrame();
  EXPECT_LT(before, 0.05 * picture);
  h.drag(600, 60, 384, 500, 3);
  h.tap(600, 60);
  h.frames(5);
  expectAtMostThreeDrawCalls();
  const double after = gl->blendedPixelsLastFrame();
  EXPECT_GT(after, before);
  EXPECT_LT(after, 0.4 * picture);
}

}  // namespace
