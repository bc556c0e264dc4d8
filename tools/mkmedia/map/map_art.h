#pragma once

// The map's pictures, one function a picture, for the map's manifest entries.

#include <cstdint>
#include <vector>

#include "mkmedia/canvas.h"

namespace mkmedia {

// The sea at full brightness, or with the colours the pulse never goes below.
std::vector<uint8_t> SeaPicture(bool pulse_floor);
std::vector<uint8_t> ShapePicture();
std::vector<uint8_t> ProvinceOverlay();

// The calendar and the month's pictures (month 0..11).
std::vector<uint8_t> CalendarPicture();
std::vector<uint8_t> CalendarGlow();
std::vector<uint8_t> CalendarPressed();
std::vector<uint8_t> MonthCalendarPicture(int month);
std::vector<uint8_t> MonthBanner(int month);

// The panel's pieces, one picture an object of the menu sheet.
std::vector<uint8_t> MenuPiece(int object);

// Program bitmaps by number.
std::vector<uint8_t> ProgramBitmap(int resource);
// The selection card's band of program bitmap 128, which also holds the
// general window's face frame.
void PaintSelectionCard(Canvas& c);

// Cells of the marks: owner flags, news bursts, month gems.
std::vector<uint8_t> OwnerMarkCells();
std::vector<uint8_t> NewsMarkCells();
std::vector<uint8_t> MonthMarkCells();

}  // namespace mkmedia
