/*
 * Turns a sheet description into an ordered list of text records and passes that list to
 * EncodeRecords for the bytes. The order carries the structure: a count comes ahead of the entries
 * it counts, images come before objects, and an empty record closes the image part and each
 * object. Values are written as given, so a wrong image index passes through unnoticed.
 */
#include "mkmedia/apj_writer.h"

#include <cstdio>

#include "mkmedia/record_writer.h"

namespace mkmedia {
namespace {

// Joins with a comma and a space: {640, 480} gives "640, 480". The Pattern record below uses bare
// commas.
std::string Numbers(std::initializer_list<int> v) {
  std::string s;
  for (int n : v) {
    if (!s.empty()) s += ", ";
    s += std::to_string(n);
  }
  return s;
}

}  // namespace

std::vector<std::string> ApjRecords(const ApjSheet& sh) {
  std::vector<std::string> r;
  r.push_back("ScreenSize=" + Numbers({sh.screen_width, sh.screen_height}));
  r.push_back("Options=" + Numbers({sh.options[0], sh.options[1], sh.options[2]}));
  r.push_back("Crossthatch=" + Numbers({sh.crossthatch[0], sh.crossthatch[1], sh.crossthatch[2], sh.crossthatch[3]}));
  r.push_back("Background=" + std::to_string(sh.background));
  if (sh.background) r.push_back("BackgroundFile=none");
  r.push_back("ImageNumber=" + std::to_string(sh.images.size()));
  for (const ApjImage& im : sh.images) {
    r.push_back("ImageFile=0," + im.file);
    r.push_back("UnitSize=" + Numbers({im.unit_width, im.unit_height}));
  }
  r.push_back("");
  r.push_back("ObjectNumber=" + std::to_string(sh.objects.size()));
  for (const ApjObject& o : sh.objects) {
    r.push_back("ObjectName=" + o.name);
    r.push_back("Size&Image=" + Numbers({o.width, o.height, o.image}));
    r.push_back("Transparent=" + Numbers({o.key_flag, o.key_color, o.shadow}));
    r.push_back("Options=" + Numbers({o.bounce, o.loop, o.option3, o.mirror_x, o.mirror_y}));
    r.push_back("Static=" + Numbers({o.statics[0], o.statics[1], o.statics[2], o.statics[3]}));
    r.push_back("PatternNumber=" + std::to_string(o.pattern.size()));
    r.push_back("Position=" + Numbers({o.start_x, o.start_y, o.offset_x, o.offset_y}));
    r.push_back("Speed=" + Numbers({o.frames_per_second, o.move_x, o.move_y, o.moves_per_second}));
    // An empty pattern is announced as PatternNumber=0 and gets no Pattern record.
    if (!o.pattern.empty()) {
      std::string p = "Pattern=";
      for (size_t i = 0; i < o.pattern.size(); ++i) {
        if (i) p += ',';
        p += std::to_string(o.pattern[i]);
      }
      r.push_back(p);
    }
    r.push_back("");
  }
  return r;
}

std::vector<uint8_t> EncodeApj(const ApjSheet& sheet) { return EncodeRecords(ApjRecords(sheet)); }

}  // namespace mkmedia
