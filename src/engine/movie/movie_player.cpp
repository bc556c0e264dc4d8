#include "engine/movie/movie_player.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/media/media_folders.h"
#include "engine/shell/main_loop.h"
#include "engine/shell/nested_pump.h"
#include "engine/sound/sound_slots.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/movie_decoder.h"
#include "platform/surface.h"
#include "platform/system.h"

namespace engine {

int MovieState = kMovieNone;

namespace {

enum class MovieEvent { kComplete, kErrorAbort };

// Seconds of sound kept ahead in the movie's circular buffer.
constexpr uint32_t kAudioBufferMs = 2000;
// The longest a waiting loop leaves the sound track without a top-up: a
// quarter of its buffer.
constexpr uint32_t kTopUpMs = kAudioBufferMs / 4;

struct Movie {
  std::unique_ptr<platform::MovieDecoder> decoder;
  double duration = 0;
  double stop_time = 0;

  // The sound track plays through one looping buffer that every update
  // tops up to the play cursor; its bytes heard are the movie's clock.
  std::unique_ptr<platform::AudioBuffer> audio;
  uint32_t audio_write = 0;

  // Clock: the movie time at the last (re)start, and the sound bytes heard
  // and the tick at that moment.
  bool clock_running = false;
  double base_seconds = 0;
  uint64_t base_played = 0;
  uint32_t base_tick = 0;

  platform::Rect dst;
  std::unique_ptr<platform::Surface> picture;  // the frame at the size of dst
  uint64_t shown_serial = 0;
  bool visible = true;
  bool overlay_on = false;

  std::deque<MovieEvent> events;
  bool complete_sent = false;
  bool error_sent = false;
};

std::unique_ptr<Movie> g_movie;

double EndTime(const Movie& m) {
  return m.duration > 0 ? std::min(m.stop_time, m.duration) : m.stop_time;
}

double Position(const Movie& m) {
  if (!m.clock_running) return m.base_seconds;
  if (m.audio) {
    const uint64_t heard = m.audio->PlayedBytes() - m.base_played;
    return m.base_seconds + static_cast<double>(heard) / m.audio->Format().BytesPerSecond();
  }
  return m.base_seconds + (platform::Ticks() - m.base_tick) / 1000.0;
}

void StartClock(Movie& m) {
  m.base_played = m.audio ? m.audio->PlayedBytes() : 0;
  m.base_tick = platform::Ticks();
  m.clock_running = true;
}

void FreezeClock(Movie& m) {
  m.base_seconds = Position(m);
  m.clock_running = false;
}

// Writes n bytes of the sound track at the write position, silence after
// its end.
void FeedAudio(Movie& m, uint32_t n) {
  if (n == 0) return;
  platform::AudioLock lock = m.audio->Lock(m.audio_write, n);
  if (!lock) return;
  for (std::span<uint8_t> region : {lock.first, lock.second}) {
    if (region.empty()) continue;
    const size_t got = m.decoder->ReadAudio(region.data(), region.size());
    std::memset(region.data() + got, 0, region.size() - got);
  }
  m.audio_write = static_cast<uint32_t>((static_cast<uint64_t>(m.audio_write) + n) % m.audio->Size());
}

void RefillAudio(Movie& m) {
  if (!m.audio) return;
  const uint32_t play = m.audio->Position();
  const uint32_t free = m.audio_write <= play ? play - m.audio_write : m.audio->Size() - m.audio_write + play;
  FeedAudio(m, free);
}

void CreateAudio(Movie& m) {
  platform::System* system = platform::Current();
  if (system == nullptr || !m.decoder->HasAudio()) return;
  const platform::AudioFormat format = m.decoder->AudioOut();
  uint32_t size = static_cast<uint32_t>(static_cast<uint64_t>(format.BytesPerSecond()) * kAudioBufferMs / 1000);
  size -= size % static_cast<uint32_t>(format.BlockAlign());
  m.audio = system->Audio().CreateBuffer(format, size);
  if (!m.audio) return;
  m.audio_write = 0;
  FeedAudio(m, m.audio->Size());
}

void HideOverlay(Movie& m) {
  if (m.overlay_on) {
    if (platform::System* system = platform::Current()) system->ShowOverlay(nullptr, {});
  }
  m.overlay_on = false;
}

void ShowPicture(Movie& m) {
  if (!m.visible || !m.picture) return;
  if (platform::System* system = platform::Current()) {
    system->ShowOverlay(m.picture.get(), m.dst);
    m.overlay_on = true;
  }
}

// Puts the frame that is due into the picture and shows it.
void ShowDueFrame(Movie& m, double seconds) {
  const platform::Surface* frame = m.decoder->FrameAt(seconds);
  if (frame == nullptr || !m.picture || m.decoder->FrameSerial() == m.shown_serial) return;
  m.shown_serial = m.decoder->FrameSerial();
  if (frame->Width() == m.picture->Width() && frame->Height() == m.picture->Height()) {
    platform::Blit(*m.picture, 0, 0, *frame, frame->Bounds());
  } else {
    platform::StretchBlit(*m.picture, m.picture->Bounds(), *frame, frame->Bounds());
  }
  ShowPicture(m);
}

void Update(Movie& m) {
  if (MovieState != kMovieRunning) return;
  const double now = Position(m);
  RefillAudio(m);
  const double end = EndTime(m);
  ShowDueFrame(m, std::min(now, end));
  if (m.decoder->Failed() && !m.error_sent) {
    m.events.push_back(MovieEvent::kErrorAbort);
    m.error_sent = true;
  }
  const bool ran_out = m.duration <= 0 && m.decoder->VideoEnded() && m.decoder->AudioEnded();
  if (!m.complete_sent && (now >= end || ran_out)) {
    m.events.push_back(MovieEvent::kComplete);
    m.complete_sent = true;
  }
}

void HandleOneEvent(Movie& m) {
  if (m.events.empty()) return;
  m.events.pop_front();
  // The end of the movie and an aborted one are stopped alike.
  StopMovie();
}

}  // namespace

void InitMoviePlayer() {
  g_movie.reset();
  MovieState = kMovieNone;
}

void OpenMovie(std::string_view path) {
  const std::optional<std::string> real = ResolveMediaPath(path);
  if (!real || !platform::IsFile(*real)) {
    std::fprintf(stderr, "movie: missing file %.*s\n", static_cast<int>(path.size()), path.data());
    return;
  }
  CloseMovie();
  std::unique_ptr<platform::MovieDecoder> decoder = platform::MovieDecoder::Open(*real);
  if (!decoder) return;
  g_movie = std::make_unique<Movie>();
  g_movie->decoder = std::move(decoder);
  g_movie->duration = g_movie->decoder->Duration();
  g_movie->stop_time = g_movie->duration > 0 ? g_movie->duration : 1e9;
  MovieState = kMovieStopped;
}

int PlayMovie(const platform::Rect* rect) {
  if (SoundSwitches & kSoundMoviesOff) return 1;
  if (!CanPlayMovie() || !g_movie) return 0;
  Movie& m = *g_movie;
  const int w = m.decoder->Width(), h = m.decoder->Height();
  m.dst = (rect != nullptr && !rect->Empty()) ? *rect : platform::MakeRect(0, 0, w, h);
  if (!m.picture || m.picture->Width() != m.dst.Width() || m.picture->Height() != m.dst.Height()) {
    // The backend may still hold the old picture: take it down first.
    HideOverlay(m);
    m.picture = platform::Surface::Create(m.dst.Width(), m.dst.Height());
    m.shown_serial = 0;
  }
  if (!m.audio) CreateAudio(m);
  StartClock(m);
  if (m.audio) m.audio->Play(true);
  MovieState = kMovieRunning;
  // A picture that is already decoded is copied again for its new place.
  m.shown_serial = 0;
  Update(m);
  return 1;
}

void StopMovie() {
  if (!IsMovieStarted() || !g_movie) return;
  FreezeClock(*g_movie);
  if (g_movie->audio) g_movie->audio->Stop();
  MovieState = kMovieStopped;
}

void CloseMovie() {
  if (g_movie) {
    if (g_movie->audio) g_movie->audio->Stop();
    HideOverlay(*g_movie);
  }
  g_movie.reset();
  MovieState = kMovieNone;
}

int PollMovieEvents() {
  if (!g_movie) return 0;
  Update(*g_movie);
  HandleOneEvent(*g_movie);
  return 0;
}

bool NextMovieTick(uint32_t* due) {
  if (!g_movie || MovieState != kMovieRunning) return false;
  const Movie& m = *g_movie;
  const uint32_t now = platform::Ticks();
  if (!m.events.empty()) {
    *due = now;
    return true;
  }
  const double position = Position(m);
  double next = std::min(EndTime(m), position + kTopUpMs / 1000.0);
  const double frame = m.decoder->NextFrameTime();
  if (frame >= 0) next = std::min(next, frame);
  // Rounded up: a wake a little late shows the frame, one too early only
  // sleeps again.
  const double ms = (next - position) * 1000.0;
  *due = now + (ms > 0 ? static_cast<uint32_t>(ms) + 1 : 0);
  return true;
}

int WaitMovie() {
  if (platform::Current() == nullptr) return 1;
  return PumpWhile([] { return MovieState == kMovieRunning; });
}

int CanPlayMovie() { return (MovieState == kMovieStopped || MovieState == kMoviePaused) ? 1 : 0; }

int IsMoviePlaying() { return MovieState == kMovieRunning ? 1 : 0; }

int IsMovieStarted() { return (MovieState == kMoviePaused || MovieState == kMovieRunning) ? 1 : 0; }

int GetMovieSize(int* width, int* height) {
  const int w = g_movie ? g_movie->decoder->Width() : 0;
  const int h = g_movie ? g_movie->decoder->Height() : 0;
  if (width != nullptr) *width = w;
  if (height != nullptr) *height = h;
  return g_movie ? 1 : 0;
}

void SetMovieVisible(int visible) {
  if (!g_movie) return;
  g_movie->visible = visible != 0;
  if (g_movie->visible) {
    if (g_movie->shown_serial != 0) ShowPicture(*g_movie);
  } else {
    HideOverlay(*g_movie);
  }
}

void SetMoviePosition(double seconds) {
  if (!g_movie) return;
  Movie& m = *g_movie;
  seconds = std::max(0.0, seconds);
  // At or past the end nothing more is shown: the next update ends it.
  if (seconds < EndTime(m)) {
    m.decoder->Seek(seconds);
    if (m.audio) {
      // What the buffer holds ahead belongs to the old position.
      m.audio_write = m.audio->Position();
      FeedAudio(m, m.audio->Size());
    }
    m.complete_sent = false;
  }
  m.base_seconds = seconds;
  if (m.clock_running) StartClock(m);
}

int GetMovieDuration(double* seconds) {
  if (seconds != nullptr) *seconds = g_movie ? g_movie->duration : 0;
  return g_movie ? 1 : 0;
}

void SetMovieStopTime(double seconds) {
  if (!g_movie) return;
  g_movie->stop_time = std::max(0.0, seconds);
  if (g_movie->stop_time > Position(*g_movie)) g_movie->complete_sent = false;
}

double GetMoviePosition() { return g_movie ? Position(*g_movie) : 0; }

}  // namespace engine
