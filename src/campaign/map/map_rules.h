#pragma once

#include <string>
#include <vector>

#include "campaign/map/map_state.h"
#include "campaign/world/world.h"
#include "platform/geometry.h"
#include "platform/surface.h"

// Rules of the map that need no screen: tables, the sea's pulse, the month's
// boundaries. The scene calls them; tests call them directly.
namespace campaign {

// One colour table of the sea at a pulse level: the pulsing entries are
// darkened by the level and kept at or above the floor table.
void PulseColours(const platform::ColorRef* base, const platform::ColorRef* floor, int level,
                  platform::ColorRef* out);
// The level after one step: falling to 0, then rising to 20, and again.
void MovePulse(int& level, int& direction);

// Which of the three map tunes plays for a province count (tier 0..2).
int MapBgmTier(int provinces);

// Button i of the panel whose sheet object lies at (x, y) with width w.
platform::Rect AnswerButtonRect(int x, int y, int w, int i);

// The x positions of a picture of width w sliding in (direction 0) or out
// (2), the last one included.
std::vector<int> SlidePositions(int w, int direction);

// The general who speaks for the player: the strategist when the post is
// filled, else the lord.
int AdvisorOf(const World& world, int kingdom);

// Who may announce the month: the lord's race face for the lord, and every
// other member. Returns the count written to out (room for 10).
int MonthSpeakerCandidates(const World& world, int kingdom, int* out);

// The month's end, with m the new month number (1..12) before it wraps.
void MonthEndRules(World& world, int m);
// January: every kingdom's goods from its provinces, a year of health off
// every general, and the merchant's new prices. Nothing in other months.
void JanuaryIncome(World& world);
// The merchant's price factors for the new year.
void UpdateTradePrices(World& world);

// General 210 joins kingdom 15 at the end of the first spring when he is
// free and the kingdom has a free member slot. True when he joined.
bool StoryArrival(World& world);
inline constexpr int kStoryGeneral = 210;
inline constexpr int kStoryKingdom = 15;
inline constexpr int kStoryEvent = 73;

// One coloured piece of a news item.
struct NewsPiece {
  std::string text;
  platform::ColorRef colour;
  int gap_after;  // pixels left free after the piece
  bool operator==(const NewsPiece&) const = default;
};
struct NewsItem {
  std::vector<NewsPiece> lines[2];
};
inline constexpr platform::ColorRef kNewsRed = platform::Rgb(255, 0, 85);
inline constexpr platform::ColorRef kNewsGreen = platform::Rgb(16, 236, 173);
inline constexpr platform::ColorRef kNewsWhite = platform::Rgb(255, 255, 255);

// The pieces of news item kind about the subjects in news; empty lines for a
// kind without a template.
NewsItem ComposeNewsPieces(const World& world, const NewsState& news, int kind);

// The month's announcement, "%d 년이 %s" or "%d 월이 %s", in the speaker's
// words.
std::string MonthAnnouncement(const World& world, int speaker);
// "%s의 전략중 입니다" for kingdom k.
std::string TurnAnnouncement(const World& world, int k);

}  // namespace campaign
