// Figures of the special moves: the portraits of gods and fiends, the beast
// that fills the field, charging riders, the dragon, beasts, insects and
// meteors. Figures face left, the way an effect on the opponent's army
// travels; the effects mirror them for the other side.
#include <algorithm>
#include <cmath>

#include "mkmedia/effects/effect_draw.h"
#include "mkmedia/effects/effect_pictures.h"

namespace mkmedia {
namespace {

using effects::media::MagicPicture;
using fx::Glow;
using fx::kPi;
using fx::Ramp;
using fx::Rand01;
using fx::RampColour;

// Filled by position in the portraits below, so the order of fields matters: six colours, then
// seven flags that switch features on in DrawBust.
struct Bust {
  Rgb skin, hair, robe, trim, eye, aura;
  bool beard, long_hair, horns, crown, tiara, halo, fangs;
};

// Paints back to front: later fills cover earlier ones, so moving a step changes what is hidden.
// Sizes are whole percentages of the canvas; at 200 x 200 the face has radii 40 and 46 and its
// centre at y 90.
void DrawBust(Canvas& c, const Bust& b) {
  const int W = c.Width(), H = c.Height(), cx = W / 2, fy = H * 45 / 100;
  const int fw = W * 20 / 100, fh = H * 23 / 100;
  // The aura adds light, so it goes first, before there is a figure for it to wash out.
  Glow(c, cx, fy, W * 0.5, H * 0.5, b.aura, 0.7, 1.0);
  if (b.halo)
    for (int a = 0; a < 360; a += 2) {
      const double t = a * kPi / 180;
      // The ring is centred a little above the face at 1.9 face widths; the hair and head painted
      // later cover whatever lies inside their outlines.
      Glow(c, cx + std::cos(t) * fw * 1.9, fy - fh * 0.3 + std::sin(t) * fw * 1.9, 4, 4, RampColour(Ramp::kHoly, 0.8), 0.6);
    }
  // Long hair is painted in two parts: this mass behind the head, and the fringe and side locks
  // after the face.
  if (b.long_hair) c.FillEllipse(cx, fy + fh / 2, fw * 14 / 10, fh * 16 / 10, b.hair);
  // Shoulders and robe, with a trimmed collar.
  c.FillEllipse(cx, H + H / 10, W * 46 / 100, H * 30 / 100, b.robe);
  c.FillEllipse(cx, H - H / 7, W * 14 / 100, H * 9 / 100, b.trim);
  c.FillRect(cx - fw / 2, fy + fh * 7 / 10, fw, fh * 6 / 10, Mix(b.skin, kBlack, 40));
  // A smaller robe ellipse over the trim one leaves a ring of trim, which is the collar.
  c.FillEllipse(cx, H - H / 7, W * 10 / 100, H * 6 / 100, b.robe);
  // Short hair lies under the face, so only its upper rim shows.
  if (!b.long_hair) c.FillEllipse(cx, fy - fh / 3, fw * 11 / 10, fh * 8 / 10, b.hair);
  c.FillEllipse(cx, fy, fw, fh, Mix(b.skin, kBlack, 50));
  // The lit skin is 4 smaller and shifted by -2, leaving shade 6 pixels wide at the right and
  // bottom but only 2 at the left and top.
  c.FillEllipse(cx - 2, fy - 2, fw - 4, fh - 4, b.skin);
  Glow(c, cx - fw / 3, fy - fh / 3, fw / 2, fh / 3, MakeRgb(60, 50, 40), 0.3);
  if (b.long_hair) {
    c.FillEllipse(cx, fy - fh * 7 / 10, fw * 105 / 100, fh * 45 / 100, b.hair);
    // Both locks are 12 wide and reach 4 pixels beyond the face, mirrored about cx.
    c.FillRect(cx - fw - 4, fy - fh / 2, 12, fh * 2, b.hair);
    c.FillRect(cx + fw - 8, fy - fh / 2, 12, fh * 2, b.hair);
  }
  // Eyes, brows, nose and mouth.
  const int ey = fy - fh / 8, ex = fw * 45 / 100;
  // s mirrors each offset about the middle of the face.
  for (int s : {-1, 1}) {
    // With fangs the whole eye takes the eye colour and glows; otherwise it is an off-white
    // ellipse with a narrower iris on top.
    c.FillEllipse(cx + s * ex, ey, fw / 5, fh / 12, b.fangs ? b.eye : MakeRgb(240, 236, 225));
    if (!b.fangs) c.FillEllipse(cx + s * ex, ey, fw / 10, fh / 12, b.eye);
    else Glow(c, cx + s * ex, ey, fw / 3, fh / 6, b.eye, 0.8);
    // Fangs lower the inner end of the brow by 3 and raise the outer end by 4, which makes a
    // scowl. Without them both brow strokes are level.
    c.Line(cx + s * (ex - fw / 5), ey - fh / 6 - (b.fangs ? -3 : 0), cx + s * (ex + fw / 5), ey - fh / 6 - (b.fangs ? 4 : 0),
           Mix(b.hair, kBlack, 60));
    c.Line(cx + s * (ex - fw / 5), ey - fh / 6 + 1, cx + s * (ex + fw / 5), ey - fh / 6 + 1 - (b.fangs ? 4 : 0),
           Mix(b.hair, kBlack, 60));
  }
  // The nose bends 4 pixels to the left, turning the head slightly that way.
  c.Line(cx, ey + 4, cx - 4, fy + fh / 3, Mix(b.skin, kBlack, 90));
  c.Line(cx - 4, fy + fh / 3, cx + 3, fy + fh / 3, Mix(b.skin, kBlack, 90));
  if (b.beard) {
    c.FillEllipse(cx, fy + fh * 7 / 10, fw * 8 / 10, fh * 6 / 10, b.hair);
    // The mouth comes after the beard, which would otherwise cover it.
    c.FillEllipse(cx, fy + fh * 45 / 100, fw * 4 / 10, fh / 10, Mix(b.skin, kBlack, 110));
  } else {
    c.FillEllipse(cx, fy + fh * 55 / 100, fw * 3 / 10, fh / 14, b.fangs ? MakeRgb(90, 16, 24) : MakeRgb(190, 90, 90));
  }
  if (b.fangs)
    for (int s : {-1, 1})
      c.FillTriangle(cx + s * fw / 5 - 3, fy + fh * 52 / 100, cx + s * fw / 5 + 3, fy + fh * 52 / 100, cx + s * fw / 5,
                     fy + fh * 75 / 100, MakeRgb(245, 240, 225));
  if (b.horns)
    for (int s : {-1, 1}) {
      // Each horn stands on the brow and tapers to a tip 1.7 face radii out and up from the
      // centre.
      c.FillTriangle(cx + s * fw * 5 / 10, fy - fh * 7 / 10, cx + s * fw * 9 / 10, fy - fh * 5 / 10,
                     cx + s * fw * 17 / 10, fy - fh * 17 / 10, MakeRgb(200, 180, 150));
      c.Line(cx + s * fw * 7 / 10, fy - fh * 6 / 10, cx + s * fw * 17 / 10, fy - fh * 17 / 10, MakeRgb(110, 90, 70));
    }
  if (b.crown) {
    const int top = fy - fh * 12 / 10, base = fy - fh * 7 / 10;
    c.FillRect(cx - fw * 8 / 10, base - 8, fw * 16 / 10, 12, MakeRgb(230, 185, 60));
    // Five points, 0.3 face widths apart; the middle one rises 14 pixels higher.
    for (int i = -2; i <= 2; ++i)
      c.FillTriangle(cx + i * fw * 3 / 10 - 9, base - 6, cx + i * fw * 3 / 10 + 9, base - 6, cx + i * fw * 3 / 10,
                     top - (i == 0 ? 14 : 0), MakeRgb(240, 200, 80));
    c.FillEllipse(cx, base - 2, 6, 5, MakeRgb(60, 120, 230));
  }
  if (b.tiara) {
    const int base = fy - fh * 8 / 10;
    // A parabola that is highest at the middle: with fw 40 the ends, at x 28, hang 784 / 80 = 9
    // pixels lower. The canvas must be at least 5 wide, or fw is 0 and this divides by zero.
    for (int x = -fw * 7 / 10; x <= fw * 7 / 10; ++x) c.Set(cx + x, base + x * x / (fw * 2), MakeRgb(220, 225, 240));
    c.FillEllipse(cx, base - 4, 7, 9, MakeRgb(220, 225, 240));
    fx::Star(c, cx, base - 4, 8, MakeRgb(160, 210, 255));
  }
  // Patterned trim down the robe.
  for (int y = H - H / 7; y < H; y += 8) c.FillEllipse(cx, y, 4, 3, b.trim);
}

// Portraits fill the whole picture and ignore the columns and rows of the catalogue entry.
Canvas Portrait(const MagicPicture& p, const Bust& b) {
  Canvas c(p.width, p.height);
  DrawBust(c, b);
  return c;
}

// Flags set: beard, crown and halo. Hair stays short, so the fill behind the face is used.
Canvas SealGod08(const MagicPicture& p) {
  return Portrait(p, {MakeRgb(230, 195, 160), MakeRgb(235, 235, 240), MakeRgb(60, 80, 170), MakeRgb(230, 190, 70),
                      MakeRgb(70, 110, 190), MakeRgb(140, 120, 60), true, false, false, true, false, true, false});
}
// Flags set: horns and fangs. Fangs also switch the eyes, brows and lip colour to their fierce
// form.
Canvas Fiend08b(const MagicPicture& p) {
  return Portrait(p, {MakeRgb(150, 70, 120), MakeRgb(50, 20, 60), MakeRgb(70, 20, 40), MakeRgb(170, 40, 50),
                      MakeRgb(255, 60, 40), MakeRgb(140, 30, 60), false, false, true, false, false, false, true});
}
// Flags set: long hair, tiara and halo.
Canvas Goddess08d(const MagicPicture& p) {
  return Portrait(p, {MakeRgb(245, 215, 195), MakeRgb(235, 190, 90), MakeRgb(90, 140, 210), MakeRgb(235, 235, 245),
                      MakeRgb(60, 140, 110), MakeRgb(90, 130, 170), false, true, false, false, true, true, false});
}

// The beast's head: a maned dragon-lion roaring, its mane of fire.
Canvas Beast08c(const MagicPicture& p) {
  Canvas c(p.width, p.height);
  const double cx = p.width / 2.0, cy = p.height * 0.48;
  // The mane is 28 strands at even angles with random length and heat. It goes first so that the
  // head covers the roots, which start at 0.4 of each strand's radius.
  for (int i = 0; i < 28; ++i) {
    const double a = i * 2 * kPi / 28;
    const double r = p.height * (0.36 + 0.08 * Rand01(i * 3));
    fx::GlowLine(c, cx + std::cos(a) * r * 0.4, cy + std::sin(a) * r * 0.4, cx + std::cos(a) * r * 1.15,
                 cy + std::sin(a) * r * 1.0, 14, RampColour(Ramp::kFire, 0.55 + 0.3 * Rand01(i * 7)), 0.9);
  }
  const Rgb scale = MakeRgb(150, 60, 40), dark = MakeRgb(90, 30, 24), light = MakeRgb(200, 100, 60);
  // The head is in fixed pixels while the mane scales with the picture's height, so a new picture
  // size changes their proportion.
  c.FillEllipse(static_cast<int>(cx), static_cast<int>(cy), 104, 112, dark);
  // Six smaller and 6 higher than the dark shape, so the dark edge is 14 pixels thick under the
  // chin but 2 at the top.
  c.FillEllipse(static_cast<int>(cx), static_cast<int>(cy) - 6, 98, 104, scale);
  // Scales are outlines scattered over the upper face; the seeds for x (0 to 29) and y (50 to 79)
  // do not overlap.
  for (int i = 0; i < 30; ++i)
    c.Ellipse(static_cast<int>(cx - 70 + Rand01(i) * 140), static_cast<int>(cy - 80 + Rand01(i + 50) * 100), 6, 4, dark);
  // Brow ridges, burning eyes, the snout and the roaring jaws.
  for (int s : {-1, 1}) {
    c.FillTriangle(static_cast<int>(cx + s * 18), static_cast<int>(cy - 50), static_cast<int>(cx + s * 86),
                   static_cast<int>(cy - 66), static_cast<int>(cx + s * 70), static_cast<int>(cy - 34), dark);
    c.FillEllipse(static_cast<int>(cx + s * 46), static_cast<int>(cy - 36), 20, 11, MakeRgb(255, 210, 60));
    // A pupil 4 by 10 makes an upright slit; the glow that follows lights it as well.
    c.FillEllipse(static_cast<int>(cx + s * 46), static_cast<int>(cy - 36), 4, 10, MakeRgb(60, 14, 10));
    Glow(c, cx + s * 46, cy - 36, 34, 20, MakeRgb(255, 180, 40), 0.5);
    c.FillTriangle(static_cast<int>(cx + s * 60), static_cast<int>(cy - 90), static_cast<int>(cx + s * 90),
                   static_cast<int>(cy - 70), static_cast<int>(cx + s * 130), static_cast<int>(cy - 150), MakeRgb(220, 200, 160));
  }
  c.FillEllipse(static_cast<int>(cx), static_cast<int>(cy + 10), 46, 30, light);
  c.FillEllipse(static_cast<int>(cx - 14), static_cast<int>(cy + 2), 6, 4, dark);
  c.FillEllipse(static_cast<int>(cx + 14), static_cast<int>(cy + 2), 6, 4, dark);
  // The open mouth overlaps the lower edge of the snout but starts below the nostrils.
  c.FillEllipse(static_cast<int>(cx), static_cast<int>(cy + 62), 62, 40, MakeRgb(110, 16, 20));
  Glow(c, cx, cy + 70, 44, 26, RampColour(Ramp::kFire, 0.8), 0.8);
  // Seven teeth in each jaw, 12 wide on a pitch of 16. The tips stop at cy + 46 and cy + 82,
  // leaving 36 pixels of glowing throat between them, and they are painted after the glow so that
  // it does not tint them.
  for (int i = -3; i <= 3; ++i) {
    c.FillTriangle(static_cast<int>(cx + i * 16 - 6), static_cast<int>(cy + 26), static_cast<int>(cx + i * 16 + 6),
                   static_cast<int>(cy + 26), static_cast<int>(cx + i * 16), static_cast<int>(cy + 46), MakeRgb(245, 240, 220));
    c.FillTriangle(static_cast<int>(cx + i * 16 - 6), static_cast<int>(cy + 100), static_cast<int>(cx + i * 16 + 6),
                   static_cast<int>(cy + 100), static_cast<int>(cx + i * 16), static_cast<int>(cy + 82), MakeRgb(245, 240, 220));
  }
  return c;
}

// A horse and rider at full gallop; stride 0..2 moves the legs.
void Rider(Canvas& c, int oy, int stride, bool beast) {
  // Coordinates below are fixed cell pixels, with by as the centre line of the horse; beast swaps
  // colours and adds a tusk.
  const Rgb coat = beast ? MakeRgb(90, 70, 60) : MakeRgb(150, 100, 60);
  const Rgb coat_dark = Mix(coat, kBlack, 90);
  const Rgb armour = beast ? MakeRgb(110, 60, 130) : MakeRgb(190, 195, 210);
  const Rgb cloak = beast ? MakeRgb(60, 140, 70) : MakeRgb(180, 40, 40);
  const int by = oy + 58;
  // Legs: reaching forward and back, tucked in the middle stride.
  const int reach[3] = {14, 4, -8};
  for (int s = 0; s < 2; ++s) {
    // Two leg pairs, one stride apart: stride 0 uses 14 and 4, stride 1 uses 4 and -8, stride 2
    // uses -8 and 14. A negative reach tucks the feet under the body, and the remainder closes the
    // gallop into a loop.
    const int r = reach[(stride + s) % 3];
    c.Line(22, by + 4, 22 - r, by + 30, coat_dark);
    c.Line(23, by + 4, 23 - r, by + 30, coat_dark);
    c.Line(58, by + 4, 58 + r, by + 30, coat_dark);
    c.Line(59, by + 4, 59 + r, by + 30, coat_dark);
  }
  // Painted after the legs to hide where they join.
  c.FillEllipse(40, by, 26, 12, coat);
  // Neck and head forward to the left.
  c.FillTriangle(16, by - 6, 26, by - 4, 8, by - 24, coat);
  c.FillEllipse(6, by - 24, 8, 5, beast ? MakeRgb(120, 90, 70) : coat);
  if (beast) {
    c.FillTriangle(2, by - 22, 6, by - 18, -4, by - 16, MakeRgb(235, 230, 210));  // a tusk
  }
  c.FillEllipse(12, by - 28, 2, 3, coat_dark);  // ear
  c.Line(64, by - 4, 78, by + 6 + stride * 2, beast ? coat_dark : MakeRgb(70, 40, 20));  // tail
  // The rider: cloak streaming back, armoured body, lance levelled.
  c.FillTriangle(46, by - 30, 48, by - 12, 76, by - 18 + stride * 3, cloak);
  c.FillEllipse(42, by - 20, 7, 12, armour);
  c.FillEllipse(42, by - 36, 6, 6, armour);
  c.FillRect(38, by - 36, 8, 2, beast ? MakeRgb(255, 80, 60) : MakeRgb(40, 40, 60));  // visor
  // Two strokes side by side give the lance its thickness and shading.
  c.Line(1, by - 24, 54, by - 20, MakeRgb(210, 190, 140));
  c.Line(1, by - 23, 54, by - 19, MakeRgb(170, 150, 110));
  // The shield follows the lance and covers the part of it that passes behind.
  c.FillEllipse(36, by - 16, 6, 8, beast ? MakeRgb(60, 30, 80) : MakeRgb(40, 70, 160));  // shield
  Glow(c, 40, by + 30, 30, 5, MakeRgb(120, 100, 80), 0.5);  // dust under the hooves
}

Canvas Riders(const MagicPicture& p, bool beast) {
  // The cell index serves directly as the stride.
  return fx::Sheet(p.width, p.height, p.columns, p.rows, [&](Canvas& c, int k, int) { Rider(c, 0, k, beast); });
}
Canvas Knight19(const MagicPicture& p) { return Riders(p, false); }
Canvas BeastRider19b(const MagicPicture& p) { return Riders(p, true); }

// The dragon: descending with raised wings, landed, roaring fire, leaving.
Canvas Dragon10(const MagicPicture& p) {
  // The cell index picks the pose: 0 in the air without legs, 1 and 2 on the ground, 3 rising
  // again. Cells 1 and 2 differ only in the fire.
  return fx::Sheet(p.width, p.height, p.columns, p.rows, [](Canvas& c, int k, int) {
    const Rgb body = MakeRgb(60, 130, 70), belly = MakeRgb(200, 190, 110), wing = MakeRgb(40, 90, 60);
    const int by = k == 0 ? 50 : k == 3 ? 44 : 66;
    // Against the body's height the wing tip stands 46 pixels up in cell 0, 20 in cells 1 and 2
    // and 14 in cell 3.
    const int wing_tip = k == 0 ? 4 : k == 3 ? 30 : 46;
    c.FillTriangle(30, by - 8, 56, by - 10, 48, wing_tip, wing);
    // The second, lighter triangle shares an edge with the first and reads as the other half of
    // the wing.
    c.FillTriangle(30, by - 8, 48, wing_tip, 20, wing_tip + 10, Mix(wing, kWhite, 40));
    c.FillEllipse(34, by, 16, 10, body);
    c.FillEllipse(34, by + 4, 12, 5, belly);
    c.Line(48, by + 2, 62, by + 12, body);
    c.Line(48, by + 3, 62, by + 13, body);
    c.Line(48, by + 4, 60, by + 14, body);
    c.FillTriangle(22, by - 4, 28, by + 2, 12, by - 20, body);
    c.FillEllipse(10, by - 22, 8, 5, body);
    c.Set(8, by - 24, MakeRgb(255, 220, 60));
    c.Set(9, by - 24, MakeRgb(255, 220, 60));
    if (k != 0) {
      c.Line(28, by + 8, 26, by + 18, body);
      c.Line(40, by + 8, 42, by + 18, body);
    }
    // Six puffs in front of the head, each 2 pixels lower, slightly narrower and cooler than the
    // one before.
    if (k == 2)
      for (int j = 0; j < 6; ++j) Glow(c, 2 - j * 0 + 0, by - 20 + j * 2, 6 - j * 0.5, 4, RampColour(Ramp::kFire, 0.9 - j * 0.1), 0.8);
  });
}

Canvas Beast13(const MagicPicture& p) {
  return fx::Sheet(p.width, p.height, p.columns, p.rows, [](Canvas& c, int k, int) {
    // A wolf from a crouch to a full leap.
    const Rgb fur = MakeRgb(130, 125, 120), dark = MakeRgb(70, 66, 64);
    // Each cell lifts the body 6 pixels and lengthens it by 15 percent: half-length 16 in cell 0,
    // 18 in cell 1.
    const int by = 46 - k * 6;
    const double stretch = 1.0 + k * 0.15;
    c.FillEllipse(34, by, static_cast<int>(16 * stretch), 8, fur);
    // The head moves forward a pixel per cell and sinks by one against the body, flattening the
    // line of the leap.
    c.FillEllipse(14 - k, by - 6 + k, 8, 6, fur);
    c.FillTriangle(8 - k, by - 4 + k, 2 - k * 2, by + k, 10 - k, by + 2 + k, fur);
    c.FillTriangle(16 - k, by - 10, 20 - k, by - 16, 20 - k, by - 8, dark);
    c.Set(10 - k, by - 8 + k, MakeRgb(255, 200, 60));
    c.Line(50, by - 2, 62, by - 8 + k * 2, fur);
    c.Line(50, by - 1, 62, by - 7 + k * 2, fur);
    // Fore and hind feet part by 5 pixels each per cell, from standing to full stretch.
    const int reach = k * 5;
    c.Line(24, by + 4, 22 - reach, by + 16 - k * 2, dark);
    c.Line(44, by + 4, 48 + reach, by + 16 - k * 2, dark);
    // Its height does not depend on k, so the wolf visibly leaves the ground.
    Glow(c, 34, 58, 22, 4, MakeRgb(110, 90, 70), 0.4);
  });
}

Canvas Insects11(const MagicPicture& p) {
  return fx::Sheet(p.width, p.height, p.columns, p.rows, [](Canvas& c, int k, int) {
    // The swarm widens by 6 pixels per cell.
    const double spread = 10 + k * 6;
    for (int i = 0; i < 14; ++i) {
      // Seeds use i but not k, so an insect keeps its place in the swarm while the whole swarm
      // turns 0.6 radians per cell. The square root spreads the insects evenly over the disc
      // instead of crowding the centre.
      const double a = Rand01(i * 17) * 2 * kPi + k * 0.6, d = spread * std::sqrt(Rand01(i * 23 + 1));
      const int x = static_cast<int>(32 + std::cos(a) * d), y = static_cast<int>(34 + std::sin(a) * d * 0.7);
      // Neighbouring insects beat in opposite phase, and each one changes phase from cell to cell.
      const int flap = (i + k) % 2;
      c.FillEllipse(x - 2, y - 2 - flap, 2, 1 + flap, MakeRgb(200, 220, 210));
      c.FillEllipse(x + 2, y - 2 - flap, 2, 1 + flap, MakeRgb(200, 220, 210));
      c.FillEllipse(x, y, 2, 1, MakeRgb(90, 110, 30));
    }
  });
}

// A burning rock, its tail streaming up to the right behind it.
void Meteor(Canvas& c, double cx, double cy, double r) {
  // Distance from the rock to the top right corner, where the tail ends. The rock must not sit on
  // that corner, or the next line divides by zero.
  const double tail = std::hypot(c.Width() - cx, cy);
  const double ux = (c.Width() - cx) / tail, uy = -cy / tail;
  for (int j = 24; j >= 0; --j) {
    const double t = j / 24.0;
    // From rock to corner the radius falls from 1.4 r to 0.4 r and the colour cools from 0.85 to
    // 0.15 on the ramp.
    Glow(c, cx + ux * tail * t, cy + uy * tail * t, r * (1.4 - t), r * (1.4 - t), RampColour(Ramp::kFire, 0.85 - 0.7 * t),
         0.5, 1.2);
  }
  // An opaque rock over the hot end of the tail; without it the head would be plain light.
  c.FillEllipse(static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(r), static_cast<int>(r * 0.9), MakeRgb(100, 70, 60));
  for (int i = 0; i < 6; ++i)
    c.FillEllipse(static_cast<int>(cx + (Rand01(i) - 0.5) * r), static_cast<int>(cy + (Rand01(i + 9) - 0.5) * r),
                  static_cast<int>(r * 0.2) + 1, static_cast<int>(r * 0.15) + 1, MakeRgb(60, 42, 38));
  // Comes last and sits off centre towards the tail, so that side of the rock looks hot.
  Glow(c, cx + r * 0.3, cy - r * 0.3, r * 0.9, r * 0.9, RampColour(Ramp::kFire, 0.7), 0.7);
}
Canvas GreatMeteor15(const MagicPicture& p) {
  Canvas c(p.width, p.height);
  // Placed from the lower left corner: the widest tail glow, 1.4 * 28 = 39.2, just fits left of x
  // 40.
  Meteor(c, 40, p.height - 36, 28);
  return c;
}
Canvas SmallMeteor15b(const MagicPicture& p) {
  Canvas c(p.width, p.height);
  // Same layout in small: 1.4 * 11 = 15.4 fits left of x 16.
  Meteor(c, 16, p.height - 14, 11);
  return c;
}

struct Named {
  const char* name;
  MagicPainter paint;
};
// Names must equal those in the catalogue letter for letter, because AddEffectMedia looks them up
// with p.name.
const Named kFigures[] = {
    {"08", SealGod08},  {"08b", Fiend08b},   {"08c", Beast08c},    {"08d", Goddess08d},     {"10", Dragon10},
    {"11", Insects11},  {"13", Beast13},     {"15", GreatMeteor15}, {"15b", SmallMeteor15b}, {"19", Knight19},
    {"19b", BeastRider19b},
};

}  // namespace

// Compares whole names, so "08" does not pick up "08b"; the first match wins.
MagicPainter FigurePainter(std::string_view name) {
  for (const Named& n : kFigures)
    if (name == n.name) return n.paint;
  return nullptr;
}

}  // namespace mkmedia
