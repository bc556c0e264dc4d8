#pragma once

// How the story's event scripts are written: a title comment, the picture,
// then each page behind its speaker's face record.

#include <string>
#include <vector>

namespace mkmedia {

// Who tells the pages no lord of the player speaks: the elder whose people
// keep the continent's chronicle, and the wandering shrine maiden.
inline constexpr int kChronicler = 119;
inline constexpr int kWanderer = 131;

struct Say {
  int general;  // the speaker's face
  bool left;
  const char* text;
};

std::vector<std::string> Script(const char* title, int picture, const std::vector<Say>& lines);

// Events 44..81: the other lords' endings, the common milestones, the first
// lords' threshold events, the final battles and their ends.
std::vector<std::string> LaterEventRecords(int number);

}  // namespace mkmedia
