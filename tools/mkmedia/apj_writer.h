#pragma once

// Sprite-sheet descriptions (.apj): the records in the order the game's
// forward reader wants them.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace mkmedia {

struct ApjImage {
  std::string file;  // relative to the .apj file's folder ("0,<file>")
  int unit_width = 0, unit_height = 0;
};

struct ApjObject {
  std::string name;
  int width = 0, height = 0, image = 0;
  int key_flag = 1, key_color = 0, shadow = 0;  // key_color 0x00BBGGRR
  int bounce = 0, loop = 0, option3 = 0, mirror_x = 0, mirror_y = 0;
  std::array<int, 4> statics{};
  std::vector<int> pattern;
  int start_x = 0, start_y = 0, offset_x = 0, offset_y = 0;
  int frames_per_second = 0, move_x = 0, move_y = 0, moves_per_second = 0;
};

struct ApjSheet {
  int screen_width = 640, screen_height = 480;
  std::array<int, 3> options{};
  std::array<int, 4> crossthatch{};
  int background = 0;
  std::vector<ApjImage> images;
  std::vector<ApjObject> objects;
};

// An object showing cells of image at (x, y), still unless its pattern has
// more than one cell.
inline ApjObject SheetObject(const char* name, int image, int w, int h, int x, int y, std::vector<int> pattern = {0}) {
  ApjObject o;
  o.name = name;
  o.image = image;
  o.width = w;
  o.height = h;
  o.start_x = x;
  o.start_y = y;
  o.pattern = std::move(pattern);
  return o;
}

std::vector<std::string> ApjRecords(const ApjSheet& sheet);
std::vector<uint8_t> EncodeApj(const ApjSheet& sheet);

}  // namespace mkmedia
