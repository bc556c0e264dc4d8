// The story as the game reads it from the generated media: every event page
// shows a face and a picture that exist and fits the event window, and the
// events the world tables name are spoken by the right people.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "campaign/front/event_scene.h"
#include "campaign/world/start_data.h"
#include "engine/display/display.h"
#include "engine/media/media_folders.h"
#include "engine/picture/pictures.h"
#include "headless_fixture.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "platform/text.h"
#include "readers/event_script.h"

namespace {

using namespace campaign;

// The event window's text: two lines of the 16-pixel font in 324 pixels.
constexpr int kTextWidth = 324, kTextLines = 2;

class StoryTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    setenv("VARNHOLT_SETTINGS", (platform::ProgramFolder() + "story-test-absent.ini").c_str(), 1);
    ASSERT_TRUE(engine::SetupMediaFoldersIn(platform::ProgramFolder()));
    engine::InitDisplay();
  }
  void TearDown() override {
    unsetenv("VARNHOLT_SETTINGS");
    HeadlessTest::TearDown();
  }
  static std::set<int> Faces(int script) {
    readers::EventLineTable t;
    std::set<int> faces;
    EXPECT_TRUE(ReadTextScript(script, &t)) << script;
    for (int i = 0; i < t.count; ++i) faces.insert(t.lines[i].face);
    return faces;
  }
};

TEST_F(StoryTest, EveryPageHasAFaceAPictureAndFitsTheWindow) {
  auto font = platform::Font::Create("굴림", -16);
  ASSERT_TRUE(font);
  auto scratch = platform::Surface::Create(8, 8);
  platform::DrawContext dc(*scratch);
  dc.SetFont(font.get());
  std::set<int> checked_faces, checked_pictures;
  for (int n = 0; n < readers::kEventScriptCount; ++n) {
    readers::EventLineTable t;
    ASSERT_TRUE(ReadTextScript(n, &t)) << n;
    ASSERT_GT(t.count, 0) << n;
    for (int i = 0; i < t.count; ++i) {
      const readers::EventLine& line = t.lines[i];
      ASSERT_GE(line.face, 0) << n << " page " << i;
      if (checked_faces.insert(line.face).second) {
        EXPECT_TRUE(engine::LoadFace(line.face, 75)) << "face " << line.face << " of event " << n;
      }
      ASSERT_GE(line.picture, 0) << n;
      if (checked_pictures.insert(line.picture).second) {
        EXPECT_TRUE(engine::LoadBattleEventPicture(line.picture)) << "picture " << line.picture << " of " << n;
      }
      const std::string_view text = line.text;
      int lines = 0;
      for (size_t from = 0; from <= text.size(); ++lines) {
        size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        EXPECT_LE(dc.TextExtent(text.substr(from, end - from)).cx, kTextWidth) << "event " << n << " page " << i;
        from = end + 1;
      }
      EXPECT_LE(lines, kTextLines) << "event " << n << " page " << i;
      EXPECT_LT(text.size(), sizeof line.text - 1) << "event " << n << " page " << i << " was cut";
    }
  }
}

// A lord with an ending of his own speaks in it; the endings many lords
// share are told by someone who is no lord of theirs.
TEST_F(StoryTest, EachLordSpeaksInHisOwnEndingAndThresholdEvents) {
  std::set<int> shared;
  for (int k = 0; k < kKingdomCount; ++k) {
    const LordEventRow& row = LordEventTable.rows[k];
    int users = 0;
    for (int j = 0; j < kKingdomCount; ++j) users += LordEventTable.rows[j].ending == row.ending;
    if (users > 1) {
      shared.insert(row.ending);
      continue;
    }
    EXPECT_TRUE(Faces(row.ending).count(row.lord)) << "kingdom " << k << " ending " << row.ending;
    EXPECT_TRUE(Faces(row.opening).count(row.lord)) << "kingdom " << k << " opening " << row.opening;
    for (int e : row.threshold) {
      if (e >= 0) {
        EXPECT_TRUE(Faces(e).count(row.lord)) << "kingdom " << k << " event " << e;
      }
    }
  }
  ASSERT_FALSE(shared.empty());
  for (int e : shared) {
    for (int face : Faces(e)) {
      for (int k = 0; k < kKingdomCount; ++k) {
        if (LordEventTable.rows[k].ending == e) {
          EXPECT_NE(face, LordEventTable.rows[k].lord) << e;
        }
      }
    }
  }
}

// The final battles show the leader of the army they are fought against,
// and the lord who fights it.
TEST_F(StoryTest, FinalBattlesShowBothSides) {
  struct Case {
    int event, kingdom, army;
  };
  for (const Case& c : {Case{76, 0, 40}, Case{75, 10, 41}, Case{74, 35, 41}, Case{81, 39, 41}}) {
    const std::set<int> faces = Faces(c.event);
    EXPECT_TRUE(faces.count(kKingdomStart[c.army].members[0])) << c.event;
    EXPECT_TRUE(faces.count(kKingdomStart[c.kingdom].members[0])) << c.event;
  }
  // The demon lord's ending with the winged girl, and her arrival.
  EXPECT_TRUE(Faces(80).count(210));
  EXPECT_TRUE(Faces(73).count(210));
  // The lost ends name who the map found serving the player.
  for (int g : {1, 2, 3}) EXPECT_TRUE(Faces(77).count(g)) << g;
  EXPECT_TRUE(Faces(78).count(53));
}

}  // namespace
