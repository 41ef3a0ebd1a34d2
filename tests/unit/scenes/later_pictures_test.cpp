// The pictures that the bowl's and the stove's steps show later are on the scene's page as
// soon as the scene is built, before it is first drawn, so that the page's GPU copy is made
// once at its full size rather than grown (its old and new copies side by side) mid-scene.
#include <string>
#include <vector>

#include "engine/assets/texture_cache.h"
#include "engine/core/ref_ptr.h"
#include "engine/scene/scene.h"
#include "scenes/burgerscene2.h"
#include "scenes/burgerscene3.h"
#include "tests/support/game_fixture.h"

namespace {

using LaterPicturesTest = GameTest;

TEST_F(LaterPicturesTest, AScenesLaterPicturesShareItsBackgroundsPageOnceBuilt) {
  const struct {
    engine::Scene* (*build)();
    const char* background;
    std::vector<std::string> later;
  } cases[] = {
      {&burgerscene2::scene,
       "scene_2.png",
       {"bowl10.png", "egg5.png", "syrup11.png", "brownsalt6.png", "whitesalt6.png", "mixer2.png",
        "mixeranim4.png", "foodmixer4.png", "green.png"}},
      {&burgerscene3::scene,
       "scene_3.png",
       {"flame3.png", "burn6.png", "whitesalt6.png", "brownsalt6.png", "tikki_big3.png",
        "tikki_small3.png", "onion_big3.png", "onion_small3.png"}},
  };
  auto& cache = engine::TextureCache::instance();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.background);
    const engine::RefPtr<engine::Scene> scene(c.build());
    const engine::Texture* background = cache.textureForKey(c.background);
    ASSERT_NE(background, nullptr);
    ASSERT_NE(background->atlasPage(), nullptr);
    for (const std::string& file : c.later) {
      SCOPED_TRACE(file);
      const engine::Texture* t = cache.textureForKey(file);
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->atlasPage(), background->atlasPage());
    }
  }
}

}  // namespace
