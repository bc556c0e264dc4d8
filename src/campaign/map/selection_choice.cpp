// Where a click in the selection leads, by the selection's code. A handler
// that refuses the province leaves the selection running.
#include <algorithm>
#include <array>

#include "campaign/map/map_scene.h"

namespace campaign {
namespace {

// One code and where it leads. The name is used only when the handler is null; it is then passed
// to StandIn.
struct ChoiceRow {
  int code;
  const char* name;
  int (*handler)(MapScene& scene);
};

constexpr auto kChoices = std::to_array<ChoiceRow>({
    {100, "ShowFactionInfo", [](MapScene& s) { return s.ShowFactionInfo(), 1; }},
    {102, "ShowCountryInfo", [](MapScene& s) { return s.ShowCountryInfo(), 1; }},
    {211, "ChooseAttackProvince", nullptr},
    {212, "ChoosePlunderProvince", nullptr},
    {221, "ChooseAllianceKingdom", [](MapScene& s) { return s.ChooseAllianceTarget(), 1; }},
    {222, "ChoosePersuadeKingdom", [](MapScene& s) { return s.ChoosePersuadeTarget(), 1; }},
    {231, "ChooseBarrierProvince", [](MapScene& s) { return s.ChooseBarrierProvince(); }},
    {232, "ChooseInvestProvince", [](MapScene& s) { return s.ChooseInvestProvince(); }},
});

}  // namespace

// Gives the handler's own answer when the row has one, so a 0 from 231 or 232 keeps the selection
// running. Any other code returns to command mode and answers 1; a row with a null handler, such
// as 211, first passes its name to StandIn.
int MapScene::SelectionChoice(int code) {
  const auto row = std::find_if(kChoices.begin(), kChoices.end(), [code](const ChoiceRow& r) { return r.code == code; });
  if (row != kChoices.end() && row->handler) return row->handler(*this);
  if (row != kChoices.end()) StandIn(row->name);
  EnterCommandMode(0);
  return 1;
}

}  // namespace campaign
