#pragma once

#include <span>

namespace campaign {

class MapScene;

// What runs after the last message page, by the code its producer left.
// Codes share numbers with the buttons and the selections, which have
// tables of their own.
using ContinuationHandler = void (*)(MapScene& scene, int code);

struct ContinuationRow {
  int code;
  ContinuationHandler handler;
};

// Every code with a handler of its own; any other code returns to the
// command menu.
std::span<const ContinuationRow> ContinuationTable();
ContinuationHandler FindContinuation(int code);

}  // namespace campaign
