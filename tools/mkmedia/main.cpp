// mkmedia OUTDIR: writes the game's placeholder media tree (Data1, Data2,
// Data3, History) into OUTDIR.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "mkmedia/media_tree.h"
#if MKMEDIA_WITH_MOVIE
#include "movie/movie_media.h"
#endif
#if MKMEDIA_WITH_SOUND
#include "sound/sound_media.h"
#endif

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mkmedia OUTDIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  try {
    const mkmedia::TreeSummary s = mkmedia::WriteMediaTree(argv[1]);
    std::printf("mkmedia: %d files, %llu bytes in %s\n", s.files, static_cast<unsigned long long>(s.bytes), argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mkmedia: %s\n", e.what());
    return 1;
  }
#if MKMEDIA_WITH_SOUND
  if (!mkmedia::WriteSoundMedia(out)) {
    std::fprintf(stderr, "mkmedia: the sounds could not be written\n");
    return 1;
  }
#endif
#if MKMEDIA_WITH_MOVIE
  if (!mkmedia::WriteMovieMedia(out) || !mkmedia::WriteBattleMovieMedia(out)) {
    std::fprintf(stderr, "mkmedia: the movies could not be written\n");
    return 1;
  }
#endif
  return 0;
}
