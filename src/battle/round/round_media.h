#pragma once

// The files and program bitmaps the round, talk and movie scenes open; the
// generator writes them from this list.

namespace battle::round_media {

// Data2 bitmap folder.
inline constexpr const char* kBackground = "Attack\\battle\\bg.bmp";
inline constexpr const char* kFramePicture = "Attack\\battle\\Wakubat1.BMP";
inline constexpr int kFrameWidth = 400, kFrameHeight = 310;

// Program bitmaps, colour key black.
inline constexpr int kVersusResource = 140;
inline constexpr int kEmblemResource = 141;
inline constexpr int kRetreatResource = 143;
inline constexpr int kRetreatWidth = 50, kRetreatHeight = 50;

// Data3 sound folder: the round music and the duels' (number - 2).
inline constexpr const char* kRoundMusic = "Music\\BGM07.wav";
inline constexpr const char* kDuelMusicFormat = "Music\\BGM%02d.wav";

// Data1 movie folder, by terrain, with the part of each that is played.
inline constexpr const char* kBattleMovies[6] = {"Battle00", "Battle01", "Battle02", "Battle03", "Battle04", "Battle05"};
struct Fraction {
  int num, den;
};
inline constexpr Fraction kPlayedFractions[6] = {{72, 73}, {1, 1}, {1, 1}, {1, 1}, {141, 143}, {136, 155}};

}  // namespace battle::round_media
