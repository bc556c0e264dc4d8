/*
 * Packs small dialogue files in memory, reads one numbered section of them and compares the
 * speakers and texts that come out. Section joins the two halves: Records builds the file,
 * ReadTalkSection fills a TalkLines with general 20 as the opening speaker, and ExpectLines or
 * direct checks look at the result. The later tests need a world instead of a file, because
 * StockTalk picks its two lines by the phraseRow of the generals in it.
 */
#include "battle/talk/battle_talk_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign_fixture.h"
#include "readers/media_format.h"

namespace battle {
namespace {

constexpr int kOpponent = 20, kPlayer = 30;

// A dialogue file in memory, written as the generator writes one.
readers::DataFile Records(const std::vector<std::string>& records) {
  std::vector<uint8_t> bytes;
  for (const std::string& r : records) {
    const uint32_t n = static_cast<uint32_t>(r.size());
    // The length goes in low byte first and without the offset that the text bytes get: a record
    // of 3 characters starts 3, 0, 0, 0.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(n >> (8 * i)));
    for (char c : r)
      bytes.push_back(static_cast<uint8_t>(static_cast<uint8_t>(c) + readers::media_format::kRecordByteOffset));
  }
  return readers::DataFile(std::move(bytes));
}

TalkLines Section(const std::vector<std::string>& records, int section) {
  readers::DataFile file = Records(records);
  TalkLines lines;
  ReadTalkSection(&file, section, kOpponent, &lines);
  return lines;
}

struct Line {
  int speaker;
  std::string text;
};

void ExpectLines(const TalkLines& got, const std::vector<Line>& want) {
  // A wrong count ends the helper here, before the loop compares lines that were never read.
  ASSERT_EQ(got.count, static_cast<int>(want.size()));
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got.speakers[i], want[i].speaker) << "line " << i;
    EXPECT_EQ(std::string(got.texts[i]), want[i].text) << "line " << i;
  }
}

TEST(TalkSection, LinesEndAtPadWaitAndFacesChangeTheSpeaker) {
  // The speaker is the second number of a face record, bare or in brackets: "1 30" gives 30 and
  // "[0,20]" gives 20. The lower-case "#pad_wait" must end a line like the upper-case one.
  const TalkLines lines = Section({"/3 other", "not this", "#PAD_WAIT", "#END", "/7 the pair", "CG0041",
                                   "first#nsecond", "#PAD_WAIT", "#PUT_KAO 1 30", "answer", "#pad_wait",
                                   "#PUT_KAO [0,20]", "last", "#PAD_WAIT", "#END", "after the end", "#PAD_WAIT"},
                                  7);
  // The opponent speaks until a face is put; "#n" mid-line breaks it.
  ExpectLines(lines, {{kOpponent, "first \nsecond"}, {kPlayer, "answer"}, {kOpponent, "last"}});
}

TEST(TalkSection, TheLastTextBeforePadWaitIsTheLine) {
  // No "#PAD_WAIT" stands between the two texts, so "kept" replaces "dropped" in the same line.
  ExpectLines(Section({"/1", "CG0040", "dropped", "kept", "#PAD_WAIT", "#END"}, 1), {{kOpponent, "kept"}});
}

TEST(TalkSection, TextAfterTheLastPadWaitWithoutEndIsNotALine) {
  const TalkLines lines = Section({"/2", "one", "#PAD_WAIT", "#PUT_KAO 0 30", "trailing"}, 2);
  ExpectLines(lines, {{kOpponent, "one"}});
  EXPECT_STREQ(lines.texts[1], "trailing");  // held as line 1, which is not shown
}

TEST(TalkSection, AMissingSectionOrFileGivesNoLines) {
  EXPECT_EQ(Section({"/1", "one", "#PAD_WAIT", "#END"}, 2).count, 0);
  TalkLines lines;
  // A count left over from an earlier read must be cleared even when there is no file at all.
  lines.count = 5;
  ReadTalkSection(nullptr, 1, kOpponent, &lines);
  EXPECT_EQ(lines.count, 0);
}

TEST(TalkSection, LinesPastTheThirtiethAreDroppedFacesAndTextsAlike) {
  std::vector<std::string> records{"/0"};
  // The lines run from 0 to 33, so index 29 is the thirtieth and the last one kept; its speaker is
  // 100 + 29 = 129.
  for (int i = 0; i < 34; ++i) {
    records.push_back("#PUT_KAO 0 " + std::to_string(100 + i));
    records.push_back("line " + std::to_string(i));
    records.push_back("#PAD_WAIT");
  }
  records.push_back("#END");
  const TalkLines lines = Section(records, 0);
  ASSERT_EQ(lines.count, kTalkLineMax);
  EXPECT_EQ(lines.speakers[29], 129);
  EXPECT_STREQ(lines.texts[29], "line 29");
}

TEST(TalkSection, ALongLineIsCutWithoutSplittingACharacter) {
  std::string text;
  while (text.size() < 260) text += "가";
  const TalkLines lines = Section({"/0", text, "#PAD_WAIT", "#END"}, 0);
  ASSERT_EQ(lines.count, 1);
  // Strictly less leaves room for the terminating zero.
  EXPECT_LT(std::string(lines.texts[0]).size(), static_cast<size_t>(kTalkTextSize));
  // An odd length would mean that the cut fell inside a two-byte character.
  EXPECT_EQ(std::string(lines.texts[0]).size() % 2, 0u);
}

class StockTalkTest : public campaign_test::WorldTest {};

TEST_F(StockTalkTest, TheDefenderSpeaksFirstFromTheFirstTable) {
  // The two rows differ, so a text taken by the wrong general's row cannot pass for the right one.
  world.GeneralTable[kOpponent].phraseRow = 2;
  world.GeneralTable[kPlayer].phraseRow = 0;
  struct Case {
    bool player_defends;
    int first, second;
    const char *first_text, *second_text;
  } cases[] = {
      {true, kPlayer, kOpponent, DefenderStockLines[0], AttackerStockLines[2]},
      {false, kOpponent, kPlayer, DefenderStockLines[2], AttackerStockLines[0]},
  };
  for (const Case& c : cases) {
    TalkLines lines;
    StockTalk(world, kOpponent, kPlayer, c.player_defends, &lines);
    ASSERT_EQ(lines.count, 2);
    EXPECT_EQ(lines.speakers[0], c.first);
    EXPECT_EQ(lines.speakers[1], c.second);
    EXPECT_STREQ(lines.texts[0], c.first_text);
    EXPECT_STREQ(lines.texts[1], c.second_text);
  }
}

TEST_F(StockTalkTest, TheThreeSayTheirOwnLines) {
  world.GeneralTable[kOpponent].phraseRow = 1;
  TalkLines lines;
  StockTalk(world, kOpponent, 187, true, &lines);  // 187 defends
  EXPECT_STREQ(lines.texts[0], "어리석은자여...\n내손에 죽거라!");
  EXPECT_STREQ(lines.texts[1], AttackerStockLines[1]);
  StockTalk(world, 187, kPlayer, true, &lines);  // 187 attacks: his second line
  EXPECT_STREQ(lines.texts[1], "어리석은자여...\n내손에 죽거라");
  // The player's side attacks here, so 209 defends and speaks first, and 186 answers.
  StockTalk(world, 209, 186, false, &lines);
  EXPECT_STREQ(lines.texts[0], "살인...\n지금 내가 할일은 그뿐이다...");
  EXPECT_STREQ(lines.texts[1], "심판이다...");
}

TEST_F(StockTalkTest, ARowOutsideTheTableSpeaksRowZero) {
  // With the opponent defending, his replacement row shows in the first line.
  world.GeneralTable[kOpponent].phraseRow = 40;
  TalkLines lines;
  StockTalk(world, kOpponent, kPlayer, false, &lines);
  EXPECT_STREQ(lines.texts[0], DefenderStockLines[0]);
}

}  // namespace
}  // namespace battle
