// The general selection, list and information windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../map/map_scene_fixture.h"
#include "campaign/texts/world_texts.h"
#include "campaign/windows/general_info_window.h"
#include "campaign/windows/general_select_window.h"
#include "campaign/windows/general_view_window.h"
#include "campaign/windows/window_media.h"
#include "campaign/world/moves.h"
#include "engine/picture/bitmap_surface.h"
#include "engine/ui/dialog_skin.h"
#include "engine/ui/toggle_button.h"

namespace {

using namespace campaign;
using platform::MessageKind;
using platform::Rect;

// Cards run down the left column first. Card i has its left edge at 9 + 220 * (i / 5) and its top
// at 44 + 48 * (i % 5), and measures 214 by 46. Card 9 is thus in column 1, row 4, at (229, 236).
// The cases take the first and last card of both columns.
TEST(GeneralCards, TwoColumnsOfFiveCards) {
  struct Case {
    int i;
    Rect rect;
  };
  const Case cases[] = {{0, {9, 44, 223, 90}}, {4, {9, 236, 223, 282}}, {5, {229, 44, 443, 90}}, {9, {229, 236, 443, 282}}};
  for (const Case& c : cases) EXPECT_EQ(GeneralCardRect(c.i), c.rect) << c.i;
}

TEST(GeneralCards, AHitIsTheFirstEnabledCardHoldingAGeneralNumberUpTo299) {
  std::array<int, kCardCount> ids{};
  std::array<int, kCardCount> enabled{};
  ids.fill(kNoGeneral);
  enabled.fill(1);
  // Values on both sides of each limit: 299 is the highest number that counts and 300 the first
  // that does not. Card 6 holds the valid number 0 but is disabled below, so a miss there is due
  // to the Enabled flag alone.
  ids[0] = 12, ids[1] = 299, ids[2] = 300, ids[3] = -1, ids[5] = 7, ids[6] = 0;
  enabled[6] = 0;
  struct Case {
    int x, y, card;
  };
  const Case cases[] = {
      {20, 50, 0},  {222, 89, 0}, {223, 50, -1}, {20, 100, 1}, {20, 150, -1} /* 300 */, {20, 190, -1} /* -1 */,
      {20, 250, -1} /* empty */,  {300, 50, 5}, {300, 100, -1} /* disabled */,          {20, 91, -1} /* between */,
      {5, 50, -1},
  };
  // Right and bottom edges lie outside a card: x 222 hits card 0 and x 223 misses it. Card 0 ends
  // at y 90 and card 1 begins at y 92, so y 91 falls in the gap.
  for (const Case& c : cases) EXPECT_EQ(GeneralCardAt(ids, enabled, c.x, c.y), c.card) << c.x << "," << c.y;
}

TEST(GeneralInfoTexts, HealthReadsAsAWord) {
  struct Case {
    int health;
    const char* word;
  };
  // Health above 100 gives the first word, 61 to 100 the second, and 60 or less the third,
  // negative values included. The cases sit right at the two limits.
  const Case cases[] = {{200, "양호"}, {101, "양호"}, {100, "보통"}, {61, "보통"}, {60, "병약"}, {0, "병약"}, {-5, "병약"}};
  for (const Case& c : cases) EXPECT_STREQ(HealthWord(c.health), c.word) << c.health;
}

TEST(GeneralInfoTexts, AnUnmetGeneralIsMasked) {
  World world = StartWorld();
  General& g = world.GeneralTable[20];
  g.strength = 77, g.health = 100, g.soldiers = 1200, g.morale = 64, g.personality = 2;
  // The last argument says whether the general is known, and DescribeGeneral does not look at
  // MetFlags for it here. The same general is described twice below so that just this flag
  // differs.
  const GeneralInfoTexts known = DescribeGeneral(world, 20, true);
  EXPECT_EQ(known.abilities[0], "77");
  EXPECT_EQ(known.condition[0], "보통");
  EXPECT_EQ(known.condition[1], PersonalityNames[2]);
  EXPECT_EQ(known.condition[2], world.GeneralTable[RaceGeneral(g.race)].name);
  EXPECT_EQ(known.condition[3], "1200");
  EXPECT_EQ(known.condition[4], "64");
  EXPECT_EQ(known.biography, GeneralProfiles[20].text);
  const GeneralInfoTexts unknown = DescribeGeneral(world, 20, false);
  for (const std::string& a : unknown.abilities) EXPECT_EQ(a, "--");
  EXPECT_EQ(unknown.condition, (std::array<std::string, 5>{"----", "----", "----", "--", "--"}));
  EXPECT_EQ(unknown.biography, "현재불명");
  EXPECT_EQ(DescribeGeneral(world, 217, true).biography, "현재불명") << "past the table nothing is read";
  // Numbers outside the table get the masked texts even though the caller says the general is
  // known.
  EXPECT_EQ(DescribeGeneral(world, -1, true).abilities[0], "--");
}

// A list that logs which cards it draws.
class LoggingSelect : public GeneralSelectWindow {
 public:
  using GeneralSelectWindow::GeneralSelectWindow;
  void DrawCard(platform::Surface* surface, int i) override {
    drawn.push_back(i);
    // Still calls the base, so the window looks as it would without the log and pixel checks stay
    // meaningful.
    GeneralSelectWindow::DrawCard(surface, i);
  }
  std::vector<int> drawn;
};

class LoggingView : public GeneralViewWindow {
 public:
  using GeneralViewWindow::GeneralViewWindow;
  void ShowGeneral(int g) override {
    shown.push_back(g);
    if (real) GeneralViewWindow::ShowGeneral(g);
  }
  std::vector<int> shown;
  // While this is false no information window opens, so the queued input stays with the list.
  // Setting it to true lets the nested window run and take its own share of the queue.
  bool real = false;
};

class GeneralWindowsTest : public campaign_test::MapSceneTest {
 protected:
  void SetUp() override {
    // The base sets up first because the lines below need its world. TearDown goes the other way
    // round and frees the skin before the base is taken down.
    MapSceneTest::SetUp();
    engine::LoadDialogSkin();
    Kingdom& k = world.KingdomTable[world.PlayerKingdom];
    for (auto& m : k.members) m = kNoGeneral;
    // Slots 0 and 1 lie in the left column and slot 5 in the right, with empty places between
    // them, so tests can move across columns and onto empty cards.
    k.members[0] = 10, k.members[1] = 11, k.members[5] = 12;
  }
  void TearDown() override {
    engine::FreeDialogSkin();
    MapSceneTest::TearDown();
  }
  void Queue(MessageKind kind, int x = 0, int y = 0, uint32_t value = 0) { sys().QueueInput({kind, 0, x, y, value}); }
  void QueueMove(int x, int y) { Queue(MessageKind::kMouseMove, x, y); }
  // Moves the pointer before pressing, as a real mouse would, since OnMouseMove is what marks the
  // card under it. Tests queue their whole input before RunModal, which returns only when the
  // window has ended.
  void QueueClick(int x, int y) {
    QueueMove(x, y);
    Queue(MessageKind::kLButtonDown, x, y);
    Queue(MessageKind::kLButtonUp, x, y);
  }
  void QueueEscape() { Queue(MessageKind::kKeyDown, 0, 0, platform::keys::kEscape); }
  // Input messages still queued; the paints a closing window posts for the
  // screen beneath are not input. Takes them all.
  int InputLeft() {
    int n = 0;
    platform::Message m{};
    while (sys().PeekMessage(&m)) {
      n += m.kind != MessageKind::kPaint;
      sys().NextMessage(&m);
    }
    return n;
  }
  // The screen point in the middle of card i of a window at (x, y).
  static platform::Point CardPoint(const engine::WindowBase& w, int i) {
    // GeneralCardRect is relative to the window, so the window's position is added. With the list
    // at (157, 62), card 0 has its middle at (116, 67) and the result is (273, 129).
    const Rect r = GeneralCardRect(i);
    return {w.X() + (r.left + r.right) / 2, w.Y() + (r.top + r.bottom) / 2};
  }
};

TEST_F(GeneralWindowsTest, TheProgramBitmapsHoldTheRegionsTheWindowsCut) {
  namespace wm = window_media;
  auto cards = engine::LoadBitmapSurface(wm::kCardPictureResource);
  ASSERT_TRUE(cards);
  EXPECT_GE(cards->Width(), wm::kColumnDivider.right);
  EXPECT_GE(cards->Height(), wm::kColumnDivider.bottom);
  // GetPixel gives values in the surface's own format, so the key colour is converted before it is
  // compared.
  const uint32_t key = static_cast<uint32_t>(engine::MatchSurfaceColor(cards.get(), 0xFF0000));
  // A card back is opaque everywhere, so a redraw covers the look before it.
  for (int top : {wm::kCardHoveredTop, wm::kCardEnabledTop, wm::kCardDisabledTop})
    for (int y = top; y < top + wm::kCardHeight; ++y)
      for (int x = 0; x < wm::kCardWidth; ++x) ASSERT_NE(cards->GetPixel(x, y), key) << x << "," << y;
  // The two looks must differ at this point, or a hovered card could not be told from a plain one.
  EXPECT_NE(cards->GetPixel(100, wm::kCardHoveredTop + 30), cards->GetPixel(100, wm::kCardEnabledTop + 30));
  auto frame = engine::LoadBitmapSurface(wm::kFaceFrameResource);
  ASSERT_TRUE(frame);
  EXPECT_GE(frame->Width(), wm::kFaceFrame.right);
  EXPECT_GE(frame->Height(), wm::kFaceFrame.bottom);
}

TEST_F(GeneralWindowsTest, OnlyOccupiedSlotsBecomeCardsAndSlotsOutsideTheTableStayEmpty) {
  Kingdom& k = world.KingdomTable[world.PlayerKingdom];
  k.members[2] = 217;   // past the general table
  k.members[6] = -3;
  LoggingSelect list(world);
  list.Kingdom = world.PlayerKingdom;
  ASSERT_EQ(list.OpenGeneralSelect(1, 0, 0), 1);
  EXPECT_EQ(list.X(), 93 + 64);
  EXPECT_EQ(list.Y(), 94 - 32);
  EXPECT_EQ(list.GeneralIds[0], 10);
  EXPECT_EQ(list.GeneralIds[5], 12);
  // The number past the table is kept in GeneralIds as it was read. It is the drawing that treats
  // the slot as empty, as the pixels below show.
  EXPECT_EQ(list.GeneralIds[2], 217);
  // Empty places show the window's own background: compare with a card's.
  const platform::Surface& c = *list.ContentSurface();
  // All three samples are taken at the same distance from their card's corner, so a difference
  // comes from what is drawn there and not from the position.
  const Rect card0 = GeneralCardRect(0), empty2 = GeneralCardRect(2), empty3 = GeneralCardRect(3);
  EXPECT_NE(c.GetPixel(card0.left + 100, card0.top + 40), c.GetPixel(empty2.left + 100, empty2.top + 40));
  EXPECT_EQ(c.GetPixel(empty2.left + 100, empty2.top + 40), c.GetPixel(empty3.left + 100, empty3.top + 40))
      << "the slot past the table is drawn as an empty one";
  list.Destroy();
  // A second Destroy on a closed window must do nothing.
  list.Destroy();
}

TEST_F(GeneralWindowsTest, MovingFromOneCardToAnotherRedrawsExactlyThoseTwo) {
  LoggingSelect list(world);
  list.Kingdom = world.PlayerKingdom;
  ASSERT_EQ(list.OpenGeneralSelect(1, 0, 0), 1);
  const platform::Point a = CardPoint(list, 0), b = CardPoint(list, 5);
  // Opening the window draws cards too, so the log is emptied before each step to hold that step's
  // redraws alone.
  list.drawn.clear();
  EXPECT_EQ(list.OnMouseMove(a.x, a.y), 1);
  EXPECT_EQ(list.drawn, (std::vector<int>{0}));
  list.drawn.clear();
  EXPECT_EQ(list.OnMouseMove(a.x + 3, a.y), 0) << "the same card";
  EXPECT_TRUE(list.drawn.empty());
  EXPECT_EQ(list.OnMouseMove(b.x, b.y), 1);
  // The card that loses the mark is redrawn first, then the one that gains it.
  EXPECT_EQ(list.drawn, (std::vector<int>{0, 5}));
  EXPECT_EQ(list.Chosen, 5);
  list.drawn.clear();
  const platform::Point empty = CardPoint(list, 3);
  // The return value tells whether a new card was marked, not whether something was redrawn:
  // leaving card 5 for an empty place returns 0 although card 5 is drawn again.
  EXPECT_EQ(list.OnMouseMove(empty.x, empty.y), 0);
  EXPECT_EQ(list.drawn, (std::vector<int>{5}));
  EXPECT_EQ(list.Chosen, -1);
}

TEST_F(GeneralWindowsTest, AChosenCardEndsTheWindowAndTheOpenerMayAskAgain) {
  GeneralSelectWindow list(world);
  list.Kingdom = world.PlayerKingdom;
  ASSERT_EQ(list.OpenGeneralSelect(1, 0, 0), 1);
  const platform::Point empty = CardPoint(list, 2), card = CardPoint(list, 5);
  QueueClick(empty.x, empty.y);  // nothing there
  QueueClick(card.x, card.y);
  EXPECT_EQ(list.RunModal(), 1);
  EXPECT_EQ(list.Chosen, 5);
  EXPECT_EQ(list.GeneralIds[list.Chosen], 12);
  // InputLeft also empties the queue, so the leftover release does not reach the second RunModal
  // below.
  EXPECT_EQ(InputLeft(), 1) << "the press ended it; its release is the opener's";
  // Again: a disabled card is passed over, Escape ends with nothing.
  list.Enabled[0] = 0;
  // Enabled is changed directly, so the window has to be redrawn for the card to show its disabled
  // look.
  list.Redraw();
  const platform::Point disabled = CardPoint(list, 0);
  QueueClick(disabled.x, disabled.y);
  QueueEscape();
  EXPECT_EQ(list.RunModal(), 0);
  list.Destroy();
}

TEST_F(GeneralWindowsTest, TheListOpensAGeneralAndStaysOpen) {
  LoggingView list(world);
  list.Kingdom = world.PlayerKingdom;
  ASSERT_EQ(list.OpenGeneralSelect(1, 0, 0), 1);
  const platform::Point a = CardPoint(list, 1), empty = CardPoint(list, 4);
  QueueClick(a.x, a.y);
  QueueClick(empty.x, empty.y);
  QueueEscape();
  EXPECT_EQ(list.RunModal(), 0);
  // ShowGeneral gets the general's number, 11, and not the slot number 1. The click on the empty
  // place adds no entry.
  EXPECT_EQ(list.shown, (std::vector<int>{11}));
}

// List, information window, its biography box: the deepest chain of the
// general windows, each closed by its own Escape.
TEST_F(GeneralWindowsTest, TheDeepestChainOpensAndClosesInOrder) {
  LoggingView list(world);
  list.real = true;
  list.Kingdom = world.PlayerKingdom;
  ASSERT_EQ(list.OpenGeneralSelect(1, 0, 0), 1);
  const platform::Point card = CardPoint(list, 0);
  QueueClick(card.x, card.y);
  // The information window, centred: its check box at (34, 237).
  const int ix = 118 + 64, iy = 100 - 32;
  QueueClick(ix + 34 + 4, iy + 237 + 4);
  QueueEscape();  // the information window
  QueueEscape();  // the list
  EXPECT_EQ(list.RunModal(), 0);
  EXPECT_EQ(list.shown, (std::vector<int>{10}));
  EXPECT_EQ(InputLeft(), 0) << "each window took its own input";
}

TEST_F(GeneralWindowsTest, TheBiographyBoxGrowsAndShrinksTheWindow) {
  GeneralInfoWindow info(world);
  info.General = 10;
  info.OwnerKingdom = world.PlayerKingdom;
  ASSERT_EQ(info.OpenGeneralInfo(1, 0, 0, nullptr), 1);
  EXPECT_EQ(info.H(), 280);
  // The command is sent straight to the window without a click on the box, so the checked state
  // tested below must be set by the window's handler.
  EXPECT_EQ(info.OnCommand(GeneralInfoWindow::kProfileBoxId, engine::kCommandActivated), 1);
  EXPECT_EQ(info.H(), 382);
  EXPECT_EQ(info.ProfileShown(), 1);
  EXPECT_EQ(static_cast<engine::CheckBox*>(info.FindControl(GeneralInfoWindow::kProfileBoxId))->IsChecked(), 1);
  info.OnCommand(GeneralInfoWindow::kProfileBoxId, engine::kCommandActivated);
  EXPECT_EQ(info.H(), 280);
  EXPECT_EQ(info.W(), 404);
  info.Destroy();
  info.Destroy();
}

TEST_F(GeneralWindowsTest, MoveRowsShowOnlyForAKnownGeneralsMoves) {
  General& g = world.GeneralTable[30];
  // Three kinds of entry: a real move, 0 for no move, and the first number past the table. Only
  // the first may get a row.
  g.moves[0] = 5, g.moves[1] = 0, g.moves[2] = kMoveCount;  // past the move table
  struct Case {
    int owner;
    int met;
    std::array<int, 3> enabled;
  };
  const int other = world.PlayerKingdom == 1 ? 2 : 1;
  // The player's own general is known even when not met, a foreign one once it has been met, and a
  // foreign unmet one shows no rows although its first move is valid.
  const Case cases[] = {{world.PlayerKingdom, 0, {1, 0, 0}}, {other, 1, {1, 0, 0}}, {other, 0, {0, 0, 0}}};
  for (const Case& c : cases) {
    world.MetFlags[30] = c.met;
    GeneralInfoWindow info(world);
    info.General = 30;
    info.OwnerKingdom = c.owner;
    ASSERT_EQ(info.OpenGeneralInfo(1, 0, 0, nullptr), 1);
    // The first move is a valid one in each case, so its row is enabled exactly when the general
    // is known and can stand for both.
    EXPECT_EQ(info.Known(), c.enabled[0]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(info.MoveRows()[i].enabled, c.enabled[i]) << c.owner << " row " << i;
    if (c.enabled[0]) {
      EXPECT_STREQ(info.MoveRows()[0].text, GetMoveParams(5).name);
      EXPECT_EQ(info.MoveRows()[0].value, 100);
    }
  }
}

class LoggingInfo : public GeneralInfoWindow {
 public:
  using GeneralInfoWindow::GeneralInfoWindow;
  // Leaves out the base call, so no further window opens and the queued Escape goes to the
  // information window.
  void ShowSpecialMove(int move) override { moves.push_back(move); }
  std::vector<int> moves;
};

TEST_F(GeneralWindowsTest, AClickOnAMoveRowOpensThatMoveAndAnEmptyPlaceNothing) {
  General& g = world.GeneralTable[30];
  g.moves[0] = 0, g.moves[1] = 9, g.moves[2] = 0;
  LoggingInfo info(world);
  info.General = 30;
  info.OwnerKingdom = world.PlayerKingdom;
  ASSERT_EQ(info.OpenGeneralInfo(1, 0, 0, nullptr), 1);
  // Row i lies at (226, 178 + 16 i)-(370, 194 + 16 i) of the window.
  auto row = [&](int i) { return platform::Point{info.X() + 260, info.Y() + 186 + 16 * i}; };
  QueueClick(row(0).x, row(0).y);  // no move in the first place: no row
  QueueClick(row(1).x, row(1).y);
  QueueEscape();
  EXPECT_EQ(info.RunModal(), 0);
  // The log holds the move's number, 9, and not its row, 1.
  EXPECT_EQ(info.moves, (std::vector<int>{9}));
}

TEST_F(GeneralWindowsTest, AGeneralOutsideTheTableOpensEmptyWithoutReadingIt) {
  for (int g : {217, 500, -1}) {
    GeneralInfoWindow info(world);
    info.General = g;
    info.OwnerKingdom = world.PlayerKingdom;
    // Opening still succeeds for such a number; the window just has no enabled rows.
    ASSERT_EQ(info.OpenGeneralInfo(1, 0, 0, nullptr), 1) << g;
    for (const auto& row : info.MoveRows()) EXPECT_EQ(row.enabled, 0) << g;
    info.Destroy();
  }
}

}  // namespace
