/*
 * Drives the frame planner with made-up pictures and quads, then turns its plan into text or runs
 * that a test can compare. A test opens a frame, and a render target if it needs one, queues quads
 * against pictures made here, and reads the plan back. Image ids tie the two ends together: making
 * a picture records its id with a letter, and reading a draw looks the letter up again. Each
 * reading empties the plan, so the next one covers only what was planned since.
 */
#include "tests/unit/render/plan_fixture.h"

#include "engine/assets/image.h"

namespace engine::test {

namespace {

// Fixed ids, looked up before the recorded ones. Ids for other pictures count up from 1, so they
// stay apart from these as long as one test makes fewer than 500 images.
constexpr unsigned kFlatImage = 900, kPictureOfT = 500, kPictureOfU = 600;

// Any letter but 'T' is taken for U, here and in pictureOf().
unsigned framebufferOf(char target) {
  return target == 'T' ? PlanTest::kTargetT : PlanTest::kTargetU;
}
unsigned pictureOf(char target) { return target == 'T' ? kPictureOfT : kPictureOfU; }

char targetLetter(unsigned id) {
  return id == PlanTest::kScreen    ? 'S'
         : id == PlanTest::kTargetT ? 'T'
         : id == PlanTest::kTargetU ? 'U'
                                    : '?';
}

Image filled(int w, int h, int alpha) {
  Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = image.pixel(x, y);
      p[0] = p[1] = p[2] = 200;
      p[3] = static_cast<uint8_t>(alpha);
    }
  return image;
}

}  // namespace

// Boxes that overlap count in full each time, so this is the area drawn, not the area covered.
float PlannedRun::area() const {
  float sum = 0;
  for (const Box& b : boxes) sum += b.area();
  return sum;
}

// Rows go from y to y + h while v goes from 1 down to 0, so the edge at y shows v = 1.
void rectCorners(float x, float y, float w, float h, Color4B color, Vertex out[4]) {
  out[0] = {x, y, 0, 1, color};
  out[1] = {x + w, y, 1, 1, color};
  out[2] = {x, y + h, 0, 0, color};
  out[3] = {x + w, y + h, 1, 0, color};
}

// The source keeps a pointer to the cover just added. The covers are in a deque because adding at
// its end leaves earlier elements where they are; a vector could move them and leave older
// pictures pointing at freed memory.
PlanPicture PlanTest::picture(char letter, int w, int h, int alpha) {
  covers_.emplace_back(filled(w, h, alpha));
  PlanPicture p{{}, letter};
  p.source.image = next_image_++;
  p.source.texels_wide = static_cast<float>(w), p.source.texels_high = static_cast<float>(h);
  p.source.cover = &covers_.back();
  p.source.width = w, p.source.height = h;
  letters_.emplace_back(p.source.image, letter);
  return p;
}

PlanPicture PlanTest::picture(char letter, int w, int h,
                              const std::vector<AlphaCover::Kind>& kinds) {
  PlanPicture p = picture(letter, w, h, 255);
  // Assigned in place, so the pointer the picture already holds now leads to the cover with the
  // given kinds.
  covers_.back() = AlphaCover(w, h, kinds);
  return p;
}

PlanPicture PlanTest::inPage(char letter, char page_letter, int page, AtlasRect rect, int alpha) {
  covers_.emplace_back(filled(rect.width, rect.height, alpha));
  unsigned image = 0;
  // Pictures with the same page letter share one image id, which is what lets a test put them in
  // one image. In descriptions they show the page's letter, not their own.
  for (const auto& [id, l] : letters_)
    if (l == page_letter) image = id;
  // 0 can stand for "not found" because ids start at 1.
  if (!image) {
    image = next_image_++;
    letters_.emplace_back(image, page_letter);
  }
  PlanPicture p{{}, letter};
  QuadSource& s = p.source;
  s.image = image;
  const float size = static_cast<float>(page);
  // The rectangle becomes fractions of the page: x 16 and width 32 in a page of 64 give u0 = 0.25
  // and du = 0.5.
  s.u0 = static_cast<float>(rect.x) / size, s.v0 = static_cast<float>(rect.y) / size;
  s.du = static_cast<float>(rect.width) / size, s.dv = static_cast<float>(rect.height) / size;
  s.texels_wide = s.texels_high = size;
  s.cover = &covers_.back();
  s.width = rect.width, s.height = rect.height;
  return p;
}

PlanPicture PlanTest::flat() const {
  PlanPicture p{{}, 'F'};
  p.source.image = kFlatImage;
  p.source.flat = true;
  return p;
}

PlanPicture PlanTest::targetPicture(char target, int w, int h) const {
  PlanPicture p{{}, target};
  // The same id push() hands the planner with the target, so the quad's source and the target name
  // one picture.
  p.source.image = pictureOf(target);
  p.source.texels_wide = static_cast<float>(w), p.source.texels_high = static_cast<float>(h);
  p.source.flip = true;
  p.source.width = w, p.source.height = h;
  p.source.target = true;
  return p;
}

void PlanTest::frame(int w, int h, Size design) {
  planner_.beginFrame();
  planner_.pushTarget({kScreen, w, h, design, 0});
}

void PlanTest::push(char letter, int w, int h) {
  planner_.pushTarget({framebufferOf(letter), w, h,
                       Size(static_cast<float>(w), static_cast<float>(h)), pictureOf(letter)});
}

FramePlanner::Queued PlanTest::quad(const PlanPicture& p, float x, float y, float w, float h,
                                    BlendFunc b, Color4B color) {
  Vertex v[4];
  rectCorners(x, y, w, h, color, v);
  return quad(p, v, b);
}

// A quad that is not admitted also returns kQueued, so that result alone does not show that
// anything was added to the plan.
FramePlanner::Queued PlanTest::quad(const PlanPicture& p, const Vertex corners[4], BlendFunc b) {
  // What the renderer does with a quad: asks, then queues it.
  if (!planner_.admits(corners, b)) return FramePlanner::Queued::kQueued;
  return planner_.queue(corners, p.source, b);
}

char PlanTest::letterOf(unsigned image) const {
  if (image == kFlatImage) return 'F';
  if (image == kPictureOfT) return 'T';
  if (image == kPictureOfU) return 'U';
  for (const auto& [id, letter] : letters_)
    if (id == image) return letter;
  return '?';
}

std::string PlanTest::describe(bool draws_only) {
  std::string out;
  auto add = [&out](const std::string& word) { out += (out.empty() ? "" : " ") + word; };
  for (const PlanStep& s : planner_.plan().steps) {
    switch (s.kind) {
      case PlanStep::kBind:
        if (!draws_only) add(std::string("[") + targetLetter(s.target.id) + "]");
        break;
      case PlanStep::kUnbind:
        if (!draws_only) add("[]");
        break;
      case PlanStep::kClear:
        if (!draws_only) add(std::string("clear:") + targetLetter(s.target.id));
        break;
      case PlanStep::kVertices:
        break;
      case PlanStep::kScissor:
        // "{x,y wxh}" a scissor on that box of pixels, "{}" none.
        if (draws_only) break;
        // A box with no width reads as no scissor.
        if (s.scissor[2] > 0)
          add("{" + std::to_string(s.scissor[0]) + "," + std::to_string(s.scissor[1]) + " " +
              std::to_string(s.scissor[2]) + "x" + std::to_string(s.scissor[3]) + "}");
        else
          add("{}");
        break;
      case PlanStep::kDraw: {
        std::string word(1, letterOf(s.state.image));
        const BlendFunc b = s.state.blend;
        if (b == BlendFunc{blend::ONE, blend::ZERO})
          word += "=";
        else if (b == BlendFunc{blend::ONE, blend::ONE})
          word += "+";
        else if (!(b == blend::NORMAL))
          word += "~";
        // Marks follow the blend sign in a fixed order: two tinted quads of A, added and sampled
        // nearest, read "A+tn*2".
        if (s.state.tinted) word += "t";
        if (s.state.nearest) word += "n";
        if (!(s.state.mask == ColorMask{})) word += "m";
        add(word + "*" + std::to_string(s.count));
        break;
      }
    }
  }
  // Steps left out by draws_only are dropped here too: after draws(), steps() cannot bring them
  // back.
  planner_.plan().clear();
  return out;
}

std::string PlanTest::steps() { return describe(false); }
std::string PlanTest::draws() { return describe(true); }

std::string PlanTest::endFrame() {
  planner_.endFrame();
  return draws();
}

std::vector<PlannedRun> PlanTest::endFrameRuns() {
  planner_.endFrame();
  std::vector<PlannedRun> runs;
  const FramePlan& plan = planner_.plan();
  size_t batch = 0;
  for (const PlanStep& s : plan.steps) {
    // A draw counts its quads from the start of the latest vertex upload, so that start is
    // remembered as the steps go by.
    if (s.kind == PlanStep::kVertices) batch = s.first;
    if (s.kind != PlanStep::kDraw) continue;
    PlannedRun run{letterOf(s.state.image), s.state, {}};
    // Four vertices a quad: with a batch starting at vertex 8 and a draw whose first quad is 2,
    // the second quad (q = 1) begins at 8 + 3 * 4 = 20.
    for (size_t q = 0; q < s.count; ++q)
      run.boxes.push_back(boxOf(&plan.vertices[batch + (s.first + q) * 4]));
    runs.push_back(run);
  }
  planner_.plan().clear();
  return runs;
}

}  // namespace engine::test
