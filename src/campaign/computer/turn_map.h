#pragma once

#include <vector>

#include "campaign/map/map_state.h"

namespace campaign {

// Where a computer turn's page takes its picture from.
enum class TurnPicture { kNone, kEvent, kCommand };

// The map's sounds a turn asks for.
enum class TurnSound { kNone, kEvent, kExtra, kAttack, kSuccess, kFailure, kDecision };

// A page face that stands for whoever the map shows at the time.
inline constexpr int kMapFace = -2;

struct TurnPage {
  int face = kMapFace;
  MessageText text;
  TurnPicture picture_kind = TurnPicture::kNone;
  int picture = 0;
  TurnSound sound = TurnSound::kNone;
  bool operator==(const TurnPage&) const = default;
};

// All a computer turn may do to the map besides the world tables: the rules
// run against this, the map scene implements it and tests record it.
class TurnMap {
 public:
  virtual ~TurnMap() = default;
  // The subjects of the news items the pages show.
  virtual NewsState& News() = 0;
  // Replaces the page queue with these pages and the code that runs after
  // the last one, and starts them.
  virtual void ShowPages(const std::vector<TurnPage>& pages, int continuation) = 0;
  // The envoy and kingdom of a proposal that waits for the player's answer.
  virtual void RememberProposal(int envoy, int proposer) = 0;
  // The province a computer kingdom attacks the player at, and the attacker.
  virtual void SetWarTarget(int province, int attacker) = 0;
  virtual void MarkAttackedProvince(int province) = 0;
  virtual void MarkUpkeepLoss(int kingdom) = 0;
  virtual void PlaySound(TurnSound sound) = 0;
  // The player's own levy: his command menu for month 0.
  virtual void OpenLevyCommands() = 0;
  // A declined proposal: the face goes, the panel closes, the month runs on.
  virtual void ResumeMonth() = 0;
};

}  // namespace campaign
