// The merchant's arithmetic: the haggle, buying and selling against the
// currency good, the trade window's steps and the pages a deal gives.
#include <gtest/gtest.h>

#include <vector>

#include "campaign/commands/trade_rules.h"
#include "scripted_random.h"

namespace {

using namespace campaign;

constexpr int kK = 0, kGood = 1, kCurrency = 3;

World Market(int holding, int currency, double factor) {
  World w{};
  Kingdom& k = w.KingdomTable[kK];
  k.currency = kCurrency;
  k.goods[kGood] = static_cast<int16_t>(holding);
  k.goods[kCurrency] = static_cast<int16_t>(currency);
  for (double& f : w.TradePriceFactors) f = 1.0;
  w.TradePriceFactors[kGood] = factor;
  return w;
}

TEST(HaggleRoll, OnlyRollsOutsideTheFairBandMoveThePrice) {
  struct Case {
    int wits, charm, draw, result;
  };
  // With both abilities at 0 the result is the draw minus 3 until it reaches 0: draw 0 gives -3, 2
  // gives -1, 3 gives 0. The pair 44 and 29 tests the upper edge, where draw 1 is still fair and
  // draw 2 is the first to give 1.
  const Case cases[] = {
      {0, 0, 0, -3},  {0, 0, 2, -1},  {0, 0, 3, 0},   {44, 29, 1, 0},
      {44, 29, 2, 1}, {50, 50, 10, 21}, {9, 4, 1, -1}, {9, 4, 2, 0},
  };
  for (const Case& c : cases) {
    World w{};
    w.GeneralTable[7].intelligence = static_cast<int16_t>(c.wits);
    w.GeneralTable[7].charm = static_cast<int16_t>(c.charm);
    // The script is not handed to HaggleRoll, so it must be alive before the call even though no
    // later line names it.
    ScriptedRandom draws({{11, c.draw}});
    EXPECT_EQ(HaggleRoll(w, 7), c.result) << c.wits << "/" << c.charm << " draw " << c.draw;
  }
}

// The fraction goes against the trader both ways: 3 x 1.5 = 4.5 costs 5 when buying and brings 4
// when selling.
TEST(Prices, BuyingRoundsUpWithATolerance_SellingTruncates) {
  EXPECT_EQ(PriceRoundedUp(10, 0.3), 3) << "10 x 0.3 is 3, not 4";
  EXPECT_EQ(PriceRoundedUp(10, 0.31), 4);
  EXPECT_EQ(PriceRoundedUp(3, 1.5), 5);
  EXPECT_EQ(PriceRoundedUp(0, 2.9), 0);
  EXPECT_EQ(PriceTruncated(3, 1.5), 4);
  EXPECT_EQ(PriceTruncated(7, 0.2), 1);
}

struct Deal {
  int holding, currency;
  double factor;
  int amount, r;
  int held_after, currency_after, traded, price;
};

// The amount is cut to the room below 999 first, then priced, then r is added. With 995 held only
// 4 of 10 are bought, for 4. With 30 bought at 1.0 and r 3 the price would be 33, but 20 is all
// there is, so 20 is paid. In the last row the price is still reported as 1 although nothing can
// be taken.
TEST(BuyGoods, PaysTheRoundedPriceAtLeastOneAndNeverMoreThanItHas) {
  const Deal cases[] = {
      {100, 500, 1.5, 10, 0, 110, 485, 10, 15},
      {100, 500, 0.3, 10, 0, 110, 497, 10, 3},
      {100, 500, 1.5, 10, 2, 110, 483, 10, 17},
      {999, 50, 1.0, 10, 0, 999, 49, 0, 1},   // nothing bought, still pays 1
      {995, 500, 1.0, 10, 0, 999, 496, 4, 4},  // up to the cap
      {100, 500, 1.0, 2, -5, 102, 499, 2, 1},
      {100, 20, 1.0, 30, 3, 130, 0, 30, 20},
      {100, 0, 1.0, 5, 0, 105, 0, 5, 1},       // floored at 0
  };
  for (const Deal& c : cases) {
    World w = Market(c.holding, c.currency, c.factor);
    const TradeOutcome o = BuyGoodsFor(w, kK, kGood, c.amount, c.r);
    EXPECT_EQ(w.KingdomTable[kK].goods[kGood], c.held_after) << c.holding << " " << c.amount << " r " << c.r;
    EXPECT_EQ(w.KingdomTable[kK].goods[kCurrency], c.currency_after) << c.holding << " " << c.amount;
    EXPECT_EQ(o.amount, c.traded);
    EXPECT_EQ(o.price, c.price);
  }
}

// When the proceeds would pass 999, the room left sets the price and the amount is worked back
// from it, rounded up: from 990 there is room for 9, and 9 / 2.0 = 4.5 sells 5. From 980 the room
// is 19, and 19 / 1.5 gives 13, which is then cut to the 5 held or chosen. A negative price is
// reported as it is, while the currency stops at 0.
TEST(SellGoods, StopsTheCurrencyAt999AndNeverSellsMoreThanChosenOrHeld) {
  const Deal cases[] = {
      {100, 500, 1.5, 10, 0, 90, 515, 10, 15},
      {10, 100, 1.0, 5, -2, 5, 103, 5, 3},
      {100, 990, 2.0, 50, 0, 95, 999, 5, 9},  // the cap sells only what 9 covers
      {5, 980, 1.5, 5, 20, 0, 999, 5, 19},    // would sell 13 of 5 held
      {40, 980, 1.5, 5, 20, 35, 999, 5, 19},  // would sell 13 of 5 chosen
      {10, 2, 0.5, 1, -5, 9, 0, 1, -5},       // a poor haggle leaves 0, not -3
  };
  for (const Deal& c : cases) {
    World w = Market(c.holding, c.currency, c.factor);
    const TradeOutcome o = SellGoodsFor(w, kK, kGood, c.amount, c.r);
    EXPECT_EQ(w.KingdomTable[kK].goods[kGood], c.held_after) << c.holding << "/" << c.currency << " r " << c.r;
    EXPECT_EQ(w.KingdomTable[kK].goods[kCurrency], c.currency_after) << c.holding << "/" << c.currency;
    EXPECT_EQ(o.amount, c.traded);
    EXPECT_EQ(o.price, c.price);
  }
}

TEST(TradeOffered, OnlyWhenEveryFactorIsOneTheUpdateGives) {
  World w = Market(0, 0, 1.0);
  EXPECT_TRUE(TradeOffered(w));
  // One factor outside the range is enough to close the trade, though the others are all 1.0. The
  // nearest accepted values tested are 0.2 and 2.9.
  for (double f : {0.0, 0.1, 3.0}) {
    w.TradePriceFactors[2] = f;
    EXPECT_FALSE(TradeOffered(w)) << f;
  }
  // The loop left 3.0 in slot 2, so it has to be replaced before the trade can be offered again.
  w.TradePriceFactors[2] = 0.2;
  w.TradePriceFactors[0] = 2.9;
  EXPECT_TRUE(TradeOffered(w));
  World zero = Market(10, 10, 0.0);
  EXPECT_EQ(SellGoodsFor(zero, kK, kGood, 5, 0).amount, 0) << "no division by a factor of 0";
  // The currency of 10 would cover any amount at factor 0, yet the step leaves the amount at 0.
  EXPECT_EQ(SteppedAmount({1, 0.0, 0, 10}, 0, 5, true), 0);
}

TEST(TradeWindow, TheAmountStartsAtOneWhenATradeIsPossible) {
  struct Case {
    TradeTerms t;
    int start;
  };
  // Terms read mode, factor, holding, currency; mode 1 buys and mode 0 sells. One piece at 1.5
  // costs 2, so a currency of 2 allows a start and 1 does not. The good that would grow must be
  // below 900: the holding when buying, the currency when selling.
  const Case cases[] = {
      {{1, 1.5, 100, 2}, 1}, {{1, 1.5, 100, 1}, 0}, {{1, 1.0, 900, 500}, 0}, {{1, 1.0, 899, 1}, 1},
      {{0, 1.5, 1, 899}, 1}, {{0, 1.5, 0, 100}, 0}, {{0, 1.5, 50, 900}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TradeStartAmount(c.t), c.start) << c.t.mode << " " << c.t.holding << " " << c.t.currency;
}

TEST(TradeWindow, StepsKeepTheCurrencyLabelAbove0AndBelow1000) {
  struct Case {
    TradeTerms t;
    int amount, step;
    bool more;
    int n;
  };
  // A step past the holding's limit is cut to what fits, so 18 + 5 becomes 20, and a step down
  // stops at 0. At 1.5 with 10 to spend, 6 pieces cost 9 but 7 cost 11, so the amount stays at 6.
  const Case cases[] = {
      {{1, 1.5, 100, 500}, 1, 1, true, 2},     {{1, 1.5, 100, 500}, 1, 5, true, 6},
      {{1, 1.0, 995, 500}, 3, 5, true, 4},     // the cap of the good
      {{1, 0.3, 0, 10}, 33, 1, true, 33},      // 10 - 34 x 0.3 would go below 0
      {{1, 1.5, 0, 10}, 6, 1, true, 6},
      {{0, 1.5, 20, 500}, 18, 5, true, 20},    // at most what is held
      {{0, 2.0, 900, 990}, 4, 1, true, 4},     // 990 + 5 x 2 reaches 1000
      {{0, 2.0, 900, 990}, 3, 1, true, 4},
      {{1, 1.5, 100, 500}, 3, 5, false, 0},    {{0, 1.5, 100, 500}, 9, 5, false, 4},
  };
  for (const Case& c : cases) {
    const int n = SteppedAmount(c.t, c.amount, c.step, c.more);
    EXPECT_EQ(n, c.n) << c.t.mode << " from " << c.amount << " by " << c.step;
    const int label = CurrencyAfter(c.t, n);
    // 0 itself is a valid label: 33 x 0.3 = 9.9 costs all 10.
    EXPECT_GE(label, 0);
    EXPECT_LT(label, 1000);
  }
  EXPECT_EQ(CurrencyAfter({1, 1.5, 0, 100}, 3), 95);
  EXPECT_EQ(CurrencyAfter({0, 1.5, 0, 100}, 3), 104);
}

TEST(TradePages, OrderFollowsWhoWonTheHaggle) {
  using L = TradeLine;
  struct Case {
    bool buying;
    int amount, r;
    std::vector<L> lines;
  };
  // r is added to the price, so its sign means the opposite for a buyer and a seller: -2 is a gain
  // when buying and a loss when selling. The trader protests first where the haggle went his way,
  // and the merchant pleads first where it did not. With amount 0 the protest stands alone, even
  // though r is 5.
  const Case cases[] = {
      {true, 0, 5, {L::kTraderProtests}},
      {true, 10, 0, {L::kResult}},
      {true, 10, -2, {L::kTraderProtests, L::kMerchantConcedes, L::kResult}},
      {true, 10, 3, {L::kMerchantPleads, L::kTraderGivesIn, L::kResult}},
      {false, 10, 0, {L::kResult}},
      {false, 10, 3, {L::kTraderProtests, L::kMerchantConcedes, L::kResult}},
      {false, 10, -2, {L::kMerchantPleads, L::kTraderGivesIn, L::kResult}},
  };
  for (const Case& c : cases) {
    // Three is the longest exchange in the table. Only the first n entries are compared, since the
    // rest of the array is never set.
    TradeLine out[3];
    const int n = TradePageLines(c.buying, c.amount, c.r, out);
    EXPECT_EQ(std::vector<L>(out, out + n), c.lines) << c.buying << " " << c.amount << " r " << c.r;
  }
}

}  // namespace
