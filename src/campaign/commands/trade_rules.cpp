/*
 * Computes the merchant's deals and the trade window's limits. HaggleRoll gives one correction r,
 * which is added to the price when buying and to the proceeds when selling, and TradePageLines
 * turns the same r into the dialogue. The window's functions leave r out, so the final sum can
 * differ from its label. Buying and selling change the kingdom's goods directly and return an
 * empty outcome for invalid input.
 */
#include "campaign/commands/trade_rules.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/random.h"

namespace campaign {
namespace {

// The tolerance admits factors such as 0.2 that floating-point arithmetic leaves a hair outside
// the range.
bool FactorUsable(double f) { return f >= 0.2 - 1e-9 && f <= 2.9 + 1e-9; }

bool IsGood(int g) { return g >= 0 && g < kGoodCount; }

}  // namespace

int HaggleRoll(const World& w, int g) {
  const General* general = FindGeneral(w, g);
  const int wits = general ? general->intelligence : 0, charm = general ? general->charm : 0;
  // Charm weighs twice as much as wits. With 20 in both and a roll of 10, d is 10 + 4 + 8 + 3 =
  // 25, so the result is 3.
  const int d = engine::Random(11) + wits / 5 + 2 * (charm / 5) + 3;
  if (d > 22) return d - 22;
  if (d < 6) return d - 6;
  return 0;
}

int PriceRoundedUp(int amount, double factor) { return static_cast<int>(std::ceil(amount * factor - 1e-9)); }

int PriceTruncated(int amount, double factor) { return static_cast<int>(amount * factor); }

bool TradeOffered(const World& w) {
  return std::all_of(std::begin(w.TradePriceFactors), std::end(w.TradePriceFactors), FactorUsable);
}

TradeOutcome BuyGoodsFor(World& w, int k, int g, int amount, int r) {
  Kingdom* kd = FindKingdom(w, k);
  if (!kd || !IsGood(g) || !IsGood(kd->currency)) return {};
  int16_t& held = kd->goods[g];
  int16_t& currency = kd->goods[kd->currency];
  const double f = w.TradePriceFactors[g];
  int a = amount;
  // The cap comes before the price, so only goods that fit are charged: holding 990 and asking for
  // 20 buys 9.
  if (held + a > kHoldingCap) a = kHoldingCap - held;
  held = static_cast<int16_t>(held + a);
  int p = PriceRoundedUp(a, f) + r;
  if (p > currency) p = currency;
  if (p <= 0) p = 1;
  currency = static_cast<int16_t>(std::max(currency - p, 0));
  return {a, p};
}

TradeOutcome SellGoodsFor(World& w, int k, int g, int amount, int r) {
  Kingdom* kd = FindKingdom(w, k);
  if (!kd || !IsGood(g) || !IsGood(kd->currency)) return {};
  int16_t& held = kd->goods[g];
  int16_t& currency = kd->goods[kd->currency];
  const double f = w.TradePriceFactors[g];
  if (f <= 0.0) return {};
  int a = amount;
  int q = r + PriceTruncated(a, f);
  if (currency + q >= 1000) {
    q = kHoldingCap - currency;
    // Adding 1 before truncating rounds a broken quotient up. With currency 990 and factor 2, q is
    // 9 and 9 / 2 + 1 gives 5 goods.
    a = static_cast<int>((kHoldingCap - currency) / f + 1);
    // The goods this price covers, but not more than was offered or held.
    a = std::min({a, amount, static_cast<int>(held)});
  }
  if (a != 0) {
    held = static_cast<int16_t>(held - a);
    // A poor haggle on a small sale costs at most what the kingdom has.
    currency = static_cast<int16_t>(std::max(currency + q, 0));
  }
  return {a, q};
}

int TradeStartAmount(const TradeTerms& t) {
  if (t.mode == 1) return t.currency >= t.factor && t.holding < 900 ? 1 : 0;
  return t.holding >= 1 && t.currency < 900 ? 1 : 0;
}

int CurrencyAfter(const TradeTerms& t, int n) {
  return t.mode == 1 ? static_cast<int>(t.currency - n * t.factor) : static_cast<int>(t.currency + n * t.factor);
}

int SteppedAmount(const TradeTerms& t, int amount, int step, bool more) {
  if (!more) return std::max(amount - step, 0);
  if (t.factor <= 0.0) return amount;
  int n = amount + step;
  if (t.mode == 1) {
    n = std::min(n, kHoldingCap - t.holding);
    // Stops at what the currency covers: 10 at factor 0.3 allows 33.
    if (t.currency - PriceTruncated(n, t.factor) <= 0) n = static_cast<int>(t.currency / t.factor);
  } else {
    n = std::min(n, t.holding);
    // Rounds down, unlike the sale itself: currency 990 at factor 2 allows 4.
    if (t.currency + PriceTruncated(n, t.factor) >= 1000) n = static_cast<int>((kHoldingCap - t.currency) / t.factor);
  }
  return n;
}

}  // namespace campaign

namespace campaign {

int TradePageLines(bool buying, int amount, int r, TradeLine* out) {
  using L = TradeLine;
  if (buying && amount == 0) {
    out[0] = L::kTraderProtests;
    return 1;
  }
  const int favour = buying ? -r : r;  // > 0: the trader beat the merchant down
  int n = 0;
  if (favour > 0) {
    out[n++] = L::kTraderProtests;
    out[n++] = L::kMerchantConcedes;
  } else if (favour < 0) {
    out[n++] = L::kMerchantPleads;
    out[n++] = L::kTraderGivesIn;
  }
  out[n++] = L::kResult;
  return n;
}

}  // namespace campaign
