/*
 * Plays the scenes around the campaign without a window, from the opening movies through title,
 * save loading, kingdom choice and event pages to the ending, and checks where each input leads.
 * Most scene tests enter a scene through the engine, send it mouse messages or frames, and then
 * ask which type of scene is current. The scene manager, the world, the media folders and the
 * settings store are shared by the whole process, so the fixture sets them up before each test,
 * and scenes must be reset before movie and sound are shut down. Rules that need no scene, such as
 * rectangles, hit tests and tick comparison, are called directly from small tables of cases.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "campaign/front/ending_movie_scene.h"
#include "campaign/front/new_game.h"
#include "campaign/front/event_scene.h"
#include "campaign/front/kingdom_select_scene.h"
#include "campaign/front/opening_movie_scene.h"
#include "campaign/front/title_scene.h"
#include "campaign/map/map_scene.h"
#include "campaign/save/save_codec.h"
#include "campaign/world/province_layout.h"
#include "campaign/world/queries.h"
#include "campaign/world/start_data.h"
#include "engine/display/display.h"
#include "engine/media/media_folders.h"
#include "engine/media/registry.h"
#include "engine/movie/movie_player.h"
#include "engine/random.h"
#include "engine/scene/scene_manager.h"
#include "engine/sound/sound_slots.h"
#include "headless_fixture.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "readers/save_image.h"

namespace {

using namespace campaign;

engine::SceneManager& sm() { return engine::SceneManager::Instance(); }

// The front-end's scenes over the media generated beside the test program,
// with a settings file of the test's own.
class FrontTest : public HeadlessTest {
 protected:
  // Brings the shared state to a known start: own settings file, media folders, display, sound,
  // movies, random seed, then the world. The settings path must be in place before a test reads or
  // writes a setting.
  void SetUp() override {
    HeadlessTest::SetUp();
    // Each test runs in a process of its own, beside the others: a store each.
    settings_ = platform::ProgramFolder() + "front-test-settings-" + std::to_string(getpid()) + ".ini";
    // Process ids are reused, so a file left by an aborted run could carry this name. Tests that
    // expect OpenType or NewGame to be absent rely on its removal; if there is no file, the call
    // fails without harm.
    std::remove(settings_.c_str());
    setenv("VARNHOLT_SETTINGS", settings_.c_str(), 1);
    // A failure here ends SetUp at once. Googletest then skips the test's body but still runs
    // TearDown.
    ASSERT_TRUE(engine::SetupMediaFoldersIn(platform::ProgramFolder()));
    engine::InitDisplay();
    // With no bit set, movies are on. Tests that want them off set kSoundMoviesOff themselves
    // before entering a scene.
    engine::SoundSwitches = 0;
    engine::StartSoundWithoutWorker(&sys().Audio());
    engine::InitMoviePlayer();
    engine::SetRandomStateForTests(4242);
    // Assigning a fresh World first drops every field, including any that InitNewGameState might
    // not write.
    TheWorld() = World{};
    InitNewGameState(TheWorld());
  }
  // Scenes go first, while the movie player and the sound slots they use still exist; the base
  // fixture goes last.
  void TearDown() override {
    sm().ResetForTests();
    engine::CloseMovie();
    engine::ShutdownSound();
    unsetenv("VARNHOLT_SETTINGS");
    std::remove(settings_.c_str());
    HeadlessTest::TearDown();
  }

  // Sends only the press, with no pointer move before it and no release after it, so a test that
  // needs an item highlighted calls Move first. The click may change the scene; fetch it again
  // with CurrentAs afterwards.
  void Click(int x, int y) {
    sm().Route({platform::MessageKind::kLButtonDown, platform::Ticks(), x, y});
    sm().CollectDeferred();
  }
  void Move(int x, int y) { sm().Route({platform::MessageKind::kMouseMove, platform::Ticks(), x, y}); }
  void RClick(int x, int y) { sm().Route({platform::MessageKind::kRButtonDown, platform::Ticks(), x, y}); }
  // Gives null when the current scene is of another type or when there is none, so the tests also
  // use it to ask which scene they are in.
  template <class T>
  T* CurrentAs() {
    return dynamic_cast<T*>(sm().Current());
  }

  std::string settings_;
};

// --- the opening ---

TEST(OpeningCentring, NarrowMoviesAreDoubledAndAllAreCentred) {
  // Movies narrower than 400 are doubled before centring in 640 x 480; the rows 399 and 400 pin
  // that limit. 399 x 100 becomes 798 x 200, so left is (640 - 798) / 2 = -79 and right 719: a
  // doubled movie may overhang the screen. 400 x 300 keeps its size and starts at 120, 90.
  struct Case {
    int w, h;
    platform::Rect want;
  } cases[] = {
      {320, 240, {0, 0, 640, 480}},
      {480, 360, {80, 60, 560, 420}},
      {308, 180, {12, 60, 628, 420}},
      {399, 100, {-79, 140, 719, 340}},
      {400, 300, {120, 90, 520, 390}},
  };
  for (const Case& c : cases) {
    const platform::Rect r = CentredMovieRect(c.w, c.h, 640, 480);
    EXPECT_EQ(r.left, c.want.left) << c.w;
    EXPECT_EQ(r.top, c.want.top) << c.w;
    EXPECT_EQ(r.right, c.want.right) << c.w;
    EXPECT_EQ(r.bottom, c.want.bottom) << c.w;
  }
}

TEST_F(FrontTest, OpenTypeChoosesTheSecondMovie) {
  // Nothing is stored yet, so this is the default; it depends on SetUp having removed the settings
  // file.
  EXPECT_STREQ(SecondOpeningMovie(), "op308.avi");
  ASSERT_TRUE(engine::RegWriteString("OpenType", "big"));
  EXPECT_STREQ(SecondOpeningMovie(), "op620.avi");
  ASSERT_TRUE(engine::RegWriteString("OpenType", "Small"));
  EXPECT_STREQ(SecondOpeningMovie(), "op308.avi");
}

TEST_F(FrontTest, TheOpeningResetsTheWorldAndClicksLeadToTheTitle) {
  // Both values differ from the start tables, so the checks after the scene change show that
  // entering the opening restores them.
  TheWorld().ProvinceOwners[3] = 39;
  TheWorld().KingdomTable[2].members[0] = 216;
  ASSERT_TRUE(engine::ChangeScene(new OpeningMovieScene, engine::kModeOpening, nullptr));
  EXPECT_EQ(TheWorld().ProvinceOwners[3], kProvinceOwnersStart[3]);
  EXPECT_EQ(TheWorld().KingdomTable[2].members[0], kKingdomStart[2].members[0]);
  ASSERT_TRUE(engine::IsMoviePlaying());
  Click(10, 10);  // skips start.avi
  // Each movie takes a click and then a frame: the scene moves on in OnFrame, first to movie 1 and
  // after the second round to the title.
  sm().Current()->OnFrame();
  auto* opening = CurrentAs<OpeningMovieScene>();
  ASSERT_NE(opening, nullptr);
  EXPECT_EQ(opening->MovieIndex(), 1);
  EXPECT_TRUE(engine::IsMoviePlaying()) << "the second movie plays";
  Click(10, 10);
  sm().Current()->OnFrame();
  sm().CollectDeferred();
  EXPECT_NE(CurrentAs<TitleScene>(), nullptr);
  EXPECT_EQ(engine::MovieState, engine::kMovieNone);
}

TEST_F(FrontTest, WithMoviesOffTheTitleFollowsAtOnce) {
  engine::SoundSwitches = engine::kSoundMoviesOff;
  ASSERT_TRUE(engine::ChangeScene(new OpeningMovieScene, engine::kModeOpening, nullptr));
  // Allows up to three frames and stops as soon as the title stands. The bound keeps a scene that
  // never moves on from hanging the test.
  for (int i = 0; i < 3 && !CurrentAs<TitleScene>(); ++i) {
    sm().Current()->OnFrame();
    sm().CollectDeferred();
  }
  EXPECT_NE(CurrentAs<TitleScene>(), nullptr);
}

// --- the title ---

TEST(TitleItems, TheGapsKeepTheSelection) {
  // The last number passed in is the current selection, returned when the point is in no item.
  // Right edges are exclusive: x 386 hits item 2, while 387 keeps 0. Row 386 lies between item 0,
  // which ends at 384, and item 1, which begins at 387, so it keeps whatever was selected.
  const std::array<platform::Rect, 3> items{{{253, 356, 387, 384}, {253, 387, 387, 415}, {253, 418, 387, 446}}};
  struct Case {
    int x, y, current, want;
  } cases[] = {
      {260, 360, 2, 0}, {260, 386, 0, 0}, {260, 386, 2, 2}, {260, 390, 0, 1},
      {386, 445, 0, 2}, {387, 445, 0, 0}, {252, 360, 1, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(TitleItemAt(items, c.x, c.y, c.current), c.want) << c.x << "," << c.y;
}

TEST_F(FrontTest, SlotPathsTakeTheHashWithCtrl) {
  const std::string& h = engine::Media().History;
  EXPECT_EQ(SaveSlotPath(5, false), h + "vhsave5.dat");
  EXPECT_EQ(SaveSlotPath(5, true), h + "#vhsave5.dat");
  EXPECT_EQ(SaveSlotPath(31, false), h + "vhsave31.dat");
  // 31 is the last slot with a path; numbers outside the range on either side give an empty one.
  EXPECT_EQ(SaveSlotPath(32, false), "");
  EXPECT_EQ(SaveSlotPath(-1, true), "");
}

TEST_F(FrontTest, AClickCountsOnlyInsideTheHighlightedItem) {
  ASSERT_TRUE(engine::ChangeScene(new TitleScene, engine::kModeTitle, nullptr));
  auto* title = CurrentAs<TitleScene>();
  ASSERT_NE(title, nullptr);
  const auto items = title->Items();
  Move(items[1].left + 2, items[1].top + 2);
  EXPECT_EQ(title->Selected(), 1);
  // A rectangle's bottom is exclusive, so this is the first row outside item 1, and the selection
  // must survive it.
  Move(items[1].left + 2, items[1].bottom);  // the gap below item 1
  EXPECT_EQ(title->Selected(), 1);
  // A press on the quit item without the pointer having moved there.
  EXPECT_EQ(title->OnLButtonDown(items[2].left + 2, items[2].top + 2), 0);
  EXPECT_EQ(sm().Current(), title);
  // The pointer has to arrive before the press, or the click would be ignored like the one on the
  // quit item above.
  Move(items[0].left + 2, items[0].top + 2);
  Click(items[0].left + 2, items[0].top + 2);
  EXPECT_NE(CurrentAs<KingdomSelectScene>(), nullptr);
}

TEST_F(FrontTest, TheTitleFailsWithoutItsPictureAndKeepsNothing) {
  // The folder is broken only for this process; each SetUp builds the folders anew.
  engine::Media().Data2Bitmap = platform::ProgramFolder() + "no-such-folder\\";
  auto* title = new TitleScene;
  // Entered directly and not through the scene manager, so the test keeps ownership and deletes
  // the scene itself.
  EXPECT_EQ(title->Enter(engine::kModeTitle, nullptr), 0);
  EXPECT_EQ(title->MusicSlot(), -1);
  // Looks through every slot, because a music slot opened before the picture failed would still be
  // taken although MusicSlot reads -1.
  for (int h = 0; h < engine::kSoundSlotCount; ++h) EXPECT_EQ(engine::SoundSlotKind(h), -1) << h;
  delete title;
}

// Save files in the History folder, block by block.
class TitleLoadTest : public FrontTest {
 protected:
  // Builds a save of block A, zero but for its tag and two flags, then the blocks asked for, and
  // removes cut bytes from the end of the whole file. The flags stay set even if the cut reaches
  // their blocks, which is how a truncated save is made. The cut must not exceed the file's size,
  // as the subtraction is unsigned. Returns the game's path, not the real one.
  std::string Write(int slot, bool b, bool c, size_t cut) {
    using namespace readers::save_format;
    std::vector<uint8_t> f(kBlockASize, 0);
    // Stores v with its low byte first, whatever the machine's byte order: 258 becomes 2, 1, 0, 0.
    auto put = [&](size_t at, int32_t v) {
      for (int i = 0; i < 4; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    put(kTagOffset, static_cast<int32_t>(kBlockASize));
    put(kBlockBFlagOffset, b);
    put(kBlockCFlagOffset, c);
    if (b) f.resize(f.size() + kBlockBSize, 0xFF);
    if (c) f.resize(f.size() + kBlockCSize, 0);
    f.resize(f.size() - cut);
    const std::string path = SaveSlotPath(slot, false);
    const auto real = platform::ResolveNewPath(path, engine::MediaRoots());
    EXPECT_TRUE(real && platform::WriteWholeFile(*real, f));
    written_.push_back(*real);
    return path;
  }
  std::vector<uint8_t> ReadBack(const std::string& path) {
    std::vector<uint8_t> bytes;
    const auto real = engine::ResolveMediaPath(path);
    EXPECT_TRUE(real && platform::ReadWholeFile(*real, &bytes));
    return bytes;
  }
  // Does not record the file for deletion, so the path must be one that Write has made.
  void Rewrite(const std::string& path, const std::vector<uint8_t>& bytes) {
    const auto real = engine::ResolveMediaPath(path);
    EXPECT_TRUE(real && platform::WriteWholeFile(*real, bytes));
  }
  // Googletest calls only this override, so the parent's TearDown must be called here. A save left
  // behind could show up in a later test, such as one that expects an empty slot.
  void TearDown() override {
    for (const auto& p : written_) std::remove(p.c_str());
    FrontTest::TearDown();
  }
  std::vector<std::string> written_;
};

TEST_F(TitleLoadTest, WithoutAWholeBlockAOrWithAValueOutOfRangeTheTitleStays) {
  ASSERT_TRUE(engine::ChangeScene(new TitleScene, engine::kModeTitle, nullptr));
  auto* title = CurrentAs<TitleScene>();
  // The cut takes all of blocks B and C and one byte more, so block A lacks its last byte.
  Write(3, true, true, readers::save_format::kBlockBSize + readers::save_format::kBlockCSize + 1);  // A cut short
  EXPECT_EQ(title->LoadSlot(3, false), 0);
  EXPECT_EQ(title->LoadSlot(9, false), 0) << "no file";
  EXPECT_EQ(sys().ShownBoxes().size(), 0u) << "nothing to read is no message";
  // A kingdom number past the table: refused, and the player told.
  const std::string path = Write(4, true, false, 0);
  auto bytes = ReadBack(path);
  // Block A is zero here, so setting the low byte alone makes the stored number 77.
  bytes[readers::save_format::kPlayerKingdomOffset] = 77;
  Rewrite(path, bytes);
  // The copy proves that a refused load leaves the world as it was, not half overwritten.
  const World before = TheWorld();
  EXPECT_EQ(title->LoadSlot(4, false), 0);
  EXPECT_EQ(sys().ShownBoxes().size(), 1u);
  EXPECT_EQ(sm().Current(), title);
  EXPECT_TRUE(TheWorld() == before);
}

TEST_F(TitleLoadTest, ABlockCutShortCountsAsAbsentAndTheGameLoads) {
  ASSERT_TRUE(engine::ChangeScene(new TitleScene, engine::kModeTitle, nullptr));
  // Block C's flag still says it is there, but ten of its bytes are gone; block B is whole.
  Write(3, true, true, 10);  // block C cut short
  EXPECT_EQ(CurrentAs<TitleScene>()->LoadSlot(3, false), 1);
  sm().CollectDeferred();
  ASSERT_NE(CurrentAs<MapScene>(), nullptr);
  EXPECT_EQ(TheWorld().CustomNamesFlag, 0);
}

TEST_F(TitleLoadTest, ACompleteSaveGoesToTheMap) {
  ASSERT_TRUE(engine::ChangeScene(new TitleScene, engine::kModeTitle, nullptr));
  // Block C is optional: with its flag at 0 and nothing after block B, the save is complete.
  Write(6, true, false, 0);
  EXPECT_EQ(CurrentAs<TitleScene>()->LoadSlot(6, false), 1);
  sm().CollectDeferred();
  EXPECT_NE(CurrentAs<MapScene>(), nullptr);
}

// The title's load item: the save window lists the plain files, or with
// Ctrl held the "#" ones, and the chosen slot's game comes to the map.
TEST_F(TitleLoadTest, TheLoadItemOpensTheSaveWindowAndCtrlTakesTheHashFiles) {
  // The two files share slot 5 and differ only in the year, so the year on the map tells which one
  // was read.
  World plain = TheWorld(), hashed = TheWorld();
  plain.CurrentYear = 2;
  hashed.CurrentYear = 7;
  const auto put = [this](const std::string& path, const World& w) {
    const auto real = platform::ResolveNewPath(path, engine::MediaRoots());
    ASSERT_TRUE(real && platform::WriteWholeFile(*real, EncodeSave(w, {})));
    written_.push_back(*real);
  };
  put(SaveSlotPath(5, false), plain);
  put(SaveSlotPath(5, true), hashed);
  // The window stands centred with the window's offset; slot 5 is the last
  // row, then the load button and the question's yes.
  const int wx = (640 - 500) / 2 + 64, wy = (480 - 369) / 2 - 32;
  // Halves are dropped: wx = 70 + 64 = 134, wy = 55 - 32 = 23, bx = 184 + 64 = 248 and by = 199 -
  // 32 = 167.
  const int bx = (640 - 271) / 2 + 64, by = (480 - 82) / 2 - 32;
  for (bool ctrl : {true, false}) {
    SCOPED_TRACE(ctrl ? "with Ctrl" : "without Ctrl");
    // Each round starts from a new world, so the year loaded by the round before cannot satisfy
    // the check.
    sm().ResetForTests();
    TheWorld() = World{};
    InitNewGameState(TheWorld());
    ASSERT_TRUE(engine::ChangeScene(new TitleScene, engine::kModeTitle, nullptr));
    auto* title = CurrentAs<TitleScene>();
    const auto items = title->Items();
    Move(items[1].left + 2, items[1].top + 2);
    sys().SetKeyState(platform::keys::kControl, ctrl);
    // On the screen these are the slot's row at 514, 343, the load button at 183, 360 and the yes
    // at 333, 222.
    for (platform::Point p : {platform::Point{wx + 380, wy + 48 + 250 + 22}, platform::Point{wx + 49, wy + 337},
                              platform::Point{bx + 85, by + 55}}) {
      // The save window runs inside the Click below and takes its input from this queue, so
      // everything it needs must be queued before that call.
      sys().QueueInput({platform::MessageKind::kMouseMove, 0, p.x, p.y, 0});
      sys().QueueInput({platform::MessageKind::kLButtonDown, 0, p.x, p.y, 0});
      sys().QueueInput({platform::MessageKind::kLButtonUp, 0, p.x, p.y, 0});
    }
    Click(items[1].left + 2, items[1].top + 2);
    sys().SetKeyState(platform::keys::kControl, false);
    ASSERT_NE(CurrentAs<MapScene>(), nullptr);
    EXPECT_EQ(TheWorld().CurrentYear, ctrl ? 7 : 2);
  }
}

TEST_F(TitleLoadTest, ACancelledSaveWindowLeavesTheTitle) {
  ASSERT_TRUE(engine::ChangeScene(new TitleScene, engine::kModeTitle, nullptr));
  auto* title = CurrentAs<TitleScene>();
  const auto items = title->Items();
  Move(items[1].left + 2, items[1].top + 2);
  // Queued ahead for the same reason: the click on the load item returns only when the window has
  // closed.
  sys().QueueInput({platform::MessageKind::kKeyDown, 0, 0, 0, platform::keys::kEscape});
  Click(items[1].left + 2, items[1].top + 2);
  EXPECT_EQ(sm().Current(), title);
  EXPECT_TRUE(engine::SoundIsPlaying(title->MusicSlot())) << "the music goes on";
  platform::Message m{};
  bool escape_left = false;
  // Empties the queue and notes any key press still in it; the Escape must have been consumed by
  // the window.
  while (sys().PeekMessage(&m)) {
    escape_left |= m.kind == platform::MessageKind::kKeyDown;
    sys().NextMessage(&m);
  }
  EXPECT_FALSE(escape_left) << "the window took the Escape";
}

// --- the kingdom selection ---

TEST(KingdomSelection, NewGameOpensEveryKingdom) {
  // -1 and 0 give the same result. The count of four together with the four named provinces shows
  // that no other is open.
  for (int value : {-1, 0}) {
    const auto s = SelectableProvinces(value);
    int n = 0;
    for (bool b : s) n += b;
    EXPECT_EQ(n, 4);
    EXPECT_TRUE(s[0] && s[10] && s[35] && s[39]);
  }
  for (bool b : SelectableProvinces(1)) EXPECT_TRUE(b);
}

TEST_F(FrontTest, NewGameAbsentZeroAndOneInTheScene) {
  struct Case {
    const char* value;
    bool all;
  } cases[] = {{nullptr, false}, {"0", false}, {"1", true}};
  // The absent case has to come first, since the later ones write to the same settings store and
  // nothing removes the value again.
  for (const Case& c : cases) {
    if (c.value) {
      ASSERT_TRUE(engine::RegWriteString("NewGame", c.value));
    }
    KingdomSelectScene scene;
    ASSERT_TRUE(scene.Enter(engine::kModeCampaign, nullptr));
    // Province 24 is not among the four that are always open, so it shows whether the setting
    // opened the rest; 35 must be open in every case.
    EXPECT_EQ(scene.Selectable(24), c.all) << (c.value ? c.value : "absent");
    EXPECT_TRUE(scene.Selectable(35));
    scene.Leave(0);
  }
}

TEST(KingdomSelection, StrengthStripsAndTheInfoPanelsPlace) {
  EXPECT_EQ(StrengthStripTop(1), 96);
  EXPECT_EQ(StrengthStripTop(5), 0);
  EXPECT_EQ(KingdomStrengthRatings[0], 5);
  EXPECT_EQ(KingdomStrengthRatings[6], 1);
  EXPECT_EQ(KingdomStrengthRatings[39], 5);
  for (int p = 0; p < kProvinceCount; ++p) {
    const platform::Point at = InfoPanelPosition(p);
    EXPECT_LE(at.x + 229, 638) << p;
    EXPECT_EQ(at.y, ProvinceMarkers[p].y + 18) << p;
    // The panel is 229 wide and must end by 638. It stands 22 left of the marker where that fits:
    // a marker at x 431 ends at exactly 638, one at 432 would not fit, and only the first bound is
    // checked for it.
    if (ProvinceMarkers[p].x - 22 + 229 <= 638) {
      EXPECT_EQ(at.x, ProvinceMarkers[p].x - 22) << p;
    }
  }
}

TEST(KingdomSelection, TheMapLiesFiftyEightPixelsLeftOfTheMapScene) {
  for (int p : {0, 10, 24, 39}) {
    const ProvincePoint m = ProvinceMarkers[p];
    // Such a marker would not hit its own province on either screen, so it says nothing about the
    // shift.
    if (!HitTestProvince(p, {m.x, m.y})) continue;  // a marker outside its shape
    EXPECT_EQ(SelectProvinceAt(m.x - 58, m.y), p);
  }
  EXPECT_EQ(SelectProvinceAt(-200, -200), -1);
}

// A point of the selection's screen inside province p.
platform::Point PointIn(int p) {
  // Tries every second pixel, row by row from the top, and returns the first hit, which lies on
  // the province's upper edge and not at its centre.
  for (int y = 0; y < 480; y += 2)
    for (int x = 0; x < 640; x += 2)
      if (SelectProvinceAt(x, y) == p) return {x, y};
  // No point was found; the caller's check of the selected province then fails.
  return {-1, -1};
}

TEST_F(FrontTest, MenusLeadFromTheProvinceToTheOpeningEvent) {
  ASSERT_TRUE(engine::ChangeScene(new KingdomSelectScene, engine::kModeCampaign, nullptr));
  auto* select = CurrentAs<KingdomSelectScene>();
  ASSERT_NE(select, nullptr);
  const platform::Point at = PointIn(10);
  // Holds the point in the map scene's coordinates; the calls below take the 58 off again, so they
  // land on the point found.
  const ProvincePoint m{at.x + 58, at.y};
  Move(m.x - 58, m.y);
  ASSERT_EQ(select->Selected(), 10);
  Click(m.x - 58, m.y);
  ASSERT_EQ(select->MenuItems(), 3);
  // Reads the item's rectangle at each call, because the items change from one menu to the next,
  // and moves there before pressing.
  auto press = [&](int item) {
    const platform::Rect r = select->Item(item).rect;
    Move(r.left + 2, r.top + 2);
    Click(r.left + 2, r.top + 2);
  };
  // Cancelling closes the menu but keeps the province selected, so a click can open it again.
  press(2);  // 취소
  EXPECT_EQ(select->MenuItems(), 0);
  EXPECT_EQ(select->Selected(), 10);
  Click(m.x - 58, m.y);
  press(1);  // 상급
  ASSERT_EQ(select->MenuItems(), 2);
  EXPECT_EQ(select->Difficulty(), 1);
  press(1);  // 아니오
  EXPECT_EQ(select->MenuItems(), 0);
  Click(m.x - 58, m.y);
  // The round before left the difficulty at 1 and was refused. Choosing item 0 now must replace
  // it, which the DifficultyFlag check below confirms.
  press(0);  // 초급
  press(0);  // 예
  auto* event = CurrentAs<EventScene>();
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->ScriptNumber, 10);
  EXPECT_EQ(TheWorld().PlayerKingdom, 10);
  EXPECT_EQ(TheWorld().DifficultyFlag, 0);
  EXPECT_GT(event->Lines().count, 1);
  // Each click turns pages on; the loop ends once the event is gone, and 70 clicks must be enough.
  for (int i = 0; i < 70 && CurrentAs<EventScene>(); ++i) Click(300, 300);
  auto* map = CurrentAs<MapScene>();
  ASSERT_NE(map, nullptr);
  // Compares addresses: the map must work on the shared world itself, not on a copy.
  EXPECT_EQ(&map->world(), &TheWorld());
  EXPECT_EQ(TheWorld().CurrentMonth, 0);
}

TEST_F(FrontTest, StartNewGameRoutesByTheLordEventTable) {
  World& w = TheWorld();
  ASSERT_TRUE(BeginNewGame(w, 39, 1));
  auto* event = CurrentAs<EventScene>();
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->ScriptNumber, LordEventTable.rows[39].opening);
  EXPECT_EQ(w.DifficultyFlag, 1);
  // A new game marks exactly the player's own generals as met.
  for (int g = 0; g < kGeneralCount; ++g) EXPECT_EQ(w.MetFlags[g], w.GeneralTable[g].kingdom == 39 ? 1 : 0) << g;

  // A kingdom whose first member is no lord of the table starts on the map.
  sm().ResetForTests();
  InitNewGameState(w);
  w.KingdomTable[3].members[0] = 216;
  ASSERT_TRUE(BeginNewGame(w, 3, 0));
  EXPECT_NE(CurrentAs<MapScene>(), nullptr);
  EXPECT_EQ(FindLordEvent(w), nullptr);
}

// --- the event scene ---

TEST_F(FrontTest, AnEventOutOfRangeOrUnreadableFailsItsEntry) {
  // One number below the valid range and one above it.
  for (int n : {-181, 82}) {
    EventScene scene;
    scene.ScriptNumber = n;
    EXPECT_EQ(scene.Enter(engine::kModeCampaign, nullptr), 0) << n;
  }
}

TEST_F(FrontTest, AnUnreadableEventPushedOverTheMapKeepsTheMap) {
  World& w = TheWorld();
  StartNewGame(w, 0, 0);
  ASSERT_TRUE(engine::ChangeScene(new MapScene(w), engine::kModeCampaign, nullptr));
  engine::Scene* map = sm().Current();
  // Broken only after the map has been entered, so that the event alone fails.
  engine::Media().Data1Bitmap = platform::ProgramFolder() + "no-such-folder\\";
  auto* event = new EventScene;
  event->ScriptNumber = 57;
  EXPECT_EQ(engine::PushScene(event, engine::kModeCampaign, nullptr), 0);
  EXPECT_EQ(sm().Current(), map);
  // The failed push must also undo the map's suspension, not just leave the map current.
  EXPECT_EQ(sm().Suspended(), nullptr);
}

TEST_F(FrontTest, AnUnreadableEventWithASuccessorIsSkipped) {
  engine::Media().Data1Bitmap = platform::ProgramFolder() + "no-such-folder\\";
  auto* event = new EventScene;
  event->ScriptNumber = -5;
  auto* ending = new EndingMovieScene;
  event->Successor = ending;
  event->SuccessorMode = engine::kModeCampaign;
  // Still succeeds, because the successor is entered in the event's place; without one, as in the
  // test before, the failure is returned.
  ASSERT_TRUE(engine::ChangeScene(event, engine::kModeCampaign, nullptr));
  EXPECT_EQ(sm().Current(), ending);
}

TEST_F(FrontTest, PagesPicturesAndTheHiddenBox) {
  auto* event = new EventScene;
  event->ScriptNumber = 0;
  ASSERT_TRUE(engine::PushScene(event, engine::kModeCampaign, nullptr));
  ASSERT_GE(event->Lines().count, 3);
  EXPECT_EQ(event->CurrentLine(), 0);
  EXPECT_EQ(event->PictureShown(), event->Lines().lines[0].picture);
  EXPECT_GT(event->FacesLoaded(), 1);
  // The right click hides the text box. The left click that brings it back does not use up a page
  // turn, as the line is already 1 afterwards.
  RClick(5, 5);
  EXPECT_FALSE(event->TextVisible());
  Click(5, 5);
  EXPECT_TRUE(event->TextVisible());
  EXPECT_EQ(event->CurrentLine(), 1);
}

TEST_F(FrontTest, DialogueSectionsComeFromTheirFiles) {
  readers::EventLineTable t;
  ASSERT_TRUE(ReadBattleEventScript(157, &t));
  ASSERT_GE(t.count, 2);
  // Section n belongs to rival pair n: general A speaks first and general B answers from side 1.
  EXPECT_EQ(t.lines[0].face, kRivalPairStart[157].generalA);
  EXPECT_EQ(t.lines[1].face, kRivalPairStart[157].generalB);
  EXPECT_EQ(t.lines[1].side, 1);
  ASSERT_TRUE(ReadBattleEventScript(158, &t));
  EXPECT_EQ(t.lines[0].face, kRivalPairStart[158].generalA);
  EXPECT_FALSE(ReadBattleEventScript(180, &t));
}

TEST_F(FrontTest, EveryScriptHasPagesWithinTheirLimits) {
  readers::EventLineTable t;
  for (int n = 0; n < readers::kEventScriptCount; ++n) {
    // Stops at the first script that cannot be read, since the table is reused and would otherwise
    // be checked with old lines.
    ASSERT_TRUE(ReadTextScript(n, &t)) << n;
    EXPECT_GT(t.count, 0) << n;
  }
  for (int n = 0; n < readers::kDialogueSectionCount; ++n) {
    ASSERT_TRUE(ReadBattleEventScript(n, &t)) << n;
    EXPECT_EQ(t.count, 3) << n;
  }
}

// --- the ending ---

TEST(EndingClick, OnlyAClickAfterTheStartCuts) {
  EXPECT_FALSE(EndingClickCuts(100, 100));
  EXPECT_FALSE(EndingClickCuts(99, 100));
  EXPECT_TRUE(EndingClickCuts(101, 100));
  // In 32-bit arithmetic 5 - 0xFFFFFFF0 is 21, so the click is later although its number is
  // smaller; 99 against 100 gives -1 and does not cut.
  EXPECT_TRUE(EndingClickCuts(5, 0xFFFFFFF0u)) << "across the tick's wrap";
}

TEST_F(FrontTest, TheEndingPlaysWithMoviesOffAndReturnsToTheOpening) {
  engine::SoundSwitches = engine::kSoundMoviesOff;
  auto* ending = new EndingMovieScene;
  ending->Won = 1;
  ASSERT_TRUE(engine::ChangeScene(ending, engine::kModeCampaign, nullptr));
  // Entering the ending clears the switch itself, which is why the movie plays although movies
  // were off.
  EXPECT_EQ(engine::SoundSwitches & engine::kSoundMoviesOff, 0);
  EXPECT_TRUE(engine::IsMoviePlaying());
  // A click stamped at the start time does not cut it.
  sm().Route({platform::MessageKind::kLButtonDown, ending->StartTime(), 5, 5});
  EXPECT_TRUE(engine::IsMoviePlaying());
  // Moves the clock past the start time. Otherwise Click would stamp its press with the same tick
  // and be ignored like the one before.
  sys().Advance(5);
  Click(5, 5);
  EXPECT_FALSE(engine::IsMoviePlaying());
  sm().Current()->OnFrame();
  sm().CollectDeferred();
  EXPECT_NE(CurrentAs<OpeningMovieScene>(), nullptr);
}

TEST_F(FrontTest, AMissingEndingMovieGoesOnToTheOpening) {
  engine::Media().Data3Movie = platform::ProgramFolder() + "no-such-folder\\";
  // The missing movie is no failure: the change succeeds and the opening already stands when it
  // returns, without a frame or a message box.
  ASSERT_TRUE(engine::ChangeScene(new EndingMovieScene, engine::kModeCampaign, nullptr));
  EXPECT_NE(CurrentAs<OpeningMovieScene>(), nullptr);
  EXPECT_EQ(sys().ShownBoxes().size(), 0u);
}

}  // namespace
