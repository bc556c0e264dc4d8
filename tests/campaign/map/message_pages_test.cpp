/*
 * Checks the map scene's message pages and the continuation codes that take over after the last
 * page. The page tests fill the queue in map().Pages, start it with StartMessages and move through
 * it by clock or click, watching face, picture, text and sound. The dispatch tests skip the pages:
 * they hand a code straight to DispatchContinuation and compare the map mode, the page picture and
 * the calendar with a table of cases. A last group covers who holds the pictures and when they are
 * let go.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "campaign/front/ending_movie_scene.h"
#include "campaign/map/continuation_codes.h"
#include "campaign/map/map_rules.h"
#include "engine/sound/sound_slots.h"
#include "map_scene_fixture.h"

namespace {

using namespace campaign;
using campaign_test::MapSceneTest;

// Makes a new surface on each call and hands its ownership to the MapPicture, so two pictures of
// the same size still compare unequal. The tests rely on that to tell which page's picture is
// shown.
MapPicture Picture(int w = 40, int h = 30) { return MapPicture(platform::Surface::Create(w, h).release()); }

// Brings the map to a running month before each test, with neither the banner nor the command menu
// in the way.
class MessagePagesTest : public MapSceneTest {
 protected:
  void SetUp() override {
    MapSceneTest::SetUp();
    world.GeneralTable[kStoryGeneral].kingdom = 4;  // no spring story
    Enter();
    map().OnLButtonDown(300, 300);  // past the banner
    // The turn order is shuffled, so the player may or may not come first. If he does, his menu is
    // open now and his turn has to be ended before the month runs on.
    if (map().MapMode == kMapCommandMenu) EndTurn();
  }
};

// Walks four pages that differ in one respect after another: page 1 keeps everything of page 0,
// page 2 drops the face and swaps picture and sound, page 3 brings a face but neither picture nor
// sound.
TEST_F(MessagePagesTest, PagesKeepOrStopTheirSoundsFacesAndPictures) {
  // Both slots must be real ones, since -1 stands for no sound and the playing checks below would
  // then prove nothing.
  const int a = map().Sounds.SuccessSoundSlot, b = map().Sounds.FailureSoundSlot;
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  const MapPicture first = Picture(), second = Picture();
  PageQueue& q = map().Pages;
  q.Set(0, 5, MessageText::Text("one"), first, a);
  q.Set(1, 220, MessageText::News(4), first, a);  // 220 and above keep the face
  q.Set(2, -1, MessageText::Text("three"), second, b);
  q.Set(3, 7, MessageText::Text("four"));
  // Set fills a page by its index; the number of pages and the code to run after the last one are
  // given separately.
  q.PageCount = 4;
  q.ContinuationCode = 1123;
  ASSERT_TRUE(map().StartMessages(0));
  EXPECT_EQ(map().MapMode, kMapPages);
  EXPECT_EQ(map().FaceGeneral, 5);
  EXPECT_TRUE(map().FacePicture);
  EXPECT_EQ(q.ShownPicture, first);
  EXPECT_EQ(map().HintText, MessageText::Text("one"));
  EXPECT_TRUE(engine::SoundIsPlaying(a));

  // The wait has to be exceeded, not just reached: at 3500 ms page 0 still stands, and the 1 ms
  // more brings page 1.
  Frame(3500);
  EXPECT_EQ(q.CurrentPage, 0) << "a page stays 3500 ms";
  Frame(1);
  EXPECT_EQ(q.CurrentPage, 1);
  EXPECT_EQ(map().FaceGeneral, 5);
  EXPECT_EQ(q.ShownPicture, first);
  EXPECT_EQ(map().HintText, MessageText::News(4));
  EXPECT_TRUE(engine::SoundIsPlaying(a)) << "the same sound runs on";

  map().OnLButtonDown(300, 300);  // a click shows the next page at once
  EXPECT_EQ(q.CurrentPage, 2);
  // A face of -1 clears both the number and the picture, unlike the 220 of the page before, which
  // left general 5 in place.
  EXPECT_EQ(map().FaceGeneral, -1);
  EXPECT_FALSE(map().FacePicture);
  EXPECT_EQ(q.ShownPicture, second);
  EXPECT_FALSE(engine::SoundIsPlaying(a));
  EXPECT_TRUE(engine::SoundIsPlaying(b));

  map().OnLButtonDown(300, 300);
  EXPECT_EQ(q.CurrentPage, 3);
  EXPECT_EQ(map().FaceGeneral, 7);
  EXPECT_FALSE(q.ShownPicture);
  EXPECT_FALSE(engine::SoundIsPlaying(b)) << "no sound on the next page stops it";

  map().OnLButtonDown(300, 300);  // the last page: its code runs
  // Code 1123 hands control back to the month cycle. The page timer is off by then and each page's
  // sound slot is back to -1.
  EXPECT_EQ(map().MapMode, kMapMonthRunning);
  EXPECT_EQ(map().PageTimerOn, 0);
  for (int s : q.PageSounds) EXPECT_EQ(s, -1);
}

// With a page count of 0, StartMessages reports false and leaves the map mode alone, so a caller
// can tell that no pages will run.
TEST_F(MessagePagesTest, AnEmptyQueueStartsNothing) {
  const int mode = map().MapMode;
  map().Pages.PageCount = 0;
  EXPECT_FALSE(map().StartMessages(0));
  EXPECT_EQ(map().MapMode, mode);
}

TEST_F(MessagePagesTest, TheQueueOwnsItsPicturesUntilTheSceneLeaves) {
  // Weak pointers watch the surfaces without keeping them alive.
  std::weak_ptr<platform::Surface> pictures[3];
  {
    // The local references end with this block, which leaves the scene as the sole holder. Page 1
    // has no picture, so the release must cope with a gap between pages 0 and 2, and the held
    // picture lies outside the queue.
    MapPicture p0 = Picture(), p2 = Picture(), held = Picture();
    pictures[0] = p0;
    pictures[1] = p2;
    pictures[2] = held;
    map().Pages.Set(0, -1, MessageText::Text("a"), p0);
    map().Pages.Set(1, -1, MessageText::Text("b"));
    map().Pages.Set(2, -1, MessageText::Text("c"), p2);
    map().Pages.PageCount = 3;
    map().Pages.ContinuationCode = 1123;
    map().HeldPicture = held;
  }
  ASSERT_TRUE(map().StartMessages(0));
  for (const auto& p : pictures) EXPECT_FALSE(p.expired());
  map().Leave(0);
  for (const auto& p : pictures) EXPECT_TRUE(p.expired());
  // Dropping the scene here keeps TearDown from calling Leave a second time.
  scene_.reset();
}

// Page 1's picture goes along with page 0's when both are the same surface; a different one stays
// in its page.
TEST_F(MessagePagesTest, ReleasingLetsGoOfTheFirstPictureAndASharedSecond) {
  const MapPicture shared = Picture(), other = Picture();
  map().Pages.Set(0, -1, {}, shared);
  map().Pages.Set(1, -1, {}, shared);
  map().Pages.ShownPicture = shared;
  map().ReleasePagePicture();
  // Four references existed before the release: the local one, two pages and the shown picture.
  // Just the local one is left.
  EXPECT_EQ(shared.use_count(), 1);
  map().Pages.Set(0, -1, {}, shared);
  map().Pages.Set(1, -1, {}, other);
  map().ReleasePagePicture();
  EXPECT_EQ(map().Pages.PagePictures[1], other);
}

// What each code leads to: the first operation of another topic it reaches
// (empty: none), and the map mode afterwards.
struct CodeCase {
  int code;
  const char* first_call;
  int mode;
  // Whether page 0 has lost its picture once the code has run.
  bool releases;
  // Sets up the state that the code branches on; runs after the common reset and just before the
  // dispatch.
  void (*prepare)(MapScene&) = nullptr;
  // For a code handled on the map itself: whether its handler did its work.
  bool (*reached)(MapScene&) = nullptr;
};

// The key is queued before the dispatch, so the list that opens within it finds Escape already
// waiting. The cast needs the headless system to be the current one.
void QueueEscape() {
  static_cast<platform::HeadlessSystem*>(platform::Current())
      ->QueueInput({platform::MessageKind::kKeyDown, 0, 0, 0, platform::keys::kEscape});
}

bool Selecting(MapScene& s) { return s.MapMode == kMapSelection; }
// The cast gives null for another kind of scene as well as for no scene, so both count as a
// failure.
bool EndingMovie(MapScene&) {
  return dynamic_cast<EndingMovieScene*>(engine::SceneManager::Instance().Current()) != nullptr;
}
bool SceneChanged(MapScene&) { return engine::SceneManager::Instance().Current() != nullptr; }
bool NoWarStarted(MapScene& s) { return s.world().Handover.tag == 0; }
bool OwnsProvince7(MapScene& s) { return s.world().ProvinceOwners[7] == s.world().PlayerKingdom; }
// With nobody to decide about, the prisoner codes queue pages that go on to code 1102.
bool PrisonersDone(MapScene& s) { return s.Pages.ContinuationCode == 1102; }
// Empties every member slot of kingdom 30 and names it as the prisoners' kingdom.
void NoPrisoners(MapScene& s) {
  s.Commands.PrisonerKingdom = 30;
  for (int16_t& m : s.world().KingdomTable[30].members) m = kNoGeneral;
}
void WarAbout7(MapScene& s) {
  s.Selection.SelectedProvince = 7;
  s.WarRecord.province = 7;
  // Kingdom 12 becomes both owner and opponent in one assignment. As the player is kingdom 0, a
  // later change of owner to him shows that the province was taken.
  s.WarRecord.opponentKingdom = s.world().ProvinceOwners[7] = 12;
}

constexpr int kMenu = kMapCommandMenu;
constexpr int kCycle = kMapMonthRunning;

// A code appears more than once where its result depends on state: 211 returns to the menu by
// default but to the selection when ReselectFlag is set.
const CodeCase kCodeCases[] = {
    {-1, "", kMapPages, true, nullptr, EndingMovie},
    // The personnel pages open the general list again: Escape closes it.
    {103, "", kMenu, false, [](MapScene&) { QueueEscape(); }},
    {103, "", kMenu, false,
     [](MapScene& s) {
       s.Commands.PersonnelFlag = 1;
       QueueEscape();
     }},
    {201, "", kMenu, false},
    {211, "", kMenu, false},
    {211, "", kMapSelection, false, [](MapScene& s) { s.Commands.ReselectFlag = 1; }, Selecting},
    {212, "", kMenu, false},
    {212, "", kMapSelection, false, [](MapScene& s) { s.Commands.ReselectFlag = 1; }, Selecting},
    {221, "", kMenu, false},
    {221, "", kMapSelection, false, [](MapScene& s) { s.Commands.DiplomacyReselect = 1; }, Selecting},
    {223, "", kMenu, true},
    {231, "", kMenu, false, [](MapScene& s) { s.Commands.PoliticsGeneral = -1; }},
    {231, "", kMapSelection, false, [](MapScene& s) { s.Commands.PoliticsGeneral = 3; }, Selecting},
    {232, "", kMenu, false, [](MapScene& s) { s.Commands.PoliticsGeneral = -1; }},
    {232, "", kMapSelection, false, [](MapScene& s) { s.Commands.PoliticsGeneral = 0; }, Selecting},
    {314, "", kMenu, true, [](MapScene& s) { s.Commands.FoundGeneral = 60; }},
    {314, "", kMenu, true, [](MapScene& s) { s.Commands.FoundGeneral = -1; }},
    {411, "", kMenu, true},
    {413, "", kMenu, true},
    {415, "", kMenu, true},
    {419, "", kMenu, true},
    {511, "", kMenu, true},
    {513, "", kMenu, true},
    {611, "", kMenu, true},
    {412, "", kMenu, false},
    {414, "", kMenu, false},
    {416, "", kMenu, false},
    {417, "", kMenu, false},
    {418, "", kMenu, false},
    {420, "", kMenu, false},
    {421, "", kMenu, false},
    {422, "", kMenu, false},
    // Without a round scene registered the war does not start.
    {613, "", kMenu, true, nullptr, NoWarStarted},
    {1001, "", kMenu, false, WarAbout7, [](MapScene& s) { return !OwnsProvince7(s); }},
    {1002, "", kMapPages, true, nullptr, SceneChanged},
    {1002, "", kMapPages, true, [](MapScene& s) { s.WarOutcome = 6; }, EndingMovie},
    {1003, "", kMenu, false, WarAbout7, OwnsProvince7},
    {1102, "", kMenu, false, WarAbout7, OwnsProvince7},
    {1103, "", kMapPages, true, NoPrisoners, PrisonersDone},
    {1104, "", kMapPages, true, NoPrisoners, PrisonersDone},
    {1105, "", kMapPages, true, NoPrisoners, PrisonersDone},
    {1107, "", kMapPages, true, NoPrisoners, PrisonersDone},
    {1111, "", kCycle, true},
    {1121, "", kCycle, false},
    {1123, "", kCycle, false},
    {1201, "", kCycle, true},
    {1211, "", kCycle, true},
    {1222, "", kCycle, true},
    {1221, "", kCycle, true},
    {1301, "", kCycle, true},
    {1302, "", kCycle, true},
    {1301, "", kMapPages, true,
     [](MapScene& s) { s.world().KingdomTable[s.world().PlayerKingdom].status = kStatusDestroyed; }, EndingMovie},
    {1401, "", kCycle, true},
    {1501, "", kCycle, false},
    // Codes without a row of their own return to the command menu.
    {222, "", kMenu, false},
    {242, "", kMenu, false},
    {301, "", kMenu, false},
    {1106, "", kMenu, false},
    {0, "", kMenu, false},
};

// Runs each case on the same scene, so everything that a former case may have changed is put back
// first.
TEST_F(MessagePagesTest, EveryContinuationCodeReachesItsHandler) {
  const World start = world;
  for (const CodeCase& c : kCodeCases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " -> " << c.first_call);
    // Assigned in place, because the scene works on this very object.
    world = start;
    map().Commands = CommandState{};
    map().WarOutcome = 0;
    map().MapMode = kMapPages;
    map().Cycle.CycleStep = kCycleTurns;
    map().Cycle.TurnIndex = 3;
    // The current turn belongs to kingdom 9 rather than the player, so codes that resume the cycle
    // leave the month running instead of opening his menu.
    map().Cycle.TurnOrder[3] = 9;  // a computer kingdom's turn
    map().Cycle.PendingEvent = -1;
    const MapPicture picture = Picture();
    map().Pages.Set(0, -1, {}, picture);
    map().Pages.ShownPicture = picture;
    if (c.prepare) c.prepare(map());
    // The list of calls grows over the whole test; entries from this index on belong to the
    // present case.
    const size_t from = map().StandInCalls().size();
    map().DispatchContinuation(c.code);
    const auto& calls = map().StandInCalls();
    if (*c.first_call) {
      ASSERT_LT(from, calls.size());
      EXPECT_EQ(calls[from], c.first_call);
    } else {
      EXPECT_EQ(calls.size(), from) << "reaches no other topic";
    }
    EXPECT_EQ(map().MapMode, c.mode);
    if (c.reached) {
      EXPECT_TRUE(c.reached(map()));
    }
    // Codes such as -1 and 1002 leave a scene behind. It is cleared after the reached check and
    // before the next case, which could otherwise pass on the old scene.
    engine::SceneManager::Instance().ResetForTests();
    EXPECT_EQ(map().Pages.PagePictures[0] == nullptr, c.releases);
    // The month's end comes back through its story page's code.
    EXPECT_EQ(world.CurrentMonth, start.CurrentMonth + (c.code == 1501 ? 1 : 0));
  }
}

// Guards the case list against the real table: a row added without a case fails here, and so does
// a code with two rows. Cases without a row are allowed, as they exercise the fallback.
TEST_F(MessagePagesTest, EveryRowOfTheTableIsCoveredAbove) {
  std::set<int> covered;
  for (const CodeCase& c : kCodeCases) covered.insert(c.code);
  std::set<int> rows;
  for (const ContinuationRow& r : ContinuationTable()) {
    EXPECT_TRUE(rows.insert(r.code).second) << "code " << r.code << " has two rows";
    EXPECT_TRUE(covered.count(r.code)) << "code " << r.code << " has no case";
  }
  // Codes that share a row only by number lead to the menu through the
  // fallback.
  for (int code : {222, 242, 301, 311, 316, 317, 1106}) EXPECT_FALSE(rows.count(code)) << code;
}

// The case table sees that 1121 keeps the page's picture; this also checks that the shown one is
// dropped.
TEST_F(MessagePagesTest, ThePagePictureAndHintLeaveTheFirstPageAsTheyCame) {
  // 1121 drops what is shown but leaves the queue's picture to its producer.
  const MapPicture picture = Picture();
  map().Pages.Set(0, -1, {}, picture);
  map().Pages.ShownPicture = picture;
  map().DispatchContinuation(1121);
  EXPECT_FALSE(map().Pages.ShownPicture);
  EXPECT_EQ(map().Pages.PagePictures[0], picture);
}

}  // namespace
