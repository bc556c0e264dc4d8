#pragma once

// The field battle's media: file names as the battle opens them (printf
// formats under the folder named beside them), the sizes and sheet objects
// it relies on. Plain data, read by the battle and by the media generator
// that writes these files, so the two cannot drift.

namespace battle::field_media {

inline constexpr int kScreenWidth = 640, kScreenHeight = 480;

// Soldier strips (Data2 bitmap folder), with the race's word and the cell
// size: one row of square cells, as high as the picture.
inline constexpr const char* kSoldierFormat = "%sAttack\\Soldier\\%s%d.BMP";
inline constexpr int kSizeClasses = 5;
inline constexpr int kSoldierSizes[kSizeClasses] = {16, 20, 24, 28, 32};
inline constexpr int kSoldierCells = 9;  // 0-1 standing, 2-5 marching, 6 flung, 7 fighting, 8 hit by a move
inline constexpr int kRaces = 16;
inline constexpr const char* kRaceWords[kRaces] = {"ske",    "gob",      "mura", "elf",   "mahou", "yajuu",
                                                   "desart", "kenpou",   "neko", "juusou", "Ashigaru", "kaeru",
                                                   "tubasa", "ninja",    "knight", "pai"};

// The fading soldier: strips of 8 cells, slot = size class / 2, letters c,
// b, a for slots 0, 1, 2.
inline constexpr const char* kFadeFormat = "%sAttack\\Soldier\\16%c.BMP";
inline constexpr int kFadeSlots = 3;
inline constexpr char kFadeLetters[kFadeSlots] = {'c', 'b', 'a'};
inline constexpr int kFadeCells = 8;
inline constexpr int kFadeCellSizes[kFadeSlots] = {20, 28, 32};

// Weather pictures (Data2 bitmap folder), key black. The wind is two frames
// stacked vertically.
inline constexpr const char* kRainFormat = "%sAttack\\Magic\\26a.BMP";
inline constexpr int kRainWidth = 48, kRainHeight = 96;
inline constexpr const char* kWindFormat = "%sAttack\\Magic\\25.BMP";
inline constexpr int kWindWidth = 40, kWindFrameHeight = 24;

// Battlefields (Data2 bitmap folder): "Battle\sent<terrain 2 digits><letter>",
// the letter by weather as MakeBattlefieldPath forms it (none of the eight
// weathers gives "a").
inline constexpr int kTerrains = 6;
inline constexpr int kBattlefieldLetters = 4;
inline constexpr const char* kBattlefieldLetterList[kBattlefieldLetters] = {"", "b", "c", "d"};
inline constexpr const char* kBattlefieldFormat = "Battle\\sent%02d%s.BMP";
inline constexpr int kBattlefieldWidth = 1024, kBattlefieldHeight = 400;

// The status panel, "Attack\head.apj" (Data2 bitmap folder). Objects are
// drawn from the last to the first.
inline constexpr const char* kHeadSheet = "%sAttack\\head.apj";
inline constexpr int kPanelHeight = 156;
inline constexpr int kHeadPlateImage = 3;  // drawn at (6, 38); the counts are restored from it
inline constexpr int kHeadPlateX = 6, kHeadPlateY = 38;
inline constexpr int kHeadPlateWidth = 628, kHeadPlateHeight = 110;
inline constexpr int kBarCells = 19;
inline constexpr int kBarFirstB = 4;   // objects 4..22, patterns 0 empty, 4r partial, 18 full
inline constexpr int kBarFirstA = 23;  // objects 23..41, patterns 20 empty, 20 + r partial, 38 full
inline constexpr int kBarCellWidth = 10, kBarCellHeight = 14;
inline constexpr int kBarBX = 96, kBarAX = 354, kBarY = 14;
inline constexpr int kBarImage = 4;
inline constexpr int kBarPatterns = 39;
inline constexpr int kHeadObjects = 43;  // 42 is the backdrop, drawn first

// The result plates, "Attack\kekka.apj": objects 2 (the player's, right) and
// 3 (the opponent's, left) show pattern 0..4 by the size of the army left.
inline constexpr const char* kResultSheet = "%sAttack\\kekka.apj";
inline constexpr int kResultPlateSize = 64;
inline constexpr int kResultPatterns = 5;

// The result message box, "Attack\cmsg.apj": object 0 the table (image 0),
// object 1 the leader's face frame (image 1, the face at (10, 10)).
inline constexpr const char* kMessageSheet = "%sAttack\\cmsg.apj";
inline constexpr int kTableWidth = 398, kTableHeight = 96;
inline constexpr int kFaceFrameWidth = 95, kFaceFrameHeight = 114;

// Sounds: the melee music "Music\XAV01-03.wav" (Data3 sound folder) and the
// melee noise (Data1 sound folder).
inline constexpr const char* kMeleeMusicFormat = "%sMusic\\XAV%02d.wav";
inline constexpr int kMeleeMusicFirst = 1, kMeleeMusicLast = 3;
inline constexpr const char* kMeleeNoiseFormat = "%sSE\\SE\\24.wav";

}  // namespace battle::field_media
