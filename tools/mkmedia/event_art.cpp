/*
 * Paints small illustrated scenes from code alone, each chosen by a number, onto a canvas the
 * caller supplies. The three Paint functions at the end build a Plan, which turns scene units into
 * pixels, and pass it to helpers that draw skies, ground, people, buildings and animals. Nothing
 * is kept between calls; the canvas is the only thing changed, and variation comes from the scene
 * number and Hash. Later shapes cover earlier ones, so each scene is written from back to front.
 * The battle pictures also get a border and, as the last step, a cut to sixteen colours.
 */
#include "mkmedia/event_art.h"

#include <algorithm>
#include <map>
#include <vector>

namespace mkmedia {
namespace {

// Scenes are drawn on a 240 x 150 plan and scaled by s / 2 (s = 2: the
// event pictures, s = 5: most of a 640 x 480 battle event picture).
struct Plan {
  // The scenes fill this struct with braces, so the order of the fields is part of its use:
  // canvas, scale, then the optional offsets in pixels.
  Canvas& c;
  int s;  // scale in half pixels
  int ox = 0, oy = 0;
  // The product is taken before halving, so odd scales keep their half pixel until the end: at s =
  // 5, x = 3 gives 15 / 2 = 7 pixels, where s / 2 first would give 6. The offset is added after
  // scaling and is never scaled itself.
  int X(int x) const { return ox + x * s / 2; }
  int Y(int y) const { return oy + y * s / 2; }
  // Lengths are rounded apart from positions, with a floor of one pixel so that thin parts do not
  // vanish. A start plus a length can therefore miss the next start: at s = 5, X(1) + L(1) = 2 + 2
  // = 4, while X(2) = 5.
  int L(int v) const { return std::max(1, v * s / 2); }
  void Rect(int x, int y, int w, int h, Rgb col) { c.FillRect(X(x), Y(y), L(w), L(h), col); }
  void Oval(int x, int y, int rx, int ry, Rgb col) { c.FillEllipse(X(x), Y(y), L(rx), L(ry), col); }
  void Ring(int x, int y, int rx, int ry, Rgb col) { c.Ellipse(X(x), Y(y), L(rx), L(ry), col); }
  void Tri(int x0, int y0, int x1, int y1, int x2, int y2, Rgb col) {
    c.FillTriangle(X(x0), Y(y0), X(x1), Y(y1), X(x2), Y(y2), col);
  }
  // Width is made by repeating the line one pixel further right each time, so it thickens upright
  // lines and does almost nothing for level ones. The callers use it for legs, poles and tails,
  // which are all steep. At s = 5 a width of 2 becomes 5 lines.
  void Stroke(int x0, int y0, int x1, int y1, Rgb col, int width = 1) {
    for (int k = 0; k < L(width); ++k) c.Line(X(x0) + k, Y(y0), X(x1) + k, Y(y1), col);
  }
};

const Rgb kSkin = MakeRgb(230, 190, 150);

void Sky(Plan& p, Rgb top, Rgb bottom, int horizon) {
  p.c.VerticalGradient(p.X(0), p.Y(0), p.L(240), p.L(horizon), top, bottom, 6);
}
// The colours are given near first but painted far first, from the horizon down. The extra pixel
// closes the rounding gap at the bottom: at s = 5 and horizon 85 the top is 212 and the length
// 162, which ends at 374, one short of Y(150) = 375.
void Ground(Plan& p, Rgb near, Rgb far, int horizon) {
  p.c.VerticalGradient(p.X(0), p.Y(horizon), p.L(240), p.L(150 - horizon) + 1, far, near, 4);
}
// Draws four overlapping triangles placed by Hash of the seed, with the peak 15 to 39 units above
// the horizon. Each later one is mixed with more black, which keeps them apart. Centres lie in 0
// to 239 and the feet 70 units to either side, so hills can run past both edges of the plan and
// the canvas must cope with such coordinates.
void Hills(Plan& p, int seed, int horizon, Rgb col) {
  for (int k = 0; k < 4; ++k) {
    const int x = static_cast<int>(Hash(seed * 17 + k) % 240);
    const int top = horizon - 15 - static_cast<int>(Hash(seed * 19 + k) % 25);
    p.Tri(x - 70, horizon, x, top, x + 70, horizon, Mix(col, kBlack, 30 * k));
  }
}
void Sun(Plan& p, int x, int y, int r, Rgb col) {
  p.Oval(x, y, r + 3, r + 3, Mix(col, kWhite, 140));
  p.Oval(x, y, r, r, col);
}

// A standing person: head, body in a robe or armour, arms; facing right.
void Person(Plan& p, int x, int foot, int h, Rgb clothes, Rgb hair, bool spear = false, bool kneel = false) {
  // All proportions follow from h. For h = 60 standing on foot: the head radius is 10, the body
  // runs from foot - 40 to foot - 20, and the crown reaches foot - 60, exactly h above the foot.
  const int head = h / 6;
  const int body_top = foot - h + 2 * head;
  // Kneeling lowers only the hem, from a third of h above the foot to a quarter. The head stays
  // where it was, so callers that want a lower figure pass a smaller h.
  const int body_bottom = kneel ? foot - h / 4 : foot - h / 3;
  p.Tri(x - h / 6, body_bottom, x, body_top, x + h / 6, body_bottom, clothes);
  p.Rect(x - h / 10, body_top, h / 5, (body_bottom - body_top) / 2, clothes);
  if (!kneel) {
    p.Stroke(x - h / 12, body_bottom, x - h / 10, foot, Mix(clothes, kBlack, 120), 2);
    p.Stroke(x + h / 12, body_bottom, x + h / 10, foot, Mix(clothes, kBlack, 120), 2);
  } else {
    p.Rect(x - h / 6, body_bottom, h / 3, h / 10, Mix(clothes, kBlack, 100));
  }
  p.Oval(x, body_top - head, head, head, kSkin);
  // The hair is half as tall as the head and painted after it, so it hides the upper half of the
  // skin oval and leaves the face below.
  p.Oval(x, body_top - head - head / 2, head, head / 2, hair);
  if (spear) {
    // The shaft stands one head radius above the crown and the tip adds 6 units whatever h is. An
    // 80 unit figure thus needs 80 + 13 + 6 = 99 units above its foot.
    p.Stroke(x + h / 5, foot, x + h / 5, foot - h - head, MakeRgb(110, 80, 40));
    p.Tri(x + h / 5 - 2, foot - h - head, x + h / 5 + 1, foot - h - head - 6, x + h / 5 + 4, foot - h - head,
          MakeRgb(220, 220, 230));
  }
}

// x is the left wall and ground the base line; everything else follows from w. With w = 36 the
// wall is 24 high and the roof 18, so the house needs 42 units of height, plus 3 units of eaves on
// each side.
void House(Plan& p, int x, int ground, int w, Rgb wall, Rgb roof) {
  p.Rect(x, ground - w * 2 / 3, w, w * 2 / 3, wall);
  p.Tri(x - 3, ground - w * 2 / 3, x + w / 2, ground - w * 2 / 3 - w / 2, x + w + 3, ground - w * 2 / 3, roof);
  p.Rect(x + w / 2 - 3, ground - w / 3, 6, w / 3, MakeRgb(70, 45, 30));
}

// Heights scale with w, but the towers (12 wide), keep (24 wide) and roofs do not. Below w = 48
// the keep would run into the towers. The largest use, w = 160 on ground 125, has its keep top at
// 125 - 106 = 19 and its roof peak at 1, just inside the plan.
void CastleSilhouette(Plan& p, int x, int ground, int w, Rgb stone, Rgb roof) {
  p.Rect(x, ground - w / 3, w, w / 3, stone);
  for (int k = 0; k < w; k += 8) p.Rect(x + k, ground - w / 3 - 3, 4, 3, stone);
  // The two corner towers go over the ends of the battlements, and the keep over the middle of the
  // wall, so the plain wall must be laid first.
  for (int t : {0, w - 12}) {
    p.Rect(x + t, ground - w / 2, 12, w / 2, Mix(stone, kWhite, 25));
    p.Tri(x + t - 2, ground - w / 2, x + t + 6, ground - w / 2 - 12, x + t + 14, ground - w / 2, roof);
  }
  p.Rect(x + w / 2 - 12, ground - w * 2 / 3, 24, w * 2 / 3, Mix(stone, kWhite, 45));
  p.Tri(x + w / 2 - 14, ground - w * 2 / 3, x + w / 2, ground - w * 2 / 3 - 18, x + w / 2 + 14, ground - w * 2 / 3, roof);
  p.Oval(x + w / 2, ground - 6, 5, 6, MakeRgb(35, 25, 20));
}

// x is the middle of the body, not its left edge, and ground is where the hooves stand. The animal
// reaches from x - 19 at the tail to x + 26 at the muzzle.
void Horse(Plan& p, int x, int ground, Rgb col) {
  p.Oval(x, ground - 14, 14, 7, col);
  p.Tri(x + 10, ground - 18, x + 20, ground - 30, x + 22, ground - 22, col);
  p.Oval(x + 22, ground - 27, 4, 3, col);
  for (int leg : {-10, -5, 6, 11}) p.Stroke(x + leg, ground - 10, x + leg, ground, Mix(col, kBlack, 80), 2);
  p.Stroke(x - 14, ground - 16, x - 19, ground - 6, Mix(col, kBlack, 100), 2);
}

void Cow(Plan& p, int x, int ground) {
  p.Oval(x, ground - 10, 12, 6, kWhite);
  p.Oval(x - 4, ground - 11, 4, 3, kBlack);
  p.Oval(x + 13, ground - 12, 4, 3, kWhite);
  for (int leg : {-8, -3, 4, 9}) p.Stroke(x + leg, ground - 6, x + leg, ground, MakeRgb(60, 60, 60));
}

// The yellow core is two thirds of the height and must follow the red triangle that surrounds it.
// Its peak leans 2 units to the right of x.
void Flames(Plan& p, int x, int ground, int h) {
  p.Tri(x - h / 2, ground, x, ground - h, x + h / 2, ground, MakeRgb(230, 80, 20));
  p.Tri(x - h / 3, ground, x + 2, ground - h * 2 / 3, x + h / 3, ground, MakeRgb(250, 190, 40));
}

// The size is fixed: from x - 60 at the tail to x + 70 at the end of the breath, and up to y - 40
// at the wing. Placed at (70, 50) it spans 10 to 140 and stops short of the castle that starts at
// 150.
void Dragon(Plan& p, int x, int y) {
  const Rgb scale = MakeRgb(170, 30, 30);
  p.Oval(x, y, 26, 10, scale);
  p.Tri(x - 10, y - 4, x + 6, y - 40, x + 14, y - 4, MakeRgb(120, 20, 20));   // wing
  p.Tri(x - 24, y - 2, x - 60, y + 8, x - 22, y + 6, scale);                  // tail
  p.Oval(x + 30, y - 8, 9, 6, scale);                                          // head
  p.Tri(x + 36, y - 6, x + 70, y + 2, x + 36, y - 2, MakeRgb(250, 170, 30));  // breath
  p.Oval(x + 32, y - 10, 2, 2, MakeRgb(255, 230, 60));
}

// Soldiers stand 14 units apart plus a shift of 0 to 11 from Hash, and odd ones 4 units higher,
// which breaks up the row. Seven soldiers from x = 125 end at 209 to 220 with spear tips up to
// 229; an eighth could pass 240. Multiplying the seed by 31 keeps rows with different seeds from
// sharing Hash inputs, as long as count is at most 31.
void Army(Plan& p, int x, int ground, int count, Rgb colour, int seed) {
  for (int k = 0; k < count; ++k) {
    const int dx = static_cast<int>(Hash(seed * 31 + k) % 12);
    Person(p, x + k * 14 + dx, ground - (k % 2) * 4, 26, colour, MakeRgb(60, 40, 30), true);
  }
}

void Banner(Plan& p, int x, int ground, Rgb col) {
  p.Stroke(x, ground, x, ground - 50, MakeRgb(90, 60, 30));
  p.Rect(x + 1, ground - 50, 16, 12, col);
}

// The month events and story events.
void Landscape(Plan& p, int n) {
  Sky(p, Hsv(200 + n * 5, 120, 170), Hsv(210, 60, 240), 90);
  Hills(p, n, 90, Hsv(100 + n * 13, 110, 120));
  Ground(p, Hsv(95 + n * 7, 130, 90), Hsv(95 + n * 7, 110, 140), 90);
}

// Keeps the most used colours and moves every other pixel to the nearest of
// them, so that a large picture fits a small colour table.
void LimitColours(Canvas& c, size_t keep) {
  std::map<Rgb, int> used;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) ++used[c.At(x, y)];
  if (used.size() <= keep) return;
  std::vector<std::pair<int, Rgb>> by_count;
  // Negated counts make the plain ascending sort put the most used colour first. Equal counts fall
  // back to the lower colour value, so the result does not depend on chance.
  for (const auto& [colour, count] : used) by_count.push_back({-count, colour});
  std::sort(by_count.begin(), by_count.end());
  std::vector<Rgb> palette;
  for (size_t i = 0; i < keep; ++i) palette.push_back(by_count[i].second);
  // Squared distance over the three colour bytes; the root is not needed just to compare. The
  // largest value, 3 * 255 * 255 = 195075, fits easily in an int.
  auto distance = [](Rgb a, Rgb b) {
    const int dr = static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF);
    const int dg = static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
    const int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
    return dr * dr + dg * dg + db * db;
  };
  // The search runs once per distinct colour instead of once per pixel. On a tie the strict
  // comparison keeps the earlier entry, which is the more used one. Every pixel colour was counted
  // above, so the lookup in the last loop always finds its key.
  std::map<Rgb, Rgb> nearest;
  for (const auto& [colour, count] : used) {
    Rgb best = palette[0];
    for (Rgb p : palette)
      if (distance(colour, p) < distance(colour, best)) best = p;
    nearest[colour] = best;
  }
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) c.Set(x, y, nearest[c.At(x, y)]);
}

}  // namespace

void PaintEventScene(Canvas& c, int n) {
  // Only the width sets the scale, rounded down: 240 pixels give 2 and 600 give 5, but 300 also
  // gives 2 and leaves the right side unpainted. A width below 120 gives 0 and folds the scene
  // into the corner. The height should be at least five eighths of the width.
  Plan p{c, c.Width() * 2 / 240};
  const Rgb gold = MakeRgb(240, 200, 60);
  switch (n) {
    case 3:  // harvest
      Sky(p, MakeRgb(120, 170, 230), MakeRgb(250, 220, 160), 80);
      Sun(p, 190, 30, 14, MakeRgb(255, 210, 80));
      Ground(p, MakeRgb(200, 150, 40), MakeRgb(230, 190, 70), 80);
      for (int k = 0; k < 9; ++k) p.Tri(10 + k * 26, 135, 22 + k * 26, 100, 34 + k * 26, 135, MakeRgb(210, 170, 50));
      Person(p, 60, 140, 40, MakeRgb(160, 90, 40), MakeRgb(40, 30, 20));
      break;
    case 4:  // gold mine
    case 5:  // ore vein
      Sky(p, MakeRgb(90, 110, 150), MakeRgb(170, 170, 190), 70);
      Ground(p, MakeRgb(80, 70, 55), MakeRgb(120, 110, 90), 70);
      p.Tri(20, 150, 120, 20, 230, 150, MakeRgb(110, 95, 80));
      p.Oval(120, 120, 26, 24, MakeRgb(25, 20, 18));
      // The two coordinates use different Hash inputs on purpose. With one shared input the height
      // would be the horizontal value modulo 60, and the specks would line up on two diagonals.
      for (int k = 0; k < 7; ++k)
        p.Oval(60 + static_cast<int>(Hash(n * 3 + k) % 120), 70 + static_cast<int>(Hash(n * 5 + k) % 60), 4, 3,
               n == 4 ? gold : MakeRgb(150, 200, 220));
      Person(p, 170, 148, 34, MakeRgb(90, 70, 50), MakeRgb(30, 30, 30));
      break;
    case 6:  // a new ranch
      Landscape(p, n);
      for (int k = 0; k < 8; ++k) p.Rect(10 + k * 30, 112, 3, 22, MakeRgb(120, 80, 40));
      p.Rect(10, 118, 215, 2, MakeRgb(120, 80, 40));
      Cow(p, 70, 142);
      Cow(p, 150, 146);
      House(p, 190, 100, 30, MakeRgb(200, 170, 120), MakeRgb(140, 50, 40));
      break;
    case 7:  // refugees
      Sky(p, MakeRgb(110, 110, 140), MakeRgb(200, 180, 170), 85);
      Ground(p, MakeRgb(120, 100, 70), MakeRgb(150, 130, 100), 85);
      p.Tri(90, 150, 150, 85, 160, 150, MakeRgb(170, 150, 110));
      // Each figure further along is smaller and stands higher, which gives depth: the first is 36
      // tall on 145, the last 20 tall on 113.
      for (int k = 0; k < 5; ++k) Person(p, 40 + k * 35, 145 - k * 8, 36 - k * 4, Hsv(k * 50, 60, 140), MakeRgb(50, 40, 30));
      break;
    case 9:  // ancient treasure
      Sky(p, MakeRgb(40, 30, 40), MakeRgb(90, 70, 60), 100);
      Ground(p, MakeRgb(80, 60, 40), MakeRgb(110, 90, 60), 100);
      p.Rect(80, 80, 80, 45, MakeRgb(120, 70, 30));
      p.Oval(120, 80, 40, 14, MakeRgb(140, 85, 35));
      p.Rect(80, 95, 80, 4, gold);
      for (int k = 0; k < 8; ++k) p.Oval(88 + k * 9, 74, 5, 4, gold);
      break;
    case 10:  // a merchant's tribute
      Landscape(p, n);
      p.Rect(70, 95, 90, 30, MakeRgb(140, 90, 50));
      for (int k = 0; k < 4; ++k) p.Oval(82 + k * 22, 92, 10, 8, Hsv(k * 70, 150, 200));
      p.Oval(85, 128, 10, 10, MakeRgb(60, 40, 20));
      p.Oval(145, 128, 10, 10, MakeRgb(60, 40, 20));
      Horse(p, 190, 135, MakeRgb(120, 80, 50));
      Person(p, 40, 140, 40, MakeRgb(60, 90, 150), MakeRgb(30, 30, 30));
      break;
    case 11:  // wild horses
      Landscape(p, n);
      Horse(p, 60, 130, MakeRgb(110, 70, 40));
      Horse(p, 120, 140, MakeRgb(230, 230, 220));
      Horse(p, 180, 125, MakeRgb(50, 40, 35));
      break;
    case 12:  // bandits surrender
      Landscape(p, n);
      for (int k = 0; k < 3; ++k) Person(p, 40 + k * 30, 145, 36, MakeRgb(70, 60, 50), MakeRgb(20, 20, 20), false, true);
      Person(p, 180, 145, 50, MakeRgb(60, 80, 160), MakeRgb(40, 30, 20), true);
      break;
    case 13:  // volunteers
      Landscape(p, n);
      Army(p, 30, 145, 10, MakeRgb(90, 110, 170), n);
      Banner(p, 20, 140, MakeRgb(200, 40, 40));
      break;
    case 14:  // a martial-arts hall
      Landscape(p, n);
      p.Rect(50, 60, 140, 60, MakeRgb(150, 40, 30));
      p.Tri(35, 60, 120, 25, 205, 60, MakeRgb(50, 60, 60));
      for (int k = 0; k < 5; ++k) p.Rect(58 + k * 30, 66, 6, 54, MakeRgb(100, 30, 20));
      Person(p, 100, 145, 34, kWhite, MakeRgb(20, 20, 20));
      Person(p, 140, 145, 34, kWhite, MakeRgb(20, 20, 20));
      break;
    case 15:  // a doctor
      Sky(p, MakeRgb(150, 190, 220), MakeRgb(230, 240, 240), 95);
      Ground(p, MakeRgb(110, 140, 80), MakeRgb(150, 170, 110), 95);
      House(p, 150, 110, 60, MakeRgb(220, 210, 180), MakeRgb(60, 100, 70));
      Person(p, 70, 145, 56, MakeRgb(230, 230, 220), MakeRgb(160, 160, 160));
      p.Stroke(90, 145, 90, 82, MakeRgb(110, 80, 40), 2);
      p.Oval(90, 80, 5, 5, MakeRgb(90, 170, 90));
      break;
    case 16:  // a sage
      Sky(p, MakeRgb(20, 20, 60), MakeRgb(70, 60, 120), 110);
      for (int k = 0; k < 20; ++k)
        p.Rect(static_cast<int>(Hash(k) % 240), static_cast<int>(Hash(k + 50) % 90), 1, 1, MakeRgb(255, 250, 200));
      p.Oval(190, 25, 12, 12, MakeRgb(240, 240, 210));
      Ground(p, MakeRgb(40, 50, 40), MakeRgb(60, 70, 60), 110);
      Person(p, 110, 145, 70, MakeRgb(120, 60, 150), MakeRgb(230, 230, 230));
      // Placed by hand for the 70 unit figure above, whose head spans 75 to 97: the beard starts
      // on the face at 92 and hangs over the robe to 118. It has to move if that figure does.
      p.Tri(104, 92, 110, 118, 116, 92, MakeRgb(235, 235, 235));  // beard
      p.Stroke(134, 145, 134, 70, MakeRgb(120, 90, 50), 2);
      p.Oval(134, 68, 5, 5, MakeRgb(120, 220, 255));
      break;
    case 18:  // flood
      Sky(p, MakeRgb(60, 70, 90), MakeRgb(120, 130, 150), 70);
      Hills(p, n, 95, MakeRgb(70, 90, 80));
      // The ground starts at 70 although the hills stand on 95, so it hides their feet. Their
      // peaks lie between 56 and 80, and only what rises above 70 stays in view.
      Ground(p, MakeRgb(60, 80, 70), MakeRgb(90, 110, 90), 70);
      for (int k = 0; k < 4; ++k) House(p, 20 + k * 55, 110, 34, MakeRgb(170, 150, 120), MakeRgb(110, 50, 40));
      // The water is laid after the houses so that they look sunk in it. Their walls run from 88
      // to 110 and the surface is at 92, which leaves the roofs and a thin strip of wall. The
      // extra pixel has the same purpose as in Ground.
      p.c.VerticalGradient(p.X(0), p.Y(92), p.L(240), p.L(58) + 1, MakeRgb(80, 110, 150), MakeRgb(40, 60, 100), 4);
      for (int k = 0; k < 6; ++k) p.Ring(20 + k * 40, 105 + (k % 2) * 15, 14, 3, MakeRgb(180, 200, 230));
      break;
    case 19:  // a fire dragon
      Sky(p, MakeRgb(60, 20, 20), MakeRgb(200, 90, 40), 100);
      Ground(p, MakeRgb(50, 30, 20), MakeRgb(90, 50, 30), 100);
      CastleSilhouette(p, 150, 130, 70, MakeRgb(90, 80, 80), MakeRgb(50, 30, 30));
      Flames(p, 170, 130, 30);
      Dragon(p, 70, 50);
      break;
    case 20:  // plague
      Sky(p, MakeRgb(50, 60, 40), MakeRgb(110, 120, 80), 95);
      Ground(p, MakeRgb(60, 60, 40), MakeRgb(90, 90, 60), 95);
      for (int k = 0; k < 5; ++k) {
        p.Rect(30 + k * 40, 108, 4, 24, MakeRgb(150, 140, 120));
        p.Rect(24 + k * 40, 114, 16, 4, MakeRgb(150, 140, 120));
      }
      Person(p, 200, 145, 40, MakeRgb(30, 30, 30), MakeRgb(20, 20, 20));
      break;
    case 17:  // an apostle's gift
      Sky(p, MakeRgb(150, 170, 230), MakeRgb(255, 240, 200), 100);
      for (int k = -3; k <= 3; ++k) p.Tri(120, 0, 120 + k * 40 - 8, 150, 120 + k * 40 + 8, 150, MakeRgb(255, 245, 190));
      Ground(p, MakeRgb(140, 160, 100), MakeRgb(180, 190, 130), 120);
      Person(p, 120, 140, 70, kWhite, MakeRgb(230, 200, 100));
      p.Ring(120, 75, 14, 4, gold);
      break;
    // Takes every number without a case of its own, such as 8 (even, the castle) or 1 (odd, the
    // armies), so any n yields a picture. The second army's seed is moved by 7 to give it
    // different gaps from the first.
    default:  // the rest: a castle in a landscape, or a battle
      Landscape(p, n);
      if (n % 2 == 0) {
        CastleSilhouette(p, 70, 120, 100, MakeRgb(160, 150, 140), Hsv(n * 30, 150, 150));
      } else {
        Army(p, 10, 140, 6, MakeRgb(170, 50, 40), n);
        Army(p, 130, 140, 6, MakeRgb(50, 80, 170), n + 7);
      }
      break;
  }
}

// Here n mostly just picks the scene; the drawing depends on it further only in the council, where
// it turns the hue of the robes. Numbers without a case, such as 4 and 5, also show the council.
void PaintCommandScene(Canvas& c, int n) {
  Plan p{c, c.Width() * 2 / 240};
  switch (n) {
    case 0:  // search: a traveller with a lantern at dusk
      Sky(p, MakeRgb(40, 40, 80), MakeRgb(150, 100, 120), 95);
      Ground(p, MakeRgb(50, 60, 40), MakeRgb(80, 90, 60), 95);
      Person(p, 110, 145, 60, MakeRgb(90, 70, 50), MakeRgb(30, 30, 30));
      p.Oval(140, 100, 7, 7, MakeRgb(255, 220, 120));
      break;
    case 1:  // barrier: a magic circle over a castle
      Sky(p, MakeRgb(20, 20, 70), MakeRgb(90, 60, 140), 110);
      Ground(p, MakeRgb(40, 50, 50), MakeRgb(60, 70, 70), 110);
      CastleSilhouette(p, 70, 130, 100, MakeRgb(130, 130, 150), MakeRgb(60, 50, 90));
      // Each ring is 6 units narrower and 4 lower than the one before, and its red part grows from
      // 120 to 210. Five rings would still fit the colour range (240); a sixth would ask for 270.
      for (int r = 0; r < 4; ++r) p.Ring(120, 80, 90 - r * 6, 60 - r * 4, MakeRgb(120 + r * 30, 200, 255));
      break;
    case 2:  // investment: a busy town
      Sky(p, MakeRgb(120, 170, 230), MakeRgb(230, 240, 250), 80);
      Ground(p, MakeRgb(150, 130, 90), MakeRgb(180, 160, 120), 80);
      for (int k = 0; k < 5; ++k) House(p, 10 + k * 46, 120 - (k % 2) * 10, 36, Hsv(30 + k * 20, 60, 220), Hsv(k * 40, 160, 150));
      for (int k = 0; k < 3; ++k) Person(p, 60 + k * 50, 148, 28, Hsv(k * 90, 120, 170), MakeRgb(30, 30, 30));
      break;
    case 3:  // alliance: two lords under their banners
      // The fixed 33 only selects a tint and a set of hills.
      Landscape(p, 33);
      Banner(p, 40, 140, MakeRgb(200, 40, 40));
      Banner(p, 190, 140, MakeRgb(40, 80, 200));
      Person(p, 100, 145, 56, MakeRgb(170, 50, 50), MakeRgb(30, 30, 30));
      Person(p, 140, 145, 56, MakeRgb(50, 70, 170), MakeRgb(80, 50, 30));
      break;
    case 6:  // war: two armies
      Sky(p, MakeRgb(120, 80, 70), MakeRgb(220, 170, 120), 90);
      Ground(p, MakeRgb(90, 80, 50), MakeRgb(130, 120, 80), 90);
      Army(p, 5, 145, 7, MakeRgb(170, 50, 40), 6);
      Army(p, 125, 145, 7, MakeRgb(50, 80, 170), 13);
      break;
    case 7:  // plunder: a burning village
      Sky(p, MakeRgb(40, 20, 20), MakeRgb(160, 70, 40), 100);
      Ground(p, MakeRgb(50, 40, 30), MakeRgb(80, 60, 40), 100);
      for (int k = 0; k < 3; ++k) {
        House(p, 30 + k * 70, 125, 40, MakeRgb(120, 100, 80), MakeRgb(80, 40, 30));
        // The fire is centred on its house (30 + 40 / 2 = 50) and starts at 100, about where the
        // wall ends at 99. It therefore covers the roof, whose peak is at 79, and rises past it to
        // 70.
        Flames(p, 50 + k * 70, 100, 30);
      }
      break;
    default:  // council: lords around a table
      // A horizon of 150 makes the sky gradient fill the whole plan, so it serves as the wall of a
      // room and no ground is needed.
      Sky(p, MakeRgb(60, 40, 30), MakeRgb(110, 80, 60), 150);
      p.Rect(40, 100, 160, 20, MakeRgb(120, 70, 40));
      for (int k = 0; k < 4; ++k) Person(p, 60 + k * 40, 110, 50, Hsv(k * 60 + n * 20, 120, 160), MakeRgb(40, 30, 20));
      break;
  }
}

void PaintBattleEventScene(Canvas& c, int n) {
  // A 240 x 150 plan scaled into 600 x 375, in a dark border.
  c.FillRect(0, 0, c.Width(), c.Height(), MakeRgb(20, 16, 14));
  // The scale is fixed, so the canvas must be at least 600 x 375 for the offsets to be zero or
  // more. On 640 x 480 the plan starts at 20 across and 52 down.
  Plan p{c, 5, (c.Width() - 600) / 2, (c.Height() - 375) / 2};
  switch (n % 4) {
    case 0:  // a battle on a plain
      Sky(p, Hsv(20 + n * 3, 90, 150), Hsv(35, 60, 230), 80);
      Hills(p, n, 80, Hsv(90 + n * 5, 70, 100));
      Ground(p, Hsv(80, 90, 80), Hsv(80, 80, 130), 80);
      // The two sides get hues 180 apart, and the banners repeat the same pair, so each banner
      // matches the army beside it.
      Army(p, 0, 140, 7, Hsv(n * 23, 170, 170), n);
      Army(p, 125, 138, 7, Hsv(n * 23 + 180, 170, 170), n + 3);
      Banner(p, 8, 120, Hsv(n * 23, 200, 220));
      Banner(p, 220, 118, Hsv(n * 23 + 180, 200, 220));
      break;
    case 1:  // a castle
      Sky(p, Hsv(210, 80 + n, 200), Hsv(30, 50, 240), 100);
      Hills(p, n, 100, Hsv(100, 80, 110));
      Ground(p, Hsv(95, 100, 80), Hsv(95, 90, 120), 100);
      CastleSilhouette(p, 40, 125, 160, Hsv(40, 20 + n, 170), Hsv(n * 37, 160, 140));
      break;
    case 2:  // people: a lord and his generals
      Sky(p, Hsv(n * 11, 60, 90), Hsv(n * 11, 40, 160), 150);
      Banner(p, 20, 150, Hsv(n * 17, 200, 200));
      Banner(p, 215, 150, Hsv(n * 17, 200, 200));
      Person(p, 120, 148, 110, Hsv(n * 17, 150, 160), MakeRgb(40, 30, 20));
      Person(p, 70, 148, 80, Hsv(n * 17 + 120, 120, 140), MakeRgb(80, 60, 30), true);
      Person(p, 170, 148, 80, Hsv(n * 17 + 240, 120, 140), MakeRgb(20, 20, 20), true);
      break;
    default:  // a landscape: mountains over a lake
      Sky(p, Hsv(200, 90, 180), Hsv(200, 30, 250), 85);
      // Within this branch n % 8 is 3 or 7 for positive n, so every second landscape has a sun: 3
      // and 11 do, 7 and 15 do not.
      if (n % 8 == 3) Sun(p, 180, 30, 12, MakeRgb(255, 230, 150));
      Hills(p, n, 85, Hsv(220, 30, 120));
      for (int k = 0; k < 3; ++k) {
        const int x = 40 + k * 80;
        p.Tri(x - 8, 60, x, 40, x + 8, 60, kWhite);
      }
      Ground(p, Hsv(110, 90, 80), Hsv(110, 80, 120), 85);
      p.Oval(120, 120, 80, 14, Hsv(205, 120, 170));
      break;
  }
  // Hills reach past the plan: the border is laid again over them.
  const Rgb border = MakeRgb(20, 16, 14);
  // The four strips take their sizes from what is left around the plan, so an odd remainder goes
  // to the lower or right one: on 480 rows the top is 52 high and the bottom 480 - 52 - 375 = 53.
  // They also cover the extra pixel row from Ground.
  c.FillRect(0, 0, c.Width(), p.oy, border);
  c.FillRect(0, p.oy + 375, c.Width(), c.Height() - p.oy - 375, border);
  c.FillRect(0, 0, p.ox, c.Height(), border);
  c.FillRect(p.ox + 600, 0, c.Width() - p.ox - 600, c.Height(), border);
  // Sixteen colours keep the full-screen pictures small.
  LimitColours(c, 16);
}

}  // namespace mkmedia
