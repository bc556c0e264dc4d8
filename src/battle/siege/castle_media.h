#pragma once

// The files the siege and the castle assault open and the places they draw
// them, read by the scenes and by the media generator alike.

namespace battle::castle_media {

// Data1 bitmap folder: the castle of a province's castle picture number.
inline constexpr const char* kCastlePictureFormat = "General\\city\\cas%d.BMP";
inline constexpr int kCastlePictureCount = 9;
inline constexpr int kCastleWidth = 240, kCastleHeight = 170;
inline constexpr int kCastleX = 216, kCastleY = 189;

// The part of the battlefield picture shown, and where.
inline constexpr int kFieldSourceX = 209, kFieldSourceY = 0;
inline constexpr int kFieldWidth = 607, kFieldHeight = 320;
inline constexpr int kFieldX = 18, kFieldY = 80;

// Data2 bitmap folder: the panel, the message frame and the choice buttons.
inline constexpr const char* kHeadSheet = "Attack\\head.apj";
inline constexpr const char* kMessageSheet = "Attack\\cmsg.apj";
inline constexpr const char* kSiegeButtonSheet = "Attack\\ryojou.apj";
inline constexpr const char* kAssaultButtonSheet = "Attack\\koujou.apj";

struct Place {
  int x, y, width, height;
};
// head.apj is the field battle's status panel (battle/field/field_media.h).
// cmsg.apj: the message box (the field battle writes its result table into
// it) and the leading general's face frame; the formation scene, the field
// battle and the castle scenes share it.
inline constexpr int kMessageObjects = 2;
inline constexpr Place kMessagePlaces[kMessageObjects] = {{150, 375, 398, 96}, {41, 357, 95, 114}};

// The choice buttons, one cell each state. A siege's button c shows cell 4c
// plain and 4c + 1 highlighted; an assault's 2c and 2c + 1. The hold button
// runs through its pattern while the castle is stormed; an assault's running
// button blinks between its two cells.
inline constexpr int kButtonWidth = 120, kButtonHeight = 36;
inline constexpr int kSiegeButtons = 2, kSiegeButtonCells = 6;
inline constexpr Place kSiegeButtonPlaces[kSiegeButtons] = {{482, 214, kButtonWidth, kButtonHeight},
                                                            {482, 262, kButtonWidth, kButtonHeight}};
inline constexpr int kAssaultButtons = 3, kAssaultButtonCells = 6;
inline constexpr Place kAssaultButtonPlaces[kAssaultButtons] = {{482, 196, kButtonWidth, kButtonHeight},
                                                                {482, 244, kButtonWidth, kButtonHeight},
                                                                {482, 292, kButtonWidth, kButtonHeight}};

// The text and its places.
inline constexpr int kFaceSize = 75;
inline constexpr int kFaceWidth = 75, kFaceHeight = 94;
inline constexpr int kLeftFaceX = 16, kRightFaceX = 549, kFaceY = 48;
inline constexpr int kLeaderFaceX = 51, kLeaderFaceY = 367;
inline constexpr int kMessageLeft = 173, kMessageTop = 398, kMessageRight = 503, kMessageBottom = 448;
inline constexpr int kTitleCentreX = 311, kTitleY = 69;

// Data3 sound folder: the music; sound folder: the effects.
inline constexpr const char* kMusic = "Music\\BGM08.wav";
inline constexpr const char* kHeldSound = "Se\\se1.wav";
inline constexpr const char* kLostSound = "Se\\se5.wav";
inline constexpr const char* kStormSound = "Se\\Se\\24.wav";

}  // namespace battle::castle_media
