// The bite mark against the burgers it eats. The burger's pictures are laid as the assembly
// step lays them, and bites are stamped into their alpha as the eating view stamps the mark
// (each multiplies the alpha under it by one minus the mark's alpha, the mark at 0.5). After
// every bite, what is left of the burger must hang together: no bit of it may float in the
// sky, cut off from the bun that stands on the plate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/unit/assetgen/png_file.h"

namespace {

constexpr int kW = 768, kH = 1024;
constexpr double kBiteScale = 0.5;
// A piece that stops within this many units of the burger beside or under it rests on it: what
// shows between them is a hairline, as between two layers of the whole burger.
constexpr int kTouching = 6;
// Specks up to this many pixels (4 x 5 units, under half a millimetre on a phone held upright)
// are the soft edge of a bite, not crumbs.
constexpr int kSpeck = 20;

const PngFile& picture(const std::string& name) {
  static std::vector<std::pair<std::string, PngFile>> cache;
  for (const auto& [n, png] : cache)
    if (n == name) return png;
  cache.emplace_back(name, readPng(assetPath(name)));
  return cache.back().second;
}

// The alpha of the screen (768 x 1024 design units, rows from the top), 0..1 per pixel.
struct Screen {
  std::vector<float> alpha = std::vector<float>(size_t(kW) * kH, 0.0f);

  float& at(int x, int y) { return alpha[size_t(y) * kW + x]; }
  float at(int x, int y) const { return alpha[size_t(y) * kW + x]; }

  // Calls visit(screen x, screen row, picture alpha 0..1) for every pixel the picture covers
  // when its sprite stands at design (x, y) with scale s (sampled at pixel centres).
  template <typename Visit>
  static void cover(const PngFile& png, double x, double y, double s, Visit visit) {
    const double left = x - png.width * s / 2, top = kH - y - png.height * s / 2;
    const int x0 = std::max(0, int(left)), x1 = std::min(kW, int(left + png.width * s) + 1);
    const int y0 = std::max(0, int(top)), y1 = std::min(kH, int(top + png.height * s) + 1);
    for (int sy = y0; sy < y1; ++sy) {
      for (int sx = x0; sx < x1; ++sx) {
        const int px = int((sx + 0.5 - left) / s), py = int((sy + 0.5 - top) / s);
        if (px < 0 || py < 0 || px >= png.width || py >= png.height) continue;
        visit(sx, sy, png.alpha(px, py) / 255.0f);
      }
    }
  }
  void lay(const std::string& name, double x, double y) {
    const PngFile& png = picture(name);
    ASSERT_TRUE(png.valid) << name;
    cover(png, x, y, 1,
          [&](int sx, int sy, float a) { at(sx, sy) = 1 - (1 - at(sx, sy)) * (1 - a); });
  }
  void bite(double x, double y) {
    cover(picture("bite.png"), x, y, kBiteScale,
          [&](int sx, int sy, float a) { at(sx, sy) *= 1 - a; });
  }
};

// Where the assembly step lays each kind at level L (1 to 12), and the picture it shows there.
struct Laid {
  std::string name;
  double x, y;
};

Laid layer(const std::string& kind, int level) {
  const double up = 30.0 * (level - 1);
  if (kind == "patty") return {"tikki.png", 370, 310 + up};
  if (kind == "chicken") return {"chicken.png", level == 1 ? 380.0 : 385.0, 310 + up};
  if (kind == "cheese") return {"cheesecut.png", 385, 305 + up};
  if (kind == "cucumber") return {"kakdicut.png", 340, 320 + up};
  if (kind == "tomato") return {"tomatocut3.png", 360, 320 + up};
  if (kind == "leaf") return {level % 2 ? "leaf3.png" : "leaf2.png", 360, 320 + up};
  if (kind == "onion") {
    const bool second = level == 1 || (level % 2 == 1 && level <= 9);
    return {second ? "onioncut2.png" : "onioncut1.png", 370, 340 + up};
  }
  const double sauce[] = {280, 310, 340, 370, 390, 420, 450, 480, 510, 540, 570, 600};
  return {"centersauceimg.png", 350, sauce[level - 1]};
}

// The bottom bun, the layers from the bottom up and the bun top `lid` on them.
Screen burger(const std::vector<std::string>& kinds, int lid) {
  Screen s;
  s.lay("burgerdwn.png", 370, 448);
  int level = 1;
  for (const std::string& kind : kinds) {
    const Laid l = layer(kind, level++);
    s.lay(l.name, l.x, l.y);
  }
  s.lay("burger" + std::to_string(lid) + ".png", 370, 330 + 30.0 * (level - 1));
  return s;
}

struct Extent {
  int left = kW, right = -1, top = kH, bottom = -1;  // screen pixels, inclusive
};

Extent opaqueExtent(const Screen& s) {
  Extent e;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      if (s.at(x, y) < 0.5f) continue;
      e.left = std::min(e.left, x), e.right = std::max(e.right, x);
      e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
    }
  }
  return e;
}

// The pieces of the burger left standing (alpha at least one half) that are not connected to
// the bottom bun's lowest rows, where it stands on the plate. Pieces within kTouching of each
// other are one: each is widened by half of that, and the widened pieces are followed.
struct Crumb {
  int pixels = 0;
  int x = 0, y = 0;  // one of them, in design units
};

std::vector<Crumb> crumbs(const Screen& s, const Extent& e, int groundRows) {
  const int reach = kTouching / 2;
  const int x0 = std::max(0, e.left - reach), x1 = std::min(kW - 1, e.right + reach);
  const int y0 = std::max(0, e.top - reach), y1 = std::min(kH - 1, e.bottom + reach);
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  auto index = [&](int x, int y) { return size_t(y - y0) * w + (x - x0); };
  // Widened across, then up and down.
  std::vector<char> across(size_t(w) * h, 0), wide(size_t(w) * h, 0);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (s.at(x, y) < 0.5f) continue;
      for (int d = std::max(x0, x - reach); d <= std::min(x1, x + reach); ++d)
        across[index(d, y)] = 1;
    }
  }
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (!across[index(x, y)]) continue;
      for (int d = std::max(y0, y - reach); d <= std::min(y1, y + reach); ++d)
        wide[index(x, d)] = 1;
    }
  }
  std::vector<char> seen(size_t(w) * h, 0);
  std::vector<Crumb> found;
  std::vector<std::pair<int, int>> todo;
  for (int sy = y0; sy <= y1; ++sy) {
    for (int sx = x0; sx <= x1; ++sx) {
      if (seen[index(sx, sy)] || s.at(sx, sy) < 0.5f) continue;
      Crumb c{0, sx, kH - sy};
      bool grounded = false;
      todo.assign(1, {sx, sy});
      seen[index(sx, sy)] = 1;
      while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        if (s.at(x, y) >= 0.5f) {
          ++c.pixels;
          grounded = grounded || y > e.bottom - groundRows;
        }
        const std::pair<int, int> next[] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (auto [nx, ny] : next) {
          if (nx < x0 || nx > x1 || ny < y0 || ny > y1) continue;
          const size_t i = index(nx, ny);
          if (seen[i] || !wide[i]) continue;
          seen[i] = 1;
          todo.push_back({nx, ny});
        }
      }
      if (!grounded) found.push_back(c);
    }
  }
  return found;
}

// Bites in design units, in the order they are taken.
using Bites = std::vector<std::pair<double, double>>;

// Row after row from the top, `step` apart along a row and 50 between rows, each row the
// other way along, as a child eats across a burger.
Bites rowsFromTheTop(const Extent& e, double step) {
  Bites bites;
  bool back = false;
  for (double y = kH - e.top - 15; y > kH - e.bottom; y -= 50, back = !back) {
    Bites row;
    for (double x = e.left + 20; x < e.right - 20 + step; x += step)
      row.push_back({std::min(x, e.right - 20.0), y});
    if (back) std::reverse(row.begin(), row.end());
    bites.insert(bites.end(), row.begin(), row.end());
  }
  return bites;
}

// Column after column from the left side, each from the top down.
Bites fromTheLeft(const Extent& e) {
  Bites bites;
  for (double x = e.left + 10; x < e.right; x += 55)
    for (double y = kH - e.top - 15; y > kH - e.bottom; y -= 50) bites.push_back({x, y});
  return bites;
}

// Taps anywhere on the burger, in no order.
Bites anywhere(const Extent& e, uint32_t seed, int count) {
  std::mt19937 random(seed);
  auto between = [&](double lo, double hi) { return lo + (hi - lo) * (random() / 4294967296.0); };
  Bites bites;
  for (int i = 0; i < count; ++i)
    bites.push_back({between(e.left, e.right), kH - between(e.top, e.bottom)});
  return bites;
}

// Where the built-in playthrough bites: each touch that goes down bites where the finger last
// moved (and a touch without a move before it, at the origin), once its burger is up.
Bites theDemosBites() {
  std::ifstream in(std::string(ORVANE_SOURCE_DIR) + "/app/demo/5_burgerscene4_eating.script");
  Bites bites;
  bool eating = false;
  std::pair<double, double> last{0, 0};
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string command;
    double x = 0, y = 0;
    words >> command >> x >> y;
    if (command == "shot") eating = true;
    if (!eating) continue;
    if (command == "move") last = {x, y};
    if (command == "down") {
      bites.push_back(last);
      last = {0, 0};
    }
  }
  return bites;
}

struct Burger {
  const char* name;
  std::vector<std::string> kinds;
  int lid;
};

const Burger kDemos{
    "the demo's", {"patty", "cheese", "leaf", "tomato", "sauce", "onion", "patty", "cucumber"}, 4};
const Burger kBurgers[] = {
    kDemos,
    {"a full",
     {"patty", "cucumber", "tomato", "onion", "cheese", "leaf", "chicken", "sauce", "patty",
      "cheese", "cucumber", "leaf"},
     1},
    {"a small", {"patty"}, 6},
    {"the widest layers on top", {"chicken", "patty", "onion", "sauce", "leaf", "cucumber"}, 2},
};

// The first bite after which crumbs are left, described; "" when none is.
std::string firstCrumbs(const Screen& whole, const Extent& e, const Bites& bites) {
  Screen s = whole;
  for (size_t n = 0; n < bites.size(); ++n) {
    s.bite(bites[n].first, bites[n].second);
    for (const Crumb& c : crumbs(s, e, 12)) {
      if (c.pixels <= kSpeck) continue;
      std::ostringstream out;
      out << "after bite " << n + 1 << " at (" << int(bites[n].first) << ", "
          << int(bites[n].second) << "), a crumb of " << c.pixels << " pixels at (" << c.x << ", "
          << c.y << ")";
      return out.str();
    }
  }
  return "";
}

// Every burger eaten by bites that `way` lays out over it, checked after every bite.
template <typename Way>
void eatEveryBurger(Way way) {
  for (const Burger& b : kBurgers) {
    const Screen whole = burger(b.kinds, b.lid);
    const Extent e = opaqueExtent(whole);
    ASSERT_GT(e.right, e.left) << b.name;
    const Bites bites = way(e);
    ASSERT_FALSE(bites.empty()) << b.name;
    EXPECT_EQ(firstCrumbs(whole, e, bites), "") << b.name << " burger";
  }
}

// The mark takes everything above its bite: down every column of the picture its opaque part
// is one stretch from the top edge, and above the stamp's point it reaches past the top of the
// tallest burger (790) from the lowest bite on the bun (190).
TEST(EatingBites, TheMarkTakesAllOfTheBurgerAboveTheBite) {
  const PngFile& mark = picture("bite.png");
  ASSERT_TRUE(mark.valid);
  int columns = 0;
  for (int x = 0; x < mark.width; ++x) {
    int y = 0;
    while (y < mark.height && mark.alpha(x, y) > 128) ++y;
    if (y == 0) continue;
    ++columns;
    EXPECT_GE((mark.height / 2.0) * kBiteScale, 790 - 190) << "column " << x;
    for (; y < mark.height; ++y) ASSERT_LE(mark.alpha(x, y), 128) << "column " << x << " at " << y;
  }
  EXPECT_GE(columns * kBiteScale, 90) << "the bite is too narrow";
}

TEST(EatingBites, RowByRowFromTheTopLeaveNoCrumbsInTheSky) {
  eatEveryBurger([](const Extent& e) { return rowsFromTheTop(e, 60); });
  eatEveryBurger([](const Extent& e) { return rowsFromTheTop(e, 95); });
}

TEST(EatingBites, FromOneSideToTheOtherLeaveNoCrumbsInTheSky) {
  eatEveryBurger([](const Extent& e) { return fromTheLeft(e); });
}

TEST(EatingBites, AnywhereInNoOrderLeaveNoCrumbsInTheSky) {
  eatEveryBurger([](const Extent& e) { return anywhere(e, 7, 40); });
  eatEveryBurger([](const Extent& e) { return anywhere(e, 31, 40); });
}

TEST(EatingBites, TheDemosBitesLeaveNoCrumbsInTheSky) {
  const Screen whole = burger(kDemos.kinds, kDemos.lid);
  const Extent e = opaqueExtent(whole);
  const Bites bites = theDemosBites();
  ASSERT_GE(bites.size(), 10u);
  EXPECT_EQ(firstCrumbs(whole, e, bites), "");
}

}  // namespace
