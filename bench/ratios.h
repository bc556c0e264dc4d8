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
};

// Every module's pairs; each bench file adds its own through a registrar.
std::vector<RatioPair>& Ratios();

struct AddRatios {
  AddRatios(std::initializer_list<RatioPair> pairs) { Ratios().insert(Ratios().end(), pairs); }
};
