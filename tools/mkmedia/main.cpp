// mkmedia OUTDIR: writes the game's placeholder media tree (Data1, Data2,
// Data3, History) into OUTDIR.
// mkmedia --fuzz-seeds MEDIADIR OUTDIR: seed corpora for the fuzzing targets
// from a media tree written before.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string_view>

#include "mkmedia/battle/field_art.h"
#include "mkmedia/fuzz_seeds.h"
#include "mkmedia/media_tree.h"
#include "launcher/launcher_media.h"
#include "movie/movie_media.h"
#include "sound/castle_sounds.h"
#include "sound/effect_sounds.h"
#include "sound/map_sounds.h"
#include "sound/sound_media.h"

int main(int argc, char** argv) {
  // argc counts the program's name, so this mode needs exactly two folders after the switch. It
  // writes no media tree and ends here.
  if (argc == 4 && std::string_view(argv[1]) == "--fuzz-seeds")
    return mkmedia::WriteFuzzSeeds(argv[2], argv[3]) ? 0 : 1;
  // A wrong call returns 2, a failure while writing 1.
  if (argc != 2) {
    std::fprintf(stderr, "usage: mkmedia OUTDIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  try {
    // A failure here arrives as an exception, while the writers below return false. The printed
    // count is this call's summary alone, as the sounds, movies and launcher files come later.
    const mkmedia::TreeSummary s = mkmedia::WriteMediaTree(argv[1]);
    std::printf("mkmedia: %d files, %llu bytes in %s\n", s.files, static_cast<unsigned long long>(s.bytes), argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mkmedia: %s\n", e.what());
    return 1;
  }
  // The chain stops at the first writer that fails; the later ones do not run, and files already
  // written stay.
  if (!mkmedia::WriteSoundMedia(out) || !mkmedia::WriteMapSoundMedia(out) ||
      !mkmedia::WriteFieldBattleSounds(out) || !mkmedia::WriteFormationSounds(out) ||
      !mkmedia::WriteEffectSounds(out)) {
    std::fprintf(stderr, "mkmedia: the sounds could not be written\n");
    return 1;
  }
  if (!mkmedia::WriteMovieMedia(out) || !mkmedia::WriteBattleMovieMedia(out)) {
    std::fprintf(stderr, "mkmedia: the movies could not be written\n");
    return 1;
  }
  // WriteLauncherMedia has already named the failing file when it cannot write one.
  if (!mkmedia::WriteLauncherMedia(out)) {
    std::fprintf(stderr, "mkmedia: the launcher's media could not be written\n");
    return 1;
  }
  if (!mkmedia::WriteCastleSoundMedia(out)) {
    std::fprintf(stderr, "mkmedia: the castle's sounds could not be written\n");
    return 1;
  }
  return 0;
}
