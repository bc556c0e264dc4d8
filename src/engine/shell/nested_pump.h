#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// How every loop of the game waits. Nothing polls: a loop sleeps in the
// backend until a message is queued (also one posted by another thread: the
// sound worker, the single-instance watcher), a window timer is due, the
// current scene's next frame is due (Scene::RequestFrame...), the running
// movie needs its next frame, or the loop's own deadline has come. On the
// headless backend's fake clock the sleep moves the clock instead.

// The main loop and the modal windows: one call before each pass (frame,
// movie, message). Returns at once when something is due already.
void WaitForPass();

// A loop inside an operation of a scene (the movie wait, a scene's blocking
// slide between its steps): dispatches every message and keeps the movie
// going while keep_going says so, sleeping in between. The scene's own
// frames do not run: the operation waiting here is the scene's.
// 1 when keep_going turned false; 0 when a request to close the window
// arrived, which stays queued (closing now would delete the scene whose
// operation waits here; the main loop takes it once that has returned), or
// the quit message, which sets the quit flag.
int PumpWhile(const std::function<bool()>& keep_going);
// The same until tick `until` has come: a slide sleeps to its next step.
int PumpUntil(uint32_t until);

}  // namespace engine
