/*
 * Checks the fixed text tables against quoted entries and against rules such as no empty phrase,
 * short endings and one profile per general and kingdom. Advisor phrases are read both from the
 * AdvisorTexts array and through AdvisorPhrase, which adds the handling of indices out of range.
 * The profile tables are compared with the start data, so the two must keep the same order.
 */
#include "campaign/texts/world_texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "campaign/world/start_data.h"

namespace {

using namespace campaign;

TEST(AdvisorTexts, EveryPhraseIsWritten) {
  for (int t = 0; t < kAdvisorTableCount; ++t) {
    for (int row = 0; row < kAdvisorRowCount; ++row) {
      for (int n = 0; n < kAdvisorEntryCount; ++n) {
        // The array is indexed by table, row, entry, while AdvisorPhrase takes table, entry, row.
        // Swapping the last two still compiles but picks another phrase.
        ASSERT_NE(AdvisorTexts[t][row][n], nullptr);
        EXPECT_GT(std::strlen(AdvisorTexts[t][row][n]), 0u) << t << " " << row << " " << n;
      }
    }
  }
}

TEST(AdvisorTexts, QuotedPhrases) {
  EXPECT_STREQ(AdvisorPhrase(kAdvisorLevy, 10, 0), "고대의 보물을 발견했습니다.\n국고가 풍족해졌습니다");
  EXPECT_STREQ(AdvisorPhrase(kAdvisorLevy, 4, 0), "상인이 와 있습니다.\n판매와 구입 어느쪽을 선택할까요");
  EXPECT_STREQ(AdvisorPhrase(kAdvisorLevy, 0, 10), "매매를 시작합니다\n시세는 변동가능합니다");
  EXPECT_STREQ(AdvisorPhrase(kAdvisorLevy, 2, 10), "이번달 행동을 종료합니다");
  EXPECT_STREQ(AdvisorPhrase(kAdvisorPersonnel, 18, 0), "우리 세력에 지원병이 모여들고 있습니다");
  EXPECT_STREQ(AdvisorPhrase(kAdvisorWar, 13, 0), "이제 내목숨도 끝이군...\n으악...!!");
  EXPECT_STREQ(AdvisorPhrase(kAdvisorPolitics, 16, 0), "되었습니다");
  EXPECT_STREQ(AdvisorPhrase(kAdvisorPolitics, 17, 0), "입니다");
  EXPECT_STREQ(AdvisorPhrase(kAdvisorPolitics, 19, 0), "했습니다");
  EXPECT_STREQ(AdvisorPhrase(kAdvisorDiplomacy, 12, 0), "설득에 성공했습니다!");
}

TEST(AdvisorTexts, TheMechanicalAdvisorOnlyHums) {
  for (int t = 0; t < kAdvisorTableCount; ++t) {
    for (int n = 0; n < kAdvisorEntryCount; ++n) {
      std::string s = AdvisorPhrase(t, n, 12);
      bool hums = s.find("붕") != std::string::npos || s.find("부웅") != std::string::npos ||
                  s.find("푸슈") != std::string::npos;
      EXPECT_TRUE(hums) << t << " " << n << ": " << s;
    }
  }
}

TEST(AdvisorTexts, EndingsCompleteASentence) {
  // Every row's politics entries 17 and 19 are short endings, never a full line.
  for (int row = 0; row < kAdvisorRowCount; ++row) {
    for (int n : {16, 17, 18, 19}) {
      const char* s = AdvisorPhrase(kAdvisorPolitics, n, row);
      // strlen counts bytes, not letters, and a Hangul syllable takes more than one.
      EXPECT_LE(std::strlen(s), 14u) << row << " " << n;
      EXPECT_EQ(std::strchr(s, '\n'), nullptr);
    }
  }
}

// A bad row falls back to row 0, so the advisor still speaks. A bad entry or table has no such
// substitute and gives an empty string, never a null pointer.
TEST(AdvisorTexts, LookupsStayInsideTheTables) {
  EXPECT_STREQ(AdvisorPhrase(kAdvisorWar, 6, 13), AdvisorPhrase(kAdvisorWar, 6, 0));
  EXPECT_STREQ(AdvisorPhrase(kAdvisorWar, 6, 20), AdvisorPhrase(kAdvisorWar, 6, 0));
  EXPECT_STREQ(AdvisorPhrase(kAdvisorWar, 6, -1), AdvisorPhrase(kAdvisorWar, 6, 0));
  EXPECT_STREQ(AdvisorPhrase(kAdvisorWar, 20, 0), "");
  EXPECT_STREQ(AdvisorPhrase(kAdvisorWar, -1, 0), "");
  EXPECT_STREQ(AdvisorPhrase(5, 0, 0), "");
  EXPECT_STREQ(AdvisorPhrase(-1, 0, 0), "");
}

TEST(NameTables, EntriesAsTheGameShowsThem) {
  EXPECT_STREQ(GoodsNames[3], "노비");
  EXPECT_STREQ(TerrainNames[5], "언덕");
  EXPECT_STREQ(ClimateNames[7], "흐림");
  EXPECT_STREQ(PersonalityNames[0], "미지");
  EXPECT_STREQ(PostNames[6], "전투");
  EXPECT_STREQ(PostNames[7], "불명");
  // Twelve names of two syllables each, joined from month 0 to month 11, so one swapped month
  // breaks the comparison.
  const char* phases = "징수인사전투외교정략전투외교인사전투외교전투정략";
  std::string joined, mapJoined;
  for (int m = 0; m < 12; ++m) {
    joined += MonthPhaseNames[m];
    mapJoined += MapMonthPhaseNames[m];
    // The map's table must say 전략 in exactly those months where the other table says 전투.
    EXPECT_EQ(std::string(MapMonthPhaseNames[m]) == "전략", std::string(MonthPhaseNames[m]) == "전투") << m;
  }
  EXPECT_EQ(joined, phases);
}

TEST(Profiles, EveryGeneralAndKingdomHasOne) {
  for (int g = 0; g < kGeneralCount; ++g) {
    EXPECT_STREQ(GeneralProfiles[g].name, kGeneralStart[g].name) << g;
    EXPECT_LE(std::strlen(GeneralProfiles[g].text), 200u) << g;
    // Works in both directions: general 216 must have an empty text, and the others must not.
    EXPECT_EQ(std::strlen(GeneralProfiles[g].text) == 0, g == 216) << g;
  }
  for (int k = 0; k < kKingdomCount; ++k) {
    EXPECT_STREQ(KingdomProfiles[k].name, kKingdomStart[k].name) << k;
    EXPECT_GT(std::strlen(KingdomProfiles[k].text), 0u);
  }
  EXPECT_STREQ(KingdomProfiles[39].text, "오로치마루가 이끄는 동쪽 끝에있는 국가");
}

}  // namespace
