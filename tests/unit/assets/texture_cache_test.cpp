#include "engine/assets/texture_cache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/file_system.h"
#include "engine/core/autorelease_pool.h"
#include "tests/unit/assets/asset_files.h"

namespace engine {
namespace {

using testing::GoneRecorder;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::LogCapture;
using ::testing::SizeIs;
using testing::solidImage;
using testing::TempDir;

class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileSystem::setAssetRoot(dir_.path());
    ASSERT_TRUE(solidImage(4, 2, 10, 0, 0).savePng(dir_.path("a.png"), true));
    ASSERT_TRUE(solidImage(3, 5, 20, 0, 0).savePng(dir_.path("b.png"), true));
  }
  void TearDown() override {
    cache().removeAllTextures();
    AutoreleasePool::instance().drain();
  }
  static TextureCache& cache() { return TextureCache::instance(); }

  TempDir dir_;
};

TEST_F(TextureCacheTest, OneTexturePerNameResolvedUnderTheAssetRoot) {
  Texture* a = cache().addImage("a.png");
  EXPECT_EQ(cache().addImage("a.png"), a);
  EXPECT_EQ(cache().textureForKey("a.png"), a);
  EXPECT_EQ(a->path(), dir_.path("a.png"));
  EXPECT_EQ(a->contentSize(), Size(4, 2));

  Texture* b = cache().addImage("b.png");
  EXPECT_NE(b, a);
  EXPECT_EQ(b->contentSize(), Size(3, 5));
  EXPECT_EQ(cache().count(), 2u);
  EXPECT_EQ(cache().textureForKey("c.png"), nullptr);
}

TEST_F(TextureCacheTest, DropsOnlyTheTexturesNobodyElseHolds) {
  RefPtr<Texture> held = cache().addImage("a.png");
  cache().addImage("b.png");
  AutoreleasePool::instance().drain();

  cache().removeUnusedTextures();
  EXPECT_EQ(cache().textureForKey("a.png"), held.get());
  EXPECT_EQ(cache().textureForKey("b.png"), nullptr);

  held.reset();
  cache().removeUnusedTextures();
  EXPECT_EQ(cache().count(), 0u);
}

TEST_F(TextureCacheTest, MissingFileIsLoggedOnceAcrossRequests) {
  LogCapture log;
  Texture* first = cache().addImage("nope.png");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(cache().addImage("nope.png"), first);
  EXPECT_EQ(first->contentSize(), Size(0, 0));
  EXPECT_EQ(first->image(), nullptr);
  ASSERT_THAT(log.lines(), SizeIs(1));
  EXPECT_THAT(log.lines()[0], HasSubstr("cannot read picture nope.png"));
}

// After the drawing surface was made again: every texture is out of date for the renderer
// and reads its file again; none is gone.
TEST_F(TextureCacheTest, ReloadReadsTheFilesAgain) {
  GoneRecorder gone;
  Texture* a = cache().addImage("a.png");
  Texture* b = cache().addImage("b.png");
  ASSERT_NE(a->image(), nullptr);
  const unsigned a_version = a->version(), b_version = b->version();

  ASSERT_TRUE(solidImage(4, 2, 99, 0, 0).savePng(dir_.path("a.png"), true));
  cache().reloadAllTextures();
  EXPECT_NE(a->version(), a_version);
  EXPECT_NE(b->version(), b_version);
  EXPECT_EQ(a->contentSize(), Size(4, 2));
  EXPECT_EQ(b->contentSize(), Size(3, 5));
  ASSERT_NE(a->image(), nullptr);
  EXPECT_EQ(a->image()->pixel(0, 0)[0], 99);
  EXPECT_EQ(cache().addImage("a.png"), a);
  EXPECT_THAT(gone.textures, IsEmpty());
  EXPECT_THAT(gone.pages, IsEmpty());
}

TEST_F(TextureCacheTest, PicturesShareAPageUnlessTooLargeForOne) {
  cache().setAtlasPageSize(64);
  ASSERT_TRUE(solidImage(61, 8, 30, 0, 0).savePng(dir_.path("wide.png"), true));
  ASSERT_TRUE(solidImage(60, 60, 40, 0, 0).savePng(dir_.path("full.png"), true));
  Texture* a = cache().addImage("a.png");
  Texture* b = cache().addImage("b.png");
  Texture* wide = cache().addImage("wide.png");
  Texture* missing = cache().addImage("nope.png");
  ASSERT_NE(a->atlasPage(), nullptr);
  EXPECT_EQ(b->atlasPage(), a->atlasPage());
  EXPECT_EQ(a->atlasRect().width, 4);
  EXPECT_EQ(b->atlasRect().height, 5);
  EXPECT_EQ(wide->atlasPage(), nullptr);  // 61 + padding is wider than the page
  EXPECT_EQ(missing->atlasPage(), nullptr);
  EXPECT_EQ(wide->contentSize(), Size(61, 8));
  // A picture that fills a page whole gets a page of its own.
  Texture* full = cache().addImage("full.png");
  ASSERT_NE(full->atlasPage(), nullptr);
  EXPECT_NE(full->atlasPage(), a->atlasPage());
  EXPECT_EQ(cache().atlasPages().size(), 2u);
  cache().setAtlasPageSize(4096);
}

TEST_F(TextureCacheTest, DroppedPicturesFreeTheirRoomAndEmptyPagesGo) {
  cache().setAtlasPageSize(64);
  ASSERT_TRUE(solidImage(60, 30, 30, 0, 0).savePng(dir_.path("half.png"), true));
  RefPtr<Texture> held = cache().addImage("a.png");
  cache().addImage("half.png");
  AutoreleasePool::instance().drain();
  ASSERT_EQ(cache().atlasPages().size(), 1u);
  RefPtr<AtlasPage> page = held->atlasPage();
  const long used = page->usedArea();

  cache().removeUnusedTextures();
  EXPECT_EQ(page->pictureCount(), 1);
  EXPECT_LT(page->usedArea(), used);
  // The half page is free again: the same picture fits on the same page.
  EXPECT_EQ(cache().addImage("half.png")->atlasPage(), page.get());
  EXPECT_EQ(cache().atlasPages().size(), 1u);
  AutoreleasePool::instance().drain();

  held.reset();
  cache().removeUnusedTextures();
  EXPECT_TRUE(cache().atlasPages().empty());
  EXPECT_EQ(page->refCount(), 1);  // only this test holds the page now
  cache().setAtlasPageSize(4096);
}

// A scene asks for its pictures as it is built: those it shares with an earlier scene move to
// the newest page, next to its own.
TEST_F(TextureCacheTest, PictureAskedForAgainJoinsTheNewestPage) {
  cache().setAtlasPageSize(128);
  ASSERT_TRUE(solidImage(124, 100, 30, 0, 0).savePng(dir_.path("big.png"), true));
  ASSERT_TRUE(solidImage(124, 100, 40, 0, 0).savePng(dir_.path("big2.png"), true));
  Texture* a = cache().addImage("a.png");
  AtlasPage* first = a->atlasPage();
  ASSERT_EQ(cache().addImage("big.png")->atlasPage(), first);
  Texture* big = cache().addImage("big2.png");  // no room left on the first page
  ASSERT_NE(big->atlasPage(), first);
  EXPECT_EQ(cache().addImage("a.png"), a);
  EXPECT_EQ(a->atlasPage(), big->atlasPage());
  EXPECT_EQ(a->contentSize(), Size(4, 2));
  cache().removeUnusedTextures();
  cache().setAtlasPageSize(4096);
}

// A picture on no sprite gives its room on the current page up to the scene being built, and
// is placed again when asked for again.
TEST_F(TextureCacheTest, PicturesOnNoSpriteMakeRoomAndArePlacedAgainWhenAskedFor) {
  cache().setAtlasPageSize(64);
  ASSERT_TRUE(solidImage(60, 52, 30, 0, 0).savePng(dir_.path("old.png"), true));
  ASSERT_TRUE(solidImage(60, 52, 40, 0, 0).savePng(dir_.path("new.png"), true));
  Texture* old_picture = cache().addImage("old.png");
  AutoreleasePool::instance().drain();  // only the cache holds it now
  RefPtr<Texture> shown = cache().addImage("new.png");
  ASSERT_NE(shown->atlasPage(), nullptr);
  EXPECT_EQ(cache().atlasPages().size(), 1u);
  EXPECT_EQ(old_picture->atlasPage(), nullptr);
  EXPECT_EQ(cache().textureForKey("old.png"), old_picture);
  EXPECT_EQ(old_picture->contentSize(), Size(60, 52));
  // Asked for again while the page is taken by a picture that is shown: a page of its own.
  EXPECT_EQ(cache().addImage("old.png"), old_picture);
  ASSERT_NE(old_picture->atlasPage(), nullptr);
  EXPECT_NE(old_picture->atlasPage(), shown->atlasPage());
  EXPECT_EQ(shown->atlasPage()->pictureCount(), 1);
  cache().setAtlasPageSize(4096);
}

// A page costs the memory of the part its pictures use: it starts at its first picture and
// grows as pictures come, so that the pictures of a few scenes share one page, a small scene
// costs little and a picture that a small page could not take goes to the same page.
TEST_F(TextureCacheTest, APageGrowsWithItsPictures) {
  ASSERT_TRUE(solidImage(2100, 4, 30, 0, 0).savePng(dir_.path("long.png"), true));
  RefPtr<Texture> first = cache().addImage("a.png");
  ASSERT_NE(first->atlasPage(), nullptr);
  EXPECT_EQ(first->atlasPage()->size(), 4096);
  EXPECT_EQ(first->atlasPage()->extentWide(), 64);
  EXPECT_EQ(first->atlasPage()->extentHigh(), 64);
  RefPtr<Texture> wide = cache().addImage("long.png");
  EXPECT_EQ(wide->atlasPage(), first->atlasPage());
  EXPECT_THAT(cache().atlasPages(), SizeIs(1));
  EXPECT_GE(first->atlasPage()->extentWide(), 2104);
  EXPECT_EQ(first->atlasPage()->extentHigh(), 64);
}

// Once its scene is gone, an older page holds only pictures on no sprite: they leave it when the
// cache next packs, and the page is freed; the pictures stay cached and are placed again when
// asked for again.
TEST_F(TextureCacheTest, AnOlderPageWithOnlyPicturesOnNoSpriteIsFreed) {
  cache().setAtlasPageSize(64);
  ASSERT_TRUE(solidImage(60, 52, 30, 0, 0).savePng(dir_.path("old.png"), true));
  ASSERT_TRUE(solidImage(28, 28, 40, 0, 0).savePng(dir_.path("new.png"), true));
  RefPtr<Texture> old_picture = cache().addImage("old.png");
  RefPtr<Texture> shown = cache().addImage("new.png");
  ASSERT_EQ(cache().atlasPages().size(), 2u);
  RefPtr<AtlasPage> older = old_picture->atlasPage();
  ASSERT_NE(older.get(), shown->atlasPage());

  Texture* kept = old_picture.get();
  old_picture.reset();  // its scene is gone: only the cache holds it
  AutoreleasePool::instance().drain();
  cache().addImage("a.png");
  EXPECT_EQ(cache().atlasPages().size(), 1u);
  EXPECT_EQ(cache().atlasPages().front().get(), shown->atlasPage());
  EXPECT_EQ(older->pictureCount(), 0);
  EXPECT_EQ(kept->atlasPage(), nullptr);
  EXPECT_EQ(cache().textureForKey("old.png"), kept);
  EXPECT_EQ(kept->contentSize(), Size(60, 52));
  cache().setAtlasPageSize(4096);
}

// Each scene built gathers its pictures on a page of its own, those it shares with the scene
// before included (asked for again, they move over even when only one page is in use), and the
// page of the scene before goes once its pictures are on no sprite.
TEST_F(TextureCacheTest, ANewScenesPicturesGoToAPageOfItsOwnAndTheOldPageGoesWithItsScene) {
  RefPtr<Texture> shared = cache().addImage("a.png");
  RefPtr<Texture> old_only = cache().addImage("b.png");
  ASSERT_THAT(cache().atlasPages(), SizeIs(1));
  RefPtr<AtlasPage> old_page = shared->atlasPage();

  cache().startNewPage();
  EXPECT_EQ(cache().addImage("a.png"), shared.get());
  ASSERT_THAT(cache().atlasPages(), SizeIs(2));
  AtlasPage* new_page = cache().atlasPages().back().get();
  EXPECT_EQ(shared->atlasPage(), new_page);
  EXPECT_EQ(old_only->atlasPage(), old_page.get());  // still on the old scene's sprite
  cache().releaseOlderPages();
  EXPECT_THAT(cache().atlasPages(), SizeIs(2));

  old_only.reset();  // the old scene is gone
  AutoreleasePool::instance().drain();
  cache().releaseOlderPages();
  ASSERT_THAT(cache().atlasPages(), SizeIs(1));
  EXPECT_EQ(cache().atlasPages().front().get(), new_page);
  EXPECT_EQ(old_page->pictureCount(), 0);
}

TEST_F(TextureCacheTest, ReloadPlacesAPictureThatChangedSizeAgain) {
  Texture* a = cache().addImage("a.png");
  ASSERT_NE(a->atlasPage(), nullptr);
  ASSERT_TRUE(solidImage(9, 7, 99, 0, 0).savePng(dir_.path("a.png"), true));
  cache().reloadAllTextures();
  EXPECT_EQ(a->contentSize(), Size(9, 7));
  ASSERT_NE(a->atlasPage(), nullptr);
  EXPECT_EQ(a->atlasRect().width, 9);
  EXPECT_EQ(a->atlasRect().height, 7);
}

TEST_F(TextureCacheTest, RemovingAllKeepsTexturesThatOthersHold) {
  RefPtr<Texture> held = cache().addImage("a.png");
  cache().addImage("b.png");
  AutoreleasePool::instance().drain();
  cache().removeAllTextures();
  EXPECT_EQ(cache().count(), 0u);
  EXPECT_EQ(held->refCount(), 1);
  EXPECT_EQ(held->contentSize(), Size(4, 2));
  // A new request makes a new texture: the cache no longer knows the old one.
  EXPECT_NE(cache().addImage("a.png"), held.get());
}

}  // namespace
}  // namespace engine
