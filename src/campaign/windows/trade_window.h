#pragma once

#include "engine/ui/window_base.h"

namespace campaign {

// How much of one good the merchant trades: the amount and the currency
// left after the deal, stepped with two spin buttons.
class TradeWindow : public engine::WindowBase {
 public:
  static constexpr int kWidth = 161;
  static constexpr int kHeight = 118;
  static constexpr int kMoreId = 100, kLessId = 101, kAmountId = 103, kCurrencyId = 104, kOkId = 105, kCancelId = 106;

  // Creates the window centred on the screen.
  int OpenTrade();
  int Create(int x, int y, int w, int h, Scene* parent) override;
  int PaintContents(platform::Surface* surface) override;
  int OnCommand(int id, int code) override;

  int Mode = 1;  // 1 buying, 0 selling
  int Good = 0;
  double Factor = 0.1;
  int Amount = 0;
  int Holding = 0;
  int CurrencyGood = 3;
  int CurrencyHolding = 0;

 private:
  void ShowNumbers();
};

}  // namespace campaign
