/*
 * Checks the two readers that turn script records into a table of pages, each with a face, a
 * picture, a side and a text. Records are built in memory, wrapped as a data file, read, and the
 * resulting table is compared page by page. The plain text script is read from its first record,
 * while the battle script is first searched for a numbered section. In both, speaker and picture
 * are running state: a command sets them and the text records after it take them over. The last
 * tests pin the number ranges that choose a dialogue file and an event script.
 */
#include "readers/event_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "readers/media_format.h"

namespace {

using readers::EventLineTable;

// A record file in memory, written as the generator writes one.
readers::DataFile Records(const std::vector<std::string>& records) {
  std::vector<uint8_t> bytes;
  for (const std::string& r : records) {
    const uint32_t n = static_cast<uint32_t>(r.size());
    // The length goes first as four plain little-endian bytes; only the text bytes after it are
    // shifted by the offset, wrapping modulo 256.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(n >> (8 * i)));
    for (char c : r) bytes.push_back(static_cast<uint8_t>(static_cast<uint8_t>(c) + readers::media_format::kRecordByteOffset));
  }
  return readers::DataFile(std::move(bytes));
}

// EXPECT rather than ASSERT, since gtest's ASSERT macros can only be used in functions returning
// void.
EventLineTable Script(const std::vector<std::string>& records) {
  auto file = Records(records);
  EventLineTable t;
  EXPECT_EQ(readers::ReadTextScript(&file, &t), 1);
  return t;
}

// The last argument is the return value wanted from the reader: 1 for a section that was found, 0
// for one that was not.
EventLineTable Section(const std::vector<std::string>& records, int n, int expect = 1) {
  auto file = Records(records);
  EventLineTable t;
  EXPECT_EQ(readers::ReadBattleEventScript(&file, n, &t), expect);
  return t;
}

// A comparable copy of one table line. Side 0 is left and 1 is right; -1 stands for no face or no
// picture.
struct Page {
  int face, picture, side;
  std::string text;
};

std::vector<Page> Pages(const EventLineTable& t) {
  std::vector<Page> out;
  for (int i = 0; i < t.count; ++i) out.push_back({t.lines[i].face, t.lines[i].picture, t.lines[i].side, t.lines[i].text});
  return out;
}

void ExpectPages(const EventLineTable& t, const std::vector<Page>& want) {
  const auto got = Pages(t);
  // Stops this helper on a wrong count, so the loop below cannot index past the shorter list.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].face, want[i].face);
    EXPECT_EQ(got[i].picture, want[i].picture);
    EXPECT_EQ(got[i].side, want[i].side);
    EXPECT_EQ(got[i].text, want[i].text);
  }
}

// Picture 12 is set before any speaker and stays for all three pages, as CG1234 is ignored. NOxx
// clears the speaker instead of keeping face 7, which is why the text after it is lost.
TEST(TextScript, RecordsAreClassifiedByTheirFirstCharacters) {
  ExpectPages(Script({
                  "before any speaker",          // no speaker: dropped
                  "/*NO0001-C a comment",        // a comment first
                  "CG0012",                      // picture 12
                  "NO0005-C",                    // face 5, left
                  "one",                         //
                  "CG1234",                      // third character not 0: ignored
                  "NO0007-R",                    // face 7, right
                  "two||lines",                  // || is a newline
                  "cut hereBTgone",              // BT ends the text
                  "NOxx",                        // no number: no speaker
                  "dropped without a speaker",   //
                  "NO0009-C",                    //
                  "EDIT is the end",             // ED ends the file
                  "never read",
              }),
              {{5, 12, 0, "one"}, {7, 12, 1, "two\nlines"}, {7, 12, 1, "cut here"}});
}

TEST(TextScript, TextWithoutAnySpeakerGivesNoPages) {
  EXPECT_EQ(Script({"CG0003", "text", "more"}).count, 0);
}

// 71 texts are offered, numbered from 0, so "page 69" fills the last place and "page 70" is
// dropped without failing the read.
TEST(TextScript, PagesBeyondSeventyAreDropped) {
  std::vector<std::string> records{"NO0001-C"};
  for (int i = 0; i < 71; ++i) records.push_back("page " + std::to_string(i));
  const auto t = Script(records);
  ASSERT_EQ(t.count, 70);
  EXPECT_STREQ(t.lines[69].text, "page 69");
}

TEST(TextScript, LongTextIsCutOnACharacterBoundary) {
  // 74 two-byte characters after one ASCII byte: 149 bytes end inside the
  // 75th character, which goes whole.
  std::string text = "x";
  for (int i = 0; i < 80; ++i) text += "\xB0\xA1";
  const auto t = Script({"NO0001-C", text});
  ASSERT_EQ(t.count, 1);
  EXPECT_EQ(std::string(t.lines[0].text), text.substr(0, 1 + 2 * 74));
  const std::string ascii(200, 'a');
  // The limit counts bytes, not characters: 149 of these 200 letters stay, as many bytes as 1 + 2
  // * 74 above.
  EXPECT_EQ(std::string(Script({"NO0001-C", ascii}).lines[0].text), ascii.substr(0, 149));
}

TEST(TextScript, MarkersAreNotFoundInsideATwoByteCharacter) {
  // 0xB0 0x42 is one character whose second byte reads as "B".
  const auto t = Script({"NO0001-C", "\xB0\x42T end"});
  // The trail byte 0x42 followed by T spells BT, so a search by single bytes would end the page in
  // the middle of the character.
  EXPECT_STREQ(t.lines[0].text, "\xB0\x42T end");
}

TEST(TextScript, NoFileReadsNothing) {
  EventLineTable t;
  // A count left from an earlier read must be reset, or the caller would show old pages after a
  // failure.
  t.count = 3;
  EXPECT_EQ(readers::ReadTextScript(nullptr, &t), 0);
  EXPECT_EQ(t.count, 0);
}

// The second number is the face and decides the side; the first has no effect here. Face 10 speaks
// twice on side 0, 20 moves to side 1, and 10 comes back on side 0. Spaces, commas, brackets and
// tabs all separate the numbers.
TEST(DialogueScript, SpeakersFlipSidesOnEveryChange) {
  ExpectPages(Section({"/3 other", "#PUT_KAO 0 99", "not this", "#END", "/4 ours", "#PUT_KAO 1 10", "a",
                       "#PUT_KAO 1,10", "a again", "#PUT_KAO [2]\t20", "b", "#PAD_WAIT", "#PUT_KAO 3 10",
                       "a last", "#END"},
                      4),
              {{10, -1, 0, "a"}, {10, -1, 0, "a again"}, {20, -1, 1, "b"}, {10, -1, 0, "a last"}});
}

// Unlike the text script, text before a speaker is kept, with face -1, and the first speaker does
// not flip the side. "#n" becomes a space and a newline, an empty record is an empty page, and
// CG-OFF puts the picture back to -1. Comments and unknown commands give no page.
TEST(DialogueScript, PicturesCommandsAndText) {
  ExpectPages(Section({"/0", "before a speaker", "CG0030", "#PUT_KAO 0 5", "one#ntwo", "", "CG-OFF",
                       "/ a comment", "#UNKNOWN word", "three", "#END", "after the end"},
                      0),
              {{-1, -1, 0, "before a speaker"},
               {5, 30, 0, "one \ntwo"},
               {5, 30, 0, ""},
               {5, -1, 0, "three"}});
}

// The header "/8" neither stops the reading nor makes a page, and "eight" still belongs to face 1.
TEST(DialogueScript, AMissingEndRunsIntoTheNextSection) {
  ExpectPages(Section({"/7", "#PUT_KAO 0 1", "seven", "/8", "eight"}, 7), {{1, -1, 0, "seven"}, {1, -1, 0, "eight"}});
}

TEST(DialogueScript, AMissingSectionFails) {
  EXPECT_EQ(Section({"/1", "text", "#END", "/*2", "x"}, 2, 0).count, 0);
  EXPECT_EQ(Section({"/12 twelve", "#END"}, 1, 0).count, 0);
}

// Sections 0 to 157 lie in file 1 and 158 to 179 in file 2; a number outside both gives 0.
TEST(DialogueScript, SectionsAreSplitBetweenTheTwoFiles) {
  EXPECT_EQ(readers::DialogueFileOf(0), 1);
  EXPECT_EQ(readers::DialogueFileOf(157), 1);
  EXPECT_EQ(readers::DialogueFileOf(158), 2);
  EXPECT_EQ(readers::DialogueFileOf(179), 2);
  EXPECT_EQ(readers::DialogueFileOf(180), 0);
  EXPECT_EQ(readers::DialogueFileOf(-1), 0);
}

// Negative numbers are valid too, and both ends, -180 and 81, are included.
TEST(EventScriptNumber, RangeOfTheEventScene) {
  for (int n : {-180, -1, 0, 81}) EXPECT_TRUE(readers::EventScriptNumberValid(n)) << n;
  for (int n : {-181, 82}) EXPECT_FALSE(readers::EventScriptNumberValid(n)) << n;
}

}  // namespace
