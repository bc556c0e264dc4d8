#pragma once

#include <initializer_list>
#include <vector>

// A benchmark of ours and the reference it is measured against. Without a
// reference, goal is a time limit in microseconds for one iteration of ours.
struct RatioPair {
  const char* label;
  const char* ours;
  const char* reference;  // null: an absolute goal
  double goal;            // the least reference/ours ratio we aim for; 0 for none
  // Shown instead as how many runs of the reference one of ours costs, for
  // work far larger than its reference; goal is then the most we allow.
  bool in_references = false;
};

// Every module's pairs; each bench file adds its own through a registrar.
std::vector<RatioPair>& Ratios();

struct AddRatios {
  AddRatios(std::initializer_list<RatioPair> pairs) { Ratios().insert(Ratios().end(), pairs); }
};

// A benchmark that runs the game idle on the real clock and reports, in its
// counter cpu_percent, the share of a core it took.
struct IdleCost {
  const char* label;
  const char* name;
  double goal_percent;  // the most we allow; 0: shown only
};

const std::vector<IdleCost>& IdleCosts();
