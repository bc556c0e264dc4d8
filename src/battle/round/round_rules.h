#pragma once

// The battle round's rules over the world: who gets a card, who refuses to
// fight, who is set against whom, the rivals' meetings and their music, the
// panels' slides and where a decided war goes next.

#include <array>
#include <vector>

#include "battle/records.h"
#include "campaign/world/world.h"

namespace battle {

// A selection no unit has: the retreat button.
inline constexpr int kRetreatButton = campaign::kArmyUnits;
inline constexpr int kNoSelection = -1;

// Cards are drawn packed from the left; unit[c] is the unit (member slot)
// that card c stands for.
struct CardMap {
  int count = 0;
  int unit[campaign::kArmyUnits] = {};
  // The card of unit u, -1 when it has none.
  int CardOf(int u) const;
};

// The general in member slot u of kingdom k, null for an empty or damaged
// slot: every table read goes through here.
const campaign::General* UnitGeneral(const campaign::World& world, int kingdom, int u);

// The units of kingdom k that get a card: member slots 0..4 holding a real
// general.
CardMap BuildCards(const campaign::World& world, int kingdom);

// What entering the round does to an army: each carded unit's morale
// penalty cleared and its able flag dropped without soldiers; the moves of
// generals 186, 187 and 209 come back. The opponent's units also roll
// whether they refuse to fight (three draws, each only when the one before
// held).
void PrepareArmy(const campaign::World& world, int kingdom, const CardMap& cards, bool opponent, BattleArmy* army);

// A unit that may be sent: carded, able and with soldiers.
bool UnitCanFight(const campaign::World& world, int kingdom, const BattleArmy& army, int u);
bool AnyUnitAble(const BattleArmy& army, const CardMap& cards);

// The opponent's general for the round: the fighting unit with the most
// soldiers, the first of equals; -1 none.
int PickOpponentUnit(const campaign::World& world, int kingdom, const CardMap& cards, const BattleArmy& army);
// The player's first selection: the first fighting unit, replaced by any
// later one with strictly more soldiers; -1 none.
int DefaultPlayerUnit(const campaign::World& world, int kingdom, const CardMap& cards, const BattleArmy& army);

// The leading general: the kingdom's strategist when it has one, else its
// lord; -1 when neither slot holds a general.
int LeadingGeneralOf(const campaign::World& world, int kingdom);

// The first rival pair row holding both generals in either order, -1 none.
int FindRivalPair(const campaign::World& world, int a, int b);
// The duel music number of a rival row (kDuelNoMusic: the round's music
// goes on): only rows below 170 have one.
int DuelMusicOf(int rival_row, int a, int b);

// Left and right arrows over the cards and the retreat button: the new
// selection, or `selected` when the move is refused.
int StepSelection(const campaign::World& world, int kingdom, const CardMap& cards, const BattleArmy& army,
                  int selected, int direction);

// --- the panels' slides ---
inline constexpr int kSlidePanels = 5;
inline constexpr int kSlideStep = 30;
using PanelXs = std::array<int, kSlidePanels>;
struct SlidePanel {
  int left, top, right, bottom;  // where the panel lies on the composed screen
  int in_from, out_to;
};
extern const SlidePanel kRoundPanels[kSlidePanels];
// The panels' x of each step from `from` to `to`, 30 pixels a step, each
// stopping exactly at its end; the first entry is the first step's.
std::vector<PanelXs> SlidePositions(const PanelXs& from, const PanelXs& to);
PanelXs RoundPanelsHome();
PanelXs RoundPanelsIn();
PanelXs RoundPanelsOut();

// --- after the war ---
enum class FollowUpKind { kMap, kSiege, kAssault };
struct FollowUp {
  FollowUpKind kind;
  int outcome;      // for the map: BattleHandover::outcome
  int castleFlag;   // for the siege and the assault
};
// Where a decided war goes: war_outcome 1 won, 3 lost, 0 retreated. Takes
// Random(10) only for the assault on a weak province.
FollowUp DecideFollowUp(const campaign::World& world, int war_outcome, int opponent_kingdom, int province,
                        int player_kingdom);

// The round screen's phrases by the leading general's phrase row (0..12).
inline constexpr int kPhraseRows = 13;
extern const char* const ChooseGeneralPhrases[kPhraseRows];
extern const char* const RetreatAskPhrases[kPhraseRows];
extern const char* const RetreatPhrases[kPhraseRows];
extern const char* const VictoryPhrases[kPhraseRows];
extern const char* const DefeatPhrases[kPhraseRows];
// Row of a general's phrases, 0 for a general outside the table or a row
// outside 0..12.
int PhraseRowOf(const campaign::World& world, int general);

}  // namespace battle
