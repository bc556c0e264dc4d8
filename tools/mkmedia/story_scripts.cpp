// The campaign's story in the two script formats. The four first lords'
// openings and endings are written out; the other kingdoms' openings are
// told from their profiles, so that every lord is introduced; the later
// events stand in story_events.cpp.
#include "mkmedia/story_scripts.h"

#include <cstdio>

#include "campaign/texts/world_texts.h"
#include "campaign/world/start_data.h"
#include "mkmedia/story_format.h"
#include "platform/system.h"

namespace mkmedia {
namespace {

using campaign::GeneralProfiles;
using campaign::KingdomProfiles;

// An id outside 0..kGeneralCount-1 gives an empty string instead of reading past the profile
// table, so a caller may pass an unfilled member number. The profiles hold CP949 text; everything
// here works in UTF-8, so names are converted before they are joined to the literals.
std::string Name(int g) {
  if (g < 0 || g >= campaign::kGeneralCount) return "";
  return platform::ToUtf8(GeneralProfiles[g].name, platform::Codepage::kCp949);
}
// Unlike Name, this does no range check, nor does Motto: k must be a valid index into
// KingdomProfiles.
std::string KingdomName(int k) { return platform::ToUtf8(KingdomProfiles[k].name, platform::Codepage::kCp949); }
std::string Motto(int k) { return platform::ToUtf8(KingdomProfiles[k].text, platform::Codepage::kCp949); }

// The face record that goes ahead of a page. The number is padded to four digits and the side
// becomes a letter: general 3 on the left gives "NO0003-C", general 0 on the right "NO0000-R".
std::string Speaker(int g, bool left) {
  char r[16];
  std::snprintf(r, sizeof r, "NO%04d-%s", g, left ? "C" : "R");
  return r;
}
std::string Picture(int n) {
  char r[16];
  std::snprintf(r, sizeof r, "CG%04d", n);
  return r;
}

}  // namespace

// Builds one event as a flat list: title, picture, pages with their face records, then the end
// mark. The texts are copied into the result, so the pointers in lines need to last only for the
// duration of the call.
std::vector<std::string> Script(const char* title, int picture, const std::vector<Say>& lines) {
  std::vector<std::string> r{std::string("/* ") + title, Picture(picture)};
  // No general is numbered -2, so the first page is sure to get a face record whichever side it is
  // on.
  int last = -2;
  bool last_left = true;
  for (const Say& s : lines) {
    // A face record is written only when the speaker or the side changes. In the opening of
    // kingdom 0 the last two pages both belong to general 0 on the right, so one "NO0000-R" serves
    // both.
    if (s.general != last || s.left != last_left) r.push_back(Speaker(s.general, s.left));
    last = s.general, last_left = s.left;
    r.push_back(s.text);
  }
  r.push_back("ED");
  return r;
}

namespace {

// The first lords' openings: who they are and why they go to war.
std::vector<std::string> Opening(int kingdom) {
  // Four kingdoms have their own text and return from the switch; any other number drops through
  // to the opening assembled below.
  switch (kingdom) {
    case 0:
      return Script("신생마왕군: 히로의 출진", 1,
                    {{3, true, "대마왕님이 쓰러진 지 백 년.||흩어진 암흑군단이 다시 모였습니다."},
                     {0, false, "아버지의 뜻은 대륙의 통일이었지.||그 꿈, 내가 이어받겠다."},
                     {1, true, "주군! 이 사토의 칼은||언제든 준비되어 있습니다!"},
                     {2, true, "크크크... 신성제국 놈들이||벌써 국경에 군대를 모으고 있다더군."},
                     {3, true, "네버가드의 결계도 오래 버티지 못합니다.||먼저 나서야 합니다."},
                     {0, false, "좋아. 기다리다 짓밟힐 바에는||우리가 먼저 대륙으로 나간다!"},
                     {0, false, "신생마왕군, 출진이다!"}});
    case 10:
      return Script("기사단 실리닝: 글리저의 맹세", 5,
                    {{30, true, "단장님, 남쪽 변경에서 봉화가 올랐습니다.||마왕군의 잔당이 움직였다고 합니다."},
                     {29, false, "백 년 전의 전쟁을 잊은 자들이||다시 칼을 뽑았단 말인가."},
                     {30, true, "신성제국의 성도가 위험합니다.||기사단이 나서야 합니다."},
                     {29, false, "실리닝의 기사는 제국의 방패다.||방패가 물러서는 법은 없다."},
                     {29, false, "성신 콜리아의 이름으로 맹세한다.||이 대륙에 다시는 어둠을 들이지 않겠다."},
                     {30, true, "저 리가인, 언제나처럼||단장님의 맨 앞에 서겠습니다!"}});
    case 35:
      return Script("녹색요정군: 숲의 여왕 아젤레아", 9,
                    {{118, true, "여왕님, 동쪽 숲의 나무들이||베어지고 있습니다."},
                     {115, false, "전쟁을 위해 숲을 태우다니...||인간도 마족도 다르지 않군요."},
                     {116, true, "숲에 머물기만 해서는||숲을 지킬 수 없습니다."},
                     {117, true, "그래도 싸움은 싫어요.||하지만 숲이 사라지는 건 더 싫어요!"},
                     {115, false, "그린 노아의 힘이 우리와 함께합니다.||숲을 해치는 자는 그 누구든 막겠어요."},
                     {115, false, "녹색요정군, 숲을 나섭니다.||대륙에 숲의 평화를 되찾을 때까지."}});
    case 39:
      return Script("무로마치군: 오로치마루의 야망", 13,
                    {{129, true, "동쪽 끝의 작은 나라로는||대륙의 풍운을 피할 수 없소."},
                     {127, false, "피할 생각은 없다.||바람이 불면 그 바람을 가른다."},
                     {128, true, "주군의 대도라면||대륙의 어떤 군대도 베어낼 수 있습니다."},
                     {130, true, "서쪽의 나라들은 서로 싸우느라||우리를 얕보고 있어요. 지금이 기회예요!"},
                     {127, false, "좋다. 무로마치의 깃발을||대륙의 끝까지 세운다."},
                     {127, false, "천하는 칼로 얻는 것.||전군, 바다를 건너라!"}});
    default:
      break;
  }
  // The index is not checked, so kingdom must be a valid row of both kKingdomStart and
  // KingdomProfiles.
  const campaign::Kingdom& k = campaign::kKingdomStart[kingdom];
  const int lord = k.members[0];
  // The aide is the second member. If that slot holds no valid general the lord speaks the middle
  // page too, from the left, and the change of side still gives it a face record of its own.
  const int aide = k.members[1] >= 0 && k.members[1] < campaign::kGeneralCount ? k.members[1] : lord;
  // Say holds bare pointers, so these strings must stay alive and unchanged until Script has
  // copied them. All are filled before the first c_str() is taken. Being static, they are shared
  // between calls, so two threads must not run this at once.
  static std::string buffer[4];
  buffer[0] = KingdomName(kingdom) + "||" + Motto(kingdom) + ".";
  buffer[1] = "대륙은 다시 전란에 휩싸였습니다.||" + Name(lord) + "님, 명령을.";
  buffer[2] = "나라를 지키려면 싸울 수밖에 없다.||" + KingdomName(kingdom) + ", 출진한다!";
  // The kingdom's name and motto serve both as the title comment and as the lord's first page.
  return Script(buffer[0].c_str(), kingdom % 47,
                {{lord, false, buffer[0].c_str()}, {aide, true, buffer[1].c_str()}, {lord, false, buffer[2].c_str()}});
}

// Numbers 40 to 43 are answered here; the rest are handed on to LaterEventRecords.
std::vector<std::string> Ending(int number) {
  switch (number) {
    case 40:
      return Script("신생마왕군의 승리", 20,
                    {{3, true, "마지막 성이 함락되었습니다.||대륙 전토가 주군의 것입니다."},
                     {0, false, "아버지, 보고 계십니까.||대륙은 하나가 되었습니다."},
                     {1, true, "이제 우리를 마왕군이라||두려워하는 자는 없을 겁니다."},
                     {0, false, "두려움이 아니라 평화로 다스리겠다.||그것이 새로운 마왕의 길이다."}});
    case 41:
      return Script("기사단 실리닝의 승리", 21,
                    {{30, true, "단장님, 어둠의 군대는||모두 물러났습니다."},
                     {29, false, "많은 기사가 쓰러졌다.||그들의 이름을 성도에 새기자."},
                     {29, false, "제국의 방패로서 맹세를 지켰다.||이제 대륙에 빛이 돌아온다."}});
    case 42:
      return Script("녹색요정군의 승리", 22,
                    {{116, true, "전쟁이 끝났습니다.||더는 숲이 불타지 않을 겁니다."},
                     {115, false, "베어진 나무들 자리에||새싹을 심읍시다."},
                     {115, false, "대륙 전체가 하나의 숲처럼||서로를 지키며 살아가기를."}});
    case 43:
      return Script("무로마치군의 승리", 23,
                    {{128, true, "대륙의 서쪽 끝까지||무로마치의 깃발이 섰습니다."},
                     {127, false, "칼로 얻은 천하는||칼만으로는 지킬 수 없다."},
                     {127, false, "이제부터가 진짜 싸움이다.||백성이 웃는 나라를 만든다."}});
    default:
      return LaterEventRecords(number);
  }
}

}  // namespace

std::vector<std::string> EventScriptRecords(int number) {
  std::vector<std::string> records;
  // Below 40 the event number is also the kingdom number, so 35 is the opening of kingdom 35,
  // while 42 goes to Ending. Negative numbers must not be passed, as they would reach Opening as
  // an index.
  if (number < 40) records = Opening(number);
  else records = Ending(number);
  return records;
}

// Both ends are included and must be valid rows of kRivalPairStart. When first is greater than
// last, the result is the heading comment alone.
std::vector<std::string> DialogueRecords(int first, int last) {
  // Four ways two rivals greet each other across a battlefield: A speaks,
  // B answers, A has the last word; every line ends with "#PAD_WAIT" so that
  // the battle talk shows the last one too.
  struct Exchange {
    const char *first, *answer, *last;
  };
  // A's opening words name %B and the answer names %A, matching who is being spoken to.
  static const Exchange kExchanges[] = {
      {"%B! 여기서 만날 줄은 몰랐군.#n승부를 가리자.", "%A, 네 칼은 이미 알고 있다.#n이번에는 물러서지 않겠다!",
       "좋다. 대륙의 운명을 걸고!"},
      {"또 너로구나, %B.#n지난번 빚을 갚으러 왔다!", "%A... 그때는 운이 좋았을 뿐이다.#n오늘은 내가 이긴다!",
       "말은 필요없다. 검으로 답하마!"},
      {"%B, 왜 그쪽 편에 서 있는 거지?#n우리는 함께 싸웠던 사이가 아니었나!", "옛정은 잊어라, %A.#n지금 나는 내 주군을 위해 싸운다.",
       "그렇다면... 봐주지 않겠다!"},
      {"드디어 만났군, %B.#n이 날을 얼마나 기다렸는지 모른다.", "나도 마찬가지다, %A.#n네 이름은 전장마다 들려오더군.",
       "그 이름, 오늘 여기서 끝내주마!"},
  };
  // Takes text by value, so the table entry stays intact. Each search restarts at the beginning,
  // so a name must not contain its own marker or the loop would never end. An empty name just
  // removes the marker.
  auto fill = [](std::string text, const std::string& a, const std::string& b) {
    for (size_t at; (at = text.find("%A")) != std::string::npos;) text.replace(at, 2, a);
    for (size_t at; (at = text.find("%B")) != std::string::npos;) text.replace(at, 2, b);
    return text;
  };
  std::vector<std::string> r{"/ 전장에서 라이벌이 만났을 때의 대화"};
  for (int n = first; n <= last; ++n) {
    const campaign::RivalPair& p = campaign::kRivalPairStart[n];
    const std::string a = Name(p.generalA), b = Name(p.generalB);
    // The four exchanges are used in turn: pairs 1, 5 and 9 all get the second one.
    const Exchange& e = kExchanges[n % 4];
    r.push_back("/" + std::to_string(n) + " " + a + " - " + b);
    // Pictures cycle through 40..46; pair 9 gets 40 + 2, "CG0042".
    r.push_back(Picture(40 + n % 7));
    r.push_back("#PUT_KAO 0 " + std::to_string(p.generalA));
    r.push_back(fill(e.first, a, b));
    r.push_back("#PAD_WAIT");
    r.push_back("#PUT_KAO 1 " + std::to_string(p.generalB));
    r.push_back(fill(e.answer, a, b));
    r.push_back("#PAD_WAIT");
    // A's face is put up again because B has spoken in between. A keeps 0 and B keeps 1 throughout
    // the section.
    r.push_back("#PUT_KAO 0 " + std::to_string(p.generalA));
    r.push_back(fill(e.last, a, b));
    r.push_back("#PAD_WAIT");
    // Closes this pair's section, so the list holds one end mark per pair, not one per file.
    r.push_back("#END");
  }
  return r;
}

}  // namespace mkmedia
