#pragma once

#include "campaign/world/world.h"

namespace campaign {

inline constexpr int kHoldingCap = 999;

// The merchant's price correction for trader g: Random(11) plus his wits
// and charm; 0 inside the fair band, else how far outside it.
int HaggleRoll(const World& world, int g);

// a x f rounded up to a whole number, as a price is. Products that miss a
// whole number by floating-point noise only (10 x 0.3) count as that whole
// number: 1e-9 of tolerance.
int PriceRoundedUp(int amount, double factor);
// a x f truncated, as proceeds and the trade window's labels are.
int PriceTruncated(int amount, double factor);

// Every price factor is one the month-0 update gives (0.2..2.9): only then
// does the merchant come, so no rule divides by a factor of 0.
bool TradeOffered(const World& world);

struct TradeOutcome {
  int amount = 0;  // goods bought or sold
  int price = 0;   // currency paid (buying) or the proceeds q (selling)
};

// Kingdom k buys `amount` of good g with haggle r, at most up to the cap of
// 999; it pays at least 1 and never more than it holds.
TradeOutcome BuyGoodsFor(World& world, int k, int g, int amount, int r);
// Kingdom k sells `amount` of good g with haggle r; a sale that would lift
// the currency to 1000 stops it at 999 and sells what that price covers, but
// never more than was chosen or is held, and the currency never goes below 0.
TradeOutcome SellGoodsFor(World& world, int k, int g, int amount, int r);

// The trade window's arithmetic: mode 1 buying, 0 selling; holding and
// currency are h[g] and h[c] before the trade.
struct TradeTerms {
  int mode = 1;
  double factor = 0.1;
  int holding = 0;
  int currency = 0;
};
int TradeStartAmount(const TradeTerms& t);
// The currency label after a trade of n.
int CurrencyAfter(const TradeTerms& t, int n);
// The amount after stepping `step` up (more) or down from `amount`.
int SteppedAmount(const TradeTerms& t, int amount, int step, bool more);

}  // namespace campaign

namespace campaign {

// The pages after a trade, in order: who speaks and what.
enum class TradeLine {
  kTraderProtests,    // levy phrase 11: the price is too dear
  kTraderGivesIn,     // levy phrase 12
  kMerchantConcedes,  // "흥정에 강하시군요"
  kMerchantPleads,    // "불경기라"
  kResult,            // the trader's report of the deal
};
// buying: the haggle r in the buyer's favour when negative; selling: in the
// seller's favour when positive.
int TradePageLines(bool buying, int amount, int r, TradeLine* out);

}  // namespace campaign
