// The assembly step's pictures and sound, checked against the layout the scene gives them:
// the strips' rows on their bars, the burger's layers in their slots, the decorations on the
// screen, the sauce pour, the bite mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/unit/assetgen/mp3_file.h"
#include "tests/unit/assetgen/png_file.h"

namespace {

constexpr double kScreenW = 768;

PngFile load(const std::string& name) {
  PngFile png = readPng(assetPath(name));
  EXPECT_TRUE(png.valid) << name;
  return png;
}

int alphaAt(const PngFile& png, int x, int y) {
  return png.rgba[(size_t(y) * png.width + x) * 4 + 3];
}

// The box of the picture's mostly opaque pixels, in picture rows and columns (y down).
struct Box {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive
  bool empty() const { return right < left; }
};

Box opaqueBox(const PngFile& png) {
  Box box{png.width, png.height, -1, -1};
  for (int y = 0; y < png.height; ++y) {
    for (int x = 0; x < png.width; ++x) {
      if (alphaAt(png, x, y) <= 128) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

// Where a picture's opaque box lands in design units (y up) when its sprite stands at
// (x, y) with scale s: the sprite's position is the picture's centre.
struct Span {
  double left, right, bottom, top;
};

Span placed(const PngFile& png, double x, double y, double s) {
  Box b = opaqueBox(png);
  return {x + s * (b.left - png.width / 2.0), x + s * (b.right + 1 - png.width / 2.0),
          y - s * (b.bottom + 1 - png.height / 2.0), y - s * (b.top - png.height / 2.0)};
}

// ---- The strips ----
//
// How the scene builds a strip, and where its row lands. The strip (content W x H, view
// rectangle (0, 815, 768, 920)) adds its panel with addChildWithSize and AlignCenter: its
// margin is 0.025 x 920 = 23, the panel's size is the unscaled size of one button (its height
// h), and the panel's origin goes to (W / 2, H - 23 - h / 2) in the strip; a menu's anchor does
// not move it. The engine menu centres its row (buttons at their scale, 85 apart) on that
// origin. The strip stands at (0, y) and scrolls between x = 0 and x = 768 - W.
constexpr double kMargin = 0.025 * 920;
constexpr double kGap = 85;
constexpr double kBarScaleY = 0.65;

struct Strip {
  const char* name;
  std::vector<std::pair<std::string, double>> buttons;  // picture and scale, left to right
  std::string sizedFrom;                                // the panel takes this button's size
  double width, height, y;
  std::vector<double> bars;  // where the bars it is shown on stand (x 383)
  bool buttonsInsideBar;     // every button's opaque part within the bar
};

std::vector<Strip> strips() {
  std::vector<Strip> all;
  Strip items{"ingredients", {}, "cheesebtn.png", 2250, 890, 60, {870}, true};
  for (const char* name :
       {"tikkibtn.png", "kakdibtn.png", "tomatobtn.png", "onionbtn.png", "cheesebtn.png",
        "leaf1btn.png", "chickenbtn.png", "btn_ketchup.png", "burgerbtn.png"}) {
    items.buttons.push_back({name, 1.0});
  }
  all.push_back(items);
  Strip buns{"buns", {}, "burgerbtn1.png", 1750, 890, 60, {850}, true};
  for (int n = 1; n <= 7; ++n)
    buns.buttons.push_back({"burgerbtn" + std::to_string(n) + ".png", 1.0});
  all.push_back(buns);
  // The decoration strip opens over whichever bar is showing: the first at 870, or the
  // second at 850 after the bun strip.
  Strip decor{"decorations", {}, "decorate1.png", 2000, 910, 190, {870, 850}, false};
  for (int n = 0; n <= 7; ++n) {
    decor.buttons.push_back({"decorate" + std::to_string(n) + ".png", n == 0 ? 0.2 : 0.3});
  }
  all.push_back(decor);
  return all;
}

struct Row {
  double y;          // the row's middle on the screen
  double firstLeft;  // the first button's left edge with the strip at x = 0
  double lastRight;  // the last button's right edge with the strip at x = 768 - W
};

Row rowOf(const Strip& strip) {
  const PngFile panel = load(strip.sizedFrom);
  double rowWidth = kGap * (strip.buttons.size() - 1);
  for (const auto& [name, scale] : strip.buttons) rowWidth += load(name).width * scale;
  const double originX = strip.width / 2;
  return {strip.y + strip.height - kMargin - panel.height / 2.0, originX - rowWidth / 2,
          kScreenW - strip.width + originX + rowWidth / 2};
}

// The bar's opaque band on the screen when it stands at y.
std::pair<double, double> barBand(double y) {
  const PngFile bar = load("penalhori.png");
  Span s = placed(bar, 383, 0, 1);
  double bottom = y + s.bottom * kBarScaleY, top = y + s.top * kBarScaleY;
  return {bottom, top};
}

TEST(AssemblyStrips, TheBarSpansTheScreen) {
  const PngFile bar = load("penalhori.png");
  EXPECT_LE(383 - bar.width / 2.0, 0);
  EXPECT_GE(383 + bar.width / 2.0, kScreenW);
}

TEST(AssemblyStrips, EveryRowSitsOnItsBar) {
  for (const Strip& strip : strips()) {
    const PngFile panel = load(strip.sizedFrom);
    // The panel fits the strip as built: a taller one would grow the strip and move the row.
    ASSERT_LE(2 * kMargin + panel.height, strip.height) << strip.name;
    const Row row = rowOf(strip);
    for (double barY : strip.bars) {
      auto [bottom, top] = barBand(barY);
      EXPECT_GE(row.y, bottom + (top - bottom) / 4) << strip.name << " on the bar at " << barY;
      EXPECT_LE(row.y, top - (top - bottom) / 4) << strip.name << " on the bar at " << barY;
      if (!strip.buttonsInsideBar) continue;
      for (const auto& [name, scale] : strip.buttons) {
        Span b = placed(load(name), 0, row.y, scale);
        EXPECT_GE(b.bottom, bottom - 2) << name << " hangs below its bar";
        EXPECT_LE(b.top, top + 2) << name << " sticks out above its bar";
      }
    }
    if (!strip.buttonsInsideBar) {
      // Over either bar, the buttons stay within the two bars' reach.
      const double low = barBand(850).first, high = barBand(870).second;
      for (const auto& [name, scale] : strip.buttons) {
        Span b = placed(load(name), 0, row.y, scale);
        EXPECT_GE(b.bottom, low) << name;
        EXPECT_LE(b.top, high) << name;
      }
    }
  }
}

TEST(AssemblyStrips, BothEndsOfEveryRowScrollIntoView) {
  for (const Strip& strip : strips()) {
    const Row row = rowOf(strip);
    EXPECT_GE(row.firstLeft, 0) << strip.name << ": the first button starts off the screen";
    EXPECT_LE(row.lastRight, kScreenW) << strip.name << ": the last button never comes in";
    // No wide empty stretch before the first or after the last button either.
    EXPECT_LE(row.firstLeft, 40) << strip.name;
    EXPECT_GE(row.lastRight, kScreenW - 40) << strip.name;
  }
}

// ---- The burger ----

TEST(AssemblyBurger, PicturesGivenLaterKeepTheFirstOnesSize) {
  const std::pair<const char*, std::vector<std::string>> families[] = {
      {"leaf2.png", {"leaf3.png"}},
      {"onioncut2.png", {"onioncut1.png"}},
      {"burger1.png",
       {"burger2.png", "burger3.png", "burger4.png", "burger5.png", "burger6.png", "burger7.png"}},
      {"bg1.png",
       {"bg2.png", "bg3.png", "bg4.png", "bg5.png", "bg6.png", "bg7.png", "bg8.png", "bg9.png",
        "bg10.png", "bg11.png"}},
  };
  for (const auto& [first, later] : families) {
    const PngFile a = load(first);
    for (const std::string& name : later) {
      const PngFile b = load(name);
      EXPECT_EQ(b.width, a.width) << name;
      EXPECT_EQ(b.height, a.height) << name;
    }
  }
  const PngFile bg = load("bg1.png");
  EXPECT_EQ(bg.width, 768);
  EXPECT_EQ(bg.height, 1024);
}

// Each kind is laid at its own height, 30 units a level; wherever it is laid, a layer must
// cover the middle of its slot (so that no gap shows between layers), stay near it, and be a
// thin, wide band.
TEST(AssemblyBurger, EveryLayerFillsItsSlot) {
  struct Laid {
    const char* name;
    double x, y;  // where the game puts it
    double slotMiddle;
  };
  const Laid layers[] = {
      {"tikki.png", 370, 310, 310},          {"chicken.png", 380, 310, 310},
      {"cheesecut.png", 385, 305, 310},      {"leaf2.png", 360, 350, 340},
      {"leaf3.png", 360, 320, 310},          {"kakdicut.png", 340, 320, 310},
      {"tomatocut3.png", 360, 320, 310},     {"onioncut2.png", 370, 340, 310},
      {"onioncut1.png", 370, 370, 340},      {"centersauceimg.png", 350, 280, 310},
      {"centersauceimg.png", 350, 390, 430},
  };
  for (const Laid& l : layers) {
    Span s = placed(load(l.name), l.x, l.y, 1);
    EXPECT_LE(s.bottom, l.slotMiddle - 12) << l.name << " at " << l.y;
    EXPECT_GE(s.top, l.slotMiddle + 8) << l.name << " at " << l.y;
    EXPECT_GE(s.bottom, l.slotMiddle - 40) << l.name << " at " << l.y;  // drips may hang
    EXPECT_LE(s.top, l.slotMiddle + 30) << l.name << " at " << l.y;
    EXPECT_LE(s.top - s.bottom, 60) << l.name << " is too thick for a 30-unit layer";
    EXPECT_GE(s.right - s.left, 280) << l.name << " is narrower than the bun";
  }
}

// The burger's onion layer is the stove's fried onion, golden as the pieces that come back from
// the pan, not the raw onion's white and purple: shares of the opaque pixels that are golden
// (red and green well above blue) and that are raw onion's (more blue than green).
TEST(AssemblyBurger, TheOnionLayerIsTheOnionFriedOnTheStove) {
  for (const char* name : {"onion_small3.png", "onioncut1.png", "onioncut2.png"}) {
    const PngFile png = load(name);
    int opaque = 0, golden = 0, raw = 0;
    for (size_t i = 0; i + 3 < png.rgba.size(); i += 4) {
      if (png.rgba[i + 3] <= 200) continue;
      const int r = png.rgba[i], g = png.rgba[i + 1], b = png.rgba[i + 2];
      ++opaque;
      golden += r > 140 && g > b + 40;
      raw += b > g + 5;
    }
    ASSERT_GT(opaque, 0) << name;
    EXPECT_GE(golden, opaque * 3 / 10) << name << " is not golden";
    EXPECT_LE(raw, opaque / 20) << name << " shows raw onion";
  }
}

TEST(AssemblyBurger, TheBunAndTheLidCloseTheStack) {
  // The bottom bun at (370, 448) shows only low down, its top just under the first slot.
  Span bun = placed(load("burgerdwn.png"), 370, 448, 1);
  EXPECT_NEAR(bun.top, 305, 8);
  EXPECT_GE(bun.bottom, 200);  // on the plate
  Span plate = placed(load("plate.png"), 370, 235, 1);
  EXPECT_LT(plate.bottom, bun.bottom);
  EXPECT_GT(plate.top, bun.bottom);
  // The lid at 330 + 30 (L - 1) rests on layer L - 1, whose slot ends at 295 + 30 (L - 1); at
  // its highest place, 710, it stays under the strip's bar.
  for (int style = 1; style <= 7; ++style) {
    const std::string name = "burger" + std::to_string(style) + ".png";
    const PngFile lid = load(name);
    for (int level = 1; level <= 13; ++level) {
      Span s = placed(lid, 370, 330 + 30 * (level - 1), 1);
      double slotTop = 295 + 30 * (level - 1);
      EXPECT_LE(s.bottom, slotTop) << name << " floats above level " << level - 1;
      EXPECT_GE(s.bottom, slotTop - 15) << name << " sinks into level " << level - 1;
    }
    EXPECT_LE(placed(lid, 370, 710, 1).top, barBand(870).first) << name;
    EXPECT_GE(placed(lid, 370, 330, 1).right - placed(lid, 370, 330, 1).left, 300) << name;
  }
}

// ---- Decorations, sauce, bite ----

TEST(AssemblyDecorations, StandWhollyOnTheScreenBesideTheBurger) {
  struct Spot {
    int number;
    double x, y, scale;
  };
  const Spot spots[] = {{1, 35, 282, 0.7},  {2, 35, 282, 0.7},  {5, 35, 282, 0.7},
                        {3, 715, 180, 0.6}, {4, 715, 180, 0.7}, {6, 715, 180, 0.7},
                        {7, 715, 180, 0.6}};
  for (const Spot& s : spots) {
    const std::string name = "decorate" + std::to_string(s.number) + ".png";
    Span d = placed(load(name), s.x, s.y, s.scale);
    EXPECT_GE(d.left, 0) << name;
    EXPECT_LE(d.right, kScreenW) << name;
    EXPECT_GE(d.bottom, 0) << name;
    // Clear of the burger's column, which starts at x 180 and ends at 555.
    if (s.x < 384) {
      EXPECT_LE(d.right, 200) << name;
    } else {
      EXPECT_GE(d.left, 545) << name;
    }
    EXPECT_GE(d.top - d.bottom, 150) << name << " is too small to see";
  }
}

TEST(AssemblySauce, EveryFrameHasTheBottlesSizeAndThePourLandsOnTheStack) {
  const PngFile first = load("sauce1.png");
  // The game pours at (300, Y) and lays the sauce about (350, Y - 150).
  const int landX = first.width / 2 + 50, landY = first.height / 2 + 150;
  for (int n = 1; n <= 19; ++n) {
    const std::string name = "sauce" + std::to_string(n) + ".png";
    const PngFile frame = load(name);
    ASSERT_EQ(frame.width, first.width) << name;
    ASSERT_EQ(frame.height, first.height) << name;
    const bool poured = n >= 8;
    EXPECT_EQ(alphaAt(frame, landX, landY) > 200, poured) << name;
    if (n > 1) {
      EXPECT_NE(frame.rgba, load("sauce" + std::to_string(n - 1) + ".png").rgba) << name;
    }
  }
  // The carried bottle stands round the sprite's centre, where the finger holds it.
  Box bottle = opaqueBox(first);
  EXPECT_LE(bottle.left, first.width / 2);
  EXPECT_GE(bottle.right, first.width / 2);
}

TEST(AssemblyEating, TheBiteMarkIsOpaqueInsideAndClearOutside) {
  const PngFile bite = load("bite.png");
  const int c = bite.width / 2, r = bite.width * 35 / 100;
  for (int y = -r; y <= r; y += 4) {
    for (int x = -r; x <= r; x += 4) {
      if (x * x + y * y > r * r) continue;
      ASSERT_EQ(alphaAt(bite, c + x, c + y), 255) << "at " << x << "," << y;
    }
  }
  for (auto [x, y] : {std::pair{0, 0}, {bite.width - 1, 0}, {0, bite.height - 1}}) {
    EXPECT_EQ(alphaAt(bite, x, y), 0);
  }
  // At 0.5 it takes a mouthful, not the whole burger.
  EXPECT_GE(bite.width * 0.5, 90);
  EXPECT_LE(bite.width * 0.5, 150);
}

TEST(AssemblyEating, TheBiteSoundIsShortAndModerate) {
  Mp3File mp3 = decodeMp3(assetPath("bitesound.mp3"));
  ASSERT_TRUE(mp3.valid);
  EXPECT_GE(mp3.seconds(), 0.2);
  EXPECT_LE(mp3.seconds(), 0.4);
  float peak = mp3.peak(0, mp3.samples.size());
  EXPECT_GT(peak, 0.55f);  // about -3 dBFS
  EXPECT_LT(peak, 0.85f);
}

TEST(AssemblyPictures, ChoicesLookDifferent) {
  const std::vector<std::vector<std::string>> groups = {
      {"bg1.png", "bg2.png", "bg3.png", "bg4.png", "bg5.png", "bg6.png", "bg7.png", "bg8.png",
       "bg9.png", "bg10.png", "bg11.png"},
      {"burger1.png", "burger2.png", "burger3.png", "burger4.png", "burger5.png", "burger6.png",
       "burger7.png"},
      {"burgerbtn1.png", "burgerbtn2.png", "burgerbtn3.png", "burgerbtn4.png", "burgerbtn5.png",
       "burgerbtn6.png", "burgerbtn7.png"},
      {"decorate0.png", "decorate1.png", "decorate2.png", "decorate3.png", "decorate4.png",
       "decorate5.png", "decorate6.png", "decorate7.png"},
      {"leaf2.png", "leaf3.png"},
      {"onioncut1.png", "onioncut2.png"},
  };
  for (const auto& group : groups) {
    std::vector<PngFile> pictures;
    for (const std::string& name : group) pictures.push_back(load(name));
    for (size_t i = 0; i < group.size(); ++i) {
      for (size_t j = i + 1; j < group.size(); ++j) {
        EXPECT_NE(pictures[i].rgba, pictures[j].rgba) << group[i] << " and " << group[j];
      }
    }
  }
}

}  // namespace
