// The eleven backgrounds of the assembly step, bg1.png to bg11.png, cycled by its background
// button. Each is a place with a table: the burger's plate stands on the table at (370, 235),
// the decorations beside it, and the burger rises into the scene above; the strip and the
// buttons cover the top, so the scene stays calm there. The instruction line is black at
// y 500 (picture row 524), so the scene behind it is kept light.
#include <cmath>
#include <string>

#include "tools/assetgen/backdrop.h"
#include "tools/assetgen/burger.h"
#include "tools/assetgen/burgerscene4_art.h"

namespace assetgen {
namespace {

constexpr int kW = 768, kH = 1024;
constexpr double kTableTop = 590;  // picture row of the table's back edge

// Fills and faintly outlines the current path, then leaves it empty because the stroke consumes
// it, so every call needs a new path. Shapes gathered in one path share one fill but keep their
// own outlines.
void soft(cairo_t* cr, Colour fill, double line = 4) {
  setColour(cr, fill);
  cairo_fill_preserve(cr);
  setColour(cr, palette::outline, 0.35);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
}

void cloud(cairo_t* cr, double x, double y, double s) {
  const double puffs[][3] = {{-40, 6, 30}, {0, -10, 40}, {42, 4, 30}, {0, 14, 30}};
  // All puffs go into one path and are filled once, so the slightly transparent white does not
  // build up where they overlap.
  for (const auto& p : puffs) ellipse(cr, x + p[0] * s, y + p[1] * s, p[2] * s, p[2] * s * 0.8);
  setColour(cr, palette::white, 0.95);
  cairo_fill(cr);
}

void sun(cairo_t* cr, double x, double y, double r) {
  sunRays(cr, x, y, r * 3, 14, 0.25);
  ellipse(cr, x, y, r, r);
  soft(cr, palette::yellow);
}

// The gradient covers the full picture, so it has to be painted before any scenery. The table
// hides its lower part: at row 590 the colour is about 58% of the way to `bottom`.
void sky(cairo_t* cr, Colour top, Colour bottom) { verticalGradient(cr, kW, kH, top, bottom); }

// Rolling hills from `y` down to the table.
void hills(cairo_t* cr, double y, Colour c, double phase) {
  // The shape closes 10 pixels below the table's back edge, so the table, painted later, hides its
  // bottom outline. The crest swings 26 pixels either way: for y 470 it runs between rows 444 and
  // 496.
  cairo_move_to(cr, 0, kTableTop + 10);
  for (double x = 0; x <= kW; x += 16) cairo_line_to(cr, x, y + 26 * std::sin(x / 130 + phase));
  cairo_line_to(cr, kW, kTableTop + 10);
  cairo_close_path(cr);
  soft(cr, c);
}

void tree(cairo_t* cr, double x, double y, double s) {
  // (x, y) is the middle of the trunk's top. The crown is painted over it and reaches down to y +
  // 30 * s, which leaves the lowest 20 * s of the trunk showing.
  roundedRect(cr, x - 8 * s, y, 16 * s, 50 * s, 4 * s);
  soft(cr, palette::wood);
  ellipse(cr, x, y - 10 * s, 36 * s, 40 * s);
  soft(cr, palette::darkGreen);
  gloss(cr, x - 12 * s, y - 26 * s, 14 * s, 10 * s, 0.35);
}

void pineTree(cairo_t* cr, double x, double y, double s) {
  roundedRect(cr, x - 7 * s, y, 14 * s, 24 * s, 3 * s);
  soft(cr, palette::wood);
  for (int i = 0; i < 3; ++i) {
    // The tiers are painted from the bottom up, each covering the tip of the one below. At scale 1
    // the half widths are 44, 35 and 26, and each tier sits 26 pixels higher than the last.
    double top = y - 40 * s - i * 26 * s;
    cairo_move_to(cr, x, top - 30 * s);
    cairo_line_to(cr, x + (44 - i * 9) * s, top + 34 * s);
    cairo_line_to(cr, x - (44 - i * 9) * s, top + 34 * s);
    cairo_close_path(cr);
    soft(cr, palette::darkGreen);
  }
}

void balloon(cairo_t* cr, double x, double y, Colour c) {
  // The string ends 150 pixels below the balloon's centre. A balloon centred at row 430 ends its
  // string at 580, just above the table; one centred below 440 would have its string cut off by
  // the table.
  cairo_move_to(cr, x, y + 52);
  cairo_curve_to(cr, x - 12, y + 90, x + 12, y + 110, x, y + 150);
  setColour(cr, palette::outline, 0.5);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  ellipse(cr, x, y, 38, 48);
  soft(cr, c);
  gloss(cr, x - 12, y - 18, 10, 14, 0.6);
}

// A string of triangle flags hanging between two points.
void bunting(cairo_t* cr, double x0, double x1, double y, double sag, int flags) {
  const Colour colours[] = {palette::red, palette::yellow, palette::blue, palette::green,
                            palette::orange};
  cairo_move_to(cr, x0, y);
  // With control points at thirds of the span, x moves evenly with t and the drop is 3 * sag * t *
  // (1 - t). The flags below use the same formula, so they hang exactly on the string. Sag 80
  // gives a drop of 60 in the middle.
  cairo_curve_to(cr, x0 + (x1 - x0) / 3, y + sag, x1 - (x1 - x0) / 3, y + sag, x1, y);
  setColour(cr, palette::outline, 0.6);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  for (int i = 0; i < flags; ++i) {
    double t = (i + 0.5) / flags;
    double x = x0 + (x1 - x0) * t;
    double fy = y + sag * 4 * t * (1 - t) * 0.75;
    cairo_move_to(cr, x - 18, fy);
    cairo_line_to(cr, x + 18, fy);
    cairo_line_to(cr, x, fy + 40);
    cairo_close_path(cr);
    soft(cr, colours[i % 5], 3);
  }
}

void verticalStripes(cairo_t* cr, double bottom, double width, Colour a, Colour b) {
  // Stripes are laid in pairs, and `width` must be above zero or the loop would not end. The
  // widths in use, 48 and 64, fit the 768 pixels in whole pairs.
  for (double x = 0; x < kW; x += 2 * width) {
    cairo_rectangle(cr, x, 0, width, bottom);
    setColour(cr, a);
    cairo_fill(cr);
    cairo_rectangle(cr, x + width, 0, width, bottom);
    setColour(cr, b);
    cairo_fill(cr);
  }
}

void snowflakes(cairo_t* cr, int count) {
  for (int i = 0; i < count; ++i) {
    // Multiplying and wrapping scatters the flakes without a random generator, so every run gives
    // the same snow. Flake 5 lands at x 785 - 768 = 17 and y 20 + 445 = 465, with radius 9. Rows
    // stay below 540, clear of the table.
    double x = (i * 157) % kW, y = 20 + (i * 89) % 520;
    ellipse(cr, x, y, 5 + i % 3 * 2, 5 + i % 3 * 2);
  }
  setColour(cr, palette::white, 0.9);
  cairo_fill(cr);
}

// The table: its back edge at kTableTop, a surface down to the bottom of the picture.
void tableSurface(cairo_t* cr, Colour c) {
  // Paints over whatever scenery reaches below the back edge, so a scene has to draw its table
  // after everything that stands behind it.
  cairo_rectangle(cr, 0, kTableTop, kW, kH - kTableTop);
  setColour(cr, c);
  cairo_fill(cr);
}

void tableEdge(cairo_t* cr) {
  // Comes last in each table function, so that the line and the shade lie on top of the cloth's
  // print or the wood's grain.
  cairo_move_to(cr, 0, kTableTop);
  cairo_line_to(cr, kW, kTableTop);
  setColour(cr, palette::outline);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  // A soft shade along the back edge gives the table some depth.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, kTableTop, 0, kTableTop + 60);
  cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.12);
  cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
  cairo_rectangle(cr, 0, kTableTop, kW, 60);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void woodTable(cairo_t* cr, Colour wood) {
  tableSurface(cr, wood);
  // The gaps widen towards the viewer, as in perspective. The seams fall at rows 660, 764 and
  // about 889; the next would be past the bottom.
  for (double y = kTableTop + 70; y < kH; y += 90 + (y - kTableTop) * 0.2) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, kW, y);
  }
  setColour(cr, darker(wood, 0.25), 0.7);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  for (int i = 0; i < 14; ++i) {
    // Grain marks are scattered by the same wrapping trick, between rows 620 and 1014. Mark 5
    // lands at x 1055 - 768 = 287 and y 620 + 91 = 711.
    double x = (i * 211) % kW, y = kTableTop + 30 + std::fmod(i * 97.0, kH - kTableTop - 40);
    ellipse(cr, x, y, 40, 4);
  }
  setColour(cr, darker(wood, 0.15), 0.5);
  cairo_fill(cr);
  tableEdge(cr);
}

void checkedTable(cairo_t* cr, Colour check, double size) {
  tableSurface(cr, palette::white);
  int row = 0;
  for (double y = kTableTop; y < kH; y += size, ++row) {
    // Odd rows start one square further right, which makes the checks: with size 64, row 0 has
    // squares at 0 and 128, row 1 at 64 and 192. `size` must be above zero for the loops to end.
    for (double x = (row % 2) * size; x < kW; x += 2 * size) cairo_rectangle(cr, x, y, size, size);
  }
  setColour(cr, check, 0.8);
  cairo_fill(cr);
  tableEdge(cr);
}

// A motif adds its shape to the path and leaves the colouring to the caller, which fills all the
// copies at once. This dot is flattened because it lies on a table seen at an angle; wallDot is
// round.
void dot(cairo_t* cr, double x, double y) { ellipse(cr, x, y, 12, 9); }

void star(cairo_t* cr, double x, double y) { starPath(cr, x, y, 17, 7); }

void wallDot(cairo_t* cr, double x, double y) { ellipse(cr, x, y, 12, 12); }

// A cloth printed with `motif` in `ink`.
void printedTable(cairo_t* cr, Colour cloth, Colour ink, double dx, double dy,
                  void (*motif)(cairo_t*, double, double)) {
  tableSurface(cr, cloth);
  printedPattern(cr, kTableTop, kH, kW, dx, dy, motif);
  setColour(cr, ink);
  cairo_fill(cr);
  tableEdge(cr);
}

void stripedTable(cairo_t* cr, Colour a, Colour b, double width) {
  tableSurface(cr, a);
  // The height kH reaches past the bottom of the picture, where the surface cuts it off. Stripes
  // of `b` start at the left edge and the cloth in `a` shows between them.
  for (double x = 0; x < kW; x += 2 * width) cairo_rectangle(cr, x, kTableTop, width, kH);
  setColour(cr, b);
  cairo_fill(cr);
  tableEdge(cr);
}

void kitchen(cairo_t* cr) {
  tiledWall(cr, kW, kTableTop, 96, Colour{0.99, 0.86, 0.55});
  sunRays(cr, 384, 420, 700, 16, 0.12);
  // A shelf with three jars.
  roundedRect(cr, 70, 300, 190, 16, 6);
  soft(cr, palette::wood);
  const Colour jars[] = {palette::red, palette::green, palette::orange};
  for (int i = 0; i < 3; ++i) {
    // Each jar's body ends at row 300, the top of the shelf. The lid is painted afterwards,
    // overlapping the body by 6 rows and standing out 2 pixels on either side.
    roundedRect(cr, 86 + i * 58, 236, 44, 64, 12);
    soft(cr, lighter(jars[i], 0.35));
    roundedRect(cr, 84 + i * 58, 228, 48, 14, 5);
    soft(cr, jars[i]);
  }
  woodTable(cr, Colour{0.88, 0.64, 0.38});
}

void picnic(cairo_t* cr) {
  sky(cr, Colour{0.45, 0.78, 1.0}, Colour{0.80, 0.94, 1.0});
  sun(cr, 640, 300, 50);
  cloud(cr, 150, 300, 1.2);
  cloud(cr, 470, 380, 0.9);
  hills(cr, 470, Colour{0.55, 0.85, 0.40}, 0);
  tree(cr, 90, 480, 1.3);
  tree(cr, 690, 500, 1.0);
  hills(cr, 540, Colour{0.45, 0.78, 0.32}, 2);
  checkedTable(cr, palette::red, 64);
}

void beach(cairo_t* cr) {
  sky(cr, Colour{0.40, 0.76, 1.0}, Colour{0.85, 0.96, 1.0});
  sun(cr, 130, 330, 55);
  cloud(cr, 560, 300, 1.0);
  // The sea reaches row 570 and the sand starts at 560, so the sand covers the sea's lower
  // outline. The table in turn hides the sand's.
  cairo_rectangle(cr, 0, 470, kW, 100);
  soft(cr, Colour{0.45, 0.85, 0.90});
  for (double x = 20; x < kW; x += 90) {
    cairo_move_to(cr, x, 500 + (int(x) % 3) * 22);
    cairo_curve_to(cr, x + 15, 490 + (int(x) % 3) * 22, x + 30, 490 + (int(x) % 3) * 22, x + 45,
                   500 + (int(x) % 3) * 22);
  }
  setColour(cr, palette::white, 0.9);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_rectangle(cr, 0, 560, kW, 40);
  soft(cr, Colour{1.0, 0.90, 0.62});
  stripedTable(cr, palette::white, Colour{0.35, 0.70, 0.95}, 64);
}

void party(cairo_t* cr) {
  sky(cr, Colour{1.0, 0.80, 0.88}, Colour{1.0, 0.90, 0.94});
  printedPattern(cr, 0, kTableTop, kW + 90, 90, 90, wallDot);
  setColour(cr, palette::white, 0.7);
  cairo_fill(cr);
  // Both ends lie 10 pixels outside the picture, so the string seems to run on past its sides.
  bunting(cr, -10, 778, 250, 80, 10);
  balloon(cr, 90, 400, palette::red);
  balloon(cr, 170, 350, palette::yellow);
  balloon(cr, 640, 370, palette::blue);
  balloon(cr, 700, 430, palette::green);
  printedTable(cr, Colour{0.60, 0.82, 1.0}, palette::white, 80, 60, dot);
}

void diner(cairo_t* cr) {
  verticalStripes(cr, kTableTop, 48, Colour{0.70, 0.93, 0.88}, Colour{0.80, 0.97, 0.93});
  cairo_rectangle(cr, 0, 430, kW, 30);
  soft(cr, palette::red);
  for (double x : {130.0, 640.0}) {
    ellipse(cr, x, 320, 70, 70);
    soft(cr, palette::steel, 8);
    ellipse(cr, x, 320, 56, 56);
    soft(cr, Colour{0.60, 0.85, 1.0});
    gloss(cr, x - 18, 300, 24, 14, 0.6);
  }
  // The diner's sign: a burger in a round frame.
  ellipse(cr, 384, 330, 92, 92);
  soft(cr, palette::yellow, 8);
  ellipse(cr, 384, 330, 76, 76);
  soft(cr, palette::white, 4);
  drawBurger(cr, 384, 334, 118);
  printedTable(cr, Colour{1.0, 0.97, 0.88}, Colour{0.95, 0.45, 0.40}, 80, 60, dot);
}

void garden(cairo_t* cr) {
  sky(cr, Colour{0.50, 0.82, 1.0}, Colour{0.86, 0.96, 1.0});
  sun(cr, 600, 290, 45);
  cloud(cr, 200, 320, 1.0);
  for (double x = 10; x < kW; x += 64) {
    // The pickets end at 590, written out here rather than taken from kTableTop, so that the
    // table's edge line covers their feet. If the table moves, these rows must move with it.
    cairo_move_to(cr, x, 590);
    cairo_line_to(cr, x, 420);
    cairo_line_to(cr, x + 22, 398);
    cairo_line_to(cr, x + 44, 420);
    cairo_line_to(cr, x + 44, 590);
    cairo_close_path(cr);
    soft(cr, palette::white);
  }
  cairo_rectangle(cr, 0, 450, kW, 18);
  cairo_rectangle(cr, 0, 530, kW, 18);
  soft(cr, palette::white);
  const Colour petals[] = {palette::red, palette::yellow, Colour{0.95, 0.55, 0.85}, palette::blue};
  for (int i = 0; i < 10; ++i) {
    double x = 30 + i * 80, y = 520 + (i % 3) * 18;
    for (int k = 0; k < 5; ++k) {
      double a = k * 2 * M_PI / 5;
      ellipse(cr, x + 14 * std::cos(a), y + 14 * std::sin(a), 11, 11);
    }
    soft(cr, petals[i % 4], 3);
    ellipse(cr, x, y, 8, 8);
    soft(cr, palette::orange, 3);
  }
  checkedTable(cr, palette::green, 56);
}

void rainbow(cairo_t* cr) {
  sky(cr, Colour{0.62, 0.85, 1.0}, Colour{0.96, 0.92, 1.0});
  const Colour bands[] = {palette::red,   palette::orange, palette::yellow,
                          palette::green, palette::blue,   palette::purple};
  for (int i = 0; i < 6; ++i) {
    cairo_new_sub_path(cr);
    // Each radius is 22 less than the last, the same as the line width, so the bands touch without
    // gaps. The centre lies 50 pixels below the table's back edge, and the table covers the ends
    // of the arcs.
    cairo_arc(cr, 384, 640, 360 - i * 22, M_PI, 2 * M_PI);
    setColour(cr, lighter(bands[i], 0.35));
    cairo_set_line_width(cr, 22);
    cairo_stroke(cr);
  }
  cloud(cr, 60, 560, 1.5);
  cloud(cr, 710, 560, 1.5);
  cloud(cr, 300, 250, 0.8);
  printedTable(cr, Colour{1.0, 0.88, 0.40}, palette::white, 80, 60, dot);
}

void candy(cairo_t* cr) {
  sky(cr, Colour{1.0, 0.75, 0.88}, Colour{1.0, 0.93, 0.97});
  const Colour tops[] = {palette::red, palette::green, palette::blue, palette::orange};
  for (int i = 0; i < 4; ++i) {
    double x = 70 + i * 210, y = 380 + (i % 2) * 50;
    roundedRect(cr, x - 6, y, 12, kTableTop - y, 4);
    soft(cr, palette::white, 3);
    ellipse(cr, x, y, 52, 52);
    soft(cr, lighter(tops[i], 0.3));
    cairo_new_sub_path(cr);
    // The angle grows with the radius, giving a spiral whose turns lie about 14 pixels apart. The
    // last point is at radius 46, so the 6 pixel line stays inside the 52 pixel sweet. With no
    // current point, the first line_to only sets the start.
    for (double r = 8; r < 48; r += 2) {
      double a = r * 0.45;
      cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    }
    setColour(cr, palette::white, 0.9);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
  }
  cloud(cr, 380, 300, 1.1);
  stripedTable(cr, palette::white, Colour{1.0, 0.62, 0.78}, 48);
}

void snow(cairo_t* cr) {
  sky(cr, Colour{0.60, 0.80, 1.0}, Colour{0.90, 0.96, 1.0});
  hills(cr, 480, palette::white, 1);
  pineTree(cr, 80, 540, 1.2);
  pineTree(cr, 180, 520, 0.9);
  pineTree(cr, 680, 540, 1.1);
  // The flakes come after the trees so that they fall in front of them, and before the table so
  // that the table stays in front of the scene.
  snowflakes(cr, 46);
  woodTable(cr, Colour{0.80, 0.55, 0.35});
}

void circus(cairo_t* cr) {
  verticalStripes(cr, kTableTop, 64, Colour{1.0, 0.45, 0.42}, Colour{1.0, 0.96, 0.90});
  // Keep the middle light behind the instruction line: a pale curtain opening.
  cairo_move_to(cr, 140, kTableTop);
  // The opening's top is at about row 372, while the lowest flag tip of the bunting is near 322,
  // so the two stay apart.
  cairo_curve_to(cr, 200, 300, 568, 300, 628, kTableTop);
  cairo_close_path(cr);
  soft(cr, Colour{1.0, 0.93, 0.70});
  bunting(cr, -10, 778, 230, 70, 9);
  printedTable(cr, Colour{0.40, 0.60, 0.95}, palette::yellow, 120, 80, star);
}

void farm(cairo_t* cr) {
  sky(cr, Colour{0.45, 0.78, 1.0}, Colour{0.85, 0.95, 1.0});
  sun(cr, 110, 280, 45);
  cloud(cr, 420, 260, 1.0);
  hills(cr, 500, Colour{0.55, 0.85, 0.40}, 1);
  // The barn.
  cairo_move_to(cr, 560, 430);
  cairo_line_to(cr, 640, 360);
  cairo_line_to(cr, 720, 430);
  cairo_line_to(cr, 720, 560);
  cairo_line_to(cr, 560, 560);
  cairo_close_path(cr);
  soft(cr, Colour{0.90, 0.30, 0.25});
  roundedRect(cr, 610, 470, 60, 90, 4);
  soft(cr, palette::white);
  // Posts and rails are gathered into one path and coloured by a single call. The last post spans
  // 510 to 524, inside the rails' end at 530 and clear of the barn at 560.
  for (double x = 20; x < 520; x += 70) {
    roundedRect(cr, x, 500, 14, 80, 4);
  }
  cairo_rectangle(cr, 0, 520, 530, 12);
  cairo_rectangle(cr, 0, 552, 530, 12);
  soft(cr, palette::white);
  woodTable(cr, Colour{0.93, 0.72, 0.45});
}

}  // namespace

void writeAssemblyBackdrops(Output& out) {
  // The position in this list decides the file number: kitchen becomes bg1.png and farm bg11.png.
  // Inserting or moving a scene renumbers those after it. Each scene gets a new Picture, so no
  // path or colour carries over.
  void (*const scenes[])(cairo_t*) = {kitchen, picnic, beach, party,  diner, garden,
                                      rainbow, candy,  snow,  circus, farm};
  int number = 1;
  for (auto scene : scenes) {
    Picture pic(kW, kH);
    scene(pic.cr());
    out.picture(pic, "bg" + std::to_string(number++) + ".png");
  }
}

}  // namespace assetgen
