/*
 * Computes the map's results from the World passed in, with nothing drawn here: sea colours, slide
 * steps, button rectangles, seasonal changes, prices and the wording of news. Lookups go through
 * FindKingdom, FindGeneral and FindProvince, and a null result becomes a neutral value such as 0,
 * -1 or an empty name. MonthEndRules, UpdateTradePrices and StoryArrival write to the world and
 * draw on engine::Random or the calendar, so calling one twice changes the game twice or depends
 * on the date. The text functions only read and return strings of their own.
 */
#include "campaign/map/map_rules.h"

#include <cstdio>

#include "campaign/map/map_media.h"
#include "campaign/texts/world_texts.h"
#include "engine/random.h"

namespace campaign {
namespace mm = map_media;

void PulseColours(const platform::ColorRef* base, const platform::ColorRef* floor, int level,
                  platform::ColorRef* out) {
  for (int i = 0; i < mm::kPaletteSize; ++i) out[i] = base[i];
  // Green and blue lose 8 per level, red only 3, yet red is also tested against the larger cut. At
  // level 10 the cut is 80: a red of 100 becomes 70, while a red of 79 becomes 0 before the floor
  // raises it.
  const int cut = 8 * level;
  for (int i = mm::kPulseFirst; i <= mm::kPulseLast; ++i) {
    int r = platform::RedOf(base[i]), g = platform::GreenOf(base[i]), b = platform::BlueOf(base[i]);
    b = b < cut ? 0 : b - cut;
    g = g < cut ? 0 : g - cut;
    r = r < cut ? 0 : r - 3 * level;
    const platform::ColorRef f = floor[i];
    if (r < platform::RedOf(f)) r = platform::RedOf(f);
    if (g < platform::GreenOf(f)) g = platform::GreenOf(f);
    if (b < platform::BlueOf(f)) b = platform::BlueOf(f);
    out[i] = platform::Rgb(r, g, b);
  }
}

void MovePulse(int& level, int& direction) {
  if (direction > 0) {
    // A positive direction means falling. The step that would pass an end is spent on turning
    // round, so each end shows for two steps: 1, 0, 0, 1.
    if (--level < 0) {
      level = 0;
      direction = -1;
    }
  } else if (++level > mm::kPulseLevels) {
    level = mm::kPulseLevels;
    direction = 1;
  }
}

int MapBgmTier(int provinces) {
  // Counts of 20 to 29 give tier 1 and 30 to 39 tier 2; everything else, 40 and above included,
  // gives tier 0.
  if (provinces >= 20 && provinces < 30) return 1;
  if (provinces >= 30 && provinces < 40) return 2;
  return 0;
}

platform::Rect AnswerButtonRect(int x, int y, int w, int i) {
  // The extra 1 in the step leaves one pixel between neighbouring buttons, so their rectangles do
  // not touch.
  const int left = x + 6, top = y + 6 + i * (mm::kHighlightTileHeight + 1);
  return {left, top, left + w - 11, top + mm::kHighlightTileHeight};
}

std::vector<int> SlidePositions(int w, int direction) {
  std::vector<int> xs;
  const int centre = (mm::kScreenWidth - w) / 2;
  if (direction == 0) {
    // The picture starts just beyond the right edge and moves left by 10. The last step is
    // shortened to land exactly on the centre, whatever the remainder.
    for (int x = mm::kScreenWidth;; x -= 10) {
      if (x <= centre) {
        xs.push_back(centre);
        break;
      }
      xs.push_back(x);
    }
  } else {
    // Sliding out runs until the whole width has passed the left edge. With centre 25 and w 30 the
    // list is 25, 15, 5, -5, -15, -25, -35.
    for (int x = centre;; x -= 10) {
      xs.push_back(x);
      if (x <= -w) break;
    }
  }
  return xs;
}

namespace {

// A slot outside the member table means an unfilled post and gives -1, so callers can pass
// lordSlot without testing it.
int MemberAt(const Kingdom& k, int slot) { return slot >= 0 && slot < kMemberSlots ? k.members[slot] : -1; }

int Intelligence(const World& world, int g) {
  const General* general = FindGeneral(world, g);
  return general ? general->intelligence : 0;
}

int Strength(const World& world, int g) {
  const General* general = FindGeneral(world, g);
  return general ? general->strength : 0;
}

}  // namespace

int AdvisorOf(const World& world, int kingdom) {
  const Kingdom* k = FindKingdom(world, kingdom);
  if (!k) return -1;
  // Only the slot number is tested, so the result is whatever the member table holds there. An
  // unknown kingdom gives -1, which MapScene::SetFace takes as no face.
  if (k->strategistSlot >= 0 && k->strategistSlot < kMemberSlots) return k->members[k->strategistSlot];
  return MemberAt(*k, k->lordSlot);
}

int MonthSpeakerCandidates(const World& world, int kingdom, int* out) {
  const Kingdom* k = FindKingdom(world, kingdom);
  if (!k) return 0;
  const General* lord = FindGeneral(world, MemberAt(*k, k->lordSlot));
  const int race_face = RaceGeneral(lord ? lord->race : 0);
  int n = 0;
  for (int slot = 0; slot < kMemberSlots; ++slot) {
    const int g = k->members[slot];
    if (slot == k->lordSlot) {
      // The lord's slot adds the race's face instead of his own number, even if the slot holds no
      // general. Each slot adds at most one entry, so kMemberSlots entries are enough for out.
      out[n++] = race_face;
    } else if (g >= 0 && g < 230) {
      out[n++] = g;
    }
  }
  // Reached when lordSlot is outside the table and no member qualifies; a known kingdom therefore
  // has at least one speaker.
  if (n == 0) out[n++] = race_face;
  return n;
}

void MonthEndRules(World& world, int m) {
  if (m == 1 || m == 7) {
    const Kingdom* k = FindKingdom(world, world.PlayerKingdom);
    if (!k) return;
    const int lord = MemberAt(*k, k->lordSlot);
    // Without a valid strategist the lord counts twice. A lord of 80 with a strategist of 90 gives
    // 17 before the random part; the same lord alone gives 16.
    int strategist = lord;
    if (k->strategistSlot >= 0 && k->strategistSlot < kMemberSlots) {
      const int s = k->members[k->strategistSlot];
      if (s >= 1 && s <= 239) strategist = s;
    }
    world.PersonnelMovesLeft = (Intelligence(world, lord) + Intelligence(world, strategist)) / 10 + engine::Random(5);
    return;
  }
  if (m == 3 || m == 6 || m == 9 || m == 11) {
    for (int p = 0; p < kProvinceCount; ++p) {
      Province& province = world.ProvinceTable[p];
      // Only provinces with a barrier of 1 or less grow, so repeated seasons do not pile up on one
      // already raised.
      if (province.barrier > 1) continue;
      const Kingdom* owner = FindKingdom(world, world.ProvinceOwners[p]);
      if (!owner || !IsKingdomNumber(world.ProvinceOwners[p])) {
        province.barrier = static_cast<int16_t>(province.barrier + engine::Random(3) + 3);
        continue;
      }
      const int lord = MemberAt(*owner, owner->lordSlot);
      int d = (Intelligence(world, lord) + Strength(world, lord)) / 10;
      // A lord whose two values sum to less than 10, or who is not found, would give 0 here;
      // Random needs a positive range. Values of 70 and 65 give a range of 13.
      if (d <= 0) d = 2;
      province.barrier = static_cast<int16_t>(province.barrier + engine::Random(d) + 2);
    }
  }
}

void UpdateTradePrices(World& world) {
  for (double& f : world.TradePriceFactors) {
    // Zero marks a factor not drawn yet. The lower limit of 0.2 below keeps a drawn factor from
    // returning to zero, so later years shift the old price instead of drawing a new one.
    if (f == 0.0) {
      f = engine::Random(35) / 10.0;
    } else {
      f += engine::Random(40) / 10.0 - 2;
    }
    if (f < 0.2) f = 0.2;
    // A factor of 1.5 with a roll of 35 moves up by 1.5 to 3.0 and is stored as 2.9.
    if (f >= 3.0) f = 2.9;
  }
}

bool StoryArrival(World& world) {
  // Months count from 0 here, so 2 is March, and year 0 is the first year of the campaign.
  if (world.CurrentMonth != 2 || world.CurrentYear != 0) return false;
  Kingdom& k = world.KingdomTable[kStoryKingdom];
  if (k.status == kStatusDestroyed) return false;
  General& g = world.GeneralTable[kStoryGeneral];
  // Any number below kKingdomCount means he already serves someone, so only a number from
  // kKingdomCount up counts as free.
  if (g.kingdom == kStoryKingdom || g.kingdom < kKingdomCount) return false;
  // Owned by a kingdom without a place in it he would be nobody's general:
  // with no free slot he stays where he is.
  for (int slot = 0; slot < kMemberSlots; ++slot) {
    if (k.members[slot] < 0 || k.members[slot] >= 230) {
      // The slot and the general's kingdom are written together, since the member table and the
      // general's record must agree on where he serves.
      k.members[slot] = kStoryGeneral;
      g.kingdom = kStoryKingdom;
      return true;
    }
  }
  return false;
}

namespace {

const char* KingdomName(const World& world, int k) {
  const Kingdom* kingdom = FindKingdom(world, k);
  return kingdom ? kingdom->name : "";
}

const char* ProvinceName(const World& world, int p) {
  const Province* province = FindProvince(world, p);
  return province ? province->name : "";
}

const char* GeneralName(const World& world, int g) {
  const General* general = FindGeneral(world, g);
  return general ? general->name : "";
}

NewsPiece Red(const char* s) { return {s, kNewsRed, 0}; }
NewsPiece Green(const char* s) { return {s, kNewsGreen, 0}; }
NewsPiece White(std::string s) { return {std::move(s), kNewsWhite, 0}; }
// The name pieces that a gap of two pixels follows.
NewsPiece Spaced(NewsPiece p) {
  p.gap_after = 2;
  return p;
}

}  // namespace

NewsItem ComposeNewsPieces(const World& world, const NewsState& news, int kind) {
  // All four names are looked up before the kind is known. A subject the kind does not use may
  // hold a stale number, which costs nothing as an unknown one is just an empty name. The pieces
  // copy the text into their own strings.
  const char* a = KingdomName(world, news.NewsKingdomA);
  const char* b = KingdomName(world, news.NewsKingdomB);
  const char* c = ProvinceName(world, news.NewsTarget);
  const char* d = GeneralName(world, news.NewsGeneral);
  NewsItem item;
  auto& l1 = item.lines[0];
  auto& l2 = item.lines[1];
  switch (kind) {
    case 1: l1 = {Red(a), White("(은)는, 교섭")}; l2 = {Green(b), White("히 임종했습니다")}; break;
    case 2: l1 = {Red(b), White("(은)는, 교섭끝에")}; l2 = {Red(a), White("와 동맹을 맺었습니다")}; break;
    case 3: l1 = {Red(a), White("(은)는")}; l2 = {Green(b), White("에게서 독립했습니다")}; break;
    case 4: l1 = {Green(b), White("에")}; l2 = {Red(d), White("(이)가 들어왔습니다")}; break;
    case 6: l1 = {Red(b), White("(이)가")}; l2 = {Green(c), White("(을)를 공격했습니다")}; break;
    case 7: l1 = {Red(b), White("(은)는")}; l2 = {Red(a), White("와 전투를 하여 ")}; break;
    case 8: l1 = {White("결과,"), Spaced(Red(b)), White("(은)는")}; l2 = {Spaced(Red(a)), White("에 패배했습니다")}; break;
    case 9:
      l1 = {White("결과,"), Spaced(Red(b)), White("(은)는 승리하여")};
      l2 = {Spaced(Green(c)), White("(을)를 획득했습니다")};
      break;
    case 10: l1 = {Red(a), White("(은)는 멸망했습니다")}; break;
    case 11:
      l1 = {White("결과,"), Spaced(Red(b)), White("(은)는 농성전에서")};
      l2 = {Spaced(Green(c)), White("(을)를 공격못하고 퇴각했습니다")};
      break;
    case 12:
      // This kind reads NewsTarget as a kingdom number, where the other kinds that use it read a
      // province. Whoever fills NewsState has to match the kind.
      l1 = {White("결과,"), Spaced(Green(KingdomName(world, news.NewsTarget))), White("의 군사는")};
      l2 = {White("성을 차지했습니다")};
      break;
    case 13: l1 = {Green(b), White("(이)가")}; l2 = {Red(d), White("(을)를 빼냈습니다")}; break;
    case 15: l1 = {Spaced(Red(b)), White("에게서 동맹교섭입니다")}; l2 = {White("맺을까요?")}; break;
    case 16: l1 = {Spaced(Red(b)), White("에서 사신이 왔습니다")}; l2 = {White("순순히 속국이 되겠습니까?")}; break;
    case 17: {
      char text[96];
      // An index outside the goods table falls back to the first goods, so GoodsNames is never
      // read out of bounds.
      const int good = news.NewsGood >= 0 && news.NewsGood < kGoodCount ? news.NewsGood : 0;
      std::snprintf(text, sizeof text, "%s(을)를 %d정도 얻었다고 합니다", GoodsNames[good], news.NewsAmount);
      l1 = {Spaced(Red(b)), White("(이)가 약탈을 하여")};
      l2 = {White(text)};
      break;
    }
    default: break;
  }
  return item;
}

std::string MonthAnnouncement(const World& world, int speaker) {
  const General* g = FindGeneral(world, speaker);
  const char* done = AdvisorPhrase(kAdvisorPolitics, 16, g ? g->phraseRow : 0);
  char text[128];
  // The first month announces the year instead of the month. CurrentYear 3 gives 1000, and
  // CurrentMonth 4 gives month 5. An unknown speaker uses phrase row 0.
  if (world.CurrentMonth == 0) {
    std::snprintf(text, sizeof text, "%d 년이 %s", 997 + world.CurrentYear, done);
  } else {
    std::snprintf(text, sizeof text, "%d 월이 %s", world.CurrentMonth + 1, done);
  }
  return text;
}

std::string TurnAnnouncement(const World& world, int k) {
  char text[96];
  std::snprintf(text, sizeof text, "%s의 전략중 입니다", KingdomName(world, k));
  return text;
}

}  // namespace campaign
