#pragma once

// The files the opening, title, kingdom selection, event and ending scenes
// open, with the folder each lies under; the generator writes them from this
// list.

namespace campaign::front_media {

// Data3 movie folder.
inline constexpr const char* kOpeningMovies[3] = {"start.avi", "op308.avi", "op620.avi"};
inline constexpr const char* kEndMovie = "end.avi";
inline constexpr const char* kGameOverMovie = "gameover.avi";

// Data2 bitmap folder.
inline constexpr const char* kTitlePicture = "title\\varnholt_start.BMP";
inline constexpr const char* kTitleItemOn = "title\\StartON.BMP";
inline constexpr const char* kTitleItemOff = "title\\startbuton.BMP";
inline constexpr const char* kLoadBackdrop = "Attack\\battle\\bg.bmp";
inline constexpr const char* kEventSheet = "Attack\\enshutu.apj";
inline constexpr const char* kSelectSheet = "map\\startmenu.apj";
// Its objects: the menu frame, the text box, the face frame; image 3 is the
// side panel, of which columns 50..220 stand at the screen's left edge.
inline constexpr int kSelectMenuFrame = 0, kSelectTextBox = 1, kSelectFaceFrame = 2, kSelectSheetObjects = 3;
inline constexpr int kSelectPanelImage = 3, kSelectPanelLeft = 50, kSelectPanelRight = 220;

// Program bitmap: five strength strips, rating r at y = 120 - 24 r.
inline constexpr int kStrengthStripResource = 161;
inline constexpr int kStrengthStripWidth = 104, kStrengthStripHeight = 24;

// Data3 sound folder.
inline constexpr const char* kTitleMusic = "Music\\BGM01.WAV";
inline constexpr const char* kSelectMusic = "Music\\BGM02.wav";

// Data1 bitmap folder: event scripts by number and the dialogue files.
inline constexpr const char* kEventScriptFormat = "Text\\%02d.txt";
inline constexpr const char* kDialogueFiles[2] = {"Text\\BIVENT1.txt", "Text\\BIVENT2.txt"};

// The title's items: the size of the highlighted picture, at these corners.
inline constexpr int kTitleItemX = 253;
inline constexpr int kTitleItemY[3] = {356, 387, 418};
inline constexpr int kTitleItemWidth = 134, kTitleItemHeight = 28;

// The event scene's sprite objects.
inline constexpr int kEventFaceLeft = 0, kEventFaceRight = 1, kEventBoxEdge = 2, kEventBox = 3;
inline constexpr int kEventSheetObjects = 5;

}  // namespace campaign::front_media
