/*
 * Offers on and off radio buttons for music, effects and movies, with the state held as bits in
 * Flags. Create sets the buttons from Flags, so the opener fills it beforehand, and OnCommand
 * writes each press straight back to it. A set bit means off.
 */
#include "campaign/windows/option_window.h"

#include "engine/sound/sound_slots.h"
#include "engine/ui/caption_frame.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle_button.h"

namespace campaign {
namespace {

// Each pair of radio buttons: its ids and the switch bit its second one sets.
struct OptionRow {
  int on_id, off_id, bit;
  const char* name;
  int y, small_y;
};

constexpr OptionRow kRows[] = {
    {101, 102, engine::kSoundMusicOff, "BGM", 55, 57},
    {103, 104, engine::kSoundEffectsOff, "효과", 75, 76},
    {105, 106, engine::kSoundMoviesOff, "무비", 133, 134},
};

const platform::ColorRef kNameColour = platform::Rgb(214, 255, 189);
const platform::ColorRef kWhite = platform::Rgb(255, 255, 255);

}  // namespace

int OptionWindow::Create(int x, int y, int w, int h, Scene* parent) {
  SetCaption("옵션", platform::Rgb(224, 201, 133));
  font_ = platform::Font::Create("굴림", 14, false, platform::Codepage::kCp949);
  auto add = [this](engine::Control* c) {
    if (!AddControl(c)) delete c;
  };
  const platform::ColorRef frame_colour = platform::Rgb(231, 206, 132);
  auto* sound = new engine::CaptionFrame();
  sound->Create(-1, 10, 32, 305, 70, "사운드", frame_colour, font_.get());
  add(sound);
  auto* battle = new engine::CaptionFrame();
  battle->Create(-1, 10, 110, 305, 45, "전투", frame_colour, font_.get());
  add(battle);
  for (const OptionRow& row : kRows) {
    auto* name = new engine::TextLabel();
    name->Create(-1, 28, row.y, 100, 16, row.name, kNameColour, 16, nullptr);
    add(name);
    for (int off = 0; off < 2; ++off) {
      auto* radio = new engine::RadioButton();
      radio->Create(off ? row.off_id : row.on_id, off ? 205 : 146, row.y, 0);
      // Exactly one button of each pair starts selected: with the bit set, the off button compares
      // true with true and the on button true with false.
      radio->SetState(((Flags & row.bit) != 0) == (off == 1));
      add(radio);
      auto* word = new engine::TextLabel();
      word->Create(-1, off ? 225 : 166, row.small_y, 30, 16, off ? "OFF" : "ON", kWhite, 10, nullptr);
      add(word);
    }
  }
  return WindowBase::Create(x, y, w, h + 2, parent);
}

int OptionWindow::OnCommand(int id, int code) {
  if (code != engine::kCommandActivated) return 0;
  for (const OptionRow& row : kRows) {
    // Id 104 belongs to the second row as its off button, so it sets kSoundEffectsOff; 103 clears
    // it. The other bits of Flags stay as they are.
    if (id != row.on_id && id != row.off_id) continue;
    SetRadioGroup(row.on_id, row.off_id, id);
    if (id == row.off_id) Flags |= row.bit;
    else Flags &= ~row.bit;
    return 1;
  }
  return 0;
}

void OptionWindow::Destroy() {
  // The caption frames were handed font_ as a plain pointer, so the font is released only after
  // the base class has torn the window down.
  WindowBase::Destroy();
  font_.reset();
}

}  // namespace campaign
