#pragma once

#include <vector>

// A benchmark of ours and the reference it is measured against.
struct RatioPair {
  const char* label;
  const char* ours;
  const char* reference;
  double goal;  // the least reference/ours ratio we aim for
};

const std::vector<RatioPair>& Ratios();

// A benchmark that runs the game idle on the real clock and reports, in its
// counter cpu_percent, the share of a core it took.
struct IdleCost {
  const char* label;
  const char* name;
  double goal_percent;  // the most we allow; 0: shown only
};

const std::vector<IdleCost>& IdleCosts();
