#pragma once

#include <unordered_map>
#include <unordered_set>

#include "engine/render/frame_planner.h"
#include "engine/render/gl_submitter.h"
#include "engine/render/recycling_allocator.h"

namespace engine {

class AtlasPage;
class Texture;

// The renderer's records of the pictures it drew: for each texture the GL texture its pixels
// went to (its own, or its rectangle of an atlas page's) and the version of the pixels put
// there, for each atlas page its GL texture, for each render target's picture its texture and
// framebuffer. Pixels go up on first use and again when the texture's version moves on; the
// assets know nothing of it. When an asset goes for good, its GL objects go with it; when the
// context is lost, the records are forgotten (the objects went with the context).
class GlTextures {
 public:
  explicit GlTextures(GlSubmitter& gl) : gl_(gl) {}

  // How quads draw `texture` (uploading its pixels when new or changed); image 0 when it is
  // to be skipped (unreadable, or too large: logged once).
  QuadSource sourceOf(Texture* texture);
  // A page's GL texture holds the page's extent, which grows as pictures are placed: whether
  // the page of `texture` has grown past its GL texture (quads queued from it sample it with
  // the old size's coordinates, so they go before it is made again).
  bool outgrown(const Texture* texture) const;
  // Makes the GL texture of every page that outgrew it again at the page's extent, or of the
  // page of `texture`, the pictures in it copied across.
  void growPages();
  void growPage(const Texture* texture);
  // The GL texture `texture` is drawn from (its page's for a packed picture); 0 when none.
  unsigned textureOf(const Texture* texture) const;

  // The framebuffer drawing into a render target's picture, or 0 when none was made (in this
  // context).
  unsigned framebufferOf(const Texture* picture) const;
  // Makes the picture's GL texture (of a size the context allows) and the framebuffer drawing
  // into it, which stays bound; its contents are undefined until cleared. Returns the
  // framebuffer, or 0 after logging one line, with `restore` bound again.
  unsigned makeFramebuffer(Texture* picture, unsigned restore);

  // Refusals are logged once per picture: true the first time `texture` is refused.
  bool firstRefusal(const Texture* texture) { return refused_.insert(texture).second; }

  // What the records held of an asset that went: the GL objects to delete.
  struct Gone {
    unsigned texture = 0, framebuffer = 0;
  };
  Gone forget(const Texture* texture);
  unsigned forget(const AtlasPage* page);
  // The context went: every record goes, without deleting anything.
  void forgetContext();

 private:
  struct Record {
    unsigned name = 0;     // its own GL texture (render targets' pictures too)
    unsigned version = 0;  // of the pixels in it
    unsigned framebuffer = 0;
    // The page its pixels were last put in, that page's GL texture's epoch then, and the
    // version of the pixels put there.
    const AtlasPage* page = nullptr;
    unsigned page_epoch = 0, page_version = 0;
  };
  struct Page {
    unsigned name = 0;
    unsigned epoch = 0;         // a new one whenever the pictures' pixels in it were lost
    int width = 0, height = 0;  // of the GL texture
  };
  // The records of `texture` and of `page`, made when new. Quads of one picture come one
  // after another, so the last ones looked up are kept at hand (the maps never move their
  // elements).
  Record& recordOf(const Texture* texture);
  Page& recordOf(const AtlasPage* page);
  unsigned upload(Texture* texture, Record& record);
  void grow(const AtlasPage* page, Page& copy);
  // The page's GL texture with the picture's pixels in it, or 0.
  unsigned uploadToPage(Texture* texture, AtlasPage* page, Record& record);

  GlSubmitter& gl_;
  // Records come and go with pictures (a scene's labels, the picture of every done burger):
  // the recycler keeps their nodes for the next ones, so that a warm renderer allocates
  // nothing for them.
  template <class Key, class Value>
  using RecordMap = std::unordered_map<Key, Value, std::hash<Key>, std::equal_to<Key>,
                                       RecyclingAllocator<std::pair<const Key, Value>>>;
  BlockRecycler recycler_;  // before the maps, which give their nodes back to it
  RecordMap<const Texture*, Record> textures_{RecyclingAllocator<char>(&recycler_)};
  RecordMap<const AtlasPage*, Page> pages_{RecyclingAllocator<char>(&recycler_)};
  const Texture* last_texture_ = nullptr;
  Record* last_record_ = nullptr;
  const AtlasPage* last_page_ = nullptr;
  Page* last_page_record_ = nullptr;
  unsigned last_epoch_ = 0;
  std::unordered_set<const Texture*> refused_;
};

}  // namespace engine
