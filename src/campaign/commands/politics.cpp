// Barrier and investment: the politics months' commands.
#include "campaign/commands/politics.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "campaign/commands/command_steps.h"
#include "campaign/map/map_scene.h"
#include "campaign/texts/world_texts.h"
#include "campaign/world/growth.h"
#include "campaign/world/kingdom_rolls.h"
#include "engine/display/display.h"
#include "engine/picture/pictures.h"

namespace campaign {
namespace {

// These codes also serve as the map selection's code and as the continuation of the refusal pages.
constexpr int kBarrierCode = 231, kInvestCode = 232;
constexpr int kBarrierDo = 511, kBarrierCancel = 512, kInvestDo = 513, kInvestCancel = 514;
constexpr int kSelectProvince = 0;

// Points into the kingdom's goods, so writing through it is the payment. Null means a bad kingdom
// number or a currency index outside the goods table, and the callers then skip the payment.
int16_t* CurrencyHolding(World& world, int k) {
  Kingdom* kingdom = IsKingdomNumber(k) ? FindKingdom(world, k) : nullptr;
  if (!kingdom || kingdom->currency < 0 || kingdom->currency >= kGoodCount) return nullptr;
  return &kingdom->goods[kingdom->currency];
}

// Politics phrase n in general g's words.
std::string Phrase(const World& world, int n, int g) {
  // Without a general the phrase comes from row 0, so a face of -1 still gets words.
  const General* general = IsGeneralNumber(g) ? FindGeneral(world, g) : nullptr;
  return AdvisorPhrase(kAdvisorPolitics, n, general ? general->phraseRow : 0);
}

}  // namespace

int CanPay(const World& world, int k, int cost) {
  const Kingdom* kingdom = IsKingdomNumber(k) ? FindKingdom(world, k) : nullptr;
  if (!kingdom || kingdom->currency < 0 || kingdom->currency >= kGoodCount) return 0;
  return kingdom->goods[kingdom->currency] >= cost;
}

// Does not test the balance itself. Callers must ask CanPay first, as PoliticsCommand does, or the
// holding can drop below 0.
int RaiseBarrier(World& world, int k, int g, int p) {
  const int d = BarrierAmount(world, k, g, p);
  if (int16_t* h = CurrencyHolding(world, k)) *h = static_cast<int16_t>(*h - kBarrierCost);
  if (IsProvinceNumber(p)) world.ProvinceTable[p].barrier = static_cast<int16_t>(world.ProvinceTable[p].barrier + d);
  GrowthOnDomestic(world, g, k);
  return d;
}

// The full cost is paid even when the limit cuts the gain. With power 195 and a roll of 10, power
// becomes 200 and 5 is returned.
int RaiseInvestment(World& world, int k, int g, int p) {
  const int d = InvestAmount(world, k, g, p);
  if (int16_t* h = CurrencyHolding(world, k)) *h = static_cast<int16_t>(*h - kInvestCost);
  int gained = 0;
  if (IsProvinceNumber(p)) {
    int16_t& power = world.ProvinceTable[p].power;
    // Copied by value because power is a reference that the next line changes.
    const int old = power;
    power = static_cast<int16_t>(std::min(old + d, kPowerLimit));
    // Stays at 0 if the power already stood above the limit and was pulled down to it.
    gained = std::max(power - old, 0);
  }
  GrowthOnDomestic(world, g, k);
  return gained;
}

// One page, without fade; the pages' end goes where code says.
void MapScene::PoliticsPage(int face, const std::string& text, MapPicture picture, int code) {
  Pages.Clear();
  Pages.Set(0, face, MessageText::Text(text), std::move(picture));
  Pages.PageCount = 1;
  Pages.ContinuationCode = code;
  StartMessages(0);
}

// Shared start of both commands: check the money, choose a general, then hand over to the map
// selection. The province and the confirmation follow in later calls, so the choice is kept in
// Commands meanwhile.
int MapScene::PoliticsCommand(int code) {
  const bool barrier = code == kBarrierCode;
  if (!CanPay(world_, world_.PlayerKingdom, barrier ? kBarrierCost : kInvestCost)) {
    // The barrier's refusal is the advisor's, the investment's whoever
    // stands beside the menu.
    const int face = barrier ? AdvisorGeneral : FaceGeneral;
    Commands.PoliticsGeneral = -1;
    PoliticsPage(face, Phrase(world_, barrier ? 6 : 8, face), nullptr, code);
    return 1;
  }
  command_steps::Ask(*this, barrier ? "누가 결계 증가를 할까요?" : "누가 투자를 할까요?", -1);
  const int chosen = command_steps::ChooseMember(*this, world_.PlayerKingdom, Commands.PoliticsAllowed.data());
  // -2 leaves at once with 0 and does not rebuild the menu; other negative answers count as
  // handled and go back to it.
  if (chosen == -2) return 0;
  if (chosen < 0) {
    ReturnToMenu();
    return 1;
  }
  const int general = world_.KingdomTable[world_.PlayerKingdom].members[chosen];
  Commands.PoliticsGeneral = general;
  // The slot is kept beside the general's number because PoliticsAllowed is indexed by slot.
  Commands.PoliticsSlot = chosen;
  // Starts the selection on the player's lowest-numbered province; both fields stay -1 if he owns
  // none.
  Selection.SelectedProvince = Selection.SelectedOwner = -1;
  for (int p = 0; p < kProvinceCount; ++p) {
    if (world_.ProvinceOwners[p] == world_.PlayerKingdom) {
      Selection.SelectedProvince = p;
      Selection.SelectedOwner = world_.PlayerKingdom;
      break;
    }
  }
  BeginMapSelect(kSelectProvince, code);
  return 1;
}

int MapScene::CommandBarrier() { return PoliticsCommand(kBarrierCode); }

int MapScene::CommandInvest() { return PoliticsCommand(kInvestCode); }

// Confirmation buttons "실행" / "취소" with the acting general's words.
void MapScene::PoliticsConfirmation(int phrase, int go, int cancel) {
  // Copies the selection, so the confirmation acts on the province that was asked about.
  Commands.PoliticsProvince = Selection.SelectedProvince;
  HintText = MessageText::Text(Phrase(world_, phrase, Commands.PoliticsGeneral));
  SetFace(Commands.PoliticsGeneral);
  Buttons.ButtonCount = 2;
  Buttons.ButtonTexts[0] = "실행";
  Buttons.ButtonCodes[0] = go;
  Buttons.ButtonTexts[1] = "취소";
  Buttons.ButtonCodes[1] = cancel;
  Buttons.HoverButton = -1;
  MapMode = kMapCommandMenu;
}

int MapScene::ChooseBarrierProvince() {
  const int p = Selection.SelectedProvince;
  // The selection can name a foreign province. Returning 0 refuses it and changes nothing.
  if (!IsProvinceNumber(p) || world_.ProvinceOwners[p] != world_.PlayerKingdom) return 0;
  PoliticsConfirmation(5, kBarrierDo, kBarrierCancel);
  return 1;
}

int MapScene::ChooseInvestProvince() {
  const int p = Selection.SelectedProvince;
  if (!IsProvinceNumber(p) || world_.ProvinceOwners[p] != world_.PlayerKingdom) return 0;
  // A province already at the limit gets a page instead of the question, so nothing is paid and
  // the general keeps his permission.
  if (world_.ProvinceTable[p].power < kPowerLimit) {
    PoliticsConfirmation(10, kInvestDo, kInvestCancel);
    return 1;
  }
  // Read before the reset, since the page still needs his face and his phrase row.
  const int g = Commands.PoliticsGeneral;
  Commands.PoliticsGeneral = -1;
  PoliticsPage(g, "더이상의 국력증강은 무리" + Phrase(world_, 17, g), nullptr, kInvestCode);
  return 1;
}

int MapScene::ConfirmBarrier(int code) {
  // Any code other than the go-ahead cancels, before the general's permission or the currency is
  // touched.
  if (code != kBarrierDo) {
    EnterCommandMode(0);
    return 1;
  }
  const int g = Commands.PoliticsGeneral, p = Commands.PoliticsProvince;
  // The general has now used his turn: the next ChooseMember call receives this flag as 0.
  if (Commands.PoliticsSlot >= 0 && Commands.PoliticsSlot < kMemberSlots) Commands.PoliticsAllowed[Commands.PoliticsSlot] = 0;
  const int d = RaiseBarrier(world_, world_.PlayerKingdom, g, p);
  char text[160];
  std::snprintf(text, sizeof text, "%s의 결계가\n%d 증강%s", IsProvinceNumber(p) ? world_.ProvinceTable[p].name : "", d,
                Phrase(world_, 19, g).c_str());
  PoliticsPage(g, text, engine::LoadCommandPicture(1), kBarrierDo);
  return 1;
}

int MapScene::ConfirmInvest(int code) {
  if (code != kInvestDo) {
    EnterCommandMode(0);
    return 1;
  }
  const int g = Commands.PoliticsGeneral, p = Commands.PoliticsProvince;
  if (Commands.PoliticsSlot >= 0 && Commands.PoliticsSlot < kMemberSlots) Commands.PoliticsAllowed[Commands.PoliticsSlot] = 0;
  // The page shows the gain after the limit, not the roll, so it matches the change in the
  // province's power.
  const int gained = RaiseInvestment(world_, world_.PlayerKingdom, g, p);
  char text[160];
  std::snprintf(text, sizeof text, "%s의 국력이\n%d 상승%s", IsProvinceNumber(p) ? world_.ProvinceTable[p].name : "",
                gained, Phrase(world_, 19, g).c_str());
  PoliticsPage(g, text, engine::LoadCommandPicture(2), kInvestDo);
  return 1;
}

}  // namespace campaign
