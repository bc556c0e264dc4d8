// The country window's castle pictures: nine strongholds, each its own
// shape of walls, towers and keep in its own land.
#include <cstdio>

#include "campaign/windows/window_media.h"
#include "mkmedia/bmp_writer.h"
#include "mkmedia/manifest.h"

namespace mkmedia {
namespace {

namespace wm = campaign::window_media;

// y is the wall's top edge and the blocks stand on it, 3 wide with gaps of 3. Only whole blocks
// are drawn: a width of 12 gets two, at 0 and 6.
void Crenels(Canvas& c, int x, int y, int w, Rgb col) {
  for (int k = x; k + 3 <= x + w; k += 6) c.FillRect(k, y - 3, 3, 3, col);
}

// Measured upward from ground, the row just below the foot. A pointed roof adds w more rows above
// h, crenels add 3.
void Tower(Canvas& c, int x, int ground, int w, int h, Rgb stone, Rgb roof, bool pointed) {
  c.FillRect(x, ground - h, w, h, stone);
  c.FillRect(x + w - 2, ground - h, 2, h, Mix(stone, kBlack, 90));
  if (pointed) {
    c.FillTriangle(x - 2, ground - h, x + w / 2, ground - h - w, x + w + 1, ground - h, roof);
  } else {
    Crenels(c, x, ground - h, w, stone);
  }
  c.FillRect(x + w / 2 - 1, ground - h + 6, 3, 5, MakeRgb(30, 24, 20));
}

// Each feature repeats over n with its own period (9 lands, 5 stones, 3 tower counts, 2 roof
// shapes), so that neighbours differ in several ways at once. substitute goes only to the encoder
// and changes nothing in the drawing.
std::vector<uint8_t> Castle(int n, bool substitute) {
  const int w = wm::kCastleWidth, h = wm::kCastleHeight;
  Canvas c(w, h);
  // Castle 0 has hue 200, saturation 90 and value 230; castle 8 has 272, 154 and 182, still within
  // Hsv's ranges.
  const Rgb sky = Hsv(200 + n * 9, 90 + n * 8, 230 - n * 6);
  c.VerticalGradient(0, 0, w, h * 2 / 3, Mix(sky, kBlack, 40), Mix(sky, kWhite, 110), 6);
  // The land: green hills, a desert, snow or dark rock by the castle.
  const Rgb lands[] = {MakeRgb(70, 120, 50), MakeRgb(90, 130, 60), MakeRgb(180, 160, 100),
                       MakeRgb(220, 225, 235), MakeRgb(80, 90, 70), MakeRgb(60, 110, 60),
                       MakeRgb(150, 120, 80), MakeRgb(100, 100, 110), MakeRgb(70, 100, 40)};
  const Rgb land = lands[n % 9];
  for (int k = 0; k < 3; ++k) {
    // Hash gives the same hills on every run, so the file stays repeatable.
    const int x = static_cast<int>(Hash(n * 7 + k) % w);
    c.FillTriangle(x - 60, h * 2 / 3, x, h / 3 + static_cast<int>(Hash(n * 5 + k) % 12), x + 60, h * 2 / 3,
                   Mix(land, kBlack, 70 + 20 * k));
  }
  // The extra row makes up for the two rounded divisions: a height of 100 gives 66 + 33, one
  // short.
  c.VerticalGradient(0, h * 2 / 3, w, h / 3 + 1, land, Mix(land, kBlack, 110), 3);
  const int ground = h - 14;
  if (n % 3 == 1) c.FillRect(0, ground + 2, w, 5, MakeRgb(50, 90, 150));  // a moat

  const Rgb stones[] = {MakeRgb(170, 165, 150), MakeRgb(150, 140, 125), MakeRgb(200, 180, 140),
                        MakeRgb(120, 120, 130), MakeRgb(110, 100, 95)};
  const Rgb stone = stones[n % 5];
  const Rgb roof = Hsv(n * 40, 170, 160);
  const bool pointed = n % 2 == 0;
  // Curtain wall with a gate, towers at its ends, a keep behind.
  const int wall_left = 18 + (n % 3) * 3, wall_right = w - 18 - (n % 2) * 4;
  const int keep_w = 22 + (n % 4) * 3, keep_h = 38 + (n % 3) * 6;
  // Gets the opposite roof to the towers. Its foot is 8 rows above ground, where the 22-row wall
  // drawn next hides it.
  Tower(c, w / 2 - keep_w / 2, ground - 8, keep_w, keep_h, Mix(stone, kWhite, 30), roof, !pointed);
  c.FillRect(wall_left, ground - 22, wall_right - wall_left, 22, stone);
  Crenels(c, wall_left, ground - 22, wall_right - wall_left, stone);
  for (int y = ground - 18; y < ground; y += 5) c.FillRect(wall_left, y, wall_right - wall_left, 1, Mix(stone, kBlack, 50));
  c.FillEllipse(w / 2, ground - 8, 6, 7, MakeRgb(40, 30, 25));
  c.FillRect(w / 2 - 6, ground - 8, 13, 8, MakeRgb(40, 30, 25));
  const int towers = 2 + n % 3;
  for (int t = 0; t < towers; ++t) {
    // Spreads the towers evenly from end to end; there are at least 2, so the divisor is never
    // zero. The first is centred on the wall's left end, while the last moves 6 further left so
    // that its 12 pixels end at wall_right.
    const int x = wall_left - 6 + t * (wall_right - wall_left) / (towers - 1) - (t == towers - 1 ? 6 : 0);
    Tower(c, x, ground, 12, 32 + (t % 2) * 6, stone, roof, pointed);
  }
  // A banner on the keep.
  const int fx = w / 2, fy = ground - 8 - keep_h - (pointed ? 4 : keep_w / 2 + 2);
  // Over a crenelled keep the pole starts 4 rows up, clear of the 3-row blocks; over a pointed one
  // it starts about halfway up the roof.
  c.Line(fx, fy, fx, fy - 10, MakeRgb(60, 40, 20));
  c.FillTriangle(fx + 1, fy - 10, fx + 9, fy - 7, fx + 1, fy - 4, Hsv(n * 40 + 180, 200, 230));
  c.Frame(0, 0, w, h, MakeRgb(41, 41, 24));
  return EncodeBmp(c, {0, substitute});
}

}  // namespace

void AddCastlePictures(std::vector<MediaEntry>* out) {
  for (int n = 0; n < wm::kCastleCount; ++n) {
    char path[64];
    // The s after %d is a plain letter: castle 0 is cas0s.BMP.
    std::snprintf(path, sizeof path, "Data1\\Bitmap1\\General\\City\\cas%ds.BMP", n);
    out->push_back({path, Reader::kPicture, false, "CountryInfoWindow: the province's castle",
                    [n](bool sub) { return Castle(n, sub); }});
  }
}

}  // namespace mkmedia
