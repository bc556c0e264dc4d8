/*
 * Decides what a month's menu offers and what the advisor says about each button, without drawing
 * and without changing the world. MonthMenu turns the month into texts and codes; AdvisorHint
 * later takes a code from that panel and finds the phrase for it, falling back on the texts in its
 * context. The remaining functions settle when and where the right-button menu opens and what a
 * change of the sound switches means for the music.
 */
#include "campaign/map/command_menu_rules.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "campaign/texts/month_greetings.h"
#include "campaign/texts/world_texts.h"
#include "engine/sound/sound_slots.h"

namespace campaign {
namespace {

struct MenuButton {
  const char* text;
  int code;
};

struct MonthMenuRow {
  int months_mask;  // bit m: month m
  MenuButton first, second;
};

// Sets one bit per month: Months({1, 7}) is 2 + 128 = 130.
constexpr int Months(std::initializer_list<int> months) {
  int mask = 0;
  for (int m : months) mask |= 1 << m;
  return mask;
}

// Each month from 0 to 11 stands in exactly one row, so the search order does not matter.
constexpr std::array<MonthMenuRow, 5> kMonthMenus = {{
    {Months({0}), {"매매", 201}, {"징병", 202}},
    {Months({1, 7}), {"직책", 241}, {"탐색", 242}},
    {Months({3, 6, 9}), {"동맹", 221}, {"설득", 222}},
    {Months({4, 11}), {"결계", 231}, {"투자", 232}},
    {Months({2, 5, 8, 10}), {"공격", 211}, {"약탈", 212}},
}};

constexpr MenuButton kIndependence{"독립", 223};

// The table a month's end button and its "what next" hint speak from.
int MonthTable(int month) {
  // The months are grouped as in kMonthMenus; a month moved there must move here too, or the end
  // button speaks about the wrong subject.
  switch (month) {
    case 0: return kAdvisorLevy;
    case 1: case 7: return kAdvisorPersonnel;
    case 2: case 5: case 8: case 10: return kAdvisorWar;
    case 4: case 11: return kAdvisorPolitics;
    case 3: case 6: case 9: return kAdvisorDiplomacy;
    default: return -1;
  }
}

// Codes first..last speak entry + step * (code - first) of a table.
struct HintRow {
  int first, last;
  int table, entry, step;
};

// Code 212 gives entry 0 + 1 * (212 - 211) = 1 of the war table. With step 0 a whole range shares
// one entry, as 301 to 303 do.
constexpr std::array<HintRow, 7> kHints = {{
    {201, 202, kAdvisorLevy, 0, 1},
    {211, 212, kAdvisorWar, 0, 1},
    {221, 222, kAdvisorDiplomacy, 0, 1},
    {223, 223, kAdvisorDiplomacy, 4, 0},
    {231, 232, kAdvisorPolitics, 0, 1},
    {241, 242, kAdvisorPersonnel, 0, 1},
    {301, 303, kAdvisorLevy, 4, 0},
}};

MessageText Phrase(const World& world, int table, int entry, int g) {
  const General* general = FindGeneral(world, g);
  return MessageText::Text(AdvisorPhrase(table, entry, general ? general->phraseRow : 0));
}

}  // namespace

ButtonPanel MonthMenu(const World& world, int month) {
  ButtonPanel panel;
  int n = 0;
  const auto row = std::find_if(kMonthMenus.begin(), kMonthMenus.end(), [month](const MonthMenuRow& r) {
    // The range check comes before the shift, which is undefined for a negative month.
    return month >= 0 && month < 12 && (r.months_mask >> month & 1);
  });
  // A month outside 0..11 finds no row and leaves only the end button.
  if (row != kMonthMenus.end()) {
    MenuButton first = row->first;
    const Kingdom* k = FindKingdom(world, world.PlayerKingdom);
    // For a kingdom of status 1 the alliance button gives way to independence; persuasion stays
    // beside it.
    if (first.code == 221 && k && k->status == 1) first = kIndependence;
    for (const MenuButton& b : {first, row->second}) {
      panel.ButtonTexts[n] = b.text;
      panel.ButtonCodes[n++] = b.code;
    }
  }
  panel.ButtonTexts[n] = "종료";
  panel.ButtonCodes[n++] = kEndMonthCode;
  panel.ButtonCount = n;
  return panel;
}

// Every phrase row greets in its own voice; only a broken row falls back.
static_assert(kGreetingRowCount == kAdvisorRowCount);

const char* MonthGreeting(int row, int month, int r) {
  if (month < 0 || month >= 12 || r < 0 || r > 1) return "";
  if (row < 0 || row >= kGreetingRowCount) row = 0;
  // Two greetings per month lie side by side: month 3 with r = 1 reads index 7.
  return MonthGreetings[row][month * 2 + r];
}

// Tries the fixed code ranges first, then the codes whose phrase depends on the month, then the
// prisoner questions. Whatever is left keeps the current text.
MessageText AdvisorHint(const World& world, const ButtonPanel& panel, int g, int i, const HintContext& context) {
  if (g < 0 || g >= 220) return context.current;
  if (i < 0 || i >= std::min(panel.ButtonCount, kButtonLimit)) {
    // With no valid button, a first code in 200..299 marks a month's command menu, which falls
    // back to its greeting; other panels keep their text.
    if (panel.ButtonCount > 0 && panel.ButtonCodes[0] >= 200 && panel.ButtonCodes[0] <= 299) return context.greeting;
    return context.current;
  }
  const int code = panel.ButtonCodes[i];
  for (const HintRow& h : kHints)
    if (code >= h.first && code <= h.last) return Phrase(world, h.table, h.entry + h.step * (code - h.first), g);
  const int table = MonthTable(context.month);
  if (code == kEndMonthCode) return table < 0 ? context.current : Phrase(world, table, 2, g);
  if (code == 711 || code == 712) {
    // These two codes have no phrase in the diplomacy months, so the text stays as it is.
    if (table < 0 || table == kAdvisorDiplomacy) return context.current;
    return Phrase(world, table, 3, g);
  }
  // Leaves 1103, 1104 and 1107, which ask about the prisoner by name; an unknown prisoner gives an
  // empty name.
  if (code >= 1103 && code <= 1107 && code != 1105 && code != 1106) {
    const General* p = FindGeneral(world, context.prisoner);
    char text[64];
    std::snprintf(text, sizeof text, "%s의 처분은?", p ? p->name : "");
    return MessageText::Text(text);
  }
  if (code == 1105 || code == 1106) {
    if (!FindGeneral(world, context.prisoner)) return context.current;
    // Spoken with the prisoner's own phrase row, not the advisor's.
    return Phrase(world, kAdvisorWar, 15, context.prisoner);
  }
  return context.current;
}

bool RightMenuAllowed(const ButtonPanel& panel) {
  // The first button stands for the whole panel: command menus start with a code in the 200s,
  // answer panels such as 311 do not.
  return panel.ButtonCount > 0 && panel.ButtonCodes[0] >= 200 && panel.ButtonCodes[0] <= 299;
}

platform::Point RightMenuPlace(int x, int y) {
  constexpr int kW = 115, kH = 188, kScreenW = 640, kScreenH = 480, kMargin = 10;
  // A menu that would touch or cross the edge is moved to 10 pixels inside it: y = 300 gives 480 -
  // 188 - 10 = 282, and x = 600 gives 640 - 115 - 10 = 515.
  if (y + kH >= kScreenH) y = kScreenH - kH - kMargin;
  if (x + kW >= kScreenW) x = kScreenW - kW - kMargin;
  return {x, y};
}

OptionOutcome OptionsApplied(int old_switches, int new_switches) {
  OptionOutcome out{new_switches, false, false};
  // The bit means music off, so clearing it starts the music and setting it stops it. An unchanged
  // bit asks for neither.
  const bool was_off = old_switches & engine::kSoundMusicOff, now_off = new_switches & engine::kSoundMusicOff;
  out.start_music = was_off && !now_off;
  out.stop_music = !was_off && now_off;
  return out;
}

}  // namespace campaign
