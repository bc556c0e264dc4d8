#pragma once

// The formation screen's sheets (Data2 bitmap folder) and music, as the
// scene opens them and the media generator writes them: plain data shared by
// both so the two cannot drift.

namespace battle::formation_media {

inline constexpr const char* kFormationSheet = "%sAttack\\tairetu.apj";
inline constexpr const char* kNineSheet = "%sAttack\\tairetu2.apj";
inline constexpr const char* kFiveSheet = "%sAttack\\tairetu4.apj";
inline constexpr const char* kMoveSheet = "%sAttack\\tairetu3.apj";
inline constexpr const char* kMusic = "%sMusic\\XAV00.wav";  // Data3 sound folder

inline constexpr int kFormations = 10;
// The k of a formation's pictures: cells 2k (the opponent's) and 2k + 1 (the
// player's) of the plates, 22 more for the pictures.
inline constexpr int kPictureOf[kFormations] = {4, 2, 3, 5, 6, 7, 1, 10, 8, 9};
inline constexpr int kPictureCells = 44;
inline constexpr int kLargeOffset = 22;

// tairetu.apj: objects 0/1 the player's and the opponent's name plates
// (image 0), 2/3 their formation pictures (image 1), 4 the backdrop.
inline constexpr int kPlateWidth = 175, kPlateHeight = 24;
inline constexpr int kPictureWidth = 175, kPictureHeight = 158;
inline constexpr int kPictureColumns = 4;
inline constexpr int kPlayerPlateX = 406, kOpponentPlateX = 226, kPlateY = 176;
inline constexpr int kPictureY = 204;
inline constexpr int kFormationBackX = 220, kFormationBackY = 171;
inline constexpr int kFormationBackWidth = 367, kFormationBackHeight = 196;

// Command buttons: a 3 x 3 grid in the left panel, the keys moving between
// neighbours. The nine-command sheet has objects 0..8 (patterns 2j, 2j + 1
// selected) and 9 the backdrop; the five-command sheet has objects 0, 1
// (image 1: patterns 10/11 and 2/3), 2..5 corner studs, 6..8 (image 0:
// patterns 2k - 12, 2k - 11) and 9 the backdrop.
inline constexpr int kButtonSize = 50, kButtonGap = 4;
inline constexpr int kGridX = 42, kGridY = 175;
inline constexpr int kCommandBackX = 40, kCommandBackY = 171;
inline constexpr int kCommandBackWidth = 162, kCommandBackHeight = 166;
// Grid place (column, row) of each command.
inline constexpr int kNinePlace[9][2] = {{1, 1}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}};
inline constexpr int kFivePlace[5][2] = {{1, 2}, {1, 0}, {1, 1}, {0, 1}, {2, 1}};
inline constexpr int kFiveObjects[5] = {0, 1, 6, 7, 8};
inline constexpr int kCommandObjects = 10;

// tairetu3.apj: the three move buttons, patterns 3i (not usable), 3i + 1
// (usable), 3i + 2 (usable and selected).
inline constexpr int kMoveButtonWidth = 150, kMoveButtonHeight = 48;
inline constexpr int kMoveButtonX = 46, kMoveButtonY = 182, kMoveButtonStep = 52;

}  // namespace battle::formation_media
