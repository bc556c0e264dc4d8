// The save window and saving and loading through it, over a save folder of
// each test's own.
#include "campaign/windows/save_load_window.h"

#include <gtest/gtest.h>

#include "campaign/save/save_files.h"
#include "campaign/save/save_or_load.h"
#include "campaign/world/sound_options.h"
#include "campaign_fixture.h"
#include "engine/media/media_folders.h"
#include "engine/ui/dialog_skin.h"
#include "failing_write_layer.h"
#include "map/map_scene_fixture.h"
#include "platform/files.h"
#include "platform/keys.h"

namespace {

using namespace campaign;
using platform::MessageKind;
using platform::Point;
using test_support::FailingWriteLayer;

// Runs the save window against a temporary folder that takes the place of the player's. Tests fill
// slots through WriteSaveSlot, or write encoded bytes themselves where the file must be unusual,
// then queue clicks at points worked out from the window's layout. They run either the window
// alone or the whole of SaveOrLoadGame, and the modal loops take the queue in order, so the input
// has to be complete before the call. Results are read back from the window, the file bytes, the
// running world, the map and the message boxes shown.
class SaveWindowTest : public campaign_test::MapSceneTest {
 protected:
  void SetUp() override {
    MapSceneTest::SetUp();
    engine::LoadDialogSkin();
    folder_ = platform::MakeTempFolder("varnholt-saves-");
    ASSERT_FALSE(folder_.empty());
    // The name is joined on directly, so folder_ must end in a separator; otherwise History would
    // lie beside the temporary folder and RemoveTree would leave it behind.
    ASSERT_TRUE(platform::MakeFolder(folder_ + "History"));
    // The media folders are redirected before the map is entered, so nothing from then on works
    // with another save folder.
    engine::Media().UserFolder = folder_;
    engine::Media().History = folder_ + "History\\";
    Enter();
  }
  void TearDown() override {
    engine::FreeDialogSkin();
    platform::RemoveTree(folder_);
    MapSceneTest::TearDown();
  }
  void Queue(MessageKind kind, int x = 0, int y = 0, uint32_t value = 0) { sys().QueueInput({kind, 0, x, y, value}); }
  void QueueClick(Point p) {
    Queue(MessageKind::kMouseMove, p.x, p.y);
    Queue(MessageKind::kLButtonDown, p.x, p.y);
    Queue(MessageKind::kLButtonUp, p.x, p.y);
  }
  void QueueKey(uint32_t key) { Queue(MessageKind::kKeyDown, 0, 0, key); }
  // The window stands centred with the window's (+64, -32), as the game
  // makes it.
  static constexpr int kX = (640 - SaveLoadWindow::kWidth) / 2 + 64, kY = (480 - SaveLoadWindow::kHeight) / 2 - 32;
  // Takes a row on the screen, not a slot. The two are the same only while the list stands at its
  // top, as it does in the tests that use this.
  static Point RowPoint(int row) { return {kX + 380, kY + 48 + 50 * row + 22}; }
  static Point ModeButton() { return {kX + 20 + 29, kY + 325 + 12}; }
  static Point DownButton() { return {kX + 364 + 14, kY + 345 + 7}; }
  // The question's Yes button, and No.
  static Point Yes() { return {(640 - 271) / 2 + 64 + 85, (480 - 82) / 2 - 32 + 55}; }
  static Point No() { return {(640 - 271) / 2 + 64 + 181, (480 - 82) / 2 - 32 + 55}; }

  // Turns a game path into the real one under the media roots, also for a file that does not exist
  // yet. A path that cannot be resolved gives an empty string.
  std::string Real(const std::string& path) {
    const auto real = platform::ResolveNewPath(path, engine::MediaRoots());
    return real ? *real : std::string();
  }
  std::vector<uint8_t> FileBytes(int slot) {
    std::vector<uint8_t> bytes;
    // Reads the slot's plain file; passing true would name its "#" file.
    platform::ReadWholeFile(Real(SaveSlotPath(slot, false)), &bytes);
    return bytes;
  }
  // The messages saving and loading showed. (A modal loop's first pass
  // asks a scene manager without scenes for the opening, which tells its
  // own error.)
  int ShownBoxes() {
    int n = 0;
    for (const auto& b : sys().ShownBoxes()) n += b.caption != "Error";
    return n;
  }

  std::string folder_;
};

TEST_F(SaveWindowTest, TheListShowsSavedSlotsAndOnlyACtrlLoadTheHashFiles) {
  ASSERT_TRUE(WriteSaveSlot(1, world, {}));
  World other = world;
  other.CurrentYear = 6;
  // WriteSaveSlot fills the plain file, so the "#" file of slot 2 has to be written by hand.
  ASSERT_TRUE(platform::WriteWholeFile(Real(SaveSlotPath(2, true)), EncodeSave(other, {})));
  // Ctrl makes a load list the "#" files instead of the plain ones, not in addition: slot 1
  // disappears when slot 2 shows. For a save it changes nothing.
  const struct {
    bool load, ctrl;
    int shown;  // the slot that shows a game
  } cases[] = {{true, false, 1}, {true, true, 2}, {false, true, 1}};
  for (const auto& c : cases) {
    SaveLoadWindow window(world, c.load, c.ctrl);
    ASSERT_EQ(window.Create(SaveLoadWindow::kCentre, 0, 0, nullptr), 1);
    EXPECT_EQ(window.X(), kX);
    EXPECT_EQ(window.Y(), kY);
    EXPECT_EQ(window.ValidCount(), 1);
    for (int s = 0; s < kSaveSlots; ++s) EXPECT_EQ(window.Summary(s).valid, s == c.shown) << s;
    EXPECT_EQ(window.HashNames(), c.load && c.ctrl) << "a save never writes a \"#\" file";
    EXPECT_STREQ(window.Caption(), c.load ? "로 드" : "저 장");
    window.Destroy();
  }
  SaveLoadWindow window(world, true, false);
  ASSERT_EQ(window.Create(SaveLoadWindow::kCentre, 0, 0, nullptr), 1);
  const SaveSlotSummary& s = window.Summary(1);
  EXPECT_EQ(s.kingdom, world.PlayerKingdom);
  // Compared with the start world, not the running one, because the listing takes the kingdom's
  // name from there.
  EXPECT_EQ(s.kingdom_name, StartWorld().KingdomTable[world.PlayerKingdom].name) << "the start names without block C";
  window.Destroy();
}

TEST_F(SaveWindowTest, TheListedPowerIsNotCappedButTheRunningGamesIs) {
  // Frees the player's provinces first, so that the two given below are the only ones counted.
  for (int p = 0; p < kProvinceCount; ++p)
    if (world.ProvinceOwners[p] == world.PlayerKingdom) world.ProvinceOwners[p] = kNoOwner;
  for (int p : {4, 5}) {
    world.ProvinceOwners[p] = world.PlayerKingdom;
    world.ProvinceTable[p].power = 9000;
  }
  ASSERT_TRUE(WriteSaveSlot(0, world, {}));
  SaveLoadWindow window(world, false, false);
  ASSERT_EQ(window.Create(SaveLoadWindow::kCentre, 0, 0, nullptr), 1);
  // Both figures come from the same two provinces of 9000: the slot lists the plain sum, 18000,
  // while the running game stops at 10000.
  EXPECT_EQ(window.Summary(0).power, 18000);
  EXPECT_EQ(window.CurrentGame().power, 10000);
  EXPECT_EQ(window.CurrentGame().provinces, 2);
  window.Destroy();
}

// The window's contents, row by row.
std::vector<uint16_t> Pixels(const platform::Surface& s) {
  std::vector<uint16_t> out;
  // Copies exactly the width of each row, so any padding between rows stays out of the comparison.
  for (int y = 0; y < s.Height(); ++y) out.insert(out.end(), s.Row16(y), s.Row16(y) + s.Width());
  return out;
}

TEST_F(SaveWindowTest, ARepaintShowsTheNewSelectionAloneAndThePanelFollowsIt) {
  ASSERT_TRUE(WriteSaveSlot(4, world, {}));
  SaveLoadWindow fresh(world, true, false);
  ASSERT_EQ(fresh.Create(SaveLoadWindow::kCentre, 0, 0, nullptr), 1);
  fresh.Redraw();
  // The reference picture: a new window with the empty slot 0 selected, which has never drawn a
  // game's details.
  const std::vector<uint16_t> empty_selected = Pixels(*fresh.ContentSurface());
  fresh.Destroy();

  SaveLoadWindow window(world, true, false);
  ASSERT_EQ(window.Create(SaveLoadWindow::kCentre, 0, 0, nullptr), 1);
  window.Select(4);
  window.Redraw();
  const std::vector<uint16_t> game_selected = Pixels(*window.ContentSurface());
  EXPECT_NE(game_selected, empty_selected) << "the panel shows the slot's game";
  // Going back to the empty slot must give the reference again pixel for pixel; a panel or a row
  // mark that was not cleared would differ.
  window.Select(0);
  window.Redraw();
  EXPECT_EQ(Pixels(*window.ContentSurface()), empty_selected) << "nothing of the game's details stays";
  window.Destroy();
}

TEST_F(SaveWindowTest, TheListScrollsWithinItsSlots) {
  SaveLoadWindow window(world, true, false);
  ASSERT_EQ(window.Create(SaveLoadWindow::kCentre, 0, 0, nullptr), 1);
  QueueKey(platform::keys::kUp);  // already at the top
  QueueClick(DownButton());
  QueueKey(platform::keys::kEscape);
  EXPECT_EQ(window.RunModal(), 0);
  EXPECT_EQ(window.Top(), 1) << "the down button moves one row";
  // The window keeps its top row from one run to the next, so this starts at 1. At one row a
  // press, 30 presses would pass the last top, 26, and must stop there.
  for (int i = 0; i < 30; ++i) QueueKey(platform::keys::kDown);
  QueueKey(platform::keys::kEscape);
  window.RunModal();
  EXPECT_EQ(window.Top(), SaveLoadWindow::kLastTop);
  EXPECT_EQ(SaveLoadWindow::kLastTop, 26);
  // One press more than the 26 rows back to the top, so the upper end is tested too.
  for (int i = 0; i < 27; ++i) QueueKey(platform::keys::kUp);
  QueueKey(platform::keys::kEscape);
  window.RunModal();
  EXPECT_EQ(window.Top(), 0);
  window.Destroy();
}

TEST_F(SaveWindowTest, LoadingAsksOnlyForASlotThatShowsAGame) {
  ASSERT_TRUE(WriteSaveSlot(4, world, {}));
  SaveLoadWindow window(world, true, false);
  ASSERT_EQ(window.Create(SaveLoadWindow::kCentre, 0, 0, nullptr), 1);
  // The clicks form one script. If the empty slot raised a question, that question would take the
  // clicks meant for row 4 and the rest would go astray.
  QueueClick(RowPoint(0));  // slot 0, empty
  QueueClick(ModeButton());  // nothing to load: no question
  QueueClick(RowPoint(4));
  QueueClick(ModeButton());
  QueueClick(No());
  // A double click on the selected row is the button.
  Queue(MessageKind::kLButtonDblClk, RowPoint(4).x, RowPoint(4).y);
  QueueClick(Yes());
  // Answering No returned to the window; the Yes ends it with 1, without an Escape.
  EXPECT_EQ(window.RunModal(), 1);
  EXPECT_EQ(window.Selected(), 4);
  window.Destroy();
}

TEST_F(SaveWindowTest, ASaveFromTheMapWritesTheSlotAndTheMapGoesOn) {
  // Makes the map's state differ from a default one, so the file matches only if the save takes
  // that state from the running map.
  map().Commands.ActedFlags[1] = 1;
  const int mode = map().MapMode;
  QueueClick(RowPoint(3));
  QueueClick(ModeButton());
  QueueClick(Yes());
  EXPECT_EQ(SaveOrLoadGame(map(), false), 1);
  World saved = world;
  // The expected bytes are built as the save builds them, with the sound options taken into a copy
  // of the world.
  TakeSoundOptions(saved);
  EXPECT_EQ(FileBytes(3), EncodeSave(saved, TakeMapSaveState(map().Cycle, map().Commands)));
  EXPECT_EQ(map().MapMode, mode);
  EXPECT_EQ(ShownBoxes(), 0);
}

TEST_F(SaveWindowTest, AFailedSaveKeepsTheOldFileAndTellsThePlayer) {
  World older = world;
  older.CurrentYear = 1;
  ASSERT_TRUE(WriteSaveSlot(3, older, {}));
  const std::vector<uint8_t> before = FileBytes(3);
  for (auto fail : {FailingWriteLayer::Fail::kCreate, FailingWriteLayer::Fail::kDiskFull}) {
    // Lives for one pass of the loop, so each kind of failure starts with a fresh layer over the
    // save folder.
    FailingWriteLayer layer(fail, folder_);
    QueueClick(RowPoint(3));
    QueueClick(ModeButton());
    QueueClick(Yes());  // overwrite
    EXPECT_EQ(SaveOrLoadGame(map(), false), 0);
    EXPECT_EQ(FileBytes(3), before);
  }
  // One message for each of the two failed saves.
  EXPECT_EQ(ShownBoxes(), 2);
}

TEST_F(SaveWindowTest, ALoadFromTheMapRestoresTheSlotOnANewMap) {
  World saved = world;
  saved.CurrentMonth = 5;
  saved.CurrentYear = 3;
  ASSERT_TRUE(WriteSaveSlot(2, saved, {}));
  // The new date was set on a copy, so the running world has to get it from the slot.
  TheWorld() = world;
  QueueClick(RowPoint(2));
  QueueClick(ModeButton());
  QueueClick(Yes());
  EXPECT_EQ(SaveOrLoadGame(map(), true), 1);
  // A load does not reuse the old map: it makes a new scene the current one, and that scene opens
  // in the command menu.
  auto* loaded = dynamic_cast<MapScene*>(engine::SceneManager::Instance().Current());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(TheWorld().CurrentMonth, 5);
  EXPECT_EQ(TheWorld().CurrentYear, 3);
  EXPECT_EQ(loaded->MapMode, kMapCommandMenu);
  // The old map has left: the fixture's scene is not left twice.
  scene_.reset();
  // The test leaves the loaded map itself, because the fixture held only the old one.
  loaded->Leave(0);
}

TEST_F(SaveWindowTest, ARefusedLoadLeavesTheMapRunning) {
  World saved = world;
  saved.CurrentMonth = 12;
  ASSERT_TRUE(WriteSaveSlot(2, saved, {}));
  const int mode = map().MapMode;
  // Listed empty: the window asks nothing and the load button does nothing.
  QueueClick(RowPoint(2));
  QueueClick(ModeButton());
  QueueKey(platform::keys::kEscape);
  // Closing the window without loading counts as done, not as a failure, so the result is 1 and no
  // box is shown.
  EXPECT_EQ(SaveOrLoadGame(map(), true), 1);
  EXPECT_EQ(engine::SceneManager::Instance().Current(), nullptr);
  // A turn index out of range passes the listing but not the restore.
  saved.CurrentMonth = 4;
  MapSaveState state;
  state.TurnIndex = 40;
  ASSERT_TRUE(platform::WriteWholeFile(Real(SaveSlotPath(2, false)), EncodeSave(saved, state)));
  // Sets the running world and keeps a copy of it in one step, for the comparison after the
  // refused restore.
  const World before = TheWorld() = world;
  QueueClick(RowPoint(2));
  QueueClick(ModeButton());
  QueueClick(Yes());
  // Here the player did answer Yes, so the refusal gives 0 and the test's only message box. The
  // running world must be unchanged as a whole, not partly overwritten from the file.
  EXPECT_EQ(SaveOrLoadGame(map(), true), 0);
  EXPECT_EQ(engine::SceneManager::Instance().Current(), nullptr);
  EXPECT_TRUE(TheWorld() == before);
  EXPECT_EQ(ShownBoxes(), 1);
  EXPECT_EQ(map().MapMode, mode);
}

}  // namespace
