// What PLOT draws, group by group, through the VDU stream: every changed pixel is compared with a
// small model of the rule written here (a per-pixel formula, an edge test, a breadth-first fill),
// never with the canvas's own routines.
#include <cmath>
#include <functional>
#include <queue>
#include <random>
#include <set>
#include <utility>

#include "../vdu_fixture.h"
#include "vdu/system_font_glyphs.h"

using namespace zorb;
using namespace zorb::test;

namespace {

constexpr int W = 640, H = 512;
using Pixel = std::pair<int, int>;
using PixelSet = std::set<Pixel>;
const Rgb kBlack = 0;

struct Graphics : VduTest {
    std::vector<Rgb> before;

    void snap() {
        before.resize(size_t(W) * H);
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++)
                before[size_t(y) * W + x] = pixel(x, y);
    }
    static void plot(int k, int x, int y) {
        out({25, k, x & 255, (x >> 8) & 255, y & 255, (y >> 8) & 255});
    }
    static void gcol(int a, int c) { out({18, a, c}); }
    // Since the last snap exactly the pixels `in` says changed, each to want(x, y, old colour).
    void expect_only(const std::function<bool(int, int)> &in,
                     const std::function<Rgb(int, int, Rgb)> &want) {
        int wrong = 0;
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++) {
                Rgb old = before[size_t(y) * W + x];
                Rgb expected = in(x, y) ? want(x, y, old) : old;
                if (pixel(x, y) != expected && wrong++ < 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << pixel(x, y)
                                  << ", expected " << expected;
            }
        EXPECT_EQ(wrong, 0);
    }
    void expect_set(const PixelSet &set, Rgb colour) {
        expect_only(
            [&](int x, int y) {
                return set.count({x, y}) > 0;
            },
            [&](int, int, Rgb) { return colour; });
    }
};

// Graphics units to pixels with the origin at (0,0).
int px(int x) { return x >> 1; }
int py(int y) { return H - 1 - (y >> 1); }

// The line rule: step i of n along the major axis, round(i * minor / n) along the other (halves
// away from the start), the end left out; a pen pattern keeps some steps only.
PixelSet line_model(Pixel a, Pixel b, int style, bool end) {
    auto on = [style](long i) {
        switch (style) {
        case 1: return i % 6 < 3;
        case 2: return i % 24 < 18;
        case 3: return i % 24 < 9 || (i % 24 >= 15 && i % 24 < 18);
        default: return true;
        }
    };
    long dx = b.first - a.first, dy = b.second - a.second, n = std::max(labs(dx), labs(dy));
    PixelSet set;
    for (long i = 0; i < n; i++) {
        if (!on(i)) continue;
        auto along = [&](long d) {
            long m = labs(d), q = (2 * i * m + n) / (2 * n);
            return d < 0 ? -q : q;
        };
        set.insert({int(a.first + along(dx)), int(a.second + along(dy))});
    }
    if (end) set.insert(b);
    return set;
}

TEST_F(Graphics, MoveAndDrawCornerToCorner) {
    snap();
    out({25, 4, 0, 0, 0, 0}); // MOVE 0,0
    EXPECT_EQ(v().gfx_x, 0);
    EXPECT_EQ(v().gfx_y, H - 1);
    plot(5, 1279, 1023);
    EXPECT_EQ(v().gfx_x, W - 1);
    EXPECT_EQ(v().gfx_y, 0);
    expect_set(line_model({0, H - 1}, {W - 1, 0}, 0, true), kBlack);
    EXPECT_EQ(pixel(0, H - 1), kBlack);
    EXPECT_EQ(pixel(W - 1, 0), kBlack);
}

TEST_F(Graphics, LinesInEveryStyleWithAndWithoutTheirEndPoint) {
    struct Case {
        Pixel from, to;
    } cases[] = {{{10, 20}, {300, 95}},
                 {{400, 400}, {380, 100}},
                 {{50, 50}, {50, 50}},
                 {{600, 10}, {20, 11}},
                 {{100, 300}, {160, 240}}};
    for (int k = 0; k < 64; k += 8)
        for (const Case &c : cases) {
            SCOPED_TRACE("PLOT " + std::to_string(k + 5));
            out({16}); // back to white
            snap();
            plot(4, c.from.first * 2, (H - 1 - c.from.second) * 2);
            plot(k + 5, c.to.first * 2, (H - 1 - c.to.second) * 2);
            expect_set(line_model(c.from, c.to, k >> 4, (k & 8) == 0), kBlack);
        }
}

TEST_F(Graphics, PointsTakeTheDotSizeAndHalveUnits) {
    snap();
    plot(69, 3, 100);
    plot(69, 2, 100); // the same pixel: x 2 and 3 are both column 1
    gcol(3, 9);       // exclusive-or: a pixel plotted twice would be white again
    plot(69, 200, 100);
    plot(69, 201, 101);
    expect_set({{1, py(100)}}, kBlack); // and 200,100 with 201,101 the same pixel twice
    v().dot_width = 3;
    v().dot_height = 2;
    snap();
    plot(69, 400, 400);
    expect_only(
        [&](int x, int y) { return x >= 200 && x < 203 && y >= py(400) && y < py(400) + 2; },
        [&](int, int, Rgb old) { return old ^ default_colour(9); });
}

TEST_F(Graphics, RectangleOutlinePlotsEachCornerOnce) {
    gcol(3, 1); // exclusive-or shows a pixel plotted twice as unchanged
    snap();
    // RECTANGLE 100,100,200,60: MOVE, then four relative lines without end points.
    plot(4, 100, 100);
    plot(9, 200, 0);
    plot(9, 0, 60);
    plot(9, -200, 0);
    plot(9, 0, -60);
    int l = px(100), r = px(300), t = py(160), b = py(100);
    expect_only(
        [&](int x, int y) {
            return (x >= l && x <= r && (y == t || y == b)) ||
                   (y >= t && y <= b && (x == l || x == r));
        },
        [&](int, int, Rgb old) { return old ^ default_colour(1); });
}

// Pixel (x, y) sampled at (x, y) inside the triangle, edges on its left and top in, the others
// out: an edge test with the third corner telling the inside.
bool in_triangle(const Pixel c[3], int x, int y) {
    for (int i = 0; i < 3; i++) {
        Pixel a = c[i], b = c[(i + 1) % 3], o = c[(i + 2) % 3];
        auto side = [&](Pixel p) {
            return long(b.first - a.first) * (p.second - a.second) -
                   long(b.second - a.second) * (p.first - a.first);
        };
        long inside = side(o), here = side({x, y});
        if (inside == 0) return false; // no area
        if (here == 0) {
            // On the edge: in only for a top edge (level, inside below it) or a left edge (the
            // inside to its right on the third corner's row).
            bool top = a.second == b.second && o.second > a.second;
            bool left = a.second != b.second && o.first > a.first + double(o.second - a.second) *
                                                                        (b.first - a.first) /
                                                                        (b.second - a.second);
            if (!top && !left) return false;
        } else if ((here > 0) != (inside > 0)) {
            return false;
        }
    }
    return true;
}

TEST_F(Graphics, TrianglesRectanglesAndParallelogramsLeaveOutRightAndBottom) {
    const Pixel tri[][3] = {{{100, 100}, {300, 150}, {180, 400}},
                            {{50, 50}, {90, 50}, {50, 90}},
                            {{500, 20}, {500, 200}, {620, 110}},
                            {{10, 10}, {20, 20}, {30, 30}}}; // no area
    for (const auto &c : tri) {
        out({16});
        snap();
        plot(4, c[2].first * 2, (H - 1 - c[2].second) * 2);  // Q
        plot(4, c[1].first * 2, (H - 1 - c[1].second) * 2);  // P
        plot(85, c[0].first * 2, (H - 1 - c[0].second) * 2); // N
        expect_only([&](int x, int y) { return in_triangle(c, x, y); },
                    [](int, int, Rgb) { return kBlack; });
    }
    out({16});
    snap();
    plot(4, 100, 100);
    plot(101, 301, 41); // pixels 50..150 by rows py(41)..py(100)
    expect_only([](int x, int y) { return x >= 50 && x < 150 && y >= py(100) && y < py(41); },
                [](int, int, Rgb) { return kBlack; });
    // A parallelogram Q, P, N, N - P + Q is two triangles that share a diagonal.
    const Pixel q{100, 300}, p{250, 320}, n{300, 450}, r{150, 430};
    out({16});
    snap();
    plot(4, q.first * 2, (H - 1 - q.second) * 2);
    plot(4, p.first * 2, (H - 1 - p.second) * 2);
    plot(117, n.first * 2, (H - 1 - n.second) * 2);
    const Pixel one[3] = {q, p, n}, two[3] = {q, n, r};
    expect_only([&](int x, int y) { return in_triangle(one, x, y) || in_triangle(two, x, y); },
                [](int, int, Rgb) { return kBlack; });
}

// The ellipse in the box [l, r) x [t, b): pixel centres inside it.
struct EllipseModel {
    long l, t, r, b;
    bool inside(int x, int y) const {
        long w = r - l, h = b - t, u = 2 * x + 1 - l - r, v = 2 * y + 1 - t - b;
        return w > 0 && h > 0 && u * u * h * h + v * v * w * w <= w * w * h * h;
    }
    bool outline(int x, int y) const {
        return inside(x, y) &&
               (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1));
    }
};

TEST_F(Graphics, CirclesTakeTheEvenRadiusBelowTheDistance) {
    // CIRCLE 400,300,10: 5 pixels away, d = 25, r = 2 * floor(sqrt(6)) = 4.
    snap();
    plot(4, 400, 300);
    plot(145, 10, 0);
    EllipseModel four{200 - 4, py(300) - 4, 200 + 4, py(300) + 4};
    expect_only([&](int x, int y) { return four.outline(x, y); },
                [](int, int, Rgb) { return kBlack; });
    int across = 0;
    for (int x = 0; x < W; x++)
        across += pixel(x, py(300)) == kBlack;
    EXPECT_EQ(across, 2);
    EXPECT_EQ(pixel(196, py(300)), kBlack);
    EXPECT_EQ(pixel(203, py(300)), kBlack);
    // Filled, from a point 37 pixels right and 20 down: d = 1769, r = 2 * 21 = 42.
    out({16});
    snap();
    plot(4, 600, 600);
    plot(153, 74, -40);
    EllipseModel disc{300 - 42, py(600) - 42, 300 + 42, py(600) + 42};
    expect_only([&](int x, int y) { return disc.inside(x, y); },
                [](int, int, Rgb) { return kBlack; });
}

TEST_F(Graphics, EllipsesFillTheirBox) {
    // ELLIPSE 640,500,300,120: centre (320, 261), semi-axes 150 and 60 pixels.
    for (int fill : {0, 1}) {
        out({16});
        snap();
        plot(4, 640, 500);
        plot(0, 300, 0);
        plot(fill ? 201 : 193, -300, 120);
        EllipseModel e{320 - 150, py(500) - 60, 320 + 150, py(500) + 60};
        expect_only([&](int x, int y) { return fill ? e.inside(x, y) : e.outline(x, y); },
                    [](int, int, Rgb) { return kBlack; });
    }
}

TEST_F(Graphics, ArcsSegmentsAndSectorsRunAnticlockwise) {
    const Pixel centre{320, 256}, start{320 + 60, 256 - 25}, end{320 - 30, 256 + 71};
    // r(Q, P): d = 60^2 + 25^2 = 4225, floor(d / 4) = 1056, sqrt 32, r = 64.
    EllipseModel circle{centre.first - 64, centre.second - 64, centre.first + 64,
                        centre.second + 64};
    auto angle = [&](double dx, double dy) { return std::atan2(-dy, dx); }; // y upwards
    double a0 = angle(start.first - centre.first, start.second - centre.second);
    double a1 = angle(end.first - centre.first, end.second - centre.second);
    auto turn = [](double a) { return std::fmod(a + 4 * M_PI, 2 * M_PI); };
    auto in_sweep = [&](int x, int y) {
        double a = angle(x + 0.5 - centre.first, y + 0.5 - centre.second);
        return turn(a - a0) <= turn(a1 - a0);
    };
    // The chord's side: that of the arc's middle.
    auto on_ellipse = [&](double a) {
        return std::pair<double, double>{centre.first + 64 * std::cos(a),
                                         centre.second - 64 * std::sin(a)};
    };
    auto e1 = on_ellipse(a0), e2 = on_ellipse(a1), mid = on_ellipse(a0 + turn(a1 - a0) / 2);
    auto side = [&](double x, double y) {
        return (e2.first - e1.first) * (y - e1.second) - (e2.second - e1.second) * (x - e1.first);
    };
    for (int k : {165, 173, 181}) {
        SCOPED_TRACE("PLOT " + std::to_string(k));
        out({16});
        snap();
        plot(4, centre.first * 2, (H - 1 - centre.second) * 2);
        plot(4, start.first * 2, (H - 1 - start.second) * 2);
        plot(k, end.first * 2, (H - 1 - end.second) * 2);
        expect_only(
            [&](int x, int y) {
                if (k == 165) return circle.outline(x, y) && in_sweep(x, y);
                if (k == 181) return circle.inside(x, y) && in_sweep(x, y);
                double s = side(x + 0.5, y + 0.5);
                return circle.inside(x, y) &&
                       (s == 0 || (s > 0) == (side(mid.first, mid.second) > 0));
            },
            [](int, int, Rgb) { return kBlack; });
    }
}

// The pixels 4-connected to seed that `open` accepts.
PixelSet flood_model(Pixel seed, const std::function<bool(int, int)> &open) {
    PixelSet seen;
    std::queue<Pixel> todo;
    if (open(seed.first, seed.second)) todo.push(seed), seen.insert(seed);
    while (!todo.empty()) {
        auto [x, y] = todo.front();
        todo.pop();
        for (Pixel n : {Pixel{x + 1, y}, Pixel{x - 1, y}, Pixel{x, y + 1}, Pixel{x, y - 1}})
            if (n.first >= 0 && n.first < W && n.second >= 0 && n.second < H && !seen.count(n) &&
                open(n.first, n.second))
                seen.insert(n), todo.push(n);
    }
    return seen;
}

TEST_F(Graphics, FloodFillsOverAColourAndToABorder) {
    // In colour 1: a ring of radius 100 around (200, 311), a disc inside it and a line.
    gcol(0, 1);
    plot(4, 400, 400);
    plot(145, 200, 0);
    plot(4, 380, 400);
    plot(153, 16, 0);
    plot(4, 300, 300);
    plot(5, 300, 500);
    std::vector<Rgb> drawn;
    auto keep = [&] {
        drawn.clear();
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++)
                drawn.push_back(pixel(x, y));
    };
    auto at = [&](int x, int y) { return drawn[size_t(y) * W + x]; };
    // Over the background colour 15: the screen's first white is not colour 15, so nothing.
    snap();
    plot(133, 420, 420);
    expect_only([](int, int) { return false; }, [](int, int, Rgb o) { return o; });
    // Up to a border of the foreground colour: the ring's inside, around the disc and the line.
    keep();
    snap();
    plot(141, 420, 420);
    PixelSet inside = flood_model({px(420), py(420)},
                                  [&](int x, int y) { return at(x, y) != default_colour(1); });
    ASSERT_GT(inside.size(), 20000u);
    ASSERT_LT(inside.size(), 40000u);
    expect_set(inside, default_colour(1));
    // Over the background colour, now 1, with exclusive-or: all that is red and joined.
    keep();
    out({18, 0, 128 + 1});
    gcol(3, 4);
    snap();
    plot(133, 410, 410);
    PixelSet red = flood_model({px(410), py(410)},
                               [&](int x, int y) { return at(x, y) == default_colour(1); });
    ASSERT_GT(red.size(), inside.size());
    expect_only(
        [&](int x, int y) {
            return red.count({x, y}) > 0;
        },
        [](int, int, Rgb o) { return o ^ default_colour(4); });
}

TEST_F(Graphics, LineFillsKeepToTheirRowAndSide) {
    // Two vertical bars of colour 1 with white between and beyond them.
    gcol(0, 1);
    plot(4, 200, 100);
    plot(101, 210, 900);
    plot(4, 600, 100);
    plot(101, 610, 900);
    out({18, 0, 128 + 1}); // background colour 1
    gcol(0, 2);
    // 104: up to a border of the foreground colour, of which there is none: the whole row.
    snap();
    plot(109, 400, 500);
    int row = py(500);
    expect_only([&](int x, int y) { return y == row; },
                [](int, int, Rgb) { return default_colour(2); });
    // 88: right only, up to a border of the background colour (1): from x 200 to the bar at 300.
    out({18, 0, 128 + 1});
    gcol(0, 4);
    snap();
    plot(93, 400, 300);
    expect_only([&](int x, int y) { return y == py(300) && x >= 200 && x < 300; },
                [](int, int, Rgb) { return default_colour(4); });
    // 72: left and right over the background colour: along the bar's row inside the bar only.
    snap();
    plot(77, 604, 302);
    expect_only([&](int x, int y) { return y == py(302) && x >= 300 && x < 305; },
                [](int, int, Rgb) { return default_colour(4); });
}

TEST_F(Graphics, BlockCopyAndMoveIgnoreTheColourAction) {
    // A pattern of stripes to copy.
    for (int i = 0; i < 10; i++) {
        gcol(0, i % 7 + 1);
        plot(4, 100 + i * 8, 100);
        plot(101, 108 + i * 8, 160);
    }
    gcol(5, 1); // plots would change nothing
    snap();
    auto old = before;
    // The block from (50, py(100)) to (89, py(158)), copied so that its bottom-left lands 111
    // pixels right of its top-right corner and 71 up: on (200, py(300)).
    plot(4, 100, 100);
    plot(0, 79, 59);
    plot(186, 222, 142);
    int sl = 50, st = py(158), w = 40, h = py(100) - st + 1;
    int dl = 200, dt = py(300) - h + 1;
    expect_only([&](int x, int y) { return x >= dl && x < dl + w && y >= dt && y < dt + h; },
                [&](int x, int y, Rgb) { return old[size_t(y - dt + st) * W + (x - dl + sl)]; });
    // Move onto an overlapping place: the source becomes the background colour (15).
    snap();
    old = before;
    plot(4, 100, 100);
    plot(0, 79, 59);
    plot(189, 130, 120); // RECTANGLE FILL 100,100,79,59 TO 130,120: 15 right, 10 up
    int ml = 65, mt = py(120) - h + 1;
    expect_only(
        [&](int x, int y) {
            return (x >= sl && x < sl + w && y >= st && y < st + h) ||
                   (x >= ml && x < ml + w && y >= mt && y < mt + h);
        },
        [&](int x, int y, Rgb) {
            if (x >= ml && x < ml + w && y >= mt && y < mt + h)
                return old[size_t(y - mt + st) * W + (x - ml + sl)];
            return default_colour(15);
        });
}

TEST_F(Graphics, EveryGcolActionIsARasterOperation) {
    gcol(0, 1);
    plot(4, 0, 0);
    plot(101, 1279, 1023);
    Rgb red = default_colour(1), green = default_colour(2);
    const Rgb want[8] = {green, red | green, red & green, red ^ green, red ^ default_colour(15),
                         red,   red,         red};
    for (int a = 0; a < 8; a++) {
        gcol(a, 2);
        plot(4, 40 * a, 40);
        plot(101, 40 * a + 20, 60);
        EXPECT_EQ(pixel(20 * a, py(50)), want[a]) << "action " << a;
    }
    // Colour action 2 inverts, 0 draws nothing; 3 uses the background colour and action.
    out({18, 1, 128 + 4});
    plot(4, 400, 40);
    plot(102, 420, 60);
    EXPECT_EQ(pixel(200, py(50)), red ^ default_colour(15));
    plot(4, 440, 40);
    plot(100, 460, 60);
    EXPECT_EQ(pixel(220, py(50)), red);
    plot(4, 480, 40);
    plot(103, 500, 60);
    EXPECT_EQ(pixel(240, py(50)), red | default_colour(4));
}

TEST_F(Graphics, ViewportClipsAndBoundsPoint) {
    // VDU 24,100;100;299;199;: pixels 50..149, rows py(199)..py(100).
    out({24, 100, 0, 100, 0, 43, 1, 199, 0});
    out({24, 44, 1, 100, 0, 100, 0, 199, 0}); // left > right: ignored
    out({24, 0, 0, 0, 0, 0, 5, 0, 4});        // beyond the screen: ignored
    gcol(0, 4);
    snap();
    plot(4, 0, 0);
    plot(101, 1279, 1023);
    int l = 50, r = 150, t = py(199), b = py(100) + 1;
    expect_only([&](int x, int y) { return x >= l && x < r && y >= t && y < b; },
                [](int, int, Rgb) { return default_colour(4); });
    EXPECT_EQ(graphics_point(298, 150), 4); // the last column
    EXPECT_EQ(graphics_point(300, 150), -1);
    EXPECT_EQ(graphics_point(100, 150), 4);
    EXPECT_EQ(graphics_point(98, 150), -1);
    EXPECT_EQ(graphics_point(150, 99), -1);
    EXPECT_EQ(graphics_tint(150, 150), 200 << 16);
    // CLG fills the viewport only, in the background colour and action.
    out({18, 3, 128 + 1});
    snap();
    out({16});
    expect_only([&](int x, int y) { return x >= l && x < r && y >= t && y < b; },
                [](int, int, Rgb o) { return o ^ default_colour(1); });
}

TEST_F(Graphics, PointReadsTheNearestPaletteEntry) {
    for (int c = 0; c < 16; c++) {
        gcol(0, c);
        plot(69, 20 * c, 20);
        EXPECT_EQ(graphics_point(20 * c, 20), c);
    }
    out({19, 5, 16, 1, 2, 3}); // 5 is now 14 from black, entry 0 still 0
    EXPECT_EQ(graphics_point(0, 20), 0);
    out({19, 0, 16, 9, 9, 9});
    EXPECT_EQ(graphics_point(0, 20), 5);
}

TEST_F(Graphics, OriginMovesAbsolutePointsOnly) {
    out({29, 100, 0, 50, 0}); // ORIGIN 100,50
    plot(69, 10, 10);
    EXPECT_EQ(v().gfx_x, 55);
    EXPECT_EQ(v().gfx_y, H - 1 - 30);
    plot(65, -3, 3); // relative: halves on their own, -3 back 2, +3 forward 1
    EXPECT_EQ(v().gfx_x, 53);
    EXPECT_EQ(v().gfx_y, H - 1 - 31);
}

TEST_F(Graphics, Plot208AndAboveOnlyMoveTheCursors) {
    plot(4, 100, 100);
    snap();
    for (int k = 208; k < 256; k++)
        plot(k, 40 * (k - 200), 300);
    expect_only([](int, int) { return false; }, [](int, int, Rgb o) { return o; });
    EXPECT_EQ(v().gfx_x, 20 * 55);
    EXPECT_EQ(v().prev_gfx_x, 20 * 54);
}

// Every code with cursors, origin and dot size anywhere in 32 bits: the plots end, and nothing
// outside the graphics viewport changes.
TEST_F(Graphics, WildPlotsKeepInsideTheViewport) {
    out({24, 200, 0, 200, 0, 87, 2, 143, 1}); // pixels 100..299, rows py(399)..py(200)
    int l = 100, r = 300, t = py(399), b = py(200) + 1;
    snap();
    std::mt19937 rng(18);
    const int32_t far[] = {INT32_MIN, INT32_MAX, -1, 0, 1 << 30, -(1 << 30), 150, 350, -32768};
    auto pick = [&] { return rng() % 3 ? int32_t(rng() % 700) - 30 : far[rng() % 9]; };
    for (int k = 0; k < 256; k++)
        for (int round = 0; round < 6; round++) {
            v().gfx_x = pick();
            v().gfx_y = pick();
            v().prev_gfx_x = pick();
            v().prev_gfx_y = pick();
            v().origin_x = round < 3 ? 0 : pick();
            v().origin_y = round < 3 ? 0 : pick();
            v().dot_width = round == 5 ? INT32_MAX : 1;
            gcol(int(rng() % 8), int(rng() % 16));
            plot(k, int(rng() & 0xFFFF), int(rng() & 0xFFFF));
        }
    int outside_changed = 0;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++)
            if (!(x >= l && x < r && y >= t && y < b))
                outside_changed += pixel(x, y) != before[size_t(y) * W + x];
    EXPECT_EQ(outside_changed, 0);
}

// VDU 5: glyphs at the graphics cursor in the foreground colour, transparent, clipped to the
// viewport, and the cursor wrapping inside the viewport's box.
TEST_F(Graphics, TextAtTheGraphicsCursorKeepsToTheViewport) {
    out({24, 200, 0, 200, 0, 87, 2, 143, 1}); // pixels 100..299, rows 312..411
    gcol(0, 2);
    out({5});
    plot(4, 592, (H - 1 - 320) * 2); // the cell at (296, 320) straddles the right edge
    snap();
    out("W");
    EXPECT_EQ(v().gfx_x, 100);
    EXPECT_EQ(v().gfx_y, 336);
    out("i");
    EXPECT_EQ(v().gfx_x, 108);
    auto glyph = [](uint8_t c, int x, int y) {
        return x >= 0 && x < 8 && y >= 0 && y < 16 && (kSystemFixedGlyphs[c][y] & (0x80 >> x));
    };
    expect_only(
        [&](int x, int y) {
            return (x < 300 && glyph('W', x - 296, y - 320)) || glyph('i', x - 100, y - 336);
        },
        [](int, int, Rgb) { return default_colour(2); });
    EXPECT_EQ(recorder.transcript, "Wi");
    // Down past the bottom wraps to the top; up past the top to the last row.
    plot(4, 200, (H - 1 - 400) * 2);
    out({10});
    EXPECT_EQ(v().gfx_y, 312);
    out({11});
    EXPECT_EQ(v().gfx_y, 412 - 16);
}

} // namespace
