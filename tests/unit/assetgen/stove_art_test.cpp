// The stove scene's pictures and sound, checked against the layout that uses them: where the
// scene puts each picture (design units, y up, a sprite's position is its centre), how its
// drops are tested (two boxes overlap) and how the frying sound loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/unit/assetgen/mp3_file.h"
#include "tests/unit/assetgen/png_file.h"

namespace {

struct Box {
  double left, bottom, right, top;
};

bool overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// A picture as the scene places it: centred on (x, y), scaled on both axes.
struct Placed {
  PngFile png;
  double x, y, scale = 1;

  Box box() const {
    double hw = png.width * scale / 2, hh = png.height * scale / 2;
    return {x - hw, y - hh, x + hw, y + hh};
  }
  Box boxAt(double cx, double cy) const { return Placed{png, cx, cy, scale}.box(); }
  // The pixel (unscaled pictures only) under design point (dx, dy); false when outside.
  bool pixelAt(double dx, double dy, const uint8_t** rgba) const {
    int px = int(std::floor(dx - (x - png.width / 2.0)));
    int py = int(std::floor((y + png.height / 2.0) - dy));
    if (px < 0 || py < 0 || px >= png.width || py >= png.height) return false;
    *rgba = &png.rgba[(size_t(py) * png.width + px) * 4];
    return true;
  }
  // Design points of the picture's mostly opaque pixels.
  template <typename Visit>
  void eachOpaque(Visit visit) const {
    for (int py = 0; py < png.height; ++py) {
      for (int px = 0; px < png.width; ++px) {
        if (png.rgba[(size_t(py) * png.width + px) * 4 + 3] > 200) {
          visit(x - png.width / 2.0 + px + 0.5, y + png.height / 2.0 - py - 0.5);
        }
      }
    }
  }
};

Placed place(const char* name, double x, double y, double scale = 1) {
  PngFile png = readPng(assetPath(name));
  EXPECT_TRUE(png.valid) << name;
  return {png, x, y, scale};
}

bool opaque(const uint8_t* rgba) { return rgba[3] > 200; }

// The non-stick surface, as against the pan's red wall.
bool darkGrey(const uint8_t* rgba) {
  double luminance = (0.3 * rgba[0] + 0.59 * rgba[1] + 0.11 * rgba[2]) / 255;
  return luminance < 0.5 && std::abs(rgba[0] - rgba[1]) < 30;
}

const double kPlateX[] = {420, 530, 641};
// Where the fried patty and the onion pieces lie in the pan: "<prefix>1.png" raw,
// "<prefix>3.png" fried.
const struct {
  const char* prefix;
  double x, y;
} kInPan[] = {{"tikki_big", 425, 411},
              {"onion_big", 340, 490},
              {"onion_big", 490, 490},
              {"onion_big", 410, 350}};
constexpr double kPlateY = 873;
const double kSlotX[] = {417, 530, 641};
constexpr double kSlotY = 887;

TEST(StoveArt, PicturesHaveTheSizesTheLayoutIsWorkedOutWith) {
  const struct {
    const char* name;
    int width, height;
  } sized[] = {
      {"stove.png", 740, 740},           {"stovebtn.png", 100, 100},   {"nonstick.png", 440, 524},
      {"finalsize_plate.png", 392, 172}, {"Icon.png", 312, 312},       {"Icon-72.png", 244, 244},
      {"tikki_small1.png", 92, 80},      {"tikki_big1.png", 170, 150}, {"onion_small1.png", 88, 78},
      {"onion_big1.png", 96, 86},        {"flame1.png", 520, 540},     {"burn1.png", 420, 500},
  };
  for (const auto& s : sized) {
    PngFile png = readPng(assetPath(s.name));
    ASSERT_TRUE(png.valid) << s.name;
    EXPECT_EQ(png.width, s.width) << s.name;
    EXPECT_EQ(png.height, s.height) << s.name;
  }
}

// A texture change keeps the sprite's size and the frame animations run centred on one
// sprite, so every picture of a set has its first picture's size and differs from the one
// before it.
TEST(StoveArt, EachSetSharesItsFirstSizeAndEveryPictureDiffers) {
  const std::vector<std::vector<std::string>> sets = {
      {"tikki_small1.png", "tikki_small3.png"},
      {"tikki_big1.png", "tikki_big2.png", "tikki_big3.png"},
      {"onion_small1.png", "onion_small3.png"},
      {"onion_big1.png", "onion_big2.png", "onion_big3.png"},
      {"flame1.png", "flame2.png", "flame3.png"},
      {"burn1.png", "burn2.png", "burn3.png", "burn4.png", "burn5.png", "burn6.png"},
  };
  for (const auto& set : sets) {
    PngFile first = readPng(assetPath(set[0]));
    ASSERT_TRUE(first.valid) << set[0];
    PngFile before = first;
    for (size_t i = 1; i < set.size(); ++i) {
      PngFile png = readPng(assetPath(set[i]));
      ASSERT_TRUE(png.valid) << set[i];
      EXPECT_EQ(png.width, first.width) << set[i];
      EXPECT_EQ(png.height, first.height) << set[i];
      EXPECT_NE(png.rgba, before.rgba) << set[i] << " looks like the picture before it";
      before = png;
    }
  }
}

// Mean colour of the opaque pixels, 0..1 per channel.
struct Mean {
  double r = 0, g = 0, b = 0;
};

Mean meanColour(const PngFile& png) {
  Mean m;
  int n = 0;
  for (size_t i = 0; i + 3 < png.rgba.size(); i += 4) {
    if (png.rgba[i + 3] <= 200) continue;
    m.r += png.rgba[i];
    m.g += png.rgba[i + 1];
    m.b += png.rgba[i + 2];
    ++n;
  }
  if (n > 0) m = {m.r / n / 255, m.g / n / 255, m.b / n / 255};
  return m;
}

// Share of the opaque pixels whose colour moved clearly between two stages.
double changedShare(const PngFile& a, const PngFile& b) {
  int opaquePixels = 0, changed = 0;
  for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
    if (a.rgba[i + 3] <= 200) continue;
    ++opaquePixels;
    int d = std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
            std::abs(a.rgba[i + 2] - b.rgba[i + 2]);
    changed += d > 60;
  }
  return opaquePixels ? double(changed) / opaquePixels : 0;
}

// Raw, salted and fried must be told apart at a glance: raw patties pink-red, fried ones
// brown and darker; raw onion pale, fried onion golden; each stage visibly changed.
TEST(StoveArt, RawSaltedAndFriedFoodLookClearlyDifferent) {
  const std::vector<std::vector<std::string>> stages = {
      {"tikki_small1.png", "tikki_small3.png"},
      {"tikki_big1.png", "tikki_big2.png", "tikki_big3.png"},
      {"onion_small1.png", "onion_small3.png"},
      {"onion_big1.png", "onion_big2.png", "onion_big3.png"},
  };
  for (const auto& set : stages) {
    for (size_t i = 1; i < set.size(); ++i) {
      EXPECT_GT(changedShare(readPng(assetPath(set[i - 1])), readPng(assetPath(set[i]))), 0.08)
          << set[i] << " after " << set[i - 1];
    }
  }
  for (const char* prefix : {"tikki_small", "tikki_big"}) {
    Mean raw = meanColour(readPng(assetPath(prefix + std::string("1.png"))));
    Mean done = meanColour(readPng(assetPath(prefix + std::string("3.png"))));
    EXPECT_GT(raw.r - raw.g, 0.3) << prefix << "1 is not pink-red";
    EXPECT_LT(done.r + done.g + done.b, (raw.r + raw.g + raw.b) * 0.75)
        << prefix << "3 is not clearly darker than raw";
  }
  for (const char* prefix : {"onion_small", "onion_big"}) {
    Mean raw = meanColour(readPng(assetPath(prefix + std::string("1.png"))));
    Mean done = meanColour(readPng(assetPath(prefix + std::string("3.png"))));
    EXPECT_GT(done.r - done.b, (raw.r - raw.b) + 0.25) << prefix << "3 is not golden";
  }
}

// Fried onion falls apart into its rings, see-through between them and in the middle, so that
// it reads as fried onion rings and not as a biscuit; the raw slice is one whole disc. Counted
// along the row through the middle of the piece's opaque box: the stretches of onion it
// crosses, and whether the middle itself shows through.
TEST(StoveArt, OnionInThePanFallsApartIntoRingsAndTheRawSliceIsWhole) {
  const struct {
    const char* name;
    bool rings;
  } pieces[] = {{"onion_small1.png", false},
                {"onion_big1.png", false},
                {"onion_big2.png", true},
                {"onion_big3.png", true},
                {"onion_small3.png", true}};
  for (const auto& p : pieces) {
    const PngFile png = readPng(assetPath(p.name));
    ASSERT_TRUE(png.valid) << p.name;
    int left = png.width, right = -1, top = png.height, bottom = -1;
    for (int y = 0; y < png.height; ++y) {
      for (int x = 0; x < png.width; ++x) {
        if (png.alpha(x, y) <= 128) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    const int midX = (left + right) / 2, midY = (top + bottom) / 2;
    int stretches = 0;
    for (int x = left; x <= right; ++x) {
      stretches += png.alpha(x, midY) > 128 && (x == left || png.alpha(x - 1, midY) <= 128);
    }
    if (p.rings) {
      EXPECT_LT(png.alpha(midX, midY), 64) << p.name << ": the middle does not show through";
      EXPECT_GE(stretches, 4) << p.name << ": not two rings on each side of the middle";
    } else {
      EXPECT_EQ(png.alpha(midX, midY), 255) << p.name;
      EXPECT_EQ(stretches, 1) << p.name << ": the raw slice is not whole";
    }
  }
}

// The pan's wall as drawn: the opaque extent of nonstick.png through its bowl, in design
// units. The column through the sprite's centre crosses the bowl and misses the handle, which
// reaches down to the left; the row through the middle of that column is the bowl's widest.
Box panRim(const Placed& pan) {
  const uint8_t* px;
  double top = -1, bottom = -1;
  for (double y = pan.box().top - 0.5; y > pan.box().bottom; y -= 1) {
    if (pan.pixelAt(pan.x, y, &px) && opaque(px)) {
      if (top < 0) top = y + 0.5;
      bottom = y - 0.5;
    }
  }
  double middle = (top + bottom) / 2, left = -1, right = -1;
  for (double x = pan.box().left + 0.5; x < pan.box().right; x += 1) {
    if (pan.pixelAt(x, middle, &px) && opaque(px)) {
      if (left < 0) left = x - 0.5;
      right = x + 0.5;
    }
  }
  return {left, bottom, right, top};
}

// A piece counts as in the pan when its box overlaps the drop area. Centred anywhere on the
// pan, up to its wall on every side, it must count; lying beside the pan, its box clear of
// the pan's, it must not.
TEST(StoveArt, ADropOnThePanCountsAndADropBesideItDoesNot) {
  Placed pan = place("nonstick.png", 405, 340);
  Box rim = panRim(pan);
  ASSERT_GT(rim.right - rim.left, 300) << "the pan is too small to hold the food";
  double midX = (rim.left + rim.right) / 2, midY = (rim.bottom + rim.top) / 2;
  const struct {
    const char* piece;
    Placed area;
  } cases[] = {
      {"tikki_small1.png", place("Icon.png", 418, 413)},
      {"onion_small1.png", place("Icon-72.png", 418, 425, 1.3)},
  };
  for (const auto& c : cases) {
    Placed piece = place(c.piece, 0, 0);
    double hw = piece.png.width / 2.0, hh = piece.png.height / 2.0;
    const struct {
      const char* where;
      double x, y;
    } on[] = {{"left wall", rim.left + 1, midY},
              {"right wall", rim.right - 1, midY},
              {"far wall", midX, rim.top - 1},
              {"near wall", midX, rim.bottom + 1},
              {"middle", midX, midY}},
      beside[] = {{"left of the pan", rim.left - hw - 1, midY},
                  {"right of the pan", rim.right + hw + 1, midY},
                  {"above the pan", midX, rim.top + hh + 1},
                  {"below the pan", midX, rim.bottom - hh - 1}};
    for (const auto& p : on) {
      EXPECT_TRUE(overlap(piece.boxAt(p.x, p.y), c.area.box())) << c.piece << " on the " << p.where;
    }
    for (const auto& p : beside) {
      EXPECT_FALSE(overlap(piece.boxAt(p.x, p.y), c.area.box())) << c.piece << " " << p.where;
    }
  }
}

// A fried piece dragged onto its plate place counts; one let go in the pan, where it lay,
// does not count as on any place.
TEST(StoveArt, APlatePlaceTakesItsPieceAndNotOneLeftInThePan) {
  Placed slot = place("Icon.png", 0, 0);
  for (const auto& p : kInPan) {
    std::string name = p.prefix + std::string("3.png");
    Placed piece = place(name.c_str(), 0, 0);
    for (int n = 0; n < 3; ++n) {
      Box area = slot.boxAt(kSlotX[n], kSlotY);
      EXPECT_TRUE(overlap(piece.boxAt(kPlateX[n], kPlateY), area)) << name << " place " << n;
      EXPECT_FALSE(overlap(piece.boxAt(p.x, p.y), area))
          << name << " in the pan at " << p.x << "," << p.y << " counts for place " << n;
    }
  }
}

// Every opaque pixel of the food lies over the pan's dark grey cooking surface, not its red
// wall and not beside the pan.
TEST(StoveArt, FoodInThePanLiesOnItsCookingSurface) {
  Placed pan = place("nonstick.png", 405, 340);
  for (const auto& p : kInPan) {
    std::string name = p.prefix + std::string("1.png");
    int off = 0;
    place(name.c_str(), p.x, p.y).eachOpaque([&](double x, double y) {
      const uint8_t* px;
      off += !(pan.pixelAt(x, y, &px) && opaque(px) && darkGrey(px));
    });
    EXPECT_EQ(off, 0) << name << " at " << p.x << "," << p.y;
  }
}

// The three pieces on the plate lie on the plate and clear of each other.
TEST(StoveArt, ThePlateHoldsThreePiecesSideBySide) {
  Placed plate = place("finalsize_plate.png", 520, 888);
  for (const char* name : {"tikki_small1.png", "onion_small1.png"}) {
    for (int n = 0; n < 3; ++n) {
      Placed piece = place(name, kPlateX[n], kPlateY);
      int off = 0;
      piece.eachOpaque([&](double x, double y) {
        const uint8_t* px;
        off += !(plate.pixelAt(x, y, &px) && opaque(px));
      });
      EXPECT_EQ(off, 0) << name << " at place " << n;
      if (n > 0) {
        EXPECT_FALSE(overlap(piece.box(), place(name, kPlateX[n - 1], kPlateY).box()))
            << name << " places " << n - 1 << " and " << n;
      }
    }
  }
}

// Opaque pixels of `top` not covered by an opaque pixel of `cover`, counted per quarter round
// (cx, cy): right, up, left, down.
std::vector<int> uncoveredByQuarter(const Placed& top, const Placed& cover, double cx, double cy) {
  std::vector<int> quarters(4, 0);
  top.eachOpaque([&](double x, double y) {
    const uint8_t* px;
    if (cover.pixelAt(x, y, &px) && opaque(px)) return;
    double a = std::atan2(y - cy, x - cx);
    int q = int(std::floor((a + M_PI / 4) / (M_PI / 2)) + 4) % 4;
    ++quarters[q];
  });
  return quarters;
}

// The flame burns under the pan, which is drawn over it: it must show all round the pan.
TEST(StoveArt, FlamesShowAllRoundThePan) {
  Placed pan = place("nonstick.png", 405, 340);
  Box rim = panRim(pan);
  for (const char* name : {"flame1.png", "flame2.png", "flame3.png"}) {
    std::vector<int> shown = uncoveredByQuarter(
        place(name, 400, 445), pan, (rim.left + rim.right) / 2, (rim.bottom + rim.top) / 2);
    for (int q = 0; q < 4; ++q) EXPECT_GT(shown[q], 2000) << name << " quarter " << q;
  }
}

// The sizzle lies under the patty (which is drawn over it): steam must rise above the patty
// and spatter must show round it in every frame.
TEST(StoveArt, SizzleShowsRoundAndAboveThePatty) {
  Placed patty = place("tikki_big1.png", 425, 411);
  for (int f = 1; f <= 6; ++f) {
    std::string name = "burn" + std::to_string(f) + ".png";
    Placed burn = place(name.c_str(), 420, 415);
    std::vector<int> shown = uncoveredByQuarter(burn, patty, 425, 411);
    EXPECT_GT(shown[1], 1500) << name << ": too little steam above the patty";
    EXPECT_GT(shown[0] + shown[2] + shown[3], 300) << name << ": nothing round the patty";
  }
}

// The knob turns a quarter for ON and a half for OFF: it reads only if it is not the same
// picture when turned.
TEST(StoveArt, TheKnobLooksDifferentWhenTurned) {
  PngFile knob = readPng(assetPath("stovebtn.png"));
  ASSERT_TRUE(knob.valid);
  ASSERT_EQ(knob.width, knob.height);
  const int n = knob.width;
  auto rotated = [&](int quarters) {
    std::vector<uint8_t> out(knob.rgba.size());
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        int sx = x, sy = y;
        for (int q = 0; q < quarters; ++q) std::tie(sx, sy) = std::pair{sy, n - 1 - sx};
        std::copy_n(&knob.rgba[(size_t(sy) * n + sx) * 4], 4, &out[(size_t(y) * n + x) * 4]);
      }
    }
    return out;
  };
  for (int quarters : {1, 2}) {
    std::vector<uint8_t> turned = rotated(quarters);
    int differing = 0;
    for (size_t i = 0; i < turned.size(); i += 4) {
      differing +=
          std::abs(turned[i] - knob.rgba[i]) + std::abs(turned[i + 1] - knob.rgba[i + 1]) > 80;
    }
    EXPECT_GT(differing, n * n / 50) << quarters << " quarter turns";
  }
}

// The frying sound loops for as long as food is in the pan: a steady sizzle whose last sample
// runs on into its first like any other step (no click), with no fade to silence at either
// end (the sizzle would pulse).
TEST(FrySound, LoopsSteadilyWithoutAClick) {
  Mp3File mp3 = decodeMp3(assetPath("fry.mp3"));
  ASSERT_TRUE(mp3.valid);
  EXPECT_EQ(mp3.rate, 44100);
  EXPECT_GE(mp3.seconds(), 1.0);
  EXPECT_LE(mp3.seconds(), 3.0);
  const std::vector<float>& s = mp3.samples;
  float peak = mp3.peak(0, s.size());
  EXPECT_GT(peak, 0.5f) << "quieter than -6 dBFS";
  EXPECT_LT(peak, 0.89f) << "louder than -1 dBFS";

  std::vector<float> steps;
  for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
  std::sort(steps.begin(), steps.end());
  float join = std::fabs(s.front() - s.back());
  EXPECT_LE(join, steps[steps.size() * 999 / 1000]) << "the loop point jumps";

  auto rms = [&](size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(to - from));
  };
  const size_t edge = 441;  // 10 ms
  double whole = rms(0, s.size());
  for (auto [from, to] : {std::pair{size_t(0), edge}, std::pair{s.size() - edge, s.size()}}) {
    EXPECT_GT(rms(from, to), whole * 0.5) << "fades at " << from;
    EXPECT_LT(rms(from, to), whole * 2.0) << "bursts at " << from;
  }
  // Steady all through: no stretch of 50 ms falls silent.
  for (size_t from = 0; from + 2205 <= s.size(); from += 2205) {
    EXPECT_GT(rms(from, from + 2205), whole * 0.4) << "drops out at " << from;
  }
}

}  // namespace
