/*
 * Drives the movie player on a simulated clock with a two-second clip whose frames carry their own
 * number as painted squares. Tests open and play the clip, then move time with Advance and
 * PollMovieEvents, or let WaitMovie or the main loop do it. They read the overlay back through
 * FrameCode to see which frame is up. Small scenes receive the clicks and frame operations that
 * arrive meanwhile, which shows how stop, close and quit requests travel. The clip is written once
 * for the suite, while folders, switches and player are reset for each test.
 */
#include "engine/movie/movie_player.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/media/media_folders.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_registry.h"
#include "engine/shell/app_shell.h"
#include "engine/sound/sound_slots.h"
#include "headless_fixture.h"
#include "movie/movie_media.h"
#include "movie/movie_writer.h"
#include "platform/clocked_audio_device.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// The frame number a labelled movie painted, read from a picture shown at
// `scale` times the movie's size.
int FrameCode(const platform::Surface& s, int scale) {
  // Samples the middle of each square, so scaling at the edges does no harm. The shift and mask
  // take the six green bits of a 565 pixel, and more than 32 of 63 counts as lit. Squares 0, 1 and
  // 4 lit give 1 + 2 + 16 = 19.
  int code = 0;
  for (int b = 0; b < mkmedia::kFrameCodeBits; ++b) {
    const int x = (mkmedia::kFrameCodeLeft + b * mkmedia::kFrameCodeSquare + mkmedia::kFrameCodeSquare / 2) * scale;
    const int y = (mkmedia::kFrameCodeTop + mkmedia::kFrameCodeSquare / 2) * scale;
    if (((s.GetPixel(x, y) >> 5) & 0x3F) > 32) code |= 1 << b;
  }
  return code;
}

// Stops the movie when clicked, as the movie scenes do.
class ClickToStopScene : public Scene {
 public:
  int OnLButtonDown(int, int) override {
    ++clicks;
    // The click is counted either way, but the movie is stopped only if one has started.
    if (IsMovieStarted()) StopMovie();
    return 1;
  }
  int clicks = 0;
};

// Waits for the movie in its frame operation, as the movie scenes do, and
// notes whether it was deleted while that operation was still running.
class WaitingScene : public Scene {
 public:
  ~WaitingScene() override {
    deleted = true;
    // If the scene were deleted from inside its own OnFrame, waiting would still be true here.
    deleted_while_waiting = waiting;
  }
  int OnFrame() override {
    waiting = true;
    last_result = WaitMovie();
    waiting = false;
    return 1;
  }
  // Static, so that tests can read them after the scene is gone. They outlive a test too, so each
  // test resets the ones it checks before using the scene.
  static inline bool waiting = false, deleted = false, deleted_while_waiting = false;
  static inline int last_result = -1;
};

class MoviePlayerTest : public HeadlessTest {
 protected:
  static void SetUpTestSuite() {
    media_ = new fs::path(fs::temp_directory_path() / ("varnholt_movie_" + std::to_string(::getpid())));
    fs::create_directories(*media_ / "Data3" / "Movie");
    // 2 seconds, 10 frames a second, with an 11025 Hz sound track.
    ASSERT_TRUE(mkmedia::WriteMovie(*media_ / "Data3" / "Movie" / "clip.avi", Clip()));
    // Begins like a real movie file, so the failure has to come from reading the contents and not
    // from finding the file.
    std::ofstream junk(*media_ / "Data3" / "Movie" / "junk.avi", std::ios::binary);
    junk << "RIFF....AVI LIST this is not a movie";
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(*media_, ec);
    delete media_;
  }
  // The sound test calls this again to get the samples it should hear, so the file and the
  // expectation share one source. Twenty frames are numbered 0 to 19.
  static mkmedia::MovieSpec Clip() { return mkmedia::LabelledMovie("CLIP", 160, 112, 10, 20, 0x3070E0, 440); }

  void SetUp() override {
    HeadlessTest::SetUp();
    MediaFolders& m = Media();
    // Drops folders set by an earlier test or by the game's start-up.
    m = MediaFolders{};
    m.ProgramFolder = media_->string() + "/";
    m.Data3Movie = m.ProgramFolder + "Data3\\Movie\\";
    SoundSwitches = 0;
    InitMoviePlayer();
  }
  void TearDown() override {
    CloseMovie();
    // Keeps the movies-off switch set by one test from silencing the next.
    SoundSwitches = 0;
    HeadlessTest::TearDown();
  }

  // The main loop's first pass enters the opening scene; here that is a
  // scene that waits for the movie in every later pass.
  void FirstPassEntersAWaitingScene() {
    RegisterScene(SceneKind::kOpeningMovie, [] { return new WaitingScene; });
    WaitingScene::last_result = -1;
    ASSERT_TRUE(RunMainLoopPass());
    // The registration is global, so it is removed once the scene exists; other tests count on a
    // first pass without an opening scene.
    RegisterScene(SceneKind::kOpeningMovie, nullptr);
    ASSERT_NE(SceneManager::Instance().Current(), nullptr);
  }

  static std::string Movie(const char* name) { return Media().Data3Movie + name; }
  // A cast to a reference throws if the fixture's audio device is of another type, rather than
  // giving null.
  platform::ClockedAudioDevice& device() { return dynamic_cast<platform::ClockedAudioDevice&>(sys().Audio()); }

  static fs::path* media_;
};

fs::path* MoviePlayerTest::media_ = nullptr;

TEST_F(MoviePlayerTest, AMissingOrUnreadableMovieLeavesNothingToPlay) {
  for (const char* name : {"none.avi", "junk.avi"}) {
    OpenMovie(Movie(name));
    EXPECT_EQ(MovieState, kMovieNone) << name;
    EXPECT_EQ(CanPlayMovie(), 0) << name;
    EXPECT_EQ(PlayMovie(nullptr), 0) << name;
    // With nothing to play the wait must return 1 at once, without moving the clock.
    const uint32_t before = sys().Ticks();
    EXPECT_EQ(WaitMovie(), 1) << name;
    EXPECT_EQ(sys().Ticks(), before) << name;
    // Starting from -1 shows that the failed call writes zeros rather than leaving the arguments
    // untouched.
    int w = -1, h = -1;
    EXPECT_EQ(GetMovieSize(&w, &h), 0);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    double d = -1;
    EXPECT_EQ(GetMovieDuration(&d), 0);
    EXPECT_EQ(d, 0);
  }
}

TEST_F(MoviePlayerTest, OpenPlayWaitEnd) {
  OpenMovie(Movie("clip.avi"));
  ASSERT_EQ(MovieState, kMovieStopped);
  EXPECT_EQ(CanPlayMovie(), 1);
  EXPECT_EQ(IsMovieStarted(), 0);
  int w = 0, h = 0;
  ASSERT_EQ(GetMovieSize(&w, &h), 1);
  EXPECT_EQ(w, 160);
  EXPECT_EQ(h, 112);
  double duration = 0;
  GetMovieDuration(&duration);
  EXPECT_NEAR(duration, 2.0, 0.11);

  // Exactly twice the clip's 160 by 112, which is why the overlay is read at scale 2 below.
  const platform::Rect rect = platform::MakeRect(10, 20, 320, 224);
  ASSERT_EQ(PlayMovie(&rect), 1);
  EXPECT_EQ(MovieState, kMovieRunning);
  EXPECT_EQ(IsMoviePlaying(), 1);
  EXPECT_EQ(IsMovieStarted(), 1);
  ASSERT_NE(sys().Overlay(), nullptr);
  EXPECT_EQ(sys().Overlay()->Width(), 320);
  EXPECT_EQ(FrameCode(*sys().Overlay(), 2), 0);

  const uint32_t before = sys().Ticks();
  EXPECT_EQ(WaitMovie(), 1);
  const uint32_t waited = sys().Ticks() - before;
  EXPECT_NEAR(waited, duration * 1000, 25);
  EXPECT_EQ(MovieState, kMovieStopped);
  EXPECT_EQ(IsMovieStarted(), 0);
  // The last picture stays up until the movie is hidden or closed.
  ASSERT_NE(sys().Overlay(), nullptr);
  EXPECT_EQ(FrameCode(*sys().Overlay(), 2), 19);
  // Hiding removes the overlay but keeps the movie loaded, so showing it again brings the overlay
  // back.
  SetMovieVisible(0);
  EXPECT_EQ(sys().Overlay(), nullptr);
  SetMovieVisible(1);
  EXPECT_NE(sys().Overlay(), nullptr);
  CloseMovie();
  EXPECT_EQ(MovieState, kMovieNone);
  EXPECT_EQ(sys().Overlay(), nullptr);
}

TEST_F(MoviePlayerTest, FramesFollowTheSoundClock) {
  OpenMovie(Movie("clip.avi"));
  ASSERT_EQ(PlayMovie(nullptr), 1);  // its own size at the top left
  const struct {
    uint32_t advance;
    double position;
    int frame;
  } steps[] = {{0, 0.0, 0}, {350, 0.35, 3}, {670, 1.02, 10}, {500, 1.52, 15}, {300, 1.82, 18}};
  // The advances add up: 350 and then 670 more make 1.02 s. At 10 frames a second the frame is the
  // whole part of ten times the position, so 1.02 s shows frame 10.
  for (const auto& step : steps) {
    sys().Advance(step.advance);
    PollMovieEvents();
    EXPECT_NEAR(GetMoviePosition(), step.position, 0.001);
    ASSERT_NE(sys().Overlay(), nullptr);
    EXPECT_EQ(FrameCode(*sys().Overlay(), 1), step.frame) << step.position;
    EXPECT_EQ(MovieState, kMovieRunning);
  }
  // 1820 + 300 = 2120 ms, past the end of the two-second clip.
  sys().Advance(300);
  PollMovieEvents();  // the end is noticed and handled in the same poll
  EXPECT_EQ(MovieState, kMovieStopped);
}

TEST_F(MoviePlayerTest, TheWaitSleepsFromFrameToFrameAndShowsEachOnTime) {
  OpenMovie(Movie("clip.avi"));
  ASSERT_EQ(PlayMovie(nullptr), 1);
  const uint32_t t0 = sys().Ticks();
  std::vector<std::pair<int, uint32_t>> shown;  // frame, ms after the start
  // Samples the overlay whenever the wait goes idle and notes a frame only when its number
  // changes, so each entry holds the moment that frame was first seen.
  sys().SetIdleHook([&] {
    const int code = FrameCode(*sys().Overlay(), 1);
    if (shown.empty() || shown.back().first != code) shown.push_back({code, sys().Ticks() - t0});
  });
  EXPECT_EQ(WaitMovie(), 1);
  // The hook refers to this test's locals, so it must be gone before they are.
  sys().SetIdleHook(nullptr);
  ASSERT_EQ(shown.size(), 20u) << "every frame shown, none skipped";
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(shown[i].first, i);
    // Due every 100 ms; shown within the wake's rounding of that.
    EXPECT_GE(shown[i].second, static_cast<uint32_t>(i * 100)) << i;
    EXPECT_LE(shown[i].second, static_cast<uint32_t>(i * 100 + 15)) << i;
  }
  EXPECT_GT(sys().WaitCount(), 0);
  // Sixty sleeps allow three for each of the 20 frames.
  EXPECT_LE(sys().WaitCount(), 60) << "it slept to the frames, not in slices";
}

TEST_F(MoviePlayerTest, AnIdleMainLoopStillWakesForTheMovie) {
  ASSERT_TRUE(RunMainLoopPass());  // the first pass: no opening scene here
  auto* scene = new ClickToStopScene;
  // The scene asks for nothing until input arrives, so the wake-ups below have to come from the
  // movie.
  scene->RequestFramesOnInput();
  ChangeScene(scene, kModeOpening, nullptr);
  OpenMovie(Movie("clip.avi"));
  ASSERT_EQ(PlayMovie(nullptr), 1);
  ASSERT_TRUE(RunMainLoopPass());
  // The clip's frames are 100 ms apart; the extra tick allows for rounding up.
  EXPECT_LE(sys().LastWaitTimeout(), 101u) << "no later than the next frame";
  int passes = 0;
  // The cap of 1000 turns a movie that never ends into a failed check instead of a hang.
  while (MovieState == kMovieRunning && passes < 1000) {
    ASSERT_TRUE(RunMainLoopPass());
    ++passes;
  }
  EXPECT_EQ(MovieState, kMovieStopped) << "the movie ended under the main loop";
  EXPECT_LE(passes, 60) << "one pass a frame or so";
  ASSERT_NE(sys().Overlay(), nullptr);
  EXPECT_EQ(FrameCode(*sys().Overlay(), 1), 19);
}

TEST_F(MoviePlayerTest, TheSoundTrackReachesTheDevice) {
  OpenMovie(Movie("clip.avi"));
  // Cleared just before playing, so that the first captured sample is the first one of the track.
  device().ClearCapture();
  PlayMovie(nullptr);
  // 150 steps of 10 ms make 1.5 s. The 16000 samples compared below last about 1.45 s at 11025 Hz,
  // so the movie is still running when the capture is read.
  for (int i = 0; i < 150; ++i) {
    sys().Advance(10);
    PollMovieEvents();
  }
  const std::vector<int16_t> heard = device().Captured();
  const mkmedia::MovieSpec movie = Clip();
  // 11025 Hz mono into 22050 Hz stereo: every other frame is a sample.
  ASSERT_GE(heard.size(), 2u * 2 * 16000);
  // Sample k falls on device frame 2k, and with two interleaved channels its left value is at
  // index 4k. Steps of 7 spread the checks along the track.
  for (size_t k = 0; k < 16000; k += 7) ASSERT_EQ(heard[4 * k], movie.sound(static_cast<int64_t>(k))) << k;
}

TEST_F(MoviePlayerTest, AClickStopsTheWait) {
  auto* scene = new ClickToStopScene;
  ASSERT_EQ(SceneManager::Instance().ChangeScene(scene, kModeOpening, nullptr), 1);
  OpenMovie(Movie("clip.avi"));
  PlayMovie(nullptr);
  // Queued before the wait, so WaitMovie itself must pass the click on to the current scene, whose
  // handler stops the movie.
  sys().QueueInput({platform::MessageKind::kLButtonDown, 0, 5, 5});
  const uint32_t before = sys().Ticks();
  EXPECT_EQ(WaitMovie(), 1);
  EXPECT_EQ(scene->clicks, 1);
  EXPECT_EQ(MovieState, kMovieStopped);
  // The wait returns 1 for a natural end as well; taking less than one frame's time is what shows
  // that the click ended it.
  EXPECT_LT(sys().Ticks() - before, 100u);
}

TEST_F(MoviePlayerTest, QuitDuringTheWait) {
  OpenMovie(Movie("clip.avi"));
  PlayMovie(nullptr);
  sys().QueueInput({platform::MessageKind::kQuit});
  // Zero tells the caller to give up. The movie is left running, since the wait only reports the
  // quit.
  EXPECT_EQ(WaitMovie(), 0);
  EXPECT_EQ(MovieState, kMovieRunning);
  platform::Message msg;
  EXPECT_FALSE(sys().PeekMessage(&msg)) << "the quit message is consumed";
}

TEST_F(MoviePlayerTest, ACloseRequestWaitsForTheMainLoop) {
  auto* scene = new ClickToStopScene;
  ASSERT_EQ(SceneManager::Instance().ChangeScene(scene, kModeOpening, nullptr), 1);
  OpenMovie(Movie("clip.avi"));
  PlayMovie(nullptr);
  // The movie is not reopened between rounds: the first leaves it running, and its PeekMessage
  // empties the queue for the second.
  for (auto kind : {platform::MessageKind::kClose, platform::MessageKind::kCloseCommand}) {
    sys().QueueInput({kind});
    EXPECT_EQ(WaitMovie(), 0);
    // Nothing was closed under the waiting scene's feet...
    EXPECT_EQ(SceneManager::Instance().Current(), scene);
    EXPECT_EQ(MovieState, kMovieRunning);
    // ...and the request is queued again for the main loop.
    platform::Message msg;
    ASSERT_TRUE(sys().PeekMessage(&msg));
    EXPECT_EQ(msg.kind, kind);
    EXPECT_FALSE(sys().PeekMessage(&msg));
  }
}

TEST_F(MoviePlayerTest, InTheMainLoopACloseDuringTheWaitTakesEffectAfterTheScene) {
  ASSERT_EQ(StartGame(), kStarted);
  SetUp();  // the start-up set the media folders; point them at the test's again
  // Reset before the scene is made, since an earlier test may have left them true.
  WaitingScene::deleted = WaitingScene::deleted_while_waiting = false;
  FirstPassEntersAWaitingScene();
  OpenMovie(Movie("clip.avi"));
  ASSERT_EQ(PlayMovie(nullptr), 1);
  sys().QueueInput({platform::MessageKind::kClose});
  // The work is in the condition: passes run until one returns false. The limit of 10 stops the
  // loop if the close request gets lost.
  for (int pass = 0; pass < 10 && RunMainLoopPass(); ++pass) {
  }
  EXPECT_EQ(WaitingScene::last_result, 0);
  EXPECT_TRUE(WaitingScene::deleted);
  EXPECT_FALSE(WaitingScene::deleted_while_waiting);
  StopGame();
}

TEST_F(MoviePlayerTest, InTheMainLoopAQuitDuringTheWaitEndsTheLoopAfterItsPass) {
  WaitingScene::deleted = false;
  FirstPassEntersAWaitingScene();
  OpenMovie(Movie("clip.avi"));
  ASSERT_EQ(PlayMovie(nullptr), 1);
  sys().QueueInput({platform::MessageKind::kQuit});
  // The scene's wait takes the quit off the queue, yet the pass around it must still report the
  // end of the loop. Unlike a close, this leaves the scene alive and the movie running.
  EXPECT_FALSE(RunMainLoopPass());
  EXPECT_EQ(WaitingScene::last_result, 0);
  EXPECT_EQ(MovieState, kMovieRunning);
  EXPECT_FALSE(WaitingScene::deleted);
}

TEST_F(MoviePlayerTest, MoviesOffPlaysNothing) {
  SoundSwitches = kSoundMoviesOff;
  OpenMovie(Movie("clip.avi"));
  // Playing still reports success, so callers go on as usual; the state stays stopped, and the
  // wait below therefore returns at once.
  EXPECT_EQ(PlayMovie(nullptr), 1);
  EXPECT_EQ(MovieState, kMovieStopped);
  EXPECT_EQ(sys().Overlay(), nullptr);
  const uint32_t before = sys().Ticks();
  EXPECT_EQ(WaitMovie(), 1);
  EXPECT_EQ(sys().Ticks(), before);
}

TEST_F(MoviePlayerTest, StopTimeAndPositionEndTheMovieEarly) {
  OpenMovie(Movie("clip.avi"));
  double duration = 0;
  GetMovieDuration(&duration);
  // Half the duration in seconds is duration * 500 in milliseconds, the figure the wait is
  // compared with.
  SetMovieStopTime(duration * 0.5);
  PlayMovie(nullptr);
  const uint32_t before = sys().Ticks();
  EXPECT_EQ(WaitMovie(), 1);
  EXPECT_NEAR(sys().Ticks() - before, duration * 500, 25);

  // A click in the battle's movie scene moves to the stop time, which ends it.
  OpenMovie(Movie("clip.avi"));
  SetMovieStopTime(1.5);
  PlayMovie(nullptr);
  sys().Advance(200);
  PollMovieEvents();
  // Jumps from 0.2 s straight onto the stop time. Reaching it exactly is enough for the next poll
  // to end the movie.
  SetMoviePosition(1.5);
  PollMovieEvents();
  EXPECT_EQ(MovieState, kMovieStopped);
}

TEST_F(MoviePlayerTest, SeekingBackShowsTheEarlierFrame) {
  OpenMovie(Movie("clip.avi"));
  PlayMovie(nullptr);
  sys().Advance(1550);
  PollMovieEvents();
  EXPECT_EQ(FrameCode(*sys().Overlay(), 1), 15);
  // The clock must go on from the new position: 0.55 s shows frame 5, and 300 ms later 0.85 s
  // shows frame 8.
  SetMoviePosition(0.55);
  PollMovieEvents();
  EXPECT_EQ(FrameCode(*sys().Overlay(), 1), 5);
  sys().Advance(300);
  PollMovieEvents();
  EXPECT_EQ(FrameCode(*sys().Overlay(), 1), 8);
}

TEST_F(MoviePlayerTest, PollingWithoutAMovieLeavesTheQueueAlone) {
  sys().QueueInput({platform::MessageKind::kMouseMove, 0, 1, 2});
  // With no movie loaded the poll returns 0 and must leave the message for whoever reads the queue
  // next.
  EXPECT_EQ(PollMovieEvents(), 0);
  platform::Message msg;
  ASSERT_TRUE(sys().PeekMessage(&msg));
  EXPECT_EQ(msg.kind, platform::MessageKind::kMouseMove);
}

TEST_F(MoviePlayerTest, OpeningAnotherMovieClosesTheFirst) {
  OpenMovie(Movie("clip.avi"));
  PlayMovie(nullptr);
  ASSERT_NE(sys().Overlay(), nullptr);
  OpenMovie(Movie("clip.avi"));
  // Stopped rather than running, and without an overlay: the second clip is loaded but has not
  // inherited the first one's playback.
  EXPECT_EQ(MovieState, kMovieStopped);
  EXPECT_EQ(sys().Overlay(), nullptr);
  // A missing file leaves the loaded one alone.
  OpenMovie(Movie("none.avi"));
  EXPECT_EQ(MovieState, kMovieStopped);
}

}  // namespace
