#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "movie/movie_writer.h"

namespace mkmedia {

// Every movie is a labelled animation whose frames carry their own number
// as a row of kFrameCodeBits squares (white = 1, lowest bit on the left)
// at the top left, so a test can tell which frame is on the screen.
inline constexpr int kFrameCodeBits = 8;
inline constexpr int kFrameCodeSquare = 12;
inline constexpr int kFrameCodeLeft = 4;
inline constexpr int kFrameCodeTop = 4;

// A short animation: a moving bar in `rgb` colour, the label in the middle,
// the frame code, and a tone of `tone_hz` that steps up each second.
MovieSpec LabelledMovie(const std::string& label, int width, int height, int fps, int frames, uint32_t rgb,
                        int tone_hz, int audio_rate = 11025);

// The movies of the start-up and ending scenes, under root, in the Data3
// movie folder: "start.avi", "op620.avi", "op308.avi" (narrower than 400
// pixels, shown doubled), "end.avi" and "gameover.avi". False when any fails.
bool WriteMovieMedia(const std::filesystem::path& root);

// The battle's movies: "Battle00".."Battle05" in the Data1 movie folder and
// "WAZA00".."WAZA36" in the Data2 movie folder, named without an extension
// as the game opens them.
bool WriteBattleMovieMedia(const std::filesystem::path& root);

}  // namespace mkmedia
