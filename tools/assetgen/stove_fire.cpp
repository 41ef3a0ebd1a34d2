// What the heat looks like: the flames round the pan and the sizzle over the frying food.
#include <cmath>
#include <string>
#include <utility>

#include "tools/assetgen/burgerscene3_art.h"
#include "tools/assetgen/output.h"

namespace assetgen {
namespace {

using stove::kBowl;
using stove::kBowlInner;
using stove::kBowlRim;
using stove::Placed;
using stove::Scatter;

constexpr int kFlameFrames = 3;
constexpr int kSizzleFrames = 6;

// A ring of flame tongues round (cx, cy), pointing outwards: the pan hides everything up to
// its rim, so only the tongues' ends show. Each tongue's length and curl follow its own phase,
// so the frames of a cycle flicker without any tongue jumping.
struct Tongues {
  int count;
  double turn;  // in tongues, to set a ring between the tongues of another
  double length, swing;
};

// A teardrop with its round base at the origin and its tip at (length, curl).
void tonguePath(cairo_t* cr, double length, double halfWidth, double curl) {
  cairo_move_to(cr, 0, -halfWidth);
  cairo_curve_to(cr, length * 0.45, -halfWidth * 1.15, length * 0.75, curl - halfWidth * 0.35,
                 length, curl);
  cairo_curve_to(cr, length * 0.7, curl + halfWidth * 0.15, length * 0.4, halfWidth * 1.1, 0,
                 halfWidth);
  cairo_arc(cr, 0, 0, halfWidth, M_PI / 2, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void tongues(cairo_t* cr, double cx, double cy, const Tongues& ring, int frame) {
  const double base = kBowlRim - 10;
  const double step = 2 * M_PI / ring.count;
  const double t = 2 * M_PI * frame / kFlameFrames;
  // Red-orange outside, orange, then a yellow heart.
  const struct {
    double size;
    Colour fill;
    double outline;
  } layers[] = {{1.0, Colour{1.0, 0.36, 0.08}, 4},
                {0.72, Colour{1.0, 0.62, 0.12}, 0},
                {0.45, Colour{1.0, 0.90, 0.35}, 0}};
  for (const auto& layer : layers) {
    for (int i = 0; i < ring.count; ++i) {
      double length = ring.length + ring.swing * std::sin(t + i * 2.4);
      double curl = 0.3 * length * std::sin(t + i * 1.7);
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, (i + ring.turn) * step);
      cairo_translate(cr, base, 0);
      tonguePath(cr, length * layer.size + 10 * (1 - layer.size),
                 0.62 * base * step / 2 * layer.size, curl * layer.size);
      cairo_restore(cr);
      flatOutlined(cr, layer.fill, layer.outline);
    }
  }
}

void flame(Output& out, int frame) {
  const Placed p{stove::kFlame, 520, 540};
  Picture pic(p.width, p.height);
  cairo_t* cr = pic.cr();
  double cx = p.x(kBowl.x), cy = p.y(kBowl.y);
  // A warm glow on the hob round the pan.
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, kBowlRim - 10, cx, cy, 258);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.75, 0.25, 0.9);
  cairo_pattern_add_color_stop_rgba(glow, 0.5, 1.0, 0.6, 0.15, 0.45);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.55, 0.1, 0);
  cairo_set_source(cr, glow);
  cairo_arc(cr, cx, cy, 258, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  // Short tongues in the gaps behind the long ones.
  tongues(cr, cx, cy, Tongues{18, 0.5, 48, 8}, frame + 1);
  tongues(cr, cx, cy, Tongues{18, 0.0, 66, 12}, frame);
  out.picture(pic, "flame" + std::to_string(frame + 1) + ".png");
}

// Steam curling up from the food: each wisp rises a sixth of its way each frame and fades
// out near the top, so the loop of frames runs on without a jump. A wisp thins and fades
// towards its top end, as steam does.
void steam(cairo_t* cr, const Placed& p, int frame) {
  const double starts[] = {362, 430, 492};
  const int segments = 16;
  for (int k = 0; k < 3; ++k) {
    double phase = double((frame + 2 * k) % kSizzleFrames) / kSizzleFrames;
    double x0 = p.x(starts[k]), bottom = p.y(470 + phase * 100), length = 90;
    double alpha = 1 - phase * phase;
    double width = 15 + 6 * phase;
    double sway = (k % 2 ? 1 : -1) * (9 + 6 * phase);
    auto at = [&](double t) {
      return std::pair{x0 + sway * std::sin(2 * M_PI * t), bottom - t * length};
    };
    cairo_push_group(cr);
    for (int pass = 0; pass < 2; ++pass) {
      for (int i = 0; i < segments; ++i) {
        auto [xa, ya] = at(double(i) / segments);
        auto [xb, yb] = at(double(i + 1) / segments);
        cairo_move_to(cr, xa, ya);
        cairo_line_to(cr, xb, yb);
        double w = width * (1 - 0.55 * i / segments);
        if (pass == 0) {
          setColour(cr, Colour{0.62, 0.70, 0.82});
          cairo_set_line_width(cr, w + 5);
        } else {
          setColour(cr, palette::white);
          cairo_set_line_width(cr, w);
        }
        cairo_stroke(cr);
      }
    }
    cairo_pop_group_to_source(cr);
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, bottom, 0, bottom - length - width);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, alpha);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, alpha * 0.25);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
  }
}

// Oil bubbles over the pan: each grows for four frames, pops on the fifth and rests on the
// sixth, each in its own turn.
void bubbles(cairo_t* cr, const Placed& p, int frame) {
  Scatter scatter(21);
  for (int i = 0; i < 44; ++i) {
    double a = scatter.between(0, 2 * M_PI),
           r = (kBowlInner - 12) * std::sqrt(scatter.between(0, 1));
    double x = p.x(kBowl.x + r * std::cos(a)), y = p.y(kBowl.y + r * std::sin(a));
    double size = scatter.between(5, 10);
    int life = (frame + i) % kSizzleFrames;
    if (life < 4) {
      double radius = size * (0.45 + 0.18 * life);
      ellipse(cr, x, y, radius, radius);
      setColour(cr, Colour{1.0, 0.93, 0.70}, 0.85);
      cairo_fill_preserve(cr);
      setColour(cr, Colour{0.45, 0.32, 0.12}, 0.8);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
      ellipse(cr, x - radius * 0.35, y - radius * 0.35, radius * 0.3, radius * 0.3);
      setColour(cr, palette::white);
      cairo_fill(cr);
    } else if (life == 4) {
      for (int s = 0; s < 5; ++s) {
        double d = 2 * M_PI * s / 5 + a;
        cairo_move_to(cr, x + size * 0.6 * std::cos(d), y + size * 0.6 * std::sin(d));
        cairo_line_to(cr, x + size * 1.4 * std::cos(d), y + size * 1.4 * std::sin(d));
      }
      setColour(cr, Colour{1.0, 0.95, 0.75}, 0.9);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
  }
}

// Drops of hot oil jumping off the food's edge and falling back.
void spatter(cairo_t* cr, const Placed& p, int frame) {
  Scatter scatter(33);
  for (int j = 0; j < 12; ++j) {
    double a = scatter.between(0, 2 * M_PI);
    int flight = (frame + j) % kSizzleFrames;
    if (flight > 2) continue;
    double fromX = stove::kFriedPattyInPan.x + 86 * std::cos(a);
    double fromY = stove::kFriedPattyInPan.y + 74 * std::sin(a);
    double out = 14 + 16 * flight;
    double up = 22 * flight - 6 * flight * flight;
    double x = p.x(fromX + out * std::cos(a)), y = p.y(fromY + out * std::sin(a) + up + 10);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -a);
    ellipse(cr, 0, 0, 6, 4);
    cairo_restore(cr);
    flatOutlined(cr, Colour{1.0, 0.88, 0.45}, 1.5);
    cairo_move_to(cr, x - 12 * std::cos(a), y + 12 * std::sin(a));
    cairo_line_to(cr, x - 20 * std::cos(a), y + 20 * std::sin(a));
    setColour(cr, palette::white, 0.8);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
}

void sizzle(Output& out, int frame) {
  const Placed p{stove::kSizzle, 420, 500};
  Picture pic(p.width, p.height);
  cairo_t* cr = pic.cr();
  bubbles(cr, p, frame);
  spatter(cr, p, frame);
  steam(cr, p, frame);
  out.picture(pic, "burn" + std::to_string(frame + 1) + ".png");
}

}  // namespace

void writeStoveFire(Output& out) {
  for (int f = 0; f < kFlameFrames; ++f) flame(out, f);
  for (int f = 0; f < kSizzleFrames; ++f) sizzle(out, f);
}

}  // namespace assetgen
