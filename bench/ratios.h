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
