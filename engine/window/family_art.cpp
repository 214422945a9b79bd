/*
 * Paints placeholder pictures for game objects and decides which picture an object gets.
 * FamilyTable reads rules from JSON; Classify turns an object into a family and PoseOfClip turns a
 * clip name into a pose. Paint then fills a Grid with roles instead of colours, and the two
 * texture functions translate the same roles, one into shades of a colour, the other into palette
 * slots. Within a painter the order of calls matters: later shapes cover earlier ones, and eyes or
 * highlights come after Outline so that the rim does not swallow them. Row 0 is the bottom of a
 * picture throughout.
 */
#include "engine/window/family_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/core/object.h"
#include "engine/window/bitmap_font.h"
#include "engine/window/placeholder_art.h"

namespace eng::placeholder {

namespace {

// Being noreturn, it lets the parsing code below go on after a check as if the check had passed.
[[noreturn]] void Fail(std::string_view source, const std::string& what) {
  throw std::runtime_error(std::string(source) + ": " + what);
}

// Multiplies the three channels and keeps alpha: 168 at 0.72 becomes 121. The clamp lets a factor
// above 1 saturate at 255 instead of wrapping round in the byte.
Color32 Scale(Color32 c, float f) {
  auto ch = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(std::lround(v * f), 0l, 255l)); };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// Moves each channel the fraction t of its way to 255: 64 at 0.7 becomes 64 + 133.7, rounded to
// 198. It has no clamp, so t must stay within 0..1.
Color32 Lighten(Color32 c, float t) {
  auto ch = [t](uint8_t v) { return static_cast<uint8_t>(std::lround(v + (255 - v) * t)); };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// What a pixel of a picture is; colours come later (plain or palette slots).
enum Role : uint8_t {
  // The empty role: both texture functions skip such pixels. Any role added to this list needs a
  // case in both of their switches.
  kNone,
  kRim,
  kBody,
  kShade,
  kLight,
  kScarf,
  kEye,
  kWhite,
  kMetal,
  kGold,
  kCrate,
  kGlow
};

// Role and alpha are parallel arrays indexed by y * w + x, so w and h must not change after
// construction.
struct Grid {
  int w, h;
  std::vector<uint8_t> role;
  std::vector<uint8_t> alpha;  // 255 unless a glow fades
  // The alpha array takes its size from role, which works because role is declared, and therefore
  // initialised, before it.
  Grid(int w_, int h_) : w(w_), h(h_), role(static_cast<size_t>(w_ * h_), kNone), alpha(role.size(), 255) {}
  // Pixels outside are dropped, so shapes may reach over the border. Painting over a faded pixel
  // makes it opaque again unless an alpha is passed.
  void Set(int x, int y, Role r, uint8_t a = 255) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    role[static_cast<size_t>(y * w + x)] = r;
    alpha[static_cast<size_t>(y * w + x)] = a;
  }
  // Everything outside the picture counts as empty, which lets Outline look at neighbours without
  // bounds checks.
  Role At(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return kNone;
    return static_cast<Role>(role[static_cast<size_t>(y * w + x)]);
  }
  // Shapes in fractions of the picture (u across, v up).
  float U(int x) const { return (static_cast<float>(x) + 0.5f) / static_cast<float>(w); }
  // Samples the pixel's centre: with 4 rows, row 0 is at 0.125 and row 3 at 0.875, so mirrored
  // shapes come out mirrored.
  float V(int y) const { return (static_cast<float>(y) + 0.5f) / static_cast<float>(h); }
  template <class F>
  void Paint(Role r, F inside) {
    // Each shape tests every pixel of the grid and overwrites whatever role was there.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (inside(U(x), V(y))) Set(x, y, r);
  }
  // The radii are fractions of the width and the height separately, so equal radii give a circle
  // only in a square picture.
  void Ellipse(float cu, float cv, float ru, float rv, Role r) {
    Paint(r, [&](float u, float v) {
      const float a = (u - cu) / ru, b = (v - cv) / rv;
      return a * a + b * b <= 1.f;
    });
  }
  // Both ends count, but a pixel belongs only if its centre lies inside: in a width of 16, 0.36 to
  // 0.64 covers columns 6 to 9. A box from 0 to 1 fills the whole picture.
  void Box(float u0, float v0, float u1, float v1, Role r) {
    Paint(r, [&](float u, float v) { return u >= u0 && u <= u1 && v >= v0 && v <= v1; });
  }
  // A thick segment; the thickness is a fraction of the picture's width.
  void Segment(float u0, float v0, float u1, float v1, float thick, Role r) {
    // Brings v into units of the width, so that a slanted segment keeps the same thickness along
    // its length in a picture that is not square.
    const float aspect = static_cast<float>(h) / static_cast<float>(w);
    Paint(r, [&](float u, float v) {
      const float px = u - u0, py = (v - v0) * aspect, dx = u1 - u0, dy = (v1 - v0) * aspect;
      const float len2 = dx * dx + dy * dy;
      // The position of the nearest point on the segment, 0 at its start and 1 at its end. The
      // clamp gives round ends, and a segment of no length becomes a disc.
      const float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.f, 1.f) : 0.f;
      const float ex = px - t * dx, ey = py - t * dy;
      // Compares squares, which saves the root: a quarter of thick squared is half the thickness,
      // squared.
      return ex * ex + ey * ey <= thick * thick * 0.25f;
    });
  }
  // A triangle pointing up from a base (u0..u1 at v0) to a tip at (tu, tv).
  void Spike(float u0, float u1, float v0, float tu, float tv, Role r) {
    Paint(r, [&](float u, float v) {
      if (v < v0 || v > tv) return false;
      // How far up the spike the pixel lies; the lower bound avoids a division by zero for a spike
      // without height. A base of 0.1 to 0.9 with its tip at 0.55 spans 0.325 to 0.725 halfway up.
      const float t = (v - v0) / std::max(1e-4f, tv - v0);
      const float l = u0 + (tu - u0) * t, rr = u1 + (tu - u1) * t;
      return u >= l && u <= rr;
    });
  }
  void Dot(float u, float v, Role r, int size = 1) {
    // Cuts down to a whole pixel, which becomes the bottom left corner of a square of size x size
    // pixels. The size is in pixels, not a fraction of the picture.
    const int x = static_cast<int>(u * static_cast<float>(w)),
              y = static_cast<int>(v * static_cast<float>(h));
    for (int dy = 0; dy < size; ++dy)
      for (int dx = 0; dx < size; ++dx) Set(x + dx, y + dy, r);
  }
  // Filled pixels on the shape's border become the rim (`width` pixels deep).
  void Outline(int width = 1) {
    for (int pass = 0; pass < width; ++pass) {
      // New rim pixels go into a copy. Written in place, they would count as neighbours within the
      // same pass, and the second pass would spread the rim across the whole shape.
      std::vector<uint8_t> next = role;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          if (At(x, y) == kNone || At(x, y) == kRim) continue;
          const Role n[4] = {At(x - 1, y), At(x + 1, y), At(x, y - 1), At(x, y + 1)};
          const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
          // The first pass takes pixels that touch emptiness or the picture's edge, each later one
          // those that touch the rim made so far. Only the four direct neighbours count, and the
          // rim eats inwards, so the shape never grows.
          const bool border =
              pass == 0 ? (edge || std::count(n, n + 4, kNone) > 0) : std::count(n, n + 4, kRim) > 0;
          if (border) next[static_cast<size_t>(y * w + x)] = kRim;
        }
      role.swap(next);
    }
  }
};

// The shorter side decides: a 64 x 32 picture gets a rim of 1 pixel, a 64 x 40 one a rim of 2.
int Thick(const Grid& g) { return std::min(g.w, g.h) >= 40 ? 2 : 1; }

// Swimming paints a complete picture and returns early. The other poses paint limbs and torso in
// the switch and share the head, scarf, outline and eye after it, all placed from head_v.
void PaintHero(Grid& g, Pose pose) {
  // The climber is seen from behind: a dark head, no eye, and the scarf's end hanging down the
  // back.
  const bool back = pose == Pose::Climbing;
  float head_v = 0.8f;
  switch (pose) {
    case Pose::Swimming: {
      g.Ellipse(0.45f, 0.45f, 0.33f, 0.15f, kScarf);
      g.Segment(0.18f, 0.45f, 0.03f, 0.38f, 0.12f, kShade);
      g.Segment(0.55f, 0.5f, 0.85f, 0.62f, 0.1f, kBody);  // the reaching arm
      g.Ellipse(0.8f, 0.55f, 0.16f, 0.13f, kLight);
      g.Box(0.34f, 0.52f, 0.66f, 0.58f, kScarf);
      g.Outline(Thick(g));
      g.Dot(0.86f, 0.58f, kEye, Thick(g));
      // Waves along the body.
      for (int x = 0; x < g.w; ++x) {
        // A sine around a quarter of the height, 1.5 pixels up and down, repeating about every 8
        // columns.
        const int y =
            static_cast<int>(0.25f * static_cast<float>(g.h) + std::sin(static_cast<float>(x) * 0.8f) * 1.5f);
        // Only empty pixels take the wave, so it passes behind the swimmer and leaves the outline
        // whole.
        if (g.At(x, y) == kNone) g.Set(x, y, kWhite);
      }
      return;
    }
    case Pose::Carrying:
      // Lowers the head so that its top, 0.64 + 0.16, just meets the crate's underside at 0.8.
      head_v = 0.64f;
      g.Box(0.22f, 0.8f, 0.78f, 0.99f, kCrate);
      g.Segment(0.32f, 0.5f, 0.26f, 0.8f, 0.1f, kBody);
      g.Segment(0.68f, 0.5f, 0.74f, 0.8f, 0.1f, kBody);
      g.Box(0.32f, 0.24f, 0.68f, 0.52f, kScarf);
      g.Box(0.34f, 0.02f, 0.46f, 0.26f, kShade);
      g.Box(0.54f, 0.02f, 0.66f, 0.26f, kShade);
      break;
    default: {
      // Torso (the hero's own colour), legs and arms by pose.
      g.Box(0.3f, 0.32f, 0.7f, 0.62f, kScarf);
      // The torso is already down, so arms and legs cover it where they overlap.
      switch (pose) {
        case Pose::Walking:
          g.Segment(0.44f, 0.33f, 0.26f, 0.04f, 0.14f, kShade);
          g.Segment(0.56f, 0.33f, 0.76f, 0.04f, 0.14f, kShade);
          g.Segment(0.32f, 0.58f, 0.2f, 0.38f, 0.1f, kBody);
          g.Segment(0.68f, 0.58f, 0.82f, 0.4f, 0.1f, kBody);
          break;
        case Pose::Jumping:
          g.Segment(0.42f, 0.33f, 0.5f, 0.16f, 0.14f, kShade);
          g.Segment(0.58f, 0.33f, 0.78f, 0.2f, 0.14f, kShade);
          g.Segment(0.32f, 0.58f, 0.14f, 0.84f, 0.1f, kBody);
          g.Segment(0.68f, 0.58f, 0.86f, 0.86f, 0.1f, kBody);
          break;
        case Pose::Climbing:
          g.Segment(0.4f, 0.33f, 0.36f, 0.04f, 0.14f, kShade);
          g.Segment(0.6f, 0.33f, 0.64f, 0.16f, 0.14f, kShade);
          g.Segment(0.32f, 0.58f, 0.24f, 0.98f, 0.1f, kBody);
          g.Segment(0.68f, 0.58f, 0.76f, 0.9f, 0.1f, kBody);
          break;
        case Pose::Attacking:
          g.Segment(0.42f, 0.33f, 0.24f, 0.04f, 0.14f, kShade);
          g.Segment(0.58f, 0.33f, 0.74f, 0.04f, 0.14f, kShade);
          g.Segment(0.66f, 0.52f, 0.86f, 0.5f, 0.1f, kBody);
          g.Segment(0.84f, 0.5f, 0.99f, 0.86f, 0.09f, kMetal);
          break;
        default:
          g.Box(0.34f, 0.02f, 0.46f, 0.34f, kShade);
          g.Box(0.54f, 0.02f, 0.66f, 0.34f, kShade);
          g.Box(0.22f, 0.36f, 0.3f, 0.6f, kBody);
          g.Box(0.7f, 0.36f, 0.78f, 0.6f, kBody);
          break;
      }
      break;
    }
  }
  // Comes after the limbs, so the head covers raised arms rather than the other way round.
  g.Ellipse(0.5f, head_v, 0.22f, 0.16f, back ? kShade : kLight);
  // The scarf round the neck, its end trailing behind.
  const float neck = head_v - 0.17f;
  // For the usual head the neck is at 0.8 - 0.17 = 0.63, right at the torso's top edge of 0.62;
  // for a carrier it moves down with the head to 0.47.
  g.Box(0.28f, neck - 0.03f, 0.72f, neck + 0.03f, kScarf);
  if (back)
    g.Segment(0.5f, neck, 0.46f, neck - 0.2f, 0.1f, kScarf);
  else
    g.Segment(0.3f, neck, 0.08f, neck - 0.1f, 0.1f, kScarf);
  g.Outline(Thick(g));
  if (!back) g.Dot(0.62f, head_v + 0.02f, kEye, Thick(g));
  // The scarf stays the hero's colour along the rim too: it is what tells the hero apart.
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x)
      if (g.At(x, y) == kRim && g.V(y) > neck - 0.04f && g.V(y) < neck + 0.04f && g.U(x) > 0.27f &&
          g.U(x) < 0.73f)
        g.Set(x, y, kScarf);
}

// The boss is the same figure with a crown: its body spikes stop at 0.86 so that the gold ones,
// from 0.84 to 0.99, stand clear above them.
void PaintFoe(Grid& g, bool boss) {
  g.Ellipse(0.5f, 0.4f, 0.47f, 0.38f, kBody);
  g.Ellipse(0.5f, 0.22f, 0.3f, 0.16f, kShade);
  for (float u : {0.28f, 0.5f, 0.72f})
    g.Spike(u - 0.1f, u + 0.1f, 0.6f, u + 0.02f, boss ? 0.86f : 0.98f, kBody);
  if (boss)
    for (float u : {0.3f, 0.5f, 0.7f}) g.Spike(u - 0.08f, u + 0.08f, 0.84f, u, 0.99f, kGold);
  // A boss has a rim of at least 2 pixels, even in a small picture. Eye, brow and teeth follow it
  // and so get no rim of their own.
  g.Outline(boss ? std::max(2, Thick(g)) : Thick(g));
  g.Ellipse(0.66f, 0.48f, 0.12f, 0.12f, kWhite);
  g.Dot(0.7f, 0.46f, kEye, Thick(g));
  g.Segment(0.52f, 0.66f, 0.78f, 0.6f, 0.06f, kEye);  // an angry brow
  for (float u : {0.58f, 0.7f, 0.82f}) g.Spike(u - 0.05f, u + 0.05f, 0.24f, u, 0.32f, kWhite);
}

void PaintCharacter(Grid& g) {
  g.Box(0.3f, 0.3f, 0.7f, 0.62f, kBody);
  g.Box(0.34f, 0.02f, 0.46f, 0.32f, kShade);
  g.Box(0.54f, 0.02f, 0.66f, 0.32f, kShade);
  g.Ellipse(0.5f, 0.76f, 0.2f, 0.14f, kLight);
  // Painted after the head, so the hat covers the top of it.
  g.Box(0.22f, 0.86f, 0.78f, 0.9f, kGold);  // a hat's brim
  g.Box(0.34f, 0.88f, 0.66f, 0.99f, kGold);
  g.Outline(Thick(g));
  // Two eyes at the same height, where the hero shows only one.
  g.Dot(0.58f, 0.78f, kEye, Thick(g));
  g.Dot(0.42f, 0.78f, kEye, Thick(g));
}

void PaintItem(Grid& g) {
  // The sum of the distances from the centre in u and v stays within 0.48, which makes a diamond
  // almost as large as the picture.
  g.Paint(kBody,
          [](float u, float v) { return std::fabs(u - 0.5f) / 0.48f + std::fabs(v - 0.5f) / 0.48f <= 1.f; });
  // A smaller diamond cut down to its upper left quarter, so the light seems to fall from that
  // side.
  g.Paint(kLight, [](float u, float v) {
    return u < 0.5f && v > 0.5f && std::fabs(u - 0.5f) / 0.3f + std::fabs(v - 0.5f) / 0.3f <= 1.f;
  });
  g.Outline(Thick(g));
  g.Dot(0.4f, 0.62f, kWhite, Thick(g));
}

void PaintPuzzle(Grid& g) {
  g.Box(0, 0, 1, 1, kBody);
  g.Outline(Thick(g));
  // The bevel starts one pixel inside the rim, with a line of body between. At 16 x 16 the rim
  // takes the outermost pixel, the light line is row 13, and the shade lies on row 2 and column
  // 13. Light is tested first and so wins the corner they share.
  const int t = Thick(g) + 1;
  for (int y = t; y < g.h - t; ++y)
    for (int x = t; x < g.w - t; ++x)
      if (y == g.h - 1 - t)
        g.Set(x, y, kLight);
      else if (y == t || x == g.w - 1 - t)
        g.Set(x, y, kShade);
  // Below 8 pixels a side there is no room for the corner studs and the middle diamond beside the
  // bevel.
  if (g.w >= 8 && g.h >= 8) {
    for (auto [u, v] :
         {std::pair{0.15f, 0.15f}, std::pair{0.85f, 0.15f}, std::pair{0.15f, 0.85f}, std::pair{0.85f, 0.85f}})
      g.Dot(u - 0.5f / static_cast<float>(g.w), v - 0.5f / static_cast<float>(g.h), kWhite, Thick(g));
    g.Paint(kLight, [](float u, float v) {
      return std::fabs(u - 0.5f) / 0.18f + std::fabs(v - 0.5f) / 0.18f <= 1.f;
    });
  }
}

// A wooden box: a dark frame round planks that run across it, a diagonal brace from corner to
// corner and a light top edge, so it reads as a box to lift, never as a coin or an item's diamond.
void PaintCrate(Grid& g) {
  g.Box(0, 0, 1, 1, kBody);
  const int t = std::max(1, Thick(g));
  // At least one pixel deeper than the rim, or Outline would cover the frame completely. At 32 x
  // 32 it is 5 deep: one pixel of rim and four of shade.
  const int frame = std::max(t + 1, std::min(g.w, g.h) / 6);
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x) {
      // Distance to the nearest edge of the picture, 0 on the outermost pixels.
      const int d = std::min(std::min(x, g.w - 1 - x), std::min(y, g.h - 1 - y));
      if (d < frame) g.Set(x, y, kShade);
    }
  // The seams between the planks, every quarter of the inside.
  const int inner = g.h - 2 * frame;
  // k takes 1 and 2, so two seams divide the inside into three planks: at 32 x 32 the inside is 22
  // rows high and the seams lie on rows 12 and 19. Fewer than 6 inner rows get none.
  if (inner >= 6)
    for (int k = 1; k < 3; ++k) {
      const int y = frame + inner * k / 3;
      for (int x = frame; x < g.w - frame; ++x) g.Set(x, y, kShade);
    }
  // The brace, from the bottom left to the top right inside the frame.
  const float w = static_cast<float>(std::max(1, g.w - 2 * frame)),
              h = static_cast<float>(std::max(1, g.h - 2 * frame));
  for (int y = frame; y < g.h - frame; ++y)
    for (int x = frame; x < g.w - frame; ++x) {
      const float u = (static_cast<float>(x - frame) + 0.5f) / w,
                  v = (static_cast<float>(y - frame) + 0.5f) / h;
      // The difference of the fractions times the shorter inner side is a distance in pixels. In a
      // square picture a t of 1 marks just the diagonal, and a t of 2 marks three pixels in each
      // row.
      if (std::fabs(u - v) * std::min(w, h) <= 0.5f * static_cast<float>(t) + 0.25f) g.Set(x, y, kShade);
    }
  // Row h - 1 - t lies directly below the rim that Outline adds next; any higher and the rim would
  // cover it.
  for (int x = 0; x < g.w; ++x) g.Set(x, g.h - 1 - t, kLight);
  g.Outline(t);
}

// A stone block: grey stones in courses a third of its height deep, each course's joints offset
// from the one below, a dark rim and a light top, so it reads as masonry, never as a flat square.
void PaintBlock(Grid& g) {
  g.Box(0, 0, 1, 1, kBody);
  const int t = std::max(1, Thick(g));
  // Division rounds down, so a remainder starts another course at the top: 16 rows give courses of
  // 5 and a single row left over. The minimum of 2 leaves a row of stone besides the mortar.
  const int course = std::max(2, g.h / 3);
  for (int y = 0; y < g.h; ++y) {
    const int row = y / course;
    const int stone = std::max(2, g.w / 2);
    for (int x = 0; x < g.w; ++x) {
      // The top row of each course is its mortar line.
      const bool bed = y % course == course - 1;
      // Odd courses shift by half a stone: in a width of 16 with stones of 8, even courses have
      // joints at columns 7 and 15, odd ones at 3 and 11.
      const bool joint = (x + (row % 2) * stone / 2) % stone == stone - 1;
      if (bed || joint) g.Set(x, y, kShade);
    }
  }
  for (int x = 0; x < g.w; ++x) g.Set(x, g.h - 1 - t, kLight);
  g.Outline(t);
}

// A cactus: a green stem standing on the ground with an arm either side bent upwards, pale
// spines along it; the corners stay empty.
void PaintCactus(Grid& g) {
  // Stem and arms overlap in one role, so Outline draws a single rim round the whole plant and no
  // lines where they join.
  g.Box(0.36f, 0.0f, 0.64f, 0.9f, kBody);
  g.Ellipse(0.5f, 0.9f, 0.14f, 0.08f, kBody);
  g.Box(0.14f, 0.34f, 0.36f, 0.46f, kBody);  // the left arm, bent up
  g.Box(0.14f, 0.34f, 0.26f, 0.7f, kBody);
  g.Box(0.64f, 0.46f, 0.86f, 0.58f, kBody);  // the right arm, higher
  g.Box(0.74f, 0.46f, 0.86f, 0.8f, kBody);
  g.Box(0.46f, 0.06f, 0.54f, 0.86f, kShade);  // the stem's rib
  g.Outline(Thick(g));
  // Single pixels whatever the picture's size, staggered: each spine on the right sits 0.1 higher
  // than its partner on the left.
  for (float v : {0.2f, 0.45f, 0.7f}) {
    g.Dot(0.4f, v, kWhite);
    g.Dot(0.6f, v + 0.1f, kWhite);
  }
}

// Logs for a fire: two round logs crossed over a third lying along the ground, their cut ends
// pale with a ring, brown bark between.
void PaintLogs(Grid& g) {
  g.Segment(0.06f, 0.14f, 0.94f, 0.14f, 0.24f, kBody);
  // One of the crossed logs takes the shade role, or the two would melt into one shape where they
  // cross.
  g.Segment(0.12f, 0.08f, 0.82f, 0.5f, 0.2f, kShade);
  g.Segment(0.88f, 0.08f, 0.18f, 0.5f, 0.2f, kBody);
  g.Outline(Thick(g));
  // Only the log along the ground shows its cut ends. They come after Outline, which would
  // otherwise darken them at the picture's edge.
  for (auto [u, v] : {std::pair{0.08f, 0.14f}, std::pair{0.92f, 0.14f}}) {
    g.Ellipse(u, v, 0.07f, 0.1f, kLight);
    g.Dot(u, v, kShade);
  }
}

// Two rails a pixel or two wide near the sides and a rung every 5 pixels, as a column of ladder
// tiles draws them (three rungs to 16 pixels).
void PaintLadder(Grid& g) {
  const int rail = g.w >= 12 ? 2 : 1;
  // A width of 16 puts the rails on columns 3-4 and 12-13. The lower bound keeps them from
  // overlapping in narrow pictures.
  const int left = g.w * 3 / 16, right = std::max(left + rail, g.w * 12 / 16);
  for (int y = 0; y < g.h; ++y)
    for (int k = 0; k < rail; ++k) {
      g.Set(left + k, y, k == 0 ? kShade : kBody);
      g.Set(right + k, y, k == 0 ? kShade : kBody);
    }
  // Rungs lie on rows 2, 7, 12 and so on, each with its shadow a row below; starting at 2 keeps
  // that shadow inside the picture. There is no Outline here, so stacked tiles join without a dark
  // line between them.
  for (int y = 2; y < g.h; y += 5)
    for (int x = left; x < right + rail; ++x) {
      g.Set(x, y, kBody);
      g.Set(x, y - 1, kShade);
    }
}

void PaintGlow(Grid& g, Role inner) {
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x) {
      // Distances run from 0 at the centre to 1 at the middle of each side; the corners lie beyond
      // 1 and stay empty.
      const float du = (g.U(x) - 0.5f) * 2.f, dv = (g.V(y) - 0.5f) * 2.f;
      const float d = std::sqrt(du * du + dv * dv);
      if (d > 1.f) continue;
      // Opaque up to a distance of 0.375, then fading to nothing at the edge: at 0.5 the alpha is
      // 255 * 0.8 = 204.
      const auto a = static_cast<uint8_t>(std::lround(255.f * std::min(1.f, (1.f - d) * 1.6f)));
      g.Set(x, y, d < 0.45f ? inner : kBody, a);
    }
}

void PaintHeart(Grid& g, bool outline_only) {
  // Two ellipses side by side form the lobes, and a wedge below them forms the point.
  auto heart = [](float u, float v) {
    const float a = (u - 0.29f) / 0.27f, b = (v - 0.64f) / 0.3f, c = (u - 0.71f) / 0.27f;
    if (a * a + b * b <= 1.f || c * c + b * b <= 1.f) return true;
    // The point below.
    if (v < 0.05f || v > 0.68f) return false;
    // The wedge's half width grows from 0.02 at the tip (v = 0.05) to 0.52 at v = 0.68, where it
    // runs into the lobes.
    const float half = 0.5f * (v - 0.05f) / 0.63f + 0.02f;
    return std::fabs(u - 0.5f) <= half;
  };
  g.Paint(kBody, heart);
  g.Outline(outline_only ? std::max(2, Thick(g)) : Thick(g));
  if (outline_only) {
    // Emptying the body must wait until Outline has used it to find the border. What is left is a
    // hollow ring at least 2 pixels deep.
    for (auto& r : g.role)
      if (r == kBody) r = kNone;
  } else {
    g.Dot(0.26f, 0.7f, kWhite, Thick(g));
  }
}

void PaintBar(Grid& g) {
  g.Box(0, 0, 1, 1, kBody);
  // From 6 rows up the light line takes the second row from the top, because Outline turns the
  // outermost one into rim.
  for (int x = 0; x < g.w; ++x) g.Set(x, g.h - 1 - (g.h >= 6 ? 1 : 0), kLight);
  g.Outline(1);
}

// A border two pixels deep (a dark outer line, a light inner one) around a see-through middle: a
// gauge drawn under it or over it shows through.
void PaintFrame(Grid& g) {
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x) {
      // Pixels with a distance of 2 or more are never set and so stay see-through: an 8 x 8 frame
      // has an open middle of 4 x 4.
      const int d = std::min(std::min(x, g.w - 1 - x), std::min(y, g.h - 1 - y));
      if (d == 0)
        g.Set(x, y, kRim);
      else if (d == 1)
        g.Set(x, y, kLight);
    }
}

void PaintPanel(Grid& g) {
  // A corner radius of 3 pixels on each axis, capped at half the picture for sizes under 6 pixels.
  const float ru = std::min(0.5f, 3.f / static_cast<float>(g.w)),
              rv = std::min(0.5f, 3.f / static_cast<float>(g.h));
  g.Paint(kBody, [&](float u, float v) {
    // Zero along the straight sides and rising towards 1 at the edge within a corner's zone. At 16
    // x 16 the very corner pixel has 0.83 on both axes, a sum of squares of 1.39, and is cut; its
    // neighbours reach 0.94 and stay.
    const float du = std::max(0.f, std::max(ru - u, u - (1 - ru))) / ru;
    const float dv = std::max(0.f, std::max(rv - v, v - (1 - rv))) / rv;
    return du * du + dv * dv <= 1.f;
  });
  g.Outline(1);
  // Outline can write only rim, so the border is recoloured afterwards to make it bright.
  for (auto& r : g.role)
    if (r == kRim) r = kLight;
}

void PaintWater(Grid& g) {
  g.Box(0, 0, 1, 1, kBody);
  // The light pixel changes between the top row and the one below every 3 columns, which gives a
  // stepped wave. Without an outline, tiles laid side by side read as one surface.
  for (int x = 0; x < g.w; ++x) g.Set(x, g.h - 1 - ((x / 3) % 2 && g.h > 2 ? 1 : 0), kLight);
}

void PaintFlame(Grid& g) {
  g.Ellipse(0.5f, 0.3f, 0.42f, 0.28f, kBody);
  g.Spike(0.1f, 0.9f, 0.3f, 0.55f, 0.99f, kBody);
  // The gold core is a smaller copy of the flame's two shapes and has to come second to show.
  g.Ellipse(0.5f, 0.26f, 0.22f, 0.16f, kGold);
  g.Spike(0.3f, 0.7f, 0.26f, 0.5f, 0.66f, kGold);
}

// A plain rectangle; as palette slots its lower half takes the shade's slot, so both show.
void PaintThing(Grid& g, bool halves) {
  g.Box(0, 0, 1, 1, kBody);
  if (halves) g.Box(0, 0, 1, 0.5f, kShade);
  g.Outline(1);
}

// The one place that picks a painter. The pose matters only to the hero and the palette flag only
// to Thing; a family without a case here would come back as an empty picture.
Grid Paint(Family f, Pose pose, int w, int h, bool palette = false) {
  // The grid may differ from the size asked for, so callers must take the size from g.w and g.h: a
  // request of 2 x 300 yields 4 x 256.
  Grid g(std::clamp(w, 4, 256), std::clamp(h, 4, 256));
  switch (f) {
    case Family::Hero:
      PaintHero(g, pose);
      break;
    case Family::Foe:
      PaintFoe(g, false);
      break;
    case Family::Boss:
      PaintFoe(g, true);
      break;
    case Family::Character:
      PaintCharacter(g);
      break;
    case Family::Item:
      PaintItem(g);
      break;
    case Family::Puzzle:
      PaintPuzzle(g);
      break;
    case Family::Effect:
      PaintGlow(g, kLight);
      break;
    case Family::Heart:
      PaintHeart(g, false);
      break;
    case Family::HeartOutline:
      PaintHeart(g, true);
      break;
    case Family::Bar:
      PaintBar(g);
      break;
    case Family::Frame:
      PaintFrame(g);
      break;
    case Family::Panel:
    case Family::Sign:
      PaintPanel(g);
      break;
    case Family::Water:
      PaintWater(g);
      break;
    case Family::Flame:
      PaintFlame(g);
      break;
    case Family::Fill:
    case Family::Haze:
      g.Box(0, 0, 1, 1, kBody);
      break;
    case Family::Ladder:
      PaintLadder(g);
      break;
    case Family::Crate:
      PaintCrate(g);
      break;
    case Family::Block:
      PaintBlock(g);
      break;
    case Family::Cactus:
      PaintCactus(g);
      break;
    case Family::Logs:
      PaintLogs(g);
      break;
    case Family::Thing:
      PaintThing(g, palette);
      break;
  }
  return g;
}

std::shared_ptr<Texture2D> NewPicture(const std::string& name, int w, int h) {
  // Painters' empty pixels are never written by the texture functions, so they keep whatever a new
  // texture starts with.
  auto tex = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA32);
  tex->SetName(name);
  // Point filtering keeps the pixels hard-edged when the picture is drawn enlarged.
  tex->SetFilterMode(FilterMode::Point);
  tex->SetWrapMode(TextureWrapMode::Clamp);
  return tex;
}

// These stay the same whatever colour a family has. The eye colour also draws the glyph on signs.
constexpr Color32 kEyeColor{24, 22, 30, 255}, kWhiteColor{245, 244, 236, 255},
    kMetalColor{205, 215, 232, 255}, kGoldColor{240, 196, 60, 255}, kCrateColor{150, 100, 52, 255};

// Families whose whole picture is see-through to a degree.
uint8_t FamilyAlpha(Family f) {
  // MakeFamilyTexture multiplies this into each pixel's own alpha; the palette pictures do not use
  // it.
  switch (f) {
    case Family::Water:
      return 170;
    case Family::Haze:
      return 80;
    default:
      return 255;
  }
}

struct FamilyInfo {
  Family f;
  const char* name;
  Color32 color;
};
// Lookups go by family or by name, so the order of rows is free. The names are those the JSON
// rules use, and they also become part of the textures' names.
constexpr FamilyInfo kFamilies[] = {
    {Family::Thing, "thing", {128, 128, 128, 255}},
    {Family::Hero, "hero", {64, 84, 168, 255}},
    {Family::Foe, "foe", {196, 52, 64, 255}},
    {Family::Boss, "boss", {118, 36, 128, 255}},
    {Family::Item, "item", {236, 184, 40, 255}},
    {Family::Puzzle, "puzzle", {60, 150, 160, 255}},
    {Family::Character, "character", {70, 160, 90, 255}},
    {Family::Effect, "effect", {255, 214, 120, 255}},
    {Family::Heart, "heart", {224, 40, 56, 255}},
    {Family::HeartOutline, "heart_outline", {40, 20, 24, 255}},
    {Family::Bar, "bar", {80, 200, 90, 255}},
    {Family::Frame, "frame", {140, 152, 192, 255}},
    {Family::Panel, "panel", {140, 152, 192, 255}},
    {Family::Sign, "sign", {242, 220, 90, 255}},
    {Family::Water, "water", {50, 120, 220, 255}},
    {Family::Flame, "flame", {240, 110, 30, 255}},
    {Family::Fill, "fill", {255, 255, 255, 255}},
    {Family::Haze, "haze", {255, 255, 255, 255}},
    {Family::Ladder, "ladder", {196, 140, 72, 255}},
    {Family::Crate, "crate", {212, 156, 84, 255}},
    {Family::Block, "block", {150, 150, 160, 255}},
    {Family::Cactus, "cactus", {70, 150, 60, 255}},
    {Family::Logs, "logs", {128, 80, 40, 255}},
};

// The order must match the values of Pose, because PoseFromName casts the index found here
// straight to a Pose.
const char* kPoseNames[] = {"standing", "walking",  "jumping",  "climbing",
                            "swimming", "carrying", "attacking"};

// substr stops at the end of s, so a text shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// A sprite prefix that ends in a number names that number only: tile 24's rule is not tile 240's.
bool StartsWithSprite(std::string_view s, std::string_view p) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  // "tiles/24" matches "tiles/24" and "tiles/24b" but not "tiles/240", while the prefix "tiles/"
  // matches all three.
  return StartsWith(s, p) && !(s.size() > p.size() && !p.empty() && digit(p.back()) && digit(s[p.size()]));
}

// A missing key is an empty list, not an error, so a rule names only the criteria it needs; a
// wrong type throws.
std::vector<std::string> Strings(std::string_view source, const nlohmann::json& j, const char* key) {
  std::vector<std::string> out;
  auto it = j.find(key);
  if (it == j.end()) return out;
  if (!it->is_array()) Fail(source, std::string("\"") + key + "\" is not a list. Culprit: " + j.dump());
  for (const auto& s : *it) {
    // Empty texts are refused because an empty prefix would match every name. The type is tested
    // first, since get_ref throws on anything but a string.
    if (!s.is_string() || s.get_ref<const std::string&>().empty())
      Fail(source, std::string("An entry of \"") + key + "\" is not a text. Culprit: " + s.dump());
    out.push_back(s.get<std::string>());
  }
  return out;
}

}  // namespace

std::optional<Color32> HexColor(std::string_view s) {
  // The exact length makes the fixed indices below valid; short forms with three digits are
  // refused.
  if (s.size() != 7 || s[0] != '#') return std::nullopt;
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  uint8_t v[3];
  for (int i = 0; i < 3; ++i) {
    // Pair i sits at positions 1 + 2i and 2 + 2i. "40" gives 4 * 16 + 0 = 64, in either letter
    // case for a to f.
    const int a = hex(s[1 + 2 * i]), b = hex(s[2 + 2 * i]);
    if (a < 0 || b < 0) return std::nullopt;
    v[i] = static_cast<uint8_t>(a * 16 + b);
  }
  return Color32{v[0], v[1], v[2], 255};
}

std::optional<Family> FamilyFromName(std::string_view name) {
  // The match is exact, capitals included; FromJson turns an empty result into an error.
  for (const FamilyInfo& f : kFamilies)
    if (name == f.name) return f.f;
  return std::nullopt;
}

const char* FamilyName(Family f) {
  for (const FamilyInfo& i : kFamilies)
    if (i.f == f) return i.name;
  return "thing";
}

std::optional<Pose> PoseFromName(std::string_view name) {
  for (size_t i = 0; i < std::size(kPoseNames); ++i)
    if (name == kPoseNames[i]) return static_cast<Pose>(i);
  return std::nullopt;
}

Color32 FamilyColor(Family f) {
  for (const FamilyInfo& i : kFamilies)
    if (i.f == f) return i.color;
  return {128, 128, 128, 255};
}

// Both sections may be absent and unknown keys are ignored, but a malformed entry throws, so a
// caller never gets half a table. Rules keep the order of the file, on which Classify depends.
FamilyTable FamilyTable::FromJson(std::string_view text, std::string_view source) {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& ex) {
    // Passes the parser's error on as the same exception type as all other faults, with the
    // source's name in front.
    Fail(source, std::string("not valid JSON: ") + ex.what());
  }
  if (!root.is_object()) Fail(source, "the root is not an object");
  FamilyTable t;
  if (auto fams = root.find("families"); fams != root.end()) {
    if (!fams->is_array()) Fail(source, "\"families\" is not a list");
    for (const auto& j : *fams) {
      if (!j.is_object()) Fail(source, "A family rule is not an object. Culprit: " + j.dump());
      FamilyRule r;
      auto fam = j.find("family");
      if (fam == j.end() || !fam->is_string()) Fail(source, "A rule names no family. Culprit: " + j.dump());
      const auto f = FamilyFromName(fam->get<std::string>());
      if (!f) Fail(source, "Unknown family. Culprit: " + fam->get<std::string>());
      r.family = *f;
      r.sheets = Strings(source, j, "sheets");
      r.sprites = Strings(source, j, "sprites");
      r.objects = Strings(source, j, "objects");
      r.parents = Strings(source, j, "parents");
      r.layers = Strings(source, j, "layers");
      if (auto c = j.find("color"); c != j.end()) {
        // The condition also stores the colour: HexColor's result goes into the rule, and an empty
        // one leads to Fail. Without this key the rule's colour stays unset.
        if (!c->is_string() || !(r.color = HexColor(c->get<std::string>())))
          Fail(source, "A family colour is not \"#rrggbb\". Culprit: " + c->dump());
      }
      t.rules_.push_back(std::move(r));
    }
  }
  if (auto poses = root.find("hero_poses"); poses != root.end()) {
    if (!poses->is_object()) Fail(source, "\"hero_poses\" is not an object");
    // The JSON library iterates an object's keys in sorted order, not in the order of the file. A
    // clip listed under two poses therefore gets the alphabetically first one, as PoseOfClip stops
    // at its first match.
    for (auto it = poses->begin(); it != poses->end(); ++it) {
      const auto p = PoseFromName(it.key());
      if (!p) Fail(source, "Unknown pose. Culprit: " + it.key());
      if (!it->is_array()) Fail(source, "A pose's clips are not a list. Culprit: " + it.key());
      for (const auto& c : *it) {
        if (!c.is_string()) Fail(source, "A clip name is not a text. Culprit: " + c.dump());
        t.poses_.emplace_back(c.get<std::string>(), *p);
      }
    }
  }
  return t;
}

// The first rule that matches wins, so narrow rules belong before broad ones. Within a rule one
// matching criterion is enough: sheets, objects and layers compare whole names, sprites and
// parents compare prefixes.
FamilyTable::Match FamilyTable::Classify(const Object& o, std::string_view sprite_name,
                                         std::string_view layer_name) const {
  // The part before the first slash, "hero" for "hero/12"; a name without a slash is taken whole.
  const std::string_view sheet = sprite_name.substr(0, sprite_name.find('/'));
  for (const FamilyRule& r : rules_) {
    bool hit =
        std::find(r.sheets.begin(), r.sheets.end(), sheet) != r.sheets.end() ||
        std::find(r.objects.begin(), r.objects.end(), o.name()) != r.objects.end() ||
        (!layer_name.empty() && std::find(r.layers.begin(), r.layers.end(), layer_name) != r.layers.end());
    for (const std::string& p : r.sprites) hit = hit || StartsWithSprite(sprite_name, p);
    // Climbs to the root only when the cheaper tests have failed. The object's own name is not
    // tested against the parents' prefixes, only those of its ancestors.
    if (!hit && !r.parents.empty())
      for (const Transform* t = o.transform().parent(); t && !hit; t = t->parent())
        for (const std::string& p : r.parents) hit = hit || StartsWith(t->object()->name(), p);
    if (hit) return {r.family, r.color};
  }
  return {};
}

Pose FamilyTable::PoseOfClip(std::string_view clip) const {
  // The table's exact names go first, so a listed clip can override what the words in its name
  // suggest.
  for (const auto& [name, pose] : poses_)
    if (name == clip) return pose;
  // A clip the table does not name goes by the words of its name ("hero_walk", "carry_jump"); the
  // first word found wins, so a carried jump carries and an air attack attacks.
  static constexpr std::pair<std::string_view, Pose> kWords[] = {
      {"swim", Pose::Swimming},    {"dive", Pose::Swimming},   {"water", Pose::Swimming},
      {"climb", Pose::Climbing},   {"ladder", Pose::Climbing}, {"carry", Pose::Carrying},
      {"lift", Pose::Carrying},    {"grab", Pose::Carrying},   {"throw", Pose::Carrying},
      {"attack", Pose::Attacking}, {"atk", Pose::Attacking},   {"combo", Pose::Attacking},
      {"shoot", Pose::Attacking},  {"jump", Pose::Jumping},    {"fall", Pose::Jumping},
      {"leap", Pose::Jumping},     {"walk", Pose::Walking},    {"run", Pose::Walking},
      {"sprint", Pose::Walking},   {"crawl", Pose::Walking},
  };
  for (const auto& [word, pose] : kWords)
    if (clip.find(word) != std::string_view::npos) return pose;
  return Pose::Standing;
}

std::string_view SignGlyph(std::string_view sprite_name) {
  // Takes the part after the last slash, so "icons/4" gives "!". The comparison is by text, so
  // "04" would give "?".
  const size_t slash = sprite_name.rfind('/');
  const std::string_view number =
      slash == std::string_view::npos ? sprite_name : sprite_name.substr(slash + 1);
  if (number == "0") return "^";
  if (number == "1") return "...";
  if (number == "4") return "!";
  if (number == "32") return "X";
  if (number == "33") return "M";
  return "?";
}

namespace {
// The sign's glyph, as large as fits inside its one-pixel rim and a pixel of margin, centred.
void DrawSignGlyph(Texture2D& tex, std::string_view glyph) {
  // Takes 2 pixels off each side. With 16 x 16 the room is 12 x 12, and a single character fits at
  // scale 2 (6 x 10) but not at 3 (9 x 15). Scale 1 is used even where it does not fit, and
  // DrawText then clips it.
  const int room_w = tex.width() - 4, room_h = tex.height() - 4;
  int scale = 1;
  while (TextWidth(glyph, scale + 1) <= room_w && kGlyphHeight * (scale + 1) <= room_h) ++scale;
  const int left = (tex.width() - TextWidth(glyph, scale)) / 2;
  // The top row of the centred glyph, counted from the bottom: (16 + 10) / 2 - 1 = 12, so it fills
  // rows 12 down to 3 with 3 rows free on either side.
  const int top = (tex.height() + kGlyphHeight * scale) / 2 - 1;
  DrawText(tex, left, top, glyph, kEyeColor, scale);
}
}  // namespace

std::shared_ptr<Texture2D> MakeFamilyTexture(Family f, Pose pose, Color32 color, std::string_view name, int w,
                                             int h) {
  const Grid g = Paint(f, pose, w, h);
  // Things ignore the colour passed in and take one derived from their name.
  if (f == Family::Thing) color = NameColor(name);
  auto tex = NewPicture("placeholder-" + std::string(FamilyName(f)) + ":" + std::string(name), g.w, g.h);
  const uint8_t family_alpha = FamilyAlpha(f);
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x) {
      Color32 c;
      switch (g.At(x, y)) {
        case kNone:
          continue;
        case kRim:
          c = Scale(color, 0.45f);
          break;
        case kBody:
          c = color;
          break;
        case kShade:
          c = Scale(color, 0.72f);
          break;
        case kLight:
          // Hero and character use this role for the face, which is lightened more strongly to
          // stand out from the body.
          c = Lighten(color, f == Family::Hero || f == Family::Character ? 0.7f : 0.45f);
          break;
        case kScarf:
          c = kHeroScarf;
          break;
        case kEye:
          c = kEyeColor;
          break;
        case kWhite:
          c = kWhiteColor;
          break;
        case kMetal:
          c = kMetalColor;
          break;
        case kGold:
          c = kGoldColor;
          break;
        case kCrate:
          c = kCrateColor;
          break;
        case kGlow:
          c = Lighten(color, 0.8f);
          break;
      }
      // Multiplies before dividing, in int, so nothing overflows or is lost early: a glow of 204
      // in a family of 170 gives 136.
      c.a = static_cast<uint8_t>(g.alpha[static_cast<size_t>(y * g.w + x)] * family_alpha / 255);
      tex->SetPixel32(x, y, c);
    }
  // The glyph goes directly into the texture, so it has to follow the loop, which would paint over
  // it, and come before Apply.
  if (f == Family::Sign) DrawSignGlyph(*tex, SignGlyph(name));
  tex->Apply();
  return tex;
}

// Takes no colour, since the pixels hold slot numbers for a palette to colour later.
std::shared_ptr<Texture2D> MakeFamilyIndexTexture(Family f, Pose pose, std::string_view name, int w, int h,
                                                  int slots) {
  // Keeps the highest slot within a byte and slots - 1 from going negative; with a single slot all
  // shades fall on slot 0.
  slots = std::clamp(slots, 1, 255);
  const Grid g = Paint(f, pose, w, h, true);
  auto tex =
      NewPicture("placeholder-palette-" + std::string(FamilyName(f)) + ":" + std::string(name), g.w, g.h);
  // The slot number travels in the red channel.
  auto slot = [](int s) { return Color32{static_cast<uint8_t>(s), 0, 0, 255}; };
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x) {
      Color32 c;
      switch (g.At(x, y)) {
        case kNone:
          continue;
        case kRim:
        case kEye:
          c = slot(0);
          break;
        case kBody:
          // The roles spread over the palette: with 16 slots the rim gets 0, the body 5, the shade
          // 10 and the light 15.
          c = slot(slots / 3);
          break;
        case kShade:
          c = slot(2 * slots / 3);
          break;
        case kLight:
        case kWhite:
        case kGlow:
          c = slot(slots - 1);
          break;
        case kScarf:
          c = kHeroScarf;
          break;
        case kMetal:
          c = kMetalColor;
          break;
        case kGold:
          c = kGoldColor;
          break;
        case kCrate:
          c = kCrateColor;
          break;
      }
      // Only the painter's own alpha counts here, so water and haze come out opaque.
      c.a = g.alpha[static_cast<size_t>(y * g.w + x)];
      tex->SetPixel32(x, y, c);
    }
  tex->Apply();
  return tex;
}

}  // namespace eng::placeholder
