#pragma once

// The map's pictures and sheets, one function a file, shared by the entries
// of the manifest and the tests that look at what they hold.

#include <cstdint>
#include <vector>

#include "mkmedia/canvas.h"

namespace mkmedia {

// Province colours: one a province, told apart from their neighbours.
Rgb ProvinceColour(int province);
// Colours 73..187 of the sea picture at full and at floor brightness.
Rgb SeaColour(int entry);
Rgb SeaFloorColour(int entry);

std::vector<uint8_t> SeaPicture(bool pulse_floor);
std::vector<uint8_t> ShapePicture();
std::vector<uint8_t> ProvinceOverlay();

}  // namespace mkmedia

namespace mkmedia {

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

// Cells of the marks: owner flags, news bursts, month gems.
std::vector<uint8_t> OwnerMarkCells();
std::vector<uint8_t> NewsMarkCells();
std::vector<uint8_t> MonthMarkCells();

}  // namespace mkmedia
