// A small sprite sheet for the play-test driver: numbered, arrowed cells that
// show looping, bouncing, moving and mirrored objects.
#include <cstdio>

#include "mkmedia/apj_writer.h"
#include "mkmedia/bmp_writer.h"
#include "mkmedia/manifest.h"

namespace mkmedia {
namespace {

// 4 columns x 2 rows of 32 x 32 cells on black, the key colour.
std::vector<uint8_t> Cells(bool substitute) {
  Canvas c(128, 64, kBlack);
  for (int k = 0; k < 8; ++k) {
    const int x = (k % 4) * 32, y = (k / 4) * 32;
    const Rgb col = Hsv(k * 45, 200, 230);
    c.FillEllipse(x + 16, y + 16, 14, 14, col);
    c.Ellipse(x + 16, y + 16, 14, 14, kWhite);
    // An arrow pointing right, so that a mirrored cell shows.
    c.FillTriangle(x + 20, y + 9, x + 29, y + 16, x + 20, y + 23, kWhite);
    char n[4];
    std::snprintf(n, sizeof n, "%d", k);
    c.Text(x + 8, y + 10, n, MakeRgb(20, 20, 20), 2);
  }
  return EncodeBmp(c, {0, substitute});
}

ApjSheet Sheet() {
  ApjSheet s;
  s.images.push_back({"demo.BMP", 32, 32});
  ApjObject spinner;
  spinner.name = "spinner";
  spinner.width = spinner.height = 32;
  spinner.loop = 1;
  spinner.pattern = {0, 1, 2, 3, 4, 5, 6, 7};
  spinner.start_x = 40;
  spinner.start_y = 40;
  spinner.frames_per_second = 8;
  s.objects.push_back(spinner);

  ApjObject bouncer = spinner;
  bouncer.name = "bouncer";
  bouncer.bounce = 1;
  bouncer.pattern = {0, 1, 2, 3};
  bouncer.start_x = 100;
  bouncer.frames_per_second = 6;
  bouncer.move_x = 2;
  bouncer.moves_per_second = 30;
  s.objects.push_back(bouncer);

  ApjObject mirrored = spinner;
  mirrored.name = "mirrored";
  mirrored.mirror_x = 1;
  mirrored.start_x = 40;
  mirrored.start_y = 90;
  s.objects.push_back(mirrored);

  ApjObject once = spinner;
  once.name = "once";
  once.loop = 0;
  once.pattern = {4, 5, 6, 7};
  once.start_x = 90;
  once.start_y = 90;
  once.frames_per_second = 2;
  s.objects.push_back(once);
  return s;
}

}  // namespace

void AddDemoSheet(std::vector<MediaEntry>* out) {
  out->push_back({"Data1\\Bitmap1\\Demo\\demo.BMP", Reader::kPicture, false, "the demo sheet's picture", Cells});
  out->push_back({"Data1\\Bitmap1\\Demo\\demo.apj", Reader::kSpriteSheet, false, "play-test driver: LoadSpriteSheet",
                  [](bool) { return EncodeApj(Sheet()); }});
}

}  // namespace mkmedia
