/*
 * Holds the one installed backend and the program's code page, and gives the rest of the program
 * short forms that use them.
 */
#include "platform/system.h"

#include <chrono>

namespace platform {
namespace {
std::unique_ptr<System> g_system;
Codepage g_codepage = Codepage::kCp949;

uint32_t FallbackTicks() {
  using namespace std::chrono;
  // Offset so that the tick never starts at 0.
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count()) + 1;
}
}  // namespace

System* Current() { return g_system.get(); }

// After the swap the parameter holds the old backend, so the caller decides when it is destroyed.
std::unique_ptr<System> Install(std::unique_ptr<System> system) {
  std::swap(g_system, system);
  return system;
}

// Works before Install too, but on another clock.
uint32_t Ticks() { return g_system ? g_system->Ticks() : FallbackTicks(); }

void SetCodepage(Codepage cp) { g_codepage = cp; }
Codepage CurrentCodepage() { return g_codepage; }

std::string ToUtf8(std::string_view text) { return ToUtf8(text, g_codepage); }

}  // namespace platform
