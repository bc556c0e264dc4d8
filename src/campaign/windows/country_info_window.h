#pragma once

#include <string>

#include "campaign/world/world.h"
#include "engine/picture/bitmap_surface.h"
#include "engine/ui/window_base.h"

namespace campaign {

// The good p produces most of, the first of equals.
int BestGood(const Province& p);
// p's castle picture number: 0..8, anything else 0.
int CastleNumber(const Province& p);
// The castle picture's name inside the bitmap folder.
std::string CastlePictureName(int castle);
// "돈 %d", "보석 %d", "가축 %d" or "노비 %d" for p's best good.
std::string BestProduction(const Province& p);

// One province: its castle, owner, power, terrain, best production and
// barrier. A click on the castle shows the owner's faction.
class CountryInfoWindow : public engine::WindowBase {
 public:
  static constexpr int kWidth = 372;
  static constexpr int kHeight = 136;
  static constexpr int kCastleX = 14, kCastleY = 36;

  explicit CountryInfoWindow(World& world = TheWorld()) : world_(world) {}
  ~CountryInfoWindow() override;

  // The opener sets Province first. Flag bit 0 centres the window.
  int OpenCountryInfo(int flags, int x, int y, Scene* parent);
  void Destroy() override;
  int PaintContents(platform::Surface* surface) override;
  int OnLButtonDown(int x, int y) override;

  int Province = 0;
  int BestGoodShown() const { return best_good_; }
  const platform::Surface* CastlePicture() const { return castle_.get(); }

 protected:
  // Shows kingdom k's faction window; it waits until that is closed.
  virtual void ShowFaction(int k);

 private:
  World& world_;
  int best_good_ = 0;
  engine::SurfacePtr castle_;
};

}  // namespace campaign
