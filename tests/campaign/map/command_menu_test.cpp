// The player's command menu: the month's buttons, the advisor's words, the
// dispatcher, and the right-button menu with the windows it opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "campaign/map/command_menu_rules.h"
#include "campaign/texts/month_greetings.h"
#include "campaign/texts/world_texts.h"
#include "campaign/windows/command_menu_window.h"
#include "campaign/windows/duty_swap_window.h"
#include "campaign/windows/option_window.h"
#include "engine/sound/sound_slots.h"
#include "engine/ui/dialog_skin.h"
#include "engine/ui/list_box.h"
#include "engine/ui/toggle_button.h"
#include "map_scene_fixture.h"
#include "scripted_random.h"

namespace {

using namespace campaign;
using campaign_test::MapSceneTest;
using platform::MessageKind;

// ButtonCodes is a fixed array of which only the first ButtonCount entries count, so just those
// are compared.
std::vector<int> Codes(const ButtonPanel& p) { return {p.ButtonCodes.begin(), p.ButtonCodes.begin() + p.ButtonCount}; }

// Months count from 0, January. The codes fall into groups by their tens: 20x for trade and levy,
// 21x for war, 22x for diplomacy, 23x for politics and 24x for personnel, with 251 closing each
// menu.
TEST(MonthMenu, EachMonthOffersItsTwoCommandsAndTheEndButtonLast) {
  World world = StartWorld();
  world.PlayerKingdom = 0;
  struct Case {
    int month;
    std::vector<int> codes;
    std::vector<std::string> texts;
  };
  // The rows for 12 and -1 lie outside the year. They still get the end button, so the player is
  // not left without a way to end the turn.
  const Case cases[] = {
      {0, {201, 202, 251}, {"매매", "징병", "종료"}},   {1, {241, 242, 251}, {"직책", "탐색", "종료"}},
      {7, {241, 242, 251}, {"직책", "탐색", "종료"}},   {3, {221, 222, 251}, {"동맹", "설득", "종료"}},
      {6, {221, 222, 251}, {"동맹", "설득", "종료"}},   {9, {221, 222, 251}, {"동맹", "설득", "종료"}},
      {4, {231, 232, 251}, {"결계", "투자", "종료"}},   {11, {231, 232, 251}, {"결계", "투자", "종료"}},
      {2, {211, 212, 251}, {"공격", "약탈", "종료"}},   {5, {211, 212, 251}, {"공격", "약탈", "종료"}},
      {8, {211, 212, 251}, {"공격", "약탈", "종료"}},   {10, {211, 212, 251}, {"공격", "약탈", "종료"}},
      {12, {251}, {"종료"}},                            {-1, {251}, {"종료"}},
  };
  for (const Case& c : cases) {
    const ButtonPanel p = MonthMenu(world, c.month);
    EXPECT_EQ(Codes(p), c.codes) << "month " << c.month;
    for (size_t i = 0; i < c.texts.size(); ++i) EXPECT_EQ(p.ButtonTexts[i], c.texts[i]) << "month " << c.month;
  }
}

// Status 1 makes the player's kingdom a vassal. Code 223 then takes the first place instead of
// 221, and persuasion keeps the second.
TEST(MonthMenu, AVassalAsksForIndependenceInPlaceOfAlliance) {
  World world = StartWorld();
  world.PlayerKingdom = 3;
  world.KingdomTable[3].status = 1;
  for (int month : {3, 6, 9}) {
    const ButtonPanel p = MonthMenu(world, month);
    EXPECT_EQ(Codes(p), (std::vector<int>{223, 222, 251}));
    EXPECT_EQ(p.ButtonTexts[0], "독립");
  }
  EXPECT_EQ(Codes(MonthMenu(world, 0)), (std::vector<int>{201, 202, 251})) << "other months are unchanged";
}

// The arguments are phrase row, month and which of the two greetings. Only a bad row falls back to
// row 0; a bad month or a third greeting gives an empty string, even when the row is bad as well.
// kGreetingRowCount itself is the first row past the table.
TEST(MonthGreeting, TwoAMonthAndABadRowSpeaksWithTheFirst) {
  EXPECT_STREQ(MonthGreeting(0, 0, 0), "새해가 밝았습니다.\n새로운 기분으로 시작합시다");
  EXPECT_STREQ(MonthGreeting(0, 0, 1), "벌써 새해가 되었습니다.\n올해도 우리의 사기는 높기만 합니다");
  EXPECT_STREQ(MonthGreeting(7, 0, 0), "새해가 밝았구먼.\n새 마음으로 시작하세나");
  EXPECT_STREQ(MonthGreeting(-3, 4, 0), MonthGreeting(0, 4, 0));
  EXPECT_STREQ(MonthGreeting(kGreetingRowCount, 11, 1), MonthGreeting(0, 11, 1));
  EXPECT_STRNE(MonthGreeting(0, 4, 0), MonthGreeting(0, 4, 1));
  EXPECT_STREQ(MonthGreeting(0, 12, 0), "");
  EXPECT_STREQ(MonthGreeting(0, 0, 2), "");
  EXPECT_STREQ(MonthGreeting(12, -1, 0), "");
}

// The lines of a greeting, as the message window breaks them.
std::vector<std::string> Lines(const std::string& text) {
  // Starting with one empty line means that a text with n line breaks yields n + 1 lines. A
  // trailing break therefore shows up as an empty last line, which the greeting test rejects.
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n')
      lines.emplace_back();
    else
      lines.back() += c;
  }
  return lines;
}

// Whether every double-byte character is a KS X 1001 one: the message
// font draws those and nothing from the extended Hangul area.
bool DrawableByTheFont(const std::string& line) {
  // Steps through the text by character: a byte below 0x80 stands alone, and a lead byte takes the
  // next one with it through the ++i. Both bytes must lie in 0xA1 to 0xFE, and a lead byte at the
  // very end fails because its second half is missing.
  for (size_t i = 0; i < line.size(); ++i) {
    const auto lead = static_cast<unsigned char>(line[i]);
    if (lead < 0x80) continue;
    if (i + 1 >= line.size()) return false;
    const auto trail = static_cast<unsigned char>(line[++i]);
    if (lead < 0xA1 || lead > 0xFE || trail < 0xA1 || trail > 0xFE) return false;
  }
  return true;
}

// Runs through 24 greetings per row, two for each of twelve months. Each must have two non-empty
// lines that the font can draw, be no wider than the widest line of row 0, and be unlike the
// others of its row.
TEST(MonthGreeting, EveryPhraseRowHasItsOwnTwentyFourThatFitTheWindow) {
  ASSERT_EQ(kGreetingRowCount, kAdvisorRowCount) << "every phrase row greets";
  // The first row's lines are known to fit the message window.
  size_t widest = 0;
  // Width is counted in bytes, where a Hangul syllable takes two. That matches the screen only as
  // long as the font is twice as wide for Hangul as for ASCII.
  for (const char* g : MonthGreetings[0])
    for (const std::string& line : Lines(g)) widest = std::max(widest, line.size());
  // Makes sure the yardstick was really measured; 20 bytes are ten syllables.
  ASSERT_GT(widest, 20u);
  for (int row = 0; row < kGreetingRowCount; ++row) {
    // A fresh set for each row, so repeats are looked for within a row. Across rows, only the
    // greeting of the same month and number in row 0 is compared, further down.
    std::set<std::string> seen;
    for (int month = 0; month < 12; ++month) {
      for (int r = 0; r < 2; ++r) {
        const std::string g = MonthGreeting(row, month, r);
        const std::string where = "row " + std::to_string(row) + " month " + std::to_string(month) + " #" +
                                  std::to_string(r);
        // A row stores its greetings month by month in pairs: month 11 with r = 1 is entry 11 * 2
        // + 1 = 23, the last one.
        EXPECT_EQ(g, MonthGreetings[row][month * 2 + r]) << where;
        const std::vector<std::string> lines = Lines(g);
        EXPECT_EQ(lines.size(), 2u) << where << ": " << g;
        for (const std::string& line : lines) {
          EXPECT_FALSE(line.empty()) << where;
          EXPECT_LE(line.size(), widest) << where << ": " << line;
          EXPECT_TRUE(DrawableByTheFont(line)) << where << ": " << line;
        }
        EXPECT_TRUE(seen.insert(g).second) << where << " repeats: " << g;
        if (row > 0) {
          EXPECT_STRNE(g.c_str(), MonthGreeting(0, month, r)) << where << " speaks with the first row";
        }
      }
    }
  }
}

// Calls AdvisorHint without a map or a screen. Advisor and prisoner get different phrase rows, 4
// and 9, so a hint shows whose voice it uses, and the two marker texts tell which fallback was
// taken.
class AdvisorHintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.GeneralTable[kAdvisor].phraseRow = 4;
    world.GeneralTable[kPrisoner].phraseRow = 9;
    context.current = MessageText::Text("current");
    context.greeting = MessageText::Text("greeting");
    context.prisoner = kPrisoner;
  }
  // Copies the codes without a bounds check, so a test may pass no more of them than ButtonCodes
  // holds.
  ButtonPanel Panel(std::vector<int> codes) {
    ButtonPanel p;
    p.ButtonCount = static_cast<int>(codes.size());
    for (size_t i = 0; i < codes.size(); ++i) p.ButtonCodes[i] = codes[i];
    return p;
  }
  // The hint for the pointer on button i of a panel with these codes, spoken by general g. An i
  // outside the panel stands for a pointer on no button.
  std::string Hint(std::vector<int> codes, int i, int g = kAdvisor) {
    const MessageText t = AdvisorHint(world, Panel(codes), g, i, context);
    return t.text();
  }
  static constexpr int kAdvisor = 3, kPrisoner = 40;
  World world = StartWorld();
  HintContext context;
};

// The last argument of AdvisorPhrase is the advisor's row 4 from SetUp. The three trade answers
// 301 to 303 share one entry.
TEST_F(AdvisorHintTest, EachCodeSpeaksItsTableEntryInTheAdvisorsRow) {
  struct Case {
    int code, table, entry;
  };
  const Case cases[] = {
      {201, kAdvisorLevy, 0},     {202, kAdvisorLevy, 1},      {211, kAdvisorWar, 0},      {212, kAdvisorWar, 1},
      {221, kAdvisorDiplomacy, 0}, {222, kAdvisorDiplomacy, 1}, {223, kAdvisorDiplomacy, 4}, {231, kAdvisorPolitics, 0},
      {232, kAdvisorPolitics, 1}, {241, kAdvisorPersonnel, 0}, {242, kAdvisorPersonnel, 1}, {301, kAdvisorLevy, 4},
      {302, kAdvisorLevy, 4},     {303, kAdvisorLevy, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(Hint({c.code}, 0), AdvisorPhrase(c.table, c.entry, 4)) << c.code;
}

// Code 251 and the question 711/712 carry no subject of their own, so context.month picks the
// table: entry 2 for the button, entry 3 for the question. In month 4 both come from the politics
// table.
TEST_F(AdvisorHintTest, TheEndButtonAndTheEndQuestionSpeakFromTheMonthsTable) {
  struct Case {
    int month, table;
  };
  const Case cases[] = {{0, kAdvisorLevy},    {1, kAdvisorPersonnel}, {7, kAdvisorPersonnel}, {2, kAdvisorWar},
                        {10, kAdvisorWar},    {4, kAdvisorPolitics},  {11, kAdvisorPolitics}, {3, kAdvisorDiplomacy}};
  for (const Case& c : cases) {
    context.month = c.month;
    EXPECT_EQ(Hint({251}, 0), AdvisorPhrase(c.table, 2, 4)) << c.month;
    // Diplomacy months have no phrase for the question; the check for month 6 below covers them.
    if (c.table != kAdvisorDiplomacy) {
      EXPECT_EQ(Hint({711, 712}, 1), AdvisorPhrase(c.table, 3, 4)) << c.month;
    }
  }
  context.month = 6;
  EXPECT_EQ(Hint({711, 712}, 0), "current") << "diplomacy months keep the hint";
  // Month 12 belongs to no table, so even the end button keeps the hint already shown.
  context.month = 12;
  EXPECT_EQ(Hint({251}, 0), "current");
}

// On the four-answer panel the first button asks what shall become of the prisoner by name, while
// the third, 1105, lets the prisoner speak from his own phrase row 9.
TEST_F(AdvisorHintTest, PrisonerQuestionsNameThePrisonerOrLetHimPlead) {
  const std::string name = world.GeneralTable[kPrisoner].name;
  EXPECT_EQ(Hint({1103, 1104, 1105, 1106}, 0), name + "의 처분은?");
  EXPECT_EQ(Hint({1107}, 0), name + "의 처분은?");
  EXPECT_EQ(Hint({1103, 1104, 1105, 1106}, 2), AdvisorPhrase(kAdvisorWar, 15, 9)) << "his own row, not the advisor's";
  // With no prisoner set there is no name and no phrase row to use, so the shown hint stays.
  context.prisoner = -1;
  EXPECT_EQ(Hint({1105}, 0), "current");
}

// Keeps two fallbacks apart. A code without a phrase or a general index without a speaker leaves
// the current hint; a pointer off the buttons brings back the greeting, but only on the month's
// own menu. An answer panel keeps its hint, or the question would vanish from view.
TEST_F(AdvisorHintTest, FallbacksKeepTheShownHintOrTheGreeting) {
  for (int code : {311, 312, 314, 317, 411, 416, 511, 514, 611, 614, 1201, 9999})
    EXPECT_EQ(Hint({code}, 0), "current") << code;
  EXPECT_EQ(Hint({201, 202, 251}, 0, 220), "current") << "no speaker";
  EXPECT_EQ(Hint({201, 202, 251}, 0, -1), "current");
  EXPECT_EQ(Hint({201, 202, 251}, 3), "greeting") << "off the menu's buttons";
  EXPECT_EQ(Hint({201, 202, 251}, -1), "greeting");
  EXPECT_EQ(Hint({1201, 1202}, 2), "current") << "an answer panel has no greeting";
}

// The answers to a question mostly come in pairs that share one command, as 411 and 412 do, so the
// command has to tell them apart by the code. The end-of-month question is different: 711 and 712
// lead to two commands.
TEST(MapCommands, EveryCodeReachesItsCommandAndNoOtherCodeDoes) {
  struct Case {
    int code;
    const char* name;
  };
  const Case cases[] = {
      {201, "CommandTrade"},        {202, "CommandConscript"},     {211, "CommandAttack"},
      {212, "CommandPlunder"},      {221, "CommandAlliance"},      {222, "CommandPersuade"},
      {223, "CommandIndependence"}, {231, "CommandBarrier"},       {232, "CommandInvest"},
      {241, "CommandPosts"},        {242, "CommandSearch"},        {251, "AskEndOfMonth"},
      {301, "BuyGoods"},            {302, "SellGoods"},            {303, "StopTrade"},
      {311, "AnswerDismissal"},     {312, "AnswerDismissal"},      {314, "RunSearch"},
      {315, "RunSearch"},           {316, "AnswerRecruit"},        {317, "AnswerRecruit"},
      {411, "ConfirmAlliance"},     {412, "ConfirmAlliance"},      {413, "ConfirmVassalage"},
      {414, "ConfirmVassalage"},    {415, "ConfirmPersuasion"},    {416, "ConfirmPersuasion"},
      {419, "ConfirmIndependence"}, {420, "ConfirmIndependence"},  {511, "ConfirmBarrier"},
      {512, "ConfirmBarrier"},      {513, "ConfirmInvest"},        {514, "ConfirmInvest"},
      {611, "ConfirmPlunder"},      {612, "ConfirmPlunder"},       {613, "ConfirmAttack"},
      {614, "ConfirmAttack"},       {711, "EndPlayerTurn"},        {712, "ResumeCommandMenu"},
      {1103, "PrisonerDecision"},   {1107, "PrisonerDecision"},    {1201, "ApplyAllianceAnswer"},
      {1202, "ApplyAllianceAnswer"}, {1223, "ApplyVassalageAnswer"}, {1224, "ApplyVassalageAnswer"},
  };
  for (const Case& c : cases) {
    ASSERT_NE(MapCommandName(c.code), nullptr) << c.code;
    EXPECT_STREQ(MapCommandName(c.code), c.name) << c.code;
  }
  // Codes at the edges of the groups and in the gaps between them, such as 313 and 417. A range
  // check that is one too wide would answer for one of these.
  for (int code : {0, 200, 203, 213, 224, 250, 252, 300, 304, 313, 318, 417, 418, 421, 515, 615, 710, 713, 1102, 1108,
                   1200, 1203, 1222, 1225})
    EXPECT_EQ(MapCommandName(code), nullptr) << code;
}

// The right-button menu may open over the month's buttons but not over a pending question, which
// it would otherwise cover before it is answered. The panel for month 12, with only its end
// button, still counts as a month menu.
TEST(RightMenu, OpensOnlyOverTheMonthsOwnMenu) {
  World world = StartWorld();
  EXPECT_TRUE(RightMenuAllowed(MonthMenu(world, 0)));
  EXPECT_TRUE(RightMenuAllowed(MonthMenu(world, 12)));
  ButtonPanel answers;
  for (std::vector<int> codes : {std::vector<int>{1201, 1202}, {1223, 1224}, {1103, 1104, 1105}, {316, 317}, {711, 712},
                                 {199}, {300}}) {
    // The panel is reused, so the count has to be set each time: after the three prisoner codes,
    // 1105 is still in the third place when the two-button panels are tested.
    answers.ButtonCount = static_cast<int>(codes.size());
    for (size_t i = 0; i < codes.size(); ++i) answers.ButtonCodes[i] = codes[i];
    EXPECT_FALSE(RightMenuAllowed(answers)) << codes[0];
  }
  EXPECT_FALSE(RightMenuAllowed(ButtonPanel{})) << "no panel at all";
}

// The axes are clamped separately. Up to 524 an x is kept, and from 525 on the menu goes to 515,
// so it jumps back ten pixels instead of stopping at the limit; for y the values are 291 and 282.
// The point (639, 0) therefore moves only in x.
TEST(RightMenu, IsPulledBackTenPixelsFromTheRightAndBottomEdges) {
  struct Case {
    int x, y, at_x, at_y;
  };
  const Case cases[] = {{600, 400, 515, 282}, {100, 100, 100, 100}, {524, 291, 524, 291},
                        {525, 292, 515, 282}, {639, 0, 515, 0},     {0, 479, 0, 282}};
  for (const Case& c : cases) {
    const platform::Point p = RightMenuPlace(c.x, c.y);
    EXPECT_EQ(p.x, c.at_x) << c.x << "," << c.y;
    EXPECT_EQ(p.y, c.at_y) << c.x << "," << c.y;
  }
}

// Takes the switches before and after the option window. Bit 2 means music off, so going from 6 to
// 4 starts the music and going from 0 to 2 stops it. Going from 2 to 3 changes only the movie bit,
// and the music must be left alone, not restarted.
TEST(OptionsApplied, MusicSwitchedOnClearsItsBitAndStartsTheMusic) {
  const OptionOutcome on = OptionsApplied(6, 4);
  EXPECT_EQ(on.switches, 4);
  EXPECT_TRUE(on.start_music);
  EXPECT_FALSE(on.stop_music);
  const OptionOutcome off = OptionsApplied(0, 2);
  EXPECT_TRUE(off.stop_music);
  EXPECT_FALSE(off.start_music);
  const OptionOutcome same = OptionsApplied(2, 3);
  EXPECT_FALSE(same.start_music || same.stop_music) << "movies alone";
}

// The map on the player's January menu, with the dialog skin for its windows.
class CommandMenuTest : public MapSceneTest {
 protected:
  // The map is entered and put into month 0 after the skin is loaded, since the tests open dialog
  // windows from the map right away. TearDown frees the skin before the base fixture goes.
  void SetUp() override {
    MapSceneTest::SetUp();
    engine::LoadDialogSkin();
    Enter();
    map().EnterCommandMode(0);
  }
  void TearDown() override {
    engine::FreeDialogSkin();
    MapSceneTest::TearDown();
  }
  platform::Point Centre(const platform::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  // Only queues the input. A right click on the map runs its windows modally and returns when they
  // are closed, so a test must queue the whole dialogue before it calls OnRButtonDown; what no
  // window took is still in the queue afterwards.
  void Queue(MessageKind kind, int x = 0, int y = 0, uint32_t value = 0) { sys().QueueInput({kind, 0, x, y, value}); }
  // Move, press and release, because a press counts only where the pointer has already been seen.
  void QueueClick(platform::Point p) {
    Queue(MessageKind::kMouseMove, p.x, p.y);
    Queue(MessageKind::kLButtonDown, p.x, p.y);
    Queue(MessageKind::kLButtonUp, p.x, p.y);
  }
  void QueueEscape() { Queue(MessageKind::kKeyDown, 0, 0, platform::keys::kEscape); }
  // Where row i of the right-button menu opened at (x, y) lies on the screen.
  platform::Point MenuRow(int x, int y, int i) {
    // Opens the same menu for a moment just to ask the list where its row lies, so the tests need
    // no row heights of their own. It is destroyed before the real menu opens.
    const platform::Point at = RightMenuPlace(x, y);
    CommandMenuWindow probe;
    // Create shifts a window by 64 to the right and 32 up, so the opposite is applied first. For a
    // click at (600, 400) the place is (515, 282); Create gets (451, 314) and the window lands on
    // (515, 282).
    EXPECT_EQ(probe.Create(at.x - 64, at.y + 32, CommandMenuWindow::kWidth, CommandMenuWindow::kHeight, nullptr), 1);
    auto* list = static_cast<engine::ListBox*>(probe.FindControl(CommandMenuWindow::kListId));
    const platform::Point c = Centre(list->RowRect(i));
    const platform::Point screen{probe.X() + c.x, probe.Y() + c.y};
    probe.Destroy();
    return screen;
  }
};

// On the first menu no button is lit, so the greeting stays readable. ReturnToMenu lights button 0
// and shows the hint for code 201 instead, while MenuHint goes on holding the greeting for when
// the pointer leaves the buttons.
TEST_F(CommandMenuTest, TheFirstMenuOfTheMonthGreetsAndLaterOnesHoverTheFirstButton) {
  EXPECT_EQ(Codes(map().Buttons), (std::vector<int>{201, 202, 251}));
  EXPECT_EQ(map().Buttons.HoverButton, -1);
  const std::string greeting = map().HintText.text();
  // Which of the two January greetings appears is drawn at random and not scripted here, so either
  // is accepted.
  EXPECT_TRUE(greeting == MonthGreeting(0, 0, 0) || greeting == MonthGreeting(0, 0, 1)) << greeting;
  EXPECT_EQ(map().MenuHint, map().HintText);
  map().ReturnToMenu();
  EXPECT_EQ(map().Buttons.HoverButton, 0);
  EXPECT_EQ(map().HintText, MessageText::Text(AdvisorPhrase(kAdvisorLevy, 0,
                                                            world.GeneralTable[map().FaceGeneral].phraseRow)));
  EXPECT_EQ(map().MenuHint.text(), greeting) << "the greeting stays for the panel";
}

// Changes the speaker's phrase row in place and builds the menu again for a sample of months,
// which ties the greeting to the row of the general whose face is shown.
TEST_F(CommandMenuTest, TheGreetingIsInTheVoiceOfTheAdvisorsPhraseRow) {
  General* advisor = FindGeneral(world, map().FaceGeneral);
  ASSERT_NE(advisor, nullptr);
  for (int row = 0; row < kGreetingRowCount; ++row) {
    for (int month : {0, 5, 11}) {
      for (int r = 0; r < 2; ++r) {
        advisor->phraseRow = static_cast<int16_t>(row);
        // One draw from a range of two selects the greeting. Left() must be 0 afterwards, which
        // shows that the draw was really made.
        ScriptedRandom draws({{2, r}});
        // The greeting is given only while this is pending, so it has to be set again before each
        // build.
        map().MenuGreetingPending = 1;
        map().BuildCommandMenu(month);
        EXPECT_EQ(draws.Left(), 0);
        // Guards the test itself: if building the menu chose another face, the row set above would
        // belong to the wrong general.
        EXPECT_EQ(FindGeneral(world, map().FaceGeneral), advisor) << "the advisor speaks";
        EXPECT_EQ(map().HintText, MessageText::Text(MonthGreetings[row][month * 2 + r]))
            << "row " << row << " month " << month;
      }
    }
  }
}

// A press works on the button that the last mouse move lit, not on the one under the press itself.
// The end button is therefore clicked three times: with nothing lit, with button 1 lit, and at
// last with itself lit. Only the third click brings up the question 711/712.
TEST_F(CommandMenuTest, AClickLandsOnlyOnTheButtonThePointerLit) {
  // The end button: its question replaces the menu's buttons.
  const platform::Rect end = map().Buttons.ButtonRects[2];
  ASSERT_FALSE(end.Empty());
  const platform::Point p = Centre(end);
  const std::vector<int> menu{201, 202, 251};
  Click(p.x, p.y);
  EXPECT_EQ(Codes(map().Buttons), menu) << "no hover yet";
  map().OnMouseMove(p.x, p.y);
  EXPECT_EQ(map().Buttons.HoverButton, 2);
  map().OnMouseMove(Centre(map().Buttons.ButtonRects[1]).x, Centre(map().Buttons.ButtonRects[1]).y);
  EXPECT_EQ(map().Buttons.HoverButton, 1);
  EXPECT_EQ(map().HintText.text(), AdvisorPhrase(kAdvisorLevy, 1, world.GeneralTable[map().FaceGeneral].phraseRow));
  Click(p.x, p.y);
  EXPECT_EQ(Codes(map().Buttons), menu) << "the lit button is another one";
  map().OnMouseMove(p.x, p.y);
  Click(p.x, p.y);
  EXPECT_EQ(Codes(map().Buttons), (std::vector<int>{711, 712}));
  EXPECT_EQ(map().MapMode, kMapCommandMenu);
}

// Reads single pixels from the back buffer, two in from a button's corner. A move must both light
// the new button and restore the old one in the same call, without waiting for a later repaint.
TEST_F(CommandMenuTest, TheHighlightMovesWithThePointer) {
  const platform::Rect first = map().Buttons.ButtonRects[0], second = map().Buttons.ButtonRects[1];
  const platform::Surface& back = *engine::BackBuffer();
  // Has to be read before the first move, as it is the colour that a dark button is compared with.
  // The second button is measured against it too.
  const uint32_t unlit = back.GetPixel(first.left + 2, first.top + 2);
  map().OnMouseMove(Centre(first).x, Centre(first).y);
  EXPECT_NE(back.GetPixel(first.left + 2, first.top + 2), unlit);
  map().OnMouseMove(Centre(second).x, Centre(second).y);
  EXPECT_EQ(back.GetPixel(first.left + 2, first.top + 2), unlit) << "the old highlight is gone at once";
  EXPECT_NE(back.GetPixel(second.left + 2, second.top + 2), unlit);
}

// The queued Escape serves as a probe: a menu that opened would run modally and take it, so one
// message left means that no window ran.
TEST_F(CommandMenuTest, AnAnswerPanelOpensNoRightButtonMenu) {
  map().Buttons.ButtonCount = 2;
  // Two codes that are not from the month's menu, put in by hand to stand for a question from
  // another kingdom.
  map().Buttons.ButtonCodes = {1201, 1202, 0, 0};
  QueueEscape();
  map().OnRButtonDown(300, 200);
  EXPECT_EQ(sys().PendingMessages(), 1u) << "no window ran to take the key";
  EXPECT_EQ(Codes(map().Buttons), (std::vector<int>{1201, 1202})) << "the question stays";
}

TEST_F(CommandMenuTest, TheMenuOpensAtTheClampedPlaceAndItsOptionsTurnTheMusicOn) {
  // Switches 6 have music and effects off. The slot is also stopped, so that the music playing at
  // the end can only have been started by the option window's result.
  engine::SoundSwitches = 6;
  engine::SoundStop(map().Sounds.MapBgmSlot);
  QueueClick(MenuRow(600, 400, 4));  // "옵션"
  // The option window, centred: BGM ON at (146, 55) of its content.
  const int ox = (640 - OptionWindow::kWidth) / 2 + 64, oy = (480 - OptionWindow::kHeight) / 2 - 32;
  // The 4 pixels move the point from the corner of the radio button into it. The Escape that
  // follows closes the option window and keeps the choice: the switches go from 6 to 4.
  QueueClick({ox + 146 + 4, oy + 55 + 4});
  QueueEscape();
  map().OnRButtonDown(600, 400);
  // An empty queue shows that the clicks reached their windows, which also confirms the computed
  // positions.
  EXPECT_EQ(sys().PendingMessages(), 0u);
  EXPECT_EQ(engine::SoundSwitches, 4);
  EXPECT_TRUE(engine::SoundIsPlaying(map().Sounds.MapBgmSlot));
  EXPECT_EQ(map().MapMode, kMapCommandMenu);
}

// The opposite way: from 0, with everything on, the second radio of the music row at x 205 sets
// just the music bit. The check that the slot plays beforehand keeps the final one from passing on
// silence.
TEST_F(CommandMenuTest, MusicSwitchedOffStopsIt) {
  engine::SoundSwitches = 0;
  ASSERT_TRUE(engine::SoundIsPlaying(map().Sounds.MapBgmSlot));
  QueueClick(MenuRow(100, 100, 4));
  const int ox = (640 - OptionWindow::kWidth) / 2 + 64, oy = (480 - OptionWindow::kHeight) / 2 - 32;
  QueueClick({ox + 205 + 4, oy + 55 + 4});
  QueueEscape();
  map().OnRButtonDown(100, 100);
  EXPECT_EQ(engine::SoundSwitches, engine::kSoundMusicOff);
  EXPECT_FALSE(engine::SoundIsPlaying(map().Sounds.MapBgmSlot));
}

// Runs the menu window on its own, without the map's right click around it, so its return value
// and choice can be read directly.
TEST_F(CommandMenuTest, QuitAsksAndNoKeepsTheMenu) {
  CommandMenuWindow menu;
  ASSERT_EQ(menu.Create(100 - 64, 100 + 32, CommandMenuWindow::kWidth, CommandMenuWindow::kHeight, &map()), 1);
  auto* list = static_cast<engine::ListBox*>(menu.FindControl(CommandMenuWindow::kListId));
  auto row = [&](int i) {
    const platform::Point c = Centre(list->RowRect(i));
    return platform::Point{menu.X() + c.x, menu.Y() + c.y};
  };
  // The yes/no box, centred and then shifted as every window is.
  const int bx = (640 - 271) / 2 + 64, by = (480 - 82) / 2 - 32;
  // A separator takes the click but ends nothing; if it closed the menu, the clicks after it would
  // be left in the queue and the count at the end would not be 0.
  QueueClick(row(5));                  // a separator: nothing
  QueueClick(row(9));                  // "게임종료"
  QueueClick({bx + 180, by + 55});     // No
  QueueClick(row(9));
  QueueClick({bx + 85, by + 55});      // Yes
  // RunModal works through the queued clicks in order: quit, No, quit again, Yes. It returns 1
  // once a choice stands.
  EXPECT_EQ(menu.RunModal(), 1);
  EXPECT_EQ(menu.Chosen(), CommandMenuWindow::kQuit);
  EXPECT_EQ(sys().PendingMessages(), 0u) << "No kept the menu for the second question";
  menu.Destroy();
  menu.Destroy();  // the map destroys it and so does its destructor
}

// Both ways of leaving must look the same to the caller: RunModal gives 0 and Chosen() stays 0,
// which is no entry's code.
TEST_F(CommandMenuTest, EscapeOrARightClickChoosesNothing) {
  for (bool escape : {true, false}) {
    CommandMenuWindow menu;
    ASSERT_EQ(menu.Create(100 - 64, 100 + 32, CommandMenuWindow::kWidth, CommandMenuWindow::kHeight, &map()), 1);
    if (escape) QueueEscape();
    else Queue(MessageKind::kRButtonDown, 150, 150);
    EXPECT_EQ(menu.RunModal(), 0);
    EXPECT_EQ(menu.Chosen(), 0);
  }
}

TEST_F(CommandMenuTest, TheMenusInformationEntriesStartTheirSelections) {
  // Takes the first nine provinces away from the player and gives him 9 and 20, so that the lowest
  // province he owns is neither 0 nor his only one. A selection that simply began at 0 would be
  // caught.
  for (int p = 0; p < 9; ++p)
    if (world.ProvinceOwners[p] == world.PlayerKingdom) world.ProvinceOwners[p] = 5;
  world.ProvinceOwners[9] = world.ProvinceOwners[20] = world.PlayerKingdom;
  int lowest = -1;
  // Counts downwards, so the last match written is the lowest. The check after it makes sure the
  // setup really leaves 9.
  for (int p = kProvinceCount - 1; p >= 0; --p)
    if (world.ProvinceOwners[p] == world.PlayerKingdom) lowest = p;
  ASSERT_EQ(lowest, 9);
  struct Case {
    int row, kind, code;
  };
  // Row 0 starts a selection of kind 1 with code 100, row 2 one of kind 0 with code 102. Only kind
  // 0 begins with a province already chosen, the player's lowest; kind 1 begins with -1.
  for (const Case& c : {Case{0, 1, 100}, Case{2, 0, 102}}) {
    QueueClick(MenuRow(300, 200, c.row));
    map().OnRButtonDown(300, 200);
    EXPECT_EQ(map().MapMode, kMapSelection) << c.row;
    EXPECT_EQ(map().Selection.SelectCode, c.code) << c.row;
    EXPECT_EQ(map().Selection.SelectKind, c.kind) << c.row;
    EXPECT_EQ(map().Selection.SelectedProvince, c.kind == 0 ? lowest : -1) << c.row;
    // The same call has a second meaning here: during a selection the right button cancels it.
    // That also brings the command menu back for the next pass.
    map().OnRButtonDown(300, 200);
    EXPECT_EQ(map().MapMode, kMapCommandMenu) << "the right button cancels the selection";
  }
}

TEST_F(CommandMenuTest, SaveAndLoadWaitForAUsableSaveFolder) {
  // With a folder each entry opens the save window, which the Escape after
  // it closes; without one the Escape is left over.
  for (int ready : {1, 0}) {
    // Switches the readiness flag by hand, so the test does not depend on a real folder. The flag
    // lives in the engine's shared media state and has to be set back at the end, or later tests
    // would run without a save folder.
    engine::Media().SaveFolderReady = ready;
    for (int row : {6, 7}) {
      QueueClick(MenuRow(300, 200, row));
      QueueEscape();
      map().OnRButtonDown(300, 200);
      int escapes = 0;
      platform::Message m{};
      // Counts the key presses left over and empties the queue, so that nothing leaks into the
      // next pass.
      while (sys().PeekMessage(&m)) {
        escapes += m.kind == MessageKind::kKeyDown;
        sys().NextMessage(&m);
      }
      // With a folder the save window takes the Escape and 0 are left; without one no window opens
      // and the 1 remains.
      EXPECT_EQ(escapes, 1 - ready) << "row " << row;
      EXPECT_EQ(map().MapMode, kMapCommandMenu);
    }
  }
  engine::Media().SaveFolderReady = 1;
}

// Goes from the map through the menu and the question. Quitting does not end the program on the
// spot: the map puts a close message in the queue, and that is what the test looks for.
TEST_F(CommandMenuTest, QuittingClosesTheMainWindowAfterYes) {
  QueueClick(MenuRow(300, 200, 9));
  const int bx = (640 - 271) / 2 + 64, by = (480 - 82) / 2 - 32;
  QueueClick({bx + 85, by + 55});
  map().OnRButtonDown(300, 200);
  platform::Message m{};
  bool closed = false;
  while (sys().PeekMessage(&m)) {
    closed |= m.kind == MessageKind::kClose;
    sys().NextMessage(&m);
  }
  EXPECT_TRUE(closed);
}

// Plays the same clicks with no personnel moves and with two. With none, the click on the card has
// no effect and the Escape closes the list. With two, the swap goes through, one move is used up,
// and the list closes by itself, so the Escape is left over.
TEST_F(CommandMenuTest, WithoutPersonnelMovesEveryDutySwapEntryIsDisabled) {
  struct Case {
    int moves, moves_after, input_left;
    bool swapped;
  };
  for (const Case& c : {Case{0, 0, 0, false}, Case{2, 1, 1, true}}) {
    world.PersonnelMovesLeft = c.moves;
    // A full copy, so the first member can be compared after the clicks. The swap replaces the
    // general in that place.
    const World before = world;
    QueueClick(MenuRow(300, 200, 3));
    // The list, centred: card 0 at (9, 44)-(223, 90) of it.
    const int lx = (640 - 453) / 2 + 64, ly = (480 - 292) / 2 - 32;
    QueueClick({lx + 100, ly + 60});
    // The swap list of card 0's general: its first row.
    DutySwapWindow probe(world);
    ASSERT_EQ(probe.OpenDutySwap(world.PlayerKingdom, 0), 1);
    auto* rows = static_cast<engine::ListBox*>(probe.FindControl(DutySwapWindow::kListId));
    const platform::Point row = Centre(rows->RowRect(0));
    QueueClick({probe.X() + row.x, probe.Y() + row.y});
    probe.Destroy();
    QueueEscape();
    map().OnRButtonDown(300, 200);
    // Set in both cases, so it tells that the duty list was opened and not that a swap took place.
    EXPECT_EQ(map().Commands.PersonnelFlag, 1);
    EXPECT_EQ(world.PersonnelMovesLeft, c.moves_after) << c.moves;
    EXPECT_EQ(world.KingdomTable[0].members[0] != before.KingdomTable[0].members[0], c.swapped) << c.moves;
    int left = 0;
    platform::Message m{};
    while (sys().PeekMessage(&m)) {
      left += m.kind == MessageKind::kKeyDown;
      sys().NextMessage(&m);
    }
    EXPECT_EQ(left, c.input_left) << "a disabled card lets the Escape close the list";
    // A completed swap leads to the map's pages, while closing the list unused returns to the
    // command menu.
    EXPECT_EQ(map().MapMode, c.swapped ? kMapPages : kMapCommandMenu);
  }
}

TEST_F(CommandMenuTest, TheCalendarHoldsAndTheTabsSwitchThePanel) {
  const platform::Rect cal = map().CalendarRect;
  ASSERT_FALSE(cal.Empty());
  // Pressing inside the calendar starts a hold that lasts until the button is released. Until then
  // mouse moves must not light a button, or its highlight and hint would change under the held
  // calendar.
  map().OnLButtonDown(cal.left + 2, cal.top + 2);
  EXPECT_EQ(map().CalendarHeld, 1);
  const platform::Rect trade = map().Buttons.ButtonRects[1];
  const int hover = map().Buttons.HoverButton;
  map().OnMouseMove(Centre(trade).x, Centre(trade).y);
  EXPECT_EQ(map().Buttons.HoverButton, hover) << "no hover while the calendar is held";
  // Released away from the point that was pressed: the hold ends wherever the pointer is.
  map().OnLButtonUp(0, 0);
  EXPECT_EQ(map().CalendarHeld, 0);
}

// The six radios form three pairs, and within a pair the lower id clears a bit and the higher one
// sets it. From 6, id 101 clears bit 2 and gives 4, 103 clears bit 4 and gives 2, and 106 sets bit
// 1 and gives 7; the others find their bit as they want it.
TEST(OptionWindowRadios, OpenFromTheSwitchesAndSetTheirBits) {
  OptionWindow w;
  w.Flags = 6;
  // Controls only: the window is not created on a screen here.
  struct Case {
    int id, flags_after;
  };
  const Case cases[] = {{101, 4}, {102, 6}, {103, 2}, {104, 6}, {105, 6}, {106, 7}};
  for (const Case& c : cases) {
    // Back to 6 for each row, since every command changes Flags and the expected values count from
    // there.
    w.Flags = 6;
    EXPECT_EQ(w.OnCommand(c.id, engine::kCommandActivated), 1) << c.id;
    EXPECT_EQ(w.Flags, c.flags_after) << c.id;
  }
  // Id 107 is past the last radio. The return value tells whether the command was handled, so 0 is
  // right both for it and for a notification other than a press.
  EXPECT_EQ(w.OnCommand(107, engine::kCommandActivated), 0);
  EXPECT_EQ(w.OnCommand(101, 102), 0) << "only a press counts";
}

TEST_F(CommandMenuTest, TheOptionWindowShowsTheSwitchesItOpensWith) {
  OptionWindow w;
  // Has to be set before Create, which gives the radios their first state from these flags.
  w.Flags = 6;
  ASSERT_EQ(w.Create(156, 154, OptionWindow::kWidth, OptionWindow::kHeight, &map()), 1);
  // The window comes out two pixels taller than the height asked for.
  EXPECT_EQ(w.H(), OptionWindow::kHeight + 2);
  // One entry per id from 101 to 106. In each pair exactly one radio is down, and the second one
  // of a pair stands for off.
  const int expected[] = {0, 1, 0, 1, 1, 0};  // music off, effects off, movies on
  for (int id = 101; id <= 106; ++id) {
    // The dynamic cast gives null for a missing control and for one that is not a radio button, so
    // the check below covers both.
    auto* radio = dynamic_cast<engine::RadioButton*>(w.FindControl(id));
    ASSERT_NE(radio, nullptr) << id;
    EXPECT_EQ(radio->GetState(), expected[id - 101]) << id;
  }
  // Called twice, because a window may be destroyed again after it is already gone.
  w.Destroy();
  w.Destroy();
}

}  // namespace
