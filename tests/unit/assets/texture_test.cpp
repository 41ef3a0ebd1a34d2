#include "engine/assets/texture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/autorelease_pool.h"
#include "engine/core/ref_ptr.h"
#include "tests/unit/assets/asset_files.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::GoneRecorder;
using ::testing::IsEmpty;
using testing::LogCapture;
using ::testing::SizeIs;
using testing::solidImage;
using ::testing::StartsWith;
using testing::TempDir;

class TextureTest : public ::testing::Test {
 protected:
  void TearDown() override { AutoreleasePool::instance().drain(); }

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

TEST_F(TextureTest, InMemoryPixelsAreKeptAndReplacedWithANewVersion) {
  Texture* t = Texture::createFromImage(solidImage(4, 2, 50, 0, 0), "label");
  EXPECT_EQ(t->path(), "label");
  EXPECT_EQ(t->contentSize(), Size(4, 2));
  t->dropPixels();  // there is no file to read them from again
  EXPECT_EQ(redOf(t), 50);

  const unsigned before = t->version();
  t->setImage(solidImage(8, 6, 60, 0, 0));
  EXPECT_NE(t->version(), before);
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

// The version tells the renderer that what it uploaded for the picture is out of date: it
// moves on with new pixels and with every new place in an atlas page (the page's pixels there
// are another picture's until the picture's own go up), and only then.
TEST_F(TextureTest, TheVersionMovesOnExactlyWhereTheUploadIsOutOfDate) {
  const std::string path = dir_.path("pic.png");
  ASSERT_TRUE(solidImage(6, 4, 10, 0, 0).savePng(path, true));
  RefPtr<AtlasPage> page = AtlasPage::create(64), other = AtlasPage::create(64);
  RefPtr<AtlasPage> full = AtlasPage::create(8);
  struct Case {
    const char* name;
    bool moves;
    void (*change)(Texture* t, AtlasPage* page, AtlasPage* other, AtlasPage* full);
  };
  const Case cases[] = {
      {"pixels read", false, [](Texture* t, AtlasPage*, AtlasPage*, AtlasPage*) { t->image(); }},
      {"pixels dropped", false,
       [](Texture* t, AtlasPage*, AtlasPage*, AtlasPage*) { t->dropPixels(); }},
      {"reloaded from its file", true,
       [](Texture* t, AtlasPage*, AtlasPage*, AtlasPage*) { t->reload(); }},
      {"placed in a page", true,
       [](Texture* t, AtlasPage* p, AtlasPage*, AtlasPage*) { t->placeInAtlas(p); }},
      {"placed in the page it is in", false,
       [](Texture* t, AtlasPage* p, AtlasPage*, AtlasPage*) { t->placeInAtlas(p); }},
      {"refused by a page without room", false,
       [](Texture* t, AtlasPage*, AtlasPage*, AtlasPage* f) { t->placeInAtlas(f); }},
      {"moved to another page", true,
       [](Texture* t, AtlasPage*, AtlasPage* o, AtlasPage*) { t->placeInAtlas(o); }},
      {"out of its page", true,
       [](Texture* t, AtlasPage*, AtlasPage*, AtlasPage*) { t->leaveAtlas(); }},
      {"out of no page", false,
       [](Texture* t, AtlasPage*, AtlasPage*, AtlasPage*) { t->leaveAtlas(); }},
      {"placed again where it was", true,
       [](Texture* t, AtlasPage* p, AtlasPage*, AtlasPage*) { t->placeInAtlas(p); }},
      {"new pixels", true,
       [](Texture* t, AtlasPage*, AtlasPage*, AtlasPage*) {
         t->setImage(solidImage(2, 2, 0, 0, 0));
       }},
      {"reloaded, in memory now", false,
       [](Texture* t, AtlasPage*, AtlasPage*, AtlasPage*) { t->reload(); }},
  };
  // One texture through every change in turn.
  RefPtr<Texture> t = Texture::createFromFile(path);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const unsigned before = t->version();
    c.change(t.get(), page.get(), other.get(), full.get());
    EXPECT_EQ(t->version() != before, c.moves);
  }
}

// Whoever keeps something for a picture (the renderer, its GPU copy) hears once that it is
// gone, when the last reference goes, and not before.
TEST_F(TextureTest, DestroyingATextureTellsItsWatchersOnce) {
  GoneRecorder gone;
  RefPtr<Texture> kept = Texture::createFromImage(solidImage(1, 1, 0, 0, 0), "a");
  RefPtr<Texture> dropped = Texture::createFromImage(solidImage(1, 1, 0, 0, 0), "b");
  AutoreleasePool::instance().drain();
  EXPECT_THAT(gone.textures, IsEmpty());

  const Texture* address = dropped.get();
  dropped.reset();
  EXPECT_THAT(gone.textures, ElementsAre(address));
  {
    GoneRecorder later;
    const Texture* other = kept.get();
    kept.reset();
    EXPECT_THAT(later.textures, ElementsAre(other));
    EXPECT_THAT(gone.textures, ElementsAre(address, other));
  }
  EXPECT_THAT(gone.pages, IsEmpty());
}

// After the drawing surface is made again the game reloads its pictures: a file's pixels and
// size come from the file again, pixels in memory stay, and nothing is told that they went.
TEST_F(TextureTest, ReloadReadsAFileTextureAgainAndKeepsPixelsInMemory) {
  GoneRecorder gone;
  const std::string path = dir_.path("pic.png");
  ASSERT_TRUE(solidImage(6, 4, 10, 0, 0).savePng(path, true));
  Texture* file = Texture::createFromFile(path);
  Texture* memory = Texture::createFromImage(solidImage(2, 2, 90, 0, 0), "label");
  ASSERT_EQ(redOf(file), 10);
  const unsigned file_version = file->version(), memory_version = memory->version();

  ASSERT_TRUE(solidImage(6, 4, 80, 0, 0).savePng(path, true));
  file->reload();
  memory->reload();
  EXPECT_NE(file->version(), file_version);
  EXPECT_EQ(memory->version(), memory_version);
  EXPECT_EQ(file->contentSize(), Size(6, 4));
  EXPECT_EQ(redOf(file), 80);    // read again from the file
  EXPECT_EQ(redOf(memory), 90);  // nothing to read from: kept
  EXPECT_THAT(gone.textures, IsEmpty());
}

}  // namespace
}  // namespace engine
