/*
 * Exercises Texture without a cache, in two kinds: backed by a PNG, whose pixels are read on
 * demand and can be dropped and read again, or made from an in-memory image that has no other
 * source. Tests rewrite solid-colour PNGs in a temporary folder with a new red value, so the red
 * read back tells which version of the file was loaded. GPU deletions go through a static hook
 * that appends handles to one shared list. Created textures belong to the autorelease pool until
 * it is drained, so raw pointers to them are used only before that.
 */
#include "engine/assets/texture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/autorelease_pool.h"
#include "engine/core/ref_ptr.h"
#include "tests/unit/assets/asset_files.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::LogCapture;
using ::testing::SizeIs;
using testing::solidImage;
using ::testing::StartsWith;
using testing::TempDir;

// The hook receives only a handle, so the list has to be reachable without a fixture. It outlives
// each test, which is why SetUp empties it.
std::vector<unsigned>& deletedHandles() {
  static std::vector<unsigned> handles;
  return handles;
}
void recordDeletion(unsigned handle) { deletedHandles().push_back(handle); }

class TextureTest : public ::testing::Test {
 protected:
  void SetUp() override { deletedHandles().clear(); }
  // The pool is drained while the hook is still in place, so late deletions reach it; only then is
  // the static hook cleared for the next test.
  void TearDown() override {
    AutoreleasePool::instance().drain();
    Texture::setGpuDeleter(nullptr);
  }

  // The red channel of the top-left pixel, which tells the test's pictures apart.
  static int redOf(Texture* t) {
    const Image* img = t->image();
    // A channel value lies in 0 to 255, so -1 for missing pixels can match no expected red.
    return img ? img->pixel(0, 0)[0] : -1;
  }

  TempDir dir_;
};

TEST_F(TextureTest, FileTextureKnowsItsSizeBeforeReadingThePixels) {
  const std::string path = dir_.path("pic.png");
  ASSERT_TRUE(solidImage(5, 3, 10, 0, 0).savePng(path, true));
  Texture* t = Texture::createFromFile(path);
  EXPECT_EQ(t->pixelsWide(), 5);
  EXPECT_EQ(t->pixelsHigh(), 3);
  EXPECT_EQ(t->contentSize(), Size(5, 3));
  EXPECT_EQ(t->path(), path);

  // Replaced before first use: the pixels shown are the ones in the file at that moment.
  ASSERT_TRUE(solidImage(5, 3, 20, 0, 0).savePng(path, true));
  EXPECT_EQ(redOf(t), 20);

  // Dropped pixels come back from the file.
  ASSERT_TRUE(solidImage(5, 3, 30, 0, 0).savePng(path, true));
  EXPECT_EQ(redOf(t), 20);  // still the loaded copy
  t->dropPixels();
  EXPECT_EQ(redOf(t), 30);
}

TEST_F(TextureTest, UnreadableFilesLogOnceAndGiveNoPixels) {
  const std::string good_path = dir_.path("good.png");
  ASSERT_TRUE(solidImage(40, 30, 1, 2, 3).savePng(good_path, true));
  // The cut files are prefixes of this valid PNG. Its width and height start at byte 16, so 16
  // bytes hold no size, while 50 bytes hold the full size but not the whole picture.
  const std::string good = testing::readBytes(good_path);
  struct Case {
    const char* name;
    std::string bytes;  // nothing written when empty
    Size size;          // as far as the header tells
    // 1 when the size itself cannot be read, 0 when the header is intact and the failure shows
    // only once pixels are requested.
    size_t lines_at_creation;
  };
  const Case cases[] = {
      {"missing.png", "", Size(0, 0), 1},
      {"garbage.png", "plain words\n", Size(0, 0), 1},
      {"cut-header.png", good.substr(0, 16), Size(0, 0), 1},
      {"cut-body.png", good.substr(0, 50), Size(40, 30), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir_.path(c.name);
    if (!c.bytes.empty()) testing::writeBytes(path, c.bytes);
    LogCapture log;
    Texture* t = Texture::createFromFile(path);
    EXPECT_EQ(t->contentSize(), c.size);
    EXPECT_THAT(log.lines(), SizeIs(c.lines_at_creation));
    // Drawing asks for the pixels every frame; the failure is told once.
    EXPECT_EQ(t->image(), nullptr);
    EXPECT_EQ(t->image(), nullptr);
    // The capture began before creation, so this is the total: 1 + 0 for a bad header, 0 + 1 for a
    // cut body.
    ASSERT_THAT(log.lines(), SizeIs(1));
    EXPECT_THAT(log.lines()[0], StartsWith("cannot read picture " + path + ": "));
  }
}

TEST_F(TextureTest, InMemoryPixelsAreKeptAndReplacedWithANewGeneration) {
  Texture* t = Texture::createFromImage(solidImage(4, 2, 50, 0, 0), "label");
  EXPECT_EQ(t->path(), "label");
  EXPECT_EQ(t->contentSize(), Size(4, 2));
  t->dropPixels();  // there is no file to read them from again
  EXPECT_EQ(redOf(t), 50);

  const unsigned before = t->generation;
  t->setImage(solidImage(8, 6, 60, 0, 0));
  EXPECT_NE(t->generation, before);
  EXPECT_EQ(t->contentSize(), Size(8, 6));
  EXPECT_EQ(redOf(t), 60);
}

TEST_F(TextureTest, ReplacedPixelsOfAFileTextureSurviveDropping) {
  const std::string path = dir_.path("pic.png");
  ASSERT_TRUE(solidImage(2, 2, 10, 0, 0).savePng(path, true));
  Texture* t = Texture::createFromFile(path);
  // From here the new image is the source: a later drop must not bring back the 2x2 picture with
  // red 10 from disk.
  t->setImage(solidImage(3, 3, 70, 0, 0));
  t->dropPixels();
  EXPECT_EQ(redOf(t), 70);
  EXPECT_EQ(t->contentSize(), Size(3, 3));
}

TEST_F(TextureTest, DestroyingAnUploadedTextureDeletesItsGpuCopy) {
  Texture::setGpuDeleter(recordDeletion);
  RefPtr<Texture> uploaded = Texture::createFromImage(solidImage(1, 1, 0, 0, 0), "a");
  RefPtr<Texture> never_uploaded = Texture::createFromImage(solidImage(1, 1, 0, 0, 0), "b");
  // Leaves each RefPtr as the sole owner. With the pool still holding a reference, reset() would
  // destroy nothing and the checks below would see no deletion.
  AutoreleasePool::instance().drain();
  uploaded->gpu_handle = 7;

  never_uploaded.reset();
  EXPECT_THAT(deletedHandles(), IsEmpty());
  uploaded.reset();
  EXPECT_THAT(deletedHandles(), ElementsAre(7u));
}

TEST_F(TextureTest, LosingTheContextForgetsTheHandleWithoutDeletingIt) {
  Texture::setGpuDeleter(recordDeletion);
  const std::string path = dir_.path("pic.png");
  ASSERT_TRUE(solidImage(6, 4, 10, 0, 0).savePng(path, true));
  Texture* file = Texture::createFromFile(path);
  Texture* memory = Texture::createFromImage(solidImage(2, 2, 90, 0, 0), "label");
  // Loads the pixels now, so that reading 80 later proves the loaded copy was discarded and not
  // merely read for the first time.
  ASSERT_EQ(redOf(file), 10);
  file->gpu_handle = 3;
  memory->gpu_handle = 4;

  ASSERT_TRUE(solidImage(6, 4, 80, 0, 0).savePng(path, true));
  file->contextLost();
  memory->contextLost();
  EXPECT_EQ(file->gpu_handle, 0u);
  EXPECT_EQ(memory->gpu_handle, 0u);
  EXPECT_EQ(file->contentSize(), Size(6, 4));
  EXPECT_EQ(redOf(file), 80);    // read again from the file
  EXPECT_EQ(redOf(memory), 90);  // nothing to read from: kept
  // Destroys both textures with the recording hook installed; a handle still set to 3 or 4 would
  // show up in the list.
  AutoreleasePool::instance().drain();
  EXPECT_THAT(deletedHandles(), IsEmpty());
}

}  // namespace
}  // namespace engine
