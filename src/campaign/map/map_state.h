#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "campaign/world/records.h"
#include "platform/geometry.h"
#include "platform/surface.h"

namespace campaign {

// Pictures on the map may be shown by several holders at once (two pages,
// the shown page picture, a held picture), so they are shared.
using MapPicture = std::shared_ptr<platform::Surface>;

// What the message window shows: nothing, a text of its own, or one of the
// news items by kind (1..256).
class MessageText {
 public:
  enum class Kind { kNone, kText, kNews };

  MessageText() = default;
  static MessageText Text(std::string text) {
    MessageText h;
    h.kind_ = Kind::kText;
    h.text_ = std::move(text);
    return h;
  }
  static MessageText News(int kind) {
    MessageText h;
    h.kind_ = Kind::kNews;
    h.news_ = kind;
    return h;
  }

  Kind kind() const { return kind_; }
  bool IsNone() const { return kind_ == Kind::kNone; }
  const std::string& text() const { return text_; }
  int news() const { return kind_ == Kind::kNews ? news_ : 0; }
  bool operator==(const MessageText&) const = default;

 private:
  Kind kind_ = Kind::kNone;
  std::string text_;
  int news_ = 0;
};

inline constexpr int kPageLimit = 10;
inline constexpr int kPageDurationMs = 3500;

// The message pages and the code that runs after the last one. The queue
// owns what its pages show; Clear lets go of all of it.
struct PageQueue {
  int PageCount = 0;
  std::array<int, kPageLimit> PageFaces{};
  std::array<MessageText, kPageLimit> PageTexts{};
  std::array<MapPicture, kPageLimit> PagePictures{};
  std::array<int, kPageLimit> PageSounds{};
  int CurrentPage = 0;
  uint32_t PageStartTick = 0;
  uint32_t PageDuration = kPageDurationMs;
  MapPicture ShownPicture;
  int ContinuationCode = 0;

  PageQueue() { Clear(); }
  void Clear();
  // Fills page i (0..9); ignored outside.
  void Set(int i, int face, MessageText text, MapPicture picture = nullptr, int sound = -1);
};

inline constexpr int kButtonLimit = 4;
inline constexpr int kButtonTextBytes = 20;

// The command or answer buttons under the message window.
struct ButtonPanel {
  int ButtonCount = 0;
  std::array<std::string, kButtonLimit> ButtonTexts{};
  std::array<int, kButtonLimit> ButtonCodes{};
  int HoverButton = -1;
  std::array<platform::Rect, kButtonLimit> ButtonRects{};
};

enum CycleStepKind {
  kCycleBanner = 0,
  kCycleTurnsStart = 1,
  kCycleTurns = 2,
};

// Where the month stands. Every part starts zeroed, as a new scene does.
struct CycleState {
  int CycleStep = kCycleBanner;
  uint32_t StepStartTick = 0;
  uint32_t StepWait = 0;
  std::array<int, kKingdomCount> TurnOrder{};
  int TurnIndex = 0;
  int EventProvince = 0;
  int EventKind = 0;
  int ShowTurnMarks = 0;
  int StoryEventShown = 0;
  int PendingEvent = 0;
  int StoryEventNumber = 0;
};

// Province selection.
struct SelectionState {
  int SelectKind = 0;
  int SelectedProvince = 0;
  int SelectedOwner = 0;
  int SelectCode = 0;
  int ChosenProvince = 0;
};

// What the player's generals may still do this month, and the state of the
// command that runs; the first group goes into a save.
struct CommandState {
  std::array<int, kMemberSlots> ActedFlags{};
  int AttackedThisMonth = 0;
  std::array<int, kMemberSlots> TradeAllowed{};
  int SearchedThisMonth = 0;
  std::array<int, kMemberSlots> DiplomacyAllowed{};
  std::array<int, kMemberSlots> PoliticsAllowed{};
  std::array<int, kKingdomCount> UpkeepLossFlags{};  // a kingdom each, as the save keeps them

  std::array<int, kProvinceCount> CandidateProvinces{};
  int CandidateCount = 0;
  int ActingGeneral = 0, ActingSlot = 0;
  int TargetKingdom = 0, TargetProvince = 0;
  int ReselectFlag = 0;
  int PrisonerKingdom = 0, CurrentPrisoner = 0;
  int PersonnelFlag = 0;
  int Trader = 0, TraderSlot = 0;
  int PersonnelGeneral = 0, PendingPost = 0, SearcherSlot = 0, FoundGeneral = 0;
  int Envoy = 0, EnvoySlot = 0, EnvoyTarget = 0, PersuadeGeneral = 0, PersuadeSlot = 0;
  int DiplomacyReselect = 0;
  int PoliticsGeneral = 0, PoliticsSlot = 0, PoliticsProvince = 0;
};

// Resets the permissions a month's turns start with.
void ResetMonthPermissions(CommandState& commands, int month);

// Subjects of the news items that computer turns show.
struct NewsState {
  int NewsActive = 0;
  int NewsKingdomA = 0, NewsKingdomB = 0;
  int NewsTarget = 0;
  int NewsGeneral = 0;
  int NewsGood = 0;
  int NewsAmount = 0;
  int NewsProvince = 0;
};

// The map's sound slots; -1 when closed.
struct MapSoundSlots {
  int MapBgmSlot = -1;
  int BgmTier = -1;
  int SuccessSoundSlot = -1, FailureSoundSlot = -1, EventSoundSlot = -1, AlarmSoundSlot = -1;
  int ExtraSoundSlot = -1, AttackSoundSlot = -1, DecisionSoundSlot = -1, ExecutionSoundSlot = -1;
  int MonthEventSoundSlot = -1;
};

}  // namespace campaign
