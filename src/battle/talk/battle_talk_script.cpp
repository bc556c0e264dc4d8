/*
 * Fills a TalkLines with the words two generals exchange, from one of two sources. ReadTalkSection
 * walks a dialogue file record by record, finds the numbered section and turns its texts and
 * commands into lines; StockTalk needs no file and picks two fixed phrases. Both clear the result
 * first and store texts through SetLine, so nothing from an earlier talk survives, even when the
 * section is not found.
 */
#include "battle/talk/battle_talk_script.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "readers/event_script.h"

namespace battle {
namespace {

// A comma does not end a command word, while it does separate the numbers after one: "#PUT_KAO
// 0,45" gives the word PUT_KAO and the numbers 0 and 45.
bool CommandDelimiter(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }
bool NumberDelimiter(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r'; }

// "#n" is a line break; the '#' shows as a blank. Lead bytes take their
// trail byte with them, so a trail byte never reads as 'n'.
void TalkText(const char* record, char* out) {
  char text[kTalkRecordSize * 2] = {};
  int n = 0;
  // One step writes at most two bytes, so stopping three short of the end leaves the zero
  // terminator in place. "a#nb" comes out as 'a', blank, line break, 'b'.
  for (const char* p = record; *p && n < static_cast<int>(sizeof text) - 3; ++p) {
    if (p[0] == '#' && p[1] == 'n') {
      text[n++] = ' ';
      text[n++] = '\n';
      ++p;
      continue;
    }
    if (static_cast<unsigned char>(*p) >= 0x81) {
      // A record cut inside a character loses the half.
      if (!p[1]) break;
      text[n++] = *p++;
    }
    text[n++] = *p;
  }
  readers::CopyTextCut(text, out, kTalkTextSize);
}

void SetLine(TalkLines* lines, int i, int speaker, const char* text) {
  if (i >= kTalkLineMax) return;
  lines->speakers[i] = speaker;
  readers::CopyTextCut(text, lines->texts[i], kTalkTextSize);
}

// Returns 0 and leaves *text unset for other generals, so the caller may read it only after a 1.
// General 187 has a slightly different wording as second speaker.
int FixedLine(int g, bool first, const char** text) {
  switch (g) {
    case 186: *text = "심판이다..."; return 1;
    case 187: *text = first ? "어리석은자여...\n내손에 죽거라!" : "어리석은자여...\n내손에 죽거라"; return 1;
    case 209: *text = "살인...\n지금 내가 할일은 그뿐이다..."; return 1;
    default: return 0;
  }
}

const char* StockLine(const campaign::World& world, int g, bool first) {
  const char* fixed;
  if (FixedLine(g, first, &fixed)) return fixed;
  const campaign::General* general = campaign::FindGeneral(world, g);
  // An unknown general or a phrase row outside 0..12 falls back to row 0, which keeps the table
  // index in range.
  const int row = general && general->phraseRow >= 0 && general->phraseRow < kStockRows ? general->phraseRow : 0;
  return first ? DefenderStockLines[row] : AttackerStockLines[row];
}

}  // namespace

void ReadTalkSection(readers::DataFile* file, int section, int opponent, TalkLines* lines) {
  *lines = TalkLines{};
  if (!file) return;
  char record[kTalkRecordSize];
  auto next = [&] {
    if (!readers::ReadDataRecord(record, kTalkRecordSize, file)) return false;
    // The line end has to go before parsing, or it would be copied into the text shown.
    record[std::strcspn(record, "\r\n")] = '\0';
    return true;
  };
  bool found = false;
  while (!found && next()) {
    int number;
    // A section starts at a record such as "/12"; the number is compared as a whole, so section 1
    // does not match it.
    found = record[0] == '/' && std::sscanf(record + 1, "%d", &number) == 1 && number == section;
  }
  if (!found) return;
  // i is the line being built and speaker carries over from line to line until another face is
  // named.
  int speaker = opponent, i = 0;
  while (next()) {
    if (record[0] != '#') {
      // The last text before "#PAD_WAIT" is the line.
      char text[kTalkTextSize];
      TalkText(record, text);
      SetLine(lines, i, speaker, text);
      continue;
    }
    int end = 1;
    while (record[end] && !CommandDelimiter(record[end])) ++end;
    const std::string word(record + 1, record + end);
    // "#END" or the end of the file closes the section. Command words match in either case, and
    // unknown ones are skipped.
    if (strcasecmp(word.c_str(), "END") == 0) break;
    if (strcasecmp(word.c_str(), "PAD_WAIT") == 0) {
      // Only this step finishes a line, so text after the last "#PAD_WAIT" is not counted. i may
      // run past the limit; SetLine then ignores the text.
      ++i;
    } else if (strcasecmp(word.c_str(), "PUT_KAO") == 0) {
      int numbers[2], got = 0;
      for (const char* p = record + end; *p && got < 2;) {
        while (*p && NumberDelimiter(*p)) ++p;
        if (!*p) break;
        const char* start = p;
        while (*p && !NumberDelimiter(*p)) ++p;
        numbers[got++] = std::atoi(std::string(start, p).c_str());
      }
      if (got < 2) continue;
      // The second number is the speaker. With fewer than two numbers the command is ignored and
      // the old speaker stays.
      speaker = numbers[1];
      // The current line may already have its text and speaker, so its speaker is corrected here
      // too.
      if (i < kTalkLineMax) lines->speakers[i] = speaker;
    }
  }
  // 32 waits give a count of 30, matching the slots that were filled.
  lines->count = i < kTalkLineMax ? i : kTalkLineMax;
}

void StockTalk(const campaign::World& world, int opponent, int player, bool player_defends, TalkLines* lines) {
  *lines = TalkLines{};
  const int first = player_defends ? player : opponent;
  const int second = player_defends ? opponent : player;
  SetLine(lines, 0, first, StockLine(world, first, true));
  SetLine(lines, 1, second, StockLine(world, second, false));
  lines->count = 2;
}

// The defender's first word, by phrase row.
const char* const DefenderStockLines[kStockRows] = {
    "분수를 알아야지...\n공격한걸 후회하게 될거야!",
    "감히 이 땅을 넘보다니!\n한 발짝도 들여보내지 않겠다!",
    "겁도 없이 쳐들어왔구나!\n본때를 보여주지!",
    "여기까지 오셨군요!\n하지만 이 성은 내줄 수 없어요!",
    "뭐야，벌써 왔어?\n귀찮게 하지 말고 돌아가!",
    "우리 마을엔 못 들어와요!\n각오하세요!",
    "왜 싸우러 온 거죠...?\n하지만，지킬 것은 지켜야 해요!",
    "젊은이여，욕심이 지나쳤구먼!\n이 늙은이가 상대해 주지!",
    "침입자는\n베어버린다",
    "우리 군은 한번도 물러선 적이 없다!\n덤벼라!",
    "이곳은 신성한 땅이옵니다!\n물러가지 않으면 벌을 받을 것이옵니다!",
    "헤헤，제 발로 걸어 들어왔네?\n후회하게 해주지!",
    "삐빅~ 침입자 발견~",
};

// The attacker's answer, by phrase row.
const char* const AttackerStockLines[kStockRows] = {
    "자，드디어 실전입니다!\n봐줘선 안됩니다!",
    "각오해라!\n이 땅은 오늘 우리 것이 된다!",
    "드디어 붙어보는구나!\n한방에 끝내주지!",
    "미안하지만 물러설 수 없어요!\n승부를 가리죠!",
    "말이 많군!\n빨리 끝내고 돌아가자구!",
    "간다~!\n내 실력을 보여줄게요!",
    "싸우고 싶지 않았는데...\n어쩔 수 없군요!",
    "허허，말로는 안되겠구먼!\n칼로 이야기하세!",
    "돌격한다",
    "우리 군의 힘을 똑똑히 봐라!\n전군 돌격!",
    "정의의 이름으로\n이 성을 받겠사옵니다!",
    "히히，재밌어지는데?\n어디 한번 해볼까?",
    "부웅~ 돌격~ 부웅~",
};

}  // namespace battle
