/*
 * Lets loops sleep until something is due and keeps messages and the movie going inside blocking
 * operations. Wait picks the nearest deadline; Pump alternates movie events, message dispatch and
 * Wait until its condition turns false or the window is to close.
 */
#include "engine/shell/nested_pump.h"

#include "engine/movie/movie_player.h"
#include "engine/scene/scene_manager.h"
#include "engine/shell/main_loop.h"
#include "platform/system.h"

namespace engine {
namespace {

bool IsCloseRequest(platform::MessageKind kind) {
  return kind == platform::MessageKind::kClose || kind == platform::MessageKind::kCloseCommand ||
         kind == platform::MessageKind::kDestroy;
}

// Sleeps until the first of the wake-ups; scene_frames: the current scene's
// frame is one of them.
void Wait(bool scene_frames, const uint32_t* until) {
  platform::System* sys = platform::Current();
  if (sys == nullptr) return;
  const uint32_t now = sys->Ticks();
  uint32_t timeout = platform::kWaitForever;
  auto take = [&](uint32_t due) {
    // Signed: a due tick in the past is due now, across the tick's wrap too.
    const int32_t left = static_cast<int32_t>(due - now);
    // With now at 100, a due tick of 130 gives 30 ms and one of 90 gives 0.
    const uint32_t ms = left > 0 ? static_cast<uint32_t>(left) : 0;
    if (ms < timeout) timeout = ms;
  };
  uint32_t due = 0;
  if (scene_frames && SceneManager::Instance().NextFrameTick(&due)) take(due);
  if (NextMovieTick(&due)) take(due);
  if (until != nullptr) take(*until);
  if (timeout == 0) return;
  sys->WaitMessage(timeout);
}

int Pump(const std::function<bool()>& keep_going, const uint32_t* until) {
  platform::System* sys = platform::Current();
  while (sys != nullptr && keep_going()) {
    PollMovieEvents();
    // Asked again because the movie events may have ended what the caller waits for.
    if (!keep_going()) break;
    platform::Message msg;
    while (sys->NextMessage(&msg)) {
      if (IsCloseRequest(msg.kind)) return 0;
      // NextMessage only looked; this takes the message off, after close requests have been left
      // in place.
      sys->PeekMessage(&msg);
      if (msg.kind == platform::MessageKind::kQuit) {
        SetQuitFlag();
        return 0;
      }
      SendMainWindowMessage(msg);
    }
    if (!keep_going()) break;
    Wait(false, until);
  }
  return 1;
}

}  // namespace

void WaitForPass() { Wait(true, nullptr); }

int PumpWhile(const std::function<bool()>& keep_going) { return Pump(keep_going, nullptr); }

int PumpUntil(uint32_t until) {
  // The signed difference survives the tick's wrap: at 0xFFFFFFFB with until 5 it is -10, so the
  // wait goes on.
  return Pump([until] { return static_cast<int32_t>(platform::Ticks() - until) < 0; }, &until);
}

}  // namespace engine
