// The generated dialog pictures hold every cell the controls draw, each
// state distinct from its partner, and a yes/no box drawn from them shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

#include "../engine/ui/ui_test_support.h"
#include "engine/display/display.h"
#include "engine/media/media_folders.h"
#include "engine/ui/dialog_skin.h"
#include "engine/ui/skin_cells.h"
#include "engine/ui/yes_no_box.h"
#include "mkmedia/manifest.h"
#include "platform/files.h"

namespace {

// Each test gets a temporary folder holding only the dialog pictures, written by the generator and
// loaded back through the engine, so the checks see what the controls will draw from. SetUp has to
// keep its order: files on disk, then media folders, display and skin. TearDown frees the skin
// before the folder is removed.
class GeneratedDialogSkin : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    root_ = platform::MakeTempFolder("varnholt-skin-");
    ASSERT_FALSE(root_.empty());
    setenv("VARNHOLT_SETTINGS", (root_ + "no-settings.ini").c_str(), 1);
    for (const mkmedia::MediaEntry& e : mkmedia::MediaManifest()) {
      if (e.path.find("Map\\Dialog\\") == std::string::npos) continue;
      std::string real = root_ + mkmedia::WrittenPath(e);
      for (char& c : real)
        if (c == '\\') c = '/';
      // Makes every parent folder from the outside in, because a file can't be written into a
      // folder that isn't there yet. MakeFolder's result is ignored since entries share parents; a
      // real failure shows up in the write below.
      for (size_t i = root_.size(); i < real.size(); ++i)
        if (real[i] == '/') platform::MakeFolder(real.substr(0, i));
      ASSERT_TRUE(platform::WriteWholeFile(real, e.make(e.substitute))) << real;
    }
    ASSERT_EQ(engine::SetupMediaFoldersIn(root_), 1);
    ASSERT_EQ(engine::InitDisplay(), 1);
    ASSERT_EQ(engine::LoadDialogSkin(), 1);
  }
  void TearDown() override {
    engine::FreeDialogSkin();
    unsetenv("VARNHOLT_SETTINGS");
    platform::RemoveTree(root_);
    HeadlessTest::TearDown();
  }
  std::string root_;
};

TEST_F(GeneratedDialogSkin, EveryCellIsDrawnAndEachStateDiffersFromItsPartner) {
  const platform::Surface& skin = *engine::DialogSkin();
  ASSERT_GE(skin.Width(), 250);
  ASSERT_GE(skin.Height(), 184);
  const uint32_t key = *skin.ColorKey();
  auto drawn = [&](const platform::Rect& r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += skin.GetPixel(x, y) != key;
    return n;
  };
  // Compares only the area both cells share, so two cells of unequal size can still be paired.
  auto differ = [&](const platform::Rect& a, const platform::Rect& b) {
    int n = 0;
    for (int y = 0; y < std::min(a.Height(), b.Height()); ++y)
      for (int x = 0; x < std::min(a.Width(), b.Width()); ++x)
        n += skin.GetPixel(a.left + x, a.top + y) != skin.GetPixel(b.left + x, b.top + y);
    return n;
  };
  std::map<std::string, platform::Rect> cells;
  for (const ui_test::SkinCell& c : ui_test::SkinCells()) {
    cells[c.name] = c.rect;
    // Round marks leave their corners keyed.
    EXPECT_GT(drawn(c.rect), c.rect.Width() * c.rect.Height() / 3) << c.name;
  }
  // The first fourteen pairs are two states of one control. The last four are neighbouring
  // controls, such as yes and no, which must also be told apart by their pictures.
  const std::pair<const char*, const char*> partners[] = {
      {"close", "close_pressed"}, {"radio_off", "radio_on"}, {"repeat1", "repeat1_pressed"},
      {"repeat0", "repeat0_pressed"}, {"check_on", "check_off"}, {"load", "load_pressed"},
      {"save", "save_pressed"}, {"spin0", "spin0_pressed"}, {"spin1", "spin1_pressed"},
      {"yes", "yes_pressed"}, {"no", "no_pressed"}, {"ok", "ok_pressed"},
      {"cancel", "cancel_pressed"}, {"toggle_on", "toggle_off"}, {"yes", "no"}, {"ok", "cancel"},
      {"repeat0", "repeat1"}, {"spin0", "spin1"},
  };
  for (const auto& [a, b] : partners) EXPECT_GT(differ(cells[a], cells[b]), 10) << a << " / " << b;
}

TEST_F(GeneratedDialogSkin, YesNoBoxShowsItsFrameButtonsAndQuestion) {
  engine::YesNoBox box;
  box.SetText("Quit the game?");
  ASSERT_EQ(box.Create(3, 0, 0, nullptr), 1);
  ASSERT_EQ(box.Present(), 1);
  const platform::Surface& screen = sys().Screen();
  std::set<uint32_t> colours;
  int white = 0;
  // The box is expected at 184 to 454 across and 199 to 280 down, 271 by 82 pixels.
  for (int y = 199; y < 281; ++y)
    for (int x = 184; x < 455; ++x) {
      colours.insert(screen.GetPixel(x, y));
      if (y >= 218 && y < 240 && x >= 236) white += screen.GetPixel(x, y) == 0xFFFF;
    }
  EXPECT_GT(colours.size(), 5u) << "frame, buttons and text, not one flat colour";
  // The question needs a font, so its white pixels are only demanded when one can be made.
  if (engine::MakeDialogFont(16)) {
    EXPECT_GT(white, 40) << "the question";
  }
  // The Yes button is drawn from its cell.
  const platform::Surface& skin = *engine::DialogSkin();
  const platform::Rect& yes = engine::skin_cells::kYes;
  // The button sits at (58, 43) in the box and the probe at (29, 12) in the button, which gives
  // screen point (271, 254).
  EXPECT_EQ(screen.GetPixel(184 + 58 + 29, 199 + 43 + 12), skin.GetPixel(yes.left + 29, yes.top + 12));
}

}  // namespace
