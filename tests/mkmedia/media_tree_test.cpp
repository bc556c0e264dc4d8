/*
 * Generates a media tree once for the whole suite, then checks it by reading it back through the
 * engine's own loaders. The tests share that tree and the summary the writer returned, so they
 * leave both untouched; the one that needs a second run makes its own folder. Between them they
 * check that the names the loaders and the map scene open are present at the sizes needed, that
 * substituted pictures stand under their numbers with a transformed header, and that repeated runs
 * give the same bytes. The last test needs no tree and compares the records built for a small
 * sheet in memory.
 */
#include "mkmedia/media_tree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "campaign/map/map_media.h"
#include "engine/media/data_file.h"
#include "engine/media/dib.h"
#include "engine/media/load_image.h"
#include "engine/media/media_folders.h"
#include "engine/media/substitute.h"
#include "engine/picture/pictures.h"
#include "engine/picture/sprite_sheet.h"
#include "generated_tree_fixture.h"
#include "mkmedia/apj_writer.h"
#include "mkmedia/manifest.h"
#include "platform/files.h"
#include "readers/media_format.h"

namespace {

namespace fs = std::filesystem;

// Joins without adding a separator, so a root folder passed in must already end in one.
// Backslashes in the media path become slashes, because the std::filesystem and platform checks
// work on real paths.
std::string Real(const std::string& root, std::string rel) {
  for (char& c : rel)
    if (c == '\\') c = '/';
  return root + rel;
}

// Maps each regular file's path, relative to root, to its bytes. Folders are skipped, so comparing
// two of these maps covers names and contents but says nothing about empty folders. A file that
// can't be read fails the test but still gets an entry.
std::map<std::string, std::vector<uint8_t>> ReadTree(const std::string& root) {
  std::map<std::string, std::vector<uint8_t>> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(platform::ReadWholeFile(e.path().string(), &bytes));
    files[fs::relative(e.path(), root).string()] = bytes;
  }
  return files;
}

class MediaTreeTest : public GeneratedTreeTest {
 protected:
  // googletest runs this once before the first test of the suite, so one tree serves them all and
  // no test may alter it. MakeTree has to come first, since the writer is handed the root through
  // root_.
  static void SetUpTestSuite() {
    MakeTree("varnholt-media-");
    summary_ = mkmedia::WriteMediaTree(*root_);
  }

  // Static because it is filled before any fixture object exists, and googletest builds a fresh
  // object for each test.
  static inline mkmedia::TreeSummary summary_;
};

TEST_F(MediaTreeTest, FoldersOfTheLayoutExist) {
  for (const char* f : {"Data1/Bitmap1", "Data1/Sound", "Data1/Movie", "Data2/Bitmap2", "Data2/Sound", "Data2/Movie",
                        "Data3/Bitmap3", "Data3/Sound", "Data3/Movie", "History"})
    EXPECT_TRUE(platform::IsFolder(*root_ + f)) << f;
  // ReadTree lists files only and could not tell an empty folder from a missing one, so this asks
  // the file system directly.
  EXPECT_TRUE(fs::is_empty(*root_ + "History"));
  EXPECT_EQ(engine::Media().SaveFolderReady, 1);
}

// Lets each manifest entry choose the loader that must accept it. The path handed over is the
// entry's plain name, even for a picture stored as a substitute, so this also exercises the lookup
// from name to numbered file.
TEST_F(MediaTreeTest, EveryEntryReadsBackThroughItsLoader) {
  const auto manifest = mkmedia::MediaManifest();
  // If writer and manifest disagree on the count, the test stops here instead of reporting entry
  // by entry.
  ASSERT_EQ(summary_.files, static_cast<int>(manifest.size()));
  for (const mkmedia::MediaEntry& e : manifest) {
    const std::string path = *root_ + e.path;
    switch (e.reader) {
      case mkmedia::Reader::kPicture:
        EXPECT_TRUE(engine::LoadBitmapSurface(path)) << e.path;
        break;
      case mkmedia::Reader::kSpriteSheet: {
        engine::SpriteSheet sheet;
        EXPECT_EQ(engine::LoadSpriteSheet(path, &sheet), 1) << e.path;
        // A sheet can load while one of its pictures did not, so the result of 1 is not enough and
        // each surface is looked at. These checks are EXPECT, not ASSERT, so that FreeSpriteSheet
        // below is still reached after a failure.
        for (int i = 0; i < sheet.ImageCount; ++i) EXPECT_TRUE(sheet.Images[i].Surface) << e.path << " image " << i;
        EXPECT_GT(sheet.ObjectCount, 0) << e.path;
        engine::FreeSpriteSheet(&sheet);
        break;
      }
      case mkmedia::Reader::kRecordText: {
        auto f = engine::OpenDataFile(path);
        // ASSERT, because the reader below would otherwise be given a null file.
        ASSERT_TRUE(f) << e.path;
        char buf[512];
        EXPECT_TRUE(readers::ReadDataRecord(buf, sizeof buf, f.get())) << e.path;
        break;
      }
    }
  }
  // The loads must also have been quiet: a message box shown along the way fails the test even if
  // each result was right.
  EXPECT_TRUE(sys().ShownBoxes().empty());
}

// Walks the number ranges instead of the manifest, so a number left out of the manifest is noticed
// here. The faces alone make 217 numbers in two sizes, 434 loads.
TEST_F(MediaTreeTest, EveryNameTheLoadersOpenIsThere) {
  for (int size : {40, 75})
    for (int g = 0; g <= 216; ++g) EXPECT_TRUE(engine::LoadFace(g, size)) << g << "/" << size;
  for (int i = 0; i < 23; ++i) EXPECT_TRUE(engine::LoadEventPicture(i)) << i;
  for (int n = 0; n < 8; ++n) EXPECT_TRUE(engine::LoadCommandPicture(n)) << n;
  for (int n = 0; n < 47; ++n) EXPECT_TRUE(engine::LoadBattleEventPicture(n)) << n;
  const std::string dialog = engine::Media().Data1Bitmap + "Map\\Dialog\\";
  auto skin = engine::LoadBitmapSurface(dialog + "d1.BMP");
  ASSERT_TRUE(skin);
  // The skin has only a least size, while the frame and the box below must match exactly.
  EXPECT_GE(skin->Width(), 250);
  EXPECT_GE(skin->Height(), 238);
  auto frame = engine::LoadBitmapSurface(dialog + "dialog.BMP");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->Width(), 640);
  EXPECT_EQ(frame->Height(), 480);
  auto box = engine::LoadBitmapSurface(dialog + "d4.BMP");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->Width(), 271);
  EXPECT_EQ(box->Height(), 82);
  EXPECT_TRUE(sys().ShownBoxes().empty());
}

namespace mm = campaign::map_media;

// The name is an owned string because the month names are formatted at run time; the sheet table
// further down can hold plain pointers to constants.
struct NamedPicture {
  std::string name;  // below the Data1 bitmap folder
  int width, height;
};

// Every picture the map scene opens by name, at the size it relies on.
std::vector<NamedPicture> MapPictures() {
  std::vector<NamedPicture> all = {
      {mm::kSeaPicture, mm::kSeaWidth, mm::kSeaHeight},
      {mm::kPulsePicture, mm::kSeaWidth, mm::kSeaHeight},
      {mm::kShapePicture, mm::kShapeColumns * mm::kShapeCell, mm::kShapeRows * mm::kShapeCell},
      {mm::kProvinceOverlay, mm::kOverlayWidth, mm::kOverlayHeight},
      {mm::kCalendarPicture, mm::kCalendarWidth, mm::kCalendarHeight},
      {mm::kCalendarGlow, mm::kCalendarWidth, mm::kCalendarHeight},
      {mm::kCalendarPressed, mm::kCalendarPressedWidth, mm::kCalendarPressedHeight},
  };
  // Months count from 1 in the file names, not from 0. Each adds two pictures, a calendar and a
  // banner, to the seven fixed ones.
  for (int m = 1; m <= mm::kMonths; ++m) {
    all.push_back({engine::PathPrintf(mm::kMonthCalendarFormat, m), mm::kMonthCalendarWidth, mm::kMonthCalendarHeight});
    all.push_back({engine::PathPrintf(mm::kMonthBannerFormat, m), mm::kMonthBannerWidth, mm::kMonthBannerHeight});
  }
  return all;
}

// The object count must match exactly, the cell count is a lower bound.
struct NamedSheet {
  const char* name;
  int objects;
  int cells;  // at least, in its first picture
};

constexpr NamedSheet kMapSheets[] = {
    {mm::kMenuSheet, mm::kMenuObjectCount, 1},
    {mm::kMonthMarkSheet, mm::kMonths, mm::kMonthMarkFrames},
    {mm::kProvinceSheet, mm::kProvinceObjectCount, mm::kProvinceObjectCount},
    {mm::kOwnerMarkSheet, mm::kProvinceCount, mm::kOwnerMarkCells},
    {mm::kNewsMarkSheet, mm::kProvinceCount, mm::kNewsMarkFrames},
};

// These bitmaps are loaded by resource number, not by a path below the media folder.
struct NamedBitmap {
  int resource, width, height;
};
constexpr NamedBitmap kMapBitmaps[] = {
    {mm::kHighlightTileResource, mm::kHighlightTileWidth, mm::kHighlightTileHeight},
    {mm::kYellowKeyedResource, mm::kYellowKeyedWidth, mm::kYellowKeyedHeight},
    {mm::kPageArrowResource, mm::kPageArrowWidth, mm::kPageArrowHeight},
    {mm::kOwnerlessFaceResource, mm::kOwnerlessFaceSize, mm::kOwnerlessFaceSize},
};

// Checks more than presence: sizes, colour depth, object counts and cell indices must agree with
// the constants in map_media.h, so a change there or in the generator shows up here.
TEST_F(MediaTreeTest, EveryNameTheMapSceneOpensIsThere) {
  for (const NamedPicture& p : MapPictures()) {
    auto picture = engine::LoadImageFile(engine::Media().Data1Bitmap + p.name, 0, 0,
                                         engine::kLoadFromFile | engine::kCreateDibSection);
    ASSERT_TRUE(picture) << p.name;
    EXPECT_EQ(picture->Width(), p.width) << p.name;
    EXPECT_EQ(picture->Height(), p.height) << p.name;
  }
  // The two pictures whose colour tables the map uses keep 256 of them.
  for (const char* name : {mm::kSeaPicture, mm::kPulsePicture, mm::kShapePicture}) {
    // Reads the file's own header instead of a loaded surface. ReadDibFile takes a real path and a
    // substituted picture has no file under its plain name, so the name is resolved first.
    auto real = engine::ResolveMediaPath(engine::Media().Data1Bitmap + name);
    ASSERT_TRUE(real) << name;
    auto dib = engine::ReadDibFile(*real, readers::HeaderTransform::kOn);
    ASSERT_TRUE(dib) << name;
    EXPECT_EQ(dib->Header().bit_count, mm::kSeaBits) << name;
    EXPECT_EQ(readers::DibNumColors(dib->Header()), mm::kPaletteSize) << name;
  }
  for (const NamedSheet& s : kMapSheets) {
    engine::SpriteSheet sheet;
    ASSERT_EQ(engine::LoadSpriteSheet(engine::Media().Data1Bitmap + s.name, &sheet), 1) << s.name;
    EXPECT_EQ(sheet.ObjectCount, s.objects) << s.name;
    // Must hold before the first picture's cell count is read below.
    ASSERT_GE(sheet.ImageCount, 1) << s.name;
    for (int i = 0; i < sheet.ImageCount; ++i) ASSERT_TRUE(sheet.Images[i].Surface) << s.name << " image " << i;
    EXPECT_GE(sheet.Images[0].CellCount, s.cells) << s.name;
    // Every object shows a cell its picture has.
    for (int o = 0; o < sheet.ObjectCount; ++o) {
      // Pattern entries are cell indices counted from 0 in the picture the object names, so with 8
      // cells the highest allowed is 7. An object without a pattern would have nothing to show,
      // hence at least one.
      const engine::SpriteObject& obj = sheet.Objects[o];
      ASSERT_GE(obj.PatternCount, 1) << s.name << " object " << o;
      for (int k = 0; k < obj.PatternCount; ++k)
        EXPECT_LT(obj.Pattern[k], sheet.Images[obj.Image].CellCount) << s.name << " object " << o;
    }
    engine::FreeSpriteSheet(&sheet);
  }
  for (int g = 0; g <= 216; ++g) {
    auto face = engine::LoadFace(g, mm::kFaceSize);
    ASSERT_TRUE(face) << g;
    EXPECT_EQ(face->Width(), mm::kFaceWidth) << g;
    EXPECT_EQ(face->Height(), mm::kFaceHeight) << g;
  }
  for (const NamedBitmap& b : kMapBitmaps) {
    auto bitmap = engine::LoadBitmapSurface(b.resource);
    ASSERT_TRUE(bitmap) << b.resource;
    EXPECT_EQ(bitmap->Width(), b.width) << b.resource;
    EXPECT_EQ(bitmap->Height(), b.height) << b.resource;
  }
  EXPECT_TRUE(sys().ShownBoxes().empty());
}

// Checks both directions: each manifest entry marked as a substitute has its numbered file, and
// each substitute file found in the tree belongs to such an entry.
TEST_F(MediaTreeTest, SubstitutesStandUnderTheirTableNumbers) {
  std::set<std::string> written_substitutes;
  for (const mkmedia::MediaEntry& e : mkmedia::MediaManifest()) {
    if (!e.substitute) continue;
    const std::string written = mkmedia::WrittenPath(e);
    // Stored with slashes so that it can be compared with the relative paths from ReadTree below.
    written_substitutes.insert(Real("", written));
    EXPECT_FALSE(platform::IsFile(Real(*root_, e.path))) << e.path << " is there under its own name";
    ASSERT_TRUE(platform::IsFile(Real(*root_, written))) << written;
    // The number is looked up from the plain name the way a key is built for the table, and must
    // equal the base name the writer chose.
    const char* number = engine::FindSubstituteNumber(engine::PictureSubstituteKey(e.path));
    ASSERT_TRUE(number) << e.path;
    EXPECT_EQ(engine::SplitPath(written).base, number) << e.path;
    // The header is transformed: the launcher's reader refuses it, the game's reads it.
    EXPECT_FALSE(engine::ReadDibFile(Real(*root_, written), readers::HeaderTransform::kOff)) << written;
    EXPECT_TRUE(engine::ReadDibFile(Real(*root_, written), readers::HeaderTransform::kOn)) << written;
  }
  EXPECT_FALSE(written_substitutes.empty());
  // Every substitute file in the tree is one of them, and has a table row.
  const auto table = engine::SubstituteNameTable();
  for (const auto& [rel, bytes] : ReadTree(*root_)) {
    if (engine::SplitPath(rel).extension != readers::media_format::kSubstituteExtension) continue;
    EXPECT_TRUE(written_substitutes.count(rel)) << rel;
    // atoi gives 0 for a name that is not a number, and the lower bound of 1 then refuses it. Row
    // 0 is never accepted, so a table of 10 rows allows 1 to 9.
    const int n = std::atoi(engine::SplitPath(rel).base.c_str());
    EXPECT_TRUE(n >= 1 && n < static_cast<int>(table.size())) << rel;
  }
}

// Looks at raw bytes first, so that a mistake shared by writer and reader can't hide, and then
// parses the same bytes.
TEST_F(MediaTreeTest, PicturesHaveTheFileHeaderAndTheFortyByteInfoHeader) {
  for (const auto& [rel, bytes] : ReadTree(*root_)) {
    const std::string ext = engine::SplitPath(rel).extension;
    if (ext != ".BMP" && ext != ".vhw") continue;
    // 14 bytes of file header and 40 of info header make 54; the fixed offsets below depend on it.
    ASSERT_GE(bytes.size(), 54u) << rel;
    EXPECT_EQ(bytes[0], 'B') << rel;
    EXPECT_EQ(bytes[1], 'M') << rel;
    // The info header starts at offset 14 with its own size, lowest byte first. The top byte is
    // cast before the shift because a value of 128 or more would not fit a signed int.
    uint32_t size = bytes[14] | (bytes[15] << 8) | (bytes[16] << 16) | (static_cast<uint32_t>(bytes[17]) << 24);
    // The multiplication repeats the key byte in all four places: a key of 0x12 would give
    // 0x12121212. Applying the same XOR again restores the plain size, 40.
    if (ext == ".vhw") size ^= 0x01010101u * readers::media_format::kPictureHeaderXor;
    EXPECT_EQ(size, 40u) << rel;
    // With the transform on, the reader has to take plain and substituted pictures alike.
    auto dib = readers::ReadDibBytes(bytes, readers::HeaderTransform::kOn);
    ASSERT_TRUE(dib) << rel;
    const int bits = dib->Header().bit_count;
    EXPECT_TRUE(bits == 4 || bits == 8 || bits == 24) << rel << " " << bits;
  }
}

// Generates a second tree in another folder, so a result that depended on the path, the time or
// chance would show as a difference.
TEST_F(MediaTreeTest, OutputNeverVaries) {
  const std::string again = platform::MakeTempFolder("varnholt-media-again-");
  const mkmedia::TreeSummary s = mkmedia::WriteMediaTree(again);
  EXPECT_EQ(s.files, summary_.files);
  EXPECT_EQ(s.bytes, summary_.bytes);
  auto a = ReadTree(*root_), b = ReadTree(again);
  // Compared through EXPECT_TRUE, so a failure does not print the bytes of both trees.
  EXPECT_TRUE(a == b);
  // A second run over an existing tree leaves it as it was.
  mkmedia::WriteMediaTree(again);
  EXPECT_TRUE(ReadTree(again) == a);
  platform::RemoveTree(again);
  // The whole set stays modest.
  EXPECT_LT(summary_.bytes, 40u << 20);
}

// Checks the sheet's fields after loading, then plays all four objects and looks at two pixels of
// the first.
TEST_F(MediaTreeTest, DemoSheetLoadsAsWrittenAndDraws) {
  engine::SpriteSheet sheet;
  ASSERT_EQ(engine::LoadSpriteSheet(engine::Media().Data1Bitmap + "Demo\\demo.apj", &sheet), 1);
  ASSERT_EQ(sheet.ImageCount, 1);
  EXPECT_EQ(sheet.Images[0].CellCount, 8);
  EXPECT_EQ(sheet.Images[0].Columns, 4);
  ASSERT_EQ(sheet.ObjectCount, 4);
  const engine::SpriteObject& spinner = sheet.Objects[0];
  EXPECT_EQ(spinner.PatternCount, 8);
  EXPECT_EQ(spinner.Loop, 1);
  EXPECT_EQ(spinner.FramesPerSecond, 8);
  EXPECT_EQ(sheet.Objects[1].Bounce, 1);
  EXPECT_EQ(sheet.Objects[1].MoveX, 2);
  EXPECT_EQ(sheet.Objects[2].MirrorX, 1);

  auto target = platform::Surface::Create(640, 480);
  for (int k = 0; k < sheet.ObjectCount; ++k) engine::StartSprite(&sheet.Objects[k], 2, 1000);
  // Runs 51 steps, from the start time 1000 given to StartSprite up to and including 3000.
  for (uint32_t t = 1000; t <= 3000; t += 40) {
    // The background is laid down afresh before each round. Without it, pixels from earlier cells
    // would remain and the corner check below could fail.
    platform::Fill(*target, target->Bounds(), 0x4208);
    for (int k = 0; k < sheet.ObjectCount; ++k) {
      engine::StepSprite(&sheet.Objects[k], t);
      EXPECT_EQ(engine::DrawSprite(target.get(), &sheet, &sheet.Objects[k]), 1);
    }
  }
  // The keyed black corners of a cell leave the background; its middle is drawn.
  const engine::SpriteObject& s = sheet.Objects[0];
  EXPECT_EQ(target->GetPixel(s.X, s.Y), 0x4208u);
  EXPECT_NE(target->GetPixel(s.X + 16, s.Y + 3), 0x4208u);
  engine::FreeSpriteSheet(&sheet);
}

// The comparison is exact in text and order. Counts follow the lists: one image gives
// ImageNumber=1 and the pattern {1, 2} gives PatternNumber=2. Fields left unset come out as
// defaults, mostly 0, and an empty record closes the image part and the object.
TEST(ApjWriter, RecordsComeInTheReadersOrder) {
  mkmedia::ApjSheet s;
  s.background = 1;
  s.images.push_back({"a.BMP", 8, 8});
  mkmedia::ApjObject o;
  o.name = "x";
  o.pattern = {1, 2};
  s.objects.push_back(o);
  const std::vector<std::string> want = {"ScreenSize=640, 480",
                                         "Options=0, 0, 0",
                                         "Crossthatch=0, 0, 0, 0",
                                         "Background=1",
                                         "BackgroundFile=none",
                                         "ImageNumber=1",
                                         "ImageFile=0,a.BMP",
                                         "UnitSize=8, 8",
                                         "",
                                         "ObjectNumber=1",
                                         "ObjectName=x",
                                         "Size&Image=0, 0, 0",
                                         "Transparent=1, 0, 0",
                                         "Options=0, 0, 0, 0, 0",
                                         "Static=0, 0, 0, 0",
                                         "PatternNumber=2",
                                         "Position=0, 0, 0, 0",
                                         "Speed=0, 0, 0, 0",
                                         "Pattern=1,2",
                                         ""};
  EXPECT_EQ(mkmedia::ApjRecords(s), want);
}

}  // namespace
