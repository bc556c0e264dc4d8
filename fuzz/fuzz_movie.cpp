#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/movie_decoder.h"

// A movie file from the media folders, opened through the decoding library
// as the movie player opens it, with a few frames and some sound pulled.
// Run in fork mode with a bounded time per input: a decoder that hangs is a
// finding as a crash is.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = WriteInput("movie.avi", data, size);
  auto movie = platform::MovieDecoder::Open(path);
  if (!movie) return 0;
  if (movie->Width() <= 0 || movie->Height() <= 0) std::abort();
  std::vector<uint8_t> sound(4096);
  for (double t : {0.0, 0.1, 0.5, 0.2, 2.0}) {
    const platform::Surface* frame = movie->FrameAt(t);
    if (frame && (frame->Width() != movie->Width() || frame->Height() != movie->Height())) std::abort();
    if (movie->HasAudio() && movie->ReadAudio(sound.data(), sound.size()) > sound.size()) std::abort();
    if (movie->Failed()) break;
  }
  return 0;
}
