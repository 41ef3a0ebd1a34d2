#include "engine/assets/texture_cache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/file_system.h"
#include "engine/core/autorelease_pool.h"
#include "tests/unit/assets/asset_files.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using testing::LogCapture;
using ::testing::SizeIs;
using testing::solidImage;
using testing::TempDir;

int g_deletions = 0;
void countDeletion(unsigned) { ++g_deletions; }

class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileSystem::setAssetRoot(dir_.path());
    ASSERT_TRUE(solidImage(4, 2, 10, 0, 0).savePng(dir_.path("a.png"), true));
    ASSERT_TRUE(solidImage(3, 5, 20, 0, 0).savePng(dir_.path("b.png"), true));
    g_deletions = 0;
  }
  void TearDown() override {
    cache().removeAllTextures();
    AutoreleasePool::instance().drain();
    Texture::setGpuDeleter(nullptr);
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

TEST_F(TextureCacheTest, ReloadForgetsHandlesAndReadsTheFilesAgain) {
  Texture::setGpuDeleter(countDeletion);
  Texture* a = cache().addImage("a.png");
  Texture* b = cache().addImage("b.png");
  ASSERT_NE(a->image(), nullptr);
  a->gpu_handle = 11;
  b->gpu_handle = 12;

  ASSERT_TRUE(solidImage(4, 2, 99, 0, 0).savePng(dir_.path("a.png"), true));
  cache().reloadAllTextures();
  EXPECT_EQ(a->gpu_handle, 0u);
  EXPECT_EQ(b->gpu_handle, 0u);
  EXPECT_EQ(a->contentSize(), Size(4, 2));
  EXPECT_EQ(b->contentSize(), Size(3, 5));
  ASSERT_NE(a->image(), nullptr);
  EXPECT_EQ(a->image()->pixel(0, 0)[0], 99);
  EXPECT_EQ(cache().addImage("a.png"), a);

  // The old context took its textures along: nothing may be deleted in the new one.
  cache().removeAllTextures();
  AutoreleasePool::instance().drain();
  EXPECT_EQ(g_deletions, 0);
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
