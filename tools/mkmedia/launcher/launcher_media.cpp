// The disc launcher's media. This file is compiled with the launcher's
// character set: its Japanese texts are CP932 bytes, as the launcher reads
// them.
#include "launcher/launcher_media.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "launcher/ico_writer.h"
#include "mkmedia/bmp_writer.h"
#include "mkmedia/canvas.h"
#include "sound/wav_writer.h"

namespace mkmedia {
namespace {

constexpr double kPi = 3.14159265358979;
constexpr int kBackWidth = 480;
constexpr int kBackHeight = 320;

// Copies the characters unconverted and without a terminator, so a text keeps the encoding it was
// compiled with.
std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Lines joined with CR LF, as an INI file of the disc has them.
std::string Lines(std::initializer_list<const char*> lines) {
  std::string out;
  for (const char* l : lines) {
    // The last line gets its CR LF too, and an empty string becomes the blank line between two
    // sections.
    out += l;
    out += "\r\n";
  }
  return out;
}

// The file names here must match those LauncherMedia gives its files. The last two numbers of a
// BMP line match the picture's size: 128 x 40 as in ButtonPicture, 88 x 88 as in Logo. Each
// Buttons count must equal the number of button sections in its set, [Button1] to [Button5] and
// [ButtonReg1] to [ButtonReg5].
std::string IniText() {
  return Lines({
      "; The disc's start-up menu.",
      "[Setup]",
      "Sound=OPEN.WAV",
      "Caption=1",
      "IconNumber=0",
      "IconFileName=CADRELLE.ICO",
      "",
      "[Registry]",
      "AppCurKey=HKEY_LOCAL_MACHINE",
      "AppRegKey=Software\\Tollmarsh\\Varnholt\\1.00",
      "RegNum=1",
      "Reg1=HKEY_LOCAL_MACHINE,Software\\Tollmarsh\\Varnholt\\1.00,SetupSource",
      "",
      "; Before the installation.",
      "[Info]",
      "BackGroundBmp=BACK.BMP",
      "CaptionTitle=ヴァルンホルト",
      "BitmapButton=0",
      "Buttons=5",
      "font1=ＭＳ ゴシック,16",
      "font2=ＭＳ Ｐゴシック,-14",
      "",
      "[Button1]",
      "Bitmap=1",
      "BMP=SETUP_N.BMP,SETUP_P.BMP,SETUP_H.BMP,SETUP_D.BMP,40,176,128,40",
      "Sound=CLICK.WAV",
      "Command=%SRCDIR<\\cadrelle-setup>",
      "WorkDirectory=%SRCDIR",
      "Act=2",
      "",
      "[Button2]",
      "Text=ゲーム開始,40,232,128,30",
      "Font=1",
      "Command=%DISABLE",
      "Act=0",
      "",
      "[Button3]",
      "Text=はじめにお読みください,184,176,176,30",
      "Font=2",
      "Sound=PUSH.WAV",
      "Command=%WINDIR<\\xdg-open>%SPACE<README.TXT>",
      "WorkDirectory=%SRCDIR",
      "Act=1",
      "",
      "[Button4]",
      "Bitmap=1",
      "BMP=LOGO.BMP,,,,368,24,88,88",
      "Command=%NONE",
      "Act=3",
      "",
      "[Button5]",
      "Text=終了,184,232,176,30",
      "Sound=PUSH.WAV",
      "Command=%QUIT",
      "Act=0",
      "",
      "; After the installation.",
      "[InfoReg]",
      "BackGroundBmp=BACKREG.BMP",
      "CaptionTitle=ヴァルンホルト",
      "BitmapButton=0",
      "Buttons=5",
      "font1=ＭＳ ゴシック,16",
      "font2=ＭＳ Ｐゴシック,-14",
      "",
      "[ButtonReg1]",
      "Bitmap=1",
      "BMP=PLAY_N.BMP,PLAY_P.BMP,PLAY_H.BMP,PLAY_D.BMP,40,176,128,40",
      "Sound=CLICK.WAV",
      "Command=%SRCDIR<\\varnholt>",
      "WorkDirectory=%REG1",
      "Act=0",
      "",
      "[ButtonReg2]",
      "Text=再セットアップ,40,232,128,30",
      "Font=1",
      "Sound=PUSH.WAV",
      "Command=%SRCDIR<\\cadrelle-setup>",
      "WorkDirectory=%SRCDIR",
      "Act=2",
      "",
      "[ButtonReg3]",
      "Text=はじめにお読みください,184,176,176,30",
      "Font=2",
      "Sound=PUSH.WAV",
      "Command=%WINDIR<\\xdg-open>%SPACE<README.TXT>",
      "WorkDirectory=%SRCDIR",
      "Act=1",
      "",
      "[ButtonReg4]",
      "Bitmap=1",
      "BMP=LOGO.BMP,,,,368,24,88,88",
      "Command=%NONE",
      "Act=3",
      "",
      "[ButtonReg5]",
      "Text=終了,184,232,176,30",
      "Font=1",
      "Sound=PUSH.WAV",
      "Command=%QUIT",
      "Act=0",
  });
}

std::string ReadmeText() {
  return Lines({
      "ヴァルンホルト",
      "",
      "このディスクメニューからゲームのセットアップと起動ができます。",
      "「SETUP」でインストールすると、「PLAY」でゲームが始まります。",
  });
}

// Before the installation the picture has few colours (8 bits); after it, a
// smooth one (24 bits).
std::vector<uint8_t> Background(bool installed) {
  Canvas c(kBackWidth, kBackHeight);
  if (installed) {
    // Red rises from 40 to 99 across, green from 24 to 73 down, blue from 70 to 159 along the
    // diagonal. Red and green alone give 60 * 50 = 3000 colours, far more than a 256-entry table
    // holds, hence the 24 bits below.
    for (int y = 0; y < kBackHeight; ++y)
      for (int x = 0; x < kBackWidth; ++x)
        c.Set(x, y, MakeRgb(40 + x * 60 / kBackWidth, 24 + y * 50 / kBackHeight, 70 + (x + y) * 90 / (kBackWidth + kBackHeight)));
  } else {
    c.VerticalGradient(0, 0, kBackWidth, kBackHeight, MakeRgb(24, 32, 80), MakeRgb(96, 40, 48), 32);
  }
  c.Frame(8, 8, kBackWidth - 16, kBackHeight - 16, MakeRgb(200, 170, 90), 2);
  // Centred on x = 480 / 2 - 56 = 184 instead of the middle, which leaves the right side to the
  // logo that the INI text places at x = 368.
  c.TextCentered(kBackWidth / 2 - 56, 48, "VARNHOLT", MakeRgb(236, 210, 130), 4);
  c.TextCentered(kBackWidth / 2 - 56, 92, installed ? "INSTALLED" : "DISC MENU", MakeRgb(220, 220, 230), 2);
  c.Line(40, 150, kBackWidth - 40, 150, MakeRgb(200, 170, 90));
  return EncodeBmp(c, BmpOptions{installed ? 24 : 8, false});
}

// A button picture in one of its four states.
std::vector<uint8_t> ButtonPicture(const char* label, int state) {
  constexpr int w = 128, h = 40;
  // Both tables are indexed by state, in the order N, P, H, D of the file names in LauncherMedia.
  // state must be 0 to 3, and a change of order has to be made in all three places.
  const Rgb faces[] = {MakeRgb(48, 72, 160), MakeRgb(28, 44, 110), MakeRgb(80, 120, 220), MakeRgb(110, 110, 120)};
  const Rgb inks[] = {kWhite, MakeRgb(200, 200, 220), MakeRgb(255, 236, 120), MakeRgb(70, 70, 76)};
  Canvas c(w, h, faces[state]);
  const Rgb light = Mix(faces[state], kWhite, 128), dark = Mix(faces[state], kBlack, 128);
  // State 1 is the pressed button: swapping the light and dark edges makes it look sunken, and the
  // shift below moves its label one pixel right and down with it.
  if (state == 1) {
    c.Bevel(0, 0, w, h, dark, light, 2);
  } else {
    c.Bevel(0, 0, w, h, light, dark, 2);
  }
  const int shift = state == 1 ? 1 : 0;
  c.TextCentered(w / 2 + shift, 13 + shift, label, inks[state], 2);
  return EncodeBmp(c, BmpOptions{8, false});
}

// Discs painted over one another from the largest to the smallest, so their order matters. What
// the first disc leaves uncovered keeps the surround colour. For size 88 the radii are 43, 38, 28
// and 8; for size 16 they are 7, 6, 4 and 1. The max calls keep the outer ring and the centre at
// least a pixel wide at small sizes.
Canvas Emblem(int size, Rgb surround) {
  Canvas c(size, size, surround);
  const int r = size / 2 - 1;
  c.FillEllipse(size / 2, size / 2, r, r, MakeRgb(40, 32, 96));
  c.FillEllipse(size / 2, size / 2, r - std::max(1, size / 16), r - std::max(1, size / 16), MakeRgb(72, 88, 200));
  c.FillEllipse(size / 2, size / 2, r * 2 / 3, r * 2 / 3, MakeRgb(236, 228, 200));
  c.FillEllipse(size / 2, size / 2, std::max(1, r / 5), std::max(1, r / 5), MakeRgb(24, 24, 40));
  return c;
}

std::vector<uint8_t> Logo() {
  Canvas c = Emblem(88, MakeRgb(192, 192, 192));
  return EncodeBmp(c, BmpOptions{8, false});
}

std::vector<uint8_t> Icon() {
  constexpr Rgb kClear = 0xFF00FF;
  // The surround is the same colour that is passed on as transparent, so the corners end up in the
  // icon's mask. IconImage holds pointers, so both canvases must live until EncodeIco returns.
  const Canvas big = Emblem(32, kClear), small = Emblem(16, kClear);
  return EncodeIco({IconImage{&small, kClear, 8}, IconImage{&big, kClear, 32}});
}

// Plays the notes one after another for equal times, each fading from its own start. 0.6 seconds
// at 22050 is 13230 frames, so three notes get 4410 frames, or 0.2 seconds, each. With a decay of
// 5 such a note ends at exp(-1), about 0.37 of its starting level. There must be at least one note
// and at least as many frames as notes, since the frame count is divided by the one and frame
// numbers by the quotient.
std::vector<uint8_t> Tone(double seconds, std::initializer_list<double> notes, double decay) {
  WavSpec w;
  w.channels = 1;
  w.rate = 22050;
  w.bits = 16;
  w.frames = static_cast<int64_t>(seconds * w.rate);
  const std::vector<double> freqs(notes);
  const int64_t frames = w.frames;
  const int rate = w.rate;
  // The function takes copies of the values it needs, so it does not depend on these locals or on
  // w.
  w.sample = [freqs, frames, rate, decay](int64_t n, int) {
    const int64_t part = frames / static_cast<int64_t>(freqs.size());
    // Frames left over by the division belong to the last note. With 1000 frames and three notes a
    // part is 333, and frame 999 would give note 3 without the limit.
    const size_t k = std::min<size_t>(static_cast<size_t>(n / part), freqs.size() - 1);
    // Time restarts at zero for each note, so its sine begins at zero and its fade at full level.
    const double t = static_cast<double>(n - static_cast<int64_t>(k) * part) / rate;
    return 0.4 * std::exp(-t * decay) * std::sin(2 * kPi * freqs[k] * t);
  };
  return EncodeWav(w);
}

}  // namespace

std::vector<LauncherFile> LauncherMedia() {
  std::vector<LauncherFile> files;
  files.push_back({"CADRELLE.INI", Bytes(IniText())});
  files.push_back({"README.TXT", Bytes(ReadmeText())});
  files.push_back({"BACK.BMP", Background(false)});
  files.push_back({"BACKREG.BMP", Background(true)});
  // The letters stand in the order of ButtonPicture's states: index 1 must stay the pressed one.
  const char* states[] = {"N", "P", "H", "D"};
  for (int s = 0; s < 4; ++s) {
    files.push_back({std::string("SETUP_") + states[s] + ".BMP", ButtonPicture("SETUP", s)});
    files.push_back({std::string("PLAY_") + states[s] + ".BMP", ButtonPicture("PLAY", s)});
  }
  files.push_back({"LOGO.BMP", Logo()});
  files.push_back({"CADRELLE.ICO", Icon()});
  files.push_back({"OPEN.WAV", Tone(0.6, {523.25, 659.25, 783.99}, 5.0)});
  files.push_back({"CLICK.WAV", Tone(0.05, {2000.0}, 60.0)});
  files.push_back({"PUSH.WAV", Tone(0.04, {1000.0}, 80.0)});
  return files;
}

bool WriteLauncherMedia(const std::filesystem::path& out) {
  std::error_code ec;
  // Errors go to ec instead of being thrown. If the folder could not be made, opening the first
  // file in it fails and is reported below.
  std::filesystem::create_directories(out, ec);
  for (const LauncherFile& f : LauncherMedia()) {
    const std::filesystem::path path = out / f.name;
    {
      // The enclosing block closes this stream before the same path is opened for writing. A file
      // that cannot be opened here counts as missing and is written.
      std::ifstream in(path, std::ios::binary);
      if (in) {
        const std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (old == f.bytes) continue;
      }
    }
    std::ofstream o(path, std::ios::binary | std::ios::trunc);
    o.write(reinterpret_cast<const char*>(f.bytes.data()), static_cast<std::streamsize>(f.bytes.size()));
    // A failed open shows up here as well, since writing to a failed stream leaves it failed. The
    // first failure ends the loop, and files written before it stay.
    if (!o) {
      std::fprintf(stderr, "mkmedia: cannot write %s\n", path.string().c_str());
      return false;
    }
  }
  return true;
}

}  // namespace mkmedia
