// The advisors' lines before a field battle. Each table holds a row for every
// phrase row; advisors of a gentler voice (odd rows) ask instead of telling.
#include "battle/formation/formation_texts.h"

namespace battle {
namespace {

// An entry holds one message in two tones, and Pick chooses the tone from the phrase row.
struct Voiced {
  const char* plain;
  const char* gentle;
};

// An even row reads the plain line and an odd row the gentle one, so row 4 is plain and row 5
// gentle. A row outside 0 to 12 becomes row 0 before the parity test, so 13 gets the plain line
// although it is odd.
const char* Pick(const Voiced& v, int row) {
  if (row < 0 || row >= kFormationPhraseRows) row = 0;
  return row % 2 == 0 ? v.plain : v.gentle;
}

const Voiced kNine[9] = {
    {"공수：공격과 수비의 기본이되는 대형입니다!", "공수：공격과 수비의 기본이되는 대형이지요."},
    {"대형，필살기를 선택하십시오!", "대형，필살기를 골라 주시겠습니까?"},
    {"섬멸：적을 남김없이 쓸어버리는\n대형입니다!", "섬멸：적을 남김없이 쓸어버리는\n대형이지요."},
    {"공격：앞으로 나아가 적을 치는\n대형입니다!", "공격：앞으로 나아가 적을 치는\n대형이지요."},
    {"후방：적의 뒤를 노리는\n대형입니다!", "후방：적의 뒤를 노리는\n대형이지요."},
    {"퇴각：전장을 떠납니다!\n실행할까요?", "퇴각：전장을 떠나시겠습니까?\n정말 실행할까요?"},
    {"밀집：병사를 모아 굳게 버티는\n대형입니다!", "밀집：병사를 모아 굳게 버티는\n대형이지요."},
    {"투：적진을 꿰뚫는\n대형입니다!", "투：적진을 꿰뚫는\n대형이지요."},
    {"포위：적을 에워싸는\n대형입니다!", "포위：적을 에워싸는\n대형이지요."},
};

// Numbered apart from kNine: the retreat line is entry 0 here and entry 5 there, so a command has
// meaning only together with the army's size.
const Voiced kFive[5] = {
    {"퇴각：전장을 떠납니다!\n실행할까요?", "퇴각：전장을 떠나시겠습니까?\n정말 실행할까요?"},
    {"대형，필살기를 선택하십시오!", "대형，필살기를 골라 주시겠습니까?"},
    {"공방：적은 병력으로 맞서는\n기본 대형입니다!", "공방：적은 병력으로 맞서는\n기본 대형이지요."},
    {"방어：굳게 지키며 버티는\n대형입니다!", "방어：굳게 지키며 버티는\n대형이지요."},
    {"돌격：한꺼번에 적진으로\n뛰어드는 대형입니다!", "돌격：한꺼번에 적진으로\n뛰어드는 대형이지요."},
};

// The text opens with a particle in both its forms, so it fits whatever sound the move's name ends
// in.
const Voiced kUsed = {"(은)는 더 이상 사용할수 없습니다!", "(은)는 이미 사용하셨습니다."};
const Voiced kNoMove = {"필살기를 사용할수 없습니다!", "지금은 필살기를 쓸수 없습니다."};
const Voiced kUse = {"(을)를 사용합니다", "(을)를 사용하시겠습니까"};
const Voiced kNotUsable = {"(은)는 사용할수 없습니다!\n조건을 갖춰 주십시오!", "(은)는 지금 쓸수 없습니다.\n조건을 갖춰 주십시오."};
const Voiced kRestricted = {"마법의 영향으로 대형을 바꿀수 없습니다!", "마법에 걸려 대형을 바꿀수 없습니다."};

}  // namespace

const char* CommandPhrase(bool bigArmy, int command, int row) {
  // A command outside the chosen table reads that table's entry 0.
  if (bigArmy) return Pick(kNine[command >= 0 && command < 9 ? command : 0], row);
  return Pick(kFive[command >= 0 && command < 5 ? command : 0], row);
}
const char* MoveUsedPhrase(int row) { return Pick(kUsed, row); }
const char* NoMovePhrase(int row) { return Pick(kNoMove, row); }
const char* MoveUsePhrase(int row) { return Pick(kUse, row); }
const char* MoveNotUsablePhrase(int row) { return Pick(kNotUsable, row); }
const char* RestrictedPhrase(int row) { return Pick(kRestricted, row); }

}  // namespace battle
