#pragma once

#include <cstdint>
#include <string_view>

#include "platform/geometry.h"

namespace engine {

// The one movie of the game at a time: opened from a media path, shown over
// a rectangle of the window while the back buffer stays untouched, its
// sound played on the sound device. The main loop and the modal loops poll
// it every pass and sleep no longer than its next frame; WaitMovie waits for
// it while the messages keep flowing.

// MovieState values.
inline constexpr int kMovieNone = 0;
inline constexpr int kMovieStopped = 1;  // loaded, not running
inline constexpr int kMoviePaused = 2;
inline constexpr int kMovieRunning = 3;

extern int MovieState;

// No movie; called once at start-up.
void InitMoviePlayer();
// Loads a movie; a missing file changes nothing, one that cannot be decoded
// leaves no movie (state 0).
void OpenMovie(std::string_view path);
// Starts the loaded movie over rect (window coordinates, stretched to it),
// or at its own size at the top left without one. 1 at once, playing
// nothing, while the movies-off switch is set; 0 when nothing can play.
int PlayMovie(const platform::Rect* rect);
// When paused or running: stops (the picture stays) and the state becomes 1.
void StopMovie();
void CloseMovie();
// Shows the frame that is due, keeps the sound fed, and handles at most one
// pending event (end of the movie, or a decoding error). Returns 0.
int PollMovieEvents();
// The tick by which a waiting loop must poll the running movie again: its
// next frame, its end or its sound's top-up, whichever comes first. False
// when no movie runs.
bool NextMovieTick(uint32_t* due);
// Waits while the movie runs, dispatching messages. 1 when it is no longer
// running; 0 when the quit message or a request to close the window
// arrived (that request stays queued, so it takes effect in the main loop
// once the caller has returned).
int WaitMovie();
int CanPlayMovie();    // state 1 or 2
int IsMoviePlaying();  // state 3
int IsMovieStarted();  // state 2 or 3
// The movie's own size; 0 (and 0 x 0) without a movie.
int GetMovieSize(int* width, int* height);
void SetMovieVisible(int visible);
// Seconds from the start; at or past the stop time the movie ends.
void SetMoviePosition(double seconds);
// 0 (and 0 seconds) without a movie.
int GetMovieDuration(double* seconds);
void SetMovieStopTime(double seconds);

// Where the movie is now, in seconds (for tests and diagnostics).
double GetMoviePosition();

}  // namespace engine
