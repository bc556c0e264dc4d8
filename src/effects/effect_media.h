#pragma once

// The special-move effects' media: every picture (Data2 bitmap folder,
// "Attack\Magic\<name>.BMP") and sound (Data1 sound folder,
// "SE\SE\<name>.wav") an effect opens, with the layout its readers cut it
// into, and the stage voices. Plain data, read by the families and by the
// media generator that writes these files, so the two cannot drift.
//
// Several families read one picture; each size here satisfies all of them:
// strips mirrored with MirrorFrames(art, 64) have cells 64 wide, 8 x 2
// sheets are read by EffectPiece and by every family that plays cells 0..15.

namespace effects::media {

inline constexpr const char* kMagicFormat = "%sAttack\\Magic\\%s.BMP";

// A grid of columns x rows cells (1 x 1: one whole picture; 1 x 3: three
// frames stacked vertically).
struct MagicPicture {
  const char* name;
  int width, height;
  int columns, rows;
};

inline constexpr MagicPicture kMagicPictures[] = {
    // Flame-and-smoke puffs: charge smoke, earth columns, fire waves (cells 3..7).
    {"01", 512, 64, 8, 1},
    {"01b", 512, 64, 8, 1},  // the water wave's crest
    {"02", 512, 80, 8, 1},   // rolling flames
    // Explosion sheets: stream, burst-stream and meteor pieces, trails,
    // the blast chain's two-sided burst and the ice splash.
    {"03", 512, 128, 8, 2},
    {"03b", 512, 128, 8, 2},  // frost burst
    {"03c", 512, 128, 8, 2},  // burst of holy light (blended)
    {"03d", 512, 128, 8, 2},  // dark burst
    // Fireball in cell 0, then its explosion: fire particles, pillar blast,
    // the volley's landing.
    {"04", 512, 128, 8, 2},
    {"04b", 512, 128, 8, 2},    // electric burst of a lightning strike
    {"05b", 3072, 64, 16, 1},   // turning magic ring
    {"05c", 3072, 64, 16, 1},   // turning ring of revival
    {"05d", 1024, 64, 16, 1},   // the muster's star spark
    {"06", 512, 64, 8, 1},      // glowing head of a burst stream (cells 1, 3, 5, 7)
    {"07", 256, 64, 4, 1},      // dark head of a rolling blast
    {"08", 256, 288, 1, 1},     // portrait: the sealing god
    {"08b", 256, 288, 1, 1},    // portrait: the fiend of curses
    {"08c", 400, 320, 1, 1},    // the beast that fills the battlefield
    {"08d", 256, 288, 1, 1},    // portrait: the guardian goddess
    {"09", 256, 224, 4, 1},     // lightning bolts (also the reaper's strikes)
    {"09b", 256, 96, 4, 1},     // ground burst of light
    {"10", 256, 96, 4, 1},      // the dragon: descending, two landed poses, leaving
    {"11", 256, 64, 4, 1},      // insect swarm
    {"12", 256, 96, 4, 1},      // ice shards rising
    {"12b", 192, 128, 4, 1},    // flame column of a blast chain
    {"13", 256, 64, 4, 1},      // leaping beast
    {"14", 128, 40, 1, 1},      // flash on the ground
    {"15", 176, 120, 1, 1},     // the great meteor
    {"15b", 65, 48, 1, 1},      // the small meteor
    {"17", 512, 48, 16, 1},     // pillar bolt's body segments
    {"17b", 512, 32, 16, 1},    // turning seal sigil
    {"18", 128, 48, 4, 1},      // pillar bolt's head
    {"18b", 128, 32, 4, 1},     // scattered shards
    {"19", 80, 288, 1, 3},      // charging rider, three strides
    {"19b", 80, 288, 1, 3},     // charging beast rider, three strides
    {"19c", 80, 192, 1, 3},     // lightning streak
    {"21", 128, 64, 4, 1},      // sparkle
    {"21b", 128, 64, 4, 1},     // shower drop of light
    {"21c", 128, 64, 4, 1},     // green sparkle of revival
    {"21d", 128, 64, 4, 1},     // guarding spirit
    {"21e", 128, 64, 4, 1},     // cursed wisp
    {"24", 512, 32, 16, 1},     // bright seal sigil
};
inline constexpr int kMagicPictureCount = sizeof(kMagicPictures) / sizeof(kMagicPictures[0]);

// The whirlwind: nine pictures "23<letter>" (and "23<letter>a" for the
// sandstorm variant), each four frames stacked vertically, stacked 21 px
// apart from the bottom (a) to the top (i) and widening upwards.
inline constexpr const char* kWhirlFormat = "%sAttack\\Magic\\23%c.BMP";
inline constexpr const char* kSandWhirlFormat = "%sAttack\\Magic\\23%ca.BMP";
inline constexpr int kWhirlPictures = 9;
inline constexpr char kWhirlLetters[kWhirlPictures + 1] = "abcdefghi";
inline constexpr int kWhirlFrames = 4;
inline constexpr int kWhirlFrameHeight = 24;
constexpr int WhirlWidth(int i) { return 24 + 8 * i; }

// Sounds (Data1 sound folder). Every one may be played looping by some
// family, so each loops without a click.
inline constexpr const char* kSoundFormat = "%sSE\\SE\\%s.wav";
inline constexpr const char* kSoundNames[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10",
                                              "11", "12", "13", "14", "15", "16", "17", "18", "20"};
inline constexpr int kSoundCount = sizeof(kSoundNames) / sizeof(kSoundNames[0]);

// The stages' voices (Data2 sound folder), one for each voice number.
inline constexpr const char* kVoiceFormat = "%svoice\\%d.wav";
inline constexpr int kVoiceCount = 130;

// The weather effects' flashes read the battlefield of weather 8 (letter
// "a"), which no battle's own weather picks.
inline constexpr const char* kFlashBattlefieldLetter = "a";

}  // namespace effects::media
