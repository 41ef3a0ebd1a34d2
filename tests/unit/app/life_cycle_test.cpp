// Launch, background and foreground, and a re-created drawing surface.
#include <filesystem>

#include "engine/assets/image.h"
#include "engine/assets/texture_cache.h"
#include "tests/support/game_fixture.h"
#include "tests/support/save_in_progress.h"

namespace {

// Games killed while they saved the settings or the picture of the burger left temporaries in
// the data folder; a second copy of the game on the folder is saving its picture right now.
// The launch clears away the first and leaves the second to finish.
TEST(LaunchTest, ClearsAwayWhatKilledSavesLeftButNotAnotherCopysSaveUnderWay) {
  namespace fs = std::filesystem;
  std::string templ = (fs::temp_directory_path() / "orvane-launch-XXXXXX").string();
  ASSERT_NE(::mkdtemp(templ.data()), nullptr);
  const fs::path data = templ;
  std::vector<std::string> killed;
  for (const char* name : {"settings.json", "screenshot.png", "screenshot.png"}) {
    SaveInProgress save((data / name).string());
    ASSERT_TRUE(save.caught());
    save.kill();
    killed.push_back(save.temporary());
  }
  SaveInProgress other_copy((data / "screenshot.png").string());
  ASSERT_TRUE(other_copy.caught());
  {
    TestHarness h(app::hooks(), gameOptions(false, ORVANE_ASSET_DIR, data.string()));
    h.start();
    h.frames(1);
    EXPECT_TRUE(h.has("log: removed 3 temporary files of interrupted saves"));
    for (const std::string& t : killed) EXPECT_FALSE(fs::exists(t)) << t;
    EXPECT_TRUE(fs::exists(other_copy.temporary()));
    EXPECT_TRUE(fs::exists(data / "settings.json"));
  }
  EXPECT_TRUE(other_copy.finish());
  fs::remove_all(data);
}

TEST_F(GameTest, BackgroundMutesAndStopsTheLoopForegroundRestoresOnlyWhenSoundIsOn) {
  struct Case {
    const char* name;
    bool sound_on;
  };
  h.tap(398, 177);  // the menu: music playing, its sound toggle at hand
  h.frames(1);
  // The cases share one menu and run in this order for a reason: the tap in the second mutes the
  // game, and nothing here turns the sound back on. Swapped, the sound-on case would start muted.
  for (const Case& c : {Case{"sound on", true}, Case{"sound off", false}}) {
    SCOPED_TRACE(c.name);
    if (!c.sound_on) {
      h.tap(63, 711);
      ASSERT_EQ(music, 0);
    }
    engine::Node* sign = layer()->getChildByName("start_sign");
    ASSERT_NE(sign, nullptr);

    // The mark is taken after the muting tap, so the volume lines which that tap logs are not
    // counted. Pausing must log both zero volumes even in the case that is already muted.
    int from = mark();
    h.pause();
    EXPECT_TRUE(inOrder({"audio: effect volume 0", "audio: music volume 0"}, from));
    EXPECT_FALSE(anyAfter("audio: music pause", from));
    EXPECT_FALSE(engine::Director::instance().isAnimating());
    // The frame loop halts: the pulsing sign stands still.
    const float scale = sign->getScaleX();
    h.frames(20);
    EXPECT_EQ(sign->getScaleX(), scale);

    from = mark();
    h.resume();
    EXPECT_TRUE(engine::Director::instance().isAnimating());
    if (c.sound_on) {
      EXPECT_TRUE(inOrder({"audio: effect volume 1", "audio: music volume 1"}, from));
    } else {
      EXPECT_FALSE(anyAfter("audio: effect volume", from));
      EXPECT_FALSE(anyAfter("audio: music volume", from));
    }
    // The track was never stopped, so coming back must not start it again from its beginning.
    EXPECT_FALSE(anyAfter("audio: music play", from));
    h.frames(20);
    EXPECT_NE(sign->getScaleX(), scale);
  }
}

class SurfaceTest : public GameTest {
 protected:
  SurfaceTest() : GameTest(/*gl=*/true) {}
};

TEST_F(SurfaceTest, ARecreatedSurfaceKeepsSceneGlobalsAndViewScaleAndDrawsTheSameFrame) {
  if (!h.drawing()) GTEST_SKIP() << "no EGL context on this machine";
  openStepOne();
  h.tap(720, 945);  // sound off
  ASSERT_TRUE(h.native("ScaleMyView", "90"));
  h.wait(0.6);
  engine::Node* step = layer();
  ASSERT_FLOAT_EQ(step->getScaleY(), 0.91f);
  const engine::Image before = h.capture();

  engine::Texture* knife = engine::TextureCache::instance().textureForKey("knief.png");
  ASSERT_NE(knife, nullptr);
  const unsigned knife_version = knife->version();
  const int from = mark();
  h.surface(768, 1024);
  EXPECT_TRUE(inOrder({"notification: event_come_to_foreground"}, from));
  EXPECT_FALSE(anyAfter("scene:", from));
  EXPECT_EQ(layer(), step);
  EXPECT_EQ(music, 0);
  EXPECT_FLOAT_EQ(ScalePixels, 91.0f);
  EXPECT_FLOAT_EQ(step->getScaleY(), 0.91f);
  // Every cached texture is out of date for the renderer and is uploaded again from its file.
  EXPECT_NE(knife->version(), knife_version);

  const engine::Image after = h.capture();
  ASSERT_EQ(after.width(), before.width());
  ASSERT_EQ(after.height(), before.height());
  int differing = 0;
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x)
      for (int k = 0; k < 3; ++k)
        if (after.pixel(x, y)[k] != before.pixel(x, y)[k]) ++differing;
  EXPECT_EQ(differing, 0);
}

}  // namespace
