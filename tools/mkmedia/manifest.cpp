/*
 * Collects the media list by letting one function per topic append to a single vector, and works
 * out where an entry is written. A plain entry keeps its own path; a substitute's path is looked
 * up with a key made from its name, and a failed lookup throws.
 */
#include "mkmedia/manifest.h"

#include <stdexcept>

#include "engine/media/substitute.h"
#include "readers/media_format.h"

namespace mkmedia {

std::vector<std::string> MediaFoldersToMake() {
  return {"Data1\\Bitmap1", "Data1\\Sound",   "Data1\\Movie", "Data2\\Bitmap2", "Data2\\Sound",
          "Data2\\Movie",   "Data3\\Bitmap3", "Data3\\Sound", "Data3\\Movie",   "History"};
}

std::vector<MediaEntry> MediaManifest() {
  std::vector<MediaEntry> all;
  AddDialogSkin(&all);
  AddFaces(&all);
  AddEventPictures(&all);
  AddDemoSheet(&all);
  AddMapMedia(&all);
  AddFrontMedia(&all);
  AddGeneralWindowMedia(&all);
  AddBattleRoundMedia(&all);
  AddCastleMedia(&all);
  AddFieldBattleMedia(&all);
  AddCastlePictures(&all);
  AddFormationMedia(&all);
  AddEffectMedia(&all);
  return all;
}

std::string WrittenPath(const MediaEntry& e) {
  if (!e.substitute) return e.path;
  // Pictures have their own key function; sprite sheets and record texts share the other.
  const std::string key =
      e.reader == Reader::kPicture ? engine::PictureSubstituteKey(e.path) : engine::DataFileSubstituteKey(e.path);
  auto path = engine::SubstitutePath(e.path, key);
  if (!path) throw std::logic_error("no substitute number for " + e.path);
  return *path;
}

}  // namespace mkmedia
