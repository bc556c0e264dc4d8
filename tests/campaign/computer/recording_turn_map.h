/*
 * Stands in for the map and does nothing but record what the rules send it. The call list grows in
 * order, while pages, code, proposal and war target hold only the latest values. The starting -1
 * shows that no proposal or target was set.
 */
#pragma once

#include <string>
#include <vector>

#include "campaign/computer/turn_map.h"

namespace campaign_test {

// The map seam as a test sees it: every call noted, the pages and their code
// kept.
class RecordingTurnMap final : public campaign::TurnMap {
 public:
  // Hands out a reference, so the kingdoms a rule writes here can be read from news after the
  // call.
  campaign::NewsState& News() override { return news; }
  void ShowPages(const std::vector<campaign::TurnPage>& p, int code) override {
    pages = p;
    continuation = code;
    calls.push_back("ShowPages " + std::to_string(code));
  }
  void RememberProposal(int e, int p) override {
    envoy = e;
    proposer = p;
    calls.push_back("RememberProposal");
  }
  void SetWarTarget(int p, int a) override {
    target_province = p;
    attacker = a;
    calls.push_back("SetWarTarget");
  }
  void MarkAttackedProvince(int p) override { calls.push_back("MarkAttackedProvince " + std::to_string(p)); }
  void MarkUpkeepLoss(int k) override { calls.push_back("MarkUpkeepLoss " + std::to_string(k)); }
  void PlaySound(campaign::TurnSound s) override {
    calls.push_back("PlaySound " + std::to_string(static_cast<int>(s)));
  }
  void OpenLevyCommands() override { calls.push_back("OpenLevyCommands"); }
  void ResumeMonth() override { calls.push_back("ResumeMonth"); }

  // One entry per page of the last ShowPages, in page order.
  std::vector<int> NewsKinds() const {
    std::vector<int> kinds;
    for (const auto& p : pages) kinds.push_back(p.text.news());
    return kinds;
  }

  campaign::NewsState news;
  std::vector<campaign::TurnPage> pages;
  int continuation = 0;
  int envoy = -1, proposer = -1, target_province = -1, attacker = -1;
  std::vector<std::string> calls;
};

}  // namespace campaign_test
