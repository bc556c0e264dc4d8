#pragma once

#include "campaign/world/world.h"

// The player's politics months: a general raises the barrier or the power
// of one of the kingdom's provinces, paying in the kingdom's currency good.
namespace campaign {

inline constexpr int kBarrierCost = 50;
inline constexpr int kInvestCost = 10;
inline constexpr int kPowerLimit = 200;

// 1 when kingdom k holds at least cost of its currency good.
int CanPay(const World& world, int k, int cost);

// General g of kingdom k raises the barrier of province p: the roll, the
// payment, the rise (no upper limit) and his domestic growth once more.
// Returns the rise.
int RaiseBarrier(World& world, int k, int g, int p);

// The same for an investment in p's power, which stops at 200. Returns the
// power actually gained.
int RaiseInvestment(World& world, int k, int g, int p);

}  // namespace campaign
