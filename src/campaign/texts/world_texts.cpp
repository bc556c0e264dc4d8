#include "campaign/texts/world_texts.h"

namespace campaign {

const char* const (*const AdvisorTexts[kAdvisorTableCount])[kAdvisorEntryCount] = {
    LevyPhrases, PersonnelPhrases, WarPhrases, PoliticsPhrases, DiplomacyPhrases,
};

const char* AdvisorPhrase(int table, int entry, int row) {
  if (table < 0 || table >= kAdvisorTableCount || entry < 0 || entry >= kAdvisorEntryCount) return "";
  // A loaded save may carry phrase rows up to 20, beyond the tables.
  if (row < 0 || row >= kAdvisorRowCount) row = 0;
  return AdvisorTexts[table][row][entry];
}

}  // namespace campaign
