// The right-button menu's information windows, opened from its selections.
#include "campaign/map/map_scene.h"
#include "campaign/windows/country_info_window.h"
#include "campaign/windows/faction_info_window.h"

namespace campaign {

void MapScene::ShowFactionInfo() {
  // Without a kingdom selected there is nothing to show, and the scene returns to the menu.
  if (!IsKingdomNumber(Selection.SelectedOwner)) {
    ReturnToMenu();
    return;
  }
  FactionInfoWindow window(world_);
  window.Kingdom = Selection.SelectedOwner;
  // The window runs only if it opened, but is destroyed either way.
  if (window.OpenFactionInfo(1, 0, 0, this)) window.RunModal();
  window.Destroy();
}

void MapScene::ShowCountryInfo() {
  // The same guard for a province: a selection without a valid one opens no window.
  if (!IsProvinceNumber(Selection.SelectedProvince)) {
    ReturnToMenu();
    return;
  }
  CountryInfoWindow window(world_);
  window.Province = Selection.SelectedProvince;
  if (window.OpenCountryInfo(1, 0, 0, this)) window.RunModal();
  window.Destroy();
}

}  // namespace campaign
