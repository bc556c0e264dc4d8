#pragma once

#include <array>
#include <string>
#include <vector>

#include "campaign/computer/turn_map.h"
#include "campaign/world/world.h"

namespace campaign {

// The map seam for months without a map: levy pages go on with their next
// step at once, every other page is counted and let go.
class QuietTurnMap : public TurnMap {
 public:
  NewsState& News() override { return news_; }
  void ShowPages(const std::vector<TurnPage>& pages, int continuation) override;
  void RememberProposal(int, int) override {}
  void SetWarTarget(int, int) override {}
  void MarkAttackedProvince(int) override {}
  void MarkUpkeepLoss(int) override {}
  void PlaySound(TurnSound) override {}
  void OpenLevyCommands() override {}
  void ResumeMonth() override {}
  // Called after each kingdom's turn of the month.
  virtual void AfterTurn(int /*k*/) {}

  // The levy step the last pages asked for (1301, 1302), taken once; 0 none.
  int TakeLevyStep();

  // What the months told: pages by continuation code, news items by kind.
  std::array<int, 1600> pages_by_code{};
  std::array<int, 32> news_by_kind{};

 private:
  NewsState news_;
  int levy_step_ = 0;
};

// One month of the computer kingdoms as the map runs it, for every kingdom
// (set PlayerKingdom outside 0..39 for a world without a player): January's
// income, the shuffled forty turns, the month's end and the generals'
// growth.
void RunComputerMonth(World& world, QuietTurnMap& map);

// The first broken table invariant of a world in play, or "" when it holds.
std::string CheckWorldInvariants(const World& world);

// A few lines on the state of the world and what the months told.
std::string DescribeHistory(const World& world, const QuietTurnMap& map, int months);

}  // namespace campaign
